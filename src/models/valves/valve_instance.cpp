// The control valve's instance. It has no configuration file.
// Its variables lie at the positions of valves::layout, which the labels follow.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// valve_reference.cpp, printed by qrorb-run's "reference VALVE" and in docs/models/valve.md.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "kit/clipped_structure.h"
#include "kit/component_words.h"
#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/free_water_word.h"
#include "kit/reference.h"
#include "kit/row_solve.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "kit/unit_words.h"
#include "kit/variable_units.h"
#include "models/valves/valve_checks.h"
#include "models/valves/valve_internal.h"
#include "models/valves/valve_layout.h"
#include "qrorb/components.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/valve.h"

namespace qrorb::kit {

const Reference& valve_reference();

namespace {

namespace vl = valves;

// A text word's declared default (a unit's name, the report's format).
std::string valve_default(const char* word) { return find_declaration(valve_reference().words, word)->fallback; }

constexpr Int kLtres = KAV_THERMO_RES_WORDS, kNopt = 64;
constexpr double kSizing = 1.0 / (63.3 * 63.3);

// A curve's knots, values and slopes from a table of rows (lift, value, slope).
struct Curve {
  std::vector<double> knot, val, slope;
  Int n() const { return static_cast<Int>(knot.size()); }
  void read(const Options& o, const std::string& word) {
    if (!o.has(word)) return;
    for (const auto& r : o.table(word)) {
      if (r.size() != 3) throw OptionError(word + ": each row needs a lift, a value and a slope");
      knot.push_back(r[0]), val.push_back(r[1]), slope.push_back(r[2]);
    }
  }
  // The arrays the entry points read: never empty.
  void pad() {
    for (auto* v : {&knot, &val, &slope})
      if (v->empty()) v->push_back(0.0);
  }
};

class Valve : public Instance {
 public:
  Valve(const Config& c, Int& errors) : Instance(c) {
    const Options& o = c.options;
    // The scalar words read through their declarations in the reference: their defaults and checks.
    const DeclaredWords w(o, valve_reference().words);
    comps_ = o.has("LIST") ? component_ids(o, "LIST") : std::vector<Int>{1, 2, 3};
    if (comps_.empty()) throw OptionError("option LIST: at least one component");
    refuse_repeated_components("LIST", comps_);
    nc_ = static_cast<Int>(comps_.size());
    phase_ = w.integer("PHASE");
    nfw_ = free_water_word(o, "NFW", comps_);
    gen_.assign(kNopt, 0);
    gen_[GEN_OPT_FLASH_EFF] = w.integer("EFFICIENCY");
    const auto [first, last] = distributing_range(o, nc_);
    topt_ = internal_thermo_options(first, last);
    topt_[THERMO_OPT_HEAT_CAP - 1] = 1;  // the vapour valve's heat-capacity ratio
    topt_[THERMO_OPT_LEVEL - 1] = 4;     // the flash blocks' fugacity coefficients
    vtype_ = w.integer("TYPE");
    action_ = w.integer("ACTION");
    cv_.read(o, "CVTABLE");
    xt_.read(o, "XT");
    fl_.read(o, "FL");
    nxt_ = xt_.n(), nfl_ = fl_.n();
    // The table the entry points read holds -TYPE points: never fewer than the type names (the
    // comparison written so that no type negates past the integers).
    if (vtype_ < 0 && vtype_ < -cv_.n())
      throw OptionError("CVTABLE: TYPE=" + std::to_string(vtype_) + " needs that many rows");
    refuse_configuration_fault(errors);
    cv_.pad(), xt_.pad(), fl_.pad();
    fallback_ = w.flag("FALLBACK") ? -1 : 0;
    // The report prints the mass and volume flows under their units: each factor is its unit's
    // (the unit given alone, its factor follows; a factor alone, the registry's unit of it). Mass
    // flows are MASSFAC x lb/lbmol x lbmol/h, volume flows VOLFAC x lbmol/h x ft3/lbmol.
    if (w.has("MASSFAC")) w.real("MASSFAC");  // each factor's own check first: above 0
    if (w.has("VOLFAC")) w.real("VOLFAC");
    const FlowUnit mass = reported_flow_unit(o, "MASSFAC", "MASSUNIT", "LB/H", valve_default("MASSUNIT"));
    const FlowUnit volume = reported_flow_unit(o, "VOLFAC", "VOLUNIT", "FT3/H", valve_default("VOLUNIT"));
    massfac_ = mass.factor, massunit_ = mass.unit;
    volfac_ = volume.factor, volunit_ = volume.unit;
    // The energy row's factor carries the inlet's enthalpy, which no other row reads; the pressure
    // drop's converts the drop into psi; the flow rows take the sizing constants' square roots, and
    // the liquid's carries the inlet's molar volume, which no other row reads: each above 0.
    dutyfac_ = w.real("DUTYFAC");
    dpfac_ = w.real("DPFAC");
    cvap_ = w.real("CVAP");
    cliq_ = w.real("CLIQ");
    // A size or a fitting's diameter of 0 or less is none: its terms drop out of the rows.
    size_ = w.real("SIZE");
    dexp_ = w.real("DEXP");
    dred_ = w.real("DRED");
    size_unit_ = unit_word_like(o, "SIZEUNIT", valve_default("SIZEUNIT"), "IN");
    dexp_unit_ = unit_word_like(o, "DEXPUNIT", valve_default("DEXPUNIT"), "IN");
    dred_unit_ = unit_word_like(o, "DREDUNIT", valve_default("DREDUNIT"), "IN");
    heat_ = w.integer("HEAT");
    descr_.assign(80, ' ');
    put_text(descr_, o.text("TITLE", "Valve " + name()));
    rptfmt_.assign(8, ' ');
    put_text(rptfmt_, o.text("FORMAT", valve_default("FORMAT")));
    kvl_.assign(80, ' ');
    put_text(kvl_, o.text("KVL", ""));
    const std::size_t nn = static_cast<std::size_t>(std::max<Int>(nc_, 1));
    tres1_.assign(kLtres, 0.0), tres2_ = tres1_;
    fug1_.assign(nn, 0.0), fug2_ = fug1_, kval_ = fug1_;
    tderiv_.assign(64, 0.0);
    Int iopt[3] = {0, 0, 0};
    KAV_VALVENMZ(gen_.data(), topt_.data(), &phase_, &nfw_, &nc_, comps_.data(), &vtype_, iopt, &nfl_, &sizes_.nvar,
                 &sizes_.neq, &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }
  Int last_position() override { return layout().last; }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    const vl::Layout p = layout();
    auto set = [&](Int pos, const std::string& text) {
      if (pos >= 1 && pos <= sizes_.nvar && l[static_cast<std::size_t>(pos - 1)].empty())
        l[static_cast<std::size_t>(pos - 1)] = text;
    };
    auto names = [&](Int first, const std::string& what) {
      if (first > 0)
        for (Int i = 0; i < nc_; ++i)
          set(first + i, what + "(" + component_name(comps_[static_cast<std::size_t>(i)]) + ")");
    };
    for (const Stream& s : streams()) label_stream(l, s);
    set(p.duty, "DUTY"), set(p.o_mass, "OUT.MASS"), set(p.o_volu, "OUT.VOLU");
    auto flash = [&](const models::FlashSlots& s, const std::string& b) {
      set(s.at.vfrac, b + "VFRAC");
      if (s.at.feff != s.at.vfrac) set(s.at.feff, b + "EFF");
      for (const auto& [side, q, pres] : {std::tuple{"V.", &s.at.v, s.vpres}, std::tuple{"L.", &s.at.l, s.lpres}}) {
        const std::string t = b + side;
        set(q->mole, t + "FLOW"), set(q->temp, t + "T"), set(pres, t + "P"), set(q->enth, t + "H");
        set(q->mvol, t + "V"), set(q->sum, t + "SUM");
        names(q->comp, t + "X");
        names(q->fugc, t + "FUGC");
      }
      set(s.at.wmole, b + "W.FLOW"), set(s.at.wtemp, b + "W.T"), set(s.wpres, b + "W.P"), set(s.at.wenth, b + "W.H");
      set(s.at.wmvol, b + "W.V"), set(s.at.wcomp, b + "W.X"), set(s.at.wfrac, b + "WFRAC"), set(s.wvp, b + "WVP");
      set(s.at.mvapf, b + "MVAPF");
    };
    if (p.flash) flash(p.out, "FLASH.");
    set(p.mw, "MW"), set(p.dp, "DP"), set(p.dpbias, "DPBIAS"), set(p.pos, "POS"), set(p.posbias, "POSBIAS");
    set(p.cv, "CV"), set(p.cvmax, "CVMAX"), set(p.rpar, "R"), set(p.fp, "FP"), set(p.kg, "KG");
    set(p.k, "K"), set(p.fk, "FK"), set(p.x, "XDP"), set(p.xt, "XT"), set(p.xtp, "XTP"), set(p.y, "Y");
    set(p.fl, "FL"), set(p.flp, "FLP"), set(p.pc, "PC"), set(p.ff, "FF"), set(p.m, "M"), set(p.pv, "PV");
    set(p.pv_enth, "PV.H"), set(p.pv_mvol, "PV.V");
    if (p.choked) flash(p.inlet, "PVFLASH.");
    fill_unnamed(l);
    return l;
  }

  std::vector<Stream> streams() override {
    const vl::Layout p = layout();
    Stream in, out;
    in.name = "IN";
    in.flow = p.in_mole, in.temp = p.in_temp, in.pres = p.in_pres, in.enth = p.in_enth, in.mvol = p.in_mvol;
    in.comp = p.in_comp;
    in.ids = comps_;
    in.phase = phase_ == 1 ? 1 : 2;
    out = in;
    out.name = "OUT";
    out.inlet = false;
    out.flow = p.o_mole, out.temp = p.o_temp, out.pres = p.o_pres, out.enth = p.o_enth, out.mvol = p.o_mvol;
    out.comp = p.o_comp;
    out.phase = p.flash ? 0 : in.phase;
    return {in, out};
  }

  // The valve's rows read the inlet's flow, pressure, enthalpy, volume and composition; its
  // temperature enters only the choked-liquid block, whose flash takes the liquid to its vapour
  // pressure at that temperature.
  std::vector<FreeVariable> free_variables() override {
    const vl::Layout p = layout();
    if (p.choked) return {};
    return {{p.in_temp, "the inlet temperature: no row but the choked-liquid block's reads it"}};
  }

  // A vapour outlet's auxiliaries from the state a host gives (the streams, the drop, the lift, Cv
  // and the fittings): the molecular weight, FP, K, FK, XDP, XT, XTP and Y, each from its own row
  // in turn. Left at other values the drop ratio XDP may lie beyond FK XTP, on the choked branch
  // of the flow row, where Y is not the 2/3 that branch takes: the flow row then jumps where the
  // branches meet and Newton's method stalls at that seam, short of an unchoked solution.
  std::vector<std::pair<Int, double>> implied_start(const std::vector<double>& x) override {
    const vl::Layout p = layout();
    // The vapour block's rows close the system: MW, the characteristic, the flow, FP, then K, FK,
    // XDP, XT, XTP and Y.
    const Int first = sizes_.neq - 9;
    if (!p.vapour || first < 1 || static_cast<Int>(x.size()) != sizes_.nvar) return {};
    std::vector<double> y = x;
    y[static_cast<std::size_t>(p.fp - 1)] = 1.0;  // the root without fittings: FP's positive root from there
    const std::pair<Int, Int> defined[] = {{first, p.mw},     {first + 3, p.fp},  {first + 4, p.k},
                                           {first + 5, p.fk}, {first + 6, p.x},   {first + 7, p.xt},
                                           {first + 8, p.xtp}, {first + 9, p.y}};
    for (const auto& [row, var] : defined)
      if (!solve_row_for(*this, y, row, var)) return {};
    std::vector<std::pair<Int, double>> out;
    for (const auto& [row, var] : defined) out.emplace_back(var, y[static_cast<std::size_t>(var - 1)]);
    return out;
  }

  std::vector<Int>* thermo_options() override { return &topt_; }
  QuantityUnits quantity_units() override {
    return stream_model_units(topt_, massfac_, volfac_, massunit_, volunit_);
  }
  // The duty is DUTYFAC x the flow-enthalpy change; positions in percent; the flow coefficients
  // in US gal/min per psi^0.5 where the sizing constants are the default ones for lb/h, psi and
  // ft3/lbmol, else in the unit those constants make them.
  std::vector<LabelUnit> own_units() override {
    const QuantityUnits q = quantity_units();
    const std::string d = kDimensionless;
    const bool us_cv = cvap_ == kSizing && cliq_ == kSizing && q.mass == unit_display("LB/H") &&
                       q.pres == unit_display("PSIA") && q.mvol == unit_display("FT3/LBMOL");
    const std::string cv = us_cv ? "GPM/psi^0.5" : kUnitNotKnown;
    return {{"DUTY", duty_unit(q, dutyfac_)}, {"MW", "lb/lbmol"}, {"DP", q.pres}, {"DPBIAS", q.pres},
            {"POS", "%"}, {"POSBIAS", "%"}, {"CV", cv}, {"CVMAX", cv}, {"R", d}, {"FP", d}, {"KG", d},
            {"K", d}, {"FK", d}, {"XDP", d}, {"XT", d}, {"XTP", d}, {"Y", d}, {"FL", d}, {"FLP", d},
            {"PC", q.pres}, {"FF", d}, {"M", d}, {"PV", q.pres}, {"PV.H", q.enth}, {"PV.V", q.mvol},
            // The flash blocks' own words.
            {"*FLASH.VFRAC", d}, {"*FLASH.EFF", d}, {"*FLASH.*.SUM", d}, {"*FLASH.*.FUGC(*)", d},
            {"*FLASH.W.X", d}, {"*FLASH.WFRAC", d}, {"*FLASH.MVAPF", d}, {"*FLASH.WVP", q.pres}};
  }

  // A valve opens from closed (0 %) to fully open (100 %): a position outside asks more (or less)
  // of the valve than its characteristic gives.
  std::vector<Limit> limits() override {
    std::vector<Limit> out = Instance::limits();
    out.push_back({layout().pos, 0.0, 100.0, "a valve's position lies between closed, 0 %, and fully open, 100 %"});
    return out;
  }

  // Flows and enthalpy: the duty (MM BTU/H) is DUTYFAC times the flow-enthalpy change.
  Balances balances() override {
    Balances b;
    b.components = b.mass = b.energy = true;
    b.energy_terms.push_back({layout().duty, 1.0 / dutyfac_});
    return b;
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_VALVERES(name().data(), x, f, &nc_, comps_.data(), topt_.data(), &phase_, &nfw_, &massfac_, &volfac_, &cvap_,
                 &cliq_, &dutyfac_, &dpfac_, nullptr, &size_, &dexp_, &dred_, &fopt1_, &fopt2_, &vtype_, &action_,
                 cv_.val.data(), cv_.knot.data(), cv_.slope.data(), xt_.val.data(), xt_.knot.data(), xt_.slope.data(),
                 &nxt_, fl_.val.data(), fl_.knot.data(), fl_.slope.data(), &nfl_, &fallback_, &monotone_, gen_.data(),
                 tres1_.data(), tres2_.data(), fug1_.data(), fug2_.data(), kval_.data(), tderiv_.data(), nullptr,
                 &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int other_active() const override { return 2 * kLtres + 3 * nc_ + 2 * nxt_ + 2 * nfl_; }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int ld = std::max<Int>(g_p, 1);
    auto zeros = [&](Int len) {
      return std::vector<double>(static_cast<std::size_t>(std::max<Int>(len, 1) * ld), 0.0);
    };
    std::vector<double> gr1 = zeros(kLtres), gr2 = zeros(kLtres), gp1 = zeros(nc_), gp2 = zeros(nc_), gk = zeros(nc_);
    const std::vector<double> gxv = zeros(nxt_), gxs = zeros(nxt_), gfv = zeros(nfl_), gfs = zeros(nfl_);
    const Int msg = message_unit();
    Int err = 0;
    G_KAV_VALVERES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, &nc_, comps_.data(), topt_.data(), &phase_, &nfw_,
                   &massfac_, &volfac_, &cvap_, &cliq_, &dutyfac_, &dpfac_, nullptr, &size_, &dexp_, &dred_, &fopt1_,
                   &fopt2_, &vtype_, &action_, cv_.val.data(), cv_.knot.data(), cv_.slope.data(), xt_.val.data(),
                   gxv.data(), &ld, xt_.knot.data(), xt_.slope.data(), gxs.data(), &ld, &nxt_, fl_.val.data(),
                   gfv.data(), &ld, fl_.knot.data(), fl_.slope.data(), gfs.data(), &ld, &nfl_, &fallback_, &monotone_,
                   gen_.data(), tres1_.data(), gr1.data(), &ld, tres2_.data(), gr2.data(), &ld, fug1_.data(),
                   gp1.data(), &ld, fug2_.data(), gp2.data(), &ld, kval_.data(), gk.data(), &ld, tderiv_.data(),
                   nullptr, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Int msg = message_unit();
    Int err = 0;
    KAV_VALVEJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                 &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &kLtres, &nc_, comps_.data(), topt_.data(),
                 &phase_, &nfw_, &massfac_, &volfac_, &cvap_, &cliq_, &dutyfac_, &dpfac_, nullptr, &size_, &dexp_,
                 &dred_, &fopt1_, &fopt2_, &vtype_, &action_, cv_.val.data(), cv_.knot.data(), cv_.slope.data(),
                 xt_.val.data(), xt_.knot.data(), xt_.slope.data(), &nxt_, fl_.val.data(), fl_.knot.data(),
                 fl_.slope.data(), &nfl_, &fallback_, &monotone_, gen_.data(), tres1_.data(), tres2_.data(),
                 fug1_.data(), fug2_.data(), kval_.data(), tderiv_.data(), nullptr, &msg, &err,
                 static_cast<qr_len>(name().size()));
    return err;
  }

  Int report(const double* x, Int unit) override {
    Int err = 0;
    const Int msg = message_unit();
    std::string cnames;
    for (Int id : comps_) {
      std::string nm(32, ' ');
      put_text(nm, component_name(id));
      cnames += nm;
    }
    if (cnames.empty()) cnames.assign(32, ' ');
    KAV_VALVERPT(name().data(), descr_.data(), x, &nc_, nullptr, topt_.data(), rptfmt_.data(), cnames.data(),
                 kvl_.data(), &phase_, &nfw_, &heat_, &massunit_, &volunit_, &vtype_, &action_, &nfl_, &size_, &dexp_,
                 &dred_, &size_unit_, &dexp_unit_, &dred_unit_, gen_.data(), kval_.data(), nullptr, &unit, &msg, &err,
                 static_cast<qr_len>(name().size()), static_cast<qr_len>(descr_.size()),
                 static_cast<qr_len>(rptfmt_.size()), 32, static_cast<qr_len>(kvl_.size()));
    return err;
  }

 protected:
  // The flash blocks (the outlet's, and the choked inlet's at its vapour pressure) clip their
  // vapour fractions at 0 and at their caps: probed with them inside alone, a fraction the solve
  // takes past a clip has no slope in the sum row that then takes its excursion, nor its bound
  // (MVAPF) in the rows the fraction enters, so the structure is probed past the clips as well
  // (kit/clipped_structure.h). The blocks' lookahead is the second flash switch.
  // The flow row switches too: a vapour's reads XDP and Y below the choking limit (XDP at Fk xTP)
  // and Fk and xTP above it, a choked liquid's reads M at or below 1 alone. The same probes,
  // which put a value well below and above each limit (Fk xTP lies inside 0.05 .. 1.25), take
  // XDP and M to either side.
  void complete_structure(const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries) override {
    const std::vector<std::string> l = labels();
    std::vector<ClippedFraction> switched = flash_block_clipped_fractions(l, "");
    for (const char* label : {"XDP", "M"})
      if (const auto it = std::find(l.begin(), l.end(), label); it != l.end())
        switched.push_back({static_cast<Int>(it - l.begin()) + 1, 0, 0, ""});
    add_clipped_structure(*this, x, switched, {&fopt2_}, entries);
  }

 private:
  // A fault the residual rows would box (a type without a characteristic, a curve they read of
  // fewer than two points or with knots not rising, a code outside those the valve takes) is the
  // same box and one error here, before the valve is sized; the instance is not made.
  void refuse_configuration_fault(Int& errors) {
    vl::Setup s;
    s.phase = phase_, s.action = action_, s.vtype = vtype_;
    s.cv_knot = cv_.knot.empty() ? nullptr : cv_.knot.data();
    s.nxt = nxt_, s.xt_knot = xt_.knot.empty() ? nullptr : xt_.knot.data();
    s.nfl = nfl_, s.fl_knot = fl_.knot.empty() ? nullptr : fl_.knot.data();
    const std::string fault = vl::configuration_fault(s);
    if (fault.empty()) return;
    vl::invalid_value_box(message_unit(), name(), fault, errors);
    throw OptionError("the valve's rows would meet an invalid " + fault);
  }

  vl::Layout layout() const {
    return vl::layout(std::max<Int>(nc_, 0), phase_, gen_[GEN_OPT_FLASH_EFF] == 1, nfw_, vtype_, nfl_);
  }

  Int nc_ = 0, phase_ = -1, nfw_ = 0, vtype_ = 1, action_ = 0, nxt_ = 0, nfl_ = 0, heat_ = 1;
  Int size_unit_ = 0, dexp_unit_ = 0, dred_unit_ = 0, massunit_ = 0, volunit_ = 0;
  qr_logical fopt1_ = 0, fopt2_ = -1, fallback_ = -1, monotone_ = -1;
  double massfac_ = 1, volfac_ = 1, cvap_ = kSizing, cliq_ = kSizing, dutyfac_ = 1e-3, dpfac_ = 1;
  double size_ = 0, dexp_ = 0, dred_ = 0;
  std::vector<Int> comps_, gen_, topt_;
  Curve cv_, xt_, fl_;
  std::string descr_, rptfmt_, kvl_;
  std::vector<double> tres1_, tres2_, fug1_, fug2_, kval_, tderiv_;
  Sizes sizes_;
};

}  // namespace

std::unique_ptr<Instance> make_valve(const Config& c, Int& errors) { return std::make_unique<Valve>(c, errors); }

}  // namespace qrorb::kit
