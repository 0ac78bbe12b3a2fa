#include "support/held_solve.h"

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

}  // namespace qrorb::test
