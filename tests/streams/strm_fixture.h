// A stream specification for tests: its instance from option words in a host with five
// components loaded, and the generic state the tests start from.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kit/families.h"
#include "models/streams/stream_twins.h"
#include "qrorb/components.h"
#include "qrorb/flashent.h"
#include "qrorb/host_streams.hpp"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/strm.h"
#include "support/jacobian_checker.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

class StrmFixture : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    load({"BENZENE", "TOLUENE", "PROPANE", "EBENZENE", "WATER"});
  }

  // A liquid of components 1, 2, 3 in mole fractions (volume flows in CFM: factor 1/60 from
  // ft3/h; flow-unit factor 2), changed by the words given.
  static std::unique_ptr<kit::Instance> strm(const std::vector<std::string>& words,
                                             const std::string& name = "STRM1") {
    kit::Options o = kit::Options::parse({"LIST=1,2,3", "COMPUNIT=1", "VOLUNIT=CFM", "COMPFAC=2", "LDC=4"});
    o.merge(kit::Options::parse(words));
    kit::Int errors = 0;
    auto m = kit::make({"STRM", name, "", o}, errors);
    EXPECT_EQ(errors, 0);
    return m;
  }

  // Values in (0.2, 0.8); each temperature the rows or property calls read, and the pressure
  // after it, near 150 F and 60 psia (the outlet's), a few degrees above for the solid, the
  // inlet and the flash block's slots.
  static std::vector<double> state(kit::Instance& m, double shift) {
    const auto labels = m.labels();
    std::vector<double> x(labels.size());
    for (std::size_t i = 0; i < x.size(); ++i)
      x[i] = 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1) + shift, 1.0);
    const std::pair<const char*, double> temps[] = {{"OUT.T", 0.0},       {"OUT/2.T", 0.0},    {"SOL.T", 1.0},
                                                    {"IN.T", 3.0},        {"IN/2.T", 3.0},     {"FLASH.VTEMP", 3.0},
                                                    {"FLASH.LTEMP", 4.0}, {"FLASH.WTEMP", 5.0}};
    for (std::size_t i = 0; i + 1 < x.size(); ++i)
      for (const auto& [label, k] : temps)
        if (labels[i] == label) x[i] = 150.0 + k + 10.0 * shift, x[i + 1] = 60.0 + k + 5.0 * shift;
    return x;
  }

  // The position (1-based) of a label; 0 when the instance has none such.
  static kit::Int position_of(kit::Instance& m, const std::string& label) {
    const auto l = m.labels();
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i] == label) return static_cast<kit::Int>(i + 1);
    return 0;
  }
};

}  // namespace qrorb::test
