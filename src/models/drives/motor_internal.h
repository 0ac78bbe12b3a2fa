// The electric motor's derivative twin (not exported): g_p_, MODEL, X and F each with their
// derivative array and leading dimension, the four factors, GEN_OPT, the further record, the
// message unit and the error counter (16 arguments and the length of MODEL). Only X is active;
// the factors are constants of the differentiation.
#pragma once

#include "qrorb/export.h"

extern "C" void G_KAV_MOTORRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                               const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, const double* speedf,
                               const double* elecf, const double* shaftf, const double* torquef,
                               const qr_int* gen_opt, const void* rec, const qr_int* msgunit, qr_int* ierr,
                               qr_len model_len);
