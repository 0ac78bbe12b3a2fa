// One stage's rows on a hand vector: every row recomputed here from the stage equations with the
// test's own property, molecular-weight and correlation calls, on a unit-factor record whose words
// all differ; the guarded logarithm at its documented points; the percent speed; the work rows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "compressors/stage_slots.h"
#include "kit/thermo_defaults.h"
#include "models/compressors/ccomp_stage.h"
#include "qrorb/ccomp.h"
#include "qrorb/components.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

// Positions of a stage of two components and two sections from position 2, the speed at 1, in
// the normal form without work values (the documented layout, written out).
enum Pos : int { kSpeed = 1, CCOMP_TEST_STAGE_SLOTS, kLast = kY2 };

// Fixture holding one hand-laid stage and the argument arrays a stage call needs. The tests change
// `x`, `gen` or the coefficient tables, run KAV_CCSTAGE, and compare the rows with arithmetic done
// here. Positions in `x` count from 1, as in `Pos`, so each access subtracts 1.
class StageRows : public HostFixture {
 protected:
  // WorkRowsByTheirCounts also calls this in the middle of a test to get a fresh `x` after
  // shifting its slots. It leaves `gen` and `ierr` as they are, so a test that changes those must
  // set them again itself.
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host({"METHANE", "ETHANE"});
    topt = kit::internal_thermo_options(1, 2);
    x.assign(kLast, 0.0);
    // The values do not solve the stage equations: Fout 501 against Fin 500 leaves a row of 1, and
    // Y1 0.87 against X1 0.88 leaves -0.01. Nonzero rows let a lost term or a wrong sign show,
    // which a converged state would hide. Slots that feed the same row should keep distinct values
    // for the same reason.
    const std::vector<std::pair<int, double>> v = {
        {kSpeed, 9000}, {kPb, 510},   {kPg, 480},   {kRho, 0.93},  {kPl, 31},    {kPle, 29},   {kOl, 1.5},
        {kMl, 1.02},    {kQ, 150},    {kQs, 110},   {kSm, 33},     {kHp, 30.5},  {kHe, 30.1},  {kOh, 0.2},
        {kMh, 1.01},    {kEta, 79},   {kEtae, 78},  {kOe, 0.7},    {kMe, 0.99},  {kTr, 1.2},   {kCr, 1.9},
        {kFin, 500},    {kTin, 80},   {kPin, 300},  {kHin, -32.1}, {kVin, 17.5}, {kX1, 0.88},  {kX2, 0.12},
        {kMw, 17.6},    {kT1, 130},   {kP1, 430},   {kH1, -31.4},  {kDh1, 0.71}, {kDh2, 0.69}, {kDh, 1.41},
        {kZ0, 0.95},    {kZ1, 0.94},  {kZ2, 0.93},  {kZt0, 512},   {kZt1, 555},  {kZt2, 598},  {kZtm1, 533},
        {kZtm2, 577},   {kHp1, 15.1}, {kHp2, 15.3}, {kM, 8.8},     {kFout, 501}, {kTout, 180}, {kPout, 560},
        {kHout, -30.6}, {kVout, 9.8}, {kY1, 0.87},  {kY2, 0.13}};
    for (const auto& [p, val] : v) x[static_cast<std::size_t>(p - 1)] = val;
  }

  // KAV_CCSTAGE from row `row` with the test's forms and coefficients.
  std::vector<double> rows(qr_int row0, qr_int& row) {
    // NaN marks a row as unwritten. Any comparison with NaN fails, so a skipped row cannot pass as
    // a zero residual, and a write outside the stage's range can be detected too.
    std::vector<double> f(80, std::nan(""));
    // `row` goes in as the number of rows already written and comes back advanced by the stage's
    // own count, so the first row lands in f[row0].
    row = row0;
    const qr_int stage = 1, nsec = 2, nc = 2, head_form = 3, eff_form = 3, surge_form = 2, nhc = 8, nec = 8, nsc = 3;
    const qr_int speed_pos = kSpeed, first = kPb, phase = 1, iuser = 0, lun = kMessageUnit;
    // Only the first coefficient of each table is nonzero. Head and efficiency then come out as
    // the constants 31 and 77, and the surge volume as 1.25 times the percent speed, which keeps
    // the expected values simple enough to write by hand.
    double headc[8] = {31.0}, effc[8] = {77.0}, surgec[3] = {1.25}, c0[8] = {};
    qr_int ix[8] = {};
    const double diam = 30.0, base = 10000.0;
    // `phi` is one array of six cut into three pieces of two, one entry per component, so `nc`
    // cannot grow without enlarging it. The closing 3 is the length of the model name "CC1" and
    // must change with it.
    KAV_CCSTAGE(model.data(), &stage, x.data(), f.data(), &row, fac.data(), topt.data(), gen.data(), &nsec, &nc,
                comps.data(), &diam, &head_form, &nhc, headc, c0, ix, &eff_form, &nec, effc, c0, ix, &surge_form,
                &nsc, surgec, c0, ix, &spd_code, &base, &speed_pos, &first, &phase, res1.data(), res2.data(),
                phi.data(), phi.data() + 2, phi.data() + 4, dx.data(), &iuser, &lun, &ierr, 3);
    return f;
  }

  double at(int p) const { return x[static_cast<std::size_t>(p - 1)]; }
  // Scale and offset turn a slot's value into the absolute temperature the gas equations use: T1
  // of 130 gives 1.5 * 130 + 460 = 655. `pres` works alike, P1 of 430 giving 1.7 * 430 + 0.5 =
  // 731.5.
  double temp(int p) const { return fac[5] * at(p) + fac[6]; }
  double pres(int p) const { return fac[7] * at(p) + fac[8]; }
  // The vapour record of the property call at the suction composition, temperature and pressure.
  std::array<double, KAV_THERMO_RES_WORDS> props(double t, double p) {
    std::array<double, KAV_THERMO_RES_WORDS> r1{}, r2{};
    std::array<double, 6> ph{};
    const qr_int phase = 1, nc = 2;
    qr_int err = 0;
    // Temperature and pressure go in as the slots hold them, without `temp` or `pres`. The
    // composition is the suction one even for the discharge state. In the record returned, the row
    // test reads word 0 as Z, word 1 as the volume and word 2 as the enthalpy.
    KAV_THERMO(topt.data(), &phase, &nc, comps.data(), &x[kX1 - 1], &x[kX1 - 1], &t, &p, r1.data(), r2.data(),
               ph.data(), ph.data() + 2, ph.data() + 4, dx.data(), &err);
    EXPECT_EQ(err, 0);
    return r2;
  }

  const std::string model = "CC1";
  // Words 1 to 11 all differ, so a row that picks up the wrong factor gives a different number.
  // With factors of 1 such a mix-up would go unnoticed.
  std::array<double, 12> fac = {0.0, 1.1, 1.2, 1.3, 1.4, 1.5, 460.0, 1.7, 0.5, 1.9, 2.1, 2.3};
  std::vector<qr_int> topt, gen = std::vector<qr_int>(64, 0);
  std::array<qr_int, 2> comps = {1, 2};
  qr_int spd_code = 1, ierr = 0;
  // `res2` copies `res1`, which works because members are initialised in the order they are
  // declared; keep `res1` ahead of it.
  std::vector<double> x, res1 = std::vector<double>(KAV_THERMO_RES_WORDS), res2 = res1, phi = std::vector<double>(6),
                         dx = std::vector<double>(64);
};

// Starts at row 4 instead of 0 to prove that the stage honours the incoming offset. The expected
// list follows the order in which the rows are written, so its positions are part of what is
// checked.
TEST_F(StageRows, EveryRowOfTheNormalFormOnAHandVector) {
  qr_int row = 0;
  const std::vector<double> f = rows(4, row);
  ASSERT_EQ(row, 4 + 2 + 8 * 2 + 20);  // NC + 8n + 20 rows, none for work values
  EXPECT_EQ(ierr, 0) << messages();
  const double* w = fac.data();
  double mw = 0.0;
  const qr_int nc = 2;
  KAV_STREAMMW(&nc, comps.data(), &x[kX1 - 1], &mw);
  const auto inner = props(at(kT1), at(kP1));
  const auto out = props(at(kTout), at(kPout));
  // 9000 over a base of 10000 is 90 percent, so the surge relation gives 1.25 * 90 = 112.5 and its
  // row 110 - 112.5 = -2.5.
  const double n = 100.0 * 9000.0 / 10000.0;  // percent of the base correlation speed
  auto L = [](double r) { return std::log(r); };
  const std::vector<double> want = {
      at(kY1) - at(kX1),
      at(kY2) - at(kX2),
      w[11] * at(kM) - w[4] * at(kFin) * at(kMw) / 1000.0,
      at(kFout) - at(kFin),
      at(kMw) - mw,
      60.0 * w[2] * at(kQ) * pres(kPin) - 10.731 * at(kZ0) * w[4] * at(kFin) * temp(kTin),
      0.0198 * at(kEta) * w[1] * at(kPg) - w[11] * at(kM) * w[3] * at(kHp),
      at(kRho) * at(kPb) - at(kPg),
      at(kPb) - at(kPg) - at(kPl),
      at(kPl) - at(kPle) * at(kMl) - at(kOl),
      at(kQs) - 1.25 * n,
      at(kSm) * at(kQs) - 100.0 * (at(kQ) - at(kQs)),
      at(kTr) * temp(kTin) - temp(kTout),
      at(kCr) * pres(kPin) - pres(kPout),
      10.731 * at(kZ0) * temp(kTin) - w[10] * at(kVin) * pres(kPin),
      w[5] * at(kZt0) - at(kZ0) * temp(kTin),
      at(kH1) - inner[2],
      at(kZ1) - inner[0],
      w[5] * at(kZt1) - at(kZ1) * temp(kT1),
      at(kHout) - out[2],
      at(kZ2) - out[0],
      w[5] * at(kZt2) - at(kZ2) * temp(kTout),
      at(kVout) - out[1],
      at(kHin) - at(kH1) + at(kDh1),
      at(kZtm1) - 0.5 * (at(kZt0) + at(kZt1)),
      w[3] * at(kHp1) * at(kMw) - 1.545264 * w[5] * at(kZtm1) * L(pres(kP1) / pres(kPin)),
      w[3] * at(kHp1) * at(kMw) - 7.7816 * at(kEta) * w[9] * at(kDh1),
      at(kH1) - at(kHout) + at(kDh2),
      at(kZtm2) - 0.5 * (at(kZt1) + at(kZt2)),
      w[3] * at(kHp2) * at(kMw) - 1.545264 * w[5] * at(kZtm2) * L(pres(kPout) / pres(kP1)),
      w[3] * at(kHp2) * at(kMw) - 7.7816 * at(kEta) * w[9] * at(kDh2),
      at(kP1) - at(kPin) - (at(kPout) - at(kPin)) / 2.0,
      at(kHp1) + at(kHp2) - at(kHp),
      at(kDh1) + at(kDh2) - at(kDh),
      31.0 - at(kHe),
      at(kHp) - at(kHe) * at(kMh) - at(kOh),
      77.0 - at(kEtae),
      at(kEta) - at(kEtae) * at(kMe) - at(kOe),
  };
  ASSERT_EQ(want.size(), 38u);
  // The tolerance is absolute for rows near zero and relative for large ones, since the gas-law
  // rows subtract terms in the millions.
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(f[4 + i], want[i], 1e-10 * (1.0 + std::fabs(want[i]))) << "row " << i + 1 << " of the stage";
  EXPECT_TRUE(std::isnan(f[3]) && std::isnan(f[4 + 38])) << "rows outside the stage's written";
}

TEST_F(StageRows, WorkRowsByTheirCounts) {
  struct Case {
    qr_int in, out;
    std::vector<double> want;  // the work rows, after the loss relation (row NC + 8)
  };
  // Work values from the stage's slot 8; the performance block moves behind them.
  const std::vector<Case> cases = {
      {2, 0, {-4 - 6 + 510}},
      {2, 1, {-4 - 6 + 510 - 7, 9 + 7}},
      {0, 1, {510 - 7}},
  };
  for (const Case& c : cases) {
    gen[GEN_OPT_INLET_WORK] = c.in, gen[GEN_OPT_OUTLET_WORK] = c.out;
    // All four work values go in directly behind kMl, and the erasures below take out those the
    // case does not use. The vector grows by 2, 4 and 1 slots in the three cases. Inlet values
    // must be erased first, because the outlet offset `kMl + c.in` counts on that.
    x.insert(x.begin() + kMl, {-4.0, -6.0, 7.0, 9.0});  // W1 W2 Wo1 Wo2 (those used)
    if (c.in == 0) x.erase(x.begin() + kMl, x.begin() + kMl + 2);
    if (c.out == 0) x.erase(x.begin() + kMl + c.in, x.begin() + kMl + c.in + 2);
    if (c.in > 0 && c.out == 1) {
      // both kinds: two outlet work slots
    } else if (c.out == 1) {
      // With outlet work alone there is a single slot, Wo1 = 7, so the 9 is dropped. The one work
      // row is then 510 - 7 = 503.
      x.erase(x.begin() + kMl + 1);
    }
    qr_int row = 0;
    const std::vector<double> f = rows(0, row);
    EXPECT_EQ(row, 2 + 16 + 20 + static_cast<qr_int>(c.want.size())) << c.in << " " << c.out;
    // Two component rows and eight more come before the work rows, so they start at f[10]. With
    // both kinds present the first is -4 - 6 + 510 - 7 = 493 and the second 9 + 7 = 16.
    for (std::size_t k = 0; k < c.want.size(); ++k) EXPECT_DOUBLE_EQ(f[2 + 8 + k], c.want[k]) << c.in << " " << c.out;
    SetUp();
  }
}

// The twin G_KAV_CCSTAGE: the same values, and derivatives along the inner temperature and the
// speed against central differences of KAV_CCSTAGE.
TEST_F(StageRows, TwinAgainstTheBaseAndDifferences) {
  qr_int row = 0;
  const std::vector<double> base = rows(0, row);
  const qr_int g_p = 2, ld = 2, nrows = row;
  std::vector<double> gx(x.size() * ld, 0.0), f(80, 0.0), gf(80 * ld, 0.0);
  // Derivatives are stored with the direction running fastest: entry (position - 1) * ld + d.
  // Direction 0 is seeded on T1 and direction 1 on the speed; the loop over `d` below relies on
  // that order.
  gx[static_cast<std::size_t>((kT1 - 1) * ld)] = 1.0;
  gx[static_cast<std::size_t>((kSpeed - 1) * ld + 1)] = 1.0;
  const qr_int stage = 1, nsec = 2, nc = 2, head_form = 3, eff_form = 3, surge_form = 2, nhc = 8, nec = 8, nsc = 3;
  const qr_int speed_pos = kSpeed, first = kPb, phase = 1, iuser = 0, lun = kMessageUnit, l100 = 100;
  // The seeds for the coefficients, diameter and base speed are zero, so those count as constants
  // and the derivatives come from the two seeded variables alone.
  double headc[8] = {31.0}, effc[8] = {77.0}, surgec[3] = {1.25}, c0[8] = {}, g_c[800] = {}, zero[100] = {};
  qr_int ix[8] = {};
  const double diam = 30.0, speed_base = 10000.0;
  std::vector<double> g_res1(res1.size() * ld), g_res2 = g_res1, g_phi(6 * ld);
  qr_int r = 0;
  G_KAV_CCSTAGE(&g_p, model.data(), &stage, x.data(), gx.data(), &ld, f.data(), gf.data(), &ld, &r, fac.data(),
                topt.data(), gen.data(), &nsec, &nc, comps.data(), &diam, zero, &l100, &head_form, &nhc, headc, g_c,
                &ld, c0, ix, &eff_form, &nec, effc, g_c, &ld, c0, ix, &surge_form, &nsc, surgec, g_c, &ld, c0, ix,
                &spd_code, &speed_base, zero, &l100, &speed_pos, &first, &phase, res1.data(), g_res1.data(), &ld,
                res2.data(), g_res2.data(), &ld, phi.data(), g_phi.data(), &ld, phi.data() + 2, g_phi.data() + 2 * ld,
                &ld, phi.data() + 4, g_phi.data() + 4 * ld, &ld, dx.data(), &iuser, &lun, &ierr, 3);
  ASSERT_EQ(r, nrows);
  EXPECT_EQ(ierr, 0);
  for (qr_int i = 0; i < nrows; ++i) EXPECT_EQ(f[static_cast<std::size_t>(i)], base[static_cast<std::size_t>(i)]);
  for (int d = 0; d < 2; ++d) {
    const int pos = d == 0 ? kT1 : kSpeed;
    // The step scales with the variable, 1.3e-4 for T1 at 130 and 9e-3 for the speed at 9000. The
    // moves of +h, -2h and +h bring `x` back to its start, up to rounding, before the next
    // direction.
    const double h = 1e-6 * std::fabs(x[static_cast<std::size_t>(pos - 1)]);
    x[static_cast<std::size_t>(pos - 1)] += h;
    const std::vector<double> up = rows(0, row);
    x[static_cast<std::size_t>(pos - 1)] -= 2 * h;
    const std::vector<double> down = rows(0, row);
    x[static_cast<std::size_t>(pos - 1)] += h;
    for (qr_int i = 0; i < nrows; ++i) {
      const double want = (up[static_cast<std::size_t>(i)] - down[static_cast<std::size_t>(i)]) / (2 * h);
      EXPECT_NEAR(gf[static_cast<std::size_t>(i * ld + d)], want, 1e-5 * (1.0 + std::fabs(want)))
          << "row " << i + 1 << " direction " << d;
    }
  }
}

// A form reading more coefficients than its table holds is not evaluated: the stage counts one
// error with a box, reads nothing past the table, and writes the row with a result of 0.
TEST_F(StageRows, FormsReadingPastTheTableAreRefused) {
  struct Case {
    const char* what;
    qr_int head_form, nhc, eff_form, nec, surge_form, nsc;
    std::size_t row;  // the correlation's row, counted from 0
    int slot;         // the variable the row compares the result with
    const char* reads;
  };
  const Case cases[] = {
      {"head polynomial with 4", 1, 4, 3, 8, 2, 3, 34, kHe, " The form reads  8 coefficients; the table"},
      {"efficiency fan law with 3", 3, 8, 2, 3, 2, 3, 36, kEtae, " The form reads  4 coefficients; the table"},
      {"surge quadratic with 2", 3, 8, 3, 8, 1, 2, 10, kQs, " The form reads  3 coefficients; the table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear(kMessageUnit);
    // `ierr` outlives each pass of the loop, so zeroing it above makes the count of 1 below belong
    // to this call.
    ierr = 0;
    std::vector<double> f(80, std::nan(""));
    qr_int row = 0;
    const qr_int stage = 1, nsec = 2, nc = 2, speed_pos = kSpeed, first = kPb, phase = 1, iuser = 0,
                 lun = kMessageUnit;
    // Each table exactly its size, so a read past it shows.
    std::vector<double> headc(static_cast<std::size_t>(c.nhc), 31.0), effc(static_cast<std::size_t>(c.nec), 77.0),
        surgec(static_cast<std::size_t>(c.nsc), 1.25), c0(8, 0.0);
    std::vector<qr_int> ix(8, 0);
    const double diam = 30.0, base = 10000.0;
    KAV_CCSTAGE(model.data(), &stage, x.data(), f.data(), &row, fac.data(), topt.data(), gen.data(), &nsec, &nc,
                comps.data(), &diam, &c.head_form, &c.nhc, headc.data(), c0.data(), ix.data(), &c.eff_form, &c.nec,
                effc.data(), c0.data(), ix.data(), &c.surge_form, &c.nsc, surgec.data(), c0.data(), ix.data(),
                &spd_code, &base, &speed_pos, &first, &phase, res1.data(), res2.data(), phi.data(), phi.data() + 2,
                phi.data() + 4, dx.data(), &iuser, &lun, &ierr, 3);
    EXPECT_EQ(row, 38);
    EXPECT_EQ(ierr, 1) << messages();
    const double v = at(c.slot);
    // With a result of 0 the row is the slot's value with the sign it has in that row. Surge is
    // slot minus result, giving 110; head and efficiency are result minus slot, giving -30.1 and
    // -78.
    EXPECT_EQ(f[c.row], c.slot == kQs ? v : -v);
    EXPECT_NE(messages().find(c.reads), std::string::npos) << messages();
  }
}

// Below 1e-4 the logarithm is replaced by its tangent there, log(1e-4) + (x - 1e-4) * 1e4, which
// stays finite for zero and negative arguments. At 0 that is -1 - 9.2103 = -10.2103.
TEST(GuardedLogarithm, TangentBelowTheThreshold) {
  struct Case {
    double x, want;
  };
  const std::vector<Case> cases = {
      {0.0, -1.0 - 9.210340371976182},
      {1e-4, std::log(1e-4)},
      {-1.0, (-1.0 - 1e-4) * 1e4 - 9.210340371976182},
      {2.5, std::log(2.5)},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(compressors::guarded_log(c.x), c.want) << c.x;
  // EXPECT_DOUBLE_EQ lets the last few bits differ; at the threshold, where tangent and logarithm
  // meet, the value must be exactly equal.
  EXPECT_EQ(compressors::guarded_log(1e-4), std::log(1e-4));
}

}  // namespace
}  // namespace qrorb::test
