// The walk checks the brine's slopes at a difference step of 1e-5 and adds to each entry's
// tolerance the rounding of the property call's own one-sided quotient (a relative step of 1e-6),
// taken from the row's value. That tolerance must still find a wrong slope: at the two-liquid
// blocks the host starts (the outlet's second slot holding the ions at 0.001, where the activity
// rows bend; the mixing block's at 0.02), a slope off by a part in a hundred fails the check in each entry it is
// planted in, in the columns of that slot's ions and in the row of largest value, where the quotient's rounding
// is widest; so it does at the walk's generic states of a dilute brine. The sound JAC passes at the same settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "kit/instance.h"
#include "qrorb/host_differences.hpp"
#include "support/dilute_brine.h"
#include "support/harness_checks.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"
#include "support/jacobian_checker.h"

namespace {

using qrorb::test::HarnessConfig;

// The walk's brine, one block at the two-liquid code, from the host's start of its inlets.
HarnessConfig two_liquid_brine(const std::vector<std::string>& words, bool mixed) {
  HarnessConfig hc = qrorb::test::word_config("brine_two_liquids", "PUMP", "P1", {"WATER", "NA+", "CL-", "NACL(S)"},
                                              {"COMPONENTS=WATER,NA+,CL-,NACL(S)", "CLASSES=1,3,3,4",
                                               "REACTIONS=0,0,1", "SALTS=4;4;0", "RLISTS=0;4;0;0", "STOICH=0,1,1,-1"},
                                              words);
  hc.generic_values = qrorb::test::dilute_brine;
  hc.inlet_start = true;
  const std::string in = mixed ? "IN1" : "IN";
  hc.held_start = {{in + ".T", 300.0}, {in + ".P", 100.0}, {in + ".FLOW", 100.0}, {"OUT.P", 150.0},   {"SPEED", 1.0},
                   {"REF_SPEED", 1.0}, {"SCALE", 1.0},     {"EFF", 0.75},         {"DRIVE_EFF", 0.75}};
  if (mixed) hc.held_start.push_back({"IN1.DP", 0.0});
  return hc;
}

std::size_t position_of(const std::vector<std::string>& labels, const std::string& label) {
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (labels[i] == label) return i;
  ADD_FAILURE() << "no variable " << label;
  return 0;
}

class PumpBrineSlopes : public qrorb::test::HostFixture {};

TEST_F(PumpBrineSlopes, ASlopeOffByAPartInAHundredFailsAtTheWalksSteps) {
  struct Case {
    std::vector<std::string> words;
    bool mixed;
    std::string block;  // the two-liquid block's prefix
    double ions;        // each ion's fraction in its second slot at the start
  };
  const std::vector<Case> cases = {{{"PHASE=-2"}, false, "FLASH.", 1e-3},
                                   {{"MIX=1", "MIXPHASE=-2"}, true, "MIX.FLASH.", 0.02}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.block);
    auto c = qrorb::test::configure(two_liquid_brine(k.words, k.mixed));
    ASSERT_EQ(c.errors, 0);
    qrorb::kit::Instance& m = *c.instance;
    const qrorb::kit::Sizes s = m.sizes();
    const auto nvar = static_cast<std::size_t>(s.nvar), neq = static_cast<std::size_t>(s.neq);
    const std::vector<std::string> labels = m.labels();
    EXPECT_NEAR(c.states.front().x[position_of(labels, k.block + "VCOMP(2)")], k.ions, 0.1 * k.ions)
        << "the host's start the walk checks";
    // Every state the walk checks: the host's start and the dilute brine's generic ones.
    for (const auto& st : c.states) {
      SCOPED_TRACE(st.label);
      const std::vector<double>& x = st.x;
      std::vector<double> f0(neq);
      ASSERT_EQ(m.residuals(x.data(), f0.data()), 0);

      // The walk's settings for the brine.
      qrorb::test::CheckOptions o;
      o.rel_step = 1e-5, o.quotient_step = 1e-6, o.rtol = 1e-4, o.atol = 1e-7;
      o.other_active = m.other_active();
      const qrorb::host::ResidualFunction residuals = [&m](std::span<const double> xx, std::span<double> f) {
        return m.residuals(xx.data(), f.data());
      };
      const qrorb::host::Differences fd = qrorb::host::central_differences(residuals, x, neq, o.rel_step);
      o.differences = &fd;
      const auto pattern = qrorb::test::JacobianPattern::dense(s.nvar, s.neq);
      const qrorb::test::JacobianModel sound = qrorb::test::checker_model(m);
      ASSERT_TRUE(qrorb::test::jacobian_matches(sound, pattern, x, o));

      // The entries planted: every slope by the second slot's ions, and every slope of the row of
      // largest value, of at least 1e-3 (below, the absolute tolerance takes a part in a hundred).
      std::vector<double> values(neq * nvar), f(neq);
      std::vector<double> work(static_cast<std::size_t>((s.nvar + s.neq + o.other_active) * pattern.ndir));
      std::int64_t errors = 0;
      sound.jacobian(x, f, values, pattern, work, errors);
      ASSERT_EQ(errors, 0);
      std::size_t widest = 0;
      for (std::size_t r = 0; r < neq; ++r)
        if (std::fabs(f0[r]) > std::fabs(f0[widest])) widest = r;
      std::vector<std::pair<std::size_t, std::size_t>> planted;
      const std::size_t na = position_of(labels, k.block + "VCOMP(2)"),
                        cl = position_of(labels, k.block + "VCOMP(3)");
      for (std::size_t r = 0; r < neq; ++r)
        for (std::size_t v = 0; v < nvar; ++v)
          if ((v == na || v == cl || r == widest) && std::fabs(values[r * nvar + v]) >= 1e-3)
            planted.push_back({r, v});
      EXPECT_GE(planted.size(), 4u);
      // All planted in one JAC: the check weighs each entry against its own difference alone, so
      // each must be named among the entries that fail, as it fails when planted by itself.
      qrorb::test::JacobianModel faulty = sound;
      faulty.jacobian = [&sound, &planted, nvar](const std::vector<double>& xx, std::vector<double>& ff,
                                                  std::vector<double>& vv, const qrorb::test::JacobianPattern& p,
                                                  std::vector<double>& w, std::int64_t& e) {
        sound.jacobian(xx, ff, vv, p, w, e);
        for (const auto& [r, v] : planted) vv[r * nvar + v] *= 1.01;
      };
      const ::testing::AssertionResult checked = qrorb::test::jacobian_matches(faulty, pattern, x, o);
      EXPECT_FALSE(checked);
      const std::string failures = checked.message();
      for (const auto& [r, v] : planted) {
        const std::string entry = "(row " + std::to_string(r + 1) + ", variable " + std::to_string(v + 1) + "): JAC ";
        EXPECT_NE(failures.find(entry), std::string::npos)
            << "row " << r + 1 << ", " << labels[v] << " (slope " << values[r * nvar + v] << ", row " << f0[r] << ")";
      }
    }
  }
}

}  // namespace
