// The initialisation file: blocks, continuations, unit sets and class defaults, reference
// states, the pure-component library and pseudo-component methods, with every box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qrorb/host_components.hpp"
#include "startup/init_setup.h"

namespace qrorb::test {
namespace {

std::string pcl_text(const char* p, std::size_t n) {
  std::string s(p, n);
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

struct FileCase {
  const char* name;
  std::string contents;
  qr_int ierr;  // start-up's count, 100 added when there are errors
  std::function<void()> check;
};

void print_case(const FileCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const FileCase& c, std::ostream* os) { print_case(c, os); }

const std::vector<FileCase> kCases = {
    {"SiWithCelsius", "SYSTEM UNITS = SI, TEMPERATURE UNITS = C\n", 0,
     [] {
       EXPECT_EQ(KAV_UNITSDEF[KAV_UNITSDEF_SET_WORD], 2);
       EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_TEMPERATURE], unit_number("C"));
       EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_PRESSURE], unit_number("KPA"));
       EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_MOLAR_ENERGY], unit_number("MJ/KMOL"));
       EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_MOLAR_FLOW], unit_number("KMOL/H"));
       EXPECT_EQ(KAV_PROPDEF[KAV_PROPDEF_TEMPERATURE], unit_number("C"));
       EXPECT_EQ(KAV_PROPDEF[KAV_PROPDEF_PRESSURE], unit_number("KPA"));
       EXPECT_EQ(KAV_PROPDEF[KAV_PROPDEF_VOLUME], unit_number("M3/KMOL"));
       EXPECT_EQ(KAV_PROPDEF[KAV_PROPDEF_TENSION], unit_number("DYN/CM"));
     }},
    {"EnglishByItsFirstLetters", "DEFAULT UNITS = english\n", 0,
     [] {
       EXPECT_EQ(KAV_UNITSDEF[KAV_UNITSDEF_SET_WORD], 1);
       EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_TEMPERATURE], unit_number("F"));
       EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_DUTY], unit_number("MM BTU/H"));
     }},
    {"KorvaSet", "SYSTEM UNITS = KORVA\n", 0,
     [] {
       EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_PRESSURE], unit_number("PA"));
       EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_ROTATIONAL_SPEED], unit_number("RPS"));
     }},
    {"LengthAcceptsAHeadUnit", "SYSTEM LENGTH UNITS = FT LBF/LBM, SPEED UNITS = RPS, MOLAR FLOW UNITS = KMOL/H\n", 0,
     [] {
       EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_LENGTH], unit_number("FT LBF/LBM"));
       EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_ROTATIONAL_SPEED], unit_number("RPS"));
       EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_MOLAR_FLOW], unit_number("KMOL/H"));
     }},
    {"ContinuationAcrossLinesAndComments",
     "! site defaults\nDEFAULT\n  UNITS = METR,   ! metric\n! a comment between\n  PRESSURE UNITS = BAR\n", 0,
     [] {
       EXPECT_EQ(KAV_UNITSDEF[KAV_UNITSDEF_SET_WORD], 3);
       EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_TEMPERATURE], unit_number("C"));
       EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_PRESSURE], unit_number("BAR"));
     }},
    {"BlankLineEndsTheBlock", "DEFAULT\nUNITS = METR,\n\nPRESSURE UNITS = BAR\n", 0,
     [] {
       EXPECT_EQ(KAV_UNITSDEF[KAV_UNITSDEF_SET_WORD], 3);
       EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_PRESSURE], unit_number("KG/CM2"));
     }},
    {"NoBlockLeavesEverything", "NRTL\n  1 2 0.3\n", 0,
     [] {
       EXPECT_EQ(std::string(KAV_PCLDEF.directory, 64), std::string(64, ' '));
       EXPECT_EQ(KAV_PROPDEF[KAV_PROPDEF_UNIT_SET], 4);
     }},
    {"PureComponentLibrary", "SYSTEM PURE COMPONENT LIBRARY = D:\\lib\\MyPcl.dat\n", 0,
     [] {
       EXPECT_EQ(pcl_text(KAV_PCLDEF.directory, 64), "D:\\LIB\\");
       EXPECT_EQ(pcl_text(KAV_PCLDEF.file, 64), "MYPCL");
       EXPECT_EQ(pcl_text(KAV_PCLDEF.extension, 8), "DAT");
     }},
    {"LibraryDefaultsOnceABlockIsRead", "SYSTEM UNITS = ENGL\n", 0,
     [] {
       EXPECT_EQ(pcl_text(KAV_PCLDEF.file, 64), "kavorb");
       EXPECT_EQ(pcl_text(KAV_PCLDEF.extension, 8), "pcl");
     }},
    {"ReferenceStates", "SYSTEM REFERENCE STATE = STANDARD, WATER REFERENCE STATE = ELEMENTS AT 25 C\n", 0,
     [] {
       EXPECT_EQ(KAV_PCLDEF.reference_state, 2);
       EXPECT_EQ(KAV_PCLDEF.water_reference_state, 1);
     }},
    {"WaterReferenceAtBoiling", "SYSTEM WATER REFERENCE STATE = WATER AT 212 F, REFERENCE STATE = ELEMENTS AT 0 K\n",
     0,
     [] {
       EXPECT_EQ(KAV_PCLDEF.water_reference_state, 4);
       EXPECT_EQ(KAV_PCLDEF.reference_state, 0);
     }},
    {"PseudoComponentMethods",
     "SYSTEM CRIT TEMP METHOD = Lee-Kesler, CRITICAL PRESSURE METHOD = cavett,\n"
     "  MOLECULAR WEIGHT METHOD = WINN, IDEAL GAS HEAT CAPACITY METHOD = LEE-KESLER\n",
     0,
     [] {
       EXPECT_EQ(KAV_PSEUMETH.defaults[0], 2);
       EXPECT_EQ(KAV_PSEUMETH.defaults[1], 4);
       EXPECT_EQ(KAV_PSEUMETH.defaults[3], 3);
       EXPECT_EQ(KAV_PSEUMETH.defaults[6], 2);
     }},
    {"AcceptedKeywordsChangeNothing",
     "SYSTEM LIQUID VISCOSITY METHOD X = A, SRK PARAMETER SET = 2, ENTHALPY METHOD = B\n", 0,
     [] { EXPECT_EQ(KAV_UNITSDEF[KAV_UNITSDEF_SET_WORD], 1); }},
};

class InitFile : public InitFileHost, public ::testing::WithParamInterface<FileCase> {};

TEST_P(InitFile, Applies) {
  const FileCase& c = GetParam();
  EXPECT_EQ(start_with(c.contents), c.ierr);
  c.check();
  EXPECT_TEXT(lines(log()), messages());
}

INSTANTIATE_TEST_SUITE_P(Cases, InitFile, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Files with errors: each box word for word, then start-up's own box; nothing is loaded.
struct ErrorCase {
  const char* name;
  std::string contents;
  qr_int errors;
  std::vector<std::string> box;
  std::function<void()> check;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

const std::vector<ErrorCase> kErrorCases = {
    {"UnknownUnitSet",
     "SYSTEM UNITS = SIX\n",
     1,
     {"  Reading ORB initialization file", "", "  Invalid group UNITS specified on line      1",
      "  in field \"UNITS = SIX\".", "  See the KAV User's Manual for valid units."},
     [] { EXPECT_EQ(KAV_PROPDEF[KAV_PROPDEF_UNIT_SET], 1); }},
    {"UnitOfTheWrongClass",
     "SYSTEM UNITS = SI,\n TEMPERATURE UNITS = PSIA\n",
     1,
     {"  Reading ORB initialization file", "", "  Invalid TEMPERATURE UNITS specified on line      2",
      "  in field \"TEMPERATURE UNITS = PSIA\".", "  See the KAV User's Manual for valid units."},
     [] { EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_TEMPERATURE], unit_number("K")); }},
    {"UnknownUnit",
     "SYSTEM DENSITY UNITS = FURLONGS\n",
     1,
     {"  Reading ORB initialization file.", "", "  Invalid DENSITY UNITS specified on line      1",
      "  in field \"DENSITY UNITS = FURLONGS\".", "  See the KAV User's Manual for valid units."},
     [] {}},
    {"ReferenceState",
     "SYSTEM REFERENCE STATE = WATER AT 100 C\n",
     1,
     {"  Reading ORB initialization file.", "", "  Invalid REFERENCE STATE specified on line      1",
      "  in field \"REFERENCE STATE = WATER AT 100 C\".",
      "  Valid reference states are:", "       0: ELEMENTS AT 0 K  or ELEMENTS AT 0 R ",
      "       1: ELEMENTS AT 25 C    ", "       2: IDEAL GAS AT 0 K or IDEAL GAS AT 0 R "},
     [] { EXPECT_EQ(KAV_PCLDEF.reference_state, 1); }},
    {"WaterReferenceState",
     "SYSTEM WATER REFERENCE STATE = BOILING\n",
     1,
     {"  Reading ORB initialization file.", "", "  Invalid REFERENCE STATE specified on line      1",
      "  in field \"WATER REFERENCE STATE = BOILING\".", "  Valid reference states are:",
      "       0: ELEMENTS AT 0 K  or ELEMENTS AT 0 R ", "       1: ELEMENTS AT 25 C    ",
      "       2: IDEAL GAS AT 0 K or IDEAL GAS AT 0 R ", "       4: WATER AT 100 C   or WATER AT 212 F "},
     [] {}},
    {"UnknownKeyword",
     "SYSTEM COLOUR = BLUE\n",
     1,
     {"  Reading ORB initialization file", "", "  Invalid keywords identified on line      1",
      "  in field \"COLOUR = BLUE\"", "  See the KAV User's Manual for valid keywords."},
     [] {}},
    {"UnknownMethod",
     "SYSTEM CRIT TEMP METH = SOMEBODY\n",
     1,
     {"  Reading ORB initialization file.", "  Invalid CRITICAL TEMPERATURE METHOD specified ", "  on line      1.",
      "  in field \"CRIT TEMP METH = SOMEBODY\".", "  See the KAV User's Manual for valid methods."},
     [] { EXPECT_EQ(KAV_PSEUMETH.defaults[0], 2); }},
    {"EndOfFileInsideABlock",
     "DEFAULT UNITS = SI,\n",
     1,
     {"  Reading ORB initialization file", "", "  Unexpected END-OF-FILE found after line      1",
      "  while processing the DEFAULT keywords.", "  Processing stopped."},
     [] { EXPECT_EQ(KAV_UNITSDEF[KAV_UNITSDEF_SET_WORD], -1); }},
};

class InitFileErrors : public InitFileHost, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(InitFileErrors, BoxedAndCounted) {
  const ErrorCase& c = GetParam();
  qrorb::host::load_components({"METHANE"});
  EXPECT_EQ(start_with(c.contents), c.errors + 100);
  EXPECT_EQ(KAV_CMPNAME.ncomp, 0);
  c.check();
  EXPECT_TEXT(lines(join({log(), framed_error(c.box), startup_box()})), messages());
  EXPECT_TEXT(lines(startup_box()), captured(kStdUnit));
}

INSTANTIATE_TEST_SUITE_P(Cases, InitFileErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A later start-up keeps what an earlier file set: the unit set is applied again only when the
// selected set changes, so a class default stays until a set or a class keyword replaces it.
TEST_F(InitFileHost, LaterStartUpKeepsEarlierClassDefaults) {
  EXPECT_EQ(start_with("SYSTEM TEMPERATURE UNITS = C, PURE COMPONENT LIBRARY = D:\\LIB\\A.PCL\n"), 0);
  EXPECT_EQ(KAV_UNITSDEF[KAV_UNITSDEF_SET_WORD], 1);
  EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_TEMPERATURE], unit_number("C"));
  EXPECT_EQ(start_with("DEFAULT PRESSURE UNITS = BAR\n"), 0);
  EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_TEMPERATURE], unit_number("C"));
  EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_PRESSURE], unit_number("BAR"));
  EXPECT_EQ(KAV_PROPDEF[KAV_PROPDEF_TEMPERATURE], unit_number("C"));
  EXPECT_EQ(KAV_PROPDEF[KAV_PROPDEF_PRESSURE], unit_number("BAR"));
  EXPECT_EQ(pcl_text(KAV_PCLDEF.file, 64), "A");
  // A new set replaces every class default.
  EXPECT_EQ(start_with("DEFAULT UNITS = SI\n"), 0);
  EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_TEMPERATURE], unit_number("K"));
  EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_PRESSURE], unit_number("KPA"));
}

// Lines of other sections pass silently until an error has been counted; then each line whose
// first word is not a section word is reported.
TEST_F(InitFileHost, SectionLinesAfterAnError) {
  EXPECT_EQ(start_with("NRTL\n  DATA 1 2\nSYSTEM UNITS = BAD\nNRTL\n  DATA 1 2\n"), 102);
  EXPECT_TEXT(lines(
                  join({log(),
                        framed_error({"  Reading ORB initialization file", "",
                                      "  Invalid group UNITS specified on line      3", "  in field \"UNITS = BAD\".",
                                      "  See the KAV User's Manual for valid units."}),
                        framed_error({"  Reading property file \"" + path_ + "\".",
                                      "  No keyword recognized on line      5", "  in field \"DATA 1 2\"."}),
                        startup_box()})),
              messages());
}

}  // namespace
}  // namespace qrorb::test
