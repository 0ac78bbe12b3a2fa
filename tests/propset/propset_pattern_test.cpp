// The property-set block's value counts, sizes and pattern over sets of the platform's
// user-property library (data/user_property_sets.txt).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "propset/propset_fields.h"
#include "qrorb/propset.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

constexpr double kNotGiven = 1e35;

class PropertySetBlock : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    ids = load({"TOLUENE", "NHEXANE", "BENZENE", "WATER"});  // identifiers 1 to 4
  }
  struct Sizes {
    qr_int nvar = 0, neqn = 0, nnz = 0;
  };
  Sizes sizes(const std::string& set, const std::string& prop, double tset, double pset,
              std::vector<qr_int> count = {1, 0, 0, 1, 0}) {
    Sizes s{10, 20, 30};  // only added to
    const std::string name = field16(set), pr = prop_words(prop);
    const qr_int nset = 1, nc = static_cast<qr_int>(ids.size());
    KAV_PROPSETNMZ(&nset, count.data(), name.data(), pr.data(), &tset, &pset, &nc, ids.data(), &s.nvar, &s.neqn,
                   &s.nnz);
    return {s.nvar - 10, s.neqn - 20, s.nnz - 30};
  }
  struct Pattern {
    std::vector<qr_int> rows, cols;
    qr_int vpos = 0, row = 0;
  };
  Pattern pattern(const std::string& set, const std::string& prop, double tset, double pset, qr_int active = 1) {
    Pattern p;
    p.rows.assign(64, 0);
    p.cols.assign(64, 0);
    p.vpos = 40;
    p.row = 5;
    qr_int nnz = 0, pserr = 0, unused = 0;
    const qr_int nc = static_cast<qr_int>(ids.size()), t = 11, pp = 12, x = 13, f = 30;
    const std::string name = field16(set), pr = prop_words(prop);
    KAV_PROPSETAS(&unused, &nc, ids.data(), &t, &pp, &x, &f, &active, name.data(), pr.data(), &tset, &pset, &p.vpos,
                  &p.row, &nnz, p.cols.data(), p.rows.data(), &unused, &unused, &pserr);
    p.rows.resize(static_cast<std::size_t>(nnz));
    p.cols.resize(static_cast<std::size_t>(nnz));
    return p;
  }
  std::vector<qr_int> ids;
};

// Value counts: one without a set, the properties of a set without points, its points, the
// entries found in the stream, the whole stream for a set of every component.
TEST_F(PropertySetBlock, ValueCounts) {
  struct Case {
    const char* set;
    qr_int n;
  };
  const qr_int nc = 4;
  for (const Case& c : {Case{"", 1}, Case{"LIQPROPS", 2}, Case{"CPCURVE", 3}, Case{"SPLITCP", 2}, Case{"COMPVOL", nc},
                        Case{"NOSUCHSET", 0}}) {
    SCOPED_TRACE(c.set);
    // MWMX depends on the composition alone: n rows of 1 + NC entries per unit of PSCOUNT.
    const Sizes s = sizes(c.set, "MWMX", kNotGiven, kNotGiven, {1, 0, 2, 0, 0});
    EXPECT_EQ(s.nvar, 3 * c.n);
    EXPECT_EQ(s.neqn, 3 * c.n);
    EXPECT_EQ(s.nnz, 3 * c.n * (1 + nc));
    EXPECT_EQ(pattern(c.set, "MWMX", kNotGiven, kNotGiven).vpos, 40 + c.n);
  }
}

TEST_F(PropertySetBlock, GivenTemperatureAndPressureDropTheirEntries) {
  const qr_int nc = 4;
  EXPECT_EQ(sizes("", "CPMX", kNotGiven, kNotGiven).nnz, 2 * (1 + 1 + 1 + nc));
  EXPECT_EQ(sizes("", "CPMX", 300.0, kNotGiven).nnz, 2 * (1 + 1 + nc));
  EXPECT_EQ(sizes("", "CPMX", 300.0, 1e5).nnz, 2 * (1 + nc));
  EXPECT_EQ(sizes("", "MOLEFLOW", kNotGiven, kNotGiven).nnz, 2 * (1 + nc + 1));
  const Sizes none = sizes("LIQPROPS", "CPMX", kNotGiven, kNotGiven, {0, 0, 0, 0, 0});
  EXPECT_EQ(none.nvar + none.neqn + none.nnz, 0);
}

TEST_F(PropertySetBlock, PatternRowsInOrder) {
  const Pattern p = pattern("SPLITCP", "CPMX", kNotGiven, 1e5);
  // Two rows (6 and 7): own variable, temperature, the four compositions.
  EXPECT_EQ(p.rows, (std::vector<qr_int>{6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7}));
  EXPECT_EQ(p.cols, (std::vector<qr_int>{40, 11, 13, 14, 15, 16, 41, 11, 13, 14, 15, 16}));
  EXPECT_EQ(p.row, 7);
  EXPECT_EQ(p.vpos, 42);
  const Pattern flow = pattern("", "MOLEFLOW", 300.0, 1e5);
  EXPECT_EQ(flow.cols, (std::vector<qr_int>{40, 13, 14, 15, 16, 30}));
  const Pattern off = pattern("SPLITCP", "CPMX", kNotGiven, kNotGiven, 0);
  EXPECT_TRUE(off.rows.empty());
  EXPECT_EQ(off.vpos, 40);
  EXPECT_EQ(off.row, 5);
}

}  // namespace
}  // namespace qrorb::test
