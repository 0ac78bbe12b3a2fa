// The thermodynamic options an instance configured without a reader hands its property calls:
// property level 2, results in the internal English units (F, PSIA, BTU/LBMOL, BTU/LBMOL R,
// FT3/LBMOL, CP, BTU/H FT R, DYN/CM), the distributing range given, the first option set and the
// derivative twins as the property source.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kit/options.h"

namespace qrorb::kit {

std::vector<Int> default_thermo_options(Int dist_first, Int dist_last);

// The distributing range a host hands a model through DIST=first,last (default every component;
// last defaults to nc). Sizes and patterns count with the range as it stands, so a range outside
// 1..nc is refused (OptionError) rather than handed on.
std::pair<Int, Int> distributing_range(const Options& o, Int nc);
// The same range as a configuration file names it, by the identifiers of the components of ids at
// those places ({0, 0} without DIST), for a model whose reader's check (KAV_THERMCHK) both doors
// run: a place outside the list is refused (OptionError), the order is left to that check.
std::pair<Int, Int> distributing_components(const Options& o, const std::vector<Int>& ids);

// The same with molar enthalpies in M BTU/LBMOL, the internal unit of their class, in which the
// models whose rows or reports take stream enthalpies in the internal unit set (the stream
// specification, the flange) read them.
std::vector<Int> internal_thermo_options(Int dist_first, Int dist_last);

// The same for a stream of `nc` components flashed at `phase` with the free-water place
// `free_water`, as the configuration readers' check completes them: the property level and
// fugacity request of the code (where it flashes to equilibrium the flash block's rows take the
// fugacity coefficients), and the distributing range kept only where the code keeps one (else
// 1..nc: the flash block's fugacity rows and their count then read the same components).
std::vector<Int> internal_thermo_options(Int dist_first, Int dist_last, Int nc, Int phase, Int free_water);
// The options a host hands a model whose configuration has no thermodynamic keywords: every word
// left to the property interface's defaults (the library's internal units, M BTU/LBMOL for molar
// enthalpy), then KAV_THERMCHK's completion and checks for the component list and phase code, as
// a configuration reader ends. Errors it counts (and boxes) are added to errors. A free-water
// place (above 0: water's, which the check finds) and a distributing range (the first and last
// components' identifiers, 0 for the list's ends) are checked as a reader's thermodynamic keywords.
std::vector<Int> checked_thermo_options(const std::string& model, const std::vector<Int>& ids, Int phase,
                                        Int& errors, Int free_water = 0, Int first_dist = 0, Int last_dist = 0);

// The same check with the free-water place it leaves: water's position in ids where a separate
// water phase stands, 0 where none was asked or the check drops it (water before the distributing
// range, which the vapour then keeps). A model whose flashed streams share one component list
// calls it for each stream at that stream's phase code and free water.
struct CheckedThermo {
  std::vector<Int> options;
  Int free_water = 0;
};
CheckedThermo checked_stream_thermo(const std::string& model, const std::vector<Int>& ids, Int phase, Int& errors,
                                    Int free_water, Int first_dist, Int last_dist);

}  // namespace qrorb::kit
