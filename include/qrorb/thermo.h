/* Thermodynamic property interface: the option record of a model and its keywords, the property
   call with its derivatives, and the sparsity of fugacity rows.

   THERMO_OPT: 75 integer words counted from 1 (word n at [n - 1]); word n holds option code n;
   -1 marks an option as not given. Word 2, the property level: 1 Z and V, 2 adds H, 3 adds S,
   4 adds K (fugacity coefficients), 5 adds S and K. Words 3 to 10: result units of temperature,
   pressure, enthalpy, entropy, molar volume, viscosity, thermal conductivity, surface tension
   (0 or less: the default of KAV_PROPDEF). Words 11, 12: composition-dependent range; 13, 14:
   distributing range (positions in the model's component list after KAV_THERMCHK). Word 26:
   water property method; 27: water K-value method; 29: fugacity coefficients wanted; 31: heat
   capacities wanted; 56, 57, 58: viscosity, thermal conductivity, surface tension wanted; 61:
   option-set number; 62: water component; 63, 64: water-solubility switches.

   THERMO_RES: 20 reals per phase counted from 1: 1 Z, 2 molar volume, 3 molar enthalpy,
   5 molar entropy, 7 Cp, 8 Cv, 9 Cp/Cv, 10 viscosity, 11 thermal conductivity, 12 surface
   tension (first record only); the other words stay zero. A property call fills two records:
   the first for the liquid or solid, the second for the vapour or second liquid.

   PHASE_CODE of a property call: 1 or 3 the second record only (vapour); 0 both, with K-values
   at levels 4 and 5; -2 both (second liquid in the second record); -4 the first record as a
   solid; -1 and any other negative code the first record only. */
#ifndef QRORB_THERMO_H
#define QRORB_THERMO_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

#define KAV_THERMO_OPT_WORDS 75
#define KAV_THERMO_RES_WORDS 20

/* ---- options and keywords */

/* io 0: store one option from keyword and value (the option code is reset, the keyword decides);
   io 1: print option CODE (1 to 75, else the keyword decides): its label into KEYWORD and its
   value into VALUE; io 2: store, for a configuration file statement. The code found is written
   back. Errors add 1 to *IERR (never reset). "INIT" with a count n (io 0) writes -1 into words
   1 to n, never beyond word 75. */
QRORB_API void KAV_THERMOP(const char* model, const qr_int* io, char* keyword, qr_int* code, char* value,
                           qr_int* thermo_opt, qr_int* ierr, qr_len model_len, qr_len keyword_len, qr_len value_len);

/* One statement of a configuration file that the model's and the common keywords declined.
   HANDLED is true on return unless the statement is not a thermodynamic keyword the file may
   hold; the caller then reports an invalid keyword. The value is STATEMENT(VFIRST:VLAST).
   READER1 and READER2 and UNUSED are not read. FIRST_DIST and LAST_DIST return component
   identifiers; KFILE the K-value output file name. */
QRORB_API void KAV_THERMCFG(const char* model, qr_logical* handled, const char* statement, const qr_int* stmt_len,
                            const qr_int* line, const qr_int* reader1, const qr_int* reader2, const qr_int* vfirst,
                            const qr_int* vlast, const char* word1, const char* word2, const char* word3,
                            qr_int* thermo_opt, qr_int* first_dist, qr_int* last_dist, char* kfile,
                            const qr_int* unused, const qr_int* message_unit, qr_int* ierr, qr_len model_len,
                            qr_len statement_len, qr_len word1_len, qr_len word2_len, qr_len word3_len,
                            qr_len kfile_len);

/* After the configuration file: component ranges from identifiers to list positions, defaults,
   and the check of a separate water phase (FREE_WATER above 0 on entry; water's position or 0 on
   return). DEFAULT_WK is only ever set true. COMPNAME receives names for messages. */
QRORB_API void KAV_THERMCHK(const char* model, char* compname, const qr_int* n, const qr_int* ids, qr_int* thermo_opt,
                            const qr_int* phase_code, qr_int* free_water, const qr_int* first_dist,
                            const qr_int* last_dist, qr_logical* default_wk, const qr_int* unused,
                            const qr_int* message_unit, qr_int* ierr, qr_len model_len, qr_len compname_len);

/* ---- the property call
   T and P in the units of THERMO_OPT words 3 and 4; X the first-record composition, Y the
   second-record composition (NC each, list order); RES1, RES2 THERMO_RES records; PHI1, PHI2
   fugacity coefficients; K the K-values. DX is not touched. Errors of unit conversions add to
   *IERR, which the first call sets to 0. */
QRORB_API void KAV_THERMO(const qr_int* thermo_opt, const qr_int* phase_code, const qr_int* nc, const qr_int* ids,
                          const double* x, const double* y, const double* t, const double* p, double* res1,
                          double* res2, double* phi1, double* phi2, double* k, double* dx, qr_int* ierr);
/* The same with T in "R" and P in "PSIA"; results in the internal units (BTU/LBMOL, BTU/LBMOL R,
   FT3/LBMOL, CP, BTU/H FT R, DYN/CM). */
QRORB_API void KAV_ATHERMO(const qr_int* thermo_opt, const qr_int* phase_code, const qr_int* nc, const qr_int* ids,
                           const double* x, const double* y, const double* t, const double* p, double* res1,
                           double* res2, double* phi1, double* phi2, double* k, double* dx, qr_int* ierr);

/* Caps R at s x Q when R / Q reaches the water solubility limit s(T) (T in the unit of
   THERMO_OPT word 3), writing the capped value to R and OUT; active only when the host's
   water-solubility check is on and the option set's solubility method is 3. */
QRORB_API void KAV_MAXSOL_CHECK(const qr_int* thermo_opt, const double* t, const double* q, double* r, double* out);

/* Activity terms of the electrolyte components (class 1, -1 or 3) of the list; 0 for the other
   components and for positions below THERMO_OPT word 13. A1 to A4 are not read. */
QRORB_API void KAV_ZGAMMA(const qr_int* nc, const qr_int* ids, const qr_int* classes, const qr_int* thermo_opt,
                          const qr_int* opset, const double* x, const double* t, const double* p, const void* a1,
                          const void* a2, const void* a3, const void* a4, double* out, qr_int* ierr);

/* One per-component property of the components of a substream ("MIXED": the ideal-gas term,
   otherwise the substream's pure-component term), T and P passed as given. */
QRORB_API void KAV_IGTHERMO(const qr_int* nc, const qr_int* ids, const qr_int* thermo_opt, const double* t,
                            const double* p, const char* substream, double* result, qr_len substream_len);

/* ---- derivatives */

/* The 15 arguments of KAV_THERMO; the results hold the values at the given state and DX the
   derivatives of the main properties, columns of NC + 2 entries (by each composition entry, by
   T, by P): volume (second record, then first), enthalpy (level 2 or more), then on the
   difference path record word 4 (levels 3 and 5, zero), then the fugacity coefficients (levels
   4 and 5, the second record's NC columns first). THERMO_OPT word 1 equal to 0 or 2 selects the
   derivative twins, any other value one-sided differences. Columns exist for phase codes 1, -1,
   0 and -2; for any other code DX is left untouched. */
QRORB_API void KAV_THERMODX(const qr_int* thermo_opt, const qr_int* phase_code, const qr_int* nc, const qr_int* ids,
                            const double* x, const double* y, const double* t, const double* p, double* res1,
                            double* res2, double* phi1, double* phi2, double* k, double* dx, qr_int* ierr);

/* Work array of the derivative path: word 1 (KAV_AWORK[0]) the available length, 500000 after
   the first call of KAV_THERMODX; from word 3 on the derivative arrays of one pass. A length
   above the array's real size is not trusted. */
#define KAV_AWORK_WORDS 500002
QRORB_API extern double KAV_AWORK[KAV_AWORK_WORDS];

/* Derivative twins: g_p directions (at most 100); each active real argument as (value,
   derivative array with one row per direction, leading dimension). Any seeding is honoured: a
   quantity seeded in several directions contributes in each of them. */
QRORB_API void G_KAV_THERMO(const qr_int* g_p, const qr_int* thermo_opt, const qr_int* phase_code, const qr_int* nc,
                            const qr_int* ids, const double* x, const double* g_x, const qr_int* ldg_x,
                            const double* y, const double* g_y, const qr_int* ldg_y, const double* t,
                            const double* g_t, const qr_int* ldg_t, const double* p, const double* g_pr,
                            const qr_int* ldg_pr, double* res1, double* g_res1, const qr_int* ldg_res1, double* res2,
                            double* g_res2, const qr_int* ldg_res2, double* phi1, double* g_phi1,
                            const qr_int* ldg_phi1, double* phi2, double* g_phi2, const qr_int* ldg_phi2, double* k,
                            double* g_k, const qr_int* ldg_k, double* dx, qr_int* ierr);
QRORB_API void G_KAV_ATHERMO(const qr_int* g_p, const qr_int* thermo_opt, const qr_int* phase_code, const qr_int* nc,
                             const qr_int* ids, const double* x, const double* g_x, const qr_int* ldg_x,
                             const double* y, const double* g_y, const qr_int* ldg_y, const double* t,
                             const double* g_t, const qr_int* ldg_t, const double* p, const double* g_pr,
                             const qr_int* ldg_pr, double* res1, double* g_res1, const qr_int* ldg_res1, double* res2,
                             double* g_res2, const qr_int* ldg_res2, double* phi1, double* g_phi1,
                             const qr_int* ldg_phi1, double* phi2, double* g_phi2, const qr_int* ldg_phi2, double* k,
                             double* g_k, const qr_int* ldg_k, double* dx, qr_int* ierr);
/* One-sided differences of KAV_ATHERMO in the twin's shape. */
QRORB_API void G_ATHERMO_STATE(const qr_int* g_p, const qr_int* thermo_opt, const qr_int* phase_code,
                               const qr_int* nc, const qr_int* ids, const double* x, const double* g_x,
                               const qr_int* ldg_x, const double* y, const double* g_y, const qr_int* ldg_y,
                               const double* t, const double* g_t, const qr_int* ldg_t, const double* p,
                               const double* g_pr, const qr_int* ldg_pr, double* res1, double* g_res1,
                               const qr_int* ldg_res1, double* res2, double* g_res2, const qr_int* ldg_res2,
                               double* phi1, double* g_phi1, const qr_int* ldg_phi1, double* phi2, double* g_phi2,
                               const qr_int* ldg_phi2, double* k, double* g_k, const qr_int* ldg_k, double* dx,
                               qr_int* ierr);
QRORB_API void G_KAV_MAXSOL_CHECK(const qr_int* g_p, const qr_int* thermo_opt, const double* t, const double* g_t,
                                  const qr_int* ldg_t, const double* q, const double* g_q, const qr_int* ldg_q,
                                  double* r, double* g_r, const qr_int* ldg_r, double* out, double* g_out,
                                  const qr_int* ldg_out);

/* ---- sparsity of fugacity rows
   SPC: the sparsity-pattern code (0 and below Actual, 1 Constant, 2 Composition independent,
   3 Full, 4 Regressed, 5 Water Solubility). SIDE: 1 vapour, -1 liquid, -2 second liquid. The row
   counter is incremented before each component's row; pairs go through KAV_NEXT_NZ. Column
   bases: component k's column is base + k - 1. */
QRORB_API void KAV_FUGTYPE(const qr_int* spc, const qr_int* n, const qr_int* k, const qr_int* thermo_opt,
                           const qr_int* side, qr_int* kind);
QRORB_API void KAV_FUGAS(const qr_int* spc, const qr_int* n, const qr_int* ids, const qr_int* thermo_opt,
                         const qr_int* side, const qr_int* tcol, const qr_int* pcol, const qr_int* xbase,
                         const qr_int* fbase, qr_int* row, qr_int* nnz, qr_int* rows, qr_int* cols);
QRORB_API void KAV_FUGAS1(const qr_int* spc, const qr_int* n, const qr_int* ids, const qr_int* k,
                          const qr_int* thermo_opt, const qr_int* side, const qr_int* tcol, const qr_int* pcol,
                          const qr_int* xbase, const qr_int* fbase, qr_int* row, qr_int* nnz, qr_int* rows,
                          qr_int* cols);
QRORB_API void KAV_FUGNZ(const qr_int* spc, const qr_int* n, const qr_int* ids, const qr_int* thermo_opt,
                         const qr_int* phase_code, qr_int* count);
QRORB_API void KAV_FUGAS_E(const qr_int* spc, const qr_int* n, const qr_int* classes, const qr_int* thermo_opt,
                           const qr_int* side, const qr_int* tcol, const qr_int* pcol, const qr_int* xbase,
                           const qr_int* fbase, qr_int* row, qr_int* nnz, qr_int* rows, qr_int* cols);
QRORB_API void KAV_FUGNZ_E(const qr_int* spc, const qr_int* n, const qr_int* classes, const qr_int* thermo_opt,
                           const qr_int* side, qr_int* count);
QRORB_API void KAV_ACTAS_E(const qr_int* spc, const qr_int* n, const qr_int* classes, qr_int* thermo_opt,
                           const qr_int* tcol, const qr_int* pcol, const qr_int* xbase, const qr_int* abase,
                           qr_int* row, qr_int* nnz, qr_int* rows, qr_int* cols);
QRORB_API void KAV_ACTNZ_E(const qr_int* spc, const qr_int* n, const qr_int* classes, qr_int* thermo_opt,
                           qr_int* count);

QRORB_END_DECLS

#endif
