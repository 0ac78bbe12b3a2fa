// ERROR boxes in captured message text: lines that are a box's banner ("+--- ERROR ---+", from
// column 6 or, as the kettle-bundle keywords write theirs, from a later column). Text a box quotes never stands alone on such a line. Header only: the fuzz harnesses,
// which link no test support, count boxes with it too.
#pragma once

#include <cstdint>
#include <string_view>

namespace qrorb::test {

inline std::int64_t count_error_boxes(std::string_view all) {
  std::int64_t n = 0;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view l = all.substr(start, end - start);
    const std::size_t banner = l.find_first_not_of(' ');
    if (banner != std::string_view::npos && banner >= 5 && l.substr(banner, 2) == "+-" && l.back() == '+' &&
        l.find(" ERROR") != std::string_view::npos)
      ++n;
    start = end + 1;
  }
  return n;
}

}  // namespace qrorb::test
