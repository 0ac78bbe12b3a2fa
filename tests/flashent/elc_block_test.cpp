// The block with its electrolyte formulation: the salt terms of the outlet streams, which take
// every salt exactly once, and what the formulation refuses or mends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "flashent/block_fixture.h"
#include "flashent/elc_args.h"
#include "qrorb/host_streams.hpp"
#include "qrorb/option_words.h"
#include "qrorb/optionsets.h"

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

// Seeds every variable in passes of at most 100 directions; the Jacobian by rows.
std::vector<std::vector<double>> elc_twin_jacobian(BlockRun& run, qr_int rows) {
  const qr_int nx = static_cast<qr_int>(run.x.size());
  run.residuals(rows);
  const std::vector<double> base = run.res;
  std::vector<std::vector<double>> jac(static_cast<std::size_t>(rows),
                                       std::vector<double>(static_cast<std::size_t>(nx), 0.0));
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
    const auto jac = elc_twin_jacobian(run, t.eqs);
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
    auto d = [&](qr_int r, qr_int var) {
      return r > 0 ? jac[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(var - 1)] : 0.0;
    };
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

// The vapour case (phase code 1) has no liquid slot: its liquid-slot words name no variables of
// their own. The liquid outlet then carries what is entrained into it and the salts, at the
// vapour's temperature and pressure, and no outlet row reads a liquid-slot word: along the
// position they alias (the vapour's last mole fraction) the molar-flow and enthalpy rows of both
// outlets do not move.
TEST_F(ElcBlock, VapourCaseLiquidOutletReadsNoLiquidSlot) {
  struct Case {
    qr_int l_in_v, s, v_in_l, dest;
  };
  for (Case k : {Case{0, 0, 0, 1}, Case{0, 1, 1, 1}, Case{1, 0, 1, -1}, Case{1, 0, 0, 1}}) {
    BlockSpec spec;
    spec.phase = 1;
    spec.counts = {4};
    spec.modes[0] = k.l_in_v;
    spec.modes[2] = k.s;
    spec.modes[3] = k.v_in_l;
    spec.modes[5] = k.dest;
    BlockRun run(spec);
    electrolyte(run, rec);
    SCOPED_TRACE(spec.name());
    const fe::Totals t = run.sizes();
    run.generic_state();
    const qr_int* w = FLASHENT_IDX;
    const qr_int alias = w[FLASHENT_IDX_LSLOT + FLASHENT_IDX_MOLE];
    ASSERT_EQ(alias, w[FLASHENT_IDX_VSLOT + FLASHENT_IDX_COMP] + 3);  // the vapour's last fraction
    ASSERT_NE(w[fe::kOutL], 0);
    const auto jac = elc_twin_jacobian(run, t.eqs);
    auto d = [&](qr_int r, qr_int var) {
      return r > 0 ? jac[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(var - 1)] : 0.0;
    };
    // The row of an outlet quantity: the only one along which that variable moves by 1 (molar
    // flow, temperature, pressure) or at all (enthalpy).
    auto row_of = [&](int out, int item) {
      const qr_int var = w[out + item];
      for (qr_int r = 1; r <= t.eqs; ++r)
        if (item == FLASHENT_IDX_ENTH ? d(r, var) != 0.0 : d(r, var) == 1.0) return r;
      return qr_int{0};
    };
    for (int item : {FLASHENT_IDX_TEMP, FLASHENT_IDX_PRES}) {
      const qr_int r = row_of(fe::kOutL, item);
      ASSERT_GT(r, 0);
      EXPECT_EQ(d(r, w[FLASHENT_IDX_VSLOT + item]), -1.0) << "item " << item;
    }
    for (int out : {fe::kOutV, fe::kOutL}) {
      if (w[out == fe::kOutV ? 0 : 2] == 0) continue;  // no outlet of its own
      for (int item : {FLASHENT_IDX_MOLE, FLASHENT_IDX_ENTH}) {
        const qr_int r = row_of(out, item);
        ASSERT_GT(r, 0);
        EXPECT_EQ(d(r, alias), 0.0) << "outlet " << out << " item " << item;
      }
    }
    // What the vapour gives the liquid outlet: a_VL of its flow, or nothing.
    const double avl = k.v_in_l == 1 ? run.x[static_cast<std::size_t>(w[fe::kEntVL] - 1)] : 0.0;
    EXPECT_DOUBLE_EQ(d(row_of(fe::kOutL, FLASHENT_IDX_MOLE), w[FLASHENT_IDX_VSLOT + FLASHENT_IDX_MOLE]), -avl);
    // The sizes count what the outlet rows read: the outlets' rows are the last, vapour then liquid.
    const fe::Config c = run.config();
    const fe::OutletShape shape{c, run.ids.data(), run.s.nsol, run.ld};
    qr_int last = t.eqs;
    for (fe::Outlet o : {fe::Outlet::liquid, fe::Outlet::vapour}) {
      if (!fe::outlet_present(c, o)) continue;
      const qr_int rows = fe::outlet_rows(shape, o, 1);
      qr_int found = 0;
      for (qr_int r = last - rows + 1; r <= last; ++r)
        for (double g : jac[static_cast<std::size_t>(r - 1)]) found += g != 0.0 ? 1 : 0;
      EXPECT_EQ(found, fe::outlet_nonzeros(shape, o, 1)) << "outlet " << static_cast<int>(o);
      last -= rows;
    }
  }
}

// Under chemistry with a liquid the host keeps a true-species block of its flashed stream; its
// blocks of substreams 2 to n take the stream's flows and composition at their own state, each
// with c + 5 + f rows and 4 c + 12 nonzeros (the flows' as a receiving slot's). A second substream
// of two components thus adds the L slot's 7 variables and rows with 20 nonzeros (the liquid case's
// L slot receives the substream: it has no free-water slot) and the true species' 7 rows with 20
// more, without flows.
TEST_F(ElcBlock, TrueSpeciesOfFurtherSubstreamsAreCountedAndWritten) {
  struct Case {
    qr_int phase, mass, volume;
    fe::Totals more;  // what the second substream adds
  };
  for (Case k : {Case{-1, 0, 0, {7, 14, 40}}, Case{-1, 1, 1, {9, 18, 54}}, Case{0, 1, 0, {16, 24, 69}}}) {
    BlockSpec one;
    one.phase = k.phase;
    one.counts = {4};
    one.mass = k.mass, one.volume = k.volume;
    BlockSpec two = one;
    two.counts = {4, 2};
    BlockRun single(one), run(two);
    electrolyte(single, rec);
    electrolyte(run, rec);
    SCOPED_TRACE(two.name());
    const fe::Totals t1 = single.sizes(), t = run.sizes();
    EXPECT_EQ(t.vars - t1.vars, k.more.vars);
    EXPECT_EQ(t.eqs - t1.eqs, k.more.eqs);
    EXPECT_EQ(t.nnz - t1.nnz, k.more.nnz);
    // The host's true-species block after its flashed stream: the same stream layout.
    const qr_int f = run.f, first = run.p0 + 1;
    run.tru[0] = first, run.tru[1] = first + (f > 0 ? 1 : 0);
    for (int i = 2; i < 8; ++i) run.tru[i] = first + f + i - 2;
    const qr_int o2 = 4 + 5 + f;  // the offset of substream 2's block
    run.p0 += o2 + 2 + 5 + f;
    run.generic_state();
    ASSERT_EQ(run.residuals(t.eqs), t.eqs);
    const auto jac = elc_twin_jacobian(run, t.eqs);
    // Each of the block's variables of substream 2 enters a row: the row along which it moves by
    // 1 moves along the flashed stream's same quantity by -1 (its mole fractions, flows and state).
    for (int item : {FLASHENT_IDX_MOLE, FLASHENT_IDX_TEMP, FLASHENT_IDX_PRES, FLASHENT_IDX_COMP}) {
      const qr_int own = run.tru[item] + o2, host = run.feed[item - FLASHENT_IDX_MOLE] + o2;
      qr_int found = 0;
      for (qr_int r = 1; r <= t.eqs; ++r) {
        const auto& g = jac[static_cast<std::size_t>(r - 1)];
        if (g[static_cast<std::size_t>(own - 1)] != 1.0) continue;
        ++found;
        EXPECT_EQ(g[static_cast<std::size_t>(host - 1)], -1.0) << "item " << item;
        const std::size_t at = static_cast<std::size_t>(run.row0 + r - 1);
        EXPECT_DOUBLE_EQ(run.res[at],
                         run.x[static_cast<std::size_t>(own - 1)] - run.x[static_cast<std::size_t>(host - 1)]);
      }
      EXPECT_EQ(found, 1) << "item " << item;
    }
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
  c.salt_lists = {std::vector<std::int64_t>{4}, std::vector<std::int64_t>{4}, std::vector<std::int64_t>{0}};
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
                           "needs a positive composition floor", "continued below 1E-12"})
    EXPECT_NE(boxes.find(text), std::string::npos) << text;
  EXPECT_EQ(cfg.refused, 2);  // each box one refusal
  EXPECT_EQ(cfg.elc.o.lfloor, fe::kLogFloorStandIn);
  // Salt species that do not match the salt reactions one to one: the record is refused, with
  // its box and one refusal, and the block lays out nothing for it.
  c.class_codes = {1, 3, 3, 4};
  c.salt_lists = {std::vector<std::int64_t>{4, 2}, std::vector<std::int64_t>{4, 2}, std::vector<std::int64_t>{0, 0}};
  const qr_int unmatched = host::add_chemistry(c);
  ASSERT_GT(unmatched, 0);
  clear(kStdout);
  cfg = fe::configure(1, counts, -1, 0, 1, gen.data(), 0, 0, modes, kStdout, unmatched);
  EXPECT_FALSE(fe::has_slots(cfg));
  EXPECT_EQ(cfg.refused, 1);
  for (const char* text : {"salt species and salt reactions", "Salt species   =      2", "Salt reactions =      1"})
    EXPECT_NE(captured(kStdout).find(text), std::string::npos) << text;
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

// The product form with a composition floor of 0 (an option left unset) continues a power below 1
// of an activity, which has no tangent at 0, below the stand-in threshold, after one box; powers of
// 1 or more keep their tangent at 0, without a box.
TEST_F(ElcBlock, ProductFormPowerBelowOneWithoutFloorIsBoxed) {
  auto record = [](double nu) {
    host::Chemistry c;
    c.reactions_of_kind = {1, 0, 1};
    c.class_codes = {1, 3, 3, 4};
    c.salt_lists = {std::vector<std::int64_t>{4}, std::vector<std::int64_t>{4}, std::vector<std::int64_t>{0}};
    c.reaction_lists = {std::vector<std::int64_t>{0, 0}, std::vector<std::int64_t>{1, 4},
                        std::vector<std::int64_t>{0, 0}, std::vector<std::int64_t>{1, 0}};
    c.coefficients = {-1, nu, nu, 0, 0, 1, 1, -1};
    c.second_matrix.assign(8, 0.0);
    c.reaction_reals.assign(2, 0.0);
    return host::add_chemistry(c);
  };
  const qr_int counts[1] = {4}, modes[6] = {};
  std::vector<qr_int> gen(60, 0);
  const qr_int half = record(0.5), whole = record(2.0);
  ASSERT_GT(half, 0);
  ASSERT_GT(whole, 0);
  clear(kStdout);
  fe::Config cfg = fe::configure(1, counts, 0, 0, 1, gen.data(), 0, 0, modes, kStdout, half);
  EXPECT_TRUE(fe::has_slots(cfg));
  EXPECT_EQ(cfg.refused, 1);
  for (const char* text :
       {"a reaction coefficient below 1", "positive composition floor (GEN_OPT 47)", "continued below 1E-24"})
    EXPECT_NE(captured(kStdout).find(text), std::string::npos) << text;
  EXPECT_EQ(fe::power_threshold(cfg.elc.o.xfloor, 0.5), 1e-24);
  EXPECT_EQ(fe::power_threshold(cfg.elc.o.xfloor, -2.0), 1e-24);
  EXPECT_EQ(fe::power_threshold(cfg.elc.o.xfloor, 1.0), 0.0);
  // Whole powers, or a positive floor: no box.
  clear(kStdout);
  cfg = fe::configure(1, counts, 0, 0, 1, gen.data(), 0, 0, modes, kStdout, whole);
  EXPECT_EQ(cfg.refused, 0);
  const double floor = 1e-6;
  std::memcpy(&gen[GEN_OPT_LOG_FLOOR], &floor, sizeof floor);
  cfg = fe::configure(1, counts, 0, 0, 1, gen.data(), 0, 0, modes, kStdout, half);
  EXPECT_EQ(cfg.refused, 0);
  EXPECT_EQ(captured(kStdout), "");
  EXPECT_EQ(fe::power_threshold(cfg.elc.o.xfloor, 0.5), 1e-12);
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

// A record whose reaction count is not the sum of its equilibrium, complete and salt reactions
// (or with a count below 0) would be sized by the sum and placed by the count: one box, and the
// block adds nothing for the stream in its sizes, positions and rows alike.
TEST_F(ElcBlock, ReactionCountsThatDoNotAddUpAreRefused) {
  struct Case {
    const char* what;
    qr_int nrxn, neq, nfull;  // header words; the salt reactions stay 1
  };
  const Case cases[] = {{"one reaction more than the kinds", 3, 1, 0},
                        {"one reaction fewer than the kinds", 1, 1, 0},
                        {"a kind below 0", 2, -1, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const qr_int b = brine_record();
    ASSERT_GT(b, 0);
    WKS_PLEX[b].i = k.nrxn;
    WKS_PLEX[b + 1].i = k.neq;
    WKS_PLEX[b + 2].i = k.nfull;
    for (qr_int phase : {-1, 0}) {
      BlockSpec spec;
      spec.phase = phase;
      spec.counts = {4};
      spec.modes[5] = 1;
      BlockRun run(spec);
      electrolyte(run, b);
      clear(kMessageUnit);
      const fe::Totals t = run.sizes();
      const std::string boxes = messages();
      EXPECT_NE(boxes.find("counts do not add up"), std::string::npos) << boxes;
      EXPECT_EQ(boxes.find("ERROR", boxes.find("ERROR") + 1), std::string::npos) << boxes;
      EXPECT_EQ(run.config().refused, 1);
      EXPECT_FALSE(fe::has_slots(run.config()));
      EXPECT_EQ(t.vars, 0);
      EXPECT_EQ(t.eqs, 0);
      run.generic_state();
      EXPECT_EQ(run.p1, run.p0) << "placed against none counted";
      EXPECT_EQ(run.residuals(0), 0);
      for (double r : run.res) EXPECT_EQ(r, -7.5e55);
    }
  }
  // The record as laid out: taken, without a box.
  const qr_int b = brine_record(), counts[1] = {4}, modes[6] = {};
  std::vector<qr_int> gen(60, 0);
  clear(kStdout);
  EXPECT_TRUE(fe::has_slots(fe::configure(1, counts, -1, 0, 1, gen.data(), 0, 0, modes, kStdout, b)));
  EXPECT_EQ(captured(kStdout), "");
}

// A complete or salt reaction keyed on, or a salt placed at, a component the stream does not
// have would index past its variables: the record gets one box and counts as no record.
TEST_F(ElcBlock, RecordNamingAComponentOutsideTheStreamIsRefused) {
  struct Case {
    const char* what;
    int word;  // record word changed (from the record's position): the salt reaction's key, the salt's position
    qr_int value;
  };
  const Case cases[] = {{"salt reaction keyed on component 42", 16, 42},
                        {"salt reaction keyed on component 0", 16, 0},
                        {"salt at position 5 of 4", 10, 5}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const qr_int b = brine_record();
    ASSERT_GT(b, 0);
    WKS_PLEX[b - 1 + k.word].i = k.value;
    std::vector<qr_int> gen(60, 0);
    const qr_int counts[1] = {4}, modes[6] = {};
    clear(kStdout);
    const fe::Config cfg = fe::configure(1, counts, -1, 0, 1, gen.data(), 0, 0, modes, kStdout, b);
    EXPECT_FALSE(fe::has_slots(cfg));
    const std::string boxes = captured(kStdout);
    EXPECT_NE(boxes.find("component the stream does not have"), std::string::npos) << boxes;
    EXPECT_EQ(boxes.find("ERROR", boxes.find("ERROR") + 1), std::string::npos) << boxes;
  }
  // The record as laid out: no box.
  clear(kStdout);
  const qr_int b = brine_record(), counts[1] = {4}, modes[6] = {};
  std::vector<qr_int> gen(60, 0);
  EXPECT_TRUE(fe::has_slots(fe::configure(1, counts, -1, 0, 1, gen.data(), 0, 0, modes, kStdout, b)));
  EXPECT_EQ(captured(kStdout), "");
}

}  // namespace
}  // namespace qrorb::test
