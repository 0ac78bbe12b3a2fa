// The configuration checks of the centrifugal compressor (KAV_CCOMPCHK): the host-read arrays by
// name, completed and checked in place.
#pragma once

#include <cstdint>
#include <string_view>

namespace qrorb::compressors {

using Int = std::int64_t;

// The instance arrays of the checks (what the entry point's 84 arguments point to). Ranges come
// in the order head speed, head volume, efficiency speed, efficiency volume, surge speed, loss
// speed, loss volume; their "all" pairs in the same order.
struct CheckArrays {
  std::string_view model;
  Int *nstage, ncase;
  Int *case_nstg, *case_stg;
  Int maxcmp, ntopt;
  Int* stg_nc;
  const char* cname;
  Int cname_len;
  Int* stg_comp;
  const Int* comp_all;
  Int qunit, nunit;
  Int *stg_nsec, *loss_form;
  double* lossc;
  const double* diam;
  Int* head_form;
  double* headc;
  Int* eff_form;
  double* effc;
  Int* surge_form;
  double* surgec;
  Int* spd_code;
  double* base_speed;
  const Int *link_strm, *link_head, *link_eff;
  Int* stg_topt;
  const Int* topt_all;
  double* range[7];
  Int* range_unit[7];
  Int* base_speed_unit;
  const Int *lossc_set, *surgec_set, *headc_set, *effc_set;
  const double *lossc_all, *headc_all, *effc_all, *surgec_all;
  Int maxstg, nheadc, neffc, nsurgec, nlossc;
  const Int *loss_units, *surge_units, *eff_units, *head_units;
  Int *nlink_strm, *nlink_head, *nlink_eff;
  Int nc_all, nstage_cfg, nsec_all;
  double base_speed_all;
  Int spd_code_all;
  const double* range_all[7];
  Int eff_form_all, surge_form_all, head_form_all, loss_form_all;
  Int lun;
  Int* ierr;
};

void check(CheckArrays& a);

}  // namespace qrorb::compressors
