// The chemistry record of an electrolyte stream given in option words, as a model that takes its
// stream's chemistry from its host reads it:
//
//   CLASSES=1,3,3,4         the class code of each component of the stream
//   REACTIONS=0,0,1         the counts of equilibrium, complete and salt reactions
//   SALTS=4;4;0             the three salt lists
//   RLISTS=0;4;0;0          the four reaction lists
//   STOICH=0,1,1,-1         the stoichiometric coefficients, one per component and reaction (the
//                           record's second matrix takes them too)
#pragma once

#include <map>
#include <vector>

#include "kit/options.h"

namespace qrorb::kit {

// Lays the record out in the host's records, makes it option set 1's and returns its position;
// throws OptionError naming the word that does not fit the nc components or the record.
Int chemistry_record(const Options& o, Int nc);

// The record's reactions as the host's balance checks take them: per reaction, the coefficient
// of each component identifier of ids (the stream's components, in order). Read after
// chemistry_record has accepted the words.
std::vector<std::map<Int, double>> chemistry_reactions(const Options& o, const std::vector<Int>& ids);

}  // namespace qrorb::kit
