#include <utility>

#include "framework/sparsity.h"
#include "qrorb/sparsity.h"

namespace qrorb::sparsity {

namespace {

struct Entries {
  Int* rows;
  Int* cols;
  // Entry p (1-based) before entry q.
  bool less(Int p, Int q) const {
    return rows[p - 1] < rows[q - 1] || (rows[p - 1] == rows[q - 1] && cols[p - 1] < cols[q - 1]);
  }
  bool less_than(Int p, Int r, Int c) const { return rows[p - 1] < r || (rows[p - 1] == r && cols[p - 1] < c); }
  bool greater_than(Int p, Int r, Int c) const { return rows[p - 1] > r || (rows[p - 1] == r && cols[p - 1] > c); }
  void swap(Int p, Int q) const {
    std::swap(rows[p - 1], rows[q - 1]);
    std::swap(cols[p - 1], cols[q - 1]);
  }
  // Each entry moves left past the entries greater than it: equal entries keep their order.
  void insertion(Int first, Int last) const {
    for (Int k = first + 1; k <= last; ++k) {
      const Int r = rows[k - 1], c = cols[k - 1];
      Int m = k - 1;
      while (m >= first && greater_than(m, r, c)) {
        rows[m] = rows[m - 1];
        cols[m] = cols[m - 1];
        --m;
      }
      rows[m] = r;
      cols[m] = c;
    }
  }
};

constexpr int kStackDepth = 32;
constexpr Int kInsertionSpan = 11;  // ranges with last - first below this finish by insertion

}  // namespace

void sort(Int* rows, Int* cols, Int count) {
  const Entries e{rows, cols};
  std::pair<Int, Int> stack[kStackDepth];
  int top = 0;
  Int first = 1, last = count;
  for (;;) {
    const bool live = last >= 1 && first <= count;
    if (live && last - first >= kInsertionSpan) {
      // Median of the first, middle and last entries as pivot.
      const Int mid = (first + last) / 2;
      Int a = first, b = mid, c = last;
      if (e.less(b, a)) std::swap(a, b);
      if (e.less(c, b)) std::swap(b, c);
      if (e.less(b, a)) std::swap(a, b);
      const Int pr = rows[b - 1], pc = cols[b - 1];
      Int i = first, j = last;
      while (i <= j) {
        while (e.less_than(i, pr, pc)) ++i;
        while (e.greater_than(j, pr, pc)) --j;
        if (i <= j) {
          e.swap(i, j);
          ++i;
          --j;
        }
      }
      // Stack the larger part and go on with the smaller; on equal sizes stack i..last.
      std::pair<Int, Int> lower{first, j}, upper{i, last};
      const Int nl = j - first + 1, nu = last - i + 1;
      std::pair<Int, Int> push = nl > nu ? lower : upper, next = nl > nu ? upper : lower;
      if (top < kStackDepth) {
        stack[top++] = push;
      } else {
        e.insertion(push.first, push.second);  // never reached: the depth stays below log2(count)
      }
      first = next.first;
      last = next.second;
      continue;
    }
    if (live && first < last) e.insertion(first < 1 ? 1 : first, last > count ? count : last);
    if (top == 0) break;
    --top;
    first = stack[top].first;
    last = stack[top].second;
  }
}

}  // namespace qrorb::sparsity

extern "C" {

QRORB_API void KAV_NEXT_NZ(const qr_int*, const qr_int*, const qr_int*, const qr_int*, const qr_int* row,
                           qr_int* count, qr_int* rows, qr_int* cols, const qr_int* col) {
  ++*count;
  rows[*count - 1] = *row;
  cols[*count - 1] = *col;
}

QRORB_API void KAV_MSDSORT(const qr_int*, qr_int* rows, qr_int* cols, const qr_int* count) {
  qrorb::sparsity::sort(rows, cols, *count);
}

}  // extern "C"
