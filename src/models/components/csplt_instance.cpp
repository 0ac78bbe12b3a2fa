// The component splitter's instance (one "MIXED" substream), configured from its file CS.CFG
// through its reader when a folder is given, otherwise from option words.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// csplt_reference.cpp, printed by qrorb-run's "reference CSPLT" and in docs/models/csplt.md.
// Streams: the inlet "IN", the outlets "OUT1" ...; the duty "Q" (heat removed, or with HEAT=1
// heat added).
#include <algorithm>

#include "kit/families.h"
#include "kit/free_water_word.h"
#include "kit/phase_code_word.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "kit/unit_words.h"
#include "models/common/block_refusals.h"
#include "models/common/flash_case.h"
#include "models/components/csplt_internal.h"
#include "qrorb/csplt.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {
namespace {

namespace cs = components::csplt;

constexpr Int kCspltLthres = KAV_THERMO_RES_WORDS, kCspltLchem = 64, kCspltNopt = 64, kNcmax = 20, kMaxOutlets = 50;
constexpr int kGenOptSameTemperature = 52;

// One value per outlet from a list word; the last value given repeats, dflt without the word.
std::vector<Int> per_outlet(const Options& o, const char* word, Int nout, Int dflt) {
  std::vector<Int> v = o.has(word) ? o.integers(word) : std::vector<Int>{};
  v.resize(static_cast<std::size_t>(nout), v.empty() ? dflt : v.back());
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
    const Options& o = c.options;
    gen_.assign(kCspltNopt, 0);
    if (!c.folder.empty())
      read(c, errors);
    else
      configure(o);
    // SVCODE and the per-position words concern the first substream.
    const std::vector<Int> sv = per_outlet(o, "SVCODE", nout_, 0);
    svcode_.assign(static_cast<std::size_t>(nss_ * nout_), 0);
    for (Int j = 0; j < nout_; ++j) svcode_[static_cast<std::size_t>(nss_ * j)] = sv[static_cast<std::size_t>(j)];
    cfbasis_.assign(static_cast<std::size_t>(kNcmax * nss_ * nout_), -1);
    mfflag_.assign(cfbasis_.size(), 0);
    per_position(o, "CFBASIS", cfbasis_);
    per_position(o, "MFFLAG", mfflag_);
    if (o.has("HEAT")) gen_[GEN_OPT_CLIPPED] = o.integer("HEAT");
    if (o.has("HEATIN")) gen_[GEN_OPT_INLET_HEAT] = o.integer("HEATIN");
    if (o.has("HEATOUT")) gen_[GEN_OPT_OUTLET_HEAT] = o.integer("HEATOUT");
    if (o.has("SAMET")) gen_[kGenOptSameTemperature] = o.integer("SAMET");
    inphase_ = o.integer("INPHASE", 1);
    // A flashed outlet's code the flash block has no case for (2 or 7 under HEAT=1) left the rows
    // reserved for the block unwritten.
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
  void configure(const Options& o) {
    const auto rows = o.has("LISTS") ? o.integer_table("LISTS")
                                     : std::vector<std::vector<Int>>{{1, 2, 3}, {1, 2}, {2, 3}};
    nout_ = static_cast<Int>(rows.size()) - 1;
    if (nout_ < 1 || nout_ > kMaxOutlets)
      throw OptionError("option LISTS: the inlet and 1 to " + std::to_string(kMaxOutlets) + " outlets");
    const auto classes = o.has("CLASS") ? o.texts("CLASS") : std::vector<std::string>{"MIXED"};
    if (classes.empty() || classes.size() > 2) throw OptionError("option CLASS: one or two substreams");
    nss_ = static_cast<Int>(classes.size());
    ssrec_ = stream_class(classes);
    const std::size_t slots = static_cast<std::size_t>(nout_ + 1);
    ncomp_.assign(static_cast<std::size_t>(nss_ + 1) * slots, 0);
    comps_.assign(static_cast<std::size_t>((nss_ + 1) * kNcmax) * slots, 0);
    const auto rows2 = nss_ > 1 && o.has("LISTS2") ? o.integer_table("LISTS2") : std::vector<std::vector<Int>>{};
    if (!rows2.empty() && rows2.size() != rows.size())
      throw OptionError("option LISTS2: one row per stream, as LISTS gives them");
    for (std::size_t s = 0; s < slots; ++s) {
      for (Int k = 1; k <= nss_; ++k) {
        std::vector<Int> ids;
        const auto& row = k == 1 ? rows[s] : (s < rows2.size() ? rows2[s] : std::vector<Int>{});
        for (Int v : row)
          if (v != 0) ids.push_back(v);
        if ((k == 1 && ids.empty()) || static_cast<Int>(ids.size()) > kNcmax)
          throw OptionError("option LISTS: 1 to " + std::to_string(kNcmax) + " components a stream");
        ncomp_[column(static_cast<Int>(s)) + static_cast<std::size_t>(k - 1)] = static_cast<Int>(ids.size());
        std::copy(ids.begin(), ids.end(),
                  comps_.begin() + static_cast<std::ptrdiff_t>(list_at(static_cast<Int>(s), k)));
        // An outlet carries only what the inlet brings: a component the inlet lacks has no split.
        const auto& inlet = k == 1 ? lists_ : lists2_;
        for (Int id : ids)
          if (s > 0 && std::find(inlet.front().begin(), inlet.front().end(), id) == inlet.front().end())
            throw OptionError("option " + std::string(k == 1 ? "LISTS" : "LISTS2") + ": outlet " + std::to_string(s) +
                              " lists component " + std::to_string(id) + ", which the inlet does not");
        (k == 1 ? lists_ : lists2_).push_back(ids);
      }
    }
    phase_ = per_outlet(o, "PHASE", nout_, 1);
    for (Int code : phase_) checked_phase_code(code, "PHASE");
    nfw_ = per_outlet(o, "NFW", nout_, 0);
    for (Int j = 1; j <= nout_; ++j)
      checked_free_water(nfw_[static_cast<std::size_t>(j - 1)], "NFW", lists_[static_cast<std::size_t>(j)]);
    chem_.assign(static_cast<std::size_t>(nout_), 0);
    chemrec_ = chem_;
    if (o.has("VOLUNIT")) volunit_ = unit_word_like(o, "VOLUNIT", "", "CFM");
    massfac_ = o.real("MASSFAC", 1.0);
    volfac_ = o.real("VOLFAC", 1.0);
    dutyfac_ = o.real("DUTYFAC", 1.0);
    massunit_ = unit_word_like(o, "MASSUNIT", "LB/H", "LB/H");
    put_text(rptfmt_, o.text("FORMAT", "FULL"));
    put_text(descr_, "Component splitter " + name());
    const auto [first, last] = distributing_range(o, ncomp_[0]);
    topt0_ = default_thermo_options(first, last);
    outlet_records();
  }

  // The reader fills the tables of kMaxOutlets outlets; the instance keeps the outlets it names.
  void read(const Config& c, Int& errors) {
    const Int ntopt = CSPLT_TOPT_STRIDE, nsmax = kMaxOutlets, nopt = kCspltNopt, extra = 0, msg = message_unit();
    const std::size_t slots = static_cast<std::size_t>(nsmax + 1);
    ncomp_.assign(2 * slots, 0);
    comps_.assign(static_cast<std::size_t>(2 * kNcmax) * slots, 0);
    nsplit_.assign(static_cast<std::size_t>(kNcmax), 0);
    std::vector<Int> zeros(static_cast<std::size_t>(nsmax), 0), svcode = zeros;
    phase_ = nfw_ = chem_ = chemrec_ = nshared_ = ncflow_ = nmfrac_ = zeros;
    topt_.assign(static_cast<std::size_t>(ntopt) * slots, 0);
    std::string kvl(80, ' ');
    qr_logical waterk = 0, extflash = -1;
    Sizes r;
    Int err = 0;
    KAV_CSPLTCFG(c.folder.data(), name().data(), descr_.data(), &ncmax_, &ntopt, &nsmax, names_.data(), &nout_,
                 ncomp_.data(), comps_.data(), nsplit_.data(), nshared_.data(), ncflow_.data(), nmfrac_.data(),
                 svcode.data(), topt_.data(), phase_.data(), nfw_.data(), chem_.data(), chemrec_.data(), &waterk,
                 &extflash, kvl.data(), rptfmt_.data(), gen_.data(), &nopt, &massunit_, &volunit_, &massfac_,
                 &volfac_, &dutyfac_, &r.nvar, &r.neq, &r.nnz, &extra, &msg, &err,
                 static_cast<qr_len>(c.folder.size()), static_cast<qr_len>(name().size()), 80, 32, 80, 8);
    errors += err;
    reader_ = r;
    if (nout_ < 1) throw OptionError("the configuration file names no outlet");
    ff2_ = extflash;
    const std::size_t used = static_cast<std::size_t>(nout_ + 1);
    ncomp_.resize(2 * used);
    comps_.resize(static_cast<std::size_t>(2 * kNcmax) * used);
    topt_.resize(static_cast<std::size_t>(ntopt) * used);
    for (auto* v : {&phase_, &nfw_, &chem_, &chemrec_}) v->resize(static_cast<std::size_t>(nout_));
    topt0_.assign(topt_.begin(), topt_.begin() + ntopt);
    for (std::size_t s = 0; s < used; ++s) {
      const Int* l = &comps_[static_cast<std::size_t>(2 * kNcmax) * s];
      lists_.emplace_back(l, l + std::clamp<Int>(ncomp_[2 * s], 0, kNcmax));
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

  // Each outlet's record: the inlet's with its distributing range as positions in its own list.
  void outlet_records() {
    topt_.assign(static_cast<std::size_t>(CSPLT_TOPT_STRIDE * (nout_ + 1)), 0);
    std::copy(topt0_.begin(), topt0_.end(), topt_.begin());
    const Int f0 = topt0_[THERMO_OPT_DIST_FIRST - 1], l0 = topt0_[THERMO_OPT_DIST_LAST - 1], n0 = ncomp_[0];
    for (Int s = 1; s <= nout_; ++s) {
      const auto& list = lists_[static_cast<std::size_t>(s)];
      const Int m = static_cast<Int>(list.size());
      auto position = [&](Int inlet_pos, Int dflt) {
        const auto it = std::find(list.begin(), list.end(), lists_[0][static_cast<std::size_t>(inlet_pos - 1)]);
        return it == list.end() ? dflt : static_cast<Int>(it - list.begin()) + 1;
      };
      const Int first = f0 <= 1 || f0 > n0 ? 1 : position(f0, 1);
      const Int last = l0 < 1 || l0 >= n0 ? m : position(l0, m);
      Int* r = &topt_[static_cast<std::size_t>(CSPLT_TOPT_STRIDE * s)];
      std::copy(topt0_.begin(), topt0_.end(), r);
      r[THERMO_OPT_DIST_FIRST - 1] = first;
      r[THERMO_OPT_DIST_LAST - 1] = last;
      // A flashed outlet's equilibrium rows need the fugacity coefficients (the level a reader's
      // thermodynamic check gives a phase code with equilibrium).
      const auto j = static_cast<std::size_t>(s - 1);
      if (KAV_ISFLASH(&phase_[j], &nfw_[j], &chem_[j]) != 0) r[THERMO_OPT_LEVEL - 1] = 4;
    }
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

  Int nss_ = 1, ssrec_ = 0, ncmax_ = kNcmax, nout_ = 0, volunit_ = 0, massunit_ = 0, inphase_ = 1;
  std::string descr_ = std::string(80, ' '), names_ = std::string(32 * kNcmax, ' '), rptfmt_ = std::string(8, ' ');
  qr_logical ff1_ = 0, ff2_ = -1;
  double massfac_ = 1.0, volfac_ = 1.0, dutyfac_ = 1.0;
  std::vector<std::vector<Int>> lists_, lists2_;  // the first and second substream's lists, by stream
  std::vector<Int> ncomp_, comps_, nsplit_, nshared_, ncflow_, nmfrac_, nssvar_, svcode_, cfbasis_, mfflag_;
  std::vector<Int> phase_, nfw_, chem_, chemrec_, gen_, topt_, topt0_;
  std::vector<double> splsum_;
  Sizes sizes_;
  std::optional<Sizes> reader_;
};

#undef CALL_TABLES

}  // namespace

std::unique_ptr<Instance> make_csplt(const Config& c, Int& errors) {
  return models::make_counting_block_refusals<ComponentSplitter>(errors, c, errors);
}

}  // namespace qrorb::kit
