// Column topology records: word numbers of the feed, draw, water-draw, pumparound and
// side-stripper records, and a bounded view over one record array.
#pragma once

#include <cstdint>

namespace qrorb::column {

using Int = std::int64_t;

// COL_FEED, 15 words.
namespace feed {
inline constexpr Int kWords = 15;
inline constexpr int kTray = 1, kType = 2, kFlash = 3, kStart = 4, kNvars = 5, kNext = 6, kNextTray = 7, kMembers = 8,
                     kPaSs = 9, kResCount = 10, kWater = 11, kSteam = 12, kDrawLoc = 15;
}  // namespace feed

// COL_DRAW (vapour and liquid arrays), 10 words.
namespace draw {
inline constexpr Int kWords = 10;
inline constexpr int kTray = 1, kType = 2, kStart = 3, kNext = 4, kNextTop = 5, kMembers = 6, kPaSs = 7, kSize = 8;
}  // namespace draw

// COL_WDRAW, 6 words.
namespace wdraw {
inline constexpr Int kWords = 6;
inline constexpr int kTray = 1, kStart = 3, kNext = 4, kSize = 5;
}  // namespace wdraw

// COL_PA, 15 words.
namespace pa {
inline constexpr Int kWords = 15;
inline constexpr int kDrawTray = 1, kDrawRec = 2, kDrawPhase = 3, kReturnTray = 4, kReturnRec = 5, kReturnPhase = 6,
                     kDirection = 7, kInit = 8, kNextDraw = 9, kNextReturn = 10, kName = 11, kWater = 12,
                     kSelector = 14;
}  // namespace pa

// COL_SS, 26 words.
namespace ss {
inline constexpr Int kWords = 26;
inline constexpr int kDrawTray = 1, kDrawRec = 2, kDrawStream = 3, kReturnTray = 4, kReturnRec = 5, kReturnStream = 6,
                     kTrays = 7, kNextDraw = 8, kNextReturn = 9, kName = 10, kEffCode = 11, kStacked = 12, kMode = 14,
                     kSpecMode = 15, kDrawOrder = 16, kPressureStream = 17;
}  // namespace ss

// Type codes of feed and draw records.
inline constexpr Int kHead = 0, kHost = 1, kPumparound = 2, kStripper = 3;

// One record array: records numbered from 1, `last` the highest number that may be touched (the
// end marker, bound + 1, where the bound is known). Reads outside 1..last give 0; writes outside
// are dropped, so a corrupt index never reaches memory the host did not pass.
class Records {
 public:
  Records() = default;
  Records(Int* base, Int words, Int last) : p_(base), words_(words), last_(base ? last : 0) {}
  bool has(Int rec) const { return rec >= 1 && rec <= last_; }
  Int get(Int rec, int word) const { return has(rec) ? p_[(rec - 1) * words_ + word - 1] : 0; }
  void set(Int rec, int word, Int value) {
    if (has(rec)) p_[(rec - 1) * words_ + word - 1] = value;
  }
  Int last() const { return last_; }

 private:
  Int* p_ = nullptr;
  Int words_ = 1;
  Int last_ = 0;
};

// A read-only array whose length the caller does not pass: every record number from 1 upward may
// be read, as the host promises; numbers below 1 read 0.
inline Records open_records(const Int* base, Int words) {
  return Records(const_cast<Int*>(base), words, base ? INT64_MAX / (words + 1) : 0);
}

// Whether a record type is a host stream, a pumparound or a stripper record (either sign).
inline Int magnitude(Int type) { return type < 0 ? -type : type; }

}  // namespace qrorb::column
