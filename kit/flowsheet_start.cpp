#include "kit/flowsheet_start.h"

#include <algorithm>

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

}  // namespace

SolveStart start_solve(const Flowsheet::Stacked& s, std::vector<double>& x) {
  SolveStart out;
  out.members.resize(s.members.size());
  std::vector<bool> known = s.given;
  auto is_held = [&s](Int g) { return s.system.fixed[static_cast<std::size_t>(g - 1)]; };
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
      for (const auto& [pos, value] : inlet_start(*m.instance, m.labels, m.units, local, local_known)) {
        const Int g = s.global[i][static_cast<std::size_t>(pos - 1)];
        if (known[static_cast<std::size_t>(g - 1)] || is_held(g)) continue;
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
    for (const auto& [pos, value] : m.instance->implied_start(local)) {
      if (pos < 1 || pos > static_cast<Int>(local.size())) continue;
      const auto v = static_cast<std::size_t>(pos - 1);
      const Int g = s.global[i][v];
      if (is_held(g)) continue;
      known[static_cast<std::size_t>(g - 1)] = true;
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
