#include "kit/bubble_point_start.h"

#include <cmath>
#include <utility>

namespace qrorb::kit {

namespace {

// The block started at feed.p, with its vapour's fraction extended past 0 where the vapour is
// absent (the three-phase split's: its vapour's sum less 1, or the split's own root below 0;
// else the block's own VFRAC as the start gives it): it falls as the pressure rises and is 0 at
// the bubble point.
struct AtPressure {
  FlashBlockStart block;
  double vfrac = 0.0;
};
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
  return AtPressure{std::move(s), *v};
}

}  // namespace

std::optional<BubblePointStart> bubble_point_start(const std::vector<std::string>& labels, const std::string& prefix,
                                                   const std::vector<Int>& thermo_options, FlashFeed feed) {
  if (!(feed.p > 0.0)) return std::nullopt;
  auto at = [&](double p) {
    feed.p = p;
    return at_pressure(labels, prefix, thermo_options, feed);
  };
  // A bracket in pressure, widened by factors of 2 from the feed's pressure: below it a vapour
  // forms, above it none.
  double lo = feed.p, hi = feed.p;
  auto first = at(feed.p);
  if (!first) return std::nullopt;
  const bool above = first->vfrac < 0.0;
  for (int it = 0; it < 60; ++it) {
    const double p = above ? lo * 0.5 : hi * 2.0;
    const auto s = at(p);
    if (!s) return std::nullopt;
    (above ? lo : hi) = p;
    if ((s->vfrac < 0.0) != above) break;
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
    (mid->vfrac < 0.0 ? hi : lo) = p;
  }
  if (!mid) return std::nullopt;
  // Ended on the side where the vapour stands: within a billionth of the bubble point the clipped
  // rows still take the vapour's terms there, so the structure probed at the start holds the
  // entries the held state needs (just below it the vapour's fraction enters the rows as 0, and a
  // structure probed there lacks them).
  if (mid->vfrac < 0.0) {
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
