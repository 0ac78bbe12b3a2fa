// KLU behind the solver's sparse LU.
#include "solver/sparse_lu.h"

#include <btf.h>
#include <klu.h>

#include <algorithm>
#include <cmath>

namespace qrorb::host::solver {

namespace {
// A refactorisation whose pivots have grown this ill-conditioned is redone with fresh pivots;
// below it again after a fresh factorisation the matrix counts as numerically singular.
constexpr double kRefactorRcond = 1e-12;
constexpr double kSingularRcond = 1e-14;
// A matrix whose fresh factorisation is itself below kRefactorRcond (a badly scaled but sound
// system) keeps its pivots while a refactorisation stays within this factor of that estimate:
// otherwise every iteration would pay for a fresh factorisation it does not need.
constexpr double kPivotDecay = 1e-2;
}  // namespace

struct SparseLu::Klu {
  klu_common common{};
  klu_symbolic* symbolic = nullptr;
  klu_numeric* numeric = nullptr;
  double fresh_rcond = 0.0;  // the estimate of the last fresh factorisation
  ~Klu() {
    if (numeric) klu_free_numeric(&numeric, &common);
    if (symbolic) klu_free_symbolic(&symbolic, &common);
  }
};

Deficiency structural_deficiency(const CscPattern& p) { return structural_deficiency(p.n, p); }

Deficiency structural_deficiency(int nrows, const CscPattern& p) {
  Deficiency d;
  if (p.n <= 0 && nrows <= 0) return d;
  const auto m = static_cast<std::size_t>(std::max(nrows, 0)), n = static_cast<std::size_t>(std::max(p.n, 0));
  std::vector<int> starts = p.starts, rows = p.rows, match(std::max<std::size_t>(m, 1)), work(5 * std::max(m, n) + 1);
  double done = 0.0;
  const int matched = n == 0 || m == 0 ? 0
                                       : btf_maxtrans(nrows, p.n, starts.data(), rows.data(), 0.0, &done, match.data(),
                                                      work.data());
  if (matched == nrows && matched == p.n) return d;
  // match[row] = its column or -1; col_match[col] = its row or -1.
  std::vector<int> col_match(n, -1);
  for (std::size_t i = 0; i < m; ++i)
    if (matched > 0 && match[i] >= 0 && match[i] < p.n)
      col_match[static_cast<std::size_t>(match[i])] = static_cast<int>(i);
    else
      match[i] = -1;
  std::vector<std::vector<int>> cols_of_row(m);
  for (std::size_t j = 0; j < n; ++j)
    for (int k = p.starts[j]; k < p.starts[j + 1]; ++k)
      cols_of_row[static_cast<std::size_t>(p.rows[static_cast<std::size_t>(k)])].push_back(static_cast<int>(j));
  // Rows: unmatched ones, then through any of their columns to that column's matched row.
  std::vector<bool> row_seen(m, false), col_seen(n, false);
  std::vector<int> queue;
  for (std::size_t i = 0; i < m; ++i)
    if (match[i] < 0) row_seen[i] = true, queue.push_back(static_cast<int>(i));
  for (std::size_t q = 0; q < queue.size(); ++q)
    for (int j : cols_of_row[static_cast<std::size_t>(queue[q])]) {
      const int r = col_match[static_cast<std::size_t>(j)];
      if (r >= 0 && !row_seen[static_cast<std::size_t>(r)])
        row_seen[static_cast<std::size_t>(r)] = true, queue.push_back(r);
    }
  // Columns: unmatched ones, then through any of their rows to that row's matched column.
  queue.clear();
  for (std::size_t j = 0; j < n; ++j)
    if (col_match[j] < 0) col_seen[j] = true, queue.push_back(static_cast<int>(j));
  for (std::size_t q = 0; q < queue.size(); ++q) {
    const auto j = static_cast<std::size_t>(queue[q]);
    for (int k = p.starts[j]; k < p.starts[j + 1]; ++k) {
      const int c = match[static_cast<std::size_t>(p.rows[static_cast<std::size_t>(k)])];
      if (c >= 0 && !col_seen[static_cast<std::size_t>(c)])
        col_seen[static_cast<std::size_t>(c)] = true, queue.push_back(c);
    }
  }
  for (std::size_t i = 0; i < m; ++i)
    if (row_seen[i]) d.rows.push_back(static_cast<int>(i));
  for (std::size_t j = 0; j < n; ++j)
    if (col_seen[j]) d.cols.push_back(static_cast<int>(j));
  return d;
}

SparseLu::SparseLu(CscPattern pattern) : pattern_(std::move(pattern)), klu_(std::make_unique<Klu>()) {
  klu_defaults(&klu_->common);
  if (pattern_.n > 0)
    klu_->symbolic = klu_analyze(pattern_.n, pattern_.starts.data(), pattern_.rows.data(), &klu_->common);
}

SparseLu::~SparseLu() = default;

bool SparseLu::analysed() const { return klu_->symbolic != nullptr; }

bool SparseLu::factor(const std::vector<double>& values) {
  if (!klu_->symbolic || values.size() != pattern_.rows.size()) return false;
  std::vector<double> ax = values;
  for (double v : ax)
    if (!std::isfinite(v)) return false;
  klu_common& c = klu_->common;
  if (klu_->numeric) {
    const double kept = std::max(kSingularRcond, std::min(kRefactorRcond, kPivotDecay * klu_->fresh_rcond));
    if (klu_refactor(pattern_.starts.data(), pattern_.rows.data(), ax.data(), klu_->symbolic, klu_->numeric, &c) &&
        c.status == KLU_OK && klu_rcond(klu_->symbolic, klu_->numeric, &c) && c.rcond >= kept)
      return true;
    klu_free_numeric(&klu_->numeric, &c);
  }
  klu_->numeric = klu_factor(pattern_.starts.data(), pattern_.rows.data(), ax.data(), klu_->symbolic, &c);
  if (!klu_->numeric || c.status != KLU_OK) {
    if (klu_->numeric) klu_free_numeric(&klu_->numeric, &c);
    return false;
  }
  if (!klu_rcond(klu_->symbolic, klu_->numeric, &c) || !(c.rcond >= kSingularRcond)) {
    klu_free_numeric(&klu_->numeric, &c);
    return false;
  }
  klu_->fresh_rcond = c.rcond;
  return true;
}

bool SparseLu::solve(std::vector<double>& b) {
  if (!klu_->numeric || b.size() != static_cast<std::size_t>(pattern_.n)) return false;
  if (!klu_solve(klu_->symbolic, klu_->numeric, pattern_.n, 1, b.data(), &klu_->common)) return false;
  for (double v : b)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace qrorb::host::solver
