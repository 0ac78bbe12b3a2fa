// The pump's instance: no reader; the host's tables and options from option words.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// pump_reference.cpp, printed by qrorb-run's "reference PUMP" and in docs/models/pump.md.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "flashent/block.h"
#include "kit/bubble_point_start.h"
#include "kit/chemistry_words.h"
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
#include "kit/unit_words.h"
#include "models/common/block_refusals.h"
#include "models/drives/pump_curves.h"
#include "models/drives/pump_internal.h"
#include "models/drives/pump_start.h"
#include "qrorb/flashent.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/pump.h"
#include "qrorb/thermo.h"
#include "qrorb/wksmgr.h"
#include "thermo/options.h"

namespace qrorb::kit {

const Reference& pump_reference();

namespace {

namespace dp = qrorb::drives::pump;

constexpr Int kLthres = KAV_THERMO_RES_WORDS, kLchem = 64, kGenOptWords = 64;

// The unit of a pressure difference times a molar volume over a molecular weight (lb/lbmol, kg/kmol
// alike): "psi ft3/lb" from psia and ft3/lbmol; a difference of gauge or absolute pressures is
// in the plain unit.
std::string suction_head(const QuantityUnits& q) {
  const std::string p = q.pres == "psia" || q.pres == "psig" ? "psi" : q.pres;
  std::string v = q.mvol;
  for (const auto& [mol, mass] : {std::pair{"/lbmol", "/lb"}, std::pair{"/kmol", "/kg"}, std::pair{"/gmol", "/g"}})
    if (v.size() > std::strlen(mol) && v.compare(v.size() - std::strlen(mol), std::string::npos, mol) == 0)
      return p + " " + v.substr(0, v.size() - std::strlen(mol)) + mass;
  return p.empty() || v.empty() ? kUnitNotKnown : p + " " + v + "/(lb/lbmol)";
}

// One curve's host arrays: cubic coefficients and a spline table (knots, values, slopes) of at
// least one point, holding the rows its table word gives.
struct CurveArrays {
  Int form = 0, basis = 0;
  double flow_scale = 1.0, scale = 1.0;
  std::vector<double> coef = std::vector<double>(4, 0.0), knots, vals, slopes;
  Int held = 0;  // the table's rows

  void read(const DeclaredWords& w, const std::string& prefix, bool value_scale) {
    const Options& o = w.options();
    form = w.integer(prefix + "FORM");
    basis = w.integer(prefix + "BASIS");
    flow_scale = w.real(value_scale ? prefix + "FLOWSCALE" : prefix + "SCALE");
    if (value_scale) scale = w.real(prefix + "SCALE");
    if (o.has(prefix + "COEF")) {
      const auto c = o.reals(prefix + "COEF");
      for (std::size_t i = 0; i < 4 && i < c.size(); ++i) coef[i] = c[i];
    }
    const auto rows = o.has(prefix + "TABLE") ? o.table(prefix + "TABLE") : std::vector<std::vector<double>>{};
    held = static_cast<Int>(rows.size());
    const std::size_t n = std::max<std::size_t>(rows.size(), 1);
    knots.assign(n, 0.0), vals.assign(n, 0.0), slopes.assign(n, 0.0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto& r = rows[i];
      if (r.size() > 0) knots[i] = r[0];
      if (r.size() > 1) vals[i] = r[1];
      if (r.size() > 2) slopes[i] = r[2];
    }
  }
  // The spline's points (a form the curve routines take: checked before anything is sized).
  Int points() const { return form < 0 ? -form : 0; }
};

class Pump : public Instance, PropertyWork {
 public:
  Pump(const Config& c, Int& errors) : Instance(c) {
    const Options& o = c.options;
    // The scalar words read through their declarations in the reference: their defaults and checks.
    const DeclaredWords w(o, pump_reference().words);
    const ClassWords cw = class_words(o, "CLASS", "COMPONENTS", {1, 2, 3});
    nss_ = cw.nss();
    ssrec_ = cw.record();
    const std::vector<Int> solid = o.has("SOLID") ? component_ids(o, "SOLID") : std::vector<Int>{};
    // The solid's rows take each solid component's fraction in the first substream.
    const auto& mixed = cw.lists.front();
    for (Int id : solid)
      if (std::find(mixed.begin(), mixed.end(), id) == mixed.end())
        throw OptionError("option SOLID: component " + std::to_string(id) + " is not in the first substream");
    ld_ = std::max<Int>(cw.widest(), std::max<Int>(static_cast<Int>(solid.size()), 1));
    ncomp_.assign(static_cast<std::size_t>(nss_ + 1), 0);
    ids_.assign(static_cast<std::size_t>(ld_ * (nss_ + 1)), 0);
    // Each substream's rows and labels take a component of its list once.
    for (const auto& l : cw.lists) refuse_repeated_components("COMPONENTS", l);
    refuse_repeated_components("SOLID", solid);
    for (Int k = 0; k < nss_; ++k) set_list(k, cw.lists[static_cast<std::size_t>(k)]);
    set_list(nss_, solid);
    gen_.assign(kGenOptWords, 0);
    gen_[GEN_OPT_CLIPPED] = w.integer("FORM");
    gen_[GEN_OPT_INLET_WORK] = w.integer("WORKIN");
    gen_[GEN_OPT_OUTLET_WORK] = w.integer("WORKOUT");
    gen_[GEN_OPT_TRACE_LEVEL] = w.integer("TRACE");
    // The fraction form's power relations: any flag but 1 writes them with the efficiencies as
    // losses (HYD_POWER = EFF x SHAFT_POWER, SHAFT_POWER = DRIVE_EFF x DRIVE_POWER), the default;
    // 1 writes them the other way round (SHAFT_POWER = EFF x HYD_POWER).
    powerflag_ = w.integer("POWERFLAG");
    phase_ = w.integer("PHASE");
    nfw_ = free_water_word(o, "NFW", mixed);
    volflag_ = w.integer("VOLFLAG");
    nocurve_ = w.integer("NOCURVE");
    speed_ = w.integer("SPEED");
    speed_unit_ = unit_word_like(o, "SPEEDUNIT", find_declaration(pump_reference().words, "SPEEDUNIT")->fallback, "RPM");
    curves_[0].read(w, "EFF", false);
    curves_[1].read(w, "HEAD", true);
    curves_[2].read(w, "NPSH", true);
    refuse_curve_faults(errors);
    suction_ = w.integer("SUCTION");
    sphase_ = w.integer("SPHASE");
    snfw_ = free_water_word(o, "SNFW", mixed);
    // Given below the host's not-given marker; not given at it or above (as sizes, positions and
    // rows alike read them).
    area_ = w.real("AREA", WKS_RGLOB[0]);
    extra_ = w.real("EXTRA", WKS_RGLOB[0]);
    // Each factor converts a quantity of a row (above 0: 0 would take its variable out of the
    // row, a negative one reverse it).
    massf_ = w.real("MASSF"), volf_ = w.real("VOLF"), pressf_ = w.real("PRESSF");
    headf_ = w.real("HEADF"), enthf_ = w.real("ENTHF");
    const auto [first, last] = distributing_range(o, ncomp_[0]);
    topt_ = default_thermo_options(first, last);
    if (o.has("CLASSES")) {
      chem_rec_ = chemistry_record(o, ncomp_[0]);
      chem_ = 1;
    }
    size_work(kLthres, ld_, kLchem);
    mixing(w);
    check_flashed_streams(o, errors);
    // The distributing range as the readers' thermodynamic check leaves it: kept only where every
    // code the pump's property calls and flash blocks take keeps one; else the whole list (a
    // free-water flash sizes and reads every component's fugacity coefficients).
    if (!keeps_distributing_range()) {
      topt_[THERMO_OPT_DIST_FIRST - 1] = 1;
      topt_[THERMO_OPT_DIST_LAST - 1] = ncomp_[0];
    }
    // The outlet's and the mixed stream's flash blocks read fugacity coefficients as well as
    // enthalpies (the suction flash sets this level itself).
    if (KAV_ISFLASH(&phase_, &nfw_, &chem_) != 0 || (mix_ > 0 && mixed_flashed())) topt_[THERMO_OPT_LEVEL - 1] = 4;
    KAV_PUMPNMZ(gen_.data(), topt_.data(), &phase_, &nfw_, &chem_, &chem_rec_, &nss_, &ssrec_, ncomp_.data(),
                ids_.data(), nullptr, &volflag_, &nocurve_, &speed_, &curves_[0].form, &curves_[1].form,
                &curves_[2].form, &suction_, &sphase_, &snfw_, &area_, &extra_, &sizes_.nvar, &sizes_.neq,
                &sizes_.nnz);
    // The host sizes the inlet-mixing block itself.
    const Int one = 1;
    KAV_IMIX1NMZ(&nss_, &ssrec_, &one, inlet_counts_.data(), inlet_ids_.data(), &ld_, topt_.data(), gen_.data(),
                 &sizes_.nvar, &sizes_.neq, &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }

  Int last_position() override {
    Int p = 0;
    KAV_PUMPIDX(&p, &nss_, &ssrec_, ncomp_.data(), inlet_counts_.data(), inlet_ids_.data(), &ld_, topt_.data(),
                &phase_, &nfw_, &chem_, &chem_rec_, gen_.data(), &volflag_, &speed_, &nocurve_, &curves_[0].form,
                &curves_[1].form, &curves_[2].form, &suction_, &sphase_, &snfw_, &area_, &extra_);
    return p;
  }

  std::vector<std::string> labels() override;
  std::vector<Stream> streams() override;
  std::vector<FreeVariable> free_variables() override;
  // The flows, rises and powers from the state a host gives: from generic values the bilinear
  // power rows lead Newton's method far from the branch that state lies on.
  std::vector<std::pair<Int, double>> implied_start(const std::vector<double>& x) override {
    if (static_cast<Int>(x.size()) != sizes_.nvar) return {};
    last_position();
    std::vector<std::pair<Int, double>> out;
    if (full()) {
      dp::FullFormStart f;
      f.massf = massf_, f.volf = volf_, f.pressf = pressf_, f.headf = headf_, f.form = gen_[GEN_OPT_CLIPPED];
      f.powerflag = powerflag_, f.work_in = gen_[GEN_OPT_INLET_WORK],
      f.work_out = gen_[GEN_OPT_OUTLET_WORK], f.ncomp = ncomp_[0], f.ids = ids_.data();
      out = dp::full_form_start(f, x);
      // The outlet's block beside a solid moves the outlet's temperature: the rises follow it.
      double shaft = NAN;
      for (const auto& [pos, value] : out)
        if (pos == dp::W(dp::kShaftPower)) shaft = value;
      const std::vector<std::pair<Int, double>> outlet = outlet_beside_solid(x, shaft);
      last_position();
      if (!outlet.empty()) {
        std::vector<double> y = x;
        for (const auto& [pos, value] : outlet) y[static_cast<std::size_t>(pos - 1)] = value;
        out = dp::full_form_start(f, y);
        out.insert(out.end(), outlet.begin(), outlet.end());
      }
      const std::vector<std::pair<Int, double>> suction = suction_start(x);
      out.insert(out.end(), suction.begin(), suction.end());
    } else {
      dp::ShortFormStart s;
      s.massf = massf_, s.volf = volf_, s.pressf = pressf_, s.headf = headf_;
      s.ncomp = ncomp_[0], s.ids = ids_.data();
      out = dp::short_form_start(s, x);
    }
    solid_start(x, out);
    // The mixed inlets' pressure minimum and its drop as their rows give them.
    last_position();
    const std::vector<std::pair<Int, double>> pressures = mixing_pressure_start(x, 0, dp::W(dp::kInMole), gen_.data(),
                                                                                nss_, 1, inlet_counts_.data());
    out.insert(out.end(), pressures.begin(), pressures.end());
    return out;
  }
  // The suction flash at its inlet's bubble point at the inlet's temperature, which its pressure
  // is: started at the inlet's pressure, its incipient vapour sums far from 1 and the steps can
  // carry the pressure below 0, onto the root where the vapour slot copies the liquid. Its feed's
  // enthalpy and molar volume are the block's there. Only a flash of vapour and liquid (code 0,
  // or 3 with the water-rich liquid); none without a suction block or with the chemistry's true
  // species.
  // At the two-liquid code (-2) no vapour forms and no bubble point sets the pressure: the block
  // is the inlet split into two liquids at the suction pressure the state holds, and starts there
  // at its own code (kit::flash_block_start), its second liquid the water-rich one the stream's
  // water forms, or beside free water the trial liquid with the alkanes' traces off 0. A host's
  // start from the inlets knows the block by its slots alone, which cannot tell two liquids from
  // vapour and liquid: it flashed them as vapour and liquid at the inlet's pressure, and the held
  // steps stalled or met the root where both liquids are the feed.
  std::vector<std::pair<Int, double>> suction_start(const std::vector<double>& x) {
    const bool two_liquids = sphase_ == -2;
    if (suction_ == 0 || chem_ != 0 || (sphase_ != 0 && sphase_ != 3 && !two_liquids)) return {};
    auto at = [&](Int pos) { return x[static_cast<std::size_t>(pos - 1)]; };
    FlashFeed feed;
    feed.ids.assign(ids_.begin(), ids_.begin() + ncomp_[0]);
    for (Int i = 0; i < ncomp_[0]; ++i) feed.z.push_back(at(dp::W(dp::kTruInComp) + i));
    feed.flow = at(dp::W(dp::kTruInMole)), feed.t = at(dp::W(dp::kTruInMole) + 1), feed.p = at(dp::W(dp::kInPres));
    feed.phase = sphase_, feed.water = snfw_;
    std::vector<Int> opt = topt_;
    const dp::SuctionLevel level(opt.data());
    if (two_liquids) {
      feed.p = at(dp::W(dp::kSucPres));
      if (!(feed.p > 0.0)) return {};
      const FlashBlockStart b = flash_block_start(labels(), "SUCTION.", opt, feed);
      if (b.errors != 0) return {};
      std::vector<std::pair<Int, double>> out = b.slots;
      out.insert(out.end(), {{dp::W(dp::kSucEnth), b.h}, {dp::W(dp::kSucMvol), b.v}});
      return out;
    }
    const auto b = bubble_point_start(labels(), "SUCTION.", opt, feed);
    if (!b) return {};
    std::vector<std::pair<Int, double>> out = b->block.slots;
    out.insert(out.end(), {{dp::W(dp::kSucPres), b->p}, {dp::W(dp::kSucEnth), b->h},
                           {dp::W(dp::kSucMvol), b->v}});
    return out;
  }
  // The flashed outlet's block beside a solid, started where the pump's rows hold it: the block
  // splits the fluid the solid leaves at the outlet's pressure, and the outlet's enthalpy (the
  // inlet's with the shaft's work per mole, where the state gives it) is that fluid's blended with
  // the solid at the inlet's temperature, where the solid block takes it (SOLID.T is IN.T). A
  // host's start of the block from the inlet takes it at the inlet's pressure with the solid moved
  // to each trial temperature, as a mixing block's rows take it: n-hexane, n-heptane and water
  // beside free water with the heptane counted solid started at 183 F, where it holds at 220 F.
  // The block's slots with the outlet's temperature (where the start meets the enthalpy) and
  // enthalpy; none without a solid, with the chemistry's true species, or where the calls fail.
  std::vector<std::pair<Int, double>> outlet_beside_solid(const std::vector<double>& x, double shaft) {
    const std::vector<Int> solid = list(nss_), ids = list(0);
    if (solid.empty() || chem_ != 0 || !outlet_flashed()) return {};
    auto at = [&x](int k) { return x[static_cast<std::size_t>(dp::W(k) - 1)]; };
    std::vector<double> z(ids.size());
    for (std::size_t i = 0; i < z.size(); ++i) z[i] = x[static_cast<std::size_t>(dp::W(dp::kInComp) - 1) + i];
    const double flow = at(dp::kInMole), t_in = at(dp::kInTemp), p_in = at(dp::kInPres), p = at(dp::kOutPres);
    if (!(flow > 0.0) || !(p_in > 0.0) || !(p > 0.0) || !std::isfinite(at(dp::kInEnth))) return {};
    const SolidBlockState s = solid_block_state(topt_, solid, ids, z, flow, t_in, p_in);
    const FluidPart fluid = fluid_without_solid(solid, ids, z);
    if (s.errors != 0 || !(s.frac > 0.0 && s.frac < 1.0) || !(fluid.share > 0.0)) return {};
    const double work = enthf_ != 0.0 && std::isfinite(shaft / (enthf_ * flow)) ? shaft / (enthf_ * flow) : 0.0;
    const double h = at(dp::kInEnth) + work;
    FlashFeed feed;
    feed.ids = ids, feed.z = fluid.z, feed.flow = flow * fluid.share, feed.t = t_in, feed.p = p;
    feed.h = (h - s.frac * s.h) / (1.0 - s.frac);
    const Int enth = dp::W(dp::kOutEnth), temp = dp::W(dp::kOutTemp);
    // The code and free water as a host reads them from the outlet (Pump::streams).
    const std::vector<std::string> l = labels();
    const BlockCode code = block_code(FlashBlockLabels(l, ""), ids);
    feed.phase = nfw_ == 0 ? phase_ : code.phase, feed.water = code.water;
    // A vapour-liquid block without water is flashed at the feed's temperature, which it then
    // takes where the fluid's flash holds the enthalpy.
    if (feed.phase == 0 && feed.water == 0)
      if (const auto t = temperature_at_enthalpy(topt_, ids, feed.z, feed.h, t_in, p)) feed.t = *t;
    const FlashBlockStart b = flash_block_start(l, "", topt_, feed);
    if (b.errors != 0 || b.slots.empty()) return {};
    std::vector<std::pair<Int, double>> out = b.slots;
    out.emplace_back(enth, h);
    if (b.t || feed.t != t_in) out.emplace_back(temp, b.t ? *b.t : feed.t);
    return out;
  }
  std::vector<Int>* thermo_options() override { return &topt_; }
  QuantityUnits quantity_units() override { return stream_model_units(topt_, massf_, volf_); }
  // Powers are ENTHF x flow x enthalpy, heads HEADF x head x mass flow a power; efficiencies in
  // percent in form 2; the speeds enter as their ratio, in the unit SPEEDUNIT names for both. The
  // available suction head is a pressure difference times the inlet's molar volume over its
  // molecular weight, with no factor (psi ft3/lb with the default units), and the extra head, the
  // required head of the NPSH curve and the margin enter its rows beside it, so in its unit. The
  // line area enters the same row as the velocity head 0.5 (inlet volume flow / area)^2, with no
  // factor either: an area in no unit an option states.
  std::vector<LabelUnit> own_units() override {
    const QuantityUnits q = quantity_units();
    const std::string power = duty_unit(q, enthf_), head = head_unit(power, q.mass, headf_), npsh = suction_head(q);
    const std::string eff = gen_[GEN_OPT_CLIPPED] == 2 ? "%" : kDimensionless, d = kDimensionless;
    std::vector<LabelUnit> u = {
        {"*POWER", power}, {"W_*", power},      {"HEAD", head},    {"NPSH*", npsh},   {"EXTRA_HEAD", npsh},
        {"EFF", eff},      {"DRIVE_EFF", eff},  {"*DP*", q.pres},  {"PMIN", q.pres},  {"DT", q.temp},
        {"MW", "lb/lbmol"}, {"RATIO", d},        {"SCALE", d},      {"*.EXPO", d},     {"SOLID.*", d},
        {"*SPEED", unit_name(speed_unit_)}, {"EFF.OFFSET", eff}, {"HEAD.OFFSET", head},
        {"LINE_AREA", kUnitNotKnown}};
    // A cubic's coefficients: the curve's unit per power of its flow (outlet mass or inlet
    // volume). The curve takes value scale x the cubic in flow scale x flow, so a coefficient
    // counts in units of value scale x the value per power of 1 / flow scale x the flow.
    const char* const names[] = {"EFF", "HEAD", "NPSH"};
    for (std::size_t k = 0; k < curves_.size(); ++k) {
      const CurveArrays* c = &curves_[k];
      const std::string name = names[k], flow = c->basis == 1 ? q.mass : q.volu;
      if (c->form != 1) continue;
      const std::string value = k == 0 ? eff : k == 1 ? head : npsh;
      auto scaled = [](double scale, const std::string& unit) {
        return scale == 0.0 || unit == kUnitNotKnown ? kUnitNotKnown : scaled_unit(scale, unit);
      };
      const std::string x = c->flow_scale == 0.0 ? kUnitNotKnown : scaled(1.0 / c->flow_scale, flow);
      for (int i = 0; i <= 3; ++i) u.push_back({name + ".C" + std::to_string(i), per_power(scaled(c->scale, value), x, i)});
    }
    return u;
  }

  // The liquid takes no more power than the shaft gives, nor the shaft more than the drive. Where
  // the rows write HYD_POWER = EFF x SHAFT_POWER (the short and percent forms, the fraction form's
  // default) the efficiencies lie within 0 and 1 (100 %); with POWERFLAG=1 the fraction form
  // writes SHAFT_POWER = EFF x HYD_POWER and DRIVE_POWER = DRIVE_EFF x SHAFT_POWER, so there they
  // are at least 1.
  std::vector<Limit> limits() override {
    std::vector<Limit> out = Instance::limits();
    last_position();
    const bool fraction = gen_[GEN_OPT_CLIPPED] == 1, inverse = fraction && powerflag_ == 1;
    // An efficiency and the powers it links: the one it gives and the one it takes.
    auto add = [&](int word, const std::string& eff, const std::string& given, const std::string& taken) {
      if (inverse)
        out.push_back({dp::W(word), 1.0, HUGE_VAL,
                       "with POWERFLAG=1 " + taken + " = " + eff + " x " + given + ": " + eff + " below 1 puts " +
                           taken + " below " + given});
      else
        out.push_back({dp::W(word), 0.0, fraction ? 1.0 : 100.0,
                       given + " = " + eff + (fraction ? "" : " %") + " x " + taken + ": " + given +
                           " is not above " + taken + " nor below 0"});
    };
    add(dp::kEff, "EFF", full() ? "HYD_POWER" : "the liquid's power", "SHAFT_POWER");
    if (full()) add(dp::kDriveEff, "DRIVE_EFF", "SHAFT_POWER", "DRIVE_POWER");
    // The suction flash's rows also hold at a pressure below 0, where its vapour slot copies the
    // liquid: a root no inlet has.
    if (full() && suction_ != 0)
      out.push_back({dp::W(dp::kSucPres), 0.0, HUGE_VAL,
                     "SUCTION.P, the inlet's vapour pressure, is an absolute pressure above 0", true});
    return out;
  }

  Balances balances() override {
    Balances b;
    b.components = b.mass = b.energy = true;
    last_position();
    b.energy_terms.push_back({dp::W(dp::kShaftPower), 1.0 / enthf_});
    if (mix_ > 0) b.excluded = {"IN"};  // the mixed stream is inside the model
    // The true species are the same material once more.
    for (const char* t : {"OUT_TRUE", "IN_TRUE", "SUCTION_TRUE"}) b.excluded.push_back(t);
    return b;
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    const Int msg = message_unit();
    auto& e = curves_[0];
    auto& h = curves_[1];
    auto& t = curves_[2];
    KAV_PUMPRES(name().data(), x, f, &nss_, &ssrec_, ncomp_.data(), ids_.data(), inlet_counts_.data(),
                inlet_ids_.data(), &ld_, topt_.data(), &phase_, &nfw_, &chem_, &chem_rec_, &ff1_, &ff2_, &massf_,
                &volf_, &pressf_, &headf_, &enthf_, &e.flow_scale, &h.flow_scale, &h.scale, &t.flow_scale, &t.scale,
                &area_, &extra_, nullptr, nullptr, &speed_, &nocurve_, &e.basis, &e.form, e.coef.data(),
                e.vals.data(), e.knots.data(), e.slopes.data(), &h.basis, &h.form, h.coef.data(), h.vals.data(),
                h.knots.data(), h.slopes.data(), &suction_, &sphase_, &snfw_, &t.basis, &t.form, t.coef.data(),
                t.vals.data(), t.knots.data(), t.slopes.data(), gen_.data(), &volflag_, &powerflag_, rec[0].data(),
                rec[1].data(), rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), dslot.data(),
                chem.data(), &msg, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int other_active() const override {
    Int tables = 0;
    for (const auto& c : curves_) tables += 2 * c.points();
    return 3 * kLthres + 4 * ld_ + kLchem + tables + 12;
  }

 protected:
  // The full forms' flash blocks (outlet, suction, mixed inlets) take the clipped form: their
  // phase fractions are probed past their clips as well (kit/clipped_structure.h). Probed inside
  // alone, a fraction the solve takes past its clip has no slope in the summation row that then
  // takes its excursion, nor its bound (MVAPF) in the rows the fraction enters. With a brine's
  // chemistry they take the electrolyte form, which splits a fraction into its share max(f, 0)
  // and its slack max(-f, 0): a clip at 0 as well. A host starts a brine's vapour absent (VFRAC
  // below 0), where the vapour's mole row reads VMOLE alone, not VFRAC and the liquid's flow, nor
  // the liquid slack's complementarity row VFRAC. Its salt splits SFRAC(k) split alike: a salt
  // started dissolved has no share of the flow, nor SFRAC(k), in its flow row. The blocks'
  // lookahead is the second flash switch, the mixing block's its second switch word (the
  // electrolyte form reads neither).
  void complete_structure(const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries) override {
    const flashent::Config c =
        flashent::configure(nss_, ncomp_.data(), phase_, nfw_, chem_, gen_.data(), 0, 0, nullptr, -1, chem_rec_);
    if (!flashent::clips_fractions(c)) return;
    std::vector<qr_logical*> lookaheads = {&ff2_};
    if (mix_ > 0) lookaheads.push_back(&gen_[GEN_OPT_MIX_SWITCH2]);
    add_clipped_structure(*this, x, flash_block_clipped_fractions(labels(), ""), lookaheads, entries);
  }

 public:
  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int ld = std::max<Int>(g_p, 1);
    PropertyDerivatives d = derivatives(ld);
    std::vector<double> gc[3], gv[3], gs[3];
    for (int k = 0; k < 3; ++k) {
      gc[k].assign(static_cast<std::size_t>(4 * ld), 0.0);
      gv[k].assign(curves_[k].vals.size() * static_cast<std::size_t>(ld), 0.0);
      gs[k].assign(curves_[k].slopes.size() * static_cast<std::size_t>(ld), 0.0);
    }
    Int err = 0;
    const Int msg = message_unit();
    auto& e = curves_[0];
    auto& h = curves_[1];
    auto& t = curves_[2];
    G_KAV_PUMPRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, &nss_, &ssrec_, ncomp_.data(), ids_.data(),
                  inlet_counts_.data(), inlet_ids_.data(), &ld_, topt_.data(), &phase_, &nfw_, &chem_, &chem_rec_,
                  &ff1_, &ff2_, &massf_, &volf_, &pressf_, &headf_, &enthf_, &e.flow_scale, &h.flow_scale, &h.scale,
                  &t.flow_scale, &t.scale, &area_, &extra_, nullptr, nullptr, &speed_, &nocurve_, &e.basis, &e.form,
                  e.coef.data(), gc[0].data(), &ld, e.vals.data(), gv[0].data(), &ld, e.knots.data(), e.slopes.data(),
                  gs[0].data(), &ld, &h.basis, &h.form, h.coef.data(), gc[1].data(), &ld, h.vals.data(), gv[1].data(),
                  &ld, h.knots.data(), h.slopes.data(), gs[1].data(), &ld, &suction_, &sphase_, &snfw_, &t.basis,
                  &t.form, t.coef.data(), gc[2].data(), &ld, t.vals.data(), gv[2].data(), &ld, t.knots.data(),
                  t.slopes.data(), gs[2].data(), &ld, gen_.data(), &volflag_, &powerflag_, rec[0].data(),
                  d.rec[0].data(), &ld, rec[1].data(), d.rec[1].data(), &ld, rec[2].data(), d.rec[2].data(), &ld,
                  phi[0].data(), d.phi[0].data(), &ld, phi[1].data(), d.phi[1].data(), &ld, phi[2].data(),
                  d.phi[2].data(), &ld, kval.data(), d.kval.data(), &ld, dslot.data(), chem.data(), d.chem.data(),
                  &ld, &msg, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    Int err = 0;
    const Int msg = message_unit();
    auto& e = curves_[0];
    auto& h = curves_[1];
    auto& t = curves_[2];
    KAV_PUMPJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &kLthres, &nss_, &ssrec_, ncomp_.data(),
                ids_.data(), inlet_counts_.data(), inlet_ids_.data(), &ld_, topt_.data(), &phase_, &nfw_, &chem_,
                &chem_rec_, &ff1_, &ff2_, &massf_, &volf_, &pressf_, &headf_, &enthf_, &e.flow_scale, &h.flow_scale,
                &h.scale, &t.flow_scale, &t.scale, &area_, &extra_, nullptr, nullptr, &speed_, &nocurve_, &e.basis,
                &e.form, e.coef.data(), e.vals.data(), e.knots.data(), e.slopes.data(), &h.basis, &h.form,
                h.coef.data(), h.vals.data(), h.knots.data(), h.slopes.data(), &suction_, &sphase_, &snfw_, &t.basis,
                &t.form, t.coef.data(), t.vals.data(), t.knots.data(), t.slopes.data(), gen_.data(), &volflag_,
                &powerflag_, rec[0].data(), rec[1].data(), rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(),
                kval.data(), dslot.data(), chem.data(), &kLchem, &msg, &msg, &err,
                static_cast<qr_len>(name().size()));
    return err;
  }

 private:
  // A curve form the curve routines have no case for, or a spline reading more points than its
  // table holds (or fewer than two, or knots not rising), is the routines' own box and one error
  // here, before the form sizes the work space; the instance is not made.
  void refuse_curve_faults(Int& errors) {
    const char* const words[3] = {"EFF", "HEAD", "NPSH"};
    const char* const what[3] = {"efficiency", "head", "head"};
    const Int msg = message_unit();
    for (std::size_t k = 0; k < curves_.size(); ++k) {
      const CurveArrays& cv = curves_[k];
      const char* fault = dp::curve_fault(cv.form, cv.knots.data(), cv.held);
      if (fault == nullptr) continue;
      dp::CurveCall call;
      call.form = cv.form, call.what = what[k], call.model = name();
      call.lun1 = call.lun2 = msg, call.ierr = &errors;
      dp::refuse(call, fault);
      throw OptionError("option " + std::string(words[k]) + "FORM: " + std::to_string(cv.form) +
                        (std::string(fault) == "form" ? " is no curve form (below 0 a spline, 1 a cubic, 0 none)"
                                                      : ": its spline needs 2 or more rising knots, at most " +
                                                            std::to_string(cv.held) + " held"));
    }
  }

  // The inlet-mixing block's tables: each inlet, and the mixed stream, with the pump's components
  // (substreams and solid).
  void mixing(const DeclaredWords& w) {
    mix_ = w.integer("MIX");
    const std::size_t columns = static_cast<std::size_t>(mix_ + 1);
    inlet_counts_.clear(), inlet_ids_.clear();
    for (std::size_t k = 0; k < columns; ++k) {
      inlet_counts_.insert(inlet_counts_.end(), ncomp_.begin(), ncomp_.end());
      inlet_ids_.insert(inlet_ids_.end(), ids_.begin(), ids_.end());
    }
    if (mix_ == 0) return;
    // The short form lays out no inlet-mixing block: its sizes and positions would disagree.
    if (gen_[GEN_OPT_CLIPPED] == 0) throw OptionError("option MIX: the short form (FORM=0) mixes no inlets");
    gen_[GEN_OPT_MIX_ON] = 1;
    gen_[GEN_OPT_MIX_PHASE] = w.integer("MIXPHASE", -1);
    gen_[GEN_OPT_MIX_CHEM] = chem_, gen_[GEN_OPT_MIX_CHEM_RECORD] = chem_rec_;
    gen_[GEN_OPT_MIX_SWITCH1] = gen_[GEN_OPT_MIX_SWITCH2] = 1;
    gen_[GEN_OPT_MIX_INLETS] = mix_;
    mixed_flash_has_a_case();
    const double smoothing = 0.1;
    std::memcpy(&gen_[GEN_OPT_PMIN_SMOOTHING], &smoothing, sizeof smoothing);
  }

  // Each flashed stream's property options through the check the configuration readers end with,
  // at the stream's own phase code and free water over the first substream's list and the range
  // the blocks take (the one given where it stands, else the whole list): free water at code 0
  // whose water follows the range is refused with its box (the flash block can hold no separate
  // water phase of a component the range keeps in the liquid), and water before the range leaves
  // the stream no free water, as a reader leaves it.
  void check_flashed_streams(const Options& o, Int& errors) {
    if (!full()) return;
    const std::vector<Int> comps = list(0);
    const std::pair<Int, Int> range =
        keeps_distributing_range() ? distributing_components(o, comps) : std::pair<Int, Int>{0, 0};
    auto check = [&](Int phase, Int& free_water) {
      free_water =
          checked_stream_thermo(name(), comps, phase, errors, free_water, range.first, range.second).free_water;
    };
    check(phase_, nfw_);
    if (suction_ != 0) check(sphase_, snfw_);
    if (mix_ > 0) check(gen_[GEN_OPT_MIX_PHASE], gen_[GEN_OPT_MIX_FREE_WATER]);
  }

  bool keeps_distributing_range() const {
    if (!thermo::keeps_distributing_range(phase_, nfw_)) return false;
    if (full() && suction_ != 0 && !thermo::keeps_distributing_range(sphase_, snfw_)) return false;
    return !(full() && mix_ > 0 && !thermo::keeps_distributing_range(gen_[GEN_OPT_MIX_PHASE], 0));
  }

  // Whether the mixing block flashes the mixed stream (at its phase code, free water and chemistry).
  bool mixed_flashed() {
    return KAV_ISFLASH(&gen_[GEN_OPT_MIX_PHASE], &gen_[GEN_OPT_MIX_FREE_WATER], &gen_[GEN_OPT_MIX_CHEM]) != 0;
  }
  // A phase code the mixing block flashes its stream at but the flash block has no case for would
  // leave the mixed stream's enthalpy and volume rows to a block that writes none: refused.
  void mixed_flash_has_a_case() {
    Int* g = gen_.data();
    if (!mixed_flashed()) return;
    const Int one = 1, zero = 0;
    Int v = 0, e = 0, z = 0;
    KAV_FLASHENT_NMZ(&one, &zero, ncomp_.data(), ids_.data(), &ncomp_[static_cast<std::size_t>(nss_)], topt_.data(),
                     g, &g[GEN_OPT_MIX_PHASE], &g[GEN_OPT_MIX_FREE_WATER], &g[GEN_OPT_MIX_CHEM],
                     &g[GEN_OPT_MIX_CHEM_RECORD], &zero, &zero, &zero, &zero, &zero, &zero, &zero, &zero, &zero, &one,
                     &one, &v, &e, &z);
    if (v == 0)
      throw OptionError("option MIXPHASE: the flash block has no case for phase code " +
                        std::to_string(g[GEN_OPT_MIX_PHASE]));
  }

  void set_list(Int k, const std::vector<Int>& list) {
    const Int n = std::min<Int>(static_cast<Int>(list.size()), ld_);
    ncomp_[static_cast<std::size_t>(k)] = n;
    for (Int i = 0; i < n; ++i) ids_[static_cast<std::size_t>(k * ld_ + i)] = list[static_cast<std::size_t>(i)];
  }
  // The solid block as its rows make it from the inlet (the stream the mixing block forms, with
  // mixed inlets): left at generic values its enthalpy row starts some 9e4 Btu/lbmol off the
  // solid's, its temperature and pressure off the inlet's. Only the full form lays out a solid
  // block: the short form's layout leaves the solid's words where another pump placed them.
  void solid_start(const std::vector<double>& x, std::vector<std::pair<Int, double>>& out) {
    if (!full()) return;
    const SolidStartStream in{dp::W(dp::kInMole), dp::W(dp::kInTemp), dp::W(dp::kInPres), dp::W(dp::kInComp)};
    const SolidBlockPositions block{dp::W(dp::kSolFrac), dp::W(dp::kSolMole), dp::W(dp::kSolTemp),
                                    dp::W(dp::kSolPres), dp::W(dp::kSolEnth), dp::W(dp::kSolMvol),
                                    dp::W(dp::kSolComp), dp::W(dp::kSolSum)};
    start_solid_block(x, topt_, list(nss_), list(0), in, block, out);
  }

  std::vector<Int> list(Int k) const {
    const auto first = ids_.begin() + k * ld_;
    return {first, first + ncomp_[static_cast<std::size_t>(k)]};
  }
  // The labels of one flash block placed alone after position `before`.
  std::vector<std::string> flash_labels(Int before, Int nss, Int ssrec, Int phase, Int nfw, Int mass, Int volume,
                                        const Int* modes);
  bool full() const { return gen_[GEN_OPT_CLIPPED] != 0; }
  // The outlet flash block of the instance placed last (none for a phase code it has no case for).
  bool outlet_flashed() { return full() && KAV_ISFLASH(&phase_, &nfw_, &chem_) != 0 && dp::W(dp::kOutVfracx) != 0; }

  Int nss_ = 1, ssrec_ = 0, ld_ = 1, phase_ = -1, nfw_ = 0, chem_ = 0, chem_rec_ = 0;
  Int speed_unit_ = 0;
  Int mix_ = 0, volflag_ = 1, nocurve_ = 0, speed_ = 0, suction_ = 0, sphase_ = -1, snfw_ = 0, powerflag_ = 1;
  qr_logical ff1_ = 0, ff2_ = -1;
  double area_ = 0.0, extra_ = 0.0, massf_ = 1.0, volf_ = 1.0, pressf_ = 1.0, headf_ = 1.0, enthf_ = 1.0;
  std::array<CurveArrays, 3> curves_;
  std::vector<Int> ncomp_, ids_, inlet_counts_, inlet_ids_, gen_, topt_;
  Sizes sizes_;
};

std::vector<Stream> Pump::streams() {
  std::vector<Stream> out;
  last_position();
  const bool flashed = outlet_flashed();
  Int o_in = 0, o_out = 0;
  for (Int k = 1; k <= (full() ? nss_ : 1); ++k) {
    const Int n = ncomp_[static_cast<std::size_t>(k - 1)];
    if (n <= 0) continue;
    const bool mixed = dp::mixed_substream(ssrec_, k);
    Stream in;
    in.name = "IN", in.substream = k, in.ids = list(k - 1), in.phase = 2, in.single_phase_substream = !mixed;
    // With mixed inlets "IN" is the stream the mixing block forms inside the pump, at its phase
    // code: the inlets are "IN1" on.
    if (mix_ > 0) {
      in.inlet = false;
      const Int code = gen_[GEN_OPT_MIX_PHASE];
      if (k == 1 && mixed) in.phase = mixed_flashed() ? 0 : code == 1 ? 1 : 2;
      // Its flash block, at the mixed stream's code and free water: a host starts the block there
      // (two liquids from a liquid-liquid split, not a vapour-liquid one).
      if (in.phase == 0)
        in.flash_code = code, in.free_water = gen_[GEN_OPT_MIX_FREE_WATER], in.flash_block = "MIX.";
      // The mixing block blends its solid into it beside the fluid the solid leaves (its one-phase
      // rows call that fluid, its flash block holds the solid's components out of both phases): a
      // host fills and splits that fluid, not the whole stream.
      if (k == 1 && mixed) in.solid = list(nss_), in.solid_apart = !in.solid.empty();
    }
    const Int b = dp::W(dp::kInMole) + o_in;
    in.flow = b, in.temp = b + 1, in.pres = b + 2, in.enth = b + 3, in.mvol = b + 4, in.comp = b + 5;
    out.push_back(in);
    Stream ot;
    ot.name = "OUT", ot.inlet = false, ot.substream = k, ot.ids = in.ids, ot.single_phase_substream = !mixed;
    ot.phase = mixed && flashed ? 0 : (mixed && phase_ > 0 ? 1 : 2);
    // Its flash block's code: the block's slots cannot tell two liquids from vapour and liquid,
    // and a host starts a two-liquid block from the split of the water-rich liquid the stream's
    // water forms only where the stream names that code. Beside free water the block's own
    // free-water slot tells the host its layout, and the water leaves no water-rich liquid to
    // start the second from; with the electrolyte chemistry the liquids are the activity rows',
    // which that split does not describe.
    if (ot.phase == 0 && nfw_ == 0 && chem_ == 0) ot.flash_code = phase_;
    // Its flash block holds the solid's components out of both phases (it blends the solid block
    // beside the fluid left): a host splits that fluid, not the whole stream. Unflashed, the
    // pump's own solid block (none behind mixed inlets, whose block holds the solid) blends the
    // solid into its one-phase rows beside the fluid left, and a host fills it so.
    if (k == 1 && mixed && (ot.phase == 0 || (full() && mix_ == 0)))
      ot.solid = list(nss_), ot.solid_apart = !ot.solid.empty();
    // Its energy balance passes it the inlet's enthalpy with the work alone.
    ot.inlets_enthalpy = true;
    const Int c = dp::W(dp::kOutMole) + o_out;
    ot.flow = c, ot.temp = c + 1, ot.pres = c + 2, ot.enth = c + 3, ot.mvol = c + 4, ot.comp = c + 5;
    out.push_back(ot);
    // The outlet's true species: the outlet flash's product stream, a block per substream.
    if (full() && KAV_ISTRUE(&phase_, &chem_) != 0) {
      Stream tr = ot;
      tr.name = "OUT_TRUE", tr.phase = 0;
      const Int t = dp::W(dp::kTruOutMass + 2) + o_out;
      tr.flow = t, tr.temp = t + 1, tr.pres = t + 2, tr.enth = t + 3, tr.mvol = t + 4, tr.comp = t + 5;
      out.push_back(tr);
    }
    o_in += n + 5, o_out += n + 7;
  }
  // The true species of the mixed inlet and of the suction feed (the first substream's).
  auto true_copy = [&](const std::string& name, bool inlet, int first) {
    Stream tr;
    tr.name = name, tr.inlet = inlet, tr.ids = list(0), tr.phase = 0;
    const Int t = dp::W(first);
    tr.flow = t, tr.temp = t + 1, tr.pres = t + 2, tr.enth = t + 3, tr.mvol = t + 4, tr.comp = t + 5;
    out.push_back(tr);
  };
  if (full() && KAV_ISTRUE(&gen_[GEN_OPT_MIX_PHASE], &gen_[GEN_OPT_MIX_CHEM]) != 0)
    true_copy("IN_TRUE", false, dp::kTruInMole);
  if (full() && suction_ != 0 && KAV_ISTRUE(&sphase_, &chem_) != 0) true_copy("SUCTION_TRUE", false, dp::kSucTruMole);
  if (mix_ > 0) {
    // The inlets of the mixing block, placed before the pump's own variables.
    const Int one = 1, zero = 0, mixpos = dp::W(dp::kInMole);
    Int pos = 0;
    KAV_IMIX1IDX(&pos, &mixpos, gen_.data(), &nss_, &zero, &one, inlet_counts_.data());
    for (Int i = 1; i <= mix_; ++i)
      for (Int k = 1; k <= nss_; ++k) {
        if (ncomp_[static_cast<std::size_t>(k - 1)] <= 0) continue;
        KAV_IMIX1IDX1(&i, &k, gen_.data(), &nss_, &zero, &one, inlet_counts_.data());
        Stream in;
        in.name = "IN" + std::to_string(i), in.substream = k, in.ids = list(k - 1), in.phase = 2;
        in.single_phase_substream = !dp::mixed_substream(ssrec_, k);
        const Int* w = IMIX1_IDX;
        in.flow = w[1], in.temp = w[2], in.pres = w[3], in.enth = w[4], in.mvol = w[5], in.comp = w[6];
        out.push_back(in);
      }
  }
  return out;
}

// Variables the layout holds that no row reads: the short form's inlet molar volume (its volume
// flow is the outlet's); a later substream's inlet temperature, pressure and volume (its outlet
// takes the first substream's temperature and pressure, and the balances read its flow, enthalpy
// and composition); a mixed inlet's temperature and molar volume, and a later substream's pressure
// (the mixing block takes each inlet's flow, enthalpy and composition, and the first substream's
// pressure for the lowest); the speeds without a curve that reads them, and the full form's scale,
// which its curves read only as their ratio to itself.
std::vector<Instance::FreeVariable> Pump::free_variables() {
  std::vector<FreeVariable> out;
  for (const Stream& st : streams()) {
    const bool own_inlet = st.name == "IN", mixed_inlet = st.name.size() > 2 && st.name.compare(0, 2, "IN") == 0 &&
                                                          std::isdigit(static_cast<unsigned char>(st.name[2])) != 0;
    if (own_inlet && !full())
      out.push_back({st.mvol, "the inlet's molar volume: the short form's volume flow is the outlet's"});
    if (own_inlet && full() && mix_ == 0 && st.substream > 1)
      for (Int p : {st.temp, st.pres, st.mvol})
        out.push_back({p, "a later substream's inlet temperature, pressure or volume: the rows read its flow, "
                          "enthalpy and composition"});
    if (mixed_inlet) {
      out.push_back({st.temp, "a mixed inlet's temperature: the mixing block reads its enthalpy"});
      out.push_back({st.mvol, "a mixed inlet's molar volume: the mixing block reads none"});
      if (st.substream > 1)
        out.push_back({st.pres, "a mixed inlet's later substream's pressure: the mixing block reads the first's"});
    }
  }
  // The outlet flash writes the true species' volume flow only under the volume flag.
  if (full() && volflag_ <= 0 && KAV_ISTRUE(&phase_, &chem_) != 0)
    out.push_back({dp::W(dp::kTruOutMass + 1), "the true species' volume flow: no row without the volume flag"});
  const auto& e = curves_[0];
  const auto& h = curves_[1];
  const Int at_speed = dp::W(dp::kSpeed), at_scale = dp::W(dp::kScale);
  if (!full()) {
    // The short form's efficiency curve reads the speed, its head curve the speed and the scale;
    // a cubic whose coefficients are all 0 is 0 at every flow and speed, and reads neither.
    auto reads = [](const CurveArrays& c) {
      return c.form != 0 && !(c.form == 1 && std::all_of(c.coef.begin(), c.coef.end(), [](double v) { return v == 0.0; }));
    };
    if (!reads(e) && !reads(h)) out.push_back({at_speed, "the speed: no curve of the short form reads it"});
    if (!reads(h)) out.push_back({at_scale, "the scale: no head curve of the short form reads it"});
    return out;
  }
  // The full form's curves take the scale as their scale and their reference scale alike, and,
  // without the speed flag, the speed as their speed and their reference speed: those ratios are 1.
  const dp::Shape sh = dp::shape(gen_.data(), nocurve_, speed_, curves_[0].form, curves_[1].form, curves_[2].form,
                                 suction_, area_, extra_);
  if (sh.nocurve) return out;
  const bool curve = sh.fe != 0 || sh.fh != 0 || sh.ft != 0;
  out.push_back({at_scale, "the scale: the curves' rows read it only as its ratio to itself"});
  if (!curve)
    out.push_back({at_speed, "the speed: only the curves' rows read it, and there is no curve"});
  else if (!sh.s1)
    out.push_back({at_speed, "the speed: without the speed flag the curves' rows read it only as its ratio to itself"});
  if (!curve && sh.s1) out.push_back({dp::W(dp::kRefSpeed), "the reference speed: only the curves' rows read it"});
  return out;
}

std::vector<std::string> Pump::labels() {
  std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
  const auto s = streams();  // places the instance: PUMP_IDX is this one's
  auto set = [&](Int pos, const std::string& text) {
    if (pos >= 1 && pos <= sizes_.nvar && l[static_cast<std::size_t>(pos - 1)].empty())
      l[static_cast<std::size_t>(pos - 1)] = text;
  };
  const std::array<Int, 101> w = [] {
    std::array<Int, 101> a{};
    for (int k = 1; k <= 101; ++k) a[static_cast<std::size_t>(k - 1)] = dp::W(k);
    return a;
  }();
  auto at = [&](int k) { return w[static_cast<std::size_t>(k - 1)]; };
  auto name_block = [&](const std::vector<std::string>& block, const std::string& prefix) {
    for (std::size_t i = 0; i < l.size(); ++i)
      if (!block[i].empty()) set(static_cast<Int>(i) + 1, prefix + block[i]);
  };
  // The outlet's flash block first, placed again after the outlet's power words as RES places it.
  if (outlet_flashed()) {
    const dp::Modes m = dp::outlet_modes(gen_.data());
    name_block(flash_labels(at(dp::kOutVfracx) - 1, nss_, ssrec_, phase_, nfw_, 1, volflag_, m.m), "");
  }
  for (const Stream& st : s) label_stream(l, st);
  set(at(dp::kMw), "MW");
  set(at(dp::kDeltaT), "DT");
  set(at(dp::kDeltaP), "DP");
  set(at(dp::kEff), "EFF");
  set(at(dp::kHead), "HEAD");
  set(at(dp::kShaftPower), "SHAFT_POWER");
  const bool curves = !full() || nocurve_ == 0;
  if (curves) set(at(dp::kSpeed), "SPEED"), set(at(dp::kScale), "SCALE");
  if (!full()) {
    set(at(dp::kEffOffset), "EFF.OFFSET"), set(at(dp::kHeadOffset), "HEAD.OFFSET");
    set(at(dp::kOutMass), "OUT.MASS"), set(at(dp::kOutVolu), "OUT.VOLU");
    fill_unnamed(l);
    return l;
  }
  const dp::Shape sh = dp::shape(gen_.data(), nocurve_, speed_, curves_[0].form, curves_[1].form, curves_[2].form,
                                 suction_, area_, extra_);
  set(at(dp::kRatio), "RATIO");
  set(at(dp::kDriveEff), "DRIVE_EFF");
  set(at(dp::kDrivePower), "DRIVE_POWER");
  set(at(dp::kHydPower), "HYD_POWER");
  set(at(dp::kInVolu), "IN.VOLU");
  if (sh.s1 && curves) set(at(dp::kRefSpeed), "REF_SPEED");
  const char* names[3] = {"EFF", "HEAD", "NPSH"};
  const int c0[3] = {dp::kEffC0, dp::kHeadC0, dp::kNpshC0};
  const Int forms[3] = {sh.fe, sh.fh, sh.ft};
  for (int k = 0; k < 3; ++k)
    if (forms[k] == 1)
      for (int i = 0; i < 4; ++i) set(at(c0[k] + i), std::string(names[k]) + ".C" + std::to_string(i));
  if (sh.fe != 0) set(at(dp::kEffOffset), "EFF.OFFSET");
  if (sh.fe != 0 && sh.s1) set(at(dp::kEffExpo), "EFF.EXPO");
  if (sh.fh != 0) set(at(dp::kHeadOffset), "HEAD.OFFSET");
  if (sh.head_exponent()) set(at(dp::kHeadExpo), "HEAD.EXPO");
  if (sh.ft != 0) set(at(dp::kNpshReq), "NPSHR");
  for (Int i = 0; i < gen_[GEN_OPT_INLET_WORK]; ++i) set(at(dp::kWorkIn) + i, "W_IN" + std::to_string(i + 1));
  if (gen_[GEN_OPT_OUTLET_WORK] > 0) set(at(dp::kWorkOut), "W_OUT");
  set(at(dp::kWorkTotal), "W_TOTAL");
  Int o = 0;
  for (Int k = 1; k <= nss_; ++k) {
    const Int n = ncomp_[static_cast<std::size_t>(k - 1)];
    if (n <= 0) continue;
    const std::string p = "OUT" + (k > 1 ? "/" + std::to_string(k) : std::string()) + ".";
    set(at(dp::kOutMass) + o, p + "MASS"), set(at(dp::kOutVolu) + o, p + "VOLU");
    if (KAV_ISTRUE(&phase_, &chem_) != 0) {
      const std::string t = "OUT_TRUE" + (k > 1 ? "/" + std::to_string(k) : std::string()) + ".";
      set(at(dp::kTruOutMass) + o, t + "MASS"), set(at(dp::kTruOutMass + 1) + o, t + "VOLU");
    }
    o += n + 7;
  }
  if (ncomp_[static_cast<std::size_t>(nss_)] > 0) {
    Stream sol;
    sol.flow = at(dp::kSolMole), sol.temp = at(dp::kSolTemp), sol.pres = at(dp::kSolPres);
    sol.enth = at(dp::kSolEnth), sol.mvol = at(dp::kSolMvol), sol.comp = at(dp::kSolComp);
    sol.ids = list(nss_);
    label_stream(l, sol, "SOLID.");
    set(at(dp::kSolFrac), "SOLID.FRAC"), set(at(dp::kSolSum), "SOLID.SUM");
  }
  if (sh.suction) {
    if (sh.area) set(at(dp::kLineArea), "LINE_AREA");
    if (sh.extra) set(at(dp::kExtraHead), "EXTRA_HEAD");
    set(at(dp::kSucPres), "SUCTION.P"), set(at(dp::kSucEnth), "SUCTION.H"), set(at(dp::kSucMvol), "SUCTION.V");
    set(at(dp::kNpshAvail), "NPSHA");
    if (sh.ft != 0) set(at(dp::kNpshMargin), "NPSH_MARGIN");
    // The suction flash block, placed again to name its variables "SUCTION.FLASH.*" (none for a
    // single-phase feed).
    if (at(dp::kSucVfracx) != 0) {
      const Int before = KAV_ISTRUE(&sphase_, &chem_) != 0 ? at(dp::kSucTruMole) + ncomp_[0] + 4 : at(dp::kSucMvol);
      const Int modes[6] = {};
      name_block(flash_labels(before, 1, 0, sphase_, snfw_, 0, volflag_, modes), "SUCTION.");
    }
  }
  if (mix_ > 0) {
    // The mixing block's own variables, then the mixed stream's flash block it places after them.
    const Int one = 1, zero = 0, mixpos = at(dp::kInMole), modes[6] = {};
    Int before = 0;
    KAV_IMIX1IDX(&before, &mixpos, gen_.data(), &nss_, &zero, &one, inlet_counts_.data());
    for (Int i = 1; i <= mix_; ++i) {
      KAV_IMIX1IDX1(&i, &one, gen_.data(), &nss_, &zero, &one, inlet_counts_.data());
      set(IMIX1_IDX[7], "IN" + std::to_string(i) + ".DP");
    }
    if (mix_ >= 2) set(IMIX1_IDX[34], "PMIN"), set(IMIX1_IDX[35], "DPMIX");
    if (mixed_flashed())
      name_block(flash_labels(before, 1, 0, gen_[GEN_OPT_MIX_PHASE], gen_[GEN_OPT_MIX_FREE_WATER], 0, 0, modes),
                 "MIX.");
  }
  last_position();
  fill_unnamed(l);
  return l;
}

std::vector<std::string> Pump::flash_labels(Int before, Int nss, Int ssrec, Int phase, Int nfw, Int mass, Int volume,
                                            const Int* modes) {
  std::vector<std::string> block(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
  label_flash_block(block, ncomp_[0], [&] {
    Int p = before;
    KAV_FLASHENT_IDX(&p, &nss, &ssrec, ncomp_.data(), &phase, &nfw, &chem_, &chem_rec_, gen_.data(), &mass, &volume,
                     &modes[0], &modes[1], &modes[2], &modes[3], &modes[4], &modes[5]);
  });
  return block;
}

}  // namespace

std::unique_ptr<Instance> make_pump(const Config& c, Int& errors) {
  return models::make_counting_block_refusals<Pump>(errors, c, errors);
}

}  // namespace qrorb::kit
