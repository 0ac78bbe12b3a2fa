/*
 * Turns the option record's range words into the limits that flash starting values work within,
 * and wraps the property, clipping, box and trace calls. The range results build on one another:
 * distributing_range feeds outside_range, which both the pinning and vapour_share call, so fixed
 * coefficients and reachable vapour fractions rest on the same limits. Nothing is kept between
 * calls. Components are counted from 1 while the arrays start at 0, hence the i - 1 subscripts.
 */
#include "flash/init_common.h"

#include <algorithm>
#include <cstdio>

#include "flash/flash_range.h"
#include "framework/box.h"
#include "framework/fixed_format.h"
#include "qrorb/flash.h"
#include "qrorb/option_words.h"
#include "qrorb/runtime.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"

namespace qrorb::flashinit {

std::int64_t unit_number(std::string_view name) {
  std::int64_t unit = 0, err = 0;
  KAV_EUCINDEX(name.data(), &unit, &err, static_cast<qr_len>(name.size()));
  return unit;
}

Range distributing_range(const std::int64_t* opt, std::int64_t nc) {
  // The block's rows' reading of the words, so that the start holds what the rows hold.
  std::int64_t first = thermo::word(opt, THERMO_OPT_DIST_FIRST), last = thermo::word(opt, THERMO_OPT_DIST_LAST);
  const flash::Range r = flash::adjust_range(nc, first, last);
  return {r.first, r.last};
}

OutsideRange outside_range(const std::int64_t* opt, std::int64_t nc) {
  const Range r = distributing_range(opt, nc);
  // With nc 5 and a range of 2..4 this gives light_last 1 and heavy_first 5; a range of the whole
  // list gives 0 and 6, and then nothing is pinned.
  return {r.g - 1, r.h + 1};
}

void pin_light_outside_range(const std::int64_t* opt, std::int64_t nc, double* lfugc, double* vfugc) {
  const OutsideRange r = outside_range(opt, nc);
  for (std::int64_t i = 1; i <= r.light_last; ++i) vfugc[i - 1] = 1.0, lfugc[i - 1] = 10.0;
}

void pin_outside_range(const std::int64_t* opt, std::int64_t nc, double* lfugc, double* vfugc) {
  pin_light_outside_range(opt, nc, lfugc, vfugc);
  const OutsideRange r = outside_range(opt, nc);
  for (std::int64_t i = r.heavy_first; i <= nc; ++i) vfugc[i - 1] = 1.0, lfugc[i - 1] = 0.0;
}

VapourShare vapour_share(const std::int64_t* opt, std::int64_t nc, const double* z) {
  const OutsideRange r = outside_range(opt, nc);
  VapourShare s{0.0, 0.0};
  for (std::int64_t i = 1; i <= nc; ++i) {
    const double zi = std::max(z[i - 1], 0.0);
    // Light components count in both sums, distributing ones in most alone: z of 0.2, 0.5, 0.3
    // with the range 2..2 gives least 0.2 and most 0.7.
    if (!r.in_liquid(i)) s.least += zi;
    if (r.in_vapour(i)) s.most += zi;
  }
  // Fractions that do not sum to 1 count as their shares of their sum.
  double total = 0.0;
  for (std::int64_t i = 1; i <= nc; ++i) total += std::max(z[i - 1], 0.0);
  // A feed with no positive fraction, or with a NaN total, gets the default bounds 0 and 1 instead
  // of a division by zero.
  if (!(total > 0.0)) return {};
  return {s.least / total, s.most / total};
}

void thermo(const std::int64_t* opt, std::int64_t phase, std::int64_t nc, const std::int64_t* list, const double* x,
            const double* y, double t, double p, double* res1, double* res2, double* phi1, double* phi2, double* k,
            std::int64_t& err) {
  double deriv = 0.0;
  KAV_THERMO(opt, &phase, &nc, list, x, y, &t, &p, res1, res2, phi1, phi2, k, &deriv, &err);
}

Fractions clipped_fractions(std::int64_t phase, std::int64_t water_index, double vfrac, double wfrac, double mvapf) {
  Fractions f;
  KAV_FLASHAB(&phase, &water_index, &vfrac, &wfrac, &mvapf, &f.vapour, &f.water);
  return f;
}

double hydrocarbon_vapour_fraction(double zw, double yw, double flash_value) {
  return yw != 1.0 ? (1.0 - zw) / (1.0 - yw) : flash_value;
}

// A yw of 0.02 against a kw of 0.05 gives 0.4 - 1 = -0.6.
double below_saturation(double yw, double kw) { return kw != 0.0 ? yw / kw - 1.0 : -1.0; }

void property_error_box(std::int64_t unit) {
  box::framed(unit, box::kError,
              {"  Calculating thermodynamic properties.", "", "  Model calculations cannot continue."});
}

void not_converged_box(std::int64_t unit, std::string_view remark) {
  // The 100 is a literal of its own: if kIflashMaxIterations in the isothermal flash changes, this
  // text has to change with it.
  box::framed(unit, box::kError,
              {"  Not converged after " + fmt::int_field(100, 4) + " iterations.", "", std::string(remark)});
}

void trace(std::int64_t unit, std::string_view text, std::initializer_list<double> values) {
  std::string line = " ";
  line += text;
  for (double v : values) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "  %.15G", v);
    line += buf;
  }
  qrorb_rt_write_line(unit, line.data(), static_cast<qr_len>(line.size()));
}

}  // namespace qrorb::flashinit
