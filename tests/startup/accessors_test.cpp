// Accessors of the component database, called through the C interface as a model would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qrorb/components.h"
#include "qrorb/host_records.hpp"
#include "qrorb/wksmgr.h"
#include "startup/component_setup.h"

namespace qrorb::test {
namespace {

// Checks the component accessors through their C entry points, which take scalars by pointer and
// text as blank-padded fields with the length passed last, by value. The fixtures write known
// components, and where needed host records, into shared global records; a test then calls an
// entry point and compares what came back. Error arguments are running counters owned by the
// caller, so they are set before a call and accumulate across calls. Many outputs start with
// filler such as -1 or '#', which shows what was really written.
class Accessors : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // Position gives the 1-based index, so WATER is 2 and 6 is the first index beyond the count.
    // WATER2 repeats WATER's values, so only its name tells them apart.
    store_components({{"HYDROGEN", 2.016, 36.5, 0.07, 28.5},
                      {"WATER", 18.015, 671.6, 1.0, 18.05},
                      {"METHANE", 16.043, 201.0, 0.3, 37.97},
                      {"ETHANE", 30.07, 332.2, 0.356, 84.5},
                      {"WATER2", 18.015, 671.6, 1.0, 18.05}});
  }
};

// Uses no fixture: nothing is stored or reset first, so the records must still be in their load
// state when this runs.
TEST(Records, TextsAreBlankAtLoad) {
  EXPECT_EQ(KAV_CMPNAME.ncomp, 0);
  // Slot 649 belongs to component 650, the last one. The explicit length is needed because the
  // fields are padded with blanks.
  EXPECT_EQ(std::string(KAV_CMPNAME.name[649], KAV_NAME_LEN), std::string(KAV_NAME_LEN, ' '));
  EXPECT_EQ(std::string(KAV_CMPNAME.spare[0], KAV_ABBR_LEN), std::string(KAV_ABBR_LEN, ' '));
  EXPECT_EQ(std::string(KAV_PCLDEF.extension, 8), std::string(8, ' '));
  EXPECT_EQ(KAV_PCLDEF.reference_state, 0);
}

TEST_F(Accessors, MaxcompIs650) {
  qr_int n = 0;
  KAV_MAXCOMP(&n);
  EXPECT_EQ(n, 650);
}

// Signs are dropped; index 0, and an index beyond the count, give 0 or blank and one error each.
TEST_F(Accessors, ListsTakeAbsoluteIndicesAndCountBadOnes) {
  // Selects WATER, METHANE through its absolute value, then two bad indices.
  const std::vector<qr_int> ids = {2, -3, 6, 0};
  const qr_int n = 4;
  std::vector<double> mw(4, -1.0), tb(4, -1.0), sg(4, -1.0);
  // Starting at 7 proves that the call adds to the counter: 7 + 2 bad indices = 9.
  qr_int ierr = 7;
  KAV_COMPMW(&n, ids.data(), mw.data(), &ierr);
  EXPECT_EQ(ierr, 9);
  EXPECT_EQ(mw, (std::vector<double>{18.015, 16.043, 0.0, 0.0}));
  ierr = 0;
  KAV_COMPNBP(&n, ids.data(), tb.data(), &ierr);
  // Shares the counter with the call before it, hence 2 + 2 = 4.
  KAV_COMPSPGR(&n, ids.data(), sg.data(), &ierr);
  EXPECT_EQ(ierr, 4);
  EXPECT_EQ(tb, (std::vector<double>{671.6, 201.0, 0.0, 0.0}));
  EXPECT_EQ(sg, (std::vector<double>{1.0, 0.3, 0.0, 0.0}));

  // The '#' filler would show through if a bad index left its field unwritten instead of blank.
  std::string names(4 * 10, '#'), abbrs(4 * 6, '#');
  ierr = 0;
  // The trailing length is that of one element, not of the whole buffer; at 6 characters METHANE
  // is cut to METHAN.
  KAV_COMPNAME(&n, ids.data(), names.data(), &ierr, 10);
  KAV_COMPABBR(&n, ids.data(), abbrs.data(), &ierr, 6);
  EXPECT_EQ(ierr, 4);
  EXPECT_EQ(names, "WATER     METHANE                       ");
  EXPECT_EQ(abbrs, "WATER METHAN            ");
}

TEST_F(Accessors, EmptyListDoesNothing) {
  // Index 99 is out of range, so reading even one element would raise the counter.
  const qr_int zero = 0, minus = -2, ids[1] = {99};
  double mw = -1.0;
  qr_int ierr = 0;
  KAV_COMPMW(&zero, ids, &mw, &ierr);
  KAV_COMPMW(&minus, ids, &mw, &ierr);
  EXPECT_EQ(mw, -1.0);
  EXPECT_EQ(ierr, 0);
}

TEST_F(Accessors, LiquidVolumeIsCubicMetresPerKmolAndChecksItsIndex) {
  // Unlike the list accessors above, this one does not drop signs: -4 is an error although
  // component 4 exists.
  const std::vector<qr_int> ids = {4, 0, -4, 6};
  const qr_int n = 4;
  std::vector<double> v(4, -1.0);
  qr_int ierr = 0;
  KAV_COMPLMV(&n, ids.data(), v.data(), &ierr);
  // The stored 84.5 is divided by 1000; the comparison allows for rounding in that step.
  EXPECT_DOUBLE_EQ(v[0], 0.0845);
  EXPECT_EQ((std::vector<double>{v[1], v[2], v[3]}), (std::vector<double>{0.0, 0.0, 0.0}));
  EXPECT_EQ(ierr, 3);
}

TEST_F(Accessors, IndexByNameOrAbbreviation) {
  // Component 2's name equals component 5's abbreviation: the name wins (lowest index).
  qrorb::text::assign(KAV_CMPNAME.abbr[4], KAV_ABBR_LEN, "WATER");
  struct Case {
    std::string text;
    qr_int index;
    qr_int errors;
  };
  // Case and leading blanks are ignored, but the whole text must match: ETHAN does not find
  // ETHANE.
  for (const Case& c : std::vector<Case>{{"  methane", 3, 0},
                                         {"WATER", 2, 0},
                                         {"water2", 5, 0},
                                         {"ETHAN", 0, 1},
                                         {"", 0, 1},
                                         {"   ", 0, 1},
                                         {"NITROGEN", 0, 1},
                                         // A long field: leading blanks go before the key is cut.
                                         {std::string(85, ' ') + "water", 2, 0}}) {
    qr_int ierr = 0;
    const qr_int unused = -1;
    // The field has 20 characters unless the text is longer; the last case needs 85 + 5 = 90.
    const std::size_t len = std::max<std::size_t>(20, c.text.size());
    const std::string field = padded(c.text, len);
    EXPECT_EQ(KAV_COMPINDX(field.data(), &unused, &ierr, static_cast<qr_len>(len)), c.index) << c.text;
    EXPECT_EQ(ierr, c.errors) << c.text;
  }
}

// Joins the names into one block of fixed-width fields, lets KAV_DUPNAME rewrite it in place, then
// slices it back into trimmed strings.
std::vector<std::string> dupname(std::vector<std::string> in, std::size_t len = 8) {
  std::string names;
  for (const auto& s : in) names += padded(s, len);
  const qr_int n = static_cast<qr_int>(in.size());
  KAV_DUPNAME(&n, names.data(), static_cast<qr_len>(len));
  std::vector<std::string> out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    std::string s = names.substr(i * len, len);
    // For a blank field the search returns npos, and npos + 1 wraps to 0, giving an empty string.
    out.push_back(s.substr(0, s.find_last_not_of(' ') + 1));
  }
  return out;
}

TEST(DupName, RepeatedNamesGetNumberedSuffixes) {
  EXPECT_EQ(dupname({"A", "B", "A", "A"}), (std::vector<std::string>{"A", "B", "A_1", "A_2"}));
  // Comparison is case-sensitive, while trailing blanks do not count.
  EXPECT_EQ(dupname({"A", "a", "A "}), (std::vector<std::string>{"A", "a", "A_1"}));
  // The first A keeps its name, so the tenth entry is the ninth repeat.
  const auto eleven = dupname(std::vector<std::string>(11, "A"));
  EXPECT_EQ(eleven[9], "A_9");
  EXPECT_EQ(eleven[10], "A_10");
  // A renamed entry takes no part any more, even where it now equals a later name.
  EXPECT_EQ(dupname({"A", "A", "A_1"}), (std::vector<std::string>{"A", "A_1", "A_1"}));
  // Cut to the field.
  EXPECT_EQ(dupname({"ABCD", "ABCD"}, 5), (std::vector<std::string>{"ABCD", "ABCD_"}));
  EXPECT_EQ(dupname({"A"}), (std::vector<std::string>{"A"}));
}

TEST(Phase, KeywordsGiveTheirCodes) {
  struct Case {
    std::string text;
    qr_int code;
    qr_int errors;
  };
  for (const Case& c : std::vector<Case>{{"vapor", 1, 0},
                                         {" Liquid-Liquid", -2, 0},
                                         {"2PHASE", 0, 0},
                                         {"MIXED", 0, 0},
                                         {"vapour", 1, 0},
                                         {"LIQUID", -1, 0},
                                         {"2 PHASE", 99, 1},
                                         {"", 99, 1},
                                         {"LIQ", 99, 1}}) {
    // No keyword has code 99, so finding it afterwards means an unknown keyword left the code
    // untouched.
    qr_int code = 99, ierr = 0;
    const std::string field = padded(c.text, 24);
    KAV_GETPHASE(field.data(), &code, &ierr, 24);
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_EQ(ierr, c.errors) << c.text;
  }
}

// The mode picks the direction: 1 turns a code into a name, 0 a name into a code.
TEST(EnthalpyMethod, CodesAndNames) {
  struct ToName {
    qr_int code;
    std::string name;
    qr_int errors;
  };
  for (const ToName& c : std::vector<ToName>{{1, "API", 0},
                                             {2, "Modified API", 0},
                                             {3, "Polynomial", 0},
                                             {4, "Aly-Lee", 0},
                                             {7, "Unknown", 1},
                                             {0, "Unknown", 1}}) {
    std::string text(14, '#');
    qr_int code = c.code, ierr = 0;
    const qr_int mode = 1;
    KAV_GETH(&mode, text.data(), &code, &ierr, 14);
    EXPECT_EQ(text, padded(c.name, 14));
    EXPECT_EQ(ierr, c.errors);
  }
  struct ToCode {
    std::string text;
    qr_int code;
    qr_int errors;
  };
  // "modified" alone is enough for code 2, yet APIX is not taken for API.
  for (const ToCode& c : std::vector<ToCode>{{"aly-lee", 4, 0},
                                             {" API", 1, 0},
                                             {"modified", 2, 0},
                                             {"POLYNOMIAL", 3, 0},
                                             {"APIX", 0, 1},
                                             {"Watson", 0, 1},
                                             {"", 0, 1}}) {
    std::string text = padded(c.text, 12);
    // An unknown name overwrites the 9 with 0, whereas KAV_GETPHASE leaves its code alone.
    qr_int code = 9, ierr = 0;
    const qr_int mode = 0;
    KAV_GETH(&mode, text.data(), &code, &ierr, 12);
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_EQ(ierr, c.errors) << c.text;
  }
}

TEST_F(Accessors, AtomCountsOfLoadedComponents) {
  qrorb::startup::chons(2, 2) = 2.0;
  qrorb::startup::chons(2, 3) = 1.0;
  const std::vector<qr_int> ids = {2, 651, -1, 0, 6};
  const qr_int n = 5;
  // Room for five values per index; each bad index leaves its five at -5.
  std::vector<double> counts(25, -5.0);
  qr_int ierr = 0;
  KAV_GETCHONS(&n, ids.data(), counts.data(), &ierr);
  EXPECT_EQ(ierr, 4);
  EXPECT_EQ(std::vector<double>(counts.begin(), counts.begin() + 5), (std::vector<double>{0, 2, 1, 0, 0}));
  EXPECT_EQ(std::vector<double>(counts.begin() + 5, counts.end()), std::vector<double>(20, -5.0));
  double w[5];
  KAV_GETATOM(w);
  EXPECT_EQ(w[0], 12.01115);
  EXPECT_EQ(w[4], 32.06);
}

TEST_F(Accessors, WaterIndexOnlyWhenTheHostKeepsWater) {
  const std::vector<qr_int> ids = {1, 2};
  const qr_int n = 2;
  qr_int iw = -1;
  // WATER is in the list as component 2, but a zero here makes the result 0 regardless.
  WKS_NCOMP[WKS_NCOMP_WATER] = 0;
  KAV_WATERNDX(&n, ids.data(), &iw);
  EXPECT_EQ(iw, 0);
}

// Types come from the host's record; a component type of an index outside the list is 0.
TEST_F(Accessors, ComponentTypeFromTheHostRecord) {
  qrorb::host::reset_plex();
  const std::int64_t owner = qrorb::host::plex_reserve(128), types = qrorb::host::plex_reserve(8);
  qrorb::host::set_integer_record(3, owner);
  qrorb::host::set_integer_record(44, types);
  // Record 3 leads to the type record through this handle. Positions are 1-based, with word j at
  // position + j - 2, so this is word 101.
  WKS_PLEX[owner + 100 - 1].i = 44;
  for (int i = 1; i <= 5; ++i) WKS_PLEX[types + i - 2].i = 10 + i;
  for (qr_int i : {1, 5}) EXPECT_EQ(KAV_COMP_TYPE(&i), 10 + i);
  for (qr_int i : {0, 6, -1, 651}) EXPECT_EQ(KAV_COMP_TYPE(&i), 0) << i;
}

// Adds a host type record to the stored components. The base set-up comes first, then the plex is
// reset before any space is reserved in it.
class Packing : public Accessors {
 protected:
  void SetUp() override {
    Accessors::SetUp();
    qrorb::host::reset_plex();
    const std::int64_t owner = qrorb::host::plex_reserve(128), types = qrorb::host::plex_reserve(8);
    qrorb::host::set_integer_record(3, owner);
    qrorb::host::set_integer_record(44, types);
    WKS_PLEX[owner + 100 - 1].i = 44;
    WKS_PLEX[types + 2 - 2].i = 5;  // component 2 is a solid
  }
};

TEST_F(Packing, SolidsLeaveThePropertyCallAndBoundsFollow) {
  const qr_int desc[6] = {1, 0, 0, 0, 1, 0};
  const std::vector<qr_int> ids = {1, 2, 3, 4, 5};
  const qr_int n = 5;
  struct Case {
    qr_int phase;
    qr_int npack;
    std::vector<qr_int> packed, pos, bounds;
  };
  // Phase -4 keeps all five; 0 and 1 drop component 2. Bounds then follow the components to their
  // new places: 5 becomes 4, 3 becomes 2 and 4 becomes 3. Each index equals its list position
  // here, so both output lists match.
  for (const Case& c : std::vector<Case>{{-4, 5, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 5, 3, 4}},
                                         {0, 4, {1, 3, 4, 5}, {1, 3, 4, 5}, {1, 4, 2, 3}},
                                         {1, 4, {1, 3, 4, 5}, {1, 3, 4, 5}, {1, 4, 2, 3}}}) {
    // The four bounds are read and rewritten by the call, so every case needs fresh ones.
    qr_int npack = -1, df = 1, dl = 5, cf = 3, cl = 4;
    std::vector<qr_int> packed(5, 0), pos(5, 0);
    KAV_PACK_SOLIDS(desc, &c.phase, &n, ids.data(), &npack, packed.data(), pos.data(), &df, &dl, &cf, &cl);
    EXPECT_EQ(npack, c.npack);
    // Only the first npack entries are compared. A count left at -1 would convert to a huge size
    // and make resize throw.
    packed.resize(static_cast<std::size_t>(npack));
    pos.resize(static_cast<std::size_t>(npack));
    EXPECT_EQ(packed, c.packed);
    EXPECT_EQ(pos, c.pos);
    EXPECT_EQ((std::vector<qr_int>{df, dl, cf, cl}), c.bounds);
  }
}

}  // namespace
}  // namespace qrorb::test
