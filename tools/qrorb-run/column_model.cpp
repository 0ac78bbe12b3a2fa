/*
 * Turns a column case into the equation system the library solves and gives it a starting point.
 * The constructor lays the case out as integer records, then has the library extend them, count
 * variables and equations, build the sparsity pattern and write the specification string, each
 * call relying on what the one before filled in. A first property pass finds where each tray's
 * variables sit in the vector, and the start state is written at those positions. The starting
 * point can then be improved by solving the feeds' flashes and spreading the first flashed feed's
 * result over the trays. The Newton wrapper at the end ties the residual and Jacobian calls to
 * that same model, so all evaluations share its records and work arrays.
 */
#include "column_model.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "flash_block_solve.h"
#include "qrorb/column.h"
#include "qrorb/column_equations.h"
#include "qrorb/components.h"
#include "qrorb/flash_init.h"
#include "qrorb/host_jacobian.hpp"
#include "qrorb/option_words.h"
#include "qrorb/units.h"

namespace qrorb::run {
namespace {

qr_int unit_number(const char* name) {
  qr_int unit = 0, ierr = 0;
  // The library takes the name as a bare pointer, with its length as a separate last argument.
  KAV_EUCINDEX(name, &unit, &ierr, static_cast<qr_len>(std::string(name).size()));
  return unit;
}

// Trays the start state and the library index by: every stream and pressure point on the column,
// the pressure points from the top down, each once.
void check_trays(const ColumnCase& cc) {
  const std::string span = " lies outside the column's trays 1 to " + std::to_string(cc.ntray);
  // Tray numbers count from 1 and both ends are allowed. The check runs before the constructor
  // uses a tray number as an index into its per-tray arrays.
  auto on_column = [&](qr_int tray, const char* what) {
    if (tray < 1 || tray > cc.ntray)
      throw std::runtime_error(std::string(what) + " on tray " + std::to_string(tray) + span);
  };
  for (const ColumnFeed& f : cc.feeds) on_column(f.tray, "a column feed");
  for (const ColumnDraw& d : cc.vdraws) on_column(d.tray, "a column vapour draw");
  for (const ColumnDraw& d : cc.ldraws) on_column(d.tray, "a column liquid draw");
  for (const ColumnPumparound& p : cc.pas) {
    on_column(p.draw_tray, "a column pumparound's draw");
    on_column(p.return_tray, "a column pumparound's return");
  }
  for (std::size_t j = 0; j < cc.pressures.size(); ++j) {
    on_column(cc.pressures[j], "a column pressure point");
    // Points on trays 1, 5, 5 stop here because 5 <= 5, as do points given from the bottom up. The
    // pressure drops worked out later take each point less the one before it and rely on this
    // order.
    if (j > 0 && cc.pressures[j] <= cc.pressures[j - 1])
      throw std::runtime_error("column pressure points must be given from the top down, each tray once");
  }
}

// A flashed feed at its given temperature and pressure: the initialisation flash's estimate, then
// the feed's flash block solved from it holding the feed's flow, composition, temperature and
// pressure. When the block does not solve the estimate stands, with one error counted.
FlashState feed_flash(const std::vector<qr_int>& opt, const std::vector<qr_int>& ids, const ColumnFeed& h,
                      qr_int& ierr) {
  // The base state carries only the options and component ids. Its names are blank, but there is
  // still one for each component.
  FlashState base;
  base.opt = opt, base.ids = ids;
  base.names.assign(ids.size(), std::string());
  FlashRequest r;
  r.flow = h.flow, r.t = h.t, r.p = h.p, r.z = h.z;
  const FlashState est = flash_estimate(base, r, ierr);
  const BlockModel m(est);
  std::vector<double> x = m.point();
  // The mask marks which of the block's variables the request holds. The solve moves the others,
  // starting from the estimate's own point.
  const std::vector<bool> held = held_by(m, r, x).fixed;
  // Any outcome other than convergence returns the untouched estimate, so the caller has a usable
  // state and learns of the failure from the count alone.
  if (solve_held(m, held, x).outcome != host::NewtonOutcome::converged) {
    ++ierr;
    return est;
  }
  return solved_state(m, x);
}

}  // namespace

ColumnModel::ColumnModel(const ColumnCase& c, qr_int ncomp) : cc(c), nc(ncomp) {
  // These checks come before any record is built, because the code below indexes profiles and
  // feeds by component and takes the first tray and the first pressure points without testing
  // again.
  if (nc == 0 || cc.ntray < 1) throw std::runtime_error("column evaluate needs components and column trays");
  if (cc.pressures.size() < 2) throw std::runtime_error("column evaluate needs at least two pressure points");
  if (cc.profiles.empty()) throw std::runtime_error("column evaluate needs a profile");
  for (const ColumnProfile& p : cc.profiles)
    if (p.x.size() != static_cast<std::size_t>(nc))
      throw std::runtime_error("a profile needs one mole fraction per component");
  for (const ColumnFeed& f : cc.feeds)
    if (f.z.size() != static_cast<std::size_t>(nc))
      throw std::runtime_error("a feed needs one mole fraction per component");
  check_trays(cc);

  // Records as the host lays them out, with room for what the set-up adds.
  nfeed0 = static_cast<qr_int>(cc.feeds.size());
  // The case's own feed count is kept apart in nfeed0, since the set-up call takes nfeed by
  // address and may add feeds. Loops that pair a record with a feed of the case must stop at
  // nfeed0.
  npa = static_cast<qr_int>(cc.pas.size());
  nfeed = nfeed0, nvdraw = static_cast<qr_int>(cc.vdraws.size()), nldraw = static_cast<qr_int>(cc.ldraws.size());
  // Spare records for the set-up to add to: 10 trays and 2 pumparounds leave room for 2 * 10 + 2 +
  // 2 = 24 more of each kind.
  const qr_int room = 2 * cc.ntray + npa + 2;
  const qr_int fbound = nfeed + room, vbound = nvdraw + room, lbound = nldraw + room, wbound = 1;
  const qr_int pbound = std::max<qr_int>(npa, 1), sbound = 1;
  auto sized = [](qr_int n) { return static_cast<std::size_t>(n); };
  // Each table is flat, with a fixed number of words per record: 15 for feeds and pumparounds, 10
  // for draws, 6 and 26 for the two others. One record beyond the bound is allocated.
  col_feed.assign(sized((fbound + 1) * 15), 0), vdraw.assign(sized((vbound + 1) * 10), 0);
  ldraw.assign(sized((lbound + 1) * 10), 0), wdraw.assign(sized((wbound + 1) * 6), 0);
  col_pa.assign(sized((pbound + 1) * 15), 0), col_ss.assign(sized((sbound + 1) * 26), 0);
  // The minimum lengths keep the pointers valid when the case has no feeds, draws or pumparounds.
  feed_heads.assign(sized(std::max<qr_int>(nfeed, 3)), 0), vheads.assign(sized(std::max<qr_int>(vbound + 1, 5)), 0);
  lheads.assign(sized(std::max<qr_int>(lbound + 1, 5)), 0), whead.assign(3, 0);
  pa_heads.assign(sized(std::max<qr_int>(npa, 3)), 0), ss_heads.assign(2, 0);
  std::vector<qr_int> keys;
  // Records stay in the case's order while the heads list the trays in ascending order. Feeds on
  // trays 12 and 5 give records 12, 5 and heads 5, 12, so a head's index is not a record's index.
  for (qr_int r = 0; r < nfeed; ++r) {
    col_feed[sized(r * 15)] = cc.feeds[sized(r)].tray;
    col_feed[sized(r * 15 + 2)] = cc.feeds[sized(r)].flash;
    keys.push_back(cc.feeds[sized(r)].tray);
  }
  std::sort(keys.begin(), keys.end());
  std::copy(keys.begin(), keys.end(), feed_heads.begin());
  // Only the tray goes into a draw's record. Its flow belongs to the variable vector and is
  // written there with the start state.
  auto draws = [](const std::vector<ColumnDraw>& d, std::vector<qr_int>& recs, std::vector<qr_int>& heads) {
    std::vector<qr_int> k;
    for (std::size_t i = 0; i < d.size(); ++i) recs[i * 10] = d[i].tray, k.push_back(d[i].tray);
    std::sort(k.begin(), k.end());
    std::copy(k.begin(), k.end(), heads.begin());
  };
  draws(cc.vdraws, vdraw, vheads);
  draws(cc.ldraws, ldraw, lheads);
  keys.clear();
  // A pumparound is numbered from 1 in word 10 and is listed in the heads by the tray it returns
  // to, not the one it is drawn from. Those with draw phase 1 are also counted in nvpa.
  for (qr_int r = 0; r < npa; ++r) {
    const ColumnPumparound& h = cc.pas[sized(r)];
    qr_int* w = &col_pa[sized(r * 15)];
    w[0] = h.draw_tray, w[2] = h.draw_phase, w[3] = h.return_tray, w[5] = h.return_phase, w[6] = 1, w[10] = r + 1;
    if (h.draw_phase == 1) ++nvpa;
    keys.push_back(h.return_tray);
  }
  std::sort(keys.begin(), keys.end());
  std::copy(keys.begin(), keys.end(), pa_heads.begin());
  gen_opt.assign(40, 0);
  gen_opt[GEN_OPT_SPARSITY] = 3;
  // An empty list becomes a single 0 so that there is something to point at. The counts taken
  // below come from the case's lists and so remain 0.
  coolers = cc.coolers.empty() ? std::vector<qr_int>{0} : cc.coolers;
  heaters = cc.heaters.empty() ? std::vector<qr_int>{0} : cc.heaters;
  const qr_int water_phase = 5;
  ncool = static_cast<qr_int>(cc.coolers.size()), nheat = static_cast<qr_int>(cc.heaters.size());
  npres = static_cast<qr_int>(cc.pressures.size());
  std::string names(8, ' ');
  // Feed and draw counts go in by address along with their bounds, and every later call must use
  // the counts as they stand after this one.
  KAV_COLSETUP(&zero_, gen_opt.data(), &nc, &zero_, &cc.phase, &water_phase, &zero_, &cc.ntray, feed_heads.data(),
               col_feed.data(), &nfeed, &fbound, vheads.data(), vdraw.data(), &nvdraw, &vbound, lheads.data(),
               ldraw.data(), &nldraw, &lbound, whead.data(), wdraw.data(), &nwdraw, &wbound, pa_heads.data(),
               col_pa.data(), names.data(), &npa, &pbound, &nvpa, ss_heads.data(), col_ss.data(), names.data(), &nss,
               &sbound, &zero_, &zero_, &zero_, coolers.data(), &no_, &zero_, &zero_, &unit_, &zero_, &zero_, 8, 8);

  // The property options: internal English units, fugacity level.
  opt.assign(KAV_THERMO_OPT_WORDS, -1);
  // The option words are numbered from 1, so word 13 is stored at index 12. Words not set below
  // keep the -1 they were filled with.
  auto set = [&](int word, qr_int v) { opt[sized(word - 1)] = v; };
  set(1, 0);
  set(2, 4);
  const char* units[8] = {"F", "PSIA", "BTU/LBMOL", "BTU/LBMOL R", "FT3/LBMOL", "CP", "BTU/H FT R", "DYN/CM"};
  // The eight units fill words 3 to 10 in the order of the array.
  for (int i = 0; i < 8; ++i) set(3 + i, unit_number(units[i]));
  for (int w : {11, 12, 26, 29, 31, 56, 57, 58, 63, 64}) set(w, 0);
  set(13, 1);
  set(14, nc);
  set(61, 1);
  ids.resize(sized(nc));
  for (qr_int i = 0; i < nc; ++i) ids[sized(i)] = i + 1;

  // Sizes, pattern and the default specification string.
  for (int k = 0; k < 3; ++k) {
    // Efficiencies come as pairs of numbers, so a list of four gives a count of 2. The 0 added at
    // the end is not counted and keeps the pointer valid when the list is empty.
    effs[k] = cc.eff[k];
    neff[k] = static_cast<qr_int>(effs[k].size() / 2);
    effs[k].push_back(0);
  }
  qr_int m[8] = {};
  // This call yields nvar, neq and nnz, which size the pattern, the specification string and the
  // variable vector below. The eight counts in m are not read again.
  KAV_COLNMZ(&nc, ids.data(), opt.data(), &cc.phase, &zero_, &cc.ntray, feed_heads.data(), col_feed.data(), &nfeed,
             vheads.data(), vdraw.data(), &nvdraw, lheads.data(), ldraw.data(), &nldraw, whead.data(), wdraw.data(),
             &nwdraw, heaters.data(), &nheat, coolers.data(), &ncool, cc.pressures.data(), &npres, &npa,
             effs[0].data(), &neff[0], effs[1].data(), &neff[1], effs[2].data(), &neff[2], &zero_, &zero_, &zero_,
             &nvar, &neq, &nnz, &m[0], &m[1], &m[2], &m[3], &m[4], &m[5], &m[6], &m[7], gen_opt.data(), &no_, &zero_);
  irow.assign(sized(nnz) + 1, 0), icol.assign(sized(nnz) + 1, 0);
  // The flash block follows directly after a feed's stream: flow, temperature, pressure, enthalpy,
  // volume and nc fractions make nc + 5 entries, 8 for three components. The top block exists only
  // when the first cooler is on tray 1.
  fo = nc + 5, top = (!cc.coolers.empty() && cc.coolers[0] == 1) ? nc + 9 : 0, drawsz = nc + 6;
  // A tray has 4 * nc + 11 variables, 23 for three components, which matches the number of rows
  // that row_labels lists for a plain tray.
  tray_block = 4 * nc + 11, wtray = 5 * nc + 25, effsz = nc + 3;
  // Fills the row and column of each pattern entry, using the block sizes just set. These must
  // agree with the offsets the start state is written at.
  KAV_COLSPR(model.data(), gen_opt.data(), &nc, ids.data(), opt.data(), &cc.phase, &zero_, &cc.ntray,
             feed_heads.data(), col_feed.data(), &nfeed, vheads.data(), vdraw.data(), &nvdraw, lheads.data(),
             ldraw.data(), &nldraw, whead.data(), wdraw.data(), &nwdraw, heaters.data(), &nheat, coolers.data(),
             &ncool, pa_heads.data(), col_pa.data(), &npa, cc.pressures.data(), &npres, effs[0].data(), &neff[0],
             effs[1].data(), &neff[1], effs[2].data(), &neff[2], &zero_, &zero_, &zero_, &fo, &top, &drawsz,
             &tray_block, &wtray, &effsz, &neq, &nnz, icol.data(), irow.data(), &no_, &zero_, &unit_, &perr,
             static_cast<qr_len>(model.size()));
  // A column the library could not lay out is not evaluated: its message is above.
  if (perr != 0) throw std::runtime_error("the column's pattern was refused");
  // One letter for each variable. Elsewhere in this code 'N' marks a variable held at its value,
  // while free_vars counts the letter 'B'.
  spec.assign(sized(nvar), ' ');
  KAV_COLSPEC(&nc, &zero_, opt.data(), &zero_, &cc.phase, &zero_, &zero_, &cc.ntray, feed_heads.data(),
              col_feed.data(), &nfeed, vheads.data(), vdraw.data(), &nvdraw, lheads.data(), ldraw.data(), &nldraw,
              whead.data(), wdraw.data(), &nwdraw, heaters.data(), &nheat, coolers.data(), &ncool, cc.pressures.data(),
              &npres, pa_heads.data(), col_pa.data(), &npa, &zero_, col_ss.data(), &nss, effs[0].data(), &neff[0],
              effs[1].data(), &neff[1], effs[2].data(), &neff[2], &zero_, &zero_, &zero_, &no_, &zero_, &zero_,
              &zero_, &zero_, &zero_, &zero_, &zero_, &zero_, &nvar, spec.data(), &zero_, &unit_,
              static_cast<qr_len>(nvar));
  free_vars = static_cast<qr_int>(std::count(spec.begin(), spec.end(), 'B'));

  // Scratch space that the property, residual and Jacobian calls all hand to the library.
  r1_.assign(KAV_THERMO_RES_WORDS, 0.0), r2_.assign(KAV_THERMO_RES_WORDS, 0.0);
  phi1_.assign(sized(nc), 0.0), phi2_.assign(sized(nc), 0.0), kv_.assign(sized(nc), 0.0);
  x.assign(sized(nvar) + 1, 0.0);
  vpos.assign(sized(cc.ntray), 0), lpos.assign(sized(cc.ntray), 0);
  qr_int ierr = 0;
  // Run on an all-zero vector just to fill vpos and lpos. Nothing can be written to a tray's
  // variables before this.
  property_pass(x, false, ierr);  // the tray positions
  if (ierr != 0) throw std::runtime_error("the column's equations were refused");

  // The start state: each tray from the nearest profiles (linear between them), pressures from
  // the trays', feeds as given with their flash half vapour, draws at the trays' state.
  for (qr_int n = 1; n <= cc.ntray; ++n) {
    // The vapour flow sits at v, the tray's vapour fraction one place before it and the liquid
    // flow at l. Flows of 60 and 40 give a fraction of 0.6; a profile without flows gives 0.5
    // instead of dividing by zero.
    const ColumnProfile s = profile_at(n);
    const qr_int v = vpos[sized(n - 1)], l = lpos[sized(n - 1)];
    X(v - 1) = s.v + s.l > 0 ? s.v / (s.v + s.l) : 0.5;
    X(v) = s.v, X(v + 1) = s.t, X(v + 2) = s.p;
    X(l) = s.l, X(l + 1) = s.t, X(l + 2) = s.p;
    double sum = 0;
    for (qr_int i = 0; i < nc; ++i) {
      // Both phases start from the same composition, and the sum entry takes the actual total of
      // the profile's fractions, which is not scaled to 1.
      X(v + 4 + i) = X(l + 4 + i) = s.x[sized(i)];
      sum += s.x[sized(i)];
    }
    X(v + nc + 4) = X(l + nc + 4) = sum;
  }
  const qr_int t0 = vpos[0] - 1;
  // Counts back from tray 1 over what lies before it: the pressures and their drops, one entry per
  // cooler, heater and efficiency pair, and five per pumparound. Two pressure points, one cooler
  // and one heater take 3 + 1 + 1 = 5 places.
  p0 = t0 - (2 * npres - 1 + ncool + nheat + 5 * npa + neff[0] + neff[1] + neff[2]);
  for (qr_int j = 1; j <= npres; ++j) {
    X(p0 + j - 1) = profile_at(cc.pressures[sized(j - 1)]).p;
    // The drops follow the pressures, each a point's pressure less that of the point above. With
    // two points, the pressures are at p0 and p0 + 1 and the drop at p0 + 2.
    if (j > 1) X(p0 + npres + j - 2) = X(p0 + j - 1) - X(p0 + j - 2);
  }
  for (qr_int r = 1; r <= nfeed0; ++r) {
    const ColumnFeed& h = cc.feeds[sized(r - 1)];
    // Word 3 of a feed's record holds the position of its flow in the variable vector, counted
    // from 1.
    const qr_int s = col_feed[sized((r - 1) * 15 + 3)];
    X(s) = h.flow, X(s + 1) = h.t, X(s + 2) = h.p;
    for (qr_int i = 0; i < nc; ++i) X(s + 5 + i) = h.z[sized(i)];
    if (h.flash == cc.phase) {
      // The flash block has three entries of its own, then a vapour and a liquid block of 2 * nc +
      // 6 entries each. With three components and s = 1, tv is 9, vm is 12 and lm is 24.
      const qr_int tv = s + fo, vm = tv + 3, lm = vm + 2 * nc + 6;
      X(tv) = h.t, X(tv + 2) = 0.5;
      // Each phase starts with half the feed's flow and the feed's own composition, so the two
      // fractions agree with the 0.5 set above.
      for (const qr_int b : {vm, lm}) {
        X(b) = 0.5 * h.flow, X(b + 1) = h.t, X(b + 2) = h.p;
        for (qr_int i = 0; i < nc; ++i) X(b + 5 + i) = h.z[sized(i)];
        X(b + nc + 5) = 1.0;
      }
    }
  }
  // The reflux block and the draw streams at their trays' state.
  auto stream = [&](qr_int at, qr_int n, double flow, bool vapour) {
    // Fractions are copied from the tray's variables, so the trays must already be filled. The two
    // entries between the pressure and the fractions are not set here.
    const ColumnProfile s = profile_at(n);
    const qr_int src = vapour ? vpos[sized(n - 1)] : lpos[sized(n - 1)];
    X(at) = flow, X(at + 1) = s.t, X(at + 2) = s.p;
    for (qr_int i = 0; i < nc; ++i) X(at + 5 + i) = X(src + 4 + i);
  };
  // Word 4 of each feed record is added up to find where the feeds' variables end. All records
  // count, including those the set-up added. The reflux flow is at sf + 2, since a stream's mass
  // flow takes the place before its molar flow.
  for (qr_int r = 0; r < nfeed; ++r) sf += col_feed[sized(r * 15 + 4)];
  if (top > 0) stream(sf + 2, 1, profile_at(1).l, false);
  for (const bool vapour : {true, false}) {
    const std::vector<qr_int>& d = vapour ? vdraw : ldraw;
    const std::vector<ColumnDraw>& given = vapour ? cc.vdraws : cc.ldraws;
    const qr_int count = vapour ? nvdraw : nldraw;
    // The loop runs over the library's records, so draws added by the set-up are covered too. One
    // whose tray matches no draw of the case starts at zero flow, and a record without a position
    // is passed over.
    for (qr_int r = 0; r < count; ++r) {
      const qr_int n = d[sized(r * 10)], s = d[sized(r * 10 + 2)];
      double flow = 0;
      for (const ColumnDraw& g : given)
        if (g.tray == n) flow = g.flow;
      if (n >= 1 && n <= cc.ntray && s >= 1) stream(s + 1, n, flow, vapour);
    }
  }
  // The second pass runs on the filled vector with storing switched on. Its errors are kept for
  // the caller in start_errors and do not stop the construction.
  property_pass(x, true, ierr);
  start_errors = ierr;
}

// Replaces the rough feed values with computed ones and returns the number of errors met. Only the
// case's own feeds are visited.
qr_int ColumnModel::start_feeds(std::vector<double>& x) {
  ColumnModel& cm = *this;
  qr_int ierr = 0;
  const qr_int nc = cm.nc;
  const auto n = static_cast<std::size_t>(nc);
  for (qr_int r = 1; r <= cm.nfeed0; ++r) {
    const ColumnFeed& h = cm.cc.feeds[static_cast<std::size_t>(r - 1)];
    const qr_int s = cm.col_feed[static_cast<std::size_t>((r - 1) * 15 + 3)];
    // A feed whose stream does not lie wholly inside the vector is skipped; s + nc + 4 is its last
    // fraction.
    if (s < 1 || s + nc + 4 > cm.nvar) continue;
    auto X = [&](qr_int k) -> double& { return x[static_cast<std::size_t>(k - 1)]; };
    double t = h.t, p = h.p, hh = 0, v = 0;
    if (h.flash == cm.cc.phase) {
      // The feed's block solved at its temperature and pressure from the initialisation flash:
      // its enthalpy and molar volume, which the column holds, and its flash's start.
      const FlashState f = feed_flash(cm.opt, cm.ids, h, ierr);
      // If the block did not solve, these fields come from the initialisation estimate and the
      // error has already been counted.
      t = f.feed_temp, p = f.feed_pres, hh = f.feed_enth, v = f.feed_mvol;
      const qr_int tv = s + cm.fo, vm = tv + 3, lm = vm + 2 * nc + 6;
      X(tv) = t, X(tv + 1) = v, X(tv + 2) = f.vfrac;
      // Writes one phase in the order flow, temperature, pressure, enthalpy, volume, fractions,
      // their sum, fugacity coefficients. That makes 2 * nc + 6 entries, the distance between vm
      // and lm.
      auto phase_block = [&](qr_int b, double mole, double temp, double pres, double enth, double mvol,
                             const std::vector<double>& comp, double sum, const std::vector<double>& fugc) {
        X(b) = mole, X(b + 1) = temp, X(b + 2) = pres, X(b + 3) = enth, X(b + 4) = mvol;
        for (qr_int i = 0; i < nc; ++i) {
          X(b + 5 + i) = comp[static_cast<std::size_t>(i)];
          X(b + nc + 6 + i) = fugc[static_cast<std::size_t>(i)];
        }
        X(b + nc + 5) = sum;
      };
      phase_block(vm, f.vmole, f.vtemp, f.vpres, f.venth, f.vmvol, f.vcomp, f.vsum, f.vfugc);
      phase_block(lm, f.lmole, f.ltemp, f.lpres, f.lenth, f.lmvol, f.lcomp, f.lsum, f.lfugc);
    } else if (h.flash == 1 || h.flash == -1) {
      // A feed taken as one phase needs no flash, just a single property call at its temperature
      // and pressure, with its composition given for both phases.
      std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), phi1(n), phi2(n), k(n);
      double dx = 0;
      KAV_THERMO(cm.opt.data(), &h.flash, &nc, cm.ids.data(), h.z.data(), h.z.data(), &t, &p, r1.data(), r2.data(),
                 phi1.data(), phi2.data(), k.data(), &dx, &ierr);
      // Flash 1 reads the second result record and -1 the first. In either one, index 1 is the
      // volume and index 2 the enthalpy.
      const std::vector<double>& rec = h.flash == 1 ? r2 : r1;
      hh = rec[2], v = rec[1];
    } else {
      // For any other flash setting the feed's enthalpy and volume stay as they were.
      continue;
    }
    X(s + 3) = hh, X(s + 4) = v;
  }
  return ierr;
}

// Gives every tray the temperature and phase compositions of the first flashed feed, with flows
// from a balance down the column. It reads the feed blocks in the vector, so start_feeds should
// run first: before it, both phases there still have the feed's own composition. Without a flashed
// feed nothing changes.
void ColumnModel::start_from_feed_flash(std::vector<double>& xs) const {
  auto X = [&](qr_int k) -> double& { return xs[static_cast<std::size_t>(k - 1)]; };
  const auto n = static_cast<std::size_t>(nc);
  qr_int flashed = 0;
  for (qr_int r = 1; r <= nfeed0 && flashed == 0; ++r)
    if (cc.feeds[static_cast<std::size_t>(r - 1)].flash == cc.phase) flashed = r;
  if (flashed == 0) return;
  const qr_int s = col_feed[static_cast<std::size_t>((flashed - 1) * 15 + 3)];
  const qr_int tv = s + fo, vm = tv + 3, lm = vm + 2 * nc + 6;
  // The last entry needed is the liquid block's sum at lm + nc + 5. If the block does not fit, the
  // start is left alone.
  if (s < 1 || lm + nc + 5 > nvar) return;
  const double t = X(tv);
  std::vector<double> y(n), xl(n);
  for (std::size_t i = 0; i < n; ++i) {
    y[i] = X(vm + 5 + static_cast<qr_int>(i));
    xl[i] = X(lm + 5 + static_cast<qr_int>(i));
  }

  // Flows by constant molar overflow: each feed's liquid joins the liquid at its tray and its
  // vapour the vapour rising from it; the draws leave at their trays.
  const auto nt = static_cast<std::size_t>(cc.ntray);
  // One element longer than the number of trays so that a tray number indexes directly; element 0
  // stays unused.
  std::vector<double> fl(nt + 1, 0.0), fv(nt + 1, 0.0), ld(nt + 1, 0.0), vd(nt + 1, 0.0);
  for (qr_int r = 1; r <= nfeed0; ++r) {
    const ColumnFeed& h = cc.feeds[static_cast<std::size_t>(r - 1)];
    if (h.tray < 1 || h.tray > cc.ntray) continue;
    const qr_int fs = col_feed[static_cast<std::size_t>((r - 1) * 15 + 3)];
    const double flow = fs >= 1 ? X(fs) : h.flow;
    // A flashed feed is split by its computed vapour fraction, limited to 0 to 1. Otherwise flash
    // 1 counts as all vapour and the rest as all liquid. A flow of 100 at 0.4 adds 60 to the
    // tray's liquid and 40 to its vapour.
    const double vf = h.flash == cc.phase ? std::clamp(X(fs + fo + 2), 0.0, 1.0) : h.flash == 1 ? 1.0 : 0.0;
    fl[static_cast<std::size_t>(h.tray)] += (1.0 - vf) * flow;
    fv[static_cast<std::size_t>(h.tray)] += vf * flow;
  }
  for (const bool vapour : {true, false}) {
    const std::vector<qr_int>& d = vapour ? vdraw : ldraw;
    for (qr_int r = 0; r < (vapour ? nvdraw : nldraw); ++r) {
      // m is the position of the draw's molar flow, one past the position in its record, so m >= 2
      // means the record has a position.
      const qr_int tray = d[static_cast<std::size_t>(r * 10)], m = d[static_cast<std::size_t>(r * 10 + 2)] + 1;
      if (tray >= 1 && tray <= cc.ntray && m >= 2) (vapour ? vd : ld)[static_cast<std::size_t>(tray)] += X(m);
    }
  }
  // Variables the specification string holds keep their values.
  auto set = [&](qr_int k, double value) {
    // All writes below go through this, which makes it possible to call the method without
    // disturbing the specifications.
    if (spec[static_cast<std::size_t>(k - 1)] != 'N') X(k) = value;
  };
  constexpr double kLeast = 1e-3;  // a flow kept above zero, so that no tray starts dry
  const qr_int r = reflux();
  // The liquid starts from the reflux when there is such a block, otherwise from tray 1's own
  // liquid. The vapour leaving tray 1 is taken from the vector as it is.
  double l = r > 0 ? X(r) : X(lpos[0]), v = X(vpos[0]);
  for (qr_int k = 1; k <= cc.ntray; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    // On tray 1 the starting liquid already is what leaves the tray, so its feed and draw are not
    // applied again here.
    if (k > 1) l += fl[kk] - ld[kk];
    // The split is worked out from the stored flows after both are set, so it also agrees with
    // flows the specification holds. Only the stored flows are raised to kLeast; the running l and
    // v carry on unchanged to the next tray.
    const qr_int vp = vpos[kk - 1], lp = lpos[kk - 1];
    set(lp, std::max(l, kLeast)), set(vp, std::max(v, kLeast));
    set(vp - 1, X(vp) / (X(vp) + X(lp)));
    set(vp + 1, t), set(lp + 1, t), set(lp + 2, X(vp + 2));
    // With reflux 50, top vapour 80 and a feed of 60 liquid and 40 vapour on tray 3, the balance
    // below gives 130 rising from trays 2 and 3 and 90 from tray 4, while the liquid leaving tray
    // 3 is 110. Tray 3 then takes in 50 + 100 + 90 = 240 and gives off 110 + 130 = 240.
    for (qr_int i = 0; i < nc; ++i) set(vp + 4 + i, y[static_cast<std::size_t>(i)]), set(lp + 4 + i, xl[static_cast<std::size_t>(i)]);
    // The vapour rising from the tray below: tray k's balance, with the liquid by constant molar
    // overflow below the top tray.
    v += k == 1 ? l + ld[kk] + vd[kk] - fl[kk] - fv[kk] : vd[kk] - fv[kk];
  }

  // The reflux block and the draws at their trays' new state, with their mass flows.
  auto mass = [&](qr_int m) {
    // The library reads nc fractions in a row from m + 5 and returns the mean molecular weight,
    // which times the molar flow gives the mass flow.
    const qr_int count = nc;
    double mw = 0.0;
    KAV_STREAMMW(&count, ids.data(), &X(m + 5), &mw);
    return mw * X(m);
  };
  auto stream = [&](qr_int m, qr_int tray, bool vapour) {
    const qr_int src = vapour ? vpos[static_cast<std::size_t>(tray - 1)] : lpos[static_cast<std::size_t>(tray - 1)];
    set(m + 1, X(src + 1)), set(m + 2, X(src + 2));
    // The mass flow at m - 1 is written after the fractions because it is computed from them. The
    // molar flow at m is left as it was.
    for (qr_int i = 0; i < nc; ++i) set(m + 5 + i, X(src + 4 + i));
    set(m - 1, mass(m));
  };
  if (r > 0) stream(r, 1, false);
  for (const bool vapour : {true, false}) {
    const std::vector<qr_int>& d = vapour ? vdraw : ldraw;
    for (qr_int k = 0; k < (vapour ? nvdraw : nldraw); ++k) {
      const qr_int tray = d[static_cast<std::size_t>(k * 10)], m = d[static_cast<std::size_t>(k * 10 + 2)] + 1;
      if (tray >= 1 && tray <= cc.ntray && m >= 2) stream(m, tray, vapour);
    }
  }
}

// Names each equation for messages. The tray rows are taken to be the last ones in the system, an
// equal number for every tray.
std::vector<std::string> ColumnModel::row_labels() const {
  std::vector<std::string> labels(static_cast<std::size_t>(std::max<qr_int>(neq, 0)));
  // A plain tray's rows in the order the column writes them.
  std::vector<std::string> tray_rows = {"phase split", "energy balance", "pressure", "vapour enthalpy"};
  auto each = [&](const std::string& what) {
    for (qr_int i = 1; i <= nc; ++i) tray_rows.push_back(what + " " + std::to_string(i));
  };
  each("equilibrium");
  tray_rows.push_back("vapour sum");
  each("vapour fugacity coefficient");
  for (const char* r : {"liquid split", "temperature tie", "liquid pressure", "liquid enthalpy"}) tray_rows.push_back(r);
  each("component balance");
  tray_rows.push_back("liquid sum");
  each("liquid fugacity coefficient");
  tray_rows.push_back("sums agree");
  // With efficiencies or records of the wdraw kind the trays' rows no longer follow the plain
  // list, so the first tray row is put past the end and all rows get just their number.
  const bool plain = nwdraw == 0 && neff[0] == 0 && neff[1] == 0 && neff[2] == 0;
  const auto per_tray = static_cast<qr_int>(tray_rows.size());
  const qr_int first_tray_row = plain ? neq - cc.ntray * per_tray + 1 : neq + 1;
  for (qr_int r = 1; r <= neq; ++r) {
    std::string& l = labels[static_cast<std::size_t>(r - 1)];
    if (r < first_tray_row || first_tray_row < 1) {
      l = "row " + std::to_string(r) + (plain ? " (feeds, reflux, draws, pressure points)" : "");
      continue;
    }
    // With three components a tray has 23 rows. If the first tray row is 31, row 54 gives k = 23,
    // which is tray 2 and its first row, "phase split".
    const qr_int k = r - first_tray_row;
    l = "tray " + std::to_string(k / per_tray + 1) + " " + tray_rows[static_cast<std::size_t>(k % per_tray)];
  }
  return labels;
}

// The callbacks hold references to the model and the pattern, so both must outlive the returned
// system.
host::NewtonSystem newton_system(ColumnModel& cm, const ColumnRowPattern& p) {
  host::NewtonSystem s;
  s.nvar = cm.nvar;
  s.nrows = cm.neq;
  s.pattern_rows = p.rows;
  s.pattern_cols = p.cols;
  s.residuals = [&cm](std::span<const double> x, std::span<double> f) {
    // The count starts from zero on each evaluation, so the solver sees only the errors of that
    // point.
    qr_int e = 0;
    cm.residuals(x.data(), f.data(), e);
    return e;
  };
  // One work array for every Jacobian call, cleared each time: a fresh one per call costs more in
  // page faults than the passes themselves at 40 trays.
  auto kept = std::make_shared<std::vector<double>>();
  s.jacobian = [&cm, &p, kept](std::span<const double> x, std::span<double> f, std::span<double> values) {
    std::vector<double>& work = *kept;
    // The size follows from the pattern's width, with at least one element so that the pointer is
    // valid.
    work.assign(static_cast<std::size_t>(std::max<qr_int>(cm.work_need(p.width), 1)), 0.0);
    qr_int e = 0;
    cm.jacobian(x.data(), f.data(), values.data(), p.starts.data(), p.cols.data(), p.ndir, p.map.data(), work.data(),
                static_cast<qr_int>(work.size()), e);
    return e;
  };
  s.fixed.assign(static_cast<std::size_t>(cm.nvar), false);
  // The held variables are read from the specification string once, here. A later change to the
  // string does not reach a system already made.
  for (std::size_t v = 0; v < s.fixed.size(); ++v) s.fixed[v] = cm.spec[v] == 'N';
  return s;
}

// Sorts the pattern by row in two sweeps, one to count and one to place, then groups the columns
// for the Jacobian. Entries with a row outside 1 to neq are dropped in both sweeps, so that the
// counts and the places agree.
ColumnRowPattern ColumnModel::row_pattern() const {
  ColumnRowPattern p;
  // Entries by row, each row's in the pattern's order.
  const auto n = static_cast<std::size_t>(nnz), m = static_cast<std::size_t>(neq);
  p.starts.assign(m + 1, 0);
  for (std::size_t e = 0; e < n; ++e)
    if (irow[e] >= 1 && irow[e] <= neq) ++p.starts[static_cast<std::size_t>(irow[e])];
  p.starts[0] = 1;
  // Counts become start positions, numbered from 1. Entries in rows 2, 1, 2 of a two-row system
  // give starts 1, 2, 4: row 2 takes places 2 and 3, and the last start is one past the end.
  for (std::size_t i = 1; i <= m; ++i) p.starts[i] += p.starts[i - 1];
  p.rows.assign(static_cast<std::size_t>(p.starts[m] - 1), 0);
  p.cols.assign(p.rows.size(), 0);
  std::vector<qr_int> next(p.starts.begin(), p.starts.end() - 1);
  for (std::size_t e = 0; e < n; ++e) {
    if (irow[e] < 1 || irow[e] > neq) continue;
    // Each row's cursor moves on as its entries are placed, which keeps them in their original
    // order.
    const auto k = static_cast<std::size_t>(next[static_cast<std::size_t>(irow[e] - 1)]++ - 1);
    p.rows[k] = irow[e];
    p.cols[k] = icol[e];
  }
  p.map.assign(static_cast<std::size_t>(nvar), 0);
  p.ndir = host::colour_columns(nvar, p.rows, p.cols, p.map);
  // The directions are split into passes of at most 100, and the width is the largest share of a
  // pass, rounded up. 150 directions give 2 passes of width 75, 101 give 2 of width 51. No
  // directions give width 0 without dividing by zero.
  const qr_int passes = (p.ndir + 99) / 100;
  p.width = passes > 0 ? (p.ndir + passes - 1) / passes : 0;
  return p;
}

ColumnProfile ColumnModel::profile_at(qr_int n) const {
  // Sorts a copy, so profiles may be given in any order and the case's list keeps its own.
  std::vector<ColumnProfile> prof = cc.profiles;
  std::sort(prof.begin(), prof.end(), [](const ColumnProfile& a, const ColumnProfile& b) { return a.tray < b.tray; });
  const ColumnProfile* lo = &prof.front();
  const ColumnProfile* hi = &prof.back();
  // Picks the nearest profile at or above the tray and the nearest at or below it. Past either end
  // both settle on the same end profile, whose values are then used unchanged.
  for (const ColumnProfile& p : prof) {
    if (p.tray <= n) lo = &p;
    if (p.tray >= n && hi->tray >= p.tray) hi = &p;
  }
  // With profiles on trays 1 and 11 at 100 and 200 degrees, tray 4 has weight 0.3 and gets 130.
  // The weight is 0 when both ends are the same tray, which avoids dividing by zero.
  const double w =
      hi->tray == lo->tray ? 0.0 : static_cast<double>(n - lo->tray) / static_cast<double>(hi->tray - lo->tray);
  ColumnProfile r;
  r.tray = n;
  r.v = lo->v + w * (hi->v - lo->v), r.l = lo->l + w * (hi->l - lo->l), r.t = lo->t + w * (hi->t - lo->t);
  r.p = lo->p + w * (hi->p - lo->p);
  for (std::size_t i = 0; i < lo->x.size(); ++i) r.x.push_back(lo->x[i] + w * (hi->x[i] - lo->x[i]));
  return r;
}

void ColumnModel::property_pass(std::vector<double>& xs, bool stores, qr_int& ierr) {
  // The library's true is passed as -1. The one choice is handed over as both of the call's
  // storing switches.
  const qr_logical yes = -1, s = stores ? yes : no_;
  KAV_COLFUG(model.data(), xs.data(), &dummy_, &cc.ntray, &nc, ids.data(), opt.data(), &cc.phase, &zero_, &fw_,
             &zero_, &zero_, &feed_heads[0], col_feed.data(), &nfeed, vheads.data(), vdraw.data(), &nvdraw,
             lheads.data(), ldraw.data(), &nldraw, &whead[0], wdraw.data(), &nwdraw, cc.pressures.data(), &npres,
             heaters.data(), &nheat, coolers.data(), &ncool, &zero_, col_pa.data(), &npa, effs[0].data(), &neff[0],
             effs[1].data(), &neff[1], effs[2].data(), &neff[2], &zero_, vpos.data(), lpos.data(), &one_, &one_,
             &one_, &one_, &zero_, r1_.data(), r2_.data(), phi1_.data(), phi2_.data(), kv_.data(), &dslot_, &zero_,
             gen_opt.data(), &no_, &s, &s, &zero_, &unit_, &ierr, static_cast<qr_len>(model.size()));
}

// Writes the residuals at xs into f, leaving xs unchanged. It uses the tray positions and scratch
// arrays of the property pass, so two calls on one model must not run at the same time.
void ColumnModel::residuals(const double* xs, double* f, qr_int& ierr) {
  KAV_COLRES(model.data(), xs, f, &cc.ntray, &nc, ids.data(), opt.data(), &cc.phase, &zero_, &fw_, &zero_, &zero_,
             &feed_heads[0], col_feed.data(), &nfeed, vheads.data(), vdraw.data(), &nvdraw, lheads.data(),
             ldraw.data(), &nldraw, &whead[0], wdraw.data(), &nwdraw, cc.pressures.data(), &npres, heaters.data(),
             &nheat, coolers.data(), &ncool, &zero_, col_pa.data(), &npa, effs[0].data(), &neff[0], effs[1].data(),
             &neff[1], effs[2].data(), &neff[2], &zero_, vpos.data(), lpos.data(), &one_, &one_, &one_, &one_, &zero_,
             r1_.data(), r2_.data(), phi1_.data(), phi2_.data(), kv_.data(), &dslot_, &zero_, gen_opt.data(), &no_,
             &zero_, &unit_, &ierr, static_cast<qr_len>(model.size()));
}

void ColumnModel::jacobian(const double* xs, double* f, double* values, const qr_int* starts, const qr_int* cols,
                           qr_int ndir, const qr_int* map, double* work, qr_int work_len, qr_int& ierr) {
  // A local copy, because the library takes every number by address.
  const qr_int nr = KAV_THERMO_RES_WORDS;
  // Fills both the residuals and the Jacobian values, the latter in the row order of starts and
  // cols. These, with ndir and map, have to come from the same row_pattern result, and work has to
  // be sized for its width.
  KAV_COLJACA(model.data(), &nvar, &neq, xs, f, values, starts, cols, &ndir, map, &zero_, work, &work_len, &nr,
              &cc.ntray, &nc, ids.data(), opt.data(), &cc.phase, &zero_, &fw_, &zero_, &zero_, &feed_heads[0],
              col_feed.data(), &nfeed, vheads.data(), vdraw.data(), &nvdraw, lheads.data(), ldraw.data(), &nldraw,
              &whead[0], wdraw.data(), &nwdraw, cc.pressures.data(), &npres, heaters.data(), &nheat, coolers.data(),
              &ncool, &zero_, col_pa.data(), &npa, effs[0].data(), &neff[0], effs[1].data(), &neff[1],
              effs[2].data(), &neff[2], &zero_, vpos.data(), lpos.data(), &one_, &one_, &one_, &one_, &zero_,
              r1_.data(), r2_.data(), phi1_.data(), phi2_.data(), kv_.data(), &dslot_, &zero_, gen_opt.data(), &no_,
              &zero_, &unit_, &ierr, static_cast<qr_len>(model.size()));
}

}  // namespace qrorb::run
