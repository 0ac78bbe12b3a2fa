// The chain a model without a configuration file is fuzzed through: the input's lines as its
// option words ("NAME=value" each, blank lines skipped), over defaults the harness gives, then its
// sizes, positions, residuals at a generic state and report, with the variables and residuals
// sized exactly as the sizes say and a guard value after each.
// Invariants: no sanitizer report (no read past a curve table the words give); no stop of the run;
// the sizes are non-negative and the last position placed is NVAR; the residual routine writes
// nothing past its rows and, when it counts no error, writes every row; the report writes nothing
// past the variables. With box_per_error, the residual routine writes an ERROR box for each error
// it counts (at least as many boxes as errors: an embedded block may box what it does not count,
// e.g. a chemistry class code it replaces). With twin_matches, the twin's values equal the
// residual routine's whenever the residual routine counts no error.
#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "kit/families.h"

namespace qrorb::fuzz {

inline void option_words_chain(const char* type, const std::uint8_t* data, std::size_t size,
                               const std::vector<std::string>& defaults, bool box_per_error = false,
                               bool twin_matches = false) {
  constexpr double kGuard = -7.125e101;
  quiet_host();
  stream_model_host();
  std::vector<std::string> words;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(in, line) && words.size() < 64;)
    if (!line.empty()) words.push_back(line);
  std::unique_ptr<kit::Instance> m;
  kit::Int errors = 0;
  try {
    kit::Options o = kit::Options::parse(defaults);
    o.merge(kit::Options::parse(words));
    m = kit::make({type, "FUZZ", "", o}, errors);
  } catch (const qrorb::host::RunStopped&) {
    FUZZ_CHECK(false);
  } catch (const kit::OptionError&) {
    return;  // the host refuses words it cannot hand the model
  } catch (const std::runtime_error&) {
    return;  // a value that is no number, or out of range
  }
  const kit::Sizes s = m->sizes();
  FUZZ_CHECK(s.nvar >= 0 && s.neq >= 0 && s.nnz >= 0);
  if (s.nvar > 100000 || s.neq > 100000) return;  // a host would not lay out such an instance
  try {
    FUZZ_CHECK(m->last_position() == s.nvar);
    const auto labels = m->labels();
    FUZZ_CHECK(static_cast<kit::Int>(labels.size()) == s.nvar);
    std::vector<double> x(static_cast<std::size_t>(s.nvar) + 1), f(static_cast<std::size_t>(s.neq) + 1, kGuard);
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
      const std::string& l = labels[i];
      const bool t = l.ends_with(".T"), p = l.ends_with(".P");
      x[i] = t ? 150.0 : p ? 60.0 : 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1), 1.0);
    }
    x.back() = kGuard;
    const std::int64_t boxes_before = error_boxes();
    const kit::Int counted = m->residuals(x.data(), f.data());
    FUZZ_CHECK(f.back() == kGuard && x.back() == kGuard);
    if (box_per_error) FUZZ_CHECK(error_boxes() - boxes_before >= counted);
    if (counted == 0)
      for (std::size_t i = 0; i + 1 < f.size(); ++i) FUZZ_CHECK(f[i] != kGuard);
    if (twin_matches && counted == 0) {
      std::vector<double> gx(x.size(), 0.0), g(f.size(), 0.0), f2(f.size(), kGuard);
      m->twin(1, x.data(), gx.data(), 1, f2.data(), g.data(), 1);
      for (std::size_t i = 0; i + 1 < f.size(); ++i)
        FUZZ_CHECK(f2[i] == f[i] || (std::isnan(f2[i]) && std::isnan(f[i])));
    }
    m->report(x.data(), kMessageUnit);
    FUZZ_CHECK(x.back() == kGuard);
  } catch (const qrorb::host::RunStopped&) {
    FUZZ_CHECK(false);
  }
}

}  // namespace qrorb::fuzz
