// The centrifugal compressor's layout: the parameter counts of the correlation forms, the work
// values, and the positions of one stage's variables in X from its first position. The sizes,
// the residuals, the stage initialisation and the report all place a stage through StageLayout.
#pragma once

#include <cstdint>

#include "qrorb/option_words.h"

namespace qrorb::compressors {

using Int = std::int64_t;

// GEN_OPT word 29 at 1 selects the centrifugal compressor's extended form: correlation
// coefficients, base correlation speeds and wheel diameters as variables.
inline constexpr int kExtendedFormWord = GEN_OPT_CLIPPED;

// Coefficients a closed form reads (c1 onward): head and efficiency 8, 4 and 1 for forms 1 to 3;
// surge 3, 1 and 1; power loss 2, 1 and, for form 4, 3. A user form hands its table to the user's
// routine and reads none itself; an invalid code reads none.
Int head_reads(Int form);  // also the efficiency's
Int surge_reads(Int form);
Int loss_reads(Int form);

// Parameters of a form in the extended form: head and efficiency 8, 4, 1 and the user count for
// forms 1 to 4; surge 3, 1, 1 and its count; power loss 2, 1, its count and 3; any other code 0.
Int head_params(Int form, Int user_count);  // also the efficiency's
Int surge_params(Int form, Int user_count);
Int loss_params(Int form, Int user_count);

// Work values of a stage: with a inlet and b outlet work streams, a + 2 when both are above 0,
// a when only a is, 1 when only b is, else 0.
Int work_values(Int a, Int b);

// What places a stage: its first position, component and section counts, work streams,
// extended form and (extended form) the parameter counts surge, head, efficiency.
struct StageShape {
  Int first = 0;
  Int nc = 0;
  Int nsec = 2;
  Int work_in = 0, work_out = 0;
  bool extended = false;
  Int n_surge = 0, n_head = 0, n_eff = 0;
};

// The most sections a stage's compression path is cut into. The configuration checks refuse a
// larger count; the layout never takes one, so that no count can overflow the sizes.
inline constexpr Int kMaxSections = 200;
// A section count as the layout takes it: 1 to kMaxSections, so that no count can place a block
// backwards, divide the pressure rise by zero or overflow the sizes.
Int sections(Int nsec);
// A component count as the layout takes it: not below 0.
Int components(Int nc);

struct StageLayout {
  Int nc = 0, n = 1;
  // Power block.
  Int pb = 0, pg = 0, rho = 0, pl = 0, ple = 0, ol = 0, ml = 0;
  Int work = 0, cw = 0, work_in = 0, work_out = 0;  // first work value, count, stream counts
  // Performance block from s.
  Int s = 0, q = 0, qs = 0, sm = 0, hp = 0, he = 0, oh = 0, mh = 0, eta = 0, etae = 0, oe = 0, me = 0;
  Int tr = 0, cr = 0;       // temperature and compression ratios
  Int speed = 0, diam = 0;  // extended form: base correlation speed and wheel diameter
  Int params = 0;           // extended form: first parameter (surge, head, efficiency)
  Int surge_par = 0, head_par = 0, eff_par = 0;
  Int dp = 0;    // extended form: pressure rise
  Int send = 0;  // last position before the suction stream
  Int fin = 0, tin = 0, pin = 0, hin = 0, vin = 0, zin = 0;
  Int mw = 0, t1 = 0, p1 = 0, h1 = 0, dh1 = 0, dh = 0, z0 = 0, zt0 = 0, ztm1 = 0, hp1 = 0, m = 0;
  Int fout = 0, tout = 0, pout = 0, hout = 0, vout = 0, zout = 0;
  Int last = 0;  // last position of the block

  // Boundary j = 0 .. n: temperature, pressure and enthalpy (suction at 0, discharge at n).
  Int t_at(Int j) const { return j == 0 ? tin : j == n ? tout : t1 + j - 1; }
  Int p_at(Int j) const { return j == 0 ? pin : j == n ? pout : p1 + j - 1; }
  Int h_at(Int j) const { return j == 0 ? hin : j == n ? hout : h1 + j - 1; }
  Int size() const { return last - pb + 1; }
};

StageLayout stage_layout(const StageShape& shape);

}  // namespace qrorb::compressors
