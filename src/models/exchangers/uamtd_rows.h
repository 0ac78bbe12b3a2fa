// The UA exchanger's rows, written once on the I/O policy: KAV_UAMTDRES runs them on io::Plain,
// G_KAV_UAMTDRES and KAV_UAMTDJAC on io::Twin.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/guarded.h"
#include "framework/io_policy.h"
#include "models/exchangers/amax_rows.h"

namespace qrorb::exchangers::uamtd {

using Int = std::int64_t;

inline constexpr Int kCocurrent = 2;
inline constexpr Int kRadiant = 2;
inline constexpr double kStefanBoltzmann = 5.6696196;  // W / (m2 (100 K)^4)

struct Args {
  Int flow, method, max_area, area_method, source, orientation, nbundles;
  double d, e;
  bool ft;  // GEN_OPT word 29: FT on U (mean-temperature difference) or a tube-wall offset (radiant)
  Int kelvin, internal_temp;  // unit codes of K and of the internal temperature unit
};

// Whether the kettle-bundle block belongs to the instance.
inline bool has_block(const Args& a) { return a.method != kRadiant && a.max_area == 1; }
// First position of the kettle-bundle block.
inline Int block_start(bool ft) { return 11 + (ft ? 2 : 0); }

// A temperature in kelvin (conversion errors counted).
double to_kelvin(const io::Plain&, double t, const Args& a, Int& ierr);
ad::Fwd to_kelvin(const io::Twin&, const ad::Fwd& t, const Args& a, Int& ierr);

template <class Io>
void mtd_rows(const Io& io, const Args& a, Int& row, Int msg_unit, std::string_view model, Int& ierr) {
  using T = typename Io::T;
  io::Rows<Io> out{io, row};
  const auto X = [&](Int p) { return io.at(p); };
  const Int k = a.ft ? 1 : 0, u = 8 + 2 * k;
  if (a.flow == kCocurrent) {
    out.next(X(3) - X(1) + X(5));
    out.next(X(4) - X(2) + X(6));
  } else {
    out.next(X(4) - X(1) + X(5));
    out.next(X(3) - X(2) + X(6));
  }
  out.next(X(7) - guarded::lmtd(a.method, X(5), X(6)));
  if (a.ft) out.next(X(10) - X(8) * X(9));
  out.next(X(u + 2) - X(u) * X(u + 1) * X(7) * a.d);
  if (!has_block(a) || !amax::valid_count(a.nbundles)) return;
  const Int s = u + 3, n = a.nbundles;
  io::Inputs<Io> in(io);
  const amax::Vars<T> v{X(u + 1),
                        X(s),
                        X(s + 1),
                        X(s + 2),
                        X(s + 3),
                        X(s + 4),
                        X(s + 5),
                        X(s + 6),
                        X(s + 7),
                        in.at(s + 8, n),
                        in.at(s + 8 + n, n),
                        in.at(s + 8 + 2 * n, amax::bias_count(n))};
  const amax::Options o{a.area_method, a.source, a.orientation, n};
  amax::block(
      v, o, row, [&](Int r, const T& value) { io.put(r, value); }, msg_unit, model, ierr);
}

template <class Io>
void radiant_rows(const Io& io, const Args& a, Int& row, Int& ierr) {
  io::Rows<Io> out{io, row};
  const auto X = [&](Int p) { return io.at(p); };
  const Int k = a.ft ? 1 : 0;
  const auto tg = to_kelvin(io, X(3), a, ierr);
  const auto tf = to_kelvin(io, X(13), a, ierr);
  out.next(X(2) - X(3) + X(1));
  out.next(X(4) - tg * tg * 0.0001);
  out.next(X(5) - X(4) * X(4));
  out.next(X(10) - (X(6) + X(7)) * 0.5);
  out.next(X(11) - (X(6) * X(8) + X(7) * X(9)) * 0.5);
  if (a.ft)
    out.next(X(12) - X(16) * X(11) - X(17));
  else
    out.next(X(12) - X(16) * X(11));
  out.next(X(13) - X(17 + k) * X(12));
  out.next(X(14) - tf * tf * 0.0001);
  out.next(X(15) - X(14) * X(14));
  out.next(X(23 + k) - kStefanBoltzmann * X(18 + k) * X(19 + k) * X(20 + k) * (X(5) - X(15)) * a.e);
  out.next(X(24 + k) - X(21 + k) * X(22 + k) * (X(3) - X(12)) * a.d);
  out.next(X(25 + k) - X(23 + k) - X(24 + k));
}

// The instance's rows from row 1; false (and the units box) when the temperature units are not
// found, with nothing written.
bool units(Args& a, Int msg_unit, std::string_view model, Int& ierr);

template <class Io>
void rows(const Io& io, Args a, Int msg_unit, std::string_view model, Int& ierr) {
  if (!units(a, msg_unit, model, ierr)) return;
  Int row = 0;
  if (a.method == kRadiant)
    radiant_rows(io, a, row, ierr);
  else
    mtd_rows(io, a, row, msg_unit, model, ierr);
}

}  // namespace qrorb::exchangers::uamtd
