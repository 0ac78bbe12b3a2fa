// The zone record's head (KAV_HTXCH_INQ_ZONE) and its check, the sizes and positions of a side's
// profile points (KAV_HX1_ZONE_NMZ, side_zone_place, KAV_HX1_ZONE_IDX, KAV_HX1_ZONE_IDX1) and of
// the exchanger's zone variables (KAV_HTXCH_ZONE_NMZ, exchanger_zone_place).
#include <cmath>

#include "framework/host_view.h"
#include "models/exchangers/side.h"
#include "models/exchangers/zone.h"
#include "qrorb/flashent.h"
#include "qrorb/htxch.h"
#include "qrorb/inquiries.h"

// Shared state: each KAV_HTXCH_INQ_ZONE call overwrites it, so it describes the record asked for
// last. The routines here copy it into a Head, which a later inquiry does not change.
QRORB_API qr_int HTXCH_ZONE_IDX[HTXCH_ZONE_IDX_WORDS] = {};

namespace qrorb::exchangers::zone {

namespace hv = qrorb::hostview;

// Checks nothing: the ten head words must already be known to lie inside WKS_PLEX, as valid makes
// sure before calling. z[4] is passed over because that record word is not read.
Head inquire(Int offset) {
  KAV_HTXCH_INQ_ZONE(&offset);
  const Int* z = HTXCH_ZONE_IDX;
  Head h;
  h.mode = z[0], h.n = z[1], h.P = z[2], h.M = z[3];
  h.hot_l = z[5], h.hot_k = z[6], h.cold_l = z[7], h.cold_k = z[8];
  h.index = z[9], h.first = z[10], h.last = z[11], h.end = z[12];
  h.hot_ref = z[13], h.cold_ref = z[14], h.zone_ref = z[15], h.point_ref = z[16];
  return h;
}

// The order depends on the side, not on the point numbers: a hot side takes L first, a cold side
// K. Cold L = 3, K = 7 gives J = 7, X = 3; hot L = 0, K = 5 gives J = 5, X = 0.
Specials specials(const Head& h, Int side_code) {
  Specials s;
  if (side_code >= 1) {
    s.L = h.hot_l, s.K = h.hot_k;
    s.J = s.L > 0 ? s.L : s.K, s.X = s.L > 0 ? s.K : 0;
  } else {
    s.L = h.cold_l, s.K = h.cold_k;
    s.J = s.K > 0 ? s.K : s.L, s.X = s.K > 0 ? s.L : 0;
  }
  return s;
}

Head side_head(const Side& s) {
  Head h = inquire(s.zone);
  // Sizes and positions both take their head from here, so an even profile loses its special
  // blocks in both alike.
  if (s.even_profile) h.mode = 1, h.hot_l = h.hot_k = h.cold_l = h.cold_k = 0;
  return h;
}

bool has_special_points(const Head& h) {
  return h.hot_l != 0 || h.hot_k != 0 || h.cold_l != 0 || h.cold_k != 0 || (h.mode == 0 && h.M > 2);
}

namespace {

// Strictly rising from a floor (NaN is never rising).
bool rising(Int first, Int count, double floor, bool strict_first) {
  double prev = floor;
  for (Int i = 0; i < count; ++i) {
    const double v = hv::plex_real(first + i);
    if (!std::isfinite(v)) return false;
    if (i == 0 ? (strict_first ? !(v > prev) : !(v >= prev)) : !(v > prev)) return false;
    prev = v;
  }
  return true;
}

// Points 1 and M are the profile's ends and cannot be special, so with M = 2 only 0 (none) passes.
bool special_inside(Int point, Int M) { return point == 0 || (point >= 2 && point <= M - 1); }

bool components_everywhere(Int nss, const Int* ncomp) {
  if (ncomp == nullptr) return true;
  for (Int k = 0; k < nss; ++k)
    if (ncomp[k] <= 0) return false;
  return true;
}

// Mode 0: every interior point of a side is its own special point or meets one of the other side's,
// at its own index or mirrored. The positions routine takes no flow direction, so the rule is the
// same for both: sizes, positions and rows agree on every record.
bool all_special(const Head& h) {
  for (int side = 0; side < 2; ++side) {
    const Int own_l = side == 0 ? h.hot_l : h.cold_l, own_k = side == 0 ? h.hot_k : h.cold_k;
    const Int other_l = side == 0 ? h.cold_l : h.hot_l, other_k = side == 0 ? h.cold_k : h.hot_k;
    for (Int p = 2; p <= h.M - 1; ++p) {
      if (p == own_l || p == own_k) continue;
      const Int q = h.M - p + 1;
      if (p != other_l && p != other_k && q != other_l && q != other_k) return false;
    }
  }
  return true;
}

}  // namespace

bool valid(Int offset, Int ucode, Int hot_nss, const Int* hot_ncomp, Int cold_nss, const Int* cold_ncomp) {
  constexpr Int kMax = QRORB_PLEX_WORDS;
  // The order of the checks matters: head words in range before inquire reads them, counts bounded
  // before table sizes are formed, tables in range before their entries are read.
  if (!hv::in_plex(offset, 10)) return false;
  const Head h = inquire(offset);
  if (h.n < 0 || h.n > kMax || h.P < 0 || h.P > kMax || h.M < 2 || h.M > kMax) return false;
  if (h.n > 0 && !hv::in_plex(h.index, 4 * h.n)) return false;
  // The four real tables lie end to end from b, so one range covers them: M = 4, n = 2, P = 5 need
  // 8 + 2 + 5 = 15 elements.
  if (!hv::in_plex(h.hot_ref, 2 * h.M + h.n + h.P)) return false;
  for (Int sp : {h.hot_l, h.hot_k, h.cold_l, h.cold_k})
    if (!special_inside(sp, h.M)) return false;
  if ((h.hot_l > 0 && h.hot_l == h.hot_k) || (h.cold_l > 0 && h.cold_l == h.cold_k)) return false;
  Int prev = 0;
  for (Int j = 0; j < h.n; ++j) {
    const Int idx = hv::plex_int(h.index + j), first = hv::plex_int(h.first + j), last = hv::plex_int(h.last + j);
    const Int end = hv::plex_int(h.end + j);
    if (idx < 0 || idx > 9 || (idx != 0 && ucode >= 0 && ucode != 4)) return false;
    // A zone whose last point precedes its first is empty and leaves prev alone. With P = 5, zones
    // 1-3, an empty one and 4-5 take prev through 3, 3 and 5.
    if (last >= first) {
      if (first != prev + 1 || last > h.P) return false;
      prev = last;
    }
    if (last != h.P) {
      // Intervals::end_duty reads the duty at this point, so the code must name a special point
      // that exists.
      const Int named = end == 1 ? h.hot_l : end == 2 ? h.hot_k : end == -1 ? h.cold_l : end == -2 ? h.cold_k : 0;
      if (named <= 0) return false;
    }
  }
  if (prev != h.P) return false;
  if (h.mode == 0 && !all_special(h)) return false;
  if (h.mode != 0 && (!rising(h.hot_ref, h.M, 0.0, false) || !rising(h.cold_ref, h.M, 0.0, false))) return false;
  // Strict from the first entry on, because interval_duty divides by the difference of
  // neighbouring zone references, the first taken against 0.
  if (!rising(h.zone_ref, h.n, 0.0, true) || !rising(h.point_ref, h.P, 0.0, true)) return false;
  return components_everywhere(hot_nss, hot_ncomp) && components_everywhere(cold_nss, cold_ncomp);
}

Int usable(Int offset, Int ucode) { return offset != 0 && valid(offset, ucode) ? offset : 0; }

// Adds to the caller's counts. The variables must equal the positions side_zone_place takes: one
// substream and M = 4 give 4 * 5 = 20 in both, before the tru, flash and special blocks. ncomp
// needs an entry after the last substream's, since ncomp[ns] is read.
void side_zone_sizes(const Side& s, Int& nvar, Int& neq, Int& nnz) {
  const Head h = side_head(s);
  const Specials sp = specials(h, s.code);
  const Int ns = s.nss, M = h.M, c1 = s.ncomp[0];
  const bool tru = KAV_ISTRUE(&s.phase, &s.chem) != 0;
  const FlashCounts fl = own_flash_counts(s);
  const bool flashed = fl.v > 0;
  auto add = [&](Int v, Int e, Int z) { nvar += v, neq += e, nnz += z; };
  // Rows of the substreams the point's property calls write (a flashed "MIXED" substream's two
  // rows come from the flash block).
  auto property_nonzeros = [&](Int from) {
    Int z = 0;
    for (Int k = from; k <= ns; ++k)
      if (!(flashed && mixed_substream(s.ssrec, k))) z += 2 * s.ncomp[k - 1] + 6;
    return z;
  };
  // A solid blended into an inner or special point's enthalpy and volume rows: its fraction and
  // its property in each.
  const Int blend = s.ncomp[ns] > 0 ? 4 : 0;
  add(2 * ns + 3, 2 * ns + 3, 4 * ns + 5);
  add(2 * ns + 3, 2 * ns + 3, 4 * ns + 6);
  for (Int p = 2; p <= M - 1; ++p) {
    Int d = 0;
    // With J = 5 and a mode other than 0, points 2 to 4 count 2 here and later points that are not
    // special count 3.
    if (p == sp.L || p == sp.K)
      d = 3 * ns + 2;
    else if (h.mode == 0)
      d = s.zone_opt == 1 ? 3 : 2;
    else
      d = (sp.J == 0 || p < sp.J) ? 2 : 3;
    add(3 + 2 * ns, 3 + 2 * ns, d + 3 * ns + 6 + property_nonzeros(1) + blend);
    if (tru) add(c1 + 5, 0, 0);
    add(fl.v, fl.e, fl.z);
  }
  for (Int point : {sp.L, sp.K}) {
    if (point <= 0) continue;
    Int z = 2 + blend;
    for (Int k = 2; k <= ns; ++k) z += 2 * s.ncomp[k - 1] + 6;
    // One more variable than equations: the rows counted here leave one freedom open per special
    // point.
    add(2 * ns + 2, 2 * ns + 1, z);
    if (tru) add(c1 + 5, 0, 0);
    add(fl.v, fl.e, fl.z);
    // The loop above starts at substream 2; the first one's two rows of c1 + 3 nonzeros count only
    // when no flash block supplies them.
    if (!flashed) add(0, 0, 2 * (c1 + 3));
  }
}

void side_zone_place(Int& p, const Side& s) {
  const Head h = side_head(s);
  const Specials sp = specials(h, s.code);
  const Int n = s.nss, m = h.M, c1 = s.ncomp[0];
  const bool tru = KAV_ISTRUE(&s.phase, &s.chem) != 0;
  const FlashCounts fl = own_flash_counts(s);
  // p is the last position in use. From p = 100 with m = 4, n = 1: duties start at 101,
  // temperatures 105, pressures 109, enthalpies 113, volumes 117, and p ends at 120.
  set_word(kProfile, p + 1), set_word(kPointDuty, p + 1), set_word(kPointTemp, p + m + 1);
  set_word(kPointPres, p + 2 * m + 1), set_word(kPointEnth, p + 3 * m + 1),
      set_word(kPointMvol, B(kPointEnth) + m * n);
  p += m * (2 * n + 3);
  for (int i = 0; i < 6; ++i) set_word(kPointTru + i, tru ? p + i + 1 : 0);
  if (tru) p += (m - 2) * (c1 + 5);
  set_word(kPointFlashSize, fl.v);
  set_word(kPointFlash, fl.v > 0 ? p + 1 : 0);
  p += (m - 2) * fl.v;
  for (int base : {kFirstSpecial, kSecondSpecial}) {
    const Int point = base == kFirstSpecial ? sp.L : sp.K;
    set_word(base, point);
    // Cleared first, so a special point this record lacks keeps no positions from an earlier
    // layout.
    for (int i = 1; i <= kSpFlash; ++i) set_word(base + i, 0);
    if (point <= 0) continue;
    set_word(base + kSpTemp, p + 1), set_word(base + kSpPres, p + 2), set_word(base + kSpEnth, p + 3);
    set_word(base + kSpMvol, p + n + 3);
    p += 2 * n + 2;
    if (tru) {
      for (int i = 0; i < 6; ++i) set_word(base + kSpTru + i, p + i + 1);
      p += c1 + 5;
    } else {
      // Without a block of its own the point borrows the inlet's flow and composition and its own
      // four property positions, in the block's order, so the six words can be read alike in both
      // cases. p does not move.
      const Int from[6] = {B(kInMole),        B(base + kSpTemp), B(base + kSpPres),
                           B(base + kSpEnth), B(base + kSpMvol), B(kInComp)};
      for (int i = 0; i < 6; ++i) set_word(base + kSpTru + i, from[i]);
    }
    set_word(base + kSpFlash, fl.v > 0 ? p + 1 : 0);
    p += fl.v;
  }
}

void exchanger_zone_sizes(Int flowdir, Int offset, Int& nvar, Int& neq, Int& nnz) {
  const Head h = inquire(offset);
  Int points = 0, z = 3;
  for (Int j = 1; j <= h.n; ++j) {
    const Int first = hostview::plex_int(h.first + j - 1), last = hostview::plex_int(h.last + j - 1);
    const Int end = hostview::plex_int(h.end + j - 1);
    // Zone j's row holds the duties of zones 1 to j and its end duty. For a cold special point in
    // flow direction 1, end_duty is Q - d, so Q counts too: zone 2 with code -1 gives 4.
    z += j + 1 + (flowdir == 1 && (end == -1 || end == -2) ? 1 : 0);
    for (Int k = first; k <= last; ++k) z += k + 4 * h.M + 15;
    points += last >= first ? last - first + 1 : 0;
  }
  z += h.P + 1;
  const bool own_u = h.n > 0 && hostview::plex_int(h.index) != 0;
  if (own_u) z += h.n + h.P + 2;
  // Equals the n + (P + 1) + 4 * P positions of exchanger_zone_place, because in a valid record
  // points equals P.
  nvar += 1 + h.n + 5 * points;
  neq += 1 + h.n + 5 * points + 1 + (own_u ? 1 : 0);
  nnz += z;
}

void exchanger_zone_place(Int& p, Int offset) {
  const Head h = inquire(offset);
  set_word(23, p + 1), p += h.n;
  set_word(24, p + 1), p += h.P + 1;
  // Word 27 is placed before 26. From p = 10 with n = 2, P = 3, words 23 and 24 hold 11 and 13,
  // then 25, 27, 26, 28 hold 17, 20, 23, 26, and p ends at 28.
  for (int w : {25, 27, 26, 28}) set_word(w, p + 1), p += h.P;
}

}  // namespace qrorb::exchangers::zone

using namespace qrorb;
using namespace qrorb::exchangers;

extern "C" {

QRORB_API void KAV_HTXCH_INQ_ZONE(const qr_int* offset) {
  namespace hv = qrorb::hostview;
  const qr_int a = *offset;
  qr_int* z = HTXCH_ZONE_IDX;
  for (int i = 0; i < 9; ++i) z[i] = hv::plex_int(a + i);
  const qr_int n = z[1], m = z[3], b = hv::plex_int(a + 9);
  // Offset 100 with n = 2 puts the integer tables at 110, 112, 114 and 116; b = 200 with M = 4
  // puts the real ones at 200, 204, 208 and 210.
  z[9] = a + 10, z[10] = a + 10 + n, z[11] = a + 10 + 2 * n, z[12] = a + 10 + 3 * n;
  z[13] = b, z[14] = b + m, z[15] = b + 2 * m, z[16] = b + 2 * m + n;
}

// Points the current-point words at profile point u, from the table starts side_zone_place has
// set. Flow and composition have no table per point, so they keep the inlet's positions.
QRORB_API void KAV_HX1_ZONE_IDX(const qr_int* p, const qr_int* nss, const qr_int* ncomp, const qr_int*, const qr_int*,
                                const qr_int* phase, const qr_int* chem) {
  using namespace qrorb::exchangers::zone;
  const qr_int u = *p;
  set_word(kCurDuty, B(kPointDuty) + u - 1);
  set_word(kCurMole, B(kInMole));
  set_word(kCurTemp, B(kPointTemp) + u - 1);
  set_word(kCurPres, B(kPointPres) + u - 1);
  set_word(kCurEnth, B(kPointEnth) + (u - 1) * *nss);
  set_word(kCurMvol, B(kPointMvol) + (u - 1) * *nss);
  set_word(kCurComp, B(kInComp));
  if (KAV_ISTRUE(phase, chem) != 0) {
    // The blocks begin with point 2, so u must be an interior point here; u = 3 lies one block of
    // ncomp[0] + 5 further on.
    const qr_int h = B(kPointTru) + (ncomp[0] + 5) * (u - 2);
    for (int i = 0; i < 6; ++i) set_word(kCurTru + i, h + i);
  } else {
    // Relies on kCurMole to kCurComp being six consecutive words (135 to 140), all set just above.
    for (int i = 0; i < 6; ++i) set_word(kCurTru + i, B(kCurMole + i));
  }
}

QRORB_API void KAV_HX1_ZONE_IDX1(const qr_int* k, const qr_int*, const qr_int* ncomp, const qr_int*, const qr_int*) {
  using namespace qrorb::exchangers::zone;
  // Call after KAV_HX1_ZONE_IDX, whose enthalpy and volume positions are stepped to substream k
  // below. Flow and composition move by the length of the substreams before it, so k = 1 starts at
  // the inlet's own positions.
  const qr_int s = stream_length(*k - 1, ncomp, 0);
  set_word(kCurSubMole, B(kInMole) + s);
  set_word(kCurSubComp, B(kInComp) + s);
  set_word(kCurSubEnth, B(kCurEnth) + *k - 1);
  set_word(kCurSubMvol, B(kCurMvol) + *k - 1);
  for (int base : {kFirstSpecial, kSecondSpecial}) {
    set_word(base + kSpSubEnth, B(base + kSpEnth) + *k - 1);
    set_word(base + kSpSubMvol, B(base + kSpMvol) + *k - 1);
  }
}

// Side-level zone sizes (18 arguments; nothing without a zone record).
void KAV_HX1_ZONE_NMZ(const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp, const qr_int* ids,
                      const qr_int* ld, const qr_int*, qr_int* topt, const qr_int* gen, const qr_int* phase,
                      const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec, const qr_int* code,
                      const qr_int* flowdir, const qr_int* zone, qr_int* nvar, qr_int* neq, qr_int* nnz) {
  Side s;
  s.nss = *nss, s.ssrec = *ssrec, s.ncomp = ncomp, s.ids = ids, s.ld = *ld, s.topt = topt, s.gen = gen;
  s.phase = *phase, s.nfw = *nfw, s.chem = *chem, s.chem_rec = *chem_rec, s.code = *code, s.zone_opt = *flowdir;
  // The same check as in the rows' entry, so a record that gets no sizes also writes no rows.
  s.zone = zone::usable(*zone, -1);
  if (s.zone != 0) zone::side_zone_sizes(s, *nvar, *neq, *nnz);
}

// Exchanger-level zone sizes (nothing without a zone record).
void KAV_HTXCH_ZONE_NMZ(const qr_int* flowdir, const qr_int* zone, qr_int* nvar, qr_int* neq, qr_int* nnz) {
  const qr_int offset = zone::usable(*zone, -1);
  if (offset != 0) zone::exchanger_zone_sizes(*flowdir, offset, *nvar, *neq, *nnz);
}

}  // extern "C"
