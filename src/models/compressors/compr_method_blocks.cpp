// KAV_COMPR_ISEN, KAV_COMPR_ISEN2, KAV_COMPR_POLY, KAV_COMPR_ENTR, KAV_COMPR_USHEAD and their
// twins: the block's arguments gathered into MethodArgs, then the same template the residual
// body runs.
#include "framework/twin.h"
#include "models/common/model_io.h"
#include "models/compressors/compr_blocks.h"
#include "models/compressors/compr_entropy_method.h"
#include "models/compressors/compr_isentropic.h"
#include "models/compressors/compr_path_sections.h"
#include "models/compressors/compr_polytropic.h"

using namespace qrorb;
using namespace qrorb::compr;

namespace {

// Adapts flat C argument lists to the row templates, so a block called on its own gives the same
// rows as inside the residual body. Each entry point builds an input and output policy, gathers
// the work arrays and state description through fill, sets the few words its block needs, and runs
// the rows from the host's row counter. Twin entries do the same with derivative arrays alongside
// the values. Positions come from COMPR_IDX, which must already describe this instance.
template <class Io>
void fill(MethodArgs<Io>& a, const io::Work<Io>& w, Int* thermo_opt, const Int* gen_opt, const Int* phase,
          const Int* nfw, const Int* chem, const Int* chemrec, const Int* ncomp, const Int* comps) {
  a.w = w;
  a.topt = thermo_opt, a.gen_opt = gen_opt;
  a.out = {*phase, *nfw, *chem, *chemrec};
  a.nc = *ncomp, a.comps = comps;
}

// The overload with derivative arrays has the same name, so the macros below differ in their
// argument lists alone.
io::Work<io::Plain> block_work(double* res1, double* res2, double* res3, double* phi1, double* phi2, double* phi3,
                               double* kval, double* dx, double* work) {
  return streams::plain_work(res1, res2, res3, phi1, phi2, phi3, kval, dx, work);
}

// g_work null: WORK carries no derivatives (the polytropic block never reads it).
io::Work<io::Twin> block_work(double* res1, double* g_res1, const Int* ldg_res1, double* res2, double* g_res2,
                              const Int* ldg_res2, double* res3, double* g_res3, const Int* ldg_res3, double* phi1,
                              double* g_phi1, const Int* ldg_phi1, double* phi2, double* g_phi2, const Int* ldg_phi2,
                              double* phi3, double* g_phi3, const Int* ldg_phi3, double* kval, double* g_kval,
                              const Int* ldg_kval, double* dx, double* work, double* g_work, const Int* ldg_work) {
  // A zero leading dimension stands in when WORK has no derivative array, so twin_work still gets
  // a pointer it can read.
  const Int none = 0;
  return streams::twin_work(res1, g_res1, ldg_res1, res2, g_res2, ldg_res2, res3, g_res3, ldg_res3, phi1, g_phi1,
                            ldg_phi1, phi2, g_phi2, ldg_phi2, phi3, g_phi3, ldg_phi3, kval, g_kval, ldg_kval, dx,
                            work, g_work, ldg_work != nullptr ? ldg_work : &none);
}

}  // namespace

// These macros pick up arguments by name, so every entry point using them must call its parameters
// exactly this.
#define QRORB_PLAIN_WORK block_work(res1, res2, res3, phi1, phi2, phi3, kval, dx, work)
#define QRORB_TWIN_WORK(g_work, ldg_work)                                                                          \
  block_work(res1, g_res1, ldg_res1, res2, g_res2, ldg_res2, res3, g_res3, ldg_res3, phi1, g_phi1, ldg_phi1, phi2, \
             g_phi2, ldg_phi2, phi3, g_phi3, ldg_phi3, kval, g_kval, ldg_kval, dx, work, g_work, ldg_work)
// The order must follow the trailing parameters of fill; several neighbours share a type, so a
// swap would still compile.
#define QRORB_BLOCK_STATE_ARGS thermo_opt, gen_opt, phase, nfw, chem, chemrec, ncomp, comps

// One base routine and its twin over `rows`, with `set` filling the block's own words of `a`.
#define QRORB_COMPR_BLOCK_PLAIN(rows, set)           \
  const io::Plain io{x, f};                          \
  MethodArgs<io::Plain> a(io);                       \
  fill(a, QRORB_PLAIN_WORK, QRORB_BLOCK_STATE_ARGS); \
  set;                                               \
  rows(a, *nrow)
// The policy is built before the arguments because MethodArgs keeps a reference to it. Everything
// runs inside twin::run so that the derivative width of this call, g_p, is in force while the rows
// are formed.
#define QRORB_COMPR_BLOCK_TWIN(rows, set, g_work, ldg_work)             \
  twin::run(*g_p, [&] {                                                 \
    const io::Twin io{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}};              \
    MethodArgs<io::Twin> a(io);                                         \
    fill(a, QRORB_TWIN_WORK(g_work, ldg_work), QRORB_BLOCK_STATE_ARGS); \
    set;                                                                \
    rows(a, *nrow);                                                     \
  })

extern "C" {

void KAV_COMPR_ISEN(QRORB_COMPR_BLOCK_STATE, const qr_int* method, const qr_int* mode, QRORB_COMPR_BLOCK_WORK) {
  (void)ncmax;
  // The outer parentheses keep the comma between the two assignments from splitting the macro
  // argument. Method 3 or a non-zero mode selects the expansion form of the efficiency relations.
  QRORB_COMPR_BLOCK_PLAIN(isentropic_rows, (a.method = *method, a.mode = *mode));
}

void KAV_COMPR_ISEN2(QRORB_COMPR_BLOCK_STATE, const qr_int*, const qr_int*, QRORB_COMPR_BLOCK_WORK) {
  (void)ncmax;
  // The reference-state rows do not depend on the method or mode words, so those parameters stay
  // unnamed and the setter is an empty statement.
  QRORB_COMPR_BLOCK_PLAIN(reference_state_rows, (void)0);
}

void KAV_COMPR_POLY(QRORB_COMPR_BLOCK_STATE, const qr_int* method, const qr_int* kopt, QRORB_COMPR_BLOCK_WORK) {
  (void)ncmax;
  // Mode is not among this block's arguments and keeps its default of zero in MethodArgs.
  QRORB_COMPR_BLOCK_PLAIN(polytropic_rows, (a.method = *method, a.kopt = *kopt));
}

void KAV_COMPR_ENTR(QRORB_COMPR_BLOCK_STATE, const qr_int* method, QRORB_COMPR_BLOCK_WORK) {
  (void)ncmax;
  // The method word matters here because methods 5 and 7 share this block, yet 7 has no positions
  // for words 125 and 126.
  QRORB_COMPR_BLOCK_PLAIN(entropy_method_rows, a.method = *method);
}

void KAV_COMPR_USHEAD(const double* x, qr_int* nrow, double* f, qr_int* thermo_opt, const qr_int* gen_opt,
                      const double* hpar, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                      const qr_int* chemrec, const qr_int* npoint, QRORB_COMPR_BLOCK_WORK) {
  (void)ncmax;
  // The unit factors are used in place from the host's array. A section count below 1 is passed on
  // as it is and taken as 1 by the block.
  QRORB_COMPR_BLOCK_PLAIN(path_section_rows, (a.hpar = hpar, a.npoint = *npoint));
}

// DX is handed on without derivatives, so its derivative array and leading dimension are accepted
// for the call's shape and then ignored.
void G_KAV_COMPR_ISEN(QRORB_G_COMPR_BLOCK_STATE, const qr_int* method, const qr_int* mode, QRORB_G_COMPR_FLASH_WORK) {
  (void)ncmax, (void)g_dx, (void)ldg_dx;
  QRORB_COMPR_BLOCK_TWIN(isentropic_rows, (a.method = *method, a.mode = *mode), g_work, ldg_work);
}

void G_KAV_COMPR_ISEN2(QRORB_G_COMPR_BLOCK_STATE, const qr_int*, const qr_int*, QRORB_G_COMPR_FLASH_WORK) {
  (void)ncmax, (void)g_dx, (void)ldg_dx;
  // As in the base routine, no method word is set, which keeps both versions on the same rows.
  QRORB_COMPR_BLOCK_TWIN(reference_state_rows, (void)0, g_work, ldg_work);
}

void G_KAV_COMPR_POLY(QRORB_G_COMPR_BLOCK_STATE, const qr_int* method, const qr_int* kopt, QRORB_G_COMPR_BLOCK_WORK) {
  (void)ncmax, (void)g_dx, (void)ldg_dx;
  // The null pair selects the zero leading dimension in block_work, as this entry has no
  // derivative array for WORK to pass.
  QRORB_COMPR_BLOCK_TWIN(polytropic_rows, (a.method = *method, a.kopt = *kopt), nullptr, nullptr);
}

void G_KAV_COMPR_ENTR(QRORB_G_COMPR_BLOCK_STATE, const qr_int* method, QRORB_G_COMPR_FLASH_WORK) {
  (void)ncmax, (void)g_dx, (void)ldg_dx;
  QRORB_COMPR_BLOCK_TWIN(entropy_method_rows, a.method = *method, g_work, ldg_work);
}

void G_KAV_COMPR_USHEAD(const qr_int* g_p, const double* x, const double* g_x, const qr_int* ldg_x, qr_int* nrow,
                        double* f, double* g_f, const qr_int* ldg_f, qr_int* thermo_opt, const qr_int* gen_opt,
                        const double* hpar, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                        const qr_int* chemrec, const qr_int* npoint, QRORB_G_COMPR_FLASH_WORK) {
  (void)ncmax, (void)g_dx, (void)ldg_dx;
  // The setter must match the base routine's, or values and derivatives would come from different
  // section counts.
  QRORB_COMPR_BLOCK_TWIN(path_section_rows, (a.hpar = hpar, a.npoint = *npoint), g_work, ldg_work);
}

}  // extern "C"
