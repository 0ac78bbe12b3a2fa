// G_KAV_ANLZRRES: the analyzer's residual body on the forward-mode type.
#include "framework/twin.h"
#include "models/analyzer/anlzr_res_entries.h"
#include "models/analyzer/anlzr_residual_body.h"

namespace qrorb::anlzr {
namespace {

// Saved between calls of the twin: the free-water properties with their derivative columns
// (one column of kMaxGroup directions each), and the row counter.
double g_twin_water[3] = {};
// Value j (1 to 3) has its derivatives in column j, so column 2 starts at element kMaxGroup. The
// residual body refills both arrays only when it evaluates free water; otherwise the transport
// rows are handed what an earlier call left.
double g_twin_water_d[3 * twin::kMaxGroup] = {};
// The body sets this back to zero once its units resolve, so a call that fails before that leaves
// the previous count standing.
qr_int g_twin_row = 0;

}  // namespace
}  // namespace qrorb::anlzr

// An active array arrives as a triple: values, G_ derivatives and the LDG_ stride. Arrays without
// a G_ partner, such as ASSAY13 and DX, pass through as plain values.
extern "C" void G_KAV_ANLZRRES(
    const qr_int* G_P_, const char* MODEL, const double* X, const double* G_X, const qr_int* LDG_X, double* RESID,
    double* G_RESID, const qr_int* LDG_RESID, QRORB_ANLZRRES_FRONT, const void* ASSAY1, double* ASSAY2,
    double* G_ASSAY2, const qr_int* LDG_ASSAY2, const double* ASSAY3, const double* ASSAY4, const qr_int* ASSAY5,
    const double* ASSAY6, double* ASSAY7, double* G_ASSAY7, const qr_int* LDG_ASSAY7, const qr_int* ASSAY8,
    const void* ASSAY9, double* ASSAY10, double* G_ASSAY10, const qr_int* LDG_ASSAY10, double* ASSAY11,
    double* G_ASSAY11, const qr_int* LDG_ASSAY11, double* ASSAY12, double* G_ASSAY12, const qr_int* LDG_ASSAY12,
    double* ASSAY13, double* ASSAY14, double* G_ASSAY14, const qr_int* LDG_ASSAY14, double* ASSAY15,
    double* G_ASSAY15, const qr_int* LDG_ASSAY15, double* ASSAY16, double* G_ASSAY16, const qr_int* LDG_ASSAY16,
    const qr_int* ASSAY17, const qr_int* VISFLAG, const qr_int* VISUNIT, const qr_int* STFLAG, const qr_int* STUNIT,
    const qr_int* TCFLAG, const qr_int* TCUNIT, double* ASSAY18, double* G_ASSAY18, const qr_int* LDG_ASSAY18,
    const qr_int* NPS, const qr_int* SETLIST, const qr_int* SSEL, const qr_int* NPROP, const qr_int* DEP,
    double* REC1, double* G_REC1, const qr_int* LDG_REC1, double* REC2, double* G_REC2, const qr_int* LDG_REC2,
    double* REC3, double* G_REC3, const qr_int* LDG_REC3, double* PHI1, double* G_PHI1, const qr_int* LDG_PHI1,
    double* PHI2, double* G_PHI2, const qr_int* LDG_PHI2, double* PHI3, double* G_PHI3, const qr_int* LDG_PHI3,
    double* KVAL, double* G_KVAL, const qr_int* LDG_KVAL, double* DX, double* FLWORK, double* G_FLWORK,
    const qr_int* LDG_FLWORK, const qr_int* LUNAUX, const qr_int* LUNMSG, const qr_int* PSSPARE, qr_int* IERR,
    qr_len MODEL_len) {
  using namespace qrorb;
  using namespace qrorb::anlzr;
  // The call record and work views are built inside the lambda, so each run of it starts from
  // fresh ones.
  twin::run(*G_P_, [&] {
    ResidualCall a = front_call(MODEL, MODEL_len, QRORB_ANLZRRES_FRONT_ARGS);
    back_call(a, ASSAY1, ASSAY2, ASSAY3, ASSAY4, ASSAY5, ASSAY6, ASSAY7, ASSAY8, ASSAY9, ASSAY10, ASSAY11, ASSAY12,
              ASSAY13, ASSAY14, ASSAY15, ASSAY16, ASSAY17, VISFLAG, VISUNIT, STFLAG, STUNIT, TCFLAG, TCUNIT, ASSAY18,
              NPS, SETLIST, SSEL, NPROP, DEP, LUNAUX, LUNMSG, PSSPARE, IERR);
    // This table and the stride table below pair up by index, and the order skips arrays without
    // derivatives: index 4 is ASSAY12 and index 5 is ASSAY14. Change both together, along with
    // whatever reads assay_d and assay_ld.
    double* const d[9] = {G_ASSAY2,  G_ASSAY7,  G_ASSAY10, G_ASSAY11, G_ASSAY12,
                          G_ASSAY14, G_ASSAY15, G_ASSAY16, G_ASSAY18};
    const qr_int* const ld[9] = {LDG_ASSAY2,  LDG_ASSAY7,  LDG_ASSAY10, LDG_ASSAY11, LDG_ASSAY12,
                                 LDG_ASSAY14, LDG_ASSAY15, LDG_ASSAY16, LDG_ASSAY18};
    // Strides are copied by value, so all nine LDG_ pointers must be valid even when an assay slot
    // is unused.
    for (int i = 0; i < 9; ++i) a.assay_d[i] = d[i], a.assay_ld[i] = *ld[i];
    // Initialised by position: the body picks records and fugacity coefficients by phase index, so
    // reordering a group would swap phases without a compile error.
    const io::Work<io::Twin> w{{{REC1, G_REC1, *LDG_REC1}, {REC2, G_REC2, *LDG_REC2}, {REC3, G_REC3, *LDG_REC3}},
                               {{PHI1, G_PHI1, *LDG_PHI1}, {PHI2, G_PHI2, *LDG_PHI2}, {PHI3, G_PHI3, *LDG_PHI3}},
                               {KVAL, G_KVAL, *LDG_KVAL},
                               {FLWORK, G_FLWORK, *LDG_FLWORK},
                               DX};
    // On a failure the body returns early and leaves the remaining rows unwritten.
    residual_body(io::Twin{{X, G_X, *LDG_X}, {RESID, G_RESID, *LDG_RESID}}, w,
                  io::ActiveOut{g_twin_water, g_twin_water_d, twin::kMaxGroup}, a, g_twin_row);
  });
}
