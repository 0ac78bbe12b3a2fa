// The zone rows' C routines (internal to the library): the side's profile rows (KAV_HX1_ZONE_RES)
// and the exchanger's zone rows (KAV_HTXCH_ZONE_RES) with their derivative twins, thin adapters
// of the templates in zone_res.cpp. Each checks the record as the side and exchanger do: one the
// routines cannot rate writes no rows.
#include "framework/twin.h"
#include "models/common/model_io.h"
#include "models/exchangers/zone.h"
#include "qrorb/option_words.h"

using namespace qrorb;
using namespace qrorb::exchangers;

namespace {

// Gathers the C arguments for the plain and the derivative entry alike, so both rate the same
// side. The arrays (gen, ncomp, ids, topt) stay the caller's and must outlive the call; the
// scalars are copied. flowdir becomes the side's zone_opt.
Side zone_side(const qr_int* gen, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp, const qr_int* ids,
               const qr_int* ld, qr_int* topt, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
               const qr_int* chem_rec, const qr_logical* ff1, const qr_logical* ff2, const qr_int* volflag,
               const qr_int* code, const qr_int* flowdir, const qr_int* zone, const double* mf, const double* vf,
               const double* df) {
  Side s;
  s.gen = gen, s.nss = *nss, s.ssrec = *ssrec, s.ncomp = ncomp, s.ids = ids, s.ld = *ld, s.topt = topt;
  s.phase = *phase, s.nfw = *nfw, s.chem = *chem, s.chem_rec = *chem_rec, s.ff1 = *ff1, s.ff2 = *ff2;
  // The code -1 leaves the coefficient indices unchecked against the U code, which these arguments
  // do not include; the component counts go unchecked too. A record that fails becomes 0, which
  // both entries test before writing rows.
  s.volflag = *volflag, s.code = *code, s.zone_opt = *flowdir, s.zone = zone::usable(*zone, -1);
  s.mf = *mf, s.vf = *vf, s.df = *df;
  return s;
}

// Expands to parameters by name, so it works only in a function that declares
// QRORB_HX1_ZONE_PARAMS. It omits row, which goes into the SideCall, and sat and pf, which are not
// read.
#define QRORB_ZONE_SIDE_ARGS                                                                                         \
  gen, nss, ssrec, ncomp, ids, ld, topt, phase, nfw, chem, chem_rec, ff1, ff2, volflag, code, flowdir, zone, mf, vf, \
      df

zone::ExchangerZoneCall exchanger_call(qr_int* row, const qr_int* gen, const qr_int* flowdir, const qr_int* lmmode,
                                       const qr_int* ftflag, const qr_int* zone, const double* scale,
                                       const double* thr) {
  zone::ExchangerZoneCall c;
  // Resolved here once: offset is 0 both for no record and for one that cannot be rated, so the
  // two callers only compare it with 0.
  c.row = row, c.hot_gen = gen, c.flowdir = *flowdir, c.lmmode = *lmmode, c.offset = zone::usable(*zone, -1);
  // Either sign is enough: the hot side's GEN_OPT_CLIPPED word or the FT flag equal to 1. With
  // neither, the interval rows take FT = 1 instead of reading word 5.
  c.ft_placed = gen[GEN_OPT_CLIPPED] == 1 || *ftflag == 1, c.scale = *scale, c.thr = *thr;
  return c;
}

}  // namespace

extern "C" {

void KAV_HX1_ZONE_RES(const char* model, const double* x, double* f, QRORB_HX1_ZONE_PARAMS, double* rec_l,
                      double* rec_v, double* rec_w, double* phi_l, double* phi_v, double* phi_w, double* kval,
                      double* dslot, double* chemwork, const void*, const void*, qr_int* ierr, qr_len model_len) {
  (void)sat, (void)pf;
  const Side s = zone_side(QRORB_ZONE_SIDE_ARGS);
  // Leaves F and the row counter as they were. KAV_HX1_ZONE_NMZ applies the same check and adds
  // nothing for such a record, so sizes and rows stay in step.
  if (s.zone == 0) return;
  const SideCall c{model, model_len, row, 6, ierr};
  const io::Work<io::Plain> w = streams::plain_work(rec_l, rec_v, rec_w, phi_l, phi_v, phi_w, kval, dslot, chemwork);
  zone::side_zone_rows(io::Plain{x, f}, w, s, c);
}

void G_KAV_HX1_ZONE_RES(const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x,
                        double* f, double* g_f, const qr_int* ldg_f, QRORB_HX1_ZONE_PARAMS, double* rec_l,
                        double* g_rec_l, const qr_int* ldg_rec_l, double* rec_v, double* g_rec_v,
                        const qr_int* ldg_rec_v, double* rec_w, double* g_rec_w, const qr_int* ldg_rec_w,
                        double* phi_l, double* g_phi_l, const qr_int* ldg_phi_l, double* phi_v, double* g_phi_v,
                        const qr_int* ldg_phi_v, double* phi_w, double* g_phi_w, const qr_int* ldg_phi_w,
                        double* kval, double* g_kval, const qr_int* ldg_kval, double* dslot, double* chemwork,
                        double* g_chemwork, const qr_int* ldg_chemwork, const void*, const void*, qr_int* ierr,
                        qr_len model_len) {
  (void)sat, (void)pf;
  // The side is built, checked and rated inside the callable, so all of that work runs under
  // twin::run.
  twin::run(*g_p, [&] {
    const Side s = zone_side(QRORB_ZONE_SIDE_ARGS);
    // Leaves the lambda only, not the routine itself.
    if (s.zone == 0) return;
    const SideCall c{model, model_len, row, 6, ierr};
    // Each work array goes in with its derivative array and leading dimension, except dslot, which
    // has none.
    const io::Work<io::Twin> w = streams::twin_work(rec_l, g_rec_l, ldg_rec_l, rec_v, g_rec_v, ldg_rec_v, rec_w,
                                                    g_rec_w, ldg_rec_w, phi_l, g_phi_l, ldg_phi_l, phi_v, g_phi_v,
                                                    ldg_phi_v, phi_w, g_phi_w, ldg_phi_w, kval, g_kval, ldg_kval,
                                                    dslot, chemwork, g_chemwork, ldg_chemwork);
    // X and F are each paired with their derivative array and its leading dimension; otherwise the
    // call is the plain entry's.
    zone::side_zone_rows(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, w, s, c);
  });
}

void KAV_HTXCH_ZONE_RES(const char*, const double* x, double* f, qr_int* row, const qr_int* gen,
                        const qr_int* flowdir, const qr_int* lmmode, const qr_int* ftflag, const void*,
                        const qr_int* zone, const double*, const double* scale, const double* thr, const void*,
                        const void*, const void*, const void*, qr_len) {
  const zone::ExchangerZoneCall c = exchanger_call(row, gen, flowdir, lmmode, ftflag, zone, scale, thr);
  // An offset of 0 writes no row and leaves the counter where it was, as KAV_HTXCH_ZONE_NMZ adds
  // no sizes then.
  if (c.offset != 0) zone::exchanger_zone_rows(io::Plain{x, f}, c);
}

void G_KAV_HTXCH_ZONE_RES(const qr_int* g_p, const char*, const double* x, const double* g_x, const qr_int* ldg_x,
                          double* f, double* g_f, const qr_int* ldg_f, qr_int* row, const qr_int* gen,
                          const qr_int* flowdir, const qr_int* lmmode, const qr_int* ftflag, const void*,
                          const qr_int* zone, const double*, const double* scale, const double* thr, const void*,
                          const void*, const void*, const void*, qr_len) {
  twin::run(*g_p, [&] {
    // Built by the same helper as in the plain entry, so the FT choice, scale and threshold cannot
    // differ between values and derivatives.
    const zone::ExchangerZoneCall c = exchanger_call(row, gen, flowdir, lmmode, ftflag, zone, scale, thr);
    if (c.offset != 0) zone::exchanger_zone_rows(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, c);
  });
}

}  // extern "C"
