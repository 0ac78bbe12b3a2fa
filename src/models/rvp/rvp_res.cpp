// The Reid-vapour-pressure slot's residuals (KAV_RVPRES) and their derivative twin
// (G_KAV_RVPRES): one template for both. The sample's liquid volume at 32 F and 1 atm sizes the
// chamber, the air and the sample fill it, and the embedded flash at 100 F and the chamber's
// volume gives its pressure.
#include <algorithm>
#include <array>

#include "framework/twin.h"
#include "models/common/section_work.h"
#include "models/common/slot_common.h"
#include "models/common/twin_arrays.h"
#include "models/rvp/rvp_layout.h"
#include "models/rvp/rvp_test_units.h"
#include "qrorb/rvp.h"
#include "qrorb/units.h"
#include "thermo/solubility_cap.h"
#include "units/conversion.h"

namespace qrorb::rvp {
namespace {

struct Call {
  std::string_view model;
  Int pos;
  Int* row;
  Int ncomp;
  const Int* cids;
  Int n;
  const Int* cidsr;
  const Int* airmap;
  Int punit;
  Int nair;
  const double* yair;
  const Int* thermo_opt;
  Int nfw;
  bool swfw, swext;
  Int lun;
  Int* ierr;
};

template <class Io>
void rows(const Io& io, const io::Work<Io>& w, const Call& c, slots::PropIn xin, const typename Io::T* x) {
  using T = typename Io::T;
  const Int ierr_on_entry = *c.ierr;
  TestUnits u;
  if (!test_units(u)) {
    slots::units_failure(c.lun, c.model, *c.ierr);
    return;
  }
  const Int b = c.pos, n = std::max<Int>(c.n, 0), nc = std::clamp<Int>(c.ncomp, 0, n), r = *c.row;
  auto at = [&](Int offset) { return io.at(b + offset); };

  // The liquid sample at 32 F and 1 atm.
  Int failed = 0;
  {
    slots::OptionCopy opt(c.thermo_opt);
    opt.set(THERMO_OPT_LEVEL, 1);
    slots::property_call(io, opt.data(), -1, nc, c.cids, xin, xin, slots::held(&u.t32), slots::held(&u.p1), w,
                         failed);
  }
  if (failed != 0) {
    slots::thermo_failure(c.lun, c.model, *c.ierr);
    return;
  }
  Int row = r;
  io::Rows<Io> out{io, row};
  const T vl = at(kLiquidVolume), va = at(kAirVolume), mair = at(kAirMoles), vc = at(kChamberVolume);
  const T mtot = at(kTotalMoles);
  out.next(vl - io::word(w.rec[io::kLiquid], 2));
  out.next(va - kAirVolumes * vl);
  out.next(vc - kChamberVolumes * vl);
  out.next(u.vig * mair - va);
  out.next(1.0 - mtot + mair);
  out.next(at(kTemperature) - u.t100);
  out.next(mtot * at(kMolarVolume) - vc);
  T p_held(0.0);
  units::convert(u.pres, c.punit, at(kPressure), p_held, *c.ierr);
  out.next(at(kRvp) - p_held);

  // Each chamber component: the sample's share plus the air's.
  auto z = [&](Int k) { return io.at(b + 9 + k); };
  const bool disjoint = n == c.nair + nc;
  const Int m = n - nc;
  // The air's mole fraction of an air index; an index outside the air list names no air.
  auto yair = [&](Int a) { return a >= 1 && a <= c.nair ? c.yair[a - 1] : 0.0; };
  for (Int k = 1; k <= m; ++k) out.next(z(k) * mtot - yair(disjoint ? k : c.airmap[k - 1]) * mair);
  for (Int j = 1; j <= nc; ++j) {
    const Int k = m + j, a = disjoint ? 0 : c.airmap[k - 1];
    if (a != 0)
      out.next(z(k) * mtot - mair * yair(a) - x[j - 1]);
    else
      out.next(z(k) * mtot - x[j - 1]);
  }

  const bool water = c.nfw > 0;
  const models::FlashSlots s = flash_slots(b, n, water);
  // Pure water at the chamber's state: its enthalpy, volume and K-value for the flash. The
  // K-value of water alone is its fugacity coefficient, which the call gives only when it is
  // asked for: asked here, so that the flash never takes a value an earlier call left behind.
  io::Zeros<typename Io::Policy, 3> pure;
  T* wv = pure.span().data();
  if (water && c.nfw <= nc) {
    Int ignored = 0;
    slots::OptionCopy opt(c.thermo_opt);
    opt.set(THERMO_OPT_LEVEL, std::max<Int>(opt.get(THERMO_OPT_LEVEL), 4)).set(THERMO_OPT_FUGACITY, 1);
    slots::property_call(io, opt.data(), -1, 1, &c.cids[c.nfw - 1], slots::in_x(s.at.wcomp), slots::in_x(s.at.wcomp),
                         slots::in_x(b + kTemperature), slots::in_x(b + kPressure), w, ignored);
    wv[0] = io::word(w.rec[io::kLiquid], 3);
    wv[1] = io::word(w.rec[io::kLiquid], 2);
    wv[2] = io::word(w.kval, 1);
  }

  // The chamber's phases.
  {
    slots::OptionCopy opt = chamber_options(c.thermo_opt, n);
    opt.set(THERMO_OPT_LEVEL, 4).set(THERMO_OPT_FUGACITY, 1);
    slots::property_call(io, opt.data(), 0, n, c.cidsr, slots::in_x(s.at.l.comp), slots::in_x(s.at.v.comp),
                         slots::in_x(b + kTemperature), slots::in_x(b + kPressure), w, failed);
    if (failed != 0) {
      slots::thermo_failure(c.lun, c.model, *c.ierr);
      return;
    }
  }
  const Int cw = chamber_water(n, nc, c.nfw);
  if (water) thermo::cap_solubility(c.thermo_opt, at(kTemperature), io.at(s.at.l.fugc + cw - 1), wv[2], wv[2]);

  const Int row_enth = r + 8 + n + 1, row_vol = r + 8 + n + 2;
  row = r + 8 + n + 2;  // the flash block writes from the next row on

  // Pressures of the feed, the vapour, the liquid, the free water and its vapour pressure, in "PSIA"
  // with free water; as they stand without.
  io::Zeros<typename Io::Policy, 5> pressures;
  T* pres = pressures.span().data();
  pres[0] = at(kPressure), pres[1] = io.at(s.vpres), pres[2] = io.at(s.lpres);
  if (water) {
    pres[3] = io.at(s.wpres), pres[4] = io.at(s.wvp);
    for (int i = 0; i < 5; ++i) {
      const T held = pres[i];
      units::convert(u.pres, u.psia, held, pres[i], *c.ierr);
    }
  }
  Int first = 1, last = n;
  models::FlashFlags f;
  f.n = n, f.first_dist = &first, f.last_dist = &last, f.water = cw > 0 ? cw : 0;
  f.row_enth = row_enth, f.row_prop2 = row_vol;
  f.water_in_liq = c.swfw, f.lookahead = c.swext, f.murphree = false, f.fw_vle = false;
  f.msg_unit = c.lun, f.ierr = c.ierr;
  const models::FlashFeed feed{b + kTotalMoles, b + kTemperature, b + kEnthalpy, b + kMolarVolume, b + 10};
  models::embedded_flash(io, w, s, feed, f, row, pres, wv);
  // The slot is complete only when this call counted no error.
  if (*c.ierr == ierr_on_entry) *c.row = row;
}

}  // namespace
}  // namespace qrorb::rvp

using namespace qrorb;

#define QRORB_RVP_CALL                                                                                          \
  rvp::Call {                                                                                                   \
    {MODEL, static_cast<std::size_t>(MODEL_len)}, *POS, ROW, *NCOMP, CIDS, *NRVP, CIDSR, AIRMAP, *PUNIT, *NAIR, \
        YAIR, THERMO_OPT, *NFW, (*SWFW & 1) != 0, (*SWEXT & 1) != 0, *LUN, IERR                                 \
  }

extern "C" {

QRORB_API void KAV_RVPRES(const char* MODEL, const double* X, double* F, const qr_int* POS, qr_int* ROW,
                          const qr_int* NCOMP, const qr_int* CIDS, const double* XCOMP, const qr_int* NRVP,
                          const qr_int* CIDSR, const qr_int* AIRMAP, const qr_int* PUNIT, const qr_int* NAIR,
                          const double* YAIR, const qr_int* THERMO_OPT, const qr_int* NFW, const qr_logical* SWFW,
                          const qr_logical* SWEXT, const void*, double* RES1, double* RES2, double* PHI1,
                          double* PHI2, double* KVEC, double* DX, const void*, const qr_int* LUN, qr_int* IERR,
                          qr_len MODEL_len) {
  rvp::rows(io::Plain{X, F}, hydraulics::plain_work(RES1, RES2, PHI1, PHI2, KVEC, DX), QRORB_RVP_CALL,
            slots::held(XCOMP), XCOMP);
}

QRORB_API void G_KAV_RVPRES(const qr_int* g_p_, const char* MODEL, const double* X, const double* g_X,
                            const qr_int* ldg_X, double* F, double* g_F, const qr_int* ldg_F, const qr_int* POS,
                            qr_int* ROW, const qr_int* NCOMP, const qr_int* CIDS, const double* XCOMP,
                            const double* g_XCOMP, const qr_int* ldg_XCOMP, const qr_int* NRVP, const qr_int* CIDSR,
                            const qr_int* AIRMAP, const qr_int* PUNIT, const qr_int* NAIR, const double* YAIR,
                            const qr_int* THERMO_OPT, const qr_int* NFW, const qr_logical* SWFW,
                            const qr_logical* SWEXT, const void*, double* RES1, double* g_RES1,
                            const qr_int* ldg_RES1, double* RES2, double* g_RES2, const qr_int* ldg_RES2,
                            double* PHI1, double* g_PHI1, const qr_int* ldg_PHI1, double* PHI2, double* g_PHI2,
                            const qr_int* ldg_PHI2, double* KVEC, double* g_KVEC, const qr_int* ldg_KVEC, double* DX,
                            const void*, const qr_int* LUN, qr_int* IERR, qr_len MODEL_len) {
  twin::run(*g_p_, [&] {
    twin::Frame frame;
    const auto x = assay::ActiveArray(XCOMP, g_XCOMP, *ldg_XCOMP, *NCOMP).in(frame);
    rvp::rows(io::Twin{{X, g_X, *ldg_X}, {F, g_F, *ldg_F}},
              hydraulics::twin_work(RES1, g_RES1, *ldg_RES1, RES2, g_RES2, *ldg_RES2, PHI1, g_PHI1, *ldg_PHI1, PHI2,
                                    g_PHI2, *ldg_PHI2, KVEC, g_KVEC, *ldg_KVEC, DX),
              QRORB_RVP_CALL, slots::held(XCOMP, g_XCOMP, *ldg_XCOMP), x.data());
  });
}

}  // extern "C"
