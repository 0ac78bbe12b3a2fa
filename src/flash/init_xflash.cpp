// The initialisation flash driver: the isothermal flash, the bubble or dew point, or Newton
// steps on temperature or pressure until the vapour fraction, molar volume, enthalpy or entropy
// of the flashed feed meets its specification, with one restart under a tighter step limit.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "flash/init_common.h"
#include "framework/box.h"
#include "qrorb/flash_init.h"
#include "qrorb/option_words.h"
#include "qrorb/runtime.h"
#include "qrorb/units.h"
#include "qrorb_common/text_field.h"

namespace qrorb::flashinit {
namespace {

// The loop in Driver::iterate tests i > 100 at its top, so one pass can run 101 steps (i from 0 to
// 100) before it counts an error.
constexpr int kXflashMaxIterations = 100;
// Cuts are counted only in the restarted pass; the 21st oversized step there ends the flash with
// an error.
constexpr int kMaxCuts = 20;

// The name goes with its explicit length, so it needs no terminating null. The display text and
// the error count are both dropped; unit starts at 0 in case the call sets nothing.
std::int64_t internal_unit(std::string_view name) {
  char shown[16];
  std::int64_t unit = 0, err = 0;
  KAV_EUCDEF(name.data(), shown, &unit, &err, static_cast<qr_len>(name.size()), sizeof shown);
  return unit;
}

// The error count is dropped here too, so a caller cannot tell a failed conversion from a
// converted value.
double convert(std::int64_t from, std::int64_t to, double value) {
  double out = 0.0;
  std::int64_t err = 0;
  KAV_EUCX(&from, &to, &value, &out, &err);
  return out;
}

// The unit of a record word, or the internal unit of its class when the word is below 1.
std::int64_t record_unit(const std::int64_t* opt, int w, std::string_view internal) {
  const std::int64_t u = thermo::word(opt, w);
  return u < 1 ? internal_unit(internal) : u;
}

// The step's specification function: the property of the flashed mixture at one point.
// Returns false (with IERR raised) when a property call fails.
bool property_value(std::int64_t* opt, int code, const qr_int* phase, const qr_int* water_index, const qr_int* nc,
                    const qr_int* list, const double* x, const double* y, double t, double p, bool water_case,
                    Fractions f, Record& r1, Record& r2, double& value, qr_int* ierr) {
  // Code 2 asks for level 1, code 3 for level 2 and any other for level 3. The word is written
  // into the caller's record and stays there, so later flashes on the same record see it as well.
  const int level = code == 2 ? 1 : (code == 3 ? 2 : 3);
  thermo::word(opt, THERMO_OPT_LEVEL) = level;
  const auto n = static_cast<std::size_t>(std::max<std::int64_t>(*nc, 0));
  std::int64_t err = 0;
  std::vector<double> phi1(n), phi2(n), k(n);
  // Codes 2 and 3 read r1 and r2 as the preceding flash filled them; only code 5 fills them anew,
  // at the flash's own T and P.
  if (code == 5)
    flashinit::thermo(opt, *phase, *nc, list, x, y, t, p, r1.data(), r2.data(), phi1.data(), phi2.data(), k.data(),
                      err);
  double ww = 0.0;
  if (water_case) {
    // The water index counts from 1, so index 3 gives offset 2. Offsetting the list and both
    // compositions by it presents water to the property call as a system of one component.
    const auto w = static_cast<std::size_t>(*water_index - 1);
    Record w1{}, w2{};
    double wphi1 = 0.0, wphi2 = 0.0, wk = 0.0;
    flashinit::thermo(opt, *phase, 1, list + w, x + w, y + w, t, p, w1.data(), w2.data(), &wphi1, &wphi2, &wk, err);
    ww = res(w1, code);
  }
  // Both property calls share err, and however many errors it holds, ierr rises by one. value is
  // then left as it was.
  if (err > 0) {
    ++*ierr;
    return false;
  }
  // The phases are weighted by their share of the feed, with the liquid taking what remains. With
  // vapour 0.3 and water 0.1 this is 0.3 of r2, 0.6 of r1 and 0.1 of the water value, which is 0
  // outside the water case.
  value = f.vapour * res(r2, code) + (1.0 - f.vapour - f.water) * res(r1, code) + f.water * ww;
  return true;
}

}  // namespace
}  // namespace qrorb::flashinit

extern "C" {

// One function evaluation for Newton's method: a flash at the perturbed point, then one at the
// base point, and a forward difference of the two values. The base point comes last so that x, y,
// the K-values and the fractions handed back belong to the caller's T and P. On an error it
// returns early, with fprime unwritten.
QRORB_API void KAV_XFLSTEP(qr_int* thermo_opt, const qr_int* phase_code, const qr_int* water_index,
                           const qr_int* fw_vle, const qr_int* nc, const qr_int* comp_list, const double* z,
                           double* x, double* y, const double* t, const double* p, const double* eff, double* vfrac,
                           double* wfrac, double* mvapf, double* kval, double* lphi, double* vphi, double* fval,
                           double* fprime, const qr_int* spec_type, const double* spec_value,
                           const qr_logical* t_adjusted, const qr_int* trace_level, const qr_int* iter,
                           const void* unused, const qr_int* msg_unit, qr_int* ierr) {
  using namespace qrorb::flashinit;
  namespace th = qrorb::thermo;
  const std::int64_t unit = *msg_unit, code = *spec_type;
  const bool on_t = qrorb::text::is_true(*t_adjusted), tracing = *trace_level > 5;
  const Range range = distributing_range(thermo_opt, *nc);
  const bool water_case = range.contains(*water_index) && *nc >= 2;
  const bool property_spec = code == 2 || code == 3 || code == 5;

  const double value = on_t ? *t : *p;
  // The perturbation has an absolute and a relative part: at 500 it is 0.0501. Below -1 it turns
  // negative, which does no harm because the difference is divided by the same signed hp.
  double hp = 1e-4 + 1e-4 * value;
  if (hp == 0.0) hp = 1e-4;  // at -1 the relative perturbation vanishes
  const double tp = on_t ? *t + hp : *t, pp = on_t ? *p : *p + hp;

  Record r1{}, r2{};
  const qr_logical fresh = qrorb::text::kFalse, guess = qrorb::text::kTrue;
  KAV_IFLASH(thermo_opt, phase_code, water_index, fw_vle, nc, comp_list, z, x, y, &tp, &pp, eff, vfrac, wfrac, mvapf,
             kval, lphi, vphi, r1.data(), r2.data(), &fresh, unused, msg_unit, ierr);
  if (*ierr != 0) return;
  // The clipped fractions weight the phase properties, while a vapour fraction specification (code
  // 0) compares the raw vfrac.
  Fractions f = clipped_fractions(*phase_code, *water_index, *vfrac, *wfrac, *mvapf);
  double fp = *vfrac;
  if (property_spec) {
    // This word is cleared for the perturbed property call and set to 1 again before the base one,
    // so a completed step on a property leaves it at 1 for the next step's flashes.
    th::word(thermo_opt, THERMO_OPT_FUGACITY) = 0;
    if (!property_value(thermo_opt, static_cast<int>(code), phase_code, water_index, nc, comp_list, x, y, tp, pp,
                        water_case, f, r1, r2, fp, ierr))
      return;
  }
  if (tracing) {
    trace(unit, "Perturbation # ", {static_cast<double>(*iter)});
    trace(unit, "Pert T,P = ", {tp, pp});
    trace(unit, "XVF, XWF, Vapf, Beta = ", {f.vapour, f.water, *vfrac, *wfrac});
    trace(unit, "Pertval = ", {fp});
  }

  // The arrays still hold the perturbed point's results when this call receives them, now with the
  // flag true instead of false.
  KAV_IFLASH(thermo_opt, phase_code, water_index, fw_vle, nc, comp_list, z, x, y, t, p, eff, vfrac, wfrac, mvapf,
             kval, lphi, vphi, r1.data(), r2.data(), &guess, unused, msg_unit, ierr);
  if (*ierr != 0) return;
  f = clipped_fractions(*phase_code, *water_index, *vfrac, *wfrac, *mvapf);
  double fb = *vfrac;
  if (property_spec) {
    th::word(thermo_opt, THERMO_OPT_FUGACITY) = 1;
    if (!property_value(thermo_opt, static_cast<int>(code), phase_code, water_index, nc, comp_list, x, y, *t, *p,
                        water_case, f, r1, r2, fb, ierr))
      return;
  } else if (code != 0) {
    // Codes other than 0, 2, 3 and 5 are caught only here, after both flashes have run.
    qrorb::box::framed(unit, qrorb::box::kError, {"  In XFLSTEP - unknown specification type."});
    ++*ierr;
    return;
  }
  *fval = fb - *spec_value;
  if (tracing) {
    trace(unit, "Base Point # ", {static_cast<double>(*iter)});
    trace(unit, "XVF, XWF, Vapf, Beta = ", {f.vapour, f.water, *vfrac, *wfrac});
    trace(unit, "Baseval = ", {fb});
    trace(unit, "Funcval = ", {*fval});
  }
  *fprime = (fp - fb) / hp;
  if (tracing) trace(unit, "Fprime = ", {*fprime});
}

}  // extern "C"

namespace qrorb::flashinit {
namespace {

// Newton steps on T or P of one specification flash.
class Driver {
 public:
  // The pointers are borrowed from the caller and must outlive the driver; T, P and the flash
  // results are updated through them in place. The specification, trace level and message unit are
  // copies.
  struct Args {
    const qr_int *opt, *phase, *w, *fw_vle, *nc, *list;
    const double* z;
    double *x, *y, *t, *p;
    const double* eff;
    double *vfrac, *wfrac, *mvapf, *kval, *lphi, *vphi;
    double spec_value;
    qr_int spec_type;
    bool on_t;
    qr_int trace_level;
    const void* unused;
    qr_int unit;
    qr_int* ierr;
  };

  // The step routine writes into its option record, so the driver works on a copy and the caller's
  // stays unchanged. lower_ is absolute zero, or zero absolute pressure, in the record's unit:
  // -459.67 for Fahrenheit.
  explicit Driver(const Args& a) : a_(a), opt_(copy_options(a.opt)) {
    const std::int64_t rankine = unit_number("R"), psia = unit_number("PSIA");
    const std::int64_t tunit = record_unit(a.opt, THERMO_OPT_TEMP_UNIT, "R");
    const std::int64_t punit = record_unit(a.opt, THERMO_OPT_PRES_UNIT, "PSIA");
    lower_ = a.on_t ? convert(rankine, tunit, 0.0) : convert(psia, punit, 0.0);
    tol_ = 0.01;
    if (!a.on_t) {
      tol_ = convert(psia, punit, 0.01);
      // Converting 0.01 psia to a gauge unit also shifts it by the atmosphere, giving about
      // -14.686 in psig. The factor brings its magnitude back to about 0.01, a usable tolerance.
      if (tol_ < 0.0) tol_ = std::abs(tol_) * 0.000680920605;  // a gauge unit
    }
  }

  // Both attempts begin from the same T and P, but the composition and K-value arrays keep what
  // the first one left. Only the first can ask for a restart, so the second ends the loop.
  void solve() {
    const double t0 = *a_.t, p0 = *a_.p;
    const double x0 = a_.on_t ? t0 : p0;
    for (int attempt = 0; attempt < 2; ++attempt) {
      const bool restart = attempt == 1;
      *a_.t = t0;
      *a_.p = p0;
      // A start value of 0 sets no limit; any other is limited by its size, whatever its sign.
      limited_ = x0 != 0.0;
      // From a start of 500 the limit is 500 at first and 50 after a restart. The first pass uses
      // it only to judge when a step is too large; the second also truncates to it.
      max_step_ = restart ? 0.1 * x0 : x0;
      if (restart) {
        if (tracing()) {
          trace_text("");
          trace(a_.unit, " *** Restarting with truncation ...");
        }
        cuts_ = 0;
      }
      switch (iterate(restart)) {
        case Outcome::kDone: return;
        case Outcome::kRestart: continue;
      }
    }
  }

 private:
  enum class Outcome { kDone, kRestart };

  bool tracing() const { return a_.trace_level > 5; }
  void trace_text(std::string_view text) const {
    qrorb_rt_write_line(a_.unit, text.data(), static_cast<qr_len>(text.size()));
  }
  double& adjusted() const { return a_.on_t ? *a_.t : *a_.p; }

  // Runs Newton steps until the adjusted value settles. kDone covers failure as well as
  // convergence; ierr tells them apart.
  Outcome iterate(bool restart) {
    double ref = 0.0;
    for (qr_int i = 0;; ++i) {
      if (i > kXflashMaxIterations) {
        ++*a_.ierr;
        return Outcome::kDone;
      }
      const double x = adjusted();
      if (tracing()) trace(a_.unit, "Iteration, Val = ", {static_cast<double>(i), x});
      double fval = 0.0, fprime = 0.0;
      const qr_logical on_t = qrorb::text::logical(a_.on_t);
      KAV_XFLSTEP(opt_.data(), a_.phase, a_.w, a_.fw_vle, a_.nc, a_.list, a_.z, a_.x, a_.y, a_.t, a_.p, a_.eff,
                  a_.vfrac, a_.wfrac, a_.mvapf, a_.kval, a_.lphi, a_.vphi, &fval, &fprime, &a_.spec_type,
                  &a_.spec_value, &on_t, &a_.trace_level, &i, a_.unused, &a_.unit, a_.ierr);
      if (tracing()) trace(a_.unit, "Function Val = ", {fval});
      // This test must precede the one on the slope: a failed step leaves fprime at 0, which would
      // otherwise pass for a flat function and cause a restart.
      if (*a_.ierr != 0) return Outcome::kDone;
      // A zero slope gives no Newton step, as when the vapour fraction stays at 0 across the
      // perturbation. It triggers the restart once and is an error the second time.
      if (fprime == 0.0) {
        if (!restart) return Outcome::kRestart;
        ++*a_.ierr;
        return Outcome::kDone;
      }
      double step = fval / fprime;
      if (tracing()) trace(a_.unit, "Calculated Step Size = ", {step});
      if (i == 0) {
        // The first step sets the yardstick for later ones, which are too large only if they
        // exceed both ref and any limit. From 500 with a first step of 2, ref is min(200, 500) =
        // 200: a later step of 300 passes, one of 600 asks for a restart.
        ref = limited_ ? std::min(100.0 * step, max_step_) : 100.0 * step;
      } else if (std::abs(step) > std::abs(ref) && (!limited_ || std::abs(step) > std::abs(max_step_))) {
        if (!restart) return Outcome::kRestart;
        if (++cuts_ > kMaxCuts) {
          ++*a_.ierr;
          return Outcome::kDone;
        }
        step /= 10.0;
      }
      if (restart) {
        if (!limited_) {
          if (tracing()) trace(a_.unit, "Using 1/10 of step size for truncation");
        } else if (std::abs(step) > std::abs(max_step_)) {
          if (tracing()) trace(a_.unit, "Using MAX_STEP for truncation");
          // The sign is kept so that only the length is cut. With a limit of 50, an oversized
          // later step of 600 is first divided to 60 above and then held to 50.
          step = std::copysign(std::abs(max_step_), step);
        }
        if (tracing()) trace(a_.unit, "Cutting back on step size");
      }
      if (tracing()) trace(a_.unit, "Step Size = ", {step});
      double next = x - step;
      // A step to or past the lower bound is replaced by halving the value: from 500 on an
      // absolute scale, a step of 600 would give -100, so 250 is tried instead.
      if (next <= lower_) next = 0.5 * x;
      adjusted() = next;
      // Convergence is judged by the movement of T or P, not by the function value. The flash
      // results handed back were computed at x, less than tol_ away from the value now stored.
      if (std::abs(x - next) < tol_) {
        if (tracing()) {
          trace(a_.unit, a_.on_t ? "VAL_N,TEMP = " : "VAL_N,PRES = ", {x, next});
          trace(a_.unit, "DONE");
        }
        return Outcome::kDone;
      }
    }
  }

  Args a_;
  Options opt_;
  // All three are in the record's own unit. lower_ and tol_ are fixed at construction, max_step_
  // at the start of each attempt.
  double lower_ = 0.0, tol_ = 0.01, max_step_ = 0.0;
  bool limited_ = true;
  int cuts_ = 0;
};

}  // namespace
}  // namespace qrorb::flashinit

// Types -1, -2 and -3 are answered by a single call; every other type goes to the driver, where
// the step routine rejects unknown ones.
extern "C" QRORB_API void KAV_XFLASH(const qr_int* thermo_opt, const qr_int* phase_code, const qr_int* water_index,
                                     const qr_int* fw_vle, const qr_int* nc, const qr_int* comp_list, const double* z,
                                     double* x, double* y, double* t, double* p, const double* eff, double* vfrac,
                                     double* wfrac, double* mvapf, double* kval, double* lphi, double* vphi,
                                     const double* spec_value, const qr_int* spec_type, const qr_int* spec_free,
                                     const qr_int* trace_level, const void* unused, const qr_int* msg_unit,
                                     qr_int* ierr) {
  using namespace qrorb::flashinit;
  const auto n = static_cast<std::size_t>(std::max<qr_int>(*nc, 0));
  switch (*spec_type) {
    case -1: {
      Record r1{}, r2{};
      const qr_logical fresh = qrorb::text::kFalse;
      KAV_IFLASH(thermo_opt, phase_code, water_index, fw_vle, nc, comp_list, z, x, y, t, p, eff, vfrac, wfrac, mvapf,
                 kval, lphi, vphi, r1.data(), r2.data(), &fresh, unused, msg_unit, ierr);
      return;
    }
    case -2:
      // At the bubble point the liquid is the feed itself, so the call yields only y, and x is
      // filled from z afterwards. The dew point below mirrors this with y as the feed.
      KAV_BUBPT(thermo_opt, z, y, t, p, kval, lphi, vphi, nc, comp_list, unused, msg_unit, ierr);
      *vfrac = 0.0;
      std::copy(z, z + n, x);
      return;
    case -3:
      KAV_DEWPT(thermo_opt, z, x, t, p, kval, lphi, vphi, nc, comp_list, unused, msg_unit, ierr);
      *vfrac = 1.0;
      std::copy(z, z + n, y);
      return;
    default: break;
  }
  // The values are matched to Args by position, and many neighbours share a type, so a swapped
  // pair would still compile. A spec_free of 1 adjusts temperature; any other value adjusts
  // pressure.
  Driver::Args a{thermo_opt,
                 phase_code,
                 water_index,
                 fw_vle,
                 nc,
                 comp_list,
                 z,
                 x,
                 y,
                 t,
                 p,
                 eff,
                 vfrac,
                 wfrac,
                 mvapf,
                 kval,
                 lphi,
                 vphi,
                 *spec_value,
                 *spec_type,
                 *spec_free == 1,
                 *trace_level,
                 unused,
                 *msg_unit,
                 ierr};
  Driver(a).solve();
}
