// Bubble-point and dew-point temperatures at a given pressure: Newton steps on temperature with
// a slope from a small perturbation, damped by one half, at most 25 degrees a step, kept above
// absolute zero of the temperature unit.
#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

#include "flash/init_common.h"
#include "qrorb/flash_init.h"
#include "qrorb/option_words.h"
#include "qrorb/units.h"

namespace qrorb::flashinit {
namespace {

enum class Point { kBubble, kDew };

constexpr int kBubDewMaxIterations = 100;
constexpr double kBubDewTolerance = 1e-4;
constexpr double kMaxStep = 25.0;
constexpr double kTiny = 1e-10;

// Absolute zero in the temperature unit of the record (0 for a unit that is not one of the four).
double absolute_zero(std::int64_t temp_unit) {
  if (temp_unit == unit_number("F")) return -459.67;
  if (temp_unit == unit_number("C")) return -273.15;
  return 0.0;
}

// 1 - sum z K (bubble) or 1 - sum z / K over the K-values above 1e-10 (dew).
double residual(Point kind, std::span<const double> z, std::span<const double> k) {
  double sum = 0.0;
  for (std::size_t i = 0; i < z.size(); ++i) {
    if (kind == Point::kBubble)
      sum += z[i] * k[i];
    else if (k[i] > kTiny)
      sum += z[i] / k[i];
  }
  return 1.0 - sum;
}

void search(Point kind, const std::int64_t* caller_opt, const double* zp, double* formed, double* t, double p,
            double* kval, double* lphi, double* vphi, std::int64_t nc, const std::int64_t* list, std::int64_t unit,
            std::int64_t* ierr) {
  const auto n = static_cast<std::size_t>(std::max<std::int64_t>(nc, 0));
  const std::span<const double> z(zp, n);
  const std::span<double> k(kval, n), w(formed, n);
  const double tlow = absolute_zero(thermo::word(caller_opt, THERMO_OPT_TEMP_UNIT));

  Options opt = copy_options(caller_opt);
  word(opt, THERMO_OPT_LEVEL) = 4;
  word(opt, THERMO_OPT_DIST_FIRST) = 1;
  word(opt, THERMO_OPT_DIST_LAST) = nc;
  word(opt, THERMO_OPT_FUGACITY) = 1;
  if (word(opt, THERMO_OPT_WATER_K_METHOD) == 3) word(opt, THERMO_OPT_WATER_K_METHOD) = 0;
  word(opt, THERMO_OPT_VAP_FUG_METHOD) = 0;

  Record r1{}, r2{};
  auto call = [&](const double* x, const double* y, double temp) {
    std::int64_t err = 0;
    flashinit::thermo(opt.data(), 0, nc, list, x, y, temp, p, r1.data(), r2.data(), lphi, vphi, kval, err);
    if (err > 0) {
      property_error_box(unit);
      ++*ierr;
      return false;
    }
    return true;
  };
  // The incipient phase and the feed as the property call's first and second compositions.
  auto state_call = [&](double temp) {
    return kind == Point::kBubble ? call(zp, formed, temp) : call(formed, zp, temp);
  };

  if (!call(zp, zp, *t)) return;
  word(opt, THERMO_OPT_VAP_FUG_METHOD) = thermo::word(caller_opt, THERMO_OPT_VAP_FUG_METHOD);

  for (int it = 0; it <= kBubDewMaxIterations; ++it) {
    for (std::size_t i = 0; i < n; ++i) {
      if (kind == Point::kBubble)
        w[i] = z[i] * k[i];
      else
        w[i] = k[i] > kTiny ? z[i] / k[i] : 0.0;
    }
    if (!state_call(*t)) return;
    const double f = residual(kind, z, k);
    if (std::abs(f) < kBubDewTolerance) return;
    double dt = 1e-4 * std::abs(1.0 + *t);
    if (*t + dt == *t) dt = 1e-4;  // at T = -1 the relative perturbation vanishes
    const double tp = *t + dt;
    if (!state_call(tp)) return;
    const double slope = (residual(kind, z, k) - f) / (tp - *t);
    double step = slope != 0.0 ? 0.5 * f / slope : 1.0;
    if (std::abs(step) > kMaxStep) step = std::copysign(kMaxStep, step);
    double tn = *t - step;
    if (tn < tlow) tn = *t - 0.5 * (*t - tlow);
    *t = tn;
    if (std::abs(tn - tlow) < 0.5) break;
  }
  not_converged_box(unit, "  Current results will be zeroed.");
  ++*ierr;
  std::fill(w.begin(), w.end(), 0.0);
}

}  // namespace
}  // namespace qrorb::flashinit

extern "C" {

QRORB_API void KAV_BUBPT(const qr_int* thermo_opt, const double* z, double* y, double* t, const double* p,
                         double* kval, double* lphi, double* vphi, const qr_int* nc, const qr_int* comp_list,
                         const void*, const qr_int* msg_unit, qr_int* ierr) {
  qrorb::flashinit::search(qrorb::flashinit::Point::kBubble, thermo_opt, z, y, t, *p, kval, lphi, vphi, *nc,
                           comp_list, *msg_unit, ierr);
}

QRORB_API void KAV_DEWPT(const qr_int* thermo_opt, const double* z, double* x, double* t, const double* p,
                         double* kval, double* lphi, double* vphi, const qr_int* nc, const qr_int* comp_list,
                         const void*, const qr_int* msg_unit, qr_int* ierr) {
  qrorb::flashinit::search(qrorb::flashinit::Point::kDew, thermo_opt, z, x, t, *p, kval, lphi, vphi, *nc, comp_list,
                           *msg_unit, ierr);
}

}  // extern "C"
