/* Host bridge (kavlink): settings, statements, files, text and output channels.

   Conventions: every argument by pointer; text arguments are blank-padded fields whose lengths
   follow as hidden qr_len arguments after the last ordinary argument, in the order of the text
   arguments; a routine returning text takes (result, result_len) first. Positions in a text count
   from 1. An argument documented as "optional" may be NULL (absent); a limit n restricts a text
   routine to the first n characters of its text (never beyond the field). Logicals: true = -1,
   false = 0. Messages of the bridge are boxes on the unit of the setting "ERR". */
#ifndef QRORB_KAVLINK_H
#define QRORB_KAVLINK_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* ---- settings by name; names compare with trailing blanks ignored */
QRORB_API qr_int KAV_INT(const char* name, qr_len name_len);
QRORB_API double KAV_DBLE(const char* name, qr_len name_len);
/* Text setting, blank-padded into the result field; all blank when unset. */
QRORB_API void KAV_CHAR(char* result, qr_len result_len, const char* name, qr_len name_len);

/* ---- files on unit numbers
   The file name is the directory (blank: none; a "/" is put between it and the stem unless it
   ends in "/" or "\"), the stem and, when the extension is not blank, "." and the extension, each
   without surrounding blanks. No shell, no expansion of any kind.
   Options are comma-separated, blanks ignored around "=" and ",":
     READONLY            read an existing file
     STATUS=OLD          the file must exist; read it (or append to it with ACCESS=APPEND)
     STATUS=UNKNOWN      write the file from the start, creating it (or append with ACCESS=APPEND)
     STATUS=NEW          as UNKNOWN, but the file must not exist
     STATUS=REPLACE      as UNKNOWN
     ACCESS=APPEND | ACCESS=SEQUENTIAL
   Status: 0 opened; 1 the file could not be opened (missing, unreadable, exists for NEW);
   2 options not understood; 3 blank file name. */
QRORB_API void KAV_OPEN(const qr_int* unit, const char* directory, const char* stem, const char* extension,
                        const char* options, qr_int* status, qr_len directory_len, qr_len stem_len,
                        qr_len extension_len, qr_len options_len);
/* Options "STATUS=KEEP" or blank. Status: 0 closed; 1 the unit was not open; 2 options not understood
   (the unit stays open). */
QRORB_API void KAV_CLOSE(const qr_int* unit, const char* options, qr_int* status, qr_len options_len);
/* Inquiry by file name (joined as for KAV_OPEN). The only inquiry is "EXIST": answer true when the
   file exists. The text argument is not used. Status 0, or 2 for any other inquiry (answer false). */
QRORB_API void KAV_INQUIRE(const qr_int* unit, const char* directory, const char* stem, const char* extension,
                           const char* inquiry, char* text, qr_logical* answer, qr_int* status, qr_len directory_len,
                           qr_len stem_len, qr_len extension_len, qr_len inquiry_len, qr_len text_len);

/* ---- configuration statements
   KAV_KEYWORD reads the next statement of a configuration file open on the unit, one statement a
   line: "keyword words = value". Blank lines and lines whose first non-blank character is "!" are
   passed over; on a statement line the text from the first "!" on is a comment. Records are read
   from the unit's current position (the same position as the run time's record reads), one
   record at a time, never ahead.
   Results:
     words    max(nwords, 4) words of words_len characters: the first four characters of each
              blank-separated word of the keyword part (before "=", without a parenthesised part),
              upper-cased and blank-padded; missing words blank. At least four words are written
              because the common keywords (KAV_GENCFG) look at the fourth.
     eof      true at the end of the file (all other results blank or 0), false otherwise.
     text     the statement's line as read (case kept), blank-padded to its field.
     vfirst, vlast  first and last column of the value: the text after "=" without surrounding blanks
              and without the comment; vlast = vfirst - 1 when the value is empty or there is no "=".
     pfirst, plast  first and last column inside the keyword's parenthesised part ("TAG(2,3)");
              pfirst = 0 when the keyword has none.
     kfirst, kend   first and last column of the keyword part.
     textlen  the statement's used length: the column of its last non-blank character before any comment.
     line     in/out: one is added for every record read.
     ierr     in/out: one is added (with a box) when the unit is not open for reading and when a
              statement runs past the text field (the rest of the line is not read). */
QRORB_API void KAV_KEYWORD(const qr_int* unit, const qr_int* nwords, char* words, qr_logical* eof, char* text,
                           qr_int* vfirst, qr_int* vlast, qr_int* pfirst, qr_int* plast, qr_int* kfirst, qr_int* kend,
                           qr_int* textlen, qr_int* line, qr_int* ierr, qr_len words_len, qr_len text_len);

/* Item `item` (1, 2, ...) of the comma-separated list between the columns pfirst and plast of the
   statement, without surrounding blanks, into the result field; blank when pfirst < 1 or there is no
   such item. An item longer than the result field is cut, with one error and a box (line number shown). */
QRORB_API void KAV_RDPAREN(const char* statement, const qr_int* line, const qr_int* pfirst, const qr_int* plast,
                           char* result, const qr_int* item, qr_int* ierr, qr_len statement_len, qr_len result_len);

/* Names listed from column first to column last of the text (its first textlen characters count),
   separated by commas or blanks; when the character after column last is a comma, that was the
   first field only and the list runs on to column textlen. The names go into the array names
   (elements of names_len characters; a longer name is cut to the element). When the list ends
   with a comma and unit > 0, the list goes on with the next lines of the file on the unit (line + 1
   each; lines whose first non-blank is "!" are passed over; a blank line or the end of the file
   ends the list, the end of the file with one error and the box "Unexpected END-OF-FILE found after
   line N ... Processing halted." on the "ERR" channel; a unit not open for reading, one error and
   its box). More names than capacity: the first capacity are kept and one error is counted, with
   no message: callers report it from the error counter. */
QRORB_API void KAV_READNAME(const qr_int* unit, const char* text, const qr_int* textlen, qr_int* line,
                            const qr_int* first, const qr_int* last, char* names, qr_int* count,
                            const qr_int* capacity, qr_int* ierr, qr_len text_len, qr_len names_len);

/* The first four characters of the next blank-separated word of the text from *position on (within
   the optional limit), blank-padded into the result; all blank when no word is left. *position moves
   to the column after that word (after the limit when no word is left). */
QRORB_API void KAV_GETKEYW(char* result, qr_len result_len, const char* text, qr_int* position, const qr_int* limit,
                           qr_len text_len);

/* Splits the statement that begins at column *first (moved to its first non-blank) of line(1:lineend):
     keyend         last column of the keyword part, which ends before the first "=", "(", ",", quote
                    or the statement's end;
     pfirst, plast  inside of a parenthesised part of the keyword (pfirst = 0 when none);
     valfirst, valend  the value after "=", without surrounding blanks (valend = valfirst - 1 when empty);
     stmtend        the last column before the comma that ends the statement (commas inside quotes or
                    parentheses do not), or lineend.
   line_no and unit are not used (kept for the callers' argument lists). One error is counted for an
   empty keyword part or an unclosed quote; no messages. */
QRORB_API void KAV_PARSEBF(const char* line, const qr_int* lineend, qr_int* first, qr_int* keyend, qr_int* pfirst,
                           qr_int* plast, qr_int* valfirst, qr_int* valend, qr_int* stmtend, const qr_int* line_no,
                           const qr_int* unit, qr_int* ierr, qr_len line_len);

/* Splits a path (without extension) at its last "/" or "\": the directory keeps that separator, the
   file name is the rest; no separator: blank directory. A part longer than its field is cut, with one error. */
QRORB_API void KAV_EXTRACT(const char* path, char* directory, char* file, qr_int* ierr, qr_len path_len,
                           qr_len directory_len, qr_len file_len);

/* ---- text */
/* Column of the last non-blank character; 0 for an all-blank text. KAV_STRLENB takes an optional limit. */
QRORB_API qr_int KAV_STRLEN(const char* text, qr_len text_len);
QRORB_API qr_int KAV_STRLENB(const char* text, const qr_int* limit, qr_len text_len);
QRORB_API void KAV_LTRIM(char* result, qr_len result_len, const char* text, qr_len text_len);
QRORB_API void KAV_UPPER(char* result, qr_len result_len, const char* text, qr_len text_len);
QRORB_API void KAV_LOWER(char* result, qr_len result_len, const char* text, qr_len text_len);
/* Value of the first item of the text (items end at a blank or a comma); 0 when it is not a number
   (an integer for KAV_ATOI; for KAV_ATOD a real, with exponent letter E or D). */
QRORB_API qr_int KAV_ATOI(const char* text, qr_len text_len);
QRORB_API double KAV_ATOD(const char* text, qr_len text_len);
/* Whether the character at the optional position (default 1) is a decimal digit / a letter. */
QRORB_API qr_logical KAV_ISDIGIT(const char* text, const qr_int* position, qr_len text_len);
QRORB_API qr_logical KAV_ISLETTER(const char* text, const qr_int* position, qr_len text_len);
/* Column of the first occurrence of the pattern (its whole field) in the text, searched from the
   optional start (default 1) within the optional limit; 0 when absent. */
QRORB_API qr_int KAV_QINDEX(const char* text, const char* pattern, const qr_int* limit, const qr_int* start,
                            qr_len text_len, qr_len pattern_len);
/* Column of the first blank (KAV_NEXTB) or non-blank (KAV_NEXTC) character at or after *start,
   within the optional limit; 0 when there is none. */
QRORB_API qr_int KAV_NEXTB(const char* text, const qr_int* start, const qr_int* limit, qr_len text_len);
QRORB_API qr_int KAV_NEXTC(const char* text, const qr_int* start, const qr_int* limit, qr_len text_len);

/* ---- output and interaction */
/* Starts a new page on the unit: one line holding a form feed. */
QRORB_API void KAV_PAGE(const qr_int* unit);
/* Writes lines 1 to L of the array (elements of lines_len characters, trailing blanks dropped), L being
   the last of the first count lines that is not blank, to each channel of the comma-separated list
   ("ERR", "RPT", "STD,ERR"): the unit of the integer setting of that name, standard output when unset. */
QRORB_API void KAV_WRITE(const char* channels, const char* lines, const qr_int* count, qr_len channels_len,
                         qr_len lines_len);
/* Returns at once: the stand-in never waits for a user. */
QRORB_API void KAV_PAUSE(void);
/* The answer the host set (qrorb::host::set_answer), or the default answer when it set none; never waits. */
QRORB_API void KAV_CHARANS(char* result, qr_len result_len, const char* prompt, const char* default_answer,
                           qr_len prompt_len, qr_len default_len);

QRORB_END_DECLS

#endif
