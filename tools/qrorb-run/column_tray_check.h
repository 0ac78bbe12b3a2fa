// The hand-coded Jacobians of a column's equilibrium trays, fed as the column's own derivative
// pass feeds them (the tray's positions in the column's variables, property derivative arrays
// from the property twin), against the column's derivative-pass values for the same entries.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "qrorb/export.h"

namespace qrorb::run {

struct TrayFeed {
  qr_int tray = 0, flash = 0, nv = 0, start = 0, vap = 0, liq = 0;  // vap, liq: the flash's phases
};
struct TrayDraw {
  qr_int tray = 0, mole = 0;  // the draw's molar flow position
};

// A column of equilibrium trays (no efficiency lists, pumparounds or water draws), positions
// 1-based in x.
struct TrayColumn {
  qr_int nc = 0, ntray = 0, phase = 0;
  const qr_int* ids = nullptr;
  qr_int* thermo_opt = nullptr;
  const qr_int* gen_opt = nullptr;
  const double* x = nullptr;
  std::vector<qr_int> vpos, lpos;  // each tray's vapour and liquid molar flows
  qr_int ptop = 0, pint = 0;       // top pressure, first pressure difference
  double pint_span = 1.0;          // trays the first pressure difference spans
  std::vector<TrayFeed> feeds;
  std::vector<TrayDraw> vdraws, ldraws;
  qr_int reflux = 0;  // the reflux block's molar flow, 0 without one
  std::vector<qr_int> coolers, heaters;
  qr_int qc0 = 0, qh0 = 0;  // first cooler and heater duty
};

// The largest relative gap of the hand-coded tray values to the derivative pass's values at
// (row, variable); tray rows are the last rows up to neq. Entries the pass does not hold count
// in `missing`; a count of values that differs from the tray's counted nonzeros in `miscounted`.
struct TrayGap {
  double gap = 0.0;
  qr_int trays = 0, entries = 0, missing = 0, miscounted = 0, errors = 0;
};
TrayGap tray_gap(const TrayColumn& col, qr_int neq, const std::map<std::pair<qr_int, qr_int>, double>& pass);

}  // namespace qrorb::run
