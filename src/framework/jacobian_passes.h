// Jacobian passes: the pass services and the one protocol every model's JAC entry point runs.
//
// A JAC entry point fills a JacobianCall from its arguments in one call and hands run_passes a
// callable that runs the model's derivative twin for one Pass:
//
//   const auto call = qrorb::jac::standard_call(name, name_len, nvar, m, x, f, values, ia, ja, ndir,
//                                               map, offset, work, work_len, gen_opt, unit, errors,
//                                               kOtherLengths);
//   qrorb::jac::run_passes(call, [&](const qrorb::jac::Pass& p) {
//     G_KAV_TOYRES(&p.width, x, p.seed, &p.ld, f, p.residuals, &p.ld, ..., errors);
//   });
//
// run_passes chooses the pass count (fewest passes within 100 directions whose work space
// fits, first fit), lays out the work array, writes the INFORMATION and ERROR boxes, seeds and
// gathers each pass and stops after a pass in which the twin counted an error.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qrorb::jac {

using Int = std::int64_t;

Int max_group();  // 100
Int fewest_passes_minus_one(Int ndir);
Int pass_width(Int ndir, Int npass);

// Pass state that KAV_JACSEED moves from pass to pass.
struct Window {
  Int width = 0;   // directions in the current pass
  Int offset = 0;  // directions before the current pass
  Int bound = 0;   // first direction after the window
};

// Seeds pass `ipass` of `npass` (see KAV_JACSEED).
void seed(Window& win, Int npass, Int nvar, double* work, const Int* dir_map, Int seed_base, Int ld, Int ipass,
          Int clear_first, Int clear_len, Int ndir);

// Gathers the window's residual derivatives into the values. A column whose model variable
// number falls outside 1..nvar is skipped when nvar >= 0 (unchecked when nvar < 0).
void scatter(const Window& win, Int nrows, Int resid_base, const double* work, const Int* dir_map, Int ld,
             const Int* row_starts, const Int* columns, Int col_offset, double* values, Int nvar);

// Gathers one residual row's derivatives into the values: deriv[k] is the derivative along
// direction offset + 1 + k of the window. Row numbers are 1-based; the same skips as scatter.
void scatter_row(const Window& win, Int row, const double* deriv, const Int* dir_map, const Int* row_starts,
                 const Int* columns, Int col_offset, double* values, Int nvar);

// Whether the INFORMATION box of several passes ends with the two lines advising a larger
// work space (the ERROR box always has them).
enum class InformationAdvice { with, without };

// The standard arguments of a JAC entry point, plus what the model adds.
struct JacobianCall {
  std::string_view model;              // model name as passed (blank-padded)
  Int nvar = 0;                        // the model's variable count
  Int nrows = 0;                       // residual rows M
  const double* x = nullptr;           // variable values
  double* f = nullptr;                 // residual values (written by the twin)
  double* values = nullptr;            // Jacobian values in pattern order
  const Int* row_starts = nullptr;     // M + 1 row starts
  const Int* columns = nullptr;        // the host's global column of each entry
  Int ndir = 0;                        // number of directions N
  const Int* dir_map = nullptr;        // direction of each model variable
  Int col_offset = 0;                  // column - offset = model variable number
  double* work = nullptr;              // derivative work array
  Int work_len = 0;                    // its available length
  std::span<const Int> other_lengths;  // lengths of the twin's other active arrays, in its order
  const Int* gen_opt = nullptr;        // the instance's GEN_OPT (word 2, counted from 0: trace level)
  Int unit = 0;                        // message unit
  Int* errors = nullptr;               // error counter (none: errors are counted by the pass loop only)
  InformationAdvice information = InformationAdvice::with;
  // Words of work space the twin needs whatever the pass width (after the residual derivatives):
  // part of every need the pass choice and the boxes count.
  Int fixed_words = 0;
  // The twin seeds the variables itself from dir_map (variable v moves along direction
  // dir_map[v] of the pass's window): the seed block is then neither cleared nor written, which
  // spares a model with many variables a pass over ld x nvar words it would only read back.
  bool seeds_by_twin = false;
  // The twin hands each residual row's derivatives to PassLoop::gather_row as it writes the row,
  // instead of into the residual block: the pass is gathered while the row is still in cache, and
  // a model with many rows spares a write and a read of ld x M words per pass. The residual
  // block is then left as it is and finish() gathers nothing; a pass that fails is taken back
  // by abandon().
  bool gathers_by_twin = false;
};

// Everything a JAC entry point's pass loop needs, as it arrives through the binary interface:
// the standard arguments, the instance's GEN_OPT, the message unit, the error counter and the
// lengths of the twin's other active arrays. A null GEN_OPT reads as trace level 0, a null
// unit as unit 0; errors are counted in the caller's counter (or, when it passes none, nowhere).
JacobianCall standard_call(const char* model, std::int64_t model_len, const Int* nvar, const Int* nrows,
                           const double* x, double* f, double* values, const Int* row_starts, const Int* columns,
                           const Int* ndir, const Int* dir_map, const Int* col_offset, double* work,
                           const Int* work_len, const Int* gen_opt, const Int* unit, Int* errors,
                           std::span<const Int> other_lengths = {},
                           InformationAdvice information = InformationAdvice::with);

// One pass as the twin sees it: g_p_ = width, all derivative blocks with leading dimension ld.
struct Pass {
  Int number = 0;               // pass J, 1-based
  Int count = 0;                // passes K
  Int width = 0;                // g_p_ of this pass
  Int offset = 0;               // directions before this pass
  Int ld = 0;                   // leading dimension of every block
  double* seed = nullptr;       // derivatives of the variables, ld x nvar
  double* residuals = nullptr;  // derivatives of the residuals, ld x M
  double* work = nullptr;
  std::span<const Int> other_lengths;
  double* fixed = nullptr;  // the call's fixed words
  // Derivative block of the twin's i-th other active array (0-based), ld x its length.
  double* other(std::size_t i) const;
};

// The plan and pass loop of one evaluation; run_passes drives it.
class PassLoop {
 public:
  explicit PassLoop(const JacobianCall& call);  // plans; writes the boxes; counts the error
  PassLoop(const PassLoop&) = delete;
  PassLoop& operator=(const PassLoop&) = delete;
  bool ok() const { return ok_; }
  Int passes() const { return passes_; }
  Int& errors() { return *errors_; }
  const Pass& begin(Int j);  // seeds pass j
  void finish();             // gathers the current pass into the values
  // Gathers row `row` of the current pass from its derivatives along the pass's directions
  // (for a twin that gathers its own rows), keeping what the entries held until the pass ends.
  void gather_row(Int row, const double* deriv);
  // The current pass failed: the entries its twin gathered get back what they held, so that a
  // failing pass writes no value.
  void abandon();

 private:
  const JacobianCall& call_;
  Int spare_errors_ = 0;
  Int* errors_;
  bool ok_ = false;
  Int passes_ = 0;
  Int seed_base_ = 0, resid_base_ = 0, clear_len_ = 0;
  Window win_;
  Pass pass_;
  // What the rows the current pass gathered held before it (a loop whose twin gathers its own
  // rows): each row's entries, one row after another in gathering order, and each row's first
  // entry and count. One store kept from call to call, so that a warmed-up loop allocates nothing.
  struct Kept {
    struct Row {
      Int first = 0, count = 0;
    };
    std::vector<double> values;
    std::vector<Row> rows;
    void clear() { values.clear(), rows.clear(); }
  };
  static Kept& kept_store();
  Kept& kept_ = kept_store();
};

template <class Twin>
void run_passes(const JacobianCall& call, Twin&& twin) {
  PassLoop loop(call);
  if (!loop.ok()) return;
  for (Int j = 1; j <= loop.passes(); ++j) {
    const Pass& p = loop.begin(j);
    const Int before = loop.errors();
    twin(p);
    // The twin counted an error in this pass: later passes are not run.
    if (loop.errors() != 0 && loop.errors() != before) return;
    loop.finish();
  }
}

}  // namespace qrorb::jac
