// The pump's residuals (KAV_PUMPRES) and their derivative twin (G_KAV_PUMPRES): one template for
// both. The short form: one liquid substream, curves at fixed coefficients. The full form: inlet
// mixing, the inlet volumetric flow, per-substream balances, energy, pressure and temperature
// rises, the affinity-scaled curves, the suction-head block with its own flash, the power and work
// rows, solids and the outlet flash.
#include <span>

#include "flashent/entry.h"
#include "flashent/fluid_part.h"
#include "models/drives/pump_curves.h"
#include "models/drives/pump_internal.h"
#include "qrorb/inquiries.h"
#include "qrorb/pump.h"
#include "startup/mixture_io.h"
#include "thermo/property_io.h"

namespace qrorb::drives::pump {
namespace {

namespace fe = qrorb::flashent;
using io::Rows;
using io::Work;

enum Curve : int { kEfficiency = 0, kHeadCurve = 1, kNpsh = 2 };

CurveCall curve_call(const Call& c, qr_int form, const char* what, bool both_units) {
  CurveCall k;
  k.form = form, k.what = what, k.model = std::string_view(c.model, c.model_len > 0 ? c.model_len : 0);
  k.lun1 = c.lun1, k.lun2 = c.lun2, k.both_units = both_units, k.ierr = c.ierr;
  return k;
}

qr_int points(qr_int form) { return form < 0 ? -form : 0; }

fe::StreamAt at(int mole, int temp, int pres, int enth, int mvol, int comp) {
  return {W(mole), W(temp), W(pres), W(enth), W(mvol), W(comp)};
}
fe::SolidBlockAt solid_block() {
  return {W(kSolFrac), W(kSolMole), W(kSolTemp), W(kSolPres), W(kSolEnth), W(kSolMvol), W(kSolComp), W(kSolSum)};
}

template <class Io>
class Body {
 public:
  using T = typename Io::T;
  Body(const Io& io, const Work<Io>& w, const CurveWork<Io>& cw, const Call& c)
      : io_(io), w_(w), cw_(cw), c_(c), in_(io), rows_{io, row_} {}

  void run() {
    place();
    if (c_.gen_opt[GEN_OPT_CLIPPED] == 0)
      short_form();
    else
      full_form();
  }

 private:
  T X(int k, qr_int i = 0) { return io_.at(W(k) + i); }
  qr_int size(qr_int j) const { return c_.ncomp[j - 1]; }
  const qr_int* ids(qr_int j) const { return c_.ids + (j - 1) * c_.ld; }

  void place() {
    qr_int p = 0;
    KAV_PUMPIDX(&p, &c_.nss, &c_.ssrec, c_.ncomp, c_.inlet_counts, c_.inlet_ids, &c_.ld, c_.thermo_opt, c_.phase,
                &c_.nfw, &c_.chem, &c_.chem_rec, c_.gen_opt, &c_.volflag, &c_.speedflag, &c_.nocurve, &c_.eff_form,
                &c_.head_form, &c_.npsh_form, &c_.suction, &c_.suction_phase, &c_.suction_nfw, &c_.line_area,
                &c_.extra_head);
  }
  // A property call into the liquid and vapour records. Its errors are added to the host's count:
  // the property interface's first call clears the count it is handed.
  void property_call(qr_int phase, qr_int n, const qr_int* list, qr_int comp, qr_int t, qr_int p) {
    qr_int errors = 0;
    thermo::property_call(io_, c_.thermo_opt, phase, n, list, comp, comp, t, p, w_.rec[io::kLiquid],
                          w_.rec[io::kVapour], w_.phi[io::kLiquid], w_.phi[io::kVapour], w_.kval, w_.dslot, errors);
    *c_.ierr += errors;
  }
  // The same call at the fluid the solid of nsol components solid_ids leaves of the composition
  // at comp (flashent/fluid_part.h): the whole composition where nsol is 0.
  void fluid_property_call(qr_int phase, qr_int n, const qr_int* list, qr_int comp, qr_int t, qr_int p, qr_int nsol,
                           const qr_int* solid_ids) {
    qr_int errors = 0;
    fe::fluid_property_call(io_, c_.thermo_opt, phase, n, list, comp, t, p, nsol, solid_ids, w_, errors);
    *c_.ierr += errors;
  }
  void point_at(qr_int j) { KAV_PUMPIDX1(&j, &c_.nss, &c_.ssrec, c_.ncomp, nullptr, nullptr); }

  // The host's curve arrays as values of the scalar type.
  const T* coef(int k) { return in_.of(cw_.coef[k], 1, 4); }
  const T* vals(int k, qr_int form) { return in_.of(cw_.vals[k], 1, points(form)); }
  const T* slopes(int k, qr_int form) { return in_.of(cw_.slopes[k], 1, points(form)); }

  void short_form() {
    *c_.phase = -1;
    const qr_int c1 = size(1);
    property_call(*c_.phase, c1, c_.ids, W(kOutComp), W(kOutTemp), W(kOutPres));
    const T H = io::word(w_.rec[io::kLiquid], 3), V = io::word(w_.rec[io::kLiquid], 2);
    rows_.next(X(kOutMass) - c_.massf * X(kMw) * X(kOutMole));
    rows_.next(X(kOutVolu) - c_.volf * X(kOutMole) * X(kOutMvol));
    rows_.next(X(kOutMole) - X(kInMole));
    rows_.next((X(kOutMole) * X(kOutEnth) - X(kInEnth) * X(kInMole)) * c_.enthf - X(kShaftPower));
    rows_.next(X(kOutPres) - X(kInPres) - X(kDeltaP));
    rows_.next(X(kOutEnth) - H);
    rows_.next(X(kOutMvol) - V);
    for (qr_int i = 0; i < c1; ++i) rows_.next(X(kOutComp, i) - X(kInComp, i));
    rows_.next(X(kMw) - startup::mixture_mw(io_, c1, c_.ids, W(kOutComp)));
    rows_.next(X(kOutTemp) - X(kInTemp) - X(kDeltaT));
    rows_.next(0.01 * X(kShaftPower) * X(kEff) - c_.pressf * X(kOutVolu) * X(kDeltaP));
    // Each curve call ends the routine when it counted an error of its own.
    qr_int before = *c_.ierr;
    const T e = efficiency(curve_call(c_, c_.eff_form, "efficiency", true), coef(kEfficiency),
                           vals(kEfficiency, c_.eff_form), c_.eff_x, slopes(kEfficiency, c_.eff_form), X(kOutVolu),
                           X(kSpeed));
    if (*c_.ierr != before) return;
    rows_.next(X(kEff) - e - X(kEffOffset));
    before = *c_.ierr;
    const T h = head(curve_call(c_, c_.head_form, "head", true), coef(kHeadCurve), vals(kHeadCurve, c_.head_form),
                     c_.head_x, slopes(kHeadCurve, c_.head_form), X(kOutVolu), X(kSpeed), X(kScale));
    if (*c_.ierr != before) return;
    rows_.next(X(kHead) - h - X(kHeadOffset));
    rows_.next(0.01 * X(kShaftPower) * X(kEff) - c_.headf * X(kOutMass) * X(kHead));
  }

  // One affinity-scaled curve of the full form: its cubic coefficients from the model variables
  // (coefficient i times the flow scale to the power i, times the value scale) into the host's
  // array, then the curve at the flow of its basis.
  T scaled_curve(int k, qr_int form, qr_int basis, int c0, double flow_scale, double value_scale, int expo_word,
                 double expo_fixed, const char* what) {
    const T* coefs = coef(k);
    io::Zeros<typename Io::Policy, 4> made;
    if (form == 1) {
      const double g = flow_scale, l = value_scale;
      const T cs[4] = {X(c0) * l, l * g * X(c0 + 1), l * (g * g) * X(c0 + 2), l * (g * g * g) * X(c0 + 3)};
      for (int i = 0; i < 4; ++i) {
        made.span()[static_cast<std::size_t>(i)] = cs[i];
        io::set(cw_.coef[k], i + 1, cs[i]);
      }
      coefs = made.span().data();
    }
    const bool s1 = c_.speedflag == 1;
    const T flow = basis == 1 ? X(kOutMass) : X(kInVolu);
    const T nref = s1 ? X(kRefSpeed) : X(kSpeed);
    const T expo = s1 ? X(expo_word) : T(expo_fixed);
    return affinity_curve(curve_call(c_, form, what, false), coefs, vals(k, form), knots(k), slopes(k, form), flow,
                          X(kSpeed), nref, X(kScale), X(kScale), expo);
  }
  const double* knots(int k) const { return k == kEfficiency ? c_.eff_x : k == kHeadCurve ? c_.head_x : c_.npsh_x; }

  void full_form() {
    const Shape s = shape(c_.gen_opt, c_.nocurve, c_.speedflag, c_.eff_form, c_.head_form, c_.npsh_form, c_.suction,
                          c_.line_area, c_.extra_head);
    const qr_int c1 = size(1), cs = c_.ncomp[c_.nss];
    // Flashed: a phase code that asks for it and a flash block placed for it.
    const bool flashed = KAV_ISFLASH(c_.phase, &c_.nfw, &c_.chem) != 0 && W(kOutVfracx) != 0;
    // The pump's own solid block (without mixed inlets, whose block holds the solid instead).
    const bool own_solid = cs > 0 && c_.gen_opt[GEN_OPT_MIX_ON] == 0;
    T held_h(0.0), held_v(0.0);
    qr_int hrow = 0, vrow = 0;

    qr_int mixpos = 0;
    fe::MixArgs m;
    m.nss = c_.nss, m.class_rec = c_.ssrec, m.solid_flag = 1, m.ld = c_.ld, m.counts = c_.inlet_counts;
    m.ids = c_.inlet_ids, m.thermo_opt = c_.thermo_opt, m.gen_opt = c_.gen_opt, m.pos = &mixpos;
    m.mixpos = W(kInMole), m.row = &row_, m.ierr = c_.ierr;
    fe::mix(io_, m, w_);

    rows_.next(X(kInVolu) - X(kInMole) * X(kInMvol) * c_.volf);
    for (qr_int j = 1; j <= c_.nss; ++j) {
      const qr_int n = size(j);
      if (n <= 0) continue;
      point_at(j);
      const bool mixed = mixed_substream(c_.ssrec, j);
      const qr_int ph = mixed ? *c_.phase : -4;
      const T mw = startup::mixture_mw(io_, n, ids(j), W(kCurOutComp));
      rows_.next(X(kCurOutMass) - mw * c_.massf * X(kCurOutMole));
      rows_.next(X(kCurOutVolu) - X(kCurOutMvol) * c_.volf * X(kCurOutMole));
      rows_.next(X(kCurOutMole) - X(kCurInMole));
      if (j > 1) {
        rows_.next(X(kCurOutTemp) - X(kOutTemp));
        rows_.next(X(kCurOutPres) - X(kOutPres));
      }
      const bool sub_flashed = mixed && flashed;
      // The "MIXED" substream's enthalpy and volume, which the solid block blends with the solid at
      // its share, are the fluid's the solid leaves, as the outlet's flash splits it: at the whole
      // composition the solid's components would count twice, in the fluid and in the solid.
      const qr_int nsol = mixed && own_solid ? cs : 0;
      if (!sub_flashed)
        fluid_property_call(ph, n, ids(j), W(kCurOutComp), W(kCurOutTemp), W(kCurOutPres), nsol,
                            c_.ids + c_.nss * c_.ld);
      const qr_int hr = rows_.skip(), vr = rows_.skip();
      if (mixed) hrow = hr, vrow = vr;
      if (!sub_flashed) {
        const int slot = thermo::filled_record(ph);
        const T h = io::word(w_.rec[slot], 3), v = io::word(w_.rec[slot], 2);
        rows_.at(hr, X(kCurOutEnth) - h);
        rows_.at(vr, X(kCurOutMvol) - v);
        if (mixed) held_h = h, held_v = v;
      }
      for (qr_int i = 0; i < n; ++i) rows_.next(X(kCurOutComp, i) - X(kCurInComp, i));
    }
    rows_.next(X(kMw) - startup::mixture_mw(io_, c1, c_.ids, W(kOutComp)));
    T energy = -X(kShaftPower);
    for (qr_int j = 1; j <= c_.nss; ++j) {
      if (size(j) <= 0) continue;
      point_at(j);
      energy = energy + c_.enthf * (X(kCurOutEnth) * X(kCurOutMole) - X(kCurInMole) * X(kCurInEnth));
    }
    rows_.next(energy);
    rows_.next(X(kOutPres) - X(kInPres) - X(kDeltaP));
    rows_.next(X(kOutTemp) - X(kInTemp) - X(kDeltaT));
    rows_.next(X(kHydPower) - c_.pressf * X(kInVolu) * X(kDeltaP));
    rows_.next(X(kOutPres) - X(kRatio) * X(kInPres));

    if (s.fe != 0) {
      const T e = scaled_curve(kEfficiency, s.fe, c_.eff_basis, kEffC0, c_.eff_scale, 1.0, kEffExpo, 1.0,
                               "efficiency");
      rows_.next(X(kEff) - e - X(kEffOffset));
    }
    if (s.fh != 0) {
      const T h = scaled_curve(kHeadCurve, s.fh, c_.head_basis, kHeadC0, c_.head_flow_scale, c_.head_scale, kHeadExpo,
                               2.0, "head");
      rows_.next(X(kHead) - h - X(kHeadOffset));
    }
    if (s.ft != 0) {
      const T r = scaled_curve(kNpsh, s.ft, c_.npsh_basis, kNpshC0, c_.npsh_flow_scale, c_.npsh_scale, kHeadExpo, 2.0,
                               "head");
      rows_.next(X(kNpshReq) - r);
    }
    if (s.suction) suction_block(s);
    power_rows();
    const WorkStreams ws = work_streams(c_.gen_opt);
    T work = X(kWorkTotal) - X(kDrivePower);
    for (qr_int i = 0; i < ws.in; ++i) work = work - X(kWorkIn, i);
    rows_.next(work);
    if (ws.out > 0) rows_.next(X(kWorkOut) - X(kWorkTotal));

    if (own_solid) {
      const fe::SolidArgs sa{&row_,
                             flashed ? 0 : hrow,
                             flashed ? 0 : vrow,
                             c_.nss,
                             c_.ncomp,
                             c_.ids,
                             c_.ld,
                             c_.thermo_opt,
                             at(kInMole, kInTemp, kInPres, kOutEnth, kOutMvol, kInComp),
                             solid_block(),
                             c_.ierr};
      fe::solid(io_, sa, held_h, held_v, w_.rec[io::kLiquid]);
    }
    if (flashed) {
      outlet_flash(hrow, vrow);
      if (cs > 0) {
        const fe::AdjustArgs a{hrow, vrow, c_.chem, at(kOutMole, kOutTemp, kOutPres, kOutEnth, kOutMvol, kOutComp),
                               solid_block()};
        fe::adjust(io_, a);
      }
    }
  }

  fe::EntrainArgs flash_args(qr_int& pos, qr_int h, qr_int v) const {
    fe::EntrainArgs a;
    a.pos = &pos, a.row = &row_, a.h_row = h, a.v_row = v;
    a.ncomp = c_.ncomp, a.ids = c_.ids, a.ld = c_.ld, a.nsol = c_.ncomp[c_.nss];
    a.solid_ids = c_.ids + c_.nss * c_.ld;  // after every substream, the suction's flash of the first alone too
    a.thermo_opt = c_.thermo_opt, a.gen_opt = c_.gen_opt, a.chem = c_.chem, a.chem_rec = c_.chem_rec;
    a.ff1 = c_.ff1, a.ff2 = c_.ff2, a.water_flag = 0, a.volume = c_.volflag, a.fm = c_.massf, a.fv = c_.volf;
    a.solid = solid_block();
    a.ierr = c_.ierr;
    return a;
  }

  // The inlet flashed at the suction flash pressure (property level 4), then the available
  // suction head and its margin over the required one.
  void suction_block(const Shape& s) {
    const qr_int hs = rows_.skip(), vs = rows_.skip();
    if (W(kSucVfracx) == 0) {
      // No flash block for this phase: the feed is one phase at the flash pressure.
      const SuctionLevel level(c_.thermo_opt);
      property_call(c_.suction_phase, size(1), c_.ids, W(kTruInComp), W(kTruInMole + 1), W(kSucPres));
      const int slot = thermo::filled_record(c_.suction_phase);
      rows_.at(hs, X(kSucEnth) - io::word(w_.rec[slot], 3));
      rows_.at(vs, X(kSucMvol) - io::word(w_.rec[slot], 2));
    } else {
      const SuctionLevel level(c_.thermo_opt);
      qr_int pos = W(kSucVfracx) - 1;
      fe::EntrainArgs a = flash_args(pos, hs, vs);
      a.nss = 1, a.phase = c_.suction_phase, a.nfw = c_.suction_nfw, a.mass = 0;
      a.feed = at(kTruInMole, kTruInMole + 1, kSucPres, kSucEnth, kSucMvol, kTruInComp);
      const int tru[8] = {kSucTruMole,     kSucTruMole,     kSucTruMole,     kSucTruMole + 1,
                          kSucTruMole + 2, kSucTruMole + 3, kSucTruMole + 4, kSucTruComp};
      for (int i = 0; i < 8; ++i) a.tru[i] = W(tru[i]);
      fe::entrain(io_, a, w_);
    }
    T avail = X(kNpshAvail) - (X(kInPres) - X(kSucPres)) * X(kInMvol) / X(kMw);
    if (s.area) {
      const T u = X(kInVolu) / X(kLineArea);
      avail = avail - 0.5 * (u * u);
    }
    if (s.extra) avail = avail - X(kExtraHead);
    rows_.next(avail);
    if (s.ft != 0) rows_.next(X(kNpshAvail) - X(kNpshReq) - X(kNpshMargin));
  }

  void power_rows() {
    const T drive = X(kDrivePower), shaft = X(kShaftPower), hyd = X(kHydPower), eff = X(kEff), de = X(kDriveEff);
    if (c_.gen_opt[GEN_OPT_CLIPPED] == 1 && c_.powerflag == 1) {
      rows_.next(drive - de * shaft);
      rows_.next(eff * hyd - shaft);
    } else if (c_.gen_opt[GEN_OPT_CLIPPED] == 1) {
      rows_.next(drive * de - shaft);
      rows_.next(hyd - shaft * eff);
    } else {
      rows_.next(shaft - 0.01 * drive * de);
      rows_.next(hyd - 0.01 * eff * shaft);
    }
    rows_.next(hyd - X(kOutMass) * X(kHead) * c_.headf);
  }

  void outlet_flash(qr_int hrow, qr_int vrow) {
    qr_int pos = W(kOutVfracx) - 1;
    fe::EntrainArgs a = flash_args(pos, hrow, vrow);
    a.nss = c_.nss, a.phase = *c_.phase, a.nfw = c_.nfw, a.mass = 1;
    const Modes m = outlet_modes(c_.gen_opt);
    for (int i = 0; i < 6; ++i) a.modes[i] = m.m[i];
    a.feed = at(kOutMole, kOutTemp, kOutPres, kOutEnth, kOutMvol, kOutComp);
    for (int i = 0; i < 8; ++i) a.tru[i] = W(kTruOutMass + i);
    fe::entrain(io_, a, w_);
  }

  const Io& io_;
  const Work<Io>& w_;
  const CurveWork<Io>& cw_;
  const Call& c_;
  io::Inputs<typename Io::Policy> in_;
  mutable qr_int row_ = 0;
  Rows<Io> rows_;
};

}  // namespace

void residuals(const io::Plain& io, const Work<io::Plain>& w, const CurveWork<io::Plain>& cw, const Call& c) {
  Body<io::Plain>(io, w, cw, c).run();
}
void residuals(const io::Twin& io, const Work<io::Twin>& w, const CurveWork<io::Twin>& cw, const Call& c) {
  Body<io::Twin>(io, w, cw, c).run();
}

}  // namespace qrorb::drives::pump

using namespace qrorb;
namespace dp = qrorb::drives::pump;

extern "C" QRORB_API void KAV_PUMPRES(const char* model, const double* x, double* f, QRORB_PUMP_PARAMS,
                                      const qr_int* lun1, const qr_int* lun2, qr_int* ierr, qr_len model_len) {
  const dp::Call c = QRORB_PUMP_CALL(model, model_len);
  const io::Work<io::Plain> w{{rec1, rec2, rec3}, {phi1, phi2, phi3}, kval, chemwork, dslot};
  // The tables are read, never written: the work's array type serves both directions.
  const dp::CurveWork<io::Plain> cw{{eff_c, head_c, npsh_c},
                                    {const_cast<double*>(eff_f), const_cast<double*>(head_f),
                                     const_cast<double*>(npsh_f)},
                                    {const_cast<double*>(eff_d), const_cast<double*>(head_d),
                                     const_cast<double*>(npsh_d)}};
  dp::residuals(io::Plain{x, f}, w, cw, c);
  (void)unused30, (void)unused31;
}
