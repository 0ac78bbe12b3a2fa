/*
 * Reports the inlet variables that no row of a mixing reads, and computes start values for its
 * minimum inlet pressure and the pressure difference to the mixed state. Variables are named by
 * index, and the reporting half skips an index of 0 or below. The start values depend on the
 * shared table IMIX1_IDX, which the KAV calls fill, so each read must follow its own call.
 */
#include "kit/mixing_inlets.h"

#include <string>

#include "flashent/imix.h"
#include "framework/general_options.h"
#include "kit/start_values.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"

namespace qrorb::kit {

void unread_mixing_inlet(std::vector<Instance::FreeVariable>& out, const Stream& inlet) {
  const std::string of = " of " + inlet.name + " (an inlet of the inlet mixing)";
  if (inlet.temp > 0)
    out.push_back({inlet.temp, "temperature" + of + ": the mixed stream's state follows from the inlets' "
                                                     "enthalpies, no row reads an inlet's temperature"});
  if (inlet.mvol > 0) out.push_back({inlet.mvol, "molar volume" + of + ": no row of the mixing reads it"});
  // The first substream's pressure is read by the pressure rows, so only substreams from 2 on are
  // reported.
  if (inlet.substream > 1 && inlet.pres > 0)
    out.push_back({inlet.pres, "pressure" + of + ": the mixing's pressure rows read each inlet's first "
                                                 "substream, the further substreams' pressures enter no row"});
}

std::vector<std::pair<Int, double>> mixing_pressure_start(const std::vector<double>& x, Int pos, Int mixpos,
                                                          const Int* gen_opt, Int nss, Int solid_flag,
                                                          const Int* counts) {
  std::vector<std::pair<Int, double>> out;
  const Int inlets = gen_opt[GEN_OPT_MIX_INLETS];
  if (gen_opt[GEN_OPT_MIX_ON] == 0 || inlets < 2) return out;
  // The KAV calls take addresses, so these constants need named variables.
  const Int unused = 0, first = 1;
  KAV_IMIX1IDX(&pos, &mixpos, gen_opt, &nss, &unused, &solid_flag, counts);
  // Copied before the minimum is taken, because the lambda's calls refill IMIX1_IDX for each
  // inlet.
  const Int pmin = IMIX1_IDX[34], dpmix = IMIX1_IDX[35], mixed = IMIX1_IDX[10];
  const double pm = flashent::inlets_pressure_minimum<double>(
      inlets,
      [&](Int k) {
        KAV_IMIX1IDX1(&k, &first, gen_opt, &nss, &unused, &solid_flag, counts);
        return value_at(x, IMIX1_IDX[3]);
      },
      framework::gen_opt_real(gen_opt, GEN_OPT_PMIN_SMOOTHING));
  put_start_value(x, out, pmin, pm);
  // Uses the new minimum pm, not the value x holds at pmin: pm = 5 with 4 at mixed starts dpmix at
  // 1.
  put_start_value(x, out, dpmix, pm - value_at(x, mixed));
  return out;
}

}  // namespace qrorb::kit
