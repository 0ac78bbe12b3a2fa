/* The language run time's numbered units, as the library uses them: formatted lines out,
   records in, and the orderly stop of the run. Unit 6 is the process's standard output. */
#ifndef QRORB_RUNTIME_H
#define QRORB_RUNTIME_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Writes one line (a newline is added) to a unit. A unit nobody bound goes to standard output. */
QRORB_API void qrorb_rt_write_line(qr_int unit, const char* text, qr_len len);

/* Reads the next record of a unit opened for reading into a blank-padded field.
   Returns 0 on success, -1 at end of file, a positive value when the unit is not open for reading. */
QRORB_API qr_int qrorb_rt_read_record(qr_int unit, char* record, qr_len len);

/* Opens a file on a unit for reading (readonly != 0) or writing; returns 0 when opened. */
QRORB_API qr_int qrorb_rt_open(qr_int unit, const char* path, qr_len len, qr_int readonly, qr_int append);

/* Closes a unit; returns 0 when it was open. */
QRORB_API qr_int qrorb_rt_close(qr_int unit);

/* Whether a unit is open (1) or not (0). */
QRORB_API qr_int qrorb_rt_is_open(qr_int unit);

/* Rewinds a unit: a file open for reading is read again from its first record, a file open for
   writing is written again from the start (its old contents discarded), a buffer is emptied.
   Returns 0 when the unit is open. */
QRORB_API qr_int qrorb_rt_rewind(qr_int unit);

/* The orderly stop of the run: writes the stop code (when not blank) and ends the process,
   unless the host installed its own stop handler. */
QRORB_API void qrorb_rt_stop(const char* code, qr_len len);

QRORB_END_DECLS

#endif
