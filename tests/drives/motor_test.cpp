// The electric motor's entry points against hand calculations: the four rows at the textbook
// state, every Jacobian entry, the pass plan and its boxes, and the report.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "models/drives/motor_internal.h"
#include "qrorb/host.hpp"
#include "qrorb/motor.h"
#include "qrorb/option_words.h"
#include "qrorb/units.h"
#include "support/golden.h"
#include "support/host_fixture.h"
#include "support/model_fixture.h"

namespace {

using qrorb::test::HostFixture;
using qrorb::test::kMessageUnit;
using qrorb::test::kReportUnit;

// Passed as pointer and length throughout, so the entry points take the name's extent from the
// trailing length argument.
const std::string kName = "MOT1";

// Multipliers for the residual rows. With all four at 1 the textbook numbers close the first three
// rows as they stand, so a test passes {} when the factors are not its subject.
struct Factors {
  double speed = 1.0, electric = 1.0, shaft = 1.0, torque = 1.0;
};

// 17.3 kW in at 100 V, 100 A and 100 %; 50 % efficiency gives 8.65 out; half the speed out.
std::vector<double> textbook(double torque) { return {17.3, 1000, 500, 0.5, 100, 100, 100, 50, 8.65, torque}; }

// Evaluates the four rows through the plain entry point. The -1 filling makes a row that was never
// written differ from the expected 0, and any error counted fails the calling test.
std::vector<double> rows(const std::vector<double>& x, const Factors& k) {
  std::vector<double> f(4, -1.0);
  qr_int err = 0;
  KAV_MOTORRES(kName.data(), x.data(), f.data(), &k.speed, &k.electric, &k.shaft, &k.torque, nullptr, nullptr,
               nullptr, &err, static_cast<qr_len>(kName.size()));
  EXPECT_EQ(err, 0);
  return f;
}

TEST(MotorRows, TextbookStateClosesTheFirstThreeRows) {
  const double torque = 0.0013;
  const auto f = rows(textbook(torque), {});
  EXPECT_NEAR(f[0], 0.0, 1e-12);
  EXPECT_NEAR(f[1], 0.0, 1e-12);
  EXPECT_NEAR(f[2], 0.0, 1e-12);
  // The fourth row is shaft power less 2 pi x speed x torque. With torque 0.0013 it leaves 8.65 -
  // 8.168, about 0.482, so the row is shown open here and closed below.
  EXPECT_NEAR(f[3], 8.65 - 2.0 * 3.141592654 * 1000.0 * torque, 1e-12);
  // Only the torque 8.65 / (2 pi 1000) closes the shaft-power row.
  EXPECT_NEAR(rows(textbook(8.65 / (2.0 * 3.141592654 * 1000.0)), {})[3], 0.0, 1e-12);
}

TEST(MotorRows, FactorsScaleTheirOwnTerms) {
  // Four different primes, so a factor applied to the wrong term cannot give the right number. The
  // rows become 500 - 1000 = -500, 51.9 - 17.3 = 34.6, 8.65 - 43.25 = -34.6 and 8.65 - 439.8,
  // about -431.2.
  const Factors k{2.0, 3.0, 5.0, 7.0};
  const auto x = textbook(0.01);
  const auto f = rows(x, k);
  EXPECT_DOUBLE_EQ(f[0], 0.5 * 1000 - 500 * 2.0);
  EXPECT_DOUBLE_EQ(f[1], 3.0 * 17.3 - 17.3);
  EXPECT_DOUBLE_EQ(f[2], 0.5 * 17.3 - 5.0 * 8.65);
  EXPECT_DOUBLE_EQ(f[3], 8.65 - 1000 * 0.01 * 2.0 * 3.141592654 * 7.0);
}

// The Jacobian by hand, row by row over the ten variables.
std::vector<std::vector<double>> by_hand(const std::vector<double>& x, const Factors& k) {
  // Numbers the variables from 1, as the pattern's column indices do, while the columns of j count
  // from 0: the slope by X(4) stands in j[r][3].
  auto X = [&](int i) { return x[static_cast<std::size_t>(i - 1)]; };
  const double tp = 2.0 * 3.141592654 * k.torque;
  std::vector<std::vector<double>> j(4, std::vector<double>(10, 0.0));
  // Row 1 is X(4) X(2) - speed X(3), so the slope by each of the two multiplied variables is the
  // other one.
  j[0][1] = X(4), j[0][2] = -k.speed, j[0][3] = X(2);
  // Row 2 is electric X(1) - 1.73e-5 X(5) X(6) X(7). The constant holds the percent of the power
  // factor and the step from W to kW: 1.73e-5 x 100 x 100 x 100 = 17.3.
  j[1][0] = k.electric, j[1][4] = -1.73e-5 * X(6) * X(7), j[1][5] = -1.73e-5 * X(5) * X(7),
  j[1][6] = -1.73e-5 * X(5) * X(6);
  // Row 3 is 0.01 X(8) X(1) - shaft X(9); the 0.01 turns the efficiency from percent into a
  // fraction.
  j[2][0] = 0.01 * X(8), j[2][7] = 0.01 * X(1), j[2][8] = -k.shaft;
  // Row 4 is X(9) - tp X(2) X(10). It is the one row where the shaft power has slope 1 whatever
  // the factors are.
  j[3][1] = -tp * X(10), j[3][8] = 1.0, j[3][9] = -tp * X(2);
  return j;
}

// A dense pattern (every row over every variable), one direction per variable.
struct Dense {
  // One-based row starts: row r owns entries ia[r-1] to ia[r] - 1, ten each, and the closing 41 is
  // one past the 40 entries.
  std::vector<qr_int> ia{1, 11, 21, 31, 41}, ja, dir;
  Dense() {
    for (int r = 0; r < 4; ++r)
      for (int v = 1; v <= 10; ++v) ja.push_back(v);
    // Variable v gets direction v, so no two columns share a direction and each slope is read off
    // directly.
    for (int v = 1; v <= 10; ++v) dir.push_back(v);
  }
};

class MotorJacobian : public HostFixture {
 protected:
  // Runs the Jacobian entry point on the dense pattern and returns the error count. ierr comes in
  // by value, so a test can start the count above 0 and see what the call leaves in it.
  qr_int jac(const std::vector<double>& x, const Factors& k, qr_int adws, std::vector<double>& val,
             std::vector<double>& f, qr_int ndir = 10, qr_int trace = 1, qr_int ierr = 0) {
    const Dense d;
    // Keeps at least one element, so the work pointer stays usable even for a size of 0; the call
    // is still told the true adws.
    std::vector<double> work(static_cast<std::size_t>(std::max<qr_int>(adws, 1)), 0.0);
    std::vector<qr_int> gen(64, 0);
    gen[GEN_OPT_TRACE_LEVEL] = trace;
    const qr_int nvar = 10, neq = 4, joff = 0, msg = kMessageUnit;
    // -99 is no value these states produce, so an entry still holding it was not written.
    val.assign(40, -99.0);
    f.assign(4, -99.0);
    KAV_MOTORJAC(kName.data(), &nvar, &neq, x.data(), f.data(), val.data(), d.ia.data(), d.ja.data(), &ndir,
                 d.dir.data(), &joff, work.data(), &adws, &k.speed, &k.electric, &k.shaft, &k.torque, gen.data(),
                 nullptr, &msg, &ierr, static_cast<qr_len>(kName.size()));
    return ierr;
  }
};

// The numbers arrive as text already padded to their printed width, since the comparison covers
// the blanks too. The box ends with an empty line, which the error box does not have.
std::string information_box(const std::string& passes, const std::string& available, const std::string& minimum,
                            const std::string& optimum) {
  return qrorb::test::lines(
      {"", "     +------------------ INFORMATION -------------------+", "      In model \"MOT1\".", "",
       "      " + passes + " calls are required to calculate analytical",
       "      derivatives because of limited work space.", "               Available: " + available,
       "                 Minimum: " + minimum, "                 Optimum: " + optimum, "",
       "      Increase the ANALYTICAL DERIVATIVE WORK SPACE parameter",
       "      in KAV.INI or <Model|Plant>.PPD and run KAVBLD.", "",
       "     +--------------------------------------------------+", ""});
}

std::string error_box(const std::string& available, const std::string& minimum, const std::string& optimum) {
  return qrorb::test::lines(
      {"", "     +---------------------- ERROR ---------------------+", "      Error in model \"MOT1\".", "",
       "      The analytical derivative workspace is too small.", "               Available: " + available,
       "                 Minimum: " + minimum, "                 Optimum: " + optimum, "",
       "      Increase the ANALYTICAL DERIVATIVE WORK SPACE parameter",
       "      in KAV.INI or <Model|Plant>.PPD and run KAVBLD.", "",
       "     +--------------------------------------------------+"});
}

TEST_F(MotorJacobian, EveryEntryAsByHandInOnePassOrFour) {
  // A torque factor of 1/60000 takes 2 pi x RPM x N M into kW; the others differ from 1 so that a
  // factor left out shows.
  const Factors k{1.5, 0.9, 1.1, 1.0 / 60000.0};
  const auto x = textbook(0.08);
  const auto expected = by_hand(x, k);
  const auto f_res = rows(x, k);
  // The information box also depends on this host variable: at 0 it is not printed, whatever the
  // trace level.
  qrorb::host::set_int("ITER", 1);
  // ADWS 140 and above: one pass, no box; ADWS 50: four passes of 3, 3, 3 and 1 and the box.
  for (const qr_int adws : {140, 500, 50}) {
    SCOPED_TRACE(adws);
    clear(kMessageUnit);
    std::vector<double> val, f;
    EXPECT_EQ(jac(x, k, adws, val, f), 0);
    for (int r = 0; r < 4; ++r) {
      // Compared exactly, not within a tolerance: splitting the directions over passes must not
      // change the row values by even a rounding.
      EXPECT_EQ(f[static_cast<std::size_t>(r)], f_res[static_cast<std::size_t>(r)]);
      for (int v = 0; v < 10; ++v)
        EXPECT_NEAR(val[static_cast<std::size_t>(10 * r + v)],
                    expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(v)],
                    1e-12 * (1.0 + std::fabs(expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(v)])))
            << "row " << r + 1 << " variable " << v + 1;
    }
    // One direction takes nvar + neq = 14 words, so all ten take 140. In 50 words 3 directions fit
    // (42 words), which makes four passes for ten directions.
    EXPECT_TEXT(adws == 50 ? information_box(" 4", "        50", "        42", "       140") : "", messages());
  }
}

TEST_F(MotorJacobian, InformationBoxOnlyWithTraceAndIter) {
  const auto x = textbook(0.08);
  std::vector<double> val, f;
  // Each pair switches off one of the two conditions. The work space of 50 would give the box if
  // both held, as the test above shows.
  for (const auto& [trace, iter] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}}) {
    qrorb::host::set_int("ITER", iter);
    clear(kMessageUnit);
    EXPECT_EQ(jac(x, {}, 50, val, f, 10, trace), 0);
    EXPECT_EQ(messages(), "");
  }
}

TEST_F(MotorJacobian, TooSmallAWorkSpaceGivesTheErrorBoxAndNoValues) {
  const auto x = textbook(0.08);
  std::vector<double> val, f;
  // 13 is one word short of the 14 a single direction needs, so not even one pass can run.
  EXPECT_EQ(jac(x, {}, 13, val, f), 1);
  EXPECT_TEXT(error_box("        13", "        14", "       140"), messages());
  for (double v : val) EXPECT_EQ(v, -99.0);
  for (double v : f) EXPECT_EQ(v, -99.0);
}

// Without a direction nothing is tried: the sizes are 0, not an earlier call's.
TEST_F(MotorJacobian, NoDirectionGivesTheErrorBoxWithZeroSizes) {
  const auto x = textbook(0.08);
  std::vector<double> val, f;
  // This first call leaves sizes of 14 and 140 behind; the second, with no direction, must not
  // print them again. Its box is cleared so that only the second one is compared.
  EXPECT_EQ(jac(x, {}, 13, val, f), 1);
  clear(kMessageUnit);
  EXPECT_EQ(jac(x, {}, 500, val, f, 0), 1);
  EXPECT_TEXT(error_box("       500", "         0", "         0"), messages());
}

// A count handed in does not suppress the Jacobian: only an error a pass counts stops it.
TEST_F(MotorJacobian, ACountHandedInIsKeptAndTheValuesStillGathered) {
  const auto x = textbook(0.08);
  std::vector<double> val, f;
  // Trace 0 keeps the four-pass box out, and the count of 3 must come back neither reset nor
  // raised.
  EXPECT_EQ(jac(x, {}, 50, val, f, 10, 0, 3), 3);
  // Index 38 is row 4 by shaft power, whose slope is exactly 1, so a tolerance of 0 is right.
  EXPECT_NEAR(val[10 * 3 + 8], 1.0, 0.0);
}

TEST(MotorTwin, TwinConstantAndValuesMatchTheRows) {
  // Doubling a double is exact, so the two spellings of 2 pi are the same number and not merely
  // close.
  EXPECT_EQ(2.0 * 3.141592654, 6.283185308);
  const auto x = textbook(0.08);
  const Factors k{1.5, 0.9, 1.1, 0.25};
  // Two directions in arrays with room for three: the direction runs fastest, so variable v (from
  // 0) in direction d is gx[d + 3 * v], and gf is laid out likewise by row. The spare third place
  // shows whether the twin writes past its count.
  const qr_int g_p = 2, ld = 3;
  std::vector<double> gx(30, 0.0), f(4), gf(12, 7.0);
  gx[0 + 3 * 1] = 1.0;  // direction 1: motor speed
  gx[1 + 3 * 9] = 1.0;  // direction 2: torque
  qr_int err = 0;
  G_KAV_MOTORRES(&g_p, kName.data(), x.data(), gx.data(), &ld, f.data(), gf.data(), &ld, &k.speed, &k.electric,
                 &k.shaft, &k.torque, nullptr, nullptr, nullptr, &err, static_cast<qr_len>(kName.size()));
  const auto base = rows(x, k);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(f[static_cast<std::size_t>(r)], base[static_cast<std::size_t>(r)]);
  EXPECT_DOUBLE_EQ(gf[0 + 3 * 3], -6.283185308 * 0.25 * 0.08);  // row 4 by speed
  EXPECT_DOUBLE_EQ(gf[1 + 3 * 3], -6.283185308 * 0.25 * 1000);  // row 4 by torque
  EXPECT_EQ(gf[2 + 3 * 3], 7.0);                                // beyond g_p_: untouched
}

class MotorReport : public HostFixture {
 protected:
  // Prints the textbook motor and returns what reached the report unit. A nonzero bad takes the
  // place of the torque unit's index, and err accumulates in the caller's variable.
  std::string report(const std::string& format, qr_int& err, const std::string& descr = "Feed pump drive",
                     qr_int bad = 0) {
    auto id = [](const char* n) {
      qr_int u = 0, e = 0;
      KAV_EUCINDEX(n, &u, &e, static_cast<qr_len>(std::string(n).size()));
      return u;
    };
    const qr_int kw = id("kW"), rpm = id("RPM"), nm = bad != 0 ? bad : id("N M"), unit = kReportUnit;
    const auto x = textbook(0.0826);
    // The text arguments are blank-padded to fixed widths, 40 and 8, and their full padded lengths
    // are passed.
    const std::string d = qrorb::test::padded(descr, 40), fmt = qrorb::test::padded(format, 8);
    KAV_MOTORRPT(kName.data(), d.data(), x.data(), fmt.data(), &kw, &kw, &rpm, &rpm, &nm, nullptr, &unit, nullptr,
                 &err, static_cast<qr_len>(kName.size()), static_cast<qr_len>(d.size()),
                 static_cast<qr_len>(fmt.size()));
    return captured(kReportUnit);
  }
};

TEST_F(MotorReport, AsItsGolden) {
  qr_int err = 0;
  qrorb::test::expect_golden_file("drives/golden/motor_report.txt", report("FULL", err));
  EXPECT_EQ(err, 0);
}

TEST_F(MotorReport, NoneInCapitalsPrintsNothingButStillLooksUpUnits) {
  qr_int err = 0;
  // 99999 stands in for the torque unit. The text stays empty while the error count rises, so
  // suppressing the report does not skip the unit check.
  EXPECT_EQ(report("NONE", err, "x", 99999), "");
  EXPECT_EQ(err, 1);
  err = 0;
  EXPECT_NE(report("none", err), "");
  EXPECT_EQ(err, 0);
}

TEST_F(MotorReport, BlankDescriptionStillPrintsOneCharacter) {
  qr_int err = 0;
  const std::string text = report("FULL", err, "");
  // Of the two blanks after the colon one is the separator and one is the description, cut down
  // from its 40 blanks.
  EXPECT_NE(text.find("\n Description:  \n"), std::string::npos) << text;
}

}  // namespace

namespace {

// The motor from its option words: each factor follows from the unit words, so that every number
// is in the unit it is printed in; a factor given that its units do not make is refused by name.
class MotorUnits : public qrorb::test::ModelFixture {
 public:
  MotorUnits() : ModelFixture("MOTOR", "MOT1", {"WATER"}, {}) {}
};

TEST_F(MotorUnits, FactorsFollowTheUnitWords) {
  // 1 HP = 0.745699872 kW; 1 kRPM = 1000 RPM; 1 Ft Lbf = 1.3558179 N M.
  make({"POWERUNIT=HP", "OUTPOWERUNIT=HP", "SPEEDUNIT=kRPM", "TORQUEUNIT=Ft Lbf"});
  auto& m = *this;
  // The values are in the chosen units: the motor speed 1.48 is in kRPM but the output speed 740
  // in RPM, so 0.5 x 1.48 = 0.74 = 740 x 0.001 closes row 1.
  m["POWER"] = 40, m["SPEED"] = 1.48, m["OUT_SPEED"] = 740, m["RATIO"] = 0.5, m["VOLTAGE"] = 400;
  m["CURRENT"] = 50, m["PFACTOR"] = 90, m["EFF"] = 92, m["OUT_POWER"] = 36.8, m["TORQUE"] = 190;
  const auto f = rows();
  EXPECT_EQ(errors, 0);
  const double hp = 0.745699872, ftlbf = 1.3558179483314004;
  EXPECT_NEAR(f[row(1)], 0.5 * 1.48 - 740 * 1e-3, 1e-12);  // the output speed in kRPM
  // The registry's factors agree with these to 1e-7.
  EXPECT_NEAR(f[row(2)], hp * 40 - 1.73e-5 * 400 * 50 * 90, 1e-5);
  // HP on both sides makes the shaft factor 1, and 92 % of 40 is 36.8.
  EXPECT_NEAR(f[row(3)], 0.92 * 40 - 36.8, 1e-12);  // both powers in HP
  // The torque term goes from kRPM to RPM, Ft Lbf to N M, over 60000 to kW and then to HP, about
  // 53.5. The row is left open near -16.7, so a wrong factor cannot hide behind a 0.
  EXPECT_NEAR(f[row(4)], 36.8 - 1.48 * 190 * 6.283185308 * 1000 * ftlbf / 60000 / hp, 1e-5);
}

TEST_F(MotorUnits, AFactorItsUnitsDoNotMakeIsRefused) {
  // The refused factor must be the last word of each list, since the check below takes its name
  // from there. SPEEDF=2 fails against the default RPM on both sides, which makes 1; the last
  // TORQUEF is right for RPM and a thousand times too small for kRPM.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"POWERUNIT=HP", "ELECF=1"}, {"SPEEDF=2"}, {"OUTPOWERUNIT=HP", "SHAFTF=1"},
        {"SPEEDUNIT=kRPM", "TORQUEF=1.6666666666666667E-5"}}) {
    SCOPED_TRACE(words.back());
    try {
      make(words);
      ADD_FAILURE() << "taken";
    } catch (const qrorb::kit::OptionError& e) {
      // rfind with position 0 only tests the start of the text, so the message must open with the
      // factor's name, as in "option ELECF: ".
      EXPECT_EQ(std::string(e.what()).rfind("option " + words.back().substr(0, words.back().find('=')) + ": ", 0), 0u)
          << e.what();
    }
  }
  // Factors to four figures beside their units are theirs.
  make({"POWERUNIT=HP", "ELECF=0.7457"});
  EXPECT_NE(model, nullptr);
}

}  // namespace
