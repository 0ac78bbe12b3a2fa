// The I/O policy of the library's residual bodies. A model writes its residual routine once, as a
// template on an Io, and runs it with one of two policies:
//
//   io::Plain  X read as double, rows written into F: the base routine;
//   io::Twin   X read with its derivative columns as forward-mode values, each row written into F
//              with its g_p_ derivatives beside it: the derivative twin.
//   io::Twin1  the same along exactly one direction, on the width-1 scalar (framework/twin_one.h),
//              for bodies small enough that the general twin's fixed cost would dominate.
//
//   template <class Io> void rows(const Io& io, const io::Work<Io>& w, const Args& a) {
//     io::Rows<Io> out{io, row};
//     out.next(io.at(a.out) - io.at(a.in));          // next row
//     io::thermo(io, ..., w.rec[io::kLiquid], ...);   // a sub-block, called once for both
//   }
//
// Sub-blocks take the policy too, so the body calls each of them once; where the sub-block's own
// template wants arrays of the scalar type, io::Inputs reads them. Io::Out is the type of a work
// array the body or a sub-block writes (a property record, fugacity coefficients, ...).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "framework/active.h"
#include "framework/arena.h"
#include "framework/fwd.h"
#include "framework/twin_one.h"
#include "framework/work_slice.h"

namespace qrorb::io {

using twin::Active;
using twin::ActiveOut;
using Int = std::int64_t;

struct Plain {
  using Policy = Plain;  // what a body or sub-block derived from the policy is run on
  using T = double;
  using Out = double*;
  const double* x = nullptr;
  double* f = nullptr;

  T at(Int pos) const { return x[pos - 1]; }
  void put(Int row, const T& v) const { f[row - 1] = v; }
  T get(Int row) const { return f[row - 1]; }
};

// The twin on scalar S: io::Twin on the library's forward-mode type over the active width,
// io::Twin1 on the width-1 scalar along exactly one direction.
template <class S>
struct BasicTwin {
  using Policy = BasicTwin;
  using T = S;
  using Out = ActiveOut;
  Active x;
  ActiveOut f;

  T at(Int pos) const { return in(x, pos); }
  void put(Int row, const T& v) const { twin::out(v, f, row); }
  T get(Int row) const { return in(f, row); }
  // Element j of another active input (a property result handed to the body).
  static T in(const Active& a, Int j = 1) {
    if constexpr (std::is_same_v<S, ad::Fwd1>)
      return twin::in_one(a, j);
    else
      return twin::in(a, j);
  }
};
using Twin = BasicTwin<ad::Fwd>;
using Twin1 = BasicTwin<ad::Fwd1>;

// Word j (1-based) of a work array, the array from word j on, and a write of word j.
inline double word(double* a, Int j) { return a[j - 1]; }
inline ad::Fwd word(const ActiveOut& a, Int j) { return twin::in(a, j); }
inline double* from(double* a, Int j) { return a + (j - 1); }
using twin::from;
inline void set(double* a, Int j, double v) { a[j - 1] = v; }
inline void set(const ActiveOut& a, Int j, const ad::Fwd& v) { twin::out(v, a, j); }

// The value a branch is decided on.
inline double value_of(double v) { return v; }
inline double value_of(const ad::Fwd& v) { return v.v; }
inline double value_of(const ad::Fwd1& v) { return v.v; }

// The property work space of a residual routine, by slot: the property records, fugacity
// coefficients, K-values, chemistry scratch and the derivative slot.
enum Slot : int { kLiquid = 0, kVapour = 1, kWater = 2 };
template <class Io>
struct Work {
  typename Io::Out rec[3]{}, phi[3]{}, kval{}, chem{};
  double* dslot = nullptr;
};

// Rows on one counter that holds the last row written.
template <class Io>
struct Rows {
  const Io& io;
  Int& row;
  void next(const typename Io::T& v) { io.put(++row, v); }
  // Advances past a row a later block writes; returns its number.
  Int skip() { return ++row; }
  // Writes a row reserved earlier.
  void at(Int r, const typename Io::T& v) const { io.put(r, v); }
  // Writes a host row: only when its number is above 0.
  void host(Int r, const typename Io::T& v) const {
    if (r > 0) io.put(r, v);
  }
};

// Arrays of the scalar type for a sub-block whose template takes them: pointers into X and into
// the work arrays for Plain, forward-mode copies from the call's arena for Twin (construct it
// inside the twin's run, where the active width is set). n elements from position pos of X, or
// from word j of a work array.
template <class Io>
class Inputs;

template <>
class Inputs<Plain> {
 public:
  explicit Inputs(const Plain& io) : x_(io.x) {}
  const double* at(Int pos, Int = 1) { return x_ + (pos - 1); }
  const double* of(double* a, Int j = 1, Int = 1) { return a + (j - 1); }

 private:
  const double* x_;
};

template <>
class Inputs<Twin> {
 public:
  explicit Inputs(const Twin& io) : x_(io.x) {}
  const ad::Fwd* at(Int pos, Int n = 1) {
    return frame_.in(x_.v + (pos - 1), x_.d + (pos - 1) * x_.ld, x_.ld, n).data();
  }
  const ad::Fwd* of(const ActiveOut& a, Int j = 1, Int n = 1) {
    return frame_.in(a.v + (j - 1), a.d + (j - 1) * a.ld, a.ld, n).data();
  }

 private:
  Active x_;
  twin::Frame frame_;
};

template <>
class Inputs<Twin1> {
 public:
  explicit Inputs(const Twin1& io) : x_(io.x) {}
  const ad::Fwd1* at(Int pos, Int n = 1) {
    return frame_.in(x_.v + (pos - 1), x_.d + (pos - 1) * x_.ld, x_.ld, n).data();
  }

 private:
  Active x_;
  twin::Frame1 frame_;
};

// A sub-block's own arrays for one call, a slice of the host's work array given back when the
// Scratch goes out of scope: n values for Plain, n values with their derivative columns over the
// active width for Twin. ok() is false when the work array had no room (its allocator has then
// written its box); the caller skips what needed the arrays.
class Scratch {
 public:
  double* take(const Plain&, Int n) {
    slice_.emplace(std::max<Int>(n, 1));
    return slice_->data();
  }
  ActiveOut take(const Twin&, Int n) {
    const Int m = std::max<Int>(n, 1), ld = std::max(ad::width(), 1);
    slice_.emplace(m * (1 + ld));
    double* v = slice_->data();
    return {v, v != nullptr ? v + m : nullptr, ld};
  }
  bool ok() const { return slice_ && slice_->data() != nullptr; }

 private:
  std::optional<framework::RealSlice> slice_;
};

// N zero values of the scalar type for a body's own use during the call: on the stack for Plain,
// from the call's arena for Twin (one forward-mode value is too large for the stack).
template <class Policy, std::size_t N>
class Zeros;

template <std::size_t N>
class Zeros<Plain, N> {
 public:
  std::span<double> span() { return v_; }

 private:
  std::array<double, N> v_{};
};

template <std::size_t N>
class Zeros<Twin, N> {
 public:
  Zeros() : s_(frame_.zeros(static_cast<Int>(N))) {}
  std::span<ad::Fwd> span() { return s_; }

 private:
  twin::Frame frame_;
  std::span<ad::Fwd> s_;
};

}  // namespace qrorb::io
