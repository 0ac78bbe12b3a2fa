// The component mapper's residuals (KAV_CMAPRES) and their derivative twin: one template for
// both. After the inlet-mixing block either the reorder rows (the outlet is the inlet with its
// composition entries moved), or the inlet balances, the case rows (split sums, distribution or
// skewing), energy and heat streams, each outlet substream with its property call, the mapping of
// inlet onto outlet component mass flows, the optional outlet properties and the outlet's flash.
#include "flashent/entry.h"
#include "models/common/substreams.h"
#include "models/components/cmap_internal.h"
#include "models/components/cmap_property_rows.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"

namespace qrorb::components::cmap {
namespace {

namespace fe = qrorb::flashent;
using io::Rows;

const qr_int* W = CMAP_IDX;

template <class Io>
void reorder_rows(const Io& io, Rows<Io>& rows, const Call& c) {
  auto at = [&](int word, qr_int k) { return io.at(W[word] + k - 1); };
  auto X = [&](int w) { return io.at(W[w - 1]); };
  const qr_int n = c.n(1);
  rows.next(X(30) - startup::mixture_mw(io, n, c.in_ids, W[5]) * c.fm * X(1));
  for (int w = 1; w <= 5; ++w) rows.next(X(w) - X(30 + w));
  for (qr_int i = 1; i <= n; ++i)
    for (qr_int t = c.tfirst(1, i); t < c.tend(1, i); ++t)
      rows.next(at(CMAP_IDX_OUT_MASS + 6, c.target(1, t)) - at(CMAP_IDX_IN_MOLE + 5, i));
}

// Interval p (0-based: knots p + 1 and p + 2) of temperature t over rising knot temperatures:
// the first interval below the first knot, the last at or above the last knot.
qr_int knot_interval(qr_int nk, double t, const std::function<double(qr_int)>& knot_t) {
  qr_int p = 0;
  while (p < nk - 2 && t >= knot_t(p + 2)) ++p;
  return p;
}

fe::EntrainArgs flash_args(const Call& c, qr_int& pos, qr_int& row, qr_int h, qr_int v) {
  pos = flash_base;
  fe::EntrainArgs a;
  a.pos = &pos, a.row = &row, a.h_row = h, a.v_row = v;
  a.nss = c.nss, a.ncomp = c.nout, a.ids = c.out_ids, a.ld = c.ld, a.nsol = c.nout[c.nss];
  a.solid_ids = c.out_ids + c.nss * c.ld;  // the outlet's solid, after its substreams' lists
  a.thermo_opt = c.thermo_opt, a.gen_opt = c.gen_opt;
  a.phase = c.phase, a.nfw = c.nfw, a.chem = c.chem, a.chem_rec = c.chemrec;
  a.ff1 = c.ff1, a.ff2 = c.ff2, a.water_flag = 0, a.mass = c.gen_opt[GEN_OPT_CLIPPED] == 1 ? 1 : 0, a.volume = 0;
  a.fm = c.fm, a.fv = 1.0;
  const int modes[6] = {GEN_OPT_LIQ_IN_VAP, GEN_OPT_WAT_IN_VAP, GEN_OPT_SALT_IN_VAP,
                        GEN_OPT_VAP_IN_LIQ, GEN_OPT_WAT_IN_LIQ, GEN_OPT_SALT_DEST};
  for (int i = 0; i < 6; ++i) a.modes[i] = c.gen_opt[modes[i]];
  const qr_int* o = W + CMAP_IDX_OUT_MASS;  // words 30 to 36
  a.feed = {o[1], o[2], o[3], o[4], o[5], o[6]};
  a.solid = {0, o[1], 0, 0, o[4], o[5], o[6], 0};
  const qr_int* t = W + CMAP_IDX_OUT2_MASS;  // words 37 to 43
  const qr_int tru[8] = {t[0], t[1], t[1], t[2], t[3], t[4], t[5], t[6]};
  for (int i = 0; i < 8; ++i) a.tru[i] = tru[i];
  a.ierr = c.ierr;
  return a;
}

template <class Io>
void cmap_rows(const Io& io, const io::Work<Io>& w, const Call& c) {
  using T = typename Io::T;
  place(c);
  qr_int row = 0, start = 0;
  Rows<Io> rows{io, row};
  fe::mix(io,
          fe::MixArgs{c.nss, c.ssrec, 1, c.ld, c.mix_counts, c.mix_ids, c.topt_mix(), c.gen_opt, &start, W[0], &row,
                      c.ierr},
          w);
  if (c.opt[kMode] == kReorder) return reorder_rows(io, rows, c);
  auto value = [&](int word, qr_int k) { return io::value_of(io.at(W[word] + k - 1)); };
  const auto knot_t = [&](qr_int j) { return value(CMAP_IDX_KNOT_T, j); };
  if (!case_is_valid(c, knot_t)) return;

  auto X = [&](int wd) { return io.at(W[wd - 1]); };
  auto at = [&](int word, qr_int k) { return io.at(W[word] + k - 1); };
  const qr_int N = c.nss, unread = 0;
  auto substream = [&](qr_int b) { KAV_CMAPIDX1(&b, &unread, &unread, c.nin, c.nout); };
  // GEN_OPT word 29 non-zero: Q is heat gained and x(W28) a pressure drop (0: heat lost, a change).
  const bool gain = c.gen_opt[GEN_OPT_CLIPPED] != 0;

  // Inlet and outlet sums run over the substreams that have a block: an empty substream's words
  // would name the next block's variables.
  T mass(0.0), hflow(0.0);
  for (qr_int b = 1; b <= N; ++b) {
    if (c.n(b) <= 0) continue;
    substream(b);
    mass = mass + c.fm * X(13) * at(CMAP_IDX_IN_MW, b);
    hflow = hflow + X(13) * X(16) * c.fe;
  }
  rows.next(X(20) - mass);
  rows.next(X(24) - hflow);
  for (qr_int b = 1; b <= N; ++b) {
    substream(b);
    T mw(0.0);
    for (qr_int k = 1; k <= c.n(b); ++k) mw = mw + at(CMAP_IDX_INK_MOLE + 5, k) * c.data(c.mwi, b, k);
    rows.next(at(CMAP_IDX_IN_MW, b) - mw);
  }
  for (qr_int b = 1; b <= N; ++b) {
    substream(b);
    for (qr_int k = 1; k <= c.n(b); ++k)
      rows.next(at(CMAP_IDX_INK_CMASS, k) - at(CMAP_IDX_INK_MOLE + 5, k) * c.fm * X(13) * c.data(c.mwi, b, k));
  }
  for (qr_int b = 1; b <= N; ++b)
    for (qr_int i = 1; i <= c.n(b); ++i) {
      const qr_int s = c.split_start_of(b, i);
      if (s == 0) continue;
      T sum(0.0);
      for (qr_int t = 0; t < c.tend(b, i) - c.tfirst(b, i); ++t) sum = sum + at(CMAP_IDX_SPLIT, s + t);
      rows.next(1.0 - sum);
    }

  // Distribution: weight q of the q-th outlet component with code 2 or 3 (substream and component
  // order), x(W76, 1 + q).
  auto code = [&](qr_int b, qr_int k) { return c.dist[(b - 1) * c.ld + k - 1]; };
  if (c.ndist > 0) {
    T keep(0.0), norm(0.0);
    qr_int q = 0;
    for (qr_int b = 1; b <= N; ++b) {
      substream(b);
      for (qr_int k = 1; k <= c.m(b); ++k) {
        const qr_int d = code(b, k);
        if (d == 1) keep = keep + at(CMAP_IDX_INK_CMASS, k);
        if (d == 2) norm = norm + X(76) * c.data(c.mwo, b, k) * at(CMAP_IDX_DIST_REST, 1 + ++q);
        if (d == 3) norm = norm + X(76) * at(CMAP_IDX_DIST_REST, 1 + ++q);
      }
    }
    rows.next(X(75) - keep);
    rows.next(X(76) - X(20) + X(75));
    rows.next(X(77) - norm);
  }
  if (c.nknot > 0) {
    const qr_int K = c.nknot, m1 = c.m(1);
    for (qr_int k = 1; k <= m1; ++k) {
      const T t = at(CMAP_IDX_SKEW_T, k);
      const qr_int p = knot_interval(K, io::value_of(t), knot_t);
      const T tl = at(CMAP_IDX_KNOT_T, p + 1), th = at(CMAP_IDX_KNOT_T, p + 2);
      const T vl = at(CMAP_IDX_KNOT, p + 1), vh = at(CMAP_IDX_KNOT, p + 2);
      rows.next((at(CMAP_IDX_SKEW_M, k) - vl) * (th - tl) - (t - tl) * (vh - vl));
    }
    T skewed(0.0);
    for (qr_int k = 1; k <= m1; ++k) skewed = skewed + at(CMAP_IDX_IN_CMASS, k) * at(CMAP_IDX_SKEW_M, k);
    rows.next(X(82) * X(20) - skewed);
  }

  const T Q = X(26), hin = X(24), hout = X(25);
  rows.next(gain ? hout - Q - hin : hin - hout - Q);
  const qr_int d = c.gen_opt[GEN_OPT_INLET_HEAT], e = c.gen_opt[GEN_OPT_OUTLET_HEAT];
  if (d > 0 || e > 0) {
    T heat = -Q;
    for (qr_int i = 1; i <= d; ++i) heat = heat + at(CMAP_IDX_HEAT_IN, i);
    if (e > 0) heat = heat - X(74);
    rows.next(heat);
    if (d > 0 && e > 0) rows.next(X(73) + X(74));
  }

  // The outlet's first substream is its first one with components: it takes the temperature and
  // pressure changes, the later ones its temperature and pressure (an empty substream has no block).
  qr_int first_out = 0;
  for (qr_int b = N; b >= 1; --b)
    if (c.m(b) > 0) first_out = b;
  qr_int hrow = 0, vrow = 0;
  for (qr_int b = 1; b <= N; ++b) {
    const qr_int m = c.m(b);
    if (m <= 0) continue;
    substream(b);
    const qr_int pc = models::substream_phase(c.ssrec, b, c.phase);
    const qr_int* ids = c.out_ids + (b - 1) * c.ld;
    rows.next(X(44) - at(CMAP_IDX_OUT_MW, b) * c.fm * X(45));
    T moles(0.0);
    for (qr_int k = 1; k <= m; ++k) moles = moles + at(CMAP_IDX_OUTK_CMASS, k) / c.data(c.mwo, b, k);
    rows.next(c.fm * X(45) - moles);
    if (b == first_out) {
      rows.next(X(46) - X(14) - X(27));
      rows.next(gain ? X(47) - X(15) + X(28) : X(47) - X(15) - X(28));
    } else {
      rows.next(X(46) - X(32));
      rows.next(X(47) - X(33));
    }
    if (KAV_ISFLASH(&pc, &c.nfw, &c.chem) != 0) {
      hrow = rows.skip();
      vrow = rows.skip();
    } else {
      streams::property_call(io, w, c.thermo_opt, pc, m, ids, W[CMAP_IDX_OUTK_MASS + 6], W[CMAP_IDX_OUTK_MASS + 2],
                             W[CMAP_IDX_OUTK_MASS + 3], *c.ierr);
      const int slot = pc == 1 ? io::kVapour : io::kLiquid;
      rows.next(X(48) - io::word(w.rec[slot], 3));
      rows.next(X(49) - io::word(w.rec[slot], 2));
    }
    for (qr_int k = 1; k <= m; ++k)
      rows.next(at(CMAP_IDX_OUTK_CMASS, k) - at(CMAP_IDX_OUTK_MASS + 6, k) * X(45) * c.fm * c.data(c.mwo, b, k));
  }
  T hflow_out(0.0);
  for (qr_int b = 1; b <= N; ++b) {
    if (c.m(b) <= 0) continue;
    substream(b);
    hflow_out = hflow_out + X(45) * X(48) * c.fe;
  }
  rows.next(X(25) - hflow_out);
  for (qr_int b = 1; b <= N; ++b) {
    substream(b);
    T mw(0.0);
    for (qr_int k = 1; k <= c.m(b); ++k) mw = mw + at(CMAP_IDX_OUTK_MASS + 6, k) * c.data(c.mwo, b, k);
    rows.next(at(CMAP_IDX_OUT_MW, b) - mw);
  }

  // Mapping: one row per outlet component. Distribution by the component's code; skewing sums
  // the skewed inlet mass flows of its sources; otherwise the sources' (split) mass flows.
  qr_int q = 0;
  for (qr_int b = 1; b <= N; ++b) {
    substream(b);
    for (qr_int k = 1; k <= c.m(b); ++k) {
      const T out = at(CMAP_IDX_OUTK_CMASS, k);
      if (c.ndist > 0) {
        const qr_int dk = code(b, k);
        if (dk == 0) rows.next(out);
        if (dk == 1) rows.next(out - at(CMAP_IDX_INK_CMASS, k));
        const T rest2 = X(76) * X(76);
        if (dk == 2) rows.next(X(77) * out - rest2 * c.data(c.mwo, b, k) * at(CMAP_IDX_DIST_REST, 1 + ++q));
        if (dk == 3) rows.next(X(77) * out - rest2 * at(CMAP_IDX_DIST_REST, 1 + ++q));
        continue;
      }
      T in(0.0);
      for (qr_int j = c.first(b, k); j < c.end(b, k); ++j) {
        const qr_int i = c.source(b, j), s = c.split(b, j);
        if (c.nknot > 0)
          in = in + at(CMAP_IDX_SKEW_M, i) * at(CMAP_IDX_IN_CMASS, i);
        else
          in = in + (s != 0 ? at(CMAP_IDX_SPLIT, s) * at(CMAP_IDX_INK_CMASS, i) : at(CMAP_IDX_INK_CMASS, i));
      }
      rows.next(c.nknot > 0 ? X(82) * out - in : out - in);
    }
  }
  property_rows(io, rows, c);

  if (KAV_ISFLASH(&c.phase, &c.nfw, &c.chem) != 0) {
    qr_int pos = 0;
    fe::entrain(io, flash_args(c, pos, row, hrow, vrow), w);
  }
}

}  // namespace

void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Call& c) { cmap_rows(io, w, c); }
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Call& c) { cmap_rows(io, w, c); }

}  // namespace qrorb::components::cmap

using namespace qrorb;
using namespace qrorb::components;

extern "C" QRORB_API void KAV_CMAPRES(const char* model, const double* x, double* f, QRORB_CMAP_PARAMS,
                                      double* thres_l, double* thres_v, double* thres_w, double* phi_l,
                                      double* phi_v, double* phi_w, double* kval, double* dxprop, double* work1,
                                      const qr_int*, const qr_int* msgunit, qr_int* ierr, qr_len model_len,
                                      qr_len atoms_len, qr_len atoms_all_len) {
  double* chemwork = work1;
  cmap::residuals(io::Plain{x, f}, streams::plain_work(QRORB_STREAM_WORK_ARGS),
                  cmap::call_of(model, model_len, QRORB_CMAP_ARGS, atoms_len, atoms_all_len, msgunit,
                                ierr));
}

extern "C" void G_KAV_CMAPRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                              const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, QRORB_CMAP_PARAMS,
                              double* thres_l, double* g_thres_l, const qr_int* ldg_thres_l, double* thres_v,
                              double* g_thres_v, const qr_int* ldg_thres_v, double* thres_w, double* g_thres_w,
                              const qr_int* ldg_thres_w, double* phi_l, double* g_phi_l, const qr_int* ldg_phi_l,
                              double* phi_v, double* g_phi_v, const qr_int* ldg_phi_v, double* phi_w,
                              double* g_phi_w, const qr_int* ldg_phi_w, double* kval, double* g_kval,
                              const qr_int* ldg_kval, double* dxprop, double* chemwork, double* g_chemwork,
                              const qr_int* ldg_chemwork, const qr_int*, const qr_int* msgunit, qr_int* ierr,
                              qr_len model_len, qr_len atoms_len, qr_len atoms_all_len) {
  const cmap::Call c =
      cmap::call_of(model, model_len, QRORB_CMAP_ARGS, atoms_len, atoms_all_len, msgunit, ierr);
  twin::run(*g_p, [&] {
    const io::Work<io::Twin> w = streams::twin_work(QRORB_STREAM_TWIN_WORK_ARGS);
    cmap::residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, w, c);
  });
}
