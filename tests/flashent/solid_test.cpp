// The solid substream: sizes against rows written, the twins against central differences, the
// correction of the host rows, and a solid component the mixed substream does not list.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flashent/entry.h"
#include "qrorb/flashent.h"
#include "qrorb/host_records.hpp"
#include "qrorb/wkalloc.h"
#include "qrorb/wksmgr.h"
#include "support/central_difference.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

namespace fe = qrorb::flashent;

class SolidFixture : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    load({"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE"});
  }
};

// Mixed substream 1..8 (flow, T, P, H, V, three mole fractions), solid block 9..18.
struct SolidRun {
  Options opt;
  qr_int nss = 1, ld = 4;
  std::vector<qr_int> ncomp{3, 3};
  std::vector<qr_int> ids{1, 2, 3, 0, 3, 1, 2, 0};
  qr_int mix[6] = {1, 2, 3, 4, 5, 6}, sol[7] = {10, 11, 12, 13, 14, 15, 18}, frac = 9;
  qr_int h_row = 1, v_row = 2;
  std::vector<double> x = std::vector<double>(18, 0.0), f, rec = std::vector<double>(20, 0.0);
  double hf = -1200.0, vf = 1.7;
  SolidRun() {
    for (std::size_t i = 0; i < x.size(); ++i)
      x[i] = 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1), 1.0);
    x[1] = x[10] = 150.0;
    x[2] = x[11] = 60.0;
  }
  qr_int res() {
    f.assign(20, -7.5e55);
    qr_int row = 2;
    const qr_int zero = 0;
    fe::KAV_MXSOLRES(&row, &h_row, &v_row, &hf, &vf, &nss, &zero, ncomp.data(), ids.data(), &ld, opt.data(), x.data(),
                     f.data(), &mix[0], &mix[1], &mix[2], &mix[3], &mix[4], &mix[5], &sol[0], &sol[1], &sol[2],
                     &sol[3], &sol[4], &sol[5], &sol[6], &frac, rec.data());
    return row - 2;
  }
  std::vector<double> gf;
  void twin(qr_int g_p, qr_int gld, const std::vector<double>& gx, const std::vector<double>& ghf) {
    f.assign(20, -7.5e55);
    gf.assign(20 * static_cast<std::size_t>(gld), -7.5e55);
    std::vector<double> grec(20 * static_cast<std::size_t>(gld), 0.0);
    qr_int row = 2;
    const qr_int zero = 0;
    fe::G_KAV_MXSOLRES(&g_p, &row, &h_row, &v_row, &hf, ghf.data(), &gld, &vf, ghf.data() + gld, &gld, &nss, &zero,
                       ncomp.data(), ids.data(), &ld, opt.data(), x.data(), gx.data(), &gld, f.data(), gf.data(),
                       &gld, &mix[0], &mix[1], &mix[2], &mix[3], &mix[4], &mix[5], &sol[0], &sol[1], &sol[2], &sol[3],
                       &sol[4], &sol[5], &sol[6], &frac, rec.data(), grec.data(), &gld);
  }
};

TEST_F(SolidFixture, ThreeComponentsSizeAndWriteTenRows) {
  qr_int v = 0, e = 0, z = 0;
  const qr_int ns = 3, zero = 0;
  KAV_MXSOLNMZ(&ns, &zero, &zero, &v, &e, &z);
  EXPECT_EQ(v, 10);
  EXPECT_EQ(e, 10);
  EXPECT_EQ(z, 40);
  SolidRun run;
  EXPECT_EQ(run.res(), 10);
  EXPECT_NE(run.f[0], -7.5e55);
  EXPECT_NE(run.f[1], -7.5e55);
  run.h_row = run.v_row = 0;
  EXPECT_EQ(run.res(), 10);
  EXPECT_EQ(run.f[0], -7.5e55) << "no host row is written for row number 0";
  EXPECT_EQ(run.f[1], -7.5e55);
}

// The solid's property call takes a slice of the host's work array for its fugacity coefficients
// and K-values and gives it back; with the pool exhausted (the allocator boxes that) there is no
// property call and the solid's enthalpy and molar-volume rows read the properties as 0.
TEST_F(SolidFixture, PropertyScratchIsASliceOfTheWorkArray) {
  SolidRun run;
  run.res();
  const std::vector<double> with = run.f;
  ASSERT_EQ(qrorb::host::slice_words_in_use(), 0);
  qr_int pool = QRORB_PLEX_WORDS - qrorb::host::kHostPlexWords;
  qr_int all = WKA_DMALLOC(&pool);
  ASSERT_NE(all, 0);
  run.res();
  // Rows 3 to 12: solid fraction, flow, T, P, enthalpy, molar volume (the host rows 1 and 2 blend).
  const double h = run.x[static_cast<std::size_t>(run.sol[3] - 1)],
               v = run.x[static_cast<std::size_t>(run.sol[4] - 1)];
  EXPECT_NE(with[6], h);
  EXPECT_EQ(run.f[6], h);
  EXPECT_EQ(run.f[7], v);
  WKA_DFREE(&all);

  // The twin gives its slices back too; the property system keeps one of its own once its
  // derivatives have been asked for.
  const qr_int n = 18, ld = 19;
  std::vector<double> gx(static_cast<std::size_t>(ld * n), 0.0), ghf(2 * static_cast<std::size_t>(ld), 0.0);
  for (qr_int j = 0; j < n; ++j) gx[static_cast<std::size_t>(j * ld + j)] = 1.0;
  run.twin(n, ld, gx, ghf);
  const std::int64_t kept = qrorb::host::slice_words_in_use();
  run.twin(n, ld, gx, ghf);
  EXPECT_EQ(qrorb::host::slice_words_in_use(), kept);
}

TEST_F(SolidFixture, TwinMatchesCentralDifferences) {
  SolidRun run;
  const qr_int nx = 18, g_p = nx + 2, ld = g_p + 1;
  std::vector<double> gx(static_cast<std::size_t>(ld * nx), 0.0), ghf(2 * static_cast<std::size_t>(ld), 0.0);
  for (qr_int j = 0; j < nx; ++j) gx[static_cast<std::size_t>(j * ld + j)] = 1.0;
  ghf[static_cast<std::size_t>(nx)] = 1.0;           // fluid enthalpy
  ghf[static_cast<std::size_t>(ld + nx + 1)] = 1.0;  // fluid molar volume
  run.res();
  const std::vector<double> base = run.f;
  run.twin(g_p, ld, gx, ghf);
  for (qr_int r = 1; r <= 12; ++r)
    EXPECT_EQ(run.f[static_cast<std::size_t>(r - 1)], base[static_cast<std::size_t>(r - 1)]);
  auto grad = [&](qr_int r, qr_int d) { return run.gf[static_cast<std::size_t>((r - 1) * ld + d)]; };
  for (qr_int j = 0; j < nx + 2; ++j) {
    double* v = j < nx ? &run.x[static_cast<std::size_t>(j)] : (j == nx ? &run.hf : &run.vf);
    const std::vector<double> fds = differences_in(*v, [&] {
      run.res();
      return run.f;
    });
    for (qr_int r = 1; r <= 12; ++r) {
      const double fd = fds[static_cast<std::size_t>(r - 1)];
      EXPECT_NEAR(grad(r, j), fd, 1e-5 * (1.0 + std::abs(fd))) << "row " << r << " input " << j;
    }
  }
}

// The count against the entries the twin finds, one direction per variable, on both paths of a
// host: unflashed, the block writes the host's enthalpy and volume rows itself as blends with the
// property result at the solid's state; flashed, it leaves them (row numbers 0) and KAV_MXSOLADJ
// blends in the solid's property variables. The host's own mixture enthalpy and molar volume in
// those rows are the host's to count.
TEST_F(SolidFixture, CountCoversTheEntriesOfEitherPath) {
  qr_int v = 0, e = 0, counted = 0;
  const qr_int ns = 3, zero = 0;
  KAV_MXSOLNMZ(&ns, &zero, &zero, &v, &e, &counted);
  const qr_int nx = 18, ld = nx;
  std::vector<double> gx(static_cast<std::size_t>(ld * nx), 0.0), ghf(2 * static_cast<std::size_t>(ld), 0.0);
  for (qr_int j = 0; j < nx; ++j) gx[static_cast<std::size_t>(j * ld + j)] = 1.0;
  SolidRun run;
  const qr_int host_own[2] = {run.mix[3], run.mix[4]};  // positions, rows 1 and 2
  auto entries = [&](const std::vector<double>& g, qr_int first_row, qr_int last_row) {
    qr_int k = 0;
    for (qr_int r = first_row; r <= last_row; ++r)
      for (qr_int d = 0; d < nx; ++d)
        if (g[static_cast<std::size_t>((r - 1) * ld + d)] != 0.0 && !(r <= 2 && d + 1 == host_own[r - 1])) ++k;
    return k;
  };
  run.twin(nx, ld, gx, ghf);
  EXPECT_EQ(entries(run.gf, 1, 12), counted + fe::solid_blend_nonzeros(ns)) << "unflashed";
  run.h_row = run.v_row = 0;
  run.twin(nx, ld, gx, ghf);
  const qr_int own = entries(run.gf, 3, 12);
  for (qr_int form : {0, 1}) {
    SCOPED_TRACE(form);
    std::vector<double> f = {0.3, -0.4}, gf(2 * static_cast<std::size_t>(ld), 0.0);
    const qr_int one = 1, two = 2;
    fe::G_KAV_MXSOLADJ(&nx, &one, &two, &form, run.x.data(), gx.data(), &ld, f.data(), gf.data(), &ld, &run.mix[3],
                       &run.mix[4], &run.frac, &run.sol[0], &run.sol[3], &run.sol[4]);
    EXPECT_EQ(own + entries(gf, 1, 2), counted) << "flashed";
  }
}

TEST_F(SolidFixture, CorrectionOfTheHostRowsAndItsTwin) {
  // (form flag, expected correction of row F given P, phi, Q, solid flow)
  SolidRun run;
  const double P = run.x[3], phi = run.x[8], Q = run.x[12], n = run.x[9];
  for (qr_int form : {0, 1}) {
    SCOPED_TRACE(form);
    std::vector<double> f = {0.3, -0.4};
    const qr_int one = 1, two = 2;
    fe::KAV_MXSOLADJ(&one, &two, &form, run.x.data(), f.data(), &run.mix[3], &run.mix[4], &run.frac, &run.sol[0],
                     &run.sol[3], &run.sol[4]);
    const double expected = form == 0 ? P - (1 - phi) * (P - 0.3) - phi * Q : 0.3 - n * Q;
    EXPECT_DOUBLE_EQ(f[0], expected);
    // Twin: rows carry a derivative in direction 1; variable 4 (P) is seeded in direction 2.
    const qr_int g_p = 2, ld = 3;
    std::vector<double> gx(static_cast<std::size_t>(ld) * run.x.size(), 0.0), ft = {0.3, -0.4},
                                                                              gft = {1.0, 0.0, 9.0, 0.0, 0.0, 9.0};
    gx[3 * ld + 1] = 1.0;
    fe::G_KAV_MXSOLADJ(&g_p, &one, &two, &form, run.x.data(), gx.data(), &ld, ft.data(), gft.data(), &ld, &run.mix[3],
                       &run.mix[4], &run.frac, &run.sol[0], &run.sol[3], &run.sol[4]);
    EXPECT_EQ(ft[0], f[0]);
    EXPECT_DOUBLE_EQ(gft[0], form == 0 ? 1 - phi : 1.0);
    EXPECT_DOUBLE_EQ(gft[1], form == 0 ? phi : 0.0);
    EXPECT_EQ(gft[2], 9.0) << "entries beyond g_p_ are left alone";
  }
}

TEST_F(SolidFixture, ASolidComponentMissingFromTheMixedSubstreamIsLeftOut) {
  SolidRun run;
  run.ids[4] = 5;  // the first solid component is not listed in the mixed substream
  EXPECT_EQ(run.res(), 10);
  EXPECT_NE(messages().find("a solid component is not a component"), std::string::npos);
  const double phi = run.x[8];
  EXPECT_DOUBLE_EQ(run.f[2], phi - run.x[5] - run.x[6]);
  EXPECT_DOUBLE_EQ(run.f[8], -phi * run.x[14]);
}

}  // namespace
}  // namespace qrorb::test
