#include "kit/inlet_fill.h"

#include <string>

#include "kit/solid_block_start.h"
#include "kit/stream_properties.h"
#include "models/common/substreams.h"

namespace qrorb::kit {

Int fill_code(const Stream& s) {
  // A substream other than "MIXED" is no fluid a flash splits nor one of the stream's phases: its
  // rows call it as one phase without equilibrium, and a start at any other call's values leaves
  // its enthalpy and volume rows unmet.
  if (s.single_phase_substream) return models::kSinglePhaseSubstream;
  return s.phase == 0 ? 0 : s.phase_code();
}

bool fills_by_flash(Int code) { return code == 0 || code == -2 || code == 3; }

std::pair<double, double> fill_properties(const std::vector<Int>& thermo_opt, Int code, const std::vector<Int>& ids,
                                          const std::vector<double>& z, double t, double p,
                                          const std::vector<Int>& solid, Int& err, bool solid_apart) {
  const FluidPart fluid = fluid_without_solid(solid_apart ? solid : std::vector<Int>{}, ids, z);
  const SolidBlockState b =
      solid.empty() ? SolidBlockState{} : solid_block_state(thermo_opt, solid, ids, z, 1.0, t, p);
  err += b.errors;
  // A solid that takes the whole stream leaves no fluid to call.
  if (!(fluid.share > 0.0)) return {b.blend_h(0.0), b.blend_v(0.0)};
  auto [h, v] = fills_by_flash(code) ? flashed_properties(thermo_opt, ids, fluid.z, t, p, err)
                                     : phase_properties(thermo_opt, code, ids, fluid.z, t, p, err);
  return solid.empty() ? std::pair{h, v} : std::pair{b.blend_h(h), b.blend_v(v)};
}

std::vector<Int>* fill_options(Instance& instance, const Stream& s) {
  const auto dot = s.name.rfind('.');
  return instance.side_thermo_options(dot == std::string::npos ? std::string() : s.name.substr(0, dot));
}

}  // namespace qrorb::kit
