/* Component data: the component database records and their accessors, mixture averages and
   their derivative twins, pseudo-component estimation and the user-replaceable routines.

   Records are zero (blank for texts) at load. Per-component arrays hold KAV_MAXCOMP_SLOTS
   components; a two-dimensional record of 650 x n is stored column after column, so entry
   (component i, column c) is [c - 1][i - 1]. Units are the library's internal English ones:
   R, PSIA, FT3/LBMOL, BTU/LBMOL; the standard liquid molar volume is CM3/GMOL. */
#ifndef QRORB_COMPONENTS_H
#define QRORB_COMPONENTS_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

#define KAV_MAXCOMP_SLOTS 650
#define KAV_NAME_LEN 32
#define KAV_ABBR_LEN 12

/* ---- records */

/* The component list. */
typedef struct kav_cmpname {
  qr_int ncomp;                                /* components loaded, 0 to 650 */
  char name[KAV_MAXCOMP_SLOTS][KAV_NAME_LEN];  /* name (the loader sets it to the abbreviation) */
  char abbr[KAV_MAXCOMP_SLOTS][KAV_ABBR_LEN];  /* the host's 8-character identifier, blank-padded */
  char spare[KAV_MAXCOMP_SLOTS][KAV_ABBR_LEN]; /* kept blank */
} kav_cmpname;
QRORB_API extern kav_cmpname KAV_CMPNAME;

/* Words 0..649: 0 empty slot, 1 loaded component, -i pseudo-component i.
   Words 650..658: index of the component that is H2, H2O, CO, CO2, H2S, N2, O2, CH4, Ar (0: none). */
#define KAV_IDPROP_WORDS 659
#define KAV_SLOT_H2 650
#define KAV_SLOT_H2O 651
#define KAV_SLOT_CO 652
#define KAV_SLOT_CO2 653
#define KAV_SLOT_H2S 654
#define KAV_SLOT_N2 655
#define KAV_SLOT_O2 656
#define KAV_SLOT_CH4 657
#define KAV_SLOT_AR 658
QRORB_API extern qr_int KAV_IDPROP[KAV_IDPROP_WORDS];

/* Columns: 1 MW, 2 normal boiling point R, 3 Tc R, 4 Pc PSIA, 5 Vc FT3/LBMOL, 6 Zc, 7 acentric factor. */
QRORB_API extern double KAV_CRITPROP[9][KAV_MAXCOMP_SLOTS];

/* Columns: 1 specific gravity, 2 API gravity, 3 standard liquid molar volume CM3/GMOL,
   5 solubility parameter, 6 Watson characterisation factor. */
QRORB_API extern double KAV_LIQDENS[10][KAV_MAXCOMP_SLOTS];

/* Column 1 net, column 2 gross heating value, BTU/LBMOL. */
QRORB_API extern double KAV_HTCOMB[2][KAV_MAXCOMP_SLOTS];

/* Ideal-gas heat data. */
typedef struct kav_hdata {
  double a[KAV_MAXCOMP_SLOTS][8]; /* enthalpy coefficients, 8 per component, component after component */
  double v1[KAV_MAXCOMP_SLOTS];   /* ideal-gas heat of formation, BTU/LBMOL */
  double v2[KAV_MAXCOMP_SLOTS];   /* a second heat value, unit in v8 */
  double v3[KAV_MAXCOMP_SLOTS];   /* heat of vaporisation at the normal boiling point */
  qr_int v4[KAV_MAXCOMP_SLOTS];   /* enthalpy method code (1 API, 2 Modified API, 3 Polynomial, 4 Aly-Lee) */
  qr_int v5[KAV_MAXCOMP_SLOTS];   /* unit number of the energy of a */
  qr_int v6[KAV_MAXCOMP_SLOTS];   /* unit number of the temperature of a */
  qr_int v7[KAV_MAXCOMP_SLOTS];   /* unit number of v1 */
  qr_int v8[KAV_MAXCOMP_SLOTS];   /* unit number of v2 */
} kav_hdata;
QRORB_API extern kav_hdata KAV_HDATA;

/* Atom counts: column k (1..35) counts the element of KAV_ATOMIC word k - 1; column 36 all others.
   Columns 1 to 6 are C, H, O, N, S, Ar. */
#define KAV_CHONS_COLUMNS 36
QRORB_API extern double KAV_CHONS[KAV_CHONS_COLUMNS][KAV_MAXCOMP_SLOTS];

/* Words 0..34 atomic weights (0 C, 1 H, 2 O, 3 N, 4 S, 5 Ar, ...); 35 and 36 the per-carbon and
   per-hydrogen constants of the pseudo-component enthalpy datum; 37..46 further constants. */
#define KAV_ATOMIC_WORDS 47
QRORB_API extern double KAV_ATOMIC[KAV_ATOMIC_WORDS];

/* Word 0 unit set (1 ENGL, 2 SI, 3 METR, 4 KORVA); words 1..8 default units of property results:
   temperature, pressure, molar enthalpy, molar entropy, molar volume, viscosity, thermal
   conductivity, surface tension (-1: not set). */
#define KAV_PROPDEF_WORDS 9
#define KAV_PROPDEF_UNIT_SET 0
#define KAV_PROPDEF_TEMPERATURE 1
#define KAV_PROPDEF_PRESSURE 2
#define KAV_PROPDEF_ENTHALPY 3
#define KAV_PROPDEF_ENTROPY 4
#define KAV_PROPDEF_VOLUME 5
#define KAV_PROPDEF_VISCOSITY 6
#define KAV_PROPDEF_CONDUCTIVITY 7
#define KAV_PROPDEF_TENSION 8
QRORB_API extern qr_int KAV_PROPDEF[KAV_PROPDEF_WORDS];

/* The pure-component library's location and the reference states (20 words from 0). */
typedef struct kav_pcldef {
  char directory[64];           /* words 0..7 */
  char file[64];                /* words 8..15 */
  char extension[8];            /* word 16 */
  qr_int unused;                /* word 17 */
  qr_int reference_state;       /* word 18: 0 elements at 0 K, 1 elements at 25 C, 2 ideal gas at 0 K */
  qr_int water_reference_state; /* word 19: as word 18, and 4 water at 100 C */
} kav_pcldef;
QRORB_API extern kav_pcldef KAV_PCLDEF;

/* Pseudo-component estimation methods: seven defaults, then seven per component. The method of
   property code c is word c - 1 of each seven (100 and above: user method number + 100). */
#define KAV_METHOD_TC 1    /* critical temperature */
#define KAV_METHOD_PC 2    /* critical pressure */
#define KAV_METHOD_ZC 3    /* critical compressibility */
#define KAV_METHOD_MW 4    /* molecular weight */
#define KAV_METHOD_OMEGA 5 /* acentric factor */
#define KAV_METHOD_SG 6    /* specific gravity */
#define KAV_METHOD_CP 7    /* ideal-gas heat capacity */
typedef struct kav_pseumeth {
  qr_int defaults[7];
  qr_int table[KAV_MAXCOMP_SLOTS][7];
} kav_pseumeth;
QRORB_API extern kav_pseumeth KAV_PSEUMETH;

/* ---- accessors. A list routine takes N indices IDS (N <= 0: nothing happens); a bad index
   adds one to *ierr and gives a blank or 0 entry. No messages. */
QRORB_API void KAV_MAXCOMP(qr_int* n);
QRORB_API void KAV_COMPNAME(const qr_int* n, const qr_int* ids, char* names, qr_int* ierr, qr_len names_len);
QRORB_API void KAV_COMPABBR(const qr_int* n, const qr_int* ids, char* abbrs, qr_int* ierr, qr_len abbrs_len);
QRORB_API void KAV_COMPMW(const qr_int* n, const qr_int* ids, double* mw, qr_int* ierr);
QRORB_API void KAV_COMPNBP(const qr_int* n, const qr_int* ids, double* tb, qr_int* ierr);
QRORB_API void KAV_COMPSPGR(const qr_int* n, const qr_int* ids, double* sg, qr_int* ierr);
/* Standard liquid molar volume, M3/KMOL. */
QRORB_API void KAV_COMPLMV(const qr_int* n, const qr_int* ids, double* v, qr_int* ierr);
/* Index of the component of a name or abbreviation (case and leading blanks ignored), 0 when none. */
QRORB_API qr_int KAV_COMPINDX(const char* name, const qr_int* unused, qr_int* ierr, qr_len name_len);
QRORB_API void KAV_DUPNAME(const qr_int* n, char* names, qr_len names_len);
QRORB_API void KAV_WATERNDX(const qr_int* n, const qr_int* ids, qr_int* iw);
QRORB_API qr_int KAV_COMP_TYPE(const qr_int* i);
QRORB_API void KAV_PACK_SOLIDS(const qr_int* desc, const qr_int* phase, const qr_int* n, const qr_int* ids,
                               qr_int* npack, qr_int* packed, qr_int* pos, qr_int* dist_first, qr_int* dist_last,
                               qr_int* comp_first, qr_int* comp_last);
QRORB_API void KAV_GETATOM(double* w);
/* COUNTS is 5 x N: C, H, O, N, S of each component. */
QRORB_API void KAV_GETCHONS(const qr_int* n, const qr_int* ids, double* counts, qr_int* ierr);
QRORB_API void KAV_GETH(const qr_int* mode, char* text, qr_int* code, qr_int* ierr, qr_len text_len);
QRORB_API void KAV_GETPHASE(const char* text, qr_int* code, qr_int* ierr, qr_len text_len);
/* Net and gross heating values (BTU/LBMOL) of one component from its formula and heat of formation. */
QRORB_API void KAV_CALCHV(const char* name, const double* c, const double* h, const double* o, const double* n,
                          const double* s, const double* dhf, double* hvn, double* hvg, const qr_int* std_unit,
                          const qr_int* message_unit, qr_int* ierr, qr_len name_len);

/* ---- mixture averages (indices 1 to NCOMP) */
QRORB_API void KAV_STREAMMW(const qr_int* n, const qr_int* ids, const double* f, double* mw);
QRORB_API void KAV_STRMMWDX(const qr_int* n, const qr_int* ids, const double* f, double* mw, double* dmw);
QRORB_API void KAV_STREAMMWDX(const qr_int* n, const qr_int* ids, const double* f, double* mw, double* dmw);
/* Standard liquid molar volume of the mixture, M3/KMOL. */
QRORB_API void KAV_STDMVOL(const qr_int* n, const qr_int* ids, const double* x, double* v);
QRORB_API void KAV_STDMVDX(const qr_int* n, const qr_int* ids, const double* x, double* v, double* dv);
/* CODE 1 Tc, 2 Pc, 3 Vc (converted to UNIT, or the class default when UNIT <= 0), 4 Zc. */
QRORB_API void KAV_STRMPROP(const qr_int* code, const qr_int* unit, const qr_int* n, const qr_int* ids,
                            const double* x, double* out, qr_int* ierr);
/* Net and gross heating values per unit mass, in the default unit of specific energy. */
QRORB_API void KAV_STRMHV(const qr_int* n, const qr_int* ids, const double* x, double* hvn, double* hvg);
/* COUNTS: the 35 atom counts of KAV_CHONS columns 1 to 35; OTHER: column 36. */
QRORB_API void KAV_CALCMW(const char* name, const double* counts, const double* other, double* mw,
                          const qr_int* unused, const qr_int* message_unit, qr_int* ierr, qr_len name_len);
QRORB_API void KAV_AIRMERG(const qr_int* n1, const qr_int* l1, const qr_int* n2, const qr_int* l2, qr_int* nout,
                           qr_int* pos, qr_int* m);

/* Derivative twins: g_p directions; each active real followed by its derivative array (one row per
   direction, column j for element j) and that array's leading dimension. */
QRORB_API void G_KAV_STREAMMW(const qr_int* g_p, const qr_int* n, const qr_int* ids, const double* f,
                              const double* g_f, const qr_int* ldg_f, double* mw, double* g_mw, const qr_int* ldg_mw);
QRORB_API void G_KAV_STDMVOL(const qr_int* g_p, const qr_int* n, const qr_int* ids, const double* x,
                             const double* g_x, const qr_int* ldg_x, double* v, double* g_v, const qr_int* ldg_v);
QRORB_API void G_KAV_STRMPROP(const qr_int* g_p, const qr_int* code, const qr_int* unit, const qr_int* n,
                              const qr_int* ids, const double* x, const double* g_x, const qr_int* ldg_x, double* out,
                              double* g_out, const qr_int* ldg_out, qr_int* ierr);
QRORB_API void G_KAV_STRMHV(const qr_int* g_p, const qr_int* n, const qr_int* ids, const double* x, const double* g_x,
                            const qr_int* ldg_x, double* hvn, double* g_hvn, const qr_int* ldg_hvn, double* hvg,
                            double* g_hvg, const qr_int* ldg_hvg);

/* ---- pseudo-components */
/* Stores the given data (a value counts as given when above -999) of every pseudo-component in
   IDS and estimates the rest. NAMES holds N names of names_len characters. Unit codes below 1 are
   replaced by the default unit of their class and returned. */
QRORB_API void KAV_PSUPDATE(const char* names, const qr_int* n, const qr_int* ids, const double* sg,
                            const double* api, const double* tb, const double* tc, const double* pc, const double* zc,
                            const double* vc, const double* mw, const double* k, const double* w, const double* sol,
                            const double* vl, const double* c, const double* h, const double* s, qr_int* unit_tb,
                            qr_int* unit_tc, qr_int* unit_pc, qr_int* unit_vc, qr_int* unit_vl, qr_int* unit_sol,
                            const qr_int* unused, const qr_int* message_unit, qr_int* ierr, qr_len names_len);
/* Watson characterisation factor of a database component. */
QRORB_API double KAV_WATSONK(const qr_int* index, qr_int* ierr);
/* Reads (option 0 or 2) or prints (option 1) one pseudo-component method setting. */
QRORB_API void KAV_PSEUDOP(const qr_int* option, qr_int* passed, char* keyword, qr_int* code, char* value,
                           qr_int* methods, qr_int* ierr, qr_len keyword_len, qr_len value_len);

/* The steps of the estimation, as the update runs them for one pseudo-component. Temperatures
   in R, pressures in PSIA; METHODS are the component's seven method words. */
/* Completes the missing constants in place (a value not above 0 is missing; the acentric factor
   and the solubility parameter only when exactly 0). UNUSED is not read. */
QRORB_API void KAV_ESTHCP(const char* name, const qr_int* index, const qr_int* methods, double* sg, double* api,
                          double* tb, double* tc, double* pc, double* zc, double* vc, double* mw, double* k,
                          double* w, double* sol, double* vl, double* c, double* h, double* s, const qr_int* unused,
                          const qr_int* message_unit, qr_int* ierr, qr_len name_len);
/* Ideal-gas enthalpy polynomial A(1..8), heat of formation V1 and the enthalpy form and unit
   codes V4 to V8. S, V2 and UNUSED are not read. */
QRORB_API void KAV_ESTIGH(const double* tc, const double* pc, const double* tb, const double* mw, const double* k,
                          const double* sg, const double* api, const qr_int* methods, const double* c,
                          const double* h, const double* s, double* a, qr_int* v4, qr_int* v5, qr_int* v6, double* v1,
                          qr_int* v7, const double* v2, qr_int* v8, const qr_int* unused, const qr_int* message_unit,
                          qr_int* ierr);
/* Heat of vaporisation at the normal boiling point (BTU/LBMOL) by METHOD 1 to 4, unless HV is
   above 0 already. UNUSED is not read. */
QRORB_API void KAV_ESTHTVAP(const char* name, const qr_int* method, double* hv, const double* tc, const double* pc,
                            const double* tb, const qr_int* unused, const qr_int* message_unit, qr_int* ierr,
                            qr_len name_len);
/* Lee-Kesler acentric factor from the boiling point, the critical point and the Watson factor. */
QRORB_API void KAV_LKACEN(const double* tb, const double* tc, const double* pc, const double* k, double* w);
/* Hands a method setting that KAV_PSEUDOP does not know to the user routine KAV_UPSEUDOP; a
   refusal counts one error and leaves the method words as they were. */
QRORB_API void KAV_PSEUDOP2(const qr_int* option, qr_int* passed, char* keyword, qr_int* code, char* value,
                            qr_int* methods, qr_int* ierr, qr_len keyword_len, qr_len value_len);

/* ---- user-replaceable routines: a user routine of the same name and arguments takes the place
   of these default bodies at link time. */
QRORB_API void KAV_UPSEUDOP(const qr_int* printing, qr_int* passed, char* keyword, qr_int* code, char* value,
                            qr_int* methods, qr_int* flag, qr_len keyword_len, qr_len value_len);
QRORB_API void KAV_UESTHCP(const qr_int* code, const qr_int* method, const qr_int* index, double* value,
                           qr_int* flag);
QRORB_API void KAV_UPOLYEF(const char* model, const qr_int* stage, const qr_int* form, const double* diameter,
                           const double* coefficients, const double* flow, const double* speed, double* efficiency,
                           const qr_int* unused, const qr_int* message_unit, qr_int* ierr, qr_len model_len);

QRORB_END_DECLS

#endif
