// The structure of an instance without a pattern of its own, as every host takes it: probed by
// differences near a state and completed by the instance with what such a probe cannot see. A
// flowsheet takes the same structure as a lone host.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/flowsheet.h"

namespace {

using qrorb::kit::Int;

// LEAST - min(A, B, C), the exact least: near a state the row moves with the least argument alone.
// The instance completes its structure with the other two.
class Least : public qrorb::kit::Instance {
 public:
  Least() : Instance({"LEAST", "L1", "", {}}) {}
  qrorb::kit::Sizes sizes() const override { return {4, 1, 4}; }
  std::vector<std::string> labels() override { return {"A", "B", "C", "LEAST"}; }
  Int residuals(const double* x, double* f) override {
    f[0] = x[3] - std::min({x[0], x[1], x[2]});
    return 0;
  }
  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int) override {
    residuals(x, f);
    const Int least = static_cast<Int>(std::min_element(x, x + 3) - x);
    for (Int d = 0; d < g_p; ++d) gf[d] = gx[3 * ldx + d] - gx[least * ldx + d];
    return 0;
  }

 protected:
  void complete_structure(const std::vector<double>&, std::vector<std::pair<Int, Int>>& entries) override {
    for (Int v = 1; v <= 3; ++v) entries.emplace_back(1, v);
  }
};

std::vector<std::pair<Int, Int>> sorted_unique(std::vector<std::pair<Int, Int>> e) {
  std::sort(e.begin(), e.end());
  e.erase(std::unique(e.begin(), e.end()), e.end());
  return e;
}

TEST(ProbedStructure, HoldsWhatTheInstanceCompletesInEveryHost) {
  const std::vector<double> x = {1.0, 2.0, 3.0, 0.0};
  const std::vector<std::pair<Int, Int>> every = {{1, 1}, {1, 2}, {1, 3}, {1, 4}};
  Least alone;
  Int errors = 0;
  EXPECT_EQ(sorted_unique(alone.probed_structure(x, errors)), every);
  EXPECT_EQ(errors, 0);

  qrorb::kit::Flowsheet sheet;
  qrorb::kit::Member& m = sheet.add(std::make_unique<Least>());
  m.x = x;
  qrorb::kit::StructureInfo info;
  EXPECT_EQ(sorted_unique(sheet.structure(m, info)), every);
  EXPECT_FALSE(info.own);
  EXPECT_EQ(info.errors, 0);
}

}  // namespace
