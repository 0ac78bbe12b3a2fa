// Quality rows of the analyzer's phase slots.
#include "models/analyzer/anlzr_quality_rows.h"

#include "flash/flash_fractions.h"
#include "models/analyzer/anlzr_positions.h"
#include "models/analyzer/anlzr_res_boxes.h"
#include "qrorb/anlzr.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "startup/mixture_io.h"
#include "units/conversion.h"

namespace qrorb::anlzr {
namespace {

// A flash-block word the stream's formulation does not place holds 0: it reads as 0, never X(0).
template <class Io>
typename Io::T placed(const Io& io, int word) {
  // Positions count from 1, so the test against 1 catches the 0 of an unplaced word. Both arms are
  // made a T so that the conditional has one type under either policy.
  return layout_pos(word) >= 1 ? typename Io::T(io.at(layout_pos(word))) : typename Io::T(0.0);
}

// The composition of slot s (1 Stream, 2 Vapor, 3 Liquid).
Int slot_composition(int s) {
  // The result is the position of the slot's first component, so component i sits at the result
  // plus i - 1. An s other than 1 or 2 gives the liquid, which is why callers loop over 1 to 3 and
  // handle water separately.
  return layout_pos(s == 1 ? ANLZR_IDX_IN_COMP : s == 2 ? ANLZR_IDX_VCOMP : ANLZR_IDX_LCOMP);
}

}  // namespace

template <class Io>
void phase_fractions(const Io& io, const QualityCall& c, typename Io::T& vf, typename Io::T& wf) {
  using T = typename Io::T;
  // Only a stream with a flash block has fraction variables: for any other the layout leaves the
  // flash block's words as an earlier instance left them.
  const bool flashed = (KAV_ISFLASH(&c.phase, &c.iwat, &c.chem) & 1) != 0;
  // Both tests are needed: a three-phase stream without a flash block must not read these words,
  // and falls through to the next branch, where it gets 0 and 0.
  if (flashed && fractions_are_variables(c.gopt, c.phase)) {
    vf = io.at(layout_pos(ANLZR_IDX_VFRAC));
    wf = io.at(layout_pos(ANLZR_IDX_WFRAC));
    return;
  }
  if (c.phase != 0 && c.phase != -2 && c.phase != 1 && c.phase != -1) {
    vf = 0.0, wf = 0.0;  // one phase that is neither: its slot-1 rows take the liquid values
    return;
  }
  // A one-phase stream has no flash block to read.
  if (flash::constant_fractions(c.phase, vf, wf)) return;
  bool caps = false;
  // The cap test applies to two-phase streams with a water component. iwat is that component's
  // 1-based index, hence the - 1 on the fugacity and composition words. The outcome is a plain
  // bool taken from values, so the choice itself carries no derivative.
  if (c.iwat >= 1 && (c.phase == 0 || c.phase == -2))
    caps = flash::free_water_caps(io::value_of(io.at(layout_pos(ANLZR_IDX_WVP))),
                                  io::value_of(io.at(layout_pos(ANLZR_IDX_AN_P))),
                                  c.gopt[GEN_OPT_FREE_WATER_VLE] == 1,
                                  io::value_of(io.at(layout_pos(ANLZR_IDX_VFUGC) + c.iwat - 1)),
                                  io::value_of(io.at(layout_pos(ANLZR_IDX_IN_COMP) + c.iwat - 1)));
  flash::fractions_with_test<T>(c.phase, c.iwat, placed(io, ANLZR_IDX_VFRAC), placed(io, ANLZR_IDX_WFRAC),
                                placed(io, ANLZR_IDX_MVAPF), caps, vf, wf);
}

template <class Io>
bool density_rows(const Io& io, io::Rows<Io>& out, const QualityCall& c) {
  static constexpr int kVolume[4] = {ANLZR_IDX_AN_V, ANLZR_IDX_VMVOL, ANLZR_IDX_LMVOL, ANLZR_IDX_WMVOL};
  static constexpr int kWeight[4] = {ANLZR_IDX_MW, ANLZR_IDX_MW_V, ANLZR_IDX_MW_L, ANLZR_IDX_MW_W};
  // The slot order Stream, Vapor, Liquid, Water is shared by denflag, the consecutive density
  // words and both tables above. The row multiplies by the molar volume instead of dividing by it:
  // with fdens 1, weight 72 and volume 1.8, a density of 40 gives 40 * 1.8 - 72 = 0.
  for (int s = 0; s < 4; ++s)
    if (c.denflag[s] > 0)
      out.next(io.at(layout_pos(ANLZR_IDX_DENS + s)) * io.at(layout_pos(kVolume[s])) -
               io.at(layout_pos(kWeight[s])) * c.fdens);
  return true;
}

template <class Io>
void heating_value_rows(const Io& io, io::Rows<Io>& out, const QualityCall& c) {
  using T = typename Io::T;
  for (int s = 1; s <= 3; ++s) {
    // One call yields both heating values, so the mixture is worked out once if either flag is set
    // and skipped if neither is. When both are set the higher value's row comes first.
    if (c.hhvflag[s - 1] <= 0 && c.lhvflag[s - 1] <= 0) continue;
    T lower = 0.0, higher = 0.0;
    startup::mixture_heating_values(io, c.n, c.ids, slot_composition(s), lower, higher);
    if (c.hhvflag[s - 1] > 0) out.next(io.at(layout_pos(ANLZR_IDX_HHV + s - 1)) - higher * c.fhv);
    if (c.lhvflag[s - 1] > 0) out.next(io.at(layout_pos(ANLZR_IDX_LHV + s - 1)) - lower * c.fhv);
  }
  // Water has no heating value.
  if (c.hhvflag[3] > 0) out.next(io.at(layout_pos(ANLZR_IDX_HHV + 3)));
  // The row is the variable alone, so driving it to zero sets the value to 0.
  if (c.lhvflag[3] > 0) out.next(io.at(layout_pos(ANLZR_IDX_LHV + 3)));
}

template <class Io>
bool gravity_rows(const Io& io, io::Rows<Io>& out, const QualityCall& c) {
  using T = typename Io::T;
  for (int s = 1; s <= 3; ++s) {
    if (c.sgflag[s - 1] <= 0 && c.apiflag[s - 1] <= 0) continue;
    const Int cs = slot_composition(s);
    const T m = startup::mixture_mw(io, c.n, c.ids, cs);
    T v = 0.0;
    for (Int i = 1; i <= c.n; ++i) {
      // The test comes before the division and does not look at the composition, so a component
      // present at zero fraction stops the rows as well. Rows of earlier slots have already been
      // written when this returns false.
      if (c.csg[i - 1] == 0.0) {  // the gravity of a component without one is not defined
        zero_gravity_box(c.model, c.lunmsg, *c.ierr, i);
        return false;
      }
      // Adds up the volumes of the components relative to water, weight over gravity. For equal
      // moles of weight 100 with gravity 0.5 and weight 50 with gravity 1, v is 100 + 25 = 125;
      // with a mean weight of 75 the gravity is 75 / 125 = 0.6.
      v += io.at(cs + i - 1) * c.cmw[i - 1] / c.csg[i - 1];
    }
    const T g = m / v;
    if (c.sgflag[s - 1] > 0) out.next(io.at(layout_pos(ANLZR_IDX_SG + s - 1)) - g);
    if (c.apiflag[s - 1] > 0) {
      T a = 0.0;
      // API gravity is not linear in composition, so the mixture's specific gravity is converted,
      // not the components' values.
      units::convert<T>(c.spgr, c.api, g, a, *c.ierr);
      out.next(io.at(layout_pos(ANLZR_IDX_API + s - 1)) - a);
    }
  }
  if (c.sgflag[3] > 0) out.next(io.at(layout_pos(ANLZR_IDX_SG + 3)) - 1.0);
  if (c.apiflag[3] > 0) {
    T a = 0.0;
    // Water's specific gravity is taken as 1, which is 10 on the API scale.
    units::convert<T>(c.spgr, c.api, T(1.0), a, *c.ierr);
    out.next(io.at(layout_pos(ANLZR_IDX_API + 3)) - a);
  }
  return true;
}

template <class Io>
void transport_rows(const Io& io, io::Rows<Io>& out, const QualityCall& c, typename Io::Out rec1,
                    typename Io::Out rec2, typename Io::Out water, const typename Io::T& vf,
                    const typename Io::T& wf) {
  using T = typename Io::T;
  struct Quantity {
    int first;
    const Int *flag, *unit;
    Int internal;
    Int word;   // of the property records
    Int saved;  // of the saved water properties
  };
  // Rows follow this order, viscosity, surface tension, conductivity, while both kinds of record
  // keep conductivity before surface tension. That is why the word numbers run 10, 12, 11 and 1,
  // 3, 2.
  const Quantity quantities[3] = {{ANLZR_IDX_VISC, c.visflag, c.visunit, c.cp, 10, 1},
                                  {ANLZR_IDX_SURFT, c.stflag, c.stunit, c.dyn, 12, 3},
                                  {ANLZR_IDX_THCOND, c.tcflag, c.tcunit, c.btu, 11, 2}};
  for (const Quantity& q : quantities) {
    auto slot = [&](int s) { return io.at(layout_pos(q.first + s - 1)); };
    auto converted = [&](int s, const T& in) {
      T v = in;
      units::convert<T>(q.internal, q.unit[s - 1], in, v, *c.ierr);
      return v;
    };
    if (q.flag[0] > 0) {
      // The slots are mixed as they stand, without conversion, so their units must agree. Free
      // water is taken out of the liquid's share: with vf 0.3 and wf 0.1 the weights are 0.3
      // vapour, 0.6 liquid and 0.1 water.
      T r = slot(1) - vf * slot(2) - (1.0 - vf) * slot(3);
      if (c.iwat >= 1) r += wf * (slot(3) - slot(4));
      out.next(r);
    }
    // The vapour reads rec2 and the liquid rec1, so swapping the two arguments would exchange the
    // phases without an error.
    if (q.flag[1] > 0) out.next(slot(2) - converted(2, io::word(rec2, q.word)));
    if (q.flag[2] > 0) out.next(slot(3) - converted(3, io::word(rec1, q.word)));
    if (q.flag[3] > 0) out.next(slot(4) - converted(4, io::word(water, q.saved)));
  }
}

// The templates are defined in this source file and the header only declares them, so callers link
// against these instantiations. A further I/O policy needs its own line below, and a changed
// signature must be changed here too.
#define QRORB_QUALITY_ROWS(Io)                                                                          \
  template void phase_fractions(const Io&, const QualityCall&, Io::T&, Io::T&);                         \
  template bool density_rows(const Io&, io::Rows<Io>&, const QualityCall&);                             \
  template void heating_value_rows(const Io&, io::Rows<Io>&, const QualityCall&);                       \
  template bool gravity_rows(const Io&, io::Rows<Io>&, const QualityCall&);                             \
  template void transport_rows(const Io&, io::Rows<Io>&, const QualityCall&, Io::Out, Io::Out, Io::Out, \
                               const Io::T&, const Io::T&);
QRORB_QUALITY_ROWS(io::Plain)
QRORB_QUALITY_ROWS(io::Twin)

}  // namespace qrorb::anlzr
