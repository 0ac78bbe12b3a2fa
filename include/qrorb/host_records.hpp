// Host API for laying out records in the shared work array.
#pragma once

#include <cstdint>

#include "qrorb/export.h"

namespace qrorb::host {

// Reserves n words of the host's part of WKS_PLEX (zeroed) and returns the position of the first.
// Returns 0 when the host's part is full.
QRORB_API std::int64_t plex_reserve(std::int64_t n);
// Registers a record under a handle; WKS_LOCATI / WKS_LOCATR then return its position.
QRORB_API void set_integer_record(std::int64_t handle, std::int64_t position);
QRORB_API void set_real_record(std::int64_t handle, std::int64_t position);
// Clears the work array, the records, the handles, the allocator's slices and the registered
// user routines
// (WKS_RGLOB words 1 and 2 back to their defaults).
QRORB_API void reset_plex();
// WKS_RGLOB word 2: a sum the property-set routines use as a divisor only when it exceeds this.
QRORB_API void set_smallest_positive_sum(double floor);

// Words of WKS_PLEX held by slices of the allocator (wkalloc) that were not given back.
QRORB_API std::int64_t slice_words_in_use();
// Gives back every slice of the allocator.
QRORB_API void reset_slices();

// The host's part of WKS_PLEX ends here; the allocator (wkalloc) hands out slices above it.
inline constexpr std::int64_t kHostPlexWords = 2000000;

}  // namespace qrorb::host
