// The component mapper's optional outlet-property rows over the first substream's outlet
// components: relative weight, mole and volume fractions, calculated MW and SG, molar- and
// volume-average boiling points, atom counts and the differences against the database values.
// Results only: none of them enters the balances. Included by the residual body (cmap_res.cpp).
#pragma once

#include "framework/io_policy.h"
#include "models/components/cmap_internal.h"

namespace qrorb::components::cmap {

template <class Io>
void property_rows(const Io& io, io::Rows<Io>& rows, const Call& c) {
  using T = typename Io::T;
  const qr_int* W = CMAP_IDX;
  auto at = [&](int word, qr_int k) { return io.at(W[word] + k - 1); };
  const qr_int m = c.m(1);
  auto mwi = [&](qr_int i) { return c.data(c.mwi, 1, i); };
  auto entries = [&](qr_int k) { return c.end(1, k) - c.first(1, k); };
  // Sum over the entries j of outlet k of term(j, i_j).
  auto over = [&](qr_int k, auto term) {
    T s(0.0);
    for (qr_int j = c.first(1, k); j < c.end(1, k); ++j) s = s + term(j, c.source(1, j));
    return s;
  };
  // An outlet property: the single source's value, the weighted sum over several, 0 for none.
  auto averaged = [&](qr_int k, int weights, auto value) {
    if (entries(k) == 1) return T(value(c.source(1, c.first(1, k))));
    return over(k, [&](qr_int j, qr_int i) { return at(weights, j) * value(i); });
  };
  const qr_int* w = c.opt;

  if (w[kRelW] > 0)
    for (qr_int k = 1; k <= m; ++k) {
      const qr_int n = entries(k);
      for (qr_int j = c.first(1, k); j < c.end(1, k); ++j) {
        const qr_int i = c.source(1, j), s = c.split(1, j);
        if (n == 1) {
          rows.next(at(CMAP_IDX_REL_W, j) - 1.0);
        } else if (c.relfac[k - 1] == 0) {
          rows.next(at(CMAP_IDX_REL_W, j) - 1.0 / static_cast<double>(n));
        } else {
          const T share = s != 0 ? at(CMAP_IDX_SPLIT, s) * at(CMAP_IDX_IN_CMASS, i) : at(CMAP_IDX_IN_CMASS, i);
          rows.next(at(CMAP_IDX_REL_W, j) * at(CMAP_IDX_OUT_CMASS, k) - share);
        }
      }
    }
  if (w[kRelM] > 0) {
    for (qr_int k = 1; k <= m; ++k)
      rows.next(at(CMAP_IDX_W_OVER_MW, k) - over(k, [&](qr_int j, qr_int i) { return at(CMAP_IDX_REL_W, j) / mwi(i); }));
    for (qr_int k = 1; k <= m; ++k)
      for (qr_int j = c.first(1, k); j < c.end(1, k); ++j) {
        if (entries(k) == 1)
          rows.next(at(CMAP_IDX_REL_M, j) - 1.0);
        else
          rows.next(at(CMAP_IDX_REL_W, j) -
                    at(CMAP_IDX_REL_M, j) * at(CMAP_IDX_W_OVER_MW, k) * mwi(c.source(1, j)));
      }
  }
  if (w[kMW] > 0)
    for (qr_int k = 1; k <= m; ++k) rows.next(at(CMAP_IDX_CALC_MW, k) - averaged(k, CMAP_IDX_REL_M, mwi));
  if (w[kSG] > 0)
    for (qr_int k = 1; k <= m; ++k) {
      // An outlet component fed by nothing keeps its own variable at 0 (1/SG has no value).
      if (entries(k) == 0) {
        rows.next(at(CMAP_IDX_CALC_SG, k));
        continue;
      }
      const T g = averaged(k, CMAP_IDX_REL_W, [&](qr_int i) { return 1.0 / c.data(c.sgi, 1, i); });
      rows.next(g * at(CMAP_IDX_CALC_SG, k) - 1.0);
    }
  if (w[kRelV] > 0)
    for (qr_int k = 1; k <= m; ++k)
      for (qr_int j = c.first(1, k); j < c.end(1, k); ++j) {
        const qr_int i = c.source(1, j);
        if (entries(k) == 1)
          rows.next(at(CMAP_IDX_REL_V, j) - 1.0);
        else
          rows.next(at(CMAP_IDX_REL_M, j) * at(CMAP_IDX_CALC_SG, k) * mwi(i) -
                    at(CMAP_IDX_REL_V, j) * at(CMAP_IDX_CALC_MW, k) * c.data(c.sgi, 1, i));
      }
  auto tbi = [&](qr_int i) { return c.data(c.tbi, 1, i); };
  if (w[kMABP] > 0)
    for (qr_int k = 1; k <= m; ++k) rows.next(at(CMAP_IDX_MABP, k) - averaged(k, CMAP_IDX_REL_M, tbi));
  if (w[kVABP] > 0)
    for (qr_int k = 1; k <= m; ++k) rows.next(at(CMAP_IDX_VABP, k) - averaged(k, CMAP_IDX_REL_V, tbi));
  if (w[kAtom] > 0) {
    qr_int r = 0;
    for (qr_int k = 1; k <= m; ++k)
      for (int a = 0; a < 5; ++a)
        if (c.flagged(k, a))
          rows.next(at(CMAP_IDX_ATOM, ++r) -
                    averaged(k, CMAP_IDX_REL_M, [&](qr_int i) { return c.atom(c.ai, i, a); }));
  }
  if (w[kDiff] <= 0) return;

  auto mwo = [&](qr_int k) { return c.data(c.mwo, 1, k); };
  const int db[3] = {kMW, kSG, kVABP};
  const double* data[3] = {c.mwo, c.sgo, c.tbo};
  const int calc[3] = {CMAP_IDX_CALC_MW, CMAP_IDX_CALC_SG, CMAP_IDX_VABP};
  for (int d = 0; d < 3; ++d)
    if (w[db[d]] > 0)
      for (qr_int k = 1; k <= m; ++k) rows.next(at(CMAP_IDX_DB_MW + d, k) - c.data(data[d], 1, k));
  // Calls f(k, a, r) for each flagged atom a of outlet k, r counting them from 1.
  auto each_atom = [&](auto f) {
    qr_int r = 0;
    for (qr_int k = 1; k <= m; ++k)
      for (int a = 0; a < 5; ++a)
        if (c.flagged(k, a)) f(k, a, ++r);
  };
  const bool atoms = w[kAtom] > 0;
  if (atoms) each_atom([&](qr_int k, int a, qr_int r) { rows.next(at(CMAP_IDX_DB_MW + 3, r) - c.atom(c.ao, k, a)); });
  for (int d = 0; d < 3; ++d)
    if (w[db[d]] > 0)
      for (qr_int k = 1; k <= m; ++k)
        rows.next(at(CMAP_IDX_DIFF_MW + d, k) - at(CMAP_IDX_DB_MW + d, k) + at(calc[d], k));
  if (!atoms) return;
  for (qr_int r = 1; r <= w[kAtom]; ++r)
    rows.next(at(CMAP_IDX_DIFF_MW + 3, r) - at(CMAP_IDX_DB_MW + 3, r) + at(CMAP_IDX_ATOM, r));
  each_atom([&](qr_int k, int a, qr_int r) {
    rows.next(at(CMAP_IDX_ATOM_MASS, r) -
              at(CMAP_IDX_OUT_CMASS, k) * c.aw[a] *
                  (c.atom(c.ao, k, a) / mwo(k) - at(CMAP_IDX_W_OVER_MW, k) * at(CMAP_IDX_ATOM, r)));
  });
  qr_int q = 0;
  for (int a = 0; a < 5; ++a) {
    if (!(c.atoms_all_len > a && c.atoms_all[a] == '*')) continue;
    T total(0.0);
    each_atom([&](qr_int, int b, qr_int r) {
      if (b == a) total = total + at(CMAP_IDX_ATOM_MASS, r);
    });
    rows.next(at(CMAP_IDX_ATOM_TOTAL, ++q) - total);
  }
}

}  // namespace qrorb::components::cmap
