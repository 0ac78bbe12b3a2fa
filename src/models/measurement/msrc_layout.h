// Where the multiple-source selector keeps its variables: the selector first, then either each
// outlet's n source values followed by the outlet (layout code 1), or the m values of each
// source in turn and the m outlets last (codes 2 to 5). Any other code has no layout.
#pragma once

#include "qrorb/export.h"

namespace qrorb::measurement {

struct SelectorLayout {
  qr_int n = 0, m = 0, code = 0;
  bool valid() const { return code >= 1 && code <= 5; }
  bool by_outlet() const { return code == 1; }
  static constexpr qr_int selector = 1;
  // val(o, q): the value source q offers for outlet o.
  qr_int value(qr_int o, qr_int q) const { return by_outlet() ? 1 + (o - 1) * (n + 1) + q : 1 + (q - 1) * m + o; }
  qr_int outlet(qr_int o) const { return by_outlet() ? 1 + o * (n + 1) : 1 + n * m + o; }
};

}  // namespace qrorb::measurement
