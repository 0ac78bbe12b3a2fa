// The stream splitter's Jacobian: its JAC (the residual twin, inlet-mixing block included, in
// coloured column passes) against the central differences of its residuals that it replaces,
// for three inlets of ten components mixed in front and three outlets with a molar-flow, a
// fraction and a cumulative specification. BM_SplitJacobian reports jac_over_differences, the
// time of one JAC over the time of the 2 NVAR residual calls of central differences.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "jacobian_ratio.h"
#include "qrorb/flashent.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/host_jacobian.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/option_words.h"
#include "qrorb/split.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "stream_bench_host.h"

namespace {

constexpr qr_int kNc = 10, kNin = 3, kNout = 3, kLdc = kNc, kLthres = KAV_THERMO_RES_WORDS, kLchem = 64;

struct Splitter : qrorb::bench::StreamWork {
  std::vector<qr_int> ncomp, ids, inncomp, inids, gen = std::vector<qr_int>(64, 0), sopt = std::vector<qr_int>(5, 0),
                      opt = std::vector<qr_int>(KAV_THERMO_OPT_WORDS, -1);
  std::vector<qr_int> code = {9, 2, 10}, order = {-1, -2, 3}, group = {0, 0, 0}, grp = {0};
  qr_int nss = 1, ssrec = 0, nout = kNout, ldc = kLdc, volunit = 0, nvar = 0, neq = 0, nnz = 0, lthres = kLthres,
         lchem = kLchem;
  double massfac = 1.0, volfac = 0.0;
  std::vector<double> x, f;
  std::vector<qr_int> row_starts, columns, dir_map;
  qr_int ndir = 0;

  Splitter() {
    qrorb::bench::start_bench_host(qrorb::bench::kTenComponents);
    ncomp = {kNc, 0};
    ids.assign(static_cast<std::size_t>(2 * kLdc), 0);
    for (qr_int i = 0; i < kNc; ++i) ids[static_cast<std::size_t>(i)] = i + 1;
    inncomp.assign(static_cast<std::size_t>(2 * (kNin + 1)), 0);
    inids.assign(static_cast<std::size_t>(2 * kLdc * (kNin + 1)), 0);
    for (qr_int j = 0; j <= kNin; ++j) {
      inncomp[static_cast<std::size_t>(2 * j)] = kNc;
      for (qr_int i = 0; i < kNc; ++i) inids[static_cast<std::size_t>(2 * kLdc * j + i)] = i + 1;
    }
    qrorb::bench::thermo_options(opt, kNc);
    gen[GEN_OPT_MIX_ON] = 1, gen[GEN_OPT_MIX_PHASE] = 1, gen[GEN_OPT_MIX_SWITCH1] = gen[GEN_OPT_MIX_SWITCH2] = 1,
    gen[GEN_OPT_MIX_INLETS] = kNin;
    const double eps = 0.1;
    std::memcpy(&gen[GEN_OPT_PMIN_SMOOTHING], &eps, sizeof eps);
    sopt[SPLIT_OPT_MODE] = 1, sopt[SPLIT_OPT_RATIO] = 1;
    KAV_SPLITNMZ(&nss, &ssrec, &nout, ncomp.data(), &volunit, gen.data(), sopt.data(), code.data(), group.data(),
                 grp.data(), grp.data(), grp.data(), order.data(), &nvar, &neq, &nnz);
    const qr_int one = 1;
    KAV_IMIX1NMZ(&nss, &ssrec, &one, inncomp.data(), inids.data(), &ldc, opt.data(), gen.data(), &nvar, &neq, &nnz);
    size_work(kLthres, kLdc, kLchem);
    qrorb::bench::generic_state(x, nvar);
    qr_int next = 0;
    KAV_SPLITIDX(&next, &nss, &ssrec, &nout, ncomp.data(), inncomp.data(), inids.data(), &ldc, opt.data(), gen.data(),
                 nullptr, sopt.data(), code.data());
    auto tp = [&](qr_int t, double p) {
      x[static_cast<std::size_t>(t - 1)] = 100.0;
      x[static_cast<std::size_t>(t)] = p;
    };
    for (qr_int j = 0; j < kNin; ++j) tp(1 + j * (kNc + 6) + 1, 210.0 + 5.0 * static_cast<double>(j));
    tp(SPLIT_IDX[SPLIT_IDX_IN1_TEMP], 200.0);
    f.assign(static_cast<std::size_t>(neq), 0.0);
    pattern();
  }

  void res(const std::vector<double>& at, std::vector<double>& out) {
    qr_int err = 0;
    const qr_int msg = 6;
    KAV_SPLITRES("SPL", at.data(), out.data(), &nss, &ssrec, &nout, ncomp.data(), ids.data(), inncomp.data(),
                 inids.data(), &ldc, opt.data(), &volunit, &massfac, &volfac, gen.data(), sopt.data(), code.data(),
                 group.data(), grp.data(), grp.data(), grp.data(), grp.data(), nullptr, order.data(), rec[0].data(),
                 rec[1].data(), rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), dslot.data(),
                 chemwork.data(), nullptr, &msg, &err, 3);
  }

  void differences(std::vector<std::vector<double>>& d) { qrorb::bench::central_columns(*this, d); }

  void pattern() { qrorb::bench::probe_pattern(*this); }

  std::vector<double> work, val;
  qr_int errors = 0;
  void jac() {
    const qr_int lwork = std::max<qr_int>(ndir, 1) * (nvar + neq + 3 * kLthres + 4 * kLdc + kLchem), joff = 0, msg = 6;
    work.resize(static_cast<std::size_t>(lwork));
    val.resize(columns.size());
    qr_int err = 0;
    KAV_SPLITJAC("SPL", &nvar, &neq, x.data(), f.data(), val.data(), row_starts.data(), columns.data(), &ndir,
                 dir_map.data(), &joff, work.data(), &lwork, &lthres, &nss, &ssrec, &nout, ncomp.data(), ids.data(),
                 inncomp.data(), inids.data(), &ldc, opt.data(), &volunit, &massfac, &volfac, gen.data(), sopt.data(),
                 code.data(), group.data(), grp.data(), grp.data(), grp.data(), grp.data(), nullptr, order.data(),
                 rec[0].data(), rec[1].data(), rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(), kval.data(),
                 dslot.data(), chemwork.data(), &lchem, nullptr, &msg, &err, 3);
    errors = err;
  }
};

Splitter& splitter() {
  static Splitter m;
  return m;
}

void BM_SplitDifferences(benchmark::State& state) { qrorb::bench::differences(state, splitter()); }

void BM_SplitJacobian(benchmark::State& state) {
  splitter().jac();
  if (splitter().errors != 0) {
    state.SkipWithError("the Jacobian counted errors");
    return;
  }
  qrorb::bench::jacobian_over_differences(state, splitter());
}

BENCHMARK(BM_SplitDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplitJacobian)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
