// The component splitter's instance (one "MIXED" substream), configured from its file CS.CFG
// through its reader when a folder is given, otherwise from option words.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// csplt_reference.cpp, printed by qrorb-run's "reference CSPLT" and in docs/models/csplt.md.
// Streams: the inlet "IN", the outlets "OUT1" ...; the duty "Q" (heat removed, or with HEAT=1
// heat added).
#include <algorithm>

#include "kit/component_words.h"
#include "kit/declared_words.h"
#include "kit/heat_stream_words.h"
#include "kit/families.h"
#include "kit/free_water_word.h"
#include "kit/reference.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "kit/unit_words.h"
#include "models/common/block_refusals.h"
#include "models/common/config_reader.h"
#include "models/common/flash_case.h"
#include "models/components/csplt_configuration.h"
#include "models/components/csplt_internal.h"
#include "qrorb/csplt.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {

const Reference& csplt_reference();

namespace {

namespace cs = components::csplt;

constexpr Int kCspltLthres = KAV_THERMO_RES_WORDS, kCspltLchem = 64, kCspltNopt = 64, kNcmax = 20, kMaxOutlets = 50;
constexpr int kGenOptSameTemperature = 52;

// One value per outlet from a list word (its items checked by its declaration); the last value
// given repeats, dflt without the word.
std::vector<Int> per_outlet(const DeclaredWords& w, const char* word, Int nout, Int dflt) {
  std::vector<Int> v = w.integers(word);
  v.resize(static_cast<std::size_t>(std::max<Int>(nout, 0)), v.empty() ? dflt : v.back());
  return v;
}

// The tables and options every entry point takes, in their order.
#define CALL_TABLES                                                                                            \
  &nout_, &nss_, &ssrec_, ncomp_.data(), comps_.data(), ncomp_.data(), comps_.data(), &ncmax_, nsplit_.data(), \
      nshared_.data(), ncflow_.data(), cfbasis_.data(), nmfrac_.data(), mfflag_.data(), nssvar_.data(),        \
      svcode_.data(), topt_.data(), phase_.data(), nfw_.data(), chem_.data(), chemrec_.data(), &ff1_, &ff2_,   \
      gen_.data(), &volunit_, &massfac_, &volfac_, &dutyfac_

class ComponentSplitter : public Instance, PropertyWork {
 public:
  ComponentSplitter(const Config& c, Int& errors) : Instance(c) {
    const DeclaredWords w(c.options, csplt_reference().words);
    gen_.assign(kCspltNopt, 0);
    // The heat-stream words, taken or refused before either door counts an error.
    const HeatStreamWords heat = heat_stream_words(w);
    if (!c.folder.empty())
      read(c, errors);
    else
      configure(w, errors);
    // The host's words, with a file too. SVCODE and the per-position words concern the first
    // substream.
    const std::vector<Int> sv = per_outlet(w, "SVCODE", nout_, 0);
    svcode_.assign(static_cast<std::size_t>(nss_ * nout_), 0);
    for (Int j = 0; j < nout_; ++j) svcode_[static_cast<std::size_t>(nss_ * j)] = sv[static_cast<std::size_t>(j)];
    cfbasis_.assign(static_cast<std::size_t>(kNcmax * nss_ * nout_), -1);
    mfflag_.assign(cfbasis_.size(), 0);
    per_position(w.options(), "CFBASIS", cfbasis_);
    per_position(w.options(), "MFFLAG", mfflag_);
    heat.lay_over(gen_);
    if (w.has("SAMET")) gen_[kGenOptSameTemperature] = w.integer("SAMET");
    inphase_ = w.integer("INPHASE");
    // The reader sizes the file alone: the host's per-outlet variables and heat rows make others.
    for (const char* word : {"CFBASIS", "MFFLAG", "SVCODE", "HEAT", "HEATIN", "HEATOUT", "SAMET"})
      if (w.has(word)) reader_.reset();
    // A flashed outlet's code the flash block has no case for left the rows reserved for the block
    // unwritten.
    if (c.folder.empty())
      for (Int j = 0; j < nout_; ++j) {
        const std::size_t o1 = static_cast<std::size_t>(j);
        const Int ch = 0;
        if (KAV_ISFLASH(&phase_[o1], &nfw_[o1], &ch) == 0) continue;
        const auto& list = lists_[o1 + 1];
        const auto at = topt_.begin() + CSPLT_TOPT_STRIDE * (j + 1);
        std::vector<Int> record(at, at + CSPLT_TOPT_STRIDE);  // the block's sizes may write its record
        require_flash_case(static_cast<Int>(list.size()), list.data(), record.data(), gen_.data(), phase_[o1],
                           nfw_[o1], "PHASE");
      }
    count_splits();
    size_work(kCspltLthres, kNcmax, kCspltLchem);
    splsum_.assign(static_cast<std::size_t>(kNcmax * nss_), 0.0);  // NCMAX words per substream
    KAV_CSPLTNMZ(gen_.data(), topt_.data(), phase_.data(), nfw_.data(), chem_.data(), chemrec_.data(), &nout_, &nss_,
                 &ssrec_, ncomp_.data(), comps_.data(), &ncmax_, nsplit_.data(), nshared_.data(), ncflow_.data(),
                 nmfrac_.data(), svcode_.data(), &volunit_, &sizes_.nvar, &sizes_.neq, &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }
  std::optional<Sizes> reader_sizes() const override { return reader_; }

 private:
  // The words state what a file's statements state, into the arrays the reader fills (one
  // substream, KMaxOutlets outlet slots); the reader's checks of those statements and all that
  // follows them are the configuration's own (csplt_configuration.h), run here as the reader runs
  // them, with its boxes and counted errors. A second substream (CLASS, LISTS2), which no statement
  // states, is the host's and its words' alone.
  void configure(const DeclaredWords& w, Int& errors) {
    const Options& o = w.options();
    const auto rows = o.has("LISTS") ? component_rows(o, "LISTS")
                                     : std::vector<std::vector<Int>>{{1, 2, 3}, {1, 2}, {2, 3}};
    const Int nout = static_cast<Int>(rows.size()) - 1;
    if (nout > kMaxOutlets)
      throw OptionError("option LISTS: the inlet and at most " + std::to_string(kMaxOutlets) + " outlets");
    // A list the tables cannot hold is refused as the reader boxes a list beyond its room.
    for (const auto& row : rows) refuse_list_beyond_room("LISTS", row, kNcmax, "NCMAX");
    const std::vector<Int> phases = per_outlet(w, "PHASE", nout, 1);
    // Phases given beyond the outlets are what a file's OUTLET STREAM n PHASE statements above
    // OUTLET STREAMS are: the reader's checks box them.
    const std::vector<Int> given_phases = w.integers("PHASE");
    if (given_phases.size() > static_cast<std::size_t>(kMaxOutlets))
      throw OptionError("option PHASE: at most " + std::to_string(kMaxOutlets) + " outlets");
    const std::vector<Int> water = per_outlet(w, "NFW", nout, 0);
    const FlowUnit mass = reported_flow_unit(o, "MASSFAC", "MASSUNIT", "LB/H", "M LB/H");
    const FlowUnit volume = reported_flow_unit(o, "VOLFAC", "VOLUNIT", "FT3/H", "");
    const double dutyfac = w.has("DUTYFAC") ? w.real("DUTYFAC") : 0.0;
    put_text(rptfmt_, o.text("FORMAT", "FULL"));  // any text, as a file's REPORT FORMAT
    put_text(descr_, "Component splitter " + name());

    // The reader's arrays, its statements' values.
    arrays();
    nout_ = nout;
    for (std::size_t s = 0; s < rows.size(); ++s) {
      ncomp_[2 * s] = static_cast<Int>(rows[s].size());
      std::copy(rows[s].begin(), rows[s].end(), comps_.begin() + static_cast<std::ptrdiff_t>(2 * kNcmax * s));
    }
    for (Int j = 0; j < nout; ++j) phase_[static_cast<std::size_t>(j)] = phases[static_cast<std::size_t>(j)];
    for (std::size_t j = static_cast<std::size_t>(std::max<Int>(nout, 0)); j < given_phases.size(); ++j)
      phase_[j] = given_phases[j];
    massunit_ = mass.unit, volunit_ = volume.unit;
    cs::Statements st;
    st.free_water = std::any_of(water.begin(), water.end(), [](Int v) { return v > 0; }) ? 1 : 0;
    st.outlet_water = water.data();
    if (o.has("DIST") && !rows.front().empty()) {
      const auto [first, last] = distributing_range(o, static_cast<Int>(rows.front().size()));
      st.first_dist = rows.front()[static_cast<std::size_t>(first - 1)];
      st.last_dist = rows.front()[static_cast<std::size_t>(last - 1)];
    }
    Int err = 0;
    const Int msg = message_unit();
    streams::ConfigReader r(name().data(), static_cast<qr_len>(name().size()), msg, err);
    for (const auto& row : rows)
      if (err == 0) r.repeats(component_name_fields(row).data(), 32, static_cast<Int>(row.size()), row.data(), 2);
    cs::finish(r, name().data(), static_cast<qr_len>(name().size()), reader_arrays(), st, units(), msg, err);
    errors += err;
    if (dutyfac != 0.0) dutyfac_ = dutyfac;
    // A free-water word is water's place in its outlet's list.
    for (Int j = 1; j <= nout; ++j)
      checked_free_water(water[static_cast<std::size_t>(j - 1)], "NFW", outlet_list(j));
    keep_outlets();
    second_substream(o);
  }

  // The reader fills the tables of kMaxOutlets outlets; the instance keeps the outlets it names.
  void read(const Config& c, Int& errors) {
    const Int ntopt = CSPLT_TOPT_STRIDE, nsmax = kMaxOutlets, nopt = kCspltNopt, extra = 0, msg = message_unit();
    arrays();
    std::string kvl(80, ' ');
    qr_logical extflash = -1;
    Sizes r;
    Int err = 0;
    KAV_CSPLTCFG(c.folder.data(), name().data(), descr_.data(), &ncmax_, &ntopt, &nsmax, names_.data(), &nout_,
                 ncomp_.data(), comps_.data(), nsplit_.data(), nshared_.data(), ncflow_.data(), nmfrac_.data(),
                 svcode_.data(), topt_.data(), phase_.data(), nfw_.data(), chem_.data(), chemrec_.data(), &waterk_,
                 &extflash, kvl.data(), rptfmt_.data(), gen_.data(), &nopt, &massunit_, &volunit_, &massfac_,
                 &volfac_, &dutyfac_, &r.nvar, &r.neq, &r.nnz, &extra, &msg, &err,
                 static_cast<qr_len>(c.folder.size()), static_cast<qr_len>(name().size()), 80, 32, 80, 8);
    errors += err;
    reader_ = r;
    if (nout_ < 1) throw OptionError("the configuration file names no outlet");
    ff2_ = extflash;
    keep_outlets();
  }

  // The reader's arrays, empty: one substream, kMaxOutlets outlet slots.
  void arrays() {
    const std::size_t slots = static_cast<std::size_t>(kMaxOutlets + 1);
    nss_ = 1, ssrec_ = 0;
    ncomp_.assign(2 * slots, 0);
    comps_.assign(static_cast<std::size_t>(2 * kNcmax) * slots, 0);
    nsplit_.assign(static_cast<std::size_t>(kNcmax), 0);
    const std::vector<Int> zeros(static_cast<std::size_t>(kMaxOutlets), 0);
    nfw_ = chem_ = chemrec_ = nshared_ = ncflow_ = nmfrac_ = svcode_ = zeros;
    phase_.assign(zeros.size(), cs::kPhaseNotGiven);
    topt_.assign(static_cast<std::size_t>(CSPLT_TOPT_STRIDE) * slots, -1);
  }

  cs::Configuration reader_arrays() {
    cs::Configuration cf;
    cf.ncmax = kNcmax, cf.ntopt = CSPLT_TOPT_STRIDE, cf.nsmax = kMaxOutlets;
    cf.compnames = names_.data(), cf.compnames_len = 32;
    cf.noutlet = &nout_, cf.ncomp = ncomp_.data(), cf.comps = comps_.data(), cf.nsplit = nsplit_.data();
    cf.nshared = nshared_.data(), cf.ncflow = ncflow_.data(), cf.nmfrac = nmfrac_.data(), cf.svcode = svcode_.data();
    cf.thermo_opt = topt_.data(), cf.phase = phase_.data(), cf.nfw = nfw_.data(), cf.chem = chem_.data();
    cf.chemrec = chemrec_.data(), cf.waterk = &waterk_;
    cf.massunit = &massunit_, cf.volunit = &volunit_, cf.massfac = &massfac_, cf.volfac = &volfac_;
    cf.dutyfac = &dutyfac_, cf.gen_opt = gen_.data();
    cf.nvar = &words_sizes_.nvar, cf.neq = &words_sizes_.neq, cf.nnz = &words_sizes_.nnz, cf.extra = &zero_;
    return cf;
  }

  // The model's units, as its reader keeps them.
  static streams::ModelUnits units() {
    static saved::Saved<streams::ModelUnits> kept;
    streams::ModelUnits u;
    Int err = 0;
    streams::model_units(kept, err, u);
    return u;
  }

  std::vector<Int> outlet_list(Int j) const {
    const Int* l = &comps_[static_cast<std::size_t>(2 * kNcmax * j)];
    return {l, l + std::clamp<Int>(ncomp_[static_cast<std::size_t>(2 * j)], 0, kNcmax)};
  }

  // The tables cut to the outlets named, with each stream's list.
  void keep_outlets() {
    const std::size_t used = static_cast<std::size_t>(std::max<Int>(nout_, 0) + 1);
    ncomp_.resize(2 * used);
    comps_.resize(static_cast<std::size_t>(2 * kNcmax) * used);
    topt_.resize(static_cast<std::size_t>(CSPLT_TOPT_STRIDE) * used);
    for (auto* v : {&phase_, &nfw_, &chem_, &chemrec_}) v->resize(used - 1);
    topt0_.assign(topt_.begin(), topt_.begin() + CSPLT_TOPT_STRIDE);
    lists_.clear();
    for (std::size_t s = 0; s < used; ++s) lists_.push_back(outlet_list(static_cast<Int>(s)));
  }

  // A second substream from CLASS and LISTS2: the tables laid out again for two substreams.
  void second_substream(const Options& o) {
    const auto classes = o.has("CLASS") ? o.texts("CLASS") : std::vector<std::string>{"MIXED"};
    if (classes.empty() || classes.size() > 2) throw OptionError("option CLASS: one or two substreams");
    if (classes.size() == 1) {
      if (o.has("LISTS2")) throw OptionError("option LISTS2: a second substream's lists need CLASS of two");
      if (o.has("CLASS")) ssrec_ = stream_class(classes);
      return;
    }
    nss_ = 2;
    ssrec_ = stream_class(classes);
    const auto rows2 = o.has("LISTS2") ? component_rows(o, "LISTS2") : std::vector<std::vector<Int>>{};
    if (!rows2.empty() && rows2.size() != lists_.size())
      throw OptionError("option LISTS2: one row per stream, as LISTS gives them");
    lists2_.clear();
    for (std::size_t s = 0; s < lists_.size(); ++s) {
      std::vector<Int> ids = s < rows2.size() ? rows2[s] : std::vector<Int>{};
      ids.erase(std::remove(ids.begin(), ids.end(), 0), ids.end());
      refuse_list_beyond_room("LISTS2", ids, kNcmax, "NCMAX");
      refuse_repeated_components("LISTS2", ids);
      // An outlet carries only what the inlet brings: a component the inlet lacks has no split.
      for (Int id : ids)
        if (s > 0 && std::find(lists2_.front().begin(), lists2_.front().end(), id) == lists2_.front().end())
          throw OptionError("option LISTS2: outlet " + std::to_string(s) + " lists component " + std::to_string(id) +
                            ", which the inlet does not");
      lists2_.push_back(ids);
    }
    const std::size_t slots = lists_.size();
    ncomp_.assign(3 * slots, 0);
    comps_.assign(static_cast<std::size_t>(3 * kNcmax) * slots, 0);
    for (std::size_t s = 0; s < slots; ++s)
      for (Int k = 1; k <= 2; ++k) {
        const auto& ids = list(static_cast<Int>(s), k);
        ncomp_[column(static_cast<Int>(s)) + static_cast<std::size_t>(k - 1)] = static_cast<Int>(ids.size());
        std::copy(ids.begin(), ids.end(), comps_.begin() + static_cast<std::ptrdiff_t>(list_at(static_cast<Int>(s), k)));
      }
  }

 public:
  Int last_position() override {
    const Int p = walk(nullptr);
    return gen_[GEN_OPT_CLIPPED] == 1 ? p : p + 1;
  }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    for (const Stream& s : streams()) label_stream(l, s);
    walk(&l);
    fill_unnamed(l);
    return l;
  }

  std::vector<Stream> streams() override {
    std::vector<Stream> out;
    Int next = 0;
    const Int unread = 0;
    place(next, 0);
    out.push_back(stream("IN", true, 0, 1, CSPLT_IDX[0], inphase_));
    for (Int k = 2; k <= nss_; ++k)
      if (!list(0, k).empty()) {
        KAV_CSPLTIDX1(&k, &unread, &unread, &ncomp_[column(0)]);
        out.push_back(stream("IN", true, 0, k, CSPLT_IDX[12], 2));
      }
    for (Int j = 1; j <= nout_; ++j) {
      place(next, j);
      const Int nfw = nfw_[j - 1], ch = 0, ph = phase_[j - 1];
      const Int fill = KAV_ISFLASH(&ph, &nfw, &ch) != 0 ? 0 : (ph == 1 ? 1 : 2);
      out.push_back(stream("OUT" + std::to_string(j), false, j, 1, CSPLT_IDX[CSPLT_IDX_OUT_MASS + 2], fill));
      for (Int k = 2; k <= nss_; ++k)
        if (!list(j, k).empty()) {
          KAV_CSPLTIDX2(&k, &unread, &unread, &ncomp_[column(j)], &unread, &unread, &unread, &volunit_);
          out.push_back(stream("OUT" + std::to_string(j), false, j, k, CSPLT_IDX[40], 2));
        }
    }
    mark_single_phase_substreams(out, ssrec_, nss_);
    return out;
  }

  std::vector<Int>* thermo_options() override { return &topt0_; }
  QuantityUnits quantity_units() override {
    return stream_model_units(topt0_, massfac_, volfac_, massunit_, volunit_);
  }
  std::vector<LabelUnit> own_units() override {
    const QuantityUnits q = quantity_units();
    return {{"*.DP", q.pres}, {"*.DT", q.temp}, {"*.SPLIT(*)", kDimensionless}, {"Q", duty_unit(q, dutyfac_)}};
  }

  Balances balances() override {
    Balances b;
    b.components = b.mass = b.energy = true;
    const bool heat = gen_[GEN_OPT_CLIPPED] == 1;
    const Int p = walk(nullptr);
    b.energy_terms.push_back({heat ? CSPLT_IDX[CSPLT_IDX_DUTY] : p + 1, (heat ? 1.0 : -1.0) / dutyfac_});
    return b;
  }

  // The inlet's molar volume, and a further inlet substream's temperature and pressure: each
  // outlet's volume comes from its own flash or property call, and an outlet's further
  // substreams take the temperature and pressure of its first.
  std::vector<FreeVariable> free_variables() override {
    std::vector<FreeVariable> out;
    for (const Stream& s : streams()) {
      if (!s.inlet) continue;
      out.push_back(
          {s.mvol, "the inlet's molar volume: each outlet's volume comes from its own flash or property call"});
      if (s.substream < 2) continue;
      out.push_back({s.temp, "a further inlet substream's temperature: the outlets' substreams take their first's"});
      out.push_back({s.pres, "a further inlet substream's pressure: the outlets' substreams take their first's"});
    }
    return out;
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_CSPLTRES(name().data(), x, f, CALL_TABLES, splsum_.data(), rec[0].data(), rec[1].data(), rec[2].data(),
                 phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), dslot.data(), chem.data(), nullptr, &msg,
                 &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int other_active() const override { return 3 * kCspltLthres + 4 * kNcmax + kCspltLchem + kNcmax * nss_; }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int ld = std::max<Int>(g_p, 1);
    PropertyDerivatives d = derivatives(ld);
    std::vector<double> gsum(static_cast<std::size_t>(kNcmax * nss_ * ld), 0.0);
    Int err = 0;
    const Int msg = message_unit();
    G_KAV_CSPLTRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, CALL_TABLES, splsum_.data(), gsum.data(), &ld,
                   rec[0].data(), d.rec[0].data(), &ld, rec[1].data(), d.rec[1].data(), &ld, rec[2].data(),
                   d.rec[2].data(), &ld, phi[0].data(), d.phi[0].data(), &ld, phi[1].data(), d.phi[1].data(), &ld,
                   phi[2].data(), d.phi[2].data(), &ld, kval.data(), d.kval.data(), &ld, dslot.data(), chem.data(),
                   d.chem.data(), &ld, nullptr, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int report(const double* x, Int unit) override {
    Int err = 0;
    std::vector<Int> outpos(static_cast<std::size_t>(nout_), 0);
    KAV_CSPLTRPT(name().data(), descr_.data(), &nout_, ncomp_.data(), comps_.data(), nsplit_.data(), nshared_.data(),
                 &ncmax_, nullptr, names_.data(), phase_.data(), nfw_.data(), x, rptfmt_.data(), nullptr, gen_.data(),
                 &massunit_, &volunit_, &massfac_, outpos.data(), nullptr, &unit, &err,
                 static_cast<qr_len>(name().size()), static_cast<qr_len>(descr_.size()), 32,
                 static_cast<qr_len>(rptfmt_.size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_CSPLTJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                 &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &kCspltLthres, CALL_TABLES, splsum_.data(),
                 rec[0].data(), rec[1].data(), rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(),
                 kval.data(), dslot.data(), chem.data(), &kCspltLchem, nullptr, &msg, &err,
                 static_cast<qr_len>(name().size()));
    return err;
  }

 private:
  // Per outlet, one value per inlet position, from a table of one row per outlet.
  void per_position(const Options& o, const char* word, std::vector<Int>& into) const {
    if (!o.has(word)) return;
    const auto rows = o.integer_table(word);
    if (rows.size() > static_cast<std::size_t>(nout_))
      throw OptionError("option " + std::string(word) + ": one row per outlet, at most " + std::to_string(nout_));
    for (std::size_t s = 0; s < rows.size() && s < static_cast<std::size_t>(nout_); ++s)
      for (std::size_t i = 0; i < rows[s].size() && i < static_cast<std::size_t>(kNcmax); ++i)
        into[kNcmax * static_cast<std::size_t>(nss_) * s + i] = rows[s][i];
  }

  // Split counts per inlet component and shared components per outlet; the outlets' variable counts.
  void count_splits() {
    nsplit_.assign(static_cast<std::size_t>(kNcmax * nss_), 0);
    nshared_.assign(static_cast<std::size_t>(nout_), 0);
    ncflow_ = nmfrac_ = nssvar_ = nshared_;
    for (Int k = 1; k <= nss_; ++k) {
      const auto& in = list(0, k);
      Int* split = &nsplit_[static_cast<std::size_t>(kNcmax * (k - 1))];
      for (std::size_t i = 0; i < in.size(); ++i)
        for (Int s = 1; s <= nout_; ++s) split[i] += std::count(list(s, k).begin(), list(s, k).end(), in[i]);
      for (Int s = 1; s <= nout_; ++s) {
        const std::size_t o = static_cast<std::size_t>(s - 1);
        for (Int id : list(s, k)) {
          const auto it = std::find(in.begin(), in.end(), id);
          if (it == in.end()) continue;
          const std::size_t i = static_cast<std::size_t>(it - in.begin());
          if (split[i] > 1) ++nshared_[o];
          if (k > 1) continue;
          const Int basis = cfbasis_[kNcmax * nss_ * o + i];
          if (basis >= 0 && basis <= 2) ++ncflow_[o];
          if (mfflag_[kNcmax * nss_ * o + i] == 1) ++nmfrac_[o];
        }
        const Int code = svcode_[nss_ * o + static_cast<std::size_t>(k - 1)];
        if (code == 2 || code == 3) ++nssvar_[o];
      }
    }
  }

  // Where stream s's counts and substream k's list begin in the host's tables.
  std::size_t column(Int s) const { return static_cast<std::size_t>((nss_ + 1) * s); }
  std::size_t list_at(Int s, Int k) const { return static_cast<std::size_t>(((nss_ + 1) * s + k - 1) * kNcmax); }
  const std::vector<Int>& list(Int s, Int k) const {
    return (k == 1 ? lists_ : lists2_)[static_cast<std::size_t>(s)];
  }

  void place(Int& next, Int j) const {
    const Int o = j > 0 ? j - 1 : 0;
    KAV_CSPLTIDX(&next, &j, &nss_, &ssrec_, &ncomp_[column(j)], &comps_[list_at(j, 1)], ncomp_.data(), comps_.data(),
                 &ncmax_, const_cast<Int*>(&topt_[static_cast<std::size_t>(CSPLT_TOPT_STRIDE * j)]), &phase_[o],
                 &nfw_[o], &chem_[o], &chemrec_[o], gen_.data(), &volunit_, &nshared_[o], &ncflow_[o], &nmfrac_[o],
                 &nssvar_[o]);
  }

  // Places the instance as the residual routine does; labels the model's own variables when asked.
  // Returns the last position placed.
  Int walk(std::vector<std::string>* l) const {
    Int next = 0;
    place(next, 0);
    const Int* w = CSPLT_IDX;
    auto set = [&](Int pos, const std::string& text) {
      if (l != nullptr) set_label(*l, pos, text);
    };
    if (gen_[GEN_OPT_CLIPPED] == 1) {
      for (Int i = 0; i < gen_[GEN_OPT_INLET_HEAT]; ++i)
        set(w[CSPLT_IDX_HEAT_IN] + i, "Q_IN" + std::to_string(i + 1));
      set(w[CSPLT_IDX_DUTY], "Q");
      if (gen_[GEN_OPT_INLET_HEAT] > 0 && gen_[GEN_OPT_OUTLET_HEAT] > 0) set(w[CSPLT_IDX_HEAT_BOTH], "Q_NET");
      for (Int i = 0; i < gen_[GEN_OPT_OUTLET_HEAT]; ++i)
        set(w[CSPLT_IDX_HEAT_OUT] + i, "Q_OUT" + std::to_string(i + 1));
    }
    for (Int j = 1; j <= nout_; ++j) {
      place(next, j);
      const std::string p = "OUT" + std::to_string(j) + ".";
      const std::size_t o = static_cast<std::size_t>(j - 1);
      set(w[CSPLT_IDX_OUT_MASS], p + "MASS");
      if (volunit_ > 0) set(w[CSPLT_IDX_OUT_MASS + 1], p + "VOLU");
      set(w[CSPLT_IDX_DT], p + "DT");
      set(w[CSPLT_IDX_DP], p + "DP");
      for (Int i = 0; i < ncflow_[o]; ++i) set(w[CSPLT_IDX_CFLOW] + i, p + "CFLOW" + std::to_string(i + 1));
      for (Int i = 0; i < nmfrac_[o]; ++i) set(w[CSPLT_IDX_MFRAC] + i, p + "MFRAC" + std::to_string(i + 1));
      for (Int i = 0; i < nssvar_[o]; ++i) set(w[CSPLT_IDX_SV] + i, p + "TOTAL");
      Int js = 0;
      for (Int k = 1; k <= nss_; ++k) {
        const auto& in = list(0, k);
        for (Int id : list(j, k)) {
          const auto it = std::find(in.begin(), in.end(), id);
          if (it != in.end() && nsplit_[static_cast<std::size_t>(kNcmax * (k - 1) + (it - in.begin()))] > 1)
            set(w[CSPLT_IDX_SPLIT] + js++,
                p + "SPLIT(" + component_name(id) + (k > 1 ? "/" + std::to_string(k) : "") + ")");
        }
      }
    }
    if (gen_[GEN_OPT_CLIPPED] != 1) set(next + 1, "Q");
    return next;
  }

  Stream stream(const std::string& name, bool inlet, Int s, Int k, Int first, Int phase) const {
    Stream st;
    st.name = name, st.inlet = inlet, st.substream = k, st.phase = phase;
    st.flow = first, st.temp = first + 1, st.pres = first + 2, st.enth = first + 3, st.mvol = first + 4;
    st.comp = first + 5;
    st.ids = list(s, k);
    return st;
  }

  Int nss_ = 1, ssrec_ = 0, ncmax_ = kNcmax, nout_ = 0, volunit_ = 0, massunit_ = 0, inphase_ = 1, zero_ = 0;
  qr_logical waterk_ = 0;
  std::string descr_ = std::string(80, ' '), names_ = std::string(32 * kNcmax, ' '), rptfmt_ = std::string(8, ' ');
  qr_logical ff1_ = 0, ff2_ = -1;
  double massfac_ = 1.0, volfac_ = 1.0, dutyfac_ = 1.0;
  std::vector<std::vector<Int>> lists_, lists2_;  // the first and second substream's lists, by stream
  std::vector<Int> ncomp_, comps_, nsplit_, nshared_, ncflow_, nmfrac_, nssvar_, svcode_, cfbasis_, mfflag_;
  std::vector<Int> phase_, nfw_, chem_, chemrec_, gen_, topt_, topt0_;
  std::vector<double> splsum_;
  Sizes sizes_, words_sizes_;
  std::optional<Sizes> reader_;
};

#undef CALL_TABLES

}  // namespace

std::unique_ptr<Instance> make_csplt(const Config& c, Int& errors) {
  return models::make_counting_block_refusals<ComponentSplitter>(errors, c, errors);
}

}  // namespace qrorb::kit
