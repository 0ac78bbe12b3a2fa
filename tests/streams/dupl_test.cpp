// The stream duplicator: the sizes of each form and the nonzeros its rows have, the layout of two scaled outlets,
// the rows at consistent copies against molecular weights from the databank, the short forms'
// rows, the scale factor of several outlets and the twin's derivatives of the scaled rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "streams/dupl_fixture.h"
#include "support/twin_jacobian.h"

namespace qrorb::test {
namespace {

using kit::Int;

// Molecular weights of the databank by component identifier: BENZENE, TOLUENE, PROPANE, EBENZENE.
const std::map<Int, double> kMw = {{1, 78.11364}, {2, 92.14052}, {3, 44.09652}, {4, 106.1674}};
constexpr double kMassfac = 1e-3, kVolfac = 1.0 / 60.0, kScale = 0.4;  // M lb/h and CFM from lb/h and ft3/h

class DuplTest : public HostFixture {};

// Every row of a consistent state: the inlet's substreams with flows, temperatures, pressures and
// fractions summing to 1, every outlet a copy (times the factor 0.4 when scaled), mass and volume
// flows from the inlet's values. The short forms: 12.5 at the inlet, the factors 0.1 k.
std::vector<double> consistent(kit::Instance& m, bool scaled) {
  LabelledState s(m);
  if (m.sizes().nvar < 8) {
    s["IN.FLOW"] = 12.5;
    for (Int k = 1; s.position("OUT" + std::to_string(k) + ".FLOW") > 0; ++k) {
      const std::string o = "OUT" + std::to_string(k);
      if (scaled) s[o + ".SCALE"] = 0.1 * static_cast<double>(k);
      s[o + ".FLOW"] = scaled ? 0.1 * static_cast<double>(k) * 12.5 : 12.5;
    }
    return s.x;
  }
  if (scaled) s["SCALE"] = kScale;
  std::map<Int, std::vector<double>> inlet;  // substream: flow, T, P, H, V, fractions
  for (const kit::Stream& st : m.streams()) {
    auto at = [&](Int pos) -> double& { return s.x[static_cast<std::size_t>(pos - 1)]; };
    if (st.inlet) {
      const double k = static_cast<double>(st.substream), n = static_cast<double>(st.ids.size());
      std::vector<double> v = {10.0 + k, 300.0 + k, 40.0, -1.5e4, 2.5};
      for (std::size_t i = 0; i < st.ids.size(); ++i) v.push_back(static_cast<double>(i + 1) / (n * (n + 1) / 2));
      for (std::size_t i = 0; i < v.size(); ++i) at(st.flow + static_cast<Int>(i)) = v[i];
      inlet[st.substream] = v;
      continue;
    }
    const std::vector<double>& v = inlet.at(st.substream);
    const double flow = scaled ? kScale * v[0] : v[0];
    double mw = 0.0;
    at(st.flow) = flow;
    for (std::size_t i = 1; i < v.size(); ++i) at(st.flow + static_cast<Int>(i)) = v[i];
    for (std::size_t i = 0; i < st.ids.size(); ++i) mw += v[5 + i] * kMw.at(st.ids[i]);
    const std::string p = st.name + (st.substream > 1 ? "/" + std::to_string(st.substream) : "") + ".";
    s[p + "MASS"] = mw * kMassfac * flow;
    if (s.position(p + "VOLU") > 0) s[p + "VOLU"] = kVolfac * flow * v[4];
  }
  return s.x;
}

struct SizeCase {
  std::vector<std::string> words;
  kit::Sizes sizes;
  // Entries the twin finds at a generic state: NNZ, less the mass rows' fraction entries where one
  // component's molecular weight does not depend on its fraction.
  Int structural = -1;
};

std::vector<std::string> two_substreams(std::vector<std::string> words) {
  words.insert(words.begin(), kDuplTwoSubstreams.begin(), kDuplTwoSubstreams.end());
  return words;
}

const std::vector<SizeCase> kSizes = {
    {{"FLOWONLY=1", "NOUT=3"}, {4, 3, 6}},
    {{"FLOWONLY=1", "MODE=2"}, {5, 2, 6}},
    {{}, {26, 18, 42}},
    {{"VOLUNIT=CFM"}, {28, 20, 48}},
    {{"NOUT=1", "MODE=2"}, {18, 9, 22}},
    {{"MODE=2"}, {27, 18, 44}},
    {two_substreams({"VOLUNIT=CFM", "MODE=2"}), {54, 38, 94}},
    {{"COMPONENTS=1", "NOUT=3"}, {27, 21, 45}, 42},
};

TEST_F(DuplTest, SizesAndTheNonzerosOfTheRows) {
  for (const SizeCase& k : kSizes) {
    Configured c = configure(dupl_words("sizes", k.words));
    kit::Instance& m = *c.instance;
    SCOPED_TRACE(testing::Message() << m.sizes().nvar);
    EXPECT_EQ(m.sizes(), k.sizes);
    Int errors = 0;
    Int entries = 0;
    // Entries above round-off: a mass row's entry for a lone component's fraction is its weight
    // less the mixture's, zero but for the last bit.
    for (const auto& row : twin_jacobian(m, c.states.front().x, errors))
      for (double v : row) entries += std::fabs(v) > 1e-9 ? 1 : 0;
    EXPECT_EQ(entries, k.structural < 0 ? k.sizes.nnz : k.structural);
  }
}

// One substream of three components, two outlets, volume flows, scaled: the inlet at 1..8,
// outlet 1 at 9..18, outlet 2 at 19..28, the factor last at 29.
TEST_F(DuplTest, PositionsOfTwoScaledOutletsWithVolumeFlows) {
  Configured c = configure(dupl_words("two scaled outlets", {"VOLUNIT=CFM", "MODE=2"}));
  const auto labels = c.instance->labels();
  ASSERT_EQ(labels.size(), 29u);
  const std::vector<std::pair<Int, std::string>> expected = {{1, "IN.FLOW"},          {8, "IN.X(PROPANE)"},
                                                             {9, "OUT1.MASS"},        {10, "OUT1.VOLU"},
                                                             {11, "OUT1.FLOW"},       {19, "OUT2.MASS"},
                                                             {20, "OUT2.VOLU"},       {21, "OUT2.FLOW"},
                                                             {26, "OUT2.X(BENZENE)"}, {29, "SCALE"}};
  for (const auto& [pos, label] : expected) EXPECT_EQ(labels[static_cast<std::size_t>(pos - 1)], label) << pos;
}

// At a consistent copy every row vanishes: mass flows from the databank's molecular weights,
// plain and scaled copies, one and two substreams, volume flows on and off, the short forms.
TEST_F(DuplTest, ConsistentCopiesGiveZeroRows) {
  const std::vector<std::vector<std::string>> cases = {{},
                                                       {"VOLUNIT=CFM", "NOUT=3"},
                                                       {"MODE=2"},
                                                       {"NOUT=1", "MODE=2", "VOLUNIT=CFM"},
                                                       two_substreams({"VOLUNIT=CFM", "MODE=2"}),
                                                       {"FLOWONLY=1", "NOUT=3"},
                                                       {"FLOWONLY=1", "MODE=2"}};
  for (const auto& words : cases) {
    Configured c = configure(dupl_words("consistent", words));
    kit::Instance& m = *c.instance;
    const bool scaled = std::find(words.begin(), words.end(), "MODE=2") != words.end();
    const auto x = consistent(m, scaled);
    std::vector<double> f(static_cast<std::size_t>(m.sizes().neq), 1.0);
    m.residuals(x.data(), f.data());
    for (std::size_t r = 0; r < f.size(); ++r)
      EXPECT_NEAR(f[r], 0.0, 1e-9 * (1.0 + std::fabs(x[0]))) << "row " << r + 1;
  }
}

// The short forms' rows as written: X(k + 1) - X(1), or X(2k) - X(2k + 1) X(1).
TEST_F(DuplTest, ShortFormRows) {
  Configured plain = configure(dupl_words("plain", {"FLOWONLY=1", "NOUT=3"}));
  std::vector<double> f(3), x = {2.0, 3.0, 5.0, 11.0};
  plain.instance->residuals(x, f);
  EXPECT_EQ(f, (std::vector<double>{1.0, 3.0, 9.0}));
  Configured scaled = configure(dupl_words("scaled", {"FLOWONLY=1", "MODE=2"}));
  std::vector<double> g(2), y = {2.0, 3.0, 5.0, 7.0, 0.25};
  scaled.instance->residuals(y, g);
  EXPECT_EQ(g, (std::vector<double>{3.0 - 5.0 * 2.0, 7.0 - 0.25 * 2.0}));
}

// The rows of one outlet move by what the mass-flow row and the copies say when the outlet's
// values move: a fraction off by d leaves d in its own row and the mass row off by the change of
// the molecular weight (the fractions renormalised) times MASSFAC x flow.
TEST_F(DuplTest, MovedOutletValuesShowInTheirRows) {
  Configured c = configure(dupl_words("plain", {}));
  kit::Instance& m = *c.instance;
  LabelledState s(m);
  s.x = consistent(m, false);
  const double d = 0.125;
  s["OUT2.X(TOLUENE)"] += d;
  std::vector<double> f(static_cast<std::size_t>(m.sizes().neq));
  m.residuals(s.x, f);
  // Rows of outlet 2 begin at 10: mass, flow, T, P, H, V, three fractions.
  const double z[3] = {s["OUT2.X(BENZENE)"], s["OUT2.X(TOLUENE)"], s["OUT2.X(PROPANE)"]};
  const double mw = (z[0] * kMw.at(1) + z[1] * kMw.at(2) + z[2] * kMw.at(3)) / (z[0] + z[1] + z[2]);
  EXPECT_NEAR(f[9], s["OUT2.MASS"] - mw * kMassfac * s["OUT2.FLOW"], 1e-12);
  EXPECT_NEAR(f[16], d, 1e-15);
  for (std::size_t r = 0; r < f.size(); ++r)
    if (r != 9 && r != 16) {
      EXPECT_NEAR(f[r], 0.0, 1e-12) << "row " << r + 1;
    }
}

// Several scaled outlets share one factor, the last variable: moving it moves every outlet's
// molar-flow row by -change x inlet flow and nothing else.
TEST_F(DuplTest, OneFactorScalesEveryOutlet) {
  Configured c = configure(dupl_words("scaled", two_substreams({"VOLUNIT=CFM", "MODE=2", "NOUT=3"})));
  kit::Instance& m = *c.instance;
  LabelledState s(m);
  s.x = consistent(m, true);
  ASSERT_EQ(s.position("SCALE"), m.sizes().nvar);
  s["SCALE"] += 0.5;
  std::vector<double> f(static_cast<std::size_t>(m.sizes().neq));
  m.residuals(s.x, f);
  Int moved = 0;
  for (double v : f) {
    if (v == 0.0) continue;
    ++moved;
    EXPECT_TRUE(std::fabs(v + 0.5 * 11.0) < 1e-12 || std::fabs(v + 0.5 * 12.0) < 1e-12) << v;
  }
  EXPECT_EQ(moved, 3 * 2);
}

// The twin's derivatives exactly: the short scaled row with a zero factor has 1 at the outlet
// value, -X(1) at the factor and nothing at the inlet value; in the full form only the molar-flow
// rows depend on the factor, with -X[IN_MOLE].
TEST_F(DuplTest, TwinDerivativesOfTheScaledRows) {
  {
    Configured c = configure(dupl_words("short", {"FLOWONLY=1", "MODE=2"}));
    Int errors = 0;
    const auto J = twin_jacobian(*c.instance, {4.0, 6.0, 0.0, 1.0, 0.5}, errors);
    EXPECT_EQ(J[0], (std::vector<double>{0.0, 1.0, -4.0, 0.0, 0.0}));
  }
  Configured c = configure(dupl_words("full", two_substreams({"VOLUNIT=CFM", "MODE=2"})));
  kit::Instance& m = *c.instance;
  const LabelledState s(m);
  const auto& x = c.states.front().x;
  const Int scale = s.position("SCALE");
  Int errors = 0;
  Int nonzero = 0;
  const auto J = twin_jacobian(m, x, errors);
  for (const auto& row : J) nonzero += row[static_cast<std::size_t>(scale - 1)] != 0.0 ? 1 : 0;
  EXPECT_EQ(nonzero, 2 * 2);  // two outlets of two substreams
  // Outlet 1, substream 1: its molar-flow row after its mass and volume rows.
  EXPECT_EQ(J[2][static_cast<std::size_t>(scale - 1)], -x[static_cast<std::size_t>(s.position("IN.FLOW") - 1)]);
}

}  // namespace
}  // namespace qrorb::test
