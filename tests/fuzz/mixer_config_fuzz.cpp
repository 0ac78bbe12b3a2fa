// The stream mixer's configuration file through its instance: reader, sizes, positions, residuals
// and report (model_chain.h), with small tables (five components, four inlets).
#include "model_chain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrorb::fuzz::model_chain("MIXER", data, size, {"LDC=5", "MAXIN=4"});
  return 0;
}
