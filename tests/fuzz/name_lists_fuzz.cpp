// Unit names and component names kept in sorted lists: the index sort and the bisection search.
// Invariant: every name of a list the sort ordered is found by the search, at its place or at
// an equal name, with no error.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "qrorb/framework.h"
#include "qrorb_common/text_field.h"

using namespace qrorb::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  quiet_host();
  const qr_len len = 1 + data[0] % 8;
  const qr_int n = static_cast<qr_int>((size - 1) / static_cast<std::size_t>(len));
  if (n == 0) return 0;
  const std::string names(reinterpret_cast<const char*>(data + 1), static_cast<std::size_t>(n * len));
  std::vector<qr_int> index(static_cast<std::size_t>(n));
  for (qr_int i = 0; i < n; ++i) index[static_cast<std::size_t>(i)] = i + 1;
  KAV_STRSORT(names.data(), index.data(), &n, len);
  if (!qrorb::host::captured(kMessageUnit).empty()) return 0;  // the sort ran out of pending ranges
  std::string sorted;
  for (qr_int i : index)
    sorted += names.substr(static_cast<std::size_t>((i - 1) * len), static_cast<std::size_t>(len));
  auto entry = [&](qr_int i) {
    return std::string_view(sorted).substr(static_cast<std::size_t>((i - 1) * len), static_cast<std::size_t>(len));
  };
  for (qr_int i = 1; i <= n; ++i) {
    const std::string key(entry(i));
    if (qrorb::text::rtrim(key).empty()) continue;  // a blank key is refused by design
    qr_int position = 0, ierr = 0;
    KAV_STRSRCH(sorted.data(), &n, key.data(), &position, &ierr, len, len);
    FUZZ_CHECK(ierr == 0 && position >= 1 && position <= n);
    FUZZ_CHECK(qrorb::text::compare_used(entry(position), key) == 0);
  }
  return 0;
}
