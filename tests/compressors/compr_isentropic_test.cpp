// The isentropic block and the reference-state block of MODE 2: rows against the property
// system asked directly, the efficiency and head forms by method and mode, the rows each
// branch writes against the counts of the size routine, THERMO_OPT unchanged, and the twin
// against central differences.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/twin.h"
#include "kit/thermo_defaults.h"
#include "models/compressors/compr_isentropic.h"
#include "models/compressors/compr_layout.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::compr {
namespace {

constexpr Int kNc = 3;

// One compressor laid out after position 0 with every variable at a plausible value (T in F,
// P in PSIA, the property system's units here), and the work arrays of its blocks.
struct Instance {
  std::vector<Int> topt = kit::default_thermo_options(1, kNc);
  std::vector<Int> gen = std::vector<Int>(100, 0);
  std::vector<Int> comps{1, 2, 3}, ncin{kNc}, cin{1, 2, 3};
  std::vector<Int> head = std::vector<Int>(8, 0), none = std::vector<Int>(8, 0), loss = std::vector<Int>(5, 0);
  std::vector<double> recs = std::vector<double>(3 * KAV_THERMO_RES_WORDS, 0.0);
  std::vector<double> phis = std::vector<double>(3 * kNc, 0.0), kval = std::vector<double>(kNc, 0.0);
  std::vector<double> chem = std::vector<double>(64, 0.0), dslot = std::vector<double>(256, 0.0);
  std::vector<double> x, f;
  LayoutArgs la;
  Int nvar = 0;

  Instance(Int method, Int mode, Int phase, Int mix_phase) {
    gen[GEN_OPT_MIX_PHASE] = mix_phase;
    gen[GEN_OPT_MIX_INLETS] = 1;
    head[0] = 1;  // a head curve: the reference state's slope has its target
    head[2] = 1;
    head[4] = 8;
    head[6] = 1;
    la.thermo_opt = topt.data();
    la.gen_opt = gen.data();
    la.phase = phase;
    la.ncomp = kNc;
    la.comps = comps.data();
    la.ncmax = kNc;
    la.ncin = ncin.data();
    la.cin = cin.data();
    la.method = method;
    la.mode = mode;
    la.head = CurveRecord{head.data()};
    la.eff = la.surge = CurveRecord{none.data()};
    la.lossrec = loss.data();
    place(la, nvar, COMPR_IDX);
    x.assign(static_cast<std::size_t>(nvar), 0.0);
    f.assign(static_cast<std::size_t>(nvar) + 50, 0.0);
    for (Int i = 0; i < nvar; ++i) x[static_cast<std::size_t>(i)] = 0.3 + 0.01 * static_cast<double>(i % 17);
    set(2, 100.0), set(3, 300.0), set(73, 220.0), set(20, 900.0), set(19, 250.0);
    if (mode == 2) set(88, 90.0), set(89, 280.0), set(102, 210.0), set(103, 850.0);
    const double z[kNc] = {0.8, 0.15, 0.05};
    for (int i = 0; i < kNc; ++i) x[static_cast<std::size_t>(word(6) - 1 + i)] = x[static_cast<std::size_t>(word(23) - 1 + i)] = z[i];
  }
  static Int word(int k) { return COMPR_IDX[k - 1]; }
  double X(int k) const { return x[static_cast<std::size_t>(word(k) - 1)]; }
  void set(int k, double v) { x[static_cast<std::size_t>(word(k) - 1)] = v; }

  MethodArgs<io::Plain> args(const io::Plain& io) {
    MethodArgs<io::Plain> a{io};
    for (int k = 0; k < 3; ++k) {
      a.w.rec[k] = recs.data() + KAV_THERMO_RES_WORDS * k;
      a.w.phi[k] = phis.data() + kNc * k;
    }
    a.w.kval = kval.data();
    a.w.chem = chem.data();
    a.w.dslot = dslot.data();
    a.topt = topt.data();
    a.gen_opt = gen.data();
    a.out = {la.phase, 0, 0, 0};
    a.method = la.method;
    a.mode = la.mode;
    a.nc = kNc;
    a.comps = comps.data();
    return a;
  }
  // The block's rows after row 4.
  std::vector<double> run(bool reference) {
    const io::Plain io{x.data(), f.data()};
    Int row = 4;
    if (reference)
      reference_state_rows(args(io), row);
    else
      isentropic_rows(args(io), row);
    return {f.begin() + 4, f.begin() + row};
  }
  // Rows the size routine counts for the block: with it less without it.
  Int counted_rows(bool reference) {
    LayoutArgs without = la;
    if (reference) without.mode = 0;
    else without.method = 0;
    return sizes_of(la).neq - sizes_of(without).neq;
  }
  // Enthalpy, molar volume and entropy of one phase at the words' temperature and pressure.
  std::array<double, 3> props(Int phase, int comp, int t, int p) const {
    std::vector<Int> opt = topt;
    opt[THERMO_OPT_LEVEL - 1] = 3;
    std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), f1(kNc), f2(kNc), k(kNc), dx(256);
    Int ierr = 0;
    const Int n = kNc;
    const double* z = &x[static_cast<std::size_t>(word(comp) - 1)];
    KAV_THERMO(opt.data(), &phase, &n, comps.data(), z, z, &x[static_cast<std::size_t>(word(t) - 1)],
               &x[static_cast<std::size_t>(word(p) - 1)], r1.data(), r2.data(), f1.data(), f2.data(), k.data(),
               dx.data(), &ierr);
    EXPECT_EQ(ierr, 0);
    const std::vector<double>& r = phase == 1 ? r2 : r1;
    return {r[2], r[1], r[4]};
  }
};

class ComprIsentropic : public test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    test::start_harness_host({"METHANE", "ETHANE", "PROPANE"});
  }
};

void expect_rows(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t r = 0; r < got.size(); ++r)
    EXPECT_NEAR(got[r], want[r], 1e-9 * (1 + std::fabs(want[r]))) << "row " << r + 1;
}

// Vapour in and out, no chemistry: words 10, 24, 27 and 77 are the aliases 4, 18, 21 and 80.
TEST_F(ComprIsentropic, VapourRowsByMethodAndMode) {
  struct Case {
    Int method, mode;
    bool expansion;
  };
  for (const Case c : {Case{4, 0, false}, Case{3, 0, true}, Case{4, 1, true}}) {
    SCOPED_TRACE(testing::Message() << "method " << c.method << " mode " << c.mode);
    Instance s(c.method, c.mode, 1, 1);
    const std::vector<Int> topt_before = s.topt;
    const std::vector<double> rows = s.run(false);
    EXPECT_EQ(s.topt, topt_before);
    const auto in = s.props(1, 6, 2, 3), out = s.props(1, 23, 73, 20);
    auto X = [&s](int k) { return s.X(k); };
    const double eff = c.expansion ? X(87) - X(86) * X(61) : X(87) * X(61) - X(86);
    const double head = c.expansion ? X(43) - X(55) * X(17) * X(61) : X(61) * X(43) - X(55) * X(17);
    expect_rows(rows, {X(72) - in[2], X(85) - X(72), X(85) - out[2], X(80) - out[0], X(86) - X(80) + X(4), eff,
                       X(87) - X(21) + X(4), X(43) - X(87) * X(18), head});
    EXPECT_EQ(s.counted_rows(false), 9);
  }
}

TEST_F(ComprIsentropic, ReferenceStateRows) {
  Instance s(4, 2, 1, 1);
  const std::vector<Int> topt_before = s.topt;
  const std::vector<double> rows = s.run(true);
  EXPECT_EQ(s.topt, topt_before);
  const auto in = s.props(1, 6, 88, 89), out = s.props(1, 23, 102, 103);
  auto X = [&s](int k) { return s.X(k); };
  expect_rows(rows, {X(90) - in[0], X(91) - in[1], X(101) - in[2], X(115) - X(101), X(110) - out[0],
                     X(111) - out[1], X(115) - out[2], X(116) - X(110) + X(90), X(59) - X(86) / X(116)});
  EXPECT_EQ(s.counted_rows(true), 9);
}

// Split states: a two-phase inlet (entropy block over its phases) and an outlet of phase code 0
// (flash block and entropy block), in each block; the rows written are the rows counted, and
// THERMO_OPT is left as it came in.
TEST_F(ComprIsentropic, SplitStatesWriteTheCountedRows) {
  struct Case {
    Int mode, phase, mix_phase;
  };
  for (const Case c : {Case{0, 0, 1}, Case{0, 1, 0}, Case{0, 0, 0}, Case{2, 0, 1}, Case{2, 1, 0}, Case{2, -1, 0}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " outlet " << c.phase << " inlet " << c.mix_phase);
    Instance s(4, c.mode, c.phase, c.mix_phase);
    const std::vector<Int> topt_before = s.topt;
    const bool reference = c.mode == 2;
    const std::vector<double> rows = s.run(reference);
    EXPECT_EQ(s.topt, topt_before);
    EXPECT_EQ(static_cast<Int>(rows.size()), s.counted_rows(reference));
    for (double r : rows) EXPECT_TRUE(std::isfinite(r));
  }
}

// The twin's rows against central differences by every position, split states included.
TEST_F(ComprIsentropic, TwinAgainstDifferences) {
  for (const bool reference : {false, true}) {
    SCOPED_TRACE(reference ? "reference state" : "isentropic");
    Instance s(4, reference ? 2 : 0, 0, 0);
    const std::vector<double> base = s.run(reference);
    const std::size_t nrow = base.size();
    const std::size_t nx = s.x.size(), nf = s.f.size();
    for (Int k = 1; k <= s.nvar; ++k) {
      std::vector<double> g(nf, 0.0), dx(nx, 0.0), f(nf, 0.0);
      std::vector<double> grec(s.recs.size(), 0.0), gphi(s.phis.size(), 0.0), gk(s.kval.size(), 0.0),
          gchem(s.chem.size(), 0.0);
      dx[static_cast<std::size_t>(k - 1)] = 1.0;
      twin::run(1, [&] {
        const io::Twin io{{s.x.data(), dx.data(), 1}, {f.data(), g.data(), 1}};
        MethodArgs<io::Twin> a{io};
        for (int j = 0; j < 3; ++j) {
          a.w.rec[j] = {s.recs.data() + KAV_THERMO_RES_WORDS * j, grec.data() + KAV_THERMO_RES_WORDS * j, 1};
          a.w.phi[j] = {s.phis.data() + kNc * j, gphi.data() + kNc * j, 1};
        }
        a.w.kval = {s.kval.data(), gk.data(), 1};
        a.w.chem = {s.chem.data(), gchem.data(), 1};
        a.w.dslot = s.dslot.data();
        a.topt = s.topt.data();
        a.gen_opt = s.gen.data();
        a.out = {0, 0, 0, 0};
        a.method = 4;
        a.mode = s.la.mode;
        a.nc = kNc;
        a.comps = s.comps.data();
        Int row = 4;
        if (reference) reference_state_rows(a, row);
        else isentropic_rows(a, row);
      });
      const double h = 1e-6 * (1 + std::fabs(s.x[static_cast<std::size_t>(k - 1)]));
      s.x[static_cast<std::size_t>(k - 1)] += h;
      const std::vector<double> up = s.run(reference);
      s.x[static_cast<std::size_t>(k - 1)] -= 2 * h;
      const std::vector<double> down = s.run(reference);
      s.x[static_cast<std::size_t>(k - 1)] += h;
      for (std::size_t r = 0; r < nrow; ++r) {
        const double fd = (up[r] - down[r]) / (2 * h);
        EXPECT_NEAR(g[r + 4], fd, 1e-5 * (1 + std::fabs(fd))) << "row " << r + 1 << " position " << k;
      }
    }
  }
}

}  // namespace
}  // namespace qrorb::compr
