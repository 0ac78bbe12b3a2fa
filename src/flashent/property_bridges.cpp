// Finite-difference derivative bridges to the activity terms and the equilibrium constants.
#include "flashent/property_bridges.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/work_slice.h"
#include "qrorb/electrolyte.h"
#include "qrorb/flashent_bridges.h"
#include "qrorb/thermo.h"
#include "thermo/option_words.h"

namespace qrorb::flashent {

double activity_step(double v) { return std::fabs(v) < 1e-4 ? 1e-10 : 1e-6 * v; }

double temperature_step(double t) { return 1e-6 * std::max(std::fabs(t), 1.0); }

namespace {

// Rows of a gradient column the call may touch: 1..g_p_, within the leading dimension.
std::int64_t rows(const qr_int* g_p, const qr_int* ld) {
  const std::int64_t n = g_p != nullptr && *g_p > 0 ? *g_p : 0;
  return ld != nullptr && *ld > 0 ? std::min<std::int64_t>(n, *ld) : 0;
}

// The seeded direction of an input (1-based), 0 when none.
std::int64_t seeded(const double* grad, std::int64_t n) {
  for (std::int64_t d = 0; d < n; ++d)
    if (grad[d] != 0.0 || std::isnan(grad[d])) return d + 1;
  return 0;
}

// An input's quotients added into the row of its seeded direction: a coloured pass seeds several
// inputs in one direction (inputs no output shares in the pattern), and each output's derivative
// is then the sum of theirs, not the last input's alone.
void add_quotients(const double* quotient, std::int64_t n, std::int64_t d, double* g_out, std::int64_t ld,
                   std::int64_t nrow) {
  if (d > nrow) return;
  for (std::int64_t i = 0; i < n; ++i) g_out[i * ld + d - 1] += quotient[i];
}

void zero_rows(double* grad, std::int64_t ld, std::int64_t n, std::int64_t columns) {
  for (std::int64_t j = 0; j < columns; ++j)
    for (std::int64_t d = 0; d < n; ++d) grad[j * ld + d] = 0.0;
}

// Scratch of the perturbed property calls, grown to the largest call.
struct ZgammaScratch {
  std::vector<double> x, rec, phi, k;
};

}  // namespace

}  // namespace qrorb::flashent

namespace fe = qrorb::flashent;

extern "C" {

QRORB_API void G_KAV_ZGAMMA(const qr_int* g_p, const qr_int* nc, const qr_int* ids, const qr_int* classes,
                            const qr_int* thermo_opt, const qr_int* desc, const double* x, const double* g_x,
                            const qr_int* ldg_x, const double* t, const double* g_t, const qr_int* ldg_t,
                            const double* p, const double* g_pr, const qr_int* ldg_pr, double* rec, double*,
                            const qr_int*, double* phi, double*, const qr_int*, double* k, double*, const qr_int*,
                            double* dslot, double* out, double* g_out, const qr_int* ldg_out, qr_int* ierr) {
  const qr_int n = *nc > 0 ? *nc : 0;
  const std::int64_t ld = *ldg_out, nrow = fe::rows(g_p, ldg_out);
  if (n > 0 && ld > 0) fe::zero_rows(g_out, ld, nrow, n);
  const qrorb::framework::RealSlice slice(n);
  const qr_int liquid = -1;
  auto evaluate = [&](const double* xe, double te, double pe, double* rec_e, double* phi_e, double* k_e,
                      double* out_e) {
    KAV_THERMO(thermo_opt, &liquid, nc, ids, xe, xe, &te, &pe, rec_e, rec_e, phi_e, phi_e, k_e, dslot, ierr);
    KAV_ZGAMMA(nc, ids, classes, thermo_opt, desc, xe, &te, &pe, phi_e, phi_e, k_e, dslot, out_e, ierr);
  };
  evaluate(x, *t, *p, rec, phi, k, out);
  double* moved = slice.data();
  if (moved == nullptr) {
    *ierr += 1;  // no scratch: the gradients stay 0
    return;
  }
  static fe::ZgammaScratch s;
  const auto un = static_cast<std::size_t>(n);
  s.x.assign(x, x + n);
  s.rec.resize(qrorb::thermo::kResWords);
  s.phi.resize(std::max<std::size_t>(un, 1));
  s.k.resize(std::max<std::size_t>(un, 1));
  // One perturbed evaluation: its quotients added into row d of the output gradient.
  auto quotient = [&](std::int64_t d, double h, const double* xe, double te, double pe) {
    evaluate(xe, te, pe, s.rec.data(), s.phi.data(), s.k.data(), moved);
    for (qr_int i = 0; i < n; ++i) moved[i] = (moved[i] - out[i]) / h;
    fe::add_quotients(moved, n, d, g_out, ld, nrow);
  };
  if (const std::int64_t d = fe::seeded(g_t, fe::rows(g_p, ldg_t)); d > 0) {
    const double h = fe::activity_step(*t);
    quotient(d, h, x, *t + h, *p);
  }
  if (const std::int64_t d = fe::seeded(g_pr, fe::rows(g_p, ldg_pr)); d > 0) {
    const double h = fe::activity_step(*p);
    quotient(d, h, x, *t, *p + h);
  }
  const std::int64_t nx = fe::rows(g_p, ldg_x);
  for (qr_int m = 0; m < n && nx > 0; ++m) {
    const std::int64_t d = fe::seeded(g_x + m * *ldg_x, nx);
    if (d == 0) continue;
    const double h = fe::activity_step(x[m]);
    s.x[static_cast<std::size_t>(m)] = x[m] + h;
    quotient(d, h, s.x.data(), *t, *p);
    s.x[static_cast<std::size_t>(m)] = x[m];
  }
}

QRORB_API void G_TFION_KRXN2(const qr_int* g_p, const double* t, const double* g_t, const qr_int* ldg_t,
                             const qr_int* nr, const qr_int* n12, const qr_int* n3, const double* nu,
                             const double* rreal, const qr_int* list11, const qr_int* ints13, const qr_int* ncomp,
                             const qr_int* ids, const qr_int* ns, const qr_int* salt_pos, const qr_int* salt_ids,
                             double* lnkm, double*, const qr_int*, const qr_int* desc, const qr_int* im1,
                             const qr_int* i0, const double* kbase, const double* reals17, double* lnk, double* g_lnk,
                             const qr_int* ldg_lnk, const double* p, const double*, const qr_int*, double* dlnk,
                             double*, const qr_int*) {
  const qr_int n = *nr > 0 ? *nr : 0;
  const std::int64_t ld = *ldg_lnk, nrow = fe::rows(g_p, ldg_lnk);
  if (n > 0 && ld > 0) fe::zero_rows(g_lnk, ld, nrow, n);
  const qr_int two = 2;
  auto evaluate = [&](double te, double* km, double* k, double* dk) {
    TFION_KRXN2(&te, nr, n12, n3, nu, rreal, list11, ncomp, ids, ns, salt_pos, salt_ids, km, desc, im1, i0, kbase,
                reals17, k, p, dk, ints13, &two);
  };
  evaluate(*t, lnkm, lnk, dlnk);
  const std::int64_t d = fe::seeded(g_t, fe::rows(g_p, ldg_t));
  if (d == 0) return;
  // Scratch for all three results of the perturbed call: the caller's slices keep the base.
  const qrorb::framework::RealSlice slice(3 * n);
  double* moved = slice.data();
  if (moved == nullptr) return;  // no scratch: the gradient stays 0
  const double h = fe::temperature_step(*t);
  evaluate(*t + h, moved + n, moved, moved + 2 * n);
  for (qr_int j = 0; j < n; ++j) moved[j] = (moved[j] - lnk[j]) / h;
  fe::add_quotients(moved, n, d, g_lnk, ld, nrow);
}

}  // extern "C"
