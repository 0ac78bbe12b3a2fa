/* Jacobian pass services: how many passes a Jacobian evaluation needs, how wide each is,
   seeding one pass and gathering its derivatives into the host's row-ordered pattern. */
#ifndef QRORB_JACOBIAN_H
#define QRORB_JACOBIAN_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* The most directions one derivative-twin call may carry: 100. */
QRORB_API qr_int KAV_MAXGROUP(void);

/* The fewest passes that keep every pass within KAV_MAXGROUP directions, minus one. */
QRORB_API qr_int KAV_JACNPASS(const qr_int* ndir);

/* Directions per pass for ndir directions in npass passes: the ceiling of ndir / npass. */
QRORB_API qr_int KAV_JACPSIZE(const qr_int* ndir, const qr_int* npass);

/* Prepares pass ipass of npass: moves the direction window, clears the work array from
   clear_first through the end of the seed block and seeds the variables whose direction lies
   in the window. */
QRORB_API void KAV_JACSEED(qr_int* width, qr_int* offset, qr_int* bound, const qr_int* npass, const qr_int* nvar,
                           double* work, const qr_int* dir_map, const qr_int* seed_base, const qr_int* ld,
                           const qr_int* ipass, const qr_int* clear_first, const qr_int* clear_len,
                           const qr_int* ndir);

/* Copies the residual derivatives of the current window into the pattern's values. */
QRORB_API void KAV_JACSCAT(const qr_int* offset, const qr_int* bound, const qr_int* nrows, const qr_int* resid_base,
                           const double* work, const qr_int* dir_map, const qr_int* ld, const qr_int* row_starts,
                           const qr_int* columns, const qr_int* col_offset, double* values);

QRORB_END_DECLS

#endif
