/* Units of measure: the registry of engineering units, look-up and conversion, with the
   derivative twins of the conversions. */
#ifndef QRORB_UNITS_H
#define QRORB_UNITS_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

#define KAV_EUC_UNITS 276         /* unit numbers 1 to 276: rank of the key in ascending byte order */
#define KAV_EUC_CLASSES 31        /* classes 1 to 31 */
#define KAV_EUC_MATRIX_REALS 4679 /* factor and offset matrices of all blocks */
#define KAV_EUC_LETTERS 27        /* letter index entries */
#define KAV_EUC_NAME_LEN 16       /* keys and display names, blank-padded */

/* The registry. Per-unit arrays are indexed by unit number n at [n - 1] once it is built.
   Matrices are stored by blocks in storage order, each n x n by columns; the offset matrices
   of blocks 1 (temperature) and 2 (pressure) follow their factor matrices directly. */
typedef struct kav_eucdata {
  double matrices[KAV_EUC_MATRIX_REALS];
  qr_int position[KAV_EUC_UNITS];            /* row and column of the unit in its block's matrix */
  qr_int unit_class[KAV_EUC_UNITS];          /* class 1 to 31 */
  qr_int name_length[KAV_EUC_UNITS];         /* characters of the name without trailing blanks */
  qr_int letter_index[KAV_EUC_LETTERS];      /* entries k and k + 1 enclose the keys beginning with letter k */
  char key[KAV_EUC_UNITS][KAV_EUC_NAME_LEN]; /* name in upper case */
  char display_name[KAV_EUC_UNITS][KAV_EUC_NAME_LEN]; /* name as entered */
  qr_logical built;                                   /* false (0) at load, true (-1) once the build has begun */
} kav_eucdata;

QRORB_API extern kav_eucdata KAV_EUCDATA;

/* Unit sets: 64 words counted from 0; KAV_UNITSDEF[w] is word w.
   Word 0: unit set last applied at start-up. Word c (c = 1 to 31): default unit of class c.
   Word KAV_UNITSDEF_SI_BASE + c (words 32 to 62): SI-set unit of class c. Word 63 unused. */
#define KAV_UNITSDEF_WORDS 64
#define KAV_UNITSDEF_SET_WORD 0
#define KAV_UNITSDEF_DEFAULT_BASE 0
#define KAV_UNITSDEF_SI_BASE 31

/* Unit classes (1 to 31): KAV_UNITSDEF[class] is the default unit of the class,
   KAV_UNITSDEF[KAV_UNITSDEF_SI_BASE + class] its SI-set unit. */
#define KAV_EUC_CLASS_TEMPERATURE 1
#define KAV_EUC_CLASS_PRESSURE 2
#define KAV_EUC_CLASS_MASS 3
#define KAV_EUC_CLASS_LENGTH 4
#define KAV_EUC_CLASS_TIME 5
#define KAV_EUC_CLASS_GRAVITY 6
#define KAV_EUC_CLASS_MOLAR_ENERGY 7
#define KAV_EUC_CLASS_SPECIFIC_ENERGY 8
#define KAV_EUC_CLASS_ENERGY 9
#define KAV_EUC_CLASS_POWER 10
#define KAV_EUC_CLASS_MOLAR_HEAT_CAPACITY 11
#define KAV_EUC_CLASS_SPECIFIC_HEAT_CAPACITY 12
#define KAV_EUC_CLASS_AREA 13
#define KAV_EUC_CLASS_VELOCITY 14
#define KAV_EUC_CLASS_MOLAR_VOLUME 15
#define KAV_EUC_CLASS_SOLUBILITY_PARAMETER 16
#define KAV_EUC_CLASS_ROTATIONAL_SPEED 17
#define KAV_EUC_CLASS_VOLUME 18
#define KAV_EUC_CLASS_VOLUMETRIC_FLOW 19
#define KAV_EUC_CLASS_HEAT_TRANSFER_COEF 20
#define KAV_EUC_CLASS_AMOUNT 21
#define KAV_EUC_CLASS_MOLAR_FLOW 22
#define KAV_EUC_CLASS_MASS_FLOW 23
#define KAV_EUC_CLASS_DUTY 24
#define KAV_EUC_CLASS_HEAD 25
#define KAV_EUC_CLASS_WORK 26
#define KAV_EUC_CLASS_DENSITY 27
#define KAV_EUC_CLASS_VISCOSITY 28
#define KAV_EUC_CLASS_THERMAL_CONDUCTIVITY 29
#define KAV_EUC_CLASS_SURFACE_TENSION 30
#define KAV_EUC_CLASS_MASS_FLUX 31

QRORB_API extern qr_int KAV_UNITSDEF[KAV_UNITSDEF_WORDS];

/* ---- registry build */
QRORB_API void KAV_EUCBD(void);
QRORB_API void KAV_EUCINIT(void);
/* Sorts n entries by key (each over its own length), moving names, both integers and lengths along. */
QRORB_API void KAV_EUCSORT(char* keys, char* names, qr_int* first, qr_int* second, qr_int* lengths, const qr_int* n,
                           qr_len keys_len, qr_len names_len);

/* ---- look-up; failures add 1 to *ierr and write no message */
QRORB_API void KAV_EUCINDEX(const char* name, qr_int* unit, qr_int* ierr, qr_len name_len);
QRORB_API void KAV_EUCCLASS(const qr_int* unit, qr_int* unit_class, qr_int* ierr);
QRORB_API void KAV_EUCUNIT(const qr_int* unit, char* name, qr_int* ierr, qr_len name_len);
QRORB_API void KAV_EUCDEF(const char* name, char* default_name, qr_int* default_unit, qr_int* ierr, qr_len name_len,
                          qr_len default_name_len);

/* ---- conversion; refusals add 1 to *ierr and write a box */
QRORB_API void KAV_EUCX(const qr_int* from, const qr_int* to, const double* in, double* out, qr_int* ierr);
QRORB_API void KAV_EUC(const char* from_name, const char* to_name, qr_int* from, qr_int* to, const double* in,
                       double* out, qr_int* ierr, qr_len from_name_len, qr_len to_name_len);
QRORB_API void KAV_EUCCONV(const qr_int* units, const qr_int* signs, const qr_int* n, double* factor, double* offset,
                           const qr_int* unused, const qr_int* message_unit, qr_int* ierr);

/* ---- derivative twins: g_p directions; each active real followed by its derivative array
   (direction k at [k - 1]) and that array's leading dimension */
QRORB_API void G_KAV_EUCX(const qr_int* g_p, const qr_int* from, const qr_int* to, const double* in,
                          const double* g_in, const qr_int* ldg_in, double* out, double* g_out, const qr_int* ldg_out,
                          qr_int* ierr);
QRORB_API void G_KAV_EUC(const qr_int* g_p, const char* from_name, const char* to_name, qr_int* from, qr_int* to,
                         const double* in, const double* g_in, const qr_int* ldg_in, double* out, double* g_out,
                         const qr_int* ldg_out, qr_int* ierr, qr_len from_name_len, qr_len to_name_len);
QRORB_API void G_KAV_EUCCONV(const qr_int* g_p, const qr_int* units, const qr_int* signs, const qr_int* n,
                             double* factor, double* offset, double* g_offset, const qr_int* ldg_offset,
                             const qr_int* unused, const qr_int* message_unit, qr_int* ierr);

QRORB_END_DECLS

#endif
