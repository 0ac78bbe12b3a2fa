// The turbine's positions.
#include "models/turbines/turbine_layout.h"

namespace qrorb::turbines {

// The entries fill the fields in the order Options declares them, so both orders must change
// together; a 2 or a -1 counts as off.
Options options_of(const qr_int* iopt) {
  return {iopt[0] == 1, iopt[1] == 1, iopt[2] == 1, iopt[3] == 1, iopt[4] == 1};
}

Layout layout(qr_int n, const Options& o, qr_int phase, bool murphree) {
  Layout p;
  p.n = n;
  const qr_int m = murphree ? 1 : 0;
  // An option that is off keeps position 0 and the rest close up: with MULT and PRATIO alone, mult
  // is 9, pratio 10 and the design inlet starts at 11.
  qr_int at = 8;
  if (o.mult) p.mult = ++at;
  if (o.pdiff) p.pdiff = ++at;
  if (o.pratio) p.pratio = ++at;
  const qr_int l = at;
  p.lead = l;
  p.d_temp = l + 1, p.d_pres = l + 2, p.d_enth = l + 3, p.d_comp = l + 4, p.d_entr = l + n + 4;
  const qr_int b = l + n + 4;
  p.dexh_pres = b + 1, p.ref_temp = b + 2, p.ref_pres = b + 3, p.mmax_ref = b + 4, p.mmax_act = b + 5;
  p.mmax_margin = b + 6;
  p.in = {b + 7, b + 8, b + 9, b + 10, b + 11, b + 12, b + 13};
  p.in_entr = b + n + 13;
  // A stream with its mass rate from position s.
  auto stream = [](qr_int s) { return StreamAt{s, s + 1, s + 2, s + 3, s + 4, s + 5, s + 6}; };
  // A stream without mass rate from position s.
  auto state = [](qr_int s) { return StreamAt{0, s, s + 1, s + 2, s + 3, s + 4, s + 5}; };
  // For n = 1, no options and phase 1, b is 13: the inlet fills 20 to 26, its entropy 27, the
  // exhaust 28 to 34, and last is 46.
  qr_int e = b + n + 14;
  p.gland = o.gland;
  if (o.gland) {
    p.gl = stream(e);
    e += n + 6;
  }
  p.ex = stream(e);
  p.flash = two_phase(phase);
  qr_int v = e + n + 6;
  // Only the exhaust's block has a liquid fraction, hence its extra 1 beside m; end is the next
  // free position, where the following stream starts.
  if (p.flash) {
    const qr_int f = v;
    p.liq_frac = f + 1;
    p.ex_flash = models::flash_slots(f, f, f + 1 + m, n, false);
    v = p.ex_flash.end;
  }
  p.dis = state(v);
  qr_int a = v + n + 5;
  if (p.flash) {
    p.dis_flash = models::flash_slots(a, a, a + m, n, false);
    a = p.dis_flash.end;
  }
  p.ais = state(a);
  p.last = a + n + 4;
  if (p.flash) {
    p.ais_flash = models::flash_slots(a + n + 5, a + n + 5, a + n + 5 + m, n, false);
    p.last = p.ais_flash.end - 1;
  }
  return p;
}

}  // namespace qrorb::turbines
