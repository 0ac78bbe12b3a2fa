#include "kit/inlet_start.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>

#include "kit/flash_block_start.h"
#include "kit/stream_properties.h"
#include "kit/tp_flash.h"
#include "kit/variable_units.h"

namespace qrorb::kit {
namespace {

std::string side_name(const std::string& name) {
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

std::string last_name_word(const std::string& name) {
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

// The mixed inlets of a side, and their flash.
struct InletMix {
  double flow = 0.0, t = 0.0, p = 0.0;
  std::vector<Int> ids;
  std::vector<double> z;  // by ids
  std::string flow_unit, t_unit, p_unit;
  std::optional<TpSplit> split;  // none without property options, or where the calls count errors
};

// The streams of a side: the inlets mixed, the mixed stream the instance forms inside (an inlet
// its balances leave out), the outlets.
struct StreamSide {
  std::vector<const Stream*> inlets, inside, outlets;
};

// Fractions of a composition given by the mix's ids, over other ids, normalised.
std::vector<double> fractions_over(const std::vector<Int>& from_ids, const std::vector<double>& from,
                                   const std::vector<Int>& to_ids) {
  std::vector<double> out(to_ids.size(), 0.0);
  for (std::size_t i = 0; i < to_ids.size(); ++i) {
    const auto at = std::find(from_ids.begin(), from_ids.end(), to_ids[i]);
    if (at != from_ids.end()) out[i] = from[static_cast<std::size_t>(at - from_ids.begin())];
  }
  const double sum = std::accumulate(out.begin(), out.end(), 0.0);
  if (sum > 0.0)
    for (double& v : out) v /= sum;
  return out;
}

class InletRule {
 public:
  InletRule(Instance& instance, const std::vector<std::string>& labels, const std::vector<std::string>& units,
            const std::vector<double>& x, const std::vector<bool>& known)
      : instance_(instance), labels_(labels), units_(units), x_(x), known_(known) {}

  std::vector<std::pair<Int, double>> run();

 private:
  bool valid(Int pos) const { return pos >= 1 && pos <= static_cast<Int>(x_.size()); }
  bool has(Int pos) const { return valid(pos) && known_[static_cast<std::size_t>(pos - 1)]; }
  double at(Int pos) const { return x_[static_cast<std::size_t>(pos - 1)]; }
  std::string unit(Int pos) const {
    return valid(pos) && static_cast<std::size_t>(pos) <= units_.size() ? units_[static_cast<std::size_t>(pos - 1)]
                                                                        : std::string();
  }
  bool fractions(const Stream& s) const {
    for (std::size_t i = 0; i < s.ids.size(); ++i)
      if (unit(s.comp + static_cast<Int>(i)) != kDimensionless) return false;
    return s.comp > 0 && !s.ids.empty();
  }
  bool wanted(Int pos) const { return valid(pos) && !known_[static_cast<std::size_t>(pos - 1)]; }
  void put(Int pos, double v) {
    if (wanted(pos) && std::isfinite(v) && started_.emplace(pos, v).second) out_.emplace_back(pos, v);
  }
  Int position(const std::string& label) const {
    const auto it = position_.find(label);
    return it == position_.end() ? 0 : it->second;
  }

  std::optional<InletMix> mix(const std::vector<const Stream*>& inlets) const;
  void start_stream(const Stream& s, const InletMix& m, double flow, const std::vector<double>& z);
  void start_block(const std::string& prefix, const InletMix& m, const std::vector<const Stream*>& lists);

  Instance& instance_;
  const std::vector<std::string>& labels_;
  const std::vector<std::string>& units_;
  const std::vector<double>& x_;
  const std::vector<bool>& known_;
  std::vector<Int>* thermo_ = nullptr;
  std::map<std::string, Int> position_;
  std::map<Int, double> started_;
  std::vector<std::pair<Int, double>> out_;
};

std::optional<InletMix> InletRule::mix(const std::vector<const Stream*>& inlets) const {
  if (inlets.empty()) return std::nullopt;
  InletMix m;
  m.flow_unit = unit(inlets.front()->flow), m.t_unit = unit(inlets.front()->temp),
  m.p_unit = unit(inlets.front()->pres);
  std::map<Int, double> amount;  // flow-weighted fraction of each component
  double t_sum = 0.0, weights = 0.0, total = 0.0;
  m.p = HUGE_VAL;
  for (const Stream* s : inlets) total += has(s->flow) ? std::max(at(s->flow), 0.0) : 0.0;
  for (const Stream* s : inlets) {
    if (!has(s->flow) || !has(s->temp) || !has(s->pres) || !fractions(*s)) return std::nullopt;
    if (unit(s->flow) != m.flow_unit || unit(s->temp) != m.t_unit || unit(s->pres) != m.p_unit) return std::nullopt;
    // Inlets of no flow at all are weighed alike.
    const double w = total > 0.0 ? std::max(at(s->flow), 0.0) : 1.0;
    for (std::size_t i = 0; i < s->ids.size(); ++i) {
      const Int pos = s->comp + static_cast<Int>(i);
      if (!has(pos)) return std::nullopt;
      if (std::find(m.ids.begin(), m.ids.end(), s->ids[i]) == m.ids.end()) m.ids.push_back(s->ids[i]);
      amount[s->ids[i]] += w * at(pos);
    }
    m.flow += at(s->flow);
    t_sum += w * at(s->temp), weights += w;
    m.p = std::min(m.p, at(s->pres));
  }
  m.t = t_sum / weights;
  for (Int id : m.ids) m.z.push_back(amount[id]);
  m.z = fractions_over(m.ids, m.z, m.ids);
  if (thermo_ != nullptr && m.p > 0.0 && std::accumulate(m.z.begin(), m.z.end(), 0.0) > 0.0) {
    Int err = 0;
    TpSplit split = tp_flash(*thermo_, m.ids, m.z, m.t, m.p, err);
    if (err == 0 && (split.converged || split.phase != 0)) m.split = std::move(split);
  }
  return m;
}

void InletRule::start_stream(const Stream& s, const InletMix& m, double flow, const std::vector<double>& z) {
  if (!fractions(s) || unit(s.flow) != m.flow_unit || unit(s.temp) != m.t_unit || unit(s.pres) != m.p_unit) return;
  const std::vector<double> own = fractions_over(m.ids, z, s.ids);
  put(s.flow, flow), put(s.temp, m.t), put(s.pres, m.p);
  for (std::size_t i = 0; i < own.size(); ++i) put(s.comp + static_cast<Int>(i), own[i]);
  if (!m.split || !(wanted(s.enth) || wanted(s.mvol))) return;
  Int err = 0;
  const auto [h, v] = s.phase == 0 ? flashed_properties(*thermo_, s.ids, own, m.t, m.p, err)
                                   : phase_properties(*thermo_, s.phase_code(), s.ids, own, m.t, m.p, err);
  if (err == 0) put(s.enth, h), put(s.mvol, v);
}

void InletRule::start_block(const std::string& prefix, const InletMix& m, const std::vector<const Stream*>& lists) {
  const std::string block = prefix + "FLASH.";
  auto pos = [&](const std::string& word) { return position(block + word); };
  const std::size_t nc = flash_block_components(labels_, prefix);
  // The block's components: the list of a stream of its side (else of the instance) as long as
  // its own.
  const Stream* list = nullptr;
  for (const Stream* s : lists)
    if (s->ids.size() == nc && list == nullptr) list = s;
  auto in = [&](const char* word, const std::string& u) { return pos(word) == 0 || unit(pos(word)) == u; };
  if (nc == 0 || list == nullptr || thermo_ == nullptr || !(m.p > 0.0) || !in("VMOLE", m.flow_unit) ||
      !in("VTEMP", m.t_unit) || !in("VPRES", m.p_unit))
    return;
  FlashFeed feed;
  feed.ids = list->ids, feed.z = fractions_over(m.ids, m.z, list->ids);
  feed.flow = m.flow, feed.t = m.t, feed.p = m.p;
  const FlashBlockStart started = flash_block_start(labels_, prefix, *thermo_, feed);
  for (const auto& [at, value] : started.slots) put(at, value);
}

std::vector<std::pair<Int, double>> InletRule::run() {
  thermo_ = instance_.thermo_options();
  for (std::size_t i = 0; i < labels_.size(); ++i) position_.emplace(labels_[i], static_cast<Int>(i) + 1);
  const std::vector<Stream> streams = instance_.streams();
  const std::vector<std::string> left_out = instance_.balances().excluded;
  std::map<std::string, StreamSide> sides;
  std::vector<const Stream*> inlets, all;
  for (const Stream& s : streams) {
    if (s.substream != 1) continue;
    const bool inside = std::find(left_out.begin(), left_out.end(), s.name) != left_out.end();
    StreamSide& side = sides[side_name(s.name)];
    if (s.inlet && !inside)
      side.inlets.push_back(&s), inlets.push_back(&s);
    else
      (s.inlet ? side.inside : side.outlets).push_back(&s);
    all.push_back(&s);
  }
  const std::optional<InletMix> whole = mix(inlets);
  // Each flash block from its side's mix: "HOT.FLASH." the side HOT, "FLASH." the side "", a
  // block of a side without streams ("SUCTION.FLASH.") the instance's. A block is found by its
  // split's label. The blocks first: where a block's phases are the outlets, the outlets' fractions
  // are its slots and take the initialisation flash's compositions with their fugacity
  // coefficients.
  static const std::string kSplit = "FLASH.VFRAC";
  for (const std::string& label : labels_) {
    if (label.size() < kSplit.size() || label.compare(label.size() - kSplit.size(), kSplit.size(), kSplit) != 0)
      continue;
    const std::string prefix = label.substr(0, label.size() - kSplit.size());
    if (!prefix.empty() && prefix.back() != '.') continue;
    const auto side = sides.find(prefix.empty() ? std::string() : prefix.substr(0, prefix.size() - 1));
    const bool own = side != sides.end() && !side->second.inlets.empty();
    const std::optional<InletMix> m = own ? mix(side->second.inlets) : whole;
    if (!m) continue;
    std::vector<const Stream*> lists;
    if (side != sides.end()) {
      lists = side->second.outlets;
      lists.insert(lists.end(), side->second.inlets.begin(), side->second.inlets.end());
    }
    lists.insert(lists.end(), all.begin(), all.end());
    start_block(prefix, *m, lists);
  }
  for (const auto& [name, side] : sides) {
    const std::optional<InletMix> m = side.inlets.empty() ? whole : mix(side.inlets);
    if (!m) continue;
    // The flash block's phase outlets take its phases; the others share the mix.
    std::size_t sharing = 0;
    for (const Stream* s : side.outlets) {
      const std::string w = last_name_word(s->name);
      sharing += w != "VAP" && w != "LIQ" && w != "WAT";
    }
    for (const Stream* s : side.inside) start_stream(*s, *m, m->flow, m->z);
    for (const Stream* s : side.outlets) {
      const std::string w = last_name_word(s->name);
      if (w == "WAT") continue;
      if ((w == "VAP" || w == "LIQ") && !m->split) continue;
      if (w == "VAP")
        start_stream(*s, *m, m->flow * m->split->vfrac, m->split->y);
      else if (w == "LIQ")
        start_stream(*s, *m, m->flow * (1.0 - m->split->vfrac), m->split->x);
      else
        start_stream(*s, *m, m->flow / static_cast<double>(sharing), m->z);
    }
  }
  return out_;
}

}  // namespace

std::vector<std::pair<Int, double>> inlet_start(Instance& instance, const std::vector<std::string>& labels,
                                                const std::vector<std::string>& units, const std::vector<double>& x,
                                                const std::vector<bool>& known) {
  return InletRule(instance, labels, units, x, known).run();
}

}  // namespace qrorb::kit
