// The turbine's option words through its instance: option words 1 to 5, phases, free-water
// indices and power-curve coefficients through sizes, positions, residuals and report
// (option_words_chain.h).
#include "option_words_chain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrorb::fuzz::option_words_chain("TURB", data, size, {"LIST=4"});
  return 0;
}
