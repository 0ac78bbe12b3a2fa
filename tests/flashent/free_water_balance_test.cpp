// The outlet rows of a block with a free-water phase, at a vapour-liquid-free-water split this
// test solves itself (benzene, toluene and water at 1 atm: water alone in the free-water phase,
// none in the hydrocarbon liquid, in the vapour at the pure liquid's fugacity). The outlets that
// solve the outlet rows close the molar flow, each component, the enthalpy and the mass from the
// three phases, by sums this test forms itself, for every entrainment mode of the vapour, liquid
// and free water: fractions, the free water split between vapour and liquid, and each phase
// carried whole into another outlet while fractions are entrained towards its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flashent/outlet_balance.h"
#include "qrorb/option_words.h"

namespace qrorb::test {
namespace {

constexpr double kFreeAtmPsia = 14.695948775513449;
constexpr double kSplitF = 350.0 * 1.8 - 459.67;    // 350 K: three phases for the feed below
const std::vector<double> kFeed = {0.3, 0.3, 0.4};  // benzene, toluene, water
constexpr qr_int kWaterIndex = 3;

// Phase amounts per mole of feed, compositions and properties.
struct Split3 {
  double v = 0.0, l = 0.0, w = 0.0;
  std::vector<double> x, y;  // liquid (water 0) and vapour, three components each
  double hv = 0.0, vv = 0.0, hl = 0.0, vl = 0.0, hw = 0.0, vw = 0.0;
};

class FreeWaterBalance : public BlockFixture {
 protected:
  // At fixed temperature and pressure the three phases of a ternary have fixed compositions:
  // the hydrocarbon liquid is the one whose bubble point, with the vapour's water at the pure
  // water's fugacity, is the given pressure. Successive substitution over the fugacity
  // coefficients, then the phase amounts from the benzene, toluene and water balances.
  Split3 solve(double t, double p) {
    Options opt;
    opt.set(THERMO_OPT_LEVEL, 4);  // with fugacity coefficients
    Split3 s;
    s.x = {0.5, 0.5, 0.0};
    s.y = {0.4, 0.2, 0.4};
    const std::vector<qr_int> ids = {1, 2, 3};
    Results r(3), pure(1);
    for (int it = 0; it < 200; ++it) {
      r = thermo(opt, 0, ids, s.x, s.y, t, p);
      pure = thermo(opt, 0, {3}, {1.0}, {1.0}, t, p);
      EXPECT_EQ(r.ierr, 0);
      EXPECT_EQ(pure.ierr, 0);
      const double kb = r.phi1[0] / r.phi2[0], kt = r.phi1[1] / r.phi2[1];
      const double yw = pure.phi1[0] / r.phi2[2];
      s.x[0] = (1.0 - yw - kt) / (kb - kt);
      s.x[1] = 1.0 - s.x[0];
      s.y = {kb * s.x[0], kt * s.x[1], yw};
    }
    // z_b = v y_b + l x_b, z_t = v y_t + l x_t, z_w = v y_w + w.
    const double det = s.y[0] * s.x[1] - s.y[1] * s.x[0];
    s.v = (kFeed[0] * s.x[1] - kFeed[1] * s.x[0]) / det;
    s.l = (s.y[0] * kFeed[1] - s.y[1] * kFeed[0]) / det;
    s.w = kFeed[2] - s.v * s.y[2];
    r = thermo(opt, 0, ids, s.x, s.y, t, p);
    pure = thermo(opt, 0, {3}, {1.0}, {1.0}, t, p);
    s.vl = r.res1[1];
    s.hl = r.res1[2];
    s.vv = r.res2[1];
    s.hv = r.res2[2];
    s.vw = pure.res1[1];
    s.hw = pure.res1[2];
    return s;
  }
};

// The feed of substream 1 and its split laid into the host stream and the V, L and W slots (the
// W slot of the first substream holds the single water mole fraction); the further substreams'
// slots as their own rows want them: the liquid takes the host's flow, vapour and free water none.
void lay_out(BlockRun& run, double feed, const Split3& s, double t, double p) {
  run.generic_state();
  const fe::Config c = run.config();
  at(run, run.feed[0]) = feed;
  at(run, run.feed[1]) = t;
  at(run, run.feed[2]) = p;
  for (std::size_t m = 0; m < kFeed.size(); ++m) at(run, run.feed[5] + static_cast<qr_int>(m)) = kFeed[m];
  auto slot = [&](int sl, int item, qr_int l, qr_int m = 1) -> double& {
    return at(run, fe::slot_position(c, sl, item, l) + m - 1);
  };
  const int V = FLASHENT_IDX_VSLOT, L = FLASHENT_IDX_LSLOT, W = FLASHENT_IDX_WSLOT;
  const std::pair<int, double> amounts[] = {{V, s.v}, {L, s.l}, {W, s.w}};
  for (auto [sl, amount] : amounts) {
    slot(sl, FLASHENT_IDX_MOLE, 1) = amount * feed;
    slot(sl, FLASHENT_IDX_TEMP, 1) = t;
    slot(sl, FLASHENT_IDX_PRES, 1) = p;
  }
  slot(V, FLASHENT_IDX_ENTH, 1) = s.hv;
  slot(L, FLASHENT_IDX_ENTH, 1) = s.hl;
  slot(W, FLASHENT_IDX_ENTH, 1) = s.hw;
  slot(V, FLASHENT_IDX_MVOL, 1) = s.vv;
  slot(L, FLASHENT_IDX_MVOL, 1) = s.vl;
  slot(W, FLASHENT_IDX_MVOL, 1) = s.vw;
  for (qr_int m = 1; m <= 3; ++m) {
    slot(V, FLASHENT_IDX_COMP, 1, m) = s.y[static_cast<std::size_t>(m - 1)];
    slot(L, FLASHENT_IDX_COMP, 1, m) = s.x[static_cast<std::size_t>(m - 1)];
  }
  slot(W, FLASHENT_IDX_COMP, 1) = 1.0;
  for (qr_int l = 2; l <= run.nss(); ++l) {
    const qr_int n = fe::count_of(c, l), o = fe::offset_of(c, l);
    double sum = 0.0;
    for (qr_int m = 1; m <= n; ++m) sum += at(run, run.feed[5] + o + m - 1);
    for (qr_int m = 1; m <= n; ++m) {
      at(run, run.feed[5] + o + m - 1) /= sum;
      slot(L, FLASHENT_IDX_COMP, l, m) = at(run, run.feed[5] + o + m - 1);
      slot(V, FLASHENT_IDX_COMP, l, m) = slot(W, FLASHENT_IDX_COMP, l, m) = 1.0 / static_cast<double>(n);
    }
    slot(L, FLASHENT_IDX_MOLE, l) = at(run, run.feed[0] + o);
    slot(V, FLASHENT_IDX_MOLE, l) = slot(W, FLASHENT_IDX_MOLE, l) = 0.0;
  }
}

// Modes in the order of BlockSpec::modes, and the fraction word of each entrained kind.
enum { kLinV, kWinV, kSinV, kVinL, kWinL, kDest };
constexpr std::pair<int, int> kFractionWords[] = {{kLinV, fe::kEntLV},
                                                  {kWinV, fe::kEntWV},
                                                  {kVinL, fe::kEntVL},
                                                  {kWinL, fe::kEntWL}};

struct Case {
  const char* what;
  std::vector<qr_int> counts;
  qr_int mass, volume;
  qr_int l_in_v, w_in_v, v_in_l, w_in_l;
  double frac[4][2];  // ENT_L_IN_V, ENT_W_IN_V, ENT_V_IN_L, ENT_W_IN_L, substreams 1 and 2
};

TEST_F(FreeWaterBalance, SolvedOutletsCloseEveryBalanceFromTheThreePhases) {
  const Split3 s = solve(kSplitF, kFreeAtmPsia);
  // Three phases, each holding a fair share of the feed.
  for (double amount : {s.v, s.l, s.w}) {
    ASSERT_GT(amount, 0.05);
    ASSERT_LT(amount, 0.9);
  }
  ASSERT_NEAR(s.x[0] + s.x[1], 1.0, 1e-14);
  ASSERT_NEAR(s.y[0] + s.y[1] + s.y[2], 1.0, 1e-14);
  const Case cases[] = {
      {"every kind entrained, no flows", {3}, 0, 0, 1, 1, 1, 1, {{0.1}, {0.2}, {0.05}, {0.3}}},
      {"every kind entrained per substream, flows",
       {3, 2},
       1,
       1,
       2,
       2,
       2,
       2,
       {{0.1, 0.3}, {0.2, 0.1}, {0.05, 0.4}, {0.3, 0.25}}},
      {"free water to the vapour, the rest to the liquid", {3}, 1, 0, 0, 1, 0, -1, {{}, {0.25}, {}, {}}},
      {"the whole free water to the vapour", {3, 2}, 1, 1, 0, -1, 0, 0, {}},
      {"the liquid entrained, free water kept", {3}, 0, 0, 1, 0, 0, 0, {{0.4}, {}, {}, {}}},
      // A phase carried whole into another outlet: what is entrained towards its own outlet stays put.
      {"whole vapour to the liquid; liquid and free water towards the vapour",
       {3},
       1,
       1,
       1,
       1,
       -1,
       0,
       {{0.3}, {0.2}, {}, {}}},
      {"whole vapour to the liquid; the whole free water towards the vapour", {3, 2}, 1, 0, 0, -1, -1, 0, {}},
      {"whole vapour to the liquid; free water split towards vapour and liquid",
       {3},
       0,
       0,
       0,
       1,
       -1,
       -1,
       {{}, {0.2}, {}, {}}},
      {"whole vapour to the liquid; fractions per substream",
       {3, 2},
       1,
       1,
       2,
       2,
       -1,
       2,
       {{0.1, 0.3}, {0.2, 0.1}, {}, {0.3, 0.25}}},
      {"whole liquid to the vapour; vapour and free water towards the liquid",
       {3},
       1,
       1,
       -1,
       0,
       1,
       1,
       {{}, {}, {0.2}, {0.3}}},
      {"whole liquid to the vapour; free water towards the liquid whole",
       {3},
       1,
       0,
       -1,
       1,
       0,
       -1,
       {{}, {0.2}, {}, {}}},
      {"whole liquid to the vapour; the whole free water towards the liquid", {3, 2}, 0, 0, -1, 0, 0, -1, {}},
      {"whole vapour and liquid each to the other; free water entrained",
       {3},
       1,
       1,
       -1,
       1,
       -1,
       1,
       {{}, {0.2}, {}, {0.3}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BlockSpec spec;
    spec.counts = k.counts;
    spec.nfw = kWaterIndex;
    spec.mass = k.mass;
    spec.volume = k.volume;
    spec.modes[kLinV] = k.l_in_v;
    spec.modes[kWinV] = k.w_in_v;
    spec.modes[kVinL] = k.v_in_l;
    spec.modes[kWinL] = k.w_in_l;
    BlockRun run(spec);
    const qr_int eqs = run.sizes().eqs;
    lay_out(run, 2.0, s, kSplitF, kFreeAtmPsia);
    const fe::Config c = run.config();
    ASSERT_TRUE(fe::has_w_slot(c));
    for (std::size_t i = 0; i < 4; ++i) {
      const auto [mode_index, word] = kFractionWords[i];
      const qr_int mode = spec.modes[mode_index];
      for (qr_int l = 1; l <= run.nss(); ++l)
        if (fe::acts(mode, l)) at(run, fe::fraction_position(word, mode, l)) = k.frac[i][l - 1];
    }
    solve_outlets(run, eqs);
    for (int o : {kVapour, kLiquid, kWater}) {
      if (!has_outlet(o)) continue;
      EXPECT_GE(at(run, FLASHENT_IDX[kOutWord[o] + FLASHENT_IDX_MOLE]), -1e-12) << "outlet "
                                                                                << "VLW"[o] << " flow";
    }
    expect_closure(run);
  }
}

}  // namespace
}  // namespace qrorb::test
