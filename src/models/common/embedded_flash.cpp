// Slot positions of the valve's and the turbine's embedded flash blocks.
#include "models/common/embedded_flash.h"

namespace qrorb::models {

FlashSlots flash_slots(qr_int vfrac, qr_int feff, qr_int a, qr_int n, bool water) {
  FlashSlots s;
  s.at.vfrac = vfrac;
  s.at.feff = feff;
  // One side from position p + 1: flow, temperature, pressure, enthalpy, volume, fractions, their
  // sum, fugacity coefficients.
  auto side = [n](qr_int p, flash::SlotAt& slot, qr_int& pres) {
    slot.mole = p + 1, slot.temp = p + 2, pres = p + 3, slot.enth = p + 4, slot.mvol = p + 5;
    slot.comp = p + 6, slot.sum = p + 6 + n, slot.fugc = p + 7 + n;
    return p + 6 + 2 * n;
  };
  qr_int p = side(a, s.at.v, s.vpres);
  p = side(p, s.at.l, s.lpres);
  if (water) {
    const qr_int z = p + 1;
    s.at.wmole = z, s.at.wtemp = z + 1, s.wpres = z + 2, s.at.wenth = z + 3, s.at.wmvol = z + 4;
    s.at.wcomp = z + 5, s.at.wfrac = z + 6, s.wvp = z + 7, s.at.mvapf = z + 8;
    p = z + 8;
  }
  s.end = p + 1;
  return s;
}

}  // namespace qrorb::models
