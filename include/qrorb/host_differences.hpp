// Host API: central differences of a model's residuals and the sparsity structure probed from
// them. What the host stand-in, the tests and the benchmarks use wherever a Jacobian by
// differences or a structure by probing is needed, beside the column colouring of
// host_jacobian.hpp. The model library never calls it.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qrorb/export.h"

namespace qrorb::host {

// The residuals at x into f (already sized); returns the errors the model counted.
using ResidualFunction = std::function<std::int64_t(std::span<const double> x, std::span<double> f)>;

// The step of a variable of value x: rel_step * max(1, |x|).
QRORB_API double difference_step(double x, double rel_step);

struct Differences {
  std::vector<std::vector<double>> by_row;  // by_row[i][v]: d f_i / d x_v (0-based)
  std::vector<std::string> errors;          // one line per perturbed point at which errors were counted

  // The variables (1-based) each row moves: those whose difference exceeds tol in size.
  QRORB_API std::vector<std::vector<std::int64_t>> moved(double tol = 1e-9) const;
};

// Central differences of every row along every variable at x.
QRORB_API Differences central_differences(const ResidualFunction& f, std::span<const double> x, std::size_t nrows,
                                          double rel_step = 1e-6);

// The structure of the Jacobian: the (row, variable) pairs, 1-based and in row order, whose
// central difference is non-zero at one of the states x moved by each relative shift (away from
// x, so that no entry vanishes by accident at a special point). The errors the model counts are
// added to errors.
QRORB_API std::vector<std::pair<std::int64_t, std::int64_t>> probe_structure(const ResidualFunction& f,
                                                                             std::span<const double> x,
                                                                             std::size_t nrows, std::int64_t& errors,
                                                                             std::span<const double> shifts = {},
                                                                             double rel_step = 1e-6);

}  // namespace qrorb::host
