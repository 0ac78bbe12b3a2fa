/*
 * Solves a column already laid out in the session and prints how good the answer is. solve_column
 * builds the Newton system over the column's pattern, settles which variables are held, prepares a
 * start vector, lets the solver work on it and stores the result back in the session's column.
 * report then reads that vector by position, but takes product enthalpies and fugacity
 * coefficients from new calls through props. Apart from the feed enthalpies, the balances and the
 * equilibrium figure therefore do not lean on the property variables stored in the vector.
 */
#include "column_solve.h"

#include "kit/balances.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "column_model.h"
#include "qrorb/host_solver.hpp"
#include "qrorb/thermo.h"
#include "solve_steps.h"

namespace qrorb::run {
namespace {

using kit::decade;

// Positions in the column's lists count from 1, so position 1 is element 0; position 0 means
// "none" and must not come here.
std::size_t at(qr_int pos) { return static_cast<std::size_t>(pos - 1); }

// r2 copies the size of r1, which works because members are initialised in the order they are
// declared.
struct Phases {
  std::vector<double> r1 = std::vector<double>(KAV_THERMO_RES_WORDS), r2 = r1, phi1, phi2;
};

// A fresh property call: liquid x and vapour y at T, P (phase code 0), or one phase (-1, 1).
Phases props(ColumnModel& cm, qr_int phase, const std::vector<double>& xl, const std::vector<double>& y, double t,
             double p, qr_int& ierr) {
  Phases out;
  const qr_int nc = cm.nc;
  // The fugacity arrays take their length from xl, so xl and y both need one entry per component,
  // even when only one phase is asked for.
  out.phi1.assign(xl.size(), 0.0), out.phi2.assign(xl.size(), 0.0);
  std::vector<double> k(xl.size());
  double dx = 0;
  KAV_THERMO(cm.opt.data(), &phase, &nc, cm.ids.data(), xl.data(), y.data(), &t, &p, out.r1.data(), out.r2.data(),
             out.phi1.data(), out.phi2.data(), k.data(), &dx, &ierr);
  return out;
}

// The solved column: trays, duties and products, then its balances and equilibrium from fresh
// property calls (the feeds' enthalpies as they were held).
int report(ColumnModel& cm, const std::vector<double>& x, const std::vector<std::string>& names) {
  const qr_int nc = cm.nc, ntray = cm.cc.ntray;
  auto X = [&](qr_int k) { return x[at(k)]; };
  // Copies nc consecutive values starting at a 1-based position, which is how a composition lies
  // in x.
  auto slice = [&](qr_int first) {
    std::vector<double> v(static_cast<std::size_t>(nc));
    for (qr_int i = 0; i < nc; ++i) v[static_cast<std::size_t>(i)] = X(first + i);
    return v;
  };
  qr_int ierr = 0;
  std::printf("solved column of %lld trays, %lld components (T in F, P in PSIA, flows in lbmol/h)\n",
              static_cast<long long>(ntray), static_cast<long long>(nc));
  std::printf("  %4s %10s %9s %10s %10s", "tray", "T", "P", "vapour", "liquid");
  for (const auto& name : names) std::printf(" %12s", ("x " + name).c_str());
  for (const auto& name : names) std::printf(" %12s", ("y " + name).c_str());
  std::printf("\n");
  double fug = 0.0;
  for (qr_int n = 1; n <= ntray; ++n) {
    // A tray's vapour and liquid parts have the same layout from their flow position: flow, T at
    // +1, P at +2, mole fractions from +4. With v = 20 and three components, y is read from
    // positions 24 to 26.
    const qr_int v = cm.vpos[static_cast<std::size_t>(n - 1)], l = cm.lpos[static_cast<std::size_t>(n - 1)];
    const std::vector<double> xl = slice(l + 4), y = slice(v + 4);
    std::printf("  %4lld %10.4f %9.4f %10.4f %10.4f", static_cast<long long>(n), X(v + 1), X(v + 2), X(v), X(l));
    for (double e : xl) std::printf(" %12.8f", e);
    for (double e : y) std::printf(" %12.8f", e);
    std::printf("\n");
    // Both phases are evaluated at the vapour's T and P, so the pressure factor is common to the
    // two fugacities and can be left out of the comparison below.
    const Phases pr = props(cm, 0, xl, y, X(v + 1), X(v + 2), ierr);
    for (std::size_t i = 0; i < xl.size(); ++i) {
      const double fl = xl[i] * pr.phi1[i], fv = y[i] * pr.phi2[i];
      // The floor keeps an absent component from dividing by zero: with both fugacities 0 the term
      // is 0 / 1e-300 = 0.
      fug = std::max(fug, std::abs(fl - fv) / std::max(std::abs(fv), 1e-300));
    }
  }
  std::printf("  duties Btu/h:");
  for (qr_int j = 0; j < cm.ncool; ++j)
    std::printf("  cooler on tray %lld %.6g", static_cast<long long>(cm.cc.coolers[static_cast<std::size_t>(j)]),
                X(cm.cooler_duty() + j));
  for (qr_int j = 0; j < cm.nheat; ++j)
    std::printf("  heater on tray %lld %.6g", static_cast<long long>(cm.cc.heaters[static_cast<std::size_t>(j)]),
                X(cm.heater_duty() + j));
  std::printf("\n");

  // Streams in and out: flow, composition and molar enthalpy (from a fresh call for products).
  struct Stream {
    std::string what;
    double flow = 0, t = 0, p = 0, h = 0;
    std::vector<double> z;
  };
  std::vector<Stream> in, out;
  for (qr_int r = 1; r <= cm.nfeed0; ++r) {
    // Feed records are 15 words long: word 0 is the tray and word 3 the position of the feed's
    // molar flow. Unlike a tray phase, a feed block has its composition at +5, not +4.
    const qr_int s = cm.col_feed[static_cast<std::size_t>((r - 1) * 15 + 3)];
    in.push_back({"feed, tray " + std::to_string(cm.col_feed[static_cast<std::size_t>((r - 1) * 15)]), X(s),
                  X(s + 1), X(s + 2), X(s + 3), slice(s + 5)});
  }
  {
    const qr_int v = cm.vpos[0], l = cm.lpos[0];
    const Phases pr = props(cm, 0, slice(l + 4), slice(v + 4), X(v + 1), X(v + 2), ierr);
    out.push_back({"top vapour", X(v), X(v + 1), X(v + 2), pr.r2[2], slice(v + 4)});
  }
  for (const bool vapour : {true, false}) {
    const std::vector<qr_int>& d = vapour ? cm.vdraw : cm.ldraw;
    const qr_int count = vapour ? cm.nvdraw : cm.nldraw;
    for (qr_int r = 0; r < count; ++r) {
      // Draw records are 10 words long. The molar flow sits one past the position in word 2, so a
      // record with 0 there gives m = 1 and is skipped, as is one whose tray is outside the
      // column.
      const qr_int tray = d[static_cast<std::size_t>(r * 10)], m = d[static_cast<std::size_t>(r * 10 + 2)] + 1;
      if (tray < 1 || tray > ntray || m < 2) continue;
      const std::vector<double> z = slice(m + 5);
      // A draw is a single phase, so its composition is passed for both arguments and the phase
      // code selects the record to read: r2 for vapour, r1 for liquid.
      const Phases pr = props(cm, vapour ? 1 : -1, z, z, X(m + 1), X(m + 2), ierr);
      out.push_back({std::string(vapour ? "vapour" : "liquid") + " draw, tray " + std::to_string(tray), X(m),
                     X(m + 1), X(m + 2), vapour ? pr.r2[2] : pr.r1[2], z});
    }
  }
  {
    const qr_int v = cm.vpos[static_cast<std::size_t>(ntray - 1)], l = cm.lpos[static_cast<std::size_t>(ntray - 1)];
    const Phases pr = props(cm, 0, slice(l + 4), slice(v + 4), X(l + 1), X(l + 2), ierr);
    out.push_back({"bottoms", X(l), X(l + 1), X(l + 2), pr.r1[2], slice(l + 4)});
  }
  std::printf("  %-22s %10s %10s %9s", "stream", "flow", "T", "P");
  for (const auto& name : names) std::printf(" %12s", name.c_str());
  std::printf("\n");
  for (const auto* group : {&in, &out})
    for (const Stream& s : *group) {
      std::printf("  %-22s %10.4f %10.4f %9.4f", s.what.c_str(), s.flow, s.t, s.p);
      for (double e : s.z) std::printf(" %12.8f", e);
      std::printf("\n");
    }

  // Balances of the whole column: components in and out, and energy with the duties (coolers
  // remove heat, heaters add it).
  double comp = 0.0;
  for (qr_int i = 0; i < nc; ++i) {
    double a = 0.0, b = 0.0;
    for (const Stream& s : in) a += s.flow * s.z[static_cast<std::size_t>(i)];
    for (const Stream& s : out) b += s.flow * s.z[static_cast<std::size_t>(i)];
    // The worst component counts, measured against its own feed rate, so a trace component weighs
    // as much as a main one.
    comp = std::max(comp, std::abs(b - a) / std::max(std::abs(a), 1e-300));
  }
  // Enthalpies can have either sign and may cancel in the sum, so the difference is divided by the
  // sum of magnitudes. Feed terms of +100 and -100 give e_in = 0 but scale = 200; an e_out of
  // 0.002 then shows as 1e-5.
  double e_in = 0.0, e_out = 0.0, scale = 0.0;
  for (const Stream& s : in) e_in += s.flow * s.h, scale += std::abs(s.flow * s.h);
  for (const Stream& s : out) e_out += s.flow * s.h;
  for (qr_int j = 0; j < cm.ncool; ++j) e_in -= X(cm.cooler_duty() + j), scale += std::abs(X(cm.cooler_duty() + j));
  for (qr_int j = 0; j < cm.nheat; ++j) e_in += X(cm.heater_duty() + j), scale += std::abs(X(cm.heater_duty() + j));
  const double energy = std::abs(e_out - e_in) / std::max(scale, 1e-300);
  // Pumparound duties are not among the terms summed above, so with pumparounds the energy figure
  // would not close and is not printed.
  if (cm.npa > 0)
    std::printf("  balances:     components %s  energy not checked (pumparound duties)\n", decade(comp).c_str());
  else
    std::printf("  balances:     components %s  energy %s  (largest relative differences)\n", decade(comp).c_str(),
                decade(energy).c_str());
  std::printf("  equilibrium:  fugacities of each component in both phases agree on every tray, %s\n",
              decade(fug).c_str());
  return static_cast<int>(ierr);
}

}  // namespace

int solve_column(const Statement& st, Session& session) {
  ColumnModel& cm = *session.column;
  // The system s keeps using this pattern, so it is declared first and lives until after s is
  // gone.
  const ColumnRowPattern jac = cm.row_pattern();
  host::NewtonSystem s = newton_system(cm, jac);
  host::NewtonOptions o;
  // The statement's settings are read first; the loop after them only sets flags to true, so it
  // adds held variables and never releases one.
  solving::read_settings(st, s, o);
  // The default specification string's "N" variables are held with those the statement names.
  for (qr_int v = 1; v <= cm.nvar; ++v)
    if (cm.spec[at(v)] == 'N') s.fixed[at(v)] = true;

  // The start: the column's profiles, the feeds from their solved flash blocks, the property variables
  // refreshed by the column's property pass.
  std::vector<double> x(cm.x.begin(), cm.x.begin() + cm.nvar);
  // The feeds come before the property pass, which works on the x that the feed flashes have just
  // changed.
  qr_int errors = cm.start_feeds(x);
  cm.property_pass(x, true, errors);
  solving::solve_printed(st, s, o, x);
  // The solver worked on a copy. Reaching this line makes the solution the column's new start
  // state, so a further solve begins from it; an exception from the solver leaves the old start in
  // place.
  std::copy(x.begin(), x.end(), cm.x.begin());
  std::fflush(stdout);
  return static_cast<int>(errors) + report(cm, x, session.components);
}

}  // namespace qrorb::run
