// The chemical-equilibrium reactor's option words through its instance: coefficient tables of any
// shape, reaction flags and phase codes through sizes, positions, residuals and report
// (model_chain.h). The host's four components; a host lays out no list naming others, no more
// than ten components a substream or reactions, at most three substreams and heat-stream counts
// up to 4 (the instance refuses negative ones); substream names and their order are the input's
// (the host refuses a name its records cannot hold).
#include "model_chain.h"

namespace {

bool fits(const qrorb::kit::Options& o) {
  try {
    if (o.has("LDC") && (o.integer("LDC") < 1 || o.integer("LDC") > 10)) return false;
    if (o.has("LISTS"))
      for (const auto& row : o.table("LISTS"))
        for (double v : row)
          if (v < 0 || v > 4 || v != static_cast<double>(static_cast<long long>(v))) return false;
    if (o.has("CLASS") && o.texts("CLASS").size() > 3) return false;
    if (o.has("NU") && o.table("NU").size() > 10) return false;
    for (const char* w : {"HEATIN", "HEATOUT"})
      if (o.has(w) && o.integer(w) > 4) return false;
  } catch (const qrorb::kit::OptionError&) {
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrorb::fuzz::words_chain("REQUIL", data, size, {}, fits);
  return 0;
}
