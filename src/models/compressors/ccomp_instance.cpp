// The centrifugal compressor's instance. The host parses this model's configuration; the instance
// fills the arrays of the configuration checks from its option words, runs KAV_CCOMPCHK on them
// (its boxes counted as configuration errors) and keeps the completed arrays.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// ccomp_reference.cpp, printed by qrorb-run's "reference CCOMP" and in docs/models/ccomp.md.
// Variables are in the library's internal units (LBMOL/H, F, PSIA, M BTU/LBMOL, FT3/LBMOL), the
// suction volume in ACFM, the head in M FT LBF/LBM, the mass flow in M LB/H, powers in HP and the
// speed in RPM: the unit-factor record converts them.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "kit/component_words.h"
#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/reference.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "kit/variable_units.h"
#include "models/compressors/ccomp_args.h"
#include "models/compressors/unit_numbers.h"
#include "qrorb/ccomp.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"

namespace qrorb::kit {

// Turns the option words of one compressor into the arrays its numerical routines take, and
// answers a solver's questions about the resulting equations. The constructor reads the words, has
// the checks complete the arrays, sizes the work space and only then counts variables and rows.
// Later calls pass those member arrays on to the residual, derivative and report routines. Labels,
// streams, balances, free variables and the start all find their variables by walking the stages
// through layout(), so they agree on positions. Positions count from 1, while the vector x is
// indexed from 0.
const Reference& ccomp_reference();

namespace {

namespace cc = compressors;

// kNotGiven marks an entry the user left out, so that the checks can tell it from a real 0.
// kNameLength is both the width of a name slot in cname_ and the length passed to the checks for
// it.
constexpr Int kNotGiven = -999, kNopt = 64, kNameLength = 16;
constexpr Int kLtres = KAV_THERMO_RES_WORDS;
// A range with these ends is open: it stands wherever no limit was given.
constexpr double kLowOpen = -1.0e20, kHighOpen = 1.0e20;
// The unit-factor record for the units above: HP, ACFM, M FT LBF/LBM, LBMOL/H, F (scale and
// offset to R), PSIA (scale and offset), M BTU/LBMOL, FT3/LBMOL, M LB/H.
constexpr std::array<double, 12> kFac = {0.0, 1.0, 1.0, 1.0, 1.0, 1.0, 459.67, 1.0, 0.0, 1.0, 1.0, 1.0};
// Flow times enthalpy (M BTU/H) per horsepower of gas power, as the stage rows imply it.
constexpr double kEnergyPerGasPower = 19.8 / 7.7816;
// The order is shared with kRangeWords and indexes range_, range_all_ and range_unit_. A new range
// needs its word at the same place, and kRanges must stay last because it is the count.
enum Range { kHeadN, kHeadQ, kEffN, kEffQ, kSurgeN, kLossN, kLossQ, kRanges };
const char* const kRangeWords[kRanges] = {"HEADNRANGE",  "HEADQRANGE", "EFFNRANGE", "EFFQRANGE",
                                          "SURGENRANGE", "LOSSNRANGE", "LOSSQRANGE"};
// Indexes the integer work arrays in ix_. The entries up to kSend hold one number per stage; the
// four after it hold one per coefficient and get their own lengths in size_work(). kIxCount must
// stay last.
enum Ix {
  kLossx,
  kSuct,
  kHoff,
  kHmul,
  kEoff,
  kEmul,
  kFin,
  kTin,
  kPin,
  kHin,
  kVin,
  kZin,
  kFout,
  kTout,
  kPout,
  kHout,
  kVout,
  kZout,
  kSend,
  kIxLossc,
  kIxSurgec,
  kIxHeadc,
  kIxEffc,
  kIxCount
};

// The residual, twin and Jacobian calls pass these work arrays as one run of arguments, in the
// order of Ix. Changing the order here changes it in the three calls at once.
#define IX_ARGS                                                                                                      \
  ix_[kLossx].data(), ix_[kSuct].data(), ix_[kHoff].data(), ix_[kHmul].data(), ix_[kEoff].data(), ix_[kEmul].data(), \
      ix_[kFin].data(), ix_[kTin].data(), ix_[kPin].data(), ix_[kHin].data(), ix_[kVin].data(), ix_[kZin].data(),    \
      ix_[kFout].data(), ix_[kTout].data(), ix_[kPout].data(), ix_[kHout].data(), ix_[kVout].data(),                 \
      ix_[kZout].data(), ix_[kSend].data(), ix_[kIxLossc].data(), ix_[kIxSurgec].data(), ix_[kIxHeadc].data(),       \
      ix_[kIxEffc].data()

// Gives at least one element even for a count of 0 or less, so data() points at real storage and
// element 0 can be read.
template <class T>
std::vector<T> filled(Int n, T v) {
  return std::vector<T>(static_cast<std::size_t>(std::max<Int>(n, 1)), v);
}

// Holds one configured compressor. Tables by stage or case are flat, with the entries of one stage
// side by side: coefficient k of stage s is at (s - 1) * ld + k - 1, where ld is the row length.
// The numerical routines take addresses of members, so even the counts are kept as fields.
class Ccomp : public Instance {
 public:
  // The order of the reads matters. The component and stage counts size everything, read_cases()
  // sets the case count that read_correlations() uses, and read_stages() sets the speed code that
  // read_ranges() tests. A word of the wrong shape throws OptionError, whereas what the checks
  // find is added to errors and construction goes on.
  Ccomp(const Config& c, Int& errors) : Instance(c) {
    const Options& o = c.options;
    // The scalar words, each read through its declaration (its default, its values).
    const DeclaredWords w(o, ccomp_reference().words);
    comps_ = o.has("COMPONENTS") ? component_ids(o, "COMPONENTS") : std::vector<Int>{1};
    refuse_repeated_components("COMPONENTS", comps_);
    nc_ = static_cast<Int>(comps_.size());
    ns_ = w.integer("NSTAGE");
    maxstg_ = ns_, maxcmp_ = std::max<Int>(nc_, 1);
    // The option array starts at 0 and just three of its words are set from the configuration
    // here.
    gen_.assign(kNopt, 0);
    gen_[cc::kExtendedFormWord] = w.integer("EXTENDED");
    gen_[GEN_OPT_INLET_WORK] = w.integer("WORKIN");
    gen_[GEN_OPT_OUTLET_WORK] = w.integer("WORKOUT");
    qunit_ = unit_index("ACFM"), nunit_ = unit_index("RPM");
    vol_unit_ = qunit_, mass_unit_ = unit_index("M lb/h"), power_unit_ = unit_index("HP");
    speed_unit_ = nunit_, head_unit_ = unit_index("M ft lbf/lbm");
    read_cases(o);
    read_stages(w);
    read_correlations(o);
    read_ranges(o);
    // Without the word the feed is 100 LBMOL/H at 80 F and 300 PSIA. It only serves start(), as
    // the suction of stages no link feeds.
    feed_ = o.has("FEED") ? o.reals("FEED") : std::vector<double>{100.0, 80.0, 300.0};
    if (feed_.size() != 3) throw OptionError("FEED: flow, temperature and pressure");
    // The default is an equal split: four components get 0.25 each.
    fractions_ = o.has("FRACTIONS") ? o.reals("FRACTIONS") : filled<double>(nc_, 1.0 / static_cast<double>(nc_));
    if (static_cast<Int>(fractions_.size()) != nc_) throw OptionError("FRACTIONS: one per component");
    // The correlations take the suction volume per unit of speed: the start's speed is above 0.
    speed_ = w.real("SPEED");
    exponent_ = w.real("EXPONENT");
    descr_.assign(80, ' ');
    put_text(descr_, o.text("TITLE", "Centrifugal compressor " + name()));
    rptfmt_.assign(8, ' ');
    put_text(rptfmt_, o.text("FORMAT", "FULL"));
    // The checks must come before the sizes, because they complete the forms, section counts and
    // component counts that KAV_CCOMPNMZ counts from.
    check(errors);
    size_work();
    // Fills sizes_ with the number of variables, rows and nonzeros. labels() and jacobian() rely
    // on these, so the arrays passed here must not change shape afterwards.
    KAV_CCOMPNMZ(stg_nc_.data(), &ns_, &ncase_, stg_nsec_.data(), link_strm_.data(), &nlink_head_, &nlink_eff_,
                 case_nstg_.data(), &nheadc_, head_form_.data(), &neffc_, eff_form_.data(), &nsurgec_,
                 surge_form_.data(), &nlossc_, loss_form_.data(), gen_.data(), &sizes_.nvar, &sizes_.neq,
                 &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    auto set = [&](Int pos, const std::string& text) { set_label(l, pos, text); };
    set(1, "SPEED"), set(2, "POWER");
    for (const Stream& s : streams()) label_stream(l, s);
    // Positions 1 and 2 are the speed and the total power, so the first stage begins after 2. The
    // last position of one stage then becomes the starting point of the next.
    Int p = 2;
    for (Int s = 1; s <= ns_; ++s) {
      const cc::StageLayout y = layout(s, p);
      const std::string b = "S" + std::to_string(s) + ".";
      set(y.pb, b + "PB"), set(y.pg, b + "PG"), set(y.rho, b + "RHO"), set(y.pl, b + "PL"), set(y.ple, b + "PLE");
      set(y.ol, b + "OL"), set(y.ml, b + "ML");
      for (Int k = 0; k < y.cw; ++k) set(y.work + k, b + "W" + std::to_string(k + 1));
      set(y.q, b + "Q"), set(y.qs, b + "QS"), set(y.sm, b + "SM"), set(y.hp, b + "HP"), set(y.he, b + "HE");
      set(y.oh, b + "OH"), set(y.mh, b + "MH"), set(y.eta, b + "ETA"), set(y.etae, b + "ETAE"), set(y.oe, b + "OE");
      set(y.me, b + "ME"), set(y.tr, b + "TR"), set(y.cr, b + "CR");
      if (extended()) {
        set(y.speed, b + "BASESPEED"), set(y.diam, b + "DIAM"), set(y.dp, b + "DP");
        // The number of parameters is the distance between two neighbouring blocks, which lie in
        // the order surge, head, efficiency, TR. With surge_par at 40 and head_par at 43 there are
        // three surge parameters, at 40, 41 and 42.
        for (Int k = 0; k < y.head_par - y.surge_par; ++k) set(y.surge_par + k, b + "SURGEP" + std::to_string(k + 1));
        for (Int k = 0; k < y.eff_par - y.head_par; ++k) set(y.head_par + k, b + "HEADP" + std::to_string(k + 1));
        for (Int k = 0; k < y.tr - y.eff_par; ++k) set(y.eff_par + k, b + "EFFP" + std::to_string(k + 1));
      }
      // Both streams of a stage are labelled here, including those between linked stages, which
      // streams() leaves out.
      label_stream(l, stage_stream(y, b + "IN", true, true));
      label_stream(l, stage_stream(y, b + "OUT", false, false));
      set(y.mw, b + "MW"), set(y.dh, b + "DH"), set(y.m, b + "MASS");
      // Interior points of the path stop one short of y.n, because the ends are the stage's own
      // inlet and outlet. With y.n = 4 the labels are PATH1 to PATH3, Z0 to Z4 and DH1 to DH4.
      for (Int j = 1; j < y.n; ++j) {
        const std::string at = b + "PATH" + std::to_string(j) + ".";
        set(y.t_at(j), at + "T"), set(y.p_at(j), at + "P"), set(y.h_at(j), at + "H");
      }
      for (Int j = 0; j <= y.n; ++j)
        set(y.z0 + j, b + "Z" + std::to_string(j)), set(y.zt0 + j, b + "ZT" + std::to_string(j));
      for (Int j = 1; j <= y.n; ++j) {
        set(y.dh1 + j - 1, b + "DH" + std::to_string(j)), set(y.ztm1 + j - 1, b + "ZTM" + std::to_string(j));
        set(y.hp1 + j - 1, b + "HP" + std::to_string(j));
      }
      p = y.last;
    }
    // After the stage loop p is the last position of the last stage, and the loss parameters
    // follow case by case. Two cases of three parameters take p + 1 to p + 3 and p + 4 to p + 6.
    // free_variables() and start() walk them the same way.
    if (extended())
      for (Int c = 1; c <= ncase_; ++c) {
        const Int u = cc::loss_params(loss_form_[static_cast<std::size_t>(c - 1)], nlossc_);
        for (Int k = 1; k <= u; ++k) set(p + k, "CASE" + std::to_string(c) + ".LOSSP" + std::to_string(k));
        p += u;
      }
    fill_unnamed(l);
    return l;
  }

  // The suctions no link feeds and the discharges that feed no stage.
  std::vector<Stream> streams() override {
    std::vector<Stream> out;
    // Marks the stages whose suction comes from another stage. If link_of gives 2 for stage 1 and
    // 0 for stage 2, only S1.IN and S2.OUT remain as outside streams.
    std::vector<bool> fed(static_cast<std::size_t>(ns_), false);
    for (Int s = 1; s <= ns_; ++s)
      if (const Int d = cc::link_of(link_strm_.data(), s, ns_); d > 0) fed[static_cast<std::size_t>(d - 1)] = true;
    Int p = 2;
    for (Int s = 1; s <= ns_; ++s) {
      const cc::StageLayout y = layout(s, p);
      const std::string b = "S" + std::to_string(s) + ".";
      if (!fed[static_cast<std::size_t>(s - 1)]) out.push_back(stage_stream(y, b + "IN", true, true));
      if (cc::link_of(link_strm_.data(), s, ns_) == 0) out.push_back(stage_stream(y, b + "OUT", false, false));
      p = y.last;
    }
    return out;
  }

  // Hands out the member itself, so a change by the caller is seen by suction(), which reads
  // topt_all_ at every start. It must not outlive the instance.
  std::vector<Int>* thermo_options() override { return &topt_all_; }
  // The stage rows work in the US units of the unit-factor record, all of whose factors are 1:
  // powers in HP, suction and surge volumes in ACFM, heads in M ft lbf/lbm, mass flow in M lb/h,
  // efficiencies and the surge margin in percent, the speed in RPM; Z x T in R. In the extended
  // form a correlation parameter multiplies its configured coefficient, or is the coefficient of a
  // user form itself.
  std::vector<LabelUnit> own_units() override {
    const QuantityUnits q = quantity_units();
    const std::string d = kDimensionless, power = unit_name(power_unit_), head = unit_name(head_unit_);
    const std::string vol = unit_name(vol_unit_), speed = unit_name(speed_unit_);
    std::vector<LabelUnit> u = {
        {"SPEED", speed},   {"POWER", power},  {"S*.PB", power},  {"S*.PG", power},    {"S*.RHO", d},
        {"S*.PL", power},   {"S*.PLE", power}, {"S*.OL", power},  {"S*.ML", d},        {"S*.W*", power},
        {"S*.Q", vol},      {"S*.QS", vol},    {"S*.SM", "%"},    {"S*.HP*", head},    {"S*.HE", head},
        {"S*.OH", head},    {"S*.MH", d},      {"S*.ETA", "%"},   {"S*.ETAE", "%"},    {"S*.OE", "%"},
        {"S*.ME", d},       {"S*.TR", d},      {"S*.CR", d},      {"S*.BASESPEED", speed},
        {"S*.DIAM", unit_name(cc::unit_number("IN", cc::UnitOf::internal_of_class))},
        {"S*.DP", q.pres},  {"S*.MW", "lb/lbmol"}, {"S*.DH*", q.enth}, {"S*.ZT*", unit_display("R")},
        {"S*.Z*", d},       {"S*.MASS", unit_name(mass_unit_)}};
    // The number of the user form is 4 for surge, head and efficiency but 3 for loss.
    // free_variables() and start() test the same numbers, so they have to change together.
    auto parameter = [&](Int form, Int user) { return form == user ? kUnitNotKnown : d; };
    for (Int k = 0; k < ns_; ++k) {
      const std::string b = "S" + std::to_string(k + 1) + ".";
      const auto i = static_cast<std::size_t>(k);
      // The names carry the stage number instead of a wildcard, since stages may use different
      // forms and so need different units.
      u.push_back({b + "SURGEP*", parameter(surge_form_[i], 4)});
      u.push_back({b + "HEADP*", parameter(head_form_[i], 4)});
      u.push_back({b + "EFFP*", parameter(eff_form_[i], 4)});
    }
    for (Int c = 0; c < ncase_; ++c)
      u.push_back({"CASE" + std::to_string(c + 1) + ".LOSSP*", parameter(loss_form_[static_cast<std::size_t>(c)], 3)});
    return u;
  }

  // Flows and mass through the stages; energy with each stage's gas power.
  Balances balances() override {
    Balances b;
    b.components = b.mass = b.energy = true;
    Int p = 2;
    for (Int s = 1; s <= ns_; ++s) {
      const cc::StageLayout y = layout(s, p);
      // The factor is 19.8 / 7.7816, about 2.544. A stage with 1000 HP of gas power thus adds
      // about 2544 M BTU/H, M standing for a thousand.
      b.energy_terms.push_back({y.pg, kEnergyPerGasPower});
      p = y.last;
    }
    return b;
  }

  // Evaluates the rows at x into f and returns the routine's error number. The thermodynamic
  // result arrays and the index arrays are members used as scratch, so two evaluations of one
  // instance must not run at the same time.
  Int residuals(const double* x, double* f) override {
    Int err = 0;
    const Int msg = message_unit();
    // ncase_ goes in twice, and maxstg_ goes in beside an equal ns_, because the arrays are
    // allocated for exactly the stages and cases configured. The length of the name comes last,
    // after the error number.
    KAV_CCOMPRES(name().data(), x, f, kFac.data(), stg_topt_.data(), &ns_, &ncase_, case_nstg_.data(),
                 case_stg_.data(), stg_nsec_.data(), stg_nc_.data(), loss_form_.data(), lossc_.data(),
                 stg_comp_.data(), &maxcmp_, &ntopt_, diam_.data(), head_form_.data(), headc_.data(),
                 eff_form_.data(), effc_.data(), surge_form_.data(), surgec_.data(), lossc0_.data(), surgec0_.data(),
                 headc0_.data(), effc0_.data(), spd_code_.data(), base_speed_.data(), &phase_, res1_.data(),
                 res2_.data(), phi1_.data(), phi2_.data(), kval_.data(), dx_.data(), IX_ARGS, link_strm_.data(),
                 link_head_.data(), link_eff_.data(), &maxstg_, &ncase_, &nheadc_, &neffc_, &nsurgec_, &nlossc_,
                 gen_.data(), &iuser_, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int other_active() const override {
    Int sum = 0;
    for (Int len : other_lengths()) sum += len;
    return sum;
  }

  // Carries g_p derivative directions through the residuals: gx holds those of x, gf receives
  // those of f. The other active arrays get zero derivatives, so the configured numbers count as
  // constants.
  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    // A leading dimension of at least 1 stays valid when no direction is asked for.
    const Int ld = std::max<Int>(g_p, 1);
    const auto len = other_lengths();
    std::vector<std::vector<double>> g(len.size());
    // The index i follows other_lengths(), and the call below picks g[0] to g[10] by that order.
    // With two stages, eight head coefficients each and five directions, g[2] holds 16 * 5 = 80
    // zeros.
    for (std::size_t i = 0; i < len.size(); ++i)
      g[i].assign(static_cast<std::size_t>(std::max<Int>(len[i], 1) * ld), 0.0);
    const Int msg = message_unit();
    Int err = 0;
    G_KAV_CCOMPRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, kFac.data(), stg_topt_.data(), &ns_, &ncase_,
                   case_nstg_.data(), case_stg_.data(), stg_nsec_.data(), stg_nc_.data(), loss_form_.data(),
                   lossc_.data(), g[0].data(), &ld, stg_comp_.data(), &maxcmp_, &ntopt_, diam_.data(), g[1].data(),
                   &ld, head_form_.data(), headc_.data(), g[2].data(), &ld, eff_form_.data(), effc_.data(),
                   g[3].data(), &ld, surge_form_.data(), surgec_.data(), g[4].data(), &ld, lossc0_.data(),
                   surgec0_.data(), headc0_.data(), effc0_.data(), spd_code_.data(), base_speed_.data(), g[5].data(),
                   &ld, &phase_, res1_.data(), g[6].data(), &ld, res2_.data(), g[7].data(), &ld, phi1_.data(),
                   g[8].data(), &ld, phi2_.data(), g[9].data(), &ld, kval_.data(), g[10].data(), &ld, dx_.data(),
                   IX_ARGS, link_strm_.data(), link_head_.data(), link_eff_.data(), &maxstg_, &ncase_, &nheadc_,
                   &neffc_, &nsurgec_, &nlossc_, gen_.data(), &iuser_, &msg, &err,
                   static_cast<qr_len>(name().size()));
    return err;
  }

  // Fills f and the nonzero values in the places the pattern p describes, using work space the
  // caller owns. Here each configured coefficient array directly follows its current one, while
  // residuals() passes the four together after surgec_; the two argument lists cannot be copied
  // from each other.
  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Int msg = message_unit();
    Int err = 0;
    KAV_CCOMPJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                 &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &kLtres, kFac.data(), stg_topt_.data(), &ns_,
                 &ncase_, case_nstg_.data(), case_stg_.data(), stg_nsec_.data(), stg_nc_.data(), loss_form_.data(),
                 lossc_.data(), lossc0_.data(), stg_comp_.data(), &maxcmp_, &ntopt_, diam_.data(), head_form_.data(),
                 headc_.data(), headc0_.data(), eff_form_.data(), effc_.data(), effc0_.data(), surge_form_.data(),
                 surgec_.data(), surgec0_.data(), spd_code_.data(), base_speed_.data(), &phase_, res1_.data(),
                 res2_.data(), phi1_.data(), phi2_.data(), kval_.data(), dx_.data(), IX_ARGS, link_strm_.data(),
                 link_head_.data(), link_eff_.data(), &maxstg_, &ncase_, &nheadc_, &neffc_, &nsurgec_, &nlossc_,
                 gen_.data(), &iuser_, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int report(const double* x, Int unit) override {
    Int err = 0;
    // One entry more than there are stages. The array is local, so what the report routine writes
    // to it is dropped on return.
    std::vector<Int> starts(static_cast<std::size_t>(maxstg_ + 1), 0);
    // The ranges matter here, not in the residual call. The three text lengths at the end must
    // stay in the order name, description, format.
    KAV_CCOMPRPT(name().data(), descr_.data(), stg_nc_.data(), &ns_, stg_nsec_.data(), &vol_unit_, &mass_unit_,
                 &power_unit_, &speed_unit_, &head_unit_, starts.data(), x, spd_code_.data(), base_speed_.data(),
                 range_[kHeadN].data(), range_[kHeadQ].data(), range_[kEffN].data(), range_[kEffQ].data(),
                 range_[kSurgeN].data(), range_[kLossN].data(), range_[kLossQ].data(), rptfmt_.data(), nullptr, &unit,
                 &err, static_cast<qr_len>(name().size()), static_cast<qr_len>(descr_.size()),
                 static_cast<qr_len>(rptfmt_.size()));
    return err;
  }

  // The extended form's variables that enter no row in this configuration: a parameter that
  // multiplies a coefficient configured as 0 (forms other than the user's), the base correlation
  // speed of a stage whose correlations take the speed itself (speed code other than 1), and the
  // wheel diameter of a stage whose forms do not read it (only the fan-law head and the user forms do).
  std::vector<FreeVariable> free_variables() override {
    std::vector<FreeVariable> out;
    if (!extended()) return out;
    // Lists the parameters that scale a zero. The test k > ld comes first, so that a parameter
    // beyond the row length is never looked up. With column 1 and ld = 8, parameter 3 reads
    // element 10. A user form is skipped, because there the parameter is the coefficient itself.
    auto zeros = [&](Int form, Int user, Int first, Int params, const std::vector<double>& configured, Int ld,
                     Int column) {
      for (Int k = 1; k <= params; ++k)
        if (form != user && (k > ld || configured[static_cast<std::size_t>(column * ld + k - 1)] == 0.0))
          out.push_back({first + k - 1, "a parameter of a coefficient configured as 0"});
    };
    Int p = 2;
    for (Int s = 1; s <= ns_; ++s) {
      const cc::StageLayout y = layout(s, p);
      const auto i = static_cast<std::size_t>(s - 1);
      if (spd_code_[i] != 1) out.push_back({y.speed, "the base correlation speed: read only with SPEEDCODE=1"});
      if (head_form_[i] != 2 && head_form_[i] != 4 && eff_form_[i] != 4 && surge_form_[i] != 4)
        out.push_back({y.diam, "the wheel diameter: read only by the fan-law head and the user forms"});
      zeros(surge_form_[i], 4, y.surge_par, y.head_par - y.surge_par, surgec0_, nsurgec_, s - 1);
      zeros(head_form_[i], 4, y.head_par, y.eff_par - y.head_par, headc0_, nheadc_, s - 1);
      zeros(eff_form_[i], 4, y.eff_par, y.tr - y.eff_par, effc0_, neffc_, s - 1);
      p = y.last;
    }
    for (Int c = 1; c <= ncase_; ++c) {
      const Int form = loss_form_[static_cast<std::size_t>(c - 1)], u = cc::loss_params(form, nlossc_);
      // The loss rows belong to cases, not stages, so the column is c - 1 and the first position
      // is p + 1.
      zeros(form, 3, p + 1, u, lossc0_, nlossc_, c - 1);
      p += u;
    }
    return out;
  }

  // The speed, then every stage from KAV_STAGINI in the order its suction is known: the feed for
  // a stage no link feeds, the discharge of the stage that feeds it otherwise.
  void start(std::vector<double>& x) override {
    x[0] = speed_;
    const auto gen = stage_gen();
    std::vector<cc::StageLayout> at;
    Int p = 2;
    for (Int s = 1; s <= ns_; ++s) at.push_back(layout(s, p)), p = at.back().last;
    // Turns the links round: link_strm_ says where a discharge goes, while from says which stage
    // feeds a suction, with 0 for the feed.
    std::vector<Int> from(static_cast<std::size_t>(ns_), 0);
    for (Int s = 1; s <= ns_; ++s)
      if (const Int d = cc::link_of(link_strm_.data(), s, ns_); d > 0) from[static_cast<std::size_t>(d - 1)] = s;
    std::vector<bool> done(static_cast<std::size_t>(ns_), false);
    // A round starts the stages whose source is done. For links 1 to 2 to 3 one round is enough;
    // for 3 to 2 to 1 each round completes one stage, so three are needed. As many rounds as
    // stages therefore cover any chain, and the bound ends the search even if links form a ring.
    for (Int round = 0; round < ns_; ++round)
      for (Int s = 1; s <= ns_; ++s) {
        const std::size_t i = static_cast<std::size_t>(s - 1);
        const Int src = from[i];
        if (done[i] || (src > 0 && !done[static_cast<std::size_t>(src - 1)])) continue;
        suction(x, at[i], src > 0 ? &at[static_cast<std::size_t>(src - 1)] : nullptr);
        initialise(x, s, at[i], gen);
        done[i] = true;
      }
    // Adds up the PB values of the stages for the start of the total power at position 2, and sets
    // each stage's RHO to 1 in the same pass.
    double total = 0.0;
    for (const auto& y : at)
      total += x[static_cast<std::size_t>(y.pb - 1)], x[static_cast<std::size_t>(y.rho - 1)] = 1.0;
    x[1] = total;
    if (extended()) {
      for (Int c = 1; c <= ncase_; ++c) {
        const Int form = loss_form_[static_cast<std::size_t>(c - 1)];
        const Int u = cc::loss_params(form, nlossc_);
        // A user form starts from its configured coefficients, since its parameters are the
        // coefficients. Other forms start from 1, a multiplier that leaves the configured value
        // unchanged.
        for (Int k = 1; k <= u; ++k)
          x[static_cast<std::size_t>(p + k - 1)] = form == 3
                                                       ? lossc_[static_cast<std::size_t>((c - 1) * nlossc_ + k - 1)]
                                                       : 1.0;
        p += u;
      }
    }
  }

 private:
  bool extended() const { return gen_[cc::kExtendedFormWord] == 1; }

  // GEN_OPT as the stages take it: work streams only for a single stage.
  std::vector<Int> stage_gen() const {
    std::vector<Int> g = gen_;
    // The words are cleared in a copy, so gen_ keeps what was configured, and layout() and start()
    // see the same reduced options.
    if (cc::work_streams_ignored(ns_, gen_.data())) g[GEN_OPT_INLET_WORK] = g[GEN_OPT_OUTLET_WORK] = 0;
    return g;
  }

  // Stage s from the position after p, as the residual routine places it.
  cc::StageLayout layout(Int s, Int p) const {
    // Any routine that needs a position comes through here. The work words must be the reduced
    // ones from stage_gen(), or the positions after the work variables would shift against the
    // residual routine.
    const auto g = stage_gen();
    const std::size_t i = static_cast<std::size_t>(s - 1);
    cc::StageShape sh;
    sh.first = p + 1, sh.nc = stg_nc_[i], sh.nsec = stg_nsec_[i];
    sh.work_in = g[GEN_OPT_INLET_WORK], sh.work_out = g[GEN_OPT_OUTLET_WORK], sh.extended = extended();
    if (sh.extended) {
      sh.n_surge = cc::surge_params(surge_form_[i], nsurgec_);
      sh.n_head = cc::head_params(head_form_[i], nheadc_);
      // The efficiency form counts its parameters by the same rule as the head form, with its own
      // row length.
      sh.n_eff = cc::head_params(eff_form_[i], neffc_);
    }
    return cc::stage_layout(sh);
  }

  Stream stage_stream(const cc::StageLayout& y, const std::string& name, bool inlet, bool suction) const {
    Stream t;
    // The composition field is only the position of the first fraction; the others follow it in
    // the order of comps_.
    t.name = name, t.inlet = inlet, t.phase = 1, t.ids = comps_;
    if (suction)
      t.flow = y.fin, t.temp = y.tin, t.pres = y.pin, t.enth = y.hin, t.mvol = y.vin, t.comp = y.zin;
    else
      t.flow = y.fout, t.temp = y.tout, t.pres = y.pout, t.enth = y.hout, t.mvol = y.vout, t.comp = y.zout;
    return t;
  }

  void suction(std::vector<double>& x, const cc::StageLayout& y, const cc::StageLayout* src) {
    auto v = [&](Int pos) -> double& { return x[static_cast<std::size_t>(pos - 1)]; };
    // A linked suction copies the finished discharge, enthalpy and volume included, so no property
    // call is needed. The source stage must already be initialised.
    if (src != nullptr) {
      v(y.fin) = v(src->fout), v(y.tin) = v(src->tout), v(y.pin) = v(src->pout);
      v(y.hin) = v(src->hout), v(y.vin) = v(src->vout);
      for (Int k = 0; k < y.nc; ++k) v(y.zin + k) = v(src->zout + k);
      return;
    }
    v(y.fin) = feed_[0], v(y.tin) = feed_[1], v(y.pin) = feed_[2];
    for (Int k = 0; k < y.nc; ++k) v(y.zin + k) = fractions_[static_cast<std::size_t>(k)];
    Int err = 0, phase = 1;
    // The feed gives only flow, temperature, pressure and fractions; the enthalpy and volume come
    // from this call. The feed fractions are passed for both composition arguments.
    KAV_THERMO(topt_all_.data(), &phase, &nc_, comps_.data(), &v(y.zin), &v(y.zin), &v(y.tin), &v(y.pin),
               res1_.data(), res2_.data(), phi1_.data(), phi2_.data(), kval_.data(), dx_.data(), &err);
    v(y.hin) = res2_[2], v(y.vin) = res2_[1];
  }

  void initialise(std::vector<double>& x, Int s, const cc::StageLayout& y, const std::vector<Int>& gen) {
    const std::size_t i = static_cast<std::size_t>(s - 1);
    double n = speed_;
    // With speed code 1 the correlations take the speed in percent of the base speed: 9000 RPM on
    // a base of 10000 gives 90. Otherwise they take the speed itself.
    if (spd_code_[i] == 1) n = 100.0 * speed_ / base_speed_[i];
    const Int msg = message_unit();
    Int err = 0;
    // Points at the stage's own row in a flat table. For the third stage i is 2, and with ld = 8
    // its row begins at element 16.
    const auto col = [&](std::vector<double>& a, Int ld) { return a.data() + i * static_cast<std::size_t>(ld); };
    const auto icol = [&](std::vector<Int>& a, Int ld) { return a.data() + i * static_cast<std::size_t>(ld); };
    std::vector<Int> ih(static_cast<std::size_t>(nheadc_)), is(static_cast<std::size_t>(nsurgec_)),
        ie(static_cast<std::size_t>(neffc_));
    // The routine writes directly into x from the stage's first position, and it reads the suction
    // there, so suction() must run before it.
    KAV_STAGINI(name().data(), &s, x.data() + (y.pb - 1), &n, &nheadc_, col(headc_, nheadc_), col(headc0_, nheadc_),
                ih.data(), &nsurgec_, col(surgec_, nsurgec_), col(surgec0_, nsurgec_), is.data(), &neffc_,
                col(effc_, neffc_), col(effc0_, neffc_), ie.data(), &stg_nsec_[i], &stg_nc_[i], &exponent_,
                icol(stg_topt_, ntopt_), gen.data(), icol(stg_comp_, maxcmp_), &vol_unit_, &mass_unit_, &power_unit_,
                nullptr, &head_unit_, &surge_form_[i], &diam_[i], &head_form_[i], &eff_form_[i], phi1_.data(),
                phi2_.data(), kval_.data(), dx_.data(), &iuser_, &msg, &err, static_cast<qr_len>(name().size()));
    if (extended()) {
      // A parameter of a coefficient configured as 0 comes out 0/0: any multiplier reproduces 0.
      for (Int pos = y.surge_par; pos < y.tr; ++pos)
        if (!std::isfinite(x[static_cast<std::size_t>(pos - 1)])) x[static_cast<std::size_t>(pos - 1)] = 1.0;
      // These two variables are set from the configuration. The diameter is configured in inches
      // and is converted, because the variable is held in the internal unit of its class.
      x[static_cast<std::size_t>(y.speed - 1)] = base_speed_[i];
      Int e = 0, inch = cc::unit_number("IN"), internal = cc::unit_number("IN", cc::UnitOf::internal_of_class);
      KAV_EUCX(&inch, &internal, &diam_[i], &x[static_cast<std::size_t>(y.diam - 1)], &e);
    }
  }

  void read_cases(const Options& o) {
    if (o.has("CASES")) {
      const auto rows = o.integer_table("CASES");
      ncase_ = static_cast<Int>(rows.size());
      case_nstg_ = filled<Int>(ncase_, 0);
      // Rows are padded with 0 to maxstg_ entries. With three stages, the cases 1 2 and 3 are
      // stored as 1 2 0 3 0 0, with counts 2 and 1.
      case_stg_ = filled<Int>(maxstg_ * ncase_, 0);
      for (Int c = 0; c < ncase_; ++c) {
        const auto& r = rows[static_cast<std::size_t>(c)];
        if (static_cast<Int>(r.size()) > maxstg_) throw OptionError("CASES: at most NSTAGE stages a case");
        case_nstg_[static_cast<std::size_t>(c)] = static_cast<Int>(r.size());
        for (std::size_t k = 0; k < r.size(); ++k) case_stg_[static_cast<std::size_t>(c * maxstg_) + k] = r[k];
      }
    } else {
      ncase_ = 1;
      // Without the word there is one case with a count of 0 and its stages marked as not given,
      // which leaves them to the checks.
      case_nstg_ = {0};
      case_stg_ = filled<Int>(maxstg_, kNotGiven);
    }
  }

  // A per-stage word: one value for all (into `all`), or one per stage (into `per`).
  void per_stage(const Options& o, const std::string& word, std::vector<Int>& per, Int& all, Int n) {
    // Both targets are reset first, so at most one of them carries a value afterwards. A single
    // value goes to all even when n is 1, because that size is tested first.
    per = filled<Int>(n, kNotGiven), all = kNotGiven;
    if (!o.has(word)) return;
    const auto v = o.integers(word);
    if (v.size() == 1)
      all = v[0];
    else if (static_cast<Int>(v.size()) == n)
      per = v;
    else
      throw OptionError(word + ": one value, or one per stage (case)");
  }

  void read_stages(const DeclaredWords& w) {
    const Options& o = w.options();
    stg_nc_ = filled<Int>(maxstg_, kNotGiven);
    stg_comp_ = filled<Int>(maxcmp_ * maxstg_, kNotGiven);
    comp_all_ = filled<Int>(maxcmp_, 0);
    std::copy(comps_.begin(), comps_.end(), comp_all_.begin());
    // Names lie in fixed slots of 16 characters, filled with blanks and without a terminating
    // zero. With three components, the second name of the second stage starts at (1 * 3 + 1) * 16
    // = 64.
    cname_.assign(static_cast<std::size_t>(maxcmp_ * maxstg_ * kNameLength), ' ');
    for (Int s = 0; s < maxstg_; ++s)
      for (Int k = 0; k < nc_; ++k) {
        // A longer name is cut to the slot width, or it would run into the next slot.
        const std::string n = component_name(comps_[static_cast<std::size_t>(k)]).substr(0, kNameLength);
        std::copy(n.begin(), n.end(), cname_.begin() + (s * maxcmp_ + k) * kNameLength);
      }
    // A count per stage leaves no count for all stages (0): a stage's 0 takes the stage before's.
    // The checks refuse a stage left without a section.
    Int all = 0;
    per_stage(o, "SECTIONS", stg_nsec_, all, ns_);
    // No word means 4 sections for all stages, one value means that value, and a list means 0.
    // With a single stage, one value is read as the common one.
    nsec_all_ = !o.has("SECTIONS") ? 4 : all == kNotGiven ? 0 : all;
    for (Int& v : stg_nsec_) v = v == kNotGiven ? 0 : v;
    const auto diam = o.has("DIAM") ? o.reals("DIAM") : std::vector<double>{0.0};
    diam_ = filled<double>(maxstg_, diam[0]);
    if (diam.size() == static_cast<std::size_t>(ns_))
      diam_ = diam;
    else if (diam.size() != 1)
      throw OptionError("DIAM: one value, or one per stage");
    spd_code_all_ = w.integer("SPEEDCODE");
    base_speed_all_ = w.real("BASESPEED");
    spd_code_ = filled<Int>(maxstg_, kNotGiven), base_speed_ = filled<double>(maxstg_, 0.0);
    // A speed code other than 1 is written to the first stage only. The other stages keep
    // kNotGiven and reach the checks together with spd_code_all_.
    if (spd_code_all_ != 1) spd_code_[0] = spd_code_all_;
    base_speed_unit_ = filled<Int>(maxstg_, 0);
    for (auto [word, links] :
         {std::pair{"LINKSTRM", &link_strm_}, {"LINKHEAD", &link_head_}, {"LINKEFF", &link_eff_}}) {
      *links = filled<Int>(maxstg_, 0);
      if (!o.has(word)) continue;
      const auto v = o.integers(word);
      // A link word needs an entry for every stage, 0 where there is no link; a single value is
      // not spread over the stages.
      if (static_cast<Int>(v.size()) != ns_) throw OptionError(std::string(word) + ": one stage per stage");
      *links = v;
    }
    topt_all_ = internal_thermo_options(1, nc_);
    ntopt_ = static_cast<Int>(topt_all_.size());
    stg_topt_ = filled<Int>(ntopt_ * maxstg_, kNotGiven);
  }

  // A correlation's form word and coefficient word: `set` tells each stage (case) which it takes.
  void correlation(const Options& o, const std::string& form_word, const std::string& coef_word, Int n, Int least,
                   std::vector<Int>& form, Int& form_all, Int& ld, std::vector<double>& coefs,
                   std::vector<double>& all, std::vector<Int>& set) {
    per_stage(o, form_word, form, form_all, n);
    const auto rows = o.has(coef_word) ? o.table(coef_word) : std::vector<std::vector<double>>{};
    // The row length is the larger of the least length and the longest row given. With a least
    // length of 8, a row of 3 is padded with zeros to 8 and a row of 10 raises the length to 10
    // for all stages.
    ld = least;
    for (const auto& r : rows) ld = std::max<Int>(ld, static_cast<Int>(r.size()));
    coefs = filled<double>(ld * n, 0.0), all = filled<double>(ld, 0.0), set = filled<Int>(n, 0);
    // One row is taken as common and marked 2, rows by stage or case are marked 1, and 0 remains
    // when no word was given. With n = 1 a single row is marked 2, since this test comes first.
    if (rows.size() == 1) {
      std::copy(rows[0].begin(), rows[0].end(), all.begin());
      std::fill(set.begin(), set.end(), 2);
    } else if (static_cast<Int>(rows.size()) == n) {
      for (Int s = 0; s < n; ++s)
        std::copy(rows[static_cast<std::size_t>(s)].begin(), rows[static_cast<std::size_t>(s)].end(),
                  coefs.begin() + s * ld);
      std::fill(set.begin(), set.end(), 1);
    } else if (!rows.empty()) {
      throw OptionError(coef_word + ": one row, or one row per stage (case)");
    }
  }

  void read_correlations(const Options& o) {
    // Head and efficiency rows hold at least 8 coefficients, surge and loss rows at least 3. The
    // loss correlation is counted by case, the others by stage.
    correlation(o, "HEADFORM", "HEADC", maxstg_, 8, head_form_, head_form_all_, nheadc_, headc_, headc_all_,
                headc_set_);
    correlation(o, "EFFFORM", "EFFC", maxstg_, 8, eff_form_, eff_form_all_, neffc_, effc_, effc_all_, effc_set_);
    correlation(o, "SURGEFORM", "SURGEC", maxstg_, 3, surge_form_, surge_form_all_, nsurgec_, surgec_, surgec_all_,
                surgec_set_);
    correlation(o, "LOSSFORM", "LOSSC", ncase_, 3, loss_form_, loss_form_all_, nlossc_, lossc_, lossc_all_,
                lossc_set_);
  }

  void read_ranges(const Options& o) {
    for (int r = 0; r < kRanges; ++r) {
      range_[r] = filled<double>(2 * maxstg_, kLowOpen);
      // A stage's pair lies at 2 * s and 2 * s + 1. The pairs by stage stay open here; limits from
      // the words go only to range_all_, and the checks receive both.
      for (Int s = 0; s < maxstg_; ++s) range_[r][static_cast<std::size_t>(2 * s + 1)] = kHighOpen;
      range_unit_[r] = filled<Int>(maxstg_, 0);
      range_all_[r] = {kLowOpen, kHighOpen};
      if (!o.has(kRangeWords[r])) continue;
      const auto v = o.reals(kRangeWords[r]);
      if (v.size() != 2) throw OptionError(std::string(kRangeWords[r]) + ": low and high");
      range_all_[r] = {v[0], v[1]};
    }
    // The speed column holds the number of the RPM unit unless the speed code is 1. Then it is
    // marked -100, because initialise() and the correlations work in percent of the base speed.
    const Int speed_col = spd_code_all_ == 1 ? -100 : nunit_;
    for (auto* t : {&head_units_, &eff_units_, &loss_units_, &surge_units_}) *t = filled<Int>(3 * maxstg_, 0);
    for (Int s = 0; s < maxstg_; ++s) {
      // The unit tables are stored column by column, one entry per stage. Speed is the third
      // column for head, efficiency and loss but the second for surge: with two stages, elements 4
      // and 5 against 2 and 3.
      head_units_[static_cast<std::size_t>(2 * maxstg_ + s)] = speed_col;
      eff_units_[static_cast<std::size_t>(2 * maxstg_ + s)] = speed_col;
      loss_units_[static_cast<std::size_t>(2 * maxstg_ + s)] = speed_col;
      surge_units_[static_cast<std::size_t>(maxstg_ + s)] = speed_col;
    }
  }

  void check(Int& errors) {
    const Int msg = message_unit();
    Int err = 0, zero = 0;
    // The common ranges near the end follow the entry point's order, not that of the enum. They
    // share one type, so a swapped pair would compile without complaint. zero fills the argument
    // the entry point does not consult.
    KAV_CCOMPCHK(name().data(), &ns_, &ncase_, case_nstg_.data(), case_stg_.data(), &maxcmp_, &ntopt_, stg_nc_.data(),
                 cname_.data(), stg_comp_.data(), comp_all_.data(), &qunit_, &nunit_, stg_nsec_.data(),
                 loss_form_.data(), lossc_.data(), diam_.data(), head_form_.data(), headc_.data(), eff_form_.data(),
                 effc_.data(), surge_form_.data(), surgec_.data(), spd_code_.data(), base_speed_.data(),
                 link_strm_.data(), link_head_.data(), link_eff_.data(), stg_topt_.data(), topt_all_.data(),
                 range_[kHeadN].data(), range_[kHeadQ].data(), range_[kEffN].data(), range_[kEffQ].data(),
                 range_[kSurgeN].data(), range_[kLossN].data(), range_[kLossQ].data(), range_unit_[kHeadN].data(),
                 range_unit_[kHeadQ].data(), range_unit_[kEffN].data(), range_unit_[kEffQ].data(),
                 range_unit_[kSurgeN].data(), range_unit_[kLossN].data(), range_unit_[kLossQ].data(),
                 base_speed_unit_.data(), lossc_set_.data(), surgec_set_.data(), headc_set_.data(), effc_set_.data(),
                 lossc_all_.data(), headc_all_.data(), effc_all_.data(), surgec_all_.data(), &maxstg_, &nheadc_,
                 &neffc_, &nsurgec_, &nlossc_, loss_units_.data(), surge_units_.data(), eff_units_.data(),
                 head_units_.data(), &nlink_strm_, &nlink_head_, &nlink_eff_, &nc_, &ns_, &nsec_all_,
                 &base_speed_all_, &spd_code_all_, range_all_[kEffN].data(), range_all_[kSurgeN].data(),
                 range_all_[kHeadQ].data(), range_all_[kLossN].data(), range_all_[kHeadN].data(),
                 range_all_[kEffQ].data(), range_all_[kLossQ].data(), &eff_form_all_, &surge_form_all_,
                 &head_form_all_, &loss_form_all_, &zero, &msg, &err, static_cast<qr_len>(name().size()),
                 kNameLength);
    // The count is added, not assigned, so errors the caller has already counted are kept.
    errors += err;
    // The configured coefficients are the checked ones; the extended form multiplies them.
    headc0_ = headc_, effc0_ = effc_, surgec0_ = surgec_, lossc0_ = lossc_;
  }

  void size_work() {
    // The first pass gives each index array one entry per stage; the four coefficient arrays are
    // then replaced with longer ones, so their lines must come after this loop.
    for (std::size_t k = 0; k < kIxCount; ++k) ix_[k] = filled<Int>(maxstg_, 0);
    ix_[kIxLossc] = filled<Int>(nlossc_ * ncase_, 0);
    ix_[kIxSurgec] = filled<Int>(nsurgec_ * maxstg_, 0);
    ix_[kIxHeadc] = filled<Int>(nheadc_ * maxstg_, 0);
    ix_[kIxEffc] = filled<Int>(neffc_ * maxstg_, 0);
    res1_.assign(kLtres, 0.0), res2_ = res1_;
    // The component arrays are sized by the full component list, so they also hold a stage with
    // fewer components.
    phi1_ = filled<double>(nc_, 0.0), phi2_ = phi1_, kval_ = phi1_;
    dx_.assign(64, 0.0);
  }

  // Lengths of the twin's other active arrays, in its order.
  std::vector<Int> other_lengths() const {
    // Component derivatives are sized by the largest count of any stage. stg_nc_ holds kNotGiven
    // until the checks complete it, so this must be called after check().
    const Int largest = std::max<Int>(*std::max_element(stg_nc_.begin(), stg_nc_.end()), 0);
    // The order is that of g[0] to g[10] in twin(): loss, diameter, head, efficiency, surge, base
    // speed, the two result arrays and the three component arrays. An entry moved here must move
    // there as well.
    return {nlossc_ * ncase_, maxstg_, nheadc_ * maxstg_, neffc_ * maxstg_, nsurgec_ * maxstg_, maxstg_, kLtres,
            kLtres,           largest, largest,           largest};
  }

  Int nc_ = 0, ns_ = 1, ncase_ = 1, maxstg_ = 1, maxcmp_ = 1, ntopt_ = 0, phase_ = 1, iuser_ = 0;
  Int qunit_ = 0, nunit_ = 0, vol_unit_ = 0, mass_unit_ = 0, power_unit_ = 0, speed_unit_ = 0, head_unit_ = 0;
  Int nheadc_ = 8, neffc_ = 8, nsurgec_ = 3, nlossc_ = 3, nsec_all_ = 4;
  Int head_form_all_ = kNotGiven, eff_form_all_ = kNotGiven, surge_form_all_ = kNotGiven, loss_form_all_ = kNotGiven;
  Int spd_code_all_ = 0, nlink_strm_ = 0, nlink_head_ = 0, nlink_eff_ = 0;
  double base_speed_all_ = 0.0, speed_ = 9000.0, exponent_ = 1.3;
  std::vector<Int> comps_, gen_, case_nstg_, case_stg_, stg_nc_, stg_comp_, comp_all_, stg_nsec_, spd_code_;
  std::vector<Int> head_form_, eff_form_, surge_form_, loss_form_, link_strm_, link_head_, link_eff_;
  std::vector<Int> stg_topt_, topt_all_, base_speed_unit_, headc_set_, effc_set_, surgec_set_, lossc_set_;
  std::vector<Int> head_units_, eff_units_, loss_units_, surge_units_;
  // The arrays ending in 0 are copies of the checked coefficients, taken in check().
  // free_variables() tests them for zeros, and the residual and Jacobian routines take them beside
  // the current ones.
  std::vector<double> diam_, base_speed_, headc_, effc_, surgec_, lossc_, headc0_, effc0_, surgec0_, lossc0_;
  std::vector<double> headc_all_, effc_all_, surgec_all_, lossc_all_, feed_, fractions_;
  std::array<std::vector<double>, kRanges> range_, range_all_;
  std::array<std::vector<Int>, kRanges> range_unit_;
  std::array<std::vector<Int>, kIxCount> ix_;
  std::string cname_, descr_, rptfmt_;
  // Scratch for the property calls, overwritten by suction(), initialise() and the evaluations.
  // Nothing in it should be relied on after the next call.
  std::vector<double> res1_, res2_, phi1_, phi2_, kval_, dx_;
  Sizes sizes_;
};

#undef IX_ARGS

}  // namespace

// The instance is built even when the checks count errors, so the caller has to look at errors
// before using it. An OptionError from the constructor passes through, and no instance is
// returned.
std::unique_ptr<Instance> make_ccomp(const Config& c, Int& errors) { return std::make_unique<Ccomp>(c, errors); }

}  // namespace qrorb::kit
