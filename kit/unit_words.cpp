#include "kit/unit_words.h"

#include "qrorb/units.h"

namespace qrorb::kit {

Int unit_word(const Options& o, const std::string& word, const std::string& fallback) {
  const std::string name = o.text(word, fallback);
  if (name.empty()) return 0;
  Int unit = 0, err = 0;
  KAV_EUCINDEX(name.data(), &unit, &err, static_cast<qr_len>(name.size()));
  if (err != 0 || unit < 1) throw OptionError("option " + word + ": no unit " + name);
  return unit;
}

}  // namespace qrorb::kit
