// The flange's residuals (KAV_FLNGRES) and their derivative twin (G_KAV_FLNGRES): one template
// for both. The unit numbers are looked up on every call; then the rows of the instance's type:
// unit conversions between the two sides with the pressure and enthalpy offsets, and for a SELVA
// model the ORB stream's mass and volume flows, its property rows or the embedded flash block.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "flash/flash_io.h"
#include "framework/box.h"
#include "models/common/model_io.h"
#include "models/streams/flng_internal.h"
#include "qrorb/flash.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "thermo/option_words.h"
#include "thermo/solubility_cap.h"

namespace qrorb::streams::flange {
namespace {

// The unit numbers of one call: the SI units by name and the internal unit of each class.
struct Units {
  qr_int k = 0, psia = 0, pa = 0, kmols = 0, jkmol = 0, m3kmol = 0;
  qr_int t_int = 0, p_int = 0, n_int = 0, h_int = 0, v_int = 0;
};

// Looks every unit up again (the numbers found last time serve as hints only); false when any
// look-up failed.
bool look_up(Units& u) {
  static qr_int hint[6] = {};
  const std::array<std::string_view, 6> names = {"K", "PSIA", "PA", "KMOL/S", "j/kmol", "m3/kmol"};
  qr_int err = 0;
  for (std::size_t i = 0; i < names.size(); ++i)
    KAV_EUCINDEX(names[i].data(), &hint[i], &err, static_cast<qr_len>(names[i].size()));
  u.k = hint[0], u.psia = hint[1], u.pa = hint[2], u.kmols = hint[3], u.jkmol = hint[4], u.m3kmol = hint[5];
  const std::array<std::string_view, 5> classes = {"F", "PSIA", "KMOL/S", "j/kmol", "m3/kmol"};
  qr_int* to[5] = {&u.t_int, &u.p_int, &u.n_int, &u.h_int, &u.v_int};
  for (std::size_t i = 0; i < classes.size(); ++i) {
    char shown[16];
    KAV_EUCDEF(classes[i].data(), shown, to[i], &err, static_cast<qr_len>(classes[i].size()), sizeof shown);
  }
  return err == 0;
}

// The residuals' boxes; each adds 1 to the count.
void fail(const Call& c, const std::vector<std::string>& lines) {
  box::framed(c.msgunit, box::kError, lines);
  *c.ierr += 1;
}
void unit_failure(const Call& c) {
  fail(c,
       {"  In Stream model " + box::shown(c.model) + ".", "  Getting default engineering units for initialization "});
}
void property_failure(const Call& c) {
  fail(c, {" In model " + box::quoted(c.model) + " thermodynamic property calculations", "",
           " Model calculations cannot continue."});
}
void invalid_phase(const Call& c) {
  fail(c, {"  Invalid phase detected in model " + box::shown(c.model) + ". ",
           "  The most likely cause is corrupted data caused", "  by a custom model.",
           "  Check that your models are configured properly."});
}

// The flash block's integer arguments.
struct FlashArgs {
  qr_int first_dist, last_dist, h_row, v_row, efficiency, fw_vle;
};

// The embedded flash block of a SELVA model, its rows from the counter on: the ORB stream's feed,
// the phase slots of the layout, the pressures in "PSIA", the property call's records and, with
// free water, the water values kept from its own call.
template <class Io>
void flash_rows(const Io& io, const Work<Io>& w, const Call& c, const Layout& p, FlashArgs& a, qr_int& row,
                const typename Io::T* pr, const typename Io::T* water) {
  flash::Block<typename Io::T> b;
  b.nc = c.n;
  b.first_dist = &a.first_dist;
  b.last_dist = &a.last_dist;
  b.water = c.nfw;
  b.row_enth = a.h_row;
  b.row_prop2 = a.v_row;
  b.row = &row;
  b.water_in_liq = (c.wsolflg & 1) != 0;
  b.lookahead = (c.extflash & 1) != 0;
  b.murphree = a.efficiency == 1;
  b.fw_vle = a.fw_vle == 1;
  b.msg_unit = c.msgunit;
  b.ierr = c.ierr;
  flash::BlockAt at;
  at.feed_mole = p.o_mole, at.feed_temp = p.o_temp, at.feed_enth = p.o_enth, at.feed_mvol = p.o_mvol;
  at.feed_comp = p.o_comp;
  at.vfrac = p.vfrac, at.feff = p.feff;
  at.v = {p.v.mole, p.v.temp, p.v.enth, p.v.mvol, p.v.comp, p.v.sum, p.v.fugc};
  at.l = {p.l.mole, p.l.temp, p.l.enth, p.l.mvol, p.l.comp, p.l.sum, p.l.fugc};
  at.wmole = p.wmole, at.wtemp = p.wtemp, at.wenth = p.wenth, at.wmvol = p.wmvol, at.wcomp = p.wcomp;
  at.wfrac = p.wfrac, at.mvapf = p.mvapf;
  flash::block_rows(io, b, at, {pr, w.rec[kLiquid], w.rec[kVapour], w.phi[kLiquid], w.phi[kVapour], water});
}

// ORB model types: the SELVA side is the ORB side less the offsets.
template <class Io>
void orb_rows(const Io& io, Rows<Io>& rows, const Call& c, const Layout& p, const Units& u) {
  using T = typename Io::T;
  const T mole = io.at(p.o_mole);
  auto from_si = [&](qr_int pos, qr_int from, qr_int to) { return convert(from, to, io.at(pos), *c.ierr); };
  if (c.fltype == 1) {
    for (qr_int i = 1; i <= c.n; ++i)
      rows.next(io.at(p.s_comp + i - 1) - convert(u.n_int, u.kmols, T(mole * io.at(p.o_comp + i - 1)), *c.ierr));
    rows.next(io.at(p.s_flow) - convert(u.n_int, u.kmols, mole, *c.ierr));
    rows.next(from_si(p.s_enth, u.jkmol, u.h_int) - io.at(p.o_enth) + io.at(p.denth));
    rows.next(from_si(p.s_pres, u.pa, u.p_int) - io.at(p.o_pres) + io.at(p.dpres));
    rows.next(from_si(p.s_temp, u.k, u.t_int) - io.at(p.o_temp));
    return;
  }
  rows.next(io.at(p.s_flow) - convert(u.n_int, u.kmols, mole, *c.ierr));
  rows.next(from_si(p.s_temp, u.k, u.t_int) - io.at(p.o_temp));
  rows.next(from_si(p.s_pres, u.pa, u.p_int) - io.at(p.o_pres) + io.at(p.dpres));
  rows.next(from_si(p.s_enth, u.jkmol, u.h_int) - io.at(p.o_enth) + io.at(p.denth));
  rows.next(from_si(p.s_mvol, u.m3kmol, u.v_int) - io.at(p.o_mvol));
  for (qr_int i = 1; i <= c.n; ++i) rows.next(io.at(p.s_comp + i - 1) - io.at(p.o_comp + i - 1));
}

// The ORB stream's mass-flow and volume-flow rows of the SELVA model types.
template <class Io>
void flow_rows(const Io& io, Rows<Io>& rows, const Call& c, const Layout& p) {
  const auto mole = io.at(p.o_mole);
  const auto mw = startup::mixture_mw(io, c.n, c.comps, p.o_comp);
  rows.next(io.at(p.o_mass) - mw * c.massfac * mole);
  if (c.volunit > 0) rows.next(io.at(p.o_volu) - c.volfac * mole * io.at(p.o_mvol));
}

// Model type SELVA with the FRACTION form: the ORB side is the SELVA side less the offsets.
template <class Io>
void selva_fraction_rows(const Io& io, Rows<Io>& rows, const Call& c, const Layout& p, const Units& u) {
  auto from_si = [&](qr_int pos, qr_int from, qr_int to) { return convert(from, to, io.at(pos), *c.ierr); };
  flow_rows(io, rows, c, p);
  rows.next(from_si(p.s_flow, u.kmols, u.n_int) - io.at(p.o_mole));
  rows.next(from_si(p.s_temp, u.k, u.t_int) - io.at(p.o_temp));
  rows.next(from_si(p.s_pres, u.pa, u.p_int) - io.at(p.o_pres) - io.at(p.dpres));
  rows.next(from_si(p.s_enth, u.jkmol, u.h_int) - io.at(p.o_enth) - io.at(p.denth));
  rows.next(from_si(p.s_mvol, u.m3kmol, u.v_int) - io.at(p.o_mvol));
  for (qr_int i = 1; i <= c.n; ++i) rows.next(io.at(p.s_comp + i - 1) - io.at(p.o_comp + i - 1));
}

// Model type SELVA with the FLOW form: property calls, then the rows and the flash block.
template <class Io>
void selva_flow_rows(const Io& io, const Work<Io>& w, Rows<Io>& rows, qr_int& row, const Call& c, const Layout& p,
                     const Units& u) {
  using T = typename Io::T;
  qr_int perr = 0;
  // Water's position must lie in the list; one outside it is left to the flash block's own box.
  const bool water = c.nfw > 0 && c.nfw <= c.n && p.flash;
  // The property call with two compositions (positions), into the instance's records.
  auto props = [&](qr_int code, qr_int n, const qr_int* ids, qr_int c1, qr_int c2) {
    qrorb::thermo::property_call(io, c.thermo_opt, code, n, ids, c1, c2, p.o_temp, p.o_pres, w.rec[kLiquid],
                                 w.rec[kVapour], w.phi[kLiquid], w.phi[kVapour], w.kval, w.dslot, perr);
  };
  io::Zeros<Io, 3> water_zeros;  // water liquid enthalpy, molar volume and K-value
  const std::span<T> water_props = water_zeros.span();
  if (water) {
    // Pure water as a liquid at the ORB stream's temperature and pressure.
    props(-1, 1, &c.comps[c.nfw - 1], p.wcomp, p.wcomp);
    water_props[0] = io::word(w.rec[kLiquid], 3);
    water_props[1] = io::word(w.rec[kLiquid], 2);
    water_props[2] = io::word(w.kval, 1);
  }
  if (p.flash)
    props(c.phase, c.n, c.comps, p.l.comp, p.v.comp);
  else
    props(c.phase, c.n, c.comps, p.o_comp, p.o_comp);
  if (perr != 0) {
    property_failure(c);
    return;
  }
  if (water) {
    T r = water_props[2];
    qrorb::thermo::cap_solubility(c.thermo_opt, io.at(p.o_temp), io.at(p.l.fugc + c.nfw - 1), r, water_props[2]);
  }

  auto from_si = [&](qr_int pos, qr_int from, qr_int to) { return convert(from, to, io.at(pos), *c.ierr); };
  const T mole = io.at(p.o_mole);
  flow_rows(io, rows, c, p);
  rows.next(io.at(p.s_flow) - convert(u.n_int, u.kmols, mole, *c.ierr));
  rows.next(from_si(p.s_enth, u.jkmol, u.h_int) - io.at(p.denth) - io.at(p.o_enth));
  rows.next(from_si(p.s_pres, u.pa, u.p_int) - io.at(p.dpres) - io.at(p.o_pres));
  if (c.phase != 1 && c.phase != -1 && !p.flash) {
    invalid_phase(c);
    return;
  }
  const qr_int h_row = rows.skip(), v_row = rows.skip();
  if (!p.flash) {
    const int slot = c.phase == 1 ? kVapour : kLiquid;
    rows.at(h_row, io.at(p.o_enth) - io::word(w.rec[slot], 3));
    rows.at(v_row, io.at(p.o_mvol) - io::word(w.rec[slot], 2));
  }
  for (qr_int i = 1; i <= c.n; ++i)
    rows.next(io.at(p.s_comp + i - 1) - convert(u.n_int, u.kmols, T(mole * io.at(p.o_comp + i - 1)), *c.ierr));
  if (!p.flash) return;

  // The flash block works with pressures in "PSIA": converted with free water, as they stand
  // otherwise (the water slot's two pressures are then unused cells).
  T pr[5] = {io.at(p.o_pres), io.at(p.v.pres), io.at(p.l.pres), T(0.0), T(0.0)};
  if (c.nfw > 0) {
    pr[3] = io.at(p.wpres);
    pr[4] = io.at(p.wvp);
    for (T& q : pr) q = convert(u.p_int, u.psia, q, *c.ierr);
  }
  FlashArgs a{c.thermo_opt[THERMO_OPT_DIST_FIRST - 1],
              c.thermo_opt[THERMO_OPT_DIST_LAST - 1],
              h_row,
              v_row,
              c.gen_opt[GEN_OPT_FLASH_EFF],
              c.gen_opt[GEN_OPT_FREE_WATER_VLE]};
  ++row;  // the flash block's counter names the next row to write
  flash_rows(io, w, c, p, a, row, pr, water_props.data());
}

template <class Io>
void flange_rows(const Io& io, const Work<Io>& w, const Call& c) {
  Units u;
  if (!look_up(u)) {
    unit_failure(c);
    return;
  }
  if (!valid_type(c.fltype) || c.n < 0) return;
  const Layout p = layout(c.fltype, c.n, c.volunit > 0, c.phase, c.gen_opt[GEN_OPT_FLASH_EFF], c.nfw);
  qr_int row = 0;
  Rows<Io> rows{io, row};
  if (c.fltype == 1 || c.fltype == -1)
    orb_rows(io, rows, c, p, u);
  else if (c.fltype == -2)
    selva_fraction_rows(io, rows, c, p, u);
  else
    selva_flow_rows(io, w, rows, row, c, p, u);
}

}  // namespace

Call call_of(const char* model, const qr_int* nc, const qr_int* comps, qr_int* thermo_opt, const qr_int* phase,
             const qr_int* nfw, const qr_int* gen_opt, const qr_int* volunit, const qr_int* fltype,
             const double* massfac, const double* volfac, const qr_logical* wsolflg, const qr_logical* extflash,
             const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  return Call{{model, static_cast<std::size_t>(std::max<qr_len>(model_len, 0))},
              *nc,
              comps,
              thermo_opt,
              *phase,
              *nfw,
              gen_opt,
              *volunit,
              *fltype,
              *massfac,
              *volfac,
              *wsolflg,
              *extflash,
              *msgunit,
              ierr};
}

void residuals(const io::Plain& io, const Work<io::Plain>& w, const Call& c) { flange_rows(io, w, c); }
void residuals(const io::Twin& io, const Work<io::Twin>& w, const Call& c) { flange_rows(io, w, c); }

}  // namespace qrorb::streams::flange

using namespace qrorb;
using namespace qrorb::streams;

extern "C" QRORB_API void KAV_FLNGRES(const char* model, const double* x, double* f, const qr_int* nc,
                                      const qr_int* comps, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                                      const qr_int* gen_opt, const qr_int* volunit, const qr_int* fltype,
                                      const double* massfac, const double* volfac, const qr_logical* wsolflg,
                                      const qr_logical* extflash, double* tres1, double* tres2, double* fug1,
                                      double* fug2, double* kval, double* tderiv, const void*, const qr_int* msgunit,
                                      qr_int* ierr, qr_len model_len) {
  flange::residuals(io::Plain{x, f},
                    Work<io::Plain>{{tres1, tres2, nullptr}, {fug1, fug2, nullptr}, kval, nullptr, tderiv},
                    flange::call_of(QRORB_FLNG_CALL_ARGS));
}

extern "C" void G_KAV_FLNGRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                              const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, const qr_int* nc,
                              const qr_int* comps, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                              const qr_int* gen_opt, const qr_int* volunit, const qr_int* fltype,
                              const double* massfac, const double* volfac, const qr_logical* wsolflg,
                              const qr_logical* extflash, double* tres1, double* g_tres1, const qr_int* ldg_tres1,
                              double* tres2, double* g_tres2, const qr_int* ldg_tres2, double* fug1, double* g_fug1,
                              const qr_int* ldg_fug1, double* fug2, double* g_fug2, const qr_int* ldg_fug2,
                              double* kval, double* g_kval, const qr_int* ldg_kval, double* tderiv, const void*,
                              const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  twin::run(*g_p, [&] {
    const Work<io::Twin> w{{{tres1, g_tres1, *ldg_tres1}, {tres2, g_tres2, *ldg_tres2}, {}},
                           {{fug1, g_fug1, *ldg_fug1}, {fug2, g_fug2, *ldg_fug2}, {}},
                           {kval, g_kval, *ldg_kval},
                           {},
                           tderiv};
    flange::residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, w, flange::call_of(QRORB_FLNG_CALL_ARGS));
  });
}
