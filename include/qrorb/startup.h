/* Library start-up: initialisation from the host settings, the initialisation file and the
   host's component data; the version text; the component look-up that ensures start-up ran. */
#ifndef QRORB_STARTUP_H
#define QRORB_STARTUP_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Runs start-up unless it is current (done, and the host's re-initialisation flag still set).
   *ierr is the caller's running error count; this start-up's own errors are added to it, and
   100 more when there were any. */
QRORB_API void KAV_ORBINIT(qr_int* ierr);
/* As KAV_ORBINIT; a true FORCE runs start-up even when it is current. */
QRORB_API void KAV_ORBINITEX(qr_int* ierr, const qr_logical* force);
/* C-callable start-up with a counter passed by value; the count is not handed back. */
QRORB_API void kav_orbinit_c(int64_t ierr);
/* The version text, blank-padded (cut when the field is shorter). */
QRORB_API void KAV_ORBVER(char* version, qr_len version_len);
QRORB_API void KAV_ORBSVI(void);
/* Component index of a name or abbreviation after making sure start-up has succeeded once. */
QRORB_API void KAV_COMPLOAD(const char* name, qr_int* index, qr_int* ierr, qr_len name_len);

QRORB_END_DECLS

#endif
