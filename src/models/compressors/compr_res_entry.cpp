// KAV_COMPRRES and its derivative twin G_KAV_COMPRRES: adapters from the C arguments to the
// residual body of compr_res.cpp.
#include <string_view>

#include "framework/twin.h"
#include "models/compressors/compr_res_entry.h"

using namespace qrorb;
using namespace qrorb::compr;

extern "C" {

// Turns flat argument lists into the argument structure of the residual body and runs it, once for
// plain values and once for values with derivatives. Both routines take the same path:
// passive_args gathers the options, records and counters, the routine adds the arrays that can
// carry derivatives, and residuals writes the rows. The structure holds pointers into the caller's
// arrays, so rows, coefficients and counters are updated in place. The variables and residuals
// travel separately, in the I/O object passed to residuals.
QRORB_API void KAV_COMPRRES(const char* model, const double* x, qr_int* next, double* f, qr_int* nrow,
                            const double* hpar, const double* refcond, qr_int* thermo_opt, const qr_int* gen_opt,
                            const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chemrec,
                            const qr_int* method, const qr_int* mode, const qr_int* kopt, const qr_int* npoint,
                            const qr_int* ncomp, const qr_int* comps, const qr_int* ncmax, const qr_int* headcrv,
                            double* headc, const double* headc0, const qr_int* effcrv, double* effc,
                            const double* effc0, const qr_int* surgecrv, double* surgec, const double* surgec0,
                            const qr_int* lossrec, double* lossc, const double* lossc0, double* res1, double* res2,
                            double* res3, double* phi1, double* phi2, double* phi3, double* kval, double* dx,
                            double* work, const qr_int* ncin, const qr_int* cin, const qr_int* iuser,
                            const qr_int* lun, qr_int* ierr, qr_len model_len) {
  // The macro expands to plain argument names, so the parameters of this function must keep
  // exactly the names the macro lists.
  compr::ResArgs<io::Plain> a = passive_args<io::Plain>(QRORB_COMPR_PASSIVE_ARGS);
  // passive_args leaves these four empty, and the curve steps write the effective coefficients
  // into them, so they must be set before residuals runs.
  a.headc = headc, a.effc = effc, a.surgec = surgec, a.lossc = lossc;
  // The slots are chosen by phase: the first record is liquid, the second vapour and the third
  // water, and the fugacity vectors below follow the same order. Swapping two would make the rows
  // read another phase's results.
  a.w.rec[io::kLiquid] = res1, a.w.rec[io::kVapour] = res2, a.w.rec[io::kWater] = res3;
  a.w.phi[io::kLiquid] = phi1, a.w.phi[io::kVapour] = phi2, a.w.phi[io::kWater] = phi3;
  a.w.kval = kval, a.w.chem = work;
  residuals(io::Plain{x, f}, a);
}

}  // extern "C"

void G_KAV_COMPRRES(const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x,
                    qr_int* next, double* f, double* g_f, const qr_int* ldg_f, qr_int* nrow, const double* hpar,
                    const double* refcond, qr_int* thermo_opt, const qr_int* gen_opt, const qr_int* phase,
                    const qr_int* nfw, const qr_int* chem, const qr_int* chemrec, const qr_int* method,
                    const qr_int* mode, const qr_int* kopt, const qr_int* npoint, const qr_int* ncomp,
                    const qr_int* comps, const qr_int* ncmax, const qr_int* headcrv, double* headc, double* g_headc,
                    const qr_int* ldg_headc, const double* headc0, const qr_int* effcrv, double* effc, double* g_effc,
                    const qr_int* ldg_effc, const double* effc0, const qr_int* surgecrv, double* surgec,
                    double* g_surgec, const qr_int* ldg_surgec, const double* surgec0, const qr_int* lossrec,
                    double* lossc, double* g_lossc, const qr_int* ldg_lossc, const double* lossc0, double* res1,
                    double* g_res1, const qr_int* ldg_res1, double* res2, double* g_res2, const qr_int* ldg_res2,
                    double* res3, double* g_res3, const qr_int* ldg_res3, double* phi1, double* g_phi1,
                    const qr_int* ldg_phi1, double* phi2, double* g_phi2, const qr_int* ldg_phi2, double* phi3,
                    double* g_phi3, const qr_int* ldg_phi3, double* kval, double* g_kval, const qr_int* ldg_kval,
                    double* dx, double* work, double* g_work, const qr_int* ldg_work, const qr_int* ncin,
                    const qr_int* cin, const qr_int* iuser, const qr_int* lun, qr_int* ierr, qr_len model_len) {
  // The whole evaluation runs inside this call, which receives the derivative count from g_p, so
  // the arguments are built and used within its scope.
  twin::run(*g_p, [&] {
    compr::ResArgs<io::Twin> a = passive_args<io::Twin>(QRORB_COMPR_PASSIVE_ARGS);
    // Each active array becomes a value pointer, a derivative pointer and a leading dimension. The
    // dimension is read through its pointer here, so it must be valid even for a curve that is
    // absent.
    a.headc = {headc, g_headc, *ldg_headc}, a.effc = {effc, g_effc, *ldg_effc};
    a.surgec = {surgec, g_surgec, *ldg_surgec}, a.lossc = {lossc, g_lossc, *ldg_lossc};
    a.w.rec[io::kLiquid] = {res1, g_res1, *ldg_res1}, a.w.rec[io::kVapour] = {res2, g_res2, *ldg_res2};
    a.w.rec[io::kWater] = {res3, g_res3, *ldg_res3};
    a.w.phi[io::kLiquid] = {phi1, g_phi1, *ldg_phi1}, a.w.phi[io::kVapour] = {phi2, g_phi2, *ldg_phi2};
    a.w.phi[io::kWater] = {phi3, g_phi3, *ldg_phi3};
    // The work array serves as the chemistry storage, as in the plain routine, but here it brings
    // its derivatives along.
    a.w.kval = {kval, g_kval, *ldg_kval}, a.w.chem = {work, g_work, *ldg_work};
    // The variables and the residuals each have their own leading dimension, so the two derivative
    // arrays may be laid out with different sizes.
    residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, a);
  });
}
