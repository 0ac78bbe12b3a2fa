// An electrolyte phase case set up for tests: a chemistry record laid out as the block reads it,
// the flashed stream's host variables ahead of the case, property inputs, and the case's count,
// position, residual and twin routines through the one case selection. Twin runs seed any mix
// of variables and property inputs, and central differences of the base give the oracle.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "flashent/case_fixture.h"
#include "flashent/elc_cases.h"
#include "flashent/elc_chem.h"
#include "flashent/elc_setup.h"
#include "qrorb/option_words.h"
#include "support/central_difference.h"

namespace qrorb::test {

// A chemistry record: classes, salts, reactions (equilibrium, complete, salt) and coefficients.
struct Chemistry {
  std::vector<qr_int> cls;
  qr_int neq = 0, nfull = 0, nsrxn = 0, nsalt = -1;  // nsalt -1: as nsrxn
  std::vector<qr_int> key, form;                     // per reaction
  std::vector<std::vector<double>> nu;               // per reaction, one coefficient per component
  std::vector<qr_int> saltpos;                       // empty: the class-4 components in order
};

// Water, two ions, their salt, a molecular solute and a component matched by a complete reaction:
// one equilibrium (1 -> 2 + 3), one complete (6 -> 2) and one salt reaction (4 -> 2 + 3).
inline Chemistry brine_chemistry() {
  Chemistry c;
  c.cls = {1, 3, 3, 4, -1, 2};
  c.neq = 1;
  c.nfull = 1;
  c.nsrxn = 1;
  c.key = {1, 6, 4};
  c.form = {1, 0, 0};
  c.nu = {{-1, 1, 1, 0, 0, 0}, {0, 1, 0, 0, 0, -1}, {0, 1, 1, -1, 0, 0}};
  return c;
}

struct ElcSpec {
  qr_int phase = 0;
  Chemistry chem = brine_chemistry();
  qr_int slk = 0, eqform = 1, key = 0;
  qr_int mass = 0, volume = 0;
  qr_int d = 1, e = 0;  // 0: NC
  std::vector<qr_int> extra;
  qr_int nsolid = 0;
  qr_int h_row = 1, v_row = 2;
  double epsmin = 0.01, epsph = 0.01, epssalt = 0.01, xfloor = 1e-3;
  std::string name() const {
    return "code " + std::to_string(phase) + " slk " + std::to_string(slk) + " eq " + std::to_string(eqform) +
           " key " + std::to_string(key) + " M " + std::to_string(mass) + " Q " + std::to_string(volume) + " d " +
           std::to_string(d) + " e " + std::to_string(e) + " nss " + std::to_string(extra.size() + 1) + " solid " +
           std::to_string(nsolid);
  }
};

// Property inputs, as values and as (value, derivative) pairs.
enum PropKind { kPX, kPVol, kPEnth, kPPhi, kPLngam, kPSpV, kPSpH, kPLnk };
struct Dir {
  PropKind kind;
  int slot;  // kV, kL, kW for slot properties
  qr_int i;  // element (1-based); the X position for kPX
};

struct ElcRun {
  ElcSpec c;
  qr_int nc = 0;
  std::vector<qr_int> ids, ncomp, opt_words;
  std::vector<qr_word> cls, saltpos, key, form, stoich;
  Options opt;
  qr_int n0 = 0, last = 0, row = kFirstRow, ierr = 0;
  std::vector<double> x, f;
  double v[3] = {0.9, 0.05, 0.02}, h[3] = {-1.5, -3.0, -4.0};
  std::vector<double> phi[3], lngam[3], sp_v, sp_h, lnk;
  qr_int prod0 = 0;  // first product position (after the case's positions)

  explicit ElcRun(const ElcSpec& spec) : c(spec) {
    const Chemistry& ch = c.chem;
    nc = static_cast<qr_int>(ch.cls.size());
    for (qr_int i = 1; i <= nc; ++i) ids.push_back((i - 1) % 5 + 1);
    ncomp.push_back(nc);
    ncomp.insert(ncomp.end(), c.extra.begin(), c.extra.end());
    if (c.e == 0) c.e = nc;
    opt.set(THERMO_OPT_DIST_FIRST, c.d);
    opt.set(THERMO_OPT_DIST_LAST, c.e);
    for (qr_int k : ch.cls) cls.push_back(word_i(k));
    std::vector<qr_int> sp = ch.saltpos;
    if (sp.empty())
      for (qr_int i = 1; i <= nc; ++i)
        if (ch.cls[i - 1] == 4) sp.push_back(i);
    for (qr_int s : sp) saltpos.push_back(word_i(s));
    if (saltpos.empty()) saltpos.push_back(word_i(0));
    for (qr_int k : ch.key) key.push_back(word_i(k));
    for (qr_int k : ch.form) form.push_back(word_i(k));
    for (const auto& col : ch.nu)
      for (double v : col) stoich.push_back(word_r(v));
    if (key.empty()) key.push_back(word_i(0)), form.push_back(word_i(0)), stoich.push_back(word_r(0));
    n0 = kZ + nc + 3;
    for (int s = 0; s < 3; ++s) {
      for (qr_int i = 0; i < nc; ++i) {
        phi[s].push_back(0.6 + 0.25 * s + 0.13 * static_cast<double>(i));
        lngam[s].push_back(-0.3 + 0.1 * s + 0.07 * static_cast<double>(i));
      }
    }
    for (qr_int i = 0; i < nsalt(); ++i) {
      sp_v.push_back(0.027 + 0.001 * static_cast<double>(i));
      sp_h.push_back(-3.9 - 0.1 * static_cast<double>(i));
    }
    for (qr_int r = 0; r < nrxn(); ++r) lnk.push_back(-1.2 + 0.4 * static_cast<double>(r));
  }
  static qr_word word_i(qr_int v) {
    qr_word w;
    w.i = v;
    return w;
  }
  static qr_word word_r(double v) {
    qr_word w;
    w.r = v;
    return w;
  }
  qr_int nrxn() const { return c.chem.neq + c.chem.nfull + c.chem.nsrxn; }
  qr_int nsalt() const { return c.chem.nsalt < 0 ? c.chem.nsrxn : c.chem.nsalt; }

  fe::ElcChem chem() const {
    fe::ElcChem ch;
    ch.nrxn = nrxn();
    ch.neq = c.chem.neq;
    ch.nfull = c.chem.nfull;
    ch.nsrxn = c.chem.nsrxn;
    ch.nsalt = nsalt();
    ch.cls = cls.data();
    ch.saltpos = saltpos.data();
    ch.key = key.data();
    ch.form = form.data();
    ch.stoich = stoich.data();
    return ch;
  }
  fe::ElcOpts opts() const {
    fe::ElcOpts o;
    o.slk = c.slk;
    o.eqform = c.eqform;
    o.key = c.key;
    o.epsmin = c.epsmin;
    o.epsph = c.epsph;
    o.epssalt = c.epssalt;
    o.xfloor = c.xfloor;
    o.lfloor = c.xfloor > 0.0 ? c.xfloor : fe::kLogFloorStandIn;
    return o;
  }
  fe::Totals count(qr_int spc = 0) {
    fe::ElcCountArgs a;
    a.phase = c.phase;
    a.ncomp = ncomp.data();
    a.ids = ids.data();
    a.thermo_opt = opt.data();
    a.spc = spc;
    a.nsolid = c.nsolid;
    a.flow = fe::flow_flags(c.mass, c.volume);
    a.h_row = c.h_row;
    a.v_row = c.v_row;
    a.ch = chem();
    a.o = opts();
    fe::Totals t;
    fe::elc_count_case(a, t);
    return t;
  }
  qr_int place(qr_int from) {
    qr_int p = from;
    fe::ElcPlaceArgs a;
    a.phase = c.phase;
    a.pos = &p;
    a.nss = static_cast<qr_int>(ncomp.size());
    a.ncomp = ncomp.data();
    a.flow = fe::flow_flags(c.mass, c.volume);
    a.ch = chem();
    a.o = opts();
    fe::elc_place_case(a);
    return p;
  }
  void place() {
    last = place(n0);
    prod0 = last + 1;
  }
  fe::ElcResArgs res_args() {
    fe::ElcResArgs a;
    a.phase = c.phase;
    a.nc = nc;
    a.ids = ids.data();
    a.nsolid = c.nsolid;
    const fe::Range r = fe::clamp_range(c.d, c.e, nc, false);
    a.d = r.d;
    a.e = r.e;
    a.flow = fe::flow_flags(c.mass, c.volume);
    a.fm = 1.7;
    a.fv = 0.8;
    a.h_row = c.h_row;
    a.v_row = c.v_row;
    a.row = &row;
    a.feed = kFeed;
    a.temp = kTemp;
    a.pres = kPres;
    a.enth = kEnth;
    a.mvol = kMvol;
    a.z = kZ;
    a.sfrac = c.nsolid > 0 ? kSolid : 0;
    a.smole = kZ + nc;
    a.senth = kZ + nc + 1;
    a.smvol = kZ + nc + 2;
    for (int w = 0; w < 8; ++w) a.prod[w] = prod0 + w;
    a.ierr = &ierr;
    a.ch = chem();
    a.o = opts();
    return a;
  }
  fe::ElcProps props() const {
    fe::ElcProps p;
    for (int s = 0; s < 3; ++s) {
      p.v[s] = v[s];
      p.h[s] = h[s];
      p.phi[s] = phi[s].data();
      p.lngam[s] = lngam[s].data();
    }
    p.sp_v = sp_v.data();
    p.sp_h = sp_h.data();
    p.nsp = nsalt();
    p.lnk = lnk.data();
    return p;
  }
  // Generic values over the host, case and product positions.
  void generic_x() {
    x.assign(static_cast<std::size_t>(prod0 + 7 + nc + 2), 0.0);
    for (std::size_t i = 0; i < x.size(); ++i)
      x[i] = 0.25 + 0.5 * std::fmod(0.6180339887 * static_cast<double>(i + 1), 1.0);
    x[kFeed - 1] = 2.0;
    x[kPres - 1] = 1.2;
    x[kSolid - 1] = 0.25;
  }
  double& at(int word, qr_int i = 1) { return x[static_cast<std::size_t>(FLASHENT_IDX[word] + i - 2)]; }
  double& slot(int s, int item, qr_int i = 1) { return at(s + item, i); }

  std::size_t rows_size() { return static_cast<std::size_t>(kFirstRow + count().eqs + 4); }
  // The base routine on x; returns the rows written after the counter.
  qr_int residual() {
    f.assign(rows_size(), kSentinelValue);
    row = kFirstRow;
    fe::elc_residual_case(res_args(), x.data(), f.data(), props());
    return row - kFirstRow;
  }
  double own(qr_int n) const { return f[static_cast<std::size_t>(kFirstRow + n - 1)]; }

  // Value of a property element, for the differences.
  double& prop(const Dir& d) {
    switch (d.kind) {
      case kPX: return x[static_cast<std::size_t>(d.i - 1)];
      case kPVol: return v[d.slot];
      case kPEnth: return h[d.slot];
      case kPPhi: return phi[d.slot][static_cast<std::size_t>(d.i - 1)];
      case kPLngam: return lngam[d.slot][static_cast<std::size_t>(d.i - 1)];
      case kPSpV: return sp_v[static_cast<std::size_t>(d.i - 1)];
      case kPSpH: return sp_h[static_cast<std::size_t>(d.i - 1)];
      case kPLnk: return lnk[static_cast<std::size_t>(d.i - 1)];
    }
    return v[0];
  }
};

// One twin call with direction k seeding each listed element (several elements per direction
// allowed); returns F's derivative array (leading dimension ld) and the values.
struct ElcTwin {
  qr_int g_p = 0, ld = 0;
  std::vector<double> f, gf;
  double d(qr_int row, qr_int dir) const { return gf[static_cast<std::size_t>((row - 1) * ld + dir - 1)]; }
};

inline ElcTwin run_elc_twin(ElcRun& run, qr_int g_p, const std::vector<std::vector<Dir>>& dirs, qr_int extra_ld = 2) {
  ElcTwin t;
  t.g_p = g_p;
  t.ld = std::max<qr_int>(g_p, 1) + extra_ld;
  const std::size_t ld = static_cast<std::size_t>(t.ld), nc = static_cast<std::size_t>(run.nc);
  std::vector<double> gx(ld * run.x.size(), 0.0), gv[3], gh[3], gphi[3], glg[3], gspv, gsph, glnk;
  for (int s = 0; s < 3; ++s) {
    gv[s].assign(ld, 0.0);
    gh[s].assign(ld, 0.0);
    gphi[s].assign(ld * nc, 0.0);
    glg[s].assign(ld * nc, 0.0);
  }
  gspv.assign(ld * static_cast<std::size_t>(run.nsalt() + 1), 0.0);
  gsph = gspv;
  glnk.assign(ld * static_cast<std::size_t>(run.nrxn() + 1), 0.0);
  for (std::size_t k = 0; k < dirs.size(); ++k)
    for (const Dir& d : dirs[k]) {
      const std::size_t e = static_cast<std::size_t>(d.i > 0 ? d.i - 1 : 0) * ld + k;
      switch (d.kind) {
        case kPX: gx[e] = 1.0; break;
        case kPVol: gv[d.slot][k] = 1.0; break;
        case kPEnth: gh[d.slot][k] = 1.0; break;
        case kPPhi: gphi[d.slot][e] = 1.0; break;
        case kPLngam: glg[d.slot][e] = 1.0; break;
        case kPSpV: gspv[e] = 1.0; break;
        case kPSpH: gsph[e] = 1.0; break;
        case kPLnk: glnk[e] = 1.0; break;
      }
    }
  fe::ElcTwinProps p;
  for (int s = 0; s < 3; ++s) {
    p.v[s] = fe::Active{&run.v[s], gv[s].data(), t.ld};
    p.h[s] = fe::Active{&run.h[s], gh[s].data(), t.ld};
    p.phi[s] = fe::Active{run.phi[s].data(), gphi[s].data(), t.ld};
    p.lngam[s] = fe::Active{run.lngam[s].data(), glg[s].data(), t.ld};
  }
  p.sp_v = fe::Active{run.sp_v.data(), gspv.data(), t.ld};
  p.sp_h = fe::Active{run.sp_h.data(), gsph.data(), t.ld};
  p.lnk = fe::Active{run.lnk.data(), glnk.data(), t.ld};
  p.nsp = run.nsalt();
  t.f.assign(run.rows_size(), kSentinelValue);
  t.gf.assign(t.f.size() * ld, kSentinelValue);
  run.row = kFirstRow;
  fe::elc_twin_case(g_p, run.res_args(), fe::Active{run.x.data(), gx.data(), t.ld},
                    fe::ActiveOut{t.f.data(), t.gf.data(), t.ld}, p);
  return t;
}

// Central differences of the base's rows along one direction (each listed element moved by h).
inline std::vector<double> central(ElcRun& run, const std::vector<Dir>& dir, double h = 1e-6) {
  std::vector<double> up;  // the rows at the upper step (the first evaluated): rows it leaves unwritten count 0
  std::vector<double> g = directional_differences(
      [&](double step) {
        for (const Dir& d : dir) run.prop(d) += step;
        run.residual();
        std::vector<double> f = run.f;
        for (const Dir& d : dir) run.prop(d) -= step;
        if (up.empty()) up = f;
        return f;
      },
      h);
  for (std::size_t r = 0; r < up.size(); ++r)
    if (up[r] == kSentinelValue) g[r] = 0.0;
  return g;
}

// Every variable of the host and the case, and every property element, one direction each.
inline std::vector<std::vector<Dir>> every_direction(const ElcRun& run) {
  std::vector<std::vector<Dir>> dirs;
  for (qr_int p = 1; p <= static_cast<qr_int>(run.x.size()); ++p) dirs.push_back(std::vector<Dir>{{kPX, 0, p}});
  for (int s = 0; s < 3; ++s) {
    dirs.push_back(std::vector<Dir>{{kPVol, s, 1}});
    dirs.push_back(std::vector<Dir>{{kPEnth, s, 1}});
    for (qr_int i = 1; i <= run.nc; ++i) {
      dirs.push_back(std::vector<Dir>{{kPPhi, s, i}});
      dirs.push_back(std::vector<Dir>{{kPLngam, s, i}});
    }
  }
  for (qr_int i = 1; i <= run.nsalt(); ++i) {
    dirs.push_back(std::vector<Dir>{{kPSpV, 0, i}});
    dirs.push_back(std::vector<Dir>{{kPSpH, 0, i}});
  }
  for (qr_int r = 1; r <= run.nrxn(); ++r) dirs.push_back(std::vector<Dir>{{kPLnk, 0, r}});
  return dirs;
}

}  // namespace qrorb::test
