/* Centrifugal compressor (CCOMP): configuration checks, stage correlations, stage equations,
   sizes, residuals, Jacobian, stage initialisation and report. Every argument by pointer;
   the lengths of text arguments follow the last argument in order. Arrays are 1-based in the
   documentation: element j is [j - 1]; a two-dimensional array [L][s] has leading dimension L. */
#ifndef QRORB_CCOMP_H
#define QRORB_CCOMP_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* ---- correlations: form codes and coefficients by the stage (case for the power loss) */
/* Expected polytropic head: 1 polynomial (8), 2 fan law (4), 3 constant (1), 4 user "WKA_UHEA". */
QRORB_API void KAV_HEAD(const char* model, const qr_int* stage, const qr_int* form, const double* diameter,
                        const double* coefficients, const double* flow, const double* speed, double* head,
                        const qr_int* iuser, const qr_int* lun, qr_int* ierr, qr_len model_len);
/* Expected polytropic efficiency (percent): forms as the head, 4 calls KAV_UPOLYEF. */
QRORB_API void KAV_POLYEF(const char* model, const qr_int* stage, const qr_int* form, const double* diameter,
                          const double* coefficients, const double* flow, const double* speed, double* efficiency,
                          const qr_int* iuser, const qr_int* lun, qr_int* ierr, qr_len model_len);
/* Surge volume: 1 quadratic in speed (3), 2 fan law (1), 3 constant (1), 4 user "WKA_USUR". */
QRORB_API void KAV_SURGE(const char* model, const qr_int* stage, const qr_int* form, const double* diameter,
                         const double* coefficients, const double* speed, double* surge, const qr_int* iuser,
                         const qr_int* lun, qr_int* ierr, qr_len model_len);
/* Power loss of a case: 1 model (2), 2 constant (1), 3 user "WKA_UPOW", 4 model plus constant (3). */
QRORB_API void KAV_PLOSS(const char* model, const qr_int* ncase, const qr_int* form, const double* coefficients,
                         const double* flow, const double* speed, double* loss, const qr_int* iuser,
                         const qr_int* lun, qr_int* ierr, qr_len model_len);

/* Derivative-side routines of the user forms (default bodies count an error and write a box; a
   user replaces them by linking routines of the same names and arguments). */
QRORB_API void G_KAV_UHEAD(const qr_int* g_p, const char* model, const qr_int* stage, const qr_int* form,
                           const double* diameter, const double* coefficients, const double* flow,
                           const double* g_flow, const qr_int* ldg_flow, const double* speed, const double* g_speed,
                           const qr_int* ldg_speed, double* head, double* g_head, const qr_int* ldg_head,
                           const qr_int* iuser, const qr_int* lun, qr_int* ierr, qr_len model_len);
QRORB_API void G_KAV_UPOLYEF(const qr_int* g_p, const char* model, const qr_int* stage, const qr_int* form,
                             const double* diameter, const double* g_diameter, const qr_int* ldg_diameter,
                             const double* coefficients, const double* g_coefficients, const qr_int* ldg_coefficients,
                             const double* flow, const double* g_flow, const qr_int* ldg_flow, const double* speed,
                             const double* g_speed, const qr_int* ldg_speed, double* efficiency, double* g_efficiency,
                             const qr_int* ldg_efficiency, const qr_int* iuser, const qr_int* lun, qr_int* ierr,
                             qr_len model_len);
QRORB_API void G_KAV_UPOWER(const qr_int* g_p, const char* model, const qr_int* ncase, const qr_int* form,
                            const double* coefficients, const double* flow, const double* g_flow,
                            const qr_int* ldg_flow, const double* speed, const double* g_speed,
                            const qr_int* ldg_speed, double* loss, double* g_loss, const qr_int* ldg_loss,
                            const qr_int* iuser, const qr_int* lun, qr_int* ierr, qr_len model_len);
QRORB_API void G_KAV_USURGE(const qr_int* g_p, const char* model, const qr_int* stage, const qr_int* form,
                            const double* diameter, const double* coefficients, const double* speed,
                            const double* g_speed, const qr_int* ldg_speed, double* surge, double* g_surge,
                            const qr_int* ldg_surge, const qr_int* iuser, const qr_int* lun, qr_int* ierr,
                            qr_len model_len);

/* ---- one stage's rows (41 arguments): NC + 8n + 20, the work rows, one more in the extended form */
QRORB_API void KAV_CCSTAGE(const char* model, const qr_int* stage, const double* x, double* f, qr_int* row,
                           const double* fac, const qr_int* topt, const qr_int* gen_opt, const qr_int* nsec,
                           const qr_int* nc, const qr_int* comps, const double* diam, const qr_int* head_form,
                           const qr_int* nheadc, double* headc, const double* headc0, qr_int* ix_headc,
                           const qr_int* eff_form, const qr_int* neffc, double* effc, const double* effc0,
                           qr_int* ix_effc, const qr_int* surge_form, const qr_int* nsurgec, double* surgec,
                           const double* surgec0, qr_int* ix_surgec, const qr_int* spd_code, const double* base_speed,
                           const qr_int* speed_pos, const qr_int* first, const qr_int* phase, double* res1,
                           double* res2, double* phi1, double* phi2, double* kval, double* dx, const qr_int* iuser,
                           const qr_int* lun, qr_int* ierr, qr_len model_len);

/* ---- sizes (20 arguments; the last three written) */
QRORB_API void KAV_CCOMPNMZ(const qr_int* stg_nc, const qr_int* nstage, const qr_int* ncase, const qr_int* stg_nsec,
                            const qr_int* link_strm, const qr_int* nlink_head, const qr_int* nlink_eff,
                            const qr_int* case_nstg, const qr_int* nheadc, const qr_int* head_form,
                            const qr_int* neffc, const qr_int* eff_form, const qr_int* nsurgec,
                            const qr_int* surge_form, const qr_int* nlossc, const qr_int* loss_form,
                            const qr_int* gen_opt, qr_int* nvar, qr_int* neq, qr_int* nnz);

/* ---- residuals (72 arguments): positions into the IX_ arrays, rows into F */
QRORB_API void KAV_CCOMPRES(const char* model, const double* x, double* f, const double* fac, const qr_int* stg_topt,
                            const qr_int* nstage, const qr_int* ncase, const qr_int* case_nstg,
                            const qr_int* case_stg, const qr_int* stg_nsec, const qr_int* stg_nc,
                            const qr_int* loss_form, double* lossc, const qr_int* stg_comp, const qr_int* maxcmp,
                            const qr_int* ntopt, double* stg_diam, const qr_int* head_form, double* headc,
                            const qr_int* eff_form, double* effc, const qr_int* surge_form, double* surgec,
                            const double* lossc0, const double* surgec0, const double* headc0, const double* effc0,
                            const qr_int* spd_code, double* base_speed, const qr_int* phase, double* res1,
                            double* res2, double* phi1, double* phi2, double* kval, double* dx, qr_int* ix_lossx,
                            qr_int* ix_suct, qr_int* ix_hoff, qr_int* ix_hmul, qr_int* ix_eoff, qr_int* ix_emul,
                            qr_int* ix_fin, qr_int* ix_tin, qr_int* ix_pin, qr_int* ix_hin, qr_int* ix_vin,
                            qr_int* ix_zin, qr_int* ix_fout, qr_int* ix_tout, qr_int* ix_pout, qr_int* ix_hout,
                            qr_int* ix_vout, qr_int* ix_zout, qr_int* ix_send, qr_int* ix_lossc, qr_int* ix_surgec,
                            qr_int* ix_headc, qr_int* ix_effc, const qr_int* link_strm, const qr_int* link_head,
                            const qr_int* link_eff, const qr_int* maxstg, const qr_int* maxcase, const qr_int* nheadc,
                            const qr_int* neffc, const qr_int* nsurgec, const qr_int* nlossc, const qr_int* gen_opt,
                            const qr_int* iuser, const qr_int* lun, qr_int* ierr, qr_len model_len);

/* ---- Jacobian (83 arguments): the residual arguments with each configured coefficient array
   right behind its working array */
QRORB_API void KAV_CCOMPJAC(
    const char* model, const qr_int* nx, const qr_int* nf, const double* x, double* f, double* val, const qr_int* ia,
    const qr_int* ja, const qr_int* ndir, const qr_int* dircol, const qr_int* joff, double* dwork,
    const qr_int* ndwork, const qr_int* nprop, const double* fac, const qr_int* stg_topt, const qr_int* nstage,
    const qr_int* ncase, const qr_int* case_nstg, const qr_int* case_stg, const qr_int* stg_nsec,
    const qr_int* stg_nc, const qr_int* loss_form, double* lossc, const double* lossc0, const qr_int* stg_comp,
    const qr_int* maxcmp, const qr_int* ntopt, double* stg_diam, const qr_int* head_form, double* headc,
    const double* headc0, const qr_int* eff_form, double* effc, const double* effc0, const qr_int* surge_form,
    double* surgec, const double* surgec0, const qr_int* spd_code, double* base_speed, const qr_int* phase,
    double* res1, double* res2, double* phi1, double* phi2, double* kval, double* dx, qr_int* ix_lossx,
    qr_int* ix_suct, qr_int* ix_hoff, qr_int* ix_hmul, qr_int* ix_eoff, qr_int* ix_emul, qr_int* ix_fin,
    qr_int* ix_tin, qr_int* ix_pin, qr_int* ix_hin, qr_int* ix_vin, qr_int* ix_zin, qr_int* ix_fout, qr_int* ix_tout,
    qr_int* ix_pout, qr_int* ix_hout, qr_int* ix_vout, qr_int* ix_zout, qr_int* ix_send, qr_int* ix_lossc,
    qr_int* ix_surgec, qr_int* ix_headc, qr_int* ix_effc, const qr_int* link_strm, const qr_int* link_head,
    const qr_int* link_eff, const qr_int* maxstg, const qr_int* maxcase, const qr_int* nheadc, const qr_int* neffc,
    const qr_int* nsurgec, const qr_int* nlossc, const qr_int* gen_opt, const qr_int* iuser, const qr_int* lun,
    qr_int* ierr, qr_len model_len);

/* ---- configuration checks (84 arguments, then the lengths of MODEL and of one STG_CNAME
   entry): completes the arrays the host read, one box per inconsistency */
QRORB_API void KAV_CCOMPCHK(
    const char* model, qr_int* nstage, const qr_int* ncase, qr_int* case_nstg, qr_int* case_stg, const qr_int* maxcmp,
    const qr_int* ntopt, qr_int* stg_nc, const char* stg_cname, qr_int* stg_comp, const qr_int* comp_all,
    const qr_int* qunit, const qr_int* nunit, qr_int* stg_nsec, qr_int* loss_form, double* lossc,
    const double* stg_diam, qr_int* head_form, double* headc, qr_int* eff_form, double* effc, qr_int* surge_form,
    double* surgec, qr_int* spd_code, double* base_speed, const qr_int* link_strm, const qr_int* link_head,
    const qr_int* link_eff, qr_int* stg_topt, const qr_int* topt_all, double* head_nrange, double* head_qrange,
    double* eff_nrange, double* eff_qrange, double* surge_nrange, double* loss_nrange, double* loss_qrange,
    qr_int* head_nrange_unit, qr_int* head_qrange_unit, qr_int* eff_nrange_unit, qr_int* eff_qrange_unit,
    qr_int* surge_nrange_unit, qr_int* loss_nrange_unit, qr_int* loss_qrange_unit, qr_int* base_speed_unit,
    const qr_int* lossc_set, const qr_int* surgec_set, const qr_int* headc_set, const qr_int* effc_set,
    const double* lossc_all, const double* headc_all, const double* effc_all, const double* surgec_all,
    const qr_int* maxstg, const qr_int* nheadc, const qr_int* neffc, const qr_int* nsurgec, const qr_int* nlossc,
    const qr_int* loss_units, const qr_int* surge_units, const qr_int* eff_units, const qr_int* head_units,
    qr_int* nlink_strm, qr_int* nlink_head, qr_int* nlink_eff, const qr_int* nc_all, const qr_int* nstage_cfg,
    const qr_int* nsec_all, const double* base_speed_all, const qr_int* spd_code_all, const double* eff_nrange_all,
    const double* surge_nrange_all, const double* head_qrange_all, const double* loss_nrange_all,
    const double* head_nrange_all, const double* eff_qrange_all, const double* loss_qrange_all,
    const qr_int* eff_form_all, const qr_int* surge_form_all, const qr_int* head_form_all,
    const qr_int* loss_form_all, const qr_int* unused82, const qr_int* lun, qr_int* ierr, qr_len model_len,
    qr_len cname_len);

/* ---- stage initialisation (38 arguments): the stage's slots of X from slot 1 */
QRORB_API void KAV_STAGINI(const char* model, const qr_int* stage, double* block, const double* speed,
                           const qr_int* nheadc, double* headc, const double* headc0, qr_int* ix_headc,
                           const qr_int* nsurgec, double* surgec, const double* surgec0, qr_int* ix_surgec,
                           const qr_int* neffc, double* effc, const double* effc0, qr_int* ix_effc,
                           const qr_int* nsec, const qr_int* nc, const double* k, const qr_int* topt,
                           const qr_int* gen_opt, const qr_int* comps, const qr_int* vol_unit,
                           const qr_int* mass_unit, const qr_int* power_unit, const qr_int* unused,
                           const qr_int* head_unit, const qr_int* surge_form, const double* diam,
                           const qr_int* head_form, const qr_int* eff_form, double* phi1, double* phi2, double* kval,
                           double* dx, const qr_int* iuser, const qr_int* lun, qr_int* ierr, qr_len model_len);

/* ---- report (25 arguments, then the lengths of MODEL, the description and the format): fills
   the stage start list (NSTAGE + 1 entries) on every call */
QRORB_API void KAV_CCOMPRPT(const char* model, const char* descr, const qr_int* stg_nc, const qr_int* nstage,
                            const qr_int* stg_nsec, const qr_int* vol_unit, const qr_int* mass_unit,
                            const qr_int* power_unit, const qr_int* speed_unit, const qr_int* head_unit,
                            qr_int* starts, const double* x, const qr_int* spd_code, const double* base_speed,
                            const double* head_nrange, const double* head_qrange, const double* eff_nrange,
                            const double* eff_qrange, const double* surge_nrange, const double* loss_nrange,
                            const double* loss_qrange, const char* format, const void* unused, const qr_int* unit,
                            qr_int* ierr, qr_len model_len, qr_len descr_len, qr_len format_len);

QRORB_END_DECLS

#endif
