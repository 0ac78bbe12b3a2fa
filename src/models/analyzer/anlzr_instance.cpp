// The stream analyzer's instance: configured from NAME.CFG through its reader (a folder is
// required); the analysed stream is its inlet IN1, one "MIXED" substream without electrolyte
// chemistry.
// FORM and PSETS lay the stream out otherwise than the reader's sizes say: with either the
// instance reports no reader sizes.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// anlzr_reference.cpp, printed by qrorb-run's "reference ANLZR" and in docs/models/anlzr.md.
// Labels: the stream's (IN1.FLOW, IN1.T ... IN1.X(name)), then the analyzer's own positions
// (DELT, DELP, DUTY, MASSF, VOLF, STDVF, AN.T, AN.P, AN.H, AN.V, DENS(S|V|L|W) and the other
// property groups, COMP1(name) .., SUM(j), RATIO(j), ASSAYk(i), MW, ZFAC, the flash block's,
// MW_V .. Z_W, then each Reid-vapour-pressure and flash-point slot's own under the slot's name:
// RVP1.VL, RVP1.RVP, RVP1.T, RVP1.P, RVP1.Z(k), RVP1.V.T .., FP1.D, FP1.T, FP1.P, FP1.Y(i) ..,
// and PSi.NAME(k)). Two liquids (PHASE -2) name the vapour and liquid slots L1 and L2:
// DENS(L1), MW_L1, Z_L2 ...
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "flashent/block.h"
#include "kit/clipped_structure.h"
#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/reference.h"
#include "kit/stream_tables.h"
#include "models/analyzer/anlzr_ps_points.h"
#include "models/analyzer/anlzr_res_entries.h"
#include "models/analyzer/anlzr_rvp_flag.h"
#include "models/analyzer/anlzr_set_substream.h"
#include "models/assay/assay_slot_layout.h"
#include "models/assay/tbp_curve.h"
#include "models/common/block_refusals.h"
#include "models/common/property_set_words.h"
#include "models/common/slot_units.h"
#include "models/flash_point/flash_point_labels.h"
#include "models/flash_point/flash_point_start.h"
#include "models/rvp/rvp_labels.h"
#include "models/rvp/rvp_layout.h"
#include "models/rvp/rvp_start.h"
#include "qrorb/anlzr.h"
#include "qrorb/flashent.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/user_props.h"

namespace qrorb::kit {
namespace {

constexpr Int kNair = 3, kSumMax = 5, kRatMax = 5, kNgopt = 64, kNp = 8, kRecWords = KAV_THERMO_RES_WORDS,
              kFlashWords = 256;
constexpr std::size_t kText = 16;

class Analyzer : public Instance {
 public:
  Analyzer(const Config& c, Int& errors) : Instance(c) {
    const Options& o = c.options;
    const DeclaredWords w(o, find_reference("ANLZR")->words);
    // The capacities size every per-component and per-cut array of the reader, the rows and the
    // Jacobian's work: bounded where the reader's boxes still print them (three columns), so that
    // no word asks for more memory than there is.
    ncmax_ = w.integer("NCMAX");
    ncut_ = w.integer("NCUTMAX");
    if (c.folder.empty()) throw OptionError("ANLZR: the configuration file's folder is required");
    size_arrays();
    read(c, errors);
    // A file that names no component leaves nothing to analyse: the property call would refuse it.
    if (errors == 0 && nc_[0] < 1) throw OptionError("ANLZR: the analysed stream names no component");
    nc_[1] = 0;
    formulation(w);
    property_sets(o);
    // A file the reader counted errors in is neither sized nor laid out: its counts need not fit
    // the tables (six SUM statements leave the count one above the five they hold).
    if (errors != 0) return;
    laid_out_ = true;
    KAV_ANLZRNMZ(gopt_.data(), topt_.data(), &phase_, &iwat_, &chem_, &chemrec_, &nss_, &ssclass_, nc_.data(),
                 ids_.data(), &ncmax_, &cunit_, sg_.data(), api_.data(), den_.data(), hhv_.data(), lhv_.data(),
                 vola_.data(), rvp_.data(), &nrvpc_, rvpairmap_.data(), &nair_, fpmeth_.data(), fpcflag_.data(),
                 tbp_.data(), d2887_.data(), d86_.data(), d1160_.data(), &ih2o_, &ntbpcut_, &nd86cut_, &nd1160cut_,
                 &nd2887cut_, vis_.data(), st_.data(), tc_.data(), &nsum_, sumnc_.data(), &nratio_, ratnc_.data(),
                 ratpos_.data(), &nps_, setlist_.data(), setname_.data(), setprop_.data(), ssel_.data(),
                 nprop_.data(), dep_.data(), &sizes_.nvar, &sizes_.neq, &sizes_.nnz);
    // The sizes count a set's values by its name, the walk and the rows by its entry.
    if (nps_ > 0 && last_position() != sizes_.nvar)
      throw OptionError("PSENTRY: an entry is not the set PSETS names (their value counts differ)");
  }

  Sizes sizes() const override { return sizes_; }
  std::optional<Sizes> reader_sizes() const override {
    return beyond_reader_ ? std::nullopt : std::optional<Sizes>(reader_);
  }
  std::vector<Int>* thermo_options() override { return &topt_; }
  QuantityUnits quantity_units() override {
    return stream_model_units(topt_, fmflow_, fvflow_, mfunit_, vfunit_);
  }
  // The property groups in the units its configuration gives each (the report's); the duty is
  // flow x enthalpy as it stands.
  std::vector<LabelUnit> own_units() override {
    const QuantityUnits q = quantity_units();
    const auto slot = slot_names();
    std::string comp = cuntxt_;
    comp.erase(comp.find_last_not_of(' ') + 1);
    const std::string d = kDimensionless;
    std::vector<LabelUnit> u = {{"DELT", q.temp},   {"DELP", q.pres},     {"DUTY", duty_unit(q, 1.0)},
                                {"MASSF", q.mass},  {"VOLF", q.volu},     {"STDVF", q.volu},
                                {"DENS(*)", unit_name(denunit_)}, {"HHV(*)", unit_name(hvunit_)},
                                {"LHV(*)", unit_name(hvunit_)},   {"SG(*)", d}, {"API(*)", unit_display("API")},
                                {"MW*", "lb/lbmol"}, {"Z_*", d},           {"ZFAC", d},
                                {"XSUM", d},        {"COMP*", comp},      {"SUM(*)", comp},
                                {"RATIO(*)", d}};
    // The vapour-pressure and flash-point slots as their own instances state them.
    for (const auto& slots : {rvp_slot_units("RVP*.", q, unit_name(rvpunit_)), flash_point_slot_units("FP*.", q)})
      u.insert(u.end(), slots.begin(), slots.end());
    // Each assay slot's cut temperatures, kind after kind, in each kind's temperature unit, then
    // its volatility pair.
    for (std::size_t i = 0; i < 3; ++i) {
      const assay::SlotLayout a = assay::slot_layout(tbp_[i], ntbpcut_, d2887_[i], nd2887cut_, d86_[i], nd86cut_,
                                                     d1160_[i], nd1160cut_, vola_[i]);
      const Int tunit[assay::kKinds] = {tbptunit_, d86tunit_, d1160tunit_, d2887tunit_};
      const std::string slot = "ASSAY" + std::to_string(i + 1);
      Int k = 1;
      for (int kind = 0; kind < assay::kKinds; ++kind)
        for (Int c = 0; c < a.cuts(kind); ++c, ++k)
          u.push_back({slot + "(" + std::to_string(k) + ")", unit_name(tunit[kind])});
      // The volatility pair after the cuts: the percentage, then its temperature.
      if (a.volatility) {
        u.push_back({slot + "(" + std::to_string(k) + ")", volatility_percentage_unit(volbasis_)});
        u.push_back({slot + "(" + std::to_string(k + 1) + ")", volatility_temperature_unit()});
      }
    }
    for (std::size_t k = 0; k < slot.size(); ++k) {
      u.push_back({"VISC(" + slot[k] + ")", unit_name(visunit_[k])});
      u.push_back({"SURFT(" + slot[k] + ")", unit_name(stunit_[k])});
      u.push_back({"THCOND(" + slot[k] + ")", unit_name(tcunit_[k])});
    }
    for (std::size_t i = 0; i < psnames_.size(); ++i) {
      const std::string set = "PS" + std::to_string(i + 1) + "." + psnames_[i];
      const Int one = 1;
      Int npt = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0;
      TFU_TFUNPT(&one, &setlist_[i], &npt, &r2, &r3, &r4, &r5);
      const std::vector<std::string> units = user_set_units(psnames_[i], npt);
      for (Int k = 0; k < npt; ++k) u.push_back({set + "(" + std::to_string(k + 1) + ")", units[static_cast<std::size_t>(k)]});
    }
    return u;
  }

  Int last_position() override {
    Int pos = 0;
    if (!laid_out_) return pos;
    KAV_ANLZRIDX(&pos, &nss_, &ssclass_, nc_.data(), ids_.data(), &ncmax_, topt_.data(), &phase_, &iwat_, &chem_,
                 &chemrec_, gopt_.data(), &ih2o_, &cunit_, sg_.data(), api_.data(), den_.data(), hhv_.data(),
                 lhv_.data(), vola_.data(), rvp_.data(), &nrvpc_, rvpairmap_.data(), &nair_, fpmeth_.data(),
                 fpcflag_.data(), &nsum_, &nratio_, tbp_.data(), d2887_.data(), d86_.data(), d1160_.data(), &ntbpcut_,
                 &nd2887cut_, &nd86cut_, &nd1160cut_, vis_.data(), st_.data(), tc_.data(), &nps_, setlist_.data());
    return pos;
  }

  std::vector<Stream> streams() override {
    if (!laid_out_) return {};
    last_position();
    const Int* w = ANLZR_IDX;
    Stream s;
    s.name = "IN1";
    s.flow = w[ANLZR_IDX_IN_F], s.temp = w[ANLZR_IDX_IN_T], s.pres = w[ANLZR_IDX_IN_P];
    s.enth = w[ANLZR_IDX_IN_H], s.mvol = w[ANLZR_IDX_IN_V], s.comp = w[ANLZR_IDX_IN_COMP];
    s.ids.assign(ids_.begin(), ids_.begin() + nc_[0]);
    s.phase = KAV_ISFLASH(&phase_, &iwat_, &chem_) != 0 ? 0 : (phase_ == 1 ? 1 : 2);
    return {s};
  }

  // The Reid-vapour-pressure and flash-point slots from the composition each takes at x (the
  // stream's, its vapour's or its liquid's), as the slots' own instances start: the chamber each
  // row defines in turn, and the flash point at the divisor x holds, or the divisor where none
  // meets the condition at it (rvp_start.h, flash_point_start.h; a held divisor keeps its
  // value). Nothing is set where a slot's composition is no set of fractions.
  std::vector<std::pair<Int, double>> implied_start(const std::vector<double>& x) override {
    std::vector<std::pair<Int, double>> out;
    if (!laid_out_ || static_cast<Int>(x.size()) != sizes_.nvar) return out;
    last_position();
    const Int comp[3] = {ANLZR_IDX[ANLZR_IDX_IN_COMP], ANLZR_IDX[ANLZR_IDX_VCOMP], ANLZR_IDX[ANLZR_IDX_LCOMP]};
    const Int rvp_at[3] = {ANLZR_IDX[ANLZR_IDX_RVP], ANLZR_IDX[ANLZR_IDX_RVP + 1], ANLZR_IDX[ANLZR_IDX_RVP + 2]};
    const Int fp_at[3] = {ANLZR_IDX[ANLZR_IDX_FP], ANLZR_IDX[ANLZR_IDX_FP + 1], ANLZR_IDX[ANLZR_IDX_FP + 2]};
    const Int nc = nc_[0], msg = message_unit();
    std::vector<double> y = x;
    auto started = [&](Int first, Int last) {
      for (Int p = first; p <= last && p <= sizes_.nvar; ++p) out.emplace_back(p, y[static_cast<std::size_t>(p - 1)]);
    };
    for (std::size_t k = 0; k < 3; ++k) {
      if (comp[k] < 1 || comp[k] + nc - 1 > sizes_.nvar) continue;
      const double* xs = &x[static_cast<std::size_t>(comp[k] - 1)];
      if (!std::all_of(xs, xs + nc, [](double v) { return v >= 0.0 && v <= 1.0; })) continue;
      if (anlzr::rvp_slot_on(rvp_[k]) && rvp_at[k] > 0) {
        rvp::ChamberConfig c;
        c.thermo_opt = topt_.data(), c.ncomp = nc, c.cids = ids_.data(), c.x = xs, c.n = nrvpc_;
        c.cidsr = rvpids_.data(), c.airmap = rvpairmap_.data(), c.nair = nair_, c.yair = airfrac_.data();
        c.nfw = iwat_, c.punit = rvpunit_, c.lun = msg;
        if (rvp::start_slot(c, rvp_at[k], y.data()) == 0)
          started(rvp_at[k], rvp::flash_slots(rvp_at[k], nrvpc_, iwat_ > 0).end - 1);
      }
      if (fpmeth_[k] != 0 && fp_at[k] > 0) {
        flashpoint::SlotConfig c;
        c.thermo_opt = topt_.data(), c.n = nc, c.cids = ids_.data(), c.x = xs, c.coef = cmw_.data();
        c.method = fpmeth_[k], c.flag = fpcflag_.data(), c.lun = msg;
        const double d = x[static_cast<std::size_t>(fp_at[k] - 1)];
        if (d > 0.0) c.divisor = d;
        if (flashpoint::start_slot(c, fp_at[k], y.data()).written) started(fp_at[k], fp_at[k] + 4 * nc + 2);
      }
    }
    return out;
  }

  // The stream's molar volume: the rows take its volume at the analyzer conditions (AN.V), which
  // the molar-volume row fixes from the property call or the flash, never the stream's own.
  std::vector<FreeVariable> free_variables() override {
    if (!laid_out_) return {};
    last_position();
    return {{ANLZR_IDX[ANLZR_IDX_IN_V],
             "the stream's molar volume: the flows, the compressibility and the flash take the volume at "
             "the analyzer conditions (AN.V)"}};
  }

  std::vector<std::string> labels() override {
    if (!laid_out_) return {};
    std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    const auto s = streams();
    label_stream(l, s[0]);
    label_own(l);
    label_flash_vectors(l);
    label_flash_block(l, nc_[0], [&] { last_position(); });
    label_slots(l);
    label_property_sets(l);
    fill_unnamed(l);
    return l;
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_ANLZRRES(name().data(), x, f, sdesc_.data(), &nss_, &ssclass_, nc_.data(), ids_.data(), &ncmax_, cmw_.data(),
                 csg_.data(), clmv_.data(), cnbp_.data(), sg_.data(), api_.data(), den_.data(), hhv_.data(),
                 lhv_.data(), vola_.data(), rvp_.data(), &nrvpc_, rvpids_.data(), rvpairmap_.data(), &nair_,
                 airfrac_.data(), nbpord_.data(), fpmeth_.data(), fpcflag_.data(), topt_.data(), &phase_, &iwat_,
                 &chem_, &chemrec_, &hcsolw_, &extflash_, gopt_.data(), &cunit_, &fmflow_, &fvflow_, &fdens_, &fhv_,
                 &fcflow_, &volbasis_, &nsum_, sumnc_.data(), sumpos_.data(), &nratio_, ratnc_.data(), ratnum_.data(),
                 ratpos_.data(), tbp_.data(), d2887_.data(), d86_.data(), d1160_.data(), &d86crack_, &tbptunit_,
                 &d2887tunit_, &d86tunit_, &d1160tunit_, &rvpunit_, &ih2o_, tbpcut_.data(), &ntbpcut_,
                 d2887cut_.data(), &nd2887cut_, d86cut_.data(), &nd86cut_, &d86meth_, d1160cut_.data(), &nd1160cut_,
                 nullptr, a(kTemps), assayptdef_.data(), &bptol_, &assaymeth_, &intwindow_, a(kCoef), &intorder_,
                 nullptr, a(kCum), a(kZ), a(kG), weights_.data(), a(kU), a(kV), a(kFit), &np_, vis_.data(),
                 visunit_.data(), st_.data(), stunit_.data(), tc_.data(), tcunit_.data(), a(kAmt), &nps_,
                 setlist_.data(), ssel_.data(), nprop_.data(), dep_.data(), rec_[0].data(), rec_[1].data(),
                 rec_[2].data(), phi_[0].data(), phi_[1].data(), phi_[2].data(), kval_.data(), &dx_, flwork_.data(),
                 &lunaux_, &msg, &psspare_, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int other_active() const override {
    Int n = 3 * kRecWords + 4 * listed() + kFlashWords;
    for (const auto& w : assay_) n += static_cast<Int>(w.size());
    return n;
  }

 protected:
  // The flash block's clipped phase fractions (the standard and clipped forms), probed past their
  // clips as well (kit/clipped_structure.h): probed inside alone, a fraction the solve takes past
  // its clip has no slope in the summation row that then takes its excursion, nor its bound (MVAPF)
  // in the rows the fraction enters. The extended flash algorithm's switch is the block's lookahead.
  void complete_structure(const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries) override {
    add_property_set_fraction_entries(entries);
    if ((KAV_ISFLASH(&phase_, &iwat_, &chem_) & 1) == 0) return;
    if (!flashent::clips_fractions(
            flashent::configure(nss_, nc_.data(), phase_, iwat_, chem_, gopt_.data(), 0, 0, nullptr, -1, chemrec_)))
      return;
    add_clipped_structure(*this, x, flash_block_clipped_fractions(labels(), ""), {&extflash_}, entries);
  }

  // The property sets' rows, the last PSNPT rows, in the phase fractions their properties read
  // (in every form): the sets clip the split, so a state with a phase absent or the liquid empty
  // (a vapour's start in the complementarity form, its extended fraction past 1) shows none.
  void add_property_set_fraction_entries(std::vector<std::pair<Int, Int>>& entries) {
    if (nps_ <= 0) return;
    last_position();
    Int psnpt = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0;
    TFU_TFUNPT(&nps_, setlist_.data(), &psnpt, &r2, &r3, &r4, &r5);
    anlzr::add_ps_fraction_entries(nps_, setlist_.data(), psnpt, nprop_.data(), dep_.data(), nss_, phase_,
                                   sizes_.neq - psnpt, entries);
  }

 public:
  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int ld = std::max<Int>(g_p, 1), msg = message_unit();
    // The derivative arrays are kept between calls (the instance is used from one thread at a time)
    // and zeroed on each: the twin runs once per column pass, and fresh arrays each time cost more
    // than the pass.
    auto zeros = [&](std::vector<double>& v, std::size_t n) { v.assign(n * static_cast<std::size_t>(ld), 0.0); };
    std::vector<double>(&ga)[kArrays] = twin_assay_;
    std::vector<double>(&gr)[3] = twin_rec_;
    std::vector<double>(&gp)[3] = twin_phi_;
    std::vector<double>&gk = twin_kval_, &gfl = twin_flwork_;
    for (std::size_t k = 0; k < kArrays; ++k) zeros(ga[k], assay_[k].size());
    for (std::size_t k = 0; k < 3; ++k) zeros(gr[k], rec_[k].size()), zeros(gp[k], phi_[k].size());
    zeros(gk, kval_.size());
    zeros(gfl, flwork_.size());
    auto g = [&](Array k) { return ga[k].data(); };
    Int err = 0;
    G_KAV_ANLZRRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, sdesc_.data(), &nss_, &ssclass_, nc_.data(),
                   ids_.data(), &ncmax_, cmw_.data(), csg_.data(), clmv_.data(), cnbp_.data(), sg_.data(),
                   api_.data(), den_.data(), hhv_.data(), lhv_.data(), vola_.data(), rvp_.data(), &nrvpc_,
                   rvpids_.data(), rvpairmap_.data(), &nair_, airfrac_.data(), nbpord_.data(), fpmeth_.data(),
                   fpcflag_.data(), topt_.data(), &phase_, &iwat_, &chem_, &chemrec_, &hcsolw_, &extflash_,
                   gopt_.data(), &cunit_, &fmflow_, &fvflow_, &fdens_, &fhv_, &fcflow_, &volbasis_, &nsum_,
                   sumnc_.data(), sumpos_.data(), &nratio_, ratnc_.data(), ratnum_.data(), ratpos_.data(),
                   tbp_.data(), d2887_.data(), d86_.data(), d1160_.data(), &d86crack_, &tbptunit_, &d2887tunit_,
                   &d86tunit_, &d1160tunit_, &rvpunit_, &ih2o_, tbpcut_.data(), &ntbpcut_, d2887cut_.data(),
                   &nd2887cut_, d86cut_.data(), &nd86cut_, &d86meth_, d1160cut_.data(), &nd1160cut_, nullptr,
                   a(kTemps), g(kTemps), &ld, assayptdef_.data(), &bptol_, &assaymeth_, &intwindow_, a(kCoef),
                   g(kCoef), &ld, &intorder_, nullptr, a(kCum), g(kCum), &ld, a(kZ), g(kZ), &ld, a(kG), g(kG), &ld,
                   weights_.data(), a(kU), g(kU), &ld, a(kV), g(kV), &ld, a(kFit), g(kFit), &ld, &np_, vis_.data(),
                   visunit_.data(), st_.data(), stunit_.data(), tc_.data(), tcunit_.data(), a(kAmt), g(kAmt), &ld,
                   &nps_, setlist_.data(), ssel_.data(), nprop_.data(), dep_.data(), rec_[0].data(), gr[0].data(),
                   &ld, rec_[1].data(), gr[1].data(), &ld, rec_[2].data(), gr[2].data(), &ld, phi_[0].data(),
                   gp[0].data(), &ld, phi_[1].data(), gp[1].data(), &ld, phi_[2].data(), gp[2].data(), &ld,
                   kval_.data(), gk.data(), &ld, &dx_, flwork_.data(), gfl.data(), &ld, &lunaux_, &msg, &psspare_,
                   &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Int msg = message_unit(), nrecw = kRecWords, nasy = static_cast<Int>(assay_[kTemps].size()),
              nflw = static_cast<Int>(flwork_.size());
    Int err = 0;
    KAV_ANLZRJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                 &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &nrecw, &nasy, sdesc_.data(), &nss_,
                 &ssclass_, nc_.data(), ids_.data(), &ncmax_, cmw_.data(), csg_.data(), clmv_.data(), cnbp_.data(),
                 sg_.data(), api_.data(), den_.data(), hhv_.data(), lhv_.data(), vola_.data(), rvp_.data(), &nrvpc_,
                 rvpids_.data(), rvpairmap_.data(), &nair_, airfrac_.data(), nbpord_.data(), fpmeth_.data(),
                 fpcflag_.data(), topt_.data(), &phase_, &iwat_, &chem_, &chemrec_, &hcsolw_, &extflash_,
                 gopt_.data(), &cunit_, &fmflow_, &fvflow_, &fdens_, &fhv_, &fcflow_, &volbasis_, &nsum_,
                 sumnc_.data(), sumpos_.data(), &nratio_, ratnc_.data(), ratnum_.data(), ratpos_.data(), tbp_.data(),
                 d2887_.data(), d86_.data(), d1160_.data(), &d86crack_, &tbptunit_, &d2887tunit_, &d86tunit_,
                 &d1160tunit_, &rvpunit_, &ih2o_, tbpcut_.data(), &ntbpcut_, d2887cut_.data(), &nd2887cut_,
                 d86cut_.data(), &nd86cut_, &d86meth_, d1160cut_.data(), &nd1160cut_, nullptr, a(kTemps),
                 assayptdef_.data(), &bptol_, &assaymeth_, &intwindow_, a(kCoef), &intorder_, nullptr, a(kCum), a(kZ),
                 a(kG), weights_.data(), a(kU), a(kV), a(kFit), &np_, vis_.data(), visunit_.data(), st_.data(),
                 stunit_.data(), tc_.data(), tcunit_.data(), a(kAmt), &nps_, setlist_.data(), ssel_.data(),
                 nprop_.data(), dep_.data(), rec_[0].data(), rec_[1].data(), rec_[2].data(), phi_[0].data(),
                 phi_[1].data(), phi_[2].data(), kval_.data(), &dx_, flwork_.data(), &nflw, &lunaux_, &msg, &psspare_,
                 &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int report(const double* x, Int unit) override {
    Int err = 0;
    const Int msg = message_unit();
    std::vector<Int> iwork(static_cast<std::size_t>(4 * ncut_ + 1), 0);
    std::vector<double> kwork(static_cast<std::size_t>(ncmax_), 0.0);
    KAV_ANLZRRPT(name().data(), descr_.data(), x, nc_.data(), ids_.data(), topt_.data(), rptfmt_.data(), cmw_.data(),
                 csg_.data(), nullptr, sg_.data(), api_.data(), den_.data(), hhv_.data(), lhv_.data(), vola_.data(),
                 rvp_.data(), &nrvpc_, fpmeth_.data(), cnames_.data(), kvl_.data(), &phase_, &iwat_, &cunit_,
                 cuntxt_.data(), &mfunit_, &vfunit_, &denunit_, &hvunit_, &volbasis_, &nsum_, sumlbl_.data(),
                 &nratio_, ratlbl_.data(), tbp_.data(), d2887_.data(), d86_.data(), d1160_.data(), &tbptunit_,
                 &d2887tunit_, &d86tunit_, &d1160tunit_, &rvpunit_, iwork.data(), tbpcut_.data(), &ntbpcut_,
                 d2887cut_.data(), &nd2887cut_, d86cut_.data(), &nd86cut_, d1160cut_.data(), &nd1160cut_, vis_.data(),
                 visunit_.data(), st_.data(), stunit_.data(), tc_.data(), tcunit_.data(), gopt_.data(), kwork.data(),
                 &lunaux_, &unit, &msg, &err, static_cast<qr_len>(name().size()), 40, 8, 16, 40, 16, 16, 16);
    return err;
  }

 private:
  enum Array : std::size_t { kTemps, kCoef, kCum, kZ, kG, kU, kV, kFit, kAmt, kArrays };
  double* a(Array k) { return assay_[k].data(); }
  Int listed() const { return std::max(ncmax_, std::max<Int>(nrvpc_, 1)); }

  void size_arrays() {
    const auto n = static_cast<std::size_t>(ncmax_), cuts = static_cast<std::size_t>(ncut_);
    descr_.assign(40, ' '), kvl_.assign(40, ' '), rptfmt_.assign(8, ' '), cuntxt_.assign(kText, ' ');
    cnames_.assign(n * kText, ' ');
    sumlbl_.assign(kSumMax * kText, ' '), ratlbl_.assign(kRatMax * kText, ' ');
    ids_.assign(n, 0), nbpord_.assign(n, 0), fpcflag_.assign(n, 0);
    topt_.assign(KAV_THERMO_OPT_WORDS, -1), gopt_.assign(kNgopt, 0);
    cmw_.assign(n, 0.0), csg_ = cmw_, clmv_ = cmw_, cnbp_ = cmw_;
    rvpids_.assign(n + kNair, 0), rvpairmap_ = rvpids_, airids_.assign(kNair, 0), airfrac_.assign(kNair, 0.0);
    sumnc_.assign(kSumMax, 0), sumpos_.assign(kSumMax * n, 0);
    ratnc_.assign(kRatMax, 0), ratnum_.assign(kRatMax, 0), ratpos_.assign(kRatMax * n, 0);
    tbpcut_.assign(cuts, 0.0), d2887cut_ = tbpcut_, d86cut_ = tbpcut_, d1160cut_ = tbpcut_;
    assayptdef_.assign(2, 0.0);
    sdesc_.assign(16, 0);
  }

  void size_work() {
    const Int n = std::max<Int>(nc_[0], 1), pts = std::max<Int>(n, assay::kResampled);
    // The fits take order + 1 coefficients, or one per point where there are fewer points (one
    // per component): the reader takes any order above 0, so the arrays hold that many, never
    // fewer than eight. With fewer, every evaluation of a higher order counted the fit's error.
    np_ = std::max<Int>(kNp, intorder_ < n ? intorder_ + 1 : n);
    const Int ext[kArrays] = {std::max(ncut_, n),         np_, n, pts, pts, n * np_, np_ * np_,
                              std::max(pts, 4 * np_ + n), n};
    for (std::size_t k = 0; k < kArrays; ++k) assay_[k].assign(static_cast<std::size_t>(ext[k]), 0.0);
    weights_.assign(static_cast<std::size_t>(pts), 0.0);
    for (auto& r : rec_) r.assign(static_cast<std::size_t>(kRecWords), 0.0);
    for (auto& p : phi_) p.assign(static_cast<std::size_t>(listed()), 0.0);
    kval_.assign(static_cast<std::size_t>(listed()), 0.0);
    flwork_.assign(static_cast<std::size_t>(kFlashWords), 0.0);
  }

  void read(const Config& c, Int& errors) {
    const Int ntopt = KAV_THERMO_OPT_WORDS, nsummax = kSumMax, nratmax = kRatMax, ngopt = kNgopt, nair = kNair,
              msg = message_unit();
    const std::string dir = c.folder;
    KAV_ANLZRCFG(dir.data(), name().data(), descr_.data(), cnames_.data(), nc_.data(), ids_.data(), nbpord_.data(),
                 &ncmax_, &ntopt, topt_.data(), &phase_, &iwat_, &hcsolw_, &extflash_, &cunit_, cuntxt_.data(),
                 &mfunit_, &vfunit_, &denunit_, &hvunit_, &volbasis_, &fmflow_, &fvflow_, &fdens_, &fhv_, &fcflow_,
                 kvl_.data(), rptfmt_.data(), cmw_.data(), csg_.data(), clmv_.data(), cnbp_.data(), sg_.data(),
                 api_.data(), den_.data(), hhv_.data(), lhv_.data(), vola_.data(), rvp_.data(), &nrvpc_,
                 rvpids_.data(), rvpairmap_.data(), &nair, airids_.data(), airfrac_.data(), fpmeth_.data(),
                 fpcflag_.data(), &nsum_, sumnc_.data(), sumpos_.data(), sumlbl_.data(), &nsummax, &ncmax_, &nratio_,
                 ratnc_.data(), ratnum_.data(), ratpos_.data(), ratlbl_.data(), &nratmax, &ncmax_, tbp_.data(),
                 d2887_.data(), d86_.data(), d1160_.data(), &d86crack_, &tbptunit_, &d2887tunit_, &d86tunit_,
                 &d1160tunit_, &rvpunit_, &ih2o_, &ncut_, tbpcut_.data(), &ntbpcut_, d2887cut_.data(), &nd2887cut_,
                 d86cut_.data(), &nd86cut_, &d86meth_, d1160cut_.data(), &nd1160cut_, &assayopt_, assayptdef_.data(),
                 &bptol_, &assaymeth_, &intorder_, &intwindow_, vis_.data(), visunit_.data(), st_.data(),
                 stunit_.data(), tc_.data(), tcunit_.data(), &spare_, gopt_.data(), &ngopt, &reader_.nvar,
                 &reader_.neq, &reader_.nnz, &lunaux_, &msg, &errors, static_cast<qr_len>(dir.size()),
                 static_cast<qr_len>(name().size()), 40, static_cast<qr_len>(kText), static_cast<qr_len>(kText), 40,
                 8, static_cast<qr_len>(kText), static_cast<qr_len>(kText));
    size_work();
  }

  void label_own(std::vector<std::string>& l) {
    last_position();
    const Int* w = ANLZR_IDX;
    auto set = [&](Int pos, const std::string& text) { set_label(l, pos, text); };
    auto name_of = [&](Int i) { return component_name(ids_[static_cast<std::size_t>(i)]); };
    if (cunit_ > 0) set(w[ANLZR_IDX_XSUM], "XSUM");
    const char* fixed[] = {"DELT", "DELP", "DUTY"};
    for (int k = 0; k < 3; ++k) set(w[ANLZR_IDX_DELT + k], fixed[k]);
    set(w[ANLZR_IDX_MASSF], "MASSF");
    set(w[ANLZR_IDX_VOLF], "VOLF");
    if (gopt_[GEN_OPT_STD_VOLUME] == 1) set(w[ANLZR_IDX_STDVF], "STDVF");
    const char* an[] = {"AN.T", "AN.P", "AN.H", "AN.V"};
    for (int k = 0; k < 4; ++k) set(w[ANLZR_IDX_AN_T + k], an[k]);
    const char* groups[] = {"DENS", "LHV", "HHV", "SG", "API", "VISC", "SURFT", "THCOND"};
    const std::array<const std::array<Int, 4>*, 8> flags = {&den_, &lhv_, &hhv_, &sg_, &api_, &vis_, &st_, &tc_};
    const auto slot = slot_names();
    for (int g = 0; g < 8; ++g)
      for (int k = 0; k < 4; ++k)
        if ((*flags[static_cast<std::size_t>(g)])[static_cast<std::size_t>(k)] > 0)
          set(w[ANLZR_IDX_DENS + 4 * g + k], std::string(groups[g]) + "(" + slot[k] + ")");
    if (cunit_ > 0) {
      const int blocks = cunit_ == 14 ? 3 : (cunit_ >= 11 && cunit_ <= 13) ? 2 : 1;
      for (int b = 0; b < blocks; ++b) {
        const std::string comp = "COMP" + std::to_string(b + 1);
        for (Int i = 0; i < nc_[0]; ++i) set(w[ANLZR_IDX_COMP1 + 2 * b] + i, comp + "(" + name_of(i) + ")");
        set(w[ANLZR_IDX_COMP1_TOT + 2 * b], comp + ".TOT");
      }
      for (Int j = 0; j < nsum_; ++j) set(w[ANLZR_IDX_SUMS] + j, "SUM(" + std::to_string(j + 1) + ")");
      for (Int j = 0; j < nratio_; ++j) set(w[ANLZR_IDX_RATIOS] + j, "RATIO(" + std::to_string(j + 1) + ")");
    }
    for (int k = 0; k < 3; ++k)
      for (Int p = w[ANLZR_IDX_ASSAY + k]; p < w[ANLZR_IDX_ASSAY + k + 1]; ++p)
        set(p, "ASSAY" + std::to_string(k + 1) + "(" + std::to_string(p - w[ANLZR_IDX_ASSAY + k] + 1) + ")");
    set(w[ANLZR_IDX_MW], "MW");
    set(w[ANLZR_IDX_ZFAC], "ZFAC");
    if (KAV_NPHASE(&phase_, &iwat_) >= 2) {
      const bool on[] = {KAV_ISVAPOR(&phase_) != 0, KAV_ISLIQUID(&phase_) != 0, iwat_ > 0 || phase_ == 3};
      for (int k = 0; k < 6; ++k)
        if (on[k / 2]) set(w[ANLZR_IDX_MW_V + k], std::string(k % 2 == 0 ? "MW_" : "Z_") + slot[k / 2 + 1]);
    }
  }

  // The slots' names: stream, vapour, liquid, water; the first and second liquid of two liquids.
  std::array<std::string, 4> slot_names() const {
    if (phase_ == -2) return {"S", "L1", "L2", "W"};
    return {"S", "V", "L", "W"};
  }

  void formulation(const DeclaredWords& w) {
    if (!w.has("FORM")) return;
    const std::string f = w.word("FORM");
    if (f == "CLIPPED") gopt_[GEN_OPT_CLIPPED] = 1;
    if (f == "COMPLEMENTARITY") gopt_[GEN_OPT_COMPLEMENTARITY] = 1;
    beyond_reader_ = true;
  }

  // The user property sets, in the argument form of the sizes and residual routines: names in
  // 16-character fields, properties as two 8-character words, room for the dependency words.
  void property_sets(const Options& o) {
    if (!o.has("PSETS")) return;
    const std::vector<std::string> names = o.texts("PSETS"), props = o.texts("PSPROP");
    const std::vector<Int> entries = o.integers("PSENTRY");
    const std::vector<Int> ss = o.has("PSSUBSTREAM") ? o.integers("PSSUBSTREAM") : std::vector<Int>(names.size(), 1);
    if (entries.size() != names.size() || props.size() != names.size() || ss.size() != names.size())
      throw OptionError("PSENTRY, PSPROP and PSSUBSTREAM: one item per set of PSETS");
    for (Int k : ss)
      if (!anlzr::set_substream_in_range(k, nss_))
        throw OptionError("PSSUBSTREAM: " + std::to_string(k) +
                          " is neither -1 (every substream) nor a substream from 1 to " + std::to_string(nss_));
    beyond_reader_ = true;
    nps_ = static_cast<Int>(names.size());
    psnames_ = names;
    setlist_ = entries, ssel_ = ss;
    nprop_.assign(names.size(), 0);
    setname_.clear(), setprop_.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string name = padded(names[i], 16, "PSETS");
      require_known_set(names[i], name, "PSETS");
      setname_ += name;
      const std::string words = property_words(props[i], "PSPROP");
      // An unknown property leaves the set's rows without dependencies: its pattern would miss them.
      require_known_property(props[i], words, "PSPROP");
      setprop_ += words;
    }
    dep_.assign(static_cast<std::size_t>(15 * 6 * nss_ * nps_), 0);
  }

  // Each set's values: PSi.NAME(k), in the block the walk places after the slots.
  void label_property_sets(std::vector<std::string>& l) {
    last_position();
    Int p = ANLZR_IDX[ANLZR_IDX_PSBLOCK];
    for (Int i = 0; i < nps_; ++i) {
      const Int one = 1;
      Int npt = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0;
      TFU_TFUNPT(&one, &setlist_[static_cast<std::size_t>(i)], &npt, &r2, &r3, &r4, &r5);
      const std::string set = "PS" + std::to_string(i + 1) + "." + psnames_[static_cast<std::size_t>(i)];
      for (Int k = 1; k <= npt; ++k, ++p) set_label(l, p, set + "(" + std::to_string(k) + ")");
    }
  }

  // The flash block's phase mole flows and its composition and fugacity vectors, labelled
  // before its other scalars: the block leaves the words of the scalars it does not place (the
  // mass flows, the water fraction, a missing water slot's) pointing at these variables.
  void label_flash_vectors(std::vector<std::string>& l) {
    std::fill(std::begin(FLASHENT_IDX), std::end(FLASHENT_IDX), 0);
    last_position();
    const bool water = iwat_ > 0 || phase_ == 3;  // the water slot's words are placed
    for (const std::string n : {"VMOLE", "LMOLE", "WMOLE"})
      if (n[0] != 'W' || water)
        set_label(l, KAV_FLASHENT_VIDX(n.data(), static_cast<qr_len>(n.size())), "FLASH." + n);
    for (const std::string n : {"VCOMP", "VFUGC", "LCOMP", "LFUGC"}) {
      const Int first = KAV_FLASHENT_VIDX(n.data(), static_cast<qr_len>(n.size()));
      if (first <= 0) continue;
      for (Int i = 0; i < nc_[0]; ++i) set_label(l, first + i, "FLASH." + n + "(" + std::to_string(i + 1) + ")");
    }
  }

  // The vapour-pressure and flash-point slots, each labelled by its own variables under the
  // slot's name: RVP1.T, RVP1.V.P, FP1.D ...
  void label_slots(std::vector<std::string>& l) {
    last_position();
    const Int* w = ANLZR_IDX;
    auto set = [&](Int pos, const std::string& text) { set_label(l, pos, text); };
    for (int k = 0; k < 3; ++k) {
      const std::string slot = std::to_string(k + 1);
      if (anlzr::rvp_slot_on(rvp_[static_cast<std::size_t>(k)]))
        slots::label_rvp_slot(w[ANLZR_IDX_RVP + k], nrvpc_, iwat_ > 0, "RVP" + slot + ".", set);
      if (fpmeth_[static_cast<std::size_t>(k)] != 0)
        slots::label_flash_point_slot(w[ANLZR_IDX_FP + k], nc_[0], "FP" + slot + ".", set);
    }
  }

  // Reader capacities and what it returns.
  Int ncmax_ = 20, ncut_ = 20, nair_ = kNair;
  Sizes sizes_, reader_;
  std::string descr_, cnames_, cuntxt_, kvl_, rptfmt_, sumlbl_, ratlbl_;
  std::array<Int, 2> nc_{};
  std::vector<Int> ids_, nbpord_, topt_, gopt_, rvpids_, rvpairmap_, airids_, fpcflag_, sumnc_, sumpos_, ratnc_,
      ratnum_, ratpos_, sdesc_;
  Int phase_ = -1, iwat_ = 0, hcsolw_ = 0, extflash_ = 0, cunit_ = 0, mfunit_ = 0, vfunit_ = 0, denunit_ = 0,
      hvunit_ = 0, volbasis_ = 0, nrvpc_ = 0, nsum_ = 0, nratio_ = 0, d86crack_ = 0, tbptunit_ = 0, d2887tunit_ = 0,
      d86tunit_ = 0, d1160tunit_ = 0, rvpunit_ = 0, ih2o_ = 0, ntbpcut_ = 0, nd2887cut_ = 0, nd86cut_ = 0,
      d86meth_ = 0, nd1160cut_ = 0, assayopt_ = 0, assaymeth_ = 0, intorder_ = 0, spare_ = 0;
  Int np_ = kNp;  // fit coefficients the assay arrays hold
  double fmflow_ = 1, fvflow_ = 1, fdens_ = 1, fhv_ = 1, fcflow_ = 1, bptol_ = 0, intwindow_ = 0;
  std::vector<double> cmw_, csg_, clmv_, cnbp_, airfrac_, tbpcut_, d2887cut_, d86cut_, d1160cut_, assayptdef_;
  std::array<Int, 4> sg_{}, api_{}, den_{}, hhv_{}, lhv_{}, vola_{}, rvp_{}, fpmeth_{}, tbp_{}, d2887_{}, d86_{},
      d1160_{}, vis_{}, visunit_{}, st_{}, stunit_{}, tc_{}, tcunit_{};
  bool beyond_reader_ = false;
  bool laid_out_ = false;  // sized and laid out: the reader counted no error
  // One "MIXED" substream, no chemistry; property sets from PSETS.
  Int nss_ = 1, ssclass_ = 0, chem_ = 0, chemrec_ = 0, nps_ = 0, lunaux_ = 0, psspare_ = 0;
  std::vector<std::string> psnames_;
  std::vector<Int> setlist_ = {0}, ssel_ = {1}, nprop_ = {0}, dep_ = std::vector<Int>(15 * 6, 0);
  std::string setname_ = std::string(16, ' '), setprop_ = std::string(16, ' ');
  // Work arrays of the sub-models and property calls.
  std::vector<double> assay_[kArrays], weights_, rec_[3], phi_[3], kval_, flwork_;
  // The twin's derivative arrays of the work arrays above, reused from call to call.
  std::vector<double> twin_assay_[kArrays], twin_rec_[3], twin_phi_[3], twin_kval_, twin_flwork_;
  double dx_ = 0.0;
};

}  // namespace

std::unique_ptr<Instance> make_anlzr(const Config& c, Int& errors) {
  return models::make_counting_block_refusals<Analyzer>(errors, c, errors);
}

}  // namespace qrorb::kit
