// Scratch slices of the shared work array, first fit over the words above the host's part.
#include <cstring>
#include <map>
#include <string>

#include "kavlink/messages.h"
#include "qrorb/host_records.hpp"
#include "qrorb/wkalloc.h"
#include "qrorb/wksmgr.h"

namespace {

constexpr std::int64_t kFirst = qrorb::host::kHostPlexWords + 1;  // first word of the pool
constexpr std::int64_t kLast = QRORB_PLEX_WORDS;                  // last word of the pool

// Live slices by first word; the value is the number of words.
std::map<std::int64_t, std::int64_t>& slices() {
  static std::map<std::int64_t, std::int64_t> s;
  return s;
}

qr_int allocate(std::int64_t n, const char* kind) {
  if (n < 0) {
    qrorb::kavlink::error_box({"  Work array slice of " + std::to_string(n) + " " + kind + " requested."});
    return 0;
  }
  const std::int64_t words = n == 0 ? 1 : n;  // an empty request still gets a position of its own
  std::int64_t pos = kFirst, largest = 0;
  for (const auto& [start, size] : slices()) {
    if (start - pos >= words) break;
    largest = std::max(largest, start - pos);
    pos = start + size;
  }
  if (kLast - pos + 1 < words) {
    largest = std::max(largest, kLast - pos + 1);
    qrorb::kavlink::error_box({"  Work array space exhausted: " + std::to_string(n) + " " + kind,
                               "  requested, largest free slice " + std::to_string(largest) + " words."});
    return 0;
  }
  slices()[pos] = words;
  std::memset(&WKS_PLEX[pos - 1], 0, static_cast<std::size_t>(words) * sizeof(qr_word));
  return pos;
}

void release(qr_int* position) {
  if (*position == 0) return;
  const auto it = slices().find(*position);
  if (it == slices().end()) {
    qrorb::kavlink::error_box(
        {"  Work array position " + std::to_string(*position) + " freed", "  is not the start of a slice in use."});
    return;
  }
  slices().erase(it);
  *position = 0;
}

}  // namespace

extern "C" {
QRORB_API qr_int WKA_DMALLOC(const qr_int* n) { return allocate(*n, "reals"); }
QRORB_API qr_int WKA_IMALLOC(const qr_int* n) { return allocate(*n, "integers"); }
QRORB_API void WKA_DFREE(qr_int* position) { release(position); }
QRORB_API void WKA_IFREE(qr_int* position) { release(position); }
}

namespace qrorb::host {

std::int64_t slice_words_in_use() {
  std::int64_t total = 0;
  for (const auto& [start, size] : slices()) total += size;
  return total;
}

void reset_slices() { slices().clear(); }

}  // namespace qrorb::host
