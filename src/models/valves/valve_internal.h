// The valve's pieces shared between its entry points: the residual body's passive arguments,
// its curves on the body's scalar type, and its two runs.
#pragma once

#include <string_view>

#include "framework/io_policy.h"
#include "qrorb/export.h"

namespace qrorb::valves {

// The residual routine's passive arguments, gathered once from its C arguments
// (QRORB_VALVE_CALL_ARGS names them as the entry points do).
struct Call {
  std::string_view model;
  qr_int n;
  const qr_int* comps;
  qr_int* thermo_opt;
  qr_int phase, nfw;
  double massfac, volfac, cvap, cliq, dutyfac, dpfac, size, dexp, dred;
  qr_logical fopt1, fopt2;
  qr_int vtype, action;
  const double *cv_val, *cv_knot, *cv_slope;
  const double* xt_knot;
  qr_int nxt;
  const double* fl_knot;
  qr_int nfl;
  qr_logical fallback;
  qr_logical* monotone;
  const qr_int* gen_opt;
  qr_int msgunit;
  qr_int* ierr;
};

Call call_of(const char* model, const qr_int* nc, const qr_int* comps, qr_int* thermo_opt, const qr_int* phase,
             const qr_int* nfw, const double* massfac, const double* volfac, const double* cvap, const double* cliq,
             const double* dutyfac, const double* dpfac, const double* size, const double* dexp, const double* dred,
             const qr_logical* fopt1, const qr_logical* fopt2, const qr_int* vtype, const qr_int* action,
             const double* cv_val, const double* cv_knot, const double* cv_slope, const double* xt_knot,
             const qr_int* nxt, const double* fl_knot, const qr_int* nfl, const qr_logical* fallback,
             qr_logical* monotone, const qr_int* gen_opt, const qr_int* msgunit, qr_int* ierr, qr_len model_len);

#define QRORB_VALVE_CALL_ARGS                                                                                     \
  model, nc, comps, thermo_opt, phase, nfw, massfac, volfac, cvap, cliq, dutyfac, dpfac, size, dexp, dred, fopt1, \
      fopt2, vtype, action, cv_val, cv_knot, cv_slope, xt_knot, nxt, fl_knot, nfl, fallback, monotone, gen_opt,   \
      msgunit, ierr, model_len

// The values and slopes of the xT and FL curves on the body's scalar type (constants of the
// differentiation: their derivative arrays stay zero).
template <class Io>
struct Curves {
  const typename Io::T *xt_val = nullptr, *xt_slope = nullptr, *fl_val = nullptr, *fl_slope = nullptr;
};

// The residual rows on the base policy and on the twin's. The property work space: the liquid and
// vapour records, their fugacity coefficients, the K-values and the derivative slot.
void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Curves<io::Plain>& cu, const Call& c);
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Curves<io::Twin>& cu, const Call& c);

}  // namespace qrorb::valves

// The derivative twin of KAV_VALVERES (not exported): g_p_, MODEL, the triples of X and F, the
// residual arguments NC .. CV_SLOPE, the triples of the xT curve's values and slopes with its knots
// and NXT between, those of the FL curve, NFL .. GEN_OPT, the triples of TRES1 .. KVAL, TDERIV, an
// argument not read, MSGUNIT, IERR (68 arguments and the length of MODEL).
extern "C" void G_KAV_VALVERES(
    const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x, double* f,
    double* g_f, const qr_int* ldg_f, const qr_int* nc, const qr_int* comps, qr_int* thermo_opt, const qr_int* phase,
    const qr_int* nfw, const double* massfac, const double* volfac, const double* cvap, const double* cliq,
    const double* dutyfac, const double* dpfac, const void* unused15, const double* size, const double* dexp,
    const double* dred, const qr_logical* fopt1, const qr_logical* fopt2, const qr_int* vtype, const qr_int* action,
    const double* cv_val, const double* cv_knot, const double* cv_slope, const double* xt_val, const double* g_xt_val,
    const qr_int* ldg_xt_val, const double* xt_knot, const double* xt_slope, const double* g_xt_slope,
    const qr_int* ldg_xt_slope, const qr_int* nxt, const double* fl_val, const double* g_fl_val,
    const qr_int* ldg_fl_val, const double* fl_knot, const double* fl_slope, const double* g_fl_slope,
    const qr_int* ldg_fl_slope, const qr_int* nfl, const qr_logical* fallback, qr_logical* monotone,
    const qr_int* gen_opt, double* tres1, double* g_tres1, const qr_int* ldg_tres1, double* tres2, double* g_tres2,
    const qr_int* ldg_tres2, double* fug1, double* g_fug1, const qr_int* ldg_fug1, double* fug2, double* g_fug2,
    const qr_int* ldg_fug2, double* kval, double* g_kval, const qr_int* ldg_kval, double* tderiv,
    const void* unused43, const qr_int* msgunit, qr_int* ierr, qr_len model_len);

// The derivative twin of KAV_VALVECV (not exported).
extern "C" double G_KAV_VALVECV(const qr_int* g_p, const qr_int* mode, const qr_int* n, const double* knots,
                                const double* values, const double* slopes, const double* lift, const double* g_lift,
                                const qr_int* ldg_lift, const qr_logical* fallback, qr_logical* monotone,
                                double* g_out, const qr_int* ldg_out);
