/* The embedded flash block: sizes and slot positions, residual rows with their structural form,
   sparsity pattern, hand-coded Jacobian, derivative twin, clipped phase fractions and the texts
   of its rows and variables.

   A block splits a feed owned by the embedding model into a vapour (or second liquid) phase, a
   hydrocarbon liquid and, when WATER_INDEX > 0, free water. Its slots, in order: VFRAC, FEFF
   (Murphree efficiency), the vapour block VMOLE VTEMP VPRES VENTH VMVOL VCOMP(NC) VSUM VFUGC(NC),
   the liquid block of the same shape, and the free-water block WMOLE WTEMP WPRES WENTH WMVOL
   WCOMP WFRAC WVP MVAPF.

   Counters: KAV_FLASH, KAV_FLASHNS and KAV_FLASHJAC take the number of the first row to write
   and return the last row written; KAV_FLASHAS, KAV_FLASHSPR, KAV_FLASHIDX1 and the description
   routines take the last row (position) used before the block and return the last one the block
   uses. The enthalpy and second-property balance rows belong to the caller, who counts them.

   Known asymmetries that callers rely on:
   - KAV_FLASHIDX1 always places VMVOL, LMVOL and WMVOL, places FEFF for any positive efficiency
     code and the water block for any nonzero WATER_INDEX; KAV_FLASHNMZ counts them only for
     PROP2_ON > 0, MURPHREE = 1 and WATER_INDEX > 0.
   - KAV_FLASHAS emits the three molar-volume rows for ROW_PROP2 >= 0, while KAV_FLASH writes
     them only for ROW_PROP2 >= 1 and KAV_FLASHNMZ counts them only for PROP2_ON > 0; a caller
     without a second property passes a negative ROW_PROP2 to the pattern.
   - The pattern is a superset of the residuals': the water component's equilibrium row keeps
     its four or five entries, and with the sparsity code 3 ("Full") every component counts as
     distributing.

   Property arguments run liquid before vapour: LMVOL_CALC, VMVOL_CALC, LENTH_CALC, VENTH_CALC,
   LPHI_CALC, VPHI_CALC. Pressures are absolute and in one unit throughout a call.

   A water component outside the distributing range writes an ERROR box to the message unit
   (0: standard output), counts one error and writes no row, value or derivative. */
#ifndef QRORB_FLASH_H
#define QRORB_FLASH_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* ---- sizes and positions */

/* Adds the block's variables, equations and nonzeros (fugacity rows through KAV_FUGNZ) to
   NVAR, NEQ and NNZ; only PHASE_CODE 0 and -2 have a block. */
QRORB_API void KAV_FLASHNMZ(const qr_int* spcode, const qr_int* thermo_opt, const qr_int* phase_code,
                            const qr_int* water_index, const qr_int* murphree, const qr_int* fw_vle, const qr_int* nc,
                            const qr_int* comp_list, const qr_int* enth_row_on, const qr_int* prop2_on, qr_int* nvar,
                            qr_int* neq, qr_int* nnz);

/* Places the slots after position POS (in: last used; out: last used by the block). A vector
   slot's position is that of its component 1. */
QRORB_API void KAV_FLASHIDX1(qr_int* pos, const qr_int* nc, const qr_int* water_index, const qr_int* flash_eff,
                             const qr_int* mass_flow, const qr_int* vol_flow, qr_int* vfrac, qr_int* feff,
                             qr_int* vmass, qr_int* vvolu, qr_int* vmole, qr_int* vtemp, qr_int* vpres, qr_int* venth,
                             qr_int* vmvol, qr_int* vcomp, qr_int* vsum, qr_int* vfugc, qr_int* lmass, qr_int* lvolu,
                             qr_int* lmole, qr_int* ltemp, qr_int* lpres, qr_int* lenth, qr_int* lmvol, qr_int* lcomp,
                             qr_int* lsum, qr_int* lfugc, qr_int* wmass, qr_int* wvolu, qr_int* wmole, qr_int* wtemp,
                             qr_int* wpres, qr_int* wenth, qr_int* wmvol, qr_int* wcomp, qr_int* wfrac, qr_int* wvp,
                             qr_int* mvapf);

/* ---- sparsity pattern (entries through KAV_NEXT_NZ, in the order KAV_FLASHJAC writes values) */

QRORB_API void KAV_FLASHAS(const qr_int* nc, const qr_int* comp_list, const qr_int* thermo_opt,
                           const qr_int* phase_code, const qr_int* water_index, const qr_int* murphree,
                           const qr_int* fw_vle, const qr_int* spcode, const qr_int* row_enth,
                           const qr_int* row_prop2, qr_int* row, qr_int* nnz, qr_int* icol, qr_int* irow,
                           const qr_int* feed_mole, const qr_int* feed_temp, const qr_int* feed_pres,
                           const qr_int* feed_enth, const qr_int* feed_mvol, const qr_int* feed_comp,
                           const qr_int* vfrac, const qr_int* feff, const qr_int* vmole, const qr_int* vtemp,
                           const qr_int* vpres, const qr_int* venth, const qr_int* vmvol, const qr_int* vcomp,
                           const qr_int* vsum, const qr_int* vfugc, const qr_int* lmole, const qr_int* ltemp,
                           const qr_int* lpres, const qr_int* lenth, const qr_int* lmvol, const qr_int* lcomp,
                           const qr_int* lsum, const qr_int* lfugc, const qr_int* wmole, const qr_int* wtemp,
                           const qr_int* wpres, const qr_int* wenth, const qr_int* wmvol, const qr_int* wcomp,
                           const qr_int* wfrac, const qr_int* wvp, const qr_int* mvapf);

/* The same for a block laid out in the standard order from its VFRAC position (FEFF placed when
   MURPHREE = 1, no mass or volume flow slots). */
QRORB_API void KAV_FLASHSPR(const qr_int* nc, const qr_int* comp_list, const qr_int* thermo_opt,
                            const qr_int* phase_code, const qr_int* water_index, const qr_int* murphree,
                            const qr_int* fw_vle, const qr_int* spcode, const qr_int* row_enth,
                            const qr_int* row_prop2, qr_int* row, qr_int* nnz, qr_int* icol, qr_int* irow,
                            const qr_int* feed_mole, const qr_int* feed_temp, const qr_int* feed_pres,
                            const qr_int* feed_enth, const qr_int* feed_mvol, const qr_int* feed_comp,
                            const qr_int* vfrac);

/* ---- residuals
   RES is indexed by row. Arguments 15, 22, 30, 38, 43, 44 and 50 are read only when
   ROW_PROP2 >= 1; the free-water arguments only when WATER_INDEX > 0. The enthalpy balance is
   written at ROW_ENTH when that is a row number (1 or more). With the setting "SPAR" equal to 1
   the whole call goes to the structural form KAV_FLASHNS, which leaves MVAPF out of the
   effective vapour fraction unless free water and look-ahead are both on. */
#define QRORB_FLASH_RES_PARAMS                                                                                 \
  const qr_int *nc, qr_int *first_dist, qr_int *last_dist, const qr_int *water_index, const qr_int *row_enth,  \
      const qr_int *row_prop2, qr_int *row, const qr_logical *water_in_liq, const qr_logical *lookahead,       \
      double *res, const double *feed_mole, const double *feed_temp, const double *feed_pres,                  \
      const double *feed_enth, const double *feed_mvol, const double *feed_comp, const double *vfrac,          \
      const double *vmole, const double *vtemp, const double *vpres, const double *venth, const double *vmvol, \
      const double *vcomp, const double *vsum, const double *vfugc, const double *lmole, const double *ltemp,  \
      const double *lpres, const double *lenth, const double *lmvol, const double *lcomp, const double *lsum,  \
      const double *lfugc, const double *wmole, const double *wtemp, const double *wpres, const double *wenth, \
      const double *wmvol, const double *wcomp, const double *wfrac, const double *wvp, const double *mvapf,   \
      const double *lmvol_calc, const double *vmvol_calc, const double *lenth_calc, const double *venth_calc,  \
      const double *lphi_calc, const double *vphi_calc, const double *wenth_calc, const double *wmvol_calc,    \
      const double *wkval_calc, const qr_int *murphree, const qr_int *fw_vle, const double *feff,              \
      const void *passed_on, const qr_int *msg_unit, qr_int *ierr

QRORB_API void KAV_FLASH(QRORB_FLASH_RES_PARAMS);
/* Structural form: the same rows, each a plain sum of what the real row depends on. */
QRORB_API void KAV_FLASHNS(QRORB_FLASH_RES_PARAMS);

/* Clipped vapour and free-water fractions for reports and other residuals. PHASE_CODE 1 gives
   (1, 0), -1 gives (0, 0), codes other than 0 and -2 give -999 twice. */
QRORB_API void KAV_FLASHAB(const qr_int* phase_code, const qr_int* water_index, const double* vfrac,
                           const double* wfrac, const double* mvapf, double* vapour, double* water);
/* The same with the free-water test: MVAPF caps the vapour fraction only when the water ratio
   |water vapour pressure / pressure| (over VFUGC(w) when FW_VLE = 1) is at most the mole
   fraction at WATER_INDEX. */
QRORB_API void KAV_FLASHAB1(const qr_int* phase_code, const qr_int* water_index, const double* vfrac,
                            const double* wfrac, const double* mvapf, const qr_int* fw_vle, const double* water_vp,
                            const double* pres, const double* vfugc, const double* comp, double* vapour,
                            double* water);

/* ---- hand-coded Jacobian
   Values in the order of KAV_FLASHAS (MURPHREE other than 1, ROW_PROP2 negative unless this
   call's is positive). Enthalpy-row values go after ENTH_AT, second-balance values after
   PROP2_AT, the block's own after JPOS (in/out). Property derivative vectors hold NC mole
   fractions, then temperature and pressure; fugacity arrays one such column per component;
   free-water vectors (unused, temperature, pressure). Pressure entries are scaled by PRES_FACTOR. */
QRORB_API void KAV_FLASHJAC(
    const qr_int* nc, qr_int* first_dist, qr_int* last_dist, const qr_int* water_index, const qr_int* row_enth,
    const qr_int* enth_at, const qr_int* row_prop2, const qr_int* prop2_at, qr_int* row,
    const qr_logical* water_in_liq, const qr_logical* lookahead, const qr_int* fug_form, double* jval,
    const void* unused14, qr_int* jpos, const double* feed_mole, const double* feed_temp, const double* feed_pres,
    const double* feed_enth, const double* feed_mvol, const double* feed_comp, const double* vfrac,
    const double* vmole, const double* vtemp, const double* vpres, const double* venth, const double* vmvol,
    const double* vcomp, const double* vsum, const double* vfugc, const double* lmole, const double* ltemp,
    const double* lpres, const double* lenth, const double* lmvol, const double* lcomp, const double* lsum,
    const double* lfugc, const double* wmole, const double* wtemp, const double* wpres, const double* wenth,
    const double* wmvol, const double* wcomp, const double* wfrac, const double* wvp, const double* mvapf,
    const double* lmvol_calc, const double* d_lmvol, const double* vmvol_calc, const double* d_vmvol,
    const double* lenth_calc, const double* d_lenth, const double* venth_calc, const double* d_venth,
    const double* lphi_calc, const double* d_lphi, const double* vphi_calc, const double* d_vphi,
    const double* wenth_calc, const double* d_wenth, const double* wmvol_calc, const double* d_wmvol,
    const double* wkval_calc, const double* d_wkval, const qr_int* murphree, const qr_int* fw_vle,
    const double* pres_factor, const void* unused69, const qr_int* msg_unit, qr_int* ierr);

/* ---- derivative twin of KAV_FLASH
   g_p directions (at most 100); RES, every real from FEED_MOLE to WKVAL_CALC and FEFF as
   (value, derivative array, leading dimension). Only elements 1..g_p of the columns of the rows
   written are touched. */
#define QRORB_FLASH_TWIN_PARAMS                                                                                      \
  const qr_int *g_p, const qr_int *nc, qr_int *first_dist, qr_int *last_dist, const qr_int *water_index,             \
      const qr_int *row_enth, const qr_int *row_prop2, qr_int *row, const qr_logical *water_in_liq,                  \
      const qr_logical *lookahead, double *res, double *g_res, const qr_int *ldg_res, const double *feed_mole,       \
      const double *g_feed_mole, const qr_int *ldg_feed_mole, const double *feed_temp, const double *g_feed_temp,    \
      const qr_int *ldg_feed_temp, const double *feed_pres, const double *g_feed_pres, const qr_int *ldg_feed_pres,  \
      const double *feed_enth, const double *g_feed_enth, const qr_int *ldg_feed_enth, const double *feed_mvol,      \
      const double *g_feed_mvol, const qr_int *ldg_feed_mvol, const double *feed_comp, const double *g_feed_comp,    \
      const qr_int *ldg_feed_comp, const double *vfrac, const double *g_vfrac, const qr_int *ldg_vfrac,              \
      const double *vmole, const double *g_vmole, const qr_int *ldg_vmole, const double *vtemp,                      \
      const double *g_vtemp, const qr_int *ldg_vtemp, const double *vpres, const double *g_vpres,                    \
      const qr_int *ldg_vpres, const double *venth, const double *g_venth, const qr_int *ldg_venth,                  \
      const double *vmvol, const double *g_vmvol, const qr_int *ldg_vmvol, const double *vcomp,                      \
      const double *g_vcomp, const qr_int *ldg_vcomp, const double *vsum, const double *g_vsum,                      \
      const qr_int *ldg_vsum, const double *vfugc, const double *g_vfugc, const qr_int *ldg_vfugc,                   \
      const double *lmole, const double *g_lmole, const qr_int *ldg_lmole, const double *ltemp,                      \
      const double *g_ltemp, const qr_int *ldg_ltemp, const double *lpres, const double *g_lpres,                    \
      const qr_int *ldg_lpres, const double *lenth, const double *g_lenth, const qr_int *ldg_lenth,                  \
      const double *lmvol, const double *g_lmvol, const qr_int *ldg_lmvol, const double *lcomp,                      \
      const double *g_lcomp, const qr_int *ldg_lcomp, const double *lsum, const double *g_lsum,                      \
      const qr_int *ldg_lsum, const double *lfugc, const double *g_lfugc, const qr_int *ldg_lfugc,                   \
      const double *wmole, const double *g_wmole, const qr_int *ldg_wmole, const double *wtemp,                      \
      const double *g_wtemp, const qr_int *ldg_wtemp, const double *wpres, const double *g_wpres,                    \
      const qr_int *ldg_wpres, const double *wenth, const double *g_wenth, const qr_int *ldg_wenth,                  \
      const double *wmvol, const double *g_wmvol, const qr_int *ldg_wmvol, const double *wcomp,                      \
      const double *g_wcomp, const qr_int *ldg_wcomp, const double *wfrac, const double *g_wfrac,                    \
      const qr_int *ldg_wfrac, const double *wvp, const double *g_wvp, const qr_int *ldg_wvp, const double *mvapf,   \
      const double *g_mvapf, const qr_int *ldg_mvapf, const double *lmvol_calc, const double *g_lmvol_calc,          \
      const qr_int *ldg_lmvol_calc, const double *vmvol_calc, const double *g_vmvol_calc,                            \
      const qr_int *ldg_vmvol_calc, const double *lenth_calc, const double *g_lenth_calc,                            \
      const qr_int *ldg_lenth_calc, const double *venth_calc, const double *g_venth_calc,                            \
      const qr_int *ldg_venth_calc, const double *lphi_calc, const double *g_lphi_calc, const qr_int *ldg_lphi_calc, \
      const double *vphi_calc, const double *g_vphi_calc, const qr_int *ldg_vphi_calc, const double *wenth_calc,     \
      const double *g_wenth_calc, const qr_int *ldg_wenth_calc, const double *wmvol_calc,                            \
      const double *g_wmvol_calc, const qr_int *ldg_wmvol_calc, const double *wkval_calc,                            \
      const double *g_wkval_calc, const qr_int *ldg_wkval_calc, const qr_int *murphree, const qr_int *fw_vle,        \
      const double *feff, const double *g_feff, const qr_int *ldg_feff, const void *passed_on,                       \
      const qr_int *msg_unit, qr_int *ierr

QRORB_API void G_KAV_FLASH(QRORB_FLASH_TWIN_PARAMS);

/* ---- descriptions of rows and variables
   Text fields are blank-padded; their lengths follow as hidden arguments in the order of the
   text arguments. COMP_NAMES holds NC names; SLOT_DESC seven slot descriptions; VAR_LABEL and
   ROW_LABEL at least six labels of at least 12 characters (element 6 is a working field).
   ROW_DESC is indexed by row, the variable outputs by position. */
QRORB_API void KAV_FLASHEQN(const qr_int* nc, const qr_int* phase_code, const qr_int* water_index,
                            const qr_int* murphree, qr_int* row, const char* comp_names, const char* slot_desc,
                            char* row_label, const char* block_label, const char* liq_label, const char* vap_label,
                            const char* wat_label, char* row_desc, qr_len comp_names_len, qr_len slot_desc_len,
                            qr_len row_label_len, qr_len block_label_len, qr_len liq_label_len, qr_len vap_label_len,
                            qr_len wat_label_len, qr_len row_desc_len);

QRORB_API void KAV_FLASHVAR(const qr_int* nc, const qr_int* phase_code, const qr_int* water_index,
                            const qr_int* murphree, qr_int* group_no, qr_int* pos, const char* comp_names,
                            const char* slot_desc, char* var_label, const char* block_label, const char* liq_label,
                            const char* vap_label, const char* wat_label, char* group_char, char* spec_letter,
                            char* var_name, char* var_desc, qr_len comp_names_len, qr_len slot_desc_len,
                            qr_len var_label_len, qr_len block_label_len, qr_len liq_label_len, qr_len vap_label_len,
                            qr_len wat_label_len, qr_len group_char_len, qr_len spec_letter_len, qr_len var_name_len,
                            qr_len var_desc_len);

QRORB_API void KAV_FLASHMVD(const qr_int* nc, const qr_int* phase_code, const qr_int* water_index,
                            const qr_int* murphree, qr_int* group_no, qr_int* row, const char* comp_names,
                            const char* slot_desc, char* var_label, char* row_label, const char* block_label,
                            const char* liq_label, const char* vap_label, const char* wat_label, char* group_char,
                            char* spec_letter, char* var_name, char* var_desc, char* row_desc, const qr_int* vfrac,
                            const qr_int* feff, const qr_int* vmole, const qr_int* vtemp, const qr_int* vpres,
                            const qr_int* venth, const qr_int* vmvol, const qr_int* vcomp, const qr_int* vsum,
                            const qr_int* vfugc, const qr_int* lmole, const qr_int* ltemp, const qr_int* lpres,
                            const qr_int* lenth, const qr_int* lmvol, const qr_int* lcomp, const qr_int* lsum,
                            const qr_int* lfugc, const qr_int* wmole, const qr_int* wtemp, const qr_int* wpres,
                            const qr_int* wenth, const qr_int* wmvol, const qr_int* wcomp, const qr_int* wfrac,
                            const qr_int* wvp, const qr_int* mvapf, qr_len comp_names_len, qr_len slot_desc_len,
                            qr_len var_label_len, qr_len row_label_len, qr_len block_label_len, qr_len liq_label_len,
                            qr_len vap_label_len, qr_len wat_label_len, qr_len group_char_len, qr_len spec_letter_len,
                            qr_len var_name_len, qr_len var_desc_len, qr_len row_desc_len);

QRORB_END_DECLS

#endif
