// Signed tray lists from ranges, and the tray walk entry point.
#include <algorithm>
#include <vector>

#include "column/layout.h"
#include "qrorb/column.h"
#include "qrorb_common/text_field.h"

namespace qrorb::column {
namespace {

// Ranges to the signed list: starts kept, each end kept (negated) only when it falls before the
// next start, the last end appended, and a leading 0 when no range starts at tray 1.
std::vector<Int> signed_list(std::vector<Int> starts, std::vector<Int> ends) {
  std::sort(starts.begin(), starts.end());
  std::sort(ends.begin(), ends.end());
  std::vector<Int> out;
  const std::size_t n = starts.size();
  for (std::size_t k = 0; k < n; ++k) {
    out.push_back(starts[k]);
    if (k + 1 < n && ends[k] < starts[k + 1]) out.push_back(-ends[k]);
  }
  out.push_back(-ends[n - 1]);
  if (out.front() != 1) out.insert(out.begin(), 0);
  return out;
}

// The walk's feed and water-draw records, kept between calls as the walk goes on.
Walk& saved_walk() {
  static Walk w;
  return w;
}

}  // namespace
}  // namespace qrorb::column

namespace col = qrorb::column;

extern "C" {

QRORB_API void KAV_SECTSORT(qr_int* n, qr_int* list, const qr_int* len, qr_int* outlen) {
  const col::Int count = *n, length = *len, half = length / 2;
  *outlen = 0;
  if (count < 1 || count > half) return;
  const std::vector<col::Int> starts(list, list + count), ends(list + half, list + half + count);
  const std::vector<col::Int> out = col::signed_list(starts, ends);
  const auto m = static_cast<col::Int>(out.size());
  if (m > length) return;
  std::copy(out.begin(), out.end(), list);
  if (m < length) list[m] = 0;
  *outlen = m;
  *n = std::count_if(out.begin(), out.end(), [](col::Int v) { return v > 0; });
}

QRORB_API void KAV_COLEFFTR(const qr_int* target, qr_int* cur, const qr_int* ntray, const qr_int* wdraw_head,
                            const qr_int* col_wdraw, qr_logical* water_flag, qr_int* astate, qr_int* estate,
                            const qr_int* eff_a, const qr_int* neff_a, const qr_int* eff_b, const qr_int* neff_b,
                            const qr_int* eff_c, const qr_int* neff_c, const qr_int* /*feed_opt2*/,
                            const qr_int* feed_heads, const qr_int* col_feed, const qr_int* col_phase,
                            const qr_int* /*nc*/, const qr_int* first, const qr_int* last, qr_int* blksize,
                            qr_int* offset, const qr_int* tray_size, const qr_int* wtray_size, const qr_int* eff_size,
                            qr_int* ia, qr_int* ib, qr_int* ic) {
  col::WalkInput in;
  in.ntray = *ntray;
  in.col_phase = *col_phase;
  in.range = {*first, *last};
  in.feeds = col::open_records(col_feed, col::feed::kWords);
  in.wdraws = col::open_records(col_wdraw, col::wdraw::kWords);
  in.feed_first = feed_heads[1];
  in.water_first = wdraw_head[0];
  in.lists = {col::tray_list(eff_a, *neff_a), col::tray_list(eff_b, *neff_b), col::tray_list(eff_c, *neff_c)};
  in.tray_size = *tray_size;
  in.wtray_size = *wtray_size;
  in.eff_size = *eff_size;
  col::Walk& w = col::saved_walk();
  w.cur = *cur;
  w.st = {*astate, *estate, *ia, *ib, *ic};
  w.offset = *offset;
  col::walk_to(w, in, *target);
  *cur = w.cur;
  *astate = w.st.a;
  *estate = w.st.e;
  *ia = w.st.ia;
  *ib = w.st.ib;
  *ic = w.st.ic;
  *offset = w.offset;
  *blksize = w.blksize;
  *water_flag = qrorb::text::logical(w.water_flag);
}

}  // extern "C"
