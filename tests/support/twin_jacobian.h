// The dense Jacobian of a model by its derivative twin, one direction per variable in passes of
// at most 100 directions, and the structure read from such Jacobians.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace qrorb::test {

// One pass of a twin at the caller's point: g_p directions with the seeds gx (ld per variable);
// it fills f (the rows' values) and gf (ld per row) and returns the errors it counted.
using TwinPass = std::function<std::int64_t(std::int64_t g_p, std::int64_t ld, const std::vector<double>& gx,
                                            std::vector<double>& f, std::vector<double>& gf)>;

// Each pass of a dense Jacobian's, in order: visit(first, g_p, gf) with the derivatives along
// variables first .. first + g_p - 1 (1-based), g_p per row (gf[r * g_p + d]). f and gf hold nrows
// + pad rows; f keeps the values of the last pass. The errors of every pass are added to errors.
using PassDerivatives = std::function<void(std::int64_t first, std::int64_t g_p, const std::vector<double>& gf)>;
void for_each_twin_pass(std::int64_t nvar, std::int64_t nrows, const TwinPass& pass, std::vector<double>& f,
                        std::int64_t& errors, std::int64_t pad, const PassDerivatives& visit);

// J[r][v] for the first nrows rows. f and gf hold nrows + pad rows; f keeps the values of the last
// pass. The errors of every pass are added to errors.
std::vector<std::vector<double>> twin_dense_jacobian(std::int64_t nvar, std::int64_t nrows, const TwinPass& pass,
                                                     std::vector<double>& f, std::int64_t& errors,
                                                     std::int64_t pad = 0);

// The variables (1-based) with a non-zero entry in each row of any of the Jacobians.
std::vector<std::vector<std::int64_t>> nonzero_columns(
    const std::vector<std::vector<std::vector<double>>>& jacobians);

// The same gathered one Jacobian at a time, so that a caller of many dense Jacobians holds only
// one: each of J's non-zero entries added to rows (unsorted, repeats kept), then
// sorted_columns(rows) to end.
void add_nonzero_columns(std::vector<std::vector<std::int64_t>>& rows, const std::vector<std::vector<double>>& J);
void sorted_columns(std::vector<std::vector<std::int64_t>>& rows);

// add_nonzero_columns of the dense Jacobian the passes give, read pass by pass: the same entries,
// without holding the dense Jacobian (rows times variables) of a model of thousands of variables.
void add_twin_nonzero_columns(std::vector<std::vector<std::int64_t>>& rows, std::int64_t nvar, std::int64_t nrows,
                              const TwinPass& pass, std::vector<double>& f, std::int64_t& errors);

}  // namespace qrorb::test
