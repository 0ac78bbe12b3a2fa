/* Property option-set store: the option-set descriptors (six 64-bit words each) that every
   property call names. The host fills the store; the library reads it with ORB_GET_VIREX. */
#ifndef QRORB_OPTIONSETS_H
#define QRORB_OPTIONSETS_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* The store: NSET option sets in use; descriptors 1 and 2 (OPSET, descriptor 1 first); PLEXOFF,
   the position in WKS_PLEX of a table of descriptors (0: the descriptors are those of OPSET);
   DEFSET, the default descriptor ORB_INIT_VIREX received. Zero when the library is loaded. */
typedef struct orb_virex {
  int64_t NSET;
  int64_t OPSET[2][6];
  int64_t PLEXOFF;
  int64_t DEFSET[6];
} orb_virex;

/* Words of a descriptor (word w is element w - 1). */
#define OPSET_DESC_SET 0        /* word 1: the option set */
#define OPSET_DESC_CHEMISTRY 2  /* word 3: the electrolyte chemistry, 0 without */
#define OPSET_DESC_SALTS_ONLY 3 /* word 4: 1 when only the chemistry's salts are packed out */
#define OPSET_DESC_FREE_WATER 4 /* word 5: the free-water option set */

QRORB_API extern orb_virex ORB_VIREX;
/* Host records beside the store; the library never reads or writes them. */
QRORB_API extern int64_t ORB_ATHEXT[4];
QRORB_API extern int64_t ORB_ATHIXT[12];

/* DEFSET := the property system's default descriptor, then reset. */
QRORB_API void ORB_INIT_VIREX(void);
/* Reset: NSET := 1, descriptor 1 := DEFSET, descriptor 2 := zeros, PLEXOFF := 0. */
QRORB_API void ORB_RESET_VIREX(void);
/* N = 1 or 2: NSET := N, the N descriptors of DESCS into OPSET from descriptor 1, PLEXOFF := 0;
   any other N: reset. */
QRORB_API void ORB_SET_VIREX(const qr_int* n, const qr_int* descs);
/* N = 1 or 2: NSET := N, descriptor N := DESC (PLEXOFF unchanged); any other N: reset. */
QRORB_API void ORB_SET_VIREXN(const qr_int* n, const qr_int* desc);
/* N > 0: NSET := N, PLEXOFF := OFFSET (OPSET unchanged); N <= 0: reset. */
QRORB_API void ORB_SET_VIREX_PLEX(const qr_int* n, const qr_int* offset);
/* Descriptor K (K < 2 means 1): from the work-array table when PLEXOFF is not 0, else from
   OPSET. Six zeros for a descriptor the store does not hold (K above 2 without a table, or a
   table entry outside the work array). */
QRORB_API void ORB_GET_VIREX(const qr_int* k, qr_int* desc);

QRORB_END_DECLS

#endif
