// The stream mixer's pieces shared between its entry points: the copies of the entrainment modes
// handed to the flash block, the outlet layout and the derivative twin of the residuals.
#pragma once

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
// Whether substream k of the stream class is named "MIXED" (class record 0: one "MIXED").
bool substream_is_mixed(qr_int ssrec, qr_int k);

// Length of one outlet substream block: N + 6, plus one for each of volume and standard volume.
inline qr_int outlet_block(qr_int n, bool volume, bool stdvol) { return n + 6 + (volume ? 1 : 0) + (stdvol ? 1 : 0); }

}  // namespace qrorb::streams::mixer

// The derivative twin of KAV_MIXERRES (not exported): g_p_, then the residual arguments, each
// active real (X, F, the three records, the three fugacity arrays, KVAL, CHEMWORK) followed by its
// derivative array and leading dimension (58 arguments and the length of MODEL).
extern "C" void G_KAV_MIXERRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                               const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, const qr_int* nss,
                               const qr_int* ssrec, const qr_int* nin, const qr_int* maxin, const qr_int* ncomp,
                               const qr_int* ids, const qr_int* ldc, qr_int* thermo_opt, const qr_int* phase,
                               const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec, const qr_int* outopt,
                               const qr_logical* wsolflg, const qr_logical* extflash, const qr_int* hbalsign,
                               const qr_int* volunit, const double* massfac, const double* volfac,
                               const double* dutyfac, const qr_int* gen_opt, const qr_int* compact, double* thres_l,
                               double* g_thres_l, const qr_int* ldg_thres_l, double* thres_v, double* g_thres_v,
                               const qr_int* ldg_thres_v, double* thres_w, double* g_thres_w,
                               const qr_int* ldg_thres_w, double* phi_l, double* g_phi_l, const qr_int* ldg_phi_l,
                               double* phi_v, double* g_phi_v, const qr_int* ldg_phi_v, double* phi_w,
                               double* g_phi_w, const qr_int* ldg_phi_w, double* kval, double* g_kval,
                               const qr_int* ldg_kval, double* dxprop, double* chemwork, double* g_chemwork,
                               const qr_int* ldg_chemwork, const void* unused35, const qr_int* msgunit, qr_int* ierr,
                               qr_len model_len);
