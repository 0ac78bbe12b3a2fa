// The path-section block: rows at two sections against the formulas worked by hand and the
// property system asked directly, the row counts by section number and outlet, the floors of a
// section's pressure ratio, methods 9 and 10 alike, and the twin against central differences.
#include "compressors/compr_block_fixture.h"

namespace qrorb::compr::test {
namespace {

TEST_F(ComprBlocks, PathSectionRowsAtTwoSections) {
  Instance s(9, 0, 1, 1, 0, 2);
  const Int t1 = Instance::word(129), p1 = Instance::word(130), h1 = Instance::word(131);
  s.x[static_cast<std::size_t>(t1 - 1)] = 170.0;
  s.x[static_cast<std::size_t>(p1 - 1)] = 600.0;
  const std::vector<double> rows = s.run(Block::path_sections);
  ASSERT_EQ(rows.size(), 19u);
  auto X = [&s](int k) { return s.X(k); };
  auto at = [&s](Int pos) { return s.x[static_cast<std::size_t>(pos - 1)]; };
  auto R = [](double t) { return t + 459.67; };
  const Int z = Instance::word(135), zt = Instance::word(136), dh = Instance::word(133), ztm = Instance::word(137),
            hp = Instance::word(138);
  // the inner boundary at the inlet's composition
  std::vector<Int> opt = s.topt;
  std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), f1(kNc), f2(kNc), kv(kNc), dx(256);
  Int ierr = 0;
  const Int one = 1, n = kNc;
  const double* comp = &s.x[static_cast<std::size_t>(Instance::word(6) - 1)];
  KAV_THERMO(opt.data(), &one, &n, s.comps.data(), comp, comp, &s.x[static_cast<std::size_t>(t1 - 1)],
             &s.x[static_cast<std::size_t>(p1 - 1)], r1.data(), r2.data(), f1.data(), f2.data(), kv.data(), dx.data(),
             &ierr);
  const double T[3] = {X(2), at(t1), X(19)}, P[3] = {X(3), at(p1), X(20)}, H[3] = {X(4), at(h1), X(21)};
  std::vector<double> want{10.731 * at(z) * R(T[0]) - X(5) * P[0],
                           at(zt) - at(z) * R(T[0]),
                           at(h1) - r2[2],
                           at(z + 1) - r2[0],
                           at(zt + 1) - at(z + 1) * R(T[1]),
                           10.731 * at(z + 2) * R(T[2]) - X(22) * P[2],
                           at(zt + 2) - at(z + 2) * R(T[2])};
  for (int j = 1; j <= 2; ++j) {
    want.push_back(at(dh + j - 1) + H[j - 1] - H[j]);
    want.push_back(at(ztm + j - 1) - 0.5 * (at(zt + j - 1) + at(zt + j)));
    want.push_back(at(hp + j - 1) * X(13) - 1.545264 * at(ztm + j - 1) * std::log(P[j] / P[j - 1]));
    want.push_back(at(hp + j - 1) * X(13) - 778.16 * X(61) * at(dh + j - 1));
  }
  want.push_back(P[1] - P[0] - (X(20) - X(3)) / 2);
  want.push_back(at(hp) + at(hp + 1) - X(55));
  want.push_back(at(dh) + at(dh + 1) - X(134));
  want.push_back(1.98 * X(61) * X(43) - X(55) * X(17));
  expect_rows(rows, want);
}

// 8n + 3 rows without a flashed outlet; with one, each inner boundary its flash rows: always
// the rows the size routine counts. Methods 9 and 10 write the same rows.
TEST_F(ComprBlocks, PathSectionRowCounts) {
  struct Case {
    Int npoint, phase;
  };
  for (const Case c : {Case{1, 1}, Case{2, 1}, Case{8, 1}, Case{3, 0}, Case{2, -1}}) {
    SCOPED_TRACE(testing::Message() << c.npoint << " sections, outlet " << c.phase);
    Instance nine(9, 0, c.phase, 1, 0, c.npoint);
    const std::vector<Int> topt_before = nine.topt;
    const std::vector<double> rows = nine.run(Block::path_sections);
    EXPECT_EQ(nine.topt, topt_before);
    EXPECT_EQ(static_cast<Int>(rows.size()), nine.counted_rows(Block::path_sections));
    if (c.phase == 1) {
      EXPECT_EQ(static_cast<Int>(rows.size()), 8 * c.npoint + 3);
    }
    Instance ten(10, 0, c.phase, 1, 0, c.npoint);
    EXPECT_EQ(ten.run(Block::path_sections), rows);
  }
}

// One section from 0 psia to 1 psia: the ratio continues as 1 / 0.01 + 100 = 200.
TEST_F(ComprBlocks, PathSectionPressureFloor) {
  Instance s(9, 0, 1, 1, 0, 1);
  s.set(3, 0.0), s.set(20, 1.0);
  const Int ztm = Instance::word(137), hp = Instance::word(138);
  const double want = s.x[static_cast<std::size_t>(hp - 1)] * s.X(13) -
                      1.545264 * s.x[static_cast<std::size_t>(ztm - 1)] * std::log(200.0);
  EXPECT_NEAR(s.run(Block::path_sections)[6], want, 1e-12);
}

TEST_F(ComprBlocks, PathSectionTwinAgainstDifferences) {
  for (const Int phase : {1, 0}) {
    SCOPED_TRACE(phase);
    Instance s(9, 0, phase, 1, 0, 3);
    for (Int i = 0; i < 2; ++i) {  // inner boundaries between the inlet and the outlet
      s.x[static_cast<std::size_t>(Instance::word(129) - 1 + i)] = 150.0 + 50.0 * static_cast<double>(i);
      s.x[static_cast<std::size_t>(Instance::word(130) - 1 + i)] = 500.0 + 200.0 * static_cast<double>(i);
    }
    s.expect_twin_matches_differences(Block::path_sections);
  }
}

}  // namespace
}  // namespace qrorb::compr::test
