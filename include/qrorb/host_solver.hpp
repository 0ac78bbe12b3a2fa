// Host API of the stand-in host's equation solver: a damped Newton method over the free variables
// of a model, with the model's own residuals, sparsity pattern and Jacobian values, and a sparse
// LU factorisation (KLU) analysed once per pattern and refactored at every iteration. The model
// library never calls it.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "qrorb/export.h"

namespace qrorb::host {

// A square system seen through callbacks. Rows and variables are numbered from 1.
struct NewtonSystem {
  std::int64_t nvar = 0;   // variables, fixed ones included
  std::int64_t nrows = 0;  // equations
  // The Jacobian's pattern: entry k sits in row pattern_rows[k], variable pattern_cols[k]. An
  // entry may repeat (its values are added); entries in fixed variables are ignored.
  std::vector<std::int64_t> pattern_rows, pattern_cols;
  // Residuals at x (nvar values) into f (nrows values); returns the errors the model counted.
  std::function<std::int64_t(std::span<const double> x, std::span<double> f)> residuals;
  // Residuals into f and the Jacobian's values at the pattern's entries, in the pattern's order,
  // into values; returns the errors the model counted.
  std::function<std::int64_t(std::span<const double> x, std::span<double> f, std::span<double> values)> jacobian;
  // Optional texts: one per variable and one per row; missing ones print as "variable N"/"row N".
  std::vector<std::string> var_labels, row_labels;
  // Bounds of each variable (empty: none); a step is cut back so that none is crossed.
  std::vector<double> lower, upper;
  // Fixed variables (empty: none fixed); they keep their values.
  std::vector<bool> fixed;
  // The lowest value each variable can physically take, where the host knows one (a mole
  // fraction is not negative; -HUGE_VAL where none is known); empty: none known. The damped
  // Newton steps do not keep to it: only the restart after they stall does (solve_newton).
  std::vector<double> physical_lower;
};

// The methods a solve runs, in turn.
enum class NewtonMethod {
  damped_newton,  // damped Newton steps from the start
  // After the damped Newton steps stall: the same steps from the start again, each variable
  // clipped at its bounds and at its physical lower bound.
  restart_within_physical_bounds
};

// One iteration as it is reported: the scaled residual norm after the step, the step length
// taken (the full Newton step is 1) and the row with the largest scaled residual.
struct NewtonIteration {
  int iteration = 0;
  double norm = 0.0;
  double step = 0.0;
  std::int64_t largest_row = 0;
  NewtonMethod method = NewtonMethod::damped_newton;
};

struct NewtonOptions {
  double tolerance = 1e-9;  // on the scaled residual norm
  int max_iterations = 50;
  // Called after the start point (iteration 0, step 0) and after every step, of each method.
  std::function<void(const NewtonIteration&)> on_iteration;
  // Called when the damped Newton steps stall and the solve restarts, with why they stalled.
  std::function<void(const std::string& why)> on_restart;
};

enum class NewtonOutcome {
  converged,
  not_converged,      // iteration limit reached, or no step lowers the norm
  singular,           // the Jacobian at an iterate is structurally or numerically singular
  count_mismatch,     // free variables and equations differ
  evaluation_failed,  // the model counted errors, or a residual is not finite, at the start
  bad_input           // sizes, pattern or bounds that cannot describe the system
};

struct NewtonResult {
  NewtonOutcome outcome = NewtonOutcome::bad_input;
  int iterations = 0;
  double norm = std::numeric_limits<double>::quiet_NaN();  // final scaled residual norm
  std::vector<double> norms;                               // scaled norm at the start and after each iteration
  // Empty when converged; otherwise what went wrong, with the rows and variables involved.
  std::string message;
  // The rows with the largest scaled residuals (1-based), largest first, when not converged.
  std::vector<std::int64_t> largest_rows;
  // The method that finished the solve (or failed last); iterations and norms are its own.
  NewtonMethod method = NewtonMethod::damped_newton;
  // Why the damped Newton steps stalled, when the solve restarted; else empty.
  std::string stalled;
};

// Solves the system from x (nvar values) by damped Newton steps. Where they stall (no step
// lowers the scaled norm, the norm falls by less than a tenth over ten iterations, or the
// iteration limit is reached) and the system states a physical lower bound of some free
// variable, the solve restarts from x with those bounds kept: a start's first steps often carry
// mole fractions below 0, where the property calls still answer and the steps end in a minimum
// of the norm that is no solution. Each method may take max_iterations. On success x holds the
// solution; on any failure x holds the start values again.
QRORB_API NewtonResult solve_newton(const NewtonSystem& system, std::vector<double>& x,
                                    const NewtonOptions& options = {});

// The label of a variable or row as the solver prints it.
QRORB_API std::string variable_label(const NewtonSystem& system, std::int64_t var);
QRORB_API std::string row_label(const NewtonSystem& system, std::int64_t row);
// A row's label with the variables its pattern holds, held ones marked: "E1 row 3 [E1.DUTY,
// E1.HOT.IN.T (held)]" (at most five named, then how many more).
QRORB_API std::string row_description(const NewtonSystem& system, std::int64_t row);

}  // namespace qrorb::host
