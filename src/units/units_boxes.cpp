#include "units/units_boxes.h"

#include <string>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "qrorb/kavlink.h"

namespace qrorb::units {
namespace {

std::int64_t message_unit() { return KAV_INT("ERR", 3); }

// The model being processed, quoted as the boxes show it.
std::string quoted_model() {
  char name[16];
  KAV_CHAR(name, sizeof name, "MDL", 3);
  return box::quoted(std::string_view(name, sizeof name));
}

}  // namespace

void sort_stack_box() {
  box::framed(message_unit(), kUnitsErrorBanner,
              {"  Sorting engineering units during initialization.", "  Maximum stack size exceeded.",
               "  Contact Quillmark for assistance."});
}

void cannot_convert_box(std::string_view from_key, std::string_view to_key) {
  box::framed(message_unit(), kUnitsErrorBanner,
              {"  Converting engineering units in model " + quoted_model() + ".",
               "  Cannot convert " + box::quoted(from_key) + " to " + box::quoted(to_key) + "."});
}

void corrupted_class_box(std::int64_t unit_class, std::string_view from_key) {
  box::framed(message_unit(), kUnitsErrorBanner,
              {"  The engineering unit class of \"" + fmt::int_field(unit_class, 3) + "\" for input ",
               "  units \"" + std::string(from_key) + "\" in model " + quoted_model() + " has been corrupted", "",
               "  Contact Quillmark for assistance."});
}

void invalid_units_box(std::string_view name) {
  box::framed(message_unit(), kUnitsErrorBanner,
              {"  Invalid units (" + box::shown(name) + ") in model " + quoted_model() + "."});
}

void compound_invalid_entry_box(std::int64_t unit, std::int64_t n, std::int64_t index, std::int64_t unit_number) {
  const std::string which = n == 1 ? std::string("  Input unit index 1 is invalid (=")
                                   : "  Input unit index " + fmt::int_field(index, 3) + " is invalid (=";
  box::framed(unit, box::kError,
              {"  Calculating conversion factors model " + quoted_model() + ".", "",
               which + fmt::int_field(unit_number, 4) + ")."});
}

void compound_zero_factor_box(std::int64_t unit, std::int64_t index) {
  box::framed(unit, box::kError,
              {"  Calculating conversion factors model " + quoted_model() + ".", "",
               "  The calculated conversion factor was zero for ",
               "  for conversion index " + fmt::int_field(index, 3) + ".",
               "  This error should never occur with valid indices.", "  Contact Quillmark for assistance."});
}

}  // namespace qrorb::units
