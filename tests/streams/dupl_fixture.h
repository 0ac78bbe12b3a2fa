// The stream duplicator's configurations for tests: option words over benzene, toluene and
// propane (a second substream of ethylbenzene and benzene) in a host with four components loaded,
// mass flows in thousands of lb/h (volume flows, where a configuration has them, in its unit).
#pragma once

#include <string>
#include <vector>

#include "models/streams/stream_twins.h"
#include "qrorb/dupl.h"
#include "support/instance_harness.h"
#include "support/jacobian_checker.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

inline const std::vector<std::string> kDuplTwoSubstreams = {"CLASS=MIXED,CISOLID", "COMPONENTS=1,2,3;4,1"};

inline HarnessConfig dupl_words(const std::string& label, const std::vector<std::string>& words) {
  return word_config(label, "DUPL", "DUP1", {"BENZENE", "TOLUENE", "PROPANE", "EBENZENE"},
                     {"MASSFAC=1E-3"}, words);
}

}  // namespace qrorb::test
