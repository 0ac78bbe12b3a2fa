#include "support/harness_checks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>
#include <sstream>

#include "kit/balances.h"
#include "kit/flowsheet.h"
#include "kit/held_words.h"
#include "kit/reference.h"
#include "qrorb/host.hpp"
#include "qrorb/host_differences.hpp"
#include "qrorb/host_solver.hpp"
#include "support/central_difference.h"
#include "support/golden.h"
#include "support/held_solve.h"
#include "support/instance_twin_pass.h"
#include "support/jacobian_checker.h"
#include "support/twin_checks.h"
#include "support/twin_jacobian.h"

namespace qrorb::test {
namespace {

using kit::Int;

constexpr double kSentinelValue = -7.125e101;
constexpr Int kColOffset = 5;  // the instance's variables sit after five of the host's

std::string messages_now() { return host::captured(kMessageUnit); }

JacobianPattern test_pattern(const kit::Pattern& p) {
  JacobianPattern t;
  t.row_starts = p.row_starts;
  t.columns = p.columns;
  t.col_offset = p.col_offset;
  t.dir_map = p.dir_map;
  t.ndir = p.ndir;
  return t;
}

}  // namespace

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

namespace {

// The nonzero entries of the instance's twin Jacobian at x added to rows, read pass by pass
// (unsorted, repeats kept): the entries of twin_jacobian's, without holding its dense matrix.
void add_twin_structure(std::vector<std::vector<Int>>& rows, kit::Instance& m, const std::vector<double>& x,
                        Int& errors) {
  const kit::Sizes s = m.sizes();
  std::vector<double> f;
  add_twin_nonzero_columns(
      rows, s.nvar, s.neq,
      [&](Int g_p, Int ld, const std::vector<double>& gx, std::vector<double>& fo, std::vector<double>& gf) {
        return m.twin(g_p, x.data(), gx.data(), ld, fo.data(), gf.data(), ld);
      },
      f, errors);
}

// The twin's nonzeros at the configuration's states, found once per configuration. Where the
// model has no pattern of its own the structure stands for the one a host probes, so it adds
// each state moved a little up and a little down (as a host's probe moves it): a row with a kink
// at a state (a fraction clipped at exactly 0) takes one side's slope there and lacks the other
// side's entries, which the Jacobian has a step away. Errors the moved states count are not the
// configuration's.
const std::vector<std::vector<Int>>& twin_structure(Configured& c, Int& errors) {
  if (!c.twin_rows) {
    // Gathered pass by pass: a model of thousands of variables would otherwise hold a dense
    // Jacobian for each state.
    std::vector<std::vector<Int>> rows;
    const bool probed = !c.instance->has_pattern();
    for (const auto& st : c.states) {
      add_twin_structure(rows, *c.instance, st.x, c.twin_errors);
      if (!probed) continue;
      for (const double shift : {1e-7, -1e-7}) {
        std::vector<double> moved = st.x;
        for (std::size_t i = 0; i < moved.size(); ++i)
          moved[i] += shift * (1.0 + 0.1 * static_cast<double>(i % 7)) * std::max(1.0, std::fabs(moved[i]));
        Int at_moved = 0;
        std::vector<std::vector<Int>> at_moved_rows;
        add_twin_structure(at_moved_rows, *c.instance, moved, at_moved);
        host::clear_captured(kMessageUnit);
        if (at_moved == 0) {
          rows.resize(std::max(rows.size(), at_moved_rows.size()));
          for (std::size_t r = 0; r < at_moved_rows.size(); ++r)
            rows[r].insert(rows[r].end(), at_moved_rows[r].begin(), at_moved_rows[r].end());
        }
      }
    }
    sorted_columns(rows);
    c.twin_rows = std::move(rows);
  }
  errors += c.twin_errors;
  return *c.twin_rows;
}

// The central differences of RES at state k, taken at the first check that needs them; the
// Jacobian's checks (three maps) and the twin's compare with the same ones. By colour groups of
// the pattern where it is at hand (the model's own, or the twin's structure once found): the
// same quotients, with every entry outside the pattern still found.
// The differences are dense (a row for each equation, a value for each variable): where all the
// states' would pass kKeptDifferences values, only the last state's are kept, as each check took
// its own before (a reference given for another state is then gone: each check uses its state's
// before asking for the next).
constexpr std::size_t kKeptDifferences = std::size_t{1} << 23;  // 64 MB of doubles

const host::Differences& state_differences(const HarnessConfig& hc, Configured& c, std::size_t k) {
  if (c.differences.size() != c.states.size()) c.differences.assign(c.states.size(), std::nullopt);
  std::optional<host::Differences>& d = c.differences[k];
  if (!d) {
    kit::Instance& m = *c.instance;
    const kit::Sizes s = m.sizes();
    const auto dense = static_cast<std::size_t>(std::max<Int>(s.neq, 0)) * static_cast<std::size_t>(std::max<Int>(s.nvar, 0));
    if (dense > kKeptDifferences / std::max<std::size_t>(c.states.size(), 1))
      for (auto& other : c.differences) other.reset();
    const host::ResidualFunction residuals = [&m](std::span<const double> xx, std::span<double> f) {
      return m.residuals(xx.data(), f.data());
    };
    const auto neq = static_cast<std::size_t>(std::max<Int>(m.sizes().neq, 0));
    Int pattern_errors = 0;
    if (m.has_pattern() || c.twin_rows)
      d = differences_by_colour(residuals, c.states[k].x, neq, pattern_rows(c, pattern_errors), hc.difference_step);
    else
      d = host::central_differences(residuals, c.states[k].x, neq, hc.difference_step);
  }
  return *d;
}

// Marks the variables a rule holds: each word in order, "L" holds label L, "P*" every label
// beginning P, "!L" frees L again (the words of a solve's FIX list).
void hold(const std::vector<std::string>& labels, const std::vector<std::string>& fixed, std::vector<bool>& held) {
  kit::apply_held_words(labels, fixed, held);
}

// A state's mole fractions made to sum to one, stream by stream: the start a host solves from.
void normalise_fractions(kit::Instance& m, std::vector<double>& x) {
  for (const kit::Stream& st : m.streams()) {
    const auto n = static_cast<Int>(st.ids.size());
    if (st.comp < 1 || st.comp + n - 1 > static_cast<Int>(x.size())) continue;
    double sum = 0.0;
    for (Int i = 0; i < n; ++i) sum += x[static_cast<std::size_t>(st.comp - 1 + i)];
    if (sum > 0.0)
      for (Int i = 0; i < n; ++i) x[static_cast<std::size_t>(st.comp - 1 + i)] /= sum;
  }
}

// A message line's heading: the line without the blanks, dashes, equals signs, stars and plus
// signs round it, in capitals ("WARNING", "WARNING IN TURBINE ROUTINE", "ERROR").
std::string heading_of(const std::string& line) {
  const auto first = line.find_first_not_of(" +-=*");
  if (first == std::string::npos) return "";
  std::string h = line.substr(first, line.find_last_not_of(" +-=*") - first + 1);
  for (char& ch : h) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return h;
}

// Whether a message text is a warning: its first line with text is a warning's heading (a
// WARNING box's banner, "===== Warning in ... =====") and no line opens as an error's does.
bool is_warning(const std::string& text) {
  bool first = true;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::string h = heading_of(line);
    if (h.empty()) continue;
    if (h.rfind("ERROR", 0) == 0) return false;
    if (first && h.rfind("WARNING", 0) != 0) return false;
    first = false;
  }
  return !first;
}

// The warning RES writes at a state on every call, counting no error: the same text on two
// calls in a row (the turbine's design-composition warning), which its JAC gives too, once per
// pass. "" when it writes none, or anything else (an error's text, a message of the first call
// only).
std::string warning_of_every_call(kit::Instance& m, const std::vector<double>& x) {
  std::vector<double> f(static_cast<std::size_t>(std::max<Int>(m.sizes().neq, 0)) + 1);
  std::string written[2];
  Int errors = 0;
  for (std::string& w : written) {
    host::clear_captured(kMessageUnit);
    errors += m.residuals(x.data(), f.data());
    w = messages_now();
  }
  host::clear_captured(kMessageUnit);
  return errors == 0 && written[0] == written[1] && is_warning(written[0]) ? written[0] : "";
}

// The messages with whole copies of the warnings taken from their front, as long as one begins
// them: what is left was written for another reason.
std::string beyond_warnings(const std::string& all, const std::set<std::string>& warnings) {
  std::size_t at = 0;
  for (bool took = true; took && at < all.size();) {
    took = false;
    for (const std::string& w : warnings)
      if (!w.empty() && all.compare(at, w.size(), w) == 0) {
        at += w.size();
        took = true;
      }
  }
  return all.substr(at);
}

const char* outcome_name(host::NewtonOutcome o) {
  switch (o) {
    case host::NewtonOutcome::converged: return "converged";
    case host::NewtonOutcome::not_converged: return "not converged";
    case host::NewtonOutcome::singular: return "singular";
    case host::NewtonOutcome::count_mismatch: return "free variables and rows differ";
    case host::NewtonOutcome::evaluation_failed: return "evaluation failed";
    case host::NewtonOutcome::bad_input: return "bad input";
  }
  return "?";
}

}  // namespace

std::vector<std::vector<Int>> pattern_rows(Configured& c, Int& errors) {
  kit::Instance& m = *c.instance;
  if (!m.has_pattern()) return twin_structure(c, errors);
  std::vector<std::pair<Int, Int>> entries;
  errors += m.pattern(entries);
  std::vector<std::vector<Int>> rows(static_cast<std::size_t>(std::max<Int>(m.sizes().neq, 0)));
  for (const auto& [r, v] : entries)
    if (r >= 1 && r <= static_cast<Int>(rows.size())) rows[static_cast<std::size_t>(r - 1)].push_back(v);
  return rows;
}

std::vector<bool> held_variables(kit::Instance& m, const std::vector<std::string>& fixed) {
  const Int nvar = m.sizes().nvar;
  std::vector<bool> held(static_cast<std::size_t>(std::max<Int>(nvar, 0)), false);
  for (Int v : m.held())
    if (v >= 1 && v <= nvar) held[static_cast<std::size_t>(v - 1)] = true;
  hold(m.labels(), fixed, held);
  return held;
}

bool rule_holds(kit::Instance& m, const std::vector<std::string>& fixed) {
  const std::vector<bool> held = held_variables(m, fixed);
  return static_cast<Int>(std::count(held.begin(), held.end(), false)) == m.sizes().neq;
}

void check_variables_in_rows(const HarnessConfig& hc, Configured& c, std::string& why_not) {
  kit::Instance& m = *c.instance;
  const kit::Sizes s = m.sizes();
  if (s.nvar <= 0) {
    why_not = "no variables";
    return;
  }
  Int errors = 0;
  const auto rows = pattern_rows(c, errors);
  ASSERT_EQ(errors, 0) << "the pattern counted errors";
  std::vector<bool> used(static_cast<std::size_t>(s.nvar), false);
  for (const auto& r : rows)
    for (Int v : r)
      if (v >= 1 && v <= s.nvar) used[static_cast<std::size_t>(v - 1)] = true;
  // The twin's structure at one state misses entries whose derivative vanishes there: a second
  // generic state as well, where the model takes it (no error counted there). A start made from
  // the instance or its inlets is no generic state: beside one, the generic states are counted.
  const auto generic = std::count_if(c.states.begin(), c.states.end(), [](const HarnessState& st) {
    return st.label.rfind("generic", 0) == 0;
  });
  const bool second_needed = hc.states.empty() ? generic < 2 : c.states.size() < 2;
  if (!m.has_pattern() && second_needed) {
    Int at_second = 0;
    std::vector<double> second = generic_state(m.labels(), 0.137);
    if (hc.generic_values) hc.generic_values(m.labels(), second);
    std::vector<std::vector<Int>> second_rows;
    add_twin_structure(second_rows, m, second, at_second);
    host::clear_captured(kMessageUnit);
    if (at_second == 0)
      for (const auto& row : second_rows)
        for (Int v : row)
          if (v >= 1 && v <= s.nvar) used[static_cast<std::size_t>(v - 1)] = true;
  }
  std::map<Int, std::string> free;
  for (const auto& f : m.free_variables()) {
    EXPECT_FALSE(f.reason.empty()) << "variable " << f.position << " named free without a reason";
    EXPECT_TRUE(f.position >= 1 && f.position <= s.nvar)
        << "free variable " << f.position << " outside the variables";
    free[f.position] = f.reason;
  }
  const auto labels = m.labels();
  const std::string source = m.has_pattern() ? "the model's pattern" : "the twin's structure at the states";
  for (Int v = 1; v <= s.nvar; ++v) {
    const bool in_rows = used[static_cast<std::size_t>(v - 1)];
    const std::string label = static_cast<std::size_t>(v) <= labels.size() ? labels[static_cast<std::size_t>(v - 1)]
                                                                           : "";
    if (free.count(v) != 0) {
      EXPECT_FALSE(in_rows && m.has_pattern())
          << "variable " << v << " " << label << " named free (" << free[v] << ") enters a row of " << source;
      continue;
    }
    EXPECT_TRUE(in_rows) << "variable " << v << " " << label << " enters no row of " << source;
  }
}

void check_layout(const HarnessConfig& hc, Configured& c, std::string&) {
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
  EXPECT_EQ(hc.pattern_shortfall == 0, hc.pattern_shortfall_reason.empty()) << "a pattern shortfall and its reason";
  if (hc.pattern_shortfall != 0) ::testing::Test::RecordProperty("pattern_shortfall", hc.pattern_shortfall_reason);
  EXPECT_EQ(static_cast<Int>(entries.size()) + hc.pattern_shortfall, s.nnz)
      << "entries written against nonzeros promised by NMZ"
      << (hc.pattern_shortfall != 0 ? " less the stated shortfall" : "");
  std::set<std::pair<Int, Int>> once;
  for (const auto& [r, v] : entries) {
    EXPECT_TRUE(r >= 1 && r <= s.neq && v >= 1 && v <= s.nvar) << "entry (" << r << ", " << v << ") outside";
    EXPECT_TRUE(once.insert({r, v}).second) << "entry (" << r << ", " << v << ") twice";
  }
}

void check_residuals(const HarnessConfig&, Configured& c, std::string&) {
  kit::Instance& m = *c.instance;
  const kit::Sizes s = m.sizes();
  for (const auto& st : c.states) {
    SCOPED_TRACE("state " + st.label);
    ASSERT_EQ(static_cast<Int>(st.x.size()), s.nvar);
    std::vector<double> f(static_cast<std::size_t>(s.neq) + 1, std::nan(""));
    f.back() = kSentinelValue;
    EXPECT_EQ(m.residuals(st.x.data(), f.data()), 0) << "RES counted errors:\n" << messages_now();
    for (std::size_t i = 0; i + 1 < f.size(); ++i)
      EXPECT_FALSE(std::isnan(f[i])) << "row " << i + 1 << " not written";
    EXPECT_EQ(f.back(), kSentinelValue) << "RES wrote past its rows";
  }
}

void check_jacobian(const HarnessConfig& hc, Configured& c, std::string&, const CheckDepth& depth) {
  kit::Instance& m = *c.instance;
  const kit::Sizes s = m.sizes();
  // The model's own pattern, else the structure the twin finds at the states.
  std::vector<std::pair<Int, Int>> entries;
  Int twin_errors = 0;
  const auto rows = pattern_rows(c, twin_errors);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (Int v : rows[r]) entries.emplace_back(static_cast<Int>(r + 1), v);
  // The warnings RES writes at the states on every call, which the checks' evaluations repeat.
  std::set<std::string> warnings;
  for (const auto& st : c.states)
    if (static_cast<Int>(st.x.size()) == s.nvar) warnings.insert(warning_of_every_call(m, st.x));
  // What the configuration wrote (a default specification's warning) is not JAC's.
  host::clear_captured(kMessageUnit);
  const JacobianModel jm = checker_model(m);
  CheckOptions o;
  o.atol = hc.atol;
  o.other_active = m.other_active();
  o.rel_step = hc.difference_step;
  o.rtol = hc.rtol;
  o.quotient_step = hc.quotient_step;
  const kit::Pattern coloured = kit::Pattern::coloured(s.neq, s.nvar, entries, kColOffset);
  const kit::Pattern own = kit::Pattern::one_each(s.neq, s.nvar, entries, kColOffset);
  for (std::size_t k = 0; k < c.states.size(); ++k) {
    const HarnessState& st = c.states[k];
    SCOPED_TRACE("state " + st.label);
    ASSERT_EQ(static_cast<Int>(st.x.size()), s.nvar);
    o.differences = &state_differences(hc, c, k);
    EXPECT_TRUE(jacobian_matches(jm, test_pattern(coloured), st.x, o))
        << "with the coloured map (" << coloured.ndir << " directions)";
    if (depth.one_direction_each) {
      EXPECT_TRUE(jacobian_matches(jm, test_pattern(own), st.x, o)) << "with one direction per variable";
    }
    if (depth.several_passes && s.nvar >= 2) {
      CheckOptions narrow = o;
      // Room for fewer than half the directions in one pass.
      narrow.work_len = m.work_need(1) * std::max<Int>((s.nvar + 1) / 2 - 1, 1);
      EXPECT_TRUE(jacobian_matches(jm, test_pattern(own), st.x, narrow))
          << "with a work space forcing several passes";
    }
  }
  // Nothing written but the warnings RES gives on every call: JAC repeats those once per pass.
  EXPECT_EQ(beyond_warnings(messages_now(), warnings), "") << "written during the Jacobian checks";
}

void check_twin(const HarnessConfig& hc, Configured& c, std::string&) {
  kit::Instance& m = *c.instance;
  const kit::Sizes s = m.sizes();
  const auto nvar = static_cast<std::size_t>(s.nvar), neq = static_cast<std::size_t>(s.neq);
  for (std::size_t k = 0; k < c.states.size(); ++k) {
    const HarnessState& st = c.states[k];
    SCOPED_TRACE("state " + st.label);
    const auto& x = st.x;
    ASSERT_EQ(x.size(), nvar);
    std::vector<double> f0(neq, std::nan(""));
    const Int errors = m.residuals(x.data(), f0.data());
    // A state at which RES counts errors checks nothing: the twin would only be asked to count
    // the same.
    EXPECT_EQ(errors, 0) << "RES counted errors:\n" << messages_now();
    const host::ResidualFunction residuals = [&m](std::span<const double> xx, std::span<double> f) {
      return m.residuals(xx.data(), f.data());
    };
    const host::Differences& fd = state_differences(hc, c, k);
    for (const auto& e : fd.errors) ADD_FAILURE() << e;
    expect_twin_matches_differences([&](Int g_p, const double* g_x, Int ld, double* f,
                                        double* g_f) { return m.twin(g_p, x.data(), g_x, ld, f, g_f, ld); },
                                    nvar, f0, errors, fd, hc.atol, hc.rtol, hc.quotient_step, x, residuals,
                                    hc.difference_step);
  }
  // More than 100 directions: the guard's stop, nothing written.
  const auto& x = c.states.front().x;
  expect_twin_stops_above_100_directions([&](Int g_p, const double* g_x, Int ld, double* f,
                                             double* g_f) { return m.twin(g_p, x.data(), g_x, ld, f, g_f, ld); },
                                         x.size(), neq);
}

void check_structure(const HarnessConfig& hc, Configured& c, std::string&) {
  kit::Instance& m = *c.instance;
  Int errors = 0;
  if (m.has_pattern()) {
    // The model's own pattern (its count is checked in Layout) holds every nonzero the twin finds
    // at every state: a JAC on it would drop any other.
    std::set<std::pair<Int, Int>> own;
    std::vector<std::pair<Int, Int>> entries;
    EXPECT_EQ(m.pattern(entries), 0) << "the pattern routine counted errors";
    own.insert(entries.begin(), entries.end());
    const auto& rows = twin_structure(c, errors);
    EXPECT_EQ(errors, 0);
    const auto labels = m.labels();
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (Int v : rows[r])
        EXPECT_EQ(own.count({static_cast<Int>(r + 1), v}), 1U)
            << "row " << r + 1 << ", variable " << v << " "
            << (v >= 1 && static_cast<std::size_t>(v) <= labels.size() ? labels[static_cast<std::size_t>(v - 1)] : "")
            << ": a nonzero of the twin at the states outside the model's pattern";
    return;
  }
  Int nonzeros = 0;
  for (const auto& row : twin_structure(c, errors)) nonzeros += static_cast<Int>(row.size());
  EXPECT_EQ(errors, 0);
  if (!hc.nnz_waiver.empty()) {
    ::testing::Test::RecordProperty("nnz_waiver", hc.nnz_waiver);
    return;
  }
  EXPECT_LE(nonzeros, m.sizes().nnz) << "nonzeros found by the twin at " << c.states.size() << " states against NNZ";
  if (hc.nnz_exact) {
    EXPECT_EQ(nonzeros, m.sizes().nnz) << "every nonzero NNZ counts is found by the twin";
  }
}

void check_flash_labels(const HarnessConfig&, Configured& c, std::string& why_not) {
  kit::Instance& m = *c.instance;
  const auto labels = m.labels();
  std::map<std::string, Int> position;
  std::set<std::string> blocks;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    position[labels[i]] = static_cast<Int>(i) + 1;
    const auto at = labels[i].rfind("FLASH.");
    if (at != std::string::npos) blocks.insert(labels[i].substr(0, at + 6));
  }
  if (blocks.empty()) {
    why_not = "no flash block";
    return;
  }
  Int errors = 0;
  std::vector<std::set<Int>> rows;
  for (const auto& r : twin_structure(c, errors)) rows.emplace_back(r.begin(), r.end());
  ASSERT_EQ(errors, 0);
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
        if (composition('V', i) > 0) {
          EXPECT_EQ(cv.size(), 1u) << "the equilibrium row of VFUGC(" << i << ") lacks VCOMP";
        }
        if (composition('L', i) > 0) {
          EXPECT_EQ(cl.size(), 1u) << "the equilibrium row of VFUGC(" << i << ") lacks LCOMP";
        }
      } else if (fl.empty() && !fv.empty()) {
        EXPECT_TRUE(cl.empty()) << "VFUGC(" << fv.front() << ") in a row with LCOMP(" << cl.front() << ")";
      } else if (fv.empty() && !fl.empty()) {
        EXPECT_TRUE(cv.empty()) << "LFUGC(" << fl.front() << ") in a row with VCOMP(" << cv.front() << ")";
      }
    }
    if (fugacity('V', 1) > 0 && fugacity('L', 1) > 0) {
      // A component the rows hold out of both fluid phases (a solid's) has each fugacity
      // coefficient in a row of its own: a block of such components alone holds no equilibrium.
      bool in_fluid = false;
      for (Int i = 1; fugacity('V', i) > 0; ++i) {
        EXPECT_GT(fugacity('L', i), 0) << "VFUGC(" << i << ") without LFUGC(" << i << ")";
        for (const auto& r : rows)
          if (r.count(fugacity('V', i)) > 0 && r.size() > 1) in_fluid = true;
      }
      if (in_fluid) {
        EXPECT_GT(equilibria, 0) << "no row holds a component's two fugacity coefficients";
      }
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
      if (length("LCOMP") > 0) {
        EXPECT_EQ(true_fractions, length("LCOMP")) << "LRCOMP against LCOMP";
      }
      EXPECT_EQ(length("LACTC"), true_fractions) << "LACTC against LRCOMP";
      if (length("LLCOMP") > 0) {
        EXPECT_EQ(length("LLCOMP"), true_fractions) << "LLCOMP against LRCOMP";
      }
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
    const std::size_t fractions = scalars.size();  // fractions and slacks, then the phases' words
    for (const char* ph : {"V", "L", "W"})
      for (const char* w : {"MASS", "VOLU", "MOLE", "ENTH", "MVOL", "SUM"}) scalars.push_back(std::string(ph) + w);
    // A phase fraction or slack may stand in one component's equilibrium row, whose fugacity
    // coefficients and fractions are all of that component: the key component's relaxed rows, the
    // free-water pressure row of the corrected free-water equilibrium.
    auto one_component = [&](const std::set<Int>& r) {
      std::set<Int> of;
      for (Int v : r)
        for (const auto* m : {&fugc, &comp})
          if (const auto it = m->find(v); it != m->end()) of.insert(it->second.second);
      return of.size() == 1;
    };
    for (std::size_t k = 0; k < scalars.size(); ++k) {
      const Int v = at(scalars[k]);
      if (v == 0) continue;
      for (const auto& r : rows)
        EXPECT_FALSE(r.count(v) > 0 && fugacities_in(r) > 0 && (k >= fractions || !one_component(r)))
            << scalars[k] << " in a row with a fugacity coefficient";
    }
  }
}

void check_two_instances(const HarnessConfig& ha, Configured& a, const HarnessConfig& hb, std::string& why_not) {
  if (hb.components != ha.components || ha.host || hb.host) {
    why_not = "the two configurations need other hosts";
    return;
  }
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
  // The twin alone taken here, right after RES at the same values, as the one after the other
  // instance is: not one an earlier check took. A model that starts an inner solve from its last
  // one gives a twin at the same values that differs with the calls before it (the pump's, in the
  // sixth digit, beside the structure check's twin at the same state).
  const auto ja = twin_jacobian(ia, xa, errors);
  // b configured, placed, evaluated in between: a must not read what b left.
  b->labels();
  EXPECT_EQ(b->residuals(xb.data(), fb.data()), 0) << "the other instance's RES counted errors";
  errors += ia.residuals(xa.data(), again.data());
  for (std::size_t i = 0; i < alone.size(); ++i)
    EXPECT_EQ(again[i], alone[i]) << "row " << i + 1 << " after the other instance";
  b->residuals(xb.data(), fb.data());
  // The twin again, compared with the first pass by pass rather than as a second dense Jacobian.
  std::size_t differ = 0;
  Int first_row = 0, first_var = 0;
  std::vector<double> fo;
  for_each_twin_pass(sa.nvar, sa.neq, twin_pass(ia, xa), fo, errors, 0,
                     [&](Int first, Int g_p, const std::vector<double>& gf) {
                       const std::size_t w = static_cast<std::size_t>(g_p);
                       for (std::size_t r = 0; r < ja.size(); ++r)
                         for (std::size_t d = 0; d < w; ++d)
                           if (!(gf[r * w + d] == ja[r][static_cast<std::size_t>(first - 1) + d]) && differ++ == 0)
                             first_row = static_cast<Int>(r) + 1, first_var = first + static_cast<Int>(d);
                     });
  EXPECT_EQ(differ, 0u) << "twin after the other instance: the first of its entries that differ at row " << first_row
                        << ", variable " << first_var;
  b->labels();
  EXPECT_EQ(ia.sizes(), sa);
  EXPECT_EQ(ia.labels(), labels) << "labels after the other instance";
  b->labels();
  EXPECT_EQ(ia.last_position(), sa.nvar);
  EXPECT_EQ(errors, 0);
}

void check_reference(const HarnessConfig& hc, Configured& c, std::string& why_not) {
  if (hc.factory != nullptr) {
    why_not = "a test model outside the family table";
    return;
  }
  const kit::Reference* r = kit::find_reference(hc.config.type);
  ASSERT_NE(r, nullptr) << "no reference of " << hc.config.type;
  for (const std::string& w : c.instance->config().options.asked())
    EXPECT_TRUE(kit::documents_word(*r, w)) << "option word " << w << " asked for, not in the reference";
  for (const std::string& l : c.instance->labels())
    EXPECT_FALSE(kit::variable_meaning(*r, l).empty()) << "variable " << l << " has no meaning in the reference";
}

void check_report(const HarnessConfig& hc, Configured& c, std::string&) {
  host::clear_captured(kReportUnit);
  EXPECT_EQ(c.instance->report(c.states.front().x.data(), kReportUnit), 0) << messages_now();
  if (!hc.golden.empty()) expect_golden_file(hc.golden, host::captured(kReportUnit));
}

void check_balances(const HarnessConfig& hc, Configured& c, const std::vector<std::string>& fixed,
                    std::string& why_not, bool only_if_held) {
  auto expect_closed = [&](kit::Instance& m, const std::vector<double>& x) {
    if (!hc.no_balance.empty()) {
      ::testing::Test::RecordProperty("no_balance", hc.no_balance);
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
    const std::pair<const char*, const kit::Closure*> kinds[] = {{"components", &k.components},
                                                                 {"atoms", &k.atoms},
                                                                 {"mass", &k.mass},
                                                                 {"energy", &k.energy}};
    for (const auto& [kind, cl] : kinds)
      if (cl->checked) {
        const double tol = cl == &k.mass && hc.mass_balance_tol > 0.0 ? hc.mass_balance_tol : hc.balance_tol;
        EXPECT_LE(cl->worst, tol) << "the " << kind << " balance";
      }
  };
  // A solved state lies within the physical limits the instance declares (each on a variable).
  auto expect_physical = [&](kit::Instance& m, const std::vector<double>& x) {
    for (const auto& l : m.limits()) {
      ASSERT_GE(l.position, 1) << l.rule;
      ASSERT_LE(l.position, static_cast<Int>(x.size())) << l.rule;
      const double v = x[static_cast<std::size_t>(l.position - 1)];
      EXPECT_TRUE(l.side(v) == kit::Instance::Limit::Side::within)
          << "variable " << l.position << " at " << v << ": " << l.rule;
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
  if (!fixed.empty() && (!only_if_held || rule_holds(*c.instance, fixed))) {
    ++solved;
    SCOPED_TRACE("solved from state " + c.states.front().label);
    std::vector<double> start = c.states.front().x;
    normalise_fractions(*c.instance, start);
    kit::Flowsheet sheet;
    kit::Member& m = sheet.add(std::move(c.instance));
    m.x = start;
    const host::NewtonResult r = solve_held(sheet, m, fixed);
    ASSERT_TRUE(r.outcome == host::NewtonOutcome::converged)
        << "Newton's method from the first state: " << outcome_name(r.outcome) << " after " << r.iterations
        << " iterations (scaled norm " << (r.norms.empty() ? r.norm : r.norms.front()) << " to " << r.norm
        << "): " << r.message;
    expect_closed(*m.instance, m.x);
    expect_physical(*m.instance, m.x);
  }
  if (solved == 0) {
    why_not = "no solved state";
    return;
  }
}

}  // namespace qrorb::test
