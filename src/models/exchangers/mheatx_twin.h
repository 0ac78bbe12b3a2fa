// The multistream exchanger's residual twin (internal to the library): KAV_MHEATXRES's body on the
// forward-mode type, each array argument followed by its derivative array and leading dimension.
#pragma once

#include "qrorb/mheatx.h"

extern "C" void G_KAV_MHEATXRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                                const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f,
                                QRORB_MHEATX_STREAM_PARAMS, double* work, double* g_work, const qr_int* ldg_work,
                                double* rec1, double* g_rec1, const qr_int* ldg_rec1, double* rec2, double* g_rec2,
                                const qr_int* ldg_rec2, double* rec3, double* g_rec3, const qr_int* ldg_rec3,
                                double* phi1, double* g_phi1, const qr_int* ldg_phi1, double* phi2, double* g_phi2,
                                const qr_int* ldg_phi2, double* phi3, double* g_phi3, const qr_int* ldg_phi3,
                                double* kval, double* g_kval, const qr_int* ldg_kval, double* dslot, double* chemwork,
                                double* g_chemwork, const qr_int* ldg_chemwork, const void* unused, const qr_int* lun,
                                qr_int* ierr, qr_len model_len);
