/* Stream-class change (CLCHNG): carries an inlet stream into an outlet stream of another stream
   class. Each outlet substream copies the inlet substream of the same 8-character name, each
   outlet component the fraction of the inlet components with the same component index; an
   outlet substream without a namesake gets zero flow, inlet substream 1's temperature and
   pressure, its own enthalpy and molar volume from the property call and a uniform composition.
   There is no configuration file: the host fills CLCHNG_OPT.

   NCOMPIN and NCOMPOUT have one entry per substream (at least one component each); IDSIN and
   IDSOUT hold LDCIN and LDCOUT component indices per substream. SSRECIN and SSRECOUT are the
   stream-class records the substream names come from. PROPREC is one THERMO_RES record of work
   space; only its words are written, whatever the component count.

   CLCHNG_OPT, integer words counted from 0: word 0 non-zero selects the short form (one row
   relating the inlet value X(1) and the outlet value X(2)); word 1 equal to word 0 gives the row
   X(1) - X(2), any other value X(1) + X(2).

   CLCHNG_IDX: 24 words counted from 0, each a 1-based position in the instance's slice. */
#ifndef QRORB_CLCHNG_H
#define QRORB_CLCHNG_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

#define CLCHNG_IDX_WORDS 24
#define CLCHNG_IDX_IN1_MOLE 0
#define CLCHNG_IDX_IN1_TEMP 1
#define CLCHNG_IDX_IN1_PRES 2
#define CLCHNG_IDX_IN1_ENTH 3
#define CLCHNG_IDX_IN1_MVOL 4
#define CLCHNG_IDX_IN1_COMP 5
#define CLCHNG_IDX_IN_MOLE 6
#define CLCHNG_IDX_IN_TEMP 7
#define CLCHNG_IDX_IN_PRES 8
#define CLCHNG_IDX_IN_ENTH 9
#define CLCHNG_IDX_IN_MVOL 10
#define CLCHNG_IDX_IN_COMP 11
#define CLCHNG_IDX_OUT1_MOLE 12
#define CLCHNG_IDX_OUT1_TEMP 13
#define CLCHNG_IDX_OUT1_PRES 14
#define CLCHNG_IDX_OUT1_ENTH 15
#define CLCHNG_IDX_OUT1_MVOL 16
#define CLCHNG_IDX_OUT1_COMP 17
#define CLCHNG_IDX_OUT_MOLE 18
#define CLCHNG_IDX_OUT_TEMP 19
#define CLCHNG_IDX_OUT_PRES 20
#define CLCHNG_IDX_OUT_ENTH 21
#define CLCHNG_IDX_OUT_MVOL 22
#define CLCHNG_IDX_OUT_COMP 23

#define CLCHNG_OPT_FLOWONLY 0
#define CLCHNG_OPT_SIGN 1

QRORB_API extern qr_int CLCHNG_IDX[CLCHNG_IDX_WORDS];

/* Variables, equations and nonzeros of an instance (14 arguments). */
QRORB_API void KAV_CLCHNGNMZ(const qr_int* clchng_opt, const qr_int* nssin, const qr_int* ssrecin,
                             const qr_int* ncompin, const qr_int* idsin, const qr_int* ldcin, const qr_int* nssout,
                             const qr_int* ssrecout, const qr_int* ncompout, const qr_int* idsout,
                             const qr_int* ldcout, qr_int* nvar, qr_int* neq, qr_int* nnz);

/* Places the instance after NEXT (in: last position used; out: the instance's last position)
   and fills words 0-5 and 12-17 of CLCHNG_IDX (7 arguments; the third and sixth are not read). */
QRORB_API void KAV_CLCHNGIDX(qr_int* next, const qr_int* nssin, const qr_int* unused3, const qr_int* ncompin,
                             const qr_int* nssout, const qr_int* unused6, const qr_int* ncompout);

/* Matches outlet substream ISSOUT with an inlet substream by name (ISSIN, 0 for none) and fills
   words 6-11 and 18-23 of CLCHNG_IDX (8 arguments; the sixth is not read). */
QRORB_API void KAV_CLCHNGIDX1(qr_int* issin, const qr_int* nssin, const qr_int* ssrecin, const qr_int* ncompin,
                              const qr_int* issout, const qr_int* unused6, const qr_int* ssrecout,
                              const qr_int* ncompout);

/* Residuals from row 1 (17 arguments; GEN_OPT is not read). */
QRORB_API void KAV_CLCHNGRES(const double* x, double* f, const qr_int* clchng_opt, const qr_int* nssin,
                             const qr_int* ssrecin, const qr_int* ncompin, const qr_int* idsin, const qr_int* ldcin,
                             const qr_int* nssout, const qr_int* ssrecout, const qr_int* ncompout,
                             const qr_int* idsout, const qr_int* ldcout, qr_int* thermo_opt, const qr_int* phase,
                             const qr_int* gen_opt, double* proprec);

/* Jacobian in the host's row-ordered pattern (32 arguments and the length of MODEL): MODEL,
   NVAR, NEQ, X, F, VAL, IA, JA, NDIR, DIRCOL, JOFF, WORK, LWORK, LPROPREC, the residual
   arguments CLCHNG_OPT .. PROPREC, an argument not read, MSGUNIT and IERR. The work space needs
   w x (NVAR + NEQ + LPROPREC) for w directions per pass. */
QRORB_API void KAV_CLCHNGJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                             double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir,
                             const qr_int* dircol, const qr_int* joff, double* work, const qr_int* lwork,
                             const qr_int* lproprec, const qr_int* clchng_opt, const qr_int* nssin,
                             const qr_int* ssrecin, const qr_int* ncompin, const qr_int* idsin, const qr_int* ldcin,
                             const qr_int* nssout, const qr_int* ssrecout, const qr_int* ncompout,
                             const qr_int* idsout, const qr_int* ldcout, qr_int* thermo_opt, const qr_int* phase,
                             const qr_int* gen_opt, double* proprec, const void* unused30, const qr_int* msgunit,
                             qr_int* ierr, qr_len model_len);

QRORB_END_DECLS

#endif
