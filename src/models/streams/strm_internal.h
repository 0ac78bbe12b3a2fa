// The stream specification model's pieces shared between its entry points: the block lengths of
// the layout, the phase of a substream, the flash block's fixed arguments and the residual body's
// passive arguments and its two runs.
#pragma once

#include <string_view>

#include "models/common/model_io.h"
#include "models/common/substreams.h"
#include "qrorb/export.h"
#include "qrorb/strm.h"

namespace qrorb::streams::strm {

// Length of a substream's inlet block (pass-through) and outlet block; a substream without
// components has the same fixed part as any other, so later substreams always shift.
inline qr_int inlet_block(qr_int n, bool normalize) { return n + 8 + (normalize ? 1 : 0); }
inline qr_int outlet_block(qr_int n, bool stdvol) { return 2 * n + 11 + (stdvol ? 1 : 0); }

// The standard-volume flag (GEN_OPT word 9, or the positions routines' STDVOL) as sizes, positions
// and rows all read it: on for 1 alone, so that no other value places a slot no row fills.
inline bool standard_volume(qr_int flag) { return flag == 1; }

using models::mixed_substream;

// The phase property pairs the stream has: vapour, liquid and one water pair (free water or
// water-rich liquid; a stream with both has one pair, the water-rich liquid's).
struct PhasePairs {
  bool vapour = false, liquid = false, water = false;
  PhasePairs(qr_int phase, qr_int nfw);
};

// The flash block's flags that the sizes, positions and residuals hand over alike: mass and
// volume flows off, every entrainment mode off, the block leaving no water flag; the enthalpy
// and volume rows are the host's.
struct FlashFlags {
  qr_int zero[8] = {};
  qr_int one = 1;
};
const FlashFlags& flash_flags();

// The residual routine's passive arguments, gathered once from its C arguments (MODEL, NSS ..
// EXTFLASH, MSGUNIT and the error counter; QRORB_STRM_CALL_ARGS names them as the entry points do).
struct Call {
  qr_int nss, ssrec;
  const qr_int *ncomp, *ids;
  qr_int ldc;
  const double *cmw, *csg, *clmv;
  qr_int* thermo_opt;
  qr_int phase, nfw, chem, chem_rec;
  const qr_int* gen_opt;
  qr_int passthru, normalize;
  const qr_int* compunit;
  double massfac, volfac, compfac;
  qr_logical wsolflg, extflash;
  qr_int msgunit;
  std::string_view model;
  qr_int* ierr;
};
Call call_of(const char* model, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp, const qr_int* ids,
             const qr_int* ldc, const double* cmw, const double* csg, const double* clmv, qr_int* thermo_opt,
             const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec,
             const qr_int* gen_opt, const qr_int* passthru, const qr_int* normalize, const qr_int* compunit,
             const double* massfac, const double* volfac, const double* compfac, const qr_logical* wsolflg,
             const qr_logical* extflash, const qr_int* msgunit, qr_int* ierr, qr_len model_len);

#define QRORB_STRM_CALL_ARGS                                                                                     \
  model, nss, ssrec, ncomp, ids, ldc, cmw, csg, clmv, thermo_opt, phase, nfw, chem, chem_rec, gen_opt, passthru, \
      normalize, compunit, massfac, volfac, compfac, wsolflg, extflash, msgunit, ierr, model_len

// The residual rows on the base policy and on the twin's. The property work space is in the order
// liquid, vapour, water.
void residuals(const io::Plain& io, const Work<io::Plain>& w, const Call& c);
void residuals(const io::Twin& io, const Work<io::Twin>& w, const Call& c);

}  // namespace qrorb::streams::strm
