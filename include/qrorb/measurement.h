/* Measurement blocks: the measurement model (MEAS), which ties plant measurements from one of NS
   data sources to model values through a bias, a multiplier and a unit conversion, and the
   multiple-source selector (MSRC), whose outlets follow the Lagrange interpolation of n sources at
   a continuous selector.

   MEAS has a configuration reader (KAV_MEASCFG, file MODEL.CFG) that fills the instance's arrays
   from a pool of measurement slots several instances share: P slots in all, U used by earlier
   instances (in and out). MSRC has neither reader nor size routine: the host sizes it as
   1 + m (n + 1) variables and m equations of n + 2 entries each. Each Jacobian driver runs the
   model's derivative twin in passes over the host's pattern; a pass needs w x (NVAR + NEQ) words
   of the work array for w directions. */
#ifndef QRORB_MEASUREMENT_H
#define QRORB_MEASUREMENT_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* The configuration reader (35 arguments: 27, then the lengths of the directory, the model name,
   the title, one PUNIT, one MUNIT, one description and one tag-name entry and the report format):
   DIR, MODEL, TITLE, P, U, NM, NS, PUNIT, MUNIT, PIDX, MIDX, A, B, DESCRIPTIONS, TAGNAMES, MP, PC,
   WE, RPTFMT, GEN_OPT, NOPT, NVAR, NEQ, NNZ, an argument passed to KAV_GENCFG, MSGUNIT, IERR.
   The per-measurement arrays have C = P - U entries (the text tables C as well). */
QRORB_API void KAV_MEASCFG(const char* dir, const char* model, char* title, const qr_int* pool, qr_int* used,
                           qr_int* nm, qr_int* ns, char* punit, char* munit, qr_int* pidx, qr_int* midx, double* a,
                           double* b, char* descriptions, char* tagnames, qr_int* mp, qr_int* pc, qr_int* we,
                           char* rptfmt, qr_int* gen_opt, const qr_int* nopt, qr_int* nvar, qr_int* neq, qr_int* nnz,
                           const void* extra, const qr_int* msgunit, qr_int* ierr, qr_len dir_len, qr_len model_len,
                           qr_len title_len, qr_len punit_len, qr_len munit_len, qr_len descr_len, qr_len tag_len,
                           qr_len rptfmt_len);

/* Sizes (8 arguments): NM, NS, MP, PC, WE (NM), NVAR, NEQ, NNZ. */
QRORB_API void KAV_MEASNMZ(const qr_int* nm, const qr_int* ns, const qr_int* mp, const qr_int* pc, const qr_int* we,
                           qr_int* nvar, qr_int* neq, qr_int* nnz);

/* Residuals (17 arguments and the length of MODEL): MODEL, X, F, NM, NS, MP, PC, WE, PIDX, MIDX, A,
   B, GEN_OPT (not read), an argument not read, MSGUNIT, IERR (counted, never cleared). */
QRORB_API void KAV_MEASRES(const char* model, const double* x, double* f, const qr_int* nm, const qr_int* ns,
                           const qr_int* mp, const qr_int* pc, const qr_int* we, const qr_int* pidx,
                           const qr_int* midx, const double* a, const double* b, const qr_int* gen_opt,
                           const void* unused14, const qr_int* msgunit, qr_int* ierr, qr_len model_len);

/* Jacobian (27 arguments and the length of MODEL): MODEL, NVAR, NEQ, X, F, VAL, IA, JA, NDIR, DIRCOL,
   JOFF, WORK, LWORK, then the residual arguments NM .. the argument after GEN_OPT, MSGUNIT, IERR. */
QRORB_API void KAV_MEASJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                           double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                           const qr_int* joff, double* work, const qr_int* lwork, const qr_int* nm, const qr_int* ns,
                           const qr_int* mp, const qr_int* pc, const qr_int* we, const qr_int* pidx,
                           const qr_int* midx, const double* a, const double* b, const qr_int* gen_opt,
                           const void* unused24, const qr_int* msgunit, qr_int* ierr, qr_len model_len);

/* Report (23 arguments: 17, then the lengths of the model name, the description, one description
   entry, one tag-name entry, one PUNIT and one MUNIT): MODEL, DESCR, X, NM, NS, DESCRIPTIONS,
   TAGNAMES, PUNIT, MUNIT, MP, PC, WE, RPTFMT (its first four characters), not read, report unit,
   two arguments not read. */
QRORB_API void KAV_MEASRPT(const char* model, const char* descr, const double* x, const qr_int* nm, const qr_int* ns,
                           const char* descriptions, const char* tagnames, const char* punit, const char* munit,
                           const qr_int* mp, const qr_int* pc, const qr_int* we, const char* rptfmt,
                           const void* unused14, const qr_int* unit, const void* unused16, const void* unused17,
                           qr_len model_len, qr_len descr_len, qr_len descriptions_len, qr_len tag_len,
                           qr_len punit_len, qr_len munit_len);

/* Multiple-source selector. Residuals (6 arguments and the length of MODEL): MODEL (not read), X, F,
   n, m, layout code (1 by outlet; 2 to 5 by source; any other: nothing written). */
QRORB_API void KAV_MSRCRES(const char* model, const double* x, double* f, const qr_int* n, const qr_int* m,
                           const qr_int* layout, qr_len model_len);

/* Jacobian (21 arguments and the length of MODEL): MODEL, NVAR, NEQ, X, F, VAL, IA, JA, NDIR, DIRCOL,
   JOFF, WORK, LWORK, n, m, layout, GEN_OPT, a spare argument, MSGUNIT, IERR. */
QRORB_API void KAV_MSRCJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                           double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                           const qr_int* joff, double* work, const qr_int* lwork, const qr_int* n, const qr_int* m,
                           const qr_int* layout, const qr_int* gen_opt, const void* spare, const qr_int* msgunit,
                           qr_int* ierr, qr_len model_len);

/* Report (19 arguments: 14, then the lengths of MODEL, DESCR, one inlet description, one outlet
   description and RPTFMT): MODEL, DESCR, n, m, inlet descriptions (LD x n), outlet descriptions
   (m), LD, not read, layout, X, RPTFMT, not read, report unit, not read. */
QRORB_API void KAV_MSRCRPT(const char* model, const char* descr, const qr_int* n, const qr_int* m, const char* inlets,
                           const char* outlets, const qr_int* ld, const void* unused8, const qr_int* layout,
                           const double* x, const char* rptfmt, const void* unused12, const qr_int* unit,
                           const void* unused14, qr_len model_len, qr_len descr_len, qr_len inlet_len,
                           qr_len outlet_len, qr_len rptfmt_len);

QRORB_END_DECLS

#endif
