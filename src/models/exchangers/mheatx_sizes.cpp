// The multistream exchanger's sizes (KAV_MHEATXNMZ) and one stream's positions (KAV_MHEATXIDX):
// each own stream is a side block with the exchanger's fixed settings and one duty variable; the
// exchanger's own variables follow (KAV_MHEATXIDX1).
#include "models/exchangers/mheatx_shape.h"
#include "models/exchangers/zone.h"
#include "qrorb/mheatx.h"

namespace {

using qrorb::exchangers::Int;
namespace mx = qrorb::exchangers::mheatx;

// Nonzeros of the duty balance: each total against its entries (and the own streams on its side),
// the leak against its fraction and the cold or hot total, and the closing row.
Int duty_nonzeros(const mx::Shape& s) {
  const Int own = (s.code == 1 || s.code == -1) ? s.n : 0;
  return 2 + s.hot_entries + s.cold_entries + own + 6;
}

// Nonzeros of the rows on the grid (N > 0).
Int grid_nonzeros(const mx::Shape& s, const Int* entry_codes) {
  const Int N = s.N, interior = N - 1;
  auto profile = [&](bool single) { return single ? 2 * interior : (2 * N + 4) * interior; };
  Int z = N + 18;
  z += s.n * profile(s.own_single());
  for (Int j = 0; j < s.a; ++j) z += profile(s.entry_single(entry_codes[j]));
  z += 3 * interior * (s.n + s.a);
  auto composite = [&](bool single, Int own, Int entries) {
    return single ? 2 * N + 2 : (N + 1) * (1 + own + entries);
  };
  z += composite(s.hot_single, s.own_hot() ? s.n : 0, s.hot_entries);
  z += composite(s.cold_single, s.own_cold() ? s.n : 0, s.cold_entries);
  return z + 18 * N + 1;
}

mx::StreamArgs stream(Int i, const Int* nss, const Int* ssrec, Int rows, const Int* ncomp, const Int* ids,
                      const Int* ld, const Int* gen, Int* topt, const Int* phase, const Int* nfw, const Int* chem,
                      const Int* chem_rec, const Int* zone, const Int* resist) {
  return {nss + i,   ssrec + i, ncomp + i * rows, ids + i * rows * *ld, ld,   gen + 100 * i, topt + 75 * i,
          phase + i, nfw + i,   chem + i,         chem_rec + i,         zone, resist + i};
}

}  // namespace

extern "C" {

QRORB_API void KAV_MHEATXNMZ(const qr_int* n, const qr_int* own_code, const qr_int* a, const qr_int* entry_codes,
                             const qr_int* hot_single, const qr_int* cold_single, const qr_int* nss,
                             const qr_int* ssrec, const qr_int* max_nss, const qr_int* ncomp, const qr_int* ids,
                             const qr_int* ld, const qr_int* gen, qr_int* topt, const qr_int* phase,
                             const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec, const qr_int* zone,
                             const qr_int* resist, const qr_int* grid, qr_int* nvar, qr_int* neq, qr_int* nnz) {
  const Int a_count = *a > 0 ? *a : 0;
  const mx::Shape s = mx::shape_of(*n, *own_code, a_count, entry_codes, *hot_single, *cold_single, *grid);
  Int v = 0, e = 0, z = 0;
  const Int rows = *max_nss + 1;
  for (Int i = 0; i < s.n; ++i) {
    mx::StreamSide ss;
    mx::describe(stream(i, nss, ssrec, rows, ncomp, ids, ld, gen, topt, phase, nfw, chem, chem_rec, zone, resist), 1,
                 1, ss);
    ss.side.zone = qrorb::exchangers::zone::usable(ss.side.zone, -1);
    qrorb::exchangers::side_sizes(ss.side, v, e, z);
    v += 1;                     // the stream's duty
    if (i > 0) e += 1, z += 2;  // its outlet temperature against the first stream's
  }
  v += s.a + 4, e += 4, z += duty_nonzeros(s);
  if (s.N > 0) {
    const Int N = s.N, across = 2 * (N - 1) * (s.n + s.a);
    v += 2 * s.a * (N + 1) + across + 8 * N + 8;
    e += across + 8 * N + 8;
    z += grid_nonzeros(s, entry_codes);
  }
  *nvar = v, *neq = e, *nnz = z;
}

QRORB_API void KAV_MHEATXIDX(qr_int* pos, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp,
                             const qr_int* ids, const qr_int* ld, const qr_int* gen, qr_int* topt,
                             const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec,
                             const qr_int* zone, const qr_int* resist) {
  mx::StreamSide ss;
  mx::describe({nss, ssrec, ncomp, ids, ld, gen, topt, phase, nfw, chem, chem_rec, zone, resist}, 1, 1, ss);
  ss.side.zone = qrorb::exchangers::zone::usable(ss.side.zone, -1);
  qrorb::exchangers::side_place(*pos, ss.side);
  *pos += 1;
  qrorb::exchangers::set_word(qrorb::exchangers::kDuty, *pos);
}

}  // extern "C"
