// The flash test model joins the model harness: its sizes, pattern, residuals, Jacobian (through
// the shared pass protocol over the twin, or from the hand-coded KAV_FLASHJAC) and twin are
// checked at the states of its data files.
#include <memory>

#include "flash/flash_model.h"
#include "qrorb/host_components.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/option_words.h"
#include "support/routine_harness.h"

namespace qrorb::test {
namespace {

enum class Jacobian { kTwin, kHandCoded };

RoutineModel flash_harness(const ModelConfig& config, Jacobian jac) {
  // Four components, water first when the model has free water.
  qrorb::host::reset_plex();
  const bool fw = config.water > 0;
  qrorb::host::load_components(fw ? std::vector<std::string>{"WATER", "METHANE", "PROPANE", "NHEXANE"}
                                  : std::vector<std::string>{"METHANE", "ETHANE", "PROPANE", "NBUTANE"});
  ORB_INIT_VIREX();
  qr_int errors = 0;
  const qr_logical force = -1;
  KAV_ORBINITEX(&errors, &force);
  Options opt;
  opt[THERMO_OPT_LEVEL] = 4;
  const auto m = std::make_shared<const FlashModel>(config, std::vector<qr_int>{1, 2, 3, 4}, opt);
  const auto entries = std::make_shared<const std::vector<std::pair<qr_int, qr_int>>>(m->pattern_entries());

  RoutineModel h;
  h.name = "FLASHTEST";
  h.sizes = [m, entries](qr_int& nvar, qr_int& neq, qr_int& nnz) {
    nvar = m->nvar();
    neq = m->nrows();
    nnz = static_cast<qr_int>(entries->size());
  };
  h.pattern = [entries](qr_int* rows, qr_int* cols, qr_int& count) {
    count = 0;
    for (const auto& [r, c] : *entries) rows[count] = r, cols[count] = c, ++count;
  };
  h.residuals = [m](const double* x, double* f, qr_int& e) { m->residual(x, f, e); };
  if (jac == Jacobian::kTwin)
    h.jacobian = [m](const double* x, double* f, double* values, const JacobianPattern& p, double* work,
                     qr_int work_len, qr_int& e) { m->jacobian_by_twin(x, f, values, p, work, work_len, e); };
  else
    h.jacobian = [m](const double* x, double* f, double* values, const JacobianPattern& p, double*, qr_int,
                     qr_int& e) { m->jacobian_by_hand(x, f, values, p, e); };
  h.twin = [m](qr_int g_p, const double* x, const double* g_x, qr_int ldx, double* f, double* g_f, qr_int ldf,
               qr_int& e) { m->twin(g_p, x, g_x, ldx, f, g_f, ldf, e); };
  return h;
}

RoutineModel free_water() { return flash_harness({.water = 1, .last = 3}, Jacobian::kTwin); }
RoutineModel free_water_by_hand() { return flash_harness({.water = 1, .last = 3}, Jacobian::kHandCoded); }
RoutineModel lookahead() {
  return flash_harness({.water = 1, .water_in_liq = false, .lookahead = true, .fw_vle = 1}, Jacobian::kTwin);
}
RoutineModel narrow() { return flash_harness({.first = 2, .last = 3}, Jacobian::kHandCoded); }
// Range words beyond the components (0 and 1e11): sizes, pattern and rows take the whole list.
RoutineModel beyond() { return flash_harness({.first = 0, .last = 100000000000}, Jacobian::kTwin); }
RoutineModel beyond_by_hand() { return flash_harness({.first = 0, .last = 100000000000}, Jacobian::kHandCoded); }

}  // namespace

QRORB_ROUTINE_HARNESS(FlashFreeWater, free_water, "flash/free_water.states");
QRORB_ROUTINE_HARNESS(FlashFreeWaterHandCoded, free_water_by_hand, "flash/free_water.states");
QRORB_ROUTINE_HARNESS(FlashLookAhead, lookahead, "flash/lookahead.states");
QRORB_ROUTINE_HARNESS(FlashNarrowHandCoded, narrow, "flash/narrow.states");
QRORB_ROUTINE_HARNESS(FlashRangeBeyondTheComponents, beyond, "flash/narrow.states");
QRORB_ROUTINE_HARNESS(FlashRangeBeyondTheComponentsHandCoded, beyond_by_hand, "flash/narrow.states");

}  // namespace qrorb::test
