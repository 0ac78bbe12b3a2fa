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
  const std::string shown = code == framework::kNoCode ? "not a number" : std::to_string(code);
  box::model_error(c.msgunit, c.model,
                   {" The " + std::string(type) + " " + shown + " " + std::string(codes) + ".",
                    " Its " + std::string(rows) + " written as 0."});
  *c.ierr += 1;
}

}  // namespace qrorb::hydraulics
