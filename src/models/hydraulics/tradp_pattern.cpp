// The tray model's sparsity pattern from its layout: the phase rows and the section's pressure
// drop, then the correlation's rows with each value they read placed at its slot. The rows choose
// their branches on values (the valve regime, the downcomer's seal and backup, the weir option),
// so a structure probed at one state lacks what the other branches read; this pattern holds all
// of it.
#include <utility>
#include <vector>

#include "models/hydraulics/phase_rows.h"
#include "models/hydraulics/tradp_internal.h"
#include "models/hydraulics/tray_correlation.h"

namespace qrorb::hydraulics::tradp {
namespace {

// The variable behind the value a correlation reads (0: none in this layout).
Int tray_value_position(TrayValue v, const Layout& p) {
  const StreamBlocks b{p.nc};
  auto in_block = [](Int first, Int k) { return first > 0 ? first + k : Int{0}; };
  switch (v) {
    case kColDiam: return p.slot(kColDiamS);
    case kFlowPath: return p.slot(kFlowPathS);
    case kWeirHeight: return p.slot(kWeirHeightS);
    case kWeirLength: return p.slot(kWeirLengthS);
    case kTrayThick: return p.slot(kTrayThickS);
    case kOpenArea: return p.slot(kOpenAreaS);
    case kHoleDiam: return p.slot(kHoleDiamS);
    case kCapPitch: return p.slot(kCapPitchS);
    case kActiveArea: return p.slot(kActiveAreaS);
    case kValveWtA:
    case kValveWtDiv:
    case kValveKOpen:
    case kValveKClosed:
    case kValveWtB: return in_block(p.type_block, v - kValveWtA);
    case kSlotBottom:
    case kSlotTop:
    case kAnnularArea:
    case kSlotArea: return in_block(p.type_block, v - kSlotBottom);
    case kOrificeCoef:
    case kHoleRatio:
    case kThickRatio: return in_block(p.type_block, v - kOrificeCoef);
    case kVapVel: return p.slot(kVapVelS);
    case kOpenVel: return p.slot(kOpenVelS);
    case kFFactor: return p.slot(kFFactorS);
    case kOpenFFactor: return p.slot(kOpenFFactorS);
    case kCFactor: return p.slot(kCFactorS);
    case kLiqGpm: return p.slot(kLiqGpmS);
    case kWeirLoad: return p.slot(kWeirLoadS);
    case kDpTray: return p.slot(kDpTrayS);
    case kHeadTotal: return p.slot(kHeadTotalS);
    case kHeadDry: return p.slot(kHeadDryS);
    case kDryBase: return p.slot(kDryBaseS);
    case kDryCoef: return p.slot(kDryCoefS);
    case kDryLoad: return p.slot(kDryLoadS);
    case kHeadClear: return p.slot(kHeadClearS);
    case kHeadWeir: return p.slot(kHeadWeirS);
    case kAeration: return p.slot(kAerationS);
    case kAerationEff: return p.slot(kAerationEffS);
    case kAerationParam: return p.slot(kAerationParamS);
    case kFrothHeight: return p.slot(kFrothHeightS);
    case kFrothDens: return p.slot(kFrothDensS);
    case kWeirCrest: return p.slot(kWeirCrestS);
    case kWeirFactor: return p.slot(kWeirFactorS);
    case kGradient:
    case kGradient2:
    case kHydRadius:
    case kReynolds:
    case kFriction: return in_block(p.gradient, v - kGradient);
    case kTraySpacing:
    case kDcClearance:
    case kDcArea:
    case kDcFrothDens:
    case kDcSeal:
    case kDcBackup:
    case kDcHeadLoss: return in_block(p.downcomer, v - kTraySpacing);
    case kVapDens: return b.slot(kVapDensP);
    case kLiqDens: return b.slot(kLiqDensP);
    case kVFlow: return b.vapour(1);
    case kVapVol: return b.slot(kVapVolP);
    case kLFlow: return b.liquid(1);
    case kLiqVol: return b.slot(kLiqVolP);
    case kLiqSurft: return b.slot(kLiqSurftP);
    case kLiqVisc: return b.slot(kLiqViscP);
    case kTrayValues: break;
  }
  return 0;
}

}  // namespace

std::vector<std::pair<Int, Int>> pattern(Int nc, Int tray_type, Int downcomer, Int gradient) {
  std::vector<std::pair<Int, Int>> entries;
  Int row = 0;
  for (const auto& reads : phase_row_reads(nc)) {
    ++row;
    for (Int v : reads) entries.emplace_back(row, v);
  }
  const Layout p = layout(nc, tray_type, downcomer, gradient);
  ++row;
  for (Int s : {kDpTotal, kNTrays, kDpTrayS}) entries.emplace_back(row, p.slot(s));
  // A type of no correlation has its rows written as 0: they read nothing.
  Tray tray{};
  if (!tray_of(tray_type, tray)) return entries;
  for (const auto& reads : tray_row_reads(tray, downcomer, gradient)) {
    ++row;
    for (TrayValue v : reads) entries.emplace_back(row, tray_value_position(v, p));
  }
  return entries;
}

}  // namespace qrorb::hydraulics::tradp
