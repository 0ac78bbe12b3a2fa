// The UA exchanger's C arguments as one record, and its derivative twin (called by KAV_UAMTDJAC;
// not exported).
#pragma once

#include "models/exchangers/uamtd_rows.h"
#include "qrorb/export.h"
#include "qrorb/option_words.h"

// Turns the pointer arguments of the C interface into the Args record that the rows template
// reads, and declares the derivative twin that the Jacobian calls once per pass. The record holds
// copies, so changing it does not reach the caller. Its two unit codes start at 0 and mean nothing
// until units() has filled them, which rows() does before it evaluates a row.
extern "C" void G_KAV_UAMTDRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                               const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, const qr_int* flow,
                               const qr_int* method, const qr_int* max_area, const qr_int* area_method,
                               const qr_int* source, const qr_int* orientation, const qr_int* nbundles,
                               const double* dfac, const double* efac, const qr_int* gen_opt, const qr_int* unused,
                               const qr_int* msg_unit, qr_int* ierr, qr_len model_len);

namespace qrorb::exchangers::uamtd {

// Dereferences each pointer, so none may be null, and gen_opt must reach at least to
// GEN_OPT_CLIPPED.
inline Args args_of(const qr_int* flow, const qr_int* method, const qr_int* max_area, const qr_int* area_method,
                    const qr_int* source, const qr_int* orientation, const qr_int* nbundles, const double* dfac,
                    const double* efac, const qr_int* gen_opt) {
  // The values go in by position, in the order Args declares its fields. Seven neighbours share
  // one integer type, so a swapped pair would still compile.
  return Args{*flow,     *method,
              *max_area, *area_method,
              *source,   *orientation,
              *nbundles, *dfac,
              *efac,     gen_opt[GEN_OPT_CLIPPED] == 1,
              0,         0};
}

}  // namespace qrorb::exchangers::uamtd
