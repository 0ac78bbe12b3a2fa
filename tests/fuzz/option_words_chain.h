// The chain a model without a configuration file is fuzzed through: the input's lines as its
// option words ("NAME=value" each, blank lines skipped), over defaults the harness gives, then its
// sizes, positions, residuals at a generic state and report, with the variables and residuals
// sized exactly as the sizes say and a guard value after each.
// Invariants: no sanitizer report (no read past a curve table the words give); no stop of the run;
// every ERROR box the configuration, a residual, twin or Jacobian call writes is one it counts; the sizes are
// non-negative and the last position placed is NVAR; the residual routine writes nothing past its
// rows and, when it counts no error, writes every row; the residual checks of residual_checks.h (RES a function of X
// alone, JAC's rows equal to RES's); the report writes nothing past the variables. With box_per_error, the residual
// routine writes an ERROR box for each error it counts. With twin_matches, the twin's values equal the residual
// routine's whenever the residual routine counts no error.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "kit/families.h"
#include "residual_checks.h"

namespace qrorb::fuzz {

inline void option_words_chain(const char* type, const std::uint8_t* data, std::size_t size,
                               const std::vector<std::string>& defaults, bool box_per_error = false,
                               bool twin_matches = false,
                               bool (*left_out)(const std::string&, const kit::Options&) = nullptr) {
  quiet_host();
  stream_model_host();
  std::vector<std::string> words;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(in, line) && words.size() < 64;)
    if (!line.empty()) words.push_back(line);
  std::unique_ptr<kit::Instance> m;
  kit::Int errors = 0;
  const std::int64_t before = error_boxes();
  try {
    kit::Options o = kit::Options::parse(defaults);
    o.merge(kit::Options::parse(words));
    // Read from a copy of its own: the words the instance leaves unread stay so.
    if (left_out != nullptr && left_out(type, kit::Options::parse(o.words()))) return;
    m = kit::make({type, "FUZZ", "", o}, errors);
  } catch (const qrorb::host::RunStopped&) {
    FUZZ_CHECK(false);
  } catch (const kit::OptionError&) {
    return;  // the host refuses words it cannot hand the model
  } catch (const std::runtime_error&) {
    return;  // a value that is no number, or out of range
  }
  // The embedded flash block's refusals boxed while the model was sized are the configuration's
  // errors, one for each box.
  FUZZ_CHECK(error_boxes() - before == errors);
  if (m == nullptr) return;
  const kit::Sizes s = m->sizes();
  FUZZ_CHECK(s.nvar >= 0 && s.neq >= 0 && s.nnz >= 0);
  if (s.nvar > 100000 || s.neq > 100000) return;  // a host would not lay out such an instance
  try {
    FUZZ_CHECK(m->last_position() == s.nvar);
    const auto labels = m->labels();
    FUZZ_CHECK(static_cast<kit::Int>(labels.size()) == s.nvar);
    const std::vector<double> x = generic_state(labels);
    residual_checks(*m, x, s, ResidualOptions{false, box_per_error, twin_matches});
    std::vector<double> xr = x;
    m->report(xr.data(), kMessageUnit);
    FUZZ_CHECK(xr.back() == kRowGuard);
  } catch (const qrorb::host::RunStopped&) {
    FUZZ_CHECK(false);
  }
}

}  // namespace qrorb::fuzz
