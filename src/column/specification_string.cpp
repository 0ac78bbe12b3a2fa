// The column's default specification string and its degrees-of-freedom count.
#include <string>

#include "column/layout.h"
#include "framework/box.h"
#include "framework/fixed_format.h"
#include "qrorb/column.h"
#include "qrorb/option_words.h"
#include "qrorb_common/text_field.h"

namespace qrorb::column {
namespace {

// Writes letters into the string and keeps the count of open degrees of freedom. A position
// outside the string is skipped and does not count.
class Letters {
 public:
  Letters(char* s, Int n) : s_(s), n_(n > 0 ? n : 0) {}
  bool set(Int pos, char letter) {
    if (pos < 1 || pos > n_) return false;
    s_[pos - 1] = letter;
    return true;
  }
  // A specification: "N", lowering the count when it lands.
  void fix(Int pos) {
    if (set(pos, 'N')) --count;
  }
  Int count = 0;

 private:
  char* s_;
  Int n_;
};

struct SpecInput {
  Int nc = 0, ntray = 0, col_phase = 0;
  Range range;
  Records feeds, vdraws, ldraws, wdraws, pas, sss;
  const Int *feed_heads = nullptr, *vheads = nullptr, *lheads = nullptr, *wdraw_head = nullptr;
  Int nfeed = 0, nss = 0, npa = 0, pa_head = 0;
  Counts counts;
  const Int *tray_list1 = nullptr, *duty_trays = nullptr;
  EffLists lists;
  Options opt;
  const Int* col_spec = nullptr;
  Int nspec = 0, extra_dof = 0;
  const Int* fixed_trays = nullptr;
  Int nfixed = 0;
  const Int* spec_phase = nullptr;
  const Int* free_feed_trays = nullptr;
  Int nfree = 0;
};

class SpecString {
 public:
  SpecString(const SpecInput& in, Letters& out) : in_(in), out_(out) {
    sz_ = block_sizes(in.opt);
    an_ = anchors(feed_total(in.feeds, in.nfeed), in.opt, sz_, in.counts);
    follow_placed_draws(an_, in.vdraws, in.vheads);
    e_ = in.opt.draw_xvar != 0 ? 1 : 0;
    a_ = in.opt.draw_xvar > 0 ? 1 : 0;
    water1_ = in.wdraws.get(in.wdraw_head[0], wdraw::kTray) == 1;
  }
  void run();

 private:
  // IXVAPF of tray n: tray 1's block start plus the walk's offset.
  Int vapf(Int n) const {
    WalkInput w;
    w.ntray = in_.ntray;
    w.col_phase = in_.col_phase;
    w.range = in_.range;
    w.feeds = in_.feeds;
    w.wdraws = in_.wdraws;
    w.feed_first = in_.feed_heads[1];
    w.water_first = in_.wdraw_head[0];
    w.lists = in_.lists;
    w.tray_size = sz_.tray;
    w.wtray_size = sz_.wtray;
    w.eff_size = sz_.eff;
    Walk walk;
    walk_to(walk, w, n);
    return an_.t0 + walk.offset;
  }
  Int shift(Int n) const { return water1_ && n == 1 ? in_.opt.nc + 6 : 0; }
  Int vap_m(Int n) const { return vapf(n) + 1; }
  Int vap_t(Int n) const { return vapf(n) + 2; }
  Int liq_m(Int n) const { return vapf(n) + 2 * in_.opt.nc + 6; }
  // The draw variable m of a draw block starting at x.
  Int draw_var(bool vapour, Int x, Int m) const {
    if (m == 1) return x + 1 + e_;
    if (m == 3) return vapour ? x + e_ : x;
    if (m == 5) return vapour ? x : x + 1;
    return 0;
  }
  // Every draw of an array on a tray, in array order, up to the first record of tray 0.
  template <class F>
  void draws_on(bool vapour, Int tray, F&& f) const {
    const Records& d = vapour ? in_.vdraws : in_.ldraws;
    const Int n = vapour ? in_.counts.nvdraw : in_.counts.nldraw;
    for (Int r = 1; r <= n + 1 && d.get(r, draw::kTray) != 0; ++r)
      if (d.get(r, draw::kTray) == tray) f(d, r);
  }
  Int spec(Int rec, int word) const { return in_.col_spec[(rec - 1) * 7 + word - 1]; }
  bool any_spec(Int kind, Int tray) const {
    for (Int r = 1; r <= in_.nspec; ++r)
      if (spec(r, 1) == kind && spec(r, 4) == tray) return true;
    return false;
  }
  void defaults();
  void feeds();
  void spec_records();
  void fixed_trays();
  void pumparounds();

  const SpecInput& in_;
  Letters& out_;
  Sizes sz_;
  Anchors an_;
  Int e_ = 0, a_ = 0;
  bool water1_ = false;
};

void SpecString::run() {
  out_.count = in_.vheads[4] + in_.lheads[4] + in_.counts.nlist1 + in_.counts.nduty + 2 * in_.npa + in_.extra_dof - 2;
  defaults();
  feeds();
  spec_records();
  fixed_trays();
  pumparounds();
  for (Int k = 1; k <= in_.nss; ++k) {
    const Int mode = in_.sss.get(k, ss::kSpecMode);
    if (mode == 1 || mode == 2) out_.set(in_.ldraws.get(in_.sss.get(k, ss::kDrawRec), draw::kStart) + 1 + e_, 'N');
  }
  for (Int i = 1; i <= in_.nfree; ++i) {
    const Int v = in_.free_feed_trays[i - 1];
    for (Int r = 1; r <= in_.nfeed; ++r)
      if (in_.feeds.get(r, feed::kTray) == v && magnitude(in_.feeds.get(r, feed::kType)) == kHost &&
          out_.set(in_.feeds.get(r, feed::kStart), 'B'))
        ++out_.count;
  }
}

void SpecString::defaults() {
  const Int nc = in_.opt.nc;
  if (water1_ && in_.opt.top && in_.vdraws.get(in_.vheads[0], draw::kTray) != 1)
    out_.set(vapf(1) + shift(1), 'N');
  else
    out_.set(vap_m(1) + shift(1), 'N');
  out_.set(liq_m(in_.ntray), 'N');
  if (in_.opt.top) out_.set(an_.f + 1 + nc + 6 + a_, 'N');
  const Int np = in_.counts.npres;
  out_.set(an_.pp0, 'N');
  for (Int p = an_.pp0 + np; p <= an_.pp0 + 2 * np - 2; ++p) out_.set(p, 'N');
  for (Int p = an_.ea0; p < an_.t0; ++p) out_.set(p, 'N');
}

void SpecString::feeds() {
  const Records& f = in_.feeds;
  const Int nc = in_.opt.nc;
  const bool dp = in_.opt.feed_dp == 1;
  Int s = 0, p = 0, r = in_.feed_heads[0];
  for (Int g = 0; g <= in_.nfeed && f.get(r, feed::kTray) != 0; ++g, r = f.get(r, feed::kNext)) {
    const Int t = f.get(r, feed::kType);
    if (t != 0) ++s;
    if (magnitude(t) == kHost || magnitude(t) == kStripper) {
      for (Int q = p + 1; q <= p + nc + 5 + (dp ? 1 : 0); ++q) out_.set(q, 'N');
      if (dp) out_.set(p + nc + 6, 'B');
      if (magnitude(t) == kStripper) {
        Records strippers = in_.sss;
        strippers.set(f.get(r, feed::kPaSs), ss::kReturnStream, s);
      }
    }
    p = f.get(r, feed::kStart) + f.get(r, feed::kNvars) - 1;
  }
}

void SpecString::spec_records() {
  const Int nc = in_.opt.nc;
  for (Int r = 1; r <= in_.nspec; ++r) {
    const Int kind = spec(r, 1), type = spec(r, 2), m = spec(r, 3), t = spec(r, 4);
    // Every draw of the phase on tray t, or (kinds 3 and 4) those whose type magnitude is word 2,
    // which a negative word is of none.
    auto fix_draw = [&](bool vapour, bool every) {
      draws_on(vapour, t, [&](const Records& d, Int q) {
        if (!every && magnitude(d.get(q, draw::kType)) != type) return;
        if (const Int pos = draw_var(vapour, d.get(q, draw::kStart), m); pos != 0) out_.fix(pos);
      });
    };
    switch (kind) {
      case 1:
        if (t == 1)
          fix_draw(true, true);
        else
          out_.fix(vap_m(t));
        break;
      case 2:
        if (t == in_.ntray)
          fix_draw(false, true);
        else
          out_.fix(liq_m(t) + shift(t));
        break;
      case 3: fix_draw(false, false); break;
      case 4: fix_draw(true, false); break;
      case 5: {
        const Int l = in_.lheads[0], v = in_.vheads[0];
        if (in_.ldraws.get(l, draw::kTray) == 1 && !any_spec(3, 1))
          out_.fix(in_.ldraws.get(l, draw::kStart) + 1 + e_);
        else if (in_.vdraws.get(v, draw::kTray) == 1)
          out_.fix(in_.vdraws.get(v, draw::kStart) + 1 + e_);
        break;
      }
      case 6: out_.fix(vap_t(t) + shift(t)); break;
      case 7:
        if (t == 1 || any_spec(1, t))
          out_.fix(liq_m(t) + shift(t));
        else
          out_.fix(vap_m(t));
        break;
      case 8: out_.fix((in_.opt.top ? an_.f + 1 : 0) + nc + 8 + a_); break;
      case 9: out_.fix((in_.opt.top ? an_.f + 1 : 0) + nc + 7 + a_); break;
      case 11: {
        const bool liquid = in_.spec_phase != nullptr && in_.spec_phase[r - 1] == 1;
        draws_on(!liquid, t, [&](const Records& d, Int q) {
          if (magnitude(d.get(q, draw::kType)) == kHost) out_.fix(d.get(q, draw::kStart) + spec(r, 5) + 5 + e_);
        });
        break;
      }
      default: break;
    }
  }
}

void SpecString::fixed_trays() {
  const Int l2 = an_.qd0, l1 = an_.ql0;
  for (Int i = 1; i <= in_.nfixed; ++i) {
    const Int v = in_.fixed_trays[i - 1];
    for (Int j = 1; j <= in_.counts.nlist1; ++j)
      if (in_.tray_list1[j - 1] == v) out_.fix(l1 + j - 1);
    for (Int j = 1; j <= in_.counts.nduty; ++j)
      if (in_.duty_trays[j - 1] == v) out_.fix(l2 + j - 1);
  }
}

void SpecString::pumparounds() {
  const Records& p = in_.pas;
  Int q = in_.pa_head;
  for (Int j = 1; j <= in_.npa && p.get(q, pa::kDrawTray) != 0; ++j, q = p.get(q, pa::kNextReturn)) {
    const Int sj = an_.pa0 + 5 * (j - 1);
    const bool vapour = p.get(q, pa::kDrawPhase) == 1;
    const Int x = (vapour ? in_.vdraws : in_.ldraws).get(p.get(q, pa::kDrawRec), draw::kStart);
    const Int sel = p.get(q, pa::kSelector);
    const Int d = sel == 1 ? x + 1 + e_ : sel == 5 ? x + 1 : x;
    auto block = [&](Int i) { return sj + i - 1; };
    switch (p.get(q, pa::kInit)) {
      case 0: out_.fix(block(4)); break;
      case 1: out_.fix(d), out_.fix(block(4)); break;
      case 2: out_.fix(block(2)), out_.fix(block(4)); break;
      case 3: out_.fix(block(5)); break;
      case 4: out_.fix(d), out_.fix(block(5)); break;
      case 5: out_.fix(block(2)), out_.fix(block(5)); break;
      case 6: out_.fix(d), out_.fix(block(2)); break;
      case 7: out_.fix(d); break;
      case 8: out_.fix(block(2)); break;
      default: break;
    }
  }
}

}  // namespace
}  // namespace qrorb::column

namespace col = qrorb::column;

extern "C" {

QRORB_API void KAV_COLSPEC(
    const qr_int* nc, const qr_int* /*unused2*/, const qr_int* thermo_opt, const qr_int* /*unused4*/,
    const qr_int* col_phase, const qr_int* /*unused6*/, const qr_int* /*unused7*/, const qr_int* ntray,
    const qr_int* feed_heads, const qr_int* col_feed, const qr_int* nfeed, const qr_int* vdraw_heads,
    const qr_int* vdraw, const qr_int* nvdraw, const qr_int* ldraw_heads, const qr_int* ldraw, const qr_int* nldraw,
    const qr_int* wdraw_head, const qr_int* col_wdraw, const qr_int* nwdraw, const qr_int* tray_list1,
    const qr_int* ntray_list1, const qr_int* duty_trays, const qr_int* nduty, const qr_int* /*pres_trays*/,
    const qr_int* npres, const qr_int* pa_head, const qr_int* col_pa, const qr_int* npa, const qr_int* /*unused30*/,
    qr_int* col_ss, const qr_int* nss, const qr_int* eff_a, const qr_int* neff_a, const qr_int* eff_b,
    const qr_int* neff_b, const qr_int* eff_c, const qr_int* neff_c, const qr_int* /*feed_opt2*/,
    const qr_int* feed_dp, const qr_int* draw_xvar, const qr_logical* enth_ref, const qr_int* col_spec,
    const qr_int* nspec, const qr_int* extra_dof, const qr_int* fixed_trays, const qr_int* nfixed_trays,
    const qr_int* spec_phase, const qr_int* free_feed_trays, const qr_int* nfree_feed_trays, const qr_int* nvar,
    char* spec, const qr_int* /*unused53*/, const qr_int* unit, qr_len /*spec_len*/) {
  col::SpecInput in;
  in.opt.nc = *nc;
  in.opt.feed_dp = *feed_dp;
  in.opt.draw_xvar = *draw_xvar;
  in.opt.enth_ref = qrorb::text::is_true(*enth_ref);
  in.opt.top = duty_trays[0] == 1;
  in.nc = *nc;
  in.ntray = *ntray;
  in.col_phase = *col_phase;
  in.range = {thermo_opt[THERMO_OPT_DIST_FIRST - 1], thermo_opt[THERMO_OPT_DIST_LAST - 1]};
  in.feeds = col::open_records(col_feed, col::feed::kWords);
  in.vdraws = col::open_records(vdraw, col::draw::kWords);
  in.ldraws = col::open_records(ldraw, col::draw::kWords);
  in.wdraws = col::open_records(col_wdraw, col::wdraw::kWords);
  in.pas = col::open_records(col_pa, col::pa::kWords);
  in.sss = col::Records(col_ss, col::ss::kWords, *nss > 0 ? *nss : 0);
  in.feed_heads = feed_heads;
  in.vheads = vdraw_heads;
  in.lheads = ldraw_heads;
  in.wdraw_head = wdraw_head;
  in.nfeed = *nfeed;
  in.nss = *nss;
  in.npa = *npa;
  in.pa_head = *pa_head;
  in.counts = {*nvdraw, *nldraw, *nwdraw, *npres, *nduty, *ntray_list1, *npa, *neff_a, *neff_b, *neff_c};
  in.tray_list1 = tray_list1;
  in.duty_trays = duty_trays;
  in.lists = {col::tray_list(eff_a, *neff_a), col::tray_list(eff_b, *neff_b), col::tray_list(eff_c, *neff_c)};
  in.col_spec = col_spec;
  in.nspec = *nspec;
  in.extra_dof = *extra_dof;
  in.fixed_trays = fixed_trays;
  in.nfixed = *nfixed_trays;
  in.spec_phase = spec_phase;
  in.free_feed_trays = free_feed_trays;
  in.nfree = *nfree_feed_trays;
  col::Letters out(spec, *nvar);
  for (col::Int i = 1; i <= *nvar; ++i) out.set(i, 'B');
  col::SpecString(in, out).run();
  if (out.count != 0)
    qrorb::box::framed(*unit, qrorb::box::kWarning,
                       {"  The model specifications were not correctly ", "  generated. " +
                                                                              qrorb::fmt::int_field(out.count, 3) +
                                                                              " more variables must be specified."});
}

}  // extern "C"
