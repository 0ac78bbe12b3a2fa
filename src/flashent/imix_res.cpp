// Inlet mixing rows: per substream a molar balance, equal temperature and pressure for the later
// substreams, enthalpy and molar-volume rows (left to the flash block for a flashed "MIXED";
// a phase code the flash block has no case for leaves it unflashed),
// component balances; one enthalpy balance; the inlet pressures with their smoothed minimum;
// then the solid substream and the flash of the mixed stream. One template for base and twin.
#include "flashent/entry.h"
#include "flashent/fluid_part.h"
#include "flashent/imix.h"
#include "framework/box.h"
#include "framework/general_options.h"
#include "framework/twin.h"
#include "qrorb/flashent.h"
#include "qrorb/inquiries.h"
#include "qrorb/thermo.h"
#include "thermo/property_io.h"

namespace qrorb::flashent {
namespace {

// The mixed stream and its solid substream.
StreamAt mixed_stream() {
  const qr_int* w = IMIX1_IDX;
  return StreamAt{w[8], w[9], w[10], w[11], w[12], w[13]};
}
SolidBlockAt mixed_solid() {
  const qr_int* w = IMIX1_IDX;
  return SolidBlockAt{w[14], w[15], w[16], w[17], w[18], w[19], w[20], w[21]};
}

// The solid block of the mixed stream ("MIXED" rows h and r; 0: none blended).
SolidArgs mix_solid_args(const MixArgs& m, const MixShape& s, qr_int h, qr_int r) {
  const qr_int mixed = s.inlets + 1;
  return SolidArgs{m.row,
                   h,
                   r,
                   m.nss,
                   s.column(mixed),
                   m.ids + (mixed - 1) * m.ld * s.rows,
                   m.ld,
                   m.thermo_opt,
                   mixed_stream(),
                   mixed_solid(),
                   m.ierr};
}

// The identifiers of the mixed stream's solid: its row after its nss substreams.
const qr_int* mixed_solid_ids(const MixArgs& m, const MixShape& s) {
  return m.ids + s.inlets * m.ld * s.rows + m.nss * m.ld;
}

// The flash of the mixed stream: one substream, no flows, no entrainment.
EntrainArgs flash_args(const MixArgs& m, const MixShape& s, qr_int h, qr_int r) {
  const qr_int* w = IMIX1_IDX;
  const qr_int* g = m.gen_opt;
  const qr_int mixed = s.inlets + 1;
  EntrainArgs a;
  a.pos = m.pos, a.row = m.row, a.h_row = h, a.v_row = r;
  a.nss = 1;
  a.ncomp = s.column(mixed);
  a.ids = m.ids + (mixed - 1) * m.ld * s.rows;
  a.ld = m.ld;
  a.nsol = s.solid;
  a.solid_ids = mixed_solid_ids(m, s);
  a.thermo_opt = m.thermo_opt, a.gen_opt = g;
  a.phase = g[GEN_OPT_MIX_PHASE], a.nfw = g[GEN_OPT_MIX_FREE_WATER], a.chem = g[GEN_OPT_MIX_CHEM];
  a.chem_rec = g[GEN_OPT_MIX_CHEM_RECORD];
  a.ff1 = g[GEN_OPT_MIX_SWITCH1] == 1 ? -1 : 0;
  a.ff2 = g[GEN_OPT_MIX_SWITCH2] == 1 ? -1 : 0;
  a.ierr = m.ierr;
  a.feed = mixed_stream();
  a.solid = mixed_solid();
  a.tru[0] = a.tru[1] = a.tru[2] = w[22];
  for (int i = 1; i < 6; ++i) a.tru[2 + i] = w[22 + i];
  return a;
}

AdjustArgs mix_adjust_args(const MixArgs& m, qr_int h, qr_int r) {
  return AdjustArgs{h, r, m.gen_opt[GEN_OPT_MIX_CHEM], mixed_stream(), mixed_solid()};
}

// The flash flashes the mixed stream's first substream and fills the enthalpy and volume rows of
// the flashed one: with a "MIXED" substream that is not the first (or none) the rows do not fit
// together. One box and one error per call.
void refuse_unmixed_first(qr_int* ierr) {
  ++*ierr;
  const qr_int unit = message_unit();
  if (unit < 0) return;
  box::framed(unit == 0 ? 6 : unit, box::kError,
              {"  Inlet mixing: the mixed stream is flashed, but its", "  first substream is not \"MIXED\".", "",
               "  Action : Its flash fills the first substream's", "           enthalpy and volume rows."});
}

template <class Io>
void mix_rows(const Io& io, const MixArgs& m, const io::Work<Io>& wk) {
  using T = typename Io::T;
  const qr_int* g = m.gen_opt;
  if (g[GEN_OPT_MIX_ON] == 0) return;
  const double e = framework::gen_opt_real(g, GEN_OPT_PMIN_SMOOTHING);
  const MixShape s = mix_shape(g, m.nss, m.solid_flag, m.counts);
  const qr_int N = s.inlets, mixed = N + 1;
  const qr_int* w = IMIX1_IDX;
  KAV_IMIX1IDX(m.pos, &m.mixpos, g, &m.nss, &m.class_rec, &m.solid_flag, m.counts);
  // IMIX1IDX1's words for inlet k's substream j, the inlet's start kept as the rows walk the
  // inlets in order: the rows visit every inlet for every component, where summing the inlets
  // before it each time would cost a mixer of a hundred inlets more than its rows.
  InletStart inlet_start(s);
  auto idx1 = [&](qr_int k, qr_int j) { put_inlet_positions(s, k >= 1 ? inlet_start(k) : w[0], k, j); };
  const bool flashed = mixed_flashed(g, s.column(mixed));
  if (flashed && s.n >= 1 && !is_mixed(m.class_rec, 1)) refuse_unmixed_first(m.ierr);
  qr_int h = 0, r = 0;
  qr_int first_h = 0, first_r = 0;  // the first substream's, for a flash no "MIXED" substream leaves rows to
  T h0(0.0), v0(0.0);  // the "MIXED" substream's enthalpy and molar volume, for the solid block
  T energy(0.0);
  bool energy_started = false;
  qr_int& row = *m.row;
  for (qr_int j = 1; j <= s.n; ++j) {
    const bool is_mix = is_mixed(m.class_rec, j);
    const qr_int code = is_mix ? g[GEN_OPT_MIX_PHASE] : -4;
    idx1(0, j);
    const qr_int nmix = s.count(j, mixed) > 0 ? s.count(j, mixed) : 0;
    if (nmix == 0) continue;  // a substream without components has no block and no rows
    const qr_int* mids = m.ids + (j - 1) * m.ld + (mixed - 1) * m.ld * s.rows;
    const bool own_flash = flashed && is_mix;
    const qr_int mole = w[28], temp = w[29], pres = w[30], enth = w[31], mvol = w[32], comp = w[33];
    // The "MIXED" substream's enthalpy and volume, which the solid's rows blend with the solid at
    // its share, are the fluid's the solid leaves, as the mixed stream's flash splits it: at the
    // whole composition the solid's components would count twice, in the fluid and in the solid.
    // Every caller alike, the exported entry point among them.
    if (!own_flash)
      fluid_property_call(io, m.thermo_opt, code, nmix, mids, comp, temp, pres, is_mix ? s.solid : 0,
                          mixed_solid_ids(m, s), wk, *m.ierr);
    T bal = io.at(mole);
    qr_int a = 0;
    for (qr_int k = 1; k <= N; ++k) {
      if (s.count(j, k) <= 0) continue;
      ++a;
      idx1(k, j);
      bal = bal - io.at(w[1]);
    }
    idx1(0, j);
    io.put(++row, bal);
    if (j > 1) {
      io.put(++row, io.at(w[9]) - io.at(temp));
      io.put(++row, io.at(w[10]) - io.at(pres));
    }
    const typename Io::Out& rec = wk.rec[thermo::filled_record(code)];
    ++row;
    if (is_mix) h = row;
    if (j == 1) first_h = row;
    ++row;
    if (is_mix) r = row;
    if (j == 1) first_r = row;
    if (!own_flash) {
      const T hh = io::word(rec, 3), vv = io::word(rec, 2);
      io.put(row - 1, io.at(enth) - hh);
      io.put(row, io.at(mvol) - vv);
      if (is_mix) h0 = hh, v0 = vv;
    }
    for (qr_int l = 1; l <= nmix; ++l) {
      if (a == 0) {
        io.put(++row, io.at(comp + l - 1) - 1.0 / static_cast<double>(nmix));
        continue;
      }
      T c = io.at(mole) * io.at(comp + l - 1);
      for (qr_int k = 1; k <= N; ++k) {
        if (s.count(j, k) <= 0) continue;
        idx1(k, j);
        for (qr_int q = 1; q <= s.count(j, k); ++q)
          if (s.id(m.ids, m.ld, q, j, k) == mids[l - 1]) c = c - io.at(w[1]) * io.at(w[6] + q - 1);
      }
      idx1(0, j);
      io.put(++row, c);
    }
    T term = io.at(enth) * io.at(mole);
    energy = energy_started ? energy + term : term;
    energy_started = true;
    for (qr_int k = 1; k <= N; ++k) {
      if (s.count(j, k) <= 0) continue;
      idx1(k, j);
      energy = energy - io.at(w[1]) * io.at(w[4]);
    }
  }
  io.put(++row, energy);
  for (qr_int k = 1; k <= N; ++k) {
    idx1(k, 1);
    io.put(++row, io.at(w[10]) - io.at(w[3]) + io.at(w[7]));
  }
  if (N >= 2) {
    const T pm = inlets_pressure_minimum<T>(
        N,
        [&](qr_int k) {
          idx1(k, 1);
          return io.at(w[3]);
        },
        e);
    io.put(++row, io.at(w[34]) - pm);
    io.put(++row, io.at(w[10]) - io.at(w[34]) + io.at(w[35]));
  }
  // With no "MIXED" substream (refused above) the flash fills the first substream's rows, so that
  // it writes every row it is sized for.
  if (flashed && h == 0) h = first_h, r = first_r;
  if (s.solid > 0) solid(io, mix_solid_args(m, s, flashed ? 0 : h, flashed ? 0 : r), h0, v0, wk.rec[io::kLiquid]);
  if (flashed) {
    entrain(io, flash_args(m, s, h, r), wk);
    if (s.solid > 0) adjust(io, mix_adjust_args(m, h, r));
  }
}

}  // namespace

void mix(const io::Plain& io, const MixArgs& m, const io::Work<io::Plain>& w) { mix_rows(io, m, w); }
void mix(const io::Twin& io, const MixArgs& m, const io::Work<io::Twin>& w) { mix_rows(io, m, w); }

void KAV_IMIX1RES(const char*, const double* x, double* f, const qr_int* nss, const qr_int* class_rec,
                  const qr_int* solid_flag, const qr_int* counts, const qr_int* ids, const qr_int* ld,
                  qr_int* thermo_opt, const qr_int* gen_opt, qr_int* pos, const qr_int* mixpos, qr_int* row,
                  double* rec_l, double* rec_v, double* rec_w, double* phi_l, double* phi_v, double* phi_w,
                  double* kval, double* dslot, double* chemwork, const void*, const void*, qr_int* ierr, qr_len) {
  const MixArgs m{*nss, *class_rec, *solid_flag, *ld, counts, ids, thermo_opt, gen_opt, pos, *mixpos, row, ierr};
  mix(io::Plain{x, f}, m, io::Work<io::Plain>{{rec_l, rec_v, rec_w}, {phi_l, phi_v, phi_w}, kval, chemwork, dslot});
}

void G_KAV_IMIX1RES(const qr_int* g_p, const char*, const double* x, const double* g_x, const qr_int* ldg_x,
                    double* f, double* g_f, const qr_int* ldg_f, const qr_int* nss, const qr_int* class_rec,
                    const qr_int* solid_flag, const qr_int* counts, const qr_int* ids, const qr_int* ld,
                    qr_int* thermo_opt, const qr_int* gen_opt, qr_int* pos, const qr_int* mixpos, qr_int* row,
                    double* rec_l, double* g_rec_l, const qr_int* ldg_rec_l, double* rec_v, double* g_rec_v,
                    const qr_int* ldg_rec_v, double* rec_w, double* g_rec_w, const qr_int* ldg_rec_w, double* phi_l,
                    double* g_phi_l, const qr_int* ldg_phi_l, double* phi_v, double* g_phi_v, const qr_int* ldg_phi_v,
                    double* phi_w, double* g_phi_w, const qr_int* ldg_phi_w, double* kval, double* g_kval,
                    const qr_int* ldg_kval, double* dslot, double* chemwork, double* g_chemwork,
                    const qr_int* ldg_chemwork, const void*, const void*, qr_int* ierr, qr_len) {
  twin::run(*g_p, [&] {
    const MixArgs m{*nss, *class_rec, *solid_flag, *ld, counts, ids, thermo_opt, gen_opt, pos, *mixpos, row, ierr};
    const io::Work<io::Twin> w{
        {{rec_l, g_rec_l, *ldg_rec_l}, {rec_v, g_rec_v, *ldg_rec_v}, {rec_w, g_rec_w, *ldg_rec_w}},
        {{phi_l, g_phi_l, *ldg_phi_l}, {phi_v, g_phi_v, *ldg_phi_v}, {phi_w, g_phi_w, *ldg_phi_w}},
        {kval, g_kval, *ldg_kval},
        {chemwork, g_chemwork, *ldg_chemwork},
        dslot};
    mix(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, m, w);
  });
}

}  // namespace qrorb::flashent
