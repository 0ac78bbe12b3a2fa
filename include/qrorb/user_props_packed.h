/* The user-property library's evaluation of its sets from a packed stream state. */
#ifndef QRORB_USER_PROPS_PACKED_H
#define QRORB_USER_PROPS_PACKED_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Values of the NPS sets of SETLIST (entries as TFU_TFUNPT takes them) from a packed state, set
   after set; within a set property after property, then point after point, then listed
   component after component. The state: T in degrees Fahrenheit and P in psia (the analyzer's
   variables as they stand); VF, LF, OL, SF the vapour, liquid, first-liquid-in-liquid and solid
   fractions; PHASES the blocks of the NPH phases of the stream (starting at LPH(j), 1-based:
   component flows by identifier, then the total flow); N1 + N2 components CL (identifiers) with
   the compositions ZC (overall), HC (all liquid), GC (first liquid), EC (second liquid), YC
   (vapour), SC (salts) over them. A property's phase code selects YC (1), HC (2), SC (3, not
   evaluated), EC (4), the phases together (5: vapour and liquid weighted by VF and LF) or GC (6).
   Values in SI on a kmol basis (m3/kmol, J/kmol, J/kmol K, kg/m3, kg/kmol); the phase
   fractions as packed; MOLEFLOW the packed flows. A value that cannot be computed (an empty
   phase, a component that is not loaded, salts, D1160T, a state outside the property system's range) is
   WKS_RGLOB word 1. At most NPT values are written (arguments 10 and 51).
   With REQDT (REQDP) true, DT(m) (DP(m)) receives the derivative of value m by T (per degree
   F) or P (per psia) for every value computed; DZ (NCMAX x NPT) is never written: composition
   derivatives are not supplied. A false request leaves its array untouched, and so do bits 1
   (DT) and 2 (DP) of the host setting USER_PROPERTY_WITHHOLD. The other
   arguments are accepted and not read. */
QRORB_API void TFU_UPACKD(const qr_int* mode, const qr_int* nps, const qr_int* setlist, const qr_int* r4,
                          const qr_int* r5, const qr_int* r2, const qr_int* r3, const qr_int* a8, const qr_int* a9,
                          const qr_int* npt, const double* t, const double* p, const double* vf, const double* lf,
                          const double* ol, const double* sf, const double* phases, const qr_int* h,
                          const qr_int* nph, const qr_int* lph, const qr_int* ipt, const qr_int* opset,
                          const qr_int* a23, const qr_int* pscase, const qr_int* a25, const qr_int* a26,
                          const double* a27, const qr_int* a28, const qr_int* a29, const qr_int* n1, const qr_int* n2,
                          const qr_int* cl, const double* zc, const double* hc, const double* gc, const double* ec,
                          const double* yc, const double* sc, const double* a39, const qr_int* a40, double* vals,
                          qr_int* a42, const qr_int* a43, const qr_int* a44, const qr_int* reqdt, const qr_int* reqdp,
                          const qr_int* reqdz, double* dt, double* dp, double* dz, const qr_int* npt2,
                          const qr_int* ncmax);
/* Leaves VALS in value order: TFU_UPACKD already writes them in that order. */
QRORB_API void TFU_UPACKSORT(const qr_int* nps, const qr_int* setlist, double* vals);

QRORB_END_DECLS

#endif
