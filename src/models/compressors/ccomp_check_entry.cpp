// KAV_CCOMPCHK's entry point: its 84 arguments into the checks' record.
#include "models/compressors/ccomp_check.h"
#include "qrorb/ccomp.h"

using namespace qrorb::compressors;

// Gathers 84 loose arguments, each passed by address, into one CheckArrays record and hands it to
// check(), which does the work. Scalars are read once and copied, so their pointers must be valid.
// Arrays, the stage count and the error count stay pointers, so what check() writes lands directly
// in the caller's storage. The ranges are regrouped on the way into three parallel tables with one
// common index. Nothing is returned: the outcome reaches the caller through ierr and the completed
// arrays.
extern "C" QRORB_API void KAV_CCOMPCHK(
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
    qr_len cname_len) {
  (void)unused82;  // not consulted
  CheckArrays a{};
  // The name comes with a separate length and needs no terminating zero. A negative length counts
  // as 0, because the cast to an unsigned size would otherwise make it enormous.
  a.model = {model, static_cast<std::size_t>(model_len > 0 ? model_len : 0)};
  a.nstage = nstage, a.ncase = *ncase, a.case_nstg = case_nstg, a.case_stg = case_stg;
  a.maxcmp = *maxcmp, a.ntopt = *ntopt, a.stg_nc = stg_nc, a.cname = stg_cname, a.cname_len = cname_len;
  a.stg_comp = stg_comp, a.comp_all = comp_all, a.qunit = *qunit, a.nunit = *nunit;
  a.stg_nsec = stg_nsec, a.loss_form = loss_form, a.lossc = lossc, a.diam = stg_diam;
  a.head_form = head_form, a.headc = headc, a.eff_form = eff_form, a.effc = effc;
  a.surge_form = surge_form, a.surgec = surgec, a.spd_code = spd_code, a.base_speed = base_speed;
  a.link_strm = link_strm, a.link_head = link_head, a.link_eff = link_eff;
  a.stg_topt = stg_topt, a.topt_all = topt_all;
  // These three tables must keep the order documented at CheckArrays, since one index r picks the
  // values, the units and the common pair of the same range.
  double* ranges[7] = {head_nrange, head_qrange, eff_nrange, eff_qrange, surge_nrange, loss_nrange, loss_qrange};
  // The qr_int pointers are stored as Int pointers without a cast, so qr_int has to remain the
  // same 64-bit type as Int.
  Int* units[7] = {head_nrange_unit,  head_qrange_unit, eff_nrange_unit, eff_qrange_unit,
                   surge_nrange_unit, loss_nrange_unit, loss_qrange_unit};
  // The common pairs arrive in another order (efficiency speed, surge speed, head volume and so
  // on) and are sorted by name here. Copying them in argument order would give index 0 the
  // efficiency speed pair instead of the head speed pair.
  const double* alls[7] = {head_nrange_all,  head_qrange_all, eff_nrange_all, eff_qrange_all,
                           surge_nrange_all, loss_nrange_all, loss_qrange_all};
  for (int r = 0; r < 7; ++r) a.range[r] = ranges[r], a.range_unit[r] = units[r], a.range_all[r] = alls[r];
  a.base_speed_unit = base_speed_unit;
  a.lossc_set = lossc_set, a.surgec_set = surgec_set, a.headc_set = headc_set, a.effc_set = effc_set;
  a.lossc_all = lossc_all, a.headc_all = headc_all, a.effc_all = effc_all, a.surgec_all = surgec_all;
  a.maxstg = *maxstg, a.nheadc = *nheadc, a.neffc = *neffc, a.nsurgec = *nsurgec, a.nlossc = *nlossc;
  a.loss_units = loss_units, a.surge_units = surge_units, a.eff_units = eff_units, a.head_units = head_units;
  a.nlink_strm = nlink_strm, a.nlink_head = nlink_head, a.nlink_eff = nlink_eff;
  a.nc_all = *nc_all, a.nstage_cfg = *nstage_cfg, a.nsec_all = *nsec_all;
  a.base_speed_all = *base_speed_all, a.spd_code_all = *spd_code_all;
  a.eff_form_all = *eff_form_all, a.surge_form_all = *surge_form_all, a.head_form_all = *head_form_all;
  a.loss_form_all = *loss_form_all;
  a.lun = *lun, a.ierr = ierr;
  // The record lives only for this call, so check() must not keep its address.
  check(a);
}
