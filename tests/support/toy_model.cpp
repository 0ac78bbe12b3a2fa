// The example model. The residuals are written once, as a template on the scalar type; RES
// instantiates it on double, the twin on the forward-mode type through twin::run and the arena,
// and JAC hands the twin to the shared pass protocol.
#include "support/toy_model.h"

#include "framework/arena.h"
#include "framework/guarded.h"
#include "framework/jacobian_passes.h"
#include "framework/twin.h"

qr_int TOY_IDX[6] = {};

namespace qrorb {
namespace {

using jac::Int;

constexpr Int kVars = 6, kRows = 5, kNonzeros = 10, kScratch = 3;

// Variables by equation: 1 {1,2,6}, 2 {1,3}, 3 {4,5,6}, 4 {2,4}, 5 {}.
constexpr Int kPattern[kNonzeros][2] = {{1, 1}, {1, 2}, {1, 6}, {2, 1}, {2, 3},
                                        {3, 4}, {3, 5}, {3, 6}, {4, 2}, {4, 4}};

// The equations, with the scratch array w. Reads x through the position record.
template <class T>
void residuals(const T* x, T* w, T* f, Int& errors) {
  auto at = [&](int k) -> const T& { return x[TOY_IDX[k] - 1]; };
  if (ad::value(at(5)) <= 0.0) ++errors;  // log of a non-positive value: counted, not evaluated
  w[0] = at(0) * at(1);
  w[1] = exp(at(2) / 4.0);
  w[2] = guarded::dsqrt(at(3) - at(4));
  f[0] = w[0] + 2.0 * at(5);
  f[1] = w[1] * at(0) - 3.0;
  f[2] = w[2] + (ad::value(at(5)) > 0.0 ? log(at(5)) : T(0.0));
  f[3] = at(1) * at(1) - at(3) / at(1);
  f[4] = 1.5;  // an equation without entries
}

void place() {
  const Int first = 1;
  Int next = 0;
  KAV_TOYIDX(&first, &next);
}

}  // namespace
}  // namespace qrorb

using qrorb::kVars, qrorb::kRows, qrorb::kNonzeros, qrorb::kScratch, qrorb::kPattern, qrorb::jac::Int;

extern "C" {

void KAV_TOYNMZ(qr_int* nvar, qr_int* neq, qr_int* nnz) {
  *nvar = kVars;
  *neq = kRows;
  *nnz = kNonzeros;
}

void KAV_TOYIDX(const qr_int* first, qr_int* next) {
  for (Int k = 0; k < kVars; ++k) TOY_IDX[k] = *first + k;
  *next = *first + kVars;
}

void KAV_TOYSPR(qr_int* rows, qr_int* cols, qr_int* count) {
  *count = 0;
  for (const auto& e : kPattern) {
    rows[*count] = e[0];
    cols[*count] = e[1];
    ++*count;
  }
}

void KAV_TOYRES(const double* x, double* f, qr_int* errors) {
  qrorb::place();
  double w[kScratch];  // doubles: small enough for the stack
  qrorb::residuals(x, w, f, *errors);
}

void G_KAV_TOYRES(const qr_int* g_p, const double* x, const double* g_x, const qr_int* ldg_x, double* w, double* g_w,
                  const qr_int* ldg_w, double* f, double* g_f, const qr_int* ldg_f, qr_int* errors) {
  qrorb::twin::run(*g_p, [&] {
    qrorb::place();
    qrorb::twin::Frame frame;
    const auto xf = frame.in(x, g_x, *ldg_x, kVars);
    const auto wf = frame.zeros(kScratch), ff = frame.zeros(kRows);
    qrorb::residuals(xf.data(), wf.data(), ff.data(), *errors);
    qrorb::twin::out(wf, w, g_w, *ldg_w);
    qrorb::twin::out(ff, f, g_f, *ldg_f);
  });
}

void KAV_TOYJAC(const char* name, const qr_int* nvar, const qr_int* m, const double* x, double* f, double* values,
                const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* map, const qr_int* offset,
                double* work, const qr_int* work_len, const qr_int* gen_opt, const qr_int* unit, qr_int* errors,
                qr_len name_len) {
  static const Int kOthers[] = {kScratch};  // the twin's other active arrays: w
  double w[kScratch];
  const auto call = qrorb::jac::standard_call(name, name_len, nvar, m, x, f, values, ia, ja, ndir, map, offset, work,
                                              work_len, gen_opt, unit, errors, kOthers);
  qrorb::jac::run_passes(call, [&](const qrorb::jac::Pass& p) {
    G_KAV_TOYRES(&p.width, x, p.seed, &p.ld, w, p.other(0), &p.ld, f, p.residuals, &p.ld, errors);
  });
}

}  // extern "C"
