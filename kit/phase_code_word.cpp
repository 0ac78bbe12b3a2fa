#include "kit/phase_code_word.h"

#include "framework/inquiries.h"

namespace qrorb::kit {

Int checked_phase_code(Int code, const std::string& word) {
  if (!inquiry::is_phase_code(code))
    throw OptionError("option " + word + ": " + std::to_string(code) +
                      " is no phase code (1 vapour, -1 liquid, 0 vapour-liquid, -2 liquid-liquid, 3 vapour-liquid-"
                      "free water, -4 one phase without equilibrium, -3 no flash)");
  return code;
}

Int phase_code_word(const Options& o, const std::string& word, Int fallback) {
  return checked_phase_code(o.integer(word, fallback), word);
}

}  // namespace qrorb::kit
