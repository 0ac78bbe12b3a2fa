// The host's verdict on the column's Jacobian at the start of the reference column of the
// examples (column evaluate's column): the reboiler's energy row, millions of Btu/h at the start,
// leaves its central differences a rounding that the gap lies within, which the verdict says is
// expected; a wrong entry planted in the same JAC is named whichever door's threshold judges it
// (column evaluate's 1e-4, model run's 1e-6), on a plain row and on that energy row itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "column/column_instance.h"
#include "kit/families.h"
#include "kit/jacobian_verdict.h"
#include "qrorb/host_differences.hpp"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

class ColumnJacobianVerdict : public qrorb::test::HostFixture {};

TEST_F(ColumnJacobianVerdict, RoundingIsExpectedAndAPlantedFaultIsNamed) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE"});
  const qrorb::kit::Options o = qrorb::kit::Options::parse(
      {"TRAYS=8", "FEEDS=4,0,100,215,15.9,0.5,0.5", "LDRAWS=1,20;6,10", "COOLERS=1", "HEATERS=8", "PRESSURES=1,8",
       "PROFILE=1,60,110,190,15,0.85,0.15;4,150,230,210,15.9,0.5,0.5;8,140,45,235,17.1,0.2,0.8"});
  Int errors = 0;
  const std::unique_ptr<qrorb::kit::Instance> made = qrorb::kit::make({"COLUMN", "COL1", "", o}, errors);
  ASSERT_EQ(errors, 0);
  auto& col = dynamic_cast<qrorb::kit::ColumnInstance&>(*made);
  const std::vector<double> x = col.profile_state();
  const qrorb::kit::Sizes s = col.sizes();
  std::vector<std::pair<Int, Int>> pattern;
  ASSERT_EQ(col.pattern(pattern), 0);
  const qrorb::kit::Pattern p = qrorb::kit::Pattern::coloured(s.neq, s.nvar, pattern);
  std::vector<double> f, values;
  ASSERT_EQ(static_cast<qrorb::kit::Instance&>(col).jacobian(x, f, values, p), 0);
  const qrorb::host::ResidualFunction residuals = [&col](std::span<const double> at, std::span<double> r) {
    return col.residuals(at.data(), r.data());
  };
  const qrorb::host::Differences d = qrorb::host::central_differences(residuals, x, static_cast<std::size_t>(s.neq));
  const std::vector<std::pair<Int, Int>> entries = p.entries();
  const std::vector<std::string> labels = col.labels();

  const qrorb::kit::JacobianVerdict as_given = qrorb::kit::jacobian_verdict(residuals, x, f, entries, values, d, 1e-4,
                                                                            errors);
  ASSERT_NE(as_given.gaps.largest.row, 0) << "the energy row's rounding is no longer above 1e-4: pick another state";
  EXPECT_TRUE(as_given.gaps.largest.within_rounding);
  EXPECT_EQ(as_given.gaps.unexplained.row, 0);
  const std::vector<std::string> lines = qrorb::kit::verdict_lines(as_given, labels, 1e-4);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("expected, within what rounding leaves the differences of this row"), std::string::npos)
      << lines[0];

  // The entries to spoil: the largest entry of another row that its differences meet to 1e-9 (a
  // plain row) and the energy row's own entry whose gap rounding explains.
  std::size_t plain = entries.size(), rounded = entries.size();
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const auto [r, v] = entries[k];
    const double a = values[k], b = d.by_row[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(v - 1)];
    if (r == as_given.gaps.largest.row && v == as_given.gaps.largest.var) rounded = k;
    const bool met = std::abs(a - b) < 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
    if (r != as_given.gaps.largest.row && met && (plain == entries.size() || std::abs(a) > std::abs(values[plain])))
      plain = k;
  }
  ASSERT_LT(plain, entries.size());
  ASSERT_LT(rounded, entries.size());
  for (const std::size_t k : {plain, rounded}) {
    for (const double threshold : {1e-4, 1e-6}) {
      SCOPED_TRACE("row " + std::to_string(entries[k].first) + " at threshold " + std::to_string(threshold));
      std::vector<double> spoiled = values;
      spoiled[k] += std::copysign(0.02 * std::max(1.0, std::abs(spoiled[k])), spoiled[k]);
      const qrorb::kit::JacobianVerdict v = qrorb::kit::jacobian_verdict(residuals, x, f, entries, spoiled, d,
                                                                         threshold, errors);
      const qrorb::kit::JacobianGap& named = v.gaps.unexplained.row != 0 ? v.gaps.unexplained : v.gaps.largest;
      EXPECT_FALSE(named.kink || named.within_rounding);
      EXPECT_EQ(named.row, entries[k].first);
      EXPECT_EQ(named.var, entries[k].second);
      std::string text;
      for (const std::string& line : qrorb::kit::verdict_lines(v, labels, threshold)) text += line + "\n";
      EXPECT_NE(text.find("neither a kink nor"), std::string::npos) << text;
    }
  }
  EXPECT_EQ(errors, 0);
}

}  // namespace
