// Derivative twins of the D86 and D1160 conversions (not exported): the templates on the
// forward-mode type, the nine-point curve and the requested temperatures active.
#include "framework/arena.h"
#include "framework/twin.h"
#include "models/assay/curve_conversions.h"
#include "models/assay/curve_twins.h"

namespace {
using qrorb::ad::Fwd;
namespace tw = qrorb::twin;
constexpr std::int64_t kNinePoints = 9;
}  // namespace

extern "C" {

void G_KAV_D86(const qr_int* g_p_, const double* T9, const double* g_T9, const qr_int* ldg_T9, const double* P,
               const qr_int* N, double* T, double* g_T, const qr_int* ldg_T, const qr_int* CRACKING,
               const qr_int* METHOD) {
  tw::run(*g_p_, [&] {
    tw::Frame frame;
    const Fwd* t9 = frame.in(T9, g_T9, *ldg_T9, kNinePoints).data();
    const auto t = frame.in(T, g_T, *ldg_T, *N);
    qrorb::assay::d86(t9, P, *N, t.data(), *CRACKING, *METHOD, frame.zeros(qrorb::assay::kD86Scratch).data());
    tw::out(t, T, g_T, *ldg_T);
  });
}

void G_KAV_D1160(const qr_int* g_p_, const double* T9, const double* g_T9, const qr_int* ldg_T9, const double* P,
                 const qr_int* N, double* T, double* g_T, const qr_int* ldg_T) {
  tw::run(*g_p_, [&] {
    tw::Frame frame;
    const Fwd* t9 = frame.in(T9, g_T9, *ldg_T9, kNinePoints).data();
    const auto t = frame.in(T, g_T, *ldg_T, *N);
    qrorb::assay::d1160(t9, P, *N, t.data(), frame.zeros(qrorb::assay::kD1160Scratch).data());
    tw::out(t, T, g_T, *ldg_T);
  });
}

}  // extern "C"
