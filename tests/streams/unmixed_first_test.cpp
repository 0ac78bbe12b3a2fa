// A flashed mixer outlet, stream specification or mixed inlet (inlet mixing, here the splitter's)
// whose first substream is not "MIXED". The flash block flashes a stream's first substream and
// fills the enthalpy and volume rows of the flashed one, so with the "MIXED" substream second (or
// none) the rows do not fit together: each residual call refuses it with one box and one error,
// and still writes every row (with no "MIXED" substream the block fills the first substream's
// rows and refuses nothing of its own).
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

// The model's box, naming what is flashed.
std::string model_box(const std::string& what) {
  return "\n     +---------------------- ERROR ---------------------+\n\n"
         "       Error in model \"M1\".\n\n"
         "       The " +
         what +
         " is flashed, but its first substream\n"
         "       is not \"MIXED\".\n\n"
         "     +--------------------------------------------------+\n";
}

// Inlet mixing's box.
const std::string kMixBox =
    "\n     +---------------------- ERROR ---------------------+\n\n"
    "       Inlet mixing: the mixed stream is flashed, but its\n"
    "       first substream is not \"MIXED\".\n\n"
    "       Action : Its flash fills the first substream's\n"
    "                enthalpy and volume rows.\n\n"
    "     +--------------------------------------------------+\n";

TEST_F(UnmixedFirst, FlashedStreamNeedsMixedFirst) {
  struct Case {
    const char* type;
    std::vector<std::string> words;
    std::string box;  // the one box of a residual call; empty when nothing is refused
  };
  const std::vector<std::string> mixer = {"NIN=1", "LISTS=1,2,3;1,2,3", "LISTS2=1,2;1,2"};
  const std::vector<std::string> strm = {"LIST=1,2,3", "LIST2=1,2"};
  const std::vector<std::string> split = {"NOUT=2", "MIX=2", "COMPONENTS=1,2,3;1,2"};
  auto with = [](std::vector<std::string> words, std::initializer_list<const char*> more) {
    words.insert(words.end(), more.begin(), more.end());
    return words;
  };
  const Case cases[] = {
      {"MIXER", with(mixer, {"PHASE=0", "CLASS=CISOLID,MIXED"}), model_box("outlet")},
      {"MIXER", with(mixer, {"PHASE=0", "CLASS=CISOLID,NC"}), model_box("outlet")},
      {"MIXER", with(mixer, {"PHASE=0", "CLASS=MIXED,CISOLID"}), ""},
      {"MIXER", with(mixer, {"PHASE=1", "CLASS=CISOLID,MIXED"}), ""},
      {"STRM", with(strm, {"PHASE=0", "CLASS=CISOLID,MIXED"}), model_box("stream")},
      {"STRM", with(strm, {"PHASE=0", "CLASS=CISOLID,NC"}), model_box("stream")},
      {"STRM", with(strm, {"PHASE=0", "CLASS=MIXED,CISOLID"}), ""},
      {"SPLIT", with(split, {"MIXPHASE=0", "CLASS=CISOLID,MIXED"}), kMixBox},
      {"SPLIT", with(split, {"MIXPHASE=0", "CLASS=CISOLID,NC"}), kMixBox},
      {"SPLIT", with(split, {"MIXPHASE=0", "CLASS=MIXED,CISOLID"}), ""},
      {"SPLIT", with(split, {"MIXPHASE=1", "CLASS=CISOLID,MIXED"}), ""},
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
    EXPECT_EQ(m->residuals(x.data(), f.data()), c.box.empty() ? 0 : 1);
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NE(f[i], guard) << "row " << i + 1;
    EXPECT_EQ(messages(), c.box);
  }
}

}  // namespace
