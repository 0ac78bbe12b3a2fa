// A split state of phase code 3 with a free-water index: the standard flash block places its free
// water (the water entry alone, one mole fraction) in the W slot, so the phase property block's
// one third slot is that free water. Its rows read the slot's one fraction and nothing after it:
// the flash block's free-water fraction, water vapour pressure and vapour-fraction words that
// follow are no mole fractions of the slot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/families.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class ComprThirdSlot : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host({"METHANE", "ETHANE", "PROPANE", "WATER"});
  }
};

TEST_F(ComprThirdSlot, FreeWaterAtCodeThreeReadsTheSlotItsBlockPlaced) {
  // The polytropic method's outlet heat-capacity block evaluates each slot's properties itself:
  // Cp alone (KOPT -2, "CPRA") or Cp and Cv (KOPT 2, "CPRR"). Its slot variables lie between the
  // inlet's ratio and the outlet's (the inlet is not split).
  struct Case {
    const char* kopt;
    int slot_rows;
  };
  for (const Case c : {Case{"-2", 3}, Case{"2", 6}}) {
    SCOPED_TRACE(std::string("KOPT=") + c.kopt);
    kit::Int errors = 0;
    auto m = kit::make({"COMPR", "C1", "",
                        kit::Options::parse({"COMPONENTS=METHANE,ETHANE,PROPANE,WATER", "MIX=1", "METHOD=2",
                                             std::string("KOPT=") + c.kopt, "PHASE=3", "NFW=4"})},
                       errors);
    ASSERT_EQ(errors, 0) << messages();
    LabelledState st(*m);
    m->start(st.x);
    const std::string flash = "OUT.FLASH.";
    // free water with a little flow; the words after its one fraction hold values no fraction takes
    st[flash + "WMOLE"] = 0.05;
    st[flash + "WCOMP(1)"] = 1.0;
    st[flash + "WFRAC"] = 0.3, st[flash + "WVP"] = 0.4, st[flash + "MVAPF"] = 0.2;
    EXPECT_EQ(st.position(flash + "WCOMP(2)"), 0) << "the block places one free-water fraction";
    const kit::Int first = st.position("KAPPA_IN") + 1, mixture = st.position("KAPPA_OUT");
    ASSERT_GT(first, 1);
    ASSERT_GT(mixture, first);
    kit::Int twin_errors = 0;
    const auto jac = twin_jacobian(*m, st.x, twin_errors);
    EXPECT_EQ(twin_errors, 0) << messages();
    int block_rows = 0;
    for (const auto& row : jac) {
      bool in_block = false;  // a row of the block's slots
      for (kit::Int v = first; v < mixture; ++v) in_block = in_block || row[static_cast<std::size_t>(v - 1)] != 0.0;
      if (!in_block) continue;
      ++block_rows;
      for (const char* after : {"WFRAC", "WVP", "MVAPF"})
        EXPECT_EQ(row[static_cast<std::size_t>(st.position(flash + after) - 1)], 0.0) << after;
    }
    EXPECT_EQ(block_rows, c.slot_rows + 1) << "the slots' rows and the mixture row";
  }
}

}  // namespace
}  // namespace qrorb::test
