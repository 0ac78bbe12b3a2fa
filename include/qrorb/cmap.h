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

QRORB_END_DECLS

#endif
