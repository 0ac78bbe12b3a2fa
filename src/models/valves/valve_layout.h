// The valve's positions, worked out from its options on every call (it keeps no record):
// the stream part, the outlet flash block, the valve part and the vapour or choked-liquid block.
#pragma once

#include "models/common/embedded_flash.h"
#include "qrorb/export.h"

namespace qrorb::valves {

// Outlet phase codes with an outlet flash block.
inline bool two_phase(qr_int phase) { return phase == 0 || phase == -2; }
// The choked-liquid block: a non-vapour outlet with an FL curve.
inline bool choked_block(qr_int phase, qr_int nfl) { return phase <= 0 && nfl > 0; }

struct Layout {
  qr_int n = 0;
  // Stream part.
  qr_int in_mole = 1, in_temp = 2, in_pres = 3, in_enth = 4, in_mvol = 5, in_comp = 6;
  qr_int duty = 0, o_mass = 0, o_volu = 0, o_mole = 0, o_temp = 0, o_pres = 0, o_enth = 0, o_mvol = 0, o_comp = 0;
  // Outlet flash block (phase 0 or -2).
  bool flash = false;
  models::FlashSlots out;
  // Valve part: P0 .. P0 + 5, then Q ...
  qr_int mw = 0, dp = 0, dpbias = 0, pos = 0, posbias = 0, cv = 0, q = 0;
  qr_int cvmax = 0, rpar = 0, fp = 0, kg = 0;  // rpar 0 for a table valve
  // Vapour block (phase above 0).
  bool vapour = false;
  qr_int k = 0, fk = 0, x = 0, xt = 0, xtp = 0, y = 0;
  // Choked-liquid block with its inlet vapour-pressure flash block.
  bool choked = false;
  qr_int fl = 0, flp = 0, pc = 0, ff = 0, m = 0, pv = 0, pv_enth = 0, pv_mvol = 0;
  models::FlashSlots inlet;
  qr_int last = 0;  // the last position
};

// Positions for n components (n >= 0), the outlet phase code, the Murphree slot (GEN_OPT word 6
// = 1), the free-water index, the valve type and the FL curve's point count.
Layout layout(qr_int n, qr_int phase, bool murphree, qr_int nfw, qr_int vtype, qr_int nfl);

}  // namespace qrorb::valves
