// The electric motor's four rows (KAV_MOTORRES) and their derivative twin (G_KAV_MOTORRES), one
// template for both: gearbox, electric input power, efficiency and shaft power from torque.
#include "framework/io_policy.h"
#include "framework/twin.h"
#include "models/drives/motor_internal.h"
#include "qrorb/motor.h"

namespace qrorb::drives::motor {
namespace {

struct Factors {
  double speed, electric, shaft, torque;
};

// 2 x 3.141592654 as one constant: doubling is exact, so (a x 2) x 3.141592654 and a x 6.283185308
// round to the same double and the rows keep the motor's constants bit for bit.
constexpr double kTwoPi = 6.283185308;
static_assert(2.0 * 3.141592654 == kTwoPi);

template <class Io>
void motor_rows(const Io& io, const Factors& k) {
  auto X = [&](io::Int i) { return io.at(i); };
  io.put(1, X(4) * X(2) - X(3) * k.speed);
  io.put(2, k.electric * X(1) - 1.73e-5 * X(5) * X(6) * X(7));
  io.put(3, X(8) * 0.01 * X(1) - k.shaft * X(9));
  io.put(4, X(9) - X(2) * X(10) * kTwoPi * k.torque);
}

}  // namespace
}  // namespace qrorb::drives::motor

using namespace qrorb;
using qrorb::drives::motor::Factors;

extern "C" QRORB_API void KAV_MOTORRES(const char*, const double* x, double* f, const double* speedf,
                                       const double* elecf, const double* shaftf, const double* torquef,
                                       const qr_int*, const void*, const qr_int*, qr_int*, qr_len) {
  drives::motor::motor_rows(io::Plain{x, f}, Factors{*speedf, *elecf, *shaftf, *torquef});
}

extern "C" void G_KAV_MOTORRES(const qr_int* g_p, const char*, const double* x, const double* g_x,
                               const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, const double* speedf,
                               const double* elecf, const double* shaftf, const double* torquef, const qr_int*,
                               const void*, const qr_int*, qr_int*, qr_len) {
  twin::run(*g_p, [&] {
    drives::motor::motor_rows(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}},
                              Factors{*speedf, *elecf, *shaftf, *torquef});
  });
}
