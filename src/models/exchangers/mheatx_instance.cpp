// The multistream exchanger's instance: no reader; the own streams, the external entries, the grid
// and the zone record from option words.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// mheatx_reference.cpp, printed by qrorb-run's "reference MHEATX" and in docs/models/mheatx.md.
// Streams S1.IN, S1.OUT, S2.IN ... by index; labels S1.* for each stream's side words and its
// duty S1.DUTY, then the exchanger's own: ENTRY1.DUTY ..., Q_HOT, Q_COLD, HEAT_LEAK,
// LEAK_FRACTION, UA, MIN_APPROACH, MTD, NTU_HOT, NTU_COLD, ENTRY1.Q(k), ENTRY1.T(k), the grid
// duties S1.GRID_Q(k), S1.GRID_QCLIP(k), ENTRY1.GRID_Q(k), ENTRY1.GRID_QCLIP(k), the composites
// HOT.T(k) and COLD.T(k), APPROACH(k), LMTD(k), UA(k), UA_SUM(k), Q(k), Q_SUM(k).
// Balances: each stream's components, and the energy of the own streams against the entries'
// duties and the heat leak (the duty rows make their sum with the streams' enthalpy changes 0).
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/clipped_structure.h"
#include "kit/component_words.h"
#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/free_water_word.h"
#include "kit/reference.h"
#include "kit/start_values.h"
#include "kit/stream_properties.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "models/common/block_refusals.h"
#include "models/common/flash_block_start.h"
#include "models/exchangers/mheatx_shape.h"
#include "models/exchangers/mheatx_start.h"
#include "models/exchangers/mheatx_twin.h"
#include "models/exchangers/side_inlet_free.h"
#include "models/exchangers/side_instance.h"
#include "models/exchangers/smoothed_structure.h"
#include "models/exchangers/zone.h"
#include "qrorb/guarded.h"
#include "qrorb/host_records.hpp"
#include "qrorb/mheatx.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/wksmgr.h"

namespace qrorb::kit {

const Reference& mheatx_reference();

namespace {

namespace ex = qrorb::exchangers;

constexpr Int kMheatxLthres = KAV_THERMO_RES_WORDS, kMheatxLchem = 64, kGenWords = 100,
              kToptWords = KAV_THERMO_OPT_WORDS;

// One value per stream: a single value for all, or a list of n; each checked by its declaration.
std::vector<Int> per_stream(const DeclaredWords& d, const std::string& word, Int n) {
  std::vector<Int> v = d.has(word) ? d.integers(word) : std::vector<Int>{d.integer(word)};
  if (v.size() == 1) v.assign(static_cast<std::size_t>(n), v[0]);
  if (static_cast<Int>(v.size()) != n) throw OptionError("option " + word + ": one value, or one per stream");
  return v;
}

#define MHEATX_STREAMS                                                                                               \
  &n_, &code_, &a_, entry_codes(), &hot_single_, &cold_single_, nss_.data(), ssrec_.data(), &max_nss_,               \
      ncomp_.data(), ids_.data(), &ld_, gen_.data(), topt_.data(), phase_.data(), nfw_.data(), chem_.data(),         \
      chem_rec_.data(), &ff1_, &ff2_, &zone_, resist_.data(), &grid_, &flowdir_, duty_pos_.data(), temp_pos_.data(), \
      entry_duty_pos_.data(), entry_temp_pos_.data()

class Mheatx : public Instance, PropertyWork {
 public:
  explicit Mheatx(const Config& c) : Instance(c) {
    const Options& o = c.options;
    const DeclaredWords d(o, mheatx_reference().words);
    const auto lists = o.has("C") ? component_rows(o, "C") : std::vector<std::vector<Int>>{};
    n_ = static_cast<Int>(lists.size());
    for (const auto& l : lists) refuse_repeated_components("C", l);
    code_ = d.integer("CODE");
    entry_codes_ = d.integers("ENTRIES");
    a_ = static_cast<Int>(entry_codes_.size());
    hot_single_ = d.integer("HOTSINGLE"), cold_single_ = d.integer("COLDSINGLE");
    grid_ = d.integer("GRID"), flowdir_ = d.integer("FLOW");
    const double smooth = d.real("SMOOTH"), tol = d.real("TOL");
    phase_ = per_stream(d, "PHASE", n_);
    nfw_ = per_stream(d, "NFW", n_);
    for (Int i = 0; i < n_; ++i)
      checked_free_water(nfw_[static_cast<std::size_t>(i)], "NFW", lists[static_cast<std::size_t>(i)]);
    resist_ = per_stream(d, "RESIST", n_);
    std::vector<Int> inphase(static_cast<std::size_t>(n_));
    for (Int i = 0; i < n_; ++i)
      inphase[static_cast<std::size_t>(i)] = default_inlet_phase(phase_[static_cast<std::size_t>(i)]);
    if (d.has("INPHASE")) inphase = per_stream(d, "INPHASE", n_);
    for (const auto& l : lists) ld_ = std::max<Int>(ld_, static_cast<Int>(l.size()));
    nss_.assign(static_cast<std::size_t>(n_), 1), ssrec_.assign(nss_.size(), stream_class_of(o));
    chem_.assign(nss_.size(), 0), chem_rec_.assign(nss_.size(), 0);
    for (Int i = 0; i < n_; ++i) {
      SideData s;
      s.prefix = "S" + std::to_string(i + 1);
      s.ld = ld_, s.phase = phase_[static_cast<std::size_t>(i)], s.nfw = nfw_[static_cast<std::size_t>(i)];
      s.inphase = inphase[static_cast<std::size_t>(i)], s.resist = resist_[static_cast<std::size_t>(i)];
      s.volflag = 1;
      s.ff1 = ff1_, s.ff2 = ff2_;  // the switches its flash blocks take
      s.ncomp.assign(2, 0), s.ids.assign(static_cast<std::size_t>(2 * ld_), 0);
      s.set_list(0, lists[static_cast<std::size_t>(i)]);
      s.gen.assign(kGenWords, 0);
      // One record for every stream (the range is cut to each list's length), so that a host's
      // property calls for any stream use the options the model's own calls use.
      s.topt = default_thermo_options(1, ld_);
      s.topt.resize(kToptWords, -1);
      // Flashed states need fugacity coefficients: property level 4.
      s.topt[THERMO_OPT_LEVEL - 1] = 4;
      if (i == 0) put_real(s.gen, GEN_OPT_EPS_ZONE, smooth), put_real(s.gen, GEN_OPT_TEMP_TOL, tol);
      ncomp_.insert(ncomp_.end(), s.ncomp.begin(), s.ncomp.end());
      ids_.insert(ids_.end(), s.ids.begin(), s.ids.end());
      gen_.insert(gen_.end(), s.gen.begin(), s.gen.end());
      topt_.insert(topt_.end(), s.topt.begin(), s.topt.end());
      sides_.push_back(std::move(s));
    }
    zone_ = lay_out_zone(o);
    zone_ok_ = ex::zone::usable(zone_, -1) != 0;
    duty_pos_.assign(static_cast<std::size_t>(std::max<Int>(n_, 1)), 0), temp_pos_.assign(duty_pos_.size(), 0);
    entry_duty_pos_.assign(static_cast<std::size_t>(std::max<Int>(a_, 1)), 0);
    entry_temp_pos_.assign(entry_duty_pos_.size(), 0);
    work_.assign(static_cast<std::size_t>(grid_ + 1), 0.0);
    size_work(kMheatxLthres, ld_, kMheatxLchem);
    KAV_MHEATXNMZ(&n_, &code_, &a_, entry_codes(), &hot_single_, &cold_single_, nss_.data(), ssrec_.data(), &max_nss_,
                  ncomp_.data(), ids_.data(), &ld_, gen_.data(), topt_.data(), phase_.data(), nfw_.data(),
                  chem_.data(), chem_rec_.data(), &zone_, resist_.data(), &grid_, &sizes_.nvar, &sizes_.neq,
                  &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }
  std::vector<Int>* thermo_options() override { return n_ > 0 ? &topt_ : nullptr; }
  QuantityUnits quantity_units() override { return stream_model_units(topt_, 1.0, 1.0); }
  // Duties are flow x enthalpy as they stand (no factor); UA is duty per temperature difference.
  // Each stream's own variables (its flows, specific duties, resistance) by its side's factors.
  std::vector<LabelUnit> own_units() override {
    const QuantityUnits q = quantity_units();
    const std::string duty = duty_unit(q, 1.0), ua = duty + " " + q.temp, t = q.temp, d = kDimensionless;
    std::vector<LabelUnit> u;
    for (const SideData& s : sides_) {
      const std::vector<LabelUnit> side = side_units(s, q, duty);
      u.insert(u.end(), side.begin(), side.end());
    }
    const std::vector<LabelUnit> own = {
            {"*.DP", q.pres},         {"*.DT", t},          {"*.MW", "lb/lbmol"},
            {"*DUTY", duty}, {"Q_*", duty},  {"HEAT_LEAK", duty},
            {"LEAK_FRACTION", d},     {"NTU_*", d},         {"UA", ua},           {"UA(*)", ua},
            {"UA_SUM(*)", ua},        {"MTD", t},           {"MIN_APPROACH", t},  {"APPROACH(*)", t},
            {"LMTD(*)", t},           {"Q(*)", duty},       {"Q_SUM(*)", duty},   {"*.GRID_Q*(*)", duty},
            {"ENTRY*.Q(*)", duty},    {"ENTRY*.T(*)", t},   {"HOT.T(*)", t},      {"COLD.T(*)", t},
            {"*.PROFILE.Q(*)", duty}, {"*.PROFILE.T(*)", t}, {"*.PROFILE.P(*)", q.pres},
            {"*.PROFILE.H(*)", q.enth}, {"*.PROFILE.V(*)", q.mvol}, {"*.SPECIAL*.H(*)", q.enth},
            {"*.SPECIAL*.V(*)", q.mvol}};
    u.insert(u.end(), own.begin(), own.end());
    return u;
  }

  Int last_position() override {
    Int p = 0;
    for (Int i = 0; i < n_; ++i) place(p, i);
    KAV_MHEATXIDX1(&p, &n_, &a_, &grid_);
    return p;
  }

  std::vector<Stream> streams() override {
    std::vector<Stream> out;
    Int p = 0;
    for (Int i = 0; i < n_; ++i) {
      place(p, i);
      side_streams(out, sides_[static_cast<std::size_t>(i)]);
    }
    return out;
  }

  std::vector<std::string> labels() override;
  std::vector<FreeVariable> free_variables() override;
  std::vector<std::pair<Int, double>> implied_start(const std::vector<double>& x) override;

  Balances balances() override {
    Balances b;
    b.components = b.energy = true;
    last_position();
    for (Int j = 0; j < a_; ++j) b.energy_terms.push_back({MHEATX_IDX[0] + j, 1.0});
    b.energy_terms.push_back({MHEATX_IDX[3], 1.0});
    return b;
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_MHEATXRES(name().data(), x, f, MHEATX_STREAMS, work_.data(), QRORB_PROPERTY_WORK, nullptr, &msg, &err,
                  static_cast<qr_len>(name().size()));
    return err;
  }

  // The work table's N + 1 points, the three records, three fugacity vectors, the K-values and the
  // chemistry vector: with the variables and rows, the need KAV_MHEATXJAC states.
  Int other_active() const override { return grid_ + 1 + 3 * kMheatxLthres + 4 * ld_ + kMheatxLchem; }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int ld = std::max<Int>(g_p, 1);
    PropertyDerivatives d = derivatives(ld);
    std::vector<double> gwork(static_cast<std::size_t>((grid_ + 1) * ld), 0.0);
    Int err = 0;
    const Int msg = message_unit();
    G_KAV_MHEATXRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, MHEATX_STREAMS, work_.data(), gwork.data(), &ld,
                    QRORB_PROPERTY_TWIN_WORK(d, ld), nullptr, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_MHEATXJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                  &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, MHEATX_STREAMS, work_.data(),
                  QRORB_PROPERTY_WORK, &kMheatxLchem, nullptr, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

 protected:
  void complete_structure(const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries) override;

 private:
  // Every point of its profile in each row that interpolates a grid point's duty on it.
  void add_interpolation_structure(std::vector<std::pair<Int, Int>>& entries);
  const Int* entry_codes() const { return entry_codes_.empty() ? &kNone : entry_codes_.data(); }

  // The own streams' class of one substream, its name from CLASS: 0 for "MIXED".
  static Int stream_class_of(const Options& o) {
    const std::vector<std::string> names = o.has("CLASS") ? o.texts("CLASS") : std::vector<std::string>{"MIXED"};
    if (names.size() != 1 || names.front().empty() || names.front().size() > 8)
      throw OptionError("option CLASS: the one substream's name, 1 to 8 characters");
    ClassWords c;
    c.names = names;
    return c.record();
  }

  // Stream i's outlet flash block (placed by place(p, i) just before) from the flash of its
  // inlet's composition and flow at t and p; the outlet's enthalpy and molar volume as it gives
  // them, given to put and returned (NaN where the stream has no composition).
  std::pair<double, double> start_outlet_flash(const std::vector<double>& x, Int i, double t, double p,
                                               const std::function<void(Int, double)>& put);
  // The same for the flash block of a point of stream i's profile (one substream, no outlets) from
  // position `first`: the point's enthalpy and molar volume as the block gives them, returned.
  std::pair<double, double> start_point_flash(const std::vector<double>& x, Int i, Int first, double t, double p,
                                              const std::function<void(Int, double)>& put);
  // The temperature strictly between `lo` and `hi` at which a block that `enthalpy` starts at a
  // temperature holds the molar enthalpy h (stream i's temperature unit): searched out from
  // `guess`, else halved inside the two ends where the block's enthalpies there lie either side of
  // h; NaN where neither finds one.
  double block_temperature(Int i, const std::function<double(double)>& enthalpy, double h, double guess, double lo,
                           double hi) const;
  // Stream i's inlet composition (placed just before), normalised; empty where it has none.
  std::vector<double> inlet_composition(const std::vector<double>& x, Int i) const;
  // The temperature at which stream i's inlet, at pressure p, has the molar enthalpy h (NaN where
  // its flash fails): by the enthalpy flash, or where `isothermal` by the isothermal flash's
  // enthalpy, which rises with the temperature, bracketed out from the inlet's temperature and
  // halved down to the root.
  double outlet_temperature(const std::vector<double>& x, Int i, double h, double p, bool isothermal = false);

  // Stream i's positions after p (its side words in HTXCH_BOTH_IDX, its duty at word 29).
  void place(Int& p, Int i) {
    const auto k = static_cast<std::size_t>(i);
    KAV_MHEATXIDX(&p, &nss_[k], &ssrec_[k], &ncomp_[2 * k], &ids_[2 * k * static_cast<std::size_t>(ld_)], &ld_,
                  &gen_[kGenWords * k], &topt_[kToptWords * k], &phase_[k], &nfw_[k], &chem_[k], &chem_rec_[k],
                  &zone_, &resist_[k]);
  }

  // The zone record of the streams' profiles: N + 1 points, no zones of its own, reference tables
  // rising by one a point; in the host's part of WKS_PLEX. 0 without a grid.
  Int lay_out_zone(const Options& o) {
    std::vector<Int> head = o.has("ZONE") ? o.integers("ZONE") : std::vector<Int>{1, 0, 0, 0, 0};
    if (head.size() != 5) throw OptionError("option ZONE: mode,Lh,Kh,Lc,Kc");
    // Special points take the other side's profile from the two-side exchanger's packed copies,
    // which this exchanger does not lay out: its streams' profiles run at equal duty steps.
    for (std::size_t k = 1; k < head.size(); ++k)
      if (head[k] != 0)
        throw OptionError("option ZONE: the special points must be 0 (the streams' profiles run at equal duty steps)");
    // Mode 0 places every interior point at a special point: with none, a grid of two or more
    // intervals has interior points nothing places.
    if (head[0] == 0 && grid_ >= 2)
      throw OptionError("option ZONE: mode 0 places the profile points at special points, which a grid of " +
                        std::to_string(grid_) + " intervals lacks; give a mode other than 0");
    if (grid_ <= 0) return 0;
    const Int M = grid_ + 1;
    const Int o0 = host::plex_reserve(10 + 2 * M);
    if (o0 == 0) throw OptionError("option GRID: no room in the work array for the zone record");
    const Int words[10] = {head[0], 0, 0, M, 0, head[1], head[2], head[3], head[4], o0 + 10};
    for (Int i = 0; i < 10; ++i) WKS_PLEX[o0 + i - 1].i = words[i];
    for (Int t = 0; t < 2; ++t)
      for (Int i = 0; i < M; ++i) WKS_PLEX[o0 + 10 + t * M + i - 1].r = static_cast<double>(i);
    return o0;
  }

  static constexpr Int kNone = 0;
  Int n_ = 0, code_ = 1, a_ = 0, hot_single_ = 0, cold_single_ = 0, max_nss_ = 1, ld_ = 1, zone_ = 0, grid_ = 0;
  Int flowdir_ = 1;
  bool zone_ok_ = false;
  qr_logical ff1_ = 0, ff2_ = -1;
  std::vector<Int> entry_codes_, nss_, ssrec_, ncomp_, ids_, gen_, topt_, phase_, nfw_, chem_, chem_rec_, resist_;
  std::vector<Int> duty_pos_, temp_pos_, entry_duty_pos_, entry_temp_pos_;
  std::vector<double> work_;
  std::vector<SideData> sides_;
  Sizes sizes_;
};

std::vector<std::string> Mheatx::labels() {
  std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
  auto set = [&](Int pos, const std::string& text) { set_label(l, pos, text); };
  auto at = [](Int k) { return "(" + std::to_string(k) + ")"; };
  Int p = 0;
  for (Int i = 0; i < n_; ++i) {
    place(p, i);
    const SideData& s = sides_[static_cast<std::size_t>(i)];
    std::vector<Stream> st;
    side_streams(st, s);
    for (const Stream& one : st) label_stream(l, one);
    label_side(l, s, true, zone_ok_ ? zone_ : 0);
    set(ex::B(ex::kDuty), s.prefix + ".DUTY");
  }
  KAV_MHEATXIDX1(&p, &n_, &a_, &grid_);
  auto W = [](int k) { return MHEATX_IDX[k - 1]; };
  const std::string entry = "ENTRY";
  for (Int j = 1; j <= a_; ++j) set(W(1) + j - 1, entry + std::to_string(j) + ".DUTY");
  set(W(3), "Q_HOT"), set(W(2), "Q_COLD"), set(W(4), "HEAT_LEAK"), set(W(5), "LEAK_FRACTION");
  const Int N = grid_;
  if (N > 0) {
    set(W(6), "UA"), set(W(7), "MIN_APPROACH"), set(W(8), "MTD"), set(W(9), "NTU_HOT"), set(W(10), "NTU_COLD");
    for (Int j = 1; j <= a_; ++j) {
      const std::string e = entry + std::to_string(j);
      for (Int k = 1; k <= N + 1; ++k) {
        set(W(11) + (j - 1) * (2 * N + 2) + k - 1, e + ".Q" + at(k));
        set(W(11) + (j - 1) * (2 * N + 2) + N + k, e + ".T" + at(k));
      }
      for (Int k = 2; k <= N; ++k) {
        set(W(14) + (j - 1) * (N - 1) + k - 2, e + ".GRID_Q" + at(k));
        set(W(15) + (j - 1) * (N - 1) + k - 2, e + ".GRID_QCLIP" + at(k));
      }
    }
    for (Int i = 1; i <= n_; ++i)
      for (Int k = 2; k <= N; ++k) {
        const std::string s = "S" + std::to_string(i);
        set(W(12) + (i - 1) * (N - 1) + k - 2, s + ".GRID_Q" + at(k));
        set(W(13) + (i - 1) * (N - 1) + k - 2, s + ".GRID_QCLIP" + at(k));
      }
    for (Int k = 1; k <= N + 1; ++k)
      set(W(16) + k - 1, "HOT.T" + at(k)), set(W(17) + k - 1, "COLD.T" + at(k)),
          set(W(18) + k - 1, "APPROACH" + at(k));
    for (Int k = 1; k <= N; ++k) {
      set(W(19) + k - 1, "LMTD" + at(k)), set(W(20) + k - 1, "UA" + at(k));
      set(W(21) + k - 1, "UA_SUM" + at(k)), set(W(22) + k - 1, "Q" + at(k)), set(W(23) + k - 1, "Q_SUM" + at(k));
    }
  }
  fill_unnamed(l);
  return l;
}

// Without smoothing (a tolerance or smoothing of 0) the grid's minima and maxima are exact: a
// structure probed near one state holds only the arguments that are the extreme there (the least
// approach point in the minimum-approach row, the ends of one profile in a composite's), and once
// the solve moves the extreme the coloured passes add the missing slope into another column. A
// small smoothing e is no better: an argument d from the extreme moves it by e^2 / (4 d^2) of its
// own move, below the rounding of the row's differences (1e-6 F hides every other approach point).
// The same probe with both smoothed by at least 1 (F, Btu/h) sees every argument; its rows and
// variables are the same, only the values differ. Errors it counts are the host's own probe's,
// counted there. The streams' flash blocks (each outlet's and each profile point's) clip their
// phase fractions at 0 and at their caps: probed with them inside alone, a fraction the solve
// takes past a clip has no slope in the sum row that then takes its excursion, so they are probed
// past their clips as well (kit/clipped_structure.h), the second flash switch their lookahead.
void Mheatx::complete_structure(const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries) {
  add_interpolation_structure(entries);
  add_clipped_structure(*this, x, flash_block_clipped_fractions(labels(), ""), {&ff2_}, entries);
  if (grid_ <= 0 || n_ <= 0) return;
  add_smoothed_structure(*this, x, {{&gen_, GEN_OPT_EPS_ZONE}, {&gen_, GEN_OPT_TEMP_TOL}}, 1.0, entries);
}

// A grid point's duty on a profile is interpolated in the one interval of the profile's
// temperatures the grid temperature lies in: a probe sees that interval's two duties alone, and
// once the solve moves the grid temperature into another interval the coloured passes add the
// slopes of the duties it reads there into the grid duty's column (a grid point near a profile
// point then has no slope at all in its own duty). Each interpolation row holds every duty and
// temperature of its profile, as NNZ counts them. It is the row that reads the grid point's duty
// and not its clipped copy (the clipping row reads both, the composite rows the copy alone).
void Mheatx::add_interpolation_structure(std::vector<std::pair<Int, Int>>& entries) {
  const Int N = grid_;
  if (N < 2 || (n_ > 0 && !zone_ok_)) return;  // no interior point, or no grid rows written
  const ex::mheatx::Shape shape =
      ex::mheatx::shape_of(n_, code_, a_, entry_codes(), hot_single_, cold_single_, grid_);
  struct Profile {
    Int grid, clipped, duty, temp;  // first interior grid duty and its clipped copy; the profile's points
  };
  std::vector<Profile> profiles;
  Int p = 0;
  for (Int i = 0; i < n_; ++i) {
    place(p, i);
    if (!shape.own_single())
      profiles.push_back({0, 0, ex::B(ex::zone::kPointDuty), ex::B(ex::zone::kPointTemp)});
  }
  KAV_MHEATXIDX1(&p, &n_, &a_, &grid_);
  const auto W = [](int k) { return MHEATX_IDX[k - 1]; };
  for (std::size_t i = 0; i < profiles.size(); ++i)
    profiles[i].grid = W(12) + static_cast<Int>(i) * (N - 1), profiles[i].clipped = W(13) + static_cast<Int>(i) * (N - 1);
  for (Int j = 0; j < a_; ++j)
    if (!shape.entry_single(entry_codes_[static_cast<std::size_t>(j)])) {
      const Int duty = W(11) + j * (2 * N + 2);
      profiles.push_back({W(14) + j * (N - 1), W(15) + j * (N - 1), duty, duty + N + 1});
    }
  std::vector<std::pair<Int, Int>> seen = entries, added;
  std::sort(seen.begin(), seen.end());
  auto reads = [&seen](Int row, Int var) { return std::binary_search(seen.begin(), seen.end(), std::pair<Int, Int>(row, var)); };
  for (const Profile& pr : profiles)
    for (Int k = 0; k < N - 1; ++k)
      for (const auto& [row, var] : seen) {
        if (var != pr.grid + k || reads(row, pr.clipped + k)) continue;
        for (Int q = 0; q <= N; ++q) added.emplace_back(row, pr.duty + q), added.emplace_back(row, pr.temp + q);
      }
  entries.insert(entries.end(), added.begin(), added.end());
}

// What the layout keeps that no row reads: the own streams' inlet slots their side rows do not
// take, and the entries' duties at points no row reads: with one grid interval none (there is no
// interior point to interpolate or clip at), with an entry's side a single profile its first (the
// copy rows read its points 2 to N, the clipping its last).
std::vector<Instance::FreeVariable> Mheatx::free_variables() {
  std::vector<FreeVariable> out;
  Int p = 0;
  for (Int i = 0; i < n_; ++i) {
    place(p, i);
    std::vector<Stream> st;
    side_streams(st, sides_[static_cast<std::size_t>(i)]);
    for (const Stream& s : st)
      if (s.inlet) unread_side_inlet(out, s, resist_[static_cast<std::size_t>(i)] == 1 || zone_ok_);
  }
  KAV_MHEATXIDX1(&p, &n_, &a_, &grid_);
  if (grid_ <= 0) return out;
  const ex::mheatx::Shape shape =
      ex::mheatx::shape_of(n_, code_, a_, entry_codes(), hot_single_, cold_single_, grid_);
  for (Int j = 1; j <= a_; ++j) {
    const Int first = MHEATX_IDX[10] + (j - 1) * (2 * grid_ + 2);
    const std::string e = "ENTRY" + std::to_string(j) + " duty at point ";
    if (grid_ == 1) {
      for (Int k = 1; k <= 2; ++k)
        out.push_back({first + k - 1, e + std::to_string(k) + ": one grid interval has no interior point to "
                                                              "interpolate or clip the entries' duties at"});
    } else if (shape.entry_single(entry_codes_[static_cast<std::size_t>(j - 1)])) {
      out.push_back({first, e + "1: its side's single profile copies the duties of points 2 to N and clips at the "
                                "last, the first (0 on a profile) enters no row"});
    }
  }
  return out;
}

// From the state a host gives (the inlets, the entries' duties and profiles, the leak fraction)
// where its outlets sit at their inlets:
// the duty totals and the heat leak from the duty balance, the own streams' total shared by their
// inlet flows; with a grid, the common outlet halfway from the own inlets' mean temperature to the
// other side's entering end (the coldest cold entry's first point for hot streams, the hottest hot
// entry's for cold ones), or where an outlet is flashed where the duty takes the first stream's
// enthalpy (by its enthalpy flash, else by its outlet block, else by its isothermal flash) if that
// lies between them, each stream's profile in equal duty steps from its inlet to there, each
// interior point with a flash block where that block holds the point's enthalpy between the point
// before and the outlet (the others evenly in temperature), and the grid from the profiles
// (mheatx_start.h); without a grid, flashed outlets where the duty takes the first stream's
// enthalpy. Each flashed outlet's block from its stream's flash there.
std::vector<std::pair<Int, double>> Mheatx::implied_start(const std::vector<double>& x) {
  std::vector<std::pair<Int, double>> out;
  if (n_ <= 0) return out;
  auto at = [&x](Int pos) { return value_at(x, pos); };
  auto put = [&](Int pos, double v) { put_start_value(x, out, pos, v); };
  struct Own {
    Int duty, flow, t_in, t_out, dt, p_in, p_out, h_in, h_out, v_in, v_out, q0, t0, p0, h0, v0, flash0, flash_size;
  };
  std::vector<Own> own;
  Int p = 0;
  for (Int i = 0; i < n_; ++i) {
    place(p, i);
    namespace z = ex::zone;
    auto B = [](int k) { return ex::B(k); };
    own.push_back({B(ex::kDuty), B(ex::kInMole), B(ex::kInTemp), B(ex::kOutTemp), B(ex::kDeltaT), B(ex::kInPres),
                   B(ex::kOutPres), B(ex::kInEnth), B(ex::kOutEnth), B(ex::kInMvol), B(ex::kOutMvol),
                   zone_ok_ ? B(z::kPointDuty) : 0, zone_ok_ ? B(z::kPointTemp) : 0, zone_ok_ ? B(z::kPointPres) : 0,
                   zone_ok_ ? B(z::kPointEnth) : 0, zone_ok_ ? B(z::kPointMvol) : 0,
                   zone_ok_ ? B(z::kPointFlash) : 0, zone_ok_ ? B(z::kPointFlashSize) : 0});
  }
  KAV_MHEATXIDX1(&p, &n_, &a_, &grid_);
  // A state that gives an outlet of its own (a case's start, a solved state) keeps it: the start is
  // made only where every outlet sits at its inlet, as a start from the inlets alone leaves it. A
  // flashed outlet sits there at its inlet's temperature, or at its inlet's enthalpy where the
  // inlets' start moved it to the temperature at which its flash holds that enthalpy (an inlet
  // given as a phase its flash does not find there, a liquid above its bubble point): its own
  // flash at its temperature and pressure then gives back that enthalpy. That search stops within
  // a millionth of the temperature, and this flash differs from the host's by about a millionth of
  // the enthalpy, so both are matched to a hundred-thousandth. An outlet given a temperature of its
  // own beside the inlet's enthalpy (a held outlet the inlets' start wrote at the inlet's
  // temperature) fails the flash's match and keeps the state as it is.
  std::vector<bool> flashed(own.size());
  Int placed = 0;
  for (Int i = 0; i < n_; ++i) {
    const Own& s = own[static_cast<std::size_t>(i)];
    place(placed, i);
    const bool flash = flashed[static_cast<std::size_t>(i)] = ex::B(ex::kOutFlash) != 0;
    const double t_in = at(s.t_in), t_out = at(s.t_out), h_in = at(s.h_in);
    if (std::fabs(t_out - t_in) <= 1e-9 * std::max(1.0, std::fabs(t_in))) continue;
    const auto matches = [h_in](double h) { return std::fabs(h - h_in) <= 1e-5 * std::max(1.0, std::fabs(h_in)); };
    if (!flash || !matches(at(s.h_out))) return out;
    if (!matches(start_outlet_flash(x, i, t_out, at(s.p_out), [](Int, double) {}).first)) return out;
  }
  KAV_MHEATXIDX1(&placed, &n_, &a_, &grid_);
  auto W = [](int k) { return MHEATX_IDX[k - 1]; };
  double hot_sum = 0.0, cold_sum = 0.0;
  for (Int j = 0; j < a_; ++j) {
    const double q = at(W(1) + j);
    if (entry_codes_[static_cast<std::size_t>(j)] == 1) hot_sum += q;
    if (entry_codes_[static_cast<std::size_t>(j)] == -1) cold_sum += q;
  }
  const double frac = at(W(5));
  double q_hot = 0.0, q_cold = 0.0, total = 0.0;
  if (code_ == 1) {
    q_cold = -cold_sum, q_hot = q_cold * (1.0 - frac), total = q_hot - hot_sum;
  } else if (code_ == -1) {
    q_hot = hot_sum, q_cold = q_hot * (1.0 + frac), total = q_cold + cold_sum;
  } else {
    return out;
  }
  put(W(3), q_hot), put(W(2), q_cold), put(W(4), q_cold - q_hot);
  double flow = 0.0, t_in = 0.0;
  for (const Own& s : own) flow += at(s.flow), t_in += at(s.flow) * at(s.t_in);
  if (flow <= 0.0) return out;
  t_in /= flow;
  for (const Own& s : own) put(s.duty, total * at(s.flow) / flow);
  if (total == 0.0) return out;
  // A flashed outlet's block from its stream's flash at the outlet's start: at the inlets' values
  // its two phase slots are equal and its split at 0, where nothing in its rows moves it.
  std::vector<double> h_out(own.size()), v_out(own.size());
  for (std::size_t i = 0; i < own.size(); ++i) h_out[i] = at(own[i].h_out), v_out[i] = at(own[i].v_out);
  auto flash_outlets = [&](double t_out) {
    Int p = 0;
    for (Int i = 0; i < n_; ++i) {
      const Own& s = own[static_cast<std::size_t>(i)];
      place(p, i);
      if (!flashed[static_cast<std::size_t>(i)]) continue;
      auto keep = [&](Int pos, double v) {
        if (pos == s.h_out) h_out[static_cast<std::size_t>(i)] = v;
        if (pos == s.v_out) v_out[static_cast<std::size_t>(i)] = v;
        put(pos, v);
      };
      start_outlet_flash(x, i, t_out, at(s.p_out), keep);
    }
    KAV_MHEATXIDX1(&p, &n_, &a_, &grid_);
  };
  if (grid_ <= 0 || !zone_ok_) {
    // No profile places the outlets: a flashed one leaves where the first stream's share of the
    // duty takes its enthalpy (the rows' common outlet temperature), every other at that
    // temperature too. Outlets without a flash keep their inlets' state, as before.
    if (std::find(flashed.begin(), flashed.end(), true) == flashed.end()) return out;
    const Own& s = own.front();
    const double per_mole = total / flow;  // every stream's share of the duty, per mole
    const double t_out = outlet_temperature(x, 0, at(s.h_in) - static_cast<double>(code_) * per_mole, at(s.p_out));
    if (!std::isfinite(t_out)) return out;
    flash_outlets(t_out);
    for (const Own& o : own) put(o.t_out, t_out), put(o.dt, t_out - at(o.t_in));
    return out;
  }
  // The other side's entering end: its entries' first points.
  const Int N = grid_, m = N + 1;
  bool found = false;
  double other_end = 0.0;
  for (Int j = 0; j < a_; ++j) {
    if (entry_codes_[static_cast<std::size_t>(j)] != -code_) continue;
    const double t = at(W(11) + j * (2 * N + 2) + N + 1);
    other_end = !found ? t : code_ == 1 ? std::min(other_end, t) : std::max(other_end, t);
    found = true;
  }
  if (!found) return out;
  // Where an outlet is flashed, the common outlet where the duty takes the first stream's
  // enthalpy, as without a grid, if that lies between the own inlets and the other side's entering
  // end; else halfway between them. A flashed outlet's block starts from its flash there: halfway,
  // a stream whose water condenses free on the way (0.43 of methane and ethane started at 205 F for
  // a duty that takes it to 272.4 F) started with most of its water free, and the steps carried
  // the profile's points past one another, onto the monotone copies' clips.
  double t_out = 0.5 * (t_in + other_end);
  auto between_ends = [&](double t) { return std::isfinite(t) && (t - t_in) * (other_end - t) > 0.0; };
  if (std::find(flashed.begin(), flashed.end(), true) != flashed.end()) {
    const Own& first = own.front();
    const double h = at(first.h_in) - static_cast<double>(code_) * total / flow;
    double t_duty = outlet_temperature(x, 0, h, at(first.p_out));
    // Where the stream's flash finds none (its water left out, a stream that would hold it all in
    // a vapour it cannot form), the temperature at which the outlet's own block holds it.
    if (!between_ends(t_duty) && flashed.front()) {
      Int placed = 0;
      place(placed, 0);
      auto none = [](Int, double) {};
      t_duty = block_temperature(
          0, [&](double t) { return start_outlet_flash(x, 0, t, at(first.p_out), none).first; }, h, t_out, t_in,
          other_end);
    }
    // Where neither finds one, the isothermal flash: a stream a little below its dew point (water
    // 0.43 of methane and ethane near 264 F at 100 psia) stops the enthalpy flash unconverged, and
    // its block's start just above there lies far below the stream's enthalpy (block_temperature).
    if (!between_ends(t_duty)) t_duty = outlet_temperature(x, 0, h, at(first.p_out), true);
    if (between_ends(t_duty)) t_out = t_duty;
  }
  const ex::mheatx::Shape shape =
      ex::mheatx::shape_of(n_, code_, a_, entry_codes(), hot_single_, cold_single_, grid_);
  ex::mheatx::GridStart g{shape, flowdir_ == 1, {}, {}, entry_codes_, q_hot, q_cold};
  flash_outlets(t_out);
  // Each own stream's profile in equal steps of its duty, each point's enthalpy the inlet's moved
  // by its share of the duty. A point with a flash block sits where its block holds that
  // enthalpy, the block started there: laid evenly in temperature instead, the points of a stream
  // whose water stays free up to near its dew point (its enthalpy far below the inlet's filled as
  // a vapour) started some 5000 Btu/lbmol off their blocks. Other points, and a point whose search
  // finds no temperature between the one before it and the outlet, lie evenly from the inlet to
  // the outlet.
  Int placed_points = 0;
  for (Int i = 0; i < n_; ++i) {
    const Own& s = own[static_cast<std::size_t>(i)];
    place(placed_points, i);
    const double q = total * at(s.flow) / flow, t0 = at(s.t_in);
    const bool blocks = s.flash0 > 0 && s.flash_size > 0;
    put(s.t_out, t_out), put(s.dt, t_out - t0);
    ex::mheatx::Profile pr;
    for (Int k = 1; k <= m; ++k) {
      const double f = static_cast<double>(k - 1) / static_cast<double>(N);
      const double p_k = at(s.p_in) + f * (at(s.p_out) - at(s.p_in));
      const double h_k = at(s.h_in) + f * (h_out[static_cast<std::size_t>(i)] - at(s.h_in));
      double t_k = t0 + f * (t_out - t0), v_k = at(s.v_in) + f * (v_out[static_cast<std::size_t>(i)] - at(s.v_in));
      if (blocks && k > 1 && k < m) {
        const Int first = s.flash0 + (k - 2) * s.flash_size;
        auto none = [](Int, double) {};
        const double found = block_temperature(
            i, [&](double t) { return start_point_flash(x, i, first, t, p_k, none).first; }, h_k, t_k, pr.t.back(),
            t_out);
        if (std::isfinite(found)) t_k = found;
        const double v = start_point_flash(x, i, first, t_k, p_k, put).second;
        if (std::isfinite(v)) v_k = v;
      }
      pr.q.push_back(f * q), pr.t.push_back(t_k);
      put(s.q0 + k - 1, pr.q.back()), put(s.t0 + k - 1, t_k), put(s.p0 + k - 1, p_k);
      put(s.h0 + k - 1, h_k), put(s.v0 + k - 1, v_k);
    }
    g.own.push_back(std::move(pr));
  }
  KAV_MHEATXIDX1(&placed_points, &n_, &a_, &grid_);
  for (Int j = 0; j < a_; ++j) {
    ex::mheatx::Profile pr;
    const Int q0 = W(11) + j * (2 * N + 2), t0 = q0 + N + 1;
    for (Int k = 0; k < m; ++k) pr.q.push_back(at(q0 + k)), pr.t.push_back(at(t0 + k));
    g.entries.push_back(std::move(pr));
  }
  g.put(W, put);
  return out;
}

// Stream i's inlet composition (placed by place(p, i) just before), normalised: empty where its
// fractions sum to nothing or its flow lies outside x.
std::vector<double> Mheatx::inlet_composition(const std::vector<double>& x, Int i) const {
  const Int flow = ex::B(ex::kInMole);
  const std::size_t nc = sides_[static_cast<std::size_t>(i)].list(0).size();
  std::vector<double> z(nc);
  double sum = 0.0;
  for (std::size_t c = 0; c < nc; ++c) {
    const Int at = flow + 5 + static_cast<Int>(c);
    z[c] = at >= 1 && at <= static_cast<Int>(x.size()) ? std::max(x[static_cast<std::size_t>(at - 1)], 0.0) : 0.0;
    sum += z[c];
  }
  if (!(sum > 0.0) || flow < 1 || flow > static_cast<Int>(x.size())) return {};
  for (double& v : z) v /= sum;
  return z;
}

double Mheatx::outlet_temperature(const std::vector<double>& x, Int i, double h, double p, bool isothermal) {
  Int placed = 0;
  for (Int k = 0; k <= i; ++k) place(placed, k);
  const SideData& sd = sides_[static_cast<std::size_t>(i)];
  const std::vector<double> z = inlet_composition(x, i);
  if (z.empty()) return std::nan("");
  const Int flow = ex::B(ex::kInMole), t_in = ex::B(ex::kInTemp);
  if (isothermal) {
    const std::optional<double> t = temperature_at_enthalpy(sd.topt, sd.list(0), z, h,
                                                            x[static_cast<std::size_t>(t_in - 1)], p);
    return t ? *t : std::nan("");
  }
  // Free water left out of this estimate: with it the enthalpy flash of a stream near its dew
  // point stops unconverged and writes a box, which a start must not.
  return models::temperature_at_enthalpy({sd.topt, sd.gen.data(), 0, message_unit(), (sd.ff1 & 1) != 0}, sd.list(0), z,
                                         x[static_cast<std::size_t>(flow - 1)], x[static_cast<std::size_t>(t_in - 1)],
                                         p, h);
}

std::pair<double, double> Mheatx::start_outlet_flash(const std::vector<double>& x, Int i, double t, double p,
                                                     const std::function<void(Int, double)>& put) {
  const SideData& sd = sides_[static_cast<std::size_t>(i)];
  const ex::Effective eff = ex::effective(sd.side());
  Int modes[6];
  ex::outlet_modes(sd.gen.data(), modes);
  const std::vector<double> z = inlet_composition(x, i);
  if (z.empty()) return {std::nan(""), std::nan("")};
  const auto hv = start_side_flash(sd, ex::B(ex::kOutFlash), sd.nss, eff.phase, eff.chem, 1, modes, z,
                                   x[static_cast<std::size_t>(ex::B(ex::kInMole) - 1)], t, p, message_unit(), x, put);
  put(ex::B(ex::kOutEnth), hv.first), put(ex::B(ex::kOutMvol), hv.second);
  return hv;
}

std::pair<double, double> Mheatx::start_point_flash(const std::vector<double>& x, Int i, Int first, double t,
                                                    double p, const std::function<void(Int, double)>& put) {
  // A state's block as the zone rows lay it out (exchangers/side_state.h): its first substream at
  // the side's own phase, no mass flows, no outlets.
  const SideData& sd = sides_[static_cast<std::size_t>(i)];
  const ex::Side side = sd.side();
  static constexpr Int kNoModes[6] = {};
  const std::vector<double> z = inlet_composition(x, i);
  if (z.empty()) return {std::nan(""), std::nan("")};
  return start_side_flash(sd, first, 1, side.phase, side.chem, 0, kNoModes, z,
                          x[static_cast<std::size_t>(ex::B(ex::kInMole) - 1)], t, p, message_unit(), x, put);
}

double Mheatx::block_temperature(Int i, const std::function<double(double)>& enthalpy, double h, double guess,
                                 double lo, double hi) const {
  auto at = [&enthalpy](double t, Int& err) {
    const double v = enthalpy(t);
    if (!std::isfinite(v)) ++err;
    return v;
  };
  auto inside = [lo, hi](double t) { return std::isfinite(t) && (t - lo) * (hi - t) > 0.0; };
  const auto t = temperature_where(at, h, guess, absolute_zero(sides_[static_cast<std::size_t>(i)].topt));
  if (t && inside(*t)) return *t;
  // The steps out from the guess double, and where the block's start enthalpy does not rise
  // steadily with the temperature (its start changes form: a split inside the phases, a phase
  // past its boundary, a vapour at its cap beside free water) they can close on a root outside
  // the interval, or find none. Between two ends whose enthalpies lie either side of h the root is
  // then halved down without leaving them.
  double a = lo, b = hi, ea = enthalpy(a) - h, eb = enthalpy(b) - h;
  if (!std::isfinite(ea) || !std::isfinite(eb) || ea * eb >= 0.0) return std::nan("");
  while (std::fabs(b - a) > 1e-6 * std::max(1.0, std::fabs(b))) {
    const double mid = 0.5 * (a + b), em = enthalpy(mid) - h;
    if (!std::isfinite(em)) return std::nan("");
    ((em < 0.0) == (ea < 0.0) ? a : b) = mid;
    if (a == mid) ea = em;
  }
  const double root = 0.5 * (a + b);
  return inside(root) ? root : std::nan("");
}

}  // namespace

std::unique_ptr<Instance> make_mheatx(const Config& c, Int& errors) {
  return models::make_counting_block_refusals<Mheatx>(errors, c);
}

}  // namespace qrorb::kit
