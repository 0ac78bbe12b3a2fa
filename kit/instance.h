// One configured instance of a model, as everything outside the library drives it: the
// command-line host, the model harness, the benchmarks and the fuzz harnesses all hold a
// kit::Instance and none of them calls a model's entry points by hand.
//
// A model's instance is written once, beside the model (src/.../<model>_instance.cpp), and made
// by the family table (kit/families.h) from a Config: the instance's name, the folder of its
// configuration file when the model has a reader, and its option words. It answers:
//   sizes()        NMZ (or the sizes a model without NMZ states), and what its reader returned;
//   labels()       one label per variable, taken from the model's own positions (IDX and its
//                  position record), never recomputed by formula;
//   streams()      where each stream sits, by side and index;
//   residuals()    RES;  twin()  its derivative twin;  jacobian()  JAC (the model's own, or the
//                  shared pass protocol over the twin);  pattern()  the model's own sparsity
//                  routine where it has one;
//   report()       RPT;  start()  values the configuration gives;
//   held()         the variables the model's own specification holds by default;
//   free_variables() the variables it places that no row uses, with the reason it keeps them;
//   balances()     what the model conserves, as identities any host can check.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/options.h"
#include "kit/variable_units.h"

namespace qrorb::kit {

struct Sizes {
  Int nvar = 0, neq = 0, nnz = 0;
  bool operator==(const Sizes&) const = default;
};

// The sparse pattern of a Jacobian as the host hands it to JAC: entries row by row, the
// host's column of each (model variable + col_offset) and the direction of each variable.
struct Pattern {
  std::vector<Int> row_starts;  // neq + 1 entries from 1
  std::vector<Int> columns;
  Int col_offset = 0;
  std::vector<Int> dir_map;  // direction of each model variable (0: none)
  Int ndir = 0;

  // From (row, variable) entries (1-based, any order, repeats dropped) with the host's
  // colouring of the columns, or with one direction per variable.
  static Pattern coloured(Int neq, Int nvar, const std::vector<std::pair<Int, Int>>& entries, Int col_offset = 0);
  static Pattern one_each(Int neq, Int nvar, const std::vector<std::pair<Int, Int>>& entries, Int col_offset = 0);
  // The same entries with another direction map.
  Pattern with_directions(std::vector<Int> map, Int ndir) const;
  // The (row, variable) entries.
  std::vector<std::pair<Int, Int>> entries() const;
};

// One substream of a stream of the instance: the positions (1-based, 0 when absent) of its
// variables and the component of each mole fraction.
struct Stream {
  std::string name;   // how hosts and labels call it: "IN1", "OUT", "OUT2", "HOT.IN" ...
  bool inlet = true;  // material enters the model through it
  Int substream = 1;
  Int flow = 0, temp = 0, pres = 0, enth = 0, mvol = 0, comp = 0;
  std::vector<Int> ids;
  // The phase a host's property call fills the stream in: 1 vapour, 2 liquid; 0 when the
  // stream is flashed (its enthalpy is no single phase's).
  Int phase = 1;
  // The phase code of that property call: 1 vapour, -1 liquid.
  Int phase_code() const { return phase == 2 ? -1 : 1; }
  // A flashed stream's flash block: the phase code it flashes the stream at (0 vapour-liquid, -2
  // two liquids, 3 with free water ...), the place of its free water in ids (1-based, 0 none), and
  // the prefix of the block's labels ("MIX." for "MIX.FLASH.VFRAC") where it is not the block of
  // the stream's side. A host starts the block at that code (kit/inlet_start.h).
  Int flash_code = 0, free_water = 0;
  std::string flash_block;
  // The components of the solid the rows blend into the stream (within its own, first substream):
  // a host fills its molar enthalpy and volume as the fluid's and the solid's weighed by the
  // solid's share (kit/solid_block_start.h). Empty: no solid.
  std::vector<Int> solid;
  // Whether the fluid the rows blend with that solid leaves the solid's components out (the fluid
  // a flashed stream's block splits, and so each stream of a part of the model whose rows balance
  // it against such a stream); else it is the whole composition's (a one-phase property call of
  // the stream). A host fills the stream's fluid so (kit/solid_block_start.h, fluid_without_solid).
  bool solid_apart = false;
  // Whether the substream is one its class names other than "MIXED" (a solid's), first or
  // further: its rows take it as one phase without equilibrium (code -4) whatever the stream's
  // phase, and a host fills it so (kit/inlet_fill.h). A stream of no class, and its class's
  // "MIXED" substream (which a class may name second), take the stream's phase. Every instance
  // whose streams carry a class says so for each of their substreams.
  bool single_phase_substream = false;
  // Whether the rows give this flashed outlet its side's inlets' enthalpy with no heat a start
  // does not know: a pump's outlet, whose energy balance adds only the work, on a liquid some tens
  // of Btu/lbmol. A host starts its flash block where the block's split holds the inlets'
  // enthalpy, as it starts a mixing block's (kit/inlet_start.h).
  bool inlets_enthalpy = false;
  // Whether the rows form this unflashed stream of its side's inlets with neither heat nor work,
  // so that, with the further substreams formed beside it, it holds the enthalpy they bring (a
  // splitter's mixed stream and its outlets). A host starts it at the temperature where its own
  // property call (blended with its solid, where its rows blend one) holds that enthalpy
  // (kit/inlet_start.h), not at the inlets' mean temperature.
  bool mixes_inlets = false;
};

// A variable that carries energy into the model in its energy balance (a duty, a shaft or
// drive power, a heat leak): factor * x converts it to the units of flow times enthalpy of the
// model's streams, positive when it brings energy in.
struct EnergyTerm {
  Int position = 0;
  double factor = 1.0;
};

// What the model conserves between its inlets and outlets. Streams take part with their
// direction; the host checks each kind at a solved state.
struct Balances {
  bool components = false;  // moles of each component (by component identifier)
  bool atoms = false;       // moles of each element (component moles times their atom counts)
  bool mass = false;        // total mass (mole fractions times molecular weights)
  bool energy = false;      // flow times enthalpy, plus the energy terms
  std::vector<EnergyTerm> energy_terms;
  // Reactions inside the model (an electrolyte's chemistry): each a coefficient per component
  // identifier. The components then close up to some extent of each reaction.
  std::vector<std::map<Int, double>> reactions;
  // Streams left out of the balances (by name), e.g. a side the model does not conserve.
  std::vector<std::string> excluded;
  // Groups of streams that conserve each on their own (the sides of an exchanger): the streams whose names
  // begin with each prefix, with the energy terms of that part. Empty: the model as one part.
  struct Group {
    std::string prefix;
    std::vector<EnergyTerm> energy_terms;
  };
  std::vector<Group> groups;
};

struct Config {
  std::string type;    // the family, e.g. "MIXER"
  std::string name;    // the instance's name (the configuration file's stem)
  std::string folder;  // where its configuration file is; empty for a model without a reader
  Options options;
};

class Instance {
 public:
  explicit Instance(Config config) : config_(std::move(config)) {}
  virtual ~Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  const Config& config() const { return config_; }
  const std::string& name() const { return config_.name; }

  virtual Sizes sizes() const = 0;
  // The sizes the configuration reader returned (none for a model without a reader).
  virtual std::optional<Sizes> reader_sizes() const { return std::nullopt; }
  // The last position the model's positions routine placed (NVAR when it has none).
  virtual Int last_position() { return sizes().nvar; }
  virtual std::vector<std::string> labels() = 0;
  // The units of the quantities of its streams and flash blocks (kit/variable_units.h): its
  // property options' where it has them, else the start-up defaults; flows in lbmol/h.
  virtual QuantityUnits quantity_units();
  // The units of the model's own variables, by label or pattern; the rest are stream and flash
  // block quantities.
  virtual std::vector<LabelUnit> own_units() { return {}; }
  virtual std::vector<Stream> streams() { return {}; }
  // The thermodynamic options the host's property calls use for this instance's streams.
  virtual std::vector<Int>* thermo_options() { return nullptr; }
  // The property options of one side's streams and flash blocks (the name before a stream's last
  // dot: "HOT" of "HOT.IN"), where the sides take options of their own; the instance's otherwise.
  virtual std::vector<Int>* side_thermo_options(const std::string& side) {
    (void)side;
    return thermo_options();
  }
  // Whether the liquid of the flash block under `prefix` ("HOT.FLASH.") takes the free-water
  // component by its equilibrium row (rather than a row holding it at 0): the trial liquid a start
  // gives an absent liquid beside free water must follow the row. None where the instance does
  // not say; such a start then keeps the flash's slots.
  virtual std::optional<bool> liquid_takes_water(const std::string& prefix) {
    (void)prefix;
    return std::nullopt;
  }
  virtual Balances balances() { return {}; }

  // RES at x into f (neq values); returns the errors it counted.
  virtual Int residuals(const double* x, double* f) = 0;
  // The derivative twin of RES along g_p directions: seeds gx (ldx per variable), derivatives
  // into gf (ldf per row); returns the errors it counted.
  virtual Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) = 0;
  // Lengths of the twin's active arrays besides X and F (for the derivative work space).
  virtual Int other_active() const { return 0; }
  // The derivative work space a JAC call with ndir directions needs for one pass.
  virtual Int work_need(Int ndir) const;
  // JAC on a pattern: residuals into f, values in pattern order; returns the errors counted.
  // The default drives the twin through the shared pass protocol.
  virtual Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork);
  // The model's own sparsity routine, where it has one: (row, variable) entries.
  virtual bool has_pattern() const { return false; }
  virtual Int pattern(std::vector<std::pair<Int, Int>>& entries) {
    entries.clear();
    return 0;
  }
  // The structure a host solves with where the model has no pattern of its own: the (row,
  // variable) entries its residuals' differences show near x (host::probe_structure), completed
  // with those such a probe cannot see (complete_structure, and a complementarity-form flash
  // block's switches: kit/complementarity_structure.h). Every probe of a structure, in a
  // host, a flowsheet or a benchmark, takes it from here. The errors RES counted are added.
  std::vector<std::pair<Int, Int>> probed_structure(const std::vector<double>& x, Int& errors);
  // RPT on the unit; returns the errors counted.
  virtual Int report(const double* x, Int unit) {
    (void)x, (void)unit;
    return 0;
  }
  // Values the configuration gives for some variables, set into a fresh state.
  virtual void start(std::vector<double>& x) { (void)x; }
  // Whether start() gives a whole state that stands in for a case's (feeds at a typical state and
  // the outlets from them), so that the instance solves alone: a host starts from those values
  // but takes none as stated, so that its start from the inlets (kit/inlet_start.h) replaces
  // them where the case gives the feeds.
  virtual bool start_stands_in() const { return false; }
  // The variables (1-based) the model's own default specification holds; a host's solve holds
  // them besides the ones it is told to.
  virtual std::vector<Int> held() { return {}; }
  // Targets the model's rule may leave unmet: the variable (1-based) holding the target,
  // the one its rule sets to the target when it can, and that rule in words. A host compares the
  // two after a solve and says when the target was not reached.
  struct Target {
    Int spec = 0, delivered = 0;
    std::string rule;
  };
  virtual std::vector<Target> targets() { return {}; }
  // A physical limit of a variable: a solved value below low or above high is a root the rows
  // admit and no plant reaches (a negative correction factor, a flow below 0), with what holds
  // instead in words. A host compares the solved values with them as it compares targets.
  struct Limit {
    Int position = 0;
    double low = -HUGE_VAL, high = HUGE_VAL;
    std::string rule;
    // The low end itself lies outside (an efficiency of 0): a value must lie above it.
    bool low_open = false;
    // Where v lies against the limit: rounding at a closed end (a flow of -1e-13) is within, a
    // value that is not a number lies below.
    enum class Side { within, below, above };
    Side side(double v) const;
  };
  // By default every stream's flow at or above 0; a model adds its own to these.
  virtual std::vector<Limit> limits();
  // A solved state within the limits that a designer would still not build (a shell-pass
  // correction factor far below 1, outlet temperatures that cross), each said in a sentence with
  // its values; a host prints them after a solve. None by default.
  virtual std::vector<std::string> design_warnings(const std::vector<double>& x) {
    (void)x;
    return {};
  }
  // Start values that follow from the stated ones: variables the model's rows define from the
  // state a host gives (a temperature change, terminal differences, a correction factor and its
  // auxiliaries), at x, as (position, value), none where the definition does not hold there. A
  // host sets them, except those it holds, before the instance's first solve, so that the solve
  // starts on the branch of the rows the stated state lies on.
  virtual std::vector<std::pair<Int, double>> implied_start(const std::vector<double>& x) {
    (void)x;
    return {};
  }
  // Variables the model places that no row of its uses, each with the reason its layout keeps
  // them (a reserved slot); every other variable enters some row.
  struct FreeVariable {
    Int position = 0;
    std::string reason;
  };
  virtual std::vector<FreeVariable> free_variables() { return {}; }

  // Convenience forms over vectors.
  Int residuals(const std::vector<double>& x, std::vector<double>& f);
  Int jacobian(const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values, const Pattern& p);

 protected:
  // Entries a structure probed by differences near x cannot see, added to the (row, variable)
  // entries it saw, any order: a row that takes the least or greatest of several values without
  // smoothing moves there with the extreme alone, and with another argument once the solve moves
  // the extreme. Nothing by default; reached only through probed_structure.
  virtual void complete_structure(const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries) {
    (void)x, (void)entries;
  }

  Config config_;
};

// The message unit the instances hand the entry points: the host's setting "ERR", else 6.
Int message_unit();

// Labels of positions not named by the model: "BLOCK.<position>".
void fill_unnamed(std::vector<std::string>& labels);

}  // namespace qrorb::kit
