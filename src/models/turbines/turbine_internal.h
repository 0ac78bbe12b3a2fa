// The turbine's pieces shared between its entry points: the residual body's passive arguments and
// its two runs.
#pragma once

#include <string_view>

#include "framework/io_policy.h"
#include "qrorb/export.h"

namespace qrorb::turbines {

// The residual routine's passive arguments (QRORB_TURB_CALL_ARGS names them as the entry points
// do).
struct Call {
  std::string_view model;
  qr_int n;
  const qr_int* comps;
  const qr_int* iopt;
  const double* coef;
  double energyfac, massfac;
  qr_int* thermo_opt;
  qr_int phase;
  qr_logical fopt1, fopt2;
  const qr_int* gen_opt;
  qr_int msgunit;
  qr_int* ierr;
};

Call call_of(const char* model, const qr_int* nc, const qr_int* comps, const qr_int* iopt, const double* coef,
             const double* energyfac, const double* massfac, qr_int* thermo_opt, const qr_int* phase,
             const qr_logical* fopt1, const qr_logical* fopt2, const qr_int* gen_opt, const qr_int* msgunit,
             qr_int* ierr, qr_len model_len);

#define QRORB_TURB_CALL_ARGS \
  model, nc, comps, iopt, coef, energyfac, massfac, thermo_opt, phase, fopt1, fopt2, gen_opt, msgunit, ierr, model_len

void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Call& c);
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Call& c);

}  // namespace qrorb::turbines

// The derivative twin of KAV_TURBRES (not exported): g_p_, MODEL, the triples of X and F, the
// residual arguments NC .. GEN_OPT, the triples of TRES1 .. KVAL, TDERIV, an argument not read,
// MSGUNIT, IERR (40 arguments and the length of MODEL).
extern "C" void G_KAV_TURBRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                              const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, const qr_int* nc,
                              const qr_int* comps, const qr_int* iopt, const double* coef, const double* energyfac,
                              const double* massfac, const void* unused10, qr_int* thermo_opt, const qr_int* phase,
                              const qr_int* nfw, const qr_logical* fopt1, const qr_logical* fopt2,
                              const qr_int* gen_opt, double* tres1, double* g_tres1, const qr_int* ldg_tres1,
                              double* tres2, double* g_tres2, const qr_int* ldg_tres2, double* fug1, double* g_fug1,
                              const qr_int* ldg_fug1, double* fug2, double* g_fug2, const qr_int* ldg_fug2,
                              double* kval, double* g_kval, const qr_int* ldg_kval, double* tderiv,
                              const void* unused23, const qr_int* msgunit, qr_int* ierr, qr_len model_len);
