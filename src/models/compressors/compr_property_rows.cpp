// The phase property block's rows, one template for the base block and its derivative twin.
#include "models/compressors/compr_property_rows.h"

#include "flashent/block.h"
#include "framework/host_view.h"
#include "models/compressors/compr_thermo_scope.h"
#include "qrorb/flashent.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "thermo/property_io.h"

namespace qrorb::compr {
namespace {

template <class Io>
class PropertyBlock {
  using T = typename Io::T;
  using Out = typename Io::Out;

 public:
  PropertyBlock(const Io& io, const PropertyBlockArgs<Io>& a, Int& row) : io_(io), a_(a), out_{io, row} {}

  Int run(Int block) {
    Int split = a_.split;  // a copy: the caller sees the advanced position only through split_end
    place_flash(split, a_.nc, a_.state, a_.gen_opt, a_.modes, a_.mass, a_.volume);
    if (a_.split_end != nullptr) *a_.split_end = split;
    const PropertySlots s = property_slots(a_.state.phase, a_.state.water, a_.state.chem, a_.state.chem_rec, a_.nc);
    if (a_.state.chem == 0) CHEMISTRY_IDX[4] = 0;
    const Int n = slot_width(a_.prop);
    Int p = block;
    const Int vs = s.vapour ? take(p, n) : 0;
    const Int ls = s.liquid ? take(p, n) : 0;
    const Int ws = s.third() ? take(p, n) : 0;
    const Int ss = s.salts > 0 ? take(p, n * s.salts) : 0;
    const Int mix = p + 1;

    ThermoScope request(a_.topt);
    const bool entropy = a_.prop == PhaseProperty::entropy;
    request.level(entropy ? 3 : 2);
    request.heat_capacities(entropy ? 0 : 1);
    const SlotAt v = placed(FLASHENT_IDX_VSLOT, "VMOLE", "VCOMP", a_.nc);
    const SlotAt l = placed(FLASHENT_IDX_LSLOT, "LMOLE", "LCOMP", a_.nc);
    if (s.vapour) phase_slot(1, a_.nc, a_.comps, v, io::kVapour, vs);
    if (s.liquid) phase_slot(-1, a_.nc, a_.comps, l, io::kLiquid, ls);
    // Free water is the water entry alone; a third liquid (code 3 without free water) carries
    // every component.
    if (s.free_water) phase_slot(-1, 1, a_.comps + (a_.state.water - 1), free_water(), io::kWater, ws);
    if (s.third_liquid)
      phase_slot(-1, a_.nc, a_.comps, placed(FLASHENT_IDX_WSLOT, "WMOLE", "WCOMP", a_.nc), io::kWater, ws);
    if (s.salts > 0) salt_slots(s.salts, ss, n);
    mixture_row(mix);
    return mix;
  }

 private:
  static Int take(Int& p, Int width) {
    const Int first = p + 1;
    p += width;
    return first;
  }

  // A phase slot's molar flow and first mole fraction where the placement just made put them, when
  // it gave the slot `width` mole fractions; 0 for a slot it did not place (a chemistry record it
  // refused, a slot its case lays out none of) or placed narrower: nothing is read from a word an
  // earlier placement left, nor past the slot's own fractions.
  struct SlotAt {
    Int mole = 0, comp = 0;
  };
  static SlotAt placed(int slot, const char* mole, const char* comp, Int width) {
    if (flashent::own_positions(mole) < 1 || flashent::own_positions(comp) < width) return {};
    return {FLASHENT_IDX[slot + FLASHENT_IDX_MOLE], FLASHENT_IDX[slot + FLASHENT_IDX_COMP]};
  }

  // The free-water slot: the W slot's flow and the water entry's mole fraction there. The standard
  // block's free water holds that fraction alone; a W slot of every component (a third liquid the
  // state's formulation places at code 3) holds it at the water entry.
  SlotAt free_water() const {
    const Int width = flashent::own_positions("WCOMP");
    SlotAt w = placed(FLASHENT_IDX_WSLOT, "WMOLE", "WCOMP", 1);
    if (w.mole > 0 && width > 1) w.comp = width >= a_.state.water ? w.comp + a_.state.water - 1 : 0;
    return w.comp > 0 ? w : SlotAt{};
  }

  void call(Int phase, Int n, const Int* ids, Int x, io::Slot k, const Out& phi) {
    Int ierr = 0;  // private: a failed evaluation leaves the record as it stands
    const Out& rec = a_.w.rec[k];
    thermo::property_call(io_, a_.topt, phase, n, ids, x, x, a_.temp, a_.pres, rec, rec, phi, phi, a_.w.kval,
                          a_.w.dslot, ierr);
  }

  void phase_slot(Int phase, Int n, const Int* ids, const SlotAt& at, io::Slot k, Int s) {
    if (at.mole < 1) return empty_slot(s);
    if (a_.evaluate) call(phase, n, ids, at.comp, k, a_.w.phi[k]);
    slot_rows(a_.w.rec[k], s, at.mole);
  }

  // Salt species are evaluated on every call, one component at mole fraction 1, with a
  // fugacity-coefficient scalar of the block's own. The chemistry record lists the salts'
  // positions in the stream (word 6) and their component numbers (word 7): the property call
  // takes the component numbers. Their flows are those the placement put.
  void salt_slots(Int ns, Int first, Int n) {
    const Int placed_flows = flashent::own_positions("SMOLE"), smole = FLASHENT_IDX[38];
    io::Scratch phi_scratch;
    const Out phi = phi_scratch.take(io_, 1);
    const Int start = CHEMISTRY_IDX[7];
    for (Int i = 1; i <= ns; ++i) {
      if (i > placed_flows) {
        empty_slot(first + n * (i - 1));
        continue;
      }
      const Int id = hostview::plex_int(start + i - 1);
      if (phi_scratch.ok()) call(-4, 1, &id, 0, io::kWater, phi);
      slot_rows(a_.w.rec[io::kWater], first + n * (i - 1), smole + i - 1);
    }
  }

  // A slot without flows of its own holds 0 in each of its variables and adds nothing to the
  // mixture.
  void empty_slot(Int s) {
    if (a_.prop == PhaseProperty::other) return;
    out_.next(io_.at(s));
    if (a_.prop == PhaseProperty::real_ratio) out_.next(io_.at(s + 1));
  }

  void slot_rows(const Out& rec, Int s, Int mole) {
    switch (a_.prop) {
      case PhaseProperty::entropy: out_.next(io_.at(s) - io::word(rec, 5)); break;
      case PhaseProperty::heat_capacity:
      case PhaseProperty::ideal_ratio: out_.next(io_.at(s) - io::word(rec, 7)); break;
      case PhaseProperty::real_ratio:
        out_.next(io_.at(s) - io::word(rec, 7));
        out_.next(io_.at(s + 1) - io::word(rec, 7) / io::word(rec, 9));
        break;
      case PhaseProperty::other: break;
    }
    a_sum_ = a_sum_ + io_.at(s) * io_.at(mole);
    if (a_.prop == PhaseProperty::real_ratio) b_sum_ = b_sum_ + io_.at(s + 1) * io_.at(mole);
  }

  void mixture_row(Int mix) {
    const T y = io_.at(mix), total = io_.at(a_.flow);
    switch (a_.prop) {
      case PhaseProperty::ideal_ratio: out_.next((a_sum_ - kGasConstantSI * total) * y - a_sum_); break;
      case PhaseProperty::real_ratio: out_.next(y * b_sum_ - a_sum_); break;
      default: out_.next(total * y - a_sum_); break;
    }
  }

  const Io& io_;
  const PropertyBlockArgs<Io>& a_;
  io::Rows<Io> out_;
  T a_sum_{}, b_sum_{};
};

}  // namespace

Int property_rows(const io::Plain& io, const PropertyBlockArgs<io::Plain>& a, Int block, Int& row) {
  return PropertyBlock<io::Plain>(io, a, row).run(block);
}
Int property_rows(const io::Twin& io, const PropertyBlockArgs<io::Twin>& a, Int block, Int& row) {
  return PropertyBlock<io::Twin>(io, a, row).run(block);
}

}  // namespace qrorb::compr
