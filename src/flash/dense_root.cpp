#include "flash/dense_root.h"

#include <cstddef>

#include "flash/wilson_k.h"
#include "qrorb/components.h"
#include "qrorb/option_words.h"

namespace qrorb::flashinit {

std::optional<bool> dense_root(const std::int64_t* opt, const std::vector<std::int64_t>& ids,
                               const std::vector<double>& z, double mvol) {
  double vc = 0.0, total = 0.0;
  for (std::size_t i = 0; i < z.size() && i < ids.size(); ++i) {
    if (!(z[i] > 0.0)) continue;
    if (ids[i] < 1 || ids[i] > KAV_MAXCOMP_SLOTS) return std::nullopt;
    const double c = KAV_CRITPROP[4][static_cast<std::size_t>(ids[i] - 1)];
    if (!(c > 0.0)) return std::nullopt;
    vc += z[i] * c, total += z[i];
  }
  if (!(total > 0.0) || !(mvol > 0.0)) return std::nullopt;
  std::int64_t err = 0;
  const double v = to_internal(opt, THERMO_OPT_VOL_UNIT, "FT3/LBMOL", mvol, err);
  if (err != 0 || !(v > 0.0)) return std::nullopt;
  return v < vc / total;
}

}  // namespace qrorb::flashinit
