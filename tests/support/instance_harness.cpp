#include "support/instance_harness.h"
#include "support/twin_checks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "kit/balances.h"
#include "kit/flowsheet.h"
#include "kit/reference.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/host_differences.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/optionsets.h"
#include "qrorb/startup.h"
#include "support/golden.h"
#include "support/jacobian_checker.h"
#include "support/twin_jacobian.h"

namespace qrorb::test {
namespace {
constexpr double kSentinelValue = -7.125e101;
}  // namespace
namespace {

using kit::Int;

constexpr Int kColOffset = 5;  // the instance's variables sit after five of the host's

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

JacobianPattern test_pattern(const kit::Pattern& p) {
  JacobianPattern t;
  t.row_starts = p.row_starts;
  t.columns = p.columns;
  t.col_offset = p.col_offset;
  t.dir_map = p.dir_map;
  t.ndir = p.ndir;
  return t;
}

// The instance for the Jacobian checker: its JAC on the checker's pattern.
JacobianModel checker_model(kit::Instance& m) {
  const kit::Sizes s = m.sizes();
  JacobianModel jm;
  jm.nvar = s.nvar;
  jm.nrows = s.neq;
  jm.residual = [&m](const std::vector<double>& x, std::vector<double>& f, Int& e) {
    e += m.residuals(x.data(), f.data());
  };
  jm.jacobian = [&m](const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
                     const JacobianPattern& p, std::vector<double>& work, Int& e) {
    kit::Pattern kp;
    kp.row_starts = p.row_starts;
    kp.columns = p.columns;
    kp.col_offset = p.col_offset;
    kp.dir_map = p.dir_map;
    kp.ndir = p.ndir;
    e += m.jacobian(x.data(), f.data(), values.data(), kp, work.data(), static_cast<Int>(work.size()));
  };
  return jm;
}

}  // namespace

std::vector<std::vector<double>> twin_jacobian(kit::Instance& m, const std::vector<double>& x, Int& errors) {
  const kit::Sizes s = m.sizes();
  std::vector<double> f;
  return twin_dense_jacobian(
      s.nvar, s.neq,
      [&](Int g_p, Int ld, const std::vector<double>& gx, std::vector<double>& fo, std::vector<double>& gf) {
        return m.twin(g_p, x.data(), gx.data(), ld, fo.data(), gf.data(), ld);
      },
      f, errors);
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
    if (ends_with(l, ".T") || ends_with(l, "TEMP"))
      x[i] = 150.0 + 5.0 * k + 10.0 * shift;
    else if (ends_with(l, ".P") || ends_with(l, "PRES"))
      x[i] = 60.0 + 3.0 * k + 5.0 * shift;
    else
      x[i] = 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1) + shift, 1.0);
  }
  return x;
}

namespace {

// The configuration's instance in the current host (a second one of a host gets another name).
std::unique_ptr<kit::Instance> make_instance(const HarnessConfig& c, const std::string& name, Int& errors) {
  kit::Config config = c.config;
  if (!config.folder.empty() && std::filesystem::path(config.folder).is_relative())
    config.folder = std::string(QRORB_TEST_DATA_DIR) + "/" + config.folder;
  config.name = name;
  return c.factory != nullptr ? c.factory(config, errors) : kit::make(config, errors);
}

std::vector<HarnessState> states_of(const HarnessConfig& c, kit::Instance& m) {
  std::vector<HarnessState> states;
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
  for (int k = 0; k < c.generated; ++k)
    states.push_back({"generic" + std::to_string(k + 1), generic_state(labels, 0.137 * k)});
  return states;
}

std::string name_of(const HarnessConfig& c) { return c.config.name.empty() ? "M1" : c.config.name; }

}  // namespace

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

TEST_P(InstanceHarness, Layout) {
  const HarnessConfig& hc = GetParam().config();
  Configured c = configure(hc);
  ASSERT_EQ(c.errors, 0) << "the configuration counted errors:\n" << messages();
  kit::Instance& m = *c.instance;
  const kit::Sizes s = m.sizes();
  ASSERT_GE(s.nvar, 0);
  ASSERT_GE(s.neq, 0);
  ASSERT_GE(s.nnz, 0);
  if (const auto r = m.reader_sizes()) {
    EXPECT_EQ(r->nvar, s.nvar) << "variables: reader against NMZ";
    EXPECT_EQ(r->neq, s.neq) << "equations: reader against NMZ";
    EXPECT_EQ(r->nnz, s.nnz) << "nonzeros: reader against NMZ";
  }
  EXPECT_EQ(m.last_position(), s.nvar) << "the last position placed against NVAR";
  const auto labels = m.labels();
  ASSERT_EQ(static_cast<Int>(labels.size()), s.nvar);
  std::set<std::string> seen;
  for (const auto& l : labels) EXPECT_TRUE(seen.insert(l).second) << "label " << l << " twice";
  ASSERT_FALSE(c.states.empty()) << "no states";
  for (const auto& st : c.states)
    EXPECT_EQ(static_cast<Int>(st.x.size()), s.nvar) << "state " << st.label << ": one value per variable";
  for (const kit::Stream& st : m.streams())
    for (Int p : {st.flow, st.temp, st.pres, st.enth, st.mvol, st.comp})
      EXPECT_TRUE(p >= 0 && p <= s.nvar) << "stream " << st.name << ": position " << p << " outside the variables";
  if (!m.has_pattern()) return;
  std::vector<std::pair<Int, Int>> entries;
  EXPECT_EQ(m.pattern(entries), 0) << "the pattern routine counted errors";
  EXPECT_EQ(static_cast<Int>(entries.size()), s.nnz) << "entries written against nonzeros promised by NMZ";
  std::set<std::pair<Int, Int>> once;
  for (const auto& [r, v] : entries) {
    EXPECT_TRUE(r >= 1 && r <= s.neq && v >= 1 && v <= s.nvar) << "entry (" << r << ", " << v << ") outside";
    EXPECT_TRUE(once.insert({r, v}).second) << "entry (" << r << ", " << v << ") twice";
  }
}

TEST_P(InstanceHarness, Residuals) {
  Configured c = configure(GetParam().config());
  ASSERT_EQ(c.errors, 0);
  kit::Instance& m = *c.instance;
  const kit::Sizes s = m.sizes();
  for (const auto& st : c.states) {
    SCOPED_TRACE("state " + st.label);
    ASSERT_EQ(static_cast<Int>(st.x.size()), s.nvar);
    std::vector<double> f(static_cast<std::size_t>(s.neq) + 1, std::nan(""));
    f.back() = kSentinelValue;
    EXPECT_EQ(m.residuals(st.x.data(), f.data()), 0) << "RES counted errors:\n" << messages();
    for (std::size_t i = 0; i + 1 < f.size(); ++i)
      EXPECT_FALSE(std::isnan(f[i])) << "row " << i + 1 << " not written";
    EXPECT_EQ(f.back(), kSentinelValue) << "RES wrote past its rows";
  }
}

TEST_P(InstanceHarness, Jacobian) {
  const HarnessConfig& hc = GetParam().config();
  Configured c = configure(hc);
  ASSERT_EQ(c.errors, 0);
  kit::Instance& m = *c.instance;
  const kit::Sizes s = m.sizes();
  // The model's own pattern, else the structure the twin finds at the states.
  std::vector<std::pair<Int, Int>> entries;
  if (m.has_pattern()) {
    m.pattern(entries);
  } else {
    std::vector<std::vector<std::vector<double>>> jacobians;
    Int errors = 0;
    for (const auto& st : c.states) jacobians.push_back(twin_jacobian(m, st.x, errors));
    const auto rows = nonzero_columns(jacobians);
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (Int v : rows[r]) entries.emplace_back(static_cast<Int>(r + 1), v);
  }
  // What the configuration wrote (a default specification's warning) is not JAC's.
  clear(kMessageUnit);
  const JacobianModel jm = checker_model(m);
  CheckOptions o;
  o.atol = hc.atol;
  o.other_active = m.other_active();
  o.rel_step = hc.difference_step;
  o.rtol = hc.rtol;
  const kit::Pattern coloured = kit::Pattern::coloured(s.neq, s.nvar, entries, kColOffset);
  const kit::Pattern own = kit::Pattern::one_each(s.neq, s.nvar, entries, kColOffset);
  for (const auto& st : c.states) {
    SCOPED_TRACE("state " + st.label);
    ASSERT_EQ(static_cast<Int>(st.x.size()), s.nvar);
    EXPECT_TRUE(jacobian_matches(jm, test_pattern(coloured), st.x, o))
        << "with the coloured map (" << coloured.ndir << " directions)";
    EXPECT_TRUE(jacobian_matches(jm, test_pattern(own), st.x, o)) << "with one direction per variable";
    if (s.nvar >= 2) {
      CheckOptions narrow = o;
      // Room for fewer than half the directions in one pass.
      narrow.work_len = m.work_need(1) * std::max<Int>((s.nvar + 1) / 2 - 1, 1);
      EXPECT_TRUE(jacobian_matches(jm, test_pattern(own), st.x, narrow))
          << "with a work space forcing several passes";
    }
  }
  EXPECT_EQ(messages(), "");
}

TEST_P(InstanceHarness, Twin) {
  const HarnessConfig& hc = GetParam().config();
  Configured c = configure(hc);
  ASSERT_EQ(c.errors, 0);
  kit::Instance& m = *c.instance;
  const kit::Sizes s = m.sizes();
  const auto nvar = static_cast<std::size_t>(s.nvar), neq = static_cast<std::size_t>(s.neq);
  for (const auto& st : c.states) {
    SCOPED_TRACE("state " + st.label);
    const auto& x = st.x;
    ASSERT_EQ(x.size(), nvar);
    std::vector<double> f0(neq, std::nan(""));
    const Int errors = m.residuals(x.data(), f0.data());
    // A state at which RES counts errors checks nothing: the twin would only be asked to count
    // the same.
    EXPECT_EQ(errors, 0) << "RES counted errors:\n" << messages();
    const host::Differences fd = host::central_differences(
        [&m](std::span<const double> xx, std::span<double> f) { return m.residuals(xx.data(), f.data()); }, x, neq,
        hc.difference_step);
    for (const auto& e : fd.errors) ADD_FAILURE() << e;
    expect_twin_matches_differences([&](Int g_p, const double* g_x, Int ld, double* f,
                                        double* g_f) { return m.twin(g_p, x.data(), g_x, ld, f, g_f, ld); },
                                    nvar, f0, errors, fd, hc.atol, hc.rtol);
  }
  // More than 100 directions: the guard's stop, nothing written.
  const auto& x = c.states.front().x;
  expect_twin_stops_above_100_directions([&](Int g_p, const double* g_x, Int ld, double* f,
                                             double* g_f) { return m.twin(g_p, x.data(), g_x, ld, f, g_f, ld); },
                                         x.size(), neq);
}

TEST_P(InstanceHarness, Structure) {
  const HarnessConfig& hc = GetParam().config();
  Configured c = configure(hc);
  ASSERT_EQ(c.errors, 0);
  kit::Instance& m = *c.instance;
  if (m.has_pattern()) GTEST_SKIP() << "the model's own pattern routine is checked in Layout";
  std::vector<std::vector<std::vector<double>>> jacobians;
  Int errors = 0;
  for (const auto& st : c.states) jacobians.push_back(twin_jacobian(m, st.x, errors));
  EXPECT_EQ(errors, 0);
  Int nonzeros = 0;
  for (const auto& row : nonzero_columns(jacobians)) nonzeros += static_cast<Int>(row.size());
  if (!hc.nnz_waiver.empty()) {
    RecordProperty("nnz_waiver", hc.nnz_waiver);
    return;
  }
  EXPECT_LE(nonzeros, m.sizes().nnz) << "nonzeros found by the twin at " << c.states.size() << " states against NNZ";
  if (hc.nnz_exact) {
    EXPECT_EQ(nonzeros, m.sizes().nnz) << "every nonzero NNZ counts is found by the twin";
  }
}

// Each flash-block label names the variable the block's rows use under that name, told by the
// rows each labelled variable enters (the twin's nonzeros at the states): a row holding one vapour
// and one liquid fugacity coefficient (an equilibrium row; some component has one) holds those of
// one component, with that component's vapour and liquid compositions and no other's; a row
// holding one phase's fugacity coefficient without the other's (the coefficient's own row) holds
// no composition of the other phase, nor does a row with a phase's enthalpy or molar volume; and
// the fractions, flows, enthalpies, molar volumes and sums of a phase enter no row with a
// fugacity coefficient (only temperature, pressure, compositions and the stage efficiency do). A
// label on a neighbour's variable, two components' labels swapped, a vapour label on a liquid's
// variable, or a vector's label shifted by one, breaks one of these. A slot is named whole, and
// the electrolyte words (true fractions, activity coefficients, generation, extents, salts) run one
// per component or salt and meet the rows that define them.
TEST_P(InstanceHarness, FlashLabels) {
  Configured c = configure(GetParam().config());
  ASSERT_EQ(c.errors, 0);
  kit::Instance& m = *c.instance;
  const auto labels = m.labels();
  std::map<std::string, Int> position;
  std::set<std::string> blocks;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    position[labels[i]] = static_cast<Int>(i) + 1;
    const auto at = labels[i].rfind("FLASH.");
    if (at != std::string::npos) blocks.insert(labels[i].substr(0, at + 6));
  }
  if (blocks.empty()) GTEST_SKIP() << "no flash block";
  std::vector<std::vector<std::vector<double>>> jacobians;
  Int errors = 0;
  for (const auto& st : c.states) jacobians.push_back(twin_jacobian(m, st.x, errors));
  ASSERT_EQ(errors, 0);
  std::vector<std::set<Int>> rows;
  for (const auto& r : nonzero_columns(jacobians)) rows.emplace_back(r.begin(), r.end());
  for (const std::string& b : blocks) {
    SCOPED_TRACE("block " + b);
    auto at = [&](const std::string& word) {
      const auto it = position.find(b + word);
      return it == position.end() ? Int{0} : it->second;
    };
    auto fugacity = [&](char phase, Int i) { return at(std::string(1, phase) + "FUGC(" + std::to_string(i) + ")"); };
    auto composition = [&](char phase, Int i) {
      return at(std::string(1, phase) + "COMP(" + std::to_string(i) + ")");
    };
    // The block's fugacity coefficients and compositions by position: phase letter and component.
    std::map<Int, std::pair<char, Int>> fugc, comp;
    for (const char ph : {'V', 'L', 'W'}) {
      for (Int i = 1; fugacity(ph, i) > 0; ++i) fugc[fugacity(ph, i)] = {ph, i};
      for (Int i = 1; composition(ph, i) > 0; ++i) comp[composition(ph, i)] = {ph, i};
    }
    auto in_row = [](const std::set<Int>& r, const std::map<Int, std::pair<char, Int>>& of, char phase) {
      std::vector<Int> found;
      for (Int v : r)
        if (const auto it = of.find(v); it != of.end() && it->second.first == phase)
          found.push_back(it->second.second);
      return found;
    };
    Int equilibria = 0;
    for (const auto& r : rows) {
      const auto fv = in_row(r, fugc, 'V'), fl = in_row(r, fugc, 'L');
      const auto cv = in_row(r, comp, 'V'), cl = in_row(r, comp, 'L');
      if (fv.size() == 1 && fl.size() == 1) {
        ++equilibria;
        const Int i = fv.front();
        EXPECT_EQ(fl.front(), i) << "VFUGC(" << i << ") meets LFUGC(" << fl.front() << ")";
        for (Int j : cv) EXPECT_EQ(j, i) << "the equilibrium row of VFUGC(" << i << ") holds VCOMP(" << j << ")";
        for (Int j : cl) EXPECT_EQ(j, i) << "the equilibrium row of VFUGC(" << i << ") holds LCOMP(" << j << ")";
        if (composition('V', i) > 0)
          EXPECT_EQ(cv.size(), 1u) << "the equilibrium row of VFUGC(" << i << ") lacks VCOMP";
        if (composition('L', i) > 0)
          EXPECT_EQ(cl.size(), 1u) << "the equilibrium row of VFUGC(" << i << ") lacks LCOMP";
      } else if (fl.empty() && !fv.empty()) {
        EXPECT_TRUE(cl.empty()) << "VFUGC(" << fv.front() << ") in a row with LCOMP(" << cl.front() << ")";
      } else if (fv.empty() && !fl.empty()) {
        EXPECT_TRUE(cv.empty()) << "LFUGC(" << fl.front() << ") in a row with VCOMP(" << cv.front() << ")";
      }
    }
    if (fugacity('V', 1) > 0 && fugacity('L', 1) > 0) {
      for (Int i = 1; fugacity('V', i) > 0; ++i)
        EXPECT_GT(fugacity('L', i), 0) << "VFUGC(" << i << ") without LFUGC(" << i << ")";
      EXPECT_GT(equilibria, 0) << "no row holds a component's two fugacity coefficients";
    }
    // A phase's enthalpy and molar volume are of its own composition.
    for (const auto& [word, other] :
         {std::pair<const char*, char>{"VENTH", 'L'}, {"VMVOL", 'L'}, {"LENTH", 'V'}, {"LMVOL", 'V'}}) {
      const Int v = at(word);
      if (v == 0) continue;
      for (const auto& r : rows)
        EXPECT_FALSE(r.count(v) > 0 && !in_row(r, comp, other).empty())
            << word << " in a row with " << other << "COMP";
    }
    auto fugacities_in = [&](const std::set<Int>& r) {
      return std::count_if(r.begin(), r.end(), [&](Int v) { return fugc.count(v) > 0; });
    };
    // A slot the block names is named whole: a molar flow without the slot's state beside it is a
    // neighbour's word on another slot's variable.
    for (const char* ph : {"V", "L", "W"}) {
      if (at(std::string(ph) + "MOLE") == 0) continue;
      for (const char* item : {"TEMP", "PRES", "ENTH", "MVOL", "COMP(1)"})
        EXPECT_GT(at(ph + std::string(item)), 0) << ph << "MOLE named without " << ph << item;
    }
    // The electrolyte liquid's true fractions, their logarithms and its log activity coefficients are
    // one per component, as its fractions are: a word aliasing the end of a vector shortens it.
    auto length = [&](const std::string& word) {
      Int n = 0;
      while (at(word + "(" + std::to_string(n + 1) + ")") > 0) ++n;
      return n;
    };
    const Int true_fractions = length("LRCOMP");
    if (true_fractions > 0) {
      if (length("LCOMP") > 0) EXPECT_EQ(true_fractions, length("LCOMP")) << "LRCOMP against LCOMP";
      EXPECT_EQ(length("LACTC"), true_fractions) << "LACTC against LRCOMP";
      if (length("LLCOMP") > 0) EXPECT_EQ(length("LLCOMP"), true_fractions) << "LLCOMP against LRCOMP";
      // The reaction block: each component's generation has a row summing the extents; a row with
      // an extent holds one component's generation (the liquid's total balance sums them all but
      // holds no extent), and every extent enters such a row.
      EXPECT_EQ(length("RGENC"), true_fractions) << "RGENC against LRCOMP";
      std::set<Int> gen, ext;
      for (Int j = 1; j <= length("RGENC"); ++j) gen.insert(at("RGENC(" + std::to_string(j) + ")"));
      for (Int k = 1; k <= length("REXTN"); ++k) ext.insert(at("REXTN(" + std::to_string(k) + ")"));
      for (const auto& r : rows)
        if (std::any_of(r.begin(), r.end(), [&](Int v) { return ext.count(v) > 0; })) {
          EXPECT_LE(std::count_if(r.begin(), r.end(), [&](Int v) { return gen.count(v) > 0; }), 1)
              << "a row with an extent holds two components' generation";
        }
      for (Int k = 1; k <= length("REXTN"); ++k) {
        const Int e = at("REXTN(" + std::to_string(k) + ")");
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [&](const std::set<Int>& r) {
                                  return r.count(e) > 0 &&
                                         std::any_of(r.begin(), r.end(), [&](Int v) { return gen.count(v) > 0; });
                                }))
            << "REXTN(" << k << ") in no generation row";
      }
      // Each salt's moles are its fraction's share of the slot flows: the two meet in a row.
      for (Int k = 1; k <= length("SMOLE"); ++k) {
        const Int n = at("SMOLE(" + std::to_string(k) + ")"), f = at("SFRAC(" + std::to_string(k) + ")");
        EXPECT_GT(f, 0) << "SMOLE(" << k << ") without SFRAC(" << k << ")";
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [&](const std::set<Int>& r) { return r.count(n) > 0 && r.count(f) > 0; }))
            << "SMOLE(" << k << ") and SFRAC(" << k << ") in no row together";
      }
    }
    std::vector<std::string> scalars = {"VFRACX", "VFRAC", "LFRAC", "WFRAC", "SLACKV", "SLACKL", "SLACKW"};
    for (const char* ph : {"V", "L", "W"})
      for (const char* w : {"MASS", "VOLU", "MOLE", "ENTH", "MVOL", "SUM"}) scalars.push_back(std::string(ph) + w);
    for (const std::string& w : scalars) {
      const Int v = at(w);
      if (v == 0) continue;
      for (const auto& r : rows)
        EXPECT_FALSE(r.count(v) > 0 && fugacities_in(r) > 0) << w << " in a row with a fugacity coefficient";
    }
  }
}

TEST_P(InstanceHarness, TwoInstances) {
  const auto& table = *GetParam().table;
  if (table.size() < 2) GTEST_SKIP() << "one configuration in the table";
  const HarnessConfig& ha = GetParam().config();
  const HarnessConfig& hb = table[(GetParam().index + 1) % table.size()];
  if (hb.components != ha.components || ha.host || hb.host) GTEST_SKIP() << "the two configurations need other hosts";
  Configured a = configure(ha);
  ASSERT_EQ(a.errors, 0);
  Int eb = 0;
  // Another name, except for a configuration read from its file, which the file's name gives.
  const std::string other = !hb.config.folder.empty() ? name_of(hb) : name_of(ha) == "M2" ? "M3" : "M2";
  auto b = make_instance(hb, other, eb);
  ASSERT_EQ(eb, 0);
  const auto xa = a.states.front().x;
  const auto xb = states_of(hb, *b).front().x;
  ASSERT_EQ(static_cast<Int>(xb.size()), b->sizes().nvar);
  kit::Instance& ia = *a.instance;
  const kit::Sizes sa = ia.sizes();
  const auto labels = ia.labels();
  std::vector<double> alone(static_cast<std::size_t>(sa.neq)), again(alone.size()),
      fb(static_cast<std::size_t>(b->sizes().neq));
  Int errors = ia.residuals(xa.data(), alone.data());
  const auto ja = twin_jacobian(ia, xa, errors);
  // b configured, placed, evaluated in between: a must not read what b left.
  b->labels();
  errors += b->residuals(xb.data(), fb.data());
  errors += ia.residuals(xa.data(), again.data());
  for (std::size_t i = 0; i < alone.size(); ++i)
    EXPECT_EQ(again[i], alone[i]) << "row " << i + 1 << " after the other instance";
  b->residuals(xb.data(), fb.data());
  EXPECT_EQ(twin_jacobian(ia, xa, errors), ja) << "twin after the other instance";
  b->labels();
  EXPECT_EQ(ia.sizes(), sa);
  EXPECT_EQ(ia.labels(), labels) << "labels after the other instance";
  b->labels();
  EXPECT_EQ(ia.last_position(), sa.nvar);
  EXPECT_EQ(errors, 0);
}

TEST_P(InstanceHarness, Reference) {
  const HarnessConfig& hc = GetParam().config();
  if (hc.factory != nullptr) GTEST_SKIP() << "a test model outside the family table";
  const kit::Reference* r = kit::find_reference(hc.config.type);
  ASSERT_NE(r, nullptr) << "no reference of " << hc.config.type;
  Configured c = configure(hc);
  ASSERT_EQ(c.errors, 0);
  for (const std::string& w : c.instance->config().options.asked())
    EXPECT_TRUE(kit::documents_word(*r, w)) << "option word " << w << " asked for, not in the reference";
  for (const std::string& l : c.instance->labels())
    EXPECT_FALSE(kit::variable_meaning(*r, l).empty()) << "variable " << l << " has no meaning in the reference";
}

TEST_P(InstanceHarness, Report) {
  const HarnessConfig& hc = GetParam().config();
  Configured c = configure(hc);
  ASSERT_EQ(c.errors, 0);
  clear(kReportUnit);
  EXPECT_EQ(c.instance->report(c.states.front().x.data(), kReportUnit), 0) << messages();
  if (!hc.golden.empty()) expect_golden_file(hc.golden, captured(kReportUnit));
}

TEST_P(InstanceHarness, Balances) {
  const HarnessConfig& hc = GetParam().config();
  Configured c = configure(hc);
  ASSERT_EQ(c.errors, 0);
  auto expect_closed = [&](kit::Instance& m, const std::vector<double>& x) {
    if (!hc.no_balance.empty()) {
      RecordProperty("no_balance", hc.no_balance);
      // Each row vanishes against its own scale, the sum of |dF/dx| |x| over its variables.
      std::vector<double> f(static_cast<std::size_t>(m.sizes().neq));
      Int errors = m.residuals(x.data(), f.data());
      const auto jac = twin_jacobian(m, x, errors);
      EXPECT_EQ(errors, 0);
      for (std::size_t i = 0; i < f.size(); ++i) {
        double scale = 1.0;
        for (std::size_t j = 0; j < x.size(); ++j) scale += std::fabs(jac[i][j] * x[j]);
        EXPECT_LE(std::fabs(f[i]), hc.balance_tol * scale) << "row " << i + 1;
      }
      return;
    }
    const kit::Closures k = kit::check_balances(m, x);
    EXPECT_EQ(k.errors, 0);
    EXPECT_TRUE(k.components.checked || k.atoms.checked || k.mass.checked || k.energy.checked)
        << "no balance declared";
    for (const auto* cl : {&k.components, &k.atoms, &k.mass, &k.energy})
      if (cl->checked) {
        EXPECT_LE(cl->worst, hc.balance_tol);
      }
  };
  // A solved state lies within the physical limits the instance declares (each on a variable).
  auto expect_physical = [&](kit::Instance& m, const std::vector<double>& x) {
    for (const auto& l : m.limits()) {
      ASSERT_GE(l.position, 1) << l.rule;
      ASSERT_LE(l.position, static_cast<Int>(x.size())) << l.rule;
      const double v = x[static_cast<std::size_t>(l.position - 1)];
      EXPECT_GE(v, l.low - 1e-9 * std::max(1.0, std::fabs(l.low))) << "variable " << l.position << ": " << l.rule;
      EXPECT_LE(v, l.high + 1e-9 * std::max(1.0, std::fabs(l.high))) << "variable " << l.position << ": " << l.rule;
    }
  };
  int solved = 0;
  for (const auto& st : c.states) {
    if (st.label.rfind("solved", 0) != 0) continue;
    ++solved;
    SCOPED_TRACE("state " + st.label);
    expect_closed(*c.instance, st.x);
    expect_physical(*c.instance, st.x);
  }
  if (!hc.fixed.empty()) {
    ++solved;
    SCOPED_TRACE("solved from state " + c.states.front().label);
    kit::Flowsheet sheet;
    kit::Member& m = sheet.add(std::move(c.instance));
    m.x = c.states.front().x;
    auto stacked = sheet.stack({&m});
    // Each word in order: "L" holds label L, "P*" every label beginning P, "!L" frees L again.
    for (std::size_t v = 0; v < m.labels.size(); ++v)
      for (const auto& word : hc.fixed) {
        const bool free = !word.empty() && word.front() == '!';
        std::string f = free ? word.substr(1) : word;
        const bool prefix = !f.empty() && f.back() == '*';
        if (prefix) f.pop_back();
        if (prefix ? m.labels[v].rfind(f, 0) == 0 : m.labels[v] == f) stacked.system.fixed[v] = !free;
      }
    std::vector<double> x = stacked.x;
    const host::NewtonResult r = host::solve_newton(stacked.system, x);
    ASSERT_EQ(r.outcome, host::NewtonOutcome::converged) << r.message;
    sheet.scatter(stacked, x);
    expect_closed(*m.instance, m.x);
    expect_physical(*m.instance, m.x);
  }
  if (solved == 0) GTEST_SKIP() << "no solved state";
}

}  // namespace qrorb::test
