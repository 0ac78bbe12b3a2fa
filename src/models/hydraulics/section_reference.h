// What the tray and packed sections' references say of the phase property slots both place
// ahead of their own variables (phase_rows.h).
#pragma once

#include <vector>

#include "kit/reference.h"

namespace qrorb::hydraulics {

// The meanings of the vapour's and liquid's property slots and their offsets, followed by a
// section's own variables.
inline std::vector<kit::VariableDoc> section_variable_docs(std::vector<kit::VariableDoc> own) {
  std::vector<kit::VariableDoc> docs = {
      {"VAP_H", "molar enthalpy of the vapour"},
      {"VAP_VOL", "molar volume of the vapour"},
      {"VAP_DENS", "density of the vapour"},
      {"VAP_MW", "molecular weight of the vapour"},
      {"LIQ_H", "molar enthalpy of the liquid"},
      {"LIQ_VOL", "molar volume of the liquid"},
      {"LIQ_DENS", "density of the liquid"},
      {"LIQ_MW", "molecular weight of the liquid"},
      {"LIQ_VISC", "viscosity of the liquid"},
      {"LIQ_SURFT", "surface tension of the liquid"},
      {"*_OFFSET", "offset between a property and the stream's own value"},
  };
  docs.insert(docs.end(), own.begin(), own.end());
  return docs;
}

}  // namespace qrorb::hydraulics
