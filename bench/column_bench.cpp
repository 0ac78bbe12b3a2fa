// Cost of a column's sizes and pattern (KAV_COLNMZ then KAV_COLSPR) for 20 and 200 trays of
// five components, with feeds, draws, a pumparound, a duty list and an efficiency range;
// "per_tray" is the time of one call pair divided by the trays.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "qrorb/column.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/option_words.h"
#include "qrorb/optionsets.h"

namespace {

struct Column {
  qr_int nc = 5, ntray = 0, col_phase = 0, zero = 0, water_phase = 0;
  qr_int nfeed = 2, fbound = 0, nvdraw = 1, vbound = 0, nldraw = 1, lbound = 0, nwdraw = 0, wbound = 1;
  qr_int npa = 1, pbound = 1, nvpa = 0, nss = 0, sbound = 1, nduty = 2, nlist = 0, npres = 1;
  qr_int neff_a = 0, neff_b = 1, neff_c = 0;
  std::vector<qr_int> feeds, feed_heads, vdraw, vheads, ldraw, lheads, wdraw, whead, pa, pa_heads, ss, ss_heads;
  std::vector<qr_int> gen = std::vector<qr_int>(40, 0), opt = std::vector<qr_int>(75, 0), ids;
  std::vector<qr_int> duty, list1 = {0}, pres = {1}, eff_a = {0, 0}, eff_b, eff_c = {0, 0};
  qr_int nvar = 0, neq = 0, nnz = 0;
  std::vector<qr_int> irow, icol;

  explicit Column(qr_int trays) : ntray(trays) {
    fbound = nfeed + 4;
    vbound = lbound = 4;
    feeds.assign(static_cast<std::size_t>((fbound + 1) * 15), 0);
    vdraw.assign(static_cast<std::size_t>((vbound + 1) * 10), 0);
    ldraw.assign(static_cast<std::size_t>((lbound + 1) * 10), 0);
    wdraw.assign(12, 0);
    pa.assign(30, 0);
    ss.assign(52, 0);
    feed_heads = {ntray / 4, ntray / 2, 0};
    feeds[0] = ntray / 4;
    feeds[2] = -1;
    feeds[15] = ntray / 2;
    feeds[17] = col_phase;
    vheads = {3, 0, 0, 0, 0, 0};
    vdraw[0] = 3;
    lheads = {ntray - 2, 0, 0, 0, 0, 0};
    ldraw[0] = ntray - 2;
    whead = {0, 0, 0};
    pa_heads = {3, 0, 0};
    pa[0] = 6;
    pa[2] = -1;
    pa[3] = 3;
    pa[5] = -1;
    pa[10] = 1;
    ss_heads = {0, 0};
    duty = {1, ntray};
    eff_b = {0, ntray / 3, -(2 * ntray / 3), 0};
    gen[GEN_OPT_SPARSITY] = 3;
    opt[THERMO_OPT_LEVEL - 1] = 4;
    opt[THERMO_OPT_DIST_FIRST - 1] = 1;
    opt[THERMO_OPT_DIST_LAST - 1] = nc;
    for (qr_int i = 1; i <= nc; ++i) ids.push_back(i);
    const qr_logical off = 0;
    KAV_COLSETUP(&zero, gen.data(), &nc, &zero, &col_phase, &water_phase, &zero, &ntray, feed_heads.data(),
                 feeds.data(), &nfeed, &fbound, vheads.data(), vdraw.data(), &nvdraw, &vbound, lheads.data(),
                 ldraw.data(), &nldraw, &lbound, whead.data(), wdraw.data(), &nwdraw, &wbound, pa_heads.data(),
                 pa.data(), "P", &npa, &pbound, &nvpa, ss_heads.data(), ss.data(), "S", &nss, &sbound, &zero, &zero,
                 &zero, duty.data(), &off, &zero, &zero, &zero, &zero, &zero, 1, 1);
  }
  void sizes() {
    qr_int marks[8];
    const qr_logical off = 0;
    KAV_COLNMZ(&nc, ids.data(), opt.data(), &col_phase, &zero, &ntray, feed_heads.data(), feeds.data(), &nfeed,
               vheads.data(), vdraw.data(), &nvdraw, lheads.data(), ldraw.data(), &nldraw, whead.data(), wdraw.data(),
               &nwdraw, list1.data(), &nlist, duty.data(), &nduty, pres.data(), &npres, &npa, eff_a.data(), &neff_a,
               eff_b.data(), &neff_b, eff_c.data(), &neff_c, &zero, &zero, &zero, &nvar, &neq, &nnz, &marks[0],
               &marks[1], &marks[2], &marks[3], &marks[4], &marks[5], &marks[6], &marks[7], gen.data(), &off, &zero);
  }
  qr_int pattern() {
    if (irow.size() < static_cast<std::size_t>(nnz)) {
      irow.resize(static_cast<std::size_t>(nnz));
      icol.resize(static_cast<std::size_t>(nnz));
    }
    const qr_int fo = nc + 5, top = nc + 9, draw = nc + 6, tray = 4 * nc + 11, wtray = 5 * nc + 25, eff = nc + 3;
    const qr_int unit = 6;
    const qr_logical off = 0;
    qr_int ierr = 0;
    KAV_COLSPR("COL", gen.data(), &nc, ids.data(), opt.data(), &col_phase, &zero, &ntray, feed_heads.data(),
               feeds.data(), &nfeed, vheads.data(), vdraw.data(), &nvdraw, lheads.data(), ldraw.data(), &nldraw,
               whead.data(), wdraw.data(), &nwdraw, list1.data(), &nlist, duty.data(), &nduty, pa_heads.data(),
               pa.data(), &npa, pres.data(), &npres, eff_a.data(), &neff_a, eff_b.data(), &neff_b, eff_c.data(),
               &neff_c, &zero, &zero, &zero, &fo, &top, &draw, &tray, &wtray, &eff, &neq, &nnz, icol.data(),
               irow.data(), &off, &zero, &unit, &ierr, 3);
    return ierr;
  }
};

void load_once() {
  static bool loaded = false;
  if (loaded) return;
  qrorb::host::reset_plex();
  qrorb::host::load_components({"METHANE", "ETHANE", "PROPANE", "NBUTANE", "NPENTANE"});
  ORB_INIT_VIREX();
  loaded = true;
}

void BM_ColumnSizesAndPattern(benchmark::State& state) {
  load_once();
  Column c(state.range(0));
  c.sizes();
  if (c.pattern() != 0) state.SkipWithError("the pattern's checks failed");
  for (auto _ : state) {
    c.sizes();
    benchmark::DoNotOptimize(c.pattern());
  }
  state.counters["per_tray"] = benchmark::Counter(static_cast<double>(c.ntray),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
  state.counters["nnz"] = static_cast<double>(c.nnz);
}
BENCHMARK(BM_ColumnSizesAndPattern)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
