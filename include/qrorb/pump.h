/* Pump (PUMP): a liquid stream raised in pressure, with efficiency, head and required-suction-head
   curves and the power relations between drive, shaft and fluid. GEN_OPT word 29 (counted from 0)
   selects the form: 0 the short form (one liquid substream, fixed curves), otherwise the full form
   (inlet mixing, solids, substreams, a flashed outlet, affinity-scaled curves, a suction-head block
   with its own flash, work streams); in the full form word 29 = 1 writes the power relations with
   efficiencies as fractions, any other value in percent.

   PUMP_IDX: 104 words; PUMP_IDX[k - 1] is word k (counted from 1), words 1 to 101 hold 1-based
   positions of the instance placed last, a word a form does not place keeps its value:
     1-6 inlet molar flow, T, P, H, V, first mole fraction   7-12 the same of the current substream
     13 solid fraction  14-19 solid substream (flow .. composition)  20 solid composition sum
     21-26 true-species copy of 1-6   27 inlet volumetric flow   28 first inlet work stream
     29 outlet work stream   30 total work   31-38 outlet mass flow, volumetric flow, molar flow,
     T, P, H, V, composition   39-46 the same of the current substream   47 molecular weight
     48-55 true-species copy of 31-38   56 temperature rise   57 pressure rise   58 pressure ratio
     59 speed   60 reference speed   61 curve scale factor   62-65 efficiency cubic coefficients
     66 efficiency exponent   67 efficiency   68 efficiency offset   69 drive efficiency
     70-73 head cubic coefficients   74 head exponent   75 head   76 head offset
     77-80 required-suction-head coefficients   81 required suction head   82 suction line area
     83 extra suction head   84 suction flash pressure   85, 86 suction feed enthalpy and volume
     87 the suction flash block's VFRACX   88-93 true-species copy of the suction feed
     94 available suction head   95 suction head margin   96 drive power   97 shaft power
     98 hydraulic power   99-101 the outlet flash block's VFRACX, OUT_LMOLE, OUT_WMOLE.

   Curve forms: below 0 a spline table of |form| points (knots rising strictly), 1 a cubic, 0 none,
   anything else an error box and error counter + 1. */
#ifndef QRORB_PUMP_H
#define QRORB_PUMP_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

#define PUMP_IDX_WORDS 104
QRORB_API extern qr_int PUMP_IDX[PUMP_IDX_WORDS];

/* Variables, equations and nonzeros of one instance into NVAR, NEQ, NNZ. THERMO_OPT word 2 is
   changed during the call and restored. Argument 11 is not read. */
QRORB_API void KAV_PUMPNMZ(const qr_int* gen_opt, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                           const qr_int* chem, const qr_int* chem_rec, const qr_int* nss, const qr_int* ssrec,
                           const qr_int* ncomp, const qr_int* ids, const void* unused11, const qr_int* volflag,
                           const qr_int* nocurve, const qr_int* speedflag, const qr_int* eff_form,
                           const qr_int* head_form, const qr_int* npsh_form, const qr_int* suction,
                           const qr_int* suction_phase, const qr_int* suction_nfw, const double* line_area,
                           const double* extra_head, qr_int* nvar, qr_int* neq, qr_int* nnz);

/* Places the instance's variables after POS (in: last position taken; out: the last taken) into
   PUMP_IDX. */
QRORB_API void KAV_PUMPIDX(qr_int* pos, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp,
                           const qr_int* inlet_counts, const qr_int* inlet_ids, const qr_int* ld, qr_int* thermo_opt,
                           const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec,
                           const qr_int* gen_opt, const qr_int* volflag, const qr_int* speedflag,
                           const qr_int* nocurve, const qr_int* eff_form, const qr_int* head_form,
                           const qr_int* npsh_form, const qr_int* suction, const qr_int* suction_phase,
                           const qr_int* suction_nfw, const double* line_area, const double* extra_head);

/* Points words 7-12 and 39-46 of PUMP_IDX at substream J. Arguments 3, 5 and 6 are not read. */
QRORB_API void KAV_PUMPIDX1(const qr_int* j, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp,
                            const void* unused5, const void* unused6);

/* The curves: EFF = c(Q/N); HEAD = c(Q/N) N N S S; the affinity forms r^EXPO c(xr) with
   xr = Q NREF SREF / (N S) and r = N S / (NREF SREF). C: four cubic coefficients; F, X, D: the
   spline table's values, knots and slopes. The single-speed forms write their boxes to LUN1 and
   LUN2, the affinity forms to LUN2. */
QRORB_API void KAV_PUMPEFF(const qr_int* form, const double* c, const double* f, const double* x, const double* d,
                           const double* q, const double* n, double* eff, const char* name, const qr_int* lun1,
                           const qr_int* lun2, qr_int* ierr, qr_len name_len);
QRORB_API void KAV_PUMPHD(const qr_int* form, const double* c, const double* f, const double* x, const double* d,
                          const double* q, const double* n, const double* s, double* head, const char* name,
                          const qr_int* lun1, const qr_int* lun2, qr_int* ierr, qr_len name_len);
QRORB_API void KAV_PUMPEFF2(const qr_int* form, const double* c, const double* f, const double* x, const double* d,
                            const double* q, const double* n, const double* nref, const double* s, const double* sref,
                            const double* expo, double* eff, const char* name, const qr_int* lun1, const qr_int* lun2,
                            qr_int* ierr, qr_len name_len);
QRORB_API void KAV_PUMPHD2(const qr_int* form, const double* c, const double* f, const double* x, const double* d,
                           const double* q, const double* n, const double* nref, const double* s, const double* sref,
                           const double* expo, double* head, const char* name, const qr_int* lun1, const qr_int* lun2,
                           qr_int* ierr, qr_len name_len);

/* The pump's residual arguments 4 to 66 (QRORB_PUMP_ARGS), as KAV_PUMPRES and KAV_PUMPJAC take
   them: stream tables, options, factors, curve flags and tables, property scratch. */
#define QRORB_PUMP_PARAMS                                                                                            \
  const qr_int *nss, const qr_int *ssrec, const qr_int *ncomp, const qr_int *ids, const qr_int *inlet_counts,        \
      const qr_int *inlet_ids, const qr_int *ld, qr_int *thermo_opt, qr_int *phase, const qr_int *nfw,               \
      const qr_int *chem, const qr_int *chem_rec, const qr_logical *ff1, const qr_logical *ff2, const double *massf, \
      const double *volf, const double *pressf, const double *headf, const double *enthf, const double *eff_scale,   \
      const double *head_flow_scale, const double *head_scale, const double *npsh_flow_scale,                        \
      const double *npsh_scale, const double *line_area, const double *extra_head, const void *unused30,             \
      const void *unused31, const qr_int *speedflag, const qr_int *nocurve, const qr_int *eff_basis,                 \
      const qr_int *eff_form, double *eff_c, const double *eff_f, const double *eff_x, const double *eff_d,          \
      const qr_int *head_basis, const qr_int *head_form, double *head_c, const double *head_f, const double *head_x, \
      const double *head_d, const qr_int *suction, const qr_int *suction_phase, const qr_int *suction_nfw,           \
      const qr_int *npsh_basis, const qr_int *npsh_form, double *npsh_c, const double *npsh_f, const double *npsh_x, \
      const double *npsh_d, const qr_int *gen_opt, const qr_int *volflag, const qr_int *powerflag, double *rec1,     \
      double *rec2, double *rec3, double *phi1, double *phi2, double *phi3, double *kval, double *dslot,             \
      double *chemwork

/* Residuals of one instance into F (rows from 1). The short form sets PHASE to -1; a cubic curve of
   the full form overwrites its coefficients with the scaled model variables. */
QRORB_API void KAV_PUMPRES(const char* model, const double* x, double* f, QRORB_PUMP_PARAMS, const qr_int* lun1,
                           const qr_int* lun2, qr_int* ierr, qr_len model_len);

/* The Jacobian in the host's pattern order by derivative passes within WORK (ADWS words); the
   residuals into F. NTHR and LCHEM (the lengths of a property record and of the chemistry work
   vector) size the work blocks only. Boxes go to LUN2. */
QRORB_API void KAV_PUMPJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                           double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                           const qr_int* joff, double* work, const qr_int* adws, const qr_int* nthr,
                           QRORB_PUMP_PARAMS, const qr_int* lchem, const qr_int* lun1, const qr_int* lun2,
                           qr_int* ierr, qr_len model_len);

QRORB_END_DECLS

#endif
