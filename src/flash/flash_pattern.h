// The block's Jacobian entries in their fixed order, walked once for the pattern routines and
// for the nonzero count: row by row, column by column, with the fugacity-coefficient rows left
// to the sink (the property interface emits them).
#pragma once

#include <initializer_list>

#include "flash/flash_range.h"

namespace qrorb::flash {

// Column positions of the feed variables and of the block's slots.
struct Slots {
  Int feed_mole, feed_temp, feed_pres, feed_enth, feed_mvol, feed_comp;
  Int vfrac, feff;
  Int vmole, vtemp, vpres, venth, vmvol, vcomp, vsum, vfugc;
  Int lmole, ltemp, lpres, lenth, lmvol, lcomp, lsum, lfugc;
  Int wmole, wtemp, wpres, wenth, wmvol, wcomp, wfrac, wvp, mvapf;
};

// What shapes the entries.
struct PatternShape {
  Int nc;
  Range range;
  Int water;       // > 0: free-water entries and rows
  bool murphree;   // FEFF in each distributing equilibrium row
  bool fw_vle;     // VFUGC(w) in the water equilibrium and vapour-fraction rows
  bool enth_row;   // entries of the caller's enthalpy row
  bool prop2_row;  // entries of the caller's second-property row
  bool mvol_rows;  // the three molar-volume rows
};

inline constexpr Int kVapourSide = 1;
inline constexpr Int kLiquidSide = -1;

// Walks the entries. Sink: entry(row, col) for one entry; fugacity_rows(side, row) for the NC
// fugacity-coefficient rows of one side, advancing row past them.
template <class Sink>
void walk_pattern(const PatternShape& s, const Slots& p, Int row_enth, Int row_prop2, Int& row, Sink& sink) {
  const Int nc = s.nc, first = s.range.first, last = s.range.last, w = s.water;
  const bool fw = w > 0;
  auto at = [](Int base, Int j) { return base + j - 1; };

  if (s.enth_row) {
    for (Int c : {p.feed_enth, p.vfrac, p.venth, p.lenth}) sink.entry(row_enth, c);
    if (fw)
      for (Int c : {p.wenth, p.wfrac, p.mvapf}) sink.entry(row_enth, c);
  }
  if (s.prop2_row) {
    for (Int c : {p.feed_mvol, p.vfrac, p.vmvol, p.lmvol}) sink.entry(row_prop2, c);
    if (fw)
      for (Int c : {p.wmvol, p.wfrac, p.mvapf}) sink.entry(row_prop2, c);
  }
  // Vapour flow, temperature, pressure.
  ++row;
  for (Int c : {p.vmole, p.vfrac, p.feed_mole}) sink.entry(row, c);
  if (fw) sink.entry(row, p.mvapf);
  ++row;
  sink.entry(row, p.vtemp);
  sink.entry(row, p.feed_temp);
  ++row;
  sink.entry(row, p.vpres);
  sink.entry(row, p.feed_pres);
  // Vapour enthalpy and molar volume depend on T, P and the vapour composition.
  auto phase_property = [&](Int own, Int base, Int from, Int to) {
    ++row;
    sink.entry(row, own);
    sink.entry(row, p.feed_temp);
    sink.entry(row, p.feed_pres);
    for (Int j = from; j <= to; ++j) sink.entry(row, at(base, j));
  };
  phase_property(p.venth, p.vcomp, 1, last);
  if (s.mvol_rows) phase_property(p.vmvol, p.vcomp, 1, last);
  // Equilibrium rows: light, distributing, heavy.
  for (Int j = 1; j <= first - 1; ++j) sink.entry(++row, at(p.lcomp, j));
  for (Int j = first; j <= last; ++j) {
    ++row;
    for (Int c : {at(p.vcomp, j), at(p.vfugc, j), at(p.lcomp, j), at(p.lfugc, j)}) sink.entry(row, c);
    if (s.murphree) sink.entry(row, p.feff);
  }
  for (Int j = last + 1; j <= nc; ++j) sink.entry(++row, at(p.vcomp, j));
  // Vapour sum.
  ++row;
  sink.entry(row, p.vsum);
  sink.entry(row, p.vfrac);
  for (Int j = 1; j <= last; ++j) sink.entry(row, at(p.vcomp, j));
  sink.fugacity_rows(kVapourSide, row);
  // Liquid flow, temperature, pressure, enthalpy, molar volume.
  ++row;
  for (Int c : {p.lmole, p.vmole, p.feed_mole}) sink.entry(row, c);
  if (fw) sink.entry(row, p.wmole);
  ++row;
  sink.entry(row, p.ltemp);
  sink.entry(row, p.feed_temp);
  ++row;
  sink.entry(row, p.lpres);
  sink.entry(row, p.feed_pres);
  phase_property(p.lenth, p.lcomp, first, nc);
  if (s.mvol_rows) phase_property(p.lmvol, p.lcomp, first, nc);
  // Component balances: light, distributing, heavy.
  for (Int m = 1; m <= first - 1; ++m) {
    ++row;
    for (Int c : {at(p.feed_comp, m), at(p.vcomp, m), p.vfrac}) sink.entry(row, c);
    if (fw) sink.entry(row, p.mvapf);
  }
  for (Int m = first; m <= last; ++m) {
    ++row;
    for (Int c : {at(p.feed_comp, m), p.vfrac, at(p.vcomp, m), at(p.lcomp, m)}) sink.entry(row, c);
    if (fw) {
      sink.entry(row, p.wfrac);
      sink.entry(row, p.mvapf);
    }
  }
  for (Int m = last + 1; m <= nc; ++m) {
    ++row;
    for (Int c : {at(p.feed_comp, m), p.vfrac, at(p.lcomp, m)}) sink.entry(row, c);
    if (fw) {
      sink.entry(row, p.wfrac);
      sink.entry(row, p.mvapf);
    }
  }
  // Liquid sum.
  ++row;
  sink.entry(row, p.lsum);
  sink.entry(row, p.vfrac);
  if (fw) sink.entry(row, p.mvapf);
  for (Int j = first; j <= nc; ++j) sink.entry(row, at(p.lcomp, j));
  sink.fugacity_rows(kLiquidSide, row);
  // Liquid sum equals vapour sum.
  ++row;
  sink.entry(row, p.lsum);
  sink.entry(row, p.vsum);
  if (!fw) return;
  // Free water.
  ++row;
  for (Int c : {p.wmole, p.feed_mole, p.wfrac}) sink.entry(row, c);
  ++row;
  sink.entry(row, p.wtemp);
  sink.entry(row, p.feed_temp);
  ++row;
  sink.entry(row, p.wpres);
  sink.entry(row, p.feed_pres);
  ++row;
  for (Int c : {p.wenth, p.feed_temp, p.feed_pres}) sink.entry(row, c);
  if (s.mvol_rows) {
    ++row;
    for (Int c : {p.wmvol, p.feed_temp, p.feed_pres}) sink.entry(row, c);
  }
  sink.entry(++row, p.wcomp);
  ++row;
  for (Int c : {at(p.vcomp, w), p.feed_pres, p.wvp, p.wfrac}) sink.entry(row, c);
  if (s.fw_vle) sink.entry(row, at(p.vfugc, w));
  ++row;
  for (Int c : {p.wvp, p.feed_pres, at(p.lfugc, w), p.feed_temp}) sink.entry(row, c);
  ++row;
  for (Int c : {p.mvapf, p.wvp, p.feed_pres, at(p.feed_comp, w)}) sink.entry(row, c);
  if (s.fw_vle) sink.entry(row, at(p.vfugc, w));
}

// The pattern routines' shared body: the entries of one block through KAV_NEXT_NZ and KAV_FUGAS.
void emit_pattern(const Int* nc, const Int* comp_list, const Int* thermo_opt, const Int* phase_code,
                  const Int* water_index, const Int* murphree, const Int* fw_vle, const Int* spcode,
                  const Int* row_enth, const Int* row_prop2, Int* row, Int* nnz, Int* icol, Int* irow,
                  const Slots& slots);

}  // namespace qrorb::flash
