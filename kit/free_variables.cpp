/*
 * Appends the positions of a stream's unread variables with their reasons; a position of 0 or less
 * adds nothing.
 */
#include "kit/free_variables.h"

namespace qrorb::kit {

void add_unread_temperature_and_volume(std::vector<Instance::FreeVariable>& out, const Stream& s) {
  if (s.temp > 0) out.push_back({s.temp, s.name + "'s temperature: the rows take its enthalpy"});
  if (s.mvol > 0) out.push_back({s.mvol, s.name + "'s molar volume: no row reads it"});
}

}  // namespace qrorb::kit
