// The labels of an embedded flash-with-entrainment block come from FLASHENT_IDX, a record each
// block writes only in part (the words its own case uses). An instance's labels must therefore be
// the same whichever instance placed a block before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "qrorb/flashent.h"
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
      {"MIXER", "MIX1", "", Options::parse({"LISTS=1,2,3;2,4,1;1,2,3", "PHASE=0"})},
      {"STRM", "STRM1", "", Options::parse({"LIST=1,2,3", "LDC=4", "PHASE=0"})},
  };
  for (const Config& c : flashed) {
    SCOPED_TRACE(c.type);
    // As in a fresh process: the exported record starts with every word 0.
    std::fill(std::begin(FLASHENT_IDX), std::end(FLASHENT_IDX), 0);
    const std::vector<std::string> fresh = labels_of(c);
    ASSERT_NE(std::find(fresh.begin(), fresh.end(), "FLASH.VFRACX"), fresh.end()) << "no flash block labelled";
    labels_of(earlier);
    EXPECT_EQ(labels_of(c), fresh);
  }
}

}  // namespace
