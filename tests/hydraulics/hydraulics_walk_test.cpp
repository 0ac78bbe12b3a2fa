// The tray and packed pressure-drop models' option words as data, walked two at a time
// (support/option_walk.h), and the words that lay a section out three at a time in the long walk:
// the tray type (halves included), the downcomer and gradient switches against each other, the
// packing type against the size option. Each configuration runs at the start of the states file
// of its layout (tests/hydraulics/*.states), held by the design of its blocks; the scale factors,
// title, format and trace level are walked over them.
#include <cmath>
#include <cstdlib>

#include "framework/nearest_code.h"
#include "hydraulics/hydraulics_configs.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::HarnessConfig;
using qrorb::test::word;
using qrorb::test::WordDomain;

const char* const kTrayFactors[] = {
    "FLOW_FACTOR",        "VOL_FACTOR",      "DENS_FACTOR",        "HEAD_FACTOR",      "VEL_FACTOR",
    "VISC_FACTOR",        "SURFT_FACTOR",    "DP_FACTOR",          "HEIGHT_FACTOR",    "DIAM_FACTOR",
    "PATH_FACTOR",        "WEIR_HT_FACTOR",  "WEIR_LEN_FACTOR",    "THICK_FACTOR",     "OPEN_AREA_FACTOR",
    "HOLE_FACTOR",        "PITCH_FACTOR",    "ACTIVE_AREA_FACTOR", "VALVE_A_FACTOR",   "VALVE_DIV_FACTOR",
    "SLOT_BOTTOM_FACTOR", "SLOT_TOP_FACTOR", "ANNULAR_FACTOR",     "SLOT_AREA_FACTOR", "VALVE_K_FACTOR",
    "VALVE_B_FACTOR",     "GPM_FACTOR",      "SPACING_FACTOR",     "CLEARANCE_FACTOR", "DC_AREA_FACTOR"};

const char* const kPackingScales[] = {"FLOW_FACTOR", "VOL_FACTOR", "DENS_FACTOR", "VEL_FACTOR", "VISC_FACTOR",
                                      "DP_FACTOR",   "DP_DIVISOR", "DIAM_FACTOR", "FP_FACTOR",  "LOAD_FACTOR"};

// The value text of a word the configuration gives ("" when it gives none). Read from the words
// as given, not through the accessors (which count a word as asked for).
std::string given(const HarnessConfig& hc, const std::string& name) {
  for (const std::string& w : hc.config.options.words())
    if (w.rfind(name + "=", 0) == 0) return w.substr(name.size() + 1);
  return "";
}

// A code word's nearest integer (the fallback when it is not given).
long code_of(const HarnessConfig& hc, const std::string& name, double fallback) {
  const std::string v = given(hc, name);
  return static_cast<long>(qrorb::framework::nearest_code(v.empty() ? fallback : std::atof(v.c_str())));
}

// Generated states of a layout no states file holds (a type without a correlation), the code
// variable at the word's value: the rows reach the type itself, not a layout of another type.
void generated_with_code(HarnessConfig& hc, const std::string& name, double value) {
  hc.states.clear();
  hc.generated = 1;
  hc.generic_values = [name, value](const std::vector<std::string>& labels, std::vector<double>& x) {
    for (std::size_t i = 0; i < labels.size(); ++i)
      if (labels[i] == name) x[i] = value;
  };
}

// The words every section takes: its title, report format (any text but "NONE" prints the
// report) and trace level, and its component list at the two components its states hold.
std::vector<WordDomain> section_words() {
  // The two components in either order; a repeat or a component the host has not loaded is refused.
  return {word("LIST", {"", "1,2", "2,1", "!1,1", "!1,99"}), word("TITLE", {"", "Walked"}),
          word("FORMAT", {"", "FULL", "NONE", "NOSUCH"}),
          word("TRACE", {"", "0", "1"})};
}

// Each tray layout: its states file, and the design of its blocks held besides the tray's.
void tray_layout(HarnessConfig& hc) {
  const long type = code_of(hc, "TRAY_TYPE", 2.0);
  const std::string dc_text = given(hc, "DOWNCOMER"), gr_text = given(hc, "GRADIENT");
  const bool downcomer = !dc_text.empty() && std::atol(dc_text.c_str()) > 0;
  const bool gradient = gr_text == "1";
  if (type < 1 || type > 3) {
    const std::string v = given(hc, "TRAY_TYPE");
    generated_with_code(hc, "TRAY_TYPE", std::atof(v.c_str()));
    return;
  }
  const char* const kind[] = {"valve", "sieve", "cap"};
  std::string file = std::string("tradp_") + kind[type - 1];
  if (downcomer && gradient)
    file += "_both";
  else if (downcomer)
    file += type == 1 ? "_closed" : "_downcomer";
  else if (gradient)
    file += "_gradient";
  else if (type == 1)
    file += "_open";
  hc.states = "hydraulics/" + file + ".states";
  std::vector<std::string> design;
  if (type == 1) design = {"VALVE_WT_A", "VALVE_WT_DIV", "VALVE_K_OPEN", "VALVE_K_CLOSED", "VALVE_WT_B"};
  if (type == 3) design = {"SLOT_BOTTOM", "SLOT_TOP", "ANNULAR_AREA", "SLOT_AREA"};
  if (downcomer) design.insert(design.end(), {"TRAY_SPACING", "DC_CLEARANCE", "DC_AREA"});
  hc.fixed = qrorb::test::hydraulics::tray_held(design);
  hc = qrorb::test::hydraulics::with_tray_pattern_shortfall(hc);
}

FamilyDomains tray_domains() {
  FamilyDomains d;
  d.base = qrorb::test::hydraulics::with_tray_pattern_shortfall(
      qrorb::test::hydraulics::section("walk", "TRADP", "TR1", {"TRAY_TYPE=2"}, "tradp_sieve.states",
                                       qrorb::test::hydraulics::tray_held({})));
  d.words = section_words();
  // The type is the nearest integer of the word, halves away from zero: 0.5 and 1.49 valve, 1.5
  // sieve, 2.5 bubble cap. A type of no correlation (0, 4, 3.5, -0.5, 0.49) is laid out without a
  // type block, and its residuals count an error with a box on every call.
  d.words.push_back(
      word("TRAY_TYPE", {"", "1", "3", "0.5", "1.49", "1.5", "2.5", "!0", "!4", "!3.5", "!-0.5", "!0.49"}));
  // The downcomer block is there for a positive switch (2 as 1, but its report prints no
  // backup), the gradient block for a switch of 1 alone (2 is none).
  d.words.push_back(word("DOWNCOMER", {"", "1", "2", "-1"}));
  d.words.push_back(word("GRADIENT", {"", "1", "2"}));
  // The weir-constriction row takes the root of (diameter / weir length)^2 - 1: the diameter's
  // factor grows and the weir length's shrinks, so that no pair lays a weir longer than the
  // column is wide. A factor brings its value into the correlations' units: 0 or a negative one
  // is refused; the surface tension's scales a value no correlation reads, and any is taken.
  // The states hold each layout in the correlations' own units (every factor 1), where it solves:
  // a factor moves the solution off them (on the volumes and densities the property rows fix, a
  // unit the property call does not give), and with a tenth on many factors at once the valve
  // regime and the downcomer's seal tests the correlations choose on values leave the damped
  // Newton method no step that lowers its norm. The walk's factors move the rows by a hundredth.
  for (const std::string f : kTrayFactors) {
    if (f == "SURFT_FACTOR")
      d.words.push_back(word(f, {"", "1.5", "0", "-1"}));
    else
      d.words.push_back(word(f, {"", f == "WEIR_LEN_FACTOR" ? "0.99" : "1.01", "!0", "!-1"}));
  }
  d.set_up = tray_layout;
  d.three_way = {"TRAY_TYPE", "DOWNCOMER", "GRADIENT"};
  return d;
}

// Each packing layout (the size option's nearest integer: 1 ends the block at 2NC+38, any other
// at 2NC+41) from the states of its packing type, the reserved slots held.
void packing_layout(HarnessConfig& hc) {
  const long type = code_of(hc, "PACKING_TYPE", 1.0);
  const bool short_block = code_of(hc, "SIZE_OPTION", 2.0) == 1;
  if (type != 1 && type != 2) {
    const std::string v = given(hc, "PACKING_TYPE");
    generated_with_code(hc, "PACKING_TYPE", std::atof(v.c_str()));
    return;
  }
  const std::string file = type == 1 ? (short_block ? "dumped_size_1" : "dumped")
                                     : (short_block ? "structured" : "structured_size_2");
  hc.states = "hydraulics/pacdp_" + file + ".states";
  std::vector<std::string> reserved = {"BLOCK.35", "BLOCK.36", "BLOCK.37", "BLOCK.42"};
  if (!short_block) reserved.insert(reserved.end(), {"BLOCK.43", "BLOCK.44", "BLOCK.45"});
  hc.fixed = qrorb::test::hydraulics::packing_held(reserved);
}

FamilyDomains packing_domains() {
  FamilyDomains d;
  d.base = qrorb::test::hydraulics::section("walk", "PACDP", "PK1", {"PACKING_TYPE=1", "SIZE_OPTION=2"},
                                            "pacdp_dumped.states",
                                            qrorb::test::hydraulics::packing_held({"BLOCK.35", "BLOCK.36", "BLOCK.37",
                                                                                   "BLOCK.42", "BLOCK.43", "BLOCK.44",
                                                                                   "BLOCK.45"}));
  d.words = section_words();
  // The packing type starts its variable, read as its nearest integer: 1.4 dumped, 1.5 and 2.49
  // structured; a type of no fit (0, 2.5, 3) leaves the pressure-drop row to a counted error with
  // its box on every call.
  d.words.push_back(word("PACKING_TYPE", {"", "2", "0.5", "1.4", "1.5", "2.49", "!0", "!2.5", "!3"}));
  d.words.push_back(word("SIZE_OPTION", {"", "1", "0.5", "1.49", "1.5", "0", "3"}));
  // The report prints the packed depth in this unit: a length.
  d.words.push_back(word("DEPTH_UNIT", {"", "M", "IN", "!NOSUCH", "!PSIA", "!F"}));
  // The states are the packing's in the correlations' own units: the factors move the solution off
  // them by a tenth each, within the damped Newton method's reach from them (at 1.5 the capacity
  // parameter moves 1.5^5 with the flow's, volume's and packing factor's together, beyond it).
  for (const char* s : kPackingScales) d.words.push_back(word(s, {"", "1.1", "!0", "!-1"}));
  d.set_up = packing_layout;
  d.three_way = {"PACKING_TYPE", "SIZE_OPTION"};
  return d;
}

}  // namespace

QRORB_OPTION_WALK(TraySection, tray_domains);
QRORB_OPTION_WALK(PackedSection, packing_domains);
