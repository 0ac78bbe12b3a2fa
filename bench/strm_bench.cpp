// The stream specification model's Jacobian: its JAC (the residual twin in coloured column
// passes) against the central differences of its residuals that it replaces, for a stream of ten
// components passed through and given in a mass flow unit. BM_StrmJacobian reports
// jac_over_differences, the time of one JAC over the time of the 2 NVAR residual calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "jacobian_ratio.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/host_jacobian.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/components.h"
#include "qrorb/startup.h"
#include "qrorb/strm.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"

namespace {

constexpr qr_int kNc = 10, kLdc = kNc, kLthres = KAV_THERMO_RES_WORDS, kLchem = 64;

qr_int unit(const char* name) {
  qr_int u = 0, err = 0;
  KAV_EUCINDEX(name, &u, &err, static_cast<qr_len>(std::strlen(name)));
  return u;
}

struct Strm {
  std::vector<qr_int> ncomp = {kNc, 0}, ids = std::vector<qr_int>(2 * kLdc, 0), gen = std::vector<qr_int>(64, 0),
                      opt = std::vector<qr_int>(KAV_THERMO_OPT_WORDS, -1), units = {10};
  std::vector<double> cmw = std::vector<double>(kLdc), csg = cmw, clmv = cmw;
  qr_int nss = 1, ssrec = 0, ldc = kLdc, phase = -1, nfw = 0, chem = 0, chem_rec = 0, passthru = 1, normalize = 0;
  qr_int compact = 0, nvar = 0, neq = 0, nnz = 0, lthres = kLthres, lchem = kLchem;
  qr_logical wsol = 0, extflash = -1;
  double massfac = 1.0, volfac = 1.0, compfac = 1.0;
  std::vector<double> rec[3], phi[3], kval, dslot, chemwork, x, f;
  std::vector<qr_int> row_starts, columns, dir_map;
  qr_int ndir = 0;

  Strm() {
    const std::vector<std::string> names = {"METHANE", "ETHANE", "PROPANE", "NBUTANE", "IBUTANE",
                                            "NPENTANE", "NHEXANE", "BENZENE", "TOLUENE", "N2"};
    qrorb::host::reset_plex();
    qrorb::host::load_components(names);
    qr_int errors = 0;
    const qr_logical force = -1;
    KAV_ORBINITEX(&errors, &force);
    for (qr_int i = 0; i < kNc; ++i) ids[static_cast<std::size_t>(i)] = i + 1;
    KAV_COMPMW(&ncomp[0], ids.data(), cmw.data(), &errors);
    KAV_COMPSPGR(&ncomp[0], ids.data(), csg.data(), &errors);
    KAV_COMPLMV(&ncomp[0], ids.data(), clmv.data(), &errors);
    const char* u[8] = {"F", "PSIA", "BTU/LBMOL", "BTU/LBMOL R", "FT3/LBMOL", "CP", "BTU/H FT R", "DYN/CM"};
    opt[1] = 2;
    for (int i = 0; i < 8; ++i) opt[static_cast<std::size_t>(2 + i)] = unit(u[i]);
    opt[12] = 1, opt[13] = kNc;
    KAV_STRMNMZ(&nss, &ssrec, ncomp.data(), ids.data(), opt.data(), &phase, &nfw, &chem, &chem_rec, gen.data(),
                &passthru, &normalize, &compact, units.data(), &nvar, &neq, &nnz);
    for (auto& r : rec) r.assign(kLthres, 0.0);
    for (auto& p : phi) p.assign(kLdc, 0.0);
    kval.assign(kLdc, 0.0);
    dslot.assign(64, 0.0);
    chemwork.assign(kLchem, 0.0);
    x.resize(static_cast<std::size_t>(nvar));
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.05 + 0.1 * static_cast<double>((i * 7) % 11) / 11.0;
    qr_int next = 0, s = 0, k = 1;
    KAV_STRMIDX(&next, &nss, &ssrec, ncomp.data(), &phase, &nfw, &chem, &chem_rec, &passthru, &normalize, &s,
                gen.data());
    KAV_STRMIDX1(&k, ncomp.data(), &passthru, &normalize, &s, gen.data());
    for (int w : {STRM_IDX_IN_TEMP, STRM_IDX_OUT_TEMP}) {
      x[static_cast<std::size_t>(STRM_IDX[w] - 1)] = 100.0;
      x[static_cast<std::size_t>(STRM_IDX[w])] = 200.0;
    }
    f.assign(static_cast<std::size_t>(neq), 0.0);
    pattern();
  }

  void res(const std::vector<double>& at, std::vector<double>& out) {
    qr_int err = 0;
    const qr_int msg = 6;
    KAV_STRMRES("STRM", at.data(), out.data(), &nss, &ssrec, ncomp.data(), ids.data(), &ldc, cmw.data(), csg.data(),
                clmv.data(), opt.data(), &phase, &nfw, &chem, &chem_rec, gen.data(), &passthru, &normalize,
                units.data(), &massfac, &volfac, &compfac, &wsol, &extflash, rec[0].data(), rec[1].data(),
                rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), dslot.data(),
                chemwork.data(), nullptr, &msg, &err, 4);
  }

  void differences(std::vector<std::vector<double>>& d) { qrorb::bench::central_columns(*this, d); }

  void pattern() { qrorb::bench::probe_pattern(*this); }

  std::vector<double> work, val;
  void jac() {
    const qr_int lwork = std::max<qr_int>(ndir, 1) * (nvar + neq + 3 * kLthres + 4 * kLdc + kLchem), joff = 0, msg = 6;
    work.resize(static_cast<std::size_t>(lwork));
    val.resize(columns.size());
    qr_int err = 0;
    KAV_STRMJAC("STRM", &nvar, &neq, x.data(), f.data(), val.data(), row_starts.data(), columns.data(), &ndir,
                dir_map.data(), &joff, work.data(), &lwork, &lthres, &nss, &ssrec, ncomp.data(), ids.data(), &ldc,
                cmw.data(), csg.data(), clmv.data(), opt.data(), &phase, &nfw, &chem, &chem_rec, gen.data(), &passthru,
                &normalize, units.data(), &massfac, &volfac, &compfac, &wsol, &extflash, rec[0].data(), rec[1].data(),
                rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), dslot.data(),
                chemwork.data(), &lchem, nullptr, &msg, &err, 4);
  }
};

Strm& strm() {
  static Strm m;
  return m;
}

void BM_StrmDifferences(benchmark::State& state) { qrorb::bench::differences(state, strm()); }

void BM_StrmJacobian(benchmark::State& state) { qrorb::bench::jacobian_over_differences(state, strm()); }

BENCHMARK(BM_StrmDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrmJacobian)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
