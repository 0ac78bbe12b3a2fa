/*
 * Carries the heat words in two steps: heat_stream_words reads them all, and lay_over later writes
 * those given into the general options.
 */
#include "kit/heat_stream_words.h"

#include <cstddef>
#include <string>

#include "qrorb/option_words.h"

namespace qrorb::kit {
namespace {

std::optional<Int> given(const DeclaredWords& w, const std::string& name) {
  return w.has(name) ? std::optional<Int>(w.integer(name)) : std::nullopt;
}

}  // namespace

HeatStreamWords heat_stream_words(const DeclaredWords& w) {
  HeatStreamWords h;
  h.clipped = given(w, "HEAT");
  h.inlet = given(w, "HEATIN");
  h.outlet = given(w, "HEATOUT");
  return h;
}

void HeatStreamWords::lay_over(std::vector<Int>& gen_opt) const {
  auto put = [&](int word, const std::optional<Int>& v) {
    // An absent word keeps the entry gen_opt already has; at() throws std::out_of_range when the
    // vector is too short.
    if (v) gen_opt.at(static_cast<std::size_t>(word)) = *v;
  };
  put(GEN_OPT_CLIPPED, clipped);
  put(GEN_OPT_INLET_HEAT, inlet);
  put(GEN_OPT_OUTLET_HEAT, outlet);
}

}  // namespace qrorb::kit
