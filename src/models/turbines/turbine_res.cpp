// The turbine's residuals (KAV_TURBRES) and their derivative twin (G_KAV_TURBRES): one template
// for both. The positions are worked out on every call; then the power and efficiency rows, the
// design inlet, the reference state, the inlet entropy, the gland stream, the exhaust and the two
// isentropic exhausts, each with its flash block when the exhaust is two-phase.
#include <string>
#include <vector>

#include "flash/flash_fractions.h"
#include "framework/box.h"
#include "models/common/embedded_flash.h"
#include "models/turbines/turbine_internal.h"
#include "models/turbines/turbine_layout.h"
#include "qrorb/option_words.h"
#include "qrorb/turbine.h"
#include "qrorb/units.h"
#include "startup/mixture_io.h"
#include "thermo/property_io.h"
#include "units/conversion.h"

namespace qrorb::turbines {
namespace {

using io::kLiquid;
using io::kVapour;

// Evaluates a turbine's equations as residuals that are zero at the solution, reading the unknowns
// by position. Each entry point packs its arguments into a Call and a Work, picks plain or
// derivative arithmetic through the Io type, and hands them to a Body that lives for that one
// call. Its run() goes through the sections in a fixed order: a section that needs properties
// calls the property system first, then writes its rows from the shared records before a later
// call reuses them. Rows are numbered by one running counter, so the order of the statements is
// the order of the equations. A failed section, except the last, ends the run and leaves the later
// rows unwritten.
constexpr double kPercent = 100.0;

// Words of a property record: molar volume, enthalpy and entropy.
constexpr qr_int kVolume = 2, kEnthalpy = 3, kEntropy = 5;

// The failed property call of a section: the box's lines after its heading.
void property_box(const Call& c, bool opening_blank, int indent, const std::vector<std::string>& lines) {
  if (opening_blank) box::line(c.msgunit, "");
  box::line(c.msgunit, " ===== Error in TURBINE Routine =====");
  const std::string pad(static_cast<std::size_t>(indent - 1), ' ');
  for (const auto& l : lines) box::line(c.msgunit, pad + l);
}
void design_box(const Call& c) {
  property_box(c, true, 6,
               {"Error Returned from KAV_THERMO Routine", "From Call for Inlet Properties", "at Design Conditions"});
}
// Unlike the property boxes, this one raises the error count itself, since no failed call has done
// so.
void invalid_phase(const Call& c) {
  box::framed(c.msgunit, box::kError,
              {"  Invalid phase detected in model " + box::shown(c.model) + ". ",
               "  The most likely cause is corrupted data caused", "  by a custom model.",
               "  Check that your models are configured properly."});
  *c.ierr += 1;
}
// Only prints: the error count stays as it is and the caller goes on with its rows.
void composition_warning(const Call& c) {
  box::line(c.msgunit, " ===== Warning in TURBINE Routine =====");
  for (const char* l : {"Equation for design composition uses", "exhaust composition instead. To change,",
                        "put the following in the CFG file:", "", "Design Equation Composition = Design"})
    box::line(c.msgunit, *l == '\0' ? std::string() : std::string("    ") + l);
}

// Holds the state of one evaluation: the layout, the options and the row counter. Each section
// method relies on run() having set these first.
template <class Io>
class Body {
 public:
  using T = typename Io::T;
  Body(const Io& io, const io::Work<Io>& w, const Call& c) : io_(io), w_(w), c_(c), rows_{io, row_} {}

  void run() {
    // Unit lookup errors are gathered apart and added to the caller's count, but they do not stop
    // the run.
    qr_int u_err = 0;
    char shown[16];
    KAV_EUCINDEX("PSIA", &psia_, &u_err, 4);
    KAV_EUCDEF("PSIA", shown, &p_int_, &u_err, 4, sizeof shown);
    *c_.ierr += u_err;
    // The option words for thermo_opt count from 1, hence the subtraction; those for gen_opt are
    // used as they are.
    first_ = c_.thermo_opt[THERMO_OPT_DIST_FIRST - 1];
    last_ = c_.thermo_opt[THERMO_OPT_DIST_LAST - 1];
    if (c_.n < 0) return;
    o_ = options_of(c_.iopt);
    // The Murphree flag matters to the layout even though flash() keeps that efficiency off: the
    // slot it reserves can shift the positions after it.
    p_ = layout(c_.n, o_, c_.phase, c_.gen_opt[GEN_OPT_FLASH_EFF] == 1);
    power_rows();
    // The || chain keeps the calls in order and stops at the first failure, so no later section
    // overwrites the records or adds rows.
    if (!design_inlet() || !reference_state() || !inlet_entropy()) return;
    gland_rows();
    if (!exhaust()) return;
    if (!design_isentropic()) return;
    actual_isentropic();
  }

 private:
  T at(qr_int pos) const { return io_.at(pos); }
  T word(int slot, qr_int j) const { return io::word(w_.rec[slot], j); }
  // A failed conversion shows up only in the error count; the caller gets a value either way.
  T to_psia(const T& v) const {
    T out(0.0);
    units::convert(p_int_, psia_, v, out, *c_.ierr);
    return out;
  }
  T mw(qr_int comp) const { return startup::mixture_mw(io_, c_.n, c_.comps, comp); }
  // A property call at the composition positions, temperature and pressure: true when it counted
  // no error (its errors are added to the count).
  bool props(qr_int code, qr_int c1, qr_int c2, qr_int t, qr_int p) {
    // A local count, so that the result tells of this call alone and errors counted earlier cannot
    // make it look failed.
    qr_int perr = 0;
    thermo::property_call(io_, c_.thermo_opt, code, c_.n, c_.comps, c1, c2, t, p, w_.rec[kLiquid], w_.rec[kVapour],
                          w_.phi[kLiquid], w_.phi[kVapour], w_.kval, w_.dslot, perr);
    *c_.ierr += perr;
    return perr == 0;
  }
  // The exhaust-phase property call of a section: the sides of its flash block when two-phase.
  bool section_props(const StreamAt& s, const models::FlashSlots& fl) {
    // With a flash block each side is evaluated at its own composition, liquid first; otherwise
    // the stream's composition serves for both.
    if (p_.flash) return props(c_.phase, fl.at.l.comp, fl.at.v.comp, s.temp, s.pres);
    return props(c_.phase, s.comp, s.comp, s.temp, s.pres);
  }
  // The vapour fraction of a flash block clipped to [0, 1].
  T clipped(const models::FlashSlots& fl) const {
    T beta(0.0), water(0.0);
    const T zero(0.0);
    flash::fractions_with_test<T>(c_.phase, 0, at(fl.at.vfrac), zero, zero, false, beta, water);
    return beta;
  }
  // The section's entropy against the state it must equal. The split weighs the sides' difference:
  // where the two sides are one phase (two liquid roots of one component), the row then does not
  // move with the split at all, where the sum of both weighted sides had moved by its rounding.
  T entropy(const models::FlashSlots& fl) const {
    if (p_.flash) {
      const T beta = clipped(fl);
      // With a liquid entropy of 0.4, a vapour entropy of 0.5 and a split of 0.25 this gives 0.4 +
      // 0.25 * 0.1 = 0.425.
      return word(kLiquid, kEntropy) + beta * (word(kVapour, kEntropy) - word(kLiquid, kEntropy));
    }
    return word(c_.phase == 1 ? kVapour : kLiquid, kEntropy);
  }
  // The section's enthalpy and volume rows, or the two rows left to its flash block.
  void property_rows(const StreamAt& s, qr_int& h_row, qr_int& v_row) {
    // Both row numbers are taken in either case, so the rows that follow keep their order. With a
    // flash block they are passed on to flash(), which must then be called with them.
    h_row = rows_.skip(), v_row = rows_.skip();
    if (p_.flash) return;
    // Any phase other than 1 falls to the liquid record. This holds because exhaust() runs first
    // and ends the run for a single phase that is neither 1 nor -1.
    const int slot = c_.phase == 1 ? kVapour : kLiquid;
    rows_.at(h_row, at(s.enth) - word(slot, kEnthalpy));
    rows_.at(v_row, at(s.mvol) - word(slot, kVolume));
  }
  void flash(const models::FlashSlots& fl, const StreamAt& s, qr_int h_row, qr_int v_row) {
    if (!p_.flash) return;
    io::Zeros<typename Io::Policy, 5> zp;
    auto pr = zp.span();
    // The stream's own pressure comes first, then the vapour side's, then the liquid side's.
    pr[0] = at(s.pres), pr[1] = at(fl.vpres), pr[2] = at(fl.lpres);
    io::Zeros<typename Io::Policy, 3> water;  // never read: no free water
    models::FlashFlags f;
    // The flags hold pointers to members of this object and to the caller's error count, so they
    // must not outlive this call.
    f.n = c_.n, f.first_dist = &first_, f.last_dist = &last_, f.water = 0;
    f.row_enth = h_row, f.row_prop2 = v_row;
    // Only the lowest bit of the host's logical words is tested.
    f.water_in_liq = (c_.fopt1 & 1) != 0, f.lookahead = (c_.fopt2 & 1) != 0;
    f.murphree = false;  // the flash efficiency is always off
    f.fw_vle = c_.gen_opt[GEN_OPT_FREE_WATER_VLE] == 1;
    f.msg_unit = c_.msgunit, f.ierr = c_.ierr;
    // The running row counter is passed along, so the block's own rows take their numbers from the
    // same sequence.
    models::embedded_flash(io_, w_, fl, {s.mole, s.temp, s.enth, s.mvol, s.comp}, f, row_, pr.data(),
                           water.span().data());
  }

  void power_rows() {
    const Layout& p = p_;
    const double* k = c_.coef;
    const T m = at(p.in.mass);
    // The design power is a cubic in the actual inlet mass, in nested form. With coefficients 1,
    // 2, 3, 4 and a mass of 2: 3 + 2*4 = 11, 2 + 2*11 = 24, 1 + 2*24 = 49.
    rows_.next(at(p.pdesign) - (k[0] + m * (k[1] + m * (k[2] + m * k[3]))));
    // The power factor is the actual isentropic enthalpy drop over the design one. Multiplied out,
    // the row needs no division and stays finite when the design drop is zero.
    rows_.next(at(p.pfactor) * (at(p.d_enth) - at(p.dis.enth)) - (at(p.in.enth) - at(p.ais.enth)));
    rows_.next(at(p.pactual) - at(p.pfactor) * at(p.pdesign));
    // The energy taken from the exhaust flow equals brake power plus losses; the enthalpy change
    // is negative in an expansion, which makes the terms cancel.
    rows_.next(c_.energyfac * at(p.ex.mole) * (at(p.ex.enth) - at(p.in.enth)) + at(p.losses) + at(p.brake));
    // Solved for the brake power, this is (actual power + bias) / multiplier, or without the
    // multiplier simply actual power + bias.
    if (o_.mult)
      rows_.next(at(p.mult) * at(p.brake) - at(p.bias) - at(p.pactual));
    else
      rows_.next(at(p.brake) - at(p.bias) - at(p.pactual));
    // Efficiency in percent of the isentropic drop. With an inlet enthalpy of 1000, an isentropic
    // exhaust of 900 and an exhaust of 920: 80 * 100 + 100 * (920 - 1000) = 0, so it is 80.
    rows_.next(at(p.eff) * (at(p.in.enth) - at(p.ais.enth)) + kPercent * (at(p.ex.enth) - at(p.in.enth)));
    // Both are taken as exhaust against inlet: from 600 to 150 the difference is -450 and the
    // ratio 0.25. Each row exists only with its option, and KAV_TURBNMZ counts it on the same
    // condition.
    if (o_.pdiff) rows_.next(at(p.ex.pres) - at(p.pdiff) - at(p.in.pres));
    if (o_.pratio) rows_.next(at(p.ex.pres) - at(p.pratio) * at(p.in.pres));
  }

  bool design_inlet() {
    const Layout& p = p_;
    if (!props(1, p.d_comp, p.d_comp, p.d_temp, p.d_pres)) {
      design_box(c_);
      return false;
    }
    // The design inlet is taken as vapour whatever the exhaust phase is, as are the reference
    // state and the actual inlet.
    rows_.next(at(p.d_enth) - word(kVapour, kEnthalpy));
    rows_.next(at(p.d_entr) - word(kVapour, kEntropy));
    return true;
  }

  bool reference_state() {
    const Layout& p = p_;
    // The inlet's composition at the reference temperature and pressure; the volume word below
    // belongs to this state, while the inlet's own volume comes from the unknowns.
    if (!props(1, p.in.comp, p.in.comp, p.ref_temp, p.ref_pres)) {
      design_box(c_);
      return false;
    }
    // The row below depends on the ratio of the two pressures, so both are first put on the same
    // absolute scale.
    const T pa = to_psia(at(p.in.pres)), pr = to_psia(at(p.ref_pres));
    const T mref = at(p.mmax_ref), mact = at(p.mmax_act);
    // The maximum mass scales with the square root of pressure over molar volume. With equal
    // volumes, an inlet at 400 psia and a reference at 100 psia, the actual maximum is twice the
    // reference one.
    rows_.next(pa * word(kVapour, kVolume) * (mref * mref) - pr * (mact * mact) * at(p.in.mvol));
    // The margin is the actual maximum less the inlet mass, so it turns negative when the inlet
    // flow exceeds the maximum.
    rows_.next(at(p.mmax_margin) - mact + at(p.in.mass));
    rows_.next(at(p.in.mass) - mw(p.in.comp) * c_.massfac * at(p.in.mole));
    return true;
  }

  bool inlet_entropy() {
    const Layout& p = p_;
    if (!props(1, p.in.comp, p.in.comp, p.in.temp, p.in.pres)) {
      property_box(c_, false, 5,
                   {"Error Returned from KAV_THERMO Routine", "From Call for Inlet Properties (ENTROPY)",
                    "at Actual Conditions"});
      return false;
    }
    rows_.next(at(p.in_entr) - word(kVapour, kEntropy));
    return true;
  }

  // The gland stream is drawn off at the inlet's state, so no property call is needed. Its molar
  // flow is not fixed here; exhaust() takes it from the inlet flow. The n + 5 rows must agree with
  // the count in KAV_TURBNMZ.
  void gland_rows() {
    if (!o_.gland) return;
    const StreamAt& g = p_.gl;
    const StreamAt& in = p_.in;
    rows_.next(at(g.mass) - mw(g.comp) * at(g.mole) * c_.massfac);
    rows_.next(at(g.temp) - at(in.temp));
    rows_.next(at(g.pres) - at(in.pres));
    rows_.next(at(g.enth) - at(in.enth));
    rows_.next(at(g.mvol) - at(in.mvol));
    for (qr_int k = 0; k < c_.n; ++k) rows_.next(at(g.comp + k) - at(in.comp + k));
  }

  bool exhaust() {
    const Layout& p = p_;
    const StreamAt& e = p.ex;
    if (!section_props(e, p.ex_flash)) {
      property_box(c_, false, 5, {"Error Returned from KAV_THERMO Routine", "From Call for Outlet Properties"});
      return false;
    }
    rows_.next(at(e.mass) - mw(e.comp) * c_.massfac * at(e.mole));
    if (o_.gland)
      rows_.next(at(e.mole) - at(p.in.mole) + at(p.gl.mole));
    else
      rows_.next(at(e.mole) - at(p.in.mole));
    // Tested after the two flow rows but before any record is read by phase.
    if (c_.phase != 1 && c_.phase != -1 && !p.flash) {
      invalid_phase(c_);
      return false;
    }
    qr_int h_row = 0, v_row = 0;
    // Reserves the enthalpy and volume rows ahead of the composition rows; the numbers are kept
    // for the flash block below.
    property_rows(e, h_row, v_row);
    for (qr_int k = 0; k < c_.n; ++k) rows_.next(at(e.comp + k) - at(p.in.comp + k));
    if (p.flash) {
      // The liquid fraction is one minus the clipped vapour fraction, so it stays within 0 and 1
      // even when the raw split strays outside during a solution.
      rows_.next(at(p.liq_frac) - 1.0 + clipped(p.ex_flash));
      flash(p.ex_flash, e, h_row, v_row);
    }
    return true;
  }

  bool design_isentropic() {
    const Layout& p = p_;
    const StreamAt& s = p.dis;
    if (!section_props(s, p.dis_flash)) {
      property_box(c_, false, 5,
                   {"Error Returned from KAV_THERMO Routine", "From Call for Exhaust Properties",
                    "at Design Inlet Entropy and Design Exhaust", "Pressure"});
      return false;
    }
    rows_.next(at(s.mole) - at(p.ex.mole));
    // This row settles the temperature: no other row here sets it, and the pressure is fixed by
    // the next one.
    rows_.next(entropy(p.dis_flash) - at(p.d_entr));
    rows_.next(at(s.pres) - at(p.dexh_pres));
    qr_int h_row = 0, v_row = 0;
    property_rows(s, h_row, v_row);
    // The entropy to match is always that of the design inlet, while the composition may be the
    // exhaust's; the two agree in composition only with the design option.
    const qr_int from = o_.design_comp ? p.d_comp : p.ex.comp;
    for (qr_int k = 0; k < c_.n; ++k) rows_.next(at(s.comp + k) - at(from + k));
    // With one component there is no difference in composition to warn about.
    if (!o_.design_comp && c_.n > 1) composition_warning(c_);
    flash(p.dis_flash, s, h_row, v_row);
    return true;
  }

  void actual_isentropic() {
    const Layout& p = p_;
    const StreamAt& s = p.ais;
    // As the last section it has nothing after it to protect, so its rows are written even when
    // the call fails; the caller must look at the error count.
    section_props(s, p.ais_flash);  // its failure is counted, not tested
    rows_.next(at(s.mole) - at(p.ex.mole));
    // Matches the actual inlet's entropy, at the actual exhaust pressure set by the next row. The
    // enthalpy found here feeds the power factor and efficiency rows.
    rows_.next(entropy(p.ais_flash) - at(p.in_entr));
    rows_.next(at(s.pres) - at(p.ex.pres));
    qr_int h_row = 0, v_row = 0;
    property_rows(s, h_row, v_row);
    for (qr_int k = 0; k < c_.n; ++k) rows_.next(at(s.comp + k) - at(p.ex.comp + k));
    flash(p.ais_flash, s, h_row, v_row);
  }

  const Io& io_;
  const io::Work<Io>& w_;
  const Call& c_;
  // Declared before rows_, which is built from it; members are initialised in order of
  // declaration, so the two must not be swapped.
  qr_int row_ = 0;
  io::Rows<Io> rows_;
  qr_int psia_ = 0, p_int_ = 0, first_ = 0, last_ = 0;
  Options o_;
  Layout p_;
};

}  // namespace

// Scalars are read here once, so their pointers must be valid; arrays and the error count stay
// pointers into the host's storage. A negative name length is taken as zero.
Call call_of(const char* model, const qr_int* nc, const qr_int* comps, const qr_int* iopt, const double* coef,
             const double* energyfac, const double* massfac, qr_int* thermo_opt, const qr_int* phase,
             const qr_logical* fopt1, const qr_logical* fopt2, const qr_int* gen_opt, const qr_int* msgunit,
             qr_int* ierr, qr_len model_len) {
  return Call{{model, static_cast<std::size_t>(model_len > 0 ? model_len : 0)},
              *nc,
              comps,
              iopt,
              coef,
              *energyfac,
              *massfac,
              thermo_opt,
              *phase,
              *fopt1,
              *fopt2,
              gen_opt,
              *msgunit,
              ierr};
}

void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Call& c) { Body<io::Plain>(io, w, c).run(); }
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Call& c) { Body<io::Twin>(io, w, c).run(); }

}  // namespace qrorb::turbines

using namespace qrorb;
using namespace qrorb::turbines;

// The unnamed parameters are not read but keep the argument list the host calls with. The macro
// for call_of takes its arguments from the names in scope, so renaming a parameter here or in the
// twin breaks it.
extern "C" QRORB_API void KAV_TURBRES(const char* model, const double* x, double* f, const qr_int* nc,
                                      const qr_int* comps, const qr_int* iopt, const double* coef,
                                      const double* energyfac, const double* massfac, const void*, qr_int* thermo_opt,
                                      const qr_int* phase, const qr_int*, const qr_logical* fopt1,
                                      const qr_logical* fopt2, const qr_int* gen_opt, double* tres1, double* tres2,
                                      double* fug1, double* fug2, double* kval, double* tderiv, const void*,
                                      const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  const io::Work<io::Plain> w{{tres1, tres2, nullptr}, {fug1, fug2, nullptr}, kval, nullptr, tderiv};
  residuals(io::Plain{x, f}, w, call_of(QRORB_TURB_CALL_ARGS));
}

extern "C" void G_KAV_TURBRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                              const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, const qr_int* nc,
                              const qr_int* comps, const qr_int* iopt, const double* coef, const double* energyfac,
                              const double* massfac, const void*, qr_int* thermo_opt, const qr_int* phase,
                              const qr_int*, const qr_logical* fopt1, const qr_logical* fopt2, const qr_int* gen_opt,
                              double* tres1, double* g_tres1, const qr_int* ldg_tres1, double* tres2, double* g_tres2,
                              const qr_int* ldg_tres2, double* fug1, double* g_fug1, const qr_int* ldg_fug1,
                              double* fug2, double* g_fug2, const qr_int* ldg_fug2, double* kval, double* g_kval,
                              const qr_int* ldg_kval, double* tderiv, const void*, const qr_int* msgunit,
                              qr_int* ierr, qr_len model_len) {
  twin::run(*g_p, [&] {
    // Each value array is paired with its derivative array and that array's own leading dimension;
    // mixing up two of these would misplace derivatives without changing the values.
    const io::Work<io::Twin> w{{{tres1, g_tres1, *ldg_tres1}, {tres2, g_tres2, *ldg_tres2}, {}},
                               {{fug1, g_fug1, *ldg_fug1}, {fug2, g_fug2, *ldg_fug2}, {}},
                               {kval, g_kval, *ldg_kval},
                               {},
                               tderiv};
    residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, w, call_of(QRORB_TURB_CALL_ARGS));
  });
}
