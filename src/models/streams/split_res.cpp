// The stream splitter's residuals (KAV_SPLITRES) and their derivative twin (G_KAV_SPLITRES): one
// template for both. The inlet-mixing block, the inlet totals, then outlet by outlet in the
// processing order its totals, copy, flow and fraction rows and its specification rows, the closure
// of the molar balance and last the inlet's solid block; or the short form's flow rows.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "flashent/entry.h"
#include "framework/box.h"
#include "models/common/model_io.h"
#include "models/streams/split_internal.h"
#include "qrorb/components.h"
#include "qrorb/option_words.h"
#include "qrorb/split.h"

namespace qrorb::streams::split {
namespace {

namespace fe = qrorb::flashent;

const qr_int* W = SPLIT_IDX;

// The inlet-mixing block, which writes its inlets' rows from the row counter on (the mixed
// stream's one-phase rows beside the inlet's solid call the fluid the solid leaves).
fe::MixArgs mix_args(const Call& c, qr_int& start, qr_int& row) {
  return fe::MixArgs{*c.nss,  *c.ssrec,     1,         *c.ldc, c.inncomp,
                     c.inids, c.thermo_opt, c.gen_opt, &start, W[SPLIT_IDX_IN1_MOLE],
                     &row,    c.ierr};
}

// The inlet's solid block. The inlet's enthalpy and molar volume have no rows here, so the block
// blends none (row numbers 0).
fe::SolidArgs solid_args(const Call& c, qr_int& row) {
  const fe::StreamAt in{W[SPLIT_IDX_IN1_MOLE], W[SPLIT_IDX_IN1_TEMP], W[SPLIT_IDX_IN1_PRES],
                        W[SPLIT_IDX_IN1_ENTH], W[SPLIT_IDX_IN1_MVOL], W[SPLIT_IDX_IN1_COMP]};
  const fe::SolidBlockAt solid{W[SPLIT_IDX_SOL_FRAC], W[SPLIT_IDX_SOL_MOLE], W[SPLIT_IDX_SOL_TEMP],
                               W[SPLIT_IDX_SOL_PRES], W[SPLIT_IDX_SOL_ENTH], W[SPLIT_IDX_SOL_MVOL],
                               W[SPLIT_IDX_SOL_COMP], W[SPLIT_IDX_SOL_SUM]};
  return fe::SolidArgs{&row, 0, 0, *c.nss, c.ncomp, c.ids, *c.ldc, c.thermo_opt, in, solid, c.ierr};
}

// The call's scratch values: the four inlet totals, the four outlet totals, the four running sums
// and the closure sum.
constexpr std::size_t kScratch = 13;

// The rows' refusals: a box each, and one error.
void refuse(const Call& c, const std::vector<std::string>& body) {
  box::model_error(c.msgunit, c.model, body);
  *c.ierr += 1;
}

// The factor of group entry e's component: molecular weight x MASSFAC (code 4), 1 (code 8),
// liquid molar volume x VOLFAC (code 12). A component that is not loaded is refused (weight 0).
double group_factor(const Call& c, qr_int code, qr_int e) {
  if (code == 8) return 1.0;
  const qr_int one = 1, comp = c.grpcomp[e - 1];
  qr_int err = 0;
  double v = 0.0;
  if (code == 4) {
    KAV_COMPMW(&one, &comp, &v, &err);
    v *= c.massfac;
  } else {
    KAV_COMPLMV(&one, &comp, &v, &err);
    v *= c.volfac;
  }
  if (err != 0) {
    refuse(c, {"  Group entry " + std::to_string(e) + " names component " + std::to_string(comp) + ",",
               "  which is not loaded.", "", "  Action : Its weight is taken as 0."});
    return 0.0;
  }
  return v;
}

// Subtracts from `row` the group entries of substream k: x_e x outlet flow x w_e, x_e the inlet
// mole fraction at the entry's position. A position outside the substream is refused.
template <class Io>
void group_entries(const Io& io, const Call& c, qr_int code, qr_int first, qr_int q, qr_int k, typename Io::T& row) {
  const qr_int* w = SPLIT_IDX;
  const qr_int n = c.s.count(k);
  for (qr_int e = first; e < first + q; ++e) {
    const qr_int pos = c.grppos[e - 1];
    if (pos < 1 || pos > n) {
      refuse(c, {"  Group entry " + std::to_string(e) + ": component position " + std::to_string(pos),
                 "  lies outside substream " + std::to_string(k) + " (" + std::to_string(n) + " components).", "",
                 "  Action : The entry is left out of its row."});
      continue;
    }
    const double we = group_factor(c, code, e);
    row = row - io.at(w[SPLIT_IDX_IN_COMP] + pos - 1) * io.at(w[SPLIT_IDX_OUT_MOLE]) * we;
  }
}

template <class Io>
void short_rows(const Io& io, const Call& c, Rows<Io>& rows) {
  using T = typename Io::T;
  qr_int* w = SPLIT_IDX;
  const qr_int n = c.gen_opt[GEN_OPT_MIX_INLETS], nout = c.s.nout;
  qr_int M = 1;
  if (n >= 2) {
    T r = io.at(n + 1);
    T sum = io.at(1);
    for (qr_int i = 2; i <= n; ++i) sum = sum + io.at(i);
    rows.next(r - sum);
    M = n + 1;
  }
  w[SPLIT_IDX_IN1_MOLE] = M;
  if (c.s.ratio) {
    T sum(0.0);
    for (qr_int i = 1; i <= nout; ++i) {
      rows.next(io.at(M + 2 * i - 1) - io.at(M + 2 * i) * io.at(M));
      sum = sum + io.at(M + 2 * i);
    }
    rows.next(1.0 - sum);
    if (nout >= 1) w[SPLIT_IDX_OUT_MOLE] = M + 2 * nout - 1;
    w[SPLIT_IDX_OUT_FRAC] = M + 2 * nout;
  } else {
    T sum(0.0);
    for (qr_int i = 1; i <= nout; ++i) sum = sum + io.at(M + i);
    rows.next(io.at(M) - sum);
    w[SPLIT_IDX_OUT_MOLE] = M + nout;
  }
}

// The four totals in the order mass, volume, standard volume, molar.
enum Total : int { kMass = 0, kVolu = 1, kStdv = 2, kMole = 3 };

// The closure of the molar balance: over the outlets' fractions (or flows), once or per substream.
template <class Io>
void closure_rows(const Io& io, const Call& c, const typename Io::T& C, Rows<Io>& rows) {
  using T = typename Io::T;
  const Shape& s = c.s;
  const qr_int* w = SPLIT_IDX;
  auto X = [&](int word) { return io.at(w[word]); };
  if (!s.perss) {
    rows.next(s.ratio ? 1.0 - C : X(SPLIT_IDX_IN_TOTMOLE) - C);
    return;
  }
  for (qr_int k = 1; k <= s.nss; ++k) {
    T r(0.0);
    for (qr_int o = 1; o <= s.nout; ++o) {
      c.place(o, k);
      r = r - (s.ratio ? X(SPLIT_IDX_OUT_FRAC) : X(SPLIT_IDX_OUT_MOLE));
    }
    c.place(0, k);
    rows.next(s.ratio ? r + 1.0 : r + X(SPLIT_IDX_IN_MOLE));
  }
}

template <class Io>
void split_rows(const Io& io, const Work<Io>& wk, const Call& c) {
  using T = typename Io::T;
  qr_int row = 0;
  Rows<Io> rows{io, row};
  if (c.split_opt[SPLIT_OPT_FLOWONLY] != 0) {
    short_rows(io, c, rows);
    return;
  }
  const Shape& s = c.s;
  const qr_int* w = SPLIT_IDX;
  auto X = [&](int word) { return io.at(w[word]); };
  qr_int next = 0;
  KAV_SPLITIDX(&next, c.nss, c.ssrec, c.nout, c.ncomp, c.inncomp, c.inids, c.ldc, c.thermo_opt, c.gen_opt, nullptr,
               c.split_opt, c.speccode);
  qr_int start = 0;
  fe::mix(io, mix_args(c, start, row), wk);

  io::Zeros<Io, kScratch> zeros;
  const std::span<T> buf = zeros.span();
  T* in = &buf[0];
  T* out = &buf[4];
  T* S = &buf[8];
  T& C = buf[12];

  // Inlet totals: each flag's row starts as its total and loses every substream's share.
  bool on[4];
  for (int k = 0; k < 4; ++k) {
    on[k] = w[SPLIT_IDX_TOTMASS_ON + k] != 0;
    if (on[k]) in[k] = X(SPLIT_IDX_IN_TOTMASS + k);
  }
  if (on[kMass] || on[kVolu] || on[kStdv] || on[kMole]) {
    for (qr_int k = 1; k <= s.nss; ++k) {
      c.place(0, k);
      const qr_int n = s.count(k);
      if (on[kMass])
        in[kMass] = in[kMass] -
                    c.massfac * startup::mixture_mw(io, n, c.ids_of(k), w[SPLIT_IDX_IN_COMP]) * X(SPLIT_IDX_IN_MOLE);
      if (on[kVolu]) in[kVolu] = in[kVolu] - c.volfac * X(SPLIT_IDX_IN_MOLE) * X(SPLIT_IDX_IN_MVOL);
      if (on[kStdv])
        in[kStdv] = in[kStdv] - startup::mixture_stdmvol(io, n, c.ids_of(k), w[SPLIT_IDX_IN_COMP]) *
                                    X(SPLIT_IDX_IN_MOLE) * c.volfac;
      if (on[kMole]) in[kMole] = in[kMole] - X(SPLIT_IDX_IN_MOLE);
    }
    for (int k = 0; k < 4; ++k)
      if (on[k]) rows.next(in[k]);
  }

  const bool multi = s.nss > 1;
  for (qr_int i = 1; i <= s.nout; ++i) {
    const std::uint64_t named = order_outlet(c.specord[i - 1]);
    if (named < 1 || named > static_cast<std::uint64_t>(s.nout)) {
      refuse(c, {"  Processing-order entry " + std::to_string(i) + " names outlet " + std::to_string(named) + " of " +
                     std::to_string(s.nout) + ".",
                 "", "  Action : That step writes no rows."});
      continue;
    }
    const auto o = static_cast<qr_int>(named);
    // The sizes count each outlet's rows once: an outlet handled a second time would write past
    // them, and the one it displaced would have none.
    qr_int before = 0;
    for (qr_int e = 1; e < i && before == 0; ++e)
      if (order_outlet(c.specord[e - 1]) == named) before = e;
    if (before != 0) {
      refuse(c, {"  Processing-order entry " + std::to_string(i) + " names outlet " + std::to_string(o) + ",",
                 "  as entry " + std::to_string(before) + " does.", "", "  Action : That step writes no rows."});
      continue;
    }
    // Outlet totals: rows reserved here, written once the substreams' flows are subtracted.
    qr_int trow[4] = {0, 0, 0, 0};
    const bool has[4] = {true, s.vol, s.stdv, true};
    if (multi) {
      c.place(o, 0);
      for (int k = 0; k < 4; ++k)
        if (has[k]) out[k] = X(SPLIT_IDX_OUT_TOTMASS + k), trow[k] = rows.skip();
    }
    for (qr_int k = 1; k <= s.nss; ++k) {
      c.place(o, k);
      if (multi)
        for (int t = 0; t < 4; ++t)
          if (has[t]) out[t] = out[t] - X(SPLIT_IDX_OUT_MASS + t);
      if (k == 1) C = C + (s.ratio ? X(SPLIT_IDX_OUT_FRAC) : X(SPLIT_IDX_OUT_TOTMOLE));
      const qr_int n = s.count(k);
      const T mole = X(SPLIT_IDX_OUT_MOLE);
      rows.next(X(SPLIT_IDX_OUT_MASS) -
                startup::mixture_mw(io, n, c.ids_of(k), w[SPLIT_IDX_IN_COMP]) * c.massfac * mole);
      if (s.vol) rows.next(X(SPLIT_IDX_OUT_VOLU) - c.volfac * mole * X(SPLIT_IDX_OUT_MVOL));
      if (s.stdv)
        rows.next(X(SPLIT_IDX_OUT_STDV) -
                  startup::mixture_stdmvol(io, n, c.ids_of(k), w[SPLIT_IDX_IN_COMP]) * c.volfac * mole);
      if (s.ratio) rows.next(mole - X(SPLIT_IDX_IN_MOLE) * X(SPLIT_IDX_OUT_FRAC));
      for (int t = 1; t < 5; ++t) rows.next(X(SPLIT_IDX_OUT_MOLE + t) - X(SPLIT_IDX_IN_MOLE + t));
      for (qr_int m = 0; m < n; ++m) rows.next(io.at(w[SPLIT_IDX_OUT_COMP] + m) - io.at(w[SPLIT_IDX_IN_COMP] + m));
    }
    if (multi)
      for (int k = 0; k < 4; ++k)
        if (has[k]) rows.at(trow[k], out[k]);

    // Specification rows.
    for (qr_int j = 1; j <= s.nspec(); ++j) {
      const qr_int code = s.code(o, j);
      if (!has_variable(code)) continue;
      if (s.perss) c.place(o, j);
      const T spec = X(SPLIT_IDX_OUT_SPEC);
      if (code == 2) {
        rows.next(X(SPLIT_IDX_OUT_TOTMOLE) - (X(SPLIT_IDX_IN_TOTMOLE) - S[kMole]) * spec);
      } else if (code == 16) {
        rows.next(spec);
      } else if (is_group(code)) {
        T r = spec;
        if (!s.perss) {
          const qr_int g = c.specgrp[o - 1];
          if (g >= 1) {
            qr_int e = c.grpfirst[g - 1];
            for (qr_int k = 1; k <= s.nss; ++k) {
              const qr_int q = c.grpn[s.nss * (g - 1) + (k - 1)];
              if (q <= 0) continue;
              c.place(o, k);
              group_entries(io, c, code, e, q, k, r);
              e += q;
            }
          }
        } else {
          const qr_int g = c.specgrp[(o - 1) * s.nss + (j - 1)];
          if (g >= 1 && c.grpn[g - 1] > 0) group_entries(io, c, code, c.grpfirst[g - 1], c.grpn[g - 1], j, r);
        }
        rows.next(r);
      } else {
        // The piecewise pairs: odd codes the outlet's own flow, even codes the cumulative flow.
        const int t = code <= 6 ? kMass : code <= 10 ? kMole : code <= 14 ? kStdv : kVolu;
        const T I = X(SPLIT_IDX_IN_TOTMASS + t), O = X(SPLIT_IDX_OUT_TOTMASS + t);
        if (code % 2 == 1) {
          const T rest = I - S[t];
          if (value_of(rest) <= value_of(spec))
            rows.next(S[t] + O - I);
          else
            rows.next(O - spec);
        } else {
          const T ahead = spec - S[t];
          if (value_of(ahead) > 0.0)
            rows.next(value_of(spec) < value_of(I) ? S[t] + O - spec : S[t] + O - I);
          else
            rows.next(O);
        }
      }
    }
    // Running sums of the outlets that count (not a code-2 outlet with a negative order entry).
    if (c.specord[i - 1] > 0 || c.speccode[o - 1] != 2) {
      S[kMass] = S[kMass] + X(SPLIT_IDX_OUT_TOTMASS);
      if (s.vol) S[kVolu] = S[kVolu] + X(SPLIT_IDX_OUT_TOTVOLU);
      if (s.stdv) S[kStdv] = S[kStdv] + X(SPLIT_IDX_OUT_TOTSTDV);
      S[kMole] = S[kMole] + X(SPLIT_IDX_OUT_TOTMOLE);
    }
  }
  if (s.nout != 1) closure_rows(io, c, C, rows);
  // With inlet mixing the mixing block has written the solid block of its mixed stream.
  if (s.solid() > 0 && c.gen_opt[GEN_OPT_MIX_ON] == 0)
    fe::solid(io, solid_args(c, row), T(0.0), T(0.0), wk.rec[kLiquid]);
}

}  // namespace
}  // namespace qrorb::streams::split

namespace qrorb::streams::split {

Call call_of(const char* model, const qr_int* nss, const qr_int* ssrec, const qr_int* nout, const qr_int* ncomp,
             const qr_int* ids, const qr_int* inncomp, const qr_int* inids, const qr_int* ldc, qr_int* thermo_opt,
             const qr_int* volunit, const double* massfac, const double* volfac, const qr_int* gen_opt,
             const qr_int* split_opt, const qr_int* speccode, const qr_int* specgrp, const qr_int* grpn,
             const qr_int* grpfirst, const qr_int* grpcomp, const qr_int* grppos, const qr_int* specord,
             const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  return Call{Shape(*nss, *nout, ncomp, *volunit, gen_opt, split_opt, speccode),
              nss,
              ssrec,
              nout,
              ncomp,
              ids,
              inncomp,
              inids,
              ldc,
              thermo_opt,
              volunit,
              *massfac,
              *volfac,
              gen_opt,
              split_opt,
              speccode,
              specgrp,
              grpn,
              grpfirst,
              grpcomp,
              grppos,
              specord,
              text::field(model, model_len),
              *msgunit,
              ierr};
}

void residuals(const io::Plain& io, const Work<io::Plain>& w, const Call& c) { split_rows(io, w, c); }
void residuals(const io::Twin& io, const Work<io::Twin>& w, const Call& c) { split_rows(io, w, c); }

}  // namespace qrorb::streams::split

using namespace qrorb;
using namespace qrorb::streams;

extern "C" QRORB_API void KAV_SPLITRES(
    const char* model, const double* x, double* f, const qr_int* nss, const qr_int* ssrec, const qr_int* nout,
    const qr_int* ncomp, const qr_int* ids, const qr_int* inncomp, const qr_int* inids, const qr_int* ldc,
    qr_int* thermo_opt, const qr_int* volunit, const double* massfac, const double* volfac, const qr_int* gen_opt,
    const qr_int* split_opt, const qr_int* speccode, const qr_int* specgrp, const qr_int* grpn,
    const qr_int* grpfirst, const qr_int* grpcomp, const qr_int* grppos, const void*, const qr_int* specord,
    double* thres_l, double* thres_v, double* thres_w, double* phi_l, double* phi_v, double* phi_w, double* kval,
    double* dxprop, double* chemwork, const void*, const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  split::residuals(io::Plain{x, f}, plain_work(QRORB_STREAM_WORK_ARGS), split::call_of(QRORB_SPLIT_CALL_ARGS));
}

extern "C" void G_KAV_SPLITRES(
    const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x, double* f,
    double* g_f, const qr_int* ldg_f, const qr_int* nss, const qr_int* ssrec, const qr_int* nout, const qr_int* ncomp,
    const qr_int* ids, const qr_int* inncomp, const qr_int* inids, const qr_int* ldc, qr_int* thermo_opt,
    const qr_int* volunit, const double* massfac, const double* volfac, const qr_int* gen_opt,
    const qr_int* split_opt, const qr_int* speccode, const qr_int* specgrp, const qr_int* grpn,
    const qr_int* grpfirst, const qr_int* grpcomp, const qr_int* grppos, const void*, const qr_int* specord,
    double* thres_l, double* g_thres_l, const qr_int* ldg_thres_l, double* thres_v, double* g_thres_v,
    const qr_int* ldg_thres_v, double* thres_w, double* g_thres_w, const qr_int* ldg_thres_w, double* phi_l,
    double* g_phi_l, const qr_int* ldg_phi_l, double* phi_v, double* g_phi_v, const qr_int* ldg_phi_v, double* phi_w,
    double* g_phi_w, const qr_int* ldg_phi_w, double* kval, double* g_kval, const qr_int* ldg_kval, double* dxprop,
    double* chemwork, double* g_chemwork, const qr_int* ldg_chemwork, const void*, const qr_int* msgunit,
    qr_int* ierr, qr_len model_len) {
  twin::run(*g_p, [&] {
    const Work<io::Twin> w = twin_work(QRORB_STREAM_TWIN_WORK_ARGS);
    split::residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, w, split::call_of(QRORB_SPLIT_CALL_ARGS));
  });
}
