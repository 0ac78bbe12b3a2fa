// The exchanger side block: one side of the two-side exchanger, or one stream of the multistream
// exchanger. An inlet (optionally the product of the inlet-mixing block), an outlet with the same
// flows and composition, optional solids, true-species copies, a saturation point, a resistance
// law, heat streams, specific duties and zone profile points.
//
// Callers describe the side once (Side), size it (side_sizes), place it into words 30 to 180 of
// HTXCH_BOTH_IDX (side_place) and write its rows on the residual body's I/O policy
// (side_rows). The C routines KAV_HX1NMZ, KAV_HX1IDX, KAV_HX1RES and G_KAV_HX1RES are thin
// adapters of these (internal: not exported).
#pragma once

#include <cstdint>

#include "framework/io_policy.h"
#include "models/common/substreams.h"
#include "qrorb/export.h"
#include "qrorb/htxch.h"

namespace qrorb::exchangers {

using Int = std::int64_t;

// Word k (counted from 1) of HTXCH_BOTH_IDX.
inline Int B(int k) { return HTXCH_BOTH_IDX[k - 1]; }
inline void set_word(int k, Int v) { HTXCH_BOTH_IDX[k - 1] = v; }

// Words of the side, counted from 1, by name (the layout is in qrorb/htxch.h and side_place).
enum SideWord : int {
  kDuty = 29,
  kInMole = 30,
  kInTemp = 31,
  kInPres = 32,
  kInEnth = 33,
  kInMvol = 34,
  kInComp = 35,
  kCurInMole = 36,
  kCurInEnth = 39,
  kCurInMvol = 40,
  kCurInComp = 41,
  kSolFrac = 42,
  kSolMole = 43,
  kSolTemp = 44,
  kSolPres = 45,
  kSolEnth = 46,
  kSolMvol = 47,
  kSolComp = 48,
  kSolSum = 49,
  kTruIn = 50,
  kHeatIn = 56,
  kTotMass = 57,
  kTotStd = 58,
  kTotMole = 59,
  kOutMass = 60,
  kOutVolu = 61,
  kOutStd = 62,
  kOutMole = 63,
  kOutTemp = 64,
  kOutPres = 65,
  kOutEnth = 66,
  kOutMvol = 67,
  kOutComp = 68,
  kMw = 69,
  kCurOutMass = 70,
  kCurOutVolu = 71,
  kCurOutStd = 72,
  kCurOutMole = 73,
  kCurOutTemp = 74,
  kCurOutPres = 75,
  kCurOutEnth = 76,
  kCurOutMvol = 77,
  kCurOutComp = 78,
  kCurMw = 79,
  kTruOut = 80,
  kCurTruOut = 88,
  kDeltaT = 96,
  kDeltaP = 97,
  kResist = 98,
  kHeatOut = 99,
  kOutFlash = 100,
  kSatDelta = 101,
  kSatTemp = 102,
  kSatPres = 103,
  kSatEnth = 104,
  kSatMvol = 105,
  kSatTru = 106,
  kCurSatTru = 112,
  kSatFlash = 118,
  kHeatPair = 119,
  kSpecMass = 120,
  kSpecMole = 121,
};

// One side as sizes, positions and residuals see it. Pointers are the host's arrays.
struct Side {
  Int nss = 1, ssrec = 0, ld = 1;
  const Int* ncomp = nullptr;  // nss + 1 entries: the last is the solid substream's count
  const Int* ids = nullptr;
  const Int* in_counts = nullptr;  // the inlet-mixing block's tables
  const Int* in_ids = nullptr;
  const Int* gen = nullptr;
  Int* topt = nullptr;
  Int phase = 0, nfw = 0, chem = 0, chem_rec = 0, volflag = 0;
  Int code = 1;  // 1 hot (duty counted positive), otherwise cold
  Int sat = 0, resist = 0, specific_duty = 0, zone_opt = 1, zone = 0, basis = 0;
  // The zone profile at equal duty steps without special points, whatever the record's mode and
  // special points (the multistream exchanger has no other side whose profile they would read).
  bool even_profile = false;
  // Residuals only.
  qr_logical ff1 = 0, ff2 = 0;
  double pf = 1.0, mf = 1.0, vf = 1.0, df = 1.0;
};

// The outlet's effective phase code and chemistry flag by the saturation code.
struct Effective {
  Int phase = 0, chem = 0;
};
Effective effective(const Side& s);

using models::mixed_substream;
// Number of the first n substreams that have components.
Int with_components(Int n, const Int* ncomp);
// The first of the n substreams with components (0: none). Its outlet takes the temperature
// change and pressure drop; every later one is tied to its temperature and pressure.
Int first_with_components(Int n, const Int* ncomp);
using models::stream_length;
// The six entrainment modes of the outlet flash (GEN_OPT words 14, 15, 18, 16, 17, 19).
void outlet_modes(const Int* gen, Int* m);

// Variables, equations and nonzeros of a flash-with-entrainment block of the side's stream: the
// outlet (nss substreams, its modes) or a one-substream state at the side's own phase (no modes):
// the saturation state and the zone profile's points, whose further substreams are one phase in
// the state's own rows (a state has one temperature and pressure, and a true-species block for its
// first substream alone).
struct FlashCounts {
  Int v = 0, e = 0, z = 0;
};
FlashCounts outlet_flash_counts(const Side& s, const Effective& eff);
FlashCounts own_flash_counts(const Side& s);

// Adds the side's counts to the totals; places it after p (last used) into words 30-180.
void side_sizes(const Side& s, Int& nvar, Int& neq, Int& nnz);
void side_place(Int& p, const Side& s);

// What the residual rows take besides the side: the model name, the row counter, the property
// work space and the error counter of the property calls.
struct SideCall {
  const char* model = nullptr;
  qr_len model_len = 0;
  Int* row = nullptr;
  Int lun = 6;
  Int* ierr = nullptr;
};

void side_rows(const io::Plain& io, const io::Work<io::Plain>& w, const Side& s, const SideCall& c);
void side_rows(const io::Twin& io, const io::Work<io::Twin>& w, const Side& s, const SideCall& c);

}  // namespace qrorb::exchangers

// The C routines of the side (internal to the library). Argument lists as the exchangers hand
// them over; KAV_HX1RES and its twin end with the error counter and the model name's length.
extern "C" {
void KAV_HX1NMZ(const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp, const qr_int* ids,
                const qr_int* in_counts, const qr_int* in_ids, const qr_int* ld, const qr_int* gen, qr_int* topt,
                const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec,
                const qr_int* volflag, const qr_int* code, const qr_int* sat, const qr_int* resist,
                const qr_int* specific_duty, const qr_int* zone_opt, const qr_int* zone, const qr_int* basis,
                qr_int* nvar, qr_int* neq, qr_int* nnz);
void KAV_HX1IDX(qr_int* pos, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp, const qr_int* ids,
                const qr_int* in_counts, const qr_int* in_ids, const qr_int* ld, const qr_int* gen, qr_int* topt,
                const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec,
                const qr_int* volflag, const qr_int* code, const qr_int* sat, const qr_int* resist,
                const qr_int* specific_duty, const qr_int* zone, const qr_int* basis);

#define QRORB_HX1_SIDE_PARAMS                                                                                    \
  qr_int *row, const qr_int *nss, const qr_int *ssrec, const qr_int *ncomp, const qr_int *ids, const qr_int *ld, \
      const qr_int *gen, qr_int *topt, const qr_int *phase, const qr_int *nfw, const qr_int *chem,               \
      const qr_int *chem_rec, const qr_logical *ff1, const qr_logical *ff2, const qr_int *volflag,               \
      const qr_int *code, const qr_int *sat, const qr_int *resist, const qr_int *specific_duty,                  \
      const qr_int *zone_opt, const qr_int *zone, const qr_int *basis, const double *pf, const double *mf,       \
      const double *vf, const double *df
void KAV_HX1RES(const char* model, const double* x, double* f, QRORB_HX1_SIDE_PARAMS, double* rec_l, double* rec_v,
                double* rec_w, double* phi_l, double* phi_v, double* phi_w, double* kval, double* dslot,
                double* chemwork, const void* zone_word, const qr_int* lun, qr_int* ierr, qr_len model_len);
void G_KAV_HX1RES(const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x,
                  double* f, double* g_f, const qr_int* ldg_f, QRORB_HX1_SIDE_PARAMS, double* rec_l, double* g_rec_l,
                  const qr_int* ldg_rec_l, double* rec_v, double* g_rec_v, const qr_int* ldg_rec_v, double* rec_w,
                  double* g_rec_w, const qr_int* ldg_rec_w, double* phi_l, double* g_phi_l, const qr_int* ldg_phi_l,
                  double* phi_v, double* g_phi_v, const qr_int* ldg_phi_v, double* phi_w, double* g_phi_w,
                  const qr_int* ldg_phi_w, double* kval, double* g_kval, const qr_int* ldg_kval, double* dslot,
                  double* chemwork, double* g_chemwork, const qr_int* ldg_chemwork, const void* zone_word,
                  const qr_int* lun, qr_int* ierr, qr_len model_len);
}
