// A slice of the host's work array for the arrays the property-set block hands to the
// user-property library: max(count, 1) reals or integers, given back when it goes out of scope.
#pragma once

#include <algorithm>
#include <cstdint>

#include "qrorb/wkalloc.h"
#include "qrorb/wksmgr.h"

namespace qrorb::propset {

class Slice {
 public:
  using Int = std::int64_t;
  Slice(Int count, bool real) : real_(real) {
    const Int n = std::max<Int>(count, 1);
    at_ = real ? WKA_DMALLOC(&n) : WKA_IMALLOC(&n);
  }
  ~Slice() { give_back(); }
  Slice(const Slice&) = delete;
  Slice& operator=(const Slice&) = delete;
  // Gives the slice back now (nothing when not taken).
  void give_back() {
    if (at_ != 0) real_ ? WKA_DFREE(&at_) : WKA_IFREE(&at_);
    at_ = 0;
  }
  bool taken() const { return at_ != 0; }
  double* reals() const { return &WKS_PLEX[at_ - 1].r; }
  Int* ints() const { return &WKS_PLEX[at_ - 1].i; }

 private:
  bool real_;
  Int at_ = 0;
};

}  // namespace qrorb::propset
