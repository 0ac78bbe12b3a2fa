/*
 * Lays the caller's text between the heading and the fixed advice and hands the lines to the
 * shared box writer. `what` goes in unchanged, so it must bring its own indentation.
 */
#include "models/drives/corrupted_data_box.h"

#include "framework/box.h"

namespace qrorb::drives {

void corrupted_data_box(std::int64_t unit, const std::string& what) {
  box::indented(unit, {"", std::string(box::kError), "", what, "  The most likely cause is corrupted data caused",
                       "  by a custom model.", "  Check that your models are configured properly.", "",
                       std::string(box::kClose)});
}

}  // namespace qrorb::drives
