#include "kit/bubble_point_start.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace qrorb::kit {

namespace {

// The block started at feed.p, with its vapour's fraction extended past 0 where the vapour is
// absent (the three-phase split's: its vapour's sum less 1, or the split's own root below 0;
// else the block's own VFRAC as the start gives it): it falls as the pressure rises and is 0 at
// the bubble point.
struct AtPressure {
  FlashBlockStart block;
  double vfrac = 0.0;
  // The vapour slot copies the liquid (one root for both: the same molar volume and fugacity
  // coefficients), so its fraction tells nothing of the side: a liquid compressed past where its
  // vapour's root ends, or a gas expanded past where its liquid's ends.
  bool one_root = false;
};

// Equal to a billionth of the larger.
bool slots_agree(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)); }

// Whether the vapour slot copies the liquid: the three-phase split's vapour and liquid, else the
// block's own slots; false where the block has no molar volume slots.
bool vapour_copies_liquid(const FlashBlockStart& s, const FlashBlockLabels& b, const std::vector<Int>& ids) {
  if (s.three) {
    const FlashSlot &v = s.three->v, &l = s.three->l;
    if (v.fugc.size() != l.fugc.size() || !slots_agree(v.mvol, l.mvol)) return false;
    for (std::size_t i = 0; i < v.fugc.size(); ++i)
      if (!slots_agree(v.fugc[i], l.fugc[i])) return false;
    return true;
  }
  std::map<Int, double> at;
  for (const auto& [pos, value] : s.slots) at.emplace(pos, value);
  auto slot = [&](Int pos) { return pos != 0 && at.count(pos) != 0 ? std::optional<double>(at[pos]) : std::nullopt; };
  const auto vv = slot(b.word("VMVOL")), lv = slot(b.word("LMVOL"));
  if (!vv || !lv || !slots_agree(*vv, *lv)) return false;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto vf = slot(b.element("VFUGC", i, ids)), lf = slot(b.element("LFUGC", i, ids));
    if (vf && lf && !slots_agree(*vf, *lf)) return false;
  }
  return true;
}
std::optional<AtPressure> at_pressure(const std::vector<std::string>& labels, const std::string& prefix,
                                      const std::vector<Int>& thermo_options, const FlashFeed& feed) {
  FlashBlockStart s = flash_block_start(labels, prefix, thermo_options, feed);
  if (s.errors != 0) return std::nullopt;
  std::optional<double> v;
  if (s.three) {
    v = s.three->vfrac;
  } else if (const Int at = FlashBlockLabels(labels, prefix).word("VFRAC"); at != 0) {
    for (const auto& [pos, value] : s.slots)
      if (pos == at) v = value;
  }
  if (!v || !std::isfinite(*v)) return std::nullopt;
  const bool one_root = vapour_copies_liquid(s, FlashBlockLabels(labels, prefix), feed.ids);
  return AtPressure{std::move(s), *v, one_root};
}

}  // namespace

std::optional<BubblePointStart> bubble_point_start(const std::vector<std::string>& labels, const std::string& prefix,
                                                   const std::vector<Int>& thermo_options, FlashFeed feed) {
  if (!(feed.p > 0.0)) return std::nullopt;
  auto at = [&](double p) {
    feed.p = p;
    return at_pressure(labels, prefix, thermo_options, feed);
  };
  // A state of two roots to place the others by: the feed's, else the nearest found by halving
  // and doubling its pressure in turn. With one root a vapour slot copies the liquid and its
  // fraction (0) would read as a vapour forming: n-hexane at 77 F from 69 psia up, whose bracket
  // then widened upwards to millions of psia. Both roots exist between the pressures where each
  // ends, so a state of one root above the reference is a liquid's, and one below it a gas's.
  std::optional<AtPressure> ref = at(feed.p);
  if (!ref) return std::nullopt;
  double p_ref = feed.p;
  for (int it = 1; ref->one_root; ++it) {
    if (it > 120) return std::nullopt;
    const double p = it % 2 == 1 ? feed.p / std::ldexp(1.0, (it + 1) / 2) : feed.p * std::ldexp(1.0, it / 2);
    ref = at(p);
    if (!ref) return std::nullopt;
    p_ref = p;
  }
  auto vapour_forms = [&](const AtPressure& s, double p) { return s.one_root ? p < p_ref : !(s.vfrac < 0.0); };
  // A bracket in pressure, widened by factors of 2 from the reference: below it a vapour forms,
  // above it none.
  double lo = p_ref, hi = p_ref;
  const bool above = !vapour_forms(*ref, p_ref);
  for (int it = 0; it < 60; ++it) {
    const double p = above ? lo * 0.5 : hi * 2.0;
    const auto s = at(p);
    if (!s) return std::nullopt;
    (above ? lo : hi) = p;
    if (vapour_forms(*s, p) == above) break;
    (above ? hi : lo) = p;
    if (it == 59) return std::nullopt;
  }
  // Halved in the logarithm of the pressure to a billionth of it.
  std::optional<AtPressure> mid;
  double p = std::sqrt(lo * hi);
  for (int it = 0; it < 100 && hi / lo > 1.0 + 1e-9; ++it) {
    p = std::sqrt(lo * hi);
    mid = at(p);
    if (!mid) return std::nullopt;
    (vapour_forms(*mid, p) ? lo : hi) = p;
  }
  if (!mid) return std::nullopt;
  // Ended on the side where the vapour stands: within a billionth of the bubble point the clipped
  // rows still take the vapour's terms there, so the structure probed at the start holds the
  // entries the held state needs (just below it the vapour's fraction enters the rows as 0, and a
  // structure probed there lacks them).
  if (!vapour_forms(*mid, p)) {
    p = lo;
    mid = at(p);
    if (!mid) return std::nullopt;
  }
  // The feed's enthalpy and volume: the three phases' where the block has them (the start's
  // own are its vapour-liquid flash's), else the start's.
  double h = mid->block.h, v = mid->block.v;
  if (const auto& t = mid->block.three) {
    const double flow = t->v.mole + t->l.mole + t->w.mole;
    if (!(flow > 0.0)) return std::nullopt;
    h = (t->v.mole * t->v.enth + t->l.mole * t->l.enth + t->w.mole * t->w.enth) / flow;
    v = (t->v.mole * t->v.mvol + t->l.mole * t->l.mvol + t->w.mole * t->w.mvol) / flow;
  }
  return BubblePointStart{p, std::move(mid->block), h, v};
}

}  // namespace qrorb::kit
