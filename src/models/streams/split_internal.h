// The stream splitter's pieces shared between its entry points: the shape of an instance (flow
// words, totals, specifications per outlet), which codes carry a specification variable, and the
// residual body's passive arguments and its two runs.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "models/common/model_io.h"
#include "models/common/substreams.h"
#include "qrorb/export.h"
#include "qrorb/option_words.h"
#include "qrorb/split.h"

namespace qrorb::streams::split {

// Whether a specification code carries a variable: 2, the group codes 4, 8, 12, 16 and the
// piecewise pairs 5/6, 9/10, 13/14, 17/18. Codes 1, 3, 7, 11, 15, 19 and every code outside 1 to
// 19 carry none.
inline bool has_variable(qr_int c) {
  switch (c) {
    case 2:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
    case 10:
    case 12:
    case 13:
    case 14:
    case 16:
    case 17:
    case 18: return true;
    default: return false;
  }
}
inline bool is_group(qr_int c) { return c == 4 || c == 8 || c == 12 || c == 16; }

// The outlet a processing-order entry (SPECORD) names: its magnitude, the sign marking a code-2
// outlet that adds nothing to the running sums. Taken unsigned, so that the most negative entry a
// host can hand in has one too (it names no outlet).
inline std::uint64_t order_outlet(qr_int entry) {
  const auto u = static_cast<std::uint64_t>(entry);
  return entry < 0 ? 0 - u : u;
}
inline bool is_piecewise(qr_int c) {
  return c == 5 || c == 6 || c == 9 || c == 10 || c == 13 || c == 14 || c == 17 || c == 18;
}

// The options of an instance that fix its layout.
struct Shape {
  qr_int nss = 0, nout = 0;
  const qr_int* ncomp = nullptr;
  bool vol = false, stdv = false, ratio = false, perss = false;
  const qr_int* speccode = nullptr;

  Shape(qr_int nss_, qr_int nout_, const qr_int* ncomp_, qr_int volunit, const qr_int* gen_opt,
        const qr_int* split_opt, const qr_int* speccode_)
      : nss(nss_ < 0 ? 0 : nss_),
        nout(nout_ < 0 ? 0 : nout_),
        ncomp(ncomp_),
        vol(volunit >= 1),
        stdv(volunit >= 1 && gen_opt[GEN_OPT_STD_VOLUME] == 1),
        ratio(split_opt[SPLIT_OPT_RATIO] == 1),
        perss(split_opt[SPLIT_OPT_PERSS] == 1),
        speccode(speccode_) {}

  // Flow words per outlet substream (mass, volume, standard volume) and outlet totals.
  qr_int flow_words() const { return 1 + (vol ? 1 : 0) + (stdv ? 1 : 0); }
  qr_int totals() const { return nss >= 2 ? flow_words() + 1 : 0; }
  qr_int nspec() const { return perss ? nss : 1; }
  qr_int count(qr_int s) const { return ncomp[s - 1]; }
  // Components of the inlet's solid block (0: none).
  qr_int solid() const { return ncomp[nss] > 0 ? ncomp[nss] : 0; }
  // Code of specification j of outlet o.
  qr_int code(qr_int o, qr_int j) const { return perss ? speccode[(o - 1) * nss + (j - 1)] : speccode[o - 1]; }
  // Specification variables of outlet o.
  qr_int spec_vars(qr_int o) const {
    qr_int n = 0;
    for (qr_int j = 1; j <= nspec(); ++j) n += has_variable(code(o, j)) ? 1 : 0;
    return n;
  }
};

using models::stream_length;

// The totals flags (SPLIT_IDX words 0 to 3) of an instance.
void set_flags(const Shape& s);

// The residual routine's passive arguments, gathered once from its C arguments (MODEL, NSS ..
// SPECORD, the message unit and the error counter; QRORB_SPLIT_CALL_ARGS names them as the entry
// points do).
struct Call {
  Shape s;
  const qr_int *nss, *ssrec, *nout, *ncomp, *ids, *inncomp, *inids, *ldc;
  qr_int* thermo_opt;
  const qr_int* volunit;
  double massfac, volfac;
  const qr_int *gen_opt, *split_opt, *speccode, *specgrp, *grpn, *grpfirst, *grpcomp, *grppos, *specord;
  std::string_view model;
  qr_int msgunit;
  qr_int* ierr;

  void place(qr_int o, qr_int k) const {
    KAV_SPLITIDX1(&o, &k, nss, ssrec, ncomp, volunit, gen_opt, split_opt, speccode);
  }
  const qr_int* ids_of(qr_int k) const { return ids + (k - 1) * *ldc; }
};
Call call_of(const char* model, const qr_int* nss, const qr_int* ssrec, const qr_int* nout, const qr_int* ncomp,
             const qr_int* ids, const qr_int* inncomp, const qr_int* inids, const qr_int* ldc, qr_int* thermo_opt,
             const qr_int* volunit, const double* massfac, const double* volfac, const qr_int* gen_opt,
             const qr_int* split_opt, const qr_int* speccode, const qr_int* specgrp, const qr_int* grpn,
             const qr_int* grpfirst, const qr_int* grpcomp, const qr_int* grppos, const qr_int* specord,
             const qr_int* msgunit, qr_int* ierr, qr_len model_len);

#define QRORB_SPLIT_CALL_ARGS                                                                              \
  model, nss, ssrec, nout, ncomp, ids, inncomp, inids, ldc, thermo_opt, volunit, massfac, volfac, gen_opt, \
      split_opt, speccode, specgrp, grpn, grpfirst, grpcomp, grppos, specord, msgunit, ierr, model_len

// The rows' entries (row, variable) from the layout, over every piece of a row, without the
// inlet-mixing block's rows (the instance with inlets mixed in front has no pattern of its own);
// returns the rows walked.
qr_int pattern(const Call& c, std::vector<std::pair<qr_int, qr_int>>& entries);

// The residual rows on the base policy and on the twin's. The property work space is in the order
// liquid, vapour, water.
void residuals(const io::Plain& io, const Work<io::Plain>& w, const Call& c);
void residuals(const io::Twin& io, const Work<io::Twin>& w, const Call& c);

}  // namespace qrorb::streams::split
