// The thermodynamic option record: storing and printing options, configuration statements and
// the check after the configuration file.
#include <string>
#include <vector>

#include "qrorb/option_words.h"
#include "qrorb_common/text_field.h"
#include "support/golden.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

// Exercises KAV_THERMOP in both directions on one option record. store() passes a keyword and
// value, with io 0 for full keywords or io 2 for the shortened words of a configuration file, and
// returns the errors counted; print() uses io 1 and an option code to read a label and value back.
// Tests then look at the record word itself, because a rejected value must leave it as it was. Few
// of these errors write text, so the count is the main signal.
class ThermoOptions : public ThermoFixture {
 protected:
  // KAV_THERMOP with io 0 or 2; returns the errors it counted.
  qr_int store(qr_int* opt, qr_int io, const std::string& keyword, const std::string& value, qr_int code = 0) {
    // `code` is a by-value copy here, so an option number written back by the call is lost; a test
    // that needs it calls KAV_THERMOP directly.
    std::string k = padded(keyword, 64), v = padded(value, 64);
    qr_int ierr = 0;
    KAV_THERMOP("FLANGE", &io, k.data(), &code, v.data(), opt, &ierr, 6, 64, 64);
    return ierr;
  }
  struct Printed {
    std::string label, value;
    qr_int ierr;
  };
  Printed print(qr_int* opt, qr_int code, std::size_t value_len = 40) {
    // The question marks would remain visible in the compared text if the call did not blank the
    // rest of a field. value_len lets a test offer a field too short for the value.
    std::string k(40, '?'), v(value_len, '?');
    const qr_int io = 1;
    qr_int ierr = 0;
    KAV_THERMOP("FLANGE", &io, k.data(), &code, v.data(), opt, &ierr, 6, 40, static_cast<qr_len>(value_len));
    return {std::string(qrorb::text::rtrim(k)), std::string(qrorb::text::rtrim(v)), ierr};
  }
};

TEST_F(ThermoOptions, InitWritesNotGivenIntoTheRecordOnly) {
  struct Case {
    const char* value;
    qr_int io;
    int expect_minus_one;  // words 1..n become -1
    qr_int errors;
  };
  // The value is the number of leading words to set to -1. 12 sets words 1 to 12, 1000 is cut to
  // 75, and 7A is refused with one error. With io 1 or 2 nothing is written and no error is
  // counted.
  const Case cases[] = {{"0", 0, 0, 0},  {"75", 0, 75, 0}, {"7A", 0, 0, 1},   {"10", 1, 0, 0},
                        {"10", 2, 0, 0}, {"12", 0, 12, 0}, {"1000", 0, 75, 0}};
  for (const Case& c : cases) {
    // Exactly 75 words on the heap: a write past the record is caught by the address sanitizer.
    std::vector<qr_int> rec(75, 5);
    EXPECT_EQ(store(rec.data(), c.io, "INIT", c.value), c.errors) << c.value;
    for (int w = 1; w <= 75; ++w)
      EXPECT_EQ(rec[w - 1], w <= c.expect_minus_one ? -1 : 5) << c.value << " io " << c.io << " word " << w;
  }
}

TEST_F(ThermoOptions, PropertyListRaisesTheLevel) {
  struct Case {
    qr_int start;
    const char* list;
    qr_int level, fug, heat;
  };
  // The level can rise but not fall: Z leaves a 5 at 5. K alone asks for 4, and together with S
  // for 5, in either order and with blanks or commas between. FUG gives 4 and sets the fugacity
  // word, CP or CP/CV sets the heat capacity word, and the unknown MU is passed over without an
  // error.
  const Case cases[] = {
      {-1, "Z, V", 1, -1, -1},          {-1, "Z, V, H, K", 4, -1, -1}, {-1, "S, K", 5, -1, -1},
      {-1, "K S", 5, -1, -1},           {-1, "FUG", 4, 1, -1},         {-1, "CP/CV", 2, -1, 1},
      {-1, "Z, MU", 1, -1, -1},         {5, "Z", 5, -1, -1},           {-1, "Z, V, H, FUG", 4, 1, -1},
      {-1, "z, v, h, s, cp", 3, -1, 1},
  };
  for (const Case& c : cases) {
    Options o;
    // Starting at -1 shows whether the list touched a word: properties that are not named leave
    // theirs at -1.
    o[THERMO_OPT_LEVEL] = c.start;
    o[THERMO_OPT_FUGACITY] = -1;
    o[THERMO_OPT_HEAT_CAP] = -1;
    EXPECT_EQ(store(o.data(), 0, "Thermo Properties", c.list), 0) << c.list;
    EXPECT_EQ(o[THERMO_OPT_LEVEL], c.level) << c.list;
    EXPECT_EQ(o[THERMO_OPT_FUGACITY], c.fug) << c.list;
    EXPECT_EQ(o[THERMO_OPT_HEAT_CAP], c.heat) << c.list;
  }
}

TEST_F(ThermoOptions, PropertyListIsNotTakenFromAConfigurationFile) {
  Options o;
  o[THERMO_OPT_LEVEL] = 1;
  // The same keyword is an error with io 2, and the level stays at 1.
  EXPECT_EQ(store(o.data(), 2, "THER PROP", "Z, V, H"), 1);
  EXPECT_EQ(o[THERMO_OPT_LEVEL], 1);
}

TEST_F(ThermoOptions, PropertyListIsStoredWhateverTheCallerCountedBefore) {
  Options o;
  o[THERMO_OPT_LEVEL] = -1;
  std::string k = padded("THERMO PROPERTIES", 64), v = padded("Z, V, H", 64);
  const qr_int io = 0;
  // Called directly because store() starts its count at 0. The count is cumulative: the 3 comes
  // back unchanged and does not stop the list from being stored. `code` returns 2, the number that
  // print() uses for this option.
  qr_int code = 0, ierr = 3;  // errors of earlier statements
  KAV_THERMOP("FLANGE", &io, k.data(), &code, v.data(), o.data(), &ierr, 6, 64, 64);
  EXPECT_EQ(ierr, 3);
  EXPECT_EQ(o[THERMO_OPT_LEVEL], 2);
  EXPECT_EQ(code, 2);
}

TEST_F(ThermoOptions, PrintsTheOptionsAsLabelAndValue) {
  Options o;
  o[THERMO_OPT_COMP_FIRST] = 1;
  o[THERMO_OPT_COMP_LAST] = 1;
  o[THERMO_OPT_DIST_FIRST] = 1;
  o[THERMO_OPT_DIST_LAST] = 9;
  o[THERMO_OPT_VISCOSITY] = 1;
  o[THERMO_OPT_CONDUCTIVITY] = 0;
  struct Case {
    qr_int code;
    const char* label;
    const char* value;
  };
  // In the composition range a 1 prints as a word at either end, so the last component shows
  // "Last" for 1. Other numbers are right-aligned in three columns, which is why the expected text
  // keeps its leading blanks.
  const Case cases[] = {
      {1, "User Properties", "KORVA"},
      {11, "First Composition Dependent Component", "First"},
      {12, "Last Composition Dependent Component", "Last"},
      {13, "First Distributing Component", "FIRST"},
      {14, "Last Distributing Component", "  9"},
      {56, "Calculate Viscosity", "YES"},
      {57, "Calculate Thermal Conductivity", "NO"},
      {3, "Temperature Units", "F"},
      {4, "Pressure Units", "psia"},
  };
  for (const Case& c : cases) {
    const Printed p = print(o.data(), c.code);
    EXPECT_EQ(p.label, c.label);
    EXPECT_EQ(p.value, c.value) << c.label;
    EXPECT_EQ(p.ierr, 0);
  }
  o[THERMO_OPT_COMP_LAST] = 7;
  EXPECT_EQ(print(o.data(), 12).value, "  7");
  o[THERMO_OPT_TEMP_UNIT] = 0;  // the slot's default: the English-set unit of the temperature class
  o[THERMO_OPT_PRES_UNIT] = unit_number("kPa");
  EXPECT_EQ(print(o.data(), 3).value, "F");
  EXPECT_EQ(print(o.data(), 4).value, "kPa");
}

TEST_F(ThermoOptions, PrintsThePropertyLevel) {
  struct Case {
    qr_int level, fug, heat;
    std::size_t field;
    const char* value;
  };
  // Level 4 lists K without S, and level 5 lists both. The full text is 33 characters long, so a
  // field of 33 just holds it and one of 20 ends after "FUG, ". A level outside the known ones
  // prints "Unknown" whatever the other two words say.
  const Case cases[] = {
      {3, 0, 0, 40, "Z, V, H, S"},
      {4, 0, 0, 40, "Z, V, H, K"},
      {5, 1, 1, 40, "Z, V, H, S, K, FUG, CP, CV, CP/CV"},
      {5, 1, 1, 33, "Z, V, H, S, K, FUG, CP, CV, CP/CV"},
      {5, 1, 1, 20, "Z, V, H, S, K, FUG, "},
      {7, 1, 1, 40, "Unknown"},
  };
  for (const Case& c : cases) {
    Options o;
    o[THERMO_OPT_LEVEL] = c.level;
    o[THERMO_OPT_FUGACITY] = c.fug;
    o[THERMO_OPT_HEAT_CAP] = c.heat;
    const Printed p = print(o.data(), 2, c.field);
    EXPECT_EQ(p.label, "Thermodynamic Properties");
    // The expected text is trimmed as well, because the cut at 20 ends in a blank that print() has
    // already removed.
    EXPECT_EQ(p.value, std::string(qrorb::text::rtrim(c.value))) << c.level << " in " << c.field;
  }
}

TEST_F(ThermoOptions, UnitsMustBelongToTheSlotsClass) {
  Options o;
  const qr_int before = o[THERMO_OPT_TEMP_UNIT];
  // PSIA is a known unit of the wrong class: it counts an error just like an unknown name, and the
  // word keeps its old unit.
  EXPECT_EQ(store(o.data(), 0, "Temperature Units", "PSIA"), 1);
  EXPECT_EQ(o[THERMO_OPT_TEMP_UNIT], before);
  // Unit names match without regard to case.
  EXPECT_EQ(store(o.data(), 0, "Temperature Units", "c"), 0);
  EXPECT_EQ(o[THERMO_OPT_TEMP_UNIT], unit_number("C"));
  EXPECT_EQ(store(o.data(), 2, "MOLA VOLU UNIT", "m3/kmol"), 0);
  EXPECT_EQ(o[THERMO_OPT_VOL_UNIT], unit_number("m3/kmol"));
  EXPECT_EQ(store(o.data(), 0, "Pressure Units", "NOSUCHUNIT"), 1);
}

TEST_F(ThermoOptions, YesNoAndIntegerValues) {
  Options o;
  EXPECT_EQ(store(o.data(), 0, "Calculate Viscosity", "yes"), 0);
  EXPECT_EQ(o[THERMO_OPT_VISCOSITY], 1);
  // The word holds 1 for yes, but the text "1" is not accepted as a yes.
  EXPECT_EQ(store(o.data(), 0, "Calculate Viscosity", "1"), 1);
  EXPECT_EQ(o[THERMO_OPT_VISCOSITY], 1);
  EXPECT_EQ(store(o.data(), 2, "CALC HEAT CAPA", "No"), 0);
  EXPECT_EQ(o[THERMO_OPT_HEAT_CAP], 0);
  EXPECT_EQ(store(o.data(), 0, "First Distributing Component", "3"), 0);
  EXPECT_EQ(o[THERMO_OPT_DIST_FIRST], 3);
  // The whole field must be a number: "3x" is refused rather than read as 3.
  EXPECT_EQ(store(o.data(), 0, "First Distributing Component", "3x"), 1);
  EXPECT_EQ(o[THERMO_OPT_DIST_FIRST], 3);
  // With io 2 this keyword is refused even with a valid number, so the 3 stays.
  EXPECT_EQ(store(o.data(), 2, "FIRS DIST COMP", "4"), 1);
  EXPECT_EQ(o[THERMO_OPT_DIST_FIRST], 3);
  // User properties store 2 whatever the value; a blank value still counts an error.
  o[THERMO_OPT_SOURCE] = 0;
  EXPECT_EQ(store(o.data(), 0, "User Properties", "NO"), 0);
  EXPECT_EQ(o[THERMO_OPT_SOURCE], 2);
  o[THERMO_OPT_SOURCE] = 0;
  EXPECT_EQ(store(o.data(), 0, "User Properties", ""), 1);
  EXPECT_EQ(o[THERMO_OPT_SOURCE], 2);
}

TEST_F(ThermoOptions, MethodKeywordsAreAcceptedAndStoreNothing) {
  Options o;
  const Options before = o;
  for (const char* k : {"LIQUID COMPONENT METHOD", "VAPOR THERMAL CONDUCTIVITY METHOD", "SRK PARAMETER SET",
                        "WATER KVALUE METHOD", "CUBIC ROOT METHOD", "SURFACE TENSION METHOD"})
    EXPECT_EQ(store(o.data(), 0, k, "ANY"), 0) << k;
  // Compares the whole record, so a write to any word would show, not just one to a word tied to
  // these keywords.
  EXPECT_EQ(o.w, before.w);
  // An unknown keyword counts an error, which sets it apart from the method keywords that are
  // accepted and ignored.
  EXPECT_EQ(store(o.data(), 0, "NOT A KEYWORD", "1"), 1);
}

TEST_F(ThermoOptions, InvalidIoWritesItsBox) {
  for (qr_int io : {3, -1}) {
    // The box is compared as the entire content of the unit, so each pass has to start empty.
    clear(kMessageUnit);
    Options o;
    EXPECT_EQ(store(o.data(), io, "INIT", "75"), 1);
    // INIT with 75 would have turned the record's words to -1; the 0 shows that the bad io stopped
    // the call before it stored anything.
    EXPECT_EQ(o[THERMO_OPT_SOURCE], 0);
    EXPECT_TEXT(messages(),
                "\n"
                "     +---------------------- ERROR ---------------------+\n"
                "\n"
                "       Processing model \"FLANGE\"\n"
                "\n"
                "       Invalid Input/Output (IO) option specified for\n"
                "       subroutine KAV_THERMOP.\n"
                "       Valid options are 0 for input or 1 for output\n"
                "\n"
                "     +--------------------------------------------------+\n");
  }
  clear(kMessageUnit);
  Options o;
  // An option code that cannot be printed counts an error but writes no box.
  EXPECT_EQ(print(o.data(), 35).ierr, 1);
  EXPECT_EQ(messages(), "");
}

}  // namespace
}  // namespace qrorb::test
