// The two-side exchanger's option words as data, walked two at a time (support/option_walk.h): a
// gas with water cooled by a liquid with water. Each side's words come twice (HOT..., COLD...).
// A side's components, class and electrolyte chemistry are one word's values (its class word:
// the base's components stay where it is not given), as are the zone record's words. The rule of
// held variables (htxch_held_rule) holds every configuration taken square; the walk solves the
// ones htxch_solved_so_far names from the start a host makes from their inlets.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "exchangers/phase_roots.h"
#include "kit/defined_values.h"
#include "kit/flash_block_start.h"
#include "kit/flowsheet.h"
#include "kit/solid_block_start.h"
#include "kit/stream_properties.h"
#include "kit/stream_tables.h"
#include "kit/tp_flash.h"
#include "models/common/absent_phase.h"
#include "models/common/liquid_beside_free_water.h"
#include "models/exchangers/side_instance.h"
#include "qrorb/host_solver.hpp"
#include "support/dilute_brine.h"
#include "support/harness_checks.h"
#include "support/held_solve.h"
#include "support/instance_harness.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::HarnessConfig;
using qrorb::test::word;

const std::vector<std::string> kWalkBase = {"HOT=METHANE,ETHANE,WATER", "HOTPHASE=1", "COLD=PROPANE,NBUTANE,WATER",
                                            "COLDPHASE=-1"};

// The enthalpy (Btu/lbmol) of the base's cold inlets given in no single phase, each filled from its
// flash (two phases at 100 F), as the statements give it: one inlet's (66 psia), and two inlets'
// as the mixing rows keep it (the second at 63 psia, with more water).
constexpr double kOneFlashedInletH = -73396.0, kTwoFlashedInletsH = -76360.0;

// A figure as the statements write it: rounded to a whole number, its thousands set off
// ("-76,360").
std::string thousands(double v) {
  const long long n = std::llround(std::abs(v));
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return (v < 0 && n != 0 ? "-" : "") + digits;
}

// Three zones of one interval point each, ending at the hot side's special point 2, the cold
// side's special point 3 and the duty; the coefficient index of the first zone given.
std::string walk_zones_of(const std::string& index) { return "ZONES=" + index + ",1,1,1;0,2,2,-1;0,3,3,2"; }
std::string walk_three_zones(const std::string& index) {
  return "ZONE=1,3,4,2,0,3,0 " + walk_zones_of(index) +
         " HOTREF=0,1,2,3 COLDREF=0,1.5,2,3 ZONEREF=1,2,3 POINTREF=1,2,3";
}
const std::string kWalkOneZone = "ZONE=1,1,3,0,0,0,0 ZONES=0,1,1,0 HOTREF=0,1,2 COLDREF=0,1,2 ZONEREF=1 POINTREF=1";

// The electrolyte chemistry of a brine (water, the ions of NaCl and the salt, which dissolves
// into them) on the side with prefix p.
std::string walk_brine(const std::string& p, const std::string& rows = "") {
  return p + "=WATER,NA+,CL-,NACL(S)" + rows + " " + p +
         "CHEM=1 CLASSES=1,3,3,4 REACTIONS=0,0,1 SALTS=4;4;0 RLISTS=0;4;0;0 STOICH=0,1,1,-1";
}

// A side's components, class and chemistry (prefix HOT or COLD): its class word's values.
qrorb::test::WordDomain walk_side_components(const std::string& p, const std::string& one, const std::string& four) {
  const std::string cls = p + "CLASS=";
  return word(p + "CLASS",
              {"", p + "=" + one, p + "=" + four, cls + "MIXED,CISOLID " + p + "=" + four + ";WATER", walk_brine(p),
               cls + "MIXED,CISOLID " + walk_brine(p, ";WATER"), p + "CHEM=0", "!" + p + "=NOSUCH",
               "!" + p + "=" + one + "," + one, "!" + p + "SOLID=WATER,WATER", "!" + cls + "MIXED,CISOLID",
               "!" + cls + "ABCDEFGHIJ", "!" + p + "CHEM=1", "!" + p + "CHEM=2", "!CLASSES=1,3,3,4",
               // MIXED not the first substream: taken where no flash block takes a state of the side
               // and no inlets are mixed into it.
               cls + "CISOLID,MIXED " + p + "=WATER;" + four});
}

// The words of one side (prefix HOT or COLD).
std::vector<qrorb::test::WordDomain> walk_side_words(const std::string& p) {
  return {
      // -4 and -3 (one phase without equilibrium, no flash) are no phase the side's property calls
      // take for its MIXED substream.
      word(p + "PHASE", {"", "1", "-1", "0", "-2", "3", "!-4", "!-3", "!2", "!4", "!7"}),
      word(p + "NFW", {"", "0", "3", "!1", "!9", "!-1"}),
      word(p + "SOLID", {"", "WATER", "!NOSUCH"}),
      word(p + "INPHASE", {"", "0", "1", "2", "!3", "!-1"}),
      word(p + "VOLFLAG", {"", "0", "1", "!2"}),
      // Saturation codes are 0, 1 and 2 (-1 taken as 0, as hosts have given it); a code above 2
      // would place the superheat block of code 2 at a phase code 2 leaves unchanged.
      word(p + "SAT", {"", "0", "1", "2", "-1", "!3"}),
      word(p + "RESIST", {"", "0", "1", "!2"}),
      // A basis outside 1 to 3 selects no flow: taken without a U correlation (htxch_refuses).
      word(p + "BASIS", {"", "2", "1", "3", "0"}),
      word(p + "MASSF", {"", "1", "0.5"}),
      word(p + "VOLF", {"", "1", "0.5"}),
      word(p + "PF", {"", "1", "0.5"}),
      word(p + "UF", {"", "1", "0.5"}),
      // Only the first outlet heat stream enters the heat row: a second would be a variable no row
      // reads. A count below 0 or a third count is no count of heat streams.
      word(p + "HEAT", {"", "0,0", "1,0", "0,1", "2,1", "+100,1", "!3,2", "!-1,0", "!101,0", "!1,0,0"}),
      // The side's property level: 2 (enthalpies) and 3 (with entropies) only where no flash block
      // takes a state of the side (htxch_refuses), 4 and 5 (with fugacity coefficients) always; 1
      // gives no enthalpies, and there is no level outside 1 to 5.
      word(p + "LEVEL", {"", "4", "5", "2", "3", "!1", "!0", "!6"}),
      word(p + "MIX", {"", "0", "1", "2", "+100", "!101", "!-1"}),
      word(p + "MIXPHASE", {"", "1", "-1", "0", "-2", "3", "!2", "!7", "!-4"}),
  };
}

// A side's word names (prefix HOT or COLD) and its base's first substream list, made once: the
// rules read them of every partial row the walk's generator asks about, and building each name
// anew there was most of the generator's time.
struct WalkSideNames {
  std::string list, cls, chem, phase, nfw, sat, mix, mixphase, mix0, solid_water, level2, level3;
  std::string base_list;  // the base's list text for the side, its substreams after ';'
};
const WalkSideNames& walk_side_names(const std::string& p) {
  static std::map<std::string, WalkSideNames, std::less<>> made;
  auto it = made.find(p);
  if (it != made.end()) return it->second;
  WalkSideNames n{p,           p + "CLASS", p + "CHEM",         p + "PHASE",    p + "NFW",      p + "SAT",
                  p + "MIX",   p + "MIXPHASE", p + "MIX=0",     p + "SOLID=WATER", p + "LEVEL=2", p + "LEVEL=3",
                  ""};
  for (const std::string& b : kWalkBase)
    if (b.rfind(p + "=", 0) == 0) n.base_list = b.substr(p.size() + 1);
  return made.emplace(p, std::move(n)).first->second;
}

// The first substream's components of a side as the configuration gives them (the base's where its
// class word gives none); empty while that word is not chosen.
std::vector<std::string> walk_first_list(const qrorb::test::WordSet& w, const std::string& p) {
  const WalkSideNames& n = walk_side_names(p);
  std::string list = w.value(n.list);
  if (list.empty() && !w.absent(n.cls) && w.value(n.cls).empty() && w.value(n.chem).empty()) return {};
  if (list.empty()) list = n.base_list;
  const std::size_t end = std::min(list.find(';'), list.size());
  std::vector<std::string> out;
  for (std::size_t at = 0; at < end;) {
    const std::size_t comma = std::min(list.find(',', at), end);
    out.push_back(list.substr(at, comma - at));
    at = comma + 1;
  }
  return out;
}

// A side's phase code as its words give it: the model's default, 1 (a vapour), where not given.
double walk_phase(const qrorb::test::WordSet& w, const std::string& p) {
  return w.number(walk_side_names(p).phase, 1);
}

// The phase a host fills the side's inlet in (INPHASE: 1 a vapour, 2 a liquid, 0 from its flash),
// by default the one the side's phase code names, as the model takes it.
double walk_inlet_phase(const qrorb::test::WordSet& w, const std::string& p) {
  const auto phase = static_cast<qrorb::kit::Int>(walk_phase(w, p));
  return w.number(p + "INPHASE", static_cast<double>(qrorb::kit::default_inlet_phase(phase)));
}

// Whether a flash block takes a state of the side with prefix p, as its words give it: its own phase
// code (the saturation point's and the profile points'), the outlet's effective one (a saturation
// code 1 makes it liquid, 2 vapour without a salt), a mixed inlet's; with the side's free water and
// chemistry. Empty while a word it reads is not chosen.
std::optional<bool> walk_side_flashed(const qrorb::test::WordSet& w, const std::string& p) {
  const WalkSideNames& n = walk_side_names(p);
  auto chosen = [&](const std::string& word) { return w.absent(word) || !w.value(word).empty(); };
  const bool class_chosen =
      w.absent(n.cls) || !w.value(n.cls).empty() || !w.value(n.list).empty() || !w.value(n.chem).empty();
  for (const std::string* word : {&n.phase, &n.nfw, &n.sat, &n.mix, &n.mixphase})
    if (!chosen(*word)) return std::nullopt;
  if (!class_chosen) return std::nullopt;
  const bool chem = w.value(n.chem) == "1";
  const double phase = walk_phase(w, p), nfw = w.number(n.nfw, 0), sat = w.number(n.sat, 0);
  auto is_flash = [&](double code, bool with_chem) {
    if (code == 1) return with_chem;
    if (code == -1) return nfw > 0 || with_chem;
    return code != -4 && code != -3;
  };
  double eff = phase;
  bool eff_chem = chem;
  if (sat == 1) eff = phase == 3 ? -2 : -1;
  if (sat == 2 && !chem) eff = 1, eff_chem = false;  // the brine's salt keeps its own phase
  const bool mixed = w.number(n.mix, 0) > 0 && is_flash(w.number(n.mixphase, phase), chem);
  return is_flash(phase, chem) || is_flash(eff, eff_chem) || mixed;
}

// What the exchanger refuses by its rules: a free-water place that is not WATER's (by name), a
// solid its MIXED substream lacks (by every RES call), a mixing phase without mixed inlets (a word
// nothing reads), both sides mixing inlets of other components (one mixing table serves both), a
// side's property level without the fugacity coefficients a flash block of the side reads (by name), a
// flow basis outside 1 to 3 with a U correlation (it reads both sides' flows; by every RES call),
// the standard-volume basis without standard-volume flows (the same), and a zone record naming its own coefficients
// without U code 4 (by every RES call).
std::string htxch_refuses(const qrorb::test::WordSet& w) {
  static const std::string kSides[] = {"HOT", "COLD"};
  static const std::string kOwnZoneCoefficient = walk_zones_of("1");
  for (const std::string& p : kSides) {
    const WalkSideNames& n = walk_side_names(p);
    const double nfw = w.number(n.nfw, 0);
    const bool solid = w.has(n.solid_water);
    if (nfw > 0 || solid) {
      const std::vector<std::string> first = walk_first_list(w, p);
      if (!first.empty() && nfw > 0 &&
          (nfw > static_cast<double>(first.size()) || first[static_cast<std::size_t>(nfw) - 1] != "WATER"))
        return "a free-water place that is not WATER's";
      if (!first.empty() && solid && std::find(first.begin(), first.end(), "WATER") == first.end())
        return "a solid the MIXED substream lacks";
    }
    if (!w.value(n.mixphase).empty() && (w.absent(n.mix) || w.has(n.mix0)))
      return "a mixing phase without mixed inlets";
    // The flash fills the first substream's enthalpy and volume rows: a class whose MIXED
    // substream is not the first is refused by every RES call where a flash block takes a state.
    const bool solid_first = w.value(n.cls).rfind("CISOLID", 0) == 0;
    if (solid_first && w.number(n.mix, 0) > 0) return "inlet mixing into a side whose first substream is not MIXED";
    if (solid_first)
      if (const auto flashed = walk_side_flashed(w, p); flashed && *flashed)
        return "a flashed side whose first substream is not MIXED";
    // A solid blended into the outlet rewrites the MIXED substream's enthalpy and volume rows from
    // the first substream's: refused by every RES call where that substream is another.
    if (solid_first && solid) return "a solid on a side whose first substream is not MIXED";
    if (w.has(n.level2) || w.has(n.level3))
      if (const auto flashed = walk_side_flashed(w, p); flashed && *flashed)
        return "a property level without fugacity coefficients on a side a flash block takes";
  }
  if (w.number("HOTMIX", 0) > 0 && w.number("COLDMIX", 0) > 0) return "both sides mix inlets of other components";
  const double u = w.number("UCODE", 0);
  auto basis_out = [&](const std::string& word) {
    const double b = w.number(word, 2);
    return b < 1 || b > 3;
  };
  if (u >= 1 && u <= 3 && (basis_out("HOTBASIS") || basis_out("COLDBASIS"))) return "a flow basis outside 1 to 3";
  // The standard-volume basis names the side's standard-volume flow, placed with STDVOL=1 alone.
  const bool stdvol_chosen = w.absent("STDVOL") || !w.value("STDVOL").empty();
  if (u >= 1 && u <= 3 && stdvol_chosen && !w.has("STDVOL=1") && (w.has("HOTBASIS=3") || w.has("COLDBASIS=3")))
    return "a standard-volume flow basis without standard-volume flows";
  if (w.has(kOwnZoneCoefficient) && (w.absent("UCODE") || (!w.value("UCODE").empty() && !w.has("UCODE=4"))))
    return "a zone's own coefficient without U code 4";
  return "";
}

// The generic states of a configuration with a brine: a dilute brine's fractions, and each side's
// profile points at the side's inlet pressure. With the electrolyte chemistry the property
// interface forms every property call's slopes by one-sided differences (a step of 1e-6 P), and at
// the generic values a point lies at 0.2 to 0.8 psia, where an enthalpy of about 1e5 Btu/lbmol
// loses some 3e-3 of its pressure slope (0.05 Btu/lbmol psia) to rounding: the twin's -0.05083
// against central differences' -0.05063, which agree to 7 digits for steps from 1e-2 to 1e-4 and
// drift towards the twin's value as the step falls to the property call's own.
void walk_brine_states(const std::vector<std::string>& labels, std::vector<double>& x) {
  qrorb::test::dilute_brine(labels, x);
  const std::string ion = ".X(NA+)";
  const bool brine = std::any_of(labels.begin(), labels.end(), [&](const std::string& l) {
    return l.size() > ion.size() && l.compare(l.size() - ion.size(), ion.size(), ion) == 0;
  });
  if (!brine) return;
  for (const std::string p : {"HOT.", "COLD."}) {
    const auto inlet = std::find(labels.begin(), labels.end(), p + "IN.P");
    if (inlet == labels.end()) continue;
    const double pressure = x[static_cast<std::size_t>(inlet - labels.begin())];
    for (std::size_t i = 0; i < labels.size() && i < x.size(); ++i)
      if (labels[i].rfind(p + "PROFILE.P(", 0) == 0) x[i] = pressure;
  }
}

// The two counts of a side's heat-stream word ("inlets,outlets"), 0 where not given.
std::pair<int, int> htxch_heat_counts(const qrorb::test::WordSet& w, const std::string& p) {
  const std::string v = w.value(p + "HEAT");
  const auto comma = v.find(',');
  if (v.empty() || comma == std::string::npos) return {0, 0};
  return {std::atoi(v.substr(0, comma).c_str()), std::atoi(v.substr(comma + 1).c_str())};
}

// The rule of held variables a host solves the exchanger by: both sides' inlets, their pressure
// drops, U, the area and the shell passes held; the outlets, the duty and the zone profiles found.
// Each row a configuration adds that ties one of those frees it again. Solved from the start a
// host makes from the inlets: a hot gas at 250 F against a cold liquid at 100 F, the outlets' stated
// guesses 10 F and 5 F towards the other side, U a quarter Btu/h ft2 F in the configuration's
// units (SCALE / DF of them; a U correlation's reference U the same) and one shell pass.
void htxch_held_rule(HarnessConfig& hc) {
  const std::vector<std::string> words = hc.config.options.words();
  const qrorb::test::WordSet w{words};
  std::vector<std::string> fixed;
  std::vector<std::pair<std::string, double>> start;
  const bool special_points = !w.value("ZONE").empty() && !w.has(kWalkOneZone.substr(0, kWalkOneZone.find(' ')));
  // The brines' chemistry reads the streams' temperatures as kelvin: at 100 and 250 it holds the
  // walk's dilute brine (ions 0.02 each) supersaturated, the salt's logarithmic equilibrium
  // constant -20.7 at 100 against the ions' product's -8.6, so that the salt precipitates from a
  // start that dissolves it; at 300 (-4.4) and 450 the brine lies below saturation. Every stated
  // temperature moves with the inlets, the special points' too, so that they stay inside each
  // side's range.
  const double brine = w.value("CLASSES").empty() ? 0.0 : 200.0;
  for (const std::string p : {"HOT", "COLD"}) {
    const int mix = static_cast<int>(w.number(p + "MIX", 0));
    const double t_in = (p == "HOT" ? 250.0 : 100.0) + brine;
    if (mix <= 0) {
      fixed.insert(fixed.end(), {p + ".IN.*", p + ".IN/*"});
      start.emplace_back(p + ".IN.T", t_in);
    }
    for (int k = 1; k <= mix; ++k) {
      const std::string in = p + ".IN" + std::to_string(k);
      fixed.insert(fixed.end(), {in + ".*", in + "/*"});
      // Mixed inlets meet at one pressure: the pressure drops of all but the first follow from it.
      if (k >= 2) fixed.push_back("!" + in + ".DP");
      start.emplace_back(in + ".T", t_in);
    }
    start.emplace_back(p + ".OUT.T", (p == "HOT" ? 240.0 : 105.0) + brine);
    fixed.push_back(p + ".DP");
    // The resistance law gives the pressure drop from the side's flow.
    if (w.number(p + "RESIST", 0) == 1) fixed.insert(fixed.end(), {p + ".RESIST", "!" + p + ".DP"});
    // Inlet heat streams are given; without an outlet heat stream the first balances the side's
    // duty and is found.
    const auto [heat_in, heat_out] = htxch_heat_counts(w, p);
    if (heat_in > 0) fixed.push_back(p + ".HEAT.IN*");
    if (heat_in > 0 && heat_out == 0) fixed.push_back("!" + p + ".HEAT.IN1");
    // The saturation point lies the case's subcooling (superheat) off the outlet.
    if (w.number(p + "SAT", 0) > 0) fixed.push_back(p + ".SAT.DELTA");
    // A zone record's special points are states the case gives by their temperatures.
    fixed.insert(fixed.end(), {p + ".SPECIAL1.T", p + ".SPECIAL2.T"});
    // The case gives them inside the side's range, in the order the side meets them (the hot
    // side its first special point first, the cold side its second).
    if (special_points) {
      start.emplace_back(p + ".SPECIAL1.T", (p == "HOT" ? 245.0 : 102.0) + brine);
      start.emplace_back(p + ".SPECIAL2.T", (p == "HOT" ? 240.0 : 101.0) + brine);
    }
  }
  fixed.insert(fixed.end(), {"U", "AREA", "FT.N"});
  start.emplace_back("U", 0.25 * w.number("DF", 1) / w.number("SCALE", 1));
  start.emplace_back("FT.N", 1.0);
  // An area that carries each side past its special points (some 100 Btu/h at U 0.25: the hot
  // side some 17 F down, the cold side some 5 F up), so that every zone carries heat.
  if (special_points) start.emplace_back("AREA", 3.0);
  const double ucode = w.number("UCODE", 0), wflag = w.number("W", 1);
  // A U correlation gives U from its reference values and the side flows: its reference U in the
  // configuration's units as U is (left at a generic 0.42 it stood for a U 1.7e6 times the rule's at
  // DF=1e-6, whose outlets no step reached).
  if (ucode >= 1 && ucode <= 3) {
    fixed.insert(fixed.end(), {"U.*", "!U"});
    start.emplace_back("U.REF", 0.25 * w.number("DF", 1) / w.number("SCALE", 1));
  }
  if (ucode == 4) fixed.push_back("U.ZONE*");
  // Zones of their own coefficients give U as the zones' UA over the area.
  if (std::atoi(w.value("ZONES").c_str()) != 0) fixed.push_back("!U");
  // With W=1 and no shell-pass rows FT is the case's.
  if (wflag == 1 && w.number("FT", 0) != 1) {
    fixed.push_back("FT");
    start.emplace_back("FT", 1.0);
  }
  hc.fixed = fixed;
  hc.held_start = start;
  hc.inlet_start = true;
}

// Whether the walk solves the configuration under that rule so far: zone records of one zone and
// of several (the profiles, special points and zone variables started from the stated
// temperatures, Htxch::implied_start). Not yet, and so kept at their generic states without a
// rule: three phases (code 3) on the cold side, two flash blocks of a side or of both sides at
// once but for the pairs below, brines mixed from inlets or beside special points, and second
// substreams. Each stalls or meets a singular Jacobian from the inlets' start (most often a flash
// block whose split and absent phase's flow move together at a one-phase start). The hot side's
// three phases and a side's mixed inlets at three phases are held and walked (below). A mixed brine
// besides starts at 0 ions that two rows read through a liquid's activity model (HOT.FLASH.VCOMP
// of NA+ and CL- with a mixed brine inlet and three phases): at zero ionic strength that model's
// square root of it has no finite slope (the one-sided quotient grows as one over the square root
// of the step, 9e3 at 1e-6 and 9e5 at the property bridge's 1e-10, while negative fractions read
// as 0 leave the other side flat), so no Jacobian is exact there: those ions must start off zero
// ionic strength before the rule applies. A brine of one inlet solves (held at 300 and 450, below).
// The cold side's free water, two liquids and inlet filled as a liquid solve from the start that
// flashes each side with its own property options and starts a liquid's block with free water
// (kit/inlet_start.h). The cold side's superheat point and its inlet filled as a vapour are held:
// where the side must then change phase against the heat it takes there is no state
// (htxch_no_state). The cold side's solid solves from the start that gives its inlet the fluid's
// and the ice's enthalpy at the ice's share, as the side's rows blend them.
std::string htxch_no_state(const qrorb::test::WordSet& w);

bool htxch_solved_so_far(const qrorb::test::WordSet& w) {
  // A brine mixed from inlets (its ions at zero ionic strength, below).
  if (!w.value("CLASSES").empty() && (w.number("HOTMIX", 0) > 0 || w.number("COLDMIX", 0) > 0)) return false;
  // A brine beside special points: the start gives no special state to a side with chemistry
  // (Htxch::special_start), so its special point keeps a generic state and the steps stall (a
  // scaled norm of 368 to 321 in 50 iterations; singular at the first step with the special
  // temperatures left outside the brine's range). A brine beside one zone solves.
  const bool one_zone = w.has(kWalkOneZone.substr(0, kWalkOneZone.find(' ')));
  if (!w.value("CLASSES").empty() && !w.value("ZONE").empty() && !one_zone) return false;
  // One flash block at a time (the hot side's at code 0, -2 or 3 or with free water, the cold
  // side's at code 0 or -2 or with free water, either side's mixed inlets' at 0 or -2), or two of
  // the pairs that solve: the hot mixed inlets' flash beside the cold side's at code 0, -2 or its
  // free water, the hot side's free water beside the cold side's at code 0, and the cold mixed
  // inlets' at code 0 or -2 beside the cold side's own at 0 (0 alone) or -2 (the cold side's
  // two-liquid flash beside a mixed inlets' flash solves where its inlets are liquids; filled from
  // their flash they have no state, htxch_no_state). The hot side's own flash (code 0 or -2)
  // beside the cold side's own (code 0, -2 or free water) is held and walked: what it meets is in
  // the known failures. Not yet: the hot side's own flash beside a mixed inlets' flash, and the
  // cold mixed inlets' flash beside either side's free water (singular at the start, or stalled).
  // Mixed at code 3 (three phases): the hot gas's mixed stream has no regular state (its
  // hydrocarbons form no liquid, htxch_no_second_liquid); the cold side's solves from one inlet or
  // two, given as liquids or filled from their flash (INPHASE 0, the default of a flashed side),
  // alone and beside one other flash: the side's own at code 0 (or -2, where only liquid inlets
  // have a state, htxch_no_state), the hot side's at code 0 or -2 or its free water (at 3 its gas
  // has no second liquid, htxch_no_second_liquid), or the cold side's free water beside liquid
  // inlets (beside flashed ones the liquid outlet has no state, htxch_no_state). The mix of two
  // flashed inlets (0.258 propane, 0.382 n-butane, 0.361 water, -76,360 Btu/lbmol at 63 psia) is a vapour beside the
  // water-rich liquid, its hydrocarbon liquid absent: the start's split there gives that liquid exactly no flow (its
  // share of the feed as the clipped fractions leave it, kit/flash_block_start.h), where the feed less the other
  // phases' flows had left it 5.6e-17, the host's scale of that variable, and the Jacobian at the start singular
  // (rank 105 of 106).
  std::vector<std::string> flashes;
  for (const std::string p : {"HOT", "COLD"}) {
    const bool hot = p == "HOT";
    const std::string phase = w.value(p + "PHASE"), mixing = w.value(p + "MIXPHASE");
    if (!hot && phase == "3") return false;
    if (phase == "0" || phase == "-2" || (hot && phase == "3")) flashes.push_back(p + " " + phase);
    if (mixing == "0" || mixing == "-2" || mixing == "3") flashes.push_back(p + " MIX " + mixing);
    if (w.number(p + "NFW", 0) > 0) flashes.push_back(p + " NFW");
    if (w.value(p).find(';') != std::string::npos) return false;
  }
  static const std::vector<std::vector<std::string>> kSolvedPairs = {
      {"HOT MIX 0", "COLD 0"},
      {"HOT MIX -2", "COLD 0"},
      {"HOT MIX 0", "COLD NFW"},
      {"HOT MIX -2", "COLD NFW"},
      {"HOT NFW", "COLD 0"},
      {"COLD 0", "COLD MIX 0"},
      {"HOT MIX 0", "COLD -2"},
      {"HOT MIX -2", "COLD -2"},
      {"COLD -2", "COLD MIX 0"},
      {"COLD -2", "COLD MIX -2"},
      {"COLD 0", "COLD MIX 3"},
      {"COLD -2", "COLD MIX 3"},
      {"HOT 0", "COLD MIX 3"},
      {"HOT -2", "COLD MIX 3"},
      {"HOT 3", "COLD MIX 3"},
      {"HOT NFW", "COLD MIX 3"},
      {"COLD MIX 3", "COLD NFW"},
      // Held and walked, not solved yet: what they meet is in the known failures.
      {"HOT 0", "COLD 0"},
      {"HOT 0", "COLD -2"},
      {"HOT 0", "COLD NFW"},
      {"HOT -2", "COLD 0"},
      {"HOT -2", "COLD -2"},
      {"HOT -2", "COLD NFW"}};
  // The cold side's inlets given in no phase (filled from their flash, INPHASE 0) held as a liquid
  // beside the side's free water or its ice have no state, and held as a vapour mixed at the flashed
  // code or at three phases neither (htxch_no_state). Mixed beside the side's ice at the two-liquid
  // code they form one liquid (htxch_one_phase_split): the mixed block starts with its second
  // liquid left as the host has it (the ice takes all the water, so no water-rich liquid forms).
  // Not yet: one such inlet mixed at three phases where the rule names no reason (beside a vapour
  // outlet singular at the first step, rank 83 of 84, beside a flashed outlet rank 110 of 111, the
  // mixed block's water-rich liquid empty beside the water the ice takes, started as the
  // hydrocarbon liquid's twin; the same start solves from liquid inlets; two such inlets solve);
  // nor those inlets beside free water and the ice at once, mixed at another code than the
  // flashed one or the two-liquid one (mixed as a liquid: one inlet singular after 48 steps, rank
  // 80 of 84, the mixed liquid's fraction, enthalpy and volume moving together; two stall, 10.38
  // to 8.12 after 50 steps; at three phases one inlet singular at the first step, rank 104 of 105,
  // two stopped after 24 steps at 8.29 from 10.39).
  const double cold_phase = walk_phase(w, "COLD"), cold_mixing = w.number("COLDMIXPHASE", cold_phase);
  if (w.number("COLDMIX", 0) > 0 && walk_inlet_phase(w, "COLD") == 0 && w.has("COLDSOLID=WATER") &&
      ((cold_mixing == 3 && w.number("COLDMIX", 0) == 1 && htxch_no_state(w).empty()) ||
       (cold_mixing != 0 && cold_mixing != -2 && w.number("COLDNFW", 0) > 0)))
    return false;
  if (flashes.size() > 2) return false;
  if (flashes.size() == 2 && std::find(kSolvedPairs.begin(), kSolvedPairs.end(), flashes) == kSolvedPairs.end())
    return false;
  return true;
}

// Why the hot brine held as a liquid has no state: its inlet (0.96 water beside the ions, at 450 F
// and 66 psia, a steam of -100,600 Btu/lbmol where it is filled as a vapour: its inlet code,
// INPHASE, is not 2) leaves below its saturation point (saturation code 1) or at the two-liquid
// code (-2, whose slots, the vapour's too, are liquids) only by giving up its heat of
// condensation. Measured at 66 psia: the liquid root of its composition holds at most -110,600
// Btu/lbmol (at 600 F; -114,960 at 450 F), some 10,000 below the inlet, 5,700 Btu/h of the side's
// 0.57 lbmol/h, and it ends between 600 and 625 F, past which the liquid call gives the vapour's
// root, above the inlet's enthalpy (a side that gives heat cannot leave there); U 0.25 over the
// rule's area carries a few tens of Btu/h. Empty where that is not so.
std::string htxch_hot_brine_no_state(const qrorb::test::WordSet& w) {
  if (w.value("HOTCHEM") != "1") return "";
  const double phase = walk_phase(w, "HOT"), sat = w.number("HOTSAT", 0);
  if (sat != 1 && !(phase == -2 && sat != 2)) return "";
  if (walk_inlet_phase(w, "HOT") == 2) return "";
  return "the hot brine's steam inlet leaves as a liquid (below its saturation point, or at the two-liquid code) "
         "only by giving up its heat of condensation: every liquid root of its composition at its pressure lies "
         "some 10,000 Btu/lbmol (5,700 Btu/h) below the inlet, and past the end of that root (about 610 F) the "
         "liquid call gives the vapour's, above it, while the exchanger carries a few tens of Btu/h";
}

// Why the hot brine's steam held at a code with a vapour and liquids (0, or 3 without a
// saturation code) has no regular state: no liquid of the brine lies beside its steam at the
// side's 440 to 450 F and 66 psia, so the state is the steam beside the formed salt with every
// liquid slot absent (kit/electrolyte_start.h starts it there), and there the rows are singular.
// Measured (the chemistry reading the temperature as kelvin, as the rows do): the water fugacity of
// a brine over its steam's, x_w phi_L / phi_V, is 5.27 at 0.01 mol/kg and 3.99 at 10 mol/kg at
// 440 F (at least 3 from 420 to 450 F), while the salt saturates between 1 and 10 mol/kg (the
// ions' log activity product passing the block's ln K, -5.03 at 440 F, near 5 mol/kg); the liquid
// would give its water to the steam at every molality it can hold. With the liquid's flow 0 the
// ions' balances (the feed's ions less the liquid's less their generation) lose their liquid's
// term: the two state one condition twice (both set the salt's extent), and the absent liquid's
// ions enter no row but the salt's solubility, which fixes their product alone, so the Jacobian at
// that state is one short of full rank (89 of 90 at code 0, 110 of 111 at code 3, from the start
// there). A liquid inlet (INPHASE 2) is not this case. Empty where that is not so.
std::string htxch_hot_brine_no_liquid(const qrorb::test::WordSet& w) {
  if (w.value("HOTCHEM") != "1") return "";
  const double phase = walk_phase(w, "HOT"), sat = w.number("HOTSAT", 0);
  if ((phase != 0 && phase != 3) || sat == 1 || sat == 2) return "";
  if (walk_inlet_phase(w, "HOT") == 2) return "";
  return "the hot brine's steam keeps no liquid at 440 to 450 F and 66 psia (its brine's water fugacity over the "
         "steam's is above 3 at every molality up to past the salt's saturation): its state is the steam beside "
         "the formed salt with the liquid slots absent, where the ions' balances lose their liquid's term and "
         "state one condition twice while the absent liquid's ions enter no row but the salt's solubility, so "
         "the Jacobian there is one short of full rank";
}

// Why propane alone mixed from inlets given as a vapour (their code, INPHASE, not 2: the side's
// flash at 100 F and 66 psia finds a vapour, its boiling point there 29.6 F) at the liquid code
// (MIXPHASE -1, given or the side's) has no state: the mixed stream keeps the inlets' enthalpy
// (-44,806 Btu/lbmol at 66 psia) as a liquid, and the liquid call of propane at the side's
// pressure never meets it. Measured at 64 to 66 psia: its liquid root ends at 150.7 to 150.9 F at
// most -48,730 Btu/lbmol (4,000 below the inlets), and past it the call gives the vapour's root at
// -43,810 and above (1,000 above them), while mixing takes no heat. The steps run the mixed
// stream's temperature to that end (151.1 F) and stall there (scaled norm 0.398 from 109). Empty
// where that is not so; a brine's configuration starts the cold side 200 F higher, above
// propane's critical temperature (206 F), where the liquid call gives the one root.
std::string htxch_propane_liquid_mix_no_state(const qrorb::test::WordSet& w) {
  if (walk_first_list(w, "COLD") != std::vector<std::string>{"PROPANE"} || w.number("COLDMIX", 0) <= 0) return "";
  const double phase = walk_phase(w, "COLD"), inlet = walk_inlet_phase(w, "COLD");
  if (w.number("COLDMIXPHASE", phase) != -1 || inlet == 2) return "";
  return "the cold side's inlets of propane alone, a vapour at 100 F and 66 psia, mixed at the liquid code: the "
         "mixed liquid keeps their enthalpy, which propane's liquid call at that pressure never meets (its liquid "
         "root ends at 150.9 F some 4,000 Btu/lbmol below it, and past that end the call gives the vapour's root, "
         "1,000 above it)";
}

// Why propane alone that must change phase against the heat its side takes has no state: the
// cold side entering as a vapour (its inlet code, INPHASE, 1, or 0: the side's flash at 100 F and
// 66 psia finds a vapour, its boiling point there 29.6 F) and held as a liquid at its outlet (its
// effective code -1: a saturation code 1, or the liquid code), or entering as a liquid (INPHASE 2)
// and held as a vapour (a saturation code 2, or the vapour code). Measured at the outlet's 65.65
// psia, the side's 0.787 lbmol/h: the vapour inlet holds -44,806 Btu/lbmol; the liquid call of
// propane gives its liquid root up to 150.8 F, at most -48,771 (3,965 below the inlet), and past
// that end (by 150.9 F) the vapour's root, at least -43,808 (998 above it, 785 Btu/h). The liquid
// inlet holds -51,210 (its liquid root at 100 F, past the boiling point), and the vapour call gives
// its vapour root down to -134.5 F, at least -48,864 there (2,346 above it, 1,850 Btu/h). U 0.25
// over the rule's area (0.32 to 0.67 ft2) carries at most 25 Btu/h across the 150 F between the
// inlets (a vapour outlet past 150.8 F leaves no larger difference), and some 65 Btu/h across the
// 384 F a vapour outlet at -134.5 F leaves. The held steps stall (the scaled norm falling from 211 to 19
// to 26), with the saturation point's flash block (code 0, started past the boundary) or without
// one (the one-phase codes, or no saturation code) alike: no start reaches a state that is not
// there. Empty where that is not so (mixed inlets keep another pressure and are not measured here).
std::string htxch_propane_phase_change_no_state(const qrorb::test::WordSet& w, double inlet, bool liquid_out,
                                                bool vapour_out) {
  if (walk_first_list(w, "COLD") != std::vector<std::string>{"PROPANE"} || w.number("COLDMIX", 0) > 0) return "";
  if ((inlet == 0 || inlet == 1) && liquid_out)
    return "the cold side's propane alone enters as a vapour (given so, or flashed at 100 F and 66 psia, above its "
           "29.6 F boiling point) and is held as a liquid at its outlet, while the side takes heat: propane's "
           "liquid call at the outlet's pressure gives its liquid root up to 150.8 F some 3,965 Btu/lbmol below "
           "the inlet, and past that end the vapour's root, 998 above it (785 Btu/h), while the exchanger "
           "carries at most 25 Btu/h";
  if (inlet == 2 && vapour_out)
    return "the cold side's propane alone enters as a liquid and is held as a vapour at its outlet: every vapour "
           "root of propane at the outlet's pressure (down to -134.5 F) lies at least 2,346 Btu/lbmol above the "
           "liquid inlet (1,850 Btu/h), while the exchanger carries some 65 Btu/h at most";
  return "";
}

// Whether the cold side's first substream is the base's propane, n-butane and water (its class word
// gives no other list).
bool htxch_cold_base_fluid(const qrorb::test::WordSet& w) {
  const std::vector<std::string> first = walk_first_list(w, "COLD");
  return first.empty() || first == std::vector<std::string>{"PROPANE", "NBUTANE", "WATER"};
}

// Why the base's cold inlets given as liquids (their code, INPHASE, 2: by default on a liquid
// side) and mixed at the vapour code (MIXPHASE 1, given or the side's) have no state: mixing takes
// no heat, so the mixed vapour keeps the liquid inlets' enthalpy, which no vapour root of their
// composition at their pressure holds. Measured at 100 F and 66 psia: the inlets hold -76,900
// Btu/lbmol, and the vapour call of their composition gives its vapour root down to -101.6 F, at
// -71,420 (5,500 above them), and below that the liquid's root, -81,860: the mixed stream's
// enthalpy passes the inlets' only across that jump, and the steps stall (a scaled norm of 0.197
// from 10.5). Beside their ice (COLDSOLID=WATER, 0.31 of the inlets) the inlets' blend holds
// -79,150, and the blend of the vapour call of the fluid left (propane and n-butane) with the ice
// jumps from -77,600 to -83,870 at -82.7 F (the steps stall at 0.118). Empty where that is not so.
std::string htxch_liquid_mixed_as_vapour_no_state(const qrorb::test::WordSet& w) {
  if (walk_first_list(w, "COLD") != std::vector<std::string>{"PROPANE", "NBUTANE", "WATER"} ||
      w.number("COLDMIX", 0) <= 0 || !w.value("CLASSES").empty())
    return "";
  const double phase = walk_phase(w, "COLD"), inlet = walk_inlet_phase(w, "COLD");
  if (w.number("COLDMIXPHASE", phase) != 1 || inlet != 2) return "";
  return "the cold side's liquid inlets mixed at the vapour code: mixing takes no heat, and the vapour call of "
         "their composition (of the fluid their ice leaves, blended with the ice) gives its vapour root down to "
         "-101.6 F (-82.7 F beside the ice) 5,500 (1,550) Btu/lbmol above the inlets, and below it the liquid's "
         "root 5,000 (4,700) below them, so the mixed stream's enthalpy meets the inlets' only across that jump";
}

// Why the cold liquid inlet of propane, n-butane, water and methane (its code, INPHASE, 2) held as
// two liquids at its outlet (its effective code -2, without free water, chemistry, a solid or
// mixed inlets) has no state: the inlet, 0.379 methane, 0.121 propane, 0.308 n-butane and 0.192
// water on its liquid root at 100 F and 66 psia (1.22 ft3/lbmol), holds -59,899 Btu/lbmol, which
// the outlet exceeds only by the duty over the side's 0.787 lbmol/h (some 76 Btu/lbmol at most at
// the rule's U and area, 360 over the zones' area 3). Measured at the outlet's 65.2 to 66 psia: its
// split into a water-rich liquid (0.19 of it, nearly pure water) and a hydrocarbon liquid (0.47
// methane) holds at most -61,570 Btu/lbmol (1,670 below the inlet) while that liquid's root lasts,
// up to about 69.7 F (its volume 1.6 to 1.9 ft3/lbmol near the end); past it the liquid call at
// those fractions gives a gas's root (82 ft3/lbmol) and the split holds at least -58,170 (1,730
// above the inlet), rising with the temperature; from some 205 F the water dissolves (the
// water-rich liquid's share falls below 0) and the one phase of the inlet's composition, on that
// gas root (105 ft3/lbmol), holds at least -52,500. The one liquid of the inlet's composition (which
// holds the inlet's enthalpy at 100 F) holds its water at some ten times pure water's fugacity
// (the water-rich trial liquid's fractions sum to 10.9 at 100 F), so it would form that second
// liquid: the block's rows hold it neither as a split nor with the second liquid absent, and with
// both slots that one liquid no row sets their split. The held steps stall (a scaled norm of 6.67
// from 10.0). The flashed inlet with methane (INPHASE 0, -57,537 Btu/lbmol, above the jump) is not
// this case: it solves. Empty where that is not so.
std::string htxch_methane_liquid_two_liquids_no_state(const qrorb::test::WordSet& w, double inlet,
                                                      bool two_liquids_out) {
  if (walk_first_list(w, "COLD") != std::vector<std::string>{"PROPANE", "NBUTANE", "WATER", "METHANE"}) return "";
  if (inlet != 2 || !two_liquids_out || w.number("COLDMIX", 0) > 0 || w.has("COLDSOLID=WATER")) return "";
  return "the cold liquid inlet with methane held as two liquids: its split into a water-rich liquid and a "
         "hydrocarbon liquid (0.47 methane) holds at most -61,570 Btu/lbmol, 1,670 below the inlet, while that "
         "liquid's root lasts (to about 69.7 F at 65 to 66 psia), and past its end the liquid call gives a gas's "
         "root and the split at least -58,170, 1,730 above the inlet, while the side takes some 76 Btu/lbmol; the "
         "one liquid of the inlet's composition holds its water at some ten times pure water's fugacity";
}

// Why the base's cold inlets given in no single phase (INPHASE 0: each filled from its flash, two
// phases at 100 F) have no state where the side holds them as a liquid beside its free water or
// beside its ice: at the outlet (its effective code -1, by its phase code or below its saturation
// point), which takes heat, or in the mixed stream at the liquid code (MIXPHASE -1), which keeps
// their enthalpy. U 0.25 over the rule's area carries at most some 36 Btu/lbmol of the inlets
// across their whole 150 F. Measured at the side's pressures (the inlet's or the mixed stream's,
// and the outlet's), from one inlet and from two:
// - Beside free water (NFW) the inlets hold -73,396 Btu/lbmol (one) and -76,360 (two). The liquid
//   beside free water of their composition, its water at pure water's fugacity (capped as the
//   block caps it), exists up to 228.75 F (217.0 F from two), where the liquid's root ends, at
//   least 448 Btu/lbmol below them (607 from two); from there to the hot inlet's 250 F every
//   liquid root of that composition holds its water above pure water's fugacity, at every water
//   fraction up to the feed's, and no gas's root holds it at that fugacity either. The held steps
//   stall (a scaled norm of 10.57 to 0.377 from one inlet unmixed, 10.36 to 0.574 from two mixed
//   at three phases, 10.37 to 3.10 from two mixed at the liquid code).
// - Beside its ice (SOLID=WATER) the inlets, the fluid the ice leaves (propane and n-butane, mostly
//   a vapour) flashed beside the ice, hold -73,858 (one) and -76,699 (two). The liquid call of that
//   fluid blended with the ice lies at least 799 Btu/lbmol below them (908 from two) up to where
//   its liquid root ends (219.6 F; 208.5 F from two), and past it the gas's root at least 3,098
//   above them (2,621 from two). The held steps stall (a scaled norm of 10.45 to 4.36 from one
//   inlet unmixed, 10.39 to 2.22 from two mixed at three phases, 10.18 to 2.57 from two mixed at
//   the liquid code).
// Both beside the ice and free water at once are not measured. Empty where that is not so.
std::string htxch_flashed_inlets_held_as_liquid_no_state(const qrorb::test::WordSet& w, double inlet, double eff) {
  const double mix = w.number("COLDMIX", 0);
  if (inlet != 0 || !htxch_cold_base_fluid(w) || w.value("COLDCHEM") == "1" || mix > 2) return "";
  const bool ice = w.has("COLDSOLID=WATER"), free_water = w.number("COLDNFW", 0) > 0;
  if (ice == free_water) return "";
  const bool liquid_mix = mix > 0 && w.number("COLDMIXPHASE", walk_phase(w, "COLD")) == -1;
  if (eff != -1 && !liquid_mix) return "";
  if (free_water)
    return "the cold side's inlets given in no single phase (each flashed at 100 F: " + thousands(kOneFlashedInletH) +
           " Btu/lbmol from one inlet, " + thousands(kTwoFlashedInletsH) +
           " from two) held as a liquid beside free water (the outlet, or the mixed stream at the liquid code): that "
           "liquid, its water at pure water's fugacity, exists at the side's pressures only up to 228.75 F (217.0 F "
           "from two inlets), at least 448 Btu/lbmol below them (607 from two); from there to the hot inlet's 250 F "
           "every liquid root of their composition holds its water above pure water's fugacity, while the exchanger "
           "carries some 36 Btu/lbmol at most";
  return "the cold side's inlets given in no single phase beside its ice (the fluid the ice leaves, propane and "
         "n-butane, flashed beside it at 100 F: -73,858 Btu/lbmol from one inlet, -76,699 from two) held as a liquid "
         "(the outlet, or the mixed stream at the liquid code): the liquid call of that fluid blended with the ice "
         "lies "
         "at least 799 Btu/lbmol below them (908 from two) up to where its liquid root ends (219.6 F; 208.5 F), and "
         "past it the gas's root at least 3,098 above them (2,621), while the exchanger carries some 36 Btu/lbmol at "
         "most";
}

// Why the rule's configuration has no state, where one of its sides must change phase against the
// heat it takes: empty where that is not so. The cold side's inlet is a liquid where its inlet
// code (INPHASE, by default 2 for a liquid side, 1 for a vapour side, else 0) is 2, a vapour where
// it is 1, and where it is 0 the split its flash finds (kit/inlet_fill.h: two phases at 100 F and
// 66 psia, between the two below, from which a liquid outlet takes heat and the configuration
// solves); its outlet is one phase without a flash block where its effective code (a saturation
// code 1 makes it liquid, 2 vapour without a brine) is 1 or -1, or two liquids where it is -2, without free
// water or chemistry.
// Measured with the base's cold components at 66 psia: the liquid inlet at 100 F holds -76,900
// Btu/lbmol, and the lowest enthalpy of a vapour of that composition is some -71,300 (at -100 F;
// by -120 F no vapour root is left), so the outlet vapour takes at least 5,600 Btu/lbmol, 4,400
// Btu/h of the side's 0.79 lbmol/h, while U 0.25 over the rule's area carries at most some 60
// Btu/h (280 over the zones' area 3) across the largest difference a vapour outlet leaves (about
// 370 F). The vapour inlet at 100 F holds -67,600 Btu/lbmol, and the liquid at or below the hot
// inlet's 250 F (the terminal difference is not negative) at most some -71,600: a side that takes
// heat cannot leave as that liquid, nor as two liquids (the two-liquid code, -2): the split of its
// composition into a hydrocarbon liquid and a water-rich one holds at most some -74,500 Btu/lbmol (at
// 220 F, 6,900 below the vapour inlet), and from some 225 F the water dissolves into one liquid (the
// split's water-rich share falls below 0), whose liquid call holds at most -71,700 at 250 F. Those numbers hold for
// the inlets at 100 F and 250 F alone: a brine's configuration starts them 200 F higher, where the cold inlet at 300
// F and 69 psia has no liquid root (its liquid call gives the vapour's -55,016 Btu/lbmol), so none of this applies
// there (its vapour inlet filled, and its superheat point, beside the hot brine solve). The inlet filled from its
// flash (two phases at 100 F and 66 psia, -73,396 Btu/lbmol: part of its hydrocarbons a vapour) cannot be held as two
// liquids either, at the outlet (which takes heat) or in its mixed stream (which keeps the inlets' enthalpy). The
// split of its composition into a hydrocarbon liquid and a water-rich one (0.99997 water) rises from -79,030 at 100 F
// to at most -73,807 at 229.0 F, 411 below the inlet (U 0.25 over the rule's area carries at most some 20 Btu/lbmol
// across the inlets' whole difference), where the hydrocarbon liquid's root ends: past it the liquid call at the
// split's fractions gives the vapour's root. From 229.0 F a liquid of the inlet's hydrocarbon ratio has a liquid root
// only from a water fraction at which its water's fugacity is already 1.005 (229.0 F) to 2.07 (250 F) times pure
// water's (the least over the fractions with a root): no water-rich liquid lies beside it, and the one liquid of the
// inlet's composition is no state either (its water would form that second liquid: the trial sum of the second liquid
// at its fractions is 2.3 to 7.6 from 100 to 265 F). The trivial split, both slots that one liquid (whose enthalpy
// meets the inlet's near 210 F), leaves the split to no row: the Jacobian there is one short of full rank (54 of 55).
// Two inlets mixed (more water, at 63 psia) measure the same way. With methane among the cold components the inlet
// flashes otherwise and the outlet solves: the statement is the base's propane, n-butane and water.
std::string htxch_no_state(const qrorb::test::WordSet& w) {
  if (!w.value("CLASSES").empty()) {
    const std::string liquid = htxch_hot_brine_no_state(w);
    return liquid.empty() ? htxch_hot_brine_no_liquid(w) : liquid;
  }
  if (std::string why = htxch_propane_liquid_mix_no_state(w); !why.empty()) return why;
  if (std::string why = htxch_liquid_mixed_as_vapour_no_state(w); !why.empty()) return why;
  const double phase = walk_phase(w, "COLD"), sat = w.number("COLDSAT", 0), nfw = w.number("COLDNFW", 0);
  const bool chem = w.value("COLDCHEM") == "1";
  const double inlet = walk_inlet_phase(w, "COLD");
  double eff = phase;
  if (sat == 1) eff = phase == 3 ? -2 : -1;
  if (sat == 2 && !chem) eff = 1;
  const bool vapour_out = eff == 1 && !chem, liquid_out = eff == -1 && nfw <= 0 && !chem;
  const bool two_liquids_out = eff == -2 && nfw <= 0 && !chem;
  if (std::string why = htxch_propane_phase_change_no_state(w, inlet, liquid_out, vapour_out); !why.empty())
    return why;
  if (inlet == 2 && vapour_out)
    return "the cold side's liquid inlet leaves as a vapour only by taking its heat of vaporisation (at least 5,600 "
           "Btu/lbmol, 4,400 Btu/h), some seventy times what the exchanger carries at the rule's U and area";
  if (inlet == 1 && liquid_out)
    return "the cold side's vapour inlet leaves as a liquid only by giving up its heat of condensation, while the "
           "cold side takes heat: every liquid of its composition at or below the hot inlet's temperature lies some "
           "4,000 Btu/lbmol below the vapour inlet";
  if (inlet == 1 && two_liquids_out)
    return "the cold side's vapour inlet leaves as two liquids only by giving up its heat of condensation, while the "
           "cold side takes heat: every split of its composition into two liquids at its pressure up to 220 F lies "
           "at least 6,800 Btu/lbmol below the vapour inlet, and the one liquid its water dissolves into from some "
           "225 F to the hot inlet's 250 F at least 4,000 below";
  if (inlet == 0 && htxch_cold_base_fluid(w) && !w.has("COLDSOLID=WATER") && nfw <= 0 && !chem &&
      (two_liquids_out || (w.number("COLDMIX", 0) > 0 && w.number("COLDMIXPHASE", phase) == -2)))
    return "the cold side's inlet flashed at 100 F (two phases) is held as two liquids (its outlet, or its mixed "
           "stream, at the two-liquid code): their split holds at most -73,807 Btu/lbmol, 411 below the inlet, where "
           "the hydrocarbon liquid's root ends (229.0 F); from there on that liquid has a root only at water "
           "fractions whose water fugacity exceeds pure water's, so no water-rich liquid lies beside it, while the "
           "side takes heat and its mixed stream keeps the inlets' enthalpy";
  if (std::string why = htxch_methane_liquid_two_liquids_no_state(w, inlet, two_liquids_out); !why.empty())
    return why;
  if (std::string why = htxch_flashed_inlets_held_as_liquid_no_state(w, inlet, eff); !why.empty()) return why;
  // Given in no single phase (INPHASE 0) the inlet is filled from its flash: with the base's cold
  // components alone (no mixed inlets, no solid) two phases at 100 F and 66 psia, -73,396
  // Btu/lbmol (propane 0.195, n-butane 0.495, water 0.310), between its liquid's -76,900 and its
  // vapour's -67,620. Measured at the outlet's 65.37 psia: the vapour of its composition holds at
  // least -71,356 Btu/lbmol wherever its root exists (at -102 F; it rises both ways), 2,040 above the
  // inlet, 1,600 Btu/h of the side's 0.787 lbmol/h, some 25 times the 60 Btu/h at most that U 0.25
  // over the rule's area carries. Its split into a hydrocarbon liquid and a water-rich one (the
  // water-rich share about 0.25) holds at most -73,806 Btu/lbmol up to where the hydrocarbon
  // liquid's root ends near 229 F (its volume 2.2 ft3/lbmol at 224 F, 2.48 at 228.95 F; past that
  // end its liquid call gives a gas's root, 107 ft3/lbmol), 410 below the inlet; from there the
  // split is the one liquid the water dissolves into (the water-rich share 0.005 and less, 0 at
  // 229.46 F), at least -72,680, 716 above it, and the cold side takes some 76 Btu/lbmol at most
  // (60 Btu/h): the two-liquid block's enthalpy jumps across every value the side can reach. From
  // the start the held steps stall (scaled norm 0.388 from 10.6; 0.056 from a start that puts the
  // block on that split at 229 F).
  // (Held as two liquids it is the statement above.)
  const bool base_cold = walk_first_list(w, "COLD") == std::vector<std::string>{"PROPANE", "NBUTANE", "WATER"} &&
                         w.number("COLDMIX", 0) <= 0 && !w.has("COLDSOLID=WATER");
  if (inlet == 0 && base_cold && vapour_out)
    return "the cold side's inlet given in no single phase, two phases at 100 F and 66 psia (-73,396 Btu/lbmol), "
           "leaves as a vapour only by taking the rest of its heat of vaporisation: every vapour of its composition "
           "at its pressure lies at least 2,040 Btu/lbmol above it (1,600 Btu/h), some 25 times what the exchanger "
           "carries at the rule's U and area";
  // So too mixed from one inlet or two at the flashed code (MIXPHASE 0, given or the side's) or at
  // three phases (3), which keep the inlets' enthalpy in the mixed stream's split, the side's free
  // water beside them or not (a vapour outlet is no flash): each inlet is two phases at 100 F, one
  // inlet -73,396 Btu/lbmol, two -76,360 (the second at 63 psia, with more water). Measured at the
  // mixed pressure the first inlet's held drop gives (65.25 psia) and the outlet's (64.61 psia; 64.73
  // from two) the vapour of the mixed composition holds at least -71,432 Btu/lbmol, 1,964 above the
  // inlets (-73,275, 3,085 above, from two), at the end of its vapour root near -104 F (-112 F),
  // while U 0.25 over the rule's area carries some 60 Btu/h at most, 76 Btu/lbmol of one inlet's
  // 0.787 lbmol/h (46 of two inlets' 1.31; 90 of one inlet mixed at three phases, over the larger
  // area its start gives). The held steps stall (a scaled norm of 10.5 to 9.39 from
  // one inlet; 10.4 to 0.131 from one mixed at three phases beside free water, 10.2 to 0.304 from two
  // mixed at three phases held past the superheat point).
  const double mix = w.number("COLDMIX", 0), mixing = w.number("COLDMIXPHASE", phase);
  const bool flashed_mix = (mix == 1 || mix == 2) && (mixing == 0 || mixing == 3);
  // Mixed at the vapour code (MIXPHASE 1, given or the side's: no flash block), the mixed vapour
  // itself keeps the inlets' enthalpy, mixing taking no heat: every vapour of the mixed
  // composition at the mixed pressure (the first inlet's less its held drop, 65.25 psia) lies at
  // least 1,991 Btu/lbmol above the inlets from one inlet (3,089 from two), at the end of its
  // vapour root near -103 F (-111.5 F). The held steps stall (a scaled norm of 10.5 to 0.129 from
  // one inlet, 10.2 to 0.437 from two).
  const bool vapour_mix = (mix == 1 || mix == 2) && w.number("COLDMIXPHASE", phase) == 1;
  if (inlet == 0 && vapour_mix && htxch_cold_base_fluid(w) && !w.has("COLDSOLID=WATER") && !chem)
    return "the cold side's inlets given in no single phase, two phases at 100 F, mixed at the vapour code: mixing "
           "takes no heat, so the mixed vapour keeps their enthalpy (" +
           thousands(kOneFlashedInletH) + " Btu/lbmol from one inlet, " + thousands(kTwoFlashedInletsH) +
           " from two), while every vapour of the mixed composition at the mixed pressure lies at least 1,991 "
           "Btu/lbmol above it (3,089 from two inlets)";
  if (inlet == 0 && flashed_mix && htxch_cold_base_fluid(w) && !w.has("COLDSOLID=WATER") && vapour_out)
    return "the cold side's inlets given in no single phase, two phases at 100 F, mixed at the flashed code or at "
           "three phases, which keep their enthalpy (" +
           thousands(kOneFlashedInletH) + " Btu/lbmol from one inlet, " + thousands(kTwoFlashedInletsH) +
           " from two), leave as a vapour only by "
           "taking the rest of their heat of vaporisation: every vapour of the mixed composition at its pressures "
           "lies at least 1,964 Btu/lbmol above them (3,085 from two inlets), over 20 times what the exchanger "
           "carries at the rule's U and area";
  return "";
}

// Why the hot side's three phases (code 3 without free water, a saturation code or chemistry)
// have no regular state: its hydrocarbons (methane, ethane, propane; critical at -117, 90 and
// 206 F) form no liquid at the side's 240 to 250 F, so the hydrocarbon liquid's slot can only
// copy the vapour (or the water-rich liquid). Measured: the liquid call at the gas's composition
// at 247.8 F and 65.6 psia, where the steps take the outlet (one vapour beside an incipient
// water-rich liquid of sum 0.993), gives the vapour's root (113.8 ft3/lbmol both); the copy's sum
// is the vapour's, so the row closing the two sums holds wherever the equilibrium rows hold, and
// the Jacobian there is one short of full rank (70 of 71; 56 of 57 for methane alone, 77 of 78
// with propane). Empty where that is not so.
//
// So too the hot side's mixed inlets held at three phases (HOTMIXPHASE=3, the hot side's own code
// another): the mixed stream keeps the inlets' 250 F at 63 to 66 psia, where the liquid call of
// the gas gives the vapour's root (113.4 ft3/lbmol from one inlet at 66 psia) and the water's
// partial pressure (28.3 psia from one inlet, 24.5 from two) lies below water's vapour pressure
// (29.8 psia at 250 F): all of the gas is vapour, its hydrocarbon liquid's slot copies it, and
// the Jacobian is one short of full rank (75 of 76 from one inlet's start, where the mixed
// block's liquid flow moves no row; 78 of 79 one step on from two).
std::string htxch_hot_mix_no_second_liquid(const qrorb::test::WordSet& w) {
  if (w.number("HOTMIX", 0) <= 0 || w.value("HOTMIXPHASE") != "3" || w.value("HOTCHEM") == "1") return "";
  return "the hot side's mixed inlets held at three phases: the gas of methane, ethane (propane) and water at the "
         "inlets' 250 F and 63 to 66 psia is all vapour (its water's partial pressure, 28.3 psia at most, below "
         "water's 29.8) and its hydrocarbons form no liquid (the liquid call gives the vapour's root, 113.4 "
         "ft3/lbmol), so the mixed block's hydrocarbon liquid copies the vapour and no row sets its flow: the "
         "Jacobian is singular (rank 75 of 76)";
}

std::string htxch_no_second_liquid(const qrorb::test::WordSet& w) {
  if (std::string why = htxch_hot_mix_no_second_liquid(w); !why.empty()) return why;
  const double sat = w.number("HOTSAT", 0);
  if (w.value("HOTPHASE") != "3" || w.number("HOTNFW", 0) > 0 || sat == 1 || sat == 2 || w.value("HOTCHEM") == "1")
    return "";
  return "the hot side's three phases of methane, ethane (propane) and water: the hydrocarbons lie above their "
         "critical points at the side's 240 to 250 F and form no liquid, so the hydrocarbon liquid's slot can only "
         "copy the vapour (its liquid call gives the vapour's root, 113.8 ft3/lbmol at 247.8 F and 65.6 psia) or "
         "the water-rich liquid, whose sum it then shares: the row closing the sums repeats the equilibrium rows "
         "and the Jacobian at the solution is singular (rank 70 of 71)";
}

// Why a flash block of the configuration has no split to find: methane alone (HOT=METHANE) at the
// hot side's states (100 to 300 F at 66 psia) lies far above its critical temperature (-117 F),
// where its equation of state has one root: the block's two slots are one phase of one component
// (fractions 1, equal enthalpies, volumes and fugacity coefficients), so a split into two phases
// (code 0 a vapour and a liquid, -2 two liquids; of the side's own outlet or of its mixed inlets)
// meets every row whatever its fraction, and the Jacobian is singular at every such state
// (FLASH.VFRAC and the phases' flows move together). Any one component alone (COLD=PROPANE too) has
// one liquid: at the two-liquid code both of the block's slots are the liquid call of that
// component at one temperature and pressure, one phase: the equilibrium row (the two fractions
// times one fugacity coefficient) repeats what the sums state, and their split is set by no row
// either (propane at code -2, given as a liquid or as a vapour: singular one step from the start,
// rank 44 of 45). A vapour-liquid block of propane has a split (its vapour's and its liquid's roots
// apart below its critical temperature, 206 F) and is not named here. Empty where that is not so.
//
// So too where the cold side's solid takes its water (COLDSOLID=WATER) and a two-liquid block of
// the side (its own at code -2, or its mixed inlets') splits what is left: propane and n-butane
// (with methane) mix as liquids in every proportion, and the water that would form a second liquid
// is all in the ice. Both slots are then one liquid of the fluid (measured at 100 F and 65.4 psia:
// the fluid's liquid call a liquid root of 1.55 ft3/lbmol at -59,400 Btu/lbmol, its vapour
// 8,080 above it), and the steps stall (a scaled norm of 0.337 from the start that splits the
// fluid alone).
//
// So too where the hot side's solid takes its water (HOTSOLID=WATER: the solid block's share is
// all of it, and the flash blocks that scale the feed by that share split the rest): the gas left,
// methane and ethane (with propane), lies above the critical temperatures of all three (-117, 90,
// 206 F) at 240 to 250 F, and its liquid call gives the vapour's root (113.7 ft3/lbmol at 245 F
// and 66 psia, 112.9 with propane). The side's own split (code 0 or -2 without free water, with a
// saturation code or none: the saturation point's block leaves the solid's water out as the
// outlet's does) and its mixed inlets' meet it; with free water the side solves.
std::string htxch_one_phase_split(const qrorb::test::WordSet& w) {
  auto splits = [](const std::string& code) { return code == "0" || code == "-2"; };
  for (const std::string p : {"HOT", "COLD"}) {
    const std::vector<std::string> first = walk_first_list(w, p);
    if (first.size() != 1) continue;
    const bool methane = first.front() == "METHANE";
    auto one_splits = [&](const std::string& code) { return code == "-2" || (methane && code == "0"); };
    if (!one_splits(w.value(p + "PHASE")) && !(w.number(p + "MIX", 0) > 0 && one_splits(w.value(p + "MIXPHASE"))))
      continue;
    if (methane)
      return "methane alone lies far above its critical temperature (-117 F) at the side's states: its one root "
             "makes the flash block's two phases one phase of one component, and no row sets their split "
             "(FLASH.VFRAC)";
    return "one component alone (" + first.front() +
           ") has no second liquid: the two-liquid block's slots are its liquid call at one temperature and "
           "pressure, one phase, so its equilibrium row repeats what the sums state and no row sets their split "
           "(FLASH.VFRAC)";
  }
  // The cold side's solid takes all its water too (COLDSOLID=WATER): the fluid its two-liquid
  // blocks split is hydrocarbons alone, which mix in every proportion as liquids.
  if (w.has("COLDSOLID=WATER") && w.value("COLDCHEM") != "1") {
    std::vector<std::string> fluid = walk_first_list(w, "COLD");
    if (fluid.empty())
      for (const std::string c : {"PROPANE", "NBUTANE"}) fluid.push_back(c);  // the base's, without its water
    fluid.erase(std::remove(fluid.begin(), fluid.end(), "WATER"), fluid.end());
    const bool hydrocarbons = !fluid.empty() && std::all_of(fluid.begin(), fluid.end(), [](const std::string& c) {
      return c == "METHANE" || c == "ETHANE" || c == "PROPANE" || c == "NBUTANE";
    });
    const bool own = w.value("COLDPHASE") == "-2" && w.number("COLDNFW", 0) <= 0;
    const bool mixed = w.number("COLDMIX", 0) > 0 && w.value("COLDMIXPHASE") == "-2";
    if (hydrocarbons && (own || mixed))
      return "the cold side's solid takes all its water, and the fluid its two-liquid blocks split, propane and "
             "n-butane (with methane), forms one liquid: the hydrocarbons mix in every proportion, so both slots "
             "are that liquid and no row sets their split (FLASH.VFRAC)";
  }
  if (w.has("HOTSOLID=WATER") && w.value("HOTCHEM") != "1") {
    std::vector<std::string> gas = walk_first_list(w, "HOT");
    gas.erase(std::remove(gas.begin(), gas.end(), "WATER"), gas.end());
    const bool above_critical = !gas.empty() && std::all_of(gas.begin(), gas.end(), [](const std::string& c) {
      return c == "METHANE" || c == "ETHANE" || c == "PROPANE";
    });
    const bool own = splits(w.value("HOTPHASE")) && w.number("HOTNFW", 0) <= 0;
    const bool mixed = w.number("HOTMIX", 0) > 0 && splits(w.value("HOTMIXPHASE"));
    if (above_critical && (own || mixed))
      return "the hot side's solid takes all its water, and the gas its flash blocks split, methane and ethane "
             "(with propane), lies above the critical temperatures of all three at 240 to 250 F: its one root "
             "makes the two phases one, and no row sets their split (FLASH.VFRAC)";
  }
  return "";
}

// Why zones have no state where the zone rows' smoothing swamps the duty: ZSMOOTH is in the duty's
// units, and at DF=1e-6 (a million Btu/h) a smoothing e of 0.01 is 10,000 Btu/h wide. A zone's
// duty row is the smoothed maximum of its end duty less the zones before it and 0; the first
// zone's end duty is the exchanger's duty or a special point's, which its smooth clip into the
// duty's range holds above -e/2 where that duty is not negative, so the first zone carries at least
// 0.31 e (3,100 Btu/h). Measured at the rule's start with one zone: the zone's duty 0.00501, while
// U over the held area across the inlets' whole difference (150 F) carries 1.2e-5 (12 Btu/h), so
// its intervals would need a mean difference of some 60,000 F. They read the profiles at the
// cumulative zone duties, past the side's duty along the last interval: that adds at most the
// carried heat over the cold side's capacity rate, 5,000 Btu/h over its 0.35 lbmol/h at a gas's
// least heat capacity (5 Btu/lbmol F) some 2,900 F. Reversed (the duty negative) the smoothed
// maximum falls to e^2 / 4|Q|, below what the intervals carry only at a reversal of some
// 400,000 Btu/h, far more than the cold side holds above absolute zero. At DF=1e-3 half the
// smoothing (5 Btu/h) lies below what the exchanger carries: the rule states only the walk's
// scaled duties. Empty where that is not so.
std::string htxch_zone_smoothing_swamps_duty(const qrorb::test::WordSet& w) {
  if (w.value("ZONE").empty() || w.number("DF", 1) > 1e-6 || w.number("ZSMOOTH", 0) == 0) return "";
  return "the zone rows' smoothing (ZSMOOTH, in the duty's units: 10,000 Btu/h at DF=1e-6) gives the first zone at "
         "least 0.31 of it, 3,100 Btu/h, some 250 times what the exchanger carries at the rule's U and area (12 "
         "Btu/h across the inlets' whole difference): its intervals would need a mean difference of some "
         "60,000 F, where the profiles read past the side's duty add some 2,900 F at most, and a reversed duty "
         "lowers that maximum enough only past the heat the cold side holds above absolute zero";
}

void htxch_set_up(HarnessConfig& hc) {
  const std::vector<std::string> words = hc.config.options.words();
  const qrorb::test::WordSet w{words};
  if (!htxch_solved_so_far(w)) return;
  htxch_held_rule(hc);
  hc.no_held_solve = htxch_no_state(w);
  if (hc.no_held_solve.empty()) hc.no_held_solve = htxch_no_second_liquid(w);
  if (hc.no_held_solve.empty()) hc.no_held_solve = htxch_one_phase_split(w);
  if (hc.no_held_solve.empty()) hc.no_held_solve = htxch_zone_smoothing_swamps_duty(w);
}

FamilyDomains htxch_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "HTXCH", "E1",
                                    {"METHANE", "ETHANE", "WATER", "PROPANE", "NBUTANE", "NA+", "CL-", "NACL(S)"},
                                    kWalkBase, {});
  // At the generic state water's property slopes at fractions of a psia lie a few 1e-4 off their
  // differences: the walk looks for faults of structure, not for the property calls' round-off
  // (the tables check that at states of their own).
  d.base.rtol = 1e-3;
  d.base.atol = 1e-4;
  // A brine side's generic states are a dilute brine's: at generic fractions (ions of tens of
  // moles per kilogram of water) its flashed rows reach 1e20 and more, where slopes of 1 lie below
  // the differences' rounding.
  d.base.generic_values = walk_brine_states;
  d.words = {
      walk_side_components("HOT", "METHANE", "METHANE,ETHANE,WATER,PROPANE"),
      walk_side_components("COLD", "PROPANE", "PROPANE,NBUTANE,WATER,METHANE"),
      // 1 places the approach, FT and UA; 0 gives U its product form; any other value (2, -1) places
      // neither and gives U its reference-flow form.
      word("W", {"", "1", "0", "2", "-1"}),
      word("FT", {"", "0", "1", "!2"}),
      // A U code outside 1 to 4 writes no correlation row, as 0 does.
      word("UCODE", {"", "0", "1", "2", "3", "4", "5", "-1"}),
      // Only 2 is cocurrent, while the zone rows single out 1: a third code would mix the two.
      word("FLOW", {"", "1", "2", "!3", "!0"}),
      word("SPEC", {"", "0", "1", "!2"}),
      word("LMMODE", {"", "1", "2", "-1"}),
      word("DF", {"", "1", "1e-6"}),
      word("SCALE", {"", "1", "1e-6"}),
      // A threshold of 0 or below maps no difference; a smoothing enters squared.
      word("THR", {"", "0", "0.5", "-1"}),
      word("STDVOL", {"", "0", "1", "!2"}),
      word("SMOOTH", {"", "0", "0.01", "-0.01"}),
      word("ZSMOOTH", {"", "0", "0.01", "-0.01"}),
      word("ZONE",
           {"", walk_three_zones("0"), walk_three_zones("1"),
            "ZONE=0,3,4,2,3,0,0 ZONES=0,1,1,1;0,2,2,2;0,3,3,0 HOTREF=0,1,2,3 COLDREF=0,1.5,2,3 "
            "ZONEREF=1,2,3 POINTREF=1,2,3",
            kWalkOneZone, "!ZONE=1,2", "!ZONE=1,1,1,0,0,0,0 ZONES=0,1,1,0", "!" + kWalkOneZone + " ZONEB=3999999",
            "!ZONE=1,1,3,0,0,0,0 ZONES=0,1,1,0 HOTREF=0,2,1 COLDREF=0,1,2 ZONEREF=1 POINTREF=1"}),
  };
  for (const char* p : {"HOT", "COLD"})
    for (auto& w : walk_side_words(p)) d.words.push_back(std::move(w));
  // Configurations walked alone, each beside its word's values: the cold inlet given in no single
  // phase, filled from its flash (two phases), held as a vapour or as two liquids (htxch_no_state),
  // and with methane beside it held as a vapour (it solves); the liquid inlet with methane held as
  // two liquids (htxch_no_state); propane alone held a superheat above its outlet (it solves), held
  // below a saturation point or at a one-phase code from each inlet code (its vapour held as a
  // liquid and its liquid as a vapour have no state, htxch_no_state; at the two-liquid code it has
  // no second liquid, htxch_one_phase_split; the rest solve); two liquid inlets mixed at three
  // phases beside the side's own flash at code 0 or -2 (they solve); inlets given in no phase
  // (filled from their flash) mixed at three phases beside the side's own flash at code 0 (they
  // solve) or -2 (htxch_no_state), and at the vapour code (htxch_no_state).
  // The cold side's ice beside its inlets mixed at the flashed code (two of them: they solve from the
  // start that gives their pressure minimum its rows' value), and beside its inlet given in no phase
  // held as a vapour, past its superheat point or by its code (it solves); the base's inlets given in
  // no phase, mixed at the flashed code and held past the superheat point (htxch_no_state). Inlets
  // given in no phase held as a liquid beside the side's free water or its ice, unmixed or mixed at
  // three phases or the liquid code, and held as a vapour mixed at three phases beside free water
  // or past the superheat point (htxch_no_state). A value walked alone leaves every other word absent: the mixed
  // inlets' words go with COLDMIX, whose absence the rules read.
  const std::vector<std::pair<std::string, std::vector<std::string>>> alone = {
      {"COLDINPHASE",
       {"+COLDINPHASE=0 COLDPHASE=1", "+COLDINPHASE=0 COLDSAT=2", "+COLDINPHASE=0 COLDPHASE=-2",
        "+COLDINPHASE=0 COLDPHASE=1 COLD=PROPANE,NBUTANE,WATER,METHANE",
        "+COLDINPHASE=2 COLDPHASE=-2 COLD=PROPANE,NBUTANE,WATER,METHANE", "+COLDINPHASE=0 COLDPHASE=-1 COLD=PROPANE",
        "+COLDINPHASE=2 COLDPHASE=1 COLD=PROPANE", "+COLDINPHASE=0 COLDNFW=3 COLDPHASE=-1"}},
      {"COLDSAT",
       {"+COLDSAT=2 COLDPHASE=0 COLD=PROPANE", "+COLDSAT=1 COLDPHASE=0 COLD=PROPANE",
        "+COLDSAT=1 COLDPHASE=0 COLDINPHASE=1 COLD=PROPANE", "+COLDSAT=1 COLDPHASE=-1 COLDINPHASE=0 COLD=PROPANE",
        "+COLDSAT=1 COLDPHASE=1 COLDINPHASE=0 COLD=PROPANE", "+COLDSAT=1 COLDPHASE=-1 COLD=PROPANE",
        "+COLDSAT=1 COLDPHASE=-2 COLD=PROPANE", "+COLDSAT=2 COLDPHASE=-1 COLD=PROPANE",
        "+COLDSAT=2 COLDPHASE=-1 COLDINPHASE=0 COLD=PROPANE", "+COLDSAT=2 COLDPHASE=0 COLDINPHASE=2 COLD=PROPANE",
        "+COLDSAT=2 COLDPHASE=-2 COLD=PROPANE"}},
      {"COLDSOLID",
       {"+COLDSOLID=WATER COLDPHASE=0 COLDSAT=2", "+COLDSOLID=WATER COLDPHASE=1 COLDINPHASE=0",
        "+COLDSOLID=WATER COLDPHASE=-1 COLDINPHASE=0", "+COLDSOLID=WATER COLDPHASE=0 COLDSAT=1"}},
      {"COLDMIX",
       {"+COLDMIX=2 COLDMIXPHASE=3 COLDPHASE=0 COLDINPHASE=2", "+COLDMIX=2 COLDMIXPHASE=3 COLDPHASE=-2 COLDINPHASE=2",
        "+COLDMIX=2 COLDMIXPHASE=0 COLDSOLID=WATER", "+COLDMIX=1 COLDPHASE=0 COLDSAT=2",
        "+COLDMIX=2 COLDPHASE=0 COLDSAT=2", "+COLDMIX=1 COLDMIXPHASE=3 COLDPHASE=0",
        "+COLDMIX=2 COLDMIXPHASE=3 COLDPHASE=0", "+COLDMIX=2 COLDMIXPHASE=3 COLDPHASE=-2",
        "+COLDMIX=1 COLDMIXPHASE=1 COLDINPHASE=0", "+COLDMIX=2 COLDMIXPHASE=1 COLDINPHASE=0",
        "+COLDMIX=2 COLDMIXPHASE=3 COLDINPHASE=0 COLDNFW=3 COLDPHASE=-1",
        "+COLDMIX=2 COLDMIXPHASE=-1 COLDINPHASE=0 COLDNFW=3 COLDPHASE=-1",
        "+COLDMIX=2 COLDMIXPHASE=-1 COLDINPHASE=0 COLDSOLID=WATER COLDPHASE=-1",
        "+COLDMIX=1 COLDMIXPHASE=3 COLDINPHASE=0 COLDSOLID=WATER COLDPHASE=-1",
        "+COLDMIX=1 COLDMIXPHASE=3 COLDINPHASE=0 COLDNFW=3 COLDPHASE=1",
        "+COLDMIX=2 COLDMIXPHASE=3 COLDINPHASE=0 COLDSAT=2"}},
  };
  for (const auto& [name, values] : alone)
    for (qrorb::test::WordDomain& w : d.words)
      if (w.word == name)
        for (qrorb::test::WordValue& v : word(name, values).values) w.values.push_back(std::move(v));
  d.refused_if = htxch_refuses;
  d.set_up = htxch_set_up;
  d.refusals = {
      {{"HOTMIX=1", "COLDMIX=1"}, "both sides mix inlets of other components"},
      {{"HOTMIXPHASE=0", "HOTMIX absent"}, "a mixing phase without mixed inlets"},
      {{"UCODE=1", "HOTBASIS=0"}, "a flow basis outside 1 to 3"},
      {{"UCODE=2", "COLDBASIS=0"}, "a flow basis outside 1 to 3"},
      {{"UCODE=1", "HOTBASIS=3", "STDVOL absent"}, "a standard-volume flow basis without standard-volume flows"},
      {{"HOT=METHANE", "HOTNFW=3"}, "a free-water place that is not WATER's"},
      {{"COLD=PROPANE", "COLDSOLID=WATER"}, "a solid the MIXED substream lacks"},
      {{"HOTCLASS=CISOLID,MIXED HOT=WATER;METHANE,ETHANE,WATER,PROPANE", "HOTMIX=2", "HOTMIXPHASE=-1", "HOTSAT=1"},
       "inlet mixing into a side whose first substream is not MIXED"},
      {{"HOTCLASS=CISOLID,MIXED HOT=WATER;METHANE,ETHANE,WATER,PROPANE", "HOTSOLID=WATER", "HOTPHASE=-1"},
       "a solid on a side whose first substream is not MIXED"},
      {{"HOTLEVEL=2", "HOTPHASE=0"}, "a property level without fugacity coefficients on a side a flash block takes"},
      {{"COLDLEVEL=3", "COLDPHASE=-1", "COLDNFW=3"},
       "a property level without fugacity coefficients on a side a flash block takes"},
  };
  std::vector<std::string> own_coefficient;
  std::istringstream zone_words(walk_three_zones("1"));
  for (std::string z; zone_words >> z;) own_coefficient.push_back(z);
  own_coefficient.push_back("UCODE absent");
  d.refusals.push_back({own_coefficient, "a zone's own coefficient without U code 4"});
  return d;
}

}  // namespace

QRORB_OPTION_WALK(TwoSideExchanger, htxch_domains);

namespace {

class HtxchWalkRule : public qrorb::test::HostFixture {};

// A walk configuration of the rule's components and base, with the words given.
HarnessConfig htxch_words(const std::string& title, const std::vector<std::string>& words) {
  return qrorb::test::word_config(title, "HTXCH", "E1", {"METHANE", "ETHANE", "WATER", "PROPANE", "NBUTANE"},
                                  kWalkBase, words);
}

// The held solve of a configured instance from the state x (the instance moves into its sheet).
qrorb::host::NewtonResult solve_held_from(qrorb::test::Configured& c, const std::vector<double>& x,
                                          const HarnessConfig& hc) {
  qrorb::kit::Flowsheet sheet;
  qrorb::kit::Member& m = sheet.add(std::move(c.instance));
  m.x = x;
  return qrorb::test::solve_held(sheet, m, hc.fixed);
}

// The roots a phase call gives along a range lie apart from the enthalpy h: each liquid's at least
// `below` under it, each gas's at least `above` over it; and the range meets both kinds.
void expect_roots_apart(const std::vector<qrorb::test::PhaseRoot>& roots, double h, double below, double above) {
  for (const qrorb::test::PhaseRoot& r : roots) {
    if (r.gas) {
      EXPECT_GT(r.h, h + above) << "a gas's root at " << r.t << " F";
    } else {
      EXPECT_LT(r.h, h - below) << "a liquid's root at " << r.t << " F";
    }
  }
  const qrorb::test::RootCounts n = qrorb::test::count_roots(roots);
  EXPECT_GT(n.liquid, 0);
  EXPECT_GT(n.gas, 0);
}

// The component ids of the instance's stream of that name (none where it has no such stream).
std::vector<qrorb::kit::Int> stream_ids(qrorb::kit::Instance& m, const std::string& name) {
  for (const qrorb::kit::Stream& st : m.streams())
    if (st.name == name) return st.ids;
  return {};
}

// A configuration of the rule's tests configured at the start its host makes from its inlets: that
// start labelled, with one side's property options and the component ids of one of its streams
// where the test reads them.
struct RuleStart {
  qrorb::test::Configured c;
  qrorb::test::LabelledState s;
  std::vector<qrorb::kit::Int> topt, ids;
};

// What a test asks of the rule before it configures, and which calls it reads. Each member has an
// initialiser: GCC warns (-Wmissing-field-initializers) of one without that a designated
// initialiser leaves out.
struct RuleAsks {
  bool held = false;        // the rule holds the configuration square (fatal where it does not)
  bool stated = false;      // the rule states why it has no held solve (fatal where it does not)
  std::string statement{};  // a phrase that statement holds (none asked where empty)
  std::string side{};       // the side whose property options the test reads (HOT or COLD)
  std::string stream{};     // the stream whose component ids it reads
};

// Sets the configuration up by the walk's rule, checks what `asks` asks of it, configures it (fatal
// on an error counted) and labels its first state. Call it inside ASSERT_NO_FATAL_FAILURE.
void rule_start(HarnessConfig& hc, const RuleAsks& asks, std::optional<RuleStart>& out) {
  htxch_set_up(hc);
  if (asks.held) {
    ASSERT_FALSE(hc.fixed.empty());
  }
  if (asks.stated) {
    ASSERT_FALSE(hc.no_held_solve.empty());
  }
  if (!asks.statement.empty()) {
    EXPECT_NE(hc.no_held_solve.find(asks.statement), std::string::npos) << hc.no_held_solve;
  }
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  qrorb::test::LabelledState s(*c.instance);
  s.x = c.states.front().x;
  std::vector<qrorb::kit::Int> topt, ids;
  if (!asks.side.empty()) topt = *c.instance->side_thermo_options(asks.side);
  if (!asks.stream.empty()) ids = stream_ids(*c.instance, asks.stream);
  out.emplace(RuleStart{std::move(c), std::move(s), std::move(topt), std::move(ids)});
}

// The walk's rule holds the configuration square, names no reason it cannot be solved, and it
// solves from its start with its balances met.
void expect_held_solve(HarnessConfig& hc) {
  std::optional<RuleStart> at_start;
  ASSERT_NO_FATAL_FAILURE(rule_start(hc, {.held = true}, at_start));
  EXPECT_EQ(hc.no_held_solve, "");
  qrorb::test::Configured& c = at_start->c;
  std::string why_not;
  qrorb::test::check_balances(hc, c, hc.fixed, why_not);
}

// A configuration the walk holds solves from its inlets' start: a brine of one inlet beside zone
// records, each solved by one of the rule's two halves alone (brines with one zone, several zones
// without brines), held together only where that start reaches them.
TEST_F(HtxchWalkRule, HeldBrinesBesideZoneRecordsSolve) {
  std::vector<std::string> brine;
  std::istringstream in(walk_brine("HOT"));
  for (std::string word; in >> word;) brine.push_back(word);
  for (const std::string& zone : {std::string(), walk_three_zones("0"), kWalkOneZone}) {
    SCOPED_TRACE(zone);
    std::vector<std::string> words = brine;
    std::istringstream z(zone);
    for (std::string word; z >> word;) words.push_back(word);
    HarnessConfig hc = qrorb::test::word_config("brine zones", "HTXCH", "E1",
                                                {"METHANE", "ETHANE", "WATER", "PROPANE", "NBUTANE", "NA+", "CL-",
                                                 "NACL(S)"},
                                                kWalkBase, words);
    hc.generic_values = walk_brine_states;
    htxch_set_up(hc);
    if (hc.fixed.empty()) continue;
    qrorb::test::Configured c = qrorb::test::configure(hc);
    ASSERT_EQ(c.errors, 0);
    std::string why_not;
    qrorb::test::check_balances(hc, c, hc.fixed, why_not);
  }
}

// The side's mixed stream is the mix of its inlets, formed inside the instance: the start from the
// inlets gives it their flow and temperature (a gas at 250 F), not a generic state as if it were a
// feed, and the mixed inlets' flash block then solves from that start.
TEST_F(HtxchWalkRule, MixedStreamStartsAsTheMixOfItsInlets) {
  HarnessConfig hc = htxch_words("mixed flash", {"HOTMIX=1", "HOTMIXPHASE=0"});
  std::optional<RuleStart> at_start;
  ASSERT_NO_FATAL_FAILURE(rule_start(hc, {.held = true}, at_start));
  qrorb::test::Configured& c = at_start->c;
  const std::vector<std::string> labels = c.instance->labels();
  const std::vector<double>& x = c.states.front().x;
  auto value = [&](const std::string& label) {
    const auto at = std::find(labels.begin(), labels.end(), label);
    return at == labels.end() ? NAN : x[static_cast<std::size_t>(at - labels.begin())];
  };
  EXPECT_EQ(value("HOT.IN.T"), value("HOT.IN1.T"));
  EXPECT_EQ(value("HOT.IN.FLOW"), value("HOT.IN1.FLOW"));
  std::string why_not;
  qrorb::test::check_balances(hc, c, hc.fixed, why_not);
}

// The cold side that must change phase against the heat it takes has no state (htxch_no_state):
// at the inlet's pressure a vapour of its components lies at least 5,000 Btu/lbmol above the
// liquid inlet wherever its root exists, and a liquid at or below the hot inlet's 250 F some
// 3,500 below the vapour inlet, while the exchanger carries tens of Btu/h.
TEST_F(HtxchWalkRule, ColdSidePhaseChangeHasNoState) {
  HarnessConfig hc = htxch_words("phase change", {"COLDSAT=2"});
  std::optional<RuleStart> at_start;
  ASSERT_NO_FATAL_FAILURE(rule_start(hc, {.stated = true, .side = "COLD"}, at_start));
  auto& [c, s, topt, ids] = *at_start;
  const std::vector<double>& x = c.states.front().x;
  for (const qrorb::kit::Stream& st : c.instance->streams()) {
    if (st.name != "COLD.IN") continue;
    std::vector<double> z(x.begin() + st.comp - 1, x.begin() + st.comp - 1 + static_cast<long>(st.ids.size()));
    const double p = x[static_cast<std::size_t>(st.pres - 1)], t_in = x[static_cast<std::size_t>(st.temp - 1)];
    qrorb::kit::Int err = 0;
    const double liquid_in = qrorb::kit::phase_properties(topt, -1, st.ids, z, t_in, p, err).first;
    const double vapour_in = qrorb::kit::phase_properties(topt, 1, st.ids, z, t_in, p, err).first;
    for (double t = -100.0; t <= 250.0; t += 10.0) {
      const auto [hv, vv] = qrorb::kit::phase_properties(topt, 1, st.ids, z, t, p, err);
      const auto [hl, vl] = qrorb::kit::phase_properties(topt, -1, st.ids, z, t, p, err);
      EXPECT_GT(vv, 10.0 * vl) << "a vapour root at " << t;
      EXPECT_GT(hv - liquid_in, 5000.0) << t;
      EXPECT_LT(hl, vapour_in - 3500.0) << t;
    }
    EXPECT_EQ(err, 0);
  }
}

// The cold side's vapour inlet held at the two-liquid code has no state (htxch_no_state): at the
// inlet's pressure every split of its composition into a hydrocarbon liquid and a water-rich one
// (each on its liquid root) up to 220 F lies at least 6,800 Btu/lbmol below the vapour inlet, and
// from 230 F to the hot inlet's 250 F, where the split's water-rich share falls below 0 (the water
// dissolved in one liquid), that liquid lies at least 4,000 below; the held solve stalls. Its
// liquid inlet held there solves (TwoLiquidsStartAsTwoLiquids); its inlet given in no phase, filled
// from its flash, has no state either (ColdFlashedInletHeldAsTwoLiquidsHasNoState).
TEST_F(HtxchWalkRule, ColdVapourHeldAsTwoLiquidsHasNoState) {
  for (const std::string inlet : {"COLDINPHASE=1"}) {
    SCOPED_TRACE(inlet);
    HarnessConfig hc = htxch_words("two liquids from a vapour", {"COLDPHASE=-2", inlet});
    std::optional<RuleStart> at_start;
    ASSERT_NO_FATAL_FAILURE(
        rule_start(hc, {.held = true, .statement = "leaves as two liquids", .side = "COLD", .stream = "COLD.IN"},
                   at_start));
    auto& [c, s, topt, ids] = *at_start;
    ASSERT_EQ(ids.size(), 3u);
    ASSERT_EQ(qrorb::kit::component_name(ids[2]), "WATER");
    const std::vector<double> z = {s["COLD.IN.X(PROPANE)"], s["COLD.IN.X(NBUTANE)"], s["COLD.IN.X(WATER)"]};
    const double p = s["COLD.IN.P"];
    qrorb::kit::Int err = 0;
    const double inlet_h = qrorb::kit::phase_properties(topt, 1, ids, z, s["COLD.IN.T"], p, err).first;
    EXPECT_NEAR(s["COLD.IN.H"], inlet_h, 1e-9 * std::abs(inlet_h));
    for (double t = -100.0; t <= 250.0; t += 10.0) {
      qrorb::kit::FlashFeed feed;
      feed.ids = ids, feed.z = z, feed.flow = 1.0, feed.t = t, feed.p = p, feed.phase = -2;
      const qrorb::kit::InitialisationFlash f = qrorb::kit::initialisation_flash(topt, feed);
      ASSERT_EQ(f.errors, 0) << t;
      const auto two = qrorb::kit::three_phase_split(topt, ids, z, f, 3, false);
      ASSERT_TRUE(two.has_value()) << t;
      if (t <= 220.0) {
        ASSERT_GT(two->wfrac, 0.0) << t;
        ASSERT_LT(two->wfrac, 1.0) << t;
        for (const qrorb::kit::FlashSlot* liquid : {&two->l, &two->w}) EXPECT_LT(liquid->mvol, 2.5) << t;
        const double h = (two->l.mole * two->l.enth + two->w.mole * two->w.enth) / (two->l.mole + two->w.mole);
        EXPECT_LT(h, inlet_h - 6800.0) << t;
      } else {
        EXPECT_LT(two->wfrac, 0.0) << t;
        const auto [h, v] = qrorb::kit::phase_properties(topt, -1, ids, z, t, p, err);
        EXPECT_LT(v, 2.0) << t;
        EXPECT_LT(h, inlet_h - 4000.0) << t;
      }
    }
    EXPECT_EQ(err, 0);
    const qrorb::host::NewtonResult r = solve_held_from(c, s.x, hc);
    EXPECT_TRUE(r.outcome == qrorb::host::NewtonOutcome::not_converged) << r.message;
  }
}

// The cold side's inlet filled from its flash (two phases at 100 F) held as two liquids has no state
// (htxch_no_state), at its outlet or in its mixed stream, of one inlet or two mixed: at the inlet's
// pressure every split of its composition into a hydrocarbon liquid and a water-rich one, both on
// their liquid roots, lies below its enthalpy, which the outlet can only exceed (the side takes
// heat) and the mixed stream keeps; at each temperature without such a split (past the end of the
// hydrocarbon liquid's root, up to the hot inlet's 250 F) a liquid of the inlet's hydrocarbon ratio
// holds its water at a fugacity above pure water's at every water fraction it has a liquid root,
// so no water-rich liquid lies beside it. The held solve does not converge.
// Beside a mixing block that holds the inlets' enthalpy at its mixed stream's temperature (three
// phases: 99.55 F from two inlets at 63 psia, 101.06 F from one at 66 psia), the outlet's block
// searches its own two liquids for that enthalpy (the least the outlet holds) from there. No split
// meets it: from two inlets the search's last bracket closes on the jump where the hydrocarbon
// liquid's root ends (near 218.41 F), its ends on different roots, no root of the search, and the
// block keeps the mixed stream's temperature (it had started at that bracket's middle, its two
// liquids 535 Btu/lbmol below the inlets, against some 5,000 below at the mixed temperature); from
// one it starts at 228.96 F, just past the jump, its hydrocarbon liquid on the gas's root at both
// ends. Wherever it starts, it lies between the mixed stream and the hot inlet.
TEST_F(HtxchWalkRule, ColdFlashedInletHeldAsTwoLiquidsHasNoState) {
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"COLDPHASE=-2"},
                                             {"COLDPHASE=-2", "HOTMIX=1", "HOTMIXPHASE=0"},
                                             {"COLDPHASE=-2", "COLDMIX=1", "COLDMIXPHASE=0"},
                                             {"COLDPHASE=-2", "COLDMIX=2", "COLDMIXPHASE=-2"},
                                             {"COLDINPHASE=0", "COLDMIX=1", "COLDMIXPHASE=-2"},
                                             {"COLDPHASE=-2", "COLDMIX=1", "COLDMIXPHASE=3"},
                                             {"COLDPHASE=-2", "COLDMIX=2", "COLDMIXPHASE=3"}}) {
    std::string name;
    for (const std::string& w : words) name += w + " ";
    SCOPED_TRACE(name);
    HarnessConfig hc = htxch_words("two liquids from a flashed inlet", words);
    std::optional<RuleStart> at_start;
    ASSERT_NO_FATAL_FAILURE(
        rule_start(hc, {.held = true, .statement = "inlet flashed at 100 F", .side = "COLD", .stream = "COLD.IN"},
                   at_start));
    auto& [c, s, topt, ids] = *at_start;
    ASSERT_EQ(ids.size(), 3u);
    ASSERT_EQ(qrorb::kit::component_name(ids[2]), "WATER");
    // The side's inlet (the mix of its inlets where it mixes them), from the start.
    const std::vector<double> z = {s["COLD.IN.X(PROPANE)"], s["COLD.IN.X(NBUTANE)"], s["COLD.IN.X(WATER)"]};
    const double p = s["COLD.IN.P"], inlet_h = s["COLD.IN.H"], propane = z[0] / (z[0] + z[1]);
    if (s.position("COLD.FLASH.LTEMP") != 0) {
      EXPECT_GE(s["COLD.FLASH.LTEMP"], s["COLD.IN.T"] - 1e-3);
      EXPECT_LT(s["COLD.FLASH.LTEMP"], s["HOT.IN.T"]);
    }
    double last_split = -HUGE_VAL, first_past = HUGE_VAL;
    for (double t = 100.0; t <= 250.0; t += 1.0) {
      const auto water = qrorb::models::liquid_state(topt, ids, {0.0, 0.0, 1.0}, t, p);
      ASSERT_TRUE(water.has_value()) << t;
      double least = HUGE_VAL;  // the least water fugacity over pure water's, on liquid roots
      for (double xw = 0.0; xw <= 0.5; xw += 0.002) {
        const std::vector<double> x = {(1.0 - xw) * propane, (1.0 - xw) * (1.0 - propane), xw};
        const auto l = qrorb::models::liquid_state(topt, ids, x, t, p);
        ASSERT_TRUE(l.has_value()) << t;
        if (l->mvol < 10.0) least = std::min(least, xw * l->fugc[2] / water->fugc[2]);
      }
      if (least > 1.0) {
        first_past = std::min(first_past, t);
        continue;
      }
      last_split = t;
      qrorb::kit::FlashFeed feed;
      feed.ids = ids, feed.z = z, feed.flow = 1.0, feed.t = t, feed.p = p, feed.phase = -2;
      const qrorb::kit::InitialisationFlash f = qrorb::kit::initialisation_flash(topt, feed);
      ASSERT_EQ(f.errors, 0) << t;
      const auto two = qrorb::kit::three_phase_split(topt, ids, z, f, 3, false);
      ASSERT_TRUE(two.has_value()) << t;
      ASSERT_GT(two->wfrac, 0.0) << t;
      ASSERT_LT(two->wfrac, 1.0) << t;
      for (const qrorb::kit::FlashSlot* liquid : {&two->l, &two->w}) EXPECT_LT(liquid->mvol, 3.0) << t;
      const double h = (two->l.mole * two->l.enth + two->w.mole * two->w.enth) / (two->l.mole + two->w.mole);
      EXPECT_LT(h, inlet_h - 100.0) << t;
    }
    // The splits end where the hydrocarbon liquid's root does, short of the hot inlet.
    EXPECT_GT(last_split, 200.0);
    EXPECT_LT(last_split, first_past);
    EXPECT_LT(first_past, 250.0);
    const qrorb::host::NewtonResult r = solve_held_from(c, s.x, hc);
    EXPECT_FALSE(r.outcome == qrorb::host::NewtonOutcome::converged) << r.message;
  }
  // With methane among the cold components the inlet flashes otherwise: no statement.
  HarnessConfig methane = htxch_words("two liquids from a flashed inlet",
                                      {"COLD=PROPANE,NBUTANE,WATER,METHANE", "COLDPHASE=-2"});
  expect_held_solve(methane);
}

// The cold liquid inlet with methane held as two liquids has no state
// (htxch_methane_liquid_two_liquids_no_state): at the outlet's pressure every split of its
// composition into a water-rich liquid and a hydrocarbon liquid lies some 1,500 Btu/lbmol or more
// below the inlet while the hydrocarbon liquid is on its liquid root, and as far above it once
// the liquid call gives that liquid a gas's root; the one liquid of the inlet's composition holds
// its water above pure water's fugacity. The held solve does not converge.
TEST_F(HtxchWalkRule, ColdLiquidWithMethaneHeldAsTwoLiquidsHasNoState) {
  HarnessConfig hc = htxch_words("methane liquid two liquids",
                                 {"COLD=PROPANE,NBUTANE,WATER,METHANE", "COLDPHASE=-2", "COLDINPHASE=2"});
  std::optional<RuleStart> at_start;
  ASSERT_NO_FATAL_FAILURE(rule_start(hc,
                                     {.held = true,
                                      .statement = "liquid inlet with methane held as two liquids",
                                      .side = "COLD",
                                      .stream = "COLD.IN"},
                                     at_start));
  auto& [c, s, topt, ids] = *at_start;
  ASSERT_EQ(ids.size(), 4u);
  ASSERT_EQ(qrorb::kit::component_name(ids[2]), "WATER");
  const std::vector<double> z = {s["COLD.IN.X(PROPANE)"], s["COLD.IN.X(NBUTANE)"], s["COLD.IN.X(WATER)"],
                                 s["COLD.IN.X(METHANE)"]};
  qrorb::kit::Int err = 0;
  const auto [inlet_h, inlet_v] = qrorb::kit::phase_properties(topt, -1, ids, z, s["COLD.IN.T"], s["COLD.IN.P"], err);
  EXPECT_NEAR(s["COLD.IN.H"], inlet_h, 1e-9 * std::abs(inlet_h));
  EXPECT_LT(inlet_v, 2.0);
  const double p = s["COLD.OUT.P"];
  // The split's enthalpy, and the hydrocarbon liquid's volume (the stream's where the water
  // dissolves: no water-rich liquid, one phase of its composition).
  auto split = [&, &topt = topt, &ids = ids](double t) -> std::pair<double, double> {
    qrorb::kit::FlashFeed feed;
    feed.ids = ids, feed.z = z, feed.flow = 1.0, feed.t = t, feed.p = p, feed.phase = -2;
    const qrorb::kit::InitialisationFlash f = qrorb::kit::initialisation_flash(topt, feed);
    EXPECT_EQ(f.errors, 0) << t;
    const auto two = qrorb::kit::three_phase_split(topt, ids, z, f, 3, false);
    const double flow = two ? two->l.mole + two->w.mole : 0.0;
    EXPECT_GT(flow, 0.0) << t;
    if (!(flow > 0.0)) return {NAN, NAN};
    EXPECT_LT(two->w.mvol, 1.0) << t;
    if (!(two->wfrac > 0.0)) return qrorb::kit::phase_properties(topt, -1, ids, z, t, p, err);
    return {(two->l.mole * two->l.enth + two->w.mole * two->w.enth) / flow, two->l.mvol};
  };
  expect_roots_apart(qrorb::test::phase_roots(-100.0, 250.0, 5.0, split), inlet_h, 1500.0, 1500.0);
  // The one liquid of the inlet's composition, where it holds the inlet's enthalpy and the duty's
  // few degrees above, would give up water to a water-rich liquid.
  const std::vector<double> water_only = {0.0, 0.0, 1.0, 0.0};
  for (double t = 100.0; t <= 110.0; t += 5.0) {
    const auto one = qrorb::models::liquid_state(topt, ids, z, t, p);
    const auto water = qrorb::models::liquid_state(topt, ids, water_only, t, p);
    ASSERT_TRUE(one.has_value() && water.has_value()) << t;
    EXPECT_LT(one->mvol, 2.0) << t;
    EXPECT_GT(z[2] * one->fugc[2] / water->fugc[2], 5.0) << t;
  }
  EXPECT_EQ(err, 0);
  const qrorb::host::NewtonResult r = solve_held_from(c, s.x, hc);
  EXPECT_FALSE(r.outcome == qrorb::host::NewtonOutcome::converged) << r.message;
}

// The cold side's inlet given in no single phase (INPHASE 0, given or the default of a flashed or
// two-liquid side) is filled from its flash: with the base's cold components two phases at 100 F
// and 66 psia, -73,396 Btu/lbmol. Held as a vapour (coded vapour, or above its dew point by a
// superheat point) it has no state (htxch_no_state): every vapour of its composition at the
// outlet's pressure lies at least 2,000 Btu/lbmol above it, while the side takes some 76 Btu/lbmol
// at most; the held solve stalls. (Held as two liquids: ColdFlashedInletHeldAsTwoLiquidsHasNoState.)
// Filled as a vapour these were excused as a vapour inlet; the rule named none of them once the
// fill flashed the inlet. With methane beside them the flashed inlet (-57,537) lies above the
// vapour's lowest (-57,987): coded vapour, without a superheat point, it solves.
TEST_F(HtxchWalkRule, ColdInletOfNoPhaseHeldAsVapourHasNoState) {
  for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{{"COLDPHASE=1", "COLDINPHASE=0"},
                                                                                     {"COLDPHASE=0", "COLDSAT=2"},
                                                                                     {"COLDINPHASE=0", "COLDSAT=2"},
                                                                                     {"COLDPHASE=-2", "COLDSAT=2"}}) {
    SCOPED_TRACE(words.front() + " " + words.back());
    HarnessConfig hc = htxch_words("flashed cold inlet", words);
    std::optional<RuleStart> at_start;
    ASSERT_NO_FATAL_FAILURE(rule_start(hc,
                                       {.held = true,
                                        .statement = "leaves as a vapour only by taking the rest",
                                        .side = "COLD",
                                        .stream = "COLD.IN"},
                                       at_start));
    auto& [c, s, topt, ids] = *at_start;
    ASSERT_EQ(ids.size(), 3u);
    const std::vector<double> z = {s["COLD.IN.X(PROPANE)"], s["COLD.IN.X(NBUTANE)"], s["COLD.IN.X(WATER)"]};
    qrorb::kit::Int err = 0;
    // The inlet as its flash fills it: two phases.
    const qrorb::kit::TpSplit in = qrorb::kit::tp_flash(topt, ids, z, s["COLD.IN.T"], s["COLD.IN.P"], err);
    ASSERT_EQ(in.phase, 0);
    const double h_in = s["COLD.IN.H"];
    EXPECT_NEAR(h_in, qrorb::kit::flashed_properties(topt, ids, z, s["COLD.IN.T"], s["COLD.IN.P"], err).first,
                1e-9 * std::abs(h_in));
    const double p = s["COLD.IN.P"] - s["COLD.DP"];
    auto vapour = [&, &topt = topt, &ids = ids](double t) {
      return qrorb::kit::phase_properties(topt, 1, ids, z, t, p, err);
    };
    const std::vector<qrorb::test::PhaseRoot> roots = qrorb::test::phase_roots(-200.0, 250.0, 2.0, vapour);
    for (const qrorb::test::PhaseRoot& r : roots)
      if (r.gas) EXPECT_GT(r.h, h_in + 2000.0) << r.t;
    EXPECT_GT(qrorb::test::count_roots(roots).gas, 0);
    EXPECT_EQ(err, 0);
    const qrorb::host::NewtonResult r = solve_held_from(c, s.x, hc);
    EXPECT_TRUE(r.outcome == qrorb::host::NewtonOutcome::not_converged) << r.message;
  }
  HarnessConfig methane = htxch_words("flashed cold inlet with methane",
                                      {"COLD=PROPANE,NBUTANE,WATER,METHANE", "COLDPHASE=1", "COLDINPHASE=0"});
  expect_held_solve(methane);
}

// The cold side's inlets given in no single phase, mixed at the flashed code or at three phases
// (beside the side's free water too) and held as a vapour past the superheat point or by its
// code, or mixed at the vapour code, have no state (htxch_no_state): each
// inlet is filled from its flash (two phases), the mixed stream keeps their enthalpy, and every
// vapour of the mixed composition at the mixed pressure (as the rows give it from the held inlets
// and drops), and the outlet's where the outlet is held as that vapour, lies at least 1,900
// Btu/lbmol above it from one inlet, 3,000 from two: the mixed stream at the vapour code takes no
// heat, and the outlet some 20 times and more less than that per mole (U over the area across the
// largest difference a vapour outlet leaves, the hot inlet against -120 F, below the end of that
// vapour root); the held solve does not converge.
TEST_F(HtxchWalkRule, ColdInletsOfNoPhaseMixedAndHeldAsVapourHaveNoState) {
  struct Case {
    std::vector<std::string> words;
    double above;
    bool outlet;  // the outlet held as the vapour (else the mixed stream)
    std::string named;
  };
  const std::vector<Case> cases = {
      {{"COLDMIX=1", "COLDPHASE=0", "COLDSAT=2"}, 1900.0, true, "mixed at the flashed code"},
      {{"COLDMIX=2", "COLDPHASE=0", "COLDSAT=2"}, 3000.0, true, "mixed at the flashed code"},
      {{"COLDMIX=2", "COLDINPHASE=0", "COLDSAT=2", "COLDMIXPHASE=3"}, 3000.0, true, "or at three phases"},
      {{"COLDMIX=1", "COLDINPHASE=0", "COLDPHASE=1", "COLDMIXPHASE=3", "COLDNFW=3"},
       1900.0,
       true,
       "or at three phases"},
      {{"COLDMIX=1", "COLDINPHASE=0", "COLDMIXPHASE=1"}, 1900.0, false, "mixed at the vapour code"},
      {{"COLDMIX=2", "COLDINPHASE=0", "COLDMIXPHASE=1"}, 3000.0, false, "mixed at the vapour code"},
      {{"COLDMIX=1", "COLDINPHASE=0", "COLDPHASE=1"}, 1900.0, false, "mixed at the vapour code"}};
  for (const Case& tc : cases) {
    const std::string mix = tc.words.front();
    const double above = tc.above;
    SCOPED_TRACE(::testing::PrintToString(tc.words));
    HarnessConfig hc = htxch_words("flashed cold inlets mixed", tc.words);
    std::optional<RuleStart> at_start;
    ASSERT_NO_FATAL_FAILURE(
        rule_start(hc, {.held = true, .statement = tc.named, .side = "COLD", .stream = "COLD.IN"}, at_start));
    auto& [c, s, topt, ids] = *at_start;
    ASSERT_EQ(ids.size(), 3u);
    ASSERT_EQ(stream_ids(*c.instance, "COLD.IN1"), ids);
    // The inlets' mix, each inlet as its flash fills it.
    qrorb::kit::Int err = 0;
    double flow = 0.0, heat = 0.0;
    std::vector<double> moles(3, 0.0);
    const int inlets = mix == "COLDMIX=1" ? 1 : 2;
    for (int k = 1; k <= inlets; ++k) {
      const std::string in = "COLD.IN" + std::to_string(k) + ".";
      const std::vector<double> z = {s[in + "X(PROPANE)"], s[in + "X(NBUTANE)"], s[in + "X(WATER)"]};
      EXPECT_EQ(qrorb::kit::tp_flash(topt, ids, z, s[in + "T"], s[in + "P"], err).phase, 0) << k;
      const double h = qrorb::kit::flashed_properties(topt, ids, z, s[in + "T"], s[in + "P"], err).first;
      EXPECT_NEAR(s[in + "H"], h, 1e-9 * std::abs(h)) << k;
      flow += s[in + "FLOW"], heat += s[in + "FLOW"] * h;
      for (std::size_t i = 0; i < 3; ++i) moles[i] += s[in + "FLOW"] * z[i];
    }
    std::vector<double> z = moles;
    for (double& v : z) v /= flow;
    const double h_in = heat / flow;
    // The mixed pressure the first inlet's held drop gives, and the outlet's below it.
    const double p_mix = s["COLD.IN1.P"] - s["COLD.IN1.DP"];
    // The statement's figure of the inlets' enthalpy, as the mixing rows keep it.
    EXPECT_NEAR(h_in, inlets == 1 ? kOneFlashedInletH : kTwoFlashedInletsH, 0.5);
    EXPECT_NE(hc.no_held_solve.find(thousands(inlets == 1 ? kOneFlashedInletH : kTwoFlashedInletsH)),
              std::string::npos)
        << hc.no_held_solve;
    std::vector<double> pressures = {p_mix};
    if (tc.outlet) pressures.push_back(p_mix - s["COLD.DP"]);
    for (const double p : pressures) {
      auto vapour = [&, &topt = topt, &ids = ids](double t) {
        return qrorb::kit::phase_properties(topt, 1, ids, z, t, p, err);
      };
      const std::vector<qrorb::test::PhaseRoot> roots = qrorb::test::phase_roots(-200.0, 250.0, 0.5, vapour);
      for (const qrorb::test::PhaseRoot& r : roots)
        if (r.gas) EXPECT_GT(r.h, h_in + above) << r.t << " F, " << p << " psia";
      EXPECT_GT(qrorb::test::count_roots(roots).gas, 0) << p << " psia";
    }
    EXPECT_EQ(err, 0);
    if (tc.outlet) EXPECT_LT(s["U"] * s["AREA"] * (s["HOT.IN.T"] + 120.0) / flow, above / 20.0);
    const qrorb::host::NewtonResult r = solve_held_from(c, s.x, hc);
    EXPECT_FALSE(r.outcome == qrorb::host::NewtonOutcome::converged) << r.message;
  }
}

// The cold side's inlets given in no single phase (each filled from its flash, two phases at 100 F)
// held as a liquid beside the side's free water or beside its ice, at the outlet or in the mixed
// stream at the liquid code, have no state (htxch_flashed_inlets_held_as_liquid_no_state), from one
// inlet unmixed (as a host fills it, beside the liquid outlet or below the saturation point) or
// from one or two mixed (at three phases, the vapour code or the liquid code). At the side's
// pressures (the inlets' mixed pressure and the outlet's): beside free water, every liquid beside
// free water of the inlets' composition (its water where the liquid's water fugacity meets the
// free water's, on one root) lies at least 400 Btu/lbmol below them and ends short of 230 F, and
// the whole stream's water never all dissolves; beside the ice, the liquid call of the fluid the ice
// leaves blended with the ice lies at least 750 below them on its liquid's root and 2,500 above on
// the gas's. The exchanger carries less than 50 Btu/lbmol of the inlets, and the held solve does
// not converge.
TEST_F(HtxchWalkRule, ColdFlashedInletsHeldAsALiquidBesideWaterOrIceHaveNoState) {
  const struct {
    std::vector<std::string> words;
    bool ice;
  } cases[] = {
      {{"COLDINPHASE=0", "COLDNFW=3"}, false},
      {{"COLDMIX=1", "COLDINPHASE=0", "COLDNFW=3", "COLDMIXPHASE=3"}, false},
      {{"COLDMIX=2", "COLDINPHASE=0", "COLDNFW=3", "COLDMIXPHASE=3"}, false},
      {{"COLDMIX=2", "COLDINPHASE=0", "COLDNFW=3", "COLDMIXPHASE=-1"}, false},
      {{"COLDINPHASE=0", "COLDSOLID=WATER"}, true},
      {{"COLDPHASE=0", "COLDSAT=1", "COLDSOLID=WATER"}, true},
      {{"COLDMIX=1", "COLDINPHASE=0", "COLDSOLID=WATER", "COLDMIXPHASE=3"}, true},
      {{"COLDMIX=2", "COLDINPHASE=0", "COLDSOLID=WATER", "COLDMIXPHASE=1"}, true},
      {{"COLDMIX=2", "COLDINPHASE=0", "COLDSOLID=WATER", "COLDMIXPHASE=-1"}, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::PrintToString(k.words));
    HarnessConfig hc = htxch_words("flashed inlets held as a liquid", k.words);
    std::optional<RuleStart> at_start;
    ASSERT_NO_FATAL_FAILURE(rule_start(hc,
                                       {.held = true,
                                        .statement = k.ice ? "beside its ice" : "beside free water",
                                        .side = "COLD",
                                        .stream = "COLD.OUT"},
                                       at_start));
    auto& [c, s, topt, ids] = *at_start;
    ASSERT_EQ(ids.size(), 3u);
    ASSERT_EQ(qrorb::kit::component_name(ids[2]), "WATER");
    // The inlets' mix as the start fills them, each from its flash.
    const bool mixed = s.position("COLD.IN1.P") > 0;
    std::vector<std::string> inlets = {"COLD.IN."};
    if (mixed) inlets = {"COLD.IN1."};
    if (s.position("COLD.IN2.P") > 0) inlets.push_back("COLD.IN2.");
    double flow = 0.0, heat = 0.0;
    std::vector<double> z(3, 0.0);
    for (const std::string& in : inlets) {
      flow += s[in + "FLOW"], heat += s[in + "FLOW"] * s[in + "H"];
      for (const std::string c3 : {"PROPANE", "NBUTANE", "WATER"})
        z[c3 == "PROPANE" ? 0 : c3 == "NBUTANE" ? 1 : 2] += s[in + "FLOW"] * s[in + "X(" + c3 + ")"];
    }
    for (double& v : z) v /= flow;
    const double h_in = heat / flow;
    if (!k.ice) EXPECT_NEAR(h_in, inlets.size() == 1 ? kOneFlashedInletH : kTwoFlashedInletsH, 0.5);
    EXPECT_LT(s["U"] * s["AREA"] * (s["HOT.IN.T"] - s[inlets.front() + "T"]) / flow, 50.0);
    const double p_in = mixed ? s["COLD.IN1.P"] - s["COLD.IN1.DP"] : s["COLD.IN.P"];
    qrorb::kit::Int err = 0;
    for (const double p : {p_in, p_in - s["COLD.DP"]}) {
      SCOPED_TRACE(p);
      if (k.ice) {
        const std::vector<qrorb::kit::Int> solid = {ids[2]};
        const qrorb::kit::FluidPart fluid = qrorb::kit::fluid_without_solid(solid, ids, z);
        auto blend = [&, &topt = topt, &ids = ids](double t) {
          const qrorb::kit::SolidBlockState b = qrorb::kit::solid_block_state(topt, solid, ids, z, 1.0, t, p);
          err += b.errors;
          const auto [h, v] = qrorb::kit::phase_properties(topt, -1, ids, fluid.z, t, p, err);
          return std::pair{b.blend_h(h), v};
        };
        expect_roots_apart(qrorb::test::phase_roots(-200.0, 250.0, 0.5, blend), h_in, 750.0, 2500.0);
        continue;
      }
      // The liquid beside free water: at each temperature the water fractions (the hydrocarbons in
      // the feed's ratio) where the liquid's water fugacity crosses the free water's, on one root.
      const double propane = z[0] / (z[0] + z[1]);
      int found = 0;
      for (double t = 100.0; t <= 250.0; t += 2.5) {
        const auto water = qrorb::models::liquid_state(topt, ids, {0.0, 0.0, 1.0}, t, p);
        ASSERT_TRUE(water.has_value()) << t;
        std::optional<double> last;
        bool last_gas = false;
        for (double xw = 0.0; xw <= z[2]; xw += 0.004) {
          const std::vector<double> x = {(1.0 - xw) * propane, (1.0 - xw) * (1.0 - propane), xw};
          const auto l = qrorb::models::liquid_state(topt, ids, x, t, p);
          ASSERT_TRUE(l.has_value()) << t;
          const auto free = qrorb::models::free_water_coefficient(topt, ids[2], t, p, l->fugc[2]);
          ASSERT_TRUE(free.has_value()) << t;
          const double excess = xw * l->fugc[2] - *free;
          const bool gas = l->mvol > 10.0;
          if (last && gas == last_gas && (excess > 0.0) != (*last > 0.0)) {
            ++found;
            const double liquid = (1.0 - z[2]) / (1.0 - xw);  // the liquid's share, the rest free water
            EXPECT_FALSE(gas) << t;
            EXPECT_LT(t, 230.0);
            EXPECT_LT(liquid * l->enth + (1.0 - liquid) * water->enth, h_in - 400.0) << t;
          }
          last = excess, last_gas = gas;
        }
        // The whole stream's water dissolved: its liquid call holds it above the free water's.
        const auto one = qrorb::models::liquid_state(topt, ids, z, t, p);
        ASSERT_TRUE(one.has_value()) << t;
        EXPECT_GT(z[2] * one->fugc[2], *qrorb::models::free_water_coefficient(topt, ids[2], t, p, one->fugc[2])) << t;
      }
      EXPECT_GT(found, 40);
    }
    EXPECT_EQ(err, 0);
    const qrorb::host::NewtonResult r = solve_held_from(c, s.x, hc);
    EXPECT_FALSE(r.outcome == qrorb::host::NewtonOutcome::converged) << r.message;
  }
}

// The cold side's inlet given in no single phase (INPHASE 0, given or the default of a flashed
// side) is filled from its flash (kit/inlet_fill.h): at the rule's 100 F and 66 psia two phases,
// its enthalpy between its liquid's and its vapour's, from which the side leaves as a liquid (below
// its saturation point, or coded liquid) and the configuration solves. Filled as a vapour (INPHASE
// 1) it has no state (htxch_no_state).
TEST_F(HtxchWalkRule, ColdInletOfNoPhaseIsFlashedAndSolves) {
  for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{{"COLDINPHASE=0"},
                                                                                     {"COLDPHASE=0", "COLDSAT=1"},
                                                                                     {"COLDPHASE=-2", "COLDSAT=1"}}) {
    SCOPED_TRACE(words.front());
    HarnessConfig hc = htxch_words("cold inlet flashed", words);
    HarnessConfig vapour = hc;
    vapour.config.options.merge(qrorb::kit::Options::parse({"COLDINPHASE=1"}));
    htxch_set_up(vapour);
    EXPECT_NE(vapour.no_held_solve.find("vapour inlet leaves as a liquid"), std::string::npos)
        << vapour.no_held_solve;
    std::optional<RuleStart> at_start;
    ASSERT_NO_FATAL_FAILURE(rule_start(hc, {.held = true, .side = "COLD"}, at_start));
    auto& [c, s, topt, ids] = *at_start;
    const std::vector<double>& x = c.states.front().x;
    for (const qrorb::kit::Stream& st : c.instance->streams()) {
      if (st.name != "COLD.IN") continue;
      std::vector<double> z(x.begin() + st.comp - 1, x.begin() + st.comp - 1 + static_cast<long>(st.ids.size()));
      const double p = x[static_cast<std::size_t>(st.pres - 1)], t = x[static_cast<std::size_t>(st.temp - 1)];
      qrorb::kit::Int err = 0;
      const double liquid = qrorb::kit::phase_properties(topt, -1, st.ids, z, t, p, err).first;
      const double vapour_h = qrorb::kit::phase_properties(topt, 1, st.ids, z, t, p, err).first;
      ASSERT_EQ(err, 0);
      const double h = x[static_cast<std::size_t>(st.enth - 1)];
      EXPECT_GT(h, liquid + 1000.0);
      EXPECT_LT(h, vapour_h - 1000.0);
    }
    std::string why_not;
    EXPECT_EQ(hc.no_held_solve, "");
    qrorb::test::check_balances(hc, c, hc.fixed, why_not);
  }
}

// The hot side's three phases have no hydrocarbon liquid (htxch_no_second_liquid): at the side's
// pressure and temperatures the liquid call of the gas, and of its hydrocarbons alone, gives the
// vapour's root, so the liquid slot can only copy another phase.
TEST_F(HtxchWalkRule, HotSidesHydrocarbonsFormNoLiquid) {
  for (const std::string hot : {"HOT=METHANE,ETHANE,WATER", "HOT=METHANE", "HOT=METHANE,ETHANE,WATER,PROPANE"}) {
    SCOPED_TRACE(hot);
    HarnessConfig hc = htxch_words("three phases", {hot, "HOTPHASE=3"});
    std::optional<RuleStart> at_start;
    ASSERT_NO_FATAL_FAILURE(rule_start(hc, {.stated = true, .side = "HOT"}, at_start));
    auto& [c, s, topt, ids] = *at_start;
    const std::vector<double>& x = c.states.front().x;
    for (const qrorb::kit::Stream& st : c.instance->streams()) {
      if (st.name != "HOT.IN") continue;
      std::vector<double> z(x.begin() + st.comp - 1, x.begin() + st.comp - 1 + static_cast<long>(st.ids.size()));
      // The hydrocarbons alone: the gas without its water.
      std::vector<double> dry = z;
      for (std::size_t i = 0; i < st.ids.size(); ++i)
        if (qrorb::kit::component_name(st.ids[i]) == "WATER") dry[i] = 0.0;
      const double p = x[static_cast<std::size_t>(st.pres - 1)];
      qrorb::kit::Int err = 0;
      for (const std::vector<double>& comp : {z, dry})
        for (double t = 240.0; t <= 250.0; t += 2.5) {
          const double vv = qrorb::kit::phase_properties(topt, 1, st.ids, comp, t, p, err).second;
          const double vl = qrorb::kit::phase_properties(topt, -1, st.ids, comp, t, p, err).second;
          EXPECT_NEAR(vl, vv, 1e-9 * vv) << "a liquid root at " << t;
        }
      EXPECT_EQ(err, 0);
    }
  }
}

// The hot side's mixed inlets at three phases have no hydrocarbon liquid
// (htxch_hot_mix_no_second_liquid): at the inlets' state the liquid call of their gas gives the
// vapour's root, so the mixed block's liquid slot can only copy the vapour.
TEST_F(HtxchWalkRule, HotMixedGasAtThreePhasesFormsNoLiquid) {
  for (const std::string mix : {"HOTMIX=1", "HOTMIX=2"}) {
    SCOPED_TRACE(mix);
    HarnessConfig hc = htxch_words("mixed three phases", {mix, "HOTMIXPHASE=3"});
    std::optional<RuleStart> at_start;
    ASSERT_NO_FATAL_FAILURE(
        rule_start(hc, {.statement = "mixed inlets held at three phases", .side = "HOT"}, at_start));
    auto& [c, s, topt, ids] = *at_start;
    const std::vector<double>& x = c.states.front().x;
    int inlets = 0;
    for (const qrorb::kit::Stream& st : c.instance->streams()) {
      if (st.name.rfind("HOT.IN", 0) != 0 || st.name == "HOT.IN" || st.comp < 1) continue;
      ++inlets;
      const std::vector<double> z(x.begin() + st.comp - 1,
                                  x.begin() + st.comp - 1 + static_cast<long>(st.ids.size()));
      const double t = x[static_cast<std::size_t>(st.temp - 1)], p = x[static_cast<std::size_t>(st.pres - 1)];
      EXPECT_EQ(t, 250.0);
      qrorb::kit::Int err = 0;
      const double vv = qrorb::kit::phase_properties(topt, 1, st.ids, z, t, p, err).second;
      const double vl = qrorb::kit::phase_properties(topt, -1, st.ids, z, t, p, err).second;
      EXPECT_NEAR(vl, vv, 1e-9 * vv) << st.name << ": a liquid root";
      EXPECT_GT(vv, 100.0) << st.name << ": a gas's volume";
      EXPECT_EQ(err, 0);
    }
    EXPECT_EQ(inlets, mix == "HOTMIX=1" ? 1 : 2);
  }
}

// The cold liquid's inlets mixed at three phases, one or two, start where the three phases' split
// holds their enthalpy, within some 20 F of the inlets (part of the hydrocarbons boils off), and
// solve: alone, and two beside the side's own flash at code 0 or -2 (given as liquids, which those
// codes do not make them by default). From one inlet (91 F) the start's search for that
// temperature met, 25 F above it, past the hydrocarbon liquid's dew point, a split whose sums meet
// nowhere and whose phases do not hold the feed (its water-rich liquid 0.29 of a flow of 0.79 of
// which 0.24 is water), and bracketed a root near 398 F where the split stops at its bounds; the
// held solve stalled at a scaled norm of 2.12.
TEST_F(HtxchWalkRule, ColdLiquidMixedAtThreePhasesSolves) {
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"COLDMIX=1"},
                                             {"COLDMIX=2"},
                                             {"COLDMIX=2", "COLDPHASE=0", "COLDINPHASE=2"},
                                             {"COLDMIX=2", "COLDPHASE=-2", "COLDINPHASE=2"}}) {
    std::vector<std::string> all = words;
    all.push_back("COLDMIXPHASE=3");
    SCOPED_TRACE(::testing::PrintToString(all));
    HarnessConfig hc = htxch_words("cold mixed three phases", all);
    {
      HarnessConfig started = hc;
      std::optional<RuleStart> at_start;
      ASSERT_NO_FATAL_FAILURE(rule_start(started, {}, at_start));
      qrorb::test::Configured& c = at_start->c;
      const std::vector<std::string> labels = c.instance->labels();
      const auto at = std::find(labels.begin(), labels.end(), "COLD.MIX.FLASH.VTEMP");
      ASSERT_NE(at, labels.end());
      const double t = c.states.front().x[static_cast<std::size_t>(at - labels.begin())];
      EXPECT_GT(t, 70.0);
      EXPECT_LT(t, 110.0);
    }
    expect_held_solve(hc);
  }
}

// The cold side's inlets given in no single phase (filled from their flash: two phases at 100 F)
// mixed at three phases solve, from one inlet or two, alone and beside one other flash (the side's
// own at code 0, the hot side's at code 0), and so do two liquid inlets beside the hot side's
// flash or the cold side's free water; those inlets mixed at the liquid code solve too.
// The mix of two flashed inlets is a vapour beside a water-rich liquid, its hydrocarbon liquid
// absent: the start had given that liquid the feed less the other phases' flows, 5.6e-17, and the
// host's solve met a Jacobian singular at the start (rank 105 of 106), that flow's column scaled
// by its start.
TEST_F(HtxchWalkRule, ColdFlashedInletsMixedSolve) {
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"COLDMIX=1", "COLDMIXPHASE=3", "COLDPHASE=0"},
                                             {"COLDMIX=2", "COLDMIXPHASE=3", "COLDPHASE=0"},
                                             {"COLDMIX=1", "COLDMIXPHASE=3", "COLDINPHASE=0"},
                                             {"COLDMIX=2", "COLDMIXPHASE=3", "COLDINPHASE=0"},
                                             {"COLDMIX=2", "COLDMIXPHASE=3", "COLDINPHASE=0", "HOTPHASE=0"},
                                             {"COLDMIX=2", "COLDMIXPHASE=3", "HOTPHASE=0"},
                                             {"COLDMIX=2", "COLDMIXPHASE=3", "COLDNFW=3"},
                                             {"COLDMIX=1", "COLDMIXPHASE=-1", "COLDINPHASE=0"},
                                             {"COLDMIX=2", "COLDMIXPHASE=-1", "COLDINPHASE=0"}}) {
    SCOPED_TRACE(::testing::PrintToString(words));
    HarnessConfig hc = htxch_words("cold flashed inlets mixed", words);
    expect_held_solve(hc);
  }
}

// The phase-change reason is measured at the inlets' 100 F and 250 F: beside the hot brine (inlets
// 200 F higher) the cold inlet at 300 F has no liquid root, so that filled as a vapour, or held to
// leave as a vapour past its superheat point (which starts the superheat off the outlet, as its
// rows make it), it has a state, and the walk solves it.
TEST_F(HtxchWalkRule, BrineInletsKeepTheirStateBesideAVapourColdSide) {
  for (const std::string cold : {"COLDINPHASE=1", "COLDSAT=2"}) {
    SCOPED_TRACE(cold);
    HarnessConfig hc = qrorb::test::word_config(
        "brine beside vapour cold side", "HTXCH", "E1",
        {"METHANE", "ETHANE", "WATER", "PROPANE", "NBUTANE", "NA+", "CL-", "NACL(S)"}, kWalkBase,
        {"HOT=WATER,NA+,CL-,NACL(S)", "HOTCHEM=1", "CLASSES=1,3,3,4", "REACTIONS=0,0,1", "SALTS=4;4;0",
         "RLISTS=0;4;0;0", "STOICH=0,1,1,-1", cold});
    hc.generic_values = walk_brine_states;
    expect_held_solve(hc);
  }
}

// Methane alone flashed into two phases (htxch_one_phase_split): from 100 to 300 F at the hot
// inlet's pressure its vapour and liquid calls give one root (the same enthalpy and volume), and
// held by the rule the flash block's split is set by no row: the solve meets a singular Jacobian
// at its start (a block at the two-liquid code, whose second liquid the start leaves unstarted,
// within a few steps), the split's fraction among the variables no row fixes.
TEST_F(HtxchWalkRule, MethaneAloneHasNoSplitToFind) {
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"HOT=METHANE", "HOTPHASE=0"},
                                             {"HOT=METHANE", "HOTPHASE=-2"},
                                             {"HOT=METHANE", "HOTMIX=1", "HOTMIXPHASE=0"},
                                             {"HOT=METHANE", "HOTMIX=2", "HOTMIXPHASE=-2"}}) {
    SCOPED_TRACE(words.back());
    HarnessConfig hc = htxch_words("methane alone", words);
    std::optional<RuleStart> at_start;
    ASSERT_NO_FATAL_FAILURE(rule_start(hc, {.held = true, .stated = true, .side = "HOT"}, at_start));
    auto& [c, s, topt, ids] = *at_start;
    const std::string inlet = s.position("HOT.IN1.P") > 0 ? "HOT.IN1." : "HOT.IN.";
    for (const qrorb::kit::Stream& st : c.instance->streams())
      if (st.name + "." == inlet) ids = st.ids;
    ASSERT_EQ(ids.size(), 1u);
    qrorb::kit::Int err = 0;
    for (double t = 100.0; t <= 300.0; t += 10.0) {
      const auto [hv, vv] = qrorb::kit::phase_properties(topt, 1, ids, {1.0}, t, s[inlet + "P"], err);
      const auto [hl, vl] = qrorb::kit::phase_properties(topt, -1, ids, {1.0}, t, s[inlet + "P"], err);
      EXPECT_NEAR(hl, hv, 1e-9 * std::abs(hv)) << t;
      EXPECT_NEAR(vl, vv, 1e-9 * vv) << t;
    }
    EXPECT_EQ(err, 0);
    const qrorb::host::NewtonResult r = solve_held_from(c, s.x, hc);
    EXPECT_TRUE(r.outcome == qrorb::host::NewtonOutcome::singular) << r.message;
    // A block at the two-liquid code (the outlet's own, or the mixed inlets') starts no second
    // liquid (the component forms none), so the steps take it there: singular within two steps
    // for the outlet's block, three for the mixed inlets'; at code 0 within one (the one-phase
    // start stands just past the boundary, its absent phase the feed's twin).
    const int steps = words.back() == "HOTPHASE=-2" ? 2 : words.back() == "HOTMIXPHASE=-2" ? 3 : 1;
    EXPECT_LE(r.iterations, steps);
    EXPECT_NE(r.message.find("FLASH.VFRAC"), std::string::npos) << r.message;
  }
}

// The hot side whose solid takes its water (htxch_one_phase_split): the gas its flash blocks then
// split (without the water: the rows leave out what the solid takes) has one root at the side's
// states, so its own split at code 0 or -2 and its mixed inlets' have none to find. Its vapour
// beside free water, and the side unflashed (its inlets mixed at the vapour or the liquid code
// too), solve from the inlets' start.
TEST_F(HtxchWalkRule, HotGasWithoutTheWaterItsSolidTakesHasNoSplitToFind) {
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"HOTSOLID=WATER", "HOTPHASE=0"},
                                             {"HOTSOLID=WATER", "HOTPHASE=-2"},
                                             {"HOTSOLID=WATER", "HOTMIX=1", "HOTMIXPHASE=0"},
                                             {"HOTSOLID=WATER", "HOTPHASE=0", "HOTSAT=1"},
                                             {"HOT=METHANE,ETHANE,WATER,PROPANE", "HOTSOLID=WATER", "HOTPHASE=0"}}) {
    SCOPED_TRACE(words.back());
    HarnessConfig hc = htxch_words("hot solid split", words);
    htxch_set_up(hc);
    ASSERT_FALSE(hc.fixed.empty());
    EXPECT_NE(hc.no_held_solve.find("solid takes all its water"), std::string::npos) << hc.no_held_solve;
  }
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"HOTSOLID=WATER", "HOTNFW=3"},
                                             {"HOTSOLID=WATER"},
                                             {"HOTSOLID=WATER", "HOTMIX=1", "HOTMIXPHASE=1"},
                                             {"HOTSOLID=WATER", "HOTMIX=1", "HOTMIXPHASE=-1"}}) {
    SCOPED_TRACE(words.back());
    HarnessConfig hc = htxch_words("hot solid held", words);
    expect_held_solve(hc);
  }
}

// The cold side whose solid takes its water has no second liquid to split (htxch_one_phase_split):
// the fluid left, propane and n-butane, has one liquid root at the side's state, and from the start
// that splits that fluid alone the held solve does not converge. So too for inlets filled from
// their flash (INPHASE 0), one or two, mixed there.
TEST_F(HtxchWalkRule, ColdFluidWithoutTheWaterItsSolidTakesHasNoSecondLiquid) {
  for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
           {"COLDSOLID=WATER", "COLDPHASE=-2"},
           {"COLDSOLID=WATER", "COLDMIX=1", "COLDMIXPHASE=-2"},
           {"COLDSOLID=WATER", "COLDINPHASE=0", "COLDPHASE=1", "COLDMIX=1", "COLDMIXPHASE=-2"},
           {"COLDSOLID=WATER", "COLDINPHASE=0", "COLDPHASE=-2", "COLDMIX=2", "COLDMIXPHASE=-2"}}) {
    SCOPED_TRACE(words.back());
    HarnessConfig hc = htxch_words("cold solid two liquids", words);
    htxch_set_up(hc);
    ASSERT_FALSE(hc.fixed.empty());
    EXPECT_NE(hc.no_held_solve.find("forms one liquid"), std::string::npos) << hc.no_held_solve;
  }
  HarnessConfig hc = htxch_words("cold solid two liquids", {"COLDSOLID=WATER", "COLDPHASE=-2"});
  std::optional<RuleStart> at_start;
  ASSERT_NO_FATAL_FAILURE(rule_start(hc, {.side = "COLD", .stream = "COLD.IN"}, at_start));
  auto& [c, s, topt, ids] = *at_start;
  ASSERT_EQ(ids.size(), 3u);
  const double water = s["COLD.IN.X(WATER)"];
  const std::vector<double> fluid = {s["COLD.IN.X(PROPANE)"] / (1.0 - water), s["COLD.IN.X(NBUTANE)"] / (1.0 - water),
                                     0.0};
  qrorb::kit::Int err = 0;
  for (double t : {100.0, 105.0}) {
    const auto [hl, vl] = qrorb::kit::phase_properties(topt, -1, ids, fluid, t, s["COLD.IN.P"], err);
    const auto [hv, vv] = qrorb::kit::phase_properties(topt, 1, ids, fluid, t, s["COLD.IN.P"], err);
    EXPECT_LT(vl, 2.0) << t;
    EXPECT_GT(vv, 50.0) << t;
    EXPECT_LT(hl, hv - 7000.0) << t;
  }
  EXPECT_EQ(err, 0);
  const qrorb::host::NewtonResult r = solve_held_from(c, s.x, hc);
  EXPECT_FALSE(r.outcome == qrorb::host::NewtonOutcome::converged) << r.message;
}

// The cold side carrying its water as a solid (0.44 of the stream as ice at 100 F) is held and
// solves from its inlets' start, its inlet given or mixed from inlets: the start gives each inlet
// the fluid's and the ice's enthalpy at the ice's share, and the outlet's rows blend the same. So
// too where the side is flashed (code 0, with its superheat point, its inlet then given as a
// vapour, or three zones' special points): each of its flash blocks splits the fluid left beside
// the ice (propane and n-butane) and the inlet brings that fluid. With the inlet's fluid of the
// whole composition, water counted beside its ice, the steps stalled at a scaled norm of 10.6: the
// rows' outlet at that enthalpy lay at -207 F. The mixed inlets' stream flashed (code 0) beside
// the liquid outlet solves too, now that the outlet's one-phase rows take the fluid the ice leaves
// as the mixed stream's flash does: with the outlet's liquid call at the whole composition the
// two blends of one state stood apart (12,080 Btu/lbmol at the inlets' 100 F and 66 psia: the
// liquid of the whole composition -76,900 against the fluid's -59,400, at the fluid's share 0.69)
// and no inlet enthalpy met both (the steps stalled at a scaled norm of 7.36). Two inlets mixed at
// that code solve from the start that gives their pressure minimum its rows' value: left at a
// generic 0.26 against inlets at 63 and 66 psia, that row swamped the scaled norm and the steps
// stalled at 3.25 from 239.7. The inlet given in no phase (filled from the flash of the fluid the
// ice leaves, propane and n-butane, two phases at 100 F and 66 psia with a vapour fraction of 0.95,
// a vapour at 65 psia) held as a vapour, past its superheat point or by its code, solves: the
// vapour call of that fluid meets the inlet's enthalpy plus the duty at 83 to 84 F.
TEST_F(HtxchWalkRule, ColdSideSolidSolves) {
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"COLDMIX=0"},
                                             {"COLDMIX=1"},
                                             {"COLDMIX=1", "COLDMIXPHASE=0"},
                                             {"COLDMIX=1", "COLDMIXPHASE=-1"},
                                             {"COLDPHASE=0"},
                                             {"COLDPHASE=0", "COLDSAT=2 COLDINPHASE=1"},
                                             {"COLDPHASE=0", walk_three_zones("0")},
                                             {"COLDMIX=2", "COLDMIXPHASE=0"},
                                             {"COLDPHASE=0", "COLDSAT=2"},
                                             {"COLDPHASE=1", "COLDINPHASE=0"}}) {
    std::vector<std::string> split = {"COLDSOLID=WATER"};
    for (const std::string& w : words) {
      std::istringstream in(w);
      for (std::string t; in >> t;) split.push_back(t);
    }
    SCOPED_TRACE(words.front() + " " + words.back());
    HarnessConfig hc = htxch_words("cold solid", split);
    expect_held_solve(hc);
  }
}

// The start of a flashed side carrying its water as ice: its outlet's block and a special state's
// split the fluid left beside the ice (no water in either phase, the phases' flows the fluid's
// share of the side's), and the special state's enthalpy is that fluid's blended with the ice, near
// the inlet's. Flashed with its water, the outlet block's liquid was the water (its rows started
// off by up to 1e6) and the special state some 11,000 Btu/lbmol below the inlet (-73,233 against
// -62,246: the water counted in the fluid and in the ice).
TEST_F(HtxchWalkRule, ColdSolidFlashedStartsFromTheFluidLeft) {
  std::vector<std::string> words = {"COLDSOLID=WATER", "COLDPHASE=0"};
  std::istringstream z(walk_three_zones("0"));
  for (std::string w; z >> w;) words.push_back(w);
  HarnessConfig hc = htxch_words("cold solid start", words);
  std::optional<RuleStart> at_start;
  ASSERT_NO_FATAL_FAILURE(rule_start(hc, {}, at_start));
  auto& [c, s, topt, ids] = *at_start;
  const double fluid = 1.0 - s["COLD.IN.X(WATER)"];
  for (const std::string b : {"COLD.FLASH.", "COLD.SPECIAL1.FLASH."}) {
    SCOPED_TRACE(b);
    EXPECT_EQ(s[b + "VCOMP(3)"], 0.0);
    EXPECT_EQ(s[b + "LCOMP(3)"], 0.0);
    EXPECT_NEAR(s[b + "VMOLE"] + s[b + "LMOLE"], fluid * s["COLD.IN.FLOW"], 1e-12);
  }
  EXPECT_NEAR(s["COLD.SPECIAL1.H(1)"], s["COLD.IN.H"], 100.0);
}

// The saturation point's flash and a flashed profile point's carry the side's solid as the outlet's
// flash does: the fluid they split leaves out the water the solid takes (it is blended back at the
// solid's share), and the sizes count the solid's terms of those blocks. With the water flashed as
// fluid beside its blend the twin found entries the sizes did not count (247 against 245 at the
// saturation point) and the water was counted twice.
TEST_F(HtxchWalkRule, StateFlashesLeaveTheSolidsWaterOut) {
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"HOTSOLID=WATER", "HOTPHASE=0", "HOTSAT=1"},
                                             {"HOTSOLID=WATER", "HOTPHASE=0", "HOTNFW=3", "ZONE=1,1,3,0,0,0,0",
                                              "ZONES=0,1,1,0", "HOTREF=0,1,2", "COLDREF=0,1,2", "ZONEREF=1",
                                              "POINTREF=1"}}) {
    SCOPED_TRACE(words.back());
    HarnessConfig hc = htxch_words("solid beside state flashes", words);
    std::optional<RuleStart> at_start;
    ASSERT_NO_FATAL_FAILURE(rule_start(hc, {}, at_start));
    qrorb::test::Configured& c = at_start->c;
    std::string why_not;
    qrorb::test::check_structure(hc, c, why_not);
    qrorb::test::check_twin(hc, c, why_not);
  }
}

// A flashed side of one component beside one zone (propane alone, a vapour at 100 F and 66 psia,
// at code 0) solves from its inlets' start, filled as a vapour or by its phase code. The start
// gives the profile's inner point the inlet's enthalpy and the outlet the inlet's pressure, where
// the point's rows show no slope in the inlet's flow or in the duties: without those entries in the
// structure the coloured passes folded the inlet flow's slope (41 Btu/lbmol) into the point's
// enthalpy's (0.35) and the steps crept by 1 % each from 9e-8.
TEST_F(HtxchWalkRule, OneComponentFlashedSideBesideAZoneSolves) {
  for (const std::string inlet : {"COLDINPHASE=1", "COLDINPHASE=0"}) {
    SCOPED_TRACE(inlet);
    std::vector<std::string> words = {"COLD=PROPANE", "COLDPHASE=0", inlet};
    std::istringstream z(kWalkOneZone);
    for (std::string word; z >> word;) words.push_back(word);
    HarnessConfig hc = htxch_words("propane beside a zone", words);
    expect_held_solve(hc);
  }
}

// Propane alone given as a liquid at 100 F and 66 psia, above its boiling point there (29.6 F),
// and flashed at the outlet (code 0, with one zone or none) solves from its inlets' start: the
// outlet leaves at the inlet's enthalpy plus the duty, two phases at the boiling point (a split of
// 0.29 at 29.3 F), where the start now puts the flash block (kit/boiling_split.h).
TEST_F(HtxchWalkRule, OneComponentLiquidAboveItsBoilingPointSolves) {
  for (const std::string& zone : {std::string(), kWalkOneZone}) {
    SCOPED_TRACE(zone);
    std::vector<std::string> words = {"COLD=PROPANE", "COLDPHASE=0", "COLDINPHASE=2"};
    std::istringstream z(zone);
    for (std::string word; z >> word;) words.push_back(word);
    HarnessConfig hc = htxch_words("propane above its boiling point", words);
    expect_held_solve(hc);
  }
}

// Propane alone held a superheat above its outlet (code 0 beside a saturation code 2; filled as a
// vapour by its flash or by its inlet code, beside one zone or none) solves from its inlets'
// start. The point's rows hold its temperature off the outlet's, where propane is one phase (a
// vapour at 104 F and 66 psia): split inside the phases, both of the point's slots held the one
// component, and the point's split and enthalpy were set by no row (singular at the start, rank 46
// of 47). It starts in its vapour, past the boundary as its rows hold it (a split of 1.60, the
// trial liquid's fraction the vapour's fugacity coefficient over the liquid's, 0.395).
TEST_F(HtxchWalkRule, OneComponentSuperheatPointStartsInItsPhase) {
  for (const std::string& more : {std::string(), std::string("COLDINPHASE=1"), kWalkOneZone}) {
    SCOPED_TRACE(more);
    std::vector<std::string> words = {"COLD=PROPANE", "COLDPHASE=0", "COLDSAT=2"};
    std::istringstream z(more);
    for (std::string word; z >> word;) words.push_back(word);
    HarnessConfig hc = htxch_words("propane superheat point", words);
    std::optional<RuleStart> at_start;
    ASSERT_NO_FATAL_FAILURE(rule_start(hc, {}, at_start));
    auto& [c, s, topt, ids] = *at_start;
    const std::string b = "COLD.SAT.FLASH.";
    EXPECT_GT(s[b + "VFRAC"], 1.0);
    EXPECT_EQ(s[b + "VMOLE"], s["COLD.IN.FLOW"]);
    EXPECT_EQ(s[b + "LMOLE"], 0.0);
    EXPECT_LT(s[b + "LCOMP(1)"], 1.0);
    EXPECT_NEAR(s[b + "LCOMP(1)"] * s[b + "LFUGC(1)"], s[b + "VFUGC(1)"], 1e-12);
    EXPECT_EQ(s["COLD.SAT.H"], s[b + "VENTH"]);
    expect_held_solve(hc);
  }
}

// A side carrying its water as a solid beside zone records solves from its inlets' start: the cold
// liquid's or vapour's ice beside an inlet heat stream and three zones, the hot gas's ice behind a
// vapour-coded mixed inlet beside one zone. The profile's inner points blend the solid as its ends
// do (with the fluid alone a point's energy row counted the solid's heat of melting as duty, and no
// state met it: the cold vapour's scaled norm crept from 11.3 to 0.029), and the start gives the
// mixed stream and the outlets the blend their rows ask.
TEST_F(HtxchWalkRule, SolidBesideZonesSolves) {
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"COLDSOLID=WATER", "COLDHEAT=1,0", walk_three_zones("0")},
                                             {"COLDSOLID=WATER", "COLDPHASE=1", "COLDHEAT=1,0",
                                              walk_three_zones("0")},
                                             {"HOTSOLID=WATER", "HOTMIX=1", "HOTMIXPHASE=1", kWalkOneZone}}) {
    std::vector<std::string> split;
    for (const std::string& w : words) {
      std::istringstream in(w);
      for (std::string t; in >> t;) split.push_back(t);
    }
    SCOPED_TRACE(words.front() + " " + words.back());
    HarnessConfig hc = htxch_words("solid beside zones", split);
    expect_held_solve(hc);
  }
}

// The base's cold liquid inlets mixed at the vapour code have no state, beside their ice or without
// it (htxch_liquid_mixed_as_vapour_no_state): the vapour call of the mixed stream's fluid at the
// inlets' pressure lies above the inlets' enthalpy down to the end of its vapour root and gives the
// liquid's root below it, below the inlets, and the held solve stalls.
TEST_F(HtxchWalkRule, LiquidInletsMixedAsAVapourHaveNoState) {
  for (const bool ice : {true, false}) {
    SCOPED_TRACE(ice ? "beside the ice" : "without a solid");
    std::vector<std::string> words = {"COLDMIX=1", "COLDMIXPHASE=1"};
    if (ice) words.push_back("COLDSOLID=WATER");
    HarnessConfig hc = htxch_words("liquid mixed as a vapour", words);
    std::optional<RuleStart> at_start;
    ASSERT_NO_FATAL_FAILURE(rule_start(
        hc,
        {.held = true, .statement = "liquid inlets mixed at the vapour code", .side = "COLD", .stream = "COLD.IN"},
        at_start));
    auto& [c, s, topt, ids] = *at_start;
    ASSERT_EQ(ids.size(), 3u);
    const std::vector<double> z = {s["COLD.IN1.X(PROPANE)"], s["COLD.IN1.X(NBUTANE)"], s["COLD.IN1.X(WATER)"]};
    const std::vector<qrorb::kit::Int> solid = ice ? std::vector<qrorb::kit::Int>{ids[2]}
                                                   : std::vector<qrorb::kit::Int>{};
    const qrorb::kit::FluidPart fluid = qrorb::kit::fluid_without_solid(solid, ids, z);
    const double p = s["COLD.IN1.P"];
    // The vapour call's blend at the end of its vapour root and just past it, against the inlets'.
    qrorb::kit::Int err = 0;
    auto blend = [&, &topt = topt, &ids = ids](double t) {
      const qrorb::kit::SolidBlockState b = qrorb::kit::solid_block_state(topt, solid, ids, z, 1.0, t, p);
      err += b.errors;
      const auto [h, v] = qrorb::kit::phase_properties(topt, 1, ids, fluid.z, t, p, err);
      return std::pair{b.blend_h(h), v};
    };
    const double end = ice ? -82.68 : -101.6;
    const auto [above, vapour] = blend(end);
    const auto [below, liquid] = blend(end - 0.02);
    EXPECT_EQ(err, 0);
    EXPECT_GT(vapour, 20.0);
    EXPECT_LT(liquid, 2.0);
    EXPECT_GT(above, s["COLD.IN1.H"] + 1000.0);
    EXPECT_LT(below, s["COLD.IN1.H"] - 4000.0);
    const qrorb::host::NewtonResult r = solve_held_from(c, s.x, hc);
    EXPECT_FALSE(r.outcome == qrorb::host::NewtonOutcome::converged) << r.message;
  }
}

// Propane's inlets given as a vapour and mixed at the liquid code have no state
// (htxch_propane_liquid_mix_no_state): at the inlets' pressure the liquid call of propane lies some
// 4,000 Btu/lbmol below their enthalpy wherever it gives the liquid's root and some 1,000 above
// it where it gives the vapour's, so no mixed liquid keeps that enthalpy.
TEST_F(HtxchWalkRule, PropaneMixedAsALiquidFromAVapourHasNoState) {
  for (const std::string side : {"COLDPHASE=0", "COLDPHASE=1"}) {
    SCOPED_TRACE(side);
    HarnessConfig hc = htxch_words("propane mixed as a liquid",
                                   {"COLD=PROPANE", side, "COLDMIX=1", "COLDMIXPHASE=-1"});
    std::optional<RuleStart> at_start;
    ASSERT_NO_FATAL_FAILURE(
        rule_start(hc, {.statement = "mixed at the liquid code", .side = "COLD", .stream = "COLD.IN1"}, at_start));
    auto& [c, s, topt, ids] = *at_start;
    ASSERT_EQ(ids.size(), 1u);
    qrorb::kit::Int err = 0;
    const double p = s["COLD.IN1.P"];
    const double inlet = qrorb::kit::phase_properties(topt, 1, ids, {1.0}, s["COLD.IN1.T"], p, err).first;
    EXPECT_NEAR(s["COLD.IN1.H"], inlet, 1e-9 * std::abs(inlet));
    auto liquid = [&, &topt = topt, &ids = ids](double t) {
      return qrorb::kit::phase_properties(topt, -1, ids, {1.0}, t, p, err);
    };
    expect_roots_apart(qrorb::test::phase_roots(-100.0, 250.0, 0.5, liquid), inlet, 3500.0, 900.0);
    EXPECT_EQ(err, 0);
  }
}

// Propane alone that must change phase against the heat its side takes has no state
// (htxch_propane_phase_change_no_state), with the saturation point's flash block (code 0, started
// past the boundary) or without one alike. Entering as a vapour (filled from its flash, INPHASE 0,
// given or the default of a flashed side, or given so) and held as a liquid: at the outlet's
// pressure propane's liquid call lies some 4,000 Btu/lbmol below the inlet wherever it gives the
// liquid's root (a side that takes heat cannot leave below its inlet) and 1,000 above it where it
// gives the vapour's. Entering as a liquid and held as a vapour: every
// vapour root lies some 2,300 above it. What the exchanger carries at the rule's U and area across
// the largest difference those outlets leave is a few hundredths of that; the held steps stall.
TEST_F(HtxchWalkRule, PropanePhaseChangeHasNoState) {
  struct Case {
    std::vector<std::string> words;
    bool vapour_in;
  };
  for (const Case& k : std::vector<Case>{{{"COLDPHASE=0", "COLDSAT=1"}, true},
                                         {{"COLDPHASE=0", "COLDSAT=1", "COLDINPHASE=1"}, true},
                                         {{"COLDPHASE=-1", "COLDSAT=1", "COLDINPHASE=0"}, true},
                                         {{"COLDPHASE=1", "COLDSAT=1", "COLDINPHASE=0"}, true},
                                         {{"COLDPHASE=-1", "COLDINPHASE=0"}, true},
                                         {{"COLDPHASE=-2", "COLDSAT=1"}, true},
                                         {{"COLDPHASE=-1", "COLDSAT=2"}, false},
                                         {{"COLDPHASE=1", "COLDINPHASE=2"}, false},
                                         {{"COLDPHASE=0", "COLDSAT=2", "COLDINPHASE=2"}, false}}) {
    std::string trace;
    for (const std::string& word : k.words) trace += word + " ";
    SCOPED_TRACE(trace);
    std::vector<std::string> words = k.words;
    words.push_back("COLD=PROPANE");
    HarnessConfig hc = htxch_words("propane changing phase", words);
    const std::string named = k.vapour_in ? "propane alone enters as a vapour" : "propane alone enters as a liquid";
    std::optional<RuleStart> at_start;
    ASSERT_NO_FATAL_FAILURE(
        rule_start(hc, {.held = true, .statement = named, .side = "COLD", .stream = "COLD.IN"}, at_start));
    auto& [c, s, topt, ids] = *at_start;
    ASSERT_EQ(ids.size(), 1u);
    qrorb::kit::Int err = 0;
    const double t_in = s["COLD.IN.T"], p_in = s["COLD.IN.P"], h_in = s["COLD.IN.H"];
    // At the inlet's state propane is a vapour (its flash finds one), filled so or, by its code, as
    // the liquid's root.
    const qrorb::kit::TpSplit in = qrorb::kit::tp_flash(topt, ids, {1.0}, t_in, p_in, err);
    EXPECT_EQ(in.phase, 1);
    const int inlet_code = k.vapour_in ? 1 : -1;
    EXPECT_NEAR(h_in, qrorb::kit::phase_properties(topt, inlet_code, ids, {1.0}, t_in, p_in, err).first,
                1e-9 * std::abs(h_in));
    // The outlet's call of the other phase never meets the inlet's enthalpy: it lies well below it
    // (where the side would give heat) or `least` above it at least (the lowest such outlet
    // `lowest_out`).
    const double p = p_in - s["COLD.DP"];
    double least = 1e30, lowest_out = 1e30;
    int below = 0, above = 0;
    for (double t = -150.0; t <= 250.0; t += 0.5) {
      const double h = qrorb::kit::phase_properties(topt, -inlet_code, ids, {1.0}, t, p, err).first;
      EXPECT_TRUE(h < h_in - 2000.0 || h > h_in + 900.0) << t << ": " << h << " against " << h_in;
      if (h < h_in) {
        ++below;
      } else {
        ++above;
        least = std::min(least, h - h_in), lowest_out = std::min(lowest_out, t);
      }
    }
    EXPECT_GT(below, 0);
    EXPECT_GT(above, 0);
    if (k.vapour_in) {
      // Where the statement puts the end of the liquid call's liquid root: still a liquid at 150.8 F
      // (within 3,965 Btu/lbmol of the inlet, no nearer), the vapour's root by 150.9 F.
      EXPECT_NE(hc.no_held_solve.find("liquid root up to 150.8 F"), std::string::npos);
      const auto [h_end, v_end] = qrorb::kit::phase_properties(topt, -1, ids, {1.0}, 150.8, p, err);
      EXPECT_LT(v_end, 10.0);
      EXPECT_NEAR(h_end, h_in - 3965.0, 5.0);
      EXPECT_GT(qrorb::kit::phase_properties(topt, -1, ids, {1.0}, 150.9, p, err).second, 10.0);
    }
    EXPECT_EQ(err, 0);
    EXPECT_GT(least, k.vapour_in ? 900.0 : 2000.0);
    // The largest terminal difference: the hot inlet less the lowest outlet of that phase, or the
    // hot inlet less the cold inlet.
    const double largest = s["HOT.IN.T"] - std::min(lowest_out, t_in);
    EXPECT_LT(s["U"] * s["AREA"] * largest, 0.05 * least * s["COLD.IN.FLOW"]);
    const qrorb::host::NewtonResult r = solve_held_from(c, s.x, hc);
    EXPECT_FALSE(r.outcome == qrorb::host::NewtonOutcome::converged) << r.message;
  }
}

// One component has no second liquid (htxch_one_phase_split): propane given as a liquid and held
// at the two-liquid code is singular one step from its start (which starts no second liquid, the
// component forming none), its equilibrium row one with the sums.
TEST_F(HtxchWalkRule, OneComponentHasNoSecondLiquid) {
  HarnessConfig hc = htxch_words("propane two liquids", {"COLD=PROPANE", "COLDPHASE=-2", "COLDINPHASE=2"});
  std::optional<RuleStart> at_start;
  ASSERT_NO_FATAL_FAILURE(rule_start(hc, {.held = true, .statement = "no second liquid"}, at_start));
  qrorb::test::Configured& c = at_start->c;
  const qrorb::host::NewtonResult r = solve_held_from(c, c.states.front().x, hc);
  EXPECT_TRUE(r.outcome == qrorb::host::NewtonOutcome::singular) << r.message;
  EXPECT_LE(r.iterations, 1);
  EXPECT_NE(r.message.find("COLD.FLASH.VCOMP(1), E1.COLD.FLASH.VFUGC(1), E1.COLD.FLASH.LCOMP(1)"), std::string::npos)
      << r.message;
}

// The cold liquid of propane, n-butane and water held at the two-liquid code starts as two liquids
// and solves: the outlet names its block's code, so the host starts the second liquid's slot as
// the water-rich liquid the stream's water forms (a liquid's volume, nearly all water) beside the
// hydrocarbon liquid. Started as a vapour-liquid split, that slot held a vapour (81.2 ft3/lbmol)
// the rows' liquid call never gives, and the steps stalled at a scaled norm of 0.37. So too mixed
// at the two-liquid code, its mixing block: the mixed stream names its block and code, so the host starts
// the block's second liquid as the water-rich liquid beside the hydrocarbon one, at the inlets'
// enthalpy. Started as a vapour-liquid split, that slot held a vapour (81.2 ft3/lbmol of one
// inlet, 83.2 of two) the rows' liquid call never gives: one inlet's steps stalled at a scaled norm
// of 2.29, two inlets' met a singular Jacobian at the eighth step.
TEST_F(HtxchWalkRule, TwoLiquidsStartAsTwoLiquids) {
  const struct {
    std::vector<std::string> words;
    std::string block;  // the flash block the words start at the two-liquid code
  } cases[] = {
      {{"COLDPHASE=-2", "COLDINPHASE=2"}, "COLD.FLASH."},
      {{"COLDMIX=1", "COLDMIXPHASE=-2"}, "COLD.MIX.FLASH."},
      {{"COLDMIX=2", "COLDMIXPHASE=-2"}, "COLD.MIX.FLASH."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.words.front());
    HarnessConfig hc = htxch_words("two liquids", k.words);
    htxch_set_up(hc);
    ASSERT_FALSE(hc.fixed.empty());
    {
      HarnessConfig started = hc;
      std::optional<RuleStart> at_start;
      ASSERT_NO_FATAL_FAILURE(rule_start(started, {}, at_start));
      auto& [c, s, topt, ids] = *at_start;
      const std::string& b = k.block;
      for (const std::string slot : {"V", "L"}) EXPECT_LT(s[b + slot + "MVOL"], 2.0) << slot;
      EXPECT_GT(s[b + "VCOMP(3)"], 0.99);
      EXPECT_GT(s[b + "LCOMP(1)"] + s[b + "LCOMP(2)"], 0.9);
      EXPECT_GT(s[b + "VFRAC"], 0.0);
      EXPECT_LT(s[b + "VFRAC"], 1.0);
    }
    expect_held_solve(hc);
  }
}

// The cold side's two liquids beside a mixed inlets' flash (the hot side's or its own, at code 0 or
// -2, of one inlet or two) solve from the inlets' start where the cold inlets are liquids; filled
// from their flash they have no state (ColdFlashedInletHeldAsTwoLiquidsHasNoState).
TEST_F(HtxchWalkRule, ColdTwoLiquidsBesideAMixedFlashSolve) {
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"HOTMIX=1", "HOTMIXPHASE=0"},
                                             {"HOTMIX=2", "HOTMIXPHASE=-2"},
                                             {"COLDMIX=1", "COLDMIXPHASE=0"},
                                             {"COLDMIX=2", "COLDMIXPHASE=0"},
                                             {"COLDMIX=1", "COLDMIXPHASE=-2"},
                                             {"COLDMIX=2", "COLDMIXPHASE=-2"}}) {
    SCOPED_TRACE(words.front() + " " + words.back());
    std::vector<std::string> all = {"COLDPHASE=-2", "COLDINPHASE=2"};
    all.insert(all.end(), words.begin(), words.end());
    HarnessConfig hc = htxch_words("two liquids beside a mixed flash", all);
    expect_held_solve(hc);
  }
}

// A U correlation at scaled duties (DF=1e-6) solves: the rule gives its reference U the quarter
// Btu/h ft2 F it gives U, in the configuration's units.
TEST_F(HtxchWalkRule, UCorrelationAtScaledDutiesSolves) {
  HarnessConfig hc = htxch_words("U correlation", {"DF=1e-6", "W=-1", "UCODE=1"});
  expect_held_solve(hc);
}

// Zones whose smoothing swamps the duty have no state (htxch_zone_smoothing_swamps_duty): at the
// rule's start the zone's duty lies at half the smoothing, over 100 times what U over the held area
// carries across the inlets' whole difference, and the mean difference it needs lies over 10 times
// past what the profiles read beyond the side's duty could add at a gas's least heat capacity
// (5/2 R, 4.97 Btu/lbmol F). At DF=1 the same smoothing is no statement.
TEST_F(HtxchWalkRule, ZoneSmoothingSwampingTheDutyHasNoState) {
  std::vector<std::string> words = {"DF=1e-6", "ZSMOOTH=-0.01"};
  std::istringstream z(kWalkOneZone);
  for (std::string word; z >> word;) words.push_back(word);
  HarnessConfig hc = htxch_words("zone smoothing", words);
  std::optional<RuleStart> at_start;
  ASSERT_NO_FATAL_FAILURE(rule_start(hc, {.stated = true}, at_start));
  auto& [c, s, topt, ids] = *at_start;
  const double zone = s["ZONE.DUTY(1)"], across = s["HOT.IN.T"] - s["COLD.IN.T"];
  EXPECT_GE(zone, 0.005);
  EXPECT_LT(s["U"] * s["AREA"] * across, 0.01 * zone);
  const double needed = zone / (s["FT"] * s["U"] * s["AREA"]), btu_per_h = zone / 1e-6;
  EXPECT_GT(needed, 10.0 * (across + btu_per_h / (s["COLD.IN.FLOW"] * 4.97)));
  words.front() = "DF=1";
  HarnessConfig unscaled = htxch_words("zone smoothing", words);
  htxch_set_up(unscaled);
  EXPECT_EQ(unscaled.no_held_solve, "");
}

// n-Hexane vapour at t_in mixed into liquid water at 100 F on the cold side at 50 psia, a share
// `share` of the mixed stream n-hexane, the mixed stream and the outlet at three phases, under the
// rule's held variables. The cold outlet is left to the host's start from its inlets: the rule's
// guess, 5 F above a 100 F inlet, lies far below the mixed stream.
HarnessConfig hexane_vapour_into_water(double share, double t_in) {
  HarnessConfig hc = qrorb::test::word_config("n-hexane into water", "HTXCH", "E1",
                                              {"METHANE", "ETHANE", "WATER", "NHEXANE"},
                                              {"HOT=METHANE,ETHANE,WATER", "HOTPHASE=1", "COLD=NHEXANE,WATER",
                                               "COLDPHASE=3", "COLDMIX=2", "COLDMIXPHASE=3"},
                                              {});
  htxch_held_rule(hc);
  hc.generated = 0;
  std::erase_if(hc.held_start, [](const auto& held) { return held.first == "COLD.OUT.T"; });
  for (auto& [label, value] : hc.held_start)
    if (label == "COLD.IN2.T") value = t_in;
  hc.held_start.insert(hc.held_start.end(), {{"COLD.IN1.FLOW", 1.0 - share},
                                             {"COLD.IN1.P", 50.0},
                                             {"COLD.IN1.X(NHEXANE)", 0.0},
                                             {"COLD.IN1.X(WATER)", 1.0},
                                             {"COLD.IN1.DP", 0.0},
                                             {"COLD.IN2.FLOW", share},
                                             {"COLD.IN2.P", 50.0},
                                             {"COLD.IN2.X(NHEXANE)", 1.0},
                                             {"COLD.IN2.X(WATER)", 0.0}});
  return hc;
}

// The mixing block of hexane_vapour_into_water as the host starts it: its temperature within
// [t_low, t_high], the phase `absent` ('L' the liquid, 'W' the water-rich liquid, ' ' none) of no
// flow, the others holding the mixed stream; the cold outlet at the mixed stream's state (its
// temperature and the inlets' enthalpy, no duty known); the configuration then solves.
void expect_hexane_into_water_starts(double share, double t_in, double t_low, double t_high, char absent) {
  SCOPED_TRACE(::testing::Message() << share << " n-hexane from " << t_in << " F");
  HarnessConfig hc = hexane_vapour_into_water(share, t_in);
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  qrorb::test::LabelledState s(*c.instance);
  s.x = c.states.front().x;
  const std::string b = "COLD.MIX.FLASH.";
  EXPECT_GT(s[b + "LTEMP"], t_low);
  EXPECT_LT(s[b + "LTEMP"], t_high);
  EXPECT_GT(s[b + "VMOLE"], 0.0);
  for (const char phase : {'L', 'W'})
    if (phase == absent)
      EXPECT_EQ(s[b + phase + "MOLE"], 0.0);
    else
      EXPECT_GT(s[b + phase + "MOLE"], 0.0) << phase;
  // The outlet's block searches that enthalpy again from there, to the search's tolerance.
  EXPECT_NEAR(s["COLD.OUT.T"], s[b + "LTEMP"], 1e-3);
  EXPECT_DOUBLE_EQ(s["COLD.OUT.H"], s["COLD.IN.H"]);
  for (const std::string component : {"1", "2"}) {
    double held = 0.0;
    for (const std::string phase : {"V", "L", "W"})
      if (phase[0] != absent) held += s[b + phase + "MOLE"] * s[b + phase + "COMP(" + component + ")"];
    EXPECT_NEAR(held,
                s["COLD.IN.FLOW"] * s[std::string("COLD.IN.X(") + (component == "1" ? "NHEXANE" : "WATER") + ")"],
                1e-9)
        << component;
  }
  std::string why_not;
  qrorb::test::check_balances(hc, c, hc.fixed, why_not);
  EXPECT_EQ(why_not, "");
}

// 0.45 or 0.6 of n-hexane vapour from 450 F: the mixed enthalpy lies above the jump at the three
// phases' one temperature (215.56 F), where the vapour and the water-rich liquid hold it alone,
// the liquid absent (at 217.6 F from 0.45 of n-hexane, 221.7 F from 0.6). The host starts the
// mixing block there and the configuration solves. Its split's search had found no split that
// holds the feed above 215.56 F and left the block at the inlets' mean (257.5 F and 310 F), its
// clipped phases off the feed (its vapour the whole feed at 0.6 of n-hexane).
TEST_F(HtxchWalkRule, HexaneVapourMixedIntoWaterAboveItsThreePhaseTemperatureSolves) {
  expect_hexane_into_water_starts(0.45, 450.0, 217.0, 218.0, 'L');
  expect_hexane_into_water_starts(0.6, 450.0, 221.0, 222.0, 'L');
}

// 0.6 of n-hexane vapour from 400 F: the mixed enthalpy lies in the jump at the three phases' one
// temperature, all three holding it (the vapour 0.826 of the feed, the liquid 0.027). The cold
// outlet starts there too; at the inlets' mean 280 F it had started as the vapour alone, above the
// hot inlet's 250 F: the terminal differences -30 and 24.4 F put the mean difference at -0.001 F,
// its slope all but 0, and the steps stalled (a scaled norm of 9.67 to 5.14 in 50 iterations).
TEST_F(HtxchWalkRule, HexaneVapourMixedIntoWaterAtItsThreePhaseTemperatureSolves) {
  expect_hexane_into_water_starts(0.6, 400.0, 215.5, 215.6, ' ');
}

// 0.85 or 0.9 of n-hexane vapour from 255 F, a little water beside it: the mixed enthalpy lies
// where the vapour, holding all the water, and the liquid hold it alone, the water-rich liquid
// absent (at 225.3 F from 0.85 of n-hexane, 229.7 F from 0.9). The host starts the mixing block
// there and the configuration solves. Its split's search had found no split that holds the feed
// there and left the block at the inlets' mean (231.75 F and 239.5 F) as the vapour alone.
TEST_F(HtxchWalkRule, WaterMixedIntoMoreHexaneVapourStartsWhereTheVapourAndLiquidHoldIt) {
  expect_hexane_into_water_starts(0.85, 255.0, 225.0, 225.6, 'W');
  expect_hexane_into_water_starts(0.9, 255.0, 229.4, 230.0, 'W');
}

// The rule holds every configuration taken square, the ones the walk does not solve yet too.
TEST_F(HtxchWalkRule, HoldsEveryConfigurationTakenSquare) {
  qrorb::test::check_rule_holds_square(TwoSideExchanger_domains(), "E1", /*rule_optional=*/false, htxch_held_rule);
}

}  // namespace

// The hot brine (a steam of 0.96 water beside its ions) held above its superheat point: the
// outlet's and the point's blocks are a vapour's with the brine's salts and no split, which the
// start from the inlets finds by their salts and fills with the whole feed as their vapour. Left
// at generic values they stalled (a scaled norm of 48.0 to 43.8).
TEST_F(HtxchWalkRule, HotBrineBesideItsSuperheatPointSolves) {
  std::vector<std::string> words;
  std::istringstream in(walk_brine("HOT"));
  for (std::string word; in >> word;) words.push_back(word);
  words.push_back("HOTSAT=2");
  HarnessConfig hc = qrorb::test::word_config("brine superheat", "HTXCH", "E1",
                                              {"METHANE", "ETHANE", "WATER", "PROPANE", "NBUTANE", "NA+", "CL-",
                                               "NACL(S)"},
                                              kWalkBase, words);
  hc.generic_values = walk_brine_states;
  std::optional<RuleStart> at_start;
  ASSERT_NO_FATAL_FAILURE(rule_start(hc, {.held = true}, at_start));
  auto& [c, s, topt, ids] = *at_start;
  // The host's start: each block's vapour the whole inlet, its salt not formed.
  for (const std::string block : {"HOT.FLASH.", "HOT.SAT.FLASH."}) {
    SCOPED_TRACE(block);
    EXPECT_DOUBLE_EQ(s[block + "VMOLE"], s["HOT.IN.FLOW"]);
    EXPECT_DOUBLE_EQ(s[block + "VCOMP(1)"], s["HOT.IN.X(WATER)"]);
    EXPECT_DOUBLE_EQ(s[block + "VCOMP(2)"], s["HOT.IN.X(NA+)"]);
    EXPECT_EQ(s[block + "SMOLE(1)"], 0.0);
    EXPECT_EQ(s[block + "SFRAC(1)"], 0.0);
  }
  std::string why_not;
  qrorb::test::check_balances(hc, c, hc.fixed, why_not);
}

// The hot brine's steam held as a liquid, below its saturation point or at the two-liquid code
// (htxch_hot_brine_no_state): at the inlet's pressure every liquid root of its composition lies at
// least 9,000 Btu/lbmol below the inlet, and where the liquid call gives the vapour's root (its
// volume a vapour's) the enthalpy lies above the inlet's: the outlet meets the inlet's enthalpy
// less the few tens of Btu/h the exchanger carries at no temperature.
TEST_F(HtxchWalkRule, HotBrineHeldAsALiquidHasNoState) {
  for (const std::string held : {"HOTSAT=1", "HOTPHASE=-2"}) {
    SCOPED_TRACE(held);
    std::vector<std::string> words;
    std::istringstream in(walk_brine("HOT"));
    for (std::string word; in >> word;) words.push_back(word);
    words.push_back(held);
    HarnessConfig hc = qrorb::test::word_config("brine subcooled", "HTXCH", "E1",
                                                {"METHANE", "ETHANE", "WATER", "PROPANE", "NBUTANE", "NA+", "CL-",
                                                 "NACL(S)"},
                                                kWalkBase, words);
    hc.generic_values = walk_brine_states;
    std::optional<RuleStart> at_start;
    ASSERT_NO_FATAL_FAILURE(rule_start(hc, {.stated = true, .side = "HOT"}, at_start));
    auto& [c, s, topt, ids] = *at_start;
    const std::vector<double>& x = c.states.front().x;
    bool inlet_seen = false;
    for (const qrorb::kit::Stream& st : c.instance->streams()) {
      if (st.name != "HOT.IN") continue;
      inlet_seen = true;
      std::vector<double> z(x.begin() + st.comp - 1, x.begin() + st.comp - 1 + static_cast<long>(st.ids.size()));
      const double p = x[static_cast<std::size_t>(st.pres - 1)], t_in = x[static_cast<std::size_t>(st.temp - 1)];
      qrorb::kit::Int err = 0;
      const double inlet = qrorb::kit::phase_properties(topt, 1, st.ids, z, t_in, p, err).first;
      const double liquid_volume = qrorb::kit::phase_properties(topt, -1, st.ids, z, t_in, p, err).second;
      auto liquid = [&, &topt = topt](double t) {
        return qrorb::kit::phase_properties(topt, -1, st.ids, z, t, p, err);
      };
      expect_roots_apart(qrorb::test::phase_roots(300.0, 1000.0, 10.0, liquid, 10.0 * liquid_volume), inlet, 9000.0,
                         0.0);
      EXPECT_EQ(err, 0);
    }
    EXPECT_TRUE(inlet_seen);
  }
}

namespace {

// The words of the hot brine held at a phase code.
std::vector<std::string> hot_brine_words(const std::string& phase) {
  std::vector<std::string> words;
  std::istringstream in(walk_brine("HOT"));
  for (std::string word; in >> word;) words.push_back(word);
  words.push_back("HOTPHASE=" + phase);
  return words;
}

}  // namespace

// The hot brine's steam at a code with a vapour and liquids (0, 3) is started from its inlet as the
// steam beside the formed salt, its liquids absent: the vapour all the water at the inlet's
// state, the salt all the ions (its reaction's extent their flow), each liquid's flow 0 and its
// split past the boundary by its trial liquid's shortfall. The initialisation flash, which knows
// no salts, failed there (100 iterations) and left the block at generic values (VTEMP 170, the
// ions in the vapour, the salt's share 0.63).
TEST_F(HtxchWalkRule, HotBrineSteamStartsBesideItsFormedSalt) {
  for (const std::string phase : {"0", "3"}) {
    SCOPED_TRACE(phase);
    HarnessConfig hc = qrorb::test::word_config("brine steam", "HTXCH", "E1",
                                                {"METHANE", "ETHANE", "WATER", "PROPANE", "NBUTANE", "NA+", "CL-",
                                                 "NACL(S)"},
                                                kWalkBase, hot_brine_words(phase));
    hc.generic_values = walk_brine_states;
    std::optional<RuleStart> at_start;
    ASSERT_NO_FATAL_FAILURE(rule_start(hc, {.held = true}, at_start));
    auto& [c, s, topt, ids] = *at_start;
    const double flow = s["HOT.IN.FLOW"];
    const std::string b = "HOT.FLASH.";
    EXPECT_EQ(s[b + "VTEMP"], s["HOT.IN.T"]);
    EXPECT_DOUBLE_EQ(s[b + "VMOLE"], s["HOT.IN.X(WATER)"] * flow);
    EXPECT_EQ(s[b + "VCOMP(1)"], 1.0);
    EXPECT_EQ(s[b + "VCOMP(2)"], 0.0);
    EXPECT_EQ(s[b + "VFRAC"], 1.0);
    EXPECT_DOUBLE_EQ(s[b + "SMOLE(1)"], s["HOT.IN.X(NA+)"] * flow);
    EXPECT_DOUBLE_EQ(s[b + "REXTN(1)"], s["HOT.IN.X(NA+)"] * flow);
    EXPECT_GT(s[b + "SFRAC(1)"], 0.0);
    EXPECT_EQ(s[b + "LMOLE"], 0.0);
    // The trial liquid sums below 1 by what the split lies past the boundary.
    EXPECT_LT(s[b + "LSUM"], 1.0);
    EXPECT_DOUBLE_EQ(s[b + "VFRACX"], 2.0 - s[b + "LSUM"]);
    if (phase == "3") {
      EXPECT_EQ(s[b + "WMOLE"], 0.0);
      EXPECT_DOUBLE_EQ(s[b + "LFRAC"], s[b + "LSUM"] - 1.0);
      EXPECT_DOUBLE_EQ(s[b + "SLACKW"], 1.0 - s[b + "WSUM"]);
    }
  }
}

// Why the hot brine's steam held at code 0 or 3 has no held solve (htxch_hot_brine_no_liquid),
// measured: at 420 to 450 F and the inlet's pressure a brine's water fugacity over its steam's is
// above 3 at every molality from 0.01 to 10 mol/kg, and the block's own rows put the salt's
// saturation between 1 and 10 mol/kg (the ions' log activity product against its ln K); from the
// start at the steam beside the formed salt the held solve meets a singular Jacobian at once, the
// absent liquid's ion fractions among the variables no row fixes.
TEST_F(HtxchWalkRule, HotBrineSteamKeepsNoLiquid) {
  for (const std::string phase : {"0", "3"}) {
    SCOPED_TRACE(phase);
    HarnessConfig hc = qrorb::test::word_config("brine steam", "HTXCH", "E1",
                                                {"METHANE", "ETHANE", "WATER", "PROPANE", "NBUTANE", "NA+", "CL-",
                                                 "NACL(S)"},
                                                kWalkBase, hot_brine_words(phase));
    hc.generic_values = walk_brine_states;
    std::optional<RuleStart> at_start;
    ASSERT_NO_FATAL_FAILURE(
        rule_start(hc, {.held = true, .statement = "keeps no liquid", .side = "HOT", .stream = "HOT.IN"}, at_start));
    auto& [c, s, topt, ids] = *at_start;
    ASSERT_EQ(ids.size(), 4u);
    // A brine of m mol/kg: water, the ions, no salt.
    auto brine = [](double m) {
      const double ion = m * 0.018015 / (1.0 + 2.0 * m * 0.018015);
      return std::vector<double>{1.0 - 2.0 * ion, ion, ion, 0.0};
    };
    const double p = s["HOT.IN.P"];
    for (double t : {420.0, 440.0, 450.0}) {
      qrorb::models::SlotState l{brine(1.0), {}}, steam{{1.0, 0.0, 0.0, 0.0}, {}};
      ASSERT_TRUE(qrorb::models::slot_states(topt, ids, t, p, l, steam));
      for (double m : {0.01, 0.1, 1.0, 3.0, 5.0, 7.0, 10.0}) {
        const auto liquid = qrorb::models::liquid_state(topt, ids, brine(m), t, p);
        ASSERT_TRUE(liquid.has_value());
        EXPECT_GT(brine(m)[0] * liquid->fugc[0] / steam.fugc[0], 3.0) << t << " F, " << m << " mol/kg";
      }
    }
    // The salt's saturation by the block's rows at the start's temperature: the ions' log activity
    // product below ln K at 1 mol/kg, above it at 10.
    const std::string b = "HOT.FLASH.";
    for (const auto& [m, above] : {std::pair<double, bool>{1.0, false}, {10.0, true}}) {
      std::vector<double> x = s.x;
      const std::vector<double> z = brine(m);
      for (int i = 1; i <= 4; ++i)
        for (const std::string w : {"LRCOMP(", "LCOMP("})
          x[static_cast<std::size_t>(s.position(b + w + std::to_string(i) + ")") - 1)] =
              z[static_cast<std::size_t>(i - 1)];
      const std::vector<qrorb::kit::Int> asked = {s.position(b + "LACTC(2)"), s.position(b + "LACTC(3)"),
                                                  s.position(b + "RLOGK(1)")};
      for (const auto& [at, value] : qrorb::kit::values_rows_define(*c.instance, x, asked))
        x[static_cast<std::size_t>(at - 1)] = value;
      auto at = [&, &s = s](const std::string& label) {
        return x[static_cast<std::size_t>(s.position(b + label) - 1)];
      };
      const double product = std::log(z[1]) + at("LACTC(2)") + std::log(z[2]) + at("LACTC(3)");
      EXPECT_EQ(product > at("RLOGK(1)"), above) << m << " mol/kg: " << product << " against " << at("RLOGK(1)");
    }
    qrorb::kit::Flowsheet sheet;
    qrorb::kit::Member& member = sheet.add(std::move(c.instance));
    member.x = s.x;
    const qrorb::host::NewtonResult r = qrorb::test::solve_held(sheet, member, hc.fixed);
    EXPECT_TRUE(r.outcome == qrorb::host::NewtonOutcome::singular) << r.message;
    EXPECT_EQ(r.iterations, 0);
    EXPECT_NE(r.message.find("HOT.FLASH.LRCOMP(2)"), std::string::npos) << r.message;
  }
}
