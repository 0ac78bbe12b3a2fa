// The extent-of-reaction reactor's configuration file through its instance: reader and reaction
// mechanism, sizes, positions, residuals and report (model_chain.h), with small capacities (five
// components, four reactions, eight entries a side).
#include "model_chain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrorb::fuzz::model_chain("XNT", data, size, {"LDC=5", "MAXRXN=4", "MAXCOEF=8", "CONV=1,0,1,0"});
  return 0;
}
