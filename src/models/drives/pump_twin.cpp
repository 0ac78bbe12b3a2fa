// The pump's residual twin as an entry point (not exported): its residual body on io::Twin.
#include "framework/twin.h"
#include "models/drives/pump_internal.h"

using namespace qrorb;
namespace dp = qrorb::drives::pump;

// Names such as rec1 and g_rec1 come from QRORB_PUMP_TWIN_PARAMS, so the macro and this body have
// to change together.
extern "C" void G_KAV_PUMPRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                              const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f,
                              QRORB_PUMP_TWIN_PARAMS, const qr_int* lun1, const qr_int* lun2, qr_int* ierr,
                              qr_len model_len) {
  (void)unused30, (void)unused31;
  twin::run(*g_p, [&] {
    const dp::Call c = QRORB_PUMP_CALL(model, model_len);
    // The braces fill members by position: each triple is a value array, its derivative array and
    // that array's leading dimension. dslot goes in without a derivative.
    const io::Work<io::Twin> w{{{rec1, g_rec1, *ldg_rec1}, {rec2, g_rec2, *ldg_rec2}, {rec3, g_rec3, *ldg_rec3}},
                               {{phi1, g_phi1, *ldg_phi1}, {phi2, g_phi2, *ldg_phi2}, {phi3, g_phi3, *ldg_phi3}},
                               {kval, g_kval, *ldg_kval},
                               {chemwork, g_chemwork, *ldg_chemwork},
                               dslot};
    // The tables are read, never written.
    auto table = [](const double* v, double* g, const qr_int* ld) {
      // The const is cast away only because ActiveOut takes a writable value pointer; a write
      // through it would reach the caller's const array.
      return io::ActiveOut{const_cast<double*>(v), g, *ld};
    };
    // Each of the three groups keeps the order efficiency, head, NPSH.
    const dp::CurveWork<io::Twin> cw{
        {{eff_c, g_eff_c, *ldg_eff_c}, {head_c, g_head_c, *ldg_head_c}, {npsh_c, g_npsh_c, *ldg_npsh_c}},
        {table(eff_f, g_eff_f, ldg_eff_f), table(head_f, g_head_f, ldg_head_f), table(npsh_f, g_npsh_f, ldg_npsh_f)},
        {table(eff_d, g_eff_d, ldg_eff_d), table(head_d, g_head_d, ldg_head_d), table(npsh_d, g_npsh_d, ldg_npsh_d)}};
    // In this file dp is the namespace alias, not a pressure difference.
    dp::residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, w, cw, c);
  });
}
