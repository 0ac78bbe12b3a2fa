// A square sparse matrix in compressed columns and its LU factorisation by KLU: the pattern is
// analysed once, the values refactored as often as they change.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace qrorb::host::solver {

// Compressed-column pattern, 0-based, sorted rows without repeats in each column.
struct CscPattern {
  int n = 0;
  std::vector<int> starts;  // n + 1
  std::vector<int> rows;
};

// The parts of a structurally singular pattern (both empty at full structural rank), from a
// maximum matching: the rows reached by alternating paths from the unmatched rows (a part with
// more rows than variables) and the columns reached from the unmatched columns (more variables
// than rows). Ascending, 0-based.
struct Deficiency {
  std::vector<int> rows, cols;
};
Deficiency structural_deficiency(const CscPattern& p);
// The same for a pattern of nrows rows and p.n columns, which may differ: rows the columns
// cannot all meet, columns the rows cannot all fix.
Deficiency structural_deficiency(int nrows, const CscPattern& p);

class SparseLu {
 public:
  // Analyses the pattern (fill-reducing ordering and block triangular form).
  explicit SparseLu(CscPattern pattern);
  ~SparseLu();
  SparseLu(const SparseLu&) = delete;
  SparseLu& operator=(const SparseLu&) = delete;

  bool analysed() const;
  // Factors the values (one per pattern entry): a refactorisation with the pivots of the last
  // factorisation when there is one and its pivots stay sound, a fresh factorisation otherwise.
  // Returns false when the matrix is numerically singular.
  bool factor(const std::vector<double>& values);
  // Solves A x = b in place; false when the result is not finite.
  bool solve(std::vector<double>& b);
  const CscPattern& pattern() const { return pattern_; }

 private:
  struct Klu;
  CscPattern pattern_;
  std::unique_ptr<Klu> klu_;
};

}  // namespace qrorb::host::solver
