// The splitter's sizes and positions: the short forms and their rows, the layout of two substreams, the totals
// flags, hand-counted sizes, the piecewise rows on their other branch within the nonzeros, the
// solid block where the rows use it, and a code outside 1 to 19.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qrorb/flashent.h"
#include "qrorb/split.h"
#include "streams/split_fixture.h"

namespace qrorb::test {
namespace {

using kit::Int;

class SplitSizesTest : public HostFixture {};

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Columns with a non-zero entry in the twin's Jacobian at x.
std::vector<bool> used_columns(kit::Instance& m, const std::vector<double>& x, Int& nonzeros) {
  Int errors = 0;
  std::vector<bool> used(x.size(), false);
  nonzeros = 0;
  for (const auto& row : twin_jacobian(m, x, errors))
    for (std::size_t j = 0; j < row.size(); ++j)
      if (row[j] != 0.0) ++nonzeros, used[j] = true;
  EXPECT_EQ(errors, 0);
  return used;
}

TEST_F(SplitSizesTest, ShortFormsAndTheirRows) {
  struct Case {
    std::vector<std::string> words;
    kit::Sizes sizes;
    std::vector<std::string> labels;
  };
  const std::vector<Case> cases = {
      {{"FLOWONLY=1", "MIX=3"},
       {8, 4, 12},
       {"IN1.FLOW", "IN2.FLOW", "IN3.FLOW", "FEED.FLOW", "OUT1.FLOW", "OUT1.FRAC", "OUT2.FLOW", "OUT2.FRAC"}},
      {{"FLOWONLY=1", "RATIO=NO", "NOUT=3"}, {4, 1, 4}, {"IN1.FLOW", "OUT1.FLOW", "OUT2.FLOW", "OUT3.FLOW"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.words[1]);
    Configured c = configure(split_words("short", k.words));
    kit::Instance& m = *c.instance;
    EXPECT_EQ(m.sizes(), k.sizes);
    EXPECT_EQ(m.labels(), k.labels);
    std::vector<double> x(static_cast<std::size_t>(k.sizes.nvar)), f(static_cast<std::size_t>(k.sizes.neq) + 2, 99.0);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = 1.0 + 0.5 * static_cast<double>(i * i);
    auto X = [&](int i) { return x[static_cast<std::size_t>(i - 1)]; };
    EXPECT_EQ(m.residuals(x.data(), f.data()), 0);
    if (k.sizes.nvar == 8) {
      EXPECT_DOUBLE_EQ(f[0], X(4) - X(1) - X(2) - X(3));
      EXPECT_DOUBLE_EQ(f[1], X(5) - X(6) * X(4));
      EXPECT_DOUBLE_EQ(f[2], X(7) - X(8) * X(4));
      EXPECT_DOUBLE_EQ(f[3], 1.0 - X(6) - X(8));
      EXPECT_EQ(SPLIT_IDX[SPLIT_IDX_IN1_MOLE], 4);
      EXPECT_EQ(SPLIT_IDX[SPLIT_IDX_OUT_MOLE], 7);
      EXPECT_EQ(SPLIT_IDX[SPLIT_IDX_OUT_FRAC], 8);
    } else {
      EXPECT_DOUBLE_EQ(f[0], X(1) - X(2) - X(3) - X(4));
      EXPECT_EQ(SPLIT_IDX[SPLIT_IDX_OUT_MOLE], 4);
    }
    EXPECT_EQ(f[static_cast<std::size_t>(k.sizes.neq)], 99.0);  // nothing past the last row
  }
}

// Two substreams (three and two components), volume flows, two outlets, outlet 1 with code 9:
// the inlet's total molar flow first, then its substreams; each outlet its totals, its substreams'
// flows, state and fractions, the specified value and the split fraction.
TEST_F(SplitSizesTest, PositionsOfTwoSubstreamsWithVolumeFlows) {
  Configured c = configure(split_words("two substreams", with_two_substreams({"VOLUNIT=CFM", "CODES=9,1"})));
  kit::Instance& m = *c.instance;
  EXPECT_EQ(m.sizes().nvar, 63);
  EXPECT_EQ(m.last_position(), 63);
  const std::vector<std::pair<Int, std::string>> expected = {
      {1, "IN1.TOTMOLE"},     {2, "IN1.FLOW"},      {7, "IN1.X(BENZENE)"},      {10, "IN1/2.FLOW"},
      {16, "IN1/2.X(WATER)"}, {17, "OUT1.TOTMASS"}, {18, "OUT1.TOTVOLU"},       {19, "OUT1.TOTMOLE"},
      {20, "OUT1.MASS"},      {21, "OUT1.VOLU"},    {22, "OUT1.FLOW"},          {30, "OUT1/2.MASS"},
      {31, "OUT1/2.VOLU"},    {32, "OUT1/2.FLOW"},  {37, "OUT1/2.X(EBENZENE)"}, {39, "OUT1.SPEC"},
      {40, "OUT1.FRAC"},      {41, "OUT2.TOTMASS"}, {44, "OUT2.MASS"},          {46, "OUT2.FLOW"},
      {63, "OUT2.FRAC"}};
  const auto labels = m.labels();
  for (const auto& [pos, label] : expected) EXPECT_EQ(labels[static_cast<std::size_t>(pos - 1)], label) << pos;
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "OUT2.SPEC"), 0);  // code 1 has no variable
}

// The flags follow the codes of every outlet, and none is set per substream.
TEST_F(SplitSizesTest, TotalsFlags) {
  struct Case {
    std::vector<std::string> words;
    std::vector<Int> flags;
  };
  const std::vector<Case> cases = {
      {{"CODES=1,6"}, {-1, 0, 0, 0}},
      {{"CODES=17,13"}, {0, -1, -1, 0}},
      {with_two_substreams({"CODES=1,1"}), {0, 0, 0, -1}},
      {with_two_substreams({"PERSS=1", "CODES=6,6,6,6"}), {0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    std::vector<std::string> words = k.words;
    words.insert(words.end(), {"VOLUNIT=CFM", "STDVOL=1"});
    Configured c = configure(split_words("flags", words));
    c.instance->sizes();
    EXPECT_EQ(std::vector<Int>(SPLIT_IDX, SPLIT_IDX + 4), k.flags) << k.words.back();
  }
}

TEST_F(SplitSizesTest, HandCountedSizes) {
  struct Case {
    std::vector<std::string> words;
    kit::Sizes sizes;
  };
  const std::vector<Case> cases = {
      {{}, {28, 19, 46}},
      {{"CODES=9,9"}, {30, 21, 53}},
      {{"NOUT=1"}, {18, 9, 22}},
      {{"RATIO=NO"}, {26, 17, 41}},
      // The inlet's solid block of two components: written by the splitter, counted once.
      {{"SOLID=1,2"}, {28 + 9, 19 + 9, 46 + 3 * 2 + 18 + 4 * 2 + 1}},
  };
  for (const Case& k : cases) {
    Configured c = configure(split_words("counted", k.words));
    EXPECT_EQ(c.instance->sizes(), k.sizes) << (k.words.empty() ? "plain" : k.words.front());
  }
}

// The piecewise rows depend on their specification on one branch only: with inlet totals of 100
// and specifications of 50 every one of them is on it, and the nonzeros stay within NNZ.
TEST_F(SplitSizesTest, PiecewiseRowsOnTheirOtherBranchWithinTheNonzeros) {
  for (int code : {5, 6, 9, 10, 13, 14, 17, 18}) {
    const std::string cd = std::to_string(code);
    SCOPED_TRACE(code);
    Configured c = configure(split_words("branch", {"NOUT=3", "CODES=" + cd + "," + cd + "," + cd, "ORDER=-1,2,-3",
                                                    "VOLUNIT=CFM", "STDVOL=1"}));
    kit::Instance& m = *c.instance;
    LabelledState s(m);
    s.x = generic_state(s.labels, 0.0);
    for (std::size_t i = 0; i < s.labels.size(); ++i) {
      const std::string& l = s.labels[i];
      if (l.rfind("IN1.TOT", 0) == 0) s.x[i] = 100.0;
      if (ends_with(l, ".SPEC")) s.x[i] = 50.0;
    }
    Int nonzeros = 0;
    used_columns(m, s.x, nonzeros);
    EXPECT_LE(nonzeros, m.sizes().nnz);
  }
}

// The solid block lies where the rows use it, with no unused position in front of the inlet:
// every variable of the block enters a row, so does the variable before the inlet part, and with
// inlet mixing the splitter's block is the mixing block's.
TEST_F(SplitSizesTest, SolidBlockWhereItsRowsAre) {
  struct Case {
    std::vector<std::string> words;
    bool mixed;
  };
  const std::vector<Case> cases = {{{"SOLID=1,2"}, false},
                                   {{"SOLID=1,2", "MIX=1", "CODES=9,1"}, true},
                                   {{"SOLID=1,2", "MIX=2", "CODES=9,1"}, true},
                                   {with_two_substreams({"SOLID=1", "VOLUNIT=CFM", "RATIO=NO", "CODES=5,14"}), false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.words.back());
    Configured c = configure(split_words("solid", k.words));
    kit::Instance& m = *c.instance;
    const auto& x = c.states.front().x;
    Int nonzeros = 0;
    const std::vector<bool> used = used_columns(m, x, nonzeros);
    std::vector<double> f(static_cast<std::size_t>(m.sizes().neq));
    m.residuals(x.data(), f.data());  // SPLIT_IDX and IMIX1_IDX of this instance
    const Int front = SPLIT_IDX[SPLIT_IDX_IN_TOTMASS] - 1;
    if (front > 0) {
      EXPECT_TRUE(used[static_cast<std::size_t>(front - 1)]) << "front ends unused at " << front;
    }
    for (Int j = SPLIT_IDX[SPLIT_IDX_SOL_FRAC]; j <= SPLIT_IDX[SPLIT_IDX_SOL_SUM]; ++j)
      EXPECT_TRUE(used[static_cast<std::size_t>(j - 1)]) << "solid variable " << j << " in no row";
    if (k.mixed) {
      for (int w = 0; w < 8; ++w) EXPECT_EQ(SPLIT_IDX[SPLIT_IDX_SOL_FRAC + w], IMIX1_IDX[14 + w]) << w;
    }
  }
  // Behind a flash feed copy without mixed inlets: refused, nothing would fill the copy.
  EXPECT_THROW(configure(split_words("solid", {"SOLID=1,2", "MIXPHASE=-1", "MIXCHEM=1"})), kit::OptionError);
}

// A code outside 1 to 19 has neither a variable nor a row: the instance is that of code 1.
TEST_F(SplitSizesTest, UnknownCodeIsCode1) {
  Configured plain = configure(split_words("plain", {}));
  const kit::Sizes sizes = plain.instance->sizes();
  const auto labels = plain.instance->labels();
  Configured odd = configure(split_words("odd", {"CODES=25,1"}));
  EXPECT_EQ(odd.instance->sizes(), sizes);
  EXPECT_EQ(odd.instance->labels(), labels);
}

}  // namespace
}  // namespace qrorb::test
