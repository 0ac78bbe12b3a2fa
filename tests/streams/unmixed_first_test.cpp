// A flashed mixer outlet or stream specification whose first substream is not "MIXED". The flash
// block flashes a stream's first substream and fills the enthalpy and volume rows of the flashed
// one, so with the "MIXED" substream second (or none) the rows do not fit together: each
// residual call refuses it with one box and one error, and still writes every row (with no
// "MIXED" substream the block fills the first substream's rows and refuses nothing of its own).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/families.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

class UnmixedFirst : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE"});
  }
};

TEST_F(UnmixedFirst, FlashedStreamNeedsMixedFirst) {
  struct Case {
    const char* type;
    std::vector<std::string> words;
    const char* what;  // what the box says is flashed; none when nothing is refused
  };
  const std::vector<std::string> mixer = {"NIN=1", "LISTS=1,2,3;1,2,3", "LISTS2=1,2;1,2"};
  const std::vector<std::string> strm = {"LIST=1,2,3", "LIST2=1,2"};
  auto with = [](std::vector<std::string> words, std::initializer_list<const char*> more) {
    words.insert(words.end(), more.begin(), more.end());
    return words;
  };
  const Case cases[] = {
      {"MIXER", with(mixer, {"PHASE=0", "CLASS=CISOLID,MIXED"}), "outlet"},
      {"MIXER", with(mixer, {"PHASE=0", "CLASS=CISOLID,NC"}), "outlet"},
      {"MIXER", with(mixer, {"PHASE=0", "CLASS=MIXED,CISOLID"}), nullptr},
      {"MIXER", with(mixer, {"PHASE=1", "CLASS=CISOLID,MIXED"}), nullptr},
      {"STRM", with(strm, {"PHASE=0", "CLASS=CISOLID,MIXED"}), "stream"},
      {"STRM", with(strm, {"PHASE=0", "CLASS=CISOLID,NC"}), "stream"},
      {"STRM", with(strm, {"PHASE=0", "CLASS=MIXED,CISOLID"}), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.words[c.words.size() - 2] + " " + c.words.back());
    Int errors = 0;
    const auto m = qrorb::kit::make({c.type, "M1", "", qrorb::kit::Options::parse(c.words)}, errors);
    ASSERT_EQ(errors, 0);
    const auto s = m->sizes();
    const auto labels = m->labels();
    std::vector<double> x(static_cast<std::size_t>(s.nvar));
    for (std::size_t i = 0; i < x.size(); ++i) {
      const bool t = labels[i].ends_with(".T"), p = labels[i].ends_with(".P");
      x[i] = t ? 150.0 : p ? 60.0 : 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1), 1.0);
    }
    const double guard = -7.125e101;
    std::vector<double> f(static_cast<std::size_t>(s.neq), guard);
    clear(qrorb::test::kMessageUnit);
    EXPECT_EQ(m->residuals(x.data(), f.data()), c.what != nullptr ? 1 : 0);
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NE(f[i], guard) << "row " << i + 1;
    const std::string box = c.what == nullptr ? ""
                                              : "\n     +---------------------- ERROR ---------------------+\n\n"
                                                "       Error in model \"M1\".\n\n"
                                                "       The " +
                                                    std::string(c.what) +
                                                    " is flashed, but its first substream\n"
                                                    "       is not \"MIXED\".\n\n"
                                                    "     +--------------------------------------------------+\n";
    EXPECT_EQ(messages(), box);
  }
}

}  // namespace
