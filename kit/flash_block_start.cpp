#include "kit/flash_block_start.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "flash/dense_root.h"
#include "flash/init_common.h"
#include "flash/init_stability.h"
#include "flash/wilson_k.h"
#include "kit/boiling_split.h"
#include "kit/electrolyte_start.h"
#include "kit/stream_properties.h"
#include "kit/stream_tables.h"
#include "kit/tp_flash.h"
#include "kit/vapour_beside_free_water_start.h"
#include "models/common/absent_phase.h"
#include "models/common/complementarity_split.h"
#include "models/common/liquid_beside_free_water.h"
#include "qrorb/components.h"
#include "qrorb/flash_init.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {

FlashBlockLabels::FlashBlockLabels(const std::vector<std::string>& labels, const std::string& prefix)
    : block_(prefix + "FLASH.") {
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (labels[i].compare(0, block_.size(), block_) == 0) at_.emplace(labels[i].substr(block_.size()), i + 1);
  embedded_ = at_.count("V.T") > 0;
}

std::string FlashBlockLabels::name(const std::string& w) const {
  static const std::map<std::string, std::string> kEmbedded = {
      {"VMOLE", "V.FLOW"}, {"VTEMP", "V.T"},    {"VPRES", "V.P"},    {"VENTH", "V.H"},    {"VMVOL", "V.V"},
      {"VSUM", "V.SUM"},   {"VCOMP", "V.X"},    {"VFUGC", "V.FUGC"}, {"LMOLE", "L.FLOW"}, {"LTEMP", "L.T"},
      {"LPRES", "L.P"},    {"LENTH", "L.H"},    {"LMVOL", "L.V"},    {"LSUM", "L.SUM"},   {"LCOMP", "L.X"},
      {"LFUGC", "L.FUGC"}, {"WMOLE", "W.FLOW"}, {"WTEMP", "W.T"},    {"WPRES", "W.P"},    {"WENTH", "W.H"},
      {"WMVOL", "W.V"},    {"WCOMP", "W.X"}};
  const auto it = kEmbedded.find(w);
  return embedded_ && it != kEmbedded.end() ? it->second : w;
}

Int FlashBlockLabels::word(const std::string& w) const {
  const auto it = at_.find(name(w));
  return it == at_.end() ? 0 : static_cast<Int>(it->second);
}

Int FlashBlockLabels::element(const std::string& w, std::size_t i, const std::vector<Int>& ids) const {
  if (!embedded_) return word(w + "(" + std::to_string(i + 1) + ")");
  if (i >= ids.size()) return 0;
  const auto it = at_.find(name(w) + "(" + component_name(ids[i]) + ")");
  return it == at_.end() ? 0 : static_cast<Int>(it->second);
}

std::size_t flash_block_components(const std::vector<std::string>& labels, const std::string& prefix) {
  const FlashBlockLabels b(labels, prefix);
  std::size_t nc = 0;
  if (b.embedded()) {
    const std::string named = prefix + "FLASH.V.X(";
    for (const std::string& l : labels) nc += l.compare(0, named.size(), named) == 0;
    return nc;
  }
  // The phase slots of a block whose phases are its outlets are the outlets' variables: the
  // longest of its vectors counts.
  for (const char* word : {"VCOMP", "LCOMP", "VFUGC", "LFUGC"}) {
    std::size_t n = 0;
    while (b.element(word, n, {}) > 0) ++n;
    nc = std::max(nc, n);
  }
  return nc;
}

InitialisationFlash initialisation_flash(const std::vector<Int>& thermo_options, const FlashFeed& feed) {
  InitialisationFlash f;
  const std::size_t nc = feed.ids.size();
  if (nc == 0 || feed.z.size() != nc) return f;
  std::vector<Int> opt = thermo_options;
  const Int ncomp = static_cast<Int>(nc), murphree = 0, fw_vle = 0, spec_type = -1, spec_free = 1, trace = 0,
            unit = message_unit();
  double flow = feed.flow, t = feed.t, p = feed.p, spec_value = 0.0, feff = 0.0, deriv = 0.0;
  FlashSlot& y = f.vapour;
  FlashSlot& x = f.liquid;
  for (FlashSlot* s : {&y, &x}) s->comp.assign(nc, 0.0), s->fugc.assign(nc, 0.0);
  std::vector<double> lphi(nc), vphi(nc), kval(nc);
  std::vector<double> lres(KAV_THERMO_RES_WORDS), vres(KAV_THERMO_RES_WORDS);
  KAV_FLASHINI(opt.data(), &feed.phase, &ncomp, feed.ids.data(), &feed.water, &murphree, &fw_vle, &spec_type,
               &spec_free, &spec_value, &flow, &t, &p, &f.h, &f.v, feed.z.data(), &f.vfrac, &feff, &y.mole, &y.temp,
               &y.pres, &y.enth, &y.mvol, y.comp.data(), &y.sum, y.fugc.data(), &x.mole, &x.temp, &x.pres, &x.enth,
               &x.mvol, x.comp.data(), &x.sum, x.fugc.data(), &f.wmole, &f.wtemp, &f.wpres, &f.wenth, &f.wmvol,
               &f.wcomp, &f.wfrac, &f.wvp, &f.mvapf, lres.data(), vres.data(), lphi.data(), vphi.data(), kval.data(),
               &deriv, &trace, nullptr, &unit, &f.errors);
  return f;
}

namespace {

// A liquid slot's fugacity coefficients, enthalpy and molar volume at its composition; false
// where the property call counts errors.
bool liquid_properties(const std::vector<Int>& opt, const std::vector<Int>& ids, FlashSlot& s) {
  auto state = models::liquid_state(opt, ids, s.comp, s.temp, s.pres);
  if (!state) return false;
  s.fugc = std::move(state->fugc), s.enth = state->enth, s.mvol = state->mvol;
  return true;
}

// The other components dissolved in the water at the liquid's fugacity (at most half of it:
// they dissolve in it sparingly), the water the rest.
void dissolve(const FlashSlot& l, std::size_t iw, FlashSlot& w) {
  double others = 0.0;
  for (std::size_t i = 0; i < w.comp.size(); ++i) {
    if (i == iw) continue;
    w.comp[i] = w.fugc[i] > 0.0 ? l.comp[i] * l.fugc[i] / w.fugc[i] : 0.0;
    others += w.comp[i];
  }
  if (others > 0.5)
    for (std::size_t i = 0; i < w.comp.size(); ++i)
      if (i != iw) w.comp[i] *= 0.5 / others;
  w.comp[iw] = 1.0 - std::min(others, 0.5);
}

// Whether the flash gave both phases one state: the same composition and fugacity coefficients
// (the property calls' one root of a feed of one phase, every K-value 1).
bool trivial_split(const InitialisationFlash& f) {
  const FlashSlot &v = f.vapour, &l = f.liquid;
  if (v.comp.size() != l.comp.size() || v.fugc.size() != l.fugc.size()) return false;
  for (std::size_t i = 0; i < v.comp.size(); ++i)
    if (std::abs(v.comp[i] - l.comp[i]) > 1e-12 || std::abs(v.fugc[i] - l.fugc[i]) > 1e-9 * std::abs(v.fugc[i]))
      return false;
  return true;
}

// A phase's fractions of the components the feed holds lifted to at least kTraceStart (the rest
// shared out in proportion, their total kept: an incipient phase's fractions sum below 1): the
// property calls read a fraction below 0 as 0, so that a trace fraction a small change takes
// across 0 starts where the rows' slope by it holds on one side only. A component the
// distributing range keeps out of the phase stays at 0, where the block's rows hold it.
constexpr double kTraceStart = 1e-3;
void off_zero(const std::vector<Int>& opt, bool vapour, const std::vector<double>& z, std::vector<double>& comp) {
  if (comp.size() != z.size()) return;
  const flashinit::OutsideRange range = flashinit::outside_range(opt.data(), static_cast<Int>(z.size()));
  auto lift = [&](std::size_t i) {
    const Int at = static_cast<Int>(i) + 1;
    return z[i] > 0.0 && comp[i] < kTraceStart && (vapour ? range.in_vapour(at) : range.in_liquid(at));
  };
  double lifted = 0.0, rest = 0.0;
  for (std::size_t i = 0; i < z.size(); ++i)
    if (lift(i))
      lifted += kTraceStart;
    else
      rest += comp[i];
  const double total = std::accumulate(comp.begin(), comp.end(), 0.0);
  if (lifted == 0.0 || !(rest > 0.0) || lifted >= total) return;
  for (std::size_t i = 0; i < z.size(); ++i) comp[i] = lift(i) ? kTraceStart : comp[i] * (total - lifted) / rest;
}

// The phase slots' fugacity coefficients, enthalpies and molar volumes at their compositions
// (models::slot_states); false where the property call counts errors.
bool slots_properties(const std::vector<Int>& opt, const std::vector<Int>& ids, FlashSlot& l, FlashSlot& v) {
  models::SlotState ls{l.comp, {}}, vs{v.comp, {}};
  if (!models::slot_states(opt, ids, l.temp, l.pres, ls, vs)) return false;
  l.fugc = std::move(ls.fugc), v.fugc = std::move(vs.fugc);
  l.enth = ls.enth, l.mvol = ls.mvol, v.enth = vs.enth, v.mvol = vs.mvol;
  return true;
}

// The phases' compositions the host's flash gives feed z at t and p, from those of slots that hold
// one state twice: both phases' where it splits the feed (with its vapour fraction), otherwise the
// phase the feed lacks takes the composition it would form first (the host's flash's incipient
// phase); each with the feed's components at kTraceStart or more. None where the host's flash
// finds no such phase or counts errors.
struct PhaseCompositions {
  std::vector<double> liquid, vapour;
  std::optional<double> vfrac;
  Int phase = 0;  // the host's flash's one phase (-1 liquid, 1 vapour) where it splits nothing
  // The host's flash finds one phase and gives no other phase's composition (its K-values reached
  // 1: near the critical point the property call has one root there): the compositions are left
  // as given.
  bool twin = false;
};
std::optional<PhaseCompositions> host_compositions(const std::vector<Int>& opt, const std::vector<Int>& ids,
                                                   const std::vector<double>& z, double t, double p,
                                                   PhaseCompositions c) {
  Int err = 0;
  const TpSplit split = tp_flash(opt, ids, z, t, p, err);
  const bool two = split.phase == 0 && split.x.size() == ids.size() && split.y.size() == ids.size();
  if (err != 0) return std::nullopt;
  if (!two && split.incipient.size() != ids.size()) {
    if (split.phase != 1 && split.phase != -1) return std::nullopt;
    c.phase = split.phase, c.twin = true;
    return c;
  }
  if (two)
    c.liquid = split.x, c.vapour = split.y, c.vfrac = split.vfrac;
  else
    (split.phase == 1 ? c.liquid : c.vapour) = split.incipient, c.phase = split.phase;
  off_zero(opt, false, z, c.liquid), off_zero(opt, true, z, c.vapour);
  return c;
}

// A feed of one phase (phase -1 liquid, 1 vapour) with the phase it lacks at its incipient
// composition, as the block's rows hold it past the phase boundary: the feed's phase at the feed,
// the absent one at the fractions its equilibrium rows give (y = x lphi / vphi below the bubble
// point, x = y vphi / lphi above the dew point, successive substitution from the incipient
// composition: models::absent_phase, as the instances' own start finds a vapour's trial liquid
// beside free water), summing below 1, and the split past its boundary where the sum rows put it
// (vapour fraction sum(y) - 1 below 0; 2 - sum(x) above 1), all the flow in the feed's phase. The
// trivial split's fraction says nothing of the feed (any fraction meets one state twice) and left
// the absent phase's flow far from 0 off the block's balances. False where the property calls
// count errors or the fractions sum to 1 or more (no boundary lies between them).
bool beyond_boundary(const std::vector<Int>& opt, const std::vector<Int>& ids, const std::vector<double>& z,
                     Int phase, FlashSlot& l, FlashSlot& v, double& vfrac) {
  if (phase != -1 && phase != 1) return false;
  const bool liquid = phase == -1;
  FlashSlot& feed = liquid ? l : v;
  FlashSlot& absent = liquid ? v : l;
  if (feed.comp.size() != z.size() || absent.comp.size() != z.size()) return false;
  const auto a = models::absent_phase(opt, ids, z, liquid, absent.comp, l.temp, l.pres);
  if (!a || !(a->sum < 1.0)) return false;
  for (auto [slot, state] : {std::pair<FlashSlot*, const models::SlotState*>{&l, &a->l}, {&v, &a->v}}) {
    slot->comp = state->comp, slot->fugc = state->fugc;
    slot->enth = state->enth, slot->mvol = state->mvol, slot->sum = 1.0;
  }
  const double flow = l.mole + v.mole;
  feed.mole = flow, absent.mole = 0.0;
  vfrac = liquid ? a->sum - 1.0 : 2.0 - a->sum;
  return true;
}

// A feed of one phase whose absent phase has no state of its own (phase -1 liquid, 1 vapour: the
// property call's one root near the critical point, where every trial phase falls back onto the
// feed, and the rows' only answer is that phase as the feed's twin at the boundary). At a split of
// exactly 0 or 1 the rows take both phases as present, and with one state twice no row moves the
// split: the split and the phase flows move together unseen (the Jacobian singular). So the split
// starts just past the boundary on the feed's side (kTwinPastBoundary), all the flow in the feed's
// phase, where the absent phase's sum row holds the split. The absent phase starts a little off the
// feed's twin, its fractions the feed's moved along Wilson's K-values (the component they move most
// by kTwinOffset in its logarithm, toward the lighter components for a vapour, the heavier for a
// liquid), summing to 1, with its own coefficients, enthalpy and molar volume: at the twin itself the
// lookahead's phase-split step divides 0 by 0, so that the least change of a composition flips the
// block's phase decision and its rows' slopes (started at the twin, a two-side exchanger whose hot
// side mixes methane, ethane and propane as liquids had entries its Jacobian lacked by 1e-3, the
// split's margin).
// Propane and n-butane mixed at 600 psia to 203 F (their phases at that pressure between about 210
// and 212 F) then solve in two steps to the liquid, its split at the boundary.
constexpr double kTwinPastBoundary = 1e-3, kTwinOffset = 0.01;
void twin_past_boundary(const std::vector<Int>& opt, const std::vector<Int>& ids, const std::vector<double>& z,
                        Int phase, InitialisationFlash& f) {
  const bool liquid = phase == -1;
  FlashSlot l = f.liquid, v = f.vapour;
  Int err = 0;
  const double tr = flashinit::to_internal(opt.data(), THERMO_OPT_TEMP_UNIT, "R", v.temp, err),
               pa = flashinit::to_internal(opt.data(), THERMO_OPT_PRES_UNIT, "PSIA", v.pres, err);
  if (err != 0 || z.size() != ids.size()) return;
  const std::vector<double> k = flashinit::wilson_k(ids.data(), ids.size(), tr, pa);
  double widest = 0.0;
  for (std::size_t i = 0; i < k.size(); ++i)
    if (z[i] > 0.0 && k[i] > 0.0) widest = std::max(widest, std::fabs(std::log(k[i])));
  if (!(widest > 0.0) || !std::isfinite(widest)) return;
  const double power = (liquid ? kTwinOffset : -kTwinOffset) / widest;
  std::vector<double> trial(z.size(), 0.0);
  double sum = 0.0;
  for (std::size_t i = 0; i < z.size(); ++i)
    if (z[i] > 0.0 && k[i] > 0.0) sum += trial[i] = z[i] * std::pow(k[i], power);
  if (!(sum > 0.0)) return;
  for (double& t : trial) t /= sum;
  (liquid ? v : l).comp = std::move(trial);
  if (!slots_properties(opt, ids, l, v)) return;
  const double flow = l.mole + v.mole;
  (liquid ? l : v).mole = flow, (liquid ? v : l).mole = 0.0;
  f.liquid = l, f.vapour = v;
  f.vfrac = liquid ? -kTwinPastBoundary : 1.0 + kTwinPastBoundary;
}

// A feed of one phase whose flash gives the absent phase the feed's own state: at that trivial
// split the block's rows cannot tell its phases apart (a K-value of 1 for every component, where
// a vapour-fraction step divides 0 by 0), so that phase takes the composition it would form first
// (host_compositions) with its own fugacity coefficients, enthalpy and molar volume; a vapour-liquid
// block's split then lies past the boundary as its rows put it (beyond_boundary). A feed of one
// phase (without free water) whose flash gives the absent phase its incipient composition keeps
// it, its traces lifted as well. Where the host's flash finds no phase apart from the feed, a feed
// of one phase is started as that phase's twin past the boundary (twin_past_boundary). Otherwise
// unchanged where the host's flash finds no such phase or a property call counts errors.
void incipient_phase(const std::vector<Int>& opt, const std::vector<Int>& ids, const std::vector<double>& z,
                     bool one_phase, InitialisationFlash& f) {
  if (!trivial_split(f)) {
    if (!one_phase) return;
    FlashSlot l = f.liquid, v = f.vapour;
    const bool vapour_absent = f.vfrac < 1.0;
    off_zero(opt, vapour_absent, z, (vapour_absent ? v : l).comp);
    if (slots_properties(opt, ids, l, v)) f.liquid = l, f.vapour = v;
    return;
  }
  const auto c = host_compositions(opt, ids, z, f.vapour.temp, f.vapour.pres, {f.liquid.comp, f.vapour.comp, {}});
  if (!c) return;
  if (c->twin) {
    if (one_phase) twin_past_boundary(opt, ids, z, c->phase, f);
    return;
  }
  FlashSlot l = f.liquid, v = f.vapour;
  l.comp = c->liquid, v.comp = c->vapour;
  if (!slots_properties(opt, ids, l, v)) return;
  if (c->vfrac) {
    // The host's flash splits the feed: its fractions and the phases' flows as it shares them.
    const double flow = v.mole + l.mole;
    f.vfrac = *c->vfrac, v.mole = f.vfrac * flow, l.mole = flow - v.mole;
  } else if (one_phase) {
    FlashSlot el = l, ev = v;
    double vfrac = f.vfrac;
    if (beyond_boundary(opt, ids, z, c->phase, el, ev, vfrac)) l = el, v = ev, f.vfrac = vfrac;
  }
  f.liquid = l, f.vapour = v;
}

}  // namespace

namespace {

// K-values of the vapour and of the water-rich liquid relative to the liquid, and the components
// the vapour alone holds (before the distributing range: the block's rows hold their fractions in
// both liquids at 0), which have none: all of such a component's feed is in the vapour. Their
// share of the feed is the least vapour fraction of any split (flashinit::vapour_share).
struct PhaseKValues {
  std::vector<double> kv, kw;
  std::vector<bool> vapour_only;
  double least = 0.0;
};

// The two Rachford-Rice sums (vapour, water-rich liquid) of feed z at K-values relative to the
// liquid and fractions bv, bw; a component the vapour alone holds adds z / bv to the vapour's.
std::pair<double, double> three_phase_sums(const std::vector<double>& z, const PhaseKValues& k, double bv,
                                           double bw) {
  double f1 = 0.0, f2 = 0.0;
  for (std::size_t i = 0; i < z.size(); ++i) {
    if (k.vapour_only[i]) {
      if (z[i] > 0.0) f1 += z[i] / bv;
      continue;
    }
    const double d = 1.0 + bv * (k.kv[i] - 1.0) + bw * (k.kw[i] - 1.0);
    f1 += z[i] * (k.kv[i] - 1.0) / d, f2 += z[i] * (k.kw[i] - 1.0) / d;
  }
  return {f1, f2};
}

// Phase fractions (vapour, water-rich liquid) of feed z at K-values relative to the liquid: the
// root of the two Rachford-Rice sums, extended past the phase boundaries as the block's split is
// (a phase the feed lacks takes a fraction below 0, not 0, where the rows of the clipped and
// complementarity forms have their kinks), but no further than one feed past either end. Newton
// steps are halved to keep every phase's composition positive and the fractions within that.
// Whether the sums solved (without a vapour, the water-rich liquid's alone) meet at the end.
// Components the vapour alone holds keep its fraction above 0 (they are its composition over it):
// a split that starts at or below 0 starts at their share of the feed, the least vapour there is.
bool three_phase_fractions(const std::vector<double>& z, const PhaseKValues& k, bool vapour, double& bv, double& bw) {
  const double least = vapour ? k.least : 0.0;
  auto positive = [&](double v, double w) {
    if (v < -1.0 || v > 2.0 || w < -1.0 || w > 2.0) return false;
    if (least > 0.0 && !(v > 0.0)) return false;
    for (std::size_t i = 0; i < z.size(); ++i)
      if (z[i] > 0.0 && !k.vapour_only[i] && !(1.0 + v * (k.kv[i] - 1.0) + w * (k.kw[i] - 1.0) > 0.0)) return false;
    return true;
  };
  auto met = [&] {
    if (least > 0.0 && !(bv > 0.0)) return false;
    const auto [f1, f2] = three_phase_sums(z, k, bv, bw);
    return std::abs(f2) < 1e-9 && (!vapour || std::abs(f1) < 1e-9);
  };
  if (least > 0.0 && !(bv > 0.0)) bv = least;
  for (int it = 0; it < 200; ++it) {
    double f1 = 0.0, f2 = 0.0, a11 = 0.0, a12 = 0.0, a22 = 0.0;
    for (std::size_t i = 0; i < z.size(); ++i) {
      if (k.vapour_only[i]) {
        if (z[i] > 0.0) f1 += z[i] / bv, a11 -= z[i] / (bv * bv);
        continue;
      }
      const double d = 1.0 + bv * (k.kv[i] - 1.0) + bw * (k.kw[i] - 1.0);
      const double u = k.kv[i] - 1.0, v = k.kw[i] - 1.0, q = z[i] / (d * d);
      f1 += z[i] * u / d, f2 += z[i] * v / d;
      a11 -= u * u * q, a12 -= u * v * q, a22 -= v * v * q;
    }
    // Without a vapour its fraction stays 0 and the water-rich liquid's sum alone is solved.
    if (!vapour) f1 = 0.0, a11 = 1.0, a12 = 0.0;
    const double det = a11 * a22 - a12 * a12;
    if (!(std::abs(det) > 0.0)) return met();
    const double dv = -(f1 * a22 - f2 * a12) / det, dw = -(a11 * f2 - a12 * f1) / det;
    double t = 1.0;
    for (int cut = 0; cut < 60 && !positive(bv + t * dv, bw + t * dw); ++cut) t *= 0.5;
    if (!positive(bv + t * dv, bw + t * dw)) return met();
    bv += t * dv, bw += t * dw;
    if (std::abs(t * dv) + std::abs(t * dw) < 1e-14) break;
  }
  return met();
}

// The vapour's fraction of a split of feed z into the vapour and one liquid alone, the other
// liquid absent, at K-values relative to the liquid: `beside` the present liquid's (kw where the
// water-rich liquid holds the feed beside the vapour, none for the liquid itself, whose K-values
// are 1). The root in (0, 1) of sum(y) - sum(x'), the Rachford-Rice sum of the vapour against the
// present liquid (K = kv / beside), with the fractions' sum 1 (that liquid the rest); both phases'
// fractions then sum to 1. None where no root lies inside (a feed above its dew point or below its
// bubble point against that liquid) or a component with a share of the feed has neither phase to
// hold it.
std::optional<double> vapour_beside(const std::vector<double>& z, const PhaseKValues& k,
                                    const std::vector<double>* beside) {
  auto kb = [&](std::size_t i) { return beside ? (*beside)[i] : 1.0; };
  auto gap = [&](double b) {
    double g = 0.0;
    for (std::size_t i = 0; i < z.size(); ++i) {
      if (!(z[i] > 0.0)) continue;
      if (k.vapour_only[i]) {
        g += z[i] / b;
        continue;
      }
      g += z[i] * (k.kv[i] - kb(i)) / (b * k.kv[i] + (1.0 - b) * kb(i));
    }
    return g;
  };
  for (std::size_t i = 0; i < z.size(); ++i)
    if (z[i] > 0.0 && !k.vapour_only[i] && !(k.kv[i] > 0.0 || kb(i) > 0.0)) return std::nullopt;
  // The gap falls as the vapour's fraction rises: halved between the ends, where the gap is
  // infinite for a component that one phase alone holds.
  double lo = 0.0, hi = 1.0;
  const double eps = 1e-15;
  if (!(gap(lo + eps) > 0.0) || !(gap(hi - eps) < 0.0)) return std::nullopt;
  for (int it = 0; it < 200 && hi - lo > 1e-15; ++it) {
    const double mid = 0.5 * (lo + hi);
    (gap(mid) > 0.0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// The sum of the fractions an absent phase of K-values `absent` (none: the liquid's, 1) would hold
// beside the vapour at fraction b and the present liquid of K-values `beside` (none: the
// liquid's): its K-values times the liquid's fractions z / (b kv + (1 - b) beside). A component
// the vapour alone holds gives the liquids none. Below 1 the phase would not form.
double absent_sum(const std::vector<double>& z, const PhaseKValues& k, double b, const std::vector<double>* beside,
                  const std::vector<double>* absent) {
  double sum = 0.0;
  for (std::size_t i = 0; i < z.size(); ++i)
    if (!k.vapour_only[i] && z[i] > 0.0)
      sum += z[i] * (absent ? (*absent)[i] : 1.0) / (b * k.kv[i] + (1.0 - b) * (beside ? (*beside)[i] : 1.0));
  return sum;
}

// Whether a phase of K-values kx against the liquid lies on the liquid's own root: every K-value
// of a component the feed gives the liquids is 1 (the property call gives both one state).
bool on_liquid_root(const std::vector<double>& z, const PhaseKValues& k, const std::vector<double>& kx) {
  for (std::size_t i = 0; i < z.size() && i < kx.size(); ++i)
    if (z[i] > 0.0 && !k.vapour_only[i] && !(std::fabs(kx[i] - 1.0) <= 1e-9)) return false;
  return true;
}

// Which phases a split holds the feed without (PhaseAbsent::none where all three share it;
// liquids: both liquids, the vapour the whole feed; vapour_and_water: the liquid the whole feed).
enum class PhaseAbsent { none, vapour, liquid, water, liquids, vapour_and_water };

// The fractions of three phases, or of the two liquids alone where the vapour is absent: where
// the two sums meet nowhere within reach and the vapour's sum at the liquids' own split is below
// 0 (a feed below its bubble point), the vapour's fraction would stop at its bound of -1 with the
// water-rich liquid's beside it far from the liquids' balance (0.83 of a feed of 0.43 water).
// Where they meet with the vapour's fraction below 0 the vapour is absent as well: the block's
// rows clip its flow to 0 and hold the feed in the liquids alone, which the extended split's
// liquids miss (by 0.065 of the feed at the vapour's -0.25 for hexane, heptane and water 0.43 at
// 225 F and 50 psia).
// Returns the phase absent: the vapour where the liquids are split alone (its fraction then 0); a
// feed with components the vapour alone holds always has a vapour, its liquids never split alone.
// Where the sums meet with the liquid's or the water-rich liquid's fraction below 0, or meet
// nowhere and the liquids do not split alone, the vapour and one liquid may hold the feed alone,
// the other liquid absent (n-hexane with water at 50 psia above 215.56 F, the temperature of
// their three phases: the sums' fractions stop at their bounds there, and their clipped phases
// hold some 30% of the n-hexane too much or too little). The vapour beside the water-rich liquid
// (vapour_beside) is taken where the liquid beside them would hold its fractions summing below 1:
// it would not form; so the vapour beside the liquid, the water-rich liquid absent, where that
// liquid's fractions would sum below 1 (a feed rich in n-hexane, its water all in the vapour).
// Past the dew point of those splits the vapour holds the whole feed, where both liquids it would
// give (its fractions over their K-values) sum below 1. Below the bubble points of the liquid
// against both other phases the liquid holds the whole feed, where the vapour and the water-rich
// liquid it would give (its fractions, the feed's, times their K-values) both sum below 1: a feed
// rich in n-hexane whose liquid holds all its water above 215.56 F at 50 psia, where the sums
// stop at their bounds and the liquids' own split puts the water-rich liquid's fraction below 0.
PhaseAbsent split_fractions(const std::vector<double>& z, const PhaseKValues& k, bool vapour, bool liquid_alone,
                            bool twin, double& bv, double& bw) {
  if (vapour && twin) {
    // A vapour that is the liquid's twin (every K-value 1) holds nothing the liquid does not: the
    // liquids hold the feed, the liquid alone where the water-rich liquid would sum below 1.
    bv = 0.0;
    if (absent_sum(z, k, 0.0, nullptr, &k.kw) < 1.0) {
      bw = 0.0;
      return PhaseAbsent::vapour_and_water;
    }
    // Where the water-rich liquid has gone onto the liquid's root as well (its K-values 1 too),
    // every sum is 0 whatever the fractions: the liquid alone holds the feed. Left to the split
    // below, the sums' rounding had given the whole feed to the vapour or the water-rich liquid.
    if (on_liquid_root(z, k, k.kw)) {
      bw = 0.0;
      return PhaseAbsent::vapour_and_water;
    }
    double lw = bw;
    if (three_phase_fractions(z, k, false, bv, lw) && lw >= 0.0 && lw <= 1.0) {
      bw = lw;
      return PhaseAbsent::vapour;
    }
  }
  double v = bv, w = bw;
  const bool met = three_phase_fractions(z, k, vapour, v, w);
  if (!vapour || (met && v >= 0.0 && w >= 0.0 && v + w <= 1.0)) {
    bv = v, bw = w;
    return PhaseAbsent::none;
  }
  if (liquid_alone && k.least == 0.0 && absent_sum(z, k, 0.0, nullptr, &k.kv) < 1.0 &&
      absent_sum(z, k, 0.0, nullptr, &k.kw) < 1.0) {
    bv = 0.0, bw = 0.0;
    return PhaseAbsent::vapour_and_water;
  }
  if (k.least == 0.0 && !(met && v >= 0.0)) {
    double lv = 0.0, lw = bw;
    if (three_phase_fractions(z, k, false, lv, lw) && three_phase_sums(z, k, lv, lw).first < 0.0) {
      bv = lv, bw = lw;
      return PhaseAbsent::vapour;
    }
  }
  if (const auto b = vapour_beside(z, k, &k.kw); b && absent_sum(z, k, *b, &k.kw, nullptr) < 1.0) {
    bv = *b, bw = 1.0 - *b;
    return PhaseAbsent::liquid;
  }
  if (const auto b = vapour_beside(z, k, nullptr); b && absent_sum(z, k, *b, nullptr, &k.kw) < 1.0) {
    bv = *b, bw = 0.0;
    return PhaseAbsent::water;
  }
  bool held = true;
  for (std::size_t i = 0; i < z.size(); ++i)
    if (!k.vapour_only[i] && z[i] > 0.0) held = held && k.kv[i] > 0.0;
  if (held && absent_sum(z, k, 1.0, nullptr, nullptr) < 1.0 && absent_sum(z, k, 1.0, nullptr, &k.kw) < 1.0) {
    bv = 1.0, bw = 0.0;
    return PhaseAbsent::liquids;
  }
  bv = v, bw = w;
  return PhaseAbsent::none;
}

// The split where the substitution has left a liquid on another phase's root, with the vapour on a
// root of its own or absent (not the dense liquid's twin, which split_fractions takes): the sums
// are all 0 by that liquid whatever the fractions, and their rounding had given the whole feed to
// the water-rich liquid's slot. A liquid that is the gas's twin (`gas`: every K-value of the
// vapour 1, the one root a gas's) holds nothing the vapour does not: the vapour holds the feed,
// beside the water-rich liquid where that liquid would hold some of it (0.3 benzene, 0.3 toluene
// and 0.4 water at 550 F and 300 psia had started and solved as a water-rich liquid of a gas's
// molar volume). A water-rich liquid that is the liquid's twin holds nothing the liquid does not:
// the vapour and the liquid share the feed (0.8 benzene, 0.15 toluene and 0.05 water at 350 F and
// 300 psia had started as a water-rich liquid holding the whole feed, the liquid at -1). None
// where neither liquid is another phase's twin.
std::optional<PhaseAbsent> one_root_split(const std::vector<double>& z, const PhaseKValues& k, bool gas, double& bv,
                                          double& bw) {
  const bool water_twin = on_liquid_root(z, k, k.kw);
  if (gas) {
    if (water_twin || absent_sum(z, k, 1.0, nullptr, &k.kw) < 1.0) {
      bv = 1.0, bw = 0.0;
      return PhaseAbsent::liquids;
    }
    if (const auto b = vapour_beside(z, k, &k.kw)) {
      bv = *b, bw = 1.0 - *b;
      return PhaseAbsent::liquid;
    }
    return std::nullopt;
  }
  if (!water_twin) return std::nullopt;
  bw = 0.0;
  if (const auto b = vapour_beside(z, k, nullptr)) {
    bv = *b;
    return PhaseAbsent::water;
  }
  const bool dew = absent_sum(z, k, 1.0, nullptr, nullptr) < 1.0;
  bv = dew ? 1.0 : 0.0;
  return dew ? PhaseAbsent::liquids : PhaseAbsent::vapour_and_water;
}

// Whether a split's phases at their flows hold feed z, each component's within a millionth of
// the flow: not so where the split's sums meet nowhere (their fractions stopped at a bound), whose
// flows the clipped fractions give off the feed.
bool holds_feed(const ThreePhases& s, const std::vector<double>& z) {
  const double flow = s.v.mole + s.l.mole + s.w.mole;
  if (!(flow > 0.0)) return false;
  for (std::size_t i = 0; i < z.size(); ++i) {
    double held = 0.0;
    for (const FlashSlot* phase : {&s.v, &s.l, &s.w})
      held += i < phase->comp.size() ? phase->mole * phase->comp[i] : 0.0;
    if (!(std::fabs(held - flow * z[i]) <= 1e-6 * flow)) return false;
  }
  return true;
}

// Whether the block is a liquid beside free water: a liquid fraction and no vapour of its own.
bool liquid_beside_water_block(const FlashBlockLabels& b) { return b.word("LFRAC") > 0 && b.word("VFRAC") == 0; }

// A liquid beside free water takes the water its free water's fugacity gives it
// (models::dissolve_free_water), the liquid and free water the feed's flow between them as the
// balances then give it (the block has no vapour, wherever the flash puts part of the feed), with
// the stream's molar enthalpy and volume as the phases' make them (its mixture rows). The flash
// stays where the liquid's water does not settle.
void dissolve_free_water(const std::vector<Int>& opt, const FlashFeed& feed, InitialisationFlash& f) {
  const std::size_t iw = static_cast<std::size_t>(feed.water - 1);
  const double flow = feed.flow;
  if (feed.water < 1 || !(flow > 0.0)) return;
  const auto d = models::dissolve_free_water(opt, feed.ids, feed.z, iw, f.liquid.temp, f.liquid.pres);
  if (!d || !d->settled) return;
  FlashSlot& l = f.liquid;
  l.comp = d->comp, l.fugc = d->state.fugc, l.enth = d->state.enth, l.mvol = d->state.mvol;
  const models::FreeWaterShares s = models::share_stream(*d, flow, f.wenth, f.wmvol);
  l.sum = 1.0, l.mole = s.liquid_mole, f.wmole = s.water_mole, f.vapour.mole = 0.0;
  f.h = s.enth, f.v = s.mvol;
}

// Whether the block carries the complementarity form's vapour-liquid split: slacks of a vapour
// and a liquid, none of free water.
bool complementarity_split(const FlashBlockLabels& b) { return b.word("SLACKV") > 0 && b.word("SLACKW") == 0; }

// Whether a block's three phases take the clipped form's fractions: an extended vapour fraction of
// its own beside VFRAC, and no slacks.
bool clipped_three_phases(const FlashBlockLabels& b) {
  return b.word("VFRACX") > 0 && b.word("VFRACX") != b.word("VFRAC") && b.word("WFRAC") > 0 && b.word("SLACKV") == 0;
}

// Whether the block carries the complementarity form's split of a vapour and a liquid beside free
// water: slacks of all three and no liquid fraction of its own (the liquid holds what the vapour
// and the free water leave of the feed).
bool complementarity_free_water_split(const FlashBlockLabels& b) {
  return b.word("SLACKV") > 0 && b.word("SLACKW") > 0 && b.word("LFRAC") == 0;
}

// A liquid beside free water (a block with a liquid fraction and no vapour of its own): its
// fractions, slacks, the free water's sum and fugacity coefficient by the instances' own rule
// (models/common/liquid_beside_free_water.h), written by label.
template <class Put>
void liquid_beside_free_water(const FlashBlockLabels& b, const std::vector<Int>& opt, const FlashFeed& feed,
                              const InitialisationFlash& f, const Put& put) {
  const std::size_t iw = static_cast<std::size_t>(feed.water - 1);
  if (!liquid_beside_water_block(b) || iw >= feed.ids.size()) return;
  const double q = iw < f.liquid.fugc.size() ? f.liquid.fugc[iw] : 0.0;
  const auto s = models::liquid_beside_free_water(opt, feed.ids[iw], f.liquid.mole, f.wmole, f.liquid.temp,
                                                  f.liquid.pres, q);
  if (!s) return;
  put(b.word("LFRAC"), s->lfrac), put(b.word("VFRACX"), s->lfrac);
  put(b.word("SLACKL"), s->slack), put(b.word("SLACKW"), s->slack), put(b.word("WSUM"), s->wsum);
  if (s->wfugc) put(b.element("WFUGC", 0, feed.ids), *s->wfugc);
}

// Whether a vapour of fractions y (scaled to sum to 1) lies on the liquid's root: the property
// call gives it one root, the same molar volume and fugacity coefficients as a liquid of its
// composition (flashinit::vapour_root_apart). False where the call counts errors.
bool vapour_on_liquid_root(const std::vector<Int>& opt, const std::vector<Int>& ids, double t, double p,
                           std::vector<double> y) {
  const double sum = std::accumulate(y.begin(), y.end(), 0.0);
  if (!(sum > 0.0) || y.size() != ids.size()) return false;
  for (double& v : y) v /= sum;
  const flashinit::StabilityCall c{opt.data(), 0, static_cast<Int>(ids.size()), ids.data(), t, p};
  Int err = 0;
  return !flashinit::vapour_root_apart(c, y, err) && err == 0;
}

// Whether a vapour of K-values kv against the liquid shares the liquid's one root, and whether
// that root is a dense liquid's: every K-value of a component the feed holds is 1 (the property
// call gives both phases its one root), and that root's molar volume (mvol, in the record's unit)
// lies below the feed's pseudo-critical volume (Kay's rule: the critical volumes weighted by the
// feed's fractions) for a liquid, at or above it for a gas. A vapour that is the dense liquid's
// twin cannot hold any of the feed apart from the liquid: where the split gave it the feed, the
// block solved to a "vapour" of a liquid's density (VFRAC 1, its molar volume the liquid's), 0.6
// benzene, 0.3 toluene and 0.1 water at 300 F from 600 psia; a liquid that is the gas's twin holds
// none apart from the vapour. None where a K-value differs from 1, a component has no critical
// volume or the unit call counts errors.
std::optional<bool> one_root_dense(const std::vector<Int>& opt, const std::vector<Int>& ids,
                                   const std::vector<double>& z, const std::vector<double>& kv, double mvol) {
  for (std::size_t i = 0; i < z.size() && i < ids.size() && i < kv.size(); ++i)
    if (z[i] > 0.0 && !(std::fabs(kv[i] - 1.0) <= 1e-9)) return std::nullopt;
  return flashinit::dense_root(opt.data(), ids, z, mvol);
}

// A three-phase split whose vapour starts on the liquid's root: every K-value of the vapour is 1,
// the vapour stays the liquid's twin and the two sums have no slope by its fraction, so neither
// it nor the liquids split. The liquids are split alone first, then the vapour starts as the one
// the hydrocarbon liquid would form on a root of its own (flashinit::incipient_vapour: both
// liquids share its tangent plane), the fractions at the liquids' split with no vapour. False
// (s unchanged) where no such vapour is found or a property call counts errors.
bool vapour_beside_split_liquids(const std::vector<Int>& opt, const std::vector<Int>& ids,
                                 const std::vector<double>& z, const InitialisationFlash& f, Int water,
                                 ThreePhases& s) {
  const auto liquids = three_phase_split(opt, ids, z, f, water, false);
  if (!liquids) return false;
  const flashinit::StabilityCall c{opt.data(), 0, static_cast<Int>(ids.size()), ids.data(), s.l.temp, s.l.pres};
  Int err = 0;
  const auto found = flashinit::incipient_vapour(c, liquids->l.comp, err);
  if (!found || err != 0) return false;
  s.v.comp = found->y, s.l.comp = liquids->l.comp, s.w.comp = liquids->w.comp;
  s.vfrac = 0.0, s.wfrac = liquids->wfrac;
  return true;
}

// Whether two splits hold a liquid of theirs (the liquid, the water-rich liquid) on different roots
// of the property call: one below its fractions' pseudo-critical volume, the other above
// (flashinit::dense_root). False where either split is missing or a root cannot be placed.
bool liquids_on_other_roots(const std::vector<Int>& opt, const std::vector<Int>& ids,
                            const std::optional<ThreePhases>& a, const std::optional<ThreePhases>& b) {
  if (!a || !b) return false;
  for (const auto& [one, other] : {std::pair<const FlashSlot*, const FlashSlot*>{&a->l, &b->l}, {&a->w, &b->w}}) {
    const auto dense = flashinit::dense_root(opt.data(), ids, one->comp, one->mvol);
    const auto then = flashinit::dense_root(opt.data(), ids, other->comp, other->mvol);
    if (dense && then && *dense != *then) return true;
  }
  return false;
}

// The feed's molar enthalpy at temperature t as a search on its h meets it, from its fluid's there
// (`fluid`): beside a solid the fluid's plus the solid's change from the feed's temperature to t
// (FlashFeed::solid_shift), as the block's rows take the solid at its own temperature; the fluid's
// alone without one. An error counted where the solid's call fails. Every search of the start on
// the feed's enthalpy (the three phases', the liquid and free water's, the boiling point's) takes
// it: with the solid held at the feed's temperature a search sought a fluid's enthalpy the stream
// does not hold, the solid's own rising some 55 Btu/lbmol per F (n-heptane).
double held_enthalpy(const FlashFeed& feed, double t, double fluid, Int& err) {
  if (!feed.solid_shift) return fluid;
  const double shift = feed.solid_shift(t);
  if (!std::isfinite(shift)) return ++err, 0.0;
  return fluid + shift;
}

// The temperature at which feed's liquid and free water alone hold its molar enthalpy (held_enthalpy)
// at its pressure: the liquid with the water the free water's fugacity gives it, the rest free
// (models::dissolve_free_water). None where no such temperature is found; a trial at which a call
// counts errors or the liquid's water does not settle counts an error.
std::optional<double> liquid_and_free_water_at(const std::vector<Int>& opt, const FlashFeed& feed) {
  const std::size_t iw = static_cast<std::size_t>(feed.water - 1);
  if (feed.water < 1 || iw >= feed.ids.size()) return std::nullopt;
  const std::vector<Int> water_id{feed.ids[iw]};
  const std::vector<double> pure{1.0};
  return temperature_where(
      [&](double t, Int& err) {
        const auto d = models::dissolve_free_water(opt, feed.ids, feed.z, iw, t, feed.p);
        const auto w = models::liquid_state(opt, water_id, pure, t, feed.p);
        if (!d || !d->settled || !w) return ++err, 0.0;
        return held_enthalpy(feed, t, models::share_stream(*d, 1.0, w->enth, w->mvol).enth, err);
      },
      feed.h, feed.t, absolute_zero(opt));
}

// Three phases at the one temperature their split holds (the liquids of split s, the vapour the
// hydrocarbon liquid forms there: its K-values times the liquid's fractions, scaled to sum to 1),
// shared to hold the feed's flow, its water (place `water`) and its molar enthalpy: three linear
// equations in the phases' fractions. None where a fraction falls outside 0..1 (the enthalpy lies
// past what the three phases hold there), the phases then miss the feed's other components (the
// edge is no one-temperature range), or a property call counts errors.
std::optional<ThreePhases> split_to_hold(const std::vector<Int>& opt, const FlashFeed& feed, double h, ThreePhases s,
                                         Int water) {
  const std::size_t iw = static_cast<std::size_t>(water - 1);
  FlashSlot l = s.l, v = s.v;
  const double sy = std::accumulate(v.comp.begin(), v.comp.end(), 0.0);
  if (iw >= feed.z.size() || !(sy > 0.0)) return std::nullopt;
  for (double& y : v.comp) y /= sy;
  if (!slots_properties(opt, feed.ids, l, v)) return std::nullopt;
  v.sum = 1.0;
  // Fractions (vapour, liquid, water-rich liquid) a, b, c: a + b + c = 1, the water's balance and
  // the enthalpy's, by Cramer's rule.
  const double m[3][3] = {{1.0, 1.0, 1.0}, {v.comp[iw], s.l.comp[iw], s.w.comp[iw]}, {v.enth, s.l.enth, s.w.enth}};
  const double r[3] = {1.0, feed.z[iw], h};
  auto det = [](const double(&a)[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  };
  const double d = det(m);
  if (!(std::fabs(d) > 0.0)) return std::nullopt;
  double frac[3];
  for (int j = 0; j < 3; ++j) {
    double mj[3][3];
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) mj[i][k] = k == j ? r[i] : m[i][k];
    frac[j] = det(mj) / d;
    if (!(frac[j] >= 0.0 && frac[j] <= 1.0)) return std::nullopt;
  }
  const double flow = s.v.mole + s.l.mole + s.w.mole;
  s.v = v;
  s.vfrac = frac[0], s.wfrac = frac[2], s.vapour_absent = false;
  s.v.mole = frac[0] * flow, s.l.mole = frac[1] * flow, s.w.mole = frac[2] * flow;
  if (!holds_feed(s, feed.z)) return std::nullopt;
  return s;
}

}  // namespace

std::optional<ThreePhases> three_phase_split(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                             const std::vector<double>& z, const InitialisationFlash& f, Int water,
                                             bool vapour) {
  const std::size_t nc = ids.size(), iw = static_cast<std::size_t>(water - 1);
  if (water < 1 || iw >= nc || !(f.liquid.mole + f.wmole + f.vapour.mole > 0.0)) return std::nullopt;
  const double flow = f.vapour.mole + f.liquid.mole + f.wmole;
  ThreePhases s{f.vapour, f.liquid, FlashSlot{}, vapour ? f.vapour.mole / flow : 0.0, f.wmole / flow};
  FlashSlot &v = s.v, &l = s.l, &w = s.w;
  // A flash that finds no vapour may leave its slot empty: the vapour starts at the feed's
  // composition, where the property call's vapour root gives it coefficients (at fractions of 0
  // its coefficients and K-values are 0, and the vapour's equilibrium rows lose its slot).
  if (vapour && !(std::accumulate(v.comp.begin(), v.comp.end(), 0.0) > 0.0))
    v.comp = z, v.temp = f.liquid.temp, v.pres = f.liquid.pres;
  // Two liquids try the water-rich liquid against the feed as a liquid.
  if (!vapour) {
    l.comp = z, l.mole = flow;
    if (!liquid_properties(thermo_opt, ids, l)) return std::nullopt;
  }
  w.temp = l.temp, w.pres = l.pres, w.sum = 1.0;
  w.comp.assign(nc, 0.0);
  w.comp[iw] = 1.0;
  if (!liquid_properties(thermo_opt, ids, w)) return std::nullopt;
  dissolve(l, iw, w);
  if (vapour && vapour_on_liquid_root(thermo_opt, ids, l.temp, l.pres, v.comp))
    vapour_beside_split_liquids(thermo_opt, ids, z, f, water, s);
  // Components the distributing range keeps out of the vapour (after it, as the block's rows read
  // the range) have no K-value of the vapour; those it keeps out of the liquids (before it) none
  // at all: the vapour alone holds them, and the liquids' rows hold them at 0.
  const Int n = static_cast<Int>(nc);
  const flashinit::OutsideRange range = flashinit::outside_range(thermo_opt.data(), n);
  PhaseKValues kk{std::vector<double>(nc), std::vector<double>(nc), std::vector<bool>(nc, false)};
  std::vector<double>&kv = kk.kv, &kw = kk.kw;
  for (std::size_t i = 0; i < nc; ++i) kk.vapour_only[i] = vapour && !range.in_liquid(static_cast<Int>(i) + 1);
  if (vapour) kk.least = flashinit::vapour_share(thermo_opt.data(), n, z.data()).least;
  std::vector<double> phiv(nc), k(nc);
  std::vector<double> res1(KAV_THERMO_RES_WORDS), res2(KAV_THERMO_RES_WORDS);
  const Int code = 0;
  double t = l.temp, p = l.pres, dx = 0.0;
  // Each phase's fractions at the split's fractions and K-values, scaled to sum to 1.
  auto apportion = [&] {
    double sx = 0.0, sy = 0.0, sw = 0.0;
    for (std::size_t i = 0; i < nc; ++i) {
      if (kk.vapour_only[i]) {
        l.comp[i] = w.comp[i] = 0.0, v.comp[i] = z[i] > 0.0 && s.vfrac > 0.0 ? z[i] / s.vfrac : 0.0;
        sy += v.comp[i];
        continue;
      }
      const double d = 1.0 + s.vfrac * (kv[i] - 1.0) + s.wfrac * (kw[i] - 1.0);
      l.comp[i] = z[i] / d, v.comp[i] = kv[i] * l.comp[i], w.comp[i] = kw[i] * l.comp[i];
      sx += l.comp[i], sy += v.comp[i], sw += w.comp[i];
    }
    for (std::size_t i = 0; i < nc; ++i) {
      if (sx > 0.0) l.comp[i] /= sx;
      if (sy > 0.0 && vapour) v.comp[i] /= sy;
      if (sw > 0.0) w.comp[i] /= sw;
    }
  };
  // The liquid alone holding the feed is tried first. Where the next vapour it would form falls
  // onto the liquid's own root, the vapour is held at its last fractions on a root of its own, its
  // K-values with it: benzene, toluene and 0.43 water at 400 F and 600 psia are one liquid (its
  // water-rich liquid's sum 0.865) near which no vapour has a root of its own. Followed onto the
  // liquid's root, the vapour's K-values went to 1 and the split flipped between the liquid and the
  // vapour holding the feed; the liquids' split made again in its place put the water-rich
  // liquid's fraction at -0.207 and the liquid's water 0.097 of the feed off it. Only where no
  // vapour of that split had a root of its own is the substitution made again without it, its
  // vapour kept on its root beside the liquids' split (its rows singular at the liquid's twin).
  const ThreePhases from = s;
  PhaseAbsent absent = PhaseAbsent::none;
  std::vector<double> held;  // the vapour's fractions where it is held on its own root
  bool twin = false;         // the vapour the dense liquid's twin: the liquids hold the feed
  bool gas = false;          // the liquid the gas's twin: the vapour holds the feed
  for (const bool liquid_alone : {true, false}) {
    s = from;
    held.clear();
    bool settled = false;
    for (int it = 0; it < 200 && !settled; ++it) {
      Int err = 0;
      const std::vector<double> before = v.comp;
      if (vapour)
        KAV_THERMO(thermo_opt.data(), &code, &n, ids.data(), l.comp.data(), v.comp.data(), &t, &p, res1.data(),
                   res2.data(), l.fugc.data(), phiv.data(), k.data(), &dx, &err);
      else if (!liquid_properties(thermo_opt, ids, l))
        return std::nullopt;
      if (err != 0 || !liquid_properties(thermo_opt, ids, w)) return std::nullopt;
      double change = 0.0;
      for (std::size_t i = 0; i < nc; ++i) {
        if (kk.vapour_only[i]) continue;
        const bool in_vapour = vapour && range.in_vapour(static_cast<Int>(i) + 1);
        const double nv = !in_vapour || !(phiv[i] > 0.0) ? 0.0 : l.fugc[i] / phiv[i];
        const double nw = w.fugc[i] > 0.0 ? l.fugc[i] / w.fugc[i] : 0.0;
        if (it > 0 && nv > 0.0 && kv[i] > 0.0) change = std::max(change, std::abs(std::log(nv / kv[i])));
        if (it > 0 && nw > 0.0 && kw[i] > 0.0) change = std::max(change, std::abs(std::log(nw / kw[i])));
        kv[i] = nv, kw[i] = nw;
      }
      settled = it > 0 && change < 1e-9;
      const std::optional<bool> dense =
          vapour && kk.least == 0.0 ? one_root_dense(thermo_opt, ids, z, kv, res1[1]) : std::nullopt;
      twin = dense == true, gas = dense == false;
      absent = split_fractions(z, kk, vapour, liquid_alone, twin, s.vfrac, s.wfrac);
      apportion();
      held.clear();
      if (absent == PhaseAbsent::vapour_and_water && vapour_on_liquid_root(thermo_opt, ids, t, p, v.comp) &&
          !vapour_on_liquid_root(thermo_opt, ids, t, p, before))
        v.comp = held = before;
    }
    if (!liquid_alone || twin || absent != PhaseAbsent::vapour_and_water ||
        !vapour_on_liquid_root(thermo_opt, ids, t, p, v.comp))
      break;
  }
  // A liquid the substitution has left on another phase's root is split past by the rule for it.
  if (vapour && !twin)
    if (const auto one = one_root_split(z, kk, gas, s.vfrac, s.wfrac)) {
      absent = *one;
      apportion();
      if (absent != PhaseAbsent::vapour_and_water) held.clear();
    }
  // An absent vapour holds what the liquid would give it, K-values times the liquid's fractions,
  // unscaled: the block's vapour sums them, and its extended fraction is that sum less 1 (the
  // sums row and the closing rows of both forms at a vapour of no flow).
  const bool alone = absent == PhaseAbsent::vapour || absent == PhaseAbsent::vapour_and_water;
  const bool liquid_absent = absent == PhaseAbsent::liquid || absent == PhaseAbsent::liquids;
  const bool water_absent = absent == PhaseAbsent::water || absent == PhaseAbsent::liquids ||
                            absent == PhaseAbsent::vapour_and_water;
  if (alone) {
    s.vfrac = -1.0;
    for (std::size_t i = 0; i < nc; ++i) v.comp[i] = kv[i] * l.comp[i], s.vfrac += v.comp[i];
    // The liquid's twin sums to 1 but for rounding, which must not read as a vapour present.
    if (twin) s.vfrac = std::min(s.vfrac, 0.0);
  }
  // An absent liquid holds what the other two would give it, z / (bv kv + bw kw) (the vapour's
  // fractions over its K-values), unscaled (a component the vapour alone holds none): the clipped
  // form's vapour fraction lies past what the water-rich liquid leaves by what that sum lacks of 1
  // (its closing rows at a liquid of no flow), the liquid's fraction below 0 by as much. An absent
  // water-rich liquid (beside the liquid, beside the absent liquid where the vapour holds the
  // whole feed, or beside the absent vapour where the liquid holds it) holds the liquid's fractions times its
  // K-values, unscaled, and its fraction lies below 0 by what their sum lacks of 1 (the closing rows at a water-rich
  // liquid of no flow).
  double lsum = 1.0, wsum = 1.0;
  if (liquid_absent) {
    lsum = 0.0;
    for (std::size_t i = 0; i < nc; ++i) {
      const double d = s.vfrac * kv[i] + s.wfrac * kw[i];
      l.comp[i] = kk.vapour_only[i] || !(z[i] > 0.0 && d > 0.0) ? 0.0 : z[i] / d;
      lsum += l.comp[i];
    }
  }
  if (water_absent) {
    wsum = 0.0;
    for (std::size_t i = 0; i < nc; ++i) w.comp[i] = kw[i] * l.comp[i], wsum += w.comp[i];
    s.wfrac = wsum - 1.0;
    // As the vapour above: a water-rich liquid that is the liquid's twin sums to 1 but for rounding.
    s.water_twin = on_liquid_root(z, kk, kw);
    if (s.water_twin) s.wfrac = std::min(s.wfrac, 0.0);
  }
  if (liquid_absent) {
    s.vfrac = 2.0 - std::max(s.wfrac, 0.0) - lsum;
    // A liquid that is the gas's twin sums to 1 but for rounding, which must not read as a liquid
    // present: the vapour's fraction no less than its share.
    s.liquid_twin = gas;
    if (gas) s.vfrac = std::max(s.vfrac, 1.0 - std::max(s.wfrac, 0.0));
  }
  s.vapour_twin = alone && twin;
  // Each phase's properties at its composition (without a vapour, the vapour slot is the flash's;
  // a held vapour's at the fractions it is held at, whose K-values its fractions took: the liquid's
  // times them, scaled to sum to 1, fall on the liquid's root, its fugacities then the liquid's own).
  Int err = 0;
  if (vapour)
    KAV_THERMO(thermo_opt.data(), &code, &n, ids.data(), l.comp.data(), held.empty() ? v.comp.data() : held.data(),
               &t, &p, res1.data(), res2.data(), l.fugc.data(), v.fugc.data(), k.data(), &dx, &err);
  if (err != 0 || !liquid_properties(thermo_opt, ids, l) || !liquid_properties(thermo_opt, ids, w))
    return std::nullopt;
  if (vapour) v.enth = res2[2], v.mvol = res2[1];
  // A component the vapour alone holds has its fugacity coefficients pinned by the block's rows
  // (1 in the vapour, 10 in both liquids), not the property call's.
  if (vapour)
    for (FlashSlot* liquid : {&l, &w})
      flashinit::pin_light_outside_range(thermo_opt.data(), n, liquid->fugc.data(), v.fugc.data());
  v.sum = l.sum = w.sum = 1.0;
  if (alone) v.sum = 1.0 + s.vfrac;
  l.sum = lsum, w.sum = wsum;
  s.vapour_absent = alone, s.liquid_absent = liquid_absent, s.water_absent = water_absent;
  // The phases' flows as the clipped fractions give them, as the clipped form's rows clip them:
  // the water-rich liquid's within 0..1, the vapour's within 0 and what that leaves (a feed above
  // its dew point, its vapour's fraction extended past 1, holds the feed in its vapour alone), the
  // liquid's the share left, exactly 0 where the other two take it all: the feed less their flows
  // leaves a rounding residue there (1e-16), the start of a variable a host scales by it.
  const double wf = std::clamp(s.wfrac, 0.0, 1.0), vf = std::clamp(s.vfrac, 0.0, 1.0 - wf);
  v.mole = vf * flow, w.mole = wf * flow;
  l.mole = flow * std::max(1.0 - wf - vf, 0.0);
  return s;
}

BlockCode block_code(const FlashBlockLabels& b, const std::vector<Int>& ids) {
  BlockCode c;
  const bool vapour = b.word("VMOLE") > 0 || b.element("VCOMP", 0, ids) > 0 || b.word("VSUM") > 0;
  const bool liquid = b.word("LMOLE") > 0 || b.element("LCOMP", 0, ids) > 0 || b.word("LSUM") > 0;
  c.phase = vapour == liquid ? 0 : vapour ? 1 : -1;
  // Free water has one fraction: a water-rich liquid of every component has one per component.
  const bool free_water = b.embedded() ? b.word("WCOMP") > 0
                                       : b.element("WCOMP", 0, ids) > 0 && b.element("WCOMP", 1, ids) == 0;
  if (free_water && !ids.empty()) {
    const Int n = static_cast<Int>(ids.size());
    KAV_WATERNDX(&n, ids.data(), &c.water);
  }
  return c;
}

FlashBlockStart flash_block_start(const std::vector<std::string>& labels, const std::string& prefix,
                                  const std::vector<Int>& thermo_options, const FlashFeed& feed) {
  FlashBlockStart out;
  const FlashBlockLabels b(labels, prefix);
  const std::size_t nc = feed.ids.size();
  // A water-rich liquid of every component (the W slot of three phases) is started from a flash
  // that gives the feed's water a phase of its own: the vapour-liquid flash leaves that slot near
  // the other liquid, where the two liquids' rows fall on their trivial solution.
  std::size_t wn = 0;
  while (b.element("WFUGC", wn, feed.ids) > 0) ++wn;
  Int water = 0;
  if (wn == nc && nc > 1 && b.element("LACTC", 0, feed.ids) == 0) {
    const Int n = static_cast<Int>(nc);
    KAV_WATERNDX(&n, feed.ids.data(), &water);
  }
  // The complementarity form's two liquids have no free-water slot, whatever free-water index the
  // stream names: the stream's water lies in the two liquids, and a flash that set it free would
  // start the block with the water in no slot of it (its component balance off by the water's
  // whole share).
  FlashFeed flashed = feed;
  if (feed.phase == -2 && complementarity_split(b)) flashed.water = 0;
  // Two liquids without free water: the second is the water-rich liquid the feed's water forms.
  // A feed that holds none of its water (a solid of it took it all) forms none: its second liquid
  // would be the first's twin, its fraction at a bound of the split's search, where the rows'
  // phase decision flips with rounding; it is left as for liquids that mix in every proportion.
  Int wet = 0;
  if (water == 0 && feed.phase == -2 && flashed.water == 0 && nc > 1 && b.element("LACTC", 0, feed.ids) == 0) {
    const Int n = static_cast<Int>(nc);
    KAV_WATERNDX(&n, feed.ids.data(), &wet);
    const std::size_t iw = static_cast<std::size_t>(wet - 1);
    if (wet > 0 && !(iw < feed.z.size() && feed.z[iw] > 0.0)) wet = 0;
  }
  if (water > 0) flashed.water = water;
  // Three phases (or two liquids, one water-rich) of a feed whose enthalpy is known start where
  // their split holds it: the inlets' enthalpy of a liquid that the vapour-liquid flash keeps as
  // one (hydrocarbons and water in one root) lies above the two liquids' at the inlets'
  // temperature, and the block's rows, whose trace fugacity coefficients in the water-rich liquid
  // rise steeply with it, stall on the way.
  // Only where the water-rich liquid is there to hold it, or the vapour beside it or alone with
  // the liquid absent, or the vapour beside the liquid with the water-rich liquid absent: a feed whose enthalpy no
  // split of two liquids meets (vapour inlets mixed at the two-liquid code) keeps the feed's temperature. Beside a
  // solid the split holds the fluid's share, the solid at the same temperature (its enthalpy rising some 55 Btu/lbmol
  // per F for n-heptane): taken at the feed's temperature instead, n-hexane and water beside solid n-heptane from 100
  // F sought a target no split of theirs meets below their three phases' edge (215.56 F), and the block stayed 70 F
  // below its two liquids' solution. The search takes only splits whose phases hold the feed (holds_feed): past the
  // hydrocarbon liquid's dew point the split's sums can meet nowhere, its fractions stopped at their bounds and its
  // clipped phases some 11% off the feed, and their enthalpy had bracketed a root where the split flips between
  // bounds (near 398 F for propane, n-butane and water from 91 F). Above that edge the vapour and the water-rich
  // liquid hold the feed alone, the liquid absent, or, for a feed rich in hydrocarbons, the vapour and the liquid,
  // the water-rich liquid absent; past their dew point the vapour alone (three_phase_split): n-hexane vapour mixed
  // into water at 50 psia whose enthalpy lies there is met at its temperature (the search had found every split there
  // off the feed and left the block at the inlets' mean). The three phases of two components at fixed pressure hold
  // at one temperature only (n-hexane and water at 50 psia near 215.55 F): the search's last bracket closes on that
  // edge, the liquids alone below it and the vapour beside one liquid above, or, where no split above it holds the
  // feed, the search finds none and its last split that holds the feed below h lies there. The enthalpy there lies in
  // the jump from the liquids' to a vapour's, and the split that holds it is the vapour's share at that temperature
  // (split_to_hold).
  std::optional<ThreePhases> edge;
  if (const Int rich = water > 0 ? water : wet; rich > 0 && std::isfinite(feed.h)) {
    auto split_at = [&](double at) {
      FlashFeed f = flashed;
      f.t = at;
      const InitialisationFlash i = initialisation_flash(thermo_options, f);
      return i.errors == 0 ? three_phase_split(thermo_options, f.ids, f.z, i, rich, water > 0) : std::nullopt;
    };
    // The highest temperature whose split holds the feed below h, and the lowest above it whose
    // split does not: the search gives up between them where the three phases end there.
    double held_below = -HUGE_VAL;
    std::vector<double> failed;
    const auto bracket = temperature_bracket(
        [&](double at, Int& err) {
          const auto s = split_at(at);
          if (!s || !holds_feed(*s, feed.z)) return failed.push_back(at), ++err, 0.0;
          const double flow = s->v.mole + s->l.mole + s->w.mole;
          const Int before = err;
          const double h = held_enthalpy(
              feed, at, (s->v.mole * s->v.enth + s->l.mole * s->l.enth + s->w.mole * s->w.enth) / flow, err);
          if (err == before && h < feed.h) held_below = std::max(held_below, at);
          return h;
        },
        feed.h, feed.t, absolute_zero(thermo_options), 1e-6);
    double fails_above = HUGE_VAL;
    for (double at : failed)
      if (at > held_below) fails_above = std::min(fails_above, at);
    // The edge of the three phases' range, as near as the search closes its brackets (n-hexane and
    // water at 50 psia: 215.56 F): where the search's last bracket has the liquids alone below it
    // and the vapour beside the water-rich liquid alone above, the enthalpy jumps across h there;
    // where the search gives up, between the last split that holds the feed below h and the next
    // that does not. 30 of n-hexane vapour at 350 F mixed into 70 of water at 100 F hold their
    // enthalpy there with a vapour's share of 0.049; left at the inlets' mean 175 F, a pump's held
    // steps from there did not converge.
    std::optional<double> at_edge;
    if (water > 0 && bracket && bracket->lo < bracket->hi) {
      const auto below = split_at(bracket->lo), above = split_at(bracket->hi);
      if (below && above && below->vapour_absent && !above->vapour_absent &&
          (above->liquid_absent || above->water_absent))
        at_edge = bracket->lo;
    } else if (water > 0 && !bracket && std::isfinite(held_below) && std::isfinite(fails_above)) {
      double lo = held_below, hi = fails_above;
      while (hi - lo > 1e-6 * std::max(1.0, std::fabs(hi))) {
        const double mid = 0.5 * (lo + hi);
        const auto at = split_at(mid);
        (at && holds_feed(*at, feed.z) ? lo : hi) = mid;
      }
      at_edge = lo;
    }
    if (at_edge) {
      // The fluid's share of the feed's enthalpy there, beside a solid taken at that temperature.
      Int shift_err = 0;
      const double shift = held_enthalpy(feed, *at_edge, 0.0, shift_err);
      if (const auto at = split_at(*at_edge); at && shift_err == 0)
        edge = split_to_hold(thermo_options, feed, feed.h - shift, *at, water);
      if (edge) flashed.t = *at_edge;
    }
    // A two-liquid bracket whose ends hold a liquid on different roots closes on the jump between
    // them, no root of the search: propane, n-butane, water and methane held as two liquids at 66
    // psia, whose hydrocarbon liquid's root ends near 69.7 F (the liquid call a gas's root past
    // it), had started there, the enthalpy 1,700 Btu/lbmol either side of the feed's. The feed's
    // temperature stands.
    const bool across_roots = water == 0 && bracket && bracket->lo < bracket->hi &&
                              liquids_on_other_roots(thermo_options, feed.ids, split_at(bracket->lo),
                                                     split_at(bracket->hi));
    if (!edge && bracket && !across_roots) {
      const double t = bracket->lo == bracket->hi ? bracket->lo : 0.5 * (bracket->lo + bracket->hi);
      if (const auto s = split_at(t);
          s && ((s->wfrac > 0.0 && s->wfrac < 1.0) || s->liquid_absent || s->water_absent))
        flashed.t = t;
    }
  }
  // Vapour and liquid beside free water of a feed whose enthalpy is known start where the liquid
  // and the free water hold it, the vapour absent: the inlets' enthalpy of a liquid with its water
  // in one root lies above the liquid's and free water's at the inlets' temperature (3350
  // Btu/lbmol for n-hexane, n-heptane and 0.43 water at 100 F), as with a water-rich liquid above,
  // and on the way to the 82 F more where a pump's outlet of them holds, the block's steps carried
  // its absent vapour onto the liquid's root. The search takes the two liquids' own calls, not the
  // flash's, which fails where the feed's vapour has no root of its own (that feed at 100 psia
  // from 100 to 130 F). Kept only where the flash there holds no vapour either.
  if (water == 0 && wet == 0 && flashed.phase == 0 && flashed.water > 0 && std::isfinite(feed.h) &&
      b.word("VFRAC") > 0 && b.element("LCOMP", 0, feed.ids) > 0)
    if (const auto t = liquid_and_free_water_at(thermo_options, flashed)) {
      FlashFeed at = flashed;
      at.t = *t;
      const InitialisationFlash i = initialisation_flash(thermo_options, at);
      if (i.errors == 0 && !(i.vfrac > 0.0)) flashed.t = *t;
    }
  // One component whose enthalpy lies between its liquid's and its vapour's at its boiling point
  // (kit/boiling_split.h) starts there, split to hold that enthalpy.
  std::optional<BoilingSplit> boiling;
  if (std::isfinite(feed.h) && flashed.phase == 0 && flashed.water == 0 && water == 0 && wet == 0 &&
      b.word("VFRAC") > 0 && b.element("LCOMP", 0, feed.ids) > 0)
    boiling = boiling_split(thermo_options, feed.ids, feed.z, feed.h, feed.t, feed.p,
                            [&feed](double t, double own, Int& err) { return held_enthalpy(feed, t, own, err); });
  if (boiling) flashed.t = boiling->t;
  // A liquid beside free water (a liquid fraction and no vapour fraction of its own) is a liquid
  // with the feed's water free, whatever code the feed names: a host starting the block from its
  // inlets knows neither.
  if (b.word("LFRAC") > 0 && b.word("VFRAC") == 0 && flashed.water == 0) {
    const Int n = static_cast<Int>(nc);
    KAV_WATERNDX(&n, feed.ids.data(), &flashed.water);
    if (flashed.water > 0) flashed.phase = -1;
  }
  // Another code than the vapour-liquid and two-liquid ones whose block lays out a vapour and a
  // liquid of their own, and no water-rich liquid (the standard block writes every code but the
  // two-liquid one as vapour-liquid), is flashed as vapour-liquid: the phase the stream lacks
  // then takes the composition it would form first and a split past its boundary, not a split of
  // exactly 0 or 1 where its fraction and composition enter no row.
  if (feed.phase != 0 && feed.phase != -2 && water == 0 && b.element("VCOMP", 0, feed.ids) > 0 &&
      b.element("LCOMP", 0, feed.ids) > 0)
    flashed.phase = 0;
  InitialisationFlash f = initialisation_flash(thermo_options, flashed);
  // A flash with free water that fails is made again without it; the three-phase split then
  // starts from that flash (its liquid the feed's, the water-rich liquid water with the rest
  // dissolved in it), and where it finds none the block is started as vapour and liquid.
  const bool without_free_water = water > 0 && f.errors != 0;
  if (without_free_water)
    flashed.water = feed.water, flashed.t = feed.t, f = initialisation_flash(thermo_options, flashed);
  // A brine whose liquid cannot lie beside its vapour: the flash, which knows no salts, keeps its
  // ions in a vanishing liquid and fails; the block starts as the vapour beside the formed salts.
  if (f.errors != 0)
    if (auto salts = steam_beside_salts(b, thermo_options, feed)) {
      out.slots = std::move(*salts);
      return out;
    }
  out.errors = f.errors;
  if (f.errors != 0 || f.vapour.comp.empty()) return out;
  // A vapour's block with no liquid slot (a vapour code flashed for its salts) holds the whole
  // feed as its vapour, which its rows make it: the flash puts a feed that is a liquid at its
  // state (a brine) in the liquid, and the vapour slot would start empty, off every row.
  if (b.word("VMOLE") > 0 && b.word("LMOLE") == 0 && b.element("LCOMP", 0, feed.ids) == 0 && !(f.vfrac >= 1.0)) {
    Int err = 0;
    const auto [h, v] = phase_properties(thermo_options, 1, feed.ids, feed.z, flashed.t, flashed.p, err);
    if (err != 0) return out.errors = err, out;
    FlashSlot& y = f.vapour;
    y.mole = flashed.flow, y.temp = flashed.t, y.pres = flashed.p, y.enth = h, y.mvol = v, y.comp = feed.z;
    y.sum = std::accumulate(feed.z.begin(), feed.z.end(), 0.0);
    f.vfrac = 1.0, f.h = h, f.v = v;
  }
  if (boiling) {
    // Both phases of the one component at its boiling point, each on its own root, the split the
    // share of the way from the liquid's enthalpy to the vapour's.
    for (auto [slot, state] : {std::pair<FlashSlot*, const models::SlotState*>{&f.liquid, &boiling->liquid},
                               {&f.vapour, &boiling->vapour}}) {
      slot->comp = state->comp, slot->fugc = state->fugc, slot->enth = state->enth, slot->mvol = state->mvol;
      slot->sum = 1.0, slot->temp = boiling->t, slot->pres = flashed.p;
    }
    f.vfrac = boiling->vfrac, f.vapour.mole = boiling->vfrac * flashed.flow;
    f.liquid.mole = flashed.flow - f.vapour.mole;
    f.h = feed.h, f.v = boiling->vfrac * f.vapour.mvol + (1.0 - boiling->vfrac) * f.liquid.mvol;
  }
  if (flashed.t != feed.t || boiling) out.t = flashed.t;
  out.h = f.h, out.v = f.v;
  auto put = [&](Int pos, double value) {
    if (pos > 0) out.slots.emplace_back(pos, value);
  };
  auto put_slot = [&](const std::string& w, const FlashSlot& s) {
    put(b.word(w + "MOLE"), s.mole), put(b.word(w + "TEMP"), s.temp), put(b.word(w + "PRES"), s.pres);
    put(b.word(w + "ENTH"), s.enth), put(b.word(w + "MVOL"), s.mvol), put(b.word(w + "SUM"), s.sum);
    // A liquid beside free water keeps one fugacity coefficient, the free-water component's.
    const bool water_only = nc > 1 && flashed.water > 0 && static_cast<std::size_t>(flashed.water) <= s.fugc.size() &&
                            b.element(w + "FUGC", 1, feed.ids) == 0;
    if (water_only) put(b.element(w + "FUGC", 0, feed.ids), s.fugc[static_cast<std::size_t>(flashed.water - 1)]);
    for (std::size_t i = 0; i < s.comp.size(); ++i) {
      put(b.element(w + "COMP", i, feed.ids), s.comp[i]);
      if (!water_only) put(b.element(w + "FUGC", i, feed.ids), s.fugc[i]);
    }
  };
  // The split of a vapour slot (or second liquid) and a liquid slot, vfrac extended past 0 or 1
  // where a phase has vanished: the complementarity form's by models::complementarity_split (beside
  // free water, of the whole feed, and the free water's share, slack, fraction, sum and
  // coefficient), the other forms' the extended fraction in VFRAC. Left at the host's generic
  // values, the slacks had put the rows off every phase present: a singular Jacobian.
  auto put_split = [&](double vfrac, FlashSlot& vapour, FlashSlot& liquid,
                       const std::optional<models::FreeWaterBeside>& water) {
    if (!complementarity_split(b) && !water) {
      put(b.word("VFRAC"), vfrac);
      return;
    }
    const auto s = models::complementarity_split(vfrac, vapour.sum, liquid.sum, water);
    put(b.word("VFRAC"), s.vfrac), put(b.word("VFRACX"), s.vfracx);
    put(b.word("SLACKV"), s.slackv), put(b.word("SLACKL"), s.slackl);
    if (water) {
      put(b.word("WFRAC"), s.wfrac), put(b.word("SLACKW"), s.slackw), put(b.word("WSUM"), s.water_sum);
      put(b.element("WCOMP", 0, feed.ids), s.water_comp), put(b.element("WFUGC", 0, feed.ids), s.water_fugc);
      put(b.word("WCOMP"), s.water_comp);  // the embedded block's one fraction, "W.X"
    }
    vapour.sum = s.vapour_sum, liquid.sum = s.liquid_sum;
  };
  if (water > 0) out.three = edge ? edge : three_phase_split(thermo_options, feed.ids, feed.z, f, water, true);
  if (without_free_water && !out.three) water = 0;
  // Two liquids without free water: the flash of the two-liquid code leaves the second liquid (the
  // V slot) at the first's composition, where no row divides the stream between them. The second
  // is started as the water-rich liquid the stream's water forms against the rest, with its
  // fraction past 0 where the stream lacks it.
  if (!out.three && wet > 0) {
    if (const auto two = three_phase_split(thermo_options, feed.ids, feed.z, f, wet, false)) {
      FlashSlot second = two->w, first = two->l;
      put_split(two->wfrac, second, first, std::nullopt);
      if (!complementarity_split(b)) put(b.word("VFRACX"), two->wfrac);
      put_slot("V", second), put_slot("L", first);
      return out;
    }
  }
  if (out.three) {
    // The three phases' fractions of the feed. In the clipped form an absent phase on another's
    // root starts a whole feed past its clip: at the clip (its sum's shortfall 0 but for rounding)
    // its closing row states the twins' equilibrium a second time, since the clipped fraction takes
    // the slope there, and a shortfall of rounding size is a start a host scales the fraction by,
    // its column then vanishing beside the closing rows (the first step singular: 0.6 benzene, 0.3
    // toluene, 0.1 water at 300 F and 600 psia, VFRAC -2e-15). The closing rows are linear in the
    // shortfall: one step takes it back to the twin's.
    ThreePhases t = *out.three;
    if (clipped_three_phases(b)) {
      if (t.vapour_twin) t.vfrac = -1.0;
      if (t.water_twin) t.wfrac = -1.0;
      if (t.liquid_twin) t.vfrac = 2.0 - std::max(t.wfrac, 0.0);
    }
    if (t.liquid_absent) {
      // The liquid's flow is 0 and the vapour holds what the water-rich liquid leaves (all the
      // feed where that liquid is absent too): the complementarity form holds each absent liquid's
      // fraction at 0 and its sum's shortfall in its slack, the clipped form the vapour's fraction
      // past its share by the liquid's shortfall (the liquid's below 0 by as much) and an absent
      // water-rich liquid's below 0 by its own; both extend the vapour's fraction past its share
      // by the lesser shortfall (none beside a water-rich liquid that holds part of the feed).
      const bool slacks = b.word("SLACKV") > 0;
      const double wf = std::max(t.wfrac, 0.0), share = 1.0 - wf;
      const double liquid_short = t.vfrac - share, water_short = std::max(-t.wfrac, 0.0);
      put(b.word("VFRACX"), share + std::min(liquid_short, water_short));
      put(b.word("VFRAC"), slacks ? share : t.vfrac), put(b.word("LFRAC"), slacks ? 0.0 : -liquid_short);
      put(b.word("WFRAC"), slacks ? wf : t.wfrac);
      put(b.word("SLACKV"), 0.0), put(b.word("SLACKL"), liquid_short), put(b.word("SLACKW"), water_short);
    } else if (t.water_absent && !t.vapour_absent) {
      // The water-rich liquid's flow is 0 and the vapour and the liquid share the feed: the
      // complementarity form holds its fraction at 0 and its sum's shortfall in its slack, the
      // clipped form its fraction below 0 by that shortfall; the vapour's fraction is its share.
      const bool slacks = b.word("SLACKV") > 0;
      put(b.word("VFRACX"), t.vfrac), put(b.word("VFRAC"), t.vfrac), put(b.word("LFRAC"), 1.0 - t.vfrac);
      put(b.word("WFRAC"), slacks ? 0.0 : t.wfrac);
      put(b.word("SLACKV"), 0.0), put(b.word("SLACKL"), 0.0), put(b.word("SLACKW"), -t.wfrac);
    } else if (t.vapour_absent) {
      // The vapour's flow is 0: the complementarity form holds its fraction at 0 and the sum's
      // shortfall in its slack, the clipped form its fraction below 0; the liquids share the feed,
      // or the liquid holds it all where the water-rich liquid is absent too, whose fraction the
      // complementarity form holds at 0 and its shortfall in its slack, the clipped form below 0.
      const bool slacks = b.word("SLACKV") > 0;
      const double wf = std::max(t.wfrac, 0.0);
      put(b.word("VFRACX"), t.vfrac), put(b.word("WFRAC"), slacks ? wf : t.wfrac);
      put(b.word("VFRAC"), slacks ? 0.0 : t.vfrac), put(b.word("SLACKV"), -t.vfrac);
      put(b.word("SLACKL"), 0.0), put(b.word("SLACKW"), std::max(-t.wfrac, 0.0));
      put(b.word("LFRAC"), 1.0 - wf);
    } else {
      put(b.word("VFRACX"), t.vfrac), put(b.word("WFRAC"), t.wfrac);
      put(b.word("VFRAC"), t.vfrac), put(b.word("LFRAC"), 1.0 - t.vfrac - t.wfrac);
    }
    put_slot("V", t.v), put_slot("L", t.l), put_slot("W", t.w);
    return out;
  }
  // A trivial split's fraction (one state in both slots) says nothing of a split: one phase too.
  const bool one_phase = feed.water == 0 && (feed.phase == 0 || feed.phase == 3) &&
                         (!(f.vfrac > 0.0 && f.vfrac < 1.0) || trivial_split(f));
  if (!boiling) incipient_phase(thermo_options, feed.ids, feed.z, one_phase, f);
  // A vapour beside free water whose flash finds no hydrocarbon liquid starts past the vapour's
  // share, its liquid the trial phase (kit/vapour_beside_free_water_start.h), where the caller
  // knows whether that liquid takes water (its labels do not show the row).
  if (water == 0 && wet == 0 && !boiling && flashed.phase == 0 && flashed.water > 0 && feed.water_in_liquid &&
      b.word("VFRAC") > 0 && !liquid_beside_water_block(b) &&
      vapour_beside_free_water_start(thermo_options, flashed, *feed.water_in_liquid, f))
    out.h = f.h, out.v = f.v, out.past_share = std::pair{f.vapour, f.liquid};
  // Two liquids beside free water: the flash's second liquid holds the water its trial takes and
  // the other components at exactly 0, where the property call's slopes by them break (a step
  // across 0 reads as 0). Its traces are lifted as an incipient phase's are, its coefficients,
  // enthalpy and molar volume a liquid's at them.
  if (feed.phase == -2 && flashed.water > 0 && water == 0) {
    FlashSlot second = f.vapour;
    off_zero(thermo_options, false, feed.z, second.comp);
    if (second.comp != f.vapour.comp && liquid_properties(thermo_options, feed.ids, second)) f.vapour = second;
  }
  if (water == 0 && flashed.water > 0 && liquid_beside_water_block(b)) {
    dissolve_free_water(thermo_options, flashed, f);
    out.h = f.h, out.v = f.v;
  }
  // A second liquid the two-liquid flash gives no composition (liquids that mix in every
  // proportion, no water to form one) is not started: its slot and the split keep their values
  // rather than fractions and coefficients of 0, on the rows' switches.
  const double second = std::accumulate(f.vapour.comp.begin(), f.vapour.comp.end(), 0.0);
  FlashSlot vapour = f.vapour, liquid = f.liquid;
  // The complementarity form's free water beside a vapour and a liquid: the flash's share and the
  // vapour's water, and where none of it is free pure water's coefficient, which its rows take.
  const bool split = feed.phase != -2 || second > 0.0;
  std::optional<models::FreeWaterBeside> beside;
  const auto iw = static_cast<std::size_t>(flashed.water - 1);
  if (split && water == 0 && flashed.water > 0 && complementarity_free_water_split(b) && iw < f.vapour.comp.size() &&
      iw < f.vapour.fugc.size() && iw < f.liquid.fugc.size()) {
    beside = models::FreeWaterBeside{f.wfrac, f.vapour.comp[iw], f.vapour.fugc[iw], 0.0};
    if (!(f.wfrac > 0.0)) {
      const auto pure = models::free_water_coefficient(thermo_options, feed.ids[iw], flashed.t, flashed.p,
                                                       f.liquid.fugc[iw]);
      if (!pure) return out.errors = 1, out;
      beside->pure_fugc = *pure;
    }
  }
  if (split) {
    put_split(f.vfrac, vapour, liquid, beside);
    put_slot("V", vapour);
  }
  put_slot("L", liquid);
  for (const auto& [at, value] : electrolyte_slots(b, f.liquid.comp)) put(at, value);
  if (water == 0 && flashed.water > 0) {
    put(b.word("WMOLE"), f.wmole), put(b.word("WTEMP"), f.wtemp), put(b.word("WPRES"), f.wpres);
    put(b.word("WENTH"), f.wenth), put(b.word("WMVOL"), f.wmvol);
    if (!beside) put(b.word("WFRAC"), f.wfrac);
    put(b.word("WVP"), f.wvp), put(b.word("MVAPF"), f.mvapf);
    // A liquid's block with free water splits by the liquid's share of the feed.
    const double flow = f.vapour.mole + f.liquid.mole + f.wmole;
    if (flow > 0.0) put(b.word("LFRAC"), f.liquid.mole / flow);
    // The free water's one fraction, 1 as the initialisation flash gives it (a water slot of several
    // components is no free water's), where the split has not written it.
    if (!beside) {
      if (b.element("WCOMP", 1, feed.ids) == 0) put(b.element("WCOMP", 0, feed.ids), 1.0);
      put(b.word("WCOMP"), 1.0);  // the embedded block's one fraction, "W.X"
    }
    liquid_beside_free_water(b, thermo_options, flashed, f, put);
  }
  return out;
}

bool separate_one_state_compositions(const std::vector<Int>& thermo_options, const std::vector<Int>& ids,
                                     const std::vector<double>& z, const models::FlashSlot& slot) {
  const std::size_t nc = ids.size();
  if (nc < 2 || z.size() != nc) return false;
  InitialisationFlash f;
  const std::pair<Int, FlashSlot*> sides[] = {{FLASHENT_IDX_VSLOT, &f.vapour}, {FLASHENT_IDX_LSLOT, &f.liquid}};
  for (const auto& [first, s] : sides) {
    const double* comp = slot(first + FLASHENT_IDX_COMP, nc);
    const double* fugc = slot(first + FLASHENT_IDX_FUGC, nc);
    s->comp.assign(comp, comp + nc), s->fugc.assign(fugc, fugc + nc);
  }
  if (!trivial_split(f)) return false;
  const double t = *slot(FLASHENT_IDX_VSLOT + FLASHENT_IDX_TEMP, 1),
               p = *slot(FLASHENT_IDX_VSLOT + FLASHENT_IDX_PRES, 1);
  const auto c = host_compositions(thermo_options, ids, z, t, p, {f.liquid.comp, f.vapour.comp, {}});
  if (!c || c->twin) return false;
  std::copy(c->vapour.begin(), c->vapour.end(), slot(FLASHENT_IDX_VSLOT + FLASHENT_IDX_COMP, nc));
  std::copy(c->liquid.begin(), c->liquid.end(), slot(FLASHENT_IDX_LSLOT + FLASHENT_IDX_COMP, nc));
  return true;
}

}  // namespace qrorb::kit
