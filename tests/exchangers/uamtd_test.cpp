// The UA exchanger against independent oracles: the reader's options and sizes, the unit
// factors, the mean temperature difference by hand, the approach rows, the radiant rows with
// kelvin by hand, the twin against differences, the reader's boxes and the reports.
#include <cmath>
#include <string>
#include <vector>

#include "models/exchangers/uamtd_internal.h"
#include "qrorb/host_differences.hpp"
#include "qrorb/option_words.h"
#include "qrorb/uamtd.h"
#include "support/golden.h"
#include "support/host_fixture.h"

namespace {

using Int = std::int64_t;
using qrorb::test::kMessageUnit;
using qrorb::test::kReportUnit;

// Holds one exchanger's arguments between calls: cfg fills the options, sizes and unit factors,
// and res, twin and the report calls pass the same ones back. So cfg has to run first; until then
// the sizes stand at -1.
struct Uamtd {
  std::string name = "UA1";
  // These buffers must stay exactly 40 and 16 characters, because the calls pass those lengths as
  // literals beside the bare pointers.
  std::string descr = std::string(40, ' '), rptfmt = std::string(16, ' ');
  Int flow = 0, method = 0, max_area = 0, source = 0, area_method = 0, orientation = 0, n = 0;
  Int nvar = -1, neq = -1, nnz = -1, ierr = 0;
  double d = 0.0, e = 0.0;
  // The length matches nopt in cfg, which tells the reader how many option words it is given.
  std::vector<Int> gen = std::vector<Int>(100, 0);

  void cfg(const std::string& dir) {
    const Int nopt = 100, unused = 0;
    KAV_UAMTDCFG(dir.data(), name.data(), descr.data(), &flow, &method, rptfmt.data(), &d, &e, gen.data(), &nopt,
                 &max_area, &source, &area_method, &orientation, &n, &nvar, &neq, &nnz, &unused, &kMessageUnit, &ierr,
                 static_cast<qr_len>(dir.size()), static_cast<qr_len>(name.size()), 40, 16);
  }
  // Switches the option word on after reading and enlarges the sizes to match. It needs the method
  // cfg read, and must come before vectors are sized from nvar and neq. A second call returns at
  // once; otherwise the sizes would grow twice.
  void word29() {
    if (gen[GEN_OPT_CLIPPED] == 1) return;
    gen[GEN_OPT_CLIPPED] = 1;
    if (method == 2) {
      // The radiant section gains a variable but no row: 25 variables and 12 rows become 26 and
      // 12.
      nvar += 1, nnz += 1;
    } else {
      // The other methods gain two variables and a row: the default 10, 4 and 15 become 12, 5 and
      // 18.
      nvar += 2, neq += 1, nnz += 3;
    }
  }
  // Evaluates the rows at x and returns the error flag. Only pointers are passed, so the caller
  // must size x to nvar and f to neq.
  Int res(const std::vector<double>& x, std::vector<double>& f) const {
    Int err = 0;
    const Int unused = 0;
    KAV_UAMTDRES(name.data(), x.data(), f.data(), &flow, &method, &max_area, &area_method, &source, &orientation, &n,
                 &d, &e, gen.data(), &unused, &kMessageUnit, &err, static_cast<qr_len>(name.size()));
    return err;
  }
  // The twin with one direction per variable; d row / d variable in jac[row][variable].
  std::vector<std::vector<double>> twin(const std::vector<double>& x, std::vector<double>& f) const {
    const Int g = nvar, unused = 0;
    Int err = 0;
    std::vector<double> seed(static_cast<std::size_t>(g * g), 0.0), gf(static_cast<std::size_t>(g * neq), 0.0);
    // An identity seed: variable i moves only along direction i, so the derivative along direction
    // v is the one with respect to variable v.
    for (Int i = 0; i < g; ++i) seed[static_cast<std::size_t>(i * g + i)] = 1.0;
    G_KAV_UAMTDRES(&g, name.data(), x.data(), seed.data(), &g, f.data(), gf.data(), &g, &flow, &method, &max_area,
                   &area_method, &source, &orientation, &n, &d, &e, gen.data(), &unused, &kMessageUnit, &err,
                   static_cast<qr_len>(name.size()));
    std::vector<std::vector<double>> jac(static_cast<std::size_t>(neq),
                                         std::vector<double>(static_cast<std::size_t>(g)));
    // The direction runs fastest in gf: with 10 variables, row 2 and variable 3 (from 0) lie at 2
    // * 10 + 3 = 23.
    for (Int r = 0; r < neq; ++r)
      for (Int v = 0; v < g; ++v)
        jac[static_cast<std::size_t>(r)][static_cast<std::size_t>(v)] = gf[static_cast<std::size_t>(r * g + v)];
    return jac;
  }
};

class UaExchanger : public qrorb::test::HostFixture {
 protected:
  // Writes the text as the configuration of u.name and reads it back. The error count is left for
  // the test to check, since some texts are meant to be refused.
  Uamtd read(const std::string& text) {
    Uamtd u;
    u.cfg(write_config(u.name, text));
    return u;
  }
};

TEST_F(UaExchanger, ReaderOptionsAndSizes) {
  struct Case {
    std::string text;
    Int flow, method, max_area, nvar, neq, nnz;
  };
  for (const Case& c : {
           // The empty text pins the defaults. In the last two cases, asking for two bundles adds
           // 3 variables, 2 rows and 10 nonzeros.
           Case{"", 1, 1, 0, 10, 4, 15},
           Case{"FLOW = COCURRENT\nLMTD METHOD = APPROXIMATE\n", 2, -1, 0, 10, 4, 15},
           Case{"LMTD METHOD = RADIANT\nMAXIMUM AREA CALCULATION = YES\n", 1, 2, 1, 25, 12, 39},
           Case{"HEAT TRANSFER METHOD = RIGOROUS\nMAXIMUM AREA CALCULATION = YES\n", 1, 1, 1, 20, 9, 33},
           Case{"MAXIMUM AREA CALCULATION = YES\nNUMBER OF BUNDLES = 2\n", 1, 1, 1, 23, 11, 43},
       }) {
    const Uamtd u = read(c.text);
    EXPECT_EQ(u.ierr, 0) << c.text << messages();
    EXPECT_EQ(std::vector<Int>({u.flow, u.method, u.max_area, u.nvar, u.neq, u.nnz}),
              std::vector<Int>({c.flow, c.method, c.max_area, c.nvar, c.neq, c.nnz}))
        << c.text;
  }
}

// Both tolerances are relative to the factor's size (1e-12 of d, 1e-6 of e), since e is only about
// 3.17e-7 and an ordinary absolute tolerance would accept nearly anything.
TEST_F(UaExchanger, UnitFactors) {
  const Uamtd u = read("");
  // U A dT in BTU/h ft2 R, ft2 and R is a duty in BTU/h: 1e-6 of MM BTU/h.
  EXPECT_NEAR(u.d, 1e-6, 1e-18);
  // W/m2 times ft2 in MM BTU/h: 0.09290304 W over about 293071 W (the BTU's definitions differ
  // in the seventh digit).
  EXPECT_NEAR(u.e, 0.09290304 / 293071.0702, 1e-6 * u.e);
}

TEST_F(UaExchanger, MeanTemperatureDifference) {
  struct Case {
    Int method;
    double dt1, dt2, want;
  };
  const double third = 1.0 / 3.0;
  const double cube_mean = std::pow((std::pow(30.0, third) + std::pow(10.0, third)) / 2.0, 3.0);
  // Equal differences are the edge case of the log mean, whose formula becomes 0/0 there; the
  // limit, 20, is wanted.
  for (const Case& c : {Case{1, 20.0, 20.0, 20.0}, Case{1, 30.0, 10.0, 20.0 / std::log(3.0)},
                        Case{-1, 30.0, 10.0, cube_mean}, Case{-1, 20.0, 20.0, 20.0}}) {
    Uamtd u = read(c.method == 1 ? "" : "LMTD METHOD = APPROXIMATE\n");
    // The mean's own variable, x[6], is 0, so the third row leaves minus the computed mean. The
    // approaches need not agree with the four temperatures, because only that row is checked.
    std::vector<double> x{400.0, 300.0, 100.0, 200.0, c.dt1, c.dt2, 0.0, 50.0, 10.0, 0.0};
    std::vector<double> f(4);
    EXPECT_EQ(u.res(x, f), 0);
    EXPECT_NEAR(-f[2], c.want, 1e-13) << c.method << " " << c.dt1;
  }
  // The two means of 30 and 10 lie close, about 18.209 against 18.205, so this shows that the
  // cases above can tell the methods apart.
  EXPECT_GT(cube_mean, 20.0 / std::log(3.0));
}

TEST_F(UaExchanger, ApproachRowsByFlow) {
  struct Case {
    std::string text;
    double dt1, dt2;
  };
  // With 400 to 300 hot and 100 to 200 cold, cocurrent pairs 400 - 100 and 300 - 200,
  // countercurrent 400 - 200 and 300 - 100.
  for (const Case& c : {Case{"FLOW = COCURRENT\n", 300.0, 100.0}, Case{"", 200.0, 200.0}}) {
    Uamtd u = read(c.text);
    const std::vector<double> x{400.0, 300.0, 100.0, 200.0, c.dt1, c.dt2, 150.0, 50.0, 10.0, 0.075};
    // Filled with 9 so that a row left unwritten cannot pass as zero.
    std::vector<double> f(4, 9.0);
    u.res(x, f);
    EXPECT_EQ(f[0], 0.0) << c.text;
    EXPECT_EQ(f[1], 0.0) << c.text;
    EXPECT_NEAR(f[3], 0.075 - 50.0 * 10.0 * 150.0 * 1e-6, 1e-14);  // Q - U A MTD d
  }
}

TEST_F(UaExchanger, RadiantRowsWithKelvinByHand) {
  Uamtd u = read("LMTD METHOD = RADIANT\n");
  std::vector<double> x(25);
  // Distinct values, so that a row reading the wrong variable gives a different result. They do
  // not solve the rows; each residual is compared on its own.
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = 1.0 + 0.1 * static_cast<double>(i);
  x[2] = 1400.0;  // flue gas, F
  x[12] = 700.0;  // tube front face, F
  std::vector<double> f(12);
  EXPECT_EQ(u.res(x, f), 0);
  // Counts from 1, so x[2] is X(3) and x[12] is X(13).
  const auto X = [&](int p) { return x[static_cast<std::size_t>(p - 1)]; };
  // 1400 F is 760 C, or 1033.15 K.
  const double tg = (1400.0 - 32.0) / 1.8 + 273.15, tf = (700.0 - 32.0) / 1.8 + 273.15;
  // The fourth power is built in two squarings, with 1e-4 in the first, so a solved X(5) is the
  // kelvin temperature to the fourth times 1e-8: about 106.74, then 11393 for the gas.
  const std::vector<double> want{X(2) - X(3) + X(1),
                                 X(4) - tg * tg * 1e-4,
                                 X(5) - X(4) * X(4),
                                 X(10) - (X(6) + X(7)) / 2.0,
                                 X(11) - (X(6) * X(8) + X(7) * X(9)) / 2.0,
                                 X(12) - X(16) * X(11),
                                 X(13) - X(17) * X(12),
                                 X(14) - tf * tf * 1e-4,
                                 X(15) - X(14) * X(14),
                                 X(23) - 5.6696196 * X(18) * X(19) * X(20) * (X(5) - X(15)) * u.e,
                                 X(24) - X(21) * X(22) * (X(3) - X(12)) * 1e-6,
                                 X(25) - X(23) - X(24)};
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(f[i], want[i], 1e-9 * (1.0 + std::fabs(want[i]))) << i;
}

TEST_F(UaExchanger, TwinAgainstDifferences) {
  for (const std::string& text : {std::string(""), std::string("LMTD METHOD = APPROXIMATE\nFLOW = COCURRENT\n"),
                                  std::string("MAXIMUM AREA CALCULATION = YES\nNUMBER OF BUNDLES = 2\n"
                                              "AREA CALCULATION RIGOROUS = A\n"),
                                  std::string("LMTD METHOD = RADIANT\n")})
    for (bool ft : {false, true}) {
      Uamtd u = read(text);
      // Before x and f are sized, since it changes nvar and neq.
      if (ft) u.word29();
      SCOPED_TRACE(text + (ft ? " word 29" : ""));
      std::vector<double> x(static_cast<std::size_t>(u.nvar));
      for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.3 + 0.17 * static_cast<double>(i % 7);
      // Unequal approaches keep the log mean away from its 0/0 point, where differences would be
      // unreliable.
      if (u.method != 2) x[4] = 35.0, x[5] = 12.0;
      if (u.method == 2) x[2] = 1500.0, x[12] = 650.0;
      std::vector<double> f(static_cast<std::size_t>(u.neq)), ft_values(f.size());
      EXPECT_EQ(u.res(x, f), 0);
      const auto jac = u.twin(x, ft_values);
      // Exact equality: the twin must return the same row values as the plain call, not merely
      // close ones.
      EXPECT_EQ(ft_values, f);
      const auto diff = qrorb::host::central_differences(
          [&](std::span<const double> p, std::span<double> out) {
            std::vector<double> xp(p.begin(), p.end()), g(out.size());
            // The error flag is handed on to the differencing routine along with the values.
            const Int err = u.res(xp, g);
            std::copy(g.begin(), g.end(), out.begin());
            return err;
          },
          x, f.size());
      for (Int r = 0; r < u.neq; ++r)
        for (Int v = 0; v < u.nvar; ++v) {
          // Every row is checked against every variable, zeros included, so a dependence the twin
          // misses or invents shows up.
          const double want = diff.by_row[static_cast<std::size_t>(r)][static_cast<std::size_t>(v)];
          EXPECT_NEAR(jac[static_cast<std::size_t>(r)][static_cast<std::size_t>(v)], want,
                      1e-6 * (1.0 + std::fabs(want)))
              << r + 1 << "," << v + 1;
        }
    }
}

TEST_F(UaExchanger, ReaderBoxes) {
  const Uamtd u = read(
      "MODEL TYPE = MIXER\n"
      "FLOW = SIDEWAYS\n"
      "LMTD METHOD = GUESS\n"
      "HEAT TRANSFER METHOD = FAST\n"
      "NUMBER OF BUNDLES = 12\n"
      "COLOUR = BLUE\n"
      "FLOW = COCURRENT\n");
  // One error for each of the first six lines; the last line is valid.
  EXPECT_EQ(u.ierr, 6);
  EXPECT_EQ(u.flow, 2);  // read on after the errors
  // Both refused method words leave the default in place.
  EXPECT_EQ(u.method, 1);
  qrorb::test::expect_golden_file("exchangers/golden/uamtd_reader_boxes.txt", messages());
}

TEST_F(UaExchanger, Reports) {
  std::string all;
  for (const std::string& text :
       {std::string("TITLE = KETTLE REBOILER\nMAXIMUM AREA CALCULATION = YES\nNUMBER OF BUNDLES = 2\n"),
        std::string("LMTD METHOD = RADIANT\n")}) {
    Uamtd u = read(text);
    EXPECT_EQ(u.ierr, 0) << messages();
    u.word29();
    std::vector<double> x(static_cast<std::size_t>(u.nvar));
    // Gives 10.5, 20.5, 30.5 and so on, so a value printed in the wrong place changes the golden
    // text.
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = 10.0 * static_cast<double>(i + 1) + 0.5;
    const Int unused = 0;
    Int err = 0;
    KAV_UAMTDRPT(u.name.data(), u.descr.data(), x.data(), &u.method, u.rptfmt.data(), &u.max_area, &u.orientation,
                 &u.n, u.gen.data(), &unused, &kReportUnit, &unused, &err, 3, 40, 16);
    EXPECT_EQ(err, 0);
  }
  // Both reports are compared as one text, in the order of the loop.
  all = captured(kReportUnit);
  qrorb::test::expect_golden_file("exchangers/golden/uamtd_reports.txt", all);
  // Without this the empty check at the end would see the two reports above.
  clear(kReportUnit);
  Uamtd u = read("REPORT FORMAT = NONE\n");
  std::vector<double> x(10, 1.0);
  const Int unused = 0;
  Int err = 0;
  KAV_UAMTDRPT(u.name.data(), u.descr.data(), x.data(), &u.method, u.rptfmt.data(), &u.max_area, &u.orientation, &u.n,
               u.gen.data(), &unused, &kReportUnit, &unused, &err, 3, 40, 16);
  EXPECT_EQ(captured(kReportUnit), "");
}

}  // namespace
