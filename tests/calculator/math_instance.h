// A calculator instance given by its arrays (connections as positions), called through the entry
// points: residuals, the twin's Jacobian with one direction per variable, the pattern and the
// report.
#pragma once

#include <array>
#include <vector>

#include "qrorb/calculator.h"

namespace qrorb::test {

struct MathArrays {
  std::vector<qr_int> nopvar, optype, conn;  // conn: 3 words per connection
  std::vector<std::array<qr_int, 3>> instr;
  qr_int ld = 0;       // 0: as many as the instructions
  qr_int ninstr = -1;  // -1: as many as the instructions

  qr_int nops() const { return static_cast<qr_int>(nopvar.size()); }
  qr_int nconn() const { return static_cast<qr_int>(conn.size() / 3); }
  qr_int nvar() const;
  qr_int neqn() const { return nops() + nconn(); }
  std::vector<qr_int> instr_words() const;
  qr_int leading() const { return ld > 0 ? ld : std::max<qr_int>(static_cast<qr_int>(instr.size()), 1); }
  qr_int count() const { return ninstr >= 0 ? ninstr : static_cast<qr_int>(instr.size()); }

  // KAV_MATHRES into f (which keeps what no row writes); returns the error argument (from `ierr`).
  qr_int residuals(const std::vector<double>& x, std::vector<double>& f, qr_int ierr = 0) const;
  // G_KAV_MATHRES with one direction per variable: values into f, J(i, v) into jac (row-major).
  qr_int twin(const std::vector<double>& x, std::vector<double>& f, std::vector<double>& jac, qr_int ierr = 0) const;
};

}  // namespace qrorb::test
