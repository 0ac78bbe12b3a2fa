// The column's residual walk on a forward-mode type. A pass of the column's Jacobian carries
// 11 to 29 directions, far fewer than the library's width holds room for: the walk runs on the
// smallest fixed width that holds the pass (values a quarter to an eighth of the size, loops of
// a constant trip count), and on the library's width above that. The directions past the pass's
// own stay zero, so every value and derivative is the one the library's width gives.
#include "column/colres_twin.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "column/colres.h"
#include "framework/arena.h"
#include "framework/jacobian_passes.h"
#include "framework/twin.h"
#include "framework/twin_fixed.h"
#include "qrorb/thermo.h"

namespace qrorb::column {
namespace {

// X with unit seeds from the direction map, as the pass loop's seed block would hold them,
// written as the walk reaches it and held only as long as the walk reads it: the sections before
// the trays whole, the trays' blocks in a window from the previous tray's block to the end of the
// next tray's. At 160 trays the whole of X would be several megabytes written ahead of the walk
// and gone from the cache by the time its tray reads it; the window stays a few blocks long.
template <class S>
class SeededX {
 public:
  SeededX(twin::BasicFrame<S>& frame, const double* x, const ColresGradients& g)
      : frame_(frame), x_(x), g_(g), nvar_(std::max<Int>(g.nvar, 0)) {}

  // Before the walk: the last variable before the trays it reads, the first tray's first
  // variable, and the longest stretch one tray reads. Records that place a block among the
  // trays' blocks leave X whole.
  void before_trays(Int last_before, Int first_tray, Int span) {
    const bool window = last_before < first_tray && first_tray <= nvar_ && span > 0 &&
                        nvar_ * static_cast<Int>(sizeof(S)) > walk_cache_bytes();
    prefix_ = window ? std::max<Int>(first_tray - 1, 0) : nvar_;
    cap_ = window ? 2 * span : 0;
    lo_ = hi_ = first_tray;
    v_ = frame_.unset(prefix_ + cap_);
    whole_ = window ? nullptr : v_.data();
    seed_prefix(std::min(last_before, prefix_));
    // The walk forms addresses it does not read (the blocks of lists and draws not on this tray):
    // outside the window they lead here, to values that would make any read of them show.
    if (cap_ > 0) std::ranges::fill(none_ = frame_.unset(span), S(std::numeric_limits<double>::quiet_NaN()));
  }
  // The walk reads variables first..last next (1-based).
  void reach(Int first, Int last) {
    last = std::min(last, nvar_);
    if (cap_ == 0) return seed_prefix(last);
    if (last - lo_ >= cap_) {  // slide the window down to `first`
      const Int keep = std::max<Int>(hi_ - first, 0);
      std::copy_n(slot(first), keep, slot(lo_));
      lo_ = first;
      hi_ = std::max(hi_, first);
    }
    for (; hi_ <= last; ++hi_) seed(*slot(hi_), hi_);
  }
  const S* at(Int k) const { return whole_ != nullptr ? whole_ + (k - 1) : in_window(k); }
  const S* whole() const { return whole_; }

 private:
  const S* in_window(Int k) const {
    if (k >= 1 && k <= prefix_) return &v_[static_cast<std::size_t>(k - 1)];
    return k >= lo_ && k < hi_ ? slot(k) : none_.data();
  }
  S* slot(Int k) const { return &v_[static_cast<std::size_t>(prefix_ + (k - lo_))]; }
  void seed(S& s, Int k) const {
    s = x_[k - 1];
    const Int d = g_.dir_map[k - 1] - g_.offset;
    if (d >= 1 && d <= g_.g_p) s.d[d - 1] = 1.0;
  }
  void seed_prefix(Int last) {
    for (; done_ < last; ++done_) seed(v_[static_cast<std::size_t>(done_)], done_ + 1);
  }

  twin::BasicFrame<S>& frame_;
  const double* x_;
  const ColresGradients& g_;
  Int nvar_, prefix_ = 0, cap_ = 0, lo_ = 1, hi_ = 1, done_ = 0;
  std::span<S> v_, none_;
  S* whole_ = nullptr;  // X whole (no window)
};

// The rows of a column whose state stays in cache: into f's derivative block.
template <class S>
struct TwinSink {
  double* f;
  double* g_f;
  Int ld;
  void put(Int row, const S& v) { twin::out(v, f, g_f, ld, row); }
};

// X whole with unit seeds from the direction map, as the pass loop's seed block would hold them.
template <class S>
std::span<S> seeded_from_map(twin::BasicFrame<S>& frame, const double* x, const ColresGradients& g) {
  const Int n = std::max<Int>(g.nvar, 0);
  const std::span<S> v = frame.constants(x, n);
  for (Int k = 0; k < n; ++k) {
    const Int d = g.dir_map[k] - g.offset;
    if (d >= 1 && d <= g.g_p) v[static_cast<std::size_t>(k)].d[d - 1] = 1.0;
  }
  return v;
}

// The sink of a column whose state outgrows the cache: X seeded as the walk goes (SeededX), the
// rows gathered straight into the values when the pass loop asks for it. The walk's rows and X
// go through it on every access: kept inline, as the walk's own code.
template <class S>
struct LargeSink {
  double* f;
  double* g_f;
  Int ld;
  jac::PassLoop* loop;
  SeededX<S>* seeded;
  const S* whole;  // X whole (null while X is in a window)
  [[gnu::always_inline]] void put(Int row, const S& v) {
    if (loop == nullptr) return twin::out(v, f, g_f, ld, row);
    f[row - 1] = v.v;
    loop->gather_row(row, v.d);
  }
  void before_trays(Int last_before, Int first_tray, Int span) {
    if (seeded == nullptr) return;
    seeded->before_trays(last_before, first_tray, span);
    whole = seeded->whole();
  }
  void reach(Int first, Int last) {
    if (seeded != nullptr) seeded->reach(first, last);
  }
  [[gnu::always_inline]] const S* x_at(Int k) const { return whole != nullptr ? whole + (k - 1) : seeded->at(k); }
};

template <class S>
void walk_on(const ColresGradients& g, QRORB_COLRES_PARAMS) {
  ColIn<S> a;
  fill_passive(a, QRORB_COLRES_ARGS);
  if (refuse_column(a)) return;
  twin::BasicFrame<S> frame;
  const Int n = std::max<Int>(*nc, 0), nr = std::max<Int>(g.nr, 0);
  // The property call fills whole records: room for them, whatever length the host gave.
  const Int words = std::max<Int>(nr, KAV_THERMO_RES_WORDS);
  auto record = [&](const double* v, const double* d) {
    std::span<S> r = frame.zeros(words);
    std::span<S> given = frame.in(v, d, g.ld, nr);
    std::copy(given.begin(), given.end(), r.begin());
    return r;
  };
  // A column whose X or residual block outgrows the cache goes through LargeSink; the walk on a
  // small one stays as lean as it can (fewer instructions per row and per read of X).
  const bool large = g.dir_map != nullptr &&
                     (g.rows_to_values != nullptr ||
                      std::max<Int>(g.nvar, 0) * static_cast<Int>(sizeof(S)) > walk_cache_bytes());
  std::optional<SeededX<S>> seeded;
  S* xs = nullptr;  // X whole, unless the sink seeds it as the walk goes
  if (large)
    seeded.emplace(frame, x, g);
  else if (g.dir_map != nullptr)
    xs = seeded_from_map(frame, x, g).data();
  else
    xs = frame.in(x, g.x, g.ld, std::max<Int>(g.nvar, 0)).data();
  const std::span<S> r1 = record(res1, g.res1), r2 = record(res2, g.res2);
  const std::span<S> p1 = frame.in(phi1, g.phi1, g.ld, n), p2 = frame.in(phi2, g.phi2, g.ld, n);
  const std::span<S> ks = frame.in(kval, g.k, g.ld, n);
  a.x = xs, a.res1 = r1.data(), a.res2 = r2.data(), a.phi1 = p1.data(), a.phi2 = p2.data(), a.k = ks.data();
  if (large) {
    LargeSink<S> sink{f, g.f, g.ld, g.rows_to_values, &*seeded, nullptr};
    colres(a, sink);
  } else {
    TwinSink<S> sink{f, g.f, g.ld};
    colres(a, sink);
  }
  auto write = [&](std::span<const S> v, double* value, double* deriv) { twin::out(v, value, deriv, g.ld); };
  write(r1.first(static_cast<std::size_t>(nr)), res1, g.res1);
  write(r2.first(static_cast<std::size_t>(nr)), res2, g.res2);
  write(p1, phi1, g.phi1);
  write(p2, phi2, g.phi2);
  write(ks, kval, g.k);
}

}  // namespace

std::int64_t& walk_cache_bytes() {
  static std::int64_t bytes = 512 * 1024;
  return bytes;
}

void colres_twin(const ColresGradients& g, QRORB_COLRES_PARAMS) {
  twin::run(g.g_p, [&] {
    twin::on_fitting_type(ad::width(), [&]<class S>(std::type_identity<S>) { walk_on<S>(g, QRORB_COLRES_ARGS); });
  });
}

}  // namespace qrorb::column
