// What a host shows of the column instance: a label for every variable from the column's own
// positions (the set-up's feed and draw blocks, the section anchors, the trays' molar-flow
// positions the residual walk reports), its streams, its balances and its report of trays,
// duties, streams and the trays' equilibrium.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "column/column_instance.h"
#include "kit/balances.h"
#include "kit/stream_tables.h"
#include "qrorb/runtime.h"

namespace qrorb::kit {
namespace {

std::string num(Int v) { return std::to_string(v); }

}  // namespace

std::vector<std::string> ColumnInstance::labels() {
  std::vector<std::string> l(at(sizes_.nvar));
  auto set = [&](Int pos, const std::string& text) { set_label(l, pos, text); };
  auto each = [&](Int first, const std::string& what) {
    for (Int i = 0; i < nc_; ++i) set(first + i, what + "(" + component_name(ids_[at(i)]) + ")");
  };
  auto stream = [&](const std::string& name, Int flow, Int temp, Int pres, Int enth, Int mvol, Int comp) {
    Stream s;
    s.name = name, s.flow = flow, s.temp = temp, s.pres = pres, s.enth = enth, s.mvol = mvol, s.comp = comp;
    s.ids = ids_;
    label_stream(l, s);
  };
  const column::Options o = layout_options();
  const column::Sizes sz = column::block_sizes(o);
  const Int a = w_.draw_xvar > 0 ? 1 : 0;

  // Feeds: host feeds by number, pumparound returns by their pumparound, mixed feeds by tray.
  for (Int r = 1; r <= nfeed_; ++r) {
    const Int f = feed_start(r), type = feed_word(r, 2), kind = std::abs(type);
    if (f < 1) continue;
    const std::string p = kind == 1   ? "FEED" + num(r)
                          : kind == 2 ? "PA" + num(feed_word(r, 9)) + ".RETURN"
                                      : "FEEDS" + num(feed_word(r, 1));
    stream(p, f, f + 1, f + 2, f + 3, f + 4, f + 5);
    const Int dp = w_.feed_dp == 1 && kind != 2 ? 1 : 0;
    if (dp == 1) set(f + nc_ + 5, p + ".DP");
    if (feed_word(r, 3) != phase_) {
      if (w_.enth_ref) set(f + nc_ + 5 + dp, p + ".HREL");
      continue;
    }
    const column::FeedFlashSlots k = column::feed_flash_slots(f, type, o, sz);
    set(k.tvar, p + ".FLASH.T"), set(k.vvar, p + ".FLASH.V"), set(k.var, p + ".FLASH.VFRAC");
    set(k.eff, p + ".FLASH.EFF");
    stream(p + ".VAP", k.vmole, k.vtemp, k.vpres, k.venth, k.vmvol, k.vcomp);
    set(k.vsum, p + ".VAP.SUM"), each(k.vfugc, p + ".VAP.PHI");
    stream(p + ".LIQ", k.lmole, k.ltemp, k.lpres, k.lenth, k.lmvol, k.lcomp);
    set(k.lsum, p + ".LIQ.SUM"), each(k.lfugc, p + ".LIQ.PHI");
    if (w_.enth_ref)
      set(k.lfugc + nc_, p + ".HREL"), set(k.lfugc + nc_ + 1, p + ".VAP.HREL"),
          set(k.lfugc + nc_ + 2, p + ".LIQ.HREL");
  }

  // The condenser's reflux block.
  const column::Anchors an = anchors();
  if (const Int r = reflux(); r > 0) {
    set(an.top0, "REFLUX.MASS");
    if (a == 1) set(an.top0 + 1, "REFLUX.VOLU");
    stream("REFLUX", r, r + 1, r + 2, r + 3, r + 4, r + 5);
    set(r + nc_ + 5, "REFLUX.SUBCOOL"), set(r + nc_ + 6, "REFLUX.RATIO"), set(r + nc_ + 7, "REFLUX.L2RATIO");
    if (w_.enth_ref) set(r + nc_ + 8, "REFLUX.HREL");
  }

  // Draws: host draws by tray, pumparound draws by their pumparound, split draws' totals by tray.
  auto draw_block = [&](const std::string& p, Int s) {
    set(s, p + ".MASS");
    if (a == 1) set(s + 1, p + ".VOLU");
    const Int m = s + 1 + a;
    stream(p, m, m + 1, m + 2, m + 3, m + 4, m + 5);
    if (w_.enth_ref) set(m + nc_ + 5, p + ".HREL");
  };
  for (const bool vapour : {true, false}) {
    const std::vector<Int>& d = vapour ? vdraw_ : ldraw_;
    for (Int q = 1; q <= (vapour ? nvdraw_ : nldraw_); ++q) {
      const Int s = draw_word(d, q, 3), type = draw_word(d, q, 2), tray = draw_word(d, q, 1);
      if (s < 1) continue;
      const std::string own = std::string(vapour ? "VD" : "LD") + num(tray);
      draw_block(std::abs(type) == 2 ? "PA" + num(draw_word(d, q, 7)) + ".DRAW"
                 : type == 0         ? own + ".TOTAL"
                                     : own,
                 s);
    }
  }
  for (Int q = 1; q <= nwdraw_; ++q) draw_block("WD" + num(wdraw_[at((q - 1) * 6)]), wdraw_[at((q - 1) * 6 + 2)]);

  // Pressure points and intervals, duties, pumparounds in return order, efficiency ranges.
  for (Int j = 1; j <= npres_; ++j) {
    set(an.pp0 + j - 1, "P.TRAY" + num(pressures_[at(j - 1)]));
    if (j > 1) set(an.pi0 + j - 2, "DP.TRAYS" + num(pressures_[at(j - 2)]) + "-" + num(pressures_[at(j - 1)]));
  }
  for (Int j = 0; j < ncool_; ++j) set(an.qd0 + j, "QC.TRAY" + num(coolers_[at(j)]));
  for (Int j = 0; j < nheat_; ++j) set(an.ql0 + j, "QH.TRAY" + num(heaters_[at(j)]));
  Int pa = pa_heads_[0];
  for (Int b = an.pa0; pa >= 1 && pa <= npa_ && b < an.pa0 + 5 * npa_; b += 5) {
    const std::string p = "PA" + num(pa);
    set(b, p + ".FLOW"), set(b + 1, p + ".DUTY"), set(b + 2, p + ".TDRAW"), set(b + 3, p + ".TRETURN");
    set(b + 4, p + ".DT");
    pa = col_pa_[at((pa - 1) * 15 + 9)];
  }
  const Int eff_first[3] = {an.ea0, an.eb0, an.ec0};
  for (int k = 0; k < 3; ++k)
    for (Int i = 0; i < neff_[k]; ++i) set(eff_first[k] + i, std::string("EFF") + "ABC"[k] + num(i + 1));

  // Trays, each from its vapour flow's position: the tray block, its efficiency extension, the
  // list-A reference fractions after it, the free-water draw tray's feed and water blocks.
  const std::vector<column::ListStates> states = tray_states();
  for (Int n = 1; n <= ntray_; ++n) {
    const std::string p = "TRAY" + num(n) + ".";
    const Int vapf = vapour_flow(n) - 1, next = n < ntray_ ? vapour_flow(n + 1) - 1 : sizes_.nvar + 1;
    const bool water = n == 1 && nwdraw_ > 0 && wdraw_[0] == 1;
    const Int estate = states[at(n - 1)].e;
    const column::TraySlots t = column::tray_slots(water ? vapf - nc_ - 6 : vapf, nc_, water, estate != 0);
    if (water) {
      const Int m = t.itray_m;
      set(m, p + "IN.FLOW"), set(m + 1, p + "IN.T"), set(m + 2, p + "IN.P"), set(m + 3, p + "IN.H");
      each(m + 4, p + "IN.X"), set(m + nc_ + 4, p + "IN.VFLOW"), set(m + nc_ + 5, p + "IN.LFLOW");
      const char* block[] = {"FLOW", "T", "P", "H", "X", "FRAC", "VP", "MVAPF"};
      for (Int i = 0; i < 8; ++i) set(t.iwat_m + i, p + "W." + block[i]);
    }
    set(t.vapf, p + "VAPF");
    set(t.v_m, p + "V.FLOW"), set(t.v_t, p + "V.T"), set(t.v_p, p + "V.P"), set(t.v_h, p + "V.H");
    each(t.v_y, p + "V.Y"), set(t.v_sum, p + "V.SUM"), each(t.v_fugc, p + "V.PHI");
    set(t.l_m, p + "L.FLOW"), set(t.l_t, p + "L.T"), set(t.l_p, p + "L.P"), set(t.l_h, p + "L.H");
    each(t.l_x, p + "L.X"), set(t.l_sum, p + "L.SUM"), each(t.l_fugc, p + "L.PHI");
    if (estate != 0 && !water) {
      const std::string e = estate > 0 ? "VEQ" : "LEQ";
      set(t.eq_m, p + e + ".FLOW"), set(t.eq_h, p + e + ".H"), each(t.eq_y, p + e + (estate > 0 ? ".Y" : ".X"));
      set(t.dtvl, p + "DTVL");
    }
    for (Int v = t.end; v < next; ++v)
      set(v, p + "YREF(" + component_name(ids_[at(std::min(v - t.end, nc_ - 1))]) + ")");
  }
  fill_unnamed(l);
  return l;
}

std::vector<Stream> ColumnInstance::streams() {
  std::vector<Stream> out;
  auto add = [&](const std::string& name, bool inlet, Int phase, Int flow, Int temp, Int pres, Int enth, Int mvol,
                 Int comp) {
    Stream s;
    s.name = name, s.inlet = inlet, s.phase = phase;
    s.flow = flow, s.temp = temp, s.pres = pres, s.enth = enth, s.mvol = mvol, s.comp = comp;
    s.ids = ids_;
    out.push_back(s);
  };
  for (Int r = 1; r <= nfeed0_; ++r) {
    const Int f = feed_start(r), flash = w_.feeds[at(r - 1)].flash;
    if (f >= 1)
      add("FEED" + num(r), true, flash == phase_ ? 0 : flash == 1 ? 1 : 2, f, f + 1, f + 2, f + 3, f + 4, f + 5);
  }
  // The trays' streams carry enthalpies relative to the base ones under ENTHREF: no enthalpy then.
  const bool plain = !w_.enth_ref;
  const Int v = vapour_flow(1);
  add("TOP", false, 1, v, v + 1, v + 2, plain ? v + 3 : 0, 0, v + 4);
  auto draws = [&](const std::vector<Int>& d, Int count, const char* prefix, Int phase) {
    for (Int q = 1; q <= count; ++q) {
      if (std::abs(draw_word(d, q, 2)) != 1 || draw_word(d, q, 3) < 1) continue;  // host draws only
      const Int m = draw_flow(d, q);
      add(prefix + num(draw_word(d, q, 1)), false, phase, m, m + 1, m + 2, m + 3, m + 4, m + 5);
    }
  };
  draws(vdraw_, nvdraw_, "VD", 1);
  draws(ldraw_, nldraw_, "LD", 2);
  for (Int q = 1; q <= nwdraw_; ++q) {
    const Int m = wdraw_[at((q - 1) * 6 + 2)] + 1 + (w_.draw_xvar > 0 ? 1 : 0);
    add("WD" + num(wdraw_[at((q - 1) * 6)]), false, 2, m, m + 1, m + 2, m + 3, m + 4, m + 5);
  }
  const Int l = liquid_flow(ntray_);
  add("BOTTOMS", false, 2, l, l + 1, l + 2, plain ? l + 3 : 0, 0, l + 4);
  return out;
}

// Besides its streams' flows, the flows inside the column: each tray's vapour and liquid and
// each pumparound's circulation. The rows admit a tray that sends more up or down than reaches
// it (a draw held above what the tray holds), where the flow leaving it turns negative.
std::vector<Instance::Limit> ColumnInstance::limits() {
  std::vector<Limit> out = Instance::limits();
  auto held = [&](Int v) {
    return std::any_of(out.begin(), out.end(), [&](const Limit& l) { return l.position == v; });
  };
  for (Int n = 1; n <= ntray_; ++n)
    for (const Int v : {vapour_flow(n), liquid_flow(n)})
      if (!held(v)) out.push_back({v, 0.0, HUGE_VAL, "a tray's vapour and liquid flows are not negative"});
  const Int pa0 = anchors().pa0;
  for (Int q = 0; q < npa_; ++q)
    out.push_back({pa0 + 5 * q, 0.0, HUGE_VAL, "a pumparound's circulation is not negative"});
  return out;
}

// The column's rows use unit factors of 1: mass flows MW x molar flow, volume flows molar volume
// x molar flow, duties enthalpy x molar flow, in the units of its property options.
QuantityUnits ColumnInstance::quantity_units() {
  QuantityUnits q = property_units(opt_);
  q.mass = mass_flow_unit(q, 1.0), q.volu = volume_flow_unit(q, 1.0);
  return q;
}

std::vector<LabelUnit> ColumnInstance::own_units() {
  const QuantityUnits q = quantity_units();
  const std::string d = kDimensionless, duty = duty_unit(q, 1.0);
  return {// Differences of temperature and pressure, relative enthalpies, the duties.
          {"*.DP", q.pres},       {"DP.TRAYS*", q.pres},  {"P.TRAY*", q.pres},     {"*.HREL", q.enth},
          {"REFLUX.SUBCOOL", q.temp}, {"*.DTVL", q.temp}, {"PA*.DT", q.temp},      {"PA*.TDRAW", q.temp},
          {"PA*.TRETURN", q.temp}, {"PA*.DUTY", duty},    {"QC.TRAY*", duty},      {"QH.TRAY*", duty},
          // Ratios, fractions, efficiencies, fugacity coefficients and sums of fractions.
          {"REFLUX.*RATIO", d},   {"EFFA*", d},            {"EFFB*", d},
          {"EFFC*", d},           {"*.FLASH.EFF", d},     {"*.VAPF", d},           {"*.SUM", d},
          {"*.PHI(*)", d},        {"*.Y(*)", d},          {"*.YREF(*)", d},        {"*.W.X", d},
          {"*.W.FRAC", d},        {"*.W.MVAPF", d},       {"*.W.VP", q.pres},      {"*.VFLOW", q.flow},
          {"*.LFLOW", q.flow}};
}

// A host feed enters with its flow, enthalpy and composition: its own temperature, pressure and
// molar volume are the stream's as the host hands it. A flashed one is flashed at its tray's
// pressure at a temperature and volume of its flash's own; only a feed pressure drop ties its
// pressure to the tray's.
std::vector<Instance::FreeVariable> ColumnInstance::free_variables() {
  std::vector<FreeVariable> out;
  for (Int r = 1; r <= nfeed_; ++r) {
    const Int f = feed_start(r);
    if (f < 1 || std::abs(feed_word(r, 2)) != 1) continue;
    out.push_back({f + 1, "a host feed's temperature: the trays take its flow, enthalpy and composition"});
    if (w_.feed_dp != 1)
      out.push_back({f + 2, "a host feed's pressure: it enters at its tray's pressure (no feed pressure drop)"});
    out.push_back({f + 4, "a host feed's molar volume: the trays take its flow, enthalpy and composition"});
  }
  // Lists B and C share one state on a tray and C's wins: an EFFB range whose trays all lie in
  // EFFC ranges keeps its efficiency, which no tray then reads. The range variables step as the
  // tray walk steps them.
  const column::EffLists lists{column::tray_list(effs_[0].data(), neff_[0]),
                               column::tray_list(effs_[1].data(), neff_[1]),
                               column::tray_list(effs_[2].data(), neff_[2])};
  const Int eb0 = anchors().eb0;
  std::vector<bool> read(static_cast<std::size_t>(std::max<Int>(neff_[1], 0)), false);
  column::ListStates st = column::tray1_states(lists);
  for (Int n = 1, eb = eb0; n <= ntray_; ++n) {
    if (st.e == 1 && eb >= eb0 && eb < eb0 + neff_[1]) read[static_cast<std::size_t>(eb - eb0)] = true;
    const column::Switched sw = column::step_states(st, lists, n);
    if (sw.b_on && !(sw.e_before_b != 1 && sw.b_index == 2)) ++eb;
  }
  for (std::size_t i = 0; i < read.size(); ++i)
    if (!read[i])
      out.push_back({eb0 + static_cast<Int>(i), "an EFFB range whose trays all lie in EFFC ranges, which take them"});
  return out;
}

Balances ColumnInstance::balances() {
  Balances b;
  b.components = true;
  // The energy balance holds with the duties of the coolers (removing heat) and heaters. It is not
  // declared where it cannot be closed from the streams and duties: pumparound duties, which leave
  // the column through its pumparound blocks; enthalpies relative to the base enthalpies on the
  // trays; a free-water draw, whose tray's energy the streams here do not carry.
  b.energy = npa_ == 0 && !w_.enth_ref && nwdraw_ == 0;
  const column::Anchors an = anchors();
  for (Int j = 0; j < ncool_; ++j) b.energy_terms.push_back({an.qd0 + j, -1.0});
  for (Int j = 0; j < nheat_; ++j) b.energy_terms.push_back({an.ql0 + j, 1.0});
  return b;
}

namespace {

// Lines written to a unit one by one.
struct Lines {
  Int unit;
  void put(const std::string& text) const {
    qrorb_rt_write_line(unit, text.data(), static_cast<qr_len>(text.size()));
  }
};

std::string format(const char* f, double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, f, v);
  return buf;
}

// A mole fraction in a column of 12 after a blank, to eight decimals. One that rounds to 0 there
// prints 0.00000000 whatever its sign: a solve leaves a component no stream carries at round-off
// of either sign, and "-0.00000000" would read as a negative fraction.
std::string fraction_cell(double v) {
  std::string text = format(" %12.8f", v);
  if (std::isfinite(v) && text.find_first_of("123456789") == std::string::npos) text = format(" %12.8f", 0.0);
  return text;
}

// A text right-aligned in a column of 12 after a blank.
std::string cell(const std::string& text) {
  char buf[64];
  std::snprintf(buf, sizeof buf, " %12s", text.c_str());
  return buf;
}

// How the report names a stream: "feed, tray 4", "liquid draw, tray 6" ...
std::string describe(const Stream& s, const std::vector<ColumnFeed>& feeds) {
  const std::size_t digits = std::min(s.name.find_first_of("0123456789"), s.name.size());
  const std::string kind = s.name.substr(0, digits), number = s.name.substr(digits);
  if (kind == "FEED") return "feed, tray " + num(feeds[at(std::stoll(number) - 1)].tray);
  if (kind == "VD") return "vapour draw, tray " + number;
  if (kind == "LD") return "liquid draw, tray " + number;
  if (kind == "WD") return "water draw, tray " + number;
  return s.name == "TOP" ? "top vapour" : "bottoms";
}

// The report's line on phase equilibrium: agreement where every difference lies below
// kAgreement, else how far the trays are from it and where. Converged states agree to some
// 1e-10 or better; a start or a state stopped short misses by a percent or more.
std::string equilibrium_line(const EquilibriumGap& g, const std::vector<std::string>& names) {
  constexpr double kAgreement = 1e-6;
  const std::string trays = std::string("every tray") + (g.every ? "" : " outside the efficiency ranges");
  if (g.compared == 0) return "  equilibrium:  not compared, every tray lies in an efficiency range";
  if (g.worst < kAgreement)
    return std::string("  equilibrium:  fugacities of each ") + (g.partial ? "distributing " : "") +
           "component in both phases agree on " + trays +
           (g.free_water ? ", the vapour's water with the free water" : "") + ", " + decade(g.worst);
  const std::string where = "tray " + num(g.tray) + ", " + names[at(g.component - 1)] +
                            (g.against_free_water ? " against its free water" : "");
  return "  equilibrium:  not met on " + trays + ": a component's fugacities in the two phases differ by up to " +
         (std::isnan(g.worst) ? std::string("not a number") : format("%.2e", g.worst)) + " (relative; " + where +
         ")";
}

}  // namespace

Int ColumnInstance::report(const double* x, Int unit) {
  const Lines out{unit};
  auto X = [&](Int k) { return x[at(k - 1)]; };
  auto fractions = [&](Int first) {
    std::string s;
    for (Int i = 0; i < nc_; ++i) s += fraction_cell(X(first + i));
    return s;
  };
  std::vector<std::string> names;
  for (Int id : ids_) names.push_back(component_name(id));
  out.put("column " + name() + " of " + num(ntray_) + " trays, " + num(nc_) +
          " components (T in F, P in PSIA, flows in lbmol/h)");
  char buf[160];
  std::snprintf(buf, sizeof buf, "  %4s %10s %9s %10s %10s", "tray", "T", "P", "vapour", "liquid");
  std::string head = buf;
  for (const auto& n : names) head += cell("x " + n);
  for (const auto& n : names) head += cell("y " + n);
  out.put(head);

  // Trays.
  Int errors = 0;
  for (Int n = 1; n <= ntray_; ++n) {
    const Int v = vapour_flow(n), l = liquid_flow(n);
    std::snprintf(buf, sizeof buf, "  %4lld %10.4f %9.4f %10.4f %10.4f", static_cast<long long>(n), X(v + 1),
                  X(v + 2), X(v), X(l));
    out.put(buf + fractions(l + 4) + fractions(v + 4));
  }
  if (ncool_ + nheat_ > 0) {
    const column::Anchors an = anchors();
    std::string duties = "  duties Btu/h:";
    for (Int j = 0; j < ncool_; ++j)
      duties += "  cooler on tray " + num(coolers_[at(j)]) + format(" %.6g", X(an.qd0 + j));
    for (Int j = 0; j < nheat_; ++j)
      duties += "  heater on tray " + num(heaters_[at(j)]) + format(" %.6g", X(an.ql0 + j));
    out.put(duties);
  }

  // The streams in and out.
  std::snprintf(buf, sizeof buf, "  %-22s %10s %10s %9s", "stream", "flow", "T", "P");
  head = buf;
  for (const auto& n : names) head += cell(n);
  out.put(head);
  for (const Stream& s : streams()) {
    std::snprintf(buf, sizeof buf, "  %-22s %10.4f %10.4f %9.4f", describe(s, w_.feeds).c_str(), X(s.flow), X(s.temp),
                  X(s.pres));
    out.put(buf + fractions(s.comp));
  }
  out.put(equilibrium_line(equilibrium_gap(x, errors), names));
  return errors;
}

}  // namespace qrorb::kit
