// Side files of a complex column: the plant connection file and the side-stripper configuration
// files, their stems, the question before overwriting, and the names and files they refuse.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "column/column_fixture.h"
#include "qrorb/host.hpp"
#include "qrorb/option_words.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

constexpr qr_int kSecondUnit = kStdUnit;
constexpr qr_int kPlantUnit = 12;

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string side_golden(const std::string& name) {
  return slurp(std::string(QRORB_TEST_DATA_DIR) + "/column/golden/" + name);
}

// Two strippers: "STRIPA" (record 1, reboiled, drawn from 5, returning to 4) and "STRIPPERB"
// (record 2, steam, drawn from 12, returning to 11); return order and draw order 1, 2.
struct Strippers {
  std::vector<qr_int> ss = std::vector<qr_int>(3 * 26, 0);
  std::vector<qr_int> heads = {1, 1};
  std::string names = "STRIPA    STRIPPERB ";
  qr_int& w(qr_int rec, int word) { return ss[static_cast<std::size_t>((rec - 1) * 26 + word - 1)]; }
  Strippers() {
    const qr_int data[2][6] = {{5, 21, 4, 22, 1, 31}, {12, 23, 11, 24, 0, 32}};
    for (qr_int r = 1; r <= 2; ++r) {
      const auto& d = data[r - 1];
      w(r, 1) = d[0];
      w(r, 3) = d[1];
      w(r, 4) = d[2];
      w(r, 6) = d[3];
      w(r, 14) = d[4];
      w(r, 17) = d[5];
      w(r, 10) = r;
    }
    w(1, 8) = 2;
    w(1, 9) = 2;
    w(2, 8) = 3;
    w(2, 9) = 3;
  }
};

class SideFiles : public ColumnFixture {
 protected:
  void SetUp() override {
    ColumnFixture::SetUp();
    qrorb::host::set_int("LUN4", kPlantUnit);
    qrorb::host::bind_buffer(kSecondUnit);
  }
  qr_int plant(const std::string& column, Strippers& s, const std::string& directory = "") {
    const std::string dir = directory.empty() ? dir_text() : directory;
    const qr_int unit = kMessageUnit, unit2 = kSecondUnit;
    qr_int ierr = 0;
    KAV_CMPLXPBD(dir.data(), column.data(), s.heads.data(), s.ss.data(), s.names.data(), &unit, &unit2, &ierr,
                 static_cast<qr_len>(dir.size()), static_cast<qr_len>(column.size()), 10);
    return ierr;
  }
  std::string dir_text() const { return dir().string(); }
};

TEST_F(SideFiles, PlantFileStems) {
  struct Case {
    const char* column;
    const char* stem;
  };
  const Case cases[] = {{"ABC", "ABCP"},          {"COLUMNP", "COLUMNT"},     {"COLUMNp", "COLUMNT"},
                        {"COLUMN12", "COLUMNP2"}, {"ABCDEFGHI", "ABCDEFPHI"}, {"ABCDEF    ", "ABCDEFP"}};
  for (const Case& c : cases) {
    Strippers s;
    EXPECT_EQ(plant(c.column, s), 0);
    EXPECT_TRUE(std::filesystem::exists(dir() / (std::string(c.stem) + ".PBD"))) << c.column;
  }
}

TEST_F(SideFiles, PlantFileText) {
  Strippers s;
  EXPECT_EQ(plant("MAINCOL", s, "/plant/dir"), 1);  // the folder does not exist: not created
  EXPECT_NE(messages().find("Creating \"MAINCOP\" plant connection file."), std::string::npos);
  clear(kMessageUnit);
  ASSERT_EQ(plant("MAINCOL", s), 0);
  std::string text = slurp(dir() / "MAINCOP.PBD");
  // The directory differs from run to run: the golden text holds it as DIR.
  for (std::size_t at; (at = text.find(dir_text())) != std::string::npos;) text.replace(at, dir_text().size(), "DIR");
  EXPECT_TEXT(side_golden("plant.PBD"), text);
  EXPECT_EQ(messages().find("ERROR"), std::string::npos) << messages();
}

TEST_F(SideFiles, PlantFileWithoutStrippers) {
  Strippers s;
  s.w(3, 1) = 0;
  s.heads = {3, 3};
  ASSERT_EQ(plant("MAINCOL", s), 0);
  const std::string text = slurp(dir() / "MAINCOP.PBD");
  EXPECT_NE(text.find("! Sidestripper models\n!\n!\nEND PLANT DEFINITION"), std::string::npos) << text;
  EXPECT_NE(text.find("! Returns FROM strippers TO main column\n!\n!\n! Set"), std::string::npos) << text;
}

TEST_F(SideFiles, AnExistingPlantFileIsOverwrittenOnlyWhenTheAnswerAllows) {
  Strippers s;
  write_file("MAINCOP.PBD", "kept\n");
  qrorb::host::set_answer("N");
  EXPECT_EQ(plant("MAINCOL", s), 0);
  EXPECT_EQ(slurp(dir() / "MAINCOP.PBD"), "kept\n");
  EXPECT_EQ(messages(), " MAINCOP.PBD file already exists.\n");
  clear(kMessageUnit);
  qrorb::host::set_answer("Y");
  EXPECT_EQ(plant("MAINCOL", s), 0);
  EXPECT_NE(slurp(dir() / "MAINCOP.PBD"), "kept\n");
}

TEST_F(SideFiles, PlantFileRefusesNamesThatAreNotPlain) {
  const char* names[] = {"A_COLUMN_NAME_OF_21_C", "../MAIN", "MA\\IN", "MAIN\"X", "MAIN!X"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    clear(kMessageUnit);
    clear(kSecondUnit);
    Strippers s;
    EXPECT_EQ(plant(name, s), 1);
    EXPECT_NE(messages().find("  Creating \""), std::string::npos) << messages();
    EXPECT_EQ(messages(), captured(kSecondUnit));
  }
  // A stripper name that would change the file.
  Strippers s;
  s.names = "STRIP!    STRIPPERB ";
  clear(kMessageUnit);
  EXPECT_EQ(plant("MAINCOL", s), 1);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "       During building of model \"MAINCOL\"",
                     "       Creating \"MAINCOP\" plant connection file.", "",
                     "     +--------------------------------------------------+"}),
              messages());
  EXPECT_TRUE(std::filesystem::is_empty(dir()));
}

// The configuration file of one stripper.
struct StripperCall {
  std::string column = "MAINCOL", stripper = "STRIPPERB";
  std::vector<std::string> comps = {"METHANE", "ETHANE", "PROPANE"};
  qr_int bottom_up = 1, mode = 1, eff = 3, trays = 10, feed_dp = 0, spcode = 3, analytic = 1;
  bool enth_norm = true;
  qr_int first_dep = 1, last_dep = 3, first_dist = 2, last_dist = 3;
};

class StripperFiles : public SideFiles {
 protected:
  qr_int cfg(const StripperCall& c) {
    std::size_t width = 12;
    for (const auto& n : c.comps) width = std::max(width, n.size());
    std::string names;
    for (const auto& n : c.comps) names += padded(n, width);
    std::vector<qr_int> ss(26, 0);
    ss[6] = c.trays;
    ss[10] = c.eff;
    ss[13] = c.mode;
    std::vector<qr_int> gen(40, 0);
    gen[GEN_OPT_SPARSITY] = c.spcode;
    gen[GEN_OPT_ANALYTICAL] = c.analytic;
    Options o;
    o[THERMO_OPT_COMP_FIRST] = c.first_dep;
    o[THERMO_OPT_COMP_LAST] = c.last_dep;
    o[THERMO_OPT_DIST_FIRST] = c.first_dist;
    o[THERMO_OPT_DIST_LAST] = c.last_dist;
    for (int w = 15; w <= 27; ++w) o[w] = -1;
    o[15] = 0;  // given, but the option print has no label for it
    const qr_int nc = static_cast<qr_int>(c.comps.size()), zero = 0, unit = kMessageUnit;
    const qr_int mass = unit_number("lb/h"), vvol = unit_number("ft3/h"), lvol = unit_number("bbl/d");
    const qr_logical enth = c.enth_norm ? -1 : 0;
    qr_int ierr = 0;
    const std::string d = dir_text();
    KAV_SSCFGEN(d.data(), c.column.data(), c.stripper.data(), &nc, names.data(), o.data(), &zero, &c.bottom_up, &zero,
                &mass, &vvol, &lvol, ss.data(), &c.feed_dp, gen.data(), &enth, &zero, &unit, &ierr,
                static_cast<qr_len>(d.size()), static_cast<qr_len>(c.column.size()),
                static_cast<qr_len>(c.stripper.size()), static_cast<qr_len>(width));
    return ierr;
  }
};

TEST_F(StripperFiles, ConfigurationFileText) {
  StripperCall c;
  ASSERT_EQ(cfg(c), 0);
  EXPECT_TEXT(side_golden("stripper.CFG"), slurp(dir() / "STRIPPE.CFG"));
  EXPECT_EQ(messages(), " Generating CFG file for SS - \"STRIPPERB\" ... \n");
}

TEST_F(StripperFiles, ComponentListsTrayEndsAndModes) {
  struct Case {
    const char* what;
    std::function<void(StripperCall&)> shape;
    std::vector<std::string> present, absent;
  };
  const Case cases[] = {
      {"two components",
       [](StripperCall& c) {
         c.comps = {"METHANE", "ETHANE"};
       },
       {"Stream Components = 'METHANE',\n                    ETHANE\n"},
       {}},
      {"one component", [](StripperCall& c) { c.comps = {"METHANE"}; }, {"Stream Components = METHANE\n!\n"}, {}},
      {"top-down, steam",
       [](StripperCall& c) {
         c.bottom_up = 0;
         c.mode = 0;
       },
       {"Feed Trays = 1, 10\n  Tray   1 Feed Phase = liquid  ! main col draw\n"
        "  Tray  10 Feed Phase = vapor   ! stripping steam feed\n",
        "Vapor Draw Tray  =   1 ! main col return\nLiquid Draw Tray =  10 ! stripper product\n",
        "Murphree Tray Efficiencies =   1,  9\n"},
       {"Heater Trays", "Tray Sequence"}},
      {"both feeds and the reboiler",
       [](StripperCall& c) { c.mode = 2; },
       {"stripping steam feed\n!\nHeater Trays =   1 ! Reboiler\n"},
       {}},
      {"no feeds or heater", [](StripperCall& c) { c.mode = 7; }, {}, {"Feed Trays", "Heater Trays"}},
      {"default ranges", [](StripperCall& c) { c.first_dist = 1; }, {}, {"Component = "}},
  };
  for (const Case& cc : cases) {
    SCOPED_TRACE(cc.what);
    std::filesystem::remove(dir() / "STRIPPE.CFG");
    StripperCall c;
    cc.shape(c);
    ASSERT_EQ(cfg(c), 0);
    const std::string text = slurp(dir() / "STRIPPE.CFG");
    for (const auto& p : cc.present) EXPECT_NE(text.find(p), std::string::npos) << p << "\n" << text;
    for (const auto& a : cc.absent) EXPECT_EQ(text.find(a), std::string::npos) << a << "\n" << text;
  }
}

TEST_F(StripperFiles, OnlyThisStrippersGeneratedFileIsRewritten) {
  StripperCall c;
  ASSERT_EQ(cfg(c), 0);
  ASSERT_EQ(cfg(c), 0);  // its own file: rewritten
  EXPECT_TEXT(side_golden("stripper.CFG"), slurp(dir() / "STRIPPE.CFG"));
  const std::string box = lines({"", "     +---------------------- ERROR ---------------------+", "",
                                 "       During building of model \"MAINCOL\"",
                                 "       Creating \"STRIPPE\" configuration file.", "",
                                 "     +--------------------------------------------------+"});
  // A second stripper whose name shares the seven characters, and the same stripper of another
  // column, find a file that is not theirs.
  for (const auto& [column, stripper] : {std::pair{"MAINCOL", "STRIPPERC"}, std::pair{"OTHERCOL", "STRIPPERB"}}) {
    clear(kMessageUnit);
    StripperCall other;
    other.column = column;
    other.stripper = stripper;
    EXPECT_EQ(cfg(other), 1);
    EXPECT_NE(messages().find("Creating \"STRIPPE\" configuration file."), std::string::npos) << messages();
  }
  EXPECT_TEXT(side_golden("stripper.CFG"), slurp(dir() / "STRIPPE.CFG"));
  // A hand-written file is kept.
  write_file("STRIPPE.CFG", "! my own settings\nNumber of Trays = 4\n");
  clear(kMessageUnit);
  EXPECT_EQ(cfg(c), 1);
  EXPECT_TEXT(box, messages());
  EXPECT_EQ(slurp(dir() / "STRIPPE.CFG"), "! my own settings\nNumber of Trays = 4\n");
}

TEST_F(StripperFiles, NamesThatAreNotPlainAreRefused) {
  const std::pair<const char*, const char*> cases[] = {{"MAINCOL", "../STRIP"}, {"MAINCOL", "ST\\RIP"},
                                                       {"MAINCOL", "ST'RIP"},   {"MAIN\"COL", "STRIPA"},
                                                       {"MAINCOL", "STR\tIP"},  {"MAIN!COL", "STRIPA"}};
  for (const auto& [column, stripper] : cases) {
    SCOPED_TRACE(stripper);
    clear(kMessageUnit);
    StripperCall c;
    c.column = column;
    c.stripper = stripper;
    EXPECT_EQ(cfg(c), 1);
    EXPECT_NE(messages().find("Creating"), std::string::npos);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir()));
}

// Every line is a statement the keyword reader takes back whole (80 columns) and the second one
// a line the routine recognises as its own: names that would make a longer line are refused.
TEST_F(StripperFiles, NamesThatDoNotFitAreRefused) {
  const std::string long_name(58, 'M');
  const struct {
    const char* what;
    std::string column, stripper;
    std::vector<std::string> comps;
  } cases[] = {
      {"the title", "ATMOSPHERIC-CRUDE-COLUMN", "KEROSENE-STRIPPER1", {"METHANE", "ETHANE", "PROPANE"}},
      {"the second line past 256 columns", std::string(120, 'C'), std::string(120, 'S'), {"METHANE", "ETHANE"}},
      {"a component line", "MAINCOL", "STRIPPERB", {"METHANE", long_name, "PROPANE"}},
      {"a range line", "MAINCOL", "STRIPPERB", {"METHANE", std::string(50, 'E'), "PROPANE"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    clear(kMessageUnit);
    StripperCall c;
    c.column = k.column;
    c.stripper = k.stripper;
    c.comps = k.comps;
    EXPECT_EQ(cfg(c), 1);
    const std::string stem = k.stripper.substr(0, 7);
    EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                       "       During building of model \"" + k.column + "\"",
                       "       Creating \"" + stem + "\" configuration file.",
                       "       A line would be longer than the 80 columns",
                       "       a statement is read in: the names are too long.", "",
                       "     +--------------------------------------------------+"}),
                messages());
    EXPECT_TRUE(std::filesystem::is_empty(dir()));
  }
  // Names that just fit: a title of 80 columns, a component line of 80; the file is written and,
  // called again, recognised as the routine's own.
  StripperCall c;
  c.column = "ATMOSPHERIC-CRUDE-COLUMN";
  c.stripper = "KEROSENE-STRIPPER";
  c.comps = {"METHANE", std::string(57, 'M'), "PROPANE"};
  c.first_dist = 1;  // no range line
  ASSERT_EQ(cfg(c), 0) << messages();
  ASSERT_EQ(cfg(c), 0) << messages();
  std::istringstream text(slurp(dir() / "KEROSEN.CFG"));
  std::size_t longest = 0;
  for (std::string l; std::getline(text, l);) longest = std::max(longest, l.size());
  EXPECT_EQ(longest, 80u);
}

}  // namespace
}  // namespace qrorb::test
