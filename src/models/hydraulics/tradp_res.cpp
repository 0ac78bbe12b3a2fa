// The tray model's residuals (KAV_TRADPRES) and their derivative twin (G_KAV_TRADPRES): one
// template for both. Rows 1 to 14 are the phase rows shared with the packed column, row 15 the
// section's pressure drop; then the scaled copies of the design data and loads go to the
// correlation of the tray type, which continues the rows.
#include <cmath>

#include "framework/nearest_code.h"
#include "framework/saved_state.h"
#include "models/common/section_work.h"
#include "models/hydraulics/phase_rows.h"
#include "models/hydraulics/tradp_internal.h"
#include "models/hydraulics/tradp_twin.h"
#include "models/hydraulics/tray_correlation.h"
#include "qrorb/hydraulics.h"
#include "qrorb/kavlink.h"
#include "qrorb_common/text_field.h"

namespace qrorb::hydraulics::tradp {
namespace {

// The setting "SPAR", fetched on the first call of each routine (base and twin apart).
template <class Io>
Int spar_setting() {
  static saved::Saved<Int> spar;
  return spar.get([] { return KAV_INT("SPAR", 4); });
}

// Fills F in a fixed order: check the tray type against the sized one, write the phase rows and
// the section row, then scale the variables into copies and let tray_rows write the rest. The
// early returns differ in what they leave behind: a size mismatch writes no row, failed phase rows
// stop before the section row, and an unknown type fills the remaining rows with 0.
template <class Io>
void tradp_rows(const Io& io, const io::Work<Io>& w, const Call& c) {
  using T = typename Io::T;
  const Int spar = spar_setting<Io>();
  // The fixed slots depend on NC alone, so this bare layout can find TRAY_TYPE before the type,
  // and with it the full layout, is known.
  const Layout probe{c.nc};
  auto at = [&](Int s) { return io.at(probe.slot(s)); };
  // TRAY_TYPE is a variable: a type whose blocks differ from those sized would read past X or
  // write past F.
  const Int code = framework::nearest_code(io::value_of(at(kTrayType)));
  // A null sized_type skips the check; the caller's arrays must then be large enough for whatever
  // type the variable rounds to.
  if (c.sized_type != nullptr &&
      !laid_out_as_sized(c, code, layout(c.nc, *c.sized_type, c.downcomer, c.gradient).last,
                         equations(*c.sized_type, c.downcomer, c.gradient)))
    return;
  // out and the later tray_rows call share this one counter: the phase rows bring it to 14, the
  // section row to 15, and the correlation starts at 16.
  Int row = 0;
  io::Rows<Io> out{io, row};
  const Factors& k = c.factors;
  const PhaseCall pc{c.model, c.nc, c.comps, c.thermo_opt, c.msgunit, c.ierr};
  if (!phase_rows(io, w, pc, out, k[kDensF], k[kVolF], LiquidDensityForm::kVolumeFirst)) return;
  // Uses the variables as they stand, without factors: 10 trays at 0.1 give a total of 1.0.
  out.next(at(kDpTotal) - at(kNTrays) * at(kDpTrayS));

  const Layout p = layout(c.nc, code, c.downcomer, c.gradient);
  Tray tray{};
  if (!tray_of(code, tray)) {
    // A tray type of no correlation: its rows are written as 0 and the call counts an error.
    unknown_type(pc, code, "tray type", "is none of 1 (valve), 2 (sieve) or 3 (bubble cap)", "hydraulic rows are");
    // Less the 15 rows already written, so with both switches on 21 + 5 + 4 = 30 zeros complete F.
    const Int rows = equations(code, c.downcomer, c.gradient) - 15;
    for (Int r = 0; r < rows; ++r) out.next(T(0.0));
    return;
  }

  // The scaled copies the correlation reads (and may write), fresh on every call.
  io::Zeros<typename Io::Policy, kTrayValues> zeros;
  // refs points into these copies, so whatever the correlation writes through it stays out of X,
  // and zeros has to live until tray_rows returns. Values of a block or tray type that is not
  // present are not set below; rows_of reads such values only under the same conditions, or sets
  // them first.
  const auto copies = zeros.span();
  TrayRefs<T> refs{};
  for (int i = 0; i < kTrayValues; ++i) refs[static_cast<std::size_t>(i)] = &copies[static_cast<std::size_t>(i)];
  auto set = [&](TrayValue v, const T& x) { copies[static_cast<std::size_t>(v)] = x; };
  // An F factor is a velocity times the root of a density, and so is its scale: velocity factor 2
  // and density factor 4 make it 2 * 2 = 4.
  const double root_dens = std::sqrt(k[kDensF]);
  set(kColDiam, at(kColDiamS) * k[kDiamF]);
  set(kFlowPath, at(kFlowPathS) * k[kPathF]);
  set(kWeirHeight, at(kWeirHeightS) * k[kWeirHtF]);
  set(kWeirLength, at(kWeirLengthS) * k[kWeirLenF]);
  set(kTrayThick, at(kTrayThickS) * k[kThickF]);
  set(kOpenArea, at(kOpenAreaS) * k[kOpenAreaF]);
  set(kHoleDiam, at(kHoleDiamS) * k[kHoleF]);
  set(kCapPitch, at(kCapPitchS) * k[kPitchF]);
  set(kActiveArea, at(kActiveAreaS) * k[kActiveAreaF]);
  // i counts from 0 within a block. The order used below has to match the offsets in
  // tray_value_position, or the pattern and the residuals would read different slots.
  auto block = [&](Int first, Int i) { return io.at(first + i); };
  if (tray == Tray::kValve) {
    set(kValveWtA, block(p.type_block, 0) * k[kValveAF]);
    set(kValveWtDiv, block(p.type_block, 1) * k[kValveDivF]);
    set(kValveKOpen, block(p.type_block, 2) * k[kValveKF]);
    set(kValveKClosed, block(p.type_block, 3) * k[kValveKF]);
    set(kValveWtB, block(p.type_block, 4) * k[kValveBF]);
  } else if (tray == Tray::kBubbleCap) {
    set(kSlotBottom, block(p.type_block, 0) * k[kSlotBottomF]);
    set(kSlotTop, block(p.type_block, 1) * k[kSlotTopF]);
    set(kAnnularArea, block(p.type_block, 2) * k[kAnnularF]);
    set(kSlotArea, block(p.type_block, 3) * k[kSlotAreaF]);
  } else {
    set(kOrificeCoef, block(p.type_block, 0) * k[kVelF] / std::sqrt(k[kHeadF]));
    set(kHoleRatio, block(p.type_block, 1));
    set(kThickRatio, block(p.type_block, 2));
  }
  set(kVapVel, at(kVapVelS) * k[kVelF]);
  set(kOpenVel, at(kOpenVelS) * k[kVelF]);
  set(kFFactor, at(kFFactorS) * k[kVelF] * root_dens);
  set(kOpenFFactor, at(kOpenFFactorS) * k[kVelF] * root_dens);
  set(kCFactor, at(kCFactorS) * k[kVelF]);
  set(kLiqGpm, at(kLiqGpmS));
  set(kWeirLoad, at(kWeirLoadS) / k[kWeirLenF]);
  set(kDpTray, at(kDpTrayS) * k[kDpF]);
  set(kHeadTotal, at(kHeadTotalS) * k[kHeadF]);
  set(kHeadDry, at(kHeadDryS) * k[kHeadF]);
  set(kDryBase, at(kDryBaseS));
  set(kDryCoef, at(kDryCoefS));
  set(kDryLoad, at(kDryLoadS));
  set(kHeadClear, at(kHeadClearS) * k[kHeadF]);
  set(kHeadWeir, at(kHeadWeirS) * k[kHeadF]);
  set(kAeration, at(kAerationS));
  set(kAerationEff, at(kAerationEffS));
  set(kAerationParam, at(kAerationParamS));
  set(kFrothHeight, at(kFrothHeightS) * k[kHeightF]);
  set(kFrothDens, at(kFrothDensS));
  set(kWeirCrest, at(kWeirCrestS) * k[kHeightF]);
  set(kWeirFactor, at(kWeirFactorS));
  // Positions start at 1, so 0 marks an absent block. The gradient is scaled as head per path
  // length: 0.6 with head factor 1/12 and path factor 1 becomes 0.05.
  if (p.gradient > 0) {
    set(kGradient, block(p.gradient, 0) * k[kHeadF] / k[kPathF]);
    set(kGradient2, block(p.gradient, 1) * k[kHeadF] / k[kPathF]);
    set(kHydRadius, block(p.gradient, 2) * k[kHeightF]);
    set(kReynolds, block(p.gradient, 3));
    set(kFriction, block(p.gradient, 4));
  }
  // Seal and backup take the height factor and the head loss the head factor, yet the backup row
  // adds them up, so both factors must lead to one length unit.
  if (p.downcomer > 0) {
    set(kTraySpacing, block(p.downcomer, 0) * k[kSpacingF]);
    set(kDcClearance, block(p.downcomer, 1) * k[kClearanceF]);
    set(kDcArea, block(p.downcomer, 2) * k[kDcAreaF]);
    set(kDcFrothDens, block(p.downcomer, 3));
    set(kDcSeal, block(p.downcomer, 4) * k[kHeightF]);
    set(kDcBackup, block(p.downcomer, 5) * k[kHeightF]);
    set(kDcHeadLoss, block(p.downcomer, 6) * k[kHeadF]);
  }
  const StreamBlocks b{c.nc};
  set(kVapDens, at(kVapDensP) * k[kDensF]);
  set(kLiqDens, at(kLiqDensP) * k[kDensF]);
  set(kVFlow, io.at(b.vapour(1)) * k[kFlowF]);
  set(kVapVol, at(kVapVolP) * k[kVolF]);
  set(kLFlow, io.at(b.liquid(1)) * k[kFlowF]);
  set(kLiqVol, at(kLiqVolP) * k[kVolF]);
  set(kLiqSurft, at(kLiqSurftP) * k[kSurftF]);
  set(kLiqVisc, at(kLiqViscP) * k[kViscF]);

  // The two options are variables as well and are rounded to a whole code, so 1.6 selects option 2
  // and no derivative passes through them.
  const TrayCodes codes{spar,
                        framework::nearest_code(io::value_of(at(kCorrOption))),
                        framework::nearest_code(io::value_of(at(kWeirOption))),
                        c.downcomer,
                        c.gradient,
                        k[kGpmF]};
  tray_rows(io, tray, codes, row, refs);
}

}  // namespace

// Both overloads run the same template, so a changed row changes the residual and its derivative
// together.
void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Call& c) { tradp_rows(io, w, c); }
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Call& c) { tradp_rows(io, w, c); }

}  // namespace qrorb::hydraulics::tradp

using namespace qrorb;
using namespace qrorb::hydraulics;

extern "C" QRORB_API void KAV_TRADPRES(const char* model, const double* x, double* f, const qr_int* nc,
                                       const qr_int* comps, qr_int* thermo_opt, const qr_int* downcomer,
                                       const qr_int* gradient, QRORB_TRADP_FACTOR_PARAMS, double* tres1,
                                       double* tres2, double* fug1, double* fug2, double* kval, double* dslot,
                                       const qr_int* sized_type, const qr_int* msgunit, qr_int* ierr,
                                       qr_len model_len) {
  // The initialiser is positional and has to follow the member order of Call. MODEL is bounded by
  // its passed length, not by a terminator.
  const tradp::Call c{
      {model, static_cast<std::size_t>(model_len)}, *nc,      comps, thermo_opt, *downcomer, *gradient,
      tradp::factors_of(QRORB_TRADP_FACTOR_ARGS),   *msgunit, ierr,  sized_type};
  tradp::residuals(io::Plain{x, f}, plain_work(tres1, tres2, fug1, fug2, kval, dslot), c);
}

extern "C" void G_KAV_TRADPRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                               const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, const qr_int* nc,
                               const qr_int* comps, qr_int* thermo_opt, const qr_int* downcomer,
                               const qr_int* gradient, QRORB_TRADP_FACTOR_PARAMS, double* tres1, double* g_tres1,
                               const qr_int* ldg_tres1, double* tres2, double* g_tres2, const qr_int* ldg_tres2,
                               double* fug1, double* g_fug1, const qr_int* ldg_fug1, double* fug2, double* g_fug2,
                               const qr_int* ldg_fug2, double* kval, double* g_kval, const qr_int* ldg_kval,
                               double* dslot, const qr_int* sized_type, const qr_int* msgunit, qr_int* ierr,
                               qr_len model_len) {
  const tradp::Call c{
      {model, static_cast<std::size_t>(model_len)}, *nc,      comps, thermo_opt, *downcomer, *gradient,
      tradp::factors_of(QRORB_TRADP_FACTOR_ARGS),   *msgunit, ierr,  sized_type};
  twin::run(*g_p, [&] {
    // The macro takes no arguments: it picks up the work arrays and their g_ and ldg_ partners by
    // parameter name, so renaming one breaks it. DSLOT has no derivative partner.
    const io::Work<io::Twin> w = QRORB_SECTION_TWIN_WORK;
    tradp::residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, w, c);
  });
}
