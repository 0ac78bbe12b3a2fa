#include "models/common/flash_block_start.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "flashent/layout.h"
#include "models/common/absent_phase.h"
#include "models/common/complementarity_split.h"
#include "models/common/liquid_beside_free_water.h"
#include "models/common/vapour_beside_free_water.h"

#include "qrorb/flash_init.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"

namespace qrorb::models {

FlashStartSlots::FlashStartSlots(std::vector<double>& x, qr_int first, std::size_t ncomp)
    : x_(x), first_(first), ncomp_(ncomp) {}

double* FlashStartSlots::operator()(qr_int word, std::size_t count) {
  const qr_int pos = FLASHENT_IDX[word], last = static_cast<qr_int>(x_.size());
  // Only a word the block gives at least `count` positions of its own: an absent slot's words alias
  // a neighbour, and a shorter vector (a liquid beside free water keeps water's fugacity coefficient
  // alone) is followed by other slots, which the flash's values would overwrite.
  const bool placed = flashent::owned(static_cast<int>(word)) >= static_cast<qr_int>(count);
  if (placed && pos >= first_ && pos + static_cast<qr_int>(count) - 1 <= last)
    return &x_[static_cast<std::size_t>(pos - 1)];
  // Sized once for the longest vector a word holds, so a pointer given out stays valid.
  std::vector<double>& s = scratch_[word];
  if (s.empty()) s.assign(std::max(count, ncomp_ + 1), 0.0);
  return s.data();
}

namespace {

// What one run of the initialisation flash gives besides its slots.
struct FlashRun {
  double enth = 0.0, mvol = 0.0, temp = 0.0;
  std::vector<double> k;  // the K-values it ends with
  qr_int errors = 0;
};

// The initialisation flash of `flow` of composition z at p at phase code `code` (0: vapour and
// liquid, -1: liquid): isothermal at t (spec_type -1), or with t its first guess until the molar
// enthalpy is spec_value (spec_type 3, temperature free).
FlashRun run_flash(const FlashStartOptions& o, const std::vector<qr_int>& ids, const std::vector<double>& z,
                   double flow, double t, double p, qr_int code, qr_int spec_type, double spec_value,
                   const FlashSlot& slot) {
  const std::size_t nc = ids.size();
  const qr_int n = static_cast<qr_int>(nc), murphree = o.gen_opt[GEN_OPT_FLASH_EFF] == 1 ? 1 : 0,
               fw_vle = o.gen_opt[GEN_OPT_FREE_WATER_VLE], split = code, water = o.nfw, spec_free = 1, trace = 0,
               msg = o.message_unit;
  std::vector<qr_int> opt = o.thermo_opt;
  double mole = flow, temp = t, pres = p, h = 0.0, v = 0.0, spec = spec_value, deriv = 0.0;
  std::vector<double> lres(KAV_THERMO_RES_WORDS), vres(KAV_THERMO_RES_WORDS), lphi(nc), vphi(nc), k(nc);
  qr_int err = 0;
  auto v_at = [&](qr_int item, std::size_t count = 1) { return slot(FLASHENT_IDX_VSLOT + item, count); };
  auto l_at = [&](qr_int item, std::size_t count = 1) { return slot(FLASHENT_IDX_LSLOT + item, count); };
  auto w_at = [&](qr_int item) { return slot(FLASHENT_IDX_WSLOT + item, 1); };
  KAV_FLASHINI(opt.data(), &split, &n, ids.data(), &water, &murphree, &fw_vle, &spec_type, &spec_free, &spec, &mole,
               &temp, &pres, &h, &v, z.data(), slot(FLASHENT_IDX_VFRACX, 1), slot(FLASHENT_IDX_FEFF, 1),
               v_at(FLASHENT_IDX_MOLE), v_at(FLASHENT_IDX_TEMP), v_at(FLASHENT_IDX_PRES), v_at(FLASHENT_IDX_ENTH),
               v_at(FLASHENT_IDX_MVOL), v_at(FLASHENT_IDX_COMP, nc), v_at(FLASHENT_IDX_SUM),
               v_at(FLASHENT_IDX_FUGC, nc), l_at(FLASHENT_IDX_MOLE), l_at(FLASHENT_IDX_TEMP), l_at(FLASHENT_IDX_PRES),
               l_at(FLASHENT_IDX_ENTH), l_at(FLASHENT_IDX_MVOL), l_at(FLASHENT_IDX_COMP, nc), l_at(FLASHENT_IDX_SUM),
               l_at(FLASHENT_IDX_FUGC, nc), w_at(FLASHENT_IDX_MOLE), w_at(FLASHENT_IDX_TEMP), w_at(FLASHENT_IDX_PRES),
               w_at(FLASHENT_IDX_ENTH), w_at(FLASHENT_IDX_MVOL), w_at(FLASHENT_IDX_COMP), slot(FLASHENT_IDX_WFRAC, 1),
               slot(FLASHENT_IDX_WVP, 1), slot(FLASHENT_IDX_MVAPF, 1), lres.data(), vres.data(), lphi.data(),
               vphi.data(), k.data(), &deriv, &trace, nullptr, &msg, &err);
  return {h, v, temp, std::move(k), err};
}

// The flash leaves a liquid beside free water without water: the liquid takes the water its free
// water's fugacity gives it (dissolve_free_water), the liquid and free water the stream's flow
// between them as the balances then give it (the block has no vapour: where the flash puts part
// of the stream in one, its phases held only the rest), and the stream's molar enthalpy and
// volume (enth, mvol) as the phases make them. The flash's slots stay where the feed's water all
// dissolves, the liquid's water does not settle or a property call counts errors.
void dissolve_into_liquid(const FlashStartOptions& o, const std::vector<qr_int>& ids, const std::vector<double>& z,
                          double flow, const FlashSlot& slot, double& enth, double& mvol) {
  const std::size_t nc = ids.size(), iw = static_cast<std::size_t>(o.nfw - 1);
  const qr_int l = FLASHENT_IDX_LSLOT, w = FLASHENT_IDX_WSLOT;
  if (!(flow > 0.0)) return;
  const auto d =
      dissolve_free_water(o.thermo_opt, ids, z, iw, *slot(l + FLASHENT_IDX_TEMP, 1), *slot(l + FLASHENT_IDX_PRES, 1));
  if (!d || !d->settled) return;
  std::copy(d->comp.begin(), d->comp.end(), slot(l + FLASHENT_IDX_COMP, nc));
  std::copy(d->state.fugc.begin(), d->state.fugc.end(), slot(l + FLASHENT_IDX_FUGC, nc));
  *slot(l + FLASHENT_IDX_ENTH, 1) = d->state.enth, *slot(l + FLASHENT_IDX_MVOL, 1) = d->state.mvol;
  *slot(l + FLASHENT_IDX_SUM, 1) = 1.0;
  const FreeWaterShares s = share_stream(*d, flow, *slot(w + FLASHENT_IDX_ENTH, 1), *slot(w + FLASHENT_IDX_MVOL, 1));
  *slot(l + FLASHENT_IDX_MOLE, 1) = s.liquid_mole, *slot(w + FLASHENT_IDX_MOLE, 1) = s.water_mole;
  enth = s.enth, mvol = s.mvol;
}

// A vapour with free water (models/common/vapour_beside_free_water.h) whose flash leaves its
// liquid slot on the vapour's one root, or puts its split past the vapour's share with a trial
// liquid that lacks the water the block's liquid takes: the vapour with every hydrocarbon at the
// cap (MVAPF) or whole, the free water the rest, the liquid the trial phase its rows hold (with
// water where the block's liquid takes it) with no flow and the split past the vapour's share by
// that phase's shortfall from a sum of 1; the stream's enthalpy and molar volume as the vapour and
// free water share it. False, the slots left as the flash gave them, where that does not describe
// the stream.
bool start_vapour_beside_free_water(const FlashStartOptions& o, const std::vector<qr_int>& ids,
                                    const std::vector<double>& z, double flow, double t, double p,
                                    const FlashSlot& slot, double& enth, double& mvol) {
  const std::size_t nc = ids.size();
  if (o.nfw < 1 || static_cast<std::size_t>(o.nfw) > nc || !(flow > 0.0)) return false;
  const qr_int v = FLASHENT_IDX_VSLOT, l = FLASHENT_IDX_LSLOT, w = FLASHENT_IDX_WSLOT;
  const double* liquid = slot(l + FLASHENT_IDX_COMP, nc);
  const auto s = vapour_beside_free_water(o.thermo_opt, ids, z, static_cast<std::size_t>(o.nfw - 1), t, p,
                                          *slot(FLASHENT_IDX_WVP, 1), o.gen_opt[GEN_OPT_FREE_WATER_VLE] == 1,
                                          o.water_in_liquid, std::vector<double>(liquid, liquid + nc),
                                          *slot(FLASHENT_IDX_VFRACX, 1) > *slot(FLASHENT_IDX_MVAPF, 1));
  if (!s) return false;
  *slot(FLASHENT_IDX_VFRACX, 1) = s->vfrac;
  *slot(FLASHENT_IDX_MVAPF, 1) = s->cap, *slot(FLASHENT_IDX_WFRAC, 1) = s->wfrac;
  const std::pair<qr_int, const SlotState*> slots[] = {{v, &s->v}, {l, &s->l}};
  for (const auto& [at, state] : slots) {
    std::copy(state->comp.begin(), state->comp.end(), slot(at + FLASHENT_IDX_COMP, nc));
    std::copy(state->fugc.begin(), state->fugc.end(), slot(at + FLASHENT_IDX_FUGC, nc));
    *slot(at + FLASHENT_IDX_ENTH, 1) = state->enth, *slot(at + FLASHENT_IDX_MVOL, 1) = state->mvol;
    *slot(at + FLASHENT_IDX_SUM, 1) = 1.0;
  }
  *slot(v + FLASHENT_IDX_MOLE, 1) = s->vapour * flow, *slot(l + FLASHENT_IDX_MOLE, 1) = 0.0;
  *slot(w + FLASHENT_IDX_MOLE, 1) = s->water * flow;
  enth = s->vapour * s->v.enth + s->water * *slot(w + FLASHENT_IDX_ENTH, 1);
  mvol = s->vapour * s->v.mvol + s->water * *slot(w + FLASHENT_IDX_MVOL, 1);
  return true;
}

// A stream of one phase at t and p: that phase with the whole flow at the stream's fractions, the
// other at the fractions its equilibrium rows give against it (models::absent_phase, from
// `start`: x = y vphi / lphi as a trial liquid above the dew point, y = x lphi / vphi as a trial
// vapour below the bubble point), the split past the boundary by that phase's shortfall from a sum
// of 1 (2 - sum x above 1, sum y - 1 below 0), where the block's sum rows put it, and the stream's
// enthalpy and molar volume its phase's. `present`: the phases to try as the present one (true a
// liquid), in order, the first whose trial phase sums below 1 taken. False, the slots left as they
// are, where none does (no boundary lies between the phases: one root) or a property call counts
// errors.
bool start_past_boundary(const FlashStartOptions& o, const std::vector<qr_int>& ids, const std::vector<double>& z,
                         double flow, double t, double p, const std::vector<bool>& present,
                         const std::vector<double>& start, const FlashSlot& slot, double& enth, double& mvol) {
  const std::size_t nc = ids.size();
  if (nc == 0 || z.size() != nc || start.size() != nc || !(flow > 0.0)) return false;
  std::optional<AbsentPhase> a;
  bool liquid = false;
  for (const bool present_liquid : present) {
    a = absent_phase(o.thermo_opt, ids, z, present_liquid, start, t, p);
    if (!a) return false;
    if (a->sum < 1.0) {
      liquid = present_liquid;
      break;
    }
    a.reset();
  }
  if (!a) return false;
  const qr_int v = FLASHENT_IDX_VSLOT, l = FLASHENT_IDX_LSLOT;
  const std::pair<qr_int, const SlotState*> slots[] = {{v, &a->v}, {l, &a->l}};
  for (const auto& [at, state] : slots) {
    std::copy(state->comp.begin(), state->comp.end(), slot(at + FLASHENT_IDX_COMP, nc));
    std::copy(state->fugc.begin(), state->fugc.end(), slot(at + FLASHENT_IDX_FUGC, nc));
    *slot(at + FLASHENT_IDX_ENTH, 1) = state->enth, *slot(at + FLASHENT_IDX_MVOL, 1) = state->mvol;
    *slot(at + FLASHENT_IDX_SUM, 1) = 1.0;
  }
  *slot(v + FLASHENT_IDX_MOLE, 1) = liquid ? 0.0 : flow, *slot(l + FLASHENT_IDX_MOLE, 1) = liquid ? flow : 0.0;
  *slot(FLASHENT_IDX_VFRACX, 1) = *slot(FLASHENT_IDX_VFRAC, 1) = liquid ? a->sum - 1.0 : 2.0 - a->sum;
  const SlotState& phase = liquid ? a->l : a->v;
  enth = phase.enth, mvol = phase.mvol;
  return true;
}

// Takes `water` of the water (place iw) out of the phases' slots, from each in proportion to the
// water it holds (a block without a vapour: from its liquid alone): each phase's flow falls by what
// it gives and its fractions are those of what it keeps (its water off 0 at 1e-4, as every trace),
// so that every component's balance and the total flow hold. False, the slots as they were, where
// the phases hold less water than that.
bool release_water(const FlashSlot& slot, std::size_t nc, std::size_t iw, double water, bool without_vapour) {
  if (!(water > 0.0)) return false;
  struct Phase {
    double* mole;
    double* comp;
  };
  std::vector<Phase> phases;
  double held = 0.0;
  for (const qr_int s : {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT}) {
    if (s == FLASHENT_IDX_VSLOT && without_vapour) continue;
    Phase p{slot(s + FLASHENT_IDX_MOLE, 1), slot(s + FLASHENT_IDX_COMP, nc)};
    if (!(*p.mole > 0.0)) continue;
    phases.push_back(p);
    held += *p.mole * p.comp[iw];
  }
  if (!(held >= water)) return false;
  for (const Phase& p : phases) {
    const double had = *p.mole, gives = water * had * p.comp[iw] / held, keeps = had - gives;
    if (!(keeps > 0.0)) {
      *p.mole = 0.0;
      continue;
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < nc; ++i) {
      const double amount = had * p.comp[i] - (i == iw ? gives : 0.0);
      sum += (p.comp[i] = std::max(amount / keeps, 1e-4));
    }
    for (std::size_t i = 0; i < nc; ++i) p.comp[i] /= sum;
    *p.mole = keeps;
  }
  return true;
}

// The largest vapour fraction beside free water as the block's rows read it (VFMAX): the flash's
// MVAPF, (1 - z_w) / (1 - y_w), where the stream's water saturates the vapour within it (0 < MVAPF
// <= 1); 1 otherwise, where the vapour can hold all the water (MVAPF above 1, or below 0 with y_w
// above 1).
double vapour_share(const FlashSlot& slot) {
  const double m = *slot(FLASHENT_IDX_MVAPF, 1);
  return m > 0.0 && m <= 1.0 ? m : 1.0;
}

// Whether the flash's split lies past the vapour's share (vapour_share) with its slots holding the
// stream: the vapour, the liquid and the free water together `flow`, to rounding.
bool flash_past_share(const FlashSlot& slot, double flow) {
  if (!(flow > 0.0) || !(*slot(FLASHENT_IDX_VFRACX, 1) > vapour_share(slot))) return false;
  double held = 0.0;
  for (qr_int s : {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT, FLASHENT_IDX_WSLOT}) held += *slot(s + FLASHENT_IDX_MOLE, 1);
  return std::abs(held - flow) <= 1e-9 * flow;
}

}  // namespace

std::pair<double, double> initialisation_flash(const FlashStartOptions& o, const std::vector<qr_int>& ids,
                                               const std::vector<double>& z, double flow, double t, double p,
                                               const FlashSlot& slot, qr_int* errors) {
  const FlashRun r = run_flash(o, ids, z, flow, t, p, 0, -1, 0.0, slot);
  if (errors != nullptr) *errors = r.errors;
  return {r.enth, r.mvol};
}

double temperature_at_enthalpy(const FlashStartOptions& o, const std::vector<qr_int>& ids,
                               const std::vector<double>& z, double flow, double t_guess, double p, double enth) {
  std::vector<double> none;
  FlashStartSlots scratch(none, 1, ids.size());
  const FlashRun r = run_flash(o, ids, z, flow, t_guess, p, 0, 3, enth, std::ref(scratch));
  return r.errors == 0 ? r.temp : std::nan("");
}

std::pair<double, double> start_flash_block(const FlashStartOptions& o, const std::vector<qr_int>& ids,
                                            const std::vector<double>& z, double flow, double t, double p,
                                            const FlashSlot& slot, OnePhaseStart start) {
  const std::size_t nc = ids.size();
  double* vfrac = slot(FLASHENT_IDX_VFRACX, 1);
  // A liquid beside free water (the placed block's liquid fraction, no vapour fraction of its own)
  // is flashed as a liquid with its water free: a vapour-liquid flash leaves part of the stream in
  // a vapour the block lacks, its liquid and free water short of the feed.
  const bool free_water_liquid = o.nfw >= 1 && static_cast<std::size_t>(o.nfw) <= nc &&
                                 flashent::owned(FLASHENT_IDX_LFRAC) > 0 && flashent::owned(FLASHENT_IDX_VFRAC) == 0;
  const FlashRun run = run_flash(o, ids, z, flow, t, p, free_water_liquid ? -1 : 0, -1, 0.0, slot);
  double enth = run.enth, mvol = run.mvol;
  if (free_water_liquid) dissolve_into_liquid(o, ids, z, flow, slot, enth, mvol);
  // Beside free water a split at or below 0 is the flash's answer of a liquid, its vapour absent
  // (the vapour it would form on a root of its own, the split past the boundary by that vapour's
  // shortfall from a sum of 1; at the boundary where it has none). The start keeps it, as the
  // host's start does (kit::flash_block_start): the flash is the one home of that answer. Read as
  // a vapour on its one root below (the hydrocarbons' liquid has one root there) or split half and
  // half, n-hexane, n-heptane and water 0.35, 0.22, 0.43 with the water free at 150 F and 100 psia
  // (the flash's split -0.82) had started with 0.59 of the stream in a vapour it does not form.
  const bool liquid_beside_water = !free_water_liquid && start != OnePhaseStart::inside_phases && o.nfw >= 1 &&
                                   static_cast<std::size_t>(o.nfw) <= nc && !(*vfrac > 0.0);
  // A vapour with free water whose flash leaves the vapour in the liquid slot too is started past
  // the vapour's share, its liquid the trial phase with no flow: its slots are then what the rows
  // hold, and the split, the traces and the free water below are left as they are. The flash's
  // answer of a liquid (its split at or below 0) is no vapour, whichever start the caller asks
  // for: where its liquid has one root there (n-pentane, 0.01 methane and 0.002 water at 0 F and
  // 66 psia), a split inside the phases had started it all vapour past the vapour's share.
  const bool past_cap = !free_water_liquid && !liquid_beside_water && *vfrac > 0.0 &&
                        start_vapour_beside_free_water(o, ids, z, flow, t, p, slot, enth, mvol);
  // Beside free water a split the flash gives past the vapour's share (above MVAPF: the hydrocarbon
  // liquid absent, its slot the trial phase with no flow), its vapour and free water holding the
  // stream, is the rows' own answer: the vapour at the share the balance row gives it, the free
  // water the rest (or none, its fraction below 0 where the vapour holds all the water). The start
  // keeps it as it keeps a split at or below 0. Split half and half beside its free water, water
  // with a trace of n-hexane at 35 psia had started with 17.3 of 10 in its phases at 250 F and
  // 10.5 at 280 F.
  const bool kept_past_share = !free_water_liquid && !liquid_beside_water && !past_cap &&
                               start != OnePhaseStart::inside_phases && o.nfw >= 1 &&
                               static_cast<std::size_t>(o.nfw) <= nc && flash_past_share(slot, flow);
  // A stream without free water whose flash finds it in one phase starts in that phase past the
  // boundary, the other phase the trial one its rows hold (start_past_boundary): its slots are then
  // what the rows hold, and nothing below moves them. Split half and half instead, a vapour a
  // little above its dew point had started with half of it in a liquid it does not form, its
  // enthalpy some 28,800 Btu/lbmol below the vapour's (water 0.43 of methane and ethane at 100 psia,
  // 280 F). The flash's phase decides, its trial phase of the other the start of that phase's
  // fractions. One component forms no trial phase of its own in the flash: where rows outside the
  // block hold its state, it takes the phase whose trial phase sums below 1 (the flash's first);
  // elsewhere its temperature is the block's to move, and it starts inside the phases.
  if (start != OnePhaseStart::inside_phases && o.nfw <= 0 && !past_cap) {
    bool started = false;
    if (nc == 1) {
      const bool vapour_first = *vfrac >= 0.5;
      started = start == OnePhaseStart::held_one_component && !(*vfrac > 0.05 && *vfrac < 0.95) &&
                start_past_boundary(o, ids, {1.0}, flow, t, p, {!vapour_first, vapour_first}, {1.0}, slot, enth, mvol);
    } else if (*vfrac >= 1.0 || *vfrac <= 0.0) {
      const bool liquid = *vfrac <= 0.0;
      const double* trial = slot((liquid ? FLASHENT_IDX_VSLOT : FLASHENT_IDX_LSLOT) + FLASHENT_IDX_COMP, nc);
      started = start_past_boundary(o, ids, z, flow, t, p, {liquid}, std::vector<double>(trial, trial + nc), slot,
                                    enth, mvol);
    }
    if (started) return {enth, mvol};
  }
  // A split inside the phases, off the block's switches at 0 and 1 (a stream of one phase at the
  // start's state keeps its slots' compositions and takes flows of both phases); a block without
  // a vapour keeps the flash's flows. A split the flash finds inside the phases stays, however
  // near a boundary (cut off at 0.95, a stream a little below its dew point had started half and
  // half, its enthalpy jumping some 27,000 Btu/lbmol at the dew point). Where the caller asks for a
  // split inside the phases, one within 0.05 of the vapour's range of a boundary is moved to one
  // half as well: beside free water that range ends at the vapour's share (MVAPF), past which the
  // rows read the hydrocarbon liquid absent. Tested against 0.95 instead, n-hexane with 0.99 water
  // at 220 F and 35 psia had kept the flash's 0.54 beside a share of 0.019, its liquid given flow.
  const bool with_water = o.nfw > 0 && static_cast<std::size_t>(o.nfw) <= nc;
  const double top = start == OnePhaseStart::inside_phases && with_water ? vapour_share(slot) : 1.0;
  const double edge = start == OnePhaseStart::inside_phases ? 0.05 * top : 0.0;
  const bool one_phase = !free_water_liquid && !past_cap && !liquid_beside_water && !kept_past_share &&
                         !(*vfrac > edge && *vfrac < top - edge);
  if (one_phase) {
    *vfrac = 0.5;
    *slot(FLASHENT_IDX_VSLOT + FLASHENT_IDX_MOLE, 1) = *slot(FLASHENT_IDX_LSLOT + FLASHENT_IDX_MOLE, 1) = 0.5 * flow;
  }
  *slot(FLASHENT_IDX_VFRAC, 1) = *vfrac;
  // Every component in both phases, off the switches its rows have at a fraction of 0 (a
  // component the flash leaves out of a phase, outside the distributing range or free water's).
  // The phase a kept split lacks (the vapour below 0, the liquid past the vapour's share) is the
  // flash's trial phase, its fractions summing short of 1 by the split's extension as the sum rows
  // read them and meeting the equilibrium rows against the phase present: it keeps that scale.
  // Scaled to sum to 1, the trial liquid of water with 1e-12 n-hexane at 280 F and 35 psia (its
  // fractions summing to about 1e-12) had started 0.5 and 0.5, its sum row off by 1.
  for (qr_int s : {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT}) {
    if (past_cap) break;
    const bool trial = s == FLASHENT_IDX_VSLOT ? liquid_beside_water : kept_past_share;
    double* comp = slot(s + FLASHENT_IDX_COMP, nc);
    double sum = 0.0;
    for (std::size_t i = 0; i < nc; ++i) sum += (comp[i] = std::max(comp[i], 1e-4));
    if (!trial)
      for (std::size_t i = 0; i < nc; ++i) comp[i] /= sum;
  }
  // A slot that keeps one fugacity coefficient beside free water (the liquid's of water alone, where
  // a block holds fewer than the flash gives) takes water's; a slot of every component has it already.
  for (qr_int s : {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT}) {
    if (o.nfw < 1 || static_cast<std::size_t>(o.nfw) > nc || nc < 2) break;
    const double* all = slot(s + FLASHENT_IDX_FUGC, nc);
    double* one = slot(s + FLASHENT_IDX_FUGC, 1);
    if (one != all) *one = all[static_cast<std::size_t>(o.nfw - 1)];
  }
  // A stream split half and half here beside free water shares what the flash's free water leaves,
  // as the balance rows read it: halves of the whole stream beside its free water had held more
  // than the stream (17.3 of 10 beside 0.73 of it free). The vapour takes half of it, or half of its
  // own share where that is less: past it the rows read the hydrocarbon liquid absent. The water
  // the phases' fractions give them comes out of the free water (which the lift below may raise
  // again out of the phases): beside all of a stream's water free, the trial vapour of a liquid
  // answer (n-pentane, 0.01 methane and 0.002 water at 0 F and 66 psia: its fractions summing to
  // 0.3, its water 0.00084 of it scaled to 1) had held 0.0042 of water on top of the stream's 0.02.
  const bool with_water_split = one_phase && with_water && !free_water_liquid && flow > 0.0;
  if (with_water_split) {
    double* wmole_split = slot(FLASHENT_IDX_WSLOT + FLASHENT_IDX_MOLE, 1);
    const auto iw = static_cast<std::size_t>(o.nfw - 1);
    const double* y = slot(FLASHENT_IDX_VSLOT + FLASHENT_IDX_COMP, nc);
    const double* x = slot(FLASHENT_IDX_LSLOT + FLASHENT_IDX_COMP, nc);
    auto share_rest = [&](double water) {
      const double rest = std::max(flow - water, 0.0);
      const double vapour = 0.5 * std::min(rest, vapour_share(slot) * flow);
      *vfrac = *slot(FLASHENT_IDX_VFRAC, 1) = vapour / flow;
      *slot(FLASHENT_IDX_VSLOT + FLASHENT_IDX_MOLE, 1) = vapour;
      *slot(FLASHENT_IDX_LSLOT + FLASHENT_IDX_MOLE, 1) = rest - vapour;
      return vapour * y[iw] + (rest - vapour) * x[iw];
    };
    const double water = std::max(*wmole_split, 0.0);
    const double held = share_rest(water), left = std::clamp(z[iw] * flow - held, 0.0, water);
    if (left < water) {
      *wmole_split = left, *slot(FLASHENT_IDX_WFRAC, 1) = left / flow;
      share_rest(left);
    }
  }
  // Free water the flash finds at or near its switch at 0 (0 to 0.01 of the stream) is moved off
  // it as well, to a twentieth of the stream but never more than the stream's water: a stream
  // without water has no free water to start. A liquid beside free water that has some keeps the
  // flows the flash and its dissolved water give: its liquid and free water hold the stream
  // between them, whatever share the water takes. A split kept past the vapour's
  // share keeps its free water too. Free water the flash finds above 0.01 of the stream stays,
  // however near the whole stream: moved to a twentieth, water with a trace of n-hexane at 250 F
  // and 35 psia had started with some 0.5 of 10 in its phases.
  double* wfrac = slot(FLASHENT_IDX_WFRAC, 1);
  double* wmole = slot(FLASHENT_IDX_WSLOT + FLASHENT_IDX_MOLE, 1);
  const double share = with_water ? std::min(0.05, z[static_cast<std::size_t>(o.nfw - 1)]) : 0.0;
  bool lifted = share > 0.0 && !past_cap && !kept_past_share && *wfrac >= 0.0 && !(*wfrac > 0.01) &&
                !(free_water_liquid && *wmole > 0.0) && flow > 0.0;
  if (lifted) {
    // The water raised here comes out of the water the phases hold (release_water), so that every
    // component's balance and the total flow hold as they did, the vapour's split following its
    // flow; a split made half and half above gives it as any split does. Added on top, methane,
    // n-pentane and 0.002 water at 0 F and 14.7 psia had started with 10.0075 of 10 in its phases
    // and free water, and inside the phases with 0.01 methane half and half, 0.02 of water free
    // beside the phases' own. A phase that holds too little water keeps the flash's free water. A
    // split whose vapour holds all the water (the flash's fraction below 0, by how far the vapour
    // lies below saturation) is the rows' own answer and keeps it: raised to a twentieth, water
    // had been made from nothing (n-hexane with 0.02 water at 200 F and 35 psia: all of it, its
    // balance off by 0.2 of 10).
    const double raised = share * flow - std::max(*wmole, 0.0);
    lifted = release_water(slot, nc, static_cast<std::size_t>(o.nfw - 1), raised, free_water_liquid);
    if (lifted) {
      *wfrac = share, *wmole = share * flow;
      if (!free_water_liquid && *vfrac > 0.0)
        *vfrac = *slot(FLASHENT_IDX_VFRAC, 1) = *slot(FLASHENT_IDX_VSLOT + FLASHENT_IDX_MOLE, 1) / flow;
    }
  }
  // The complementarity form's split (a block with the vapour's slack and, beside free water, the
  // free water's slack and no liquid fraction of its own), by the rule the host's start follows
  // (models::complementarity_split): VFRAC within its range, the slacks, the sums and the free
  // water's share, fraction and coefficient (pure water's where none of the water is free). The
  // extended split written into VFRAC with the slacks left as they were had started the rows off
  // every phase present.
  const bool slacks = flashent::owned(FLASHENT_IDX_SLACKV) > 0, water_slack = flashent::owned(FLASHENT_IDX_SLACKW) > 0;
  const bool beside_water = slacks && water_slack && flashent::owned(FLASHENT_IDX_LFRAC) == 0 && with_water;
  if (slacks && (!water_slack || beside_water)) {
    const qr_int v = FLASHENT_IDX_VSLOT, l = FLASHENT_IDX_LSLOT, w = FLASHENT_IDX_WSLOT;
    double* vsum = slot(v + FLASHENT_IDX_SUM, 1);
    double* lsum = slot(l + FLASHENT_IDX_SUM, 1);
    std::optional<FreeWaterBeside> water;
    const auto iw = static_cast<std::size_t>(o.nfw - 1);
    if (beside_water) {
      water = FreeWaterBeside{*wfrac, slot(v + FLASHENT_IDX_COMP, nc)[iw], slot(v + FLASHENT_IDX_FUGC, nc)[iw], 0.0};
      if (!(*wfrac > 0.0)) {
        const auto pure = free_water_coefficient(o.thermo_opt, ids[iw], *slot(l + FLASHENT_IDX_TEMP, 1),
                                                 *slot(l + FLASHENT_IDX_PRES, 1), slot(l + FLASHENT_IDX_FUGC, nc)[iw]);
        water->pure_fugc = pure ? *pure : 0.0;
      }
    }
    const auto s = complementarity_split(*vfrac, *vsum, *lsum, water);
    *slot(FLASHENT_IDX_VFRAC, 1) = s.vfrac, *vfrac = s.vfracx;
    *slot(FLASHENT_IDX_SLACKV, 1) = s.slackv, *slot(FLASHENT_IDX_SLACKL, 1) = s.slackl;
    *vsum = s.vapour_sum, *lsum = s.liquid_sum;
    if (water) {
      *wfrac = s.wfrac, *wmole = s.wfrac * flow;
      *slot(FLASHENT_IDX_SLACKW, 1) = s.slackw, *slot(w + FLASHENT_IDX_SUM, 1) = s.water_sum;
      *slot(w + FLASHENT_IDX_COMP, 1) = s.water_comp, *slot(w + FLASHENT_IDX_FUGC, 1) = s.water_fugc;
    }
  }
  // A liquid beside free water: its fractions, slacks, the free water's sum and fugacity
  // coefficient from the phases' flows as started, as the host's start gives them.
  if (free_water_liquid) {
    const qr_int l = FLASHENT_IDX_LSLOT, w = FLASHENT_IDX_WSLOT;
    const auto s = liquid_beside_free_water(o.thermo_opt, ids[static_cast<std::size_t>(o.nfw - 1)],
                                            *slot(l + FLASHENT_IDX_MOLE, 1), *slot(w + FLASHENT_IDX_MOLE, 1),
                                            *slot(l + FLASHENT_IDX_TEMP, 1), *slot(l + FLASHENT_IDX_PRES, 1),
                                            *slot(l + FLASHENT_IDX_FUGC, 1));
    if (s) {
      *slot(FLASHENT_IDX_LFRAC, 1) = *slot(FLASHENT_IDX_VFRACX, 1) = s->lfrac;
      *slot(FLASHENT_IDX_SLACKL, 1) = *slot(FLASHENT_IDX_SLACKW, 1) = s->slack;
      *slot(w + FLASHENT_IDX_SUM, 1) = s->wsum;
      if (s->wfugc) *slot(w + FLASHENT_IDX_FUGC, 1) = *s->wfugc;
    }
  }
  // Where the flows were set here, the stream's enthalpy and molar volume are those of its phases
  // as the slots now share them (a block without a vapour's in its liquid and free water); otherwise
  // the flash's.
  if (!one_phase && !lifted) return {enth, mvol};
  double moles = 0.0, enth_sum = 0.0, mvol_sum = 0.0;
  for (qr_int s : {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT, FLASHENT_IDX_WSLOT}) {
    if (s == FLASHENT_IDX_WSLOT && o.nfw <= 0) continue;
    if (s == FLASHENT_IDX_VSLOT && free_water_liquid) continue;
    const double m = *slot(s + FLASHENT_IDX_MOLE, 1);
    moles += m, enth_sum += m * *slot(s + FLASHENT_IDX_ENTH, 1), mvol_sum += m * *slot(s + FLASHENT_IDX_MVOL, 1);
  }
  if (!(moles > 0.0)) return {enth, mvol};
  return {enth_sum / moles, mvol_sum / moles};
}

}  // namespace qrorb::models
