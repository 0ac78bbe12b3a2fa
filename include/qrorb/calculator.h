/* Calculator (MATH): typed operations, each a result stated as a function of its operands, or one
   operation interpreted from a list of reverse-Polish instructions; internal connections tie an
   operand of one operation to the result of another.

   Parameter arrays (filled by KAV_MATHCFG, kept by the host):
     NOPVAR(MAXOPS), OPTYPE(MAXOPS)   operands (result not counted) and type code of each operation
     CONN(3, MAXCONN)                 connection j in words 3(j-1) .. 3(j-1)+2
     VARDESC(MAXOPS, MAXVARS)         30-character texts, element (i, k) at i + (k-1) MAXOPS
     RESDESC(MAXOPS), OPDESC(MAXOPS)  30 and 65-character texts
     INSTR(LD, 3)                     instruction i: opcode, operand A, operand B in words
                                      i-1, i-1+LD, i-1+2 LD
   Variables: for each operation its operands, then its result.

   Interpreter codes: 0 none, 1 stack not empty at the end, 2 stack overflow, 3 pop from an empty
   stack, 4 division by zero; 5 an instruction, operand or connection outside the instance's
   arrays (a layout the reader refuses; shown as "Unknown Error Code"). */
#ifndef QRORB_CALCULATOR_H
#define QRORB_CALCULATOR_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Reads MODEL.CFG from the folder CFGPATH (27 arguments, then the lengths of CFGPATH, MODEL,
   TITLE, VARDESC (one element), RESDESC (one element), OPDESC (one element) and REPFMT). */
QRORB_API void KAV_MATHCFG(const char* cfgpath, const char* model, char* title, qr_int* nops, qr_int* nopvar,
                           qr_int* optype, qr_int* nconn, qr_int* conn, char* vardesc, char* resdesc, char* opdesc,
                           qr_int* instr, qr_int* ninstr, const qr_int* maxops, const qr_int* maxvars,
                           const qr_int* maxconn, const qr_int* maxinstr, const qr_int* rawconn, char* repfmt,
                           qr_int* gen_opt, const qr_int* nopt, qr_int* nvar, qr_int* neqn, qr_int* nnz,
                           const qr_int* extra, const qr_int* msgunit, qr_int* ierr, qr_len cfgpath_len,
                           qr_len model_len, qr_len title_len, qr_len vardesc_len, qr_len resdesc_len,
                           qr_len opdesc_len, qr_len repfmt_len);

/* Residuals (12 arguments). IERR: the interpreter's code in the interpreted mode (no row at all
   after a non-zero code); in the typed mode set only for a layout outside the arrays (code 5). */
QRORB_API void KAV_MATHRES(const double* x, double* f, const qr_int* nops, const qr_int* nopvar, const qr_int* optype,
                           const qr_int* nconn, const qr_int* conn, const qr_int* instr, const qr_int* ninstr,
                           const qr_int* ld, const void* unused11, qr_int* ierr);

/* Executes instructions 1 .. max(N, 1) of INSTR (leading dimension LD) on the variables X. */
QRORB_API void KAV_RPNINTRP(const qr_int* instr, const qr_int* n, const double* x, double* result, const qr_int* ld,
                            qr_int* ierr);

/* The interpreter's stack of ten values: a push onto a full stack sets IERR to 2; a pop from an
   empty one sets IERR to 3 and gives 0.0. */
QRORB_API void KAV_PUSHSTK(double* stack, qr_int* depth, const double* value, qr_int* ierr);
QRORB_API double KAV_POPSTK(double* stack, qr_int* depth, qr_int* ierr);

/* The interpreter's error box for CODE on UNIT (4 arguments and the length of NAME). */
QRORB_API void KAV_MATHERR(const char* name, const void* unused2, const qr_int* unit, const qr_int* code,
                           qr_len name_len);

/* Pattern of the instance (14 arguments and the length of MODEL): operation rows, then connection
   rows; count checks against NEQN and NNZ in mode 2. Entries past NNZ are counted, not stored. */
QRORB_API void KAV_MATHSPR(const char* model, const void* unused2, const qr_int* neqn, const qr_int* nnz,
                           qr_int* irow, qr_int* icol, const qr_int* nops, const qr_int* nopvar, const void* unused9,
                           const qr_int* nconn, const qr_int* conn, const void* unused12, const qr_int* msgunit,
                           qr_int* ierr, qr_len model_len);

/* Jacobian in the host's row-ordered pattern (25 arguments and the length of MODEL). */
QRORB_API void KAV_MATHJAC(const char* model, const qr_int* nvar, const qr_int* neqn, const double* x, double* f,
                           double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                           const qr_int* joff, double* work, const qr_int* lwork, const qr_int* nops,
                           const qr_int* nopvar, const qr_int* optype, const qr_int* nconn, const qr_int* conn,
                           const qr_int* instr, const qr_int* ninstr, const qr_int* ld, const qr_int* gen_opt,
                           const void* unused23, const qr_int* msgunit, qr_int* ierr, qr_len model_len);

/* Report on RPTUNIT (20 arguments, then the lengths of MODEL, TITLE and REPFMT). VARDESC,
   RESDESC and OPDESC are 30, 30 and 65 characters an element; VARDESC holds MAXOPS x MAXVARS of
   them. MAXVARS (argument 16, the place of the reader's limit) bounds the descriptions read: an
   operand past it, which a variable count the reader boxed keeps, is shown without one. A null
   MAXVARS reads a description for every operand. */
QRORB_API void KAV_MATHRPT(const char* model, const char* title, const char* repfmt, const double* x,
                           const qr_int* nops, const qr_int* nopvar, const qr_int* optype, const qr_int* nconn,
                           const qr_int* conn, const char* vardesc, const char* resdesc, const char* opdesc,
                           const void* unused13, const void* unused14, const qr_int* maxops, const qr_int* maxvars,
                           const void* unused17, const void* unused18, const qr_int* rptunit, const void* unused20,
                           qr_len model_len, qr_len title_len, qr_len repfmt_len);

QRORB_END_DECLS

#endif
