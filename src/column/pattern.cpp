// Column and tray sparsity patterns.
#include <algorithm>
#include <string>
#include <vector>

#include "column/column_rows.h"
#include "column/layout_check.h"
#include "framework/box.h"
#include "qrorb/column.h"
#include "qrorb/option_words.h"
#include "qrorb/sparsity.h"
#include "qrorb_common/text_field.h"

namespace qrorb::column {
namespace {

// Builds the error box from the model name, a blank line, a heading and the refusal's own lines,
// which arrive already indented and split to box width. The refusal's record, concern and index
// are not shown here, so whatever the user needs to find the entry has to stand in the lines of
// why.
void refusal_box(Int unit, std::string_view model, const Refusal& reason) {
  std::vector<std::string> text = {"  Processing model: " + box::quoted(model), "",
                                   "  The sparsity pattern was not generated: "};
  text.insert(text.end(), reason.why.begin(), reason.why.end());
  box::framed(unit, box::kError, text);
}

}  // namespace
}  // namespace qrorb::column

namespace col = qrorb::column;

extern "C" {

// Works in three steps: it gathers the host's arguments into one ColumnArgs, has layout_refusal
// check them through a LayoutView, and only then lets column_rows emit the pattern into irow and
// icol. The set-up must have run before, because the check refuses a feed or draw whose start
// position is still below 1. A refusal adds 1 to ierr rather than setting it, so the caller
// provides the starting value.
QRORB_API void KAV_COLSPR(
    const char* model, const qr_int* gen_opt, const qr_int* nc, const qr_int* comp_list, const qr_int* thermo_opt,
    const qr_int* col_phase, const qr_int* water_index, const qr_int* ntray, const qr_int* feed_heads,
    const qr_int* col_feed, const qr_int* nfeed, const qr_int* vdraw_heads, const qr_int* vdraw, const qr_int* nvdraw,
    const qr_int* ldraw_heads, const qr_int* ldraw, const qr_int* nldraw, const qr_int* wdraw_head,
    const qr_int* col_wdraw, const qr_int* nwdraw, const qr_int* tray_list1, const qr_int* ntray_list1,
    const qr_int* duty_trays, const qr_int* nduty, const qr_int* pa_head, const qr_int* col_pa, const qr_int* npa,
    const qr_int* pres_trays, const qr_int* npres, const qr_int* eff_a, const qr_int* neff_a, const qr_int* eff_b,
    const qr_int* neff_b, const qr_int* eff_c, const qr_int* neff_c, const qr_int* /*feed_opt2*/,
    const qr_int* feed_dp, const qr_int* draw_xvar, const qr_int* flash_off, const qr_int* top_size,
    const qr_int* draw_size, const qr_int* tray_size, const qr_int* wtray_size, const qr_int* eff_size,
    const qr_int* neq, const qr_int* nnz, qr_int* icol, qr_int* irow, const qr_logical* enth_ref,
    const qr_int* unused50, const qr_int* unit, qr_int* ierr, qr_len model_len) {
  col::ColumnArgs c;
  c.opt.nc = *nc;
  c.opt.feed_dp = *feed_dp;
  c.opt.draw_xvar = *draw_xvar;
  c.opt.enth_ref = qrorb::text::is_true(*enth_ref);
  // The first entry is read whatever the count nduty says, so the list needs one readable word
  // even for a column without duties.
  c.opt.top = duty_trays[0] == 1;
  c.opt.flash_eff = gen_opt[GEN_OPT_FLASH_EFF];
  // block_sizes returns a complete structure, so the host's own sizes must be assigned after it.
  // The feed, steam, flash and steam_flash sizes stay as computed from the options; the six
  // assigned below replace the computed ones.
  c.sz = col::block_sizes(c.opt);
  c.sz.flash_off = *flash_off;
  c.sz.top = *top_size;
  c.sz.draw = *draw_size;
  c.sz.tray = *tray_size;
  c.sz.wtray = *wtray_size;
  c.sz.eff = *eff_size;
  // The range is taken unbounded on purpose, so that layout_refusal can see a bad one. With 5
  // components and a range of 2 to 7, last stays 7 and the column is refused; bounded_range would
  // bring it within the list and hide the error.
  const col::Range raw = col::comp_range(*nc, gen_opt[GEN_OPT_SPARSITY], thermo_opt);
  c.range = raw;
  c.spcode = gen_opt[GEN_OPT_SPARSITY];
  c.fw_vle = gen_opt[GEN_OPT_FREE_WATER_VLE];
  c.col_phase = *col_phase;
  c.water_index = *water_index;
  c.ntray = *ntray;
  c.comp_list = comp_list;
  c.thermo_opt = thermo_opt;
  // Each open_records call is given the record length of its own kind, since that length decides
  // where record k begins.
  c.feeds = col::open_records(col_feed, col::feed::kWords);
  c.vdraws = col::open_records(vdraw, col::draw::kWords);
  c.ldraws = col::open_records(ldraw, col::draw::kWords);
  c.wdraws = col::open_records(col_wdraw, col::wdraw::kWords);
  c.pas = col::open_records(col_pa, col::pa::kWords);
  c.feed_heads = feed_heads;
  c.vheads = vdraw_heads;
  c.lheads = ldraw_heads;
  c.wdraw_head = wdraw_head;
  c.nfeed = *nfeed;
  // Filled by position in the order Counts declares its members, which is not the order of the
  // parameters: duties come before the first tray list here. All members are Int, so a swapped
  // pair would still compile.
  c.counts = {*nvdraw, *nldraw, *nwdraw, *npres, *nduty, *ntray_list1, *npa, *neff_a, *neff_b, *neff_c};
  c.tray_list1 = tray_list1;
  c.duty_trays = duty_trays;
  c.pres_trays = pres_trays;
  c.pa_head = *pa_head;
  // Each list may be read up to 2 * count + 1 entries. With a count of 2, entries 1 to 5 come from
  // the host's array and entry 6 reads as 0.
  c.lists = {col::tray_list(eff_a, *neff_a), col::tray_list(eff_b, *neff_b), col::tray_list(eff_c, *neff_c)};

  const std::string_view name = qrorb::text::field(model, model_len);
  // The view's enth_ref and water keep their defaults, because only column_refusal reads them and
  // this routine calls layout_refusal alone.
  col::LayoutView v;
  v.ntray = c.ntray, v.nc = c.opt.nc, v.col_phase = c.col_phase, v.range = raw;
  v.feeds = c.feeds, v.vdraws = c.vdraws, v.ldraws = c.ldraws, v.wdraws = c.wdraws, v.pas = c.pas;
  v.nfeed = c.nfeed, v.nvdraw = c.counts.nvdraw, v.nldraw = c.counts.nldraw, v.nwdraw = c.counts.nwdraw;
  v.npa = c.counts.npa, v.pres = c.pres_trays, v.npres = c.counts.npres, v.lists = c.lists;
  v.duty = {duty_trays, *nduty}, v.list1 = {tray_list1, *ntray_list1};
  // This must come before column_rows, which would otherwise place rows and columns from positions
  // that the layout does not settle. On refusal the routine returns with irow and icol untouched
  // and without the two count checks below.
  if (const col::Refusal reason = col::layout_refusal(v); reason.refused()) {
    col::refusal_box(*unit, name, reason);
    ++*ierr;
    return;
  }
  // Both counts start at 0 for the whole column, and the sink advances them as rows are emitted.
  // The sink takes irow before icol, the reverse of this routine's parameter order, and a negative
  // nnz is handed on as 0.
  qr_int row = 0, count = 0;
  col::ListSink k(row, count, irow, icol, std::max<qr_int>(*nnz, 0));
  col::column_rows(c, k);
  // The counts reached are passed with the host's neq and nnz only after the pattern is written,
  // so the arrays are already filled when a mismatch is reported. The second check runs whatever
  // the first one finds.
  const qr_int mode = 2;
  KAV_MEQNCHK(model, &mode, &row, neq, unused50, unit, ierr, model_len);
  KAV_NZCHK(model, &mode, &count, nnz, unused50, unit, ierr, model_len);
}

// Emits the rows of one ordinary tray, with every position given by the caller instead of derived
// from the layout. row and nnz are running counts that carry on from tray to tray, and astate is
// both read and replaced by the state tray_rows returns, so trays must be called in order with the
// same variables.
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
                           const qr_int* ax, const qr_logical* enth_ref, const qr_logical* top_flag) {
  col::TrayArgs g;
  const qr_int s = *tray;
  g.ntray = *ntray;
  g.s = s;
  g.nc = *nc;
  // There is no refusal in this routine and no ierr to report one, so the range is kept within the
  // component list instead of being checked.
  g.range = col::bounded_range(*nc, gen_opt, thermo_opt);
  g.col_phase = *col_phase;
  g.spcode = gen_opt[GEN_OPT_SPARSITY];
  g.comp_list = comp_list;
  g.thermo_opt = thermo_opt;
  g.a = *astate;
  g.e = *estate;
  g.ptop = *ptop;
  g.pint = *pint;
  // The caller passes its current record whether or not it belongs to this tray, and the first
  // word decides. On tray 4 a record starting with 4 counts as a feed here and one starting with 9
  // does not. The draw records below work the same way.
  g.feed = feed_rec[0] == s;
  g.feed_fc = *feed_fc;
  g.feed_nv = *feed_nv;
  g.feed_m = *feed_m;
  g.feed_vm = *feed_vm;
  g.feed_lm = *feed_lm;
  g.vd = vdraw_rec[0] == s;
  g.vdraw_m = *vdraw_m;
  g.ld = ldraw_rec[0] == s;
  g.ldraw_m = *ldraw_m;
  g.vin_m = *vin_m;
  g.vin_y = *vin_y;
  g.lin_m = *lin_m;
  g.lin_x = *lin_x;
  g.top_m = *top_m;
  g.eqv_m = *eqv_m;
  g.eqv_h = *eqv_h;
  g.eqv_y = *eqv_y;
  g.eql_m = *eql_m;
  g.eql_h = *eql_h;
  g.eql_x = *eql_x;
  // Only the slots the host supplies are set. The efficiency positions go into the eqv and eql
  // members above, so the eq_m, eq_h and eq_y slots of this structure are not filled here.
  g.t.vapf = *vapf;
  g.t.v_m = *v_m;
  g.t.v_t = *v_t;
  g.t.v_p = *v_p;
  g.t.v_h = *v_h;
  g.t.v_y = *v_y;
  g.t.v_sum = *v_sum;
  g.t.v_fugc = *v_fugc;
  g.t.l_m = *l_m;
  g.t.l_t = *l_t;
  g.t.l_p = *l_p;
  g.t.l_h = *l_h;
  g.t.l_x = *l_x;
  g.t.l_sum = *l_sum;
  g.t.l_fugc = *l_fugc;
  g.t.dtvl = *dtvl;
  // The duty entry is kept as a number besides the flag derived from it, whereas the first tray
  // list passes on only its flag and variable.
  g.duty_entry = *duty_entry;
  g.duty = *duty_entry == s;
  g.duty_var = *duty_var;
  g.list1 = *list1_entry == s;
  g.list1_var = *list1_var;
  g.ea = *ea_var;
  g.eb = *eb_var;
  g.ec = *ec_var;
  g.ax = *ax;
  g.enth_ref = qrorb::text::is_true(*enth_ref);
  g.top_flag = qrorb::text::is_true(*top_flag);
  // The sink works directly on the caller's row and nnz. Unlike in KAV_COLSPR no nonzero count is
  // passed to it, so the caller must provide arrays with room for the tray's entries.
  col::ListSink k(*row, *nnz, irow, icol);
  *astate = col::tray_rows(g, k);
}

// Emits the rows of the free-water draw tray. It takes no efficiency states or range variables, in
// keeping with layout_refusal, which turns down a column whose efficiency range covers this tray.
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
    const qr_int* list1_var, const qr_logical* enth_ref, const qr_logical* top_flag) {
  col::TrayArgs g;
  const qr_int s = *tray;
  g.ntray = *ntray;
  g.s = s;
  g.nc = *nc;
  g.range = col::bounded_range(*nc, gen_opt, thermo_opt);
  g.col_phase = *col_phase;
  g.spcode = gen_opt[GEN_OPT_SPARSITY];
  g.water_index = *water_index;
  g.fw_vle = gen_opt[GEN_OPT_FREE_WATER_VLE];
  g.comp_list = comp_list;
  g.thermo_opt = thermo_opt;
  g.ptop = *ptop;
  g.pint = *pint;
  g.feed = feed_rec[0] == s;
  // Read only on a match, because otherwise the record describes another tray's feed. Word numbers
  // count from 1 and the array from 0, hence the - 1: word 3 is feed_rec[2]. KAV_TRAYSPR receives
  // these two values as separate arguments instead.
  if (g.feed) {  // the current feed record's flash code and variable count (words 3 and 5)
    g.feed_fc = feed_rec[col::feed::kFlash - 1];
    g.feed_nv = feed_rec[col::feed::kNvars - 1];
  }
  g.feed_m = *feed_m;
  g.vd = vdraw_rec[0] == s;
  g.vdraw_m = *vdraw_m;
  g.ld = ldraw_rec[0] == s;
  g.ldraw_m = *ldraw_m;
  g.vin_m = *vin_m;
  g.vin_y = *vin_y;
  g.lin_m = *lin_m;
  g.lin_x = *lin_x;
  g.top_m = *top_m;
  // Filled by position, so this order must follow the member order of the structure: the it group,
  // the two feed flows, then the w group.
  g.ws = {*it_m, *it_t, *it_p, *it_h, *it_z, *fv_m, *fl_m, *w_m, *w_t, *w_p, *w_h, *w_comp, *w_frac, *w_vp, *w_mvapf};
  g.t.vapf = *vapf;
  g.feff = *feff;
  g.t.v_m = *v_m;
  g.t.v_t = *v_t;
  g.t.v_p = *v_p;
  g.t.v_h = *v_h;
  g.t.v_y = *v_y;
  g.t.v_sum = *v_sum;
  g.t.v_fugc = *v_fugc;
  g.t.l_m = *l_m;
  g.t.l_t = *l_t;
  g.t.l_p = *l_p;
  g.t.l_h = *l_h;
  g.t.l_x = *l_x;
  g.t.l_sum = *l_sum;
  g.t.l_fugc = *l_fugc;
  g.duty_entry = *duty_entry;
  g.duty = *duty_entry == s;
  g.duty_var = *duty_var;
  g.list1 = *list1_entry == s;
  g.list1_var = *list1_var;
  g.enth_ref = qrorb::text::is_true(*enth_ref);
  g.top_flag = qrorb::text::is_true(*top_flag);
  // One sink serves both calls below, so the flash rows continue the row and entry counts where
  // the tray rows stop. Exchanging the calls would renumber the rows.
  col::ListSink k(*row, *nnz, irow, icol);
  col::water_tray_rows(g, k);
  k.water_flash(g);
}

}  // extern "C"
