// Residual templates of the stream models: one body for the base routine (double) and its
// derivative twin (ad::Fwd). A model writes its rows once, as a template on an Io:
//
//   template <class Io> void rows(Io& io, ...) {
//     streams::Rows<Io> out{io, row};            // row holds the last row written
//     out.next(io.at(a) - io.at(b));             // next row
//     const qr_int h = out.skip();               // a row left for a later block
//   }
//
// PlainIo reads X and writes F; TwinIo reads X with its derivative columns and writes each row's
// g_p_ derivatives beside its value. The property call, the molecular weight and the standard
// molar volume go through the Io, so the twin calls the twins of those routines.
#pragma once

#include <cstdint>

#include "framework/active.h"
#include "framework/fwd.h"
#include "framework/twin.h"
#include "qrorb/export.h"

namespace qrorb::streams {

using twin::Active;
using twin::ActiveOut;

// The property work space a stream model's residual routine receives: records, fugacity
// coefficients of the liquid (0), vapour (1) and water (2) slots, K-values, the derivative slot
// and the chemistry scratch.
struct PlainWork {
  double* rec[3] = {};
  double* phi[3] = {};
  double* kval = nullptr;
  double* dslot = nullptr;
  double* chem = nullptr;
};
struct TwinWork {
  ActiveOut rec[3], phi[3], kval, chem;
  double* dslot = nullptr;
};

enum Slot : int { kLiquid = 0, kVapour = 1, kWater = 2 };

struct PlainIo {
  using T = double;
  const double* x = nullptr;
  double* f = nullptr;
  PlainWork w;

  T at(qr_int pos) const { return x[pos - 1]; }
  void put(qr_int r, const T& v) const { f[r - 1] = v; }
  // Molecular weight and standard liquid molar volume of n components whose fractions sit at
  // positions pos .. pos + n - 1.
  T mw(qr_int n, const qr_int* ids, qr_int pos) const;
  T stdmvol(qr_int n, const qr_int* ids, qr_int pos) const;
  // The property call at the composition, temperature and pressure positions given (the same
  // composition for both records); errors counted in ierr.
  void thermo(qr_int* thermo_opt, qr_int code, qr_int n, const qr_int* ids, qr_int comp, qr_int t, qr_int p,
              qr_int& ierr) const;
  // Word `word` (1-based) of the record of a slot.
  T rec(int slot, int word) const { return w.rec[slot][word - 1]; }
};

struct TwinIo {
  using T = ad::Fwd;
  Active x;
  ActiveOut f;
  TwinWork w;

  T at(qr_int pos) const { return twin::in(x.v, x.d, x.ld, pos); }
  void put(qr_int r, const T& v) const { twin::out(v, f.v, f.d, f.ld, r); }
  T mw(qr_int n, const qr_int* ids, qr_int pos) const;
  T stdmvol(qr_int n, const qr_int* ids, qr_int pos) const;
  void thermo(qr_int* thermo_opt, qr_int code, qr_int n, const qr_int* ids, qr_int comp, qr_int t, qr_int p,
              qr_int& ierr) const;
  T rec(int slot, int word) const { return twin::in(w.rec[slot].v, w.rec[slot].d, w.rec[slot].ld, word); }
};

inline double value_of(double v) { return v; }
inline double value_of(const ad::Fwd& v) { return v.v; }

// Rows on one counter that holds the last row written.
template <class Io>
struct Rows {
  const Io& io;
  qr_int& row;
  void next(const typename Io::T& v) { io.put(++row, v); }
  // Advances past a row that a later block writes; returns its number.
  qr_int skip() { return ++row; }
  // Writes a row reserved earlier.
  void at(qr_int r, const typename Io::T& v) const { io.put(r, v); }
};

}  // namespace qrorb::streams
