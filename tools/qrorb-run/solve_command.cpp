#include "solve_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "flash_block_model.h"
#include "flash_block_solve.h"
#include "kit/balances.h"
#include "kit/flowsheet_start.h"
#include "model_runner.h"
#include "qrorb/flash.h"
#include "qrorb/host_solver.hpp"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "solve_steps.h"
#include "stream_phase_check.h"

namespace qrorb::run {

namespace {

using kit::decade;
using kit::Int;
using solving::fail;
using solving::norm_text;
using solving::upper;

// The flash block from the state the flash statement solved (else from its estimate). When no
// step is taken that state holds with these variables too, and its report above stands.
int solve_flash(const Statement& st, const FlashState& state, bool solved) {
  const BlockModel m(state);
  host::NewtonSystem s = block_system(m);
  host::NewtonOptions o;
  solving::read_settings(st, s, o);
  std::vector<double> x = m.point();
  std::printf(solved ? "solve: from the state the flash statement solved\n"
                     : "solve: from the flash statement's initialisation estimate\n");
  const host::NewtonResult r = solving::solve_printed(st, s, o, x);
  if (solved && r.iterations == 0) {
    std::printf("  no step taken: the solved flash printed by the flash statement stands\n");
    return 0;
  }
  return report_solved_block(solved_state(m, x));
}

// The instances a solve covers: the names after MODELS, or every instance.
std::vector<std::string> model_names(const Statement& st) {
  std::vector<std::string> names;
  for (std::size_t i = 1; i < st.words.size(); ++i) {
    if (upper(st.words[i]) != "MODELS") continue;
    for (std::size_t j = i + 1; j < st.words.size() && !solving::is_keyword(st.words[j]); ++j)
      names.push_back(st.words[j]);
    if (names.empty()) fail(st, "no instance after MODELS");
  }
  return names;
}

// A variable's unit as the lines after a solve print it beside its value: nothing when
// dimensionless or not stated.
std::string unit_after(const kit::Member& m, Int pos) {
  const std::string& u = m.units[static_cast<std::size_t>(pos - 1)];
  return u.empty() || u == kit::kDimensionless ? std::string() : " " + u;
}

// A target the model's rule clipped: the rows are met, the target is not.
void say_unmet_targets(kit::Member& m) {
  for (const auto& t : m.instance->targets()) {
    const double want = m.x[static_cast<std::size_t>(t.spec - 1)],
                 got = m.x[static_cast<std::size_t>(t.delivered - 1)];
    if (std::fabs(want - got) <= 1e-6 * std::max(1.0, std::fabs(want))) continue;
    auto unit = [&m](Int pos) { return unit_after(m, pos); };
    std::printf("%s target not met: %s %.6g%s held, %s %.6g%s delivered (%s)\n", m.name().c_str(),
                m.labels[static_cast<std::size_t>(t.spec - 1)].c_str(), want, unit(t.spec).c_str(),
                m.labels[static_cast<std::size_t>(t.delivered - 1)].c_str(), got, unit(t.delivered).c_str(),
                t.rule.c_str());
  }
}

// A value against a limit its instance declares, as the lines print it: "above 100 %", "below 0".
std::string outside_text(const kit::Member& m, const kit::Instance::Limit& l, kit::Instance::Limit::Side side) {
  const bool above = side == kit::Instance::Limit::Side::above;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s %.6g",
                above        ? "above"
                : l.low_open ? "at or below"
                             : "below",
                above ? l.high : l.low);
  return buf + unit_after(m, l.position);
}

// A root the rows admit and no plant reaches: a solved value outside a limit the model declares.
// Rounding at a bound (a flow of -1e-13) is not reported. Returns the lines printed.
long long say_unphysical(kit::Member& m) {
  long long lines = 0;
  for (const auto& l : m.instance->limits()) {
    if (l.position < 1 || l.position > static_cast<Int>(m.x.size())) continue;
    const double v = m.x[static_cast<std::size_t>(l.position - 1)];
    const kit::Instance::Limit::Side side = l.side(v);
    if (side == kit::Instance::Limit::Side::within) continue;
    std::printf("%s root not physical: %s %.6g%s %s (%s)\n", m.name().c_str(),
                m.labels[static_cast<std::size_t>(l.position - 1)].c_str(), v, unit_after(m, l.position).c_str(),
                outside_text(m, l, side).c_str(), l.rule.c_str());
    ++lines;
  }
  return lines;
}

// A solved state within the limits that a designer would still not build (kit::Instance::
// design_warnings): said, and the run's status stays as it is.
void say_design_warnings(kit::Member& m) {
  for (const std::string& w : m.instance->design_warnings(m.x))
    std::printf("%s warning: %s\n", m.name().c_str(), w.c_str());
}

// A value held outside the range its variable can take (a limit its instance declares) asks for
// a state no plant reaches: the statement is refused before anything is solved.
void refuse_held_outside_limits(const Statement& st, const kit::Flowsheet::Stacked& s, const std::vector<double>& x) {
  for (std::size_t i = 0; i < s.members.size(); ++i) {
    const kit::Member& m = *s.members[i];
    for (const auto& l : m.instance->limits()) {
      if (l.position < 1 || l.position > static_cast<Int>(m.x.size())) continue;
      const auto v = static_cast<std::size_t>(l.position - 1);
      const auto g = static_cast<std::size_t>(s.global[i][v] - 1);
      if (!s.system.fixed[g]) continue;
      const double value = s.conversion[i][v](x[g]);
      const kit::Instance::Limit::Side side = l.side(value);
      if (side == kit::Instance::Limit::Side::within) continue;
      char held[64];
      std::snprintf(held, sizeof held, "%.6g", value);
      fail(st, m.name() + "." + m.labels[v] + " is held at " + held + unit_after(m, l.position) + ", " +
                   outside_text(m, l, side) + ": " + l.rule);
    }
  }
}

// Before a solve: start values for the variables that have none, from each instance's inlets,
// then the values each instance's rows define from the stated ones (kit/flowsheet_start.h); says
// what each instance took. Returns the labels of the variables that still have no value.
std::vector<std::string> start_unset(const kit::Flowsheet::Stacked& s, std::vector<double>& x) {
  const kit::SolveStart start = kit::start_solve(s, x);
  auto listed = [](const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k)
      text += (k == 0 ? "" : k + 1 == items.size() ? " and " : ", ") + items[k];
    return text;
  };
  for (std::size_t i = 0; i < s.members.size(); ++i) {
    const kit::SolveStart::Started& m = start.members[i];
    const std::string& name = s.members[i]->name();
    if (!m.from_inlets.empty())
      std::printf("solve: %s's %s started from its inlets (%lld %s without a value)\n", name.c_str(),
                  listed(m.from_inlets).c_str(), static_cast<long long>(m.count),
                  m.count == 1 ? "variable" : "variables");
    if (!m.implied.empty()) {
      std::string changed;
      for (const std::string& l : m.implied) changed += (changed.empty() ? "" : ", ") + l;
      std::printf("solve: %s's %s set as its rows define them from the values stated\n", name.c_str(),
                  changed.c_str());
    }
  }
  // A held variable keeps its value through the solve: one the case never gave holds 0, which
  // the solve meets as readily as any other value (a split fraction at 0 sends the whole feed
  // elsewhere), so the answer rests on a value nobody stated. One that no row reads (a reserved
  // slot) changes nothing and is not named.
  std::vector<bool> in_rows(static_cast<std::size_t>(s.system.nvar), false);
  for (Int v : s.system.pattern_cols)
    if (v >= 1 && v <= s.system.nvar) in_rows[static_cast<std::size_t>(v - 1)] = true;
  std::vector<std::string> unset, held;
  for (Int g : start.unset) {
    unset.push_back(host::variable_label(s.system, g));
    const auto v = static_cast<std::size_t>(g - 1);
    if (s.system.fixed[v] && in_rows[v]) held.push_back(unset.back());
  }
  if (!held.empty())
    std::printf("solve: held without a value, so at 0: %s (give a value with model value, model stream, model "
                "inlet or model outlet)\n",
                listed(held).c_str());
  return unset;
}

int solve_model(Session& session, const Statement& st) {
  if (session.flowsheet.empty()) fail(st, "nothing to solve: " + no_model_text(session));
  std::vector<kit::Member*> members;
  kit::Flowsheet::Stacked stacked;
  try {
    members = session.flowsheet.select(model_names(st));
    stacked = session.flowsheet.stack(members);
  } catch (const std::runtime_error& e) {
    fail(st, e.what());
  }
  Int errors = 0;
  for (const auto& info : stacked.structure) errors += info.errors;
  host::NewtonOptions o;
  solving::read_settings(st, stacked.system, o);
  std::vector<double> x = stacked.x;
  refuse_held_outside_limits(st, stacked, x);
  const std::vector<std::string> unset = start_unset(stacked, x);
  solving::solve_printed(st, stacked.system, o, x, unset);
  session.flowsheet.scatter(stacked, x);
  for (kit::Member* m : members) m->solved = true;
  for (kit::Member* m : members) {
    const ReportText r = take_report(*m->instance, m->x.data());
    errors += r.errors;
    print_text(r.text);
    const kit::Closures c = kit::check_balances(*m->instance, m->x);
    std::printf("%s", kit::closure_lines(m->name(), c).c_str());
    errors += c.errors;
    say_unmet_targets(*m);
    session.unphysical += say_unphysical(*m);
    say_design_warnings(*m);
    session.unphysical += say_streams_in_another_phase(*m, errors);
    session.reported[m] = {m->x, !r.text.empty()};
  }
  return static_cast<int>(errors);
}

}  // namespace

int solve(Session& session, const Statement& st) {
  if (session.last_setup == "model") return solve_model(session, st);
  if (session.last_setup == "flash" && session.flash_block)
    return solve_flash(st, *session.flash_block, session.flash_block_solved);
  fail(st, "nothing to solve: no \"flash\", \"model\" or \"column evaluate\" statement before it");
}

}  // namespace qrorb::run
