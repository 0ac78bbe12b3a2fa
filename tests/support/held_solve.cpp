#include "support/held_solve.h"

#include <utility>

#include "kit/held_words.h"

namespace qrorb::test {

host::NewtonResult solve_held(kit::Flowsheet& sheet, kit::Member& m, const std::vector<std::string>& held) {
  auto stacked = sheet.stack({&m});
  kit::apply_held_words(m.labels, held, stacked.system.fixed);
  std::vector<double> x = stacked.x;
  const host::NewtonResult r = host::solve_newton(stacked.system, x);
  sheet.scatter(stacked, x);
  return r;
}

host::NewtonResult solve_held(std::unique_ptr<kit::Instance> instance, std::vector<double>& x,
                              const std::vector<std::string>& held) {
  kit::Flowsheet sheet;
  kit::Member& m = sheet.add(std::move(instance));
  m.x = x;
  const host::NewtonResult r = solve_held(sheet, m, held);
  x = m.x;
  return r;
}

}  // namespace qrorb::test
