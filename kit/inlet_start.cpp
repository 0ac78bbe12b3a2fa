#include "kit/inlet_start.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <optional>

#include "kit/chemistry_words.h"
#include "kit/defined_values.h"
#include "kit/electrolyte_start.h"
#include "kit/flash_block_start.h"
#include "kit/inlet_fill.h"
#include "kit/options.h"
#include "kit/solid_block_start.h"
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

// Whether the rows give the stream a flash block describes its side's inlets' enthalpy: the
// stream a mixing block forms of them (the block it names: the inlets mix without work or heat),
// or an outlet that says so (Stream::inlets_enthalpy: a pump's, whose work the start does not
// know and which on a liquid is some tens of Btu/lbmol).
bool holds_inlets_enthalpy(const Stream* described, const std::string& prefix) {
  return described != nullptr &&
         ((!prefix.empty() && described->flash_block == prefix) || described->inlets_enthalpy);
}

// Whether a flashed stream names its own flash block (Stream::flash_block) and that block flashes
// at the vapour-liquid code without free water, the flash a search on the inlets' enthalpy
// (at_enthalpy) takes.
bool names_vapour_liquid_block(const Stream& s) {
  return !s.flash_block.empty() && s.flash_code == 0 && s.free_water <= 0;
}

// The mixed inlets of a side, and their flash.
struct InletMix {
  double flow = 0.0, t = 0.0, p = 0.0;
  double h = NAN;  // the inlets' enthalpies weighed by flow; NaN where an inlet has none
  // An inlet is given as one phase that its flash does not find at its own state (a liquid above
  // its bubble point): the flash at the mix's temperature does not hold the enthalpy it brings.
  bool off_flash = false;
  // The state is the one where the flash meets h (at_enthalpy), not the inlets' temperature.
  bool at_enthalpy = false;
  // The state is the side's mixed stream's, where its mixing block's split holds h (a split of
  // three phases or beside free water, which the vapour-liquid flash there need not meet): a stream
  // started there takes h as its enthalpy, as the mixed stream does.
  bool mixed_state = false;
  std::vector<Int> ids;
  std::vector<double> z;  // by ids
  std::string flow_unit, t_unit, p_unit;
  std::optional<TpSplit> split;  // none without property options, or where the calls count errors
};

// The streams of a side: the inlets mixed, the streams its balances leave out (the mixed stream
// the instance forms inside, an outlet's copy or its true species: each carries the whole mix),
// the outlets that share the mix.
struct StreamSide {
  std::vector<const Stream*> inlets, inside, outlets;
};

// Values of a composition given by the mix's ids, over other ids (0 for an id the mix lacks).
std::vector<double> values_over(const std::vector<Int>& from_ids, const std::vector<double>& from,
                                const std::vector<Int>& to_ids) {
  std::vector<double> out(to_ids.size(), 0.0);
  for (std::size_t i = 0; i < to_ids.size(); ++i) {
    const auto at = std::find(from_ids.begin(), from_ids.end(), to_ids[i]);
    if (at != from_ids.end()) out[i] = from[static_cast<std::size_t>(at - from_ids.begin())];
  }
  return out;
}

// Fractions of a composition given by the mix's ids, over other ids, normalised.
std::vector<double> fractions_over(const std::vector<Int>& from_ids, const std::vector<double>& from,
                                   const std::vector<Int>& to_ids) {
  std::vector<double> out = values_over(from_ids, from, to_ids);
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
  // The mix's split at its temperature and pressure (none where the flash fails).
  void flash(InletMix& m) const;
  // Whether an inlet given as one phase is another, or two, by its flash at its state; false where
  // that flash fails.
  bool off_its_flash(const Stream& s) const;
  // The component the side's flashed outlet sets apart as free water (0: none).
  Int side_free_water(const Stream& s) const;
  // The mix as the side's flashed outlet leaves: at the mix's enthalpy, let down to the pressure
  // the outlet has where that is stated and below the mix's (a valve's drop), and at the mix's
  // pressure where an inlet lies off its flash (the enthalpy the inlets bring, which the outlet's
  // rows keep but for the heat or work the start does not know); else, where the side's mixing
  // block started at the temperature where its split holds the inlets' enthalpy, the mix there
  // (the mixed stream's state); the mix itself otherwise (a rise in pressure takes work the start
  // does not know).
  InletMix outlet_mix(const InletMix& m, const std::string& side, const std::vector<const Stream*>& outlets) const;
  // The mix at pressure p where the flash meets its enthalpy (itself where none does).
  InletMix at_enthalpy(const InletMix& m, double p) const;
  void start_stream(const Stream& s, const InletMix& m, double flow, const std::vector<double>& z);
  // A flash with entrainment's phase outlet (VAP or LIQ) from the mix's split, as the block's
  // outlet rows form it: its phase less the fraction entrained out of it, plus the fraction of the
  // other phase entrained into it. An outlet the split leaves empty but a fraction fills (a
  // liquid's carry-over into the vapour outlet of an all-liquid feed) starts with that flow, so
  // that its composition rows (the flow times each mole fraction) do not all start at 0.
  void start_phase_outlet(const Stream& s, const InletMix& m, const std::string& side, bool vapour);
  // The stated fraction of the side's flash block under the entrainment word (its first
  // substream's), 0 where the block has none or its value is not a fraction.
  double entrained(const std::string& side, const std::string& word) const;
  // Whether the instance's option of the entrainment word is below 0: the whole phase goes over
  // (the block places no fraction), the phase has no outlet of its own, and so nothing is
  // entrained into it.
  bool whole_phase(const std::string& word) const;
  // The further substreams (a solid's) of a side's mixed streams from the inlets' same substream:
  // its component flows summed, at the first substream's mixed temperature and pressure, its
  // enthalpy and volume the solid's there. Without it the substream keeps generic values the rows
  // put far from the mix. A class's "MIXED" substream named after the first is no solid: its rows
  // take the stream's phase code, so it is left as it is.
  void start_further_substreams(const StreamSide& further, const InletMix& first);
  // The flow and fractions of a further substream mixed: its inlets' same substream, their
  // component flows summed over its own list; none where an inlet lacks a value or its units
  // differ from the first substream's, or no inlet carries it.
  struct FurtherMix {
    double flow = 0.0;
    std::vector<double> z;  // by the mixed substream's ids
  };
  std::optional<FurtherMix> further_mix(const std::vector<const Stream*>& inlets, const Stream& mixed,
                                        const InletMix& first) const;
  // The mix at the temperature where an unflashed stream formed of the side's inlets without heat
  // or work (Stream::mixes_inlets), by its own property call, and its further substreams formed
  // beside it by theirs, hold the enthalpy all the inlets bring at the mix's pressure: the whole
  // flow's, as the mixing's energy balance takes it. A stream whose rows blend a solid into it
  // (Stream::solid) is filled as they blend it, and is the one held where the side has it: the
  // streams that copy its enthalpy carry that blend, not their own call's. The mix itself where
  // the side has no such stream, an inlet lacks its enthalpy or no temperature is found. Started
  // at the inlets' mean temperature instead, such a stream (a vapour formed of liquids) can lie a
  // long way from its solution, across an edge where its call's root vanishes.
  InletMix held_mix(const InletMix& m, const StreamSide& side, const StreamSide* further) const;
  // The block under prefix from the mix, flashed at the code of the stream it describes (none: at
  // the vapour-liquid code, without free water).
  // With a solid (its components; empty: none), which every flash block of a stream carrying one
  // holds out of both fluid phases, the block splits the fluid left beside it.
  // The temperature the block started at where its split holds the mix's enthalpy (none else).
  std::optional<double> start_block(const std::string& prefix, const InletMix& m,
                                    const std::vector<const Stream*>& lists, const Stream* described,
                                    const std::vector<Int>& solid_ids);

  Instance& instance_;
  const std::vector<std::string>& labels_;
  const std::vector<std::string>& units_;
  const std::vector<double>& x_;
  const std::vector<bool>& known_;
  // The slots of the started blocks' electrolyte chemistry that their rows define, from the
  // values started.
  void settle_electrolyte_blocks();

  std::vector<Stream> streams_;
  std::vector<Int>* thermo_ = nullptr;
  std::vector<std::string> electrolyte_blocks_;
  std::map<std::string, Int> position_;
  std::map<Int, double> started_;
  // The temperature each side's mixing block started at where its split holds the inlets'
  // enthalpy (the mixed stream's, by side name).
  std::map<std::string, double> mixed_t_;
  std::vector<std::pair<Int, double>> out_;
};

std::optional<InletMix> InletRule::mix(const std::vector<const Stream*>& inlets) const {
  if (inlets.empty()) return std::nullopt;
  InletMix m;
  m.flow_unit = unit(inlets.front()->flow), m.t_unit = unit(inlets.front()->temp),
  m.p_unit = unit(inlets.front()->pres);
  std::map<Int, double> amount;  // flow-weighted fraction of each component
  // The temperatures (and enthalpies) weighed as offsets from the first inlet's, so that one inlet
  // (or inlets at one temperature) gives its temperature exactly: a rounding off it would start
  // every temperature change the rows define at some 1e-14 instead of 0, a scale no solve can take
  // a step from.
  double t_sum = 0.0, h_sum = 0.0, weights = 0.0, total = 0.0;
  const double t_ref = has(inlets.front()->temp) ? at(inlets.front()->temp) : 0.0;
  const double h_ref = has(inlets.front()->enth) ? at(inlets.front()->enth) : 0.0;
  bool enthalpies = true;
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
    t_sum += w * (at(s->temp) - t_ref), weights += w;
    enthalpies = enthalpies && has(s->enth) && unit(s->enth) == unit(inlets.front()->enth);
    if (enthalpies) h_sum += w * (at(s->enth) - h_ref);
    if (enthalpies) m.off_flash = m.off_flash || off_its_flash(*s);
    m.p = std::min(m.p, at(s->pres));
  }
  m.t = t_ref + t_sum / weights;
  if (enthalpies) m.h = h_ref + h_sum / weights;
  for (Int id : m.ids) m.z.push_back(amount[id]);
  m.z = fractions_over(m.ids, m.z, m.ids);
  flash(m);
  return m;
}

void InletRule::flash(InletMix& m) const {
  m.split.reset();
  if (thermo_ != nullptr && m.p > 0.0 && std::accumulate(m.z.begin(), m.z.end(), 0.0) > 0.0) {
    Int err = 0;
    TpSplit split = tp_flash(*thermo_, m.ids, m.z, m.t, m.p, err);
    if (err == 0 && (split.converged || split.phase != 0)) m.split = std::move(split);
  }
}

bool InletRule::off_its_flash(const Stream& s) const {
  // A stream given as one phase, its enthalpy that phase's alone (no solid blended into it).
  if (thermo_ == nullptr || s.phase == 0 || !s.solid.empty() || !fractions(s) || !(at(s.pres) > 0.0)) return false;
  std::vector<double> z;
  for (std::size_t i = 0; i < s.ids.size(); ++i) z.push_back(at(s.comp + static_cast<Int>(i)));
  if (!(std::accumulate(z.begin(), z.end(), 0.0) > 0.0)) return false;
  // Where the side's flashed outlet sets its water apart as free water, the stream is judged by
  // that flash: the water it drops is the block's free water, not a phase the given one lacks (a
  // vapour given with water beside free water), and the block's own start holds it.
  const auto water = std::find(s.ids.begin(), s.ids.end(), side_free_water(s));
  if (water != s.ids.end()) {
    FlashFeed feed;
    feed.ids = s.ids, feed.z = z, feed.flow = 1.0, feed.t = at(s.temp), feed.p = at(s.pres);
    feed.water = static_cast<Int>(water - s.ids.begin()) + 1;
    const InitialisationFlash f = initialisation_flash(*thermo_, feed);
    if (f.errors != 0) return false;
    const bool vapour = f.vapour.mole > 0.0, liquid = f.liquid.mole > 0.0;
    return vapour == liquid || (vapour ? 1 : -1) != s.phase_code();
  }
  Int err = 0;
  const TpSplit split = tp_flash(*thermo_, s.ids, z, at(s.temp), at(s.pres), err);
  return err == 0 && (split.converged || split.phase != 0) && split.phase != s.phase_code();
}

Int InletRule::side_free_water(const Stream& s) const {
  for (const Stream& o : streams_)
    if (!o.inlet && o.phase == 0 && o.substream == 1 && side_name(o.name) == side_name(s.name)) {
      const auto fw = static_cast<std::size_t>(o.free_water);
      if (fw >= 1 && fw <= o.ids.size()) return o.ids[fw - 1];
    }
  // Else the free water the side's block lays out (kit/flash_block_start.h, block_code).
  const std::string side = side_name(s.name);
  const BlockCode code = block_code(FlashBlockLabels(labels_, side.empty() ? side : side + "."), s.ids);
  const auto fw = static_cast<std::size_t>(code.water);
  return fw >= 1 && fw <= s.ids.size() ? s.ids[fw - 1] : 0;
}

InletMix InletRule::outlet_mix(const InletMix& m, const std::string& side,
                               const std::vector<const Stream*>& outlets) const {
  // The side's flashed outlet, the stream its flash block describes, and its stated pressure.
  bool flashed_outlet = false;
  Int pres = 0;
  for (const Stream* s : outlets) {
    flashed_outlet = flashed_outlet || s->phase == 0;
    if (s->phase == 0 && has(s->pres) && unit(s->pres) == m.p_unit && pres == 0) pres = s->pres;
  }
  const bool let_down = pres != 0 && at(pres) > 0.0 && at(pres) < m.p;
  if (!flashed_outlet) return m;
  if (let_down || m.off_flash) return at_enthalpy(m, let_down ? at(pres) : m.p);
  // Across a phase change the inlets' flow-weighted temperature can lie far from the mixed
  // stream's: n-hexane vapour at 400 F mixed into water at 100 F at 50 psia (0.6 of it n-hexane)
  // mixes at 215.56 F, three phases, not at the mean 280 F, where an exchanger's cold outlet
  // started as a vapour above its hot inlet's 250 F. That temperature cross put the mean
  // difference's row at -0.001, where its slope all but vanishes, and the steps did not converge.
  const auto mixed = mixed_t_.find(side);
  if (mixed == mixed_t_.end()) return m;
  InletMix out = m;
  out.t = mixed->second, out.at_enthalpy = true, out.mixed_state = true;
  flash(out);
  return out;
}

InletMix InletRule::at_enthalpy(const InletMix& m, double p) const {
  if (thermo_ == nullptr || !std::isfinite(m.h) || !(p > 0.0)) return m;
  const std::optional<double> t = temperature_at_enthalpy(*thermo_, m.ids, m.z, m.h, m.t, p);
  if (!t) return m;
  InletMix out = m;
  out.t = *t, out.p = p, out.at_enthalpy = true;
  flash(out);
  return out;
}

bool InletRule::whole_phase(const std::string& word) const {
  try {
    return instance_.config().options.integer(word, 0) < 0;
  } catch (const OptionError&) {
    return false;  // a word that is no integer: the instance's reader refuses it
  }
}

double InletRule::entrained(const std::string& side, const std::string& word) const {
  const std::string block = side.empty() ? "FLASH." : side + ".FLASH.";
  for (const std::string& label : {block + word, block + word + "1"}) {
    const Int pos = position(label);
    if (has(pos) && unit(pos) == kDimensionless && at(pos) >= 0.0 && at(pos) <= 1.0) return at(pos);
  }
  return 0.0;
}

void InletRule::start_phase_outlet(const Stream& s, const InletMix& m, const std::string& side, bool vapour) {
  const TpSplit& split = *m.split;
  const bool all_to_vapour = whole_phase("ENT_L_IN_V"), all_to_liquid = whole_phase("ENT_V_IN_L");
  const double to_vapour = all_to_vapour ? 1.0 : all_to_liquid ? 0.0 : entrained(side, "ENT_L_IN_V");
  const double to_liquid = all_to_liquid ? 1.0 : all_to_vapour ? 0.0 : entrained(side, "ENT_V_IN_L");
  const double nv = m.flow * split.vfrac, nl = m.flow * (1.0 - split.vfrac);
  // The outlet's own phase less what leaves it, plus what the other phase carries in.
  const double own = vapour ? nv * (1.0 - to_liquid) : nl * (1.0 - to_vapour);
  const double in = vapour ? nl * to_vapour : nv * to_liquid;
  const std::vector<double>& own_z = vapour ? split.y : split.x;
  const std::vector<double>& in_z = vapour ? split.x : split.y;
  const double flow = own + in;
  if (!(in > 0.0) || !(flow > 0.0) || own_z.size() != in_z.size()) {
    start_stream(s, m, own, own_z);
    return;
  }
  std::vector<double> z(own_z.size());
  for (std::size_t i = 0; i < z.size(); ++i) z[i] = (own * own_z[i] + in * in_z[i]) / flow;
  start_stream(s, m, flow, z);
}

void InletRule::start_stream(const Stream& s, const InletMix& m, double flow, const std::vector<double>& z) {
  if (!fractions(s) || unit(s.flow) != m.flow_unit || unit(s.temp) != m.t_unit || unit(s.pres) != m.p_unit) return;
  const std::vector<double> own = fractions_over(m.ids, z, s.ids);
  put(s.flow, flow), put(s.temp, m.t), put(s.pres, m.p);
  for (std::size_t i = 0; i < own.size(); ++i) put(s.comp + static_cast<Int>(i), own[i]);
  if (m.mixed_state) put(s.enth, m.h);
  if (!m.split || !(wanted(s.enth) || wanted(s.mvol))) return;
  // A stream whose rows blend its solid with the fluid left beside it (a flashed stream's block
  // holds the solid's components out of both phases) is that fluid's and the solid's at its share.
  Int err = 0;
  const auto [h, v] = fill_properties(*thermo_, fill_code(s), s.ids, own, m.t, m.p, s.solid, err, s.solid_apart);
  if (err == 0) put(s.enth, h), put(s.mvol, v);
}

std::optional<InletRule::FurtherMix> InletRule::further_mix(const std::vector<const Stream*>& inlets,
                                                            const Stream& mixed, const InletMix& first) const {
  FurtherMix out;
  std::vector<double> moles(mixed.ids.size(), 0.0);
  bool any = false;
  for (const Stream* s : inlets) {
    if (s->substream != mixed.substream) continue;
    if (!has(s->flow) || unit(s->flow) != first.flow_unit || !fractions(*s)) return std::nullopt;
    for (std::size_t i = 0; i < s->ids.size(); ++i)
      if (!has(s->comp + static_cast<Int>(i))) return std::nullopt;
    any = true;
    out.flow += at(s->flow);
    for (std::size_t i = 0; i < s->ids.size(); ++i) {
      const auto to = std::find(mixed.ids.begin(), mixed.ids.end(), s->ids[i]);
      if (to != mixed.ids.end())
        moles[static_cast<std::size_t>(to - mixed.ids.begin())] += at(s->flow) * at(s->comp + static_cast<Int>(i));
    }
  }
  if (!any) return std::nullopt;
  out.z = fractions_over(mixed.ids, moles, mixed.ids);
  return out;
}

void InletRule::start_further_substreams(const StreamSide& further, const InletMix& first) {
  for (const Stream* mixed : further.inside) {
    if (!mixed->single_phase_substream || !fractions(*mixed) || unit(mixed->flow) != first.flow_unit ||
        unit(mixed->temp) != first.t_unit || unit(mixed->pres) != first.p_unit)
      continue;
    const std::optional<FurtherMix> f = further_mix(further.inlets, *mixed, first);
    if (!f) continue;
    const std::vector<double>& z = f->z;
    put(mixed->flow, f->flow), put(mixed->temp, first.t), put(mixed->pres, first.p);
    for (std::size_t i = 0; i < z.size(); ++i) put(mixed->comp + static_cast<Int>(i), z[i]);
    if (thermo_ == nullptr || std::accumulate(z.begin(), z.end(), 0.0) <= 0.0 || !(first.p > 0.0)) continue;
    Int err = 0;
    const auto [h, v] = fill_properties(*thermo_, fill_code(*mixed), mixed->ids, z, first.t, first.p, {}, err);
    if (err == 0) put(mixed->enth, h), put(mixed->mvol, v);
  }
}

InletMix InletRule::held_mix(const InletMix& m, const StreamSide& side, const StreamSide* further) const {
  const Stream* held = nullptr;
  for (const auto* list : {&side.inside, &side.outlets})
    for (const Stream* s : *list)
      if (s->mixes_inlets && s->phase != 0 && !s->single_phase_substream && fractions(*s) &&
          (held == nullptr || (held->solid.empty() && !s->solid.empty())))
        held = s;
  if (held == nullptr || thermo_ == nullptr || !std::isfinite(m.h) || !(m.p > 0.0) || !(m.flow > 0.0)) return m;
  // What the inlets bring: the first substreams' at the mix's enthalpy, and each further
  // substream's inlets' own, with the further substreams the rows form of them beside the stream.
  struct SubstreamShare {
    const Stream* s;
    double flow;
    std::vector<double> z;
  };
  std::vector<SubstreamShare> shares{{held, m.flow, fractions_over(m.ids, m.z, held->ids)}};
  double brought = m.flow * m.h;
  if (further != nullptr) {
    for (const Stream* s : further->inlets) {
      if (!has(s->enth) || !has(s->flow) || unit(s->enth) != unit(held->enth)) return m;
      brought += at(s->flow) * at(s->enth);
    }
    for (const Stream* mixed : further->inside) {
      if (!mixed->single_phase_substream) continue;
      const std::optional<FurtherMix> f = further_mix(further->inlets, *mixed, m);
      if (!f) return m;
      shares.push_back({mixed, f->flow, f->z});
    }
  }
  double total = 0.0;
  for (const SubstreamShare& share : shares) total += share.flow;
  const auto enthalpy = [&](double t, Int& err) {
    double h = 0.0;
    for (const SubstreamShare& share : shares)
      if (share.flow != 0.0)
        h += share.flow * fill_properties(*thermo_, fill_code(*share.s), share.s->ids, share.z, t, m.p,
                                          share.s->solid, err, share.s->solid_apart)
                              .first;
    return h / total;
  };
  // Where the calls jump across the enthalpy brought (a root vanishing) no temperature holds it:
  // the bracket closes on the jump, and the start stays at the inlets' temperature.
  const double target = brought / total;
  const auto b = temperature_bracket(enthalpy, target, m.t, absolute_zero(*thermo_), 1e-6);
  if (!b || std::fabs(b->above - b->below) > 1e-3 * std::max(1.0, std::fabs(target))) return m;
  InletMix out = m;
  out.t = b->lo == b->hi ? b->lo : 0.5 * (b->lo + b->hi);
  flash(out);
  return out;
}

std::optional<double> InletRule::start_block(const std::string& prefix, const InletMix& m,
                                             const std::vector<const Stream*>& lists, const Stream* described,
                                             const std::vector<Int>& solid_ids) {
  // The block's slots by the flash-with-entrainment block's words, whichever naming it has.
  const FlashBlockLabels labels(labels_, prefix);
  auto pos = [&](const std::string& word) { return labels.word(word); };
  const std::size_t nc = flash_block_components(labels_, prefix);
  // The block's components: the list of a stream of its side (else of the instance) as long as
  // its own.
  const Stream* list = nullptr;
  for (const Stream* s : lists)
    if (s->ids.size() == nc && list == nullptr) list = s;
  auto in = [&](const char* word, const std::string& u) { return pos(word) == 0 || unit(pos(word)) == u; };
  if (nc == 0 || list == nullptr || thermo_ == nullptr || !(m.p > 0.0) || !in("VMOLE", m.flow_unit) ||
      !in("VTEMP", m.t_unit) || !in("VPRES", m.p_unit))
    return std::nullopt;
  FlashFeed feed;
  feed.ids = list->ids, feed.z = fractions_over(m.ids, m.z, list->ids);
  feed.flow = m.flow, feed.t = m.t, feed.p = m.p;
  feed.water_in_liquid = instance_.liquid_takes_water(prefix);
  // Beside a solid the block splits the fluid left (the solid's components out of both phases),
  // at the fluid's share of the flow, and the stream's enthalpy less the solid's share is the
  // fluid's.
  SolidBlockState solid;
  if (!solid_ids.empty()) {
    solid = solid_block_state(*thermo_, solid_ids, feed.ids, feed.z, m.flow, m.t, m.p);
    const FluidPart fluid = fluid_without_solid(solid_ids, feed.ids, feed.z);
    if (solid.errors != 0 || !(fluid.share > 0.0)) return std::nullopt;
    feed.z = fluid.z, feed.flow = m.flow * fluid.share;
  }
  // The code and free water its slots lay out, or those of the stream it describes where that
  // names them (the slots cannot tell two liquids or three phases from vapour and liquid).
  const BlockCode code = block_code(labels, feed.ids);
  feed.phase = code.phase, feed.water = code.water;
  if (described != nullptr) {
    if (described->flash_code != 0) feed.phase = described->flash_code;
    // The free water by its component: its place in the block's list.
    const auto fw = static_cast<std::size_t>(described->free_water);
    if (fw >= 1 && fw <= described->ids.size()) {
      const auto at = std::find(feed.ids.begin(), feed.ids.end(), described->ids[fw - 1]);
      if (at != feed.ids.end()) feed.water = static_cast<Int>(at - feed.ids.begin()) + 1;
    }
  }
  if (holds_inlets_enthalpy(described, prefix) || m.at_enthalpy) {
    feed.h = solid.frac > 0.0 ? (m.h - solid.frac * solid.h) / (1.0 - solid.frac) : m.h;
    // Per mole of fluid, the stream's enthalpy (the same fluid blended with the solid at t) less
    // the stream's with the solid where feed.h took it.
    if (solid.frac > 0.0 && solid.frac < 1.0)
      feed.solid_shift = [this, solid_ids, ids = feed.ids, z = fractions_over(m.ids, m.z, list->ids), flow = m.flow,
                          p = m.p, solid, h = feed.h](double t) {
        const SolidBlockState at = solid_block_state(*thermo_, solid_ids, ids, z, flow, t, p);
        return at.errors == 0 ? (at.blend_h(h) - solid.blend_h(h)) / (1.0 - solid.frac)
                              : std::numeric_limits<double>::quiet_NaN();
      };
  }
  // A block with electrolyte chemistry takes the reactions of the chemistry words (the only
  // words a model reads them from), on the block's components.
  if (has_electrolyte_block(labels)) {
    try {
      feed.reactions = chemistry_reactions(instance_.config().options, feed.ids);
    } catch (const OptionError&) {
      feed.reactions.clear();
    }
  }
  const FlashBlockStart started = flash_block_start(labels_, prefix, *thermo_, feed);
  for (const auto& [at, value] : started.slots) put(at, value);
  // A split started where it holds the mix's enthalpy: the stream the block describes, whose
  // temperature its rows take, is at its temperature with the mix's enthalpy.
  if (started.t && described != nullptr && unit(described->temp) == m.t_unit)
    put(described->temp, *started.t), put(described->enth, m.h);
  if (started.errors == 0 && has_electrolyte_block(labels)) electrolyte_blocks_.push_back(prefix);
  if (!started.three && !started.past_share) return started.t;
  // A phase that is an outlet of the block (nothing entrained from it, no slot of its own) starts
  // that outlet's stream: with a water-rich liquid the phase outlets take the three-phase split,
  // not the host's vapour-liquid split; a vapour beside free water past its share takes the
  // block's trial liquid, which the host's split (the vapour alone) does not give.
  auto put_outlet = [&](const std::string& slot, const FlashSlot& v, const std::string& outlet) {
    if (pos(slot + "MOLE") != 0) return;
    for (const Stream* s : lists) {
      if (s->name != prefix + outlet || !fractions(*s) || unit(s->flow) != m.flow_unit || unit(s->temp) != m.t_unit ||
          unit(s->pres) != m.p_unit)
        continue;
      put(s->flow, v.mole), put(s->temp, v.temp), put(s->pres, v.pres), put(s->enth, v.enth), put(s->mvol, v.mvol);
      // The slot's fractions as the split gives them: an absent phase's sum to what its sums row
      // and the closing rows take (below 1 by its fraction's shortfall), not to 1.
      const std::vector<double> own = values_over(list->ids, v.comp, s->ids);
      for (std::size_t i = 0; i < own.size(); ++i) put(s->comp + static_cast<Int>(i), own[i]);
      return;
    }
  };
  if (started.past_share) {
    put_outlet("V", started.past_share->first, "VAP"), put_outlet("L", started.past_share->second, "LIQ");
    return started.t;
  }
  const ThreePhases& w = *started.three;
  put_outlet("V", w.v, "VAP"), put_outlet("L", w.l, "LIQ"), put_outlet("W", w.w, "WAT");
  return started.t;
}

std::vector<std::pair<Int, double>> InletRule::run() {
  thermo_ = instance_.thermo_options();
  for (std::size_t i = 0; i < labels_.size(); ++i) position_.emplace(labels_[i], static_cast<Int>(i) + 1);
  streams_ = instance_.streams();
  const std::vector<Stream>& streams = streams_;
  const std::vector<std::string> left_out = instance_.balances().excluded;
  std::map<std::string, StreamSide> sides;
  std::vector<const Stream*> inlets, all;
  // The further substreams of each side: its inlets' and its mixed streams'.
  std::map<std::string, StreamSide> further;
  for (const Stream& s : streams) {
    if (s.substream != 1) {
      const bool inside = std::find(left_out.begin(), left_out.end(), s.name) != left_out.end();
      if (s.inlet && !inside)
        further[side_name(s.name)].inlets.push_back(&s);
      else if (inside)
        further[side_name(s.name)].inside.push_back(&s);
      continue;
    }
    const bool inside = std::find(left_out.begin(), left_out.end(), s.name) != left_out.end();
    StreamSide& side = sides[side_name(s.name)];
    if (s.inlet && !inside)
      side.inlets.push_back(&s), inlets.push_back(&s);
    else
      (inside ? side.inside : side.outlets).push_back(&s);
    all.push_back(&s);
  }
  const std::optional<InletMix> whole = mix(inlets);
  // Each flash block from its side's mix: "HOT.FLASH." the side HOT, "FLASH." the side "", a
  // block of a side without streams ("SUCTION.FLASH.") the instance's. A block is found by its
  // split's label. The blocks first: where a block's phases are the outlets, the outlets' fractions
  // are its slots and take the initialisation flash's compositions with their fugacity
  // coefficients.
  // A block of a liquid with free water has no vapour split: its liquid's share is its split. A
  // liquid's block with electrolyte chemistry (a liquid code flashed for its reactions) has no
  // split at all: it is found by its liquid's flow.
  // A vapour's block with electrolyte chemistry (a vapour code flashed for its salts) has neither
  // split nor liquid: it is found by its vapour's flow beside its salts' fractions.
  static const std::string kSplit = "FLASH.VFRAC", kLiquidSplit = "FLASH.LFRAC", kLiquidFlow = "FLASH.LMOLE",
                           kVapourFlow = "FLASH.VMOLE";
  auto ends_with = [](const std::string& l, const std::string& end) {
    return l.size() >= end.size() && l.compare(l.size() - end.size(), end.size(), end) == 0;
  };
  for (const bool inside_pass : {true, false})
    for (const std::string& label : labels_) {
      const std::string* found_by = ends_with(label, kSplit)         ? &kSplit
                                    : ends_with(label, kLiquidSplit) ? &kLiquidSplit
                                    : ends_with(label, kLiquidFlow)  ? &kLiquidFlow
                                    : ends_with(label, kVapourFlow)  ? &kVapourFlow
                                                                     : nullptr;
      if (found_by == nullptr) continue;
      const std::string prefix = label.substr(0, label.size() - found_by->size());
      if (!prefix.empty() && prefix.back() != '.') continue;
      // Each block once: by its vapour split, else its liquid's split, else (its chemistry's) its
      // liquid's or vapour's flow.
      if (found_by != &kSplit && position(prefix + kSplit) != 0) continue;
      if (found_by == &kLiquidFlow &&
          (position(prefix + kLiquidSplit) != 0 || position(prefix + "FLASH.LRCOMP(1)") == 0))
        continue;
      if (found_by == &kVapourFlow && !vapour_electrolyte_block(FlashBlockLabels(labels_, prefix))) continue;
      // The block's side: the one its prefix names, else the side enclosing it ("COLD.MIX." or
      // "COLD.PROFILE(2)." of the side COLD), which gives its inlets and property options but not
      // its outlet: such a block is the side's inlet mix or a point along it, not its flashed outlet.
      const std::string block_side = prefix.empty() ? std::string() : prefix.substr(0, prefix.size() - 1);
      auto side = sides.find(block_side);
      for (std::string up = side_name(block_side); side == sides.end() && !up.empty(); up = side_name(up))
        side = sides.find(up);
      const bool found = side != sides.end(), nested = found && side->first != block_side;
      // The blocks inside a side first: its outlet's block starts from its mixing block's state.
      if (nested != inside_pass) continue;
      const bool own = found && !side->second.inlets.empty();
      thermo_ = found ? instance_.side_thermo_options(side->first) : instance_.thermo_options();
      std::optional<InletMix> m = own ? mix(side->second.inlets) : whole;
      if (!m) continue;
      if (found && !nested) m = outlet_mix(*m, side->first, side->second.outlets);
      // The stream the block describes: the one that names it, else the side's flashed outlet.
      const Stream* described = nullptr;
      for (const Stream* s : all)
        if (s->phase == 0 && s->flash_block == prefix && described == nullptr) described = s;
      // A block inside the side (its mixed inlets', a point along it), or a vapour-liquid one a
      // stream names as its own (the mixed inlets' block of an instance whose streams form no side
      // of that name: a splitter's "MIX."), holds the inlets' enthalpy at the start as the stream it
      // describes does: where an inlet lies off its flash, the mix's temperature does not give it.
      const bool names_block = described != nullptr && names_vapour_liquid_block(*described);
      if ((nested || names_block) && m->off_flash) m = at_enthalpy(*m, m->p);
      std::vector<const Stream*> lists;
      if (found) {
        lists = side->second.outlets;
        lists.insert(lists.end(), side->second.inlets.begin(), side->second.inlets.end());
      }
      lists.insert(lists.end(), all.begin(), all.end());
      if (described == nullptr && found && !nested)
        for (const Stream* s : side->second.outlets)
          if (s->phase == 0 && s->flash_block.empty() && described == nullptr) described = s;
      // The solid the block holds out: the described stream's, else (a block inside the side: its
      // mixed inlets', a state along it) its side's inlets'.
      std::vector<Int> solid = described != nullptr ? described->solid : std::vector<Int>{};
      if (solid.empty() && nested)
        for (const Stream* s : side->second.inlets)
          if (solid.empty()) solid = s->solid;
      const std::optional<double> t = start_block(prefix, *m, lists, described, solid);
      // The side's mixing block: the one that describes the stream formed inside of its inlets.
      if (t && nested && described != nullptr &&
          std::find(side->second.inside.begin(), side->second.inside.end(), described) != side->second.inside.end())
        mixed_t_.emplace(side->first, *t);
    }
  for (const auto& [name, side] : sides) {
    thermo_ = instance_.side_thermo_options(name);
    const std::optional<InletMix> m = side.inlets.empty() ? whole : mix(side.inlets);
    if (!m) continue;
    // The flash block's phase outlets take its phases; the others share the mix.
    std::size_t sharing = 0;
    for (const Stream* s : side.outlets) {
      const std::string w = last_name_word(s->name);
      sharing += w != "VAP" && w != "LIQ" && w != "WAT";
    }
    const auto f = further.find(name);
    const InletMix held = held_mix(*m, side, f == further.end() ? nullptr : &f->second);
    // A flashed stream formed inside of the inlets that names its vapour-liquid block starts where
    // that block does (above).
    const InletMix named_block = m->off_flash ? at_enthalpy(*m, m->p) : *m;
    for (const Stream* s : side.inside)
      start_stream(*s, s->phase != 0 ? held : names_vapour_liquid_block(*s) ? named_block : *m, m->flow, m->z);
    if (f != further.end()) start_further_substreams(f->second, held);
    const InletMix flashed = outlet_mix(*m, name, side.outlets);
    for (const Stream* s : side.outlets) {
      const std::string w = last_name_word(s->name);
      if (w == "WAT") continue;
      if ((w == "VAP" || w == "LIQ") && !m->split) continue;
      if (w == "VAP" || w == "LIQ")
        start_phase_outlet(*s, *m, name, w == "VAP");
      else
        start_stream(*s, s->phase == 0 ? flashed : held, m->flow / static_cast<double>(sharing), m->z);
    }
  }
  settle_electrolyte_blocks();
  return out_;
}

void InletRule::settle_electrolyte_blocks() {
  if (electrolyte_blocks_.empty()) return;
  std::vector<double> x = x_;
  for (const auto& [pos, value] : out_) x[static_cast<std::size_t>(pos - 1)] = value;
  std::vector<Int> defined;
  for (const std::string& prefix : electrolyte_blocks_)
    for (Int pos : electrolyte_defined(FlashBlockLabels(labels_, prefix)))
      if (wanted(pos)) defined.push_back(pos);
  for (const auto& [pos, value] : values_rows_define(instance_, x, defined)) put(pos, value);
}

}  // namespace

std::vector<std::pair<Int, double>> inlet_start(Instance& instance, const std::vector<std::string>& labels,
                                                const std::vector<std::string>& units, const std::vector<double>& x,
                                                const std::vector<bool>& known) {
  return InletRule(instance, labels, units, x, known).run();
}

}  // namespace qrorb::kit
