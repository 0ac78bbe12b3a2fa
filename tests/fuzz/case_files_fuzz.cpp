// Case files of the command-line host: the statement reader and its number reader.
// Invariants: statements come in line order with at least one word each and no word holds an
// end of line; a number accepted is finite, an integer accepted prints back to the
// same word's value.
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "fuzz_support.h"
#include "kit/options.h"
#include "qrorb-run/case_file.h"

using namespace qrorb::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<qrorb::run::Statement> statements;
  try {
    statements = qrorb::run::read_case(in);
  } catch (const std::runtime_error&) {
    return 0;  // an unclosed quote, named with its line
  }
  int last = 0;
  for (const auto& st : statements) {
    FUZZ_CHECK(st.line > last);
    last = st.line;
    FUZZ_CHECK(!st.words.empty());
    for (const std::string& w : st.words) {
      FUZZ_CHECK(w.find('\n') == std::string::npos);
      try {
        FUZZ_CHECK(std::isfinite(qrorb::kit::parse_real(w)));
      } catch (const std::runtime_error&) {
      }
      try {
        const std::int64_t v = qrorb::kit::parse_integer(w);
        FUZZ_CHECK(qrorb::kit::parse_integer(std::to_string(v)) == v);
      } catch (const std::runtime_error&) {
      }
    }
  }
  return 0;
}
