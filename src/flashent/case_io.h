// Reading variables and property inputs, and writing rows, for the residual templates of the
// phase cases: the library's I/O policy with the cases' property inputs. PlainIo serves the base
// routines (double), TwinIo their derivative twins (ad::Fwd) and TwinIo1 the twins along one
// direction (ad::Fwd1): the same template body runs on all three, so a twin computes exactly its
// base's rows.
#pragma once

#include "flashent/case_args.h"
#include "flashent/layout.h"
#include "flashent/solid_takes.h"
#include "framework/fwd.h"
#include "framework/guarded.h"
#include "framework/io_policy.h"
#include "framework/twin.h"
#include "qrorb/components.h"
#include "startup/mixture_io.h"

namespace qrorb::flashent {

using io::Rows;

// The phase slots under the short names the cases' rows use.
namespace case_slots {
inline constexpr int V = FLASHENT_IDX_VSLOT, L = FLASHENT_IDX_LSLOT, W = FLASHENT_IDX_WSLOT;
}  // namespace case_slots

// The component type of component i (from 1) of the list ids.
inline qr_int kind_of(const qr_int* ids, qr_int i) { return KAV_COMP_TYPE(&ids[i - 1]); }

struct PlainIo : io::Plain {
  const Props* p = nullptr;

  T vol(int slot) const { return p->v[slot]; }
  T enth(int slot) const { return p->h[slot]; }
  T phi(int slot, qr_int i) const { return p->phi[slot][i - 1]; }
  T kw() const { return p->kw; }
  // Molecular weight of n components with the flows at positions pos ... pos + n - 1.
  T mw(qr_int n, const qr_int* ids, qr_int pos) const { return startup::mixture_mw(*this, n, ids, pos); }
};

template <class Twin>
struct BasicTwinIo : Twin {
  using T = typename Twin::T;
  const TwinProps* p = nullptr;

  T vol(int slot) const { return Twin::in(p->v[slot]); }
  T enth(int slot) const { return Twin::in(p->h[slot]); }
  T phi(int slot, qr_int i) const { return Twin::in(p->phi[slot], i); }
  T kw() const { return Twin::in(p->kw); }
  T mw(qr_int n, const qr_int* ids, qr_int pos) const { return startup::mixture_mw(*this, n, ids, pos); }
};
using TwinIo = BasicTwinIo<io::Twin>;
using TwinIo1 = BasicTwinIo<io::Twin1>;

// A case's twin I/O on policy Twin.
template <class Twin>
BasicTwinIo<Twin> twin_io(Active x, ActiveOut f, const TwinProps& p) {
  return {{x, f}, &p};
}

// Molecular weight of one component (a unit flow): a constant for both scalar types.
double component_mw(const qr_int* id);

// Variables at the positions FLASHENT_IDX holds for the current instance.
template <class Io>
struct Vars {
  const Io& io;
  typename Io::T operator()(int word) const { return io.at(idx_word(word)); }
  // Element i (1-based) of the vector whose first position word `word` holds.
  typename Io::T operator()(int word, qr_int i) const { return io.at(idx_word(word) + i - 1); }
  typename Io::T slot(int slot_first, int item, qr_int i = 1) const {
    return io.at(idx_word(slot_word(slot_first, item)) + i - 1);
  }
  // The position of a host variable.
  typename Io::T host(qr_int pos, qr_int i = 1) const { return io.at(pos + i - 1); }
};

// The state rows of a phase slot: [mass] [volume], the molar-flow row given, then temperature,
// pressure, molar enthalpy and molar volume against the flashed stream and the slot's properties.
// The molecular weight is asked for only when the mass row is written.
template <class Io, class Mw>
void state_rows(Rows<Io>& out, const Vars<Io>& X, const ResArgs& a, Flow flow, int slot, int props, Mw&& mw,
                const typename Io::T& mole_row) {
  const typename Io::T mole = X.slot(slot, FLASHENT_IDX_MOLE);
  if (flow.mass) out.next(X.slot(slot, FLASHENT_IDX_MASS) - mw() * a.fm * mole);
  if (flow.volume) out.next(X.slot(slot, FLASHENT_IDX_VOLU) - a.fv * mole * X.slot(slot, FLASHENT_IDX_MVOL));
  out.next(mole_row);
  out.next(X.slot(slot, FLASHENT_IDX_TEMP) - X.host(a.temp));
  out.next(X.slot(slot, FLASHENT_IDX_PRES) - X.host(a.pres));
  out.next(X.slot(slot, FLASHENT_IDX_ENTH) - out.io.enth(props));
  out.next(X.slot(slot, FLASHENT_IDX_MVOL) - out.io.vol(props));
}

// Molecular weight over components first..last of a slot's composition.
template <class Io>
typename Io::T slot_mw(const Io& io, const ResArgs& a, int slot, qr_int first, qr_int last) {
  return io.mw(last - first + 1, a.ids + (first - 1), idx_word(slot + FLASHENT_IDX_COMP) + first - 1);
}

// The free-water phase's rows (slot FLASHENT_IDX_WSLOT): its state rows with the molar-flow row
// given, the water equilibrium row against the partner phase's water term (composition times
// fugacity coefficient), the water summation and its fugacity-coefficient row.
template <class Io>
void free_water_rows(Rows<Io>& out, const Vars<Io>& X, const ResArgs& a, Flow flow, qr_int nfw,
                     const typename Io::T& mole_row, const typename Io::T& partner) {
  using T = typename Io::T;
  constexpr int W = FLASHENT_IDX_WSLOT;
  state_rows(
      out, X, a, flow, W, kW, [&] { return T(component_mw(&a.ids[nfw - 1])); }, mole_row);
  const T wcomp = X.slot(W, FLASHENT_IDX_COMP);
  const T wfugc = X.slot(W, FLASHENT_IDX_FUGC);
  out.next(partner - wcomp * wfugc);
  out.next(X.slot(W, FLASHENT_IDX_SUM) - wcomp);
  out.next(wfugc - out.io.phi(kW, 1));
}

// The rows a liquid (slot FLASHENT_IDX_LSLOT) and a free-water phase (slot FLASHENT_IDX_WSLOT)
// share in both formulations: the host enthalpy and molar-volume rows, the liquid's state rows,
// the component balances, the liquid summation and its water fugacity-coefficient row, then the
// free-water rows with the molar-flow row given. lf is the liquid fraction of the feed.
template <class Io>
void liquid_free_water_rows(Rows<Io>& out, const Vars<Io>& X, const ResArgs& a, Flow flow, qr_int nc, qr_int nfw,
                            const typename Io::T& lf, const typename Io::T& water_mole_row) {
  using T = typename Io::T;
  constexpr int L = FLASHENT_IDX_LSLOT, W = FLASHENT_IDX_WSLOT;
  const Io& io = out.io;
  auto x = [&](qr_int i) { return X.slot(L, FLASHENT_IDX_COMP, i); };

  out.host(a.h_row, X.host(a.enth) - lf * X.slot(L, FLASHENT_IDX_ENTH) - (1.0 - lf) * X.slot(W, FLASHENT_IDX_ENTH));
  out.host(a.v_row, X.host(a.mvol) - lf * X.slot(L, FLASHENT_IDX_MVOL) - (1.0 - lf) * X.slot(W, FLASHENT_IDX_MVOL));

  const T feed = X.host(a.feed);
  const T wcomp = X.slot(W, FLASHENT_IDX_COMP);
  state_rows(
      out, X, a, flow, L, kL, [&] { return slot_mw(io, a, L, 1, nc); }, X.slot(L, FLASHENT_IDX_MOLE) - lf * feed);
  for (qr_int i = 1; i <= nc; ++i) {
    const T zi = X.host(a.z, i);
    out.next(i == nfw ? zi - (1.0 - lf) * wcomp - lf * x(i) : zi - lf * x(i));
  }
  {
    T sum = X.slot(L, FLASHENT_IDX_SUM);
    for (qr_int i = 1; i <= nc; ++i) sum = sum - x(i);
    out.next(sum);
  }
  const T lfugc = X.slot(L, FLASHENT_IDX_FUGC);
  out.next(lfugc - io.phi(kL, nfw));

  free_water_rows(out, X, a, flow, nfw, water_mole_row, x(nfw) * lfugc);
}

// The complementarity row of a slack and its phase fraction: slack - max(slack - fraction, 0)
// smoothed by s; the caller passes the first operand.
template <class T>
T complementarity(const T& slack, const T& operand, double s) {
  return slack - guarded::dmax(operand, T(0.0), s);
}

// Fluid fraction Q of the feed: |1 - solid fraction| with solids, 1 below 1e-10 or without.
template <class T, class Io>
T fluid_fraction(const Io& io, qr_int solid_count, qr_int sf) {
  using std::abs;
  if (solid_count <= 0 || sf == 0) return T(1.0);
  T q = abs(1.0 - io.at(sf));
  if (q < 1e-10) return T(1.0);
  return q;
}

// Whether the solid substream takes component i (from 1) of the flashed substream (solid_takes.h):
// only where the block has the solid's fraction to scale the fluid by.
inline bool solid_takes(const ResArgs& a, qr_int i) {
  return a.solid_count > 0 && a.sf != 0 && a.ids != nullptr && solid_names(a.solid_ids, a.solid_count, a.ids[i - 1]);
}

// The kind the phase rows give component i: a component the solid takes is, as a solid component
// is, in neither fluid phase (its fractions held at 0 by rows of their own, not by equilibrium
// rows that would carry its fugacity coefficients); any other keeps its own.
inline constexpr qr_int kSolidKind = 5;
inline qr_int fluid_kind(const ResArgs& a, qr_int i) { return solid_takes(a, i) ? kSolidKind : kind_of(a.ids, i); }

// The fluid feed's fraction of component i: the feed's fraction scaled to the fluid by r = 1/Q,
// and 0 for a component the solid takes (its fraction is all in the solid's share). Summed over
// the components these give 1 wherever the solid block's rows hold.
template <class T, class Vars>
T fluid_feed_fraction(const Vars& X, const ResArgs& a, const T& r, qr_int i) {
  if (solid_takes(a, i)) return T(0.0);
  return r * X.host(a.z, i);
}

// Runs a case's residual template for its twin: body(io) on the case's twin I/O over its
// property inputs p. Along one direction on the width-1 scalar; otherwise under the g_p_ guard
// with the active width.
template <class Props, class Body>
void run_twin(qr_int g_p, Active x, ActiveOut f, const Props& p, Body&& body) {
  if (g_p == 1) return body(twin_io<io::Twin1>(x, f, p));
  twin::run(g_p, [&] { body(twin_io<io::Twin>(x, f, p)); });
}

}  // namespace qrorb::flashent
