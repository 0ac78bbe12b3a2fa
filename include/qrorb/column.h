/* Distillation column structure: topology set-up, sizes, the tray walk, sparsity patterns, the
   default specification string and the side files of a complex column.

   Records are arrays of 64-bit integer words, record k at words (k-1)*W+1 .. k*W (W = 15 for
   COL_FEED, 10 for COL_DRAW, 6 for COL_WDRAW, 15 for COL_PA, 26 for COL_SS); a record array with
   bound B holds B + 1 records, record B + 1 being the end marker. Arguments named *_rec are the
   current record's words (word 1, its tray, is the one read). Every argument by pointer; text
   lengths follow as hidden arguments in the order of the text arguments. */
#ifndef QRORB_COLUMN_H
#define QRORB_COLUMN_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Completes the topology records once per column; at print level 20 or more writes the column dump
   to unit. A record that would pass its array's bound is not added (ERROR box on unit). */
QRORB_API void KAV_COLSETUP(const qr_int* unused1, const qr_int* gen_opt, const qr_int* nc, const qr_int* unused4,
                            const qr_int* col_phase, const qr_int* water_phase, const qr_int* unused7,
                            const qr_int* ntray, qr_int* feed_heads, qr_int* col_feed, qr_int* nfeed,
                            const qr_int* feed_bound, qr_int* vdraw_heads, qr_int* vdraw, qr_int* nvdraw,
                            const qr_int* vdraw_bound, qr_int* ldraw_heads, qr_int* ldraw, qr_int* nldraw,
                            const qr_int* ldraw_bound, qr_int* wdraw_head, qr_int* col_wdraw, qr_int* nwdraw,
                            const qr_int* wdraw_bound, qr_int* pa_heads, qr_int* col_pa, const char* pa_names,
                            qr_int* npa, const qr_int* pa_bound, const qr_int* nvpa, qr_int* ss_heads, qr_int* col_ss,
                            const char* ss_names, qr_int* nss, const qr_int* ss_bound, const qr_int* unused36,
                            const qr_int* feed_dp, const qr_int* draw_xvar, const qr_int* duty_trays,
                            const qr_logical* enth_ref, const qr_int* print_level, const qr_int* unused42,
                            const qr_int* unit, const qr_int* unused44, const qr_int* unused45, qr_len pa_name_len,
                            qr_len ss_name_len);

/* Column sizes: variables, equations and nonzeros (overwritten), then the running nonzero count
   at the end of each section. */
QRORB_API void KAV_COLNMZ(const qr_int* nc, const qr_int* comp_list, const qr_int* thermo_opt,
                          const qr_int* col_phase, const qr_int* water_index, const qr_int* ntray,
                          const qr_int* feed_heads, const qr_int* col_feed, const qr_int* nfeed,
                          const qr_int* vdraw_heads, const qr_int* vdraw, const qr_int* nvdraw,
                          const qr_int* ldraw_heads, const qr_int* ldraw, const qr_int* nldraw,
                          const qr_int* wdraw_head, const qr_int* col_wdraw, const qr_int* nwdraw,
                          const qr_int* tray_list1, const qr_int* ntray_list1, const qr_int* duty_trays,
                          const qr_int* nduty, const qr_int* pres_trays, const qr_int* npres, const qr_int* npa,
                          const qr_int* eff_a, const qr_int* neff_a, const qr_int* eff_b, const qr_int* neff_b,
                          const qr_int* eff_c, const qr_int* neff_c, const qr_int* feed_opt2, const qr_int* feed_dp,
                          const qr_int* draw_xvar, qr_int* nvar, qr_int* neq, qr_int* nnz, qr_int* nz_feeds,
                          qr_int* nz_zero, qr_int* nz_top, qr_int* nz_vdraw, qr_int* nz_ldraw, qr_int* nz_pres,
                          qr_int* nz_wdraw, qr_int* nz_pa, const qr_int* gen_opt, const qr_logical* enth_ref,
                          const qr_int* unused48);

/* Nonzeros of the column without its flash blocks, and the section marks. */
QRORB_API void KAV_COLNZ(const qr_int* nc, const qr_int* thermo_opt, const qr_int* col_phase,
                         const qr_int* water_index, const qr_int* ntray, const qr_int* feed_heads,
                         const qr_int* nfeed, const qr_int* col_feed, const qr_int* vdraw_heads, const qr_int* nvdraw,
                         const qr_int* vdraw, const qr_int* ldraw_heads, const qr_int* nldraw, const qr_int* ldraw,
                         const qr_int* wdraw_head, const qr_int* nwdraw, const qr_int* col_wdraw,
                         const qr_int* tray_list1, const qr_int* ntray_list1, const qr_int* duty_trays,
                         const qr_int* nduty, const qr_int* npa, const qr_int* pres_trays, const qr_int* npres,
                         const qr_int* eff_a, const qr_int* neff_a, const qr_int* eff_b, const qr_int* neff_b,
                         const qr_int* eff_c, const qr_int* neff_c, const qr_int* feed_opt2, const qr_int* feed_dp,
                         const qr_int* draw_xvar, qr_int* nnz, qr_int* nz_feeds, qr_int* nz_zero, qr_int* nz_top,
                         qr_int* nz_vdraw, qr_int* nz_ldraw, qr_int* nz_pres, qr_int* nz_wdraw, qr_int* nz_pa,
                         const qr_int* gen_opt, const qr_logical* enth_ref, const qr_int* unused);

/* Adds the nonzeros of one tray to nnz; a list-A state of 2 is lowered to 1. */
QRORB_API void KAV_TRAYNZ(qr_int* nnz, const qr_int* col_phase, const qr_int* ntray, const qr_int* tray,
                          const qr_int* nc, const qr_int* thermo_opt, const qr_int* first, const qr_int* last,
                          const qr_int* gen_opt, qr_int* astate, const qr_int* estate, const qr_int* flag,
                          const qr_int* feed_rec, const qr_int* feed_fc, const qr_int* vdraw_rec,
                          const qr_int* ldraw_rec, const qr_int* wdraw_rec, const qr_int* duty_entry,
                          const qr_int* list1_entry);

/* Turns n ranges (starts in list(1..n), ends from list(len/2 + 1)) into the signed tray list
   list(1..outlen), followed by a 0 when len leaves room; n becomes the number of starts kept.
   A result longer than len leaves list unchanged and gives outlen = 0. */
QRORB_API void KAV_SECTSORT(qr_int* n, qr_int* list, const qr_int* len, qr_int* outlen);

/* Walks the trays from cur to target, giving the target's block offset from tray 1 and size. */
QRORB_API void KAV_COLEFFTR(const qr_int* target, qr_int* cur, const qr_int* ntray, const qr_int* wdraw_head,
                            const qr_int* col_wdraw, qr_logical* water_flag, qr_int* astate, qr_int* estate,
                            const qr_int* eff_a, const qr_int* neff_a, const qr_int* eff_b, const qr_int* neff_b,
                            const qr_int* eff_c, const qr_int* neff_c, const qr_int* feed_opt2,
                            const qr_int* feed_heads, const qr_int* col_feed, const qr_int* col_phase,
                            const qr_int* nc, const qr_int* first, const qr_int* last, qr_int* blksize,
                            qr_int* offset, const qr_int* tray_size, const qr_int* wtray_size, const qr_int* eff_size,
                            qr_int* ia, qr_int* ib, qr_int* ic);

/* The column's sparsity pattern: at most nnz entries are stored; the closing checks compare the
   rows and entries with neq and nnz. */
QRORB_API void KAV_COLSPR(
    const char* model, const qr_int* gen_opt, const qr_int* nc, const qr_int* comp_list, const qr_int* thermo_opt,
    const qr_int* col_phase, const qr_int* water_index, const qr_int* ntray, const qr_int* feed_heads,
    const qr_int* col_feed, const qr_int* nfeed, const qr_int* vdraw_heads, const qr_int* vdraw, const qr_int* nvdraw,
    const qr_int* ldraw_heads, const qr_int* ldraw, const qr_int* nldraw, const qr_int* wdraw_head,
    const qr_int* col_wdraw, const qr_int* nwdraw, const qr_int* tray_list1, const qr_int* ntray_list1,
    const qr_int* duty_trays, const qr_int* nduty, const qr_int* pa_head, const qr_int* col_pa, const qr_int* npa,
    const qr_int* pres_trays, const qr_int* npres, const qr_int* eff_a, const qr_int* neff_a, const qr_int* eff_b,
    const qr_int* neff_b, const qr_int* eff_c, const qr_int* neff_c, const qr_int* feed_opt2, const qr_int* feed_dp,
    const qr_int* draw_xvar, const qr_int* flash_off, const qr_int* top_size, const qr_int* draw_size,
    const qr_int* tray_size, const qr_int* wtray_size, const qr_int* eff_size, const qr_int* neq, const qr_int* nnz,
    qr_int* icol, qr_int* irow, const qr_logical* enth_ref, const qr_int* unused50, const qr_int* unit, qr_int* ierr,
    qr_len model_len);

/* Rows and entries of one equilibrium tray. */
QRORB_API void KAV_TRAYSPR(qr_int* row, qr_int* nnz, qr_int* irow, qr_int* icol, const qr_int* ntray,
                           const qr_int* tray, const qr_int* nc, const qr_int* comp_list, const qr_int* thermo_opt,
                           const qr_int* col_phase, const qr_int* gen_opt, qr_int* astate, const qr_int* estate,
                           const qr_int* ptop, const qr_int* pint, const qr_int* feed_rec, const qr_int* feed_fc,
                           const qr_int* feed_nv, const qr_int* feed_m, const qr_int* feed_vm, const qr_int* feed_lm,
                           const qr_int* vdraw_rec, const qr_int* vdraw_m, const qr_int* ldraw_rec,
                           const qr_int* ldraw_m, const qr_int* vin_m, const qr_int* vin_y, const qr_int* lin_m,
                           const qr_int* lin_x, const qr_int* top_m, const qr_int* vapf, const qr_int* eqv_m,
                           const qr_int* eqv_h, const qr_int* eqv_y, const qr_int* v_m, const qr_int* v_t,
                           const qr_int* v_p, const qr_int* v_h, const qr_int* v_y, const qr_int* v_sum,
                           const qr_int* v_fugc, const qr_int* eql_m, const qr_int* eql_h, const qr_int* eql_x,
                           const qr_int* l_m, const qr_int* l_t, const qr_int* l_p, const qr_int* l_h,
                           const qr_int* l_x, const qr_int* l_sum, const qr_int* l_fugc, const qr_int* duty_entry,
                           const qr_int* duty_var, const qr_int* list1_entry, const qr_int* list1_var,
                           const qr_int* ea_var, const qr_int* eb_var, const qr_int* ec_var, const qr_int* dtvl,
                           const qr_int* ax, const qr_logical* enth_ref, const qr_logical* top_flag);

/* Rows and entries of the free-water draw tray, then its water flash block. */
QRORB_API void KAV_WTRAYSPR(
    qr_int* row, qr_int* nnz, qr_int* irow, qr_int* icol, const qr_int* ntray, const qr_int* tray, const qr_int* nc,
    const qr_int* comp_list, const qr_int* thermo_opt, const qr_int* col_phase, const qr_int* water_index,
    const qr_int* gen_opt, const qr_int* ptop, const qr_int* pint, const qr_int* feed_rec, const qr_int* feed_m,
    const qr_int* vdraw_rec, const qr_int* vdraw_m, const qr_int* ldraw_rec, const qr_int* ldraw_m,
    const qr_int* vin_m, const qr_int* vin_y, const qr_int* lin_m, const qr_int* lin_x, const qr_int* it_m,
    const qr_int* it_t, const qr_int* it_p, const qr_int* it_h, const qr_int* it_z, const qr_int* fv_m,
    const qr_int* fl_m, const qr_int* top_m, const qr_int* vapf, const qr_int* feff, const qr_int* v_m,
    const qr_int* v_t, const qr_int* v_p, const qr_int* v_h, const qr_int* v_y, const qr_int* v_sum,
    const qr_int* v_fugc, const qr_int* l_m, const qr_int* l_t, const qr_int* l_p, const qr_int* l_h,
    const qr_int* l_x, const qr_int* l_sum, const qr_int* l_fugc, const qr_int* w_m, const qr_int* w_t,
    const qr_int* w_p, const qr_int* w_h, const qr_int* w_comp, const qr_int* w_frac, const qr_int* w_vp,
    const qr_int* w_mvapf, const qr_int* duty_entry, const qr_int* duty_var, const qr_int* list1_entry,
    const qr_int* list1_var, const qr_logical* enth_ref, const qr_logical* top_flag);

/* The column's Jacobian by derivative passes: the values of the pattern entries (row-ordered
   row starts and columns; column - col_offset is the variable) for the directions 1..ndir of
   dir_map, in as few passes of at most 100 directions as the work space allows. Arguments 15 to
   70 are arguments 4 to 59 of the column's residual routine. Each pass rewrites f. */
QRORB_API void KAV_COLJACA(
    const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f, double* values,
    const qr_int* row_starts, const qr_int* columns, const qr_int* ndir, const qr_int* dir_map,
    const qr_int* col_offset, double* work, const qr_int* work_len, const qr_int* nr, const qr_int* ntray,
    const qr_int* nc, const qr_int* ids, qr_int* thermo_opt, const qr_int* phase, const qr_int* unused9,
    qr_logical* fw_switch, const qr_int* word27, const qr_int* word27_water, const qr_int* feed_first,
    const qr_int* col_feed, const qr_int* nfeed, const qr_int* vheads, const qr_int* vdraw, const qr_int* nvdraw,
    const qr_int* lheads, const qr_int* ldraw, const qr_int* nldraw, const qr_int* wdraw_first,
    const qr_int* col_wdraw, const qr_int* nwdraw, const qr_int* pres_trays, const qr_int* npres,
    const qr_int* heater_trays, const qr_int* nheat, const qr_int* cooler_trays, const qr_int* ncool,
    const qr_int* unused31, const qr_int* col_pa, const qr_int* npa, const qr_int* eff_a, const qr_int* neff_a,
    const qr_int* eff_b, const qr_int* neff_b, const qr_int* eff_c, const qr_int* neff_c, const qr_int* unused40,
    qr_int* vpos, qr_int* lpos, const double* mass_factor, const double* enth_factor, const double* vvol_factor,
    const double* lvol_factor, const qr_int* vol_switch, double* res1, double* res2, double* phi1, double* phi2,
    double* kval, double* dslot, const qr_int* feed_dp, const qr_int* gen_opt, const qr_logical* enth_ref,
    const qr_int* unused57, const qr_int* unit, qr_int* ierr, qr_len model_len);

/* ---- hand-coded tray Jacobians
   Values are appended at values(count + 1), ... in the order in which KAV_TRAYSPR and
   KAV_WTRAYSPR emit the tray's entries, zero entries included; the row count advances by the
   tray's rows. Property derivative arrays hold the derivatives by the phase's mole fractions
   1..NC, then by temperature and pressure (the leaving vapour's enthalpy: 1..K2, T, P); a
   fugacity array holds one such record per component. */

/* One equilibrium tray (the rows of KAV_TRAY). Arguments 18..62 are arguments 13..57 of
   KAV_TRAY; the Murphree state 2 is lowered to 1. */
QRORB_API void KAV_TRAYJAC(
    double* values, qr_int* row, qr_int* count, const qr_int* ntray, const qr_int* tray, const void* unused6,
    const qr_int* nc, const qr_int* first, const qr_int* last, const qr_int* col_phase, const void* unused11,
    const qr_logical* ideal, qr_int* astate, const qr_int* estate, const double* ptop, const double* dp,
    const double* d_dp, const qr_int* feed_tray, const qr_int* feed_fc, const qr_int* feed_nv, const double* feed,
    const double* feed_v, const double* feed_l, const qr_int* vdraw_tray, const double* vd, const qr_int* ldraw_tray,
    const double* ld, const double* vin, const double* vin_y, const double* lin, const double* lin_x,
    const double* reflux, const double* vapf, const double* veq, const double* hveq, const double* ye,
    const double* v, const double* tv, const double* pv, const double* hv, const double* y, const double* vsum,
    const double* vfugc, const double* leq, const double* hleq, const double* xe, const double* l, const double* tl,
    const double* pl, const double* hl, const double* x, const double* lsum, const double* lfugc,
    const qr_int* cooler_tray, const double* qc, const qr_int* heater_tray, const double* qh, const double* ea,
    const double* eb, const double* ec, const double* dtvl, const double* yr, const double* hve, const double* d_hve,
    const double* hle, const double* d_hle, const double* hvo, const double* d_hvo, const double* hlo,
    const double* d_hlo, const double* phiv, const double* d_phiv, const double* phil, const double* d_phil,
    const double* s, const qr_logical* enth_ref, const qr_logical* reflux_flag);

/* The free-water draw tray (the rows of KAV_WTRAY), then its flash block through KAV_FLASHJAC;
   the flash block's enthalpy row takes seven places after the mixing row. The property pairs
   (value, derivative array) are, in order: liquid and vapour molar volume, liquid and vapour
   enthalpy, liquid and vapour fugacity coefficients, free-water enthalpy and molar volume, water
   K value. */
QRORB_API void KAV_WTRAYJAC(
    double* values, qr_int* row, qr_int* count, const qr_int* ntray, const qr_int* tray, const void* unused6,
    const void* unused7, const qr_int* nc, qr_int* first, qr_int* last, const qr_int* col_phase,
    const qr_int* water_index, const qr_logical* ideal, const double* ptop, const double* dp, const qr_int* feed_tray,
    const double* feed, const qr_int* feed_fc, const qr_int* feed_nv, const qr_int* vdraw_tray, const double* vd,
    const qr_int* ldraw_tray, const double* ld, const double* vin, const double* vin_y, const double* lin,
    const double* lin_x, const double* m, const double* t, const double* p, const double* h, const double* z,
    const double* vf, const double* lf, const void* unused35, const double* vapf, const double* v, const double* tv,
    const double* pv, const double* hv, const double* y, const double* vsum, const double* vfugc, const double* l,
    const double* tl, const double* pl, const double* hl, const double* x, const double* lsum, const double* lfugc,
    const double* w1, const double* w2, const double* w3, const double* w4, const double* w5, const double* w6,
    const double* w7, const double* w8, const qr_int* cooler_tray, const double* qc, const qr_int* heater_tray,
    const double* qh, const double* lmvol, const double* d_lmvol, const double* vmvol, const double* d_vmvol,
    const double* lenth, const double* d_lenth, const double* venth, const double* d_venth, const double* lphi,
    const double* d_lphi, const double* vphi, const double* d_vphi, const double* wenth, const double* d_wenth,
    const double* wmvol, const double* d_wmvol, const double* wkval, const double* d_wkval,
    const qr_logical* water_in_liq, const double* s, const qr_logical* enth_ref, const qr_logical* reflux_flag,
    const qr_int* unit, qr_int* ierr);

/* The default specification string: one letter per column variable, "N" held, "B" free. */
QRORB_API void KAV_COLSPEC(const qr_int* nc, const qr_int* unused2, const qr_int* thermo_opt, const qr_int* unused4,
                           const qr_int* col_phase, const qr_int* unused6, const qr_int* unused7, const qr_int* ntray,
                           const qr_int* feed_heads, const qr_int* col_feed, const qr_int* nfeed,
                           const qr_int* vdraw_heads, const qr_int* vdraw, const qr_int* nvdraw,
                           const qr_int* ldraw_heads, const qr_int* ldraw, const qr_int* nldraw,
                           const qr_int* wdraw_head, const qr_int* col_wdraw, const qr_int* nwdraw,
                           const qr_int* tray_list1, const qr_int* ntray_list1, const qr_int* duty_trays,
                           const qr_int* nduty, const qr_int* pres_trays, const qr_int* npres, const qr_int* pa_head,
                           const qr_int* col_pa, const qr_int* npa, const qr_int* unused30, qr_int* col_ss,
                           const qr_int* nss, const qr_int* eff_a, const qr_int* neff_a, const qr_int* eff_b,
                           const qr_int* neff_b, const qr_int* eff_c, const qr_int* neff_c, const qr_int* feed_opt2,
                           const qr_int* feed_dp, const qr_int* draw_xvar, const qr_logical* enth_ref,
                           const qr_int* col_spec, const qr_int* nspec, const qr_int* extra_dof,
                           const qr_int* fixed_trays, const qr_int* nfixed_trays, const qr_int* spec_phase,
                           const qr_int* free_feed_trays, const qr_int* nfree_feed_trays, const qr_int* nvar,
                           char* spec, const qr_int* unused53, const qr_int* unit, qr_len spec_len);

/* Writes the plant connection file of a complex column (extension "PBD"). */
QRORB_API void KAV_CMPLXPBD(const char* directory, const char* column, const qr_int* ss_heads, const qr_int* col_ss,
                            const char* ss_names, const qr_int* unit, const qr_int* unit2, qr_int* ierr,
                            qr_len directory_len, qr_len column_len, qr_len ss_names_len);

/* Writes the configuration file of one side stripper (extension "CFG"). */
QRORB_API void KAV_SSCFGEN(const char* directory, const char* column, const char* stripper, const qr_int* nc,
                           const char* comp_names, qr_int* thermo_opt, const qr_int* unused7, const qr_int* bottom_up,
                           const qr_int* unused9, const qr_int* mass_unit, const qr_int* vvol_unit,
                           const qr_int* lvol_unit, const qr_int* col_ss, const qr_int* feed_dp,
                           const qr_int* gen_opt, const qr_logical* enth_norm, const qr_int* unused17,
                           const qr_int* unit, qr_int* ierr, qr_len directory_len, qr_len column_len,
                           qr_len stripper_len, qr_len comp_names_len);

QRORB_END_DECLS

#endif
