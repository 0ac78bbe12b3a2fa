// The turbine's messages word for word: the invalid-phase box after the exhaust's first two rows
// (counted), the design-composition warning on every call with more than one component (not
// counted), and a count handed in that no longer ends the call with the design-inlet box.
#include <cmath>
#include <vector>

#include "kit/options.h"
#include "kit/thermo_defaults.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/turbine.h"
#include "support/golden.h"
#include "turbines/turbine_fixture.h"

namespace {

using qrorb::test::lines;
using qrorb::test::TurbineFixture;

class TurbineBoxes : public TurbineFixture {
 protected:
  // KAV_TURBRES called by a host directly (one component, the short power curve), at the
  // instance's state and phase code, with the error count handed in; the rows it leaves (NaN
  // where it wrote none) and the count it returns.
  struct DirectCall {
    std::vector<double> f;
    qr_int ierr = 0;
  };
  DirectCall direct_rows(qr_int phase, qr_int ierr_in) {
    const qr_int nc = 1, comps[1] = {1}, iopt[5] = {1, 1, 0, 0, 0}, nfw = 0, msg = qrorb::test::kMessageUnit;
    const double coef[4] = {0, 0.1, 0, 0}, fe = 0.39, fm = 1.0;
    const qr_logical fopt1 = 0, fopt2 = -1;
    std::vector<qr_int> topt = qrorb::kit::internal_thermo_options(1, 1), gen(64, 0);
    topt[THERMO_OPT_LEVEL - 1] = 5;
    std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), p1(1), p2(1), k(1), slot(64);
    DirectCall c{std::vector<double>(static_cast<std::size_t>(model->sizes().neq), std::nan("")), ierr_in};
    KAV_TURBRES("T1", state->x.data(), c.f.data(), &nc, comps, iopt, coef, &fe, &fm, nullptr, topt.data(), &phase,
                &nfw, &fopt1, &fopt2, gen.data(), r1.data(), r2.data(), p1.data(), p2.data(), k.data(), slot.data(),
                nullptr, &msg, &c.ierr, 2);
    return c;
  }
};

const std::string kWarning = lines(
    {" ===== Warning in TURBINE Routine =====", "    Equation for design composition uses",
     "    exhaust composition instead. To change,", "    put the following in the CFG file:", "",
     "    Design Equation Composition = Design"});

// The residual routine called by a host with a code the instance refuses (a phase code it does not
// take), on the single-phase layout such a code is sized as.
TEST_F(TurbineBoxes, InvalidPhaseAfterTheExhaustsFirstTwoRows) {
  make({"GLAND=1", "PHASE=1"});
  for (const qr_int phase : {3, -4}) {
    SCOPED_TRACE(phase);
    clear(qrorb::test::kMessageUnit);
    const auto [f, ierr] = direct_rows(phase, 0);
    EXPECT_EQ(ierr, 1);
    EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                       "       Invalid phase detected in model T1. ",
                       "       The most likely cause is corrupted data caused", "       by a custom model.",
                       "       Check that your models are configured properly.", "",
                       "     +--------------------------------------------------+"}),
                messages());
    // Power 6, design 2, reference 3, entropy 1, gland 6, exhaust mass and molar rows.
    for (std::size_t r = 0; r < f.size(); ++r) EXPECT_EQ(std::isnan(f[r]), r >= 20) << "row " << r + 1;
  }
}

// The instance refuses the codes the model does not take by name, before it is sized.
TEST_F(TurbineBoxes, InstanceRefusesPhaseCodesTheModelDoesNotTake) {
  for (const char* phase : {"PHASE=3", "PHASE=-4", "PHASE=-3"})
    EXPECT_THROW(make({"GLAND=1", phase}), qrorb::kit::OptionError) << phase;
}

TEST_F(TurbineBoxes, DesignCompositionWarningOnEveryCall) {
  make({"LIST=1,2", "DESIGNCOMP=0"});
  rows();
  rows();
  EXPECT_EQ(errors, 0);
  EXPECT_TEXT(kWarning + kWarning, messages());
  clear(qrorb::test::kMessageUnit);
  make({"LIST=1", "DESIGNCOMP=0"});  // one component: the compositions agree anyway
  rows();
  EXPECT_EQ(messages(), "");
}

// The property tests compare the count with its value before each call: a count the host hands
// in leaves every row written and no box.
TEST_F(TurbineBoxes, CountHandedInDoesNotEndTheCall) {
  make({"GLAND=1"}, 300.0);
  clear(qrorb::test::kMessageUnit);
  const auto [f, ierr] = direct_rows(1, 1);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(messages(), "");
  for (std::size_t r = 0; r < f.size(); ++r) EXPECT_FALSE(std::isnan(f[r])) << "row " << r + 1;
}

}  // namespace

namespace {

// The design inlet's property call fails (its temperature unit unknown): box 1 after the power
// rows, nothing added beyond the property call's own count.
TEST_F(TurbineBoxes, DesignInletPropertyBox) {
  make({"GLAND=0"}, 300.0);
  (*model->thermo_options())[THERMO_OPT_TEMP_UNIT - 1] = 99999;
  clear(qrorb::test::kMessageUnit);
  const auto f = rows();
  EXPECT_GE(errors, 1);
  const std::string box = lines(
      {"", " ===== Error in TURBINE Routine =====", "     Error Returned from KAV_THERMO Routine",
       "     From Call for Inlet Properties", "     at Design Conditions"});
  const std::string m = messages();
  ASSERT_GE(m.size(), box.size());
  EXPECT_TEXT(box, m.substr(m.size() - box.size()));
  for (std::size_t r = 0; r < f.size(); ++r) EXPECT_EQ(std::isnan(f[r]), r >= 6) << "row " << r + 1;
}

}  // namespace
