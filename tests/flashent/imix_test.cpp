// Inlet mixing switched off: no variables, no rows (the block's instance runs its cases through
// the harness).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "flashent/case_args.h"
#include "flashent/entry.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"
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
                     phi[1].data(), phi[2].data(), kval.data(), dslot.data(), chem.data(), nullptr, nullptr, &row1,
                     3);
    p1 = p;
    row1 = r;
  }
};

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

// The exported entry point's "MIXED" substream beside the mixed stream's solid (benzene): its
// enthalpy and volume rows blend the liquid the solid leaves (toluene and water over their sum)
// with the solid at its share, as every host's mixing block does. At the whole composition the
// liquid counted the benzene as well, which the solid holds: the enthalpy row stood some thousands
// of Btu/lbmol off.
TEST_F(MixFixture, ExportedEntryBlendsTheFluidTheSolidLeaves) {
  MixRun run({2, 1, -1});  // two inlets: the mixed stream lists components 1, 2, 3
  const fe::Totals t = run.sizes();
  run.x.assign(static_cast<std::size_t>(run.p0 + t.vars), 0.5);
  run.f.assign(static_cast<std::size_t>(run.row0 + t.eqs), 0.0);
  run.res();  // places the block: words 9 to 22 of IMIX1_IDX name the mixed stream and its solid
  const qr_int* w = IMIX1_IDX;
  auto x = [&](qr_int pos) -> double& { return run.x[static_cast<std::size_t>(pos - 1)]; };
  const double temp = 100.0, pres = 35.0, share = 0.3;
  const std::vector<double> z = {0.3, 0.3, 0.4}, fluid = {0.0, 0.3 / 0.7, 0.4 / 0.7};
  x(w[9]) = temp, x(w[10]) = pres;
  for (std::size_t i = 0; i < z.size(); ++i) x(w[13] + static_cast<qr_int>(i)) = z[i];
  // The solid all benzene, at the mixed stream's state.
  x(w[14]) = share, x(w[16]) = temp, x(w[17]) = pres, x(w[20]) = 1.0, x(w[21]) = 1.0;
  run.res();
  EXPECT_EQ(run.row1, run.row0 + t.eqs);
  const std::vector<qr_int> ids = {1, 2, 3};
  const Results left = thermo(run.opt, -1, ids, fluid, fluid, temp, pres);
  const Results whole = thermo(run.opt, -1, ids, z, z, temp, pres);
  const Results solid = thermo(run.opt, -4, {1}, {1.0}, {1.0}, temp, pres);
  ASSERT_EQ(left.ierr + whole.ierr + solid.ierr, 0);
  ASSERT_GT(std::abs(whole.res1[2] - left.res1[2]), 1000.0) << "the fixture tells the two apart";
  // The flow balance first, then the enthalpy and volume rows the solid block blends.
  const auto f = [&](qr_int r) { return run.f[static_cast<std::size_t>(run.row0 + r - 1)]; };
  EXPECT_NEAR(f(2), x(w[11]) - (1.0 - share) * left.res1[2] - share * solid.res1[2], 1e-9 * std::abs(left.res1[2]));
  EXPECT_NEAR(f(3), x(w[12]) - (1.0 - share) * left.res1[1] - share * solid.res1[1], 1e-9 * std::abs(left.res1[1]));
}

}  // namespace
}  // namespace qrorb::test
