// The compressor's named internal routines called through their own argument lists give exactly
// what the residual body's paths give: the method blocks and their twins, the phase property
// block and its sizes, the curves and their twins, and the curve counts.
#include <cstring>

#include "compressors/compr_block_fixture.h"
#include "models/compressors/compr_blocks.h"
#include "models/compressors/compr_curves.h"
#include "models/compressors/compr_property_rows.h"

namespace qrorb::compr::test {
namespace {

// Words in one property record, and so the stride between the liquid, vapour and third records
// that lie one after another in recs.
constexpr Int kW = KAV_THERMO_RES_WORDS;

// The instance's property work space as the named routines take it (RES1 liquid, RES2 vapour,
// RES3 third; the same for the fugacity vectors), with derivative arrays of one direction.
struct Work {
  // Copies, so what a named routine writes into its work space stays out of the instance. They
  // hold whatever the instance holds at that moment, which is why callers restore a fresh instance
  // before building one.
  std::vector<double> recs, phis, kval, chem, dslot;
  // Zero on entry: the work space itself carries no derivative into the twin, so a nonzero result
  // can come from the seed on x alone.
  std::vector<double> g_recs, g_phis, g_kval, g_chem, g_dslot;
  explicit Work(const Instance& s)
      : recs(s.recs),
        phis(s.phis),
        kval(s.kval),
        chem(s.chem),
        dslot(s.dslot),
        g_recs(s.recs.size(), 0.0),
        g_phis(s.phis.size(), 0.0),
        g_kval(s.kval.size(), 0.0),
        g_chem(s.chem.size(), 0.0),
        g_dslot(s.dslot.size(), 0.0) {}
  // k counts from 0, so rec(0) is RES1, rec(1) RES2 and rec(2) RES3; phi and the two derivative
  // accessors follow the same numbering with their own strides.
  double* rec(int k) { return recs.data() + kW * k; }
  double* phi(int k) { return phis.data() + kNc * k; }
  double* g_rec(int k) { return g_recs.data() + kW * k; }
  double* g_phi(int k) { return g_phis.data() + kNc * k; }
};

// The rows after row 4 of the named base routine of block b.
std::vector<double> named_rows(Block b, Instance& s) {
  Work w(s);
  std::vector<double> f(s.f.size(), 0.0);
  const Int ph = s.la.phase, zero = 0, nc = kNc, method = s.la.method, mode = s.la.mode, kopt = s.la.kopt,
            npoint = s.la.npoint;
  // Passed by address and advanced by the routine: on entry the last row already used, on return
  // the last row written. Starting at 4 instead of 0 also shows that rows are appended. With 13
  // rows it comes back as 17 and they sit in f[4] to f[16].
  Int row = 4;
  Int* topt = s.topt.data();
  const Int* gen = s.gen.data();
// The argument tail that the five base routines share, liquid record first. It names the locals
// nc, s and w, so it works only inside this function and is undefined again after the switch.
#define QRORB_TEST_WORK                                                                                \
  &nc, s.comps.data(), &nc, w.rec(0), w.rec(1), w.rec(2), w.phi(0), w.phi(1), w.phi(2), w.kval.data(), \
      w.dslot.data(), w.chem.data()
  const double* x = s.x.data();
  switch (b) {
    case Block::isentropic:
      KAV_COMPR_ISEN(x, &row, f.data(), topt, gen, &ph, &zero, &zero, &zero, &method, &mode, QRORB_TEST_WORK);
      break;
    case Block::reference:
      KAV_COMPR_ISEN2(x, &row, f.data(), topt, gen, &ph, &zero, &zero, &zero, &method, &mode, QRORB_TEST_WORK);
      break;
    case Block::polytropic:
      // Takes kopt in the place where the two isentropic routines take mode; the entropy routine
      // below takes neither.
      KAV_COMPR_POLY(x, &row, f.data(), topt, gen, &ph, &zero, &zero, &zero, &method, &kopt, QRORB_TEST_WORK);
      break;
    case Block::entropy:
      KAV_COMPR_ENTR(x, &row, f.data(), topt, gen, &ph, &zero, &zero, &zero, &method, QRORB_TEST_WORK);
      break;
    case Block::path_sections:
      // The one routine here with s.hpar, placed between the option arrays and the phase code; its
      // last control argument is the number of points.
      KAV_COMPR_USHEAD(x, &row, f.data(), topt, gen, s.hpar.data(), &ph, &zero, &zero, &zero, &npoint,
                       QRORB_TEST_WORK);
      break;
  }
#undef QRORB_TEST_WORK
  // The length comes from the row the routine returned, so the size check in expect_same also
  // tests its row count.
  return {f.begin() + 4, f.begin() + row};
}

// The derivatives after row 4 of the named twin of block b along position k.
std::vector<double> named_twin_by(Block b, Instance& s, Int k, Int nrow) {
  Work w(s);
  std::vector<double> f(s.f.size(), 0.0), g(s.f.size(), 0.0), dx(s.x.size(), 0.0);
  // Unit seed on the one-based position k. With this single direction, g[r] becomes the derivative
  // of row r + 1 by variable k, that is, one column of the Jacobian.
  dx[static_cast<std::size_t>(k - 1)] = 1.0;
  // The constant one serves twice in the calls below: as the number of directions and as the
  // leading dimension of each derivative array.
  const Int ph = s.la.phase, zero = 0, one = 1, nc = kNc, method = s.la.method, mode = s.la.mode, kopt = s.la.kopt,
            npoint = s.la.npoint;
  Int row = 4;
  Int* topt = s.topt.data();
  const Int* gen = s.gen.data();
// The leading arguments of four of the twins. The path-section twin cannot use them, because
// s.hpar has to stand between gen and the phase code, so its call is written out.
#define QRORB_TEST_STATE \
  &one, s.x.data(), dx.data(), &one, &row, f.data(), g.data(), &one, topt, gen, &ph, &zero, &zero, &zero
// Each work array is followed by its derivative array and leading dimension, except that chem
// stands at the end without them. The polytropic twin takes the list in this form.
#define QRORB_TEST_WORK                                                                                         \
  &nc, s.comps.data(), &nc, w.rec(0), w.g_rec(0), &one, w.rec(1), w.g_rec(1), &one, w.rec(2), w.g_rec(2), &one, \
      w.phi(0), w.g_phi(0), &one, w.phi(1), w.g_phi(1), &one, w.phi(2), w.g_phi(2), &one, w.kval.data(),        \
      w.g_kval.data(), &one, w.dslot.data(), w.g_dslot.data(), &one, w.chem.data()
// Completes the list with the derivative of chem and its leading dimension, for the four twins
// that take them.
#define QRORB_TEST_FLASH_WORK QRORB_TEST_WORK, w.g_chem.data(), &one
  switch (b) {
    case Block::isentropic: G_KAV_COMPR_ISEN(QRORB_TEST_STATE, &method, &mode, QRORB_TEST_FLASH_WORK); break;
    case Block::reference: G_KAV_COMPR_ISEN2(QRORB_TEST_STATE, &method, &mode, QRORB_TEST_FLASH_WORK); break;
    case Block::polytropic: G_KAV_COMPR_POLY(QRORB_TEST_STATE, &method, &kopt, QRORB_TEST_WORK); break;
    case Block::entropy: G_KAV_COMPR_ENTR(QRORB_TEST_STATE, &method, QRORB_TEST_FLASH_WORK); break;
    case Block::path_sections:
      G_KAV_COMPR_USHEAD(&one, s.x.data(), dx.data(), &one, &row, f.data(), g.data(), &one, topt, gen, s.hpar.data(),
                         &ph, &zero, &zero, &zero, &npoint, QRORB_TEST_FLASH_WORK);
      break;
  }
#undef QRORB_TEST_STATE
#undef QRORB_TEST_WORK
#undef QRORB_TEST_FLASH_WORK
  // The slice below is cut by the expected count, not by the returned row. A twin that advances
  // the row differently would therefore go unnoticed without this check.
  EXPECT_EQ(row, 4 + nrow);
  return {g.begin() + 4, g.begin() + 4 + nrow};
}

// Exact comparison without a tolerance; a NaN on either side fails. The size assertion leaves this
// function before an index can run past the shorter vector, but the calling test carries on.
void expect_same(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t r = 0; r < got.size(); ++r) EXPECT_EQ(got[r], want[r]) << "row " << r + 1;
}

// Each method block by its name, single-phase and split states: the same rows bit for bit, the
// same derivatives along a spread of positions, THERMO_OPT as it came in.
TEST_F(ComprBlocks, NamedMethodBlocksWriteTheBodysRows) {
  // phase is the outlet's code and mix_phase the inlet's; code 1 is a single vapour phase and 0 a
  // vapour-liquid split. The fields after the block stand in the order the Instance constructor
  // takes them.
  struct Case {
    Block b;
    Int method, mode, phase, mix_phase, kopt, npoint;
  };
  const Case cases[] = {
      {Block::isentropic, 3, 0, 1, 1, 0, 1},     {Block::isentropic, 4, 1, 0, 0, 0, 1},
      {Block::reference, 4, 2, 0, 0, 0, 1},      {Block::reference, 3, 2, 1, 1, 0, 1},
      {Block::polytropic, 2, 0, 0, 0, -2, 1},    {Block::polytropic, 6, 0, 1, 1, 2, 1},
      {Block::polytropic, 8, 0, 1, 1, 0, 1},     {Block::entropy, 5, 0, 0, 1, 0, 1},
      {Block::entropy, 7, 0, 1, 0, 0, 1},        {Block::path_sections, 9, 0, 0, 1, 0, 3},
      {Block::path_sections, 10, 0, 1, 1, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "block " << static_cast<int>(c.b) << " method " << c.method << " mode "
                                    << c.mode << " phase " << c.phase << "/" << c.mix_phase);
    Instance s(c.method, c.mode, c.phase, c.mix_phase, c.kopt, c.npoint);
    // The run writes rows and may leave results in the work arrays. Restoring this copy before
    // each route gives both the same starting state, so equal output cannot come from one route
    // reusing what the other left.
    const Instance fresh = s;
    const std::vector<double> body = s.run(c.b);
    // Two empty vectors would compare equal, so a block that writes nothing has to stop the test
    // here.
    ASSERT_FALSE(body.empty());
    s = fresh;
    expect_same(named_rows(c.b, s), body);
    EXPECT_EQ(s.topt, fresh.topt);
    const Int nrow = static_cast<Int>(body.size());
    // Samples positions 1, 6, 11 and so on; a derivative by a position in between is not compared
    // by this test.
    for (Int k = 1; k <= s.nvar; k += 5) {
      s = fresh;
      const std::vector<double> want = s.twin_by(c.b, k, nrow);
      s = fresh;
      expect_same(named_twin_by(c.b, s, k, nrow), want);
    }
  }
}

// The property block by its name on the flashed mixed inlet, as the isentropic block calls it
// for the inlet's entropy: the body's rows, the phase-split position advanced over the inlet's
// flash block and the block position returned at the mixture variable (word 72).
TEST_F(ComprBlocks, NamedPropertyBlockOnTheFlashedInlet) {
  Instance s(3, 0, 1, 0);
  // The test needs an inlet that really splits. With one phase there would be no flash block for
  // the split position to advance over.
  ASSERT_GT(Instance::word(idx_word::kInPhases), 1);
  const Instance fresh = s;
  const io::Plain io{s.x.data(), s.f.data()};
  PropertyBlockArgs<io::Plain> b;
  // Positions count from 1 and the routine takes the one before the block's first. If the flash
  // block starts at 30 and has 12 variables, split goes in as 29 and comes back as 41, the block's
  // last position.
  b.split = Instance::word(idx_word::kInFlash) - 1;
  b.nc = kNc, b.comps = s.comps.data(), b.topt = s.topt.data(), b.gen_opt = s.gen.data();
  b.prop = PhaseProperty::entropy;
  b.state = {0, 0, 0, 0};
  // These are positions in x, not values; the property block reads the flow, temperature and
  // pressure through them.
  b.flow = Instance::word(7), b.temp = Instance::word(2), b.pres = Instance::word(3);
  for (int k = 0; k < 3; ++k) b.w.rec[k] = s.recs.data() + kW * k, b.w.phi[k] = s.phis.data() + kNc * k;
  b.w.kval = s.kval.data(), b.w.dslot = s.dslot.data();
  Int row = 4;
  // Enters one before word 71 and returns the mixture variable's position. A vapour-liquid entropy
  // block has three variables, two phase slots and the mixture, so with word 71 at 50 it enters at
  // 49 and returns 52.
  const Int mix = property_rows(io, b, Instance::word(71) - 1, row);
  // Copied out now, because restoring the instance below overwrites s.f.
  const std::vector<double> body(s.f.begin() + 4, s.f.begin() + row);

  s = fresh;
  Work w(s);
  std::vector<double> f(s.f.size(), 0.0);
  Int split = Instance::word(idx_word::kInFlash) - 1, block = Instance::word(71) - 1, nrow = 4;
  const Int nc = kNc, evaluate = 1, zero = 0, flow = Instance::word(7), temp = Instance::word(2),
            pres = Instance::word(3);
  // Here the vapour record and fugacity vector come before the liquid ones, the reverse of the
  // method blocks' order; swapping them would give each phase the other's results. The closing 6
  // is the length of the name with its two trailing blanks.
  KAV_COMPR_PROPEQ(&split, &block, &nrow, &nc, s.comps.data(), s.topt.data(), s.gen.data(), "ENTR  ", &evaluate,
                   &zero, &zero, &zero, &zero, &zero, &zero, &zero, &zero, &zero, &zero, &zero, &zero, s.x.data(),
                   f.data(), &flow, &temp, &pres, w.rec(1), w.rec(0), w.rec(2), w.phi(1), w.phi(0), w.phi(2),
                   w.kval.data(), w.dslot.data(), w.chem.data(), 6);
  expect_same({f.begin() + 4, f.begin() + nrow}, body);
  EXPECT_EQ(block, mix);
  EXPECT_EQ(block, Instance::word(72));
  EXPECT_EQ(split, Instance::word(idx_word::kInFlash) - 1 + Instance::word(idx_word::kInFlashSize));
  EXPECT_EQ(s.topt, fresh.topt);
}

// The property block's counts by name add to what the caller holds; the name's trailing blanks
// are ignored.
TEST(ComprNamedBlocks, PropertyBlockSizesAddToTheCounts) {
  struct Case {
    const char* name;
    Int phase, water;
  };
  for (const Case c :
       {Case{"ENTR", 0, 0}, Case{"CPRR  ", 0, 0}, Case{"CPRA", 1, 0}, Case{"CP", -1, 2}, Case{"XYZ ", 3, 0}}) {
    SCOPED_TRACE(c.name);
    const Sizes want = property_block_sizes(kNc, phase_property(c.name), c.phase, c.water, 0, 0);
    // Distinct nonzero starts expose a routine that overwrites instead of adding, or that mixes up
    // its outputs. For "ENTR" in a vapour-liquid state the first two become 13 and 23.
    Int nvar = 10, neq = 20, nnz = 30;
    const Int nc = kNc, zero = 0;
    // The length counts the blanks, 6 for "CPRR  ", so trimming them is left to the routine.
    KAV_COMPR_PROPNMZ(&nc, c.name, &c.phase, &c.water, &zero, &zero, &nvar, &neq, &nnz,
                      static_cast<qr_len>(std::strlen(c.name)));
    EXPECT_EQ(nvar, 10 + want.nvar);
    EXPECT_EQ(neq, 20 + want.neq);
    EXPECT_EQ(nnz, 30 + want.nnz);
  }
  // a vapour-liquid state: 3 variables, 3 equations and 2 NC + 12 nonzeros for "ENTR"
  Int nvar = 0, neq = 0, nnz = 0;
  const Int nc = kNc, zero = 0;
  KAV_COMPR_PROPNMZ(&nc, "ENTR", &zero, &zero, &zero, &zero, &nvar, &neq, &nnz, 4);
  EXPECT_EQ(nvar, 3);
  EXPECT_EQ(neq, 3);
  EXPECT_EQ(nnz, 2 * kNc + 12);
}

// The curve counts by name follow the rule the position and size routines share.
TEST(ComprNamedBlocks, CurveCountsByName) {
  std::vector<Int> head(8, 0), eff(8, 0), surge(8, 0), loss(5, 0);
  // The seventh entry is the number of speed lines, three here. In the surge record below, the
  // sixth entry marks the curve as scaled.
  head = {2, 3, 1, 0, 4, 0, 3, 0};
  eff = {2, 1, 0, 0, 4, 0, 1, 0};
  surge = {2, 1, 0, 0, 1, 1, 0, 0};
  // Unlike the property block's sizes, these counts are set and not added to: from -1, adding one
  // would give 0 instead of the expected 1.
  Int s = -1, m = -1, d = -1;
  KAV_COMPR_CURVNZ(head.data(), eff.data(), surge.data(), loss.data(), &s, &m, &d);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(m, 1);  // the scaled surge curve's single speed replaces the head curve's three
  EXPECT_EQ(d, 1);
  const CurveCounts k = curve_counts(CurveRecord{head.data()}, CurveRecord{eff.data()}, CurveRecord{surge.data()},
                                     loss.data());
  EXPECT_EQ(k.speed, s);
  EXPECT_EQ(k.line_speeds, m);
  EXPECT_EQ(k.diameter, d);
  const std::vector<Int> none(8, 0);
  // The three variables still hold 1 from the call above, so a sum of 0 also shows that absent
  // curves write their zeros.
  KAV_COMPR_CURVNZ(none.data(), none.data(), none.data(), loss.data(), &s, &m, &d);
  EXPECT_EQ(s + m + d, 0);
}

// The curves by name against the templates the residual body runs, and the twins' derivatives
// by flow and speed against central differences (two directions in one call).
struct CurveCase {
  // In the cases below, the fifth entry of rec is the number of coefficients per line and the
  // seventh the number of lines: 4 and 2 go with eight coefficients and two speeds.
  std::vector<Int> rec;
  std::vector<double> coef, speeds;
  Int mode;
};

// Calls the head or the efficiency routine, which share one signature. The fixed inputs must equal
// those the tests pass to the template and the twin, or the exact comparisons fail. The result
// starts at -7, so a curve that is not read returns -7.
double head_by_name(const CurveCase& c, double q, double n, bool is_head) {
  const double m = 3.0, d = 0.7, cc = 1.1, delta = 0.9, theta = 1.05;
  double y = -7.0;
  (is_head ? KAV_COMPR_HEADCRV : KAV_COMPR_EFFCRV)(c.rec.data(), c.coef.data(), &q, &m, &n, c.speeds.data(), &d,
                                                   &c.mode, &cc, &delta, &theta, &y);
  return y;
}

TEST(ComprNamedBlocks, LineCurvesByName) {
  const CurveCase cases[] = {
      {{1, 1, 1, 0, 8, 0, 1, 0}, {1.0, 0.2, 0.01, -0.3, 0.02, 0.5, -0.1, 0.001}, {0.0}, 0},
      {{2, 2, 1, 0, 4, 0, 2, 0}, {10.0, -1.0, 0.1, -0.01, 12.0, -1.5, 0.2, -0.02}, {80.0, 120.0}, 0},
      {{2, 4, 3, 0, 5, 1, 1, 0}, {5.0, 0.3, -0.02, 0.001, 1.8}, {100.0}, 3},
      {{2, 3, 1, 0, 4, 0, 2, 0}, {10.0, -1.0, 0.1, -0.01, 12.0, -1.5, 0.2, -0.02}, {80.0, 120.0}, 5},
  };
  for (const bool is_head : {true, false})
    for (const CurveCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "form " << c.rec[0] << " flow " << c.rec[1] << " head " << is_head);
      const double q = 4.0, n = 95.0;
      CurveInputs<double> in;
      in.coef = c.coef.data(), in.speeds = c.speeds.data();
      in.q = q, in.m = 3.0, in.n = n, in.d = 0.7, in.mode = c.mode, in.c = 1.1, in.delta = 0.9, in.theta = 1.05;
      double want = -7.0;
      line_curve_value(CurveRecord{c.rec.data()}, in, is_head, want);
      EXPECT_EQ(head_by_name(c, q, n, is_head), want);

      // directions: 1 by Q, 2 by N
      const Int two = 2;
      const double m = 3.0, d = 0.7, cc = 1.1, delta = 0.9, theta = 1.05;
      // Two directions in one call: gy[0] receives the derivative by flow and gy[1] the derivative
      // by speed. The other inputs have zero seeds.
      const double gq[2] = {1.0, 0.0}, gn[2] = {0.0, 1.0}, zeros[2] = {0.0, 0.0};
      const std::vector<double> gcoef(2 * c.coef.size(), 0.0), gs(2 * c.speeds.size(), 0.0);
      // Starts at 0 while want starts at -7. A curve that neither the template nor the twin reads
      // would pass the comparison above but fail the one below.
      double y = 0.0, gy[2] = {0.0, 0.0};
      (is_head ? G_KAV_COMPR_HEADCRV : G_KAV_COMPR_EFFCRV)(&two, c.rec.data(), c.coef.data(), gcoef.data(), &two, &q,
                                                           gq, &two, &m, zeros, &two, &n, gn, &two, c.speeds.data(),
                                                           gs.data(), &two, &d, zeros, &two, &c.mode, &cc, &delta,
                                                           zeros, &two, &theta, zeros, &two, &y, gy, &two);
      EXPECT_EQ(y, want);
      // Relative steps, 4e-6 in flow and 9.5e-5 in speed. The speed stays well away from the lines
      // at 80, 100 and 120, so the difference does not straddle one of them.
      const double hq = 1e-6 * q, hn = 1e-6 * n;
      const double dq = (head_by_name(c, q + hq, n, is_head) - head_by_name(c, q - hq, n, is_head)) / (2 * hq);
      const double dn = (head_by_name(c, q, n + hn, is_head) - head_by_name(c, q, n - hn, is_head)) / (2 * hn);
      EXPECT_NEAR(gy[0], dq, 1e-6 * (1 + std::fabs(dq)));
      EXPECT_NEAR(gy[1], dn, 1e-6 * (1 + std::fabs(dn)));
    }
}

// A polynomial head curve with fewer than its eight coefficients is not read: the result stays,
// and the twin leaves its derivatives too.
TEST(ComprNamedBlocks, UnreadableCurveLeavesTheResult) {
  const CurveCase c{{1, 1, 1, 0, 4, 0, 1, 0}, {1.0, 2.0, 3.0, 4.0}, {0.0}, 0};
  EXPECT_EQ(head_by_name(c, 4.0, 95.0, true), -7.0);
  const Int one = 1;
  // The scalar inputs are seeded with 1, so derivatives left at their start value are not the
  // result of empty seeds.
  const double q = 4.0, m = 3.0, n = 95.0, d = 0.7, cc = 1.1, delta = 0.9, theta = 1.05, g1 = 1.0;
  const std::vector<double> gcoef(c.coef.size(), 0.0);
  // Markers that differ from 0: a twin that cleared its outputs on leaving early would be caught
  // as well.
  double y = -7.0, gy = 5.0, gs = 0.0;
  G_KAV_COMPR_HEADCRV(&one, c.rec.data(), c.coef.data(), gcoef.data(), &one, &q, &g1, &one, &m, &g1, &one, &n, &g1,
                      &one, c.speeds.data(), &gs, &one, &d, &g1, &one, &c.mode, &cc, &delta, &g1, &one, &theta, &g1,
                      &one, &y, &gy, &one);
  EXPECT_EQ(y, -7.0);
  EXPECT_EQ(gy, 5.0);
}

TEST(ComprNamedBlocks, SurgeCurveByName) {
  // The named surge routine has no argument for the number of line speeds, so the shared position
  // word supplies it; the template is handed the same 3 directly. Words count from 1, hence the
  // index less one. The value must match the length of speeds.
  COMPR_IDX[idx_word::kLineSpeeds - 1] = 3;
  struct Case {
    std::vector<Int> rec;
    std::vector<double> coef;
    Int mode;
  };
  const std::vector<double> speeds{80.0, 100.0, 120.0};
  // Three forms: a curve with three coefficients, a scaled curve with a single one, and a table
  // with one value per speed, 2.0, 2.6 and 3.1 at 80, 100 and 120.
  for (const Case& c :
       {Case{{1, 2, 0, 0, 3, 0, 0, 0}, {1.0, 0.02, 0.0001}, 0}, Case{{2, 1, 0, 0, 1, 1, 0, 0}, {2.5}, 0},
        Case{{3, 4, 0, 0, 3, 0, 0, 0}, {2.0, 2.6, 3.1}, 3}}) {
    SCOPED_TRACE(testing::Message() << "form " << c.rec[0]);
    const double n = 95.0, d = 0.7, mw = 20.0, v = 1.3, cc = 1.0, delta = 0.9, theta = 1.05;
    CurveInputs<double> in;
    in.coef = c.coef.data(), in.speeds = speeds.data();
    in.n = n, in.d = d, in.mw = mw, in.v = v, in.mode = c.mode, in.c = cc, in.delta = delta, in.theta = theta;
    double want = -7.0, y = -7.0;
    surge_value(CurveRecord{c.rec.data()}, in, 3, want);
    KAV_COMPR_SURGECRV(c.rec.data(), c.coef.data(), &n, speeds.data(), &d, &mw, &v, &c.mode, &cc, &delta, &theta, &y);
    EXPECT_EQ(y, want);

    const Int one = 1;
    // Speed alone is seeded, so gy is the derivative by n with the diameter, molecular weight,
    // volume and correction factors held fixed.
    const double gn = 1.0, zero = 0.0;
    const std::vector<double> gcoef(c.coef.size(), 0.0), gs(speeds.size(), 0.0);
    double yt = 0.0, gy = 0.0;
    G_KAV_COMPR_SURGECRV(&one, c.rec.data(), c.coef.data(), gcoef.data(), &one, &n, &gn, &one, speeds.data(),
                         gs.data(), &one, &d, &zero, &one, &mw, &zero, &one, &v, &zero, &one, &c.mode, &cc, &delta,
                         &zero, &one, &theta, &zero, &one, &yt, &gy, &one);
    EXPECT_EQ(yt, want);
    auto at = [&](double nn) {
      double r = 0.0;
      KAV_COMPR_SURGECRV(c.rec.data(), c.coef.data(), &nn, speeds.data(), &d, &mw, &v, &c.mode, &cc, &delta, &theta,
                         &r);
      return r;
    };
    // The step is 9.5e-5 around 95, so both evaluations of the table lie between the speeds 80 and
    // 100.
    const double h = 1e-6 * n, dn = (at(n + h) - at(n - h)) / (2 * h);
    // The tolerance is absolute for small slopes and relative for large ones, which keeps a slope
    // near zero testable.
    EXPECT_NEAR(gy, dn, 1e-6 * (1 + std::fabs(dn)));
  }
}

}  // namespace
}  // namespace qrorb::compr::test
