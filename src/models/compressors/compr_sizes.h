// Counts the compressor's size routine adds block by block (variables, equations, nonzeros).
#pragma once

#include <cstdint>

namespace qrorb::compr {

using Int = std::int64_t;

struct Sizes {
  Int nvar = 0, neq = 0, nnz = 0;
  Sizes& operator+=(const Sizes& o) {
    nvar += o.nvar;
    neq += o.neq;
    nnz += o.nnz;
    return *this;
  }
};

}  // namespace qrorb::compr
