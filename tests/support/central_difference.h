// Central differences of a residual function, one variable at a time, for every test that
// checks derivatives. Errors the function counts at a perturbed point are reported, not dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qrorb::test {

// The residuals f (already sized) at x; counts errors.
using ResidualFn = std::function<void(const std::vector<double>& x, std::vector<double>& f, std::int64_t& errors)>;

struct Differences {
  std::vector<std::vector<double>> by_row;  // by_row[i][v]: d f_i / d x_v
  std::vector<std::string> errors;          // one line per perturbed point at which errors were counted

  // The variables (1-based) each row moves: those whose difference exceeds tol in size.
  std::vector<std::vector<std::int64_t>> moved(double tol = 1e-9) const;
};

// The step of variable x: rel_step * max(1, |x|).
double difference_step(double x, double rel_step);

Differences central_differences(const ResidualFn& f, const std::vector<double>& x, std::size_t nrows,
                                double rel_step = 1e-6);

// The derivative of a scalar function at x by central differences.
double central_difference(const std::function<double(double)>& f, double x, double rel_step = 1e-6);

// Central differences of several outputs along one direction: at(t) gives the outputs at the
// point moved t along the direction; the result is (at(h) - at(-h)) / 2h, output by output.
std::vector<double> directional_differences(const std::function<std::vector<double>(double t)>& at, double h);

// Central differences of several outputs as one input v (held by a fixture) moves by
// difference_step(v, rel_step) either way: eval() gives the outputs at v's current value.
// v is restored afterwards.
std::vector<double> differences_in(double& v, const std::function<std::vector<double>()>& eval, double rel_step = 1e-6);

}  // namespace qrorb::test
