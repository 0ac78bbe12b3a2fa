// Derivative twin of the singular value decomposition: the DSVDC template on the forward-mode
// type, its arrays mirrored in a twin::Frame (u shares x's when the caller passes one array).
#include <algorithm>
#include <cstdint>

#include "framework/svd.h"
#include "framework/twin.h"
#include "models/assay/svd_twins.h"
#include "models/common/twin_arrays.h"

using qrorb::assay::ActiveArray;
using qrorb::assay::extent;

extern "C" {

// Computes a singular value decomposition with derivatives by copying the caller's values and
// derivative arrays into frame storage, running dsvdc there and copying the results back, with one
// mirror serving both x and u when they are the same array.
void G_DSVDC(const qr_int* g_p_, double* x, double* g_x, const qr_int* ldg_x, const qr_int* ldx, const qr_int* n,
             const qr_int* p, double* s, double* g_s, const qr_int* ldg_s, double* e, double* g_e,
             const qr_int* ldg_e, double* u, double* g_u, const qr_int* ldg_u, const qr_int* ldu, double* v,
             double* g_v, const qr_int* ldg_v, const qr_int* ldv, double* work, double* g_work,
             const qr_int* ldg_work, const qr_int* job, qr_int* info) {
  qrorb::twin::run(*g_p_, [&] {
    const std::int64_t rows = *n, cols = *p, jobu = (*job % 100) / 10;
    // The tens digit of job sizes u and the units digit switches v on: job 21 with 5 rows and 3
    // columns gives jobu 2, so u has min(5, 3) = 3 columns and v is mirrored.
    const std::int64_t ncu = jobu == 0 ? 0 : (jobu == 1 ? rows : std::min(rows, cols));
    const bool shared_u = u == x;
    // A shared array must hold the wider of x and u: with 5 rows, 3 columns and jobu 1, u needs 5
    // columns, so x is mirrored with 5.
    const ActiveArray ax{x, g_x, *ldg_x, extent(*ldx, rows, shared_u ? std::max(cols, ncu) : cols)};
    const ActiveArray au{u, g_u, *ldg_u, shared_u ? 0 : extent(*ldu, rows, ncu)};
    const ActiveArray av{v, g_v, *ldg_v, *job % 10 != 0 ? extent(*ldv, cols, cols) : 0};
    const ActiveArray as{s, g_s, *ldg_s, std::min(rows + 1, cols)};
    const ActiveArray ae{e, g_e, *ldg_e, cols};
    const ActiveArray aw{work, g_work, *ldg_work, rows};

    qrorb::twin::Frame frame;
    const auto fx = ax.in(frame), fu = shared_u ? fx : au.in(frame), fv = av.in(frame), fs = as.in(frame),
               fe = ae.in(frame), fw = aw.in(frame);
    *info = qrorb::linalg::dsvdc(fx.data(), *ldx, rows, cols, fs.data(), fe.data(), fu.data(), *ldu, fv.data(), *ldv,
                                 fw.data(), *job);
    ax.out(fx);
    if (!shared_u) au.out(fu);
    av.out(fv);
    as.out(fs);
    ae.out(fe);
    aw.out(fw);
  });
}

}  // extern "C"
