/* Property system (tfmain, tfcore, tftool, tfrun, tfshim, tfstate, tfuser, qrmath): the
 * operations and records the library calls. Reals are SI: K, Pa, J/kmol, J/kmol K, m3/kmol,
 * N s/m2, W/m K, N/m. Component identifiers are the indices (from 1) of the components the host
 * loaded (qrorb/host_components.hpp).
 *
 * Thermodynamic model: Peng-Robinson for every phase ("V": largest compressibility root, "L":
 * smallest root above B, "S": evaluated as the condensed root, like "L"), binary interaction
 * parameters 0 unless the host sets them. Enthalpy and entropy are on the ideal-gas formation
 * basis: the elements at 298.15 K and 101325 Pa have zero enthalpy and entropy, so the enthalpy
 * of an ideal gas at 298.15 K is its enthalpy of formation and its G = H - T S at 298.15 K and
 * 101325 Pa its Gibbs energy of formation.
 *
 * TFMAIN_CALPRP request:
 *  names (32 characters each, blanks and case ignored):
 *    "VMX" molar volume, "HMX" molar enthalpy, "SMX" molar entropy, "PHIMX" fugacity
 *    coefficients (the coefficient, one value per component in request order), "MUMX"
 *    viscosity, "KMX" thermal conductivity, "SIGMAMX" surface tension (liquid);
 *    any of them followed by ".DT" (derivative by T at constant P and mole numbers), ".DP" (by P
 *    at constant T and mole numbers) or ".DN" (by the mole number n_j of each component j at
 *    constant T, P and other mole numbers); "HMX.DT2", "HMX.DPDT", "HMX.DNDT": derivatives of
 *    "HMX.DT" (Cp) by T, by P and by each n_j.
 *  Derivative by mole number: the phase is taken to hold the amounts given as its composition
 *    column (the library sends mole fractions, i.e. one kmol), the property is molar, so for a
 *    molar property M(x) with x = n / sum(n): dM/dn_j = (dM/dx_j - sum_k x_k dM/dx_k) / sum(n).
 *    A component absent from the phase (n_j = 0) has the derivative of adding a trace of it; for
 *    "SMX.DN" that derivative is unbounded, and the finite value returned leaves out the
 *    component's own mixing term -R (ln x_j + 1) / sum(n).
 *  Number of values of a name for N components: 1; "PHIMX" N; "X.DT" and "X.DP" as "X";
 *    "X.DN" N times as many as "X" (for "PHIMX.DN" N*N, column j holding d phi_i / d n_j at
 *    offset (i - 1) + N (j - 1)); "HMX.DT2" and "HMX.DPDT" 1; "HMX.DNDT" N.
 *  Positions: entry (p - 1) * (name count) + k gives the index (from 1) in RESULTS where the
 *    values of name k of phase p start; values are packed phase after phase, name after name.
 *  Compositions: N rows (N = the packed count, argument 5), one column per phase, as many
 *    columns as argument 4 says; entries count by magnitude and are normalised; an all-zero
 *    column, or a phase of argument 13 beyond the columns passed, is evaluated at equal
 *    fractions (error 6).
 *  Error code (0: all computed), the first problem met: 1 a name not offered (its one value is
 *    0), 2 RESULTS too short (values that do not fit are dropped, their positions point at
 *    value 1), 3 an identifier that is not a loaded component, or no component (all values 0),
 *    4 a value that could not be computed (replaced by 0), 5 T below 10 K or P not above 0
 *    (evaluated at 10 K or 0.01 Pa), 6 an all-zero composition, 7 a phase letter other than V,
 *    L or S (evaluated as L). Every value returned is finite.
 */
#ifndef QRORB_PROPS_H
#define QRORB_PROPS_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Named property request for one or more phases (see above). The integers 4 and 1 of the
   library's call are accepted and not used; the descriptor is not used by this model. */
QRORB_API void TFMAIN_CALPRP(const double* t, const double* p, const double* x, const qr_int* nphase_x,
                             const qr_int* ncomp, const qr_int* ids, const qr_int* opset, const qr_int* i4,
                             const qr_int* i1, const char* names, const qr_int* nnames, const char* phases,
                             const qr_int* nphases, double* results, const qr_int* nresults, qr_int* positions,
                             qr_int* ierr, qr_len names_len, qr_len phases_len);

/* Ideal-gas properties of the components at T. Flags 1 to 6 select outputs 1 to 6 (only flagged
   outputs are written): 1 H_i (J/kmol), 2 S_i at 101325 Pa (J/kmol K), 3 G_i = H_i - T S_i
   (J/kmol), 4 Cp_i (J/kmol K), each one value per component; 5 the mixture's ideal-gas
   enthalpy and 6 its entropy with the entropy of mixing (one value each, composition X).
   Outputs 7 to 12 are not written. STATUS := 0. */
QRORB_API void TFCORE_IDLGAS(const double* t, const double* x, const qr_int* ncomp, const qr_int* ids,
                             const qr_int* i0, const qr_int* i1, const qr_int* f1, const qr_int* f2, const qr_int* f3,
                             const qr_int* f4, const qr_int* f5, const qr_int* f6, double* o1, double* o2, double* o3,
                             double* o4, double* o5, double* o6, double* o7, double* o8, double* o9, double* o10,
                             double* o11, double* o12, qr_int* status);

/* Pure-component properties of a substream's components at T (P is accepted and not used; the
   stand-in holds no solid data, so every component is evaluated as its ideal gas). Flags 1 to 5
   select outputs 1 to 5: 1 H_i, 2 S_i, 3 Cp_i, 4 G_i, 5 not offered (left as given); one value
   per component; outputs 6 to 10 are not written. STATUS := 0. */
QRORB_API void TFMAIN_STHRM(const double* t, const double* p, const qr_int* ncomp, const qr_int* ids,
                            const qr_int* opset, const qr_int* i0, const qr_int* i1, const qr_int* f1,
                            const qr_int* f2, const qr_int* f3, const qr_int* f4, const qr_int* f5, double* o1,
                            double* o2, double* o3, double* o4, double* o5, double* o6, double* o7, double* o8,
                            double* o9, double* o10, qr_int* status);

/* Default option-set descriptor: {1, 0, 0, 0, 1, 0} (option set 1; no electrolyte chemistry;
   free-water option set 1; water-solubility method 0). Returns 0. */
QRORB_API qr_int TFMAIN_GET_GLOBAL_OPST(qr_int* desc);

/* Identifier of water when it is in the list of N identifiers, else 0. */
QRORB_API qr_int TFTOOL_IDXWAT(const qr_int* ids, const qr_int* n);
/* Position (from 1) of water in the list of N identifiers, else 0. */
QRORB_API qr_int TFTOOL_IDXH2O(const qr_int* ids, const qr_int* n);
/* Whether option set OPSET uses a method for a property: METHOD holds the method name in its
   first 8 characters (then, optionally, its qualifier), PROPERTY the property name and
   qualifier; both are only read. RESULT := 1 when the method is "PENG-ROB", the one model of
   this property system (it serves every property of every option set), else 0. */
QRORB_API void TFTOOL_FINMDL(const qr_int* opset, const char* method, const qr_int* which, const char* property,
                             qr_int* result, qr_len method_len, qr_len property_len);
/* Position (from 1) of identifier ID in the list of N identifiers that starts at LIST and steps
   by INC words (an integer list in WKS_PLEX), or 0 when absent or N < 1. */
QRORB_API qr_int TFTOOL_KIVEC(const qr_int* id, const qr_int* list, const qr_int* inc, const qr_int* n);

/* Records (words counted from 1: word j is element j - 1). */
QRORB_API extern int32_t TFRUN_REINIT[16]; /* 4-byte flags 1, 3, 6, 7: set-up done */
#define TFRUN_REINIT_STARTUP 0             /* flag 1: start-up current (lowest bit) */
#define TFRUN_REINIT_FACTORS 5             /* flag 6: the property evaluation's unit factors made */
#define TFRUN_REINIT_FACTORS_TWIN 6        /* flag 7: the same for its derivative twin */
#define TFRUN_REINIT_MEASCFG 2          /* flag 3: the measurement reader's arrays have their first-call defaults */
QRORB_API extern double TFST_SVEOS[16]; /* word 5: 1.0 when composition marks are written */
QRORB_API extern int64_t TFMAIN_IGSAVE[8]; /* word 2: request state */
QRORB_API extern int64_t TFSHIM_IXTSAV[8]; /* word 1: 1 during composition differences */
QRORB_API extern int64_t QRMT_PPSCLR[64];  /* word 60: state of the difference bridge */
QRORB_API extern double TFTOOL_PPGLOB[16]; /* word 1: reference pressure 101325 Pa;
                                              word 3: gas constant 8314.39 J/kmol K */

QRORB_END_DECLS

#endif
