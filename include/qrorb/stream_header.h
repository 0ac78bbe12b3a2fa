/* Stream header (SVHDR): the streams entering and leaving a model of the SELVA stream family,
   one variable block for all of them and one equation fixing its last variable at 1.

   Per side (inlet, outlet): material-stream and information-stream counts, names and kinds, and
   for each material stream its component count and a column of MAXNC component indices (tables
   of MAXSTR columns). STYPE is 1 for the FLOW form and -1 for the FRACTION form.

   KAV_SVHD2CFG reads one INLET or OUTLET statement; argument 25 carries MAXSTR, the capacity of
   the side's tables (a stream number outside 1..MAXSTR, or a count above it, is refused). A
   capacity of 0 or less is taken as not given: stream numbers and counts up to 9999, the largest a
   four-character word holds, are then accepted, and the tables must hold them.

   KAV_SVHDRCFG returns no sizes when its file cannot be opened. */
#ifndef QRORB_STREAM_HEADER_H
#define QRORB_STREAM_HEADER_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* 33 arguments, then the lengths of arguments 1, 2, 3, 10, 11, 12, 13, 14, 15, 16 and 25. */
QRORB_API void KAV_SVHDRCFG(const char* cfgpath, const char* model, char* descr, const qr_int* maxstr,
                            const qr_int* unused5, qr_int* nin_mat, qr_int* nout_mat, qr_int* nin_info,
                            qr_int* nout_info, char* in_mat_names, char* out_mat_names, char* in_info_names,
                            char* out_info_names, char* in_info_types, char* out_info_types, char* cnames, qr_int* nc,
                            qr_int* comps, const qr_int* maxnc, qr_int* in_nc, qr_int* in_comps, qr_int* out_nc,
                            qr_int* out_comps, qr_int* stype, char* rptfmt, qr_int* gen_opt, const qr_int* nopt,
                            qr_int* nvar, qr_int* neq, qr_int* nnz, const qr_int* extra, const qr_int* msgunit,
                            qr_int* ierr, qr_len cfgpath_len, qr_len model_len, qr_len descr_len,
                            qr_len in_mat_names_len, qr_len out_mat_names_len, qr_len in_info_names_len,
                            qr_len out_info_names_len, qr_len in_info_types_len, qr_len out_info_types_len,
                            qr_len cnames_len, qr_len rptfmt_len);

/* 28 arguments, then the lengths of arguments 1, 3, 6, 13, 19, 20 and 21. Argument 13 holds the
   statement's words from the second on (four words of argument 14's length). */
QRORB_API void KAV_SVHD2CFG(const char* model, const qr_int* name_len, char* cnames, qr_logical* handled,
                            const qr_int* unit, const char* text, const qr_int* textlen, qr_int* line,
                            const qr_int* unused9, const qr_int* unused10, const qr_int* vfirst, const qr_int* vlast,
                            const char* words, const qr_int* word_len, const qr_int* unused15, const qr_int* unused16,
                            qr_int* nmat, qr_int* ninfo, char* mat_names, char* info_names, char* info_types,
                            const qr_int* maxnc, qr_int* stream_nc, qr_int* stream_comps, const qr_int* maxstr,
                            const qr_int* unused26, const qr_int* msgunit, qr_int* ierr, qr_len model_len,
                            qr_len cnames_len, qr_len text_len, qr_len words_len, qr_len mat_names_len,
                            qr_len info_names_len, qr_len info_types_len);

/* Sizes of the variable block: NVAR, NEQ = 1, NNZ = 1 (14 arguments). */
QRORB_API void KAV_SVHDRNMZ(const qr_int* nin_mat, const qr_int* nout_mat, const qr_int* in_nc,
                            const qr_int* in_comps, const qr_int* out_nc, const qr_int* out_comps,
                            const qr_int* nin_info, const qr_int* nout_info, const qr_int* stype,
                            const qr_int* gen_opt, const qr_int* maxnc, qr_int* nvar, qr_int* neq, qr_int* nnz);

/* F(1) = X(NVAR) - 1 (14 arguments; 2, 3 and 14 are read). */
QRORB_API void KAV_SVHDRRES(const void* a1, const double* x, double* f, const void* a4, const void* a5,
                            const void* a6, const void* a7, const void* a8, const void* a9, const void* a10,
                            const void* a11, const void* a12, const void* a13, const qr_int* nvar);

/* The single Jacobian value, 1 (row 1, column NVAR); the fourth argument is written. */
QRORB_API void KAV_SVHDRJAC(const void* a1, const void* a2, const void* a3, double* values);

QRORB_END_DECLS

#endif
