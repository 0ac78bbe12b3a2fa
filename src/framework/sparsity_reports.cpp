// The sparsity-pattern profiler (record, then print) and the sparsity report.
#include <string>
#include <string_view>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "framework/saved_state.h"
#include "qrorb/sparsity.h"
#include "qrorb_common/text_field.h"

namespace qrorb::sparsity {

namespace {

using Int = std::int64_t;
using fmt::int_field;

// The profiler keeps two equations and two nonzeros, for the life of the library.
constexpr Int kTableSize = 2;

struct Profile {
  bool started = false;
  Int nonzeros = 0;  // every recording call counts
  Int equations = 0;
  Int largest_var = 0;
  Int last_eq = 0;
  Int eq_count[kTableSize + 1] = {};  // 1-based
  Int eq_type[kTableSize + 1] = {};
  Int eq_class[kTableSize + 1] = {};
  Int nz_type[kTableSize + 1] = {};
  Int nz_jac[kTableSize + 1] = {};
};

Profile& profile() {
  static Profile p;
  static const qrorb::saved::OnReset undo([] { p = Profile(); });
  return p;
}

void record(bool eq_linear, bool entry_linear, Int eq_class, bool entry_numerical, Int eq, Int var) {
  Profile& p = profile();
  if (!p.started) p = Profile{true};
  if (++p.nonzeros > kTableSize) return;
  if (var > p.largest_var) p.largest_var = var;
  if (eq == p.last_eq && eq >= 1) {
    ++p.eq_count[eq];
  } else {
    if (eq > kTableSize || eq < 1) return;  // beyond the table (or no equation number): not recorded
    ++p.equations;
    p.eq_count[eq] = 1;
    p.last_eq = eq;
  }
  p.eq_type[eq] = eq_linear ? 1 : 2;
  p.eq_class[eq] = eq_class;
  p.nz_type[p.nonzeros] = entry_linear ? 1 : 2;
  p.nz_jac[p.nonzeros] = entry_numerical ? 2 : 1;
}

// Names of codes; an unknown code prints as blanks of the name's width.
std::string type_name(Int code) { return code == 1 ? "  LINEAR " : code == 2 ? "NONLINEAR" : std::string(9, ' '); }
std::string class_name(Int code) {
  static const char* const kNames[] = {"GENRL", "SNGLT", "DBLET"};
  return code >= 1 && code <= 3 ? kNames[code - 1] : std::string(5, ' ');
}
std::string jac_name(Int code) { return code == 1 ? "ANALYTIC" : code == 2 ? " NUMERIC" : std::string(8, ' '); }

// Descriptor i (1-based) of an array of fixed-length texts; blank outside 1..count (count < 0: unchecked).
std::string descriptor(const char* table, Int len, Int i, Int count) {
  if (table == nullptr || len <= 0 || i < 1 || (count >= 0 && i > count)) return std::string(len > 0 ? len : 0, ' ');
  return std::string(table + (i - 1) * len, static_cast<std::size_t>(len));
}

void out(Int unit, const std::string& s) { box::line(unit, s); }

void print_profile(const Int* columns, const char* var_desc, Int var_len, const char* eq_desc, Int eq_len, Int unit) {
  const Profile& p = profile();
  const std::string pad11(11, ' ');
  const std::string border = "+" + std::string(54, '=') + "+";
  out(unit, "");
  out(unit, pad11 + border);
  out(unit, pad11 + "|  - [KAV] SPARSITY PATTERN PROFILER UTILITY REPORT -  |");
  out(unit, pad11 + border);
  out(unit, "");

  const std::string eq_border = "+--------+-----------------------------------------+-------+-----------+-------+";
  const std::string nz_border = " +-----+-----------------------------+--------+---------+-----------+----------+";
  const Int tabled = p.nonzeros < kTableSize ? p.nonzeros : kTableSize;
  Int k = 0;
  for (Int i = 1; i <= p.equations && i <= kTableSize; ++i) {
    out(unit, "");
    out(unit, eq_border);
    out(unit, "| Eqn    | Descriptor                              | N Var |   Type    | Class |");
    out(unit, eq_border);
    out(unit, "|" + int_field(i, 7) + " | " + fmt::left(descriptor(eq_desc, eq_len, i, -1), 40) + "|" +
                  int_field(p.eq_count[i], 6) + " | " + type_name(p.eq_type[i]) + " | " + class_name(p.eq_class[i]) +
                  " |");
    out(unit, eq_border);
    out(unit, nz_border);
    out(unit, " | Var | Descriptor                  | Colidx | NonZero | Entry typ | Jac Type |");
    out(unit, nz_border);
    for (Int j = 1; j <= p.eq_count[i] && k < tabled; ++j) {
      ++k;
      const Int col = columns[k - 1];
      out(unit, " |" + int_field(j, 5) + "| " + fmt::left(descriptor(var_desc, var_len, col, -1), 28) + "|" +
                    int_field(col, 7) + " |" + int_field(k, 8) + " | " + type_name(p.nz_type[k]) + " | " +
                    jac_name(p.nz_jac[k]) + " |");
      out(unit, nz_border);
    }
  }

  out(unit, "");
  out(unit, "");
  const std::string sum_border = "+" + std::string(26, '=') + "+";
  out(unit, sum_border);
  out(unit, "| MODEL SUMMARY STATISTICS |");
  out(unit, sum_border);
  out(unit, "");

  Int linear = 0, nonlinear = 0, classes[4] = {};
  for (Int i = 1; i <= p.equations && i <= kTableSize; ++i) {
    (p.eq_type[i] == 1 ? linear : nonlinear) += p.eq_type[i] == 1 || p.eq_type[i] == 2 ? 1 : 0;
    if (p.eq_class[i] >= 1 && p.eq_class[i] <= 3) ++classes[p.eq_class[i]];
  }
  const std::string eqs_border = "+" + std::string(64, '=') + "+";
  const std::string eqs_grid = "+=========+==========+===========+===========+=========+=========+";
  out(unit, eqs_border);
  out(unit, "| EQUATIONS -" + std::string(52, ' ') + "|");
  out(unit, eqs_grid);
  out(unit, "|  TOTAL  |  LINEAR  | NONLINEAR |  GENERAL  | SINGLET | DOUBLET |");
  out(unit, eqs_grid);
  out(unit, "|" + int_field(p.equations, 8) + " |" + int_field(linear, 9) + " |" + int_field(nonlinear, 10) + " |" +
                int_field(classes[1], 10) + " |" + int_field(classes[2], 8) + " |" + int_field(classes[3], 8) + " |");
  out(unit, eqs_grid);
  out(unit, "");

  const std::string var_border = "+" + std::string(17, '=') + "+";
  out(unit, var_border);
  out(unit, "| VARIABLES -     |");
  out(unit, var_border);
  out(unit, "|      TOTAL      |");
  out(unit, var_border);
  out(unit, "|" + int_field(p.largest_var, 16) + " |");
  out(unit, var_border);
  out(unit, "");

  Int nz_linear = 0, nz_nonlinear = 0, analytic = 0, numeric = 0;
  for (Int q = 1; q <= tabled; ++q) {
    if (p.nz_type[q] == 1) ++nz_linear;
    if (p.nz_type[q] == 2) ++nz_nonlinear;
    if (p.nz_jac[q] == 1) ++analytic;
    if (p.nz_jac[q] == 2) ++numeric;
  }
  const std::string nz_sum_border = "+" + std::string(57, '=') + "+";
  const std::string nz_grid = "+=========+==========+===========+============+===========+";
  out(unit, nz_sum_border);
  out(unit, "| NONZEROS -" + std::string(46, ' ') + "|");
  out(unit, nz_grid);
  out(unit, "|  TOTAL  |  LINEAR  | NONLINEAR | ANALYTICAL | NUMERICAL |");
  out(unit, nz_grid);
  out(unit, "|" + int_field(p.nonzeros, 8) + " |" + int_field(nz_linear, 9) + " |" + int_field(nz_nonlinear, 10) +
                " |" + int_field(analytic, 11) + " |" + int_field(numeric, 10) + " |");
  out(unit, nz_grid);
  out(unit, "");
}

void print_report(Int unit, Int nvar, Int neq, Int count, const Int* rows, const Int* cols, bool by_nonzero,
                  const char* var_desc, Int var_len, const char* eq_desc, Int eq_len) {
  out(unit, "  Sparsity Report -");
  out(unit, "");
  out(unit, "  Number of VARIABLES" + std::string(8, ' ') + int_field(nvar, 6));
  out(unit, "  Number of EQUATIONS" + std::string(8, ' ') + int_field(neq, 6));
  out(unit, "  Number of NONZEROS" + std::string(9, ' ') + int_field(count, 6));

  auto var = [&](Int col) { return descriptor(var_desc, var_len, col, nvar); };
  // Groups of equal row: first..last (1-based).
  for (Int first = 1; first <= count;) {
    Int last = first;
    while (last < count && rows[last] == rows[first - 1]) ++last;
    const Int r = rows[first - 1], n = last - first + 1;
    out(unit, "");
    out(unit, " Equation " + int_field(r, 6) + "  " + fmt::left(descriptor(eq_desc, eq_len, r, neq), 41) +
                  int_field(n, 6) + " variables");
    out(unit, std::string(80, '='));
    out(unit, "");
    for (Int k = first; k <= last; k += 2) {
      std::string line = " " + int_field(cols[k - 1], 6) + "  ";
      if (k + 1 <= last)
        line += fmt::left(var(cols[k - 1]), 32) + int_field(cols[k], 6) + "  " + var(cols[k]);
      else
        line += var(cols[k - 1]);
      out(unit, line);
    }
    first = last + 1;
  }

  if (!by_nonzero) return;
  out(unit, "");
  out(unit, " Sparsity Pattern Arranged by Non-Zero");
  out(unit, "");
  for (Int k = 1; k <= count; ++k) {
    out(unit, " NZ = " + int_field(k, 6) + " ROW = " + int_field(rows[k - 1], 5) +
                  " COL = " + int_field(cols[k - 1], 5) + " " + var(cols[k - 1]));
    if (k == count || rows[k] != rows[k - 1]) out(unit, "");
  }
}

}  // namespace

}  // namespace qrorb::sparsity

using qrorb::text::is_true;

extern "C" {

QRORB_API void KAV_SPRDATA(const qr_logical* eq_linear, const qr_logical* entry_linear, const qr_int* eq_class,
                           const qr_logical* entry_numerical, const qr_int* eq, const qr_int* var) {
  qrorb::sparsity::record(is_true(*eq_linear), is_true(*entry_linear), *eq_class, is_true(*entry_numerical), *eq,
                          *var);
}

QRORB_API void KAV_SPRPROF(const qr_int*, const qr_int* columns, const char* var_desc, const char* eq_desc,
                           const qr_int* unit, qr_len var_desc_len, qr_len eq_desc_len) {
  qrorb::sparsity::print_profile(columns, var_desc, var_desc_len, eq_desc, eq_desc_len, *unit);
}

QRORB_API void KAV_SPRRPT(const qr_int* unit, const qr_int* nvar, const qr_int* neq, const qr_int* count,
                          const qr_int* rows, const qr_int* cols, const qr_logical* by_nonzero, const char* var_desc,
                          const char* eq_desc, qr_len var_desc_len, qr_len eq_desc_len) {
  qrorb::sparsity::print_report(*unit, *nvar, *neq, *count, rows, cols, is_true(*by_nonzero), var_desc, var_desc_len,
                                eq_desc, eq_desc_len);
}

}  // extern "C"
