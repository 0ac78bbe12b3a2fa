// The multistream exchanger against composite curves built here on their own: the gas of
// tools/examples/mheatx.case against its two cold entries, solved by the host's Newton method
// with no heat leak and exact extremes (no smoothing, no tolerance). The cold composite merges
// both entries' profile points and sums their duties per interval; the hot one is the gas's own
// profile. Then the approaches, the minimum, the interval log means, UA, the mean temperature
// difference and the transfer units by hand. The smoothing values from the first stream's GEN_OPT
// words 49 and 43. And a zone record with special points: refused by the instance; written by a
// host into the record, read as none, with the same rows, and a counted box.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "kit/flowsheet.h"
#include "kit/options.h"
#include "qrorb/host_records.hpp"
#include "qrorb/host_solver.hpp"
#include "qrorb/wksmgr.h"
#include "support/golden.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;
using qrorb::test::HarnessConfig;

const std::vector<std::string> kMheatxCompositeComponents = {"METHANE", "ETHANE", "PROPANE", "NBUTANE"};
const std::vector<std::string> kWords = {
    "C=METHANE,ETHANE,PROPANE", "CODE=1", "PHASE=1", "ENTRIES=-1,-1", "GRID=10", "FLOW=1"};

// A piecewise-linear curve through its points (x rising), extended on its end intervals.
double linear(const std::vector<double>& xs, const std::vector<double>& ys, double x) {
  std::size_t i = 1;
  while (i + 1 < xs.size() && x > xs[i]) ++i;
  return ys[i - 1] + (ys[i] - ys[i - 1]) * (x - xs[i - 1]) / (xs[i] - xs[i - 1]);
}

class MultistreamComposite : public qrorb::test::HostFixture {
 protected:
  // The example solved with the words given over kWords; its values by label.
  std::map<std::string, double> solve(const std::vector<std::string>& words) {
    HarnessConfig c = qrorb::test::word_config("composite", "MHEATX", "X1", kMheatxCompositeComponents, kWords,
                                               words);
    c.states = "exchangers/mheatx_example.states";
    qrorb::test::Configured cf = qrorb::test::configure(c);
    qrorb::kit::Flowsheet sheet;
    qrorb::kit::Member& m = sheet.add(std::move(cf.instance));
    m.x = cf.states.front().x;
    auto stacked = sheet.stack({&m});
    for (std::size_t v = 0; v < m.labels.size(); ++v) {
      const std::string& l = m.labels[v];
      const bool entry_table = l.rfind("ENTRY", 0) == 0 && l.find("GRID") == std::string::npos;
      stacked.system.fixed[v] = l.rfind("S1.IN.", 0) == 0 || l == "S1.DP" || entry_table || l == "LEAK_FRACTION";
    }
    std::vector<double> x = stacked.x;
    const qrorb::host::NewtonResult r = qrorb::host::solve_newton(stacked.system, x);
    EXPECT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
    sheet.scatter(stacked, x);
    std::map<std::string, double> v;
    for (std::size_t i = 0; i < m.labels.size(); ++i) v[m.labels[i]] = m.x[i];
    return v;
  }
};

TEST_F(MultistreamComposite, SolvedGridAgainstCompositeCurvesBuiltByHand) {
  auto v = solve({"TOL=0", "SMOOTH=0"});
  const int N = 10, m = N + 1;
  auto at = [](const std::string& name, int k) { return name + "(" + std::to_string(k) + ")"; };
  // The cold composite: every entry's temperature points merged, each entry's duty there (linear in
  // its own table, held at 0 below it and at its total above it) summed.
  std::vector<double> temps;
  for (int j = 1; j <= 2; ++j)
    for (int k = 1; k <= m; ++k) temps.push_back(v[at("ENTRY" + std::to_string(j) + ".T", k)]);
  std::sort(temps.begin(), temps.end());
  temps.erase(std::unique(temps.begin(), temps.end()), temps.end());
  std::vector<double> duty(temps.size(), 0.0);
  for (int j = 1; j <= 2; ++j) {
    std::vector<double> tj, qj;
    for (int k = 1; k <= m; ++k)
      tj.push_back(v[at("ENTRY" + std::to_string(j) + ".T", k)]),
          qj.push_back(v[at("ENTRY" + std::to_string(j) + ".Q", k)]);
    for (std::size_t i = 0; i < temps.size(); ++i) duty[i] += std::clamp(linear(tj, qj, temps[i]), 0.0, qj.back());
  }
  // The gas's profile, from its inlet (duty 0) to its outlet, as temperature against duty.
  std::vector<double> hq, ht;
  for (int k = 1; k <= m; ++k) hq.push_back(v[at("S1.PROFILE.Q", k)]), ht.push_back(v[at("S1.PROFILE.T", k)]);
  const double QH = v["Q_HOT"], QC = v["Q_COLD"];
  EXPECT_NEAR(QH, v["S1.DUTY"], 1e-8 * QH);
  EXPECT_NEAR(QC, 550000.0, 1e-8 * QC);  // the entries' duties, without a leak
  std::vector<double> approach(m);
  for (int k = 1; k <= m; ++k) {
    // Countercurrent: grid point k has the gas's duty (k - 1) QH / N, and the cold side what is
    // left of its duty there.
    const double hot = linear(hq, ht, (k - 1) * QH / N);
    const double cold = linear(duty, temps, QC - (k - 1) * QC / N);
    EXPECT_NEAR(v[at("HOT.T", k)], hot, 1e-8) << k;
    EXPECT_NEAR(v[at("COLD.T", k)], cold, 1e-8) << k;
    approach[static_cast<std::size_t>(k - 1)] = hot - cold;
    EXPECT_NEAR(v[at("APPROACH", k)], hot - cold, 1e-8) << k;
  }
  EXPECT_NEAR(v["MIN_APPROACH"], *std::min_element(approach.begin(), approach.end()), 1e-8);
  double ua = 0.0;
  for (int k = 1; k <= N; ++k) {
    const double a = approach[static_cast<std::size_t>(k - 1)], b = approach[static_cast<std::size_t>(k)];
    const double lm = (a - b) / std::log(a / b);
    EXPECT_NEAR(v[at("LMTD", k)], lm, 1e-8) << k;
    ua += std::min(QH, QC) / N / lm;
    EXPECT_NEAR(v[at("UA_SUM", k)], ua, 1e-8 * ua) << k;
  }
  EXPECT_NEAR(v["UA"], ua, 1e-8 * ua);
  EXPECT_NEAR(v["MTD"], std::min(QH, QC) / ua, 1e-8);
  EXPECT_NEAR(v["NTU_HOT"], ua * (ht.front() - ht.back()) / QH, 1e-8);
  EXPECT_NEAR(v["NTU_COLD"], ua * (temps.back() - temps.front()) / QC, 1e-8);
}

// e1 (GEN_OPT word 49) smooths the smaller total duty, e2 (word 43) the running minimum of the
// approaches: equal values a come out as a - e/2 from one smoothed minimum.
TEST_F(MultistreamComposite, SmoothingFromGenOptWords49And43) {
  HarnessConfig c = qrorb::test::word_config("smoothing", "MHEATX", "X1", kMheatxCompositeComponents, {},
                                             {"C=METHANE,ETHANE", "ENTRIES=-1", "GRID=2", "TOL=0.4", "SMOOTH=0.6"});
  qrorb::test::Configured cf = qrorb::test::configure(c);
  auto& m = *cf.instance;
  const auto labels = m.labels();
  auto x = qrorb::test::generic_state(labels, 0.0);
  auto set = [&](const std::string& l, double v) {
    x[static_cast<std::size_t>(std::find(labels.begin(), labels.end(), l) - labels.begin())] = v;
  };
  for (const char* l : {"APPROACH(1)", "APPROACH(2)", "APPROACH(3)"}) set(l, 10.0);
  set("MIN_APPROACH", 7.0), set("MTD", 2.0), set("UA", 3.0), set("Q_HOT", 50.0), set("Q_COLD", 50.0);
  std::vector<double> f;
  m.residuals(x, f);
  // The exchanger's own rows after the streams': 4 duty rows, 2 (N - 1)(n + a) = 4 grid duties and
  // 8N + 8 = 24 rows; the minimum approach and the mean temperature difference follow the duty rows.
  const std::size_t first = f.size() - 32 + 4;
  const double e2 = 0.4, once = 10.0 - e2 / 2.0;
  const double twice = (once + 10.0 - std::sqrt((once - 10.0) * (once - 10.0) + e2 * e2)) / 2.0;
  EXPECT_NEAR(f[first], 7.0 - twice, 1e-12);
  EXPECT_NEAR(f[first + 1], 2.0 * 3.0 - (50.0 - 0.6 / 2.0), 1e-12);
}

// The zone record an instance laid out for a grid of m - 1 intervals, found by its head (mode 1,
// m profile points, the reference tables right after the head); 0 when there is none.
Int laid_out_zone(Int m) {
  for (Int o = 1; o + 9 <= qrorb::host::kHostPlexWords; ++o)
    if (WKS_PLEX[o - 1].i == 1 && WKS_PLEX[o + 2].i == m && WKS_PLEX[o + 8].i == o + 10) return o;
  return 0;
}

// Special points need the other side's profile, which this exchanger has not: the instance
// refuses them by name, and a host that writes them into the record itself finds the streams'
// profiles at equal duty steps (the same rows as without them) and the residuals boxing the record
// and counting it.
TEST_F(MultistreamComposite, ZoneRecordSpecialPointsReadAsNoneBoxedAndCounted) {
  HarnessConfig c = qrorb::test::word_config("zone", "MHEATX", "X1", kMheatxCompositeComponents, kWords,
                                             {"GRID=3", "ZONE=1,0,0,0,0"});
  qrorb::test::Configured cf = qrorb::test::configure(c);
  const auto x = qrorb::test::generic_state(cf.instance->labels(), 0.0);
  std::vector<double> plain, special;
  clear(qrorb::test::kMessageUnit);
  EXPECT_EQ(cf.instance->residuals(x, plain), 0);
  EXPECT_EQ(messages(), "");
  const Int o = laid_out_zone(4);
  ASSERT_NE(o, 0);
  WKS_PLEX[o + 4].i = 2, WKS_PLEX[o + 6].i = 3;  // the hot side's L and the cold side's L
  EXPECT_EQ(cf.instance->residuals(x, special), 1);
  EXPECT_EQ(special, plain);
  qrorb::test::expect_golden_file("exchangers/golden/mheatx_zone_box.txt", messages());

  const HarnessConfig named = qrorb::test::word_config("zone", "MHEATX", "X1", kMheatxCompositeComponents, kWords,
                                                       {"GRID=3", "ZONE=1,2,0,3,0"});
  EXPECT_THROW(qrorb::test::configure(named), qrorb::kit::OptionError);
}

}  // namespace
