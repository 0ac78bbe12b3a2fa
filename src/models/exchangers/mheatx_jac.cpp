// The multistream exchanger's Jacobian: its residual body on the twin policy in column passes over
// the shared pass loop. Per direction the work space holds the derivative blocks of the twin's
// active arrays in this order: the work table (N + 1 points), the three property records (20 each),
// the three fugacity arrays and the K-values (the leading dimension L each), the chemistry work
// vector (A); then the seed and the residual derivatives: w (61 + M + N + V + A + 4L) words.
#include <algorithm>
#include <array>

#include "framework/jacobian_passes.h"
#include "framework/twin.h"
#include "models/exchangers/mheatx_body.h"

using namespace qrorb;
using namespace qrorb::exchangers;

extern "C" QRORB_API void KAV_MHEATXJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x,
                                        double* f, double* values, const qr_int* ia, const qr_int* ja,
                                        const qr_int* ndir, const qr_int* dircol, const qr_int* joff, double* dwork,
                                        const qr_int* lwork, QRORB_MHEATX_STREAM_PARAMS, double* work, double* rec1,
                                        double* rec2, double* rec3, double* phi1, double* phi2, double* phi3,
                                        double* kval, double* dslot, double* chemwork, const qr_int* lchem,
                                        const void*, const qr_int* lun, qr_int* ierr, qr_len model_len) {
  // The work table's derivatives take its N + 1 points, so that no block overlaps the next.
  const qr_int points = std::max<qr_int>(*grid, 0) + 1, L = *ld;
  const std::array<qr_int, 9> lengths = {points, 20, 20, 20, L, L, L, L, *lchem};
  const mheatx::Args g{QRORB_MHEATX_STREAM_ARGS};
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, values, ia, ja, ndir, dircol, joff, dwork,
                                       lwork, *n > 0 ? gen : nullptr, lun, ierr, lengths);
  jac::run_passes(call, [&](const jac::Pass& p) {
    twin::run(p.width, [&] {
      auto slot = [&](double* v, std::size_t block) { return io::ActiveOut{v, p.other(block), p.ld}; };
      const io::Work<io::Twin> w{{slot(rec1, 1), slot(rec2, 2), slot(rec3, 3)},
                                 {slot(phi1, 4), slot(phi2, 5), slot(phi3, 6)},
                                 slot(kval, 7),
                                 slot(chemwork, 8),
                                 dslot};
      qr_int row = 0;
      mheatx::residuals(io::Twin{{x, p.seed, p.ld}, {f, p.residuals, p.ld}}, w, g, slot(work, 0),
                        SideCall{model, model_len, &row, *lun, ierr});
    });
  });
}
