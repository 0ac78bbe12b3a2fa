// The stream mixer's Jacobian: its JAC (the residual twin in coloured column passes) against the
// central differences of its residuals that it replaces, for three inlets of ten components into
// a flashed outlet. BM_MixerJacobian reports jac_over_differences, the time of one JAC over the
// time of the 2 NVAR residual calls of central differences.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "jacobian_ratio.h"
#include "qrorb/flashent.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/host_jacobian.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/mixer.h"
#include "qrorb/option_words.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "stream_bench_host.h"

namespace {

constexpr qr_int kNc = 10, kNin = 3, kMaxin = 3, kLdc = kNc, kLthres = KAV_THERMO_RES_WORDS, kLchem = 64;

struct Mixer : qrorb::bench::StreamWork {
  std::vector<qr_int> ncomp, ids, gen = std::vector<qr_int>(64, 0), opt = std::vector<qr_int>(KAV_THERMO_OPT_WORDS, -1);
  qr_int nss = 1, ssrec = 0, nin = kNin, maxin = kMaxin, ldc = kLdc, phase = 0, nfw = 0, chem = 0, chem_rec = 0;
  qr_int outopt = 0, hbal = -1, volunit = 0, compact = 0, nvar = 0, neq = 0, nnz = 0, lthres = kLthres,
         lchem = kLchem;
  qr_logical wsol = 0, extflash = -1;
  double massfac = 1.0, volfac = 0.0, dutyfac = 1e-3;
  std::vector<double> x, f;
  std::vector<qr_int> row_starts, columns, dir_map;
  qr_int ndir = 0;

  Mixer() {
    qrorb::bench::start_bench_host(qrorb::bench::kTenComponents);
    ncomp.assign(static_cast<std::size_t>(2 * (kMaxin + 1)), 0);
    ids.assign(static_cast<std::size_t>(2 * kLdc * (kMaxin + 1)), 0);
    for (qr_int j = 0; j <= kMaxin; ++j) {
      ncomp[static_cast<std::size_t>(2 * j)] = kNc;
      for (qr_int i = 0; i < kNc; ++i) ids[static_cast<std::size_t>(2 * kLdc * j + i)] = i + 1;
    }
    qrorb::bench::thermo_options(opt, kNc);
    const double eps = 0.1;
    std::memcpy(&gen[GEN_OPT_PMIN_SMOOTHING], &eps, sizeof eps);
    KAV_MIXERNMZ(gen.data(), opt.data(), &phase, &nfw, &chem, &chem_rec, &nss, &ssrec, &nin, &maxin, ncomp.data(),
                 ids.data(), &ldc, &volunit, &compact, &outopt, &nvar, &neq, &nnz);
    size_work(kLthres, kLdc, kLchem);
    qrorb::bench::generic_state(x, nvar);
    qr_int next = 0;
    KAV_MIXERIDX(&next, &nss, &ssrec, &nin, &maxin, ncomp.data(), &phase, &nfw, &chem, &chem_rec, &volunit, gen.data());
    auto tp = [&](qr_int t) {
      x[static_cast<std::size_t>(t - 1)] = 100.0;
      x[static_cast<std::size_t>(t)] = 200.0;
    };
    for (qr_int j = 0; j < kNin; ++j) tp(1 + j * (kNc + 6) + 1);
    tp(MIXER_IDX[MIXER_IDX_OUT_TEMP]);
    tp(FLASHENT_IDX[FLASHENT_IDX_VSLOT + FLASHENT_IDX_TEMP]);
    tp(FLASHENT_IDX[FLASHENT_IDX_LSLOT + FLASHENT_IDX_TEMP]);
    f.assign(static_cast<std::size_t>(neq), 0.0);
    pattern();
  }

  void res(const std::vector<double>& at, std::vector<double>& out) {
    qr_int err = 0;
    const qr_int msg = 6;
    KAV_MIXERRES("MIX", at.data(), out.data(), &nss, &ssrec, &nin, &maxin, ncomp.data(), ids.data(), &ldc, opt.data(),
                 &phase, &nfw, &chem, &chem_rec, &outopt, &wsol, &extflash, &hbal, &volunit, &massfac, &volfac,
                 &dutyfac, gen.data(), &compact, rec[0].data(), rec[1].data(), rec[2].data(), phi[0].data(),
                 phi[1].data(), phi[2].data(), kval.data(), dslot.data(), chemwork.data(), nullptr, &msg, &err, 3);
  }

  void differences(std::vector<std::vector<double>>& d) { qrorb::bench::central_columns(*this, d); }

  void pattern() { qrorb::bench::probe_pattern(*this); }

  std::vector<double> work, val;
  void jac() {
    const qr_int lwork = std::max<qr_int>(ndir, 1) * (nvar + neq + 3 * kLthres + 4 * kLdc + kLchem), joff = 0, msg = 6;
    work.resize(static_cast<std::size_t>(lwork));
    val.resize(columns.size());
    qr_int err = 0;
    KAV_MIXERJAC("MIX", &nvar, &neq, x.data(), f.data(), val.data(), row_starts.data(), columns.data(), &ndir,
                 dir_map.data(), &joff, work.data(), &lwork, &lthres, &nss, &ssrec, &nin, &maxin, ncomp.data(),
                 ids.data(), &ldc, opt.data(), &phase, &nfw, &chem, &chem_rec, &outopt, &wsol, &extflash, &hbal,
                 &volunit, &massfac, &volfac, &dutyfac, gen.data(), &compact, rec[0].data(), rec[1].data(),
                 rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), dslot.data(), chemwork.data(),
                 &lchem, nullptr, &msg, &err, 3);
  }
};

Mixer& mixer() {
  static Mixer m;
  return m;
}

void BM_MixerDifferences(benchmark::State& state) { qrorb::bench::differences(state, mixer()); }

void BM_MixerJacobian(benchmark::State& state) { qrorb::bench::jacobian_over_differences(state, mixer()); }

BENCHMARK(BM_MixerDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixerJacobian)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
