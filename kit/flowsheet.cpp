#include "kit/flowsheet.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>

#include "kit/physical_bounds.h"

namespace qrorb::kit {
namespace {

[[noreturn]] void refuse(const std::string& why) { throw std::runtime_error(why); }

// A unit as a refusal names it: the word itself, or what an empty one means.
std::string shown_unit(const std::string& unit) { return unit.empty() ? "(no unit stated)" : unit; }

const Stream* stream_named(const std::vector<Stream>& streams, const std::string& name, Int substream) {
  for (const Stream& s : streams)
    if (s.name == name && s.substream == substream) return &s;
  return nullptr;
}

}  // namespace

Int Member::position(const std::string& label) const {
  const auto it = std::find(labels.begin(), labels.end(), label);
  return it == labels.end() ? 0 : static_cast<Int>(it - labels.begin()) + 1;
}

Member& Flowsheet::add(std::unique_ptr<Instance> instance) {
  if (find(instance->name()) != nullptr) refuse("an instance named " + instance->name() + " exists already");
  auto m = std::make_unique<Member>();
  m->instance = std::move(instance);
  const auto n = static_cast<std::size_t>(std::max<Int>(m->instance->sizes().nvar, 0));
  m->x.assign(n, 0.0);
  m->instance->start(m->x);
  // The values the instance's start gives: those it writes over a value no start writes.
  constexpr double kNotStarted = -9.8765432123456789e299;
  std::vector<double> probe(n, kNotStarted);
  m->instance->start(probe);
  m->given.assign(n, false);
  m->stand_in.assign(n, false);
  std::vector<bool>& started = m->instance->start_stands_in() ? m->stand_in : m->given;
  for (std::size_t v = 0; v < n && v < probe.size(); ++v) started[v] = !(probe[v] == kNotStarted);
  m->labels = m->instance->labels();
  m->units = variable_units(*m->instance, m->labels);
  members_.push_back(std::move(m));
  return *members_.back();
}

Member* Flowsheet::find(const std::string& name) {
  for (auto& m : members_)
    if (m->name() == name) return m.get();
  return nullptr;
}

std::pair<Member*, Int> Flowsheet::variable(const std::string& text) {
  const auto dot = text.find('.');
  if (dot != std::string::npos) {
    if (Member* m = find(text.substr(0, dot))) {
      if (const Int v = m->position(text.substr(dot + 1)); v > 0) return {m, v};
      refuse("unknown variable: " + text);
    }
  }
  std::pair<Member*, Int> hit{nullptr, 0};
  for (auto& m : members_) {
    if (const Int v = m->position(text); v > 0) {
      if (hit.first != nullptr) refuse("variable " + text + " of more than one instance: name the instance");
      hit = {m.get(), v};
    }
  }
  if (hit.first == nullptr) refuse("unknown variable: " + text);
  return hit;
}

Flowsheet::Link Flowsheet::root(Member* m, Int v) const {
  Conversion c;
  for (auto it = shared_.find({m, v}); it != shared_.end(); it = shared_.find({m, v})) {
    c = c.after(it->second.conversion);
    m = it->second.member, v = it->second.var;
  }
  return {m, v, c};
}

void Flowsheet::link(const std::pair<Member*, Int>& va, const std::pair<Member*, Int>& vb, const std::string& a,
                     const std::string& b, const Conversion& conversion) {
  const Link ra = root(va.first, va.second), rb = root(vb.first, vb.second);
  if (ra.member == rb.member && ra.var == rb.var) refuse(a + " and " + b + " are one variable already");
  if (shared_.count({vb.first, vb.second}) != 0) refuse(b + " is shared with another variable already");
  shared_[{vb.first, vb.second}] = {va.first, va.second, conversion};
  // b shows a's value in its own unit.
  const Link r = root(vb.first, vb.second);
  vb.first->x[static_cast<std::size_t>(vb.second - 1)] =
      r.conversion(r.member->x[static_cast<std::size_t>(r.var - 1)]);
}

void Flowsheet::share(const std::string& a, const std::string& b) { link(variable(a), variable(b), a, b, {}); }

Int Flowsheet::connect(Member& a, const std::string& sa, Member& b, const std::string& sb,
                       std::vector<std::string>* converted) {
  const auto as = a.instance->streams(), bs = b.instance->streams();
  if (stream_named(as, sa, 1) == nullptr) refuse("no stream " + a.name() + "." + sa);
  if (stream_named(bs, sb, 1) == nullptr) refuse("no stream " + b.name() + "." + sb);
  const std::string streams = "streams " + a.name() + "." + sa + " and " + b.name() + "." + sb;
  // Every pair is found before any is shared, so that a refused connection shares nothing.
  struct Pair {
    Int p, q;
    Conversion conversion;
  };
  std::vector<Pair> pairs;
  for (Int k = 1;; ++k) {
    const Stream* x = stream_named(as, sa, k);
    const Stream* y = stream_named(bs, sb, k);
    if (x == nullptr && y == nullptr) break;
    if (x == nullptr || y == nullptr) refuse(streams + " differ in their substreams");
    auto one = [&](Int p, Int q) {
      if (p <= 0 && q <= 0) return;
      if (p <= 0 || q <= 0) refuse(streams + " differ in their variables");
      // Each family works in its own units: the same text is the same unit; else the registry's
      // conversion, where both are units it converts.
      const std::string& ua = a.units[static_cast<std::size_t>(p - 1)];
      const std::string& ub = b.units[static_cast<std::size_t>(q - 1)];
      if (ua == ub) {
        pairs.push_back({p, q, {}});
        return;
      }
      const auto c = unit_conversion(ua, ub);
      if (!c)
        refuse(streams + ": " + a.name() + "." + a.labels[static_cast<std::size_t>(p - 1)] + " in " + shown_unit(ua) +
               " and " + b.name() + "." + b.labels[static_cast<std::size_t>(q - 1)] + " in " + shown_unit(ub) +
               (unit_conversion(ua, ua) && unit_conversion(ub, ub) ? " do not convert into each other"
                                                                    : " differ, and one is no unit the registry converts"));
      pairs.push_back({p, q, *c});
    };
    one(x->flow, y->flow), one(x->temp, y->temp), one(x->pres, y->pres), one(x->enth, y->enth), one(x->mvol, y->mvol);
    if (x->ids.size() != y->ids.size()) refuse(streams + " hold other components");
    for (std::size_t i = 0; i < x->ids.size(); ++i) {
      const auto at = std::find(y->ids.begin(), y->ids.end(), x->ids[i]);
      if (at == y->ids.end()) refuse(streams + " hold other components");
      one(x->comp + static_cast<Int>(i), y->comp + static_cast<Int>(at - y->ids.begin()));
    }
  }
  if (pairs.empty()) refuse(streams + " have no variables to share");
  // A pair share() refuses (a variable shared already) undoes the pairs shared before it.
  const auto saved = shared_;
  std::vector<std::vector<double>> values;
  for (const auto& m : members_) values.push_back(m->x);
  std::vector<std::string> texts;
  try {
    for (const Pair& pr : pairs) {
      const std::string ta = a.name() + "." + a.labels[static_cast<std::size_t>(pr.p - 1)];
      const std::string tb = b.name() + "." + b.labels[static_cast<std::size_t>(pr.q - 1)];
      link({&a, pr.p}, {&b, pr.q}, ta, tb, pr.conversion);
      if (!pr.conversion.identity())
        texts.push_back(ta + " " + a.units[static_cast<std::size_t>(pr.p - 1)] + " -> " + tb + " " +
                        b.units[static_cast<std::size_t>(pr.q - 1)]);
    }
  } catch (...) {
    shared_ = saved;
    for (std::size_t i = 0; i < members_.size(); ++i) members_[i]->x = values[i];
    throw;
  }
  if (converted != nullptr) *converted = texts;
  return static_cast<Int>(pairs.size());
}

std::vector<Member*> Flowsheet::select(const std::vector<std::string>& names) {
  std::vector<Member*> out;
  if (names.empty()) {
    for (auto& m : members_) out.push_back(m.get());
    return out;
  }
  for (const auto& n : names) {
    Member* m = find(n);
    if (m == nullptr) refuse("no instance named " + n);
    if (std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
  }
  return out;
}

const std::vector<std::pair<Int, Int>>& Flowsheet::structure(Member& m, StructureInfo& info) {
  info.own = m.instance->has_pattern();
  if (!m.has_entries) {
    if (info.own) {
      info.errors += m.instance->pattern(m.entries);
    } else {
      m.entries = m.instance->probed_structure(m.x, info.errors);
    }
    m.has_entries = true;
  }
  return m.entries;
}

Flowsheet::Stacked Flowsheet::stack(const std::vector<Member*>& members) {
  Stacked s;
  s.members = members;
  // Every variable and row is named with its instance ("MIX1.OUT.T", "MIX1 row 3"), one instance
  // or several, so that a statement naming them reads the same in either.
  std::map<std::pair<const Member*, Int>, Int> number;
  std::vector<bool> held;
  for (Member* m : members) {
    std::vector<Int> g(m->x.size(), 0);
    std::vector<Conversion> conv(m->x.size());
    for (Int v = 1; v <= static_cast<Int>(m->x.size()); ++v) {
      const Link r = root(m, v);
      const bool outside = std::find(members.begin(), members.end(), r.member) == members.end();
      // A variable shared with an instance outside the solve is its own value (that instance's,
      // converted), held.
      const auto key = outside ? std::pair<const Member*, Int>{m, v} : std::pair<const Member*, Int>{r.member, r.var};
      const Member* holder = outside ? m : r.member;
      const Int at = outside ? v : r.var;
      auto it = number.find(key);
      if (it == number.end()) {
        it = number.emplace(key, static_cast<Int>(s.x.size()) + 1).first;
        s.x.push_back(holder->x[static_cast<std::size_t>(at - 1)]);
        s.system.var_labels.push_back(holder->name() + "." + holder->labels[static_cast<std::size_t>(at - 1)]);
        // What the variable can physically take: the solver's restart keeps to it.
        s.system.physical_lower.push_back(physical_lower(holder->labels[static_cast<std::size_t>(at - 1)]));
        held.push_back(outside);
        const auto rv = static_cast<std::size_t>(r.var - 1);
        s.given.push_back(r.member->solved || r.member->given[rv]);
        s.stand_in.push_back(!r.member->solved && rv < r.member->stand_in.size() && r.member->stand_in[rv]);
      }
      g[static_cast<std::size_t>(v - 1)] = it->second;
      if (!outside) conv[static_cast<std::size_t>(v - 1)] = r.conversion;
    }
    s.global.push_back(std::move(g));
    s.conversion.push_back(std::move(conv));
  }
  s.system.nvar = static_cast<Int>(s.x.size());
  // What each member declares a variable cannot physically go below (a stream's flow below 0, an
  // absolute temperature or pressure at or below 0), in the stacked variable's unit: the solver's
  // restart keeps to it as it keeps mole fractions at 0 or above.
  for (std::size_t i = 0; i < members.size(); ++i)
    for (const Instance::Limit& l : members[i]->instance->limits()) {
      if (l.position < 1 || l.position > static_cast<Int>(s.global[i].size()) || !(l.low > -HUGE_VAL)) continue;
      const auto v = static_cast<std::size_t>(l.position - 1);
      const Conversion& c = s.conversion[i][v];  // from the stacked variable's unit to the member's
      if (!(c.scale > 0.0)) continue;
      double& low = s.system.physical_lower[static_cast<std::size_t>(s.global[i][v] - 1)];
      low = std::max(low, (l.low - c.offset) / c.scale);
    }
  // What each member's own specification holds is held too.
  for (std::size_t i = 0; i < members.size(); ++i)
    for (Int v : members[i]->instance->held())
      if (v >= 1 && v <= static_cast<Int>(s.global[i].size()))
        held[static_cast<std::size_t>(s.global[i][static_cast<std::size_t>(v - 1)] - 1)] = true;
  s.system.fixed = held;
  auto patterns = std::make_shared<std::vector<Pattern>>();
  // The factor each Jacobian entry takes from its column's conversion (d local / d global), in
  // each member's pattern order; empty for a member without a converted variable.
  auto column_scales = std::make_shared<std::vector<std::vector<double>>>();
  Int rows = 0;
  for (std::size_t i = 0; i < members.size(); ++i) {
    Member& m = *members[i];
    StructureInfo info;
    const auto& entries = structure(m, info);
    s.structure.push_back(info);
    const Sizes sz = m.instance->sizes();
    patterns->push_back(Pattern::coloured(sz.neq, sz.nvar, entries));
    const Pattern& p = patterns->back();
    std::vector<double> scales;
    const auto& conv = s.conversion[i];
    if (std::any_of(conv.begin(), conv.end(), [](const Conversion& c) { return c.scale != 1.0; }))
      for (const Int col : p.columns) scales.push_back(conv[static_cast<std::size_t>(col - p.col_offset - 1)].scale);
    column_scales->push_back(std::move(scales));
    s.row_offset.push_back(rows);
    for (const auto& [r, v] : patterns->back().entries()) {
      s.system.pattern_rows.push_back(rows + r);
      s.system.pattern_cols.push_back(s.global[i][static_cast<std::size_t>(v - 1)]);
    }
    for (Int r = 1; r <= sz.neq; ++r)
      s.system.row_labels.push_back(m.name() + " row " + std::to_string(r));
    rows += sz.neq;
  }
  s.system.nrows = rows;
  // Each member's variables from the global state, each in its member's unit.
  auto local = [members, global = s.global, conversion = s.conversion](std::size_t i, std::span<const double> x) {
    std::vector<double> xl(members[i]->x);
    for (std::size_t v = 0; v < xl.size(); ++v)
      xl[v] = conversion[i][v](x[static_cast<std::size_t>(global[i][v] - 1)]);
    return xl;
  };
  const std::vector<Int> offsets = s.row_offset;
  s.system.residuals = [members, local, offsets](std::span<const double> x, std::span<double> f) {
    Int errors = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
      const std::vector<double> xl = local(i, x);
      errors += members[i]->instance->residuals(xl.data(), f.data() + offsets[i]);
    }
    return errors;
  };
  // One work array per member for every Jacobian call, cleared each time: a fresh one per call
  // costs more in page faults than a large model's passes themselves.
  auto works = std::make_shared<std::vector<std::vector<double>>>(members.size());
  s.system.jacobian = [members, local, offsets, patterns, works, column_scales](
                          std::span<const double> x, std::span<double> f, std::span<double> values) {
    Int errors = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
      const std::vector<double> xl = local(i, x);
      const Pattern& p = (*patterns)[i];
      Instance& inst = *members[i]->instance;
      const Int lwork = inst.work_need(p.ndir);
      std::vector<double>& work = (*works)[i];
      work.assign(static_cast<std::size_t>(std::max<Int>(lwork, 1)), 0.0);
      errors += inst.jacobian(xl.data(), f.data() + offsets[i], values.data() + at, p, work.data(), lwork);
      // The chain rule through each converted variable: d F / d unknown = d F / d local x scale.
      const std::vector<double>& scales = (*column_scales)[i];
      for (std::size_t k = 0; k < scales.size(); ++k) values[at + k] *= scales[k];
      at += p.columns.size();
    }
    return errors;
  };
  return s;
}

void Flowsheet::scatter(const Stacked& s, const std::vector<double>& x) {
  for (std::size_t i = 0; i < s.members.size(); ++i)
    for (std::size_t v = 0; v < s.members[i]->x.size(); ++v)
      s.members[i]->x[v] = s.conversion[i][v](x[static_cast<std::size_t>(s.global[i][v] - 1)]);
  for (const auto& entry : shared_) {
    const Link r = root(const_cast<Member*>(entry.first.first), entry.first.second);
    const_cast<Member*>(entry.first.first)->x[static_cast<std::size_t>(entry.first.second - 1)] =
        r.conversion(r.member->x[static_cast<std::size_t>(r.var - 1)]);
  }
}

}  // namespace qrorb::kit
