// Derivative twin of the singular value decomposition: the DSVDC template on the forward-mode
// type, its arrays mirrored in a twin::Frame (u shares x's when the caller passes one array).
#include <algorithm>
#include <cstdint>

#include "framework/arena.h"
#include "framework/svd.h"
#include "framework/twin.h"
#include "models/analyzer/svd_twins.h"

namespace {

using qrorb::ad::Fwd;
namespace tw = qrorb::twin;

// Elements a column-major array of `cols` columns of `rows` rows spans at leading dimension ld.
std::int64_t extent(std::int64_t ld, std::int64_t rows, std::int64_t cols) {
  return rows < 1 || cols < 1 ? 0 : ld * (cols - 1) + rows;
}

// An active array mirrored element for element over its extent.
struct Mirror {
  double* value;
  double* deriv;
  std::int64_t ld, count;
  Fwd* in(tw::Frame& frame) const { return frame.in(value, deriv, ld, count).data(); }
  void out(const Fwd* x) const {
    for (std::int64_t j = 1; j <= count; ++j) tw::out(x[j - 1], value, deriv, ld, j);
  }
};

}  // namespace

extern "C" {

void G_DSVDC(const qr_int* g_p_, double* x, double* g_x, const qr_int* ldg_x, const qr_int* ldx, const qr_int* n,
             const qr_int* p, double* s, double* g_s, const qr_int* ldg_s, double* e, double* g_e,
             const qr_int* ldg_e, double* u, double* g_u, const qr_int* ldg_u, const qr_int* ldu, double* v,
             double* g_v, const qr_int* ldg_v, const qr_int* ldv, double* work, double* g_work,
             const qr_int* ldg_work, const qr_int* job, qr_int* info) {
  tw::run(*g_p_, [&] {
    const std::int64_t rows = *n, cols = *p, jobu = (*job % 100) / 10;
    const std::int64_t ncu = jobu == 0 ? 0 : (jobu == 1 ? rows : std::min(rows, cols));
    const bool shared_u = u == x;
    const Mirror mx{x, g_x, *ldg_x, extent(*ldx, rows, shared_u ? std::max(cols, ncu) : cols)};
    const Mirror mu{u, g_u, *ldg_u, shared_u ? 0 : extent(*ldu, rows, ncu)};
    const Mirror mv{v, g_v, *ldg_v, *job % 10 != 0 ? extent(*ldv, cols, cols) : 0};
    const Mirror ms{s, g_s, *ldg_s, std::max<std::int64_t>(0, std::min(rows + 1, cols))};
    const Mirror me{e, g_e, *ldg_e, std::max<std::int64_t>(0, cols)};
    const Mirror mw{work, g_work, *ldg_work, std::max<std::int64_t>(0, rows)};

    tw::Frame frame;
    Fwd* fx = mx.in(frame);
    Fwd* fu = shared_u ? fx : mu.in(frame);
    Fwd* fv = mv.in(frame);
    Fwd* fs = ms.in(frame);
    Fwd* fe = me.in(frame);
    Fwd* fw = mw.in(frame);
    *info = qrorb::linalg::dsvdc(fx, *ldx, rows, cols, fs, fe, fu, *ldu, fv, *ldv, fw, *job);
    for (const auto& [m, f] : {std::pair{&mx, fx}, {&mu, fu}, {&mv, fv}, {&ms, fs}, {&me, fe}, {&mw, fw}}) m->out(f);
  });
}

}  // extern "C"
