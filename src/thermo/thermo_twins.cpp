// Derivative twins of the property call: G_KAV_THERMO, G_KAV_ATHERMO and the difference bridge
// G_ATHERMO_STATE. Each reads its triples into the forward-mode type (from the arena), runs the property call's
// template (or the bridge) and writes back the records the phase code selected.
#include <span>
#include <string_view>

#include "framework/arena.h"
#include "framework/twin.h"
#include "qrorb/runtime.h"
#include "qrorb/thermo.h"
#include "thermo/option_words.h"
#include "thermo/property_call.h"

namespace qrorb::thermo {
namespace {

using ad::Fwd;

struct Triple {
  double* v;
  double* d;
  std::int64_t ld;
};

struct ConstTriple {
  const double* v;
  const double* d;
  std::int64_t ld;
};

std::span<Fwd> read(twin::Frame& frame, const ConstTriple& t, std::int64_t n) { return frame.in(t.v, t.d, t.ld, n); }

void write(std::span<const Fwd> x, const Triple& t) { twin::out(x, t.v, t.d, t.ld); }

enum class Form { kThermo, kAthermo, kBridge };

void run(Form form, const std::int64_t* opt, std::int64_t phase, std::int64_t nc, const std::int64_t* ids,
         const ConstTriple& x, const ConstTriple& y, const ConstTriple& t, const ConstTriple& p, const Triple& res1,
         const Triple& res2, const Triple& phi1, const Triple& phi2, const Triple& k, std::int64_t& ierr) {
  const std::int64_t n = nc > 0 ? nc : 0;
  twin::Frame frame;
  const std::span<Fwd> xv = read(frame, x, n), yv = read(frame, y, n);
  const Fwd tv = twin::in(t.v, t.d, t.ld), pv = twin::in(p.v, p.d, p.ld);
  // Outputs start from what the caller holds: a record the phase code does not select keeps it.
  // A caller may pass one array for both records or both fugacity vectors: the pair then shares
  // one forward-mode array too, so the call writes them in the base's order and leaves what the
  // base leaves (the record written last, K from the vector as it then stands).
  const ConstTriple r1{res1.v, res1.d, res1.ld}, r2{res2.v, res2.d, res2.ld}, f1{phi1.v, phi1.d, phi1.ld},
      f2{phi2.v, phi2.d, phi2.ld}, kk{k.v, k.d, k.ld};
  const bool one_record = res1.v == res2.v, one_phi = phi1.v == phi2.v;
  const std::span<Fwd> o1 = read(frame, r1, kResWords), q1 = read(frame, f1, n);
  const std::span<Fwd> o2 = one_record ? o1 : read(frame, r2, kResWords), q2 = one_phi ? q1 : read(frame, f2, n);
  const std::span<Fwd> kv = read(frame, kk, n);
  CallArgs<Fwd> a{opt, phase,     nc,        ids,       xv.data(), yv.data(), tv,
                  pv,  o1.data(), o2.data(), q1.data(), q2.data(), kv.data(), ierr};
  switch (form) {
    case Form::kThermo: thermo(a); break;
    case Form::kAthermo: evaluate(a); break;
    case Form::kBridge: difference_bridge(a); break;
  }
  // A shared pair is written once from its one array, to each derivative array the caller gave.
  auto write_pair = [](std::span<const Fwd> first, std::span<const Fwd> second, bool one, bool wrote_first,
                       bool wrote_second, const Triple& t1, const Triple& t2) {
    if (wrote_first || (one && wrote_second)) write(first, t1);
    if (wrote_second && (!one || t2.d != t1.d)) write(second, t2);
  };
  write_pair(o1, o2, one_record, a.wrote_res1, a.wrote_res2, res1, res2);
  write_pair(q1, q2, one_phi, a.wrote_phi1, a.wrote_phi2, phi1, phi2);
  if (a.wrote_k) write(kv, k);
}

// The guard of G_KAV_ATHERMO writes its own upper-case line before the run stops. False when
// the host's stop handler returned: the twin then returns without computing.
bool athermo_guard(std::int64_t g_p) { return twin::check_directions_upper(g_p); }

}  // namespace
}  // namespace qrorb::thermo

namespace th = qrorb::thermo;

#define QRORB_THERMO_TWIN_PARAMS                                                                                    \
  const qr_int *g_p, const qr_int *thermo_opt, const qr_int *phase_code, const qr_int *nc, const qr_int *ids,       \
      const double *x, const double *g_x, const qr_int *ldg_x, const double *y, const double *g_y,                  \
      const qr_int *ldg_y, const double *t, const double *g_t, const qr_int *ldg_t, const double *p,                \
      const double *g_pr, const qr_int *ldg_pr, double *res1, double *g_res1, const qr_int *ldg_res1, double *res2, \
      double *g_res2, const qr_int *ldg_res2, double *phi1, double *g_phi1, const qr_int *ldg_phi1, double *phi2,   \
      double *g_phi2, const qr_int *ldg_phi2, double *k, double *g_k, const qr_int *ldg_k, double *, qr_int *ierr

#define QRORB_THERMO_TWIN_RUN(form)                                                                            \
  th::run(form, thermo_opt, *phase_code, *nc, ids, {x, g_x, *ldg_x}, {y, g_y, *ldg_y}, {t, g_t, *ldg_t},       \
          {p, g_pr, *ldg_pr}, {res1, g_res1, *ldg_res1}, {res2, g_res2, *ldg_res2}, {phi1, g_phi1, *ldg_phi1}, \
          {phi2, g_phi2, *ldg_phi2}, {k, g_k, *ldg_k}, *ierr)

extern "C" {

QRORB_API void G_KAV_THERMO(QRORB_THERMO_TWIN_PARAMS) {
  qrorb::twin::run(*g_p, [&] { QRORB_THERMO_TWIN_RUN(th::Form::kThermo); });
}

QRORB_API void G_KAV_ATHERMO(QRORB_THERMO_TWIN_PARAMS) {
  qrorb::twin::run_guarded(*g_p, th::athermo_guard, [&] { QRORB_THERMO_TWIN_RUN(th::Form::kAthermo); });
}

QRORB_API void G_ATHERMO_STATE(QRORB_THERMO_TWIN_PARAMS) {
  qrorb::twin::run(*g_p, [&] { QRORB_THERMO_TWIN_RUN(th::Form::kBridge); });
}

}  // extern "C"
