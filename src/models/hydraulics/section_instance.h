// What the tray and packed-column instances share: the component list, the property options
// (enthalpy, viscosity and surface tension asked), the host's property records, the two streams
// at the front of the variables and the labels of the property and offset slots.
#pragma once

#include <string>
#include <vector>

#include "kit/declared_words.h"
#include "kit/instance.h"
#include "kit/reference.h"
#include "kit/variable_units.h"

namespace qrorb::kit {

class Section : public Instance {
 public:
  // Reads LIST (component identifiers, default 1, 2), TITLE and FORMAT.
  Section(const Config& c, const std::string& title);

  std::vector<Stream> streams() override;
  std::vector<Int>* thermo_options() override { return &topt_; }
  // Two streams observed, nothing conserved between them.
  Balances balances() override { return {}; }
  Int other_active() const override;

 protected:
  // The labels of the streams and of 2NC+11 .. 2NC+24 into a vector of nvar labels.
  std::vector<std::string> front_labels(Int nvar);
  // Label of 2NC + k in the vector.
  void set_label(std::vector<std::string>& l, Int pos, const std::string& text) const;
  // Units of the property and offset slots: enthalpies, molar volumes, viscosity and surface
  // tension as the property call returns them, the densities those that dens_factor turns into
  // lb/ft3, the molecular weights.
  std::vector<LabelUnit> property_slot_units(double dens_factor) const;
  // The unit of a value that factor turns into the registry unit base ("FT", 0.3048: "m").
  static std::string unit_scaled_into(const std::string& base, double factor);
  // The family's option words read through the declarations of its reference. Its scale factors,
  // which the rows multiply (or divide) a variable by into the correlations' English units, are
  // declared finite reals above 0: a unit conversion is never 0 or negative (0 takes the variable
  // out of its rows, a negative factor turns a flow, density or length negative, and the
  // F-factors take the root of the density's factor).
  DeclaredWords words() const { return DeclaredWords(config().options, find_reference(config().type)->words); }
  // Twin's record arrays of one call, each ld per element.
  struct TwinRecords {
    std::vector<double> g[5];
  };
  TwinRecords twin_records(Int ld) const;

  Int nc_ = 0;
  std::vector<Int> comps_, topt_, gen_;
  std::string descr_, rptfmt_;
  std::vector<double> tres1_, tres2_, fug1_, fug2_, kval_, dslot_;
};

}  // namespace qrorb::kit
