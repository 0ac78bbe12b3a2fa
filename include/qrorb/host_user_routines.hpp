// Host API of the data manager's user routines: what a host (qrorb-run, a test) registers under
// a name so that the library can find it with WKS_FPFNDI2 and call it with WKS_DOCALL. Names are
// looked up in this registry only: no name ever reaches the dynamic loader.
#pragma once

#include <cstdint>
#include <string_view>

#include "qrorb/export.h"
#include "qrorb/wksmgr.h"

namespace qrorb::host {

// Registers (or replaces) the routine under a name of at most 8 characters, compared upper-cased
// with trailing blanks ignored; returns false for a longer or empty name or a null routine.
QRORB_API bool register_user_routine(std::string_view name, qr_user_routine routine);
// Number of WKS_FPFNDI2 look-ups made since the registry was last cleared.
QRORB_API std::int64_t user_routine_lookups();
// Forgets every registered routine and the look-up count (reset_plex does this too).
QRORB_API void clear_user_routines();

}  // namespace qrorb::host
