// A valve of three components (benzene, toluene, propane; water loaded too) from option words.
#pragma once

#include "support/model_fixture.h"

namespace qrorb::test {

class ValveFixture : public ModelFixture {
 public:
  ValveFixture() : ModelFixture("VALVE", "V1", {"BENZENE", "TOLUENE", "PROPANE", "WATER"}, {"LIST=1,2,3"}) {}
};

}  // namespace qrorb::test
