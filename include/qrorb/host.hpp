// The host-side API of the platform stand-in: what a host (qrorb-run, a test) uses to set up
// the environment the library runs in. The model library itself never calls this API.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "qrorb/export.h"

namespace qrorb::host {

// ---- settings by name (integer, text, real); names compare with trailing blanks ignored
QRORB_API void set_int(std::string_view name, std::int64_t value);
QRORB_API void set_text(std::string_view name, std::string_view value);
QRORB_API void set_real(std::string_view name, double value);
QRORB_API void clear_settings();

// ---- answers to questions (KAV_CHARANS): the stand-in never waits for a user
// Every later question gets this answer, until clear_answer() (then each question's default answer).
QRORB_API void set_answer(std::string_view answer);
QRORB_API void clear_answer();

// ---- numbered output units
// Binds a unit to an in-memory buffer (replacing any earlier binding); what is written is kept.
QRORB_API void bind_buffer(std::int64_t unit);
// Binds a unit to a file, truncated (or appended to); returns false when it cannot be opened.
QRORB_API bool bind_file(std::int64_t unit, const std::string& path, bool append = false);
// Text written so far to a buffer-bound unit (empty for others).
QRORB_API std::string captured(std::int64_t unit);
QRORB_API void clear_captured(std::int64_t unit);
QRORB_API void unbind(std::int64_t unit);
// Unbinds every unit and closes every file.
QRORB_API void reset_units();

// ---- the orderly stop of the run
// Thrown by the stop handler that tests install, so a stop can be observed without ending the process.
struct RunStopped : std::runtime_error {
  explicit RunStopped(const std::string& code) : std::runtime_error("run stopped: " + code), stop_code(code) {}
  std::string stop_code;
};
// Installs a handler called with the stop code in place of ending the process; empty restores the default.
QRORB_API void set_stop_handler(std::function<void(std::string_view)> handler);

}  // namespace qrorb::host
