// KAV_COMPR_CURVNZ, KAV_COMPR_HEADCRV, KAV_COMPR_EFFCRV, KAV_COMPR_SURGECRV and the curves'
// twins: the arguments gathered into CurveInputs, then the templates the residual body runs.
#include <algorithm>

#include "framework/arena.h"
#include "framework/twin.h"
#include "models/compressors/compr_blocks.h"
#include "models/compressors/compr_curves.h"
#include "models/compressors/compr_layout.h"
#include "qrorb/compr.h"

using namespace qrorb;
using namespace qrorb::compr;

namespace {

namespace cw = curve_word;

template <class T>
CurveInputs<T> inputs(const T* coef, const T* speeds, Int mode, double c, const T& delta, const T& theta) {
  CurveInputs<T> in;
  in.coef = coef, in.speeds = speeds;
  in.mode = mode, in.c = c;
  in.delta = delta, in.theta = theta;
  return in;
}

// Head or efficiency: S holds the record's L speeds, so a valid record reads within its arrays.
template <class T>
void block_line_curve(const CurveRecord& r, CurveInputs<T> in, const T& q, const T& m, const T& n, const T& d,
                      bool is_head, T& y) {
  if (!curve_counts_valid(r, false, is_head, r[cw::kLines])) return;
  in.q = q, in.m = m, in.n = n, in.d = d;
  line_curve_value(r, in, is_head, y);
}

// The speed-line speeds the instance placed: a tabulated surge curve reads no more of them.
Int placed_speeds() { return COMPR_IDX[idx_word::kLineSpeeds - 1]; }

template <class T>
void block_surge(const CurveRecord& r, CurveInputs<T> in, const T& n, const T& d, const T& mw, const T& v, T& y) {
  if (!curve_counts_valid(r, true, false, 0)) return;
  in.n = n, in.d = d, in.mw = mw, in.v = v;
  surge_value(r, in, placed_speeds(), y);
}

ad::Fwd curve_in(const double* v, const double* g, const qr_int* ld) { return twin::in(v, g, *ld); }

// n elements of an active array; none (and no read) for n below 1.
const ad::Fwd* in_array(twin::Frame& frame, const double* v, const double* g, const qr_int* ld, Int n) {
  return n > 0 ? frame.in(v, g, *ld, n).data() : nullptr;
}

}  // namespace

extern "C" {

void KAV_COMPR_CURVNZ(const qr_int* headcrv, const qr_int* effcrv, const qr_int* surgecrv, const qr_int* lossrec,
                      qr_int* speed, qr_int* line_speeds, qr_int* diameter) {
  const CurveCounts k = curve_counts(CurveRecord{headcrv}, CurveRecord{effcrv}, CurveRecord{surgecrv}, lossrec);
  *speed = k.speed, *line_speeds = k.line_speeds, *diameter = k.diameter;
}

void KAV_COMPR_HEADCRV(const qr_int* rec, const double* coef, const double* q, const double* m, const double* n,
                       const double* s, const double* d, const qr_int* mode, const double* c, const double* delta,
                       const double* theta, double* result) {
  block_line_curve(CurveRecord{rec}, inputs(coef, s, *mode, *c, *delta, *theta), *q, *m, *n, *d, true, *result);
}

void KAV_COMPR_EFFCRV(const qr_int* rec, const double* coef, const double* q, const double* m, const double* n,
                      const double* s, const double* d, const qr_int* mode, const double* c, const double* delta,
                      const double* theta, double* result) {
  block_line_curve(CurveRecord{rec}, inputs(coef, s, *mode, *c, *delta, *theta), *q, *m, *n, *d, false, *result);
}

void KAV_COMPR_SURGECRV(const qr_int* rec, const double* coef, const double* n, const double* s, const double* d,
                        const double* mw, const double* v, const qr_int* mode, const double* c, const double* delta,
                        const double* theta, double* result) {
  block_surge(CurveRecord{rec}, inputs(coef, s, *mode, *c, *delta, *theta), *n, *d, *mw, *v, *result);
}

}  // extern "C"

namespace {

// An unreadable record leaves the result and its derivatives as they were; a readable one reads
// K x L coefficients and, for forms 2 and 3, the L speeds.
void line_curve_twin(bool is_head, QRORB_G_COMPR_LINE_CURVE_PARAMS) {
  twin::run(*g_p, [&] {
    const CurveRecord r{rec};
    const Int lines = r[cw::kLines], form = r.form();
    if (!curve_counts_valid(r, false, is_head, lines) || form < 1 || form > 3) return;
    twin::Frame frame;
    const ad::Fwd* cf = in_array(frame, coef, g_coef, ldg_coef, r[cw::kCoefficients] * lines);
    const ad::Fwd* speeds = in_array(frame, s, g_s, ldg_s, form == 1 ? 0 : lines);
    ad::Fwd y = curve_in(result, g_result, ldg_result);
    block_line_curve(r,
                     inputs(cf, speeds, *mode, *c, curve_in(delta, g_delta, ldg_delta),
                            curve_in(theta, g_theta, ldg_theta)),
                     curve_in(q, g_q, ldg_q), curve_in(m, g_m, ldg_m), curve_in(n, g_n, ldg_n),
                     curve_in(d, g_d, ldg_d), is_head, y);
    twin::out(y, result, g_result, *ldg_result);
  });
}

}  // namespace

extern "C" {

void G_KAV_COMPR_HEADCRV(QRORB_G_COMPR_LINE_CURVE_PARAMS) {
  line_curve_twin(true, g_p, rec, coef, g_coef, ldg_coef, q, g_q, ldg_q, m, g_m, ldg_m, n, g_n, ldg_n, s, g_s, ldg_s,
                  d, g_d, ldg_d, mode, c, delta, g_delta, ldg_delta, theta, g_theta, ldg_theta, result, g_result,
                  ldg_result);
}

void G_KAV_COMPR_EFFCRV(QRORB_G_COMPR_LINE_CURVE_PARAMS) {
  line_curve_twin(false, g_p, rec, coef, g_coef, ldg_coef, q, g_q, ldg_q, m, g_m, ldg_m, n, g_n, ldg_n, s, g_s, ldg_s,
                  d, g_d, ldg_d, mode, c, delta, g_delta, ldg_delta, theta, g_theta, ldg_theta, result, g_result,
                  ldg_result);
}

void G_KAV_COMPR_SURGECRV(QRORB_G_COMPR_SURGE_CURVE_PARAMS) {
  twin::run(*g_p, [&] {
    const CurveRecord r{rec};
    if (!curve_counts_valid(r, true, false, 0) || r.form() < 1 || r.form() > 3) return;
    twin::Frame frame;
    // A scaled form 2 reads the first speed; a tabulated form 3 no more than the speeds placed.
    const bool first_speed = r.form() == 2 && r[cw::kScale] == 1;
    const ad::Fwd* cf = in_array(frame, coef, g_coef, ldg_coef, r[cw::kCoefficients]);
    const ad::Fwd* speeds = in_array(frame, s, g_s, ldg_s, std::max<Int>(placed_speeds(), first_speed ? 1 : 0));
    ad::Fwd y = curve_in(result, g_result, ldg_result);
    block_surge(
        r, inputs(cf, speeds, *mode, *c, curve_in(delta, g_delta, ldg_delta), curve_in(theta, g_theta, ldg_theta)),
        curve_in(n, g_n, ldg_n), curve_in(d, g_d, ldg_d), curve_in(mw, g_mw, ldg_mw), curve_in(v, g_v, ldg_v), y);
    twin::out(y, result, g_result, *ldg_result);
  });
}

}  // extern "C"
