// A calculator instance read through KAV_MATHCFG into arrays of chosen limits, each array followed
// by guard words that no call may touch.
#pragma once

#include <string>
#include <vector>

#include "qrorb/calculator.h"
#include "support/host_fixture.h"

namespace qrorb::test {

struct MathLimits {
  qr_int maxops = 10, maxvars = 5, maxconn = 4, maxinstr = 6;
};

struct MathConfig {
  static constexpr qr_int kGuard = -424242, kNopt = 64, kGuards = 3;
  static constexpr qr_len kVarLen = 30, kResLen = 30, kOpLen = 65;
  MathLimits lim;
  std::string title = std::string(40, ' '), repfmt = std::string(8, ' ');
  std::vector<qr_int> nopvar, optype, conn, instr, gen;
  std::string vardesc, resdesc, opdesc;
  qr_int nops = -9, nconn = -9, ninstr = -9, nvar = -9, neqn = -9, nnz = -9, ierr = -9;

  explicit MathConfig(MathLimits l = {});
  // KAV_MATHCFG on MODEL.CFG in the folder.
  void read(const std::string& folder, const std::string& model, qr_int rawconn = 0);

  // Element accessors, 1-based, as the arrays lie.
  qr_int instr_word(qr_int i, qr_int c) const {
    return instr[static_cast<std::size_t>((i - 1) + (c - 1) * lim.maxinstr)];
  }
  qr_int conn_word(qr_int r, qr_int j) const { return conn[static_cast<std::size_t>((r - 1) + 3 * (j - 1))]; }
  std::string var_text(qr_int i, qr_int k) const;
  std::string res_text(qr_int i) const;
  std::string op_text(qr_int i) const;
  // Whether every guard word after the arrays is intact.
  bool guards_intact() const;
};

}  // namespace qrorb::test
