// The pump's option words as data, walked two at a time (support/option_walk.h): n-hexane and
// n-heptane in the full form without curves by default. The components, their class and the
// electrolyte chemistry of the first substream are one word's values, and so are a curve's form
// and the coefficients or table it reads, as they go together. Each configuration is solved from
// the start a host makes of its inlet (or of its mixed inlets), held as held_pump says.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "flash/init_stability.h"
#include "kit/instance.h"
#include "kit/options.h"
#include "kit/stream_properties.h"

#include "support/dilute_brine.h"
#include "support/instance_harness.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

// Water, its ions from NaCl and the salt, which dissolves into them.
const std::string kBrine =
    "COMPONENTS=WATER,NA+,CL-,NACL(S) CLASSES=1,3,3,4 REACTIONS=0,0,1 SALTS=4;4;0 RLISTS=0;4;0;0 STOICH=0,1,1,-1";

// A curve's values: none, a cubic, a spline of as many points as its table's rows, a cubic without
// coefficients (all 0: the short form's curve is 0, the full form's coefficients are variables);
// refused with the curve routines' box: a spline asking for more points than its table holds, one
// of a single point, forms the routines have no case for (one so large that it once overflowed the
// instance's work estimate) and the most negative form.
std::vector<std::string> curve(const std::string& name, const std::string& coef, const std::string& table) {
  return {"",
          name + "FORM=0",
          name + "FORM=1 " + name + "COEF=" + coef,
          name + "FORM=-3 " + name + "TABLE=" + table,
          name + "FORM=1",
          "!" + name + "FORM=-4 " + name + "TABLE=" + table,
          "!" + name + "FORM=-1 " + name + "TABLE=" + table,
          "!" + name + "FORM=2",
          "!" + name + "FORM=1977777777777777777",
          "!" + name + "FORM=-9223372036854775808"};
}

// A word's values with one more.
std::vector<std::string> with(std::vector<std::string> values, const std::string& more) {
  values.push_back(more);
  return values;
}

// Free water at code 0 after a distributing range that stands, in the full form: the range (1,1 or
// 1,2, WATER third) stands where every stream the pump flashes is at a code that keeps one (0, or 3
// without free water): the outlet, the suction block and the mixed stream (whose default, -1,
// does not). "" until every word it reads is chosen.
std::string free_water_after_the_range(const qrorb::test::WordSet& w, bool water_third) {
  for (const char* name : {"FORM", "DIST", "PHASE", "NFW", "SUCTION", "SPHASE", "SNFW", "MIX", "MIXPHASE"})
    if (!w.absent(name) && w.value(name).empty()) return "";
  const std::string dist = w.value("DIST");
  if (w.has("FORM=0") || !water_third || dist.find(',') == std::string::npos ||
      std::stoi(dist.substr(dist.find(',') + 1)) >= 3)
    return "";
  auto code = [&](const char* word) { return w.absent(word) ? std::string("-1") : w.value(word); };
  auto keeps = [](const std::string& phase, bool free_water) { return phase == "0" || (phase == "3" && !free_water); };
  const bool suction = !w.absent("SUCTION") && !w.has("SUCTION=0");
  const bool mixed = !w.absent("MIX") && !w.has("MIX=0");
  const bool outlet_water = w.has("NFW=3"), suction_water = suction && w.has("SNFW=3");
  if (!keeps(code("PHASE"), outlet_water) || (suction && !keeps(code("SPHASE"), suction_water)) ||
      (mixed && !keeps(code("MIXPHASE"), false)))
    return "";
  if (outlet_water && code("PHASE") == "0") return "the outlet's free water at code 0 after the distributing range";
  if (suction_water && code("SPHASE") == "0") return "the suction's free water at code 0 after the distributing range";
  return "";
}

// What the pump refuses by its rules: mixed inlets in the short form, a mixed phase without mixed
// inlets (a word it does not take then), free water where the first substream holds no WATER at
// that place, a solid the first substream lacks, a distributing range beyond its components, and
// free water at code 0 (the full form's outlet or suction block) beside a range that ends before
// WATER: the property options' check refuses a separate water phase of a component the range
// keeps in the liquid.
std::string pump_refuses(const qrorb::test::WordSet& w) {
  const bool short_form = w.has("FORM=0");
  const double mix = w.number("MIX", 0);
  if (short_form && mix >= 1) return "inlet mixing in the short form";
  if (!w.value("MIXPHASE").empty() && (w.absent("MIX") || w.has("MIX=0")))
    return "a mixed phase without mixed inlets";
  const bool chosen = w.absent("COMPONENTS") || !w.value("COMPONENTS").empty();
  if (!chosen) return "";
  // WATER is the third of the pump's own default list (1,2,3, the word not given) and of 1,2,3.
  const std::string comps = w.value("COMPONENTS");
  const bool water_third = w.absent("COMPONENTS") || comps == "1,2,3";
  for (const char* word : {"NFW", "SNFW"})
    if (w.value(word) == "3" && !water_third) return std::string(word) + "=3 where WATER is not third";
  if (w.has("SOLID=NHEPTANE") && (comps == "NHEXANE" || comps == "WATER,NA+,CL-,NACL(S)"))
    return "a solid the first substream lacks";
  // The first substream's components (1,2,3 by default) bound the distributing range.
  const std::string first = w.absent("COMPONENTS") ? "1,2,3" : comps.substr(0, comps.find(';'));
  const int nc = static_cast<int>(std::count(first.begin(), first.end(), ',')) + 1;
  if (std::string why = qrorb::test::distributing_range_refusal(w, nc); !why.empty()) return why;
  return free_water_after_the_range(w, water_third);
}

// The liquid's mass and volume per mole the head curve's flow is taken in, roughly (lb/lbmol and
// ft3/lbmol at 100 F): the alkanes', the brine's and the default list's with water third.
struct LiquidEstimate {
  double mw, v;
};
LiquidEstimate liquid_of(const qrorb::test::WordSet& w) {
  const std::string comps = w.value("COMPONENTS");
  if (comps.rfind("WATER", 0) == 0) return {18.5, 0.4};
  if (comps.empty() || comps == "1,2,3") return {68.0, 1.7};
  if (comps == "NHEXANE") return {86.2, 2.1};
  return {93.0, 2.3};
}

// Each configuration held as an engineer specifies a pump, from the start a host makes of its
// inlet: a liquid at 100 F and 50 psia, the outlet at 100 psia (the brine 200 F and 50 psia up), the efficiencies (a curve's offset
// then follows from the efficiency held), the speed, the scale and the reference speed at 1 (the
// curves at the flow itself), the suction flash at its bubble point (at the two-liquid code, where
// no vapour forms, at the inlet's pressure, held), each work stream. With a
// head curve the outlet pressure follows from the head the curve gives at the inlet's flow, which
// is chosen so that the curve's flow is 0.8 of its flow scale: a real, rising pressure.
void held_pump(qrorb::test::HarnessConfig& hc) {
  const qrorb::kit::Options& o = hc.config.options;
  std::vector<std::string> words = o.words();
  const qrorb::test::WordSet w{words};
  const bool full = o.text("FORM", "1") != "0";
  const bool curves = !full || o.text("NOCURVE", "0") == "0";
  const bool head_curve = curves && o.text("HEADFORM", "0") != "0";
  const int mix = full ? static_cast<int>(w.number("MIX", 0)) : 0;
  const bool fraction = o.text("FORM", "1") == "1", inverse = fraction && o.text("POWERFLAG", "0") == "1";
  const double eff = !full ? 75.0 : inverse ? 1.25 : fraction ? 0.75 : 75.0;
  // The pump's feeds: its inlet, or with mixed inlets each of IN1.. (IN is then the stream the
  // mixing block forms) with the block's own drop, IN1.DP for one inlet and DPMIX for more.
  std::vector<std::string> f;
  if (mix == 0)
    f = {"IN.*", "IN/*", "!IN.VOLU"};
  for (int k = 1; k <= mix; ++k) {
    const std::string in = "IN" + std::to_string(k);
    f.insert(f.end(), {in + ".*", in + "/*"});
    if (mix > 1) f.push_back("!" + in + ".DP");
  }
  if (mix > 1) f.push_back("DPMIX");
  for (const char* v : {"SPEED", "REF_SPEED", "SCALE", "EFF.EXPO", "HEAD.EXPO", "EFF", "DRIVE_EFF", "EFF.C*",
                        "HEAD.C*", "NPSH.C*", "W_IN*", "LINE_AREA", "EXTRA_HEAD"})
    f.push_back(v);
  const bool two_liquid_suction =
      full && !w.value("SUCTION").empty() && w.value("SUCTION") != "0" && w.value("SPHASE") == "-2";
  f.push_back(two_liquid_suction ? "SUCTION.P" : "SUCTION.FLASH.VFRAC");
  if (head_curve)
    f.push_back("HEAD.OFFSET");
  else
    f.push_back("OUT.P");
  // The inlet flow that puts the head curve's flow at 0.8 of its flow scale; in the short form,
  // whose curves both read the outlet's volume flow, the efficiency curve's too (at a flow of 100
  // its cubic gives an efficiency near 1e5, whose row loses its slopes to rounding).
  const LiquidEstimate liq = liquid_of(w);
  const bool mass_basis = full && o.text("HEADBASIS", "0") == "1";
  const double per_mole = mass_basis ? w.number("MASSF", 1.0) * liq.mw : w.number("VOLF", 1.0) * liq.v;
  const bool cubic = o.text("HEADFORM", "0") == "1";
  const double q = cubic ? 0.8 / w.number("HEADFLOWSCALE", 1.0) : 0.8;
  const bool short_eff_curve = !full && o.text("EFFFORM", "0") != "0";
  double flow = head_curve || short_eff_curve ? q / per_mole : 100.0;
  // The full form's efficiency and NPSH curves at no more than 0.8 of their flow scale either,
  // each in its own basis (a mass flow of some 8600 lb/h puts a cubic near 1e10, whose rows' slopes
  // differences no longer resolve).
  if (full && curves)
    for (const char* c : {"EFF", "NPSH"}) {
      if (o.text(std::string(c) + "FORM", "0") == "0") continue;
      const double scale = w.number(std::string(c) == "EFF" ? "EFFSCALE" : "NPSHFLOWSCALE", 1.0);
      const double per = o.text(std::string(c) + "BASIS", "0") == "1" ? w.number("MASSF", 1.0) * liq.mw
                                                                        : w.number("VOLF", 1.0) * liq.v;
      if (scale > 0.0 && per > 0.0) flow = std::min(flow, 0.8 / (scale * per));
    }
  // The shaft power per mole of liquid in the enthalpy's unit, from the pressure power of a 50 psi
  // rise or, with a head curve, the head power of a head of about 1: the factors give one unit to
  // the pressure or head power and the enthalpy power only where they agree.
  const double per_eff = !full || !fraction ? eff / 100.0 : inverse ? 1.0 / eff : eff;
  const double power = head_curve ? w.number("HEADF", 1.0) * w.number("MASSF", 1.0) * liq.mw
                                  : w.number("PRESSF", 1.0) * w.number("VOLF", 1.0) * liq.v * 50.0;
  const double dh = power / (w.number("ENTHF", 1.0) * per_eff);
  if (!(dh <= 1e4)) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", dh);
    hc.no_held_solve = std::string(head_curve ? "HEADF" : "PRESSF x VOLF") +
                       " and ENTHF put the powers in units that disagree: the shaft power raises the liquid's "
                       "enthalpy by " + text + " Btu/lbmol, which heats it by hundreds of degrees, past its boiling point";
  }
  // Phase codes -2 (two liquids) and 3 (a water-rich liquid beside the hydrocarbon liquid) split a
  // second liquid from the first; n-hexane and n-heptane mix in all proportions, so without water
  // in the outlet's first substream the second liquid can only be a copy of the first, and the
  // split between the two is set by no row.
  const std::string comps = w.value("COMPONENTS"), first = comps.substr(0, comps.find(';'));
  const bool water = first.empty() || first == "1,2,3" || first.find("WATER") != std::string::npos;
  const std::string phase = o.text("PHASE", "-1");
  if (full && !water && (phase == "-2" || phase == "3") && hc.no_held_solve.empty())
    hc.no_held_solve = std::string("phase code ") + phase + " splits a second liquid from the outlet's first, whose " +
                       "alkanes mix in all proportions and hold no water: the second liquid is a copy of the first, " +
                       "and no row sets the split between them (FLASH." + (phase == "3" ? "WFRAC" : "VFRAC") + ")";
  // With free water the water leaves the outlet's two liquids as a phase of its own, and the
  // free-water rows hold the second liquid's water at the water's vapour pressure over the
  // pressure (some 0.01), so it cannot be the water-rich liquid: it is a copy of the first (the
  // alkanes, with the water they dissolve, mix in all proportions), and again no row sets the
  // split between the copies (the held solves end singular, rank one short, or stall with the
  // second liquid's slot absent).
  if (full && water && phase == "-2" && w.value("NFW") == "3" && hc.no_held_solve.empty())
    hc.no_held_solve = "phase code -2 with free water: the water leaves as free water, whose rows hold the second "
                       "liquid's water at its vapour pressure over the pressure, so the second liquid can only be a "
                       "copy of the first, whose alkanes mix in all proportions: no row sets the split between the "
                       "copies (FLASH.VFRAC)";
  // n-hexane, alone or with n-heptane, at 100 psia and more has no vapour root below some 150 F (the
  // property call gives the liquid root at code 1: n-hexane's V 2.12 ft3/lbmol at 100 F and 100
  // psia, 2.21 at 150 F, a vapour's 49.5 at 200 F and 93.9 at 50 psia; with n-heptane 0.39 2.23
  // and 2.32 at 100 and 150 F, from about 178 F a vapour's): the flashed outlet near the inlet's
  // 100 F (154 F with the heptane counted solid behind a mixed inlet) has a vapour slot that can
  // only copy the liquid. The outlet is held at 100 psia, or with a head curve lies the curve's
  // rise (about 2 x HEADSCALE of head) above the inlet's 50. The vapour the liquid (0.61 n-hexane)
  // would form at 100 F, 0.80 n-hexane, has a root of its own up to 70 psia and none from 75
  // (n-hexane alone: up to 75, none from 80): a head curve that lifts the outlet to some 85 psia
  // (MASSF of a pound in kilograms) leaves the held steps stalled (scaled norm 2.2 to 5.7e-8 in 50
  // iterations) or singular (n-hexane alone: rank 38 of 39, FLASH.VFRAC and the vapour slot
  // moving together), while one that lifts it little (HEADF, some 50 psia) solves.
  const double p_out = head_curve ? 50.0 + w.number("HEADF", 1.0) * w.number("MASSF", 1.0) * liq.mw * 2.0 *
                                               w.number("HEADSCALE", 1.0) /
                                               (w.number("PRESSF", 1.0) * w.number("VOLF", 1.0) * liq.v)
                                  : 100.0;
  const double no_vapour_root = first == "NHEXANE" ? 80.0 : 75.0;  // psia, near 100 F
  if (full && !water && phase == "0" && p_out >= no_vapour_root && dh < 2e3 && hc.no_held_solve.empty())
    hc.no_held_solve = "the alkanes at the outlet's pressure (100 psia held, or some 85 lifted by a head curve) have "
                       "no vapour root near 100 F: the vapour they would form has none from 75 psia (n-hexane alone "
                       "from 80), the property call giving the liquid root for it, so the flashed outlet, near the "
                       "inlet's 100 F, has a vapour slot that can only copy the liquid, and no row sets the split "
                       "(FLASH.VFRAC)";
  // The same for the stream the mixing block forms, at its own phase code.
  // (Read from the words: asking the options for a word the instance does not read counts as its
  // reading it.)
  const std::string mix_phase = w.value("MIXPHASE").empty() ? "-1" : w.value("MIXPHASE");
  if (mix > 0 && !water && (mix_phase == "-2" || mix_phase == "3") && hc.no_held_solve.empty())
    hc.no_held_solve = std::string("the mixed stream's phase code ") + mix_phase + " splits a second liquid from " +
                       "its first, whose alkanes mix in all proportions and hold no water: the second liquid is a " +
                       "copy of the first, and no row sets the split between them (MIX.FLASH." +
                       (mix_phase == "3" ? "WFRAC" : "VFRAC") + ")";
  // Phase code 1 takes the property call's vapour root wherever the call has one. The liquid fed
  // (100 F, 50 psia) has one from about 45 F (n-hexane and n-heptane; -45 F with water), with an
  // enthalpy some 14000 Btu/lbmol above the liquid root's: the mixed stream at that code must carry
  // the inlets' liquid enthalpy (the mixing block's energy balance), which lies between the liquid
  // root's where the vapour root appears and the vapour root's there. At 100 psia the outlet's
  // liquid with water has a vapour root from about 73 F, below the liquid's own temperature: the
  // enthalpy the energy balance gives it lies in the same gap (-99849 Btu/lbmol against the liquid
  // root's -100916 at 72 F and the vapour root's -89056 at 74 F). Free water changes nothing there:
  // code 1 with free water lays out no flash block, and the outlet's row is the same property call
  // of the whole stream (the steps stop at 73.5 F with and without it). With free water and the
  // heptane counted solid the walk still solves without mixed inlets: the pump's own solid block
  // blends the solid's enthalpy into that row, which then holds on the liquid root (at 63 F).
  // Behind mixed inlets the mixing block blends the solid into the mixed stream instead, and the
  // outlet's row is the fluid's alone: the steps stop at 73.5 F again.
  const bool brine = comps.rfind("WATER", 0) == 0;
  // The brine is nearly all water, which at its pressures (100 psia in, 150 out) has a vapour root
  // at every temperature from 0 F up, with an enthalpy there of some -105000 Btu/lbmol and more,
  // while its liquid at 300 F has some -119200: at phase code 1 (flashed with its chemistry, the
  // vapour alone) no temperature gives either stream the liquid's enthalpy its energy balance asks.
  // Phase code -2 splits the brine into two liquids, but water with its ions in their neutral
  // ratio forms one liquid (aqueous NaCl mixes with water in all proportions up to saturation).
  // The block's rows hold its second liquid only as a copy of the first: started apart (as the
  // host starts it, an incipient steam-like slot with the ions at 0.001 and VFRAC -0.356, or at the
  // first liquid's state just past the boundary, VFRAC -0.001) the second liquid reaches the
  // first's composition and properties (water fugacity coefficient 0.4373, the ions' log activity
  // coefficients -0.3825 in both) at a split of exactly 0, on the split rows' kink. Every split
  // from 0 up holds the same equal liquids, so no held state is isolated: the steps reach the
  // kink only where they stay below 0, where the rows are regular. The lone outlet's do from the
  // host's start (ending at VFRAC -7.7e-16; tests/drives PumpBrineStart), but with a head curve or a
  // two-liquid suction block, or behind mixed inlets (the outlet or the mixed stream at -2), they
  // cross to 3.5e-8 .. 0.995, where the two equal liquids leave the split to no row, and end
  // singular (VFRACX and VFRAC moving together) or stalled.
  // Which of the brine's flashed streams sits at `code`: the outlet, else the mixed stream; empty
  // where neither does.
  auto brine_at = [&](const std::string& code) -> std::string {
    if (!brine) return "";
    if (full && phase == code) return "the outlet's";
    if (mix > 0 && mix_phase == code) return "the mixed stream's";
    return "";
  };
  if (const std::string who = brine_at("-2"); !who.empty() && hc.no_held_solve.empty())
    hc.no_held_solve = who + " phase code -2 splits the brine into two liquids, but water with its ions forms one liquid: "
                       "the second liquid's rows hold only at the first's composition and properties, at every split "
                       "from exactly 0 (the split rows' kink) up, where the two equal liquids leave the split to no "
                       "row (FLASH.VFRACX and VFRAC move together): no held state is isolated";
  // Phase code 3 splits a water-rich liquid from the hydrocarbon liquid beside the vapour, but the
  // brine holds no hydrocarbon: water with its ions forms one liquid, so the hydrocarbon liquid's
  // slot can only copy the water-rich one and no row sets the split between them. Measured from
  // the host's start: the outlet at 3 singular after one step (rank 104 of 106, FLASH.VFRACX,
  // LFRAC and WFRAC moving together), its two liquids then at one state (0.96 water, 0.02 of each
  // ion, 0.37949 ft3/lbmol both, at 341.8 F and 150 psia, the vapour absent at VFRAC -0.294); the
  // mixed stream at 3 and the suction block at 3 singular at once, their two liquids started at
  // one composition (rank 146 of 147, MIX.FLASH.VFRACX, VFRAC, LFRAC and WFRAC moving together;
  // rank 140 of 141).
  std::string brine_three = brine_at("3");
  if (brine && brine_three.empty() && full && !w.value("SUCTION").empty() && w.value("SUCTION") != "0" &&
      w.value("SPHASE") == "3")
    brine_three = "the suction block's";
  if (const std::string& who = brine_three; !who.empty() && hc.no_held_solve.empty())
    hc.no_held_solve = who + " phase code 3 splits a water-rich liquid from the hydrocarbon liquid, but the brine holds "
                       "no hydrocarbon: water with its ions forms one liquid, the hydrocarbon liquid's slot can only "
                       "copy the water-rich one, and no row sets the split between them (FLASH.LFRAC and WFRAC move "
                       "together)";
  if (const std::string who = brine_at("1"); !who.empty() && hc.no_held_solve.empty())
    hc.no_held_solve = who + " phase code 1 takes the vapour, which the brine (nearly all water) at 100 and 150 psia has "
                       "at every temperature from 0 F up, its enthalpy some -105000 Btu/lbmol and above: the energy "
                       "balance gives the stream the liquid's enthalpy at 300 F (some -119200), which no temperature "
                       "meets";
  // The suction block at the two-liquid code is held at its pressure, not at a split of 0: no
  // vapour forms there, and with the split held at 0 (asking for the pressure at which a second
  // liquid starts to form) no row set the pressure, the second liquid a copy of the first at
  // every pressure (measured with the block's two-liquid start at 100 F from 0.5 to 1e5 psia: the
  // alkanes one liquid throughout; with water, 0.43 of the feed, the water-rich liquid 0.4154 of
  // it at 0.5 psia, 0.4157 at 1000 and 0.4241 at 1e5, never 0; the brine carried to 22500 psia).
  // With the pressure held a feed with water solves, its water-rich liquid 0.4143 of the feed at
  // 50 psia. The brine, water with its ions, forms one liquid: its second liquid's rows hold only
  // as a copy of the first, at every split from 0 up, so none is isolated. Measured from the
  // host's start at 100 psia: singular after 4 steps (scaled norm 20.3 to 0.082, rank 124 of
  // 125), SUCTION.FLASH.VFRACX and VFRAC moving together; behind a mixed inlet the same (rank 133
  // of 134), or, with the mixed stream at -3 and a line area, no step lowering the norm of 14.4.
  const std::string suction_code = w.value("SPHASE");
  const bool suction_block = full && !w.value("SUCTION").empty() && w.value("SUCTION") != "0";
  if (brine && suction_block && suction_code == "-2" && hc.no_held_solve.empty())
    hc.no_held_solve = "the suction block's phase code -2 splits the brine into two liquids, but water with its ions "
                       "forms one liquid: at the suction pressure held the second liquid's rows hold only as a copy "
                       "of the first, at every split from 0 up, so no row sets the split (SUCTION.FLASH.VFRACX and "
                       "VFRAC move together)";
  // The suction block flashes the inlet's first substream alone (the alkanes where a second
  // substream carries the water). N-hexane and n-heptane mix in all proportions: at the
  // two-liquid code their second liquid can only copy the first, at every split from 0 up.
  // Measured at the suction pressure held at 50 psia from the host's start: singular at once
  // (rank 41 of 42; n-hexane alone 36 of 37; with the water in a second substream, behind a mixed
  // inlet, 62 of 63), SUCTION.FLASH.VFRAC and the second liquid's fractions moving together.
  if (suction_block && !water && suction_code == "-2" && hc.no_held_solve.empty())
    hc.no_held_solve = "the suction block's phase code -2 splits a second liquid from the inlet's first substream, "
                       "whose alkanes mix in all proportions and hold no water: at the suction pressure held the "
                       "second liquid's rows hold only as a copy of the first, at every split from 0 up, so no row "
                       "sets the split (SUCTION.FLASH.VFRAC)";
  // At the three-phase code the block's water-rich liquid beside the hydrocarbon liquid, of a
  // first substream without water, can only copy it: held from the bubble-point start the steps
  // end singular after one step, SUCTION.FLASH.WFRAC moving alone (the alkanes alone, rank 54 of
  // 55; with the water in a second substream, rank 62 of 63 and behind two mixed inlets 78 of 79).
  if (suction_block && !water && suction_code == "3" && hc.no_held_solve.empty())
    hc.no_held_solve = "the suction block's phase code 3 splits a water-rich liquid from the hydrocarbon liquid of "
                       "the inlet's first substream, whose alkanes mix in all proportions and hold no water: the "
                       "water-rich liquid is a copy of the other, and no row sets the split between them "
                       "(SUCTION.FLASH.WFRAC)";
  // With water the outlet's hydrocarbon liquid (n-hexane with the water it dissolves, 0.898 and
  // 0.102 where n-heptane is counted solid) has a vapour root at 227.6 F up to 150 psia (28.9
  // ft3/lbmol there) and none from 200 psia, where the vapour call gives the liquid's root (2.201
  // ft3/lbmol both). A head curve whose powers' units disagree by VOLF (cubic feet against PRESSF's
  // psi) lifts the outlet past 2000 psia (2436.8 psia and 227.6 F where the held steps of the
  // three-phase outlet beside free water once ended): its flashed outlet's vapour slot can only
  // copy the liquid, at a split of exactly 0, on the split rows' kink, and no row sets the split
  // (singular after 2 steps, rank 126 of 128, FLASH.VFRACX, VFRAC and the vapour's fractions
  // moving together). Lifted to 129 psia (VOLF of 1) or 86 (MASSF of a pound in kilograms) the
  // vapour has a root of its own and the outlet solves.
  if (full && water && !brine && head_curve && (phase == "0" || phase == "3") && p_out >= 200.0 &&
      hc.no_held_solve.empty())
    hc.no_held_solve = "the head curve lifts the outlet past 2000 psia (its powers' units disagree), where the "
                       "outlet's hydrocarbon liquid with water has no vapour root (none from 200 psia at 227.6 F): "
                       "the flashed outlet's vapour slot can only copy the liquid, and no row sets the split "
                       "(FLASH.VFRAC)";
  if (mix > 0 && mix_phase == "1" && !brine && hc.no_held_solve.empty())
    hc.no_held_solve = "the mixed stream's phase code 1 takes the vapour root, which the inlets' liquid at 50 psia "
                       "has from about 45 F (-45 F with water): the mixing block's energy balance gives the mixed "
                       "stream the liquid's enthalpy, between the liquid root's where the vapour root appears and "
                       "the vapour root's there, a jump no mixed temperature meets";
  if (full && phase == "1" && water && !brine && (w.value("NFW") != "3" || !w.has("SOLID=NHEPTANE") || mix > 0) &&
      hc.no_held_solve.empty())
    hc.no_held_solve = "phase code 1 takes the vapour root, which the outlet's liquid with water at 100 psia has "
                       "from about 73 F: the energy balance gives the outlet about the inlet's liquid enthalpy at "
                       "100 F, between the liquid root's where the vapour root appears (some -100800 Btu/lbmol) and "
                       "the vapour root's there (some -89000), a jump no outlet temperature meets";
  // Phase code 1 beside n-heptane counted solid, without mixed inlets, solves: the outlet's vapour
  // call takes the fluid the solid leaves, n-hexane alone, whose liquid root at 100 psia meets the
  // enthalpy the energy balance leaves it (the heptane's heat of fusion with it) near 105 F, below
  // where its vapour root appears (tests/drives PumpSolidVapour).
  // With a head curve the head (about 2 x HEADSCALE at that flow) sets the pressure rise through
  // the head power and the pressure power: factors in units that disagree make it a rise no
  // liquid is pumped through.
  if (head_curve && hc.no_held_solve.empty()) {
    const double head = 2.0 * (full ? w.number("HEADSCALE", 1.0) : 1.0);
    const double rise = w.number("HEADF", 1.0) * w.number("MASSF", 1.0) * liq.mw * head /
                        (w.number("PRESSF", 1.0) * w.number("VOLF", 1.0) * liq.v);
    if (!(rise <= 1e5)) {
      char text[32];
      std::snprintf(text, sizeof text, "%.3g", rise);
      hc.no_held_solve = std::string("HEADF x MASSF and PRESSF x VOLF put the head and pressure powers in units that "
                                     "disagree: the head the curve gives raises the pressure by ") +
                         text + " psi, past the pressures any liquid's equation of state describes";
    }
  }
  hc.fixed = f;
  // The brine's chemistry (its salt's equilibrium constant, its ions' activity) takes the
  // temperature as kelvin: at 100, 100 K to the salt, the brine of 0.02 of each ion would be some
  // millionfold above saturation. At 300 it lies below saturation in that reading, and is a liquid
  // at 100 psia in the streams' (300 F).
  // The brine's activity terms are differenced by the property call itself (one-sided, a relative
  // step of 1e-6): each entry's tolerance takes that quotient's rounding. Its rows whose curvature
  // (a two-liquid block's second slot holding the ions at 0.001) or rounding (a mixing block's
  // enthalpy row, terms of 1e5) parts the default step's differences from the slopes are checked
  // at the step that resolves them, as every family's are.
  if (brine) hc.quotient_step = 1e-6;
  const double t_in = brine ? 300.0 : 100.0, p_in = brine ? 100.0 : 50.0;
  hc.held_start = {{"OUT.P", p_in + 50.0}, {"SPEED", 1.0},       {"REF_SPEED", 1.0},  {"SCALE", 1.0},
                   {"EFF.EXPO", 1.0},      {"HEAD.EXPO", 2.0},   {"EFF", eff},        {"DRIVE_EFF", eff},
                   {"EFF.OFFSET", 0.0},    {"HEAD.OFFSET", 0.0}};
  if (two_liquid_suction)
    hc.held_start.push_back({"SUCTION.P", p_in});
  else
    hc.held_start.push_back({"SUCTION.FLASH.VFRAC", 0.0});
  if (mix == 0) hc.held_start.insert(hc.held_start.end(), {{"IN.T", t_in}, {"IN.P", p_in}, {"IN.FLOW", flow}});
  // Mixed inlets share the inlet's state and its flow between them, without drops.
  for (int k = 1; k <= mix; ++k) {
    const std::string in = "IN" + std::to_string(k);
    hc.held_start.insert(hc.held_start.end(),
                         {{in + ".T", t_in}, {in + ".P", p_in}, {in + ".FLOW", flow / mix}, {in + ".DP", 0.0}});
  }
  if (mix > 1) hc.held_start.push_back({"DPMIX", 0.0});
}

FamilyDomains pump_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "PUMP", "P1", {"NHEXANE", "NHEPTANE", "WATER", "NA+", "CL-", "NACL(S)"},
                                    {"COMPONENTS=NHEXANE,NHEPTANE"}, {});
  d.base.rtol = 1e-4;  // the electrolyte activity terms' slopes are forward differences of the property call
  d.base.atol = 1e-7;
  // The brine's generic states are a dilute brine's: at generic fractions its outlet flash's rows
  // reach 1e30 and more, where differences resolve nothing.
  d.base.generic_values = qrorb::test::dilute_brine;
  d.words = {
      word("COMPONENTS", {"", "NHEXANE", "1,2,3", "CLASS=MIXED,CISOLID COMPONENTS=NHEXANE,NHEPTANE;WATER", kBrine,
                          "!NHEXANE,NHEXANE", "!1,9", "!CLASS=MIXED,CISOLID", "!COMPONENTS="}),
      // GEN_OPT word 29: 0 the short form, 1 fractions, any other value percent.
      word("FORM", {"", "0", "1", "2", "3", "-1"}),
      word("POWERFLAG", {"", "1", "0", "2"}),
      word("PHASE", {"", "-1", "1", "0", "-2", "3", "-4", "-3", "!2", "!4", "!7"}),
      word("NFW", {"", "0", "3", "!9"}),
      // Positive: volume flows in the flashed outlets; the pump's own are there whatever its value.
      word("VOLFLAG", {"", "1", "0", "2", "-1"}),
      // Any value but 0: no curves; the speed flag is 1 or not.
      word("NOCURVE", {"", "0", "1", "2"}),
      word("SPEED", {"", "0", "1", "2"}),
      word("SPEEDUNIT", {"", "RPM", "!NOSUCH", "!LB/H"}),
      word("EFFFORM", curve("EFF", "0.5,0.8,-0.6,0.1", "0,0.3,0.9;0.5,0.6,0.4;1,0.7,-0.2")),
      // The alkanes' outlet at the vapour-liquid code lifted by the head curve past the pressure
      // from which they have no vapour root, and the outlet of n-hexane, n-heptane and water at
      // that code beside free water lifted so (to some 129 psia, or 86 with MASSF of a pound in
      // kilograms), its vapour absent on a root of its own: each walked alone.
      word("HEADFORM", with(with(with(curve("HEAD", "2,0.3,-0.5,-0.05", "0,2.2,0;0.6,2,-0.8;1.2,1.3,-1.5"),
                                      "+HEADFORM=-3 HEADTABLE=0,2.2,0;0.6,2,-0.8;1.2,1.3,-1.5 PHASE=0 "
                                      "MASSF=0.45359237 COMPONENTS=NHEXANE,NHEPTANE"),
                                 "+HEADFORM=-3 HEADTABLE=0,2.2,0;0.6,2,-0.8;1.2,1.3,-1.5 PHASE=0 NFW=3 "
                                 "COMPONENTS=1,2,3"),
                            "+HEADFORM=-3 HEADTABLE=0,2.2,0;0.6,2,-0.8;1.2,1.3,-1.5 PHASE=0 NFW=3 "
                            "MASSF=0.45359237 COMPONENTS=1,2,3")),
      word("NPSHFORM", curve("NPSH", "0.2,0.1,0.3,0.02", "0,0.2,0.1;0.5,0.3,0.3;1,0.5,0.5")),
      // A curve's flow: 1 the outlet's mass flow, any other value the inlet's volume flow.
      word("EFFBASIS", {"", "0", "1", "2"}),
      word("HEADBASIS", {"", "0", "1", "2"}),
      word("NPSHBASIS", {"", "0", "1", "2"}),
      // The scales convert the curves' flows and values: 0 takes the coefficients out of the rows,
      // a negative one mirrors the curve.
      word("EFFSCALE", {"", "1", "0.7", "!0", "!-0.7"}),
      word("HEADSCALE", {"", "1", "2", "!0", "!-2"}),
      word("HEADFLOWSCALE", {"", "1", "1.3", "!0", "!-1.3"}),
      word("NPSHSCALE", {"", "1", "1.1", "!0", "!-1.1"}),
      word("NPSHFLOWSCALE", {"", "1", "0.9", "!0", "!-0.9"}),
      // Any value but 0: the suction block.
      word("SUCTION", {"", "0", "1", "2"}),
      // The brine, and n-hexane, n-heptane and water (also beside free water), behind a two-liquid
      // suction, the outlet at the liquid code, walked alone: pairs of words leave those triples
      // out of both walks (or put them beside words whose rule states no solve).
      word("SPHASE", {"", "-1", "0", "1", "-2", "+SPHASE=-2 SUCTION=1 " + kBrine, "+SPHASE=-2 SUCTION=1 COMPONENTS=1,2,3",
                      "+SPHASE=-2 SUCTION=1 SNFW=3 COMPONENTS=1,2,3", "!2", "!7"}),
      word("SNFW", {"", "0", "3", "!9"}),
      // Any value below the host's not-given marker (1E35) gives the variable; one above it none.
      word("AREA", {"", "0.3", "0", "-1", "1E36"}),
      word("EXTRA", {"", "0.4", "0", "-0.2", "1E36"}),
      // Each factor converts a quantity of a row: 0 takes its variable out, a negative one turns a
      // flow or a power into its negative.
      word("MASSF", {"", "1", "0.45359237", "!0", "!-0.45359237"}),
      word("VOLF", {"", "1", "0.028316846592", "!0", "!-1"}),
      word("PRESSF", {"", "1", "0.0019152103592", "!0", "!-1"}),
      word("HEADF", {"", "1", "2.7240694444e-6", "!0", "!-1"}),
      word("ENTHF", {"", "1", "2.9307107017222e-4", "!0", "!-1"}),
      // Walked alone as well: the outlet of n-hexane, n-heptane and water beside n-heptane counted
      // solid, flashed at code 0 beside free water, at code 3 and at code 0 without free water,
      // each started at its pressure where its fluid holds the inlet's enthalpy with the solid at
      // the inlet's temperature.
      word("SOLID", {"", "NHEPTANE", "SOLID=", "+SOLID=NHEPTANE PHASE=0 NFW=3 COMPONENTS=1,2,3",
                     "+SOLID=NHEPTANE PHASE=3 COMPONENTS=1,2,3", "+SOLID=NHEPTANE PHASE=0 COMPONENTS=1,2,3",
                     "!NOSUCH", "!NHEPTANE,NHEPTANE"}),
      // The most inlets the mixing block takes, walked alone: at the host's start their pressures
      // tie, where their smoothed minimum bends within its smoothing (0.1 psi). And n-hexane,
      // n-heptane and water mixed beside solid n-heptane, walked alone: at the three-phase code,
      // then with the outlet flashed at code 0 beside free water, and at the liquid code with the
      // outlet at code 3.
      word("MIX", {"", "0", "1", "2", "+10", "+MIX=1 MIXPHASE=3 SOLID=NHEPTANE COMPONENTS=1,2,3",
                   "+MIX=1 MIXPHASE=3 SOLID=NHEPTANE PHASE=0 NFW=3 COMPONENTS=1,2,3",
                   "+MIX=1 SOLID=NHEPTANE PHASE=3 COMPONENTS=1,2,3", "!-1", "!11"}),
      word("MIXPHASE", {"", "-1", "0", "1", "!2", "!7"}),
      word("WORKIN", {"", "0", "2", "+100", "!-1", "!101"}),
      // One outlet work stream or none.
      word("WORKOUT", {"", "0", "1", "!2", "!-1"}),
      // The range stands only where every code of the pump's calls keeps one (0, or 3 without free
      // water); with free water at -1 (NFW=3) a range given once left NNZ short of the fugacity rows.
      // Free water at code 0 after the range is refused (refused_if).
      word("DIST", {"", "1,1", "1,2", "!0,2", "!1,9"}),
      word("TRACE", {"", "0", "1", "-1"}),
  };
  d.base.inlet_start = true;
  d.set_up = held_pump;
  d.refused_if = pump_refuses;
  // Free water beside a distributing range at a component set holding WATER (found three at a time).
  d.three_way = {"COMPONENTS", "NFW", "DIST"};
  d.refusals = {
      {{"FORM=0", "MIX=2"}, "inlet mixing in the short form"},
      {{"NFW=3", "COMPONENTS=NHEXANE"}, "free water where WATER is not third"},
      {{"MIXPHASE=0", "MIX absent"}, "a mixed phase without mixed inlets"},
      {{"SOLID=NHEPTANE", "COMPONENTS=NHEXANE"}, "a solid the first substream lacks"},
      {{"PHASE=0", "NFW=3", "DIST=1,2", "COMPONENTS=1,2,3"}, "the outlet's free water after the range"},
      {{"PHASE=0", "SUCTION=1", "SPHASE=0", "SNFW=3", "DIST=1,1", "COMPONENTS=1,2,3"},
       "the suction's free water after the range"},
  };
  return d;
}

// The brine at the three-phase code, at the outlet, the mixed stream or the suction block, is stated, not solved.
TEST(PumpWalkRule, BrineAtTheThreePhaseCodeNamesItsOneLiquid) {
  for (const std::string& words :
       {kBrine + " PHASE=3", kBrine + " MIX=1 MIXPHASE=3", kBrine + " SUCTION=1 SPHASE=3"}) {
    SCOPED_TRACE(words);
    std::vector<std::string> list;
    std::istringstream in(words);
    for (std::string t; in >> t;) list.push_back(t);
    qrorb::test::HarnessConfig hc =
        qrorb::test::word_config("rule", "PUMP", "P1", {"WATER", "NA+", "CL-", "NACL(S)"}, list, {});
    held_pump(hc);
    EXPECT_NE(hc.no_held_solve.find("phase code 3 splits a water-rich liquid"), std::string::npos)
        << hc.no_held_solve;
  }
}

// The alkanes flashed at the outlet's vapour-liquid code are stated wherever the outlet's pressure
// lies above the one from which they have no vapour root near 100 F: held at 100 psia, or raised
// by a head curve to some 85 psia (MASSF of a pound in kilograms); a head curve that raises it
// little (HEADF of a power in other units, some 50 psia) solves. The pressures are the property
// call's: the liquid of the walk's fractions at 100 F would form a vapour (0.80 n-hexane) on a
// root of its own at 70 psia (n-hexane alone at 75), and none at 75 (80).
TEST(PumpWalkRule, AlkanesFlashedAboveTheirVapourRootAreStated) {
  const std::string table = "HEADFORM=-3 HEADTABLE=0,2.2,0;0.6,2,-0.8;1.2,1.3,-1.5";
  const struct {
    std::string words;
    bool stated;
    double with_root, without_root;  // psia at 100 F: an incipient vapour on its own root, none
  } cases[] = {
      {"PHASE=0", true, 70.0, 75.0},
      {"PHASE=0 MASSF=0.45359237 " + table, true, 70.0, 75.0},
      {"PHASE=0 MASSF=0.45359237 HEADFORM=1 HEADCOEF=2,0.3,-0.5,-0.05", true, 70.0, 75.0},
      {"COMPONENTS=NHEXANE PHASE=0 MASSF=0.45359237 " + table, true, 75.0, 80.0},
      {"PHASE=0 HEADF=2.7240694444e-6 " + table, false, 70.0, 75.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    std::vector<std::string> list;
    std::istringstream in(c.words);
    for (std::string t; in >> t;) list.push_back(t);
    qrorb::test::HarnessConfig hc = qrorb::test::word_config("rule", "PUMP", "P1", {"NHEXANE", "NHEPTANE", "WATER"},
                                                             {"COMPONENTS=NHEXANE,NHEPTANE"}, list);
    held_pump(hc);
    const bool stated = hc.no_held_solve.find("have no vapour root") != std::string::npos;
    EXPECT_EQ(stated, c.stated) << hc.no_held_solve;
    // The vapour the liquid the walk starts from would form at 100 F, on a root of its own.
    hc.no_held_solve.clear();
    hc.inlet_start = true;
    auto configured = qrorb::test::configure(hc);
    ASSERT_EQ(configured.errors, 0);
    std::vector<qrorb::kit::Int> ids;
    qrorb::kit::Int comp = 0;
    for (const auto& s : configured.instance->streams())
      if (s.name == "IN") ids = s.ids, comp = s.comp;
    ASSERT_FALSE(ids.empty());
    const std::vector<double>& x = configured.states.front().x;
    const std::vector<double> liquid(x.begin() + comp - 1, x.begin() + comp - 1 + static_cast<long>(ids.size()));
    for (const auto& [p, found] : {std::pair{c.with_root, true}, std::pair{c.without_root, false}}) {
      const qrorb::flashinit::StabilityCall call{configured.instance->thermo_options()->data(), 0,
                                                 static_cast<std::int64_t>(ids.size()), ids.data(), 100.0, p};
      std::int64_t err = 0;
      EXPECT_EQ(qrorb::flashinit::incipient_vapour(call, liquid, err).has_value(), found) << p << " psia";
      EXPECT_EQ(err, 0);
    }
  }
}

// The outlet with water flashed at the vapour-liquid or three-phase code, lifted by a head curve
// whose powers' units disagree by VOLF past the pressure from which its hydrocarbon liquid has no
// vapour root, is stated; lifted little (VOLF of 1, or MASSF of a pound in kilograms) it solves.
// The liquid's vapour root measured at 227.6 F: up to 150 psia, none at 200.
TEST(PumpWalkRule, WaterOutletLiftedPastItsVapourRootIsStated) {
  const std::string table = "HEADFORM=-3 HEADTABLE=0,2.2,0;0.6,2,-0.8;1.2,1.3,-1.5";
  const struct {
    std::string words;
    bool stated;
  } cases[] = {
      {"COMPONENTS=1,2,3 PHASE=3 NFW=3 SOLID=NHEPTANE MIX=1 VOLF=0.028316846592 " + table, true},
      {"COMPONENTS=1,2,3 PHASE=0 NFW=3 VOLF=0.028316846592 " + table, true},
      {"COMPONENTS=1,2,3 PHASE=0 NFW=3 " + table, false},
      {"COMPONENTS=1,2,3 PHASE=0 NFW=3 MASSF=0.45359237 " + table, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    std::vector<std::string> list;
    std::istringstream in(c.words);
    for (std::string t; in >> t;) list.push_back(t);
    qrorb::test::HarnessConfig hc = qrorb::test::word_config("rule", "PUMP", "P1", {"NHEXANE", "NHEPTANE", "WATER"},
                                                             {"COMPONENTS=NHEXANE,NHEPTANE"}, list);
    held_pump(hc);
    EXPECT_EQ(hc.no_held_solve.find("hydrocarbon liquid with water has no vapour root") != std::string::npos, c.stated)
        << hc.no_held_solve;
  }
  // The liquid's vapour call: a root of its own at 150 psia, the liquid's at 200.
  qrorb::test::HarnessConfig hc =
      qrorb::test::word_config("rule", "PUMP", "P1", {"NHEXANE", "NHEPTANE", "WATER"}, {"COMPONENTS=1,2,3"}, {});
  auto configured = qrorb::test::configure(hc);
  ASSERT_EQ(configured.errors, 0);
  const std::vector<qrorb::kit::Int>& opt = *configured.instance->thermo_options();
  const std::vector<qrorb::kit::Int> ids = {1, 2, 3};
  const std::vector<double> liquid = {0.89791895, 0.0, 0.10208105};
  qrorb::kit::Int err = 0;
  for (const auto& [p, own_root] : {std::pair{150.0, true}, std::pair{200.0, false}}) {
    const double v = qrorb::kit::phase_properties(opt, 1, ids, liquid, 227.6, p, err).second;
    const double l = qrorb::kit::phase_properties(opt, -1, ids, liquid, 227.6, p, err).second;
    EXPECT_EQ(v > 2.0 * l, own_root) << p << " psia: vapour " << v << ", liquid " << l << " ft3/lbmol";
  }
  EXPECT_EQ(err, 0);
}

// The suction block at a code that splits a second liquid which can only copy the first is
// stated; the suction at code 3, or at -2 held at its pressure, of a feed with water solves.
TEST(PumpWalkRule, SuctionAtASecondLiquidCodeNamesWhatSetsNoSplit) {
  const std::string cisolid = "CLASS=MIXED,CISOLID COMPONENTS=NHEXANE,NHEPTANE;WATER";
  const struct {
    std::string words, named;
  } cases[] = {
      {"SUCTION=1 SPHASE=-2", "whose alkanes mix in all proportions and hold no water: at the suction pressure held"},
      {"COMPONENTS=NHEXANE SUCTION=1 SPHASE=-2", "no row sets the split (SUCTION.FLASH.VFRAC)"},
      {cisolid + " SUCTION=2 SPHASE=-2 MIX=1", "no row sets the split (SUCTION.FLASH.VFRAC)"},
      {kBrine + " SUCTION=1 SPHASE=-2", "water with its ions forms one liquid: at the suction pressure held"},
      {kBrine + " SUCTION=2 SPHASE=-2 MIX=1 MIXPHASE=-3", "(SUCTION.FLASH.VFRACX and VFRAC move together)"},
      {"SUCTION=1 SPHASE=3", "(SUCTION.FLASH.WFRAC)"},
      {cisolid + " SUCTION=2 SPHASE=3 SNFW=0 MIX=2", "(SUCTION.FLASH.WFRAC)"},
      {"COMPONENTS=1,2,3 SUCTION=1 SPHASE=3", ""},
      {"COMPONENTS=1,2,3 SUCTION=1 SPHASE=-2", ""},
      {"COMPONENTS=1,2,3 SUCTION=2 SPHASE=-2 MIX=1", ""},
      {"COMPONENTS=1,2,3 SUCTION=1 SPHASE=-2 SNFW=3", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    std::vector<std::string> list;
    std::istringstream in(c.words);
    for (std::string t; in >> t;) list.push_back(t);
    qrorb::test::HarnessConfig hc = qrorb::test::word_config(
        "rule", "PUMP", "P1", {"NHEXANE", "NHEPTANE", "WATER", "NA+", "CL-", "NACL(S)"}, {"COMPONENTS=NHEXANE,NHEPTANE"},
        list);
    held_pump(hc);
    // The two-liquid suction is held at its pressure, whose split its rows set; every other at a
    // split of 0, whose pressure they set.
    const bool two_liquid = c.words.find("SPHASE=-2") != std::string::npos;
    const auto holds = [&](const std::string& v) {
      return std::find(hc.fixed.begin(), hc.fixed.end(), v) != hc.fixed.end();
    };
    EXPECT_EQ(holds("SUCTION.P"), two_liquid);
    EXPECT_EQ(holds("SUCTION.FLASH.VFRAC"), !two_liquid);
    if (c.named.empty()) {
      EXPECT_EQ(hc.no_held_solve.find("suction block"), std::string::npos) << hc.no_held_solve;
      continue;
    }
    EXPECT_EQ(hc.no_held_solve.rfind("the suction block's phase code", 0), 0u) << hc.no_held_solve;
    EXPECT_NE(hc.no_held_solve.find(c.named), std::string::npos) << hc.no_held_solve;
  }
}

}  // namespace

QRORB_OPTION_WALK(Pump, pump_domains);
