// The turbine's instance. It has no configuration file.
// Its variables lie at the positions of turbines::layout, which the labels follow.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// turbine_reference.cpp, printed by qrorb-run's "reference TURB" and in docs/models/turb.md.
#include <algorithm>
#include <tuple>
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
#include "models/turbines/turbine_internal.h"
#include "models/turbines/turbine_layout.h"
#include "models/turbines/turbine_start.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/turbine.h"

namespace qrorb::kit {

const Reference& turbine_reference();

namespace {

namespace tb = turbines;

constexpr Int kLtres = KAV_THERMO_RES_WORDS, kNopt = 64;

// A text word's declared default (a unit's name).
std::string turbine_default(const char* word) { return find_declaration(turbine_reference().words, word)->fallback; }

class Turbine : public Instance {
 public:
  Turbine(const Config& c, Int&) : Instance(c) {
    const Options& o = c.options;
    // The scalar words read through their declarations in the reference: their defaults and checks.
    const DeclaredWords w(o, turbine_reference().words);
    comps_ = o.has("LIST") ? component_ids(o, "LIST") : std::vector<Int>{1};
    if (comps_.empty()) throw OptionError("option LIST: at least one component");
    refuse_repeated_components("LIST", comps_);
    nc_ = static_cast<Int>(comps_.size());
    phase_ = w.integer("PHASE");
    nfw_ = free_water_word(o, "NFW", comps_);
    iopt_ = {w.integer("GLAND"), w.integer("DESIGNCOMP"), w.integer("MULT"), w.integer("PDIFF"),
             w.integer("PRATIO")};
    gen_.assign(kNopt, 0);
    gen_[GEN_OPT_FLASH_EFF] = w.integer("EFFICIENCY");
    topt_ = internal_thermo_options(1, nc_);
    topt_[THERMO_OPT_LEVEL - 1] = 5;  // entropies and K-values
    // Without COEF, the curve its declaration gives.
    const auto k = (o.has("COEF") ? o : Options::parse({"COEF=" + turbine_default("COEF")})).reals("COEF");
    if (k.size() != 4) throw OptionError("COEF: four coefficients A, B, C, D");
    std::copy(k.begin(), k.end(), coef_.begin());
    // The report prints the powers and mass rates under their units: each factor is its unit's
    // (the unit given alone, its factor follows; a factor alone, the registry's unit of it).
    // Powers are ENERGYFAC x lbmol/h x M Btu/lbmol, mass rates MASSFAC x lb/lbmol x lbmol/h.
    if (w.has("ENERGYFAC")) w.real("ENERGYFAC");  // each factor's own check first: above 0
    if (w.has("MASSFAC")) w.real("MASSFAC");
    const FlowUnit power = reported_flow_unit(o, "ENERGYFAC", "POWERUNIT", "M BTU/H", turbine_default("POWERUNIT"));
    const FlowUnit mass = reported_flow_unit(o, "MASSFAC", "MASSUNIT", "LB/H", turbine_default("MASSUNIT"));
    energyfac_ = power.factor, power_unit_ = power.unit;
    massfac_ = mass.factor, mass_unit_ = mass.unit;
    speed_unit_ = unit_word_like(o, "SPEEDUNIT", turbine_default("SPEEDUNIT"), "RPM");
    descr_.assign(80, ' ');
    put_text(descr_, o.text("TITLE", "Turbine " + name()));
    rptfmt_.assign(8, ' ');
    put_text(rptfmt_, o.text("FORMAT", turbine_default("FORMAT")));
    const std::size_t nn = static_cast<std::size_t>(std::max<Int>(nc_, 1));
    tres1_.assign(kLtres, 0.0), tres2_ = tres1_;
    fug1_.assign(nn, 0.0), fug2_ = fug1_, kval_ = fug1_;
    tderiv_.assign(64, 0.0);
    KAV_TURBNMZ(gen_.data(), topt_.data(), &phase_, &nfw_, iopt_.data(), &nc_, comps_.data(), &sizes_.nvar,
                &sizes_.neq, &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }
  Int last_position() override { return layout().last; }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    const tb::Layout p = layout();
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
    set(p.speed, "SPEED"), set(p.brake, "BRAKE"), set(p.pdesign, "PDESIGN"), set(p.pfactor, "PFACTOR");
    set(p.pactual, "PACTUAL"), set(p.losses, "LOSSES"), set(p.bias, "BIAS"), set(p.eff, "EFF");
    set(p.mult, "MULT"), set(p.pdiff, "DPRES"), set(p.pratio, "PRATIO");
    set(p.d_temp, "DESIGN.T"), set(p.d_pres, "DESIGN.P"), set(p.d_enth, "DESIGN.H"), set(p.d_entr, "DESIGN.S");
    names(p.d_comp, "DESIGN.X");
    set(p.dexh_pres, "DESIGN.EXH.P"), set(p.ref_temp, "REF.T"), set(p.ref_pres, "REF.P");
    set(p.mmax_ref, "MMAX.REF"), set(p.mmax_act, "MMAX.ACT"), set(p.mmax_margin, "MMAX.MARGIN");
    set(p.in.mass, "IN.MASS"), set(p.in_entr, "IN.S"), set(p.gl.mass, "GLAND.MASS"), set(p.ex.mass, "OUT.MASS");
    set(p.liq_frac, "OUT.LIQFRAC");
    auto state = [&](const tb::StreamAt& s, const std::string& b) {
      set(s.mole, b + "FLOW"), set(s.temp, b + "T"), set(s.pres, b + "P"), set(s.enth, b + "H"), set(s.mvol, b + "V");
      names(s.comp, b + "X");
    };
    state(p.dis, "DISEN."), state(p.ais, "AISEN.");
    auto flash = [&](const models::FlashSlots& s, const std::string& b) {
      set(s.at.vfrac, b + "VFRAC");
      for (const auto& [side, q, pres] : {std::tuple{"V.", &s.at.v, s.vpres}, std::tuple{"L.", &s.at.l, s.lpres}}) {
        const std::string t = b + side;
        set(q->mole, t + "FLOW"), set(q->temp, t + "T"), set(pres, t + "P"), set(q->enth, t + "H");
        set(q->mvol, t + "V"), set(q->sum, t + "SUM");
        names(q->comp, t + "X");
        names(q->fugc, t + "FUGC");
      }
      set(s.at.v.mole - 1, b + "EFF");  // the unused Murphree slot, when the block has one
    };
    if (p.flash) flash(p.ex_flash, "FLASH."), flash(p.dis_flash, "DISEN.FLASH."), flash(p.ais_flash, "AISEN.FLASH.");
    fill_unnamed(l);
    return l;
  }

  std::vector<Stream> streams() override {
    const tb::Layout p = layout();
    auto stream = [&](const tb::StreamAt& s, const std::string& name, bool inlet, Int phase) {
      Stream t;
      t.name = name;
      t.inlet = inlet;
      t.flow = s.mole, t.temp = s.temp, t.pres = s.pres, t.enth = s.enth, t.mvol = s.mvol, t.comp = s.comp;
      t.ids = comps_;
      t.phase = phase;
      return t;
    };
    std::vector<Stream> out = {stream(p.in, "IN", true, 1)};
    if (p.gland) out.push_back(stream(p.gl, "GLAND", false, 1));
    out.push_back(stream(p.ex, "OUT", false, p.flash ? 0 : phase_ == 1 ? 1 : 2));
    return out;
  }

  // Variables the layout holds that no row reads: the speed (the report's alone), each flash
  // block's Murphree slot (the turbine hands its flash blocks the efficiency off), and the design
  // inlet's one mole fraction where the design isentropic exhaust takes the exhaust's composition
  // (a single component's properties do not depend on it).
  std::vector<FreeVariable> free_variables() override {
    const tb::Layout p = layout();
    std::vector<FreeVariable> out = {{p.speed, "the speed: reported, no row uses it"}};
    if (p.flash && gen_[GEN_OPT_FLASH_EFF] == 1)
      for (const models::FlashSlots* s : {&p.ex_flash, &p.dis_flash, &p.ais_flash})
        out.push_back({s->at.v.mole - 1, "a flash block's Murphree slot: the turbine keeps its flash efficiency off"});
    if (nc_ == 1 && !tb::options_of(iopt_.data()).design_comp)
      out.push_back({p.d_comp, "the design inlet's mole fraction of its one component, which no row reads while the "
                               "design isentropic exhaust takes the exhaust's composition"});
    return out;
  }

  // The efficiency row writes the exhaust's enthalpy drop as EFF % of the isentropic drop: an
  // expansion gives no more than that drop (above 100 %) and takes no enthalpy in (below 0).
  std::vector<Limit> limits() override {
    std::vector<Limit> out = Instance::limits();
    out.push_back({layout().eff, 0.0, 100.0,
                   "the exhaust's enthalpy drop = EFF % x the isentropic drop: it is not above the isentropic "
                   "drop nor below 0"});
    return out;
  }

  // A two-phase exhaust's states from the inlet's: the isentropic exhausts at the inlets'
  // entropies, the exhaust after the work the power curve asks, each flash block from its stream's
  // flash. Left at the inlet's state, the blocks' split lies clipped beyond the phase boundary,
  // where it has no derivative; left at the given EFF, the exhaust may lie on the other side of
  // its dew point from where the curve's power takes it.
  std::vector<std::pair<Int, double>> implied_start(const std::vector<double>& x) override {
    const tb::Layout p = layout();
    if (!p.flash || static_cast<Int>(x.size()) < p.last) return {};
    const tb::Options o = tb::options_of(iopt_.data());
    const models::FlashStartOptions f{topt_, gen_.data(), nfw_, message_unit(), (fopt1_ & 1) != 0};
    std::vector<double> y = x;
    const tb::IsentropicEnthalpies h = tb::start_two_phase(y, p, o, f, comps_);
    // The efficiency the curve asks: from the isentropic drops just placed (their states'
    // enthalpies), each power row solved
    // for the variable it defines, down to the exhaust's enthalpy and the efficiency that gives.
    // The exhaust is placed again at that efficiency where it lies within 0 to 100 %; otherwise
    // (no curve's power the expansion can give) it stays at the efficiency given.
    std::vector<double> curve = y;
    if (h.actual) curve[static_cast<std::size_t>(p.ais.enth - 1)] = *h.actual;
    if (h.design) curve[static_cast<std::size_t>(p.dis.enth - 1)] = *h.design;
    if (h.actual && h.design && power_from_curve(curve, p, o) && curve[static_cast<std::size_t>(p.eff - 1)] >= 0.0 &&
        curve[static_cast<std::size_t>(p.eff - 1)] <= 100.0) {
      tb::start_two_phase(curve, p, o, f, comps_);
      y = std::move(curve);
    }
    std::vector<std::pair<Int, double>> out;
    for (std::size_t i = 0; i < y.size(); ++i)
      if (y[i] != x[i]) out.push_back({static_cast<Int>(i + 1), y[i]});
    return out;
  }

  std::vector<Int>* thermo_options() override { return &topt_; }
  QuantityUnits quantity_units() override {
    QuantityUnits q = property_units(topt_);
    q.mass = mass_unit_ > 0 ? unit_name(mass_unit_) : mass_flow_unit(q, massfac_);
    return q;
  }
  // Powers are ENERGYFAC x flow x enthalpy (the design curve's, its bias and losses too) in the
  // power unit the factor was made for, which the report names; the efficiency is in percent;
  // the maximum mass rates in the mass unit.
  std::vector<LabelUnit> own_units() override {
    const QuantityUnits q = quantity_units();
    const std::string power = power_unit_ > 0 ? unit_name(power_unit_) : duty_unit(q, energyfac_), d = kDimensionless;
    return {{"BRAKE", power},       {"PDESIGN", power},  {"PACTUAL", power},   {"LOSSES", power},
            {"BIAS", power},        {"PFACTOR", d},      {"MULT", d},          {"PRATIO", d},
            {"EFF", "%"},           {"DPRES", q.pres},   {"SPEED", unit_name(speed_unit_)},
            {"*.S", q.entr},        {"MMAX.*", q.mass},  {"OUT.LIQFRAC", d},   {"*FLASH.*.SUM", d},
            {"*FLASH.*.FUGC(*)", d}, {"*FLASH.EFF", d},  {"*.DESIGN.X(*)", d}, {"DESIGN.X(*)", d},
            {"*FLASH.*.X(*)", d}};
  }

  // The three flash blocks' splits (the exhaust's and both isentropic exhausts'), probed past their
  // clips as well (kit/clipped_structure.h): the embedded flash clips its split at 0 and 1, and
  // probed inside alone at the start's split, a split the solve takes past a clip has no slope in
  // the summation row that then takes its excursion. The blocks' lookahead is the second flash switch.
  void complete_structure(const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries) override {
    add_clipped_structure(*this, x, flash_block_clipped_fractions(labels(), ""), {&fopt2_}, entries);
  }

  // Energy: the brake power and the losses leave the fluid (ENERGYFAC converts flow times
  // enthalpy into power); the gland stream leaves at inlet conditions.
  Balances balances() override {
    Balances b;
    b.components = b.mass = b.energy = true;
    const tb::Layout p = layout();
    b.energy_terms = {{p.brake, -1.0 / energyfac_}, {p.losses, -1.0 / energyfac_}};
    return b;
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_TURBRES(name().data(), x, f, &nc_, comps_.data(), iopt_.data(), coef_.data(), &energyfac_, &massfac_, nullptr,
                topt_.data(), &phase_, &nfw_, &fopt1_, &fopt2_, gen_.data(), tres1_.data(), tres2_.data(),
                fug1_.data(), fug2_.data(), kval_.data(), tderiv_.data(), nullptr, &msg, &err,
                static_cast<qr_len>(name().size()));
    return err;
  }

  Int other_active() const override { return 2 * kLtres + 3 * nc_; }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int ld = std::max<Int>(g_p, 1);
    auto zeros = [&](Int len) {
      return std::vector<double>(static_cast<std::size_t>(std::max<Int>(len, 1) * ld), 0.0);
    };
    std::vector<double> gr1 = zeros(kLtres), gr2 = zeros(kLtres), gp1 = zeros(nc_), gp2 = zeros(nc_), gk = zeros(nc_);
    const Int msg = message_unit();
    Int err = 0;
    G_KAV_TURBRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, &nc_, comps_.data(), iopt_.data(), coef_.data(),
                  &energyfac_, &massfac_, nullptr, topt_.data(), &phase_, &nfw_, &fopt1_, &fopt2_, gen_.data(),
                  tres1_.data(), gr1.data(), &ld, tres2_.data(), gr2.data(), &ld, fug1_.data(), gp1.data(), &ld,
                  fug2_.data(), gp2.data(), &ld, kval_.data(), gk.data(), &ld, tderiv_.data(), nullptr, &msg, &err,
                  static_cast<qr_len>(name().size()));
    return err;
  }

  // JOFF goes before DIRCOL, as this driver takes them.
  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Int msg = message_unit();
    Int err = 0;
    KAV_TURBJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                &p.ndir, &p.col_offset, p.dir_map.data(), work, &lwork, &kLtres, &nc_, comps_.data(), iopt_.data(),
                coef_.data(), &energyfac_, &massfac_, nullptr, topt_.data(), &phase_, &nfw_, &fopt1_, &fopt2_,
                gen_.data(), tres1_.data(), tres2_.data(), fug1_.data(), fug2_.data(), kval_.data(), tderiv_.data(),
                nullptr, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int report(const double* x, Int unit) override {
    Int err = 0;
    KAV_TURBRPT(name().data(), descr_.data(), x, rptfmt_.data(), iopt_.data(), &nc_, nullptr, coef_.data(),
                &power_unit_, &mass_unit_, &speed_unit_, &phase_, nullptr, nullptr, &unit, &err,
                static_cast<qr_len>(name().size()), static_cast<qr_len>(descr_.size()),
                static_cast<qr_len>(rptfmt_.size()));
    return err;
  }

 private:
  // In y, the power rows' variables from the curve at the inlet's mass rate and the isentropic
  // drops y holds, each from its own row (kit::solve_row_for): the design inlet's enthalpy, the
  // inlet's mass rate, the exhaust's flow, the design and actual powers and the power factor, the
  // brake power, the exhaust's enthalpy after it and the losses, and the efficiency that
  // enthalpy takes. False where a row does not settle (a multiplier of 0, say).
  bool power_from_curve(std::vector<double>& y, const tb::Layout& p, const tb::Options& o) {
    // The rows in the order the residuals write them: six power rows, the pressure difference's
    // and ratio's, the design inlet's two, the reference state's three (the inlet's mass rate
    // last), the inlet's entropy, the gland's 5 + n, the exhaust's mass rate and flow.
    const Int k = 6 + (o.pdiff ? 1 : 0) + (o.pratio ? 1 : 0);
    const Int ex_mole_row = k + 6 + (o.gland ? 5 + nc_ : 0) + 2;
    const std::vector<std::pair<Int, Int>> defined = {{k + 1, p.d_enth}, {k + 5, p.in.mass}, {ex_mole_row, p.ex.mole},
                                                      {1, p.pdesign},    {2, p.pfactor},      {3, p.pactual},
                                                      {5, p.brake},      {4, p.ex.enth},      {6, p.eff}};
    for (const auto& [row, var] : defined)
      if (!solve_row_for(*this, y, row, var)) return false;
    return true;
  }

  tb::Layout layout() const {
    return tb::layout(std::max<Int>(nc_, 0), tb::options_of(iopt_.data()), phase_, gen_[GEN_OPT_FLASH_EFF] == 1);
  }

  Int nc_ = 0, phase_ = 1, nfw_ = 0, power_unit_ = 0, mass_unit_ = 0, speed_unit_ = 0;
  qr_logical fopt1_ = 0, fopt2_ = -1;
  double energyfac_ = 1.0, massfac_ = 1.0;
  std::array<double, 4> coef_{};
  std::vector<Int> comps_, iopt_, gen_, topt_;
  std::string descr_, rptfmt_;
  std::vector<double> tres1_, tres2_, fug1_, fug2_, kval_, tderiv_;
  Sizes sizes_;
};

}  // namespace

std::unique_ptr<Instance> make_turbine(const Config& c, Int& errors) { return std::make_unique<Turbine>(c, errors); }

}  // namespace qrorb::kit
