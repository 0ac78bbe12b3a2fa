// The phase property block's rows on records the caller left (no property call), against the
// rows worked out by hand: slot rows per property, the mixture row of each form, positions, and
// THERMO_OPT left as it came in. The twin's derivatives are checked against central differences.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/twin.h"
#include "kit/thermo_defaults.h"
#include "models/compressors/compr_property_rows.h"
#include "qrorb/flashent.h"
#include "qrorb/host_streams.hpp"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::compr {
namespace {

constexpr Int kFlow = 1, kTemp = 2, kPres = 3, kSplit = 10, kBlock = 100, kSize = 120;
constexpr double kTotal = 10.0, kS = 150.0, kCp = 40000.0, kRatio = 1.3;

// A split state with hand-filled property records: every slot's record holds the same entropy,
// Cp and Cp/Cv, so the rows read the same numbers whichever slot they are for.
struct Block {
  std::vector<Int> topt = std::vector<Int>(KAV_THERMO_OPT_WORDS, 0);
  std::vector<Int> gen = std::vector<Int>(100, 0);
  std::vector<Int> comps{1, 2, 3};
  std::vector<double> recs = std::vector<double>(3 * 40, 0.0);
  std::vector<double> phis = std::vector<double>(3 * 3, 0.0), kval = std::vector<double>(3, 0.0);
  std::vector<double> dslot = std::vector<double>(64, 0.0);
  std::vector<double> x = std::vector<double>(kSize, 0.0), f = std::vector<double>(kSize, 0.0);
  PropertyBlockArgs<io::Plain> a;

  Block(const char* name, Int phase, Int water) {
    topt[THERMO_OPT_LEVEL - 1] = 7;
    topt[THERMO_OPT_HEAT_CAP - 1] = 9;
    for (int k = 0; k < 3; ++k) {
      recs[static_cast<std::size_t>(40 * k + 4)] = kS;
      recs[static_cast<std::size_t>(40 * k + 6)] = kCp;
      recs[static_cast<std::size_t>(40 * k + 8)] = kRatio;
      a.w.rec[k] = recs.data() + 40 * k;
      a.w.phi[k] = phis.data() + 3 * k;
    }
    a.w.kval = kval.data();
    a.w.dslot = dslot.data();
    a.split = kSplit;
    a.nc = 3;
    a.comps = comps.data();
    a.topt = topt.data();
    a.gen_opt = gen.data();
    a.prop = phase_property(name);
    a.evaluate = false;
    a.state.phase = phase;
    a.state.water = water;
    a.flow = kFlow;
    a.temp = kTemp;
    a.pres = kPres;
    for (Int i = 0; i < kSize; ++i) x[static_cast<std::size_t>(i)] = 0.5 + 0.01 * static_cast<double>(i);
    x[kFlow - 1] = kTotal;
  }
  double at(Int pos) const { return x[static_cast<std::size_t>(pos - 1)]; }
  // Runs the block after row 4; returns the mixture position, rows written into `rows`.
  Int run(std::vector<double>& rows) {
    Int row = 4;
    const Int mix = property_rows(io::Plain{x.data(), f.data()}, a, kBlock, row);
    rows.assign(f.begin() + 4, f.begin() + row);
    return mix;
  }
  // The flows of the slots, from the flash block placed after kSplit.
  Int mole(Int slot) const {
    Int p = kSplit;
    place_flash(p, a.nc, a.state, a.gen_opt, a.modes);
    return FLASHENT_IDX[slot + FLASHENT_IDX_MOLE];
  }
};

TEST(ComprPropertyRows, VapourStateEachName) {
  struct Case {
    const char* name;
    Int mix;
  };
  for (const Case c :
       {Case{"ENTR", 102}, Case{"CP  ", 102}, Case{"CPRA", 102}, Case{"CPRR  ", 103}, Case{"XYZ", 102}}) {
    SCOPED_TRACE(c.name);
    Block b(c.name, 1, 0);
    const std::vector<Int> topt_before = b.topt;
    std::vector<double> rows;
    EXPECT_EQ(b.run(rows), c.mix);
    EXPECT_EQ(b.topt, topt_before);
    const double s = b.at(101), vm = b.at(b.mole(FLASHENT_IDX_VSLOT)), y = b.at(c.mix);
    const double a = s * vm;
    std::vector<double> want;
    const std::string n(c.name);
    if (n == "ENTR") want = {s - kS, kTotal * y - a};
    if (n == "CP  ") want = {s - kCp, kTotal * y - a};
    if (n == "CPRA") want = {s - kCp, (a - 8314.33 * kTotal) * y - a};
    if (n == "CPRR  ") {
      const double cv = b.at(102);
      want = {s - kCp, cv - kCp / kRatio, y * cv * vm - a};
    }
    if (n == "XYZ") want = {kTotal * y - a};
    ASSERT_EQ(rows.size(), want.size());
    for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_NEAR(rows[r], want[r], 1e-9 * (1 + std::fabs(want[r])));
  }
}

TEST(ComprPropertyRows, IdealRatioSolvesToCpOverCpLessR) {
  Block b("CPRA", 1, 0);
  b.x[static_cast<std::size_t>(b.mole(FLASHENT_IDX_VSLOT) - 1)] = kTotal;
  b.x[100] = kCp;
  b.x[101] = kCp / (kCp - 8314.33);
  std::vector<double> rows;
  b.run(rows);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NEAR(rows[0], 0.0, 1e-12);
  EXPECT_NEAR(rows[1], 0.0, 1e-9 * kCp * kTotal);
}

// Slots and rows by phase description: a liquid with free water has a liquid and a third slot;
// a third liquid with a free-water index has one third slot, written and summed once.
TEST(ComprPropertyRows, SlotsFollowThePhaseDescription) {
  struct Case {
    Int phase, water;
    std::vector<Int> slots;  // FLASHENT_IDX slot of each block slot, in order
  };
  for (const Case& c :
       {Case{-1, 2, {FLASHENT_IDX_LSLOT, FLASHENT_IDX_WSLOT}}, Case{0, 0, {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT}},
        Case{3, 2, {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT, FLASHENT_IDX_WSLOT}}}) {
    SCOPED_TRACE(c.phase);
    Block b("CP", c.phase, c.water);
    std::vector<double> rows;
    const Int mix = b.run(rows);
    const Int nslot = static_cast<Int>(c.slots.size());
    EXPECT_EQ(mix, kBlock + nslot + 1);
    EXPECT_EQ(property_block_sizes(3, b.a.prop, c.phase, c.water, 0, 0).neq, nslot + 1);
    ASSERT_EQ(static_cast<Int>(rows.size()), nslot + 1);
    double a = 0;
    for (Int k = 0; k < nslot; ++k) {
      const double s = b.at(kBlock + 1 + k);
      EXPECT_NEAR(rows[static_cast<std::size_t>(k)], s - kCp, 1e-9 * kCp);
      a += s * b.at(b.mole(c.slots[static_cast<std::size_t>(k)]));
    }
    EXPECT_NEAR(rows.back(), kTotal * b.at(mix) - a, 1e-12);
  }
}

// The twin's row derivatives by every X position, against central differences.
TEST(ComprPropertyRows, TwinAgainstDifferences) {
  for (const char* name : {"ENTR", "CPRA", "CPRR"}) {
    SCOPED_TRACE(name);
    Block b(name, 0, 0);
    std::vector<double> base;
    b.run(base);
    const std::size_t nrow = base.size();
    for (Int k = 1; k <= kSize; ++k) {
      std::vector<double> g(kSize, 0.0), dx(kSize, 0.0), grec(3 * 40, 0.0), f(kSize, 0.0);
      dx[static_cast<std::size_t>(k - 1)] = 1.0;
      twin::run(1, [&] {
        PropertyBlockArgs<io::Twin> t;
        t.split = b.a.split;
        t.nc = b.a.nc;
        t.comps = b.a.comps;
        t.topt = b.a.topt;
        t.gen_opt = b.a.gen_opt;
        t.prop = b.a.prop;
        t.evaluate = false;
        t.state = b.a.state;
        t.flow = kFlow;
        t.temp = kTemp;
        t.pres = kPres;
        for (int r = 0; r < 3; ++r) t.w.rec[r] = {b.recs.data() + 40 * r, grec.data() + 40 * r, 1};
        Int row = 4;
        property_rows(io::Twin{{b.x.data(), dx.data(), 1}, {f.data(), g.data(), 1}}, t, kBlock, row);
      });
      // each row is linear in any one position: a wide step is exact and keeps rounding small
      const double h = 1e-2 * (1 + std::fabs(b.at(k)));
      std::vector<double> up, down;
      b.x[static_cast<std::size_t>(k - 1)] += h;
      b.run(up);
      b.x[static_cast<std::size_t>(k - 1)] -= 2 * h;
      b.run(down);
      b.x[static_cast<std::size_t>(k - 1)] += h;
      for (std::size_t r = 0; r < nrow; ++r) {
        const double fd = (up[r] - down[r]) / (2 * h);
        EXPECT_NEAR(g[r + 4], fd, 1e-6 * (1 + std::fabs(fd))) << "row " << r << " position " << k;
      }
    }
  }
}

// Evaluated by the block itself: a liquid with free water calls the property system for the
// liquid with every component and for the free water with the water entry alone (its slot row
// reads pure water's Cp, not the three-component mixture at the water slot's composition), and
// THERMO_OPT leaves the call as it came in.
class ComprPropertyEvaluated : public ::qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    ::qrorb::test::start_harness_host({"METHANE", "PROPANE", "WATER"});
  }
};

TEST_F(ComprPropertyEvaluated, FreeWaterSlotIsWaterAlone) {
  Block b("CP", -1, 3);
  b.topt = kit::default_thermo_options(1, 3);
  b.a.topt = b.topt.data();
  b.a.evaluate = true;
  b.x[kTemp - 1] = 100.0;  // F
  b.x[kPres - 1] = 50.0;   // PSIA
  Int p = kSplit;
  place_flash(p, 3, b.a.state, b.a.gen_opt, b.a.modes);
  const Int lcomp = FLASHENT_IDX[FLASHENT_IDX_LSLOT + FLASHENT_IDX_COMP];
  const Int wcomp = FLASHENT_IDX[FLASHENT_IDX_WSLOT + FLASHENT_IDX_COMP];
  const double liquid[3] = {0.1, 0.6, 0.3}, water_slot[3] = {1.0, 0.5, 0.5};
  for (int i = 0; i < 3; ++i) {
    b.x[static_cast<std::size_t>(lcomp - 1 + i)] = liquid[i];
    b.x[static_cast<std::size_t>(wcomp - 1 + i)] = water_slot[i];
  }
  const std::vector<Int> topt_before = b.topt;
  std::vector<double> rows;
  b.run(rows);
  EXPECT_EQ(b.topt, topt_before);
  ASSERT_EQ(rows.size(), 3u);

  // Cp of a phase of the given components at T and P, asked directly.
  auto cp = [&](Int n, const Int* ids, const double* z) {
    std::vector<Int> opt = topt_before;
    opt[THERMO_OPT_LEVEL - 1] = 2;
    opt[THERMO_OPT_HEAT_CAP - 1] = 1;
    std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), f1(3), f2(3), k(3), dx(64);
    const Int phase = -1;
    Int ierr = 0;
    KAV_THERMO(opt.data(), &phase, &n, ids, z, z, &b.x[kTemp - 1], &b.x[kPres - 1], r1.data(), r2.data(), f1.data(),
               f2.data(), k.data(), dx.data(), &ierr);
    EXPECT_EQ(ierr, 0);
    return r1[6];
  };
  const Int water = 3;
  const double cp_liquid = cp(3, b.comps.data(), liquid), cp_water = cp(1, &water, water_slot);
  const double cp_mixture_at_slot = cp(3, b.comps.data(), water_slot);
  ASSERT_GT(std::fabs(cp_water - cp_mixture_at_slot), 1e-6 * std::fabs(cp_water));
  EXPECT_NEAR(rows[0], b.at(kBlock + 1) - cp_liquid, 1e-9 * std::fabs(cp_liquid));
  EXPECT_NEAR(rows[1], b.at(kBlock + 2) - cp_water, 1e-9 * std::fabs(cp_water));
}

// A salt species is evaluated as the component the chemistry record names, not as the stream
// component at the salt's position: here the salt sits at position 4 of the stream while its
// component number is 1, and component 4 is water.
class ComprPropertySalts : public ::qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    ::qrorb::test::start_harness_host({"NACL(S)", "METHANE", "PROPANE", "WATER"});
  }
};

TEST_F(ComprPropertySalts, SaltSlotTakesTheRecordsComponentNumber) {
  Block b("CP", -1, 0);
  b.comps = {4, 2, 3, 1};
  b.a.comps = b.comps.data();
  b.a.nc = 4;
  b.topt = kit::default_thermo_options(1, 4);
  b.a.topt = b.topt.data();
  qrorb::host::Chemistry c;
  c.class_codes = {1, 1, 1, 4};
  c.salt_lists = {std::vector<std::int64_t>{4}, std::vector<std::int64_t>{1}, std::vector<std::int64_t>{0}};
  // One salt reaction for the one salt species (a record whose counts differ is refused).
  c.reactions_of_kind = {0, 0, 1};
  c.reaction_lists = {std::vector<std::int64_t>{0}, std::vector<std::int64_t>{4}, std::vector<std::int64_t>{0},
                      std::vector<std::int64_t>{0}};
  c.coefficients.assign(4, 0.0);
  c.second_matrix.assign(4, 0.0);
  c.reaction_reals.assign(1, 0.0);
  b.a.state.chem = 1;
  b.a.state.chem_rec = qrorb::host::add_chemistry(c);
  ASSERT_GT(b.a.state.chem_rec, 0);
  b.x[kTemp - 1] = 100.0;  // F
  b.x[kPres - 1] = 50.0;   // PSIA
  std::vector<double> rows;
  const Int mix = b.run(rows);
  ASSERT_EQ(mix, kBlock + 3);  // liquid slot, one salt slot, mixture
  ASSERT_EQ(rows.size(), 3u);

  // Cp of one component alone at phase code -4, asked directly.
  auto cp = [&](Int id) {
    std::vector<Int> opt = b.topt;
    opt[THERMO_OPT_LEVEL - 1] = 2;
    opt[THERMO_OPT_HEAT_CAP - 1] = 1;
    std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), f1(1), f2(1), k(1), dx(64);
    const Int phase = -4, one = 1;
    const double z = 1.0;
    Int ierr = 0;
    KAV_THERMO(opt.data(), &phase, &one, &id, &z, &z, &b.x[kTemp - 1], &b.x[kPres - 1], r1.data(), r2.data(),
               f1.data(), f2.data(), k.data(), dx.data(), &ierr);
    return r1[6];
  };
  const double salt = cp(1), at_position = cp(4);
  ASSERT_GT(std::fabs(salt - at_position), 1e-6 * std::fabs(salt));
  EXPECT_NEAR(rows[1], b.at(kBlock + 2) - salt, 1e-9 * std::fabs(salt));
}

}  // namespace
}  // namespace qrorb::compr
