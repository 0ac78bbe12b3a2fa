/* Stream duplicator (DUPL): NOUT outlet streams that copy one inlet stream, plainly or with the
   inlet's molar flow times a scale factor, each outlet substream with a mass flow and (volume
   flows on) a volume flow of its own. There is no configuration file: the host fills DUPL_OPT.

   NCOMP has NSS entries (at least one component per substream); IDS holds LDC component indices
   per substream. VOLUNIT >= 1 turns the volume flows on. MASSFAC converts molecular weight x
   lbmol/h to the mass-flow unit, VOLFAC ft3/lbmol x lbmol/h to the volume-flow unit.

   DUPL_OPT, integer words counted from 0: word 1 non-zero selects the short form (one value per
   stream); word 2 equal to 2 scales every outlet's molar flow by a factor (one factor per outlet
   in the short form, one shared factor, the instance's last variable, in the full form).

   DUPL_IDX: 11 words counted from 0, each a 1-based position in the instance's slice, for the
   outlet and substream placed last (word 3 is never written). */
#ifndef QRORB_DUPL_H
#define QRORB_DUPL_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

#define DUPL_IDX_WORDS 11
#define DUPL_IDX_IN_MOLE 0
#define DUPL_IDX_OUT_MASS 1
#define DUPL_IDX_OUT_VOLU 2
#define DUPL_IDX_OUT_MOLE 4
#define DUPL_IDX_OUT_TEMP 5
#define DUPL_IDX_OUT_PRES 6
#define DUPL_IDX_OUT_ENTH 7
#define DUPL_IDX_OUT_MVOL 8
#define DUPL_IDX_OUT_COMP 9
#define DUPL_IDX_SCALE 10

#define DUPL_OPT_FLOWONLY 1
#define DUPL_OPT_MODE 2

QRORB_API extern qr_int DUPL_IDX[DUPL_IDX_WORDS];

/* Variables, equations and nonzeros of an instance (10 arguments; the second is not read). */
QRORB_API void KAV_DUPLNMZ(const qr_int* nss, const qr_int* unused2, const qr_int* nout, const qr_int* ncomp,
                           const qr_int* volunit, const qr_int* gen_opt, const qr_int* dupl_opt, qr_int* nvar,
                           qr_int* neq, qr_int* nnz);

/* Fills DUPL_IDX for outlet IOUT and substream ISS of the instance placed after NEXT (8
   arguments; NEXT is read only, the fifth argument is not read). */
QRORB_API void KAV_DUPLIDX(const qr_int* next, const qr_int* iout, const qr_int* iss, const qr_int* nss,
                           const qr_int* unused5, const qr_int* nout, const qr_int* ncomp, const qr_int* volunit);

/* Residuals from row 1 (13 arguments; GEN_OPT is not read). */
QRORB_API void KAV_DUPLRES(const double* x, double* f, const qr_int* nss, const qr_int* unused4, const qr_int* nout,
                           const qr_int* ncomp, const qr_int* ids, const qr_int* ldc, const qr_int* volunit,
                           const double* massfac, const double* volfac, const qr_int* gen_opt,
                           const qr_int* dupl_opt);

/* Jacobian in the host's row-ordered pattern (28 arguments and the length of MODEL): MODEL,
   NVAR, NEQ, X, F, VAL, IA, JA, NDIR, DIRCOL, JOFF, WORK, LWORK, an argument not read, the
   residual arguments NSS .. DUPL_OPT, an argument not read, MSGUNIT and IERR. The work space
   needs w x (NVAR + NEQ) for w directions per pass. */
QRORB_API void KAV_DUPLJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                           double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                           const qr_int* joff, double* work, const qr_int* lwork, const qr_int* unused14,
                           const qr_int* nss, const qr_int* unused16, const qr_int* nout, const qr_int* ncomp,
                           const qr_int* ids, const qr_int* ldc, const qr_int* volunit, const double* massfac,
                           const double* volfac, const qr_int* gen_opt, const qr_int* dupl_opt, const void* unused26,
                           const qr_int* msgunit, qr_int* ierr, qr_len model_len);

QRORB_END_DECLS

#endif
