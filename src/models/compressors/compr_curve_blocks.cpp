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
void line_curve(const CurveRecord& r, CurveInputs<T> in, const T& q, const T& m, const T& n, const T& d, bool is_head,
                T& y) {
  if (!curve_counts_valid(r, false, is_head, r[cw::kLines])) return;
  in.q = q, in.m = m, in.n = n, in.d = d;
  line_curve_value(r, in, is_head, y);
}

// The speed-line speeds the instance placed: a tabulated surge curve reads no more of them.
Int placed_speeds() { return COMPR_IDX[idx_word::kLineSpeeds - 1]; }

template <class T>
void surge(const CurveRecord& r, CurveInputs<T> in, const T& n, const T& d, const T& mw, const T& v, T& y) {
  if (!curve_counts_valid(r, true, false, 0)) return;
  in.n = n, in.d = d, in.mw = mw, in.v = v;
  surge_value(r, in, placed_speeds(), y);
}

Int at_least_one(Int n) { return std::max<Int>(n, 1); }

ad::Fwd in(const double* v, const double* g, const qr_int* ld) { return twin::in(v, g, *ld); }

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
  line_curve(CurveRecord{rec}, inputs(coef, s, *mode, *c, *delta, *theta), *q, *m, *n, *d, true, *result);
}

void KAV_COMPR_EFFCRV(const qr_int* rec, const double* coef, const double* q, const double* m, const double* n,
                      const double* s, const double* d, const qr_int* mode, const double* c, const double* delta,
                      const double* theta, double* result) {
  line_curve(CurveRecord{rec}, inputs(coef, s, *mode, *c, *delta, *theta), *q, *m, *n, *d, false, *result);
}

void KAV_COMPR_SURGECRV(const qr_int* rec, const double* coef, const double* n, const double* s, const double* d,
                        const double* mw, const double* v, const qr_int* mode, const double* c, const double* delta,
                        const double* theta, double* result) {
  surge(CurveRecord{rec}, inputs(coef, s, *mode, *c, *delta, *theta), *n, *d, *mw, *v, *result);
}

}  // extern "C"

namespace {

void line_curve_twin(bool is_head, QRORB_G_COMPR_LINE_CURVE_PARAMS) {
  twin::run(*g_p, [&] {
    const CurveRecord r{rec};
    twin::Frame frame;
    const Int lines = at_least_one(r[cw::kLines]);
    const ad::Fwd* cf = frame.in(coef, g_coef, *ldg_coef, at_least_one(r[cw::kCoefficients] * lines)).data();
    const ad::Fwd* speeds = frame.in(s, g_s, *ldg_s, lines).data();
    ad::Fwd y = in(result, g_result, ldg_result);  // left as it was when the curve cannot be read
    line_curve(r, inputs(cf, speeds, *mode, *c, in(delta, g_delta, ldg_delta), in(theta, g_theta, ldg_theta)),
               in(q, g_q, ldg_q), in(m, g_m, ldg_m), in(n, g_n, ldg_n), in(d, g_d, ldg_d), is_head, y);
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
    twin::Frame frame;
    const ad::Fwd* cf = frame.in(coef, g_coef, *ldg_coef, at_least_one(r[cw::kCoefficients])).data();
    const ad::Fwd* speeds = frame.in(s, g_s, *ldg_s, at_least_one(placed_speeds())).data();
    ad::Fwd y = in(result, g_result, ldg_result);
    surge(r, inputs(cf, speeds, *mode, *c, in(delta, g_delta, ldg_delta), in(theta, g_theta, ldg_theta)),
          in(n, g_n, ldg_n), in(d, g_d, ldg_d), in(mw, g_mw, ldg_mw), in(v, g_v, ldg_v), y);
    twin::out(y, result, g_result, *ldg_result);
  });
}

}  // extern "C"
