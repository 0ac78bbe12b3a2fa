// The column instance's start state: every tray from the profile (its vapour in equilibrium with
// the profile's liquid), each flashed feed at its flash
// solved at its own temperature and pressure (the initialisation flash's estimate, then the
// feed's flash rows of the column solved from it), every other feed's enthalpy and molar volume
// from a call in its own phase, the pumparounds and the feeds meeting on one tray (which the
// set-up adds) from their draws and members, the efficiencies at 1 with each efficiency tray's
// equilibrium phase the phase leaving it, and with FEEDSTART every tray from the first flashed
// feed's flash. The property variables are refreshed by the column's property pass after each
// step.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "column/column_instance.h"
#include "qrorb/components.h"
#include "qrorb/flash_init.h"
#include "qrorb/host_solver.hpp"

namespace qrorb::kit {
namespace {

bool has(const std::vector<Int>& trays, Int n) { return std::find(trays.begin(), trays.end(), n) != trays.end(); }

}  // namespace

Int ColumnInstance::fill_start() {
  start_.assign(at(sizes_.nvar) + 1, 0.0);
  start_from_profiles(start_);
  Int errors = start_water_tray(start_);
  // The equilibrium phases of the efficiency trays before the first property pass, whose calls
  // take their compositions: left at 0 they would give no fugacity coefficients to start the
  // trays' vapour from.
  start_efficiency_extensions(start_);
  errors += property_pass(start_, true);
  start_vapour_at_equilibrium(start_);
  start_draws(start_);
  errors += property_pass(start_, true);
  profile_.assign(start_.begin(), start_.begin() + sizes_.nvar);
  errors += start_feeds(start_);
  errors += property_pass(start_, true);
  if (nfeed_ > nfeed0_) {
    errors += start_added_feeds(start_);
    errors += property_pass(start_, true);
  }
  errors += start_product_streams(start_);
  if (w_.feed_start) {
    start_from_feed_flash(start_);
    errors += property_pass(start_, true);
    errors += start_product_streams(start_);
  }
  start_efficiency_extensions(start_);
  start_.resize(at(sizes_.nvar));
  return errors;
}

// Each tray's vapour (the free-water draw tray's excepted, which has a start of its own) in
// equilibrium with its profile liquid: y(i) = x(i) PHIL(i) / PHIV(i) from the property pass at the
// profile's state, normalised. A vapour started at the liquid's composition is far from every
// tray's equilibrium rows, and Newton's method from there can stall on the way.
void ColumnInstance::start_vapour_at_equilibrium(std::vector<double>& x) const {
  auto X = [&](Int k) -> double& { return x[at(k - 1)]; };
  std::vector<double> y(at(nc_));
  for (Int n = 1; n <= ntray_; ++n) {
    if (w_.wdraws.end() != std::find(w_.wdraws.begin(), w_.wdraws.end(), n)) continue;
    const Int v = vapour_flow(n), l = liquid_flow(n);
    double sum = 0.0;
    for (Int i = 0; i < nc_; ++i) {
      const double phiv = X(v + nc_ + 5 + i), phil = X(l + nc_ + 5 + i);
      y[at(i)] = phiv > 0.0 && phil >= 0.0 ? X(l + 4 + i) * phil / phiv : 0.0;
      sum += y[at(i)];
    }
    if (!(sum > 0.0) || !std::isfinite(sum)) continue;
    for (Int i = 0; i < nc_; ++i) X(v + 4 + i) = y[at(i)] / sum;
    X(v + nc_ + 4) = 1.0;
    kept_in_their_phase(v, l, x);
  }
}

// The components outside the distributing range only in the phase that keeps them: those before
// it leave the tray's liquid, those after it its vapour, each phase's fractions normalised again.
// A profile that puts them in both starts the trays far from their rows (a tray liquid of a
// component that never condenses), and Newton's method from there may not reach the solution.
void ColumnInstance::kept_in_their_phase(Int v, Int l, std::vector<double>& x) const {
  auto X = [&](Int k) -> double& { return x[at(k - 1)]; };
  const column::Range r = distributing();
  if (r.first <= 1 && r.last >= nc_) return;
  for (const auto& [phase, light] : {std::pair<Int, bool>{l, true}, std::pair<Int, bool>{v, false}}) {
    double sum = 0.0;
    for (Int i = 1; i <= nc_; ++i) {
      double& z = X(phase + 3 + i);
      if (light ? i < r.first : i > r.last) z = 0.0;
      sum += z;
    }
    if (!(sum > 0.0)) continue;
    for (Int i = 1; i <= nc_; ++i) X(phase + 3 + i) /= sum;
  }
}

// A tray of an efficiency range starts as an equilibrium tray: its equilibrium vapour (list B)
// or liquid (list C) is the phase leaving it, at no temperature difference.
void ColumnInstance::start_efficiency_extensions(std::vector<double>& x) const {
  auto X = [&](Int k) -> double& { return x[at(k - 1)]; };
  const std::vector<column::ListStates> states = tray_states();
  for (Int n = 1; n <= ntray_; ++n) {
    const Int e = states[at(n - 1)].e;
    if (e == 0 || w_.wdraws.end() != std::find(w_.wdraws.begin(), w_.wdraws.end(), n)) continue;
    const column::TraySlots t = column::tray_slots(vapour_flow(n) - 1, nc_, false, true);
    const Int m = e == 1 ? t.v_m : t.l_m, h = e == 1 ? t.v_h : t.l_h, y = e == 1 ? t.v_y : t.l_x;
    X(t.eq_m) = X(m), X(t.eq_h) = X(h), X(t.dtvl) = 0.0;
    for (Int i = 0; i < nc_; ++i) X(t.eq_y + i) = X(y + i);
  }
}

std::pair<Int, Int> ColumnInstance::feed_phases(Int record) const {
  const column::Options o = layout_options();
  const column::FeedFlashSlots k = column::feed_flash_slots(feed_start(record), feed_word(record, 2), o,
                                                            column::block_sizes(o));
  return {k.vmole, k.lmole};
}

std::vector<std::pair<Int, Int>> ColumnInstance::draw_flows(bool vapour) const {
  const std::vector<Int>& d = vapour ? vdraw_ : ldraw_;
  std::vector<std::pair<Int, Int>> out;
  for (Int r = 1; r <= (vapour ? nvdraw_ : nldraw_); ++r) out.emplace_back(draw_word(d, r, 1), draw_flow(d, r));
  return out;
}

// The flow of one phase reaching a profile row's tray from its neighbour (vapour from below when
// vapour, else liquid from above), from the tray's balance over what leaves it (its vapour, its
// liquid, its side draws and free water) less its feeds; the row's own flow where that balance
// leaves nothing.
double ColumnInstance::entering(const ColumnProfile& row, bool vapour) const {
  double out = row.v + row.l;
  for (const auto* draws : {&w_.vdraws, &w_.ldraws})
    for (const ColumnDraw& d : *draws)
      if (d.tray == row.tray) out += d.flow;
  if (has(w_.wdraws, row.tray) && water_ >= 1) out += row.x[at(water_ - 1)] * row.l;
  for (const ColumnFeed& f : w_.feeds)
    if (f.tray == row.tray) out -= f.flow;
  const double own = vapour ? row.v : row.l;
  return out > own ? out : own;
}

ColumnProfile ColumnInstance::profile_at(Int n) const {
  std::vector<ColumnProfile> prof = w_.profiles;
  std::stable_sort(prof.begin(), prof.end(),
                   [](const ColumnProfile& a, const ColumnProfile& b) { return a.tray < b.tray; });
  const ColumnProfile* lo = &prof.front();
  const ColumnProfile* hi = &prof.back();
  for (const ColumnProfile& p : prof) {
    if (p.tray <= n) lo = &p;
    if (p.tray >= n && hi->tray >= p.tray) hi = &p;
  }
  const double w = hi->tray == lo->tray
                       ? 0.0
                       : static_cast<double>(n - lo->tray) / static_cast<double>(hi->tray - lo->tray);
  ColumnProfile r;
  r.tray = n;
  // Between rows the flows run from the ends' flows inside the column: a condenser's vapour and a
  // reboiler's liquid are products, not what the trays next to them pass on.
  double lo_v = lo->v, hi_l = hi->l;
  if (n != lo->tray && n != hi->tray) {
    if (lo->tray == 1 && has(w_.coolers, 1)) lo_v = entering(*lo, true);
    if (hi->tray == ntray_ && has(w_.heaters, ntray_)) hi_l = entering(*hi, false);
  }
  r.v = lo_v + w * (hi->v - lo_v), r.l = lo->l + w * (hi_l - lo->l), r.t = lo->t + w * (hi->t - lo->t);
  r.p = lo->p + w * (hi->p - lo->p);
  for (std::size_t i = 0; i < lo->x.size(); ++i) r.x.push_back(lo->x[i] + w * (hi->x[i] - lo->x[i]));
  return r;
}

// Each tray from the nearest profiles, pressures from the trays', feeds as given with their flash
// half vapour, the reflux block and the draws at their trays' state.
void ColumnInstance::start_from_profiles(std::vector<double>& x) const {
  auto X = [&](Int k) -> double& { return x[at(k - 1)]; };
  for (Int n = 1; n <= ntray_; ++n) {
    const ColumnProfile s = profile_at(n);
    const Int v = vapour_flow(n), l = liquid_flow(n);
    X(v - 1) = s.v + s.l > 0 ? s.v / (s.v + s.l) : 0.5;
    X(v) = s.v, X(v + 1) = s.t, X(v + 2) = s.p;
    X(l) = s.l, X(l + 1) = s.t, X(l + 2) = s.p;
    double sum = 0;
    for (Int i = 0; i < nc_; ++i) {
      X(v + 4 + i) = X(l + 4 + i) = s.x[at(i)];
      sum += s.x[at(i)];
    }
    X(v + nc_ + 4) = X(l + nc_ + 4) = sum;
  }
  const column::Anchors a = anchors();
  for (Int j = 1; j <= npres_; ++j) {
    X(a.pp0 + j - 1) = profile_at(pressures_[at(j - 1)]).p;
    if (j > 1) X(a.pi0 + j - 2) = X(a.pp0 + j - 1) - X(a.pp0 + j - 2);
  }
  // Every efficiency range at 1: its trays start as equilibrium trays (the default specification
  // holds the efficiencies at their start).
  const Int eff_first[3] = {a.ea0, a.eb0, a.ec0};
  for (int k = 0; k < 3; ++k)
    for (Int i = 0; i < neff_[k]; ++i) X(eff_first[k] + i) = 1.0;
  const column::Options o = layout_options();
  const column::Sizes sz = column::block_sizes(o);
  for (Int r = 1; r <= nfeed0_; ++r) {
    const ColumnFeed& h = w_.feeds[at(r - 1)];
    const Int s = feed_start(r);
    if (s < 1) continue;
    X(s) = h.flow, X(s + 1) = h.t, X(s + 2) = h.p;
    for (Int i = 0; i < nc_; ++i) X(s + 5 + i) = h.z[at(i)];
    if (h.flash != phase_) continue;
    const column::FeedFlashSlots k = column::feed_flash_slots(s, feed_word(r, 2), o, sz);
    X(k.tvar) = h.t, X(k.var) = 0.5;
    for (const Int b : {k.vmole, k.lmole}) {
      X(b) = 0.5 * h.flow, X(b + 1) = h.t, X(b + 2) = h.p;
      for (Int i = 0; i < nc_; ++i) X(b + 5 + i) = h.z[at(i)];
      X(b + nc_ + 5) = 1.0;
    }
  }
  start_draws(x);
}

// The reflux block and the side draws at their trays' state: the profile's temperature and
// pressure, the composition of the phase drawn as the tray holds it in x.
void ColumnInstance::start_draws(std::vector<double>& x) const {
  auto X = [&](Int k) -> double& { return x[at(k - 1)]; };
  auto stream = [&](Int m, Int n, double flow, bool vapour) {
    const ColumnProfile s = profile_at(n);
    const Int src = vapour ? vapour_flow(n) : liquid_flow(n);
    X(m) = flow, X(m + 1) = s.t, X(m + 2) = s.p;
    for (Int i = 0; i < nc_; ++i) X(m + 5 + i) = X(src + 4 + i);
  };
  if (const Int r = reflux(); r > 0) stream(r, 1, profile_at(1).l, false);
  for (const bool vapour : {true, false}) {
    const std::vector<Int>& d = vapour ? vdraw_ : ldraw_;
    const std::vector<ColumnDraw>& given = vapour ? w_.vdraws : w_.ldraws;
    for (Int r = 1; r <= (vapour ? nvdraw_ : nldraw_); ++r) {
      const Int n = draw_word(d, r, 1);
      double flow = 0;
      for (const ColumnDraw& g : given)
        if (g.tray == n) flow = g.flow;
      if (n >= 1 && n <= ntray_ && draw_word(d, r, 3) >= 1) stream(draw_flow(d, r), n, flow, vapour);
    }
  }
}

// The free-water draw tray from its profile: the mixture entering it is the tray's vapour and
// liquid with the profile's water in the liquid set free, at the tray's temperature and pressure;
// the free water is pure water at that state, its vapour pressure the water's partial pressure,
// and the water draw carries it. The enthalpies come from the property pass that follows.
Int ColumnInstance::start_water_tray(std::vector<double>& x) {
  if (w_.wdraws.empty() || water_ < 1) return 0;
  auto X = [&](Int k) -> double& { return x[at(k - 1)]; };
  const Int n = w_.wdraws.front();
  const ColumnProfile s = profile_at(n);
  const column::TraySlots t = column::tray_slots(vapour_flow(n) - nc_ - 7, nc_, true, false);
  const double xw = s.x[at(water_ - 1)], water = xw * s.l, m = s.v + s.l + water;
  X(t.itray_m) = m, X(t.itray_m + 1) = s.t, X(t.itray_m + 2) = s.p;
  for (Int i = 1; i <= nc_; ++i)
    X(t.itray_m + 3 + i) = m > 0 ? (s.x[at(i - 1)] * (s.v + s.l) + (i == water_ ? water : 0.0)) / m : 0.0;
  X(t.itray_m + nc_ + 4) = s.v, X(t.itray_m + nc_ + 5) = s.l;
  const Int w = t.iwat_m;
  X(w) = water, X(w + 1) = s.t, X(w + 2) = s.p, X(w + 4) = 1.0;
  X(w + 5) = m > 0 ? water / m : 0.0;
  X(w + 6) = xw * s.p;
  X(w + 7) = s.v + s.l > 0 ? s.v / (s.v + s.l) : 0.5;

  // The draw: pure water at the tray's state, its molar volume and mass flow from water's own.
  const Int wid = ids_[at(water_ - 1)], one = 1, liquid = -1;
  const double pure = 1.0;
  std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), phi1(1), phi2(1), k(1);
  double dx = 0, temp = s.t, pres = s.p, mw = 0;
  Int errors = 0;
  KAV_THERMO(opt_.data(), &liquid, &one, &wid, &pure, &pure, &temp, &pres, r1.data(), r2.data(), phi1.data(),
             phi2.data(), k.data(), &dx, &errors);
  KAV_STREAMMW(&one, &wid, &pure, &mw);
  const Int d0 = anchors().wd0, dm = d0 + 1 + column::xslot(layout_options());
  X(d0) = mw * water;
  X(dm) = water, X(dm + 1) = s.t, X(dm + 2) = s.p, X(dm + 4) = r1[1];
  for (Int i = 1; i <= nc_; ++i) X(dm + 4 + i) = i == water_ ? 1.0 : 0.0;
  return errors;
}

// The feeds from their given temperature and pressure.
Int ColumnInstance::start_feeds(std::vector<double>& x) {
  Int errors = 0;
  auto X = [&](Int k) -> double& { return x[at(k - 1)]; };
  for (Int r = 1; r <= nfeed0_; ++r) {
    const ColumnFeed& h = w_.feeds[at(r - 1)];
    const Int s = feed_start(r);
    if (s < 1 || s + nc_ + 4 > sizes_.nvar) continue;
    if (h.flash == phase_) {
      errors += start_flash(r, h.t, h.p, x, true);
    } else {
      errors += phase_properties(h.flash, h.z.data(), h.t, h.p, X(s + 3), X(s + 4));
    }
  }
  return errors;
}

// The bubble point (bubble true) or the dew point of composition z at pressure p, from t; t holds
// the result, or stays where the search does not converge (its errors are not counted: the start
// then keeps t).
Int ColumnInstance::phase_change_point(bool bubble, const double* z, double p, double& t) {
  std::vector<double> other(at(nc_)), k(at(nc_)), lphi(at(nc_)), vphi(at(nc_));
  const Int unit = message_unit();
  Int err = 0;
  double found = t;
  if (bubble)
    KAV_BUBPT(opt_.data(), z, other.data(), &found, &p, k.data(), lphi.data(), vphi.data(), &nc_, ids_.data(), nullptr,
              &unit, &err);
  else
    KAV_DEWPT(opt_.data(), z, other.data(), &found, &p, k.data(), lphi.data(), vphi.data(), &nc_, ids_.data(), nullptr,
              &unit, &err);
  if (err == 0 && std::isfinite(found)) t = found;
  return 0;
}

// The molar enthalpy and volume of a stream in one phase (1 vapour, -1 liquid).
Int ColumnInstance::phase_properties(Int phase, const double* z, double t, double p, double& h, double& v) {
  std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), phi1(at(nc_)), phi2(at(nc_)), k(at(nc_));
  double dx = 0;
  Int errors = 0;
  KAV_THERMO(opt_.data(), &phase, &nc_, ids_.data(), z, z, &t, &p, r1.data(), r2.data(), phi1.data(), phi2.data(),
             k.data(), &dx, &errors);
  const std::vector<double>& rec = phase == 1 ? r2 : r1;
  h = rec[2], v = rec[1];
  return errors;
}

// A flashed feed record at temperature t and pressure p (its flow and composition in x): the
// initialisation flash's estimate, then the feed's flash rows of the column solved from it; where
// they do not solve the estimate stands, one error counted when count_unsolved.
Int ColumnInstance::start_flash(Int r, double t, double p, std::vector<double>& x, bool count_unsolved) {
  auto X = [&](Int k) -> double& { return x[at(k - 1)]; };
  const column::Options o = layout_options();
  const Int s = feed_start(r);
  double flow = X(s), hh = 0, v = 0;
  const std::vector<double> z(x.begin() + static_cast<std::ptrdiff_t>(s + 4),
                              x.begin() + static_cast<std::ptrdiff_t>(s + 4 + nc_));
  Int errors = 0;
  const Int phase = 0, water = 0, murphree = 0, fw_vle = 0, spec_type = -1, spec_free = 1, trace = 0;
  const Int unit = message_unit();
  const double spec_value = 0.0;
  const auto n = at(nc_);
  double vfrac = 0, feff = 0, vmole = 0, vtemp = 0, vpres = 0, venth = 0, vmvol = 0, vsum = 0;
  double lmole = 0, ltemp = 0, lpres = 0, lenth = 0, lmvol = 0, lsum = 0;
  double wmole = 0, wtemp = 0, wpres = 0, wenth = 0, wmvol = 0, wcomp = 0, wfrac = 0, wvp = 0, mvapf = 1;
  std::vector<double> y(n), vfugc(n), xl(n), lfugc(n), lphi(n), vphi(n), kval(n);
  double lres[KAV_THERMO_RES_WORDS] = {}, vres[KAV_THERMO_RES_WORDS] = {}, deriv = 0;
  KAV_FLASHINI(opt_.data(), &phase, &nc_, ids_.data(), &water, &murphree, &fw_vle, &spec_type, &spec_free,
               &spec_value, &flow, &t, &p, &hh, &v, z.data(), &vfrac, &feff, &vmole, &vtemp, &vpres, &venth, &vmvol,
               y.data(), &vsum, vfugc.data(), &lmole, &ltemp, &lpres, &lenth, &lmvol, xl.data(), &lsum, lfugc.data(),
               &wmole, &wtemp, &wpres, &wenth, &wmvol, &wcomp, &wfrac, &wvp, &mvapf, lres, vres, lphi.data(),
               vphi.data(), kval.data(), &deriv, &trace, nullptr, &unit, &errors);
  const column::FeedFlashSlots k = column::feed_flash_slots(s, feed_word(r, 2), o, column::block_sizes(o));
  X(k.tvar) = t, X(k.vvar) = v, X(k.var) = vfrac;
  auto phase_block = [&](Int b, double mole, double temp, double pres, double enth, double mvol,
                         const std::vector<double>& comp, double sum, const std::vector<double>& fugc) {
    X(b) = mole, X(b + 1) = temp, X(b + 2) = pres, X(b + 3) = enth, X(b + 4) = mvol;
    for (Int i = 0; i < nc_; ++i) X(b + 5 + i) = comp[at(i)], X(b + nc_ + 6 + i) = fugc[at(i)];
    X(b + nc_ + 5) = sum;
  };
  phase_block(k.vmole, vmole, vtemp, vpres, venth, vmvol, y, vsum, vfugc);
  phase_block(k.lmole, lmole, ltemp, lpres, lenth, lmvol, xl, lsum, lfugc);
  X(s + 3) = hh, X(s + 4) = v;
  bool solved = false;
  errors += solve_feed_flash(r, t, p, x, solved);
  return errors + (solved || !count_unsolved ? 0 : 1);
}

// The records the set-up adds, which no word gives: each pumparound draws half its draw tray's
// flow of the phase it draws and returns it to its return tray at the draw's composition and
// temperature (at its bubble or dew point where it returns in the other phase), the trays' flows
// carrying the circulation; feeds that meet on one tray enter as their mixture at the tray's
// pressure, at the members' mean temperature or, flashed, at the temperature of their mixed
// enthalpy.
Int ColumnInstance::start_added_feeds(std::vector<double>& x) {
  auto X = [&](Int k) -> double& { return x[at(k - 1)]; };
  Int errors = 0;
  const column::Anchors an = anchors();
  Int block = an.pa0;
  for (Int q = pa_heads_[0]; q >= 1 && q <= npa_; q = pa_word(q, column::pa::kNextReturn), block += 5) {
    const bool vapour = pa_word(q, column::pa::kDrawPhase) == 1;
    const Int tray = pa_word(q, column::pa::kDrawTray), rr = pa_word(q, column::pa::kReturnRec);
    const Int src = vapour ? vapour_flow(tray) : liquid_flow(tray);
    const Int d = pa_word(q, column::pa::kDrawRec), f = feed_start(rr);
    if (d < 1 || rr < 1 || f < 1) continue;
    const std::vector<Int>& draws = vapour ? vdraw_ : ldraw_;
    const Int m = draw_flow(draws, d);
    const double flow = 0.5 * X(src), t = X(src + 1);
    const Int code = feed_word(rr, 3), back = pa_word(q, column::pa::kReturnTray);
    // The circulation in the trays' flows: a vapour drawn passes the trays above its draw tray
    // through the pumparound, so the tray sends the other half of its vapour up; liquid drawn
    // (or returned) comes down the trays from the return tray to the draw tray on top of theirs.
    // A flow the default specification holds (tray 1's vapour, the top product) keeps the value
    // the profile gives it: the start of a held variable is what a solve holds it at.
    auto carry = [&](Int v, double by) {
      if (spec_[at(v - 1)] != 'N') X(v) += by;
    };
    if (vapour) carry(src, -flow);
    if (!vapour || code == -1)
      for (Int n = back; n < tray; ++n) carry(liquid_flow(n), flow);
    double mw = 0.0;
    KAV_STREAMMW(&nc_, ids_.data(), &X(m + 5), &mw);
    X(m) = flow, X(draw_word(draws, d, 3)) = mw * flow;
    X(f) = flow, X(f + 1) = t, X(f + 2) = X(vapour_flow(back) + 2);
    for (Int i = 0; i < nc_; ++i) X(f + 5 + i) = X(src + 4 + i);
    // A return in the other phase than the draw's leaves the pumparound wholly condensed (at its
    // bubble point) or wholly vaporised (at its dew point): at the draw's own temperature a
    // vapour drawn at its dew point would return as a liquid above its bubble point, a state no
    // liquid holds, and the default specification holds the return's temperature at its start.
    if (code == (vapour ? -1 : 1)) errors += phase_change_point(vapour, &X(f + 5), X(f + 2), X(f + 1));
    if (code == phase_)
      errors += start_flash(rr, X(f + 1), X(f + 2), x, false);
    else
      errors += phase_properties(code, &X(f + 5), X(f + 1), X(f + 2), X(f + 3), X(f + 4));
    X(block) = flow, X(block + 2) = t, X(block + 3) = X(f + 1), X(block + 4) = t - X(f + 1);
    X(block + 1) = static_cast<double>(pa_word(q, column::pa::kDirection)) * (X(m + 3) - X(f + 3)) * flow;
  }
  for (Int r = nfeed0_ + 1; r <= nfeed_; ++r) {
    const Int f = feed_start(r);
    if (f < 1 || feed_word(r, 2) != column::kHead) continue;
    double flow = 0, temp = 0, enth = 0;
    std::vector<double> z(at(nc_), 0.0);
    for (Int q = feed_word(r, 6), i = 0; i < feed_word(r, 8) && q >= 1 && q <= nfeed_; ++i, q = feed_word(q, 6)) {
      const Int g = feed_start(q);
      flow += X(g), temp += X(g) * X(g + 1), enth += X(g) * X(g + 3);
      for (Int j = 0; j < nc_; ++j) z[at(j)] += X(g) * X(g + 5 + j);
    }
    if (flow <= 0.0) continue;
    X(f) = flow, X(f + 1) = temp / flow, X(f + 2) = X(vapour_flow(feed_word(r, 1)) + 2), X(f + 3) = enth / flow;
    for (Int j = 0; j < nc_; ++j) X(f + 5 + j) = z[at(j)] / flow;
    if (feed_word(r, 3) == phase_) errors += start_mixed_flash(r, enth / flow, x);
  }
  return errors;
}

// A flashed head of feeds that meet on a tray at the temperature that gives its flash the members'
// mixed enthalpy h (its head row), found by secant steps from the members' mean temperature: at
// that mean the flash would take or give heat the members do not bring. Where the steps do not
// close on h the flash that came nearest it stands: the last one may lie past a jump of the
// flash's enthalpy (a phase it condenses at once, free water far below its dew point), where the
// steps close on nothing and leave a state no nearer h than those before it.
Int ColumnInstance::start_mixed_flash(Int r, double h, std::vector<double>& x) {
  const Int f = feed_start(r);
  const double p = x[at(f + 1)];
  const double tol = 1e-9 * std::max(1.0, std::abs(h));
  double t0 = x[at(f)], t1 = t0 + 5.0;
  Int errors = start_flash(r, t0, p, x, false);
  double h0 = x[at(f + 2)];
  double t_near = t0, h_near = h0, t_last = t0;
  for (int step = 0; step < 30 && std::abs(h0 - h) > tol; ++step) {
    errors += start_flash(r, t1, p, x, false);
    const double h1 = x[at(f + 2)];
    t_last = t1;
    if (!(std::abs(h1 - h0) > 0.0) || !std::isfinite(h1)) break;
    if (std::abs(h1 - h) < std::abs(h_near - h)) t_near = t1, h_near = h1;
    const double t2 = t1 + (h - h1) * (t1 - t0) / (h1 - h0);
    t0 = t1, h0 = h1, t1 = std::clamp(t2, t1 - 50.0, t1 + 50.0);
  }
  if (std::abs(h0 - h) > tol && t_near != t_last) errors += start_flash(r, t_near, p, x, false);
  return errors;
}

// A flashed feed record's flash rows of the column solved from the estimate in x: the rows whose
// entries all lie in the feed's block (or on its tray's pressure, at which the column flashes it
// and which is held at pres meanwhile) and not all on held variables, for the block's variables
// other than the feed's flow, composition, temperature and pressure and the flash's temperature,
// which is held at temp. When the rows do not solve (solved false), the estimate stands.
Int ColumnInstance::solve_feed_flash(Int r, double temp, double pres, std::vector<double>& x, bool& solved) {
  solved = false;
  const Int f = feed_start(r), len = feed_word(r, 5), pv = vapour_flow(feed_word(r, 1)) + 2;
  const column::Options o = layout_options();
  const column::FeedFlashSlots k = column::feed_flash_slots(f, feed_word(r, 2), o, column::block_sizes(o));
  auto in_block = [&](Int v) { return v >= f && v < f + len; };
  std::set<Int> held = {f, f + 1, f + 2, k.tvar, pv};
  for (Int i = 0; i < nc_; ++i) held.insert(f + 5 + i);

  std::vector<std::pair<Int, Int>> all;
  Int errors = pattern(all);
  std::map<Int, bool> own;  // row: every entry in the block or on the tray's pressure, one not held
  std::set<Int> moved;      // rows with an entry not held
  for (const auto& [row, v] : all) {
    const bool inside = in_block(v) || v == pv;
    const auto it = own.emplace(row, inside).first;
    it->second = it->second && inside;
    if (held.count(v) == 0) moved.insert(row);
  }
  for (auto& [row, inside] : own) inside = inside && moved.count(row) > 0;
  std::map<Int, Int> rows;  // the column's row: the system's
  for (const auto& [row, inside] : own)
    if (inside) rows.emplace(row, static_cast<Int>(rows.size()) + 1);
  std::set<Int> free;
  host::NewtonSystem s;
  std::vector<std::pair<Int, Int>> entries;  // the column's (row, variable) of the system's entries
  for (const auto& [row, v] : all) {
    const auto it = rows.find(row);
    if (it == rows.end()) continue;
    if (held.count(v) == 0) free.insert(v);
    entries.emplace_back(row, v);
    s.pattern_rows.push_back(it->second);
    s.pattern_cols.push_back(v);
  }
  if (errors != 0 || rows.empty() || free.size() != rows.size()) return errors;

  // The column's JAC on these rows' entries, with directions for the free variables only.
  std::vector<std::pair<Int, Int>> free_entries;
  for (const auto& e : entries)
    if (free.count(e.second) != 0) free_entries.push_back(e);
  const Pattern coloured = Pattern::coloured(sizes_.neq, sizes_.nvar, free_entries);
  std::vector<Int> map = coloured.dir_map;
  for (Int v = 1; v <= sizes_.nvar; ++v)
    if (free.count(v) == 0) map[at(v - 1)] = 0;
  const Pattern p = Pattern::coloured(sizes_.neq, sizes_.nvar, entries).with_directions(map, coloured.ndir);
  // Where each system entry's value lies in the pattern's order.
  std::map<std::pair<Int, Int>, std::size_t> slot;
  for (const auto& e : p.entries()) slot.emplace(e, slot.size());
  s.nvar = sizes_.nvar;
  s.nrows = static_cast<Int>(rows.size());
  s.residuals = [this, &rows](std::span<const double> xs, std::span<double> fs) {
    std::vector<double> full(at(sizes_.neq));
    const Int e = residuals(xs.data(), full.data());
    for (const auto& [row, i] : rows) fs[at(i - 1)] = full[at(row - 1)];
    return e;
  };
  s.jacobian = [this, &rows, &p, &slot, &entries](std::span<const double> xs, std::span<double> fs,
                                                  std::span<double> values) {
    std::vector<double> full(at(sizes_.neq)), all_values(p.columns.size());
    const Int e = Instance::jacobian(std::vector<double>(xs.begin(), xs.end()), full, all_values, p);
    for (const auto& [row, i] : rows) fs[at(i - 1)] = full[at(row - 1)];
    for (std::size_t q = 0; q < entries.size(); ++q) values[q] = all_values[slot.at(entries[q])];
    return e;
  };
  s.fixed.assign(at(sizes_.nvar), true);
  for (Int v : free) s.fixed[at(v - 1)] = false;

  const double tray_pressure = x[at(pv - 1)];
  std::vector<double> xs(x.begin(), x.begin() + sizes_.nvar);
  xs[at(k.tvar - 1)] = temp, xs[at(pv - 1)] = pres;
  host::NewtonOptions opts;
  opts.tolerance = 1e-12;
  if (host::solve_newton(s, xs, opts).outcome != host::NewtonOutcome::converged) return errors;
  solved = true;
  xs[at(pv - 1)] = tray_pressure;
  std::copy(xs.begin(), xs.end(), x.begin());
  // The feed's molar volume, which no row of a host feed reads, is its flash's.
  x[at(f + 3)] = x[at(k.vvar - 1)];
  return errors;
}

// Every tray from the first flashed feed's flash (as start_feeds left it in x): its temperature and
// both phases' compositions on each tray, the tray pressures kept, the flows by constant molar
// overflow from the held top vapour and reflux, the draws and the feeds' phases; the reflux block
// and the draws at tray 1's and their trays' new state with their mass flows. Variables the
// default specification string holds keep their values. Without a flashed feed x stays.
void ColumnInstance::start_from_feed_flash(std::vector<double>& x) const {
  auto X = [&](Int k) -> double& { return x[at(k - 1)]; };
  Int flashed = 0;
  for (Int r = 1; r <= nfeed0_ && flashed == 0; ++r)
    if (w_.feeds[at(r - 1)].flash == phase_ && feed_start(r) >= 1) flashed = r;
  if (flashed == 0) return;
  const column::Options o = layout_options();
  const column::Sizes sz = column::block_sizes(o);
  const column::FeedFlashSlots k = column::feed_flash_slots(feed_start(flashed), feed_word(flashed, 2), o, sz);
  const double t = X(k.tvar);
  std::vector<double> y(at(nc_)), xl(at(nc_));
  for (Int i = 0; i < nc_; ++i) y[at(i)] = X(k.vcomp + i), xl[at(i)] = X(k.lcomp + i);

  // Flows by constant molar overflow: each feed's liquid joins the liquid at its tray and its
  // vapour the vapour rising from it; the draws leave at their trays.
  const auto nt = at(ntray_);
  std::vector<double> fl(nt + 1, 0.0), fv(nt + 1, 0.0), ld(nt + 1, 0.0), vd(nt + 1, 0.0);
  for (Int r = 1; r <= nfeed0_; ++r) {
    const ColumnFeed& h = w_.feeds[at(r - 1)];
    const Int fs = feed_start(r);
    if (fs < 1) continue;
    const double vf = h.flash == phase_
                          ? std::clamp(X(column::feed_flash_slots(fs, feed_word(r, 2), o, sz).var), 0.0, 1.0)
                      : h.flash == 1 ? 1.0
                                     : 0.0;
    fl[at(h.tray)] += (1.0 - vf) * X(fs);
    fv[at(h.tray)] += vf * X(fs);
  }
  for (const bool vapour : {true, false}) {
    const std::vector<Int>& d = vapour ? vdraw_ : ldraw_;
    for (Int r = 1; r <= (vapour ? nvdraw_ : nldraw_); ++r) {
      // A group's members leave in its head's flow.
      const Int tray = draw_word(d, r, 1);
      if (tray >= 1 && tray <= ntray_ && draw_word(d, r, 3) >= 1 && draw_word(d, r, 2) >= 0)
        (vapour ? vd : ld)[at(tray)] += X(draw_flow(d, r));
    }
  }
  auto set = [&](Int v, double value) {
    if (spec_[at(v - 1)] != 'N') X(v) = value;
  };
  constexpr double kLeast = 1e-3;  // a flow kept above zero, so that no tray starts dry
  const Int r = reflux();
  double l = r > 0 ? X(r) : X(liquid_flow(1)), v = X(vapour_flow(1));
  for (Int n = 1; n <= ntray_; ++n) {
    const auto nn = at(n);
    if (n > 1) l += fl[nn] - ld[nn];
    const Int vp = vapour_flow(n), lp = liquid_flow(n);
    set(lp, std::max(l, kLeast)), set(vp, std::max(v, kLeast));
    set(vp - 1, X(vp) / (X(vp) + X(lp)));
    set(vp + 1, t), set(lp + 1, t), set(lp + 2, X(vp + 2));
    for (Int i = 0; i < nc_; ++i) set(vp + 4 + i, y[at(i)]), set(lp + 4 + i, xl[at(i)]);
    // The vapour rising from the tray below: tray n's balance, with the liquid by constant molar
    // overflow below the top tray.
    v += n == 1 ? l + ld[nn] + vd[nn] - fl[nn] - fv[nn] : vd[nn] - fv[nn];
  }

  // The reflux block and the draws at their trays' new state, with their mass flows.
  auto stream = [&](Int mass, Int m, Int tray, bool vapour) {
    const Int src = vapour ? vapour_flow(tray) : liquid_flow(tray);
    set(m + 1, X(src + 1)), set(m + 2, X(src + 2));
    for (Int i = 0; i < nc_; ++i) set(m + 5 + i, X(src + 4 + i));
    double mw = 0.0;
    KAV_STREAMMW(&nc_, ids_.data(), &X(m + 5), &mw);
    set(mass, mw * X(m));
  };
  if (r > 0) stream(anchors().top0, r, 1, false);
  for (const bool vapour : {true, false}) {
    const std::vector<Int>& d = vapour ? vdraw_ : ldraw_;
    for (Int q = 1; q <= (vapour ? nvdraw_ : nldraw_); ++q) {
      const Int tray = draw_word(d, q, 1);
      if (tray >= 1 && tray <= ntray_ && draw_word(d, q, 3) >= 1)
        stream(draw_word(d, q, 3), draw_flow(d, q), tray, vapour);
    }
  }
}

}  // namespace qrorb::kit
