#include "solve_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "column_solve.h"
#include "flash_block_solve.h"
#include "model_runner.h"
#include "numbers.h"
#include "qrorb/flash.h"
#include "qrorb/host_solver.hpp"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "solve_steps.h"

namespace qrorb::run {

namespace {

using solving::decade;
using solving::fail;
using solving::norm_text;
using solving::upper;

int solve_flash(const Statement& st, const FlashState& state) {
  const BlockModel m(state);
  host::NewtonSystem s = block_system(m);
  host::NewtonOptions o;
  solving::read_settings(st, s, o);
  std::vector<double> x = m.point();
  solving::solve_printed(st, s, o, x);
  return report_solved_block(solved_state(m, x));
}

qr_int unit_named(const std::string& name) {
  qr_int unit = 0, ierr = 0;
  KAV_EUCINDEX(name.data(), &unit, &ierr, static_cast<qr_len>(name.size()));
  return unit;
}

// The internal unit of the class of a named unit.
qr_int default_unit(const std::string& name) {
  char shown[16];
  qr_int unit = 0, ierr = 0;
  KAV_EUCDEF(name.data(), shown, &unit, &ierr, static_cast<qr_len>(name.size()), sizeof shown);
  return unit;
}

double convert(double v, qr_int from, const std::string& to) {
  const qr_int target = unit_named(to);
  if (from == target) return v;
  double out = 0.0;
  qr_int ierr = 0;
  KAV_EUCX(&from, &target, &v, &out, &ierr);
  return out;
}

// Component and energy balances of a model's streams from the solved variables: molar enthalpies
// of the inlets as the case filled them, the outlet's from a fresh property call at its solved
// T, P and composition (vapour record), the duty read as a heat loss in MM Btu/h.
int stream_balances(ModelInstance& model, const std::vector<double>& x) {
  auto at = [&](Int pos) { return x[static_cast<std::size_t>(pos - 1)]; };
  StreamSlots out;
  if (!model.stream(0, out)) return 0;
  const std::size_t n = out.ids.size();
  std::vector<double> in(n, 0.0);
  std::vector<qr_int>& topt = model.thermo_options();
  // The model's variables are in the internal unit of each class (the property call's enthalpy
  // in its record's unit when one is set); the balance is taken in Btu/h.
  const qr_int h_unit = topt[4] > 0 ? topt[4] : default_unit("BTU/LBMOL");
  auto btu_per_lbmol = [&](double h) { return convert(h, h_unit, "BTU/LBMOL"); };
  auto lbmol_per_h = [&](double f) { return convert(f, default_unit("LBMOL/H"), "LBMOL/H"); };
  double h_in = 0.0, scale = 0.0;
  StreamSlots s;
  for (Int j = 1; model.stream(j, s); ++j) {
    for (std::size_t i = 0; i < s.ids.size(); ++i) {
      const auto k = static_cast<std::size_t>(std::find(out.ids.begin(), out.ids.end(), s.ids[i]) - out.ids.begin());
      if (k < n) in[k] += at(s.flow) * at(s.comp + static_cast<Int>(i));
    }
    h_in += lbmol_per_h(at(s.flow)) * btu_per_lbmol(at(s.enth));
    scale += std::abs(lbmol_per_h(at(s.flow)) * btu_per_lbmol(at(s.enth)));
  }
  double comp = 0.0;
  std::vector<double> z(n);
  for (std::size_t i = 0; i < n; ++i) {
    z[i] = at(out.comp + static_cast<Int>(i));
    const double o = at(out.flow) * z[i];
    comp = std::max(comp, std::abs(o - in[i]) / std::max(std::abs(in[i]), 1e-300));
  }
  const qr_int nc = static_cast<qr_int>(n), vapour = 1;
  std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), phi1(n), phi2(n), k(n);
  const double t = at(out.temp), p = at(out.pres);
  double dx = 0;
  qr_int ierr = 0;
  KAV_THERMO(topt.data(), &vapour, &nc, out.ids.data(), z.data(), z.data(), &t, &p, r1.data(), r2.data(), phi1.data(),
             phi2.data(), k.data(), &dx, &ierr);
  const double h_out = lbmol_per_h(at(out.flow)) * btu_per_lbmol(r2[2]);
  double duty = 0.0;
  const auto labels = model.labels();
  const auto q = std::find(labels.begin(), labels.end(), "Q_DUTY");
  if (q != labels.end()) duty = convert(x[static_cast<std::size_t>(q - labels.begin())], default_unit("MM BTU/H"), "BTU/H");
  const double energy = std::abs(h_in - h_out - duty) / std::max(scale, 1e-300);
  std::printf("  balances:     components %s  energy %s  (largest relative differences)\n", decade(comp).c_str(),
              decade(energy).c_str());
  return static_cast<int>(ierr);
}

int solve_model(const Statement& st) {
  const ConfiguredModel c = configured_model();
  if (!c.model) fail(st, "nothing to solve: no model configured");
  ModelInstance& model = *c.model;
  const Sizes sz = model.sizes();
  Int errors = 0;
  const Pattern pattern = probed_pattern(model, *c.x, errors);
  host::NewtonSystem s;
  s.nvar = sz.nvar;
  s.nrows = sz.neq;
  s.var_labels = *c.labels;
  for (std::size_t r = 0; r + 1 < pattern.row_starts.size(); ++r)
    for (Int k = pattern.row_starts[r]; k < pattern.row_starts[r + 1]; ++k) {
      s.pattern_rows.push_back(static_cast<Int>(r + 1));
      s.pattern_cols.push_back(pattern.columns[static_cast<std::size_t>(k - 1)]);
    }
  s.residuals = [&model](std::span<const double> x, std::span<double> f) {
    std::vector<double> fv(f.size());
    const Int e = model.residuals(std::vector<double>(x.begin(), x.end()), fv);
    std::copy(fv.begin(), fv.end(), f.begin());
    return e;
  };
  s.jacobian = [&model, &pattern](std::span<const double> x, std::span<double> f, std::span<double> values) {
    std::vector<double> fv(f.size()), vals(values.size());
    const Int e = model.jacobian(std::vector<double>(x.begin(), x.end()), fv, vals, pattern);
    std::copy(fv.begin(), fv.end(), f.begin());
    std::copy(vals.begin(), vals.end(), values.begin());
    return e;
  };
  host::NewtonOptions o;
  solving::read_settings(st, s, o);
  std::vector<double> x = *c.x;
  solving::solve_printed(st, s, o, x);
  *c.x = x;
  std::fflush(stdout);
  errors += model.report(x, 6);
  errors += stream_balances(model, x);
  return static_cast<int>(errors);
}

}  // namespace

int solve(Session& session, const Statement& st) {
  if (session.last_setup == "model") return solve_model(st);
  if (session.last_setup == "flash" && session.flash_block) return solve_flash(st, *session.flash_block);
  if (session.last_setup == "column" && session.column) return solve_column(st, session);
  fail(st, "nothing to solve: no \"flash\", \"model\" or \"column evaluate\" statement before it");
}

}  // namespace qrorb::run
