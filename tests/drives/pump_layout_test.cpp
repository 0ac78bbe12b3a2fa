// The pump's sizes and positions against hand counts: the short form, the full form's example,
// the speed flag with both cubic curves, the no-curve flag, the optional suction values, the
// volumetric flows whatever the volume flag, a substream without components.
#include <gtest/gtest.h>

#include <vector>

#include "kit/families.h"
#include "kit/instance.h"
#include "models/drives/pump_internal.h"
#include "qrorb/option_words.h"
#include "qrorb/pump.h"
#include "qrorb/thermo.h"
#include "qrorb/wksmgr.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::test::HostFixture;
namespace dp = qrorb::drives::pump;

// The arguments of the sizes and positions routines, full form with one liquid substream by
// default.
struct PumpArgs {
  std::vector<qr_int> gen = std::vector<qr_int>(64, 0);
  std::vector<qr_int> topt = std::vector<qr_int>(KAV_THERMO_OPT_WORDS, -1);
  qr_int phase = -1, nfw = 0, chem = 0, chem_rec = 0, nss = 1, ssrec = 0;
  std::vector<qr_int> ncomp = {2, 0};
  std::vector<qr_int> ids = {1, 2, 0, 0};
  qr_int volflag = 1, nocurve = 0, speedflag = 0, fe = 0, fh = 0, ft = 0, suction = 0, sphase = -1, snfw = 0;
  double area = WKS_RGLOB[0], extra = WKS_RGLOB[0];
  qr_int ld = 2;
  std::vector<qr_int> inlet_counts = {0, 0}, inlet_ids = {0, 0};

  PumpArgs() {
    gen[GEN_OPT_CLIPPED] = 1;
    topt[THERMO_OPT_LEVEL - 1] = 2;
  }
  qrorb::kit::Sizes sizes() {
    qrorb::kit::Sizes s;
    KAV_PUMPNMZ(gen.data(), topt.data(), &phase, &nfw, &chem, &chem_rec, &nss, &ssrec, ncomp.data(), ids.data(),
                nullptr, &volflag, &nocurve, &speedflag, &fe, &fh, &ft, &suction, &sphase, &snfw, &area, &extra,
                &s.nvar, &s.neq, &s.nnz);
    return s;
  }
  qr_int place(qr_int from = 0) {
    KAV_PUMPIDX(&from, &nss, &ssrec, ncomp.data(), inlet_counts.data(), inlet_ids.data(), &ld, topt.data(), &phase,
                &nfw, &chem, &chem_rec, gen.data(), &volflag, &speedflag, &nocurve, &fe, &fh, &ft, &suction, &sphase,
                &snfw, &area, &extra);
    return from;
  }
};

qr_int word(int k) { return PUMP_IDX[k - 1]; }

class PumpLayout : public HostFixture {};

TEST_F(PumpLayout, ShortFormWhateverTheRest) {
  PumpArgs a;
  a.gen[GEN_OPT_CLIPPED] = 0;
  a.ncomp = {3, 0};
  a.fe = 2, a.suction = 1, a.speedflag = 1;
  const auto s = a.sizes();
  EXPECT_EQ(s.nvar, 28);
  EXPECT_EQ(s.neq, 16);
  EXPECT_EQ(s.nnz, 58);
}

TEST_F(PumpLayout, ShortFormPositions) {
  PumpArgs a;
  a.gen[GEN_OPT_CLIPPED] = 0;
  EXPECT_EQ(a.place(), 26);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(word(k), k);
  for (int k = 31; k <= 38; ++k) EXPECT_EQ(word(k), k - 23);
  const int words[] = {47, 56, 57, 59, 61, 67, 68, 75, 76, 97};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(word(words[i]), 17 + i);
}

TEST_F(PumpLayout, FullFormExample) {
  for (qr_int c : {1, 2, 5}) {
    PumpArgs a;
    a.ncomp = {c, 0};
    a.ids.assign(static_cast<std::size_t>(2 * c), 1);
    const auto s = a.sizes();
    EXPECT_EQ(s.nvar, 2 * c + 26);
    EXPECT_EQ(s.neq, c + 16);
    EXPECT_EQ(a.place(), s.nvar);
  }
}

TEST_F(PumpLayout, FullFormPositions) {
  PumpArgs a;
  EXPECT_EQ(a.place(), 30);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(word(k), k);
  EXPECT_EQ(word(13), 0);
  EXPECT_EQ(word(20), 0);
  EXPECT_EQ(word(27), 8);
  for (int k : {28, 29, 30}) EXPECT_EQ(word(k), 9);
  for (int k = 31; k <= 38; ++k) EXPECT_EQ(word(k), k - 21);
  const int words[] = {47, 56, 57, 58, 59, 61, 67, 69, 75, 96, 97, 98};
  const int at[] = {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(word(words[i]), at[i]) << "word " << words[i];
  // Without curve variables words 67, 69 and 75 follow word 58; 59 and 61 keep their values.
  PumpArgs b;
  b.nocurve = 1;
  EXPECT_EQ(b.place(), 28);
  EXPECT_EQ(word(67), 23);
  EXPECT_EQ(word(69), 24);
  EXPECT_EQ(word(75), 25);
  EXPECT_EQ(word(59), 23);
  EXPECT_EQ(word(61), 24);
  EXPECT_EQ(b.sizes().nvar, a.sizes().nvar - 2);
}

// The counts that change with the curves, the suction block and the work streams, each against
// the same instance without them; the positions always end at the count.
TEST_F(PumpLayout, CountsAgainstTheBaseInstance) {
  struct Case {
    const char* label;
    void (*set)(PumpArgs&);
    qr_int nvar, neq;
  };
  const std::vector<Case> cases = {
      {"speed_flag_both_cubics", [](PumpArgs& a) { a.speedflag = 1, a.fe = 1, a.fh = 1; }, 13, 2},
      {"spline_curves", [](PumpArgs& a) { a.fe = -4, a.fh = -3, a.ft = -2; }, 3, 3},
      {"required_head_speed_scaled_without_head_curve", [](PumpArgs& a) { a.speedflag = 1, a.ft = 1; }, 7, 1},
      {"no_curve_flag_forms_act_as_zero", [](PumpArgs& a) { a.nocurve = 1, a.fe = 1, a.fh = -3, a.ft = 1; }, -2, 0},
      {"work_streams", [](PumpArgs& a) { a.gen[GEN_OPT_INLET_WORK] = 2, a.gen[GEN_OPT_OUTLET_WORK] = 1; }, 3, 1},
      // Word 13 above 1 is one outlet work stream, word 12 below 0 no inlet work stream, in the
      // sizes and the positions alike.
      {"outlet_work_word_2_is_one_stream", [](PumpArgs& a) { a.gen[GEN_OPT_OUTLET_WORK] = 2; }, 1, 1},
      {"inlet_work_below_zero_is_none", [](PumpArgs& a) { a.gen[GEN_OPT_INLET_WORK] = -2; }, 0, 0},
      {"volume_flag_off_still_counts_the_volume_flows", [](PumpArgs& a) { a.volflag = 0; }, 0, 0},
      // A mixed stream of chemistry at a liquid phase code: the inlet's true-species copy.
      {"true_species_inlet_copy", [](PumpArgs& a) { a.gen[GEN_OPT_MIX_PHASE] = -1, a.gen[GEN_OPT_MIX_CHEM] = 1; },
       2 + 5, 0},
  };
  PumpArgs base;
  const auto b = base.sizes();
  base.place();
  const qr_int inlet_copy = word(21);
  EXPECT_EQ(inlet_copy, word(1));  // without a true-species copy, the inlet itself
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PumpArgs a;
    c.set(a);
    const auto s = a.sizes();
    EXPECT_EQ(s.nvar - b.nvar, c.nvar);
    EXPECT_EQ(s.neq - b.neq, c.neq);
    EXPECT_EQ(a.place(), s.nvar);
  }
}

// Line area and extra head count as given below the marker, in positions as in sizes.
TEST_F(PumpLayout, OptionalSuctionValuesBelowTheMarker) {
  const double m = WKS_RGLOB[0];
  struct Case {
    double area, extra;
    qr_int more;
  };
  PumpArgs base;
  base.suction = 1;
  const qr_int b = base.sizes().nvar;
  for (const Case& c : {Case{m, m, 0}, Case{0.5, m, 1}, Case{m, 2.0, 1}, Case{0.5, 2.0, 2}, Case{2 * m, 2 * m, 0}}) {
    PumpArgs a;
    a.suction = 1, a.area = c.area, a.extra = c.extra;
    const auto s = a.sizes();
    EXPECT_EQ(s.nvar - b, c.more) << c.area << " " << c.extra;
    EXPECT_EQ(a.place(), s.nvar);
  }
  EXPECT_EQ(base.topt[THERMO_OPT_LEVEL - 1], 2);  // restored after the suction flash
}

// Solids: without inlet mixing the pump counts the solid block; with it the mixing block does, and
// the pump adds only the four nonzeros of the solid correction of the outlet's rows.
TEST_F(PumpLayout, SolidsWithAndWithoutMixing) {
  PumpArgs plain;
  const auto s0 = plain.sizes();
  PumpArgs solid;
  solid.ncomp = {2, 1};
  solid.ids = {1, 2, 2, 0};
  const auto s1 = solid.sizes();
  EXPECT_EQ(s1.nvar - s0.nvar, 1 + 7);
  EXPECT_EQ(s1.neq - s0.neq, 1 + 7);
  EXPECT_EQ(s1.nnz - s0.nnz, 7 * 1 + 19);
  EXPECT_EQ(solid.place(), s1.nvar);
  PumpArgs mixed = solid;
  mixed.gen[GEN_OPT_MIX_ON] = 1;
  PumpArgs mixed_plain = plain;
  mixed_plain.gen[GEN_OPT_MIX_ON] = 1;
  const auto s2 = mixed.sizes(), s3 = mixed_plain.sizes();
  EXPECT_EQ(s2.nvar, s3.nvar);
  EXPECT_EQ(s2.neq, s3.neq);
  EXPECT_EQ(s2.nnz - s3.nnz, 4);
}

// A substream without components takes no block, no count and no offset.
TEST_F(PumpLayout, SubstreamWithoutComponents) {
  PumpArgs one;
  const auto s1 = one.sizes();
  PumpArgs two;
  two.nss = 2;
  two.ncomp = {2, 0, 0};
  const auto s2 = two.sizes();
  EXPECT_EQ(s2.nvar, s1.nvar);
  EXPECT_EQ(s2.neq, s1.neq);
  EXPECT_EQ(s2.nnz, s1.nnz);
  EXPECT_EQ(two.place(), s2.nvar);
  PumpArgs three;
  three.nss = 3;
  three.ncomp = {2, 0, 1, 0};
  three.ids = {1, 2, 0, 0, 3, 0, 0, 0};
  EXPECT_EQ(three.place(), three.sizes().nvar);
  const qr_int j = 3;
  KAV_PUMPIDX1(&j, &three.nss, &three.ssrec, three.ncomp.data(), nullptr, nullptr);
  EXPECT_EQ(word(7), word(1) + 7);
  EXPECT_EQ(word(39), word(31) + 9);
}

}  // namespace

namespace {

// An outlet phase code the flash block has no case for (2), as a host may pass it: no block is
// placed, the sizes are the liquid outlet's. No option word gives such a code: the instance refuses
// it by name.
TEST_F(PumpLayout, OutletPhaseWithoutAFlashCase) {
  PumpArgs a;
  a.phase = 2;
  const auto s = a.sizes();
  EXPECT_EQ(a.place(), s.nvar);
  EXPECT_EQ(word(99), 0);
  PumpArgs liquid;
  EXPECT_EQ(liquid.sizes().nvar, s.nvar);
  EXPECT_EQ(liquid.sizes().neq, s.neq);
  qrorb::test::start_harness_host({"NHEXANE", "NHEPTANE"});
  qrorb::kit::Int errors = 0;
  EXPECT_THROW(qrorb::kit::make({"PUMP", "P1", "",
                                 qrorb::kit::Options::parse({"COMPONENTS=NHEXANE,NHEPTANE", "PHASE=2"})},
                                errors),
               qrorb::kit::OptionError);
  EXPECT_EQ(errors, 0);
}

}  // namespace

namespace {

// The suction flash is sized and run at property level 4: THERMO_OPT word 2 holds its own value
// again after the sizes, the positions and the residuals, a single-phase suction feed included.
TEST_F(PumpLayout, PropertyLevelPutBackAfterTheSuctionFlash) {
  PumpArgs a;
  a.suction = 1, a.sphase = 0;
  a.sizes();
  EXPECT_EQ(a.topt[THERMO_OPT_LEVEL - 1], 2);
  a.place();
  EXPECT_EQ(a.topt[THERMO_OPT_LEVEL - 1], 2);
  for (const char* sphase : {"SPHASE=0", "SPHASE=-1"}) {
    SCOPED_TRACE(sphase);
    auto c = qrorb::test::configure(qrorb::test::word_config("level", "PUMP", "P1", {"NHEXANE", "NHEPTANE"}, {},
                                                             {"COMPONENTS=1,2", "SUCTION=1", sphase}));
    std::vector<qr_int>& topt = *c.instance->thermo_options();
    const qr_int level = topt[THERMO_OPT_LEVEL - 1];
    ASSERT_NE(level, 4);
    std::vector<double> f(static_cast<std::size_t>(c.instance->sizes().neq));
    c.instance->residuals(c.states.front().x.data(), f.data());
    EXPECT_EQ(topt[THERMO_OPT_LEVEL - 1], level);
  }
}

}  // namespace
