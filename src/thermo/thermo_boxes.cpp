#include "thermo/thermo_boxes.h"

#include <vector>

#include "framework/box.h"

namespace qrorb::thermo {

std::string reading_line(std::string_view model) {
  return "  Reading " + box::quoted(model) + " configuration file.";
}

void config_error(std::int64_t unit, std::string_view model, std::initializer_list<std::string> lines) {
  std::vector<std::string> text{reading_line(model), ""};
  text.insert(text.end(), lines.begin(), lines.end());
  box::framed(unit, box::kError, text);
}

}  // namespace qrorb::thermo
