/* Data manager (wksmgr): the shared work array and the host's records. */
#ifndef QRORB_WKSMGR_H
#define QRORB_WKSMGR_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* One 64-bit word of the work array, read as an integer or as a real at the same position. */
typedef union qr_word {
  int64_t i;
  double r;
} qr_word;

/* Number of words in WKS_PLEX. Words are counted from 1: word p is WKS_PLEX[p - 1]. */
#define QRORB_PLEX_WORDS 4000000

QRORB_API extern qr_word WKS_PLEX[QRORB_PLEX_WORDS];

/* Host records, words counted from 1 (word j is element j - 1). */
QRORB_API extern double WKS_RGLOB[64];     /* word 1: the value that marks a real as not given */
QRORB_API extern int64_t WKS_NCOMP[64];    /* word 1: components; word 12: water index wanted */
#define WKS_NCOMP_COMPONENTS 0             /* element of word 1 */
#define WKS_NCOMP_WATER 11                 /* element of word 12 */
QRORB_API extern int64_t WKS_IPOFF1[1024]; /* word 725: offset of the per-component marks, or 0 */
QRORB_API extern int64_t WKS_PPRIV[64];    /* word 13: water-solubility check active when 1 */
QRORB_API extern int64_t WKS_PPCTBL[64];   /* word 1: handle of the component table */
QRORB_API extern int64_t WKS_BK10[64];
QRORB_API extern int64_t WKS_DBGOUT[64];

/* Position in WKS_PLEX of the first word of the integer (real) record with the given handle;
   0 when the handle is unknown. */
QRORB_API qr_int WKS_LOCATI(const qr_int* handle);
QRORB_API qr_int WKS_LOCATR(const qr_int* handle);

QRORB_END_DECLS

#endif
