// Bounds-checked reads of the host's records in the shared work array, for every subsystem.
// A position the host's records hold may be anything; a read outside WKS_PLEX gives 0 instead
// of touching memory, and a record position below 1 is no record.
#pragma once

#include <cstdint>

#include "qrorb/wksmgr.h"

namespace qrorb::hostview {

inline bool in_plex(std::int64_t position) { return position >= 1 && position <= QRORB_PLEX_WORDS; }
// Whether words first .. first + count - 1 all lie inside the work array (count >= 1).
inline bool in_plex(std::int64_t first, std::int64_t count) {
  return count >= 1 && in_plex(first) && count - 1 <= QRORB_PLEX_WORDS - first;
}
inline std::int64_t plex_int(std::int64_t position) { return in_plex(position) ? WKS_PLEX[position - 1].i : 0; }
inline double plex_real(std::int64_t position) { return in_plex(position) ? WKS_PLEX[position - 1].r : 0.0; }

// Position of word 1 of the integer (real) record of a handle; 0 when the handle is 0 or unknown.
inline std::int64_t locate_int(std::int64_t handle) { return handle == 0 ? 0 : WKS_LOCATI(&handle); }
inline std::int64_t locate_real(std::int64_t handle) { return handle == 0 ? 0 : WKS_LOCATR(&handle); }

// Word j (from 1) of a record at a position.
inline std::int64_t record_int(std::int64_t position, std::int64_t j) {
  return position < 1 ? 0 : plex_int(position + j - 1);
}
inline double record_real(std::int64_t position, std::int64_t j) {
  return position < 1 ? 0.0 : plex_real(position + j - 1);
}

}  // namespace qrorb::hostview
