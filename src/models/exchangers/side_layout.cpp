// The side block's sizes (KAV_HX1NMZ) and positions (KAV_HX1IDX, KAV_HX1IDX1), in step with the
// rows of side_res.cpp, and the effective outlet phase (KAV_HTXCHPHASE). Substreams without
// components have no block, count or rows.
#include "flashent/entry.h"
#include "models/exchangers/side.h"
#include "models/exchangers/zone.h"
#include "qrorb/flashent.h"
#include "qrorb/htxch.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"

namespace qrorb::exchangers {

Effective effective(const Side& s) {
  Effective e;
  // The second argument can be null because KAV_HTXCHPHASE leaves that parameter unnamed and never
  // reads it.
  KAV_HTXCHPHASE(&s.phase, nullptr, &s.chem, &s.chem_rec, &s.sat, &e.phase, &e.chem);
  return e;
}

// The order of the six modes is that of the trailing mode arguments of KAV_FLASHENT_NMZ and
// KAV_FLASHENT_IDX, so the two must change together.
void outlet_modes(const Int* g, Int* m) {
  const int words[6] = {GEN_OPT_LIQ_IN_VAP, GEN_OPT_WAT_IN_VAP, GEN_OPT_SALT_IN_VAP,
                        GEN_OPT_VAP_IN_LIQ, GEN_OPT_WAT_IN_LIQ, GEN_OPT_SALT_DEST};
  for (int i = 0; i < 6; ++i) m[i] = g[words[i]];
}

// Counts by the effective phase and chemistry. A variable count of zero means the outlet has no
// flash block, which side_sizes and side_place both test as out.v > 0.
FlashCounts outlet_flash_counts(const Side& s, const Effective& eff) {
  FlashCounts c;
  if (KAV_ISFLASH(&eff.phase, &s.nfw, &eff.chem) == 0) return c;
  Int m[6];
  outlet_modes(s.gen, m);
  const Int one = 1, zero = 0, nsol = s.ncomp[s.nss];
  KAV_FLASHENT_NMZ(&s.nss, &s.ssrec, s.ncomp, s.ids, &nsol, s.topt, s.gen, &eff.phase, &s.nfw, &eff.chem, &s.chem_rec,
                   &one, &s.volflag, &zero, &m[0], &m[1], &m[2], &m[3], &m[4], &m[5], &one, &one, &c.v, &c.e, &c.z);
  return c;
}

// Differs from the outlet's block: the side's declared phase and chemistry, the first substream
// alone, no mass flag and all entrainment modes zero.
FlashCounts own_flash_counts(const Side& s) {
  FlashCounts c;
  if (KAV_ISFLASH(&s.phase, &s.nfw, &s.chem) == 0) return c;
  const Int one = 1, zero = 0, m[6] = {}, nsol = s.ncomp[s.nss];  // the solid as state_flash_args hands it
  KAV_FLASHENT_NMZ(&one, &zero, s.ncomp, s.ids, &nsol, s.topt, s.gen, &s.phase, &s.nfw, &s.chem, &s.chem_rec, &zero,
                   &s.volflag, &zero, &m[0], &m[1], &m[2], &m[3], &m[4], &m[5], &one, &one, &c.v, &c.e, &c.z);
  return c;
}

Int with_components(Int n, const Int* ncomp) {
  Int count = 0;
  for (Int k = 0; k < n; ++k) count += ncomp[k] > 0 ? 1 : 0;
  return count;
}

// Returns a substream number counted from 1, or 0 where none has components.
Int first_with_components(Int n, const Int* ncomp) {
  for (Int k = 1; k <= n; ++k)
    if (ncomp[k - 1] > 0) return k;
  return 0;
}

namespace {

// Holds references to the caller's counters, so each add accumulates straight into them.
struct Totals {
  Int& v;
  Int& e;
  Int& z;
  void add(Int dv, Int de, Int dz) const { v += dv, e += de, z += dz; }
  void add(const FlashCounts& f) const { add(f.v, f.e, f.z); }
};

bool heat_streams_on(const Side& s) { return s.gen[GEN_OPT_CLIPPED] == 1; }
bool mixing_on(const Side& s) { return s.gen[GEN_OPT_MIX_ON] != 0; }
bool true_inlet(const Side& s) { return KAV_ISTRUE(&s.gen[GEN_OPT_MIX_PHASE], &s.gen[GEN_OPT_MIX_CHEM]) != 0; }
// Specific duties need both the mass and the mole total, whatever the basis; side_sizes and
// side_place share these tests so that the variables counted are the variables placed.
bool has_mass_total(const Side& s) { return s.basis == 1 || s.specific_duty == 1; }
bool has_mole_total(const Side& s) { return s.basis == 2 || s.specific_duty == 1; }
bool has_std_total(const Side& s) { return s.basis == 3; }

}  // namespace

// Adds to the three counters without resetting them. Each variable counted here needs its position
// in side_place under the same condition, or the positions after it shift against the count.
void side_sizes(const Side& s, Int& nvar, Int& neq, Int& nnz) {
  const Totals t{nvar, neq, nnz};
  const Effective eff = effective(s);
  const Int n = s.nss, c1 = s.ncomp[0], sol = s.ncomp[n], vol = s.volflag > 0 ? 1 : 0;
  const Int one = 1;
  KAV_IMIX1NMZ(&s.nss, &s.ssrec, &one, s.in_counts, s.in_ids, &s.ld, s.topt, s.gen, &nvar, &neq, &nnz);
  nvar += stream_length(n, s.ncomp, 0);
  if (sol > 0) {
    if (mixing_on(s)) {
      // The mixing block has already counted the solid's variables, so only four nonzeros are
      // added; without mixing KAV_MXSOLNMZ counts the solid block.
      t.add(0, 0, 4);
    } else {
      const Int zero = 0;
      KAV_MXSOLNMZ(&sol, &zero, &zero, &nvar, &neq, &nnz);
    }
  }
  if (true_inlet(s)) t.add(c1 + 5, 0, 0);
  const FlashCounts out = outlet_flash_counts(s, eff);
  const bool flashed = out.v > 0;
  const bool tru_out = KAV_ISTRUE(&eff.phase, &eff.chem) != 0;
  const Int subs = with_components(n, s.ncomp), first = first_with_components(n, s.ncomp);
  for (Int k = 1; k <= n; ++k) {
    const Int c = s.ncomp[k - 1];
    if (c <= 0) continue;
    // Each substream with components after the first such one is tied by two more rows. With c = 3
    // and a volume flow the block has 10 variables (20 with a true-species copy); the first
    // substream brings 8 rows and 14 nonzeros, a tied one 10 rows and 18 nonzeros.
    const Int block = c + 6 + vol, tied = k != first ? 1 : 0;
    t.add(tru_out ? 2 * block : block, c + 4 + vol + 2 * tied, 3 + 3 * vol + (tied ? 6 : 2) + 2 * c);
    // The flash block serves only the mixed substreams of a flashed outlet. Any other substream
    // adds the nonzeros of a property call, 2(c + 3), and no variable or row.
    if (!(flashed && mixed_substream(s.ssrec, k))) t.add(0, 0, 2 * c + 6);
  }
  for (Int k = 1; k <= n; ++k) {
    const Int c = s.ncomp[k - 1];
    if (c <= 0) continue;
    if (s.gen[GEN_OPT_STD_VOLUME] == 1) t.add(1, 1, c + 2);
    t.add(1, 1, c + 1);
  }
  // One substream is its own total, so no variable is added and side_place lets the total words
  // alias its flows. With two, each total is one row of three nonzeros.
  if (subs > 1) {
    if (has_mass_total(s)) t.add(1, 1, subs + 1);
    if (has_mole_total(s)) t.add(1, 1, subs + 1);
    if (has_std_total(s)) t.add(1, 1, subs + 1);
  }
  if (s.resist == 1)
    t.add(3, 4, 8 * subs + 9);
  else
    t.add(2, 3, 4 * subs + 7);
  t.add(out);
  if (s.sat > 0) {
    t.add(5, 4, 5);
    // The saturation state goes by the side's declared phase, not the effective one, since
    // KAV_HTXCHPHASE changes the latter when sat is set.
    if (KAV_ISTRUE(&s.phase, &s.chem) != 0) t.add(c1 + 5, 0, 0);
    const FlashCounts own = own_flash_counts(s);
    t.add(own);
    // No flash block for the side's phase: the saturation state from one property call, its
    // fluid blended with the side's solid (its fraction and its property in each of the two rows).
    if (own.v == 0) t.add(0, 0, 2 * (c1 + 3) + (sol > 0 ? 4 : 0));
  }
  const Int h_in = s.gen[GEN_OPT_INLET_HEAT], h_out = s.gen[GEN_OPT_OUTLET_HEAT];
  if (heat_streams_on(s) && (h_in > 0 || h_out > 0)) {
    // Two inlet streams and one outlet stream give three variables and one row of four nonzeros;
    // having both kinds adds the pair variable with its own row of two.
    t.add(h_in + h_out, 1, h_in + h_out + 1);
    if (h_in > 0 && h_out > 0) t.add(1, 1, 2);
  }
  if (s.specific_duty == 1) t.add(2, 2, 6);
  if (s.zone != 0) zone::side_zone_sizes(s, nvar, neq, nnz);
}

// On entry p is the last position already used, and on return the last one this side uses.
// Positions count from 1, so a block begins at p + 1, and several words copy earlier ones, which
// fixes the order of the steps.
void side_place(Int& p, const Side& s) {
  const flashent::Quiet quiet;  // the flash blocks' counts place words here; they box nothing
  const Effective eff = effective(s);
  const Int n = s.nss, c1 = s.ncomp[0], sol = s.ncomp[n], vol = s.volflag > 0 ? 1 : 0;
  {
    const Int one = 1;
    Int e = 0, z = 0;
    // Passing p as the variable count moves it past the mixing block's variables; the equation and
    // nonzero counts are discarded.
    KAV_IMIX1NMZ(&s.nss, &s.ssrec, &one, s.in_counts, s.in_ids, &s.ld, s.topt, s.gen, &p, &e, &z);
  }
  if (sol > 0 && mixing_on(s)) p -= sol + 7;  // the mixing block counted the solid block placed below
  // These words locate the first substream only; KAV_HX1IDX1 offsets them for the others.
  for (int k = 0; k < 6; ++k) set_word(kInMole + k, p + k + 1);
  p += stream_length(n, s.ncomp, 0);
  if (sol > 0) {
    for (int k = 0; k < 7; ++k) set_word(kSolFrac + k, p + k + 1);
    // With two solid components the seven words take p + 1 to p + 7, the second fraction p + 8 and
    // the sum p + 9: sol + 7 positions in all.
    set_word(kSolSum, p + 7 + sol);
    p = B(kSolSum);
  } else {
    // A zero fraction word tells readers such as label_side that there is no solid, while the
    // solid's stream words alias the inlet so that they still name placed variables.
    set_word(kSolFrac, 0), set_word(kSolSum, 0);
    for (int k = 0; k < 6; ++k) set_word(kSolMole + k, B(kInMole + k));
  }
  if (true_inlet(s)) {
    for (int k = 0; k < 6; ++k) set_word(kTruIn + k, p + k + 1);
    p += c1 + 5;
  } else {
    for (int k = 0; k < 6; ++k) set_word(kTruIn + k, B(kInMole + k));
  }
  const Int h_in = s.gen[GEN_OPT_INLET_HEAT], h_out = s.gen[GEN_OPT_OUTLET_HEAT];
  if (heat_streams_on(s) && h_in > 0) {
    set_word(kHeatIn, p + 1);
    p += h_in;
  } else {
    // With no inlet heat streams this is merely the last position used, so the stream count must
    // be tested before the word is read.
    set_word(kHeatIn, p);
  }
  const int outlet_words[8] = {kOutMass, kOutVolu, kOutMole, kOutTemp, kOutPres, kOutEnth, kOutMvol, kOutComp};
  set_word(kOutMass, p + 1);
  // Without volume flows the volume word shares the mass flow's position. From p = 20 with them,
  // mass is 21, volume 22, molar flow 23 and the first composition 28; without them, mass and
  // volume are both 21 and the molar flow 22.
  set_word(kOutVolu, p + 1 + vol);
  for (int k = 0; k < 6; ++k) set_word(kOutMole + k, B(kOutVolu) + k + 1);
  p += stream_length(n, s.ncomp, vol + 1);
  if (KAV_ISTRUE(&eff.phase, &eff.chem) != 0) {
    set_word(kTruOut, p + 1);
    set_word(kTruOut + 1, p + 1 + vol);
    for (int k = 0; k < 6; ++k) set_word(kTruOut + 2 + k, B(kTruOut + 1) + k + 1);
    p += stream_length(n, s.ncomp, vol + 1);
  } else {
    // Without true species all eight words alias the outlet's own, so readers can use the copy
    // unconditionally.
    for (int k = 0; k < 8; ++k) set_word(kTruOut + k, B(outlet_words[k]));
  }
  // One standard-volume flow and one molecular weight per substream with components. Without
  // standard-volume flows word 62 names no variable: 0, so no row can read it.
  const Int subs = with_components(n, s.ncomp);
  if (s.gen[GEN_OPT_STD_VOLUME] == 1) {
    set_word(kOutStd, p + 1);
    p += subs;
  } else {
    set_word(kOutStd, 0);
  }
  set_word(kMw, p + 1);
  p += subs;
  // Defaults for a single substream, set after the standard-volume word they copy. With more
  // substreams only the totals that the basis or the specific duties need get their own variable.
  set_word(kTotMass, B(kOutMass)), set_word(kTotStd, B(kOutStd)), set_word(kTotMole, B(kOutMole));
  if (subs > 1) {
    if (has_mass_total(s)) set_word(kTotMass, ++p);
    if (has_mole_total(s)) set_word(kTotMole, ++p);
    if (has_std_total(s)) set_word(kTotStd, ++p);
  }
  set_word(kDeltaT, p + 1), set_word(kDeltaP, p + 2);
  p += 2;
  set_word(kResist, s.resist == 1 ? ++p : 0);
  if (heat_streams_on(s) && h_out > 0) {
    set_word(kHeatOut, p + 1);
    p += h_out;
  } else {
    set_word(kHeatOut, p);
  }
  const FlashCounts out = outlet_flash_counts(s, eff);
  // Only the block's range is reserved here; its inner words are placed later by calling
  // KAV_FLASHENT_IDX from one position before this one.
  set_word(kOutFlash, out.v > 0 ? p + 1 : 0);
  p += out.v;
  if (s.sat > 0) {
    for (int k = 0; k < 5; ++k) set_word(kSatDelta + k, p + k + 1);
    p += 5;
    if (KAV_ISTRUE(&s.phase, &s.chem) != 0) {
      for (int k = 0; k < 6; ++k) set_word(kSatTru + k, p + k + 1);
      p += c1 + 5;
    } else {
      // The saturation state has its own temperature, pressure, enthalpy and molar volume but
      // takes the outlet's flow and composition.
      const int from[6] = {kOutMole, kSatTemp, kSatPres, kSatEnth, kSatMvol, kOutComp};
      for (int k = 0; k < 6; ++k) set_word(kSatTru + k, B(from[k]));
    }
    const FlashCounts own = own_flash_counts(s);
    set_word(kSatFlash, own.v > 0 ? p + 1 : 0);
    p += own.v;
  }
  // Placed apart from the heat streams themselves, after the saturation blocks.
  if (heat_streams_on(s) && h_in > 0 && h_out > 0) set_word(kHeatPair, ++p);
  if (s.specific_duty == 1) {
    set_word(kSpecMass, p + 1), set_word(kSpecMole, p + 2);
    p += 2;
  }
  if (s.zone != 0) zone::side_zone_place(p, s);
}

}  // namespace qrorb::exchangers

using namespace qrorb;
using namespace qrorb::exchangers;

namespace {

// Copies the scalars but keeps the array pointers, so the Side is valid only while the caller's
// arrays are. It leaves zone_opt to the caller.
Side side_of(const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp, const qr_int* ids, const qr_int* in_counts,
             const qr_int* in_ids, const qr_int* ld, const qr_int* gen, qr_int* topt, const qr_int* phase,
             const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec, const qr_int* volflag, const qr_int* code,
             const qr_int* sat, const qr_int* resist, const qr_int* specific_duty, const qr_int* zone,
             const qr_int* basis) {
  Side s;
  s.nss = *nss, s.ssrec = *ssrec, s.ncomp = ncomp, s.ids = ids, s.in_counts = in_counts, s.in_ids = in_ids;
  s.ld = *ld, s.gen = gen, s.topt = topt, s.phase = *phase, s.nfw = *nfw, s.chem = *chem, s.chem_rec = *chem_rec;
  s.volflag = *volflag, s.code = *code, s.sat = *sat, s.resist = *resist, s.specific_duty = *specific_duty,
  s.zone = *zone;
  s.basis = *basis;
  return s;
}

}  // namespace

extern "C" {

QRORB_API void KAV_HTXCHPHASE(const qr_int* phase, const qr_int*, const qr_int* chem, const qr_int* chem_rec,
                              const qr_int* sat, qr_int* phase_out, qr_int* chem_out) {
  *phase_out = *phase;
  *chem_out = *chem;
  // Saturation code 1 makes the outlet liquid: phase 3 becomes -2, and any other code, such as 0,
  // becomes -1.
  if (*sat == 1) {
    *phase_out = *phase == 3 ? -2 : -1;
  } else if (*sat == 2) {
    // Code 2 makes the outlet a vapour without chemistry, unless KAV_ISSOLID holds for the
    // chemistry, in which case phase and chemistry stay as declared.
    if (*chem == 0 || KAV_ISSOLID(chem, chem_rec) == 0) *phase_out = 1, *chem_out = 0;
  }
}

// Points the current-substream words at substream k (from 1). They are shared state that the next
// call overwrites, and they derive from the words side_place set, so the side must be placed
// first.
QRORB_API qr_int KAV_HX1IDX1(const qr_int* k, const qr_int*, const qr_int*, const qr_int* volflag,
                             const qr_int* ncomp) {
  const qr_int o_in = stream_length(*k - 1, ncomp, 0);
  // The extra words per substream must match the vol + 1 of side_place. For component counts 3 and
  // 2 with volume flows, substream 2 lies 8 positions on in the inlet and 10 in the outlet.
  const qr_int o_out = stream_length(*k - 1, ncomp, *volflag > 0 ? 2 : 1);
  // The true-species inlet has room for the first substream only, so the further ones read the
  // inlet itself.
  for (int i = 0; i < 6; ++i) set_word(kCurInMole + i, o_in + B((*k == 1 ? kTruIn : kInMole) + i));
  // The -1 makes the loop skip the third word of the run, which is no slot of the outlet block.
  const int from[8] = {kOutMass, kOutVolu, -1, kOutMole, kOutTemp, kOutPres, kOutEnth, kOutMvol};
  for (int i = 0; i < 8; ++i)
    if (from[i] > 0) set_word(kCurOutMass + i, o_out + B(from[i]));
  set_word(kCurOutComp, o_out + B(kOutComp));
  for (int i = 0; i < 8; ++i) set_word(kCurTruOut + i, o_out + B(kTruOut + i));
  // Substream k's place among the substreams with components.
  const qr_int rank = with_components(*k - 1, ncomp);
  // Counts 3, 0 and 2 give substream 3 rank 1, the second slot. A zero base stays zero, so that an
  // offset cannot turn the absent flow into a position.
  set_word(kCurOutStd, B(kOutStd) == 0 ? 0 : B(kOutStd) + rank);
  set_word(kCurMw, B(kMw) + rank);
  // Further substreams take the current inlet words, so this must follow the loop that sets them.
  for (int i = 0; i < 6; ++i) set_word(kCurSatTru + i, *k == 1 ? o_out + B(kSatTru + i) : B(kCurInMole + i));
  return B(kCurMw);
}

void KAV_HX1NMZ(const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp, const qr_int* ids,
                const qr_int* in_counts, const qr_int* in_ids, const qr_int* ld, const qr_int* gen, qr_int* topt,
                const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec,
                const qr_int* volflag, const qr_int* code, const qr_int* sat, const qr_int* resist,
                const qr_int* specific_duty, const qr_int* zone_opt, const qr_int* zone, const qr_int* basis,
                qr_int* nvar, qr_int* neq, qr_int* nnz) {
  Side s = side_of(nss, ssrec, ncomp, ids, in_counts, in_ids, ld, gen, topt, phase, nfw, chem, chem_rec, volflag,
                   code, sat, resist, specific_duty, zone, basis);
  s.zone_opt = *zone_opt;
  // The side has no U code and no other side: the record's own structure is checked here, the
  // rest by the exchanger.
  s.zone = zone::usable(s.zone, -1);
  side_sizes(s, *nvar, *neq, *nnz);
}

void KAV_HX1IDX(qr_int* pos, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp, const qr_int* ids,
                const qr_int* in_counts, const qr_int* in_ids, const qr_int* ld, const qr_int* gen, qr_int* topt,
                const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec,
                const qr_int* volflag, const qr_int* code, const qr_int* sat, const qr_int* resist,
                const qr_int* specific_duty, const qr_int* zone, const qr_int* basis) {
  Side s = side_of(nss, ssrec, ncomp, ids, in_counts, in_ids, ld, gen, topt, phase, nfw, chem, chem_rec, volflag,
                   code, sat, resist, specific_duty, zone, basis);
  // The same check as in KAV_HX1NMZ, so that a zone record is counted and placed under one
  // condition.
  s.zone = zone::usable(s.zone, -1);
  side_place(*pos, s);
}

}  // extern "C"
