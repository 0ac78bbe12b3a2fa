// The measurement model's sizes, rows and report against hand arithmetic: the sizes of its
// shapes, the source the selector picks (halves away from zero, clipped, a NaN refused), the
// structural form's source sum, conversion by units against SI factors written here, weighted
// errors and an invalid option, and the report's cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "measurement/meas_fixture.h"
#include "models/measurement/measurement_twins.h"
#include "qrorb/host.hpp"
#include "qrorb/units.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

class MeasRowsTest : public HostFixture {};

qr_int unit_of(const char* name) {
  qr_int u = 0, err = 0;
  KAV_EUCINDEX(name, &u, &err, static_cast<qr_len>(std::strlen(name)));
  EXPECT_EQ(err, 0) << name;
  return u;
}

struct Shape {
  qr_int nm, ns, mp, pc;
  std::vector<qr_int> we;
  std::vector<qr_int> pidx = {}, midx = {};
  std::vector<double> a = {}, b = {};
  void fill() {
    const auto n = static_cast<std::size_t>(nm > 0 ? nm : 1);
    if (pidx.empty()) pidx.assign(n, 0);
    if (midx.empty()) midx.assign(n, 0);
    if (a.empty()) a.assign(n, 1.0);
    if (b.empty()) b.assign(n, 0.0);
    if (we.empty()) we.assign(n, 0);
  }
  std::vector<qr_int> sizes() {
    fill();
    std::vector<qr_int> s(3);
    KAV_MEASNMZ(&nm, &ns, &mp, &pc, we.data(), &s[0], &s[1], &s[2]);
    return s;
  }
  std::vector<double> rows(const std::vector<double>& x, qr_int& err, double fill_value = 99.0) {
    const auto s = sizes();
    std::vector<double> f(static_cast<std::size_t>(s[1]) + 1, fill_value);
    const qr_int unit = kMessageUnit;
    KAV_MEASRES("MEAS1", x.data(), f.data(), &nm, &ns, &mp, &pc, we.data(), pidx.data(), midx.data(), a.data(),
                b.data(), nullptr, nullptr, &unit, &err, 5);
    EXPECT_EQ(f.back(), fill_value);
    f.pop_back();
    return f;
  }
};

TEST_F(MeasRowsTest, Sizes) {
  struct Case {
    Shape shape;
    std::vector<qr_int> sizes;
  };
  std::vector<Case> cases = {
      {{2, 3, 1, 1, {0, 2}}, {17, 5, 22}},
      {{0, 3, 1, 1, {0}}, {1, 0, 0}},
      {{0, 1, 1, 1, {0}}, {0, 0, 0}},
      {{1, 1, 0, 0, {1}}, {5, 2, 7}},
  };
  for (auto& c : cases) EXPECT_EQ(c.shape.sizes(), c.sizes);
}

TEST_F(MeasRowsTest, TheSelectorPicksTheNearestSource) {
  // NS = 3, one measurement: s, v1..v3 = 10, 20, 30, m = 4, b = 1, mu = 2: main = v - 1 - 8.
  struct Case {
    double s;
    double v;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  for (const Case& c : {Case{2.5, 30}, Case{2.49, 20}, Case{0.2, 10}, Case{-4, 10}, Case{9, 30}, Case{1.5, 20},
                        Case{nan, 10}, Case{inf, 30}, Case{-inf, 10}}) {
    Shape sh{1, 3, 1, 0, {0}};
    qr_int err = 0;
    EXPECT_EQ(sh.rows({c.s, 10, 20, 30, 4, 1, 2}, err)[0], c.v - 9.0) << c.s;
    EXPECT_EQ(err, 0);
  }
}

TEST_F(MeasRowsTest, StructuralFormUsesSourceOneAndAddsTheSourceSum) {
  host::set_int("SPAR", 1);
  Shape sh{1, 3, 1, 1, {1}};
  // s, v1..v3, c, m, b, mu, w, E
  const std::vector<double> x = {2.7, 10, 20, 30, 5, 4, 1, 2, 3, 0.5};
  qr_int err = 0;
  const auto f = sh.rows(x, err);
  EXPECT_EQ(f[0], 10 - 1 - 2 * 4 + 60);
  EXPECT_EQ(f[1], 5 - 4);  // the plant calculated value keeps its form
  EXPECT_EQ(f[2], 3 * (10 - 4) - 0.5 + 60);
  // The setting is asked on every call: without it, source 3 (s = 2.7) and no sum.
  host::set_int("SPAR", 0);
  const auto plain = sh.rows(x, err);
  EXPECT_EQ(plain[0], 30 - 1 - 2 * 4);
  EXPECT_EQ(plain[2], 3 * (30 - 4) - 0.5);
}

TEST_F(MeasRowsTest, ConversionByUnitsAndByFactors) {
  // Model value in F converted to plant C (exact); model KG/H to plant LB/H (1 lb = 0.45359237 kg,
  // the registry's factor within 1e-7).
  Shape sh{3, 1, 0, 1, {0, 0, 0}};
  sh.pidx = {unit_of("C"), unit_of("LB/H"), 0};
  sh.midx = {unit_of("F"), unit_of("KG/H"), unit_of("F")};
  sh.a = {1, 1, 1.8};
  sh.b = {0, 0, 32};
  // Per measurement: v, c, m, b.
  const std::vector<double> x = {0, 0, 212, 0, 0, 0, 100, 0, 0, 0, 10, 0};
  qr_int err = 0;
  const auto f = sh.rows(x, err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(f[0], -100.0, 1e-9);  // main: 0 - 0 - t
  EXPECT_NEAR(f[1], -100.0, 1e-9);  // c - t
  EXPECT_NEAR(f[3], -100.0 / 0.45359237, 1e-7 * 100.0 / 0.45359237);
  EXPECT_NEAR(f[5], -(1.8 * 10 + 32), 1e-12);  // PIDX 0: the factors
}

TEST_F(MeasRowsTest, WeightedErrorsAndAnInvalidOption) {
  Shape sh{3, 1, 0, 0, {1, 3, 2}};
  // Per measurement: v, m, b, [w, E].
  const std::vector<double> x = {10, 4, 1, 2, 5, 10, 4, 1, 2, 5, 10, 4, 1, 2, 5};
  qr_int err = 0;
  const auto f = sh.rows(x, err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(f, (std::vector<double>{5, 2 * 6 - 5, 5, 99, 5, 2 * 36 - 5}));
  expect_golden_file("measurement/golden/invalid_weighted_error.txt", messages());
}

TEST_F(MeasRowsTest, NoMeasurementWritesNothing) {
  Shape sh{0, 3, 1, 1, {0}};
  qr_int err = 0;
  double f[1] = {99};
  const double x[1] = {2};
  const qr_int unit = kMessageUnit;
  sh.fill();
  KAV_MEASRES("M", x, f, &sh.nm, &sh.ns, &sh.mp, &sh.pc, sh.we.data(), sh.pidx.data(), sh.midx.data(), sh.a.data(),
              sh.b.data(), nullptr, nullptr, &unit, &err, 1);
  EXPECT_EQ(f[0], 99);
}

TEST_F(MeasRowsTest, Reports) {
  struct Case {
    const char* golden;
    qr_int nm, ns, mp, pc;
    std::vector<qr_int> we;
    std::vector<std::string> descr, tags;
    std::vector<double> x;
  };
  const std::vector<Case> cases = {
      // PC = 1: the calculated column shows c (5e-11 as 0), the unit line the plant unit three times.
      {"report_plant_value",
       2,
       1,
       1,
       1,
       {0, 2},
       {"Feed flow", "Drum level"},
       {"FI-101", ""},
       {1e-11, 5e-11, 3, 0.25, 1.5, 0.5, 0.5, 7, 1.2, -0.4, 1, 2.5, 0.125}},
      // Two sources, no tag name, no multiplier: the selected source's texts.
      {"report_second_source",
       1,
       2,
       0,
       0,
       {1},
       {"Source one", "Source two"},
       {"", ""},
       {2.2, 11, 22, 20, 0.5, 3, 0.04}},
  };
  for (const Case& c : cases) {
    clear(kReportUnit);
    std::string descr, tags, punit, munit;
    for (const auto& d : c.descr) descr += (d + std::string(20, ' ')).substr(0, 20);
    for (const auto& t : c.tags) tags += (t + std::string(10, ' ')).substr(0, 10);
    for (qr_int j = 1; j <= c.nm; ++j) punit += "PSIA    ", munit += "KPA     ";
    const qr_int unit = kReportUnit;
    KAV_MEASRPT("MEAS1", "Plant data", c.x.data(), &c.nm, &c.ns, descr.data(), tags.data(), punit.data(),
                munit.data(), &c.mp, &c.pc, c.we.data(), "FULL", nullptr, &unit, nullptr, nullptr, 5, 10, 20, 10, 8,
                8);
    expect_golden_file(std::string("measurement/golden/") + c.golden + ".txt", captured(kReportUnit));
  }
  clear(kReportUnit);
  const qr_int nm = 1, ns = 1, mp = 0, pc = 0, we = 0, unit = kReportUnit;
  const double x[3] = {1, 2, 3};
  KAV_MEASRPT("M", "D", x, &nm, &ns, "d", "t", "u", "v", &mp, &pc, &we, "NONE", nullptr, &unit, nullptr, nullptr, 1,
              1, 1, 1, 1, 1);
  EXPECT_EQ(captured(kReportUnit), "");
}

}  // namespace
}  // namespace qrorb::test
