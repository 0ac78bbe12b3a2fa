// The bridge from the pseudo-component method settings to the user-replaceable recognition of
// user methods.
#pragma once

#include "qrorb/export.h"

namespace qrorb::startup {

// Asks the user routine (KAV_UPSEUDOP) about a method setting its caller did not recognise, for
// property code `code` (0 or below: not known). Method words are saved and restored around the
// call, so a refusal leaves them as they were and counts one error.
void user_method(bool printing, qr_int* passed, char* keyword, qr_len keyword_len, qr_int code, char* value,
                 qr_len value_len, qr_int* methods, qr_int* ierr);

}  // namespace qrorb::startup
