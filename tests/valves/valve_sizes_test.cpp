// The valve's sizes through KAV_VALVENMZ: the liquid and vapour counts as closed forms in n and
// t, the choked-liquid block switched by the FL curve's point count alone (for variables,
// equations and nonzeros alike, the option array unread), and the flash blocks added as the flash
// block's own sizes give them.
#include <array>

#include "qrorb/flash.h"
#include "qrorb/option_words.h"
#include "qrorb/valve.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::test::HostFixture;

struct Sizes {
  qr_int nvar = 0, neq = 0, nnz = 0;
};

class ValveSizes : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "WATER"});
    gen.fill(0);
    topt = std::vector<qr_int>(80, 0);
    topt[12] = 1, topt[13] = 4;  // the distributing range
  }
  Sizes sizes(qr_int phase, qr_int n, qr_int vtype, qr_int nfl, qr_int option3 = 0, qr_int nfw = 0) {
    Sizes s;
    const qr_int iopt[3] = {0, 0, option3};
    KAV_VALVENMZ(gen.data(), topt.data(), &phase, &nfw, &n, comps.data(), &vtype, iopt, &nfl, &s.nvar, &s.neq,
                 &s.nnz);
    return s;
  }
  // A flash block's sizes as the flash block gives them (row options 1 and 1).
  Sizes flash(qr_int phase, qr_int n, qr_int nfw = 0) {
    Sizes s;
    const qr_int one = 1;
    KAV_FLASHNMZ(&gen[GEN_OPT_SPARSITY], topt.data(), &phase, &nfw, &gen[GEN_OPT_FLASH_EFF],
                 &gen[GEN_OPT_FREE_WATER_VLE], &n, comps.data(), &one, &one, &s.nvar, &s.neq, &s.nnz);
    return s;
  }
  std::array<qr_int, 64> gen{};
  std::vector<qr_int> topt;
  std::array<qr_int, 4> comps = {1, 2, 3, 4};
};

TEST_F(ValveSizes, LiquidAndVapourClosedForms) {
  for (qr_int n : {1, 3, 4})
    for (qr_int vtype : {1, -3}) {
      const qr_int t = vtype > 0 ? 1 : 0;
      SCOPED_TRACE("n " + std::to_string(n) + " type " + std::to_string(vtype));
      const Sizes l = sizes(-1, n, vtype, 0);
      EXPECT_EQ(l.nvar, 2 * n + 22 + t);
      EXPECT_EQ(l.neq, n + 11);
      EXPECT_EQ(l.nnz, 5 * n + 37 + t);
      // A vapour valve with an FL curve has no choked-liquid block.
      for (qr_int nfl : {0, 3}) {
        const Sizes v = sizes(1, n, vtype, nfl);
        EXPECT_EQ(v.nvar, 2 * n + 28 + t);
        EXPECT_EQ(v.neq, n + 17);
        EXPECT_EQ(v.nnz, 6 * n + 61 + t);
      }
    }
}

TEST_F(ValveSizes, ChokedBlockFollowsTheFlCurveNotTheOptionArray) {
  const qr_int n = 3;
  const Sizes f = flash(0, n);
  for (qr_int option3 : {0, 1}) {
    SCOPED_TRACE(option3);
    const Sizes choked = sizes(-1, n, 1, 4, option3);
    EXPECT_EQ(choked.nvar, 2 * n + 22 + 1 + 8 + f.nvar);
    EXPECT_EQ(choked.neq, n + 11 + 7 + f.neq);
    // Own nonzeros 3n + 23 + f, the liquid rows 6 + 1 + 3, the block's n + 18, rows 6 and 7.
    EXPECT_EQ(choked.nnz, 3 * n + 23 + f.nnz + 10 + n + 18 + 2 * n + 6);
    const Sizes plain = sizes(-1, n, 1, 0, option3);
    EXPECT_EQ(plain.nvar, 2 * n + 23);
    EXPECT_EQ(plain.nnz, 5 * n + 38);
  }
}

TEST_F(ValveSizes, FlashedOutletsAddTheirFlashBlocks) {
  const qr_int n = 3;
  for (qr_int phase : {0, -2}) {
    SCOPED_TRACE(phase);
    const Sizes f = flash(phase, n);
    const Sizes s = sizes(phase, n, 1, 0);
    EXPECT_EQ(s.nvar, 2 * n + 23 + f.nvar);
    EXPECT_EQ(s.neq, n + 11 + f.neq);
    EXPECT_EQ(s.nnz, 3 * n + 23 + 9 + f.nnz);
  }
  // Free water and the Murphree slot reach the outlet and the inlet block alike.
  gen[GEN_OPT_FLASH_EFF] = 1;
  const Sizes fw = flash(0, 4, 4);
  const Sizes s = sizes(0, 4, 1, 2, 0, 4);
  EXPECT_EQ(s.nvar, 2 * 4 + 23 + 8 + 2 * fw.nvar);
  EXPECT_EQ(s.neq, 4 + 11 + 7 + 2 * fw.neq);
}

}  // namespace
