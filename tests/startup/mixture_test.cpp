// Mixture averages, their derivative forms and their twins.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "qrorb/components.h"
#include "qrorb/units.h"
#include "startup/mixture_setup.h"
#include "support/central_difference.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

class Mixture : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    store_mixture_of_three();
  }
  const std::vector<qr_int> ids = {1, 2};
  const qr_int two = 2;
};

TEST_F(Mixture, MolecularWeightOfFlows) {
  struct Case {
    std::vector<double> f;
    qr_int n;
    double mw;
  };
  for (const Case& c : std::vector<Case>{{{1, 1}, 2, 10.0}, {{0, 0}, 2, 0.0}, {{1, 1}, 0, 0.0}, {{3, -1}, 2, -6.0}}) {
    double mw = -1;
    KAV_STREAMMW(&c.n, ids.data(), c.f.data(), &mw);
    EXPECT_DOUBLE_EQ(mw, c.mw);
  }
}

TEST_F(Mixture, MolecularWeightWithDerivatives) {
  const std::vector<double> f = {1, 1};
  double mw = 0;
  std::vector<double> dmw(2, 0.0);
  KAV_STRMMWDX(&two, ids.data(), f.data(), &mw, dmw.data());
  EXPECT_EQ(mw, 10.0);
  EXPECT_EQ(dmw, (std::vector<double>{-4.0, 4.0}));
  const std::vector<double> zero = {0, 0};
  std::vector<double> kept = {7.0, 8.0};
  KAV_STREAMMWDX(&two, ids.data(), zero.data(), &mw, kept.data());
  EXPECT_EQ(mw, 0.0);
  EXPECT_EQ(kept, (std::vector<double>{7.0, 8.0}));
}

TEST_F(Mixture, StandardLiquidVolume) {
  const std::vector<double> x = {1, 1};
  double v = 0;
  KAV_STDMVOL(&two, ids.data(), x.data(), &v);
  EXPECT_DOUBLE_EQ(v, 0.1);
  std::vector<double> dv(2, 0);
  KAV_STDMVDX(&two, ids.data(), x.data(), &v, dv.data());
  EXPECT_DOUBLE_EQ(v, 0.2);
  EXPECT_DOUBLE_EQ(dv[0], 0.05);
  EXPECT_DOUBLE_EQ(dv[1], 0.15);
  // A zero sum gives the plain sum.
  const std::vector<double> opposite = {1, -1};
  KAV_STDMVOL(&two, ids.data(), opposite.data(), &v);
  EXPECT_DOUBLE_EQ(v, -0.1);
}

TEST_F(Mixture, CriticalConstantAverages) {
  const std::vector<double> x = {0.25, 0.75};
  struct Case {
    qr_int code;
    double expected;
  };
  const qr_int r = unit_number("R"), psia = unit_number("PSIA");
  for (const Case& c : std::vector<Case>{{1, 0.25 * 59.8 + 0.75 * 1165.1},
                                         {2, 0.25 * 188.1 + 0.75 * 3200.1},
                                         {4, 0.25 * 0.305 + 0.75 * 0.229},
                                         {5, 0.0}}) {
    double out = -1;
    qr_int ierr = 0;
    const qr_int unit = c.code == 1 ? r : psia;
    KAV_STRMPROP(&c.code, &unit, &two, ids.data(), x.data(), &out, &ierr);
    EXPECT_NEAR(out, c.expected, 1e-9) << c.code;
    EXPECT_EQ(ierr, 0);
  }
  // No unit: the class default.
  const qr_int code = 1, none = 0, zero = 0;
  double out = 0, in_default = 0;
  qr_int ierr = 0;
  KAV_STRMPROP(&code, &none, &two, ids.data(), x.data(), &out, &ierr);
  const qr_int t_default = KAV_UNITSDEF[KAV_EUC_CLASS_TEMPERATURE];
  const double a = 0.25 * 59.8 + 0.75 * 1165.1;
  KAV_EUCX(&r, &t_default, &a, &in_default, &ierr);
  EXPECT_EQ(out, in_default);
  // An empty list converts 0 R.
  double empty = 0, zero_r = 0, zero_in_default = 0;
  KAV_STRMPROP(&code, &none, &zero, ids.data(), x.data(), &empty, &ierr);
  KAV_EUCX(&r, &t_default, &zero_r, &zero_in_default, &ierr);
  EXPECT_EQ(empty, zero_in_default);
  EXPECT_EQ(ierr, 0);
}

TEST_F(Mixture, HeatingValuesPerMass) {
  const std::vector<double> x = {0.5, 0.5};
  double hvn = 0, hvg = 0;
  KAV_STRMHV(&two, ids.data(), x.data(), &hvn, &hvg);
  // In BTU/LB when the default of the class is BTU/LB; in general f_m times that.
  const double w = 0.5 * 2.0 + 0.5 * 18.0;
  qr_int ierr = 0;
  const qr_int units[2] = {KAV_UNITSDEF[KAV_EUC_CLASS_SPECIFIC_ENERGY], unit_number("BTU/LB")}, signs[2] = {0, 1},
               n = 2, unused = 0, msg = 7;
  double f_m = 0, offset = 0;
  KAV_EUCCONV(units, signs, &n, &f_m, &offset, &unused, &msg, &ierr);
  EXPECT_NEAR(hvn, 0.5 * 103000.0 * f_m / w, 1e-9);
  EXPECT_NEAR(hvg, f_m * (0.5 * 122000.0 + 0.5 * 18900.0) / w, 1e-9);
  // A composition without mass gives 0, not a division by zero.
  const std::vector<double> none = {0, 0};
  KAV_STRMHV(&two, ids.data(), none.data(), &hvn, &hvg);
  EXPECT_EQ(hvn, 0.0);
  EXPECT_EQ(hvg, 0.0);
}

// Twins against central differences, with two directions that mix the composition.
class Twins : public Mixture {
 protected:
  static constexpr int kDirs = 2;
  static constexpr qr_int kLd = 3;  // leading dimension above g_p
  const std::vector<qr_int> ids3 = {1, 2, 3};
  const qr_int three = 3;
  const std::vector<double> x = {0.2, 0.5, 0.3};
  // Column j (component j) holds dx_j along directions 1 and 2.
  const std::vector<double> seed = {1.0, 0.3, 0.0, -0.5, -1.0, 0.2};

  std::vector<double> seeds() const {
    std::vector<double> g(static_cast<std::size_t>(kLd * 3), 99.0);
    for (int j = 0; j < 3; ++j)
      for (int d = 0; d < kDirs; ++d) g[j * kLd + d] = seed[j * 2 + d];
    return g;
  }
  template <class F>
  void check(F base, const double* g, double value) const {
    EXPECT_EQ(value, base(x));
    for (int d = 0; d < kDirs; ++d) {
      // Along direction d: x + t * seed_d, differenced at t = 0.
      const double fd = central_difference(
          [&](double t) {
            auto xt = x;
            for (int j = 0; j < 3; ++j) xt[j] += t * seed[j * 2 + d];
            return base(xt);
          },
          0.0);
      EXPECT_NEAR(g[d], fd, 1e-6 * std::max(1.0, std::fabs(fd))) << "direction " << d + 1;
    }
    EXPECT_EQ(g[kDirs], 99.0);  // only g_p rows are written
  }
};

TEST_F(Twins, StreamMolecularWeight) {
  const auto g_x = seeds();
  const qr_int g_p = kDirs, ld = kLd, ld_out = 100;
  double mw = 0;
  std::vector<double> g_mw(3, 99.0);
  G_KAV_STREAMMW(&g_p, &three, ids3.data(), x.data(), g_x.data(), &ld, &mw, g_mw.data(), &ld_out);
  check(
      [&](const std::vector<double>& f) {
        double v;
        KAV_STREAMMW(&three, ids3.data(), f.data(), &v);
        return v;
      },
      g_mw.data(), mw);
}

TEST_F(Twins, StandardLiquidVolume) {
  const auto g_x = seeds();
  const qr_int g_p = kDirs, ld = kLd, ld_out = 100;
  double v = 0;
  std::vector<double> g_v(3, 99.0);
  G_KAV_STDMVOL(&g_p, &three, ids3.data(), x.data(), g_x.data(), &ld, &v, g_v.data(), &ld_out);
  check(
      [&](const std::vector<double>& f) {
        double r;
        KAV_STDMVOL(&three, ids3.data(), f.data(), &r);
        return r;
      },
      g_v.data(), v);
}

TEST_F(Twins, CriticalConstantAverage) {
  const auto g_x = seeds();
  const qr_int g_p = kDirs, ld = kLd, ld_out = 100;
  for (qr_int code : {1, 2, 3, 4}) {
    const qr_int unit = code == 1 ? unit_number("K") : 0;
    double out = 0;
    qr_int ierr = 0;
    std::vector<double> g_out(3, 99.0);
    G_KAV_STRMPROP(&g_p, &code, &unit, &three, ids3.data(), x.data(), g_x.data(), &ld, &out, g_out.data(), &ld_out,
                   &ierr);
    EXPECT_EQ(ierr, 0);
    check(
        [&](const std::vector<double>& f) {
          double r;
          qr_int e = 0;
          KAV_STRMPROP(&code, &unit, &three, ids3.data(), f.data(), &r, &e);
          return r;
        },
        g_out.data(), out);
  }
}

TEST_F(Twins, HeatingValues) {
  const auto g_x = seeds();
  const qr_int g_p = kDirs, ld = kLd, ld_out = 100;
  double hvn = 0, hvg = 0;
  std::vector<double> g_n(3, 99.0), g_g(3, 99.0);
  G_KAV_STRMHV(&g_p, &three, ids3.data(), x.data(), g_x.data(), &ld, &hvn, g_n.data(), &ld_out, &hvg, g_g.data(),
               &ld_out);
  auto net = [&](const std::vector<double>& f) {
    double a, b;
    KAV_STRMHV(&three, ids3.data(), f.data(), &a, &b);
    return a;
  };
  auto gross = [&](const std::vector<double>& f) {
    double a, b;
    KAV_STRMHV(&three, ids3.data(), f.data(), &a, &b);
    return b;
  };
  check(net, g_n.data(), hvn);
  check(gross, g_g.data(), hvg);
}

// Along one direction the molecular weight and the standard volume run on the width-1 scalar:
// the value and derivative of a two-direction call's first column bit for bit, a composition
// without flow included, and nothing written past the one direction.
TEST_F(Twins, OneDirectionGivesTheFirstColumnOfTwo) {
  using Twin = void (*)(const qr_int*, const qr_int*, const qr_int*, const double*, const double*, const qr_int*,
                        double*, double*, const qr_int*);
  const std::pair<const char*, Twin> twins[] = {{"STREAMMW", G_KAV_STREAMMW}, {"STDMVOL", G_KAV_STDMVOL}};
  const auto g_x = seeds();
  for (const auto& [name, twin] : twins)
    for (const std::vector<double>& at : {x, std::vector<double>{0.0, 0.0, 0.0}}) {
      const qr_int one = 1, two = 2, ld = kLd, ld_out = 3;
      double v1 = 0, v2 = 0;
      std::vector<double> g1(3, 99.0), g2(3, 99.0);
      twin(&one, &three, ids3.data(), at.data(), g_x.data(), &ld, &v1, g1.data(), &ld_out);
      twin(&two, &three, ids3.data(), at.data(), g_x.data(), &ld, &v2, g2.data(), &ld_out);
      EXPECT_EQ(v1, v2) << name;
      EXPECT_EQ(g1[0], g2[0]) << name;
      EXPECT_EQ(g1[1], 99.0) << name;
    }
}

TEST_F(Twins, MoreDirectionsThanTheLimitStopTheRun) {
  const auto g_x = seeds();
  const qr_int g_p = 101, ld = kLd, ld_out = 100;
  double mw = 0;
  std::vector<double> g_mw(3, 99.0);
  EXPECT_THROW(G_KAV_STREAMMW(&g_p, &three, ids3.data(), x.data(), g_x.data(), &ld, &mw, g_mw.data(), &ld_out),
               qrorb::host::RunStopped);
  EXPECT_EQ(captured(kStdout), " Parameter g_p_ is greater than g_pmax_\n");
}

// A stop handler that returns: the four twins compute and write nothing.
TEST_F(Twins, AfterAReturningStopNothingIsWritten) {
  int stops = 0;
  qrorb::host::set_stop_handler([&](std::string_view) { ++stops; });
  const std::vector<double> g_x(3 * 101, 1.0);
  const qr_int g_p = 101, ld = 101, code = 1, unit = 0;
  double a = -9.0, b = -9.0;
  std::vector<double> g_a(101, -9.0), g_b(101, -9.0);
  qr_int ierr = 0;
  G_KAV_STREAMMW(&g_p, &three, ids3.data(), x.data(), g_x.data(), &ld, &a, g_a.data(), &ld);
  G_KAV_STDMVOL(&g_p, &three, ids3.data(), x.data(), g_x.data(), &ld, &a, g_a.data(), &ld);
  G_KAV_STRMPROP(&g_p, &code, &unit, &three, ids3.data(), x.data(), g_x.data(), &ld, &a, g_a.data(), &ld, &ierr);
  G_KAV_STRMHV(&g_p, &three, ids3.data(), x.data(), g_x.data(), &ld, &a, g_a.data(), &ld, &b, g_b.data(), &ld);
  EXPECT_EQ(stops, 4);
  EXPECT_EQ(a, -9.0);
  EXPECT_EQ(b, -9.0);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(g_a, std::vector<double>(101, -9.0));
  EXPECT_EQ(g_b, std::vector<double>(101, -9.0));
}

TEST(FormulaWeight, SetFromTheFormulaWhenZero) {
  qrorb::startup::reset_database();
  // The loader's weights.
  KAV_ATOMIC[0] = 12.011;
  KAV_ATOMIC[1] = 1.00794;
  double counts[35] = {1, 4};
  const double other = 0;
  double mw = 0;
  qr_int ierr = 0;
  const qr_int msg = 6, unused = 0;
  const std::string name = padded("METHANE", 8);
  KAV_CALCMW(name.data(), counts, &other, &mw, &unused, &msg, &ierr, 8);
  EXPECT_NEAR(mw, 16.04276, 1e-12);
  EXPECT_EQ(ierr, 0);
}

class CalcMw : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::startup::reset_database();
  }
  qr_int calcmw(std::vector<double> first, double other, double& mw) {
    double counts[35] = {};
    for (std::size_t k = 0; k < first.size(); ++k) counts[k] = first[k];
    qr_int ierr = 0;
    const qr_int msg = kMessageUnit, unused = 0;
    const std::string name = padded("PROPANE", 10);
    KAV_CALCMW(name.data(), counts, &other, &mw, &unused, &msg, &ierr, 10);
    return ierr;
  }
};

TEST_F(CalcMw, CheckedAgainstAGivenWeight) {
  const double f = 3 * KAV_ATOMIC[0] + 8 * KAV_ATOMIC[1];
  double mw = 44.0;  // within 1 %: replaced by the formula weight
  EXPECT_EQ(calcmw({3, 8}, 0, mw), 0);
  EXPECT_EQ(mw, f);
  mw = 50.0;  // other atoms present: left alone
  EXPECT_EQ(calcmw({3, 8}, 1, mw), 0);
  EXPECT_EQ(mw, 50.0);
  EXPECT_EQ(messages(), "");
  mw = 46.0;
  EXPECT_EQ(calcmw({3, 8}, 0, mw), 1);
  EXPECT_EQ(mw, 46.0);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "      PROPANE molecular weight calculated using the element",
                     "      balance differed from the input molecular weight", "      by more than 1%. ",
                     "        Input Mw =   46.00000      Calculated Mw =   44.09721    ", "",
                     "     +--------------------------------------------------+"}),
              messages());
}

TEST_F(CalcMw, NoWeightAtAll) {
  double mw = 0.0;
  EXPECT_EQ(calcmw({}, 0, mw), 1);
  EXPECT_EQ(mw, 0.0);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "      PROPANE molecular weight is zero and no element ",
                     "      balance is available for calculation of the ", "      molecular weight.", "",
                     "     +--------------------------------------------------+"}),
              messages());
}

TEST(AirMerge, MergedListsAndPositions) {
  struct Case {
    std::vector<qr_int> l1, l2;
    qr_int nout;
    std::vector<qr_int> m, pos;
  };
  for (const Case& c : std::vector<Case>{{{5, 7}, {3, 5, 9}, 4, {3, 9, 5, 7}, {1, 3, 2, 0}},
                                         {{5}, {3}, 2, {3, 5}, {0, 0}},
                                         {{}, {3, 4}, 2, {3, 4}, {0, 0}},
                                         {{4, 3}, {3, 4}, 2, {4, 3}, {2, 1}}}) {
    const qr_int n1 = static_cast<qr_int>(c.l1.size()), n2 = static_cast<qr_int>(c.l2.size());
    std::vector<qr_int> m(static_cast<std::size_t>(n1 + n2), -1), pos(static_cast<std::size_t>(n1 + n2), -1);
    qr_int nout = -1;
    KAV_AIRMERG(&n1, c.l1.data(), &n2, c.l2.data(), &nout, pos.data(), m.data());
    EXPECT_EQ(nout, c.nout);
    m.resize(static_cast<std::size_t>(nout));
    pos.resize(static_cast<std::size_t>(nout));
    EXPECT_EQ(m, c.m);
    EXPECT_EQ(pos, c.pos);
  }
}

}  // namespace
}  // namespace qrorb::test
