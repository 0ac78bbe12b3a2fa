// The relative humidity model: its reader (names as the host loaded them, the options it fixes,
// every box with its count), its rows at the solved humid air against an independent
// Peng-Robinson and the databank, the rows' edge cases, the property box and the report's cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "flash/pr_oracle.h"
#include "hydraulics/section_fixture.h"
#include "qrorb/humidity.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "streams/reader_boxes.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

constexpr qr_int kCap = 6, kNopt = 64;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Read {
  std::string descr = std::string(40, ' '), cnames = std::string(16 * kCap, ' '), rptfmt = std::string(8, ' ');
  qr_int nc = 5, iw = -9, nvar = -9, neq = -9, nnz = -9, ierr = -9;
  double c = -1.0;
  std::vector<qr_int> comps = std::vector<qr_int>(kCap + 1, -9), gen = std::vector<qr_int>(kNopt, -9),
                      topt = std::vector<qr_int>(KAV_THERMO_OPT_WORDS, -9);
};

class Humidity : public HostFixture {
 protected:
  void load(const std::vector<std::string>& names) { start_harness_host(names); }
  Read read(const std::string& text, const std::string& model = "HUM1", bool write = true) {
    const std::string folder = write ? write_config(model, text) : dir().string();
    Read r;
    const qr_int cap = kCap, ntopt = KAV_THERMO_OPT_WORDS, nopt = kNopt, extra = 0;
    KAV_HUMIDCFG(folder.data(), model.data(), r.descr.data(), r.cnames.data(), &r.nc, r.comps.data(), &cap, &ntopt,
                 r.topt.data(), &r.iw, &r.c, r.rptfmt.data(), r.gen.data(), &nopt, &r.nvar, &r.neq, &r.nnz, &extra,
                 &kMessageUnit, &r.ierr, static_cast<qr_len>(folder.size()), static_cast<qr_len>(model.size()),
                 static_cast<qr_len>(r.descr.size()), 16, static_cast<qr_len>(r.rptfmt.size()));
    return r;
  }
  Configured air() {
    HarnessConfig c;
    c.config = {"HUMID", "HUM1", "../tools/examples/hydraulics", {}};
    c.components = {"NITROGEN", "OXYGEN", "ARGON", "WATER"};
    c.states = "humidity/humid_air.states";
    return configure(c);
  }
};

std::string reading(const std::vector<std::string>& body) { return reading_box("HUM1", body); }

TEST_F(Humidity, ReaderFindsComponentsByTheNamesTheHostLoaded) {
  const struct {
    std::vector<std::string> host;
    const char* file;
  } cases[] = {{{"NITROGEN", "OXYGEN", "ARGON", "WATER"}, "STREAM COMPONENTS = NITROGEN, WATER\n"},
               {{"N2", "O2", "AR", "WATER"}, "STREAM COMPONENTS = N2, WATER\n"}};
  for (const auto& k : cases) {
    load(k.host);
    clear(kMessageUnit);
    const Read r = read(std::string("MODEL TYPE = Relative humidity\nPHASE = whatever\n") + k.file);
    EXPECT_EQ(messages(), "") << k.file;
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.nc, 2);
    EXPECT_EQ((std::vector<qr_int>{r.comps[0], r.comps[1], r.comps[2]}), (std::vector<qr_int>{1, 4, 0}));
    EXPECT_EQ(r.iw, 2);
    EXPECT_EQ((std::vector<qr_int>{r.nvar, r.neq, r.nnz}), (std::vector<qr_int>{11, 4, 13}));
    EXPECT_EQ(r.topt[THERMO_OPT_LEVEL - 1], 4);
    EXPECT_EQ(r.topt[THERMO_OPT_DIST_FIRST - 1], 1);
    EXPECT_EQ(r.topt[THERMO_OPT_DIST_LAST - 1], 2);
    EXPECT_EQ(r.topt[THERMO_OPT_FUGACITY - 1], 0);
    EXPECT_DOUBLE_EQ(r.c, 1e-3);  // lbmol/h times molecular weight into M lb/h
  }
}

TEST_F(Humidity, ReaderBoxesWordForWord) {
  load({"NITROGEN", "OXYGEN", "ARGON", "WATER"});
  const std::string list = "STREAM COMPONENTS = NITROGEN, WATER\n";
  const std::string more = reading(
      {"  More than one component must be specified for the ", "  relative humidity calculation."});
  const std::string water = reading(
      {"  Water must be in the component list for the ", "  relative humidity calculation."});
  const std::vector<ReaderBoxCase> cases = {
      {"model type", "MODEL TYPE = Humidity\n" + list,
       reading({"  The model type is specified as \"HUMIDITY\" ", "  but a RELATIVE HUMIDITY model was called."}), 1},
      {"water alone", "STREAM COMPONENTS = WATER\n", more, 1},
      {"no water", "STREAM COMPONENTS = NITROGEN, OXYGEN\n", water, 1},
      {"water twice", "STREAM COMPONENTS = NITROGEN, WATER, OXYGEN, WATER\n",
       reading({"  Component \"WATER\" specified more than once ", "  as components  2 and  4."}), 1},
      {"three times", "STREAM COMPONENTS = WATER, NITROGEN, WATER, WATER\n",
       reading({"  Component \"WATER\" specified more than once ", "  as components  1 and  3."}) +
           reading({"  Component \"WATER\" specified more than once ", "  as components  3 and  4."}),
       2},
      {"keyword first", "COLOUR = BLUE\nSTREAM COMPONENTS = NITROGEN, WATER, WATER\n",
       reading({"  Invalid keywords identified on line      1", "  in field \"COLOUR = BLUE\"",
                "  Check the KAV manual for valid keywords."}),
       1},
      {"unknown name", "STREAM COMPONENTS = NITROGEN, STEAM, WATER\n",
       reading({"  Invalid component name \"STEAM\" specified.",
                "  Check the KAV property file for valid components ", "  and correct spellings."}),
       1},
      // NC set to 0 at entry: no list, so no water, and the sizes of an empty list.
      {"no list", "PHASE = VAPOR\n", water, 1},
  };
  for (const ReaderBoxCase& k : cases) {
    SCOPED_TRACE(k.label);
    clear(kMessageUnit);
    const Read r = read(k.file);
    EXPECT_TEXT(k.expected, messages());
    EXPECT_EQ(r.ierr, k.errors);
    EXPECT_EQ(r.nvar, r.nc + 9);
    EXPECT_EQ(r.nnz, r.nc + 11);
  }
  const Read none = read("PHASE = VAPOR\n");
  EXPECT_EQ(none.nc, 0);
  EXPECT_EQ((std::vector<qr_int>{none.nvar, none.neq, none.nnz}), (std::vector<qr_int>{9, 4, 11}));
  clear(kMessageUnit);
  const Read missing = read("", "NOFILE", false);
  EXPECT_TEXT(error_box({"  Opening \"NOFILE\" configuration file."}), messages());
  EXPECT_EQ(missing.ierr, 1);
  EXPECT_EQ(missing.nvar, -9);
}

// Reading stops once the count passes 100: the statements after it are not read, and the close,
// the component checks and the sizes still follow (here the water box of a list never read).
TEST_F(Humidity, ReadingStopsPastOneHundredErrorsAndTheChecksStillFollow) {
  load({"NITROGEN", "OXYGEN", "ARGON", "WATER"});
  std::string file;
  for (int i = 0; i < 101; ++i) file += "COLOUR = BLUE\n";
  file += "STREAM COMPONENTS = NITROGEN, WATER\n";
  clear(kMessageUnit);
  const Read r = read(file);
  const std::string m = messages();
  std::size_t boxes = 0;
  for (auto at = m.find("Invalid keywords identified"); at != std::string::npos;
       at = m.find("Invalid keywords identified", at + 1))
    ++boxes;
  EXPECT_EQ(boxes, 101u);
  EXPECT_EQ(r.ierr, 102);
  EXPECT_EQ(r.nc, 0);
  EXPECT_EQ((std::vector<qr_int>{r.nvar, r.neq, r.nnz}), (std::vector<qr_int>{9, 4, 11}));
  const std::string water = reading(
      {"  Water must be in the component list for the ", "  relative humidity calculation."});
  EXPECT_EQ(m.substr(m.size() - std::min(m.size(), water.size())), water);
}

// The solved air: the vapour pressure of water by the test's own Peng-Robinson (some 15 % below
// the steam tables' 0.45941 psia at 77 F, as that equation gives it), RH = 100 y P / Pv and the
// molecular weight of the databank over the normalised fractions.
TEST_F(Humidity, SolvedAirAgainstPengRobinsonAndTheDatabank) {
  Configured c = air();
  ASSERT_EQ(c.errors, 0);
  bool converged = false;
  const auto x = section::solve(c.instance, c.states.front().x, {"S.FLOW", "S.T", "S.P", "S.H", "S.V", "S.X*"},
                                converged);
  ASSERT_TRUE(converged);
  LabelledState s(*c.instance);
  s.x = x;
  const oracle::PengRobinson water({"WATER"});
  const double t = section::kelvin(s["S.T"]), p = s["S.P"] * section::kPaPerPsi;
  // Water alone takes the free-water option set: the liquid's fugacity coefficient over an ideal
  // vapour, K = phi_L.
  const double pv = std::exp(water.ln_phi({1.0}, t, p, true)[0]) * s["S.P"];
  EXPECT_NEAR(s["PV"], pv, 2e-5 * pv);
  EXPECT_GT(s["PV"] / 0.45941, 0.83);
  EXPECT_LT(s["PV"] / 0.45941, 0.89);
  EXPECT_NEAR(s["RH"], 100.0 * s["S.X(WATER)"] * s["S.P"] / s["PV"], 1e-9);
  const double sum = s["S.X(NITROGEN)"] + s["S.X(OXYGEN)"] + s["S.X(ARGON)"] + s["S.X(WATER)"];
  const double mw = (s["S.X(NITROGEN)"] * section::databank_mw("N2") + s["S.X(OXYGEN)"] * section::databank_mw("O2") +
                     s["S.X(ARGON)"] * section::databank_mw("AR") + s["S.X(WATER)"] * section::databank_mw("WATER")) /
                    sum;
  EXPECT_NEAR(s["MW"], mw, 1e-9);
  EXPECT_NEAR(s["S.MASS"], s["S.FLOW"] * mw * 1e-3, 1e-10);
}

TEST_F(Humidity, RowEdgeCasesAndThePropertyBox) {
  Configured c = air();
  LabelledState s(*c.instance);
  s.x = c.states.front().x;
  s["S.P"] = 14.696, s["PV"] = 1.0, s["RH"] = 50.0, s["S.X(WATER)"] = 0.5 / 14.696;
  std::vector<double> f(4, kNaN);
  EXPECT_EQ(c.instance->residuals(s.x.data(), f.data()), 0);
  EXPECT_NEAR(f[1], 0.0, 1e-12);
  for (const char* l : {"S.X(NITROGEN)", "S.X(OXYGEN)", "S.X(ARGON)", "S.X(WATER)"}) s[l] = 0.0;
  EXPECT_EQ(c.instance->residuals(s.x.data(), f.data()), 0);
  EXPECT_EQ(f[3], s["MW"]);  // no composition: MW 0
  // An enthalpy result unit of the temperature class: the water call fails, F untouched.
  qr_int f_unit = 0, unit_errors = 0;
  KAV_EUCINDEX("F", &f_unit, &unit_errors, 1);
  (*c.instance->thermo_options())[THERMO_OPT_ENTH_UNIT - 1] = f_unit;
  std::fill(f.begin(), f.end(), kNaN);
  clear(kMessageUnit);
  EXPECT_EQ(c.instance->residuals(s.x.data(), f.data()), 1);
  for (double v : f) EXPECT_TRUE(std::isnan(v));
  const std::string box = error_box(
      {" In model \"HUM1\" thermodynamic property calculations", "", " Model calculations cannot continue."});
  const std::string m = messages();
  EXPECT_EQ(m.substr(m.size() - std::min(m.size(), box.size())), box) << m;
}

TEST_F(Humidity, ReportCases) {
  Configured c = air();
  LabelledState s(*c.instance);
  s.x = c.states.front().x;
  s["S.MASS"] = 1e-11, s["RH"] = -3.0, s["S.T"] = -3.0;
  EXPECT_EQ(c.instance->report(s.x.data(), kReportUnit), 0);
  const std::string text = captured(kReportUnit);
  EXPECT_NE(text.find(" Flow rate      M lb/h          0.0000\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" Rel. humidity  %               0.0000\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" Temperature    deg F          -3.0000\n"), std::string::npos) << text;
  clear(kReportUnit);
  qr_int errors = 0;
  const qr_int unit = kReportUnit, nc = 4;
  const std::vector<qr_int> comps = {1, 2, 3, 4};
  std::string names(32 * 4, ' ');
  KAV_HUMIDRPT("HUM1", "d", s.x.data(), &nc, comps.data(), "NONEXXXX", names.data(), nullptr, &unit, &errors, 4, 1, 8,
               32);
  EXPECT_EQ(captured(kReportUnit), "");
  EXPECT_EQ(errors, 0);
}

}  // namespace
}  // namespace qrorb::test
