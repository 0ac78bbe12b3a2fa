// The pump's option words through its instance, as a host hands them to a model without a reader:
// one "NAME=value" word a line (forms, curve tables, flags, factors), then its sizes, its positions,
// its residuals at a generic state (the curve routines with them), its twin and its report.
// Invariants: no sanitizer report; no stop of the run; the host refuses words the pump cannot be
// laid out with (kit::OptionError); the last position placed is NVAR; the residual routine writes
// every row unless it counted an error, nothing past them, and reads no variable past NVAR; without
// an error the twin's values are the residual routine's; the report writes nothing past the variables.
#include "option_words_chain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrorb::fuzz::option_words_chain("PUMP", data, size, {}, false, true);
  return 0;
}
