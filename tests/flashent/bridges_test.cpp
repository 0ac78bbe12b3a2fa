// The derivative bridges to the activity terms and the equilibrium constants: quotients against
// the closed operations, the step rules, the seeding rules, and what the caller's arrays hold.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flashent/property_bridges.h"
#include "qrorb/electrolyte.h"
#include "qrorb/flashent_bridges.h"
#include "qrorb/host_records.hpp"
#include "qrorb/option_words.h"
#include "qrorb/wkalloc.h"
#include "qrorb/wksmgr.h"
#include "support/central_difference.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

constexpr qr_int kNc = 4;
const qr_int kChem[6] = {1, 0, 1, 0, 1, 0};
const qr_int kNoChem[6] = {1, 0, 0, 0, 1, 0};  // every evaluation counts one error

class Bridges : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    ids = load({"WATER", "NA+", "CL-", "METHANE"});
    opt[THERMO_OPT_TEMP_UNIT] = unit_number("K");
    opt[THERMO_OPT_PRES_UNIT] = unit_number("Pa");
    opt[THERMO_OPT_DIST_FIRST] = 1;
    opt[THERMO_OPT_DIST_LAST] = kNc;
  }
  std::vector<qr_int> ids, classes = {1, -1, -1, 1};
  Options opt;

  // The closed pair the bridge differentiates: KAV_THERMO then KAV_ZGAMMA.
  std::vector<double> pair(const std::vector<double>& x, double t, double p, const qr_int* desc = kChem) {
    Results r(kNc);
    const qr_int code = -1, nc = kNc;
    double dx = 0.0;
    std::vector<double> out(kNc, 0.0);
    KAV_THERMO(opt.data(), &code, &nc, ids.data(), x.data(), x.data(), &t, &p, r.res1.data(), r.res1.data(),
               r.phi1.data(), r.phi1.data(), r.k.data(), &dx, &r.ierr);
    KAV_ZGAMMA(&nc, ids.data(), classes.data(), opt.data(), desc, x.data(), &t, &p, r.phi1.data(), r.phi1.data(),
               r.k.data(), &dx, out.data(), &r.ierr);
    return out;
  }

  // One bridge call. Seeds: gx (ld rows per composition entry), gt, gp; the output gradient has
  // ld_out rows per entry, prefilled with a sentinel.
  struct Call {
    qr_int g_p = 3, ld = 6, ld_out = 6;
    std::vector<double> x = {0.9, 0.045, 0.045, 0.01};
    double t = 330.0, p = 2.0e5;
    std::vector<double> gx, gt, gp;
    std::vector<double> rec = std::vector<double>(20, 0.0), phi = std::vector<double>(kNc, 0.0),
                        k = std::vector<double>(kNc, 0.0), out = std::vector<double>(kNc, 0.0), gout;
    qr_int ierr = 0;
    Call() : gx(kNc * 6, 0.0), gt(6, 0.0), gp(6, 0.0) {}
    double grad(qr_int d, qr_int i) const { return gout[static_cast<std::size_t>((i - 1) * ld_out + d - 1)]; }
  };
  static constexpr double kSentinel = -123.25;
  void run(Call& c, const qr_int* desc = kChem) {
    c.gout.assign(static_cast<std::size_t>(kNc * c.ld_out), kSentinel);
    std::vector<double> grec(20 * 6, 0.0), gphi(kNc * 6, 0.0), gk(kNc * 6, 0.0);
    const qr_int nc = kNc, six = 6;
    double dslot = 0.0;
    G_KAV_ZGAMMA(&c.g_p, &nc, ids.data(), classes.data(), opt.data(), desc, c.x.data(), c.gx.data(), &c.ld, &c.t,
                 c.gt.data(), &c.ld, &c.p, c.gp.data(), &c.ld, c.rec.data(), grec.data(), &six, c.phi.data(),
                 gphi.data(), &six, c.k.data(), gk.data(), &six, &dslot, c.out.data(), c.gout.data(), &c.ld_out,
                 &c.ierr);
  }
  static void seed(std::vector<double>& g, qr_int ld, qr_int column, qr_int d, double v = 1.0) {
    g[static_cast<std::size_t>((column - 1) * ld + d - 1)] = v;
  }
};

TEST(BridgeSteps, StepRules) {
  struct Row {
    double v, activity, temperature;
  };
  const Row rows[] = {{5e-5, 1e-10, 1e-6}, {-2.0, -2e-6, 2e-6},  {300.0, 3e-4, 3e-4},
                      {0.0, 1e-10, 1e-6},  {-9e-5, 1e-10, 1e-6}, {1e-4, 1e-10, 1e-6}};
  for (const Row& r : rows) {
    EXPECT_DOUBLE_EQ(flashent::activity_step(r.v), r.activity) << r.v;
    EXPECT_DOUBLE_EQ(flashent::temperature_step(r.v), r.temperature) << r.v;
  }
}

// Temperature, pressure and every composition entry seeded, each in its own direction: the
// rows against central differences of the closed pair; the caller's inputs unchanged and its
// record, fugacity coefficients, K-values and output at the evaluation at the given point.
TEST_F(Bridges, ActivityQuotientsAgainstCentralDifferences) {
  Call c;
  c.g_p = 6;
  seed(c.gt, c.ld, 1, 1);
  seed(c.gp, c.ld, 1, 2);
  for (qr_int m = 1; m <= kNc; ++m) seed(c.gx, c.ld, m, 2 + m);
  const Call before = c;
  run(c);
  EXPECT_EQ(c.ierr, 0);
  EXPECT_EQ(c.x, before.x);
  EXPECT_EQ(c.t, before.t);
  EXPECT_EQ(c.p, before.p);
  EXPECT_EQ(c.out, pair(c.x, c.t, c.p));
  Results base = thermo(opt, -1, ids, c.x, c.x, c.t, c.p);
  EXPECT_EQ(c.phi, base.phi1);
  EXPECT_EQ(c.k, base.k);
  EXPECT_EQ(std::vector<double>(c.rec.begin(), c.rec.end()), std::vector<double>(base.res1.begin(), base.res1.end()));

  auto check = [&](qr_int d, const std::function<std::vector<double>(double)>& at, double h) {
    const auto ref = directional_differences(at, h);
    for (qr_int i = 1; i <= kNc; ++i)
      EXPECT_NEAR(c.grad(d, i), ref[static_cast<std::size_t>(i - 1)],
                  2e-5 * std::fabs(ref[static_cast<std::size_t>(i - 1)]) + 1e-7)
          << "direction " << d << " entry " << i;
  };
  check(
      1, [&](double u) { return pair(c.x, c.t + u, c.p); }, 1e-3);
  check(
      2, [&](double u) { return pair(c.x, c.t, c.p + u); }, 1.0);
  for (qr_int m = 1; m <= kNc; ++m)
    check(
        2 + m,
        [&](double u) {
          auto x = c.x;
          x[static_cast<std::size_t>(m - 1)] += u;
          return pair(x, c.t, c.p);
        },
        1e-6);
  EXPECT_NE(c.grad(3, 2), 0.0);
}

// The quotient uses the step of the rule exactly, whatever the seed's value; in a shared
// direction (a coloured pass) the inputs' quotients add; entries beyond g_p_ are not touched.
TEST_F(Bridges, SeedingRules) {
  // x(2) = 5e-5 seeded with 2.0 in direction 3: (F(x + 1e-10) - F(x)) / 1e-10 bit for bit.
  Call c;
  c.x = {0.9, 5e-5, 5e-5, 0.1};
  seed(c.gx, c.ld, 2, 3, 2.0);
  run(c);
  auto moved = c.x;
  moved[1] += 1e-10;
  const auto f0 = pair(c.x, c.t, c.p), f1 = pair(moved, c.t, c.p);
  for (qr_int i = 1; i <= kNc; ++i) {
    EXPECT_EQ(c.grad(3, i), (f1[static_cast<std::size_t>(i - 1)] - f0[static_cast<std::size_t>(i - 1)]) / 1e-10);
    EXPECT_EQ(c.grad(1, i), 0.0);
    EXPECT_EQ(c.grad(2, i), 0.0);
    for (qr_int d = 4; d <= c.ld_out; ++d) EXPECT_EQ(c.grad(d, i), kSentinel) << "row beyond g_p_";
  }
  // Temperature and entry 2 both in direction 1: the row is the sum of their quotients (the last
  // input's alone would drop the temperature's slopes of a coloured pass).
  Call both, first, second;
  seed(both.gt, both.ld, 1, 1);
  seed(both.gx, both.ld, 2, 1);
  seed(first.gt, first.ld, 1, 1);
  seed(second.gx, second.ld, 2, 1);
  run(both);
  run(first);
  run(second);
  for (qr_int i = 1; i <= kNc; ++i) EXPECT_EQ(both.grad(1, i), first.grad(1, i) + second.grad(1, i)) << i;
  // A seed beyond g_p_ (row 5 of 6) is no seed; a NaN seed is one.
  Call late, nan_seed;
  seed(late.gt, late.ld, 1, 5);
  seed(nan_seed.gt, nan_seed.ld, 1, 2, std::nan(""));
  run(late);
  run(nan_seed);
  for (qr_int i = 1; i <= kNc; ++i) {
    EXPECT_EQ(late.grad(5, i), kSentinel);
    EXPECT_TRUE(std::isfinite(nan_seed.grad(2, i)));
  }
  EXPECT_NE(nan_seed.grad(2, 2), 0.0);
}

// Without chemistry every evaluation counts one error: the error count is the evaluation count.
TEST_F(Bridges, OneEvaluationPerSeededInput) {
  struct Row {
    bool t, p;
    std::vector<qr_int> comps;
    qr_int evaluations;
  };
  const Row rows[] = {{false, false, {}, 1}, {true, false, {}, 2}, {true, true, {1, 3}, 5}};
  for (const Row& r : rows) {
    Call c;
    if (r.t) seed(c.gt, c.ld, 1, 1);
    if (r.p) seed(c.gp, c.ld, 1, 2);
    for (qr_int m : r.comps) seed(c.gx, c.ld, m, 3);
    run(c, kNoChem);
    EXPECT_EQ(c.ierr, r.evaluations);
    if (r.evaluations == 1) {
      for (qr_int i = 1; i <= kNc; ++i)
        for (qr_int d = 1; d <= c.g_p; ++d) EXPECT_EQ(c.grad(d, i), 0.0);
    }
  }
}

// With the work array's pool exhausted nothing is perturbed: one error, the gradient stays 0.
TEST_F(Bridges, NoScratchSliceCountsOneError) {
  qr_int pool = QRORB_PLEX_WORDS - qrorb::host::kHostPlexWords;
  qr_int all = WKA_DMALLOC(&pool);
  ASSERT_NE(all, 0);
  Call c;
  seed(c.gt, c.ld, 1, 1);
  run(c);
  EXPECT_EQ(c.ierr, 1);
  for (qr_int i = 1; i <= kNc; ++i) EXPECT_EQ(c.grad(1, i), 0.0);
  EXPECT_EQ(c.out, pair(c.x, c.t, c.p));
  WKA_DFREE(&all);
  EXPECT_EQ(qrorb::host::slice_words_in_use(), 0);
}

struct Krxn {
  std::vector<double> nu;  // 4 components x 2 reactions
  double lnkm[2] = {}, lnk[2] = {}, dlnk[2] = {};
  std::vector<double> glnk = std::vector<double>(2 * 4, -123.25);
};

// Equilibrium constants: the quotient in T with the step 1e-6 max(|T|, 1), bit for bit; pressure
// seeds ignored; the first and third results hold the given point's values; T = 0 gives a
// finite quotient.
TEST_F(Bridges, EquilibriumConstantQuotients) {
  const auto rx_ids = load({"WATER", "H+", "OH-", "NACL(S)", "NA+", "CL-"});
  const std::vector<double> nu = {-1, 1, 1, 0, 0, 0, 0, 0, 0, -1, 1, 1};
  const qr_int nr = 2, nc = 6, zero = 0, m1 = -1, two = 2, g_p = 3, ld = 4;
  auto closed = [&](double t, double* km, double* k, double* dk) {
    double p = 1e5;
    TFION_KRXN2(&t, &nr, &zero, &zero, nu.data(), nullptr, nullptr, &nc, rx_ids.data(), &zero, nullptr, nullptr, km,
                kChem, &m1, &zero, TFRUN_KBASE, nullptr, k, &p, dk, nullptr, &two);
  };
  struct Row {
    double t;
    qr_int t_dir, p_dir;
  };
  const Row rows[] = {{300.0, 2, 0}, {300.0, 0, 1}, {0.0, 1, 0}, {-50.0, 3, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.t);
    std::vector<double> gt(ld, 0.0), gp(ld, 0.0), g1(2 * ld, 7.0), g3(2 * ld, 7.0), gk(2 * ld, -123.25);
    if (r.t_dir > 0) gt[static_cast<std::size_t>(r.t_dir - 1)] = 2.0;
    if (r.p_dir > 0) gp[static_cast<std::size_t>(r.p_dir - 1)] = 1.0;
    double t = r.t, p = 1e5, km[2], k[2], dk[2];
    G_TFION_KRXN2(&g_p, &t, gt.data(), &ld, &nr, &zero, &zero, nu.data(), nullptr, nullptr, nullptr, &nc,
                  rx_ids.data(), &zero, nullptr, nullptr, km, g1.data(), &ld, kChem, &m1, &zero, TFRUN_KBASE, nullptr,
                  k, gk.data(), &ld, &p, gp.data(), &ld, dk, g3.data(), &ld);
    double km0[2], k0[2], dk0[2], km1[2], k1[2], dk1[2];
    closed(r.t, km0, k0, dk0);
    const double h = 1e-6 * std::max(std::fabs(r.t), 1.0);
    closed(r.t + h, km1, k1, dk1);
    EXPECT_EQ(t, r.t);
    for (int j = 0; j < 2; ++j) {
      EXPECT_EQ(k[j], k0[j]);
      EXPECT_EQ(km[j], km0[j]);
      EXPECT_EQ(dk[j], dk0[j]);
      for (qr_int d = 1; d <= g_p; ++d) {
        const double want = d == r.t_dir ? (k1[j] - k0[j]) / h : 0.0;
        EXPECT_EQ(gk[static_cast<std::size_t>(j * ld + d - 1)], want) << "direction " << d;
        EXPECT_TRUE(std::isfinite(gk[static_cast<std::size_t>(j * ld + d - 1)]));
      }
      EXPECT_EQ(gk[static_cast<std::size_t>(j * ld + 3)], -123.25);  // row beyond g_p_
    }
    EXPECT_EQ(g1, std::vector<double>(2 * ld, 7.0));
    EXPECT_EQ(g3, std::vector<double>(2 * ld, 7.0));
  }
  // At 300 K the quotient is d ln K / dT to the step's accuracy.
  std::vector<double> gt(ld, 0.0), gp(ld, 0.0), g(2 * ld, 0.0);
  gt[0] = 1.0;
  double t = 300.0, p = 1e5, km[2], k[2], dk[2];
  G_TFION_KRXN2(&g_p, &t, gt.data(), &ld, &nr, &zero, &zero, nu.data(), nullptr, nullptr, nullptr, &nc, rx_ids.data(),
                &zero, nullptr, nullptr, km, g.data(), &ld, kChem, &m1, &zero, TFRUN_KBASE, nullptr, k, g.data(), &ld,
                &p, gp.data(), &ld, dk, g.data(), &ld);
  closed(300.0, km, k, dk);
  for (int j = 0; j < 2; ++j) EXPECT_NEAR(g[static_cast<std::size_t>(j * ld)], dk[j], 1e-5 * std::fabs(dk[j]));
}

}  // namespace
}  // namespace qrorb::test
