// The distillation column's instance. It has no configuration file: option words describe the
// column, in its internal units (T in F, P in PSIA, flows in lbmol/h, enthalpies in Btu/lbmol).
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// column_reference.cpp, printed by qrorb-run's "reference COLUMN" and in docs/models/column.md.
// The column is laid out through its set-up (KAV_COLSETUP), sized by KAV_COLNMZ, patterned by
// KAV_COLSPR and given its default specification string by KAV_COLSPEC, whose held variables the
// instance hands its hosts (held()). RES is KAV_COLRES, its twin the residual walk's C++ twin, JAC
// KAV_COLJACA. The column has no report routine of its own: report() prints its trays, duties and
// streams (column_streams_instance.cpp).
#include "column/column_instance.h"

#include <algorithm>
#include <string>
#include <vector>

#include "column/colres_twin.h"
#include "kit/families.h"
#include "kit/thermo_defaults.h"
#include "qrorb/column.h"
#include "qrorb/column_equations.h"
#include "qrorb/components.h"
#include "qrorb/option_words.h"

namespace qrorb::kit {
namespace {

[[noreturn]] void refuse(const std::string& why) { throw OptionError(why); }

}  // namespace

ColumnInstance::ColumnInstance(const Config& c, Int& errors) : Instance(c), w_(read_column_words(c.options)) {
  nc_ = static_cast<Int>(w_.ids.size()), ntray_ = w_.ntray, phase_ = w_.phase;
  ids_ = w_.ids;
  enth_ = w_.enth_ref ? -1 : 0;
  KAV_WATERNDX(&nc_, ids_.data(), &water_);
  // The property calls in the internal English units at the fugacity level.
  // The property calls keep the components outside the distributing range in one phase: under the
  // full pattern, whose rows and sizes take every component as distributing, they take every
  // component too.
  const bool full = w_.sparsity == 3;
  opt_ = default_thermo_options(full ? 1 : w_.dist_first, full ? nc_ : w_.dist_last);
  opt_[1] = 4;
  r1_.assign(KAV_THERMO_RES_WORDS, 0.0), r2_ = r1_;
  phi1_.assign(at(nc_), 0.0), phi2_ = phi1_, kv_ = phi1_;
  set_up();
  // The column the records lay out, checked as the library checks every column before it lays it
  // out or evaluates it.
  if (const column::Refusal r = column::column_refusal(layout_view()); r.refused())
    refuse(column_refusal_text(r, w_));
  size_and_place();
  errors += fill_start();
}

// The host's records from the words, completed by the set-up, with room for what it adds.
void ColumnInstance::set_up() {
  nfeed0_ = nfeed_ = static_cast<Int>(w_.feeds.size());
  nvdraw_ = static_cast<Int>(w_.vdraws.size()), nldraw_ = static_cast<Int>(w_.ldraws.size());
  nwdraw_ = static_cast<Int>(w_.wdraws.size()), npa_ = static_cast<Int>(w_.pas.size());
  const Int room = 2 * ntray_ + npa_ + 2;
  const Int fbound = nfeed_ + room, vbound = nvdraw_ + room, lbound = nldraw_ + room;
  const Int wbound = std::max<Int>(nwdraw_, 1), pbound = std::max<Int>(npa_, 1), sbound = 1;
  col_feed_.assign(at((fbound + 1) * 15), 0), vdraw_.assign(at((vbound + 1) * 10), 0);
  ldraw_.assign(at((lbound + 1) * 10), 0), wdraw_.assign(at((wbound + 1) * 6), 0);
  col_pa_.assign(at((pbound + 1) * 15), 0), col_ss_.assign(at((sbound + 1) * 26), 0);
  feed_heads_.assign(at(std::max<Int>(nfeed_, 3)), 0), vheads_.assign(at(std::max<Int>(vbound + 1, 5)), 0);
  lheads_.assign(at(std::max<Int>(lbound + 1, 5)), 0), whead_.assign(at(std::max<Int>(wbound + 1, 2)), 0);
  pa_heads_.assign(at(std::max<Int>(npa_, 3)), 0), ss_heads_.assign(2, 0);
  // Each kind's records with its trays in ascending order in the header.
  auto sorted_into = [](std::vector<Int> keys, std::vector<Int>& heads) {
    std::sort(keys.begin(), keys.end());
    std::copy(keys.begin(), keys.end(), heads.begin());
  };
  std::vector<Int> keys;
  for (Int r = 0; r < nfeed_; ++r) {
    col_feed_[at(r * 15)] = w_.feeds[at(r)].tray;
    col_feed_[at(r * 15 + 2)] = w_.feeds[at(r)].flash;
    keys.push_back(w_.feeds[at(r)].tray);
  }
  sorted_into(keys, feed_heads_);
  for (const bool vapour : {true, false}) {
    const auto& d = vapour ? w_.vdraws : w_.ldraws;
    keys.clear();
    for (std::size_t i = 0; i < d.size(); ++i)
      (vapour ? vdraw_ : ldraw_)[i * 10] = d[i].tray, keys.push_back(d[i].tray);
    sorted_into(keys, vapour ? vheads_ : lheads_);
  }
  for (std::size_t i = 0; i < w_.wdraws.size(); ++i) wdraw_[i * 6] = w_.wdraws[i];
  keys.clear();
  for (Int r = 0; r < npa_; ++r) {
    const ColumnPumparound& h = w_.pas[at(r)];
    Int* p = &col_pa_[at(r * 15)];
    p[0] = h.draw_tray, p[2] = h.draw_phase, p[3] = h.return_tray, p[5] = h.return_phase, p[6] = 1, p[10] = r + 1;
    if (h.draw_phase == 1) ++nvpa_;
    keys.push_back(h.return_tray);
  }
  sorted_into(keys, pa_heads_);
  gen_opt_.assign(40, 0);
  gen_opt_[GEN_OPT_SPARSITY] = w_.sparsity;
  coolers_ = w_.coolers.empty() ? std::vector<Int>{0} : w_.coolers;
  heaters_ = w_.heaters.empty() ? std::vector<Int>{0} : w_.heaters;
  pressures_ = w_.pressures;
  ncool_ = static_cast<Int>(w_.coolers.size()), nheat_ = static_cast<Int>(w_.heaters.size());
  npres_ = static_cast<Int>(w_.pressures.size());
  for (int k = 0; k < 3; ++k) {
    effs_[k] = w_.eff[k];
    neff_[k] = static_cast<Int>(std::count_if(effs_[k].begin(), effs_[k].end(), [](Int e) { return e > 0; }));
    // The walks read past a list's last entry: a 0 ends it, matching no tray.
    effs_[k].push_back(0);
    effs_[k].push_back(0);
  }
  const Int water_phase = 5, print = 0, unit = message_unit();
  std::string names(8, ' ');
  KAV_COLSETUP(&zero_, gen_opt_.data(), &nc_, &zero_, &phase_, &water_phase, &zero_, &ntray_, feed_heads_.data(),
               col_feed_.data(), &nfeed_, &fbound, vheads_.data(), vdraw_.data(), &nvdraw_, &vbound, lheads_.data(),
               ldraw_.data(), &nldraw_, &lbound, whead_.data(), wdraw_.data(), &nwdraw_, &wbound, pa_heads_.data(),
               col_pa_.data(), names.data(), &npa_, &pbound, &nvpa_, ss_heads_.data(), col_ss_.data(), names.data(),
               &nss_, &sbound, &zero_, &w_.feed_dp, &w_.draw_xvar, coolers_.data(), &enth_, &print, &zero_, &unit,
               &zero_, &zero_, 8, 8);
}

column::LayoutView ColumnInstance::layout_view() const {
  column::LayoutView v;
  v.ntray = ntray_, v.nc = nc_, v.col_phase = phase_;
  v.range = column::comp_range(nc_, gen_opt_[GEN_OPT_SPARSITY], opt_.data());
  auto records = [](const std::vector<Int>& r, Int words) {
    return column::Records(const_cast<Int*>(r.data()), words, static_cast<Int>(r.size()) / words);
  };
  v.feeds = records(col_feed_, column::feed::kWords), v.vdraws = records(vdraw_, column::draw::kWords);
  v.ldraws = records(ldraw_, column::draw::kWords), v.wdraws = records(wdraw_, column::wdraw::kWords);
  v.pas = records(col_pa_, column::pa::kWords);
  v.nfeed = nfeed_, v.nvdraw = nvdraw_, v.nldraw = nldraw_, v.nwdraw = nwdraw_, v.npa = npa_;
  v.pres = pressures_.data(), v.npres = npres_;
  v.duty = {coolers_.data(), ncool_}, v.list1 = {heaters_.data(), nheat_};
  v.lists = {column::tray_list(effs_[0].data(), neff_[0]), column::tray_list(effs_[1].data(), neff_[1]),
             column::tray_list(effs_[2].data(), neff_[2])};
  v.enth_ref = w_.enth_ref;
  v.water = water_;
  return v;
}

column::Options ColumnInstance::layout_options() const {
  column::Options o;
  o.nc = nc_, o.feed_dp = w_.feed_dp, o.draw_xvar = w_.draw_xvar, o.enth_ref = w_.enth_ref;
  o.top = coolers_[0] == 1;
  o.flash_eff = gen_opt_[GEN_OPT_FLASH_EFF];
  return o;
}

column::Anchors ColumnInstance::anchors() const {
  const column::Options o = layout_options();
  column::Counts c;
  c.nvdraw = nvdraw_, c.nldraw = nldraw_, c.nwdraw = nwdraw_, c.npres = npres_, c.nduty = ncool_, c.nlist1 = nheat_,
  c.npa = npa_, c.neff_a = neff_[0], c.neff_b = neff_[1], c.neff_c = neff_[2];
  const column::Records feeds(const_cast<Int*>(col_feed_.data()), column::feed::kWords, nfeed_);
  return column::anchors(column::feed_total(feeds, nfeed_), o, column::block_sizes(o), c);
}

Int ColumnInstance::reflux() const { return coolers_[0] == 1 ? anchors().topm : 0; }

std::vector<column::ListStates> ColumnInstance::tray_states() const {
  const column::EffLists lists{column::tray_list(effs_[0].data(), neff_[0]),
                               column::tray_list(effs_[1].data(), neff_[1]),
                               column::tray_list(effs_[2].data(), neff_[2])};
  std::vector<column::ListStates> s;
  column::ListStates st = column::tray1_states(lists);
  for (Int n = 1; n <= ntray_; ++n) {
    s.push_back(st);
    column::step_states(st, lists, n);
  }
  return s;
}

// Sizes, the pattern's check, the default specification string and the trays' positions.
void ColumnInstance::size_and_place() {
  Int marks[8] = {};
  const Int unit = message_unit();
  KAV_COLNMZ(&nc_, ids_.data(), opt_.data(), &phase_, &water_, &ntray_, feed_heads_.data(), col_feed_.data(), &nfeed_,
             vheads_.data(), vdraw_.data(), &nvdraw_, lheads_.data(), ldraw_.data(), &nldraw_, whead_.data(),
             wdraw_.data(), &nwdraw_, heaters_.data(), &nheat_, coolers_.data(), &ncool_, pressures_.data(), &npres_,
             &npa_, effs_[0].data(), &neff_[0], effs_[1].data(), &neff_[1], effs_[2].data(), &neff_[2], &zero_,
             &w_.feed_dp, &w_.draw_xvar, &sizes_.nvar, &sizes_.neq, &sizes_.nnz, &marks[0], &marks[1], &marks[2],
             &marks[3], &marks[4], &marks[5], &marks[6], &marks[7], gen_opt_.data(), &enth_, &zero_);
  // A column the library cannot lay out is not made: its message is on the message unit.
  std::vector<std::pair<Int, Int>> entries;
  if (pattern(entries) != 0) refuse("the column's pattern was refused");
  std::vector<Int> recs(7, 0), none{0};
  spec_.assign(at(sizes_.nvar), ' ');
  // The specification string's tray walk takes THERMO_OPT words 13 and 14 as they stand, which
  // hold the range the sizes were made with (every component under the full pattern).
  KAV_COLSPEC(&nc_, &zero_, opt_.data(), &zero_, &phase_, &zero_, &zero_, &ntray_, feed_heads_.data(),
              col_feed_.data(), &nfeed_, vheads_.data(), vdraw_.data(), &nvdraw_, lheads_.data(), ldraw_.data(),
              &nldraw_, whead_.data(), wdraw_.data(), &nwdraw_, heaters_.data(), &nheat_, coolers_.data(), &ncool_,
              pressures_.data(), &npres_, pa_heads_.data(), col_pa_.data(), &npa_, &zero_, col_ss_.data(), &nss_,
              effs_[0].data(), &neff_[0], effs_[1].data(), &neff_[1], effs_[2].data(), &neff_[2], &zero_, &w_.feed_dp,
              &w_.draw_xvar, &enth_, recs.data(), &zero_, &zero_, none.data(), &zero_, none.data(), none.data(),
              &zero_, &sizes_.nvar, spec_.data(), &zero_, &unit, static_cast<qr_len>(spec_.size()));
  vpos_.assign(at(ntray_) + 1, 0), lpos_.assign(at(ntray_) + 1, 0);
  std::vector<double> x(at(sizes_.nvar) + 1, 0.0);
  if (property_pass(x, false) != 0) refuse("the column's equations were refused");
}

Int ColumnInstance::pattern(std::vector<std::pair<Int, Int>>& entries) {
  const column::Sizes s = column::block_sizes(layout_options());
  std::vector<Int> irow(at(std::max<Int>(sizes_.nnz, 0)) + 1, 0), icol = irow;
  Int errors = 0;
  const Int unit = message_unit();
  KAV_COLSPR(name().data(), gen_opt_.data(), &nc_, ids_.data(), opt_.data(), &phase_, &water_, &ntray_,
             feed_heads_.data(), col_feed_.data(), &nfeed_, vheads_.data(), vdraw_.data(), &nvdraw_, lheads_.data(),
             ldraw_.data(), &nldraw_, whead_.data(), wdraw_.data(), &nwdraw_, heaters_.data(), &nheat_,
             coolers_.data(), &ncool_, pa_heads_.data(), col_pa_.data(), &npa_, pressures_.data(), &npres_,
             effs_[0].data(), &neff_[0], effs_[1].data(), &neff_[1], effs_[2].data(), &neff_[2], &zero_, &w_.feed_dp,
             &w_.draw_xvar, &s.flash_off, &s.top, &s.draw, &s.tray, &s.wtray, &s.eff, &sizes_.neq, &sizes_.nnz,
             icol.data(), irow.data(), &enth_, &zero_, &unit, &errors, static_cast<qr_len>(name().size()));
  entries.clear();
  for (Int k = 0; k < sizes_.nnz; ++k) entries.emplace_back(irow[at(k)], icol[at(k)]);
  return errors;
}

std::vector<Int> ColumnInstance::held() {
  std::vector<Int> h;
  for (std::size_t v = 0; v < spec_.size(); ++v)
    if (spec_[v] == 'N') h.push_back(static_cast<Int>(v + 1));
  return h;
}

// Arguments 4 to 56 of KAV_COLRES, which its twin, KAV_COLJACA and KAV_COLFUG take alike: the
// column's records, the trays' positions out, unit factors of 1, and the property work space.
#define QRORB_COLUMN_WALK_ARGS                                                                                       \
  &ntray_, &nc_, ids_.data(), opt_.data(), &phase_, &zero_, &fw_, &zero_, &zero_, &feed_heads_[0], col_feed_.data(), \
      &nfeed_, vheads_.data(), vdraw_.data(), &nvdraw_, lheads_.data(), ldraw_.data(), &nldraw_, &whead_[0],         \
      wdraw_.data(), &nwdraw_, pressures_.data(), &npres_, heaters_.data(), &nheat_, coolers_.data(), &ncool_,       \
      &zero_, col_pa_.data(), &npa_, effs_[0].data(), &neff_[0], effs_[1].data(), &neff_[1], effs_[2].data(),        \
      &neff_[2], &zero_, vpos_.data(), lpos_.data(), &one_, &one_, &one_, &one_, &w_.draw_xvar, r1_.data(),          \
      r2_.data(), phi1_.data(), phi2_.data(), kv_.data(), &dslot_, &w_.feed_dp, gen_opt_.data(), &enth_

Int ColumnInstance::property_pass(std::vector<double>& x, bool stores) {
  const qr_logical s = stores ? -1 : 0;
  const Int unit = message_unit();
  Int errors = 0;
  const double none = 0.0;
  KAV_COLFUG(name().data(), x.data(), &none, QRORB_COLUMN_WALK_ARGS, &s, &s, &zero_, &unit, &errors,
             static_cast<qr_len>(name().size()));
  return errors;
}

Int ColumnInstance::residuals(const double* x, double* f) {
  const Int unit = message_unit();
  Int errors = 0;
  KAV_COLRES(name().data(), x, f, QRORB_COLUMN_WALK_ARGS, &zero_, &unit, &errors, static_cast<qr_len>(name().size()));
  return errors;
}

Int ColumnInstance::twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) {
  // The walk's twin takes one leading dimension for the seeds and the rows: the seeds are copied
  // to the rows' when the two differ.
  const Int ld = std::max<Int>(ldf, 1), nr = KAV_THERMO_RES_WORDS;
  std::vector<double> seeds;
  if (ldx != ldf && g_p >= 1 && g_p <= ld) {
    seeds.assign(at(ld * sizes_.nvar), 0.0);
    for (Int v = 0; v < sizes_.nvar; ++v)
      std::copy_n(gx + v * ldx, g_p, seeds.begin() + static_cast<std::ptrdiff_t>(v * ld));
    gx = seeds.data();
  }
  std::vector<double> g1(at(ld * nr)), g2 = g1, gp1(at(ld * nc_)), gp2 = gp1, gk = gp1;
  column::ColresGradients g;
  g.g_p = g_p, g.nvar = sizes_.nvar, g.nr = nr, g.ld = ld;
  g.x = gx, g.f = gf, g.res1 = g1.data(), g.res2 = g2.data(), g.phi1 = gp1.data(), g.phi2 = gp2.data(),
  g.k = gk.data();
  const Int unit = message_unit();
  Int errors = 0;
  column::colres_twin(g, name().data(), x, f, QRORB_COLUMN_WALK_ARGS, &zero_, &unit, &errors,
                      static_cast<qr_len>(name().size()));
  return errors;
}

Int ColumnInstance::jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) {
  const Int unit = message_unit(), nr = KAV_THERMO_RES_WORDS;
  Int errors = 0;
  KAV_COLJACA(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(), &p.ndir,
              p.dir_map.data(), &p.col_offset, work, &lwork, &nr, QRORB_COLUMN_WALK_ARGS, &zero_, &unit, &errors,
              static_cast<qr_len>(name().size()));
  return errors;
}

#undef QRORB_COLUMN_WALK_ARGS

std::unique_ptr<Instance> make_column(const Config& c, Int& errors) {
  return std::make_unique<ColumnInstance>(c, errors);
}

}  // namespace qrorb::kit
