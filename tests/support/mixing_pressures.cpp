#include "support/mixing_pressures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "support/instance_harness.h"

namespace qrorb::test {

void expect_mixing_pressures_meet_their_rows(kit::Instance& m, const std::vector<double>& x,
                                             const std::string& minimum, const std::string& drop) {
  const std::vector<std::string> labels = m.labels();
  auto column = [&](const std::string& label) {
    const auto at = std::find(labels.begin(), labels.end(), label);
    EXPECT_NE(at, labels.end()) << "no variable " << label;
    return at == labels.end() ? labels.size() : static_cast<std::size_t>(at - labels.begin());
  };
  const std::size_t pmin = column(minimum), dpmix = column(drop);
  if (pmin == labels.size() || dpmix == labels.size()) return;
  ASSERT_EQ(x.size(), labels.size());
  std::vector<double> f(static_cast<std::size_t>(m.sizes().neq));
  ASSERT_EQ(m.residuals(x.data(), f.data()), 0);
  kit::Int errors = 0;
  const auto J = twin_jacobian(m, x, errors);
  ASSERT_EQ(errors, 0);
  std::size_t rows = 0;
  for (std::size_t r = 0; r < J.size(); ++r) {
    if (J[r][pmin] == 0.0 && J[r][dpmix] == 0.0) continue;
    ++rows;
    // Rounding of the pressures the rows add: PMIN's own row takes the rows' very operations.
    EXPECT_NEAR(f[r], 0.0, 1e-13 * std::max(1.0, std::fabs(x[pmin])))
        << "row " << r + 1 << ": " << minimum << " " << x[pmin] << ", " << drop << " " << x[dpmix];
  }
  EXPECT_EQ(rows, 2u);
}

}  // namespace qrorb::test
