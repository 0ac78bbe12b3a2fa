// Pieces shared by the initialisation flash routines: the option-record words they touch, the
// distributing range, the property call on plain arrays, their boxes and the trace records.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "thermo/option_words.h"

namespace qrorb::flashinit {

using Options = std::array<std::int64_t, thermo::kOptWords>;
using Record = std::array<double, thermo::kResWords>;

inline Options copy_options(const std::int64_t* opt) {
  Options c{};
  for (int i = 0; i < thermo::kOptWords; ++i) c[static_cast<std::size_t>(i)] = opt[i];
  return c;
}
inline std::int64_t& word(Options& o, int n) { return o[static_cast<std::size_t>(n - 1)]; }
inline std::int64_t word(const Options& o, int n) { return o[static_cast<std::size_t>(n - 1)]; }
inline double res(const Record& r, int n) { return r[static_cast<std::size_t>(n - 1)]; }

// The unit-table number of a unit name (0 for a name the table does not hold).
std::int64_t unit_number(std::string_view name);

// Distributing range g..h (1-based) from words 13 and 14 as the flash block's rows read them:
// the last cut to nc, the first raised to 1, the whole list where the two then cross.
struct Range {
  std::int64_t g = 1, h = 0;
  bool contains(std::int64_t i) const { return g <= i && i <= h; }
};
Range distributing_range(const std::int64_t* opt, std::int64_t nc);

// The components a flash block keeps out of one phase by that range (1-based): the light
// ones 1..light_last (before the range) in the vapour alone, the heavy ones heavy_first..nc
// (after it) in the liquid alone. Their fugacity coefficients are pinned, not the property
// call's: a light one's 1 in the vapour and 10 in the liquid, a heavy one's 1 and 0.
struct OutsideRange {
  std::int64_t light_last = 0, heavy_first = 1;
  bool in_vapour(std::int64_t i) const { return i < heavy_first; }
  bool in_liquid(std::int64_t i) const { return i > light_last; }
};
OutsideRange outside_range(const std::int64_t* opt, std::int64_t nc);
void pin_outside_range(const std::int64_t* opt, std::int64_t nc, double* lfugc, double* vfugc);
// The light ones' alone (a three-phase block pins them so in each of its liquids).
void pin_light_outside_range(const std::int64_t* opt, std::int64_t nc, double* lfugc, double* vfugc);

// The vapour fractions of feed z (nc fractions) that range lets a block reach: at least its light
// components (the vapour alone holds them), at most those and the distributing ones (the heavy
// stay in the liquid). A fraction outside them is one the block's rows can never meet.
struct VapourShare {
  double least = 0.0, most = 1.0;
  // The split a start aims at inside the phases: half the feed where the range gives it, else
  // midway between the least and the most vapour it gives.
  double aim() const { return least < 0.5 && 0.5 < most ? 0.5 : 0.5 * (least + most); }
};
VapourShare vapour_share(const std::int64_t* opt, std::int64_t nc, const double* z);

// The property call with the arguments in their documented order; the error count is the caller's.
void thermo(const std::int64_t* opt, std::int64_t phase, std::int64_t nc, const std::int64_t* list, const double* x,
            const double* y, double t, double p, double* res1, double* res2, double* phi1, double* phi2, double* k,
            std::int64_t& err);

// Clipped vapour and free-water fractions of a flash result, as the flash block reports them.
struct Fractions {
  double vapour = 0.0, water = 0.0;
};
Fractions clipped_fractions(std::int64_t phase, std::int64_t water_index, double vfrac, double wfrac, double mvapf);

// The hydrocarbon vapour fraction while free water is present, (1 - zw) / (1 - yw) for a water
// feed fraction zw and a vapour water fraction yw; where water alone saturates the vapour
// (yw = 1) it is the flash's own value.
double hydrocarbon_vapour_fraction(double zw, double yw, double flash_value);

// The free-water fraction of a vapour below saturation: how far its water fraction yw falls short
// of the saturated one kw, y / kw - 1 (negative); -1 where kw is 0.
double below_saturation(double yw, double kw);

// ERROR boxes of the flash routines.
void property_error_box(std::int64_t unit);
// "Not converged after 100 iterations." and the closing remark (returned or zeroed results).
void not_converged_box(std::int64_t unit, std::string_view remark);

// One free-format trace record: a leading blank, the text, then each value.
void trace(std::int64_t unit, std::string_view text, std::initializer_list<double> values = {});

}  // namespace qrorb::flashinit
