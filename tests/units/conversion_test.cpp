// Conversion by unit numbers and by names, refusals with their boxes, compound-unit factors,
// and a walk over the whole registry.
#include <cmath>
#include <string>
#include <vector>

#include "support/golden.h"
#include "support/host_fixture.h"
#include "unit_calls.h"
#include "units/unit_table.h"

namespace qrorb::test {
namespace {

// Fixture for the whole file. The model name it sets, HX-101, is the one the expected error boxes
// quote, so changing it means changing those texts.
class ConversionTest : public HostFixture {
 protected:
  // The base set-up runs first and the name is set after it, so the name is in place when each
  // test body begins.
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::host::set_text("MDL", "HX-101");
  }
};

// Builds the box a refusal is expected to print: an empty line, the top border, an empty line, the
// text, an empty line and the bottom border. The two top borders are equally wide but have ERROR
// one column apart. The tests pass false for the compound-unit calls, whose boxes use the second
// form.
std::vector<std::string> box_lines(const std::vector<std::string>& text, bool units_banner = true) {
  std::vector<std::string> out = {"",
                                  units_banner ? "     +--------------------- ERROR ----------------------+"
                                               : "     +---------------------- ERROR ---------------------+",
                                  ""};
  // Text lines are indented by five blanks, but an empty one stays truly empty. Indenting it too
  // would leave trailing blanks and the comparison would fail.
  for (const auto& t : text) out.push_back(t.empty() ? t : "     " + t);
  out.push_back("");
  out.push_back("     +--------------------------------------------------+");
  return out;
}

// Converts readings, not differences, so offsets count: 100 C gives 100 x 1.8 + 32 = 212 F, and 0
// psig gives 14.696 psia. SPGR and API are reciprocally related: 141.5 / 1.0 - 131.5 = 10.
TEST_F(ConversionTest, DocumentedConversions) {
  struct Case {
    const char* from;
    const char* to;
    double in;
    double out;
    // Absolute, in the to-unit. A tolerance of 0.0 demands the exact value, used where both names
    // stand for one unit or where the factor must cancel completely.
    double tolerance;
  };
  const Case cases[] = {
      {"C", "F", 100.0, 212.0, 1e-12},
      {"Deg C", "Deg F", 100.0, 212.0, 1e-12},
      {"F", "C", 212.0, 100.0, 1e-12},
      {"K", "R", 100.0, 180.0, 1e-12},
      {"C", "K", 0.0, 273.15, 1e-12},
      {"psig", "psia", 0.0, 14.696, 1e-15},
      {"psia", "psig", 14.696, 0.0, 1e-15},
      {"Atm", "psia", 1.0, 14.696, 1e-12},
      {"Atm", "Pa", 1.0, 101325.0, 1e-12 * 101325.0},
      {"psig", "Pa", 0.0, 101325.0, 1e-12 * 101325.0},
      {"bar", "kPa", 1.0, 100.0, 1e-12},
      {"SPGR", "API", 1.0, 10.0, 1e-14},
      {"API", "SPGR", 10.0, 1.0, 1e-15},
      {"SPGR", "SPGR", 0.73, 0.73, 0.0},
      {"API", "API", 31.1, 31.1, 0.0},
      {"Ft", "J/kgm", 1.0, 2.989067, 1e-6},
      {"Ft Lbf/Lbm", "Ft", 3.0, 3.0, 0.0},
      {"kW", "MM Btu/h", 1000.0, 3.412141156488376, 1e-14},
      {"MM Btu/h", "kW", 1.0, 293.0711, 1e-4},
      {"Ft Lbf", "J", 1.0, 1.355818, 1e-6},
      {"N M", "kJ", 1000.0, 1.0, 1e-14},
      {"kJ/kmol", "Btu/lbmol", 1.0, 0.4299225823158295, 1e-16},
      {"kJ/kg K", "Btu/lb R", 4.1868, 1.0, 1e-6},
      {"Deg R", "R", 5.0, 5.0, 0.0},
      {"SCFM", "CFM", 5.0, 5.0, 0.0},
      {"ACFM", "CFM", 5.0, 5.0, 0.0},
      {"ML", "cm3", 5.0, 5.0, 0.0},
  };
  for (const auto& c : cases) {
    const Converted r = eucx(c.from, c.to, c.in);
    EXPECT_NEAR(r.value, c.out, c.tolerance) << c.from << " to " << c.to;
    EXPECT_EQ(r.errors, 0);
  }
  // Checked once after the loop: a box printed by any of the cases fails the test, even if its
  // value came out right.
  EXPECT_EQ(messages(), "");
}

// Compares with EXPECT_EQ, not within a tolerance: an alias must give the same double as its unit,
// in both directions and against each unit of its class.
TEST_F(ConversionTest, AliasesConvertExactlyAsTheirUnits) {
  const std::vector<std::pair<const char*, const char*>> aliases = {{"Deg R", "R"}, {"Deg F", "F"},  {"Deg K", "K"},
                                                                    {"Deg C", "C"}, {"SCFM", "CFM"}, {"ACFM", "CFM"},
                                                                    {"ML", "cm3"}};
  for (const auto& [alias, unit] : aliases) {
    const std::int64_t a = unit_of(alias);
    const std::int64_t u = unit_of(unit);
    // Unit numbers count from 1 and the registry arrays from 0, hence the - 1 at each access: F,
    // number 40, is at index 39.
    const std::int64_t cls = KAV_EUCDATA.unit_class[u - 1];
    for (std::int64_t other = 1; other <= 276; ++other) {
      // Units of another class would be refused with an error box instead of converted, so they
      // say nothing about the alias.
      if (KAV_EUCDATA.unit_class[other - 1] != cls) continue;
      EXPECT_EQ(eucx(a, other, 37.5).value, eucx(u, other, 37.5).value) << alias << " to " << other;
      EXPECT_EQ(eucx(other, a, 37.5).value, eucx(other, u, 37.5).value) << other << " to " << alias;
    }
  }
}

// Physical values the factors must reproduce, from the definitions of the units.
TEST_F(ConversionTest, FactorsAgreeWithUnitDefinitions) {
  struct Case {
    const char* from;
    const char* to;
    double out;  // value of 1 from-unit in the to-unit
  };
  // The Btu is the International Table one (1055.056 J) but the calorie the thermochemical one
  // (4.184 J). The last row follows from that calorie: 1 cal/cm3 is 4.184e6 J/m3, and 1 /
  // sqrt(4.184e6) = 0.00048888.
  const Case cases[] = {
      {"kg", "Lb", 1.0 / 0.45359237},
      {"m", "Ft", 1.0 / 0.3048},
      {"Yr", "Day", 365.25},
      {"Btu", "J", 1055.056},
      {"HP", "W", 745.6999},
      {"m2", "ft2", 10.763910417},
      {"m/s", "km/h", 3.6},
      {"m3/kmol", "ft3/lbmol", 16.018463},
      {"RPS", "RPM", 60.0},
      {"m3", "gal", 264.172052},
      {"bbl", "gal", 42.0},
      {"UKgal", "L", 4.54609},
      {"m3/h", "GPM", 4.402867},
      {"kmol", "Lbmol", 2.204622476},
      {"kmol/h", "lbmol/h", 2.204622476},
      {"Tonne/d", "kg/h", 1000.0 / 24.0},
      {"g/cm3", "kg/m3", 1000.0},
      {"Pa s", "cP", 1000.0},
      {"W/m K", "Btu/h ft R", 0.5777893},
      {"N/m", "dyn/cm", 1000.0},
      {"kg/s m2", "lb/h ft2", 737.3381},
      {"Btu/h ft2 F", "J/s m2 K", 5.678263},
      {"kcal", "kJ", 4.184},
      {"cal/g", "J/kg", 4184.0},
      {"mm Hg", "Pa", 133.3224},
      {"in H2O", "Pa", 248.84},
      {"kg/cm2", "kPa", 98.0665},
      {"J/m3**0.5", "cal/cm3**0.5", 0.0004888821},
  };
  for (const auto& c : cases) {
    const std::int64_t from = unit_of(c.from);
    const std::int64_t to = unit_of(c.to);
    // Differences cancel any offset: the slope of the conversion is the factor.
    const double slope = eucx(from, to, 2.0).value - eucx(from, to, 1.0).value;
    // The ratio is compared with 1, so the bound is relative: one tolerance of two parts per
    // million serves factors from 0.00049 to 4184.
    EXPECT_NEAR(slope / c.out, 1.0, 2e-6) << c.from << " to " << c.to;
  }
}

// Finds a row by its number field, not by its place in the table. A missing number is recorded as
// a failure, and the first row is returned only so that the reference stays valid and the test can
// go on.
const units::UnitRow& row_numbered(std::int64_t n) {
  for (const auto& u : units::kUnitRows) {
    if (u.number == n) return u;
  }
  ADD_FAILURE() << "no unit numbered " << n;
  return units::kUnitRows[0];
}

// Converts each table row's unit to the default of its class and back, which tests the two
// directions against each other. A factor wrong in both directions would still pass that, so the
// result is also compared with the table's own factor and offset.
TEST_F(ConversionTest, EveryUnitConvertsToItsClassDefaultAndBack) {
  for (const auto& u : units::kUnitRows) {
    // The number comes from a lookup of the name, not from u.number, so each name in the table
    // must also be found.
    const std::int64_t n = unit_of(u.name);
    // The defaults are indexed by the class itself, without the - 1 that the arrays indexed by
    // unit number need.
    const std::int64_t d = KAV_UNITSDEF[u.unit_class];
    const units::UnitRow& def = row_numbered(d);
    for (const double v : {1000.0, 0.8, -3.5}) {
      // API gravity is 141.5 / SPGR - 131.5, which divides by the value, so the gravity class is
      // tried with positive values only.
      if (u.unit_class == units::kGravityClass && v <= 0.0) continue;
      const Converted there = eucx(n, d, v);
      // An assertion that ends the test: after a refusal there is no converted value to send back.
      ASSERT_EQ(there.errors, 0) << u.name;
      const Converted back = eucx(d, n, there.value);
      ASSERT_EQ(back.errors, 0) << u.name;
      // The bound allows for the cancellation of offsets (gauge and absolute pressures).
      const double scale = std::abs(v) + std::abs((u.offset - def.offset) / u.factor);
      EXPECT_NEAR(back.value, v, 1e-13 * scale) << u.name << " via " << def.name;
      // Rows with block 0 are held to the round trip alone; the linear formula below is applied
      // only to the others.
      if (u.block == 0) continue;
      // Against the table itself: reference value f x v + g, then into the default unit.
      const double expected = (u.factor * v + u.offset - def.offset) / def.factor;
      // The default unit's offset is part of the bound because subtracting offsets can leave a
      // small result carrying the rounding of much larger terms.
      EXPECT_NEAR(there.value, expected, 1e-13 * (std::abs(expected) + std::abs(def.offset / def.factor)))
          << u.name << " to " << def.name;
    }
  }
  EXPECT_EQ(messages(), "");
}

// Pairs that look related are refused as well: kJ/kmol to kJ/kg would need a molecular weight, and
// Btu to Btu/h a time. The call must count one error, leave the output alone and print its box.
TEST_F(ConversionTest, ClassesThatDoNotConvertAreRefusedWithABox) {
  struct Case {
    const char* from;
    const char* to;
    // The names as the box shows them, in upper case, whatever case the caller used.
    const char* from_key;
    const char* to_key;
  };
  const Case cases[] = {
      {"kJ/kmol", "kJ/kg", "KJ/KMOL", "KJ/KG"},
      {"Btu/lb R", "Btu/lbmol R", "BTU/LB R", "BTU/LBMOL R"},
      {"F", "psia", "F", "PSIA"},
      {"m", "m2", "M", "M2"},
      {"Btu", "Btu/h", "BTU", "BTU/H"},
      {"SPGR", "kg/m3", "SPGR", "KG/M3"},
      {"J/kgm", "J", "J/KGM", "J"},
      {"W", "J", "W", "J"},
  };
  for (const auto& c : cases) {
    // Empties the captured messages so that each case is compared with its own box, not with those
    // of earlier cases too.
    clear(kMessageUnit);
    const Converted r = eucx(c.from, c.to, 1.0);
    EXPECT_EQ(r.value, -777.0) << c.from << " to " << c.to << ": output must not be written";
    EXPECT_EQ(r.errors, 1);
    EXPECT_TEXT(lines(box_lines({"  Converting engineering units in model \"HX-101\".",
                                 std::string("  Cannot convert \"") + c.from_key + "\" to \"" + c.to_key + "\"."})),
                messages());
  }
}

TEST_F(ConversionTest, UnitNumbersOutsideTheRegistryAreRefused) {
  (void)unit_of("F");
  // A to unit that is not in the registry has no class that converts.
  Converted r = eucx(40, 277, 1.0);
  // The from unit, 40 (F), is valid here, so the refusal is the ordinary one for units that do not
  // convert, with the unknown unit's name shown as one blank.
  EXPECT_EQ(r.errors, 1);
  EXPECT_EQ(r.value, -777.0);
  EXPECT_TEXT(lines(box_lines(
                  {"  Converting engineering units in model \"HX-101\".", "  Cannot convert \"F\" to \" \"."})),
              messages());
  // A from unit that is not in the registry reports its class as corrupted.
  clear(kMessageUnit);
  r = eucx(0, 40, 1.0);
  EXPECT_EQ(r.errors, 1);
  EXPECT_EQ(r.value, -777.0);
  // The class is printed three columns wide and the name in a field of 16, all blank for a number
  // that has no unit.
  EXPECT_TEXT(lines(box_lines({"  The engineering unit class of \"  0\" for input ",
                               "  units \"                \" in model \"HX-101\" has been corrupted", "",
                               "  Contact Quillmark for assistance."})),
              messages());
}

TEST_F(ConversionTest, OverwrittenClassesAndPositionsAreReportedNotRead) {
  const std::int64_t f = unit_of("F");
  const std::int64_t k = unit_of("K");
  // Overwrites the class in the shared registry with one that does not exist. The conversion must
  // report the value it found, 99, instead of using it to find factors.
  KAV_EUCDATA.unit_class[f - 1] = 99;
  Converted r = eucx(f, k, 1.0);
  EXPECT_EQ(r.errors, 1);
  EXPECT_TEXT(lines(box_lines({"  The engineering unit class of \" 99\" for input ",
                               "  units \"F               \" in model \"HX-101\" has been corrupted", "",
                               "  Contact Quillmark for assistance."})),
              messages());
  // Puts the class back first, so that the position overwritten next is the only thing wrong in
  // the second call.
  KAV_EUCDATA.unit_class[f - 1] = 1;
  // One past the end of the block, the nearest value that must be refused.
  KAV_EUCDATA.position[k - 1] = 9;  // block 1 has 8 positions
  r = eucx(f, k, 1.0);
  EXPECT_EQ(r.errors, 1);
  EXPECT_EQ(r.value, -777.0);
}

TEST_F(ConversionTest, BlankModelNameShowsAsOneBlank) {
  // Replaces the name given in SetUp. An empty one must still print as a blank between the quotes.
  qrorb::host::set_text("MDL", "");
  (void)eucx("F", "psia", 1.0);
  EXPECT_TEXT(lines(box_lines(
                  {"  Converting engineering units in model \" \".", "  Cannot convert \"F\" to \"PSIA\"."})),
              messages());
}

// ---- conversion by names

struct ByName {
  // Both numbers are as the call left them, so a test can tell a number that was looked up from
  // one that was not touched.
  std::int64_t from;
  std::int64_t to;
  double out;
  std::int64_t errors;
};

// Calls the conversion by names. The strings are taken by value because the call wants writable
// character pointers, and their lengths go last, as Fortran passes them. The starting numbers can
// be chosen to show whether they are replaced, and the output starts at -777 to show whether it is
// written.
ByName euc(std::string from_name, std::string to_name, double in, std::int64_t from = 0, std::int64_t to = 0) {
  double out = -777.0;
  qr_int ierr = 0;
  KAV_EUC(from_name.data(), to_name.data(), &from, &to, &in, &out, &ierr, static_cast<qr_len>(from_name.size()),
          static_cast<qr_len>(to_name.size()));
  return {from, to, out, ierr};
}

TEST_F(ConversionTest, ByNamesLooksUpBothAndReturnsTheirNumbers) {
  // The numbers passed in, 252 and 3, belong to neither name and must be replaced: the names
  // decide. Blanks around a name and its case do not matter.
  const ByName r = euc("  deg c   ", "F", 100.0, 252, 3);
  EXPECT_EQ(r.from, 34);
  EXPECT_EQ(r.to, 40);
  EXPECT_NEAR(r.out, 212.0, 1e-12);
  EXPECT_EQ(r.errors, 0);
  EXPECT_EQ(messages(), "");
}

TEST_F(ConversionTest, ByNamesReportsTheFirstNameThatIsNotFound) {
  // A failed conversion by names sets the output to 0, whereas one by numbers leaves it as it was.
  // The from name is checked first, so the 17 given for the to unit survives.
  ByName r = euc("  degrees    ", "nothing", 1.0, 0, 17);
  EXPECT_EQ(r.out, 0.0);
  EXPECT_EQ(r.errors, 1);
  EXPECT_EQ(r.from, 0);
  EXPECT_EQ(r.to, 17);  // not looked up
  // The box keeps the blanks before the name and drops those after it.
  EXPECT_TEXT(lines(box_lines({"  Invalid units (  degrees) in model \"HX-101\"."})), messages());

  clear(kMessageUnit);
  r = euc("F", "", 1.0);
  EXPECT_EQ(r.out, 0.0);
  EXPECT_EQ(r.errors, 1);
  EXPECT_EQ(r.from, 40);
  EXPECT_TEXT(lines(box_lines({"  Invalid units ( ) in model \"HX-101\"."})), messages());

  clear(kMessageUnit);
  // Both names are found this time, so the refusal comes from the conversion itself and prints its
  // box, yet the output is still 0.
  r = euc("kJ/kmol", "kJ/kg", 1.0);
  EXPECT_EQ(r.out, 0.0);
  EXPECT_EQ(r.errors, 1);
  EXPECT_TEXT(lines(box_lines({"  Converting engineering units in model \"HX-101\".",
                               "  Cannot convert \"KJ/KMOL\" to \"KJ/KG\"."})),
              messages());
}

// ---- compound units

struct Compound {
  double factor;
  double offset;
  std::int64_t errors;
};

// Calls the compound-unit routine; both vectors must be equally long, as the count is taken from
// units alone. Factor and offset start at -1, so the neutral results 1 and 0 prove that they were
// written. Its boxes go to the report unit, which is why these tests read captured(kReportUnit).
Compound euc_conv(const std::vector<std::int64_t>& units, const std::vector<std::int64_t>& signs) {
  double factor = -1.0;
  double offset = -1.0;
  qr_int ierr = 0;
  const qr_int n = static_cast<qr_int>(units.size());
  const qr_int unused = 0;
  const qr_int unit = kReportUnit;
  KAV_EUCCONV(units.data(), signs.data(), &n, &factor, &offset, &unused, &unit, &ierr);
  return {factor, offset, ierr};
}

TEST_F(ConversionTest, CompoundUnitFactorAndOffset) {
  const std::int64_t F = unit_of("F"), K = unit_of("K"), Ft = unit_of("Ft"), s = unit_of("S");
  const std::int64_t h = unit_of("H"), lb = unit_of("Lb"), C = unit_of("C");
  struct Case {
    const char* what;
    std::vector<std::int64_t> units;
    std::vector<std::int64_t> signs;
    double factor;
    double offset;
  };
  // A positive sign puts a unit in the numerator, zero or a negative one in the denominator: lb/h
  // is 0.45359237 / 3600. The offset appears with one or two temperatures but not with three
  // entries. Ft with sign 2 is a length when alone, and a head beside another unit: 0.3048 x
  // 9.80665 = 2.989067.
  const Case cases[] = {
      {"F alone, to kelvin", {F}, {99}, 1.0 / 1.8, 255.37222222222223},
      {"Ft alone, a length", {Ft}, {2}, 0.3048, 0.0},
      {"F from K", {F, K}, {0, 1}, 1.8, -459.67},
      {"C from F", {C, F}, {0, 1}, 1.0 / 1.8, -160.0 / 9.0},
      {"three entries drop the offset", {F, K, s}, {0, 1, 1}, 1.8, 0.0},
      {"Ft as a head", {Ft, s}, {2, 1}, 2.989067, 0.0},
      {"lb/h", {lb, h}, {1, 0}, 0.45359237 / 3600.0, 0.0},
      {"negative sign is a denominator", {lb, h}, {1, -1}, 0.45359237 / 3600.0, 0.0},
      {"K per second, then per hour", {K, s, h}, {1, 0, 0}, 1.0 / 3600.0, 0.0},
  };
  for (const auto& c : cases) {
    const Compound r = euc_conv(c.units, c.signs);
    EXPECT_NEAR(r.factor, c.factor, 1e-6 * std::abs(c.factor)) << c.what;
    EXPECT_NEAR(r.offset, c.offset, 1e-9 * (1.0 + std::abs(c.offset))) << c.what;
    EXPECT_EQ(r.errors, 0) << c.what;
  }
  // With no entries the product is empty: factor 1, offset 0, and no box.
  const Compound none = euc_conv({}, {});
  EXPECT_EQ(none.factor, 1.0);
  EXPECT_EQ(none.offset, 0.0);
  EXPECT_EQ(captured(kReportUnit), "");
  EXPECT_EQ(messages(), "");
}

TEST_F(ConversionTest, CompoundFactorConvertsAsDocumentedForTwoUnitsOfOneClass) {
  // value in the first unit = factor x value in the second + offset
  const std::vector<std::pair<const char*, const char*>> pairs = {
      {"C", "F"}, {"kPa", "psia"}, {"psig", "Atm"}, {"kJ/kmol", "M Btu/lbmol"}, {"kg/h", "M lb/h"}};
  for (const auto& [user, internal] : pairs) {
    // Sign 0 for the user's unit and 1 for the internal one give the conversion from internal to
    // user. For C and F at 123: 123 / 1.8 - 17.778 = 50.556 C, the same as (123 - 32) / 1.8.
    const Compound r = euc_conv({unit_of(user), unit_of(internal)}, {0, 1});
    const double v = 123.0;
    EXPECT_NEAR(r.factor * v + r.offset, eucx(internal, user, v).value, 1e-9 * (1.0 + std::abs(v * r.factor)))
        << user << " from " << internal;
  }
}

TEST_F(ConversionTest, CompoundRefusesInvalidEntriesWithTheirBoxes) {
  // Unit number 0 is refused at the first entry, before anything is multiplied in, so factor and
  // offset keep their neutral values.
  Compound r = euc_conv({0}, {1});
  EXPECT_EQ(r.errors, 1);
  EXPECT_EQ(r.factor, 1.0);
  EXPECT_EQ(r.offset, 0.0);
  EXPECT_TEXT(lines(box_lines({"  Calculating conversion factors model \"HX-101\".", "",
                               "  Input unit index 1 is invalid (=   0)."},
                              false)),
              captured(kReportUnit));
  EXPECT_EQ(messages(), "");

  clear(kReportUnit);
  // The second entry fails after Lb has been applied, so the factor already holds the pound's
  // 0.45359237. The number field is four wide, so 12345 prints as asterisks.
  r = euc_conv({unit_of("Lb"), 12345}, {1, 0});
  EXPECT_EQ(r.errors, 1);
  EXPECT_NEAR(r.factor, 0.45359237, 1e-7);  // as far as computed
  EXPECT_TEXT(lines(box_lines({"  Calculating conversion factors model \"HX-101\".", "",
                               "  Input unit index   2 is invalid (=****)."},
                              false)),
              captured(kReportUnit));
}

TEST_F(ConversionTest, CompoundReportsAZeroFactor) {
  // An SI-set word that does not convert makes the factor of that class zero.
  const std::int64_t s = unit_of("S");
  // Puts a mass unit where the SI set holds its time unit. The pound still converts, but the
  // second does not, so the zero factor is reported for index 2.
  KAV_UNITSDEF[KAV_UNITSDEF_SI_BASE + KAV_EUC_CLASS_TIME] = unit_of("Lb");
  const Compound r = euc_conv({unit_of("Lb"), s}, {1, 0});
  EXPECT_EQ(r.errors, 1);
  EXPECT_TEXT(lines(box_lines({"  Calculating conversion factors model \"HX-101\".", "",
                               "  The calculated conversion factor was zero for ", "  for conversion index   2.",
                               "  This error should never occur with valid indices.",
                               "  Contact Quillmark for assistance."},
                              false)),
              captured(kReportUnit));
}

}  // namespace
}  // namespace qrorb::test
