// The host most compressor tests run in: methane, ethane and propane loaded, made afresh per test.
#pragma once

#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {

class ComprHost : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host({"METHANE", "ETHANE", "PROPANE"});
  }
};

}  // namespace qrorb::test
