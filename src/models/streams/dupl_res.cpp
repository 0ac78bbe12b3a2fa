// The stream duplicator's residuals (KAV_DUPLRES) and their derivative twin (G_KAV_DUPLRES), one
// template body for both.
#include "models/streams/dupl_internal.h"
#include "models/streams/stream_twins.h"
#include "qrorb/dupl.h"

namespace qrorb::streams::dupl {
namespace {

// Each outlet and substream of the full form gives n + 6 rows, or n + 7 with a volume flow, as
// KAV_DUPLNMZ counts them. A row added, dropped or made conditional here needs the same change
// there.
template <class Io>
void dupl_rows(const Io& io, const Call& c) {
  using T = typename Io::T;
  qr_int row = 0;
  Rows<Io> rows{io, row};
  const bool scaled = c.dupl_opt[DUPL_OPT_MODE] == 2;
  if (c.dupl_opt[DUPL_OPT_FLOWONLY] != 0) {
    // Short form: the inlet value at 1; outlet k at k + 1, or at 2k with its factor at 2k + 1.
    for (qr_int k = 1; k <= c.nout; ++k) {
      // With two outlets the scaled rows are x2 - x3 * x1 and x4 - x5 * x1, so each outlet has its
      // own factor; the plain rows are x2 - x1 and x3 - x1.
      if (scaled)
        rows.next(io.at(2 * k) - io.at(2 * k + 1) * io.at(1));
      else
        rows.next(io.at(k + 1) - io.at(1));
    }
    return;
  }
  const bool volume = c.volunit >= 1;
  const qr_int* w = DUPL_IDX;
  const qr_int zero = 0;
  auto v = [&](int word) { return io.at(w[word]); };
  for (qr_int i = 1; i <= c.nout; ++i) {
    for (qr_int s = 1; s <= c.nss; ++s) {
      // Each call overwrites the shared DUPL_IDX table, and v looks positions up when it is
      // called, so this must come before any read for the pair (i, s). A next of 0 places the
      // inlet's first value at position 1.
      KAV_DUPLIDX(&zero, &i, &s, &c.nss, c.unused4, &c.nout, c.ncomp, &c.volunit);
      const qr_int n = c.ncomp[s - 1], in = w[DUPL_IDX_IN_MOLE];
      // The weight comes from the outlet's own fractions and is of type T, so in the twin the mass
      // row also carries derivatives by those n fractions.
      const T mw = startup::mixture_mw(io, n, c.ids + (s - 1) * c.ldc, w[DUPL_IDX_OUT_COMP]);
      rows.next(v(DUPL_IDX_OUT_MASS) - mw * c.massfac * v(DUPL_IDX_OUT_MOLE));
      if (volume) rows.next(v(DUPL_IDX_OUT_VOLU) - c.volfac * v(DUPL_IDX_OUT_MOLE) * v(DUPL_IDX_OUT_MVOL));
      // The factor enters the mole-flow row alone. Mass and volume flows follow it through the
      // outlet's mole flow, while the values and fractions below stay equal to the inlet's.
      if (scaled)
        rows.next(v(DUPL_IDX_OUT_MOLE) - v(DUPL_IDX_SCALE) * io.at(in));
      else
        rows.next(v(DUPL_IDX_OUT_MOLE) - io.at(in));
      for (int k = 1; k <= 4; ++k) rows.next(v(DUPL_IDX_OUT_MOLE + k) - io.at(in + k));
      for (qr_int k = 1; k <= n; ++k) rows.next(io.at(w[DUPL_IDX_OUT_COMP] + k - 1) - io.at(in + 4 + k));
    }
  }
}

}  // namespace

void residuals(const io::Plain& io, const Call& c) { dupl_rows(io, c); }
void residuals(const io::Twin& io, const Call& c) { dupl_rows(io, c); }

}  // namespace qrorb::streams::dupl

using namespace qrorb;
using namespace qrorb::streams;

extern "C" QRORB_API void KAV_DUPLRES(const double* x, double* f, const qr_int* nss, const qr_int* unused4,
                                      const qr_int* nout, const qr_int* ncomp, const qr_int* ids, const qr_int* ldc,
                                      const qr_int* volunit, const double* massfac, const double* volfac,
                                      const qr_int*, const qr_int* dupl_opt) {
  // QRORB_DUPL_CALL_ARGS expands to bare names, so the parameters here and in the twin must keep
  // exactly those names.
  dupl::residuals(io::Plain{x, f}, dupl::call_of(QRORB_DUPL_CALL_ARGS));
}

extern "C" void G_KAV_DUPLRES(const qr_int* g_p, const double* x, const double* g_x, const qr_int* ldg_x, double* f,
                              double* g_f, const qr_int* ldg_f, const qr_int* nss, const qr_int* unused4,
                              const qr_int* nout, const qr_int* ncomp, const qr_int* ids, const qr_int* ldc,
                              const qr_int* volunit, const double* massfac, const double* volfac, const qr_int*,
                              const qr_int* dupl_opt, const qr_int*) {
  twin::run(*g_p, [&] {
    dupl::residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, dupl::call_of(QRORB_DUPL_CALL_ARGS));
  });
}
