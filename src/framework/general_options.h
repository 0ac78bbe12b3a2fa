// Words of a model instance's general-option record GEN_OPT (named in the public header) and the
// reading of the words that hold a real in their 64 bits.
#pragma once

#include <bit>
#include <cstdint>

#include "qrorb/option_words.h"

namespace qrorb::framework {

// The real whose bits GEN_OPT word `word` holds (a bit copy, no conversion); 0 without a record.
inline double gen_opt_real(const std::int64_t* gen_opt, int word) {
  return gen_opt == nullptr ? 0.0 : std::bit_cast<double>(gen_opt[word]);
}

}  // namespace qrorb::framework
