// The stream mixer's instance. Configured from its file MIXER.CFG through its reader when a
// folder is given, otherwise from option words; the host's stream tables in both cases.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// mixer_reference.cpp, printed by qrorb-run's "reference MIXER" and in docs/models/mixer.md.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "flash/init_common.h"
#include "flashent/block.h"
#include "flashent/host_reads.h"
#include "flashent/imix.h"
#include "flashent/layout.h"
#include "flashent/outlet_terms.h"
#include "framework/general_options.h"
#include "kit/clipped_structure.h"
#include "kit/component_words.h"
#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/free_water_word.h"
#include "kit/reference.h"
#include "kit/solid_block_start.h"
#include "kit/start_values.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "kit/tp_flash.h"
#include "kit/unit_words.h"
#include "models/common/block_refusals.h"
#include "models/common/config_reader.h"
#include "models/common/flash_block_start.h"
#include "models/streams/mixer_checks.h"
#include "models/streams/mixer_internal.h"
#include "models/streams/stream_twins.h"
#include "qrorb/components.h"
#include "qrorb/flash_init.h"
#include "qrorb/flashent.h"
#include "qrorb/framework.h"
#include "qrorb/mixer.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {
namespace {

namespace mx = streams::mixer;

constexpr Int kMixerLthres = KAV_THERMO_RES_WORDS, kMixerLchem = 64, kMixerNopt = 64;

class Mixer : public Instance, PropertyWork {
 public:
  Mixer(const Config& c, Int& errors) : Instance(c) {
    const Options& o = c.options;
    const DeclaredWords w(o, declared());
    const auto class_words = o.has("CLASS") ? o.texts("CLASS") : std::vector<std::string>{"MIXED"};
    nss_ = static_cast<Int>(class_words.size());
    ssrec_ = stream_class(class_words);
    ldc_ = w.integer("LDC");
    maxin_ = w.integer("MAXIN");
    t_ = StreamTables(nss_, ldc_, maxin_ + 1);
    gen_.assign(kMixerNopt, 0);
    topt_.assign(KAV_THERMO_OPT_WORDS, -1);
    descr_.assign(80, ' ');
    cnames_.assign(32 * static_cast<std::size_t>(ldc_), ' ');
    kvl_.assign(80, ' ');
    rptfmt_.assign(8, ' ');
    if (!c.folder.empty()) {
      read(c, errors);
      host_words(w);
    } else {
      configure(w, errors);  // the host's words with the others, before its boxes
    }
    size_work(kMixerLthres, ldc_, kMixerLchem);
    KAV_MIXERNMZ(gen_.data(), topt_.data(), &phase_, &nfw_, &chem_, &chem_rec_, &nss_, &ssrec_, &nin_, &maxin_,
                 t_.ncomp.data(), t_.ids.data(), &ldc_, &volunit_, &compact_, &outopt_, &sizes_.nvar, &sizes_.neq,
                 &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }
  // The reader sizes its file's mixer: host words that lay more over it (further substreams, a
  // solid, the compact or extended form, equal pressures) leave the instance its own sizes only.
  std::optional<Sizes> reader_sizes() const override { return laid_over_ ? std::nullopt : reader_; }

  Int last_position() override {
    if (compact_ != 0) return sizes_.nvar;  // the compact form's flows are the host's, unplaced
    Int next = 0;
    KAV_MIXERIDX(&next, &nss_, &ssrec_, &nin_, &maxin_, t_.ncomp.data(), &phase_, &nfw_, &chem_, &chem_rec_,
                 &volunit_, gen_.data());
    return next;
  }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    if (compact_ != 0) {
      for (Int j = 1; j <= nin_ + 1 && j <= sizes_.nvar; ++j)
        l[static_cast<std::size_t>(j - 1)] = j <= nin_ ? "IN" + std::to_string(j) + ".FLOW" : "OUT.FLOW";
      fill_unnamed(l);
      return l;
    }
    const auto s = streams();  // places the instance: MIXER_IDX and FLASHENT_IDX are this one's
    for (const Stream& st : s) label_stream(l, st);
    auto set = [&](Int pos, const std::string& text) {
      if (pos >= 1 && pos <= sizes_.nvar && l[static_cast<std::size_t>(pos - 1)].empty())
        l[static_cast<std::size_t>(pos - 1)] = text;
    };
    for (Int j = 1; j <= nin_; ++j) set(first(j) + inlet_length(j) - 1, "IN" + std::to_string(j) + ".DP");
    const Int* w = MIXER_IDX;
    if (gen_[GEN_OPT_CLIPPED] == 1) {
      if (gen_[GEN_OPT_EQUAL_PRESSURE] != 1 && nin_ > 1) set(w[MIXER_IDX_PMIN], "PMIN");
      if (gen_[GEN_OPT_EQUAL_PRESSURE] != 1 ? nin_ > 1 : nin_ > 0) set(w[MIXER_IDX_DP_OUT], "DP_OUT");
      for (Int i = 0; i < gen_[GEN_OPT_INLET_HEAT]; ++i) set(w[MIXER_IDX_Q_IN] + i, "Q_IN" + std::to_string(i + 1));
      if (gen_[GEN_OPT_INLET_HEAT] > 0 && gen_[GEN_OPT_OUTLET_HEAT] > 0) set(w[MIXER_IDX_Q_NET], "Q_NET");
      if (gen_[GEN_OPT_OUTLET_HEAT] > 0) set(w[MIXER_IDX_Q_OUT], "Q_OUT");
    }
    set(w[MIXER_IDX_Q_DUTY], "Q_DUTY");
    // Each outlet substream's flow words, at its block's offset as its rows read them.
    for (Int k = 1, o = 0; k <= nss_; ++k) {
      const std::string p = "OUT" + (k > 1 ? "/" + std::to_string(k) : std::string()) + ".";
      set(w[MIXER_IDX_OUT_MASS] + o, p + "MASS");
      if (volunit_ > 0) set(w[MIXER_IDX_OUT_VOLU] + o, p + "VOLU");
      if (gen_[GEN_OPT_STD_VOLUME] == 1) set(w[MIXER_IDX_OUT_STDV] + o, p + "STDV");
      o += mx::outlet_block(t_.count(k, outlet()), volunit_ > 0, gen_[GEN_OPT_STD_VOLUME] == 1);
    }
    if (t_.count(nss_ + 1, outlet()) > 0) {
      Stream solid;
      solid.flow = w[MIXER_IDX_SOL_MOLE], solid.temp = w[MIXER_IDX_SOL_TEMP], solid.pres = w[MIXER_IDX_SOL_PRES];
      solid.enth = w[MIXER_IDX_SOL_ENTH], solid.mvol = w[MIXER_IDX_SOL_MVOL], solid.comp = w[MIXER_IDX_SOL_COMP];
      solid.ids = t_.of(nss_ + 1, outlet());
      label_stream(l, solid, "OUT.SOLID.");
      set(w[MIXER_IDX_SOL_FRAC], "OUT.SOLID.FRAC"), set(w[MIXER_IDX_SOL_SUM], "OUT.SOLID.SUM");
    }
    // The flash block, with the phase-slot blocks of the outlet's further substreams.
    const flashent::Config block = flash_block();
    std::vector<std::vector<Int>> lists;
    for (Int k = 1; k <= nss_; ++k) lists.push_back(t_.of(k, outlet()));
    label_flash_block(l, t_.count(1, outlet()), [&] { last_position(); }, {&block, &lists});
    label_phase_outlets(l, block, lists);
    fill_unnamed(l);
    return l;
  }

  // The outlet's flash block as its placement configures it (no boxes: the reader gave them).
  flashent::Config flash_block() const {
    const Int* g = gen_.data();
    const Int modes[6] = {g[GEN_OPT_LIQ_IN_VAP], g[GEN_OPT_WAT_IN_VAP], g[GEN_OPT_SALT_IN_VAP],
                          g[GEN_OPT_VAP_IN_LIQ], g[GEN_OPT_WAT_IN_LIQ], g[GEN_OPT_SALT_DEST]};
    return flashent::configure(nss_, outlet_counts(), phase_, nfw_, chem_, g, 1, volunit_, modes, -1, chem_rec_);
  }

  // The flashed outlet's phase outlets that have blocks of their own (the entrainment options form
  // them), as the block placed last (FLASHENT_IDX) lays them out: "VAP." (the second liquid at code
  // -2), "LIQ." and "WAT.", each with its mass and volume flows, state and composition; a further
  // substream's as "VAP/2." ... They are the outlet's phases, not streams of their own.
  void label_phase_outlets(std::vector<std::string>& l, const flashent::Config& c,
                           const std::vector<std::vector<Int>>& lists) const {
    const std::pair<int, const char*> outs[] = {
        {flashent::kOutV, "VAP"}, {flashent::kOutL, "LIQ"}, {flashent::kOutW, "WAT"}};
    for (const auto& [word, name] : outs) {
      const bool water = word == flashent::kOutW;
      const bool own = word == flashent::kOutV ? flashent::out_v(c) : water ? flashent::out_w(c) : flashent::out_l(c);
      if (!own) continue;
      for (Int k = 1; k <= nss_; ++k) {
        const Int n = flashent::count_of(c, k);
        if (n <= 0) continue;
        const Int off = water ? flashent::water_offset(c, k) : flashent::offset_of(c, k);
        const std::string prefix = std::string(name) + (k > 1 ? "/" + std::to_string(k) : "") + ".";
        Stream s;
        s.name = name, s.inlet = false, s.substream = k;
        s.flow = FLASHENT_IDX[word + 2] + off, s.temp = FLASHENT_IDX[word + 3] + off;
        s.pres = FLASHENT_IDX[word + 4] + off, s.enth = FLASHENT_IDX[word + 5] + off;
        s.mvol = FLASHENT_IDX[word + 6] + off, s.comp = FLASHENT_IDX[word + 7] + off;
        s.ids = lists[static_cast<std::size_t>(k - 1)];
        if (water && k == 1 && flashent::single_water(c)) s.ids = {s.ids[static_cast<std::size_t>(c.nfw - 1)]};
        label_stream(l, s, prefix);
        set_label(l, FLASHENT_IDX[word] + off, prefix + "MASS");
        if (volunit_ > 0) set_label(l, FLASHENT_IDX[word + 1] + off, prefix + "VOLU");
      }
    }
  }

  std::vector<Stream> streams() override {
    std::vector<Stream> out;
    if (compact_ != 0) return out;
    last_position();
    const Int* w = MIXER_IDX;
    const bool flashed = flashent::flashes(phase_, nfw_, chem_, gen_.data(), outlet_counts());
    Int o = 0;
    for (Int k = 1; k <= nss_; ++k) {
      const Int n = t_.count(k, outlet());
      Stream s;
      s.name = "OUT";
      s.inlet = false;
      s.substream = k;
      s.flow = w[MIXER_IDX_OUT_MOLE] + o, s.temp = w[MIXER_IDX_OUT_TEMP] + o, s.pres = w[MIXER_IDX_OUT_PRES] + o;
      s.enth = w[MIXER_IDX_OUT_ENTH] + o, s.mvol = w[MIXER_IDX_OUT_MVOL] + o;
      s.comp = n > 0 ? w[MIXER_IDX_OUT_COMP] + o : 0;  // a substream without components has no fractions
      s.ids = t_.of(k, outlet());
      s.phase = phase_of_substream(ssrec_, k, flashed ? 0 : (phase_ > 0 ? 1 : 2), 2);  // the record its call fills
      out.push_back(s);
      o += mx::outlet_block(n, volunit_ > 0, gen_[GEN_OPT_STD_VOLUME] == 1);
    }
    for (Int j = 1; j <= nin_; ++j) {
      Int b = first(j);
      for (Int k = 1; k <= nss_; ++k) {
        const Int n = t_.count(k, j);
        if (n <= 0) continue;
        Stream s;
        s.name = "IN" + std::to_string(j);
        s.substream = k;
        s.flow = b, s.temp = b + 1, s.pres = b + 2, s.enth = b + 3, s.mvol = b + 4, s.comp = b + 5;
        s.ids = t_.of(k, j);
        s.phase = 1;
        out.push_back(s);
        b += n + 5;
      }
    }
    mark_single_phase_substreams(out, ssrec_, nss_);
    return out;
  }

  // The rows read an inlet's flows, enthalpies, fractions and pressure drop, and its pressure from
  // its first substream block only: each block's temperature and molar volume, and a further
  // block's pressure, are the inlet's as the host connects it, kept in its stream's layout.
  std::vector<FreeVariable> free_variables() override {
    std::vector<FreeVariable> out;
    if (compact_ != 0) return out;
    for (Int j = 1; j <= nin_; ++j) {
      Int b = first(j);
      for (Int k = 1; k <= nss_; ++k) {
        const Int n = t_.count(k, j);
        if (n <= 0) continue;
        out.push_back({b + 1, "an inlet's temperature: the balances take its enthalpy"});
        if (b != first(j)) out.push_back({b + 2, "a further inlet substream's pressure: the rows take the first's"});
        out.push_back({b + 4, "an inlet's molar volume: the outlet's comes from its own state"});
        b += n + 5;
      }
    }
    // Equal pressures off the extended path tie each further inlet, after its drop, to the first;
    // the outlet's pressure is the host's. A single inlet has none to be tied to.
    if (gen_[GEN_OPT_EQUAL_PRESSURE] == 1 && gen_[GEN_OPT_CLIPPED] != 1 && nin_ == 1) {
      out.push_back({first(1) + 2, "the single inlet's pressure: equal pressures tie further inlets to it"});
      out.push_back({first(1) + inlet_length(1) - 1, "the single inlet's pressure drop: equal pressures tie "
                                                      "further inlets' pressures after their drops to it"});
    }
    return out;
  }

  // The start below stands in for a case's feeds: a host's start from the feeds a case gives
  // replaces it.
  bool start_stands_in() const override { return true; }

  // Feeds of 10 lbmol/h each at 400 F and 35 psia, each substream's components in equal parts,
  // their enthalpies and molar volumes from the property calls of their phases; the outlet their
  // mix at the same state (an unflashed outlet's enthalpy and volume from its own call; a flashed
  // one where it splits, its further substreams and their phase slots there with it) and the
  // duty that closes the energy balance there. A solve holding the feeds and the duty starts on
  // its answer's branch: the mixed stream at the feeds' state.
  void start(std::vector<double>& x) override {
    if (compact_ != 0) return;
    // Values near 0.6, not all equal (no smooth switch sits on its kink), where nothing below
    // gives one: the flash block's slots its initialisation does not write.
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.6 + 0.013 * static_cast<double>(i % 7);
    auto put = [&](Int pos, double v) {
      if (pos >= 1 && pos <= static_cast<Int>(x.size())) x[static_cast<std::size_t>(pos - 1)] = v;
    };
    const double kFlow = 10.0, kPres = 35.0;
    // A stream's state at temperature t and pressure p: its enthalpy and molar volume.
    // The property call of a stream's components ids at fractions z: its enthalpy and molar volume.
    auto properties = [&](const std::vector<Int>& ids, Int code, const std::vector<double>& z, double t, double p) {
      Int err = 0, n = static_cast<Int>(z.size());
      KAV_THERMO(topt_.data(), &code, &n, ids.data(), z.data(), z.data(), &t, &p, rec[0].data(), rec[1].data(),
                 phi[0].data(), phi[1].data(), kval.data(), dslot.data(), &err);
      const std::vector<double>& r = code == 1 ? rec[1] : rec[0];
      return std::pair<double, double>{r[2], r[1]};
    };
    auto state = [&](const Stream& s, Int code, const std::vector<double>& z, double t, double p) {
      put(s.flow + 1, t), put(s.flow + 2, p);
      for (std::size_t i = 0; i < z.size(); ++i) put(s.comp + static_cast<Int>(i), z[i]);
      if (z.empty()) return std::pair<double, double>{0.0, 0.0};
      const auto hv = properties(s.ids, code, z, t, p);
      put(s.enth, hv.first), put(s.mvol, hv.second);
      return hv;
    };
    const auto all = streams();
    double energy = 0.0;  // outlets' flow x enthalpy less the inlets'
    for (const Stream& s : all) {
      if (!s.inlet) continue;
      put(s.flow, kFlow);
      const std::vector<double> z(s.ids.size(), 1.0 / static_cast<double>(std::max<std::size_t>(s.ids.size(), 1)));
      energy -= kFlow * state(s, s.substream == 1 ? 1 : -4, z, kTemp, kPres).first;
    }
    // Inlet j a psi above the one before, so that no two pressures tie where the smoothed minimum
    // of the extended form has its kink, and no pressure drop: a drop a case holds without giving
    // it is none (the outlet then leaves at the pressure of an inlet the case gives).
    for (Int j = 1; j <= nin_; ++j) {
      for (Int k = 1, b = first(j); k <= nss_; b += t_.count(k, j) > 0 ? t_.count(k, j) + 5 : 0, ++k)
        if (t_.count(k, j) > 0) put(b + 2, kPres + static_cast<double>(j - 1));
      put(first(j) + inlet_length(j) - 1, 0.0);
    }
    for (const Stream& o : all) {
      if (o.inlet) continue;
      // The outlet substream's mix: each inlet's flow shared among its components.
      double flow = 0.0;
      std::vector<double> moles(o.ids.size(), 0.0);
      for (const Stream& s : all)
        if (s.inlet && s.substream == o.substream) {
          flow += kFlow;
          for (Int id : s.ids) {
            const auto at = std::find(o.ids.begin(), o.ids.end(), id);
            if (at != o.ids.end())
              moles[static_cast<std::size_t>(at - o.ids.begin())] += kFlow / static_cast<double>(s.ids.size());
          }
        }
      std::vector<double> z(o.ids.size(), 1.0 / static_cast<double>(std::max<std::size_t>(o.ids.size(), 1)));
      if (flow > 0.0)
        for (std::size_t i = 0; i < z.size(); ++i) z[i] = moles[i] / flow;
      put(o.flow, flow);
      double h = 0.0, v = 0.0;
      if (o.substream == 1 && o.phase == 0) {
        // A flashed outlet: its state and composition, its flash block's slots from the library's
        // initialisation flash there. On the extended path with a vapour the block holds every
        // component the solid names out of both fluid phases: the flash then splits the fluid the
        // solid leaves, at its share of the flow (the whole mix where the solid takes it all, which
        // no split holds), and the solid is blended back below. Elsewhere the block splits them
        // with the fluid.
        const flashent::Config block = flash_block();
        const bool held_out = flashent::clipped_vapour(block);
        const FluidPart fluid =
            fluid_without_solid(held_out ? t_.of(nss_ + 1, outlet()) : std::vector<Int>{}, o.ids, z);
        const bool apart = fluid.share > 0.0;
        const std::vector<double>& fz = apart ? fluid.z : z;
        // Where the solid takes every component a vapour could hold, nothing splits: the fluid
        // stays a liquid at the feeds' state.
        const Int nz = static_cast<Int>(fz.size());
        const bool liquid_alone = held_out && apart && block.phase != 3 &&
                                  !(flashinit::vapour_share(topt_.data(), nz, fz.data()).most > 0.0);
        const double t = liquid_alone      ? kTemp
                         : water_alone(fz) ? free_water_temperature(o.ids, fz, kPres)
                                           : split_temperature(o.ids, fz, kTemp, kPres);
        put(o.temp, t), put(o.pres, kPres);
        for (std::size_t i = 0; i < z.size(); ++i) put(o.comp + static_cast<Int>(i), z[i]);
        std::tie(h, v) = start_flash(x, o.ids, fz, apart ? flow * fluid.share : flow, t, kPres, liquid_alone);
        if (held_out) start_held_out(x, o.ids);
        if (liquid_alone) std::tie(h, v) = start_slot_properties(x, o.ids, t, kPres);
        put(o.enth, h), put(o.mvol, v);
        std::tie(h, v) = start_solid(x, o, z, flow, h, v);
      } else if (o.substream == 1) {
        std::tie(h, v) = state(o, phase_, z, kTemp, kPres);
        // Beside a solid the outlet's rows call the fluid the solid leaves, blended with the solid
        // below.
        const FluidPart fluid = fluid_without_solid(t_.of(nss_ + 1, outlet()), o.ids, z);
        if (fluid.share > 0.0 && fluid.share < 1.0) std::tie(h, v) = properties(o.ids, phase_, fluid.z, kTemp, kPres);
        std::tie(h, v) = start_solid(x, o, z, flow, h, v);
      } else {
        // A further substream leaves at the first's temperature and pressure, as its rows tie it
        // (the first's is a flashed outlet's split temperature, not the start's).
        const Stream& first_out = all.front();
        std::tie(h, v) = state(o, -4, z, x[static_cast<std::size_t>(first_out.temp - 1)],
                               x[static_cast<std::size_t>(first_out.pres - 1)]);
      }
      energy += flow * h;
      // The outlet's mass and volume flows as its rows state them.
      Int n = static_cast<Int>(z.size());
      double mw = 0.0;
      if (n > 0) KAV_STREAMMW(&n, o.ids.data(), z.data(), &mw);
      const Int* w = MIXER_IDX;
      Int off = 0;
      for (Int k = 1; k < o.substream; ++k)
        off += mx::outlet_block(t_.count(k, outlet()), volunit_ > 0, gen_[GEN_OPT_STD_VOLUME] == 1);
      put(w[MIXER_IDX_OUT_MASS] + off, mw * massfac_ * flow);
      if (volunit_ > 0) put(w[MIXER_IDX_OUT_VOLU] + off, volfac_ * v * flow);
      if (gen_[GEN_OPT_STD_VOLUME] == 1) {
        double vs = 0.0;
        if (n > 0) KAV_STDMVOL(&n, o.ids.data(), z.data(), &vs);
        put(w[MIXER_IDX_OUT_STDV] + off, vs * volfac_ * flow);
      }
    }
    for (const Stream& o : all)
      if (!o.inlet && o.substream > 1) start_further_slots(x, o);
    for (const auto& [pos, value] : pressure_minimum_start(x)) put(pos, value);
    last_position();
    const Int* w = MIXER_IDX;
    const double duty = (hbal_ <= 0 ? -1.0 : 1.0) * dutyfac_ * energy;
    put(w[MIXER_IDX_Q_DUTY], duty);
    // On the extended path the heat streams carry that duty in: the first inlet heat stream all of
    // it, the outlet heat stream and the net duty none.
    if (gen_[GEN_OPT_CLIPPED] == 1) {
      for (Int i = 0; i < gen_[GEN_OPT_INLET_HEAT]; ++i) put(w[MIXER_IDX_Q_IN] + i, i == 0 ? duty : 0.0);
      if (gen_[GEN_OPT_INLET_HEAT] > 0 && gen_[GEN_OPT_OUTLET_HEAT] > 0) put(w[MIXER_IDX_Q_NET], 0.0);
      if (gen_[GEN_OPT_OUTLET_HEAT] > 0) put(w[MIXER_IDX_Q_OUT], 0.0);
    }
  }

  // The values the rows define from a host's start: the pressure minimum and its drop.
  std::vector<std::pair<Int, double>> implied_start(const std::vector<double>& x) override {
    if (static_cast<Int>(x.size()) != sizes_.nvar) return {};
    return pressure_minimum_start(x);
  }

  // On the extended path with two or more inlets and no equal pressures: PMIN and DP_OUT as their
  // two rows give them at x, PMIN the smoothed minimum of the inlets' first-substream pressures
  // (the rows' own template), DP_OUT from it to the outlet's pressure. Left where a host's start
  // from the feeds found them (this start's 35 psia, or generic values, against feeds at other
  // pressures), both rows start off by the feeds' pressure.
  std::vector<std::pair<Int, double>> pressure_minimum_start(const std::vector<double>& x) {
    std::vector<std::pair<Int, double>> out;
    if (compact_ != 0 || gen_[GEN_OPT_CLIPPED] != 1 || gen_[GEN_OPT_EQUAL_PRESSURE] == 1 || nin_ < 2) return out;
    last_position();
    const double pm = flashent::inlets_pressure_minimum<double>(
        nin_, [&](Int j) { return value_at(x, first(j) + 2); },
        framework::gen_opt_real(gen_.data(), GEN_OPT_PMIN_SMOOTHING));
    put_start_value(x, out, MIXER_IDX[MIXER_IDX_PMIN], pm);
    put_start_value(x, out, MIXER_IDX[MIXER_IDX_DP_OUT], pm - value_at(x, MIXER_IDX[MIXER_IDX_OUT_PRES]));
    return out;
  }

  // The phase-slot blocks of a further outlet substream o (started above) as their rows state
  // them: each slot at o's temperature and pressure, the receiving slot with o's flow and
  // composition, the others with none and equal fractions; enthalpies and molar volumes from the
  // rows' own property call (code -4 at property level 2), mass and volume flows as the rows give
  // them. Left at generic values, these slots put the solve's first steps far from the outlet.
  void start_further_slots(std::vector<double>& x, const Stream& o) {
    const flashent::Config c = flash_block();
    if (!flashent::flashes(phase_, nfw_, chem_, gen_.data(), outlet_counts()) || !flashent::has_slots(c)) return;
    const Int n = flashent::count_of(c, o.substream);
    if (n <= 0 || static_cast<Int>(o.ids.size()) != n) return;
    auto get = [&](Int pos) { return kit::value_at(x, pos); };
    auto put = [&](Int pos, double v) {
      if (pos >= 1 && pos <= static_cast<Int>(x.size())) x[static_cast<std::size_t>(pos - 1)] = v;
    };
    std::vector<double> feed(o.ids.size());
    for (std::size_t i = 0; i < feed.size(); ++i) feed[i] = get(o.comp + static_cast<Int>(i));
    const std::vector<double> none(o.ids.size(), 1.0 / static_cast<double>(n));
    std::vector<Int> opt = topt_;
    opt[THERMO_OPT_LEVEL - 1] = 2;
    last_position();
    const int receiving = flashent::receiving_slot(c, topt_.data(), outopt_);
    for (int slot : {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT, FLASHENT_IDX_WSLOT}) {
      if (!flashent::slot_present(c, slot)) continue;
      auto at = [&](int item) { return flashent::slot_position(c, slot, item, o.substream); };
      const bool takes = slot == receiving;
      std::vector<double> z = takes ? feed : none;
      const double mole = takes ? get(o.flow) : 0.0;
      double t = get(o.temp), p = get(o.pres);
      put(at(FLASHENT_IDX_MOLE), mole), put(at(FLASHENT_IDX_TEMP), t), put(at(FLASHENT_IDX_PRES), p);
      for (std::size_t i = 0; i < z.size(); ++i) put(at(FLASHENT_IDX_COMP) + static_cast<Int>(i), z[i]);
      Int code = -4, nc = n, err = 0;
      KAV_THERMO(opt.data(), &code, &nc, o.ids.data(), z.data(), z.data(), &t, &p, rec[0].data(), rec[1].data(),
                 phi[0].data(), phi[1].data(), kval.data(), dslot.data(), &err);
      if (err != 0) continue;
      const double h = rec[0][2], v = rec[0][1];
      put(at(FLASHENT_IDX_ENTH), h), put(at(FLASHENT_IDX_MVOL), v);
      double mw = 0.0;
      KAV_STREAMMW(&nc, o.ids.data(), z.data(), &mw);
      if (c.flow.mass) put(at(FLASHENT_IDX_MASS), mw * mole);
      if (c.flow.volume) put(at(FLASHENT_IDX_VOLU), mole * v);
    }
  }

  // The flash block's slots of the components the solid takes, where the block holds them out of
  // both fluid phases (their fractions 0 and fugacity coefficients 1 in the vapour and 0 in the
  // liquid by rows of their own, none of them an equilibrium row): the coefficients as those rows
  // hold them, not the flash's at infinite dilution; the fractions a trace above 0 (the other
  // components' shares kept), off the kink the property calls have there (they weigh each
  // fraction by its magnitude), where a liquid the start gives no flow, its fractions short of 1,
  // had its enthalpy row's slope along such a fraction jump by millions.
  void start_held_out(std::vector<double>& x, const std::vector<Int>& ids) {
    const std::vector<Int> solid = t_.of(nss_ + 1, outlet());
    last_position();
    auto at = [&](Int word, std::size_t i) -> double* {
      const Int pos = FLASHENT_IDX[word] + static_cast<Int>(i);
      return pos >= 1 && pos <= static_cast<Int>(x.size()) ? &x[static_cast<std::size_t>(pos - 1)] : nullptr;
    };
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (std::find(solid.begin(), solid.end(), ids[i]) == solid.end()) continue;
      const std::pair<Int, double> slots[] = {{FLASHENT_IDX_VSLOT, 1.0}, {FLASHENT_IDX_LSLOT, 0.0}};
      for (const auto& [slot, fugc] : slots) {
        if (double* c = at(slot + FLASHENT_IDX_COMP, i); c != nullptr) *c = kHeldOutTrace;
        if (double* f = at(slot + FLASHENT_IDX_FUGC, i); f != nullptr) *f = fugc;
      }
    }
  }
  static constexpr double kHeldOutTrace = 1e-4;

  // The vapour and liquid slots' enthalpies and molar volumes from the property calls the block's
  // rows make of their compositions (in x) at t and p, with the fugacity coefficients of the
  // distributing components whose rows take them from those calls, and their mass and volume
  // flows; the stream's enthalpy and molar volume as the slots share their flows.
  std::pair<double, double> start_slot_properties(std::vector<double>& x, const std::vector<Int>& ids, double t,
                                                  double p) {
    last_position();
    const std::size_t nc = ids.size();
    models::FlashStartSlots at(x, MIXER_IDX[MIXER_IDX_VFRACX], nc);
    const flashinit::Range range = flashinit::distributing_range(topt_.data(), static_cast<Int>(nc));
    const std::vector<Int> solid = t_.of(nss_ + 1, outlet());
    double moles = 0.0, enth = 0.0, mvol = 0.0;
    for (Int slot : {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT}) {
      const bool liquid = slot == FLASHENT_IDX_LSLOT;
      Int code = liquid || phase_ == -2 ? -1 : 1, n = static_cast<Int>(nc), err = 0;
      std::vector<double> comp(at(slot + FLASHENT_IDX_COMP, nc), at(slot + FLASHENT_IDX_COMP, nc) + nc);
      std::vector<double> r(KAV_THERMO_RES_WORDS, 0.0), phi(2 * nc + 1, 0.0), k(2 * nc + 1, 0.0);
      double tt = t, pp = p;
      KAV_THERMO(topt_.data(), &code, &n, ids.data(), comp.data(), comp.data(), &tt, &pp, r.data(), r.data(),
                 phi.data(), phi.data(), k.data(), dslot.data(), &err);
      if (err != 0) continue;
      *at(slot + FLASHENT_IDX_ENTH) = r[2], *at(slot + FLASHENT_IDX_MVOL) = r[1];
      double* fugc = at(slot + FLASHENT_IDX_FUGC, nc);
      for (std::size_t i = 0; i < nc; ++i) {
        const Int place = static_cast<Int>(i) + 1;
        const bool held_out = std::find(solid.begin(), solid.end(), ids[i]) != solid.end();
        if (range.contains(place) && !held_out && KAV_COMP_TYPE(&ids[i]) <= 1) fugc[i] = phi[i];
      }
      const double mole = *at(slot + FLASHENT_IDX_MOLE);
      double mw = 0.0;
      KAV_STREAMMW(&n, ids.data(), comp.data(), &mw);
      *at(slot + FLASHENT_IDX_MASS) = mw * massfac_ * mole;
      if (volunit_ > 0) *at(slot + FLASHENT_IDX_VOLU) = volfac_ * r[1] * mole;
      moles += mole, enth += mole * r[2], mvol += mole * r[1];
    }
    if (!(moles > 0.0)) return {0.0, 0.0};
    return {enth / moles, mvol / moles};
  }

  // The outlet's solid block, where it has one: the solid components of the outlet's mix at its
  // state, their properties those of the solid; the outlet's enthalpy and molar volume (h and v
  // those of its fluid, flashed or not) blended with them as its rows blend them, and returned.
  std::pair<double, double> start_solid(std::vector<double>& x, const Stream& o, const std::vector<double>& z,
                                        double flow, double h, double v) {
    const std::vector<Int> solid = t_.of(nss_ + 1, outlet());
    if (solid.empty()) return {h, v};
    auto put = [&](Int pos, double value) {
      if (pos >= 1 && pos <= static_cast<Int>(x.size())) x[static_cast<std::size_t>(pos - 1)] = value;
    };
    const double t = x[static_cast<std::size_t>(o.temp - 1)], p = x[static_cast<std::size_t>(o.pres - 1)];
    const SolidBlockState s = solid_block_state(topt_, solid, o.ids, z, flow, t, p);
    if (!(s.frac > 0.0)) return {h, v};
    last_position();
    const Int* w = MIXER_IDX;
    const double frac = s.frac, hs = s.h, vs = s.v;
    put(w[MIXER_IDX_SOL_FRAC], frac), put(w[MIXER_IDX_SOL_MOLE], s.flow), put(w[MIXER_IDX_SOL_TEMP], t);
    put(w[MIXER_IDX_SOL_PRES], p), put(w[MIXER_IDX_SOL_ENTH], hs), put(w[MIXER_IDX_SOL_MVOL], vs);
    for (std::size_t m = 0; m < s.x.size(); ++m) put(w[MIXER_IDX_SOL_COMP] + static_cast<Int>(m), s.x[m]);
    put(w[MIXER_IDX_SOL_SUM], 1.0);
    const double hb = s.blend_h(h), vb = s.blend_v(v);
    put(o.enth, hb), put(o.mvol, vb);
    return {hb, vb};
  }

  // Where a flashed outlet splits into vapour and liquid at pressure p: between the bubble and dew
  // points of its composition, where both of the block's first two slots hold material and its
  // rows are smooth (at the boiling point of a composition that boils at one temperature, a single
  // component's too: anywhere else its phases' fugacities differ and no split holds it); t where
  // the points are not found.
  double split_temperature(const std::vector<Int>& ids, const std::vector<double>& z, double t, double p) {
    const Int n = static_cast<Int>(ids.size()), msg = message_unit();
    if (n < 1) return t;
    std::vector<double> other(ids.size()), k(ids.size()), lphi(ids.size()), vphi(ids.size());
    Int err = 0;
    double bubble = t, dew = t;
    KAV_BUBPT(topt_.data(), z.data(), other.data(), &bubble, &p, k.data(), lphi.data(), vphi.data(), &n, ids.data(),
              nullptr, &msg, &err);
    KAV_DEWPT(topt_.data(), z.data(), other.data(), &dew, &p, k.data(), lphi.data(), vphi.data(), &n, ids.data(),
              nullptr, &msg, &err);
    // Both searches ending where they began: the composition has one root at t (a vapour far above
    // its dew point, or a single component above its critical temperature, as propane at 400 F),
    // its K-values all 1, which each search takes for its point. Each starts again from Wilson's
    // estimate of its point, where both roots stand apart (a single component's estimate is near
    // its boiling point).
    if (err == 0 && bubble == t && dew == t) {
      Int wilson_err = 0;
      double b = t, d = t;
      if (wilson_temperature(topt_, ids, z, p, 0.0, b, wilson_err) &&
          wilson_temperature(topt_, ids, z, p, 1.0, d, wilson_err) && wilson_err == 0) {
        bubble = b, dew = d;
        KAV_BUBPT(topt_.data(), z.data(), other.data(), &bubble, &p, k.data(), lphi.data(), vphi.data(), &n,
                  ids.data(), nullptr, &msg, &err);
        KAV_DEWPT(topt_.data(), z.data(), other.data(), &dew, &p, k.data(), lphi.data(), vphi.data(), &n, ids.data(),
                  nullptr, &msg, &err);
      }
    }
    if (err != 0) return t;
    // A composition that boils at one temperature (a pure component) splits there.
    if (!(dew > bubble)) return bubble;
    // Midway between them where the initialisation flash splits it there; else where half of it is
    // vapour as that flash splits it, or, where the distributing range never gives that split (its
    // heavy components held in the liquid, its light ones in the vapour), midway between the least
    // and the most vapour the range gives: its vapour fraction rises with the temperature. (Aimed
    // lower where half the stream can go, a flashed outlet with free water met the water's onset,
    // its vapour just saturated.) Each flash writes its slots apart: a vapour and liquid that
    // shared one buffer would give the split of neither.
    const double target = flashinit::vapour_share(topt_.data(), n, z.data()).aim();
    auto split_at = [&](double at, bool* converged = nullptr) {
      std::vector<double> none;
      models::FlashStartSlots scratch(none, 1, ids.size());
      Int errors = 0;
      models::initialisation_flash(flash_options(), ids, z, 1.0, at, p, std::ref(scratch), &errors);
      if (converged != nullptr) *converged = errors == 0;
      return *scratch(FLASHENT_IDX_VFRACX);
    };
    const double middle = 0.5 * (bubble + dew);
    if (const double vf = split_at(middle); vf > 0.05 && vf < 0.95) return middle;
    // The points take every component as distributing; a narrower range moves the split (a heavy
    // component kept in the liquid boils the others off above the dew point): the temperature is
    // sought in steps from below the bubble point, then halved between the steps around the target.
    const double step = std::max(10.0, 0.25 * (dew - bubble));
    double below = bubble - step, best = middle, nearest = 1.0;
    for (double at = below; at <= dew + 20.0 * step; below = at, at += step) {
      const double vf = split_at(at);
      if (vf > 0.05 && vf < 0.95 && std::fabs(vf - target) < nearest) best = at, nearest = std::fabs(vf - target);
      if (vf < target || at == bubble - step) continue;
      // Halving takes a temperature whose flash does not converge as below the target, and ends
      // beside the first converged split above it where the halving ends on one that does not:
      // near the end of a branch of splits (the liquid's two roots of a composition meeting) the
      // flash leaves one between the branches that meets no row of the block, and a start there
      // held the solve at that fold. The split above is on the branch the flash goes on with.
      double lo = below, hi = at;
      for (int i = 0; i < 40; ++i) {
        const double mid = 0.5 * (lo + hi);
        bool converged = true;
        (split_at(mid, &converged) >= target && converged ? hi : lo) = mid;
      }
      const double middle_of_step = 0.5 * (lo + hi);
      bool converged = true;
      split_at(middle_of_step, &converged);
      return converged ? middle_of_step : hi;
    }
    return best;
  }

  // Whether fractions z (of the outlet's list) are free water's alone: beside free water, a fluid of
  // water alone (the solid taking every other component).
  bool water_alone(const std::vector<double>& z) const {
    if (nfw_ < 1 || static_cast<std::size_t>(nfw_) > z.size()) return false;
    for (std::size_t i = 0; i < z.size(); ++i)
      if (static_cast<Int>(i) + 1 != nfw_ && z[i] != 0.0) return false;
    return true;
  }

  // Where a fluid of water alone beside free water starts: all free water, a step below its
  // boiling point at p, where its rows are regular (at the boiling point the free water's vapour
  // pressure meets the pressure, and the row of the hydrocarbon vapour fraction, (P - WVP) MVAPF,
  // leaves that fraction free). The feeds' temperature where the point is not found.
  double free_water_temperature(const std::vector<Int>& ids, const std::vector<double>& z, double p) {
    const Int n = static_cast<Int>(ids.size()), msg = message_unit();
    std::vector<double> other(ids.size()), k(ids.size()), lphi(ids.size()), vphi(ids.size());
    Int err = 0;
    double bubble = kTemp;
    KAV_BUBPT(topt_.data(), z.data(), other.data(), &bubble, &p, k.data(), lphi.data(), vphi.data(), &n, ids.data(),
              nullptr, &msg, &err);
    return err == 0 ? bubble - kFreeWaterStep : kTemp;
  }
  static constexpr double kTemp = 400.0, kFreeWaterStep = 10.0;

  // The property and general options the initialisation flash of a flash block reads.
  models::FlashStartOptions flash_options() const {
    return {topt_, gen_.data(), nfw_, message_unit(), (wsol_ & 1) != 0};
  }

  // The slots of the outlet's flash block (placed: FLASHENT_IDX is this instance's) from the
  // initialisation flash of the outlet at t and p (models/common/flash_block_start.h; slots the
  // block does not place are written to scratch), with the slots' mass and volume flows as their
  // rows give them; the outlet's enthalpy and molar volume as the slots share it.
  // Where `liquid_alone`, the fluid holds no component a vapour can take (the two-phase rows then
  // hold the whole of it in the liquid): no flash splits it, and the slots start as those rows
  // hold them, the liquid with the fluid, the vapour with none of it and no fractions, its
  // fraction extended to -1 (the vapour's sum, the liquid's 1, less the fractions it holds); the
  // fugacity coefficients of the components outside the distributing range as their rows hold
  // them, the others' 1 and 0 until the slots' property calls (start_slot_properties) give them.
  std::pair<double, double> start_flash(std::vector<double>& x, const std::vector<Int>& ids,
                                        const std::vector<double>& z, double flow, double t, double p,
                                        bool liquid_alone = false) {
    last_position();
    const std::size_t nc = ids.size();
    models::FlashStartSlots at(x, MIXER_IDX[MIXER_IDX_VFRACX], nc);
    std::pair<double, double> hv{0.0, 0.0};
    if (!liquid_alone) {
      hv = models::start_flash_block(flash_options(), ids, z, flow, t, p, std::ref(at));
    } else {
      *at(FLASHENT_IDX_VFRACX) = *at(FLASHENT_IDX_VFRAC) = -1.0;
      for (Int slot : {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT}) {
        const bool liquid = slot == FLASHENT_IDX_LSLOT;
        *at(slot + FLASHENT_IDX_MOLE) = liquid ? flow : 0.0;
        *at(slot + FLASHENT_IDX_TEMP) = t, *at(slot + FLASHENT_IDX_PRES) = p;
        *at(slot + FLASHENT_IDX_SUM) = 1.0;
        double* comp = at(slot + FLASHENT_IDX_COMP, nc);
        double* fugc = at(slot + FLASHENT_IDX_FUGC, nc);
        for (std::size_t i = 0; i < nc; ++i) comp[i] = liquid ? z[i] : 0.0, fugc[i] = liquid ? 0.0 : 1.0;
      }
      flashinit::pin_outside_range(topt_.data(), static_cast<Int>(nc), at(FLASHENT_IDX_LSLOT + FLASHENT_IDX_FUGC, nc),
                                   at(FLASHENT_IDX_VSLOT + FLASHENT_IDX_FUGC, nc));
    }
    for (Int slot : {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT}) {
      Int n = static_cast<Int>(nc);
      double mw = 0.0;
      KAV_STREAMMW(&n, ids.data(), at(slot + FLASHENT_IDX_COMP, nc), &mw);
      const double mole = *at(slot + FLASHENT_IDX_MOLE);
      *at(slot + FLASHENT_IDX_MASS) = mw * massfac_ * mole;
      if (volunit_ > 0) *at(slot + FLASHENT_IDX_VOLU) = volfac_ * *at(slot + FLASHENT_IDX_MVOL) * mole;
    }
    // The free water's, of water alone.
    if (nfw_ >= 1 && static_cast<std::size_t>(nfw_) <= nc) {
      const Int one = 1, water = ids[static_cast<std::size_t>(nfw_ - 1)];
      const double pure = 1.0;
      double mw = 0.0;
      KAV_STREAMMW(&one, &water, &pure, &mw);
      const double mole = *at(FLASHENT_IDX_WSLOT + FLASHENT_IDX_MOLE);
      *at(FLASHENT_IDX_WSLOT + FLASHENT_IDX_MASS) = mw * massfac_ * mole;
      if (volunit_ > 0)
        *at(FLASHENT_IDX_WSLOT + FLASHENT_IDX_VOLU) = volfac_ * *at(FLASHENT_IDX_WSLOT + FLASHENT_IDX_MVOL) * mole;
    }
    return hv;
  }

  std::vector<Int>* thermo_options() override { return &topt_; }
  QuantityUnits quantity_units() override {
    return stream_model_units(topt_, massfac_, volfac_, massunit_, volunit_);
  }
  std::vector<LabelUnit> own_units() override {
    const QuantityUnits q = quantity_units();
    return {{"*DP*", q.pres},
            {"PMIN", q.pres},
            {"Q_DUTY", duty_unit(q, dutyfac_)},
            {"OUT.SOLID.FRAC", kDimensionless},
            {"OUT.SOLID.SUM", kDimensionless}};
  }

  // A flashed outlet's clipped phase fractions, probed past their clips as well: probed inside
  // alone, a fraction a solve takes past its clip (the outlet's free water vanishing) enters no
  // row of the structure (kit/clipped_structure.h). The extended flash algorithm's switch is the
  // block's lookahead, off while the probes run.
  void complete_structure(const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries) override {
    if (compact_ != 0 || !flashent::flashes(phase_, nfw_, chem_, gen_.data(), outlet_counts())) return;
    if (!flashent::clips_fractions(flash_block())) return;
    // The vapour fraction past its bound stands at the largest one free water leaves it (MVAPF)
    // wherever the state puts that bound below 1.
    add_clipped_structure(*this, x, flash_block_clipped_fractions(labels(), ""), {&extflash_}, entries);
  }

  Balances balances() override {
    Balances b;
    b.components = b.mass = b.energy = true;
    if (compact_ != 0) return b;
    last_position();
    // The energy row is DUTYFAC (out - in) + Q for a loss and - Q for a gain.
    b.energy_terms.push_back({MIXER_IDX[MIXER_IDX_Q_DUTY], (hbal_ <= 0 ? -1.0 : 1.0) / dutyfac_});
    return b;
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_MIXERRES(name().data(), x, f, &nss_, &ssrec_, &nin_, &maxin_, t_.ncomp.data(), t_.ids.data(), &ldc_,
                 topt_.data(), &phase_, &nfw_, &chem_, &chem_rec_, &outopt_, &wsol_, &extflash_, &hbal_, &volunit_,
                 &massfac_, &volfac_, &dutyfac_, gen_.data(), &compact_, rec[0].data(), rec[1].data(), rec[2].data(),
                 phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), dslot.data(), chem.data(), nullptr, &msg,
                 &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int other_active() const override { return 3 * kMixerLthres + 4 * ldc_ + kMixerLchem; }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int ld = std::max<Int>(g_p, 1);
    std::vector<double> g[8];
    for (int i = 0; i < 3; ++i) g[i].assign(static_cast<std::size_t>(kMixerLthres * ld), 0.0);
    for (int i = 3; i < 7; ++i) g[i].assign(static_cast<std::size_t>(ldc_ * ld), 0.0);
    g[7].assign(static_cast<std::size_t>(kMixerLchem * ld), 0.0);
    const Int msg = message_unit();
    Int err = 0;
    G_KAV_MIXERRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, &nss_, &ssrec_, &nin_, &maxin_, t_.ncomp.data(),
                   t_.ids.data(), &ldc_, topt_.data(), &phase_, &nfw_, &chem_, &chem_rec_, &outopt_, &wsol_,
                   &extflash_, &hbal_, &volunit_, &massfac_, &volfac_, &dutyfac_, gen_.data(), &compact_,
                   rec[0].data(), g[0].data(), &ld, rec[1].data(), g[1].data(), &ld, rec[2].data(), g[2].data(), &ld,
                   phi[0].data(), g[3].data(), &ld, phi[1].data(), g[4].data(), &ld, phi[2].data(), g[5].data(), &ld,
                   kval.data(), g[6].data(), &ld, dslot.data(), chem.data(), g[7].data(), &ld, nullptr, &msg, &err,
                   static_cast<qr_len>(name().size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Int msg = message_unit();
    Int err = 0;
    KAV_MIXERJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                 &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &kMixerLthres, &nss_, &ssrec_, &nin_,
                 &maxin_, t_.ncomp.data(), t_.ids.data(), &ldc_, topt_.data(), &phase_, &nfw_, &chem_, &chem_rec_,
                 &outopt_, &wsol_, &extflash_, &hbal_, &volunit_, &massfac_, &volfac_, &dutyfac_, gen_.data(),
                 &compact_, rec[0].data(), rec[1].data(), rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(),
                 kval.data(), dslot.data(), chem.data(), &kMixerLchem, nullptr, &msg, &err,
                 static_cast<qr_len>(name().size()));
    return err;
  }

  Int report(const double* x, Int unit) override {
    // The report reads the full form's streams of one substream: the compact form's variables are
    // molar flows only, and a class of several substreams lays the tables and streams out
    // otherwise; KAV_MIXERRPT takes no argument that tells it either.
    if (compact_ != 0 || nss_ > 1) return 0;
    Int err = 0;
    const Int extra = 0, msg = message_unit();
    std::vector<Int> ipos(static_cast<std::size_t>(maxin_) + 1, 0);
    std::vector<double> kwork(static_cast<std::size_t>(ldc_), 0.0);
    KAV_MIXERRPT(name().data(), descr_.data(), &ncdef_, &nin_, cnames_.data(), t_.ncomp.data(), t_.ids.data(),
                 &maxin_, &ldc_, ipos.data(), &hbal_, topt_.data(), &phase_, &nfw_, &massunit_, &volunit_,
                 gen_.data(), x, rptfmt_.data(), kvl_.data(), kwork.data(), &extra, &msg, &unit, &err,
                 static_cast<qr_len>(name().size()), 80, 32, 8, 80);
    return err;
  }

 private:
  Int outlet() const { return maxin_ + 1; }
  // The outlet's column of the count table (its substreams, then the solid).
  const Int* outlet_counts() const { return &t_.ncomp[static_cast<std::size_t>((outlet() - 1) * (nss_ + 1))]; }
  Int inlet_length(Int j) const {
    Int n = 0;
    for (Int k = 1; k <= nss_; ++k) n += t_.count(k, j) > 0 ? t_.count(k, j) + 5 : 0;
    return n + 1;
  }
  Int first(Int j) const {
    Int p = 1;
    for (Int i = 1; i < j; ++i) p += inlet_length(i);
    return p;
  }

  static const std::vector<WordDoc>& declared() { return find_reference("MIXER")->words; }

  void read(const Config& c, Int& errors) {
    const Int ntopt = KAV_THERMO_OPT_WORDS, nopt = kMixerNopt, extra = 0, msg = message_unit();
    std::vector<Int> idsdef(static_cast<std::size_t>(ldc_), 0);
    Sizes r;
    // The reader fills the "MIXED" substream's rows of the tables it is handed.
    StreamTables one(1, ldc_, maxin_ + 1);
    KAV_MIXERCFG(c.folder.data(), name().data(), descr_.data(), &nin_, cnames_.data(), &ncdef_, idsdef.data(), &ldc_,
                 one.ids.data(), one.ncomp.data(), &maxin_, &hbal_, topt_.data(), &ntopt, &phase_, &nfw_, &wsol_,
                 &extflash_, kvl_.data(), rptfmt_.data(), &massunit_, &volunit_, &massfac_, &volfac_, &dutyfac_,
                 gen_.data(), &nopt, &compact_, &r.nvar, &r.neq, &r.nnz, &extra, &msg, &errors,
                 static_cast<qr_len>(c.folder.size()), static_cast<qr_len>(name().size()), 80, 32, 80, 8);
    reader_ = r;
    for (Int j = 1; j <= maxin_ + 1; ++j) t_.set(1, j, one.of(1, j));
  }

  // The words a file would state, read into the record the reader builds from the file and
  // checked and completed by the reader's own checks (streams::mixer::complete), with its boxes
  // and counted errors; a value no statement could state is refused by its word.
  void configure(const DeclaredWords& w, Int& errors) {
    const Options& o = w.options();
    const Int nopt = kMixerNopt, extra = 0, msg = message_unit();
    KAV_GENINIT(descr_.data(), rptfmt_.data(), gen_.data(), &nopt, 80, 8);
    streams::ModelUnits u;
    if (!mx::configuration_units(errors, u)) return;
    streams::ConfigReader r(name().data(), static_cast<qr_len>(name().size()), msg, errors);
    StreamTables one(1, ldc_, maxin_ + 1);
    std::vector<Int> idsdef(static_cast<std::size_t>(ldc_), 0);
    nin_ = w.integer("NIN");
    // The streams' lists: a row per inlet, then the outlet's; without the word every stream takes
    // the list 1,2,3, as a file's STREAM COMPONENTS gives every stream its list. Every word is
    // taken or refused before the reading's boxes are written (below), so that a word refused
    // refuses the configuration alone, whatever else it says.
    std::vector<Int> outlet_ids = {1, 2, 3};
    std::vector<std::vector<Int>> rows;
    if (!o.has("LISTS")) {
      std::copy(outlet_ids.begin(), outlet_ids.end(), idsdef.begin());
      ncdef_ = static_cast<Int>(outlet_ids.size());
    } else {
      rows = component_rows(o, "LISTS");
      if (static_cast<Int>(rows.size()) > nin_ + 1)
        throw OptionError("option LISTS: " + std::to_string(rows.size()) + " rows, one per inlet and the outlet's (" +
                          std::to_string(nin_ + 1) + ")");
      for (const std::vector<Int>& ids : rows) refuse_list_beyond_room("LISTS", ids, ldc_);
      outlet_ids = static_cast<Int>(rows.size()) == nin_ + 1 ? rows.back() : std::vector<Int>{};
    }
    phase_ = w.integer("PHASE");
    hbal_ = w.integer("HBAL");
    nfw_ = checked_free_water(w.integer("NFW"), "NFW", outlet_ids);
    gen_[GEN_OPT_INLET_HEAT] = w.integer("HEATIN");
    gen_[GEN_OPT_OUTLET_HEAT] = w.integer("HEATOUT");
    gen_[GEN_OPT_STD_VOLUME] = w.flag("STDVOL") ? 1 : 0;
    gen_[GEN_OPT_TRACE_LEVEL] = w.integer("TRACE");
    put_text(descr_, o.text("TITLE", "Mixer " + name()));
    if (o.has("FORMAT")) put_text(rptfmt_, o.text("FORMAT"));
    put_text(kvl_, o.text("KVL", ""));
    // The flows' units, whose names the report prints: a factor is its unit's (kit/unit_words.h);
    // the checks compute it from the unit, as the reader does from its file's.
    massunit_ = reported_flow_unit(o, "MASSFAC", "MASSUNIT", "LB/H", "LB/H").unit;
    volunit_ = reported_flow_unit(o, "VOLFAC", "VOLUNIT", "FT3/H", "").unit;
    // The distributing range by positions in the outlet list, handed on as the thermodynamic
    // keywords hand their components.
    Int first_dist = 0, last_dist = 0;
    if (o.has("DIST")) {
      const std::vector<Int> d = o.integers("DIST");
      auto at = [&](Int k) {
        if (k < 1 || k > static_cast<Int>(outlet_ids.size()))
          throw OptionError("option DIST: the distributing range must lie within the outlet list's 1.." +
                            std::to_string(outlet_ids.size()));
        return outlet_ids[static_cast<std::size_t>(k - 1)];
      };
      first_dist = at(d.empty() ? 1 : d[0]);
      last_dist = at(d.size() > 1 ? d[1] : static_cast<Int>(outlet_ids.size()));
    }
    // The duty's factor given replaces the one the checks compute from the units.
    const bool duty_given = w.has("DUTYFAC");
    const double duty_factor = duty_given ? w.real("DUTYFAC", 0.0) : 0.0;
    // The property options a host hands in the internal units; the rest as a file leaves them.
    const std::vector<Int> internal = internal_thermo_options(1, 1);
    for (int k = THERMO_OPT_TEMP_UNIT; k < THERMO_OPT_TEMP_UNIT + 8; ++k)
      topt_[static_cast<std::size_t>(k - 1)] = internal[static_cast<std::size_t>(k - 1)];
    // The host's words too are taken or refused here; the checks below see the record as a file
    // leaves it, before those words lay their options over it (as the reader's checks do).
    std::vector<Int> read_options = gen_;
    Int read_compact = compact_;
    host_words(w);
    // The reading's boxes, in the order a file's statements give them: the inlet count, then each
    // list (an inlet beyond the tables' columns, or a component given twice in a list read while
    // no error has been counted). An empty row states no list, as a file without the stream's
    // statement: nothing to box or store.
    mx::check_inlet_count(r, nin_, maxin_, nullptr);
    for (Int j = 1; j <= static_cast<Int>(rows.size()); ++j) {
      const std::vector<Int>& ids = rows[static_cast<std::size_t>(j - 1)];
      if (ids.empty()) continue;
      const bool last = j == nin_ + 1;
      if (!last && !mx::stream_number_within(r, j, maxin_, nullptr)) continue;
      if (errors == 0) r.repeats(component_name_fields(ids).data(), 32, static_cast<Int>(ids.size()), ids.data());
      one.set(1, last ? outlet() : j, ids);
    }
    Sizes reader_like;  // the reader's sizes of the record; the instance sizes itself after the host's words
    mx::Record rec;
    rec.nin = &nin_, rec.maxin = maxin_, rec.ldc = ldc_, rec.ncomp = one.ncomp.data(), rec.ids = one.ids.data();
    rec.ncdef = &ncdef_, rec.idsdef = idsdef.data(), rec.cnames = cnames_.data(), rec.cnames_len = 32;
    rec.thermo_opt = topt_.data(), rec.phase = &phase_, rec.nfw = &nfw_, rec.first_dist = first_dist;
    rec.last_dist = last_dist, rec.wsolflg = &wsol_, rec.massunit = &massunit_, rec.volunit = &volunit_;
    rec.massfac = &massfac_, rec.volfac = &volfac_, rec.dutyfac = &dutyfac_, rec.gen_opt = read_options.data();
    rec.compact = &read_compact, rec.nvar = &reader_like.nvar, rec.neq = &reader_like.neq, rec.nnz = &reader_like.nnz;
    rec.extra = &extra;
    mx::complete(r, u, rec, name().data(), static_cast<qr_len>(name().size()), msg, errors);
    if (duty_given) dutyfac_ = duty_factor;
    for (Int j = 1; j <= maxin_ + 1; ++j) t_.set(1, j, one.of(1, j));
  }

  // The host's words in both forms: the class's further substreams, the solid, the compact form,
  // the extended form and its pressure smoothing, and equal inlet pressures.
  void host_words(const DeclaredWords& w) {
    const Options& o = w.options();
    for (const char* word : {"CLASS", "LISTS2", "SOLID", "COMPACT", "EXTENDED", "EQUALP"})
      laid_over_ = laid_over_ || o.has(word);
    if (o.has("LISTS2") && nss_ >= 2) {
      const auto rows = component_rows(o, "LISTS2");
      for (Int j = 1; j <= nin_ + 1; ++j) {
        const std::size_t row = static_cast<std::size_t>(j - 1);
        const std::vector<Int> ids = row < rows.size() ? rows[row] : std::vector<Int>{};
        check_stream_list("LISTS2", ids, ldc_);
        // An inlet beyond the tables' MAXIN columns (its count boxed) has no column to go into.
        const bool last = j == nin_ + 1;
        if (last || j <= maxin_) t_.set(2, last ? outlet() : j, ids);
      }
      refuse_unbalanced(2, "LISTS2");
    }
    if (o.has("SOLID")) {
      const std::vector<Int> solid = component_ids(o, "SOLID");
      check_stream_list("SOLID", solid, ldc_);
      t_.set(nss_ + 1, outlet(), solid);
    }
    compact_ = w.flag("COMPACT") ? 1 : 0;
    gen_[GEN_OPT_CLIPPED] = w.flag("EXTENDED") ? 1 : 0;
    gen_[GEN_OPT_EQUAL_PRESSURE] = w.flag("EQUALP") ? 1 : 0;
    const double eps = w.real("SMOOTHING");
    std::memcpy(&gen_[GEN_OPT_PMIN_SMOOTHING], &eps, sizeof eps);
  }

  // The rows balance each outlet component against the inlets' of its identifier: an inlet
  // component the outlet of its substream lacks would leave the balances with its flow. Refused,
  // as the reader refuses it.
  void refuse_unbalanced(Int k, const std::string& word) const {
    std::vector<std::vector<Int>> inlets;
    for (Int j = 1; j <= std::min(nin_, maxin_); ++j) inlets.push_back(t_.of(k, j));
    refuse_inlet_components_outside(word, inlets, t_.of(k, outlet()), "the outlet stream");
  }

  Int nss_ = 1, ssrec_ = 0, ldc_ = 20, maxin_ = 10, nin_ = 0, ncdef_ = 0, hbal_ = -1, phase_ = 1, nfw_ = 0;
  Int chem_ = 0, chem_rec_ = 0, outopt_ = 0, volunit_ = 0, massunit_ = 0, compact_ = 0;
  qr_logical wsol_ = 0, extflash_ = -1;
  double massfac_ = 1.0, volfac_ = 1.0, dutyfac_ = 1e-3;
  StreamTables t_;
  std::vector<Int> gen_, topt_;
  std::string descr_, cnames_, kvl_, rptfmt_;
  Sizes sizes_;
  std::optional<Sizes> reader_;
  bool laid_over_ = false;  // host words change the layout the reader sized
};

}  // namespace

std::unique_ptr<Instance> make_mixer(const Config& c, Int& errors) {
  return models::make_counting_block_refusals<Mixer>(errors, c, errors);
}

}  // namespace qrorb::kit
