// What the tray and packed-column models share: the stream blocks and property slots at the
// front of their variables, and their first fourteen rows (vapour and liquid properties by the
// property call, densities from molar volumes and molecular weights, stream-minus-property
// offsets), with the property failure box.
#pragma once

#include <string_view>
#include <vector>

#include "framework/io_policy.h"
#include "models/common/model_io.h"

namespace qrorb::hydraulics {

using Int = std::int64_t;

// Positions beyond 2 NC of the property and offset slots.
enum PhaseSlot : Int {
  kVapH = 11,
  kVapVolP,
  kVapDensP,
  kVapMw,
  kLiqH,
  kLiqVolP,
  kLiqDensP,
  kLiqMw,
  kLiqViscP,
  kLiqSurftP,
  kVapHOffset,
  kVapVolOffset,
  kLiqHOffset,
  kLiqVolOffset
};

// The two stream blocks (flow, T, P, H, V, then NC fractions), vapour first.
struct StreamBlocks {
  Int nc;
  Int vapour(Int k) const { return k; }           // 1 .. 5, compositions from 6
  Int liquid(Int k) const { return nc + 5 + k; }  // NC+6 .. NC+10, compositions from NC+11
  Int slot(Int k) const { return 2 * nc + k; }
};

struct PhaseCall {
  std::string_view model;
  Int nc;
  const Int* comps;
  Int* thermo_opt;
  Int msgunit;
  Int* ierr;
};

// How row 8 multiplies the liquid density by the molar volume: the tray model writes
// volume x density x factors, the packed column density x factor x volume x factor.
enum class LiquidDensityForm { kVolumeFirst, kDensityFirst };

// Writes "Error from KAV_THERMO in model ..." and counts one error.
void property_failure(const PhaseCall& c);
// A tray or packing type of no correlation: the box naming the type, the codes it may take and
// the rows written as 0 in its place, and one error.
void unknown_type(const PhaseCall& c, Int code, std::string_view type, std::string_view codes, std::string_view rows);

// The variables each of rows 1 to 14 reads, one list per row: a property row its slot, the
// phase's temperature, pressure and composition; a molecular weight its slot and the composition.
std::vector<std::vector<Int>> phase_row_reads(Int nc);

// The vapour property call and rows 1 to 4, the liquid call and rows 5 to 14. False after a
// failed call (box written, one error counted, the rows after it left as they were).
template <class Io>
bool phase_rows(const Io& io, const io::Work<Io>& w, const PhaseCall& c, io::Rows<Io>& out, double dens_factor,
                double vol_factor, LiquidDensityForm form) {
  const StreamBlocks b{c.nc};
  auto at = [&](Int k) { return io.at(b.slot(k)); };
  Int perr = 0;
  qrorb::thermo::property_call(io, c.thermo_opt, 1, c.nc, c.comps, b.vapour(6), b.vapour(6), b.vapour(2), b.vapour(3),
                               w.rec[io::kLiquid], w.rec[io::kVapour], w.phi[io::kLiquid], w.phi[io::kVapour], w.kval,
                               w.dslot, perr);
  if (perr != 0) {
    property_failure(c);
    return false;
  }
  const auto mw_v = startup::mixture_mw(io, c.nc, c.comps, b.vapour(6));
  out.next(at(kVapH) - io::word(w.rec[io::kVapour], 3));
  out.next(at(kVapVolP) - io::word(w.rec[io::kVapour], 2));
  out.next(at(kVapMw) - mw_v);
  out.next(at(kVapDensP) * dens_factor * at(kVapVolP) * vol_factor - at(kVapMw));
  perr = 0;
  qrorb::thermo::property_call(io, c.thermo_opt, -1, c.nc, c.comps, b.liquid(6), b.liquid(6), b.liquid(2),
                               b.liquid(3), w.rec[io::kLiquid], w.rec[io::kVapour], w.phi[io::kLiquid],
                               w.phi[io::kVapour], w.kval, w.dslot, perr);
  if (perr != 0) {
    property_failure(c);
    return false;
  }
  const auto mw_l = startup::mixture_mw(io, c.nc, c.comps, b.liquid(6));
  out.next(at(kLiqH) - io::word(w.rec[io::kLiquid], 3));
  out.next(at(kLiqVolP) - io::word(w.rec[io::kLiquid], 2));
  out.next(at(kLiqMw) - mw_l);
  if (form == LiquidDensityForm::kVolumeFirst)
    out.next(at(kLiqVolP) * at(kLiqDensP) * dens_factor * vol_factor - at(kLiqMw));
  else
    out.next(at(kLiqDensP) * dens_factor * at(kLiqVolP) * vol_factor - at(kLiqMw));
  out.next(at(kLiqViscP) - io::word(w.rec[io::kLiquid], 10));
  out.next(at(kLiqSurftP) - io::word(w.rec[io::kLiquid], 12));
  out.next(io.at(b.vapour(4)) - at(kVapH) - at(kVapHOffset));
  out.next(io.at(b.vapour(5)) - at(kVapVolP) - at(kVapVolOffset));
  out.next(io.at(b.liquid(4)) - at(kLiqH) - at(kLiqHOffset));
  out.next(io.at(b.liquid(5)) - at(kLiqVolP) - at(kLiqVolOffset));
  return true;
}

}  // namespace qrorb::hydraulics
