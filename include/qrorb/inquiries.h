/* Phase, substream and chemistry inquiries over the host's stream-class and chemistry records
   in WKS_PLEX, and the record CHEMISTRY_IDX. Logical results: true -1, false 0. */
#ifndef QRORB_INQUIRIES_H
#define QRORB_INQUIRIES_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Counts and absolute WKS_PLEX positions of the chemistry record last asked about,
   18 words counted from 0 (word w is CHEMISTRY_IDX[w]). */
QRORB_API extern qr_int CHEMISTRY_IDX[18];

QRORB_API qr_logical KAV_ISFLASH(const qr_int* phase, const qr_int* water, const qr_int* chem);
QRORB_API qr_logical KAV_ISTRUE(const qr_int* phase, const qr_int* chem);
QRORB_API qr_logical KAV_ISLIQUID(const qr_int* phase);
QRORB_API qr_logical KAV_ISVAPOR(const qr_int* phase);
QRORB_API qr_int KAV_NPHASE(const qr_int* phase, const qr_int* water);
QRORB_API qr_int KAV_NPHASE1(const qr_int* phase, const qr_int* water, const qr_int* chem, const qr_int* chem_pos);
QRORB_API qr_logical KAV_ISSOLID(const qr_int* chem, const qr_int* chem_pos);
QRORB_API void KAV_INQ_CHEMISTRY(const qr_int* chem_pos, const qr_int* ncomp);
QRORB_API void KAV_INQ_NSUBS(const qr_int* class_pos, qr_int* nsubs);
QRORB_API void KAV_INQ_SSNAME(const qr_int* class_pos, const qr_int* k, char* name, qr_len name_len);
QRORB_API void KAV_INQ_SSID(const qr_int* class_pos, const qr_int* k, int64_t* id);
QRORB_API void KAV_INQ_SSIDX(const qr_int* class_pos, const qr_int* k, qr_int* index);
QRORB_API void KAV_INQ_LSTREAM(const qr_int* nsubs, const qr_int* ncomps, const qr_int* base, const qr_int* extra,
                               qr_int* length);

QRORB_END_DECLS

#endif
