/* Property-set block: one property of a stream, or every value of one user property set, as
   model variables with one row each (variable minus the library's value).

   PSNAME is a 16-character field per block (all blanks: no set, the single property PRNAME);
   PRNAME two 8-character words per block, each with up to four characters of the property name,
   left-justified (D1160T is "D116" and "0T"). Neither takes a hidden length. A temperature or
   pressure of 1e35 is not given: the block then takes the stream's. */
#ifndef QRORB_PROPSET_H
#define QRORB_PROPSET_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Sizes of NSET blocks (11 arguments), added to NVAR, NEQN and NNZ: per block its value count n
   times the sum S of its five PSCOUNT words, variables and rows, and per row its own variable,
   T and P when the property depends on them and the block does not give them, NC composition
   entries and the fourth state quantity as the property depends on them. */
QRORB_API void KAV_PROPSETNMZ(const qr_int* NSET, const qr_int* PSCOUNT, const char* PSNAME, const char* PRNAME,
                              const double* TSET, const double* PSET, const qr_int* NC, const qr_int* IDS,
                              qr_int* NVAR, qr_int* NEQN, qr_int* NNZ);

/* Pattern of one block (20 arguments; 1, 18 and 19 are not read): per value a row (ROW is
   incremented first) with its variable (VPOS + k - 1), then TPOS, PPOS, XPOS..XPOS + NC - 1 and
   FPOS as the property depends on them; VPOS advances by the value count. ACTIVE 0: nothing. */
QRORB_API void KAV_PROPSETAS(const qr_int* UNUSED1, const qr_int* NC, const qr_int* IDS, const qr_int* TPOS,
                             const qr_int* PPOS, const qr_int* XPOS, const qr_int* FPOS, const qr_int* ACTIVE,
                             const char* PSNAME, const char* PRNAME, const double* TSET, const double* PSET,
                             qr_int* VPOS, qr_int* ROW, qr_int* NNZ, qr_int* JCOL, qr_int* JROW,
                             const qr_int* UNUSED18, const qr_int* UNUSED19, qr_int* PSERR);

/* Residuals of one block (27 arguments; 24 and 25 are not read): from RESID(IROW) on, one row per
   value, XPS(i) minus the library's value, at TSET and PSET or, where these equal WKS_RGLOB word
   1, at the stream's TSTRM and PSTRM, for the composition Z (solids removed unless PHASE is 3)
   normalised by the sum of its absolute values. NVAL := the rows written. Arguments 15 to 19
   and 26 are handed to the library unread; THERMO_OPT word 61 names the option set. */
QRORB_API void KAV_PROPSETRES(double* RESID, const qr_int* IROW, const double* XPS, const double* TSTRM,
                              const double* PSTRM, const qr_int* NC, const qr_int* IDS, const double* Z,
                              const char* PSNAME, const char* PRNAME, const char* BASIS, const double* TSET,
                              const double* PSET, const qr_int* PHASE, const void* HOST15, const void* HOST16,
                              const void* HOST17, const void* HOST18, const void* HOST19, const double* PTVAL,
                              const double* FSTRM, const qr_int* THERMO_OPT, qr_int* NVAL, const void* UNUSED24,
                              const void* UNUSED25, const void* HOST26, qr_int* PSERR);

/* Derivative twin of KAV_PROPSETRES (40 arguments; 11, 14, 34, 37 and 38 are not read): the same
   rows and NVAL, and for g_p_ directions (at most 100) their derivatives in G_RESID, chained from
   the library's partial derivatives of its values by T, P, composition and FSTRM with the seeds
   of XPS, TSTRM, PSTRM, Z and FSTRM (one seed per direction for the three scalars). The
   composition terms carry sign(Z(j))/S. WKS_PPRIV word 5 holds 1e-6 during the library's call
   and its own value afterwards. */
QRORB_API void G_KAV_PROPSETRES(const qr_int* g_p_, double* RESID, double* G_RESID, const qr_int* LDG_RESID,
                                const qr_int* IROW, const double* XPS, const double* G_XPS, const qr_int* LDG_XPS,
                                const double* TSTRM, const double* G_TSTRM, const qr_int* UNUSED11,
                                const double* PSTRM, const double* G_PSTRM, const qr_int* UNUSED14, const qr_int* NC,
                                const qr_int* IDS, const double* Z, const double* G_Z, const qr_int* LDG_Z,
                                const char* PSNAME, const char* PRNAME, const char* BASIS, const double* TSET,
                                const double* PSET, const qr_int* PHASE, const void* HOST26, const void* HOST27,
                                const void* HOST28, const void* HOST29, const void* HOST30, const double* PTVAL,
                                const double* FSTRM, const double* G_FSTRM, const qr_int* UNUSED34,
                                const qr_int* THERMO_OPT, qr_int* NVAL, const void* UNUSED37, const void* UNUSED38,
                                const void* HOST39, qr_int* PSERR);

QRORB_END_DECLS

#endif
