/* Electrolyte chemistry of the property system (the electrolyte property library and the
 * property executive): activity terms, reaction equilibrium constants and the salt lists of a
 * chemistry record. Reals are SI (K, Pa); the operations take the temperature in K and the
 * pressure in Pa whatever the caller's unit set.
 *
 * Species: water is the solvent; the ions (Na+, Cl-, H+, OH-) and the salt NaCl(s) are
 * components of the databank (identifiers "NA+", "CL-", "H+", "OH-", "NACL(S)") with their
 * standard properties of data/electrolytes.csv; the salt has the solid component type 5.
 *
 * Mole-fraction scale: water follows Raoult's convention, the ions the unsymmetric one
 * (activity coefficient 1 at infinite dilution in water). For mole fractions x (entries of 0 or
 * less count as 0, the rest normalised) the molality of ion i is m_i = x_i / (x_w M_w), M_w the
 * molar mass of water in kg/mol, and x' is the composition without the ions. The activity model
 * is Pitzer's (data/pitzer.csv: single-salt parameters of NaCl, HCl, NaOH; the mixing terms
 * theta and psi are 0), evaluated at T within 273.15 K .. 623.15 K. */
#ifndef QRORB_ELECTROLYTE_H
#define QRORB_ELECTROLYTE_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Activity terms ln(gamma) of N components (identifiers IDS, composition X) at T (K); P, I0 and
   I1 are not used. DESC is the option-set descriptor: its word 3 is the handle of the chemistry
   record; without one (0) every term is 0 and IERR counts one error (electrolyte activity asked
   without electrolyte data). Terms: an ion ln(gamma_m) - ln(x_w), gamma_m the ion's molality-
   scale coefficient; water ln(a_w) + ln(x'_w / x_w) with ln(a_w) = -phi M_w sum(m), phi the
   osmotic coefficient; every other component 0. An ion of mole fraction 0 gets its trace value;
   without water the ion terms are 0. SCALAR := phi (1 without ions). Every term is
   finite; one that cannot be computed is 0 and counts one error. */
QRORB_API void FLSH_ZGAMMA(const double* t, const double* p, const double* x, const qr_int* n, const qr_int* ids,
                           const qr_int* desc, const qr_int* i0, const qr_int* i1, double* result, double* scalar,
                           qr_int* ierr);

/* Equilibrium constants of NR reactions at T (K, evaluated at 10 K when below), on the mole-
   fraction scale of FLSH_ZGAMMA. NU is the chemistry record's coefficient block (CHEMISTRY_IDX
   word 15): the coefficient of component i in reaction r at NU[(i - 1) + NC (r - 1)], NC = NCOMP[0]
   components with identifiers IDS (first column). Per reaction, with T0 = 298.15 K and the
   standard properties of its components (ions: aqueous; the salt: solid; water: liquid; any
   other component: ideal gas at 101325 Pa),
     ln K_m = -dG/(R T0) - (dH/R)(1/T - 1/T0) + (dCp/R)(ln(T/T0) + T0/T - 1),
     ln K   = ln K_m + sum over the ions of nu ln(M_w),
   d the reaction's sums of nu times the species' values. Results: LNKM[r] := ln K_m (the first
   result slice), LNK[r] := ln K, DLNK[r] := d ln K / dT = (dH + dCp (T - T0)) / (R T^2) (the third
   result slice). N12, N3, RREAL, LIST11, NS, SALT_POS, SALT_IDS, DESC, IM1, I0, KBASE, REALS17,
   P, INTS13 and I2 are accepted and not used. */
QRORB_API void TFION_KRXN2(const double* t, const qr_int* nr, const qr_int* n12, const qr_int* n3, const double* nu,
                           const double* rreal, const qr_int* list11, const qr_int* ncomp, const qr_int* ids,
                           const qr_int* ns, const qr_int* salt_pos, const qr_int* salt_ids, double* lnkm,
                           const qr_int* desc, const qr_int* im1, const qr_int* i0, const double* kbase,
                           const double* reals17, double* lnk, const double* p, double* dlnk, const qr_int* ints13,
                           const qr_int* i2);

/* Salt lists of the chemistry record at position CHEM of WKS_PLEX (a record laid out for the
   loaded components, one class per component). R2 := reactions, R3, R4, R6 := the reactions of
   each of the three kinds, R5 := the position in WKS_PLEX of the salt species' identifiers
   (list B), R7 := their number, R8 := 0 and R10 := 0 (list A, empty), R9 := the number of
   components, R11 := salt species, R12 := 0. A handle of 0 or outside WKS_PLEX: all 0. */
QRORB_API void FLSH_CHMINF(const qr_int* chem, qr_int* r2, qr_int* r3, qr_int* r4, qr_int* r5, qr_int* r6, qr_int* r7,
                           qr_int* r8, qr_int* r9, qr_int* r10, qr_int* r11, qr_int* r12);

/* Reference state of the equilibrium constants: word 1 T0 = 298.15 K, word 2 P0 = 101325 Pa.
   Callers hand it to TFION_KRXN2 unchanged. */
QRORB_API extern double TFRUN_KBASE[4];

QRORB_END_DECLS

#endif
