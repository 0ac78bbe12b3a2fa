// Coordinate lists of Jacobian sparsity patterns and their sort.
#pragma once

#include <cstdint>
#include <span>

namespace qrorb::sparsity {

using Int = std::int64_t;

// A coordinate list over caller-owned row and column arrays with a running count. Appending
// past the capacity writes nothing and returns false; emitted() still counts the entry, so a
// nonzero-count check against the model's promise reports the overflow.
class CoordinateList {
 public:
  CoordinateList(std::span<Int> rows, std::span<Int> cols, Int& count)
      : rows_(rows), cols_(cols), count_(count), capacity_(rows.size() < cols.size() ? rows.size() : cols.size()) {}

  bool append(Int row, Int col) {
    if (count_ < 0 || static_cast<std::size_t>(count_) >= capacity_) {
      ++dropped_;
      return false;
    }
    rows_[static_cast<std::size_t>(count_)] = row;
    cols_[static_cast<std::size_t>(count_)] = col;
    ++count_;
    return true;
  }
  Int count() const { return count_; }
  Int dropped() const { return dropped_; }
  Int emitted() const { return count_ + dropped_; }
  bool overflowed() const { return dropped_ > 0; }

 private:
  std::span<Int> rows_, cols_;
  Int& count_;
  std::size_t capacity_;
  Int dropped_ = 0;
};

// Sorts entries 1..count by row, then column, in place (no allocation).
void sort(Int* rows, Int* cols, Int count);

}  // namespace qrorb::sparsity
