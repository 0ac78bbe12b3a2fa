// The analyzer's residual derivative twin: called by its Jacobian entry point, not exported.
#pragma once

#include "models/analyzer/anlzr_res_call.h"
#include "qrorb/export.h"

extern "C" {

// The rows of KAV_ANLZRRES with their derivatives along G_P_ directions (152 arguments): X,
// RESID, the nine active assay arrays, the three property records, the three fugacity vectors,
// the K-values and the flash block's work array each as (value, derivative array, leading
// dimension), every other argument as in KAV_ANLZRRES.
void G_KAV_ANLZRRES(const qr_int* G_P_, const char* MODEL, const double* X, const double* G_X, const qr_int* LDG_X,
                    double* RESID, double* G_RESID, const qr_int* LDG_RESID, QRORB_ANLZRRES_FRONT, const void* ASSAY1,
                    double* ASSAY2, double* G_ASSAY2, const qr_int* LDG_ASSAY2, const double* ASSAY3,
                    const double* ASSAY4, const qr_int* ASSAY5, const double* ASSAY6, double* ASSAY7,
                    double* G_ASSAY7, const qr_int* LDG_ASSAY7, const qr_int* ASSAY8, const void* ASSAY9,
                    double* ASSAY10, double* G_ASSAY10, const qr_int* LDG_ASSAY10, double* ASSAY11, double* G_ASSAY11,
                    const qr_int* LDG_ASSAY11, double* ASSAY12, double* G_ASSAY12, const qr_int* LDG_ASSAY12,
                    double* ASSAY13, double* ASSAY14, double* G_ASSAY14, const qr_int* LDG_ASSAY14, double* ASSAY15,
                    double* G_ASSAY15, const qr_int* LDG_ASSAY15, double* ASSAY16, double* G_ASSAY16,
                    const qr_int* LDG_ASSAY16, const qr_int* ASSAY17, const qr_int* VISFLAG, const qr_int* VISUNIT,
                    const qr_int* STFLAG, const qr_int* STUNIT, const qr_int* TCFLAG, const qr_int* TCUNIT,
                    double* ASSAY18, double* G_ASSAY18, const qr_int* LDG_ASSAY18, const qr_int* NPS,
                    const qr_int* SETLIST, const qr_int* SSEL, const qr_int* NPROP, const qr_int* DEP, double* REC1,
                    double* G_REC1, const qr_int* LDG_REC1, double* REC2, double* G_REC2, const qr_int* LDG_REC2,
                    double* REC3, double* G_REC3, const qr_int* LDG_REC3, double* PHI1, double* G_PHI1,
                    const qr_int* LDG_PHI1, double* PHI2, double* G_PHI2, const qr_int* LDG_PHI2, double* PHI3,
                    double* G_PHI3, const qr_int* LDG_PHI3, double* KVAL, double* G_KVAL, const qr_int* LDG_KVAL,
                    double* DX, double* FLWORK, double* G_FLWORK, const qr_int* LDG_FLWORK, const qr_int* LUNAUX,
                    const qr_int* LUNMSG, const qr_int* PSSPARE, qr_int* IERR, qr_len MODEL_len);
}
