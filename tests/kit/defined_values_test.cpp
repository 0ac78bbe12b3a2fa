// Start values from the rows that define them (kit/defined_values.h), on a small linear instance
// written here: variable i has the row x(i) - c(i), and a first row x(1) + x(n) - 7 reads two of
// the asked variables. More variables than the twin carries directions in one pass are settled
// all the same, and a row that reads another asked variable, seeded in another pass, defines
// neither.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "kit/defined_values.h"
#include "kit/instance.h"

namespace {

using qrorb::kit::Int;

class DefinedRowsInstance : public qrorb::kit::Instance {
 public:
  explicit DefinedRowsInstance(Int n) : Instance({"ROWS", "R1", "", {}}), n_(n) {}

  qrorb::kit::Sizes sizes() const override { return {n_, n_ + 1, n_ + 2}; }
  std::vector<std::string> labels() override {
    std::vector<std::string> out;
    for (Int i = 1; i <= n_; ++i) out.push_back("X(" + std::to_string(i) + ")");
    return out;
  }
  static double defined(Int i) { return 0.5 * static_cast<double>(i); }
  Int residuals(const double* x, double* f) override {
    f[0] = x[0] + x[n_ - 1] - 7.0;
    for (Int i = 1; i <= n_; ++i) f[i] = x[i - 1] - defined(i);
    return 0;
  }
  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    residuals(x, f);
    for (Int d = 0; d < g_p; ++d) gf[d] = gx[d] + gx[(n_ - 1) * ldx + d];
    for (Int i = 1; i <= n_; ++i)
      for (Int d = 0; d < g_p; ++d) gf[i * ldf + d] = gx[(i - 1) * ldx + d];
    return 0;
  }

 private:
  Int n_;
};

TEST(DefinedValues, EveryAskedVariableTakesItsDefiningRowsValueBeyondOnePassOfDirections) {
  for (Int n : {Int{5}, Int{100}, Int{101}, Int{250}}) {
    DefinedRowsInstance rows(n);
    std::vector<Int> asked;
    for (Int i = 1; i <= n; ++i) asked.push_back(i);
    const auto values = qrorb::kit::values_rows_define(rows, std::vector<double>(static_cast<std::size_t>(n), 0.0), asked);
    ASSERT_EQ(values.size(), static_cast<std::size_t>(n)) << n << " variables";
    for (const auto& [pos, value] : values) EXPECT_DOUBLE_EQ(value, DefinedRowsInstance::defined(pos)) << n << ": " << pos;
  }
}

}  // namespace
