// The instance harness's Jacobian check and what a model writes while it runs: a warning its
// residuals give on every call is the model's own, and JAC may repeat it; any other text (an
// error's, written without counting it; a line under no heading; a warning of the first call only)
// is reported.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "qrorb/runtime.h"
#include "support/host_fixture.h"
#include "support/toy_check_failures.h"

namespace {

using qrorb::kit::Int;

// What the writing instance writes to the message unit: the text, on every residual call or on
// the first only, and on every Jacobian call.
struct Writing {
  std::string text;
  bool every_call = true;
};
Writing& writing() {
  static Writing w;
  return w;
}

void write_text(const std::string& text) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    qrorb_rt_write_line(qrorb::kit::message_unit(), line.data(), static_cast<qr_len>(line.size()));
}

// The example model, writing.
class Writer : public qrorb::test::ToyVariant {
 public:
  using ToyVariant::ToyVariant;
  Int residuals(const double* x, double* f) override {
    if (writing().every_call || !wrote_) write_text(writing().text);
    wrote_ = true;
    return ToyVariant::residuals(x, f);
  }
  Int jacobian(const double* x, double* f, double* values, const qrorb::kit::Pattern& p, double* work,
               Int lwork) override {
    write_text(writing().text);
    return ToyVariant::jacobian(x, f, values, p, work, lwork);
  }

 private:
  bool wrote_ = false;
};

std::unique_ptr<qrorb::kit::Instance> make_writer(const qrorb::kit::Config& config, Int& errors) {
  return std::make_unique<Writer>(config, errors);
}

// The failures the Jacobian check reports on the example model writing the text.
std::string jacobian_check_failures(const std::string& text, bool every_call) {
  writing() = {text, every_call};
  return qrorb::test::toy_jacobian_check_failures(&make_writer, "writer");
}

class HarnessJacobianMessages : public qrorb::test::HostFixture {};

TEST_F(HarnessJacobianMessages, WarningOfEveryResidualCallIsTheModelsOwn) {
  EXPECT_EQ(jacobian_check_failures("", true), "");
  for (const char* warning :
       {" ===== Warning in TOY Routine =====\n    Equation uses the default.\n",
        "\n     +-------------------- WARNING ---------------------+\n\n       Default used.\n\n"
        "     +--------------------------------------------------+\n"}) {
    SCOPED_TRACE(warning);
    EXPECT_EQ(jacobian_check_failures(warning, true), "");
  }
}

TEST_F(HarnessJacobianMessages, AnyOtherTextIsReported) {
  const struct {
    const char* what;
    const char* text;
    bool every_call;
  } cases[] = {
      {"an error's text, not counted", " ===== Error in TOY Routine =====\n    From Call for Inlet Properties\n",
       true},
      {"a warning with an error's text", " ===== Warning in TOY Routine =====\n ===== Error in TOY Routine =====\n",
       true},
      {"a line under no heading", "  Temperature outside the table\n", true},
      {"a warning of the first call only", " ===== Warning in TOY Routine =====\n    Default used.\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(jacobian_check_failures(c.text, c.every_call).find("written during the Jacobian checks"),
              std::string::npos);
  }
}

}  // namespace
