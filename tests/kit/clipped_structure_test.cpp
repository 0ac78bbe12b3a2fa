// The structure a host probes once, at the state it starts from, completed with the clipped
// fractions' probes (kit/clipped_structure.h), must hold every entry the rows write wherever the
// solve takes the fractions, also from starts far past the clips: a three-phase block started
// without its water-rich liquid (WFRAC well below 0, as the host's start extends a phase the feed
// lacks) or with its vapour and water-rich fractions both past 1, and a vapour beside free water
// whose bound (the largest vapour fraction, below 0.03 for a feed of 99.9 per cent water) lies
// below every probe inside the clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "kit/clipped_structure.h"
#include "qrorb/host_differences.hpp"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

using Entry = std::pair<kit::Int, kit::Int>;

class ClippedStructure : public HostFixture {};

// The entries m's rows write at each of the states, as a host's probe near each finds them.
std::set<Entry> written_at(kit::Instance& m, const std::vector<std::vector<double>>& states) {
  std::set<Entry> out;
  for (const std::vector<double>& x : states) {
    kit::Int errors = 0;
    const auto seen = host::probe_structure([&m](std::span<const double> y,
                                                 std::span<double> f) { return m.residuals(y.data(), f.data()); },
                                            x, static_cast<std::size_t>(m.sizes().neq), errors);
    out.insert(seen.begin(), seen.end());
  }
  return out;
}

// The structure probed at each start (its fractions set as given) holds every entry written at
// the states, and fits in NNZ.
void expect_starts_hold(kit::Instance& m, LabelledState& s, const std::set<Entry>& written,
                        const std::vector<std::vector<std::pair<std::string, double>>>& starts) {
  const std::vector<double> base = s.x;
  for (const auto& start : starts) {
    s.x = base;
    std::string name;
    for (const auto& [label, value] : start) {
      s[label] = value;
      name += " " + label + " = " + std::to_string(value);
    }
    SCOPED_TRACE("start" + name);
    kit::Int errors = 0;
    auto probed = m.probed_structure(s.x, errors);
    std::sort(probed.begin(), probed.end());
    probed.erase(std::unique(probed.begin(), probed.end()), probed.end());
    EXPECT_LE(static_cast<kit::Int>(probed.size()), m.sizes().nnz);
    for (const Entry& e : written)
      if (!std::binary_search(probed.begin(), probed.end(), e))
        ADD_FAILURE() << "row " << e.first << ", " << s.labels[static_cast<std::size_t>(e.second - 1)]
                      << " not in the structure";
  }
  s.x = base;
}

// Each block's fractions by its labels: the two-phase vapour's bound is its own block's MVAPF, the
// three-phase vapour's complement its own block's WFRAC (a side's block and its mixed inlets'
// block apart), a liquid beside free water has neither.
TEST(ClippedFractions, EachBlockNamesItsOwnBoundAndComplement) {
  const std::vector<std::string> labels = {"HOT.FLASH.VFRACX",    "HOT.FLASH.VFRAC",     "HOT.FLASH.LFRAC",
                                           "HOT.FLASH.WFRAC",     "HOT.OUT.T",           "HOT.MIX.FLASH.VFRAC",
                                           "HOT.MIX.FLASH.WFRAC", "HOT.MIX.FLASH.MVAPF", "COLD.FLASH.LFRAC",
                                           "COLD.FLASH.WSUM"};
  struct Case {
    const char* prefix;
    std::vector<std::vector<kit::Int>> expected;  // position, bound, complement
  };
  const std::vector<Case> cases = {
      {"HOT.", {{2, 0, 4}, {3, 0, 0}, {4, 0, 0}, {6, 8, 0}, {7, 0, 0}}},
      {"HOT.MIX.", {{6, 8, 0}, {7, 0, 0}}},
      {"COLD.", {{9, 0, 0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.prefix);
    std::vector<std::vector<kit::Int>> got;
    for (const kit::ClippedFraction& f : kit::flash_block_fractions(labels, k.prefix))
      got.push_back({f.position, f.bound, f.complement});
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, k.expected);
  }
}

// A vapour, a liquid and a water-rich liquid: past its clip the vapour's copy is 1 - WF, which
// enters the vapour's flow, the closing rows and the key component's relaxed row with WFRAC. A
// start without the water-rich liquid (WFRAC below 0) or with both fractions past 1 reaches that
// piece with no probe of the vapour fraction alone, and the second start its inside piece neither.
TEST_F(ClippedStructure, ThreePhaseStartsFarPastTheClipsHoldEveryStateTheFractionsReach) {
  const std::vector<std::string> components = {"BENZENE", "TOLUENE", "WATER"};
  start_harness_host(components);
  for (const char* key : {"KEY=0", "KEY=1"}) {
    SCOPED_TRACE(key);
    HarnessConfig c = word_config("clipped_structure", "FLASHENT", "FE1", components,
                                  {"COMPONENTS=BENZENE,TOLUENE,WATER"}, {"PHASE=3", "FORM=CLIPPED", key});
    kit::Int errors = 0;
    auto m = make_instance(c, "FE1", errors);
    ASSERT_EQ(errors, 0) << messages();
    LabelledState s(*m, 0.0);
    s.x = generic_state(s.labels, 0.0);
    // Every pair of the two fractions on each side of each switch: below 0, inside, past 1 - WF
    // and past 1.
    std::vector<std::vector<double>> states;
    const std::vector<double> values = {-0.3, 0.02, 0.3, 0.6, 0.97, 1.3};
    for (double v : values)
      for (double w : values) {
        LabelledState at = s;
        at["FLASH.VFRAC"] = v, at["FLASH.WFRAC"] = w;
        states.push_back(at.x);
      }
    expect_starts_hold(*m, s, written_at(*m, states),
                       {{{"FLASH.VFRAC", 0.3}, {"FLASH.WFRAC", -0.5}},
                        {{"FLASH.VFRAC", 0.1}, {"FLASH.WFRAC", -2.0}},
                        {{"FLASH.VFRAC", 0.3}, {"FLASH.WFRAC", 1.6}},
                        {{"FLASH.VFRAC", -0.4}, {"FLASH.WFRAC", 1.6}},
                        {{"FLASH.VFRAC", 1.3}, {"FLASH.WFRAC", 1.3}}});
  }
}

// A vapour beside free water from a feed of 99.9 per cent water at 155 F and 300 psia: the
// vapour's bound (1 - z_w) / (1 - s), s = 0.013 the water's K-value, is 0.001, and 0.022 with the
// feed's water moved by the probe's own shift, below the probe a twentieth inside the clip
// reaches (0.027). The bound (MVAPF) stands for the vapour fraction past it in the rows the
// fraction enters inside, which a solve reaches where the lookahead keeps the fraction unclipped.
TEST_F(ClippedStructure, VapourBoundBelowTheProbesHoldsTheRowsTheFractionEntersInside) {
  const std::vector<std::string> components = {"BENZENE", "TOLUENE", "WATER"};
  start_harness_host(components);
  HarnessConfig c = word_config("clipped_structure", "FLASHENT", "FE1", components,
                                {"COMPONENTS=BENZENE,TOLUENE,WATER"}, {"PHASE=0", "FREEWATER=WATER", "FORM=CLIPPED"});
  kit::Int errors = 0;
  auto m = make_instance(c, "FE1", errors);
  ASSERT_EQ(errors, 0) << messages();
  LabelledState s(*m, 0.0);
  s.x = generic_state(s.labels, 0.0);
  s["IN1.X(BENZENE)"] = 0.0006, s["IN1.X(TOLUENE)"] = 0.0004, s["IN1.X(WATER)"] = 0.999;
  s["IN1.T"] = 155;
  for (const char* p : {"IN1.P", "VAP.P", "LIQ.P", "WAT.P"}) s[p] = 300;
  // The fraction on each side of its clips, the free water present and not, the feed colder and
  // hotter (the lookahead's step from the state's coefficients picks the rows' forms).
  std::vector<std::vector<double>> states;
  for (double dt : {-150.0, 0.0, 150.0})
    for (double v : {-0.3, -0.01, 0.001, 0.03, 0.1, 1.3})
      for (double w : {-0.3, 0.5}) {
        LabelledState at = s;
        for (const char* t : {"IN1.T", "VAP.T", "LIQ.T", "WAT.T"}) at[t] += dt;
        at["FLASH.VFRAC"] = v, at["FLASH.WFRAC"] = w;
        states.push_back(at.x);
      }
  expect_starts_hold(*m, s, written_at(*m, states),
                     {{{"FLASH.VFRAC", 0.5}}, {{"FLASH.VFRAC", 1.3}}, {{"FLASH.VFRAC", -0.3}}});
}

}  // namespace
}  // namespace qrorb::test
