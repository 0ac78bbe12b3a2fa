// The multistream exchanger's rows on the equal-duty grid, written once on the I/O policy: the
// minimum approach, mean temperature difference, total UA and transfer units, the streams' and
// entries' duties at the interior grid points (interpolated in monotone copies of their profile
// temperatures, then clipped), the two composite curves, the approach, and the interval and
// cumulative UA and duties. The positions are MHEATX_IDX's; the own streams' profiles are given.
#pragma once

#include "framework/guarded.h"
#include "framework/io_policy.h"
#include "models/exchangers/mheatx_shape.h"
#include "models/exchangers/mheatx_table.h"
#include "qrorb/mheatx.h"

namespace qrorb::exchangers::mheatx {

struct GridCall {
  Shape shape;
  const Int* entry_codes = nullptr;
  Int flowdir = 1;
  double e1 = 0.0, e2 = 0.0;
  const Int* duty_pos = nullptr;  // each own stream's first profile duty (n)
  const Int* temp_pos = nullptr;  // and first profile temperature (n)
};

template <class Io>
class GridRows {
 public:
  using T = typename Io::T;
  GridRows(const Io& io, Int& row, const GridCall& c, const typename Io::Out& work)
      : io_(io), out_{io, row}, c_(c), s_(c.shape), N_(s_.N), m_(s_.N + 1), work_(work) {}

  void write() {
    directions();
    summary();
    own_profiles();
    entry_profiles();
    clipping();
    composite(true);
    composite(false);
    for (Int k = 1; k <= m_; ++k) out_.next(X(18, k) - X(16, k) + X(17, k));
    for (Int k = 1; k <= N_; ++k) out_.next(X(19, k) - guarded::lmtd(1, X(18, k), X(18, k + 1)));
    for (Int k = 1; k <= N_; ++k) out_.next(X(22, k) - X(20, k) * X(19, k));
    running(21, 20);
    const T step = guarded::dmin(Q_H(), Q_C(), c_.e1) / static_cast<double>(N_);
    for (Int k = 1; k <= N_; ++k) out_.next(X(22, k) - step);
    running(23, 22);
  }

 private:
  static Int W(int k) { return MHEATX_IDX[k - 1]; }
  T X(int w, Int k = 1) const { return io_.at(W(w) + k - 1); }
  T Q_H() const { return X(3); }
  T Q_C() const { return X(2); }
  bool counter() const { return c_.flowdir == 1; }
  Int entry_duty(Int j) const { return W(11) + (j - 1) * (2 * N_ + 2); }
  Int entry_temp(Int j) const { return entry_duty(j) + N_ + 1; }
  bool entry_hot(Int j) const { return c_.entry_codes[j - 1] == 1; }

  // Each grid runs the way its temperatures do; on the other side of a countercurrent exchanger
  // it runs against the own side's point order.
  void directions() {
    auto dir = [&](int w) { return io::value_of(X(w, 1)) - c_.e2 <= io::value_of(X(w, m_)) ? 1 : -1; };
    g_hot_ = dir(16), g_cold_ = dir(17);
    if (s_.code != 1 && counter()) g_hot_ = -g_hot_;
    if (s_.code != -1 && counter()) g_cold_ = -g_cold_;
  }

  void summary() {
    // The running minimum from the first point over the others (a point against itself would move
    // the smoothed value by e2 / 2 and has no slope at e2 = 0).
    T tmin = X(18, 1);
    for (Int k = 2; k <= m_; ++k) tmin = guarded::dmin(tmin, X(18, k), c_.e2);
    out_.next(X(7) - tmin);
    out_.next(X(8) * X(6) - guarded::dmin(Q_H(), Q_C(), c_.e1));
    out_.next(X(6) - X(21, N_));
    const T hot_span = X(16, 1) - X(16, m_);
    const T hot_term = X(6) * hot_span;
    out_.next(s_.code == -1 && counter() ? X(3) * X(9) + hot_term : X(3) * X(9) - hot_term);
    const T cold_span = s_.code == 1 && counter() ? X(17, 1) - X(17, m_) : X(17, m_) - X(17, 1);
    out_.next(X(2) * X(10) - X(6) * cold_span);
  }

  // Duties at the interior points of a grid from a profile (duties at dpos, temperatures at tpos)
  // whose temperatures are first made strictly monotone along the grid.
  void interpolated(int target, Int first, Int dpos, Int tpos, int grid, int g) {
    table_adjust_by<T>(
        m_, [&](Int j) { return io_.at(tpos + j - 1); }, g, c_.e2, [&](Int j, const T& v) { io::set(work_, j, v); });
    const Table table{io_, work_, dpos};
    for (Int k = 2; k <= N_; ++k) out_.next(X(target, first + k - 1) - guarded::linterp(m_, table, X(grid, k)));
  }

  void own_profiles() {
    const int grid = s_.own_hot() ? 16 : 17, g = s_.own_hot() ? g_hot_ : g_cold_;
    if (s_.own_single()) {
      for (Int k = 2; k <= N_; ++k) out_.next(X(12, k - 1) - io_.at(c_.duty_pos[0] + k - 1));
      return;
    }
    for (Int i = 1; i <= s_.n; ++i)
      interpolated(12, (i - 1) * (N_ - 1), c_.duty_pos[i - 1], c_.temp_pos[i - 1], grid, g);
  }

  void entry_profiles() {
    for (Int j = 1; j <= s_.a; ++j) {
      const bool hot = entry_hot(j);
      const Int first = (j - 1) * (N_ - 1);
      if (s_.entry_single(c_.entry_codes[j - 1])) {
        const bool own_side = hot ? s_.own_hot() : s_.own_cold();
        for (Int k = 2; k <= N_; ++k) {
          const Int point = own_side || !counter() ? k : m_ + 1 - k;
          out_.next(X(14, first + k - 1) - io_.at(entry_duty(j) + point - 1));
        }
        continue;
      }
      interpolated(14, first, entry_duty(j), entry_temp(j), hot ? 16 : 17, hot ? g_hot_ : g_cold_);
    }
  }

  void clip(int target, int source, Int first, const T& total) {
    for (Int k = 2; k <= N_; ++k) {
      const Int r = first + k - 1;
      out_.next(X(target, r) - guarded::dmax(guarded::dmin(X(source, r), total, c_.e1), T(0.0), c_.e1));
    }
  }

  void clipping() {
    for (Int i = 1; i <= s_.n; ++i) clip(13, 12, (i - 1) * (N_ - 1), io_.at(c_.duty_pos[i - 1] + N_));
    for (Int j = 1; j <= s_.a; ++j) clip(15, 14, (j - 1) * (N_ - 1), io_.at(entry_duty(j) + N_));
  }

  // One composite curve: the single profile's temperatures, or its ends from the smoothed extreme
  // temperatures and the clipped duties adding up to the equal duty steps between them.
  void composite(bool hot) {
    const int w = hot ? 16 : 17;
    const bool own_here = (hot ? s_.own_hot() : s_.own_cold()) && s_.n > 0;
    const bool single = hot ? s_.hot_single : s_.cold_single;
    const bool reversed = (hot ? s_.code != 1 : s_.code != -1) && counter();
    auto on_side = [&](Int j) { return hot ? c_.entry_codes[j - 1] == 1 : c_.entry_codes[j - 1] == -1; };
    if (single) {
      for (Int k = 1; k <= m_; ++k) {
        if (own_here) {
          out_.next(X(w, k) - io_.at(c_.temp_pos[0] + k - 1));
          continue;
        }
        for (Int j = 1; j <= s_.a; ++j)
          if (on_side(j)) out_.next(X(w, k) - io_.at(entry_temp(j) + (counter() ? m_ - k : k - 1)));
      }
      return;
    }
    // Hot profiles start at their hottest point, cold ones at their coldest.
    T first_ext(hot ? 0.0 : 9999.0), last_ext(hot ? 9999.0 : 0.0);
    auto take = [&](Int tpos) {
      const T a = io_.at(tpos), b = io_.at(tpos + N_);
      first_ext = hot ? guarded::dmax(first_ext, a, c_.e2) : guarded::dmin(first_ext, a, c_.e2);
      last_ext = hot ? guarded::dmin(last_ext, b, c_.e2) : guarded::dmax(last_ext, b, c_.e2);
    };
    if (own_here)
      for (Int i = 1; i <= s_.n; ++i) take(c_.temp_pos[i - 1]);
    for (Int j = 1; j <= s_.a; ++j)
      if (on_side(j)) take(entry_temp(j));
    out_.next(X(w, 1) - (reversed ? last_ext : first_ext));
    const T Q = hot ? Q_H() : Q_C();
    for (Int k = 2; k <= N_; ++k) {
      const T part = Q * (static_cast<double>(k - 1) / static_cast<double>(N_));
      T sum = reversed ? Q - part : part;
      if (own_here)
        for (Int i = 1; i <= s_.n; ++i) sum = sum - X(13, (i - 1) * (N_ - 1) + k - 1);
      for (Int j = 1; j <= s_.a; ++j)
        if (on_side(j)) sum = sum - X(15, (j - 1) * (N_ - 1) + k - 1);
      out_.next(sum);
    }
    out_.next(X(w, m_) - (reversed ? first_ext : last_ext));
  }

  void running(int total, int part) {
    out_.next(X(total, 1) - X(part, 1));
    for (Int k = 2; k <= N_; ++k) out_.next(X(total, k) - X(total, k - 1) - X(part, k));
  }

  // The monotone temperatures in the work table against a profile's duties in X.
  struct Table {
    const Io& io;
    const typename Io::Out& work;
    Int dpos;
    double xv(Int j) const { return io::value_of(io::word(work, j)); }
    T x(Int j) const { return io::word(work, j); }
    T y(Int j) const { return io.at(dpos + j - 1); }
  };

  const Io& io_;
  io::Rows<Io> out_;
  const GridCall& c_;
  const Shape& s_;
  Int N_, m_;
  const typename Io::Out& work_;
  int g_hot_ = 1, g_cold_ = 1;
};

}  // namespace qrorb::exchangers::mheatx
