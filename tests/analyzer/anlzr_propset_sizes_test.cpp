// Sizes of the analyzer's user property sets: the rows each value adds and the dependency words
// DEP, for sets of the platform's user-property library (data/user_property_sets.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analyzer/anlzr_config_args.h"
#include "qrorb/host_streams.hpp"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

// Entries of the library's set file, in file order.
constexpr qr_int kLiqProps = 1, kMixVol = 3, kCpCurve = 4, kVaporFr = 5, kSplitCp = 6;

class PropertySetSizes : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    load({"BENZENE", "TOLUENE", "NHEXANE", "NOCTANE", "WATER"});
    d.nc = {5, 0};
    for (qr_int i = 0; i < 5; ++i) d.ids[static_cast<std::size_t>(i)] = i + 1;
  }
  // What the sets add to the sizes of the same analyzer without them.
  AnalyzerData::Sizes added() {
    AnalyzerData plain = d;
    plain.nps = 0;
    const AnalyzerData::Sizes a = d.sizes(), b = plain.sizes();
    return {a.nvar - b.nvar, a.neqn - b.neqn, a.nnz - b.nnz};
  }
  std::vector<int> marked(qr_int set, qr_int prop, qr_int sub = 1) const {
    std::vector<int> words;
    for (int w = 1; w <= 15; ++w)
      if (d.dep_word(set, prop, sub, w) != 0) words.push_back(w);
    return words;
  }
  AnalyzerData d;
};

// Two properties of two values each over a vapour-liquid stream: the vapour property moves with
// temperature, pressure and the vapour composition, the liquid one with the liquid composition.
TEST_F(PropertySetSizes, VapourAndLiquidPropertiesOfAFlashedStream) {
  d.phase = 0;
  d.add_set(kSplitCp, "SPLITCP", "CPMX", 1);
  EXPECT_TRUE((added() == AnalyzerData::Sizes{4, 4, 32}));
  EXPECT_EQ(d.nprop[0], 2);
  EXPECT_EQ(marked(1, 1), (std::vector<int>{1, 2, 8}));
  EXPECT_EQ(marked(1, 2), (std::vector<int>{1, 2, 9}));
  EXPECT_EQ(marked(1, 3), std::vector<int>{});  // the block's unused properties are zeroed
  // The layout places the values after the slots.
  EXPECT_EQ(d.walk(), d.sizes().nvar);
}

struct MarkCase {
  const char* label;
  qr_int entry;
  const char* set;
  const char* prop;
  qr_int phase, iwat, ssel;
  std::vector<int> words;  // marked for each property of the set
  qr_int dep10;            // DEP word 10 (0 when not marked)
  AnalyzerData::Sizes added;
};

TEST_F(PropertySetSizes, MarkingRules) {
  const qr_int n = 5;
  const MarkCase cases[] = {
      // Liquid properties of a vapour-liquid-water stream with free water, composition only.
      {"liquid of three phases",
       kLiqProps,
       "LIQPROPS",
       "MWMX",
       3,
       5,
       1,
       {9, 10, 13, 14},
       2,
       {2, 2, 2 * (1 + 2 * n + 1 + 2)}},
      // All-phase properties, no temperature or pressure flag: the flashed branch is closed.
      {"all phases, composition only", kMixVol, "MIXVOL", "MWMX", 0, 0, 1, {7}, 0, {2, 2, 2 * (1 + n)}},
      // A vapour fraction of a vapour stream over one substream: only its own variable.
      {"vapour fraction of a vapour", kVaporFr, "VAPORFR", "VFRAC", 1, 0, 1, {}, 0, {1, 1, 1}},
      // A set with its own temperatures: no temperature word; an unflashed liquid.
      {"own temperatures", kCpCurve, "CPCURVE", "CPMX", -1, 0, 1, {2, 7}, 0, {3, 3, 3 * (1 + 1 + n)}},
      // A substream selection outside the stream marks nothing.
      {"selection outside", kSplitCp, "SPLITCP", "CPMX", 0, 0, 2, {}, 0, {4, 4, 4}},
      {"selection zero", kSplitCp, "SPLITCP", "CPMX", 0, 0, 0, {}, 0, {4, 4, 4}},
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.label);
    AnalyzerData fresh;
    fresh.nc = d.nc;
    fresh.ids = d.ids;
    d = fresh;
    d.phase = c.phase;
    d.iwat = c.iwat;
    d.add_set(c.entry, c.set, c.prop, c.ssel);
    EXPECT_TRUE(added() == c.added) << added().nvar << " " << added().neqn << " " << added().nnz;
    for (qr_int j = 1; j <= d.nprop[0]; ++j) {
      EXPECT_EQ(marked(1, j), c.words);
      EXPECT_EQ(d.dep_word(1, j, 1, 10), c.dep10);
    }
  }
}

// A stream of two substreams, the mixed one of five components and a solid one of two: the
// solid substream is never flashed (only its composition and, over every substream, its flow);
// temperature and pressure add one entry per row however many substreams the range holds.
TEST_F(PropertySetSizes, TwoSubstreams) {
  struct Case {
    const char* label;
    qr_int entry;
    const char* set;
    const char* prop;
    qr_int phase, ssel;
    std::vector<int> mixed, solid;  // words marked for each property, by substream
    AnalyzerData::Sizes added;
  };
  const qr_int n1 = 5, n2 = 2;
  const Case cases[] = {
      // Phase fractions: every substream's flow and the composition of every substream after the
      // first, over all substreams; nothing but the own variable over the first alone.
      {"vapour fraction over all", kVaporFr, "VAPORFR", "VFRAC", 1, -1, {3}, {3, 7}, {1, 1, 1 + 1 + 1 + n2}},
      {"vapour fraction over the first", kVaporFr, "VAPORFR", "VFRAC", 1, 1, {}, {}, {1, 1, 1}},
      // The solid substream alone: temperature, pressure and its composition.
      {"solid alone", kSplitCp, "SPLITCP", "CPMX", 0, 2, {}, {1, 2, 7}, {4, 4, 4 * (1 + 2 + n2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AnalyzerData fresh;
    d = fresh;
    d.nss = 2;
    d.ssclass = host::add_stream_class({{"MIXED", 1}, {"CISOLID", 2}});
    d.nc = {n1, n2, 0};  // NSS + 1 words: the last is the flash block's solid count
    d.ids.assign(20, 0);
    for (qr_int i = 0; i < n1; ++i) d.ids[static_cast<std::size_t>(i)] = i + 1;
    d.ids[10] = 4, d.ids[11] = 5;
    d.phase = c.phase;
    d.add_set(c.entry, c.set, c.prop, c.ssel);
    EXPECT_TRUE(added() == c.added) << added().nvar << " " << added().neqn << " " << added().nnz;
    for (qr_int j = 1; j <= d.nprop[0]; ++j) {
      EXPECT_EQ(marked(1, j, 1), c.mixed) << "property " << j;
      EXPECT_EQ(marked(1, j, 2), c.solid) << "property " << j;
    }
  }
  // Over both substreams of a vapour-liquid stream: the mixed one flashed (the vapour property
  // its vapour side, the liquid one its liquid side, each with the flow and the vapour
  // fraction), the solid one its composition and flow.
  d.ssel = {-1};
  std::fill(d.dep.begin(), d.dep.end(), -7);
  EXPECT_TRUE((added() == AnalyzerData::Sizes{4, 4, 4 * (1 + 2 + n1 + 1 + 1 + n2 + 1)}))
      << added().nvar << " " << added().neqn << " " << added().nnz;
  EXPECT_EQ(marked(1, 1, 1), (std::vector<int>{1, 2, 3, 8, 12}));
  EXPECT_EQ(marked(1, 2, 1), (std::vector<int>{1, 2, 3, 9, 12}));
  for (qr_int j : {1, 2}) EXPECT_EQ(marked(1, j, 2), (std::vector<int>{1, 2, 3, 7}));
}

// A vapour fraction of a vapour stream with electrolyte chemistry moves with the vapour flow and
// with each salt species' amount: one nonzero per salt, however many components the stream has.
TEST_F(PropertySetSizes, SaltWordCountsOneNonzeroPerSalt) {
  for (qr_int salts : {1, 2, 3}) {
    SCOPED_TRACE(salts);
    AnalyzerData fresh;
    fresh.nc = d.nc;
    fresh.ids = d.ids;
    d = fresh;
    host::Chemistry chem;
    chem.class_codes = {1, 1, 1, 4, 4};
    const std::vector<qr_int> list(static_cast<std::size_t>(salts), 4);
    chem.salt_lists = {list, list, list};
    d.chem = 1;
    d.chemrec = host::add_chemistry(chem);
    d.phase = 1;
    d.add_set(kVaporFr, "VAPORFR", "VFRAC", 1);
    EXPECT_TRUE((added() == AnalyzerData::Sizes{1, 1, 1 + 1 + salts}))
        << added().nvar << " " << added().neqn << " " << added().nnz;
    EXPECT_EQ(marked(1, 1), (std::vector<int>{4, 11}));
  }
}

TEST_F(PropertySetSizes, UnknownSetAddsNothing) {
  d.add_set(99, "NOSUCHSET", "CPMX", 1);
  EXPECT_TRUE((added() == AnalyzerData::Sizes{0, 0, 0}));
  EXPECT_EQ(d.nprop[0], 0);
  EXPECT_EQ(marked(1, 1), std::vector<int>{});
}

}  // namespace
}  // namespace qrorb::test
