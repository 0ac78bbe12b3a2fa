#include "support/instance_harness.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>

#include "kit/flowsheet_start.h"
#include "kit/inlet_fill.h"
#include "kit/variable_units.h"
#include "qrorb/host.hpp"
#include "qrorb/host_differences.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/optionsets.h"
#include "qrorb/startup.h"
#include "support/harness_checks.h"
#include "support/instance_twin_pass.h"
#include "support/known_failures.h"
#include "support/twin_jacobian.h"

namespace qrorb::test {
namespace {

using kit::Int;

std::vector<HarnessState> read_states(const std::string& file) {
  std::vector<HarnessState> states;
  std::ifstream in(std::string(QRORB_TEST_DATA_DIR) + "/" + file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    HarnessState s;
    if (!(words >> s.label) || s.label[0] == '#') continue;
    for (double v; words >> v;) s.x.push_back(v);
    states.push_back(std::move(s));
  }
  return states;
}

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The labels generic_state gives a temperature's and a pressure's values.
bool is_temperature_label(const std::string& l) { return ends_with(l, ".T") || ends_with(l, "TEMP"); }
bool is_pressure_label(const std::string& l) { return ends_with(l, ".P") || ends_with(l, "PRES"); }

}  // namespace

std::vector<std::pair<Int, Int>> probed_outside(kit::Instance& m, const std::vector<std::pair<Int, Int>>& structure,
                                                const std::vector<double>& x) {
  auto residuals = [&](std::span<const double> at, std::span<double> f) { return m.residuals(at.data(), f.data()); };
  Int errors = 0;
  std::vector<std::pair<Int, Int>> outside;
  for (const auto& entry : host::probe_structure(residuals, x, static_cast<std::size_t>(m.sizes().neq), errors))
    if (!std::binary_search(structure.begin(), structure.end(), std::pair<Int, Int>(entry)))
      outside.emplace_back(entry);
  return outside;
}

TwinPass twin_pass(kit::Instance& m, const std::vector<double>& x) {
  return [&m, &x](Int g_p, Int ld, const std::vector<double>& gx, std::vector<double>& fo, std::vector<double>& gf) {
    return m.twin(g_p, x.data(), gx.data(), ld, fo.data(), gf.data(), ld);
  };
}

std::vector<std::vector<double>> twin_jacobian(kit::Instance& m, const std::vector<double>& x, Int& errors) {
  const kit::Sizes s = m.sizes();
  std::vector<double> f;
  return twin_dense_jacobian(s.nvar, s.neq, twin_pass(m, x), f, errors);
}

double start_value(const Configured& c, const std::string& label) {
  const std::vector<std::string> labels = c.instance->labels();
  const auto it = std::find(labels.begin(), labels.end(), label);
  return it == labels.end() ? std::nan("") : c.states.front().x[static_cast<std::size_t>(it - labels.begin())];
}

LabelledState::LabelledState(kit::Instance& m, double fill)
    : labels(m.labels()), x(static_cast<std::size_t>(std::max<Int>(m.sizes().nvar, 0)), fill) {}

Int LabelledState::position(const std::string& label) const {
  const auto it = std::find(labels.begin(), labels.end(), label);
  return it == labels.end() ? 0 : static_cast<Int>(it - labels.begin()) + 1;
}

double& LabelledState::operator[](const std::string& label) {
  const Int p = position(label);
  if (p == 0 || p > static_cast<Int>(x.size())) {
    ADD_FAILURE() << "no variable " << label;
    return spare_;
  }
  return x[static_cast<std::size_t>(p - 1)];
}

HarnessConfig word_config(const std::string& label, const std::string& type, const std::string& name,
                          const std::vector<std::string>& components, const std::vector<std::string>& defaults,
                          const std::vector<std::string>& words) {
  HarnessConfig c;
  c.label = label;
  c.config.type = type;
  c.config.name = name;
  c.config.options = kit::Options::parse(defaults);
  c.config.options.merge(kit::Options::parse(words));
  c.components = components;
  return c;
}

std::vector<HarnessCase> harness_cases(const std::vector<HarnessConfig>& (*table)()) {
  std::vector<HarnessCase> cases;
  const auto& t = table();
  for (std::size_t i = 0; i < t.size(); ++i) cases.push_back({&t, i});
  return cases;
}

void PrintTo(const HarnessCase& c, std::ostream* os) { *os << c.config().config.type << " " << c.config().label; }

std::string harness_case_name(const ::testing::TestParamInfo<HarnessCase>& info) {
  std::string name = info.param.config().label;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

void start_harness_host(const std::vector<std::string>& components) {
  host::reset_plex();
  ORB_INIT_VIREX();
  host::load_components(components);
  Int errors = 0;
  const qr_logical force = -1;
  KAV_ORBINITEX(&errors, &force);
  EXPECT_EQ(errors, 0) << "start-up";
}

std::vector<double> generic_state(const std::vector<std::string>& labels, double shift) {
  std::vector<double> x(labels.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    const std::string& l = labels[i];
    const double k = static_cast<double>(i % 5);
    if (is_temperature_label(l))
      x[i] = 150.0 + 5.0 * k + 10.0 * shift;
    else if (is_pressure_label(l))
      x[i] = 60.0 + 3.0 * k + 5.0 * shift;
    else
      x[i] = 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1) + shift, 1.0);
  }
  return x;
}

void generic_values_in_si(const std::vector<std::string>& labels, std::vector<double>& x) {
  for (std::size_t i = 0; i < labels.size() && i < x.size(); ++i) {
    if (is_temperature_label(labels[i]))
      x[i] = (x[i] + 459.67) / 1.8;
    else if (is_pressure_label(labels[i]))
      x[i] = x[i] * 6894.757293168361 + 1000.0 * static_cast<double>(i % 7);
  }
}

std::unique_ptr<kit::Instance> make_instance(const HarnessConfig& c, const std::string& name, Int& errors) {
  kit::Config config = c.config;
  if (!config.folder.empty() && std::filesystem::path(config.folder).is_relative())
    config.folder = std::string(QRORB_TEST_DATA_DIR) + "/" + config.folder;
  config.name = name;
  return c.factory != nullptr ? c.factory(config, errors) : kit::make(config, errors);
}

namespace {

// The start a host makes from the instance's inlets alone (HarnessConfig::inlet_start).
std::vector<double> inlet_start_state(const HarnessConfig& c, kit::Instance& m) {
  const auto labels = m.labels();
  std::vector<double> x = generic_state(labels, 0.0);
  if (c.generic_values) c.generic_values(labels, x);
  std::vector<bool> known(x.size(), false);
  for (const auto& [label, value] : c.held_start)
    for (std::size_t i = 0; i < labels.size(); ++i)
      if (labels[i] == label) x[i] = value, known[i] = true;
  // A stream the balances leave out is one the instance forms inside (the mix of a side's inlets):
  // the inlet rule starts it from the feeds, so it is no feed here.
  const std::vector<std::string> formed_inside = m.balances().excluded;
  for (const kit::Stream& st : m.streams()) {
    if (!st.inlet || std::find(formed_inside.begin(), formed_inside.end(), st.name) != formed_inside.end()) continue;
    // The side's own property options (the name before the stream's last dot).
    const std::vector<Int>* topt = kit::fill_options(m, st);
    const auto n = static_cast<Int>(st.ids.size());
    auto at = [&](Int pos) -> double* {
      return pos >= 1 && pos <= static_cast<Int>(x.size()) ? &x[static_cast<std::size_t>(pos - 1)] : nullptr;
    };
    for (Int pos : {st.flow, st.temp, st.pres, st.enth, st.mvol})
      if (at(pos) != nullptr) known[static_cast<std::size_t>(pos - 1)] = true;
    std::vector<double> z;
    double sum = 0.0;
    for (Int i = 0; st.comp >= 1 && i < n; ++i)
      if (double* v = at(st.comp + i)) {
        known[static_cast<std::size_t>(st.comp + i - 1)] = true;
        sum += *v;
      }
    for (Int i = 0; st.comp >= 1 && i < n; ++i)
      if (double* v = at(st.comp + i)) z.push_back(*v /= (sum > 0.0 ? sum : 1.0));
    if (topt == nullptr || at(st.temp) == nullptr || at(st.pres) == nullptr || static_cast<Int>(z.size()) != n) continue;
    // As a host fills an inlet from its state: flashed where it is of mixed phase, the solid it
    // carries blended in (kit/inlet_fill.h).
    Int err = 0;
    const auto [h, v] = kit::fill_properties(*topt, kit::fill_code(st), st.ids, z, *at(st.temp), *at(st.pres), st.solid,
                                             err, st.solid_apart);
    if (err != 0) continue;
    if (double* e = at(st.enth)) *e = h;
    if (double* mv = at(st.mvol)) *mv = v;
  }
  // Then as a host starts a solve of the instance alone (kit/flowsheet_start.h): from its inlets
  // until they give no more, then the values its rows define; the variables the configuration's
  // rule holds keep theirs.
  const std::vector<bool> held = held_variables(m, c.fixed);
  const std::vector<std::string> units = kit::variable_units(m, labels);
  for (bool gained = true; gained;) {
    gained = false;
    for (const auto& [pos, value] : kit::start_from_inlets(m, labels, units, x, known, held)) {
      x[static_cast<std::size_t>(pos - 1)] = value;
      known[static_cast<std::size_t>(pos - 1)] = true;
      gained = true;
    }
  }
  for (const auto& [pos, value] : kit::start_from_rows(m, x, held)) x[static_cast<std::size_t>(pos - 1)] = value;
  return x;
}

}  // namespace

std::vector<HarnessState> states_of(const HarnessConfig& c, kit::Instance& m) {
  std::vector<HarnessState> states;
  if (c.inlet_start) states.push_back({"inlets", inlet_start_state(c, m)});
  if (c.start_state) {
    std::vector<double> x(static_cast<std::size_t>(m.sizes().nvar), 0.0);
    m.start(x);
    states.push_back({"start", x});
  }
  if (!c.states.empty()) {
    for (auto& s : read_states(c.states)) states.push_back(std::move(s));
    return states;
  }
  const auto labels = m.labels();
  for (int k = 0; k < c.generated; ++k) {
    states.push_back({"generic" + std::to_string(k + 1), generic_state(labels, 0.137 * k)});
    if (c.generic_values) c.generic_values(labels, states.back().x);
  }
  return states;
}

std::string name_of(const HarnessConfig& c) { return c.config.name.empty() ? "M1" : c.config.name; }

Configured configure(const HarnessConfig& c) {
  start_harness_host(c.components);
  if (c.host) c.host();
  Configured out;
  out.instance = make_instance(c, name_of(c), out.errors);
  out.states = states_of(c, *out.instance);
  return out;
}

void expect_every_variable_named(const std::vector<HarnessConfig>& table) {
  for (const HarnessConfig& hc : table) {
    Configured c = configure(hc);
    if (c.errors != 0) continue;  // a refused configuration is the Layout check's
    std::string unnamed;
    for (const std::string& l : c.instance->labels())
      if (l.rfind("BLOCK.", 0) == 0) unnamed += " " + l;
    EXPECT_TRUE(unnamed.empty()) << hc.label << ":" << unnamed;
  }
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(InstanceHarness);

// Each check of one configuration, in a host of its own; the known failures of the check caught.
#define QRORB_HARNESS_CHECK(Name, ...)                                                   \
  TEST_P(InstanceHarness, Name) {                                                        \
    const HarnessConfig& hc = GetParam().config();                                       \
    KnownFailureScope known(hc.config.type, hc.label, hc.config.options.words(), #Name); \
    if (!known.skipped().empty()) GTEST_SKIP() << "known failure: " << known.skipped();  \
    Configured c = configure(hc);                                                        \
    ASSERT_EQ(c.errors, 0) << "the configuration counted errors:\n" << messages();       \
    std::string why_not;                                                                 \
    __VA_ARGS__;                                                                         \
    if (!why_not.empty()) GTEST_SKIP() << why_not;                                       \
  }

QRORB_HARNESS_CHECK(Layout, check_layout(hc, c, why_not))
QRORB_HARNESS_CHECK(Residuals, check_residuals(hc, c, why_not))
QRORB_HARNESS_CHECK(Jacobian, check_jacobian(hc, c, why_not))
QRORB_HARNESS_CHECK(Twin, check_twin(hc, c, why_not))
QRORB_HARNESS_CHECK(Structure, check_structure(hc, c, why_not))
QRORB_HARNESS_CHECK(FlashLabels, check_flash_labels(hc, c, why_not))
QRORB_HARNESS_CHECK(VariablesInRows, check_variables_in_rows(hc, c, why_not))
QRORB_HARNESS_CHECK(Reference, check_reference(hc, c, why_not))
QRORB_HARNESS_CHECK(Report, check_report(hc, c, why_not))
QRORB_HARNESS_CHECK(Balances, check_balances(hc, c, hc.fixed, why_not))

// A configuration without a rule of its own, with start values (its states file's first state or
// the instance's own start), is held by each rule of its table that holds it (as many free
// variables as rows): it solves from its start and its balances close.
TEST_P(InstanceHarness, HeldSolves) {
  const HarnessConfig& hc = GetParam().config();
  KnownFailureScope known(hc.config.type, hc.label, hc.config.options.words(), "HeldSolves");
  if (!known.skipped().empty()) GTEST_SKIP() << "known failure: " << known.skipped();
  if (!hc.fixed.empty()) GTEST_SKIP() << "solved by its own rule in Balances";
  if (!hc.no_held_solve.empty()) GTEST_SKIP() << "no held solve: " << hc.no_held_solve;
  if (hc.states.empty() && !hc.start_state && !hc.inlet_start) GTEST_SKIP() << "no start values: generic states only";
  std::vector<std::vector<std::string>> rules;
  for (const HarnessConfig& other : *GetParam().table)
    if (!other.fixed.empty() && other.config.type == hc.config.type &&
        std::find(rules.begin(), rules.end(), other.fixed) == rules.end())
      rules.push_back(other.fixed);
  if (rules.empty()) GTEST_SKIP() << "no rule of held variables in the table";
  int solved = 0;
  for (const auto& rule : rules) {
    Configured c = configure(hc);
    ASSERT_EQ(c.errors, 0) << "the configuration counted errors:\n" << messages();
    if (!rule_holds(*c.instance, rule)) continue;
    ++solved;
    std::string why_not;
    check_balances(hc, c, rule, why_not);
  }
  if (solved == 0) GTEST_SKIP() << "no rule of its table holds it";
}

TEST_P(InstanceHarness, TwoInstances) {
  const auto& table = *GetParam().table;
  if (table.size() < 2) GTEST_SKIP() << "one configuration in the table";
  const HarnessConfig& ha = GetParam().config();
  const HarnessConfig& hb = table[(GetParam().index + 1) % table.size()];
  KnownFailureScope known(ha.config.type, ha.label, ha.config.options.words(), "TwoInstances");
  if (!known.skipped().empty()) GTEST_SKIP() << "known failure: " << known.skipped();
  Configured a = configure(ha);
  ASSERT_EQ(a.errors, 0);
  std::string why_not;
  check_two_instances(ha, a, hb, why_not);
  if (!why_not.empty()) GTEST_SKIP() << why_not;
}

}  // namespace qrorb::test
