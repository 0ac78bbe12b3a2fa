// Composition values of a stream specification: normalising sum, flow basis, mole basis.
#include "models/streams/strm_composition.h"

#include <cmath>
#include <vector>

namespace qrorb::streams::strm {

double composition_abs_sum(qr_int n, const double* c) {
  double s = 0.0;
  for (qr_int j = 0; j < n; ++j) s += std::fabs(c[j]);
  return s;
}

qr_int flow_basis_of(qr_int code) {
  if (code < 1 || code > 12) return 0;
  static const qr_int kBasis[12] = {1, 1, 2, 2, 3, 3, 4, 4, 1, 2, 3, 4};
  return kBasis[code - 1];
}

void to_mole_basis(qr_int code, qr_int n, const double* mw, const double* sg, const double* lmv, double* c) {
  const qr_int basis = flow_basis_of(code);
  if (basis < 2 || n < 1) return;
  // A divisor of zero (a component without data) gives that component no weight.
  auto ratio = [](double a, double b) { return b != 0.0 ? a / b : 0.0; };
  std::vector<double> w(static_cast<std::size_t>(n));
  double total = 0.0;
  for (qr_int j = 0; j < n; ++j) {
    const double weight = basis == 2 ? ratio(1.0, mw[j]) : basis == 3 ? ratio(sg[j], mw[j]) : ratio(1.0, lmv[j]);
    w[static_cast<std::size_t>(j)] = c[j] * weight;
    total += w[static_cast<std::size_t>(j)];
  }
  if (total == 0.0) return;
  for (qr_int j = 0; j < n; ++j) c[j] = w[static_cast<std::size_t>(j)] / total;
}

}  // namespace qrorb::streams::strm
