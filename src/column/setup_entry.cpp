// Entry point of the column set-up.
#include "column/setup.h"
#include "qrorb/column.h"
#include "qrorb/option_words.h"
#include "qrorb_common/text_field.h"

namespace col = qrorb::column;

namespace {

col::Kind kind(qr_int* recs, col::Int words, qr_int* count, const qr_int* bound) {
  const col::Int b = *bound > 0 ? *bound : 0;
  return {col::Records(recs, words, b + 1), count, b};
}

}  // namespace

extern "C" {

QRORB_API void KAV_COLSETUP(
    const qr_int* /*unused1*/, const qr_int* gen_opt, const qr_int* nc, const qr_int* /*unused4*/,
    const qr_int* col_phase, const qr_int* water_phase, const qr_int* /*unused7*/, const qr_int* ntray,
    qr_int* feed_heads, qr_int* col_feed, qr_int* nfeed, const qr_int* feed_bound, qr_int* vdraw_heads, qr_int* vdraw,
    qr_int* nvdraw, const qr_int* vdraw_bound, qr_int* ldraw_heads, qr_int* ldraw, qr_int* nldraw,
    const qr_int* ldraw_bound, qr_int* wdraw_head, qr_int* col_wdraw, qr_int* nwdraw, const qr_int* wdraw_bound,
    qr_int* pa_heads, qr_int* col_pa, const char* pa_names, qr_int* npa, const qr_int* pa_bound, const qr_int* nvpa,
    qr_int* ss_heads, qr_int* col_ss, const char* ss_names, qr_int* nss, const qr_int* ss_bound,
    const qr_int* /*unused36*/, const qr_int* feed_dp, const qr_int* draw_xvar, const qr_int* duty_trays,
    const qr_logical* enth_ref, const qr_int* print_level, const qr_int* /*unused42*/, const qr_int* unit,
    const qr_int* /*unused44*/, const qr_int* /*unused45*/, qr_len pa_name_len, qr_len ss_name_len) {
  col::SetupInput in;
  in.opt.nc = *nc;
  in.opt.feed_dp = *feed_dp;
  in.opt.draw_xvar = *draw_xvar;
  in.opt.enth_ref = qrorb::text::is_true(*enth_ref);
  in.opt.top = duty_trays[0] == 1;
  in.opt.flash_eff = gen_opt[GEN_OPT_FLASH_EFF];
  in.col_phase = *col_phase;
  in.water_phase = *water_phase;
  in.ntray = *ntray;
  in.feed_heads = feed_heads;
  in.feeds = kind(col_feed, col::feed::kWords, nfeed, feed_bound);
  in.vheads = vdraw_heads;
  in.vdraws = kind(vdraw, col::draw::kWords, nvdraw, vdraw_bound);
  in.lheads = ldraw_heads;
  in.ldraws = kind(ldraw, col::draw::kWords, nldraw, ldraw_bound);
  in.wdraw_head = wdraw_head;
  in.wdraws = kind(col_wdraw, col::wdraw::kWords, nwdraw, wdraw_bound);
  in.pa_heads = pa_heads;
  in.pas = kind(col_pa, col::pa::kWords, npa, pa_bound);
  in.pa_names = {pa_names, pa_name_len};
  in.nvpa = *nvpa;
  in.ss_heads = ss_heads;
  in.sss = kind(col_ss, col::ss::kWords, nss, ss_bound);
  in.ss_names = {ss_names, ss_name_len};
  in.print_level = *print_level;
  in.unit = *unit;
  col::column_setup(in);
}

}  // extern "C"
