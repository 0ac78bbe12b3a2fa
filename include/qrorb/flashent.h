/* Flash with entrainment: the block's position record.

   FLASHENT_IDX holds 88 words counted from 0 (FLASHENT_IDX[w] is word w). Each word holds the
   1-based position, in the host's variable vector, of one variable of the block instance placed
   last; a word that stands for a vector (a composition, fugacity coefficients) holds the
   position of its first value, the others follow contiguously. Every call of a position routine
   rewrites the words its case owns and leaves the others as they were; at load all words are 0.

   Words 0-2: outlet flags; 3 VFRACX; 4 VFRAC; 5 LFRAC; 6 WFRAC; 7 FEFF; 8-10 SLACKV, SLACKL,
   SLACKW; 11-20 the V slot (MASS, VOLU, MOLE, TEMP, PRES, ENTH, MVOL, COMP, SUM, FUGC); 21 VACTC;
   22-31 the L slot in the same order; 32-34 LRCOMP, LLCOMP, LACTC; 35-40 the salt slot; 41-43
   RLNK, REXT, RGEN; 44-53 the W slot in the same order as the V slot; 54 WACTC; 55 WVP; 56 MVAPF;
   57-80 the vapour, liquid and free-water outlet streams; 81-86 the entrainment fractions;
   87 unused. */
#ifndef QRORB_FLASHENT_H
#define QRORB_FLASHENT_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

#define FLASHENT_IDX_WORDS 88

#define FLASHENT_IDX_VFRACX 3
#define FLASHENT_IDX_VFRAC 4
#define FLASHENT_IDX_LFRAC 5
#define FLASHENT_IDX_WFRAC 6
#define FLASHENT_IDX_FEFF 7
#define FLASHENT_IDX_SLACKV 8
#define FLASHENT_IDX_SLACKL 9
#define FLASHENT_IDX_SLACKW 10
/* First word of each phase slot; the slot's ten words follow in the order below. */
#define FLASHENT_IDX_VSLOT 11
#define FLASHENT_IDX_LSLOT 22
#define FLASHENT_IDX_WSLOT 44
#define FLASHENT_IDX_MASS 0
#define FLASHENT_IDX_VOLU 1
#define FLASHENT_IDX_MOLE 2
#define FLASHENT_IDX_TEMP 3
#define FLASHENT_IDX_PRES 4
#define FLASHENT_IDX_ENTH 5
#define FLASHENT_IDX_MVOL 6
#define FLASHENT_IDX_COMP 7
#define FLASHENT_IDX_SUM 8
#define FLASHENT_IDX_FUGC 9
#define FLASHENT_IDX_WVP 55
#define FLASHENT_IDX_MVAPF 56

QRORB_API extern qr_int FLASHENT_IDX[FLASHENT_IDX_WORDS];

/* Places the block after position POS (in: last used; out: last used by the block) and fills
   FLASHENT_IDX. Argument 3 is not read. With CHEM set the chemistry record at CHEM_REC is read
   and checked, without a box: a record the block refuses places nothing. The six modes, in
   order: ENT_L_IN_V, ENT_W_IN_V, ENT_S_IN_V, ENT_V_IN_L, ENT_W_IN_L and the salt destination. */
QRORB_API void KAV_FLASHENT_IDX(qr_int* pos, const qr_int* nss, const qr_int* unused3, const qr_int* ncomp,
                                const qr_int* phase_code, const qr_int* water_index, const qr_int* chem,
                                const qr_int* chem_rec, const qr_int* gen_opt, const qr_int* mass_flow,
                                const qr_int* vol_flow, const qr_int* ent_l_in_v, const qr_int* ent_w_in_v,
                                const qr_int* ent_s_in_v, const qr_int* ent_v_in_l, const qr_int* ent_w_in_l,
                                const qr_int* salt_dest);

/* The position FLASHENT_IDX holds for a variable name (blank-padded, case-sensitive); 0 when
   the name is not known. */
QRORB_API qr_int KAV_FLASHENT_VIDX(const char* name, qr_len name_len);

/* Adds the block's variables, equations and nonzeros to NVAR, NEQ and NNZ. Argument 2 is not
   read. With CHEM set the chemistry record at CHEM_REC is read and checked: a record the block
   refuses is boxed on the "ERR" unit and adds nothing. */
QRORB_API void KAV_FLASHENT_NMZ(const qr_int* nss, const qr_int* unused2, const qr_int* ncomp, const qr_int* ids,
                                const qr_int* nsol, qr_int* thermo_opt, const qr_int* gen_opt,
                                const qr_int* phase_code, const qr_int* water_index, const qr_int* chem,
                                const qr_int* chem_rec, const qr_int* mass_flow, const qr_int* vol_flow,
                                const qr_int* water_flag, const qr_int* ent_l_in_v, const qr_int* ent_w_in_v,
                                const qr_int* ent_s_in_v, const qr_int* ent_v_in_l, const qr_int* ent_w_in_l,
                                const qr_int* salt_dest, const qr_int* flash_flag1, const qr_int* flash_flag2,
                                qr_int* nvar, qr_int* neq, qr_int* nnz);

/* Adds the solid substream's variables, equations and nonzeros (NS components) to NVAR, NEQ and
   NNZ. The block has no flow variables: positive flow flags write a box and add nothing. */
QRORB_API void KAV_MXSOLNMZ(const qr_int* ns, const qr_int* mass_flow, const qr_int* vol_flow, qr_int* nvar,
                            qr_int* neq, qr_int* nnz);

/* Inlet mixing. IMIX1_IDX: 36 words counted from 0, 1-based positions: 0 IN_FIRST; 1-6 IN_MOLE,
   IN_TEMP, IN_PRES, IN_ENTH, IN_MVOL, IN_COMP and 7 IN_DP of the inlet and substream asked for
   last; 8-13 MIX_* (the mixed stream's first substream); 14 SOL_FRAC; 15-20 SOL_*; 21 SOL_SUM;
   22-27 TRU_*; 28-33 MIXJ_* (substream j of the mixed stream); 34 PMIN; 35 DPMIX.
   Component counts: N + 1 columns (inlets, then the mixed stream) of NSS rows, one more with
   the solid flag 1; identifiers LD rows per substream in the same order. */
#define IMIX1_IDX_WORDS 36
QRORB_API extern qr_int IMIX1_IDX[IMIX1_IDX_WORDS];

QRORB_API void KAV_IMIX1NMZ(const qr_int* nss, const qr_int* class_rec, const qr_int* solid_flag,
                            const qr_int* counts, const qr_int* ids, const qr_int* ld, qr_int* thermo_opt,
                            const qr_int* gen_opt, qr_int* nvar, qr_int* neq, qr_int* nnz);
/* Places the inlets after POS (last used; out: last used); returns TRU_MOLE. */
QRORB_API qr_int KAV_IMIX1IDX(qr_int* pos, const qr_int* mixpos, const qr_int* gen_opt, const qr_int* nss,
                              const qr_int* unused5, const qr_int* solid_flag, const qr_int* counts);
/* Positions of substream J of the mixed stream and (INLET > 0, J > 0) of that inlet; returns the
   last position stored. */
QRORB_API qr_int KAV_IMIX1IDX1(const qr_int* inlet, const qr_int* sub, const qr_int* gen_opt, const qr_int* nss,
                               const qr_int* unused5, const qr_int* solid_flag, const qr_int* counts);

QRORB_END_DECLS

#endif
