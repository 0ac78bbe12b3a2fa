// The extent-of-reaction reactor's configuration file through its instance: reader and reaction
// mechanism, sizes, positions, residuals and report (model_chain.h), with small capacities (five
// components, four reactions, eight entries a side). The host's words after "#WORDS" (the series
// and conversion flags, the heats of reaction, inlet mixing ...) over a conversion per reaction; a
// host keeps the capacities small.
#include "model_chain.h"

namespace {

bool fits(const qrorb::kit::Options& o) {
  const std::pair<const char*, qrorb::kit::Int> caps[] = {{"LDC", 10}, {"MAXRXN", 8}, {"MAXCOEF", 16}, {"MIX", 8}};
  for (const auto& [word, cap] : caps)
    if (o.has(word) && (o.integer(word) < 0 || o.integer(word) > cap)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrorb::fuzz::model_chain("XNT", data, size, {"LDC=5", "MAXRXN=4", "MAXCOEF=8", "CONV=1,0,1,0"}, fits);
  return 0;
}
