// The compressor's named internal routines (not exported): thin C adapters over the templates the
// residual body runs, so each block can be called on its own with its own argument list. Each
// G_ twin is the same template on io::Twin (or ad::Fwd for the curves).
//
//   KAV_COMPR_CURVNZ                  curve_counts (compr_curve_counts.h)
//   KAV_COMPR_ISEN, G_...             isentropic_rows (compr_isentropic.h)
//   KAV_COMPR_ISEN2, G_...            reference_state_rows (compr_isentropic.h)
//   KAV_COMPR_POLY, G_...             polytropic_rows (compr_polytropic.h)
//   KAV_COMPR_ENTR, G_...             entropy_method_rows (compr_entropy_method.h)
//   KAV_COMPR_USHEAD, G_...           path_section_rows (compr_path_sections.h)
//   KAV_COMPR_PROPEQ, G_...           property_rows (compr_property_rows.h)
//   KAV_COMPR_PROPNMZ                 property_block_sizes (compr_property_block.h)
//   KAV_COMPR_HEADCRV, EFFCRV, G_...  line_curve_value (compr_curves.h)
//   KAV_COMPR_SURGECRV, G_...         surge_value (compr_curves.h)
//
// The method blocks read their positions from COMPR_IDX, which KAV_COMPRIDX fills first. The
// twins of the blocks that call the flash block (ISEN, ISEN2, ENTR, USHEAD) take WORK with its
// derivative array and leading dimension after it: the flash block's chemistry carries
// derivatives through it. DX's derivative array is accepted and left alone: the property
// calls' derivatives come through the records.
#pragma once

#include "qrorb/export.h"

// X, NROW, F, THERMO_OPT, GEN_OPT and the outlet's phase code, free-water index, chemistry flag
// and chemistry record.
#define QRORB_COMPR_BLOCK_STATE                                                                             \
  const double *x, qr_int *nrow, double *f, qr_int *thermo_opt, const qr_int *gen_opt, const qr_int *phase, \
      const qr_int *nfw, const qr_int *chem, const qr_int *chemrec
#define QRORB_COMPR_BLOCK_WORK                                                                             \
  const qr_int *ncomp, const qr_int *comps, const qr_int *ncmax, double *res1, double *res2, double *res3, \
      double *phi1, double *phi2, double *phi3, double *kval, double *dx, double *work

#define QRORB_G_COMPR_BLOCK_STATE                                                                                   \
  const qr_int *g_p, const double *x, const double *g_x, const qr_int *ldg_x, qr_int *nrow, double *f, double *g_f, \
      const qr_int *ldg_f, qr_int *thermo_opt, const qr_int *gen_opt, const qr_int *phase, const qr_int *nfw,       \
      const qr_int *chem, const qr_int *chemrec
#define QRORB_G_COMPR_BLOCK_WORK                                                                                  \
  const qr_int *ncomp, const qr_int *comps, const qr_int *ncmax, double *res1, double *g_res1,                    \
      const qr_int *ldg_res1, double *res2, double *g_res2, const qr_int *ldg_res2, double *res3, double *g_res3, \
      const qr_int *ldg_res3, double *phi1, double *g_phi1, const qr_int *ldg_phi1, double *phi2, double *g_phi2, \
      const qr_int *ldg_phi2, double *phi3, double *g_phi3, const qr_int *ldg_phi3, double *kval, double *g_kval, \
      const qr_int *ldg_kval, double *dx, double *g_dx, const qr_int *ldg_dx, double *work
#define QRORB_G_COMPR_FLASH_WORK QRORB_G_COMPR_BLOCK_WORK, double *g_work, const qr_int *ldg_work

extern "C" {

// Speed present, number of speed-line speeds and diameter present from the curve and loss records.
void KAV_COMPR_CURVNZ(const qr_int* headcrv, const qr_int* effcrv, const qr_int* surgecrv, const qr_int* lossrec,
                      qr_int* speed, qr_int* line_speeds, qr_int* diameter);

// The method blocks: rows appended after NROW, which returns the last row written.
void KAV_COMPR_ISEN(QRORB_COMPR_BLOCK_STATE, const qr_int* method, const qr_int* mode, QRORB_COMPR_BLOCK_WORK);
void KAV_COMPR_ISEN2(QRORB_COMPR_BLOCK_STATE, const qr_int* method, const qr_int* mode, QRORB_COMPR_BLOCK_WORK);
void KAV_COMPR_POLY(QRORB_COMPR_BLOCK_STATE, const qr_int* method, const qr_int* kopt, QRORB_COMPR_BLOCK_WORK);
void KAV_COMPR_ENTR(QRORB_COMPR_BLOCK_STATE, const qr_int* method, QRORB_COMPR_BLOCK_WORK);
void KAV_COMPR_USHEAD(const double* x, qr_int* nrow, double* f, qr_int* thermo_opt, const qr_int* gen_opt,
                      const double* hpar, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                      const qr_int* chemrec, const qr_int* npoint, QRORB_COMPR_BLOCK_WORK);

void G_KAV_COMPR_ISEN(QRORB_G_COMPR_BLOCK_STATE, const qr_int* method, const qr_int* mode, QRORB_G_COMPR_FLASH_WORK);
void G_KAV_COMPR_ISEN2(QRORB_G_COMPR_BLOCK_STATE, const qr_int* method, const qr_int* mode, QRORB_G_COMPR_FLASH_WORK);
void G_KAV_COMPR_POLY(QRORB_G_COMPR_BLOCK_STATE, const qr_int* method, const qr_int* kopt, QRORB_G_COMPR_BLOCK_WORK);
void G_KAV_COMPR_ENTR(QRORB_G_COMPR_BLOCK_STATE, const qr_int* method, QRORB_G_COMPR_FLASH_WORK);
void G_KAV_COMPR_USHEAD(const qr_int* g_p, const double* x, const double* g_x, const qr_int* ldg_x, qr_int* nrow,
                        double* f, double* g_f, const qr_int* ldg_f, qr_int* thermo_opt, const qr_int* gen_opt,
                        const double* hpar, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                        const qr_int* chemrec, const qr_int* npoint, QRORB_G_COMPR_FLASH_WORK);

// The phase property block of a split state. SPLIT (the position before the state's flash block)
// is advanced over that block; BLOCK (the position before the block's variables) returns the
// mixture variable's position; NROW the last row written. The codes are the flash block's mass-
// and volume-flow flags and its six entrainment modes. Records and fugacity vectors: vapour side,
// liquid, third slot and salts. WORK is handed through unread.
#define QRORB_COMPR_PROPEQ_HEAD                                                                                 \
  qr_int *split, qr_int *block, qr_int *nrow, const qr_int *nc, const qr_int *comps, qr_int *thermo_opt,        \
      const qr_int *gen_opt, const char *name, const qr_int *evaluate, const qr_int *phase, const qr_int *nfw,  \
      const qr_int *chem, const qr_int *chemrec, const qr_int *mass, const qr_int *volume, const qr_int *mode1, \
      const qr_int *mode2, const qr_int *mode3, const qr_int *mode4, const qr_int *mode5, const qr_int *mode6
void KAV_COMPR_PROPEQ(QRORB_COMPR_PROPEQ_HEAD, const double* x, double* f, const qr_int* flow, const qr_int* temp,
                      const qr_int* pres, double* rec_v, double* rec_l, double* rec_w, double* phi_v, double* phi_l,
                      double* phi_w, double* kval, double* dx, double* work, qr_len name_len);
#define QRORB_G_COMPR_PROPEQ_PARAMS                                                                                \
  const qr_int *g_p, QRORB_COMPR_PROPEQ_HEAD, const double *x, const double *g_x, const qr_int *ldg_x, double *f,  \
      double *g_f, const qr_int *ldg_f, const qr_int *flow, const qr_int *temp, const qr_int *pres, double *rec_v, \
      double *g_rec_v, const qr_int *ldg_rec_v, double *rec_l, double *g_rec_l, const qr_int *ldg_rec_l,           \
      double *rec_w, double *g_rec_w, const qr_int *ldg_rec_w, double *phi_v, double *g_phi_v,                     \
      const qr_int *ldg_phi_v, double *phi_l, double *g_phi_l, const qr_int *ldg_phi_l, double *phi_w,             \
      double *g_phi_w, const qr_int *ldg_phi_w, double *kval, double *g_kval, const qr_int *ldg_kval, double *dx,  \
      double *g_dx, const qr_int *ldg_dx, double *work, qr_len name_len
void G_KAV_COMPR_PROPEQ(QRORB_G_COMPR_PROPEQ_PARAMS);
// Adds the block's counts for the named property on that state to NVAR, NEQ and NNZ.
void KAV_COMPR_PROPNMZ(const qr_int* nc, const char* name, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                       const qr_int* chemrec, qr_int* nvar, qr_int* neq, qr_int* nnz, qr_len name_len);

// The curves: one value into RESULT, nothing else written; a record whose coefficients or table
// the form cannot read leaves RESULT as it was. Head and efficiency: coefficients K x L (K = word
// 5, L = word 7), speeds S L reals. Surge: word 5 coefficients, S the speeds KAV_COMPRIDX placed
// (COMPR_IDX word 37 of them; a tabulated surge curve reads no more).
void KAV_COMPR_HEADCRV(const qr_int* rec, const double* coef, const double* q, const double* m, const double* n,
                       const double* s, const double* d, const qr_int* mode, const double* c, const double* delta,
                       const double* theta, double* result);
void KAV_COMPR_EFFCRV(const qr_int* rec, const double* coef, const double* q, const double* m, const double* n,
                      const double* s, const double* d, const qr_int* mode, const double* c, const double* delta,
                      const double* theta, double* result);
void KAV_COMPR_SURGECRV(const qr_int* rec, const double* coef, const double* n, const double* s, const double* d,
                        const double* mw, const double* v, const qr_int* mode, const double* c, const double* delta,
                        const double* theta, double* result);

#define QRORB_G_COMPR_LINE_CURVE_PARAMS                                                                         \
  const qr_int *g_p, const qr_int *rec, const double *coef, const double *g_coef, const qr_int *ldg_coef,       \
      const double *q, const double *g_q, const qr_int *ldg_q, const double *m, const double *g_m,              \
      const qr_int *ldg_m, const double *n, const double *g_n, const qr_int *ldg_n, const double *s,            \
      const double *g_s, const qr_int *ldg_s, const double *d, const double *g_d, const qr_int *ldg_d,          \
      const qr_int *mode, const double *c, const double *delta, const double *g_delta, const qr_int *ldg_delta, \
      const double *theta, const double *g_theta, const qr_int *ldg_theta, double *result, double *g_result,    \
      const qr_int *ldg_result
void G_KAV_COMPR_HEADCRV(QRORB_G_COMPR_LINE_CURVE_PARAMS);
void G_KAV_COMPR_EFFCRV(QRORB_G_COMPR_LINE_CURVE_PARAMS);
#define QRORB_G_COMPR_SURGE_CURVE_PARAMS                                                                        \
  const qr_int *g_p, const qr_int *rec, const double *coef, const double *g_coef, const qr_int *ldg_coef,       \
      const double *n, const double *g_n, const qr_int *ldg_n, const double *s, const double *g_s,              \
      const qr_int *ldg_s, const double *d, const double *g_d, const qr_int *ldg_d, const double *mw,           \
      const double *g_mw, const qr_int *ldg_mw, const double *v, const double *g_v, const qr_int *ldg_v,        \
      const qr_int *mode, const double *c, const double *delta, const double *g_delta, const qr_int *ldg_delta, \
      const double *theta, const double *g_theta, const qr_int *ldg_theta, double *result, double *g_result,    \
      const qr_int *ldg_result
void G_KAV_COMPR_SURGECRV(QRORB_G_COMPR_SURGE_CURVE_PARAMS);

}  // extern "C"
