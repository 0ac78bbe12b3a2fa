// Calls the tray correlation of a type through its C entry point, every real argument taken
// from one array of values by name: what the tests, the fuzz harness and the routine harness
// share.
#pragma once

#include <array>

#include "models/hydraulics/tray_values.h"
#include "qrorb/hydraulics.h"

namespace qrorb::test {

namespace h = qrorb::hydraulics;
using TrayArray = std::array<double, h::kTrayValues>;

// Rows from row + 1 on into f; the values array receives what the routine writes back.
inline void call_tray(h::Tray tray, qr_int& row, double* f, const h::TrayCodes& c, TrayArray& v) {
  // The three argument lists differ, so each case spells out its own. They are matched by position
  // and are mostly addresses of the same element type, so two swapped names would still compile;
  // keep the order of the routine's declaration. A value outside the three cases calls nothing and
  // leaves row, f and v as they were.
  switch (tray) {
    case h::Tray::kValve:
      // Nine geometry values come first after the codes, from kColDiam to kActiveArea, as in the
      // other two cases. The valve list then inserts five values of its own, kValveWtA to
      // kValveWtB, ahead of kVapVel. Nothing stands between kDryLoad and kHeadClear here.
      KAV_VALVEDP(&row, f, &c.spar, &c.corr_option, &c.weir_option, &v[h::kColDiam], &v[h::kFlowPath],
                  &v[h::kWeirHeight], &v[h::kWeirLength], &v[h::kTrayThick], &v[h::kOpenArea], &v[h::kHoleDiam],
                  &v[h::kCapPitch], &v[h::kActiveArea], &v[h::kValveWtA], &v[h::kValveWtDiv], &v[h::kValveKOpen],
                  &v[h::kValveKClosed], &v[h::kValveWtB], &v[h::kVapVel], &v[h::kOpenVel], &v[h::kFFactor],
                  &v[h::kOpenFFactor], &v[h::kCFactor], &v[h::kLiqGpm], &v[h::kWeirLoad], &v[h::kDpTray],
                  &v[h::kHeadTotal], &v[h::kHeadDry], &v[h::kDryBase], &v[h::kDryCoef], &v[h::kDryLoad],
                  &v[h::kHeadClear], &v[h::kHeadWeir], &v[h::kAeration], &v[h::kAerationEff], &v[h::kAerationParam],
                  &v[h::kFrothHeight], &v[h::kFrothDens], &v[h::kWeirCrest], &v[h::kWeirFactor], &v[h::kGradient],
                  &v[h::kGradient2], &v[h::kHydRadius], &v[h::kReynolds], &v[h::kFriction], &c.downcomer,
                  &v[h::kTraySpacing], &v[h::kDcClearance], &v[h::kDcArea], &v[h::kDcFrothDens], &v[h::kDcSeal],
                  &v[h::kDcBackup], &v[h::kDcHeadLoss], &c.gradient, &v[h::kVapDens], &v[h::kLiqDens], &v[h::kVFlow],
                  &v[h::kVapVol], &v[h::kLFlow], &v[h::kLiqVol], &v[h::kLiqSurft], &v[h::kLiqVisc], &c.gpm_factor);
      break;
    case h::Tray::kSieve:
      // The sieve list has nothing between kActiveArea and kVapVel; its own three values,
      // kOrificeCoef, kHoleRatio and kThickRatio, come later, between kDryLoad and kHeadClear.
      // From kHeadClear to the end the order is the same in all three calls, so a change to that
      // tail belongs in each of them.
      KAV_SIEVEDP(&row, f, &c.spar, &c.corr_option, &c.weir_option, &v[h::kColDiam], &v[h::kFlowPath],
                  &v[h::kWeirHeight], &v[h::kWeirLength], &v[h::kTrayThick], &v[h::kOpenArea], &v[h::kHoleDiam],
                  &v[h::kCapPitch], &v[h::kActiveArea], &v[h::kVapVel], &v[h::kOpenVel], &v[h::kFFactor],
                  &v[h::kOpenFFactor], &v[h::kCFactor], &v[h::kLiqGpm], &v[h::kWeirLoad], &v[h::kDpTray],
                  &v[h::kHeadTotal], &v[h::kHeadDry], &v[h::kDryBase], &v[h::kDryCoef], &v[h::kDryLoad],
                  &v[h::kOrificeCoef], &v[h::kHoleRatio], &v[h::kThickRatio], &v[h::kHeadClear], &v[h::kHeadWeir],
                  &v[h::kAeration], &v[h::kAerationEff], &v[h::kAerationParam], &v[h::kFrothHeight],
                  &v[h::kFrothDens], &v[h::kWeirCrest], &v[h::kWeirFactor], &v[h::kGradient], &v[h::kGradient2],
                  &v[h::kHydRadius], &v[h::kReynolds], &v[h::kFriction], &c.downcomer, &v[h::kTraySpacing],
                  &v[h::kDcClearance], &v[h::kDcArea], &v[h::kDcFrothDens], &v[h::kDcSeal], &v[h::kDcBackup],
                  &v[h::kDcHeadLoss], &c.gradient, &v[h::kVapDens], &v[h::kLiqDens], &v[h::kVFlow], &v[h::kVapVol],
                  &v[h::kLFlow], &v[h::kLiqVol], &v[h::kLiqSurft], &v[h::kLiqVisc], &c.gpm_factor);
      break;
    case h::Tray::kBubbleCap:
      // The bubble-cap list inserts four values, kSlotBottom to kSlotArea, between kActiveArea and
      // kVapVel, and none after kDryLoad. As in the other cases, elements of v go by address and
      // what the routine writes stays in the caller's array, so a second call with the same v
      // starts from the first call's results; refill v where calls must be independent. The codes
      // in c are taken from a const struct and sit among the real arguments: three at the head,
      // downcomer before kTraySpacing, gradient after kDcHeadLoss and gpm_factor last.
      KAV_BUBBLEDP(&row, f, &c.spar, &c.corr_option, &c.weir_option, &v[h::kColDiam], &v[h::kFlowPath],
                   &v[h::kWeirHeight], &v[h::kWeirLength], &v[h::kTrayThick], &v[h::kOpenArea], &v[h::kHoleDiam],
                   &v[h::kCapPitch], &v[h::kActiveArea], &v[h::kSlotBottom], &v[h::kSlotTop], &v[h::kAnnularArea],
                   &v[h::kSlotArea], &v[h::kVapVel], &v[h::kOpenVel], &v[h::kFFactor], &v[h::kOpenFFactor],
                   &v[h::kCFactor], &v[h::kLiqGpm], &v[h::kWeirLoad], &v[h::kDpTray], &v[h::kHeadTotal],
                   &v[h::kHeadDry], &v[h::kDryBase], &v[h::kDryCoef], &v[h::kDryLoad], &v[h::kHeadClear],
                   &v[h::kHeadWeir], &v[h::kAeration], &v[h::kAerationEff], &v[h::kAerationParam],
                   &v[h::kFrothHeight], &v[h::kFrothDens], &v[h::kWeirCrest], &v[h::kWeirFactor], &v[h::kGradient],
                   &v[h::kGradient2], &v[h::kHydRadius], &v[h::kReynolds], &v[h::kFriction], &c.downcomer,
                   &v[h::kTraySpacing], &v[h::kDcClearance], &v[h::kDcArea], &v[h::kDcFrothDens], &v[h::kDcSeal],
                   &v[h::kDcBackup], &v[h::kDcHeadLoss], &c.gradient, &v[h::kVapDens], &v[h::kLiqDens], &v[h::kVFlow],
                   &v[h::kVapVol], &v[h::kLFlow], &v[h::kLiqVol], &v[h::kLiqSurft], &v[h::kLiqVisc], &c.gpm_factor);
      break;
  }
}

}  // namespace qrorb::test
