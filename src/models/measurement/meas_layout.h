// Where the measurement model keeps each measurement's variables and rows: the shared selector
// first when there is more than one data source, then one block per measurement (the source
// values, the plant calculated value, the model value, the bias, the multiplier, the weight and
// the weighted error, each where the instance has it). The size routine, the residual routine,
// the report and the host's instance all walk the blocks through this one cursor.
#pragma once

#include "qrorb/export.h"

namespace qrorb::measurement {

struct MeasShape {
  qr_int nm = 0, ns = 0, mp = 0, pc = 0;
  const qr_int* we = nullptr;
  bool selector() const { return ns > 1; }
  // The weighted-error variables and row exist for any option above 0 (an invalid one included).
  bool weighted(qr_int j) const { return we[j - 1] > 0; }
};

// Positions (1-based, 0 when absent) and rows of one measurement.
struct MeasBlock {
  qr_int j = 0;
  qr_int first = 0;  // source 1's value; source k at first + k - 1
  qr_int calc = 0, model = 0, bias = 0, mult = 0, weight = 0, error = 0;
  qr_int main_row = 0, calc_row = 0, error_row = 0;
};

class MeasCursor {
 public:
  explicit MeasCursor(const MeasShape& s) : s_(s), pos_(s.selector() ? 1 : 0) {}
  // The next measurement's block (j = 1, 2, ...).
  MeasBlock next() {
    MeasBlock b;
    b.j = ++j_;
    const qr_int ns = s_.ns > 0 ? s_.ns : 0, e = pos_;
    b.first = e + 1;
    b.calc = s_.pc == 1 ? e + ns + 1 : 0;
    const qr_int pc = s_.pc == 1 ? 1 : 0, mp = s_.mp == 1 ? 1 : 0;
    b.model = e + ns + pc + 1;
    b.bias = e + ns + pc + 2;
    b.mult = mp == 1 ? e + ns + pc + 3 : 0;
    const bool w = s_.weighted(b.j);
    b.weight = w ? e + ns + pc + mp + 3 : 0;
    b.error = w ? e + ns + pc + mp + 4 : 0;
    pos_ = e + ns + pc + mp + 2 + (w ? 2 : 0);
    b.main_row = ++row_;
    b.calc_row = pc == 1 ? ++row_ : 0;
    b.error_row = w ? ++row_ : 0;
    return b;
  }
  qr_int last_position() const { return pos_; }
  qr_int last_row() const { return row_; }

 private:
  MeasShape s_;
  qr_int pos_, j_ = 0, row_ = 0;
};

}  // namespace qrorb::measurement
