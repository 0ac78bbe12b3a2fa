/*
 * Writes the failure boxes and one-line results of the slot models, and passes their property
 * calls and pattern entries to the host routines. Both property_call overloads turn each PropIn
 * into a pointer, either into X or to values the caller holds; the twin adds a derivative array
 * and leading dimension for each. A failure box also adds one to the caller's error count, keeping
 * what was counted before.
 */
#include "models/common/slot_common.h"

#include <string>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "qrorb/sparsity.h"

namespace qrorb::slots {
namespace {

const double kZeroGrad[ad::kMaxDirections] = {};

}  // namespace

void thermo_failure(Int lun, std::string_view model, Int& ierr) {
  ++ierr;
  box::framed(lun, box::kError,
              {"  Error from KAV_THERMO in model " + box::shown(model) + ".",
               "  The most likely cause is corrupted data caused", "  by a custom model.",
               "  Check that your models are configured properly."});
}

void units_failure(Int lun, std::string_view model, Int& ierr) {
  ++ierr;
  box::framed(lun, box::kError,
              {"  In Analyzer model " + box::shown(model) + ".", "  Getting default units for initialization "});
}

bool report_suppressed(const char* rptfmt, qr_len len) { return len >= 4 && std::string_view(rptfmt, 4) == "NONE"; }

void result_line(Int lun, std::string_view label, std::string_view unit_name, double value) {
  std::string line(42, ' ');
  line.replace(1, label.size(), label);
  line.replace(22, 16, fmt::left(unit_name, 16));
  // The value goes in last because it shares columns with the unit field: the field starts at
  // index 22 and the number at 30, so the reverse order would overwrite part of the number.
  line.replace(30, 12, fmt::exponent(value, 12, 5, 1));
  box::line(lun, "");
  box::line(lun, line);
}

void property_call(const io::Plain& io, const Int* opt, Int phase, Int n, const Int* ids, PropIn x, PropIn y,
                   PropIn t, PropIn p, const io::Work<io::Plain>& w, Int& ierr) {
  // Positions count from 1, so in_x(3) reads from io.x + 2; position 0 selects the held pointer.
  auto v = [&](const PropIn& a) { return a.pos > 0 ? io.x + (a.pos - 1) : a.v; };
  KAV_THERMO(opt, &phase, &n, ids, v(x), v(y), v(t), v(p), w.rec[io::kLiquid], w.rec[io::kVapour], w.phi[io::kLiquid],
             w.phi[io::kVapour], w.kval, w.dslot, &ierr);
}

void property_call(const io::Twin& io, const Int* opt, Int phase, Int n, const Int* ids, PropIn x, PropIn y, PropIn t,
                   PropIn p, const io::Work<io::Twin>& w, Int& ierr) {
  const Int g_p = ad::width();
  struct Triple {
    const double *v, *d;
    Int ld;
  };
  // A held input without derivatives is a scalar constant: one zero column.
  auto tr = [&](const PropIn& a) -> Triple {
    // Derivatives lie in one column of ld entries per variable, so position 3 with ld 8 starts at
    // offset 16.
    if (a.pos > 0) return {io.x.v + (a.pos - 1), io.x.d + (a.pos - 1) * io.x.ld, io.x.ld};
    // A held composition of several components must bring its own derivatives: the zero array has
    // a single column, and the second component would read past its end.
    if (a.d != nullptr) return {a.v, a.d, a.ld};
    return {a.v, kZeroGrad, ad::kMaxDirections};
  };
  const Triple tx = tr(x), ty = tr(y), tt = tr(t), tp = tr(p);
  const io::ActiveOut &r1 = w.rec[io::kLiquid], &r2 = w.rec[io::kVapour], &f1 = w.phi[io::kLiquid],
                      &f2 = w.phi[io::kVapour], &k = w.kval;
  G_KAV_THERMO(&g_p, opt, &phase, &n, ids, tx.v, tx.d, &tx.ld, ty.v, ty.d, &ty.ld, tt.v, tt.d, &tt.ld, tp.v, tp.d,
               &tp.ld, r1.v, r1.d, &r1.ld, r2.v, r2.d, &r2.ld, f1.v, f1.d, &f1.ld, f2.v, f2.d, &f2.ld, k.v, k.d,
               &k.ld, w.dslot, &ierr);
}

// The caller starts nnz at 0 and hands the same variable to each call, since it carries the count
// of entries already placed in irow and icol.
void entry(Int row, Int col, Int& nnz, Int* irow, Int* icol) {
  const Int zero = 0;
  KAV_NEXT_NZ(&zero, &zero, &zero, &zero, &row, &nnz, irow, icol, &col);
}

}  // namespace qrorb::slots
