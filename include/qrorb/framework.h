/* Model framework services: general options and common configuration keywords, configuration
   field readers and text utilities. Conventions as in kavlink.h: every argument by pointer, text
   lengths as hidden trailing arguments in the order of the text arguments, positions from 1. */
#ifndef QRORB_FRAMEWORK_H
#define QRORB_FRAMEWORK_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* ---- general options (GEN_OPT: integer words counted from 0, at least 33 of them) */

/* Resets an instance: title blank, report format "FULL", words 0 to nopt-1 of GEN_OPT zero, then
   words 0 to 32 to their defaults (whatever nopt is). */
QRORB_API void KAV_GENINIT(char* title, char* report_format, qr_int* gen_opt, const qr_int* nopt, qr_len title_len,
                           qr_len report_format_len);

/* Handles one statement of the keywords common to all models. words: at least four words of
   words_len (4) characters as KAV_KEYWORD returns them. handled: -1 when the statement is one of these
   keywords (also when its value is invalid), 0 otherwise. kfirst, kend and extra are passed through
   and not read. An invalid value counts one error and writes a box to msg_unit. */
QRORB_API void KAV_GENCFG(const char* cfg_name, const qr_int* name_len, qr_logical* handled, const char* line,
                          const qr_int* line_used, const qr_int* line_no, const qr_int* kfirst, const qr_int* kend,
                          const qr_int* vfirst, const qr_int* vlast, const char* words, char* title,
                          char* report_format, qr_int* gen_opt, const qr_int* extra, const qr_int* msg_unit,
                          qr_int* ierr, qr_len cfg_name_len, qr_len line_len, qr_len words_len, qr_len title_len,
                          qr_len report_format_len);

/* Sparsity-pattern option: direction 1 writes the name of the code into text; any other direction
   reads the code from text (only when the setting "PBS" is 2; otherwise the code becomes 0). An
   unknown word adds one to ierr and leaves the code; nothing is written to any unit. */
QRORB_API void KAV_GETSPARS(const qr_int* direction, char* text, qr_int* code, qr_int* ierr, qr_len text_len);

/* ---- configuration field readers
   A comma-separated list of values that starts at the field field_start..field_end of line(1:used)
   and goes on over further lines of the file on unit while a line ends with a comma. values(1..capacity)
   and count are reset first. used, line_no, field_start and field_end are updated as lines are read
   (each new line is read into line, upper-cased). A first field that holds a comma ends before it.
   Errors (each adds one to ierr): an empty field or a value beyond capacity (no message), a continued
   field that starts with a letter, the end of the file inside the list, and a continuation line whose
   text runs past column 80 (read up to column 80) (boxes to the units of the settings "STD" and "OUT"). */
QRORB_API void KAV_READDBLE(const qr_int* unit, char* line, qr_int* used, qr_int* line_no, qr_int* field_start,
                            qr_int* field_end, double* values, qr_int* count, const qr_int* capacity, qr_int* ierr,
                            qr_len line_len);
QRORB_API void KAV_READINT(const qr_int* unit, char* line, qr_int* used, qr_int* line_no, qr_int* field_start,
                           qr_int* field_end, qr_int* values, qr_int* count, const qr_int* capacity, qr_int* ierr,
                           qr_len line_len);

/* ---- text utilities */
/* Every "_" becomes "-". */
QRORB_API void KAV_BAR2DASH(char* text, qr_len text_len);
/* Every blank or NUL between the first and the last non-blank character becomes "_". */
QRORB_API void KAV_BLNK2BAR(char* text, qr_len text_len);
/* Removes the blanks and NULs between the first and the last non-blank character, packing the rest
   towards the first one and blank-filling the freed end. */
QRORB_API void KAV_RMBLNK(char* text, qr_len text_len);
/* Centres the source (without trailing blanks, cut to width) in the first width characters of the
   blank destination; an odd remainder falls to the right. A width beyond the destination is taken
   as the destination's length. */
QRORB_API void KAV_STRCENT(char* destination, const char* source, const qr_int* width, qr_len destination_len,
                           qr_len source_len);
/* Reorders index(1..n) so that names(index(i)) ascend (not stable). Every index must lie in 1..n;
   otherwise nothing changes. */
QRORB_API void KAV_STRSORT(const char* names, qr_int* index, const qr_int* n, qr_len names_len);
/* Position of key in the ascending list(1..n), trying *position first; 0 and one error when absent;
   a blank key counts one error and leaves *position. */
QRORB_API void KAV_STRSRCH(const char* list, const qr_int* n, const char* key, qr_int* position, qr_int* ierr,
                           qr_len list_len, qr_len key_len);
/* Ascending bubble sorts in place; equal elements keep their order. */
QRORB_API void KAV_COLSORT(qr_int* list, const qr_int* n);
QRORB_API void KAV_DBLESORT(double* list, const qr_int* n);

QRORB_END_DECLS

#endif
