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
QRORB_API extern double WKS_RGLOB[64];     /* word 1: the value that marks a real as not given;
                                              word 2: the smallest sum treated as positive */
#define QRORB_RGLOB_SMALLEST_SUM 1.0e-20     /* word 2 after a reset */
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

/* User routines registered with the data manager by name (at most 8 characters, such as
   "WKA_UHEA"). A registered routine receives the caller's two name words and the 79 argument
   pointers of WKS_DOCALL in order. */
typedef void (*qr_user_routine)(const int64_t* name_words, void* const* args);
#define QRORB_USER_ROUTINE_ARGS 79

/* Looks up the routine named by the two blank-padded 8-character words NAME (NWORDS words are
   read, at most 2): HANDLE becomes 0 when no routine is registered under the name, otherwise a
   nonzero handle WKS_DOCALL accepts. */
QRORB_API void WKS_FPFNDI2(qr_int* handle, const int64_t* name, const qr_int* nwords);
/* Packs the first COUNT characters of TEXT (at most 16, blank-padded) into two integer words;
   USED receives the number of characters packed. */
QRORB_API void WKS_CS2INT(const qr_int* count, const char* text, qr_int* used, int64_t* words, qr_len text_len);
/* Calls the routine of HANDLE with the name words and the 79 arguments; an unknown handle
   calls nothing. */
QRORB_API void WKS_DOCALL(const qr_int* handle, const int64_t* name_words, void* a1, void* a2, void* a3, void* a4,
                          void* a5, void* a6, void* a7, void* a8, void* a9, void* a10, void* a11, void* a12,
                          void* a13, void* a14, void* a15, void* a16, void* a17, void* a18, void* a19, void* a20,
                          void* a21, void* a22, void* a23, void* a24, void* a25, void* a26, void* a27, void* a28,
                          void* a29, void* a30, void* a31, void* a32, void* a33, void* a34, void* a35, void* a36,
                          void* a37, void* a38, void* a39, void* a40, void* a41, void* a42, void* a43, void* a44,
                          void* a45, void* a46, void* a47, void* a48, void* a49, void* a50, void* a51, void* a52,
                          void* a53, void* a54, void* a55, void* a56, void* a57, void* a58, void* a59, void* a60,
                          void* a61, void* a62, void* a63, void* a64, void* a65, void* a66, void* a67, void* a68,
                          void* a69, void* a70, void* a71, void* a72, void* a73, void* a74, void* a75, void* a76,
                          void* a77, void* a78, void* a79);

QRORB_END_DECLS

#endif
