#include "kit/flowsheet_start.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "kit/inlet_start.h"

namespace qrorb::kit {
namespace {

// The stream or block a label belongs to: its text before the last dot outside parentheses.
std::string owner_of(const std::string& label) {
  const std::string head = label.substr(0, label.find('('));
  const auto dot = head.rfind('.');
  return dot == std::string::npos ? label : head.substr(0, dot);
}

// A member's values in its own units: a variable connected to another instance's is that
// unknown through the connection's conversion.
std::vector<double> local_values(const Flowsheet::Stacked& s, std::size_t i, const std::vector<double>& x) {
  std::vector<double> local(s.global[i].size());
  for (std::size_t v = 0; v < local.size(); ++v)
    local[v] = s.conversion[i][v](x[static_cast<std::size_t>(s.global[i][v] - 1)]);
  return local;
}

// Sets member i's variable (1-based) to a value in its own unit.
void set_local(const Flowsheet::Stacked& s, std::size_t i, Int pos, double value, std::vector<double>& x) {
  const auto v = static_cast<std::size_t>(pos - 1);
  const Conversion& c = s.conversion[i][v];
  x[static_cast<std::size_t>(s.global[i][v] - 1)] = c.identity() ? value : (value - c.offset) / c.scale;
}

// Whether each of member i's variables is held by the solve.
std::vector<bool> local_held(const Flowsheet::Stacked& s, std::size_t i) {
  std::vector<bool> held(s.global[i].size());
  for (std::size_t v = 0; v < held.size(); ++v) held[v] = s.system.fixed[static_cast<std::size_t>(s.global[i][v] - 1)];
  return held;
}

// Whether a start may give the variable at a 1-based position a value: one of the instance's, not held.
bool may_take(Int pos, const std::vector<bool>& held) {
  return pos >= 1 && pos <= static_cast<Int>(held.size()) && !held[static_cast<std::size_t>(pos - 1)];
}

}  // namespace

std::vector<std::pair<Int, double>> start_from_inlets(Instance& instance, const std::vector<std::string>& labels,
                                                      const std::vector<std::string>& units,
                                                      const std::vector<double>& x, const std::vector<bool>& known,
                                                      const std::vector<bool>& held) {
  std::vector<std::pair<Int, double>> taken;
  for (const auto& [pos, value] : inlet_start(instance, labels, units, x, known))
    if (may_take(pos, held) && static_cast<std::size_t>(pos) <= known.size() && !known[static_cast<std::size_t>(pos - 1)])
      taken.emplace_back(pos, value);
  return taken;
}

std::vector<std::pair<Int, double>> start_from_rows(Instance& instance, const std::vector<double>& x,
                                                    const std::vector<bool>& held) {
  std::vector<std::pair<Int, double>> taken;
  for (const auto& [pos, value] : instance.implied_start(x))
    if (may_take(pos, held)) taken.emplace_back(pos, value);
  return taken;
}

SolveStart start_solve(const Flowsheet::Stacked& s, std::vector<double>& x) {
  SolveStart out;
  out.members.resize(s.members.size());
  std::vector<bool> known = s.given;
  for (bool gained = true; gained;) {
    gained = false;
    for (std::size_t i = 0; i < s.members.size(); ++i) {
      Member& m = *s.members[i];
      if (m.solved) continue;
      const std::vector<double> local = local_values(s, i, x);
      std::vector<bool> local_known(local.size());
      for (std::size_t v = 0; v < local.size(); ++v)
        local_known[v] = known[static_cast<std::size_t>(s.global[i][v] - 1)];
      SolveStart::Started& started = out.members[i];
      for (const auto& [pos, value] :
           start_from_inlets(*m.instance, m.labels, m.units, local, local_known, local_held(s, i))) {
        // Two of the member's variables may be one unknown: the first value started stands.
        const Int g = s.global[i][static_cast<std::size_t>(pos - 1)];
        if (known[static_cast<std::size_t>(g - 1)]) continue;
        set_local(s, i, pos, value, x);
        known[static_cast<std::size_t>(g - 1)] = true;
        gained = true;
        ++started.count;
        const std::string owner = owner_of(m.labels[static_cast<std::size_t>(pos - 1)]);
        if (std::find(started.from_inlets.begin(), started.from_inlets.end(), owner) == started.from_inlets.end())
          started.from_inlets.push_back(owner);
      }
    }
  }
  for (std::size_t i = 0; i < s.members.size(); ++i) {
    Member& m = *s.members[i];
    if (m.solved) continue;
    const std::vector<double> local = local_values(s, i, x);
    for (const auto& [pos, value] : start_from_rows(*m.instance, local, local_held(s, i))) {
      const auto v = static_cast<std::size_t>(pos - 1);
      known[static_cast<std::size_t>(s.global[i][v] - 1)] = true;
      if (local[v] == value) continue;
      set_local(s, i, pos, value, x);
      out.members[i].implied.push_back(m.labels[v]);
    }
  }
  for (std::size_t g = 0; g < known.size(); ++g)
    if (!known[g] && !(g < s.stand_in.size() && s.stand_in[g])) out.unset.push_back(static_cast<Int>(g) + 1);
  return out;
}

}  // namespace qrorb::kit
