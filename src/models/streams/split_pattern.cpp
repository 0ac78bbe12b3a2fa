// The stream splitter's pattern from its layout: each row's entries, in the order its residual
// rows are written, taken over every piece a row has. The flow specifications (codes 5, 6, 9, 10,
// 13, 14, 17, 18) switch between the outlet's flow against its SPEC, against all that is left or
// nothing: their rows hold the SPEC, the inlet's and the outlet's totals and the totals of the
// outlets handled before, whichever piece a state takes.
#include <set>

#include "models/streams/split_internal.h"
#include "qrorb/option_words.h"

namespace qrorb::streams::split {
namespace {

// Collects the entries row by row, each (row, variable) once.
class PatternEntries {
 public:
  explicit PatternEntries(std::vector<std::pair<qr_int, qr_int>>& out) : out_(out) { out_.clear(); }
  qr_int next() { return ++row_; }
  void add(qr_int row, qr_int var) {
    if (var >= 1 && seen_.insert({row, var}).second) out_.emplace_back(row, var);
  }
  qr_int rows() const { return row_; }

 private:
  std::vector<std::pair<qr_int, qr_int>>& out_;
  std::set<std::pair<qr_int, qr_int>> seen_;
  qr_int row_ = 0;
};

const qr_int* PW = SPLIT_IDX;  // the positions the layout routines place

void short_pattern(const Call& c, PatternEntries& e) {
  const qr_int n = c.gen_opt[GEN_OPT_MIX_INLETS], nout = c.s.nout;
  qr_int M = 1;
  if (n >= 2) {
    const qr_int r = e.next();
    for (qr_int i = 1; i <= n + 1; ++i) e.add(r, i);
    M = n + 1;
  }
  if (c.s.ratio) {
    for (qr_int i = 1; i <= nout; ++i) {
      const qr_int r = e.next();
      for (qr_int v : {M + 2 * i - 1, M + 2 * i, M}) e.add(r, v);
    }
    const qr_int r = e.next();
    for (qr_int i = 1; i <= nout; ++i) e.add(r, M + 2 * i);
  } else {
    const qr_int r = e.next();
    for (qr_int i = 0; i <= nout; ++i) e.add(r, M + i);
  }
}

// The entries of a group row beyond its SPEC: each entry's inlet mole fraction and the outlet's
// molar flow of its substream. Code 16 reads its SPEC alone and its row is counted as the other
// group codes' rows are: the entries are there, with derivative 0.
void group_pattern(const Call& c, qr_int o, qr_int j, qr_int r, PatternEntries& e) {
  const Shape& s = c.s;
  const auto entries = [&](qr_int first, qr_int q, qr_int k) {
    c.place(o, k);
    for (qr_int g = first; g < first + q; ++g) {
      const qr_int pos = c.grppos[g - 1];
      if (pos >= 1 && pos <= s.count(k)) e.add(r, PW[SPLIT_IDX_IN_COMP] + pos - 1);
    }
    e.add(r, PW[SPLIT_IDX_OUT_MOLE]);
  };
  if (!s.perss) {
    const qr_int g = c.specgrp[o - 1];
    if (g < 1) return;
    qr_int first = c.grpfirst[g - 1];
    for (qr_int k = 1; k <= s.nss; ++k) {
      const qr_int q = c.grpn[s.nss * (g - 1) + (k - 1)];
      if (q <= 0) continue;
      entries(first, q, k);
      first += q;
    }
  } else {
    const qr_int g = c.specgrp[(o - 1) * s.nss + (j - 1)];
    if (g >= 1 && c.grpn[g - 1] > 0) entries(c.grpfirst[g - 1], c.grpn[g - 1], j);
  }
  c.place(o, j);
}

// The inlet's solid block: fraction, flow, state, properties at the solid's own state, mole
// fractions against the mixed substream's and their sum.
void solid_pattern(const Call& c, PatternEntries& e) {
  const Shape& s = c.s;
  const qr_int ns = s.solid();
  const qr_int* sid = c.ids + s.nss * *c.ldc;
  const auto listed = [&](qr_int j) {
    for (qr_int m = 1; m <= s.count(1); ++m)
      if (c.ids[m - 1] == sid[j - 1]) return m;
    return qr_int{0};
  };
  const qr_int frac = PW[SPLIT_IDX_SOL_FRAC], mole = PW[SPLIT_IDX_SOL_MOLE], comp = PW[SPLIT_IDX_SOL_COMP];
  qr_int r = e.next();
  e.add(r, frac);
  for (qr_int j = 1; j <= ns; ++j)
    if (listed(j) > 0) e.add(r, PW[SPLIT_IDX_IN1_COMP] + listed(j) - 1);
  r = e.next();
  for (qr_int v : {mole, PW[SPLIT_IDX_IN1_MOLE], frac}) e.add(r, v);
  for (int k = 1; k <= 2; ++k) {
    r = e.next();
    e.add(r, mole + k), e.add(r, PW[SPLIT_IDX_IN1_MOLE] + k);
  }
  for (int k = 3; k <= 4; ++k) {
    r = e.next();
    for (qr_int v : {mole + k, PW[SPLIT_IDX_SOL_TEMP], PW[SPLIT_IDX_SOL_PRES]}) e.add(r, v);
    for (qr_int j = 0; j < ns; ++j) e.add(r, comp + j);
  }
  for (qr_int j = 1; j <= ns; ++j) {
    r = e.next();
    if (listed(j) > 0) e.add(r, PW[SPLIT_IDX_IN1_COMP] + listed(j) - 1);
    e.add(r, frac), e.add(r, comp + j - 1);
  }
  r = e.next();
  e.add(r, PW[SPLIT_IDX_SOL_SUM]);
  for (qr_int j = 0; j < ns; ++j) e.add(r, comp + j);
}

}  // namespace

qr_int pattern(const Call& c, std::vector<std::pair<qr_int, qr_int>>& out) {
  PatternEntries e(out);
  if (c.split_opt[SPLIT_OPT_FLOWONLY] != 0) {
    short_pattern(c, e);
    return e.rows();
  }
  const Shape& s = c.s;
  qr_int next = 0;
  KAV_SPLITIDX(&next, c.nss, c.ssrec, c.nout, c.ncomp, c.inncomp, c.inids, c.ldc, c.thermo_opt, c.gen_opt, nullptr,
               c.split_opt, c.speccode);
  const int first_flag = SPLIT_IDX_TOTMASS_ON;

  // Inlet totals: the total, each substream's molar flow and, for mass and standard volume, its
  // mole fractions; for volume its molar volume.
  for (int t = 0; t < 4; ++t) {
    if (PW[first_flag + t] == 0) continue;
    const qr_int r = e.next();
    e.add(r, PW[SPLIT_IDX_IN_TOTMASS + t]);
    for (qr_int k = 1; k <= s.nss; ++k) {
      c.place(0, k);
      e.add(r, PW[SPLIT_IDX_IN_MOLE]);
      if (t == 1) e.add(r, PW[SPLIT_IDX_IN_MVOL]);
      if (t == 0 || t == 2)
        for (qr_int m = 0; m < s.count(k); ++m) e.add(r, PW[SPLIT_IDX_IN_COMP] + m);
    }
  }

  const bool multi = s.nss > 1;
  const bool has[4] = {true, s.vol, s.stdv, true};
  // The outlets whose rows are written, in that order, with their processing-order entries.
  std::vector<std::pair<qr_int, qr_int>> handled;
  for (qr_int i = 1; i <= s.nout; ++i) {
    const std::uint64_t named = order_outlet(c.specord[i - 1]);
    if (named < 1 || named > static_cast<std::uint64_t>(s.nout)) continue;
    const auto o = static_cast<qr_int>(named);
    bool again = false;
    for (const auto& h : handled) again = again || h.second == o;
    if (again) continue;
    qr_int trow[4] = {0, 0, 0, 0};
    if (multi)
      for (int t = 0; t < 4; ++t)
        if (has[t]) trow[t] = e.next();
    for (qr_int k = 1; k <= s.nss; ++k) {
      c.place(o, k);
      if (multi)
        for (int t = 0; t < 4; ++t)
          if (has[t]) e.add(trow[t], PW[SPLIT_IDX_OUT_TOTMASS + t]), e.add(trow[t], PW[SPLIT_IDX_OUT_MASS + t]);
      const qr_int mole = PW[SPLIT_IDX_OUT_MOLE], in_comp = PW[SPLIT_IDX_IN_COMP];
      qr_int r = e.next();
      e.add(r, PW[SPLIT_IDX_OUT_MASS]), e.add(r, mole);
      for (qr_int m = 0; m < s.count(k); ++m) e.add(r, in_comp + m);
      if (s.vol) {
        r = e.next();
        for (qr_int v : {PW[SPLIT_IDX_OUT_VOLU], mole, PW[SPLIT_IDX_OUT_MVOL]}) e.add(r, v);
      }
      if (s.stdv) {
        r = e.next();
        e.add(r, PW[SPLIT_IDX_OUT_STDV]), e.add(r, mole);
        for (qr_int m = 0; m < s.count(k); ++m) e.add(r, in_comp + m);
      }
      if (s.ratio) {
        r = e.next();
        for (qr_int v : {mole, PW[SPLIT_IDX_IN_MOLE], PW[SPLIT_IDX_OUT_FRAC]}) e.add(r, v);
      }
      for (int t = 1; t < 5; ++t) {
        r = e.next();
        e.add(r, mole + t), e.add(r, PW[SPLIT_IDX_IN_MOLE] + t);
      }
      for (qr_int m = 0; m < s.count(k); ++m) {
        r = e.next();
        e.add(r, PW[SPLIT_IDX_OUT_COMP] + m), e.add(r, in_comp + m);
      }
    }

    for (qr_int j = 1; j <= s.nspec(); ++j) {
      const qr_int code = s.code(o, j);
      if (!has_variable(code)) continue;
      if (s.perss) c.place(o, j);
      const qr_int r = e.next();
      e.add(r, PW[SPLIT_IDX_OUT_SPEC]);
      if (code == 2) {
        // The outlet's share of what the outlets handled before it and counted leave.
        e.add(r, PW[SPLIT_IDX_OUT_TOTMOLE]), e.add(r, PW[SPLIT_IDX_IN_TOTMOLE]);
        for (const auto& [entry, b] : handled) {
          if (!(entry > 0 || c.speccode[b - 1] != 2)) continue;
          c.place(b, 0);
          e.add(r, PW[SPLIT_IDX_OUT_TOTMOLE]);
        }
      } else if (is_group(code)) {
        group_pattern(c, o, j, r, e);
      } else if (is_piecewise(code)) {
        const int t = code <= 6 ? 0 : code <= 10 ? 3 : code <= 14 ? 2 : 1;
        e.add(r, PW[SPLIT_IDX_OUT_TOTMASS + t]), e.add(r, PW[SPLIT_IDX_IN_TOTMASS + t]);
        // The total of every outlet handled before, as the count holds them: the pieces read the
        // running sum of those that add to it against SPEC or the inlet's total (a code-2 outlet
        // with a negative order entry adds nothing; its entry stays 0).
        for (const auto& h : handled) {
          c.place(h.second, 0);
          e.add(r, PW[SPLIT_IDX_OUT_TOTMASS + t]);
        }
      }
      c.place(o, s.perss ? j : s.nss);
    }
    handled.emplace_back(c.specord[i - 1], o);
  }

  if (s.nout != 1) {
    if (!s.perss) {
      const qr_int r = e.next();
      if (!s.ratio) e.add(r, PW[SPLIT_IDX_IN_TOTMOLE]);
      for (const auto& h : handled) {
        c.place(h.second, 1);
        e.add(r, s.ratio ? PW[SPLIT_IDX_OUT_FRAC] : PW[SPLIT_IDX_OUT_TOTMOLE]);
      }
    } else {
      for (qr_int k = 1; k <= s.nss; ++k) {
        const qr_int r = e.next();
        for (qr_int o = 1; o <= s.nout; ++o) {
          c.place(o, k);
          e.add(r, s.ratio ? PW[SPLIT_IDX_OUT_FRAC] : PW[SPLIT_IDX_OUT_MOLE]);
        }
        c.place(0, k);
        if (!s.ratio) e.add(r, PW[SPLIT_IDX_IN_MOLE]);
      }
    }
  }
  if (s.solid() > 0 && c.gen_opt[GEN_OPT_MIX_ON] == 0) solid_pattern(c, e);
  return e.rows();
}

}  // namespace qrorb::streams::split
