// The pump's curve routines and their derivative twins (not exported): thin adapters over the
// templates of pump_curves.h.
#include "models/drives/pump_curves.h"

#include <span>

#include "framework/arena.h"
#include "framework/twin.h"
#include "models/drives/pump_internal.h"
#include "qrorb/kavlink.h"
#include "qrorb/pump.h"

namespace qrorb::drives::pump {

// curve_value calls this just before it gives 0, so a host tells a refused curve from a true zero
// by the counter and the box. `thing` is the word from curve_fault, as in "Invalid head table in
// model P1.". An empty name skips the length call and leaves the name blank.
void refuse(const CurveCall& c, const char* thing) {
  const qr_int n = c.model.empty() ? 0 : KAV_STRLEN(c.model.data(), static_cast<qr_len>(c.model.size()));
  const std::string name = n > 0 ? std::string(c.model.substr(0, static_cast<std::size_t>(n))) : std::string();
  const std::string what = "  Invalid " + std::string(c.what) + " " + thing + " in model " + name + ". ";
  // One error, one box on each unit: a host that names one unit twice gets it once.
  if (c.both_units && c.lun1 != c.lun2) corrupted_data_box(c.lun1, what);
  // This box is written in either case; for the affinity routines, which clear `both_units`, it is
  // the only one.
  corrupted_data_box(c.lun2, what);
  // Adds to the host's counter and does not reset it, so errors build up over calls. One refusal
  // counts once, even when two boxes were written.
  ++*c.ierr;
}

}  // namespace qrorb::drives::pump

namespace {

using namespace qrorb;
using namespace qrorb::drives::pump;

// Gathers the host's pointers into a CurveCall for one evaluation. The model name is a view of the
// host's characters, not a copy, so the result must not outlive the call; a length of 0 or less
// gives an empty name.
CurveCall call(const qr_int* form, const char* what, const char* name, qr_len len, const qr_int* lun1,
               const qr_int* lun2, bool both, qr_int* ierr) {
  CurveCall c;
  c.form = *form, c.what = what, c.model = std::string_view(name, len > 0 ? static_cast<std::size_t>(len) : 0);
  // `lun1` is read only when `both` is set, which lets the affinity routines pass nullptr for it.
  c.lun1 = both ? *lun1 : 0, c.lun2 = *lun2, c.both_units = both, c.ierr = ierr;
  return c;
}

// Points of a spline table the routine reads (none for the other forms).
qr_int table_points(qr_int form) { return form < 0 ? -form : 0; }

// The twins' active inputs for one call: coefficients, table values and slopes, from the arena.
struct TwinTables {
  // Must stay the first member: members are initialised in declaration order, and the three spans
  // below are taken from this frame.
  twin::Frame frame;
  std::span<ad::Fwd> c, f, d;
  // Four coefficients are taken whatever the form, so C must hold four even for a spline. Form -5
  // adds five values and five slopes; form 1 adds none. The knots are not active and stay plain
  // doubles.
  TwinTables(qr_int form, const double* C, const double* g_C, qr_int ldc, const double* F, const double* g_F,
             qr_int ldf, const double* D, const double* g_D, qr_int ldd)
      : c(frame.in(C, g_C, ldc, 4)),
        f(frame.in(F, g_F, ldf, table_points(form))),
        d(frame.in(D, g_D, ldd, table_points(form))) {}
};

// A scalar of a twin: its derivative vector holds g_p_ values.
ad::Fwd scalar(const double* v, const double* g) { return twin::in(v, g, 1, 1); }
// The reverse of `scalar`: writes the value and its derivative vector back to the host.
void put(const ad::Fwd& y, double* v, double* g) { twin::out(y, v, g, 1, 1); }

}  // namespace

extern "C" {

// The curve is read at q/n, so `n` must not be zero. With q 100, n 50 and a cubic of coefficients
// 10, 5, 1, 0, x is 2 and the result ((0 x 2 + 1) x 2 + 5) x 2 + 10 = 24.
QRORB_API void KAV_PUMPEFF(const qr_int* form, const double* c, const double* f, const double* x, const double* d,
                           const double* q, const double* n, double* eff, const char* name, const qr_int* lun1,
                           const qr_int* lun2, qr_int* ierr, qr_len name_len) {
  *eff = efficiency(call(form, "efficiency", name, name_len, lun1, lun2, true, ierr), c, f, x, d, *q, *n);
}

// `s` scales the result but not the point where the curve is read. With q 6, n 2, s 3 and a curve
// value of 7 at x = 3, the head is 7 x 4 x 9 = 252.
QRORB_API void KAV_PUMPHD(const qr_int* form, const double* c, const double* f, const double* x, const double* d,
                          const double* q, const double* n, const double* s, double* hd, const char* name,
                          const qr_int* lun1, const qr_int* lun2, qr_int* ierr, qr_len name_len) {
  *hd = head(call(form, "head", name, name_len, lun1, lun2, true, ierr), c, f, x, d, *q, *n, *s);
}

// Boxes go to `lun2` alone; the first unit is accepted but not used. With q 100, n 50, nref 100,
// equal s and sref, and expo 2, the curve is read at 200 and scaled by 0.5^2 = 0.25. Neither n x s
// nor nref x sref may be zero, as both are divisors.
QRORB_API void KAV_PUMPEFF2(const qr_int* form, const double* c, const double* f, const double* x, const double* d,
                            const double* q, const double* n, const double* nref, const double* s, const double* sref,
                            const double* expo, double* eff, const char* name, const qr_int*, const qr_int* lun2,
                            qr_int* ierr, qr_len name_len) {
  *eff = affinity_curve(call(form, "efficiency", name, name_len, nullptr, lun2, false, ierr), c, f, x, d, *q, *n,
                        *nref, *s, *sref, *expo);
}

// The same calculation as KAV_PUMPEFF2: the two differ only in the word their boxes show, and the
// exponent comes from the host.
QRORB_API void KAV_PUMPHD2(const qr_int* form, const double* c, const double* f, const double* x, const double* d,
                           const double* q, const double* n, const double* nref, const double* s, const double* sref,
                           const double* expo, double* hd, const char* name, const qr_int*, const qr_int* lun2,
                           qr_int* ierr, qr_len name_len) {
  *hd = affinity_curve(call(form, "head", name, name_len, nullptr, lun2, false, ierr), c, f, x, d, *q, *n, *nref, *s,
                       *sref, *expo);
}

void G_KAV_PUMPEFF(const qr_int* g_p, const qr_int* form, const double* c, const double* g_c, const qr_int* ldg_c,
                   const double* f, const double* g_f, const qr_int* ldg_f, const double* x, const double* d,
                   const double* g_d, const qr_int* ldg_d, const double* q, const double* g_q, const qr_int*,
                   const double* n, const double* g_n, const qr_int*, double* eff, double* g_eff, const qr_int*,
                   const char* name, const qr_int* lun1, const qr_int* lun2, qr_int* ierr, qr_len name_len) {
  // The derivative count reaches the body only through this call; nothing inside passes a width,
  // so the tables, the scalars and the evaluation all belong within it.
  twin::run(*g_p, [&] {
    TwinTables t(*form, c, g_c, *ldg_c, f, g_f, *ldg_f, d, g_d, *ldg_d);
    const ad::Fwd y = efficiency(call(form, "efficiency", name, name_len, lun1, lun2, true, ierr), t.c.data(),
                                 t.f.data(), x, t.d.data(), scalar(q, g_q), scalar(n, g_n));
    put(y, eff, g_eff);
  });
}

// The derivative by `n` has two parts, one through q/n and one through the n x n factor. For a
// constant curve of 5 with n 4 and s 1 only the second remains: head 80, derivative 2 x 5 x 4 =
// 40.
void G_KAV_PUMPHD(const qr_int* g_p, const qr_int* form, const double* c, const double* g_c, const qr_int* ldg_c,
                  const double* f, const double* g_f, const qr_int* ldg_f, const double* x, const double* d,
                  const double* g_d, const qr_int* ldg_d, const double* q, const double* g_q, const qr_int*,
                  const double* n, const double* g_n, const qr_int*, const double* s, const double* g_s,
                  const qr_int*, double* hd, double* g_hd, const qr_int*, const char* name, const qr_int* lun1,
                  const qr_int* lun2, qr_int* ierr, qr_len name_len) {
  twin::run(*g_p, [&] {
    TwinTables t(*form, c, g_c, *ldg_c, f, g_f, *ldg_f, d, g_d, *ldg_d);
    const ad::Fwd y = head(call(form, "head", name, name_len, lun1, lun2, true, ierr), t.c.data(), t.f.data(), x,
                           t.d.data(), scalar(q, g_q), scalar(n, g_n), scalar(s, g_s));
    put(y, hd, g_hd);
  });
}

}  // extern "C"

namespace {

// One body for both affinity twins; `what` only changes the wording of a box. The leading
// dimensions of the scalars are unused because each scalar's derivatives are read as one
// contiguous vector.
void affinity_twin(const char* what, QRORB_PUMP_AFFINITY_TWIN_PARAMS) {
  (void)ldg_q, (void)ldg_n, (void)ldg_nref, (void)ldg_s, (void)ldg_sref, (void)ldg_expo, (void)ldg_y, (void)lun1;
  twin::run(*g_p, [&] {
    TwinTables t(*form, c, g_c, *ldg_c, f, g_f, *ldg_f, d, g_d, *ldg_d);
    // The reference values and the exponent are active as well. At r 0.5 and expo 2 the factor is
    // 0.25, its derivative by r is 2 x 0.5 = 1, and by the exponent 0.25 x ln 0.5, about -0.173.
    const ad::Fwd v = affinity_curve(call(form, what, name, name_len, nullptr, lun2, false, ierr), t.c.data(),
                                     t.f.data(), x, t.d.data(), scalar(q, g_q), scalar(n, g_n), scalar(nref, g_nref),
                                     scalar(s, g_s), scalar(sref, g_sref), scalar(expo, g_expo));
    put(v, y, g_y);
  });
}

}  // namespace

extern "C" {

// Must list the names in the order of QRORB_PUMP_AFFINITY_TWIN_PARAMS. Many neighbours share a
// type, so two swapped names would still compile and mix up the inputs.
#define QRORB_PUMP_AFFINITY_TWIN_ARGS                                                                              \
  g_p, form, c, g_c, ldg_c, f, g_f, ldg_f, x, d, g_d, ldg_d, q, g_q, ldg_q, n, g_n, ldg_n, nref, g_nref, ldg_nref, \
      s, g_s, ldg_s, sref, g_sref, ldg_sref, expo, g_expo, ldg_expo, y, g_y, ldg_y, name, lun1, lun2, ierr, name_len
// The word passed matches the one KAV_PUMPEFF2 uses, so a refused curve reads the same from either
// routine.
void G_KAV_PUMPEFF2(QRORB_PUMP_AFFINITY_TWIN_PARAMS) { affinity_twin("efficiency", QRORB_PUMP_AFFINITY_TWIN_ARGS); }
void G_KAV_PUMPHD2(QRORB_PUMP_AFFINITY_TWIN_PARAMS) { affinity_twin("head", QRORB_PUMP_AFFINITY_TWIN_ARGS); }
#undef QRORB_PUMP_AFFINITY_TWIN_ARGS

}  // extern "C"
