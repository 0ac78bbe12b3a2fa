// A host that supplies the centrifugal compressor's user forms: head, surge volume and power loss
// registered with the data manager under "WKA_UHEA", "WKA_USUR" and "WKA_UPOW", the efficiency
// and every derivative-side routine linked under the library's replaceable names. The compressor
// with all four user forms joins the instance harness, Jacobian included.
#include <gtest/gtest.h>

#include "qrorb/ccomp.h"
#include "qrorb/host_user_routines.hpp"
#include "support/instance_harness.h"

namespace {

// The user's relationships: head c1 + c2 Q, efficiency c1 + c2 Q, surge volume c1 N and power
// loss c1 Q N, with their derivatives in Q and N.
double arg(void* const* a, int i) { return *static_cast<const double*>(a[i]); }
const double* coefs(void* const* a, int i) { return static_cast<const double*>(a[i]); }

void user_head(const int64_t*, void* const* a) {
  *static_cast<double*>(a[6]) = coefs(a, 3)[0] + coefs(a, 3)[1] * arg(a, 4);
}
void user_surge(const int64_t*, void* const* a) { *static_cast<double*>(a[5]) = coefs(a, 3)[0] * arg(a, 4); }
void user_power(const int64_t*, void* const* a) {
  *static_cast<double*>(a[5]) = coefs(a, 2)[0] * arg(a, 3) * arg(a, 4);
}

void register_user_forms() {
  qrorb::host::register_user_routine("WKA_UHEA", user_head);
  qrorb::host::register_user_routine("WKA_USUR", user_surge);
  qrorb::host::register_user_routine("WKA_UPOW", user_power);
}

}  // namespace

extern "C" {

void KAV_UPOLYEF(const char*, const qr_int*, const qr_int*, const double*, const double* c, const double* q,
                 const double*, double* efficiency, const qr_int*, const qr_int*, qr_int*, qr_len) {
  *efficiency = c[0] + c[1] * *q;
}

void G_KAV_UHEAD(const qr_int* g_p, const char*, const qr_int*, const qr_int*, const double*, const double* c,
                 const double* q, const double* g_q, const qr_int*, const double*, const double*, const qr_int*,
                 double* head, double* g_head, const qr_int*, const qr_int*, const qr_int*, qr_int*, qr_len) {
  *head = c[0] + c[1] * *q;
  for (qr_int i = 0; i < *g_p; ++i) g_head[i] = c[1] * g_q[i];
}

void G_KAV_UPOLYEF(const qr_int* g_p, const char*, const qr_int*, const qr_int*, const double*, const double*,
                   const qr_int*, const double* c, const double* g_c, const qr_int* ldg_c, const double* q,
                   const double* g_q, const qr_int*, const double*, const double*, const qr_int*, double* eff,
                   double* g_eff, const qr_int*, const qr_int*, const qr_int*, qr_int*, qr_len) {
  *eff = c[0] + c[1] * *q;
  for (qr_int i = 0; i < *g_p; ++i) g_eff[i] = g_c[i] + g_c[*ldg_c + i] * *q + c[1] * g_q[i];
}

void G_KAV_USURGE(const qr_int* g_p, const char*, const qr_int*, const qr_int*, const double*, const double* c,
                  const double* n, const double* g_n, const qr_int*, double* surge, double* g_surge, const qr_int*,
                  const qr_int*, const qr_int*, qr_int*, qr_len) {
  *surge = c[0] * *n;
  for (qr_int i = 0; i < *g_p; ++i) g_surge[i] = c[0] * g_n[i];
}

void G_KAV_UPOWER(const qr_int* g_p, const char*, const qr_int*, const qr_int*, const double* c, const double* q,
                  const double* g_q, const qr_int*, const double* n, const double* g_n, const qr_int*, double* loss,
                  double* g_loss, const qr_int*, const qr_int*, const qr_int*, qr_int*, qr_len) {
  *loss = c[0] * *q * *n;
  for (qr_int i = 0; i < *g_p; ++i) g_loss[i] = c[0] * (g_q[i] * *n + *q * g_n[i]);
}

}  // extern "C"

namespace {

std::vector<qrorb::test::HarnessConfig> user_form_configs() {
  auto c = qrorb::test::word_config("user_forms", "CCOMP", "CC1", {"METHANE", "ETHANE"},
                                    {"COMPONENTS=METHANE,ETHANE", "FRACTIONS=0.9,0.1", "NSTAGE=2", "LINKSTRM=2,0",
                                     "CASES=1,2", "SECTIONS=3", "HEADFORM=4", "HEADC=20,0.02", "EFFFORM=4",
                                     "EFFC=75,0.01", "SURGEFORM=4", "SURGEC=0.01", "LOSSFORM=3", "LOSSC=1e-5",
                                     "FEED=100,80,300", "SPEED=9000"},
                                    {});
  c.host = register_user_forms;
  c.nnz_waiver = "the sizes' nonzero counts are taken as stated; the model has no pattern routine";
  c.start_state = true;
  c.rtol = 1e-5;
  c.fixed = {"SPEED", "S1.IN*", "S1.OH", "S1.MH", "S1.OE", "S1.ME", "S1.OL",
             "S1.ML", "S2.OH",  "S2.MH", "S2.OE", "S2.ME", "S2.OL", "S2.ML"};
  return {c};
}

}  // namespace

QRORB_INSTANCE_HARNESS(CcompUserForms, user_form_configs);
