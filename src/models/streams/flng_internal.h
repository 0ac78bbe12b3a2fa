// The flange's pieces shared between its entry points: the fixed positions of each type and the
// residual body's passive arguments and its two runs.
#pragma once

#include <string_view>

#include "models/common/model_io.h"
#include "qrorb/export.h"
#include "qrorb/flange.h"

namespace qrorb::streams::flange {

// The four instance types: model type (1 ORB, 2 SELVA) times the stream form (+1 FLOW, -1 FRACTION).
inline bool valid_type(qr_int fltype) { return fltype == 1 || fltype == -1 || fltype == 2 || fltype == -2; }
// Whether a type-2 instance carries the flash block (phase codes 0 and -2).
inline bool flashed(qr_int fltype, qr_int phase) { return fltype == 2 && (phase == 0 || phase == -2); }

// One phase slot of the flash block: 1-based positions, 0 when absent.
struct FlashSlot {
  qr_int mole = 0, temp = 0, pres = 0, enth = 0, mvol = 0, comp = 0, sum = 0, fugc = 0;
};

// Positions of an instance, 1-based; 0 for a word the type does not have.
struct Layout {
  qr_int s_comp = 0, s_flow = 0, s_temp = 0, s_pres = 0, s_enth = 0, s_mvol = 0, dpres = 0, denth = 0;
  qr_int o_mass = 0, o_volu = 0, o_mole = 0, o_temp = 0, o_pres = 0, o_enth = 0, o_mvol = 0, o_comp = 0;
  bool flash = false;
  qr_int vfrac = 0, feff = 0;  // feff equals vfrac without an efficiency variable
  FlashSlot v, l;
  qr_int wmole = 0, wtemp = 0, wpres = 0, wenth = 0, wmvol = 0, wcomp = 0, wfrac = 0, wvp = 0, mvapf = 0;
  qr_int last = 0;  // the last position of the instance
};

// The positions of a type with n components; `volume` when a volume-flow unit is configured;
// the flash block for type 2 with phase code 0 or -2 (efficiency variable when `efficiency` is 1,
// free-water slot when nfw > 0). An invalid type or a negative n gives an empty layout.
Layout layout(qr_int fltype, qr_int n, bool volume, qr_int phase, qr_int efficiency, qr_int nfw);

// The residual routine's passive arguments, gathered once from its C arguments (MODEL, NC ..
// EXTFLASH, MSGUNIT and the error counter; QRORB_FLNG_CALL_ARGS names them as the entry points do).
struct Call {
  std::string_view model;
  qr_int n;
  const qr_int* comps;
  qr_int* thermo_opt;
  qr_int phase, nfw;
  const qr_int* gen_opt;
  qr_int volunit, fltype;
  double massfac, volfac;
  qr_logical wsolflg, extflash;
  qr_int msgunit;
  qr_int* ierr;
};
Call call_of(const char* model, const qr_int* nc, const qr_int* comps, qr_int* thermo_opt, const qr_int* phase,
             const qr_int* nfw, const qr_int* gen_opt, const qr_int* volunit, const qr_int* fltype,
             const double* massfac, const double* volfac, const qr_logical* wsolflg, const qr_logical* extflash,
             const qr_int* msgunit, qr_int* ierr, qr_len model_len);

#define QRORB_FLNG_CALL_ARGS                                                                                       \
  model, nc, comps, thermo_opt, phase, nfw, gen_opt, volunit, fltype, massfac, volfac, wsolflg, extflash, msgunit, \
      ierr, model_len

// The residual rows on the base policy and on the twin's. The property work space: TRES1 and
// TRES2 as the liquid and vapour records, FUG1 and FUG2 as their fugacity coefficients, KVAL and
// TDERIV as the derivative slot.
void residuals(const io::Plain& io, const Work<io::Plain>& w, const Call& c);
void residuals(const io::Twin& io, const Work<io::Twin>& w, const Call& c);

}  // namespace qrorb::streams::flange
