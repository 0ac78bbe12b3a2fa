// The host most compressor tests run in: methane, ethane and propane loaded, made afresh per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/families.h"
#include "kit/instance.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {

class ComprHost : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host({"METHANE", "ETHANE", "PROPANE"});
  }

  // A compressor instance of the base's words and a case's words after them, which are also the
  // text a trace of the case shows. Fails the test (null) when the instance counts an error.
  std::unique_ptr<kit::Instance> compr_of(const std::vector<std::string>& base, const std::vector<std::string>& words,
                                          std::string& text) {
    std::vector<std::string> all = base;
    all.insert(all.end(), words.begin(), words.end());
    text.clear();
    for (const auto& w : words) text += w + " ";
    kit::Int errors = 0;
    auto m = kit::make({"COMPR", "C1", "", kit::Options::parse(all)}, errors);
    EXPECT_EQ(errors, 0) << text << messages();
    return errors == 0 ? std::move(m) : nullptr;
  }
};

}  // namespace qrorb::test
