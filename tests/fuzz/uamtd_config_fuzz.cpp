// The UA exchanger's configuration file, kettle-bundle keywords included, through its instance:
// reader, sizes, positions, residuals and report (model_chain.h).
#include "model_chain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrorb::fuzz::model_chain("UAMTD", data, size, {});
  return 0;
}
