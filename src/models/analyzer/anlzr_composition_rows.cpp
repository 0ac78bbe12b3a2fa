// Composition blocks per substream in the chosen basis (mole, mass, liquid volume, standard
// liquid volume; fractions, percents or flows), their totals, and the component sums and ratios
// over block 1 of substream 1.
#include "models/analyzer/anlzr_composition_rows.h"

#include <algorithm>
#include <string>

#include "models/analyzer/anlzr_positions.h"
#include "models/analyzer/anlzr_res_boxes.h"
#include "qrorb/anlzr.h"
#include "startup/mixture_io.h"

namespace qrorb::anlzr {
namespace {

enum class Basis { kNone, kMole, kMass, kLiquidVolume, kStdVolume };

Basis block1_basis(Int cunit) {
  switch (cunit) {
    case 1:
    case 2:
    case 7:
    case 11:
    case 12:
    case 14: return Basis::kMole;
    case 3:
    case 4:
    case 8:
    case 13: return Basis::kMass;
    case 5:
    case 6:
    case 9: return Basis::kLiquidVolume;
    case 10: return Basis::kStdVolume;
    default: return Basis::kNone;
  }
}

// Sum of c_m over the listed positions of block 1 of substream 1; a position outside the
// substream's components (the reader stores 0 for a name not in the stream) adds nothing.
template <class Io>
typename Io::T listed_sum(const Io& io, const Int* list, Int count, Int n1) {
  typename Io::T s = 0.0;
  for (Int m = 0; m < count; ++m)
    if (list[m] >= 1 && list[m] <= n1) s += io.at(layout_pos(ANLZR_IDX_COMP1) + list[m] - 1);
  return s;
}

// The n rows of one block (first value at ANLZR_IDX word `first`) on a per-component weight w:
// x_i S w_i - c_i D B, with S the block's total, D the basis' mixture value (1 for moles) and
// B the substream's composition total.
template <class Io, class W>
void block_rows(const Io& io, io::Rows<Io>& out, Int n, int first, const typename Io::T& total,
                const typename Io::T& d, const typename Io::T& b, W&& weight) {
  const Int x0 = layout_pos(ANLZR_IDX_SS_COMP), c0 = layout_pos(first);
  for (Int i = 1; i <= n; ++i) out.next(io.at(x0 + i - 1) * total * weight(i) - io.at(c0 + i - 1) * d * b);
}

}  // namespace

template <class Io>
bool composition_rows(const Io& io, io::Rows<Io>& out, const CompositionCall& c) {
  using T = typename Io::T;
  if (c.cunit <= 0) return true;
  const Basis basis = block1_basis(c.cunit);
  for (Int k = 1; k <= c.nss; ++k) {
    const Int zero = 0;
    KAV_ANLZRIDX1(&k, c.gopt, &c.cunit, &c.nss, &zero, c.nc);
    const Int n = c.nc[k - 1];
    const Int* ids = c.ids + (k - 1) * c.ncmax;
    const double* cmw = c.cmw + (k - 1) * c.ncmax;
    const double* clmv = c.clmv + (k - 1) * c.ncmax;
    const Int x0 = layout_pos(ANLZR_IDX_SS_COMP);
    const T b = io.at(layout_pos(ANLZR_IDX_XSUM) + k - 1), s1 = io.at(layout_pos(ANLZR_IDX_SS_COMP1_TOT));
    const T mw = io.at(layout_pos(ANLZR_IDX_MW) + k - 1);
    auto std_volume = [&] { return startup::mixture_stdmvol(io, n, ids, layout_pos(ANLZR_IDX_CUR_COMP)); };

    if (basis == Basis::kLiquidVolume) {
      // Every gravity is checked before any row of the substream is written.
      for (Int i = 1; i <= n; ++i)
        if (c.csg[i - 1] == 0.0) {
          zero_gravity_box(c.model, c.lunmsg, *c.ierr, i);
          return false;
        }
      T sx = 0.0, v = 0.0;
      for (Int i = 1; i <= n; ++i) {
        const T x = io.at(x0 + i - 1);
        sx += x;
        v += x * cmw[i - 1] / c.csg[i - 1];
      }
      const Int c0 = layout_pos(ANLZR_IDX_SS_COMP1);
      for (Int i = 1; i <= n; ++i)
        out.next(io.at(x0 + i - 1) * (sx * s1) * cmw[i - 1] - io.at(c0 + i - 1) * (v * b) * c.csg[i - 1]);
    } else if (basis == Basis::kMole) {
      block_rows(io, out, n, ANLZR_IDX_SS_COMP1, s1, T(1.0), b, [](Int) { return 1.0; });
    } else if (basis == Basis::kMass) {
      block_rows(io, out, n, ANLZR_IDX_SS_COMP1, s1, mw, b, [&](Int i) { return cmw[i - 1]; });
    } else if (basis == Basis::kStdVolume) {
      block_rows(io, out, n, ANLZR_IDX_SS_COMP1, s1, std_volume(), b, [&](Int i) { return clmv[i - 1]; });
    }

    T total = s1;
    for (Int i = 1; i <= n; ++i) total -= io.at(layout_pos(ANLZR_IDX_SS_COMP1) + i - 1);
    out.next(total);

    if (n >= 1) {
      if (c.cunit == 11 || c.cunit == 14)
        block_rows(io, out, n, ANLZR_IDX_SS_COMP2, io.at(layout_pos(ANLZR_IDX_SS_COMP2_TOT)), mw, b,
                   [&](Int i) { return cmw[i - 1]; });
      if (c.cunit == 12 || c.cunit == 13)
        block_rows(io, out, n, ANLZR_IDX_SS_COMP2, io.at(layout_pos(ANLZR_IDX_SS_COMP2_TOT)), std_volume(), b,
                   [&](Int i) { return clmv[i - 1]; });
      if (c.cunit == 14)
        block_rows(io, out, n, ANLZR_IDX_SS_COMP3, io.at(layout_pos(ANLZR_IDX_SS_COMP3_TOT)), std_volume(), b,
                   [&](Int i) { return clmv[i - 1]; });
    }

    const int flow_word = c.cunit == 7 ? ANLZR_IDX_SS_F : c.cunit == 8 ? ANLZR_IDX_SS_MASSF : ANLZR_IDX_SS_VOLF;
    if (c.cunit >= 7 && c.cunit <= 9) out.next(s1 - c.fcflow * io.at(layout_pos(flow_word)));
  }

  const Int n1 = c.nc[0];
  const Int* list = c.sumpos;
  for (Int j = 0; j < c.nsum; ++j) {
    out.next(io.at(layout_pos(ANLZR_IDX_SUMS) + j) - listed_sum(io, list, c.sumnc[j], n1));
    list += std::max<Int>(c.sumnc[j], 0);
  }
  list = c.ratpos;
  for (Int j = 0; j < c.nratio; ++j) {
    const Int count = std::max<Int>(c.ratnc[j], 0), num = std::clamp<Int>(c.ratnum[j], 0, count);
    const T numerator = c.ratnum[j] <= 0 ? T(1.0) : listed_sum(io, list, num, n1);
    const T denominator = listed_sum(io, list + num, count - num, n1);
    out.next(io.at(layout_pos(ANLZR_IDX_RATIOS) + j) * denominator - numerator);
    list += count;
  }
  return true;
}

template bool composition_rows(const io::Plain&, io::Rows<io::Plain>&, const CompositionCall&);
template bool composition_rows(const io::Twin&, io::Rows<io::Twin>&, const CompositionCall&);

}  // namespace qrorb::anlzr
