// The property call's twins with one array for two arguments, as callers that need one phase pass
// them: the same compositions for X and Y, one record for RES1 and RES2, one vector for PHI1 and
// PHI2. Each twin leaves the values its base leaves in the arrays as the caller passed them, and
// the derivatives of those values.
#include <algorithm>
#include <string>
#include <vector>

#include "qrorb/option_words.h"
#include "qrorb/props.h"
#include "thermo/twin_check.h"

namespace qrorb::test {
namespace {

struct Aliasing {
  const char* what;
  bool xy, res, phi;
};

const Aliasing kAliasings[] = {{"one composition", true, false, false},
                               {"one record", false, true, false},
                               {"one fugacity vector", false, false, true},
                               {"one record and one fugacity vector", false, true, true},
                               {"every pair", true, true, true}};

// One call's arrays, each argument pair shared as the aliasing says; the derivative arrays hold
// g directions per element and are shared alike. Outputs start from the same values in the base
// and the twin, so that words a call does not write compare too.
struct AliasedCall {
  Aliasing a;
  std::size_t n;
  qr_int g = 3;  // directions: T, P, composition entry 1
  std::vector<double> x, y, res1, res2, phi1, phi2, k;
  std::vector<double> gx, gy, gres1, gres2, gphi1, gphi2, gk, gt, gp;
  double t, p;

  AliasedCall(const Aliasing& al, const State& s) : a(al), n(s.x.size()), t(s.t), p(s.p) {
    x = s.x;
    y = a.xy ? s.x : s.y;
    auto start = [](std::size_t m, double base) {
      std::vector<double> v(m);
      for (std::size_t i = 0; i < m; ++i) v[i] = base + 0.125 * static_cast<double>(i);
      return v;
    };
    res1 = start(20, 3.0), res2 = start(20, 7.0), phi1 = start(n, 0.5), phi2 = start(n, 0.75), k = start(n, 1.5);
    const std::size_t w = static_cast<std::size_t>(g);
    gx.assign(n * w, 0.0), gy.assign(n * w, 0.0);
    gx[2] = gy[2] = 1.0;  // the first entry of both compositions in direction 3
    gt = {1.0, 0.0, 0.0}, gp = {0.0, 1.0, 0.0};
    gres1.assign(20 * w, 0.0), gres2.assign(20 * w, 0.0), gphi1.assign(n * w, 0.0), gphi2.assign(n * w, 0.0),
        gk.assign(n * w, 0.0);
  }
  // The arrays a caller hands over: the first of a shared pair twice.
  double* py() { return a.xy ? x.data() : y.data(); }
  double* pres2() { return a.res ? res1.data() : res2.data(); }
  double* pphi2() { return a.phi ? phi1.data() : phi2.data(); }
  double* pgy() { return a.xy ? gx.data() : gy.data(); }
  double* pgres2() { return a.res ? gres1.data() : gres2.data(); }
  double* pgphi2() { return a.phi ? gphi1.data() : gphi2.data(); }

  qr_int base(BaseFn f, Options& opt, qr_int phase, const std::vector<qr_int>& ids) {
    const qr_int nc = static_cast<qr_int>(n);
    qr_int ierr = 0;
    double dx = 0.0;
    f(opt.data(), &phase, &nc, ids.data(), x.data(), py(), &t, &p, res1.data(), pres2(), phi1.data(), pphi2(),
      k.data(), &dx, &ierr);
    return ierr;
  }
  qr_int twin(TwinFn f, Options& opt, qr_int phase, const std::vector<qr_int>& ids) {
    const qr_int nc = static_cast<qr_int>(n);
    qr_int ierr = 0;
    double dx = 0.0;
    f(&g, opt.data(), &phase, &nc, ids.data(), x.data(), gx.data(), &g, py(), pgy(), &g, &t, gt.data(), &g, &p,
      gp.data(), &g, res1.data(), gres1.data(), &g, pres2(), pgres2(), &g, phi1.data(), gphi1.data(), &g, pphi2(),
      pgphi2(), &g, k.data(), gk.data(), &g, &dx, &ierr);
    return ierr;
  }
  // Every output array as the caller holds it (a shared pair once).
  std::vector<double> values() {
    std::vector<double> v = res1;
    if (!a.res) v.insert(v.end(), res2.begin(), res2.end());
    v.insert(v.end(), phi1.begin(), phi1.end());
    if (!a.phi) v.insert(v.end(), phi2.begin(), phi2.end());
    v.insert(v.end(), k.begin(), k.end());
    return v;
  }
  // The derivatives of values() along direction d.
  std::vector<double> derivatives(std::size_t d) const {
    const std::size_t w = static_cast<std::size_t>(g);
    std::vector<double> v;
    auto add = [&](const std::vector<double>& arr) {
      for (std::size_t e = 0; e < arr.size() / w; ++e) v.push_back(arr[e * w + d]);
    };
    add(gres1);
    if (!a.res) add(gres2);
    add(gphi1);
    if (!a.phi) add(gphi2);
    add(gk);
    return v;
  }
};

class ThermoTwinAliasing : public ThermoFixture {
 protected:
  std::vector<qr_int> ids;
  void SetUp() override {
    ThermoFixture::SetUp();
    ids = load({"METHANE", "PROPANE", "NPENTANE"});
  }

  // Values of the twin against its base, and its derivatives against central differences of the
  // base with the same arrays shared, along T, P and the first entry of both compositions.
  void expect_twin_as_base(BaseFn base, TwinFn twin, qr_int phase, qr_int level, const State& s, double rtol,
                           double atol = 1e-8) {
    for (const Aliasing& a : kAliasings) {
      SCOPED_TRACE(std::string(a.what) + ", phase " + std::to_string(phase) + ", level " + std::to_string(level));
      Options opt;
      opt[THERMO_OPT_LEVEL] = level;
      AliasedCall b(a, s), tw(a, s);
      ASSERT_EQ(b.base(base, opt, phase, ids), 0);
      ASSERT_EQ(tw.twin(twin, opt, phase, ids), 0);
      const std::vector<double> vb = b.values(), vt = tw.values();
      for (std::size_t e = 0; e < vb.size(); ++e) EXPECT_DOUBLE_EQ(vt[e], vb[e]) << "output " << e;
      for (std::size_t d = 0; d < 3; ++d) {
        const double at = d == 0 ? s.t : d == 1 ? s.p : s.x[0];
        const std::vector<double> fd = directional_differences(
            [&](double h) {
              State m = s;
              if (d == 0) m.t += h;
              if (d == 1) m.p += h;
              if (d == 2) m.x[0] += h, m.y[0] += h;
              AliasedCall c(a, m);
              c.base(base, opt, phase, ids);
              return c.values();
            },
            difference_step(at, 1e-6));
        const std::vector<double> ad = tw.derivatives(d);
        for (std::size_t e = 0; e < fd.size(); ++e) {
          const double scale = std::max({std::fabs(fd[e]), std::fabs(ad[e]), 1e-6 * std::fabs(vb[e]), 1e-9});
          EXPECT_NEAR(ad[e], fd[e], rtol * scale + atol) << "output " << e << " by direction " << d;
        }
      }
    }
  }
};

TEST_F(ThermoTwinAliasing, PropertyCallTwinLeavesWhatItsBaseLeaves) {
  const State s{{0.1, 0.3, 0.6}, {0.8, 0.15, 0.05}, 100.0, 200.0};
  for (qr_int phase : {0, -2, 1, -1, -4, 3})
    for (qr_int level : {2, 4, 5}) expect_twin_as_base(KAV_THERMO, G_KAV_THERMO, phase, level, s, 2e-5);
}

TEST_F(ThermoTwinAliasing, InternalUnitTwinLeavesWhatItsBaseLeaves) {
  const State s{{0.1, 0.3, 0.6}, {0.8, 0.15, 0.05}, 560.0, 200.0};
  for (qr_int phase : {0, -2, 1, -1}) expect_twin_as_base(KAV_ATHERMO, G_KAV_ATHERMO, phase, 4, s, 2e-5);
}

TEST_F(ThermoTwinAliasing, BridgeLeavesWhatItsBaseLeaves) {
  // An option set with electrolyte chemistry of the apparent kind: the twin takes the bridge.
  const qr_int one = 1, desc[6] = {1, 0, 5, 0, 1, 0};
  ORB_SET_VIREXN(&one, desc);
  const State s{{0.1, 0.3, 0.6}, {0.8, 0.15, 0.05}, 560.0, 200.0};
  for (qr_int phase : {0, -2, 1}) {
    // One-sided differences of relative step 1e-6 carry about that much error, and where both
    // compositions move together their contributions to K cancel to within 1e-7.
    expect_twin_as_base(KAV_ATHERMO, G_KAV_ATHERMO, phase, 4, s, 2e-4, 1e-7);
    expect_twin_as_base(KAV_ATHERMO, G_ATHERMO_STATE, phase, 4, s, 2e-4, 1e-7);
  }
}

}  // namespace
}  // namespace qrorb::test
