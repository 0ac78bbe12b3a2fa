// The component mapper's inlet and outlet sums with a second substream that is empty on both
// sides (a solid substream without solids): the mass and enthalpy-flow rows take the first
// substream alone. An empty substream has no block, so its per-substream words would name the
// variables after the first substream's block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/cmap_tables.h"
#include "kit/thermo_defaults.h"
#include "qrorb/thermo.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class CmapEmptySubstream : public HostFixture {};

TEST_F(CmapEmptySubstream, SumsTakeTheSubstreamsWithABlock) {
  start_harness_host({"PROPANE", "NBUTANE", "NPENTANE"});
  CmapTables t(3, 3);
  t.nss = 2;
  t.nin = {3, 0, 0};
  t.nout = {3, 0, 0};
  for (std::int64_t k = 0; k < 3; ++k) t.in_ids[k] = t.out_ids[k] = k + 1;
  t.by_outlet(1, {{0}, {0}, {0}});
  const std::vector<kit::Int> rec = kit::default_thermo_options(1, 3);
  std::copy(rec.begin(), rec.end(), t.thermo_opt.begin());
  std::copy(rec.begin(), rec.end(), t.thermo_opt.begin() + CMAP_TOPT_STRIDE);
  const auto z = t.sizes();
  const std::int64_t last = t.place(0);
  ASSERT_EQ(last, z.nvar);
  std::vector<double> x(static_cast<std::size_t>(z.nvar));
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = 1.0 + 0.1 * static_cast<double>(i % 11);
  auto X = [&](int w, std::int64_t k = 1) { return x[static_cast<std::size_t>(t.word(w) + k - 2)]; };
  x[static_cast<std::size_t>(t.word(2) - 1)] = 300.0, x[static_cast<std::size_t>(t.word(3) - 1)] = 50.0;
  x[static_cast<std::size_t>(t.word(32) - 1)] = 300.0, x[static_cast<std::size_t>(t.word(33) - 1)] = 50.0;

  std::vector<double> mw(3 * CmapTables::kLd, 50.0), atoms(5 * 3 * CmapTables::kLd, 1.0), aw(5, 1.0);
  std::vector<std::int64_t> sources(3 * CmapTables::kSlots, 0), relfac(3 * CmapTables::kLd, 1);
  for (std::int64_t j = 0; j < 3; ++j) sources[j] = j + 1;
  std::vector<double> rec_l(KAV_THERMO_RES_WORDS), rec_v = rec_l, rec_w = rec_l, phi(CmapTables::kLd), phi_v = phi,
                      phi_w = phi, kval = phi, dslot(4), work1(64);
  const std::int64_t ssrec = 0, ld = CmapTables::kLd, slots = CmapTables::kSlots, msg = kMessageUnit;
  const qr_logical off = 0;
  const double fm = 0.5, fe = 0.001;
  std::int64_t err = 0;
  std::vector<double> f(static_cast<std::size_t>(z.neq), 0.0);
  KAV_CMAPRES("CM1", x.data(), f.data(), t.thermo_opt.data(), &t.phase, &t.nfw, &t.chem, &t.chemrec, &off, &off,
              &t.nss, &ssrec, t.nin.data(), t.nout.data(), t.in_ids.data(), t.out_ids.data(), t.nin.data(),
              t.in_ids.data(), &ld, mw.data(), mw.data(), mw.data(), mw.data(), mw.data(), mw.data(), atoms.data(),
              atoms.data(), aw.data(), t.opt.data(), t.gen_opt.data(), t.out_rows.data(), sources.data(),
              t.split_var.data(), t.out_rows.data(), sources.data(), t.split_var.data(), &slots, relfac.data(),
              t.atoms.data(), t.atoms_all.data(), &fm, &fe, &t.ndist, t.dist.data(), &t.nknot, rec_l.data(),
              rec_v.data(), rec_w.data(), phi.data(), phi_v.data(), phi_w.data(), kval.data(), dslot.data(),
              work1.data(), &msg, &msg, &err, 3, 6, 6);
  ASSERT_EQ(err, 0) << messages();
  t.place(0);
  // Rows 1 and 2: inlet mass and enthalpy flow of substream 1 alone.
  EXPECT_DOUBLE_EQ(f[0], X(20) - fm * X(1) * X(19, 1));
  EXPECT_DOUBLE_EQ(f[1], X(24) - X(1) * X(4) * fe);
  // Row 18, after the substream MWs (2), component masses (3), energy (1) and the outlet
  // substream's 9 rows: the outlet enthalpy flow of substream 1 alone too.
  EXPECT_DOUBLE_EQ(f[17], X(25) - X(31) * X(34) * fe);
}

}  // namespace
}  // namespace qrorb::test
