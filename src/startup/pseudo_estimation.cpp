// Pseudo-component correlations. Some constants are single-precision values in the published
// forms of these correlations; sp() keeps exactly those values.
#include "startup/pseudo_estimation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/box.h"
#include "qrorb/components.h"
#include "qrorb/units.h"
#include "startup/database.h"
#include "startup/unit_codes.h"
#include "units/cached_unit.h"

namespace qrorb::startup {

namespace {

constexpr double sp(float f) { return static_cast<double>(f); }
constexpr double kPsiaAtm = 14.696;

const char* const kPropertyWords[7] = {"CRITICAL TEMPERATURE",   "CRITICAL PRESSURE", "CRITICAL COMPRESSIBILITY",
                                       "MOLECULAR WEIGHT",       "ACENTRIC FACTOR",   "SPECIFIC GRAVITY",
                                       "IDEAL GAS HEAT CAPACITY"};

void custom_method_box(std::int64_t unit, int code, std::string_view name) {
  box::framed(unit, box::kError,
              {std::string(" Invalid custom ") + kPropertyWords[code - 1] + " METHOD",
               " for pseudocomponent " + box::quoted(name) + ".", " Check subroutines KAV_UESTHCP and KAV_UPSEUDOP ",
               " for valid methods."});
}

void invalid_method_box(std::int64_t unit, int code, std::string_view name) {
  const std::string first = std::string(" Invalid ") + kPropertyWords[code - 1] +
                            (code == 1 ? " METHOD " : " METHOD");
  box::framed(unit, box::kError,
              {first, " for pseudocomponent " + box::quoted(name) + ".",
               " See the KAV User's Manual for valid methods."});
}

void gravity_conversion_box(std::int64_t unit, std::string_view name) {
  const std::string in(box::kIndent);
  for (const std::string& l : {std::string(), in + std::string(box::kError), std::string(),
                               in + " Converting API or specific gravities for " + box::quoted(name) + ".",
                               in + " This error can only occur if the executable has ",
                               in + " been corrupted.  Check all custom models for errors",
                               in + " If the problem persists, contact Quillmark ", std::string(),
                               std::string("for assistance."), std::string(), in + std::string(box::kClose)})
    box::line(unit, l);
}

// Molecular weight, critical temperature and pressure by a built-in method; false for a method
// number with no built-in correlation.
bool builtin_mw(std::int64_t method, double tb, double sg, double& mw) {
  switch (method) {
    case 1:
      mw = 20.486 * std::pow(tb, 1.26007) * std::pow(sg, 4.98308) *
           std::exp(0.0001165 * tb - 7.78712 * sg + 0.0011582 * tb * sg);
      return true;
    case 2:
      mw = -12272.6 + 9486.4 * sg + (4.6523 - 3.3287 * sg) * tb +
           (1.0 - 0.77084 * sg - 0.02058 * sg * sg) * (1.3437 - 720.79 / tb) * 1.0e7 / tb +
           (1.0 - 0.80882 * sg + 0.02226 * sg * sg) * (1.8828 - 181.98 / tb) * 1.0e12 / (tb * tb * tb);
      return true;
    case 3: mw = std::exp(2.3776 * std::log(tb) - 11.152 - 0.9371 * std::log(sg)); return true;
    default: return false;
  }
}

bool builtin_tc(std::int64_t method, double tb, double sg, double api, double& tc) {
  const double tf = tb - 459.67;
  switch (method) {
    case 1: tc = 24.2787 * std::pow(tb, sp(0.58848f)) * std::pow(sg, sp(0.3596f)); return true;
    case 2: tc = 341.7 + 811.0 * sg + (0.4244 + 0.1174 * sg) * tb + (0.4669 - 3.2623 * sg) * 1.0e5 / tb; return true;
    case 3: tc = std::exp(3.9935 * std::pow(tb, 0.08615) * std::pow(sg, 0.04614)); return true;
    case 4:
      tc = 768.07122802734375 + 1.7133693 * tf - 0.0010834003 * tf * tf - 0.0089212579 * api * tf +
           3.8890584e-7 * tf * tf * tf + 5.309492e-6 * api * tf * tf + 3.27116e-8 * api * api * tf * tf;
      return true;
    default: return false;
  }
}

bool builtin_pc(std::int64_t method, double tb, double sg, double api, double& pc) {
  const double tf = tb - 459.67;
  switch (method) {
    case 1: pc = 3.12281e9 * std::pow(tb, -2.3125) * std::pow(sg, 2.3201); return true;
    case 2:
      pc = std::exp(8.3634 - 0.0566 / sg - (0.24244 + 2.2898 / sg + 0.11857 / (sg * sg)) * 1.0e-3 * tb +
                    (1.4685 + 3.648 / sg + 0.47227 / (sg * sg)) * 1.0e-7 * tb * tb -
                    (0.42019 + 1.6977 / (sg * sg)) * 1.0e-10 * tb * tb * tb);
      return true;
    case 3: pc = 3.48241e9 * std::pow(tb, -sp(2.3177f)) * std::pow(sg, sp(2.4853f)); return true;
    case 4:
      pc = std::pow(10.0, 2.8290406 + 0.00094120109 * tf - 3.0474749e-6 * tf * tf - 2.087611e-5 * api * tf +
                              1.5184103e-9 * tf * tf * tf + 1.1047899e-8 * api * tf * tf -
                              4.8271599e-8 * api * api * tf + 1.3949619e-10 * api * api * tf * tf);
      return true;
    default: return false;
  }
}

// Specific gravity from the liquid molar volume alone: the gravity at which the molecular weight
// of the boiling-point correlation (method 1) gives that volume through VL = 1.012 MW / SG,
// found by bisection over the range of petroleum fractions; the nearer bound when none fits.
double gravity_from_molar_volume(double vl, double tb) {
  double lo = 0.4, hi = 1.4;
  if (!(tb > 0.0)) return 0.8;
  auto g = [&](double sg) {
    double mw = 0.0;
    builtin_mw(1, tb, sg, mw);
    return 1.012 * mw / sg - vl;
  };
  double glo = g(lo), ghi = g(hi);
  if (!(glo * ghi < 0.0)) return std::fabs(glo) < std::fabs(ghi) ? lo : hi;
  for (int it = 0; it < 100; ++it) {
    const double mid = 0.5 * (lo + hi);
    const double gm = g(mid);
    if ((gm < 0.0) == (glo < 0.0)) {
      lo = mid;
      glo = gm;
    } else {
      hi = mid;
    }
  }
  return 0.5 * (lo + hi);
}

// The method word of property code 1 to 7 (KAV_METHOD_*).
std::int64_t method_of(const std::int64_t* methods, int code) { return methods[code - 1]; }

// Specific and API gravity, converted into each other by unit number.
bool gravity_convert(units::CachedUnit& from, units::CachedUnit& to, double in, double& out) {
  std::int64_t errors = 0;
  const std::int64_t f = from.get(errors), t = to.get(errors);
  if (errors == 0) out = converted(f, t, in, errors);
  if (errors != 0) out = 0.0;  // a failed look-up or conversion leaves no value
  return errors == 0;
}

}  // namespace

double lee_kesler_acentric(double tb, double tc, double pc, double k) {
  const double tr = tb / tc;
  if (tr > 0.8) return -7.904 + 0.1352 * k - 0.007465 * k * k + 8.359 * tr + (1.408 - 0.01063 * k) / tr;
  const double tr6 = std::pow(tr, 6);
  return (std::log(kPsiaAtm / pc) - 5.92714 + 6.09648 / tr + 1.28862 * std::log(tr) - 0.169347 * tr6) /
         (15.2518 - 15.6875 / tr - 13.4721 * std::log(tr) + 0.43577 * tr6);
}

void estimate_constants(std::string_view name, std::int64_t index, const std::int64_t* methods, PseudoFields& f,
                        std::int64_t unit, std::int64_t& ierr) {
  auto missing = [](double x) { return !(x > 0.0); };
  // A user method (word 100 or more) evaluated by KAV_UESTHCP; false after its error box.
  auto user = [&](int code, double& value) {
    const qr_int c = code, method = method_of(methods, code) - 100, idx = index;
    qr_int flag = 0;
    KAV_UESTHCP(&c, &method, &idx, &value, &flag);
    if (flag != 0) {
      ierr += 1;
      custom_method_box(unit, code, name);
      return false;
    }
    return true;
  };

  // Gravity.
  if (f.sg < -900.0 && f.api < -900.0) {
    if (method_of(methods, KAV_METHOD_SG) >= 100) {
      if (!user(KAV_METHOD_SG, f.sg)) return;
    } else if (f.vl == 0.0) {
      ierr += 1;
      box::framed(unit, box::kError,
                  {" API or specific gravity not specified or estimated ", " for " + box::quoted(name) + ".",
                   " Specific gravity is required for property estimation."});
      return;
    } else {
      f.sg = gravity_from_molar_volume(f.vl, f.tb);
    }
  }
  // The gravity pair.
  static units::CachedUnit spgr("SPGR"), api("API");
  bool converted_ok = true;
  if (f.sg > 0.0) {
    converted_ok = gravity_convert(spgr, api, f.sg, f.api);
  } else if (f.api >= -131.5) {
    converted_ok = gravity_convert(api, spgr, f.api, f.sg);
  }
  if (!converted_ok) {
    ierr += 1;
    gravity_conversion_box(unit, name);
    return;
  }
  // Gravity and boiling point are required.
  if (missing(f.sg)) {
    ierr += 1;
    box::framed(unit, box::kError,
                {" API or specific gravity not specified or estimated ", " for " + box::quoted(name) + ".",
                 " Specific gravity is required for property estimation."});
    return;
  }
  if (missing(f.tb)) {
    ierr += 1;
    box::framed(unit, box::kError,
                {" Normal boiling point not specified for " + box::quoted(name) + ".",
                 " This is required to estimate the properties."});
    return;
  }
  // Watson characterisation factor.
  f.k = std::pow(f.tb, 0.3333333) / f.sg;
  // Molecular weight.
  if (missing(f.mw)) {
    if (f.c > 0.0 && f.h > 0.0) {
      f.mw = f.c * KAV_ATOMIC[kWeightC] + f.h * KAV_ATOMIC[kWeightH] + f.s * KAV_ATOMIC[kWeightS];
    } else if (method_of(methods, KAV_METHOD_MW) >= 100) {
      if (!user(KAV_METHOD_MW, f.mw)) return;
    } else if (!builtin_mw(method_of(methods, KAV_METHOD_MW), f.tb, f.sg, f.mw)) {
      ierr += 1;
      invalid_method_box(unit, 4, name);
      return;
    }
  }
  // Critical temperature and pressure.
  if (missing(f.tc)) {
    if (method_of(methods, KAV_METHOD_TC) >= 100) {
      if (!user(KAV_METHOD_TC, f.tc)) return;
    } else if (!builtin_tc(method_of(methods, KAV_METHOD_TC), f.tb, f.sg, f.api, f.tc)) {
      ierr += 1;
      invalid_method_box(unit, 1, name);
      return;
    }
  }
  if (missing(f.pc)) {
    if (method_of(methods, KAV_METHOD_PC) >= 100) {
      if (!user(KAV_METHOD_PC, f.pc)) return;
    } else if (!builtin_pc(method_of(methods, KAV_METHOD_PC), f.tb, f.sg, f.api, f.pc)) {
      ierr += 1;
      invalid_method_box(unit, 2, name);
      return;
    }
  }
  // Acentric factor (an invalid built-in method is reported and estimation goes on).
  if (f.w == 0.0) {
    if (method_of(methods, KAV_METHOD_OMEGA) >= 100) {
      if (!user(KAV_METHOD_OMEGA, f.w)) return;
    } else if (method_of(methods, KAV_METHOD_OMEGA) == 1) {
      f.w = (3.0 / 7.0) * (f.tb / (f.tc - f.tb)) * std::log10(f.pc / kPsiaAtm) - 1.0;
    } else if (method_of(methods, KAV_METHOD_OMEGA) == 2) {
      f.w = lee_kesler_acentric(f.tb, f.tc, f.pc, f.k);
    } else {
      ierr += 1;
      invalid_method_box(unit, 5, name);
    }
  }
  // Critical compressibility (as the acentric factor, estimation goes on after a bad method).
  if (missing(f.zc)) {
    if (method_of(methods, KAV_METHOD_ZC) >= 100) {
      if (!user(KAV_METHOD_ZC, f.zc)) return;
    } else if (method_of(methods, KAV_METHOD_ZC) == 1) {
      f.zc = 1.0 / (3.41 + 1.28 * f.w);
    } else if (method_of(methods, KAV_METHOD_ZC) == 2) {
      f.zc = 0.2901 - 0.0879 * f.w;
    } else {
      ierr += 1;
      invalid_method_box(unit, 3, name);
    }
  }
  // 9, 10. Critical volume and liquid molar volume.
  if (missing(f.vc)) f.vc = 10.731 * f.zc * f.tc / f.pc;
  if (missing(f.vl)) f.vl = 1.012 * f.mw / f.sg;
  // Solubility parameter from the heat of vaporisation at 77 F (cal/mol); a heat below RT
  // gives 0 rather than the root of a negative number.
  if (f.sol == 0.0) {
    double h = (4.571 * std::log10(f.tb) + 7.58) * f.tb / 1.8;
    if (f.tc > 537.67) {
      h = h * std::pow((f.tc - 536.67) / (f.tc - f.tb), 0.38);
    } else {
      h = std::max(0.0, h + 0.38 * std::pow(537.67 - f.tb, sp(0.62f)) * (536.67 - f.tb) /
                                std::pow(sp(537.67f) - f.tb, 2) * (f.tc - 537.67));
    }
    const double ratio = (h - 592.12) / f.vl;
    f.sol = ratio > 0.0 ? std::sqrt(ratio) : 0.0;
  }
  // Carbon and hydrogen from the hydrogen-to-carbon mass ratio.
  const double r = std::exp(3.07546 - 0.0834254 * f.k) *
                   std::pow(f.sg, (0.0269877 * f.k - 0.5797547698020935) * f.k + 4.321489334106445);
  const double wh = KAV_ATOMIC[kWeightH], wc = KAV_ATOMIC[kWeightC];
  const double nh = f.mw / ((1.0 + r) * wh);
  const double nc = wh * nh * r / wc;
  if (!(f.c > 0.0)) f.c = nc;
  if (!(f.h > 0.0)) f.h = nh;
  if (!(f.s > 0.0)) f.s = 0.0;
}

void estimate_ideal_gas_enthalpy(const PseudoFields& f, const std::int64_t* methods, EnthalpyData d,
                                 std::int64_t unit, std::int64_t& ierr) {
  const double k = f.k, sg = f.sg;
  double a = 0, b = 0, c = 0, dd = 0, e = 0, ff = 0, big_f = 0;
  bool have_set = true;
  if (method_of(methods, KAV_METHOD_CP) == 1 && k >= 9.5) {
    a = 0.02972 * k - 0.35644;
    b = (0.00015524 - 5.543e-6 * k) * k - 0.00029247;
    c = -1.6946e-7;
    dd = 0.29502 - 0.24846 / sg;
    e = 0.00050694 / sg - 0.00060283;
    ff = -8.44e-9;
    if (k >= 10.0 && k <= 12.8 && sg >= 0.7 && sg <= 0.885) {
      const double t = (12.8 / k - 1.0) * (10.0 / k - 1.0) * (sg - 0.885) * (sg - 0.7);
      big_f = 1.0e8 * t * t;
    }
  } else if (method_of(methods, KAV_METHOD_CP) == 1) {
    a = 0.0612562 - 0.0197528 * k;
    b = (1.45194e-5 * k - 0.000202885) * k + 0.00140324;
    c = -1.98065e-7;
    dd = 1.02898 - 0.808608 * sg;
    e = 0.00120644 * sg - 0.00153599;
    ff = 4.96214e-7 - 3.88487e-7 * sg;
    if (k >= 9.0) {
      const double t = (11.5 / k - 1.0) * 100.0 * (9.0 / k - 1.0);
      big_f = t * t;
    }
  } else if (method_of(methods, KAV_METHOD_CP) == 2) {
    a = 0.02678 * k - 0.32646;
    b = (0.00012122 - 3.803e-6 * k) * k - 0.00013892;
    c = -1.5393e-7;
    dd = 0.080809 * sg - 0.0084773;
    e = 0.00021773 - 0.00020826 * sg;
    ff = 7.0423e-8 * sg - 7.8649e-8;
    const double t = (12.8 / k - 1.0) * 100.0 * (10.0 / k - 1.0);
    big_f = t * t;
  } else {
    // No coefficient set for this method: nothing is estimated and the error is counted.
    have_set = false;
    ierr += 1;
  }
  const bool v4_was_zero = d.v4 == 0;
  if (have_set && v4_was_zero) {
    d.a[0] = 0.0;
    d.a[1] = (a + big_f * dd) * f.mw;
    d.a[2] = (b + big_f * e) * f.mw / 2.0;
    d.a[3] = (c + big_f * ff) * f.mw / 3.0;
    for (int j = 4; j < 8; ++j) d.a[j] = 0.0;
  }
  if (have_set) {
    // Heat of vaporisation at 77 F.
    double j = 1.986 * std::log(f.pc / kPsiaAtm) * f.tc * f.tb / (f.tc - f.tb);
    if (f.tc > 537.67) {
      j = j * std::pow((f.tc - 536.67) / (f.tc - f.tb), 0.38);
    } else {
      j = std::max(0.0, j + (f.tc - 536.67) * 0.38 * (536.67 - f.tb) * std::pow(537.67 - f.tb, sp(0.62f)) /
                                std::pow(537.67 - f.tb, 2));
    }
    // Gross heating value per pound and the heat of formation.
    const double hv = 16796.0 + 18923.0 * (0.5 * f.h / f.mw) + (54.5 - (sp(0.0019f) * f.api + 0.217) * f.api) * f.api;
    const double l = -61176.043345 * f.h - 169179.0 * f.c -
                     f.mw * hv / (-0.001184 * (1.0 / sg - 0.1288659793814433) - 1.0);
    const double m = 536.67 * (d.a[1] + 536.67 * (d.a[2] + 536.67 * d.a[3]));
    switch (KAV_PCLDEF.reference_state) {
      case 0: d.a[0] = j + l + KAV_ATOMIC[kDatumC] * f.c + KAV_ATOMIC[kDatumH] * f.h - m; break;
      case 2: d.a[0] = 0.0; break;
      default: d.a[0] = l - m; break;
    }
    if (d.v1 == 0.0) d.v1 = l;
  }
  if (v4_was_zero) {
    std::int64_t errors = 0;
    char api[8] = {'A', 'P', 'I', ' ', ' ', ' ', ' ', ' '};
    const qr_int mode = 0;
    qr_int code = 0;
    KAV_GETH(&mode, api, &code, &errors, sizeof api);
    d.v4 = code;
    d.v6 = unit_number("R", errors);
    d.v5 = unit_number("BTU/LBMOL", errors);
    ierr += errors;
  }
  std::int64_t errors = 0;
  const std::int64_t btu = unit_number("BTU/LBMOL", errors);
  ierr += errors;
  if (d.v7 == 0) d.v7 = btu;
  if (d.v8 == 0) d.v8 = btu;
  // The box follows every error counted so far, the caller's own included.
  if (ierr != 0)
    box::framed(unit, box::kError,
                {"  Error getting base pseudo-component enthalpy form",
                 "  or units.  Contact Quillmark for assistance."});
}

void estimate_heat_of_vaporisation(std::string_view name, std::int64_t method, double& hv, double tc, double pc,
                                   double tb, std::int64_t unit, std::int64_t& ierr) {
  static units::CachedUnit kj_unit("KJ/KMOL"), btu_unit("BTU/LBMOL");
  std::int64_t lookup_errors = 0;  // a failed look-up is not this estimate's error
  const std::int64_t kj = kj_unit.get(lookup_errors), btu = btu_unit.get(lookup_errors);
  if (hv > 0.0) return;
  if (tb == 0.0) {
    hv = 0.0;
    return;
  }
  const double p = pc * sp(1.01325f) / kPsiaAtm;
  const double t = tc / 1.8, tr = tb / tc, r = 8.314;
  double value = 0.0;
  switch (method) {
    case 1: value = r * t * tr * std::log(p / 1.01325) / (1.0 - tr); break;
    case 2: value = 9.087202 * t * tr * (std::log(p) - 1.01325) / (0.93 - tr); break;
    case 3: value = r * t * tr * (3.978 * tr - 3.958 + 1.555 * std::log(p)) / (1.07 - tr); break;
    case 4:
      value = r * t * tr * (0.4343 * std::log(p) - 0.69431 + 0.89584 * tr) /
              (0.37691 - 0.37306 * tr + sp(0.15075f) / (p * tr * tr));
      break;
    default:
      ierr += 1;
      box::framed(unit, box::kError,
                  {"  Invalid HEAT OF VAPORIZATION METHOD specified for", "  component " + box::quoted(name) + ".",
                   "  Check the KAV user manual for valid options."});
      hv = 0.0;
      return;
  }
  if (ierr == 0) hv = converted(kj, btu, value, ierr);
}

}  // namespace qrorb::startup
