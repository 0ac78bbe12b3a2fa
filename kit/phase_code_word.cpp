/*
 * Checks phase codes against the framework's inquiry and words the refusal in one place; an empty
 * refusal text means the code is accepted.
 */
#include "kit/phase_code_word.h"

#include "framework/inquiries.h"

namespace qrorb::kit {

const std::vector<Int>& phase_codes() {
  static const std::vector<Int> codes = {1, -1, 0, -2, 3, -4, -3};
  return codes;
}

std::string phase_code_refusal(Int code) {
  if (inquiry::is_phase_code(code)) return "";
  return std::to_string(code) +
         " is no phase code (1 vapour, -1 liquid, 0 vapour-liquid, -2 liquid-liquid, 3 vapour-liquid-free water, -4 "
         "one phase without equilibrium, -3 no flash)";
}

Int checked_phase_code(Int code, const std::string& word) {
  const std::string why = phase_code_refusal(code);
  if (!why.empty()) throw OptionError("option " + word + ": " + why);
  return code;
}

Int phase_code_word(const Options& o, const std::string& word, Int fallback) {
  // The fallback goes through the same check, so a family's wrong default is refused like a host's
  // wrong value.
  return checked_phase_code(o.integer(word, fallback), word);
}

}  // namespace qrorb::kit
