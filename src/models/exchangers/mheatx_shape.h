// How the multistream exchanger's streams and entries fall on its two sides, read once for sizes,
// positions and rows, and the side description each own stream is sized, placed and evaluated with.
#pragma once

#include <array>
#include <cstdint>

#include "models/exchangers/side.h"
#include "qrorb/option_words.h"

namespace qrorb::exchangers::mheatx {

struct Shape {
  Int n = 0, code = 1, a = 0, N = 0;
  Int hot_entries = 0, cold_entries = 0;
  // A single-profile flag holds only where its side has exactly one stream or entry: with more,
  // one profile cannot stand for the composite, and the side is built as any other.
  bool hot_single = false, cold_single = false;

  bool own_hot() const { return code == 1; }
  bool own_cold() const { return code == -1; }
  // The own streams' profile stands for its side only when there is one own stream.
  bool own_single() const { return n == 1 && (own_hot() ? hot_single : cold_single); }
  bool entry_single(Int entry_code) const {
    if (entry_code == 1) return hot_single;
    return entry_code == -1 && cold_single;  // an entry of another code is always interpolated
  }
};

inline Shape shape_of(Int n, Int code, Int a, const Int* entry_codes, Int hot_flag, Int cold_flag, Int N) {
  Shape s;
  s.n = n, s.code = code, s.a = a, s.N = N;
  Int other = 0;
  for (Int j = 0; j < a; ++j) {
    if (entry_codes[j] == 1)
      ++s.hot_entries;
    else if (entry_codes[j] == -1)
      ++s.cold_entries;
    else
      ++other;
  }
  // A composite is one profile only when exactly one stream or entry it sums lies on its grid and
  // nothing else is interpolated there (own streams of another code, entries of another code).
  const Int on_hot = (code == 1 ? n : 0) + s.hot_entries;
  const Int on_cold = (code == -1 ? n : 0) + s.cold_entries;
  const Int strays = other + (code != 1 && code != -1 ? n : 0);
  s.hot_single = hot_flag == 1 && on_hot == 1;
  s.cold_single = cold_flag == 1 && on_cold == 1 && strays == 0;
  return s;
}

// One own stream's description with the exchanger's fixed settings: volume flows, no saturation
// point, specific duties, flow basis 0, all four factors 1, no inlet mixing (its GEN_OPT copy has
// the mixing word cleared, since the stream has no inlet tables).
struct StreamArgs {
  const Int *nss, *ssrec, *ncomp, *ids, *ld, *gen;
  Int* topt;
  const Int *phase, *nfw, *chem, *chem_rec, *zone, *resist;
};

struct StreamSide {
  std::array<Int, 100> gen{};
  Side side;
};

inline void describe(const StreamArgs& a, Int code, Int zone_opt, StreamSide& out) {
  for (int k = 0; k < 100; ++k) out.gen[k] = a.gen[k];
  out.gen[GEN_OPT_MIX_ON] = 0;
  Side& s = out.side;
  s.nss = *a.nss, s.ssrec = *a.ssrec, s.ncomp = a.ncomp, s.ids = a.ids, s.ld = *a.ld, s.gen = out.gen.data();
  s.topt = a.topt, s.phase = *a.phase, s.nfw = *a.nfw, s.chem = *a.chem, s.chem_rec = *a.chem_rec;
  s.volflag = 1, s.code = code, s.sat = 0, s.resist = *a.resist, s.specific_duty = 1, s.zone_opt = zone_opt,
  s.basis = 0;
  s.in_counts = nullptr, s.in_ids = nullptr;
  s.zone = *a.zone;
  // Special points would need the other side's profile, which this exchanger does not have: the
  // streams' profiles are at equal duty steps, so the flow direction does not change their counts.
  s.even_profile = true;
}

}  // namespace qrorb::exchangers::mheatx
