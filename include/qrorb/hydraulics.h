/* Column hydraulics: the tray pressure-drop model (TRADP) with its valve, sieve and bubble-cap
   correlations, and the packed-column pressure-drop model (PACDP) with its dumped and structured
   packing fits.

   TRADP variables (NC components): the vapour and liquid stream blocks (1 .. 2NC+10), the
   properties, offsets, design data and hydraulic results (2NC+11 .. 2NC+60), then the optional
   blocks: gradient (5, gradient switch 1), tray type (valve 5, sieve 3, bubble cap 4), downcomer
   (7, downcomer switch positive). Arguments 9 to 38 of KAV_TRADPRES are thirty scale factors that
   bring the variables into the correlations' English units.

   PACDP variables: the two stream blocks, properties and offsets (1 .. 2NC+24), the pressure
   drops, diameter, depth, packing type and factor (2NC+25 .. 2NC+30), reserved words, the flow
   and capacity parameters, the vapour capacity factor and the liquid load (2NC+34 .. 2NC+37),
   reserved words to 2NC+38 or 2NC+41. Arguments 7 to 24 of KAV_PACDPRES are eighteen scale
   factors.

   THERMO_RES records: the first receives the liquid results, the second the vapour results. */
#ifndef QRORB_HYDRAULICS_H
#define QRORB_HYDRAULICS_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Tray pressure drop: variables, equations and nonzeros (7 arguments). */
QRORB_API void KAV_TRADPNMZ(const qr_int* nc, const qr_int* tray_type, const qr_int* downcomer,
                            const qr_int* gradient, qr_int* nvar, qr_int* neq, qr_int* nnz);

/* Residuals (47 arguments and the length of MODEL). IERR is only added to. SIZED_TYPE (argument
   45) is the tray type the instance was sized with (the one given to KAV_TRADPNMZ): a TRAY_TYPE
   in X whose layout (variables or equations) differs from it is refused with a box and one error,
   and no row is written. A null SIZED_TYPE checks nothing; any other is read as the type sized. */
QRORB_API void KAV_TRADPRES(
    const char* model, const double* x, double* f, const qr_int* nc, const qr_int* comps, qr_int* thermo_opt,
    const qr_int* downcomer, const qr_int* gradient, const double* flow_factor, const double* vol_factor,
    const double* dens_factor, const double* head_factor, const double* vel_factor, const double* visc_factor,
    const double* surft_factor, const double* dp_factor, const double* height_factor, const double* diam_factor,
    const double* path_factor, const double* weir_ht_factor, const double* weir_len_factor,
    const double* thick_factor, const double* open_area_factor, const double* hole_factor, const double* pitch_factor,
    const double* active_area_factor, const double* valve_a_factor, const double* valve_div_factor,
    const double* slot_bottom_factor, const double* slot_top_factor, const double* annular_factor,
    const double* slot_area_factor, const double* valve_k_factor, const double* valve_b_factor,
    const double* gpm_factor, const double* spacing_factor, const double* clearance_factor,
    const double* dc_area_factor, double* tres1, double* tres2, double* fug1, double* fug2, double* kval,
    double* dslot, const qr_int* sized_type, const qr_int* msgunit, qr_int* ierr, qr_len model_len);

/* Jacobian in the host's row-ordered pattern (59 arguments and the length of MODEL): MODEL, NVAR,
   NEQ, X, F, VAL, IA, JA, NDIR, DIRCOL, JOFF, WORK, LWORK, NRES, NC, COMPS, THERMO_OPT, the two
   switches, the thirty scale factors, GEN_OPT, the records, DSLOT, an argument not read, MSGUNIT,
   IERR. The need of w directions per pass is w x (NVAR + NEQ + 2 NRES + 3 NC). A TRAY_TYPE in X
   whose layout differs from NVAR and NEQ is refused before any pass (a box and one error). */
QRORB_API void KAV_TRADPJAC(
    const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f, double* val,
    const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol, const qr_int* joff, double* work,
    const qr_int* lwork, const qr_int* nres, const qr_int* nc, const qr_int* comps, qr_int* thermo_opt,
    const qr_int* downcomer, const qr_int* gradient, const double* flow_factor, const double* vol_factor,
    const double* dens_factor, const double* head_factor, const double* vel_factor, const double* visc_factor,
    const double* surft_factor, const double* dp_factor, const double* height_factor, const double* diam_factor,
    const double* path_factor, const double* weir_ht_factor, const double* weir_len_factor,
    const double* thick_factor, const double* open_area_factor, const double* hole_factor, const double* pitch_factor,
    const double* active_area_factor, const double* valve_a_factor, const double* valve_div_factor,
    const double* slot_bottom_factor, const double* slot_top_factor, const double* annular_factor,
    const double* slot_area_factor, const double* valve_k_factor, const double* valve_b_factor,
    const double* gpm_factor, const double* spacing_factor, const double* clearance_factor,
    const double* dc_area_factor, const qr_int* gen_opt, double* tres1, double* tres2, double* fug1, double* fug2,
    double* kval, double* dslot, const void* unused57, const qr_int* msgunit, qr_int* ierr, qr_len model_len);

/* Report (9 arguments and the lengths of MODEL and DESCR; the length of RPTFMT is not read). */
QRORB_API void KAV_TRADPRPT(const char* model, const char* descr, const double* x, const qr_int* nc,
                            const qr_int* downcomer, const qr_int* gradient, const char* rptfmt,
                            const qr_int* rptunit, qr_int* ierr, qr_len model_len, qr_len descr_len);

/* The tray correlations: rows from ROW + 1 on, ROW left at the last row written. Every real is
   read as a value; DC_FROTH_DENS and DC_BACKUP are set to 1 and 0 when the downcomer is off. */
QRORB_API void KAV_VALVEDP(
    qr_int* row, double* f, const qr_int* spar, const qr_int* corr_option, const qr_int* weir_option,
    const double* col_diam, const double* flow_path, const double* weir_height, const double* weir_length,
    const double* tray_thick, const double* open_area, const double* hole_diam, const double* cap_pitch,
    const double* active_area, const double* valve_wt_a, const double* valve_wt_div, const double* valve_k_open,
    const double* valve_k_closed, const double* valve_wt_b, const double* vap_vel, const double* open_vel,
    const double* f_factor, const double* open_f_factor, const double* c_factor, const double* liq_gpm,
    const double* weir_load, const double* dp_tray, const double* head_total, const double* head_dry,
    const double* dry_base, const double* dry_coef, const double* dry_load, const double* head_clear,
    const double* head_weir, const double* aeration, const double* aeration_eff, const double* aeration_param,
    const double* froth_height, const double* froth_dens, const double* weir_crest, const double* weir_factor,
    const double* gradient, const double* gradient_2, const double* hyd_radius, const double* reynolds,
    const double* friction, const qr_int* downcomer, const double* tray_spacing, const double* dc_clearance,
    const double* dc_area, double* dc_froth_dens, const double* dc_seal, double* dc_backup,
    const double* dc_head_loss, const qr_int* gradient_switch, const double* vap_dens, const double* liq_dens,
    const double* v_flow, const double* vap_vol, const double* l_flow, const double* liq_vol, const double* liq_surft,
    const double* liq_visc, const double* gpm_factor);

QRORB_API void KAV_SIEVEDP(
    qr_int* row, double* f, const qr_int* spar, const qr_int* corr_option, const qr_int* weir_option,
    const double* col_diam, const double* flow_path, const double* weir_height, const double* weir_length,
    const double* tray_thick, const double* open_area, const double* hole_diam, const double* cap_pitch,
    const double* active_area, const double* vap_vel, const double* open_vel, const double* f_factor,
    const double* open_f_factor, const double* c_factor, const double* liq_gpm, const double* weir_load,
    const double* dp_tray, const double* head_total, const double* head_dry, const double* dry_base,
    const double* dry_coef, const double* dry_load, const double* orifice_coef, const double* hole_ratio,
    const double* thick_ratio, const double* head_clear, const double* head_weir, const double* aeration,
    const double* aeration_eff, const double* aeration_param, const double* froth_height, const double* froth_dens,
    const double* weir_crest, const double* weir_factor, const double* gradient, const double* gradient_2,
    const double* hyd_radius, const double* reynolds, const double* friction, const qr_int* downcomer,
    const double* tray_spacing, const double* dc_clearance, const double* dc_area, double* dc_froth_dens,
    const double* dc_seal, double* dc_backup, const double* dc_head_loss, const qr_int* gradient_switch,
    const double* vap_dens, const double* liq_dens, const double* v_flow, const double* vap_vol, const double* l_flow,
    const double* liq_vol, const double* liq_surft, const double* liq_visc, const double* gpm_factor);

QRORB_API void KAV_BUBBLEDP(
    qr_int* row, double* f, const qr_int* spar, const qr_int* corr_option, const qr_int* weir_option,
    const double* col_diam, const double* flow_path, const double* weir_height, const double* weir_length,
    const double* tray_thick, const double* open_area, const double* hole_diam, const double* cap_pitch,
    const double* active_area, const double* slot_bottom, const double* slot_top, const double* annular_area,
    const double* slot_area, const double* vap_vel, const double* open_vel, const double* f_factor,
    const double* open_f_factor, const double* c_factor, const double* liq_gpm, const double* weir_load,
    const double* dp_tray, const double* head_total, const double* head_dry, const double* dry_base,
    const double* dry_coef, const double* dry_load, const double* head_clear, const double* head_weir,
    const double* aeration, const double* aeration_eff, const double* aeration_param, const double* froth_height,
    const double* froth_dens, const double* weir_crest, const double* weir_factor, const double* gradient,
    const double* gradient_2, const double* hyd_radius, const double* reynolds, const double* friction,
    const qr_int* downcomer, const double* tray_spacing, const double* dc_clearance, const double* dc_area,
    double* dc_froth_dens, const double* dc_seal, double* dc_backup, const double* dc_head_loss,
    const qr_int* gradient_switch, const double* vap_dens, const double* liq_dens, const double* v_flow,
    const double* vap_vol, const double* l_flow, const double* liq_vol, const double* liq_surft,
    const double* liq_visc, const double* gpm_factor);

/* Packed-column pressure drop: variables, equations and nonzeros (5 arguments). */
QRORB_API void KAV_PACDPNMZ(const qr_int* nc, const double* size_option, qr_int* nvar, qr_int* neq, qr_int* nnz);

/* Residuals (33 arguments and the length of MODEL). IERR is only added to. */
QRORB_API void KAV_PACDPRES(const char* model, const double* x, double* f, const qr_int* nc, const qr_int* comps,
                            qr_int* thermo_opt, const double* s7, const double* s8, const double* s9,
                            const double* s10, const double* s11, const double* s12, const double* s13,
                            const double* s14, const double* s15, const double* s16, const double* s17,
                            const double* s18, const double* s19, const double* s20, const double* s21,
                            const double* s22, const double* s23, const double* s24, double* tres1, double* tres2,
                            double* fug1, double* fug2, double* kval, double* dslot, const void* unused31,
                            const qr_int* msgunit, qr_int* ierr, qr_len model_len);

/* Jacobian (45 arguments and the length of MODEL): MODEL, NVAR, NEQ, X, F, VAL, IA, JA, NDIR,
   DIRCOL, JOFF, WORK, LWORK, NRES, NC, COMPS, THERMO_OPT, the eighteen scale factors, GEN_OPT,
   the records, DSLOT, an argument handed on, MSGUNIT, IERR. */
QRORB_API void KAV_PACDPJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                            double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                            const qr_int* joff, double* work, const qr_int* lwork, const qr_int* nres,
                            const qr_int* nc, const qr_int* comps, qr_int* thermo_opt, const double* s7,
                            const double* s8, const double* s9, const double* s10, const double* s11,
                            const double* s12, const double* s13, const double* s14, const double* s15,
                            const double* s16, const double* s17, const double* s18, const double* s19,
                            const double* s20, const double* s21, const double* s22, const double* s23,
                            const double* s24, const qr_int* gen_opt, double* tres1, double* tres2, double* fug1,
                            double* fug2, double* kval, double* dslot, const void* unused43, const qr_int* msgunit,
                            qr_int* ierr, qr_len model_len);

/* Report (8 arguments and the lengths of MODEL and DESCR). */
QRORB_API void KAV_PACDPRPT(const char* model, const char* descr, const double* x, const qr_int* nc,
                            const qr_int* depth_unit, const char* rptfmt, const qr_int* rptunit, qr_int* ierr,
                            qr_len model_len, qr_len descr_len);

/* Pressure drop per foot of packed depth, inches of water per foot, from the flow parameter A
   and the capacity parameter C: dumped and structured packing. */
QRORB_API void KAV_DPDUMP(double* y, const double* a, const double* c);
QRORB_API void KAV_DPSTRUC(double* y, const double* a, const double* c);

QRORB_END_DECLS

#endif
