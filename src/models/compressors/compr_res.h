// The compressor's residual body (KAV_COMPRRES and its twin): the instance's arguments gathered
// once, the rows written once on the I/O policy.
#pragma once

#include <string_view>

#include "models/compressors/compr_layout.h"
#include "models/compressors/compr_method_args.h"

namespace qrorb::compr {

template <class Io>
struct ResArgs {
  using Out = typename Io::Out;
  std::string_view model;
  Int* next = nullptr;  // in: 0 (the inlets are counted from the instance's first variable); out: last position
  Int* nrow = nullptr;  // rows written so far, advanced
  const double* hpar = nullptr;
  const double* refcond = nullptr;         // T divisor, P divisor, T factor, T offset, P offset
  LayoutArgs layout;                       // options, outlet phase, method words, records, inlet lists
  Out headc{}, effc{}, surgec{}, lossc{};  // effective coefficients, written
  const double *headc0 = nullptr, *effc0 = nullptr, *surgec0 = nullptr, *lossc0 = nullptr;
  io::Work<Io> w;
  const Int* iuser = nullptr;
  Int lun = 0;
  Int* ierr = nullptr;
};

void residuals(const io::Plain& io, const ResArgs<io::Plain>& a);
void residuals(const io::Twin& io, const ResArgs<io::Twin>& a);

// Boxes of a configuration the rows cannot follow; each counts one error.
void refuse_curve_table(Int unit, std::string_view model, std::string_view curve, Int* ierr);
void refuse_sections(Int unit, std::string_view model, Int npoint, Int* ierr);
void refuse_reference_state(Int unit, std::string_view model, Int* ierr);

}  // namespace qrorb::compr
