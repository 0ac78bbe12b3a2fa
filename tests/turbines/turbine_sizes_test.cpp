// The turbine's sizes through KAV_TURBNMZ: 41 + 5n variables and 26 + 3n equations single-phase,
// with each option word's additions; a two-phase exhaust adds its three flash blocks as the flash
// block sizes them, with the liquid fraction; a positive free-water index is counted as none.
#include <array>
#include <vector>

#include "qrorb/flash.h"
#include "qrorb/option_words.h"
#include "qrorb/turbine.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

// Zero at the start, so a count that a sizing call left unwritten would read as 0 and not as an
// indeterminate value.
struct Sizes {
  qr_int nvar = 0, neq = 0, nnz = 0;
};

class TurbineSizes : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"WATER", "METHANE", "ETHANE"});
    topt[12] = 1, topt[13] = 3;
  }
  // The arguments are taken by value because KAV_TURBNMZ wants the address of each.
  Sizes sizes(qr_int phase, qr_int n, std::array<qr_int, 5> iopt, qr_int nfw = 0) {
    Sizes s;
    KAV_TURBNMZ(gen.data(), topt.data(), &phase, &nfw, iopt.data(), &n, comps.data(), &s.nvar, &s.neq, &s.nnz);
    return s;
  }
  // Sizes of one flash block alone, from the same gen entries that sizes() passes whole, so a flag
  // set in gen reaches both calls. The free-water index is held at 0.
  Sizes flash(qr_int phase, qr_int n) {
    Sizes s;
    const qr_int one = 1, none = 0;
    KAV_FLASHNMZ(&gen[GEN_OPT_SPARSITY], topt.data(), &phase, &none, &gen[GEN_OPT_FLASH_EFF],
                 &gen[GEN_OPT_FREE_WATER_VLE], &n, comps.data(), &one, &one, &s.nvar, &s.neq, &s.nnz);
    return s;
  }
  std::array<qr_int, 64> gen{};
  std::vector<qr_int> topt = std::vector<qr_int>(80, 0);
  // Component numbers, of which a call is given the first n, so n may not exceed 3.
  std::array<qr_int, 3> comps = {1, 2, 3};
};

TEST_F(TurbineSizes, SinglePhaseWithEachOption) {
  struct Case {
    std::array<qr_int, 5> iopt;
    qr_int dvar, deq, dnnz;  // beyond 41 + 5n, 26 + 3n, 8n + 46 + 2n + 6 + 2 (5n + 13)
  };
  // Two values of n, so that a wrong constant cannot pass for a wrong multiple of n.
  for (qr_int n : {1, 3}) {
    // Additions are independent: the last case is the sum of the five single ones. At n = 3 it
    // adds 12 variables, giving 41 + 15 + 12 = 68, and 10 equations, giving 26 + 9 + 10 = 45.
    const std::vector<Case> cases = {
        {{0, 0, 0, 0, 0}, 0, 0, 0},
        {{1, 0, 0, 0, 0}, n + 6, n + 5, 3 * n + 11},
        {{0, 1, 0, 0, 0}, 0, 0, 0},
        {{0, 0, 1, 0, 0}, 1, 0, 1},
        {{0, 0, 0, 1, 0}, 1, 1, 3},
        {{0, 0, 0, 0, 1}, 1, 1, 3},
        {{2, 2, 2, 2, 2}, 0, 0, 0},  // each word tested for 1
        {{1, 1, 1, 1, 1}, n + 9, n + 7, 3 * n + 18},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE("n " + std::to_string(n) + " options " + std::to_string(c.iopt[0]) + std::to_string(c.iopt[1]) +
                   std::to_string(c.iopt[2]) + std::to_string(c.iopt[3]) + std::to_string(c.iopt[4]));
      // Vapour and liquid exhausts must give the same counts.
      for (qr_int phase : {1, -1}) {
        const Sizes s = sizes(phase, n, c.iopt);
        EXPECT_EQ(s.nvar, 41 + 5 * n + c.dvar);
        EXPECT_EQ(s.neq, 26 + 3 * n + c.deq);
        EXPECT_EQ(s.nnz, 8 * n + 46 + 2 * n + 6 + 2 * (5 * n + 13) + c.dnnz);
      }
    }
  }
}

TEST_F(TurbineSizes, TwoPhaseAddsThreeFlashBlocksAndIgnoresFreeWater) {
  const qr_int n = 2;
  for (qr_int murphree : {0, 1}) {
    gen[GEN_OPT_FLASH_EFF] = murphree;
    for (qr_int phase : {0, -2}) {
      SCOPED_TRACE(std::to_string(murphree) + " " + std::to_string(phase));
      const Sizes f = flash(phase, n), s = sizes(phase, n, {1, 1, 0, 0, 0});
      EXPECT_EQ(f.nvar, 4 * n + 13 + murphree);
      // With n = 2 and no Murphree slot a block has 21 variables, so the turbine has 51 + 8 + 63 +
      // 1 = 123; the slot adds one per block, making 126.
      EXPECT_EQ(s.nvar, 41 + 5 * n + n + 6 + 3 * f.nvar + 1);
      EXPECT_EQ(s.neq, 26 + 3 * n + n + 5 + 3 * f.neq + 1);
      // Against the single-phase count, 2n + 6 drops out and each 5n + 13 becomes 4n + 8. The
      // closing 2 are the liquid-fraction row's entries, on the liquid and vapour fractions.
      EXPECT_EQ(s.nnz, 8 * n + 46 + 3 * n + 11 + 2 * (4 * n + 8) + 3 * f.nnz + 2);
      // The same call with a free-water index of 1.
      const Sizes w = sizes(phase, n, {1, 1, 0, 0, 0}, 1);
      EXPECT_EQ(w.nvar, s.nvar);
      EXPECT_EQ(w.neq, s.neq);
      EXPECT_EQ(w.nnz, s.nnz);
    }
  }
}

}  // namespace
