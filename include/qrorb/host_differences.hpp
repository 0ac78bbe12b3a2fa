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

// The relative shifts the structure probe moves a state by where it is given none.
QRORB_API std::span<const double> default_probe_shifts();

// x moved by a relative shift as the structure probe moves it: variable i (0-based) by
// shift * (1 + 0.1 (i mod 7)) * max(1, |x_i|), away from the special points (a zero flow, equal
// values) where an entry can vanish by accident.
QRORB_API std::vector<double> shifted_probe_state(std::span<const double> x, double shift);

// The structure of the Jacobian: the (row, variable) pairs, 1-based and in row order, whose
// central difference is non-zero at one of the states x moved by each relative shift
// (shifted_probe_state; default_probe_shifts where shifts is empty). The errors the model counts
// are added to errors.
QRORB_API std::vector<std::pair<std::int64_t, std::int64_t>> probe_structure(const ResidualFunction& f,
                                                                             std::span<const double> x,
                                                                             std::size_t nrows, std::int64_t& errors,
                                                                             std::span<const double> shifts = {},
                                                                             double rel_step = 1e-6);

}  // namespace qrorb::host
