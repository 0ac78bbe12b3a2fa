// The host's update of pseudo-components, and the Watson factor inquiry.
#include <cmath>
#include <string>

#include "framework/box.h"
#include "qrorb/components.h"
#include "qrorb/kavlink.h"
#include "qrorb/units.h"
#include "qrorb_common/text_field.h"
#include "startup/database.h"
#include "startup/pseudo_estimation.h"
#include "startup/unit_codes.h"
#include "units/cached_unit.h"

namespace text = qrorb::text;
using namespace qrorb::startup;

namespace {

constexpr double kNotGiven = -999.0;
bool given(double x) { return x > kNotGiven; }

// A unit code below 1 becomes the default unit of the named unit's class (and is returned).
void default_unit(qr_int& code, const char* name) {
  if (code >= 1) return;
  std::int64_t errors = 0;
  code = default_unit_number(name, errors);
}

// Targets of the conversions, resolved once.
struct Targets {
  std::int64_t r = 0, psia = 0, ft3 = 0, sol = 0, cm3 = 0;
};

// A failed look-up is not an update's error: it is counted nowhere.
Targets conversion_targets() {
  static qrorb::units::CachedUnit r("R"), psia("PSIA"), ft3("FT3/LBMOL"), sol("CAL/CM3**0.5"), cm3("CM3/GMOL");
  std::int64_t lookup_errors = 0;
  return {r.get(lookup_errors), psia.get(lookup_errors), ft3.get(lookup_errors), sol.get(lookup_errors),
          cm3.get(lookup_errors)};
}

}  // namespace

extern "C" {

QRORB_API void KAV_PSUPDATE(const char* names, const qr_int* n, const qr_int* ids, const double* sg,
                            const double* api, const double* tb, const double* tc, const double* pc, const double* zc,
                            const double* vc, const double* mw, const double* k, const double* w, const double* sol,
                            const double* vl, const double* c, const double* h, const double* s, qr_int* unit_tb,
                            qr_int* unit_tc, qr_int* unit_pc, qr_int* unit_vc, qr_int* unit_vl, qr_int* unit_sol,
                            const qr_int* /*unused*/, const qr_int* message_unit, qr_int* ierr, qr_len names_len) {
  default_unit(*unit_tb, "F");
  default_unit(*unit_tc, "F");
  default_unit(*unit_pc, "PSIA");
  default_unit(*unit_vc, "FT3/LBMOL");
  default_unit(*unit_vl, "CM3/GMOL");
  default_unit(*unit_sol, "CAL/CM3**0.5");
  const Targets targets = conversion_targets();
  // This update's own errors: the counter the caller passes may already hold earlier ones.
  std::int64_t errors = 0;
  const std::int64_t unit = *message_unit;
  for (std::int64_t j = 1; j <= *n && errors == 0; ++j) {
    const std::int64_t i = ids[j - 1];
    if (!loaded(i) || KAV_IDPROP[i - 1] >= 0) continue;
    const std::size_t at = static_cast<std::size_t>(j - 1);
    if (given(api[at])) {
      liq(i, kApi) = api[at];
      liq(i, kSg) = 0.0;
    }
    if (given(sg[at])) {
      liq(i, kSg) = sg[at];
      liq(i, kApi) = 0.0;
    }
    auto conv = [&](double v, qr_int from, std::int64_t to) {
      return given(v) ? converted(from, to, v, errors) : 0.0;
    };
    auto plain = [](double v) { return given(v) ? v : 0.0; };
    if (given(tb[at])) crit(i, kTb) = converted(*unit_tb, targets.r, tb[at], errors);
    crit(i, kTc) = conv(tc[at], *unit_tc, targets.r);
    crit(i, kPc) = conv(pc[at], *unit_pc, targets.psia);
    crit(i, kZc) = plain(zc[at]);
    crit(i, kVc) = conv(vc[at], *unit_vc, targets.ft3);
    crit(i, kMw) = plain(mw[at]);
    liq(i, kWatson) = plain(k[at]);
    crit(i, kOmega) = plain(w[at]);
    liq(i, kSolubility) = conv(sol[at], *unit_sol, targets.sol);
    liq(i, kVl) = conv(vl[at], *unit_vl, targets.cm3);
    chons(i, kCarbon) = plain(c[at]);
    chons(i, kHydrogen) = plain(h[at]);
    chons(i, kSulphur) = plain(s[at]);
    if (errors != 0) break;

    const std::string_view name = names_len > 0 ? text::field(names + (j - 1) * names_len, names_len)
                                                : std::string_view();
    PseudoFields f{liq(i, kSg),         liq(i, kApi), crit(i, kTb),      crit(i, kTc),        crit(i, kPc),
                   crit(i, kZc),        crit(i, kVc), crit(i, kMw),      liq(i, kWatson),     crit(i, kOmega),
                   liq(i, kSolubility), liq(i, kVl),  chons(i, kCarbon), chons(i, kHydrogen), chons(i, kSulphur)};
    estimate_constants(name, i, KAV_PSEUMETH.table[i - 1], f, unit, errors);
    liq(i, kSg) = f.sg, liq(i, kApi) = f.api, crit(i, kTb) = f.tb, crit(i, kTc) = f.tc, crit(i, kPc) = f.pc;
    crit(i, kZc) = f.zc, crit(i, kVc) = f.vc, crit(i, kMw) = f.mw, liq(i, kWatson) = f.k, crit(i, kOmega) = f.w;
    liq(i, kSolubility) = f.sol, liq(i, kVl) = f.vl;
    chons(i, kCarbon) = f.c, chons(i, kHydrogen) = f.h, chons(i, kSulphur) = f.s;
    if (errors != 0) break;

    const std::size_t slot = static_cast<std::size_t>(i - 1);
    KAV_HDATA.v4[slot] = 0;
    KAV_HDATA.v1[slot] = 0.0;
    estimate_ideal_gas_enthalpy(f, KAV_PSEUMETH.table[i - 1],
                                {KAV_HDATA.a[slot], KAV_HDATA.v4[slot], KAV_HDATA.v5[slot], KAV_HDATA.v6[slot],
                                 KAV_HDATA.v1[slot], KAV_HDATA.v7[slot], KAV_HDATA.v8[slot]},
                                unit, errors);
    if (errors != 0) break;

    KAV_HDATA.v3[slot] = 0.0;
    estimate_heat_of_vaporisation(name, 4, KAV_HDATA.v3[slot], f.tc, f.pc, f.tb, unit, errors);
    if (errors != 0) break;

    complete_component(i, 0, unit, errors);
  }
  if (errors > 0) *ierr += errors + 100;
}

QRORB_API double KAV_WATSONK(const qr_int* index, qr_int* ierr) {
  const std::int64_t i = *index;
  if (loaded(i) && liq(i, kSg) > 0.0 && crit(i, kTb) > 0.0) return std::pow(crit(i, kTb), 0.3333333) / liq(i, kSg);
  *ierr += 1;
  const std::string_view name = loaded(i) ? name_of(i) : std::string_view();
  qrorb::box::framed(KAV_INT("ERR", 3), qrorb::box::kError,
                     {"     Watson K could not be calculated for ",
                      "     component " + qrorb::box::quoted(name) + ".  Specific gravity and ",
                      "     boiling point must be provided."});
  return 0.0;
}

}  // extern "C"
