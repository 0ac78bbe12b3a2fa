// The two-side exchanger's pieces shared between its entry points: the exchanger as its sizes,
// positions and residuals see it (two sides and the exchanger's own options), its words by name
// and the residual body's two runs. The derivative twin G_KAV_HTXCHRES is declared here (not
// exported).
#pragma once

#include <cstdint>

#include "framework/io_policy.h"
#include "models/exchangers/side.h"
#include "qrorb/htxch.h"
#include "qrorb/option_words.h"

namespace qrorb::exchangers::htxch {

// Words of the packed copies that the exchanger rows read (counted from 1): the hot copy's word k
// is side word k of the copy list, the cold copy one word behind.
enum CopyWord : int {
  kCopyInTemp = 2,
  kCopyTotMass = 22,
  kCopyTotStd = 23,
  kCopyTotMole = 24,
  kCopyOutTemp = 29,
  kCopyDeltaT = 43
};
inline Int hot_word(int k) { return HTXCH_HOT_IDX[k - 1]; }
inline Int cold_word(int k) { return HTXCH_COLD_IDX[k]; }

// The side words of the packed copies, in copy order.
inline constexpr int kCopied[][2] = {{30, 35},   {42, 69},   {80, 87},   {96, 111},
                                     {118, 133}, {151, 157}, {160, 171}, {174, 180}};
inline constexpr int kResistCopy = 45;  // copy word of side word 98

struct Exchanger {
  Side hot, cold;
  Int specific_duty = 0, flowdir = 1, zone = 0, ftflag = 0, ucode = 0;
  Int zone_given = 0;  // the zone record offset the host handed over (zone: 0 when it is not valid)
  // Residuals only.
  Int lmmode = 1;
  double uf_hot = 1.0, uf_cold = 1.0, scale = 1.0, thr = 0.0;
  bool present_hot() const { return hot.ncomp[0] > 0; }
  bool present_cold() const { return cold.ncomp[0] > 0; }
  Int W() const { return hot.gen[GEN_OPT_CLIPPED]; }
};

// Completes an exchanger whose sides and options are set: each side's code, specific-duty flag,
// zone option and zone record (the record checked once, 0 when it is not valid).
void finish(Exchanger& ex);

void sizes(const Exchanger& ex, Int& nvar, Int& neq, Int& nnz);
// Places the exchanger after p (last used), filling the three position records.
void place(Int& p, const Exchanger& ex);

struct Call {
  const char* model = nullptr;
  qr_len model_len = 0;
  const Int* in_ld = nullptr;
  Int lun = 6;
  Int* ierr = nullptr;
};

void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Exchanger& ex, const Call& c);
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Exchanger& ex, const Call& c);

// The exchanger from the residual entry points' arguments (QRORB_HTXCH_RES_GROUP and
// QRORB_HTXCH_RES_OPTIONS).
Exchanger from_residual_args(QRORB_HTXCH_RES_GROUP(h_), QRORB_HTXCH_RES_GROUP(c_), QRORB_HTXCH_RES_OPTIONS);
#define QRORB_HTXCH_RES_GROUP_ARGS(p)                                                                         \
  p##nss, p##ssrec, p##ncomp, p##ids, p##ld, p##gen, p##topt, p##phase, p##nfw, p##chem, p##chem_rec, p##ff1, \
      p##ff2, p##pf, p##volflag, p##mf, p##uf, p##vf, p##sat, p##resist
#define QRORB_HTXCH_RES_OPTION_ARGS                                                                            \
  specific_duty, flowdir, zone, lmmode, ftflag, zone_word, ucode, h_basis, c_basis, df, scale, thr, in_counts, \
      in_ids, in_ld

}  // namespace qrorb::exchangers::htxch

extern "C" void G_KAV_HTXCHRES(const qr_int* g_p, const char* model, const qr_int* nvar, const double* x,
                               const double* g_x, const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f,
                               QRORB_HTXCH_RES_GROUP(h_), QRORB_HTXCH_RES_GROUP(c_), QRORB_HTXCH_RES_OPTIONS,
                               double* rec1, double* g_rec1, const qr_int* ldg_rec1, double* rec2, double* g_rec2,
                               const qr_int* ldg_rec2, double* rec3, double* g_rec3, const qr_int* ldg_rec3,
                               double* phi1, double* g_phi1, const qr_int* ldg_phi1, double* phi2, double* g_phi2,
                               const qr_int* ldg_phi2, double* phi3, double* g_phi3, const qr_int* ldg_phi3,
                               double* kval, double* g_kval, const qr_int* ldg_kval, double* dslot, double* chemwork,
                               double* g_chemwork, const qr_int* ldg_chemwork, const void* pass69, const qr_int* lun,
                               qr_int* ierr, qr_len model_len);
extern "C" void G_KAV_HTXCHMAPP(const qr_int* g_p, const double* d, const double* g_d, const qr_int* ldg_d,
                                const double* thr, double* out, double* g_out);
