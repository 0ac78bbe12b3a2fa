// The stream mixer's pieces shared between its entry points: the copies of the entrainment modes
// handed to the flash block, the outlet layout and the residual body's passive arguments and
// its two runs.
#pragma once

#include <string_view>

#include "models/common/model_io.h"
#include "models/common/substreams.h"
#include "models/streams/stream_tables.h"
#include "qrorb/export.h"
#include "qrorb/mixer.h"

namespace qrorb::streams::mixer {

// The six entrainment modes in the flash block's order (GEN_OPT words 14, 15, 18, 16, 17, 19)
// and the constant 1 (mass flows present), copied by the size and position routines.
struct FlashModes {
  qr_int modes[6] = {};
  qr_int one = 1;
};
FlashModes& flash_modes();
void copy_modes(const qr_int* gen_opt);
using models::mixed_substream;
using models::substream_phase;
// The requests of a single-substream outlet that its flash block refuses (with a box each time
// it is sized or placed): a free-water entrainment mode without a free-water phase, a mode out of
// range. 0 when the outlet is not flashed.
qr_int refused_flash_requests(const qr_int* gen_opt, qr_int phase, qr_int nfw, const StreamTables& t, qr_int volunit);

// Length of one outlet substream block: N + 6, plus one for each of volume and standard volume.
inline qr_int outlet_block(qr_int n, bool volume, bool stdvol) { return n + 6 + (volume ? 1 : 0) + (stdvol ? 1 : 0); }

// The residual routine's passive arguments, gathered once from its C arguments (NSS .. COMPACT,
// the model name and message unit of its boxes and the error counter; QRORB_MIXER_CALL_ARGS names
// them as the entry points do).
struct Call {
  StreamTables t;
  qr_int ssrec;
  qr_int* thermo_opt;
  qr_int phase, nfw, chem, chem_rec, outopt;
  qr_logical wsolflg, extflash;
  qr_int hbalsign, volunit;
  double massfac, volfac, dutyfac;
  const qr_int* gen_opt;
  qr_int compact;
  std::string_view model;
  qr_int msgunit;
  qr_int* ierr;
};
Call call_of(const char* model, const qr_int* nss, const qr_int* ssrec, const qr_int* nin, const qr_int* maxin,
             const qr_int* ncomp, const qr_int* ids, const qr_int* ldc, qr_int* thermo_opt, const qr_int* phase,
             const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec, const qr_int* outopt,
             const qr_logical* wsolflg, const qr_logical* extflash, const qr_int* hbalsign, const qr_int* volunit,
             const double* massfac, const double* volfac, const double* dutyfac, const qr_int* gen_opt,
             const qr_int* compact, const qr_int* msgunit, qr_int* ierr, qr_len model_len);

#define QRORB_MIXER_CALL_ARGS                                                                                        \
  model, nss, ssrec, nin, maxin, ncomp, ids, ldc, thermo_opt, phase, nfw, chem, chem_rec, outopt, wsolflg, extflash, \
      hbalsign, volunit, massfac, volfac, dutyfac, gen_opt, compact, msgunit, ierr, model_len

// The residual rows on the base policy and on the twin's. The property work space is in the order
// liquid, vapour, water.
void residuals(const io::Plain& io, const Work<io::Plain>& w, const Call& c);
void residuals(const io::Twin& io, const Work<io::Twin>& w, const Call& c);

}  // namespace qrorb::streams::mixer
