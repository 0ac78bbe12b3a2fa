// The labels of an embedded flash-with-entrainment block come from FLASHENT_IDX, a record each
// block writes only in part (the words its own case uses). An instance's labels must therefore be
// the same whichever instance placed a block before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "kit/stream_tables.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Config;
using qrorb::kit::Int;
using qrorb::kit::Options;

class FlashLabels : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE"});
  }
  static std::vector<std::string> labels_of(const Config& c) {
    Int errors = 0;
    auto m = qrorb::kit::make(c, errors);
    EXPECT_EQ(errors, 0) << c.type;
    return m->labels();
  }
};

TEST_F(FlashLabels, DoNotDependOnTheInstanceLabelledBefore) {
  // A clipped three-phase flash with free water and every entrainment fraction: its case writes
  // words (water slot, fractions) that the cases below leave alone.
  const Config earlier{"FLASHENT", "FE1", "",
                       Options::parse({"COMPONENTS=BENZENE,TOLUENE,WATER;EBENZENE,PROPANE", "CLASS=MIXED,SECOND",
                                       "FORM=CLIPPED", "PHASE=3", "MASS=1", "VOLUME=1", "ENT_L_IN_V=2",
                                       "ENT_W_IN_V=2", "ENT_V_IN_L=2", "ENT_W_IN_L=1", "SALT_DEST=-2"})};
  const Config flashed[] = {
      {"MIXER", "MIX1", "", Options::parse({"LISTS=1,2,3;2,1;1,2,3", "PHASE=0"})},
      {"STRM", "STRM1", "", Options::parse({"LIST=1,2,3", "LDC=4", "PHASE=0"})},
  };
  for (const Config& c : flashed) {
    SCOPED_TRACE(c.type);
    // As in a fresh process: the exported record starts with every word 0.
    std::fill(std::begin(FLASHENT_IDX), std::end(FLASHENT_IDX), 0);
    const std::vector<std::string> fresh = labels_of(c);
    ASSERT_NE(std::find(fresh.begin(), fresh.end(), "FLASH.VFRAC"), fresh.end()) << "no flash block labelled";
    labels_of(earlier);
    EXPECT_EQ(labels_of(c), fresh);
  }
}

// The labels of one block, by position from 1, as the layout of each case places its variables:
// a word whose variable the case lacks (an absent flow, efficiency or free-water slot) aliases a
// neighbour and names nothing; two words on one position give it the name of the word the case
// places there (the fraction its rows read). A table of cases over two and three components.
TEST_F(FlashLabels, NameOnlyWhatTheBlockPlaced) {
  const std::vector<std::string> v2 = {"VMOLE", "VTEMP", "VPRES", "VENTH",    "VMVOL",   "VCOMP(1)",
                                       "VCOMP(2)", "VSUM", "VFUGC(1)", "VFUGC(2)"},
                                 l2 = {"LMOLE", "LTEMP", "LPRES", "LENTH",    "LMVOL",   "LCOMP(1)",
                                       "LCOMP(2)", "LSUM", "LFUGC(1)", "LFUGC(2)"};
  auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  struct Case {
    const char* what;
    Int nc, phase, nfw, mass, volume, feff, clipped, slack;
    std::vector<std::string> expected;  // without the prefix "FLASH."
  };
  const std::vector<Case> cases = {
      {"standard, no flows", 2, 0, 0, 0, 0, 0, 0, 0, join({{"VFRAC"}, v2, l2})},
      {"standard, mass flows and efficiency", 2, 0, 0, 1, 0, 1, 0, 0,
       join({{"VFRAC", "FEFF", "VMASS"}, v2, {"LMASS"}, l2})},
      {"standard, mass and volume flows", 2, 0, 0, 1, 1, 0, 0, 0,
       join({{"VFRAC", "VMASS", "VVOLU"}, v2, {"LMASS", "LVOLU"}, l2})},
      {"standard, free water", 3, 0, 3, 0, 0, 0, 0, 0,
       {"VFRAC",    "VMOLE",    "VTEMP",    "VPRES", "VENTH", "VMVOL",    "VCOMP(1)", "VCOMP(2)", "VCOMP(3)",
        "VSUM",     "VFUGC(1)", "VFUGC(2)", "VFUGC(3)", "LMOLE", "LTEMP", "LPRES",    "LENTH",    "LMVOL",
        "LCOMP(1)", "LCOMP(2)", "LCOMP(3)", "LSUM",     "LFUGC(1)", "LFUGC(2)", "LFUGC(3)", "WMOLE", "WTEMP",
        "WPRES",    "WENTH",    "WMVOL",    "WCOMP(1)", "WFRAC", "WVP", "MVAPF"}},
      {"complementarity, vapour and liquid", 2, 0, 0, 0, 0, 0, 0, 1,
       join({{"VFRACX", "VFRAC", "SLACKV", "SLACKL"}, v2, l2})},
      {"clipped fractions, liquid and free water", 3, -1, 3, 0, 0, 0, 1, 0,
       {"LFRAC", "LMOLE", "LTEMP", "LPRES", "LENTH", "LMVOL", "LCOMP(1)", "LCOMP(2)", "LCOMP(3)", "LSUM", "LFUGC(1)",
        "WMOLE", "WTEMP", "WPRES", "WENTH", "WMVOL", "WCOMP(1)", "WSUM", "WFUGC(1)"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<Int> gen(80, 0);
    gen[GEN_OPT_FLASH_EFF] = k.feff;
    gen[GEN_OPT_CLIPPED] = k.clipped;
    gen[GEN_OPT_COMPLEMENTARITY] = k.slack;
    const Int nss = 1, zero = 0, ncomp[2] = {k.nc, 0};
    const Int before = 7;  // the block follows seven variables of its model
    Int last = before;
    std::vector<std::string> labels(60);
    qrorb::kit::label_flash_block(labels, k.nc, [&] {
      last = before;
      KAV_FLASHENT_IDX(&last, &nss, &zero, ncomp, &k.phase, &k.nfw, &zero, &zero, gen.data(), &k.mass, &k.volume,
                       &zero, &zero, &zero, &zero, &zero, &zero);
    });
    std::vector<std::string> got;
    for (Int p = 1; p <= last; ++p) {
      const std::string& l = labels[static_cast<std::size_t>(p - 1)];
      if (p <= before) {
        EXPECT_EQ(l, "") << "position " << p << " before the block";
      } else {
        got.push_back(l.rfind("FLASH.", 0) == 0 ? l.substr(6) : "(" + l + ")");
      }
    }
    for (Int p = last + 1; p <= static_cast<Int>(labels.size()); ++p)
      EXPECT_EQ(labels[static_cast<std::size_t>(p - 1)], "") << "position " << p << " after the block";
    EXPECT_EQ(got, k.expected);
  }
}

// The electrolyte cases place their own words: the liquid slot without phase fractions (its
// vapour words alias the slot's first position), true fractions, log activity coefficients, the
// salt slot (without the complementarity form SFRACX and SLACKS share the positions of SFRAC and
// SMOLE, which the rows read) and the reaction block (ln K, extents, generation), which the name
// look-up has no names for; the two-liquid and the water-rich cases add their second liquid's
// activity coefficients, the vapour case has salts but no reactions. Every variable of the block
// is named, by the word its rows read. Four components (a solvent, two ions and their salt), one
// equilibrium and one salt reaction; the block's labels in position order.
TEST_F(FlashLabels, NameWhatTheElectrolyteBlockPlaced) {
  auto seq = [](const char* w, Int n) {
    std::vector<std::string> out;
    for (Int i = 1; i <= n; ++i) out.push_back(std::string(w) + "(" + std::to_string(i) + ")");
    return out;
  };
  auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  const std::vector<std::string> reactions = join({seq("RLOGK", 2), seq("REXTN", 2), seq("RGENC", 4)});
  const std::vector<std::string> chemistry = join({{"SFRAC(1)", "SMOLE(1)", "SENTH(1)", "SMVOL(1)"}, reactions});
  auto slot = [&](const char* s, bool closing) {
    std::vector<std::string> out;
    for (const char* item : {"MOLE", "TEMP", "PRES", "ENTH", "MVOL"}) out.push_back(std::string(s) + item);
    const auto comp = seq((std::string(s) + "COMP").c_str(), 4);
    out.insert(out.end(), comp.begin(), comp.end());
    if (closing) {
      out.push_back(std::string(s) + "SUM");
      const auto fugc = seq((std::string(s) + "FUGC").c_str(), 4);
      out.insert(out.end(), fugc.begin(), fugc.end());
    }
    return out;
  };
  struct Case {
    const char* what;
    std::vector<std::string> words;
    std::vector<std::string> expected;  // the block's labels without the prefix "FLASH."
  };
  // The salts leave with the liquid, so that the liquid outlet has a block of its own (an outlet
  // that is its slot takes the slot's positions under its stream's names).
  const std::vector<Case> cases = {
      {"liquid", {"PHASE=-1"}, join({slot("L", false), seq("LRCOMP", 4), seq("LACTC", 4), chemistry})},
      {"liquid, complementarity",
       {"PHASE=-1", "FORM=COMPLEMENTARITY"},
       join({slot("L", false), seq("LRCOMP", 4), seq("LACTC", 4),
             {"SFRACX(1)", "SFRAC(1)", "SLACKS(1)", "SMOLE(1)", "SENTH(1)", "SMVOL(1)"}, reactions})},
      {"vapour and liquid, liquid entrained",
       {"PHASE=0", "ENT_L_IN_V=1"},
       join({{"VFRACX", "VFRAC", "SLACKL"}, slot("V", true), slot("L", true), seq("LRCOMP", 4), seq("LACTC", 4),
             chemistry, {"ENT_L_IN_V"}})},
      // The second liquid's activity coefficients follow its fugacity coefficients.
      {"two liquids, each entrained into the other",
       {"PHASE=-2", "ENT_L_IN_V=1", "ENT_V_IN_L=1"},
       join({{"VFRACX", "VFRAC", "SLACKL"}, slot("V", true), seq("VACTC", 4), slot("L", true), seq("LRCOMP", 4),
             seq("LACTC", 4), chemistry, {"ENT_L_IN_V", "ENT_V_IN_L"}})},
      // Without the complementarity form the vapour and liquid slacks share the water fraction's
      // position; the water-rich liquid's activity coefficients close its slot.
      {"vapour, liquid and water, liquid and water entrained",
       {"PHASE=3", "ENT_L_IN_V=1", "ENT_W_IN_L=1"},
       join({{"VFRACX", "VFRAC", "LFRAC", "WFRAC", "SLACKW"}, slot("V", true), slot("L", true), seq("LRCOMP", 4),
             seq("LACTC", 4), slot("W", true), seq("WACTC", 4), chemistry, {"ENT_L_IN_V", "ENT_W_IN_L"}})},
      // The vapour case: no reactions, its salt slot sized by the salt species.
      {"vapour, salts entrained",
       {"PHASE=1", "ENT_S_IN_V=1"},
       join({slot("V", false), {"SFRAC(1)", "SMOLE(1)", "SENTH(1)", "SMVOL(1)", "ENT_S_IN_V"}})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<std::string> words = {"COMPONENTS=BENZENE,TOLUENE,WATER,EBENZENE", "CLASSES=1,3,3,4",
                                      "REACTIONS=1,0,1", "SALTS=4;4;0", "RLISTS=0,0;1,4;0,0;1,0",
                                      "STOICH=-1,1,1,0,0,1,1,-1", "SALT_DEST=1"};
    words.insert(words.end(), k.words.begin(), k.words.end());
    const std::vector<std::string> labels = labels_of(Config{"FLASHENT", "FE1", "", Options::parse(words)});
    std::vector<std::string> got;
    for (const std::string& l : labels)
      if (l.rfind("FLASH.", 0) == 0) got.push_back(l.substr(6));
    EXPECT_EQ(got, k.expected);
    // The block's positions run on without a gap: none of them is left unnamed.
    const auto first = std::find_if(labels.begin(), labels.end(),
                                    [](const std::string& l) { return l.rfind("FLASH.", 0) == 0; });
    ASSERT_NE(first, labels.end());
    EXPECT_EQ(static_cast<std::size_t>(std::count_if(first, first + static_cast<std::ptrdiff_t>(got.size()),
                                                     [](const std::string& l) { return l.rfind("FLASH.", 0) == 0; })),
              got.size());
  }
}

}  // namespace
