// Central differences for every test that checks derivatives: of a residual function, one
// variable at a time (the host's), and of scalar functions and directions. Errors a residual
// function counts at a perturbed point are reported, not dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qrorb/host_differences.hpp"

namespace qrorb::test {

// The residuals f (already sized) at x; counts errors.
using ResidualFn = std::function<void(const std::vector<double>& x, std::vector<double>& f, std::int64_t& errors)>;

// The host's central differences (qrorb/host_differences.hpp), for residual functions of the tests'
// form.
using host::difference_step;
using host::Differences;
Differences central_differences(const ResidualFn& f, const std::vector<double>& x, std::size_t nrows,
                                double rel_step = 1e-6);

// The same differences taken by colour groups of a pattern (vars_by_row: the variables, 1-based,
// each row reads): the variables of a colour (host::colour_columns) share no row and move
// together, each by its own step, so a row's difference over a colour is the one variable of it
// the row reads moved alone, the same quotient the one-at-a-time differences give. Two
// evaluations a colour, and two more for each of the log2(size) passes that move every pair of
// its variables against each other, where those take two a variable. A row whose residual moves
// with a colour none of whose variables it reads, or whose quotient changes between those passes
// (it moves with a second variable of the colour: its pattern lacks an entry), has that colour's
// variables differenced one at a time again, so every entry outside the pattern is found as above.
Differences differences_by_colour(const host::ResidualFunction& f, const std::vector<double>& x, std::size_t nrows,
                                  const std::vector<std::vector<std::int64_t>>& vars_by_row, double rel_step = 1e-6);

// Row i's derivatives along variable v (0-based) from above and from below, by one-sided
// differences of second order at the central differences' step. Where a row has a kink at x (a
// composition of exactly 0, which the property calls take by magnitude; a phase fraction at the
// bound where a flash switches its rows) the central difference averages the two sides while a
// derivative follows the branch taken: the checks then compare it with each side.
struct OneSided {
  double above = 0.0, below = 0.0;
};
OneSided one_sided_differences(const host::ResidualFunction& f, const std::vector<double>& x, std::size_t nrows,
                               std::size_t i, std::size_t v, double rel_step);
// Whether value follows one side of a kink of row i along v: the two sides differ beyond the
// tolerance and value lies within it of one of them (tolerance atol + rtol * size).
bool follows_a_side_of_a_kink(const host::ResidualFunction& f, const std::vector<double>& x, std::size_t nrows,
                              std::size_t i, std::size_t v, double rel_step, double value, double atol, double rtol);

// Whether value is row i's slope along v within the error of central differences at the step
// that resolves the row best. A row whose terms are far larger than its value (a fugacity
// coefficient of 1e10 of a trace, defined by the difference of two such terms) carries their
// rounding, which the step of rel_step turns into an error many times the slope, or into no
// change at all; a variable nearer 0 than the step (a trace of 1e-7) is moved across the kink
// its row has at 0. The steps rel_step * 2^m (m = -24 .. 14, from some 6e-14 up to 1.6e-2 of the
// variable) are taken in turn; each one's error is measured from the differences themselves (its
// rounding from the narrower steps, its truncation from the wider one), and the step of the least
// error decides, with that error added to the tolerance. A step at which RES counts errors tells
// nothing; one at which the row does not move is never the one that decides, but tells the
// rounding of the wider ones (its quotient is 0 within its own).
bool agrees_at_a_resolved_step(const host::ResidualFunction& f, const std::vector<double>& x, std::size_t nrows,
                               std::size_t i, std::size_t v, double rel_step, double value, double atol, double rtol);

// What both derivative checks grant an entry its central difference does not match: it follows a
// side of a kink of its row, or it agrees at the step that resolves its row.
bool slope_agrees_beyond_the_step(const host::ResidualFunction& f, const std::vector<double>& x, std::size_t nrows,
                                  std::size_t i, std::size_t v, double rel_step, double value, double atol,
                                  double rtol);

// The derivative of a scalar function at x by central differences.
double central_difference(const std::function<double(double)>& f, double x, double rel_step = 1e-6);

// Central differences of several outputs along one direction: at(t) gives the outputs at the
// point moved t along the direction; the result is (at(h) - at(-h)) / 2h, output by output.
std::vector<double> directional_differences(const std::function<std::vector<double>(double t)>& at, double h);

// Central differences of several outputs as one input v (held by a fixture) moves by
// difference_step(v, rel_step) either way: eval() gives the outputs at v's current value.
// v is restored afterwards.
std::vector<double> differences_in(double& v, const std::function<std::vector<double>()>& eval,
                                   double rel_step = 1e-6);

}  // namespace qrorb::test
