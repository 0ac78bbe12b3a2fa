/*
 * Reports failures for the tray and packed-column models and lists which variables their shared
 * rows read. Both reporters print a box on the call's message unit and add one to the caller's
 * error count, leaving it to the caller to stop or go on. The read lists mirror the rows written
 * by the phase_rows template, so the two must change together.
 */
#include "models/hydraulics/phase_rows.h"

#include <string>

#include "framework/box.h"
#include "framework/nearest_code.h"
#include "qrorb_common/text_field.h"

namespace qrorb::hydraulics {

void property_failure(const PhaseCall& c) {
  box::framed(c.msgunit, box::kError,
              {"  Error from KAV_THERMO in model " + std::string(text::rtrim(c.model)) + ".",
               "  The most likely cause is corrupted data caused", "  by a custom model.",
               "  Check that your models are configured properly."});
  *c.ierr += 1;
}

void unknown_type(const PhaseCall& c, Int code, std::string_view type, std::string_view codes,
                  std::string_view rows) {
  // A value that is not a number has no integer code, so the box says so in words.
  const std::string shown = code == framework::kNoCode ? "not a number" : std::to_string(code);
  box::model_error(c.msgunit, c.model,
                   {" The " + std::string(type) + " " + shown + " " + std::string(codes) + ".",
                    " Its " + std::string(rows) + " written as 0."});
  *c.ierr += 1;
}

std::vector<std::vector<Int>> phase_row_reads(Int nc) {
  const StreamBlocks b{nc};
  // A phase's temperature, pressure and composition, with the row's own slot first.
  auto state = [&](Int own, Int first, bool temperature) {
    std::vector<Int> v = {own};
    // For NC = 2 the liquid block starts at 8, so this adds 9 and 10, and the loop below adds
    // fractions 13 and 14. Flow, enthalpy and volume at offsets 0, 3 and 4 are left out.
    if (temperature) v.push_back(first + 1), v.push_back(first + 2);
    for (Int i = 0; i < nc; ++i) v.push_back(first + 5 + i);
    return v;
  };
  const Int vap = b.vapour(1), liq = b.liquid(1);
  return {state(b.slot(kVapH), vap, true),
          state(b.slot(kVapVolP), vap, true),
          state(b.slot(kVapMw), vap, false),
          {b.slot(kVapDensP), b.slot(kVapVolP), b.slot(kVapMw)},
          state(b.slot(kLiqH), liq, true),
          state(b.slot(kLiqVolP), liq, true),
          state(b.slot(kLiqMw), liq, false),
          {b.slot(kLiqVolP), b.slot(kLiqDensP), b.slot(kLiqMw)},
          state(b.slot(kLiqViscP), liq, true),
          state(b.slot(kLiqSurftP), liq, true),
          {b.vapour(4), b.slot(kVapH), b.slot(kVapHOffset)},
          {b.vapour(5), b.slot(kVapVolP), b.slot(kVapVolOffset)},
          {b.liquid(4), b.slot(kLiqH), b.slot(kLiqHOffset)},
          {b.liquid(5), b.slot(kLiqVolP), b.slot(kLiqVolOffset)}};
}

}  // namespace qrorb::hydraulics
