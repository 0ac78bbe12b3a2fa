// The tray and packed pressure-drop models' option words as data, walked two at a time
// (support/option_walk.h), each over a table configuration with its states file: the words that
// choose the layout (tray or packing type, the optional blocks, the size option, the component
// list) stay at the values its states are laid out for, and the scale factors, title, format and
// trace level are walked over it.
#include "hydraulics/hydraulics_configs.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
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

// The words every section takes: its title, report format and trace level, and its component list
// at the two components its states hold.
std::vector<WordDomain> section_words() {
  return {word("LIST", {"", "1,2"}), word("TITLE", {"", "Walked"}), word("FORMAT", {"", "FULL", "?NOSUCH"}),
          word("TRACE", {"", "0", "1"})};
}

// A tray configuration's words: its layout words at their values, every factor at its default
// and at a value that moves the correlations' units.
FamilyDomains tray_walk(const std::string& label, const std::string& type, const std::string& downcomer,
                        const std::string& gradient, const std::string& states,
                        const std::vector<std::string>& design) {
  FamilyDomains d;
  d.base = qrorb::test::hydraulics::with_tray_pattern_shortfall(
      qrorb::test::hydraulics::section(label, "TRADP", "TR1",
                                       {"TRAY_TYPE=" + type, "DOWNCOMER=" + downcomer, "GRADIENT=" + gradient},
                                       states, qrorb::test::hydraulics::tray_held(design)));
  d.words = section_words();
  // A type code is taken as its nearest integer.
  d.words.push_back(word("TRAY_TYPE", {type, type + ".4"}));
  d.words.push_back(word("DOWNCOMER", {downcomer}));
  d.words.push_back(word("GRADIENT", {gradient}));
  // The weir-constriction row takes the root of (diameter / weir length)^2 - 1: the diameter's
  // factor grows and the weir length's shrinks, so that no pair lays a weir longer than the
  // column is wide. A factor of 0 is refused.
  for (const char* f : kTrayFactors)
    d.words.push_back(word(f, {"", std::string(f) == "WEIR_LEN_FACTOR" ? "0.8" : "1.5", "!0"}));
  return d;
}

FamilyDomains valve_open() {
  return tray_walk("valve_open", "1", "0", "0", "tradp_valve_open.states",
                   {"VALVE_WT_A", "VALVE_WT_DIV", "VALVE_K_OPEN", "VALVE_K_CLOSED", "VALVE_WT_B"});
}

FamilyDomains sieve_both() {
  return tray_walk("sieve_both", "2", "1", "1", "tradp_sieve_both.states",
                   {"TRAY_SPACING", "DC_CLEARANCE", "DC_AREA"});
}

FamilyDomains cap_downcomer() {
  return tray_walk("cap_downcomer", "3", "1", "0", "tradp_cap_downcomer.states",
                   {"SLOT_BOTTOM", "SLOT_TOP", "ANNULAR_AREA", "SLOT_AREA", "TRAY_SPACING", "DC_CLEARANCE",
                    "DC_AREA"});
}

FamilyDomains packing_walk(const std::string& label, const std::string& type, const std::string& size,
                           const std::string& states, const std::vector<std::string>& reserved) {
  FamilyDomains d;
  d.base = qrorb::test::hydraulics::section(label, "PACDP", "PK1", {"PACKING_TYPE=" + type, "SIZE_OPTION=" + size},
                                            states, qrorb::test::hydraulics::packing_held(reserved));
  d.words = section_words();
  d.words.push_back(word("PACKING_TYPE", {type, type + ".4"}));
  d.words.push_back(word("SIZE_OPTION", {size}));
  d.words.push_back(word("DEPTH_UNIT", {"", "M", "!NOSUCH"}));
  for (const char* s : kPackingScales) d.words.push_back(word(s, {"", "1.5", "!0"}));
  return d;
}

FamilyDomains packing_dumped() {
  return packing_walk("dumped", "1", "2", "pacdp_dumped.states",
                      {"BLOCK.35", "BLOCK.36", "BLOCK.37", "BLOCK.42", "BLOCK.43", "BLOCK.44", "BLOCK.45"});
}

FamilyDomains packing_structured() {
  return packing_walk("structured_size_1", "2", "1", "pacdp_structured.states",
                      {"BLOCK.35", "BLOCK.36", "BLOCK.37", "BLOCK.42"});
}

}  // namespace

QRORB_OPTION_WALK(ValveTrays, valve_open);
QRORB_OPTION_WALK(SieveTraysBothBlocks, sieve_both);
QRORB_OPTION_WALK(CapTraysDowncomer, cap_downcomer);
QRORB_OPTION_WALK(DumpedPacking, packing_dumped);
QRORB_OPTION_WALK(StructuredPacking, packing_structured);
