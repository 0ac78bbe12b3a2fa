// The estimation steps of a pseudo-component and the user-method bridge, each under its own
// exported name, for hosts that run one step at a time. Thin adapters over the routines the
// host's update uses.
#include "qrorb/components.h"
#include "qrorb_common/text_field.h"
#include "startup/pseudo_estimation.h"
#include "startup/pseudo_methods.h"

namespace st = qrorb::startup;

extern "C" {

QRORB_API void KAV_ESTHCP(const char* name, const qr_int* index, const qr_int* methods, double* sg, double* api,
                          double* tb, double* tc, double* pc, double* zc, double* vc, double* mw, double* k,
                          double* w, double* sol, double* vl, double* c, double* h, double* s,
                          const qr_int* /*unused*/, const qr_int* message_unit, qr_int* ierr, qr_len name_len) {
  st::PseudoFields f{*sg, *api, *tb, *tc, *pc, *zc, *vc, *mw, *k, *w, *sol, *vl, *c, *h, *s};
  st::estimate_constants(qrorb::text::field(name, name_len), *index, methods, f, *message_unit, *ierr);
  *sg = f.sg, *api = f.api, *tb = f.tb, *tc = f.tc, *pc = f.pc, *zc = f.zc, *vc = f.vc, *mw = f.mw;
  *k = f.k, *w = f.w, *sol = f.sol, *vl = f.vl, *c = f.c, *h = f.h, *s = f.s;
}

QRORB_API void KAV_ESTIGH(const double* tc, const double* pc, const double* tb, const double* mw, const double* k,
                          const double* sg, const double* api, const qr_int* methods, const double* c,
                          const double* h, const double* /*s*/, double* a, qr_int* v4, qr_int* v5, qr_int* v6,
                          double* v1, qr_int* v7, const double* /*v2*/, qr_int* v8, const qr_int* /*unused*/,
                          const qr_int* message_unit, qr_int* ierr) {
  // Only the fields the enthalpy relations read are set; the others stay 0.
  st::PseudoFields f{};
  f.tc = *tc, f.pc = *pc, f.tb = *tb, f.mw = *mw, f.k = *k, f.sg = *sg, f.api = *api, f.c = *c, f.h = *h;
  st::estimate_ideal_gas_enthalpy(f, methods, {a, *v4, *v5, *v6, *v1, *v7, *v8}, *message_unit, *ierr);
}

QRORB_API void KAV_ESTHTVAP(const char* name, const qr_int* method, double* hv, const double* tc, const double* pc,
                            const double* tb, const qr_int* /*unused*/, const qr_int* message_unit, qr_int* ierr,
                            qr_len name_len) {
  st::estimate_heat_of_vaporisation(qrorb::text::field(name, name_len), *method, *hv, *tc, *pc, *tb, *message_unit,
                                    *ierr);
}

QRORB_API void KAV_LKACEN(const double* tb, const double* tc, const double* pc, const double* k, double* w) {
  *w = st::lee_kesler_acentric(*tb, *tc, *pc, *k);
}

QRORB_API void KAV_PSEUDOP2(const qr_int* option, qr_int* passed, char* keyword, qr_int* code, char* value,
                            qr_int* methods, qr_int* ierr, qr_len keyword_len, qr_len value_len) {
  st::user_method(*option == 1, passed, keyword, keyword_len, *code, value, value_len, methods, ierr);
}

}  // extern "C"
