#include "support/golden.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qrorb::test {

std::string lines(const std::vector<std::string>& ls) {
  std::string s;
  for (const auto& l : ls) {
    s += l;
    s += '\n';
  }
  return s;
}

namespace {
std::vector<std::string> split(std::string_view t) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < t.size()) {
    auto nl = t.find('\n', start);
    if (nl == std::string_view::npos) nl = t.size();
    out.emplace_back(t.substr(start, nl - start));
    start = nl + 1;
  }
  return out;
}
}  // namespace

::testing::AssertionResult same_text(std::string_view expected, std::string_view actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  const auto e = split(expected);
  const auto a = split(actual);
  std::ostringstream msg;
  const std::size_t n = std::max(e.size(), a.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::string el = i < e.size() ? e[i] : "<none>";
    const std::string al = i < a.size() ? a[i] : "<none>";
    if (el != al) {
      msg << "first difference at line " << (i + 1) << ":\n  expected: [" << el << "]\n  actual:   [" << al << "]";
      break;
    }
  }
  if (msg.str().empty()) msg << "texts differ only in their final newline";
  msg << "\n--- expected ---\n" << expected << "--- actual ---\n" << actual;
  return ::testing::AssertionFailure() << msg.str();
}

std::string file_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void expect_golden_file(const std::string& path, const std::string& actual) {
  const std::string full = std::string(QRORB_TEST_DATA_DIR) + "/" + path;
  if (const char* w = std::getenv("QRORB_WRITE_GOLDEN"); w != nullptr && std::string(w) == "1") {
    std::ofstream(full) << actual;
    return;
  }
  EXPECT_TEXT(file_text(full), actual);
}

}  // namespace qrorb::test
