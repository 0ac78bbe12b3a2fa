// Bounds-checked reads of the host's records in the shared work array. A position the host
// records hold may be anything; a read outside WKS_PLEX gives 0 instead of touching memory.
#pragma once

#include <cstdint>

#include "qrorb/wksmgr.h"

namespace qrorb::startup {

inline bool in_plex(std::int64_t position) { return position >= 1 && position <= QRORB_PLEX_WORDS; }
inline std::int64_t plex_int(std::int64_t position) { return in_plex(position) ? WKS_PLEX[position - 1].i : 0; }
inline double plex_real(std::int64_t position) { return in_plex(position) ? WKS_PLEX[position - 1].r : 0.0; }

// Position of word 1 of the integer (real) record of a handle; 0 when the handle is 0 or unknown.
inline std::int64_t locate_int(std::int64_t handle) { return handle == 0 ? 0 : WKS_LOCATI(&handle); }
inline std::int64_t locate_real(std::int64_t handle) { return handle == 0 ? 0 : WKS_LOCATR(&handle); }

// Word j (from 1) of a record at a position.
inline std::int64_t record_int(std::int64_t position, std::int64_t j) {
  return position == 0 ? 0 : plex_int(position + j - 1);
}
inline double record_real(std::int64_t position, std::int64_t j) {
  return position == 0 ? 0.0 : plex_real(position + j - 1);
}

}  // namespace qrorb::startup
