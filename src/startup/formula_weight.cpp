// Molecular weight from a formula, and the merge of two component lists.
#include <cmath>
#include <string>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "qrorb/components.h"
#include "qrorb_common/text_field.h"

namespace box = qrorb::box;
namespace fmt = qrorb::fmt;

extern "C" {

// Sets a molecular weight of 0 from the formula, or checks a given one against it: a formula
// with no atoms of unknown weight that misses the given weight by more than 1 % is reported.
QRORB_API void KAV_CALCMW(const char* name, const double* counts, const double* other, double* mw,
                          const qr_int* /*unused*/, const qr_int* message_unit, qr_int* ierr, qr_len name_len) {
  double f = 0.0;
  for (int k = 0; k < 35; ++k)
    if (counts[k] > 0.0) f += counts[k] * KAV_ATOMIC[k];
  const std::string shown = box::shown(qrorb::text::field(name, name_len));
  if (f > 0.0) {
    if (*mw == 0.0) {
      *mw = f;
    } else if (*other == 0.0) {
      if (std::fabs(f - *mw) > 0.01 * std::fabs(*mw)) {
        *ierr += 1;
        box::framed(*message_unit, box::kError,
                    {" " + shown + " molecular weight calculated using the element",
                     " balance differed from the input molecular weight", " by more than 1%. ",
                     "   Input Mw = " + fmt::general(*mw, 14, 7) + "  Calculated Mw = " + fmt::general(f, 14, 7)});
      } else {
        *mw = f;
      }
    }
  } else if (*mw == 0.0) {
    *ierr += 1;
    box::framed(*message_unit, box::kError,
                {" " + shown + " molecular weight is zero and no element ",
                 " balance is available for calculation of the ", " molecular weight."});
  }
}

QRORB_API void KAV_AIRMERG(const qr_int* n1, const qr_int* l1, const qr_int* n2, const qr_int* l2, qr_int* nout,
                           qr_int* pos, qr_int* m) {
  const std::int64_t a = *n1 > 0 ? *n1 : 0, b = *n2 > 0 ? *n2 : 0;
  for (std::int64_t j = 0; j < b; ++j) m[j] = l2[j];
  *nout = a + b;
  for (std::int64_t k = 0; k < *nout; ++k) pos[k] = 0;
  bool shared = false;
  for (std::int64_t i = 0; i < a; ++i)
    for (std::int64_t j = 0; j < b; ++j)
      if (l1[i] == l2[j]) {
        *nout -= 1;
        shared = true;
      }
  if (!shared) {
    for (std::int64_t i = 0; i < a; ++i) m[b + i] = l1[i];
    return;
  }
  // The entries of L2 that L1 does not hold, then all of L1, each with its position in L2.
  // With repeats the pairs counted above can outnumber the rebuilt list; it never exceeds N1 + N2.
  std::int64_t k = 0;
  for (std::int64_t j = 0; j < b; ++j) {
    bool in_l1 = false;
    for (std::int64_t i = 0; i < a && !in_l1; ++i) in_l1 = l1[i] == l2[j];
    if (!in_l1) {
      m[k] = l2[j];
      pos[k] = j + 1;
      ++k;
    }
  }
  for (std::int64_t i = 0; i < a; ++i) {
    qr_int at = 0;
    for (std::int64_t j = 0; j < b; ++j)
      if (l1[i] == l2[j]) at = j + 1;
    m[k] = l1[i];
    pos[k] = at;
    ++k;
  }
}

}  // extern "C"
