// The two-side exchanger's residuals (KAV_HTXCHRES) and their derivative twin (G_KAV_HTXCHRES):
// one template for both. Each present side's inlet mixing and side rows, then the exchanger rows:
// outlet approach, terminal differences, the shell-pass correction FT, the log mean, UA, the duty,
// the heat-transfer-coefficient correlation and the zones.
#include <array>
#include <cmath>
#include <string>

#include "flashent/entry.h"
#include "framework/box.h"
#include "framework/guarded.h"
#include "framework/twin.h"
#include "models/common/model_io.h"
#include "models/exchangers/approach.h"
#include "models/exchangers/htxch_internal.h"
#include "models/exchangers/zone.h"
#include "qrorb/htxch.h"

namespace qrorb::exchangers::htxch {
namespace {

namespace fe = qrorb::flashent;

// Evaluates the exchanger's residual rows, in plain numbers or with derivatives, from one template
// body. The exported functions at the end gather their arguments into an Exchanger and a Call and
// run a Body, which places the variables, writes the rows of each present side and then the rows
// that join the two. One row counter passes through all of these steps, so the order of writing is
// the numbering of the rows and has to agree with the counts in sizes. The positions lie in tables
// shared by both sides, which is why each side's words are copied back before its rows.
constexpr double kSqrt2 = 1.4142135623730951;

template <class Io>
class Body {
 public:
  using T = typename Io::T;
  Body(const Io& io, const io::Work<Io>& w, const Exchanger& ex, const Call& c)
      : io_(io), w_(w), ex_(ex), c_(c), rows_{io, row_} {}

  void run() {
    // Positions are set anew at each evaluation, starting from 1, so the rows do not depend on an
    // earlier call to KAV_HTXCHIDX.
    Int p = 0;
    place(p, ex_);
    // An offset was given but finish refused the record. The error is counted, yet the evaluation
    // goes on with the single log-mean row in place of the zone rows, as sizes counted it.
    if (ex_.zone_given != 0 && ex_.zone == 0)
      error({"The zone record at element " + std::to_string(ex_.zone_given) + " of the work array is not valid:",
             "the exchanger is rated without zones."});
    if (ex_.present_hot()) side(ex_.hot, 0, HTXCH_HOT_IDX[0], 1);
    // The start is the last position used before the cold side: if the hot side took 40 positions,
    // element 0 is 41 and the start is 40. Element 1 is the first packed word, the counterpart of
    // element 0 in the hot table.
    if (ex_.present_cold()) side(ex_.cold, HTXCH_COLD_IDX[0] - 1, HTXCH_COLD_IDX[1], -1);
    // The same test ends sizes and place early; with a single side no joining row is written.
    if (!ex_.present_hot() || !ex_.present_cold()) return;
    exchanger_rows();
  }

 private:
  T X(int k) const { return io_.at(B(k)); }
  // The side temperatures and flows come from the packed copies, because after both sides have run
  // the side words hold the cold side's positions.
  T hot(int k) const { return io_.at(hot_word(k)); }
  T cold(int k) const { return io_.at(cold_word(k)); }

  // Adds one to the caller's error count and returns, so each caller must carry on with a usable
  // fallback.
  void error(const std::vector<std::string>& body) {
    box::model_error(c_.lun, std::string_view(c_.model, c_.model_len > 0 ? c_.model_len : 0), body);
    ++*c_.ierr;
  }

  void side(const Side& s, Int start, Int mixpos, Int code) {
    Int pos = start;
    fe::MixArgs m;
    m.nss = s.nss, m.class_rec = s.ssrec, m.solid_flag = 1, m.ld = *c_.in_ld, m.counts = s.in_counts;
    m.ids = s.in_ids, m.thermo_opt = s.topt, m.gen_opt = s.gen, m.pos = &pos, m.mixpos = mixpos, m.row = &row_;
    m.ierr = c_.ierr;
    fe::mix(io_, m, w_);
    // After place the side words still describe the cold side when both are present. Without this
    // copy side_rows would read cold positions for the hot side.
    KAV_HTXCH_COPY_COMMON(&code);
    const SideCall sc{c_.model, c_.model_len, &row_, c_.lun, c_.ierr};
    side_rows(io_, w_, s, sc);
  }

  // The flow of a side the correlation reads and its factor, by the side's flow basis. A basis
  // that names no flow of the side is an error; the row then reads the side's total mole flow.
  struct Flow {
    // The flow is kept apart from its factor because the correlation applies the same factor to
    // the reference flow and takes the sign from the flow alone.
    T f;
    double factor;
  };
  Flow flow(const Side& s, double uf, bool is_hot) {
    auto word = [&](int k) { return is_hot ? hot_word(k) : cold_word(k); };
    Int pos = 0;
    double factor = 1.0;
    if (s.basis == 1) pos = word(kCopyTotMass), factor = uf;
    if (s.basis == 3) pos = word(kCopyTotStd), factor = s.vf;
    if (s.basis == 2) pos = word(kCopyTotMole);
    // A position of 0 or less counts as no flow, so a known basis whose total has no position ends
    // here as well as an unknown basis.
    if (pos <= 0) {
      error({std::string("The ") + (is_hot ? "hot" : "cold") + " side's flow basis " + std::to_string(s.basis) +
                 " names no flow of the side:",
             "the heat-transfer coefficient reads its total mole flow."});
      pos = word(kCopyTotMole), factor = 1.0;
    }
    return {io_.at(pos), factor};
  }

  // The sign is a plain number and adds no derivative; zero counts as positive. Together with pw
  // it gives a signed power: a flow of -4 with exponent 0.5 gives -2, where a bare power of a
  // negative base would not be a number.
  static double sgn(const T& v) { return io::value_of(v) < 0.0 ? -1.0 : 1.0; }
  static T pw(const T& a, const T& b) {
    using std::fabs;
    using std::pow;
    return pow(T(fabs(a)), b);
  }

  void exchanger_rows() {
    const bool w1 = ex_.W() == 1;
    const T th_in = hot(kCopyInTemp), tc_in = cold(kCopyInTemp), th_out = hot(kCopyOutTemp),
            tc_out = cold(kCopyOutTemp), dth = hot(kCopyDeltaT), dtc = cold(kCopyDeltaT);
    if (w1) rows_.next(X(1) - th_out + tc_out);
    // With the hot side going from 200 to 140 and the cold from 80 to 110, cocurrent flow gives
    // 200 - 80 = 120 and 140 - 110 = 30, countercurrent 200 - 110 = 90 and 140 - 80 = 60. Any
    // direction other than 2 is taken as countercurrent.
    if (ex_.flowdir == 2) {
      rows_.next(X(2) - th_in + tc_in);
      rows_.next(X(3) - th_out + tc_out);
    } else {
      rows_.next(X(2) - th_in + tc_out);
      rows_.next(X(3) - th_out + tc_in);
    }
    if (ex_.ftflag == 1) ft_rows(th_in, tc_in, dth, dtc);
    if (ex_.zone == 0) {
      // Only the log mean sees the mapped differences; words 2 and 3 keep the true ones, so a
      // cross stays visible in the solution.
      const T t1 = mapped_approach(X(2), ex_.thr), t2 = mapped_approach(X(3), ex_.thr);
      const T lm = guarded::lmtd(ex_.lmmode, t1, t2);
      rows_.next(w1 ? X(4) - lm * X(5) : X(4) - lm);
    }
    if (w1) rows_.next(X(18) - X(17) * X(14));
    // Uses U and area rather than UA, since word 18 is placed only with W = 1. With U = 100, area
    // 500, a corrected mean of 69.7 and a scale of 1e-6 the duty is 3.485.
    rows_.next(X(kDuty) - X(14) * X(17) * X(4) * ex_.scale);
    if (ex_.ucode >= 1 && ex_.ucode <= 3) correlation();
    if (ex_.zone != 0) {
      zone::ExchangerZoneCall zc;
      zc.row = &row_, zc.hot_gen = ex_.hot.gen, zc.flowdir = ex_.flowdir, zc.lmmode = ex_.lmmode;
      // ft_placed repeats the condition under which place gives FT a position; the two must change
      // together.
      zc.offset = ex_.zone, zc.ft_placed = w1 || ex_.ftflag == 1, zc.scale = ex_.scale, zc.thr = ex_.thr;
      zone::exchanger_zone_rows(io_, zc);
    }
  }

  // Solves FT through eight rows, one for each auxiliary and one for FT itself. With dth = -60,
  // dtc = 30, an inlet difference of 120 and N = 1: R = 2, P = 0.25, Xr = 0.5 / 0.75 = 0.667, P1 =
  // 0.25, S = 2.236, l1 = -0.405, l2 = 0.962 and FT = 0.942.
  void ft_rows(const T& th_in, const T& tc_in, const T& dth, const T& dtc) {
    const T R = X(6), P = X(7), N = X(8), Xr = X(9), P1 = X(10), S = X(11), ft = X(5), l1 = X(12), l2 = X(13);
    // Exactly 1.0 selects the equal-capacity forms; a value that is not a number is different.
    const bool equal = io::value_of(R) == 1.0;
    rows_.next(R * dtc + dth);
    rows_.next((th_in - tc_in) * P - dtc);
    // N is itself a variable, so Xr to the power N is written as exp(N ln Xr), which gives N a
    // derivative.
    rows_.next((1.0 - P) * guarded::dexp(N * guarded::dln(Xr)) - 1.0 + R * P);
    // At R = 1 the row above gives Xr = 1, and the general form would read 0 = 0 for any P1. The
    // equal form fixes it instead: P = 0.5 and N = 2 give P1 = 0.5 / 1.5 = 0.333.
    if (equal)
      rows_.next(P1 * (P - P * N + N) - P);
    else
      rows_.next(P1 * (Xr - R) + 1.0 - Xr);
    rows_.next(S - guarded::dsqrt(R * R + 1.0));
    rows_.next((1.0 - P1) * guarded::dexp(l1) - 1.0 + P1 * R);
    rows_.next((2.0 - (S + 1.0 + R) * P1) * guarded::dexp(l2) - 2.0 + (1.0 + R - S) * P1);
    // The general form loses FT at R = 1 in the same way, since 1 - R and l1 are both 0 there.
    if (equal)
      rows_.next((1.0 - P1) * ft * l2 - kSqrt2 * P1);
    else
      rows_.next((1.0 - R) * ft * l2 - S * l1);
  }

  // U as a power law of the side flows; each branch reads only the words it placed.
  void correlation() {
    // Both flows are looked up whatever the code, so a bad basis on a side that UCODE 1 or 2
    // leaves out is still reported.
    const Flow fh = flow(ex_.hot, ex_.uf_hot, true), fc = flow(ex_.cold, ex_.uf_cold, false);
    auto hot_law = [&] { return sgn(fh.f) * pw(fh.factor * fh.f, X(19)); };
    auto cold_law = [&] { return sgn(fc.f) * pw(fc.factor * fc.f, X(21)); };
    auto hot_ref = [&] { return sgn(X(20)) * pw(fh.factor * X(20), X(19)); };
    auto cold_ref = [&] { return sgn(X(22)) * pw(fc.factor * X(22), X(21)); };
    // With W = 0 the flows enter directly: word 16 at 100000, flows of 1000 and exponents of 0.5
    // give U = 100000 x 1000 / 1000000 = 100. The other forms are relative to reference flows,
    // multiplied out to avoid a division: a hot flow at twice its reference with exponent 0.8
    // gives U = 1.74 times word 16.
    if (ex_.W() == 0)
      rows_.next(X(14) * 1000000.0 - X(16) * hot_law() * cold_law());
    else if (ex_.ucode == 1)
      rows_.next(X(14) * hot_ref() - X(16) * hot_law());
    else if (ex_.ucode == 2)
      rows_.next(X(14) * cold_ref() - X(16) * cold_law());
    else
      rows_.next(X(14) * hot_ref() * cold_ref() - X(16) * hot_law() * cold_law());
  }

  const Io& io_;
  const io::Work<Io>& w_;
  const Exchanger& ex_;
  const Call& c_;
  // The last row written. It is declared before rows_ so that it is already 0 when rows_ is built
  // on it, and the mixing and side rows advance it through its address.
  Int row_ = 0;
  io::Rows<Io> rows_;
};

}  // namespace

// Body is local to this source file, so the Jacobian reaches it through these two overloads.
void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Exchanger& ex, const Call& c) {
  Body<io::Plain>(io, w, ex, c).run();
}
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Exchanger& ex, const Call& c) {
  Body<io::Twin>(io, w, ex, c).run();
}

namespace {

// The unnamed argument is the side's UF factor: it holds a place in the argument group, and
// from_residual_args stores it in the Exchanger instead.
Side htxch_residual_side(const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp, const qr_int* ids,
                         const qr_int* ld, const qr_int* gen, qr_int* topt, const qr_int* phase, const qr_int* nfw,
                         const qr_int* chem, const qr_int* chem_rec, const qr_logical* ff1, const qr_logical* ff2,
                         const double* pf, const qr_int* volflag, const double* mf, const double*, const double* vf,
                         const qr_int* sat, const qr_int* resist) {
  Side s;
  s.nss = *nss, s.ssrec = *ssrec, s.ncomp = ncomp, s.ids = ids, s.ld = *ld, s.gen = gen, s.topt = topt;
  s.phase = *phase, s.nfw = *nfw, s.chem = *chem, s.chem_rec = *chem_rec, s.ff1 = *ff1, s.ff2 = *ff2, s.pf = *pf;
  s.volflag = *volflag, s.mf = *mf, s.vf = *vf, s.sat = *sat, s.resist = *resist;
  return s;
}

}  // namespace

Exchanger from_residual_args(QRORB_HTXCH_RES_GROUP(h_), QRORB_HTXCH_RES_GROUP(c_), QRORB_HTXCH_RES_OPTIONS) {
  (void)zone_word;
  Exchanger ex;
  ex.hot = htxch_residual_side(QRORB_HTXCH_RES_GROUP_ARGS(h_));
  ex.cold = htxch_residual_side(QRORB_HTXCH_RES_GROUP_ARGS(c_));
  for (Side* s : {&ex.hot, &ex.cold}) s->in_counts = in_counts, s->in_ids = in_ids, s->df = *df;
  (void)in_ld;
  ex.hot.basis = *h_basis, ex.cold.basis = *c_basis;
  ex.uf_hot = *h_uf, ex.uf_cold = *c_uf;
  ex.specific_duty = *specific_duty, ex.flowdir = *flowdir, ex.zone_given = *zone, ex.lmmode = *lmmode,
  ex.ftflag = *ftflag;
  ex.ucode = *ucode, ex.scale = *scale, ex.thr = *thr;
  // Has to come after the sides, zone offset, U code and flow direction are set, because it reads
  // them all.
  finish(ex);
  return ex;
}

}  // namespace qrorb::exchangers::htxch

using namespace qrorb;
using namespace qrorb::exchangers;
namespace hx = qrorb::exchangers::htxch;

extern "C" {

QRORB_API void KAV_HTXCHMAPP(const double* d, const double* thr, double* out) { *out = mapped_approach(*d, *thr); }

void G_KAV_HTXCHMAPP(const qr_int* g_p, const double* d, const double* g_d, const qr_int* ldg_d, const double* thr,
                     double* out, double* g_out) {
  twin::run(*g_p, [&] {
    const ad::Fwd r = mapped_approach(twin::in(d, g_d, *ldg_d), *thr);
    twin::out(r, out, g_out, *ldg_d);
  });
}

QRORB_API void KAV_HTXCHRES(const char* model, const qr_int*, const double* x, double* f, QRORB_HTXCH_RES_GROUP(h_),
                            QRORB_HTXCH_RES_GROUP(c_), QRORB_HTXCH_RES_OPTIONS, double* rec1, double* rec2,
                            double* rec3, double* phi1, double* phi2, double* phi3, double* kval, double* dslot,
                            double* chemwork, const void*, const qr_int* lun, qr_int* ierr, qr_len model_len) {
  const hx::Exchanger ex = hx::from_residual_args(QRORB_HTXCH_RES_GROUP_ARGS(h_), QRORB_HTXCH_RES_GROUP_ARGS(c_),
                                                  QRORB_HTXCH_RES_OPTION_ARGS);
  const hx::Call c{model, model_len, in_ld, *lun, ierr};
  const io::Work<io::Plain> w = streams::plain_work(rec1, rec2, rec3, phi1, phi2, phi3, kval, dslot, chemwork);
  hx::residuals(io::Plain{x, f}, w, ex, c);
}

// Only the variables, the property, fugacity and K-value arrays and the chemistry work vector come
// with derivatives; options, factors and dslot are plain numbers.
void G_KAV_HTXCHRES(const qr_int* g_p, const char* model, const qr_int*, const double* x, const double* g_x,
                    const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, QRORB_HTXCH_RES_GROUP(h_),
                    QRORB_HTXCH_RES_GROUP(c_), QRORB_HTXCH_RES_OPTIONS, double* rec1, double* g_rec1,
                    const qr_int* ldg_rec1, double* rec2, double* g_rec2, const qr_int* ldg_rec2, double* rec3,
                    double* g_rec3, const qr_int* ldg_rec3, double* phi1, double* g_phi1, const qr_int* ldg_phi1,
                    double* phi2, double* g_phi2, const qr_int* ldg_phi2, double* phi3, double* g_phi3,
                    const qr_int* ldg_phi3, double* kval, double* g_kval, const qr_int* ldg_kval, double* dslot,
                    double* chemwork, double* g_chemwork, const qr_int* ldg_chemwork, const void*, const qr_int* lun,
                    qr_int* ierr, qr_len model_len) {
  twin::run(*g_p, [&] {
    const hx::Exchanger ex = hx::from_residual_args(QRORB_HTXCH_RES_GROUP_ARGS(h_), QRORB_HTXCH_RES_GROUP_ARGS(c_),
                                                    QRORB_HTXCH_RES_OPTION_ARGS);
    const hx::Call c{model, model_len, in_ld, *lun, ierr};
    const io::Work<io::Twin> w = streams::twin_work(rec1, g_rec1, ldg_rec1, rec2, g_rec2, ldg_rec2, rec3, g_rec3,
                                                    ldg_rec3, phi1, g_phi1, ldg_phi1, phi2, g_phi2, ldg_phi2, phi3,
                                                    g_phi3, ldg_phi3, kval, g_kval, ldg_kval, dslot, chemwork,
                                                    g_chemwork, ldg_chemwork);
    hx::residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, w, ex, c);
  });
}

}  // extern "C"
