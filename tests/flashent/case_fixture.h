// A flash-with-entrainment phase case set up for tests: components loaded, the flashed stream's
// host variables laid out ahead of the case, and one call each of the case's count, position,
// residual and twin routines through the formulation's case selection.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "flashent/cases.h"
#include "flashent/layout.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"
#include "qrorb/wksmgr.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

namespace fe = qrorb::flashent;

inline constexpr double kSentinelValue = -7.5e55;
inline constexpr qr_int kIdxSentinel = -999;

// One case: formulation, phase code, free water, flags and options.
struct CaseSpec {
  fe::Formulation form = fe::Formulation::clipped;
  qr_int phase = 0;
  qr_int nfw = 0;
  qr_int nc = 3;
  qr_int mass = 0, volume = 0;
  qr_int d = 1, e = 3;
  qr_int k = 0;
  qr_int feff = 0, fw_opt = 0;
  bool lookahead = false;
  std::vector<qr_int> extra;      // component counts of substreams 2 ... NSS
  qr_int solid = 0;               // solid-substream component count
  std::vector<qr_int> solid_ids;  // the solid's components, when it names any of the stream's
  qr_int h_flag = 1, v_flag = 1;
  qr_int h_row = 1, v_row = 2;
  double s = 0.0, t = 0.0;
  std::string name() const {
    return std::string(form == fe::Formulation::clipped ? "clipped" : "complementarity") + " code " +
           std::to_string(phase) + " nfw " + std::to_string(nfw) + " nc " + std::to_string(nc) + " M " +
           std::to_string(mass) + " Q " + std::to_string(volume) + " d " + std::to_string(d) + " e " +
           std::to_string(e) + " k " + std::to_string(k) + " feff " + std::to_string(feff) + " fw " +
           std::to_string(fw_opt) + (lookahead ? " lookahead" : "") + " nss " + std::to_string(extra.size() + 1);
  }
};

inline qr_int free_water_of(const CaseSpec& s) { return fe::free_water(s.nfw, s.nc); }

// Host positions of the flashed stream, ahead of the case's own positions.
inline constexpr qr_int kFeed = 1, kTemp = 2, kPres = 3, kEnth = 4, kMvol = 5, kSolid = 6, kZ = 7;
inline constexpr qr_int kFirstRow = 2;  // the row counter on entry: rows 1 and 2 are the host rows

class CaseFixture : public ThermoFixture {
 protected:
  std::vector<qr_int> all_ids;
  void SetUp() override {
    ThermoFixture::SetUp();
    all_ids = load({"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE"});
    std::fill(std::begin(FLASHENT_IDX), std::end(FLASHENT_IDX), 0);
  }
  void set_kind(qr_int id, qr_int kind) {
    const qr_int handle = qrorb::host::kComponentTypeHandle;
    WKS_PLEX[WKS_LOCATI(&handle) + id - 2].i = kind;
  }
};

// Everything one case needs, with the data of its last calls.
struct CaseRun {
  CaseSpec c;
  std::vector<qr_int> ids, ncomp;
  Options opt;
  qr_int n0 = 0;    // running position on entry
  qr_int last = 0;  // running position on return
  std::vector<double> x, f;
  qr_int row = kFirstRow;
  qr_int ierr = 0;
  // Property inputs.
  double v[3] = {0.9, 0.05, 0.02}, h[3] = {-1.5, -3.0, -4.0}, kw = 0.35;
  std::vector<double> phi[3];

  explicit CaseRun(const CaseSpec& spec) : c(spec) {
    for (qr_int i = 1; i <= c.nc; ++i) ids.push_back(i);
    ncomp.push_back(c.nc);
    ncomp.insert(ncomp.end(), c.extra.begin(), c.extra.end());
    opt.set(THERMO_OPT_DIST_FIRST, c.d);
    opt.set(THERMO_OPT_DIST_LAST, c.e);
    n0 = kZ + c.nc + 3;
    for (int s = 0; s < 3; ++s) {
      phi[s].resize(static_cast<std::size_t>(c.nc));
      for (qr_int i = 0; i < c.nc; ++i) phi[s][i] = 0.6 + 0.25 * s + 0.13 * static_cast<double>(i);
    }
  }

  fe::CountArgs count_args() {
    fe::CountArgs a;
    a.spc = 0;
    a.thermo_opt = opt.data();
    a.phase_code = c.phase;
    a.nfw = c.nfw;
    a.k = c.k;
    a.feff_opt = c.feff;
    a.fw_opt = c.fw_opt;
    a.mass = c.mass;
    a.volume = c.volume;
    a.ncomp = ncomp.data();
    a.ids = ids.data();
    a.solid_count = c.solid;
    a.h_flag = c.h_flag;
    a.v_flag = c.v_flag;
    return a;
  }
  fe::Totals count() {
    fe::Totals t;
    fe::count_case(c.form, count_args(), t);
    return t;
  }
  // Positions from n0; returns the running position on return.
  qr_int place(qr_int from) {
    qr_int p = from;
    fe::PlaceArgs a;
    a.pos = &p;
    a.nss = static_cast<qr_int>(ncomp.size());
    a.ncomp = ncomp.data();
    a.nfw = c.nfw;
    a.feff_opt = c.feff;
    a.mass = c.mass;
    a.volume = c.volume;
    fe::place_case(c.form, c.phase, a);
    return p;
  }
  void place() { last = place(n0); }

  fe::ResArgs res_args() {
    fe::ResArgs a;
    a.nc = c.nc;
    a.ids = ids.data();
    a.solid_count = c.solid;
    a.solid_ids = c.solid_ids.empty() ? nullptr : c.solid_ids.data();
    a.d = c.d;
    a.e = c.e;
    a.nfw = c.nfw;
    a.k = c.k;
    a.feff_opt = c.feff;
    a.fw_opt = c.fw_opt;
    a.lookahead = c.lookahead ? -1 : 0;
    a.mass = c.mass;
    a.volume = c.volume;
    a.fm = 1.7;
    a.fv = 0.8;
    a.s = c.s;
    a.t = c.t;
    a.h_row = c.h_row;
    a.v_row = c.v_row;
    a.row = &row;
    a.feed = kFeed;
    a.temp = kTemp;
    a.pres = kPres;
    a.enth = kEnth;
    a.mvol = kMvol;
    a.z = kZ;
    a.sf = c.solid > 0 ? kSolid : 0;
    a.ierr = &ierr;
    return a;
  }
  fe::Props props() const {
    fe::Props p;
    for (int s = 0; s < 3; ++s) {
      p.v[s] = v[s];
      p.h[s] = h[s];
      p.phi[s] = phi[s].data();
    }
    p.kw = kw;
    return p;
  }

  // A variable vector over the host and case positions, with smooth generic values.
  std::vector<double> generic_x() const {
    std::vector<double> xs(static_cast<std::size_t>(last + 3), 0.0);
    for (std::size_t i = 0; i < xs.size(); ++i)
      xs[i] = 0.25 + 0.5 * std::fmod(0.6180339887 * static_cast<double>(i + 1), 1.0);
    xs[kFeed - 1] = 2.0;
    xs[kPres - 1] = 1.2;
    xs[kSolid - 1] = 0.25;
    return xs;
  }
  double& at(int word, qr_int i = 1) { return x[static_cast<std::size_t>(FLASHENT_IDX[word] + i - 2)]; }

  // The residual routine on x; returns the rows written after the counter.
  qr_int residual() {
    f.assign(static_cast<std::size_t>(kFirstRow + count().eqs + 4), kSentinelValue);
    row = kFirstRow;
    const fe::Props p = props();
    fe::residual_case(c.form, c.phase, res_args(), x.data(), f.data(), p);
    return row - kFirstRow;
  }
  // Row r (1-based) of the last residual call.
  double r(qr_int n) const { return f[static_cast<std::size_t>(n - 1)]; }
  // Row n of the case's own rows (1-based, after the counter).
  double own(qr_int n) const { return r(kFirstRow + n); }
};

}  // namespace qrorb::test
