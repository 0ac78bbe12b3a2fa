// One evaluation of a property-set block by the user-property library: the state it is taken
// at, the set's values (and, on request, their partial derivatives), and how its values map
// onto the block's rows. Shared by the residual routine and its derivative twin.
#pragma once

#include <cstdint>
#include <type_traits>

#include "models/propset/propset_count.h"

namespace qrorb::propset {

using Int = std::int64_t;

// The block's arguments as the residual routine receives them.
struct BlockArgs {
  const double* tstrm;
  const double* pstrm;
  Int nc;
  const Int* ids;
  const double* z;
  const char* psname;  // 16 characters
  const char* prname;  // two 8-character words
  const char* basis;   // 8 characters
  const double* tset;
  const double* pset;
  const Int* phase;
  const void* host[5];  // handed to the library as its arguments 16, 35, 34, 36 and 37
  const double* ptval;
  const double* fstrm;
  const Int* thermo_opt;
  const void* host26;  // handed to the library as its argument 7
  Int* pserr;
};

// The derivative twin's part of an evaluation. Once the set's contents are known, WKS_PPRIV
// word 5 holds `priv_word5` until the library's value call has returned; in between the
// derivative arrays are taken, the property's dependency flags asked (into `flags`), and the value
// call requests the derivatives they name.
struct DerivativeRequest {
  double priv_word5 = 1e-6;
  Flags flags;
};

// What one evaluation leaves for the rows; the arrays live until the callback returns.
struct Evaluated {
  Int nval = 0;  // component entries (after the stream's list replaced them), 0 = none
  const Int* cent = nullptr;
  Int npoint = 0, found = 0;
  const double* vals = nullptr;
  const double *dvdt = nullptr, *dvdp = nullptr, *dvdx = nullptr, *dvdf = nullptr;
  Int ncp = 0;                 // components handed to the library
  const Int* pkpos = nullptr;  // their positions in the block's list, from 1
  double inv_sum = 0;          // 1 / the sum of |Z| over them, 0 when that sum is 0
  bool t_from_stream = false, p_from_stream = false;
};

// Evaluates the block (with derivatives when `derivatives` is given, the values alone when it is
// null) and calls rows(e) before the scratch arrays are given back. Returns false when the work
// array had no room (the allocator has written its box; no row is written).
bool evaluate(const BlockArgs& a, DerivativeRequest* derivatives, void (*rows)(const Evaluated&, void*),
              void* context);
template <class Rows>
bool evaluate(const BlockArgs& a, DerivativeRequest* derivatives, Rows&& rows) {
  return evaluate(
      a, derivatives, [](const Evaluated& e, void* c) { (*static_cast<Rows*>(c))(e); }, &rows);
}

// One row: the value's variable minus the library's value (on doubles, or on the forward-mode
// type with the value's derivatives chained from the library's partials).
template <class S>
S value_row(const S& x, const S& value) {
  return x - value;
}

// The rows of an evaluation: for row i (from 0) of the block, the value index v (from 0) it
// reads; returns the row count and calls each(i, v) for each row.
template <class Each>
Int for_each_row(const Evaluated& e, const Int* ids, Int nc, Each&& each) {
  if (e.nval != 0) {
    Int n = 0;
    for (Int o = 0; o < e.nval; ++o) {
      bool in_stream = false;
      for (Int j = 0; j < nc && !in_stream; ++j) in_stream = ids[j] == e.cent[o];
      if (in_stream) each(n++, o);
    }
    return n;
  }
  const Int nv = e.npoint > e.found ? e.npoint : e.found;
  const Int d = e.npoint > 1 ? e.npoint : 0;
  for (Int i = 0; i < nv; ++i) each(i, d + i);
  return nv;
}

}  // namespace qrorb::propset
