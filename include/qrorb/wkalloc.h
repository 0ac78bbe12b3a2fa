/* Work-array allocator (wkalloc): scratch slices of WKS_PLEX above the host's part.
   A slice is given as the position in WKS_PLEX of its first word (word p is WKS_PLEX[p - 1]); it is
   the caller's alone until freed, and zeroed when handed out. Real and integer slices come from one
   pool. When no free range is large enough the result is 0 and an ERROR box goes to the unit of the
   setting "ERR"; slices never overlap. Freeing sets the caller's position to 0; freeing 0 does
   nothing; freeing a position that is not a live slice writes an ERROR box and changes nothing. */
#ifndef QRORB_WKALLOC_H
#define QRORB_WKALLOC_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

QRORB_API qr_int WKA_DMALLOC(const qr_int* n);
QRORB_API qr_int WKA_IMALLOC(const qr_int* n);
QRORB_API void WKA_DFREE(qr_int* position);
QRORB_API void WKA_IFREE(qr_int* position);

QRORB_END_DECLS

#endif
