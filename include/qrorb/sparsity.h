/* Sparsity coordinate lists, count checks, work-array layout and sparsity reports.
   Descriptor arguments are arrays of fixed-length texts (one per equation or variable) whose
   length follows as a hidden argument. */
#ifndef QRORB_SPARSITY_H
#define QRORB_SPARSITY_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Appends (row, col) as entry count + 1. The caller sizes the arrays from the model's nonzero count. */
QRORB_API void KAV_NEXT_NZ(const qr_int* desc1, const qr_int* desc2, const qr_int* desc3, const qr_int* desc4,
                           const qr_int* row, qr_int* count, qr_int* rows, qr_int* cols, const qr_int* col);

/* Sorts a coordinate list in place by row, then column. */
QRORB_API void KAV_MSDSORT(const qr_int* unused, qr_int* rows, qr_int* cols, const qr_int* count);

/* Count checks: mode 1 compares a configured count with the host's, mode 2 an expected count
   with the produced one; a mismatch writes an ERROR box and counts one error. */
QRORB_API void KAV_MEQNCHK(const char* model, const qr_int* mode, const qr_int* a, const qr_int* b,
                           const qr_int* unused, const qr_int* unit, qr_int* errors, qr_len model_len);
QRORB_API void KAV_NVARCHK(const char* model, const qr_int* mode, const qr_int* a, const qr_int* b,
                           const qr_int* unused, const qr_int* unit, qr_int* errors, qr_len model_len);
QRORB_API void KAV_NZCHK(const char* model, const qr_int* mode, const qr_int* a, const qr_int* b,
                         const qr_int* unused, const qr_int* unit, qr_int* errors, qr_len model_len);

/* Lays out a model's three work arrays (4, 10 and 10 values) and reports short ones. */
QRORB_API void KAV_MDLPTR(const qr_int* mode, const qr_int* nc, const qr_int* n, const qr_int* s, qr_int* starts1,
                          qr_int* values2, qr_int* starts3, const qr_int* avail1, const qr_int* avail2,
                          const qr_int* avail3, qr_int* spare1, qr_int* spare2, qr_int* spare3, const qr_int* unused,
                          const qr_int* unit, qr_int* errors);

/* Sparsity-pattern profiler: records a nonzero; prints the profile. */
QRORB_API void KAV_SPRDATA(const qr_logical* eq_linear, const qr_logical* entry_linear, const qr_int* eq_class,
                           const qr_logical* entry_numerical, const qr_int* eq, const qr_int* var);
QRORB_API void KAV_SPRPROF(const qr_int* unused, const qr_int* columns, const char* var_desc, const char* eq_desc,
                           const qr_int* unit, qr_len var_desc_len, qr_len eq_desc_len);

/* Sparsity report of a coordinate list sorted by row. */
QRORB_API void KAV_SPRRPT(const qr_int* unit, const qr_int* nvar, const qr_int* neq, const qr_int* count,
                          const qr_int* rows, const qr_int* cols, const qr_logical* by_nonzero, const char* var_desc,
                          const char* eq_desc, qr_len var_desc_len, qr_len eq_desc_len);

QRORB_END_DECLS

#endif
