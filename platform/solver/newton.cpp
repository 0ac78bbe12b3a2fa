// Damped Newton method over the free variables of a model: scaled rows and variables, a sparse
// LU refactored at every iteration, a step cut back at the variables' bounds and a backtracking
// line search on the scaled residual norm. Where the steps stall, the same steps restart from the
// start with every variable clipped at its physical lower bound (host_solver.hpp).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "qrorb/host_solver.hpp"
#include "solver/dependence.h"
#include "solver/sparse_lu.h"

namespace qrorb::host {

namespace {

using solver::CscPattern;

constexpr double kArmijo = 1e-4;    // sufficient decrease of the norm along the step
constexpr int kMaxHalvings = 30;    // backtracking halvings before the step counts as failed
constexpr std::size_t kListed = 5;  // rows listed after a failure, labels listed in a message
// The damped steps stall where the norm falls by less than this fraction over this many
// iterations: steps of a few hundredths, each cut back by the line search, that no longer lead
// anywhere. Judged only where a restart can follow.
constexpr double kStallFall = 0.1;
constexpr std::size_t kStallIterations = 10;
// A variable's term this far below its row's largest term carries under half the digits of a
// double: its start value is no measure of the variable's size.
constexpr double kNegligible = 1e-8;

std::string list_labels(const NewtonSystem& s, const std::vector<std::int64_t>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size() && i < kListed; ++i) {
    if (i) out += ", ";
    out += variable_label(s, items[i]);
  }
  if (items.size() > kListed) out += " and " + std::to_string(items.size() - kListed) + " more";
  return out;
}

// Rows, each with the variables it holds.
std::string list_rows(const NewtonSystem& s, const std::vector<std::int64_t>& rows) {
  std::string out;
  for (std::size_t i = 0; i < rows.size() && i < kListed; ++i) out += (i ? ", " : "") + row_description(s, rows[i]);
  if (rows.size() > kListed) out += " and " + std::to_string(rows.size() - kListed) + " more";
  return out;
}

double norm2(const std::vector<double>& v) {
  double s = 0.0;
  for (double e : v) s += e * e;
  return std::sqrt(s);
}

bool all_finite(const std::vector<double>& v) {
  return std::all_of(v.begin(), v.end(), [](double e) { return std::isfinite(e); });
}

// The free variables' Jacobian in compressed columns, and where each pattern entry goes.
struct FreeMatrix {
  CscPattern pattern;
  std::vector<std::int64_t> slot_of_entry;  // -1 for an entry of a fixed variable
  std::vector<std::int64_t> var_of_col;     // 1-based variable of each free column
};

FreeMatrix free_matrix(const NewtonSystem& s, const std::vector<std::int64_t>& free_index, std::int64_t nfree) {
  FreeMatrix fm;
  const int n = static_cast<int>(nfree);  // the columns: as many as the rows when the counts agree
  fm.pattern.n = n;
  fm.var_of_col.resize(static_cast<std::size_t>(n));
  for (std::int64_t v = 1; v <= s.nvar; ++v)
    if (free_index[static_cast<std::size_t>(v - 1)] >= 0)
      fm.var_of_col[static_cast<std::size_t>(free_index[static_cast<std::size_t>(v - 1)])] = v;
  // Entries by column, then by row; repeats share one slot.
  std::vector<std::int64_t> order;
  for (std::size_t k = 0; k < s.pattern_rows.size(); ++k)
    if (free_index[static_cast<std::size_t>(s.pattern_cols[k] - 1)] >= 0)
      order.push_back(static_cast<std::int64_t>(k));
  auto col = [&](std::int64_t k) {
    return free_index[static_cast<std::size_t>(s.pattern_cols[static_cast<std::size_t>(k)] - 1)];
  };
  auto row = [&](std::int64_t k) { return s.pattern_rows[static_cast<std::size_t>(k)] - 1; };
  std::stable_sort(order.begin(), order.end(), [&](std::int64_t a, std::int64_t b) {
    return col(a) != col(b) ? col(a) < col(b) : row(a) < row(b);
  });
  fm.slot_of_entry.assign(s.pattern_rows.size(), -1);
  fm.pattern.starts.assign(static_cast<std::size_t>(n) + 1, 0);
  std::int64_t last_col = -1, last_row = -1;
  for (std::int64_t k : order) {
    if (col(k) != last_col || row(k) != last_row) {
      fm.pattern.rows.push_back(static_cast<int>(row(k)));
      ++fm.pattern.starts[static_cast<std::size_t>(col(k)) + 1];
      last_col = col(k), last_row = row(k);
    }
    fm.slot_of_entry[static_cast<std::size_t>(k)] = static_cast<std::int64_t>(fm.pattern.rows.size()) - 1;
  }
  std::partial_sum(fm.pattern.starts.begin(), fm.pattern.starts.end(), fm.pattern.starts.begin());
  return fm;
}

std::string check_input(const NewtonSystem& s, const std::vector<double>& x) {
  if (s.nvar <= 0 || s.nrows <= 0) return "the system has no variables or no equations";
  if (!s.residuals || !s.jacobian) return "the system has no residual or Jacobian routine";
  const auto nv = static_cast<std::size_t>(s.nvar);
  if (x.size() != nv)
    return "the start point has " + std::to_string(x.size()) + " values for " + std::to_string(s.nvar) + " variables";
  if (s.pattern_rows.size() != s.pattern_cols.size()) return "the pattern's row and variable lists differ in length";
  for (std::size_t k = 0; k < s.pattern_rows.size(); ++k)
    if (s.pattern_rows[k] < 1 || s.pattern_rows[k] > s.nrows || s.pattern_cols[k] < 1 || s.pattern_cols[k] > s.nvar)
      return "pattern entry " + std::to_string(k + 1) + " lies outside the system";
  if ((!s.lower.empty() && s.lower.size() != nv) || (!s.upper.empty() && s.upper.size() != nv) ||
      (!s.fixed.empty() && s.fixed.size() != nv))
    return "bounds or fixed flags are not given for every variable";
  for (std::size_t j = 0; j < nv; ++j) {
    if (!std::isfinite(x[j]))
      return "the start value of " + variable_label(s, static_cast<std::int64_t>(j + 1)) + " is not a number";
    const bool fixed = !s.fixed.empty() && s.fixed[j];
    const double lo = s.lower.empty() ? -HUGE_VAL : s.lower[j], hi = s.upper.empty() ? HUGE_VAL : s.upper[j];
    if (!fixed && (x[j] < lo || x[j] > hi))
      return "the start value of " + variable_label(s, static_cast<std::int64_t>(j + 1)) + " lies outside its bounds";
  }
  return {};
}

// Rows by decreasing scaled residual.
std::vector<std::int64_t> largest_rows(const std::vector<double>& scaled, std::size_t count) {
  std::vector<std::int64_t> rows(scaled.size());
  std::iota(rows.begin(), rows.end(), 1);
  count = std::min(count, rows.size());
  std::partial_sort(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(count), rows.end(),
                    [&](std::int64_t a, std::int64_t b) {
                      return std::abs(scaled[static_cast<std::size_t>(a - 1)]) >
                             std::abs(scaled[static_cast<std::size_t>(b - 1)]);
                    });
  rows.resize(count);
  return rows;
}

// How one method's iterations ended.
struct Ending {
  NewtonOutcome outcome = NewtonOutcome::converged;
  std::string message;
  // The damped steps stalled: a restart within the physical bounds may get further.
  bool stalled = false;
};

class Newton {
 public:
  Newton(const NewtonSystem& s, std::vector<double>& x, const NewtonOptions& o) : s_(s), x_(x), o_(o), x0_(x) {}

  NewtonResult run();

 private:
  NewtonResult fail(NewtonOutcome outcome, std::string message) {
    r_.outcome = outcome;
    r_.message = std::move(message);
    if (!scaled_.empty() && outcome != NewtonOutcome::count_mismatch && outcome != NewtonOutcome::bad_input)
      r_.largest_rows = largest_rows(scaled_, kListed);
    x_ = x0_;
    return r_;
  }
  // Residuals at x scaled by the rows' weights; false when the model counts errors or a value is
  // not finite.
  bool scaled_residuals(const std::vector<double>& x, std::vector<double>& out) {
    f_.assign(static_cast<std::size_t>(s_.nrows), 0.0);
    if (s_.residuals(x, f_) != 0 || !all_finite(f_)) return false;
    out.resize(f_.size());
    for (std::size_t i = 0; i < f_.size(); ++i) out[i] = w_[i] * f_[i];
    return true;
  }
  bool jacobian() {
    f_.assign(static_cast<std::size_t>(s_.nrows), 0.0);
    entries_.assign(s_.pattern_rows.size(), 0.0);
    if (s_.jacobian(x_, f_, entries_) != 0 || !all_finite(f_)) return false;
    values_.assign(m_.pattern.rows.size(), 0.0);
    for (std::size_t k = 0; k < entries_.size(); ++k)
      if (m_.slot_of_entry[k] >= 0) values_[static_cast<std::size_t>(m_.slot_of_entry[k])] += entries_[k];
    return true;
  }
  void set_scales();
  // Each row's weight: 1 over its largest entry of the Jacobian scaled by the variables' scales.
  void weigh_rows();
  std::string singular_message(const std::string& what);
  // Where the free variables are too many or too few for the rows: the variables in no row (or
  // those the rows cannot all fix), the rows no free variable reaches (or those the free
  // variables cannot all meet).
  std::string count_hint(std::int64_t nfree) const;
  void report(int iteration, double step) {
    r_.norms.push_back(r_.norm);
    if (o_.on_iteration) o_.on_iteration({iteration, r_.norm, step, largest_rows(scaled_, 1).front(), r_.method});
  }
  // Largest step length in (0, 1] that keeps every free variable within its bounds; a variable
  // already on a bound and pushed outwards keeps its value (its step is dropped).
  double bounded_length(std::vector<double>& dx) const;
  // The bounds the restart clips each free column at: the variable's bounds, the lower one
  // raised to its physical lower bound.
  double low_of(std::size_t col) const;
  double high_of(std::size_t col) const;
  // Whether a free variable has a physical lower bound: only then can a restart differ.
  bool restart_possible() const;
  // Whether the norm has fallen by less than kStallFall over the last kStallIterations.
  bool crawling() const;
  // The Jacobian, scales and scaled residuals at x_, reported as iteration 0 of the method.
  bool begin(NewtonMethod method);
  // Iterates from x_ until converged or ended. Damped Newton steps cut back at the bounds; in
  // the restart, trial points clipped at each variable's bounds.
  Ending iterate(bool may_stall);

  const NewtonSystem& s_;
  std::vector<double>& x_;
  const NewtonOptions& o_;
  const std::vector<double> x0_;
  NewtonResult r_;
  std::vector<std::int64_t> free_index_;
  FreeMatrix m_;
  std::unique_ptr<solver::SparseLu> lu_;
  std::vector<double> d_, w_, f_, scaled_, entries_, values_;
};

void Newton::set_scales() {
  // Variables by their start magnitudes (1 for a variable that starts at 0); rows by their
  // largest entry of the Jacobian so scaled.
  const std::size_t n = m_.var_of_col.size();
  d_.assign(n, 1.0);
  for (std::size_t j = 0; j < n; ++j) {
    const double v = std::abs(x_[static_cast<std::size_t>(m_.var_of_col[j] - 1)]);
    if (v > 0.0) d_[j] = v;
  }
  weigh_rows();
  // A start below 1 whose every term is below kNegligible of its row's largest term says nothing
  // of the variable's size (a pressure drop of -2.5e-13 psia between pressures of 35 psia, where
  // a smoothed minimum sits that far below the least pressure): scaled by it, the column would be
  // as small and the matrix numerically singular though the rows fix the variable. Such a
  // variable is scaled as one that starts at 0, and the rows are weighed again. A raised column
  // can become its rows' largest term and leave another column lost beside it: the rows are
  // searched again until none is (each pass raises a column at least, so at most n passes).
  for (bool raised = true; raised;) {
    raised = false;
    for (std::size_t j = 0; j < n; ++j) {
      if (d_[j] >= 1.0) continue;
      double largest = 0.0;
      for (int k = m_.pattern.starts[j]; k < m_.pattern.starts[j + 1]; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        largest =
            std::max(largest, std::abs(values_[kk]) * d_[j] * w_[static_cast<std::size_t>(m_.pattern.rows[kk])]);
      }
      if (largest > 0.0 && largest < kNegligible) d_[j] = 1.0, raised = true;
    }
    if (raised) weigh_rows();
  }
}

void Newton::weigh_rows() {
  w_.assign(static_cast<std::size_t>(s_.nrows), 0.0);
  for (std::size_t j = 0; j < d_.size(); ++j)
    for (int k = m_.pattern.starts[j]; k < m_.pattern.starts[j + 1]; ++k) {
      const auto i = static_cast<std::size_t>(m_.pattern.rows[static_cast<std::size_t>(k)]);
      w_[i] = std::max(w_[i], std::abs(values_[static_cast<std::size_t>(k)]) * d_[j]);
    }
  for (double& w : w_) w = w > 0.0 ? 1.0 / w : 1.0;
}

std::string Newton::singular_message(const std::string& what) {
  std::vector<double> scaled(values_.size());
  for (std::size_t j = 0; j < d_.size(); ++j)
    for (int k = m_.pattern.starts[j]; k < m_.pattern.starts[j + 1]; ++k) {
      const auto kk = static_cast<std::size_t>(k);
      scaled[kk] = values_[kk] * d_[j] * w_[static_cast<std::size_t>(m_.pattern.rows[kk])];
    }
  const solver::Dependence dep = solver::find_dependence(m_.pattern, scaled);
  std::string msg = what + " at iteration " + std::to_string(r_.iterations);
  if (!dep.computed) return msg + " (too large to name the rows and variables involved)";
  std::vector<std::int64_t> vars;
  for (int j : dep.cols) vars.push_back(m_.var_of_col[static_cast<std::size_t>(j)]);
  msg += " (rank " + std::to_string(dep.rank) + " of " + std::to_string(s_.nrows) + ")";
  // Each row with the free variables that move it here, so that rows without a name of their own
  // still say what they hold.
  if (!dep.rows.empty()) {
    msg += "; dependent rows (together they state one condition twice, or one that no free variable can meet): ";
    for (std::size_t k = 0; k < dep.rows.size() && k < kListed; ++k) {
      const int i = dep.rows[k];
      std::vector<std::int64_t> moving;
      for (std::size_t j = 0; j < d_.size(); ++j)
        for (int e = m_.pattern.starts[j]; e < m_.pattern.starts[j + 1]; ++e)
          if (m_.pattern.rows[static_cast<std::size_t>(e)] == i && scaled[static_cast<std::size_t>(e)] != 0.0)
            moving.push_back(m_.var_of_col[j]);
      msg += (k ? ", " : "") + row_label(s_, i + 1) + " [" +
             (moving.empty() ? std::string("no free variable moves it") : list_labels(s_, moving)) + "]";
    }
    if (dep.rows.size() > kListed) msg += " and " + std::to_string(dep.rows.size() - kListed) + " more";
  }
  if (!vars.empty())
    msg +=
        "; variables that move together without changing any row, so no row fixes them (hold one, or free "
        "what the rows above need): " +
        list_labels(s_, vars);
  // A variable the steps pushed onto a bound often explains the rest (a flow at 0 takes the
  // variables it multiplies out of their rows).
  std::vector<std::string> bound;
  for (std::size_t j = 0; j < m_.var_of_col.size() && !s_.lower.empty(); ++j) {
    const std::int64_t v = m_.var_of_col[j];
    const auto vi = static_cast<std::size_t>(v - 1);
    const bool low = x_[vi] <= s_.lower[vi], high = x_[vi] >= s_.upper[vi];
    if (!low && !high) continue;
    char value[32];
    std::snprintf(value, sizeof value, "%.6g", x_[vi]);
    bound.push_back(variable_label(s_, v) + (low ? " at its lower bound " : " at its upper bound ") + value);
  }
  if (!bound.empty()) {
    msg += "; free variables on a bound: ";
    for (std::size_t k = 0; k < bound.size() && k < kListed; ++k) msg += (k ? ", " : "") + bound[k];
    if (bound.size() > kListed) msg += " and " + std::to_string(bound.size() - kListed) + " more";
  }
  return msg;
}

std::string Newton::count_hint(std::int64_t nfree) const {
  const std::int64_t rows = s_.nrows, surplus = nfree - rows;
  const solver::Deficiency d = solver::structural_deficiency(static_cast<int>(rows), m_.pattern);
  std::string hint;
  if (surplus > 0) {
    // Free variables in no row are the first to hold; past them, those the rows cannot all fix.
    std::vector<std::int64_t> idle, spare;
    for (int j : d.cols) {
      const auto c = static_cast<std::size_t>(j);
      (m_.pattern.starts[c] == m_.pattern.starts[c + 1] ? idle : spare).push_back(m_.var_of_col[c]);
    }
    if (!idle.empty()) hint += "; free variables in no row (hold them): " + list_labels(s_, idle);
    if (static_cast<std::int64_t>(idle.size()) < surplus && !spare.empty())
      hint += "; hold " + std::to_string(surplus - static_cast<std::int64_t>(idle.size())) +
              (idle.empty() ? "" : " more") + " of the free variables the rows cannot all fix: " +
              list_labels(s_, spare);
    return hint;
  }
  // Rows that no free variable reaches state a condition on held values alone; past them, the
  // rows the free variables cannot all meet. Either way a variable they hold must be freed.
  std::vector<bool> reached(static_cast<std::size_t>(rows), false);
  for (int r : m_.pattern.rows) reached[static_cast<std::size_t>(r)] = true;
  std::vector<std::int64_t> bare, short_rows;
  for (int i : d.rows) (reached[static_cast<std::size_t>(i)] ? short_rows : bare).push_back(i + 1);
  if (!bare.empty()) hint += "; rows no free variable reaches (free a variable each holds): " + list_rows(s_, bare);
  if (static_cast<std::int64_t>(bare.size()) < -surplus && !short_rows.empty())
    hint += "; rows the free variables cannot all meet (free " +
            std::to_string(-surplus - static_cast<std::int64_t>(bare.size())) + (bare.empty() ? "" : " more") +
            " of the held variables they hold): " + list_rows(s_, short_rows);
  return hint;
}

double Newton::bounded_length(std::vector<double>& dx) const {
  double len = 1.0;
  for (std::size_t j = 0; j < dx.size(); ++j) {
    const auto v = static_cast<std::size_t>(m_.var_of_col[j] - 1);
    const double lo = s_.lower.empty() ? -HUGE_VAL : s_.lower[v], hi = s_.upper.empty() ? HUGE_VAL : s_.upper[v];
    if (dx[j] < 0.0 && x_[v] + dx[j] < lo) {
      if (x_[v] <= lo)
        dx[j] = 0.0;
      else
        len = std::min(len, (lo - x_[v]) / dx[j]);
    } else if (dx[j] > 0.0 && x_[v] + dx[j] > hi) {
      if (x_[v] >= hi)
        dx[j] = 0.0;
      else
        len = std::min(len, (hi - x_[v]) / dx[j]);
    }
  }
  return len;
}

double Newton::low_of(std::size_t col) const {
  const auto v = static_cast<std::size_t>(m_.var_of_col[col] - 1);
  const double lo = s_.lower.empty() ? -HUGE_VAL : s_.lower[v];
  // A physical bound above the variable's upper bound gives way to it.
  return s_.physical_lower.empty() ? lo : std::min(std::max(lo, s_.physical_lower[v]), high_of(col));
}

double Newton::high_of(std::size_t col) const {
  return s_.upper.empty() ? HUGE_VAL : s_.upper[static_cast<std::size_t>(m_.var_of_col[col] - 1)];
}

bool Newton::restart_possible() const {
  if (s_.physical_lower.size() != static_cast<std::size_t>(s_.nvar)) return false;
  for (std::int64_t v : m_.var_of_col)
    if (s_.physical_lower[static_cast<std::size_t>(v - 1)] > -HUGE_VAL) return true;
  return false;
}

bool Newton::crawling() const {
  const std::size_t n = r_.norms.size();
  return n > kStallIterations && r_.norm > (1.0 - kStallFall) * r_.norms[n - 1 - kStallIterations];
}

bool Newton::begin(NewtonMethod method) {
  r_.method = method;
  r_.iterations = 0;
  r_.norms.clear();
  if (!jacobian()) return false;
  set_scales();
  scaled_.resize(f_.size());
  for (std::size_t i = 0; i < f_.size(); ++i) scaled_[i] = w_[i] * f_[i];
  r_.norm = norm2(scaled_);
  report(0, 0.0);
  return true;
}

Ending Newton::iterate(bool may_stall) {
  const bool clip = r_.method == NewtonMethod::restart_within_physical_bounds;
  const std::size_t n = d_.size();
  std::vector<double> dz(n), dx(n), trial, trial_scaled;
  while (!(r_.norm <= o_.tolerance)) {
    if (r_.iterations >= o_.max_iterations)
      return {NewtonOutcome::not_converged, "no convergence in " + std::to_string(o_.max_iterations) + " iterations",
              true};
    if (r_.iterations > 0 && !jacobian())
      return {NewtonOutcome::evaluation_failed,
              "the model's Jacobian failed at iteration " + std::to_string(r_.iterations)};
    // The scaled system: (W J D) dz = -W f, dx = D dz.
    std::vector<double> scaled_values(values_.size());
    for (std::size_t j = 0; j < n; ++j)
      for (int k = m_.pattern.starts[j]; k < m_.pattern.starts[j + 1]; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        scaled_values[kk] = values_[kk] * d_[j] * w_[static_cast<std::size_t>(m_.pattern.rows[kk])];
      }
    for (std::size_t i = 0; i < n; ++i) dz[i] = -scaled_[i];
    if (!lu_->factor(scaled_values) || !lu_->solve(dz))
      return {NewtonOutcome::singular, singular_message("the Jacobian is numerically singular")};
    for (std::size_t j = 0; j < n; ++j) dx[j] = d_[j] * dz[j];
    // The restart clips each variable at its bounds, so that one variable at its floor does not
    // shorten every other variable's step.
    double len = clip ? 1.0 : bounded_length(dx);
    bool accepted = false;
    for (int h = 0; h <= kMaxHalvings && len > 0.0; ++h, len *= 0.5) {
      trial = x_;
      for (std::size_t j = 0; j < n; ++j) {
        double& t = trial[static_cast<std::size_t>(m_.var_of_col[j] - 1)];
        t += len * dx[j];
        if (clip) t = std::clamp(t, low_of(j), high_of(j));
      }
      if (scaled_residuals(trial, trial_scaled) && norm2(trial_scaled) <= (1.0 - kArmijo * len) * r_.norm) {
        accepted = true;
        break;
      }
    }
    if (!accepted)
      return {NewtonOutcome::not_converged,
              "no step lowers the scaled residual norm at iteration " + std::to_string(r_.iterations + 1), true};
    x_ = trial;
    scaled_ = trial_scaled;
    r_.norm = norm2(scaled_);
    ++r_.iterations;
    report(r_.iterations, len);
    if (may_stall && !(r_.norm <= o_.tolerance) && crawling())
      return {NewtonOutcome::not_converged,
              "the scaled residual norm fell by less than " + std::to_string(static_cast<int>(kStallFall * 100)) +
                  "% over iterations " + std::to_string(r_.iterations - static_cast<int>(kStallIterations)) + " to " +
                  std::to_string(r_.iterations),
              true};
  }
  return {};
}

NewtonResult Newton::run() {
  if (std::string why = check_input(s_, x_); !why.empty()) return fail(NewtonOutcome::bad_input, why);
  if (!s_.physical_lower.empty() && s_.physical_lower.size() != static_cast<std::size_t>(s_.nvar))
    return fail(NewtonOutcome::bad_input, "physical lower bounds are not given for every variable");
  free_index_.assign(static_cast<std::size_t>(s_.nvar), -1);
  std::int64_t nfree = 0;
  for (std::int64_t v = 1; v <= s_.nvar; ++v)
    if (s_.fixed.empty() || !s_.fixed[static_cast<std::size_t>(v - 1)])
      free_index_[static_cast<std::size_t>(v - 1)] = nfree++;
  m_ = free_matrix(s_, free_index_, nfree);
  if (nfree != s_.nrows)
    return fail(NewtonOutcome::count_mismatch,
                "the number of free variables (" + std::to_string(nfree) +
                    ") differs from the number of equations (" + std::to_string(s_.nrows) + "); " +
                    std::to_string(s_.nvar - nfree) + " of " + std::to_string(s_.nvar) + " variables are fixed" +
                    count_hint(nfree));
  if (const solver::Deficiency u = solver::structural_deficiency(m_.pattern); !u.rows.empty() || !u.cols.empty()) {
    std::vector<std::int64_t> rows, vars;
    for (int i : u.rows) rows.push_back(i + 1);
    for (int j : u.cols) vars.push_back(m_.var_of_col[static_cast<std::size_t>(j)]);
    return fail(NewtonOutcome::singular,
                "the Jacobian is structurally singular: too few free variables for the rows " + list_rows(s_, rows) +
                    "; too few rows for the variables " + list_labels(s_, vars));
  }
  lu_ = std::make_unique<solver::SparseLu>(m_.pattern);
  if (!lu_->analysed())
    return fail(NewtonOutcome::bad_input, "the sparse LU could not analyse the Jacobian's pattern");

  if (!begin(NewtonMethod::damped_newton))
    return fail(NewtonOutcome::evaluation_failed, "the model's residuals or Jacobian failed at the start point");
  const bool restartable = restart_possible();
  const Ending first = iterate(restartable);
  if (first.outcome == NewtonOutcome::converged) {
    r_.outcome = NewtonOutcome::converged;
    return r_;
  }
  if (!restartable || !first.stalled) return fail(first.outcome, first.message);

  // The start again, each free variable raised to its physical lower bound.
  r_.stalled = first.message;
  if (o_.on_restart) o_.on_restart(first.message);
  x_ = x0_;
  for (std::size_t j = 0; j < m_.var_of_col.size(); ++j) {
    double& v = x_[static_cast<std::size_t>(m_.var_of_col[j] - 1)];
    v = std::max(v, low_of(j));
  }
  const std::string before = " (after a restart within the physical bounds; the damped Newton steps first stalled: " +
                             first.message + ")";
  if (!begin(NewtonMethod::restart_within_physical_bounds))
    return fail(NewtonOutcome::evaluation_failed,
                "the model's residuals or Jacobian failed at the start raised to its physical bounds" + before);
  const Ending second = iterate(false);
  if (second.outcome == NewtonOutcome::converged) {
    r_.outcome = NewtonOutcome::converged;
    return r_;
  }
  return fail(second.outcome, second.message + before);
}

}  // namespace

std::string variable_label(const NewtonSystem& s, std::int64_t var) {
  const auto i = static_cast<std::size_t>(var - 1);
  if (var >= 1 && i < s.var_labels.size() && !s.var_labels[i].empty()) return s.var_labels[i];
  return "variable " + std::to_string(var);
}

std::string row_label(const NewtonSystem& s, std::int64_t row) {
  const auto i = static_cast<std::size_t>(row - 1);
  if (row >= 1 && i < s.row_labels.size() && !s.row_labels[i].empty()) return s.row_labels[i];
  return "row " + std::to_string(row);
}

std::string row_description(const NewtonSystem& s, std::int64_t row) {
  std::vector<std::int64_t> vars;
  for (std::size_t k = 0; k < s.pattern_rows.size() && k < s.pattern_cols.size(); ++k)
    if (s.pattern_rows[k] == row && std::find(vars.begin(), vars.end(), s.pattern_cols[k]) == vars.end())
      vars.push_back(s.pattern_cols[k]);
  std::string out = row_label(s, row) + " [";
  if (vars.empty()) out += "no variable";
  for (std::size_t i = 0; i < vars.size() && i < kListed; ++i) {
    const auto v = static_cast<std::size_t>(vars[i] - 1);
    out += (i ? ", " : "") + variable_label(s, vars[i]) + (v < s.fixed.size() && s.fixed[v] ? " (held)" : "");
  }
  if (vars.size() > kListed) out += " and " + std::to_string(vars.size() - kListed) + " more";
  return out + "]";
}

NewtonResult solve_newton(const NewtonSystem& system, std::vector<double>& x, const NewtonOptions& options) {
  return Newton(system, x, options).run();
}

}  // namespace qrorb::host
