/*
 * Reads a free-water option and checks it against the component list, passing 0 through untested.
 */
#include "kit/free_water_word.h"

#include "qrorb/components.h"

namespace qrorb::kit {

Int checked_free_water(Int nfw, const std::string& word, const std::vector<Int>& ids) {
  if (nfw == 0) return 0;
  const Int nc = static_cast<Int>(ids.size());
  // The range comes first because nfw - 1 indexes ids below: with three components, 4 would read
  // past the end.
  if (nfw < 0 || nfw > nc)
    throw OptionError("option " + word + ": 0 (no free water) or the place of WATER among the " + std::to_string(nc) +
                      " components");
  const Int one = 1;
  Int water = 0;
  // The list passed holds just the chosen id, so a match is place 1.
  KAV_WATERNDX(&one, &ids[static_cast<std::size_t>(nfw - 1)], &water);
  if (water != 1) throw OptionError("option " + word + ": the free-water component must be WATER");
  return nfw;
}

Int free_water_word(const Options& o, const std::string& word, const std::vector<Int>& ids) {
  return checked_free_water(o.integer(word, 0), word, ids);
}

}  // namespace qrorb::kit
