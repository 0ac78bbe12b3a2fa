#include "framework/svd_fit.h"

#include <string>

#include "framework/box.h"
#include "framework/fixed_format.h"

namespace qrorb::curvefit {
namespace {
// The fit reports to the run time's default output unit, the process's standard output.
constexpr std::int64_t kStandardOutput = 6;
}  // namespace

void report_size_limit(const char* parameter, std::int64_t limit) {
  box::framed(kStandardOutput, box::kError,
              {"  TBP SVD called with parameter ," + std::string(parameter) + " (" + fmt::int_field(limit, 3) +
               ") exceeded."});
}

void report_decomposition_failure(std::int64_t info) {
  box::framed(kStandardOutput, box::kError, {"  SVDFIT: Info from LINPACK DSVDC:" + fmt::int_field(info, 3)});
}

}  // namespace qrorb::curvefit
