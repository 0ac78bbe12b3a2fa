// The analyzer's stream rows, written once on the I/O policy: the conditions at the analyzer
// (temperature, pressure, duty), each substream's flows, state and enthalpy and volume at those
// conditions, its molecular weight and compressibility factor.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/io_policy.h"

namespace qrorb::anlzr {

using Int = std::int64_t;

struct StreamCall {
  Int nss = 1, ssclass = 0;
  const Int* nc = nullptr;   // NSS + 1 words
  const Int* ids = nullptr;  // NCMAX x NSS
  Int ncmax = 0;
  const Int* gopt = nullptr;
  const Int* topt = nullptr;  // words 13 and 14: the distributing range
  Int cunit = 0, phase = 0, iwat = 0, chem = 0;
  double fmflow = 1.0, fvflow = 1.0;
  // Units of the compressibility rows: from the internal pressure, temperature and molar-volume
  // units to "PA", "K" and "M3/KMOL".
  Int p_from = 0, p_to = 0, t_from = 0, t_to = 0, v_from = 0, v_to = 0;
  Int* ierr = nullptr;
};

// The three conditions rows (their signs turned for the clipped-fraction formulation).
template <class Io>
void conditions_rows(const Io& io, io::Rows<Io>& out, const StreamCall& c);

// Rows of every substream; a substream that is not flashed is evaluated by `properties(k, code)`
// (filling the records) before its enthalpy and volume rows. A flashed substream's enthalpy and
// volume rows are left to the flash block: their numbers go to open_rows[0] and [1]. False, with
// the rows written so far, as soon as `properties` returns false (it has written its box).
template <class Io>
bool substream_rows(const Io& io, io::Rows<Io>& out, const StreamCall& c, typename Io::Out rec1,
                    typename Io::Out rec2, const std::function<bool(Int k, Int code)>& properties, Int open_rows[2]);

// Molecular weight and compressibility factor of each substream.
template <class Io>
void weight_and_compressibility_rows(const Io& io, io::Rows<Io>& out, const StreamCall& c);

// Molecular weight and compressibility factor of each phase of a stream of two phases or more:
// the vapour over the components that can be vapour, the liquid over those that can be liquid
// (the distributing range, clamped to the stream's components as the flash block clamps it),
// free water, and the second liquid of a three-phase stream.
template <class Io>
void phase_rows(const Io& io, io::Rows<Io>& out, const StreamCall& c, typename Io::Out rec1, typename Io::Out rec2,
                typename Io::Out rec3);

}  // namespace qrorb::anlzr
