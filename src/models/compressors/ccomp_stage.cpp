// The stage rows of the centrifugal compressor (KAV_CCSTAGE) and their derivative twin
// (G_KAV_CCSTAGE): one template for both. Everything inside works in internal US units through
// the unit-factor record: T° = w5 T + w6 (°R), P° = w7 P + w8 (psia).
#include <cmath>

#include "framework/twin.h"
#include "models/compressors/ccomp_stage.h"
#include "models/compressors/unit_factors.h"
#include "qrorb/ccomp.h"
#include "qrorb/option_words.h"
#include "startup/mixture_io.h"
#include "thermo/property_io.h"

namespace qrorb::compressors {
namespace {

// Evaluates the balance, property and performance equations of a single compressor stage and
// appends them as residual rows. The entry points gather their arguments into StageArgs, and
// stage_rows() runs the Stage template on plain or derivative-carrying numbers. Rows have no
// explicit numbers: the order of the next() calls is the row order, so moving one shifts those
// after it. Property results pass through one shared record, so the rows reading it must directly
// follow their own props() call. Likewise, coefficients have to be set before the correlation that
// uses them is evaluated.
constexpr double kStageHeadPerEnthalpy = 7.7816;  // 778.16 ft lbf/Btu x 1000 / 100 / 1000
constexpr double kHorsepower = 0.0198;            // power x efficiency x 0.0198 = mass flow x head
constexpr double kMinutes = 60.0;
constexpr double kStagePercent = 100.0, kStageThousand = 1000.0;
// The slope is 1 / 1.0e-4 and the last constant is ln(1.0e-4), so the straight line meets the
// logarithm with equal value and equal slope. Changing the floor means changing all three.
constexpr double kLogFloor = 1.0e-4, kLogSlope = 10000.0, kLogAtFloor = -9.210340371976182;

// Words of a property record: compressibility factor, molar volume, molar enthalpy.
constexpr Int kZ = 1, kVolume = 2, kEnthalpy = 3;

// Works on references to the caller's objects, which must outlive it, and takes the stage's
// positions once from stage_layout().
template <class Io>
class Stage {
 public:
  using T = typename Io::T;
  Stage(const Io& io, StageArgs<Io>& a, StageRows<Io>& rows)
      : io_(io), a_(a), rows_(rows), l_(stage_layout(shape_of(a))), w_(a.fac) {}

  // Without work rows and the extended form this writes nc + 8n + 20 rows: 39 for 3 components and
  // 2 sections. sizes_of() counts one more per stage, which this class does not write.
  void run() {
    const StageLayout& l = l_;
    mw_ = startup::mixture_mw(io_, l.nc, a_.comps, l.zin);
    speed_ = at(a_.speed_pos);
    // With code 1 the correlations see percent of base speed, so 9000 against 10000 becomes 90.
    // The base speed is part of the quotient and so contributes to the derivatives.
    if (a_.spd_code == 1) speed_ = kStagePercent * speed_ / a_.base_speed;
    for (Int k = 0; k < l.nc; ++k) next(at(l.zout + k) - at(l.zin + k));
    // Mass flow in thousands of lb/h, as the gas-power row takes it: lbmol/h times lb/lbmol is lb/h.
    next(w(kFacMassFlow) * at(l.m) - w(kFacMolarFlow) * at(l.fin) * at(l.mw) / kStageThousand);
    next(at(l.fout) - at(l.fin));
    next(at(l.mw) - mw_);
    // Gas law with compressibility, P Q = Z R F T, written without a division. The factor 60 turns
    // a volume per minute into one per hour to match the molar flow.
    next(kMinutes * w(kFacSuctionVolume) * at(l.q) * pres(l.pin) -
         kGasPsia * at(l.z0) * w(kFacMolarFlow) * at(l.fin) * temp(l.tin));
    // One horsepower is 33000 ft lbf/min, and 33000 * 60 / 100 / 1000000 = 0.0198. The 100 is
    // there because the efficiency is in percent, the million because mass flow and head are both
    // in thousands.
    next(kHorsepower * at(l.eta) * w(kFacPower) * at(l.pg) - w(kFacMassFlow) * at(l.m) * w(kFacHead) * at(l.hp));
    next(at(l.rho) * at(l.pb) - at(l.pg));
    next(at(l.pb) - at(l.pg) - at(l.pl));
    // The loss is the correlated value times a multiplier plus an offset, the same pattern as for
    // head and efficiency below. No row here determines the correlated loss itself.
    next(at(l.pl) - at(l.ple) * at(l.ml) - at(l.ol));
    work_rows();
    // Starting from zero keeps the row defined when the form check fails: the row is still
    // written, so the numbering of the later rows does not change.
    T result(0.0);
    set_coefficients(a_.surge, l.surge_par, surge_params(a_.surge.form, a_.surge.count));
    if (table_holds_form(a_.who, Relation::surge, a_.surge.form, a_.surge.count))
      surge(a_.who, a_.surge.form, a_.diam, a_.surge.work, speed_, result);
    next(at(l.qs) - result);
    // The margin is in percent of the surge volume: a flow of 1200 against a surge volume of 1000
    // gives 20. Multiplying it out avoids dividing by a surge volume of zero.
    next(at(l.sm) * at(l.qs) - kStagePercent * (at(l.q) - at(l.qs)));
    // The ratios are taken between absolute temperatures and absolute pressures, so the offsets
    // matter as well as the scales.
    next(at(l.tr) * temp(l.tin) - temp(l.tout));
    next(at(l.cr) * pres(l.pin) - pres(l.pout));
    if (a_.extended) next(at(l.pout) - at(l.dp) - at(l.pin));
    // The inlet gets no property call in this class; its compressibility is tied to the inlet
    // molar volume by the gas law.
    next(kGasPsia * at(l.z0) * temp(l.tin) - w(kFacMolarVolume) * at(l.vin) * pres(l.pin));
    // The Z T product is kept in the caller's temperature scale, hence the factor on the left side
    // only.
    next(w(kFacTempScale) * at(l.zt0) - at(l.z0) * temp(l.tin));
    // Only the points between sections are handled here, so a stage with one section skips the
    // loop.
    for (Int j = 1; j <= l.n - 1; ++j) {
      props(l.t_at(j), l.p_at(j));
      next(at(l.h_at(j)) - word(kEnthalpy));
      next(at(l.z0 + j) - word(kZ));
      next(w(kFacTempScale) * at(l.zt0 + j) - at(l.z0 + j) * temp(l.t_at(j)));
    }
    // The outlet record serves three property rows, the last being the molar volume; another
    // props() call among them would replace the record.
    props(l.tout, l.pout);
    next(at(l.hout) - word(kEnthalpy));
    next(at(l.z0 + l.n) - word(kZ));
    next(w(kFacTempScale) * at(l.zt0 + l.n) - at(l.z0 + l.n) * temp(l.tout));
    next(at(l.vout) - word(kVolume));
    section_rows();
    // Sections share the pressure rise equally: from 100 to 400 in 3 sections the inner points lie
    // at 200 and 300. The last section needs no row, as its end is the outlet pressure.
    const T rise = (at(l.pout) - at(l.pin)) / static_cast<double>(l.n);
    for (Int j = 1; j <= l.n - 1; ++j) next(at(l.p_at(j)) - at(l.p_at(j - 1)) - rise);
    T heads(0.0), rises(0.0);
    for (Int j = 0; j < l.n; ++j) heads = heads + at(l.hp1 + j);
    next(heads - at(l.hp));
    for (Int j = 0; j < l.n; ++j) rises = rises + at(l.dh1 + j);
    next(rises - at(l.dh));
    T expected(0.0);
    set_coefficients(a_.head, l.head_par, head_params(a_.head.form, a_.head.count));
    if (table_holds_form(a_.who, Relation::head, a_.head.form, a_.head.count))
      head(a_.who, a_.head.form, a_.diam, a_.head.work, at(l.q), speed_, expected);
    next(expected - at(l.he));
    next(at(l.hp) - at(l.he) * at(l.mh) - at(l.oh));
    T eff(0.0);
    set_coefficients(a_.eff, l.eff_par, head_params(a_.eff.form, a_.eff.count));
    if (table_holds_form(a_.who, Relation::efficiency, a_.eff.form, a_.eff.count))
      efficiency(a_.who, a_.eff.form, a_.diam, a_.eff.work, at(l.q), speed_, eff);
    next(eff - at(l.etae));
    next(at(l.eta) - at(l.etae) * at(l.me) - at(l.oe));
  }

 private:
  T at(Int pos) const { return io_.at(pos); }
  double w(UnitFactor k) const { return w_[k]; }
  // With scale 1.8 and offset 491.67, as for Celsius, 100 becomes 671.67 °R.
  T temp(Int pos) const { return w(kFacTempScale) * at(pos) + w(kFacTempOffset); }
  T pres(Int pos) const { return w(kFacPresScale) * at(pos) + w(kFacPresOffset); }
  // Reads the vapour record as the latest property call left it.
  T word(Int j) const { return io::word(a_.w.rec[io::kVapour], j); }
  void next(const T& v) { rows_.next(v); }

  // The property call counts its own errors from zero: they are added to the stage's count.
  void props(Int t, Int p) {
    Int perr = 0;
    thermo::property_call(io_, a_.topt, a_.phase, l_.nc, a_.comps, l_.zin, l_.zin, t, p, a_.w.rec[io::kLiquid],
                          a_.w.rec[io::kVapour], a_.w.phi[io::kLiquid], a_.w.phi[io::kVapour], a_.w.kval, a_.w.dslot,
                          perr);
    *a_.who.ierr += perr;
  }

  // Inlet work enters with a negative sign: a brake power of 500 is balanced by streams of -200
  // and -300. With an outlet as well, inlet work of -800 leaves -300 in the first outlet variable
  // and 300 in the second. With outlet work alone, the first outlet variable equals the brake
  // power.
  void work_rows() {
    const StageLayout& l = l_;
    T sum(0.0);
    for (Int k = 0; k < l.work_in; ++k) sum = sum + at(l.work + k);
    const Int out = l.work + l.work_in;
    if (l.work_in > 0 && l.work_out == 0) next(sum + at(l.pb));
    if (l.work_in > 0 && l.work_out == 1) {
      next(sum + at(l.pb) - at(out));
      next(at(out + 1) + at(out));
    }
    if (l.work_in == 0 && l.work_out == 1) next(at(l.pb) - at(out));
  }

  // Section j runs from point j - 1 to point j, where point 0 is the inlet and point n the outlet.
  void section_rows() {
    const StageLayout& l = l_;
    for (Int j = 1; j <= l.n; ++j) {
      const Int dhj = l.dh1 + j - 1, ztm = l.ztm1 + j - 1, hpj = l.hp1 + j - 1;
      next(at(l.h_at(j - 1)) - at(l.h_at(j)) + at(dhj));
      // The head integral uses the mean of Z T at the two ends of the section.
      next(at(ztm) - 0.5 * (at(l.zt0 + j - 1) + at(l.zt0 + j)));
      // The polytropic head is R times the mean Z T times the log of the pressure ratio,
      // multiplied by the molecular weight instead of dividing by it. The guarded logarithm keeps
      // the row finite if an iterate drives the ratio to zero or below.
      next(w(kFacHead) * at(hpj) * at(l.mw) -
           kGasHead * w(kFacTempScale) * at(ztm) * guarded_log(pres(l.p_at(j)) / pres(l.p_at(j - 1))));
      // The same head must also equal the efficiency times the section's enthalpy rise, which
      // links the pressure path to the outlet temperature.
      next(w(kFacHead) * at(hpj) * at(l.mw) - kStageHeadPerEnthalpy * at(l.eta) * w(kFacEnthalpy) * at(dhj));
    }
  }

  // Extended form: the working coefficients from the parameter variables (times the configured
  // coefficients but for the user form), their positions into the position array. Only the
  // array's own `count` entries are written.
  void set_coefficients(Coefs<Io>& c, Int first, Int params) {
    // In the normal form the working coefficients stay as the caller supplied them.
    if (!a_.extended) return;
    // With 5 parameters and an array of 3, only the first 3 are copied.
    const Int n = params < c.count ? params : c.count;
    for (Int k = 1; k <= n; ++k) {
      const Int pos = first + k - 1;
      if (c.ix != nullptr) c.ix[k - 1] = pos;
      // A configured coefficient of 2.0 with a parameter of 1.05 works as 2.1; for form 4 the
      // parameter is the coefficient itself.
      const T v = c.form == 4 ? at(pos) : c.configured[k - 1] * at(pos);
      io::set(c.work, k, v);
    }
  }

  const Io& io_;
  StageArgs<Io>& a_;
  StageRows<Io>& rows_;
  StageLayout l_;
  const double* w_;
  T mw_{}, speed_{};
};

}  // namespace

// At zero the line gives -1 - 9.2103 = -10.2103, and it keeps falling for negative arguments, so a
// solver still gets a finite value and a slope pointing back to valid ratios.
double guarded_log(double x) { return x >= kLogFloor ? std::log(x) : (x - kLogFloor) * kLogSlope + kLogAtFloor; }
// The branch is chosen by the value alone; below the floor the derivative is 10000 times that of
// the argument.
ad::Fwd guarded_log(const ad::Fwd& x) {
  if (x.v >= kLogFloor) return log(x);
  return (x - kLogFloor) * kLogSlope + kLogAtFloor;
}

void stage_rows(const io::Plain& io, StageArgs<io::Plain>& a, StageRows<io::Plain>& rows) {
  Stage<io::Plain>(io, a, rows).run();
}
void stage_rows(const io::Twin& io, StageArgs<io::Twin>& a, StageRows<io::Twin>& rows) {
  Stage<io::Twin>(io, a, rows).run();
}

}  // namespace qrorb::compressors

using namespace qrorb;
using namespace qrorb::compressors;

namespace {

// The arguments every form of the stage shares, from the entry point's pointers.
template <class Io>
void fill_common(StageArgs<Io>& a, const char* model, const qr_int* stage, const double* fac, const qr_int* topt,
                 const qr_int* gen_opt, const qr_int* nsec, const qr_int* nc, const qr_int* comps,
                 const qr_int* spd_code, const qr_int* speed_pos, const qr_int* first, const qr_int* phase,
                 const qr_int* iuser, const qr_int* lun, qr_int* ierr, qr_len model_len) {
  // A negative name length is taken as an empty name.
  a.who = Caller{{model, static_cast<std::size_t>(model_len > 0 ? model_len : 0)}, *stage, iuser, *lun, ierr};
  a.fac = fac, a.topt = topt, a.phase = *phase, a.nsec = *nsec, a.nc = *nc, a.comps = comps;
  a.spd_code = *spd_code, a.speed_pos = *speed_pos, a.first = *first;
  a.work_in = gen_opt[GEN_OPT_INLET_WORK], a.work_out = gen_opt[GEN_OPT_OUTLET_WORK];
  a.extended = gen_opt[kExtendedFormWord] == 1;
}

}  // namespace

extern "C" {

QRORB_API void KAV_CCSTAGE(const char* model, const qr_int* stage, const double* x, double* f, qr_int* row,
                           const double* fac, const qr_int* topt, const qr_int* gen_opt, const qr_int* nsec,
                           const qr_int* nc, const qr_int* comps, const double* diam, const qr_int* head_form,
                           const qr_int* nheadc, double* headc, const double* headc0, qr_int* ix_headc,
                           const qr_int* eff_form, const qr_int* neffc, double* effc, const double* effc0,
                           qr_int* ix_effc, const qr_int* surge_form, const qr_int* nsurgec, double* surgec,
                           const double* surgec0, qr_int* ix_surgec, const qr_int* spd_code, const double* base_speed,
                           const qr_int* speed_pos, const qr_int* first, const qr_int* phase, double* res1,
                           double* res2, double* phi1, double* phi2, double* kval, double* dx, const qr_int* iuser,
                           const qr_int* lun, qr_int* ierr, qr_len model_len) {
  StageArgs<io::Plain> a;
  fill_common(a, model, stage, fac, topt, gen_opt, nsec, nc, comps, spd_code, speed_pos, first, phase, iuser, lun,
              ierr, model_len);
  a.diam = *diam, a.base_speed = *base_speed;
  a.head = {*head_form, *nheadc, headc, headc0, ix_headc};
  a.eff = {*eff_form, *neffc, effc, effc0, ix_effc};
  a.surge = {*surge_form, *nsurgec, surgec, surgec0, ix_surgec};
  a.w = io::Work<io::Plain>{{res1, res2, nullptr}, {phi1, phi2, nullptr}, kval, nullptr, dx};
  // The row writer is built on this object, so it has to be declared first.
  const io::Plain io{x, f};
  StageRows<io::Plain> rows{io, *row};
  stage_rows(io, a, rows);
}

// Runs the same Stage template as KAV_CCSTAGE, so both produce the same rows in the same order.
void G_KAV_CCSTAGE(const qr_int* g_p, const char* model, const qr_int* stage, const double* x, const double* g_x,
                   const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, qr_int* row, const double* fac,
                   const qr_int* topt, const qr_int* gen_opt, const qr_int* nsec, const qr_int* nc,
                   const qr_int* comps, const double* diam, const double* g_diam, const qr_int* ldg_diam,
                   const qr_int* head_form, const qr_int* nheadc, double* headc, double* g_headc,
                   const qr_int* ldg_headc, const double* headc0, qr_int* ix_headc, const qr_int* eff_form,
                   const qr_int* neffc, double* effc, double* g_effc, const qr_int* ldg_effc, const double* effc0,
                   qr_int* ix_effc, const qr_int* surge_form, const qr_int* nsurgec, double* surgec, double* g_surgec,
                   const qr_int* ldg_surgec, const double* surgec0, qr_int* ix_surgec, const qr_int* spd_code,
                   const double* base_speed, const double* g_base_speed, const qr_int* ldg_base_speed,
                   const qr_int* speed_pos, const qr_int* first, const qr_int* phase, double* res1, double* g_res1,
                   const qr_int* ldg_res1, double* res2, double* g_res2, const qr_int* ldg_res2, double* phi1,
                   double* g_phi1, const qr_int* ldg_phi1, double* phi2, double* g_phi2, const qr_int* ldg_phi2,
                   double* kval, double* g_kval, const qr_int* ldg_kval, double* dx, const qr_int* iuser,
                   const qr_int* lun, qr_int* ierr, qr_len model_len) {
  twin::run(*g_p, [&] {
    StageArgs<io::Twin> a;
    fill_common(a, model, stage, fac, topt, gen_opt, nsec, nc, comps, spd_code, speed_pos, first, phase, iuser, lun,
                ierr, model_len);
    // Diameter and base speed are single inputs, read here together with their derivatives.
    a.diam = twin::in(diam, g_diam, *ldg_diam);
    a.base_speed = twin::in(base_speed, g_base_speed, *ldg_base_speed);
    // The coefficient arrays go in as value and derivative pointers, not as copies, because
    // set_coefficients() writes back into them in the extended form.
    a.head = {*head_form, *nheadc, {headc, g_headc, *ldg_headc}, headc0, ix_headc};
    a.eff = {*eff_form, *neffc, {effc, g_effc, *ldg_effc}, effc0, ix_effc};
    a.surge = {*surge_form, *nsurgec, {surgec, g_surgec, *ldg_surgec}, surgec0, ix_surgec};
    a.w = io::Work<io::Twin>{{{res1, g_res1, *ldg_res1}, {res2, g_res2, *ldg_res2}, {}},
                             {{phi1, g_phi1, *ldg_phi1}, {phi2, g_phi2, *ldg_phi2}, {}},
                             {kval, g_kval, *ldg_kval},
                             {},
                             dx};
    const io::Twin io{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}};
    StageRows<io::Twin> rows{io, *row};
    stage_rows(io, a, rows);
  });
}

}  // extern "C"
