#include "flash_block_solve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/balances.h"
#include "qrorb/flash.h"
#include "qrorb/flash_init.h"
#include "qrorb/thermo.h"
#include "solve_steps.h"
#include "statement_words.h"

namespace qrorb::run {

namespace {

using kit::agreement;
using kit::decade;
using kit::kAgreement;
using kit::part_scale;
using solving::upper;

// Blank-padded fields of one length, as the text entry points take them.
struct Fields {
  std::string data;
  qr_len len;
  Fields(std::size_t n, qr_len l, const std::vector<std::string>& init = {})
      : data(std::max<std::size_t>(n, 1) * static_cast<std::size_t>(l), ' '), len(l) {
    for (std::size_t i = 0; i < init.size() && i < n; ++i)
      data.replace(i * static_cast<std::size_t>(l), std::min(init[i].size(), static_cast<std::size_t>(l)), init[i]);
  }
  // Field k (1-based) without trailing blanks, runs of blanks inside it made one.
  std::string text(qr_int k) const {
    const std::string f = data.substr(static_cast<std::size_t>((k - 1) * len), static_cast<std::size_t>(len));
    std::string out;
    for (char c : f)
      if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }
  char* p() { return data.data(); }
};

// Names and row texts of the model: the feed's own, then the block's from its description entries.
void label(const BlockModel& m, host::NewtonSystem& s) {
  const FlashState& st = m.state();
  const qr_int nc = m.components(), phase = 0, murphree = 0;
  s.var_labels.assign(static_cast<std::size_t>(m.nvar()), "");
  s.row_labels.assign(static_cast<std::size_t>(m.nrows()), "");
  const char* feed[5] = {"FEED_MOLE", "FEED_TEMP", "FEED_PRES", "FEED_ENTH", "FEED_MVOL"};
  for (int i = 0; i < 5; ++i) s.var_labels[static_cast<std::size_t>(i)] = feed[i];
  for (qr_int i = 0; i < nc; ++i)
    s.var_labels[static_cast<std::size_t>(5 + i)] = "FEED_" + upper(st.names[static_cast<std::size_t>(i)]);
  s.row_labels[0] = "feed enthalpy balance";
  s.row_labels[1] = "feed molar volume balance";

  const std::vector<std::string> slot_desc = {
      "flow", "temperature", "pressure", "enthalpy", "molar volume", "mole fraction", "fugacity coefficient"};
  const std::vector<std::string> labels = {"MOLE", "TEMP", "PRES", "ENTH", "MVOL"};
  const auto nv = static_cast<std::size_t>(m.nvar()), nr = static_cast<std::size_t>(m.nrows());
  Fields comp(static_cast<std::size_t>(nc), 16, st.names), desc(7, 24, slot_desc), var_label(6, 12, labels),
      row_label(6, 12, labels), block(1, 8), liq(1, 8, {"LIQ"}), vap(1, 8, {"VAP"}), wat(1, 8, {"WAT"});
  Fields group(nv, 1), letter(nv, 1), name(nv, 48), var_desc(nv, 80), row_desc(nr, 80);
  qr_int group_no = -1, pos = 5 + nc, row = 2;
  KAV_FLASHVAR(&nc, &phase, &st.water, &murphree, &group_no, &pos, comp.p(), desc.p(), var_label.p(), block.p(),
               liq.p(), vap.p(), wat.p(), group.p(), letter.p(), name.p(), var_desc.p(), comp.len, desc.len,
               var_label.len, block.len, liq.len, vap.len, wat.len, group.len, letter.len, name.len, var_desc.len);
  KAV_FLASHEQN(&nc, &phase, &st.water, &murphree, &row, comp.p(), desc.p(), row_label.p(), block.p(), liq.p(),
               vap.p(), wat.p(), row_desc.p(), comp.len, desc.len, row_label.len, block.len, liq.len, vap.len,
               wat.len, row_desc.len);
  for (qr_int v = 6 + nc; v <= std::min<qr_int>(pos, m.nvar()); ++v)
    s.var_labels[static_cast<std::size_t>(v - 1)] = name.text(v);
  for (qr_int r = 3; r <= std::min<qr_int>(row, m.nrows()); ++r)
    s.row_labels[static_cast<std::size_t>(r - 1)] = row_desc.text(r);
}

double sum(const std::vector<double>& v) {
  double s = 0.0;
  for (double e : v) s += e;
  return s;
}

std::string number(const char* format, double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

}  // namespace

FlashState flash_estimate(FlashState s, const FlashRequest& r, qr_int& ierr, qr_int unit) {
  const std::size_t n = s.ids.size();
  const qr_int nc = static_cast<qr_int>(n), phase = 0, murphree = 0, fw_vle = 0, trace = 0;
  double feff = 0;
  s.water = r.water;
  s.feed_mole = r.flow, s.feed_temp = r.t, s.feed_pres = r.p;
  s.z = r.z;
  s.mvapf = 1;
  s.vcomp.assign(n, 0.0), s.vfugc = s.vcomp, s.lcomp = s.vcomp, s.lfugc = s.vcomp;
  std::vector<double> lphi(n), vphi(n), kval(n);
  double lres[KAV_THERMO_RES_WORDS] = {}, vres[KAV_THERMO_RES_WORDS] = {}, deriv = 0;
  KAV_FLASHINI(s.opt.data(), &phase, &nc, s.ids.data(), &s.water, &murphree, &fw_vle, &r.spec_type, &r.spec_free,
               &r.spec_value, &s.feed_mole, &s.feed_temp, &s.feed_pres, &s.feed_enth, &s.feed_mvol, s.z.data(),
               &s.vfrac, &feff, &s.vmole, &s.vtemp, &s.vpres, &s.venth, &s.vmvol, s.vcomp.data(), &s.vsum,
               s.vfugc.data(), &s.lmole, &s.ltemp, &s.lpres, &s.lenth, &s.lmvol, s.lcomp.data(), &s.lsum,
               s.lfugc.data(), &s.wmole, &s.wtemp, &s.wpres, &s.wenth, &s.wmvol, &s.wcomp, &s.wfrac, &s.wvp, &s.mvapf,
               lres, vres, lphi.data(), vphi.data(), kval.data(), &deriv, &trace, nullptr, &unit, &ierr);
  return s;
}

host::NewtonSystem block_system(const BlockModel& m) {
  host::NewtonSystem s;
  s.nvar = m.nvar();
  s.nrows = m.nrows();
  label(m, s);
  for (const auto& [r, c] : m.pattern()) s.pattern_rows.push_back(r), s.pattern_cols.push_back(c);
  s.residuals = [&m](std::span<const double> x, std::span<double> f) {
    std::vector<double> fv;
    qr_int e = 0;
    m.residual(std::vector<double>(x.begin(), x.end()), fv, e);
    std::copy(fv.begin(), fv.end(), f.begin());
    return e;
  };
  const std::vector<qr_int> rows(s.pattern_rows.begin(), s.pattern_rows.end()),
      cols(s.pattern_cols.begin(), s.pattern_cols.end());
  const auto nvar = static_cast<std::size_t>(s.nvar);
  s.jacobian = [&m, rows, cols, nvar](std::span<const double> x, std::span<double> f, std::span<double> values) {
    const std::vector<double> xv(x.begin(), x.end());
    std::vector<double> fv;
    qr_int e = 0;
    m.residual(xv, fv, e);
    std::copy(fv.begin(), fv.end(), f.begin());
    const std::vector<double> jac = m.twin(xv, e);
    for (std::size_t k = 0; k < values.size(); ++k)
      values[k] = jac[static_cast<std::size_t>(rows[k] - 1) * nvar + static_cast<std::size_t>(cols[k] - 1)];
    return e;
  };
  return s;
}

Held held_by(const BlockModel& m, const FlashRequest& r, std::vector<double>& x) {
  Held h;
  h.fixed.assign(static_cast<std::size_t>(m.nvar()), false);
  auto hold = [&](qr_int pos) { h.fixed[static_cast<std::size_t>(pos - 1)] = true; };
  auto hold_at = [&](qr_int pos, double v) {
    hold(pos);
    x[static_cast<std::size_t>(pos - 1)] = v;
  };
  constexpr qr_int kFlow = 1, kTemp = 2, kPres = 3, kEnth = 4, kMvol = 5, kComp = 6;
  hold(kFlow);
  for (qr_int i = 0; i < m.components(); ++i) hold(kComp + i);
  const bool on_t = r.spec_free == 1;
  const std::string other = on_t ? "pressure" : "temperature";
  const std::string value = number("%.6g", r.spec_value);
  const std::string feed = "the feed's flow and composition, ";
  switch (r.spec_type) {
    case -2:
    case -3:
      hold(kPres);
      hold_at(m.position(BlockModel::kVfrac), r.spec_type == -2 ? 0.0 : 1.0);
      h.what = feed + "its pressure and VFRAC at " + (r.spec_type == -2 ? "0" : "1");
      return h;
    case 0:
    case 2:
    case 3:
      hold(on_t ? kPres : kTemp);
      hold_at(r.spec_type == 0 ? m.position(BlockModel::kVfrac) : (r.spec_type == 2 ? kMvol : kEnth), r.spec_value);
      h.what = feed + "its " + other + " and " +
               (r.spec_type == 0 ? "VFRAC" : (r.spec_type == 2 ? "its molar volume" : "its enthalpy")) + " at " +
               value;
      return h;
    case 5:
      hold(kTemp), hold(kPres);
      h.what = feed + "the estimate's temperature and pressure (the block holds no entropy)";
      return h;
    default:
      hold(kTemp), hold(kPres);
      h.what = feed + "its temperature and pressure";
      return h;
  }
}

host::NewtonResult solve_held(const BlockModel& m, const std::vector<bool>& fixed, std::vector<double>& x) {
  host::NewtonSystem s = block_system(m);
  s.fixed = fixed;
  host::NewtonOptions o;
  o.tolerance = 1e-12;
  return host::solve_newton(s, x, o);
}

FlashState solved_state(const BlockModel& m, const std::vector<double>& x) {
  FlashState s = m.state();
  const auto nc = static_cast<std::size_t>(m.components());
  auto at = [&](qr_int pos) { return x[static_cast<std::size_t>(pos - 1)]; };
  auto slot = [&](BlockModel::Slot k) { return at(m.position(k)); };
  auto slice = [&](BlockModel::Slot k) {
    const auto first = x.begin() + m.position(k) - 1;
    return std::vector<double>(first, first + static_cast<std::ptrdiff_t>(nc));
  };
  s.feed_mole = at(1), s.feed_temp = at(2), s.feed_pres = at(3), s.feed_enth = at(4), s.feed_mvol = at(5);
  s.z.assign(x.begin() + 5, x.begin() + 5 + static_cast<std::ptrdiff_t>(nc));
  s.vfrac = slot(BlockModel::kVfrac);
  s.vmole = slot(BlockModel::kVmole), s.vtemp = slot(BlockModel::kVtemp), s.vpres = slot(BlockModel::kVpres);
  s.venth = slot(BlockModel::kVenth), s.vmvol = slot(BlockModel::kVmvol), s.vsum = slot(BlockModel::kVsum);
  s.vcomp = slice(BlockModel::kVcomp), s.vfugc = slice(BlockModel::kVfugc);
  s.lmole = slot(BlockModel::kLmole), s.ltemp = slot(BlockModel::kLtemp), s.lpres = slot(BlockModel::kLpres);
  s.lenth = slot(BlockModel::kLenth), s.lmvol = slot(BlockModel::kLmvol), s.lsum = slot(BlockModel::kLsum);
  s.lcomp = slice(BlockModel::kLcomp), s.lfugc = slice(BlockModel::kLfugc);
  if (s.water > 0) {
    s.wmole = slot(BlockModel::kWmole), s.wtemp = slot(BlockModel::kWtemp), s.wpres = slot(BlockModel::kWpres);
    s.wenth = slot(BlockModel::kWenth), s.wmvol = slot(BlockModel::kWmvol), s.wcomp = slot(BlockModel::kWcomp);
    s.wfrac = slot(BlockModel::kWfrac), s.wvp = slot(BlockModel::kWvp), s.mvapf = slot(BlockModel::kMvapf);
  }
  return s;
}

std::string closures_text(const FlashState& s) {
  std::string t = "vapour " + number("%.6f", sum(s.vcomp)) + "  liquid " + number("%.6f", sum(s.lcomp));
  if (s.water > 0) t += "  free water " + number("%.6f", s.wcomp);
  return t + "  (mole fractions summed)";
}

bool two_roots(const FlashState& s) {
  return std::abs(s.vmvol - s.lmvol) > 1e-6 * std::max(std::abs(s.vmvol), std::abs(s.lmvol));
}

bool one_phase(const FlashState& s) {
  if (s.ids.empty() || two_roots(s)) return false;
  for (std::size_t i = 0; i < s.ids.size(); ++i) {
    const double k = s.vfugc[i] != 0.0 ? s.lfugc[i] / s.vfugc[i] : 0.0;
    if (!(std::abs(k - 1.0) <= 1e-6)) return false;
  }
  return true;
}

std::string flows_text(const FlashState& s) {
  // The trivial solution splits nothing: its vapour and liquid slots are one phase.
  if (one_phase(s)) return "one phase " + number("%.6g", s.vmole + s.lmole) + " (no split)";
  return "vapour " + number("%.6g", s.vmole) + "  liquid " + number("%.6g", s.lmole);
}

std::string phase_split_notes(const FlashState& s) {
  std::string notes;
  // The block's vapour fraction solves the split's equation beyond the phase boundaries too;
  // the flows then take the one phase whole.
  if (s.vfrac > 1.0 + 1e-9)
    notes += "                VFRAC above 1: all vapour, no liquid forms (the block's vapour fraction runs on\n"
             "                past the dew point; the liquid's flow is 0)\n";
  else if (s.vfrac < -1e-9)
    notes += "                VFRAC below 0: all liquid, no vapour forms (the block's vapour fraction runs on\n"
             "                past the bubble point; the vapour's flow is 0)\n";
  if (one_phase(s))
    notes += "                K = 1 for every component: the vapour and liquid slots hold one phase (the\n"
             "                trivial solution, which any VFRAC meets), so VFRAC says nothing of a split\n";
  return notes;
}

int report_solved_block(const FlashState& s) {
  const std::size_t n = s.ids.size();
  const bool water = s.water > 0;
  const auto w = static_cast<std::size_t>(water ? s.water - 1 : 0);
  std::printf("solved flash of %zu components, %.6g kmol/h\n", n, s.feed_mole);
  if (water)
    std::printf("  phase split:  VFRAC %.6f  WFRAC %.6f  MVAPF %.6f\n", s.vfrac, s.wfrac, s.mvapf);
  else
    std::printf("  phase split:  VFRAC %.6f\n", s.vfrac);
  std::printf("%s", phase_split_notes(s).c_str());
  std::printf("  state:        T %.4f %s  P %.6g %s\n", s.feed_temp, s.t_unit.c_str(), s.feed_pres, s.p_unit.c_str());
  std::printf("  flows kmol/h: %s", flows_text(s).c_str());
  if (water) std::printf("  free water %.6g", s.wmole);
  std::printf("\n  %-22s", "component");
  for (const auto& name : s.names) std::printf(" %13s", name.c_str());
  std::printf("\n");
  std::vector<double> k(n);
  for (std::size_t i = 0; i < n; ++i) k[i] = s.vfugc[i] != 0.0 ? s.lfugc[i] / s.vfugc[i] : 0.0;
  print_row("feed", s.z);
  print_row("liquid", s.lcomp);
  print_row("vapour", s.vcomp);
  print_row("K", k);
  std::printf("  closures:     %s\n", closures_text(s).c_str());
  std::printf("  enthalpy kJ/kmol:   vapour %.6g  liquid %.6g  feed %.6g", s.venth, s.lenth, s.feed_enth);
  if (water) std::printf("  water %.6g", s.wenth);
  std::printf("\n");

  // Fresh property calls at the solved T and P: the phases' enthalpies and fugacity coefficients,
  // and pure water's enthalpy and K-value for the free-water phase.
  std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), phi1(n), phi2(n), kv(n);
  std::vector<qr_int> opt = s.opt;
  const qr_int phase = 0, nc = static_cast<qr_int>(n);
  double dx = 0;
  qr_int ierr = 0;
  KAV_THERMO(opt.data(), &phase, &nc, s.ids.data(), s.lcomp.data(), s.vcomp.data(), &s.feed_temp, &s.feed_pres,
             r1.data(), r2.data(), phi1.data(), phi2.data(), kv.data(), &dx, &ierr);
  std::vector<double> w1(KAV_THERMO_RES_WORDS), w2(KAV_THERMO_RES_WORDS);
  double wphi1 = 0, wphi2 = 0, wk = 0;
  if (water) {
    const qr_int one = 1;
    const double pure = 1.0;
    KAV_THERMO(opt.data(), &phase, &one, &s.ids[w], &pure, &pure, &s.feed_temp, &s.feed_pres, w1.data(), w2.data(),
               &wphi1, &wphi2, &wk, &dx, &ierr);
  }

  // Balances over every phase the block has: each component, and the energy. A component the
  // feed does not hold is one part of the whole (kit::part_scale): what the phases hold of it is
  // round-off of the feed's flow, and relative to its own flow (none) it is unbounded.
  double comp = 0.0, fug = 0.0, largest_flow = 0.0, largest_fugacity = 0.0;
  std::vector<double> in(n), out(n), fl(n), fv(n);
  for (std::size_t i = 0; i < n; ++i) {
    in[i] = s.feed_mole * s.z[i];
    out[i] = s.vmole * s.vcomp[i] + s.lmole * s.lcomp[i];
    if (water && i == w) out[i] += s.wmole * s.wcomp;
    fl[i] = s.lcomp[i] * phi1[i], fv[i] = s.vcomp[i] * phi2[i];
    largest_flow = std::max({largest_flow, std::abs(in[i]), std::abs(out[i])});
    largest_fugacity = std::max({largest_fugacity, std::abs(fl[i]), std::abs(fv[i])});
  }
  for (std::size_t i = 0; i < n; ++i) {
    comp = std::max(comp, std::abs(out[i] - in[i]) /
                              part_scale(std::max(std::abs(in[i]), std::abs(out[i])), largest_flow));
    fug = std::max(fug, std::abs(fl[i] - fv[i]) / part_scale(fv[i], largest_fugacity));
  }
  const double h_in = s.feed_mole * s.feed_enth;
  const double h_out = s.vmole * r2[2] + s.lmole * r1[2] + (water ? s.wmole * w1[2] : 0.0);
  const double energy = std::abs(h_out - h_in) / std::max(std::abs(h_in), 1e-300);
  std::printf("  balances:     components %s  energy %s  (largest relative differences)\n",
              agreement(comp, kAgreement, "not closed").c_str(), agreement(energy, kAgreement, "not closed").c_str());
  if (fug < kAgreement)
    std::printf("  equilibrium:  fugacities of each component in both phases agree, %s\n", decade(fug).c_str());
  else
    std::printf("  equilibrium:  fugacities of each component in both phases differ by %s\n",
                agreement(fug, kAgreement, "the phases are not in equilibrium").c_str());
  // Free water present: the vapour's water fraction is pure water's K-value.
  if (water && s.wmole > 0.0) {
    const double off = std::abs(s.vcomp[w] - wk) / std::max(std::abs(wk), 1e-300);
    if (off < kAgreement)
      std::printf("  free water:   vapour water fraction and pure water's K-value agree, %s\n", decade(off).c_str());
    else
      std::printf("  free water:   vapour water fraction and pure water's K-value differ by %s\n",
                  agreement(off, kAgreement, "the vapour is not saturated with the free water").c_str());
  }
  return static_cast<int>(ierr);
}

}  // namespace qrorb::run
