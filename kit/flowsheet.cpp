#include "kit/flowsheet.h"

#include <algorithm>
#include <stdexcept>

#include "qrorb/host_differences.hpp"

namespace qrorb::kit {
namespace {

[[noreturn]] void refuse(const std::string& why) { throw std::runtime_error(why); }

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
  m->x.assign(static_cast<std::size_t>(std::max<Int>(m->instance->sizes().nvar, 0)), 0.0);
  m->instance->start(m->x);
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

std::pair<Member*, Int> Flowsheet::root(Member* m, Int v) const {
  for (auto it = shared_.find({m, v}); it != shared_.end(); it = shared_.find({m, v})) std::tie(m, v) = it->second;
  return {m, v};
}

void Flowsheet::share(const std::string& a, const std::string& b) {
  const auto va = variable(a), vb = variable(b);
  if (root(va.first, va.second) == root(vb.first, vb.second)) refuse(a + " and " + b + " are one variable already");
  if (shared_.count({vb.first, vb.second}) != 0) refuse(b + " is shared with another variable already");
  shared_[{vb.first, vb.second}] = va;
  const auto r = root(va.first, va.second);
  vb.first->x[static_cast<std::size_t>(vb.second - 1)] = r.first->x[static_cast<std::size_t>(r.second - 1)];
}

Int Flowsheet::connect(Member& a, const std::string& sa, Member& b, const std::string& sb) {
  const auto as = a.instance->streams(), bs = b.instance->streams();
  if (stream_named(as, sa, 1) == nullptr) refuse("no stream " + a.name() + "." + sa);
  if (stream_named(bs, sb, 1) == nullptr) refuse("no stream " + b.name() + "." + sb);
  const std::string streams = "streams " + a.name() + "." + sa + " and " + b.name() + "." + sb;
  // Every pair is found before any is shared, so that a refused connection shares nothing.
  std::vector<std::pair<std::string, std::string>> pairs;
  for (Int k = 1;; ++k) {
    const Stream* x = stream_named(as, sa, k);
    const Stream* y = stream_named(bs, sb, k);
    if (x == nullptr && y == nullptr) break;
    if (x == nullptr || y == nullptr) refuse(streams + " differ in their substreams");
    auto one = [&](Int p, Int q) {
      if (p <= 0 && q <= 0) return;
      if (p <= 0 || q <= 0) refuse(streams + " differ in their variables");
      pairs.emplace_back(a.name() + "." + a.labels[static_cast<std::size_t>(p - 1)],
                         b.name() + "." + b.labels[static_cast<std::size_t>(q - 1)]);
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
  try {
    for (const auto& [va, vb] : pairs) share(va, vb);
  } catch (...) {
    shared_ = saved;
    for (std::size_t i = 0; i < members_.size(); ++i) members_[i]->x = values[i];
    throw;
  }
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
      const auto neq = static_cast<std::size_t>(std::max<Int>(m.instance->sizes().neq, 0));
      Instance& inst = *m.instance;
      m.entries = host::probe_structure([&inst](std::span<const double> x,
                                                std::span<double> f) { return inst.residuals(x.data(), f.data()); },
                                        m.x, neq, info.errors);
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
    for (Int v = 1; v <= static_cast<Int>(m->x.size()); ++v) {
      const auto r = root(m, v);
      const bool outside = std::find(members.begin(), members.end(), r.first) == members.end();
      // A variable shared with an instance outside the solve is that instance's value, held.
      const auto key = outside ? std::pair<const Member*, Int>{m, v}
                               : std::pair<const Member*, Int>{r.first, r.second};
      auto it = number.find(key);
      if (it == number.end()) {
        it = number.emplace(key, static_cast<Int>(s.x.size()) + 1).first;
        s.x.push_back(r.first->x[static_cast<std::size_t>(r.second - 1)]);
        const std::string& label = r.first->labels[static_cast<std::size_t>(r.second - 1)];
        s.system.var_labels.push_back(r.first->name() + "." + label);
        held.push_back(outside);
      }
      g[static_cast<std::size_t>(v - 1)] = it->second;
    }
    s.global.push_back(std::move(g));
  }
  s.system.nvar = static_cast<Int>(s.x.size());
  // What each member's own specification holds is held too.
  for (std::size_t i = 0; i < members.size(); ++i)
    for (Int v : members[i]->instance->held())
      if (v >= 1 && v <= static_cast<Int>(s.global[i].size()))
        held[static_cast<std::size_t>(s.global[i][static_cast<std::size_t>(v - 1)] - 1)] = true;
  s.system.fixed = held;
  auto patterns = std::make_shared<std::vector<Pattern>>();
  Int rows = 0;
  for (std::size_t i = 0; i < members.size(); ++i) {
    Member& m = *members[i];
    StructureInfo info;
    const auto& entries = structure(m, info);
    s.structure.push_back(info);
    const Sizes sz = m.instance->sizes();
    patterns->push_back(Pattern::coloured(sz.neq, sz.nvar, entries));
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
  // Each member's variables from the global state.
  auto local = [members, global = s.global](std::size_t i, std::span<const double> x) {
    std::vector<double> xl(members[i]->x);
    for (std::size_t v = 0; v < xl.size(); ++v) xl[v] = x[static_cast<std::size_t>(global[i][v] - 1)];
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
  s.system.jacobian = [members, local, offsets, patterns, works](std::span<const double> x, std::span<double> f,
                                                                 std::span<double> values) {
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
      at += p.columns.size();
    }
    return errors;
  };
  return s;
}

void Flowsheet::scatter(const Stacked& s, const std::vector<double>& x) {
  for (std::size_t i = 0; i < s.members.size(); ++i)
    for (std::size_t v = 0; v < s.members[i]->x.size(); ++v)
      s.members[i]->x[v] = x[static_cast<std::size_t>(s.global[i][v] - 1)];
  for (const auto& [at, holder] : shared_) {
    const auto r = root(holder.first, holder.second);
    const_cast<Member*>(at.first)->x[static_cast<std::size_t>(at.second - 1)] =
        r.first->x[static_cast<std::size_t>(r.second - 1)];
  }
}

}  // namespace qrorb::kit
