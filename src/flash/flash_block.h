// One call of the flash block's residual routines, shared by the base routines (on double) and
// their derivative twins (on the forward-mode type): the passive arguments by value or by
// reference, the active ones as pointers to the scalar type in use.
#pragma once

#include "flash/flash_range.h"

namespace qrorb::flash {

template <class T>
struct Block {
  // Passive arguments.
  Int nc = 0;
  Int* first_dist = nullptr;
  Int* last_dist = nullptr;
  Int water = 0;  // WATER_INDEX; free water when >= 1
  Int row_enth = 0, row_prop2 = 0;
  Int* row = nullptr;  // in: first row to write; out: last row written
  bool water_in_liq = false, lookahead = false;
  bool murphree = false, fw_vle = false;
  Int msg_unit = 0;
  Int* ierr = nullptr;

  // Active arguments (vectors of NC entries where named so). Those of the second property are
  // read only when row_prop2 >= 1, those of free water only when water >= 1, feff only with the
  // Murphree form.
  const T *feed_mole, *feed_temp, *feed_pres, *feed_enth, *feed_mvol, *feed_comp;
  const T *vfrac, *vmole, *vtemp, *vpres, *venth, *vmvol, *vcomp, *vsum, *vfugc;
  const T *lmole, *ltemp, *lpres, *lenth, *lmvol, *lcomp, *lsum, *lfugc;
  const T *wmole, *wtemp, *wpres, *wenth, *wmvol, *wcomp, *wfrac, *wvp, *mvapf;
  const T *lmvol_calc, *vmvol_calc, *lenth_calc, *venth_calc, *lphi_calc, *vphi_calc;
  const T *wenth_calc, *wmvol_calc, *wkval_calc, *feff;

  bool free_water() const { return water >= 1; }
  bool prop2() const { return row_prop2 >= 1; }
  // Component i (1-based) of a vector argument.
  static const T& at(const T* v, Int i) { return v[i - 1]; }
};

// Distributing range and water check, the first steps of every residual routine: adjusts and
// writes back the range; false (box written, one error counted) when free water lies outside it.
template <class T>
bool prepare(const Block<T>& b, Range& r) {
  r = adjust_range(b.nc, *b.first_dist, *b.last_dist);
  return !reject_water_outside(b.water, r, b.msg_unit, *b.ierr);
}

// The host setting "SPAR" is 1: the call goes to the structural form.
bool structure_asked();

}  // namespace qrorb::flash
