#include "solve_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "flash_block_model.h"
#include "kit/balances.h"
#include "model_runner.h"
#include "qrorb/flash.h"
#include "qrorb/host_solver.hpp"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "solve_steps.h"

namespace qrorb::run {

namespace {

using kit::decade;
using kit::Int;
using solving::fail;
using solving::norm_text;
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

  const std::vector<std::string> slot_desc = {"flow",          "temperature", "pressure",
                                              "enthalpy",      "molar volume", "mole fraction",
                                              "fugacity coefficient"};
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

void print_row(const char* title, const std::vector<double>& v) {
  std::printf("  %-22s", title);
  for (double e : v) std::printf(" %13.6g", e);
  std::printf("\n");
}

// The solved state, and its balances from the solved variables and a fresh property call.
int report(const BlockModel& m, const std::vector<double>& x) {
  const FlashState& st = m.state();
  const std::size_t n = st.ids.size();
  auto at = [&](qr_int pos) { return x[static_cast<std::size_t>(pos - 1)]; };
  auto slice = [&](qr_int pos) {
    return std::vector<double>(x.begin() + pos - 1, x.begin() + pos - 1 + static_cast<std::ptrdiff_t>(n));
  };
  const std::vector<double> z = slice(6), y = slice(m.position(BlockModel::kVcomp)),
                            xl = slice(m.position(BlockModel::kLcomp));
  const double feed = at(1), t = at(2), p = at(3), vap = at(m.position(BlockModel::kVmole)),
               liq = at(m.position(BlockModel::kLmole));
  std::printf("solved flash of %zu components, %.6g kmol/h\n", n, feed);
  std::printf("  phase split:  VFRAC %.6f\n", at(m.position(BlockModel::kVfrac)));
  std::printf("  state:        T %.4f %s  P %.6g %s\n", t, st.t_unit.c_str(), p, st.p_unit.c_str());
  std::printf("  flows:        vapour %.6g  liquid %.6g\n", vap, liq);
  std::printf("  %-22s", "component");
  for (const auto& name : st.names) std::printf(" %13s", name.c_str());
  std::printf("\n");
  print_row("feed", z);
  print_row("liquid", xl);
  print_row("vapour", y);
  std::printf("  enthalpy kJ/kmol:   vapour %.6g  liquid %.6g  feed %.6g\n", at(m.position(BlockModel::kVenth)),
              at(m.position(BlockModel::kLenth)), at(4));

  // Balances: each component, the enthalpy (phase enthalpies from the property call), and the
  // fugacities of each component in both phases.
  std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), phi1(n), phi2(n), k(n);
  std::vector<qr_int> opt = st.opt;
  const qr_int phase = 0, nc = static_cast<qr_int>(n);
  double dx = 0;
  qr_int ierr = 0;
  KAV_THERMO(opt.data(), &phase, &nc, st.ids.data(), xl.data(), y.data(), &t, &p, r1.data(), r2.data(), phi1.data(),
             phi2.data(), k.data(), &dx, &ierr);
  double comp = 0.0, fug = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double in = feed * z[i], out = vap * y[i] + liq * xl[i];
    comp = std::max(comp, std::abs(out - in) / std::max(std::abs(in), 1e-300));
    const double fl = xl[i] * phi1[i], fv = y[i] * phi2[i];
    fug = std::max(fug, std::abs(fl - fv) / std::max(std::abs(fv), 1e-300));
  }
  const double h_in = feed * at(4), h_out = vap * r2[2] + liq * r1[2];
  const double energy = std::abs(h_out - h_in) / std::max(std::abs(h_in), 1e-300);
  std::printf("  balances:     components %s  energy %s  (largest relative differences)\n", decade(comp).c_str(),
              decade(energy).c_str());
  std::printf("  equilibrium:  fugacities of each component in both phases agree, %s\n", decade(fug).c_str());
  return static_cast<int>(ierr);
}

int solve_flash(const Statement& st, const FlashState& state) {
  const BlockModel m(state);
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
  s.jacobian = [&m, &s](std::span<const double> x, std::span<double> f, std::span<double> values) {
    const std::vector<double> xv(x.begin(), x.end());
    std::vector<double> fv;
    qr_int e = 0;
    m.residual(xv, fv, e);
    std::copy(fv.begin(), fv.end(), f.begin());
    const std::vector<double> jac = m.twin(xv, e);
    for (std::size_t k = 0; k < values.size(); ++k)
      values[k] = jac[static_cast<std::size_t>(s.pattern_rows[k] - 1) * static_cast<std::size_t>(s.nvar) +
                      static_cast<std::size_t>(s.pattern_cols[k] - 1)];
    return e;
  };
  host::NewtonOptions o;
  solving::read_settings(st, s, o);
  std::vector<double> x = m.point();
  solving::solve_printed(st, s, o, x);
  return report(m, x);
}

// The instances a solve covers: the names after MODELS, or every instance.
std::vector<std::string> model_names(const Statement& st) {
  std::vector<std::string> names;
  for (std::size_t i = 1; i < st.words.size(); ++i) {
    if (upper(st.words[i]) != "MODELS") continue;
    for (std::size_t j = i + 1; j < st.words.size() && !solving::is_keyword(st.words[j]); ++j) names.push_back(st.words[j]);
    if (names.empty()) fail(st, "no instance after MODELS");
  }
  return names;
}

int solve_model(Session& session, const Statement& st) {
  if (session.flowsheet.empty()) fail(st, "nothing to solve: no model configured");
  std::vector<kit::Member*> members;
  kit::Flowsheet::Stacked stacked;
  try {
    members = session.flowsheet.select(model_names(st));
    stacked = session.flowsheet.stack(members);
  } catch (const std::runtime_error& e) {
    fail(st, e.what());
  }
  Int errors = 0;
  for (const auto& info : stacked.structure) errors += info.errors;
  host::NewtonOptions o;
  solving::read_settings(st, stacked.system, o);
  std::vector<double> x = stacked.x;
  solving::solve_printed(st, stacked.system, o, x);
  session.flowsheet.scatter(stacked, x);
  for (kit::Member* m : members) {
    std::fflush(stdout);
    errors += m->instance->report(m->x.data(), 6);
    const kit::Closures c = kit::check_balances(*m->instance, m->x);
    std::printf("%s", kit::closure_lines(m->name(), c).c_str());
    errors += c.errors;
  }
  return static_cast<int>(errors);
}

}  // namespace

int solve(Session& session, const Statement& st) {
  if (session.last_setup == "model") return solve_model(session, st);
  if (session.last_setup == "flash" && session.flash_block) return solve_flash(st, *session.flash_block);
  fail(st, "nothing to solve: no \"flash\" or \"model\" statement before it");
}

}  // namespace qrorb::run
