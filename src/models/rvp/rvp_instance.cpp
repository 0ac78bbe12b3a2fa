// The Reid-vapour-pressure slot's instance: the slot of KAV_RVPNMZ .. KAV_RVPRPT after the
// stream's composition. Besides its own option words it takes
// COMPONENTS, X and SPARSITY (slot_instance.h).
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// rvp_reference.cpp, printed by qrorb-run's "reference RVP" and in docs/models/rvp.md.
// Labels: X(name), then VL, VA, MAIR, VC, RVP, MTOT, T, P, H, V, Z(k), and the flash block's
// VFRAC, V.* and L.* (MOLE, T, P, H, V, Y(k), SUM, PHI(k)), W.1 .. W.9.
// Its start: the composition of X and the chamber the rows define from it (rvp_start.h).
#include <algorithm>

#include "kit/families.h"
#include "kit/free_water_word.h"
#include "kit/stream_tables.h"
#include "kit/unit_words.h"
#include "models/common/slot_instance.h"
#include "models/common/slot_units.h"
#include "models/rvp/rvp_labels.h"
#include "models/rvp/rvp_air.h"
#include "models/rvp/rvp_layout.h"
#include "models/rvp/rvp_start.h"
#include "qrorb/species_lookup.h"
#include "qrorb/rvp.h"

namespace qrorb::kit {
namespace {

// The place in the air table of the component id: nitrogen, oxygen or argon; refused otherwise.
int air_place(Int id) {
  const Int one = 1;
  for (int k = 0; k < rvp::kAirComponents; ++k) {
    Int pos = 0;
    KAV_SPCIDX(&one, &id, rvp::kAir[k].species, &pos, 2);
    if (pos > 0) return k;
  }
  throw OptionError("AIR: " + component_name(id) + " is not an air component (nitrogen, oxygen or argon)");
}

class ReidVapourPressure : public SlotInstance {
 public:
  ReidVapourPressure(const Config& c, Int&) : SlotInstance(c) {
    const Options& o = c.options;
    refuse_codes_leaving_derivatives_out();
    const DeclaredWords w = words();
    nfw_ = checked_free_water(w.integer("NFW"), "NFW", ids_);
    swfw_ = w.flag("SWFW") ? -1 : 0;
    swext_ = w.flag("SWEXT") ? -1 : 0;
    const Options defaults = Options::parse({"AIR=N2,O2,AR"});
    const std::vector<Int> air = component_ids(o.has("AIR") ? o : defaults, "AIR");
    // The test's air is all three, each at its fraction: without one of them the chamber would
    // hold less air than the four volumes the test fills it with (the chamber's fractions would
    // not sum to 1), and the pressure would not be Reid's.
    std::vector<bool> named(rvp::kAirComponents, false);
    for (std::size_t a = 0; a < air.size(); ++a) {
      const int place = air_place(air[a]);
      if (named[static_cast<std::size_t>(place)])
        throw OptionError("AIR: component " + std::to_string(a + 1) + " is given twice");
      named[static_cast<std::size_t>(place)] = true;
    }
    if (air.size() != static_cast<std::size_t>(rvp::kAirComponents))
      throw OptionError("AIR: the test's air is nitrogen, oxygen and argon, each once (in any order)");
    nair_ = static_cast<Int>(air.size());
    // Each air component with its own fraction, in whatever order the list gives them.
    for (Int id : air) yair_.push_back(rvp::kAir[air_place(id)].fraction);
    // The chamber list: air components that are not stream components, then the stream's.
    for (Int a = 0; a < nair_; ++a)
      if (std::find(ids_.begin(), ids_.end(), air[static_cast<std::size_t>(a)]) == ids_.end()) {
        chamber_.push_back(air[static_cast<std::size_t>(a)]);
        airmap_.push_back(a + 1);
      }
    for (Int id : ids_) {
      chamber_.push_back(id);
      const auto it = std::find(air.begin(), air.end(), id);
      airmap_.push_back(it == air.end() ? 0 : static_cast<Int>(it - air.begin()) + 1);
    }
    n_ = static_cast<Int>(chamber_.size());
    // The vapour pressure's unit is a pressure: row 8 converts the chamber's pressure into it, and
    // a unit of another class would count an error at every evaluation.
    punit_ = unit_word_like(o, "PUNIT", "PSIA", "PSIA");
    topt_ = internal_thermo_options(1, std::max<Int>(n_, 1));
    KAV_RVPNMZ(gen_.data(), topt_.data(), &nfw_, &nc_, ids_.data(), &n_, airmap_.data(), &nair_, &slot_.nvar,
               &slot_.neq, &slot_.nnz);
    size_work(n_);
  }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(sizes().nvar));
    composition_labels(l);
    slots::label_rvp_slot(slot_pos(), n_, nfw_ > 0, "", [&](Int pos, const std::string& text) {
      if (pos >= 1 && pos <= sizes().nvar) l[static_cast<std::size_t>(pos - 1)] = text;
    });
    fill_unnamed(l);
    return l;
  }

  // The chamber in the property units, the vapour pressure in PUNIT.
  std::vector<LabelUnit> own_units() override {
    std::vector<LabelUnit> u = rvp_slot_units("", quantity_units(), unit_name(punit_));
    u.push_back({"X(*)", kDimensionless});
    return u;
  }

  Int pattern(std::vector<std::pair<Int, Int>>& entries) override {
    return collect(entries, [&](Int* rows, Int* cols, Int& nnz) {
      Int pos = slot_pos(), row = 0, nfw = nfw_;
      const Int xpos = 1, unused = 0;
      KAV_RVPAS(&unused, &nc_, chamber_.data(), topt_.data(), &nfw, &xpos, &n_, airmap_.data(), &nair_, &pos,
                gen_.data(), &row, &nnz, cols, rows);
    });
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0, row = 0;
    const Int pos = slot_pos(), lun = message_unit();
    KAV_RVPRES(name().data(), x, f, &pos, &row, &nc_, ids_.data(), x, &n_, chamber_.data(), airmap_.data(), &punit_,
               &nair_, yair_.data(), topt_.data(), &nfw_, &swfw_, &swext_, nullptr, res1_.data(), res2_.data(),
               phi1_.data(), phi2_.data(), kval_.data(), dx_.data(), nullptr, &lun, &err,
               static_cast<qr_len>(name().size()));
    return err;
  }

  Int other_active() const override { return work_lengths(); }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    Int err = 0, row = 0;
    const Int pos = slot_pos(), lun = message_unit();
    ZeroedWork z = zeroed(g_p);
    // The composition is the instance's first variables: its derivatives are theirs.
    G_KAV_RVPRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, &pos, &row, &nc_, ids_.data(), x, gx, &ldx, &n_,
                 chamber_.data(), airmap_.data(), &punit_, &nair_, yair_.data(), topt_.data(), &nfw_, &swfw_, &swext_,
                 nullptr, res1_.data(), z.res1.data(), &z.ld, res2_.data(), z.res2.data(), &z.ld, phi1_.data(),
                 z.phi1.data(), &z.ld, phi2_.data(), z.phi2.data(), &z.ld, kval_.data(), z.kval.data(), &z.ld,
                 dx_.data(), nullptr, &lun, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int report(const double* x, Int unit) override {
    Int err = 0;
    KAV_RVPRPT(&x[slot_pos() + rvp::kRvp - 1], &punit_, "FULL", &unit, &err, 4);
    return err;
  }

  // The composition of X, then the chamber that each row defines from it in turn (rvp_start.h).
  void start(std::vector<double>& x) override {
    SlotInstance::start(x);
    rvp::ChamberConfig c;
    c.thermo_opt = topt_.data(), c.ncomp = nc_, c.cids = ids_.data(), c.x = x_.data();
    c.n = n_, c.cidsr = chamber_.data(), c.airmap = airmap_.data(), c.nair = nair_, c.yair = yair_.data();
    c.nfw = nfw_, c.punit = punit_, c.lun = message_unit();
    rvp::start_slot(c, slot_pos(), x.data());
  }

 private:
  Int n_ = 0, nair_ = 0, nfw_ = 0, punit_ = 0;
  qr_logical swfw_ = 0, swext_ = 0;
  std::vector<Int> chamber_, airmap_;
  std::vector<double> yair_;
};

}  // namespace

std::unique_ptr<Instance> make_rvp(const Config& c, Int& errors) {
  return std::make_unique<ReidVapourPressure>(c, errors);
}

}  // namespace qrorb::kit
