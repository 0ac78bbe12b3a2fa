#include "models/hydraulics/phase_rows.h"

#include <string>

#include "framework/box.h"
#include "qrorb_common/text_field.h"

namespace qrorb::hydraulics {

void property_failure(const PhaseCall& c) {
  box::framed(c.msgunit, box::kError,
              {"  Error from KAV_THERMO in model " + std::string(text::rtrim(c.model)) + ".",
               "  The most likely cause is corrupted data caused", "  by a custom model.",
               "  Check that your models are configured properly."});
  *c.ierr += 1;
}

}  // namespace qrorb::hydraulics
