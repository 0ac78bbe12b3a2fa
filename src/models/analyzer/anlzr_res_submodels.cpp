// Sub-model calls of the analyzer's residual routine: the slot records of ANLZR_IDX name the
// slot and its composition, the arguments are handed on in the sub-models' own order.
#include "models/analyzer/anlzr_res_submodels.h"

#include <algorithm>
#include <vector>

#include "models/analyzer/anlzr_ps_entries.h"
#include "qrorb/anlzr.h"
#include "qrorb/assay_slot.h"
#include "qrorb/flash_point.h"
#include "qrorb/rvp.h"

namespace qrorb::anlzr {
namespace {

// Positions in the record count from 1, so position 1 is x itself. The word must already hold a
// position of at least 1, or the pointer would fall before the array.
const double* at_record(const io::Plain& io, int xat_word) { return io.x + (ANLZR_IDX[xat_word] - 1); }

// The value and derivative column of X at the position a slot record's composition word holds.
struct Column {
  // Both pointers refer to the same variable: v to its value, d to the start of its derivatives.
  const double *v, *d;
};
// Each variable has a column of ld derivatives, so the value pointer moves by p and the derivative
// pointer by p times ld. With position 5 and ld 10 that is v + 4 and d + 40.
Column at_record(const io::Twin& io, int xat_word) {
  const qr_int p = ANLZR_IDX[xat_word] - 1;
  return {io.x.v + p, io.x.d + p * io.x.ld};
}
// The size travels as a separate last argument, since the name's characters alone do not mark its
// end.
qr_len length(const ResidualCall& a) { return static_cast<qr_len>(a.model.size()); }

}  // namespace

// The slot number i counts from 1 and selects the flags, but the record words are the same for
// every slot, so they must describe slot i before this is called. row goes by address, so the
// sub-model can move it on for the rows that follow.
void assay_slot(const io::Plain& io, const ResidualCall& a, qr_int i, qr_int& row) {
  const auto s = static_cast<std::size_t>(i - 1);
  KAV_ASSAYRES(a.model.data(), io.x, io.f, &ANLZR_IDX[ANLZR_IDX_ASSAY_AT], &row, a.nc, a.ids, a.cmw, a.csg, a.cnbp,
               at_record(io, ANLZR_IDX_ASSAY_XAT), &a.volaflag[s], a.nbpord, a.volbasis, &a.tbpflag[s],
               &a.d2887flag[s], &a.d86flag[s], &a.d1160flag[s], a.d86crack, a.tbptunit, a.d2887tunit, a.d86tunit,
               a.d1160tunit, a.ih2o, a.tbpcut, a.ntbpcut, a.d2887cut, a.nd2887cut, a.d86cut, a.nd86cut, a.d86meth,
               a.d1160cut, a.nd1160cut, a.assay1, a.assay_work, a.assay_ends, a.assay_tol, a.assay_method,
               a.assay_window, a.assay_coef, a.assay_nord, a.assay9, a.assay_cum, a.assay_z, a.assay_g,
               a.assay_weights, a.assay_u, a.assay_v, a.assay_fitwork, a.assay_np, a.assay_amt, a.lunaux, a.lunmsg,
               a.ierr, length(a));
}

// The slot number has no name because nothing here is indexed by it; the record alone tells the
// slots apart. Liquid comes before vapour in both the records and the fugacity vectors.
void rvp_slot(const io::Plain& io, const io::Work<io::Plain>& w, const ResidualCall& a, qr_int, qr_int& row) {
  KAV_RVPRES(a.model.data(), io.x, io.f, &ANLZR_IDX[ANLZR_IDX_RVP_AT], &row, a.nc, a.ids,
             at_record(io, ANLZR_IDX_RVP_XAT), a.nrvpc, a.rvpids, a.rvpairmap, a.rvpunit, a.nair, a.airfrac, a.topt,
             a.iwat, a.hcsolw, a.extflash, a.gopt, w.rec[io::kLiquid], w.rec[io::kVapour], w.phi[io::kLiquid],
             w.phi[io::kVapour], w.kval, w.dslot, a.lunaux, a.lunmsg, a.ierr, length(a));
}

void flash_point_slot(const io::Plain& io, const io::Work<io::Plain>& w, const ResidualCall& a, qr_int i,
                      qr_int& row) {
  // Only fpmeth is taken per slot; fpcflag is passed from its start whatever i is.
  KAV_FLSHPTRES(a.model.data(), io.x, io.f, &ANLZR_IDX[ANLZR_IDX_FP_AT], &row, a.nc, a.ids, a.cmw,
                at_record(io, ANLZR_IDX_FP_XAT), &a.fpmeth[i - 1], a.fpcflag, a.topt, a.phase, a.iwat,
                w.rec[io::kLiquid], w.rec[io::kVapour], w.phi[io::kLiquid], w.phi[io::kVapour], w.kval, w.dslot,
                a.lunaux, a.lunmsg, a.ierr, length(a));
}

// psnpt is a by-value copy whose address is passed on, so nothing written there would reach the
// caller.
void property_set_rows(const io::Plain& io, const ResidualCall& a, qr_int psnpt, qr_int& row) {
  KAV_ANLZRPSRES(a.model.data(), io.x, io.f, &row, a.sdesc, a.nss, a.ssclass, a.nc, a.ids, a.ncmax, a.topt, a.gopt,
                 a.cunit, a.phase, a.iwat, a.chem, a.chemrec, a.nps, &psnpt, a.setlist, a.ssel, a.nprop, a.dep,
                 a.psspare, length(a));
}

// Chosen over the plain version by the type of io. The values go in the same order, with a
// derivative array and leading dimension after each active one.
void assay_slot(const io::Twin& io, const ResidualCall& a, qr_int i, qr_int& row) {
  const auto s = static_cast<std::size_t>(i - 1);
  // The direction count is copied to a local because the twin takes its address.
  const qr_int g_p = ad::width();
  const Column c = at_record(io, ANLZR_IDX_ASSAY_XAT);
  // The index follows the order fixed in ResidualCall: work, coef, cum, z, g, u, v, fitwork, amt.
  // Any change there must be made in the call below too.
  double* const* d = a.assay_d;
  const qr_int* ld = a.assay_ld;
  // The composition is a stretch of X, so its derivative column keeps X's own leading dimension,
  // which is why io.x.ld is passed twice.
  G_KAV_ASSAYRES(&g_p, a.model.data(), io.x.v, io.x.d, &io.x.ld, io.f.v, io.f.d, &io.f.ld,
                 &ANLZR_IDX[ANLZR_IDX_ASSAY_AT], &row, a.nc, a.ids, a.cmw, a.csg, a.cnbp, c.v, c.d, &io.x.ld,
                 &a.volaflag[s], a.nbpord, a.volbasis, &a.tbpflag[s], &a.d2887flag[s], &a.d86flag[s], &a.d1160flag[s],
                 a.d86crack, a.tbptunit, a.d2887tunit, a.d86tunit, a.d1160tunit, a.ih2o, a.tbpcut, a.ntbpcut,
                 a.d2887cut, a.nd2887cut, a.d86cut, a.nd86cut, a.d86meth, a.d1160cut, a.nd1160cut, a.assay1,
                 a.assay_work, d[0], &ld[0], a.assay_ends, a.assay_tol, a.assay_method, a.assay_window, a.assay_coef,
                 d[1], &ld[1], a.assay_nord, a.assay9, a.assay_cum, d[2], &ld[2], a.assay_z, d[3], &ld[3], a.assay_g,
                 d[4], &ld[4], a.assay_weights, a.assay_u, d[5], &ld[5], a.assay_v, d[6], &ld[6], a.assay_fitwork,
                 d[7], &ld[7], a.assay_np, a.assay_amt, d[8], &ld[8], a.lunaux, a.lunmsg, a.ierr, length(a));
}

void rvp_slot(const io::Twin& io, const io::Work<io::Twin>& w, const ResidualCall& a, qr_int, qr_int& row) {
  const qr_int g_p = ad::width();
  const Column c = at_record(io, ANLZR_IDX_RVP_XAT);
  // Short names for five work arrays, each holding a value pointer, a derivative pointer and a
  // leading dimension. They are references, so &r1.ld points into w itself and not to a temporary.
  const io::ActiveOut &r1 = w.rec[io::kLiquid], &r2 = w.rec[io::kVapour], &p1 = w.phi[io::kLiquid],
                      &p2 = w.phi[io::kVapour], &k = w.kval;
  G_KAV_RVPRES(&g_p, a.model.data(), io.x.v, io.x.d, &io.x.ld, io.f.v, io.f.d, &io.f.ld, &ANLZR_IDX[ANLZR_IDX_RVP_AT],
               &row, a.nc, a.ids, c.v, c.d, &io.x.ld, a.nrvpc, a.rvpids, a.rvpairmap, a.rvpunit, a.nair, a.airfrac,
               a.topt, a.iwat, a.hcsolw, a.extflash, a.gopt, r1.v, r1.d, &r1.ld, r2.v, r2.d, &r2.ld, p1.v, p1.d,
               &p1.ld, p2.v, p2.d, &p2.ld, k.v, k.d, &k.ld, w.dslot, a.lunaux, a.lunmsg, a.ierr, length(a));
}

void flash_point_slot(const io::Twin& io, const io::Work<io::Twin>& w, const ResidualCall& a, qr_int i, qr_int& row) {
  const qr_int g_p = ad::width();
  // The composition's value and derivative pointers must come from the same record word, or the
  // derivatives would belong to other variables.
  const Column c = at_record(io, ANLZR_IDX_FP_XAT);
  const io::ActiveOut &r1 = w.rec[io::kLiquid], &r2 = w.rec[io::kVapour], &p1 = w.phi[io::kLiquid],
                      &p2 = w.phi[io::kVapour], &k = w.kval;
  G_KAV_FLSHPTRES(&g_p, a.model.data(), io.x.v, io.x.d, &io.x.ld, io.f.v, io.f.d, &io.f.ld,
                  &ANLZR_IDX[ANLZR_IDX_FP_AT], &row, a.nc, a.ids, a.cmw, c.v, c.d, &io.x.ld, &a.fpmeth[i - 1],
                  a.fpcflag, a.topt, a.phase, a.iwat, r1.v, r1.d, &r1.ld, r2.v, r2.d, &r2.ld, p1.v, p1.d, &p1.ld,
                  p2.v, p2.d, &p2.ld, k.v, k.d, &k.ld, w.dslot, a.lunaux, a.lunmsg, a.ierr, length(a));
}

// The property sets' twin moves variables one at a time and puts them back: it moves a copy of
// X up to the end of the layout (the sets' own block), never the host's array. The copy's
// storage is kept from call to call.
void property_set_rows(const io::Twin& io, const ResidualCall& a, qr_int psnpt, qr_int& row) {
  // Static, so all analyzer instances share it and two calls must not overlap; its contents are
  // replaced on each call and only the storage carries over.
  static std::vector<double> x;
  const qr_int g_p = ad::width();
  // The last position to copy, counted from 1: a block starting at 41 with psnpt 6 ends at 46. A
  // negative psnpt counts as none.
  const qr_int last = ANLZR_IDX[ANLZR_IDX_PSBLOCK] - 1 + std::max<qr_int>(psnpt, 0);
  // A block position of 0 with no variables would give -1; the lower limit of 0 makes that an
  // empty copy instead of a reversed range.
  x.assign(io.x.v, io.x.v + std::max<qr_int>(last, 0));
  // Only the values come from the copy; the derivatives of X are still the host's array, with its
  // leading dimension. x.data() is taken after the assignment, which may have moved the storage.
  G_KAV_ANLZRPSRES(&g_p, a.model.data(), x.data(), io.x.d, &io.x.ld, io.f.v, io.f.d, &io.f.ld,
                   &row, a.sdesc, a.nss, a.ssclass, a.nc, a.ids, a.ncmax, a.topt, a.gopt, a.cunit, a.phase, a.iwat,
                   a.chem, a.chemrec, a.nps, &psnpt, a.setlist, a.ssel, a.nprop, a.dep, a.psspare, length(a));
}

}  // namespace qrorb::anlzr
