// The flange's residuals (KAV_FLNGRES) and their derivative twin (G_KAV_FLNGRES): one template
// for both. The unit numbers are looked up on every call; then the rows of the instance's type:
// unit conversions between the two sides with the pressure and enthalpy offsets, and for a SELVA
// model the ORB stream's mass and volume flows, its property rows or the embedded flash block.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "framework/box.h"
#include "models/streams/flng_internal.h"
#include "models/streams/model_io.h"
#include "qrorb/flash.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "thermo/option_words.h"

namespace qrorb::streams::flange {
namespace {

constexpr qr_int kLd = ad::kMaxDirections;

struct Call {
  std::string_view model;
  qr_int n;
  const qr_int* comps;
  qr_int* thermo_opt;
  qr_int phase, nfw;
  const qr_int* gen_opt;
  qr_int volunit, fltype;
  double massfac, volfac;
  qr_logical wsolflg, extflash;
  qr_int msgunit;
  qr_int* ierr;
};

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
  fail(c, {"  In Stream model " + box::shown(c.model) + ".", "  Getting default engineering units for initialization "});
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

// Cells the flash block receives for the free-water slot when there is none: zero values and
// zero derivatives, never positions of the variable vector.
struct Dummy {
  static constexpr std::size_t kCells = 16;
  double v[kCells] = {};
  double d[kCells * kLd] = {};
};
const Dummy& dummy() {
  static const Dummy d{};
  return d;
}

// The flash block's integer arguments.
struct FlashArgs {
  qr_int first_dist, last_dist, h_row, v_row, efficiency, fw_vle;
};

// Values and derivative columns of forward-mode scalars handed to routines that take triples.
template <int N>
struct Held {
  double v[N] = {};
  double d[N * kLd] = {};
  void set(int i, const ad::Fwd& y) { twin::out(y, v, d, kLd, i + 1); }
  ad::Fwd get(int i) const { return twin::in(v, d, kLd, i + 1); }
};

struct FlangePlain : PlainIo {
  // Water liquid enthalpy, molar volume and K-value of the free-water call.
  double water[3] = {};
  double conv(qr_int from, qr_int to, double v, qr_int* ierr) const {
    double out = 0.0;
    KAV_EUCX(&from, &to, &v, &out, ierr);
    return out;
  }
  // The property call with two compositions (positions), into the instance's records.
  void thermo2(const Call& c, qr_int code, qr_int n, const qr_int* ids, qr_int c1, qr_int c2, qr_int t, qr_int p,
               qr_int& err) const {
    KAV_THERMO(c.thermo_opt, &code, &n, ids, &x[c1 - 1], &x[c2 - 1], &x[t - 1], &x[p - 1], w.rec[kLiquid],
               w.rec[kVapour], w.phi[kLiquid], w.phi[kVapour], w.kval, w.dslot, &err);
  }
  void keep_water() {
    water[0] = w.rec[kLiquid][2];
    water[1] = w.rec[kLiquid][1];
    water[2] = w.kval[0];
  }
  void cap_water(const Call& c, qr_int t, qr_int q) {
    KAV_MAXSOL_CHECK(c.thermo_opt, &x[t - 1], &x[q - 1], &water[2], &water[2]);
  }
  void flash(const Call& c, const Layout& p, FlashArgs& a, qr_int& row, const double* pr);
};

struct FlangeTwin : TwinIo {
  static Held<3> water;  // water liquid enthalpy, molar volume and K-value
  ad::Fwd conv(qr_int from, qr_int to, const ad::Fwd& v, qr_int* ierr) const {
    static Held<2> h;
    h.set(0, v);
    const qr_int g_p = ad::width();
    h.v[1] = 0.0;
    G_KAV_EUCX(&g_p, &from, &to, &h.v[0], &h.d[0], &kLd, &h.v[1], &h.d[kLd], &kLd, ierr);
    return h.get(1);
  }
  void thermo2(const Call& c, qr_int code, qr_int n, const qr_int* ids, qr_int c1, qr_int c2, qr_int t, qr_int p,
               qr_int& err) const {
    const qr_int g_p = ad::width(), L = x.ld;
    auto V = [&](qr_int pos) { return &x.v[pos - 1]; };
    auto G = [&](qr_int pos) { return &x.d[(pos - 1) * L]; };
    const ActiveOut &rl = w.rec[kLiquid], &rv = w.rec[kVapour], &pl = w.phi[kLiquid], &pv = w.phi[kVapour];
    G_KAV_THERMO(&g_p, c.thermo_opt, &code, &n, ids, V(c1), G(c1), &L, V(c2), G(c2), &L, V(t), G(t), &L, V(p), G(p),
                 &L, rl.v, rl.d, &rl.ld, rv.v, rv.d, &rv.ld, pl.v, pl.d, &pl.ld, pv.v, pv.d, &pv.ld, w.kval.v,
                 w.kval.d, &w.kval.ld, w.dslot, &err);
  }
  void keep_water() {
    water.set(0, rec(kLiquid, 3));
    water.set(1, rec(kLiquid, 2));
    water.set(2, twin::in(w.kval.v, w.kval.d, w.kval.ld, 1));
  }
  void cap_water(const Call& c, qr_int t, qr_int q) {
    const qr_int g_p = ad::width(), L = x.ld;
    G_KAV_MAXSOL_CHECK(&g_p, c.thermo_opt, &x.v[t - 1], &x.d[(t - 1) * L], &L, &x.v[q - 1], &x.d[(q - 1) * L], &L,
                       &water.v[2], &water.d[2 * kLd], &kLd, &water.v[2], &water.d[2 * kLd], &kLd);
  }
  void flash(const Call& c, const Layout& p, FlashArgs& a, qr_int& row, const ad::Fwd* pr);
};
Held<3> FlangeTwin::water;

void FlangePlain::flash(const Call& c, const Layout& p, FlashArgs& a, qr_int& row, const double* pr) {
  auto X = [&](qr_int pos) { return &x[pos - 1]; };
  const Dummy& d = dummy();
  const bool fw = c.nfw > 0;
  auto W = [&](qr_int pos, int cell) { return fw ? X(pos) : &d.v[cell]; };
  double scratch = 0.0;
  KAV_FLASH(&c.n, &a.first_dist, &a.last_dist, &c.nfw, &a.h_row, &a.v_row, &row, &c.wsolflg, &c.extflash, f,
            X(p.o_mole), X(p.o_temp), &pr[0], X(p.o_enth), X(p.o_mvol), X(p.o_comp), X(p.vfrac), X(p.v.mole),
            X(p.v.temp), &pr[1], X(p.v.enth), X(p.v.mvol), X(p.v.comp), X(p.v.sum), X(p.v.fugc), X(p.l.mole),
            X(p.l.temp), &pr[2], X(p.l.enth), X(p.l.mvol), X(p.l.comp), X(p.l.sum), X(p.l.fugc), W(p.wmole, 0),
            W(p.wtemp, 1), &pr[3], W(p.wenth, 2), W(p.wmvol, 3), W(p.wcomp, 4), W(p.wfrac, 5), &pr[4],
            W(p.mvapf, 6), &w.rec[kLiquid][1], &w.rec[kVapour][1], &w.rec[kLiquid][2], &w.rec[kVapour][2],
            w.phi[kLiquid], w.phi[kVapour], &water[0], &water[1], &water[2], &a.efficiency, &a.fw_vle, X(p.feff),
            &scratch, &c.msgunit, c.ierr);
}

void FlangeTwin::flash(const Call& c, const Layout& p, FlashArgs& a, qr_int& row, const ad::Fwd* pr) {
  static Held<5> pres;
  for (int i = 0; i < 5; ++i) pres.set(i, pr[i]);
  const qr_int g_p = ad::width();
  const qr_int* L = &x.ld;
  const qr_int* LH = &kLd;
  const Dummy& d = dummy();
  const bool fw = c.nfw > 0;
  auto V = [&](qr_int pos) { return &x.v[pos - 1]; };
  auto G = [&](qr_int pos) { return &x.d[(pos - 1) * x.ld]; };
  // Free-water slot cells: the variables, or the dummy cells with leading dimension 100.
  auto WV = [&](qr_int pos, int cell) { return fw ? V(pos) : &d.v[cell]; };
  auto WG = [&](qr_int pos, int cell) { return fw ? G(pos) : &d.d[cell * kLd]; };
  const qr_int* WL = fw ? L : LH;
  const ActiveOut &rl = w.rec[kLiquid], &rv = w.rec[kVapour];
  auto RV = [](const ActiveOut& r, int j) { return &r.v[j - 1]; };
  auto RG = [](const ActiveOut& r, int j) { return &r.d[(j - 1) * r.ld]; };
  double scratch = 0.0;
  G_KAV_FLASH(&g_p, &c.n, &a.first_dist, &a.last_dist, &c.nfw, &a.h_row, &a.v_row, &row, &c.wsolflg, &c.extflash,
              f.v, f.d, &f.ld, V(p.o_mole), G(p.o_mole), L, V(p.o_temp), G(p.o_temp), L, &pres.v[0], &pres.d[0], LH,
              V(p.o_enth), G(p.o_enth), L, V(p.o_mvol), G(p.o_mvol), L, V(p.o_comp), G(p.o_comp), L, V(p.vfrac),
              G(p.vfrac), L, V(p.v.mole), G(p.v.mole), L, V(p.v.temp), G(p.v.temp), L, &pres.v[1], &pres.d[kLd], LH,
              V(p.v.enth), G(p.v.enth), L, V(p.v.mvol), G(p.v.mvol), L, V(p.v.comp), G(p.v.comp), L, V(p.v.sum),
              G(p.v.sum), L, V(p.v.fugc), G(p.v.fugc), L, V(p.l.mole), G(p.l.mole), L, V(p.l.temp), G(p.l.temp), L,
              &pres.v[2], &pres.d[2 * kLd], LH, V(p.l.enth), G(p.l.enth), L, V(p.l.mvol), G(p.l.mvol), L,
              V(p.l.comp), G(p.l.comp), L, V(p.l.sum), G(p.l.sum), L, V(p.l.fugc), G(p.l.fugc), L, WV(p.wmole, 0),
              WG(p.wmole, 0), WL, WV(p.wtemp, 1), WG(p.wtemp, 1), WL, &pres.v[3], &pres.d[3 * kLd], LH,
              WV(p.wenth, 2), WG(p.wenth, 2), WL, WV(p.wmvol, 3), WG(p.wmvol, 3), WL, WV(p.wcomp, 4),
              WG(p.wcomp, 4), WL, WV(p.wfrac, 5), WG(p.wfrac, 5), WL, &pres.v[4], &pres.d[4 * kLd], LH,
              WV(p.mvapf, 6), WG(p.mvapf, 6), WL, RV(rl, 2), RG(rl, 2), &rl.ld, RV(rv, 2), RG(rv, 2), &rv.ld,
              RV(rl, 3), RG(rl, 3), &rl.ld, RV(rv, 3), RG(rv, 3), &rv.ld, w.phi[kLiquid].v, w.phi[kLiquid].d,
              &w.phi[kLiquid].ld, w.phi[kVapour].v, w.phi[kVapour].d, &w.phi[kVapour].ld, &water.v[0],
              &water.d[0], LH, &water.v[1], &water.d[kLd], LH, &water.v[2], &water.d[2 * kLd], LH, &a.efficiency,
              &a.fw_vle, V(p.feff), G(p.feff), L, &scratch, &c.msgunit, c.ierr);
}

// ORB model types: the SELVA side is the ORB side less the offsets.
template <class Io>
void orb_rows(Io& io, Rows<Io>& rows, const Call& c, const Layout& p, const Units& u) {
  using T = typename Io::T;
  const T mole = io.at(p.o_mole);
  auto from_si = [&](qr_int pos, qr_int from, qr_int to) { return io.conv(from, to, io.at(pos), c.ierr); };
  if (c.fltype == 1) {
    for (qr_int i = 1; i <= c.n; ++i)
      rows.next(io.at(p.s_comp + i - 1) - io.conv(u.n_int, u.kmols, T(mole * io.at(p.o_comp + i - 1)), c.ierr));
    rows.next(io.at(p.s_flow) - io.conv(u.n_int, u.kmols, mole, c.ierr));
    rows.next(from_si(p.s_enth, u.jkmol, u.h_int) - io.at(p.o_enth) + io.at(p.denth));
    rows.next(from_si(p.s_pres, u.pa, u.p_int) - io.at(p.o_pres) + io.at(p.dpres));
    rows.next(from_si(p.s_temp, u.k, u.t_int) - io.at(p.o_temp));
    return;
  }
  rows.next(io.at(p.s_flow) - io.conv(u.n_int, u.kmols, mole, c.ierr));
  rows.next(from_si(p.s_temp, u.k, u.t_int) - io.at(p.o_temp));
  rows.next(from_si(p.s_pres, u.pa, u.p_int) - io.at(p.o_pres) + io.at(p.dpres));
  rows.next(from_si(p.s_enth, u.jkmol, u.h_int) - io.at(p.o_enth) + io.at(p.denth));
  rows.next(from_si(p.s_mvol, u.m3kmol, u.v_int) - io.at(p.o_mvol));
  for (qr_int i = 1; i <= c.n; ++i) rows.next(io.at(p.s_comp + i - 1) - io.at(p.o_comp + i - 1));
}

// The ORB stream's mass-flow and volume-flow rows of the SELVA model types.
template <class Io>
void flow_rows(Io& io, Rows<Io>& rows, const Call& c, const Layout& p) {
  const auto mole = io.at(p.o_mole);
  const auto mw = io.mw(c.n, c.comps, p.o_comp);
  rows.next(io.at(p.o_mass) - mw * c.massfac * mole);
  if (c.volunit > 0) rows.next(io.at(p.o_volu) - c.volfac * mole * io.at(p.o_mvol));
}

// Model type SELVA with the FRACTION form: the ORB side is the SELVA side less the offsets.
template <class Io>
void selva_fraction_rows(Io& io, Rows<Io>& rows, const Call& c, const Layout& p, const Units& u) {
  auto from_si = [&](qr_int pos, qr_int from, qr_int to) { return io.conv(from, to, io.at(pos), c.ierr); };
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
void selva_flow_rows(Io& io, Rows<Io>& rows, qr_int& row, const Call& c, const Layout& p, const Units& u) {
  using T = typename Io::T;
  qr_int perr = 0;
  // Water's position must lie in the list; one outside it is left to the flash block's own box.
  const bool water = c.nfw > 0 && c.nfw <= c.n && p.flash;
  if (water) {
    // Pure water as a liquid at the ORB stream's temperature and pressure.
    io.thermo2(c, -1, 1, &c.comps[c.nfw - 1], p.wcomp, p.wcomp, p.o_temp, p.o_pres, perr);
    io.keep_water();
  }
  if (p.flash)
    io.thermo2(c, c.phase, c.n, c.comps, p.l.comp, p.v.comp, p.o_temp, p.o_pres, perr);
  else
    io.thermo2(c, c.phase, c.n, c.comps, p.o_comp, p.o_comp, p.o_temp, p.o_pres, perr);
  if (perr != 0) {
    property_failure(c);
    return;
  }
  if (water) io.cap_water(c, p.o_temp, p.l.fugc + c.nfw - 1);

  auto from_si = [&](qr_int pos, qr_int from, qr_int to) { return io.conv(from, to, io.at(pos), c.ierr); };
  const T mole = io.at(p.o_mole);
  flow_rows(io, rows, c, p);
  rows.next(io.at(p.s_flow) - io.conv(u.n_int, u.kmols, mole, c.ierr));
  rows.next(from_si(p.s_enth, u.jkmol, u.h_int) - io.at(p.denth) - io.at(p.o_enth));
  rows.next(from_si(p.s_pres, u.pa, u.p_int) - io.at(p.dpres) - io.at(p.o_pres));
  if (c.phase != 1 && c.phase != -1 && !p.flash) {
    invalid_phase(c);
    return;
  }
  const qr_int h_row = rows.skip(), v_row = rows.skip();
  if (!p.flash) {
    const int slot = c.phase == 1 ? kVapour : kLiquid;
    rows.at(h_row, io.at(p.o_enth) - io.rec(slot, 3));
    rows.at(v_row, io.at(p.o_mvol) - io.rec(slot, 2));
  }
  for (qr_int i = 1; i <= c.n; ++i)
    rows.next(io.at(p.s_comp + i - 1) - io.conv(u.n_int, u.kmols, T(mole * io.at(p.o_comp + i - 1)), c.ierr));
  if (!p.flash) return;

  // The flash block works with pressures in "PSIA": converted with free water, as they stand
  // otherwise (the water slot's two pressures are then unused cells).
  T pr[5] = {io.at(p.o_pres), io.at(p.v.pres), io.at(p.l.pres), T(0.0), T(0.0)};
  if (c.nfw > 0) {
    pr[3] = io.at(p.wpres);
    pr[4] = io.at(p.wvp);
    for (T& q : pr) q = io.conv(u.p_int, u.psia, q, c.ierr);
  }
  FlashArgs a{c.thermo_opt[THERMO_OPT_DIST_FIRST - 1],
              c.thermo_opt[THERMO_OPT_DIST_LAST - 1],
              h_row,
              v_row,
              c.gen_opt[GEN_OPT_FLASH_EFF],
              c.gen_opt[GEN_OPT_FREE_WATER_VLE]};
  ++row;  // the flash block's counter names the next row to write
  io.flash(c, p, a, row, pr);
}

template <class Io>
void flange_rows(Io& io, const Call& c) {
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
    selva_flow_rows(io, rows, row, c, p, u);
}

}  // namespace
}  // namespace qrorb::streams::flange

using namespace qrorb;
using namespace qrorb::streams;
using namespace qrorb::streams::flange;

extern "C" QRORB_API void KAV_FLNGRES(const char* model, const double* x, double* f, const qr_int* nc,
                                      const qr_int* comps, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                                      const qr_int* gen_opt, const qr_int* volunit, const qr_int* fltype,
                                      const double* massfac, const double* volfac, const qr_logical* wsolflg,
                                      const qr_logical* extflash, double* tres1, double* tres2, double* fug1,
                                      double* fug2, double* kval, double* tderiv, const void*, const qr_int* msgunit,
                                      qr_int* ierr, qr_len model_len) {
  const Call c{{model, static_cast<std::size_t>(std::max<qr_len>(model_len, 0))},
               *nc, comps, thermo_opt, *phase, *nfw, gen_opt, *volunit, *fltype, *massfac, *volfac, *wsolflg,
               *extflash, *msgunit, ierr};
  FlangePlain io;
  io.x = x;
  io.f = f;
  io.w = PlainWork{{tres1, tres2, nullptr}, {fug1, fug2, nullptr}, kval, tderiv, nullptr};
  flange_rows(io, c);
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
    const Call c{{model, static_cast<std::size_t>(std::max<qr_len>(model_len, 0))},
                 *nc, comps, thermo_opt, *phase, *nfw, gen_opt, *volunit, *fltype, *massfac, *volfac, *wsolflg,
                 *extflash, *msgunit, ierr};
    FlangeTwin io;
    io.x = Active{x, g_x, *ldg_x};
    io.f = ActiveOut{f, g_f, *ldg_f};
    io.w = TwinWork{{{tres1, g_tres1, *ldg_tres1}, {tres2, g_tres2, *ldg_tres2}, {}},
                    {{fug1, g_fug1, *ldg_fug1}, {fug2, g_fug2, *ldg_fug2}, {}},
                    {kval, g_kval, *ldg_kval},
                    {},
                    tderiv};
    flange_rows(io, c);
  });
}
