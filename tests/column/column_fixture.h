// A column described the way a host describes one: host feeds, draws, pumparounds, strippers,
// tray lists and options, laid into the record arrays and run through the set-up, the sizes and
// the pattern.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "qrorb/column.h"
#include "qrorb/option_words.h"
#include "thermo/option_words.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

// setup() copies these fields to words 1, 3, 10, 11 and 12 of a 15-word feed record (tray, flash,
// res, water, steam). The words it doesn't name start at 0.
struct HostFeed {
  qr_int tray = 0, flash = -1, water = 0, steam = 0, res = 0;
};
// setup() spreads these over words 1, 3, 4, 6, 8, 12 and 14 of the pumparound record and writes
// the record's own number to word 11. A draw_phase of 1 also raises the count nvpa.
struct HostPumparound {
  qr_int draw_tray = 0, draw_phase = -1, return_tray = 0, return_phase = -1, water = 0, init = 0, selector = 0;
};
struct HostStripper {
  qr_int draw_tray = 0, return_tray = 0, trays = 3;
};

// Filled by one KAV_COLNMZ call in Column::sizes(). The tests size the state vector from nvar and
// hand neq and nnz back to pattern(). The slot zero starts at -1, so one left untouched differs
// from one set to 0.
struct ColumnSizes {
  qr_int nvar = 0, neq = 0, nnz = 0;
  qr_int feeds = 0, zero = -1, top = 0, vdraw = 0, ldraw = 0, pres = 0, wdraw = 0, pa = 0;
};

struct ColumnPattern {
  std::vector<qr_int> rows, cols;
  qr_int ierr = 0;
  std::string messages;
};

// Bounds leave room for every record the set-up may add.
struct Column {
  // water_phase goes to the set-up only, and water_index to the size and pattern calls only, so a
  // column with water may need both changed.
  qr_int nc = 3, ntray = 10, col_phase = 0, water_phase = 5, water_index = 0;
  qr_int feed_dp = 0, draw_xvar = 0;
  bool enth_ref = false;
  // Copied into gen_opt by setup(); a change made afterwards has no effect until setup() runs
  // again.
  qr_int spcode = 3, flash_eff = 0, fw_vle = 0;
  std::vector<HostFeed> feeds;
  std::vector<qr_int> vdraw_trays, ldraw_trays, wdraw_trays;
  std::vector<HostPumparound> pas;
  std::vector<HostStripper> sss;
  std::vector<qr_int> duty_trays, tray_list1, pres_trays = {1};
  // Tray lists as the host passes them: entries, then a 0, and the number of ranges.
  std::vector<qr_int> eff_a = {0, 0}, eff_b = {0, 0}, eff_c = {0, 0};
  // These count ranges, not list entries: the list 1, -3, 0 goes with a count of 1.
  qr_int neff_a = 0, neff_b = 0, neff_c = 0;
  // A positive bound replaces the computed one, and draw_bound serves vapour and liquid draws
  // alike. It must be at least the number of host records, because setup() lays them out without
  // checking.
  qr_int feed_bound = 0, draw_bound = 0;  // 0: enough

  // Arrays after the set-up.
  std::vector<qr_int> col_feed, feed_heads, vdraw, vheads, ldraw, lheads, wdraw, whead, col_pa, pa_heads, col_ss,
      ss_heads, gen_opt;
  // setup() recounts these from the host lists, then passes them by address to KAV_COLSETUP;
  // sizes() and pattern() use whatever they hold after that.
  qr_int nfeed = 0, nvdraw = 0, nldraw = 0, nwdraw = 0, npa = 0, nss = 0, nvpa = 0;
  qr_int fbound = 0, vbound = 0, lbound = 0, wbound = 0, pbound = 0, sbound = 0;
  std::vector<qr_int> duty_arg;  // at least one entry

  // Record and word both count from 1: feed(2, 3) is element 15 + 2 = 17. Nothing checks the
  // range, and the array is empty before setup(). Since setup() refills the arrays, edits through
  // these accessors belong between setup() and the call under test.
  qr_int& feed(qr_int rec, int word) { return col_feed[static_cast<std::size_t>((rec - 1) * 15 + word - 1)]; }
  qr_int& vd(qr_int rec, int word) { return vdraw[static_cast<std::size_t>((rec - 1) * 10 + word - 1)]; }
  qr_int& ld(qr_int rec, int word) { return ldraw[static_cast<std::size_t>((rec - 1) * 10 + word - 1)]; }
  qr_int& pa(qr_int rec, int word) { return col_pa[static_cast<std::size_t>((rec - 1) * 15 + word - 1)]; }
  qr_int& ss(qr_int rec, int word) { return col_ss[static_cast<std::size_t>((rec - 1) * 26 + word - 1)]; }

  // Lays the host records out and runs KAV_COLSETUP at the print level on the unit.
  void setup(qr_int print_level = 0, qr_int unit = 7, const std::string& pa_names = "",
             const std::string& ss_names = "", qr_len name_len = 1);
  ColumnSizes sizes(const std::vector<qr_int>& ids, std::vector<qr_int>& thermo_opt);
  ColumnPattern pattern(const std::vector<qr_int>& ids, std::vector<qr_int>& thermo_opt, qr_int neq, qr_int nnz,
                        qr_int unit = 7);
  // A flashed feed's flash starts after its own slots and the pressure-drop slot.
  qr_int flash_off() const { return nc + 5 + (feed_dp == 1 ? 1 : 0); }
};

// Components loaded through start-up (water first when asked) and a property option record.
class ColumnFixture : public ThermoFixture {
 protected:
  std::vector<qr_int> ids;
  std::vector<qr_int> opt;  // THERMO_OPT, word w at opt[w - 1]
  // THERMO_OPT words 13 and 14: the first and last distributing components.
  void distributing(qr_int first, qr_int last) {
    // The option words count from 1 and the vector from 0, hence the - 1. The vector must already
    // be filled, by components() or by the test itself.
    opt[THERMO_OPT_DIST_FIRST - 1] = first;
    opt[THERMO_OPT_DIST_LAST - 1] = last;
  }
  void components(std::size_t n, bool with_water = false) {
    static const std::vector<std::string> hydrocarbons = {"METHANE",  "ETHANE",  "PROPANE",  "NBUTANE",
                                                          "NPENTANE", "NHEXANE", "NHEPTANE", "NOCTANE"};
    std::vector<std::string> names;
    if (with_water) names.push_back("WATER");
    // The loop ends on the number of names, so water takes one of the n places: n = 3 with water
    // gives WATER, METHANE, ETHANE. Past eight hydrocarbons the list starts over and names repeat.
    for (std::size_t i = 0; names.size() < n; ++i) names.push_back(hydrocarbons[i % hydrocarbons.size()]);
    ids = load(names);
    Options o;
    o[THERMO_OPT_LEVEL] = 4;
    o[THERMO_OPT_DIST_FIRST] = 1;
    o[THERMO_OPT_DIST_LAST] = static_cast<qr_int>(n);
    opt.assign(o.w.begin(), o.w.end());
  }
};

// Works in four steps: count the host records, size and zero the arrays, write records and sorted
// tray lists, then call KAV_COLSETUP on them. Every array is reassigned, so a Column can be set up
// again without traces of the previous run.
inline void Column::setup(qr_int print_level, qr_int unit, const std::string& pa_names, const std::string& ss_names,
                          qr_len name_len) {
  npa = static_cast<qr_int>(pas.size());
  nss = static_cast<qr_int>(sss.size());
  nfeed = static_cast<qr_int>(feeds.size());
  nvdraw = static_cast<qr_int>(vdraw_trays.size());
  nldraw = static_cast<qr_int>(ldraw_trays.size());
  nwdraw = static_cast<qr_int>(wdraw_trays.size());
  // With 10 trays, one pumparound and no stripper the room is 23 records; one host feed then gives
  // fbound = 24, and col_feed holds 25 records of 15 words, one past the bound.
  const qr_int room = 2 * ntray + npa + nss + 2;
  fbound = feed_bound > 0 ? feed_bound : nfeed + room;
  vbound = draw_bound > 0 ? draw_bound : nvdraw + room;
  lbound = draw_bound > 0 ? draw_bound : nldraw + room;
  // These three kinds get no extra room; the floor of 1 keeps the bound positive when the host has
  // none.
  wbound = std::max<qr_int>(nwdraw, 1);
  pbound = std::max<qr_int>(npa, 1);
  sbound = std::max<qr_int>(nss, 1);
  col_feed.assign(static_cast<std::size_t>((fbound + 1) * 15), 0);
  vdraw.assign(static_cast<std::size_t>((vbound + 1) * 10), 0);
  ldraw.assign(static_cast<std::size_t>((lbound + 1) * 10), 0);
  wdraw.assign(static_cast<std::size_t>((wbound + 1) * 6), 0);
  col_pa.assign(static_cast<std::size_t>((pbound + 1) * 15), 0);
  col_ss.assign(static_cast<std::size_t>((sbound + 1) * 26), 0);
  // The minimum lengths keep the head arrays from being empty when there are no host records;
  // unused entries stay 0.
  feed_heads.assign(static_cast<std::size_t>(std::max<qr_int>(nfeed, 3)), 0);
  vheads.assign(static_cast<std::size_t>(std::max<qr_int>(vbound + 1, 5)), 0);
  lheads.assign(static_cast<std::size_t>(std::max<qr_int>(lbound + 1, 5)), 0);
  whead.assign(static_cast<std::size_t>(std::max<qr_int>(wbound + 1, 2)), 0);
  pa_heads.assign(static_cast<std::size_t>(std::max<qr_int>(npa, 3)), 0);
  ss_heads.assign(static_cast<std::size_t>(std::max<qr_int>(nss, 2)), 0);
  std::vector<qr_int> keys;
  for (qr_int r = 1; r <= nfeed; ++r) {
    const HostFeed& h = feeds[static_cast<std::size_t>(r - 1)];
    feed(r, 1) = h.tray;
    feed(r, 3) = h.flash;
    feed(r, 10) = h.res;
    feed(r, 11) = h.water;
    feed(r, 12) = h.steam;
    keys.push_back(h.tray);
  }
  // Only the head list is sorted; the records keep the host's order. Feeds on trays 7 and 3 stay
  // records 1 and 2, while the heads read 3, 7.
  std::sort(keys.begin(), keys.end());
  std::copy(keys.begin(), keys.end(), feed_heads.begin());
  auto draws = [](const std::vector<qr_int>& trays, std::vector<qr_int>& recs, std::vector<qr_int>& heads) {
    std::vector<qr_int> k(trays);
    // Element i * 10 is word 1 of record i + 1, the draw's tray; the record's other words stay 0.
    for (std::size_t i = 0; i < trays.size(); ++i) recs[i * 10] = trays[i];
    std::sort(k.begin(), k.end());
    std::copy(k.begin(), k.end(), heads.begin());
  };
  draws(vdraw_trays, vdraw, vheads);
  draws(ldraw_trays, ldraw, lheads);
  // Unlike the other draws, these leave their head array at 0 on entry to the set-up.
  for (std::size_t i = 0; i < wdraw_trays.size(); ++i) wdraw[i * 6] = wdraw_trays[i];
  keys.clear();
  nvpa = 0;
  for (qr_int r = 1; r <= npa; ++r) {
    const HostPumparound& h = pas[static_cast<std::size_t>(r - 1)];
    pa(r, 1) = h.draw_tray;
    pa(r, 3) = h.draw_phase;
    pa(r, 4) = h.return_tray;
    pa(r, 6) = h.return_phase;
    pa(r, 8) = h.init;
    pa(r, 11) = r;
    pa(r, 12) = h.water;
    pa(r, 14) = h.selector;
    if (h.draw_phase == 1) ++nvpa;
    // The heads of pumparounds, like those of strippers, are ordered by return tray, not draw
    // tray.
    keys.push_back(h.return_tray);
  }
  std::sort(keys.begin(), keys.end());
  std::copy(keys.begin(), keys.end(), pa_heads.begin());
  keys.clear();
  for (qr_int r = 1; r <= nss; ++r) {
    const HostStripper& h = sss[static_cast<std::size_t>(r - 1)];
    ss(r, 1) = h.draw_tray;
    ss(r, 4) = h.return_tray;
    ss(r, 7) = h.trays;
    ss(r, 10) = r;
    keys.push_back(h.return_tray);
  }
  std::sort(keys.begin(), keys.end());
  std::copy(keys.begin(), keys.end(), ss_heads.begin());
  // This clears all 40 options, so a test that wants another one, such as the trace level, must
  // set it after setup(). The GEN_OPT names index the vector directly, without the - 1 the
  // THERMO_OPT words need.
  gen_opt.assign(40, 0);
  gen_opt[GEN_OPT_SPARSITY] = spcode;
  gen_opt[GEN_OPT_FLASH_EFF] = flash_eff;
  gen_opt[GEN_OPT_FREE_WATER_VLE] = fw_vle;
  // The set-up call gets no duty count, and pattern() reads the first entry, so an empty list
  // becomes a single 0, which is no tray.
  duty_arg = duty_trays.empty() ? std::vector<qr_int>{0} : duty_trays;
  const qr_int zero = 0;
  const qr_logical enth = enth_ref ? -1 : 0;
  std::string pn = pa_names.empty() ? std::string(static_cast<std::size_t>(name_len), ' ') : pa_names;
  std::string sn = ss_names.empty() ? std::string(static_cast<std::size_t>(name_len), ' ') : ss_names;
  KAV_COLSETUP(&zero, gen_opt.data(), &nc, &zero, &col_phase, &water_phase, &zero, &ntray, feed_heads.data(),
               col_feed.data(), &nfeed, &fbound, vheads.data(), vdraw.data(), &nvdraw, &vbound, lheads.data(),
               ldraw.data(), &nldraw, &lbound, whead.data(), wdraw.data(), &nwdraw, &wbound, pa_heads.data(),
               col_pa.data(), pn.data(), &npa, &pbound, &nvpa, ss_heads.data(), col_ss.data(), sn.data(), &nss,
               &sbound, &zero, &feed_dp, &draw_xvar, duty_arg.data(), &enth, &print_level, &zero, &unit, &zero, &zero,
               name_len, name_len);
}

// Needs setup() first. The duty count comes from duty_trays but the entries from duty_arg, so
// changing duty_trays without a new setup() makes them disagree. The first tray list, pressure
// points and efficiency lists are read afresh.
inline ColumnSizes Column::sizes(const std::vector<qr_int>& ids, std::vector<qr_int>& thermo_opt) {
  ColumnSizes s;
  const qr_int nduty = static_cast<qr_int>(duty_trays.size()), nlist = static_cast<qr_int>(tray_list1.size());
  const qr_int npres = static_cast<qr_int>(pres_trays.size()), zero = 0;
  const qr_logical enth = enth_ref ? -1 : 0;
  // Gives the call a valid address when the list is empty; nlist is still 0.
  std::vector<qr_int> list1 = tray_list1.empty() ? std::vector<qr_int>{0} : tray_list1;
  KAV_COLNMZ(&nc, ids.data(), thermo_opt.data(), &col_phase, &water_index, &ntray, feed_heads.data(), col_feed.data(),
             &nfeed, vheads.data(), vdraw.data(), &nvdraw, lheads.data(), ldraw.data(), &nldraw, whead.data(),
             wdraw.data(), &nwdraw, list1.data(), &nlist, duty_arg.data(), &nduty, pres_trays.data(), &npres, &npa,
             eff_a.data(), &neff_a, eff_b.data(), &neff_b, eff_c.data(), &neff_c, &zero, &feed_dp, &draw_xvar,
             &s.nvar, &s.neq, &s.nnz, &s.feeds, &s.zero, &s.top, &s.vdraw, &s.ldraw, &s.pres, &s.wdraw, &s.pa,
             gen_opt.data(), &enth, &zero);
  return s;
}

inline ColumnPattern Column::pattern(const std::vector<qr_int>& ids, std::vector<qr_int>& thermo_opt, qr_int neq,
                                     qr_int nnz, qr_int unit) {
  ColumnPattern p;
  const qr_int nduty = static_cast<qr_int>(duty_trays.size()), nlist = static_cast<qr_int>(tray_list1.size());
  const qr_int npres = static_cast<qr_int>(pres_trays.size()), zero = 0;
  const qr_logical enth = enth_ref ? -1 : 0;
  // Base-relative enthalpies and draw volume flows each add one slot, which moves the offsets
  // computed next.
  const qr_int x = enth_ref ? 1 : 0, y = draw_xvar > 0 ? 1 : 0;
  // With nc = 3, no feed pressure drop and x = y = 0, fo is 8 and draw is 9; top is 12 if the
  // first duty tray is 1, otherwise 0. With x = y = 1, draw becomes 11 and top 14.
  const qr_int fo = flash_off(), top = duty_arg[0] == 1 ? nc + 9 + x + y : 0, draw = nc + 6 + x + y;
  // For nc = 3 these come to 23, 40 and 6.
  const qr_int tray = 4 * nc + 11, wtray = 5 * nc + 25, eff = nc + 3;
  std::vector<qr_int> list1 = tray_list1.empty() ? std::vector<qr_int>{0} : tray_list1;
  // Room past the host's count, filled with a sentinel that must stay.
  const std::size_t room = static_cast<std::size_t>(std::max<qr_int>(nnz, 0)) + 16;
  // With nnz = 40 both vectors get 56 entries, and a -7 missing from the last 16 shows a write
  // past the count. A negative nnz is taken as 0 for the size only; the call receives it
  // unchanged.
  p.rows.assign(room, -7);
  p.cols.assign(room, -7);
  const std::string name = "COL1";
  // The column indices go in before the row indices, the reverse of their order in ColumnPattern.
  KAV_COLSPR(name.data(), gen_opt.data(), &nc, ids.data(), thermo_opt.data(), &col_phase, &water_index, &ntray,
             feed_heads.data(), col_feed.data(), &nfeed, vheads.data(), vdraw.data(), &nvdraw, lheads.data(),
             ldraw.data(), &nldraw, whead.data(), wdraw.data(), &nwdraw, list1.data(), &nlist, duty_arg.data(),
             &nduty, pa_heads.data(), col_pa.data(), &npa, pres_trays.data(), &npres, eff_a.data(), &neff_a,
             eff_b.data(), &neff_b, eff_c.data(), &neff_c, &zero, &feed_dp, &draw_xvar, &fo, &top, &draw, &tray,
             &wtray, &eff, &neq, &nnz, p.cols.data(), p.rows.data(), &enth, &zero, &unit, &p.ierr,
             static_cast<qr_len>(name.size()));
  return p;
}

}  // namespace qrorb::test
