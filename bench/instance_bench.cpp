#include "instance_bench.h"

#include <algorithm>

namespace qrorb::bench {

InstanceBench::InstanceBench(const kit::Config& config, std::vector<double> state) {
  instance = kit::make(config, errors);
  const kit::Sizes s = instance->sizes();
  x = std::move(state);
  if (x.empty()) {
    const auto labels = instance->labels();
    auto ends = [](const std::string& l, const std::string& t) {
      return l.size() >= t.size() && l.compare(l.size() - t.size(), t.size(), t) == 0;
    };
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const std::string& l = labels[i];
      x.push_back(ends(l, ".T") || ends(l, "TEMP")   ? 100.0
                  : ends(l, ".P") || ends(l, "PRES") ? 200.0
                                                     : 0.05 + 0.1 * static_cast<double>((i * 7) % 11) / 11.0);
    }
  }
  f.assign(static_cast<std::size_t>(s.neq), 0.0);
  std::vector<std::pair<kit::Int, kit::Int>> entries;
  if (instance->has_pattern()) {
    errors += instance->pattern(entries);
  } else {
    entries = instance->probed_structure(x, errors);
  }
  pattern = kit::Pattern::coloured(s.neq, s.nvar, entries);
  values.assign(pattern.columns.size(), 0.0);
  work.assign(static_cast<std::size_t>(std::max<kit::Int>(instance->work_need(pattern.ndir), 1)), 0.0);
}

void InstanceBench::jacobian() {
  errors += instance->jacobian(x.data(), f.data(), values.data(), pattern, work.data(),
                               static_cast<kit::Int>(work.size()));
}

host::Differences InstanceBench::differences() {
  kit::Instance& m = *instance;
  return host::central_differences([&m](std::span<const double> at,
                                        std::span<double> out) { return m.residuals(at.data(), out.data()); },
                                   x, f.size());
}

}  // namespace qrorb::bench
