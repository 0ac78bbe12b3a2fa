// The distillation-assay slot: sizes against the pattern for every switch combination, and its
// rows against the curve routines evaluated here on the slot's composition: the TBP curve on
// volume and weight basis, the D86 and D1160 conversions of the nine-point curve, and the spline
// through the nine-point D86 curve for the volatility.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assay/tbp_fixture.h"
#include "qrorb/assay_slot.h"
#include "qrorb/components.h"
#include "qrorb/curvefit.h"
#include "support/model_fixture.h"

namespace qrorb::test {
namespace {

struct Switches {
  const char* label;
  qr_int tbp, d2887, d86, d1160, vol, left_out;
  qr_int nvar, neq, nnz;  // with 4 components
};

TEST(AssaySlotSizes, CountEqualsThePatternForEverySwitch) {
  // Counts of 3 (TBP), 2 (D2887), 4 (D86), 2 (D1160); a cut row has its variable and 4 or 3
  // components, the volatility row two variables and the components.
  const Switches cases[] = {
      {"all off", 0, 0, 0, 0, 0, 0, 0, 0, 0},        {"only D1160", 0, 0, 0, 1, 0, 0, 2, 2, 10},
      {"D86 and D1160", 0, 0, 1, 1, 0, 0, 6, 6, 30}, {"volatility alone", 0, 0, 0, 0, 1, 0, 2, 1, 6},
      {"everything", 1, 1, 1, 1, 1, 0, 13, 12, 61},  {"a component left out", 1, 0, 0, 0, 1, 2, 5, 4, 17},
  };
  const qr_int n = 4, cnt[4] = {3, 2, 4, 2};
  for (const auto& c : cases) {
    qr_int nvar = 0, neq = 0, nnz = 0;
    KAV_ASSAYNMZ(&n, &c.left_out, &c.tbp, &cnt[0], &c.d2887, &cnt[1], &c.d86, &cnt[2], &c.d1160, &cnt[3], &c.vol,
                 &nvar, &neq, &nnz);
    EXPECT_EQ(nvar, c.nvar) << c.label;
    EXPECT_EQ(neq, c.neq) << c.label;
    EXPECT_EQ(nnz, c.nnz) << c.label;
    std::vector<qr_int> rows(static_cast<std::size_t>(nnz) + 1, -7), cols = rows;
    const qr_int p0 = 10, c0 = 1, unused = 0;
    qr_int row = 5, count = 0;
    KAV_ASSAYAS(&unused, &n, &c.left_out, &c.tbp, &cnt[0], &c.d2887, &cnt[1], &c.d86, &cnt[2], &c.d1160, &cnt[3],
                &c.vol, &p0, &c0, &row, &count, cols.data(), rows.data());
    EXPECT_EQ(count, nnz) << c.label;
    EXPECT_EQ(row, 5 + neq) << c.label;
    EXPECT_EQ(rows[static_cast<std::size_t>(nnz)], -7) << c.label;
    if (c.left_out > 0) {
      for (qr_int k = 0; k < count; ++k) EXPECT_NE(cols[static_cast<std::size_t>(k)], c0 + c.left_out - 1) << c.label;
    }
  }
}

const std::vector<std::string> kCut = {"NPENTANE", "NHEXANE", "CYCLOHEX", "NHEPTANE", "TOLUENE", "NOCTANE"};
const std::vector<double> kAssaySlotX = {0.1, 0.15, 0.1, 0.25, 0.2, 0.2};
constexpr double kNine[9] = {0.05, 5, 10, 30, 50, 70, 90, 95, 99.95};
constexpr double kRankine = 459.67;

class AssaySlot : public ModelFixture {
 public:
  AssaySlot() : ModelFixture("ASSAY", "AS1", kCut, {}) {}

  // The test's curve at the percentages on a basis, method and order, in R.
  std::vector<double> curve(const std::vector<double>& pct, qr_int basis, qr_int method) {
    TbpStream s;
    s.x = kAssaySlotX;
    const qr_int n = static_cast<qr_int>(kAssaySlotX.size());
    std::vector<qr_int> ids(kAssaySlotX.size());
    for (qr_int i = 0; i < n; ++i) ids[static_cast<std::size_t>(i)] = i + 1;
    s.mw.resize(kAssaySlotX.size()), s.rho.resize(kAssaySlotX.size()), s.tb.resize(kAssaySlotX.size());
    qr_int err = 0;
    KAV_COMPMW(&n, ids.data(), s.mw.data(), &err);
    KAV_COMPSPGR(&n, ids.data(), s.rho.data(), &err);
    KAV_COMPNBP(&n, ids.data(), s.tb.data(), &err);
    TbpSettings set = TbpSettings{}.with_basis(basis).with_method(method, 2);
    set.np = 8;
    TbpArrays a(s, pct, set);
    a.run(set);
    EXPECT_EQ(a.ierr, 0);
    return a.temps;
  }

  void check(qr_int method) {
    const std::string m = "METHOD=" + std::to_string(method);
    make({"COMPONENTS=NPENTANE,NHEXANE,CYCLOHEX,NHEPTANE,TOLUENE,NOCTANE", "X=0.1,0.15,0.1,0.25,0.2,0.2",
          "TBP=10,50,90", "D86=5,50,95", "D1160=10,30,70", "D2887=10,90", "VOLATILITY=1", m},
         0.0);
    model->start(state->x);
    (*this)["VOLPCT"] = 40.0;
    const auto f = rows();
    ASSERT_EQ(errors, 0) << messages();
    // Each row is its variable (0 here) less the curve's temperature in F.
    std::vector<double> want;
    for (double t : curve({10, 50, 90}, 1, method)) want.push_back(t);
    const auto t9 = curve(std::vector<double>(kNine, kNine + 9), 1, method);
    auto d86 = curve({5, 50, 95}, 1, method);
    const std::vector<double> p86 = {5, 50, 95}, p1160 = {10, 30, 70};
    const qr_int three = 3, cracking = 0, standard = 1;
    KAV_D86(t9.data(), p86.data(), &three, d86.data(), &cracking, &standard, nullptr);
    want.insert(want.end(), d86.begin(), d86.end());
    auto d1160 = curve(p1160, 1, method);
    KAV_D1160(t9.data(), p1160.data(), &three, d1160.data(), nullptr, nullptr);
    want.insert(want.end(), d1160.begin(), d1160.end());
    for (double t : curve({10, 90}, 2, method)) want.push_back(t);
    // The volatility: the spline through the nine-point D86 curve at 40 percent.
    std::vector<double> nine_d86 = t9, slopes(9), work(27);
    const qr_int nine = 9;
    KAV_D86(t9.data(), kNine, &nine, nine_d86.data(), &cracking, &standard, nullptr);
    double tv = 0.0;
    const double at = 40.0;
    KAV_SPLINE(&nine, kNine, nine_d86.data(), slopes.data(), work.data(), &at, &tv);
    want.push_back(tv);
    ASSERT_EQ(f.size(), want.size());
    for (std::size_t r = 0; r < f.size(); ++r)
      EXPECT_NEAR(-f[r], want[r] - kRankine, 1e-9 * want[r]) << m << " row " << r + 1;
  }
};

// The volatility pair is switched on by 1 and off by 0: any other value is refused, since the
// layout would place no pair for it while the report would print one.
TEST_F(AssaySlot, VolatilityIsZeroOrOne) {
  const std::vector<std::string> words = {"COMPONENTS=NPENTANE,NHEXANE", "X=0.5,0.5", "TBP=10,90"};
  for (const char* v : {"VOLATILITY=2", "VOLATILITY=-1"}) {
    std::vector<std::string> w = words;
    w.push_back(v);
    EXPECT_THROW(make(w), kit::OptionError) << v;
  }
  for (const char* v : {"VOLATILITY=0", "VOLATILITY=1"}) {
    std::vector<std::string> w = words;
    w.push_back(v);
    EXPECT_NO_THROW(make(w)) << v;
  }
}

// Each kind's temperatures are held in a unit of temperature, as the analyzer's reader takes it:
// the rows convert the curves from R into it, and a unit of another class would count an error
// at every evaluation. Such a unit is refused by name.
TEST_F(AssaySlot, CutTemperatureUnitsAreUnitsOfTemperature) {
  const std::vector<std::string> words = {"COMPONENTS=NPENTANE,NHEXANE", "X=0.5,0.5", "TBP=10,90", "D86=50",
                                          "D1160=50", "D2887=50"};
  for (const char* u : {"TBPUNIT=K", "D86UNIT=C", "D1160UNIT=R", "D2887UNIT=F"}) {
    std::vector<std::string> w = words;
    w.push_back(u);
    EXPECT_NO_THROW(make(w)) << u;
  }
  for (const char* u : {"TBPUNIT=PSIA", "D86UNIT=FT", "D1160UNIT=LB/H", "D2887UNIT=ATM"}) {
    std::vector<std::string> w = words;
    w.push_back(u);
    const std::string word = std::string(u).substr(0, std::string(u).find('='));
    try {
      make(w);
      ADD_FAILURE() << u << " taken";
    } catch (const kit::OptionError& e) {
      EXPECT_NE(std::string(e.what()).find(word), std::string::npos) << u << ": " << e.what();
    }
  }
}

// The slot's words read cut points as the analyzer's file reader does: each as its whole percent
// (10.7 is the cut point 10), so that a list the file would state gives the same rows; a list
// holding one percent twice once read so, or one outside 0 to 100, is refused by name.
TEST_F(AssaySlot, CutPointsAreReadAsTheFileReaderReadsThem) {
  const std::vector<std::string> words = {"COMPONENTS=NPENTANE,NHEXANE", "X=0.5,0.5", "D2887=5,50"};
  auto rows_of = [&](const char* tbp) {
    std::vector<std::string> w = words;
    w.push_back(tbp);
    make(w, 300.0);
    return rows();
  };
  const std::vector<double> whole = rows_of("TBP=10,50,90");
  ASSERT_EQ(errors, 0);
  const std::vector<double> read = rows_of("TBP=10.7,50.2,90.99");
  ASSERT_EQ(errors, 0);
  EXPECT_EQ(read, whole);
  const struct {
    const char* tbp;
    const char* why;
  } refused[] = {{"TBP=10,10.7,50", "cut point 2 is cut point 1 again"},
                 {"TBP=50,50", "cut point 2 is cut point 1 again"},
                 {"TBP=10,101", "from 0 to 100"},
                 {"TBP=-5,50", "from 0 to 100"}};
  for (const auto& r : refused) {
    std::vector<std::string> w = words;
    w.push_back(r.tbp);
    try {
      make(w);
      ADD_FAILURE() << r.tbp << " taken";
    } catch (const kit::OptionError& e) {
      EXPECT_NE(std::string(e.what()).find(r.why), std::string::npos) << r.tbp << ": " << e.what();
    }
  }
}

// Method 3 fits fifteen points in a design matrix of as many rows as components: with six
// components it refuses (the harness runs it on fifteen).
TEST_F(AssaySlot, RowsEqualTheCurveRoutinesByMethod) {
  for (qr_int method : {1, 2}) check(method);
}

}  // namespace
}  // namespace qrorb::test
