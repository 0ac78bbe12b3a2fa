/*
 * Lays out a MathArrays as the flat arguments of KAV_MATHRES and G_KAV_MATHRES and calls them.
 * Both calls build the instruction words afresh and return the error argument as the callee leaves
 * it. The derivative call seeds every variable with its own direction, so one call yields the
 * whole Jacobian.
 */
#include "calculator/math_instance.h"

#include "models/calculator/calculator_twins.h"

namespace qrorb::test {

qr_int MathArrays::nvar() const {
  qr_int n = 0;
  for (qr_int v : nopvar) n += v + 1;
  return n;
}

std::vector<qr_int> MathArrays::instr_words() const {
  const qr_int ld = leading();
  std::vector<qr_int> w(static_cast<std::size_t>(3 * ld), 0);
  // Words are stored column by column. Instructions beyond a smaller ld are left out, and unused
  // words stay 0.
  for (std::size_t i = 0; i < instr.size() && i < static_cast<std::size_t>(ld); ++i)
    for (std::size_t c = 0; c < 3; ++c) w[i + c * static_cast<std::size_t>(ld)] = instr[i][c];
  return w;
}

qr_int MathArrays::residuals(const std::vector<double>& x, std::vector<double>& f, qr_int ierr) const {
  const qr_int nops = this->nops(), nconn = this->nconn(), ninstr = count(), ld = leading();
  const auto w = instr_words();
  KAV_MATHRES(x.data(), f.data(), &nops, nopvar.data(), optype.data(), &nconn, conn.data(), w.data(), &ninstr, &ld,
              nullptr, &ierr);
  return ierr;
}

qr_int MathArrays::twin(const std::vector<double>& x, std::vector<double>& f, std::vector<double>& jac,
                        qr_int ierr) const {
  const qr_int nops = this->nops(), nconn = this->nconn(), ninstr = count(), ld = leading();
  const qr_int n = nvar(), m = neqn(), g_p = n;
  const auto w = instr_words();
  std::vector<double> gx(static_cast<std::size_t>(n * n), 0.0), gf(static_cast<std::size_t>(n * m), 0.0);
  // An identity seed: direction v follows variable v alone.
  for (qr_int v = 0; v < n; ++v) gx[static_cast<std::size_t>(v * n + v)] = 1.0;
  const qr_int gen[40] = {};
  G_KAV_MATHRES(&g_p, x.data(), gx.data(), &n, f.data(), gf.data(), &n, &nops, nopvar.data(), optype.data(), &nconn,
                conn.data(), w.data(), &ninstr, &ld, gen, &ierr);
  jac.assign(static_cast<std::size_t>(m * n), 0.0);
  // Directions run fastest in gf, so row i starts at i * n and the index is already row-major.
  for (qr_int i = 0; i < m; ++i)
    for (qr_int v = 0; v < n; ++v) jac[static_cast<std::size_t>(i * n + v)] = gf[static_cast<std::size_t>(i * n + v)];
  return ierr;
}

}  // namespace qrorb::test
