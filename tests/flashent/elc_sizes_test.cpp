// Sizes, positions and rows of the electrolyte cases agree: over random flags and class mixes the
// variables counted are the positions placed and the equations counted the rows written; the
// nonzeros a twin finds never exceed the count (and equal it for the chemistry block); the
// numbers of the vapour case and the vapour-liquid-water row total.
#include <random>

#include "flashent/elc_fixture.h"

namespace qrorb::test {
namespace {

using ElcSizes = CaseFixture;

Chemistry random_chemistry(std::mt19937& rng, qr_int nc) {
  const qr_int codes[] = {1, -1, 3, 2, 4, 5, -5, 3, 1};
  std::uniform_int_distribution<int> code(0, 8), pick(1, static_cast<int>(nc)), coef(-2, 2), few(0, 2);
  Chemistry c;
  for (qr_int i = 0; i < nc; ++i) c.cls.push_back(codes[code(rng)]);
  c.neq = few(rng);
  c.nfull = few(rng) / 2;
  std::vector<qr_int> salts;
  for (qr_int i = 1; i <= nc; ++i)
    if (c.cls[i - 1] == 4) salts.push_back(i);
  c.nsrxn = static_cast<qr_int>(salts.size());
  for (qr_int r = 0; r < c.neq + c.nfull; ++r) {
    std::vector<double> nu(static_cast<std::size_t>(nc), 0.0);
    for (int t = 0; t < 3; ++t) nu[static_cast<std::size_t>(pick(rng) - 1)] = coef(rng);
    c.nu.push_back(nu);
    c.key.push_back(pick(rng));
    c.form.push_back(few(rng) % 2);
  }
  for (qr_int s : salts) {
    std::vector<double> nu(static_cast<std::size_t>(nc), 0.0);
    nu[static_cast<std::size_t>(s - 1)] = -1;
    nu[static_cast<std::size_t>(pick(rng) - 1)] += 1;
    nu[static_cast<std::size_t>(pick(rng) - 1)] += 2;
    c.nu.push_back(nu);
    c.key.push_back(s);
    c.form.push_back(0);
  }
  return c;
}

// Directions that carry the property inputs' dependence on the state: temperature and pressure
// move the slots' enthalpies and molar volumes, the salts' properties and (temperature) ln K; a
// slot's composition moves the slot's enthalpy and molar volume. The fugacity and activity rows
// depend on the state as the thermodynamic interface's own counts say; here they read their
// property inputs as given.
std::vector<std::vector<Dir>> dependent_directions(const ElcRun& run) {
  std::vector<std::vector<Dir>> dirs;
  auto slot_props = [&](std::vector<Dir>& d, int s) {
    d.push_back(Dir{kPVol, s, 1});
    d.push_back(Dir{kPEnth, s, 1});
  };
  const int slots[3] = {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT, FLASHENT_IDX_WSLOT};
  for (qr_int p = 1; p <= static_cast<qr_int>(run.x.size()); ++p) {
    std::vector<Dir> d{{kPX, 0, p}};
    if (p == kTemp || p == kPres) {
      for (int s = 0; s < 3; ++s) slot_props(d, s);
      for (qr_int i = 1; i <= run.nsalt(); ++i) {
        d.push_back(Dir{kPSpV, 0, i});
        d.push_back(Dir{kPSpH, 0, i});
      }
      if (p == kTemp)
        for (qr_int r = 1; r <= run.nrxn(); ++r) d.push_back(Dir{kPLnk, 0, r});
    }
    for (int s = 0; s < 3; ++s) {
      const qr_int first = FLASHENT_IDX[slots[s] + FLASHENT_IDX_COMP];
      if (first > run.n0 && p >= first && p < first + run.nc) slot_props(d, s);
    }
    dirs.push_back(d);
  }
  return dirs;
}

// Nonzeros per row that the twin finds, rows first..last (1-based, own rows after the counter).
std::vector<qr_int> found_nonzeros(ElcRun& run) {
  const auto all = dependent_directions(run);
  std::vector<qr_int> per_row(run.rows_size(), 0);
  for (std::size_t first = 0; first < all.size(); first += 100) {
    const std::size_t last = std::min(all.size(), first + 100);
    const std::vector<std::vector<Dir>> dirs(all.begin() + static_cast<std::ptrdiff_t>(first),
                                             all.begin() + static_cast<std::ptrdiff_t>(last));
    const ElcTwin t = run_elc_twin(run, static_cast<qr_int>(dirs.size()), dirs);
    for (std::size_t r = 0; r < per_row.size(); ++r) {
      if (t.f[r] == kSentinelValue) continue;
      for (std::size_t k = 0; k < dirs.size(); ++k)
        per_row[r] += t.d(static_cast<qr_int>(r + 1), static_cast<qr_int>(k + 1)) != 0.0 ? 1 : 0;
    }
  }
  return per_row;
}

TEST_F(ElcSizes, CountsMatchPositionsAndRowsOverRandomConfigurations) {
  std::mt19937 rng(2026);
  std::uniform_int_distribution<int> bit(0, 1), ncs(1, 6), tri(0, 2);
  for (int trial = 0; trial < 60; ++trial) {
    ElcSpec s;
    const qr_int phases[] = {-1, 1, 0, -2, 3};
    s.phase = phases[trial % 5];
    const qr_int nc = ncs(rng);
    s.chem = random_chemistry(rng, nc);
    s.slk = bit(rng);
    s.eqform = 1 + bit(rng);
    s.mass = bit(rng);
    s.volume = bit(rng);
    s.nsolid = tri(rng);
    s.h_row = bit(rng);
    s.v_row = bit(rng) * 2;
    s.d = 1 + tri(rng);
    s.e = nc - tri(rng);
    s.key = s.phase == -2 || s.phase == 3
                ? (bit(rng) ? 1 : -1) * std::uniform_int_distribution<int>(0, static_cast<int>(nc))(rng)
                : 0;
    if (bit(rng)) s.extra = {static_cast<qr_int>(tri(rng)), 3};
    ElcRun run(s);
    run.place();
    run.generic_x();
    const fe::Totals t = run.count();
    // The slots leave room for the further substreams, which the block's outlet part counts.
    const qr_int slots = s.phase == -1 || s.phase == 1 ? 1 : (s.phase == 3 ? 3 : 2);
    const qr_int room = slots * fe::substream_gap(static_cast<qr_int>(run.ncomp.size()), run.ncomp.data(),
                                                  fe::flow_flags(s.mass, s.volume).count());
    EXPECT_EQ(t.vars + room, run.last - run.n0) << s.name() << " trial " << trial;
    EXPECT_EQ(t.eqs, run.residual()) << s.name() << " trial " << trial;
    // Every own row and the host rows asked for are written.
    for (qr_int r = 1; r <= t.eqs; ++r) EXPECT_NE(run.own(r), kSentinelValue) << s.name() << " row " << r;
    if (s.h_row > 0) {
      EXPECT_NE(run.f[0], kSentinelValue);
    }
    // With the full pattern the nonzeros the twin finds never exceed the count.
    const qr_int counted = run.count(3).nnz;
    const std::vector<qr_int> per_row = found_nonzeros(run);
    qr_int found = 0;
    for (qr_int n : per_row) found += n;
    EXPECT_LE(found, counted) << s.name() << " trial " << trial;
  }
}

TEST_F(ElcSizes, ChemistryBlockNonzerosEqualItsCount) {
  for (qr_int slk : {1})
    for (qr_int eq : {1, 2}) {
      ElcSpec s;
      s.phase = -1;
      s.slk = slk;
      s.eqform = eq;
      ElcRun run(s);
      run.place();
      run.generic_x();
      run.residual();
      const qr_int nc = run.nc;
      const qr_int first = 5 + 3 * nc + (eq == 2 ? nc : 0) + 1;
      fe::Totals chem;
      fe::KAV_FLASHENT_ELC_CHEM_NMZ(nc, run.chem(), -1, slk, chem);
      const std::vector<qr_int> per_row = found_nonzeros(run);
      qr_int found = 0;
      for (qr_int r = first; r < first + chem.eqs; ++r) found += per_row[static_cast<std::size_t>(kFirstRow + r - 1)];
      EXPECT_EQ(found, chem.nnz) << s.name();
    }
}

TEST_F(ElcSizes, VapourCaseWithOneSaltReaction) {
  ElcSpec s;
  s.phase = 1;
  s.chem.cls = {1, 4, -1};
  s.chem.neq = s.chem.nfull = 0;
  s.chem.nsrxn = 1;
  s.chem.key = {2};
  s.chem.form = {0};
  s.chem.nu = {{0, -1, 0}};
  s.mass = s.volume = 1;
  s.h_row = s.v_row = 0;
  ElcRun run(s);
  run.n0 = 10;
  const fe::Totals t = run.count();
  EXPECT_EQ(t.vars, 14);
  EXPECT_EQ(t.eqs, 14);
  EXPECT_EQ(t.nnz, 48);
  run.place();
  EXPECT_EQ(run.last, 24);
  struct W {
    int word;
    qr_int pos;
  };
  for (W w : std::initializer_list<W>{{FLASHENT_IDX_VFRACX, 11},
                                      {11, 11},
                                      {12, 12},
                                      {13, 13},
                                      {14, 14},
                                      {15, 15},
                                      {16, 16},
                                      {17, 17},
                                      {18, 18},
                                      {19, 20},
                                      {20, 20},
                                      {22, 20},
                                      {29, 20},
                                      {44, 20},
                                      {FLASHENT_IDX_WFRAC, 20},
                                      {fe::kSFRAC, 21},
                                      {fe::kSMOLE, 22},
                                      {fe::kSENTH, 23},
                                      {fe::kSMVOL, 24}})
    EXPECT_EQ(FLASHENT_IDX[w.word], w.pos) << "word " << w.word;
  // Rows: mass, volume, total balance, T, P, H, V, three component balances (the salt's with its
  // salt flow), then the salt's vapour fraction, share, enthalpy and molar volume.
  run.generic_x();
  EXPECT_EQ(run.residual(), 14);
  const double fm = run.x[kFeed - 1];
  auto X = [&](qr_int p) { return run.x[static_cast<std::size_t>(p - 1)]; };
  EXPECT_DOUBLE_EQ(run.own(3), fm - X(13) - X(22));
  EXPECT_DOUBLE_EQ(run.own(8), X(kZ) * fm - X(18) * X(13));
  EXPECT_DOUBLE_EQ(run.own(9), X(kZ + 1) * fm - X(22));
  EXPECT_DOUBLE_EQ(run.own(11), X(19));
  EXPECT_DOUBLE_EQ(run.own(12), X(21) * (X(13) + X(22)) - X(22));
  EXPECT_DOUBLE_EQ(run.own(13), X(23) - run.sp_h[0]);

  // Three substreams, no flows: the further blocks sit between VCOMP and the salts.
  s.mass = s.volume = 0;
  s.extra = {2, 4};
  ElcRun three(s);
  three.n0 = 10;
  three.place();
  EXPECT_EQ(FLASHENT_IDX[11], 11);
  EXPECT_EQ(FLASHENT_IDX[12], 11);
  EXPECT_EQ(FLASHENT_IDX[13], 11);
  EXPECT_EQ(FLASHENT_IDX[14], 12);
  EXPECT_EQ(FLASHENT_IDX[17], 15);
  EXPECT_EQ(FLASHENT_IDX[18], 16);
  EXPECT_EQ(FLASHENT_IDX[19], 34);
  EXPECT_EQ(FLASHENT_IDX[fe::kSFRAC], 35);
  EXPECT_EQ(FLASHENT_IDX[fe::kSMVOL], 38);
  EXPECT_EQ(three.last, 38);
}

TEST_F(ElcSizes, VapourLiquidWaterRowTotal) {
  // 4m + 28 + 10 nc, + nc with the log form, + 2 with the complementarity form, + the chemistry.
  for (qr_int m : {0, 1, 2})
    for (qr_int eq : {1, 2})
      for (qr_int slk : {0, 1}) {
        ElcSpec s;
        s.phase = 3;
        s.mass = m > 0 ? 1 : 0;
        s.volume = m > 1 ? 1 : 0;
        s.eqform = eq;
        s.slk = slk;
        ElcRun run(s);
        run.place();
        run.generic_x();
        fe::Totals chem;
        fe::KAV_FLASHENT_ELC_CHEM_NMZ(run.nc, run.chem(), 3, slk, chem);
        EXPECT_EQ(run.residual(), 4 * m + 28 + 10 * run.nc + (eq == 2 ? run.nc : 0) + 2 * slk + chem.eqs) << s.name();
      }
}

TEST_F(ElcSizes, NoReactionsNoSalts) {
  ElcSpec s;
  s.phase = -1;
  s.chem.cls = {1, 1, 3};
  s.chem.neq = s.chem.nfull = s.chem.nsrxn = 0;
  s.chem.key.clear();
  s.chem.form.clear();
  s.chem.nu.clear();
  ElcRun run(s);
  run.place();
  const qr_int next = FLASHENT_IDX[fe::kLACTC] + run.nc - 1;
  for (int w = fe::kSFRACX; w <= fe::kSMVOL; ++w) EXPECT_EQ(FLASHENT_IDX[w], next);
  EXPECT_EQ(FLASHENT_IDX[fe::kRLOGK], next + 1);
  EXPECT_EQ(FLASHENT_IDX[fe::kREXTN], next + 1);
  EXPECT_EQ(FLASHENT_IDX[fe::kRGENC], next + 1);
  run.generic_x();
  run.residual();
  // The chemistry rows are the generation rows RGENC(j) alone.
  const qr_int first = 5 + 3 * run.nc;
  for (qr_int j = 1; j <= run.nc; ++j) EXPECT_EQ(run.own(first + j), run.at(fe::kRGENC, j));
}

}  // namespace
}  // namespace qrorb::test
