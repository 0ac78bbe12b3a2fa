// One stage of the centrifugal compressor: its residual rows along the sectioned compression
// path, written once as a template on the I/O policy (KAV_CCSTAGE on io::Plain, its twin
// G_KAV_CCSTAGE and the residual routine's twin on io::Twin).
#pragma once

#include <cstdint>
#include <limits>

#include "framework/io_policy.h"
#include "models/compressors/ccomp_layout.h"
#include "models/compressors/correlations.h"
#include "qrorb/export.h"

namespace qrorb::compressors {

// A correlation's arrays for one stage: form, coefficient count (leading dimension), working
// coefficients (written in the extended form), configured coefficients and parameter positions.
template <class Io>
struct Coefs {
  Int form = 0;
  Int count = 0;
  typename Io::Out work{};
  const double* configured = nullptr;
  Int* ix = nullptr;
};

// What one stage's rows need besides X and F.
template <class Io>
struct StageArgs {
  Caller who;                   // model, stage number, IUSER, LUN, IERR
  const double* fac = nullptr;  // the unit-factor record, words 0 to 11
  const Int* topt = nullptr;    // the stage's THERMO_OPT
  Int phase = 1;                // PHASE_CODE of the property calls
  Int nsec = 2, nc = 0;
  const Int* comps = nullptr;
  typename Io::T diam{}, base_speed{};
  Coefs<Io> head, eff, surge;
  Int spd_code = 0;
  Int speed_pos = 1, first = 3;   // positions of the speed and of the stage's first variable
  Int work_in = 0, work_out = 0;  // GEN_OPT words 12 and 13 as the stage takes them
  bool extended = false;          // GEN_OPT word 29 = 1
  io::Work<Io> w;                 // property records (RES1, RES2), fugacities, K-values, DX
};

// Rows after a counter holding the last row written; rows past `limit` are not stored.
template <class Io>
struct StageRows {
  const Io& io;
  Int& row;
  Int limit = std::numeric_limits<Int>::max();
  void next(const typename Io::T& v) {
    ++row;
    if (row >= 1 && row <= limit) io.put(row, v);
  }
};

// The stage's shape from its arguments.
template <class Io>
StageShape shape_of(const StageArgs<Io>& a) {
  StageShape s;
  s.first = a.first, s.nc = a.nc, s.nsec = a.nsec, s.work_in = a.work_in, s.work_out = a.work_out;
  s.extended = a.extended;
  if (a.extended) {
    s.n_surge = surge_params(a.surge.form, a.surge.count);
    s.n_head = head_params(a.head.form, a.head.count);
    s.n_eff = head_params(a.eff.form, a.eff.count);
  }
  return s;
}

// The rows of one stage (NC + 8n + 20, the work rows, one more in the extended form).
void stage_rows(const io::Plain& io, StageArgs<io::Plain>& a, StageRows<io::Plain>& rows);
void stage_rows(const io::Twin& io, StageArgs<io::Twin>& a, StageRows<io::Twin>& rows);

// The guarded logarithm of a section pressure ratio: ln x from 1e-4 up, its tangent below.
double guarded_log(double x);
ad::Fwd guarded_log(const ad::Fwd& x);

}  // namespace qrorb::compressors

// The derivative twin of KAV_CCSTAGE (not exported): g_p_, then its 41 arguments with X, F, the
// diameter, the HEADC, EFFC and SURGEC columns, the base speed, RES1, RES2, PHI1, PHI2 and KVAL
// as triples (67 arguments with the length of MODEL).
extern "C" void G_KAV_CCSTAGE(
    const qr_int* g_p, const char* model, const qr_int* stage, const double* x, const double* g_x,
    const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, qr_int* row, const double* fac,
    const qr_int* topt, const qr_int* gen_opt, const qr_int* nsec, const qr_int* nc, const qr_int* comps,
    const double* diam, const double* g_diam, const qr_int* ldg_diam, const qr_int* head_form, const qr_int* nheadc,
    double* headc, double* g_headc, const qr_int* ldg_headc, const double* headc0, qr_int* ix_headc,
    const qr_int* eff_form, const qr_int* neffc, double* effc, double* g_effc, const qr_int* ldg_effc,
    const double* effc0, qr_int* ix_effc, const qr_int* surge_form, const qr_int* nsurgec, double* surgec,
    double* g_surgec, const qr_int* ldg_surgec, const double* surgec0, qr_int* ix_surgec, const qr_int* spd_code,
    const double* base_speed, const double* g_base_speed, const qr_int* ldg_base_speed, const qr_int* speed_pos,
    const qr_int* first, const qr_int* phase, double* res1, double* g_res1, const qr_int* ldg_res1, double* res2,
    double* g_res2, const qr_int* ldg_res2, double* phi1, double* g_phi1, const qr_int* ldg_phi1, double* phi2,
    double* g_phi2, const qr_int* ldg_phi2, double* kval, double* g_kval, const qr_int* ldg_kval, double* dx,
    const qr_int* iuser, const qr_int* lun, qr_int* ierr, qr_len model_len);
