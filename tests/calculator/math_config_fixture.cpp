/*
 * Sizes the output arrays of one configuration read from the chosen limits, hands them to
 * KAV_MATHCFG and decodes the fixed-width text that comes back. The constructor fills the arrays
 * that depend on a limit with a guard value and adds kGuards extra elements at the end of each.
 * read passes that storage on with the limits, and guards_intact then tells whether the tails
 * still hold their fill.
 */
#include "calculator/math_config.h"

#include <algorithm>

namespace qrorb::test {
namespace {

// An all-blank field gives npos, and npos + 1 wraps to 0, so the result is empty.
std::string trimmed(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

template <class V>
bool tail_is(const V& v, std::size_t used, typename V::value_type guard) {
  return std::all_of(v.begin() + static_cast<std::ptrdiff_t>(used), v.end(), [&](auto e) { return e == guard; });
}

}  // namespace

MathConfig::MathConfig(MathLimits l) : lim(l) {
  // A negative limit counts as 0, which leaves an array of guards alone.
  const auto ops = static_cast<std::size_t>(std::max<qr_int>(lim.maxops, 0));
  const auto g = static_cast<std::size_t>(kGuards);
  nopvar.assign(ops + g, kGuard);
  optype.assign(ops + g, kGuard);
  conn.assign(3 * static_cast<std::size_t>(std::max<qr_int>(lim.maxconn, 0)) + g, kGuard);
  instr.assign(3 * static_cast<std::size_t>(std::max<qr_int>(lim.maxinstr, 0)) + g, kGuard);
  gen.assign(kNopt, -9);
  vardesc.assign(ops * static_cast<std::size_t>(std::max<qr_int>(lim.maxvars, 0)) * kVarLen + g, '#');
  resdesc.assign(ops * kResLen + g, '#');
  opdesc.assign(ops * kOpLen + g, '#');
}

void MathConfig::read(const std::string& folder, const std::string& model, qr_int rawconn) {
  const qr_int nopt = kNopt, extra = 0;
  KAV_MATHCFG(folder.data(), model.data(), title.data(), &nops, nopvar.data(), optype.data(), &nconn, conn.data(),
              vardesc.data(), resdesc.data(), opdesc.data(), instr.data(), &ninstr, &lim.maxops, &lim.maxvars,
              &lim.maxconn, &lim.maxinstr, &rawconn, repfmt.data(), gen.data(), &nopt, &nvar, &neqn, &nnz, &extra,
              &kMessageUnit, &ierr, static_cast<qr_len>(folder.size()), static_cast<qr_len>(model.size()),
              static_cast<qr_len>(title.size()), kVarLen, kResLen, kOpLen, static_cast<qr_len>(repfmt.size()));
}

std::string MathConfig::var_text(qr_int i, qr_int k) const {
  // The operation index runs fastest: with maxops 10, variable 3 of operation 1 starts at (0 + 2 *
  // 10) * 30 = 600.
  return trimmed(vardesc.substr(static_cast<std::size_t>(((i - 1) + (k - 1) * lim.maxops) * kVarLen), kVarLen));
}
std::string MathConfig::res_text(qr_int i) const {
  return trimmed(resdesc.substr(static_cast<std::size_t>((i - 1) * kResLen), kResLen));
}
std::string MathConfig::op_text(qr_int i) const {
  return trimmed(opdesc.substr(static_cast<std::size_t>((i - 1) * kOpLen), kOpLen));
}

bool MathConfig::guards_intact() const {
  const auto g = static_cast<std::size_t>(kGuards);
  return tail_is(nopvar, nopvar.size() - g, kGuard) && tail_is(optype, optype.size() - g, kGuard) &&
         tail_is(conn, conn.size() - g, kGuard) && tail_is(instr, instr.size() - g, kGuard) &&
         tail_is(vardesc, vardesc.size() - g, '#') && tail_is(resdesc, resdesc.size() - g, '#') &&
         tail_is(opdesc, opdesc.size() - g, '#');
}

}  // namespace qrorb::test
