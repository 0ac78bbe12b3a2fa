// The flash with entrainment as an instance of its own: one inlet stream flashed into its vapour,
// liquid and free-water outlets, in a host that gives the block the inlet's enthalpy and
// molar-volume rows (rows 1 and 2) and takes the block's rows after them. With MIX the block's
// inlet-mixing front end mixes several inlets into that stream first. The block has no reader:
// its option words are the arguments its host models hand it.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// flashent_reference.cpp, printed by qrorb-run's "reference FLASHENT" and in docs/models/flashent.md.
// Streams: the inlet "IN1" (or the mixed inlets "IN1" ... and the stream "MIX"), the outlets
// "VAP" (the second liquid for phase code -2), "LIQ" and "WAT" where the configuration has them.
// The block has no report routine: the models that embed it report the flashed stream.
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flashent/block.h"
#include "flashent/entry.h"
#include "flashent/host_reads.h"
#include "flashent/imix.h"
#include "flashent/outlet_terms.h"
#include "framework/twin.h"
#include "kit/chemistry_words.h"
#include "kit/clipped_structure.h"
#include "kit/component_words.h"
#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/free_water_word.h"
#include "kit/mixing_inlets.h"
#include "kit/reference.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "models/common/block_refusals.h"
#include "models/common/flash_case.h"
#include "qrorb/flashent.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"

namespace qrorb::kit {
namespace {

namespace fe = qrorb::flashent;

constexpr Int kLthres = KAV_THERMO_RES_WORDS, kLchem = 64, kNopt = 64;
constexpr Int kHostRows = 2;  // the inlet's enthalpy and molar-volume rows

const char* const kModeWords[6] = {"ENT_L_IN_V", "ENT_W_IN_V", "ENT_S_IN_V", "ENT_V_IN_L", "ENT_W_IN_L", "SALT_DEST"};

class FlashEnt : public Instance, PropertyWork {
 public:
  explicit FlashEnt(const Config& c) : Instance(c) {
    const Options& o = c.options;
    const DeclaredWords w(o, find_reference("FLASHENT")->words);
    const ClassWords cls = class_words(o, "CLASS", "COMPONENTS", {1, 2, 3});
    nss_ = cls.nss();
    ssrec_ = cls.record();
    lists_ = cls.lists;
    // A component given twice would take two slots of one component's balance.
    for (const auto& l : lists_) refuse_repeated_components("COMPONENTS", l);
    solid_ = o.has("SOLID") ? component_ids(o, "SOLID") : std::vector<Int>{};
    refuse_repeated_components("SOLID", solid_);
    nc_ = static_cast<Int>(lists_.front().size());
    ld_ = std::max<Int>(cls.widest(), static_cast<Int>(solid_.size()));
    gen_.assign(kNopt, 0);
    phase_ = w.integer("PHASE");
    nfw_ = free_water(o);
    form(w);
    const auto dist = o.has("DIST") ? o.integers("DIST") : std::vector<Int>{1, nc_};
    topt_ = default_thermo_options(dist.size() > 0 ? dist[0] : 1, dist.size() > 1 ? dist[1] : nc_);
    // Enthalpies and fugacity coefficients: the equilibrium rows need both.
    topt_[THERMO_OPT_LEVEL - 1] = 4;
    mix_ = w.integer("MIX");
    if (mix_ == 0 && o.has("CLASSES")) {
      chem_rec_ = chemistry_record(o, nc_);
      chem_ = 1;
      reactions_ = chemistry_reactions(o, lists_.front());
    }
    unit_word(o, "TUNIT", THERMO_OPT_TEMP_UNIT);
    unit_word(o, "PUNIT", THERMO_OPT_PRES_UNIT);
    if (mix_ != 0) {
      mixing(w);
    } else {
      block_words(w);
      layout();
      // A phase code the formulation has no case for (1 under the clipped or complementarity
      // formulation, free water or not) would lay out the inlet alone, read by no row. The mixing
      // front end takes such a code: its mixed stream is then the unflashed outlet.
      if (!fe::has_case(block_config())) refuse_phase_without_flash_case("PHASE", phase_);
    }
    size_work(kLthres, ld_, kLchem);
    count();
  }

  Sizes sizes() const override { return sizes_; }
  // The mixed inlets' pressure minimum and its drop as their rows give them.
  std::vector<std::pair<Int, double>> implied_start(const std::vector<double>& x) override {
    if (mix_ < 2 || static_cast<Int>(x.size()) != sizes_.nvar) return {};
    return mixing_pressure_start(x, place_from(), 1, gen_.data(), nss_, solid_flag_, counts_.data());
  }

  Int last_position() override {
    // A case rewrites only the words it owns: the others would still name another instance's
    // variables in the labels.
    std::fill(std::begin(FLASHENT_IDX), std::end(FLASHENT_IDX), 0);
    Int p = place_from();
    if (mix_ != 0) {
      const Int mixpos = 1;
      KAV_IMIX1IDX(&p, &mixpos, gen_.data(), &nss_, &ssrec_, &solid_flag_, counts_.data());
      if (!mix_flashed()) return p;
      const Int one = 1, zero = 0, none[6] = {};
      KAV_FLASHENT_IDX(&p, &one, &zero, mixed_counts(), &phase_, &nfw_, &zero, &zero, gen_.data(), &zero, &zero,
                       &none[0], &none[1], &none[2], &none[3], &none[4], &none[5]);
      return p;
    }
    KAV_FLASHENT_IDX(&p, &nss_, &kZero, counts_.data(), &phase_, &nfw_, &chem_, &chem_rec_, gen_.data(), &mass_,
                     &volume_, &modes_[0], &modes_[1], &modes_[2], &modes_[3], &modes_[4], &modes_[5]);
    return p + true_length();  // the true species' stream
  }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    const auto s = streams();  // places the instance: FLASHENT_IDX and IMIX1_IDX are this one's
    for (const Stream& st : s) {
      if (st.substream > nss_)
        label_stream(l, st, st.name + ".SOLID.");
      else
        label_stream(l, st);
    }
    auto set = [&](Int pos, const std::string& text) {
      if (pos >= 1 && pos <= sizes_.nvar && l[static_cast<std::size_t>(pos - 1)].empty())
        l[static_cast<std::size_t>(pos - 1)] = text;
    };
    const fe::Config c = block_config();
    if (mix_ != 0) {
      for (Int k = 1; k <= mix_; ++k) set(inlet_place(k, 1)[7], "IN" + std::to_string(k) + ".DP");
      if (mix_ >= 2) set(IMIX1_IDX[34], "PMIN"), set(IMIX1_IDX[35], "DPMIX");
      if (solid_flag_ != 0) set(IMIX1_IDX[14], "MIX.SOLID.FRAC"), set(IMIX1_IDX[21], "MIX.SOLID.SUM");
    } else {
      // The flow words of the inlet and of the outlets with blocks of their own.
      for (const auto& [name, first] : {std::pair<std::string, Int>{"IN1", 1}, {"TRUE", true_at()}})
        for (Int k = 1; k <= nss_ && first > 0; ++k) {
          const std::string p = name + std::string(k > 1 ? "/" + std::to_string(k) : "") + ".";
          const Int b = first + fe::offset_of(c, k);
          if (c.flow.mass) set(b, p + "MASS");
          if (c.flow.volume) set(b + 1, p + "VOLU");
        }
      if (!solid_.empty()) set(solid_at_.frac, "IN1.SOLID.FRAC");
      for (const auto& [name, out, own] : outlets(c))
        for (Int k = 1; k <= nss_ && own && c.flow.mass; ++k) {
          const std::string p = name + (k > 1 ? "/" + std::to_string(k) : "") + ".";
          const Int off = out == fe::kOutW ? fe::water_offset(c, k) : fe::offset_of(c, k);
          set(FLASHENT_IDX[out] + off, p + "MASS");
          if (c.flow.volume) set(FLASHENT_IDX[out + 1] + off, p + "VOLU");
        }
    }
    label_flash_block(l, nc_, [&] { last_position(); }, {&c, &lists_});
    fill_unnamed(l);
    return l;
  }

  std::vector<Stream> streams() override {
    std::vector<Stream> out;
    last_position();
    if (mix_ != 0) {
      for (Int k = 1; k <= mix_; ++k)
        for (Int j = 1; j <= nss_; ++j) {
          const qr_int* w = inlet_place(k, j);
          if (counts_[static_cast<std::size_t>(column(k) + j - 1)] > 0)
            out.push_back(stream("IN" + std::to_string(k), true, j, w + 1, ids_of(k, j), 1));
        }
      for (Int j = 1; j <= nss_; ++j) {
        const qr_int* w = inlet_place(0, j);
        if (counts_[static_cast<std::size_t>(column(mix_ + 1) + j - 1)] > 0)
          out.push_back(stream("MIX", false, j, w + 28, ids_of(mix_ + 1, j), j > 1 ? 2 : mixed_phase()));
        // Unflashed, the mixing block blends its solid into the "MIXED" substream beside the fluid
        // the solid leaves, which its one-phase rows call: a host fills it so.
        if (!out.empty() && out.back().name == "MIX" && out.back().substream == j && !mix_flashed() &&
            fe::is_mixed(ssrec_, j) && !solid_.empty())
          out.back().solid = solid_, out.back().solid_apart = true;
      }
      if (solid_flag_ != 0) out.push_back(solid_stream("MIX", false, IMIX1_IDX + 15));
    } else {
      const fe::Config c = block_config();
      for (Int k = 1; k <= nss_; ++k) {
        const Int b = feed_ + fe::offset_of(c, k);
        const qr_int at[6] = {b, b + 1, b + 2, b + 3, b + 4, b + 5};
        out.push_back(stream("IN1", true, k, at, lists_[static_cast<std::size_t>(k - 1)], k == 1 ? 0 : 2));
      }
      if (!solid_.empty()) {
        const qr_int at[6] = {solid_at_.mole, 0, 0, solid_at_.enth, solid_at_.mvol, solid_at_.comp};
        out.push_back(solid_stream("IN1", true, at));
      }
      for (Int k = 1; k <= nss_ && true_at() > 0; ++k) {
        const Int q = true_at() + flows() + fe::offset_of(c, k);
        const qr_int at[6] = {q, q + 1, q + 2, q + 3, q + 4, q + 5};
        if (fe::count_of(c, k) > 0)
          out.push_back(stream("TRUE", false, k, at, lists_[static_cast<std::size_t>(k - 1)], k == 1 ? 0 : 2));
      }
    }
    outlet_streams(out);
    mark_single_phase_substreams(out, ssrec_, nss_);
    return out;
  }

  // What the layout places and no row reads. Mixed inlets: their temperatures, molar volumes and
  // further substreams' pressures (the mixing takes enthalpies and the first substreams'
  // pressures). One inlet: its mass and volume flows (the block takes its molar flow; the flow
  // words are its host's), a further substream's enthalpy and molar volume (its slot blocks take
  // their own from their state), the solid substream's variables the configuration's rows do not
  // read, and the entrainment fractions no outlet row acts on (a phase carried whole elsewhere,
  // a slot the case lacks, salts without chemistry).
  std::vector<FreeVariable> free_variables() override {
    std::vector<FreeVariable> out;
    if (mix_ != 0) {
      for (const Stream& s : streams())
        if (s.inlet) unread_mixing_inlet(out, s);
      return out;
    }
    last_position();
    const fe::Config c = block_config();
    for (Int k = 1; k <= nss_; ++k) {
      if (fe::count_of(c, k) <= 0) continue;
      const Int first = 1 + fe::offset_of(c, k), b = feed_ + fe::offset_of(c, k);
      if (c.flow.mass) out.push_back({first, "the inlet's mass flow: the block reads its molar flow"});
      if (c.flow.volume) out.push_back({first + 1, "the inlet's volume flow: the block reads its molar flow"});
      if (k == 1) continue;
      out.push_back({b + 3, "a further inlet substream's enthalpy: its slot blocks take theirs from their state"});
      out.push_back({b + 4, "a further inlet substream's molar volume: its slot blocks take theirs from their state"});
    }
    const fe::OutletShape shape{c, ids_.data(), static_cast<Int>(solid_.size()), ld_};
    if (!solid_.empty()) {
      // The feed's fractions of the components the solid takes: a host's solid block reads them.
      for (Int i = 1; i <= c.nc; ++i)
        if (!fe::feed_fraction_read(shape, i))
          out.push_back({feed_ + 5 + i - 1,
                         "the feed's fraction of a component the solid takes: the phase rows "
                         "leave it out of both fluid phases (a host's solid block reads it)"});
      if (gen_[GEN_OPT_FLASH_EFF] == 1 && fe::solid_takes_every_component(shape))
        out.push_back({FLASHENT_IDX[FLASHENT_IDX_FEFF],
                       "the flash efficiency: the solid takes every component, so no equilibrium row holds it"});
      const fe::SolidReads r = fe::solid_reads(shape);
      const std::string why = ": no row of this phase code, formulation and salt destination reads it";
      if (!r.fraction) out.push_back({solid_at_.frac, "the inlet's solid fraction" + why});
      if (!r.flows)
        for (Int p : {solid_at_.mole, solid_at_.enth, solid_at_.mvol})
          out.push_back({p, "the inlet's solid flow, enthalpy or molar volume" + why});
      for (Int j = 1; j <= static_cast<Int>(solid_.size()); ++j)
        if (!fe::solid_component_read(shape, j))
          out.push_back({solid_at_.comp + j - 1, "a solid mole fraction: an outlet takes it only as a solid "
                                                 "component of the stream's first substream"});
    }
    const std::pair<int, Int> fractions[] = {{fe::kEntLV, c.modes.l}, {fe::kEntWV, c.modes.w},
                                             {fe::kEntSV, c.modes.s}, {fe::kEntVL, c.modes.vl},
                                             {fe::kEntWL, c.modes.wl}};
    for (const auto& [word, mode] : fractions)
      for (Int l = 1; fe::has_slots(c) && l <= (mode == 1 ? 1 : mode == 2 ? nss_ : 0); ++l)
        if (!fe::fraction_read(shape, word, l))
          out.push_back({FLASHENT_IDX[word] + l - 1, "an entrainment fraction no outlet row acts on in this "
                                                     "configuration"});
    return out;
  }

  std::vector<Int>* thermo_options() override { return &topt_; }
  // The vapour-liquid rows beside free water hold its component in the liquid by an equilibrium
  // row: the clipped and complementarity forms' always, the standard form's by its first switch,
  // which this instance (and its mixing block) turns on.
  std::optional<bool> liquid_takes_water(const std::string&) override { return true; }
  QuantityUnits quantity_units() override { return stream_model_units(topt_, fm_, fv_); }

  Balances balances() override {
    Balances b;
    b.components = b.mass = b.energy = true;
    b.reactions = reactions_;  // the chemistry turns salts into ions: components close up to it
    // A flashed mixed stream is inside the model, the true species the same material once more.
    b.excluded = {"TRUE"};
    if (mix_flashed()) b.excluded.push_back("MIX");
    return b;
  }

  Int residuals(const double* x, double* f) override {
    return run(io::Plain{x, f}, io::Work<io::Plain>{{rec[0].data(), rec[1].data(), rec[2].data()},
                                                    {phi[0].data(), phi[1].data(), phi[2].data()},
                                                    kval.data(),
                                                    chem.data(),
                                                    dslot.data()});
  }

  Int other_active() const override { return 3 * kLthres + 4 * ld_ + kLchem; }

 protected:
  // The block's clipped phase fractions, probed past their clips as well (kit/clipped_structure.h):
  // probed inside alone, a fraction the solve takes past its clip has no slope in the summation
  // row that then takes its excursion. The electrolyte form's salt splits SFRAC(k) are clipped at
  // 0 alike (a salt's share of the flow). The mixing front end's lookahead is its second switch word.
  void complete_structure(const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries) override {
    if (!fe::clips_fractions(block_config())) return;
    qr_logical* lookahead = mix_ != 0 ? &gen_[GEN_OPT_MIX_SWITCH2] : &lookahead_;
    add_clipped_structure(*this, x, flash_block_clipped_fractions(labels(), ""), {lookahead}, entries);
  }

 public:
  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int ld = std::max<Int>(g_p, 1);
    PropertyDerivatives d = derivatives(ld);
    Int errors = 0;
    twin::run(g_p, [&] {
      const io::Work<io::Twin> w{{{rec[0].data(), d.rec[0].data(), ld},
                                  {rec[1].data(), d.rec[1].data(), ld},
                                  {rec[2].data(), d.rec[2].data(), ld}},
                                 {{phi[0].data(), d.phi[0].data(), ld},
                                  {phi[1].data(), d.phi[1].data(), ld},
                                  {phi[2].data(), d.phi[2].data(), ld}},
                                 {kval.data(), d.kval.data(), ld},
                                 {chem.data(), d.chem.data(), ld},
                                 dslot.data()};
      errors = run(io::Twin{{x, gx, ldx}, {f, gf, ldf}}, w);
    });
    return errors;
  }

 private:
  static constexpr Int kZero = 0;

  // The residual body on a policy: the inlet-mixing block (which flashes the mixed stream), or
  // the block itself after the host's two rows.
  template <class Io>
  Int run(const Io& io, const io::Work<Io>& w) {
    Int errors = 0;
    Int pos = place_from(), row = 0;
    if (mix_ != 0) {
      const fe::MixArgs m{nss_,         ssrec_,      solid_flag_, ld_, counts_.data(), ids_.data(),
                          topt_.data(), gen_.data(), &pos,        1,   &row,           &errors};
      fe::mix(io, m, w);
      return errors;
    }
    row = host_rows_;
    fe::EntrainArgs a = entrain_args(pos, row);
    a.ierr = &errors;
    fe::entrain(io, a, w);
    return errors;
  }

  fe::EntrainArgs entrain_args(Int& pos, Int& row) {
    fe::EntrainArgs a;
    a.pos = &pos, a.row = &row;
    a.h_row = host_rows_ > 0 ? 1 : 0, a.v_row = host_rows_ > 0 ? 2 : 0;
    a.nss = nss_, a.ncomp = counts_.data(), a.ids = ids_.data(), a.ld = ld_;
    a.nsol = static_cast<Int>(solid_.size());
    a.solid_ids = ids_.data() + nss_ * ld_;  // the solid's list after the substreams' (layout())
    a.thermo_opt = topt_.data(), a.gen_opt = gen_.data();
    a.phase = phase_, a.nfw = nfw_, a.chem = chem_, a.chem_rec = chem_rec_;
    a.ff1 = -1, a.ff2 = lookahead_;  // the flash switches, on as the sizes count them
    a.mass = mass_, a.volume = volume_, a.fm = fm_, a.fv = fv_;
    std::copy(std::begin(modes_), std::end(modes_), a.modes);
    a.feed = fe::StreamAt{feed_, feed_ + 1, feed_ + 2, feed_ + 3, feed_ + 4, feed_ + 5};
    a.solid.frac = solid_at_.frac, a.solid.mole = solid_at_.mole, a.solid.enth = solid_at_.enth;
    a.solid.mvol = solid_at_.mvol, a.solid.comp = solid_at_.comp;
    // The true species' stream after the block, laid out as the inlet: mass and volume flows as
    // the flow words ask for them (an absent one takes the next one's place), molar flow,
    // temperature ... mole fractions.
    const Int q = true_at(), f = flows();
    const Int tru[8] = {q, q + (f > 0 ? 1 : 0), q + f, q + f + 1, q + f + 2, q + f + 3, q + f + 4, q + f + 5};
    std::copy(std::begin(tru), std::end(tru), a.tru);
    return a;
  }

  Int free_water(const Options& o) const {
    if (!o.has("FREEWATER")) return 0;
    const std::vector<Int> id = component_ids(o, "FREEWATER");
    const auto& first = lists_.front();
    const auto at = id.size() == 1 ? std::find(first.begin(), first.end(), id[0]) : first.end();
    if (at == first.end()) throw OptionError("option FREEWATER: one component of the first substream");
    // Its place, checked as every instance checks its free-water word: the component must be WATER.
    return checked_free_water(static_cast<Int>(at - first.begin()) + 1, "FREEWATER", first);
  }

  void form(const DeclaredWords& w) {
    const std::string f = w.word("FORM");
    if (f == "CLIPPED") gen_[GEN_OPT_CLIPPED] = 1;
    if (f == "COMPLEMENTARITY") gen_[GEN_OPT_COMPLEMENTARITY] = 1;
    gen_[GEN_OPT_KEY_COMP] = w.integer("KEY", 0);  // a signed place: 0 or beyond the components relaxes none
    gen_[GEN_OPT_FLASH_EFF] = w.integer("FEFF");
    gen_[GEN_OPT_FREE_WATER_VLE] = w.integer("FWVLE");
    put_real(GEN_OPT_EPS_MIN, w.real("EPSMIN"));
    put_real(GEN_OPT_EPS_PHASE, w.real("EPSPHASE"));
  }

  // A unit of the registry for a THERMO_OPT unit word, of the class of the default it replaces.
  void unit_word(const Options& o, const char* word, int option) {
    if (!o.has(word)) return;
    Int& unit = topt_[static_cast<std::size_t>(option - 1)];
    const std::string name = o.text(word);
    Int given = 0, err = 0, wanted_class = 0, given_class = 0;
    KAV_EUCINDEX(name.data(), &given, &err, static_cast<qr_len>(name.size()));
    if (err == 0) KAV_EUCCLASS(&unit, &wanted_class, &err);
    if (err == 0) KAV_EUCCLASS(&given, &given_class, &err);
    if (err != 0 || given <= 0 || given_class != wanted_class)
      throw OptionError(std::string("option ") + word + ": a unit of " +
                        (option == THERMO_OPT_TEMP_UNIT ? "temperature" : "pressure"));
    unit = given;
  }

  void put_real(int word, double v) { std::memcpy(&gen_[static_cast<std::size_t>(word)], &v, sizeof v); }

  void block_words(const DeclaredWords& w) {
    mass_ = w.integer("MASS");
    volume_ = w.integer("VOLUME");
    fm_ = w.real("FM");
    fv_ = w.real("FV");
    for (int i = 0; i < 6; ++i) modes_[i] = w.integer(kModeWords[i]);
  }

  // The host's tables and positions: the inlet's substreams (each with its flows when the block
  // has them), its solid, then the block.
  void layout() {
    counts_.clear();
    ids_.assign(static_cast<std::size_t>(ld_ * (nss_ + 1)), 0);
    for (Int k = 1; k <= nss_; ++k) {
      const auto& l = lists_[static_cast<std::size_t>(k - 1)];
      counts_.push_back(static_cast<Int>(l.size()));
      std::copy(l.begin(), l.end(), ids_.begin() + (k - 1) * ld_);
    }
    counts_.push_back(static_cast<Int>(solid_.size()));
    std::copy(solid_.begin(), solid_.end(), ids_.begin() + nss_ * ld_);
    const fe::Config c = block_config();
    feed_ = flows() + 1;
    Int p = 0;
    for (Int k = 1; k <= nss_; ++k) p += fe::block_length(c, k);
    if (!solid_.empty()) {
      solid_at_ = {p + 1, p + 2, p + 3, p + 4, p + 5};
      p += 4 + static_cast<Int>(solid_.size());
    }
    start_ = p;
    host_rows_ = fe::has_slots(c) ? kHostRows : 0;
  }

  // The inlet-mixing front end: N inlets and the mixed stream, one column each.
  void mixing(const DeclaredWords& w) {
    const Options& o = w.options();
    // The block is handed no flows (so neither their factors), entrainment or chemistry.
    for (const char* word : {"MASS", "VOLUME", "FM", "FV", "CLASSES", "ENT_L_IN_V", "ENT_W_IN_V", "ENT_S_IN_V",
                             "ENT_V_IN_L", "ENT_W_IN_L", "SALT_DEST"})
      if (o.has(word)) throw OptionError(std::string("option ") + word + ": the mixed stream is flashed without it");
    const auto inlets = o.has("INLETS") ? component_rows(o, "INLETS") : std::vector<std::vector<Int>>{};
    // A row for an inlet there is not.
    if (static_cast<Int>(inlets.size()) > mix_)
      throw OptionError("option INLETS: " + std::to_string(inlets.size()) + " rows for the " + std::to_string(mix_) +
                        " inlets of MIX");
    // An inlet's component given twice would take two of its mole fractions under one label and
    // count twice in the mixed stream's balance of that component.
    for (const auto& l : inlets) refuse_repeated_components("INLETS", l);
    // The mixing rows balance the mixed stream's components only: an inlet's other component
    // would leave the balances with its flow.
    refuse_inlet_components_outside("INLETS", inlets, lists_.front(), "the mixed stream");
    for (Int k = 1; k <= mix_ + 1; ++k)
      for (Int j = 1; j <= nss_; ++j) {
        std::vector<Int> l = lists_[static_cast<std::size_t>(j - 1)];
        const std::size_t row = static_cast<std::size_t>(k - 1);
        if (j == 1 && k <= mix_ && row < inlets.size()) l = inlets[row];
        ld_ = std::max<Int>(ld_, static_cast<Int>(l.size()));
        mixed_lists_.push_back(l);
      }
    // Each stream's column: its substreams, then (with a solid) the solid row, which only the
    // mixed stream fills.
    solid_flag_ = solid_.empty() ? 0 : 1;
    const Int rows = nss_ + solid_flag_;
    counts_.assign(static_cast<std::size_t>(rows * (mix_ + 1)), 0);
    ids_.assign(static_cast<std::size_t>(ld_ * rows * (mix_ + 1)), 0);
    auto fill = [&](Int k, Int j, const std::vector<Int>& l) {
      const auto at = static_cast<std::size_t>(column(k) + j - 1);
      counts_[at] = static_cast<Int>(l.size());
      std::copy(l.begin(), l.end(), ids_.begin() + static_cast<std::ptrdiff_t>(at) * ld_);
    };
    for (Int k = 1; k <= mix_ + 1; ++k)
      for (Int j = 1; j <= nss_; ++j) fill(k, j, ids_of(k, j));
    if (solid_flag_ != 0) fill(mix_ + 1, nss_ + 1, solid_);
    gen_[GEN_OPT_MIX_ON] = 1;
    gen_[GEN_OPT_MIX_PHASE] = phase_;
    gen_[GEN_OPT_MIX_FREE_WATER] = nfw_;
    gen_[GEN_OPT_MIX_SWITCH1] = gen_[GEN_OPT_MIX_SWITCH2] = 1;
    gen_[GEN_OPT_MIX_INLETS] = mix_;
    put_real(GEN_OPT_PMIN_SMOOTHING, w.real("SMOOTHING", 0.1));
    start_ = fe::stream_length(nss_, mixed_counts(), 0);
  }

  void count() {
    Sizes s;
    if (mix_ != 0) {
      s.nvar = start_;
      KAV_IMIX1NMZ(&nss_, &ssrec_, &solid_flag_, counts_.data(), ids_.data(), &ld_, topt_.data(), gen_.data(),
                   &s.nvar, &s.neq, &s.nnz);
    } else {
      const Int nsol = static_cast<Int>(solid_.size()), one = 1;
      s.nvar = start_ + true_length();
      s.neq = host_rows_;
      KAV_FLASHENT_NMZ(&nss_, &kZero, counts_.data(), ids_.data(), &nsol, topt_.data(), gen_.data(), &phase_, &nfw_,
                       &chem_, &chem_rec_, &mass_, &volume_, &kZero, &modes_[0], &modes_[1], &modes_[2], &modes_[3],
                       &modes_[4], &modes_[5], &one, &one, &s.nvar, &s.neq, &s.nnz);
    }
    sizes_ = s;
  }

  fe::Config block_config() const {
    if (mix_ != 0) {
      const Int none[6] = {};
      return fe::configure(1, mixed_counts(), phase_, nfw_, 0, gen_.data(), 0, 0, none, -1);
    }
    return fe::configure(nss_, counts_.data(), phase_, nfw_, chem_, gen_.data(), mass_, volume_, modes_, -1,
                         chem_rec_);
  }
  // Whether the mixing front end flashes its mixed stream; unflashed, the mixed stream is the
  // outlet, in the phase of its property call.
  bool mix_flashed() const { return mix_ != 0 && fe::mixed_flashed(gen_.data(), mixed_counts()); }
  Int mixed_phase() const { return mix_flashed() ? 0 : (phase_ > 0 ? 1 : 2); }
  // The true species' stream, which the block's electrolyte cases with a liquid write, closes the
  // instance's variables: its length, and its first position (0: none).
  Int true_length() const {
    if (mix_ != 0 || chem_ == 0 || KAV_ISTRUE(&phase_, &chem_) == 0) return 0;
    const fe::Config c = block_config();
    Int n = 0;
    for (Int k = 1; k <= nss_; ++k) n += fe::block_length(c, k);
    return n;
  }
  Int true_at() const { return true_length() > 0 ? sizes_.nvar - true_length() + 1 : 0; }
  Int flows() const { return (mass_ > 0 ? 1 : 0) + (mass_ > 0 && volume_ > 0 ? 1 : 0); }

  // The inlet-mixing tables: column k (inlet k, then the mixed stream) of nss counts.
  Int column(Int k) const { return (k - 1) * (nss_ + solid_flag_); }
  const Int* mixed_counts() const { return counts_.data() + column(mix_ != 0 ? mix_ + 1 : 1); }
  std::vector<Int> ids_of(Int k, Int j) const {
    return mixed_lists_[static_cast<std::size_t>((k - 1) * nss_ + j - 1)];
  }
  // Where the positions routines start: after the mixed stream's solid block when it has one.
  Int place_from() const { return start_ + (solid_flag_ != 0 ? 7 + static_cast<Int>(solid_.size()) : 0); }
  // IMIX1_IDX after placing substream j of inlet k (k = 0: the mixed stream's only).
  const qr_int* inlet_place(Int k, Int j) {
    KAV_IMIX1IDX1(&k, &j, gen_.data(), &nss_, &ssrec_, &solid_flag_, counts_.data());
    return IMIX1_IDX;
  }

  static Stream stream(const std::string& name, bool inlet, Int sub, const qr_int* at, std::vector<Int> ids,
                       Int phase) {
    Stream s;
    s.name = name;
    s.inlet = inlet;
    s.substream = sub;
    s.flow = at[0], s.temp = at[1], s.pres = at[2], s.enth = at[3], s.mvol = at[4], s.comp = at[5];
    s.ids = std::move(ids);
    s.phase = phase;
    return s;
  }
  // The solid block's substream, after the class's: one phase without equilibrium, as its rows
  // call it.
  Stream solid_stream(const std::string& name, bool inlet, const qr_int* at) const {
    Stream s = stream(name, inlet, nss_ + 1, at, solid_, 0);
    s.single_phase_substream = true;
    return s;
  }

  struct OutletAt {
    std::string name;
    int word;  // its first FLASHENT_IDX word
    bool own;  // a block of its own (else its phase slot is the outlet)
  };
  // The outlets that carry material: an outlet whose phase goes whole into another has none.
  std::vector<OutletAt> outlets(const fe::Config& c) const {
    std::vector<OutletAt> out;
    if (!fe::has_slots(c) || (mix_ != 0 && !mix_flashed())) return out;
    const fe::Modes& m = c.modes;
    if (fe::out_v(c) || (fe::slot_present(c, FLASHENT_IDX_VSLOT) && m.vl >= 0))
      out.push_back({"VAP", fe::kOutV, fe::out_v(c)});
    if (fe::out_l(c) || (fe::slot_present(c, FLASHENT_IDX_LSLOT) && m.l >= 0))
      out.push_back({"LIQ", fe::kOutL, fe::out_l(c)});
    if (fe::out_w(c) || (fe::has_w_slot(c) && m.wl >= 0)) out.push_back({"WAT", fe::kOutW, fe::out_w(c)});
    return out;
  }

  void outlet_streams(std::vector<Stream>& out) const {
    const fe::Config c = block_config();
    const fe::Modes& m = c.modes;
    // An outlet is one phase at its slot's state unless something is entrained or salts join it.
    const bool single = m.l == 0 && m.w == 0 && m.s == 0 && m.vl == 0 && m.wl == 0 && m.d == 0 && c.chem == 0;
    const Int n_sub = mix_ != 0 ? 1 : nss_;
    for (const OutletAt& o : outlets(c)) {
      const int word = o.word;
      const bool own = o.own, water = word == fe::kOutW;
      const int slot = word == fe::kOutV ? FLASHENT_IDX_VSLOT : water ? FLASHENT_IDX_WSLOT : FLASHENT_IDX_LSLOT;
      const Int phase = !single ? 0 : (word == fe::kOutV && c.phase != -2 ? 1 : 2);
      for (Int l = 1; l <= n_sub; ++l) {
        const Int n = fe::count_of(c, l);
        if (n <= 0) continue;
        // An outlet block of its own holds its substreams one after another; an outlet that is its
        // phase slot has them where the block placed the slot's (after the flash block's variables
        // in the standard formulation, not inside the slot).
        const Int off = water ? fe::water_offset(c, l) : fe::offset_of(c, l);
        auto item = [&](int k) { return own ? FLASHENT_IDX[word + k] + off : fe::slot_position(c, slot, k, l); };
        const qr_int at[6] = {item(FLASHENT_IDX_MOLE), item(FLASHENT_IDX_TEMP), item(FLASHENT_IDX_PRES),
                              item(FLASHENT_IDX_ENTH), item(FLASHENT_IDX_MVOL), item(FLASHENT_IDX_COMP)};
        std::vector<Int> ids = mix_ != 0 ? ids_of(mix_ + 1, 1) : lists_[static_cast<std::size_t>(l - 1)];
        if (water && l == 1 && fe::single_water(c)) ids = {ids[static_cast<std::size_t>(c.nfw - 1)]};
        out.push_back(stream(o.name, false, l, at, std::move(ids), l == 1 ? phase : 2));
      }
    }
  }

  Int nss_ = 1, ssrec_ = 0, nc_ = 0, ld_ = 1, phase_ = 0, nfw_ = 0, chem_ = 0, chem_rec_ = 0;
  Int mass_ = 0, volume_ = 0, modes_[6] = {}, mix_ = 0;
  qr_logical lookahead_ = -1;  // the block's second flash switch, its lookahead: on but while its structure is probed
  double fm_ = 1.0, fv_ = 1.0;
  std::vector<std::vector<Int>> lists_, mixed_lists_;
  std::vector<std::map<Int, double>> reactions_;  // the chemistry's, for the balance checks
  std::vector<Int> solid_, counts_, ids_, gen_, topt_;
  Int feed_ = 1, start_ = 0, host_rows_ = 0, solid_flag_ = 0;
  struct {
    Int frac = 0, mole = 0, enth = 0, mvol = 0, comp = 0;
  } solid_at_;
  Sizes sizes_;
};

}  // namespace

std::unique_ptr<Instance> make_flashent(const Config& c, Int& errors) {
  return models::make_counting_block_refusals<FlashEnt>(errors, c);
}

}  // namespace qrorb::kit
