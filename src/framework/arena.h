// Arrays of forward-mode values for a twin call.
//
// A twin that hands arrays to its template takes them from a twin::Frame. The values live in
// one pool on the heap (a value is about 800 bytes, too large for arrays on the stack) that
// grows to the largest call seen and is then reused, so a warmed-up derivative path allocates
// nothing. Frames nest (a twin may call another twin); a frame gives back what it took when it
// ends. Values are initialised over the active width only: open the frame inside twin::run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "framework/fwd.h"

namespace qrorb::twin {

template <class V>
class BasicFrame {
 public:
  BasicFrame();
  ~BasicFrame();
  BasicFrame(const BasicFrame&) = delete;
  BasicFrame& operator=(const BasicFrame&) = delete;

  // n values, each 0 with no derivatives (none for n <= 0).
  std::span<V> zeros(std::int64_t n);
  // Elements 1..n of an active array: values and columns 1..n of the derivative array (a fixed
  // width above one takes the call's directions from each column and zeros past them).
  std::span<V> in(const double* value, const double* deriv, std::int64_t ld, std::int64_t n);
  // n passive values, promoted without derivatives.
  std::span<V> constants(const double* value, std::int64_t n);
  // n values the caller sets itself, each before it is read (a caller that fills a long array in
  // the order it uses it, while each value is still in cache).
  std::span<V> unset(std::int64_t n) { return take(n); }

 private:
  std::span<V> take(std::int64_t n);
  std::size_t block_, used_;  // the pool's position when the frame opened
};

// Values over the active width, along one direction, or of a fixed width (each type has its own
// pool).
using Frame = BasicFrame<ad::Fwd>;
using Frame1 = BasicFrame<ad::Fwd1>;
extern template class BasicFrame<ad::Fwd>;
extern template class BasicFrame<ad::Fwd1>;
extern template class BasicFrame<ad::Fwd12>;
extern template class BasicFrame<ad::Fwd20>;
extern template class BasicFrame<ad::Fwd32>;

// Writes every element of x into an active output: values and elements 1..g_p_ of each column.
void out(std::span<const ad::Fwd> x, double* value, double* deriv, std::int64_t ld);

// Values the pool of Frame holds (for tests of its reuse).
std::size_t arena_capacity();

}  // namespace qrorb::twin
