// The analyzer's quality rows per phase slot (Stream, Vapor, Liquid, Water): density, specific
// and API gravity, viscosity, surface tension and thermal conductivity, written once on the I/O
// policy, and the phase fractions the slot-1 mixing rows weigh the phases with.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/io_policy.h"
#include "qrorb/option_words.h"

namespace qrorb::anlzr {

using Int = std::int64_t;

struct QualityCall {
  std::string_view model;
  Int n = 0;                    // NC(1)
  const Int* ids = nullptr;     // substream 1's identifiers
  const double* cmw = nullptr;  // their molecular weights
  const double* csg = nullptr;  // their standard specific gravities
  const Int* gopt = nullptr;
  Int phase = 0, iwat = 0, chem = 0;
  const Int *sgflag = nullptr, *apiflag = nullptr, *denflag = nullptr;  // four slots each
  const Int *hhvflag = nullptr, *lhvflag = nullptr;
  double fhv = 1.0;
  const Int *visflag = nullptr, *visunit = nullptr, *stflag = nullptr, *stunit = nullptr, *tcflag = nullptr,
            *tcunit = nullptr;
  double fdens = 1.0;
  Int spgr = 0, api = 0;         // unit numbers of "SPGR" and "API"
  Int cp = 0, dyn = 0, btu = 0;  // internal units of viscosity, surface tension, conductivity
  Int lunmsg = 0;
  Int* ierr = nullptr;
};

// Whether the stream's phase fractions are the flash block's fraction variables as they stand
// (the complementarity formulation, which places no vapour-fraction limit or water vapour
// pressure, and a three-phase stream), not clipped ones. The rows and the report take them alike.
inline bool fractions_are_variables(const Int* gopt, Int phase) {
  return gopt[GEN_OPT_COMPLEMENTARITY] != 0 || phase == 3;
}

// Vapour and free-water fractions of the stream: the flash block's variables with the
// complementarity formulation and for a three-phase stream (where a flash block is placed), the
// clipped fractions for a vapour-liquid or liquid-liquid stream, the constant ones of a one-phase
// stream (a stream that is neither liquid nor vapour counts as its liquid: 0 and 0).
template <class Io>
void phase_fractions(const Io& io, const QualityCall& c, typename Io::T& vf, typename Io::T& wf);

// Rows after the counter, density, gravity and transport slots in that order (heating values
// are written between density and gravities by the caller). False after a zero-gravity box.
template <class Io>
bool density_rows(const Io& io, io::Rows<Io>& out, const QualityCall& c);
template <class Io>
void heating_value_rows(const Io& io, io::Rows<Io>& out, const QualityCall& c);
template <class Io>
bool gravity_rows(const Io& io, io::Rows<Io>& out, const QualityCall& c);
// water: the saved free-water viscosity, conductivity and surface tension (words 1 to 3), with
// their derivatives in the twin.
template <class Io>
void transport_rows(const Io& io, io::Rows<Io>& out, const QualityCall& c, typename Io::Out rec1,
                    typename Io::Out rec2, typename Io::Out water, const typename Io::T& vf,
                    const typename Io::T& wf);

}  // namespace qrorb::anlzr
