// The extent-of-reaction report's documented cases: the formats, the heat line's sign word, the
// flows printed as 0, and the reaction equations wrapped at column 62.
#include <gtest/gtest.h>

#include <filesystem>

#include "kit/families.h"
#include "qrorb/thermo.h"
#include "qrorb/xnt.h"
#include "support/golden.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class XntReport : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host({"METHANE", "ETHANE", "PROPANE", "NBUTANE", "O2", "CO2", "WATER", "N2"});
  }
  // The report of a vapour reactor burning methane (or the mechanism given) at a generic state.
  std::string report(const std::string& extra, const std::string& mechanism = "METHANE : COMBUSTION\n",
                     const std::vector<std::pair<std::string, double>>& values = {}, bool balanced = true,
                     const std::vector<std::string>& words = {}) {
    const std::string folder = write_config(
        "R", "STREAM COMPONENTS = METHANE, ETHANE, PROPANE, NBUTANE, O2, CO2, WATER\nOUTLET PHASE = VAPOR\n" + extra +
                 "REACTION MECHANISM\n" + mechanism + "REACTION MECHANISM\n");
    kit::Int errors = 0;
    auto m = kit::make({"XNT", "R", folder, kit::Options::parse(words)}, errors);
    if (balanced) {
      EXPECT_EQ(errors, 0) << messages();
    }
    LabelledState s(*m, 0.5);
    for (const auto& [l, v] : values) s[l] = v;
    clear(kReportUnit);
    EXPECT_EQ(m->report(s.x.data(), kReportUnit), 0);
    return captured(kReportUnit);
  }
};

TEST_F(XntReport, Formats) {
  EXPECT_EQ(report("REPORT FORMAT = NONE\n"), "");
  const std::string full = report("REPORT FORMAT = FULL\n"), brief = report("REPORT FORMAT = BRIEF\n");
  for (const char* part : {"Vapor fraction", "Reaction Number:", "Net Generation"}) {
    EXPECT_NE(full.find(part), std::string::npos) << part;
    EXPECT_EQ(brief.find(part), std::string::npos) << part;
  }
  EXPECT_NE(brief.find(" Heat loss      MM Btu/h"), std::string::npos);  // one phase: always
}

TEST_F(XntReport, HeatGainKeepsTheSign) {
  const std::string r = report("ENTHALPY BALANCE = GAIN\n", "METHANE : COMBUSTION\n", {{"Q_DUTY", -2.5}});
  EXPECT_NE(r.find(" Heat gain      MM Btu/h      -2.50000E+00\n"), std::string::npos) << r;
}

TEST_F(XntReport, SmallFlowsPrintAsZero) {
  const std::string r = report("", "METHANE : COMBUSTION\n", {{"OUT.FLOW", 3e-6}, {"OUT.MASS", 2e-5}});
  EXPECT_NE(r.find(" Flow rate      M lb/h         2.00000E-05\n                lbmol/h        0.00000E+00\n"),
            std::string::npos)
      << r;
}

TEST_F(XntReport, EquationsWrapAtColumn62) {
  const std::string r =
      report("REPORT FORMAT = FULL\n",
             "METHANE : 2 * METHANE + 3 * ETHANE + 4 * PROPANE + NBUTANE => 14 * CO2 + 28 * WATER\n", {},
             false);  // unbalanced: only its printing matters here
  // The reactants fill the buffer from column 14 (printed one column on) until the next entry
  // would pass column 62, then start again at column 14.
  EXPECT_NE(r.find("\n                2.00*METHANE +    3.00*ETHANE +    4.00*PROPANE +\n"
                   "                1.00*NBUTANE\n"),
            std::string::npos)
      << r;
  // The key's abbreviation in its first 10 characters.
  EXPECT_NE(r.find("   Rxn Extent (METHANE   )     "), std::string::npos) << r;
}

TEST_F(XntReport, NetGenerationAsTheRowsCountIt) {
  // The key O2 has the coefficient 2. With GEN_OPT word 29 = 0 the extent is moles of O2
  // converted (generation = coefficient / 2 x extent); otherwise it counts reaction events
  // (generation = coefficient x extent), as the generation rows use it.
  // One generation line: the abbreviation from column 6, the value from column 33.
  auto line = [](const std::string& abbr, const char* value) {
    std::string l(32, ' ');
    l.replace(5, abbr.size(), abbr);
    return l + value + "\n";
  };
  const std::string in_key_moles = line("METHANE", "-1.50000E+00") + line("O2", "-3.00000E+00") +
                                   line("CO2", " 1.50000E+00") + line("WATER", " 3.00000E+00");
  const std::string in_events = line("METHANE", "-3.00000E+00") + line("O2", "-6.00000E+00") +
                                line("CO2", " 3.00000E+00") + line("WATER", " 6.00000E+00");
  for (const auto& [word, lines] : {std::pair{"EXTENDED=0", in_key_moles}, std::pair{"EXTENDED=1", in_events},
                                    std::pair{"EXTENDED=2", in_events}}) {
    const std::string r = report("REPORT FORMAT = FULL\n", "O2 : METHANE + 2 * O2 => CO2 + 2 * WATER\n",
                                 {{"EXTENT1", 3.0}}, true, {word});
    EXPECT_NE(r.find(lines), std::string::npos) << word << "\n" << r;
  }
}

TEST_F(XntReport, InSeriesTheExtentsAndGenerationAreThoseOfTheRows) {
  // Two reactions in series, the second's key O2 of coefficient 7: the intermediate state after
  // reaction 1 lies where a parallel layout has its extents, so the report lays the instance out
  // in series. The rows in series count reaction events: generation = coefficient x extent.
  auto line = [](const std::string& abbr, const char* value) {
    std::string l(32, ' ');
    l.replace(5, abbr.size(), abbr);
    return l + value + "\n";
  };
  const std::string r = report("REPORT FORMAT = FULL\n",
                               "METHANE : METHANE + 2 * O2 => CO2 + 2 * WATER\n"
                               "O2 : 2 * ETHANE + 7 * O2 => 4 * CO2 + 6 * WATER\n",
                               {{"MID1.FLOW", 95.0}, {"EXTENT1", 4.0}, {"EXTENT2", 0.5}}, true,
                               {"CONV=1,1", "SERIES=1"});
  EXPECT_NE(r.find("   Rxn Extent (METHANE   )       4.00000E+00\n"), std::string::npos) << r;
  EXPECT_NE(r.find("   Rxn Extent (O2        )       5.00000E-01\n"), std::string::npos) << r;
  EXPECT_NE(r.find(line("METHANE", "-4.00000E+00") + line("O2", "-8.00000E+00")), std::string::npos) << r;
  EXPECT_NE(r.find(line("ETHANE", "-1.00000E+00") + line("O2", "-3.50000E+00") + line("CO2", " 2.00000E+00") +
                   line("WATER", " 3.00000E+00")),
            std::string::npos)
      << r;
  EXPECT_EQ(r.find("9.50000E+01"), std::string::npos) << r;
}

TEST_F(XntReport, ExtentLineShowsTheExtent) {
  // With a held conversion the line still shows the extent, not the conversion.
  const std::string r = report("REPORT FORMAT = FULL\n", "O2 : METHANE + 2 * O2 => CO2 + 2 * WATER\n",
                               {{"EXTENT1", 3.0}, {"CONV1", 50.0}}, true, {"CONV=1"});
  EXPECT_NE(r.find("   Rxn Extent (O2        )       3.00000E+00\n"), std::string::npos) << r;
}

// The K-values of a flashed product go to the K-value file over the distributing range. A range
// given backwards (its last component before its first) is empty: the file takes a block without
// component lines, and the report prints as usual, as it does for the range given forwards.
TEST_F(XntReport, AnEmptyDistributingRangeWritesNoKValues) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir());  // the K-value file goes to the working folder
  qrorb::host::set_int("STAT", 1);
  qrorb::host::set_int("KVL", 12);
  auto kvalues = [&](const char* first, const char* last) {
    std::filesystem::remove(dir() / "RX1.KVL");
    const std::string r = report(
        std::string("OUTLET PHASE = MIXED\nREPORT FORMAT = FULL\nKVALUE OUTPUT FILE = RX1\n") +
        "FIRST DISTRIBUTING COMPONENT = " + first + "\nLAST DISTRIBUTING COMPONENT = " + last + "\n");
    EXPECT_NE(r.find("Rxn Extent (METHANE   )"), std::string::npos) << r;
    return file_text((dir() / "RX1.KVL").string());
  };
  const std::string forwards = kvalues("METHANE", "WATER"), backwards = kvalues("WATER", "METHANE");
  EXPECT_NE(forwards.find(" WATER    "), std::string::npos) << forwards;
  EXPECT_EQ(backwards,
            " Temperature  F                    0.5000000E+00\n Pressure     PSIA                 0.5000000E+00\n");
  std::filesystem::current_path(here);
}

// A host built to the documented interface reads the instance with KAV_XNTCFG and prints it with
// KAV_XNTRPT, passing in argument 25 whatever its call holds there (argument 25 is not read): here
// the reader's CONVSPEC, whose first entry is 1. The report is that of the reactor as the reader
// sized it, the same as with nothing there; it must not take the value as a series flag, lay three
// parallel reactions out in series and read its extents past the instance's variables.
TEST_F(XntReport, ArgumentTwentyFiveIsNotRead) {
  const std::string folder = write_config("R",
                                          "STREAM COMPONENTS = METHANE, ETHANE, O2, CO2, WATER\n"
                                          "OUTLET PHASE = VAPOR\nREPORT FORMAT = FULL\nREACTION MECHANISM\n"
                                          "METHANE : METHANE + 2 * O2 => CO2 + 2 * WATER\n"
                                          "ETHANE : 2 * ETHANE + 7 * O2 => 4 * CO2 + 6 * WATER\n"
                                          "CO2 : CO2 + 2 * WATER => METHANE + 2 * O2\nREACTION MECHANISM\n");
  constexpr qr_int kMaxComp = 10, kNopt = 64, kRx = 4, kCoef = 12;
  const qr_int maxcomp = kMaxComp, ntopt = KAV_THERMO_OPT_WORDS, nopt = kNopt, maxrx = kRx, maxcoef = kCoef;
  const qr_int spare = 0, msg = kMessageUnit, unit = kReportUnit;
  qr_int nrxn = 0, lossgain = 0, phase = 0, nfw = 0, massunit = 0, volflow = 0, nvar = 0, neqn = 0, nnz = 0, ierr = 0;
  qr_logical watk = 0, extflash = 0;
  double fmass = 0.0, fvol = 0.0, fduty = 0.0;
  std::vector<qr_int> ncomp = {0, 0}, cids(kMaxComp, 0), topt(KAV_THERMO_OPT_WORDS, 0), gen(kNopt, 0);
  std::vector<qr_int> rbegin(kRx + 1), pbegin(kRx + 1), rcomp(kCoef), pcomp(kCoef), key(kRx), codes(1);
  std::vector<qr_int> rfirst(kMaxComp + 1), rrxn(kCoef), rptr(kCoef), pfirst(kMaxComp + 1), prxn(kCoef), pptr(kCoef);
  std::vector<double> rcoef(kCoef), pcoef(kCoef), keycoef(kRx);
  const std::vector<qr_int> convspec(kRx, 1);
  std::string names(32 * kMaxComp, ' '), title(80, ' '), kvl(80, ' '), repfmt(8, ' '), fields(40, ' ');
  KAV_XNTCFG(folder.data(), "R", title.data(), &nrxn, ncomp.data(), &maxcomp, &ntopt, &maxrx, &maxcoef, cids.data(),
             names.data(), &lossgain, topt.data(), &phase, &nfw, &watk, &extflash, &massunit, &volflow, &fmass, &fvol,
             &fduty, kvl.data(), repfmt.data(), gen.data(), &nopt, rbegin.data(), pbegin.data(), rcomp.data(),
             pcomp.data(), rcoef.data(), pcoef.data(), key.data(), keycoef.data(), convspec.data(), rfirst.data(),
             rrxn.data(), rptr.data(), pfirst.data(), prxn.data(), pptr.data(), codes.data(), fields.data(), &nvar,
             &neqn, &nnz, &spare, &msg, &ierr, static_cast<qr_len>(folder.size()), 1, 80, 32, 80, 8, 40);
  ASSERT_EQ(ierr, 0) << messages();
  ASSERT_EQ(nrxn, 3);
  // The instance's variables, each its own position; the extents of reactions 1 to 3 lie after the
  // feed (5 + 5), the pressure drop and duty (2) and the product (6 + 5) at 24, 25 and 26, and then
  // the generation and conversion variables, 34 in all.
  ASSERT_EQ(nvar, 34);
  std::vector<double> x(static_cast<std::size_t>(nvar));
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<double>(i + 1);
  auto print = [&](const qr_int* argument25) {
    std::vector<double> kwork(kMaxComp, 0.0);
    std::string scratch(names.size(), ' ');
    qr_int err = 0;
    clear(kReportUnit);
    KAV_XNTRPT("R", title.data(), ncomp.data(), scratch.data(), cids.data(), &lossgain, topt.data(), &phase, &nfw,
               x.data(), repfmt.data(), gen.data(), &massunit, &volflow, &fmass, &nrxn, rbegin.data(), pbegin.data(),
               rcomp.data(), pcomp.data(), rcoef.data(), pcoef.data(), key.data(), keycoef.data(), argument25,
               kvl.data(), kwork.data(), nullptr, &msg, &unit, &err, 1, 80, 32, 8, 80);
    EXPECT_EQ(err, 0) << messages();
    return captured(kReportUnit);
  };
  const std::string without = print(nullptr);
  EXPECT_NE(without.find("   Rxn Extent (METHANE   )       2.40000E+01\n"), std::string::npos) << without;
  EXPECT_NE(without.find("   Rxn Extent (CO2       )       2.60000E+01\n"), std::string::npos) << without;
  EXPECT_EQ(print(convspec.data()), without);
}

}  // namespace
}  // namespace qrorb::test
