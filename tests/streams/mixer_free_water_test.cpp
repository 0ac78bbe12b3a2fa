// The mixer's flashed outlet with free water: outside the distributing components its configuration
// refuses it, and the outlet's flash block refuses it with its box and one error of each call, base
// and twin alike, every row still written (the flash rows as 0); inside them nothing is counted.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "streams/mixer_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

qr_int boxes_of(const std::string& text, const std::string& line) {
  qr_int n = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

TEST_F(MixerFixture, FreeWaterOutsideTheDistributingRangeIsCountedOnce) {
  struct Case {
    const char* dist;
    qr_int errors;
  };
  for (const Case k : {Case{"DIST=1,3", 0}, Case{"DIST=2,3", 0}, Case{"DIST=1,2", 1}}) {
    SCOPED_TRACE(k.dist);
    kit::Int errors = 0;
    // Benzene, toluene and water into the outlet, water its free-water component.
    const auto words = kit::Options::parse({"NIN=1", "PHASE=0", "NFW=3", k.dist, "LISTS=1,2,5;1,2,5"});
    // The configuration's property check refuses it first, as the reader's does (a box of its own);
    // the rows below are a host's that lays the mixer out all the same.
    clear(kMessageUnit);
    auto m = kit::make({"MIXER", "MXW", "", words}, errors);
    ASSERT_EQ(errors, k.errors) << messages();
    const kit::Sizes s = m->sizes();
    const std::vector<double> x = generic_state(m->labels(), 0.0);
    std::vector<double> f(static_cast<std::size_t>(s.neq), std::numeric_limits<double>::quiet_NaN());
    clear(kMessageUnit);
    EXPECT_EQ(m->residuals(x.data(), f.data()), k.errors);
    EXPECT_EQ(boxes_of(messages(), "water is a non-distributing component"), k.errors) << messages();
    for (std::size_t r = 0; r < f.size(); ++r) EXPECT_FALSE(std::isnan(f[r])) << "row " << r + 1;
    std::vector<double> gx(x.size(), 0.0), gf(f.size(), 0.0);
    EXPECT_EQ(m->twin(1, x.data(), gx.data(), 1, f.data(), gf.data(), 1), k.errors);
  }
}

}  // namespace
}  // namespace qrorb::test
