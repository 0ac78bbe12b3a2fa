// The calculator in the instance harness: its reader's typed operations over every code with
// connections, and an interpreted operation over every opcode; each solved for its results with
// the operands held.
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

HarnessConfig from_file(const std::string& label, const std::string& name, std::vector<std::string> fixed) {
  HarnessConfig c;
  c.label = label;
  c.config = {"MATH", name, "calculator/harness", {}};
  c.fixed = std::move(fixed);
  c.nnz_exact = true;
  c.no_balance = "an equation block without streams";
  return c;
}

// Every operand held, every result free, and the operands a connection ties to a result free.
std::vector<std::string> operands_held(int nops, std::vector<std::string> tied) {
  std::vector<std::string> f = {"OP*"};
  for (int i = 1; i <= nops; ++i) f.push_back("!OP" + std::to_string(i) + ".RESULT");
  for (auto& t : tied) f.push_back("!" + t);
  return f;
}

std::vector<HarnessConfig> calculator_configs() {
  HarnessConfig first = from_file("typed_first_codes", "TYPED1", operands_held(9, {"OP2.V1", "OP7.V1"}));
  first.golden = "calculator/golden/math_harness_report.txt";
  HarnessConfig second = from_file("typed_second_codes", "TYPED2", operands_held(9, {"OP3.V1", "OP9.V4"}));
  HarnessConfig interpreted = from_file("interpreted_every_opcode", "INTERP", operands_held(1, {}));
  // A lone typed operation of five operands, its descriptions given, without a report.
  HarnessConfig lone = from_file("one_typed_operation_of_five", "TYPED3", operands_held(1, {}));
  return {first, second, interpreted, lone};
}

}  // namespace

QRORB_INSTANCE_HARNESS(Calculator, calculator_configs);
