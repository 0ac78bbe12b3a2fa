// The stream mixer's instance. Configured from its file MIXER.CFG through its reader when a
// folder is given, otherwise from option words; the host's stream tables in both cases.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// mixer_reference.cpp, printed by qrorb-run's "reference MIXER" and in docs/models/mixer.md.
#include <algorithm>
#include <cstring>

#include "flashent/block.h"
#include "framework/general_options.h"
#include "kit/component_words.h"
#include "kit/families.h"
#include "kit/free_water_word.h"
#include "kit/phase_code_word.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "kit/unit_words.h"
#include "models/common/block_refusals.h"
#include "models/streams/mixer_internal.h"
#include "models/streams/stream_twins.h"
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
    const auto class_words = o.has("CLASS") ? o.texts("CLASS") : std::vector<std::string>{"MIXED"};
    nss_ = static_cast<Int>(class_words.size());
    ssrec_ = stream_class(class_words);
    ldc_ = std::max<Int>(o.integer("LDC", 20), 1);
    maxin_ = std::max<Int>(o.integer("MAXIN", 10), 1);
    t_ = StreamTables(nss_, ldc_, maxin_ + 1);
    gen_.assign(kMixerNopt, 0);
    topt_.assign(KAV_THERMO_OPT_WORDS, -1);
    descr_.assign(80, ' ');
    cnames_.assign(32 * static_cast<std::size_t>(ldc_), ' ');
    kvl_.assign(80, ' ');
    rptfmt_.assign(8, ' ');
    if (!c.folder.empty()) {
      read(c, errors);
      host_words(o);
    } else {
      configure(o);
      host_words(o);
      ncdef_ = t_.count(1, outlet());  // the report names the outlet's components
    }
    size_work(kMixerLthres, ldc_, kMixerLchem);
    KAV_MIXERNMZ(gen_.data(), topt_.data(), &phase_, &nfw_, &chem_, &chem_rec_, &nss_, &ssrec_, &nin_, &maxin_,
                 t_.ncomp.data(), t_.ids.data(), &ldc_, &volunit_, &compact_, &outopt_, &sizes_.nvar, &sizes_.neq,
                 &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }
  std::optional<Sizes> reader_sizes() const override { return reader_; }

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
    const Int* g = gen_.data();
    const Int modes[6] = {g[GEN_OPT_LIQ_IN_VAP], g[GEN_OPT_WAT_IN_VAP], g[GEN_OPT_SALT_IN_VAP],
                          g[GEN_OPT_VAP_IN_LIQ], g[GEN_OPT_WAT_IN_LIQ], g[GEN_OPT_SALT_DEST]};
    const flashent::Config block = flashent::configure(nss_, outlet_counts(), phase_, nfw_, chem_, g, 1, volunit_,
                                                       modes, -1, chem_rec_);
    std::vector<std::vector<Int>> lists;
    for (Int k = 1; k <= nss_; ++k) lists.push_back(t_.of(k, outlet()));
    label_flash_block(l, t_.count(1, outlet()), [&] { last_position(); }, {&block, &lists});
    fill_unnamed(l);
    return l;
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
      s.phase = k == 1 ? (flashed ? 0 : (phase_ > 0 ? 1 : 2)) : 2;  // the record its property call fills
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
    return out;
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

  void configure(const Options& o) {
    nin_ = std::clamp<Int>(o.integer("NIN", 2), 0, maxin_);
    const auto lists = o.has("LISTS") ? component_rows(o, "LISTS") : std::vector<std::vector<Int>>{};
    for (Int j = 1; j <= nin_ + 1; ++j) {
      const std::size_t row = static_cast<std::size_t>(j - 1);
      std::vector<Int> ids{1, 2, 3};
      if (o.has("LISTS")) ids = row < lists.size() ? lists[row] : std::vector<Int>{};
      // As the reader refuses a stream without components: there is nothing to size or mix.
      if (ids.empty())
        throw OptionError("option LISTS: the components for " +
                          (j == nin_ + 1 ? std::string("the outlet stream") : "inlet stream " + std::to_string(j)) +
                          " have not been specified");
      check_stream_list("LISTS", ids, ldc_);
      t_.set(1, j == nin_ + 1 ? outlet() : j, ids);
    }
    refuse_unbalanced(1, "LISTS");
    phase_ = phase_code_word(o, "PHASE", 1);
    hbal_ = o.integer("HBAL", -1);
    nfw_ = free_water_word(o, "NFW", t_.of(1, outlet()));
    gen_[GEN_OPT_CLIPPED] = o.integer("EXTENDED", 0);
    gen_[GEN_OPT_INLET_HEAT] = o.integer("HEATIN", 0);
    gen_[GEN_OPT_OUTLET_HEAT] = o.integer("HEATOUT", 0);
    gen_[GEN_OPT_EQUAL_PRESSURE] = o.integer("EQUALP", 0);
    gen_[GEN_OPT_STD_VOLUME] = o.integer("STDVOL", 0);
    const double eps = o.real("SMOOTHING", 0.5);
    std::memcpy(&gen_[GEN_OPT_PMIN_SMOOTHING], &eps, sizeof eps);
    massfac_ = o.real("MASSFAC", 1.0);
    volfac_ = o.real("VOLFAC", 1.0);
    dutyfac_ = o.real("DUTYFAC", 1e-3);
    // The report names the flows' units: a name the registry lacks, or a unit of another class, is
    // refused, as the reader boxes it.
    massunit_ = unit_word_like(o, "MASSUNIT", "LB/H", "LB/H");
    if (o.has("VOLUNIT")) volunit_ = unit_word_like(o, "VOLUNIT", "", "CFM");
    // The range is the outlet's: its flash block counts and places with it.
    const auto [first, last] = distributing_range(o, t_.count(1, outlet()));
    topt_ = internal_thermo_options(first, last, t_.count(1, outlet()), phase_, nfw_);
    const std::string title = o.text("TITLE", "Mixer " + name()).substr(0, descr_.size());
    descr_.replace(0, title.size(), title);
    const std::string format = o.text("FORMAT", "FULL").substr(0, rptfmt_.size());
    rptfmt_.replace(0, format.size(), format);
    const std::string kvl = o.text("KVL", "").substr(0, kvl_.size());
    kvl_.replace(0, kvl.size(), kvl);
    gen_[GEN_OPT_TRACE_LEVEL] = o.integer("TRACE", 0);
  }

  // The host's words in both forms: the class's further substreams, the solid and the compact form.
  void host_words(const Options& o) {
    if (o.has("LISTS2") && nss_ >= 2) {
      const auto rows = component_rows(o, "LISTS2");
      for (Int j = 1; j <= nin_ + 1; ++j) {
        const std::size_t row = static_cast<std::size_t>(j - 1);
        const std::vector<Int> ids = row < rows.size() ? rows[row] : std::vector<Int>{};
        check_stream_list("LISTS2", ids, ldc_);
        t_.set(2, j == nin_ + 1 ? outlet() : j, ids);
      }
      refuse_unbalanced(2, "LISTS2");
    }
    if (o.has("SOLID")) t_.set(nss_ + 1, outlet(), o.integers("SOLID"));
    if (o.has("COMPACT")) compact_ = o.integer("COMPACT");
  }

  // The rows balance each outlet component against the inlets' of its identifier: an inlet
  // component the outlet of its substream lacks would leave the balances with its flow. Refused,
  // as the reader refuses it.
  void refuse_unbalanced(Int k, const std::string& word) const {
    std::vector<std::vector<Int>> inlets;
    for (Int j = 1; j <= nin_; ++j) inlets.push_back(t_.of(k, j));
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
};

}  // namespace

std::unique_ptr<Instance> make_mixer(const Config& c, Int& errors) {
  return models::make_counting_block_refusals<Mixer>(errors, c, errors);
}

}  // namespace qrorb::kit
