// A compressor laid out after position 0 with every variable at a plausible value (T in F, P in
// PSIA, the property system's units here) and the work arrays of its method blocks; runs one
// block on the base or twin policy, counts its rows by the size routine and asks the property
// system directly for the oracle values.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "compressors/compr_host.h"
#include "framework/twin.h"
#include "kit/thermo_defaults.h"
#include "models/compressors/compr_entropy_method.h"
#include "models/compressors/compr_isentropic.h"
#include "models/compressors/compr_layout.h"
#include "models/compressors/compr_path_sections.h"
#include "models/compressors/compr_polytropic.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::compr::test {

inline constexpr Int kNc = 3;

enum class Block { isentropic, reference, polytropic, entropy, path_sections };

template <class Io>
void run_block(Block b, const MethodArgs<Io>& a, Int& row) {
  switch (b) {
    case Block::isentropic: isentropic_rows(a, row); break;
    case Block::reference: reference_state_rows(a, row); break;
    case Block::polytropic: polytropic_rows(a, row); break;
    case Block::entropy: entropy_method_rows(a, row); break;
    case Block::path_sections: path_section_rows(a, row); break;
  }
}

struct Instance {
  std::vector<Int> topt = kit::default_thermo_options(1, kNc);
  std::vector<Int> gen = std::vector<Int>(100, 0);
  std::vector<Int> comps{1, 2, 3}, ncin{kNc}, cin{1, 2, 3};
  std::vector<Int> head = std::vector<Int>(8, 0), none = std::vector<Int>(8, 0), loss = std::vector<Int>(5, 0);
  std::vector<double> recs = std::vector<double>(3 * KAV_THERMO_RES_WORDS, 0.0);
  std::vector<double> phis = std::vector<double>(3 * kNc, 0.0), kval = std::vector<double>(kNc, 0.0);
  std::vector<double> chem = std::vector<double>(64, 0.0), dslot = std::vector<double>(256, 0.0);
  // unit factors: T in F to °R, P already psia, every other factor 1
  std::vector<double> hpar{0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 459.67, 1.0, 0.0, 1.0, 1.0, 1.0};
  std::vector<double> x, f;
  LayoutArgs la;
  Int nvar = 0;

  Instance(Int method, Int mode, Int phase, Int mix_phase, Int kopt = 0, Int npoint = 1) {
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
    la.kopt = kopt;
    la.npoint = npoint;
    la.head = CurveRecord{head.data()};
    la.eff = la.surge = CurveRecord{none.data()};
    la.lossrec = loss.data();
    place(la, nvar, COMPR_IDX);
    x.assign(static_cast<std::size_t>(nvar), 0.0);
    f.assign(static_cast<std::size_t>(nvar) + 50, 0.0);
    for (Int i = 0; i < nvar; ++i) x[static_cast<std::size_t>(i)] = 0.3 + 0.01 * static_cast<double>(i % 17);
    set(2, 100.0), set(3, 300.0), set(20, 900.0), set(19, 250.0);
    if (method >= 3 && method <= 7 && method != 6) set(73, 220.0);
    if (mode == 2) set(88, 90.0), set(89, 280.0), set(102, 210.0), set(103, 850.0);
    const double z[kNc] = {0.8, 0.15, 0.05};
    for (int i = 0; i < kNc; ++i)
      x[static_cast<std::size_t>(word(6) - 1 + i)] = x[static_cast<std::size_t>(word(23) - 1 + i)] = z[i];
  }
  static Int word(int k) { return COMPR_IDX[k - 1]; }
  double X(int k) const { return x[static_cast<std::size_t>(word(k) - 1)]; }
  void set(int k, double v) { x[static_cast<std::size_t>(word(k) - 1)] = v; }

  template <class Io>
  void fill(MethodArgs<Io>& a) const {
    a.topt = const_cast<Int*>(topt.data());  // changed during a block, restored on leaving
    a.gen_opt = gen.data();
    a.out = {la.phase, 0, 0, 0};
    a.method = la.method;
    a.mode = la.mode;
    a.kopt = la.kopt;
    a.npoint = la.npoint;
    a.hpar = hpar.data();
    a.nc = kNc;
    a.comps = comps.data();
  }
  // The block's rows after row 4.
  std::vector<double> run(Block b) {
    const io::Plain io{x.data(), f.data()};
    MethodArgs<io::Plain> a{io};
    for (int k = 0; k < 3; ++k) {
      a.w.rec[k] = recs.data() + KAV_THERMO_RES_WORDS * k;
      a.w.phi[k] = phis.data() + kNc * k;
    }
    a.w.kval = kval.data();
    a.w.chem = chem.data();
    a.w.dslot = dslot.data();
    fill(a);
    Int row = 4;
    run_block(b, a, row);
    return {f.begin() + 4, f.begin() + row};
  }
  // The block's twin rows after row 4 by position k (derivative column of one direction).
  std::vector<double> twin_by(Block b, Int k, Int nrow) {
    const std::size_t nf = f.size();
    std::vector<double> g(nf, 0.0), dx(x.size(), 0.0), ft(nf, 0.0);
    std::vector<double> grec(recs.size(), 0.0), gphi(phis.size(), 0.0), gk(kval.size(), 0.0), gchem(chem.size(), 0.0);
    dx[static_cast<std::size_t>(k - 1)] = 1.0;
    twin::run(1, [&] {
      const io::Twin io{{x.data(), dx.data(), 1}, {ft.data(), g.data(), 1}};
      MethodArgs<io::Twin> a{io};
      for (int j = 0; j < 3; ++j) {
        a.w.rec[j] = {recs.data() + KAV_THERMO_RES_WORDS * j, grec.data() + KAV_THERMO_RES_WORDS * j, 1};
        a.w.phi[j] = {phis.data() + kNc * j, gphi.data() + kNc * j, 1};
      }
      a.w.kval = {kval.data(), gk.data(), 1};
      a.w.chem = {chem.data(), gchem.data(), 1};
      a.w.dslot = dslot.data();
      fill(a);
      Int row = 4;
      run_block(b, a, row);
    });
    return {g.begin() + 4, g.begin() + 4 + nrow};
  }
  // The twin's rows against central differences by every position.
  void expect_twin_matches_differences(Block b) {
    const std::size_t nrow = run(b).size();
    for (Int k = 1; k <= nvar; ++k) {
      const std::vector<double> g = twin_by(b, k, static_cast<Int>(nrow));
      double& v = x[static_cast<std::size_t>(k - 1)];
      const double h = 1e-6 * (1 + std::fabs(v));
      v += h;
      const std::vector<double> up = run(b);
      v -= 2 * h;
      const std::vector<double> down = run(b);
      v += h;
      for (std::size_t r = 0; r < nrow; ++r) {
        const double fd = (up[r] - down[r]) / (2 * h);
        EXPECT_NEAR(g[r], fd, 1e-5 * (1 + std::fabs(fd))) << "row " << r + 1 << " position " << k;
      }
    }
  }
  // Rows the size routine counts for the block: with it less without it.
  Int counted_rows(Block b) {
    LayoutArgs without = la;
    if (b == Block::reference)
      without.mode = 0;
    else
      without.method = 0;
    return sizes_of(la).neq - sizes_of(without).neq;
  }
  // THERMO_RES of one phase at the words' composition, temperature and pressure (level 3, with
  // heat capacities).
  std::vector<double> record(Int phase, int comp, int t, int p) const {
    std::vector<Int> opt = topt;
    opt[THERMO_OPT_LEVEL - 1] = 3;
    opt[THERMO_OPT_HEAT_CAP - 1] = 1;
    std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), f1(kNc), f2(kNc), k(kNc), dx(256);
    Int ierr = 0;
    const Int n = kNc;
    const double* z = &x[static_cast<std::size_t>(word(comp) - 1)];
    KAV_THERMO(opt.data(), &phase, &n, comps.data(), z, z, &x[static_cast<std::size_t>(word(t) - 1)],
               &x[static_cast<std::size_t>(word(p) - 1)], r1.data(), r2.data(), f1.data(), f2.data(), k.data(),
               dx.data(), &ierr);
    EXPECT_EQ(ierr, 0);
    return phase == 1 ? r2 : r1;
  }
  // Enthalpy, molar volume and entropy of one phase.
  std::array<double, 3> props(Int phase, int comp, int t, int p) const {
    const std::vector<double> r = record(phase, comp, t, p);
    return {r[2], r[1], r[4]};
  }
};

class ComprBlocks : public qrorb::test::ComprHost {};

inline void expect_rows(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t r = 0; r < got.size(); ++r)
    EXPECT_NEAR(got[r], want[r], 1e-9 * (1 + std::fabs(want[r]))) << "row " << r + 1;
}

}  // namespace qrorb::compr::test
