/*
 * Builds the integer option records that property calls read, by two routes. The first writes
 * words directly: default_thermo_options fills a record, and the internal_thermo_options overloads
 * call down to it and then overwrite some words. The second leaves every word at -1 and passes the
 * record to KAV_THERMCHK along with the component names and identifiers. The DIST readers feed
 * different routes: one returns places in the component list, the other component identifiers, so
 * their results are not interchangeable.
 */
#include "kit/thermo_defaults.h"

#include <algorithm>
#include <cstring>

#include "kit/instance.h"
#include "kit/stream_tables.h"
#include "qrorb/components.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "thermo/options.h"

namespace qrorb::kit {

std::vector<Int> default_thermo_options(Int dist_first, Int dist_last) {
  std::vector<Int> w(KAV_THERMO_OPT_WORDS, -1);
  // The THERMO_OPT_ word numbers count from 1, hence the shift; words not set below keep -1.
  auto set = [&](int n, Int v) { w[static_cast<std::size_t>(n - 1)] = v; };
  set(THERMO_OPT_LEVEL, 2);
  const char* units[8] = {"F", "psia", "BTU/LBMOL", "BTU/LBMOL R", "FT3/LBMOL", "cP", "Btu/h ft R", "dyn/cm"};
  // The eight unit words are consecutive from THERMO_OPT_TEMP_UNIT, so the order of units[] must
  // follow theirs.
  for (int i = 0; i < 8; ++i) {
    Int u = 0, err = 0;
    KAV_EUCINDEX(units[i], &u, &err, static_cast<qr_len>(std::strlen(units[i])));
    set(THERMO_OPT_TEMP_UNIT + i, u);
  }
  for (int n : {THERMO_OPT_COMP_FIRST, THERMO_OPT_COMP_LAST}) set(n, 0);
  set(THERMO_OPT_DIST_FIRST, dist_first);
  set(THERMO_OPT_DIST_LAST, dist_last);
  for (int n : {THERMO_OPT_WATER_PROP, THERMO_OPT_FUGACITY, THERMO_OPT_HEAT_CAP, THERMO_OPT_VISCOSITY,
                THERMO_OPT_CONDUCTIVITY, THERMO_OPT_TENSION, THERMO_OPT_SOLUBILITY3, THERMO_OPT_SOLUBILITY_PLUS10})
    set(n, 0);
  set(THERMO_OPT_OPTION_SET, 1);
  set(THERMO_OPT_SOURCE, 0);
  return w;
}

std::pair<Int, Int> distributing_range(const Options& o, Int nc) {
  if (!o.has("DIST")) return {1, nc};
  const std::vector<Int> d = o.integers("DIST");
  // With nc = 5, DIST=2 gives {2, 5}, while DIST=4,2 is refused because the range is reversed.
  const Int first = d.empty() ? 1 : d[0], last = d.size() > 1 ? d[1] : nc;
  if (first < 1 || last > nc || first > last)
    throw OptionError("DIST: the distributing range must lie within 1.." + std::to_string(nc));
  return {first, last};
}

std::pair<Int, Int> distributing_components(const Options& o, const std::vector<Int>& ids) {
  if (!o.has("DIST")) return {0, 0};
  const auto nc = static_cast<Int>(ids.size());
  const std::vector<Int> d = o.integers("DIST");
  const Int first = d.empty() ? 1 : d[0], last = d.size() > 1 ? d[1] : nc;
  // Each end is checked by itself, which keeps both look-ups below in bounds. For ids {7, 3, 9},
  // DIST=2 gives {3, 9} and the reversed DIST=3,1 passes as {9, 7}.
  if (first < 1 || first > nc || last < 1 || last > nc)
    throw OptionError("DIST: the distributing range must lie within 1.." + std::to_string(nc));
  return {ids[static_cast<std::size_t>(first - 1)], ids[static_cast<std::size_t>(last - 1)]};
}

std::vector<Int> internal_thermo_options(Int dist_first, Int dist_last) {
  std::vector<Int> w = default_thermo_options(dist_first, dist_last);
  w[static_cast<std::size_t>(THERMO_OPT_ENTH_UNIT - 1)] = unit_index("M BTU/LBMOL");
  return w;
}

std::vector<Int> internal_thermo_options(Int dist_first, Int dist_last, Int nc, Int phase, Int free_water) {
  const bool kept = thermo::keeps_distributing_range(phase, free_water);
  std::vector<Int> w = internal_thermo_options(kept ? dist_first : 1, kept ? dist_last : nc);
  // The base record holds level 2 and fugacity 0; both go back to -1 before default_property_level
  // sees the phase code.
  w[static_cast<std::size_t>(THERMO_OPT_LEVEL - 1)] = w[static_cast<std::size_t>(THERMO_OPT_FUGACITY - 1)] = -1;
  thermo::default_property_level(w.data(), phase, free_water);
  return w;
}

std::vector<Int> checked_thermo_options(const std::string& model, const std::vector<Int>& ids, Int phase,
                                        Int& errors, Int free_water, Int first_dist, Int last_dist) {
  return checked_stream_thermo(model, ids, phase, errors, free_water, first_dist, last_dist).options;
}

CheckedThermo checked_stream_thermo(const std::string& model, const std::vector<Int>& ids, Int phase, Int& errors,
                                    Int free_water, Int first_dist, Int last_dist) {
  CheckedThermo out;
  out.options.assign(KAV_THERMO_OPT_WORDS, -1);
  // One blank-filled field of 32 characters per component, matching the length 32 passed to both
  // calls; an empty list still gets one field.
  std::string names(32 * std::max<std::size_t>(ids.size(), 1), ' ');
  std::vector<Int> list = ids;
  Int n = static_cast<Int>(ids.size()), extra = 0;
  const Int msg = message_unit();
  qr_logical default_wk = 0;
  KAV_COMPABBR(&n, list.data(), names.data(), &errors, 32);
  KAV_THERMCHK(model.data(), names.data(), &n, list.data(), out.options.data(), &phase, &free_water, &first_dist,
               &last_dist, &default_wk, &extra, &msg, &errors, static_cast<qr_len>(model.size()), 32);
  // The check receives the address of this by-value parameter, so its result must be read back
  // after the call.
  out.free_water = free_water;
  return out;
}

}  // namespace qrorb::kit
