/* Reid vapour pressure of a liquid as an analyzer slot: one mole of the sample (measured at 32 F
   and 1 atm) and four of its volumes of air (molar volume 408.64105013383 FT3/LBMOL) brought to
   100 F in a closed chamber of five liquid volumes and flashed there; the chamber pressure is the
   Reid vapour pressure.

   The chamber list (NRVP = n components, identifiers CIDSR) is the air components that are not
   stream components, then the NCOMP stream components in stream order; AIRMAP gives each chamber
   component's index in the air list (YAIR, NAIR entries) or 0, and is read only when n differs
   from NAIR + NCOMP. From its first position POS a slot holds VL, VA, MAIR, VC, RVP (in unit
   PUNIT), MTOT, T, P, H, V, z(n), then the embedded flash block (vapour fraction, vapour and
   liquid sides, and with a free-water component NFW > 0 its nine free-water words): 5n + 23
   variables, 5n + 32 with free water, as many rows. THERMO_OPT is read, never written. */
#ifndef QRORB_RVP_H
#define QRORB_RVP_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Adds the slot's sizes (11 arguments). CIDS is the stream's list: NCOMP entries are read, the
   air components the chamber adds are counted as conventional components. */
QRORB_API void KAV_RVPNMZ(const qr_int* GEN_OPT, const qr_int* THERMO_OPT, const qr_int* NFW, const qr_int* NCOMP,
                          const qr_int* CIDS, const qr_int* NRVP, const qr_int* AIRMAP, const qr_int* NAIR,
                          qr_int* NVAR, qr_int* NEQN, qr_int* NNZ);

/* Appends the slot's pattern entries (15 arguments); POS returns the first position after the
   slot, NFW comes back unchanged. The first argument is not read. */
QRORB_API void KAV_RVPAS(const qr_int* UNUSED1, const qr_int* NCOMP, const qr_int* CIDSR, const qr_int* THERMO_OPT,
                         qr_int* NFW, const qr_int* XPOS, const qr_int* NRVP, const qr_int* AIRMAP,
                         const qr_int* NAIR, qr_int* POS, const qr_int* GEN_OPT, qr_int* ROW, qr_int* NNZ,
                         qr_int* ICOL, qr_int* IROW);

/* The slot's rows (28 arguments and the length of MODEL); arguments 19 and 26 are not read. ROW
   advances to the flash block's last row, or stays when this call counted an error. */
QRORB_API void KAV_RVPRES(const char* MODEL, const double* X, double* F, const qr_int* POS, qr_int* ROW,
                          const qr_int* NCOMP, const qr_int* CIDS, const double* XCOMP, const qr_int* NRVP,
                          const qr_int* CIDSR, const qr_int* AIRMAP, const qr_int* PUNIT, const qr_int* NAIR,
                          const double* YAIR, const qr_int* THERMO_OPT, const qr_int* NFW, const qr_logical* SWFW,
                          const qr_logical* SWEXT, const void* UNUSED19, double* RES1, double* RES2, double* PHI1,
                          double* PHI2, double* KVEC, double* DX, const void* UNUSED26, const qr_int* LUN,
                          qr_int* IERR, qr_len MODEL_len);

/* Its derivative twin: g_p_ first; X, F, XCOMP, RES1, RES2, PHI1, PHI2 and KVEC as triples. */
QRORB_API void G_KAV_RVPRES(const qr_int* g_p_, const char* MODEL, const double* X, const double* g_X,
                            const qr_int* ldg_X, double* F, double* g_F, const qr_int* ldg_F, const qr_int* POS,
                            qr_int* ROW, const qr_int* NCOMP, const qr_int* CIDS, const double* XCOMP,
                            const double* g_XCOMP, const qr_int* ldg_XCOMP, const qr_int* NRVP, const qr_int* CIDSR,
                            const qr_int* AIRMAP, const qr_int* PUNIT, const qr_int* NAIR, const double* YAIR,
                            const qr_int* THERMO_OPT, const qr_int* NFW, const qr_logical* SWFW,
                            const qr_logical* SWEXT, const void* UNUSED19, double* RES1, double* g_RES1,
                            const qr_int* ldg_RES1, double* RES2, double* g_RES2, const qr_int* ldg_RES2,
                            double* PHI1, double* g_PHI1, const qr_int* ldg_PHI1, double* PHI2, double* g_PHI2,
                            const qr_int* ldg_PHI2, double* KVEC, double* g_KVEC, const qr_int* ldg_KVEC, double* DX,
                            const void* UNUSED26, const qr_int* LUN, qr_int* IERR, qr_len MODEL_len);

/* One report line: "Reid Vapor Pressure", the display name of UNIT and VALUE; nothing when
   RPTFMT begins with "NONE". */
QRORB_API void KAV_RVPRPT(const double* VALUE, const qr_int* UNIT, const char* RPTFMT, const qr_int* LUN,
                          qr_int* IERR, qr_len RPTFMT_len);

QRORB_END_DECLS

#endif
