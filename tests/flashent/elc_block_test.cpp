// The block with its electrolyte formulation: sizes, positions and rows agree for every phase
// case over random configurations, the block's twin against central differences of its driver,
// and the salt terms of the outlet streams, which take every salt exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "flashent/block_fixture.h"
#include "flashent/elc_args.h"
#include "qrorb/host_streams.hpp"
#include "qrorb/option_words.h"
#include "qrorb/optionsets.h"
#include "support/central_difference.h"

namespace qrorb::test {
namespace {


// Four components: a molecular solvent, two ions and their salt; the solvent dissociates into
// the ions, and the salt dissolves into them.
qr_int brine_record() {
  host::Chemistry c;
  c.reactions_of_kind = {1, 0, 1};
  c.class_codes = {1, 3, 3, 4};
  c.salt_lists = {std::vector<std::int64_t>{4}, std::vector<std::int64_t>{4}, std::vector<std::int64_t>{0}};
  c.reaction_lists = {std::vector<std::int64_t>{0, 0}, std::vector<std::int64_t>{1, 4},
                      std::vector<std::int64_t>{0, 0}, std::vector<std::int64_t>{1, 0}};
  c.coefficients = {-1, 1, 1, 0, 0, 1, 1, -1};
  c.second_matrix.assign(8, 0.0);
  c.reaction_reals.assign(2, 0.0);
  return host::add_chemistry(c);
}

void electrolyte(BlockRun& run, qr_int rec) {
  run.chem_flag = 1;
  run.chem_pos = rec;
  run.gen[GEN_OPT_EPS_PHASE] = 0;  // exact phase maxima
  // The chemistry work vector: activity terms, ln K, salt enthalpy and molar volume.
  const std::size_t nc = 4, nr = 2;
  for (std::size_t i = 0; i < 2 * nc; ++i) run.chem[i] = -0.1 * static_cast<double>(i % 3);
  run.chem[2 * nc + nr] = -2.0;
  run.chem[2 * nc + nr + 1] = 1.5;
  run.chem[2 * nc + 3 * nr] = -3.9;
  run.chem[2 * nc + 3 * nr + 1] = 0.027;
}

class ElcBlock : public BlockFixture {
 protected:
  qr_int rec = 0;
  void SetUp() override {
    BlockFixture::SetUp();
    rec = brine_record();
    ASSERT_GT(rec, 0);
  }
};

BlockSpec random_spec(std::mt19937& rng) {
  auto pick = [&](std::initializer_list<qr_int> v) {
    std::uniform_int_distribution<std::size_t> d(0, v.size() - 1);
    return *(v.begin() + static_cast<std::ptrdiff_t>(d(rng)));
  };
  BlockSpec s;
  s.phase = pick({-1, 1, 0, -2, 3});
  s.counts = {4};
  const qr_int n = pick({1, 2, 3});
  for (qr_int l = 2; l <= n; ++l) s.counts.push_back(pick({0, 1, 2}));
  s.mass = pick({0, 1});
  s.volume = pick({0, 1});
  for (int k = 0; k < 5; ++k) s.modes[k] = pick({-1, 0, 1, 2});
  if (s.phase != 3) s.modes[1] = s.modes[4] = 0;
  s.modes[2] = pick({0, 1});
  s.modes[5] = pick({0, 1, -1, -2});
  s.nsol = pick({0, 2});
  s.slack = pick({0, 1});
  return s;
}

TEST_F(ElcBlock, SizesPositionsAndRowsAgree) {
  std::mt19937 rng(22);
  for (int trial = 0; trial < 80; ++trial) {
    BlockRun run(random_spec(rng));
    electrolyte(run, rec);
    run.gen[GEN_OPT_COMPLEMENTARITY] = run.s.slack;
    run.gen[GEN_OPT_EQ_FORM] = 1 + trial % 2;
    SCOPED_TRACE(run.s.name());
    const fe::Totals t = run.sizes();
    run.generic_state();
    EXPECT_EQ(t.vars, run.p1 - run.p0);
    const qr_int rows = run.residuals(t.eqs);
    ASSERT_EQ(rows, t.eqs);
    for (qr_int r = run.row0 + 1; r <= run.row0 + rows; ++r)
      EXPECT_NE(run.res[static_cast<std::size_t>(r - 1)], -7.5e55) << "row " << r;
  }
}

// Seeds every variable in passes of at most 100 directions; the Jacobian by rows.
std::vector<std::vector<double>> twin_jacobian(BlockRun& run, qr_int rows) {
  const qr_int nx = static_cast<qr_int>(run.x.size());
  run.residuals(rows);
  const std::vector<double> base = run.res;
  std::vector<std::vector<double>> jac(static_cast<std::size_t>(rows), std::vector<double>(static_cast<std::size_t>(nx), 0.0));
  for (qr_int first = 1; first <= nx; first += 100) {
    const qr_int g_p = std::min<qr_int>(100, nx - first + 1), ld = g_p + 2;
    std::vector<double> gx(static_cast<std::size_t>(ld * nx), 0.0);
    for (qr_int j = 0; j < g_p; ++j) gx[static_cast<std::size_t>((first + j - 1) * ld + j)] = 1.0;
    run.twin(g_p, ld, gx, rows);
    for (qr_int r = 1; r <= rows; ++r) {
      const std::size_t at = static_cast<std::size_t>(run.row0 + r - 1);
      EXPECT_EQ(run.res[at], base[at]) << "row " << r;
      for (qr_int j = 0; j < g_p; ++j)
        jac[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(first + j - 1)] =
            run.gres[at * static_cast<std::size_t>(ld) + static_cast<std::size_t>(j)];
    }
  }
  return jac;
}

const BlockSpec kTwinCases[] = {
    {0, 0, {4}, 0, 0, {0, 0, 1, 0, 0, 1}, 0, 0, 1, 1, 2},
    {-1, 0, {4, 2}, 1, 1, {0, 0, 0, 0, 0, -1}, 2, 0, 0, 1, 2},
    {1, 0, {4}, 1, 0, {0, 0, 0, 0, 0, 0}, 0, 0, 0, 1, 2},
    {-2, 0, {4}, 0, 0, {1, 0, 1, 1, 0, -1}, 0, 0, 1, 1, 2},
    {3, 0, {4, 2}, 1, 1, {1, 2, 1, 1, 1, -2}, 0, 0, 0, 1, 2},
};

TEST_F(ElcBlock, TwinMatchesCentralDifferencesOfTheDriver) {
  for (const BlockSpec& spec : kTwinCases) {
    BlockRun run(spec);
    electrolyte(run, rec);
    run.gen[GEN_OPT_COMPLEMENTARITY] = spec.slack;
    SCOPED_TRACE(spec.name());
    const fe::Totals t = run.sizes();
    run.generic_state();
    const auto jac = twin_jacobian(run, t.eqs);
    const qr_int nx = static_cast<qr_int>(run.x.size());
    for (qr_int j = 1; j <= nx; ++j) {
      const std::vector<double> fds = differences_in(run.x[static_cast<std::size_t>(j - 1)], [&] {
        run.residuals(t.eqs);
        return run.res;
      });
      for (qr_int r = 1; r <= t.eqs; ++r) {
        const std::size_t at = static_cast<std::size_t>(run.row0 + r - 1);
        const double fd = fds[at];
        const double g = jac[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(j - 1)];
        EXPECT_NEAR(g, fd, 1e-5 * (1.0 + std::abs(fd))) << "row " << r << " variable " << j;
      }
    }
    if (HasFailure()) return;
  }
}

// The salts reach the outlets once: along the salt's flow, the molar-flow rows of the vapour
// outlet and of the destination's outlet move by -e_S and -(1 - e_S) (or -1 without salt
// entrainment), together by -1, for destinations 1, -1 and -2 alike; the salt's component row
// likewise, and the enthalpy rows by the salt's enthalpy.
TEST_F(ElcBlock, OutletsTakeEverySaltOnce) {
  struct Case {
    qr_int phase, dest, s;
  };
  for (Case k : {Case{0, 1, 0}, Case{0, 1, 1}, Case{0, -1, 1}, Case{-1, -1, 0}, Case{3, -2, 1}, Case{3, -2, 0},
                 Case{3, -1, 1}}) {
    BlockSpec spec;
    spec.phase = k.phase;
    spec.counts = {4};
    spec.modes[0] = k.phase == -1 ? 0 : 1;
    spec.modes[2] = k.s;
    spec.modes[5] = k.dest;
    BlockRun run(spec);
    electrolyte(run, rec);
    SCOPED_TRACE(spec.name());
    const fe::Totals t = run.sizes();
    run.generic_state();
    const qr_int smole = FLASHENT_IDX[fe::kSMOLE];
    const double es = k.s == 1 ? run.x[static_cast<std::size_t>(FLASHENT_IDX[fe::kEntSV] - 1)] : 0.0;
    const double hs = run.x[static_cast<std::size_t>(FLASHENT_IDX[fe::kSENTH] - 1)];
    const auto jac = twin_jacobian(run, t.eqs);
    // An outlet's molar-flow row is the one whose derivative along the outlet's molar flow is 1;
    // its enthalpy row the only one that reads the outlet's enthalpy.
    auto row_of = [&](int out, int item) {
      const qr_int var = FLASHENT_IDX[out + item];
      for (qr_int r = 1; r <= t.eqs; ++r) {
        const double g = jac[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(var - 1)];
        if (item == FLASHENT_IDX_MOLE ? g == 1.0 : g != 0.0) return r;
      }
      return qr_int{0};
    };
    auto d = [&](qr_int r, qr_int var) { return r > 0 ? jac[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(var - 1)] : 0.0; };
    const int dest = k.dest == -2 ? fe::kOutW : fe::kOutL;
    const qr_int v_flow = FLASHENT_IDX[0] != 0 ? row_of(fe::kOutV, FLASHENT_IDX_MOLE) : 0;
    const qr_int d_flow = row_of(dest, FLASHENT_IDX_MOLE);
    ASSERT_GT(d_flow, 0);
    EXPECT_NEAR(d(v_flow, smole), -es, 1e-12);
    EXPECT_NEAR(d(d_flow, smole), -(1.0 - es), 1e-12);
    const qr_int v_enth = FLASHENT_IDX[0] != 0 ? row_of(fe::kOutV, FLASHENT_IDX_ENTH) : 0;
    const qr_int d_enth = row_of(dest, FLASHENT_IDX_ENTH);
    EXPECT_NEAR(d(v_enth, smole) + d(d_enth, smole), -hs, 1e-9);
  }
}

// What the formulation cannot take as it stands gets a box, once per call: an unknown class code
// (read as class 2), salt species that do not match the salt reactions, the log form without a
// positive composition floor, and a chemistry flag without a record (no electrolyte rows).
// A free-water index given with chemistry is not taken: the electrolyte cases have no free-water
// phase, so water stays a component of the electrolyte liquid. The block sizes, places and writes
// exactly as without the index, and a request to entrain free water is refused with its box.
TEST_F(ElcBlock, FreeWaterIndexWithChemistryKeepsWaterInTheLiquid) {
  BlockSpec plain_spec;
  plain_spec.phase = 0;
  plain_spec.counts = {4};
  plain_spec.mass = 1;
  BlockSpec water_spec = plain_spec;
  water_spec.nfw = 3;  // WATER
  BlockRun plain(plain_spec), water(water_spec);
  electrolyte(plain, rec);
  electrolyte(water, rec);
  clear(kMessageUnit);
  const fe::Totals a = plain.sizes(), b = water.sizes();
  EXPECT_EQ(messages(), "");
  EXPECT_EQ(b.vars, a.vars);
  EXPECT_EQ(b.eqs, a.eqs);
  EXPECT_EQ(b.nnz, a.nnz);
  plain.generic_state();
  const std::vector<qr_int> plain_words(FLASHENT_IDX, FLASHENT_IDX + FLASHENT_IDX_WORDS);
  water.generic_state();
  EXPECT_EQ(std::vector<qr_int>(FLASHENT_IDX, FLASHENT_IDX + FLASHENT_IDX_WORDS), plain_words);
  ASSERT_EQ(water.x, plain.x);
  EXPECT_EQ(plain.residuals(a.eqs), a.eqs);
  EXPECT_EQ(water.residuals(b.eqs), b.eqs);
  EXPECT_EQ(water.res, plain.res) << "the water balances are the liquid's, as without the index";

  BlockSpec entrained = water_spec;
  entrained.modes[1] = 1;  // ENT_W_IN_V
  BlockRun asked(entrained);
  electrolyte(asked, rec);
  clear(kMessageUnit);
  const fe::Totals t = asked.sizes();
  EXPECT_NE(messages().find("for a stream without a free-water phase"), std::string::npos);
  EXPECT_EQ(t.vars, a.vars);
}

TEST_F(ElcBlock, RefusalsWriteTheirBoxes) {
  host::Chemistry c;
  c.reactions_of_kind = {0, 0, 1};
  c.class_codes = {1, 9, 3, 4};
  c.salt_lists = {std::vector<std::int64_t>{4, 2}, std::vector<std::int64_t>{4, 2}, std::vector<std::int64_t>{0, 0}};
  c.reaction_lists = {std::vector<std::int64_t>{0}, std::vector<std::int64_t>{4}, std::vector<std::int64_t>{0},
                      std::vector<std::int64_t>{0}};
  c.coefficients = {0, 0, 1, -1};
  c.second_matrix.assign(4, 0.0);
  c.reaction_reals.assign(1, 0.0);
  const qr_int odd = host::add_chemistry(c);
  ASSERT_GT(odd, 0);
  std::vector<qr_int> gen(60, 0);
  gen[GEN_OPT_EQ_FORM] = 2;
  const qr_int counts[1] = {4}, modes[6] = {};
  clear(kStdout);
  fe::Config cfg = fe::configure(1, counts, -1, 0, 1, gen.data(), 0, 0, modes, kStdout, odd);
  const std::string boxes = captured(kStdout);
  EXPECT_TRUE(fe::has_slots(cfg));
  EXPECT_EQ(cfg.elc.ch.c(2), 2);
  for (const char* text : {"unknown electrolyte class code", "Class code =      9",
                           "salt species and salt reactions", "Salt species   =      2",
                           "Salt reactions =      1", "needs a positive composition floor",
                           "continued below 1E-12"})
    EXPECT_NE(boxes.find(text), std::string::npos) << text;
  EXPECT_EQ(cfg.elc.o.lfloor, fe::kLogFloorStandIn);
  // A positive floor and matching salts: no box.
  clear(kStdout);
  const double floor = 1e-8;
  std::memcpy(&gen[GEN_OPT_LOG_FLOOR], &floor, sizeof floor);
  cfg = fe::configure(1, counts, -1, 0, 1, gen.data(), 0, 0, modes, kStdout, rec);
  EXPECT_EQ(captured(kStdout), "");
  EXPECT_EQ(cfg.elc.o.lfloor, 1e-8);
  // The chemistry flag without a record: a box, and the block adds no slots.
  cfg = fe::configure(1, counts, -1, 0, 1, gen.data(), 0, 0, modes, kStdout, 0);
  EXPECT_FALSE(fe::has_slots(cfg));
  EXPECT_NE(captured(kStdout).find("without"), std::string::npos);
}


// A chemistry record whose header places a block the formulation reads outside the work array
// gets one box and counts as no record: the block has no slots and reads none of its blocks.
TEST_F(ElcBlock, RecordOutsideTheWorkArrayIsRefusedWithOneBox) {
  struct Case {
    const char* what;
    int word;  // header word changed (from the record's position)
    qr_int value;
  };
  const Case cases[] = {{"stoichiometry at the end of the work array", 0, QRORB_PLEX_WORDS - 2},
                        {"more reactions than the work array holds", 1, QRORB_PLEX_WORDS}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const qr_int b = brine_record();
    ASSERT_GT(b, 0);
    WKS_PLEX[b - 1 + k.word].i = k.value;
    std::vector<qr_int> gen(60, 0);
    const qr_int counts[1] = {4}, modes[6] = {};
    clear(kStdout);
    const fe::Config cfg = fe::configure(1, counts, 0, 0, 1, gen.data(), 0, 0, modes, kStdout, b);
    EXPECT_FALSE(fe::has_slots(cfg));
    const std::string boxes = captured(kStdout);
    EXPECT_NE(boxes.find("its blocks outside the work array"), std::string::npos) << boxes;
    std::size_t banners = 0;
    for (std::size_t at = boxes.find("ERROR"); at != std::string::npos; at = boxes.find("ERROR", at + 1)) ++banners;
    EXPECT_EQ(banners, 1u) << boxes;
  }
}

// A test host on water and NaCl (with n-hexane for the two-liquid codes), in K and Pa: each of
// the five phase codes through the block's entry points, with the driver's chemistry steps
// (activity terms, equilibrium constants, salt properties): sizes, positions and rows agree, and
// the block's twin agrees with central differences of its driver.
class ElcHost : public ThermoFixture {};

TEST_F(ElcHost, EveryPhaseCodeEndToEnd) {
  for (qr_int phase : {-1, 1, 0, -2, 3}) {
    const bool hexane = phase == -2 || phase == 3;
    std::vector<std::string> names = {"WATER", "NA+", "CL-", "NACL(S)"};
    if (hexane) names.push_back("NHEXANE");
    const auto ids = load(names);
    const qr_int nc = static_cast<qr_int>(ids.size());
    host::Chemistry c;
    c.reactions_of_kind = {0, 0, 1};
    c.class_codes = {1, 3, 3, 4};
    if (hexane) c.class_codes.push_back(1);
    c.salt_lists = {std::vector<std::int64_t>{4}, std::vector<std::int64_t>{ids[3]}, std::vector<std::int64_t>{0}};
    c.reaction_lists = {std::vector<std::int64_t>{0}, std::vector<std::int64_t>{4}, std::vector<std::int64_t>{0},
                        std::vector<std::int64_t>{0}};
    c.coefficients = {0, 1, 1, -1};
    if (hexane) c.coefficients.push_back(0);
    c.second_matrix = c.coefficients;
    c.reaction_reals = {0.0};
    const qr_int b = host::add_chemistry(c);
    const qr_int one = 1, desc[6] = {1, 0, b, 0, 1, 0};
    ORB_SET_VIREXN(&one, desc);

    BlockSpec spec;
    spec.phase = phase;
    spec.counts = {nc};
    spec.mass = 1;
    spec.modes[5] = 1;
    BlockRun run(spec);
    SCOPED_TRACE(spec.name());
    run.opt.set(THERMO_OPT_TEMP_UNIT, unit_number("K"));
    run.opt.set(THERMO_OPT_PRES_UNIT, unit_number("Pa"));
    run.opt.set(THERMO_OPT_OPTION_SET, 1);
    run.chem_flag = 1;
    run.chem_pos = b;
    run.chem.assign(64, 0.0);
    const fe::Totals t = run.sizes();
    run.generic_state();
    EXPECT_EQ(t.vars, run.p1 - run.p0);
    // The product stream after the block; temperatures near 330 K, pressures near 2 bar.
    run.x.resize(run.x.size() + 8 + static_cast<std::size_t>(nc), 0.4);
    for (int i = 0; i < 8; ++i) run.tru[i] = run.p1 + 1 + i;
    auto X = [&](qr_int p) -> double& { return run.x[static_cast<std::size_t>(p - 1)]; };
    X(run.feed[1]) = X(run.tru[3]) = 330.0;
    X(run.feed[2]) = X(run.tru[4]) = 2.0e5;
    for (int s : {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT, FLASHENT_IDX_WSLOT}) {
      if (FLASHENT_IDX[s + FLASHENT_IDX_TEMP] > run.p0 && FLASHENT_IDX[s + FLASHENT_IDX_TEMP] != FLASHENT_IDX[s + FLASHENT_IDX_PRES]) {
        X(FLASHENT_IDX[s + FLASHENT_IDX_TEMP]) = 331.0;
        X(FLASHENT_IDX[s + FLASHENT_IDX_PRES]) = 2.01e5;
      }
    }
    const qr_int rows = run.residuals(t.eqs);
    ASSERT_EQ(rows, t.eqs);
    for (qr_int r = 1; r <= run.row0 + rows; ++r) EXPECT_TRUE(std::isfinite(run.res[static_cast<std::size_t>(r - 1)])) << r;
    const auto jac = twin_jacobian(run, t.eqs);
    const qr_int nx = static_cast<qr_int>(run.x.size());
    for (qr_int j = 1; j <= nx; ++j) {
      std::vector<double> up;  // the rows at the upper step (the first evaluated), for the tolerance
      const std::vector<double> fds = differences_in(X(j), [&] {
        run.residuals(t.eqs);
        if (up.empty()) up = run.res;
        return run.res;
      });
      for (qr_int r = 1; r <= t.eqs; ++r) {
        const std::size_t at = static_cast<std::size_t>(run.row0 + r - 1);
        const double fd = fds[at];
        const double g = jac[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(j - 1)];
        EXPECT_NEAR(g, fd, 1e-5 * (1.0 + std::abs(fd)) + 1e-6 * std::abs(up[at])) << "row " << r << " variable " << j;
      }
    }
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace qrorb::test
