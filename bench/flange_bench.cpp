// The flange's Jacobian: its JAC (the residual twin in coloured column passes) against the central
// differences of its residuals that it replaces, for a SELVA feed of six components into a
// two-phase ORB stream with the embedded flash block, flash efficiency and free water.
// BM_FlangeJacobian reports jac_over_differences, the time of one JAC over the time of the
// 2 NVAR residual calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "jacobian_ratio.h"
#include "qrorb/flange.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/host_jacobian.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/option_words.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "stream_bench_host.h"

namespace {

constexpr qr_int kNc = 6, kLtres = KAV_THERMO_RES_WORDS;

struct Flange {
  std::vector<qr_int> comps = {1, 2, 3, 4, 5, 6}, gen = std::vector<qr_int>(64, 0),
                      opt = std::vector<qr_int>(KAV_THERMO_OPT_WORDS, -1);
  qr_int nc = kNc, phase = 0, nfw = 6, volunit = 0, fltype = 2, nvar = 0, neq = 0, nnz = 0, ltres = kLtres;
  qr_logical wsol = 0, extflash = -1;
  double massfac = 1e-3, volfac = 1.0;
  std::vector<double> tres1, tres2, fug1, fug2, kval, tderiv, x, f;
  std::vector<qr_int> row_starts, columns, dir_map;
  qr_int ndir = 0;

  Flange() {
    qrorb::bench::start_bench_host({"METHANE", "PROPANE", "NHEXANE", "BENZENE", "TOLUENE", "WATER"});
    qrorb::bench::thermo_options(opt, kNc, "M BTU/LBMOL");
    gen[GEN_OPT_FLASH_EFF] = 1;  // flash efficiency
    KAV_FLNGNMZ(gen.data(), opt.data(), &phase, &nfw, &nc, comps.data(), &volunit, &fltype, &nvar, &neq, &nnz);
    tres1.assign(kLtres, 0.0);
    tres2 = tres1;
    fug1.assign(kNc, 0.0);
    fug2 = fug1;
    kval = fug1;
    tderiv.assign(64, 0.0);
    qrorb::bench::generic_state(x, nvar);
    // ORB temperature and pressure, and those of the flash slots (F, psia).
    const qr_int b = kNc + 6;
    x[static_cast<std::size_t>(b + 1)] = 150.0, x[static_cast<std::size_t>(b + 2)] = 60.0;
    const qr_int s = 2 * kNc + 13;  // the vapour slot's MOLE
    for (qr_int first : {s + 1, s + 2 * kNc + 7, s + 4 * kNc + 13}) {
      x[static_cast<std::size_t>(first)] = 151.0;
      x[static_cast<std::size_t>(first + 1)] = 61.0;
    }
    f.assign(static_cast<std::size_t>(neq), 0.0);
    pattern();
  }

  void res(const std::vector<double>& at, std::vector<double>& out) {
    qr_int err = 0;
    const qr_int msg = 6;
    KAV_FLNGRES("FLNG", at.data(), out.data(), &nc, comps.data(), opt.data(), &phase, &nfw, gen.data(), &volunit,
                &fltype, &massfac, &volfac, &wsol, &extflash, tres1.data(), tres2.data(), fug1.data(), fug2.data(),
                kval.data(), tderiv.data(), nullptr, &msg, &err, 4);
  }

  void differences(std::vector<std::vector<double>>& d) { qrorb::bench::central_columns(*this, d); }

  void pattern() { qrorb::bench::probe_pattern(*this); }

  std::vector<double> work, val;
  void jac() {
    const qr_int lwork = std::max<qr_int>(ndir, 1) * (nvar + neq + 2 * kLtres + 3 * kNc), joff = 0, msg = 6;
    work.resize(static_cast<std::size_t>(lwork));
    val.resize(columns.size());
    qr_int err = 0;
    KAV_FLNGJAC("FLNG", &nvar, &neq, x.data(), f.data(), val.data(), row_starts.data(), columns.data(), &ndir,
                dir_map.data(), &joff, work.data(), &lwork, &ltres, &nc, comps.data(), opt.data(), &phase, &nfw,
                gen.data(), &volunit, &fltype, &massfac, &volfac, &wsol, &extflash, tres1.data(), tres2.data(),
                fug1.data(), fug2.data(), kval.data(), tderiv.data(), nullptr, &msg, &err, 4);
  }
};

Flange& flange() {
  static Flange m;
  return m;
}

void BM_FlangeDifferences(benchmark::State& state) { qrorb::bench::differences(state, flange()); }

void BM_FlangeJacobian(benchmark::State& state) { qrorb::bench::jacobian_over_differences(state, flange()); }

BENCHMARK(BM_FlangeDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlangeJacobian)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
