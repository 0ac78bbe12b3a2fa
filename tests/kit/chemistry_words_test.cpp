// The chemistry record from option words: a record the host's records hold and option set 1
// names, and each word that does not fit refused by its name.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kit/chemistry_words.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Options;

class ChemistryWords : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"WATER", "NA+", "CL-", "NACL(S)"});
  }
};

const std::vector<std::string> kBrine = {"CLASSES=1,3,3,4", "REACTIONS=0,0,1", "SALTS=4;4;0", "RLISTS=0;4;0;0",
                                         "STOICH=0,1,1,-1"};

TEST_F(ChemistryWords, BrineRecord) { EXPECT_GT(qrorb::kit::chemistry_record(Options::parse(kBrine), 4), 0); }

// The reactions for the balance checks: a coefficient per component identifier, one reaction per
// column of STOICH, the components a reaction leaves out not listed.
TEST_F(ChemistryWords, ReactionsByComponentIdentifier) {
  using R = std::map<qrorb::kit::Int, double>;
  EXPECT_EQ(qrorb::kit::chemistry_reactions(Options::parse(kBrine), {11, 12, 13, 14}),
            (std::vector<R>{{{12, 1.0}, {13, 1.0}, {14, -1.0}}}));
  Options two = Options::parse(kBrine);
  two.merge(Options::parse({"STOICH=-1,1,1,0,0,1,1,-1"}));
  EXPECT_EQ(qrorb::kit::chemistry_reactions(two, {1, 2, 3, 4}),
            (std::vector<R>{{{1, -1.0}, {2, 1.0}, {3, 1.0}}, {{2, 1.0}, {3, 1.0}, {4, -1.0}}}));
}

TEST_F(ChemistryWords, WordsThatDoNotFitAreRefusedByName) {
  struct Case {
    std::string word, message;
  };
  const Case cases[] = {
      {"CLASSES=1,3,3", "option CLASSES"},
      {"REACTIONS=0,1", "option REACTIONS"},
      {"REACTIONS=-1,0,1", "option REACTIONS"},
      {"SALTS=4;4", "options SALTS and RLISTS"},
      {"SALTS=1e30;4;0", "option SALTS"},
      {"RLISTS=0;4;0", "options SALTS and RLISTS"},
      {"STOICH=0,1,1", "options CLASSES ... STOICH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    Options o = Options::parse(kBrine);
    o.merge(Options::parse({c.word}));
    try {
      qrorb::kit::chemistry_record(o, 4);
      ADD_FAILURE() << "laid out";
    } catch (const qrorb::kit::OptionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
