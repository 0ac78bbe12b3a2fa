// The column's residual walk on the forward-mode type.
#include "column/colres_twin.h"

#include <algorithm>

#include "column/colres.h"
#include "framework/arena.h"
#include "framework/twin.h"
#include "qrorb/thermo.h"

namespace qrorb::column {
namespace {

using ad::Fwd;

struct TwinSink {
  double* f;
  double* g_f;
  Int ld;
  void put(Int row, const Fwd& v) { twin::out(v, f, g_f, ld, row); }
};

// X with unit seeds from the direction map, as the pass loop's seed block would hold them.
std::span<Fwd> seeded_from_map(twin::Frame& frame, const double* x, const ColresGradients& g) {
  const Int n = std::max<Int>(g.nvar, 0);
  const std::span<Fwd> v = frame.constants(x, n);
  for (Int k = 0; k < n; ++k) {
    const Int d = g.dir_map[k] - g.offset;
    if (d >= 1 && d <= g.g_p) v[static_cast<std::size_t>(k)].d[d - 1] = 1.0;
  }
  return v;
}

}  // namespace

void colres_twin(const ColresGradients& g, QRORB_COLRES_PARAMS) {
  twin::run(g.g_p, [&] {
    ColIn<Fwd> a;
    fill_passive(a, QRORB_COLRES_ARGS);
    if (refuse_column(a)) return;
    twin::Frame frame;
    const Int n = std::max<Int>(*nc, 0), nr = std::max<Int>(g.nr, 0);
    // The property call fills whole records: room for them, whatever length the host gave.
    const Int words = std::max<Int>(nr, KAV_THERMO_RES_WORDS);
    auto record = [&](const double* v, const double* d) {
      std::span<Fwd> r = frame.zeros(words);
      std::span<Fwd> given = frame.in(v, d, g.ld, nr);
      std::copy(given.begin(), given.end(), r.begin());
      return r;
    };
    const std::span<Fwd> xs =
        g.dir_map != nullptr ? seeded_from_map(frame, x, g) : frame.in(x, g.x, g.ld, std::max<Int>(g.nvar, 0));
    const std::span<Fwd> r1 = record(res1, g.res1), r2 = record(res2, g.res2);
    const std::span<Fwd> p1 = frame.in(phi1, g.phi1, g.ld, n), p2 = frame.in(phi2, g.phi2, g.ld, n);
    const std::span<Fwd> ks = frame.in(kval, g.k, g.ld, n);
    a.x = xs.data(), a.res1 = r1.data(), a.res2 = r2.data(), a.phi1 = p1.data(), a.phi2 = p2.data(), a.k = ks.data();
    TwinSink sink{f, g.f, g.ld};
    colres(a, sink);
    twin::out(r1.first(static_cast<std::size_t>(nr)), res1, g.res1, g.ld);
    twin::out(r2.first(static_cast<std::size_t>(nr)), res2, g.res2, g.ld);
    twin::out(p1, phi1, g.phi1, g.ld);
    twin::out(p2, phi2, g.phi2, g.ld);
    twin::out(ks, kval, g.k, g.ld);
  });
}

}  // namespace qrorb::column
