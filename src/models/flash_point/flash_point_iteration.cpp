// KAV_FLASHPT: the flash-point temperature of a liquid, solved alone outside the equations. The
// flash-point K-values a_i of the slot's rows are formed from each property call's K-values, and
// the temperature moves by half secant steps until 1 - sum x_i a_i is below 1e-4 in size.
#include <algorithm>
#include <array>
#include <cmath>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "models/flash_point/flash_point_rows.h"
#include "qrorb/flash_point.h"
#include "qrorb/units.h"

namespace qrorb::flashpoint {
namespace {

constexpr double kConverged = 1e-4;
constexpr double kProbe = 1e-4;      // relative temperature step of the slope probe
constexpr double kFlatSlope = 1e-8;  // |Q2 - Q| below it: a fixed step of 10 degrees
constexpr double kFixedStep = 10.0;
constexpr double kMaxStep = 25.0;
constexpr double kNearFloor = 0.5;  // an iterate this close to absolute zero ends the iteration
constexpr Int kPasses = 101;
constexpr Int kReportedPasses = 100;  // what the box names

struct Iteration {
  const Int* opt;
  const double* x;
  double* y;
  double* t;
  const double* p;
  const double* coef;
  Int method;
  const Int* flag;
  double div;
  double* k;
  double* phi1;
  double* phi2;
  Int n;
  const Int* cids;
  Int lun;
  Int* ierr;
};

// Absolute zero in the working temperature unit (word 3, else the internal unit of "R").
double temperature_floor(const Int* opt, Int& ierr) {
  char name[16];
  Int internal = 0, r = 0;
  KAV_EUCDEF("R", name, &internal, &ierr, 1, sizeof name);
  KAV_EUCINDEX("R", &r, &ierr, 1);
  const Int to = opt[THERMO_OPT_TEMP_UNIT - 1] > 0 ? opt[THERMO_OPT_TEMP_UNIT - 1] : internal;
  const double zero = 0.0;
  double floor = 0.0;
  KAV_EUCX(&r, &to, &zero, &floor, &ierr);
  return floor;
}

void property_failure(const Iteration& it) {
  ++*it.ierr;
  box::framed(it.lun, box::kError,
              {"  Calculating thermodynamic properties for flash point.", "",
               "  Model calculations cannot continue."});
}

// The property call at T with the liquid x and the vapour y, its K-values replaced by the a_i;
// returns Q = 1 - sum x_i a_i, or false (box written) when the call failed.
bool evaluate(const Iteration& it, const slots::OptionCopy& opt, const double* y, double t, double& q) {
  std::array<double, KAV_THERMO_RES_WORDS> res1{}, res2{};
  std::array<double, 1> dx{};
  const Int phase = 0;
  Int failed = 0;
  KAV_THERMO(opt.data(), &phase, &it.n, it.cids, it.x, y, &t, it.p, res1.data(), res2.data(), it.phi1, it.phi2, it.k,
             dx.data(), &failed);
  if (failed != 0) {
    property_failure(it);
    return false;
  }
  q = 1.0;
  for (Int i = 0; i < it.n; ++i) {
    const Int f = it.flag[i];
    it.k[i] = f == 1 ? it.k[i] * it.coef[i] / it.div : f != 0 ? method_constant(it.method) / it.div : 0.0;
    q -= it.x[i] * it.k[i];
  }
  return true;
}

void iterate(const Iteration& it) {
  const double tmin = temperature_floor(it.opt, *it.ierr);
  slots::OptionCopy opt(it.opt);
  opt.set(THERMO_OPT_LEVEL, 4).set(THERMO_OPT_DIST_FIRST, 1).set(THERMO_OPT_DIST_LAST, it.n);
  opt.set(THERMO_OPT_VAP_FUG_METHOD, 0).set(THERMO_OPT_FUGACITY, 1);
  if (opt.get(THERMO_OPT_WATER_K_METHOD) == 3) opt.set(THERMO_OPT_WATER_K_METHOD, 0);

  double q = 0.0;
  if (!evaluate(it, opt, it.x, *it.t, q)) return;
  opt.set(THERMO_OPT_VAP_FUG_METHOD, it.opt[THERMO_OPT_VAP_FUG_METHOD - 1]);

  for (Int pass = 0; pass < kPasses; ++pass) {
    for (Int i = 0; i < it.n; ++i) it.y[i] = it.x[i] * it.k[i];
    if (!evaluate(it, opt, it.y, *it.t, q)) return;
    if (std::fabs(q) < kConverged) return;
    const double t0 = *it.t, tp = t0 + kProbe * std::fabs(1.0 + t0);
    *it.t = tp;
    double q2 = 0.0;
    if (!evaluate(it, opt, it.y, tp, q2)) return;
    double s = std::fabs(q2 - q) < kFlatSlope ? (q >= 0.0 ? -kFixedStep : kFixedStep)
                                              : 0.5 * q * (tp - t0) / (q2 - q);
    if (std::fabs(s) > kMaxStep) s = std::copysign(kMaxStep, s);
    double tn = t0 - s;
    if (tn < tmin) tn = t0 - 0.5 * (t0 - tmin);
    *it.t = tn;
    if (std::fabs(tn - tmin) < kNearFloor) break;
  }
  ++*it.ierr;
  box::framed(it.lun, box::kError,
              {"  Flash point not converged after " + fmt::int_field(kReportedPasses, 4) + " iterations.", "",
               "  Current results will be zeroed."});
  std::fill_n(it.y, it.n, 0.0);
}

}  // namespace
}  // namespace qrorb::flashpoint

using namespace qrorb;

extern "C" QRORB_API void KAV_FLASHPT(const qr_int* THERMO_OPT, const double* XLIQ, double* YVAP, double* TFLASH,
                                      const double* PFLASH, const double* FPCOEF, const qr_int* FPMETH,
                                      const qr_int* FPFLAG, const double* FPDIV, double* KVEC, double* PHI1,
                                      double* PHI2, const qr_int* NCOMP, const qr_int* CIDS, const void*,
                                      const qr_int* LUN, qr_int* IERR) {
  const flashpoint::Iteration it{THERMO_OPT,
                                 XLIQ,
                                 YVAP,
                                 TFLASH,
                                 PFLASH,
                                 FPCOEF,
                                 *FPMETH,
                                 FPFLAG,
                                 *FPDIV,
                                 KVEC,
                                 PHI1,
                                 PHI2,
                                 std::max<qr_int>(*NCOMP, 0),
                                 CIDS,
                                 *LUN,
                                 IERR};
  flashpoint::iterate(it);
}
