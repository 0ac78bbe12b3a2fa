// The analyzer's composition, sum and ratio rows, written once on the I/O policy: the residual
// routine runs them on io::Plain, its derivative twin on io::Twin. Positions come from
// ANLZR_IDX as the layout walk left it; each substream is pointed at with KAV_ANLZRIDX1.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/io_policy.h"

namespace qrorb::anlzr {

using Int = std::int64_t;

// The passive arguments the rows read (names as the configuration reader fills them).
struct CompositionCall {
  std::string_view model;
  Int nss = 1;
  const Int* nc = nullptr;   // NSS + 1 words
  const Int* ids = nullptr;  // NCMAX x NSS
  Int ncmax = 0;
  const double* cmw = nullptr;   // NCMAX x NSS
  const double* csg = nullptr;   // NCMAX
  const double* clmv = nullptr;  // NCMAX x NSS
  const Int* gopt = nullptr;
  Int cunit = 0;
  double fcflow = 1.0;
  Int nsum = 0;
  const Int *sumnc = nullptr, *sumpos = nullptr;
  Int nratio = 0;
  const Int *ratnc = nullptr, *ratnum = nullptr, *ratpos = nullptr;
  Int lunmsg = 0;
  Int* ierr = nullptr;
};

// Writes the rows after `out`'s counter when CUNIT > 0 and returns true; returns false after
// the zero-specific-gravity box (IERR counted), with the rows written so far.
template <class Io>
bool composition_rows(const Io& io, io::Rows<Io>& out, const CompositionCall& c);

extern template bool composition_rows(const io::Plain&, io::Rows<io::Plain>&, const CompositionCall&);
extern template bool composition_rows(const io::Twin&, io::Rows<io::Twin>&, const CompositionCall&);

}  // namespace qrorb::anlzr
