/* Reaction statements and their checks: the statement reader of reaction mechanisms, the
   element and duplicate checks of a parsed mechanism and the position of a component in a list.
   The look-up of special species by formula is in qrorb/species_lookup.h. */
#ifndef QRORB_REACTIONS_H
#define QRORB_REACTIONS_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* The most fields KAV_PARSEEQ stores of one statement; further fields are counted in NF only. */
#define KAV_PARSEEQ_MAX_FIELDS 200

/* Reads the next statement (one or more 80-character records of the file open on UNIT) and cuts
   it into fields at the NTOK tokens; CODES(k) is the token that ended field k, 0 for the last.
   LINE is advanced for every record tried. At end of file NF is 0 and the box is written.
   Text lengths: TOKENS' elements, then FIELDS' elements. */
QRORB_API void KAV_PARSEEQ(const qr_int* unit, qr_int* line, const qr_int* ntok, const char* tokens,
                           const qr_int* toklen, qr_int* codes, char* fields, qr_int* nf, qr_len tokens_len,
                           qr_len fields_len);

/* As KAV_PARSEEQ, storing at most MAXF fields: each further field and an end of file add one to
   IERR; NF still counts every field. */
QRORB_API void KAV_PARSEEQ2(const qr_int* unit, qr_int* line, const qr_int* ntok, const char* tokens,
                            const qr_int* toklen, qr_int* codes, char* fields, qr_int* nf, const qr_int* maxf,
                            qr_int* ierr, qr_len tokens_len, qr_len fields_len);

/* Element (C, H, O, N) and molecular-weight balance of every reaction (BALCHK) and components
   named twice in a reaction (DUPCHK): one ERROR box and one error per finding. Arguments 13 to
   15 are not read. */
QRORB_API void KAV_RXNCHECK(const char* model, const qr_int* ncomp, const qr_int* cids, const qr_int* nrxn,
                            const qr_int* rbegin, const qr_int* rcomp, const double* rcoef, const qr_int* pbegin,
                            const qr_int* pcomp, const double* pcoef, const qr_logical* balchk,
                            const qr_logical* dupchk, const void* unused13, const void* unused14,
                            const void* unused15, const qr_int* msgunit, qr_int* ierr, qr_len model_len);

/* POS = the first i in 1..N with LIST(i) = ID, else 0. */
QRORB_API void KAV_RCTIDX(const qr_int* n, const qr_int* list, const qr_int* id, qr_int* pos);

QRORB_END_DECLS

#endif
