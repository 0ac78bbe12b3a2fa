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
#include "stream_bench_host.h"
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

struct Strm : qrorb::bench::StreamWork {
  std::vector<qr_int> ncomp = {kNc, 0}, ids = std::vector<qr_int>(2 * kLdc, 0), gen = std::vector<qr_int>(64, 0),
                      opt = std::vector<qr_int>(KAV_THERMO_OPT_WORDS, -1), units = {10};
  std::vector<double> cmw = std::vector<double>(kLdc), csg = cmw, clmv = cmw;
  qr_int nss = 1, ssrec = 0, ldc = kLdc, phase = -1, nfw = 0, chem = 0, chem_rec = 0, passthru = 1, normalize = 0;
  qr_int compact = 0, nvar = 0, neq = 0, nnz = 0, lthres = kLthres, lchem = kLchem;
  qr_logical wsol = 0, extflash = -1;
  double massfac = 1.0, volfac = 1.0, compfac = 1.0;
  std::vector<double> x, f;
  std::vector<qr_int> row_starts, columns, dir_map;
  qr_int ndir = 0;

  Strm() {
    qrorb::bench::start_bench_host(qrorb::bench::kTenComponents);
    for (qr_int i = 0; i < kNc; ++i) ids[static_cast<std::size_t>(i)] = i + 1;
    qr_int errors = 0;
    KAV_COMPMW(&ncomp[0], ids.data(), cmw.data(), &errors);
    KAV_COMPSPGR(&ncomp[0], ids.data(), csg.data(), &errors);
    KAV_COMPLMV(&ncomp[0], ids.data(), clmv.data(), &errors);
    qrorb::bench::thermo_options(opt, kNc);
    KAV_STRMNMZ(&nss, &ssrec, ncomp.data(), ids.data(), opt.data(), &phase, &nfw, &chem, &chem_rec, gen.data(),
                &passthru, &normalize, &compact, units.data(), &nvar, &neq, &nnz);
    size_work(kLthres, kLdc, kLchem);
    qrorb::bench::generic_state(x, nvar);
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
