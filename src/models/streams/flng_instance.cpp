// The flange's instance. Configured from its file NAME.CFG through its reader when a folder is
// given, otherwise from option words.
// Its variables lie at the fixed positions of streams::flange::layout, which the labels follow.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// flng_reference.cpp, printed by qrorb-run's "reference FLNG" and in docs/models/flng.md.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "framework/general_options.h"
#include "kit/clipped_structure.h"
#include "kit/component_words.h"
#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/flash_block_start.h"
#include "kit/free_water_word.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "kit/unit_words.h"
#include "models/common/config_reader.h"
#include "models/streams/flng_checks.h"
#include "models/streams/flng_internal.h"
#include "models/streams/stream_twins.h"
#include "qrorb/components.h"
#include "qrorb/flange.h"
#include "qrorb/framework.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {

const Reference& flange_reference();

namespace {

namespace fl = streams::flange;

constexpr Int kLtres = KAV_THERMO_RES_WORDS, kNopt = 64;

// The report format as the reader stores REPORT FORMAT: upper-cased.
std::string flange_upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

class Flange : public Instance {
 public:
  Flange(const Config& c, Int& errors) : Instance(c) {
    const Options& o = c.options;
    ldc_ = DeclaredWords(o, flange_reference().words).integer("LDC");
    comps_.assign(static_cast<std::size_t>(ldc_), 0);
    gen_.assign(kNopt, 0);
    topt_.assign(KAV_THERMO_OPT_WORDS, -1);
    descr_.assign(80, ' ');
    rptfmt_.assign(8, ' ');
    if (!c.folder.empty())
      read(c, errors);
    else
      configure(o, errors);
    nc_ = std::clamp<Int>(nc_, 0, ldc_);
    comps_.resize(static_cast<std::size_t>(nc_));
    tres1_.assign(kLtres, 0.0);
    tres2_.assign(kLtres, 0.0);
    fug1_.assign(static_cast<std::size_t>(std::max<Int>(nc_, 1)), 0.0);
    fug2_ = kval_ = fug1_;
    tderiv_.assign(64, 0.0);
    KAV_FLNGNMZ(gen_.data(), topt_.data(), &phase_, &nfw_, &nc_, comps_.data(), &volunit_, &fltype_, &sizes_.nvar,
                &sizes_.neq, &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }
  std::optional<Sizes> reader_sizes() const override { return reader_; }
  Int last_position() override { return layout().last; }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    const fl::Layout p = layout();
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
    set(p.o_mass, "O.MASS"), set(p.o_volu, "O.VOLU"), set(p.dpres, "DPRES"), set(p.denth, "DENTH");
    set(p.s_flow, "S.FLOW"), set(p.s_temp, "S.T"), set(p.s_pres, "S.P"), set(p.s_enth, "S.H");
    set(p.s_mvol, "S.V");
    names(p.s_comp, "S.X");
    if (p.flash) {
      set(p.vfrac, "FLASH.VFRAC");
      if (p.feff != p.vfrac) set(p.feff, "FLASH.FEFF");
      for (const auto& [slot, q] : {std::pair{"FLASH.V.", &p.v}, std::pair{"FLASH.L.", &p.l}}) {
        const std::string s = slot;
        set(q->mole, s + "FLOW"), set(q->temp, s + "T"), set(q->pres, s + "P"), set(q->enth, s + "H");
        set(q->mvol, s + "V"), set(q->sum, s + "SUM");
        names(q->comp, s + "X");
        names(q->fugc, s + "FUGC");
      }
      set(p.wmole, "FLASH.W.FLOW"), set(p.wtemp, "FLASH.W.T"), set(p.wpres, "FLASH.W.P");
      set(p.wenth, "FLASH.W.H"), set(p.wmvol, "FLASH.W.V"), set(p.wcomp, "FLASH.W.X");
      set(p.wfrac, "FLASH.WFRAC"), set(p.wvp, "FLASH.WVP"), set(p.mvapf, "FLASH.MVAPF");
    }
    fill_unnamed(l);
    return l;
  }

  // The FLOW form of model type ORB takes the SELVA stream's component flows, enthalpy and
  // pressure from the ORB stream and gives it no molar volume: the ORB stream's is kept unread.
  std::vector<FreeVariable> free_variables() override {
    if (fltype_ != 1) return {};
    return {{layout().o_mvol, "the ORB stream's molar volume: the SELVA FLOW form has none to tie it to"}};
  }

  // The ORB side "O", an outlet when the flange completes it from the SELVA side (model type
  // SELVA), an inlet otherwise. The SELVA side is no stream of this kind: its values are SI units
  // and, in the FLOW form, component flows.
  std::vector<Stream> streams() override {
    const fl::Layout p = layout();
    if (p.o_mole <= 0) return {};
    Stream s;
    s.name = "O";
    s.inlet = fltype_ == 1 || fltype_ == -1;
    s.flow = p.o_mole, s.temp = p.o_temp, s.pres = p.o_pres, s.enth = p.o_enth, s.mvol = p.o_mvol;
    s.comp = p.o_comp;
    s.ids = comps_;
    s.phase = p.flash ? 0 : phase_ == 1 ? 1 : 2;
    return {s};
  }

  // What follows from the state a host gives the ORB stream that the FLOW form of model type SELVA
  // completes (its flow, temperature, pressure and fractions): its flash block from the library's
  // initialisation flash of that stream (kit/flash_block_start.h: at the two-liquid code the
  // second liquid started as the one the stream's water forms), with the stream's enthalpy, molar
  // volume, mass and volume flows.
  std::vector<std::pair<Int, double>> implied_start(const std::vector<double>& x) override {
    const fl::Layout p = layout();
    std::vector<std::pair<Int, double>> out;
    if (!p.flash || fltype_ != 2 || nc_ <= 0) return out;
    auto at = [&](Int pos) {
      return pos >= 1 && pos <= static_cast<Int>(x.size()) ? x[static_cast<std::size_t>(pos - 1)] : std::nan("");
    };
    FlashFeed feed;
    feed.ids = comps_;
    double sum = 0.0;
    for (Int i = 0; i < nc_; ++i) feed.z.push_back(at(p.o_comp + i)), sum += feed.z.back();
    if (!(sum > 0.0) || !std::isfinite(sum)) return out;
    for (double& z : feed.z) z /= sum;
    feed.flow = at(p.o_mole), feed.t = at(p.o_temp), feed.p = at(p.o_pres);
    feed.phase = phase_, feed.water = nfw_;
    if (!std::isfinite(feed.flow) || !std::isfinite(feed.t) || !(feed.p > 0.0)) return out;
    const FlashBlockStart f = flash_block_start(labels(), "", topt_, feed);
    if (f.errors != 0) return out;
    out = f.slots;
    auto put = [&](Int pos, double value) {
      if (pos > 0) out.emplace_back(pos, value);
    };
    put(p.o_enth, f.h), put(p.o_mvol, f.v);
    // Its mass and volume flows as their rows give them.
    double mw = 0.0;
    KAV_STREAMMW(&nc_, comps_.data(), feed.z.data(), &mw);
    put(p.o_mass, massfac_ * mw * feed.flow), put(p.o_volu, volfac_ * f.v * feed.flow);
    return out;
  }

  std::vector<Int>* thermo_options() override { return &topt_; }
  QuantityUnits quantity_units() override {
    return stream_model_units(topt_, massfac_, volfac_, massunit_, volunit_);
  }
  // The SELVA side "S" is in SI units, its "X" component flows in the flow forms (types 1, 2).
  std::vector<LabelUnit> own_units() override {
    const QuantityUnits q = quantity_units();
    std::vector<LabelUnit> u = selva_stream_units("S.", fltype_ == 1 || fltype_ == 2);
    u.insert(u.end(), {{"DPRES", q.pres},
                       {"DENTH", q.enth},
                       {"FLASH.*.SUM", kDimensionless},
                       {"FLASH.*.FUGC(*)", kDimensionless},
                       {"FLASH.W.X", kDimensionless}});
    return u;
  }

  // The two sides are one stream in two unit systems, tied by conversion rows with offsets of
  // pressure and enthalpy: nothing flows through the flange that a balance of one unit system
  // could add up, so it declares none.
  Balances balances() override { return {}; }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_FLNGRES(name().data(), x, f, &nc_, comps_.data(), topt_.data(), &phase_, &nfw_, gen_.data(), &volunit_,
                &fltype_, &massfac_, &volfac_, &wsol_, &extflash_, tres1_.data(), tres2_.data(), fug1_.data(),
                fug2_.data(), kval_.data(), tderiv_.data(), nullptr, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int other_active() const override { return 2 * kLtres + 3 * nc_; }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int ld = std::max<Int>(g_p, 1);
    std::vector<double> g[5];
    for (int i = 0; i < 2; ++i) g[i].assign(static_cast<std::size_t>(kLtres * ld), 0.0);
    for (int i = 2; i < 5; ++i) g[i].assign(static_cast<std::size_t>(std::max<Int>(nc_, 1) * ld), 0.0);
    const Int msg = message_unit();
    Int err = 0;
    G_KAV_FLNGRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, &nc_, comps_.data(), topt_.data(), &phase_, &nfw_,
                  gen_.data(), &volunit_, &fltype_, &massfac_, &volfac_, &wsol_, &extflash_, tres1_.data(),
                  g[0].data(), &ld, tres2_.data(), g[1].data(), &ld, fug1_.data(), g[2].data(), &ld, fug2_.data(),
                  g[3].data(), &ld, kval_.data(), g[4].data(), &ld, tderiv_.data(), nullptr, &msg, &err,
                  static_cast<qr_len>(name().size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Int msg = message_unit();
    Int err = 0;
    KAV_FLNGJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &kLtres, &nc_, comps_.data(), topt_.data(),
                &phase_, &nfw_, gen_.data(), &volunit_, &fltype_, &massfac_, &volfac_, &wsol_, &extflash_,
                tres1_.data(), tres2_.data(), fug1_.data(), fug2_.data(), kval_.data(), tderiv_.data(), nullptr, &msg,
                &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int report(const double* x, Int unit) override {
    Int err = 0;
    KAV_FLNGRPT(name().data(), descr_.data(), x, &nc_, comps_.data(), nullptr, &phase_, &nfw_, rptfmt_.data(),
                gen_.data(), &massunit_, &volunit_, &massfac_, &volfac_, &fltype_, nullptr, &unit, nullptr, &err,
                static_cast<qr_len>(name().size()), 80);
    return err;
  }

 protected:
  // The flashed outlet's block clips its phase fractions at 0 and at their caps: probed with them
  // inside alone, a fraction the solve takes past a clip has no slope in the sum row that then
  // takes its excursion, nor its bound (MVAPF) in the rows the fraction enters, so the structure
  // is probed past the clips as well (kit/clipped_structure.h). The extended flash switch is the
  // block's lookahead.
  void complete_structure(const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries) override {
    add_clipped_structure(*this, x, flash_block_clipped_fractions(labels(), ""), {&extflash_}, entries);
  }

 private:
  fl::Layout layout() const { return fl::layout(fltype_, nc_, volunit_ > 0, phase_, gen_[GEN_OPT_FLASH_EFF], nfw_); }

  void read(const Config& c, Int& errors) {
    std::string cnames(32 * static_cast<std::size_t>(ldc_), ' ');
    const Int ntopt = KAV_THERMO_OPT_WORDS, nopt = kNopt, extra = 0, msg = message_unit();
    Sizes r;
    KAV_FLNGCFG(c.folder.data(), name().data(), descr_.data(), cnames.data(), &nc_, comps_.data(), &ldc_, &ntopt,
                topt_.data(), &phase_, &nfw_, &wsol_, &extflash_, &massunit_, &volunit_, &massfac_, &volfac_,
                &fltype_, rptfmt_.data(), gen_.data(), &nopt, &r.nvar, &r.neq, &r.nnz, &extra, &msg, &errors,
                static_cast<qr_len>(c.folder.size()), static_cast<qr_len>(name().size()), 80, 32, 8);
    reader_ = r;
  }

  // The words fill what the reader's statements fill, then run the reader's checks and factors
  // (its list's repeats, fl::finish_flange): a component given twice, a stream without components,
  // free water outside the distributing range or in a list of one component count their errors with
  // the reader's boxes.
  void configure(const Options& o, Int& errors) {
    const DeclaredWords w(o, flange_reference().words);
    // The general options every reader starts from.
    const Int nopt = kNopt;
    KAV_GENINIT(descr_.data(), rptfmt_.data(), gen_.data(), &nopt, static_cast<qr_len>(descr_.size()),
                static_cast<qr_len>(rptfmt_.size()));
    const auto ids = o.has("LIST") ? component_ids(o, "LIST") : std::vector<Int>{1, 2, 3};
    // A list the tables cannot hold is refused by its word; a component given twice is the
    // reader's check of a list it reads (below).
    refuse_list_beyond_room("LIST", ids, ldc_);
    nc_ = static_cast<Int>(ids.size());
    std::copy_n(ids.begin(), nc_, comps_.begin());
    // The reader makes the type from the model type (ORB 1, SELVA 2) and the SELVA stream's form
    // (FLOW +1, FRACTION -1).
    fltype_ = w.integer("FLTYPE");
    phase_ = w.integer("PHASE");
    nfw_ = free_water_word(o, "NFW", ids);
    gen_[GEN_OPT_FLASH_EFF] = w.integer("EFFICIENCY");
    // The report prints the flows under their units' names: a factor given is its unit's, as the
    // reader computes it from the unit, by default the reader's mass-flow unit M lb/h (no volume
    // flow without a unit or a factor).
    (void)w.real("MASSFAC", 1.0), (void)w.real("VOLFAC", 1.0);
    massunit_ = reported_flow_unit(o, "MASSFAC", "MASSUNIT", "LB/H", "M LB/H").unit;
    volunit_ = reported_flow_unit(o, "VOLFAC", "VOLUNIT", "FT3/H", "").unit;
    // The distributing range by component, as the reader's keywords name it.
    const auto [first, last] = distributing_components(o, ids);
    const std::string& model = name();
    const auto model_len = static_cast<qr_len>(model.size());
    const Int ntopt = KAV_THERMO_OPT_WORDS, extra = 0, msg = message_unit();
    fl::initial_thermo_options(model.data(), model_len, ntopt, topt_.data(), errors);
    streams::ModelUnits u;
    if (!fl::flange_units(errors, u)) return;
    std::string cnames(32, ' ');  // the check's scratch field for the names its boxes give
    streams::ConfigReader r(model.data(), model_len, msg, errors);
    // The list's repeats as the reader boxes them in a list it reads while no error is counted.
    if (errors == 0) r.repeats(component_name_fields(ids).data(), 32, nc_, ids.data(), 2);
    fl::finish_flange(r, model.data(), model_len,
                      fl::FlangeStatements{cnames.data(), 32, &nc_, comps_.data(), topt_.data(), &phase_, &nfw_,
                                           first, last, &wsol_, &massunit_, &volunit_, &massfac_, &volfac_},
                      u, &extra, msg, errors);
    put_text(descr_, o.text("TITLE", "Flange " + name()));
    put_text(rptfmt_, flange_upper(o.text("FORMAT", "FULL")));
  }

  Int ldc_ = 20, nc_ = 0, fltype_ = 1, phase_ = 1, nfw_ = 0, massunit_ = 0, volunit_ = 0;
  qr_logical wsol_ = 0, extflash_ = -1;
  double massfac_ = 1.0, volfac_ = 1.0;
  std::vector<Int> comps_, gen_, topt_;
  std::string descr_, rptfmt_;
  std::vector<double> tres1_, tres2_, fug1_, fug2_, kval_, tderiv_;
  Sizes sizes_;
  std::optional<Sizes> reader_;
};

}  // namespace

std::unique_ptr<Instance> make_flange(const Config& c, Int& errors) { return std::make_unique<Flange>(c, errors); }

}  // namespace qrorb::kit
