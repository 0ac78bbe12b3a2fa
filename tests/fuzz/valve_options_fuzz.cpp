// The control valve's option words through its instance: valve types, actions, phases and curve
// tables of any length through sizes, positions, residuals and report (option_words_chain.h).
#include "option_words_chain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrorb::fuzz::option_words_chain("VALVE", data, size, {"LIST=1,2,3"});
  return 0;
}
