// The valve's positions.
#include "models/valves/valve_layout.h"

namespace qrorb::valves {

namespace {

// A flash block from position s: the vapour fraction, the Murphree slot, the two sides and the
// free-water words.
models::FlashSlots block_at(qr_int s, qr_int n, bool murphree, bool water) {
  // With the Murphree slot the second and third starts move one place past s; without it they fall
  // on s itself.
  const qr_int a = murphree ? s + 1 : s;
  return models::flash_slots(s, a, a, n, water);
}

}  // namespace

Layout layout(qr_int n, qr_int phase, bool murphree, qr_int nfw, qr_int vtype, qr_int nfl) {
  Layout p;
  p.n = n;
  p.duty = n + 6, p.o_mass = n + 7, p.o_volu = n + 8, p.o_mole = n + 9, p.o_temp = n + 10;
  p.o_pres = n + 11, p.o_enth = n + 12, p.o_mvol = n + 13, p.o_comp = n + 14;
  const bool water = nfw > 0;
  qr_int p0 = 2 * n + 14;
  p.flash = two_phase(phase);
  if (p.flash) {
    p.out = block_at(p0, n, murphree, water);
    p0 = p.out.end;
  }
  p.mw = p0, p.dp = p0 + 1, p.dpbias = p0 + 2, p.pos = p0 + 3, p.posbias = p0 + 4, p.cv = p0 + 5;
  // A table valve has no R, so q falls back on cv's own position and the later positions move down
  // by one. For n = 3 and no flash block, cv is 25: type 1 gives q = 26, cvmax 26, rpar 27, fp 28,
  // while a table gives q = 25, cvmax 26, fp 27.
  const qr_int q = vtype > 0 ? p0 + 6 : p0 + 5;
  p.q = q;
  if (vtype > 0) {
    p.cvmax = q;
    p.rpar = q + 1;
  } else {
    p.cvmax = q + 1;
  }
  p.fp = q + 2, p.kg = q + 3;
  p.last = q + 3;
  p.vapour = phase > 0;
  p.choked = choked_block(phase, nfl);
  if (p.vapour) {
    p.k = q + 4, p.fk = q + 5, p.x = q + 6, p.xt = q + 7, p.xtp = q + 8, p.y = q + 9;
    p.last = q + 9;
  } else if (p.choked) {
    p.fl = q + 4, p.flp = q + 5, p.pc = q + 6, p.ff = q + 7, p.m = q + 8, p.pv = q + 9;
    p.pv_enth = q + 10, p.pv_mvol = q + 11;
    p.inlet = block_at(q + 12, n, murphree, water);
    // The block's end is one past its final position, as the valve part starting at out.end shows.
    p.last = p.inlet.end - 1;
  }
  return p;
}

}  // namespace qrorb::valves
