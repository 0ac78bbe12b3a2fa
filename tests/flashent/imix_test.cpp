// Inlet mixing with a solid substream in the mixed stream: sizes against positions and rows, and
// the twin against central differences, for a vapour and a flashed mixed stream; the block
// switched off.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "flashent/case_args.h"
#include "flashent/entry.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"
#include "support/central_difference.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

namespace fe = qrorb::flashent;

class MixFixture : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    load({"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE"});
  }
};

struct MixCase {
  qr_int inlets;
  qr_int solid;  // solid components of the mixed stream
  qr_int phase;  // phase code of "MIXED": 0 is flashed
};

// One substream "MIXED" of three components per stream; inlet 2 lists a component (4) the mixed
// stream does not, in another order.
struct MixRun {
  MixCase k;
  Options opt;
  std::vector<qr_int> gen = std::vector<qr_int>(60, 0);
  qr_int nss = 1, cls = 0, solid_flag = 1, ld = 3, rows = 2;
  std::vector<qr_int> counts, ids;
  qr_int mixpos = 1, p0 = 0, p1 = 0, row0 = 0, row1 = 0;
  std::vector<double> x, f, rec[3], phi[3], kval, dslot, chem;
  explicit MixRun(const MixCase& c) : k(c) {
    const qr_int N = k.inlets;
    for (qr_int i = 1; i <= N + 1; ++i) {
      counts.push_back(3);
      counts.push_back(i == N + 1 ? k.solid : 0);
      const std::vector<qr_int> sub = i == 2 ? std::vector<qr_int>{2, 4, 1} : std::vector<qr_int>{1, 2, 3};
      ids.insert(ids.end(), sub.begin(), sub.end());
      const std::vector<qr_int> sol = {1, 2, 0};
      ids.insert(ids.end(), sol.begin(), sol.end());
    }
    gen[GEN_OPT_MIX_ON] = 1;
    gen[GEN_OPT_MIX_PHASE] = k.phase;
    gen[GEN_OPT_MIX_SWITCH1] = gen[GEN_OPT_MIX_SWITCH2] = 1;
    gen[GEN_OPT_MIX_INLETS] = N;
    const double e = 0.5;
    std::memcpy(&gen[GEN_OPT_PMIN_SMOOTHING], &e, sizeof e);
    opt.set(THERMO_OPT_DIST_FIRST, 1);
    opt.set(THERMO_OPT_DIST_LAST, 3);
    p0 = 8 + (k.solid > 0 ? 7 + k.solid : 0);
    row0 = 3;
    for (int i = 0; i < 3; ++i) {
      rec[i].assign(20, 0.0);
      phi[i].assign(8, 0.0);
    }
    kval.assign(8, 0.0);
    dslot.assign(64, 0.0);
    chem.assign(64, 0.0);
  }
  fe::Totals sizes() {
    fe::Totals t;
    KAV_IMIX1NMZ(&nss, &cls, &solid_flag, counts.data(), ids.data(), &ld, opt.data(), gen.data(), &t.vars, &t.eqs,
                 &t.nnz);
    return t;
  }
  void res() {
    qr_int p = p0, r = row0;
    fe::KAV_IMIX1RES("MIX", x.data(), f.data(), &nss, &cls, &solid_flag, counts.data(), ids.data(), &ld, opt.data(),
                     gen.data(), &p, &mixpos, &r, rec[0].data(), rec[1].data(), rec[2].data(), phi[0].data(),
                     phi[1].data(), phi[2].data(), kval.data(), dslot.data(), chem.data(), nullptr, nullptr, &row1, 3);
    p1 = p;
    row1 = r;
  }
  std::vector<double> gf;
  void twin(qr_int g_p, qr_int gld, const std::vector<double>& gx) {
    std::vector<double> g[8];
    for (auto& v : g) v.assign(64 * static_cast<std::size_t>(gld), 0.0);
    gf.assign(f.size() * static_cast<std::size_t>(gld), -7.5e55);
    qr_int p = p0, r = row0, err = 0;
    fe::G_KAV_IMIX1RES(&g_p, "MIX", x.data(), gx.data(), &gld, f.data(), gf.data(), &gld, &nss, &cls, &solid_flag,
                       counts.data(), ids.data(), &ld, opt.data(), gen.data(), &p, &mixpos, &r, rec[0].data(),
                       g[0].data(), &gld, rec[1].data(), g[1].data(), &gld, rec[2].data(), g[2].data(), &gld,
                       phi[0].data(), g[3].data(), &gld, phi[1].data(), g[4].data(), &gld, phi[2].data(), g[5].data(),
                       &gld, kval.data(), g[6].data(), &gld, dslot.data(), chem.data(), g[7].data(), &gld, nullptr,
                       nullptr, &err, 3);
  }
  // Places everything once, then sets temperatures and pressures where properties are evaluated.
  void generic_state(qr_int nrows) {
    x.assign(200, 0.0);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1), 1.0);
    f.assign(static_cast<std::size_t>(row0 + nrows + 4), -7.5e55);
    res();
    x.resize(static_cast<std::size_t>(p1 + 1));
    auto state = [&](qr_int t, double k) {
      x[static_cast<std::size_t>(t - 1)] = 150.0 + k;
      x[static_cast<std::size_t>(t)] = 60.0 + k;
    };
    state(2, 0);
    if (k.solid > 0) state(11, 1);
    for (qr_int i = 1; i <= k.inlets; ++i) {
      const qr_int one = 1;
      KAV_IMIX1IDX1(&i, &one, gen.data(), &nss, &cls, &solid_flag, counts.data());
      state(IMIX1_IDX[2], 2.0 * static_cast<double>(i));
    }
    if (k.phase == 0) {
      state(FLASHENT_IDX[14], 3);
      state(FLASHENT_IDX[25], 4);
    }
  }
};

// With a solid substream in the mixed stream; the block's instance runs the cases without one
// through the harness.
const MixCase kCases[] = {{3, 2, 1}, {2, 2, 0}};

TEST_F(MixFixture, SizesMatchPositionsAndRows) {
  for (const MixCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.inlets << " inlets, solid " << c.solid << ", code " << c.phase);
    MixRun run(c);
    const fe::Totals t = run.sizes();
    run.generic_state(t.eqs);
    EXPECT_EQ(t.vars, run.p1 - run.p0 + (c.solid > 0 ? 7 + c.solid : 0));
    EXPECT_EQ(t.eqs, run.row1 - run.row0);
    for (qr_int r = run.row0 + 1; r <= run.row1; ++r) {
      EXPECT_NE(run.f[static_cast<std::size_t>(r - 1)], -7.5e55) << "row " << r;
    }
    EXPECT_EQ(IMIX1_IDX[0], run.p0 + 1);
  }
}

TEST_F(MixFixture, SwitchedOffWritesNothing) {
  MixRun run({2, 0, 1});
  run.gen[GEN_OPT_MIX_ON] = 0;
  EXPECT_EQ(run.sizes().vars, 0);
  run.x.assign(40, 0.5);
  run.f.assign(10, -7.5e55);
  run.res();
  EXPECT_EQ(run.p1, run.p0);
  EXPECT_EQ(run.row1, run.row0);
}

TEST_F(MixFixture, TwinMatchesCentralDifferences) {
  for (const MixCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.inlets << " inlets, solid " << c.solid << ", code " << c.phase);
    MixRun run(c);
    const fe::Totals t = run.sizes();
    run.generic_state(t.eqs);
    run.res();
    const std::vector<double> base = run.f;
    const qr_int nx = static_cast<qr_int>(run.x.size());
    std::vector<std::vector<double>> jac(static_cast<std::size_t>(run.row1), std::vector<double>(static_cast<std::size_t>(nx)));
    for (qr_int first = 1; first <= nx; first += 100) {
      const qr_int g_p = std::min<qr_int>(100, nx - first + 1), ld = g_p + 1;
      std::vector<double> gx(static_cast<std::size_t>(ld * nx), 0.0);
      for (qr_int j = 0; j < g_p; ++j) gx[static_cast<std::size_t>((first + j - 1) * ld + j)] = 1.0;
      run.twin(g_p, ld, gx);
      for (qr_int r = 1; r <= run.row1; ++r) {
        if (r <= 2 && c.phase != 0) continue;
        EXPECT_EQ(run.f[static_cast<std::size_t>(r - 1)], base[static_cast<std::size_t>(r - 1)]);
        for (qr_int j = 0; j < g_p; ++j)
          jac[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(first + j - 1)] =
              run.gf[static_cast<std::size_t>((r - 1) * ld + j)];
      }
    }
    for (qr_int j = 1; j <= nx; ++j) {
      const std::vector<double> fds = differences_in(run.x[static_cast<std::size_t>(j - 1)], [&] {
        run.res();
        return run.f;
      });
      for (qr_int r = run.row0 + 1; r <= run.row1; ++r) {
        const double fd = fds[static_cast<std::size_t>(r - 1)];
        EXPECT_NEAR(jac[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(j - 1)], fd, 1e-5 * (1 + std::abs(fd)))
            << "row " << r << " variable " << j;
      }
    }
  }
}

}  // namespace
}  // namespace qrorb::test
