// The values each row of a tray correlation reads, row by row in the order the rows are written:
// the structure of the rows, whatever branch they take on values. The valve's dry-head rows read
// the coefficient and weight term of the open and of the closed regime; the weir-constriction row
// reads what its root form reads, whichever weir option; rows 9 and 18 (21 for sieve trays) and
// the third downcomer row read the backup and the seal, which the opening test may switch off.
#include "models/hydraulics/tray_correlation.h"

#include <utility>

namespace qrorb::hydraulics {

std::vector<std::vector<TrayValue>> tray_row_reads(Tray tray, Int downcomer, Int gradient) {
  const bool dc = downcomer_on(downcomer), grad = gradient_on(gradient), cap = tray == Tray::kBubbleCap;
  using Reads = std::vector<TrayValue>;
  std::vector<Reads> rows;
  auto row = [&](Reads reads) { rows.push_back(std::move(reads)); };
  // A row's reads with more of them when a block or switch is on.
  auto with = [](Reads reads, bool on, const Reads& more) {
    if (on) reads.insert(reads.end(), more.begin(), more.end());
    return reads;
  };
  // The liquid rate over the mean width of the flow path.
  const Reads u = {kLiqGpm, kColDiam, kWeirLength};

  // Common rows 1 to 9.
  row({kVapVel, kActiveArea, kVFlow, kVapVol});
  row({kOpenVel, kOpenArea, kVFlow, kVapVol});
  row({kFFactor, kVapVel, kVapDens});
  row({kOpenFFactor, kOpenVel, kVapDens});
  row({kCFactor, kLiqDens, kVapDens, kFFactor});
  row({kLiqGpm, kLFlow, kLiqVol});
  row({kWeirLoad, kWeirLength, kLiqGpm});
  row({kDpTray, kHeadTotal, kLiqDens});
  row(with({kHeadTotal, kHeadDry, kHeadClear}, dc, {kDcBackup}));

  // Dry-head rows.
  if (tray == Tray::kValve) {
    row({kHeadDry, kDryBase, kLiqDens, kDryCoef, kOpenFFactor, kValveWtDiv, kDryLoad, kValveWtA});
    row({kDryBase});
    row({kDryCoef, kValveKOpen, kValveKClosed});
    row({kDryLoad, kValveWtB});
  } else if (tray == Tray::kSieve) {
    row({kHeadDry, kDryBase, kLiqDens, kDryCoef, kOpenFFactor, kDryLoad});
    row({kDryBase});
    row({kDryCoef, kOrificeCoef});
    row({kDryLoad});
    row({kOrificeCoef, kHoleRatio, kThickRatio});
    row({kHoleRatio, kActiveArea, kOpenArea});
    row({kThickRatio, kHoleDiam, kTrayThick});
  } else {
    row({kHeadDry, kDryBase, kLiqDens, kDryCoef, kOpenFFactor, kDryLoad});
    row({kDryBase, kSlotTop, kSlotBottom, kVFlow, kVapVol, kSlotArea, kVapDens, kLiqDens});
    row({kDryCoef, kAnnularArea, kOpenArea});
    row({kDryLoad});
  }

  // Liquid-head rows.
  row({kHeadClear, kHeadWeir, kAerationEff});
  if (cap)
    row(with({kHeadWeir, kWeirHeight, kSlotTop, kWeirCrest}, grad, {kGradient, kFlowPath}));
  else
    row(with({kHeadWeir, kWeirHeight, kWeirCrest}, grad, {kGradient}));
  row({kFFactor, kAeration});
  row({kAerationEff, kAerationParam, kAeration});
  row(with({kFrothHeight, kFrothDens, kHeadClear}, dc, {kDcBackup}));
  row({kFrothDens, kFFactor});
  row({kWeirCrest, kWeirFactor, kWeirLoad});
  row({kWeirFactor, kLiqGpm, kWeirLength, kColDiam});

  if (grad) {
    if (cap) {
      row({kGradient, kFlowPath, kOpenArea, kHoleDiam, kColDiam, kWeirLength, kCapPitch, kAnnularArea, kWeirCrest,
           kWeirHeight, kSlotBottom, kLiqGpm});
      row(with({kGradient2, kGradient, kFFactor}, true, u));
    } else {
      row(with({kGradient, kHydRadius, kHeadClear, kFriction, kFlowPath}, true, u));
      row({kGradient2, kGradient});
    }
    row({kFrothHeight, kHydRadius, kColDiam, kWeirLength});
    row(with({kReynolds, kLiqVisc, kHeadClear, kHydRadius, kLiqDens}, true, u));
    row({kFriction, kReynolds, kWeirHeight});
  }

  if (dc) {
    row({kDcFrothDens, kVapDens});
    row({kDcSeal, kHeadWeir, kAeration, kDcClearance});
    row({kDcBackup, kDcSeal, kHeadDry, kHeadClear, kDcHeadLoss, kTraySpacing, kDcFrothDens});
    row({kDcHeadLoss, kDcArea, kLiqGpm});
  }
  return rows;
}

}  // namespace qrorb::hydraulics
