// Derivative twins of the flash block that the library's own twins call; not entry points of
// the library (hidden), with the argument lists of the exported twins' convention.
#pragma once

#include "qrorb/flash.h"

extern "C" {

// Twin of the structural form KAV_FLASHNS: the 144 arguments of G_KAV_FLASH.
void G_KAV_FLASHNS(QRORB_FLASH_TWIN_PARAMS);

// Twin of KAV_FLASHAB1: min and max of the base with the half-and-half rule at ties. The
// derivative arrays of the water vapour pressure, pressure, VFUGC and composition are not read.
void G_KAV_FLASHAB1(const qr_int* g_p, const qr_int* phase_code, const qr_int* water_index, const double* vfrac,
                    const double* g_vfrac, const qr_int* ldg_vfrac, const double* wfrac, const double* g_wfrac,
                    const qr_int* ldg_wfrac, const double* mvapf, const double* g_mvapf, const qr_int* ldg_mvapf,
                    const qr_int* fw_vle, const double* water_vp, const double* g_water_vp,
                    const qr_int* ldg_water_vp, const double* pres, const double* g_pres, const qr_int* ldg_pres,
                    const double* vfugc, const double* g_vfugc, const qr_int* ldg_vfugc, const double* comp,
                    const double* g_comp, const qr_int* ldg_comp, double* vapour, double* g_vapour,
                    const qr_int* ldg_vapour, double* water, double* g_water, const qr_int* ldg_water);

// Twin of KAV_FLASHAB: the strict comparisons of the base.
void G_KAV_FLASHAB(const qr_int* g_p, const qr_int* phase_code, const qr_int* water_index, const double* vfrac,
                   const double* g_vfrac, const qr_int* ldg_vfrac, const double* wfrac, const double* g_wfrac,
                   const qr_int* ldg_wfrac, const double* mvapf, const double* g_mvapf, const qr_int* ldg_mvapf,
                   double* vapour, double* g_vapour, const qr_int* ldg_vapour, double* water, double* g_water,
                   const qr_int* ldg_water);

}  // extern "C"
