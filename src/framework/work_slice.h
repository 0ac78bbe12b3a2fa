// Scratch of one call as a slice of the host's work array, given back when the slice goes out of
// scope: the library's own way to take room for arrays whose size only the call knows.
#pragma once

#include <cstdint>

#include "qrorb/wkalloc.h"
#include "qrorb/wksmgr.h"

namespace qrorb::framework {

// n reals, zeroed by the allocator. data() is nullptr when the work array has no room left; the
// allocator has then written its ERROR box.
class RealSlice {
 public:
  explicit RealSlice(std::int64_t n) : at_(n >= 0 ? WKA_DMALLOC(&n) : 0) {}
  ~RealSlice() {
    if (at_ != 0) WKA_DFREE(&at_);
  }
  RealSlice(const RealSlice&) = delete;
  RealSlice& operator=(const RealSlice&) = delete;
  double* data() const { return at_ != 0 ? &WKS_PLEX[at_ - 1].r : nullptr; }

 private:
  qr_int at_;
};

}  // namespace qrorb::framework
