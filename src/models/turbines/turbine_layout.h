// The turbine's positions, worked out from its options on every call (it keeps no record).
#pragma once

#include "models/common/embedded_flash.h"
#include "qrorb/export.h"

namespace qrorb::turbines {

inline bool two_phase(qr_int phase) { return phase == 0 || phase == -2; }

// One stream of the layout: mass rate (0 when none), molar flow, temperature, pressure, molar
// enthalpy and volume, mole fractions.
struct StreamAt {
  qr_int mass = 0, mole = 0, temp = 0, pres = 0, enth = 0, mvol = 0, comp = 0;
};

struct Layout {
  qr_int n = 0, lead = 0;  // lead: L, the last leading scalar
  qr_int speed = 1, brake = 2, pdesign = 3, pfactor = 4, pactual = 5, losses = 6, bias = 7, eff = 8;
  qr_int mult = 0, pdiff = 0, pratio = 0;
  qr_int d_temp = 0, d_pres = 0, d_enth = 0, d_comp = 0, d_entr = 0;  // design inlet
  qr_int dexh_pres = 0, ref_temp = 0, ref_pres = 0, mmax_ref = 0, mmax_act = 0, mmax_margin = 0;
  StreamAt in;
  qr_int in_entr = 0;
  bool gland = false;
  StreamAt gl;
  StreamAt ex;
  bool flash = false;
  qr_int liq_frac = 0;
  models::FlashSlots ex_flash, dis_flash, ais_flash;
  StreamAt dis, ais;  // design and actual isentropic exhausts (no mass rate)
  qr_int last = 0;
};

// The option words 1 to 5 tested for 1.
struct Options {
  bool gland = false, design_comp = false, mult = false, pdiff = false, pratio = false;
};
Options options_of(const qr_int* iopt);

// Positions for n components, the options, the exhaust phase code and the Murphree slot (GEN_OPT
// word 6 = 1) that each flash block holds unused.
Layout layout(qr_int n, const Options& o, qr_int phase, bool murphree);

}  // namespace qrorb::turbines
