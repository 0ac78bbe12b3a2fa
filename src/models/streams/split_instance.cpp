// The stream splitter's instance. Configured from its configuration file (NAME.CFG) through its
// reader when a folder is given, otherwise from option words; the host's tables in both cases.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// split_reference.cpp, printed by qrorb-run's "reference SPLIT" and in docs/models/split.md.
// The property calls take the library's default options checked for the first substream's
// components (the splitter reads no thermodynamic keywords).
// Streams: without inlet mixing the inlet "IN1"; with it the mixed inlets "IN1" .. and the mixed
// stream "FEED"; the flash block's feed copy "FLASHFEED"; the outlets "OUT1" ...
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "flashent/imix.h"
#include "framework/general_options.h"
#include "kit/clipped_structure.h"
#include "kit/component_words.h"
#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/flash_block_start.h"
#include "kit/free_water_word.h"
#include "kit/mixing_inlets.h"
#include "kit/reference.h"
#include "kit/solid_block_start.h"
#include "kit/stream_properties.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "kit/twin_structure.h"
#include "kit/unit_words.h"
#include "models/common/block_refusals.h"
#include "models/common/config_reader.h"
#include "models/streams/split_checks.h"
#include "models/streams/split_internal.h"
#include "models/streams/stream_twins.h"
#include "qrorb/components.h"
#include "qrorb/flashent.h"
#include "qrorb/framework.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {
namespace {

constexpr Int kSplitLthres = KAV_THERMO_RES_WORDS, kSplitLchem = 64, kSplitNopt = 64;

// A list of integers of `n` entries, or the fallback when the word is absent.
std::vector<Int> sized(const Options& o, const std::string& word, std::size_t n, std::vector<Int> fallback) {
  if (!o.has(word)) return fallback;
  std::vector<Int> v = o.integers(word);
  if (v.size() != n) throw OptionError("option " + word + ": " + std::to_string(n) + " values wanted");
  return v;
}

// An array the library reads: never empty, so that a host hands it a valid address.
std::vector<Int> or_one(std::vector<Int> v) { return v.empty() ? std::vector<Int>(1, 0) : v; }

class Splitter : public Instance, PropertyWork {
 public:
  Splitter(const Config& c, Int& errors) : Instance(c) {
    const DeclaredWords w(c.options, find_reference("SPLIT")->words);
    gen_.assign(kSplitNopt, 0);
    sopt_.assign(SPLIT_OPT_PERSS + 1, 0);
    title_.assign(80, ' ');
    rptfmt_.assign(8, ' ');
    room_ = w.integer("LDC");
    const ClassWords cls = !c.folder.empty() ? read(c, errors) : configure(w, errors);
    host_words(w, cls);
    topt_ = mixed_thermo_options(w, errors);
    size_work(kSplitLthres, ldc_, kSplitLchem);
    KAV_SPLITNMZ(&nss_, &ssrec_, &nout_, t_.ncomp.data(), &volunit_, gen_.data(), sopt_.data(), code_.data(),
                 group_.data(), grpn_.data(), grpfirst_.data(), grpcomp_.data(), order_.data(), &sizes_.nvar,
                 &sizes_.neq, &sizes_.nnz);
    const Int one = 1;
    if (!flowonly())
      KAV_IMIX1NMZ(&nss_, &ssrec_, &one, mix_.ncomp.data(), mix_.ids.data(), &ldc_, topt_.data(), gen_.data(),
                   &sizes_.nvar, &sizes_.neq, &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }
  // The reader sizes its file's splitter: words that lay more over it (inlet mixing, a solid,
  // other specifications or forms) leave the instance with its own sizes only.
  std::optional<Sizes> reader_sizes() const override { return laid_over_ ? std::nullopt : reader_; }

  // The last of the outlet blocks' positions (of the inlet part without outlets).
  Int last_position() override {
    if (flowonly()) return sizes_.nvar;  // the short form's positions are fixed, not placed
    const Int* w = SPLIT_IDX;
    place();
    Int last = w[SPLIT_IDX_OUTBLK1] - 1;
    for (Int o = 1; o <= nout_; ++o)
      for (Int k = 1; k <= nss_; ++k) {
        place1(o, k);
        last = std::max(last, w[SPLIT_IDX_OUT_COMP] + t_.count(k, 1) - 1);
        if (k <= nspec() && streams::split::has_variable(code(o, k))) last = std::max(last, w[SPLIT_IDX_OUT_SPEC]);
        if (k <= nspec() && ratio()) last = std::max(last, w[SPLIT_IDX_OUT_FRAC]);
      }
    return last;
  }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    auto set = [&](Int pos, const std::string& text) {
      if (pos >= 1 && pos <= sizes_.nvar && l[static_cast<std::size_t>(pos - 1)].empty())
        l[static_cast<std::size_t>(pos - 1)] = text;
    };
    for (const Stream& s : streams()) label_stream(l, s);
    if (flowonly()) {
      // The short form's fractions follow each outlet's flow.
      if (ratio())
        for (Int o = 1; o <= nout_; ++o) set(short_first() + 2 * o, "OUT" + std::to_string(o) + ".FRAC");
      fill_unnamed(l);
      return l;
    }
    const Int* w = SPLIT_IDX;
    const Int* m = IMIX1_IDX;
    mix_place();
    for (Int j = 1; j <= nin_; ++j) set(mix_place(j, 1), "IN" + std::to_string(j) + ".DP");
    if (nin_ >= 2) set(m[34], "PMIN"), set(m[35], "DP_OUT");
    label_mixed_flash(l);
    place();
    const char* totals[4] = {"TOTMASS", "TOTVOLU", "TOTSTDV", "TOTMOLE"};
    for (int k = 0; k < 4; ++k)
      if (w[SPLIT_IDX_TOTMASS_ON + k] != 0) set(w[SPLIT_IDX_IN_TOTMASS + k], inlet_name() + "." + totals[k]);
    if (t_.count(nss_ + 1, 1) > 0) {
      set(w[SPLIT_IDX_SOL_FRAC], "SOLID.FRAC");
      set(w[SPLIT_IDX_SOL_SUM], "SOLID.SUM");
      label_stream(l, solid_block());
    }
    for (Int o = 1; o <= nout_; ++o) {
      const std::string out = "OUT" + std::to_string(o);
      place1(o, 0);
      if (nss_ >= 2) {
        set(w[SPLIT_IDX_OUT_TOTMASS], out + ".TOTMASS");
        if (volunit_ > 0) set(w[SPLIT_IDX_OUT_TOTVOLU], out + ".TOTVOLU");
        if (stdvol()) set(w[SPLIT_IDX_OUT_TOTSTDV], out + ".TOTSTDV");
        set(w[SPLIT_IDX_OUT_TOTMOLE], out + ".TOTMOLE");
      }
      for (Int k = 1; k <= nss_; ++k) {
        place1(o, k);
        const std::string p = out + (k > 1 ? "/" + std::to_string(k) : "") + ".";
        set(w[SPLIT_IDX_OUT_MASS], p + "MASS");
        if (volunit_ > 0) set(w[SPLIT_IDX_OUT_VOLU], p + "VOLU");
        if (stdvol()) set(w[SPLIT_IDX_OUT_STDV], p + "STDV");
        // Specification j of an outlet and its fraction are placed with substream j.
        if (k <= nspec() && streams::split::has_variable(code(o, k))) set(w[SPLIT_IDX_OUT_SPEC], p + "SPEC");
        if (k <= nspec() && ratio()) set(w[SPLIT_IDX_OUT_FRAC], p + "FRAC");
      }
    }
    fill_unnamed(l);
    return l;
  }

  std::vector<Stream> streams() override {
    std::vector<Stream> out;
    if (flowonly()) {
      // The short form's flows sit at fixed positions: the inlets, the mixed flow, then each
      // outlet's flow (and fraction).
      const Int first = short_first();
      if (first > 1)
        for (Int j = 1; j < first; ++j) out.push_back(flow_only("IN" + std::to_string(j), true, j));
      out.push_back(flow_only(first > 1 ? "FEED" : "IN1", true, first));
      for (Int o = 1; o <= nout_; ++o)
        out.push_back(flow_only("OUT" + std::to_string(o), false, first + (ratio() ? 2 * o - 1 : o)));
      return out;
    }
    mix_place();
    for (Int j = 1; j <= nin_; ++j)
      for (Int k = 1; k <= nss_; ++k) {
        if (mix_.count(k, j) <= 0) continue;
        mix_place(j, k);
        out.push_back(stream("IN" + std::to_string(j), true, k, &IMIX1_IDX[1], mix_.of(k, j), k == 1 ? phase_ : 0));
      }
    place();
    const Int* w = SPLIT_IDX;
    const Int feed_phase = nin_ > 0 ? mixed_phase() : phase_;
    out.push_back(stream(inlet_name(), true, 1, &w[SPLIT_IDX_IN1_MOLE], t_.of(1, 1), feed_phase));
    // The mixed stream's flash block, at the mixed stream's code and free water.
    if (nin_ > 0 && feed_phase == 0) {
      out.back().flash_code = gen_[GEN_OPT_MIX_PHASE], out.back().free_water = gen_[GEN_OPT_MIX_FREE_WATER];
      out.back().flash_block = "MIX.";
    }
    // Its one-phase rows beside the solid blend the fluid the solid leaves with the solid at its
    // share, and a host fills it so.
    if (nin_ > 0 && feed_phase != 0) out.back().solid = t_.of(nss_ + 1, 1), out.back().solid_apart = true;
    const Stream feed = out.back();
    for (Int k = 2; k <= nss_; ++k) {
      place1(0, k);
      out.push_back(stream(inlet_name(), true, k, &w[SPLIT_IDX_IN_MOLE], t_.of(k, 1), 0));
    }
    if (flash_copy()) out.push_back(stream("FLASHFEED", true, 1, &w[SPLIT_IDX_FEED_MOLE], t_.of(1, 1), 0));
    for (Int o = 1; o <= nout_; ++o)
      for (Int k = 1; k <= nss_; ++k) {
        place1(o, k);
        out.push_back(stream("OUT" + std::to_string(o), false, k, &w[SPLIT_IDX_OUT_MOLE], t_.of(k, 1),
                             k == 1 && !flash_copy() ? feed_phase : 0));
        // The copy rows give the first substream the mixed stream's enthalpy and volume, the
        // blend with the solid where it has one, and a host fills it so.
        if (k == 1 && !flash_copy()) out.back().solid = feed.solid, out.back().solid_apart = feed.solid_apart;
      }
    mark_single_phase_substreams(out, ssrec_, nss_);
    // Unflashed, the mixed stream and the outlets that split it hold the enthalpy the inlets bring:
    // the mixing takes neither heat nor work.
    if (nin_ > 0 && feed_phase != 0)
      for (Stream& s : out)
        if (!s.inlet || s.name == inlet_name()) s.mixes_inlets = s.substream == 1 && !s.single_phase_substream && s.phase != 0;
    return out;
  }

  // Inlets mixed in front: the mixing rows read each inlet's flows, enthalpies, fractions and
  // pressure drop, and its pressure from its first substream's block; each block's temperature
  // and molar volume, and a further block's pressure, are the inlet's as the host connects it.
  std::vector<FreeVariable> free_variables() override {
    std::vector<FreeVariable> out;
    if (flowonly() || nin_ <= 0) return out;
    mix_place();
    for (Int j = 1; j <= nin_; ++j)
      for (Int k = 1; k <= nss_; ++k) {
        if (mix_.count(k, j) <= 0) continue;
        mix_place(j, k);
        const Int* w = &IMIX1_IDX[1];
        out.push_back({w[1], "a mixed inlet's temperature: the balances take its enthalpy"});
        if (k > 1 && mix_.count(1, j) > 0)
          out.push_back({w[2], "a further mixed inlet substream's pressure: the rows take the first's"});
        out.push_back({w[4], "a mixed inlet's molar volume: the mixed stream's comes from its own state"});
      }
    place();
    return out;
  }

  // The values the rows define from a host's start: the mixed stream's flows from the mixed
  // inlets, the solid block from the stream it is part of, then the outlets' totals from their
  // substreams, and the mixed inlets' pressure minimum and its drop to the mixed stream.
  std::vector<std::pair<Int, double>> implied_start(const std::vector<double>& x) override {
    if (flowonly() || static_cast<Int>(x.size()) != sizes_.nvar) return {};
    std::vector<std::pair<Int, double>> out = mixed_stream_start(x);
    std::vector<double> y = x;
    for (const auto& [pos, v] : out) y[static_cast<std::size_t>(pos - 1)] = v;
    for (const auto& pv : solid_block_start(y)) out.push_back(pv), y[static_cast<std::size_t>(pv.first - 1)] = pv.second;
    for (const auto& pv : solid_flash_start(y)) out.push_back(pv), y[static_cast<std::size_t>(pv.first - 1)] = pv.second;
    for (const auto& pv : outlet_totals_start(y)) out.push_back(pv);
    place();
    for (const auto& pv :
         mixing_pressure_start(y, 0, SPLIT_IDX[SPLIT_IDX_IN1_MOLE], gen_.data(), nss_, 1, mix_.ncomp.data()))
      out.push_back(pv);
    return out;
  }
  // Beside the solid block, the flashed mixed stream's enthalpy row blends the flash of its whole
  // composition with the solid at its share: the mixed stream, its flash block and the solid block
  // start at the temperature where that blend meets what the mixed inlets bring (the mixing
  // block's energy balance), not at the inlets' own, which can lie some 200 F from it. For the
  // vapour-liquid code, whose flash the host's isothermal flash gives, and the three-phase code,
  // whose block lays out the same slots; with free water the flash sets the water free into the
  // block's free-water slot, as the block holds it.
  std::vector<std::pair<Int, double>> solid_flash_start(const std::vector<double>& x) {
    std::vector<std::pair<Int, double>> out;
    const std::vector<Int> solid = t_.of(nss_ + 1, 1);
    const Int code = gen_[GEN_OPT_MIX_PHASE];
    if (solid.empty() || nin_ <= 0 || mixed_phase() != 0 || (code != 0 && code != 3)) return out;
    auto at = [&](Int pos) { return pos >= 1 && pos <= sizes_.nvar ? x[static_cast<std::size_t>(pos - 1)] : NAN; };
    place();
    const Stream in = stream(inlet_name(), true, 1, &SPLIT_IDX[SPLIT_IDX_IN1_MOLE], t_.of(1, 1), 0);
    // The mixed stream's composition and pressure as the mixing block's rows give them from the
    // mixed inlets (each component's flow summed by its identifier; the first inlet's pressure
    // less its drop), not as a host's start left them.
    double flow = 0.0, heat = 0.0, p = NAN;
    std::vector<double> z(in.ids.size(), 0.0);
    mix_place();
    for (Int j = 1; j <= nin_; ++j) {
      if (mix_.count(1, j) <= 0) continue;
      const Int drop = mix_place(j, 1);
      const double f = at(IMIX1_IDX[1]);
      flow += f, heat += f * at(IMIX1_IDX[4]);
      if (std::isnan(p)) p = at(IMIX1_IDX[3]) - at(drop);
      const std::vector<Int> ids = mix_.of(1, j);
      for (std::size_t q = 0; q < ids.size(); ++q) {
        const auto i = std::find(in.ids.begin(), in.ids.end(), ids[q]);
        if (i != in.ids.end()) z[static_cast<std::size_t>(i - in.ids.begin())] += f * at(IMIX1_IDX[6] + static_cast<Int>(q));
      }
    }
    if (!(flow > 0.0) || !std::isfinite(heat)) return out;
    const double h = heat / flow;
    for (double& v : z) v /= flow;
    place();
    const double t0 = at(in.temp);
    if (!std::isfinite(t0) || !(p > 0.0) || !std::all_of(z.begin(), z.end(), [](double v) { return std::isfinite(v); }))
      return out;
    // The free water's place in the mixed stream's list (0: none).
    const Int water = gen_[GEN_OPT_MIX_FREE_WATER];
    FlashFeed feed;
    feed.ids = in.ids, feed.z = z, feed.flow = at(in.flow), feed.p = p;
    feed.water = water >= 1 && water <= static_cast<Int>(in.ids.size()) ? water : 0;
    auto fluid_h = [&](double t, Int& err) {
      if (feed.water == 0) return flashed_properties(topt_, in.ids, z, t, p, err).first;
      FlashFeed f = feed;
      f.t = t;
      const InitialisationFlash i = initialisation_flash(topt_, f);
      err += i.errors;
      return i.h;
    };
    auto blend = [&](double t, Int& err) {
      const double fluid = fluid_h(t, err);
      const SolidBlockState b = solid_block_state(topt_, solid, in.ids, z, 1.0, t, p);
      err += b.errors;
      return b.blend_h(fluid);
    };
    const std::optional<double> t = temperature_where(blend, h, t0, absolute_zero(topt_));
    if (!t) return out;
    feed.t = *t;
    const FlashBlockStart f = flash_block_start(labels(), "MIX.", topt_, feed);
    const SolidBlockState b = solid_block_state(topt_, solid, in.ids, z, feed.flow, *t, p);
    if (f.errors != 0 || b.errors != 0 || !(b.frac > 0.0)) return out;
    out = f.slots;
    auto put = [&](Int pos, double v) {
      if (pos >= 1 && pos <= sizes_.nvar && std::isfinite(v)) out.emplace_back(pos, v);
    };
    put(in.temp, *t), put(in.pres, p), put(in.enth, h), put(in.mvol, b.blend_v(f.v));
    for (std::size_t i = 0; i < z.size(); ++i) put(in.comp + static_cast<Int>(i), z[i]);
    place();
    const Int* w = SPLIT_IDX;
    put(w[SPLIT_IDX_SOL_TEMP], *t), put(w[SPLIT_IDX_SOL_PRES], p), put(w[SPLIT_IDX_SOL_ENTH], b.h);
    put(w[SPLIT_IDX_SOL_MVOL], b.v);
    return out;
  }
  // The inlet's solid block as its rows make it from the inlet's first substream (the mixed stream
  // with inlets mixed in front): a host's start from the inlets leaves it at generic values, and
  // the flash's enthalpy row, which blends the solid's enthalpy at its share, then started far
  // from what the inlets bring.
  std::vector<std::pair<Int, double>> solid_block_start(const std::vector<double>& x) {
    std::vector<std::pair<Int, double>> out;
    const std::vector<Int> solid = t_.of(nss_ + 1, 1);
    if (solid.empty()) return out;
    place();
    const Stream in = stream(inlet_name(), true, 1, &SPLIT_IDX[SPLIT_IDX_IN1_MOLE], t_.of(1, 1), 0);
    auto at = [&](Int pos) { return pos >= 1 && pos <= sizes_.nvar ? x[static_cast<std::size_t>(pos - 1)] : NAN; };
    std::vector<double> z;
    for (std::size_t i = 0; i < in.ids.size(); ++i) z.push_back(at(in.comp + static_cast<Int>(i)));
    const double flow = at(in.flow), t = at(in.temp), p = at(in.pres);
    if (!std::isfinite(flow) || !std::isfinite(t) || !(p > 0.0)) return out;
    const SolidBlockState s = solid_block_state(topt_, solid, in.ids, z, flow, t, p);
    if (!(s.frac > 0.0) || s.errors != 0) return out;
    const Int* w = SPLIT_IDX;
    auto put = [&](Int pos, double v) {
      if (pos >= 1 && pos <= sizes_.nvar && std::isfinite(v)) out.emplace_back(pos, v);
    };
    put(w[SPLIT_IDX_SOL_FRAC], s.frac), put(w[SPLIT_IDX_SOL_MOLE], s.flow), put(w[SPLIT_IDX_SOL_TEMP], s.t);
    put(w[SPLIT_IDX_SOL_PRES], s.p), put(w[SPLIT_IDX_SOL_ENTH], s.h), put(w[SPLIT_IDX_SOL_MVOL], s.v);
    for (std::size_t m = 0; m < s.x.size(); ++m) put(w[SPLIT_IDX_SOL_COMP] + static_cast<Int>(m), s.x[m]);
    put(w[SPLIT_IDX_SOL_SUM], 1.0);
    return out;
  }

  std::vector<Int>* thermo_options() override { return &topt_; }
  // The mixed stream's molar flow of each substream (and its total) as the mixing block's balance
  // gives it from the mixed inlets: a host's start from the inlets leaves the mixed stream as it
  // finds it, and a flow target's row measured against a mixed flow far below what enters starts
  // on the piece of all that is left.
  std::vector<std::pair<Int, double>> mixed_stream_start(const std::vector<double>& x) const {
    std::vector<std::pair<Int, double>> out;
    if (nin_ <= 0) return out;
    auto at = [&](Int pos) { return pos >= 1 && pos <= sizes_.nvar ? x[static_cast<std::size_t>(pos - 1)] : NAN; };
    std::vector<double> flow(static_cast<std::size_t>(nss_), 0.0);
    mix_place();
    for (Int j = 1; j <= nin_; ++j)
      for (Int k = 1; k <= nss_; ++k) {
        if (mix_.count(k, j) <= 0) continue;
        mix_place(j, k);
        flow[static_cast<std::size_t>(k - 1)] += at(IMIX1_IDX[1]);
      }
    const Int* w = SPLIT_IDX;
    place();
    const Int total = w[SPLIT_IDX_TOTMOLE_ON] != 0 ? w[SPLIT_IDX_IN_TOTMOLE] : 0;
    double sum = 0.0;
    for (Int k = 1; k <= nss_; ++k) {
      if (t_.count(k, 1) <= 0) continue;
      // Substream 1 at its own words (KAV_SPLITIDX1 would give the flash feed copy's).
      if (k > 1) place1(0, k);
      const Int pos = k == 1 ? w[SPLIT_IDX_IN1_MOLE] : w[SPLIT_IDX_IN_MOLE];
      const double v = flow[static_cast<std::size_t>(k - 1)];
      if (!std::isfinite(v) || pos < 1 || pos > sizes_.nvar) return {};
      out.emplace_back(pos, v);
      sum += v;
    }
    if (total >= 1 && total <= sizes_.nvar) out.emplace_back(total, sum);
    return out;
  }
  // Each outlet's totals (of several substreams) as the sums of its substreams' flows their rows
  // make them: a host's start from the inlets fills the outlets' streams and leaves their totals
  // as it finds them, and a cumulative target's row measured against running sums far below the
  // outlets' flows starts on the piece that restates the closure.
  std::vector<std::pair<Int, double>> outlet_totals_start(const std::vector<double>& x) const {
    std::vector<std::pair<Int, double>> out;
    if (nss_ < 2) return out;
    auto at = [&](Int pos) { return pos >= 1 && pos <= sizes_.nvar ? x[static_cast<std::size_t>(pos - 1)] : NAN; };
    const Int* w = SPLIT_IDX;
    // The totals' words in the order of the substreams' flow words (mass, volume, standard volume,
    // molar), each where its row is written.
    const bool on[4] = {true, volunit_ > 0, stdvol(), true};
    place();
    for (Int o = 1; o <= nout_; ++o) {
      place1(o, 0);
      Int totals[4];
      for (int q = 0; q < 4; ++q) totals[q] = w[SPLIT_IDX_OUT_TOTMASS + q];
      double sums[4] = {0.0, 0.0, 0.0, 0.0};
      for (Int k = 1; k <= nss_; ++k) {
        if (t_.count(k, 1) <= 0) continue;
        place1(o, k);
        for (int q = 0; q < 4; ++q) sums[q] += at(w[SPLIT_IDX_OUT_MASS + q]);
      }
      for (int q = 0; q < 4; ++q) {
        if (!on[q] || !std::isfinite(sums[q]) || totals[q] < 1 || totals[q] > sizes_.nvar) continue;
        out.emplace_back(totals[q], sums[q]);
      }
    }
    place();
    return out;
  }
  QuantityUnits quantity_units() override {
    return stream_model_units(topt_, massfac_, volfac_, massunit_, volunit_);
  }
  std::vector<LabelUnit> own_units() override {
    const QuantityUnits q = quantity_units();
    std::vector<LabelUnit> u = {{"*DP*", q.pres},        {"PMIN", q.pres},       {"*.FRAC", kDimensionless},
                                {"*.TOTMASS", q.mass},  {"*.TOTVOLU", q.volu},  {"*.TOTSTDV", q.volu},
                                {"*.STDV", q.volu},     {"*.TOTMOLE", q.flow},  {"SOLID.FRAC", kDimensionless},
                                {"SOLID.SUM", kDimensionless}};
    // An outlet's SPEC value holds a fraction (code 2), a mass (4, 5, 6), a molar (8, 9, 10) or a volume
    // flow (12 to 14 standard, 17, 18); code 16 has a variable that no row gives a meaning.
    for (Int o = 1; o <= nout_; ++o)
      for (Int k = 1; k <= nspec(); ++k) {
        const Int c = code(o, k);
        const std::string& unit = c == 2    ? kDimensionless
                                  : c == 16 ? kUnitNotKnown
                                  : c <= 6  ? q.mass
                                  : c <= 10 ? q.flow
                                            : q.volu;
        u.push_back({"OUT" + std::to_string(o) + (k > 1 ? "/" + std::to_string(k) : "") + ".SPEC", unit});
      }
    return u;
  }

  // The odd piecewise codes give an outlet its own flow up to the value held in its SPEC, or all
  // that is left when less is left: a target above what is left is not reached.
  std::vector<Target> targets() override {
    std::vector<Target> out;
    if (flowonly()) return out;
    const Int* w = SPLIT_IDX;
    place();
    for (Int o = 1; o <= nout_; ++o)
      for (Int j = 1; j <= nspec(); ++j) {
        const Int c = code(o, j);
        if (!streams::split::is_piecewise(c) || c % 2 == 0) continue;
        place1(o, j);
        const Int spec = w[SPLIT_IDX_OUT_SPEC];
        place1(o, 0);
        const Int total = c <= 6    ? SPLIT_IDX_OUT_TOTMASS
                          : c <= 10 ? SPLIT_IDX_OUT_TOTMOLE
                          : c <= 14 ? SPLIT_IDX_OUT_TOTSTDV
                                    : SPLIT_IDX_OUT_TOTVOLU;
        const Int delivered = w[total];
        if (spec < 1 || spec > sizes_.nvar || delivered < 1 || delivered > sizes_.nvar) continue;
        out.push_back(
            {spec, delivered, "code " + std::to_string(c) + ": up to the target, else all that is left"});
      }
    return out;
  }

  // A split fraction is a share of what enters, from none (0) to all of it (1): an outlet's FRAC,
  // and the SPEC of code 2 (its share of what the outlets before it left).
  std::vector<Limit> limits() override {
    std::vector<Limit> out = Instance::limits();
    std::set<std::string> fractions;
    for (Int o = 1; o <= nout_; ++o)
      for (Int k = 1; k <= nspec(); ++k) {
        const std::string p = "OUT" + std::to_string(o) + (k > 1 ? "/" + std::to_string(k) : "") + ".";
        fractions.insert(p + "FRAC");
        if (!flowonly() && code(o, k) == 2) fractions.insert(p + "SPEC");
      }
    const std::vector<std::string> l = labels();
    for (std::size_t i = 0; i < l.size(); ++i)
      if (fractions.count(l[i]) != 0)
        out.push_back({static_cast<Int>(i + 1), 0.0, 1.0,
                       "a split fraction lies between none of the feed, 0, and all of it, 1"});
    return out;
  }

  // The outlets share what enters; the mixed stream and the flash block's feed copy are the
  // splitter's own. The short form has no compositions or enthalpies to balance.
  Balances balances() override {
    Balances b;
    if (flowonly()) return b;
    b.components = b.mass = b.energy = true;
    b.excluded = {"FLASHFEED"};
    if (nin_ > 0) b.excluded.push_back("FEED");
    return b;
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_SPLITRES(name().data(), x, f, &nss_, &ssrec_, &nout_, t_.ncomp.data(), t_.ids.data(), mix_.ncomp.data(),
                 mix_.ids.data(), &ldc_, topt_.data(), &volunit_, &massfac_, &volfac_, gen_.data(), sopt_.data(),
                 code_.data(), group_.data(), grpn_.data(), grpfirst_.data(), grpcomp_.data(), grppos_.data(),
                 nullptr, order_.data(), rec[0].data(), rec[1].data(), rec[2].data(), phi[0].data(), phi[1].data(),
                 phi[2].data(), kval.data(), dslot.data(), chem.data(), nullptr, &msg, &err,
                 static_cast<qr_len>(name().size()));
    return err;
  }

  // The rows' dependencies as the layout states them, over every piece of a row: a flow code's row
  // reads its SPEC on one piece and not on the others, so a structure probed at one state would
  // lose the entry once the state crosses to the other piece. The inlet-mixing block's rows have no
  // such statement here: with inlets mixed in front a host probes the structure, completed with the
  // splitter's own rows as the layout states them (complete_structure).
  bool has_pattern() const override { return flowonly() || nin_ <= 0; }
  Int pattern(std::vector<std::pair<Int, Int>>& entries) override {
    entries.clear();
    if (!has_pattern()) return 0;
    Int err = 0;
    own_pattern(entries, err);
    return err;
  }

 public:
  Int other_active() const override { return 3 * kSplitLthres + 4 * ldc_ + kSplitLchem; }

 protected:
  // Behind mixed inlets the splitter's own rows follow the mixing block's, and a flow code's row
  // probed at one state shows only that state's piece: the inlet's total, a SPEC or the totals of
  // the outlets handled before appear on one piece and not on another, and an entry the probe
  // missed leaves the row without its slope once the solve crosses to that piece (a cumulative
  // target met past the inlet's total then reads a total no column of the pattern carries). The
  // layout's entries of those rows, over every piece, are added.
  //
  // The entries the twin shows at the state are added as well (kit/twin_structure.h): beside a
  // solid of benzene and toluene the mixed stream's flash block, flashed with a distributing range,
  // starts near -276 F, where its equilibrium row of toluene weighs a vapour fugacity coefficient of
  // 4e-17 against a liquid one of 1.6e22. Probed by differences alone, that row lost its vapour
  // terms and the fugacity rows their temperature and composition, and the held solve crawled
  // (scaled norm 4.1e-5 down by 0.2 per cent an iteration) where the full Jacobian solves in three
  // steps.
  //
  // The mixed inlets' flash block clips its phase fractions at 0 and at their caps: probed with them
  // inside alone, a fraction the solve takes past a clip has no slope in the sum row that then
  // takes its excursion, nor its bound (MVAPF) in the rows the fraction enters, so they are probed
  // past their clips as well (kit/clipped_structure.h), the mixing block's second switch word their
  // lookahead.
  void complete_structure(const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries) override {
    if (has_pattern()) return;
    std::vector<std::pair<Int, Int>> own;
    Int err = 0;
    const Int rows = own_pattern(own, err);
    const Int before = sizes_.neq - rows;  // the mixing block's rows
    if (err == 0 && before >= 0) {
      std::set<std::pair<Int, Int>> seen(entries.begin(), entries.end());
      for (const auto& [row, var] : own)
        if (seen.insert({row + before, var}).second) entries.emplace_back(row + before, var);
    }
    add_twin_structure(*this, x, entries);
    add_clipped_structure(*this, x, flash_block_fractions(labels(), ""), {&gen_[GEN_OPT_MIX_SWITCH2]}, entries);
  }

 public:
  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int ld = std::max<Int>(g_p, 1), msg = message_unit();
    PropertyDerivatives g = derivatives(ld);
    Int err = 0;
    G_KAV_SPLITRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, &nss_, &ssrec_, &nout_, t_.ncomp.data(),
                   t_.ids.data(), mix_.ncomp.data(), mix_.ids.data(), &ldc_, topt_.data(), &volunit_, &massfac_,
                   &volfac_, gen_.data(), sopt_.data(), code_.data(), group_.data(), grpn_.data(), grpfirst_.data(),
                   grpcomp_.data(), grppos_.data(), nullptr, order_.data(), rec[0].data(), g.rec[0].data(), &ld,
                   rec[1].data(), g.rec[1].data(), &ld, rec[2].data(), g.rec[2].data(), &ld, phi[0].data(),
                   g.phi[0].data(), &ld, phi[1].data(), g.phi[1].data(), &ld, phi[2].data(), g.phi[2].data(), &ld,
                   kval.data(), g.kval.data(), &ld, dslot.data(), chem.data(), g.chem.data(), &ld, nullptr, &msg,
                   &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Int msg = message_unit();
    Int err = 0;
    KAV_SPLITJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                 &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &kSplitLthres, &nss_, &ssrec_, &nout_,
                 t_.ncomp.data(), t_.ids.data(), mix_.ncomp.data(), mix_.ids.data(), &ldc_, topt_.data(), &volunit_,
                 &massfac_, &volfac_, gen_.data(), sopt_.data(), code_.data(), group_.data(), grpn_.data(),
                 grpfirst_.data(), grpcomp_.data(), grppos_.data(), nullptr, order_.data(), rec[0].data(),
                 rec[1].data(), rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), dslot.data(),
                 chem.data(), &kSplitLchem, nullptr, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  // The report's values in its one-substream layout: the inlet, then each outlet's flows, state,
  // composition and split fraction. A class of several substreams or the short form has no such
  // layout (KAV_SPLITRPT reads the first substream's components only).
  Int report(const double* x, Int unit) override {
    if (flowonly() || nss_ > 1) return 0;
    const Int* w = SPLIT_IDX;
    auto at = [&](Int pos) { return pos >= 1 && pos <= sizes_.nvar ? x[pos - 1] : 0.0; };
    const Int n = t_.count(1, 1);
    std::vector<double> r;
    place();
    place1(0, 1);
    for (Int k = 0; k < 5; ++k) r.push_back(at(w[SPLIT_IDX_IN_MOLE] + k));
    for (Int k = 0; k < n; ++k) r.push_back(at(w[SPLIT_IDX_IN_COMP] + k));
    for (Int o = 1; o <= nout_; ++o) {
      place1(o, 1);
      r.push_back(at(w[SPLIT_IDX_OUT_MASS]));
      if (volunit_ > 0) r.push_back(at(w[SPLIT_IDX_OUT_VOLU]));
      if (stdvol()) r.push_back(at(w[SPLIT_IDX_OUT_STDV]));
      for (Int k = 0; k < 5; ++k) r.push_back(at(w[SPLIT_IDX_OUT_MOLE] + k));
      for (Int k = 0; k < n; ++k) r.push_back(at(w[SPLIT_IDX_OUT_COMP] + k));
      if (ratio()) r.push_back(at(w[SPLIT_IDX_OUT_FRAC]));
    }
    std::string cname(32 * static_cast<std::size_t>(std::max<Int>(n, 1)), ' ');
    Int err = 0;
    KAV_SPLITRPT(name().data(), title_.data(), &n, t_.ids.data(), &nout_, cname.data(), r.data(), rptfmt_.data(),
                 &massunit_, &volunit_, &massfac_, &volfac_, gen_.data(), sopt_.data(), nullptr, &unit, &err,
                 static_cast<qr_len>(name().size()), 80, 32, 8);
    return err;
  }

 private:
  bool flowonly() const { return sopt_[SPLIT_OPT_FLOWONLY] != 0; }
  // The entries of the splitter's own rows as its layout states them (rows from 1, after any
  // mixing block's); returns the number of those rows.
  Int own_pattern(std::vector<std::pair<Int, Int>>& entries, Int& err) {
    const Int msg = message_unit();
    const streams::split::Call c = streams::split::call_of(
        name().data(), &nss_, &ssrec_, &nout_, t_.ncomp.data(), t_.ids.data(), mix_.ncomp.data(), mix_.ids.data(),
        &ldc_, topt_.data(), &volunit_, &massfac_, &volfac_, gen_.data(), sopt_.data(), code_.data(), group_.data(),
        grpn_.data(), grpfirst_.data(), grpcomp_.data(), grppos_.data(), order_.data(), &msg, &err,
        static_cast<qr_len>(name().size()));
    return streams::split::pattern(c, entries);
  }
  bool ratio() const { return sopt_[SPLIT_OPT_RATIO] == 1; }
  bool perss() const { return sopt_[SPLIT_OPT_PERSS] == 1; }
  bool stdvol() const { return volunit_ > 0 && gen_[GEN_OPT_STD_VOLUME] == 1; }
  Int nspec() const { return perss() ? nss_ : 1; }
  Int code(Int o, Int j) const { return code_[static_cast<std::size_t>((o - 1) * nspec() + (j - 1))]; }
  bool flash_copy() const { return KAV_ISTRUE(&gen_[GEN_OPT_MIX_PHASE], &gen_[GEN_OPT_MIX_CHEM]) != 0; }
  std::string inlet_name() const { return nin_ > 0 ? "FEED" : "IN1"; }
  // The mixed stream's phase for the host's property calls: 0 when the mixing block flashes it,
  // otherwise that of its own property call.
  Int mixed_phase() const {
    const Int* mixed_counts = mix_.ncomp.data() + (mix_.columns - 1) * (nss_ + 1);
    if (flashent::mixed_flashed(gen_.data(), mixed_counts)) return 0;
    return gen_[GEN_OPT_MIX_PHASE] > 0 ? 1 : 2;
  }
  // The mixed stream's flash block, which the mixing block places after its own variables when it
  // flashes the mixed stream, named "MIX.FLASH.*" so that a host's start finds and fills it.
  void label_mixed_flash(std::vector<std::string>& l) const {
    if (nin_ <= 0 || mixed_phase() != 0) return;
    place();
    Int before = 0;
    const Int one = 1, zero = 0, modes[6] = {};
    KAV_IMIX1IDX(&before, &SPLIT_IDX[SPLIT_IDX_IN1_MOLE], gen_.data(), &nss_, &ssrec_, &one, mix_.ncomp.data());
    const Int* mixed_counts = mix_.ncomp.data() + (mix_.columns - 1) * (nss_ + 1);
    std::vector<std::string> block(l.size());
    label_flash_block(block, t_.count(1, 1), [&] {
      Int p = before;
      KAV_FLASHENT_IDX(&p, &one, &zero, mixed_counts, &gen_[GEN_OPT_MIX_PHASE], &gen_[GEN_OPT_MIX_FREE_WATER],
                       &gen_[GEN_OPT_MIX_CHEM], &gen_[GEN_OPT_MIX_CHEM_RECORD], gen_.data(), &zero, &zero, &modes[0],
                       &modes[1], &modes[2], &modes[3], &modes[4], &modes[5]);
    });
    for (std::size_t i = 0; i < l.size(); ++i)
      if (!block[i].empty() && l[i].empty()) l[i] = "MIX." + block[i];
  }
  // Position of the short form's inlet flow: after the mixed inlets' flows when there are two or more.
  Int short_first() const { return gen_[GEN_OPT_MIX_INLETS] >= 2 ? gen_[GEN_OPT_MIX_INLETS] + 1 : 1; }

  void place() const {
    Int next = 0;
    KAV_SPLITIDX(&next, &nss_, &ssrec_, &nout_, t_.ncomp.data(), mix_.ncomp.data(), mix_.ids.data(), &ldc_,
                 const_cast<Int*>(topt_.data()), gen_.data(), nullptr, sopt_.data(), code_.data());
  }
  void place1(Int o, Int k) const {
    KAV_SPLITIDX1(&o, &k, &nss_, &ssrec_, t_.ncomp.data(), &volunit_, gen_.data(), sopt_.data(), code_.data());
  }
  // The mixing block's positions (IMIX1_IDX) in front of the splitter's inlet; with an inlet and a
  // substream, that inlet's and its pressure drop's, which it returns.
  Int mix_place(Int j = 0, Int k = 0) const {
    if (nin_ <= 0) return 0;
    if (j == 0) {
      place();
      Int next = 0;
      const Int one = 1;
      KAV_IMIX1IDX(&next, &SPLIT_IDX[SPLIT_IDX_IN1_MOLE], gen_.data(), &nss_, &ssrec_, &one, mix_.ncomp.data());
      return 0;
    }
    const Int one = 1;
    return KAV_IMIX1IDX1(&j, &k, gen_.data(), &nss_, &ssrec_, &one, mix_.ncomp.data());
  }

  static Stream stream(const std::string& name, bool inlet, Int k, const Int* six, std::vector<Int> ids, Int phase) {
    Stream s;
    s.name = name, s.inlet = inlet, s.substream = k, s.phase = phase, s.ids = std::move(ids);
    s.flow = six[0], s.temp = six[1], s.pres = six[2], s.enth = six[3], s.mvol = six[4], s.comp = six[5];
    return s;
  }
  static Stream flow_only(const std::string& name, bool inlet, Int pos) {
    Stream s;
    s.name = name, s.inlet = inlet, s.flow = pos, s.phase = 0;
    return s;
  }
  // The inlet's solid block as a stream for its labels (SPLIT_IDX after place()).
  Stream solid_block() const {
    return stream("SOLID", true, 1, &SPLIT_IDX[SPLIT_IDX_SOL_MOLE], t_.of(nss_ + 1, 1), -4);
  }

  // The reader's file: one "MIXED" substream of its components, its outlets and options.
  ClassWords read(const Config& c, Int& errors) {
    const Int maxcomp = room_, nopt = kSplitNopt, msg = message_unit();
    std::vector<Int> ncomp(2, 0), ids(static_cast<std::size_t>(maxcomp), 0);
    std::vector<Int> code(SPLIT_MAXOUT, 0), order = code, key = code, group = code;
    std::string cname(32 * static_cast<std::size_t>(maxcomp), ' ');
    Sizes r;
    KAV_SPLITCFG(c.folder.data(), name().data(), title_.data(), &nout_, cname.data(), ncomp.data(), ids.data(),
                 &maxcomp, &massunit_, &volunit_, &massfac_, &volfac_, rptfmt_.data(), gen_.data(), &nopt,
                 sopt_.data(), code.data(), order.data(), key.data(), group.data(), &r.nvar, &r.neq, &r.nnz, nullptr,
                 &msg, &errors, static_cast<qr_len>(c.folder.size()), static_cast<qr_len>(name().size()), 80, 32, 8);
    reader_ = r;
    take_outlets(code, order, group);
    // The host lays out the inlet-mixing block's options and the other substreams.
    ClassWords cls;
    cls.names = {"MIXED"};
    cls.lists = {std::vector<Int>(ids.begin(), ids.begin() + std::clamp<Int>(ncomp[0], 0, maxcomp))};
    return cls;
  }

  // The words a file would state, read into the record the reader builds from the file and
  // checked and completed by the reader's own checks (streams::split::complete), with its boxes and
  // counted errors; a value no statement could state is refused by its word.
  ClassWords configure(const DeclaredWords& w, Int& errors) {
    const Options& o = w.options();
    const Int nopt = kSplitNopt, msg = message_unit();
    KAV_GENINIT(title_.data(), rptfmt_.data(), gen_.data(), &nopt, 80, 8);  // the reset a reader starts with
    const std::string title = "Splitter " + name();
    title_.replace(0, std::min(title.size(), title_.size()), title.substr(0, title_.size()));
    ClassWords cls = class_words(o, "CLASS", "COMPONENTS", {1, 2, 3});
    streams::ModelUnits u;
    if (!streams::split::configuration_units(errors, u)) return cls;
    streams::ConfigReader r(name().data(), static_cast<qr_len>(name().size()), msg, errors);
    r.quote_values();
    nout_ = w.integer("NOUT");
    sopt_[SPLIT_OPT_MODE] = 1;
    sopt_[SPLIT_OPT_RATIO] = w.flag("RATIO") ? 1 : 0;
    gen_[GEN_OPT_STD_VOLUME] = w.flag("STDVOL") ? 1 : 0;
    // The flows' units, whose names the report prints: a factor is its unit's (kit/unit_words.h);
    // the checks compute it from the unit, as the reader does from its file's.
    massunit_ = reported_flow_unit(o, "MASSFAC", "MASSUNIT", "LB/H", "LB/H").unit;
    volunit_ = reported_flow_unit(o, "VOLFAC", "VOLUNIT", "FT3/H", "").unit;
    for (const auto& list : cls.lists) {
      refuse_list_beyond_room("COMPONENTS", list, room_);
      r.repeats(component_name_fields(list).data(), 32, static_cast<Int>(list.size()), list.data(), 2);
    }
    std::vector<Int> ncomp = {static_cast<Int>(cls.lists.front().size()), 0};
    std::vector<Int> code(SPLIT_MAXOUT, 0), order = code, key = code, group = code;
    Sizes reader_like;  // the reader's sizes of the record; the instance sizes itself after the host's words
    streams::split::Record rec;
    rec.nout = &nout_, rec.ncomp = ncomp.data(), rec.massunit = &massunit_, rec.volunit = &volunit_;
    rec.massfac = &massfac_, rec.volfac = &volfac_, rec.gen_opt = gen_.data(), rec.split_opt = sopt_.data();
    rec.speccode = code.data(), rec.specord = order.data(), rec.speckey = key.data(), rec.specgrp = group.data();
    rec.nvar = &reader_like.nvar, rec.neq = &reader_like.neq, rec.nnz = &reader_like.nnz;
    streams::split::complete(r, u, rec, msg, errors);
    take_outlets(code, order, group);
    return cls;
  }

  // The outlets' default specifications the reader's checks give, for the outlets counted.
  void take_outlets(const std::vector<Int>& code, const std::vector<Int>& order, const std::vector<Int>& group) {
    nout_ = std::clamp<Int>(nout_, 0, SPLIT_MAXOUT);
    const auto n = static_cast<std::ptrdiff_t>(nout_);
    code_.assign(code.begin(), code.begin() + n);
    order_.assign(order.begin(), order.begin() + n);
    group_.assign(group.begin(), group.begin() + n);
  }

  // The property options of the splitter's calls, checked as a reader's check completes them for
  // its list, with the mixed stream's phase code, free water and distributing range (host words
  // for the mixed stream's flash).
  std::vector<Int> mixed_thermo_options(const DeclaredWords& w, Int& errors) {
    const std::vector<Int> list = t_.of(1, 1);
    Int first = 0, last = 0;
    if (w.has("DIST")) {
      const std::vector<Int> d = w.options().integers("DIST");
      auto at = [&](Int k) {
        if (k < 1 || k > static_cast<Int>(list.size()))
          throw OptionError("option DIST: the distributing range must lie within the list's 1.." +
                            std::to_string(list.size()));
        return list[static_cast<std::size_t>(k - 1)];
      };
      first = at(d.empty() ? 1 : d[0]);
      last = at(d.size() > 1 ? d[1] : static_cast<Int>(list.size()));
    }
    const Int nfw = checked_free_water(w.integer("NFW"), "NFW", list);
    if ((nfw > 0 || w.has("DIST")) && nin_ <= 0)
      throw OptionError(std::string("option ") + (nfw > 0 ? "NFW" : "DIST") +
                        ": the mixed stream's flash, without inlets mixed in front (MIX)");
    gen_[GEN_OPT_MIX_FREE_WATER] = nfw;
    std::vector<Int> opt =
        checked_thermo_options(name(), list, nin_ > 0 ? gen_[GEN_OPT_MIX_PHASE] : 1, errors, nfw, first, last);
    // Where the range stands (the flashed codes that keep one) its first component must not follow
    // its last: the flash block counts and places the components between them.
    if (opt[THERMO_OPT_DIST_FIRST - 1] > opt[THERMO_OPT_DIST_LAST - 1])
      throw OptionError("option DIST: the first distributing component follows the last");
    return opt;
  }

  // The host's tables in both forms: the stream class and solid block, inlet mixing, the short
  // form and the outlet specifications.
  void host_words(const DeclaredWords& w, const ClassWords& cls) {
    const Options& o = w.options();
    for (const char* word : {"SOLID", "MIX", "MIXPHASE", "MIXCHEM", "FLOWONLY", "PERSS", "CODES", "SPECGRP", "ORDER",
                             "GRPN", "GRPFIRST", "GRPCOMP", "GRPPOS", "NFW", "DIST"})
      laid_over_ = laid_over_ || o.has(word);
    nss_ = cls.nss();
    ssrec_ = cls.record();
    const std::vector<Int> solid = o.has("SOLID") ? component_ids(o, "SOLID") : std::vector<Int>{};
    check_stream_list("SOLID", solid, room_);
    ldc_ = std::max<Int>(cls.widest(), static_cast<Int>(solid.size()));
    t_ = StreamTables(nss_, ldc_, 1);
    for (Int k = 1; k <= nss_; ++k) t_.set(k, 1, cls.lists[static_cast<std::size_t>(k - 1)]);
    t_.set(nss_ + 1, 1, solid);
    phase_ = w.integer("PHASE");
    nin_ = w.integer("MIX");
    if (nin_ > 0) gen_[GEN_OPT_MIX_ON] = 1, gen_[GEN_OPT_MIX_INLETS] = nin_;
    // Without inlets mixed in front the mixed stream's code is the reset word's, which only the
    // chemistry flag's test below reads.
    gen_[GEN_OPT_MIX_PHASE] = w.integer("MIXPHASE", nin_ > 0 ? 1 : gen_[GEN_OPT_MIX_PHASE]);
    gen_[GEN_OPT_MIX_CHEM] = w.integer("MIXCHEM");
    // The flash feed copy stands for the inlet's first substream, and only the mixing block's flash
    // fills it: without inlets mixed in front the inlet would reach no row.
    if (nin_ == 0 && flash_copy())
      throw OptionError("option MIXCHEM: the mixed stream's chemistry (with a liquid MIXPHASE) needs inlets mixed in "
                        "front (MIX): without them nothing fills the flash feed copy that stands for the inlet");
    const double eps = w.real("SMOOTHING");
    std::memcpy(&gen_[GEN_OPT_PMIN_SMOOTHING], &eps, sizeof eps);
    // Every mixed inlet carries the splitter's components; the mixed stream is the last column.
    mix_ = StreamTables(nss_, ldc_, std::max<Int>(nin_, 1) + 1);
    for (Int j = 1; j <= mix_.columns; ++j)
      for (Int k = 1; k <= nss_ + 1; ++k) mix_.set(k, j, t_.of(k, 1));
    sopt_[SPLIT_OPT_FLOWONLY] = w.flag("FLOWONLY") ? 1 : 0;
    sopt_[SPLIT_OPT_PERSS] = w.flag("PERSS") ? 1 : 0;
    specifications(o);
  }

  // The outlet specifications, checked so that the library reads only within them: a code and a
  // group per specification, each outlet once in the order, each group's entries inside the lists.
  void specifications(const Options& o) {
    const auto n = static_cast<std::size_t>(nout_ * nspec());
    code_ = or_one(sized(o, "CODES", n, perss() ? std::vector<Int>(n, 1) : code_));
    group_ = or_one(sized(o, "SPECGRP", n, std::vector<Int>(n, 0)));
    order_ = sized(o, "ORDER", static_cast<std::size_t>(nout_), order_);
    std::set<Int> outlets;
    for (Int v : order_) outlets.insert(std::llabs(v));
    if (outlets.size() != order_.size() || (!outlets.empty() && (*outlets.begin() < 1 || *outlets.rbegin() > nout_)))
      throw OptionError("option ORDER: each outlet 1 to " + std::to_string(nout_) + " once");
    order_ = or_one(order_);
    const std::vector<Int> grpn = o.has("GRPN") ? o.integers("GRPN") : std::vector<Int>{};
    const auto per_group = static_cast<std::size_t>(perss() ? 1 : nss_);
    if (grpn.size() % per_group != 0)
      throw OptionError("option GRPN: " + std::to_string(per_group) + " counts per group");
    const std::size_t groups = grpn.size() / per_group;
    const std::vector<Int> first = sized(o, "GRPFIRST", groups, std::vector<Int>(groups, 1));
    const std::vector<Int> comp = o.has("GRPCOMP") ? o.integers("GRPCOMP") : std::vector<Int>{};
    const std::vector<Int> pos = sized(o, "GRPPOS", comp.size(), std::vector<Int>(comp.size(), 1));
    for (std::size_t g = 0; g < groups; ++g) {
      Int entries = 0;
      for (std::size_t s = 0; s < per_group; ++s) entries += std::max<Int>(grpn[g * per_group + s], 0);
      if (entries > 0 && (first[g] < 1 || first[g] - 1 + entries > static_cast<Int>(comp.size())))
        throw OptionError("option GRPFIRST: group " + std::to_string(g + 1) + " runs past GRPCOMP");
    }
    for (Int g : group_)
      if (g < 0 || g > static_cast<Int>(groups))
        throw OptionError("option SPECGRP: groups 0 to " + std::to_string(groups));
    // Code 16 is counted with its group's entries, but no row reads them (the rows refuse an entry
    // outside its substream for the other group codes): its entries' positions are checked here.
    for (Int o = 1; o <= nout_; ++o)
      for (Int j = 1; j <= nspec(); ++j) {
        const auto at = static_cast<std::size_t>((o - 1) * nspec() + (j - 1));
        const Int g = group_[at];
        if (code_[at] != 16 || g < 1) continue;
        Int e = first[static_cast<std::size_t>(g - 1)] - 1;
        for (std::size_t s = 0; s < per_group; ++s) {
          const Int substream = perss() ? j : static_cast<Int>(s) + 1;
          for (Int q = 0; q < grpn[static_cast<std::size_t>(g - 1) * per_group + s]; ++q, ++e)
            if (pos[static_cast<std::size_t>(e)] < 1 || pos[static_cast<std::size_t>(e)] > t_.count(substream, 1))
              throw OptionError("option GRPPOS: group " + std::to_string(g) + "'s entry " + std::to_string(e + 1) +
                                " lies outside substream " + std::to_string(substream));
        }
      }
    grpn_ = or_one(grpn), grpfirst_ = or_one(first), grpcomp_ = or_one(comp), grppos_ = or_one(pos);
  }

  Int nss_ = 1, ssrec_ = 0, nout_ = 0, ldc_ = 1, nin_ = 0, phase_ = 1, volunit_ = 0, massunit_ = 0;
  double massfac_ = 1.0, volfac_ = 1.0;
  StreamTables t_, mix_;
  std::vector<Int> gen_, sopt_, topt_, code_, order_, group_, grpn_, grpfirst_, grpcomp_, grppos_;
  std::string title_, rptfmt_;
  Sizes sizes_;
  std::optional<Sizes> reader_;
  Int room_ = 20;           // the host's room per component list (LDC)
  bool laid_over_ = false;  // host words change the layout the reader sized
};

}  // namespace

std::unique_ptr<Instance> make_split(const Config& c, Int& errors) {
  return models::make_counting_block_refusals<Splitter>(errors, c, errors);
}

}  // namespace qrorb::kit
