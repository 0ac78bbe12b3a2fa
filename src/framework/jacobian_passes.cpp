#include "framework/jacobian_passes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "framework/twin.h"
#include "qrorb/kavlink.h"
#include "qrorb/option_words.h"

namespace qrorb::jac {

namespace {

Int ceil_div(Int n, Int k) { return n / k + ((n - k * (n / k)) > 0 ? 1 : 0); }
Int non_negative(Int n) { return n < 0 ? 0 : n; }

std::vector<std::string> size_lines(Int available, Int minimum, Int optimum) {
  return {std::string(10, ' ') + "Available: " + fmt::int_field(available, 10),
          std::string(12, ' ') + "Minimum: " + fmt::int_field(minimum, 10),
          std::string(12, ' ') + "Optimum: " + fmt::int_field(optimum, 10)};
}

const std::vector<std::string>& advice() {
  static const std::vector<std::string> lines = {" Increase the ANALYTICAL DERIVATIVE WORK SPACE parameter",
                                                 " in KAV.INI or <Model|Plant>.PPD and run KAVBLD."};
  return lines;
}

void too_small_box(const JacobianCall& c, Int minimum, Int optimum) {
  std::vector<std::string> body = {" The analytical derivative workspace is too small."};
  for (auto& l : size_lines(c.work_len, minimum, optimum)) body.push_back(l);
  body.emplace_back();
  for (auto& l : advice()) body.push_back(l);
  box::model_error(c.unit, c.model, body);
}

void limited_box(const JacobianCall& c, Int passes, Int minimum, Int optimum) {
  std::vector<std::string> lines = {"",
                                    std::string(box::kInformation),
                                    " In model " + box::quoted(c.model) + ".",
                                    "",
                                    " " + fmt::int_field(passes, 2) + " calls are required to calculate analytical",
                                    " derivatives because of limited work space."};
  for (auto& l : size_lines(c.work_len, minimum, optimum)) lines.push_back(l);
  if (c.information == InformationAdvice::with) {
    lines.emplace_back();
    for (auto& l : advice()) lines.push_back(l);
  }
  lines.emplace_back();
  lines.emplace_back(box::kClose);
  lines.emplace_back();
  box::indented(c.unit, lines);
}

Int iter_setting() {
  static const char kName[] = "ITER";
  return KAV_INT(kName, 4);
}

}  // namespace

Int max_group() { return twin::kMaxGroup; }

Int fewest_passes_minus_one(Int ndir) {
  if (ndir <= 0) return 0;
  // The first k with ceil(N / k) <= 100 is ceil(N / 100).
  return ceil_div(ndir, max_group()) - 1;
}

Int pass_width(Int ndir, Int npass) {
  if (npass < 1) return ndir;  // no pass count: everything in one pass rather than a division by zero
  return ceil_div(ndir, npass);
}

void seed(Window& win, Int npass, Int nvar, double* work, const Int* dir_map, Int seed_base, Int ld, Int ipass,
          Int clear_first, Int clear_len, Int ndir) {
  win.offset += win.width;
  if (ipass == npass) {
    win.width = ndir - win.width * (npass - 1);
    win.bound = ndir + 1;
  } else {
    win.bound = win.offset + win.width + 1;
  }
  // Clear up to the last position of the seed block (never past it).
  for (Int p = clear_first; p <= seed_base + clear_len - 1; ++p) work[p - 1] = 0.0;
  for (Int v = 1; v <= nvar; ++v) {
    const Int d = dir_map[v - 1];
    if (!(win.offset < d && d < win.bound)) continue;
    const Int pos = seed_base - 1 + (d - win.offset) + ld * (v - 1);  // 1-based: row d - offset, column v
    work[pos - 1] = 1.0;
  }
}

void scatter_row(const Window& win, Int row, const double* deriv, const Int* dir_map, const Int* row_starts,
                 const Int* columns, Int col_offset, double* values, Int nvar) {
  // Entries are numbered consecutively from the first row's first.
  const Int first = row_starts[row - 1] - row_starts[0], n = row_starts[row] - row_starts[row - 1];
  for (Int p = first; p < first + n; ++p) {
    const Int v = columns[p] - col_offset;
    if (nvar >= 0 && (v < 1 || v > nvar)) continue;
    const Int d = dir_map[v - 1];
    if (!(win.offset < d && d < win.bound)) continue;
    values[p] = deriv[d - win.offset - 1];
  }
}

void scatter(const Window& win, Int nrows, Int resid_base, const double* work, const Int* dir_map, Int ld,
             const Int* row_starts, const Int* columns, Int col_offset, double* values, Int nvar) {
  // Row i's derivatives are column i of the residual block: direction offset + k at row k.
  for (Int i = 1; i <= nrows; ++i)
    scatter_row(win, i, work + (resid_base - 1) + ld * (i - 1), dir_map, row_starts, columns, col_offset, values,
                nvar);
}

JacobianCall standard_call(const char* model, std::int64_t model_len, const Int* nvar, const Int* nrows,
                           const double* x, double* f, double* values, const Int* row_starts, const Int* columns,
                           const Int* ndir, const Int* dir_map, const Int* col_offset, double* work,
                           const Int* work_len, const Int* gen_opt, const Int* unit, Int* errors,
                           std::span<const Int> other_lengths, InformationAdvice information) {
  JacobianCall c;
  c.model = model != nullptr && model_len > 0 ? std::string_view(model, static_cast<std::size_t>(model_len))
                                              : std::string_view();
  c.nvar = *nvar;
  c.nrows = *nrows;
  c.x = x;
  c.f = f;
  c.values = values;
  c.row_starts = row_starts;
  c.columns = columns;
  c.ndir = *ndir;
  c.dir_map = dir_map;
  c.col_offset = *col_offset;
  c.work = work;
  c.work_len = *work_len;
  c.gen_opt = gen_opt;
  c.unit = unit != nullptr ? *unit : 0;
  c.errors = errors;
  c.other_lengths = other_lengths;
  c.information = information;
  return c;
}

double* Pass::other(std::size_t i) const {
  Int pos = 0;
  for (std::size_t k = 0; k < i && k < other_lengths.size(); ++k) pos += ld * non_negative(other_lengths[k]);
  return work + pos;
}

PassLoop::Kept& PassLoop::kept_store() {
  static Kept kept;
  return kept;
}

PassLoop::PassLoop(const JacobianCall& call)
    : call_(call), errors_(call.errors != nullptr ? call.errors : &spare_errors_) {
  const Int nvar = non_negative(call.nvar), nrows = non_negative(call.nrows);
  Int others = 0;
  for (Int len : call.other_lengths) others += non_negative(len);
  const Int s = nvar + nrows + others;
  const Int n = call.ndir;

  Int chosen = 0, width = 0, need = 0, optimum = 0;
  if (n >= 1) {
    const Int k0 = fewest_passes_minus_one(n);
    for (Int i = 1; i <= n; ++i) {
      const Int k = k0 + i;
      width = pass_width(n, k);
      need = width * s + non_negative(call.fixed_words);
      if (i == 1) optimum = need;
      if (need <= call.work_len) {
        chosen = k;
        break;
      }
    }
  }
  if (chosen == 0) {
    ++*errors_;
    too_small_box(call, need, optimum);  // with no direction no try was made: both sizes 0
    return;
  }

  const Int ld = width;
  seed_base_ = 1 + ld * others;
  resid_base_ = seed_base_ + ld * nvar;
  clear_len_ = ld * nvar;
  win_ = Window{width, -width, 0};
  passes_ = chosen;

  const Int trace = call.gen_opt != nullptr ? call.gen_opt[GEN_OPT_TRACE_LEVEL] : 0;
  if (chosen > 1 && optimum > call.work_len && trace > 0 && iter_setting() == 1)
    limited_box(call, chosen, need, optimum);

  pass_.count = chosen;
  pass_.ld = ld;
  pass_.work = call.work;
  pass_.seed = call.work + (seed_base_ - 1);
  pass_.residuals = call.work + (resid_base_ - 1);
  pass_.fixed = pass_.residuals + ld * nrows;
  pass_.other_lengths = call.other_lengths;
  ok_ = true;
}

const Pass& PassLoop::begin(Int j) {
  // A twin that seeds itself needs only the window moved and the other blocks cleared.
  const bool own = call_.seeds_by_twin;
  seed(win_, passes_, own ? 0 : non_negative(call_.nvar), call_.work, call_.dir_map, seed_base_, pass_.ld, j, 1,
       own ? 0 : clear_len_, call_.ndir);
  if (call_.gathers_by_twin) kept_.clear();
  pass_.offset = win_.offset;
  pass_.number = j;
  pass_.width = win_.width;
  return pass_;
}

void PassLoop::gather_row(Int row, const double* deriv) {
  // The row's entries as they stand, whole (one contiguous copy), before the pass's are written.
  const Int first = call_.row_starts[row - 1] - call_.row_starts[0];
  const Int count = call_.row_starts[row] - call_.row_starts[row - 1];
  kept_.values.insert(kept_.values.end(), call_.values + first, call_.values + first + count);
  kept_.rows.push_back({first, count});
  scatter_row(win_, row, deriv, call_.dir_map, call_.row_starts, call_.columns, call_.col_offset, call_.values,
              non_negative(call_.nvar));
}

void PassLoop::abandon() {
  if (!call_.gathers_by_twin) return;  // nothing of the pass is in the values yet
  // Latest first, so that a row gathered twice ends with what it held before the pass.
  auto end = kept_.values.end();
  for (auto r = kept_.rows.rbegin(); r != kept_.rows.rend(); ++r) {
    std::copy(end - r->count, end, call_.values + r->first);
    end -= r->count;
  }
  kept_.clear();
}

void PassLoop::finish() {
  if (call_.gathers_by_twin) {  // every row went into the values as the twin wrote it
    kept_.clear();
    return;
  }
  scatter(win_, non_negative(call_.nrows), resid_base_, call_.work, call_.dir_map, pass_.ld, call_.row_starts,
          call_.columns, call_.col_offset, call_.values, non_negative(call_.nvar));
}

}  // namespace qrorb::jac
