// Zone-by-zone rating: the zone record the host lays out in WKS_PLEX, its check, the sizes and
// positions of a side's profile points and of the exchanger's zone variables, and their rows on
// the residual body's I/O policy. The side block (side.h) calls the side-level routines; the
// two-side exchanger the exchanger-level ones.
//
// The record (64-bit words from element o): 1 mode (0: interior points at special points, else by
// the reference tables), 2 zones n, 3 interval points P, 4 profile points M, 5 not read, 6-7 the
// hot side's special points L and K, 8-9 the cold side's, 10 b, the first element of the
// reference tables; from o + 10 four tables of n integers (coefficient index, first point, last
// point, end code); from b the reals: hot references (M), cold references (M), zone-end reference
// duties (n), point reference duties (P).
#pragma once

#include <cstdint>

#include "framework/io_policy.h"
#include "models/exchangers/side.h"
#include "qrorb/htxch.h"

namespace qrorb::exchangers::zone {

// Side words of the profile (HTXCH_BOTH_IDX, counted from 1).
enum ZoneWord : int {
  kProfile = 122,
  kPointDuty = 123,
  kPointTemp = 124,
  kPointPres = 125,
  kPointEnth = 126,
  kPointMvol = 127,
  kPointTru = 128,
  kCurDuty = 134,
  kCurMole = 135,
  kCurTemp = 136,
  kCurPres = 137,
  kCurEnth = 138,
  kCurMvol = 139,
  kCurComp = 140,
  kCurSubMole = 141,
  kCurSubEnth = 142,
  kCurSubMvol = 143,
  kCurSubComp = 144,
  kCurTru = 145,
  kPointFlash = 151,
  kPointFlashSize = 152,
  kFirstSpecial = 153,   // L, then its block at 154 ...
  kSecondSpecial = 167,  // K, then its block at 168 ...
};
// Offsets within a special point's block from its word (153 or 167).
enum SpecialOffset : int {
  kSpTemp = 1,
  kSpPres = 2,
  kSpEnth = 3,
  kSpMvol = 4,
  kSpSubEnth = 5,
  kSpSubMvol = 6,
  kSpTru = 7,
  kSpFlash = 13
};

// The positions of the profile tables in the packed copies after the layout: the hot side's
// duties and temperatures, the cold side's.
inline Int hot_duty() { return HTXCH_HOT_IDX[63]; }
inline Int hot_temp() { return HTXCH_HOT_IDX[64]; }
inline Int cold_duty() { return HTXCH_COLD_IDX[64]; }
inline Int cold_temp() { return HTXCH_COLD_IDX[65]; }

// The record's head as HTXCH_ZONE_IDX holds it after KAV_HTXCH_INQ_ZONE.
struct Head {
  Int mode = 0, n = 0, P = 0, M = 0;
  Int hot_l = 0, hot_k = 0, cold_l = 0, cold_k = 0;
  Int index = 0, first = 0, last = 0, end = 0;                 // starts of the integer tables
  Int hot_ref = 0, cold_ref = 0, zone_ref = 0, point_ref = 0;  // starts of the real tables
};
Head inquire(Int offset);

// Whether the record at offset describes zones the routines can rate: every table inside WKS_PLEX,
// M >= 2, the zones' points consecutive and adding up to P, special points inside the profile and
// distinct, coefficient indices 0 to 9 (non-zero only with U code 4; ucode < 0: not checked), end
// codes 1, 2, -1, -2 naming a special point where a zone ends before P, in mode 0 every interior
// point special (its side's own, or the other side's at its index or mirrored), the reference
// tables rising from 0, and every substream of the sides with components (the component counts
// of the two sides; null: not checked). An invalid record counts as none.
bool valid(Int offset, Int ucode, Int hot_nss = 0, const Int* hot_ncomp = nullptr, Int cold_nss = 0,
           const Int* cold_ncomp = nullptr);
// The record offset the routines work with: the offset when valid, else 0.
Int usable(Int offset, Int ucode);

// The two special points of a side along its profile: the first J and the second X (0: none).
struct Specials {
  Int L = 0, K = 0, J = 0, X = 0;
};
Specials specials(const Head& h, Int side_code);

// The record's head as a side reads it: as it stands, or without special points and at equal
// duty steps for a side with an even profile.
Head side_head(const Side& s);
// Whether the record names special points or places its points at them (mode 0 with interior
// points): what a side with an even profile does not follow.
bool has_special_points(const Head& h);

// Side-level: sizes and positions of the profile (after the side's own words), and its rows.
void side_zone_sizes(const Side& s, Int& nvar, Int& neq, Int& nnz);
void side_zone_place(Int& p, const Side& s);
void side_zone_rows(const io::Plain& io, const io::Work<io::Plain>& w, const Side& s, const SideCall& c);
void side_zone_rows(const io::Twin& io, const io::Work<io::Twin>& w, const Side& s, const SideCall& c);

// Exchanger-level: sizes, positions (words 23 to 28 after the running position) and rows.
void exchanger_zone_sizes(Int flowdir, Int offset, Int& nvar, Int& neq, Int& nnz);
void exchanger_zone_place(Int& p, Int offset);
struct ExchangerZoneCall {
  Int* row = nullptr;
  const Int* hot_gen = nullptr;
  Int flowdir = 1, lmmode = 1, offset = 0;
  bool ft_placed = false;  // word 5 holds FT; otherwise the interval rows take FT = 1
  double scale = 1.0, thr = 0.0;
};
void exchanger_zone_rows(const io::Plain& io, const ExchangerZoneCall& c);
void exchanger_zone_rows(const io::Twin& io, const ExchangerZoneCall& c);

}  // namespace qrorb::exchangers::zone

// The zone routines' C forms (internal to the library). The side's profile rows take the side
// routine's passive arguments from GEN_OPT on (the saturation code and the pressure-drop factor
// are not read); the exchanger's zone rows the model name, X, F, the row counter, the hot side's
// GEN_OPT, the flow direction, the log-mean mode, the FT flag, a word not read, the zone record,
// the side duty factor (not read), the duty scale, the approach threshold and four words not read.
#define QRORB_HX1_ZONE_PARAMS                                                                                     \
  qr_int *row, const qr_int *gen, const qr_int *nss, const qr_int *ssrec, const qr_int *ncomp, const qr_int *ids, \
      const qr_int *ld, qr_int *topt, const qr_int *phase, const qr_int *nfw, const qr_int *chem,                 \
      const qr_int *chem_rec, const qr_logical *ff1, const qr_logical *ff2, const qr_int *volflag,                \
      const qr_int *code, const qr_int *sat, const qr_int *flowdir, const qr_int *zone, const double *pf,         \
      const double *mf, const double *vf, const double *df
extern "C" {
void KAV_HX1_ZONE_NMZ(const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp, const qr_int* ids,
                      const qr_int* ld, const qr_int* nsol, qr_int* topt, const qr_int* gen, const qr_int* phase,
                      const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec, const qr_int* code,
                      const qr_int* flowdir, const qr_int* zone, qr_int* nvar, qr_int* neq, qr_int* nnz);
void KAV_HTXCH_ZONE_NMZ(const qr_int* flowdir, const qr_int* zone, qr_int* nvar, qr_int* neq, qr_int* nnz);
void KAV_HX1_ZONE_RES(const char* model, const double* x, double* f, QRORB_HX1_ZONE_PARAMS, double* rec_l,
                      double* rec_v, double* rec_w, double* phi_l, double* phi_v, double* phi_w, double* kval,
                      double* dslot, double* chemwork, const void* word36, const void* word37, qr_int* ierr,
                      qr_len model_len);
void G_KAV_HX1_ZONE_RES(const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x,
                        double* f, double* g_f, const qr_int* ldg_f, QRORB_HX1_ZONE_PARAMS, double* rec_l,
                        double* g_rec_l, const qr_int* ldg_rec_l, double* rec_v, double* g_rec_v,
                        const qr_int* ldg_rec_v, double* rec_w, double* g_rec_w, const qr_int* ldg_rec_w,
                        double* phi_l, double* g_phi_l, const qr_int* ldg_phi_l, double* phi_v, double* g_phi_v,
                        const qr_int* ldg_phi_v, double* phi_w, double* g_phi_w, const qr_int* ldg_phi_w,
                        double* kval, double* g_kval, const qr_int* ldg_kval, double* dslot, double* chemwork,
                        double* g_chemwork, const qr_int* ldg_chemwork, const void* word36, const void* word37,
                        qr_int* ierr, qr_len model_len);
void KAV_HTXCH_ZONE_RES(const char* model, const double* x, double* f, qr_int* row, const qr_int* gen,
                        const qr_int* flowdir, const qr_int* lmmode, const qr_int* ftflag, const void* word9,
                        const qr_int* zone, const double* df, const double* scale, const double* thr,
                        const void* word14, const void* word15, const void* word16, const void* word17,
                        qr_len model_len);
void G_KAV_HTXCH_ZONE_RES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                          const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, qr_int* row,
                          const qr_int* gen, const qr_int* flowdir, const qr_int* lmmode, const qr_int* ftflag,
                          const void* word9, const qr_int* zone, const double* df, const double* scale,
                          const double* thr, const void* word14, const void* word15, const void* word16,
                          const void* word17, qr_len model_len);
}
