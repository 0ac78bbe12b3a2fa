// The index sort the analyzer orders its components by boiling point with.
#include "qrorb/anlzr.h"

// Bubble passes over the index list: only a strictly greater value moves, so equal values keep
// their order and a NaN (every comparison false) never swaps.
extern "C" QRORB_API void KAV_ANLZRSRT(const double* VALUES, qr_int* ORDER, const qr_int* N) {
  const qr_int n = *N;
  for (qr_int i = 0; i < n; ++i) ORDER[i] = i + 1;
  for (qr_int m = n - 1; m >= 1; --m)
    for (qr_int j = 0; j < m; ++j)
      if (VALUES[ORDER[j] - 1] > VALUES[ORDER[j + 1] - 1]) {
        const qr_int t = ORDER[j];
        ORDER[j] = ORDER[j + 1];
        ORDER[j + 1] = t;
      }
}
