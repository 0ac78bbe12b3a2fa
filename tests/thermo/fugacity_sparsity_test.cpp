// Sparsity of fugacity rows: kinds by sparsity-pattern code, emitted pairs and counts.
#include <map>
#include <string>
#include <vector>

#include "qrorb/option_words.h"
#include "qrorb/wksmgr.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

// Checks which columns each fugacity row depends on and that the counting routines agree with the
// emitting ones. components() loads the list and fills the option record that the other helpers
// read, so it has to run first, and tests narrow ranges or set types after it. emit() collects the
// row and column pairs of one side, count() asks only for their number, and row_of() builds the
// expected row by hand. The bases lie far enough apart for a column number to show its variable:
// composition j is kX + j - 1 and the row's own fugacity is kF + k - 1.
constexpr qr_int kT = 100, kP = 101, kX = 200, kF = 300;  // column bases
// These are the sides that emit() and kind() take. count() takes a phase code instead, and one
// code can cover two sides: 0 stands for vapour and liquid, -2 for both liquids.
constexpr qr_int kVapour = 1, kLiquid = -1, kSecondLiquid = -2;

using Rows = std::vector<std::vector<qr_int>>;  // columns of each row, in emission order

class FugacitySparsity : public ThermoFixture {
 protected:
  std::vector<qr_int> ids;
  Options opt;

  // n components; the option set's method flags are marked known to the host, so they keep their
  // initial value 0: every fugacity depends on composition ("Actual" gives kind 4 before ranges).
  void components(std::size_t n, bool composition_methods = true) {
    std::vector<std::string> names = {"METHANE", "ETHANE", "PROPANE", "NBUTANE", "NPENTANE", "NHEXANE"};
    // Cuts the list to its first n names; n above 6 would add empty names.
    names.resize(n);
    ids = load(names);
    if (composition_methods) {
      const std::int64_t pos = qrorb::host::plex_reserve(16);
      qrorb::host::set_integer_record(9301, pos);
      WKS_PLEX[pos + 8 - 1].i = 1;
      // The descriptor refers to the record by its handle 9301, so the record is registered and
      // its flag set before this call.
      const qr_int one = 1, desc[6] = {9301, 0, 0, 0, 1, 0};
      ORB_SET_VIREXN(&one, desc);
    }
    opt = Options();
    // Both ranges start as the whole list, and water component 0 matches no component since
    // positions count from 1.
    opt[THERMO_OPT_COMP_FIRST] = 1;
    opt[THERMO_OPT_COMP_LAST] = static_cast<qr_int>(n);
    opt[THERMO_OPT_DIST_FIRST] = 1;
    opt[THERMO_OPT_DIST_LAST] = static_cast<qr_int>(n);
    opt[THERMO_OPT_WATER_COMP] = 0;
  }
  void set_type(qr_int id, qr_int type) {
    const qr_int handle = qrorb::host::kComponentTypeHandle;
    // Location and identifier both count from 1 and the array from 0, hence the 2: identifier 1
    // writes the element at location - 1.
    WKS_PLEX[WKS_LOCATI(&handle) + id - 2].i = type;
  }
  qr_int kind(qr_int spc, qr_int k, qr_int side) {
    const qr_int n = static_cast<qr_int>(ids.size());
    qr_int out = 0;
    KAV_FUGTYPE(&spc, &n, &k, opt.data(), &side, &out);
    return out;
  }
  Rows emit(qr_int spc, qr_int side) {
    const qr_int n = static_cast<qr_int>(ids.size());
    std::vector<qr_int> rows(2000), cols(2000);
    qr_int row = 0, nnz = 0;
    KAV_FUGAS(&spc, &n, ids.data(), opt.data(), &side, &kT, &kP, &kX, &kF, &row, &nnz, rows.data(), cols.data());
    // Each component gets a row, even one that holds nothing but its own fugacity column.
    EXPECT_EQ(row, n);
    return to_rows(rows, cols, nnz);
  }
  // Groups the pairs by their 1-based row number and keeps the order of emission. Pairs (1,300),
  // (1,100), (3,302) give {300,100}, {}, {302}; rows after the last one that has a pair are absent
  // from the result.
  static Rows to_rows(const std::vector<qr_int>& rows, const std::vector<qr_int>& cols, qr_int nnz) {
    Rows out;
    for (qr_int e = 0; e < nnz; ++e) {
      if (static_cast<std::size_t>(rows[e]) > out.size()) out.resize(static_cast<std::size_t>(rows[e]));
      out[static_cast<std::size_t>(rows[e] - 1)].push_back(cols[e]);
    }
    return out;
  }
  qr_int count(qr_int spc, qr_int phase) {
    const qr_int n = static_cast<qr_int>(ids.size());
    qr_int c = 0;
    KAV_FUGNZ(&spc, &n, ids.data(), opt.data(), &phase, &c);
    return c;
  }
  // The order matters because tests compare whole vectors: own fugacity, temperature, pressure,
  // then compositions. row_of(2, {1, 3}) is {301, 100, 101, 200, 202}.
  static std::vector<qr_int> row_of(qr_int k, std::initializer_list<qr_int> comps, bool tp = true) {
    std::vector<qr_int> r = {kF + k - 1};
    if (tp) {
      r.push_back(kT);
      r.push_back(kP);
    }
    for (qr_int j : comps) r.push_back(kX + j - 1);
    return r;
  }
};

TEST_F(FugacitySparsity, FixedPatternCodes) {
  components(4);
  const Rows constant = emit(1, kVapour);
  for (qr_int k = 1; k <= 4; ++k) EXPECT_EQ(constant[k - 1], std::vector<qr_int>{kF + k - 1});
  // Phase 0 counts both sides: 4 rows of one column, twice.
  EXPECT_EQ(count(1, 0), 8);

  const Rows full = emit(3, kVapour);
  for (qr_int k = 1; k <= 4; ++k) EXPECT_EQ(full[k - 1], row_of(k, {1, 2, 3, 4}));
  // A full row has 1 + 2 + 4 = 7 columns, so 4 rows on 2 sides make 56.
  EXPECT_EQ(count(3, 0), 56);

  for (const auto& r : emit(2, kLiquid)) EXPECT_EQ(r.size(), 3u);
  // Code 4 differs by side: the vapour row has only its own column, the liquid row adds
  // temperature and pressure.
  for (const auto& r : emit(4, kVapour)) EXPECT_EQ(r.size(), 1u);
  for (const auto& r : emit(4, kLiquid)) EXPECT_EQ(r.size(), 3u);
}

TEST_F(FugacitySparsity, WaterSolubilityGivesTheWaterLiquidRowItsCompositions) {
  components(5);
  opt[THERMO_OPT_WATER_COMP] = 2;
  const Rows liquid = emit(5, kLiquid);
  // Only row 2 on the liquid side gets compositions; the vapour row of water stays at three
  // columns like the others.
  for (qr_int k = 1; k <= 5; ++k) EXPECT_EQ(liquid[k - 1], k == 2 ? row_of(2, {1, 2, 3, 4, 5}) : row_of(k, {})) << k;
  for (const auto& r : emit(5, kVapour)) EXPECT_EQ(r.size(), 3u);
}

TEST_F(FugacitySparsity, ActualWithCompositionDependentMethods) {
  components(5);
  opt[THERMO_OPT_DIST_FIRST] = 2;
  opt[THERMO_OPT_DIST_LAST] = 4;
  const Rows vapour = emit(0, kVapour), liquid = emit(0, kLiquid);
  // Components outside the distributing range 2 to 4 exist on one side only and keep just their
  // own column.
  for (qr_int k : {1, 5}) {
    EXPECT_EQ(vapour[k - 1], std::vector<qr_int>{kF + k - 1});
    EXPECT_EQ(liquid[k - 1], std::vector<qr_int>{kF + k - 1});
  }
  for (qr_int k = 2; k <= 4; ++k) {
    EXPECT_EQ(kind(0, k, kVapour), 7);
    // A vapour row takes compositions from 1 up to the last distributing component, a liquid row
    // from the first distributing one to the end of the list. Both have 3 + 4 = 7 columns here,
    // which is also the kind.
    EXPECT_EQ(vapour[k - 1], row_of(k, {1, 2, 3, 4}));
    EXPECT_EQ(liquid[k - 1], row_of(k, {2, 3, 4, 5}));
  }
  EXPECT_EQ(count(0, 0), 2 + 3 * 7 + 2 + 3 * 7);
}

TEST_F(FugacitySparsity, NarrowCompositionRangeWidensTheDistributingRange) {
  components(5);
  opt[THERMO_OPT_COMP_FIRST] = 2;
  opt[THERMO_OPT_COMP_LAST] = 3;
  opt[THERMO_OPT_DIST_FIRST] = 2;
  opt[THERMO_OPT_DIST_LAST] = 4;
  // The composition range 2 to 3 is not the whole list, so the distributing words are overridden
  // by 1 to 5. Rows 1 and 5 therefore do not shrink to one column, and rows 2 and 3 get kind 8:
  // three columns plus five compositions.
  for (qr_int k : {1, 4, 5}) EXPECT_EQ(kind(0, k, kVapour), 3) << k;
  for (qr_int k : {2, 3}) {
    EXPECT_EQ(kind(0, k, kVapour), 8) << k;
    EXPECT_EQ(kind(0, k, kLiquid), 8) << k;
  }
  // Rows and counts agree even though words 13 and 14 name a narrower range.
  const Rows vapour = emit(0, kVapour);
  EXPECT_EQ(vapour[1], row_of(2, {1, 2, 3, 4, 5}));
  EXPECT_EQ(emit(0, kLiquid)[2], row_of(3, {1, 2, 3, 4, 5}));
}

TEST_F(FugacitySparsity, ActualWithTheStandInsMethods) {
  // The stand-in's option set uses none of the asked methods (it is Peng-Robinson throughout), so
  // every fugacity row depends on temperature, pressure and the whole distributing range.
  components(3, false);
  for (qr_int k = 1; k <= 3; ++k) {
    // The kind is the length of the row. Vapour has 3 columns plus the last distributing position,
    // 3; liquid has 3 plus the positions from first to last of the list, written as n - first + 4.
    // Both give 6.
    EXPECT_EQ(kind(0, k, kVapour), 3 + 3);
    EXPECT_EQ(kind(0, k, kLiquid), 3 - 1 + 4);
    EXPECT_EQ(kind(0, k, kSecondLiquid), 3 + 3);
  }
}

TEST_F(FugacitySparsity, ComponentTypes) {
  components(3);
  set_type(2, 3);
  set_type(3, 5);
  const Rows vapour = emit(3, kVapour), liquid = emit(3, kLiquid);
  // Types shorten a component's own row, not the rows of others: row 1 still has 1 + 2 + 3 = 6
  // columns. Type 3 loses its dependence on the vapour side only, type 5 on both sides.
  EXPECT_EQ(vapour[0].size(), 6u);
  EXPECT_EQ(vapour[1], std::vector<qr_int>{kF + 1});
  EXPECT_EQ(liquid[1].size(), 6u);
  EXPECT_EQ(vapour[2], std::vector<qr_int>{kF + 2});
  EXPECT_EQ(liquid[2], std::vector<qr_int>{kF + 2});
}

TEST_F(FugacitySparsity, CountsMatchEmissionsForEveryCodeAndPhase) {
  components(5);
  opt[THERMO_OPT_WATER_COMP] = 3;
  set_type(4, 3);
  set_type(5, 7);
  // Maps each phase code to the sides whose emissions its count must add up to.
  const std::map<qr_int, std::vector<qr_int>> sides = {{1, {kVapour}},          {3, {kVapour}},
                                                       {0, {kVapour, kLiquid}}, {-1, {kLiquid}},
                                                       {-4, {kLiquid}},         {-2, {kLiquid, kSecondLiquid}}};
  // Records whose range words are taken as they stand, clamped, or overridden.
  struct Record {
    const char* what;
    qr_int w11, w12, w13, w14;
  };
  const Record records[] = {
      {"distributing 2 to 4", 1, 5, 2, 4},          {"narrow composition range", 2, 3, 2, 4},
      {"distributing words not given", 1, 5, 0, 0}, {"distributing words beyond the list", 1, 5, 9, 9},
      {"distributing range reversed", 1, 5, 4, 2},
  };
  for (const Record& rec : records) {
    opt[THERMO_OPT_COMP_FIRST] = rec.w11;
    opt[THERMO_OPT_COMP_LAST] = rec.w12;
    opt[THERMO_OPT_DIST_FIRST] = rec.w13;
    opt[THERMO_OPT_DIST_LAST] = rec.w14;
    for (qr_int spc = -1; spc <= 6; ++spc)
      for (const auto& [phase, list] : sides) {
        std::size_t pairs = 0;
        for (qr_int side : list)
          for (const auto& r : emit(spc, side)) pairs += r.size();
        EXPECT_EQ(count(spc, phase), static_cast<qr_int>(pairs))
            << rec.what << ", code " << spc << " phase " << phase;
      }
  }
  opt[THERMO_OPT_DIST_FIRST] = 2;
  opt[THERMO_OPT_DIST_LAST] = 4;
  // Fixed numbers back up the comparison above, which would still hold if both routines were wrong
  // in the same way: 5 one-column rows for one side, 10 for two.
  EXPECT_EQ(count(1, 3), 5);
  EXPECT_EQ(count(1, -2), 10);
}

TEST_F(FugacitySparsity, SingleComponentRow) {
  components(4);
  const qr_int spc = 3, n = 4, k = 3, side = kLiquid;
  std::vector<qr_int> rows(20), cols(20);
  // The row counter continues from the caller's value, so the single row is number 8; its 7
  // columns are 1 + 2 + 4.
  qr_int row = 7, nnz = 0;
  KAV_FUGAS1(&spc, &n, ids.data(), &k, opt.data(), &side, &kT, &kP, &kX, &kF, &row, &nnz, rows.data(), cols.data());
  EXPECT_EQ(row, 8);
  EXPECT_EQ(nnz, 7);
  EXPECT_EQ(rows[0], 8);
  EXPECT_EQ(cols[0], kF + 2);
}

TEST_F(FugacitySparsity, ElectrolyteVariantsCountWhatTheyEmitAndRestoreTheRecord) {
  components(5);
  opt[THERMO_OPT_DIST_FIRST] = 2;
  opt[THERMO_OPT_DIST_LAST] = 3;
  const std::vector<qr_int> classes = {1, 2, -1, 3, 0};
  const qr_int n = 5;
  for (qr_int spc = 0; spc <= 6; ++spc) {
    for (qr_int side : {kVapour, kLiquid, kSecondLiquid}) {
      std::vector<qr_int> rows(200), cols(200);
      qr_int row = 0, nnz = 0, c = 0;
      KAV_FUGAS_E(&spc, &n, classes.data(), opt.data(), &side, &kT, &kP, &kX, &kF, &row, &nnz, rows.data(),
                  cols.data());
      KAV_FUGNZ_E(&spc, &n, classes.data(), opt.data(), &side, &c);
      EXPECT_EQ(c, nnz) << spc << " " << side;
      // Component 2, of class 2, keeps only its own column under each code and side, although it
      // lies inside the distributing range.
      EXPECT_EQ(to_rows(rows, cols, nnz)[1], std::vector<qr_int>{kF + 1});
    }
    std::vector<qr_int> rows(200), cols(200);
    qr_int row = 0, nnz = 0, c = 0;
    KAV_ACTAS_E(&spc, &n, classes.data(), opt.data(), &kT, &kP, &kX, &kF, &row, &nnz, rows.data(), cols.data());
    // The record is shared by all passes of the loop, so a changed distributing word would carry
    // over into the next calls.
    EXPECT_EQ(opt[THERMO_OPT_DIST_LAST], 3);
    KAV_ACTNZ_E(&spc, &n, classes.data(), opt.data(), &c);
    EXPECT_EQ(opt[THERMO_OPT_DIST_LAST], 3);
    EXPECT_EQ(c, nnz) << spc;
    EXPECT_EQ(row, 5);
  }
  const qr_int zero = 0, spc = 0;
  qr_int c = 0, row = 0, nnz = 0;
  // With no components nothing is written, so null arrays are allowed, and the record must still
  // come back unchanged.
  KAV_ACTAS_E(&spc, &zero, classes.data(), opt.data(), &kT, &kP, &kX, &kF, &row, &nnz, nullptr, nullptr);
  KAV_ACTNZ_E(&spc, &zero, classes.data(), opt.data(), &c);
  EXPECT_EQ(opt[THERMO_OPT_DIST_LAST], 3);
  EXPECT_EQ(c, 0);
}

}  // namespace
}  // namespace qrorb::test
