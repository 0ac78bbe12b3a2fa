// The rule of held variables a host solves the multistream exchanger by, for a configuration's
// words: each own stream's inlet and pressure drop, the entries' duties and profiles (no row of the
// exchanger determines them) and the leak fraction held; the outlets, the streams' profiles, the
// duty totals and the grid found. With it the values a host gives with the inlets: the own streams
// at one inlet state, the entries' duties balanced against a duty the own streams can take, their
// profiles running from inlet to outlet over those duties, hot entries above every cold one.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "kit/options.h"
#include "models/exchangers/side_instance.h"

namespace qrorb::test::mheatx_rule {

struct Rule {
  std::vector<std::string> fixed;
  std::vector<std::pair<std::string, double>> held_start;
  std::string why_not;  // the physics that forbids a held solve; empty: solved
};

// The own streams' inlet (F, psia, lbmol/h), the duty they take per lbmol/h (Btu/h: some tens of
// degrees for a gas or a light liquid) and the leak fraction.
constexpr double kHotInlet = 300.0, kColdInlet = 100.0, kInletPressure = 100.0, kInletFlow = 1.0;
constexpr double kOwnDutyPerFlow = 300.0, kLeakFraction = 0.01;
// The entries' profiles: hot ones fall from 10 F below the hot inlet by 40 F, cold ones rise from
// 10 F above the cold inlet by 90 F (30 F beside cold own streams), each entry 3 F from the one
// before: no two ends tie, where the composite's extremes without smoothing have their kinks.
constexpr double kEntryInset = 10.0, kHotEntryFall = 40.0, kColdEntryRise = 90.0, kSameSideColdRise = 30.0;
constexpr double kEntryApart = 3.0;
// Where the own duty takes a hot stream of methane, ethane and water 0.43 from the hot inlet (F).
constexpr double kWaterGasOutlet = 272.4;

inline std::string at(const std::string& name, int k) { return name + "(" + std::to_string(k) + ")"; }

inline Rule rule_of(const kit::Options& o) {
  Rule r;
  int n = 0, code = 1, grid = 0;
  std::vector<kit::Int> entries, phases{1}, inphases;
  kit::Int nfw = 0;
  try {
    nfw = o.integer("NFW", 0);
    n = o.has("C") ? static_cast<int>(o.rows("C").size()) : 0;
    code = static_cast<int>(o.integer("CODE", 1));
    grid = static_cast<int>(o.integer("GRID", 0));
    if (o.has("ENTRIES")) entries = o.integers("ENTRIES");
    if (o.has("PHASE")) phases = o.integers("PHASE");
    if (o.has("INPHASE")) inphases = o.integers("INPHASE");
  } catch (const std::exception&) {
    return r;  // words the instance refuses: no rule
  }
  if (n <= 0) return r;
  int hot = 0, cold = 0;
  for (const kit::Int e : entries) (e == 1 ? hot : cold) += 1;
  const bool own_hot = code == 1;
  for (int i = 1; i <= n; ++i) {
    const std::string s = "S" + std::to_string(i);
    r.fixed.push_back(s + ".IN.*");
    r.fixed.push_back(s + ".DP");
    r.held_start.emplace_back(s + ".IN.T", own_hot ? kHotInlet : kColdInlet);
    r.held_start.emplace_back(s + ".IN.P", kInletPressure);
    r.held_start.emplace_back(s + ".IN.FLOW", kInletFlow);
  }
  r.fixed.push_back("ENTRY*");
  for (std::size_t j = 1; j <= entries.size(); ++j) r.fixed.push_back("!ENTRY" + std::to_string(j) + ".GRID*");
  r.fixed.push_back("LEAK_FRACTION");
  r.held_start.emplace_back("LEAK_FRACTION", kLeakFraction);
  const bool other_side_empty = own_hot ? cold == 0 : hot == 0;
  if (other_side_empty && grid > 0) {
    r.why_not = std::string("no stream or entry on the ") + (own_hot ? "cold" : "hot") +
                " side: no heat crosses the exchanger, so both duty totals are 0, and the grid's equal duty steps "
                "and the transfer units (duty times NTU against UA times the temperature change) tie nothing";
    return r;
  }
  // The duties: the own streams take kOwnDutyPerFlow a lbmol/h; entries on their side add half as
  // much again, the other side's balance the total with the leak. With no entry on the other side
  // nothing crosses: every duty is 0.
  const double own = other_side_empty ? 0.0 : kOwnDutyPerFlow * kInletFlow * n;
  const int same = own_hot ? hot : cold, other = own_hot ? cold : hot;
  const double same_each = same > 0 && !other_side_empty ? own / (2.0 * same) : 0.0;
  const double same_total = same_each * same;
  // Own hot: Q_H = own + hot entries, Q_C (1 - f) = Q_H. Own cold: Q_C = own + cold entries
  // taken up, Q_H (1 + f) = Q_C.
  const double other_total = own_hot ? (own + same_total) / (1.0 - kLeakFraction)
                                     : (own + same_total) / (1.0 + kLeakFraction);
  const double other_each = other > 0 ? other_total / other : 0.0;
  const int m = grid + 1;
  for (std::size_t j = 1; j <= entries.size(); ++j) {
    const std::string e = "ENTRY" + std::to_string(j);
    const bool entry_hot = entries[j - 1] == 1;
    const double magnitude = entry_hot == own_hot ? same_each : other_each;
    // A hot entry gives its duty up, a cold one's duty is the heat it takes up with its sign turned.
    r.held_start.emplace_back(e + ".DUTY", entry_hot ? magnitude : -magnitude);
    const double apart = kEntryApart * static_cast<double>(j - 1);
    const double from = entry_hot ? kHotInlet - kEntryInset - apart : kColdInlet + kEntryInset + apart;
    const double to = entry_hot ? from - kHotEntryFall : from + (own_hot ? kColdEntryRise : kSameSideColdRise);
    for (int k = 1; grid > 0 && k <= m; ++k) {
      const double f = static_cast<double>(k - 1) / grid;
      r.held_start.emplace_back(at(e + ".Q", k), f * magnitude);
      r.held_start.emplace_back(at(e + ".T", k), from + f * (to - from));
    }
  }
  // A flashed stream of methane and ethane alone (dew point -81 F at 100 psia for the two in equal
  // parts) is vapour everywhere between the walk's inlets and its outlets: its flash block's
  // vapour and liquid are the one phase twice (K = 1) and no row fixes how the stream is split
  // between them.
  for (int i = 0; i < n; ++i) {
    const std::size_t k = phases.size() == 1 ? 0 : static_cast<std::size_t>(i);
    if (k >= phases.size()) continue;
    const kit::Int phase = phases[k];
    if (phase != 0 && phase != -2 && phase != 3) continue;
    bool light = true, water = false;
    for (const std::string& c : o.rows("C")[static_cast<std::size_t>(i)]) {
      light = light && (c == "METHANE" || c == "ETHANE");
      water = water || c == "WATER";
    }
    if (light) {
      r.why_not =
          "a flashed stream of methane and ethane, vapour at the walk's states (inlets at 100 F or 300 F and "
          "100 psia, far above its dew point): its flash block's two phases coincide and nothing fixes its "
          "split";
      break;
    }
    // A hot stream with water (0.43 of it beside methane and ethane) gives up its duty of 300 Btu/h
    // a lbmol/h between 300 F and 272.4 F, all of it above its dew point (271.2 F at 100 psia): its
    // outlet is vapour with the water-rich liquid it would form first, the block's vapour fraction
    // past 1 in the liquid's sum row. A host starts that outlet where the duty takes it: from the
    // inlets' start (a split near 205 F) the steps cross the dew point onto a split whose two phases
    // coincide, where the fraction enters no row. With free water the rule gives no outlet: the
    // instance's own start places it where the duty takes it (exchangers/mheatx_start_test.cpp).
    if (water && own_hot && nfw == 0)
      r.held_start.emplace_back("S" + std::to_string(i + 1) + ".OUT.T", kWaterGasOutlet);
  }
  // A cold stream of propane and n-butane coded liquid without a flash, filled at its inlet as a
  // vapour (INPHASE 1), beside methane and ethane (about 11 Btu/lbmol F): its liquid-coded enthalpy
  // rises along the liquid root up to where that root ends and is the one root's above, some 5000
  // Btu/lbmol higher. The walk's layouts give the stream propane 0.62, 0.59 or 0.34 (its fractions
  // depend on its place), whose liquid root ends at 99.4 psia near 191.2, 193.9 and 217.8 F; there
  // the own streams' duty at their common outlet temperature jumps from 1600 Btu/h or more short of
  // the duty the held entries leave them (600, or 0 without a hot entry) to 2500 or more beyond it:
  // no outlet temperature meets it.
  // Given in no single phase (INPHASE 0) the inlet is filled from its flash (kit/inlet_fill.h): at
  // the layouts' propane 0.29 to 0.34 a liquid at 100 F and 100 psia, which then meets the duty along
  // its liquid root near 113 F, at 0.59 to 0.65 two phases, whose enthalpy lies above the end of that
  // root as the vapour's does. The rule holds the stream at propane 0.62 (n-butane 0.38), two phases
  // whatever its place: its flash fills it at -49,253 Btu/lbmol (its vapour -48,412, its liquid
  // -55,583), and at its liquid root's end near 191 F the own streams' duty jumps from 1100 Btu/h or
  // more short of the duty the held entries leave them (1152 without a hot entry, 1750 beside one)
  // to 3300 or more beyond it.
  constexpr double kTwoPhasePropane = 0.62;
  for (int i = 0; i < n && !own_hot && r.why_not.empty(); ++i) {
    const auto pick = [i](const std::vector<kit::Int>& v, kit::Int absent) {
      return v.empty() ? absent : v[v.size() == 1 ? 0 : static_cast<std::size_t>(i)];
    };
    if (phases.size() > 1 && static_cast<std::size_t>(i) >= phases.size()) break;
    if (inphases.size() > 1 && static_cast<std::size_t>(i) >= inphases.size()) break;
    // Without INPHASE a host fills the inlet in the phase its code names (none where flashed).
    const kit::Int phase = pick(phases, 1), inphase = pick(inphases, kit::default_inlet_phase(phase));
    if (o.rows("C")[static_cast<std::size_t>(i)] != std::vector<std::string>{"PROPANE", "NBUTANE"}) continue;
    // The same stream coded vapour and filled as a liquid: its vapour-coded enthalpy is the one
    // (liquid) root's up to where the vapour root begins, near -24 F at 99.5 psia for propane 0.34,
    // and some 8000 Btu/lbmol higher above, across the duty the held entries leave.
    if (phase == 1 && inphase == 2) {
      r.why_not =
          "a cold stream of propane and n-butane coded vapour without a flash, entering as a liquid at 100 F, "
          "beside methane and ethane: its vapour-coded enthalpy is the one liquid root's below where the vapour "
          "root begins (near -24 F at 99.5 psia for propane 0.34) and the vapour root's above, some 8000 "
          "Btu/lbmol higher; the own streams' duty at their common outlet temperature jumps there from 4900 "
          "Btu/h or more short of the duty the held entries leave them (600, 0 without a hot entry) to 1700 or "
          "more beyond it: no common outlet temperature meets it";
      break;
    }
    if (phase != -1 || (inphase != 0 && inphase != 1)) continue;
    if (inphase == 0) {
      const std::string s = "S" + std::to_string(i + 1) + ".IN.X(";
      r.held_start.emplace_back(s + "PROPANE)", kTwoPhasePropane);
      r.held_start.emplace_back(s + "NBUTANE)", 1.0 - kTwoPhasePropane);
      r.why_not =
          "a cold stream of propane and n-butane coded liquid without a flash, entering in no single phase at 100 "
          "F, held at propane 0.62, beside methane and ethane: its flash fills it with two phases (-49,253 "
          "Btu/lbmol, its vapour -48,412), above where its liquid-coded enthalpy's liquid root ends (near 191 F at "
          "99.4 psia), past which that enthalpy is the one root's, some 5000 Btu/lbmol higher; the own streams' "
          "duty at their common outlet temperature jumps there from 1100 Btu/h or more short of the duty the "
          "held entries leave them to 3300 or more beyond it: no common outlet temperature meets it";
      break;
    }
    r.why_not =
        "a cold stream of propane and n-butane coded liquid without a flash, entering as a vapour "
        "at 100 F, beside methane and ethane: its liquid-coded enthalpy rises along the liquid root up to "
        "where that root ends (near 191 F at 99.4 psia for propane 0.62, 218 F for 0.34) and is the one root's "
        "above, some 5000 Btu/lbmol higher; the own streams' duty at their common outlet temperature jumps "
        "there from 1600 Btu/h or more short of the duty the held entries leave them (600, 0 without a hot "
        "entry) to 2500 or more beyond it: no common outlet temperature meets it";
  }
  // A cold stream of methane, ethane and water 0.43 coded vapour without a flash, filled at its
  // inlet as a liquid, with no hot entry (and no grid): nothing crosses, so its outlet keeps the
  // inlet's liquid enthalpy (-70,727 Btu/lbmol, the outlet at 99.2 psia). Its vapour-coded
  // enthalpy is the liquid-like root's (0.43 to 0.48 ft3/lbmol) up to near -165 F, below the
  // inlet's all the way down (9121 Btu/lbmol at -450 F, 4591 at -170 F), and the vapour root's
  // above (18.6 ft3/lbmol at -165 F), 4421 above it at -160 F and further as the temperature
  // rises (7009 at 100 F, 10,207 at 400 F). Measured with NFW 0 and 3 alike.
  if (r.why_not.empty() && !own_hot && hot == 0 && n == 1 && phases == std::vector<kit::Int>{1} &&
      inphases == std::vector<kit::Int>{2} && o.rows("C")[0] == std::vector<std::string>{"METHANE", "ETHANE", "WATER"})
    r.why_not =
        "a cold stream of methane, ethane and water 0.43 coded vapour without a flash, entering as a liquid at "
        "100 F, with no hot entry: no duty crosses, so its outlet keeps the inlet's liquid enthalpy (-70,727 "
        "Btu/lbmol at 99.2 psia); its vapour-coded enthalpy is the liquid-like root's below near -165 F, short of "
        "it all the way down (9121 Btu/lbmol at -450 F, 4591 at -170 F), and the vapour root's above, 4421 beyond "
        "it at -160 F and further as it rises (7009 at 100 F, 10,207 at 400 F): no outlet temperature meets it";
  return r;
}

}  // namespace qrorb::test::mheatx_rule
