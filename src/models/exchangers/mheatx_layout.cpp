// The multistream exchanger's own positions (MHEATX_IDX) and its monotone table with its twin.
#include <algorithm>

#include "framework/arena.h"
#include "framework/twin.h"
#include "models/exchangers/mheatx_table.h"
#include "qrorb/mheatx.h"

namespace {

using Int = std::int64_t;

// Positions are numbered from 1, so word(1) is element 0 of the array.
Int& word(int k) { return MHEATX_IDX[k - 1]; }

}  // namespace

extern "C" {

QRORB_API qr_int MHEATX_IDX[MHEATX_IDX_WORDS] = {};

// On entry pos holds the last position already taken, and on return the last one taken here, so
// calls can be chained. Each call overwrites the shared MHEATX_IDX.
QRORB_API void KAV_MHEATXIDX1(qr_int* pos, const qr_int* n, const qr_int* a, const qr_int* grid) {
  Int& p = *pos;
  const Int entries = std::max<Int>(*a, 0), N = *grid;
  // The duty-balance variables are placed whether or not there is an entry: the sizes count them
  // and the duty rows use them in every case.
  word(1) = p + 1;
  // The order in memory is 1, 3, 2, 4, 5, not the index order. With p = 0 and two entries they get
  // 1, 3, 4, 5 and 6.
  word(3) = p + entries + 1;
  word(2) = word(3) + 1;
  word(4) = word(3) + 2;
  word(5) = word(3) + 3;
  p = word(5);
  // Without a grid the profile words all point at the last placed position and take no space.
  if (N <= 0) {
    for (int k = 11; k <= 23; ++k) word(k) = p;
    return;
  }
  word(7) = p + 1;
  word(8) = p + 2;
  word(6) = p + 3;
  word(9) = p + 4;
  word(10) = p + 5;
  word(11) = p + 6;
  // Each start is the previous start plus that block's length. With N = 1 the N - 1 blocks are
  // empty and share one start.
  word(12) = word(11) + 2 * entries * (N + 1);
  word(14) = word(12) + *n * (N - 1);
  word(13) = word(14) + entries * (N - 1);
  word(15) = word(13) + *n * (N - 1);
  word(16) = word(15) + entries * (N - 1);
  word(17) = word(16) + N + 1;
  word(18) = word(17) + N + 1;
  word(19) = word(18) + N + 1;
  for (int k = 20; k <= 23; ++k) word(k) = word(k - 1) + N;
  // The last block has N words, so this is its final position, not the next free one.
  p = word(23) + N - 1;
}

QRORB_API void KAV_MHEATX_TABLE_ADJUST(const qr_int* m, const double* src, const qr_int* direction,
                                       const double* tolerance, double* dst) {
  qrorb::exchangers::mheatx::table_adjust(*m, src, *direction, *tolerance, dst);
}

// Direction and tolerance are plain inputs without derivatives; only src carries them into dst.
void G_KAV_MHEATX_TABLE_ADJUST(const qr_int* g_p, const qr_int* m, const double* src, const double* g_src,
                               const qr_int* ldg_src, const qr_int* direction, const double* tolerance, double* dst,
                               double* g_dst, const qr_int* ldg_dst) {
  qrorb::twin::run(*g_p, [&] {
    if (*m <= 0) return;
    qrorb::twin::Frame frame;
    const auto in = frame.in(src, g_src, *ldg_src, *m);
    const auto out = frame.zeros(*m);
    qrorb::exchangers::mheatx::table_adjust(*m, in.data(), *direction, *tolerance, out.data());
    qrorb::twin::out(out, dst, g_dst, *ldg_dst);
  });
}

}  // extern "C"
