// The outlet rows of the block checked from outside, at a vapour-liquid split this test solves
// itself (benzene and toluene at 1 atm, its own Rachford-Rice over the fugacity coefficients of
// the property call):
//   - with every entrainment fraction 0, outlets equal to the solved phases satisfy every outlet row;
//   - with fractions above 0, and with a phase carried whole into the other outlet while a
//     fraction is entrained towards it, the outlets that solve the outlet rows close each
//     component, the molar flow, the mass flow and the enthalpy from the feed, by sums this test
//     forms itself;
//   - the liquid outlet's rows when the whole vapour goes to the liquid and a fraction of the
//     liquid is entrained, and the receiving slot of the further substreams.
#include "flashent/outlet_balance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qrorb/option_words.h"

namespace qrorb::test {
namespace {

constexpr double kOutletAtmPsia = 14.695948775513449;
constexpr double kFlashF = 368.0 * 1.8 - 459.67;  // 368 K: two phases for the 0.5/0.5 feed

// Modes by name, in the order of BlockSpec::modes.
constexpr int kOutletLinV = 0, kOutletVinL = 3;
constexpr int kFracVinL = fe::kEntVL, kFracLinV = fe::kEntLV;

// One phase split of a feed: fraction, compositions and the properties of each phase.
struct Split {
  double v = 0.0;
  std::vector<double> x, y;
  double hl = 0.0, hv = 0.0, vl = 0.0, vv = 0.0;
};

class OutletBalance : public BlockFixture {
 protected:
  // Successive substitution around a Rachford-Rice solve by bisection.
  Split solve(const std::vector<double>& z, double t, double p) {
    const std::vector<qr_int> ids = {1, 2};
    Options opt;
    opt.set(THERMO_OPT_LEVEL, 4);  // with fugacity coefficients
    Split s;
    s.x = s.y = z;
    Results r(2);
    for (int it = 0; it < 100; ++it) {
      r = thermo(opt, 0, ids, s.x, s.y, t, p);
      EXPECT_EQ(r.ierr, 0);
      std::vector<double> k(2);
      for (int i = 0; i < 2; ++i) k[i] = r.phi1[i] / r.phi2[i];
      double lo = 0.0, hi = 1.0;
      for (int b = 0; b < 200; ++b) {
        const double mid = 0.5 * (lo + hi);
        double g = 0.0;
        for (int i = 0; i < 2; ++i) g += z[i] * (k[i] - 1.0) / (1.0 + mid * (k[i] - 1.0));
        (g > 0.0 ? lo : hi) = mid;
      }
      s.v = 0.5 * (lo + hi);
      for (int i = 0; i < 2; ++i) {
        s.x[i] = z[i] / (1.0 + s.v * (k[i] - 1.0));
        s.y[i] = k[i] * s.x[i];
      }
    }
    r = thermo(opt, 0, ids, s.x, s.y, t, p);
    s.vl = r.res1[1];
    s.hl = r.res1[2];
    s.vv = r.res2[1];
    s.hv = r.res2[2];
    return s;
  }
};

// The feed of substream 1 (molar flow F, composition z) and its solved split laid into the host
// stream and the V and L slots; the further substreams' slots are laid out as their own rows
// want them (the liquid takes the host's flow, the vapour none).
void lay_out(BlockRun& run, double feed, const std::vector<double>& z, const Split& s, double t, double p) {
  run.generic_state();
  const fe::Config c = run.config();
  at(run, run.feed[0]) = feed;
  at(run, run.feed[1]) = t;
  at(run, run.feed[2]) = p;
  for (std::size_t m = 0; m < z.size(); ++m) at(run, run.feed[5] + static_cast<qr_int>(m)) = z[m];
  auto slot = [&](int sl, int item, qr_int l, qr_int m = 1) -> double& {
    return at(run, fe::slot_position(c, sl, item, l) + m - 1);
  };
  const int V = FLASHENT_IDX_VSLOT, L = FLASHENT_IDX_LSLOT;
  slot(V, FLASHENT_IDX_MOLE, 1) = s.v * feed;
  slot(L, FLASHENT_IDX_MOLE, 1) = (1.0 - s.v) * feed;
  slot(V, FLASHENT_IDX_ENTH, 1) = s.hv;
  slot(L, FLASHENT_IDX_ENTH, 1) = s.hl;
  slot(V, FLASHENT_IDX_MVOL, 1) = s.vv;
  slot(L, FLASHENT_IDX_MVOL, 1) = s.vl;
  for (int sl : {V, L}) {
    slot(sl, FLASHENT_IDX_TEMP, 1) = t;
    slot(sl, FLASHENT_IDX_PRES, 1) = p;
  }
  for (qr_int m = 1; m <= 2; ++m) {
    slot(V, FLASHENT_IDX_COMP, 1, m) = s.y[static_cast<std::size_t>(m - 1)];
    slot(L, FLASHENT_IDX_COMP, 1, m) = s.x[static_cast<std::size_t>(m - 1)];
  }
  for (qr_int l = 2; l <= run.nss(); ++l) {
    const qr_int n = fe::count_of(c, l), o = fe::offset_of(c, l);
    double sum = 0.0;
    for (qr_int m = 1; m <= n; ++m) sum += at(run, run.feed[5] + o + m - 1);
    for (qr_int m = 1; m <= n; ++m) {
      at(run, run.feed[5] + o + m - 1) /= sum;  // a composition of the host's stream sums to 1
      slot(L, FLASHENT_IDX_COMP, l, m) = at(run, run.feed[5] + o + m - 1);
      slot(V, FLASHENT_IDX_COMP, l, m) = 1.0 / static_cast<double>(n);
    }
    slot(L, FLASHENT_IDX_MOLE, l) = at(run, run.feed[0] + o);
    slot(V, FLASHENT_IDX_MOLE, l) = 0.0;
  }
}

struct BalanceCase {
  const char* what;
  std::vector<qr_int> counts;
  qr_int mass, volume, l_in_v, v_in_l;
  double a_lv[2], a_vl[2];  // fractions of substreams 1 and 2
};

void set_fractions(BlockRun& run, const BalanceCase& b) {
  for (qr_int l = 1; l <= run.nss(); ++l) {
    const auto i = static_cast<std::size_t>(l - 1);
    if (fe::acts(b.l_in_v, l)) at(run, fe::fraction_position(kFracLinV, b.l_in_v, l)) = b.a_lv[i];
    if (fe::acts(b.v_in_l, l)) at(run, fe::fraction_position(kFracVinL, b.v_in_l, l)) = b.a_vl[i];
  }
}

BlockRun balance_run(const BalanceCase& b) {
  BlockSpec spec;
  spec.counts = b.counts;
  spec.mass = b.mass;
  spec.volume = b.volume;
  spec.modes[kOutletLinV] = b.l_in_v;
  spec.modes[kOutletVinL] = b.v_in_l;
  return BlockRun(spec);
}

TEST_F(OutletBalance, WithoutEntrainedFractionsTheSolvedPhasesSatisfyEveryOutletRow) {
  const std::vector<double> z = {0.5, 0.5};
  const Split s = solve(z, kFlashF, kOutletAtmPsia);
  ASSERT_GT(s.v, 0.2);
  ASSERT_LT(s.v, 0.8);
  const BalanceCase cases[] = {
      {"one fraction each, no flows", {2}, 0, 0, 1, 1, {0.0, 0.0}, {0.0, 0.0}},
      {"one fraction each, mass and volume flows", {2}, 1, 1, 1, 1, {0.0, 0.0}, {0.0, 0.0}},
      {"a fraction per substream, two substreams", {2, 2}, 1, 0, 2, 2, {0.0, 0.0}, {0.0, 0.0}},
  };
  for (const BalanceCase& b : cases) {
    SCOPED_TRACE(b.what);
    BlockRun run = balance_run(b);
    const qr_int eqs = run.sizes().eqs;
    lay_out(run, 2.0, z, s, kFlashF, kOutletAtmPsia);
    set_fractions(run, b);
    const fe::Config c = run.config();
    // Each outlet is its phase, as this test writes it: same flow, state and composition.
    for (int o = 0; o < 2; ++o) {
      ASSERT_NE(FLASHENT_IDX[kOutFlag[o]], 0) << "outlet " << o << " has positions of its own";
      const int sl = o == 0 ? FLASHENT_IDX_VSLOT : FLASHENT_IDX_LSLOT;
      for (qr_int l = 1; l <= run.nss(); ++l) {
        const qr_int off = fe::offset_of(c, l), n = fe::count_of(c, l);
        auto out = [&](int item) -> double& { return at(run, FLASHENT_IDX[kOutWord[o] + item] + off); };
        auto phase = [&](int item) { return at(run, fe::slot_position(c, sl, item, l)); };
        for (int item :
             {FLASHENT_IDX_MOLE, FLASHENT_IDX_TEMP, FLASHENT_IDX_PRES, FLASHENT_IDX_ENTH, FLASHENT_IDX_MVOL})
          out(item) = phase(item);
        std::vector<double> y(static_cast<std::size_t>(n));
        for (qr_int m = 0; m < n; ++m)
          y[static_cast<std::size_t>(m)] = at(run, fe::slot_position(c, sl, FLASHENT_IDX_COMP, l) + m);
        for (qr_int m = 0; m < n; ++m)
          at(run, FLASHENT_IDX[kOutWord[o] + 7] + off + m) = y[static_cast<std::size_t>(m)];
        const std::vector<qr_int> ids(run.ids.begin() + (l - 1) * run.ld, run.ids.begin() + (l - 1) * run.ld + n);
        if (b.mass > 0) out(FLASHENT_IDX_MASS) = stream_mw(y, ids) * out(FLASHENT_IDX_MOLE);
        if (b.mass > 0 && b.volume > 0) out(FLASHENT_IDX_VOLU) = out(FLASHENT_IDX_MOLE) * out(FLASHENT_IDX_MVOL);
      }
    }
    ASSERT_EQ(run.residuals(eqs), eqs);
    for (const OutletVar& v : outlet_variables(run, eqs))
      EXPECT_NEAR(row_of(run, v.row), 0.0, 1e-12 * (1.0 + std::fabs(at(run, v.position)))) << "row " << v.row;
  }
}

TEST_F(OutletBalance, WithEntrainedFractionsTheSolvedOutletsCloseEveryBalance) {
  const std::vector<double> z = {0.5, 0.5};
  const Split s = solve(z, kFlashF, kOutletAtmPsia);
  const BalanceCase cases[] = {
      {"liquid and vapour entrained, no flows", {2}, 0, 0, 1, 1, {0.1, 0.0}, {0.05, 0.0}},
      {"liquid and vapour entrained, mass and volume flows", {2}, 1, 1, 1, 1, {0.3, 0.0}, {0.2, 0.0}},
      {"the whole liquid to the vapour", {2}, 1, 0, -1, 0, {0.0, 0.0}, {0.0, 0.0}},
      {"the liquid entrained, vapour kept", {2}, 0, 0, 1, 0, {0.25, 0.0}, {0.0, 0.0}},
      {"a fraction per substream, two substreams", {2, 2}, 1, 1, 2, 2, {0.1, 0.4}, {0.05, 0.15}},
      // A fraction entrained towards an outlet whose phase goes whole the other way stays put.
      {"the whole vapour to the liquid, liquid entrained", {2}, 1, 1, 1, -1, {0.3, 0.0}, {0.0, 0.0}},
      {"the whole liquid to the vapour, vapour entrained", {2}, 1, 1, -1, 1, {0.0, 0.0}, {0.2, 0.0}},
      {"the whole vapour to the liquid, a liquid fraction per substream",
       {2, 2},
       1,
       0,
       2,
       -1,
       {0.1, 0.4},
       {0.0, 0.0}},
      {"the whole liquid to the vapour, a vapour fraction per substream",
       {2, 2},
       0,
       0,
       -1,
       2,
       {0.0, 0.0},
       {0.3, 0.6}},
  };
  for (const BalanceCase& b : cases) {
    SCOPED_TRACE(b.what);
    BlockRun run = balance_run(b);
    const qr_int eqs = run.sizes().eqs;
    const double feed = 2.0;
    lay_out(run, feed, z, s, kFlashF, kOutletAtmPsia);
    set_fractions(run, b);
    solve_outlets(run, eqs);
    const fe::Config c = run.config();
    for (qr_int l = 1; l <= run.nss(); ++l) {
      const qr_int off = fe::offset_of(c, l);
      double n_phases = 0.0;
      for (int sl : {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT})
        n_phases += at(run, fe::slot_position(c, sl, FLASHENT_IDX_MOLE, l));
      ASSERT_NEAR(n_phases, at(run, run.feed[0] + off), 1e-12) << "the phases of substream " << l << " hold the feed";
    }
    expect_closure(run);
  }
}

// The whole vapour goes to the liquid while a fraction of the liquid is entrained: there is no
// vapour outlet of its own (its words are the V slot's), so the fraction has nowhere to go and
// stays in the liquid, whose rows take the vapour whole, each row as this test forms it from the
// variables.
TEST_F(OutletBalance, WholeVapourToTheLiquidWithEntrainedLiquid) {
  BlockSpec spec;
  spec.counts = {3};
  spec.modes[kOutletLinV] = 1;
  spec.modes[kOutletVinL] = -1;
  BlockRun run(spec);
  const qr_int eqs = run.sizes().eqs;
  run.generic_state();
  EXPECT_EQ(FLASHENT_IDX[kOutFlag[kVapour]], 0) << "no vapour outlet of its own";
  EXPECT_NE(FLASHENT_IDX[kOutFlag[kLiquid]], 0) << "a liquid outlet";
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(FLASHENT_IDX[fe::kOutV + k], FLASHENT_IDX[FLASHENT_IDX_VSLOT + k]) << "vapour outlet word " << k;
  const double a = 0.3;
  at(run, FLASHENT_IDX[kFracLinV]) = a;
  ASSERT_EQ(run.residuals(eqs), eqs);
  auto out = [&](int item, qr_int m = 0) { return at(run, FLASHENT_IDX[fe::kOutL + item] + m); };
  auto liq = [&](int item, qr_int m = 0) { return at(run, FLASHENT_IDX[FLASHENT_IDX_LSLOT + item] + m); };
  auto vap = [&](int item, qr_int m = 0) { return at(run, FLASHENT_IDX[FLASHENT_IDX_VSLOT + item] + m); };
  const double N = out(FLASHENT_IDX_MOLE), nl = liq(FLASHENT_IDX_MOLE), nv = vap(FLASHENT_IDX_MOLE);
  const qr_int first = run.row0 + eqs - (5 + 3) + 1;  // the liquid outlet's rows close the block
  auto row = [&](qr_int k) { return row_of(run, first + k); };
  EXPECT_EQ(row(0), N - nl - nv) << "molar flow";
  EXPECT_EQ(row(1), out(FLASHENT_IDX_TEMP) - liq(FLASHENT_IDX_TEMP)) << "temperature";
  EXPECT_EQ(row(2), out(FLASHENT_IDX_PRES) - liq(FLASHENT_IDX_PRES)) << "pressure";
  for (auto [k, item] : {std::pair{3, FLASHENT_IDX_ENTH}, {4, FLASHENT_IDX_MVOL}}) {
    const double own = out(item) * N;
    EXPECT_NEAR(row(k), own - nl * liq(item) - nv * vap(item), 1e-12 * std::fabs(own)) << "row " << k + 1;
  }
  for (qr_int m = 0; m < 3; ++m) {
    const double own = out(FLASHENT_IDX_COMP, m) * N;
    EXPECT_NEAR(row(5 + m), own - nl * liq(FLASHENT_IDX_COMP, m) - nv * vap(FLASHENT_IDX_COMP, m), 1e-14)
        << "component " << m + 1;
  }
}

// The further substreams' flows go to one slot: the one the phase code, THERMO_OPT words 26, 62
// and 63 and the liquid-case water flag name. Its blocks take the host's molar flow and
// composition; every other slot's blocks carry no flow and an even composition. The standard
// formulation reads every code but -2 as 0, so the free-water cases are those of the clipped one.
TEST_F(OutletBalance, FurtherSubstreamsGoToTheReceivingSlot) {
  struct Case {
    const char* what;
    qr_int clipped, phase, nfw;
    std::vector<qr_int> counts;
    qr_int w26, w62, w63, water_flag;
    char receiver;  // 'V', 'L', 'W'
  };
  const Case cases[] = {
      {"one component, word 62 set: vapour", 0, 0, 0, {1, 2}, 0, 1, 0, 0, 'V'},
      {"one component, word 62 clear: liquid", 0, 0, 0, {1, 2}, 0, 0, 0, 0, 'L'},
      {"two components: liquid", 0, 0, 0, {2, 2}, 0, 1, 0, 0, 'L'},
      {"one component, word 26 set: liquid", 0, 0, 0, {1, 2}, 1, 1, 0, 0, 'L'},
      {"standard, code 3 read as 0, word 63 set: liquid", 0, 3, 0, {3, 2}, 0, 0, 1, 0, 'L'},
      {"standard, code -1 read as 0, flag 1: liquid", 0, -1, 2, {3, 2}, 0, 0, 0, 1, 'L'},
      {"clipped, code 3, word 63 set: free water", 1, 3, 0, {3, 2}, 0, 0, 1, 0, 'W'},
      {"clipped, code 3, word 63 clear: liquid", 1, 3, 0, {3, 2}, 0, 0, 0, 0, 'L'},
      {"clipped, code -1, free water, flag 1: free water", 1, -1, 2, {3, 2}, 0, 0, 0, 1, 'W'},
      {"clipped, code -1, free water, flag 0: liquid", 1, -1, 2, {3, 2}, 0, 0, 0, 0, 'L'},
      {"clipped, code 0, one component, word 62 set: vapour", 1, 0, 0, {1, 2}, 0, 1, 0, 0, 'V'},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BlockSpec spec;
    spec.clipped = k.clipped;
    spec.phase = k.phase;
    spec.nfw = k.nfw;
    spec.counts = k.counts;
    BlockRun run(spec);
    run.opt.set(THERMO_OPT_WATER_PROP, k.w26);
    run.opt.set(THERMO_OPT_WATER_COMP, k.w62);
    run.opt.set(THERMO_OPT_SOLUBILITY3, k.w63);
    const qr_int eqs = run.sizes().eqs;
    run.generic_state();
    // The driver with the liquid-case water flag of the case.
    run.water_flag = k.water_flag;
    run.residuals(eqs);
    ASSERT_EQ(run.row - run.row0, eqs);
    // Without entrainment the substream-2 blocks are the last rows: V, L, W blocks in turn.
    const fe::Config c = run.config();
    const qr_int c2 = k.counts[1], o2 = fe::offset_of(c, 2), len = 5 + c2;
    std::vector<std::pair<int, char>> blocks;
    for (auto [sl, name] : {std::pair{FLASHENT_IDX_VSLOT, 'V'}, {FLASHENT_IDX_LSLOT, 'L'}, {FLASHENT_IDX_WSLOT, 'W'}})
      if (fe::slot_present(c, sl)) blocks.push_back({sl, name});
    bool found = false;
    qr_int first = run.row0 + eqs - len * static_cast<qr_int>(blocks.size()) + 1;
    for (auto [sl, name] : blocks) {
      SCOPED_TRACE(std::string("slot ") + name);
      const bool takes = name == k.receiver;
      found = found || takes;
      auto var = [&, sl = sl](int item, qr_int m = 0) { return at(run, fe::slot_position(c, sl, item, 2) + m); };
      const double host_flow = at(run, run.feed[0] + o2);
      EXPECT_EQ(row_of(run, first), takes ? var(FLASHENT_IDX_MOLE) - host_flow : var(FLASHENT_IDX_MOLE));
      EXPECT_EQ(row_of(run, first + 1), var(FLASHENT_IDX_TEMP) - at(run, run.feed[1] + o2));
      EXPECT_EQ(row_of(run, first + 2), var(FLASHENT_IDX_PRES) - at(run, run.feed[2] + o2));
      for (qr_int m = 0; m < c2; ++m) {
        const double want = takes ? var(FLASHENT_IDX_COMP, m) - at(run, run.feed[5] + o2 + m)
                                  : var(FLASHENT_IDX_COMP, m) - 1.0 / static_cast<double>(c2);
        EXPECT_EQ(row_of(run, first + 5 + m), want) << "mole fraction " << m + 1;
      }
      first += len;
    }
    EXPECT_TRUE(found) << "the receiving slot has blocks";
  }
}

}  // namespace
}  // namespace qrorb::test
