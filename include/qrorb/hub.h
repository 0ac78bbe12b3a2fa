/* Stream-structure inquiries (qrhub): the phases of a stream handle. The platform's handle of a
   stream is the position in WKS_PLEX of its stream-class record (0: a stream of one "MIXED"
   substream); each substream of the class is one phase of the stream. */
#ifndef QRORB_HUB_H
#define QRORB_HUB_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Number of phases of the stream H (its substream count; 1 for H = 0). */
QRORB_API qr_int HUB_NPHASE(const qr_int* h);
/* 0-based start of phase J's block in a packed phase array: every block holds one word per
   component of the flowsheet (WKS_NCOMP word 1) and nine more, phase after phase. -1 when J is
   not a phase of H. */
QRORB_API qr_int HUB_LPHASE(const qr_int* h, const qr_int* j);
/* Type code of phase J: the substream index its class gives it (1 for H = 0); 0 when J is not a
   phase of H. */
QRORB_API qr_int HUB_IPTYPE(const qr_int* h, const qr_int* j);
/* Identifier of phase J as two 8-byte words, the form KAV_INQ_SSID gives a substream's: the
   class's two name words ("MIXE" and "D", blank-padded, for H = 0); two blank words when J is
   not a phase of H. */
QRORB_API void HUB_PID(const qr_int* h, const qr_int* j, int64_t* id);

QRORB_END_DECLS

#endif
