// The stream mixer's residuals (KAV_MIXERRES) and their derivative twin (G_KAV_MIXERRES): one
// template for both. Per outlet substream the mass, volume, standard-volume and molar-flow rows,
// the state and property rows and the component balances; one energy balance; the heat-stream
// and pressure rows; then the solid block and the flash of the outlet.
#include <cmath>

#include "flashent/block.h"
#include "flashent/entry.h"
#include "flashent/fluid_part.h"
#include "flashent/imix.h"
#include "framework/general_options.h"
#include "models/common/model_io.h"
#include "models/common/substreams.h"
#include "models/common/unmixed_first.h"
#include "models/streams/mixer_internal.h"
#include "qrorb/inquiries.h"
#include "qrorb/mixer.h"
#include "thermo/property_io.h"

namespace qrorb::streams::mixer {
namespace {

namespace fe = qrorb::flashent;

constexpr double kTiny = 1e-13;

const qr_int* W = MIXER_IDX;

// The outlet and its solid substream.
fe::StreamAt outlet() {
  return {W[MIXER_IDX_OUT_MOLE], W[MIXER_IDX_OUT_TEMP], W[MIXER_IDX_OUT_PRES],
          W[MIXER_IDX_OUT_ENTH], W[MIXER_IDX_OUT_MVOL], W[MIXER_IDX_OUT_COMP]};
}
fe::SolidBlockAt outlet_solid() {
  return {W[MIXER_IDX_SOL_FRAC], W[MIXER_IDX_SOL_MOLE], W[MIXER_IDX_SOL_TEMP], W[MIXER_IDX_SOL_PRES],
          W[MIXER_IDX_SOL_ENTH], W[MIXER_IDX_SOL_MVOL], W[MIXER_IDX_SOL_COMP], W[MIXER_IDX_SOL_SUM]};
}

// The solid block of the outlet, blended into its substream m at positions mix and rows h and r
// (0: none blended). The block finds the solid's components in the first substream of the tables
// it is handed and the solid's own after the last, so it is handed the outlet's tables from
// substream m on.
fe::SolidArgs solid_args(const Call& c, qr_int& row, qr_int m, const fe::StreamAt& mix, qr_int h, qr_int r) {
  const qr_int out = c.t.outlet(), skip = m > 1 ? m - 1 : 0;
  const qr_int* ids = c.t.ids_column(out);
  return fe::SolidArgs{&row,
                       h,
                       r,
                       c.t.nss - skip,
                       c.t.column(out) + skip,
                       ids == nullptr ? nullptr : ids + skip * c.t.ldc,
                       c.t.ldc,
                       c.thermo_opt,
                       mix,
                       outlet_solid(),
                       c.ierr};
}

// The flash with entrainment of the outlet, with the entrainment modes the size and position
// routines copied and mass flows present.
// next: the position before the block.
fe::EntrainArgs flash_args(const Call& c, qr_int& next, qr_int& row, qr_int h, qr_int r) {
  next = W[MIXER_IDX_VFRACX] - 1;
  const qr_int out = c.t.outlet();
  fe::EntrainArgs a;
  a.pos = &next, a.row = &row, a.h_row = h, a.v_row = r;
  a.nss = c.t.nss, a.ncomp = c.t.column(out), a.ids = c.t.ids_column(out), a.ld = c.t.ldc, a.nsol = c.t.solid();
  if (a.ids != nullptr) a.solid_ids = a.ids + c.t.nss * c.t.ldc;  // the outlet's solid, after its substreams
  a.thermo_opt = c.thermo_opt, a.gen_opt = c.gen_opt;
  a.phase = c.phase, a.nfw = c.nfw, a.chem = c.chem, a.chem_rec = c.chem_rec;
  a.ff1 = c.wsolflg, a.ff2 = c.extflash, a.water_flag = c.outopt, a.mass = 1, a.volume = c.volunit;
  a.fm = c.massfac, a.fv = c.volfac;
  for (int i = 0; i < 6; ++i) a.modes[i] = flash_modes().modes[i];
  a.feed = outlet();
  a.solid = outlet_solid();
  const int tru[8] = {MIXER_IDX_FEED_MASS, MIXER_IDX_FEED_VOLU, MIXER_IDX_FEED_MOLE, MIXER_IDX_FEED_TEMP,
                      MIXER_IDX_FEED_PRES, MIXER_IDX_FEED_ENTH, MIXER_IDX_FEED_MVOL, MIXER_IDX_FEED_COMP};
  for (int i = 0; i < 8; ++i) a.tru[i] = W[tru[i]];
  a.ierr = c.ierr;
  return a;
}

fe::AdjustArgs adjust_args(const Call& c, qr_int h, qr_int r) {
  return fe::AdjustArgs{h, r, c.chem, outlet(), outlet_solid()};
}

template <class Io>
void mixer_rows(const Io& io, const Work<Io>& w, const Call& c) {
  using T = typename Io::T;
  const StreamTables& t = c.t;
  const qr_int N = t.nin, out = t.outlet();
  qr_int row = 0;
  Rows<Io> rows{io, row};
  if (c.compact != 0) {
    T r = io.at(N + 1);
    for (qr_int j = 1; j <= N; ++j) r = r - io.at(j);
    rows.next(r);
    return;
  }
  const qr_int* g = c.gen_opt;
  qr_int next = 0;
  KAV_MIXERIDX(&next, &t.nss, &c.ssrec, &N, &t.maxin, t.ncomp, &c.phase, &c.nfw, &c.chem, &c.chem_rec, &c.volunit, g);
  const double eps = framework::gen_opt_real(g, GEN_OPT_PMIN_SMOOTHING);
  const bool vol = c.volunit > 0, stdvol = g[GEN_OPT_STD_VOLUME] == 1;
  const bool flash_feed = KAV_ISTRUE(&c.phase, &c.chem) != 0;
  // The substream the solid block blends its solid into: the "MIXED" one wherever the class places
  // it, its rows, positions, and its fluid's enthalpy and molar volume (the first substream, and no
  // rows blended, where none is "MIXED").
  const qr_int mixed_at = models::first_mixed_substream(c.ssrec, t.nss);
  fe::StreamAt blended = outlet();
  T held_h(0.0), held_v(0.0);
  qr_int hrow = 0, vrow = 0;
  qr_int first_hrow = 0, first_vrow = 0;  // substream 1's, for a flash block no "MIXED" substream leaves rows to
  const bool flashed = fe::flashes(c.phase, c.nfw, c.chem, g, t.column(out));
  // The flash block flashes the outlet's first substream (its feed positions, its components) and
  // fills the enthalpy and volume rows of the flashed one: a flashed outlet whose "MIXED" substream
  // is another (or none) has no rows that fit together. Refused once; every row is still written.
  if (t.nss >= 1 && !mixed_substream(c.ssrec, 1) && flashed)
    models::refuse_unmixed_first(c.msgunit, c.model, "outlet", c.ierr);
  bool tiny = false;
  double inflow = 0.0;  // running inlet-flow sum over every substream, decided on values
  const double share = N < 1 ? kTiny : kTiny / static_cast<double>(N);

  // Start of inlet j (inlet 1 at position 1) and of its substream k block.
  auto first = [&](qr_int j) {
    qr_int p = 1;
    for (qr_int i = 1; i < j; ++i) p += t.inlet_length(i);
    return p;
  };
  auto block = [&](qr_int j, qr_int k) { return first(j) + t.inlet_offset(j, k); };

  qr_int o = 0;
  for (qr_int k = 1; k <= t.nss; ++k) {
    const bool is_mixed = mixed_substream(c.ssrec, k), blends = k == mixed_at;
    const qr_int ph = is_mixed ? c.phase : -4;
    const qr_int n = t.count(k, out);
    const qr_int* ids = t.ids_of(k, out);
    const T Fo = io.at(W[MIXER_IDX_OUT_MOLE] + o);
    const qr_int comp = W[MIXER_IDX_OUT_COMP] + o;
    if (blends)
      blended = {W[MIXER_IDX_OUT_MOLE] + o, W[MIXER_IDX_OUT_TEMP] + o, W[MIXER_IDX_OUT_PRES] + o,
                 W[MIXER_IDX_OUT_ENTH] + o, W[MIXER_IDX_OUT_MVOL] + o, comp};
    const T mw = startup::mixture_mw(io, n, ids, comp);
    rows.next(io.at(W[MIXER_IDX_OUT_MASS] + o) - mw * c.massfac * Fo);
    if (vol) rows.next(io.at(W[MIXER_IDX_OUT_VOLU] + o) - c.volfac * io.at(W[MIXER_IDX_OUT_MVOL] + o) * Fo);
    if (stdvol) {
      const T vs = startup::mixture_stdmvol(io, n, ids, comp);
      rows.next(io.at(W[MIXER_IDX_OUT_STDV] + o) - vs * c.volfac * Fo);
    }
    T bal = Fo;
    qr_int carriers = 0;
    for (qr_int j = 1; j <= N; ++j) {
      if (t.count(k, j) <= 0) continue;
      const T fi = io.at(block(j, k));
      bal = bal - fi;
      inflow += value_of(fi);
      ++carriers;
    }
    rows.next(bal);
    if (std::fabs(inflow) < kTiny) tiny = true;
    const bool own_flash = fe::flashes(ph, c.nfw, c.chem, g, t.column(out));
    if (!own_flash) {
      // The "MIXED" substream's enthalpy and volume, which the solid's rows blend with the solid at
      // its share, are the fluid's the solid leaves, as the flash block splits it: at the whole
      // composition the solid's components would count twice, in the fluid and in the solid.
      const qr_int nsol = blends ? t.solid() : 0;
      qr_int perr = 0;
      fe::fluid_property_call(io, c.thermo_opt, ph, n, ids, comp, W[MIXER_IDX_OUT_TEMP] + o,
                              W[MIXER_IDX_OUT_PRES] + o, nsol, nsol > 0 ? t.ids_of(t.nss + 1, out) : nullptr, w,
                              perr);
      *c.ierr += perr;
    }
    if (k > 1) {
      rows.next(io.at(W[MIXER_IDX_OUT_TEMP] + o) - io.at(W[MIXER_IDX_OUT_TEMP]));
      rows.next(io.at(W[MIXER_IDX_OUT_PRES] + o) - io.at(W[MIXER_IDX_OUT_PRES]));
    }
    const qr_int hr = rows.skip(), vr = rows.skip();
    if (blends) hrow = hr, vrow = vr;
    if (k == 1) first_hrow = hr, first_vrow = vr;
    if (!own_flash) {
      // The record the property call filled: the vapour-side one above phase code 0.
      const int slot = thermo::filled_record(ph);
      const T h = io::word(w.rec[slot], 3), v = io::word(w.rec[slot], 2);
      rows.at(hr, io.at(W[MIXER_IDX_OUT_ENTH] + o) - h);
      rows.at(vr, io.at(W[MIXER_IDX_OUT_MVOL] + o) - v);
      if (blends) held_h = h, held_v = v;
    }
    for (qr_int i = 1; i <= n; ++i) {
      const T z = io.at(comp + i - 1);
      if (carriers == 0) {
        rows.next(z - 1.0 / static_cast<double>(n));
        continue;
      }
      T r = tiny ? T(kTiny * z) : Fo * z;
      for (qr_int j = 1; j <= N; ++j) {
        if (t.count(k, j) <= 0) continue;
        const qr_int b = block(j, k);
        for (qr_int m = 1; m <= t.count(k, j); ++m) {
          if (t.id(m, k, j) != ids[i - 1]) continue;
          const T xin = io.at(b + 4 + m);
          r = r - (tiny ? T(share * xin) : io.at(b) * xin);
        }
      }
      rows.next(r);
    }
    o += outlet_block(n, vol, stdvol);
  }

  // Energy balance, substream by substream, outlet term first.
  T energy(0.0);
  qr_int e = 0;
  for (qr_int k = 1; k <= t.nss; ++k) {
    const T He = io.at(W[MIXER_IDX_FEED_ENTH] + e);
    energy = energy + (tiny ? T(kTiny * He) : io.at(W[MIXER_IDX_FEED_MOLE] + e) * He);
    for (qr_int j = 1; j <= N; ++j) {
      if (t.count(k, j) <= 0) continue;
      const qr_int b = block(j, k);
      const T Hi = io.at(b + 3);
      energy = energy - (tiny ? T(share * Hi) : io.at(b) * Hi);
    }
    e += outlet_block(t.count(k, out), vol, stdvol && !flash_feed);
  }
  const T q = io.at(W[MIXER_IDX_Q_DUTY]);
  rows.next(c.hbalsign <= 0 ? c.dutyfac * energy + q : c.dutyfac * energy - q);

  const bool ext = g[GEN_OPT_CLIPPED] == 1;
  const qr_int qin = g[GEN_OPT_INLET_HEAT], qout = g[GEN_OPT_OUTLET_HEAT];
  if (ext && (qin > 0 || qout > 0)) {
    T r(0.0);
    for (qr_int i = 0; i < qin; ++i) r = r + io.at(W[MIXER_IDX_Q_IN] + i);
    r = r - q;
    if (qout > 0) r = r - io.at(W[MIXER_IDX_Q_OUT]);
    rows.next(r);
    if (qin > 0 && qout > 0) rows.next(io.at(W[MIXER_IDX_Q_NET]) + io.at(W[MIXER_IDX_Q_OUT]));
  }

  const T Po = io.at(W[MIXER_IDX_OUT_PRES]);
  auto pin = [&](qr_int j) { return io.at(first(j) + 2); };
  auto drop = [&](qr_int j) { return io.at(first(j) + t.inlet_length(j) - 1); };
  if (g[GEN_OPT_EQUAL_PRESSURE] != 1) {
    for (qr_int j = 1; j <= N; ++j) rows.next(Po - pin(j) + drop(j));
    if (ext && N > 1) {
      // The smoothed minimum of the inlets' pressures, left to right, as the inlet-mixing block
      // takes it.
      const T pm = fe::inlets_pressure_minimum<T>(N, pin, eps);
      rows.next(io.at(W[MIXER_IDX_PMIN]) - pm);
      rows.next(Po - io.at(W[MIXER_IDX_PMIN]) + io.at(W[MIXER_IDX_DP_OUT]));
    }
  } else if (N > 0) {
    if (ext) rows.next(Po + io.at(W[MIXER_IDX_DP_OUT]) - pin(1) + drop(1));
    for (qr_int j = 2; j <= N; ++j) rows.next(pin(1) - drop(1) - pin(j) + drop(j));
  }

  const qr_int M = t.solid();
  // With no "MIXED" substream (refused above) the block fills the first substream's rows, so that
  // it writes every row it is sized for.
  if (flashed && hrow == 0) hrow = first_hrow, vrow = first_vrow;
  if (M > 0)
    fe::solid(io, solid_args(c, row, mixed_at, blended, flashed ? 0 : hrow, flashed ? 0 : vrow), held_h, held_v,
              w.rec[kLiquid]);
  // The block is called wherever the phase code asks for a flash, so that what it refuses counts;
  // for a code it has no case for it writes no row.
  if (KAV_ISFLASH(&c.phase, &c.nfw, &c.chem) != 0) {
    qr_int next = 0;
    fe::entrain(io, flash_args(c, next, row, hrow, vrow), w);
    if (flashed && M > 0) fe::adjust(io, adjust_args(c, hrow, vrow));
  }
}

}  // namespace
}  // namespace qrorb::streams::mixer

namespace qrorb::streams::mixer {

Call call_of(const char* model, const qr_int* nss, const qr_int* ssrec, const qr_int* nin, const qr_int* maxin,
             const qr_int* ncomp, const qr_int* ids, const qr_int* ldc, qr_int* thermo_opt, const qr_int* phase,
             const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec, const qr_int* outopt,
             const qr_logical* wsolflg, const qr_logical* extflash, const qr_int* hbalsign, const qr_int* volunit,
             const double* massfac, const double* volfac, const double* dutyfac, const qr_int* gen_opt,
             const qr_int* compact, const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  return Call{StreamTables(*nss, *nin, *maxin, ncomp, ids, *ldc),
              *ssrec,
              thermo_opt,
              *phase,
              *nfw,
              *chem,
              *chem_rec,
              *outopt,
              *wsolflg,
              *extflash,
              *hbalsign,
              *volunit,
              *massfac,
              *volfac,
              *dutyfac,
              gen_opt,
              *compact,
              text::field(model, model_len),
              msgunit != nullptr ? *msgunit : 6,
              ierr};
}

void residuals(const io::Plain& io, const Work<io::Plain>& w, const Call& c) { mixer_rows(io, w, c); }
void residuals(const io::Twin& io, const Work<io::Twin>& w, const Call& c) { mixer_rows(io, w, c); }

}  // namespace qrorb::streams::mixer

using namespace qrorb;
using namespace qrorb::streams;

extern "C" QRORB_API void KAV_MIXERRES(
    const char* model, const double* x, double* f, const qr_int* nss, const qr_int* ssrec, const qr_int* nin,
    const qr_int* maxin, const qr_int* ncomp, const qr_int* ids, const qr_int* ldc, qr_int* thermo_opt,
    const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec, const qr_int* outopt,
    const qr_logical* wsolflg, const qr_logical* extflash, const qr_int* hbalsign, const qr_int* volunit,
    const double* massfac, const double* volfac, const double* dutyfac, const qr_int* gen_opt, const qr_int* compact,
    double* thres_l, double* thres_v, double* thres_w, double* phi_l, double* phi_v, double* phi_w, double* kval,
    double* dxprop, double* chemwork, const void*, const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  *ierr = 0;
  mixer::residuals(io::Plain{x, f}, plain_work(QRORB_STREAM_WORK_ARGS), mixer::call_of(QRORB_MIXER_CALL_ARGS));
}

extern "C" void G_KAV_MIXERRES(
    const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x, double* f,
    double* g_f, const qr_int* ldg_f, const qr_int* nss, const qr_int* ssrec, const qr_int* nin, const qr_int* maxin,
    const qr_int* ncomp, const qr_int* ids, const qr_int* ldc, qr_int* thermo_opt, const qr_int* phase,
    const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec, const qr_int* outopt, const qr_logical* wsolflg,
    const qr_logical* extflash, const qr_int* hbalsign, const qr_int* volunit, const double* massfac,
    const double* volfac, const double* dutyfac, const qr_int* gen_opt, const qr_int* compact, double* thres_l,
    double* g_thres_l, const qr_int* ldg_thres_l, double* thres_v, double* g_thres_v, const qr_int* ldg_thres_v,
    double* thres_w, double* g_thres_w, const qr_int* ldg_thres_w, double* phi_l, double* g_phi_l,
    const qr_int* ldg_phi_l, double* phi_v, double* g_phi_v, const qr_int* ldg_phi_v, double* phi_w, double* g_phi_w,
    const qr_int* ldg_phi_w, double* kval, double* g_kval, const qr_int* ldg_kval, double* dxprop, double* chemwork,
    double* g_chemwork, const qr_int* ldg_chemwork, const void*, const qr_int* msgunit, qr_int* ierr,
    qr_len model_len) {
  // The host's count is added to, never cleared: a pass that counts an error stops the JAC.
  twin::run(*g_p, [&] {
    const Work<io::Twin> w = twin_work(QRORB_STREAM_TWIN_WORK_ARGS);
    mixer::residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, w, mixer::call_of(QRORB_MIXER_CALL_ARGS));
  });
}
