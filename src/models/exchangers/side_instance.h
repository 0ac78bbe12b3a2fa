// What the exchangers' instances share about one side (or one stream of the multistream
// exchanger): its tables and options as the entry points take them, its inlet and outlet streams
// and the labels of its own variables. The side's words in HTXCH_BOTH_IDX must be the side's
// when these are called (the caller places it, or copies its words back).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit/declared_words.h"
#include "kit/instance.h"
#include "kit/options.h"
#include "models/exchangers/side.h"

namespace qrorb::kit {

inline constexpr Int kSideGenWords = 64;
inline constexpr Int kMaxHeatStreams = 100;  // inlet heat streams a side places

// The phase a host fills a side's inlet in where its words give none: a vapour side's as a vapour
// (1), a liquid side's as a liquid (2), any other (flashed, two liquids, three phases) from its
// flash (0).
constexpr Int default_inlet_phase(Int phase) { return phase == 1 ? 1 : phase == -1 ? 2 : 0; }

// Sets GEN_OPT word (counted from 0) to the bits of a real, as the host passes reals there.
void put_real(std::vector<Int>& gen, int word, double v);

struct SideData {
  std::string prefix;
  Int nss = 1, ssrec = 0, ld = 1, phase = 1, nfw = 0, chem = 0, chem_rec = 0, volflag = 0, sat = 0, resist = 0;
  Int basis = 2, inphase = 0;
  qr_logical ff1 = 0, ff2 = -1;
  double pf = 1.0, mf = 1.0, uf = 1.0, vf = 1.0;
  std::vector<Int> ncomp, ids, gen, topt;

  // The two-side exchanger's words of the side with prefix p (HOT, COLD), its scalar words read
  // through the exchanger's declarations.
  void read(const DeclaredWords& d, const std::string& p, Int w, double smooth, double zsmooth, Int stdvol);
  void set_list(Int k, const std::vector<Int>& list);
  std::vector<Int> list(Int k) const;
  // The side as sizes, positions and rows describe it.
  exchangers::Side side() const;
};

// The side's inlet and outlet substreams, named prefix + ".IN" and prefix + ".OUT".
void side_streams(std::vector<Stream>& out, const SideData& s);

// The labels of the side's own variables (prefix "HOT." ...): changes, resistance, solids,
// true-species copies, outlet totals, heat streams, saturation point, specific duties, flash
// blocks and, with a zone record (its offset, else 0), the profile's points and the special points
// the side placed.
void label_side(std::vector<std::string>& l, const SideData& s, bool specific_duty, Int zone);

// The units of the side's own variables that its factors set (prefix "HOT." ...): mass and volume
// flows by its mass- and volume-flow factors, the outlet totals, heat streams and specific
// duties with the duty unit given, the saturation margin, the solid's fractions and the
// resistance coefficient (pressure drop over mass flow x volume flow, by the pressure factor).
std::vector<LabelUnit> side_units(const SideData& s, const QuantityUnits& q, const std::string& duty);

// One of the side's flash blocks (its outlet's, or a state's such as the saturation point's),
// placed from `first` as the side's rows place it (substreams, phase code, chemistry flag, mass
// flag and entrainment modes), started from the library's initialisation flash of `flow` of z (the
// side's first list) at t and p: each of the block's positions with its value given to put, and the
// stream's enthalpy and molar volume as the block's slots share it returned. `held_state`: the
// side's rows hold the state's temperature and pressure (models::start_flash_block), taken for a
// vapour-liquid block (code 0) alone: a two-liquid block's slots are both liquids, and one
// component has no boundary between them.
std::pair<double, double> start_side_flash(const SideData& sd, Int first, Int nss, Int phase, Int chem, Int mass,
                                           const Int* modes, const std::vector<double>& z, double flow, double t,
                                           double p, Int message_unit, const std::vector<double>& x,
                                           const std::function<void(Int, double)>& put, bool held_state = false);

}  // namespace qrorb::kit
