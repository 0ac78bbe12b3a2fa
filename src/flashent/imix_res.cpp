// Inlet mixing rows: per substream a molar balance, equal temperature and pressure for the later
// substreams, enthalpy and molar-volume rows (left to the flash block for a flashed "MIXED"),
// component balances; one enthalpy balance; the inlet pressures with their smoothed minimum;
// then the solid substream and the flash of the mixed stream. One template for base and twin.
#include "flashent/case_io.h"
#include "flashent/entry.h"
#include "flashent/imix.h"
#include "framework/general_options.h"
#include "framework/guarded.h"
#include "qrorb/flashent.h"
#include "qrorb/inquiries.h"
#include "qrorb/thermo.h"

namespace qrorb::flashent {
namespace {

constexpr qr_int kLd = ad::kMaxDirections;

struct MixArgs {
  qr_int nss, class_rec, solid_flag, ld;
  const qr_int *counts, *ids;
  qr_int* thermo_opt;
  const qr_int* gen_opt;
  qr_int *pos, mixpos, *row;
  qr_int* ierr;
};

// The sub-blocks' arguments the template hands to its Io.
struct SubCall {
  const MixArgs& m;
  const MixShape& s;
  qr_int h, r;  // the "MIXED" substream's enthalpy and volume rows
};

struct PlainMix : PlainIo {
  double* rec[3];  // 0 liquid (argument 15), 1 vapour (16), 2 third (17)
  double* phi[3];
  double* kval;
  double* dslot;
  double* chem;
  double h0 = 0.0, v0 = 0.0;
  void thermo(const MixArgs& m, qr_int code, qr_int n, const qr_int* ids, qr_int comp, qr_int t, qr_int p) const {
    KAV_THERMO(m.thermo_opt, &code, &n, ids, &x[comp - 1], &x[comp - 1], &x[t - 1], &x[p - 1], rec[0], rec[1], phi[0],
               phi[1], kval, dslot, m.ierr);
  }
  double rec_h(int r) const { return rec[r][2]; }
  double rec_v(int r) const { return rec[r][1]; }
  void keep(const double& h, const double& v) { h0 = h, v0 = v; }
  void solid(const SubCall& k, qr_int h, qr_int r) const;
  void flash(const SubCall& k) const;
  void adjust(const SubCall& k) const;
};

struct TwinMix : TwinIo {
  ActiveOut rec[3], phi[3], kval, chem;
  double* dslot;
  void thermo(const MixArgs& m, qr_int code, qr_int n, const qr_int* ids, qr_int comp, qr_int t, qr_int p) const {
    const qr_int g_p = ad::width();
    const qr_int L = x.ld;
    G_KAV_THERMO(&g_p, m.thermo_opt, &code, &n, ids, &x.v[comp - 1], &x.d[(comp - 1) * L], &L, &x.v[comp - 1],
                 &x.d[(comp - 1) * L], &L, &x.v[t - 1], &x.d[(t - 1) * L], &L, &x.v[p - 1], &x.d[(p - 1) * L], &L,
                 rec[0].v, rec[0].d, &rec[0].ld, rec[1].v, rec[1].d, &rec[1].ld, phi[0].v, phi[0].d, &phi[0].ld,
                 phi[1].v, phi[1].d, &phi[1].ld, kval.v, kval.d, &kval.ld, dslot, m.ierr);
  }
  ad::Fwd rec_h(int r) const { return twin::in(rec[r].v, rec[r].d, rec[r].ld, 3); }
  ad::Fwd rec_v(int r) const { return twin::in(rec[r].v, rec[r].d, rec[r].ld, 2); }
  // The kept enthalpy and volume of "MIXED", value and derivatives, for the solid block.
  static double held_v[2];
  static double held_d[2 * ad::kMaxDirections];
  void keep(const ad::Fwd& h, const ad::Fwd& v) const {
    twin::out(h, held_v, held_d, kLd, 1);
    twin::out(v, held_v, held_d, kLd, 2);
  }
  void solid(const SubCall& k, qr_int h, qr_int r) const;
  void flash(const SubCall& k) const;
  void adjust(const SubCall& k) const;
};
double TwinMix::held_v[2] = {};
double TwinMix::held_d[2 * ad::kMaxDirections] = {};

void PlainMix::solid(const SubCall& k, qr_int h, qr_int r) const {
  const qr_int* w = IMIX1_IDX;
  const qr_int mixed = k.s.inlets + 1, zero = 0;
  const qr_int* col = k.s.column(mixed);
  const qr_int* ids = k.m.ids + (mixed - 1) * k.m.ld * k.s.rows;
  const qr_int n = k.m.nss;
  KAV_MXSOLRES(k.m.row, &h, &r, &h0, &v0, &n, &zero, col, ids, &k.m.ld, k.m.thermo_opt, x, f, &w[8], &w[9], &w[10],
               &w[11], &w[12], &w[13], &w[15], &w[16], &w[17], &w[18], &w[19], &w[20], &w[21], &w[14], rec[0]);
}

void TwinMix::solid(const SubCall& k, qr_int h, qr_int r) const {
  const qr_int* w = IMIX1_IDX;
  const qr_int mixed = k.s.inlets + 1, zero = 0, g_p = ad::width();
  const qr_int* col = k.s.column(mixed);
  const qr_int* ids = k.m.ids + (mixed - 1) * k.m.ld * k.s.rows;
  const qr_int n = k.m.nss;
  G_KAV_MXSOLRES(&g_p, k.m.row, &h, &r, &held_v[0], &held_d[0], &kLd, &held_v[1], &held_d[kLd], &kLd, &n, &zero, col,
                 ids, &k.m.ld, k.m.thermo_opt, x.v, x.d, &x.ld, f.v, f.d, &f.ld, &w[8], &w[9], &w[10], &w[11], &w[12],
                 &w[13], &w[15], &w[16], &w[17], &w[18], &w[19], &w[20], &w[21], &w[14], rec[0].v, rec[0].d,
                 &rec[0].ld);
}

// The flash of the mixed stream: one substream, no flows, no entrainment.
struct FlashArgs {
  qr_int one = 1, zero = 0, modes[6] = {};
  qr_logical ff1 = 0, ff2 = 0;
  double unit_factor = 1.0;
  qr_int tru[8];
};
FlashArgs flash_args(const MixArgs& m) {
  FlashArgs a;
  a.ff1 = m.gen_opt[GEN_OPT_MIX_SWITCH1] == 1 ? -1 : 0;
  a.ff2 = m.gen_opt[GEN_OPT_MIX_SWITCH2] == 1 ? -1 : 0;
  const qr_int* w = IMIX1_IDX;
  a.tru[0] = a.tru[1] = a.tru[2] = w[22];
  for (int i = 1; i < 6; ++i) a.tru[2 + i] = w[22 + i];
  return a;
}

void PlainMix::flash(const SubCall& k) const {
  const qr_int* w = IMIX1_IDX;
  const qr_int* g = k.m.gen_opt;
  FlashArgs a = flash_args(k.m);
  const qr_int mixed = k.s.inlets + 1;
  const qr_int* ids = k.m.ids + (mixed - 1) * k.m.ld * k.s.rows;
  KAV_FLASHENT_RES(k.m.pos, k.m.row, &k.h, &k.r, &a.one, &a.zero, k.s.column(mixed), ids, &k.m.ld, &k.s.solid,
                   k.m.thermo_opt, g, &g[GEN_OPT_MIX_PHASE], &g[GEN_OPT_MIX_FREE_WATER], &g[GEN_OPT_MIX_CHEM],
                   &g[GEN_OPT_MIX_CHEM_RECORD], &a.ff1, &a.ff2, &a.zero, &a.zero, &a.zero, &a.unit_factor,
                   &a.unit_factor, &a.modes[0], &a.modes[1], &a.modes[2], &a.modes[3], &a.modes[4], &a.modes[5], x, f,
                   &w[8], &w[9], &w[10], &w[11], &w[12], &w[13], &w[14], &w[15], &w[18], &w[19], &w[20], &a.tru[0],
                   &a.tru[1], &a.tru[2], &a.tru[3], &a.tru[4], &a.tru[5], &a.tru[6], &a.tru[7], rec[1], rec[0], rec[2],
                   phi[1], phi[0], phi[2], kval, dslot, chem);
}

void TwinMix::flash(const SubCall& k) const {
  const qr_int* w = IMIX1_IDX;
  const qr_int* g = k.m.gen_opt;
  FlashArgs a = flash_args(k.m);
  const qr_int mixed = k.s.inlets + 1, g_p = ad::width();
  const qr_int* ids = k.m.ids + (mixed - 1) * k.m.ld * k.s.rows;
  G_KAV_FLASHENT_RES(&g_p, k.m.pos, k.m.row, &k.h, &k.r, &a.one, &a.zero, k.s.column(mixed), ids, &k.m.ld, &k.s.solid,
                     k.m.thermo_opt, g, &g[GEN_OPT_MIX_PHASE], &g[GEN_OPT_MIX_FREE_WATER], &g[GEN_OPT_MIX_CHEM],
                     &g[GEN_OPT_MIX_CHEM_RECORD], &a.ff1, &a.ff2, &a.zero, &a.zero, &a.zero, &a.unit_factor,
                     &a.unit_factor, &a.modes[0], &a.modes[1], &a.modes[2], &a.modes[3], &a.modes[4], &a.modes[5], x.v,
                     x.d, &x.ld, f.v, f.d, &f.ld, &w[8], &w[9], &w[10], &w[11], &w[12], &w[13], &w[14], &w[15], &w[18],
                     &w[19], &w[20], &a.tru[0], &a.tru[1], &a.tru[2], &a.tru[3], &a.tru[4], &a.tru[5], &a.tru[6],
                     &a.tru[7], rec[1].v, rec[1].d, &rec[1].ld, rec[0].v, rec[0].d, &rec[0].ld, rec[2].v, rec[2].d,
                     &rec[2].ld, phi[1].v, phi[1].d, &phi[1].ld, phi[0].v, phi[0].d, &phi[0].ld, phi[2].v, phi[2].d,
                     &phi[2].ld, kval.v, kval.d, &kval.ld, dslot, chem.v, chem.d, &chem.ld);
}

void PlainMix::adjust(const SubCall& k) const {
  const qr_int* w = IMIX1_IDX;
  KAV_MXSOLADJ(&k.h, &k.r, &k.m.gen_opt[GEN_OPT_MIX_CHEM], x, f, &w[11], &w[12], &w[14], &w[15], &w[18], &w[19]);
}

void TwinMix::adjust(const SubCall& k) const {
  const qr_int* w = IMIX1_IDX;
  const qr_int g_p = ad::width();
  G_KAV_MXSOLADJ(&g_p, &k.h, &k.r, &k.m.gen_opt[GEN_OPT_MIX_CHEM], x.v, x.d, &x.ld, f.v, f.d, &f.ld, &w[11], &w[12],
                 &w[14], &w[15], &w[18], &w[19]);
}

template <class Io>
void mix_rows(Io& io, const MixArgs& m) {
  using T = typename Io::T;
  const qr_int* g = m.gen_opt;
  if (g[GEN_OPT_MIX_ON] == 0) return;
  const double e = framework::gen_opt_real(g, GEN_OPT_PMIN_SMOOTHING);
  const MixShape s = mix_shape(g, m.nss, m.solid_flag, m.counts);
  const qr_int N = s.inlets, mixed = N + 1;
  const qr_int* w = IMIX1_IDX;
  KAV_IMIX1IDX(m.pos, &m.mixpos, g, &m.nss, &m.class_rec, &m.solid_flag, m.counts);
  auto idx1 = [&](qr_int k, qr_int j) { KAV_IMIX1IDX1(&k, &j, g, &m.nss, &m.class_rec, &m.solid_flag, m.counts); };
  const bool flashed = substream_flashed(g, true);
  qr_int h = 0, r = 0;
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
    const bool own_flash = substream_flashed(g, is_mix);
    const qr_int mole = w[28], temp = w[29], pres = w[30], enth = w[31], mvol = w[32], comp = w[33];
    if (!own_flash) io.thermo(m, code, nmix, mids, comp, temp, pres);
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
    const int rec = code == 1 ? 1 : 0;
    ++row;
    if (is_mix) h = row;
    ++row;
    if (is_mix) r = row;
    if (!own_flash) {
      const T hh = io.rec_h(rec), vv = io.rec_v(rec);
      io.put(row - 1, io.at(enth) - hh);
      io.put(row, io.at(mvol) - vv);
      if (is_mix) io.keep(hh, vv);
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
    idx1(1, 1);
    T pm = io.at(w[3]);
    for (qr_int k = 2; k <= N; ++k) {
      idx1(k, 1);
      pm = guarded::dmin(pm, io.at(w[3]), e);
    }
    io.put(++row, io.at(w[34]) - pm);
    io.put(++row, io.at(w[10]) - io.at(w[34]) + io.at(w[35]));
  }
  const SubCall k{m, s, h, r};
  if (s.solid > 0) io.solid(k, flashed ? 0 : h, flashed ? 0 : r);
  if (flashed) {
    io.flash(k);
    if (s.solid > 0) io.adjust(k);
  }
}

}  // namespace

void KAV_IMIX1RES(const char*, const double* x, double* f, const qr_int* nss, const qr_int* class_rec,
                  const qr_int* solid_flag, const qr_int* counts, const qr_int* ids, const qr_int* ld,
                  qr_int* thermo_opt, const qr_int* gen_opt, qr_int* pos, const qr_int* mixpos, qr_int* row,
                  double* rec_l, double* rec_v, double* rec_w, double* phi_l, double* phi_v, double* phi_w,
                  double* kval, double* dslot, double* chemwork, const void*, const void*, qr_int* ierr, qr_len) {
  const MixArgs m{*nss, *class_rec, *solid_flag, *ld, counts, ids, thermo_opt, gen_opt, pos, *mixpos, row, ierr};
  PlainMix io{};
  io.x = x;
  io.f = f;
  io.p = nullptr;
  io.rec[0] = rec_l;
  io.rec[1] = rec_v;
  io.rec[2] = rec_w;
  io.phi[0] = phi_l;
  io.phi[1] = phi_v;
  io.phi[2] = phi_w;
  io.kval = kval;
  io.dslot = dslot;
  io.chem = chemwork;
  mix_rows(io, m);
}

void G_KAV_IMIX1RES(const qr_int* g_p, const char*, const double* x, const double* g_x, const qr_int* ldg_x, double* f,
                    double* g_f, const qr_int* ldg_f, const qr_int* nss, const qr_int* class_rec,
                    const qr_int* solid_flag, const qr_int* counts, const qr_int* ids, const qr_int* ld,
                    qr_int* thermo_opt, const qr_int* gen_opt, qr_int* pos, const qr_int* mixpos, qr_int* row,
                    double* rec_l, double* g_rec_l, const qr_int* ldg_rec_l, double* rec_v, double* g_rec_v,
                    const qr_int* ldg_rec_v, double* rec_w, double* g_rec_w, const qr_int* ldg_rec_w, double* phi_l,
                    double* g_phi_l, const qr_int* ldg_phi_l, double* phi_v, double* g_phi_v,
                    const qr_int* ldg_phi_v, double* phi_w, double* g_phi_w, const qr_int* ldg_phi_w, double* kval,
                    double* g_kval, const qr_int* ldg_kval, double* dslot, double* chemwork, double* g_chemwork,
                    const qr_int* ldg_chemwork, const void*, const void*, qr_int* ierr, qr_len) {
  twin::run(*g_p, [&] {
    const MixArgs m{*nss, *class_rec, *solid_flag, *ld, counts, ids, thermo_opt, gen_opt, pos, *mixpos, row, ierr};
    TwinMix io{};
    io.x = Active{x, g_x, *ldg_x};
    io.f = ActiveOut{f, g_f, *ldg_f};
    io.p = nullptr;
    io.rec[0] = ActiveOut{rec_l, g_rec_l, *ldg_rec_l};
    io.rec[1] = ActiveOut{rec_v, g_rec_v, *ldg_rec_v};
    io.rec[2] = ActiveOut{rec_w, g_rec_w, *ldg_rec_w};
    io.phi[0] = ActiveOut{phi_l, g_phi_l, *ldg_phi_l};
    io.phi[1] = ActiveOut{phi_v, g_phi_v, *ldg_phi_v};
    io.phi[2] = ActiveOut{phi_w, g_phi_w, *ldg_phi_w};
    io.kval = ActiveOut{kval, g_kval, *ldg_kval};
    io.chem = ActiveOut{chemwork, g_chemwork, *ldg_chemwork};
    io.dslot = dslot;
    mix_rows(io, m);
  });
}

}  // namespace qrorb::flashent
