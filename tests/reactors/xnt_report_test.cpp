// The extent-of-reaction report's documented cases: the formats, the heat line's sign word, the
// flows printed as 0, and the reaction equations wrapped at column 62.
#include <gtest/gtest.h>

#include "kit/families.h"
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
    if (balanced) EXPECT_EQ(errors, 0) << messages();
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

}  // namespace
}  // namespace qrorb::test
