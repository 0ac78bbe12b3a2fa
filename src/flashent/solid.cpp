// The solid substream of a stream: its sizes, its rows (fraction, state, properties, mole
// fractions against the mixed substream), the blend of the host's mixture rows, and the twins.
#include <string>

#include "flashent/entry.h"
#include "framework/box.h"
#include "framework/io_policy.h"
#include "framework/twin.h"
#include "qrorb/flashent.h"
#include "qrorb/props.h"
#include "qrorb/thermo.h"
#include "qrorb_common/box_text.h"
#include "thermo/property_io.h"

namespace qrorb::flashent {
namespace {

// Positions in x, not values. The mole fraction entries give the first component only; component j
// of a list lies j - 1 further on. `frac` is the solid's molar share of the whole stream.
struct SolidPositions {
  qr_int mix[6];  // molar flow, temperature, pressure, enthalpy, molar volume, first mole fraction
  qr_int sol[7];  // molar flow, temperature, pressure, enthalpy, molar volume, first mole fraction, sum
  qr_int frac;
};

// Place of solid component j in the mixed substream's list; 0 when it is not listed there.
qr_int place_of(qr_int j, const qr_int* sid, const qr_int* ids, const qr_int* ncomp) {
  const qr_int one = 1;
  // The search covers the first `*ncomp` identifiers, the mixed substream's own. The place found
  // counts from 1, hence the - 1 where it becomes a position.
  return TFTOOL_KIVEC(&sid[j - 1], ids, &one, ncomp);
}

// A box for each solid component the mixed substream does not list, each one error of the caller's
// count (when it hands one).
void report_unlisted(qr_int ns, const qr_int* sid, const qr_int* ids, const qr_int* ncomp, qr_int* ierr) {
  for (qr_int j = 1; j <= ns; ++j) {
    if (place_of(j, sid, ids, ncomp) > 0) continue;
    // Counted before the unit is looked at, so a caller with messages turned off still gets its
    // errors.
    if (ierr != nullptr) ++*ierr;
    const qr_int unit = message_unit();
    // A negative unit silences the box, and 0 sends it to unit 6.
    if (unit < 0) continue;
    box::framed(unit == 0 ? 6 : unit, box::kError,
                {"  Solid substream: a solid component is not a component", "  of the mixed substream", "",
                 "        Solid component = " + boxtext::right_int(j, 4), "",
                 "  Action : Its mole fraction in the mixed substream is", "           taken as 0."});
  }
}

// Where the solid's components sit in the mixed substream, found again at each use.
struct Places {
  const qr_int *sid, *ids, *ncomp;
  qr_int operator()(qr_int j) const { return place_of(j, sid, ids, ncomp); }
};

// Writes ns + 7 rows by stepping `row`: the fraction, five state and property rows, ns mole
// fraction rows and the sum. The host's two mixture rows are set beside them at their own numbers
// and do not move `row`. KAV_MXSOLNMZ counts the same ns + 7, so both must change together.
template <class Io, class Props>
void solid_rows(const Io& io, qr_int& row, qr_int h_row, qr_int v_row, const typename Io::T& h_fluid,
                const typename Io::T& v_fluid, qr_int ns, const Places& place, const SolidPositions& q,
                Props&& props) {
  using T = typename Io::T;
  const T phi = io.at(q.frac);
  auto mixed = [&](qr_int j) { return io.at(q.mix[5] + place(j) - 1); };
  // The property source is a callable returning enthalpy and molar volume in that order; it is
  // called once and both values serve the solid's rows and the host's.
  const auto [h, v] = props();
  // The solid's fraction is the sum of its components' mole fractions in the mixed substream. With
  // 0.1 and 0.3 there, the row gives phi = 0.4.
  T sum = phi;
  for (qr_int j = 1; j <= ns; ++j)
    if (place(j) > 0) sum = sum - mixed(j);
  io.put(++row, sum);
  // The solid's molar flow is its share of the mixed flow; temperature and pressure below are
  // simply the mixed substream's.
  io.put(++row, io.at(q.sol[0]) - io.at(q.mix[0]) * phi);
  io.put(++row, io.at(q.sol[1]) - io.at(q.mix[1]));
  io.put(++row, io.at(q.sol[2]) - io.at(q.mix[2]));
  io.put(++row, io.at(q.sol[3]) - h);
  // Mixes fluid and solid by molar share: with phi = 0.2, h_fluid = 100 and h = 50 the host's
  // enthalpy comes to 80 + 10 = 90. A row number of 0 or less means that the host has no such row.
  if (h_row > 0) io.put(h_row, io.at(q.mix[3]) - (1.0 - phi) * h_fluid - phi * h);
  io.put(++row, io.at(q.sol[4]) - v);
  if (v_row > 0) io.put(v_row, io.at(q.mix[4]) - (1.0 - phi) * v_fluid - phi * v);
  for (qr_int j = 1; j <= ns; ++j) {
    const T z = phi * io.at(q.sol[5] + j - 1);
    // Solid fraction times phi must give the mixed mole fraction, so 0.1 and 0.3 with phi = 0.4
    // mean 0.25 and 0.75 in the solid. An unlisted component counts as 0 in the mixed substream,
    // but its row is still written to keep the count at ns.
    io.put(++row, place(j) > 0 ? mixed(j) - z : -z);
  }
  // The sum is a variable set equal to the total of the solid's mole fractions; nothing here
  // forces it to 1.
  T s = io.at(q.sol[6]);
  for (qr_int j = 1; j <= ns; ++j) s = s - io.at(q.sol[5] + j - 1);
  io.put(++row, s);
}

// Brings the solid into host rows that were already written for the fluid alone. It reads the
// residual in place and overwrites it, so it must run after the host's rows and once per
// evaluation; a second run would blend the solid in twice.
template <class Io>
void adjust_rows(const Io& io, qr_int h_row, qr_int v_row, qr_int form, const qr_int mix[2], qr_int frac,
                 qr_int sol_mole, const qr_int sol_prop[2]) {
  using T = typename Io::T;
  const qr_int rows[2] = {h_row, v_row};
  for (int i = 0; i < 2; ++i) {
    if (rows[i] <= 0) continue;
    // Read before the row is overwritten, because both forms build on the fluid's residual.
    const T current = io.get(rows[i]);
    const T solid = io.at(sol_prop[i]);
    if (form == 0) {
      const T p = io.at(mix[i]), phi = io.at(frac);
      // For a row of the form p less the fluid's value, p - current gives that value back. With p
      // = 90, current = -10, phi = 0.2 and a solid value of 50, the fluid's is 100 and the new
      // residual is 90 - 80 - 10 = 0.
      io.put(rows[i], p - (1.0 - phi) * (p - current) - phi * solid);
    } else {
      // In the other form the solid's total, molar flow times molar property, is taken off the
      // residual, and the fraction is not used.
      io.put(rows[i], current - io.at(sol_mole) * solid);
    }
  }
}

// The solid's rows with its properties from the property call at its own state, into rec.
template <class Io>
void solid_on(const Io& io, const SolidArgs& a, const typename Io::T& h_fluid, const typename Io::T& v_fluid,
              const typename Io::Out& rec) {
  // The solid's count and identifiers follow those of the `nss` other substreams. With nss = 1 and
  // ld = 10 the count is ncomp[1] and the identifiers start at ids + 10.
  const qr_int ns = a.ncomp[a.nss];
  // An empty solid writes no rows, leaves `row` where it was and does not touch `rec`.
  if (ns <= 0) return;
  const qr_int* sid = a.ids + a.nss * a.ld;
  const StreamAt& m = a.mix;
  const SolidBlockAt& b = a.sol;
  const SolidPositions q{{m.mole, m.temp, m.pres, m.enth, m.mvol, m.comp},
                         {b.mole, b.temp, b.pres, b.enth, b.mvol, b.comp, b.sum},
                         b.frac};
  // Comes before the rows, which then treat the unlisted components as absent.
  report_unlisted(ns, sid, a.ids, a.ncomp, a.ierr);
  solid_rows(io, *a.row, a.h_row, a.v_row, h_fluid, v_fluid, ns, Places{sid, a.ids, a.ncomp}, q, [&] {
    // Fugacity coefficients and K-values nobody reads; errors of the call are not counted.
    // Without room in the work array the solid's properties read as 0.
    using T = typename Io::T;
    io::Scratch scratch;
    // Room for two arrays of ns values: the coefficients first and the K-values from entry ns + 1.
    const auto phi = scratch.take(io, 2 * ns);
    if (!scratch.ok()) return std::pair{T(0.0), T(0.0)};
    qr_int err = 0;
    double dx = 0.0;
    const qr_int z = q.sol[5];
    // Evaluated at the solid's own temperature, pressure and mole fractions, so in the derivative
    // version the results depend on the solid's variables, not on the mixed ones.
    thermo::property_call(io, a.thermo_opt, -4, ns, sid, z, z, q.sol[1], q.sol[2], rec, rec, phi, phi,
                          io::from(phi, ns + 1), &dx, err);
    // Enthalpy is word 3 and molar volume word 2 of the record, so they are read in reverse to
    // match the order solid_rows unpacks. The record stays filled for the caller.
    return std::pair{T(io::word(rec, 3)), T(io::word(rec, 2))};
  });
}

}  // namespace

// The plain and derivative versions differ only in their number types; both go through solid_on.
void solid(const io::Plain& io, const SolidArgs& s, double h_fluid, double v_fluid, double* rec) {
  solid_on(io, s, h_fluid, v_fluid, rec);
}
void solid(const io::Twin& io, const SolidArgs& s, const ad::Fwd& h_fluid, const ad::Fwd& v_fluid,
           const io::ActiveOut& rec) {
  solid_on(io, s, h_fluid, v_fluid, rec);
}

// The host rows' correction from the positions of the arguments.
template <class Io>
void adjust_on(const Io& io, const AdjustArgs& a) {
  const qr_int mix[2] = {a.mix.enth, a.mix.mvol}, prop[2] = {a.sol.enth, a.sol.mvol};
  adjust_rows(io, a.h_row, a.v_row, a.form, mix, a.sol.frac, a.sol.mole, prop);
}

// As with solid, one template serves values and derivatives, so the two cannot drift apart in
// their formulas.
void adjust(const io::Plain& io, const AdjustArgs& a) { adjust_on(io, a); }
void adjust(const io::Twin& io, const AdjustArgs& a) { adjust_on(io, a); }

namespace {

// Turns the pointer arguments of the two entry points into one SolidArgs. Scalars are copied,
// while `row`, the lists and the options stay pointers, so the advance of `row` reaches the
// caller.
SolidArgs solid_args(qr_int* row, const qr_int* h_row, const qr_int* v_row, const qr_int* nss, const qr_int* ncomp,
                     const qr_int* ids, const qr_int* ld, const qr_int* thermo_opt, const qr_int* mix_mole,
                     const qr_int* mix_temp, const qr_int* mix_pres, const qr_int* mix_enth, const qr_int* mix_mvol,
                     const qr_int* mix_comp, const qr_int* sol_mole, const qr_int* sol_temp, const qr_int* sol_pres,
                     const qr_int* sol_enth, const qr_int* sol_mvol, const qr_int* sol_comp, const qr_int* sol_sum,
                     const qr_int* sol_frac) {
  // Filled by order, not by name. The solid's fraction is last among the parameters but first in
  // its block, and since the positions share one type a slip would compile. No error counter is
  // given here.
  return SolidArgs{row,
                   *h_row,
                   *v_row,
                   *nss,
                   ncomp,
                   ids,
                   *ld,
                   thermo_opt,
                   {*mix_mole, *mix_temp, *mix_pres, *mix_enth, *mix_mvol, *mix_comp},
                   {*sol_frac, *sol_mole, *sol_temp, *sol_pres, *sol_enth, *sol_mvol, *sol_comp, *sol_sum}};
}

// The correction's arguments: the positions it reads.
AdjustArgs adjust_args(const qr_int* h_row, const qr_int* v_row, const qr_int* form, const qr_int* mix_enth,
                       const qr_int* mix_mvol, const qr_int* sol_frac, const qr_int* sol_mole, const qr_int* sol_enth,
                       const qr_int* sol_mvol) {
  // The positions that the correction does not read keep their defaults; only the six set below
  // matter.
  AdjustArgs a{*h_row, *v_row, *form, {}, {}};
  a.mix.enth = *mix_enth, a.mix.mvol = *mix_mvol;
  a.sol.frac = *sol_frac, a.sol.mole = *sol_mole, a.sol.enth = *sol_enth, a.sol.mvol = *sol_mvol;
  return a;
}

}  // namespace

// One argument list for both entry points below, so their parameters must keep these names. It is
// undefined again after them.
#define QRORB_MXSOLRES_ARGS                                                                                       \
  row, h_row, v_row, nss, ncomp, ids, ld, thermo_opt, mix_mole, mix_temp, mix_pres, mix_enth, mix_mvol, mix_comp, \
      sol_mole, sol_temp, sol_pres, sol_enth, sol_mvol, sol_comp, sol_sum, sol_frac

// Advances `*row` by ns + 7 when the solid has components, writes the host's rows where their
// numbers are positive, and leaves the solid's property record in `rec`. The unnamed argument is
// not used.
void KAV_MXSOLRES(qr_int* row, const qr_int* h_row, const qr_int* v_row, const double* h_fluid, const double* v_fluid,
                  const qr_int* nss, const qr_int*, const qr_int* ncomp, const qr_int* ids, const qr_int* ld,
                  const qr_int* thermo_opt, const double* x, double* f, const qr_int* mix_mole,
                  const qr_int* mix_temp, const qr_int* mix_pres, const qr_int* mix_enth, const qr_int* mix_mvol,
                  const qr_int* mix_comp, const qr_int* sol_mole, const qr_int* sol_temp, const qr_int* sol_pres,
                  const qr_int* sol_enth, const qr_int* sol_mvol, const qr_int* sol_comp, const qr_int* sol_sum,
                  const qr_int* sol_frac, double* rec) {
  solid(io::Plain{x, f}, solid_args(QRORB_MXSOLRES_ARGS), *h_fluid, *v_fluid, rec);
}

// The derivative version of the entry above. Each active value comes with its derivative array and
// that array's leading dimension, and the fluid's enthalpy and volume are active too, so their
// derivatives reach the host's rows.
void G_KAV_MXSOLRES(const qr_int* g_p, qr_int* row, const qr_int* h_row, const qr_int* v_row, const double* h_fluid,
                    const double* g_h_fluid, const qr_int* ldg_h_fluid, const double* v_fluid,
                    const double* g_v_fluid, const qr_int* ldg_v_fluid, const qr_int* nss, const qr_int*,
                    const qr_int* ncomp, const qr_int* ids, const qr_int* ld, const qr_int* thermo_opt,
                    const double* x, const double* g_x, const qr_int* ldg_x, double* f, double* g_f,
                    const qr_int* ldg_f, const qr_int* mix_mole, const qr_int* mix_temp, const qr_int* mix_pres,
                    const qr_int* mix_enth, const qr_int* mix_mvol, const qr_int* mix_comp, const qr_int* sol_mole,
                    const qr_int* sol_temp, const qr_int* sol_pres, const qr_int* sol_enth, const qr_int* sol_mvol,
                    const qr_int* sol_comp, const qr_int* sol_sum, const qr_int* sol_frac, double* rec, double* g_rec,
                    const qr_int* ldg_rec) {
  twin::run(*g_p, [&] {
    solid(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, solid_args(QRORB_MXSOLRES_ARGS),
          twin::in(h_fluid, g_h_fluid, *ldg_h_fluid), twin::in(v_fluid, g_v_fluid, *ldg_v_fluid),
          io::ActiveOut{rec, g_rec, *ldg_rec});
  });
}

#undef QRORB_MXSOLRES_ARGS

// Zero for an empty or negative count; ns = 3 gives 8.
qr_int solid_blend_nonzeros(qr_int ns) { return ns > 0 ? 2 * (ns + 1) : 0; }

// `f` is input as well as output: the host's rows must already hold the fluid's residuals.
void KAV_MXSOLADJ(const qr_int* h_row, const qr_int* v_row, const qr_int* form, const double* x, double* f,
                  const qr_int* mix_enth, const qr_int* mix_mvol, const qr_int* sol_frac, const qr_int* sol_mole,
                  const qr_int* sol_enth, const qr_int* sol_mvol) {
  adjust(io::Plain{x, f},
         adjust_args(h_row, v_row, form, mix_enth, mix_mvol, sol_frac, sol_mole, sol_enth, sol_mvol));
}

// The host rows' derivatives in `g_f` must be in place on entry like their values, since the
// correction carries both through the same formula.
void G_KAV_MXSOLADJ(const qr_int* g_p, const qr_int* h_row, const qr_int* v_row, const qr_int* form, const double* x,
                    const double* g_x, const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f,
                    const qr_int* mix_enth, const qr_int* mix_mvol, const qr_int* sol_frac, const qr_int* sol_mole,
                    const qr_int* sol_enth, const qr_int* sol_mvol) {
  twin::run(*g_p, [&] {
    adjust(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}},
           adjust_args(h_row, v_row, form, mix_enth, mix_mvol, sol_frac, sol_mole, sol_enth, sol_mvol));
  });
}

}  // namespace qrorb::flashent

extern "C" {

QRORB_API void KAV_MXSOLNMZ(const qr_int* ns, const qr_int* mass_flow, const qr_int* vol_flow, qr_int* nvar,
                            qr_int* neq, qr_int* nnz) {
  // The flow flags change nothing in the counts; a positive mass flow flag only brings up the
  // message, and only when the unit is not negative.
  if (*mass_flow > 0) {
    const qr_int unit = qrorb::flashent::message_unit();
    if (unit >= 0)
      qrorb::box::framed(unit == 0 ? 6 : unit, qrorb::box::kError,
                         {"  Solid substream: flow variables are not available", "",
                          "        Mass flow flag   = " + qrorb::boxtext::right_int(*mass_flow, 4),
                          "        Volume flow flag = " + qrorb::boxtext::right_int(*vol_flow, 4), "",
                          "  Action : The solid substream is sized without them."});
  }
  // A negative count is taken as 0 for the rows and variables. With ns = 2 there are 9 of each and
  // 33 nonzeros, added to whatever the caller's counters hold.
  const qr_int m = *ns > 0 ? *ns : 0;
  *nvar += m + 7;
  *neq += m + 7;
  *nnz += *ns > 0 ? 7 * *ns + 19 : 4 * *ns + 19;
}

}  // extern "C"
