#include "kit/balances.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kit/inlet_fill.h"
#include "kit/start_values.h"
#include "kit/unit_conversion.h"
#include "kit/variable_units.h"
#include "qrorb/components.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {
namespace {

// A flow below which the streams carry nothing the energy balance can measure a duty by: a
// millionth of a lbmol/h, taken into the instance's own molar flow unit (kmol/s for some) so that
// one state reads alike whatever units a model works in. With every inlet and outlet at no flow,
// the duty a solve leaves at round-off (2.8e-17) would otherwise be measured against itself and
// read 1. Such a balance is measured against what this flow carries at the streams' molar
// enthalpies; one whose streams carry more is measured against them, as before.
double trace_flow(Instance& instance) {
  constexpr double kTraceFlow = 1e-6;  // lbmol/h
  const std::optional<Conversion> c = unit_conversion("lbmol/h", instance.quantity_units().flow);
  return c ? c->scale * kTraceFlow : kTraceFlow;
}

double rel(double a, double b, double scale) {
  return std::fabs(a - b) / std::max({std::fabs(a), std::fabs(b), scale, 1e-300});
}

// The largest part of the components' differences in - out that no extents of the reactions
// explain (the difference less its projection on the reactions' span), relative to the largest
// component flow.
double unexplained(const std::map<Int, std::pair<double, double>>& moles,
                   const std::vector<std::map<Int, double>>& reactions) {
  std::vector<Int> ids;
  std::vector<double> d;
  double scale = 0.0;
  for (const auto& [id, io] : moles) {
    ids.push_back(id);
    d.push_back(io.first - io.second);
    scale = std::max({scale, std::fabs(io.first), std::fabs(io.second)});
  }
  // The reactions on the streams' components, made orthonormal (Gram-Schmidt, twice over).
  std::vector<std::vector<double>> basis;
  for (const auto& r : reactions) {
    std::vector<double> v(ids.size(), 0.0);
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (const auto it = r.find(ids[i]); it != r.end()) v[i] = it->second;
    double before = 0.0;
    for (double e : v) before += e * e;
    for (int pass = 0; pass < 2; ++pass)
      for (const auto& b : basis) {
        double dot = 0.0;
        for (std::size_t i = 0; i < v.size(); ++i) dot += b[i] * v[i];
        for (std::size_t i = 0; i < v.size(); ++i) v[i] -= dot * b[i];
      }
    double n = 0.0;
    for (double e : v) n += e * e;
    if (n <= 1e-24 * before || n == 0.0) continue;  // a combination of the reactions before it
    for (double& e : v) e /= std::sqrt(n);
    basis.push_back(std::move(v));
  }
  for (const auto& b : basis) {
    double dot = 0.0;
    for (std::size_t i = 0; i < d.size(); ++i) dot += b[i] * d[i];
    for (std::size_t i = 0; i < d.size(); ++i) d[i] -= dot * b[i];
  }
  double worst = 0.0;
  for (double e : d) worst = std::max(worst, std::fabs(e));
  return worst / std::max(scale, 1e-300);
}

// The largest magnitude of the in and out values of a part's components or elements.
double largest_part(const std::map<Int, std::pair<double, double>>& parts) {
  double largest = 0.0;
  for (const auto& [id, io] : parts) largest = std::max({largest, std::fabs(io.first), std::fabs(io.second)});
  return largest;
}

// A part's in and out values' relative difference, on the part's scale.
double part_relative(const std::pair<double, double>& io, double largest) {
  return std::fabs(io.first - io.second) /
         part_scale(std::max(std::fabs(io.first), std::fabs(io.second)), largest);
}

}  // namespace

double part_scale(double own, double largest) {
  // A millionth: the agreement a check asks of a part as large as that, times the round-off a
  // sum of the whole leaves (some 1e-12 of it) within the agreement.
  constexpr double kTraceShare = 1e-6;
  return std::max({std::fabs(own), kTraceShare * std::fabs(largest), 1e-300});
}

Closures check_balances(Instance& instance, const std::vector<double>& x) {
  Closures c;
  const Balances b = instance.balances();
  auto at = [&](Int pos) { return value_at(x, pos); };
  const double trace_flow_here = b.energy ? trace_flow(instance) : 0.0;
  std::vector<Stream> streams = instance.streams();
  std::erase_if(streams, [&](const Stream& s) {
    return std::find(b.excluded.begin(), b.excluded.end(), s.name) != b.excluded.end();
  });

  // Each part closes on its own: the whole model, or each declared group.
  auto close = [&](const std::vector<Stream>& part, const std::vector<EnergyTerm>& terms) {
    if (b.components || b.mass || b.atoms) {
      std::map<Int, std::pair<double, double>> moles;  // component: (in, out)
      double mass_in = 0.0, mass_out = 0.0;
      for (const Stream& s : part) {
        const double flow = at(s.flow);
        std::vector<double> z(s.ids.size());
        for (std::size_t i = 0; i < s.ids.size(); ++i) {
          z[i] = at(s.comp + static_cast<Int>(i));
          auto& m = moles[s.ids[i]];
          (s.inlet ? m.first : m.second) += flow * z[i];
        }
        if (b.mass && !s.ids.empty()) {
          const Int n = static_cast<Int>(s.ids.size());
          double mw = 0.0;
          KAV_STREAMMW(&n, s.ids.data(), z.data(), &mw);
          (s.inlet ? mass_in : mass_out) += flow * mw;
        }
      }
      if (b.components) {
        c.components.checked = true;
        if (!b.reactions.empty())
          c.components.worst = std::max(c.components.worst, unexplained(moles, b.reactions));
        else {
          const double largest = largest_part(moles);
          for (const auto& [id, io] : moles) c.components.worst = std::max(c.components.worst, part_relative(io, largest));
        }
      }
      if (b.mass) {
        c.mass.checked = true;
        c.mass.worst = std::max(c.mass.worst, rel(mass_in, mass_out, 0.0));
      }
      if (b.atoms) {
        c.atoms.checked = true;
        std::map<Int, std::pair<double, double>> elements;  // element column: (in, out)
        for (int a = 0; a < KAV_CHONS_COLUMNS; ++a) {
          auto& e = elements[a];
          for (const auto& [id, io] : moles) {
            if (id < 1 || id > KAV_MAXCOMP_SLOTS) continue;
            e.first += io.first * KAV_CHONS[a][id - 1];
            e.second += io.second * KAV_CHONS[a][id - 1];
          }
        }
        const double largest = largest_part(elements);
        for (const auto& [a, io] : elements) c.atoms.worst = std::max(c.atoms.worst, part_relative(io, largest));
      }
    }

    if (b.energy) {
      double in = 0.0, out = 0.0, scale = 0.0, trace = 0.0;
      for (const Stream& s : part) {
        if (s.enth <= 0) continue;
        const double e = at(s.flow) * at(s.enth);
        (s.inlet ? in : out) += e;
        scale += std::fabs(e);
        trace += trace_flow_here * std::fabs(at(s.enth));
      }
      for (const EnergyTerm& t : terms) {
        in += t.factor * at(t.position);
        scale += std::fabs(t.factor * at(t.position));
      }
      c.energy.checked = true;
      c.energy.worst = std::max(c.energy.worst, std::fabs(in - out) / std::max({scale, trace, 1e-300}));
    }
  };
  if (b.groups.empty()) {
    close(streams, b.energy_terms);
  } else {
    for (const Balances::Group& g : b.groups) {
      std::vector<Stream> part;
      for (const Stream& s : streams)
        if (s.name.starts_with(g.prefix)) part.push_back(s);
      close(part, g.energy_terms);
    }
  }

  // Single-phase streams, each substream: enthalpy and molar volume from a fresh property call, the
  // one a host fills the stream with and its rows make (kit/inlet_fill.h): at the substream's fill
  // code (one its class names other than "MIXED" at -4 whatever the stream's phase, a class's
  // "MIXED" substream at the stream's phase wherever the class names it), with its side's options,
  // and blended with the solid at its share where its rows blend one. A stream the fill flashes is
  // no single phase's, and is not checked.
  for (const Stream& s : streams) {
    if ((s.phase != 1 && s.phase != 2 && !s.single_phase_substream) || s.enth <= 0 || s.ids.empty()) continue;
    const Int code = fill_code(s);
    std::vector<Int>* topt = fill_options(instance, s);
    if (fills_by_flash(code) || topt == nullptr) continue;
    std::vector<double> z(s.ids.size());
    for (std::size_t i = 0; i < z.size(); ++i) z[i] = at(s.comp + static_cast<Int>(i));
    Int err = 0;
    const auto [h, v] = fill_properties(*topt, code, s.ids, z, at(s.temp), at(s.pres), s.solid, err, s.solid_apart);
    c.errors += err;
    c.properties.checked = true;
    const double d = std::max(rel(at(s.enth), h, 0.0), s.mvol > 0 ? rel(at(s.mvol), v, 0.0) : 0.0);
    if (d > c.properties.worst || std::isnan(d)) {
      c.properties.worst = d;
      c.properties.where = s.name + (s.substream > 1 ? "/" + std::to_string(s.substream) : std::string()) + " (" +
                           (code == 1    ? "vapour"
                            : code == -1 ? "liquid"
                                         : "one phase without equilibrium") +
                           ")";
    }
  }
  return c;
}

std::string decade(double v) {
  if (std::isnan(v)) return "not a number";
  // Below 1e-12 the figure is round-off, which moves with the order of a sum: one floor for all.
  if (v < 1e-12) return "below 1e-12";
  // The power of ten above v: 1 is below 1e+01, not below 1e+00.
  char buf[32];
  std::snprintf(buf, sizeof buf, "below 1e%+03d", static_cast<int>(std::floor(std::log10(v))) + 1);
  return buf;
}

std::string agreement(double v, double tolerance, const std::string& meaning) {
  if (v < tolerance) return decade(v);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3g (above %.0e: ", v, tolerance);
  return std::isnan(v) ? "not a number (" + meaning + ")" : buf + meaning + ")";
}

std::string closure_lines(const std::string& name, const Closures& c) {
  std::string out;
  std::string line;
  auto add = [&](const char* what, const Closure& k) {
    if (k.checked) line += std::string("  ") + what + " " + agreement(k.worst, kAgreement, "not closed");
  };
  add("components", c.components);
  add("atoms", c.atoms);
  add("mass", c.mass);
  add("energy", c.energy);
  if (!line.empty()) out += "  balances of " + name + ":" + line + "  (largest relative differences)\n";
  if (c.properties.checked && c.properties.worst < kAgreement)
    out += "  streams of " + name + ": enthalpies and molar volumes from fresh property calls, " +
           decade(c.properties.worst) + "\n";
  else if (c.properties.checked)
    out += "  streams of " + name + ": enthalpies and molar volumes against fresh property calls " +
           agreement(c.properties.worst, kAgreement,
                     c.properties.where +
                         ": its enthalpy or molar volume is not that phase's at its "
                         "temperature, pressure and composition") +
           "\n";
  return out;
}

}  // namespace qrorb::kit
