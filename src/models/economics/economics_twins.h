// The derivative twins of the economics and gain blocks: the residual bodies on the twin policy.
// Internal to the library (not exported); the Jacobian drivers and the instances call them.
#pragma once

#include "qrorb/export.h"

extern "C" {
// The definition ignores gen_opt and ierr, so the caller sets its error count to 0 beforehand, as
// LinearGain::twin does. Because lgm.cpp includes this header, a parameter list changed on one
// side only fails to compile.
void G_KAV_LGMRES(const qr_int* g_p, const double* x, const double* g_x, const qr_int* ldg_x, double* f, double* g_f,
                  const qr_int* ldg_f, const qr_int* nu, const qr_int* ny, const qr_int* gen_opt, qr_int* ierr);
// Takes no model name, and therefore no trailing text length.
void G_KAV_TIERRES(const qr_int* g_p, const double* x, const double* g_x, const qr_int* ldg_x, double* f, double* g_f,
                   const qr_int* ldg_f, const qr_int* n, const qr_int* smooth, const double* e, qr_int* ierr);
// The unused pointers hold their places in the argument list, so a call still passes something for
// each. model_len, the length of model, comes last and by value.
void G_KAV_UTILITYRES(const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x,
                      double* f, double* g_f, const qr_int* ldg_f, const qr_int* nc, const double* a, const double* b,
                      const double* c, const qr_int* n, const qr_int* mode, const qr_int* form, const void* unused11,
                      const void* unused12, const void* unused13, const void* unused14, const qr_int* gen_opt,
                      const void* unused16, const void* unused17, const qr_int* msgunit, qr_int* ierr,
                      qr_len model_len);
// Unlike in the other twins here, ierr is not the last pointer: ncomp and comps follow it.
void G_KAV_STREAMPRICERES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                          const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, const qr_int* ns,
                          const qr_int* basis, const void* unused6, const qr_int* gen_opt, const void* unused8,
                          const qr_int* msgunit, qr_int* ierr, const qr_int* ncomp, const qr_int* comps,
                          qr_len model_len);
}
