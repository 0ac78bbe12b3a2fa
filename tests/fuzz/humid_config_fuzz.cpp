// The relative humidity model's configuration file through its instance: reader, sizes,
// positions, residuals and report (model_chain.h), with a component list of five.
#include "model_chain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrorb::fuzz::model_chain("HUMID", data, size, {"LDC=5"});
  return 0;
}
