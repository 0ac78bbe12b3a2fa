// The component mapper's instance (one "MIXED" substream), configured from its file CMAP1.cfg
// through its reader when a folder is given (the host words NDIST, DIST, NKNOT, HEAT, HEATIN,
// HEATOUT and INPHASE apply then too), otherwise from option words.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// cmap_reference.cpp, printed by qrorb-run's "reference CMAP" and in docs/models/cmap.md.
// Streams: the inlet "IN" and the outlet "OUT". The mapper conserves mass; its apparent heat "Q"
// closes the energy balance.
#include <algorithm>

#include "kit/families.h"
#include "kit/free_water_word.h"
#include "kit/phase_code_word.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "models/common/block_refusals.h"
#include "models/components/cmap_atoms.h"
#include "models/components/cmap_internal.h"
#include "models/components/cmap_mapping.h"
#include "models/components/cmap_options.h"
#include "qrorb/components.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {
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
    const Options& o = c.options;
    gen_.assign(kNopt, 0);
    opt_.assign(CMAP_OPT_WORDS, 0);
    if (!c.folder.empty())
      read(c, errors);
    else
      configure(o, errors);
    ndist_ = o.integer("NDIST", 0);
    nknot_ = o.integer("NKNOT", 0);
    dist_.assign(kLd, 0);
    if (o.has("DIST")) {
      const auto d = o.integers("DIST");
      std::copy_n(d.begin(), std::min<std::size_t>(d.size(), kLd), dist_.begin());
    }
    if (o.has("HEAT")) gen_[GEN_OPT_CLIPPED] = o.integer("HEAT");
    if (o.has("HEATIN")) gen_[GEN_OPT_INLET_HEAT] = o.integer("HEATIN");
    if (o.has("HEATOUT")) gen_[GEN_OPT_OUTLET_HEAT] = o.integer("HEATOUT");
    inphase_ = o.integer("INPHASE", 1);
    // The reader sizes the file alone: host counts and heat streams make other sizes.
    for (const char* word : {"NDIST", "NKNOT", "HEAT", "HEATIN", "HEATOUT"})
      if (o.has(word)) reader_.reset();
    size_work(kLthres, kLd, kLchem);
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

  // Values near 0.6 (not all equal, so no smooth minimum sits on its kink), then the streams at a vapour state with equal fractions, split fractions sharing each
  // inlet equally, rising knots and skew temperatures inside them.
  void start(std::vector<double>& x) override {
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.6 + 0.013 * static_cast<double>(i % 7);
    auto put = [&](Int pos, double v) {
      if (pos >= 1 && pos <= static_cast<Int>(x.size())) x[static_cast<std::size_t>(pos - 1)] = v;
    };
    for (const Stream& st : streams()) {
      const double state[5] = {10.0, 300.0, 50.0, -40000.0, 100.0};
      for (Int i = 0; i < 5; ++i) put(st.flow + i, state[i]);
      for (std::size_t i = 0; i < st.ids.size(); ++i)
        put(st.comp + static_cast<Int>(i), 1.0 / static_cast<double>(st.ids.size()));
    }
    place();
    const Int* w = CMAP_IDX;
    if (opt_[cm::kMode] == cm::kReorder) return;
    put(w[CMAP_IDX_IN_HFLOW], -390000.0 * hflowfac_);
    put(w[CMAP_IDX_OUT_HFLOW], -390000.0 * hflowfac_);
    for (Int i = 1; i <= nin_[0]; ++i) {
      const Int s = split_start_[static_cast<std::size_t>(i - 1)], n = in_rows_[static_cast<std::size_t>(i)] - in_rows_[static_cast<std::size_t>(i - 1)];
      for (Int t = 0; s > 0 && ndist_ <= 0 && nknot_ <= 0 && t < n; ++t) put(w[CMAP_IDX_SPLIT] + s - 1 + t, 1.0 / static_cast<double>(n));
    }
    if (ndist_ > 0 || nknot_ <= 0) return;
    for (Int j = 0; j < nknot_; ++j) put(w[CMAP_IDX_KNOT] + j, 1.0 + 0.1 * static_cast<double>(j)), put(w[CMAP_IDX_KNOT_T] + j, 300.0 + 20.0 * static_cast<double>(j));
    for (Int k = 0; k < nout_[0]; ++k) put(w[CMAP_IDX_SKEW_T] + k, 293.0 + 15.0 * static_cast<double>(k));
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

 private:
  void lists(const std::vector<Int>& in, const std::vector<Int>& out) {
    in_ = in, out_ = out;
    nin_ = {static_cast<Int>(in_.size()), 0};
    nout_ = {static_cast<Int>(out_.size()), 0};
    in_ids_.assign(kLd, 0), out_ids_ = in_ids_;
    std::copy(in_.begin(), in_.end(), in_ids_.begin());
    std::copy(out_.begin(), out_.end(), out_ids_.begin());
  }

  void configure(const Options& o, Int& errors) {
    const auto in = o.has("IN") ? o.integers("IN") : std::vector<Int>{1, 2, 3};
    const auto out = o.has("OUT") ? o.integers("OUT") : in;
    if (in.empty() || out.empty() || in.size() > kLd || out.size() > kLd)
      throw OptionError("options IN and OUT: 1 to " + std::to_string(kLd) + " components a list");
    lists(in, out);
    opt_[cm::kMode] = o.integer("MODE", 2);
    if (o.has("CALC")) {
      const auto calc = o.integers("CALC");
      for (std::size_t i = 0; i < calc.size() && i < 8; ++i) opt_[i + 1] = calc[i];
    }
    opt_[cm::kDiff] = o.integer("DIFF", 0);
    cm::apply_option_rules(opt_.data(), true);
    phase_ = phase_code_word(o, "PHASE", 1);
    nfw_ = free_water_word(o, "NFW", out_);
    massfac_ = o.real("MASSFAC", 1.0);
    hflowfac_ = o.real("HFLOWFAC", 1.0);
    put_text(rptfmt_, o.text("FORMAT", "FULL"));
    put_text(descr_, "Component mapper " + name());
    const std::vector<Int> topt = default_thermo_options(1, nout_[0]);
    topt_.assign(2 * CMAP_TOPT_STRIDE, 0);
    std::copy(topt.begin(), topt.end(), topt_.begin());
    std::copy(topt.begin(), topt.end(), topt_.begin() + CMAP_TOPT_STRIDE);
    // A flashed outlet's equilibrium rows need the fugacity coefficients (the level a reader's
    // thermodynamic check gives a phase code with equilibrium).
    if (flashed()) topt_[THERMO_OPT_LEVEL - 1] = topt_[CMAP_TOPT_STRIDE + THERMO_OPT_LEVEL - 1] = 4;
    topt0_ = topt;
    tables(o, errors);
    data(errors);
  }

  void read(const Config& c, Int& errors) {
    const Int ntopt = CMAP_TOPT_STRIDE, nopt = kNopt, extra = 0, msg = message_unit();
    topt_.assign(2 * CMAP_TOPT_STRIDE, 0);
    std::vector<Int> in(kLd, 0), out(kLd, 0), slot_in(kSlots, 0), slot_out(kSlots, 0);
    for (auto* v : {&mwi_, &mwo_, &sgi_, &sgo_, &tbi_, &tbo_}) v->assign(kLd, 0.0);
    ai_.assign(5 * kLd, 0.0), ao_ = ai_, aw_.assign(5, 0.0);
    in_rows_.assign(kLd + 1, 1), out_rows_ = in_rows_;
    targets_.assign(kSlots, 0), sources_ = targets_, split_var_ = targets_;
    split_start_.assign(kLd, 0), relfac_.assign(kLd, 1);
    atoms_.assign(kAtomLen * kLd, ' '), atoms_all_.assign(kAtomLen, ' ');
    std::string kvl(80, ' '), in_names(kName * kLd, ' '), namelist(kName * kSlots, ' '), in_name(kName, ' '),
        out_name(kName, ' ');
    out_names_.assign(kName * kLd, ' ');
    qr_logical thermchk = 0;
    Int ncin = 0, ncout = 0, err = 0;
    Sizes r;
    KAV_CMAPCFG(c.folder.data(), name().data(), descr_.data(), &ld_, &slots_, &nopt, &ntopt, topt_.data(), &phase_,
                &nfw_, &thermchk, &ff2_, kvl.data(), &ncin, &ncout, in.data(), out.data(), mwi_.data(), mwo_.data(),
                sgi_.data(), sgo_.data(), tbi_.data(), tbo_.data(), ai_.data(), ao_.data(), aw_.data(),
                in_names.data(), out_names_.data(), opt_.data(), gen_.data(), in_rows_.data(), targets_.data(),
                split_start_.data(), out_rows_.data(), sources_.data(), split_var_.data(), relfac_.data(),
                atoms_.data(), atoms_all_.data(), &massfac_, &hflowfac_, namelist.data(), slot_in.data(),
                slot_out.data(), in_name.data(), out_name.data(), rptfmt_.data(), &r.nvar, &r.neq, &r.nnz, &extra,
                &msg, &err, static_cast<qr_len>(c.folder.size()), static_cast<qr_len>(name().size()),
                static_cast<qr_len>(descr_.size()), 80, kName, kName, kAtomLen, kAtomLen, kName, kName, kName,
                static_cast<qr_len>(rptfmt_.size()));
    errors += err;
    reader_ = r;
    if (ncin < 1 || ncout < 1) throw OptionError("the configuration file names no inlet or no outlet components");
    lists(std::vector<Int>(in.begin(), in.begin() + std::min<Int>(ncin, kLd)),
          std::vector<Int>(out.begin(), out.begin() + std::min<Int>(ncout, kLd)));
    std::copy(topt_.begin(), topt_.begin() + CMAP_TOPT_STRIDE, topt_.begin() + CMAP_TOPT_STRIDE);
    topt0_.assign(topt_.begin(), topt_.begin() + CMAP_TOPT_STRIDE);
    by_outlet_ = {out_rows_.data(), sources_.data(), split_var_.data()};
  }

  // Slots from the option words, then the tables, the atom-presence texts and the relative factors.
  void tables(const Options& o, Int& errors) {
    in_slots_.assign(kSlots, 0), out_slots_ = in_slots_;
    cm::Slots s{in_slots_.data(), out_slots_.data(), 0, kSlots};
    if (o.has("SLOTS"))
      for (const auto& r : o.integer_table("SLOTS")) {
        if (r.size() != 2 || s.count >= kSlots) throw OptionError("option SLOTS: pairs of identifiers");
        s.in[s.count] = r[0], s.out[s.count] = r[1];
        ++s.count;
      }
    const cm::Lists lists{nin_[0], nout_[0], in_ids_.data(), out_ids_.data()};
    cm::slots_to_positions(s, lists, [&](bool, qr_int) { return ++errors, true; });
    if (o.integer("DEFAULT", 1) != 0 && !cm::add_default_slots(s, lists)) ++errors;
    in_rows_.assign(kLd + 1, 1), out_rows_ = in_rows_;
    targets_.assign(kSlots, 0), sources_ = targets_, split_var_ = targets_;
    split_start_.assign(kLd, 0);
    cm::build_tables(s, lists, {in_rows_.data(), targets_.data(), split_start_.data()},
                     {out_rows_.data(), sources_.data(), split_var_.data()}, opt_.data());
    relfac_.assign(kLd, 1);
    if (o.has("NOREL"))
      for (Int id : o.integers("NOREL")) {
        const auto it = std::find(out_.begin(), out_.end(), id);
        if (it != out_.end()) relfac_[static_cast<std::size_t>(it - out_.begin())] = 0;
      }
    by_outlet_ = {out_rows_.data(), sources_.data(), split_var_.data()};
  }

  void data(Int& errors) {
    for (auto* v : {&mwi_, &mwo_, &sgi_, &sgo_, &tbi_, &tbo_}) v->assign(kLd, 0.0);
    ai_.assign(5 * kLd, 0.0), ao_ = ai_, aw_.assign(5, 0.0);
    cm::component_data(nin_[0], in_ids_.data(), mwi_.data(), sgi_.data(), tbi_.data(), ai_.data(), errors);
    cm::component_data(nout_[0], out_ids_.data(), mwo_.data(), sgo_.data(), tbo_.data(), ao_.data(), errors);
    KAV_GETATOM(aw_.data());
    atoms_.assign(kAtomLen * kLd, ' '), atoms_all_.assign(kAtomLen, ' ');
    const cm::Lists lists{nin_[0], nout_[0], in_ids_.data(), out_ids_.data()};
    cm::build_atom_flags(lists, by_outlet_, ai_.data(), ao_.data(), atoms_.data(), kAtomLen, atoms_all_.data(),
                         kAtomLen, opt_.data());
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
  qr_logical ff1_ = 0, ff2_ = -1;
  double massfac_ = 1.0, hflowfac_ = 1.0;
  std::vector<Int> in_, out_, nin_, nout_, in_ids_, out_ids_, opt_, gen_, topt_, topt0_, dist_, relfac_;
  std::vector<Int> in_slots_, out_slots_, in_rows_, targets_, split_start_, out_rows_, sources_, split_var_;
  std::vector<double> mwi_, mwo_, sgi_, sgo_, tbi_, tbo_, ai_, ao_, aw_;
  std::string atoms_, atoms_all_;
  cm::ByOutlet by_outlet_;
  std::string descr_ = std::string(80, ' '), rptfmt_ = std::string(8, ' '), out_names_;
  Sizes sizes_;
  std::optional<Sizes> reader_;
};

#undef CALL_TABLES

}  // namespace

std::unique_ptr<Instance> make_cmap(const Config& c, Int& errors) {
  return models::make_counting_block_refusals<ComponentMapper>(errors, c, errors);
}

}  // namespace qrorb::kit
