// Outlet rows checked from outside: the outlet variables of a run with its phase slots laid out,
// Newton sweeps that solve each outlet row for its own variable, and the balances from the
// phases to the product streams, formed here from the variables alone.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "flashent/block_fixture.h"

namespace qrorb::test {

inline double& at(BlockRun& run, qr_int p) { return run.x[static_cast<std::size_t>(p - 1)]; }
inline double row_of(const BlockRun& run, qr_int r) { return run.res[static_cast<std::size_t>(r - 1)]; }

// Outlets in the order the rows are written, their first word, outlet flag and phase slot.
enum OutletKind { kVapour, kLiquid, kWater };
inline constexpr int kOutWord[3] = {fe::kOutV, fe::kOutL, fe::kOutW};
inline constexpr int kOutFlag[3] = {0, 2, 1};  // OUT_VFLAG, OUT_LFLAG, OUT_WFLAG
inline constexpr int kSlotOf[3] = {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT, FLASHENT_IDX_WSLOT};

inline bool has_outlet(int o) { return FLASHENT_IDX[kOutFlag[o]] != 0; }

// Offset of substream l's block in an outlet or slot of kind o, and its mole-fraction count.
inline qr_int block_offset(const fe::Config& c, int o, qr_int l) {
  return o == kWater ? fe::water_offset(c, l) : fe::offset_of(c, l);
}
inline qr_int fraction_count(const fe::Config& c, int o, qr_int l) {
  return o == kWater && l == 1 && c.nfw > 0 ? 1 : fe::count_of(c, l);
}
// Component of substream l that mole fraction k (0-based) of a block of kind o stands for.
inline qr_int component_of(const fe::Config& c, int o, qr_int l, qr_int k) {
  return o == kWater && l == 1 && c.nfw > 0 ? c.nfw - 1 : k;
}

// An outlet variable and its row: the rows of the outlets are the block's last ones, vapour,
// liquid, free water, substream by substream: [mass] [volume] molar flow, temperature,
// pressure, molar enthalpy, molar volume, mole fractions.
struct OutletVar {
  qr_int position, row;
  bool per_mole;  // the row holds the variable times the outlet's molar flow
  qr_int flow;    // the outlet's molar-flow position
};

inline std::vector<OutletVar> outlet_variables(BlockRun& run, qr_int eqs) {
  const fe::Config c = run.config();
  std::vector<OutletVar> vars;
  for (int o : {kVapour, kLiquid, kWater}) {
    if (!has_outlet(o)) continue;
    for (qr_int l = 1; l <= run.nss(); ++l) {
      if (fe::count_of(c, l) == 0) continue;
      const qr_int off = block_offset(c, o, l), n = fraction_count(c, o, l);
      auto word = [&](int item) { return FLASHENT_IDX[kOutWord[o] + item] + off; };
      const qr_int flow = word(FLASHENT_IDX_MOLE);
      // The free-water outlet balances its rows only where the salts and solids join it.
      const bool balance = o != kWater || (c.modes.d == -2 && l == 1);
      if (c.flow.mass) vars.push_back({word(FLASHENT_IDX_MASS), 0, false, flow});
      if (c.flow.volume) vars.push_back({word(FLASHENT_IDX_VOLU), 0, false, flow});
      for (int item : {FLASHENT_IDX_MOLE, FLASHENT_IDX_TEMP, FLASHENT_IDX_PRES})
        vars.push_back({word(item), 0, false, flow});
      vars.push_back({word(FLASHENT_IDX_ENTH), 0, balance, flow});
      vars.push_back({word(FLASHENT_IDX_MVOL), 0, balance, flow});
      const bool single = o == kWater && l == 1 && c.nfw > 0;
      for (qr_int m = 0; m < n; ++m) vars.push_back({word(FLASHENT_IDX_COMP) + m, 0, balance && !single, flow});
    }
  }
  const qr_int first_row = run.row0 + eqs - static_cast<qr_int>(vars.size()) + 1;
  for (std::size_t k = 0; k < vars.size(); ++k) vars[k].row = first_row + static_cast<qr_int>(k);
  return vars;
}

// Newton sweeps on the outlet variables alone, each row solved for its own variable.
inline void solve_outlets(BlockRun& run, qr_int eqs) {
  const std::vector<OutletVar> vars = outlet_variables(run, eqs);
  for (int sweep = 0; sweep < 8; ++sweep) {
    ASSERT_EQ(run.residuals(eqs), eqs);
    for (const OutletVar& v : vars) {
      // A per-mole quantity of an outlet without flow is left as it is: its row holds it times 0.
      const double slope = v.per_mole ? at(run, v.flow) : 1.0;
      if (slope != 0.0) at(run, v.position) -= row_of(run, v.row) / slope;
    }
  }
  ASSERT_EQ(run.residuals(eqs), eqs);
  for (const OutletVar& v : vars) {
    const double scale = 1.0 + std::fabs(at(run, v.position)) * (v.per_mole ? std::fabs(at(run, v.flow)) : 1.0);
    ASSERT_NEAR(row_of(run, v.row), 0.0, 1e-12 * scale) << "outlet row " << v.row << " not solved";
  }
}

inline double stream_mw(const std::vector<double>& z, const std::vector<qr_int>& ids) {
  const qr_int n = static_cast<qr_int>(z.size());
  double mw = 0.0;
  KAV_STREAMMW(&n, ids.data(), z.data(), &mw);
  return mw;
}

// Whether a phase slot is itself a product stream: it is when its outlet has no positions of its
// own, unless the phase is carried whole into an outlet that has (the liquid into the vapour,
// the vapour into the liquid, the free water into either, or into a liquid that is itself
// carried whole into the vapour).
inline bool slot_is_product(const fe::Config& c, int o) {
  if (has_outlet(o)) return false;
  if (o == kWater && !fe::has_w_slot(c)) return false;
  const fe::Modes& m = c.modes;
  switch (o) {
    case kVapour: return !(m.vl < 0 && has_outlet(kLiquid));
    case kLiquid: return !(m.l < 0 && has_outlet(kVapour));
    default:
      return !((m.w < 0 && has_outlet(kVapour)) || (m.wl < 0 && has_outlet(kLiquid)) ||
               (m.wl < 0 && m.l < 0 && has_outlet(kVapour)));
  }
}

// Feed to products for every substream: what the phase slots hold (molar flow, each component,
// enthalpy) equals what the product streams carry away, and the mass flows of outlets with
// positions of their own and of the slots that are products sum to the feed's.
inline void expect_closure(BlockRun& run) {
  const fe::Config c = run.config();
  std::string names;
  for (int o : {kVapour, kLiquid, kWater})
    names += std::string(1, "VLW"[o]) + (has_outlet(o) ? "+outlet " : slot_is_product(c, o) ? "+slot " : "-none ");
  SCOPED_TRACE("products " + names);
  for (qr_int l = 1; l <= run.nss(); ++l) {
    SCOPED_TRACE("substream " + std::to_string(l));
    const qr_int n = fe::count_of(c, l);
    if (n == 0) continue;
    const std::vector<qr_int> ids(run.ids.begin() + (l - 1) * run.ld, run.ids.begin() + (l - 1) * run.ld + n);
    // What enters, as the slots hold it.
    double n_in = 0.0, h_in = 0.0;
    std::vector<double> comp_in(static_cast<std::size_t>(n), 0.0);
    // What leaves; the mass of the outlets with positions of their own as their mass flows say.
    double n_out = 0.0, h_out = 0.0, mass_of_outlets = 0.0;
    std::vector<double> comp_out(static_cast<std::size_t>(n), 0.0), comp_of_slots(static_cast<std::size_t>(n), 0.0);
    for (int o : {kVapour, kLiquid, kWater}) {
      if (o == kWater && !fe::has_w_slot(c)) continue;
      const qr_int off = block_offset(c, o, l), nf = fraction_count(c, o, l);
      // A stream block of this outlet or slot: position of an item.
      const auto outlet = [&](int item) { return FLASHENT_IDX[kOutWord[o] + item] + off; };
      const auto slot = [&](int item) { return fe::slot_position(c, kSlotOf[o], item, l); };
      auto add = [&](auto&& pos, double& flow_sum, double& h_sum, std::vector<double>& comp) {
        const double flow = at(run, pos(FLASHENT_IDX_MOLE));
        flow_sum += flow;
        h_sum += flow * at(run, pos(FLASHENT_IDX_ENTH));
        for (qr_int k = 0; k < nf; ++k)
          comp[static_cast<std::size_t>(component_of(c, o, l, k))] += flow * at(run, pos(FLASHENT_IDX_COMP) + k);
      };
      add(slot, n_in, h_in, comp_in);
      if (has_outlet(o)) {
        add(outlet, n_out, h_out, comp_out);
        if (c.flow.mass) mass_of_outlets += at(run, outlet(FLASHENT_IDX_MASS));
      } else if (slot_is_product(c, o)) {
        add(slot, n_out, h_out, comp_out);
        double unused_n = 0.0, unused_h = 0.0;
        add(slot, unused_n, unused_h, comp_of_slots);
      }
    }
    const double scale = std::max(1.0, n_in);
    EXPECT_NEAR(n_out, n_in, 1e-12 * scale) << "molar flow";
    for (qr_int m = 0; m < n; ++m)
      EXPECT_NEAR(comp_out[static_cast<std::size_t>(m)], comp_in[static_cast<std::size_t>(m)], 1e-12 * scale)
          << "component " << m + 1;
    EXPECT_NEAR(h_out, h_in, 1e-12 * std::max(1.0, std::fabs(h_in))) << "enthalpy";
    if (c.flow.mass) {
      // Mass by component weights: the feed's, against the outlets' mass flows and the slots'.
      double mass_in = 0.0, mass_out = mass_of_outlets;
      for (qr_int m = 0; m < n; ++m) {
        const double mw = stream_mw({1.0}, {ids[static_cast<std::size_t>(m)]});
        mass_in += mw * comp_in[static_cast<std::size_t>(m)];
        mass_out += mw * comp_of_slots[static_cast<std::size_t>(m)];
      }
      EXPECT_NEAR(mass_out, mass_in, 1e-10 * std::max(1.0, mass_in)) << "mass flow";
    }
  }
}

}  // namespace qrorb::test
