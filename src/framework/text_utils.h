// Internals of the text and list utilities, reachable by tests.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "qrorb/export.h"

namespace qrorb::framework {

inline constexpr int kSortStackSize = 20;  // pending ranges of the index sort

// Quicksort of an index list by the names it points to, keeping at most max_pending ranges
// pending; false when that is not enough (the list is then partly sorted).
bool index_sort(const char* names, qr_len names_len, qr_int* index, qr_int n, int max_pending);

// The box of an index sort that ran out of pending ranges, on the unit of the setting "ERR".
void sort_stack_box();

// Ascending bubble sort: passes over the first m elements for m = n down to 2, swapping
// neighbours whose first is strictly greater; equal elements keep their order.
template <class T>
void bubble_sort(T* list, qr_int n) {
  for (qr_int m = n; m >= 2; --m)
    for (qr_int i = 0; i + 1 < m; ++i)
      if (list[i] > list[i + 1]) std::swap(list[i], list[i + 1]);
}

}  // namespace qrorb::framework
