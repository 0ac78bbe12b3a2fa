// The extent-of-reaction reactor's residuals (KAV_XNTRES), written once on the I/O policy: the
// inlet mixing, per substream the product's flow, balance and property rows, the energy and
// pressure rows, the heat streams, the flashed product, the conversions, the generation by
// extents and the heats of reaction.
#include <string>

#include "framework/box.h"
#include "models/reactors/xnt_internal.h"
#include "models/reactors/xnt_words.h"
#include "qrorb/guarded.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb_common/text_field.h"

namespace qrorb::reactors::xnt {
namespace {

using io::Rows;
using io::Work;

// KAV_THERMO takes bare arrays; for the twin this hands over only the value half, so whatever goes
// through it carries no derivatives.
inline double* values(double* a) { return a; }
inline double* values(const io::ActiveOut& a) { return a.v; }

// What the rows must refuse before they divide by or index with the reaction data: one finding
// makes one box and one error per call; the rows are then written with safe stand-ins.
class Refusal {
 public:
  explicit Refusal(const Call& c) : c_(c) {}
  // Stops at the first finding, so ierr rises by at most one per call. The key's range is tested
  // ahead of its coefficient.
  void check() {
    const qr_int S = components_before(c_.nss, c_.ncomp);
    // In this mode d() divides by the key coefficient of every reaction, with or without a held
    // conversion, so a zero is refused for all of them. In the other modes only a held conversion
    // divides by it.
    const bool parallel_percent = !in_series(c_.series) && c_.gen_opt[GEN_OPT_CLIPPED] == 0;
    for (qr_int r = 1; r <= c_.nrxn; ++r) {
      const bool conv = held_conversion(c_.convspec[r - 1]);
      if (conv && (c_.key[r - 1] < 1 || c_.key[r - 1] > S))
        return refuse(r, "  The key reactant of reaction", "  is not a component of the product stream.");
      if ((conv || parallel_percent) && c_.keycoef[r - 1] == 0.0)
        return refuse(r, "  The key reactant of reaction", "  has no stoichiometric coefficient.");
      if (c_.hrmode >= 0 && c_.hrskip[r - 1] == 0 && !reference_in_reaction(r, S))
        return refuse(r, "  The heat-of-reaction reference component of reaction",
                      "  is not a reactant or product of the reaction.");
    }
  }

 private:
  // The range test must come first, because k indexes the first-entry arrays. These are counted
  // from 1: with rfirst = {1, 3, ...}, component 1 owns entries 1 and 2, read at rrxn[0] and
  // rrxn[1].
  bool reference_in_reaction(qr_int r, qr_int S) const {
    const qr_int k = c_.hrrec[(r - 1) * 8];
    if (k < 1 || k > S) return false;
    for (qr_int e = c_.rfirst[k - 1]; e < c_.rfirst[k]; ++e)
      if (c_.rrxn[e - 1] == r) return true;
    for (qr_int e = c_.pfirst[k - 1]; e < c_.pfirst[k]; ++e)
      if (c_.prxn[e - 1] == r) return true;
    return false;
  }
  void refuse(qr_int r, const char* first, const char* second) {
    ++*c_.ierr;
    box::framed(c_.msgunit, box::kError,
                {"  Error in model " + box::quoted(text::field(c_.model, c_.model_len)) + ".", "",
                 first + boxtext::right_int(r, 6), second});
  }
  const Call& c_;
};

template <class Io>
class Body {
 public:
  using T = typename Io::T;
  Body(const Io& io, const Work<Io>& w, const Call& c) : io_(io), w_(w), c_(c), out_(io, w, c), rows_(out_.rows) {}

  // The order of the calls is the order of the rows, so moving one renumbers the equations. A
  // refusal does not end the run: every row is still written. The positions are set before the
  // first W() reads them.
  void run() {
    Refusal(c_).check();
    qr_int next = 0;
    KAV_XNTIDX(&next, &c_.nss, &c_.ssrec, c_.ncomp, c_.ncompi, c_.cidsi, &c_.ldc, c_.thermo_opt, &c_.phase, &c_.nfw,
               &c_.chem, &c_.chemrec, c_.gen_opt, &c_.volflow, &c_.nrxn, &c_.nhrxn, &c_.series, &c_.hrmode,
               c_.convspec);
    out_.refuse_unmixed_first();
    out_.inlet_mixing(W(kFeedMole));
    for (qr_int i = 1; i <= c_.nss; ++i)
      if (n(i) > 0) substream(i);
    energy_and_pressure();
    heat_stream_rows();
    if (flashed(c_.phase)) out_.product_flash(W(kVfracx), c_.ncomp[c_.nss], block(kProdMass), block(kSepfMass));
    conversions();
    generation();
    if (c_.hrmode >= 0) heats_of_reaction();
  }

 private:
  T X(qr_int pos) const { return io_.at(pos); }
  // A word holds the position of a quantity's first element; k steps along it from 0.
  T XW(int w, qr_int k = 0) const { return io_.at(W(w) + k); }
  qr_int n(qr_int i) const { return c_.ncomp[i - 1]; }
  const qr_int* ids(qr_int i) const { return c_.cids + (i - 1) * c_.ldc; }
  bool flashed(qr_int p) const { return text::is_true(KAV_ISFLASH(&p, &c_.nfw, &c_.chem)); }
  // The kSs words describe one substream at a time. Call this before reading any of them, and
  // again in each loop over the substreams, or the rows use the positions of the substream visited
  // last.
  void point_at(qr_int i) const {
    KAV_XNTIDX1(&i, &c_.nss, &c_.ssrec, &c_.volflow, c_.ncomp, c_.cids, &c_.ldc, &c_.nrxn, &c_.series);
  }
  struct Steps {
    qr_int fb, xb, fa, xa;
  };
  // Positions of the flow and the first mole fraction before (fb, xb) and after (fa, xa) reaction
  // r in substream i.
  Steps series_at(qr_int i, qr_int r) const {
    Steps s{};
    KAV_XNT_SERIES_IDX(&i, &r, &c_.nrxn, c_.ncomp, &s.fb, &s.xb, &s.fa, &s.xa);
    return s;
  }
  // The key coefficient as a divisor: a refused 0 stands as 1.
  double keycoef(qr_int r) const { return c_.keycoef[r - 1] != 0.0 ? c_.keycoef[r - 1] : 1.0; }
  // Turns a parallel extent into the multiplier of the coefficients. Take a feed of 10, key
  // fraction 0.5, key coefficient 2 and product coefficient 3. Without the option, 40 percent
  // conversion gives extent 10 * 40 * 0.5 / 100 = 2, and the product gains 3 * 2 / 2 = 3. With it,
  // conversion 0.4 gives extent 10 * 0.5 * 0.4 / 2 = 1, and the product gains 3 * 1 = 3.
  double d(qr_int r) const { return c_.gen_opt[GEN_OPT_CLIPPED] != 0 ? 1.0 : 1.0 / keycoef(r); }

  // The product-kind block of eight words from word b.
  static ProductBlock block(int b) {
    return {W(b), W(b + 1), W(b + 2), W(b + 3), W(b + 4), W(b + 5), W(b + 6), W(b + 7)};
  }

  void substream(qr_int i) {
    const qr_int m = n(i);
    point_at(i);
    const ProductBlock b = block(kSsProdMass);
    out_.flow_rows(i, b);
    // In series the generation is stored reaction by reaction, m components each: with m = 3, the
    // first component of reaction 2 is at offset 3. In parallel there is a single block of m.
    auto netgen = [&](qr_int r, qr_int k) { return XW(kSsNetgen, (r - 1) * m + k); };
    if (in_series(c_.series)) {
      // Each reaction is a step of its own: the flow after it less the flow before it equals the
      // moles it generates. In parallel one balance spans feed to product.
      for (qr_int r = 1; r <= c_.nrxn; ++r) {
        const Steps s = series_at(i, r);
        T row = X(s.fa) - X(s.fb);
        for (qr_int k = 0; k < m; ++k) row = row - netgen(r, k);
        rows_.next(row);
      }
    } else {
      T row = XW(kSsProdMole) - XW(kSsFeedMole);
      for (qr_int k = 0; k < m; ++k) row = row - XW(kSsNetgen, k);
      rows_.next(row);
    }
    out_.state_rows(i, b, block(kProdMass), 0);
    if (in_series(c_.series)) {
      for (qr_int r = 1; r <= c_.nrxn; ++r) {
        const Steps s = series_at(i, r);
        // The component balance of the same step, in moles: fraction times flow on either side of
        // the reaction.
        for (qr_int k = 0; k < m; ++k) rows_.next(X(s.xa + k) * X(s.fa) - X(s.xb + k) * X(s.fb) - netgen(r, k));
      }
    } else {
      for (qr_int k = 0; k < m; ++k)
        rows_.next(XW(kSsProdComp, k) * XW(kSsProdMole) - XW(kSsFeedComp, k) * XW(kSsFeedMole) - XW(kSsNetgen, k));
    }
  }

  void energy_and_pressure() {
    // The sign convention of the duty: with fduty = 1 and an enthalpy rise of 50, the row is zero
    // at a duty of 50 when lossgain is positive and at -50 otherwise, before any heat-of-reaction
    // term.
    T e = c_.lossgain > 0 ? -XW(kQduty) : XW(kQduty);
    for (qr_int i = 1; i <= c_.nss; ++i) {
      if (n(i) <= 0) continue;
      point_at(i);
      e = e + c_.fduty * (XW(kSsProdEnth) * XW(kSsProdMole) - XW(kSsFeedMole) * XW(kSsFeedEnth));
    }
    if (c_.hrmode > 0) {
      // j counts only the reactions that are not skipped, as the heats are stored packed, while
      // the extents are stored for every reaction. With hrskip = {0, 1, 0}, reaction 3 reads heat
      // 1 and extent 2, counted from 0. heats_of_reaction() packs the same way; its loop also
      // covers the last ntail reactions, which does not shift the earlier places.
      qr_int j = 0;
      for (qr_int r = 1; r <= c_.nrxn - c_.ntail; ++r) {
        if (c_.hrskip[r - 1] != 0) continue;
        const double f = KAV_INT2REAL(&c_.hrrec[(r - 1) * 8 + 1]);
        // Only the difference between the heat in use and the property heat enters, so a reaction
        // for which the two agree adds nothing.
        e = e + f * (XW(kHrxnUse, j) - XW(kHrxnProp, j)) * XW(kExtent, r - 1);
        ++j;
      }
    }
    rows_.next(e);
    rows_.next(XW(kProdPres) - XW(kFeedPres) + XW(kDp));
  }

  // No heat streams, no rows. Otherwise the duty equals the inlet heats less the outlet heat, and
  // when both kinds exist a second row sets the auxiliary heat to minus the outlet heat.
  void heat_stream_rows() {
    const HeatStreams q = heat_streams(c_.gen_opt);
    if (!q.any()) return;
    T s = -XW(kQduty);
    for (qr_int m = 0; m < q.in; ++m) s = s + XW(kQin, m);
    if (q.out > 0) s = s - XW(kQout);
    rows_.next(s);
    if (q.both()) rows_.next(XW(kQaux) + XW(kQout));
  }

  void conversions() {
    const qr_int S = components_before(c_.nss, c_.ncomp);
    qr_int j = 0;
    for (qr_int r = 1; r <= c_.nrxn; ++r) {
      if (!held_conversion(c_.convspec[r - 1])) continue;
      const qr_int K = c_.key[r - 1];
      // j advances before the key is tested, so a refused reaction still uses up its conversion
      // and later reactions keep theirs.
      const T conv = XW(kConv, j++), extent = XW(kExtent, r - 1);
      // A key above S would drive the substream search past the end of ncomp, and one below 1
      // would give a negative offset. The row extent = 0 keeps the row count unchanged.
      if (K < 1 || K > S) {  // refused above: no key term
        rows_.next(extent);
        continue;
      }
      // Finds the key's substream and its place there. With substreams of 3 and 2 components and K
      // = 4, before becomes 3 and i becomes 2, so k = 0. Empty substreams are passed over.
      qr_int i = 1, before = 0;
      while (before + n(i) < K) before += n(i++);
      const qr_int k = K - before - 1;
      point_at(i);
      if (in_series(c_.series)) {
        const Steps s = series_at(i, r);
        // In series the conversion applies to what reaches reaction r, not to the substream's
        // feed.
        rows_.next(extent - X(s.fb) * X(s.xb + k) * conv / keycoef(r));
      } else if (c_.gen_opt[GEN_OPT_CLIPPED] != 0) {
        rows_.next(extent - XW(kSsFeedMole) * XW(kSsFeedComp, k) * conv / keycoef(r));
      } else {
        rows_.next(extent - XW(kSsFeedMole) * conv * XW(kSsFeedComp, k) / 100.0);
      }
    }
  }

  void generation() {
    // K is the number of components in the substreams already passed; it turns a place within a
    // substream into the number the reaction lists use.
    qr_int K = 0;
    for (qr_int i = 1; i <= c_.nss; ++i) {
      point_at(i);
      const qr_int m = n(i);
      if (in_series(c_.series)) {
        // One row per reaction and component, even where the component takes no part: both sums
        // are then 0 and the row sets the generation to 0. d() is not applied, since a series
        // extent is already divided by the key coefficient.
        for (qr_int r = 1; r <= c_.nrxn; ++r)
          for (qr_int k = 0; k < m; ++k) {
            const qr_int comp = K + k + 1;
            double nu = 0.0;
            for (qr_int e = c_.rfirst[comp - 1]; e < c_.rfirst[comp]; ++e)
              if (c_.rrxn[e - 1] == r) nu += c_.rcoef[c_.rptr[e - 1] - 1];
            double mu = 0.0;
            for (qr_int e = c_.pfirst[comp - 1]; e < c_.pfirst[comp]; ++e)
              if (c_.prxn[e - 1] == r) mu += c_.pcoef[c_.pptr[e - 1] - 1];
            const T extent = XW(kExtent, r - 1);
            rows_.next(XW(kSsNetgen, (r - 1) * m + k) + nu * extent - mu * extent);
          }
      } else {
        for (qr_int k = 0; k < m; ++k) {
          const qr_int comp = K + k + 1;
          T row = XW(kSsNetgen, k);
          // Reactant entries consume and product entries generate, so coefficients are held
          // positive on both sides and the sign comes from the loop.
          for (qr_int e = c_.rfirst[comp - 1]; e < c_.rfirst[comp]; ++e) {
            const qr_int r = c_.rrxn[e - 1];
            row = row + c_.rcoef[c_.rptr[e - 1] - 1] * XW(kExtent, r - 1) * d(r);
          }
          for (qr_int e = c_.pfirst[comp - 1]; e < c_.pfirst[comp]; ++e) {
            const qr_int r = c_.prxn[e - 1];
            row = row - c_.pcoef[c_.pptr[e - 1] - 1] * XW(kExtent, r - 1) * d(r);
          }
          rows_.next(row);
        }
      }
      K += m;
    }
  }

  // The enthalpy of one side of reaction r at its reference state: per substream, the side's
  // coefficients as the composition of one property call, times their sum. The reference
  // component's coefficient on the side replaces nu.
  double side_enthalpy(qr_int r, bool products, double t, double p, double& nu) {
    const qr_int* first = products ? c_.pfirst : c_.rfirst;
    const qr_int* rxn = products ? c_.prxn : c_.rrxn;
    const qr_int* ptr = products ? c_.pptr : c_.rptr;
    const double* coef = products ? c_.pcoef : c_.rcoef;
    const qr_int* rec = c_.hrrec + (r - 1) * 8;
    // The reference temperature and pressure are fixed data, so the enthalpy has no derivatives
    // and the value arrays serve both instantiations.
    double* scratch = values(w_.chem);
    double h = 0.0;
    qr_int K = 0;
    for (qr_int i = 1; i <= c_.nss; ++i) {
      const qr_int m = n(i), q = substream_phase(c_.ssrec, i, rec[7]);
      double s = 0.0;
      for (qr_int k = 0; k < m; ++k) {
        scratch[k] = 0.0;
        const qr_int comp = K + k + 1;
        for (qr_int e = first[comp - 1]; e < first[comp]; ++e)
          if (rxn[e - 1] == r) {
            scratch[k] = coef[ptr[e - 1] - 1];
            s += scratch[k];
            if (comp == rec[0]) nu = scratch[k];
          }
      }
      // A substream without a share in this side is left out, which avoids a property call on an
      // all-zero composition.
      if (s > 0.0) {
        double* res1 = values(w_.rec[io::kLiquid]);
        double* phi1 = values(w_.phi[io::kLiquid]);
        qr_int own = 0;  // these calls' errors are not reported
        KAV_THERMO(c_.thermo_opt, &q, &m, ids(i), scratch, scratch, &t, &p, res1, res1, phi1, phi1, values(w_.kval),
                   w_.dslot, &own);
        h += s * res1[2];
      }
      K += m;
    }
    return h;
  }

  void heats_of_reaction() {
    qr_int* level = &c_.thermo_opt[THERMO_OPT_LEVEL - 1];
    // The level is changed in the caller's own option array, so it must be put back after the
    // loop; do not add a return in between.
    const qr_int kept = *level;
    *level = 2;
    qr_int j = 0;
    for (qr_int r = 1; r <= c_.nrxn; ++r) {
      if (c_.hrskip[r - 1] != 0) continue;
      // Words of the record used here: 0 the reference component, 3 the temperature, 5 the
      // pressure, 7 the phase. Temperature and pressure are reals kept in integer words.
      const qr_int* rec = c_.hrrec + (r - 1) * 8;
      const double t = KAV_INT2REAL(&rec[3]), p = KAV_INT2REAL(&rec[5]);
      double nu = 0.0;
      const double hr = side_enthalpy(r, false, t, p, nu);
      // Called second on purpose of nu: a reference component found on both sides ends with its
      // product coefficient, and one found only among the reactants keeps the value from the call
      // before.
      const double hp = side_enthalpy(r, true, t, p, nu);
      if (nu == 0.0) nu = 1.0;  // a reference outside its reaction, refused above
      // The heat is per mole of the reference component: hp = -300, hr = -100 and nu = 2 give
      // -100.
      rows_.next(XW(kHrxnProp, j++) - (hp - hr) / nu);
    }
    *level = kept;
  }

  const Io& io_;
  const Work<Io>& w_;
  const Call& c_;
  // Must stay declared ahead of rows_, which refers into it. Both write through the same counter,
  // so the shared outlet rows and the body's own rows form one sequence.
  OutletRows<Io> out_;
  Rows<Io>& rows_;
};

}  // namespace

void residuals(const io::Plain& io, const Work<io::Plain>& w, const Call& c) { Body<io::Plain>(io, w, c).run(); }
void residuals(const io::Twin& io, const Work<io::Twin>& w, const Call& c) { Body<io::Twin>(io, w, c).run(); }

}  // namespace qrorb::reactors::xnt

using namespace qrorb;
namespace rx = qrorb::reactors::xnt;

extern "C" QRORB_API void KAV_XNTRES(const char* model, const double* x, double* f, QRORB_XNT_PARAMS, double* res1,
                                     double* res2, double* res3, double* phi1, double* phi2, double* phi3,
                                     double* kvec, double* dx, double* scratch, const qr_int*, const qr_int* msgunit,
                                     qr_int* ierr, qr_len model_len) {
  const rx::Call c = QRORB_XNT_CALL(model, model_len, msgunit, ierr);
  // The work takes scratch before dx, the reverse of the parameter list. Both are plain double
  // pointers, so a swap would compile unnoticed.
  const io::Work<io::Plain> w{{res1, res2, res3}, {phi1, phi2, phi3}, kvec, scratch, dx};
  rx::residuals(io::Plain{x, f}, w, c);
}
