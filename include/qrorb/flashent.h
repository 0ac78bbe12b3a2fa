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

QRORB_END_DECLS

#endif
