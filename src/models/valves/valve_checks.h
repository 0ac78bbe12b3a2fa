// The control valve's configuration checks, written once: the residual routine boxes each fault
// at the row where it meets it, and a host's door (the instance's option words) refuses the same
// faults with the same boxes before the valve is sized.
#pragma once

#include <string>
#include <string_view>

#include "qrorb/export.h"

namespace qrorb::valves {

// The outlet phase codes the valve takes: 1 vapour, -1 liquid, 0 and -2 flashed.
bool valid_phase(qr_int phase);
// The valve actions: 0 direct, 1 reverse.
bool valid_action(qr_int action);
// The valve types: 1 equal percentage, 2 parabolic, 3 linear, below 0 a Cv table of -type points.
bool valid_type(qr_int vtype);
// The Cv table's point count of a table valve (type below 0): the type's magnitude.
qr_int table_points(qr_int vtype);
// Whether a curve of n points can be used: at least two points, knots strictly rising.
bool usable_curve(qr_int n, const double* knots);

// What the rows read of a configuration: its codes and the curves' point counts and knots.
struct Setup {
  qr_int phase = -1, action = 0, vtype = 1;
  const double* cv_knot = nullptr;  // the Cv table's knots (-vtype of them for a table valve)
  qr_int nxt = 0;
  const double* xt_knot = nullptr;
  qr_int nfl = 0;
  const double* fl_knot = nullptr;
};

// The first fault the rows would meet, as their box names it ("phase", "VALVE ACTION",
// "VALVE TYPE", "CV TABLE", "XT CURVE", "FL CURVE"); empty when there is none. A curve counts
// where the rows read it: the Cv table for a table valve, XT for a vapour outlet, FL for another.
std::string configuration_fault(const Setup& s);

// The invalid-value box ("  Invalid <what> detected in model <name>. " and its three lines), one
// error added to ierr.
void invalid_value_box(qr_int msgunit, std::string_view model, const std::string& what, qr_int& ierr);

}  // namespace qrorb::valves
