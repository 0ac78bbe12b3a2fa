#include "kit/mixing_inlets.h"

namespace qrorb::kit {

void unread_mixing_inlet(std::vector<Instance::FreeVariable>& out, const Stream& inlet) {
  const std::string of = " of " + inlet.name + " (an inlet of the inlet mixing)";
  if (inlet.temp > 0)
    out.push_back({inlet.temp, "temperature" + of + ": the mixed stream's state follows from the inlets' "
                                                     "enthalpies, no row reads an inlet's temperature"});
  if (inlet.mvol > 0) out.push_back({inlet.mvol, "molar volume" + of + ": no row of the mixing reads it"});
  if (inlet.substream > 1 && inlet.pres > 0)
    out.push_back({inlet.pres, "pressure" + of + ": the mixing's pressure rows read each inlet's first "
                                                 "substream, the further substreams' pressures enter no row"});
}

}  // namespace qrorb::kit
