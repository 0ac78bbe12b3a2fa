// Starting values of an embedded flash block: a stand-alone flash of its feed, then every slot
// written from the result (phase flows and states, compositions, fugacity coefficients, the
// free-water slots and the feed's mixture enthalpy and molar volume).
#include <algorithm>
#include <array>
#include <string_view>

#include "flash/init_common.h"
#include "framework/box.h"
#include "qrorb/flash_init.h"
#include "qrorb/kavlink.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"

namespace qrorb::flashinit {
namespace {

// The banner of the initialisation's warnings.
constexpr std::string_view kWarning = "+------------------- WARNING ----------------------+";

// Only reports: counting the error is left to the caller, and both callers go on to fill their
// slots from whatever the failed call left in the arrays.
void warning(std::int64_t unit, std::string_view first, std::string_view second) {
  box::framed(unit, kWarning,
              {std::string(first), std::string(second), "", "  Check that the initial values are reasonable."});
  KAV_PAUSE();
}

// A pressure in the record's unit (the internal one when word 4 is below 1) multiplied in
// absolute terms: converted to PSIA, scaled, and converted back.
double scaled_pressure(const std::int64_t* opt, double p, double factor) {
  std::int64_t err = 0, psia = 0, unit = thermo::word(opt, THERMO_OPT_PRES_UNIT);
  KAV_EUCINDEX("PSIA", &psia, &err, 4);
  if (unit < 1) {
    char shown[16];
    KAV_EUCDEF("PSIA", shown, &unit, &err, 4, sizeof shown);
  }
  double abs = 0.0, out = 0.0;
  KAV_EUCX(&unit, &psia, &p, &abs, &err);
  // The factor holds for absolute pressure only. For a gauge unit, 0 psig halved is 14.696 * 0.5 =
  // 7.348 psia, or -7.348 psig, where scaling the gauge number itself would leave 0.
  abs *= factor;
  KAV_EUCX(&psia, &unit, &abs, &out, &err);
  return out;
}

}  // namespace
}  // namespace qrorb::flashinit

extern "C" {

// Clips the vapour fraction into phase flows, runs the property call on the compositions, pins the
// coefficients outside the distributing range, then evaluates water alone and weights the phases
// into the feed's enthalpy and volume. The caller must have filled lcomp, vcomp and vfrac
// beforehand. ierr is added to, not reset. When the list contains water, lres, vres and kval no
// longer describe the mixture on return.
QRORB_API void KAV_PHASEINI(const qr_int* thermo_opt, const qr_int* phase_code, const qr_int* nc,
                            const qr_int* comp_list, const qr_int* water_index, const qr_int* murphree,
                            const qr_int* fw_vle, const qr_int*, const qr_int*, const double*,
                            const double* feed_mole, double* feed_temp, double* feed_pres, double* feed_enth,
                            double* feed_mvol, const double* feed_comp, double* vfrac, double* feff, double* vmole,
                            double* vtemp, double* vpres, double* venth, double* vmvol, double* vcomp, double* vsum,
                            double* vfugc, double* lmole, double* ltemp, double* lpres, double* lenth, double* lmvol,
                            double* lcomp, double* lsum, double* lfugc, double* wmole, double* wtemp, double* wpres,
                            double* wenth, double* wmvol, double* wcomp, double* wfrac, double* wvp, double* mvapf,
                            const double* hc_vapour_fraction, double* water_fraction, const double* feff_value,
                            double* lres, double* vres, double* lphi, double* vphi, double* kval, double* deriv,
                            const qr_int*, const void*, const qr_int* msg_unit, qr_int* ierr) {
  using namespace qrorb::flashinit;
  namespace th = qrorb::thermo;
  const double f = *feed_mole, t = *feed_temp, p = *feed_pres, m = *hc_vapour_fraction;
  const qr_int w = *water_index, n = *nc, unit = *msg_unit;
  const bool water = w > 0 && w <= n;  // a position outside the list has no water to look up
  double wf = *water_fraction;

  // vfrac may lie outside 0..m, so flows and mixture sums use this clipped copy while vfrac itself
  // keeps its value. With f 100, vc 0.3 and wf 0.1 the flows are 30 vapour, 10 water and 60
  // liquid; a negative wf takes nothing from the liquid.
  const double vc = *vfrac > m ? m : (*vfrac < 0.0 ? 0.0 : *vfrac);
  *vmole = vc * f;
  *lmole = water && wf > 0.0 ? f - *vmole - f * wf : f - *vmole;
  if (*murphree == 1) *feff = *feff_value;
  *vtemp = *ltemp = t;
  *vpres = *lpres = p;

  qr_int err = 0;
  KAV_THERMO(thermo_opt, phase_code, nc, comp_list, lcomp, vcomp, &t, &p, lres, vres, lfugc, vfugc, kval, deriv,
             &err);
  if (err > 0) {
    ++*ierr;
    warning(unit, "  The property calculations failed for the ", "  vapor and liquid phase calculations.");
  }
  // Light components (before the distributing range) and heavy ones (after it) are pinned.
  pin_outside_range(thermo_opt, n, lfugc, vfugc);
  *vmvol = vres[th::kVolume - 1];
  *lmvol = lres[th::kVolume - 1];
  *venth = vres[th::kEnthalpy - 1];
  *lenth = lres[th::kEnthalpy - 1];
  *vsum = *lsum = 1.0;

  if (water) {
    *wtemp = t;
    *wpres = p;
    *wcomp = 1.0;
    // Water is evaluated as a list of one component at code 0, whatever phase_code the block has.
    const qr_int one = 1, vle = 0;
    err = 0;
    // This call overwrites lres, vres and kval, so the mixture's volumes and enthalpies have to be
    // copied out before it. Its coefficients go to lphi and vphi, which keeps the mixture's vfugc
    // intact for the correction below.
    KAV_THERMO(thermo_opt, &vle, &one, comp_list + (w - 1), wcomp, wcomp, wtemp, wpres, lres, vres, lphi, vphi, kval,
               deriv, &err);
    if (err > 0) {
      ++*ierr;
      warning(unit, "  The property calculations failed for the ", "  water phase calculations.");
    }
    *wmvol = lres[th::kVolume - 1];
    *wenth = lres[th::kEnthalpy - 1];
    // The K-value of water alone is its saturated vapour fraction, so p times kw is its vapour
    // pressure: 0.03 at 100 psia gives 3 psia. The uncorrected kw is used for that.
    const double kw = kval[0];
    *wvp = scaled_pressure(thermo_opt, p, kw);
    *wfrac = wf;
    *wmole = wf > 0.0 ? f * wf : 0.0;
    double yw = kw;
    // The correction needs the mixture's coefficient after pinning: water outside the distributing
    // range has vfugc 1 there, which leaves yw at kw. A coefficient of 0 also skips the division.
    if (*fw_vle == 1 && vfugc[w - 1] != 0.0) yw /= vfugc[w - 1];
    *mvapf = hydrocarbon_vapour_fraction(feed_comp[w - 1], yw, m);
    // Clamped only after wfrac has taken the signed value: a wf of -0.6 stays -0.6 in wfrac but
    // enters the sums below, and goes back to the caller, as 0. The weights vc, 1 - vc - wf and wf
    // add up to 1.
    wf = std::clamp(wf, 0.0, 1.0);
    *water_fraction = wf;
    *feed_enth = *venth * vc + *lenth * (1.0 - vc - wf) + *wenth * wf;
    *feed_mvol = *vmvol * vc + *lmvol * (1.0 - vc - wf) + *wmvol * wf;
  } else {
    *feed_enth = *venth * vc + *lenth * (1.0 - vc);
    *feed_mvol = *vmvol * vc + *lmvol * (1.0 - vc);
  }
}

// Runs the flash on the feed, then hands its compositions and fractions to KAV_PHASEINI, which
// writes the slots. The caller's option record is changed in place meanwhile and put back at the
// end, so an early return added between would leave four words at 0. A failed flash does not stop
// the sequence; ierr can rise by up to 3, one each for the flash, the vapour-liquid call and the
// water call.
QRORB_API void KAV_FLASHINI(qr_int* thermo_opt, const qr_int* phase_code, const qr_int* nc, const qr_int* comp_list,
                            const qr_int* water_index, const qr_int* murphree, const qr_int* fw_vle,
                            const qr_int* spec_type, const qr_int* spec_free, const double* spec_value,
                            const double* feed_mole, double* feed_temp, double* feed_pres, double* feed_enth,
                            double* feed_mvol, const double* feed_comp, double* vfrac, double* feff, double* vmole,
                            double* vtemp, double* vpres, double* venth, double* vmvol, double* vcomp, double* vsum,
                            double* vfugc, double* lmole, double* ltemp, double* lpres, double* lenth, double* lmvol,
                            double* lcomp, double* lsum, double* lfugc, double* wmole, double* wtemp, double* wpres,
                            double* wenth, double* wmvol, double* wcomp, double* wfrac, double* wvp, double* mvapf,
                            double* lres, double* vres, double* lphi, double* vphi, double* kval, double* deriv,
                            const qr_int* trace_level, const void* unused, const qr_int* msg_unit, qr_int* ierr) {
  using namespace qrorb::flashinit;
  namespace th = qrorb::thermo;
  // Heat-capacity ratio and transport properties are not wanted by any call of the initialisation.
  constexpr std::array<int, 4> kOff = {THERMO_OPT_HEAT_CAP, THERMO_OPT_VISCOSITY, THERMO_OPT_CONDUCTIVITY,
                                       THERMO_OPT_TENSION};
  std::array<qr_int, 4> saved{};
  for (std::size_t i = 0; i < kOff.size(); ++i) {
    saved[i] = th::word(thermo_opt, kOff[i]);
    th::word(thermo_opt, kOff[i]) = 0;
  }
  // The flash runs as a full equilibrium stage, and the same 1 becomes the starting feff when
  // murphree is 1.
  const double efficiency = 1.0;
  // The bubble and dew points leave these two alone: they start from no free water and all vapour.
  double water_fraction = 0.0, hc_vapour_fraction = 1.0;
  // A separate counter, so that errors already in ierr cannot raise this warning and a failed
  // flash adds just 1, whatever count it returns.
  qr_int flash_err = 0;
  KAV_XFLASH(thermo_opt, phase_code, water_index, fw_vle, nc, comp_list, feed_comp, lcomp, vcomp, feed_temp,
             feed_pres, &efficiency, vfrac, &water_fraction, &hc_vapour_fraction, kval, lphi, vphi, spec_value,
             spec_type, spec_free, trace_level, unused, msg_unit, &flash_err);
  if (flash_err > 0) {
    ++*ierr;
    warning(*msg_unit, "  The initialization of the vapor and liquid phases", "  failed to converge. ");
  }
  KAV_PHASEINI(thermo_opt, phase_code, nc, comp_list, water_index, murphree, fw_vle, spec_type, spec_free, spec_value,
               feed_mole, feed_temp, feed_pres, feed_enth, feed_mvol, feed_comp, vfrac, feff, vmole, vtemp, vpres,
               venth, vmvol, vcomp, vsum, vfugc, lmole, ltemp, lpres, lenth, lmvol, lcomp, lsum, lfugc, wmole, wtemp,
               wpres, wenth, wmvol, wcomp, wfrac, wvp, mvapf, &hc_vapour_fraction, &water_fraction, &efficiency, lres,
               vres, lphi, vphi, kval, deriv, trace_level, unused, msg_unit, ierr);
  // Restored only after KAV_PHASEINI, because its property calls read the same record and must
  // also run with these words at 0.
  for (std::size_t i = 0; i < kOff.size(); ++i) th::word(thermo_opt, kOff[i]) = saved[i];
}

}  // extern "C"
