// The chain every model reader's harness drives, as a host would: the input read as the
// instance's configuration file (with the host's option words after a line "#WORDS", over the
// harness's own; or, for a model without a reader, as its option words), then (without a counted
// error) its sizes, its positions, its residuals at a generic state and its report, with the variables and residuals
// sized exactly as the sizes say and a guard value after each. Invariants: no sanitizer report; no stop of the run;
// every ERROR box a call writes is one it counts (a reading without a counted error writes none, and then sizes,
// positions and labels none; a reading the host refuses, kit::OptionError, is one the model cannot be laid out with);
// the sizes are non-negative and the last position placed is NVAR; the residual routine writes every row and nothing
// past them; the residual checks of residual_checks.h (RES a function of X alone, JAC's rows equal to RES's); neither
// the residuals nor the report write past the variables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "kit/families.h"
#include "residual_checks.h"

namespace qrorb::fuzz {

// The chain from the configuration on: made through the family table, then sizes, positions,
// residuals and report.
inline void instance_chain(const kit::Config& config, const ResidualOptions& checks = {true, false, false}) {
  kit::Int errors = 0;
  std::unique_ptr<kit::Instance> m;
  const std::int64_t before = error_boxes();
  try {
    m = kit::make(config, errors);
  } catch (const qrorb::host::RunStopped&) {
    FUZZ_CHECK(false);
  } catch (const kit::OptionError&) {
    return;  // the host refuses a configuration the model cannot be laid out with
  }
  if (errors != 0) return;  // a reader's boxes and its count need not match one to one
  FUZZ_CHECK(error_boxes() == before);
  const kit::Sizes s = m->sizes();
  FUZZ_CHECK(s.nvar >= 0 && s.neq >= 0 && s.nnz >= 0);
  if (s.nvar > 100000 || s.neq > 100000) return;  // a host would not lay out such an instance
  try {
    FUZZ_CHECK(m->last_position() == s.nvar);
    const auto labels = m->labels();
    FUZZ_CHECK(static_cast<kit::Int>(labels.size()) == s.nvar);
    FUZZ_CHECK(error_boxes() == before);  // sizes, positions and labels count nothing: they box nothing
    const std::vector<double> x = generic_state(labels);
    residual_checks(*m, x, s, checks);
    std::vector<double> xr = x;
    m->report(xr.data(), kMessageUnit);
    FUZZ_CHECK(xr.back() == kRowGuard);
  } catch (const qrorb::host::RunStopped&) {
    FUZZ_CHECK(false);
  }
}

// The input's host words: the lines after a line "#WORDS" ("NAME=value" each, blank lines
// skipped), over the harness's words; the text before is the configuration file. Words the host's
// parser refuses (no "=", a name given twice) are the host's refusal: false.
inline bool host_words(const std::uint8_t* data, std::size_t& size, const std::vector<std::string>& words,
                       kit::Options& options) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t at = all.rfind("#WORDS");
  std::vector<std::string> given;
  if (at != std::string_view::npos && (at == 0 || all[at - 1] == '\n')) {
    std::string line;
    for (std::size_t i = at + 6; i <= all.size(); ++i) {
      const char c = i < all.size() ? all[i] : '\n';
      if (c == '\n' || c == '\r') {
        if (!line.empty()) given.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    size = at;
  }
  try {
    options = kit::Options::parse(words).merge(kit::Options::parse(given));
  } catch (const kit::OptionError&) {
    return false;
  }
  return true;
}

inline void model_chain(const char* type, const std::uint8_t* data, std::size_t size,
                        const std::vector<std::string>& words = {}, bool (*fits)(const kit::Options&) = nullptr) {
  quiet_host();
  stream_model_host();
  kit::Options options;
  if (!host_words(data, size, words, options)) return;
  try {
    if (fits != nullptr && !fits(options)) return;  // a model a host would not lay out
  } catch (const kit::OptionError&) {
    return;
  }
  const InputFile input(data, size, "CFG", false);
  instance_chain(kit::Config{type, input.stem, input.directory, options});
}

// A model configured from option words alone: the input is its words ("NAME=value", separated by
// blanks or line ends) over the words given; words the parser refuses (no "=", a name given twice)
// are the host's refusal, and so are words `fits` refuses (a model a host would not lay out).
inline void words_chain(const char* type, const std::uint8_t* data, std::size_t size,
                        const std::vector<std::string>& words = {}, bool (*fits)(const kit::Options&) = nullptr) {
  quiet_host();
  stream_model_host();
  std::vector<std::string> given;
  std::string word;
  for (std::size_t i = 0; i <= size; ++i) {
    const char c = i < size ? static_cast<char>(data[i]) : ' ';
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      if (!word.empty()) given.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  kit::Config config{type, "FUZZ", "", {}};
  try {
    config.options = kit::Options::parse(words).merge(kit::Options::parse(given));
    if (fits != nullptr && !fits(config.options)) return;
  } catch (const kit::OptionError&) {
    return;
  }
  instance_chain(config);
}

}  // namespace qrorb::fuzz
