// The column's residual walk on a forward-mode type. A pass of the column's Jacobian carries
// 11 to 29 directions, far fewer than the library's width holds room for: the walk runs on the
// smallest fixed width that holds the pass (values a quarter to an eighth of the size, loops of
// a constant trip count), and on the library's width above that. The directions past the pass's
// own stay zero, so every value and derivative is the one the library's width gives.
#include "column/colres_twin.h"

#include <algorithm>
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
// written in order as the walk reaches it: at 160 trays X is several megabytes, and values
// written all at once ahead of the walk have left the cache by the time their tray reads them.
template <class S>
class SeededX {
 public:
  SeededX(twin::BasicFrame<S>& frame, const double* x, const ColresGradients& g)
      : v_(frame.unset(std::max<Int>(g.nvar, 0))), x_(x), g_(g) {}
  S* data() const { return v_.data(); }
  // Writes X up to variable `last` (1-based).
  void reach(Int last) {
    const Int end = std::min<Int>(last, static_cast<Int>(v_.size()));
    for (; done_ < end; ++done_) {
      S& s = v_[static_cast<std::size_t>(done_)];
      s = x_[done_];
      const Int d = g_.dir_map[done_] - g_.offset;
      if (d >= 1 && d <= g_.g_p) s.d[d - 1] = 1.0;
    }
  }

 private:
  std::span<S> v_;
  const double* x_;
  const ColresGradients& g_;
  Int done_ = 0;
};

template <class S>
struct TwinSink {
  double* f;
  double* g_f;
  Int ld;
  const jac::PassLoop* loop;
  SeededX<S>* seeded;
  void put(Int row, const S& v) {
    if (loop == nullptr) return twin::out(v, f, g_f, ld, row);
    f[row - 1] = v.v;
    loop->gather_row(row, v.d);
  }
  void reach(Int last) {
    if (seeded != nullptr) seeded->reach(last);
  }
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
  std::optional<SeededX<S>> seeded;
  S* xs = nullptr;
  if (g.dir_map != nullptr)
    xs = seeded.emplace(frame, x, g).data();
  else
    xs = frame.in(x, g.x, g.ld, std::max<Int>(g.nvar, 0)).data();
  const std::span<S> r1 = record(res1, g.res1), r2 = record(res2, g.res2);
  const std::span<S> p1 = frame.in(phi1, g.phi1, g.ld, n), p2 = frame.in(phi2, g.phi2, g.ld, n);
  const std::span<S> ks = frame.in(kval, g.k, g.ld, n);
  a.x = xs, a.res1 = r1.data(), a.res2 = r2.data(), a.phi1 = p1.data(), a.phi2 = p2.data(), a.k = ks.data();
  TwinSink<S> sink{f, g.f, g.ld, g.rows_to_values, seeded ? &*seeded : nullptr};
  colres(a, sink);
  auto write = [&](std::span<const S> v, double* value, double* deriv) { twin::out(v, value, deriv, g.ld); };
  write(r1.first(static_cast<std::size_t>(nr)), res1, g.res1);
  write(r2.first(static_cast<std::size_t>(nr)), res2, g.res2);
  write(p1, phi1, g.phi1);
  write(p2, phi2, g.phi2);
  write(ks, kval, g.k);
}

}  // namespace

void colres_twin(const ColresGradients& g, QRORB_COLRES_PARAMS) {
  twin::run(g.g_p, [&] {
    twin::on_fitting_type(ad::width(), [&]<class S>(std::type_identity<S>) { walk_on<S>(g, QRORB_COLRES_ARGS); });
  });
}

}  // namespace qrorb::column
