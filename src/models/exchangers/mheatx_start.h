// The multistream exchanger's start from a state a host gives (its inlets, the entries' duties and
// profiles, the leak fraction): the duty totals and each own stream's duty from the duty balance,
// the common outlet temperature halfway from the own inlets to the other side's entering end (for
// flashed outlets where the duty takes the first stream, if that lies between them), each
// stream's profile from its inlet to that outlet in equal duty steps (a point with a flash block
// where the block holds its enthalpy, the others evenly in temperature), and the grid from those
// profiles.
// Without it the outlets start at their inlets: every profile is flat, the clipped grid duties sit
// on their clip at 0 and the monotone copies of the profiles divide by their zero steps.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "framework/guarded.h"
#include "models/exchangers/mheatx_shape.h"

namespace qrorb::exchangers::mheatx {

// A profile of N + 1 points: duties and temperatures.
struct Profile {
  std::vector<double> q, t;
};

// The duty a profile reaches at temperature x: linear in the interval of its temperatures that
// holds x, else on the end interval nearer x; then clipped to [0, the profile's last duty].
inline double clipped_duty_at(const Profile& p, double x) {
  const std::size_t m = p.t.size();
  if (m < 2) return 0.0;
  std::size_t j = 0;
  const bool rising = p.t[m - 1] >= p.t[0];
  if ((rising && x >= p.t[m - 1]) || (!rising && x <= p.t[m - 1])) j = m - 2;
  for (std::size_t i = 0; i + 1 < m; ++i)
    if ((p.t[i] - x) * (p.t[i + 1] - x) <= 0.0) {
      j = i;
      break;
    }
  const double dt = p.t[j + 1] - p.t[j];
  const double q = dt == 0.0 ? p.q[j] : p.q[j] + (p.q[j + 1] - p.q[j]) * (x - p.t[j]) / dt;
  return std::min(std::max(q, 0.0), p.q[m - 1]);
}

// The grid's values from the profiles on each side, by position (MHEATX_IDX words w(k)).
struct GridStart {
  const Shape& shape;
  bool counter = true;
  std::vector<Profile> own, entries;  // the entries' in order, each its own code
  const std::vector<Int>& entry_codes;
  double q_hot = 0.0, q_cold = 0.0;

  void put(const std::function<Int(int)>& w, const std::function<void(Int, double)>& set) const {
    const Int N = shape.N, m = N + 1;
    std::vector<double> hot(static_cast<std::size_t>(m)), cold(hot.size());
    composite(true, hot), composite(false, cold);
    for (Int k = 1; k <= m; ++k) {
      set(w(16) + k - 1, hot[static_cast<std::size_t>(k - 1)]);
      set(w(17) + k - 1, cold[static_cast<std::size_t>(k - 1)]);
      set(w(18) + k - 1, hot[static_cast<std::size_t>(k - 1)] - cold[static_cast<std::size_t>(k - 1)]);
    }
    // The grid's duties at the interior points: each profile read at its side's grid temperature.
    auto grid_duties = [&](int wq, int wclip, const std::vector<Profile>& ps, const std::function<bool(std::size_t)>& hot_side) {
      for (std::size_t i = 0; i < ps.size(); ++i)
        for (Int k = 2; k <= N; ++k) {
          const double x = (hot_side(i) ? hot : cold)[static_cast<std::size_t>(k - 1)];
          // Both at the clipped value: the unclipped duty's row reads the profile's linear value
          // past its end, but started there the steps from a host's inlet start stalled (a flashed
          // stream with free water on a grid of three) where from the clip they solve.
          const double q = clipped_duty_at(ps[i], x);
          const Int r = static_cast<Int>(i) * (N - 1) + k - 2;
          set(w(wq) + r, q), set(w(wclip) + r, q);
        }
    };
    grid_duties(12, 13, own, [&](std::size_t) { return shape.own_hot(); });
    grid_duties(14, 15, entries, [&](std::size_t j) { return entry_codes[j] == 1; });
    const double q = std::min(q_hot, q_cold), step = q / static_cast<double>(N);
    double ua = 0.0, approach = HUGE_VAL, sum = 0.0;
    for (Int k = 1; k <= N; ++k) {
      const double a1 = hot[static_cast<std::size_t>(k - 1)] - cold[static_cast<std::size_t>(k - 1)];
      const double a2 = hot[static_cast<std::size_t>(k)] - cold[static_cast<std::size_t>(k)];
      approach = std::min({approach, a1, a2});
      const double lm = guarded::lmtd(1, a1, a2);
      const double ua_k = lm != 0.0 ? step / lm : 0.0;
      ua += ua_k, sum += step;
      set(w(19) + k - 1, lm), set(w(20) + k - 1, ua_k), set(w(21) + k - 1, ua);
      set(w(22) + k - 1, step), set(w(23) + k - 1, sum);
    }
    set(w(6), ua), set(w(7), approach);
    if (ua != 0.0) set(w(8), q / ua);
    const double hot_span = hot.front() - hot.back();
    const double cold_span = shape.code == 1 && counter ? cold.front() - cold.back() : cold.back() - cold.front();
    if (q_hot != 0.0) set(w(9), (shape.code == -1 && counter ? -1.0 : 1.0) * ua * hot_span / q_hot);
    if (q_cold != 0.0) set(w(10), ua * cold_span / q_cold);
  }

 private:
  // A composite's temperatures: the single profile's where it stands for its side, else its ends
  // the extremes of its profiles' ends (hot ones start at their hottest, cold ones at their
  // coldest), evenly between them.
  void composite(bool hot, std::vector<double>& out) const {
    const std::size_t m = out.size();
    const bool own_here = hot ? shape.own_hot() : shape.own_cold();
    const bool reversed = (hot ? shape.code != 1 : shape.code != -1) && counter;
    std::vector<const Profile*> ps;
    if (own_here)
      for (const Profile& p : own) ps.push_back(&p);
    for (std::size_t j = 0; j < entries.size(); ++j)
      if (entry_codes[j] == (hot ? 1 : -1)) ps.push_back(&entries[j]);
    if (ps.empty()) return;
    if (hot ? shape.hot_single : shape.cold_single) {
      const bool backward = !own_here && counter;
      for (std::size_t k = 0; k < m; ++k) out[k] = ps.front()->t[backward ? m - 1 - k : k];
      return;
    }
    double first = ps.front()->t.front(), last = ps.front()->t.back();
    for (const Profile* p : ps) {
      first = hot ? std::max(first, p->t.front()) : std::min(first, p->t.front());
      last = hot ? std::min(last, p->t.back()) : std::max(last, p->t.back());
    }
    if (reversed) std::swap(first, last);
    // The interior points a quarter step on: evenly spaced they would sit on the profiles' own
    // points, where the interpolation has its kinks.
    for (std::size_t k = 0; k < m; ++k) {
      const double at = k == 0 || k + 1 == m ? static_cast<double>(k) : static_cast<double>(k) + 0.25;
      out[k] = first + (last - first) * at / static_cast<double>(m - 1);
    }
  }
};

}  // namespace qrorb::exchangers::mheatx
