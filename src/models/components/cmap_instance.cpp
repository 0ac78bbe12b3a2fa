// The component mapper's instance (one "MIXED" substream), configured from its file CMAP1.cfg
// through its reader when a folder is given (the host words NDIST, DIST, NKNOT, HEAT, HEATIN,
// HEATOUT and INPHASE apply then too), otherwise from option words.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// cmap_reference.cpp, printed by qrorb-run's "reference CMAP" and in docs/models/cmap.md.
// Streams: the inlet "IN" and the outlet "OUT". The mapper conserves mass; its apparent heat "Q"
// closes the energy balance.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "kit/clipped_structure.h"
#include "kit/component_words.h"
#include "kit/declared_words.h"
#include "kit/heat_stream_words.h"
#include "kit/families.h"
#include "kit/flash_block_start.h"
#include "kit/free_water_word.h"
#include "kit/reference.h"
#include "kit/stream_tables.h"
#include "kit/tp_flash.h"
#include "models/common/block_refusals.h"
#include "models/common/config_reader.h"
#include "models/components/cmap_configuration.h"
#include "models/components/cmap_internal.h"
#include "models/components/cmap_mapping.h"
#include "qrorb/components.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {

const Reference& cmap_reference();

namespace {

namespace cm = components::cmap;

constexpr Int kLthres = KAV_THERMO_RES_WORDS, kLchem = 64, kNopt = 64, kLd = 20, kSlots = 60, kAtomLen = 6, kName = 32;

#define CALL_TABLES                                                                                                \
  topt_.data(), &phase_, &nfw_, &zero_, &zero_, &ff1_, &ff2_, &nss_, &zero_, nin_.data(), nout_.data(),             \
      in_ids_.data(), out_ids_.data(), nin_.data(), in_ids_.data(), &ld_, mwi_.data(), mwo_.data(), sgi_.data(),    \
      sgo_.data(), tbi_.data(), tbo_.data(), ai_.data(), ao_.data(), aw_.data(), opt_.data(), gen_.data(),           \
      in_rows_.data(), targets_.data(), split_start_.data(), out_rows_.data(), sources_.data(), split_var_.data(),  \
      &slots_, relfac_.data(), atoms_.data(), atoms_all_.data(), &massfac_, &hflowfac_, &ndist_, dist_.data(), &nknot_

class ComponentMapper : public Instance, PropertyWork {
 public:
  ComponentMapper(const Config& c, Int& errors) : Instance(c) {
    const DeclaredWords w(c.options, cmap_reference().words);
    gen_.assign(kNopt, 0);
    opt_.assign(CMAP_OPT_WORDS, 0);
    // The heat-stream words, taken or refused before either door counts an error.
    const HeatStreamWords heat = heat_stream_words(w);
    if (!c.folder.empty())
      read(c, errors);
    else
      configure(w, errors);
    // The host's words, with a file too: distribution, skewing, heat streams, the inlet's phase.
    ndist_ = w.integer("NDIST");
    nknot_ = w.integer("NKNOT");
    dist_.assign(kLd, 0);
    const std::vector<Int> d = w.has("DIST") ? w.options().integers("DIST") : std::vector<Int>{};
    if (d.size() > static_cast<std::size_t>(kLd))
      throw OptionError("option DIST: at most " + std::to_string(kLd) + " codes, one per outlet component");
    std::copy(d.begin(), d.end(), dist_.begin());
    heat.lay_over(gen_);
    inphase_ = w.integer("INPHASE");
    // The reader sizes the file alone: host counts and heat streams make other sizes.
    for (const char* word : {"NDIST", "NKNOT", "HEAT", "HEATIN", "HEATOUT"})
      if (w.has(word)) reader_.reset();
    size_work(kLthres, kLd, kLchem);
    // Counts the configuration fixes: a case the rows cannot evaluate is refused now, with the box
    // every residual call would write.
    if (errors == 0 && (ndist_ != 0 || nknot_ != 0)) {
      Int err = 0;
      const Int msg = message_unit();
      const cm::Call call = cm::call_of(name().data(), static_cast<qr_len>(name().size()), CALL_TABLES, kAtomLen,
                                        kAtomLen, &msg, &err);
      cm::counts_are_valid(call);
      errors += err;
    }
    KAV_CMAPNMZ(topt_.data(), &phase_, &nfw_, &zero_, &zero_, &nss_, &zero_, nin_.data(), in_ids_.data(),
                nout_.data(), out_ids_.data(), &ld_, opt_.data(), gen_.data(), in_rows_.data(), targets_.data(),
                split_start_.data(), out_rows_.data(), sources_.data(), split_var_.data(), &slots_, atoms_.data(),
                atoms_all_.data(), &ndist_, dist_.data(), &nknot_, &sizes_.nvar, &sizes_.neq, &sizes_.nnz, kAtomLen,
                kAtomLen);
  }

  Sizes sizes() const override { return sizes_; }
  std::optional<Sizes> reader_sizes() const override { return reader_; }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    for (const Stream& s : streams()) label_stream(l, s);
    own_labels(l);
    if (flashed())
      label_flash_block(l, nout_[0], [&] { place(); });
    fill_unnamed(l);
    return l;
  }

  std::vector<Stream> streams() override {
    place();
    const Int* w = CMAP_IDX;
    return {stream("IN", true, w[0], in_, inphase_),
            stream("OUT", false, w[CMAP_IDX_OUT_MASS + 1], out_, flashed() ? 0 : (phase_ == 1 ? 1 : 2))};
  }

  std::vector<Int>* thermo_options() override { return &topt0_; }
  QuantityUnits quantity_units() override {
    QuantityUnits q = property_units(topt0_);
    q.mass = mass_flow_unit(q, massfac_);
    return q;
  }
  // Enthalpy flows and the apparent heat are HFLOWFAC x flow x enthalpy.
  std::vector<LabelUnit> own_units() override {
    const QuantityUnits q = quantity_units();
    const std::string d = kDimensionless, hflow = duty_unit(q, hflowfac_);
    return {{"MASS.*", q.mass}, {"CMASS.*", q.mass}, {"HIN", hflow},     {"HOUT", hflow},   {"Q", hflow},
            {"Q_*", hflow},     {"DT", q.temp},      {"DP", q.pres},     {"MW*", "lb/lbmol"}, {"SG(*)", d},
            {"RELW(*)", d},     {"RELM(*)", d},      {"RELV(*)", d},     {"WOVERMW(*)", "lbmol/lb"}};
  }

  // The generic start; a flashed outlet then has its flash block started at the outlet's own
  // composition (start_flash_block).
  void start(std::vector<double>& x) override {
    generic_start(x);
    // The block is started from the vapour-liquid flash, the one whose initialisation gives a phase
    // the outlet lacks its composition: at the vapour-liquid code, and at the three-phase code
    // where the outlet has no water (its second liquid then forms from the first). With water the
    // vapour-liquid flash would put the water into the hydrocarbons' liquid, which is no start of
    // three phases; at the other codes the block keeps the generic start.
    const bool vapour_liquid = phase_ == 0 || (phase_ == 3 && water_place(out_) == 0);
    if (flashed() && vapour_liquid && opt_[cm::kMode] != cm::kReorder) start_flash_block(x);
  }

  // Values near 0.6 (not all equal, so no smooth minimum sits on its kink), then the streams at
  // 50 psia and -40 M Btu/lbmol with equal fractions, at 300 F (a vapour of the light components),
  // or where the outlet is flashed at Wilson's estimate of the temperature that splits its equal
  // fractions in half (at a state of one phase a flash held at its temperature and pressure meets
  // its rows only with phases alike), the enthalpy flows that state gives, split fractions sharing
  // each inlet equally, rising knots and skew temperatures between them.
  void generic_start(std::vector<double>& x) {
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.6 + 0.013 * static_cast<double>(i % 7);
    auto put = [&](Int pos, double v) {
      if (pos >= 1 && pos <= static_cast<Int>(x.size())) x[static_cast<std::size_t>(pos - 1)] = v;
    };
    const double flow = 10.0, enthalpy = -40.0, pres = 50.0;
    double temp = 300.0;
    if (flashed() && !wilson_split(0.5, pres, temp)) temp = 100.0;
    for (const Stream& st : streams()) {
      const double state[5] = {flow, temp, pres, enthalpy, 100.0};
      for (Int i = 0; i < 5; ++i) put(st.flow + i, state[i]);
      for (std::size_t i = 0; i < st.ids.size(); ++i)
        put(st.comp + static_cast<Int>(i), 1.0 / static_cast<double>(st.ids.size()));
    }
    place();
    const Int* w = CMAP_IDX;
    if (opt_[cm::kMode] == cm::kReorder) return;
    put(w[CMAP_IDX_IN_HFLOW], flow * enthalpy * hflowfac_);
    put(w[CMAP_IDX_OUT_HFLOW], flow * enthalpy * hflowfac_);
    for (Int i = 1; i <= nin_[0]; ++i) {
      const Int s = split_start_[static_cast<std::size_t>(i - 1)], n = in_rows_[static_cast<std::size_t>(i)] - in_rows_[static_cast<std::size_t>(i - 1)];
      for (Int t = 0; s > 0 && ndist_ <= 0 && nknot_ <= 0 && t < n; ++t) put(w[CMAP_IDX_SPLIT] + s - 1 + t, 1.0 / static_cast<double>(n));
    }
    if (ndist_ > 0 || nknot_ <= 0) return;
    for (Int j = 0; j < nknot_; ++j) put(w[CMAP_IDX_KNOT] + j, 1.0 + 0.1 * static_cast<double>(j)), put(w[CMAP_IDX_KNOT_T] + j, 300.0 + 20.0 * static_cast<double>(j));
    // Each outlet component inside its own interval in turn, so that the knots meet rows at the start.
    for (Int k = 0; k < nout_[0]; ++k)
      put(w[CMAP_IDX_SKEW_T] + k, 307.0 + 20.0 * static_cast<double>(k % std::max<Int>(nknot_ - 1, 1)));
  }

  Balances balances() override {
    Balances b;
    b.mass = true;
    if (opt_[cm::kMode] != cm::kReorder) {
      b.energy = true;
      place();
      // H_in - H_out - Q = 0 with duties in fE units: Q is heat lost to the surroundings.
      b.energy_terms.push_back({CMAP_IDX[CMAP_IDX_QAPP], (gen_[GEN_OPT_CLIPPED] != 0 ? 1.0 : -1.0) / hflowfac_});
    }
    return b;
  }

  // The inlet's molar volume: only the reorder mode carries it over; every other mode's outlet
  // takes its volume from its own flash or property call. Distribution weights beyond the outlet
  // components of codes 2 and 3: each weight belongs to one of them, in order.
  std::vector<FreeVariable> free_variables() override {
    std::vector<FreeVariable> out;
    if (opt_[cm::kMode] != cm::kReorder)
      out.push_back({streams().front().mvol,
                     "the inlet's molar volume: the outlet's volume comes from its own flash or property call"});
    if (ndist_ > 0) {
      place();
      Int weighted = 0;
      for (Int k = 0; k < nout_[0] && k < kLd; ++k)
        weighted += dist_[static_cast<std::size_t>(k)] == 2 || dist_[static_cast<std::size_t>(k)] == 3;
      for (Int i = weighted + 1; i <= ndist_; ++i)
        out.push_back({CMAP_IDX[CMAP_IDX_DIST_REST] + i,
                       "a distribution weight beyond the outlet components of codes 2 and 3: none of them takes it"});
    }
    return out;
  }

  // Skewing reads two knots per outlet component, those of the interval its skew temperature falls
  // in: a structure probed at one state lacks the other intervals' knots, which a solve that moves
  // a skew temperature across a knot then reads. The pattern is the twin's structure at the
  // instance's start with each skew row (a row that reads a knot temperature) over every knot, and
  // each property row (a phase's enthalpy, molar volume or fugacity coefficient against its
  // temperature) over every composition entry of that phase, which a single component's property
  // call leaves without a derivative. A flashed outlet's rows take one side of each of its kinks
  // (a phase fraction clipped below 0 or above its bound moves into the phase sums; a slack or its
  // phase fraction, whichever is smaller, makes a complementarity row): its structure is also
  // probed with the block's phase fractions below 0, inside and above 1, and its slacks on either
  // side of them, so that every side's entries are in.
  bool has_pattern() const override { return nknot_ > 0 && ndist_ <= 0 && opt_[cm::kMode] != cm::kReorder; }
  Int pattern(std::vector<std::pair<Int, Int>>& entries) override {
    // Probed at the generic start: a state flashed at the outlet's own composition lacks entries
    // that rows take elsewhere.
    std::vector<double> x(static_cast<std::size_t>(sizes_.nvar));
    generic_start(x);
    std::set<std::pair<Int, Int>> found;
    const Int err = probe(x, found);
    const std::vector<std::string> l = labels();
    if (flashed()) {
      // The flash block's phase fractions, slacks and phase compositions (phase letter, component).
      std::vector<std::size_t> fractions, slacks;
      std::vector<std::tuple<std::size_t, char, Int>> comps;
      for (std::size_t i = 0; i < l.size(); ++i) {
        if (l[i] == "FLASH.VFRAC" || l[i] == "FLASH.WFRAC" || l[i] == "FLASH.LFRAC") fractions.push_back(i);
        if (l[i].rfind("FLASH.SLACK", 0) == 0) slacks.push_back(i);
        for (const char phase : {'V', 'L', 'W'})
          if (l[i].rfind(std::string("FLASH.") + phase + "COMP(", 0) == 0)
            comps.emplace_back(i, phase, std::atoi(l[i].c_str() + 12));
      }
      // A fraction clipped below 0 (or above 1) moves into the sums only where the block's own
      // look-ahead finds no vapour (or no liquid): the outlet below its bubble point (above its
      // dew point) there, with vapour and liquid at one composition (two liquids alike then).
      // Inside, each phase's composition differs from the others', so that no fraction's
      // derivative cancels in a component balance.
      const auto at = [&](const std::string& label) {
        return static_cast<std::size_t>(std::find(l.begin(), l.end(), label) - l.begin());
      };
      const std::size_t t = at("OUT.T"), p = at("OUT.P");
      double bubble = x[t] - 100.0, dew = x[t] + 100.0;
      if (wilson_split(0.0, x[p], bubble)) bubble -= 40.0;
      if (wilson_split(1.0, x[p], dew)) dew += 40.0;
      const struct {
        double fraction, slack, temp;
        bool alike;
      } sides[] = {{-0.5, 0.0, bubble, true},
                   {0.3, 0.0, x[t], false},
                   {0.3, 1.0, x[t], false},
                   {1.5, 2.0, dew, true}};
      for (const auto& [fraction, slack, temp, alike] : sides) {
        std::vector<double> side = x;
        for (std::size_t i : fractions) side[i] = fraction;
        for (std::size_t i : slacks) side[i] = slack;
        side[t] = temp;
        for (const auto& [i, phase, k] : comps) {
          const double apart = phase == 'V' ? 0.3 + 0.1 * k : phase == 'L' ? 0.2 + 0.05 * k : 0.1 + 0.07 * k;
          side[i] = alike && phase != 'W' ? 1.0 / static_cast<double>(out_.size()) : apart;
        }
        std::set<std::pair<Int, Int>> more;
        // A side whose property calls count errors adds nothing: the pattern's count against the
        // sizes shows any entry that leaves out.
        if (probe(side, more) == 0) found.insert(more.begin(), more.end());
      }
    }
    // Each phase: its temperature, its property variables and its composition, by label.
    struct Phase {
      Int temp = 0;
      std::set<Int> properties;
      std::vector<Int> comps;
    };
    std::map<std::string, Phase> phases;
    for (std::size_t i = 0; i < l.size(); ++i) {
      const Int v = static_cast<Int>(i) + 1;
      const std::string& t = l[i];
      for (const std::string p : {"OUT.", "FLASH.V", "FLASH.L", "FLASH.W"}) {
        if (t.rfind(p, 0) != 0) continue;
        const std::string rest = t.substr(p.size());
        Phase& ph = phases[p];
        if (rest == "T" || rest == "TEMP") ph.temp = v;
        if (rest == "H" || rest == "V" || rest == "ENTH" || rest == "MVOL" || rest.rfind("FUGC(", 0) == 0)
          ph.properties.insert(v);
        if (rest.rfind("X(", 0) == 0 || rest.rfind("COMP(", 0) == 0) ph.comps.push_back(v);
      }
    }
    const Int values = CMAP_IDX[CMAP_IDX_KNOT], temps = CMAP_IDX[CMAP_IDX_KNOT_T];
    std::set<std::pair<Int, Int>> added;
    std::set<Int> temperatures;
    for (const auto& [name, ph] : phases)
      if (ph.temp != 0) temperatures.insert(ph.temp);
    const auto reads_temperature = [&](Int r) {
      const auto row = found.lower_bound({r, 0});
      return std::any_of(row, found.lower_bound({r + 1, 0}), [&](const auto& e) { return temperatures.count(e.second) != 0; });
    };
    for (const auto& [r, v] : found) {
      if (v >= temps && v < temps + nknot_)
        for (Int j = 0; j < nknot_; ++j) added.insert({r, values + j}), added.insert({r, temps + j});
      for (const auto& [name, ph] : phases)
        if (ph.properties.count(v) != 0 && reads_temperature(r))
          for (Int c : ph.comps) added.insert({r, c});
    }
    found.insert(added.begin(), added.end());
    entries.assign(found.begin(), found.end());
    return err;
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_CMAPRES(name().data(), x, f, CALL_TABLES, rec[0].data(), rec[1].data(), rec[2].data(), phi[0].data(),
                phi[1].data(), phi[2].data(), kval.data(), dslot.data(), chem.data(), &msg, &msg, &err,
                static_cast<qr_len>(name().size()), kAtomLen, kAtomLen);
    return err;
  }

  Int other_active() const override { return 3 * kLthres + 4 * kLd + kLchem; }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int ld = std::max<Int>(g_p, 1);
    PropertyDerivatives d = derivatives(ld);
    Int err = 0;
    const Int msg = message_unit();
    G_KAV_CMAPRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, CALL_TABLES, rec[0].data(), d.rec[0].data(), &ld,
                  rec[1].data(), d.rec[1].data(), &ld, rec[2].data(), d.rec[2].data(), &ld, phi[0].data(),
                  d.phi[0].data(), &ld, phi[1].data(), d.phi[1].data(), &ld, phi[2].data(), d.phi[2].data(), &ld,
                  kval.data(), d.kval.data(), &ld, dslot.data(), chem.data(), d.chem.data(), &ld, &msg, &msg, &err,
                  static_cast<qr_len>(name().size()), kAtomLen, kAtomLen);
    return err;
  }

  Int report(const double* x, Int unit) override {
    Int err = 0;
    const Int nknot = ndist_ > 0 ? 0 : nknot_;
    std::string in_abbr(kName * kLd, ' '), out_abbr(kName * kLd, ' ');
    KAV_CMAPRPT(name().data(), descr_.data(), x, topt_.data(), &phase_, &nfw_, nin_.data(), nout_.data(),
                in_ids_.data(), out_ids_.data(), mwi_.data(), mwo_.data(), sgi_.data(), sgo_.data(), in_abbr.data(),
                out_abbr.data(), opt_.data(), gen_.data(), in_rows_.data(), targets_.data(), out_rows_.data(),
                sources_.data(), split_var_.data(), atoms_all_.data(), &nknot, rptfmt_.data(), &unit, &err,
                static_cast<qr_len>(name().size()), static_cast<qr_len>(descr_.size()), kName, kName, kAtomLen,
                static_cast<qr_len>(rptfmt_.size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_CMAPJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &kLthres, CALL_TABLES, rec[0].data(),
                rec[1].data(), rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), dslot.data(),
                chem.data(), &kLchem, &msg, &msg, &err, static_cast<qr_len>(name().size()), kAtomLen, kAtomLen);
    return err;
  }

 protected:
  // The outlet's flash block clips its phase fractions at 0 and at their caps: probed with them
  // inside alone, a fraction the solve takes past a clip has no slope in the summation row that
  // then takes its excursion, nor its bound (MVAPF) in the rows the fraction enters, so the
  // structure is probed past the clips as well (kit/clipped_structure.h). The block's lookahead
  // is the second flash switch. (The model's own pattern probes its sides itself.)
  void complete_structure(const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries) override {
    if (!flashed()) return;
    add_clipped_structure(*this, x, flash_block_clipped_fractions(labels(), ""), {&ff2_}, entries);
  }

 private:
  // Wilson's estimate of the temperature at which the outlet's start composition (equal fractions)
  // splits with vapour fraction v at pres, into temp; false (temp unchanged) where there is none.
  bool wilson_split(double v, double pres, double& temp) const {
    Int err = 0;
    double t = temp;
    const std::vector<double> z(out_.size(), 1.0 / static_cast<double>(out_.size()));
    if (!wilson_temperature(topt0_, out_, z, pres, v, t, err) || err != 0) return false;
    temp = t;
    return true;
  }

  // A flashed outlet's start: the outlet's fractions the mapping rows give at the start (a
  // distribution or skewing can make them far from the inlet's), both streams at Wilson's estimate
  // of the temperature that splits them in half, no change of temperature or pressure, and the
  // flash block from the vapour-liquid initialisation flash there. Held at the inlet, the flash then meets its
  // rows with two phases apart rather than at the generic fill, where it falls onto phases alike.
  void start_flash_block(std::vector<double>& x) {
    const std::vector<std::string> l = labels();
    const std::vector<double> generic = x;
    if (!map_outlet(x, l)) return;
    const std::vector<Stream> st = streams();
    const Stream& out = st[1];
    double ignored = 0.0;
    const auto at = [&](Int pos) -> double& {
      return pos >= 1 && pos <= static_cast<Int>(x.size()) ? x[static_cast<std::size_t>(pos - 1)] : ignored;
    };
    std::vector<double> z(out.ids.size());
    // A component the mapping leaves out (distribution code 0) starts at none in the outlet and
    // every phase, as its rows give it: exactly 0, not the rounding of either sign the mapping's
    // solve leaves (a host scales a variable by its start, and one at 1e-18 would weigh nothing in
    // its rows). A trace floor keeps the phases' other fractions off 0.
    double sum = 0.0;
    for (std::size_t i = 0; i < z.size(); ++i) {
      double& v = at(out.comp + static_cast<Int>(i));
      if (!(v > 1e-12)) v = 0.0;
      sum += z[i] = v > 0.0 ? std::max(v, 1e-6) : 0.0;
    }
    if (!(sum > 0.0)) {
      x = generic;
      return;
    }
    for (double& v : z) v /= sum;
    const double p = at(out.pres);
    double t = at(out.temp);
    Int err = 0;
    if (!wilson_temperature(topt0_, out.ids, z, p, 0.5, t, err) || err != 0) return;
    place();
    for (const Stream& s : st) at(s.temp) = t, at(s.pres) = p;
    at(CMAP_IDX[CMAP_IDX_DT]) = 0.0, at(CMAP_IDX[CMAP_IDX_DP]) = 0.0;
    FlashFeed feed;
    feed.ids = out.ids, feed.z = z;
    feed.flow = at(out.flow), feed.t = t, feed.p = p;
    feed.phase = 0, feed.water = nfw_ != 0 ? water_place(out.ids) : 0;
    const FlashBlockStart started = flash_block_start(l, "", topt0_, feed);
    if (started.errors != 0) return;
    for (const auto& [pos, value] : started.slots) at(pos) = value;
    at(out.enth) = started.h, at(out.mvol) = started.v;
    at(CMAP_IDX[CMAP_IDX_OUT_HFLOW]) = at(out.flow) * started.h * hflowfac_;
  }

  // The outlet's place of water (1-based) in its list; 0 where it has none.
  static Int water_place(const std::vector<Int>& ids) {
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (component_name(ids[i]) == "WATER") return static_cast<Int>(i) + 1;
    return 0;
  }

  // The mapping's rows from the inlet to the outlet's fractions, solved at x by Newton's method:
  // the variables of the mass chain (inlet and outlet mass flows and molecular weights, the
  // distribution's and skewing's factors, the outlet's flow and fractions) against the rows that
  // read nothing but them and what the case gives (the inlet, weights, knots, skew temperatures,
  // split fractions). False (x as it was) where they do not square or do not converge.
  bool map_outlet(std::vector<double>& x, const std::vector<std::string>& l) {
    const auto starts = [](const std::string& s, const char* p) { return s.rfind(p, 0) == 0; };
    std::vector<Int> chain;
    std::vector<bool> in_chain(l.size(), false), given(l.size(), false);
    for (std::size_t i = 0; i < l.size(); ++i) {
      const std::string& s = l[i];
      in_chain[i] = s == "MW.IN" || s == "MASS.IN" || starts(s, "CMASS.") || s == "DIST.KEEP" || s == "DIST.REST" ||
                    s == "DIST.NORM" || starts(s, "SKEW.M(") || s == "SKEW.NORM" || s == "MASS.OUT" ||
                    s == "MW.OUT" || s == "OUT.FLOW" || starts(s, "OUT.X(");
      given[i] = starts(s, "IN.") || starts(s, "DIST.W(") || starts(s, "KNOT.") || starts(s, "SKEW.T(") ||
                 starts(s, "SPLIT(");
      if (in_chain[i]) chain.push_back(static_cast<Int>(i) + 1);
    }
    std::set<std::pair<Int, Int>> found;
    probe(x, found);
    std::map<Int, bool> rows;  // row -> reads only the chain and the given
    for (const auto& [r, v] : found) {
      const std::size_t i = static_cast<std::size_t>(v - 1);
      const bool inside = in_chain[i] || given[i];
      auto it = rows.find(r);
      if (it == rows.end())
        rows.emplace(r, inside);
      else
        it->second = it->second && inside;
    }
    std::vector<Int> kept;
    for (const auto& [r, only] : rows) {
      const auto row = found.lower_bound({r, 0});
      const bool reads_chain = std::any_of(row, found.lower_bound({r + 1, 0}), [&](const auto& e) {
        return in_chain[static_cast<std::size_t>(e.second - 1)];
      });
      if (only && reads_chain) kept.push_back(r);
    }
    const std::size_t n = chain.size();
    if (n == 0 || kept.size() != n || n > 100) return false;
    std::vector<double> y = x;
    const Int nv = sizes_.nvar, neq = sizes_.neq, g = static_cast<Int>(n);
    for (int iteration = 0; iteration < 30; ++iteration) {
      std::vector<double> gx(static_cast<std::size_t>(nv * g), 0.0), f(static_cast<std::size_t>(neq)),
          gf(static_cast<std::size_t>(neq * g), 0.0);
      for (std::size_t d = 0; d < n; ++d) gx[static_cast<std::size_t>(chain[d] - 1) * n + d] = 1.0;
      twin(g, y.data(), gx.data(), g, f.data(), gf.data(), g);
      std::vector<double> a(n * n), b(n);
      double worst = 0.0;
      for (std::size_t k = 0; k < n; ++k) {
        const std::size_t r = static_cast<std::size_t>(kept[k] - 1);
        b[k] = -f[r];
        worst = std::max(worst, std::abs(f[r]));
        for (std::size_t d = 0; d < n; ++d) a[k * n + d] = gf[r * n + d];
      }
      if (!std::isfinite(worst)) return false;
      if (worst < 1e-10) {
        x = y;
        return true;
      }
      if (!solve_dense(a, b)) return false;
      for (std::size_t d = 0; d < n; ++d) y[static_cast<std::size_t>(chain[d] - 1)] += b[d];
    }
    return false;
  }

  // a x = b for a square a (row-major) by elimination with partial pivoting, x into b; false where
  // a is singular.
  static bool solve_dense(std::vector<double>& a, std::vector<double>& b) {
    const std::size_t n = b.size();
    for (std::size_t c = 0; c < n; ++c) {
      std::size_t pivot = c;
      for (std::size_t r = c + 1; r < n; ++r)
        if (std::abs(a[r * n + c]) > std::abs(a[pivot * n + c])) pivot = r;
      if (!(std::abs(a[pivot * n + c]) > 1e-300)) return false;
      if (pivot != c) {
        for (std::size_t k = 0; k < n; ++k) std::swap(a[c * n + k], a[pivot * n + k]);
        std::swap(b[c], b[pivot]);
      }
      for (std::size_t r = c + 1; r < n; ++r) {
        const double m = a[r * n + c] / a[c * n + c];
        if (m == 0.0) continue;
        for (std::size_t k = c; k < n; ++k) a[r * n + k] -= m * a[c * n + k];
        b[r] -= m * b[c];
      }
    }
    for (std::size_t c = n; c-- > 0;) {
      double v = b[c];
      for (std::size_t k = c + 1; k < n; ++k) v -= a[c * n + k] * b[k];
      b[c] = v / a[c * n + c];
    }
    return true;
  }

  // The twin's nonzeros at x, as (row, variable); returns the errors the twin counted.
  Int probe(const std::vector<double>& x, std::set<std::pair<Int, Int>>& found) {
    const Int n = sizes_.nvar, m = sizes_.neq;
    Int err = 0;
    for (Int first = 0; first < n; first += 100) {
      const Int g = std::min<Int>(100, n - first);
      std::vector<double> gx(static_cast<std::size_t>(n * g), 0.0), f(static_cast<std::size_t>(m)),
          gf(static_cast<std::size_t>(m * g), 0.0);
      for (Int d = 0; d < g; ++d) gx[static_cast<std::size_t>((first + d) * g + d)] = 1.0;
      err += twin(g, x.data(), gx.data(), g, f.data(), gf.data(), g);
      for (Int r = 0; r < m; ++r)
        for (Int d = 0; d < g; ++d)
          if (gf[static_cast<std::size_t>(r * g + d)] != 0.0) found.insert({r + 1, first + d + 1});
    }
    return err;
  }

  void lists(const std::vector<Int>& in, const std::vector<Int>& out) {
    in_ = in, out_ = out;
    nin_ = {static_cast<Int>(in_.size()), 0};
    nout_ = {static_cast<Int>(out_.size()), 0};
    in_ids_.assign(kLd, 0), out_ids_ = in_ids_;
    std::copy(in_.begin(), in_.end(), in_ids_.begin());
    std::copy(out_.begin(), out_.end(), out_ids_.begin());
  }

  // The host's arrays of a configuration, empty, and the view the configuration's checks fill.
  cm::Configuration arrays() {
    topt_.assign(2 * CMAP_TOPT_STRIDE, 0);
    std::fill(topt_.begin(), topt_.begin() + CMAP_TOPT_STRIDE, -1);
    in_ids_.resize(kLd, 0), out_ids_.resize(kLd, 0);  // the lists, where the words gave them
    for (auto* v : {&mwi_, &mwo_, &sgi_, &sgo_, &tbi_, &tbo_}) v->assign(kLd, 0.0);
    ai_.assign(5 * kLd, 0.0), ao_ = ai_, aw_.assign(5, 0.0);
    in_rows_.assign(kLd + 1, 1), out_rows_ = in_rows_;
    targets_.assign(kSlots, 0), sources_ = targets_, split_var_ = targets_;
    split_start_.assign(kLd, 0), relfac_.assign(kLd, 1);
    atoms_.assign(kAtomLen * kLd, ' '), atoms_all_.assign(kAtomLen, ' ');
    in_names_.assign(kName * kLd, ' '), out_names_.assign(kName * kLd, ' ');
    slot_in_.assign(kSlots, 0), slot_out_ = slot_in_;
    in_name_.assign(kName, ' '), out_name_.assign(kName, ' ');
    cm::Configuration cf;
    cf.ld = ld_, cf.max_slots = slots_;
    cf.thermo_opt = topt_.data(), cf.phase = &phase_, cf.nfw = &nfw_, cf.thermchk = &thermchk_;
    cf.ncin = &ncin_, cf.ncout = &ncout_, cf.in_ids = in_ids_.data(), cf.out_ids = out_ids_.data();
    cf.mw_in = mwi_.data(), cf.mw_out = mwo_.data(), cf.sg_in = sgi_.data(), cf.sg_out = sgo_.data();
    cf.tb_in = tbi_.data(), cf.tb_out = tbo_.data(), cf.atoms_in = ai_.data(), cf.atoms_out = ao_.data();
    cf.atomic_weights = aw_.data();
    cf.in_names = in_names_.data(), cf.in_names_len = kName;
    cf.out_names = out_names_.data(), cf.out_names_len = kName;
    cf.cmap_opt = opt_.data(), cf.gen_opt = gen_.data();
    cf.in_rows = in_rows_.data(), cf.targets = targets_.data(), cf.split_start = split_start_.data();
    cf.out_rows = out_rows_.data(), cf.sources = sources_.data(), cf.split_var = split_var_.data();
    cf.relfac = relfac_.data();
    cf.atoms = atoms_.data(), cf.atoms_len = kAtomLen, cf.atoms_all = atoms_all_.data(), cf.atoms_all_len = kAtomLen;
    cf.massfac = &massfac_, cf.hflowfac = &hflowfac_;
    cf.slot_in = slot_in_.data(), cf.slot_out = slot_out_.data();
    cf.in_name = in_name_.data(), cf.in_name_len = kName, cf.out_name = out_name_.data(), cf.out_name_len = kName;
    cf.nvar = &words_sizes_.nvar, cf.neq = &words_sizes_.neq, cf.nnz = &words_sizes_.nnz, cf.extra = &zero_;
    return cf;
  }

  // The words state what a file's statements state, into the same arrays; the reader's checks of
  // those statements and all that follows them are the configuration's own (cmap_configuration.h),
  // run here as the reader runs them, with its boxes and counted errors.
  void configure(const DeclaredWords& w, Int& errors) {
    const Options& o = w.options();
    const std::vector<Int> in = o.has("IN") ? component_ids(o, "IN") : std::vector<Int>{1, 2, 3};
    const std::vector<Int> out = o.has("OUT") ? component_ids(o, "OUT") : in;
    if (in.empty() || out.empty() || in.size() > kLd || out.size() > kLd)
      throw OptionError("options IN and OUT: 1 to " + std::to_string(kLd) + " components a list");
    const std::vector<Int> calc = w.integers("CALC");
    if (calc.size() > 8) throw OptionError("option CALC: at most 8 switches, CMAP_OPT words 1 to 8");
    const std::vector<Int> norel = o.has("NOREL") ? component_ids(o, "NOREL") : std::vector<Int>{};
    std::vector<std::vector<Int>> slots;
    if (o.has("SLOTS"))
      for (const auto& r : component_rows(o, "SLOTS")) {
        if (r.size() != 2) throw OptionError("option SLOTS: pairs of identifiers (inlet, outlet)");
        slots.push_back(r);
      }
    const Int water = free_water_word(o, "NFW", out);
    phase_ = w.integer("PHASE");
    lists(in, out);
    const cm::Configuration cf = arrays();
    ncin_ = nin_[0], ncout_ = nout_[0];
    opt_[cm::kMode] = w.integer("MODE");
    for (std::size_t i = 0; i < calc.size(); ++i) opt_[i + 1] = calc[i];
    opt_[cm::kDiff] = w.flag("DIFF") ? 1 : 0;
    cm::Statements st;
    st.default_mapping = w.flag("DEFAULT");
    nfw_ = water > 0 ? 1 : 0;  // the switch: the thermodynamic check makes it water's place
    put_text(rptfmt_, o.text("FORMAT", "FULL"));  // any text, as a file's REPORT FORMAT
    put_text(descr_, "Component mapper " + name());
    for (Int i = 0; i < ncin_; ++i) put_name(in_names_, i, in[static_cast<std::size_t>(i)]);
    for (Int i = 0; i < ncout_; ++i) put_name(out_names_, i, out[static_cast<std::size_t>(i)]);

    Int err = 0;
    const Int msg = message_unit();
    streams::ConfigReader r(name().data(), static_cast<qr_len>(name().size()), msg, err);
    if (err == 0) r.repeats(in_names_.data(), kName, ncin_, in_ids_.data(), 2);
    if (err == 0) r.repeats(out_names_.data(), kName, ncout_, out_ids_.data(), 2);
    for (Int id : norel) cm::no_relative_factor(r, cf, component_name(id), id);
    bool full = false;
    for (const auto& pair : slots)
      if (!full) full = !cm::add_slot(r, cf, st, pair[0], pair[1]);
    if (!full) cm::finish(r, name().data(), static_cast<qr_len>(name().size()), cf, st, msg, err);
    errors += err;
    copy_inlet_record();
  }

  void read(const Config& c, Int& errors) {
    const Int ntopt = CMAP_TOPT_STRIDE, nopt = kNopt, extra = 0, msg = message_unit();
    arrays();
    std::string kvl(80, ' '), namelist(kName * kSlots, ' ');
    Int err = 0;
    Sizes r;
    KAV_CMAPCFG(c.folder.data(), name().data(), descr_.data(), &ld_, &slots_, &nopt, &ntopt, topt_.data(), &phase_,
                &nfw_, &thermchk_, &ff2_, kvl.data(), &ncin_, &ncout_, in_ids_.data(), out_ids_.data(), mwi_.data(),
                mwo_.data(), sgi_.data(), sgo_.data(), tbi_.data(), tbo_.data(), ai_.data(), ao_.data(), aw_.data(),
                in_names_.data(), out_names_.data(), opt_.data(), gen_.data(), in_rows_.data(), targets_.data(),
                split_start_.data(), out_rows_.data(), sources_.data(), split_var_.data(), relfac_.data(),
                atoms_.data(), atoms_all_.data(), &massfac_, &hflowfac_, namelist.data(), slot_in_.data(),
                slot_out_.data(), in_name_.data(), out_name_.data(), rptfmt_.data(), &r.nvar, &r.neq, &r.nnz, &extra,
                &msg, &err, static_cast<qr_len>(c.folder.size()), static_cast<qr_len>(name().size()),
                static_cast<qr_len>(descr_.size()), 80, kName, kName, kAtomLen, kAtomLen, kName, kName, kName,
                static_cast<qr_len>(rptfmt_.size()));
    errors += err;
    reader_ = r;
    if (ncin_ < 1 || ncout_ < 1) throw OptionError("the configuration file names no inlet or no outlet components");
    const std::vector<Int> in(in_ids_.begin(), in_ids_.begin() + std::min<Int>(ncin_, kLd)),
        out(out_ids_.begin(), out_ids_.begin() + std::min<Int>(ncout_, kLd));
    lists(in, out);
    copy_inlet_record();
  }

  // The mixed inlet's record is the outlet's (no inlet-mixing block of its own options).
  void copy_inlet_record() {
    std::copy(topt_.begin(), topt_.begin() + CMAP_TOPT_STRIDE, topt_.begin() + CMAP_TOPT_STRIDE);
    topt0_.assign(topt_.begin(), topt_.begin() + CMAP_TOPT_STRIDE);
    by_outlet_ = {out_rows_.data(), sources_.data(), split_var_.data()};
  }

  // A component's name into a name list, as a file names it.
  static void put_name(std::string& list, Int i, Int id) {
    const std::string n = component_name(id);
    list.replace(static_cast<std::size_t>(i * kName), std::min<std::size_t>(n.size(), kName),
                 n.substr(0, std::min<std::size_t>(n.size(), kName)));
  }

  bool flashed() const { return KAV_ISFLASH(&phase_, &nfw_, &zero_) != 0; }

  void place() const {
    Int next = 0;
    KAV_CMAPIDX(&next, &nss_, &zero_, nin_.data(), nout_.data(), nin_.data(), in_ids_.data(), &ld_, gen_.data(),
                const_cast<Int*>(topt_.data()), &phase_, &nfw_, &zero_, &zero_, opt_.data(), atoms_all_.data(),
                &ndist_, &nknot_, kAtomLen);
  }

  // The model's own variables: inlet and outlet masses, the case block, energy, heat streams and
  // the property blocks.
  void own_labels(std::vector<std::string>& l) const {
    place();
    const Int* w = CMAP_IDX;
    auto set = [&](Int word, Int count, const std::string& text, bool numbered = true) {
      for (Int i = 0; i < count; ++i)
        set_label(l, w[word] + i, numbered ? text + "(" + std::to_string(i + 1) + ")" : text);
    };
    auto per_comp = [&](Int word, const std::vector<Int>& ids, const std::string& text) {
      for (std::size_t i = 0; i < ids.size(); ++i) set_label(l, w[word] + static_cast<Int>(i), text + "(" + component_name(ids[i]) + ")");
    };
    set(CMAP_IDX_OUT_MASS, 1, "MASS.OUT", false);
    if (opt_[cm::kMode] == cm::kReorder) return;
    set(CMAP_IDX_IN_MASS, 1, "MASS.IN", false);
    set(CMAP_IDX_IN_MW, 1, "MW.IN", false);
    per_comp(CMAP_IDX_IN_CMASS, in_, "CMASS.IN");
    set(CMAP_IDX_IN_HFLOW, 1, "HIN", false);
    set(CMAP_IDX_OUT_HFLOW, 1, "HOUT", false);
    set(CMAP_IDX_QAPP, 1, "Q", false);
    set(CMAP_IDX_DT, 1, "DT", false);
    set(CMAP_IDX_DP, 1, "DP", false);
    set(CMAP_IDX_OUT_MW, 1, "MW.OUT", false);
    per_comp(CMAP_IDX_OUT_CMASS, out_, "CMASS.OUT");
    set(CMAP_IDX_HEAT_IN, gen_[GEN_OPT_INLET_HEAT], "Q_IN");
    if (gen_[GEN_OPT_INLET_HEAT] > 0 && gen_[GEN_OPT_OUTLET_HEAT] > 0) set(CMAP_IDX_HEAT_BOTH, 1, "Q_NET", false);
    if (gen_[GEN_OPT_OUTLET_HEAT] > 0) set(CMAP_IDX_HEAT_OUT, 1, "Q_OUT", false);
    if (ndist_ > 0) {
      set(CMAP_IDX_DIST_KEEP, 1, "DIST.KEEP", false);
      set(CMAP_IDX_DIST_REST, 1, "DIST.REST", false);
      for (Int i = 1; i <= ndist_; ++i) set_label(l, w[CMAP_IDX_DIST_REST] + i, "DIST.W(" + std::to_string(i) + ")");
      set(CMAP_IDX_DIST_NORM, 1, "DIST.NORM", false);
    } else if (nknot_ > 0) {
      set(CMAP_IDX_KNOT, nknot_, "KNOT.V");
      set(CMAP_IDX_KNOT_T, nknot_, "KNOT.T");
      set(CMAP_IDX_SKEW_T, nout_[0], "SKEW.T");
      set(CMAP_IDX_SKEW_M, nout_[0], "SKEW.M");
      set(CMAP_IDX_KNOT_NORM, 1, "SKEW.NORM", false);
    } else {
      set(CMAP_IDX_SPLIT, opt_[cm::kNSplit], "SPLIT");
    }
    const Int m = nout_[0], w1 = opt_[cm::kRelW], w6 = opt_[cm::kAtom];
    const struct {
      int word, opt;
      Int len;
      const char* text;
    } blocks[] = {{CMAP_IDX_REL_W, cm::kRelW, w1, "RELW"},   {CMAP_IDX_W_OVER_MW, cm::kRelM, m, "WOVERMW"},
                  {CMAP_IDX_REL_M, cm::kRelM, w1, "RELM"},   {CMAP_IDX_CALC_MW, cm::kMW, m, "MW"},
                  {CMAP_IDX_CALC_SG, cm::kSG, m, "SG"},      {CMAP_IDX_REL_V, cm::kRelV, w1, "RELV"},
                  {CMAP_IDX_MABP, cm::kMABP, m, "MABP"},     {CMAP_IDX_VABP, cm::kVABP, m, "VABP"},
                  {CMAP_IDX_ATOM, cm::kAtom, w6, "ATOM"}};
    for (const auto& b : blocks)
      if (opt_[b.opt] > 0) set(b.word, b.len, b.text);
  }

  Stream stream(const std::string& name, bool inlet, Int first, const std::vector<Int>& ids, Int phase) const {
    Stream st;
    st.name = name, st.inlet = inlet, st.substream = 1, st.phase = phase;
    st.flow = first, st.temp = first + 1, st.pres = first + 2, st.enth = first + 3, st.mvol = first + 4;
    st.comp = first + 5;
    st.ids = ids;
    return st;
  }

  Int nss_ = 1, zero_ = 0, ld_ = kLd, slots_ = kSlots, phase_ = 1, nfw_ = 0, ndist_ = 0, nknot_ = 0, inphase_ = 1;
  Int ncin_ = 0, ncout_ = 0;
  qr_logical ff1_ = 0, ff2_ = -1, thermchk_ = 0;
  double massfac_ = 1.0, hflowfac_ = 1.0;
  std::vector<Int> in_, out_, nin_, nout_, in_ids_, out_ids_, opt_, gen_, topt_, topt0_, dist_, relfac_;
  std::vector<Int> slot_in_, slot_out_, in_rows_, targets_, split_start_, out_rows_, sources_, split_var_;
  std::vector<double> mwi_, mwo_, sgi_, sgo_, tbi_, tbo_, ai_, ao_, aw_;
  std::string atoms_, atoms_all_;
  cm::ByOutlet by_outlet_;
  std::string descr_ = std::string(80, ' '), rptfmt_ = std::string(8, ' '), in_names_, out_names_, in_name_, out_name_;
  Sizes sizes_, words_sizes_;
  std::optional<Sizes> reader_;
};

#undef CALL_TABLES

}  // namespace

std::unique_ptr<Instance> make_cmap(const Config& c, Int& errors) {
  return models::make_counting_block_refusals<ComponentMapper>(errors, c, errors);
}

}  // namespace qrorb::kit
