// The side block's rows (KAV_HX1RES) and their derivative twin (G_KAV_HX1RES): one template for
// both. Per substream the outlet's flows, balances, properties and composition; molecular weights
// and standard volumes; flow totals; energy, pressure and temperature; the resistance law; heat
// streams; solids; the outlet flash; the saturation point; specific duties; the zone profile.
#include <cmath>
#include <string>
#include <string_view>

#include "framework/box.h"
#include "framework/guarded.h"
#include "framework/twin.h"
#include "models/common/model_io.h"
#include "models/common/unmixed_first.h"
#include "models/exchangers/side.h"
#include "models/exchangers/side_state.h"
#include "models/exchangers/zone.h"
#include "qrorb/guarded.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "startup/mixture_io.h"

namespace qrorb::exchangers {
namespace {

namespace fe = qrorb::flashent;

fe::StreamAt at(int mole, int temp, int pres, int enth, int mvol, int comp) {
  return {B(mole), B(temp), B(pres), B(enth), B(mvol), B(comp)};
}

template <class Io>
class Body {
 public:
  using T = typename Io::T;
  Body(const Io& io, const io::Work<Io>& w, const Side& s, const SideCall& c)
      : io_(io), w_(w), s_(s), c_(c), rows_{io, *c.row}, eff_(effective(s)) {}

  void run() {
    const Int n = s_.nss, sol = s_.ncomp[n];
    const bool flashed = B(kOutFlash) != 0;
    refuse_unmixed_first(flashed, sol);
    // The inlet of the rows: the saturation stream's true-species copy when the saturation
    // leaves the outlet without one.
    const bool sat_inlet = s_.sat == 2 && KAV_ISTRUE(&s_.phase, &s_.chem) != 0 &&
                           KAV_ISTRUE(&eff_.phase, &eff_.chem) == 0;
    const int in_mole = sat_inlet ? kCurSatTru : kCurInMole, in_comp = sat_inlet ? kCurSatTru + 5 : kCurInComp;
    T held_h(0.0), held_v(0.0);
    Int hrow = 0, vrow = 0;
    const Int first = first_with_components(n, s_.ncomp);
    for (Int k = 1; k <= n; ++k) {
      const Int nc = size(k);
      if (nc <= 0) continue;
      place(k);
      const bool mixed = mixed_substream(s_.ssrec, k);
      const Int ph = mixed ? eff_.phase : -4;
      const bool sub_flashed = mixed && flashed;
      rows_.next(X(kCurOutMass) - X(kCurMw) * s_.mf * X(kCurOutMole));
      if (s_.volflag > 0) rows_.next(X(kCurOutVolu) - X(kCurOutMvol) * s_.vf * X(kCurOutMole));
      rows_.next(X(kCurOutMole) - X(in_mole));
      PhaseState<Io> st{T(0.0), T(0.0)};
      if (!sub_flashed)
        st = one_phase(io_, w_, s_, ph, nc, ids(k), B(kCurOutComp), B(kCurOutTemp), B(kCurOutPres), c_, mixed);
      if (k != first) {
        rows_.next(X(kCurOutTemp) - X(kOutTemp));
        rows_.next(X(kCurOutPres) - X(kOutPres));
      }
      const Int hr = rows_.skip(), vr = rows_.skip();
      if (mixed) hrow = hr, vrow = vr;
      if (!sub_flashed) {
        rows_.at(hr, X(kCurOutEnth) - st.h);
        rows_.at(vr, X(kCurOutMvol) - st.v);
        if (mixed) held_h = st.h, held_v = st.v;
      }
      for (Int i = 0; i < nc; ++i) rows_.next(io_.at(B(kCurOutComp) + i) - io_.at(B(in_comp) + i));
    }
    for (Int k = 1; k <= n; ++k) {
      const Int nc = size(k);
      if (nc <= 0) continue;
      place(k);
      if (s_.gen[GEN_OPT_STD_VOLUME] == 1)
        rows_.next(X(kCurOutStd) -
                   startup::mixture_stdmvol(io_, nc, ids(k), B(kCurOutComp)) * X(kCurOutMole) * s_.vf);
      rows_.next(X(kCurMw) - startup::mixture_mw(io_, nc, ids(k), B(kCurOutComp)));
    }
    totals();
    T energy = sd() * X(kDuty);
    T sum(0.0);
    for (Int k = 1; k <= n; ++k) {
      if (size(k) <= 0) continue;
      place(k);
      sum = sum + (X(kCurOutMole) * X(kCurOutEnth) - X(kCurInMole) * X(kCurInEnth));
    }
    energy = energy + s_.df * sum;
    rows_.next(energy);
    rows_.next(X(kOutPres) - X(kInPres) + X(kDeltaP));
    rows_.next(X(kInTemp) - X(kOutTemp) + X(kDeltaT));
    if (s_.resist == 1) resistance();
    heat_streams();
    if (sol > 0 && s_.gen[GEN_OPT_MIX_ON] == 0) {
      const fe::SolidArgs sa{c_.row,
                             flashed ? 0 : hrow,
                             flashed ? 0 : vrow,
                             s_.nss,
                             s_.ncomp,
                             s_.ids,
                             s_.ld,
                             s_.topt,
                             at(kInMole, kInTemp, kInPres, kOutEnth, kOutMvol, kInComp),
                             solid_block(),
                             c_.ierr};
      fe::solid(io_, sa, held_h, held_v, w_.rec[io::kLiquid]);
    } else if (sol > 0 && !flashed) {
      // With mixed inlets the mixing block writes the solid's rows on the mixed stream, which
      // carries the solid's enthalpy and volume; the outlet's one-phase rows take the same blend
      // (as a flashed outlet's do), or its fluid would have to carry the solid's enthalpy too.
      blend_solid(hrow, vrow);
    }
    if (flashed) outlet_flash(hrow, vrow, sol);
    if (s_.sat > 0) saturation(sol);
    if (s_.gen[GEN_OPT_CLIPPED] == 1 && s_.gen[GEN_OPT_INLET_HEAT] > 0 && s_.gen[GEN_OPT_OUTLET_HEAT] > 0)
      rows_.next(X(kHeatPair) + X(kHeatOut));
    if (s_.specific_duty == 1) {
      rows_.next(X(kSpecMass) * X(kTotMass) - X(kDuty));
      rows_.next(X(kSpecMole) * X(kTotMole) - X(kDuty));
    }
    if (s_.zone != 0) zone::side_zone_rows(io_, w_, s_, c_);
  }

 private:
  T X(int k) const { return io_.at(B(k)); }
  Int size(Int k) const { return s_.ncomp[k - 1]; }
  const Int* ids(Int k) const { return s_.ids + (k - 1) * s_.ld; }
  double sd() const { return s_.code >= 1 ? 1.0 : -1.0; }
  void place(Int k) const { KAV_HX1IDX1(&k, &s_.nss, &s_.ssrec, &s_.volflag, s_.ncomp); }

  // Every flash of the side (the outlet, the saturation state, the zone profile's states) flashes
  // its stream's first substream and fills the enthalpy and volume rows of the one named "MIXED":
  // with another substream so named the two do not fit together. A solid blended into the outlet
  // (without inlet mixing) rewrites the MIXED substream's two rows from the first substream's
  // enthalpy and volume alike, leaving the MIXED ones in no row. Refused once per side; every row
  // is still written.
  void refuse_unmixed_first(bool outlet_flashed, Int sol) const {
    if (s_.nss < 1 || mixed_substream(s_.ssrec, 1)) return;
    const bool states_flashed = (s_.sat > 0 && B(kSatFlash) != 0) || (s_.zone != 0 && B(zone::kPointFlash) != 0);
    const bool solid_blended = sol > 0 && s_.gen[GEN_OPT_MIX_ON] == 0;
    if (!(outlet_flashed || states_flashed || solid_blended)) return;
    const std::string_view name(c_.model != nullptr ? c_.model : "",
                                c_.model != nullptr && c_.model_len > 0 ? static_cast<std::size_t>(c_.model_len) : 0);
    const std::string what = s_.code >= 1 ? "hot side" : "cold side";
    if (outlet_flashed || states_flashed) {
      models::refuse_unmixed_first(c_.lun, name, what, c_.ierr);
      return;
    }
    box::framed(c_.lun, box::kError,
                {"  Error in model " + box::quoted(name) + ".", "",
                 "  The " + what + " carries a solid, but its first", "  substream is not \"MIXED\"."});
    *c_.ierr += 1;
  }

  void totals() {
    if (with_components(s_.nss, s_.ncomp) <= 1) return;
    const bool mass = s_.basis == 1 || s_.specific_duty == 1, mole = s_.basis == 2 || s_.specific_duty == 1,
               std = s_.basis == 3;
    const int words[3] = {kCurOutMass, kCurOutMole, kCurOutStd};
    const int total[3] = {kTotMass, kTotMole, kTotStd};
    const bool on[3] = {mass, mole, std && B(kOutStd) != 0};
    for (int t = 0; t < 3; ++t) {
      if (!on[t]) continue;
      T row = X(total[t]);
      for (Int k = 1; k <= s_.nss; ++k) {
        if (size(k) <= 0) continue;
        place(k);
        row = row - X(words[t]);
      }
      rows_.next(row);
    }
    // A standard-volume total without standard-volume flows has nothing to add up: its variable
    // stays a free total, held to 0.
    if (std && B(kOutStd) == 0) rows_.next(X(kTotStd));
  }

  // The pressure drop follows the coefficient times mass flow times mean volumetric flow, each
  // flow magnitude smoothly kept from 0.
  void resistance() {
    const double e = KAV_INT2REAL(&s_.gen[GEN_OPT_EPS_PROPSET]);
    T m(0.0), q(0.0);
    for (Int k = 1; k <= s_.nss; ++k) {
      if (size(k) <= 0) continue;
      place(k);
      using std::fabs;
      const T fk = guarded::dmax(T(fabs(X(kCurOutMole))), T(0.0), e);
      m = m + X(kCurMw) * fk;
      q = q + 0.5 * (X(kCurOutMvol) + X(kCurInMvol)) * fk;
    }
    rows_.next(X(kDeltaP) - X(kResist) * s_.pf * m * q);
  }

  void heat_streams() {
    const Int h_in = s_.gen[GEN_OPT_INLET_HEAT], h_out = s_.gen[GEN_OPT_OUTLET_HEAT];
    if (s_.gen[GEN_OPT_CLIPPED] != 1 || (h_in <= 0 && h_out <= 0)) return;
    T row(0.0);
    for (Int i = 0; i < h_in; ++i) row = row + io_.at(B(kHeatIn) + i);
    row = row + sd() * X(kDuty);
    if (h_out > 0) row = row - X(kHeatOut);
    rows_.next(row);
  }

  void outlet_flash(Int hrow, Int vrow, Int sol) {
    Int pos = B(kOutFlash) - 1;
    fe::EntrainArgs a = flash_args(s_, pos, c_.row, hrow, vrow, c_.ierr);
    a.nsol = sol, a.phase = eff_.phase, a.chem = eff_.chem, a.mass = 1;
    a.solid_ids = s_.ids + s_.nss * s_.ld;  // the side's solid, after its substreams' lists
    outlet_modes(s_.gen, a.modes);
    a.feed = at(kOutMole, kOutTemp, kOutPres, kOutEnth, kOutMvol, kOutComp);
    a.solid = solid_block();
    for (int i = 0; i < 8; ++i) a.tru[i] = B(kTruOut + i);
    fe::entrain(io_, a, w_);
    if (sol > 0) blend_solid(hrow, vrow);
  }

  // The side's solid block blended into the outlet's enthalpy and volume rows.
  void blend_solid(Int hrow, Int vrow) { exchangers::blend_solid(io_, s_, hrow, vrow, B(kOutEnth), B(kOutMvol)); }

  // The saturation point: the inlet's flow and composition at the saturation temperature and the
  // outlet pressure, held a subcooling below (code 1) or a superheat above (code 2) the outlet.
  void saturation(Int sol) {
    if (s_.sat == 1)
      rows_.next(X(kOutTemp) - X(kSatTemp) + X(kSatDelta));
    else
      rows_.next(X(kOutTemp) - X(kSatTemp) - X(kSatDelta));
    rows_.next(X(kSatPres) - X(kOutPres));
    const Int hr = rows_.skip(), vr = rows_.skip();
    if (B(kSatFlash) == 0) {
      // No flash block for the side's phase: the state is that one phase, its fluid beside the
      // side's solid blended with the solid as the flashed state's is.
      const PhaseState<Io> st = one_phase(io_, w_, s_, s_.phase, size(1), ids(1), B(kTruIn + 5), B(kSatTemp),
                                          B(kSatPres), c_, true);
      rows_.at(hr, X(kSatEnth) - st.h);
      rows_.at(vr, X(kSatMvol) - st.v);
      if (sol > 0) exchangers::blend_solid(io_, s_, hr, vr, B(kSatEnth), B(kSatMvol));
      return;
    }
    Int pos = B(kSatFlash) - 1;
    fe::EntrainArgs a = state_flash_args(s_, pos, c_.row, hr, vr, c_.ierr);
    a.feed = at(kTruIn, kSatTemp, kSatPres, kSatEnth, kSatMvol, kTruIn + 5);
    true_block(kSatTru, a.tru);
    fe::entrain(io_, a, w_);
    if (sol > 0) exchangers::blend_solid(io_, s_, hr, vr, B(kSatEnth), B(kSatMvol));
  }

  const Io& io_;
  const io::Work<Io>& w_;
  const Side& s_;
  const SideCall& c_;
  io::Rows<Io> rows_;
  Effective eff_;
};

}  // namespace

void invalid_phase(const SideCall& c) {
  const std::string_view name(c.model != nullptr ? c.model : "",
                              c.model != nullptr && c.model_len > 0 ? static_cast<std::size_t>(c.model_len) : 0);
  box::framed(c.lun, box::kError,
              {"  Invalid phase detected in model " + box::shown(name) + ". ",
               "  The most likely cause is corrupted data caused", "  by a custom model.",
               "  Check that your models are configured properly."});
  *c.ierr += 1;
}

void side_rows(const io::Plain& io, const io::Work<io::Plain>& w, const Side& s, const SideCall& c) {
  Body<io::Plain>(io, w, s, c).run();
}
void side_rows(const io::Twin& io, const io::Work<io::Twin>& w, const Side& s, const SideCall& c) {
  Body<io::Twin>(io, w, s, c).run();
}

}  // namespace qrorb::exchangers

using namespace qrorb;
using namespace qrorb::exchangers;

namespace {

Side residual_side(const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp, const qr_int* ids, const qr_int* ld,
                   const qr_int* gen, qr_int* topt, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                   const qr_int* chem_rec, const qr_logical* ff1, const qr_logical* ff2, const qr_int* volflag,
                   const qr_int* code, const qr_int* sat, const qr_int* resist, const qr_int* specific_duty,
                   const qr_int* zone_opt, const qr_int* zone, const qr_int* basis, const double* pf,
                   const double* mf, const double* vf, const double* df) {
  Side s;
  s.nss = *nss, s.ssrec = *ssrec, s.ncomp = ncomp, s.ids = ids, s.ld = *ld, s.gen = gen, s.topt = topt;
  s.phase = *phase, s.nfw = *nfw, s.chem = *chem, s.chem_rec = *chem_rec, s.ff1 = *ff1, s.ff2 = *ff2;
  s.volflag = *volflag, s.code = *code, s.sat = *sat, s.resist = *resist, s.specific_duty = *specific_duty,
  s.zone_opt = *zone_opt;
  s.zone = zone::usable(*zone, -1), s.basis = *basis, s.pf = *pf, s.mf = *mf, s.vf = *vf, s.df = *df;
  return s;
}

#define QRORB_HX1_SIDE_ARGS                                                                                \
  nss, ssrec, ncomp, ids, ld, gen, topt, phase, nfw, chem, chem_rec, ff1, ff2, volflag, code, sat, resist, \
      specific_duty, zone_opt, zone, basis, pf, mf, vf, df

}  // namespace

extern "C" void KAV_HX1RES(const char* model, const double* x, double* f, QRORB_HX1_SIDE_PARAMS, double* rec_l,
                           double* rec_v, double* rec_w, double* phi_l, double* phi_v, double* phi_w, double* kval,
                           double* dslot, double* chemwork, const void*, const qr_int* lun, qr_int* ierr,
                           qr_len model_len) {
  const Side s = residual_side(QRORB_HX1_SIDE_ARGS);
  const SideCall c{model, model_len, row, lun != nullptr ? *lun : 6, ierr};
  const io::Work<io::Plain> w = streams::plain_work(rec_l, rec_v, rec_w, phi_l, phi_v, phi_w, kval, dslot, chemwork);
  side_rows(io::Plain{x, f}, w, s, c);
}

extern "C" void G_KAV_HX1RES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                             const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, QRORB_HX1_SIDE_PARAMS,
                             double* rec_l, double* g_rec_l, const qr_int* ldg_rec_l, double* rec_v, double* g_rec_v,
                             const qr_int* ldg_rec_v, double* rec_w, double* g_rec_w, const qr_int* ldg_rec_w,
                             double* phi_l, double* g_phi_l, const qr_int* ldg_phi_l, double* phi_v, double* g_phi_v,
                             const qr_int* ldg_phi_v, double* phi_w, double* g_phi_w, const qr_int* ldg_phi_w,
                             double* kval, double* g_kval, const qr_int* ldg_kval, double* dslot, double* chemwork,
                             double* g_chemwork, const qr_int* ldg_chemwork, const void*, const qr_int* lun,
                             qr_int* ierr, qr_len model_len) {
  twin::run(*g_p, [&] {
    const Side s = residual_side(QRORB_HX1_SIDE_ARGS);
    const SideCall c{model, model_len, row, lun != nullptr ? *lun : 6, ierr};
    const io::Work<io::Twin> w = streams::twin_work(rec_l, g_rec_l, ldg_rec_l, rec_v, g_rec_v, ldg_rec_v, rec_w,
                                                    g_rec_w, ldg_rec_w, phi_l, g_phi_l, ldg_phi_l, phi_v, g_phi_v,
                                                    ldg_phi_v, phi_w, g_phi_w, ldg_phi_w, kval, g_kval, ldg_kval,
                                                    dslot, chemwork, g_chemwork, ldg_chemwork);
    side_rows(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, w, s, c);
  });
}
