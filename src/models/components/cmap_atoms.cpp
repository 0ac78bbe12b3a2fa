// Atom-presence texts of the component mapper's outlet components.
#include "models/components/cmap_atoms.h"

#include <algorithm>

namespace qrorb::components::cmap {
namespace {

// Stride of the atom-count arrays and number of mark characters; the count sits at index 5, just
// behind them.
constexpr int kAtoms = 5;

// Blanks a text and marks the atoms flagged in `present`, with their number in character 6.
qr_int write_text(char* text, qr_len len, const bool* present) {
  std::fill(text, text + len, ' ');
  qr_int n = 0;
  for (int a = 0; a < kAtoms; ++a)
    if (present[a]) {
      ++n;
      // A short text loses the mark but the atom is still counted in n.
      if (a < static_cast<int>(len)) text[a] = '*';
    }
  // A character code, not a digit: C and H present give "**", three blanks and code 2; no atoms
  // give code 0, not a blank.
  if (len >= 6) text[5] = static_cast<char>(n);
  return n;
}

}  // namespace

void build_atom_flags(const Lists& lists, const ByOutlet& by_outlet, const double* in_atoms, const double* out_atoms,
                      char* texts, qr_len text_len, char* union_text, qr_len union_len, qr_int* cmap_opt) {
  if (cmap_opt[6] <= 0) return;
  bool any[kAtoms] = {};
  qr_int total = 0;
  for (qr_int k = 1; k <= lists.ncout; ++k) {
    bool present[kAtoms] = {};
    for (int a = 0; a < kAtoms; ++a) present[a] = out_atoms[(k - 1) * kAtoms + a] > 0;
    // The row starts are 1-based and end-exclusive: rows 1, 3 give the first outlet sources 1 and
    // 2.
    for (qr_int j = by_outlet.rows[k - 1]; j < by_outlet.rows[k]; ++j) {
      const qr_int i = by_outlet.sources[j - 1];
      for (int a = 0; a < kAtoms; ++a) present[a] = present[a] || in_atoms[(i - 1) * kAtoms + a] > 0;
    }
    total += write_text(texts + (k - 1) * static_cast<qr_int>(text_len), text_len, present);
    for (int a = 0; a < kAtoms; ++a) any[a] = any[a] || present[a];
  }
  write_text(union_text, union_len, any);
  // The switch tested on entry is overwritten with the sum over outlets; the union text's count
  // stays out of it.
  cmap_opt[6] = total;
}

}  // namespace qrorb::components::cmap
