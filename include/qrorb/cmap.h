/* Component mapper (CMAP): one stream described by an inlet component list turned into a stream
   described by an outlet list, each outlet component fed by mapping slots from inlet components.

   Tables: the inlet and outlet counts n_s and m_s, one word per substream; the by-outlet row
   pointers hold list capacity + 1 words per substream, the split-variable numbers MAX_MAPSLOT
   words per substream, the distribution codes list capacity words per substream. An atom-presence
   text holds "*" in characters 1 to 5 for C, H, O, N, S and in character 6 the character whose
   code is the number of "*". THERMO_OPT records are 75 words long; the inlet-mixing block's record
   is the second.

   CMAP_IDX: 85 words of 1-based positions within the instance, word w in CMAP_IDX[w - 1]; the
   constants below are array indices. A block the configuration lacks is at position 1. */
#ifndef QRORB_CMAP_H
#define QRORB_CMAP_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

#define CMAP_IDX_WORDS 85
#define CMAP_TOPT_STRIDE 75
#define CMAP_OPT_WORDS 13
#define CMAP_IDX_IN_MOLE 0     /* words 1 to 6: inlet substream 1: flow, T, P, H, V, first x */
#define CMAP_IDX_FEED_MOLE 6   /* words 7 to 12: the inlet's second set (else words 1 to 6) */
#define CMAP_IDX_INK_MOLE 12   /* words 13 to 18: inlet substream b */
#define CMAP_IDX_IN_MW 18      /* word 19: inlet molecular weight per substream */
#define CMAP_IDX_IN_MASS 19    /* word 20: inlet mass flow */
#define CMAP_IDX_IN_CMASS 20   /* word 21: inlet component mass flows */
#define CMAP_IDX_INK_CMASS 21  /* word 22: those of substream b */
#define CMAP_IDX_SPLIT 22      /* word 23: split fractions */
#define CMAP_IDX_IN_HFLOW 23   /* word 24: inlet enthalpy flow */
#define CMAP_IDX_OUT_HFLOW 24  /* word 25: outlet enthalpy flow */
#define CMAP_IDX_QAPP 25       /* word 26: apparent heat */
#define CMAP_IDX_DT 26         /* word 27: temperature change */
#define CMAP_IDX_DP 27         /* word 28: pressure change */
#define CMAP_IDX_OUT_MW 28     /* word 29: outlet molecular weight per substream */
#define CMAP_IDX_OUT_MASS 29   /* words 30 to 36: outlet substream 1: mass, flow, T, P, H, V, first x */
#define CMAP_IDX_OUT2_MASS 36  /* words 37 to 43: the outlet's second set (else words 30 to 36) */
#define CMAP_IDX_OUTK_MASS 43  /* words 44 to 50: outlet substream b */
#define CMAP_IDX_OUT_CMASS 50  /* word 51: outlet component mass flows */
#define CMAP_IDX_OUTK_CMASS 51 /* word 52: those of substream b */
#define CMAP_IDX_REL_W 52      /* word 53: relative weight fractions */
#define CMAP_IDX_W_OVER_MW 53  /* word 54: sums of weight fraction over molecular weight */
#define CMAP_IDX_REL_M 54      /* word 55: relative mole fractions */
#define CMAP_IDX_CALC_MW 55    /* word 56 */
#define CMAP_IDX_CALC_SG 56    /* word 57 */
#define CMAP_IDX_REL_V 57      /* word 58: relative volume fractions */
#define CMAP_IDX_MABP 58       /* word 59 */
#define CMAP_IDX_VABP 59       /* word 60 */
#define CMAP_IDX_ATOM 60       /* word 61: calculated atom counts */
#define CMAP_IDX_DB_MW 61      /* words 62 to 65: database MW, SG, boiling point, atom counts */
#define CMAP_IDX_DIFF_MW 65    /* words 66 to 69: their differences */
#define CMAP_IDX_ATOM_MASS 69  /* word 70: atom mass-flow differences */
#define CMAP_IDX_ATOM_TOTAL 70 /* word 71: total per atom of the union */
#define CMAP_IDX_HEAT_IN 71    /* word 72: first inlet heat-stream duty */
#define CMAP_IDX_HEAT_BOTH 72  /* word 73: extra heat variable (else the apparent heat) */
#define CMAP_IDX_HEAT_OUT 73   /* word 74: last outlet heat-stream duty */
#define CMAP_IDX_DIST_KEEP 74  /* word 75: retained mass of distribution code 1 */
#define CMAP_IDX_DIST_REST 75  /* word 76: remaining mass, then the distribution weights */
#define CMAP_IDX_DIST_NORM 76  /* word 77 */
#define CMAP_IDX_KNOT 77       /* word 78: knot values */
#define CMAP_IDX_KNOT_T 78     /* word 79: knot temperatures */
#define CMAP_IDX_SKEW_T 79     /* word 80: skew temperature per outlet component */
#define CMAP_IDX_SKEW_M 80     /* word 81: skew multiplier per outlet component */
#define CMAP_IDX_KNOT_NORM 81  /* word 82: outlet mass normalisation */
#define CMAP_IDX_VFRACX 82     /* words 83 to 85: flash-block positions (flashed outlet only) */
#define CMAP_IDX_OUT_LMOLE 83
#define CMAP_IDX_OUT_WMOLE 84

QRORB_API extern qr_int CMAP_IDX[CMAP_IDX_WORDS];

/* Reads MODEL.cfg in CFGDIR (the name whose extension differs only in case when the exact name is
   absent) and fills the lists, tables, options and component data of one substream; the sizes
   last (unchanged when the reading stops with errors). The 12 lengths are those of arguments 1, 2,
   3, 13, 27, 28, 38, 39, 42, 45, 46 and 47. */
QRORB_API void KAV_CMAPCFG(const char* cfgdir, const char* model, char* title, const qr_int* ld,
                           const qr_int* max_mapslot, const qr_int* nopt, const qr_int* ntopt, qr_int* thermo_opt,
                           qr_int* phase, qr_int* nfw, qr_logical* thermchk, qr_logical* extflash, char* kvlfile,
                           qr_int* ncin, qr_int* ncout, qr_int* in_ids, qr_int* out_ids, double* mw_in,
                           double* mw_out, double* sg_in, double* sg_out, double* tb_in, double* tb_out,
                           double* atoms_in, double* atoms_out, double* atomic_weights, char* in_names,
                           char* out_names, qr_int* cmap_opt, qr_int* gen_opt, qr_int* in_rows, qr_int* targets,
                           qr_int* split_start, qr_int* out_rows, qr_int* sources, qr_int* split_var,
                           qr_int* relfac, char* atoms, char* atoms_all, double* massfac, double* hflowfac,
                           char* namelist, qr_int* slot_in, qr_int* slot_out, char* in_name, char* out_name,
                           char* rptfmt, qr_int* nvar, qr_int* neq, qr_int* nnz, const qr_int* extra,
                           const qr_int* msgunit, qr_int* ierr, qr_len cfgdir_len, qr_len model_len,
                           qr_len title_len, qr_len kvlfile_len, qr_len in_names_len, qr_len out_names_len,
                           qr_len atoms_len, qr_len atoms_all_len, qr_len namelist_len, qr_len in_name_len,
                           qr_len out_name_len, qr_len rptfmt_len);

/* Variables, equations and nonzeros (set, not added to) without the inlet-mixing block. Arguments
   9, 15 to 17 and 19 are not read. */
QRORB_API void KAV_CMAPNMZ(qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                           const qr_int* chemrec, const qr_int* nss, const qr_int* ssrec, const qr_int* nin,
                           const qr_int* in_ids, const qr_int* nout, const qr_int* out_ids, const qr_int* ld,
                           const qr_int* cmap_opt, const qr_int* gen_opt, const qr_int* in_rows,
                           const qr_int* targets, const qr_int* split_start, const qr_int* out_rows,
                           const qr_int* sources, const qr_int* split_var, const qr_int* max_mapslot,
                           const char* atoms, const char* atoms_all, const qr_int* ndist, const qr_int* dist_codes,
                           const qr_int* nknot, qr_int* nvar, qr_int* neq, qr_int* nnz, qr_len atoms_len,
                           qr_len atoms_all_len);

/* Places the instance after NEXT (in: last position used; out: last used) into CMAP_IDX. */
QRORB_API qr_int KAV_CMAPIDX(qr_int* next, const qr_int* nss, const qr_int* ssrec, const qr_int* nin,
                             const qr_int* nout, const qr_int* mix_counts, const qr_int* mix_ids,
                             const qr_int* mix_ld, const qr_int* gen_opt, qr_int* thermo_opt, const qr_int* phase,
                             const qr_int* nfw, const qr_int* chem, const qr_int* chemrec, const qr_int* cmap_opt,
                             const char* atoms_all, const qr_int* ndist, const qr_int* nknot, qr_len atoms_all_len);

/* Words 13 to 18, 22, 44 to 50 and 52: substream B. Arguments 2 and 3 are not read. */
QRORB_API qr_int KAV_CMAPIDX1(const qr_int* b, const qr_int* unused2, const qr_int* unused3, const qr_int* nin,
                              const qr_int* nout);

/* The instance's rows 1 to NEQ into F. THERMO_OPT holds the outlet's record and, one record later,
   the mixed inlet's; NOUT has a further entry (the solid substream's count) for the flash block.
   Per-component lists (identifiers, MW, SG, boiling points, 5 atom counts each) have leading
   dimension LD per substream. Errors are added to IERR, never cleared. */
QRORB_API void KAV_CMAPRES(const char* model, const double* x, double* f, qr_int* thermo_opt, const qr_int* phase,
                           const qr_int* nfw, const qr_int* chem, const qr_int* chemrec, const qr_logical* flash1,
                           const qr_logical* flash2, const qr_int* nss, const qr_int* ssrec, const qr_int* nin,
                           const qr_int* nout, const qr_int* in_ids, const qr_int* out_ids, const qr_int* mix_counts,
                           const qr_int* mix_ids, const qr_int* ld, const double* mw_in, const double* mw_out,
                           const double* sg_in, const double* sg_out, const double* tb_in, const double* tb_out,
                           const double* atoms_in, const double* atoms_out, const double* atomic_weights,
                           const qr_int* cmap_opt, const qr_int* gen_opt, const qr_int* in_rows,
                           const qr_int* targets, const qr_int* split_start, const qr_int* out_rows,
                           const qr_int* sources, const qr_int* split_var, const qr_int* max_mapslot,
                           const qr_int* relfac, const char* atoms, const char* atoms_all, const double* massfac,
                           const double* hflowfac, const qr_int* ndist, const qr_int* dist_codes, const qr_int* nknot,
                           double* thres_l, double* thres_v, double* thres_w, double* phi_l, double* phi_v,
                           double* phi_w, double* kval, double* dxprop, double* work1, const qr_int* outunit,
                           const qr_int* msgunit, qr_int* ierr, qr_len model_len, qr_len atoms_len,
                           qr_len atoms_all_len);

/* The Jacobian in the host's pattern order, in derivative passes over WORK. Arguments 15 to 56 are
   arguments 4 to 45 of KAV_CMAPRES, 57 to 65 its arguments 46 to 54. */
QRORB_API void KAV_CMAPJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                           double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                           const qr_int* joff, double* work, const qr_int* lwork, const qr_int* lres,
                           qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                           const qr_int* chemrec, const qr_logical* flash1, const qr_logical* flash2,
                           const qr_int* nss, const qr_int* ssrec, const qr_int* nin, const qr_int* nout,
                           const qr_int* in_ids, const qr_int* out_ids, const qr_int* mix_counts,
                           const qr_int* mix_ids, const qr_int* ld, const double* mw_in, const double* mw_out,
                           const double* sg_in, const double* sg_out, const double* tb_in, const double* tb_out,
                           const double* atoms_in, const double* atoms_out, const double* atomic_weights,
                           const qr_int* cmap_opt, const qr_int* gen_opt, const qr_int* in_rows,
                           const qr_int* targets, const qr_int* split_start, const qr_int* out_rows,
                           const qr_int* sources, const qr_int* split_var, const qr_int* max_mapslot,
                           const qr_int* relfac, const char* atoms, const char* atoms_all, const double* massfac,
                           const double* hflowfac, const qr_int* ndist, const qr_int* dist_codes, const qr_int* nknot,
                           double* thres_l, double* thres_v, double* thres_w, double* phi_l, double* phi_v,
                           double* phi_w, double* kval, double* dxprop, double* work1, const qr_int* lwork1,
                           const qr_int* outunit, const qr_int* msgunit, qr_int* ierr, qr_len model_len,
                           qr_len atoms_len, qr_len atoms_all_len);

/* The report on unit LUNRPT: the inlet, the mapping (or, with knots, the skewing) summary, the
   outlet with the netting effects and the calculated outlet component properties, a page each;
   "NONE" writes nothing, a format beginning "SUMM" leaves out the properties. The abbreviation
   arrays are filled here. The 6 lengths are those of arguments 1, 2, 15, 16, 24 and 26. */
QRORB_API void KAV_CMAPRPT(const char* model, const char* desc, const double* x, qr_int* thermo_opt,
                           const qr_int* phase, const qr_int* nfw, const qr_int* ncin, const qr_int* ncout,
                           const qr_int* in_ids, const qr_int* out_ids, const double* mw_in, const double* mw_out,
                           const double* sg_in, const double* sg_out, char* in_abbr, char* out_abbr,
                           const qr_int* cmap_opt, const qr_int* gen_opt, const qr_int* in_rows,
                           const qr_int* targets, const qr_int* out_rows, const qr_int* sources,
                           const qr_int* split_var, const char* atoms_all, const qr_int* nknot, const char* rptfmt,
                           const qr_int* lunrpt, qr_int* ierr, qr_len model_len, qr_len desc_len,
                           qr_len in_abbr_len, qr_len out_abbr_len, qr_len atoms_all_len, qr_len rptfmt_len);

QRORB_END_DECLS

#endif
