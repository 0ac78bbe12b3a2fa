// The stream splitter's option words as data, walked two at a time (support/option_walk.h), each
// configuration also written as the splitter's configuration file and read by its reader. The
// outlets come with their specification codes (and the group entries of the group codes).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "streams/split_fixture.h"
#include "support/harness_checks.h"
#include "support/mixing_pressures.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;
using qrorb::test::WordsAsFile;

// A flag word's value as a file's YES or NO, or the value itself where it is neither (which the
// file's keyword refuses as the word does).
std::string split_yes_no(const std::string& v) {
  std::string u = v;
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (u == "YES" || u == "1" || u == "TRUE") return "YES";
  if (u == "NO" || u == "0" || u == "FALSE") return "NO";
  return v;
}

// The splitter's words as its configuration file, from the keyword tables of its reader and the
// common keywords: the statements of the words the file states, the words absent at the words'
// own defaults (two outlets, split fractions, lb/h), the host's words beside it. Words that say
// what no statement can (a class of several substreams, a factor) leave no file; a value outside
// what the words take is written as the statement, which the reader refuses.
std::optional<WordsAsFile> split_file(const qrorb::kit::Options& o) {
  WordsAsFile f;
  std::string& t = f.text;
  t += "MODEL TYPE = SPLITTER\n";
  t += "OUTLET STREAMS = " + (o.has("NOUT") ? o.text("NOUT") : std::string("2")) + "\n";
  if (o.has("CLASS") && o.texts("CLASS").size() > 1) return std::nullopt;
  const auto rows = o.has("COMPONENTS") ? o.rows("COMPONENTS")
                                        : std::vector<std::vector<std::string>>{{"1", "2", "3"}};
  if (rows.size() != 1) return std::nullopt;
  const auto names = qrorb::test::component_names(rows.front());
  if (!names) return std::nullopt;
  if (!names->empty()) t += qrorb::test::list_statement("STREAM COMPONENTS", *names);
  if (o.has("RATIO")) t += "SPLIT RATIO = " + split_yes_no(o.text("RATIO")) + "\n";
  if (o.has("STDVOL")) t += "INCLUDE STANDARD VOLUME = " + split_yes_no(o.text("STDVOL")) + "\n";
  // A factor is no statement: the reader computes it from the unit.
  if (o.has("MASSFAC") || o.has("VOLFAC")) return std::nullopt;
  t += "MASS FLOW UNITS = " + (o.has("MASSUNIT") ? o.text("MASSUNIT") : std::string("LB/H")) + "\n";
  if (o.has("VOLUNIT")) t += "VOLUME FLOW UNITS = " + o.text("VOLUNIT") + "\n";
  for (const std::string& w : o.words()) {
    const std::string name = w.substr(0, w.find('='));
    for (const char* host : {"SOLID", "MIX", "MIXPHASE", "MIXCHEM", "NFW", "DIST", "SMOOTHING", "FLOWONLY", "PERSS",
                             "CODES", "ORDER", "SPECGRP", "GRPN", "GRPFIRST", "GRPCOMP", "GRPPOS", "PHASE", "LDC"})
      if (name == host) f.host_words.push_back(w);
  }
  return f;
}

// The items of a comma list.
std::vector<std::string> items(const std::string& list) {
  std::vector<std::string> out(1);
  for (char ch : list) {
    if (ch == ',')
      out.emplace_back();
    else
      out.back().push_back(ch);
  }
  return out;
}

// The outlets' specification codes (1 each by default), in the order ORDER processes them (the
// outlets' own by default).
struct SplitOutlets {
  std::vector<int> codes, order;
};
SplitOutlets split_outlets(const qrorb::kit::Options& o) {
  SplitOutlets out;
  const int nout = std::atoi(o.text("NOUT", "2").c_str());
  for (int k = 1; k <= nout; ++k) out.codes.push_back(1), out.order.push_back(k);
  if (o.has("CODES"))
    for (std::size_t k = 0; k < o.texts("CODES").size() && k < out.codes.size(); ++k)
      out.codes[k] = std::atoi(o.texts("CODES")[k].c_str());
  if (o.has("ORDER"))
    for (std::size_t k = 0; k < o.texts("ORDER").size() && k < out.order.size(); ++k)
      out.order[k] = std::abs(std::atoi(o.texts("ORDER")[k].c_str()));
  return out;
}

// A code whose row reads the outlet's SPEC: a fraction (2), a group's flow (4, 8, 12) or a flow
// target (the piecewise codes). Code 16's SPEC is a variable of its own, no specification.
bool split_specifies(int code) {
  for (int c : {2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 17, 18})
    if (code == c) return true;
  return false;
}

// Whether the last outlet processed has a target of its own flow (an odd piecewise code: 5, 9, 13,
// 17) and every outlet before it counts in the running sums (a positive order entry or a code other
// than 2): what is left for it is then its own flow at every balanced state. A cumulative target
// (an even piecewise code) below what the outlets before it take gives it nothing instead, a row of
// its own that the solve meets.
bool split_last_takes_what_is_left(const qrorb::kit::Options& o, const SplitOutlets& out) {
  const std::size_t nout = out.codes.size();
  if (nout < 2 || out.order.size() != nout) return false;
  const int last = out.order.back();
  if (last < 1 || last > static_cast<int>(nout)) return false;
  const int last_code = out.codes[static_cast<std::size_t>(last - 1)];
  if (!qrorb::streams::split::is_piecewise(last_code) || last_code % 2 == 0) return false;
  const std::vector<std::string> signs = o.has("ORDER") ? o.texts("ORDER") : std::vector<std::string>{};
  for (std::size_t i = 0; i + 1 < nout; ++i) {
    const int k = out.order[i];
    if (k < 1 || k > static_cast<int>(nout)) return false;
    // The order's own sign (negative by default): a code-2 outlet with a negative entry does not count.
    const bool positive = i < signs.size() && std::atoi(signs[i].c_str()) > 0;
    if (!positive && out.codes[static_cast<std::size_t>(k - 1)] == 2) return false;
  }
  return true;
}

// Inlets of benzene, toluene and water (one to three, liquid or vapour) beside a solid of benzene,
// or of benzene and toluene, the mixed stream flashed with free water at code 0 or 3 over the whole
// list. Measured with the block solved at fixed temperatures (its energy balance's inlet enthalpy
// set free): the blend falls with the temperature to the edge where the vapour slot loses the
// vapour's root, and below it the slot takes the liquid's root, every K-value 1, so that the vapour
// fraction and the phase flows enter no row (singular). The host's flash of the whole composition
// (water set free) carries the blend on below that edge to absolute zero. The reason where no state
// closes the energy balance; none where one does (two or three vapour inlets beside benzene) or the
// configuration is another.
std::optional<std::string> free_water_beside_solid(const qrorb::kit::Options& o, const std::string& list,
                                                   const std::string& mixphase, const std::string& nfw,
                                                   const std::string& dist) {
  const bool water_list = list == "1,2,5" || list == "BENZENE,TOLUENE,WATER";
  const bool whole = dist.empty() || dist == "1" || (mixphase == "3" && dist == "3,1");
  const int mixed = std::atoi(o.text("MIX", "0").c_str());
  if (!o.has("SOLID") || o.has("CLASS") || !water_list || (mixphase != "0" && mixphase != "3") || nfw != "3" ||
      !whole || mixed < 1 || mixed > 3)
    return std::nullopt;
  const bool liquid = o.text("PHASE", "1") == "2", two = o.texts("SOLID").size() > 1;
  if (!liquid && !two && mixed >= 2) return std::nullopt;
  // Per count of inlets: the mixed stream's pressure, the edge, the blend there beside benzene and
  // beside benzene and toluene, what the liquid and the vapour inlets bring (thousand Btu/lbmol).
  struct Edge {
    const char *pressure, *edge, *benzene, *both, *liquid, *vapour;
  };
  const Edge edges[3] = {
      {"65.46", "between 12.5 F and 12.0 F", "-22.80", "-11.90", "-39.65", "-26.41"},
      {"62.73", "between 9.0 F and 8.5 F", "-22.45", "-7.87", "-33.49", "-20.11"},
      {"59.39", "between -1.5 F and -2.0 F", "-12.36", "-1.17", "-23.86", "-10.54"},
  };
  // Below the edge, the host's flash blended with the solid at the mixed stream's pressure: the
  // temperature where it meets what the inlets bring (its fugacity coefficients there), else its
  // lowest. That lowest lies at -441.67 F (10 K), below which the property calls take the temperature
  // reflected, so the blend there turns back up as its mirror image (a meeting at -428.5 F meets
  // again at -454.8 F); its fugacity coefficients there fall to 5e-258, and none underflows to 0
  // down to -459.5 F. By count of inlets, solid, liquid or vapour.
  auto meets = [](const char* t, const char* phi) {
    return std::string("meets that enthalpy only at ") + t + ", its fugacity coefficients " + phi;
  };
  auto lowest = [](const char* h) {
    return std::string("stays above that enthalpy down to -459.5 F, its lowest ") + h +
           " at -441.67 F (10 K, below which the property calls reflect the temperature), its fugacity "
           "coefficients there down to 5e-258";
  };
  const std::string below[3][2][2] = {
      {{lowest("-34.23"), meets("-145.7 F", "9e-8 to 1.4e-5")}, {lowest("-23.78"), lowest("-23.78")}},
      {{meets("-428.5 F and at its reflection about 10 K, -454.8 F", "2e-142 to 1.6e-114"), ""},
       {lowest("-20.06"), lowest("-20.06")}},
      {{lowest("-23.61"), ""}, {lowest("-12.99"), meets("-374.0 F", "5e-45 to 1.0e-35")}},
  };
  const Edge& e = edges[mixed - 1];
  const std::string n = mixed == 1 ? "one" : mixed == 2 ? "two" : "three";
  return std::string(
             "the mixed stream flashed with free water blends that flash of its whole composition with the "
             "solid at its share, and its block holds that blend only while the vapour slot keeps the "
             "vapour's root: solved at fixed temperatures at ") +
         e.pressure + " psia the blend falls with them to " + (two ? e.both : e.benzene) +
         " thousand Btu/lbmol beside " + (two ? "benzene and toluene" : "benzene") + " where that root is lost (" +
         e.edge + "), above what the " + n + " " + (liquid ? "liquid" : "vapour") + " inlet" +
         (mixed > 1 ? "s bring (" : " brings (") + (liquid ? e.liquid : e.vapour) +
         "); below the edge the vapour slot takes the liquid's root, every K-value 1, so that the vapour fraction "
         "and the phase flows enter no row (singular), and the host's flash there, blended with the solid, " +
         below[mixed - 1][two ? 1 : 0][liquid ? 0 : 1] + ": no mixed stream closes the energy balance";
}

// The rule a host solves the splitter by: its inlets (each mixed inlet's pressure drop among them),
// and for every outlet but the one that takes the rest its specification's value, or where its
// code specifies nothing its split fraction (its flow without split fractions). The rest goes to
// the last outlet processed whose code specifies nothing, else to the last whose row reads its
// SPEC whatever its value (a fraction or a group's flow), which the solve then finds. The inlets
// at 100 lbmol/h each, the fractions shared equally, and the targets well below what enters in
// every unit walked (a fraction 0.3, a molar flow 10, a mass or volume flow 0.5).
void split_walk_set_up(qrorb::test::HarnessConfig& hc) {
  qrorb::test::split_set_up(hc);
  const qrorb::kit::Options& o = hc.config.options;
  const std::string ratio_word = split_yes_no(o.text("RATIO", "YES"));
  const bool ratio = ratio_word == "YES";
  const SplitOutlets out = split_outlets(o);
  const int nout = static_cast<int>(out.codes.size()), mixed = std::max(1, std::atoi(o.text("MIX", "0").c_str()));
  const bool short_form = split_yes_no(o.text("FLOWONLY", "NO")) == "YES";
  // One outlet alone has no rest to take (its fraction or specification is held), but in the short
  // form, whose fractions always sum to 1.
  const bool closed = nout > 1 || short_form;
  int rest = 0;
  for (int k : (closed ? out.order : std::vector<int>{}))
    if (k >= 1 && k <= nout && (short_form || !split_specifies(out.codes[static_cast<std::size_t>(k - 1)]))) rest = k;
  if (rest == 0 && closed)
    for (int k : out.order) {
      const int c = k >= 1 && k <= nout ? out.codes[static_cast<std::size_t>(k - 1)] : 0;
      if (c == 2 || c == 4 || c == 8 || c == 12) rest = k;
    }
  if (rest == 0 && closed) {
    hc.no_held_solve =
        "every outlet is given a flow target and none takes the rest: the molar balance leaves one target to be "
        "found, and a target met or cut to what is left is not found from the flow it sets";
    return;
  }
  if (!short_form && split_last_takes_what_is_left(o, out)) {
    hc.no_held_solve =
        "the last outlet processed has a flow target measured against what every outlet before it leaves: the "
        "molar balance makes that its own flow, so its target is met just where its row takes all that is left, "
        "and there the row restates the closure (one condition twice, whatever is held)";
    return;
  }
  const std::string mixphase = o.has("MIXPHASE") ? o.text("MIXPHASE") : "1";
  const std::string nfw = o.has("NFW") ? o.text("NFW") : "0";
  std::string list = "1,2,3";  // the first substream's list
  for (const std::string& w : o.words())
    if (w.rfind("COMPONENTS=", 0) == 0)
      list = w.substr(11, w.find(';') == std::string::npos ? std::string::npos : w.find(';') - 11);
  // Two liquids of a list without water (benzene, toluene and propane, or the first two).
  if (mixphase == "-2" && std::atoi(o.text("MIX", "0").c_str()) >= 1 && list.find('5') == std::string::npos &&
      list.find("WATER") == std::string::npos && !short_form) {
    hc.no_held_solve =
        "benzene, toluene and propane mix as liquids in every proportion and no water forms a second liquid: the "
        "two-liquid mixed stream's split has only its trivial solution, two liquids of one composition, where its "
        "rows leave the split in no row (singular)";
    return;
  }
  // One liquid inlet of benzene, toluene and water (0.43) beside a solid (benzene, or benzene and
  // toluene), the mixed stream at the vapour code or flashed at code 0: the blend of the whole
  // composition's property call or flash with the solid at its share never meets what the inlet
  // brings at any temperature where the rows' values move continuously.
  const bool water_list = list == "1,2,5" || list == "BENZENE,TOLUENE,WATER";
  std::string dist;  // as the word gives it ("" not given)
  for (const std::string& w : o.words())
    if (w.rfind("DIST=", 0) == 0) dist = w.substr(5);
  // Inlets of benzene, toluene and water beside a solid, the mixed stream flashed with free water
  // over the whole list (at code 3 too, whose block with free water has code 0's slots and rows; a
  // reversed range there is the whole list): the block's rows blend the flash of the whole
  // composition with the solid at its share, and hold it only while the vapour slot keeps the
  // vapour's root. Two and three vapour inlets beside benzene meet the blend above that edge and
  // solve; the others' enthalpy lies below the blend there.
  if (const std::optional<std::string> why = free_water_beside_solid(o, list, mixphase, nfw, dist);
      why && !short_form) {
    hc.no_held_solve = *why;
    return;
  }
  if (o.has("SOLID") && !o.has("CLASS") && water_list && o.text("PHASE", "1") == "2" && o.text("MIX", "0") == "1" &&
      !short_form) {
    const bool whole = dist.empty() || dist == "1";
    if (mixphase == "0" && nfw == "0" && (whole || dist == "2,3")) {
      hc.no_held_solve =
          "the mixed stream flashed without free water blends that flash of its whole composition with the solid at "
          "its share, and that blend meets what the one liquid inlet brings only across jumps: from -459.5 F to "
          "300 F it crosses the inlet's enthalpy only at -428.76 F and near -451 F (-454.6 F with the distributing "
          "range 2,3), where the flash's property calls change root within two ten-thousandths of a degree and the "
          "blend jumps by some 51 thousand Btu/lbmol beside benzene (34 beside benzene and toluene), or not at all "
          "(benzene and toluene with the range 2,3: its lowest -64.1 against the inlet's -74.3), so no mixed stream "
          "closes the energy balance";
      return;
    }
  }
  // Liquid inlets at the vapour code beside solid benzene: the blend of the vapour left beside the
  // solid with the solid jumps across what the inlets bring where the vapour root appears.
  const bool one_solid = o.has("SOLID") && o.texts("SOLID").size() == 1;
  if (one_solid && !o.has("CLASS") && (list == "1,2,3" || water_list) && o.text("PHASE", "1") == "2" &&
      mixphase == "1" && std::atoi(o.text("MIX", "0").c_str()) >= 1 && !short_form) {
    hc.no_held_solve =
        "the vapour mixed stream beside solid benzene blends the vapour the solid leaves with the solid at its "
        "share, and that blend jumps across what the liquid inlets bring where the vapour root appears: two inlets "
        "of benzene, toluene and propane at 63 psia from -14.29 to -6.27 thousand Btu/lbmol between -33.25 F and "
        "-33.00 F (the molar volume from 1.36 to 36.1 ft3/lbmol) across their -8.89; one inlet of benzene, toluene "
        "and water at 66 psia from -45.24 to -35.25 between -62.25 F and -62.00 F across its -39.65; below the "
        "jump the blend lies under the inlets' enthalpy and above it over, so no temperature closes the energy "
        "balance";
    return;
  }
  // Liquid inlets of benzene, toluene and propane beside a solid, the mixed stream flashed at code
  // 0 without free water: the energy balance's roots lie where no vapour root exists.
  const int mixed_inlets = std::atoi(o.text("MIX", "0").c_str());
  const bool two_solids = o.has("SOLID") && o.texts("SOLID").size() > 1;
  if (o.has("SOLID") && !o.has("CLASS") && list == "1,2,3" && o.text("PHASE", "1") == "2" && mixphase == "0" &&
      nfw == "0" && (dist.empty() || dist == "1") && mixed_inlets >= (two_solids ? 2 : 1) && mixed_inlets <= 3 &&
      !short_form) {
    hc.no_held_solve =
        "the liquid inlets meet the blend of the flash of the whole composition with the solid only far below where "
        "any vapour root exists (at 65.46 psia near -348 F, -219 F and -232 F for one to three inlets beside "
        "benzene, -413 F and -369 F for two and three beside benzene and toluene): there the property call gives "
        "even pure propane a liquid root for the vapour (Z 0.025 at -219 F) and the host's flash finds no second "
        "phase, so the flash block's rows hold one liquid in both slots (every K-value 1), which any vapour fraction "
        "from 0 to 1 meets (past either boundary its sum rows would put the fraction at that liquid's sum less 1, "
        "or 2 less it: at 0 or 1 again): the vapour fraction and the phase flows enter no row (singular)";
    return;
  }
  // Two liquids of benzene, toluene and water from vapour inlets.
  if (mixphase == "-2" && water_list && o.text("PHASE", "1") != "2" && !o.has("SOLID") && !o.has("CLASS") &&
      std::atoi(o.text("MIX", "0").c_str()) >= 1 && (dist.empty() || dist == "1" || dist == "2,3") && !short_form) {
    hc.no_held_solve =
        "the two-liquid mixed stream must hold the enthalpy the vapour inlets bring, and neither of its states "
        "reaches it: two liquids up to where the water dissolves (near 355 F, 331 F and 296 F for one to three "
        "inlets), below the inlets' enthalpy, then one liquid at the whole composition whose liquid root vanishes "
        "just below it (between 467.12 F and 467.13 F at 65.46 psia its enthalpy jumps from -27.66 to -19.58 "
        "thousand Btu/lbmol across one inlet's -26.41; two inlets: 471.66 F, -20.59 to -12.47 across -20.11; "
        "three: 472.81 F, -10.68 to -2.56 across -10.54), and above it no water-rich liquid forms (liquid water's "
        "fugacity coefficient there is 6.8 to 7.7 against the stream's 0.99), so no temperature closes the energy "
        "balance";
    return;
  }
  // The walk's first lists whose liquid root vanishes where the vapour inlets' enthalpy lies
  // (benzene and toluene alone keep theirs).
  const bool vanishing_root = list == "1,2,3" || list == "1,2,5" || list == "BENZENE,TOLUENE,WATER";
  if ((mixphase == "-1" || mixphase == "-4" || mixphase == "-3") && std::atoi(o.text("MIX", "0").c_str()) >= 1 &&
      o.text("PHASE", "1") != "2" && !o.has("CLASS") && !o.has("SOLID") && vanishing_root && !short_form) {
    hc.no_held_solve =
        "the mixed stream at a one-phase liquid code (-1, the solid code -4 or the unflashed code -3, each with its "
        "liquid roots) must hold the "
        "enthalpy the vapour inlets bring, and its property call's liquid root vanishes just there: at the mixed "
        "stream's pressure its enthalpy jumps across the inlets' mean enthalpy within a quarter of a degree "
        "(benzene, toluene and propane near 353 to 398 F, with water near 472 F; its molar volume from under 3 to "
        "over 120; three inlets of benzene, toluene and water at code -3: from -10.68 to -2.56 thousand Btu/lbmol "
        "between 472.81 F and 472.82 F at 59.39 psia, across their mean -10.54), so no temperature closes the "
        "energy balance";
    return;
  }
  // Vapour inlets beside solid benzene mixed at a one-phase liquid code: the blend of the liquid the
  // solid leaves with the solid jumps across what they bring.
  const int mixed_n = std::atoi(o.text("MIX", "0").c_str());
  if (one_solid && !o.has("CLASS") && o.text("PHASE", "1") != "2" && !short_form) {
    if (list == "1,2,3" && (mixphase == "-1" || mixphase == "-4" || mixphase == "-3") && mixed_n >= 2 &&
        mixed_n <= 3) {
      hc.no_held_solve =
          "the liquid mixed stream beside solid benzene blends the liquid the solid leaves with the solid at its "
          "share, and the liquid root of toluene and propane vanishes just where that blend reaches what the vapour "
          "inlets bring: its enthalpy jumps across the inlets' between 342.25 F and 342.50 F for two inlets and "
          "between 359.75 F and 360.00 F for three, so no temperature closes the energy balance";
      return;
    }
    if (water_list && (mixphase == "-1" || mixphase == "-4") && mixed_n == 2) {
      hc.no_held_solve =
          "the liquid mixed stream beside solid benzene blends the liquid the solid leaves with the solid at its "
          "share, and the solid's own property call switches root between 470.75 F and 470.80 F at 63 psia (its "
          "molar volume from 38.10 to 46.03 ft3/lbmol): the blend jumps there from -21.15 to -18.87 thousand "
          "Btu/lbmol across the two vapour inlets' -20.11, so no temperature closes the energy balance";
      return;
    }
  }
  // Vapour inlets of benzene, toluene and water mixed at a one-phase liquid code beside solid
  // benzene and toluene: the fluid the solid leaves is the water alone.
  if (two_solids && !o.has("CLASS") && water_list && o.text("PHASE", "1") != "2" && nfw == "0" &&
      (mixphase == "-1" || mixphase == "-4" || mixphase == "-3") && mixed_n >= 1 && mixed_n <= 3 && !short_form) {
    hc.no_held_solve =
        "the liquid mixed stream beside solid benzene and toluene blends the liquid water the solid leaves with the "
        "solid at its share, and the solid's own property call switches root just where that blend reaches what "
        "the vapour inlets bring: the blend rises with the temperature and jumps across the inlets' enthalpy "
        "between 491.95 F and 491.96 F for one inlet (at 65.46 psia, from -29.75 to -25.10 thousand Btu/lbmol "
        "across its -26.41), between 499.95 F and 499.96 F for two (at 62.78 psia, -22.15 to -16.97 across their "
        "-20.11) and between 496.60 F and 496.61 F for three (at 59.39 psia, -11.93 to -6.21 across their "
        "-10.54), its molar volume from near 2 to over 80 ft3/lbmol, so no temperature closes the energy balance";
    return;
  }
  // Two liquid inlets of benzene, toluene and propane mixed at the vapour code (1, the default),
  // each with a solid substream of ethylbenzene and water, which the host fills as the mixed
  // stream's rows call it (one phase without equilibrium, the liquid's root). The mixed stream's
  // pressure is the second inlet's less its held drop.
  if (mixphase == "1" && o.text("PHASE", "1") == "2" && std::atoi(o.text("MIX", "0").c_str()) == 2 &&
      list == "1,2,3" && o.has("CLASS") && !o.has("SOLID") && !short_form) {
    hc.no_held_solve =
        "the vapour mixed stream must hold the enthalpy the two liquid inlets and their solids bring (-27.41 "
        "thousand Btu/lbmol of the whole flow) at 68.33 psia, the second inlet's 69 psia less its held drop of "
        "0.67: there its vapour root vanishes between -26.00 F and -25.75 F, where the whole flow's enthalpy jumps "
        "from -32.97 to -27.36 thousand Btu/lbmol (the vapour's molar volume from 1.30 to 33.6 ft3/lbmol) and "
        "above that edge only rises, so no temperature closes the energy balance; the root reaches what the "
        "inlets bring only below a pressure between 67.17 and 67.75 psia (at 66 psia, the lowest inlet's, where "
        "the start from the inlets puts the stream, at -29.97 F, 1.6 F above its edge)";
    return;
  }
  // One to three liquid inlets of benzene, toluene and propane mixed at the vapour code (1, the
  // default), without a class or solid.
  if (mixphase == "1" && o.text("PHASE", "1") == "2" && mixed_inlets >= 1 && mixed_inlets <= 3 && list == "1,2,3" &&
      !o.has("CLASS") && !o.has("SOLID") && !short_form) {
    hc.no_held_solve =
        "the vapour mixed stream must hold the enthalpy the liquid inlets bring, and no vapour root reaches it: "
        "its enthalpy rises with the temperature, and down to where that root vanishes it falls no lower than "
        "-5.12 thousand Btu/lbmol against one inlet's -11.16 (at 65.46 psia, the root vanishing between -31.54 F "
        "and -31.53 F), -2.13 thousand Btu/lbmol against two inlets' -8.89 (at 62.73 psia, between -21.79 F and "
        "-21.78 F) and 3.30 thousand Btu/lbmol against three inlets' -3.70 (at 59.39 psia, between -21.61 F and "
        "-21.60 F), so no temperature closes the energy balance";
    return;
  }
  // The same at the vapour code (no free water) of liquid inlets of benzene, toluene and water,
  // whose list is given by number or by name.
  if (mixphase == "1" && nfw == "0" && o.text("PHASE", "1") == "2" && mixed_inlets >= 1 && mixed_inlets <= 3 &&
      water_list && !o.has("CLASS") && !o.has("SOLID") && !short_form) {
    hc.no_held_solve =
        "the vapour mixed stream must hold the enthalpy the liquid inlets of benzene, toluene and water bring, and "
        "no vapour root reaches it: its enthalpy rises with the temperature, and down to where that root vanishes "
        "it falls no lower than -30.04 thousand Btu/lbmol against one inlet's -39.65 (at 65.46 psia, the root "
        "vanishing between -35.37 F and -35.36 F), -23.78 thousand Btu/lbmol against two inlets' -33.49 (at 62.73 "
        "psia, between -25.03 F and -25.02 F) and -14.45 thousand Btu/lbmol against three inlets' -23.86 (at 59.39 "
        "psia, between -24.30 F and -24.29 F), so no temperature closes the energy balance";
    return;
  }
  // Liquid inlets of benzene, toluene and propane flashed (code 0, or 3 without free water, whose
  // block lays out the same two slots) with the distributing range 2,3: benzene stays out of the
  // liquid.
  if ((mixphase == "0" || mixphase == "3") && nfw == "0" && dist == "2,3" && list == "1,2,3" &&
      o.text("PHASE", "1") == "2" && mixed_inlets >= 1 && mixed_inlets <= 3 && !o.has("CLASS") &&
      !o.has("SOLID") && !short_form) {
    hc.no_held_solve =
        "the distributing range 2,3 keeps benzene out of the liquid, so the vapour carries all of it, and the "
        "flashed mixed stream's enthalpy stays far above what the liquid inlets bring: its block solved at fixed "
        "temperatures falls with them no lower than -10.26 thousand Btu/lbmol at -15 F against one inlet's -30.03 "
        "(65.46 psia), -9.44 at -20 F against two inlets' -22.78 (62.73 psia) and -3.57 at -24 F against three "
        "inlets' -18.80 (59.39 psia), and a few degrees below no state of it is found (the vapour, some 40 "
        "ft3/lbmol there, carrying over a third of the flow); the solve meets the inlets' enthalpy only near -420 F, "
        "the vapour slot at a liquid root (1.19 ft3/lbmol) whose fugacity coefficients underflow to 0, where the "
        "equilibrium rows lose their slopes (singular)";
    return;
  }
  // Liquid inlets of benzene, toluene and water mixed as two liquids beside solid benzene.
  if (mixphase == "-2" && nfw == "0" && one_solid && water_list && o.text("PHASE", "1") == "2" &&
      mixed_inlets >= 1 && mixed_inlets <= 3 && !o.has("CLASS") && !short_form) {
    hc.no_held_solve =
        "the two-liquid mixed stream beside solid benzene blends the flash of its whole composition with the solid "
        "at its share, and that blend stays far above what the liquid inlets bring: its block solved at fixed "
        "temperatures gives -15.36 thousand Btu/lbmol at 250 F and -20.41 at 100 F against one inlet's -39.65 "
        "(65.46 psia), -14.61 at 250 F and -22.69 at 0 F against two inlets' -33.49 (62.73 psia), -4.09 at 250 F "
        "and -12.32 at 0 F against three inlets' -23.86 (59.39 psia), rising with the temperature, and below "
        "those no state of it is found, so no temperature closes the energy balance";
    return;
  }
  // Three liquid inlets of benzene, toluene and water beside solid benzene, flashed at the
  // three-phase code without free water with the distributing range 2,3.
  if (mixphase == "3" && nfw == "0" && dist == "2,3" && one_solid && water_list && o.text("PHASE", "1") == "2" &&
      mixed_inlets == 3 && !o.has("CLASS") && !short_form) {
    hc.no_held_solve =
        "the mixed stream's flash of its whole composition, benzene kept out of its liquid by the distributing "
        "range 2,3, blended with the solid at its share stays far above what the three liquid inlets bring "
        "(-49.95 thousand Btu/lbmol): its block solved at fixed temperatures gives -0.15 at 200 F, -5.16 at 100 F "
        "and -8.00 at 0 F (59.39 psia), rising with the temperature, and below -50 F no state of it is found, so "
        "no temperature closes the energy balance";
    return;
  }
  hc.inlet_start = true;
  if (short_form)
    hc.no_balance = "the short form keeps the flows alone: it has no compositions or enthalpies to balance";
  // The inlet's totals are the rows' own; of mixed inlets all but the last take the pressure drop
  // that brings them to the mixed stream's pressure.
  std::vector<std::string> fixed = {"IN*", "!IN1.TOT*"};
  for (int j = 1; j < mixed; ++j) fixed.push_back("!IN" + std::to_string(j) + ".DP");
  const int substreams = o.has("CLASS") ? static_cast<int>(o.texts("CLASS").size()) : 1;
  for (int j = 1; j <= mixed; ++j)
    for (int k = 1; k <= substreams; ++k)
      hc.held_start.push_back({"IN" + std::to_string(j) + (k > 1 ? "/" + std::to_string(k) : "") + ".FLOW", 100.0});
  const bool per_substream = split_yes_no(o.text("PERSS", "NO")) == "YES";
  for (int k = 1; k <= nout; ++k) {
    const std::string name = "OUT" + std::to_string(k);
    const int code = out.codes[static_cast<std::size_t>(k - 1)];
    for (int j = 1; j <= substreams; ++j) {
      const std::string sub = name + (j > 1 ? "/" + std::to_string(j) : "");
      if (j > 1 && !per_substream && ratio) break;  // the outlet's fraction splits every substream
      // Without split fractions and with one specification per outlet, each outlet's further
      // substreams are flows of their own, the rest's too: the rest takes them whole and the other
      // outlets none, so that no outlet's target or share falls below what they would carry (its
      // first substream's flow would then be below 0).
      if (j > 1 && !per_substream && !ratio) {
        fixed.push_back(sub + ".FLOW"), hc.held_start.push_back({sub + ".FLOW", k == rest ? 100.0 * mixed : 0.0});
        continue;
      }
      if (k == rest) continue;
      if (j == 1 && !short_form && split_specifies(code)) {
        const double target = code == 2 ? 0.3 : code >= 8 && code <= 10 ? 10.0 : 0.5;
        fixed.push_back(sub + ".SPEC"), hc.held_start.push_back({sub + ".SPEC", target});
      } else if (ratio) {
        fixed.push_back(sub + ".FRAC"), hc.held_start.push_back({sub + ".FRAC", 1.0 / nout});
      } else {
        fixed.push_back(sub + ".FLOW"), hc.held_start.push_back({sub + ".FLOW", 100.0 * mixed / nout});
      }
    }
  }
  hc.fixed = fixed;
}

FamilyDomains split_domains() {
  FamilyDomains d;
  d.base = qrorb::test::split_words("walk", {});
  d.base.config.type = "SPLIT";
  d.set_up = split_walk_set_up;
  d.file_of = split_file;
  d.words = {
      // Refused: no outlet, more than the host's outlets, an order naming an outlet twice or none.
      word("NOUT", {"", "NOUT=1", "NOUT=3 CODES=9,2,10", "NOUT=3 CODES=5,6,13 ORDER=-1,2,-3", "CODES=14,17",
                    "CODES=18,1", "CODES=2,9 ORDER=1,2", "CODES=25,1",
                    "NOUT=3 CODES=4,8,12 SPECGRP=1,1,1 GRPN=2 GRPFIRST=1 GRPCOMP=1,2 GRPPOS=1,3",
                    "NOUT=3 CODES=16,16,16 SPECGRP=1,1,1 GRPN=2 GRPFIRST=1 GRPCOMP=1,2 GRPPOS=1,3", "+NOUT=100",
                    "!NOUT=0", "!NOUT=101", "!ORDER=1,1", "!ORDER=1,3", "!CODES=9"}),
      // Refused: a component twice, one not loaded, a second substream without its components.
      word("COMPONENTS",
           {"", "CLASS=MIXED,CISOLID COMPONENTS=1,2,3;4,5", "COMPONENTS=1,2", "COMPONENTS=BENZENE,TOLUENE,WATER",
            "COMPONENTS=1,2,5", "!COMPONENTS=1,1,2", "!COMPONENTS=1,9", "!CLASS=MIXED,CISOLID"}),
      // One outlet needs its split fraction (explicit refusal below).
      word("RATIO", {"", "YES", "NO", "!MAYBE"}),
      word("STDVOL", {"", "NO", "YES", "!9"}),
      word("VOLUNIT", {"", "CFM", "M3/H", "!NOSUCH", "!LB/H"}),
      word("MASSUNIT", {"", "LB/H", "KG/H", "!NOSUCH", "!CFM"}),
      // A factor given alone names its unit: refused when no unit has it.
      word("MASSFAC", {"", "1", "0.001", "!2.2046"}),
      word("VOLFAC", {"", "1", "!0.5"}),
      // Walked alone as well: one liquid inlet mixed at a one-phase code beside the solid, whose rows
      // blend the fluid the solid leaves with it (a liquid, or at code -3 with water in the list,
      // beside benzene and toluene; the vapour beside them with water in the list); two vapour
      // inlets mixed at the vapour code beside benzene, whose blend holds what they bring near 278 F.
      word("SOLID",
           {"", "1", "BENZENE,TOLUENE", "!9", "!1,1", "+SOLID=1 MIX=1 MIXPHASE=-4",
            "+SOLID=BENZENE,TOLUENE MIX=1 MIXPHASE=-4 PHASE=2",
            "+SOLID=BENZENE,TOLUENE MIX=1 MIXPHASE=-3 COMPONENTS=1,2,5 PHASE=2",
            "+SOLID=BENZENE,TOLUENE MIX=1 COMPONENTS=1,2,5 PHASE=2", "+SOLID=1 MIX=2",
            // At the three-phase code without free water, started as the vapour-liquid code.
            "+SOLID=BENZENE,TOLUENE MIX=1 MIXPHASE=3",
            // Three vapour inlets flashed with free water beside benzene, at codes 0 and 3.
            "+SOLID=1 MIX=3 MIXPHASE=0 NFW=3 COMPONENTS=1,2,5", "+SOLID=1 MIX=3 MIXPHASE=3 NFW=3 COMPONENTS=1,2,5"}),
      // Walked alone as well: liquid inlets mixed at the vapour code, whose generated rows always
      // set other words beside them; two vapour inlets flashed beside a solid of benzene and
      // toluene with the distributing range 2,3, whose start lies near -276 F.
      word("MIX", {"", "0", "1", "2", "3", "+100", "+MIX=1 PHASE=2", "+MIX=3 PHASE=2", "!-1", "!101",
                   "+MIX=2 MIXPHASE=0 COMPONENTS=1,2,5 SOLID=BENZENE,TOLUENE DIST=2,3"}),
      // The phase codes; 2 and 7 are none. Walked alone as well: vapour inlets of benzene, toluene
      // and water below their dew points, mixed and flashed at code 0.
      word("MIXPHASE", {"", "1", "-1", "0", "-2", "3", "-4", "-3", "!2", "!7", "+MIXPHASE=0 MIX=1 COMPONENTS=1,2,5",
                        "+MIXPHASE=0 MIX=2 COMPONENTS=1,2,5", "+MIXPHASE=0 MIX=3 COMPONENTS=1,2,5 SMOOTHING=1e-6"}),
      // The mixed stream's free water: water's place (the list 1,2,5 holds it third), with inlets
      // mixed in front (refused_if).
      word("NFW", {"", "0", "3", "!2", "!9"}),
      // The mixed stream's distributing range, with inlets mixed in front (refused_if); a reversed
      // one is taken where the code distributes the whole list.
      word("DIST", {"", "1,2", "2,3", "1", "3,1", "!0,3", "!1,9"}),
      // Any other than 0 names the chemistry record's place: none is loaded, so with inlets mixed in
      // front it is refused (refused_if); a negative place is none.
      word("MIXCHEM", {"", "0", "1", "3", "!-1"}),
      // The minimum takes the smoothing's square: a negative one acts as its magnitude. At 1e-6 the
      // mixing's drop starts at the smoothed minimum's offset, 8.5e-14 psia, a start a solver must
      // not take for the drop's size.
      word("SMOOTHING", {"", "0.5", "0", "-1", "1e-6"}),
      word("FLOWONLY", {"", "NO", "YES", "!2"}),
      // Walked alone as well: one outlet per substream behind one mixed inlet flashed beside a solid
      // of benzene and toluene, whose flash block starts all liquid at a state where the property
      // call finds one root for both slots (it met a singular Jacobian from the trivial split).
      word("PERSS", {"", "NO", "YES", "+PERSS=YES NOUT=1 MIX=1 MIXPHASE=0 SOLID=BENZENE,TOLUENE"}),
      word("PHASE", {"", "1", "2", "!3"}),
      word("LDC", {"", "20", "3", "1", "!2"}),
  };
  // Codes per outlet and substream under PERSS=YES, and group counts per substream: the outlets'
  // codes above are for one substream.
  for (const auto& v : d.words.front().values)
    for (const auto& w : v.words)
      if (w.rfind("CODES=", 0) == 0) {
        d.refusals.push_back({{"PERSS=YES", "CLASS=MIXED,CISOLID", w}, "codes for one substream"});
        if (v.text().find("GRPN=2") != std::string::npos)
          d.refusals.push_back({{"CLASS=MIXED,CISOLID", w}, "group counts for one substream"});
      }
  // A group position beyond the substream's two components: the rows of codes 4, 8 and 12 refuse
  // it, the configuration for code 16, whose specification no row reads.
  for (const char* codes : {"CODES=4,8,12", "CODES=16,16,16"})
    d.refusals.push_back(
        {{"COMPONENTS=1,2", "NOUT=3", codes, "SPECGRP=1,1,1", "GRPN=2", "GRPFIRST=1", "GRPCOMP=1,2", "GRPPOS=1,3"},
         "a group position beyond its substream's two components"});
  for (const char* mix : {"MIX=1", "MIX=2", "MIX=3"})
    d.refusals.push_back({{mix, "MIXCHEM=1"}, "mixed inlets with chemistry and no chemistry record"});
  d.refusals.push_back({{"NOUT=1", "RATIO=NO"}, "one outlet without its split fraction"});
  // Components given twice beside one outlet without its split fraction: each repeat boxed, and the
  // outlet's, through both doors.
  d.refusals.push_back({{"COMPONENTS=1,2,2,1", "NOUT=1", "RATIO=NO"}, "one outlet without its split fraction"});
  d.refusals.push_back(
      {{"MIX=2", "MIXPHASE=0", "DIST=3,1"}, "a distributing range whose first component follows its last"});
  d.refusals.push_back({{"NFW=3", "MIX absent"}, "the mixed stream's free water without inlets mixed in front"});
  d.refusals.push_back({{"MIX=2", "MIXPHASE=0", "COMPONENTS=1,2,5", "NFW=3", "DIST=1,2"},
                        "free water outside the distributing range"});
  d.refusals.push_back({{"MASSUNIT=KG/H", "MASSFAC=1"}, "a mass factor that is not its unit's"});
  d.refusals.push_back({{"VOLUNIT=CFM", "VOLFAC=1"}, "a volume factor that is not its unit's"});
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const bool mixed = !w.absent("MIX") && !w.has("MIX=0") && !w.value("MIX").empty();
    const bool chemistry = w.has("MIXCHEM=1") || w.has("MIXCHEM=3");
    const bool liquid = w.absent("MIXPHASE") || w.has("MIXPHASE=-1") || w.has("MIXPHASE=0") || w.has("MIXPHASE=-2") ||
                        w.has("MIXPHASE=3");
    // The mixed stream's chemistry at a liquid code lays out the flash feed copy, which only the
    // mixing block fills: refused without mixed inlets.
    if (!w.absent("MIX") && w.value("MIX").empty()) return "";  // MIX not chosen yet
    if (!mixed && chemistry && liquid) return "the mixed stream's chemistry without mixed inlets";
    if (mixed && chemistry) return "mixed inlets with chemistry and no chemistry record";
    if (w.has("NOUT=1") && w.has("RATIO=NO")) return "one outlet without its split fraction";
    const bool nfw = !w.value("NFW").empty() && !w.has("NFW=0");
    const bool dist = !w.value("DIST").empty();
    if ((nfw || dist) && !mixed) return "the mixed stream's flash without inlets mixed in front";
    // The list's components: the base's three, or the COMPONENTS word's first row.
    std::string list = w.value("COMPONENTS");
    if (list.empty() && !w.absent("COMPONENTS")) return "";  // not chosen yet
    if (list.empty()) list = "1,2,3";
    list = list.substr(0, list.find(';'));
    const auto ids = items(list);
    const int nc = static_cast<int>(ids.size());
    if (nfw && list != "1,2,5") return "free water at a place other than water's";
    if (dist) {
      const auto ends = items(w.value("DIST"));
      const int first = std::atoi(ends.front().c_str()), last = ends.size() > 1 ? std::atoi(ends[1].c_str()) : nc;
      if (first < 1 || first > nc || last < 1 || last > nc) return "a distributing range beyond the list";
      const bool stands = w.has("MIXPHASE=0") || (w.has("MIXPHASE=3") && !nfw);
      if (first > last && stands) return "a distributing range whose first component follows its last";
      // Free water (water third in the list) must distribute where the range stands with it, at 0.
      if (nfw && w.has("MIXPHASE=0") && (first > 3 || last < 3)) return "free water outside the distributing range";
    }
    // Every list within the host's room per list (LDC).
    if (!w.value("LDC").empty()) {
      std::size_t longest = ids.size();
      if (w.has("SOLID=BENZENE,TOLUENE")) longest = std::max<std::size_t>(longest, 2);
      if (w.has("CLASS=MIXED,CISOLID")) longest = std::max<std::size_t>(longest, 3);
      if (static_cast<double>(longest) > w.number("LDC", 20)) return "a list longer than the host's room";
    }
    // A factor and a unit both given must agree.
    const std::pair<const char*, const char*> flows[] = {{"MASSFAC", "MASSUNIT"}, {"VOLFAC", "VOLUNIT"}};
    for (const auto& [fac, unit] : flows)
      if (!w.value(fac).empty() && !w.value(unit).empty()) {
        const std::string u = w.value(unit);
        const double want = u == "LB/H" ? 1.0 : u == "KG/H" ? 0.45359237 : u == "CFM" ? 1.0 / 60.0 : 0.028316846592;
        if (std::fabs(w.number(fac, 0.0) - want) > 1e-5 * want) return "a factor that is not its unit's";
      }
    return "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(StreamSplitter, split_domains);

namespace {

class SplitWalkRule : public qrorb::test::HostFixture {};

// The configuration under the walk's rule solved as the walk solves it: the rule gives no reason
// against a held solve, the configuration is taken without errors, and the held solve from its
// first state converges with its balances closed. at_start checks the configured instance's start
// first. Call it inside ASSERT_NO_FATAL_FAILURE; a loop over cases names its case by SCOPED_TRACE.
void expect_held_solve(qrorb::test::HarnessConfig hc,
                       const std::function<void(const qrorb::test::Configured&)>& at_start = {}) {
  split_walk_set_up(hc);
  ASSERT_TRUE(hc.no_held_solve.empty()) << hc.no_held_solve;
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  if (at_start) at_start(c);
  std::string why_not;
  qrorb::test::check_balances(hc, c, hc.fixed, why_not, true);
  // A rule that no longer holds the instance square solves nothing, and check_balances says so
  // only here.
  EXPECT_EQ(why_not, "");
}

// A group's configurations by their words, each beside the figure its rule states against a held
// solve, or nullptr where it solves as the walk solves it.
using StatedOrSolved = std::vector<std::pair<std::vector<std::string>, const char*>>;

void expect_stated_or_solved(const std::string& group, const StatedOrSolved& cases) {
  for (const auto& [words, stated] : cases) {
    SCOPED_TRACE(::testing::PrintToString(words));
    qrorb::test::HarnessConfig hc = qrorb::test::split_words(group, words);
    if (stated != nullptr) {
      split_walk_set_up(hc);
      EXPECT_NE(hc.no_held_solve.find(stated), std::string::npos) << hc.no_held_solve;
      continue;
    }
    ASSERT_NO_FATAL_FAILURE(expect_held_solve(hc));
  }
}

TEST_F(SplitWalkRule, HoldsEveryConfigurationTakenSquare) {
  qrorb::test::check_rule_holds_square(StreamSplitter_domains(), "SPL1", /*rule_optional=*/false);
}

// The last outlet processed with a target of its own flow, after outlets that all count in the
// running sums, has what is left as its own flow: no hold solves it. A code-2 outlet with a negative
// order entry (the default) does not count, an outlet that specifies nothing processed last takes
// the rest, and a cumulative target processed last, held below what enters, gives its outlet nothing.
TEST_F(SplitWalkRule, NoHeldSolveWhereTheLastTargetIsWhatIsLeft) {
  const struct {
    std::vector<std::string> words;
    bool held;
  } cases[] = {
      {{"CODES=2,9", "ORDER=1,2"}, false},
      {{"CODES=1,9"}, false},
      {{"CODES=5,9", "ORDER=-1,-2"}, false},
      {{"CODES=2,9"}, true},
      {{"CODES=2,9", "ORDER=-1,2"}, true},
      {{"CODES=9,1"}, true},
      {{"CODES=2,9", "ORDER=2,1"}, true},
      {{"CODES=2,10", "ORDER=1,2"}, true},
      {{"CODES=1,10"}, true},
  };
  for (const auto& c : cases) {
    qrorb::test::HarnessConfig hc = qrorb::test::split_words("rule", c.words);
    split_walk_set_up(hc);
    EXPECT_EQ(hc.no_held_solve.empty(), c.held) << ::testing::PrintToString(c.words) << ": " << hc.no_held_solve;
  }
}

// Without split fractions each outlet's second substream is held: all of the inlets' goes to the
// outlet that takes the rest, none to an outlet with a target, whose first substream would
// otherwise carry a flow below 0 (a molar target of 10 against 200 / 3 held).
TEST_F(SplitWalkRule, SecondSubstreamsWithoutFractionsGoToTheRest) {
  qrorb::test::HarnessConfig hc = qrorb::test::split_words("rule", {"CLASS=MIXED,CISOLID", "COMPONENTS=1,2,3;4,5",
                                                                    "RATIO=NO", "NOUT=3", "CODES=9,2,10", "MIX=2"});
  split_walk_set_up(hc);
  ASSERT_TRUE(hc.no_held_solve.empty()) << hc.no_held_solve;
  std::vector<std::pair<std::string, double>> second;
  for (const auto& [label, value] : hc.held_start)
    if (label.rfind("OUT", 0) == 0 && label.find("/2.FLOW") != std::string::npos) second.emplace_back(label, value);
  const std::vector<std::pair<std::string, double>> expected = {{"OUT1/2.FLOW", 0.0},
                                                                {"OUT2/2.FLOW", 200.0},
                                                                {"OUT3/2.FLOW", 0.0}};
  EXPECT_EQ(second, expected);
}

// The mixed stream of mixed inlets starts with what they bring, each substream and the total:
// left at the generic 100 lbmol/h beside inlets bringing 300, the group targets of three mixed
// inlets stalled.
TEST_F(SplitWalkRule, MixedStreamStartsWithWhatTheMixedInletsBring) {
  qrorb::test::HarnessConfig two = qrorb::test::split_words("two",
                                                            {"CLASS=MIXED,CISOLID", "COMPONENTS=1,2,3;4,5", "MIX=2"});
  split_walk_set_up(two);
  qrorb::test::Configured c = qrorb::test::configure(two);
  ASSERT_EQ(c.errors, 0);
  auto value = [&](const std::string& label) { return qrorb::test::start_value(c, label); };
  EXPECT_EQ(value("FEED.FLOW"), 200.0);
  EXPECT_EQ(value("FEED/2.FLOW"), 200.0);
  EXPECT_EQ(value("FEED.TOTMOLE"), 400.0);

  qrorb::test::HarnessConfig groups = qrorb::test::split_words("groups",
                                                               {"NOUT=3", "CODES=4,8,12", "SPECGRP=1,1,1", "GRPN=2",
                                                                "GRPFIRST=1", "GRPCOMP=1,2", "GRPPOS=1,3", "MIX=3"});
  ASSERT_NO_FATAL_FAILURE(expect_held_solve(groups));
}

// The mixed stream's flash block is named (MIX.FLASH.*), so that the start from the inlets fills it
// with the initialisation flash of what they bring: left at generic values, the flashed mixed
// stream of two inlets met a singular Jacobian.
TEST_F(SplitWalkRule, FlashedMixedStreamStartsFromItsInlets) {
  qrorb::test::HarnessConfig hc = qrorb::test::split_words("flashed", {"MIX=2", "MIXPHASE=0"});
  split_walk_set_up(hc);
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  const std::vector<std::string> labels = c.instance->labels();
  EXPECT_NE(std::find(labels.begin(), labels.end(), "MIX.FLASH.VFRAC"), labels.end());
  std::string why_not;
  qrorb::test::check_balances(hc, c, hc.fixed, why_not, true);
}

// The start from the inlets puts the mixing block's pressure minimum and its drop to the mixed
// stream where their rows hold, the least inlet pressure not the first's: left at generic values
// (PMIN 0.38 to 0.65 against inlets at 63 to 66 psia) PMIN's row, scaled by that start, swamped
// the norm (150 at the start of the held solve of two liquid inlets beside solids, 2.4 with it).
TEST_F(SplitWalkRule, MixedInletsPressureMinimumStartsAsItsRowsGiveIt) {
  const std::vector<std::vector<std::string>> cases = {
      {"MIX=2"},
      {"MIX=3", "MIXPHASE=0"},
      {"CLASS=MIXED,CISOLID", "COMPONENTS=1,2,3;4,5", "MIX=2", "PHASE=2", "DIST=1,2"},
  };
  for (const auto& words : cases) {
    SCOPED_TRACE(::testing::PrintToString(words));
    qrorb::test::HarnessConfig hc = qrorb::test::split_words("mixed_pressures", words);
    split_walk_set_up(hc);
    hc.inlet_start = true;
    const double pressures[] = {66.0, 63.0, 64.5};
    for (int j = 1; j <= std::atoi(hc.config.options.text("MIX").c_str()); ++j)
      hc.held_start.push_back({"IN" + std::to_string(j) + ".P", pressures[j - 1]});
    qrorb::test::Configured c = qrorb::test::configure(hc);
    ASSERT_EQ(c.errors, 0);
    ASSERT_EQ(c.states.front().label, "inlets");
    qrorb::test::expect_mixing_pressures_meet_their_rows(*c.instance, c.states.front().x, "PMIN", "DP_OUT");
  }
}

// Two liquid inlets of benzene, toluene and propane, each with a solid substream of ethylbenzene
// and water, mixed at the vapour code (1, the default): the vapour's root holds the whole flow's
// enthalpy (-27.41 thousand Btu/lbmol) at 66 psia only at -29.97 F, 1.6 F above where it vanishes
// (between -31.75 F and -31.5 F). The start puts the mixed stream, its outlets and its solid there,
// where the mixing's energy balance holds; at the inlets' mean temperature (157.5 F) it began some
// 190 F above, its vapour's enthalpy far above what the inlets bring.
TEST_F(SplitWalkRule, VapourMixedStreamOfLiquidInletsStartsWhereItHoldsTheirEnthalpy) {
  qrorb::test::HarnessConfig hc = qrorb::test::split_words("vapour_mix",
                                                           {"CLASS=MIXED,CISOLID", "COMPONENTS=1,2,3;4,5", "MIX=2",
                                                            "PHASE=2"});
  split_walk_set_up(hc);
  ASSERT_NE(hc.no_held_solve.find("-29.97 F"), std::string::npos);
  // The walk's inlets: each substream's flow 100.
  hc.inlet_start = true;
  for (const char* flow : {"IN1.FLOW", "IN1/2.FLOW", "IN2.FLOW", "IN2/2.FLOW"})
    hc.held_start.push_back({flow, 100.0});
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  const std::vector<qrorb::test::HarnessState> states = qrorb::test::states_of(hc, *c.instance);
  ASSERT_FALSE(states.empty());
  ASSERT_EQ(states.front().label, "inlets");
  const std::vector<double>& x = states.front().x;
  const std::vector<std::string> labels = c.instance->labels();
  auto value = [&](const std::string& label) {
    const auto at = std::find(labels.begin(), labels.end(), label);
    EXPECT_NE(at, labels.end()) << label;
    return at == labels.end() ? NAN : x[static_cast<std::size_t>(at - labels.begin())];
  };
  EXPECT_NEAR(value("FEED.T"), -29.97, 0.01);
  for (const char* same : {"FEED/2.T", "OUT1.T", "OUT2.T"}) EXPECT_EQ(value(same), value("FEED.T")) << same;
  // The mixing's energy balance, all substreams' flows times enthalpies in against the mixed
  // stream's.
  double in = 0.0, mixed = 0.0;
  for (const qrorb::kit::Stream& s : c.instance->streams()) {
    const double term = x[static_cast<std::size_t>(s.flow - 1)] * x[static_cast<std::size_t>(s.enth - 1)];
    if (s.name == "IN1" || s.name == "IN2") in += term;
    if (s.name == "FEED") mixed += term;
  }
  EXPECT_NEAR(mixed, in, 1e-6 * std::abs(in));
}

// One vapour inlet of benzene, toluene and propane mixed at the solid code (-4) beside solid
// benzene: the mixed stream's rows blend the liquid root of toluene and propane (the fluid the
// solid leaves) with the solid at its share, and that blend holds what the inlet brings (-0.78
// thousand Btu/lbmol) at 65.46 psia near 307.3 F, past where that root vanishes (between 290.25 F
// and 290.50 F the blend jumps from -5.42 to -1.32, the call then giving its one root). The start
// puts the mixed stream there. It had held the outlets instead, by their own call of the whole
// composition, though the rows give them the mixed stream's blend: that call jumps across the
// inlet's enthalpy, so the start stayed at the inlet's 155 F, below the blend's jump, and the
// solve stalled there (scaled norm 1.74 to 0.86).
TEST_F(SplitWalkRule, MixedStreamBesideASolidStartsWhereItsBlendHoldsTheInletsEnthalpy) {
  const auto at_start = [](const qrorb::test::Configured& c) {
    auto value = [&](const std::string& label) { return qrorb::test::start_value(c, label); };
    EXPECT_NEAR(value("FEED.T"), 307.3, 0.1);
    for (const char* same : {"SOLID.T", "OUT1.T", "OUT2.T"}) EXPECT_EQ(value(same), value("FEED.T")) << same;
    // The mixing's energy balance: the mixed stream's blend against what the inlet brings.
    const double in = value("IN1.FLOW") * value("IN1.H"), mixed = value("FEED.FLOW") * value("FEED.H");
    EXPECT_NEAR(mixed, in, 1e-6 * std::abs(in));
  };
  ASSERT_NO_FATAL_FAILURE(
      expect_held_solve(qrorb::test::split_words("solid_blend", {"MIX=1", "MIXPHASE=-4", "SOLID=1"}), at_start));
}

// Two vapour inlets of benzene, toluene and propane mixed at the vapour code beside solid benzene:
// the mixed stream's rows blend the vapour the solid leaves with the solid at its share, and the
// start holds the mixing's energy balance by that blend, its outlets beside it (near 278 F, where
// the blend meets the inlets' 2.11 thousand Btu/lbmol). Held by the whole composition's vapour call
// instead (the outlet's, which carries no solid), it began near 152 F, over a hundred degrees from
// where its own rows hold what the inlets bring.
TEST_F(SplitWalkRule, TwoVapourInletsBesideASolidStartWhereTheirBlendHoldsWhatTheyBring) {
  qrorb::test::HarnessConfig hc = qrorb::test::split_words("solid_mix", {"MIX=2", "SOLID=1"});
  split_walk_set_up(hc);
  ASSERT_TRUE(hc.no_held_solve.empty()) << hc.no_held_solve;
  ASSERT_TRUE(hc.inlet_start);
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  ASSERT_FALSE(c.states.empty());
  ASSERT_EQ(c.states.front().label, "inlets");
  const std::vector<double>& x = c.states.front().x;
  auto value = [&](const std::string& label) { return qrorb::test::start_value(c, label); };
  for (const char* same : {"OUT1.T", "OUT2.T"}) EXPECT_EQ(value(same), value("FEED.T")) << same;
  double in = 0.0, mixed = 0.0;
  for (const qrorb::kit::Stream& s : c.instance->streams()) {
    const double term = x[static_cast<std::size_t>(s.flow - 1)] * x[static_cast<std::size_t>(s.enth - 1)];
    if (s.name == "IN1" || s.name == "IN2") in += term;
    if (s.name == "FEED") mixed += term;
  }
  ASSERT_GT(std::abs(in), 100.0);
  EXPECT_NEAR(mixed, in, 1e-6 * std::abs(in)) << "FEED.T " << value("FEED.T");
}

// Each outlet's totals start as the sums of its substreams' flows, as their rows make them: left
// at the generic state, a cumulative target processed last met running sums far below the outlets'
// flows and started on the piece that restates the closure (singular at once), where held below
// what the first outlet takes it gives its own outlet nothing.
TEST_F(SplitWalkRule, OutletTotalsStartAsTheirSubstreamsSum) {
  qrorb::test::HarnessConfig hc = qrorb::test::split_words("totals",
                                                           {"CLASS=MIXED,CISOLID", "COMPONENTS=1,2,3;4,5",
                                                            "CODES=2,10", "ORDER=1,2", "VOLUNIT=CFM", "STDVOL=YES"});
  ASSERT_NO_FATAL_FAILURE(expect_held_solve(hc, [](const qrorb::test::Configured& c) {
    auto value = [&](const std::string& label) { return qrorb::test::start_value(c, label); };
    for (const std::string out : {"OUT1", "OUT2"})
      for (const char* flow : {"MASS", "VOLU", "STDV"}) {
        const std::string total = out + ".TOT" + flow;
        EXPECT_DOUBLE_EQ(value(total), value(out + "." + flow) + value(out + "/2." + flow)) << total;
      }
    for (const std::string out : {"OUT1", "OUT2"})
      EXPECT_DOUBLE_EQ(value(out + ".TOTMOLE"), value(out + ".FLOW") + value(out + "/2.FLOW")) << out;
  }));
}

// The mixed stream's flash block starts at the mixed stream's own code, with its free water: at
// code 0 with free water its free-water slot is the flash's (all of it water, the share of the
// water that leaves the hydrocarbon liquid); started as a vapour-liquid flash without free water
// it kept generic values there.
TEST_F(SplitWalkRule, MixedFlashStartsWithItsFreeWater) {
  qrorb::test::HarnessConfig hc = qrorb::test::split_words("free_water",
                                                           {"MIX=2", "MIXPHASE=0", "NFW=3", "COMPONENTS=1,2,5"});
  split_walk_set_up(hc);
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  auto value = [&](const std::string& label) { return qrorb::test::start_value(c, label); };
  EXPECT_EQ(value("MIX.FLASH.WCOMP(1)"), 1.0);
  const double water = (value("IN1.FLOW") * value("IN1.X(WATER)") + value("IN2.FLOW") * value("IN2.X(WATER)")) /
                       (value("IN1.FLOW") + value("IN2.FLOW"));
  EXPECT_GT(value("MIX.FLASH.WFRAC"), 0.0);
  EXPECT_LE(value("MIX.FLASH.WFRAC"), water * (1.0 + 1e-12));
  EXPECT_DOUBLE_EQ(value("MIX.FLASH.WMOLE"), value("MIX.FLASH.WFRAC") * 200.0);
}

// Vapour inlets of benzene, toluene and water given at 150 F to 155 F and 63 to 66 psia, below
// their dew points, mixed and flashed at the vapour-liquid code: the mixed stream and its block
// start where the flash holds what the inlets bring (one inlet near 268 F, some 0.82 of it
// vapour), not at the inlets' temperature, where the flash is all liquid and the held solve
// stalled (one inlet: scaled norm 2.18 to 1.80). Beside a solid of benzene and toluene, with the
// distributing range 2,3, the structure the host probes holds the entries the twin shows at the
// start (below).
TEST_F(SplitWalkRule, FlashedMixedStreamsOfVapourInletsBelowTheirDewPointsSolve) {
  const std::vector<std::vector<std::string>> cases = {
      {"COMPONENTS=1,2,5", "MIX=1", "MIXPHASE=0"},
      {"COMPONENTS=1,2,5", "MIX=2", "MIXPHASE=0"},
      {"COMPONENTS=1,2,5", "MIX=3", "MIXPHASE=0", "SMOOTHING=1e-6"},
      {"COMPONENTS=1,2,5", "SOLID=BENZENE,TOLUENE", "MIX=2", "MIXPHASE=0", "DIST=2,3"},
  };
  for (const auto& words : cases) {
    SCOPED_TRACE(::testing::PrintToString(words));
    qrorb::test::HarnessConfig hc = qrorb::test::split_words("below_dew", words);
    ASSERT_NO_FATAL_FAILURE(expect_held_solve(hc));
  }
}

// Two vapour inlets of benzene, toluene and water beside a solid of benzene and toluene, the mixed
// stream flashed with the distributing range 2,3: it starts near -276 F, where the flash block's
// equilibrium row of toluene weighs a vapour fugacity coefficient of 4e-17 against a liquid one of
// 1.6e22. The structure the host probes holds every entry the twin shows there: probed by
// differences alone, that row lost its vapour terms and the fugacity rows their temperature and
// composition, and the held solve crawled from a scaled norm of 4.1e-5 (0.2 per cent an
// iteration), where the full Jacobian solves in three steps.
TEST_F(SplitWalkRule, ProbedStructureHoldsEveryEntryTheTwinShowsAtTheStart) {
  qrorb::test::HarnessConfig hc = qrorb::test::split_words("twin_entries",
                                                           {"COMPONENTS=1,2,5", "SOLID=BENZENE,TOLUENE", "MIX=2",
                                                            "MIXPHASE=0", "DIST=2,3"});
  split_walk_set_up(hc);
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  ASSERT_EQ(c.states.front().label, "inlets");
  const std::vector<double>& x = c.states.front().x;
  ASSERT_LT(qrorb::test::start_value(c, "FEED.T"), -250.0);
  qrorb::kit::Int errors = 0;
  std::vector<std::pair<qrorb::kit::Int, qrorb::kit::Int>> probed = c.instance->probed_structure(x, errors);
  std::sort(probed.begin(), probed.end());
  const std::vector<std::vector<double>> jac = qrorb::test::twin_jacobian(*c.instance, x, errors);
  const std::vector<std::string> labels = c.instance->labels();
  std::size_t seen = 0;
  for (std::size_t r = 0; r < jac.size(); ++r)
    for (std::size_t v = 0; v < jac[r].size(); ++v) {
      if (jac[r][v] == 0.0) continue;
      ++seen;
      const std::pair<qrorb::kit::Int, qrorb::kit::Int> entry(static_cast<qrorb::kit::Int>(r + 1),
                                                              static_cast<qrorb::kit::Int>(v + 1));
      EXPECT_TRUE(std::binary_search(probed.begin(), probed.end(), entry))
          << "row " << r + 1 << ", " << labels[v] << ": " << jac[r][v];
    }
  EXPECT_GT(seen, 100u);
}

// Beside the solid block the flashed mixed stream starts where the blend meets what the mixed
// inlets bring, at the composition and pressure the mixing block's rows give it from them: the
// search had read the mixed stream's composition and pressure as a host's start left them (of two
// inlets, benzene 0.353 against their 0.288, and 66 psia against 65.46); the solid block at that
// pressure too, where its enthalpy is taken (it had kept the host's 66 psia).
TEST_F(SplitWalkRule, SolidBlendStartsAtTheMixedInletsCompositionAndPressure) {
  qrorb::test::HarnessConfig hc = qrorb::test::split_words("blend_start", {"MIX=2", "MIXPHASE=0", "SOLID=1"});
  split_walk_set_up(hc);
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  auto value = [&](const std::string& label) { return qrorb::test::start_value(c, label); };
  const double f1 = value("IN1.FLOW"), f2 = value("IN2.FLOW");
  for (const std::string n : {"BENZENE", "TOLUENE", "PROPANE"}) {
    const std::string x = ".X(" + n + ")";
    EXPECT_NEAR(value("FEED" + x), (f1 * value("IN1" + x) + f2 * value("IN2" + x)) / (f1 + f2), 1e-12) << n;
  }
  EXPECT_DOUBLE_EQ(value("FEED.P"), value("IN1.P") - value("IN1.DP"));
  EXPECT_DOUBLE_EQ(value("SOLID.T"), value("FEED.T"));
  EXPECT_DOUBLE_EQ(value("SOLID.P"), value("FEED.P"));  // its enthalpy's pressure, as its row puts it
  std::string why_not;
  qrorb::test::check_balances(hc, c, hc.fixed, why_not, true);
}

// At the three-phase code without free water the mixed stream's block lays out the vapour-liquid
// code's two slots, and beside a solid its enthalpy row blends their flash with the solid as that
// code's does: it starts where the blend meets what the inlet brings, as that code's does. Started
// at the inlet's 155 F (the blend -8.58 against the inlet's -0.78 thousand Btu/lbmol) the vapour
// fraction fell below 0 by the second step, where it enters no row (singular).
TEST_F(SplitWalkRule, ThreePhaseCodeWithoutFreeWaterBesideASolidStartsAsTheVapourLiquidCode) {
  std::vector<double> started;
  for (const char* code : {"MIXPHASE=0", "MIXPHASE=3"}) {
    SCOPED_TRACE(code);
    qrorb::test::HarnessConfig hc = qrorb::test::split_words("three_phase", {"MIX=1", code, "SOLID=BENZENE,TOLUENE"});
    ASSERT_NO_FATAL_FAILURE(expect_held_solve(hc, [&](const qrorb::test::Configured& c) {
      auto value = [&](const std::string& label) { return qrorb::test::start_value(c, label); };
      EXPECT_NEAR(value("FEED.H"), value("IN1.H"), 1e-9 * std::abs(value("IN1.H")));
      started.push_back(value("FEED.T"));
    }));
  }
  EXPECT_EQ(started.front(), started.back());
}

// Configurations of the mixed stream that solve from the start from the inlets, each once mended:
//   two liquids of benzene, toluene and water from liquid inlets: started as a vapour-liquid
//   flash, the second liquid sat on the first (singular at the first step); started at code -2,
//   it is the water-rich liquid;
//   one mixed inlet beside the mixed stream's solid block: the block kept generic values (a solid
//   share and enthalpy far from what the inlet brings, which the flash's enthalpy row blends), and
//   the first steps met a singular Jacobian; started as its rows make it from the mixed stream;
//   with water in the list as well the solve stalled from the inlet's temperature, far from where
//   the flash blended with the solid meets what the inlet brings, where the mixed stream now starts.
// One-phase mixed streams beside the inlet's solid blend the fluid the solid leaves with the solid.
// Liquid inlets at the vapour code beside benzene alone meet that blend only across the jump where
// the vapour root appears (stated); beside benzene and toluene the vapour crosses smoothly (one
// inlet of benzene, toluene and water near -121 F) and solves. A liquid mixed stream of one liquid
// inlet beside benzene and toluene crosses near 144 F and solves (at the whole composition, the
// solid's components counted twice, no temperature met it), and so does one at code -3 with water
// in the list. Two and three vapour inlets mixed at a liquid code beside benzene meet it only
// across a jump; one meets it past the jump, where the call gives its one root (tested above).
TEST_F(SplitWalkRule, OnePhaseMixedStreamBesideASolid) {
  const StatedOrSolved cases = {
      {{"MIX=2", "MIXPHASE=1", "SOLID=1", "PHASE=2"}, "-33.25 F"},
      {{"COMPONENTS=1,2,5", "SOLID=1", "MIX=1", "NFW=3", "PHASE=2"}, "-62.25 F"},
      {{"COMPONENTS=1,2,5", "SOLID=1", "MIX=3", "PHASE=2"}, "where the vapour root appears"},
      {{"MIX=2", "MIXPHASE=-4", "SOLID=1"}, "342.25 F"},
      {{"MIX=3", "MIXPHASE=-1", "SOLID=1"}, "359.75 F"},
      {{"COMPONENTS=1,2,5", "MIX=2", "MIXPHASE=-4", "NFW=3", "DIST=1,2", "SOLID=1"}, "470.75 F"},
      {{"COMPONENTS=1,2,5", "SOLID=BENZENE,TOLUENE", "MIX=1", "NFW=3", "PHASE=2"}, nullptr},
      {{"MIX=1", "MIXPHASE=-1", "SOLID=BENZENE,TOLUENE", "PHASE=2"}, nullptr},
      {{"MIX=1", "MIXPHASE=-4", "SOLID=BENZENE,TOLUENE", "PHASE=2"}, nullptr},
      {{"COMPONENTS=1,2,5", "SOLID=BENZENE,TOLUENE", "MIX=1", "MIXPHASE=-3", "NFW=3", "PHASE=2"}, nullptr},
      {{"COMPONENTS=1,2,5", "SOLID=1", "MIX=1", "MIXPHASE=-3", "PHASE=2"}, nullptr},
  };
  expect_stated_or_solved("beside_solid", cases);
}

// Mixed streams that no state closes, or whose only state leaves a variable in no row: liquid
// inlets of benzene, toluene and propane beside a solid, flashed where no vapour root exists; of
// benzene, toluene and water, one liquid inlet beside a solid flashed at code 0 (the blend lies
// above the inlet's enthalpy, or crosses it only where the flash's roots jump), vapour inlets at
// the unflashed code -3 or as two liquids (the liquid root vanishes just below their enthalpy), and
// two liquid inlets with solid substreams at the vapour code (its vapour root holds their enthalpy
// only 1.6 F above its edge), and one to three liquid inlets without them (no vapour root reaches
// their enthalpy). From vapour inlets the flashed mixed stream beside a solid solves, and so does
// one liquid inlet with its solid substream at the vapour code.
TEST_F(SplitWalkRule, MixedStreamsWithNoHeldSolve) {
  const StatedOrSolved cases = {
      {{"COMPONENTS=1,2,5", "SOLID=BENZENE,TOLUENE", "MIX=1", "MIXPHASE=0", "NFW=3", "PHASE=2"}, "with free water"},
      {{"COMPONENTS=BENZENE,TOLUENE,WATER", "SOLID=1", "MIX=1", "MIXPHASE=0", "DIST=2,3", "PHASE=2"}, "jumps"},
      {{"COMPONENTS=1,2,5", "SOLID=BENZENE,TOLUENE", "MIX=1", "MIXPHASE=0", "PHASE=2"}, "jumps"},
      {{"COMPONENTS=1,2,5", "MIX=3", "MIXPHASE=-3", "NFW=3"}, "472.81 F"},  // vapour inlets, no solid
      {{"COMPONENTS=BENZENE,TOLUENE,WATER", "MIX=1", "MIXPHASE=-2"}, "467.12 F"},
      {{"SOLID=1", "MIX=2", "MIXPHASE=0", "PHASE=2"}, "any vapour fraction"},
      {{"SOLID=BENZENE,TOLUENE", "MIX=3", "MIXPHASE=0", "PHASE=2"}, "any vapour fraction from 0 to 1"},
      {{"SOLID=1", "MIX=2", "MIXPHASE=0"}, nullptr},  // vapour inlets
      {{"COMPONENTS=1,2,5", "MIX=3", "MIXPHASE=-2", "DIST=2,3"}, "467.12 F"},
      {{"COMPONENTS=BENZENE,TOLUENE,WATER", "SOLID=1", "MIX=1", "MIXPHASE=0"}, nullptr},  // vapour inlets
      // Liquid inlets with solid substreams mixed at the vapour code: at the pressure two give the
      // mixed stream no vapour root holds what they bring; one inlet solves.
      {{"CLASS=MIXED,CISOLID", "COMPONENTS=1,2,3;4,5", "MIX=2", "PHASE=2", "DIST=1,2"}, "at 68.33 psia"},
      {{"CLASS=MIXED,CISOLID", "COMPONENTS=1,2,3;4,5", "MIX=1", "PHASE=2"}, nullptr},
      // Without solids one to three liquid inlets bring an enthalpy no vapour root reaches.
      {{"MIX=1", "PHASE=2"}, "-5.12 thousand"},
      {{"MIX=2", "PHASE=2"}, "-2.13 thousand"},
      {{"MIX=3", "PHASE=2"}, "3.30 thousand"},
      // The same of benzene, toluene and water.
      {{"COMPONENTS=BENZENE,TOLUENE,WATER", "MIX=1", "PHASE=2"}, "-30.04 thousand"},
      {{"COMPONENTS=1,2,5", "MIX=2", "PHASE=2"}, "-23.78 thousand"},
      {{"COMPONENTS=BENZENE,TOLUENE,WATER", "MIX=3", "PHASE=2"}, "-14.45 thousand"},
      // Vapour inlets of benzene, toluene and water beside solid benzene and toluene at a one-phase
      // liquid code: the solid's own call switches root where the blend reaches what they bring.
      {{"COMPONENTS=BENZENE,TOLUENE,WATER", "SOLID=BENZENE,TOLUENE", "MIX=1", "MIXPHASE=-1"}, "491.95 F"},
      {{"COMPONENTS=BENZENE,TOLUENE,WATER", "SOLID=BENZENE,TOLUENE", "MIX=2", "MIXPHASE=-3"}, "499.95 F"},
      {{"COMPONENTS=1,2,5", "SOLID=BENZENE,TOLUENE", "MIX=3", "MIXPHASE=-4"}, "496.60 F"},
      // Liquid inlets flashed with benzene kept out of the liquid by the distributing range.
      {{"MIX=1", "MIXPHASE=0", "DIST=2,3", "PHASE=2"}, "-10.26 thousand"},
      {{"MIX=3", "MIXPHASE=3", "DIST=2,3", "PHASE=2"}, "-3.57 at -24 F"},
      {{"MIX=3", "MIXPHASE=3", "PHASE=2"}, nullptr},  // benzene distributes
      // Liquid inlets of benzene, toluene and water as two liquids beside solid benzene.
      {{"COMPONENTS=BENZENE,TOLUENE,WATER", "SOLID=1", "MIX=1", "MIXPHASE=-2", "PHASE=2"}, "-20.41 at 100 F"},
      {{"COMPONENTS=1,2,5", "SOLID=1", "MIX=3", "MIXPHASE=-2", "PHASE=2", "DIST=3,1"}, "-12.32 at 0 F"},
      {{"COMPONENTS=BENZENE,TOLUENE,WATER", "SOLID=1", "MIX=3", "MIXPHASE=3", "DIST=2,3", "PHASE=2"}, "-8.00 at 0 F"},
  };
  expect_stated_or_solved("watery_inlet", cases);
}

// Inlets of benzene, toluene and water beside a solid, flashed with free water over the whole list
// (code 0, or code 3 with the same slots, where a reversed range is the whole list): no state of the
// block holds what the inlets bring, but two or three vapour inlets beside benzene, which solve.
// Each reason names its own case's figures: the blend at the edge where the vapour slot loses its
// root, and where the host's flash below it meets the inlets' enthalpy, or its lowest.
TEST_F(SplitWalkRule, FlashWithFreeWaterBesideASolid) {
  const StatedOrSolved cases = {
      {{"COMPONENTS=1,2,5", "SOLID=1", "MIX=1", "MIXPHASE=0", "NFW=3"}, "meets that enthalpy only at -145.7 F"},
      {{"COMPONENTS=1,2,5", "SOLID=1", "MIX=1", "MIXPHASE=3", "NFW=3", "PHASE=2"}, "its lowest -34.23 at -441.67 F"},
      {{"COMPONENTS=1,2,5", "SOLID=1", "MIX=2", "MIXPHASE=0", "NFW=3", "PHASE=2"},
       "only at -428.5 F and at its reflection about 10 K, -454.8 F"},
      {{"COMPONENTS=1,2,5", "SOLID=1", "MIX=3", "MIXPHASE=3", "NFW=3", "PHASE=2"}, "-12.36 thousand"},
      {{"COMPONENTS=1,2,5", "SOLID=BENZENE,TOLUENE", "MIX=1", "MIXPHASE=3", "NFW=3"}, "-11.90 thousand"},
      {{"COMPONENTS=1,2,5", "SOLID=BENZENE,TOLUENE", "MIX=2", "MIXPHASE=0", "NFW=3"}, "its lowest -20.06"},
      {{"COMPONENTS=1,2,5", "SOLID=BENZENE,TOLUENE", "MIX=2", "MIXPHASE=3", "NFW=3", "PHASE=2"}, "(-33.49)"},
      {{"COMPONENTS=1,2,5", "SOLID=BENZENE,TOLUENE", "MIX=3", "MIXPHASE=0", "NFW=3"}, "only at -374.0 F"},
      {{"NOUT=3", "CODES=9,2,10", "COMPONENTS=1,2,5", "STDVOL=NO", "MASSFAC=0.001", "VOLFAC=1",
        "SOLID=BENZENE,TOLUENE", "MIX=3", "MIXPHASE=3", "NFW=3", "DIST=3,1", "SMOOTHING=1e-6", "FLOWONLY=NO",
        "PHASE=2"},
       "-1.17 thousand"},
      {{"COMPONENTS=1,2,5", "SOLID=1", "MIX=2", "MIXPHASE=0", "NFW=3"}, nullptr},
      {{"COMPONENTS=1,2,5", "SOLID=1", "MIX=2", "MIXPHASE=3", "NFW=3"}, nullptr},
  };
  expect_stated_or_solved("free_water_solid", cases);
}

// Three vapour inlets of benzene, toluene and water beside solid benzene, the mixed stream flashed
// with free water (code 0, and code 3, whose block with free water has the same slots): the mixed
// stream, its flash block and the solid block start where the flash of the whole composition, its
// water set free into the block's free-water slot, blended with the solid at its share meets what
// the inlets bring (-10.54 thousand Btu/lbmol). Started by its flash alone at that enthalpy, the
// solid left out, the slots blended with the solid lay far from what the inlets bring, and the held
// solve met a singular Jacobian at its second step (rank 72 of 73).
TEST_F(SplitWalkRule, FlashWithFreeWaterBesideASolidStartsWhereItsBlendHoldsTheInletsEnthalpy) {
  std::vector<double> started;
  for (const char* code : {"MIXPHASE=0", "MIXPHASE=3"}) {
    SCOPED_TRACE(code);
    qrorb::test::HarnessConfig hc = qrorb::test::split_words("free_water_solid",
                                                             {"COMPONENTS=1,2,5", "MIX=3", code, "NFW=3", "SOLID=1"});
    ASSERT_NO_FATAL_FAILURE(expect_held_solve(hc, [&](const qrorb::test::Configured& c) {
      auto value = [&](const std::string& label) { return qrorb::test::start_value(c, label); };
      double in = 0.0, flow = 0.0;
      for (const char* j : {"IN1", "IN2", "IN3"}) {
        in += value(std::string(j) + ".FLOW") * value(std::string(j) + ".H");
        flow += value(std::string(j) + ".FLOW");
      }
      // The block's slots (the vapour absent) blended with the solid block at its share.
      double slots = 0.0, held = 0.0;
      for (const char* slot : {"V", "L", "W"}) {
        const std::string at = std::string("MIX.FLASH.") + slot;
        slots += value(at + "MOLE") * value(at + "ENTH"), held += value(at + "MOLE");
      }
      const double share = value("SOLID.FRAC");
      const double blend = (1.0 - share) * slots / held + share * value("SOLID.H");
      EXPECT_NEAR(blend, in / flow, 1e-6 * std::abs(in / flow));
      EXPECT_NEAR(value("FEED.H"), in / flow, 1e-9 * std::abs(in / flow));
      EXPECT_EQ(value("SOLID.T"), value("FEED.T"));
      EXPECT_EQ(value("MIX.FLASH.LTEMP"), value("FEED.T"));
      started.push_back(value("FEED.T"));
    }));
  }
  EXPECT_EQ(started.front(), started.back());
}

TEST_F(SplitWalkRule, MixedStreamConfigurationsSolve) {
  const std::vector<std::vector<std::string>> cases = {
      {"MIX=2", "MIXPHASE=-2", "COMPONENTS=1,2,5", "PHASE=2"},
      {"MIX=1", "MIXPHASE=0", "SOLID=1"},
      {"COMPONENTS=BENZENE,TOLUENE,WATER", "MIX=1", "MIXPHASE=0", "SOLID=1"},
      // Tried by hand beside the walk: a volume flow target without split fractions of one mixed
      // inlet, and the group codes of mixed inlets per substream.
      {"CODES=18,1", "RATIO=NO", "VOLUNIT=CFM", "MIX=1", "MIXPHASE=1"},
      {"NOUT=3", "CODES=16,16,16", "SPECGRP=1,1,1", "GRPN=2", "GRPFIRST=1", "GRPCOMP=1,2", "GRPPOS=1,3", "MIX=3",
       "PERSS=YES"},
      {"NOUT=3", "CODES=4,8,12", "SPECGRP=1,1,1", "GRPN=2", "GRPFIRST=1", "GRPCOMP=1,2", "GRPPOS=1,3", "RATIO=NO",
       "MIX=1", "PERSS=YES"},
  };
  for (const auto& words : cases) {
    SCOPED_TRACE(::testing::PrintToString(words));
    qrorb::test::HarnessConfig hc = qrorb::test::split_words("mended", words);
    ASSERT_NO_FATAL_FAILURE(expect_held_solve(hc));
  }
}

}  // namespace
