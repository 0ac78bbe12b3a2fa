// The splitter's report against golden text (five outlets in two groups with every flow row, one
// outlet with its scale factor, no split fractions, NONE) and the stable exchange sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/general_options.h"
#include "qrorb/option_words.h"
#include "qrorb/split.h"
#include "streams/split_fixture.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

void split_expect_golden(const std::string& name, const std::string& actual) {
  expect_golden_file("streams/golden/" + name, actual);
}

// The three flags both set the option words and decide how many values each outlet block holds, so
// a case cannot ask for a row whose value is absent.
struct SplitReportCase {
  std::string name;
  const char* format;
  qr_int nout;
  bool volume, stdvol, ratio;
};

class SplitReportTest : public SplitHostTest {
 protected:
  // The report of benzene, toluene and propane: the inlet, then each outlet's block with flows
  // that tell outlets and words apart.
  std::string report(const SplitReportCase& k) {
    const qr_int nc = 3, ids[3] = {1, 2, 3}, massunit = unit_number("LB/H");
    const qr_int volunit = k.volume ? unit_number("CFM") : 0;
    std::vector<qr_int> gen(64, 0), opt(5, 0);
    gen[GEN_OPT_STD_VOLUME] = k.stdvol ? 1 : 0;
    opt[SPLIT_OPT_RATIO] = k.ratio ? 1 : 0;
    std::vector<double> x = {12.5, 150.0, 60.0, 1.25, 310.0, 0.5, 0.3, 0.2};
    // An outlet block holds flow, four state values, three mole fractions and mass flow, then one
    // word per flag. With all flags on that is 12, with none 9.
    const int B = 9 + (k.volume ? 1 : 0) + (k.stdvol ? 1 : 0) + (k.ratio ? 1 : 0);
    // Word w of outlet o is 100 o + w + 0.25, so outlet 2's word 3 reads 203.25. Blocks stay under
    // 100 words, so no two of these values coincide.
    for (qr_int o = 1; o <= k.nout; ++o)
      for (int w = 0; w < B; ++w) x.push_back(static_cast<double>(o) * 100.0 + w + 0.25);
    // The split fraction is the last word of its block, after the 8 inlet values. With B = 12,
    // outlet 1's sits at index 19 and becomes 1/2, outlet 2's at 31 and becomes 1/3.
    if (k.ratio)
      for (qr_int o = 1; o <= k.nout; ++o)
        x[static_cast<std::size_t>(8 + o * B - 1)] = 1.0 / static_cast<double>(o + 1);
    std::string cname(12 * 3, ' '), title = "Three-way split", fmt = k.format;
    // Blank-padded to the 8 characters passed as its length at the end of the call.
    fmt.resize(8, ' ');
    const double massfac = 1.0, volfac = 0.5;
    qr_int errors = 0;
    KAV_SPLITRPT("SPL1", title.data(), &nc, ids, &k.nout, cname.data(), x.data(), fmt.data(), &massunit, &volunit,
                 &massfac, &volfac, gen.data(), opt.data(), nullptr, &kReportUnit, &errors, 4,
                 static_cast<qr_len>(title.size()), 12, 8);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(messages(), "");
    return captured(kReportUnit);
  }
};

TEST_F(SplitReportTest, ReportsMatchGoldenText) {
  const std::vector<SplitReportCase> cases = {
      {"split_five_outlets.txt", "FULL", 5, true, true, true},
      {"split_one_outlet.txt", "BRIEF", 1, false, false, true},
      {"split_ratio_0.txt", "FULL", 2, true, false, false},
  };
  for (const SplitReportCase& k : cases) {
    SCOPED_TRACE(k.name);
    clear(kReportUnit);
    split_expect_golden(k.name, report(k));
  }
  // Emptied again, or the last case's report would stand where NONE must print nothing.
  clear(kReportUnit);
  EXPECT_EQ(report({"", "NONE", 2, true, true, true}), "");
}

TEST(SplitSort, StableAscendingExchange) {
  struct Case {
    std::vector<double> val;
    std::vector<qr_int> key, want_key;
  };
  const std::vector<Case> cases = {
      {{3.0, 1.0, 2.0}, {1, 2, 3}, {2, 3, 1}},
      {{2.0, 1.0, 2.0, 1.0}, {1, 2, 3, 4}, {2, 4, 1, 3}},  // ties keep their order
      {{5.0}, {7}, {7}},
      {{}, {}, {}},
  };
  // Taken by value because the sort reorders val and key in place.
  for (Case k : cases) {
    const qr_int n = static_cast<qr_int>(k.val.size());
    // Equal values look alike here, so only the keys can show whether ties were swapped.
    std::vector<double> sorted = k.val;
    std::stable_sort(sorted.begin(), sorted.end());
    KAV_SPLNSORT(k.val.data(), k.key.data(), &n);
    EXPECT_EQ(k.val, sorted);
    EXPECT_EQ(k.key, k.want_key);
  }
  // A descending pair, so an exchange made despite the zero count would show in v[0].
  double v[2] = {2.0, 1.0};
  qr_int key[2] = {1, 2};
  const qr_int none = 0;
  KAV_SPLNSORT(v, key, &none);  // fewer than two values: nothing changes
  EXPECT_EQ(v[0], 2.0);
}

}  // namespace
}  // namespace qrorb::test
