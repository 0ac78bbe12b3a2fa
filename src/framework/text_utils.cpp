// Small text and list utilities: character replacement, blank removal, centring, an index sort of
// names with its bisection search, and bubble sorts of integer and real lists.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/box.h"
#include "framework/text_utils.h"
#include "qrorb/framework.h"
#include "qrorb/kavlink.h"
#include "qrorb_common/text_field.h"

namespace qrorb::framework {

using qrorb::text::compare_used;

bool blank_or_nul(char c) { return c == ' ' || c == '\0'; }

// Columns (1-based) of the first and of the last non-blank character; {0, 0} when all blank.
std::pair<qr_int, qr_int> used_range(const char* text, qr_len len) {
  qr_int first = 0, last = 0;
  for (qr_int i = 1; i <= len; ++i)
    if (!blank_or_nul(text[i - 1])) {
      if (first == 0) first = i;
      last = i;
    }
  return {first, last};
}

// Element i (from 1) of an array of fields of length len; empty for a length not above 0.
std::string_view element(const char* array, qr_len len, qr_int i) {
  if (len <= 0) return {};
  return {array + (i - 1) * len, static_cast<std::size_t>(len)};
}

bool index_sort(const char* names, qr_len names_len, qr_int* index, qr_int n, int max_pending) {
  for (qr_int i = 0; i < n; ++i)
    if (index[i] < 1 || index[i] > n) return true;  // an index outside the list: nothing is sorted
  auto name = [&](qr_int k) { return element(names, names_len, index[k - 1]); };
  std::vector<std::pair<qr_int, qr_int>> pending;
  qr_int lo = 1, hi = n;
  for (;;) {
    while (hi - lo + 1 >= 2) {
      const qr_int mid = (lo + hi) / 2;
      const qr_int pivot = index[mid - 1];
      const std::string_view pivot_name = element(names, names_len, pivot);
      index[mid - 1] = index[lo - 1];
      qr_int last = lo;
      for (qr_int j = lo + 1; j <= hi; ++j)
        if (compare_used(name(j), pivot_name) < 0) {
          ++last;
          std::swap(index[last - 1], index[j - 1]);
        }
      index[lo - 1] = index[last - 1];
      index[last - 1] = pivot;
      const std::pair<qr_int, qr_int> left{lo, last - 1}, right{last + 1, hi};
      const qr_int left_size = last - lo, right_size = hi - last;
      const auto& larger = left_size >= right_size ? left : right;
      const auto& smaller = left_size >= right_size ? right : left;
      if (std::max(left_size, right_size) > 1) {
        if (static_cast<int>(pending.size()) >= max_pending) return false;
        pending.push_back(larger);
      }
      lo = smaller.first;
      hi = smaller.second;
    }
    if (pending.empty()) return true;
    std::tie(lo, hi) = pending.back();
    pending.pop_back();
  }
}

void sort_stack_box() {
  box::framed(KAV_INT("ERR", 3), "+---------------- ERROR in PCDBSORT ---------------+",
              {"  Maximum stack size exceeded.", "  Contact Quillmark for assistance."});
}

}  // namespace qrorb::framework

using qrorb::framework::blank_or_nul;
using qrorb::framework::used_range;

extern "C" {

QRORB_API void KAV_BAR2DASH(char* text, qr_len text_len) {
  std::replace(text, text + std::max<qr_len>(text_len, 0), '_', '-');
}

QRORB_API void KAV_BLNK2BAR(char* text, qr_len text_len) {
  const auto [first, last] = used_range(text, text_len);
  for (qr_int i = first; first > 0 && i <= last; ++i)
    if (blank_or_nul(text[i - 1])) text[i - 1] = '_';
}

QRORB_API void KAV_RMBLNK(char* text, qr_len text_len) {
  const auto [first, last] = used_range(text, text_len);
  if (first == 0) return;
  qr_int to = first + 1;
  for (qr_int i = first + 1; i <= last; ++i)
    if (!blank_or_nul(text[i - 1])) text[to++ - 1] = text[i - 1];
  for (qr_int i = to; i <= last; ++i) text[i - 1] = ' ';
}

QRORB_API void KAV_STRCENT(char* destination, const char* source, const qr_int* width, qr_len destination_len,
                           qr_len source_len) {
  const std::string src(qrorb::text::rtrim(qrorb::text::field(source, source_len)));
  const qr_len dlen = std::max<qr_len>(destination_len, 0);
  const qr_int w = std::clamp<qr_int>(*width, 0, dlen);
  std::memset(destination, ' ', static_cast<std::size_t>(dlen));
  const qr_int e = std::min<qr_int>(static_cast<qr_int>(src.size()), w);
  if (e > 0) std::memcpy(destination + (w - e) / 2, src.data(), static_cast<std::size_t>(e));
}

QRORB_API void KAV_STRSORT(const char* names, qr_int* index, const qr_int* n, qr_len names_len) {
  if (!qrorb::framework::index_sort(names, names_len, index, *n, qrorb::framework::kSortStackSize))
    qrorb::framework::sort_stack_box();
}

QRORB_API void KAV_STRSRCH(const char* list, const qr_int* n, const char* key, qr_int* position, qr_int* ierr,
                           qr_len list_len, qr_len key_len) {
  using qrorb::text::compare_used;
  const std::string_view k = qrorb::text::field(key, key_len);
  if (qrorb::text::rtrim(k).empty()) {
    *ierr += 1;
    return;
  }
  auto entry = [&](qr_int i) { return qrorb::framework::element(list, list_len, i); };
  if (*position >= 1 && *position <= *n && compare_used(k, entry(*position)) == 0) return;
  qr_int lo = 1, hi = *n;
  while (lo <= hi) {
    *position = lo + (hi - lo) / 2;
    const int c = compare_used(k, entry(*position));
    if (c < 0)
      hi = *position - 1;
    else if (c == 0)
      return;
    else
      lo = *position + 1;
  }
  *position = 0;
  *ierr += 1;
}

QRORB_API void KAV_COLSORT(qr_int* list, const qr_int* n) { qrorb::framework::bubble_sort(list, *n); }

QRORB_API void KAV_DBLESORT(double* list, const qr_int* n) { qrorb::framework::bubble_sort(list, *n); }

}  // extern "C"
