// Count checks of equations, variables and nonzeros, and the layout of a model's work arrays.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "qrorb/sparsity.h"
#include "qrorb_common/text_field.h"

namespace qrorb::sparsity {

namespace {

using Int = std::int64_t;

void boxed(Int unit, std::vector<std::string> text) {
  text.insert(text.begin(), {"", std::string(box::kError)});
  text.emplace_back(box::kClose);
  box::indented(unit, text);
}

// Mode 1: a configured count against the host's model data.
void configured_box(Int unit, std::string_view what, std::string_view model, Int a, Int b) {
  const std::string w(what);
  boxed(unit, {"", "  The number of " + w + " from the .CFG file " + fmt::int_field(a, 7),
               "  does not equal the number of " + w + " in the ",
               "  MPD data " + fmt::int_field(b, 7) + " for model " + box::quoted(model) + ".", ""});
}

// Mode 2: the count a routine expected against the count it produced.
void calculated_box(Int unit, std::string_view noun, std::string_view label, std::string_view model, Int a, Int b) {
  boxed(unit,
        {"  Processing model: " + box::quoted(model), "",
         "  " + std::string(noun) + " count does not match the calculated  ", "  number: ",
         "          " + std::string(label) + " = " + fmt::int_field(a, 7) + " should be " + fmt::int_field(b, 7), "",
         "  Action : Contact Quillmark for assistance. ", ""});
}

void workspace_box(Int unit, std::string_view what) {
  boxed(unit, {"", "  Error due to insufficient workspace for the model.",
               "  Use KAVSIZE to increase the maximum number of ", "  " + std::string(what) + ". ", ""});
}

enum class Counted { Equations, Variables };

void check_count(Counted kind, std::string_view model, Int mode, Int a, Int b, Int unit, Int* errors) {
  if (a == b) return;
  const bool eq = kind == Counted::Equations;
  if (mode == 1) {
    configured_box(unit, eq ? "equations" : "variables", model, a, b);
  } else if (mode == 2) {
    calculated_box(unit, eq ? "Equation" : "Variable", eq ? "Equations" : "Variables", model, a, b);
  } else {
    return;
  }
  ++*errors;
}

}  // namespace

}  // namespace qrorb::sparsity

namespace sp = qrorb::sparsity;

extern "C" {

QRORB_API void KAV_MEQNCHK(const char* model, const qr_int* mode, const qr_int* a, const qr_int* b, const qr_int*,
                           const qr_int* unit, qr_int* errors, qr_len model_len) {
  sp::check_count(sp::Counted::Equations, qrorb::text::field(model, model_len), *mode, *a, *b, *unit, errors);
}

QRORB_API void KAV_NVARCHK(const char* model, const qr_int* mode, const qr_int* a, const qr_int* b, const qr_int*,
                           const qr_int* unit, qr_int* errors, qr_len model_len) {
  sp::check_count(sp::Counted::Variables, qrorb::text::field(model, model_len), *mode, *a, *b, *unit, errors);
}

QRORB_API void KAV_NZCHK(const char* model, const qr_int* mode, const qr_int* a, const qr_int* b, const qr_int*,
                         const qr_int* unit, qr_int* errors, qr_len model_len) {
  const auto name = qrorb::text::field(model, model_len);
  if (*mode == 1) {
    // -1: the host has no count to compare with.
    if (!(*b < *a && *b != -1)) return;
    sp::boxed(*unit,
              {"", "  The number of nonzeros from the .CFG file (" + qrorb::fmt::int_field(*a, 7) + ")",
               "  is greater than the number of nonzeros from",
               "  the MPD data (" + qrorb::fmt::int_field(*b, 7) + ") for model " + qrorb::box::quoted(name) + ".",
               ""});
  } else if (*mode == 2) {
    if (*a == *b) return;
    sp::calculated_box(*unit, "Nonzero", "Nonzeros", name, *a, *b);
  } else {
    return;
  }
  ++*errors;
}

QRORB_API void KAV_MDLPTR(const qr_int* mode, const qr_int* nc_in, const qr_int* n_in, const qr_int* s_in,
                          qr_int* starts1, qr_int* values2, qr_int* starts3, const qr_int* avail1,
                          const qr_int* avail2, const qr_int* avail3, qr_int* spare1, qr_int* spare2, qr_int* spare3,
                          const qr_int*, const qr_int* unit, qr_int* errors) {
  const qr_int nc = *nc_in, n = *n_in, s = *s_in;
  const qr_int m = std::max(n, 6 * nc);

  for (int k = 0; k < 4; ++k) starts1[k] = k * nc + 1;
  const qr_int need1 = 4 * nc + 1;

  const qr_int base = 3 * nc + 1 - n;
  qr_int need2 = 0;
  values2[0] = 1;
  values2[1] = nc + 1;
  values2[2] = 2 * nc + 1;
  values2[3] = base;
  if (*mode == 1) {
    values2[4] = 3 * nc + 2;
    values2[5] = 4 * nc + 4;
    values2[6] = 5 * nc + 4;
    values2[7] = m;
    values2[8] = 5 * nc + 4 + m;
    values2[9] = 5 * nc + 4 + m + s;
    need2 = 5 * nc + 4 + m + 2 * s;
  } else {
    for (int k : {4, 5, 6, 8, 9}) values2[k] = base;
    values2[7] = m;
    need2 = base;
  }

  static constexpr qr_int kStarts3[10] = {0, 30, 95, 160, 161, 162, 163, 164, 165, 166};
  for (int k = 0; k < 10; ++k) starts3[k] = kStarts3[k] * nc + 1;
  const qr_int need3 = 167 * nc + 1;

  *spare1 = *avail1 - need1;
  *spare2 = *avail2 - need2;
  *spare3 = *avail3 - need3;
  if (*spare1 < 0 || *spare3 < 0) {
    ++*errors;
    sp::workspace_box(*unit, "variables");
  }
  if (*spare2 < 0) {
    ++*errors;
    sp::workspace_box(*unit, "nonzeros");
  }
}

}  // extern "C"
