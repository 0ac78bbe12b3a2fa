/*
 * Decides whether a valve's option codes and curves can be used, and words the error box for one
 * that cannot. configuration_fault runs the predicates in a fixed order and returns the first
 * failure's name, which a caller can pass on to invalid_value_box.
 */
#include "models/valves/valve_checks.h"

#include <limits>

#include "framework/box.h"
#include "models/valves/valve_layout.h"

namespace qrorb::valves {

bool valid_phase(qr_int phase) { return phase == 1 || phase == -1 || two_phase(phase); }

bool valid_action(qr_int action) { return action == 0 || action == 1; }

// Zero takes the second branch and fails there, so 0 and 4 upward are refused while every negative
// value passes.
bool valid_type(qr_int vtype) { return vtype >= 1 ? vtype <= 3 : vtype < 0; }

qr_int table_points(qr_int vtype) {
  // The most negative type has no magnitude among the integers: no table holds it.
  return vtype == std::numeric_limits<qr_int>::min() ? 0 : -vtype;
}

bool usable_curve(qr_int n, const double* knots) {
  if (n < 2 || knots == nullptr) return false;
  // Written as a negated comparison so that a NaN knot is refused too; a plain <= test would let
  // it through.
  for (qr_int i = 1; i < n; ++i)
    if (!(knots[i] > knots[i - 1])) return false;
  return true;
}

std::string configuration_fault(const Setup& s) {
  if (!valid_phase(s.phase)) return "phase";
  if (!valid_action(s.action)) return "VALVE ACTION";
  if (!valid_type(s.vtype)) return "VALVE TYPE";
  // Reads up to -vtype knots, so the caller's array must hold at least that many.
  if (s.vtype < 0 && !usable_curve(table_points(s.vtype), s.cv_knot)) return "CV TABLE";
  if (s.phase > 0 && !usable_curve(s.nxt, s.xt_knot)) return "XT CURVE";
  if (choked_block(s.phase, s.nfl) && !usable_curve(s.nfl, s.fl_knot)) return "FL CURVE";
  return "";
}

void invalid_value_box(qr_int msgunit, std::string_view model, const std::string& what, qr_int& ierr) {
  box::framed(msgunit, box::kError,
              {"  Invalid " + what + " detected in model " + box::shown(model) + ". ",
               "  The most likely cause is corrupted data caused", "  by a custom model.",
               "  Check that your models are configured properly."});
  ierr += 1;
}

}  // namespace qrorb::valves
