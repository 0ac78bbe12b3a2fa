// The instance harness: every model joins with a table of configurations, each built through
// the model's real reader where it has one, each with its states. Nothing is built while gtest
// lists the cases: a configuration's instance is made in the test that uses it.
//
//   std::vector<HarnessConfig> mixer_configs() { return {{...}, {...}}; }
//   QRORB_INSTANCE_HARNESS(StreamMixer, mixer_configs);
//
// For each configuration:
//   Layout        the reader's sizes equal NMZ; the positions routine's last position equals NVAR;
//                 one distinct label per variable; each state one value per variable; the model's
//                 own pattern written into sentinel-filled arrays: exactly NNZ entries (less the
//                 shortfall the configuration states), nothing past them, each inside equations x
//                 variables, none twice;
//   Residuals     RES writes every row of a NaN-filled vector and nothing past it, counting no
//                 error, at every state;
//   Jacobian      JAC on the model's own pattern (else the structure the twin finds at the
//                 states) against central differences with the host's coloured map, with one
//                 direction per variable and with a work space that forces several passes;
//                 nothing written to the message unit but a warning RES writes at the states
//                 on every call without counting an error (JAC repeats it once per pass): the
//                 same text on two calls, under a warning's heading, no line an error's;
//   Twin          values bit-identical with RES, derivatives against differences, rows beyond
//                 g_p_ untouched; more than 100 directions stopped with nothing written;
//   Structure     without a pattern routine: the nonzeros the twin finds at every state never
//                 exceed NNZ (unless the configuration states why its count may), and equal it
//                 where the configuration says the count is exact; with one: every nonzero the
//                 twin finds at every state lies inside the model's pattern;
//   FlashLabels   each flash-block label on the variable the block's rows use under that name:
//                 equilibrium rows pair one component's fugacity coefficients, and no fraction,
//                 flow, enthalpy, volume or sum shares a row with a fugacity coefficient; a slot
//                 is named whole; the electrolyte words run one per component (true fractions,
//                 activity coefficients, generation) and meet the rows that define them;
//   VariablesInRows  every variable enters some row of the pattern (the model's own, else the
//                 twin's structure at the states), or the model names it free with its reason;
//   TwoInstances  the configuration and the next one of the table configured together and
//                 called alternately give what each gives alone;
//   Reference     the family's reference documents every option word the instance asked for and
//                 gives every label a meaning;
//   Report        RPT at the first state: no error counted, the text as its golden file;
//   Balances      at states whose label begins with "solved", and at the solution the host's
//                 Newton method reaches from the first state with the configuration's variables
//                 held, the declared balances close and the values lie within the physical
//                 limits the instance declares;
//   HeldSolves    a configuration without a rule of its own, with start values (a states file, or
//                 the instance's start), held by a rule of its table that leaves as many free
//                 variables as rows, solves from its first state and its balances close.
// The checks themselves are support/harness_checks.h, which the option walk runs too.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "kit/families.h"
#include "qrorb/host_differences.hpp"
#include "support/host_fixture.h"

namespace qrorb::test {

struct HarnessState {
  std::string label;
  std::vector<double> x;
};

struct HarnessConfig {
  std::string label;                    // the configuration's name in the test names
  kit::Config config;                   // type, instance name, folder (below tests/ unless absolute), option words
  std::vector<std::string> components;  // the components the host loads
  std::string states;                   // file of states below tests/ ("label x_1 ... x_nvar" a line); empty:
  int generated = 2;                    //   this many generic states from the variables' labels
  bool start_state = false;             // the instance's own start state (start()) first, before those
  // A start generated as a host starts a model it is given only its feeds, first, before those: the
  // inlets at the first generic state's values made streams (fractions summing to 1, enthalpy and
  // molar volume of their phase at their temperature and pressure), every outlet stream and flash
  // block started from them (kit/inlet_start.h), then the values the rows define (implied_start);
  // the variables held (the instance's own and those `fixed` names) keep theirs, as in a host's
  // (the host's own rule, kit/flowsheet_start.h).
  bool inlet_start = false;
  // Values a host gives with the inlets (the inlets' state, what it holds, an outlet pressure, its
  // own guesses), by label: set into that start before the inlets are made streams, and left by
  // the outlets' start. The generic states are not changed.
  std::vector<std::pair<std::string, double>> held_start;
  kit::Factory factory = nullptr;       // a model outside the family table (a test model)
  double difference_step = 1e-6;        // relative step of the central differences
  double rtol = 1e-6;                   // relative tolerance of derivatives against differences
  double atol = 1e-8;                   //   and absolute
  double balance_tol = 1e-9;            // largest relative closure at a solved state
  // The mass balance's own closure where a configuration leaves it looser than the others; 0:
  // balance_tol.
  double mass_balance_tol = 0.0;
  std::string golden;                   // the report's golden file below tests/; empty: none kept
  std::string nnz_waiver;               // why the structural nonzeros may exceed NNZ; empty: they may not
  bool nnz_exact = false;               // the structural nonzeros are exactly NNZ (no entry NNZ counts vanishes)
  // Relative step of one-sided quotients the model's derivatives take themselves (the property
  // bridge's 1e-6 with electrolyte chemistry): each entry's tolerance adds its row's rounding
  // over that step (support/quotient_rounding.h); 0: none.
  double quotient_step = 0.0;
  // With the model's own pattern: NNZ counts this many entries more than the pattern holds (its
  // sizes count entries no row has), and why; 0: the pattern holds exactly NNZ entries.
  kit::Int pattern_shortfall = 0;
  std::string pattern_shortfall_reason;
  // Why the model declares no balance (it conserves nothing between its streams); empty: it must
  // declare one. With a reason the solved states and the harness's solution are checked for
  // their residuals instead.
  std::string no_balance;
  // Variables held when the harness solves the instance from its first state, word by word:
  // "L" holds label L, "IN*" every label that begins "IN", "!L" frees L again; empty: not solved.
  std::vector<std::string> fixed;
  // Why no rule of held variables of its table can solve it from its states (its phases are not
  // well posed there); empty: HeldSolves solves it by each rule of its table that holds it.
  std::string no_held_solve;
  std::function<void()> host;  // further host set-up after the components are loaded
  // Values set by label on each generic state once it is made, where the generic values lie
  // outside what the configuration's rows can be checked at (an electrolyte's ions at fractions of
  // 0.2 to 0.8); empty: the generic states as they are.
  std::function<void(const std::vector<std::string>& labels, std::vector<double>& x)> generic_values;
};

// A configuration of a model from option words in a host with the components given: the words
// over the defaults (a word given replaces its default).
HarnessConfig word_config(const std::string& label, const std::string& type, const std::string& name,
                          const std::vector<std::string>& components, const std::vector<std::string>& defaults,
                          const std::vector<std::string>& words);

struct HarnessCase {
  const std::vector<HarnessConfig>* table = nullptr;
  std::size_t index = 0;
  const HarnessConfig& config() const { return (*table)[index]; }
};

// The cases of a table: one per configuration (the table lives as long as the program).
std::vector<HarnessCase> harness_cases(const std::vector<HarnessConfig>& (*table)());
void PrintTo(const HarnessCase& c, std::ostream* os);
std::string harness_case_name(const ::testing::TestParamInfo<HarnessCase>& info);

// The host a harness instance runs in, made afresh: the records reset, the option system started,
// the components loaded and read by start-up.
void start_harness_host(const std::vector<std::string>& components);

// A configuration's instance in a fresh host, with its states (read or generated).
struct Configured {
  std::unique_ptr<kit::Instance> instance;
  std::vector<HarnessState> states;
  kit::Int errors = 0;  // errors the configuration counted
  // The twin's nonzeros at the states, row by row, once a check has needed them, and the errors
  // counted finding them.
  std::optional<std::vector<std::vector<kit::Int>>> twin_rows;
  kit::Int twin_errors = 0;
  // The central differences of RES at each state, taken once for the Jacobian's and the twin's
  // checks (each state's RES is a function of its values alone).
  std::vector<std::optional<host::Differences>> differences;
};
Configured configure(const HarnessConfig& c);
// The first state's value of the variable `label` (NaN where the layout has none).
double start_value(const Configured& c, const std::string& label);

// The configuration's instance made in the current host under the name given, its errors added;
// its states (read or generated); the instance's name in the tables ("M1" when none is given).
std::unique_ptr<kit::Instance> make_instance(const HarnessConfig& c, const std::string& name, kit::Int& errors);
std::vector<HarnessState> states_of(const HarnessConfig& c, kit::Instance& m);
std::string name_of(const HarnessConfig& c);

// A generic state of an instance from its labels: temperatures ("T", "TEMP") near 150 + 5k,
// pressures ("P", "PRES") near 60 + 3k, everything else in (0.2, 0.8); shift moves them.
std::vector<double> generic_state(const std::vector<std::string>& labels, double shift);

// For HarnessConfig::generic_values of a model whose streams are in SI units: the generic
// temperatures and pressures are of the magnitudes of F and psia; read in K and Pa they stand for
// a near vacuum far below any stream's boiling point, where a liquid's volume barely moves with
// pressure and its slopes by pressure are lost to rounding. These are the same values converted
// (150 F as 338.7 K, 60 psia as 413.7 kPa), the pressures 0 to 6 kPa apart by position: the
// generic values repeat every five variables, so inlets would tie, and at these pressures any
// difference step straddles a smoothed minimum's kink there. Every other value is left as it is.
void generic_values_in_si(const std::vector<std::string>& labels, std::vector<double>& x);

// Every variable of each configuration of a table has a label naming what it is: none is left
// "BLOCK.n", the label of a position no labeller knows (a failure names the configuration and the
// positions).
void expect_every_variable_named(const std::vector<HarnessConfig>& table);

// The twin's dense Jacobian of an instance at x, one direction per variable in passes of at most
// 100; the errors counted are added.
std::vector<std::vector<double>> twin_jacobian(kit::Instance& m, const std::vector<double>& x, kit::Int& errors);

// The entries a probe of the instance's residuals at x finds that `structure` (sorted) lacks: a
// structure probed at one state must hold what the rows write at the others a solve reaches.
std::vector<std::pair<kit::Int, kit::Int>> probed_outside(kit::Instance& m,
                                                          const std::vector<std::pair<kit::Int, kit::Int>>& structure,
                                                          const std::vector<double>& x);

// An instance's variables by label, for states set by hand: every value `fill` to begin with.
struct LabelledState {
  std::vector<std::string> labels;
  std::vector<double> x;
  explicit LabelledState(kit::Instance& m, double fill = 0.0);
  // The variable of a label; a test failure (and a spare value) for a label the instance lacks.
  double& operator[](const std::string& label);
  // Its position (1-based), 0 when none.
  kit::Int position(const std::string& label) const;

 private:
  double spare_ = 0.0;
};

class InstanceHarness : public HostFixture, public ::testing::WithParamInterface<HarnessCase> {};

}  // namespace qrorb::test

#define QRORB_INSTANCE_HARNESS(Name, table)                                                                         \
  namespace {                                                                                                       \
  const std::vector<::qrorb::test::HarnessConfig>& Name##_table() {                                                 \
    static const std::vector<::qrorb::test::HarnessConfig> t = table();                                             \
    return t;                                                                                                       \
  }                                                                                                                 \
  using ::qrorb::test::InstanceHarness;                                                                             \
  }                                                                                                                 \
  INSTANTIATE_TEST_SUITE_P(Name, InstanceHarness, ::testing::ValuesIn(::qrorb::test::harness_cases(&Name##_table)), \
                           ::qrorb::test::harness_case_name)
