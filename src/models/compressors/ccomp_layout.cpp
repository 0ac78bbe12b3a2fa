// The centrifugal compressor's stage layout and parameter counts.
#include "models/compressors/ccomp_layout.h"

#include <algorithm>

namespace qrorb::compressors {

// Places one compressor stage's variables in X by adding up block lengths from its first position.
// The coefficient counts by form give the lengths of parameter tables, and the work counts shift
// everything behind the power block. Component and section counts are clamped before they size a
// block, so the same shape gives the same positions to every caller.
Int head_reads(Int form) {
  switch (form) {
    case 1: return 8;
    case 2: return 4;
    case 3: return 1;
    default: return 0;
  }
}

Int surge_reads(Int form) {
  switch (form) {
    case 1: return 3;
    case 2:
    case 3: return 1;
    default: return 0;
  }
}

Int loss_reads(Int form) {
  switch (form) {
    case 1: return 2;
    case 2: return 1;
    case 4: return 3;
    default: return 0;
  }
}

Int head_params(Int form, Int user_count) { return form == 4 ? user_count : head_reads(form); }
Int surge_params(Int form, Int user_count) { return form == 4 ? user_count : surge_reads(form); }
// The user form is 3 here, not 4 as for head and surge: with a user count of 5, form 3 gives 5 and
// form 4 its own 3.
Int loss_params(Int form, Int user_count) { return form == 3 ? user_count : loss_reads(form); }

Int work_values(Int a, Int b) {
  if (a > 0 && b > 0) return a + 2;
  if (a > 0) return a;
  if (b > 0) return 1;
  return 0;
}

Int sections(Int nsec) { return std::clamp<Int>(nsec, 1, kMaxSections); }
Int components(Int nc) { return nc < 0 ? 0 : nc; }

StageLayout stage_layout(const StageShape& sh) {
  StageLayout l;
  l.nc = components(sh.nc);
  l.n = sections(sh.nsec);
  const Int v = sh.first, nc = l.nc, n = l.n;
  l.pb = v, l.pg = v + 1, l.rho = v + 2, l.pl = v + 3, l.ple = v + 4, l.ol = v + 5, l.ml = v + 6;
  l.work_in = sh.work_in > 0 ? sh.work_in : 0;
  l.work_out = sh.work_out > 0 ? 1 : 0;
  l.cw = work_values(sh.work_in, sh.work_out);
  l.work = v + 7;
  const Int s = v + 7 + l.cw;
  l.s = s, l.q = s, l.qs = s + 1, l.sm = s + 2, l.hp = s + 3, l.he = s + 4, l.oh = s + 5, l.mh = s + 6;
  l.eta = s + 7, l.etae = s + 8, l.oe = s + 9, l.me = s + 10;
  // The parameters push the ratios back: with 3 surge, 8 head and 4 efficiency parameters w is 15,
  // so tr is s + 28 and send s + 30.
  if (sh.extended) {
    const Int w = sh.n_surge + sh.n_head + sh.n_eff;
    l.speed = s + 11, l.diam = s + 12;
    l.params = s + 13;
    l.surge_par = l.params, l.head_par = l.surge_par + sh.n_surge, l.eff_par = l.head_par + sh.n_head;
    l.tr = s + 13 + w, l.cr = l.tr + 1, l.dp = l.tr + 2;
    l.send = s + 15 + w;
  } else {
    l.tr = s + 11, l.cr = s + 12;
    l.send = s + 12;
  }
  const Int b = l.send;
  l.fin = b + 1, l.tin = b + 2, l.pin = b + 3, l.hin = b + 4, l.vin = b + 5, l.zin = b + 6;
  l.mw = l.zin + nc;
  l.t1 = l.mw + 1;
  // Only the n - 1 inner boundaries are stored, since the ends are the suction and discharge
  // values; one section leaves these blocks empty.
  l.p1 = l.t1 + (n - 1);
  l.h1 = l.p1 + (n - 1);
  l.dh1 = l.h1 + (n - 1);
  l.dh = l.dh1 + n;
  l.z0 = l.dh + 1;
  l.zt0 = l.z0 + n + 1;
  l.ztm1 = l.zt0 + n + 1;
  l.hp1 = l.ztm1 + n;
  l.m = l.hp1 + n;
  l.fout = l.m + 1, l.tout = l.m + 2, l.pout = l.m + 3, l.hout = l.m + 4, l.vout = l.m + 5, l.zout = l.m + 6;
  // Not extended, without work values, first 3, nc 3 and n 4 give send 22, m 64 and last 72: 70
  // positions.
  l.last = l.zout + nc - 1;
  return l;
}

}  // namespace qrorb::compressors
