/* Positions of the special species (H2, H2O, CO, CO2, H2S, N2, O2, CH4, AR, named by formula in
   upper case) in a component list. */
#ifndef QRORB_SPECIES_LOOKUP_H
#define QRORB_SPECIES_LOOKUP_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* POS: the species' position in CIDS, 0 when the word is not known or the species is not in
   the list (water: the property system's position of water in the list). */
QRORB_API void KAV_SPCIDX(const qr_int* ncomp, const qr_int* cids, const char* word, qr_int* pos, qr_len word_len);

/* As KAV_SPCIDX, but a species in the database and not in the list gives minus its database
   index. */
QRORB_API void KAV_SPCIDX2(const qr_int* ncomp, const qr_int* cids, const char* word, qr_int* pos, qr_len word_len);

QRORB_END_DECLS

#endif
