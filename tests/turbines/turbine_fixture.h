// A turbine of water alone (methane and ethane loaded too) from option words.
#pragma once

#include "support/model_fixture.h"

namespace qrorb::test {

class TurbineFixture : public ModelFixture {
 public:
  TurbineFixture() : ModelFixture("TURB", "T1", {"WATER", "METHANE", "ETHANE"}, {"LIST=1"}) {}
};

}  // namespace qrorb::test
