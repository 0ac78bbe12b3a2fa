/* The user-property library of the host: named property sets and the dependency flags of the
   property names it evaluates. */
#ifndef QRORB_USER_PROPS_H
#define QRORB_USER_PROPS_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* User-property library. SETLIST entries number the library's sets from 1 (in the order of its
   set file). TFU_TFUNPT: NPT := the number of values of the N sets together; R2 := 1 when any
   set is known (its values come from the flashed phases), R3 to R5 := 0. */
QRORB_API void TFU_TFUNPT(const qr_int* n, const qr_int* setlist, qr_int* npt, qr_int* r2, qr_int* r3, qr_int* r4,
                          qr_int* r5);
/* The dimensions of the set SETNAME: FOUND its property count (0 when unknown, every count 0
   then), its own temperatures and pressures, its property count, listed components, flag words
   (4 per property), names (4 words each), its own points (temperatures or pressures), three
   unused lists, and a count handed to TFU_CALUP2. */
QRORB_API void TFU_CALUP3(const char* setname, qr_int* found, qr_int* lrw1, qr_int* lrw2, qr_int* liw1, qr_int* ncent,
                          qr_int* liw2, qr_int* ntext, qr_int* npoint, qr_int* liw3, qr_int* nlist1, qr_int* nlist2,
                          qr_int* nlast, qr_len setname_len);
/* The set's contents into arrays of the counts given (24 arguments): IW1 receives PSPHCODE of
   each property; EVNAME the set's name. */
QRORB_API void TFU_CALUP2(const char* setname, qr_int* found, char* evname, const qr_int* lrw1, double* rw1,
                          const qr_int* lrw2, double* rw2, const qr_int* liw1, qr_int* iw1, const qr_int* ncent,
                          qr_int* cent, const qr_int* liw2, qr_int* iw2, const qr_int* ntext, qr_int* textw,
                          const qr_int* npoint, double* points, const qr_int* liw3, qr_int* iw3, const qr_int* nlist1,
                          qr_int* list1, const qr_int* nlist2, qr_int* list2, const qr_int* nlast, qr_len setname_len,
                          qr_len evname_len);
/* The temperature, pressure, composition and flow flags (logicals) of a property name held as
   two 8-character words of four characters each; an unknown name adds 1 to IERR. */
QRORB_API void TFU_CALUP1(const char* prop, qr_int* tdep, qr_int* pdep, qr_int* xdep, qr_int* fdep, qr_int* ierr);

/* Values of a set or of one property at T (K), P (Pa) and the composition X of NC components IDS,
   with their partial derivatives on request (50 arguments; character arguments carry their
   lengths at the end). EVNAME (16 characters) names a set of the library, or a property held as
   two 8-character words of four characters each, as TFU_CALUP1 takes it. Properties, in SI:
   "VMX", "HMX", "CPMX", "CVMX", "RHOMX", "MWMX" of one phase, "VFRAC" and "LFRAC" (the phase
   fractions of the mixture's two-phase flash) and "MOLEFLOW" (FSTRM itself); a
   property without a set is taken in the phase PHASE (1 vapour; 2 to 6 liquid), a set's in the
   phase of its phase code. VALS receives the values: VALS(1) for one property; for a set with
   component entries (the list NLIST1, LIST1, else every component handed in for a set of all
   components) VALS(O) for entry O, the set's first property of that component alone; for a set
   with NP > 1 points of its own VALS(1..NP) the points and VALS(NP + i) its property at point i;
   otherwise VALS(i) for property i. With the requests TREQ, PREQ, XREQ and FREQ set (logicals),
   DVDT(v), DVDP(v), DVDF(v) and DVDX(v + (m - 1) L) (by the amount of component m, the value
   taken as a function of unnormalised amounts of degree 0; L the number of values after the
   points) receive the derivatives of VALS(v); a value at a set's own temperature or pressure has
   none by T or P. The host setting USER_PROPERTY_WITHHOLD withholds derivatives: bits 1, 2, 4 and
   8 leave DVDT, DVDP, DVDX and DVDF as they were. An unknown name, component or phase, or a value
   that cannot be computed ("SFRAC", "BETA" and the distillation points are not computed here), adds 1
   to IERR and leaves zeros. The other arguments are accepted and not read. */
QRORB_API void TFU_CALUPX(const double* t, const double* p, const double* x, const qr_int* nc, const qr_int* ids,
                          const qr_int* opset, const void* a7, const char* evname, const qr_int* a9,
                          const qr_int* treq, const qr_int* preq, const qr_int* xreq, const qr_int* a13,
                          const qr_int* freq, const qr_int* phase, const void* a16, double* points, char* scratch18,
                          char* scratch19, const char* unitspec, qr_int* a21, const qr_int* a22, qr_int* a23,
                          const qr_int* a24, const qr_int* a25, double* vals, double* dvdt, double* dvdp,
                          double* dvdx, double* a30, double* dvdf, qr_int* ierr, const double* fstrm, const void* a34,
                          const void* a35, const void* a36, const void* a37, const qr_int* a38, const qr_int* nlist1,
                          const qr_int* list1, const qr_int* a41, qr_int* a42, const double* a43, const double* a44,
                          const qr_int* nlist2, const qr_int* list2, const qr_int* a47, qr_int* a48,
                          const double* a49, const double* a50, qr_len evname_len, qr_len scratch18_len,
                          qr_len scratch19_len, qr_len unitspec_len);

QRORB_END_DECLS

#endif
