// KAV_STAGINI: starting values of one centrifugal compressor stage from its suction stream, the
// speed and its correlations: suction volume, surge volume and margin, head, efficiency, mass
// flow and power, a polytropic estimate of the discharge with exponent k, and the path spread
// evenly over the sections. The stage's slots follow the stage layout from slot 1, after the
// stage's work values when it has work streams (a compressor of one stage only).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "models/compressors/ccomp_internal.h"
#include "models/compressors/correlations.h"
#include "models/compressors/unit_numbers.h"
#include "qrorb/ccomp.h"
#include "qrorb/components.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"

namespace qrorb::compressors {
namespace {

constexpr double kHorsepowerPerHead = 5.0505e-4;  // HP per ft lbf/lbm times thousands of lb/h
constexpr double kStaginiGasHead = 1545.3;        // ft lbf/(lbmol °R)
constexpr double kStaginiPercent = 100.0, kStaginiThousand = 1000.0;
constexpr double kFahrenheitZero = 459.67, kCelsiusZero = 273.16;

// The check lines both boxes end with.
void check_lines(std::vector<std::string>& l) {
  // The empty last string leaves a blank line between the list and the closing border.
  for (const char* s : {"  Check the following for possible problems:", "             1) Speed value or units",
                        "             2) Input stream flow and MW", "             3) Correlation form and Units",
                        "             4) Correlation coefficients", ""})
    l.emplace_back(s);
  l.emplace_back(box::kClose);
}

// Only writes the message; run() adds the error to the count and stops the estimate.
void negative_head_box(Int lun, double head, Int stage) {
  std::vector<std::string> l = {"", std::string(box::kError),
                                "", "  For the conditions of the initiallization, a",
                                "", "  negative head has been predicted," + fmt::general(head, 12, 5, 1),
                                "", "  for stage" + fmt::int_field(stage, 4),
                                ""};
  check_lines(l);
  box::indented(lun, l);
}

// A warning only: the error count is left alone and run() goes on with the value as predicted.
void abnormal_efficiency_box(Int lun, double eff, Int stage) {
  std::vector<std::string> l = {"", "+---------------------WARNING ---------------------+",
                                "", "  For the conditions of the initiallization, an abnormal",
                                "", "  polytropic efficiency has been predicted," + fmt::general(eff, 12, 5, 1),
                                "", "  for stage" + fmt::int_field(stage, 4),
                                ""};
  check_lines(l);
  box::indented(lun, l);
}

// Holds one call's arguments so that run() and its helpers can share them. The pointers lead to
// the caller's arrays, and results are written straight into the block through at(). run() first
// fixes the layout, then works from suction flow through the correlations to the discharge state
// and last the path, each step reading slots filled by earlier ones.
struct Init {
  std::string_view model;
  Int stage;
  double* b;  // the stage block, slot 1 first
  double speed;
  Int nheadc, nsurgec, neffc;
  double *headc, *surgec, *effc;
  const double *headc0, *surgec0, *effc0;
  Int *ix_headc, *ix_surgec, *ix_effc;
  Int nsec, nc;
  double k;
  const Int* topt;
  const Int* gen_opt;
  const Int* comps;
  Int vol_unit, mass_unit, power_unit, head_unit;
  Int surge_form, head_form, eff_form;
  double diam;
  double *phi1, *phi2, *kval, *dx;
  const Int* iuser;
  Int lun;
  Int* ierr;

  // Slots count from 1 as in the layout, so slot 1 is b[0]. The method is const yet gives a
  // writable reference, because the block belongs to the caller.
  double& at(Int slot) const { return b[slot - 1]; }
  // One unit in the named unit.
  double f(Int unit, const char* name) const {
    // The result is a factor: multiply by it to go from `unit` to the named unit, divide by it to
    // come back. Temperatures and pressures go through convert() with their actual value instead,
    // since their scales may differ in zero point as well as size.
    const Int to = unit_number(name);
    const double one = 1.0;
    double out = 0.0;
    KAV_EUCX(&unit, &to, &one, &out, ierr);
    return out;
  }
  double convert(Int from, Int to, double v) const {
    double out = 0.0;
    KAV_EUCX(&from, &to, &v, &out, ierr);
    return out;
  }

  // Extended form: the parameters that reproduce the working coefficients, and their slots.
  void parameters(Int form, Int count, Int first, const double* work, const double* configured, Int* ix) const {
    // Form 4 stores the coefficient itself, the other forms its ratio to the configured one: a
    // working 2.2 against a configured 2.0 is stored as 1.1. With `first` = 10, coefficient 1
    // lands in slot 10 and ix[0] becomes 10.
    for (Int j = 1; j <= count; ++j) {
      const Int slot = first + j - 1;
      if (ix != nullptr) ix[j - 1] = slot;
      at(slot) = form == 4 ? work[j - 1] : work[j - 1] / configured[j - 1];
    }
  }

  void properties(double t, double p, std::array<double, KAV_THERMO_RES_WORDS>& res2) const {
    static std::array<double, KAV_THERMO_RES_WORDS> res1;
    const Int phase = 1;
    Int perr = 0;  // the property call counts from zero: its errors are added to the count
    // Both composition arguments point at the suction slots. The discharge call can therefore run
    // before run() has filled the outlet composition.
    KAV_THERMO(topt, &phase, &nc, comps, b + (zin - 1), b + (zin - 1), &t, &p, res1.data(), res2.data(), phi1, phi2,
               kval, dx, &perr);
    *ierr += perr;
  }

  // Set by run() from the layout; properties() must not be called before that.
  Int zin = 0;

  void run() {
    const bool extended = gen_opt[kExtendedFormWord] == 1;
    StageShape sh;
    sh.first = 1, sh.nc = nc, sh.nsec = nsec;
    // The residual routine's rule for work streams, with the stage number as the least stage
    // count the routine knows: a stage after the first belongs to several, whose blocks carry
    // no work values.
    if (!work_streams_ignored(stage, gen_opt))
      sh.work_in = gen_opt[GEN_OPT_INLET_WORK], sh.work_out = gen_opt[GEN_OPT_OUTLET_WORK];
    sh.extended = extended;
    // Parameter counts enter the shape only in the extended form, as in shape_of. They have to be
    // set before stage_layout, which takes the finished shape and gives the slots used below.
    if (extended) {
      sh.n_surge = surge_params(surge_form, nsurgec);
      sh.n_head = head_params(head_form, nheadc);
      sh.n_eff = head_params(eff_form, neffc);
    }
    const StageLayout l = stage_layout(sh);
    zin = l.zin;
    const Int n = l.n;
    constexpr UnitOf internal = UnitOf::internal_of_class;
    const Int mol = unit_number("LBMOL/H", internal), mvol = unit_number("FT3/LBMOL", internal);
    const Int temp = unit_number("R", internal), pres = unit_number("PSIA", internal);

    // Molar flow times molar volume, taken in ft3/h and then divided into the caller's volume
    // unit: 1000 lbmol/h at 20 ft3/lbmol is 20000 ft3/h.
    const double q = at(l.fin) * at(l.vin) * f(mol, "LBMOL/H") * f(mvol, "FT3/LBMOL") / f(vol_unit, "FT3/H");
    at(l.q) = q;
    // The smaller count keeps the copy within the coefficients supplied, even if the form asks for
    // more.
    if (extended) parameters(surge_form, std::min(sh.n_surge, nsurgec), l.surge_par, surgec, surgec0, ix_surgec);
    const Caller who{model, stage, iuser, lun, ierr};
    double qs = 0.0;
    if (table_holds_form(who, Relation::surge, surge_form, nsurgec))
      KAV_SURGE(model.data(), &stage, &surge_form, &diam, surgec, &speed, &qs, iuser, &lun, ierr,
                static_cast<qr_len>(model.size()));
    at(l.qs) = qs;
    // Margin in percent of the surge volume: 1200 against a surge volume of 1000 gives 20.
    at(l.sm) = (q - qs) * kStaginiPercent / qs;
    if (extended) parameters(head_form, std::min(sh.n_head, nheadc), l.head_par, headc, headc0, ix_headc);
    // If the form check fails, the head stays zero, which passes the test below and leads to a
    // pressure ratio of 1.
    double head = 0.0;
    if (table_holds_form(who, Relation::head, head_form, nheadc))
      KAV_HEAD(model.data(), &stage, &head_form, &diam, headc, &q, &speed, &head, iuser, &lun, ierr,
               static_cast<qr_len>(model.size()));
    at(l.hp) = head, at(l.he) = head;
    // Leaves before the discharge estimate, since a negative head could turn the base of the
    // pressure-ratio power negative. Efficiency, mass flow, power, discharge and path slots are
    // then not written by this call.
    if (head < 0.0) {
      *ierr += 1;
      negative_head_box(lun, head, stage);
      return;
    }
    if (extended) parameters(eff_form, std::min(sh.n_eff, neffc), l.eff_par, effc, effc0, ix_effc);
    double eff = 0.0;
    if (table_holds_form(who, Relation::efficiency, eff_form, neffc))
      KAV_POLYEF(model.data(), &stage, &eff_form, &diam, effc, &q, &speed, &eff, iuser, &lun, ierr,
                 static_cast<qr_len>(model.size()));
    at(l.eta) = eff, at(l.etae) = eff;
    // The range is 0 to 100 percent, both ends accepted. The run can continue because no later
    // value here is computed from the efficiency.
    if (eff > kStaginiPercent || eff < 0.0) abnormal_efficiency_box(lun, eff, stage);
    at(l.oh) = 0.0, at(l.mh) = 1.0, at(l.oe) = 0.0, at(l.me) = 1.0;
    double mw = 0.0;
    KAV_STREAMMW(&nc, comps, b + (l.zin - 1), &mw);
    at(l.mw) = mw;
    // Pounds per hour, divided into the caller's mass unit: a molecular weight of 20 at 1000
    // lbmol/h is 20000 lb/h, or 20 thousand lb/h.
    const double m = mw * at(l.fin) * f(mol, "LBMOL/H") / f(mass_unit, "M LB/H") / kStaginiThousand;
    at(l.m) = m;
    at(l.fout) = at(l.fin);
    // The factors bring head and mass flow to the units of the constant: 30000 ft lbf/lbm at 20
    // thousand lb/h gives about 303 HP.
    const double power = head * kHorsepowerPerHead * m * f(head_unit, "FT LBF/LBM") * f(mass_unit, "M LB/H") /
                         f(power_unit, "HP");
    at(l.pb) = power, at(l.pg) = power;
    at(l.pl) = 0.0, at(l.ple) = 0.0, at(l.ol) = 0.0, at(l.ml) = 1.0;
    std::array<double, KAV_THERMO_RES_WORDS> res2{};
    properties(at(l.tin), at(l.pin), res2);
    // Kept in a local because the discharge call reuses res2, while the slope of the path needs
    // both end values.
    const double z0 = res2[0];
    at(l.z0) = z0;
    const double hf = convert(head_unit, unit_number("FT LBF/LBM"), head);
    const double t_r = convert(temp, unit_number("R"), at(l.tin));
    // The polytropic head equation solved for the pressure ratio, which needs absolute temperature
    // and k other than 1. With head 30000, molecular weight 20, 540 °R, z0 = 1 and k = 1.25, k /
    // (k - 1) is 5, the base is 1.1438 and the ratio about 1.96.
    const double cr = std::pow(hf * mw / (kStaginiGasHead * t_r * z0 * k / (k - 1.0)) + 1.0, k / (k - 1.0));
    at(l.cr) = cr;
    // The ratio holds for absolute pressures, so it is applied in PSIA and the product converted
    // back.
    at(l.pout) = convert(unit_number("PSIA"), pres, convert(pres, unit_number("PSIA"), at(l.pin)) * cr);
    // Undoes the exponent above and so returns its base: 1.1438 in that example, taking 540 °R to
    // about 618 °R.
    const double tr = std::pow(cr, (k - 1.0) / k);
    at(l.tr) = tr;
    at(l.tout) = convert(unit_number("R"), temp, t_r * tr);
    // Needs the discharge temperature and pressure just stored; the enthalpy rise and the last
    // path point come from this call.
    properties(at(l.tout), at(l.pout), res2);
    at(l.hout) = res2[2], at(l.vout) = res2[1], at(l.z0 + n) = res2[0];
    for (Int j = 0; j < l.nc; ++j) at(l.zout + j) = at(l.zin + j);
    if (extended) at(l.dp) = at(l.pout) - at(l.pin);
    const double dp = (at(l.pout) - at(l.pin)) / static_cast<double>(n);
    const double dh = (at(l.hout) - at(l.hin)) / static_cast<double>(n);
    const double dt = (at(l.tout) - at(l.tin)) / static_cast<double>(n);
    const double dz = (at(l.z0 + n) - z0) / static_cast<double>(n);
    // Fills the interior points only, in rising order because each adds a step to the one before.
    // From 100 to 196 over 4 sections the step is 24, giving 124, 148 and 172.
    for (Int j = 1; j <= n - 1; ++j) {
      at(l.p_at(j)) = at(l.p_at(j - 1)) + dp;
      at(l.h_at(j)) = at(l.h_at(j - 1)) + dh;
      at(l.t_at(j)) = at(l.t_at(j - 1)) + dt;
      at(l.z0 + j) = at(l.z0 + j - 1) + dz;
    }
    for (Int j = 0; j < n; ++j) at(l.dh1 + j) = dh;
    at(l.dh) = dh * static_cast<double>(n);
    const Int fahrenheit = unit_number("F"), celsius = unit_number("C");
    // The product of z and T needs absolute temperature, so Fahrenheit and Celsius get their
    // offset and other units none: 80 °F counts as 539.67.
    const double offset = temp == fahrenheit ? kFahrenheitZero : temp == celsius ? kCelsiusZero : 0.0;
    for (Int j = 0; j <= n; ++j) at(l.zt0 + j) = (at(l.t_at(j)) + offset) * at(l.z0 + j);
    // Section j takes the mean of its end points j - 1 and j, so the loop above must have filled
    // all n + 1 products first.
    for (Int j = 1; j <= n; ++j) at(l.ztm1 + j - 1) = 0.5 * (at(l.zt0 + j - 1) + at(l.zt0 + j));
    // Equal shares that add up to the stage head.
    for (Int j = 0; j < n; ++j) at(l.hp1 + j) = head / static_cast<double>(n);
  }
};

}  // namespace
}  // namespace qrorb::compressors

using namespace qrorb;
using namespace qrorb::compressors;

// Errors are added to *ierr, which is not reset here, so the caller sets its starting value. The
// ix arrays may be null; the scalar arguments are read through their pointers at once. The model
// name is taken by its length, with a negative length treated as empty.
extern "C" QRORB_API void KAV_STAGINI(const char* model, const qr_int* stage, double* block, const double* speed,
                                      const qr_int* nheadc, double* headc, const double* headc0, qr_int* ix_headc,
                                      const qr_int* nsurgec, double* surgec, const double* surgec0, qr_int* ix_surgec,
                                      const qr_int* neffc, double* effc, const double* effc0, qr_int* ix_effc,
                                      const qr_int* nsec, const qr_int* nc, const double* k, const qr_int* topt,
                                      const qr_int* gen_opt, const qr_int* comps, const qr_int* vol_unit,
                                      const qr_int* mass_unit, const qr_int* power_unit, const qr_int* /*unused*/,
                                      const qr_int* head_unit, const qr_int* surge_form, const double* diam,
                                      const qr_int* head_form, const qr_int* eff_form, double* phi1, double* phi2,
                                      double* kval, double* dx, const qr_int* iuser, const qr_int* lun, qr_int* ierr,
                                      qr_len model_len) {
  // The values follow the declaration order of Init, not that of the arguments. Many neighbours
  // share a type, so reordering the members without this list would swap values with no compile
  // error. zin is left to its default.
  Init i{{model, static_cast<std::size_t>(model_len > 0 ? model_len : 0)},
         *stage,
         block,
         *speed,
         *nheadc,
         *nsurgec,
         *neffc,
         headc,
         surgec,
         effc,
         headc0,
         surgec0,
         effc0,
         ix_headc,
         ix_surgec,
         ix_effc,
         *nsec,
         *nc,
         *k,
         topt,
         gen_opt,
         comps,
         *vol_unit,
         *mass_unit,
         *power_unit,
         *head_unit,
         *surge_form,
         *head_form,
         *eff_form,
         *diam,
         phi1,
         phi2,
         kval,
         dx,
         iuser,
         *lun,
         ierr};
  i.run();
}
