// The measurement model's residuals (KAV_MEASRES) and their derivative twin (G_KAV_MEASRES) from
// one body, and the Jacobian driver. Per measurement: the selected source's value against the
// bias plus the multiplier times the model value converted into plant units; optionally the
// plant calculated value and a weighted error.
#include <string>

#include "framework/box.h"
#include "framework/io_policy.h"
#include "framework/jacobian_passes.h"
#include "framework/twin.h"
#include "models/common/real_code.h"
#include "models/common/stream_jac.h"
#include "models/measurement/meas_layout.h"
#include "models/measurement/measurement_twins.h"
#include "qrorb/kavlink.h"
#include "qrorb/measurement.h"
#include "units/conversion.h"

namespace qrorb::measurement {
namespace {

// The arrays, the model name and the error counter are borrowed from the caller and must outlive
// the call; only the counts in the shape are copied.
struct MeasArgs {
  std::string_view model;
  MeasShape shape;
  const qr_int *pidx, *midx;
  const double *a, *b;
  qr_int msgunit;
  qr_int* ierr;
};

// Prints only; meas_rows raises the error counter itself before calling it.
void invalid_option_box(const MeasArgs& a) {
  box::framed(a.msgunit, box::kError,
              {"  Invalid weighted error option in model " + box::shown(a.model) + ". ",
               "  The most likely cause is corrupted data caused", "  by a custom model.",
               "  Check that your models are configured properly."});
}

// Io decides what a number is: plain values for KAV_MEASRES, values with derivatives for
// G_KAV_MEASRES. Arithmetic kept in T carries the derivatives along, so a change to a row reaches
// both.
template <class Io>
void meas_rows(const Io& io, const MeasArgs& a) {
  using T = typename Io::T;
  const MeasShape& sh = a.shape;
  if (sh.nm < 1) return;
  // The structural form is asked for on every call: source 1, and the sum of every source value
  // added to the main and weighted-error rows.
  const bool spar = KAV_INT("SPAR", 4) > 0;
  // A negative count is taken as 0, as MeasCursor does, so the sums and the positions agree.
  const qr_int ns = sh.ns > 0 ? sh.ns : 0;
  qr_int k = 1;
  // The selector is read as a plain value, so no derivative with respect to it reaches a row. With
  // one source there is no selector and position 1 is already measurement 1's value, hence the
  // test on ns.
  if (sh.ns > 1 && !spar) k = blocks::nearest_code(io::value_of(io.at(1)), 1, sh.ns);
  MeasCursor cursor(sh);
  for (qr_int j = 1; j <= sh.nm; ++j) {
    // Each block starts where the last one ended, so next() must run once per measurement, ahead
    // of every continue below.
    const MeasBlock blk = cursor.next();
    // With three sources, measurement 1 starts at position 2, after the selector; k = 2 then reads
    // position 3.
    const T v = io.at(blk.first + k - 1), m = io.at(blk.model);
    T t = T(0.0);
    // Both numbers must be above 0; a 0 or an unresolved -999 on either side falls to the factors.
    // These also lead from model to plant units: A = 1.8, B = 32 and a model value of 100 give t =
    // 212.
    if (a.pidx[j - 1] > 0 && a.midx[j - 1] > 0)
      units::convert(a.midx[j - 1], a.pidx[j - 1], m, t, *a.ierr);
    else
      t = a.a[j - 1] * m + a.b[j - 1];
    T sources = T(0.0);
    // v holds one source only, so the others would have no entry in the structure. In the main row
    // the sum gives source 1 a slope of 2 and each other source 1, so none of them drops out.
    if (spar)
      for (qr_int q = 1; q <= ns; ++q) sources = sources + io.at(blk.first + q - 1);
    const T scaled = blk.mult > 0 ? io.at(blk.mult) * t : t;
    // Zero when the source value equals bias plus scaled model value: 215 against t = 212 with a
    // multiplier of 1 needs a bias of 3.
    T main = v - io.at(blk.bias) - scaled;
    if (spar) main = main + sources;
    io.put(blk.main_row, main);
    // Uses t before the multiplier, and no bias, so the calculated value is the bare model value
    // in plant units.
    if (blk.calc_row > 0) io.put(blk.calc_row, io.at(blk.calc) - t);
    if (blk.error_row == 0) continue;
    const qr_int option = sh.we[j - 1];
    // An invalid option does not end the loop: the main and calculated-value rows are already
    // written, and later measurements still get theirs.
    if (option > 2) {
      ++*a.ierr;
      invalid_option_box(a);
      // The row keeps what the vector held, with the source sum of the structural form.
      if (spar) io.put(blk.error_row, io.get(blk.error_row) + sources);
      continue;
    }
    // The error is taken on the bare difference, without bias or multiplier.
    const T diff = v - t;
    // With a difference of 3 and a weight of 2 the error solves to 6 in the linear form and 18 in
    // the squared one. The linear form keeps the sign of the difference.
    T err = (option == 1 ? io.at(blk.weight) * diff : io.at(blk.weight) * diff * diff) - io.at(blk.error);
    if (spar) err = err + sources;
    io.put(blk.error_row, err);
  }
}

// The counts are read through their pointers at once, so those must not be null; a null msgunit
// becomes unit 0, and a length of 0 or less an empty name.
MeasArgs args_of(const char* model, qr_len model_len, const qr_int* nm, const qr_int* ns, const qr_int* mp,
                 const qr_int* pc, const qr_int* we, const qr_int* pidx, const qr_int* midx, const double* a,
                 const double* b, const qr_int* msgunit, qr_int* ierr) {
  return {std::string_view(model, model_len > 0 ? static_cast<std::size_t>(model_len) : 0),
          {*nm, *ns, *mp, *pc, we},
          pidx,
          midx,
          a,
          b,
          msgunit != nullptr ? *msgunit : 0,
          ierr};
}

}  // namespace

}  // namespace qrorb::measurement

using namespace qrorb;

// Stands for the argument list of args_of in its order, and works only where the parameters bear
// these very names.
#define QRORB_MEAS_ARGS model, model_len, nm, ns, mp, pc, we, pidx, midx, a, b, msgunit, ierr

// ierr is added to and not cleared here, so the caller sets it to 0 first, as
// Measurement::residuals does. The two unnamed parameters are not used.
extern "C" QRORB_API void KAV_MEASRES(const char* model, const double* x, double* f, const qr_int* nm,
                                      const qr_int* ns, const qr_int* mp, const qr_int* pc, const qr_int* we,
                                      const qr_int* pidx, const qr_int* midx, const double* a, const double* b,
                                      const qr_int*, const void*, const qr_int* msgunit, qr_int* ierr,
                                      qr_len model_len) {
  measurement::meas_rows(io::Plain{x, f}, measurement::args_of(QRORB_MEAS_ARGS));
}

// x and f each travel with their derivative array and its leading dimension; twin::run is given
// the number of directions and runs the body.
extern "C" void G_KAV_MEASRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                              const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, const qr_int* nm,
                              const qr_int* ns, const qr_int* mp, const qr_int* pc, const qr_int* we,
                              const qr_int* pidx, const qr_int* midx, const double* a, const double* b, const qr_int*,
                              const void*, const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  twin::run(*g_p, [&] {
    measurement::meas_rows(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, measurement::args_of(QRORB_MEAS_ARGS));
  });
}

extern "C" QRORB_API void KAV_MEASJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x,
                                      double* f, double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir,
                                      const qr_int* dircol, const qr_int* joff, double* work, const qr_int* lwork,
                                      const qr_int* nm, const qr_int* ns, const qr_int* mp, const qr_int* pc,
                                      const qr_int* we, const qr_int* pidx, const qr_int* midx, const double* a,
                                      const double* b, const qr_int* gen_opt, const void*, const qr_int* msgunit,
                                      qr_int* ierr, qr_len model_len) {
  // Here gen_opt is used, unlike in the residual entry points: it goes into the call description
  // that run_passes works from.
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, val, ia, ja, ndir, dircol, joff, work,
                                       lwork, gen_opt, msgunit, ierr);
  const measurement::MeasArgs args = measurement::args_of(QRORB_MEAS_ARGS);
  jac::run_passes(call, [&](const jac::Pass& p) {
    // Each pass runs the whole row body on the twin numbers set up for it, so f and the
    // derivatives come from the same code as the residuals.
    streams::twin_pass(p, x, f, [&](const io::Twin& io) { measurement::meas_rows(io, args); });
  });
}
