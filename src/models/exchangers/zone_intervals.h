// The exchanger's zones and intervals as their rows read them, written once for the rows (on
// either policy) and for the start that meets them (on plain values): the profiles as
// interpolation tables, a zone's end duty and its duty, an interval's share of it, the sides'
// temperatures at a cumulative duty and an interval's log mean.
#pragma once

#include "framework/guarded.h"
#include "framework/host_view.h"
#include "framework/io_policy.h"
#include "models/exchangers/approach.h"
#include "models/exchangers/zone.h"

namespace qrorb::exchangers::zone {

// A profile table of X as an interpolation table: abscissas at xs, ordinates at ys.
template <class Io>
struct ProfileTable {
  const Io& io;
  Int xs, ys;
  double xv(Int j) const { return io::value_of(io.at(xs + j - 1)); }
  typename Io::T x(Int j) const { return io.at(xs + j - 1); }
  typename Io::T y(Int j) const { return io.at(ys + j - 1); }
};

// Entry j of a reference table that begins at element first (0 before its first entry).
inline double reference(Int first, Int j) { return j <= 0 ? 0.0 : hostview::plex_real(first + j - 1); }

template <class Io>
struct Intervals {
  using T = typename Io::T;
  const Io& io;
  const Head& h;
  Int flowdir;
  T Q;  // the exchanger's duty

  // The cold profile's temperature paired with the hot inlet's.
  Int cold_first() const { return flowdir == 2 ? cold_temp() : cold_temp() + h.M - 1; }

  // The duty at the end of zone j: the whole duty for the zone that ends at the last point, else
  // the duty at the special point its end code names (a cold point's duty counted from the other
  // end in countercurrent); an end the code names no point for keeps the end before.
  T end_duty(Int j, const T& before) const {
    const Int last = hostview::plex_int(h.last + j - 1), code = hostview::plex_int(h.end + j - 1);
    if (last == h.P) return Q;
    if (code == 1 || code == 2) return io.at(hot_duty() + (code == 1 ? h.hot_l : h.hot_k) - 1);
    if (code == -1 || code == -2) {
      const T d = io.at(cold_duty() + (code == -1 ? h.cold_l : h.cold_k) - 1);
      return flowdir == 1 ? Q - d : d;
    }
    return before;
  }

  // Zone j's duty: its end duty less the duty S of the zones before it, not below 0.
  T zone_duty(const T& end, const T& S, double e) const { return guarded::dmax(end - S, T(0.0), e); }

  // Interval k's share of the duty dz of its zone j, in the ratio of the reference duties.
  T interval_duty(Int j, Int k, const T& dz) const {
    const double zone_share = reference(h.zone_ref, j) - reference(h.zone_ref, j - 1);
    return (reference(h.point_ref, k) - reference(h.point_ref, k - 1)) * dz / zone_share;
  }

  // Each side's profile temperature at the cumulative duty cum from the hot inlet.
  T hot_at(const T& cum) const { return guarded::linterp(h.M, ProfileTable<Io>{io, hot_duty(), hot_temp()}, cum); }
  T cold_at(const T& cum) const {
    return guarded::linterp(h.M, ProfileTable<Io>{io, cold_duty(), cold_temp()}, flowdir == 2 ? cum : Q - cum);
  }
};

// An interval's log mean of the differences at its ends.
template <class T>
T interval_lmtd(Int lmmode, double thr, const T& dt0, const T& dt1) {
  return guarded::lmtd(lmmode, mapped_approach(dt0, thr), mapped_approach(dt1, thr));
}

}  // namespace qrorb::exchangers::zone
