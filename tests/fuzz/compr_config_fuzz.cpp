// The compressor's option words through its instance, as a host hands them to a model without a
// reader: one "NAME=value" word a line (curve records with their tables or table words, methods,
// modes, work streams), then its sizes, its positions, its residuals at a generic state (the curves
// reading their tables from WKS_PLEX) and its twin.
// Invariants: no sanitizer report; no stop of the run; the host refuses words the compressor cannot
// be laid out with (kit::OptionError); the last position placed is NVAR; the residual routine
// writes every row unless it counted an error, nothing past them, and reads no variable past NVAR;
// without an error the twin's values are the residual routine's.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "kit/families.h"

using namespace qrorb::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr double kGuard = -7.125e101;
  quiet_host();
  stream_model_host();
  std::vector<std::string> words;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) words.push_back(line);
  std::unique_ptr<qrorb::kit::Instance> m;
  qrorb::kit::Int errors = 0;
  try {
    m = qrorb::kit::make({"COMPR", "C1", "", qrorb::kit::Options::parse(words)}, errors);
  } catch (const qrorb::kit::OptionError&) {
    return 0;
  } catch (const std::runtime_error&) {
    return 0;  // a value that is no number
  }
  const qrorb::kit::Sizes s = m->sizes();
  FUZZ_CHECK(s.nvar >= 0 && s.neq >= 0 && s.nnz >= 0);
  if (s.nvar > 20000 || s.neq > 20000) return 0;
  try {
    FUZZ_CHECK(m->last_position() == s.nvar);
    const auto labels = m->labels();
    FUZZ_CHECK(static_cast<qrorb::kit::Int>(labels.size()) == s.nvar);
    std::vector<double> x(static_cast<std::size_t>(s.nvar) + 1), f(static_cast<std::size_t>(s.neq) + 1, kGuard);
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
      const std::string& l = labels[i];
      const bool t = l.ends_with(".T"), p = l.ends_with(".P");
      x[i] = t ? 150.0 : p ? 60.0 : 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1), 1.0);
    }
    x.back() = kGuard;
    // A curve table outside the work array, or a property call that counted an error, leaves its
    // value as it was; every row is written all the same, but only a clean call is compared.
    const bool clean = m->residuals(x.data(), f.data()) == 0;
    if (clean)
      for (std::size_t i = 0; i + 1 < f.size(); ++i) FUZZ_CHECK(f[i] != kGuard);
    FUZZ_CHECK(f.back() == kGuard);
    std::vector<double> gx(x.size(), 0.0), g(f.size(), 0.0), f2(f.size(), kGuard);
    m->twin(1, x.data(), gx.data(), 1, f2.data(), g.data(), 1);
    for (std::size_t i = 0; clean && i + 1 < f.size(); ++i)
      FUZZ_CHECK(f2[i] == f[i] || (std::isnan(f2[i]) && std::isnan(f[i])));
  } catch (const qrorb::host::RunStopped&) {
    FUZZ_CHECK(false);
  }
  return 0;
}
