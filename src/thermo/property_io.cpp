#include "thermo/property_io.h"

#include "qrorb/thermo.h"

namespace qrorb::thermo {
namespace {

constexpr std::int64_t kLd = ad::kMaxDirections;
const double kOne = 1.0;
const double kZeroGrad[ad::kMaxDirections] = {};

}  // namespace

void property_call(const io::Plain& io, const std::int64_t* opt, std::int64_t phase, std::int64_t n,
                   const std::int64_t* ids, std::int64_t x, std::int64_t y, std::int64_t t, std::int64_t p,
                   double* res1, double* res2, double* phi1, double* phi2, double* k, double* dslot,
                   std::int64_t& ierr) {
  const double* xv = x > 0 ? &io.x[x - 1] : &kOne;
  const double* yv = y > 0 ? &io.x[y - 1] : &kOne;
  KAV_THERMO(opt, &phase, &n, ids, xv, yv, &io.x[t - 1], &io.x[p - 1], res1, res2, phi1, phi2, k, dslot, &ierr);
}

void property_call(const io::Twin& io, const std::int64_t* opt, std::int64_t phase, std::int64_t n,
                   const std::int64_t* ids, std::int64_t x, std::int64_t y, std::int64_t t, std::int64_t p,
                   const io::ActiveOut& res1, const io::ActiveOut& res2, const io::ActiveOut& phi1,
                   const io::ActiveOut& phi2, const io::ActiveOut& k, double* dslot, std::int64_t& ierr) {
  const std::int64_t g_p = ad::width();
  const io::Active& a = io.x;
  // A composition of one component at mole fraction 1 is a constant.
  auto value = [&](std::int64_t pos) { return pos > 0 ? &a.v[pos - 1] : &kOne; };
  auto deriv = [&](std::int64_t pos) { return pos > 0 ? &a.d[(pos - 1) * a.ld] : kZeroGrad; };
  const std::int64_t ldx = x > 0 ? a.ld : kLd, ldy = y > 0 ? a.ld : kLd;
  G_KAV_THERMO(&g_p, opt, &phase, &n, ids, value(x), deriv(x), &ldx, value(y), deriv(y), &ldy, value(t), deriv(t),
               &a.ld, value(p), deriv(p), &a.ld, res1.v, res1.d, &res1.ld, res2.v, res2.d, &res2.ld, phi1.v, phi1.d,
               &phi1.ld, phi2.v, phi2.d, &phi2.ld, k.v, k.d, &k.ld, dslot, &ierr);
}

void property_call(const io::Plain& io, const std::int64_t* opt, std::int64_t phase, std::int64_t n,
                   const std::int64_t* ids, const double* z, std::int64_t t, std::int64_t p, double* res1,
                   double* res2, double* phi1, double* phi2, double* k, double* dslot, std::int64_t& ierr) {
  KAV_THERMO(opt, &phase, &n, ids, z, z, &io.x[t - 1], &io.x[p - 1], res1, res2, phi1, phi2, k, dslot, &ierr);
}

void property_call(const io::Twin& io, const std::int64_t* opt, std::int64_t phase, std::int64_t n,
                   const std::int64_t* ids, const io::ActiveOut& z, std::int64_t t, std::int64_t p,
                   const io::ActiveOut& res1, const io::ActiveOut& res2, const io::ActiveOut& phi1,
                   const io::ActiveOut& phi2, const io::ActiveOut& k, double* dslot, std::int64_t& ierr) {
  const std::int64_t g_p = ad::width();
  const io::Active& a = io.x;
  G_KAV_THERMO(&g_p, opt, &phase, &n, ids, z.v, z.d, &z.ld, z.v, z.d, &z.ld, &a.v[t - 1], &a.d[(t - 1) * a.ld], &a.ld,
               &a.v[p - 1], &a.d[(p - 1) * a.ld], &a.ld, res1.v, res1.d, &res1.ld, res2.v, res2.d, &res2.ld, phi1.v,
               phi1.d, &phi1.ld, phi2.v, phi2.d, &phi2.ld, k.v, k.d, &k.ld, dslot, &ierr);
}

}  // namespace qrorb::thermo
