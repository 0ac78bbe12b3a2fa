// The two-side exchanger's sizes (KAV_HTXCHNMZ), positions (KAV_HTXCHIDX) and the copy of a
// side's packed words back into the side words (KAV_HTXCH_COPY_COMMON).
#include "models/exchangers/htxch_internal.h"
#include "models/exchangers/zone.h"
#include "qrorb/htxch.h"

// Counts the variables, equations and nonzeros of a two-side exchanger and hands out the positions
// of its variables. Both entry points gather their arguments into one Exchanger, which finish
// completes, so sizes and place decide from the same fields and must branch alike. The cold side
// is placed into the same side words as the hot one, so the packed copies keep each side's
// positions apart. The copy back brings one side's words into use again and has to follow a place.
QRORB_API qr_int HTXCH_BOTH_IDX[HTXCH_BOTH_IDX_WORDS] = {};
QRORB_API qr_int HTXCH_HOT_IDX[HTXCH_HOT_IDX_WORDS] = {};
QRORB_API qr_int HTXCH_COLD_IDX[HTXCH_COLD_IDX_WORDS] = {};

namespace qrorb::exchangers::htxch {

void finish(Exchanger& ex) {
  ex.hot.code = 1, ex.cold.code = -1;
  ex.hot.specific_duty = ex.cold.specific_duty = ex.specific_duty;
  ex.hot.zone_opt = ex.cold.zone_opt = ex.flowdir;
  // Testing zone_given first keeps an offset of 0 away from the check. A record that fails leaves
  // zone at 0, so sizes, place and the rows all treat the exchanger as unzoned, while zone_given
  // still lets the residuals report it.
  const bool ok = ex.zone_given != 0 &&
                  zone::valid(ex.zone_given, ex.ucode, ex.hot.nss, ex.hot.ncomp, ex.cold.nss, ex.cold.ncomp);
  ex.zone = ok ? ex.zone_given : 0;
  ex.hot.zone = ex.cold.zone = ex.zone;
}

void sizes(const Exchanger& ex, Int& nvar, Int& neq, Int& nnz) {
  // The 1 is the duty, which place takes last with one side or with two.
  nvar = 1, neq = 0, nnz = 0;
  if (ex.present_hot()) side_sizes(ex.hot, nvar, neq, nnz);
  if (ex.present_cold()) side_sizes(ex.cold, nvar, neq, nnz);
  if (!ex.present_hot() || !ex.present_cold()) return;
  auto add = [&](Int v, Int e, Int z) { nvar += v, neq += e, nnz += z; };
  const bool w1 = ex.W() == 1;
  if (w1)
    add(3, 3, 9);
  else
    add(2, 2, 6);
  // The 28 entries are 3 + 4 + 4 + 3 + 2 + 3 + 4 + 5, row by row, for a capacity ratio other than
  // 1.
  if (ex.ftflag == 1) add(8, 8, 28);
  // With W = 1 the 7 entries are 3 for the UA row and 4 for the duty row. Otherwise, without
  // zones, the 3 here and the 4 added below for zone 0 make 7 together: four for the duty row and
  // three for the log-mean row, which then has no FT.
  if (w1)
    add(3, 2, 7);
  else
    add(1 + (ex.ftflag == 1 ? 1 : 0), 1, 3);
  add(ex.ucode == 4 ? 10 : 1, 0, 0);
  add(1, 0, 0);
  if (ex.zone == 0) add(0, 1, 4);
  // The side flows count as entries too. W = 0 reads words 14, 16, 19, 21 and both flows, 6 in
  // all; UCODE 3 adds words 20 and 22, giving 8; UCODE 1 reads 14, 16, 19, 20 and the hot flow,
  // giving 5.
  if (ex.ucode >= 1 && ex.ucode <= 3) {
    if (ex.W() == 0)
      add(3, 1, 6);
    else if (ex.ucode == 3)
      add(5, 1, 8);
    else
      add(3, 1, 5);
  }
  if (ex.zone != 0) zone::exchanger_zone_sizes(ex.flowdir, ex.zone, nvar, neq, nnz);
}

namespace {

// The first three ranges hold 6 + 28 + 8 = 42 words, so side word 96 is copy word 43 and side word
// 98 is copy word 45. That one is skipped and keeps its earlier value unless place writes it for a
// resist of 1.
void copy_side(Int* to) {
  int k = 0;
  for (const auto& r : kCopied)
    for (int w = r[0]; w <= r[1]; ++w, ++k)
      if (k + 1 != kResistCopy) to[k] = B(w);
}

}  // namespace

void place(Int& p, const Exchanger& ex) {
  if (ex.present_hot()) {
    side_place(p, ex.hot);
    copy_side(HTXCH_HOT_IDX);
    if (ex.hot.resist == 1) HTXCH_HOT_IDX[kResistCopy - 1] = B(kResist);
  }
  if (ex.present_cold()) {
    // Element 0 keeps the cold side's first position, from which the residuals find where that
    // side starts; the packed words therefore begin at element 1.
    HTXCH_COLD_IDX[0] = p + 1;
    side_place(p, ex.cold);
    copy_side(HTXCH_COLD_IDX + 1);
    if (ex.cold.resist == 1) HTXCH_COLD_IDX[kResistCopy] = B(kResist);
  }
  auto take = [&](int w) { set_word(w, ++p); };
  if (!ex.present_hot() || !ex.present_cold()) {
    take(kDuty);
    return;
  }
  const bool w1 = ex.W() == 1;
  if (w1) take(1);
  take(2), take(3);
  // Without the FT rows words 6 to 13 share word 3's position, so they still point at a variable
  // and add none to the count.
  for (int w = 6; w <= 13; ++w) {
    if (ex.ftflag == 1)
      take(w);
    else
      set_word(w, B(3));
  }
  // FT has a position with W = 1, and with the FT rows, which write it.
  if (w1 || ex.ftflag == 1) take(5);
  take(4);
  if (w1) take(18);
  take(14);
  if (ex.ucode == 4) {
    // Word 15 and the 8 positions stepped over, with word 14, are the 10 variables that sizes adds
    // for UCODE 4.
    take(15);
    p += 8;
  } else {
    set_word(15, B(14));
  }
  take(17);
  if (ex.ucode >= 1 && ex.ucode <= 3) {
    take(16);
    if (ex.W() == 0) {
      take(19), take(21);
    } else {
      if (ex.ucode != 2) take(19), take(20);
      if (ex.ucode != 1) take(21), take(22);
    }
  }
  if (ex.zone != 0) zone::exchanger_zone_place(p, ex.zone);
  take(kDuty);
}

}  // namespace qrorb::exchangers::htxch

using namespace qrorb;
using namespace qrorb::exchangers;
using namespace qrorb::exchangers::htxch;

namespace {

Side layout_side(const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp, const qr_int* ids, const qr_int* ld,
                 const qr_int* gen, qr_int* topt, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                 const qr_int* chem_rec, const qr_int* volflag, const qr_int* sat, const qr_int* resist,
                 const qr_int* in_counts, const qr_int* in_ids, const qr_int* basis) {
  Side s;
  s.nss = *nss, s.ssrec = *ssrec, s.ncomp = ncomp, s.ids = ids, s.ld = *ld, s.gen = gen, s.topt = topt;
  s.phase = *phase, s.nfw = *nfw, s.chem = *chem, s.chem_rec = *chem_rec, s.volflag = *volflag, s.sat = *sat;
  s.resist = *resist, s.in_counts = in_counts, s.in_ids = in_ids, s.basis = *basis;
  return s;
}

#define QRORB_HTXCH_SIDE_ARGS(p)                                                                                  \
  p##nss, p##ssrec, p##ncomp, p##ids, p##ld, p##gen, p##topt, p##phase, p##nfw, p##chem, p##chem_rec, p##volflag, \
      p##sat, p##resist

Exchanger layout_exchanger(QRORB_HTXCH_SIDE_GROUP(h_), QRORB_HTXCH_SIDE_GROUP(c_), const qr_int* in_counts,
                           const qr_int* in_ids, const qr_int* specific_duty, const qr_int* flowdir,
                           const qr_int* zone, const qr_int* ftflag, const qr_int* ucode, const qr_int* h_basis,
                           const qr_int* c_basis) {
  Exchanger ex;
  ex.hot = layout_side(QRORB_HTXCH_SIDE_ARGS(h_), in_counts, in_ids, h_basis);
  ex.cold = layout_side(QRORB_HTXCH_SIDE_ARGS(c_), in_counts, in_ids, c_basis);
  // KAV_HTXCHIDX has no flow direction to give and passes null, which becomes 0 here.
  ex.specific_duty = *specific_duty, ex.flowdir = flowdir != nullptr ? *flowdir : 0, ex.zone_given = *zone,
  ex.ftflag = *ftflag;
  ex.ucode = *ucode;
  finish(ex);
  return ex;
}

}  // namespace

extern "C" {

QRORB_API void KAV_HTXCHNMZ(QRORB_HTXCH_SIDE_GROUP(h_), QRORB_HTXCH_SIDE_GROUP(c_), const qr_int* specific_duty,
                            const qr_int* flowdir, const qr_int* zone, const qr_int* ftflag, const qr_int* ucode,
                            const qr_int* h_basis, const qr_int* c_basis, const qr_int* in_counts, const qr_int*,
                            const qr_int* in_ids, qr_int* nvar, qr_int* neq, qr_int* nnz) {
  const Exchanger ex = layout_exchanger(QRORB_HTXCH_SIDE_ARGS(h_), QRORB_HTXCH_SIDE_ARGS(c_), in_counts, in_ids,
                                        specific_duty, flowdir, zone, ftflag, ucode, h_basis, c_basis);
  sizes(ex, *nvar, *neq, *nnz);
}

QRORB_API void KAV_HTXCHIDX(qr_int* pos, QRORB_HTXCH_SIDE_GROUP(h_), QRORB_HTXCH_SIDE_GROUP(c_),
                            const qr_int* in_counts, const qr_int*, const qr_int* in_ids, const qr_int* specific_duty,
                            const qr_int* zone, const qr_int* ftflag, const qr_int* ucode, const qr_int* h_basis,
                            const qr_int* c_basis) {
  const Exchanger ex = layout_exchanger(QRORB_HTXCH_SIDE_ARGS(h_), QRORB_HTXCH_SIDE_ARGS(c_), in_counts, in_ids,
                                        specific_duty, nullptr, zone, ftflag, ucode, h_basis, c_basis);
  place(*pos, ex);
}

QRORB_API void KAV_HTXCH_COPY_COMMON(const qr_int* side) {
  // Any side code other than 1 selects the cold copy. The loop must walk kCopied exactly as
  // copy_side does, but it also restores copy word 45.
  const qr_int* from = *side == 1 ? HTXCH_HOT_IDX : HTXCH_COLD_IDX + 1;
  int k = 0;
  for (const auto& r : kCopied)
    for (int w = r[0]; w <= r[1]; ++w, ++k) set_word(w, from[k]);
}

}  // extern "C"
