// The extent-of-reaction reactor's instance, configured from its file <name>.CFG through its
// reader (components, outlet, units, the reaction mechanism, common and thermodynamic keywords),
// with the host's words for what the file does not give.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// xnt_reference.cpp, printed by qrorb-run's "reference XNT" and in docs/models/xnt.md.
// The feed is the stream "IN", the product "OUT"; the balances are over atoms and mass and, when
// the energy row carries no heat-of-reaction terms, energy with the duty.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "flashent/block.h"
#include "flashent/imix.h"
#include "kit/clipped_structure.h"
#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/free_variables.h"
#include "kit/mixing_inlets.h"
#include "kit/reference.h"
#include "kit/stream_tables.h"
#include "models/common/block_refusals.h"
#include "models/reactors/xnt_internal.h"
#include "models/reactors/xnt_words.h"
#include "qrorb/flashent.h"
#include "qrorb/guarded.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/xnt.h"

namespace qrorb::kit {
namespace {

namespace rx = reactors::xnt;

constexpr Int kXntNprop = KAV_THERMO_RES_WORDS, kXntNopt = 64, kXntMaxHeatStreams = 100;

// The residual arguments 4 to 41 from the instance's members.
#define XNT_ARGS                                                                                                    \
  &nss_, &ssrec_, ncomp_.data(), cids_.data(), ncompi_.data(), cidsi_.data(), &ldc_, topt_.data(), &phase_, &nfw_,  \
      &chem_, &chemrec_, &ff_, &ff_, &lossgain_, gen_.data(), &volflow_, &fmass_, &fvol_, &fduty_, &nrxn_, &nhrxn_, \
      &ntail_, &series_, &hrmode_, hrrec_.data(), hrskip_.data(), rfirst_.data(), rrxn_.data(), rptr_.data(),       \
      rcoef_.data(), pfirst_.data(), prxn_.data(), pptr_.data(), pcoef_.data(), key_.data(), keycoef_.data(),       \
      convspec_.data()

class Xnt : public Instance, PropertyWork {
 public:
  Xnt(const Config& c, Int& errors) : Instance(c) {
    const Options& o = c.options;
    const DeclaredWords w(o, find_reference("XNT")->words);
    // The host's capacities: the reader boxes a file that needs more.
    ldc_ = std::max<Int>(w.integer("LDC", 20), 1);
    maxrxn_ = std::max<Int>(w.integer("MAXRXN", 10), 1);
    maxcoef_ = std::max<Int>(w.integer("MAXCOEF", 40), 1);
    ncomp_.assign(2, 0);
    cids_.assign(static_cast<std::size_t>(ldc_), 0);
    gen_.assign(kXntNopt, 0);
    topt_.assign(KAV_THERMO_OPT_WORDS, -1);
    title_.assign(80, ' '), names_.assign(32 * static_cast<std::size_t>(ldc_), ' ');
    kvl_.assign(80, ' '), repfmt_.assign(8, ' ');
    rbegin_.assign(static_cast<std::size_t>(maxrxn_) + 1, 1), pbegin_ = rbegin_;
    rcomp_.assign(static_cast<std::size_t>(maxcoef_), 0), pcomp_ = rcomp_;
    rcoef_.assign(static_cast<std::size_t>(maxcoef_), 1.0), pcoef_ = rcoef_;
    key_.assign(static_cast<std::size_t>(maxrxn_), 0);
    keycoef_.assign(static_cast<std::size_t>(maxrxn_), 0.0);
    convspec_.assign(static_cast<std::size_t>(maxrxn_), 0);
    const auto conv = o.has("CONV") ? o.integers("CONV") : std::vector<Int>{};
    for (std::size_t r = 0; r < conv.size() && r < convspec_.size(); ++r) convspec_[r] = conv[r];
    rfirst_.assign(static_cast<std::size_t>(ldc_) + 1, 1), pfirst_ = rfirst_;
    rrxn_.assign(static_cast<std::size_t>(maxcoef_), 0), rptr_ = rrxn_, prxn_ = rrxn_, pptr_ = rrxn_;
    read(c, errors);
    heat_stream_counts();
    // A flag for a reaction the file does not have.
    if (static_cast<Int>(conv.size()) > nrxn_)
      throw OptionError("option CONV: " + std::to_string(conv.size()) + " flags for the " + std::to_string(nrxn_) +
                        " reactions of the file's mechanism");
    if (o.has("CLASS")) ssrec_ = stream_class({o.text("CLASS")});
    gen_[GEN_OPT_CLIPPED] = w.integer("EXTENDED");
    series_ = w.integer("SERIES");
    hrmode_ = w.integer("HRMODE");
    ntail_ = w.integer("NTAIL");
    if (ntail_ > nrxn_)
      throw OptionError("option NTAIL: " + std::to_string(ntail_) + " reactions of the " + std::to_string(nrxn_) +
                        " of the file's mechanism");
    heat_records(w);
    mixing(w);
    // The mixed feed's own flash block reads fugacity coefficients as well as enthalpies: the
    // file's outlet phase alone leaves a one-phase product's level without them.
    Int& level = topt_[THERMO_OPT_LEVEL - 1];
    if (mixed_flashed() && level != 4 && level != 5) level = 4;
    size_work(kXntNprop, ldc_, ldc_);
    KAV_XNTNMZ(gen_.data(), topt_.data(), &phase_, &nfw_, &chem_, &chemrec_, &nss_, &ssrec_, ncomp_.data(),
               cids_.data(), &ldc_, &volflow_, &nrxn_, &nhrxn_, &series_, &hrmode_, convspec_.data(), rfirst_.data(),
               rrxn_.data(), pfirst_.data(), prxn_.data(), &sizes_.nvar, &sizes_.neq, &sizes_.nnz);
    // The host sizes the inlet-mixing block itself.
    const Int one = 1;
    KAV_IMIX1NMZ(&nss_, &ssrec_, &one, ncompi_.data(), cidsi_.data(), &ldc_, topt_.data(), gen_.data(), &sizes_.nvar,
                 &sizes_.neq, &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }
  // The reader sizes the reactor in parallel without heats of reaction; a host that sizes it
  // otherwise has only its own sizes.
  std::optional<Sizes> reader_sizes() const override {
    if (series_ != 0 || hrmode_ >= 0 || gen_[GEN_OPT_CLIPPED] != 0 || mix_ > 0) return std::nullopt;
    return reader_;
  }

  Int last_position() override {
    Int next = 0;
    KAV_XNTIDX(&next, &nss_, &ssrec_, ncomp_.data(), ncompi_.data(), cidsi_.data(), &ldc_, topt_.data(), &phase_,
               &nfw_, &chem_, &chemrec_, gen_.data(), &volflow_, &nrxn_, &nhrxn_, &series_, &hrmode_,
               convspec_.data());
    return next;
  }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    for (const Stream& s : streams()) label_stream(l, s);  // places the instance
    set_label(l, rx::W(rx::kDp), "DP");
    if (mix_ > 0) {
      // Each mixed inlet's pressure drop to the mixed feed (INj.DP), and with two or more the
      // mixing block's pressure minimum and its drop, placed after the mixed inlets.
      const Int one = 1, zero = 0, mixpos = XNT_IDX[rx::kFeedMole];
      Int pos = 0;
      KAV_IMIX1IDX(&pos, &mixpos, gen_.data(), &nss_, &zero, &one, ncompi_.data());
      if (mix_ >= 2) set_label(l, IMIX1_IDX[34], "PMIN"), set_label(l, IMIX1_IDX[35], "DPMIX");
      for (Int i = 1; i <= mix_; ++i) {
        KAV_IMIX1IDX1(&i, &one, gen_.data(), &nss_, &zero, &one, ncompi_.data());
        set_label(l, IMIX1_IDX[7], "IN" + std::to_string(i) + ".DP");
      }
      // The mixed feed's own flash block, placed after the mixing block's variables, named
      // "MIX.FLASH.*" so that a host's start finds and fills it.
      if (mixed_flashed()) {
        std::vector<std::string> block(l.size());
        const Int modes[6] = {};
        label_flash_block(block, ncomp_[0], [&] {
          Int p = pos;
          KAV_FLASHENT_IDX(&p, &one, &zero, mixed_counts(), &gen_[GEN_OPT_MIX_PHASE], &gen_[GEN_OPT_MIX_FREE_WATER],
                           &gen_[GEN_OPT_MIX_CHEM], &gen_[GEN_OPT_MIX_CHEM_RECORD], gen_.data(), &zero, &zero,
                           &modes[0], &modes[1], &modes[2], &modes[3], &modes[4], &modes[5]);
        });
        for (std::size_t i = 0; i < l.size(); ++i)
          if (!block[i].empty() && l[i].empty()) l[i] = "MIX." + block[i];
      }
    }
    set_label(l, rx::W(rx::kQduty), "Q_DUTY");
    const reactors::HeatStreams q = reactors::heat_streams(gen_.data());
    for (Int i = 0; i < q.in; ++i) set_label(l, rx::W(rx::kQin) + i, "Q_IN" + std::to_string(i + 1));
    if (q.both()) set_label(l, rx::W(rx::kQaux), "Q_AUX");
    for (Int i = 0; i < q.out; ++i) set_label(l, rx::W(rx::kQaux) + 1 + i, "Q_OUT" + std::to_string(i + 1));
    set_label(l, rx::W(rx::kProdMass), "OUT.MASS");
    if (volflow_ > 0) set_label(l, rx::W(rx::kProdVolu), "OUT.VOLU");
    if (KAV_ISFLASH(&phase_, &nfw_, &chem_) != 0) label_flash_block(l, ncomp_[0], [&] { last_position(); });
    const Int n = ncomp_[0];
    for (Int r = 1; r <= nrxn_; ++r) set_label(l, rx::W(rx::kExtent) + r - 1, "EXTENT" + std::to_string(r));
    for (Int r = 1; r <= (rx::in_series(series_) ? nrxn_ : 1); ++r)
      for (Int k = 0; k < n; ++k)
        set_label(l, rx::W(rx::kNetgen) + (r - 1) * n + k,
                  "GEN" + (rx::in_series(series_) ? std::to_string(r) : std::string()) + "(" +
                      component_name(cids_[k]) + ")");
    if (rx::in_series(series_))
      for (Int r = 1; r < nrxn_; ++r) {
        set_label(l, rx::W(rx::kMidMole) + r - 1, "MID" + std::to_string(r) + ".FLOW");
        for (Int k = 0; k < n; ++k)
          set_label(l, rx::W(rx::kMidComp) + (r - 1) * n + k,
                    "MID" + std::to_string(r) + ".X(" + component_name(cids_[k]) + ")");
      }
    Int j = 0;
    for (Int r = 1; r <= nrxn_; ++r)
      if (rx::held_conversion(convspec_[static_cast<std::size_t>(r - 1)]))
        set_label(l, rx::W(rx::kConv) + j++, "CONV" + std::to_string(r));
    for (Int h = 0; hrmode_ >= 0 && h < nhrxn_; ++h) {
      set_label(l, rx::W(rx::kHrxnProp) + h, "HRXN" + std::to_string(h + 1));
      if (hrmode_ > 0) set_label(l, rx::W(rx::kHrxnUse) + h, "HRXN_USE" + std::to_string(h + 1));
    }
    fill_unnamed(l);
    return l;
  }

  std::vector<Stream> streams() override {
    last_position();
    const Int* w = XNT_IDX;
    std::vector<Stream> out(2);
    Stream& in = out[0];
    in.name = "IN";
    in.flow = w[rx::kFeedMole], in.temp = w[rx::kFeedTemp], in.pres = w[rx::kFeedPres];
    in.enth = w[rx::kFeedEnth], in.mvol = w[rx::kFeedMvol], in.comp = w[rx::kFeedComp];
    in.ids = ids();
    in.phase = 1;
    // The mixed feed flashed by the mixing block: a host starts its flash block ("MIX.") at the
    // mixed feed's code and free water.
    if (mixed_flashed()) {
      in.phase = 0, in.flash_code = gen_[GEN_OPT_MIX_PHASE], in.free_water = gen_[GEN_OPT_MIX_FREE_WATER];
      in.flash_block = "MIX.";
    }
    Stream& p = out[1];
    p.name = "OUT";
    p.inlet = false;
    p.flow = w[rx::kProdMole], p.temp = w[rx::kProdTemp], p.pres = w[rx::kProdPres];
    p.enth = w[rx::kProdEnth], p.mvol = w[rx::kProdMvol], p.comp = w[rx::kProdComp];
    p.ids = ids();
    p.phase = KAV_ISFLASH(&phase_, &nfw_, &chem_) != 0 ? 0 : (phase_ == 1 ? 1 : 2);
    if (mix_ > 0) {
      // The inlets of the mixing block, placed before the reactor's own variables.
      const Int one = 1, zero = 0, mixpos = XNT_IDX[rx::kFeedMole];
      Int pos = 0;
      KAV_IMIX1IDX(&pos, &mixpos, gen_.data(), &nss_, &zero, &one, ncompi_.data());
      for (Int i = 1; i <= mix_; ++i) {
        KAV_IMIX1IDX1(&i, &one, gen_.data(), &nss_, &zero, &one, ncompi_.data());
        Stream s;
        s.name = "IN" + std::to_string(i), s.ids = ids(), s.phase = gen_[GEN_OPT_MIX_PHASE] == 1 ? 1 : 2;
        const Int* w = IMIX1_IDX;
        s.flow = w[1], s.temp = w[2], s.pres = w[3], s.enth = w[4], s.mvol = w[5], s.comp = w[6];
        out.push_back(s);
      }
    }
    mark_single_phase_substreams(out, ssrec_, nss_);
    return out;
  }

  // The mixed inlets' pressure minimum and its drop as their rows give them.
  std::vector<std::pair<Int, double>> implied_start(const std::vector<double>& x) override {
    if (static_cast<Int>(x.size()) != sizes_.nvar) return {};
    last_position();
    return mixing_pressure_start(x, 0, XNT_IDX[rx::kFeedMole], gen_.data(), nss_, 1, ncompi_.data());
  }

  std::vector<Int>* thermo_options() override { return &topt_; }
  QuantityUnits quantity_units() override {
    QuantityUnits q = property_units(topt_);
    q.mass = mass_flow_unit(q, fmass_), q.volu = volume_flow_unit(q, fvol_);
    return q;
  }
  std::vector<LabelUnit> own_units() override {
    const QuantityUnits q = quantity_units();
    // A conversion is a percentage in parallel with word 29 at 0, a fraction otherwise; a heat of
    // reaction is per mole of its reference component: the property calls' enthalpy.
    const std::string conv = rx::in_series(series_) || gen_[GEN_OPT_CLIPPED] != 0 ? kDimensionless : "%";
    return {
        {"DP", q.pres},      {"IN*.DP", q.pres},  {"PMIN", q.pres}, {"DPMIX", q.pres}, {"Q_*", duty_unit(q, fduty_)},
        {"EXTENT*", q.flow}, {"GEN*(*)", q.flow}, {"CONV*", conv},  {"HRXN*", q.enth}};
  }

  Balances balances() override {
    Balances b;
    b.atoms = b.mass = true;
    last_position();
    if (mix_ > 0) b.excluded.push_back("IN");  // the mixed feed: the inlets stand for it
    // Heat-of-reaction terms in the energy row are energy no stream carries.
    b.energy = hrmode_ <= 0 || ntail_ >= nrxn_;
    // The energy row is FDUTY (out - in) + Q for a loss and - Q for a gain.
    b.energy_terms.push_back({rx::W(rx::kQduty), (lossgain_ <= 0 ? -1.0 : 1.0) / fduty_});
    return b;
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    const Int msg = message_unit(), spare = 0;
    KAV_XNTRES(name().data(), x, f, XNT_ARGS, rec[0].data(), rec[1].data(), rec[2].data(), phi[0].data(),
               phi[1].data(), phi[2].data(), kval.data(), dslot.data(), chem.data(), &spare, &msg, &err,
               static_cast<qr_len>(name().size()));
    return err;
  }

  // Without inlet mixing the feed's temperature and molar volume enter no row (the balances take
  // its flow, enthalpy and composition); with it, the mixed stream's do and the inlets' do not.
  // A reaction among the last NTAIL keeps its replacement heat of reaction, which the energy row
  // leaves out.
  std::vector<FreeVariable> free_variables() override {
    std::vector<FreeVariable> out;
    for (const Stream& s : streams())
      if (s.inlet && (mix_ == 0) == (s.name == "IN")) add_unread_temperature_and_volume(out, s);
    if (hrmode_ > 0) {
      Int used = 0;
      for (Int r = 0; r < nrxn_ - ntail_; ++r) used += hrskip_[static_cast<std::size_t>(r)] == 0 ? 1 : 0;
      last_position();
      for (Int h = used; h < nhrxn_; ++h)
        out.push_back({rx::W(rx::kHrxnUse) + h, "a replacement heat of reaction the energy row leaves out (NTAIL)"});
    }
    return out;
  }

  Int other_active() const override { return 3 * kXntNprop + 4 * ldc_ + ldc_; }

 protected:
  // The flashed product's clipped vapour fraction (the standard and clipped forms), probed past its
  // clips as well (kit/clipped_structure.h): probed inside alone, a fraction the solve takes past its clip has
  // no slope in the summation row that then takes its excursion. The product block's lookahead is
  // off (ff_); the mixing block's is its second switch word.
  void complete_structure(const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries) override {
    const flashent::Config c =
        flashent::configure(nss_, ncomp_.data(), phase_, nfw_, chem_, gen_.data(), 0, 0, nullptr, -1, chemrec_);
    if (!flashent::clips_fractions(c)) return;
    std::vector<qr_logical*> lookaheads;
    if (mix_ > 0) lookaheads.push_back(&gen_[GEN_OPT_MIX_SWITCH2]);
    add_clipped_structure(*this, x, flash_block_clipped_fractions(labels(), ""), lookaheads, entries);
  }

 public:
  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int ld = std::max<Int>(g_p, 1);
    PropertyDerivatives g = derivatives(ld);
    const Int msg = message_unit(), spare = 0;
    Int err = 0;
    G_KAV_XNTRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, XNT_ARGS, rec[0].data(), g.rec[0].data(), &ld,
                 rec[1].data(), g.rec[1].data(), &ld, rec[2].data(), g.rec[2].data(), &ld, phi[0].data(),
                 g.phi[0].data(), &ld, phi[1].data(), g.phi[1].data(), &ld, phi[2].data(), g.phi[2].data(), &ld,
                 kval.data(), g.kval.data(), &ld, dslot.data(), chem.data(), g.chem.data(), &ld, &spare, &msg, &err,
                 static_cast<qr_len>(name().size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Int msg = message_unit(), spare = 0;
    Int err = 0;
    KAV_XNTJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(), &p.ndir,
               p.dir_map.data(), &p.col_offset, work, &lwork, &kXntNprop, XNT_ARGS, rec[0].data(), rec[1].data(),
               rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), dslot.data(), chem.data(),
               &ldc_, &spare, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int report(const double* x, Int unit) override {
    Int err = 0;
    const Int msg = message_unit();
    std::vector<double> kwork(static_cast<std::size_t>(ldc_), 0.0);
    std::string names(names_.size(), ' ');
    // The report laid out as the rows are, in series when the instance's reactions are.
    rx::report(name().data(), title_.data(), ncomp_.data(), names.data(), cids_.data(), &lossgain_, topt_.data(),
               &phase_, &nfw_, x, repfmt_.data(), gen_.data(), &massunit_, &volflow_, &fmass_, &nrxn_, rbegin_.data(),
               pbegin_.data(), rcomp_.data(), pcomp_.data(), rcoef_.data(), pcoef_.data(), key_.data(),
               keycoef_.data(), series_, kvl_.data(), kwork.data(), nullptr, &msg, &unit, &err,
               static_cast<qr_len>(name().size()), 80, 32, 8, 80);
    return err;
  }

 private:
  std::vector<Int> ids() const { return {cids_.begin(), cids_.begin() + std::clamp<Int>(ncomp_[0], 0, ldc_)}; }
  // The mixed feed's column of the mixing block's component counts (after the MIX inlets').
  const Int* mixed_counts() const { return &ncompi_[2 * static_cast<std::size_t>(mix_)]; }
  // Whether the mixing block flashes the mixed feed in a flash block of its own.
  bool mixed_flashed() const { return mix_ > 0 && flashent::mixed_flashed(gen_.data(), mixed_counts()); }

  void read(const Config& c, Int& errors) {
    const Int ntopt = KAV_THERMO_OPT_WORDS, nopt = kXntNopt, spare = 0, msg = message_unit();
    Sizes r;
    std::vector<Int> codes(1);
    std::string fields(1, ' ');
    qr_logical watk = 0, ext = -1;
    KAV_XNTCFG(c.folder.data(), name().data(), title_.data(), &nrxn_, ncomp_.data(), &ldc_, &ntopt, &maxrxn_,
               &maxcoef_, cids_.data(), names_.data(), &lossgain_, topt_.data(), &phase_, &nfw_, &watk, &ext,
               &massunit_, &volflow_, &fmass_, &fvol_, &fduty_, kvl_.data(), repfmt_.data(), gen_.data(), &nopt,
               rbegin_.data(), pbegin_.data(), rcomp_.data(), pcomp_.data(), rcoef_.data(), pcoef_.data(),
               key_.data(), keycoef_.data(), convspec_.data(), rfirst_.data(), rrxn_.data(), rptr_.data(),
               pfirst_.data(), prxn_.data(), pptr_.data(), codes.data(), fields.data(), &r.nvar, &r.neq, &r.nnz,
               &spare, &msg, &errors, static_cast<qr_len>(c.folder.size()), static_cast<qr_len>(name().size()), 80,
               32, 80, 8, 1);
    reader_ = r;
    ncomp_[0] = std::clamp<Int>(ncomp_[0], 0, ldc_);
    // The inlet-mixing block's tables: one inlet of the same components.
    ncompi_ = {ncomp_[0], 0, ncomp_[0], 0};
    cidsi_.assign(static_cast<std::size_t>(4 * ldc_), 0);
    for (Int k = 0; k < ncomp_[0]; ++k)
      cidsi_[static_cast<std::size_t>(k)] = cidsi_[static_cast<std::size_t>(2 * ldc_ + k)] = cids_[k];
  }

  // The heat-stream counts the file gave (its reader boxes a negative count or an outlet count
  // other than 0 and 1, and keeps it): any number of inlet heat streams up to a host's bound, at
  // most one outlet heat stream; others are refused.
  void heat_stream_counts() const {
    if (gen_[GEN_OPT_INLET_HEAT] < 0 || gen_[GEN_OPT_INLET_HEAT] > kXntMaxHeatStreams)
      throw OptionError("keyword INLET HEAT STREAMS: 0 to " + std::to_string(kXntMaxHeatStreams) +
                        " inlet heat streams");
    if (gen_[GEN_OPT_OUTLET_HEAT] != 0 && gen_[GEN_OPT_OUTLET_HEAT] != 1)
      throw OptionError("keyword OUTLET HEAT STREAMS: 0 or 1 outlet heat stream");
  }

  // The inlet-mixing block's tables: MIX inlets and the mixed stream, each of the reactor's
  // components (one column of two rows per stream: the substream and the solid count).
  void mixing(const DeclaredWords& w) {
    mix_ = w.integer("MIX");
    if (mix_ == 0) {
      // A mixing phase without mixed inlets acts on nothing.
      if (w.has("MIXPHASE")) throw OptionError("option MIXPHASE: the feed's phase with mixed inlets (MIX) only");
      return;
    }
    const std::size_t columns = static_cast<std::size_t>(mix_ + 1);
    ncompi_.assign(2 * columns, 0);
    cidsi_.assign(2 * columns * static_cast<std::size_t>(ldc_), 0);
    for (std::size_t j = 0; j < columns; ++j) {
      ncompi_[2 * j] = ncomp_[0];
      for (Int k = 0; k < ncomp_[0]; ++k)
        cidsi_[2 * j * static_cast<std::size_t>(ldc_) + static_cast<std::size_t>(k)] =
            cids_[static_cast<std::size_t>(k)];
    }
    gen_[GEN_OPT_MIX_ON] = 1;
    gen_[GEN_OPT_MIX_PHASE] = w.integer("MIXPHASE", 1);
    gen_[GEN_OPT_MIX_SWITCH1] = gen_[GEN_OPT_MIX_SWITCH2] = 1;
    gen_[GEN_OPT_MIX_INLETS] = mix_;
    const double smoothing = 0.1;
    std::memcpy(&gen_[GEN_OPT_PMIN_SMOOTHING], &smoothing, sizeof smoothing);
  }

  // HRREC and HRSKIP from the words: one record of eight words per reaction.
  void heat_records(const DeclaredWords& w) {
    const Options& o = w.options();
    hrrec_.assign(static_cast<std::size_t>(8 * maxrxn_), 0);
    hrskip_.assign(static_cast<std::size_t>(maxrxn_), 1);
    const auto refs = o.has("HRREF") ? o.integers("HRREF") : std::vector<Int>{};
    // A reference for a reaction the file does not have.
    if (static_cast<Int>(refs.size()) > nrxn_)
      throw OptionError("option HRREF: " + std::to_string(refs.size()) + " references for the " +
                        std::to_string(nrxn_) + " reactions of the file's mechanism");
    const double t = w.real("HRT"), p = w.real("HRP"), fac = w.real("HRFAC");
    const Int phase = w.integer("HRPHASE");
    nhrxn_ = 0;
    for (std::size_t r = 0; r < refs.size(); ++r) {
      if (refs[r] == 0) continue;
      Int* rec = &hrrec_[8 * r];
      rec[0] = refs[r], rec[7] = phase;
      std::memcpy(&rec[1], &fac, sizeof fac);
      std::memcpy(&rec[3], &t, sizeof t);
      std::memcpy(&rec[5], &p, sizeof p);
      hrskip_[r] = 0;
      ++nhrxn_;
    }
  }

  Int nss_ = 1, ssrec_ = 0, ldc_ = 20, maxrxn_ = 10, maxcoef_ = 40, nrxn_ = 0, nhrxn_ = 0, ntail_ = 0, series_ = 0;
  Int hrmode_ = -1, phase_ = 0, nfw_ = 0, chem_ = 0, chemrec_ = 0, lossgain_ = -1, massunit_ = 0, volflow_ = 0;
  qr_logical ff_ = 0;
  Int mix_ = 0;  // GEN_OPT word 29 set by the host after the reader
  double fmass_ = 1.0, fvol_ = 0.0, fduty_ = 1e-6;
  std::vector<Int> ncomp_, cids_, ncompi_, cidsi_, gen_, topt_, rbegin_, pbegin_, rcomp_, pcomp_, key_, convspec_;
  std::vector<Int> rfirst_, rrxn_, rptr_, pfirst_, prxn_, pptr_, hrrec_, hrskip_;
  std::vector<double> rcoef_, pcoef_, keycoef_;
  std::string title_, names_, kvl_, repfmt_;
  Sizes sizes_;
  std::optional<Sizes> reader_;
};

#undef XNT_ARGS

}  // namespace

std::unique_ptr<Instance> make_xnt(const Config& c, Int& errors) {
  return models::make_counting_block_refusals<Xnt>(errors, c, errors);
}

}  // namespace qrorb::kit
