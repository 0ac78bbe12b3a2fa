// The instance harness's checks of one configured instance, as functions: the harness's tests
// (instance_harness.cpp, one test per check and configuration of a table) and the option walk
// (option_walk.cpp, every check on each configuration it makes) call these and nothing else, so
// both check the same. Each sets why_not to why it does not apply to the instance (left empty when it checked).
// The checks leave the instance configured, except check_balances, which hands it to a flowsheet
// to solve it: call that one last.
#pragma once

#include <string>
#include <vector>

#include "support/instance_harness.h"
#include "support/jacobian_checker.h"

namespace qrorb::test {

// How much of the Jacobian checks a run makes: the option walk in CI takes the cheap form (the
// coloured map only; the twin's derivatives against the differences), the tables and the long
// walk the whole.
struct CheckDepth {
  bool one_direction_each = true;  // JAC also with one direction per variable
  bool several_passes = true;      //   and with a work space forcing several passes
};

void check_layout(const HarnessConfig& hc, Configured& c, std::string& why_not);
void check_residuals(const HarnessConfig& hc, Configured& c, std::string& why_not);
void check_jacobian(const HarnessConfig& hc, Configured& c, std::string& why_not, const CheckDepth& depth = {});
void check_twin(const HarnessConfig& hc, Configured& c, std::string& why_not);
void check_structure(const HarnessConfig& hc, Configured& c, std::string& why_not);
void check_flash_labels(const HarnessConfig& hc, Configured& c, std::string& why_not);
// a configured; b configured beside it in a's host, evaluated in between.
void check_two_instances(const HarnessConfig& ha, Configured& a, const HarnessConfig& hb, std::string& why_not);
// The family's reference documents every option word the instance asked for and gives every
// label a meaning.
void check_reference(const HarnessConfig& hc, Configured& c, std::string& why_not);
void check_report(const HarnessConfig& hc, Configured& c, std::string& why_not);
// Every variable enters some row of the pattern (the model's own, else the twin's structure at
// the states), or the model names it free with its reason (kit::Instance::free_variables).
void check_variables_in_rows(const HarnessConfig& hc, Configured& c, std::string& why_not);
// At states labelled "solved…" the declared balances close; with a rule of held variables
// (`fixed`, the configuration's own when it has one) the instance solves from its first state
// and the balances close there. A rule that leaves the instance with more or fewer free
// variables than rows cannot hold it: with `only_if_held` that is no failure, and the check does
// not apply.
void check_balances(const HarnessConfig& hc, Configured& c, const std::vector<std::string>& fixed,
                    std::string& why_not, bool only_if_held = false);

// The instance for the Jacobian checker: its JAC on the checker's pattern.
JacobianModel checker_model(kit::Instance& m);

// The variables (one flag per variable) a solve under the rule of held variables holds: those the
// instance holds of its own accord and those the rule's words name (kit/held_words.h).
std::vector<bool> held_variables(kit::Instance& m, const std::vector<std::string>& fixed);

// Whether the rule of held variables leaves as many free variables as rows.
bool rule_holds(kit::Instance& m, const std::vector<std::string>& fixed);

// The rows (variables, 1-based, per row) of the instance's pattern: its own routine's, else the
// twin's nonzeros at the states. The twin's errors are added to errors.
std::vector<std::vector<kit::Int>> pattern_rows(Configured& c, kit::Int& errors);

}  // namespace qrorb::test
