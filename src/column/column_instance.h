// The distillation column's instance, shared by the files that implement it: the column its option
// words describe (column_instance.cpp reads them, column_instance.cpp lays the column out and
// calls its entry points, column_start_instance.cpp fills the start state,
// column_streams_instance.cpp names its variables and gives its streams, balances and report).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "column/layout.h"
#include "column/layout_check.h"
#include "kit/instance.h"
#include "kit/reference.h"
#include "kit/variable_units.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {

// A host count or position as a vector index.
inline std::size_t at(Int k) { return static_cast<std::size_t>(k); }

// What the option words describe, in the column's internal units: T in F, P in PSIA, flows in
// lbmol/h.
struct ColumnFeed {
  Int tray = 0, flash = -1;
  double flow = 0, t = 0, p = 0;
  std::vector<double> z;
};
struct ColumnDraw {
  Int tray = 0;
  double flow = 0;
};
struct ColumnPumparound {
  Int draw_tray = 0, draw_phase = -1, return_tray = 0, return_phase = -1;
};
struct ColumnProfile {
  Int tray = 0;
  double v = 0, l = 0, t = 0, p = 0;
  std::vector<double> x;
};
struct ColumnWords {
  Int ntray = 0, phase = 0;
  std::vector<Int> ids;
  std::vector<ColumnFeed> feeds;
  std::vector<ColumnDraw> vdraws, ldraws;
  std::vector<Int> wdraws;
  std::vector<ColumnPumparound> pas;
  std::vector<Int> coolers, heaters, pressures;
  std::vector<Int> eff[3];  // the signed tray lists A, B and C
  std::vector<ColumnProfile> profiles;
  Int feed_dp = 0, draw_xvar = 0;
  Int sparsity = 3;                   // GEN_OPT word 3: 3 every component distributes in sizes and rows
  Int dist_first = 0, dist_last = 0;  // the distributing range (THERMO_OPT words 13 and 14)
  bool enth_ref = false;
  bool feed_start = false;  // every tray started from the first flashed feed's flash
};

// How far a state's trays are from phase equilibrium (column_equilibrium_instance.cpp): the
// largest relative difference of a component's fugacities in the two phases, where it lies, and
// what was compared.
struct EquilibriumGap {
  double worst = 0.0;
  Int tray = 0, component = 0;      // where the largest difference lies (component from 1)
  Int compared = 0;                 // trays compared
  bool against_free_water = false;  // the largest is water's vapour against the free water
  bool free_water = false;          // a tray's vapour water was compared with its free water
  bool every = true;                // no tray of an efficiency range left out
  bool partial = false;             // only the distributing components compared
};

// The column's reference, whose words declare the option words' defaults and values.
const Reference& column_reference();

// The words read and checked (column_words_instance.cpp); throws OptionError naming what a column
// cannot take. What they lay out is checked on the records the set-up builds from them.
ColumnWords read_column_words(const Options& o);
// A refusal of the column's records (column/layout_check.h) as a host's message naming the word
// it concerns.
std::string column_refusal_text(const column::Refusal& r, const ColumnWords& w);

class ColumnInstance : public Instance {
 public:
  // Lays the column out and fills its start state; errors the library counted (the start's
  // property passes and feed flashes) are added to errors. Throws OptionError for words that make
  // no column and for a layout the library refuses.
  ColumnInstance(const Config& c, Int& errors);

  Sizes sizes() const override { return sizes_; }
  std::vector<std::string> labels() override;
  std::vector<Stream> streams() override;
  std::vector<Int>* thermo_options() override { return &opt_; }
  QuantityUnits quantity_units() override;
  std::vector<LabelUnit> own_units() override;
  Balances balances() override;
  std::vector<Limit> limits() override;
  Int residuals(const double* x, double* f) override;
  Int other_active() const override { return 2 * KAV_THERMO_RES_WORDS + 3 * nc_; }
  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override;
  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override;
  bool has_pattern() const override { return true; }
  Int pattern(std::vector<std::pair<Int, Int>>& entries) override;
  Int report(const double* x, Int unit) override;
  EquilibriumGap equilibrium_gap(const double* x, Int& errors);
  void start(std::vector<double>& x) override { x = start_; }
  std::vector<Int> held() override;
  std::vector<FreeVariable> free_variables() override;

  // What a host shows of the column besides the instance's members: the words it was made from,
  // its default specification string ("N" held, "B" left to the equations), the state its
  // profiles give before the feeds are flashed (property variables refreshed), and where its
  // records place things.
  const ColumnWords& words() const { return w_; }
  const std::string& specification() const { return spec_; }
  const std::vector<double>& profile_state() const { return profile_; }
  const std::vector<Int>& ids() const { return ids_; }
  std::vector<Int>& general_options() { return gen_opt_; }
  Int feed_start(Int record) const { return col_feed_[static_cast<std::size_t>((record - 1) * 15 + 3)]; }
  Int feed_word(Int record, int word) const {
    return col_feed_[static_cast<std::size_t>((record - 1) * 15 + word - 1)];
  }
  Int feeds() const { return nfeed_; }
  // The first variable of a host feed's flash phases: vapour and liquid molar flows.
  std::pair<Int, Int> feed_phases(Int record) const;
  // Molar flows of the vapour (vapour true) and liquid draw records, with their trays.
  std::vector<std::pair<Int, Int>> draw_flows(bool vapour) const;
  Int vapour_flow(Int tray) const { return vpos_[static_cast<std::size_t>(tray - 1)]; }
  Int liquid_flow(Int tray) const { return lpos_[static_cast<std::size_t>(tray - 1)]; }
  column::Anchors anchors() const;
  // The reflux block's molar flow (0 without a condenser on tray 1).
  Int reflux() const;

 private:
  // Laying out (column_instance.cpp).
  void set_up();
  void size_and_place();
  Int property_pass(std::vector<double>& x, bool stores);

  // The start state (column_start_instance.cpp).
  Int fill_start();
  void start_from_profiles(std::vector<double>& x) const;
  void start_vapour_at_equilibrium(std::vector<double>& x) const;
  void kept_in_their_phase(Int v, Int l, std::vector<double>& x) const;
  void start_draws(std::vector<double>& x) const;
  Int start_water_tray(std::vector<double>& x);
  Int start_feeds(std::vector<double>& x);
  Int start_added_feeds(std::vector<double>& x);
  Int start_flash(Int record, double t, double p, std::vector<double>& x, bool count_unsolved);
  Int start_mixed_flash(Int record, double h, std::vector<double>& x);
  Int solve_feed_flash(Int record, double t, double p, std::vector<double>& x, bool& solved);
  Int phase_properties(Int phase, const double* z, double t, double p, double& h, double& v);
  Int phase_change_point(bool bubble, const double* z, double p, double& t);
  void start_from_feed_flash(std::vector<double>& x) const;
  void start_efficiency_extensions(std::vector<double>& x) const;
  Int start_product_streams(std::vector<double>& x);
  ColumnProfile profile_at(Int tray) const;
  double entering(const ColumnProfile& row, bool vapour) const;

  Int pa_word(Int record, int word) const { return col_pa_[static_cast<std::size_t>((record - 1) * 15 + word - 1)]; }
  Int draw_word(const std::vector<Int>& recs, Int record, int word) const {
    return recs[static_cast<std::size_t>((record - 1) * 10 + word - 1)];
  }
  // A draw record's molar flow (its block's first slot is the draw's own variable, then the
  // volume-flow slot when draw volume flows are on).
  Int draw_flow(const std::vector<Int>& recs, Int record) const {
    return draw_word(recs, record, 3) + 1 + (w_.draw_xvar > 0 ? 1 : 0);
  }
  column::Options layout_options() const;
  // The records and lists as the library's checks read them.
  column::LayoutView layout_view() const;
  // The components that distribute between the phases (from 1): those before stay in the vapour,
  // those after in the liquid.
  column::Range distributing() const { return column::bounded_range(nc_, gen_opt_.data(), opt_.data()); }
  // Each tray's efficiency state (1 list B, -1 list C, 0 none) and list-A state, from the top.
  std::vector<column::ListStates> tray_states() const;

  ColumnWords w_;
  Int nc_ = 0, ntray_ = 0, phase_ = 0;
  Int nfeed0_ = 0, nfeed_ = 0, nvdraw_ = 0, nldraw_ = 0, nwdraw_ = 0, npa_ = 0, nvpa_ = 0, nss_ = 0;
  Int ncool_ = 0, nheat_ = 0, npres_ = 0, water_ = 0;
  Int neff_[3] = {};
  Sizes sizes_;
  std::vector<Int> col_feed_, vdraw_, ldraw_, wdraw_, col_pa_, col_ss_, feed_heads_, vheads_, lheads_, whead_,
      pa_heads_, ss_heads_, gen_opt_, coolers_, heaters_, pressures_, opt_, ids_, effs_[3];
  std::vector<Int> vpos_, lpos_;  // each tray's vapour and liquid molar flows
  std::string spec_;              // the default specification string: "N" held, "B" free
  std::vector<double> profile_, start_;
  // The property work space the entry points share.
  std::vector<double> r1_, r2_, phi1_, phi2_, kv_;
  double dslot_ = 0, one_ = 1.0;
  qr_logical fw_ = 0, enth_ = 0;
  Int zero_ = 0;
};

}  // namespace qrorb::kit
