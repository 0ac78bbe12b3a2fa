// Generic states for configurations that carry a brine: water, the ions of sodium chloride and
// the salt, which dissolves into them, listed in that order. At generic values every fraction
// lies between 0.2 and 0.8, the ions at tens of moles per kilogram of water, where the activity
// terms of the electrolyte's property rows grow past 1e20 and central differences resolve nothing;
// no solve reaches such a state. These values make the brine dilute, as a real one is.
#pragma once

#include <string>
#include <vector>

namespace qrorb::test {

// For HarnessConfig::generic_values: in each stream whose fractions hold NA+ (labels "S.X(c)"),
// water 0.96, each ion 0.02, the salt and any other component 0; in each electrolyte flash block
// (one with true fractions, "B.FLASH.LRCOMP(k)"), its phases' fractions and true fractions
// ("VCOMP(k)", "LCOMP(k)", "WCOMP(k)", "LRCOMP(k)") the same by the brine's order. Every other
// value is left as it is.
void dilute_brine(const std::vector<std::string>& labels, std::vector<double>& x);

}  // namespace qrorb::test
