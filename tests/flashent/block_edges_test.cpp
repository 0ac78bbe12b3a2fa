// Edge cases of the block: the name look-up, outlet words copied from the slots, fractions per
// substream, row counts of the outlet blocks, and the requests the block refuses or mends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flashent/block_fixture.h"
#include "qrorb/option_words.h"

namespace qrorb::test {
namespace {

TEST_F(BlockFixture, NameLookUp) {
  for (int w = 0; w < FLASHENT_IDX_WORDS; ++w) FLASHENT_IDX[w] = 1000 + w;
  struct Case {
    std::string name;
    qr_int expected;
    bool message;
  };
  const Case cases[] = {{"VFRAC     ", 1004, false}, {"OUT_WMOLE", 1075, false}, {"MVAPF", 1056, false},
                        {"VXYZ", 0, false},          {"ENT_W_TOT", 1085, false}, {"vfrac", 0, true},
                        {"ZZZ  ", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear(kStdout);
    EXPECT_EQ(KAV_FLASHENT_VIDX(c.name.data(), static_cast<qr_len>(c.name.size())), c.expected);
    EXPECT_EQ(captured(kStdout), c.message ? " VARIABLE NOT FOUND: " + c.name + "\n" : "");
  }
}

TEST_F(BlockFixture, OutletWordsAndFractions) {
  {
    BlockRun run(BlockSpec{});
    run.place();
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(FLASHENT_IDX[57 + k], FLASHENT_IDX[11 + k]);
      EXPECT_EQ(FLASHENT_IDX[65 + k], FLASHENT_IDX[22 + k]);
      EXPECT_EQ(FLASHENT_IDX[73 + k], FLASHENT_IDX[44 + k]);
    }
  }
  BlockSpec s;
  s.counts = {3, 2, 2};
  s.modes[0] = 2;  // ENT_L_IN_V: one per substream
  s.modes[3] = 2;  // ENT_V_IN_L: one per substream as well
  BlockRun run(s);
  const qr_int before = run.sizes().vars;
  run.place();
  EXPECT_EQ(FLASHENT_IDX[83], FLASHENT_IDX[82] + 2) << "three fractions, then the next word";
  EXPECT_EQ(FLASHENT_IDX[81], FLASHENT_IDX[82] + 3);
  EXPECT_EQ(run.p1 - run.p0, before);
}

TEST_F(BlockFixture, OutletBlocksOfTwoSubstreams) {
  BlockSpec s;
  s.counts = {3, 2};
  s.mass = s.volume = 1;
  s.modes[0] = 2;
  s.modes[3] = 1;
  BlockRun run(s);
  const fe::Config c = run.config();
  const fe::OutletShape shape{c, run.ids.data(), 0, run.ld};
  EXPECT_EQ(fe::outlet_rows(shape, fe::Outlet::vapour, 1), 10);
  EXPECT_EQ(fe::outlet_rows(shape, fe::Outlet::vapour, 2), 9);
  EXPECT_EQ(fe::offset_of(c, 2), 10);
}

TEST_F(BlockFixture, StandardFlashWithoutEnthalpyRowWritesNoRowZero) {
  BlockSpec s;
  s.h_row = 0;
  BlockRun run(s);
  const qr_int eqs = run.sizes().eqs;
  run.generic_state();
  clear(kMessageUnit);
  EXPECT_EQ(run.residuals(eqs), eqs);
  EXPECT_NE(messages().find("the standard flash needs the"), std::string::npos);
  for (qr_int r = run.row0 + 1; r <= run.row0 + eqs; ++r) EXPECT_EQ(run.res[static_cast<std::size_t>(r - 1)], 0.0);
}

TEST_F(BlockFixture, RefusedModesActAsNone) {
  // (modes, free water): every refused request sizes as the block without it, after a box.
  struct Case {
    qr_int modes[6];
    qr_int nfw;
    const char* text;
  };
  const Case cases[] = {{{0, 1, 0, 0, 0, 0}, 0, "for a stream without a free-water phase"},
                        {{0, 0, 0, 0, -1, 0}, 0, "for a stream without a free-water phase"},
                        {{3, 0, 0, 0, 0, 0}, 2, "entrainment mode not available"},
                        {{0, 0, 2, 0, 0, 0}, 2, "entrainment mode not available"}};
  for (const Case& c : cases) {
    BlockSpec s;
    s.nfw = c.nfw;
    std::copy(std::begin(c.modes), std::end(c.modes), std::begin(s.modes));
    BlockRun run(s);
    clear(kMessageUnit);
    const fe::Totals t = run.sizes();
    EXPECT_NE(messages().find(c.text), std::string::npos);
    BlockSpec none;
    none.nfw = c.nfw;
    BlockRun plain(none);
    const fe::Totals u = plain.sizes();
    EXPECT_EQ(t.vars, u.vars);
    EXPECT_EQ(t.eqs, u.eqs);
  }
}

TEST_F(BlockFixture, BothWaterModesBelowZeroLeaveTheLiquidNoWater) {
  BlockSpec s;
  s.nfw = 2;
  s.modes[1] = -1;
  s.modes[4] = -1;
  BlockRun run(s);
  const qr_int eqs = run.sizes().eqs;
  run.generic_state();
  run.residuals(eqs);
  // The liquid outlet's rows follow the vapour outlet's: its molar-flow row is N - n_L.
  const qr_int vapour_rows = 5 + 3;
  const qr_int liquid_flow_row = run.row0 + eqs - (5 + 3) + 1;
  ASSERT_GT(liquid_flow_row, run.row0 + vapour_rows);
  auto x = [&](qr_int p) { return run.x[static_cast<std::size_t>(p - 1)]; };
  EXPECT_EQ(run.res[static_cast<std::size_t>(liquid_flow_row - 1)], x(FLASHENT_IDX[67]) - x(FLASHENT_IDX[24]));
}

TEST_F(BlockFixture, PropertyLevelIsRestored) {
  BlockSpec s;
  s.counts = {3, 2};
  BlockRun run(s);
  const qr_int eqs = run.sizes().eqs;
  run.generic_state();
  run.opt.set(THERMO_OPT_LEVEL, 5);
  run.residuals(eqs);
  EXPECT_EQ(run.opt[THERMO_OPT_LEVEL], 5);
}

// A stream for which no formulation has a case (a phase code the complementarity cases lack,
// chemistry without a chemistry record) gets no variables, rows, fractions or outlets; every
// entrainment and outlet word takes the running position, so that none keeps an earlier
// instance's position.
TEST_F(BlockFixture, NoFormulationCasePlacesNothingAndLeavesNoStalePositions) {
  struct Case {
    const char* what;
    qr_int phase, slack, chem_flag;
  };
  const Case cases[] = {{"complementarity, phase code 1", 1, 1, 0}, {"chemistry without its record", 2, 0, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BlockSpec s;
    s.phase = k.phase;
    s.slack = k.slack;
    s.mass = 1;
    s.modes[0] = 1, s.modes[2] = 1, s.modes[3] = 1, s.modes[5] = 1;
    BlockRun run(s);
    run.chem_flag = k.chem_flag;
    for (int w = 0; w < FLASHENT_IDX_WORDS; ++w) FLASHENT_IDX[w] = 1000 + w;
    clear(kMessageUnit);
    const fe::Totals t = run.sizes();
    EXPECT_EQ(t.vars, 0);
    EXPECT_EQ(t.eqs, 0);
    run.place();
    EXPECT_EQ(run.p1, run.p0);
    for (int w = 0; w <= 2; ++w) EXPECT_EQ(FLASHENT_IDX[w], 0) << "outlet flag " << w;
    for (int w = 57; w <= 86; ++w) {
      if (w == 85) continue;
      EXPECT_EQ(FLASHENT_IDX[w], run.p0) << "word " << w;
    }
    EXPECT_EQ(FLASHENT_IDX[85], 1085) << "ENT_W_TOT is never written";
  }
}

// The chemistry flag without a chemistry record: the residual driver and its twin prepare no
// chemistry (there is no record to read the salts and reactions of) and write nothing, whatever
// the phase code; each call writes the refusal's one box.
TEST_F(BlockFixture, ChemistryWithoutItsRecordWritesNothing) {
  for (qr_int phase : {0, -1, 1, 3, 2}) {
    BlockSpec s;
    s.phase = phase;
    s.mass = 1;
    s.modes[0] = 1, s.modes[2] = 1, s.modes[5] = 1;
    BlockRun run(s);
    run.chem_flag = 1;
    SCOPED_TRACE(s.name());
    run.generic_state();
    for (double& c : run.chem) c = 0.25;
    const std::vector<double> chem = run.chem;
    auto boxes = [&] {
      const std::string all = messages();
      std::size_t n = 0;
      for (std::size_t at = all.find(" ERROR "); at != std::string::npos; at = all.find(" ERROR ", at + 1)) ++n;
      return n;
    };
    clear(kMessageUnit);
    EXPECT_EQ(run.residuals(0), 0);
    for (double r : run.res) EXPECT_EQ(r, -7.5e55);
    EXPECT_EQ(run.chem, chem) << "no chemistry was prepared";
    EXPECT_EQ(boxes(), 1u) << messages();
    clear(kMessageUnit);
    const qr_int nx = static_cast<qr_int>(run.x.size()), gld = 3;
    std::vector<double> gx(static_cast<std::size_t>(nx * gld), 0.0);
    for (qr_int j = 0; j < std::min<qr_int>(gld, nx); ++j) gx[static_cast<std::size_t>(j * gld + j)] = 1.0;
    run.twin(gld, gld, gx, 0);
    for (double r : run.res) EXPECT_EQ(r, -7.5e55);
    for (double g : run.gres) EXPECT_EQ(g, -7.5e55);
    EXPECT_EQ(run.chem, chem);
    EXPECT_EQ(boxes(), 1u) << messages();
  }
}

// ENT_W_TOT is known to the look-up but no position routine writes it: a record that starts at
// 0 answers 0 for it after a block with every entrainment placed.
TEST_F(BlockFixture, TotalWaterEntrainmentIsNeverPlaced) {
  for (int w = 0; w < FLASHENT_IDX_WORDS; ++w) FLASHENT_IDX[w] = 0;
  BlockSpec s;
  s.nfw = 3;
  s.counts = {3, 2};
  s.mass = 1;
  for (qr_int& m : s.modes) m = 1;
  s.modes[5] = -2;
  BlockRun run(s);
  run.place();
  EXPECT_GT(FLASHENT_IDX[84], 0) << "ENT_W_IN_L placed";
  EXPECT_EQ(KAV_FLASHENT_VIDX("ENT_W_TOT", 9), 0);
}

}  // namespace
}  // namespace qrorb::test
