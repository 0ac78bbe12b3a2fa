// The component mapper's rows with a substream empty on both sides (a solid substream without
// solids): the mass and enthalpy-flow sums take the substreams with a block (an empty one's words
// would name the next block's variables), and the first substream with components takes the
// temperature and pressure changes. Then the signs GEN_OPT word 29 gives the energy and pressure
// rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "components/cmap_tables.h"
#include "kit/thermo_defaults.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class CmapEmptySubstream : public HostFixture {};

// Tables of a mapper whose outlet and inlet have the same three components in substream `filled`
// of `nss` (the others empty), each outlet component fed by its own inlet component.
CmapTables one_to_one(std::int64_t nss, std::int64_t filled) {
  CmapTables t(0, 0);
  t.nss = nss;
  t.nin = {0, 0, 0};
  t.nout = {0, 0, 0};
  t.nin[static_cast<std::size_t>(filled - 1)] = t.nout[static_cast<std::size_t>(filled - 1)] = 3;
  for (std::int64_t k = 0; k < 3; ++k)
    t.in_ids[static_cast<std::size_t>((filled - 1) * CmapTables::kLd + k)] =
        t.out_ids[static_cast<std::size_t>((filled - 1) * CmapTables::kLd + k)] = k + 1;
  t.by_outlet(filled, {{0}, {0}, {0}});
  const std::vector<kit::Int> rec = kit::default_thermo_options(1, 3);
  std::copy(rec.begin(), rec.end(), t.thermo_opt.begin());
  std::copy(rec.begin(), rec.end(), t.thermo_opt.begin() + CMAP_TOPT_STRIDE);
  return t;
}

constexpr double kFm = 0.5, kFe = 0.001;

// KAV_CMAPRES on the tables at x; the rows it writes (one more than the sizes count, which must
// stay untouched) and its error count.
std::vector<double> mapper_rows(CmapTables& t, const std::vector<double>& x, std::int64_t neq, std::int64_t& err) {
  std::vector<double> mw(3 * CmapTables::kLd, 50.0), atoms(5 * 3 * CmapTables::kLd, 1.0), aw(5, 1.0);
  std::vector<std::int64_t> sources(3 * CmapTables::kSlots, 0), relfac(3 * CmapTables::kLd, 1);
  for (std::int64_t s = 0; s < 3; ++s)
    for (std::int64_t j = 0; j < 3; ++j) sources[static_cast<std::size_t>(s * CmapTables::kSlots + j)] = j + 1;
  std::vector<double> rec_l(KAV_THERMO_RES_WORDS), rec_v = rec_l, rec_w = rec_l, phi(CmapTables::kLd), phi_v = phi,
                      phi_w = phi, kval = phi, dslot(4), work1(64);
  const std::int64_t ssrec = 0, ld = CmapTables::kLd, slots = CmapTables::kSlots, msg = kMessageUnit;
  const qr_logical off = 0;
  err = 0;
  std::vector<double> f(static_cast<std::size_t>(neq) + 1, -7.0);
  KAV_CMAPRES("CM1", x.data(), f.data(), t.thermo_opt.data(), &t.phase, &t.nfw, &t.chem, &t.chemrec, &off, &off,
              &t.nss, &ssrec, t.nin.data(), t.nout.data(), t.in_ids.data(), t.out_ids.data(), t.nin.data(),
              t.in_ids.data(), &ld, mw.data(), mw.data(), mw.data(), mw.data(), mw.data(), mw.data(), atoms.data(),
              atoms.data(), aw.data(), t.opt.data(), t.gen_opt.data(), t.out_rows.data(), sources.data(),
              t.split_var.data(), t.out_rows.data(), sources.data(), t.split_var.data(), &slots, relfac.data(),
              t.atoms.data(), t.atoms_all.data(), &kFm, &kFe, &t.ndist, t.dist.data(), &t.nknot, rec_l.data(),
              rec_v.data(), rec_w.data(), phi.data(), phi_v.data(), phi_w.data(), kval.data(), dslot.data(),
              work1.data(), &msg, &msg, &err, 3, 6, 6);
  return f;
}

// A state at 300 and 50 in the inlet and outlet of the placed substream, the rest between 1 and 2.
std::vector<double> state(std::int64_t nvar) {
  std::vector<double> x(static_cast<std::size_t>(nvar));
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = 1.0 + 0.1 * static_cast<double>(i % 11);
  for (int w : {14, 46}) x[static_cast<std::size_t>(CmapTables::word(w) - 1)] = 300.0;
  for (int w : {15, 47}) x[static_cast<std::size_t>(CmapTables::word(w) - 1)] = 50.0;
  return x;
}

TEST_F(CmapEmptySubstream, SumsTakeTheSubstreamsWithABlock) {
  start_harness_host({"PROPANE", "NBUTANE", "NPENTANE"});
  CmapTables t = one_to_one(2, 1);
  const auto z = t.sizes();
  ASSERT_EQ(t.place(0), z.nvar);
  t.place_substream(1);
  const std::vector<double> x = state(z.nvar);
  auto X = [&](int w, std::int64_t k = 1) { return x[static_cast<std::size_t>(t.word(w) + k - 2)]; };
  std::int64_t err = 0;
  const std::vector<double> f = mapper_rows(t, x, z.neq, err);
  ASSERT_EQ(err, 0) << messages();
  t.place(0);
  // Rows 1 and 2: inlet mass and enthalpy flow of substream 1 alone.
  EXPECT_DOUBLE_EQ(f[0], X(20) - kFm * X(1) * X(19, 1));
  EXPECT_DOUBLE_EQ(f[1], X(24) - X(1) * X(4) * kFe);
  // Row 18, after the substream MWs (2), component masses (3), energy (1) and the outlet
  // substream's 9 rows: the outlet enthalpy flow of substream 1 alone too.
  EXPECT_DOUBLE_EQ(f[17], X(25) - X(31) * X(34) * kFe);
  EXPECT_EQ(f[static_cast<std::size_t>(z.neq)], -7.0);
}

// An empty first substream: the second, the first with components, takes the temperature change
// and the pressure change (rows 11 and 12, after the two sums, two MWs, three component masses,
// the energy row and the substream's mass and mole rows). Keyed on substream 1 instead, its rows
// would tie its temperature and pressure to themselves and leave the changes in no row.
TEST_F(CmapEmptySubstream, FirstSubstreamWithComponentsTakesTheChanges) {
  start_harness_host({"PROPANE", "NBUTANE", "NPENTANE"});
  CmapTables t = one_to_one(2, 2);
  const auto z = t.sizes();
  ASSERT_EQ(t.place(0), z.nvar);
  t.place_substream(2);
  const std::vector<double> x = state(z.nvar);
  auto X = [&](int w) { return x[static_cast<std::size_t>(t.word(w) - 1)]; };
  ASSERT_NE(t.word(46), t.word(14));
  std::int64_t err = 0;
  const std::vector<double> f = mapper_rows(t, x, z.neq, err);
  ASSERT_EQ(err, 0) << messages();
  t.place(0);
  t.place_substream(2);
  EXPECT_DOUBLE_EQ(f[10], X(46) - X(14) - X(27));
  EXPECT_DOUBLE_EQ(f[11], X(47) - X(15) - X(28));
  EXPECT_EQ(f[static_cast<std::size_t>(z.neq)], -7.0);
}

// GEN_OPT word 29 turns the signs of the apparent heat and of the pressure change when it is
// non-zero, whatever its value: row 7 the energy balance, row 11 the outlet's pressure.
TEST_F(CmapEmptySubstream, Word29NonZeroTurnsTheEnergyAndPressureSigns) {
  start_harness_host({"PROPANE", "NBUTANE", "NPENTANE"});
  for (const std::int64_t w29 : {0, 1, 2, -1}) {
    SCOPED_TRACE("word 29 = " + std::to_string(w29));
    CmapTables t = one_to_one(1, 1);
    t.gen_opt[GEN_OPT_CLIPPED] = w29;
    const auto z = t.sizes();
    ASSERT_EQ(t.place(0), z.nvar);
    t.place_substream(1);
    const std::vector<double> x = state(z.nvar);
    auto X = [&](int w) { return x[static_cast<std::size_t>(t.word(w) - 1)]; };
    std::int64_t err = 0;
    const std::vector<double> f = mapper_rows(t, x, z.neq, err);
    ASSERT_EQ(err, 0) << messages();
    t.place(0);
    t.place_substream(1);
    const double hin = X(24), hout = X(25), q = X(26), dp = X(28);
    EXPECT_DOUBLE_EQ(f[6], w29 != 0 ? hout - q - hin : hin - hout - q);
    EXPECT_DOUBLE_EQ(f[10], w29 != 0 ? X(47) - X(15) + dp : X(47) - X(15) - dp);
  }
}

}  // namespace
}  // namespace qrorb::test
