/*
 * Appends one entry for each inlet slot that no row reads, with a reason naming the stream; a
 * position that is not above zero adds no entry.
 */
#include "models/exchangers/side_inlet_free.h"

namespace qrorb::kit {

void unread_side_inlet(std::vector<Instance::FreeVariable>& out, const Stream& inlet, bool volumes_read) {
  // Substream 2 of HOT.IN reads " of HOT.IN/2"; the first carries no suffix.
  const std::string of = " of " + inlet.name + (inlet.substream > 1 ? "/" + std::to_string(inlet.substream) : "");
  if (!volumes_read && inlet.mvol > 0)
    out.push_back({inlet.mvol, "molar volume" + of + ": read only by a resistance law or a zone profile's first "
                                                     "point, and the side has neither"});
  if (inlet.substream <= 1) return;
  const std::string first = ": the side's temperature and pressure rows take the inlet's first substream";
  if (inlet.temp > 0) out.push_back({inlet.temp, "temperature" + of + first});
  if (inlet.pres > 0) out.push_back({inlet.pres, "pressure" + of + first});
}

}  // namespace qrorb::kit
