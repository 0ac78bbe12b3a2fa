// The chemical-equilibrium reactor's residuals (KAV_REQUILRES), written once on the I/O policy:
// inlet mixing, per substream the product's rows, energy, pressure and heat streams, the
// reactor's own phase outlets, the flashed outlet, the fugacity coefficients, per reaction at
// equilibrium its ln K and equilibrium rows, and the net generation by extents.
#include <cmath>
#include <string>

#include "framework/box.h"
#include "models/reactors/equilibrium_constant.h"
#include "models/reactors/requil_internal.h"
#include "models/reactors/requil_words.h"
#include "qrorb/guarded.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/props.h"
#include "qrorb_common/text_field.h"

namespace qrorb::reactors::requil {
namespace {

using io::Rows;
using io::Work;

// Whether the outlet places the compositions and fugacity coefficients the equilibrium rows
// read: a flash block, or the reactor's own vapour or liquid outlet.
bool places_equilibrium_phase(qr_int phase, qr_int nfw, qr_int chem) {
  // A flashed outlet counts whatever its phase code; the two own-outlet codes count without a
  // flash.
  return text::is_true(KAV_ISFLASH(&phase, &nfw, &chem)) || phase == 1 || phase == -1;
}

// These overloads give the plain number of either scalar type, so a branch can be chosen on the
// value in both runs.
inline double value_of(double v) { return v; }
inline double value_of(const ad::Fwd& v) { return v.v; }

// One evaluation of the residuals for one scalar type: doubles, or values with derivatives. Rows
// go out in sequence through rows_, so the order of the calls in run() is the equation order;
// moving one renumbers the equations after it.
template <class Io>
class Body {
 public:
  using T = typename Io::T;
  Body(const Io& io, const Work<Io>& w, const Call& c) : io_(io), w_(w), c_(c), out_(io, w, c), rows_(out_.rows) {}

  void run() {
    eps_ = KAV_INT2REAL(&c_.gen_opt[GEN_OPT_LOG_FLOOR]);
    qr_int next = 0;
    KAV_REQUILIDX(&next, &c_.nss, &c_.ssrec, c_.ncomp, c_.ncompi, c_.cidsi, &c_.ldc, c_.thermo_opt, &c_.phase,
                  &c_.nfw, &c_.chem, &c_.chemrec, c_.gen_opt, &c_.volflow, &c_.nrxn, c_.rxflag);
    // A refusal raises the error count and prints a box but does not stop the run, so reactions()
    // still has to handle an outlet without placed compositions.
    refuse_unplaced();
    out_.refuse_unmixed_first();
    out_.inlet_mixing(W(kFeed));
    for (qr_int k = 1; k <= c_.nss; ++k)
      if (n(k) > 0) substream(k);
    energy_pressure_heat();
    if (own())
      for (qr_int k = 1; k <= c_.nss; ++k)
        if (n(k) > 0) outlets(k);
    if (flashed(c_.phase)) out_.product_flash(W(kVfracx), 0, block(kProd), block(kSepf));
    if (own()) fugacities();
    reactions();
    generation();
  }

 private:
  T X(qr_int pos) const { return io_.at(pos); }
  // The word gives a block's first position and k is an offset from 0, so XW(kVcomp, 2) is the
  // third component.
  T XW(int w, qr_int k = 0) const { return io_.at(W(w) + k); }
  qr_int n(qr_int k) const { return c_.ncomp[k - 1]; }
  const qr_int* ids(qr_int k) const { return c_.cids + (k - 1) * c_.ldc; }
  bool flashed(qr_int p) const { return text::is_true(KAV_ISFLASH(&p, &c_.nfw, &c_.chem)); }
  bool own() const { return c_.phase == 1 || c_.phase == -1; }
  // Moves the "Cur" words to substream k. They are shared, so call this before reading any of them
  // for another substream.
  void point_at(qr_int k) const { KAV_REQUILIDX1(&k, &c_.nss, &c_.ssrec, &c_.volflow, c_.ncomp); }
  // Whether the equilibrium rows' compositions and fugacity coefficients are placed.
  bool placed() const { return places_equilibrium_phase(c_.phase, c_.nfw, c_.chem); }

  // An outlet that places no equilibrium compositions cannot hold a reaction at equilibrium.
  void refuse_unplaced() {
    const qr_int j = unplaced_equilibrium(c_.phase, c_.nfw, c_.chem, c_.nrxn, c_.rxflag);
    if (j == 0) return;
    ++*c_.ierr;
    box::framed(c_.msgunit, box::kError,
                {"  Error in model " + box::quoted(text::field(c_.model, c_.model_len)) + ".", "",
                 "  Outlet phase code" + boxtext::right_int(c_.phase, 6) + " has no phase for the",
                 "  equilibrium of reaction" + boxtext::right_int(j, 6) + "."});
  }

  // The product-kind block of eight words from word b.
  ProductBlock block(int b) const {
    return {W(b + kMass), W(b + kVolu), W(b + kMole), W(b + kTemp),
            W(b + kPres), W(b + kEnth), W(b + kMvol), W(b + kComp)};
  }

  void substream(qr_int k) {
    const qr_int m = n(k);
    point_at(k);
    const ProductBlock b = block(kProdCur);
    out_.flow_rows(k, b);
    // Product moles less feed moles less the net generation; the first word of the feed block is
    // its mole flow.
    T total = XW(kProdCur + kMole) - XW(kFeedCur);
    for (qr_int i = 0; i < m; ++i) total = total - XW(kNetgenCur, i);
    rows_.next(total);
    out_.state_rows(k, b, block(kProd), 2);
    // Component balance in moles: 100 in at 0.2 with a generation of 5 requires product flow times
    // composition to be 25.
    for (qr_int i = 0; i < m; ++i)
      rows_.next(XW(kProdCur + kMole) * XW(kProdCur + kComp, i) - XW(kFeedCur) * XW(kFeedCur + 5, i) -
                 XW(kNetgenCur, i));
  }

  void energy_pressure_heat() {
    // The row is enthalpy out less enthalpy in, scaled by fduty, less the duty, so a positive duty
    // is heat added to the reactor.
    T e = -XW(kQduty);
    for (qr_int k = 1; k <= c_.nss; ++k) {
      if (n(k) <= 0) continue;
      point_at(k);
      e = e + (XW(kProdCur + kEnth) * XW(kProdCur + kMole) - XW(kFeedCur) * XW(kFeedCur + 3)) * c_.fduty;
    }
    rows_.next(e);
    // A positive drop lowers the product pressure: 500000 at the inlet with a drop of 20000 gives
    // 480000.
    rows_.next(XW(kProd + kPres) - XW(kFeed + 2) + XW(kDp));
    const HeatStreams q = heat_streams(c_.gen_opt);
    if (!q.any()) return;
    T s(0.0);
    for (qr_int m = 0; m < q.in; ++m) s = s + XW(kQin, m);
    if (q.out > 0) {
      // Inlet heats of 3 and 4 with a duty of 5 leave 2 for the outlet stream, and the next row
      // then sets the auxiliary variable to -2. With no inlet streams that word names the duty, so
      // the second row is left out.
      rows_.next(s - XW(kQduty) - XW(kQout));
      if (q.in > 0) rows_.next(XW(kQaux) + XW(kQout));
    } else {
      rows_.next(s - XW(kQduty));
    }
  }

  void outlets(qr_int k) {
    point_at(k);
    const bool mixed = substream_phase(c_.ssrec, k, 1) == 1;
    const qr_int mode = c_.gen_opt[GEN_OPT_LIQ_IN_VAP];
    // The fraction is read only in mode 2, the one mode in which the own outlets have such a
    // variable placed.
    const T a = mode == 2 ? XW(kEntLinV, k - 1) : T(0.0);
    auto flows = [&](int field) { return c_.volflow > 0 || field != kVolu; };
    for (int f : {kMass, kVolu, kMole}) {
      if (!flows(f)) continue;
      const T v = XW(kVoutCur + f), s = XW(kSepfCur + f);
      if (c_.phase == 1 && mixed)
        rows_.next(v - s);
      else
        rows_.next(mode == 2 ? v - a * s : v);
    }
    state_rows(kVoutCur, k);
    for (int f : {kMass, kVolu, kMole}) {
      if (!flows(f)) continue;
      const T l = XW(kLoutCur + f), s = XW(kSepfCur + f);
      if (c_.phase == -1 || !mixed)
        rows_.next(mode == 2 ? l - s + a * s : l - s);
      else
        rows_.next(l);
    }
    state_rows(kLoutCur, k);
  }
  // The outlet takes over the state and composition even where its flow is zero, which keeps those
  // variables determined.
  void state_rows(int block, qr_int k) {
    for (int f : {kTemp, kPres, kEnth, kMvol}) rows_.next(XW(block + f) - XW(kSepfCur + f));
    for (qr_int i = 0; i < n(k); ++i) rows_.next(XW(block + kComp, i) - XW(kSepfCur + kComp, i));
  }

  void fugacities() {
    const qr_int m = n(1);
    // A flashed outlet skips this call, and the rows below then read w_.phi after product_flash,
    // which run() calls earlier.
    if (!flashed(c_.phase)) {
      // The outlet's own phase composition, handed as both compositions: the other is not placed.
      const qr_int z = c_.phase == 1 ? W(kVcomp) : W(kLcomp);
      out_.property_call(c_.phase, m, ids(1), z, z, W(kProd + kTemp), W(kProd + kPres));
    }
    for (qr_int i = 1; i <= m; ++i) {
      if (c_.phase == 1)
        rows_.next(XW(kVfugc, i - 1) - io::word(w_.phi[io::kVapour], i));
      else
        rows_.next(XW(kLfugc, i - 1) - io::word(w_.phi[io::kLiquid], i));
    }
  }

  // The floored power of a fugacity ratio: the plain power at or above the floor, below it the
  // tangent at the floor. Its derivative factor is that of the branch taken; a zero base at a
  // zero floor contributes none.
  T floored_power(const T& f, double a) const {
    const double floor = eps_ * eps_, b = value_of(f);
    double value = 0.0, factor = 0.0;
    if (b >= floor) {
      value = std::pow(b, a);
      // For a below 1 the power of zero would be infinite, hence the test. For the tangent, take
      // eps_ = 1e-8, a = 0.5 and b = 0: the floor is 1e-16, the value 1e-8 - 0.5e-8 = 0.5e-8 and
      // the factor 5e7.
      factor = b == 0.0 ? 0.0 : a * std::pow(b, a - 1.0);
    } else {
      value = std::pow(floor, a) + a * (b - floor) * std::pow(floor, a - 1.0);
      factor = a * std::pow(floor, a - 1.0);
    }
    // The first term has value zero and carries only derivatives, scaled by factor, so one line
    // serves both scalar types.
    return (f - value_of(f)) * factor + value;
  }

  void reactions() {
    const double pref = TFTOOL_PPGLOB[0];
    const bool vapour = text::is_true(KAV_ISVAPOR(&c_.phase));
    const qr_int S = c_.ldc * c_.nss;
    // Counts the reactions held at equilibrium, which index the approach temperatures and ln K.
    // For flags -1, 0, 1 the second reaction uses offset 0 and the third offset 1; the skip below
    // must not advance it.
    qr_int a = 0;
    for (qr_int j = 1; j <= c_.nrxn; ++j) {
      if (c_.rxflag[j - 1] == -1) continue;
      const double* nu = c_.nu + (j - 1) * S;
      const Reaction r{c_.nss, c_.ssrec, c_.ncomp, c_.cids, c_.ldc, c_.thermo_opt, nu};
      const T lnk = ln_k(r, XW(kProd + kTemp), XW(kTapp, a), XW(kProd + kPres), w_.kval);
      rows_.next(XW(kLnk, a) - lnk);
      // Starting at 1 makes a side without components an empty product.
      T plus(1.0), minus(1.0);
      for (qr_int i = 0; i < n(1); ++i) {
        const double v = nu[i];
        if (v == 0.0) continue;
        T z(0.0), phi(1.0);
        if (!placed()) {
          z = XW(kProd + kComp, i);  // refused above: the product's composition, coefficient 1
        } else if (vapour) {
          z = XW(kVcomp, i), phi = XW(kVfugc, i);
        } else {
          z = XW(kLcomp, i), phi = XW(kLfugc, i);
        }
        // Partial fugacity over the reference pressure, raised to the size of the coefficient: z =
        // 0.25, phi = 1 and ten times the reference pressure give 2.5, and a coefficient of -2
        // multiplies minus by 6.25.
        const T g = floored_power(z * phi * XW(kProd + kPres) / pref, std::fabs(v));
        if (v > 0.0)
          plus = plus * g;
        else
          minus = minus * g;
      }
      // K comes from the ln K variable, not from the lnk just computed, so temperature acts on the
      // equilibrium row only through that variable.
      const T K = exp(XW(kLnk, a));
      // Both forms vanish at the same point and differ in scale by the factor K.
      rows_.next(c_.rxflag[j - 1] == 0 ? plus / K - minus : plus - K * minus);
      ++a;
    }
  }

  void generation() {
    const qr_int S = c_.ldc * c_.nss;
    for (qr_int k = 1; k <= c_.nss; ++k) {
      if (n(k) <= 0) continue;
      point_at(k);
      for (qr_int i = 0; i < n(k); ++i) {
        T row = XW(kNetgenCur, i);
        for (qr_int j = 0; j < c_.nrxn; ++j) {
          const double v = c_.nu[j * S + (k - 1) * c_.ldc + i];
          // An extent of 30 with a coefficient of -1 gives a generation of -30. Skipping zero
          // coefficients keeps the entries equal to those KAV_REQUILNMZ counts.
          if (v != 0.0) row = row - v * XW(kExtent, j);
        }
        rows_.next(row);
      }
    }
  }

  const Io& io_;
  const Work<Io>& w_;
  const Call& c_;
  double eps_ = 0.0;
  // Must stay declared before rows_, which is bound to a member of this object during
  // construction.
  OutletRows<Io> out_;
  Rows<Io>& rows_;
};

}  // namespace

// For a phase that places nothing and flags -1, 0 the result is 2; with free extents alone it is 0
// and the configuration stands.
qr_int unplaced_equilibrium(qr_int phase, qr_int nfw, qr_int chem, qr_int nrxn, const qr_int* rxflag) {
  if (places_equilibrium_phase(phase, nfw, chem)) return 0;
  for (qr_int j = 0; j < nrxn; ++j)
    if (rxflag[j] != -1) return j + 1;
  return 0;
}

void residuals(const io::Plain& io, const Work<io::Plain>& w, const Call& c) { Body<io::Plain>(io, w, c).run(); }
void residuals(const io::Twin& io, const Work<io::Twin>& w, const Call& c) { Body<io::Twin>(io, w, c).run(); }

}  // namespace qrorb::reactors::requil

using namespace qrorb;
namespace rq = qrorb::reactors::requil;

extern "C" QRORB_API void KAV_REQUILRES(const char* model, const double* x, double* f, QRORB_REQUIL_PARAMS,
                                        double* res1, double* res2, double* res3, double* phi1, double* phi2,
                                        double* phi3, double* kvec, double* dx, double* scratch, const qr_int*,
                                        const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  (void)unused18;
  const rq::Call c = QRORB_REQUIL_CALL(model, model_len, msgunit, ierr);
  // Positional again: scratch comes before dx here, unlike in the parameter list.
  const io::Work<io::Plain> w{{res1, res2, res3}, {phi1, phi2, phi3}, kvec, scratch, dx};
  rq::residuals(io::Plain{x, f}, w, c);
}
