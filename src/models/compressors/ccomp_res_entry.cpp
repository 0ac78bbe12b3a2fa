// KAV_CCOMPRES and its derivative twin G_KAV_CCOMPRES: adapters from the C arguments to the
// residual body of ccomp_res.cpp.
#include "framework/twin.h"
#include "models/compressors/ccomp_args.h"
#include "qrorb/ccomp.h"

using namespace qrorb;
using namespace qrorb::compressors;

extern "C" {

// Packs a long C argument list into one ResArgs record and hands it to residuals(), once with
// plain doubles and once with values that carry derivatives. Both functions first fill the passive
// fields and the tail through shared helpers, then attach the arrays that may carry derivatives,
// then the work arrays, and evaluate last. The ARGS macros pick up the function's parameters by
// name, so renaming a parameter here breaks the expansion. An input added to one function has to
// be added to the other, or values and derivatives would describe different problems.
QRORB_API void KAV_CCOMPRES(const char* model, const double* x, double* f, const double* fac, const qr_int* stg_topt,
                            const qr_int* nstage, const qr_int* ncase, const qr_int* case_nstg,
                            const qr_int* case_stg, const qr_int* stg_nsec, const qr_int* stg_nc,
                            const qr_int* loss_form, double* lossc, const qr_int* stg_comp, const qr_int* maxcmp,
                            const qr_int* ntopt, double* stg_diam, const qr_int* head_form, double* headc,
                            const qr_int* eff_form, double* effc, const qr_int* surge_form, double* surgec,
                            const double* lossc0, const double* surgec0, const double* headc0, const double* effc0,
                            const qr_int* spd_code, double* base_speed, const qr_int* phase, double* res1,
                            double* res2, double* phi1, double* phi2, double* kval, double* dx,
                            QRORB_CCOMP_TAIL_PARAMS, qr_len model_len) {
  ResArgs<io::Plain> a;
  fill_passive(a, QRORB_CCOMP_PASSIVE_ARGS);
  fill_tail(a, QRORB_CCOMP_TAIL_ARGS);
  a.lossc = lossc, a.diam = stg_diam, a.headc = headc, a.effc = effc, a.surgec = surgec, a.base_speed = base_speed;
  // Two property records and two phi arrays come in from the caller; the third place of each group
  // stays null because no argument supplies it.
  a.w = io::Work<io::Plain>{{res1, res2, nullptr}, {phi1, phi2, nullptr}, kval, nullptr, dx};
  residuals(io::Plain{x, f}, a);
}

// Each differentiated array arrives as three arguments: values, derivatives and the derivative
// array's leading dimension. Inputs without the g_ and ldg_ partners, such as fac, lossc0 and
// spd_code, count as constants in the derivatives.
void G_KAV_CCOMPRES(const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x,
                    double* f, double* g_f, const qr_int* ldg_f, const double* fac, const qr_int* stg_topt,
                    const qr_int* nstage, const qr_int* ncase, const qr_int* case_nstg, const qr_int* case_stg,
                    const qr_int* stg_nsec, const qr_int* stg_nc, const qr_int* loss_form, double* lossc,
                    double* g_lossc, const qr_int* ldg_lossc, const qr_int* stg_comp, const qr_int* maxcmp,
                    const qr_int* ntopt, double* stg_diam, double* g_stg_diam, const qr_int* ldg_stg_diam,
                    const qr_int* head_form, double* headc, double* g_headc, const qr_int* ldg_headc,
                    const qr_int* eff_form, double* effc, double* g_effc, const qr_int* ldg_effc,
                    const qr_int* surge_form, double* surgec, double* g_surgec, const qr_int* ldg_surgec,
                    const double* lossc0, const double* surgec0, const double* headc0, const double* effc0,
                    const qr_int* spd_code, double* base_speed, double* g_base_speed, const qr_int* ldg_base_speed,
                    const qr_int* phase, double* res1, double* g_res1, const qr_int* ldg_res1, double* res2,
                    double* g_res2, const qr_int* ldg_res2, double* phi1, double* g_phi1, const qr_int* ldg_phi1,
                    double* phi2, double* g_phi2, const qr_int* ldg_phi2, double* kval, double* g_kval,
                    const qr_int* ldg_kval, double* dx, QRORB_CCOMP_TAIL_PARAMS, qr_len model_len) {
  // The lambda captures by reference, so everything it names lives only as long as this call.
  twin::run(*g_p, [&] {
    ResArgs<io::Twin> a;
    fill_passive(a, QRORB_CCOMP_PASSIVE_ARGS);
    fill_tail(a, QRORB_CCOMP_TAIL_ARGS);
    // The brace order is values, derivatives, leading dimension. The first two are both double
    // pointers, so the compiler does not notice if they are exchanged.
    a.lossc = {lossc, g_lossc, *ldg_lossc}, a.diam = {stg_diam, g_stg_diam, *ldg_stg_diam};
    a.headc = {headc, g_headc, *ldg_headc}, a.effc = {effc, g_effc, *ldg_effc};
    a.surgec = {surgec, g_surgec, *ldg_surgec}, a.base_speed = {base_speed, g_base_speed, *ldg_base_speed};
    // The empty braces stand where the plain version passes null; dx has no derivative partner and
    // goes in as a bare pointer.
    a.w = io::Work<io::Twin>{{{res1, g_res1, *ldg_res1}, {res2, g_res2, *ldg_res2}, {}},
                             {{phi1, g_phi1, *ldg_phi1}, {phi2, g_phi2, *ldg_phi2}, {}},
                             {kval, g_kval, *ldg_kval},
                             {},
                             dx};
    residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, a);
  });
}

}  // extern "C"
