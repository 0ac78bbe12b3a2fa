// The analyzer row tests' stream: benzene and toluene in one "MIXED" substream, with the
// databank's molecular weights and specific gravities the tests check against.
#pragma once

#include <vector>

#include "analyzer/anlzr_config_args.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

constexpr double kBenzeneTolueneMw[2] = {78.11364, 92.14052};
constexpr double kBenzeneTolueneSg[2] = {0.8844, 0.8718};

class BenzeneTolueneFixture : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    ids = load({"BENZENE", "TOLUENE"});
    d.nc = {2, 0};
    d.ids = {ids[0], ids[1], 0, 0, 0, 0, 0, 0, 0, 0};
  }

  AnalyzerData d;
  std::vector<qr_int> ids;  // the two components' identifiers
};

}  // namespace qrorb::test
