// Unit look-up and inquiries: names to numbers with and without hints, classes, display
// names and the default unit of a class. None of them writes a message.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "support/host_fixture.h"
#include "unit_calls.h"
#include "units/unit_table.h"

namespace qrorb::test {
namespace {

class LookupTest : public HostFixture {
 protected:
  void TearDown() override {
    EXPECT_EQ(messages(), "");
    HostFixture::TearDown();
  }
};

TEST_F(LookupTest, NamesResolveWhateverTheirCaseAndLeadingBlanks) {
  struct Case {
    const char* name;
    std::int64_t hint;
    std::int64_t unit;
  };
  const Case cases[] = {
      {"psia", 0, 252},
      {"  psia", 0, 252},
      {"PSIA", 0, 252},
      {"PsIa            ", 277, 252},
      {"psia", -5, 252},
      {"psia", 252, 252},
      {"psia", 253, 252},
      {"m", 0, 159},
      {"M BBL", 0, 160},
      {"m/s", 0, 192},
      {"M2", 0, 193},
      {"ACFM", 0, 1},
      {"yr", 0, 276},
      {"cal/cm3**0.5", 0, 20},
      {"M Btu/lbmol R", 0, 168},
      {"j/s m K", 0, 92},
      {"api", 0, 2},
      {"  ft lbf/lbm  ", 0, 43},
      {"R", 0, 254},
      {"ns", 0, 247},
  };
  for (const auto& c : cases) {
    const Found f = find_unit(c.name, c.hint);
    EXPECT_EQ(f.unit, c.unit) << '"' << c.name << "\" hint " << c.hint;
    EXPECT_EQ(f.errors, 0) << c.name;
  }
}

TEST_F(LookupTest, EveryNameOfTheTableFindsItsDocumentedNumber) {
  for (const auto& u : units::kUnitRows) {
    const std::string lower = [&] {
      std::string s(u.name);
      for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return s;
    }();
    // Without a hint, with a wrong hint and with the right one.
    for (const std::int64_t hint : {std::int64_t{0}, std::int64_t{u.number % 276 + 1}, std::int64_t{u.number}}) {
      const Found f = find_unit(" " + lower, hint);
      EXPECT_EQ(f.unit, u.number) << u.name << " hint " << hint;
      EXPECT_EQ(f.errors, 0) << u.name;
    }
  }
}

TEST_F(LookupTest, AMatchingHintReturnsWithoutASearch) {
  // A hint is taken when its key matches over the name's length: nothing else is compared.
  // With the letter index spoiled a search for "PSIA" would find nothing, so a found 252
  // shows the hint answered.
  (void)find_unit("R");  // build first
  qr_int saved[27];
  std::copy(KAV_EUCDATA.letter_index, KAV_EUCDATA.letter_index + 27, saved);
  for (auto& e : KAV_EUCDATA.letter_index) e = 1;
  EXPECT_EQ(find_unit("psia", 252).unit, 252);
  EXPECT_EQ(find_unit("psia", 0).unit, 0);
  std::copy(saved, saved + 27, KAV_EUCDATA.letter_index);
  EXPECT_EQ(find_unit("psia", 0).unit, 252);
}

TEST_F(LookupTest, UnknownNamesGiveZeroAndOneError) {
  const std::vector<std::string> names = {
      "",    "                ", "Xyz", "xx", "3 psia", "*psia", "~psia", "psiaa", "psi", "Zeta",
      "EUC", "m3/kmolx",         "zz"};
  for (const auto& name : names) {
    const Found f = find_unit(name, 252);
    EXPECT_EQ(f.unit, 0) << '"' << name << '"';
    EXPECT_EQ(f.errors, 1) << '"' << name << '"';
  }
}

TEST_F(LookupTest, NamesAreCutToSixteenCharactersAfterLeadingBlanks) {
  EXPECT_EQ(find_unit("     psia").unit, 252);
  // Seventeen characters whose first sixteen are "M Btu/lbmol R" and blanks: found.
  EXPECT_EQ(find_unit("M Btu/lbmol R   Z").unit, 168);
  EXPECT_EQ(find_unit("   M Btu/lbmol R   Z").unit, 168);
  // A letter within the first sixteen characters still counts.
  EXPECT_EQ(find_unit("M Btu/lbmol R  Z").errors, 1);
}

TEST_F(LookupTest, ClassAndDisplayNameOnlyForUnitNumbersInRange) {
  struct Case {
    std::int64_t unit;
    std::int64_t cls;
    const char* name;
  };
  const Case cases[] = {{1, 19, "ACFM"}, {2, 6, "API"},     {276, 5, "Yr"},
                        {273, 10, "W"},  {88, 25, "J/kgm"}, {42, 26, "Ft Lbf"}};
  for (const auto& c : cases) {
    qr_int cls = -1;
    qr_int ierr = 0;
    const qr_int u = c.unit;
    KAV_EUCCLASS(&u, &cls, &ierr);
    EXPECT_EQ(cls, c.cls) << c.unit;
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(display_name(c.unit), c.name);
  }
  // The display name is cut or blank-padded to the caller's field.
  char shortfield[4] = {'?', '?', '?', '?'};
  qr_int ierr = 0;
  const qr_int u = 168;
  KAV_EUCUNIT(&u, shortfield, &ierr, 4);
  EXPECT_EQ(std::string(shortfield, 4), "M Bt");
  char wide[20];
  KAV_EUCUNIT(&u, wide, &ierr, 20);
  EXPECT_EQ(std::string(wide, 20), "M Btu/lbmol R       ");
  EXPECT_EQ(ierr, 0);

  for (const qr_int bad : {qr_int{0}, qr_int{277}, qr_int{-1}}) {
    qr_int cls = -1;
    qr_int errs = 0;
    KAV_EUCCLASS(&bad, &cls, &errs);
    EXPECT_EQ(cls, 0) << bad;
    EXPECT_EQ(errs, 1) << bad;
    std::string name = "unchanged       ";
    KAV_EUCUNIT(&bad, name.data(), &errs, 16);
    EXPECT_EQ(name, "unchanged       ");
    EXPECT_EQ(errs, 2);
  }
}

struct Default {
  std::int64_t unit;
  std::string name;
  std::int64_t errors;
};

Default default_of(std::string_view name) {
  std::string out = "garbage garbage!";
  qr_int unit = -9;
  qr_int ierr = 0;
  KAV_EUCDEF(name.data(), out.data(), &unit, &ierr, static_cast<qr_len>(name.size()), 16);
  return {unit, out, ierr};
}

TEST_F(LookupTest, DefaultUnitIsThatOfTheNamesOwnClass) {
  struct Case {
    const char* name;
    std::int64_t unit;
    const char* display;
  };
  const Case cases[] = {
      {"Deg C", 40, "F               "},    {"J/s m k", 11, "Btu/h ft R      "}, {"kPa", 252, "psia            "},
      {"kW", 77, "HP              "},       {"kcal/h", 222, "MM Btu/h        "}, {"kJ/kg", 165, "M Btu/lb        "},
      {"kJ/kmol", 167, "M Btu/lbmol     "}, {"J/kgm", 43, "Ft Lbf/Lbm      "},   {"N M", 42, "Ft Lbf          "},
      {"API", 260, "SPGR            "},
  };
  for (const auto& c : cases) {
    const Default d = default_of(c.name);
    EXPECT_EQ(d.unit, c.unit) << c.name;
    EXPECT_EQ(d.name, c.display) << c.name;
    EXPECT_EQ(d.errors, 0) << c.name;
  }
}

TEST_F(LookupTest, DefaultUnitFollowsWhatStartUpPutsInTheClassWord) {
  (void)default_of("F");
  KAV_UNITSDEF[KAV_EUC_CLASS_TEMPERATURE] = 18;  // "C"
  EXPECT_EQ(default_of("Deg C").unit, 18);
  EXPECT_EQ(default_of("Deg C").name, "C               ");
  KAV_UNITSDEF[KAV_EUC_CLASS_TEMPERATURE] = 0;  // a class word not filled yet
  EXPECT_EQ(default_of("Deg C").unit, 0);
  EXPECT_EQ(default_of("Deg C").name, std::string(16, ' '));
  EXPECT_EQ(default_of("Deg C").errors, 0);
}

TEST_F(LookupTest, DefaultOfAnUnknownNameIsZeroBlankAndOneError) {
  EXPECT_EQ(default_of("kPa").unit, 252);  // leaves its hint behind
  for (const char* name : {"nonsense", "", "X"}) {
    const Default d = default_of(name);
    EXPECT_EQ(d.unit, 0) << name;
    EXPECT_EQ(d.name, std::string(16, ' ')) << name;
    EXPECT_EQ(d.errors, 1) << name;
  }
  EXPECT_EQ(default_of("kPa").unit, 252);
}

}  // namespace
}  // namespace qrorb::test
