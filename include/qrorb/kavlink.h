/* Host bridge (kavlink): settings, statements, files, text and output channels. */
#ifndef QRORB_KAVLINK_H
#define QRORB_KAVLINK_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* ---- settings by name; names compare with trailing blanks ignored */
QRORB_API qr_int KAV_INT(const char* name, qr_len name_len);
QRORB_API double KAV_DBLE(const char* name, qr_len name_len);
/* Text setting, blank-padded into the result field; all blank when unset. */
QRORB_API void KAV_CHAR(char* result, qr_len result_len, const char* name, qr_len name_len);

QRORB_END_DECLS

#endif
