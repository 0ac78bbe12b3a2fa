// The extent-of-reaction reactor's residual twin as an entry point (not exported): its residual
// body on io::Twin.
#include "framework/twin.h"
#include "models/reactors/xnt_internal.h"

using namespace qrorb;
namespace rx = qrorb::reactors::xnt;

// Active arrays come as a value array, a derivative array and the leading dimension of the latter.
// dx has no derivative partner, and the reaction data are passed as plain constants.
extern "C" void G_KAV_XNTRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                             const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, QRORB_XNT_PARAMS,
                             double* res1, double* g_res1, const qr_int* ldg_res1, double* res2, double* g_res2,
                             const qr_int* ldg_res2, double* res3, double* g_res3, const qr_int* ldg_res3,
                             double* phi1, double* g_phi1, const qr_int* ldg_phi1, double* phi2, double* g_phi2,
                             const qr_int* ldg_phi2, double* phi3, double* g_phi3, const qr_int* ldg_phi3,
                             double* kvec, double* g_kvec, const qr_int* ldg_kvec, double* dx, double* scratch,
                             double* g_scratch, const qr_int* ldg_scratch, const qr_int*, const qr_int* msgunit,
                             qr_int* ierr, qr_len model_len) {
  // The body runs inside twin::run, which is given the number of derivative directions; the work
  // and the call data are built within it and live only for this evaluation.
  twin::run(*g_p, [&] {
    const rx::Call c = QRORB_XNT_CALL(model, model_len, msgunit, ierr);
    // Same member order as in KAV_XNTRES, with scratch ahead of dx, so that the shared body finds
    // each array in the same place.
    const io::Work<io::Twin> w{{{res1, g_res1, *ldg_res1}, {res2, g_res2, *ldg_res2}, {res3, g_res3, *ldg_res3}},
                               {{phi1, g_phi1, *ldg_phi1}, {phi2, g_phi2, *ldg_phi2}, {phi3, g_phi3, *ldg_phi3}},
                               {kvec, g_kvec, *ldg_kvec},
                               {scratch, g_scratch, *ldg_scratch},
                               dx};
    // Choosing io::Twin here selects the other instantiation of the one body, so rows and their
    // order cannot differ from the plain residuals.
    rx::residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, w, c);
  });
}
