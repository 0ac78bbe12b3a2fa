// The derivatives the exchanger's twins take at the kinks of their rows, one convention each: a
// flow's magnitude at 0 (+1), the smooth maximum of that magnitude and 0 at its zero root (the mean
// of the two), an interpolated temperature exactly at a profile point (the interval that ends
// there), an approach exactly at its threshold (its own slope) and the U law's power of a zero
// flow (no exponent part).
#include <cmath>

#include "framework/guarded.h"
#include "framework/twin.h"
#include "models/exchangers/approach.h"
#include "support/host_fixture.h"

namespace {

using qrorb::ad::Fwd;

// A two-knot-interval table of plain values as the zone rows read the profiles.
struct Table {
  double xs[3], ys[3];
  double xv(std::int64_t j) const { return xs[j - 1]; }
  Fwd x(std::int64_t j) const { return Fwd(xs[j - 1]); }
  Fwd y(std::int64_t j) const { return Fwd(ys[j - 1]); }
};

// The derivative of f at v along one seeded direction.
template <class F>
double slope(F f, double v) {
  double out = 0.0;
  qrorb::twin::run(1, [&] {
    const double d = 1.0;
    const Fwd x = qrorb::twin::in(&v, &d, 1);
    const Fwd y = f(x);
    out = y.d[0];
  });
  return out;
}

TEST(HtxchKinks, OneConventionAtEachKink) {
  using std::fabs;
  using std::pow;
  namespace g = qrorb::guarded;
  struct Case {
    const char* what;
    double (*run)();
    double want;
  };
  const Case cases[] = {
      {"|F| at F = 0", [] { return slope([](const Fwd& f) { return Fwd(fabs(f)); }, 0.0); }, 1.0},
      {"max(|F|, 0) at F = 0, no smoothing",
       [] { return slope([](const Fwd& f) { return g::dmax(Fwd(fabs(f)), Fwd(0.0), 0.0); }, 0.0); }, 0.5},
      {"temperature at the middle profile point: the interval ending there",
       [] {
         const Table t{{0.0, 1.0, 2.0}, {0.0, 1.0, 3.0}};
         return slope([&](const Fwd& c) { return g::linterp(3, t, c); }, 1.0);
       },
       1.0},
      {"temperature at the first profile point: the first interval",
       [] {
         const Table t{{0.0, 1.0, 2.0}, {0.0, 1.0, 3.0}};
         return slope([&](const Fwd& c) { return g::linterp(3, t, c); }, 0.0);
       },
       1.0},
      {"approach at its threshold",
       [] { return slope([](const Fwd& d) { return qrorb::exchangers::mapped_approach(d, 10.0); }, 10.0); }, 1.0},
      {"approach below it: 1 / (2 - d / thr)^2",
       [] { return slope([](const Fwd& d) { return qrorb::exchangers::mapped_approach(d, 10.0); }, -5.0); }, 0.16},
      {"|0|^b by the exponent b",
       [] { return slope([](const Fwd& b) { return Fwd(pow(Fwd(fabs(Fwd(0.0))), b)); }, 0.8); }, 0.0},
      {"|F|^b by the exponent b: ln of the base",
       [] { return slope([](const Fwd& b) { return Fwd(pow(Fwd(fabs(Fwd(2.0))), b)); }, 0.8); },
       std::pow(2.0, 0.8) * std::log(2.0)},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.run(), c.want) << c.what;
}

}  // namespace
