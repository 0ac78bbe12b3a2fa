// What the compressor's method blocks share: the residual body's policy and property work space,
// the instance's positions (COMPR_IDX), options and outlet phase description. X(k) is the
// variable at the position COMPR_IDX word k holds.
#pragma once

#include "framework/inquiries.h"
#include "framework/io_policy.h"
#include "models/compressors/compr_flash_blocks.h"
#include "qrorb/compr.h"
#include "qrorb/option_words.h"

namespace qrorb::compr {

template <class Io>
struct MethodArgs {
  using T = typename Io::T;

  explicit MethodArgs(const Io& policy) : io(policy) {}

  const Io& io;
  io::Work<Io> w;  // RES1 liquid slot, RES2 vapour slot, RES3 third slot
  Int* topt = nullptr;
  const Int* gen_opt = nullptr;
  PhaseState out;  // the outlet's phase code, free-water index, chemistry flag and record
  Int method = 0, mode = 0, kopt = 0, npoint = 1;
  Int nc = 0;
  const Int* comps = nullptr;
  const double* hpar = nullptr;  // unit factors of the path-section method
  Int* ierr = nullptr;           // the call's error count: each refusal of a flash block counts here
  const Int* idx = COMPR_IDX;

  Int p(int word) const { return idx[word - 1]; }
  T X(int word) const { return io.at(p(word)); }
  // Expansion form of the pressure difference and the head curve: any non-zero MODE.
  bool expansion() const { return mode != 0; }
  // Expansion form of the efficiency relations (isentropic and mechanical): METHOD 3 as well.
  bool efficiency_expansion() const { return method == 3 || expansion(); }
  bool outlet_true() const { return inquiry::is_true_chemistry(out.phase, out.chem); }
  bool outlet_flash() const { return inquiry::is_flash(out.phase, out.water, out.chem); }
  PhaseState inlet() const {
    return {gen_opt[GEN_OPT_MIX_PHASE], gen_opt[GEN_OPT_MIX_FREE_WATER], gen_opt[GEN_OPT_MIX_CHEM],
            gen_opt[GEN_OPT_MIX_CHEM_RECORD]};
  }
};

}  // namespace qrorb::compr
