// The flash block's rows in the form the host's setting "SPAR" asks for, from any caller's
// template: into a sink, or into the F of a residual body on its I/O policy.
#pragma once

#include "flash/flash_block.h"
#include "flash/flash_rows.h"
#include "flash/flash_structural.h"

namespace qrorb::flash {

template <class T, class Sink>
void rows(const Block<T>& b, Sink& out) {
  if (structure_asked())
    structural(b, out);
  else
    residuals(b, out);
}

template <class Io>
void rows(const Io& io, const Block<typename Io::T>& b) {
  struct Sink {
    const Io& io;
    void put(Int row, const typename Io::T& v) { io.put(row, v); }
  } sink{io};
  rows(b, sink);
}

}  // namespace qrorb::flash
