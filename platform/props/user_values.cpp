#include "props/user_values.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "props/request.h"
#include "props/user_flash.h"

namespace qrorb::props::user {
namespace {

// A quantity's value and its three kinds of slope, as named requests.
using Request = std::array<NameSpec, 4>;
Request request(const char* v, const char* t, const char* p, const char* n) {
  return {parse_name(v), parse_name(t), parse_name(p), parse_name(n)};
}

void fill(const Request& names, const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
          Partials& out, EvalFlags& flags) {
  static std::vector<NameSpec> specs;
  static std::vector<std::vector<double>> values;  // kept: no allocation once warmed up
  specs.assign(names.begin(), names.end());
  evaluate_names(mix, t, p, n, which, specs, values, flags);
  out.v = values[0][0], out.t = values[1][0], out.p = values[2][0];
  std::copy(values[3].begin(), values[3].end(), out.n.begin());
}

// The molecular weight of the amounts (by magnitude) and its derivatives by each amount.
void molecular_weight(const Mixture& mix, const std::vector<double>& n, Partials& out) {
  const std::size_t nc = mix.comps.size();
  double total = 0, mw = 0;
  for (std::size_t j = 0; j < nc; ++j) total += std::fabs(n[j]);
  for (std::size_t j = 0; j < nc; ++j)
    mw += mix.comps[j]->mw * (total > 0 ? std::fabs(n[j]) / total : 1.0 / static_cast<double>(nc));
  out.v = mw;
  for (std::size_t j = 0; j < nc; ++j)
    out.n[j] = total > 0 ? (n[j] < 0 ? -1.0 : 1.0) * (mix.comps[j]->mw - mw) / total : 0.0;
}

}  // namespace

bool evaluate(std::string_view name, const Mixture& mix, double t, double p, const std::vector<double>& n, double f,
              Root which, Partials& out, EvalFlags& flags) {
  static const Request volume = request("VMX", "VMX.DT", "VMX.DP", "VMX.DN");
  static const Request enthalpy = request("HMX", "HMX.DT", "HMX.DP", "HMX.DN");
  static const Request heat_capacity = request("HMX.DT", "HMX.DT2", "HMX.DPDT", "HMX.DNDT");
  const std::size_t nc = mix.comps.size();
  out.v = out.t = out.p = out.f = 0;
  out.n.assign(nc, 0.0);
  if (name == "MOLEFLOW") {
    out.v = f, out.f = 1;
  } else if (name == "MWMX") {
    molecular_weight(mix, n, out);
  } else if (name == "VMX") {
    fill(volume, mix, t, p, n, which, out, flags);
  } else if (name == "HMX") {
    fill(enthalpy, mix, t, p, n, which, out, flags);
  } else if (name == "CPMX") {
    fill(heat_capacity, mix, t, p, n, which, out, flags);
  } else if (name == "CVMX") {
    static std::vector<double> cv;
    evaluate_cv(mix, t, p, n, which, cv, flags, kept_heat());
    out.v = cv[0], out.t = cv[1], out.p = cv[2];
    std::copy(cv.begin() + 3, cv.end(), out.n.begin());
  } else if (name == "RHOMX") {  // MW / V
    Partials mw;
    mw.n.resize(nc);
    molecular_weight(mix, n, mw);
    fill(volume, mix, t, p, n, which, out, flags);
    const double v = out.v;
    out.v = mw.v / v;
    out.t = -out.v * out.t / v;
    out.p = -out.v * out.p / v;
    for (std::size_t j = 0; j < nc; ++j) out.n[j] = mw.n[j] / v - out.v * out.n[j] / v;
  } else if (name == "VFRAC" || name == "LFRAC") {  // the fractions of a two-phase flash
    Fraction fr;
    if (!vapour_fraction(mix, t, p, n, fr, flags)) return false;
    const double s = name == "VFRAC" ? 1.0 : -1.0;
    out.v = name == "VFRAC" ? fr.v : 1.0 - fr.v;
    out.t = s * fr.t, out.p = s * fr.p;
    for (std::size_t j = 0; j < nc; ++j) out.n[j] = s * fr.n[j];
  } else {
    return false;
  }
  return true;
}

}  // namespace qrorb::props::user
