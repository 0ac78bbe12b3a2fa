#include "models/flash_point/flash_point_start.h"

#include <vector>

#include "models/common/config_reader.h"
#include "models/common/slot_common.h"
#include "models/flash_point/flash_point_rows.h"
#include "qrorb/flash_point.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"

namespace qrorb::flashpoint {

SlotStart start_slot(const SlotConfig& c, Int b, double* X) {
  Int err = 0;
  const Int pres = streams::internal_unit("PSIA", err), temp = streams::internal_unit("F", err);
  Int atm = 0, f = 0;
  KAV_EUCINDEX("ATM", &atm, &err, 3);
  KAV_EUCINDEX("F", &f, &err, 1);
  const double one = 1.0, f100 = 100.0, divisor = c.divisor;
  double p1 = 0.0, t = 0.0;
  KAV_EUCX(&atm, &pres, &one, &p1, &err);
  KAV_EUCX(&f, &temp, &f100, &t, &err);
  if (err != 0 || c.n < 1) return {err, false};
  const auto n = static_cast<std::size_t>(c.n);
  double constants = 0.0;
  bool follows_t = false;
  for (std::size_t i = 0; i < n; ++i) {
    follows_t = follows_t || (c.flag[i] == 1 && c.x[i] > 0.0);
    if (c.flag[i] != 0 && c.flag[i] != 1) constants += c.x[i] * method_constant(c.method) / divisor;
  }
  std::vector<double> y(c.x, c.x + n), kval(n), phil(n), phiv(n);
  // An iteration that ends without a flash point (its box is written) found no temperature that
  // meets the condition at the divisor either: the start then falls back to 100 F as below, and
  // counts the iteration's error beside its box (it had returned none, its caller reading success
  // beside an ERROR box).
  bool found = false;
  Int iteration_err = 0;
  if (follows_t && constants < 1.0) {
    const double t100 = t;
    KAV_FLASHPT(c.thermo_opt, c.x, y.data(), &t, &p1, c.coef, &c.method, c.flag, &divisor, kval.data(), phil.data(),
                phiv.data(), &c.n, c.cids, nullptr, &c.lun, &iteration_err);
    found = iteration_err == 0;
    if (!found) t = t100, y.assign(c.x, c.x + n);  // the failed iteration zeroes its vapour
  }
  const Int phase = 0;
  const slots::OptionCopy opt =
      slots::OptionCopy(c.thermo_opt).set(THERMO_OPT_LEVEL, 4).set(THERMO_OPT_FUGACITY, 1).set(THERMO_OPT_DIST_LAST, c.n);
  std::vector<double> res1(KAV_THERMO_RES_WORDS), res2(KAV_THERMO_RES_WORDS), dx(64);
  KAV_THERMO(opt.data(), &phase, &c.n, c.cids, c.x, y.data(), &t, &p1, res1.data(), res2.data(), phil.data(),
             phiv.data(), kval.data(), dx.data(), &err);
  if (err != 0) return {err + iteration_err, false};
  // D Q_i, the K-value before the divisor.
  std::vector<double> weight(n);
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    weight[i] = c.flag[i] == 0 ? 0.0 : c.flag[i] == 1 ? c.coef[i] * phil[i] / phiv[i] : method_constant(c.method);
    sum += c.x[i] * weight[i];
  }
  // Where no temperature meets the condition at the given divisor, the divisor that makes the
  // weighted sum one at 100 F: the rows then hold but for the vapour's fugacity coefficients, near
  // what a solve that holds the temperature finds, instead of a sum hundreds of times too large.
  const double d = found ? divisor : sum > 0.0 ? sum : divisor;
  auto at = [&](Int offset) -> double& { return X[b + offset - 1]; };
  at(0) = d, at(1) = t, at(2) = p1;
  for (std::size_t i = 0; i < n; ++i) {
    const auto k = static_cast<Int>(i);
    const double q = weight[i] / d;
    at(3 + k) = c.x[i] * q, at(3 + c.n + k) = phiv[i], at(3 + 2 * c.n + k) = phil[i], at(3 + 3 * c.n + k) = q;
  }
  return {err + iteration_err, true};
}

}  // namespace qrorb::flashpoint
