// The component mapper's configuration file through its instance: reader, sizes, positions,
// residuals and report (model_chain.h).
#include "model_chain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrorb::fuzz::model_chain("CMAP", data, size);
  return 0;
}
