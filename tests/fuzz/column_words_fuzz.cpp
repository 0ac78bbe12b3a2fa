// The distillation column's option words through its instance: words, sizes, positions,
// residuals and report (model_chain.h), on columns of at most 30 trays of the fuzz host's
// components (benzene, toluene, propane, water).
#include "model_chain.h"

namespace {

// A host lays out columns of a few dozen trays; larger ones only cost the fuzzer memory.
bool fits(const qrorb::kit::Options& o) {
  if (!o.has("TRAYS")) return true;
  const qrorb::kit::Int n = o.integer("TRAYS");
  return n <= 30;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrorb::fuzz::words_chain("COLUMN", data, size, {}, fits);
  return 0;
}
