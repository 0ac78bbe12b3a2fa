// The chemical-equilibrium reactor's instance, configured from option words (the model has no
// reader):
// Temperatures are in K and pressures in Pa, the units of the property system's reference
// pressure and gas constant. The feed is "IN", the product "OUT"; the balances are over atoms,
// mass and energy with the duty.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// requil_reference.cpp, printed by qrorb-run's "reference REQUIL" and in docs/models/requil.md.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "flashent/block.h"
#include "flashent/outlet_terms.h"
#include "kit/clipped_structure.h"
#include "kit/component_words.h"
#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/free_variables.h"
#include "kit/free_water_word.h"
#include "kit/reference.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "kit/tp_flash.h"
#include "models/common/block_refusals.h"
#include "models/reactors/equilibrium_constant.h"
#include "models/reactors/requil_internal.h"
#include "models/reactors/requil_words.h"
#include "qrorb/flash_init.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/props.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {
namespace {

namespace rq = reactors::requil;
namespace fe = qrorb::flashent;

constexpr Int kNprop = KAV_THERMO_RES_WORDS, kNopt = 64, kDefaultLdc = 10;

#define REQUIL_ARGS                                                                                                \
  &nss_, &ssrec_, ncomp_.data(), cids_.data(), ncompi_.data(), cidsi_.data(), &ldc_, topt_.data(), &phase_, &nfw_, \
      &chem_, &chemrec_, &ff_, &ff_, nullptr, gen_.data(), &volflow_, &fmass_, &fvol_, &fduty_, &nrxn_,            \
      rxflag_.data(), nu_.data()

class Requil : public Instance, PropertyWork {
 public:
  Requil(const Config& c, Int&) : Instance(c) {
    const Options& o = c.options;
    const DeclaredWords w(o, find_reference("REQUIL")->words);
    ldc_ = w.integer("LDC", kDefaultLdc);  // a capacity: check_stream_list checks it against the rows
    // Each list of loaded components, none twice, within the leading dimension; a row per
    // substream of the class at most (a substream without one has no components, and the model
    // lays out none of its blocks).
    const auto classes = o.has("CLASS") ? o.texts("CLASS") : std::vector<std::string>{"MIXED"};
    nss_ = static_cast<Int>(classes.size());
    ssrec_ = stream_class(classes);
    if (o.has("LISTS")) (void)o.integer_table("LISTS");  // a number no whole number holds is refused as such
    const auto lists = o.has("LISTS") ? component_rows(o, "LISTS") : std::vector<std::vector<Int>>{{1, 2, 3}};
    if (static_cast<Int>(lists.size()) > nss_)
      throw OptionError("option LISTS: " + std::to_string(lists.size()) + " rows for the " + std::to_string(nss_) +
                        " substreams of CLASS");
    for (const auto& list : lists) check_stream_list("LISTS", list, ldc_);
    ncomp_.assign(static_cast<std::size_t>(nss_) + 1, 0);
    cids_.assign(static_cast<std::size_t>(nss_ * ldc_), 0);
    Int total = 0;
    for (Int k = 0; k < static_cast<Int>(lists.size()); ++k) {
      const auto& list = lists[static_cast<std::size_t>(k)];
      ncomp_[static_cast<std::size_t>(k)] = static_cast<Int>(list.size());
      std::copy(list.begin(), list.end(), cids_.begin() + k * ldc_);
      total += static_cast<Int>(list.size());
    }
    // The pressure, equilibrium and fugacity rows read the first substream's product.
    if (ncomp_[0] < 1) throw OptionError("REQUIL needs components in its first substream (LISTS)");
    // One coefficient per component of the lists, substream by substream, in each reaction.
    const auto rows = o.has("NU") ? o.table("NU") : std::vector<std::vector<double>>{};
    nrxn_ = static_cast<Int>(rows.size());
    nu_.assign(static_cast<std::size_t>(std::max<Int>(nrxn_, 1) * nss_ * ldc_), 0.0);
    for (Int j = 0; j < nrxn_; ++j) {
      const auto& row = rows[static_cast<std::size_t>(j)];
      if (static_cast<Int>(row.size()) != total)
        throw OptionError("option NU: reaction " + std::to_string(j + 1) + " has " + std::to_string(row.size()) +
                          " coefficients for the " + std::to_string(total) + " components of LISTS");
      std::size_t at = 0;
      for (Int k = 0; k < nss_; ++k)
        for (Int i = 0; i < ncomp_[static_cast<std::size_t>(k)]; ++i, ++at)
          nu_[static_cast<std::size_t>((j * nss_ + k) * ldc_ + i)] = row[at];
    }
    rxflag_.assign(static_cast<std::size_t>(std::max<Int>(nrxn_, 1)), 0);
    const auto flags = o.has("RXFLAG") ? o.integers("RXFLAG") : std::vector<Int>{};
    if (static_cast<Int>(flags.size()) > nrxn_)
      throw OptionError("option RXFLAG: " + std::to_string(flags.size()) + " flags for the " + std::to_string(nrxn_) +
                        " reactions of NU");
    std::copy(flags.begin(), flags.end(), rxflag_.begin());
    phase_ = w.integer("PHASE");
    nfw_ = checked_free_water(w.integer("NFW"), "NFW", ids(1));
    if (const Int j = rq::unplaced_equilibrium(phase_, nfw_, chem_, nrxn_, rxflag_.data()); j != 0)
      throw OptionError("option PHASE: outlet phase code " + std::to_string(phase_) +
                        " has no phase for the equilibrium of reaction " + std::to_string(j) +
                        " (an outlet without rows takes free extents alone, RXFLAG -1)");
    gen_.assign(kNopt, 0);
    gen_[GEN_OPT_LIQ_IN_VAP] = w.integer("ENTLV");
    gen_[GEN_OPT_CLIPPED] = w.integer("EXTENDED");
    gen_[GEN_OPT_INLET_HEAT] = w.integer("HEATIN");
    gen_[GEN_OPT_OUTLET_HEAT] = w.integer("HEATOUT");
    gen_[GEN_OPT_SPARSITY] = 3;
    const double eps = w.real("EPS");
    std::memcpy(&gen_[GEN_OPT_LOG_FLOOR], &eps, sizeof eps);
    volflow_ = w.integer("VOLFLOW");
    fmass_ = w.real("FMASS"), fvol_ = w.real("FVOL"), fduty_ = w.real("FDUTY");
    topt_ = default_thermo_options(1, std::max<Int>(ncomp_[0], 1));
    topt_[THERMO_OPT_TEMP_UNIT - 1] = unit_index("K");
    topt_[THERMO_OPT_PRES_UNIT - 1] = unit_index("Pa");
    // The outlet's own fugacity rows need the coefficients: level 4 (the substream calls drop
    // to 2 for their enthalpies and volumes).
    topt_[THERMO_OPT_LEVEL - 1] = 4;
    topt_[THERMO_OPT_FUGACITY - 1] = 1;
    // The inlet-mixing block's tables: one inlet like the feed (read only with mixing on).
    ncompi_.assign(static_cast<std::size_t>(2 * (nss_ + 1)), 0);
    cidsi_.assign(static_cast<std::size_t>(2 * (nss_ + 1) * ldc_), 0);
    size_work(kNprop, ldc_, ldc_);
    KAV_REQUILNMZ(gen_.data(), topt_.data(), &phase_, &nfw_, &chem_, &chemrec_, &nss_, &ssrec_, ncomp_.data(),
                  cids_.data(), &ldc_, &volflow_, &nrxn_, rxflag_.data(), nu_.data(), &sizes_.nvar, &sizes_.neq,
                  &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }

  Int last_position() override {
    Int next = 0;
    KAV_REQUILIDX(&next, &nss_, &ssrec_, ncomp_.data(), ncompi_.data(), cidsi_.data(), &ldc_, topt_.data(), &phase_,
                  &nfw_, &chem_, &chemrec_, gen_.data(), &volflow_, &nrxn_, rxflag_.data());
    return next;
  }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    for (const Stream& s : streams()) label_stream(l, s);  // places the instance
    const bool own = phase_ == 1 || phase_ == -1;
    for (Int k = 1; k <= nss_; ++k) {
      if (ncomp_[static_cast<std::size_t>(k - 1)] <= 0) continue;
      KAV_REQUILIDX1(&k, &nss_, &ssrec_, &volflow_, ncomp_.data());
      const std::string sub = k > 1 ? "/" + std::to_string(k) : "";
      set_label(l, rq::W(rq::kProdCur + rq::kMass), "OUT" + sub + ".MASS");
      if (volflow_ > 0) set_label(l, rq::W(rq::kProdCur + rq::kVolu), "OUT" + sub + ".VOLU");
      if (own)
        for (const auto& [block, name] : {std::pair{rq::kVoutCur, "VOUT"}, std::pair{rq::kLoutCur, "LOUT"}}) {
          const Stream s = block_stream(name, k, block);
          label_stream(l, s);
          set_label(l, rq::W(block + rq::kMass), s.name + sub + ".MASS");
          if (volflow_ > 0) set_label(l, rq::W(block + rq::kVolu), s.name + sub + ".VOLU");
        }
      for (Int i = 0; i < ncomp_[static_cast<std::size_t>(k - 1)]; ++i)
        set_label(l, rq::W(rq::kNetgenCur) + i, "GEN" + sub + "(" + component_name(id(k, i)) + ")");
    }
    set_label(l, rq::W(rq::kDp), "DP");
    set_label(l, rq::W(rq::kQduty), "Q_DUTY");
    if (gen_[GEN_OPT_CLIPPED] == 1) {
      for (Int i = 0; i < gen_[GEN_OPT_INLET_HEAT]; ++i)
        set_label(l, rq::W(rq::kQin) + i, "Q_IN" + std::to_string(i + 1));
      if (gen_[GEN_OPT_INLET_HEAT] > 0 && gen_[GEN_OPT_OUTLET_HEAT] > 0) set_label(l, rq::W(rq::kQaux), "Q_AUX");
      for (Int i = 0; i < gen_[GEN_OPT_OUTLET_HEAT]; ++i)
        set_label(l, rq::W(rq::kQaux) + 1 + i, "Q_OUT" + std::to_string(i + 1));
    }
    if (KAV_ISFLASH(&phase_, &nfw_, &chem_) != 0) label_flash_block(l, ncomp_[0], [&] { last_position(); });
    if (own) {
      if (gen_[GEN_OPT_LIQ_IN_VAP] == 2)
        for (Int k = 0; k < nss_; ++k) set_label(l, rq::W(rq::kEntLinV) + k, "ENT_L_IN_V" + std::to_string(k + 1));
      const Int fug = phase_ == 1 ? rq::W(rq::kVfugc) : rq::W(rq::kLfugc);
      for (Int i = 0; i < ncomp_[0]; ++i) set_label(l, fug + i, "FUGC(" + component_name(id(1, i)) + ")");
    }
    Int a = 0;
    for (Int j = 1; j <= nrxn_; ++j) {
      set_label(l, rq::W(rq::kExtent) + j - 1, "EXTENT" + std::to_string(j));
      if (rxflag_[static_cast<std::size_t>(j - 1)] == -1) continue;
      set_label(l, rq::W(rq::kTapp) + a, "TAPP" + std::to_string(j));
      set_label(l, rq::W(rq::kLnk) + a, "LNK" + std::to_string(j));
      ++a;
    }
    fill_unnamed(l);
    return l;
  }

  std::vector<Stream> streams() override {
    last_position();
    std::vector<Stream> out;
    for (Int k = 1; k <= nss_; ++k) {
      if (ncomp_[static_cast<std::size_t>(k - 1)] <= 0) continue;
      KAV_REQUILIDX1(&k, &nss_, &ssrec_, &volflow_, ncomp_.data());
      Stream in;
      in.name = "IN", in.substream = k;
      in.flow = rq::W(rq::kFeedCur), in.temp = in.flow + 1, in.pres = in.flow + 2, in.enth = in.flow + 3;
      in.mvol = in.flow + 4, in.comp = in.flow + 5, in.ids = ids(k), in.phase = k == 1 && phase_ == 1 ? 1 : 2;
      out.push_back(in);
      Stream p = block_stream("OUT", k, rq::kProdCur);
      p.inlet = false;
      p.phase = KAV_ISFLASH(&phase_, &nfw_, &chem_) != 0 && k == 1 ? 0 : (k == 1 && phase_ == 1 ? 1 : 2);
      out.push_back(p);
    }
    mark_single_phase_substreams(out, ssrec_, nss_);
    return out;
  }

  std::vector<Int>* thermo_options() override { return &topt_; }
  QuantityUnits quantity_units() override {
    QuantityUnits q = property_units(topt_);
    q.mass = mass_flow_unit(q, fmass_), q.volu = volume_flow_unit(q, fvol_);
    return q;
  }
  std::vector<LabelUnit> own_units() override {
    const std::string duty = duty_unit(quantity_units(), fduty_), flow = quantity_units().flow;
    return {{"DP", quantity_units().pres},
            {"Q_*", duty},
            {"EXTENT*", flow},
            {"GEN*(*)", flow},
            {"TAPP*", quantity_units().temp},
            {"LNK*", kDimensionless},
            {"FUGC(*)", kDimensionless},
            {"ENT_L_IN_V*", kDimensionless}};
  }

  // A state near a shift converter's: 700 K, 2 bar, fractions of a quarter, ln K near its value.
  void start(std::vector<double>& x) override {
    const auto l = labels();
    auto has = [](const std::string& s, const char* part) { return s.find(part) != std::string::npos; };
    auto ends = [](const std::string& s, const std::string& tail) {
      return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    for (std::size_t i = 0; i < x.size() && i < l.size(); ++i) {
      const std::string& s = l[i];
      const double k = static_cast<double>(i % 5);
      double v = 0.5;
      if (ends(s, ".T") || has(s, "TEMP"))
        v = 700.0 + 3.0 * k;
      else if (ends(s, ".P") || has(s, "PRES"))
        v = 2e5 + 1e3 * k;
      else if (has(s, "X(") || has(s, "COMP"))
        v = 0.2 + 0.03 * k;
      else if (ends(s, ".FLOW") || has(s, "MOLE") || ends(s, ".MASS"))
        v = 10.0 + k;
      else if (ends(s, ".V") || has(s, "MVOL"))
        v = 30.0;
      else if (ends(s, ".H"))
        v = -5.0e4;  // the streams' molar enthalpy: the shift gas's near 700 K
      else if (has(s, "LNK"))
        v = 2.0;
      else if (has(s, "TAPP"))
        v = 5.0;
      else if (has(s, "FUGC"))
        v = 0.98;
      else if (has(s, "FRAC"))
        v = 1.0 / 3.0;  // three phases' fractions summing below 1: off the clipped split's kinks
      x[i] = v;
    }
    if (KAV_ISFLASH(&phase_, &nfw_, &chem_) != 0) flashed_start(l, x);
  }

  // The feed's temperature and molar volume enter no row: the balances take its flow, enthalpy
  // and composition, the pressure row the first substream's pressure alone. At phase code 1 the
  // vapour outlet of the MIXED substream takes its whole product, so that substream's
  // entrained-liquid fraction (one per substream with ENTLV=2) enters no row either.
  std::vector<FreeVariable> free_variables() override {
    std::vector<FreeVariable> out;
    for (const Stream& s : streams()) {
      if (!s.inlet) continue;
      add_unread_temperature_and_volume(out, s);
      if (s.substream >= 2) out.push_back({s.pres, "the pressure row takes the first substream's feed pressure"});
    }
    if (phase_ == 1 && gen_[GEN_OPT_LIQ_IN_VAP] == 2)
      for (Int k = 1; k <= nss_; ++k)
        if (reactors::substream_phase(ssrec_, k, 1) == 1)
          out.push_back({rq::W(rq::kEntLinV) + k - 1,
                         "at phase code 1 the MIXED substream's vapour outlet takes its whole product"});
    return out;
  }

  Balances balances() override {
    Balances b;
    b.atoms = b.mass = b.energy = true;
    last_position();
    b.energy_terms.push_back({rq::W(rq::kQduty), 1.0 / fduty_});
    return b;
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    const Int msg = message_unit(), spare = 0;
    KAV_REQUILRES(name().data(), x, f, REQUIL_ARGS, rec[0].data(), rec[1].data(), rec[2].data(), phi[0].data(),
                  phi[1].data(), phi[2].data(), kval.data(), dslot.data(), chem.data(), &spare, &msg, &err,
                  static_cast<qr_len>(name().size()));
    return err;
  }

  Int other_active() const override { return 3 * kNprop + 4 * ldc_ + ldc_; }

 protected:
  // The outlet block's clipped phase fractions (the standard and clipped forms), probed past their
  // clips as well (kit/clipped_structure.h): probed inside alone, a fraction the solve takes past its clip has
  // no slope in the summation row that then takes its excursion, nor its bound (MVAPF) in the rows
  // the fraction enters. The block's lookahead is off (ff_): its clips are plain already.
  void complete_structure(const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries) override {
    if (KAV_ISFLASH(&phase_, &nfw_, &chem_) == 0 || !fe::clips_fractions(flash_config())) return;
    add_clipped_structure(*this, x, flash_block_clipped_fractions(labels(), ""), {}, entries);
  }

 public:
  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int ld = std::max<Int>(g_p, 1);
    PropertyDerivatives g = derivatives(ld);
    const Int msg = message_unit(), spare = 0;
    Int err = 0;
    G_KAV_REQUILRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, REQUIL_ARGS, rec[0].data(), g.rec[0].data(), &ld,
                    rec[1].data(), g.rec[1].data(), &ld, rec[2].data(), g.rec[2].data(), &ld, phi[0].data(),
                    g.phi[0].data(), &ld, phi[1].data(), g.phi[1].data(), &ld, phi[2].data(), g.phi[2].data(), &ld,
                    kval.data(), g.kval.data(), &ld, dslot.data(), chem.data(), g.chem.data(), &ld, &spare, &msg,
                    &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Int msg = message_unit(), spare = 0;
    Int err = 0;
    KAV_REQUILJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                  &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &kNprop, REQUIL_ARGS, rec[0].data(),
                  rec[1].data(), rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(), kval.data(),
                  dslot.data(), chem.data(), &ldc_, &spare, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

 private:
  // A flashed product at 700 K is one vapour, where the property system gives both of the
  // flash block's phases the one cubic root (K = 1 for every component): the split's rows then
  // fix no vapour fraction, so no host solves from there. The flashed start is a steam-rich feed
  // at 360 K, where water condenses; the product starts as the feed with its first reaction partly
  // made, and the flash block's slots from the host's isothermal flash of it, each phase with its
  // own composition and properties.
  void flashed_start(const std::vector<std::string>& l, std::vector<double>& x) {
    constexpr double kT = 360.0;
    auto at = [&](const std::string& label) -> double* {
      const auto it = std::find(l.begin(), l.end(), label);
      return it == l.end() || static_cast<std::size_t>(it - l.begin()) >= x.size()
                 ? nullptr
                 : &x[static_cast<std::size_t>(it - l.begin())];
    };
    auto put = [&](const std::string& label, double v) {
      if (double* p = at(label)) *p = v;
    };
    for (std::size_t i = 0; i < x.size() && i < l.size(); ++i) {
      const std::string& s = l[i];
      if ((s.size() > 2 && s.compare(s.size() - 2, 2, ".T") == 0) || s.find("TEMP") != std::string::npos) x[i] = kT;
    }
    for (Int k = 1; k <= nss_; ++k) {
      const Int n = ncomp_[static_cast<std::size_t>(k - 1)];
      if (n <= 0) continue;
      const std::string sub = k > 1 ? "/" + std::to_string(k) : "";
      const auto names = ids(k);
      bool has_water = false;
      for (Int id : names) has_water = has_water || component_name(id) == "WATER";
      for (Int i = 0; i < n; ++i) {
        const bool water = component_name(names[static_cast<std::size_t>(i)]) == "WATER";
        const double z = !has_water ? 1.0 / static_cast<double>(n)
                                    : (water ? 0.6 : (n > 1 ? 0.4 / static_cast<double>(n - 1) : 0.0));
        const std::string c = "(" + component_name(names[static_cast<std::size_t>(i)]) + ")";
        put("IN" + sub + ".X" + c, z), put("OUT" + sub + ".X" + c, z);
      }
      if (const double* f = at("IN" + sub + ".FLOW")) put("OUT" + sub + ".FLOW", *f);
    }
    for (Int j = 1; j <= nrxn_; ++j) put("EXTENT" + std::to_string(j), 0.0);
    for (std::size_t i = 0; i < x.size() && i < l.size(); ++i)
      if (l[i].rfind("GEN", 0) == 0) x[i] = 0.0;
    equilibrium_product(at, put);

    const double* p = at("OUT.P");
    const double* flow = at("OUT.FLOW");
    if (p == nullptr || flow == nullptr) return;
    const Int nc = ncomp_[0];
    const std::vector<Int> list = ids(1);
    std::vector<double> z(static_cast<std::size_t>(nc));
    for (Int i = 0; i < nc; ++i)
      if (const double* v = at("OUT.X(" + component_name(list[static_cast<std::size_t>(i)]) + ")"))
        z[static_cast<std::size_t>(i)] = *v;
    Int err = 0;
    // A free-water slot of water alone (not the water-rich liquid of every component that the
    // clipped and complementarity forms give code 3).
    if (nfw_ > 0 && at("FLASH.WCOMP(1)") != nullptr && at("FLASH.WCOMP(2)") == nullptr) {
      free_water_slots(at, put, list, z, *flow, *p);
      whole_product_outlet(at, x);
      return;
    }
    const TpSplit split = tp_flash(topt_, list, z, kT, *p, err);
    if (err != 0 || !split.converged) return;
    auto phase = [&](Int code, const std::vector<double>& c, const std::string& slot, double frac) {
      return phase_slot(put, list, code, c, slot, frac * *flow, kT, *p, err);
    };
    double v = split.vfrac;
    // With a water-rich liquid slot of every component (phase code 3) and a feed whose part
    // without water condenses a liquid of its own, the liquid is two: the water, and that liquid
    // (the two-phase flash above finds one liquid only). Without such a liquid the slots keep
    // the two-phase split and the fractions the generic start gives, off the split's kinks.
    Int w = 0;
    for (Int i = 1; i <= nc; ++i)
      if (component_name(list[static_cast<std::size_t>(i - 1)]) == "WATER") w = i;
    TpSplit rest;
    std::vector<double> dry = z, water(static_cast<std::size_t>(nc), 0.0);
    if (phase_ == 3 && w > 0 && nc > 1 && at("FLASH.WCOMP(" + std::to_string(nc) + ")") != nullptr) {
      dry[static_cast<std::size_t>(w - 1)] = 0.0;
      water[static_cast<std::size_t>(w - 1)] = 1.0;
      rest = tp_flash(topt_, list, dry, kT, *p, err);
      if (err != 0) return;
    }
    if (rest.converged && rest.phase == 0) {
      const auto iw = static_cast<std::size_t>(w - 1);
      const double wf = (1.0 - v) * split.x[iw], lf = (1.0 - z[iw]) * (1.0 - rest.vfrac);
      v = 1.0 - wf - lf;
      const auto [hv, vv] = phase(1, split.y, "V", v);
      const auto [hl, vl] = phase(-1, rest.x, "L", lf);
      const auto [hw, vw] = phase(-1, water, "W", wf);
      if (err != 0) return;
      put("FLASH.WFRAC", wf), put("FLASH.LFRAC", lf);
      put("OUT.H", v * hv + lf * hl + wf * hw), put("OUT.V", v * vv + lf * vl + wf * vw);
    } else {
      const auto [hv, vv] = phase(1, split.y, "V", v);
      const auto [hl, vl] = phase(-1, split.x, "L", 1.0 - v);
      if (err != 0) return;
      put("OUT.H", v * hv + (1.0 - v) * hl), put("OUT.V", v * vv + (1.0 - v) * vl);
    }
    put("FLASH.VFRAC", v), put("FLASH.VFRACX", v);
    whole_product_outlet(at, x);
  }

  // One phase slot of the flash block at its composition: its flow, pressure, sum, enthalpy,
  // molar volume and fugacity coefficients; each fraction kept 1e-3 or more: a start is no state
  // of a trace, where a difference step of a fraction would cross 0. Gives the enthalpy and the
  // molar volume.
  template <class Put>
  std::pair<double, double> phase_slot(const Put& put, const std::vector<Int>& list, Int code, std::vector<double> c,
                                       const std::string& slot, double flow, double t, double p, Int& err) {
    const Int nc = static_cast<Int>(list.size());
    double sum = 0.0;
    for (double& v : c) sum += (v = std::max(v, 1e-3));
    for (double& v : c) v /= sum;
    std::vector<double> r1(kNprop), r2(kNprop), f1(static_cast<std::size_t>(ldc_)), f2(f1), kv(f1), d(256);
    KAV_THERMO(topt_.data(), &code, &nc, list.data(), c.data(), c.data(), &t, &p, r1.data(), r2.data(), f1.data(),
               f2.data(), kv.data(), d.data(), &err);
    const std::vector<double>& r = code == 1 ? r2 : r1;
    const std::vector<double>& f = code == 1 ? f2 : f1;
    put("FLASH." + slot + "MOLE", flow), put("FLASH." + slot + "ENTH", r[2]), put("FLASH." + slot + "MVOL", r[1]);
    put("FLASH." + slot + "SUM", 1.0), put("FLASH." + slot + "PRES", p), put("FLASH." + slot + "TEMP", t);
    for (Int i = 0; i < nc; ++i) {
      const std::string n = "(" + std::to_string(i + 1) + ")";
      put("FLASH." + slot + "COMP" + n, c[static_cast<std::size_t>(i)]);
      put("FLASH." + slot + "FUGC" + n, f[static_cast<std::size_t>(i)]);
    }
    return {r[2], r[1]};
  }

  // The flash block's slots with a free-water phase, from the library's initialisation flash of
  // the product at the start's temperature and pressure: the vapour, the hydrocarbon liquid (a
  // trace where nothing but water condenses) and the free water with its fraction, vapour
  // pressure and the hydrocarbon vapour fraction; the product's enthalpy and molar volume the
  // mixture's.
  template <class At, class Put>
  void free_water_slots(const At& at, const Put& put, const std::vector<Int>& list, const std::vector<double>& z,
                        double flow, double p) {
    const Int nc = static_cast<Int>(list.size()), code = phase_ == -2 ? -2 : 0, murphree = 0, fw_vle = 0;
    const Int spec_type = -1, spec_free = 1, trace = 0, unit = message_unit();
    double t = at("OUT.T") != nullptr ? *at("OUT.T") : 0.0, pres = p, h = 0, v = 0, spec = 0.0, vfrac = 0;
    double feff = 0, vmole = 0, vtemp = 0, vpres = 0, venth = 0, vmvol = 0, vsum = 0;
    double lmole = 0, ltemp = 0, lpres = 0, lenth = 0, lmvol = 0, lsum = 0;
    double wmole = 0, wtemp = 0, wpres = 0, wenth = 0, wmvol = 0, wcomp = 0, wfrac = 0, wvp = 0, mvapf = 1;
    double deriv = 0;
    std::vector<double> y(static_cast<std::size_t>(nc)), vfugc(y), xl(y), lfugc(y), lphi(y), vphi(y), kv(y);
    std::vector<double> lres(kNprop), vres(kNprop);
    Int errors = 0;
    KAV_FLASHINI(topt_.data(), &code, &nc, list.data(), &nfw_, &murphree, &fw_vle, &spec_type, &spec_free, &spec,
                 &flow, &t, &pres, &h, &v, z.data(), &vfrac, &feff, &vmole, &vtemp, &vpres, &venth, &vmvol, y.data(),
                 &vsum, vfugc.data(), &lmole, &ltemp, &lpres, &lenth, &lmvol, xl.data(), &lsum, lfugc.data(), &wmole,
                 &wtemp, &wpres, &wenth, &wmvol, &wcomp, &wfrac, &wvp, &mvapf, lres.data(), vres.data(), lphi.data(),
                 vphi.data(), kv.data(), &deriv, &trace, nullptr, &unit, &errors);
    if (errors != 0) return;
    put("FLASH.VFRAC", vfrac);
    const auto [hv, vv] = phase_slot(put, list, 1, y, "V", vmole, t, pres, errors);
    const auto [hl, vl] = phase_slot(put, list, -1, xl, "L", lmole, t, pres, errors);
    if (errors != 0) return;
    const double vc = std::clamp(vfrac, 0.0, mvapf), wc = std::clamp(wfrac, 0.0, 1.0);
    h = vc * hv + (1.0 - vc - wc) * hl + wc * wenth, v = vc * vv + (1.0 - vc - wc) * vl + wc * wmvol;
    // The water slot, water alone, as the slots above (its sum and fugacity coefficient where the
    // formulation has them).
    phase_slot(put, {list[static_cast<std::size_t>(nfw_ - 1)]}, -1, {1.0}, "W", wmole, t, pres, errors);
    put("FLASH.WFRAC", wfrac), put("FLASH.WVP", wvp), put("FLASH.MVAPF", mvapf), put("FLASH.LFRAC", lmole / flow);
    put("OUT.H", h), put("OUT.V", v);
  }

  // The product of the flashed start with its reactions held at equilibrium (those whose
  // coefficients lie in the first substream, whose rows read it alone) at the ideal-gas
  // equilibrium of their ln K at the start's temperature and approach, and each ln K at that
  // value: an equilibrium far to the products (methanation near 360 K, ln K about 40) is no
  // start from the feed's composition, and a Newton step from there leaves the phases.
  template <class At, class Put>
  void equilibrium_product(const At& at, const Put& put) {
    const double* flow = at("OUT.FLOW");
    const double* t = at("OUT.T");
    const double* p = at("OUT.P");
    if (flow == nullptr || t == nullptr || p == nullptr || *flow <= 0.0 || *p <= 0.0) return;
    const Int nc = ncomp_[0];
    std::vector<double> n(static_cast<std::size_t>(nc));
    for (Int i = 0; i < nc; ++i) {
      const double* z = at("OUT.X(" + component_name(id(1, i)) + ")");
      if (z == nullptr) return;
      n[static_cast<std::size_t>(i)] = *flow * *z;
    }
    struct Held {
      Int j;
      double lnk, extent;
    };
    std::vector<Held> held;
    std::vector<double> g(static_cast<std::size_t>(ldc_));
    for (Int j = 1; j <= nrxn_; ++j) {
      if (rxflag_[static_cast<std::size_t>(j - 1)] == -1) continue;
      bool first_only = true;
      for (Int k = 2; k <= nss_; ++k)
        for (Int i = 0; i < ncomp_[static_cast<std::size_t>(k - 1)]; ++i)
          first_only = first_only && nu(j, k, i) == 0.0;
      const double* dt = at("TAPP" + std::to_string(j));
      if (!first_only || dt == nullptr) continue;
      const reactors::Reaction r{nss_, ssrec_, ncomp_.data(), cids_.data(), ldc_, topt_.data(),
                                 &nu_[static_cast<std::size_t>((j - 1) * nss_ * ldc_)]};
      const double lnk = reactors::ln_k(r, *t, *dt, *p, g.data());
      if (!std::isfinite(lnk)) continue;
      put("LNK" + std::to_string(j), lnk);
      held.push_back({j, lnk, 0.0});
    }
    if (held.empty()) return;
    const double pref = TFTOOL_PPGLOB[0];
    // One reaction's extent from the moles n at its equilibrium, by bisection: the sum of
    // nu ln(fugacity ratio) less ln K rises with the extent, between the extents that leave a
    // product or a reactant at a trace.
    auto settle = [&](Held& h) {
      double lo = -HUGE_VAL, hi = HUGE_VAL, total = 0.0, change = 0.0;
      for (Int i = 0; i < nc; ++i) total += n[static_cast<std::size_t>(i)];
      const double trace = 1e-12 * total;
      for (Int i = 0; i < nc; ++i) {
        const double v = nu(h.j, 1, i), m = n[static_cast<std::size_t>(i)];
        change += v;
        if (v < 0.0) hi = std::min(hi, (m - trace) / -v);
        if (v > 0.0) lo = std::max(lo, -(m - trace) / v);
      }
      if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi)) return;
      auto excess = [&](double e) {
        double sum = -h.lnk + change * std::log(*p / pref) - change * std::log(total + change * e);
        for (Int i = 0; i < nc; ++i)
          if (const double v = nu(h.j, 1, i); v != 0.0) sum += v * std::log(n[static_cast<std::size_t>(i)] + v * e);
        return sum;
      };
      for (int step = 0; step < 100 && hi - lo > 1e-14 * total; ++step) {
        const double mid = 0.5 * (lo + hi);
        (excess(mid) > 0.0 ? hi : lo) = mid;
      }
      const double e = 0.5 * (lo + hi);
      for (Int i = 0; i < nc; ++i) n[static_cast<std::size_t>(i)] += nu(h.j, 1, i) * e;
      h.extent += e;
    };
    for (int sweep = 0; sweep < 50; ++sweep)
      for (Held& h : held) settle(h);
    double total = 0.0;
    for (double m : n) total += m;
    if (!(total > 0.0)) return;
    for (Int i = 0; i < nc; ++i) {
      const std::string c = "(" + component_name(id(1, i)) + ")";
      put("OUT.X" + c, n[static_cast<std::size_t>(i)] / total);
      double gen = 0.0;
      for (const Held& h : held) gen += nu(h.j, 1, i) * h.extent;
      put("GEN" + c, gen);
    }
    put("OUT.FLOW", total);
    for (const Held& h : held) put("EXTENT" + std::to_string(h.j), h.extent);
  }

  // The coefficient of component i (from 0) of substream k in reaction j (from 1).
  double nu(Int j, Int k, Int i) const {
    return nu_[static_cast<std::size_t>(((j - 1) * nss_ + (k - 1)) * ldc_ + i)];
  }

  // The outlet's flash block as its words configure it.
  fe::Config flash_config() const {
    const Int modes[6] = {gen_[GEN_OPT_LIQ_IN_VAP], gen_[15], gen_[18], gen_[16], gen_[17], gen_[19]};
    return fe::configure(nss_, ncomp_.data(), phase_, nfw_, chem_, gen_.data(), 1, volflow_, modes, -1, chemrec_);
  }

  // Where the liquid is carried whole into the vapour (ENTLV below 0) the flash block gives the
  // vapour an outlet block of its own that takes the whole product: its first substream started as
  // the product, from which its rows (the slots' sum) move in one step, not from the generic values
  // (a molar volume of 0.5 in its volume row).
  template <class At>
  void whole_product_outlet(const At& at, std::vector<double>& x) {
    if (gen_[GEN_OPT_LIQ_IN_VAP] >= 0 || KAV_ISFLASH(&phase_, &nfw_, &chem_) == 0) return;
    last_position();  // the block's words of FLASHENT_IDX are this instance's
    if (!fe::out_v(flash_config())) return;
    auto put = [&](Int pos, const double* v) {
      if (v != nullptr && pos >= 1 && pos <= static_cast<Int>(x.size())) x[static_cast<std::size_t>(pos - 1)] = *v;
    };
    auto word = [&](int item) { return FLASHENT_IDX[fe::kOutV + item]; };
    put(word(FLASHENT_IDX_MOLE), at("OUT.FLOW")), put(word(FLASHENT_IDX_TEMP), at("OUT.T"));
    put(word(FLASHENT_IDX_PRES), at("OUT.P")), put(word(FLASHENT_IDX_ENTH), at("OUT.H"));
    put(word(FLASHENT_IDX_MVOL), at("OUT.V"));
    for (Int i = 0; i < ncomp_[0]; ++i) put(word(FLASHENT_IDX_COMP) + i, at("OUT.X(" + component_name(id(1, i)) + ")"));
  }

  Int id(Int k, Int i) const { return cids_[static_cast<std::size_t>((k - 1) * ldc_ + i)]; }
  std::vector<Int> ids(Int k) const {
    const auto first = cids_.begin() + (k - 1) * ldc_;
    return {first, first + ncomp_[static_cast<std::size_t>(k - 1)]};
  }
  // A product-kind block of the current substream as a stream.
  Stream block_stream(const std::string& name, Int k, int block) const {
    Stream s;
    s.name = name, s.substream = k;
    s.flow = rq::W(block + rq::kMole), s.temp = rq::W(block + rq::kTemp), s.pres = rq::W(block + rq::kPres);
    s.enth = rq::W(block + rq::kEnth), s.mvol = rq::W(block + rq::kMvol), s.comp = rq::W(block + rq::kComp);
    s.ids = ids(k);
    return s;
  }

  Int nss_ = 1, ssrec_ = 0, ldc_ = 10, nrxn_ = 0, phase_ = 1, nfw_ = 0, chem_ = 0, chemrec_ = 0, volflow_ = 0;
  qr_logical ff_ = 0;
  double fmass_ = 1.0, fvol_ = 1.0, fduty_ = 1e-6;
  std::vector<Int> ncomp_, cids_, ncompi_, cidsi_, gen_, topt_, rxflag_;
  std::vector<double> nu_;
  Sizes sizes_;
};

#undef REQUIL_ARGS

}  // namespace

std::unique_ptr<Instance> make_requil(const Config& c, Int& errors) {
  return models::make_counting_block_refusals<Requil>(errors, c, errors);
}

}  // namespace qrorb::kit
