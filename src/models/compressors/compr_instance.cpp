// The compressor's instance: no reader; the host parses this model and hands its options over as
// arguments, here from option words.
// A table of a head or efficiency curve has one row per speed line: its n knots, then the 4(n - 1)
// cubic coefficients of its pieces, and, with one line, the speed-ratio exponent; a surge table is
// one row of points.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// compr_reference.cpp, printed by qrorb-run's "reference COMPR" and in docs/models/compr.md.
// Variables are SI: K, Pa, J/kmol, m3/kmol, kmol/s, kg/s, W, J/kg, speeds in revolutions per
// second and the diameter in m (the head coefficient times (pi D N)^2 is a head in J/kg); the
// unit-factor record of the path-section method converts them to its US units.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "flashent/block.h"
#include "kit/adiabatic_end.h"
#include "kit/clipped_structure.h"
#include "kit/component_words.h"
#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/flash_block_start.h"
#include "kit/free_variables.h"
#include "kit/free_water_word.h"
#include "kit/mixing_inlets.h"
#include "kit/reference.h"
#include "kit/start_values.h"
#include "kit/stream_properties.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "models/common/block_refusals.h"
#include "models/common/flash_block_start.h"
#include "models/common/flash_case.h"
#include "models/compressors/compr_blocks.h"
#include "models/compressors/compr_curve_counts.h"
#include "models/compressors/compr_flash_blocks.h"
#include "models/compressors/compr_layout.h"
#include "models/compressors/compr_property_block.h"
#include "models/compressors/compr_property_rows.h"
#include "models/compressors/compr_res_entry.h"
#include "models/compressors/ratio_guards.h"
#include "qrorb/components.h"
#include "qrorb/compr.h"
#include "qrorb/flashent.h"
#include "qrorb/host_records.hpp"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/wksmgr.h"

namespace qrorb::kit {

const Reference& compr_reference();

namespace {

constexpr Int kLthres = KAV_THERMO_RES_WORDS, kLchem = 64, kGenOptWords = 64;
// The outlets' flash blocks start at the guessed outlet states the instance is given, one phase
// there or not, and are solved where the stream splits: a stream of one phase at its start is
// split half and half and its phases set apart in composition (separate_one_state_compositions),
// so its component balances move with the split from the first step. Started past the boundary
// instead (the isentropic outlet of an expander from 6 MPa and 300 K guessed at 1 MPa and 240 K,
// a vapour there, at a split of 1.28 with no liquid flow), the held solve that has to condense
// part of the propane failed.
constexpr models::OnePhaseStart kOnePhaseStart = models::OnePhaseStart::inside_phases;
constexpr Int kMaxCoefficients = 100;
// SI to the path-section method's US units: HP, -, M FT LBF/LBM, -, K to R, Pa to psia,
// J/kmol to M BTU/LBMOL, m3/kmol to FT3/LBMOL, kg/s to M LB/H.
constexpr std::array<double, 12> kHpar = {0.0,
                                          1.0 / 745.69987,
                                          0.0,
                                          0.33455256555148 / 1000.0,
                                          0.0,
                                          1.8,
                                          0.0,
                                          1.0 / 6894.7572932,
                                          0.0,
                                          1.0 / (1055.05585262 * 2.20462262185) / 1000.0,
                                          35.3146667215 / 2.20462262185,
                                          7.93664166266};

// One curve record with its coefficient scales and the effective coefficients RES writes.
struct Curve {
  std::array<Int, 8> rec{};
  std::vector<double> scale = std::vector<double>(1, 1.0), effective = std::vector<double>(1, 0.0);

  void read(const Options& o, const std::string& name, bool lines) {
    if (!o.has(name)) return;
    const auto w = o.integers(name);
    for (std::size_t i = 0; i < 8 && i < w.size(); ++i) rec[i] = w[i];
    // The counts place variables: a host never hands negative or unbounded ones.
    for (int word : {5, 7})
      if (rec[curve_word(word)] < 0 || rec[curve_word(word)] > kMaxCoefficients)
        throw OptionError("option " + name + ": coefficients and speed lines 0 to " +
                          std::to_string(kMaxCoefficients));
    const Int k = rec[curve_word(5)], l = lines ? rec[curve_word(7)] : 1;
    size(k, l, o, name + "COEF");
    if (o.has(name + "TABLE")) table(o.table(name + "TABLE"), lines);
  }
  void size(Int k, Int l, const Options& o, const std::string& coef) {
    scale.assign(static_cast<std::size_t>(std::max<Int>(k, 1)), 1.0);
    effective.assign(static_cast<std::size_t>(std::max<Int>(k * l, 1)), 0.0);
    if (o.has(coef)) {
      const auto s = o.reals(coef);
      for (std::size_t i = 0; i < s.size() && i < scale.size(); ++i) scale[i] = s[i];
    }
  }
  static std::size_t curve_word(int w) { return static_cast<std::size_t>(w - 1); }

  // The table in WKS_PLEX: header H (B, M, n_1 .. n_L), then for line i a block of 6 M words from
  // B + 6 M (i - 1): knots from M, cubic coefficients from 2 M; the exponent of a single line at 6 n_1.
  void table(const std::vector<std::vector<double>>& rows, bool lines) {
    const Int nl = static_cast<Int>(rows.size());
    if (nl < 1) return;
    if (!lines) {  // surge: B, then the number of points, then the points
      const Int n = static_cast<Int>(rows[0].size());
      const Int h = host::plex_reserve(2 + n);
      if (h <= 0) return;
      WKS_PLEX[h - 1].i = h + 2;
      WKS_PLEX[h].i = n;
      for (Int i = 0; i < n; ++i) WKS_PLEX[h + 1 + i].r = rows[0][static_cast<std::size_t>(i)];
      rec[curve_word(8)] = h;
      return;
    }
    std::vector<Int> knots(static_cast<std::size_t>(nl));
    Int m = 0;
    for (Int i = 0; i < nl; ++i) {
      const Int len = static_cast<Int>(rows[static_cast<std::size_t>(i)].size()) - (nl == 1 ? 1 : 0);
      knots[static_cast<std::size_t>(i)] = (len + 4) / 5;
      m = std::max(m, knots[static_cast<std::size_t>(i)]);
    }
    const Int h = host::plex_reserve(2 + nl + 6 * m * nl + 1);
    if (h <= 0) return;
    const Int b = h + 2 + nl;
    WKS_PLEX[h - 1].i = b;
    WKS_PLEX[h].i = m;
    for (Int i = 0; i < nl; ++i) {
      const auto& r = rows[static_cast<std::size_t>(i)];
      const Int n = knots[static_cast<std::size_t>(i)], mm = nl == 1 ? n : m, start = b + 6 * mm * i;
      WKS_PLEX[h + 1 + i].i = n;
      for (Int k = 0; k < n + 4 * (n - 1) && k < static_cast<Int>(r.size()); ++k)
        WKS_PLEX[start + (k < n ? mm + k : 2 * mm + k - n) - 1].r = r[static_cast<std::size_t>(k)];
      if (nl == 1 && !r.empty()) WKS_PLEX[start + 6 * mm - 1].r = r.back();
    }
    rec[curve_word(8)] = h;
  }
};

class Compr : public Instance, PropertyWork {
 public:
  explicit Compr(const Config& c) : Instance(c) {
    const Options& o = c.options;
    // The scalar words, each read through its declaration (its default, its values).
    const DeclaredWords w(o, compr_reference().words);
    comps_ = o.has("COMPONENTS") ? component_ids(o, "COMPONENTS") : std::vector<Int>{1};
    refuse_repeated_components("COMPONENTS", comps_);
    nc_ = static_cast<Int>(comps_.size());
    gen_.assign(kGenOptWords, 0);
    gen_[GEN_OPT_INLET_WORK] = w.integer("WORKIN");
    gen_[GEN_OPT_OUTLET_WORK] = w.integer("WORKOUT");
    gen_[GEN_OPT_WORK_SIGN] = w.integer("WORKSIGN");
    gen_[GEN_OPT_TRACE_LEVEL] = w.integer("TRACE");
    phase_ = w.integer("PHASE");
    nfw_ = free_water_word(o, "NFW", comps_);
    method_ = w.integer("METHOD");
    mode_ = w.integer("MODE");
    kopt_ = w.integer("KOPT");
    npoint_ = w.integer("NPOINT");
    head_.read(o, "HEAD", true);
    eff_.read(o, "EFF", true);
    surge_.read(o, "SURGE", false);
    if (o.has("LOSS")) {
      const auto l = o.integers("LOSS");
      if (!l.empty()) loss_[0] = l[0];
      if (l.size() > 1) loss_[4] = l[1];
      if (loss_[4] < 0 || loss_[4] > kMaxCoefficients)
        throw OptionError("option LOSS: 0 to " + std::to_string(kMaxCoefficients) + " coefficients");
      loss_curve_.size(std::max<Int>(loss_[4], 0), 1, o, "LOSSCOEF");
    }
    // The start's states and fractions are taken whole: a shorter or longer list would leave
    // some of them at their defaults, or drop values, without a word.
    if (o.has("START")) {
      const auto v = o.reals("START");
      if (v.size() != start_.size()) throw OptionError("option START: four values, Tin, Pin, Tout and Pout");
      std::copy(v.begin(), v.end(), start_.begin());
      start_given_ = true;
    } else if (mode_ != 0) {
      // An expander starts as an expansion: the default's ends exchanged, so the pressure fall its
      // start gives (and a host holds) is one its inlet can give.
      start_ = {start_[2], start_[3], start_[0], start_[1]};
    }
    fractions_.assign(comps_.size(), 1.0 / static_cast<double>(comps_.size()));
    if (o.has("FRACTIONS")) {
      const auto v = o.reals("FRACTIONS");
      if (v.size() != fractions_.size()) throw OptionError("option FRACTIONS: one per component");
      fractions_ = v;
    }
    if (o.has("REFCOND")) {
      const auto r = o.reals("REFCOND");
      for (std::size_t i = 0; i < r.size() && i < refcond_.size(); ++i) refcond_[i] = r[i];
    }
    // From MODE 3 on the curves' reduced conditions divide by these two: a 0 would make every row
    // that reads them not a number.
    if (mode_ >= 3 && (refcond_[0] == 0.0 || refcond_[1] == 0.0))
      throw OptionError("option REFCOND: the temperature and pressure divisors must not be 0 when MODE is 3 or more");
    topt_ = default_thermo_options(1, nc_);
    const char* si[5] = {"K", "Pa", "J/kmol", "J/kmol K", "m3/kmol"};
    for (int i = 0; i < 5; ++i) topt_[static_cast<std::size_t>(THERMO_OPT_TEMP_UNIT - 1 + i)] = unit_index(si[i]);
    // The flash blocks' equilibrium rows read fugacity coefficients as well as enthalpies.
    topt_[THERMO_OPT_LEVEL - 1] = 4;
    mixing(w);
    if (flashed(phase_, nfw_)) flash_has_a_case(phase_, nfw_, "PHASE");
    size_work(kLthres, nc_, kLchem);
    const Int chem = 0;
    KAV_COMPRNMZ(&nc_, comps_.data(), topt_.data(), gen_.data(), &phase_, &nfw_, &chem, &chem, &method_, &mode_,
                 &kopt_, &npoint_, head_.rec.data(), eff_.rec.data(), surge_.rec.data(), loss_.data(), &sizes_.nvar,
                 &sizes_.neq, &sizes_.nnz);
    const Int one = 1, zero = 0;
    KAV_IMIX1NMZ(&one, &zero, &zero, inlet_counts_.data(), inlet_ids_.data(), &nc_, topt_.data(), gen_.data(),
                 &sizes_.nvar, &sizes_.neq, &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }

  Int last_position() override {
    Int p = 0, nwin = 0, nwout = 0;
    const Int chem = 0;
    KAV_COMPRIDX(&p, topt_.data(), gen_.data(), &phase_, &nfw_, &chem, &chem, &nwin, &nwout, &nc_, comps_.data(),
                 &nc_, inlet_counts_.data(), inlet_ids_.data(), &method_, &mode_, &kopt_, &npoint_, head_.rec.data(),
                 eff_.rec.data(), surge_.rec.data(), loss_.data());
    return p;
  }

  std::vector<std::string> labels() override;
  std::vector<Stream> streams() override;
  std::vector<Int>* thermo_options() override { return &topt_; }
  QuantityUnits quantity_units() override {
    QuantityUnits q = property_units(topt_);
    q.flow = "kmol/s", q.mass = "kg/s";
    return q;
  }
  std::vector<LabelUnit> own_units() override {
    const std::string d = kDimensionless;
    std::vector<LabelUnit> u = {{"*DP", "Pa"}, {"PMIN", "Pa"}, {"MW", "kg/kmol"}, {"MASSFLOW", "kg/s"}, {"VOLFLOW", "m3/s"},
            {"NET_WORK", "W"}, {"SHAFT_POWER", "W"}, {"GAS_POWER", "W"}, {"LOSS", "W"}, {"HEAD", "J/kg"},
            {"HEAD_MOLE", "J/kmol"}, {"*DH", "J/kmol"}, {"DH_IDEAL", "J/kmol"}, {"*S_IN*", "J/kmol K"},
            {"*.S", "J/kmol K"}, {"*.S_OUT*", "J/kmol K"}, {"*.S.PHASE(*)", "J/kmol K"}, {"EFF", d}, {"MECH_EFF", d},
            {"T_RATIO", d}, {"P_RATIO", d}, {"KAPPA*", d}, {"EXPONENT", d}, {"NS", d}, {"MS", d}, {"N", d},
            {"M", d}, {"F_HEAD", d}, {"REF.T_*", "K"}, {"REF.P_*", "Pa"}, {"REF.H_*", "J/kmol"},
            {"REF.V_*", "m3/kmol"}};
    // Work streams are powers; speeds in revolutions per second and the diameter in metres (the
    // head coefficient's head = coefficient (pi D N)^2 is then in J/kg).
    u.insert(u.end(), {{"WORK_*", "W"}, {"SPEED", "RPS"}, {"LINE_SPEED(*)", "RPS"}, {"DIAMETER", "m"},
                       {"HEAD_COEF", d}, {"SURGE.FLOW", "m3/s"}, {"SURGE.MARGIN", "%"}, {"*.SLOPE", d}});
    // A curve's raw value and offset are in its target's unit.
    const std::string target = head_target_unit();
    for (const auto& [curve, unit] : {std::pair{"SURGE", std::string("m3/s")}, {"HEADCRV", target},
                                      {"EFFCRV", d}, {"LOSSCRV", std::string("W")}})
      u.push_back({std::string(curve) + ".RAW", unit}), u.push_back({std::string(curve) + ".OFFSET", unit});
    // The path sections' boundaries and steps: Z T on the temperature scale, heads per unit mass.
    u.insert(u.end(), {{"SECTION.T(*)", "K"}, {"SECTION.P(*)", "Pa"}, {"SECTION.H(*)", "J/kmol"},
                       {"SECTION.V(*)", "m3/kmol"}, {"SECTION.DH(*)", "J/kmol"}, {"SECTION.Z(*)", d},
                       {"SECTION.ZT(*)", "K"}, {"SECTION.ZTM(*)", "K"}, {"SECTION.HEAD(*)", "J/kg"}});
    coefficient_units(u);
    return u;
  }

  // The flash blocks' phase fractions (the outlet's, the ideal outlet's and the other ends the
  // method flashes, the mixed inlet's), probed past their clips as well (kit/clipped_structure.h):
  // the standard form clips the split as the clipped form does, at 0 and at the vapour's cap.
  // Probed inside alone at the start's split, a split the solve takes past a clip has no slope in
  // the summation row that then takes its excursion: pure propane expanded from 60 to 10 bar
  // leaves a liquid, and once the first step took both splits below 0 they entered no row and the
  // solve stopped singular. The outlet blocks' lookahead is held off through their own switch
  // (compr::outlet_lookahead), the mixed inlet's through its second switch word: held on, an
  // expander's isentropic outlet whose liquid vanished at the second step (90 per cent propane
  // with methane and ethane, 6 MPa to 1 MPa) had its split in no row and the solve stopped singular.
  void complete_structure(const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries) override {
    const Int one = 1;
    const flashent::Config c = flashent::configure(1, &one, 0, 0, 0, gen_.data(), 0, 0, nullptr, -1);
    if (!flashent::clips_fractions(c)) return;
    std::vector<qr_logical*> lookaheads{&compr::outlet_lookahead()};
    if (mix_ > 0) lookaheads.push_back(&gen_[GEN_OPT_MIX_SWITCH2]);
    add_clipped_structure(*this, x, flash_block_clipped_fractions(labels(), ""), lookaheads, entries);
  }

  Balances balances() override {
    Balances b;
    b.components = b.mass = b.energy = true;
    last_position();
    // The shaft power brings energy in; the power loss leaves as heat, not through the gas.
    b.energy_terms.push_back({W(compr::idx_word::kShaftPower), 1.0});
    b.energy_terms.push_back({W(compr::idx_word::kPowerLoss), -1.0});
    if (mix_ > 0) b.excluded = {"IN"};  // the mixed stream is inside the model
    return b;
  }

  void start(std::vector<double>& x) override;
  // The mixed inlets' pressure minimum and its drop as their rows give them at the state a host
  // starts from: the inlets a case gives lie elsewhere than start()'s.
  std::vector<std::pair<Int, double>> implied_start(const std::vector<double>& x) override {
    if (static_cast<Int>(x.size()) != sizes_.nvar) return {};
    last_position();
    return mixing_pressure_start(x, 0, W(1), gen_.data(), 1, 0, inlet_counts_.data());
  }

  // An efficiency is a fraction of the ideal work, above 0 and at most 1, compressing or expanding
  // (its relations take the form in which a loss is an efficiency below 1); one no row reads is
  // left alone.
  std::vector<Limit> limits() override {
    std::vector<Limit> out = Instance::limits();
    // Temperatures and pressures are absolute. The rows have roots no plant reaches below zero: an
    // expander held at a fall beyond its inlet's pressure, an outlet enthalpy the vapour's
    // correlation meets again at a negative temperature.
    for (const Stream& s : streams()) {
      if (s.temp > 0) out.push_back({s.temp, 0.0, HUGE_VAL, "an absolute temperature lies above 0", true});
      if (s.pres > 0) out.push_back({s.pres, 0.0, HUGE_VAL, "an absolute pressure lies above 0", true});
    }
    std::set<Int> unread;
    for (const FreeVariable& f : free_variables()) unread.insert(f.position);
    last_position();
    for (const int word : {compr::idx_word::kEfficiency, compr::idx_word::kMechEff})
      if (const Int pos = W(word); pos > 0 && unread.count(pos) == 0)
        out.push_back({pos, 0.0, 1.0, "an efficiency lies above 0 and at most 1", true});
    return out;
  }

  // What the layout places and no row reads in this configuration: the inlets' temperatures and
  // molar volumes before the mixing (the mixing takes their flows, enthalpies, pressures and
  // compositions), the head and efficiency without a method or a curve that ties them, the
  // unmixed inlet's enthalpy without a method, and the
  // curves' (surge, head, efficiency, loss) multipliers that their form does not read or whose
  // scale is 0.
  std::vector<FreeVariable> free_variables() override {
    std::vector<FreeVariable> out;
    for (const Stream& s : streams())
      if (mix_ > 0 && s.inlet && s.name != "IN") add_unread_temperature_and_volume(out, s);
    last_position();
    if (compr::method_family(method_) == compr::Method::none) {
      // The head-coefficient row ties the head whenever the result code is 2, with a curve or
      // without; a head curve ties it itself with result code 1.
      const Int result = head_.rec[2];
      const bool tied = result == compr::kResultHeadCoefficient || (head_.rec[0] > 0 && result == 1);
      if (!tied) out.push_back({W(compr::idx_word::kHead), "the head: no method and no head curve tie it"});
      if (eff_.rec[0] <= 0) out.push_back({W(compr::idx_word::kEfficiency), "the efficiency: no method and no curve tie it"});
      // Only a method's enthalpy change reads the inlet's enthalpy; without mixing no row forms it.
      if (mix_ == 0) out.push_back({W(compr::idx_word::kInEnth), "the inlet's enthalpy: no method and no mixing read it"});
    }
    if (surge_.rec[0] > 0) {
      // Multipliers the surge form reads: the quadratic's three, the fan law's one when it is given
      // one coefficient (a table otherwise), the table's K points.
      const Int form = surge_.rec[0], k = surge_.rec[4];
      const Int reads = form == 1 ? 3 : form == 2 ? (k == 1 ? 1 : 0) : form == 3 ? k : 0;
      for (Int i = 0; i < k; ++i)
        if (i >= reads || scale_of(surge_, i) == 0.0)
          out.push_back({W(compr::idx_word::kSurgeCoef) + i, "a surge multiplier the form does not read, or of scale 0"});
    }
    if (head_.rec[0] > 0) unread_multipliers(out, head_, W(compr::idx_word::kHeadCoef), true);
    if (eff_.rec[0] > 0) unread_multipliers(out, eff_, W(compr::idx_word::kEffCoef), false);
    if (loss_[0] > 0) {
      // Coefficients the loss form reads: (c1 + c2 Q) N^2 Q, c1, the user's all, c1 + (c2 + c3 Q) N^2 Q.
      const Int form = loss_[0], k = loss_[4], reads = form == 1 ? 2 : form == 2 ? 1 : form == 4 ? 3 : k;
      for (Int i = 0; i < k; ++i)
        if (i >= reads || scale_of(loss_curve_, i) == 0.0)
          out.push_back({W(compr::idx_word::kLossCoef) + i, "a loss multiplier the form does not read, or of scale 0"});
    }
    return out;
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0, next = 0, nrow = 0;
    call_res(x, f, next, nrow, err);
    return err;
  }

  Int other_active() const override {
    return 3 * kLthres + 4 * nc_ + kLchem +
           static_cast<Int>(head_.effective.size() + eff_.effective.size() + surge_.effective.size() +
                            loss_curve_.effective.size());
  }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int ld = std::max<Int>(g_p, 1);
    PropertyDerivatives d = derivatives(ld);
    auto deriv = [ld](const Curve& c) {
      return std::vector<double>(c.effective.size() * static_cast<std::size_t>(ld), 0.0);
    };
    std::vector<double> gh = deriv(head_), ge = deriv(eff_), gs = deriv(surge_), gl = deriv(loss_curve_);
    Int err = 0, next = 0, nrow = 0;
    const Int msg = message_unit(), chem = 0;
    G_KAV_COMPRRES(&g_p, name().data(), x, gx, &ldx, &next, f, gf, &ldf, &nrow, kHpar.data(), refcond_.data(),
                   topt_.data(), gen_.data(), &phase_, &nfw_, &chem, &chem, &method_, &mode_, &kopt_, &npoint_, &nc_,
                   comps_.data(), &nc_, head_.rec.data(), head_.effective.data(), gh.data(), &ld, head_.scale.data(),
                   eff_.rec.data(), eff_.effective.data(), ge.data(), &ld, eff_.scale.data(), surge_.rec.data(),
                   surge_.effective.data(), gs.data(), &ld, surge_.scale.data(), loss_.data(),
                   loss_curve_.effective.data(), gl.data(), &ld, loss_curve_.scale.data(), rec[0].data(),
                   d.rec[0].data(), &ld, rec[1].data(), d.rec[1].data(), &ld, rec[2].data(), d.rec[2].data(), &ld,
                   phi[0].data(), d.phi[0].data(), &ld, phi[1].data(), d.phi[1].data(), &ld, phi[2].data(),
                   d.phi[2].data(), &ld, kval.data(), d.kval.data(), &ld, dslot.data(), chem_work(), d.chem.data(),
                   &ld, inlet_counts_.data(), inlet_ids_.data(), &zero_, &msg, &err,
                   static_cast<qr_len>(name().size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    Int err = 0, next = 0, nrow = 0;
    const Int msg = message_unit(), chem = 0;
    KAV_COMPRJAC(name().data(), &sizes_.nvar, &sizes_.neq, values, p.row_starts.data(), p.columns.data(), &p.ndir,
                 p.dir_map.data(), &p.col_offset, work, &lwork, &kLthres, x, &next, f, &nrow, kHpar.data(),
                 refcond_.data(), topt_.data(), gen_.data(), &phase_, &nfw_, &chem, &chem, &method_, &mode_, &kopt_,
                 &npoint_, &nc_, comps_.data(), &nc_, head_.rec.data(), head_.effective.data(), head_.scale.data(),
                 eff_.rec.data(), eff_.effective.data(), eff_.scale.data(), surge_.rec.data(),
                 surge_.effective.data(), surge_.scale.data(), loss_.data(), loss_curve_.effective.data(),
                 loss_curve_.scale.data(), rec[0].data(), rec[1].data(), rec[2].data(), phi[0].data(), phi[1].data(),
                 phi[2].data(), kval.data(), dslot.data(), chem_work(), &kLchem, inlet_counts_.data(),
                 inlet_ids_.data(), &zero_, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

 private:
  static Int W(int word) { return COMPR_IDX[word - 1]; }

  static double scale_of(const Curve& c, Int i) {
    return static_cast<std::size_t>(i) < c.scale.size() ? c.scale[static_cast<std::size_t>(i)] : 1.0;
  }

  // A head or efficiency curve's multipliers (K per speed line, from `first`) that its form does
  // not read: a table reads none; the polynomial its first 8; a cubic per speed line the first 4 of
  // each line, and a single scaled line its fifth (the speed exponent) where the value is scaled.
  static void unread_multipliers(std::vector<FreeVariable>& out, const Curve& c, Int first, bool is_head) {
    const Int form = c.rec[0], k = c.rec[4], lines = c.rec[6], result = c.rec[2];
    const bool exponent = lines == 1 && c.rec[5] == 1 && (!is_head || result == 1 || result == 3);
    for (Int j = 0; j < lines; ++j)
      for (Int i = 0; i < k; ++i) {
        const Int m = j * k + i;
        bool read = false;
        if (form == 1) read = m < 8;
        if (form == 2) read = i < 4 || (i == 4 && exponent);
        if (!read || scale_of(c, i) == 0.0)
          out.push_back({first + m, "a curve multiplier the form does not read, or of scale 0"});
      }
  }

  // The unit of the variable the head curve's result code ties it to.
  std::string head_target_unit() const {
    const char* units[] = {"J/kg", "-", "W", "Pa", "-", "Pa"};
    const Int code = head_.rec[2];
    return code >= 1 && code <= 6 ? units[code - 1] : kUnitNotKnown;
  }

  // The curves' coefficient multipliers: a coefficient is its multiplier times the host's scale
  // for its index, in the unit its curve's form gives it. Coefficients a form does not read (a
  // table, a user's relation, the ones past the form's count) have no unit the model states.
  void coefficient_units(std::vector<LabelUnit>& u) const {
    const std::string d = kDimensionless, q = "m3/s", n = "RPS", per_speed = "(m3/s)/RPS";
    // The flow variable of a head or efficiency curve by its flow code; the surge curve's value
    // before it becomes a flow by the same code.
    auto flow_variable = [&](Int code) -> std::string {
      const char* x[] = {"m3/s", "(m3/s)/RPM", "-", "kg/s"};
      return code >= 1 && code <= 4 ? x[code - 1] : kUnitNotKnown;
    };
    auto add = [&](const Curve& c, const std::string& prefix, Int count, const std::vector<std::string>& units) {
      const std::size_t k = std::max<std::size_t>(c.scale.size(), 1);
      for (Int m = 0; m < count; ++m) {
        const std::size_t i = static_cast<std::size_t>(m) % k;
        const std::string unit = i < units.size() ? units[i] : kUnitNotKnown;
        const double scale = i < c.scale.size() ? c.scale[i] : 1.0;
        const std::string shown = unit == d || unit == kUnitNotKnown ? unit
                                  : scale == 0.0                     ? kUnitNotKnown
                                                                     : scaled_unit(scale, unit);
        u.push_back({prefix + ".MULT(" + std::to_string(m + 1) + ")", shown});
      }
    };
    auto line_units = [&](const Curve& c, const std::string& y) -> std::vector<std::string> {
      if (c.rec[0] == 1)
        return {y, per_power(y, n, 1), per_power(y, n, 2), per_power(y, q, 1),
                per_power(y, q, 2), per_power(y, per_speed, 1), per_power(y, per_speed, 2), per_power(y, q, 4)};
      if (c.rec[0] != 2) return {};
      const std::string x = flow_variable(c.rec[1]);
      return {y, per_power(y, x, 1), per_power(y, x, 2), per_power(y, x, 3), d};  // then the speed exponent
    };
    if (head_.rec[0] > 0) add(head_, "HEADCRV", head_.rec[4] * head_.rec[6], line_units(head_, head_target_unit()));
    if (eff_.rec[0] > 0) add(eff_, "EFFCRV", eff_.rec[4] * eff_.rec[6], line_units(eff_, d));
    if (surge_.rec[0] > 0) {
      const std::string y = flow_variable(surge_.rec[1]);
      std::vector<std::string> units;
      if (surge_.rec[0] == 1) units = {y, per_power(y, n, 1), per_power(y, n, 2)};
      if (surge_.rec[0] == 2 && surge_.rec[4] == 1) units = {y};
      if (surge_.rec[0] == 3) units.assign(static_cast<std::size_t>(std::max<Int>(surge_.rec[4], 0)), y);
      add(surge_, "SURGE", surge_.rec[4], units);
    }
    if (loss_[0] > 0) {
      // (c1 + c2 Q) N^2 Q, a constant c1, or c1 + (c2 + c3 Q) N^2 Q.
      const std::string w1 = "W/(RPS2 m3/s)", w2 = "W/(RPS2 (m3/s)2)";
      const std::vector<std::string> forms[] = {{w1, w2}, {"W"}, {}, {"W", w1, w2}};
      add(loss_curve_, "LOSSCRV", loss_[4], loss_[0] <= 4 ? forms[loss_[0] - 1] : std::vector<std::string>{});
    }
  }
  double* chem_work() { return chem.data(); }

  void call_res(const double* x, double* f, Int& next, Int& nrow, Int& err) {
    const Int msg = message_unit(), chem0 = 0;
    KAV_COMPRRES(name().data(), x, &next, f, &nrow, kHpar.data(), refcond_.data(), topt_.data(), gen_.data(), &phase_,
                 &nfw_, &chem0, &chem0, &method_, &mode_, &kopt_, &npoint_, &nc_, comps_.data(), &nc_,
                 head_.rec.data(), head_.effective.data(), head_.scale.data(), eff_.rec.data(), eff_.effective.data(),
                 eff_.scale.data(), surge_.rec.data(), surge_.effective.data(), surge_.scale.data(), loss_.data(),
                 loss_curve_.effective.data(), loss_curve_.scale.data(), rec[0].data(), rec[1].data(), rec[2].data(),
                 phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), dslot.data(), chem_work(),
                 inlet_counts_.data(), inlet_ids_.data(), &zero_, &msg, &err, static_cast<qr_len>(name().size()));
  }

  // The inlet-mixing block's tables: each inlet and the mixed stream with the compressor's gas.
  void mixing(const DeclaredWords& w) {
    mix_ = w.integer("MIX");
    gen_[GEN_OPT_MIX_PHASE] = w.integer("MIXPHASE");
    inlet_counts_.clear(), inlet_ids_.clear();
    for (Int k = 0; k <= mix_; ++k) {  // one substream per inlet and for the mixed stream
      inlet_counts_.push_back(nc_);
      inlet_ids_.insert(inlet_ids_.end(), comps_.begin(), comps_.end());
    }
    const bool flashed_inlet = flashed(gen_[GEN_OPT_MIX_PHASE], 0);
    // The mixed inlet's flash block is written by the inlet mixing.
    if (mix_ == 0 && flashed_inlet) throw OptionError("option MIXPHASE: a flashed inlet needs MIX of 1 or more");
    if (mix_ == 0) return;
    if (flashed_inlet) flash_has_a_case(gen_[GEN_OPT_MIX_PHASE], 0, "MIXPHASE");
    gen_[GEN_OPT_MIX_ON] = 1;
    gen_[GEN_OPT_MIX_SWITCH1] = gen_[GEN_OPT_MIX_SWITCH2] = 1;
    gen_[GEN_OPT_MIX_INLETS] = mix_;
    const double smoothing = 0.1;
    std::memcpy(&gen_[GEN_OPT_PMIN_SMOOTHING], &smoothing, sizeof smoothing);
  }

  // A phase code the flash block has no case for (with the free water the block is given) leaves
  // its rows unwritten: refused.
  void flash_has_a_case(Int phase, Int nfw, const std::string& word) {
    require_flash_case(nc_, comps_.data(), topt_.data(), gen_.data(), phase, nfw, word);
  }
  // MODE 2's reference state is placed (it has a head curve and a method of an ideal enthalpy change).
  bool has_reference_state() {
    return compr::has_reference_state({topt_.data(), gen_.data(), phase_, nfw_, 0, 0, nc_, comps_.data(), nc_,
                                       nullptr, nullptr, method_, mode_, kopt_, npoint_,
                                       compr::CurveRecord{head_.rec.data()}, compr::CurveRecord{eff_.rec.data()},
                                       compr::CurveRecord{surge_.rec.data()}, loss_.data()});
  }
  bool flashed(Int phase, Int nfw) const {
    const Int chem = 0;
    return KAV_ISFLASH(&phase, &nfw, &chem) != 0;
  }
  // Start values of the flash block after `before` for the stream it describes (a flow of 1 of the
  // start's fractions at t, p), from the initialisation flash there; that stream's enthalpy and
  // molar volume as the block's phases share it.
  std::pair<double, double> start_flash(std::vector<double>& x, Int before, Int phase, Int nfw, double t, double p);
  // The molar enthalpy of the stream that the flash block after `before` starts from at t and p
  // (start_flash's form, a vapour beside its free water included), its slots in scratch.
  double flash_start_enthalpy(Int before, Int phase, Int nfw, double t, double p);
  // The start's mole fractions scaled to sum to 1 (as given where they sum to 0).
  std::vector<double> normalised_fractions() const;
  // Places the flash block after position `before` alone: FLASHENT_IDX then holds its positions.
  void place_flash(Int before, Int phase, Int nfw);
  // The property record of one phase (code 1 the vapour, -1 a liquid) of composition z (of ids) at
  // t and p, at the property level and heat-capacity request given.
  std::vector<double> phase_record(Int phase, const std::vector<Int>& ids, const std::vector<double>& z, double t,
                                   double p, Int level, Int heat_cap);
  // Start values of the phase property block whose slots follow `first` - 1, over the flash block
  // after `before` as its start left it: each slot's property at its phase's composition at t and
  // p, and the mixture's from the slots by their flows (`flow`: the stream's molar flow). Slots
  // left at 0 would leave the mixture row without its variable: a heat-capacity ratio's sum of the
  // phases' Cv is its divisor.
  void start_phase_property(std::vector<double>& x, Int first, Int before, Int phase, Int nfw,
                            compr::PhaseProperty prop, Int flow, double t, double p);
  // The phase entropies of the flashed outlet block after `before` at t, p from position `first`:
  // each the inlet's `entropy`, one component's each its phase's own (its split fixed by the
  // entropy row alone).
  void start_phase_entropies(std::vector<double>& x, Int first, Int before, double t, double p, double entropy) {
    if (nc_ == 1) return start_phase_property(x, first, before, phase_, nfw_, compr::PhaseProperty::entropy, 0, t, p);
    for (Int i = 0; i < W(32); ++i)
      if (first + i >= 1 && first + i <= static_cast<Int>(x.size())) x[static_cast<std::size_t>(first + i - 1)] = entropy;
  }
  // The entropy-based method's exponents, head factor and head per mole as its rows give them at
  // the start's inlet, ideal outlet and outlet (the last of the start). Values of a compression
  // (an exponent of 1.3) are far from an expander's, whose ratios lie below 1, on the rows'
  // straight continuations: from them the first steps led an expander's outlet below 0 K.
  void start_entropy_method(std::vector<double>& x);
  // The surge curve's raw value and flow where the curve puts them at the start's state, and the
  // margin its row then gives. Started apart from the curve (a table in the corrected speed gives
  // some 500 m3/s against the inlet's 0.5 m3/s), the margin's row, the product of margin and surge
  // flow, makes each full step's error quadratic in their two large steps and damps every step to
  // nothing.
  void start_surge(std::vector<double>& x);
  // The labels of one flash block placed alone after position `before`, with a prefix.
  void flash_labels(std::vector<std::string>& l, Int before, Int phase, Int nfw, const std::string& prefix);

  std::vector<Int> comps_, gen_, topt_, inlet_counts_, inlet_ids_;
  Int nc_ = 1, phase_ = 1, nfw_ = 0, method_ = 4, mode_ = 0, kopt_ = 0, npoint_ = 1, mix_ = 1, zero_ = 0;
  Curve head_, eff_, surge_, loss_curve_;
  std::array<Int, 5> loss_{};
  std::array<double, 5> refcond_ = {288.15, 101325.0, 1.0, 0.0, 0.0};
  std::array<double, 4> start_ = {300.0, 2.0e6, 420.0, 6.0e6};
  bool start_given_ = false;  // a START word names the start's states
  std::vector<double> fractions_;
  Sizes sizes_;
};

Int phase_of(Int code, bool flash) { return flash ? 0 : (code == 1 ? 1 : 2); }

std::vector<Stream> Compr::streams() {
  std::vector<Stream> out;
  last_position();
  Stream in;
  in.name = "IN", in.ids = comps_, in.phase = phase_of(gen_[GEN_OPT_MIX_PHASE], flashed(gen_[GEN_OPT_MIX_PHASE], 0));
  in.flow = W(1), in.temp = W(2), in.pres = W(3), in.enth = W(4), in.mvol = W(5), in.comp = W(6);
  out.push_back(in);
  Stream ot;
  ot.name = "OUT", ot.inlet = false, ot.ids = comps_, ot.phase = phase_of(phase_, flashed(phase_, nfw_));
  ot.flow = W(18), ot.temp = W(19), ot.pres = W(20), ot.enth = W(21), ot.mvol = W(22), ot.comp = W(23);
  out.push_back(ot);
  const Int one = 1, zero = 0, mixpos = W(1);
  if (mix_ > 0) {
    Int pos = 0;
    KAV_IMIX1IDX(&pos, &mixpos, gen_.data(), &one, &zero, &zero, inlet_counts_.data());
    for (Int i = 1; i <= mix_; ++i) {
      KAV_IMIX1IDX1(&i, &one, gen_.data(), &one, &zero, &zero, inlet_counts_.data());
      Stream s;
      s.name = "IN" + std::to_string(i), s.ids = comps_, s.phase = in.phase == 0 ? 1 : in.phase;
      const Int* w = IMIX1_IDX;
      s.flow = w[1], s.temp = w[2], s.pres = w[3], s.enth = w[4], s.mvol = w[5], s.comp = w[6];
      out.push_back(s);
    }
  }
  last_position();
  return out;
}

void Compr::start(std::vector<double>& x) {
  auto put = [&x](Int pos, double v) {
    if (pos >= 1 && pos <= static_cast<Int>(x.size())) x[static_cast<std::size_t>(pos - 1)] = v;
  };
  // The property record of one phase (code 1 the vapour, -1 the liquid) at tv, pv from the
  // property system (word 2 its molar volume, 3 its enthalpy, 5 its entropy).
  auto record = [&](Int code, double tv, double pv) {
    std::vector<Int> opt = topt_;
    opt[THERMO_OPT_LEVEL - 1] = 3;
    std::vector<double> r1(kLthres), r2(kLthres), f1(comps_.size()), f2(comps_.size()), k(comps_.size()), d(256);
    Int err = 0;
    KAV_THERMO(opt.data(), &code, &nc_, comps_.data(), fractions_.data(), fractions_.data(), &tv, &pv, r1.data(),
               r2.data(), f1.data(), f2.data(), k.data(), d.data(), &err);
    return code == 1 ? r2 : r1;
  };
  auto vapour = [&](double tv, double pv) { return record(1, tv, pv); };
  // A stream's state with the enthalpy and molar volume of its phase (code 1 the vapour's, -1 the
  // liquid's).
  auto state = [&](Int code, Int flow, Int t, Int p, Int h, Int v, Int comp, double tv, double pv) {
    put(flow, 1.0), put(t, tv), put(p, pv);
    for (std::size_t i = 0; i < fractions_.size(); ++i) put(comp + static_cast<Int>(i), fractions_[i]);
    const auto r = record(code, tv, pv);
    put(h, r[2]), put(v, r[1]);
    return r;
  };
  const auto s = streams();  // places the instance: COMPR_IDX is this one's
  const double tin = start_[0], pin = start_[1], pout = start_[3];
  const Int mix_phase = gen_[GEN_OPT_MIX_PHASE];
  const bool in_flash = mix_ > 0 && flashed(mix_phase, 0), out_flash = flashed(phase_, nfw_);
  // The outlet and the isentropic outlet where the change of pressure leaves them (below); a START
  // word's outlet temperature as given, the isentropic one a fifth of the way back to the inlet.
  double tout = start_[2], ts = tout - 0.2 * (tout - tin);
  // The start's efficiency of 0.75 in the form the rows give it: the isentropic method's (and,
  // without a method, the mechanical one's) in its expansion form for an expander or METHOD 3, the
  // actual enthalpy change that share of the ideal one; the other methods' rows keep the
  // compression form in every mode, the ideal change that share of the actual one.
  const compr::Method family = compr::method_family(method_);
  const bool expansion_form = (family == compr::Method::isentropic || family == compr::Method::none) &&
                              (mode_ != 0 || method_ == 3);
  // The instance's own start (no START word) takes its inlet to the outlet's pressure at the
  // start's efficiency: the outlet leaves at the temperature that gives, the ideal outlet at the
  // inlet's entropy. At the default's
  // temperatures, a compressor's liquid inlet (with water) left its outlet over 100 K too warm,
  // and an expander's flashed outlet of a feed with water lay at 300 K, some 16 MJ/kmol below the
  // expansion's enthalpy (the condensing water holds it near 400 K): their held solves stalled.
  if (!start_given_) {
    const std::vector<double> z = normalised_fractions();
    const Int from = in_flash ? 0 : mix_phase == -1 ? -1 : 1, to = out_flash ? 0 : phase_ == -1 ? -1 : 1;
    const double share = expansion_form ? 0.75 : 1.0 / 0.75;
    Int err = 0;
    const auto [h_in, s_in] = stream_enthalpy_entropy(topt_, comps_, z, from, tin, pin, err);
    if (err == 0)
      if (const auto end = adiabatic_end(topt_, comps_, z, to, h_in, s_in, pout, share, tout))
        tout = end->actual.t, ts = end->ideal.t;
  }
  // A mixed inlet of the liquid's code and its inlets are liquids at the start's inlet state: a
  // liquid inlet held at the vapour's enthalpy there (some 13 MJ/kmol above the liquid's for a
  // feed with water) would ask the mixed liquid's property call for an enthalpy it reaches at no
  // temperature. Every other code starts from the vapour (a flashed one from its flash below).
  const Int in_code = gen_[GEN_OPT_MIX_PHASE] == -1 ? -1 : 1;
  // Several mixed inlets start apart in pressure, each 1 % above the one before, the mixed
  // stream at the first's (its drop 0): at one pressure every difference step of one straddles
  // the kink of their smoothed minimum (smoothed over 0.1 Pa only).
  double rise = 0.0;
  for (const Stream& st : s) {
    if (st.name == "OUT" || st.name == "IN") continue;
    state(in_code, st.flow, st.temp, st.pres, st.enth, st.mvol, st.comp, tin, pin + rise);
    rise += 0.01 * pin;
  }
  auto in = state(in_code, W(1), W(2), W(3), W(4), W(5), W(6), tin, pin);
  if (mix_ > 0) {
    const Int one = 1, zero = 0;
    for (Int i = 1; i <= mix_; ++i) {
      KAV_IMIX1IDX1(&i, &one, gen_.data(), &one, &zero, &zero, inlet_counts_.data());
      put(IMIX1_IDX[7], 0.01 * pin * static_cast<double>(i - 1));
    }
    if (mix_ >= 2) put(IMIX1_IDX[34], pin), put(IMIX1_IDX[35], 0.0);
  }
  auto out = state(1, W(18), W(19), W(20), W(21), W(22), W(23), tout, pout);
  // A flashed mixed inlet or outlet, and the flash block that describes it, start from the
  // initialisation flash of the stream at its state: its phases then differ, so every row of the
  // block moves with the split, and the stream's enthalpy and molar volume are the phases'.
  auto flashed_state = [&](std::vector<double>& r, Int before, Int phase, Int nfw, double t, double p, Int h,
                           Int v) {
    std::tie(r[2], r[1]) = start_flash(x, before, phase, nfw, t, p);
    put(h, r[2]), put(v, r[1]);
  };
  // A flashed mixed inlet's inlets start at its split state: each inlet's enthalpy and molar
  // volume those of the mixed inlet's phases at the start's temperature and pressure. An inlet
  // left at the vapour's enthalpy there, of a mixture that condenses in part (water), would
  // mix to a far warmer stream than the one its start names.
  if (in_flash) {
    flashed_state(in, W(15) - 1, mix_phase, 0, tin, pin, W(4), W(5));
    for (const Stream& st : s)
      if (st.name != "OUT" && st.name != "IN") put(st.enth, in[2]), put(st.mvol, in[1]);
  }
  if (out_flash) flashed_state(out, W(31) - 1, phase_, nfw_, tout, pout, W(21), W(22));
  // The phase property blocks over the flashed streams' phases, each slot at its phase's state:
  // the inlet's entropy (which the ideal outlet and the reference state start from) here, the
  // polytropic heat-capacity ratios below.
  const bool in_phases = in_flash && W(16) > 1, out_phases = out_flash && W(32) > 1;
  if (in_phases && (family == compr::Method::isentropic || family == compr::Method::entropy)) {
    start_phase_property(x, W(71), W(15) - 1, mix_phase, 0, compr::PhaseProperty::entropy, W(7), tin, pin);
    in[4] = x[static_cast<std::size_t>(W(72) - 1)];
  }
  // The isentropic outlet at its own state: an enthalpy left at 0, far from every other one,
  // sends the first steps to a root of the enthalpy row at a temperature below zero.
  const auto isen = vapour(ts, pout);
  if (compr::method_family(method_) == compr::Method::isentropic ||
      compr::method_family(method_) == compr::Method::entropy) {
    put(W(73), ts), put(W(72), in[4]), put(W(85), in[4]), put(W(80), isen[2]);
  }
  std::vector<double> mws(comps_.size(), 0.0);
  Int err = 0;
  KAV_COMPMW(&nc_, comps_.data(), mws.data(), &err);
  double mw = 0.0, total = 0.0;
  for (std::size_t i = 0; i < fractions_.size(); ++i) mw += fractions_[i] * mws[i], total += fractions_[i];
  if (total > 0.0) mw /= total;
  const double dh = out[2] - in[2];
  // The isentropic method's ideal enthalpy change beside the actual one at the start's efficiency.
  const double isentropic_dh = expansion_form ? dh / 0.75 : 0.75 * dh;
  put(W(13), mw), put(W(17), mw), put(W(45), tout / tin), put(W(46), pout / pin);
  put(W(47), std::fabs(pout - pin)), put(W(48), in[1]), put(W(61), 0.75), put(W(44), 0.98);
  put(W(43), dh), put(W(42), dh), put(W(35), dh), put(W(55), dh / mw), put(W(66), 0.0);
  // The curves' operands where they have values: a turning shaft (9000 rpm; speed lines a tenth
  // apart from it), a wheel of 1 m, each curve's slope and multipliers at 1. A speed of 0 would
  // leave a curve in flow per speed without a value.
  namespace iw = compr::idx_word;
  if (W(iw::kHasSpeed) > 0) put(W(iw::kSpeed), 150.0);
  for (Int i = 0; i < W(iw::kLineSpeeds); ++i) put(W(iw::kFirstLineSpeed) + i, 150.0 * (1.0 + 0.1 * static_cast<double>(i)));
  if (W(iw::kHasDiameter) > 0) put(W(iw::kDiameter), 1.0);
  const std::pair<const Curve*, std::pair<int, int>> curves[] = {
      {&surge_, {iw::kSurgeSlope, iw::kSurgeCoef}}, {&head_, {iw::kHeadSlope, iw::kHeadCoef}},
      {&eff_, {iw::kEffSlope, iw::kEffCoef}}};
  for (const auto& [c, words] : curves) {
    if (c->rec[0] <= 0) continue;
    put(W(words.first), 1.0);
    const Int n = c == &surge_ ? c->rec[4] : c->rec[4] * c->rec[6];
    for (Int i = 0; i < n; ++i) put(W(words.second) + i, 1.0);
  }
  if (surge_.rec[0] > 0) start_surge(x);
  if (loss_[0] > 0) {
    put(W(iw::kLossSlope), 1.0);
    for (Int i = 0; i < loss_[4]; ++i) put(W(iw::kLossCoef) + i, 1.0);
  }
  // Only words the method places: the others hold another instance's positions.
  switch (compr::method_family(method_)) {
    case compr::Method::isentropic: put(W(86), isentropic_dh), put(W(87), dh); break;
    case compr::Method::polytropic: {
      put(W(86), 0.75 * dh), put(W(87), dh), put(W(118), 1.3), put(W(122), 0.3);
      const bool both = kopt_ == 2 || kopt_ == -2;
      if (both) put(W(120), 1.3), put(W(121), 1.3);
      // Over a flashed stream's phases the ratio is its phases' (Cp over Cv summed by their flows).
      const auto ratio = kopt_ < 0 ? compr::PhaseProperty::ideal_ratio : compr::PhaseProperty::real_ratio;
      if (in_phases) start_phase_property(x, W(117), W(15) - 1, mix_phase, 0, ratio, W(7), tin, pin);
      if (out_phases && both) start_phase_property(x, W(119), W(31) - 1, phase_, nfw_, ratio, W(24), tout, pout);
      break;
    }
    case compr::Method::entropy:
      put(W(87), dh), put(W(123), 1.3), put(W(124), 0.23), put(W(127), 1.0), put(W(128), 0.75 * dh);
      put(W(81), isen[1]);
      if (method_ == 5) put(W(125), 1.4), put(W(126), 0.29);
      break;
    case compr::Method::path_sections: {
      // The path cut into its equal pressure steps, each inner boundary at its share of the start's
      // enthalpy change (the sections' rows ask for changes of one size, of the pressure change's
      // sign). A flashed outlet's inner boundary lies where its flash block, started as below,
      // holds that enthalpy: at a temperature cut evenly between the inlet's and the outlet's, a
      // vapour inlet with water (300 K, 2 MPa, to 6 MPa) put the first of eight boundaries at 317 K
      // with nearly all its water free, 9.8 MJ/kmol below the inlet's enthalpy, where the rows put
      // it near 408 K, and the held solve stalled. An unflashed boundary, and one whose start's
      // change has the other sign (a liquid inlet's outlet, started off the flash without its free
      // water, lies below the inlet's enthalpy), keeps the even cut.
      const Int n = compr::sections(npoint_);
      const bool by_enthalpy = out_flash && (pout - pin) * dh > 0.0;
      const std::vector<double> z_start = normalised_fractions();
      // The width, as a share of its temperature, a boundary's bracket on its block is closed to:
      // at a compressed stream's temperatures one halving of the search's first step (25 K).
      constexpr double kBracket = 0.05;
      std::vector<double> ts(static_cast<std::size_t>(n) + 1);
      for (Int i = 0; i <= n; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(n);
        double& ti = ts[static_cast<std::size_t>(i)];
        ti = tin + u * (tout - tin);
        if (i == 0 || i == n) continue;
        const double pi = pin + u * (pout - pin), hi = in[2] + u * dh;
        put(W(130) + i - 1, pi), put(W(131) + i - 1, hi);
        if (out_flash) {
          const Int before = W(141) - 1 + (i - 1) * W(140);
          // Found in two steps. First near it by the mixture's own flash, as the outlet's start
          // temperature is found above: that flash writes no box. Then on the block's start
          // itself, which holds free water beside the vapour where that flash has an aqueous
          // liquid (alone, it put the last boundaries 21 K colder than they solve): bracketed by
          // one step out from there, halved once and read off the straight line between the
          // bracket's ends (read off the unhalved step, the first of eight boundaries started
          // below the inlet's enthalpy). Each value of the block's start runs the initialisation
          // flash of the block's feed, a few of them per boundary.
          auto flashed = [&](double t, Int& err) {
            return stream_enthalpy_entropy(topt_, comps_, z_start, 0, t, pi, err).first;
          };
          auto block = [&](double t, Int&) { return flash_start_enthalpy(before, phase_, nfw_, t, pi); };
          if (by_enthalpy) {
            const double lowest = kit::absolute_zero(topt_);
            if (const auto end = end_at_enthalpy(flashed, lowest, hi, ti)) ti = end->t;
            if (const auto b = kit::temperature_bracket(block, hi, ti, lowest, kBracket)) {
              const double rise = b->above - b->below;
              ti = rise > 0.0 ? b->lo + (hi - b->below) / rise * (b->hi - b->lo) : 0.5 * (b->lo + b->hi);
            }
          }
          // The flash block of the inner boundary, from the flash of its state.
          std::vector<double> at(3);
          flashed_state(at, before, phase_, nfw_, ti, pi, W(131) + i - 1, W(132) + i - 1);
        }
        put(W(129) + i - 1, ti);
      }
      for (Int i = 0; i <= n; ++i)
        put(W(135) + i, 1.0), put(W(136) + i, ts[static_cast<std::size_t>(i)] + kHpar[6] / kHpar[5]);
      for (Int j = 1; j <= n; ++j) {
        put(W(133) + j - 1, dh / static_cast<double>(n)), put(W(137) + j - 1, 0.5 * (tin + tout));
        put(W(138) + j - 1, dh / mw / static_cast<double>(n));
      }
      put(W(134), dh);
      break;
    }
    default: break;
  }
  // The other flash blocks, each from the flash of the state it describes: the isentropic
  // outlet's and the reference state's ends.
  if (out_flash && (family == compr::Method::isentropic || family == compr::Method::entropy)) {
    auto ideal = isen;
    flashed_state(ideal, W(83) - 1, phase_, nfw_, ts, pout, W(80), W(81));
    // Each phase's entropy at the inlet's: the ideal outlet keeps the inlet's entropy. One
    // component's phases each at their own there (the block's mixture entropy stays the inlet's):
    // its one equilibrium row fixes the temperature, so only the entropy row fixes its split, and
    // with both phases at one entropy that row did not move with it (propane 60 to 10 bar, its
    // ideal outlet started at 299.2 K, was singular at the start).
    start_phase_entropies(x, W(84), W(83) - 1, ts, pout, in[4]);
  }
  if (has_reference_state()) {
    // The reference states at the start's inlet and ideal outlet, their enthalpy change the
    // method's ideal one: the head curve's slope starts at 1.
    put(W(88), tin), put(W(89), pin), put(W(90), in[2]), put(W(91), in[1]), put(W(101), in[4]);
    put(W(102), ts), put(W(103), pout), put(W(110), out[2]), put(W(111), out[1]), put(W(115), in[4]);
    put(W(116), 0.75 * dh), put(W(compr::idx_word::kHeadSlope), 1.0);
    auto ref_in = in, ref_out = out;
    if (in_flash) flashed_state(ref_in, W(99) - 1, mix_phase, 0, tin, pin, W(90), W(91));
    if (out_flash) {
      flashed_state(ref_out, W(113) - 1, phase_, nfw_, ts, pout, W(110), W(111));
      // Its phase entropies as the ideal outlet's.
      start_phase_entropies(x, W(114), W(113) - 1, ts, pout, in[4]);
    }
  }
  if (family == compr::Method::entropy) start_entropy_method(x);
  // The head curve's raw value where its target row puts it at the start (its offset as started):
  // a raw value of 0 beside a head of some 6e5 J/kg weighed the raw row's curvature in the
  // polynomial's flow terms so heavily that the damped steps of an entropy-based method with a
  // split wet inlet stalled.
  if (head_.rec[0] > 0) {
    static constexpr int kTarget[] = {iw::kHead, iw::kHeadCoefficient, 42, iw::kOutPres, 46, 47};
    const Int result = head_.rec[2];
    const Int target = result >= 1 && result <= 6 ? W(kTarget[result - 1]) : 0;
    const Int raw = W(iw::kHeadRaw), offset = W(iw::kHeadOffset), slope = W(iw::kHeadSlope);
    const Int size = static_cast<Int>(x.size());
    auto inside = [size](Int pos) { return pos >= 1 && pos <= size; };
    const double k = inside(slope) ? x[static_cast<std::size_t>(slope - 1)] : 0.0;
    if (inside(target) && inside(raw) && inside(offset) && k != 0.0) {
      const double r = (x[static_cast<std::size_t>(target - 1)] - x[static_cast<std::size_t>(offset - 1)]) / k;
      if (std::isfinite(r)) x[static_cast<std::size_t>(raw - 1)] = r;
    }
  }
  last_position();
}

void Compr::start_entropy_method(std::vector<double>& x) {
  auto at = [&x](Int word) -> double& { return x[static_cast<std::size_t>(W(word) - 1)]; };
  namespace iw = compr::idx_word;
  // The rows' guards: molar volumes, pressures and every ratio.
  constexpr double kVolume = 1e-6, kPressure = 0.01, kRatio = 1.0001;
  const double p1 = at(iw::kInPres), p2 = at(iw::kOutPres), v1 = at(11), h1 = at(10);
  const double lp = compr::guarded_ratio_log(p2, p1, kPressure, kRatio);
  // An exponent n with n ln(V1 / V) = ln(P2 / P1), and its m = (n - 1) / n.
  auto exponent = [&](double v, int n_word, int m_word) {
    const double lv = compr::guarded_ratio_log(v1, v, kVolume, kRatio);
    if (!(std::fabs(lv) > 0.0) || !(std::fabs(lp) > 0.0)) return;
    at(n_word) = lp / lv, at(m_word) = (at(n_word) - 1.0) / at(n_word);
  };
  exponent(at(78), 123, 124);
  if (method_ == 5) exponent(at(28), 125, 126);
  const double pv = p2 * at(78) - p1 * v1, m = method_ == 5 ? at(126) : at(124);
  if (!(std::fabs(pv) > 0.0) || !(std::fabs(m) > 0.0)) return;
  at(127) = at(124) * (at(77) - h1) / pv;
  at(128) = at(127) * p1 * v1 * (compr::guarded_ratio_power(p2, p1, m, kPressure, kRatio) - 1.0) / m;
}

void Compr::start_surge(std::vector<double>& x) {
  namespace iw = compr::idx_word;
  auto value = [&x](int word) { return kit::value_at(x, W(word)); };
  auto at = [&x](int word) -> double& { return x[static_cast<std::size_t>(W(word) - 1)]; };
  const double q = value(iw::kInVolFlow);
  // Half the inlet's volume flow where the curve has no value (a table the instance cannot read).
  double y = 0.5 * q;
  std::vector<double> coef(static_cast<std::size_t>(std::max<Int>(surge_.rec[4], 1)), 0.0);
  for (Int i = 0; i < surge_.rec[4]; ++i)
    coef[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(W(iw::kSurgeCoef) + i - 1)] * scale_of(surge_, i);
  std::vector<double> speeds(static_cast<std::size_t>(std::max<Int>(W(iw::kLineSpeeds), 1)), 0.0);
  for (Int i = 0; i < W(iw::kLineSpeeds); ++i)
    speeds[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(W(iw::kFirstLineSpeed) + i - 1)];
  const double n = W(iw::kHasSpeed) > 0 ? value(iw::kSpeed) : 0.0;
  const double d = W(iw::kHasDiameter) > 0 ? value(iw::kDiameter) : 0.0;
  const double mw = value(iw::kMolWeight), v = value(iw::kInVol), c = refcond_[2];
  // The reduced conditions the residuals form, where they form them.
  double theta = 0.0, delta = 0.0;
  if (mode_ >= 3 && refcond_[0] != 0.0 && refcond_[1] != 0.0) {
    theta = (value(iw::kInTemp) - refcond_[3]) / refcond_[0];
    delta = (value(iw::kInPres) - refcond_[4]) / refcond_[1];
  }
  KAV_COMPR_SURGECRV(surge_.rec.data(), coef.data(), &n, speeds.data(), &d, &mw, &v, &mode_, &c, &delta, &theta, &y);
  if (!std::isfinite(y)) y = 0.5 * q;
  const double flow = y * value(iw::kSurgeSlope) + value(iw::kSurgeOffset);
  at(iw::kSurgeRaw) = y, at(iw::kSurgeFlow) = flow;
  // At a surge flow of 0 the margin's row does not move with the margin: 100 % there.
  const double margin = flow != 0.0 ? 100.0 * (q - flow) / flow : 100.0;
  at(iw::kSurgeMargin) = std::isfinite(margin) ? margin : 100.0;
}

void Compr::place_flash(Int before, Int phase, Int nfw) {
  std::fill(FLASHENT_IDX, FLASHENT_IDX + FLASHENT_IDX_WORDS, 0);
  const Int chem = 0, zero = 0, one = 1;
  const std::array<Int, 6> none{};
  Int pos = before;
  KAV_FLASHENT_IDX(&pos, &one, &zero, &nc_, &phase, &nfw, &chem, &zero, gen_.data(), &zero, &zero, &none[0],
                   &none[1], &none[2], &none[3], &none[4], &none[5]);
}

std::vector<double> Compr::phase_record(Int phase, const std::vector<Int>& ids, const std::vector<double>& z,
                                        double t, double p, Int level, Int heat_cap) {
  std::vector<Int> opt = topt_;
  opt[THERMO_OPT_LEVEL - 1] = level;
  opt[THERMO_OPT_HEAT_CAP - 1] = heat_cap;
  const std::size_t n = ids.size();
  std::vector<double> r1(kLthres), r2(kLthres), f1(n), f2(n), k(n), d(256 + 4 * n);
  const Int count = static_cast<Int>(n);
  Int err = 0;
  KAV_THERMO(opt.data(), &phase, &count, ids.data(), z.data(), z.data(), &t, &p, r1.data(), r2.data(), f1.data(),
             f2.data(), k.data(), d.data(), &err);
  return phase == 1 ? r2 : r1;
}

void Compr::start_phase_property(std::vector<double>& x, Int first, Int before, Int phase, Int nfw,
                                 compr::PhaseProperty prop, Int flow, double t, double p) {
  using compr::PhaseProperty;
  auto at = [&x](Int pos) -> double& { return x[static_cast<std::size_t>(pos - 1)]; };
  place_flash(before, phase, nfw);
  const compr::PropertySlots slots = compr::property_slots(phase, nfw, 0, 0, nc_);
  const Int width = compr::slot_width(prop), size = static_cast<Int>(x.size());
  const bool entropy = prop == PhaseProperty::entropy;
  Int s = first;
  double a = 0.0, b = 0.0;
  // One slot of phase code `code` with its flow at `mole` and composition z of ids (empty where
  // the block places it none: the slot stays as it is and adds nothing).
  auto slot = [&](Int mole, Int code, const std::vector<Int>& ids, const std::vector<double>& z) {
    const Int here = s;
    s += width;
    if (mole < 1 || z.empty() || here + width - 1 > size) return;
    const auto r = phase_record(code, ids, z, t, p, entropy ? 3 : 2, entropy ? 0 : 1);
    // Record words: 5 the entropy, 7 Cp, 9 the ratio Cp / Cv.
    at(here) = entropy ? r[4] : r[6];
    a += at(here) * at(mole);
    if (width == 2) at(here + 1) = r[6] / r[8], b += at(here + 1) * at(mole);
  };
  auto word = [](Int w) { return FLASHENT_IDX[w]; };
  auto composition = [&](Int first_comp) {
    if (first_comp < 1 || first_comp + nc_ - 1 > size) return std::vector<double>{};
    return std::vector<double>(x.begin() + (first_comp - 1), x.begin() + (first_comp - 1 + nc_));
  };
  auto placed = [&](Int slot_word, Int code) {
    slot(word(slot_word + FLASHENT_IDX_MOLE), code, comps_, composition(word(slot_word + FLASHENT_IDX_COMP)));
  };
  if (slots.vapour) placed(FLASHENT_IDX_VSLOT, 1);
  if (slots.liquid) placed(FLASHENT_IDX_LSLOT, -1);
  // Free water is the water entry alone; a third liquid carries every component.
  if (slots.free_water)
    slot(word(FLASHENT_IDX_WSLOT + FLASHENT_IDX_MOLE), -1, {comps_[static_cast<std::size_t>(nfw - 1)]}, {1.0});
  if (slots.third_liquid) placed(FLASHENT_IDX_WSLOT, -1);
  const Int mix = s;
  if (mix > size || flow < 1) return;
  const double total = at(flow);
  double y = 0.0;
  switch (prop) {
    case PhaseProperty::ideal_ratio: y = a / (a - compr::kGasConstantSI * total); break;
    case PhaseProperty::real_ratio: y = a / b; break;
    default: y = a / total; break;
  }
  if (std::isfinite(y)) at(mix) = y;
}

std::vector<double> Compr::normalised_fractions() const {
  std::vector<double> z = fractions_;
  double sum = 0.0;
  for (double v : z) sum += v;
  if (sum > 0.0)
    for (double& v : z) v /= sum;
  return z;
}

std::pair<double, double> Compr::start_flash(std::vector<double>& x, Int before, Int phase, Int nfw, double t,
                                             double p) {
  place_flash(before, phase, nfw);
  const std::vector<double> z = normalised_fractions();
  models::FlashStartSlots slots(x, before + 1, z.size());
  const auto hv = models::start_flash_block({topt_, gen_.data(), nfw, message_unit(), compr::kWaterInLiquid != 0},
                                            comps_, z, 1.0, t, p, std::ref(slots), kOnePhaseStart);
  // A stream of one phase at its start state leaves the same composition in both slots: the
  // component balances then do not move with the split, and the split, the phase flows and the
  // phases' enthalpies move together without changing any row. The phase it lacks takes the
  // composition it would form first, as a host's start gives it.
  separate_one_state_compositions(topt_, comps_, z, std::ref(slots));
  return hv;
}

double Compr::flash_start_enthalpy(Int before, Int phase, Int nfw, double t, double p) {
  place_flash(before, phase, nfw);
  std::vector<double> none;
  models::FlashStartSlots scratch(none, 1, comps_.size());
  return models::start_flash_block({topt_, gen_.data(), nfw, message_unit(), compr::kWaterInLiquid != 0}, comps_,
                                   normalised_fractions(), 1.0, t, p, std::ref(scratch), kOnePhaseStart)
      .first;
}

void Compr::flash_labels(std::vector<std::string>& l, Int before, Int phase, Int nfw, const std::string& prefix) {
  std::vector<std::string> block(l.size());
  const Int chem = 0, zero = 0;
  const std::array<Int, 6> none{};
  label_flash_block(block, nc_, [&] {
    Int p = before, one = 1, z = 0;
    KAV_FLASHENT_IDX(&p, &one, &z, &nc_, &phase, &nfw, &chem, &zero, gen_.data(), &zero, &zero, &none[0], &none[1],
                     &none[2], &none[3], &none[4], &none[5]);
  });
  for (std::size_t i = 0; i < l.size(); ++i)
    if (!block[i].empty()) set_label(l, static_cast<Int>(i) + 1, prefix + block[i]);
}

std::vector<std::string> Compr::labels() {
  std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
  const auto s = streams();
  for (const Stream& st : s) label_stream(l, st);
  const Int one = 1, zero = 0;
  for (Int i = 1; i <= mix_; ++i) {
    KAV_IMIX1IDX1(&i, &one, gen_.data(), &one, &zero, &zero, inlet_counts_.data());
    set_label(l, IMIX1_IDX[7], "IN" + std::to_string(i) + ".DP");
  }
  if (mix_ >= 2) set_label(l, IMIX1_IDX[34], "PMIN"), set_label(l, IMIX1_IDX[35], "DPMIX");
  last_position();
  std::array<Int, compr::kIdxWords> w{};
  std::copy(COMPR_IDX, COMPR_IDX + compr::kIdxWords, w.begin());
  auto at = [&](int k) { return w[static_cast<std::size_t>(k - 1)]; };
  auto set = [&](int k, const std::string& text) { set_label(l, at(k), text); };
  auto run = [&](int k, Int n, const std::string& text) {
    for (Int i = 0; i < n; ++i) set_label(l, at(k) + i, text + "(" + std::to_string(i + 1) + ")");
  };
  set(13, "MW"), set(17, "MASSFLOW"), set(35, "NET_WORK");
  if (gen_[GEN_OPT_INLET_WORK] > 0) run(33, gen_[GEN_OPT_INLET_WORK], "WORK_IN");
  if (gen_[GEN_OPT_OUTLET_WORK] > 0) set(34, "WORK_OUT");
  if (at(36) > 0) set(39, "SPEED");
  run(40, at(37), "LINE_SPEED");
  if (at(38) > 0) set(41, "DIAMETER");
  const char* fixed[] = {"SHAFT_POWER", "GAS_POWER", "MECH_EFF", "T_RATIO", "P_RATIO", "DP", "VOLFLOW"};
  for (int k = 42; k <= 48; ++k) set(k, fixed[k - 42]);
  auto curve = [&](int first, const std::string& p, Int coefs) {
    set(first, p + ".RAW"), set(first + 1, p + ".OFFSET"), set(first + 2, p + ".SLOPE");
    run(first + 3, coefs, p + ".MULT");
  };
  if (surge_.rec[0] > 0) {
    set(49, "SURGE.FLOW"), curve(50, "SURGE", surge_.rec[4]), set(54, "SURGE.MARGIN");
  }
  set(55, "HEAD");
  if (head_.rec[2] == compr::kResultHeadCoefficient) set(56, "HEAD_COEF");
  if (head_.rec[0] > 0) curve(57, "HEADCRV", head_.rec[4] * head_.rec[6]);
  set(61, "EFF");
  if (eff_.rec[0] > 0) curve(62, "EFFCRV", eff_.rec[4] * eff_.rec[6]);
  set(66, "LOSS");
  if (loss_[0] > 0) curve(67, "LOSSCRV", loss_[4]);
  const compr::Method m = compr::method_family(method_);
  const bool out_flash = flashed(phase_, nfw_);
  if (m == compr::Method::isentropic || m == compr::Method::entropy) {
    if (at(16) > 1) run(71, at(16), "S_IN.PHASE");
    set(72, "S_IN"), set(73, "ISEN.T"), set(80, "ISEN.H"), set(85, "ISEN.S");
    if (out_flash || m == compr::Method::entropy) set(81, "ISEN.V");
    if (out_flash) flash_labels(l, at(83) - 1, phase_, nfw_, "ISEN."), run(84, at(32), "ISEN.S.PHASE");
  }
  if (m == compr::Method::entropy) {
    set(123, "NS"), set(124, "MS"), set(127, "F_HEAD"), set(128, "HEAD_MOLE");
    if (method_ == 5) set(125, "N"), set(126, "M");
  }
  if (m == compr::Method::polytropic) {
    set(118, "KAPPA_IN"), set(122, "EXPONENT");
    if (kopt_ == 2 || kopt_ == -2) set(120, "KAPPA_OUT"), set(121, "KAPPA");
  }
  if (m != compr::Method::none && m != compr::Method::path_sections) {
    if (m != compr::Method::entropy) set(86, "DH_IDEAL");
    set(87, "DH");
  }
  if (m == compr::Method::path_sections) {
    const Int n = compr::sections(npoint_);
    run(129, n - 1, "SECTION.T"), run(130, n - 1, "SECTION.P"), run(131, n - 1, "SECTION.H");
    if (out_flash) run(132, n - 1, "SECTION.V");
    run(133, n, "SECTION.DH"), set(134, "DH"), run(135, n + 1, "SECTION.Z"), run(136, n + 1, "SECTION.ZT");
    run(137, n, "SECTION.ZTM"), run(138, n, "SECTION.HEAD");
    // The flash block of each inner boundary of a flashed outlet, one after the other.
    if (out_flash)
      for (Int i = 1; i < n; ++i)
        flash_labels(l, at(141) - 1 + (i - 1) * at(140), phase_, nfw_, "SECTION" + std::to_string(i) + ".");
  }
  if (has_reference_state()) {
    const char* ref[] = {"REF.T_IN", "REF.P_IN", "REF.H_IN", "REF.V_IN"};
    for (int k = 88; k <= 91; ++k) set(k, ref[k - 88]);
    set(101, "REF.S_IN"), set(102, "REF.T_OUT"), set(103, "REF.P_OUT"), set(110, "REF.H_OUT");
    set(111, "REF.V_OUT"), set(115, "REF.S_OUT"), set(116, "REF.DH");
    if (out_flash) flash_labels(l, at(113) - 1, phase_, nfw_, "REF.OUT."), run(114, at(32), "REF.S_OUT.PHASE");
  }
  if (out_flash) flash_labels(l, at(31) - 1, phase_, nfw_, "OUT.");
  last_position();
  fill_unnamed(l);
  return l;
}

}  // namespace

std::unique_ptr<Instance> make_compr(const Config& c, Int& errors) {
  return models::make_counting_block_refusals<Compr>(errors, c);
}

}  // namespace qrorb::kit
