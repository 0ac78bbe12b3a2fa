// The stream specification's instance. Configured from its file NAME.CFG through its reader when
// a folder is given, otherwise from option words; the host's words in both cases.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// strm_reference.cpp, printed by qrorb-run's "reference STRM" and in docs/models/strm.md.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "flashent/block.h"
#include "framework/general_options.h"
#include "framework/twin.h"
#include "kit/clipped_structure.h"
#include "kit/component_words.h"
#include "kit/declared_words.h"
#include "kit/defined_values.h"
#include "kit/families.h"
#include "kit/flash_block_start.h"
#include "kit/free_water_word.h"
#include "kit/inlet_fill.h"
#include "kit/reference.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "kit/unit_words.h"
#include "models/common/block_refusals.h"
#include "models/common/config_reader.h"
#include "models/common/substreams.h"
#include "models/streams/stream_twins.h"
#include "models/streams/strm_checks.h"
#include "models/streams/strm_composition.h"
#include "models/streams/strm_internal.h"
#include "qrorb/components.h"
#include "qrorb/framework.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/strm.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {

const Reference& strm_reference();

namespace {

constexpr Int kStrmLthres = KAV_THERMO_RES_WORDS, kStrmLchem = 64, kStrmNopt = 64;
constexpr std::size_t kStrmUnitWords = 8;  // THERMO_OPT's result units, words 3 to 10

// The report format as the reader stores REPORT FORMAT: upper-cased.
std::string strm_upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

class Strm : public Instance, PropertyWork {
 public:
  Strm(const Config& c, Int& errors) : Instance(c) {
    const Options& o = c.options;
    const auto class_words = o.has("CLASS") ? o.texts("CLASS") : std::vector<std::string>{"MIXED"};
    nss_ = static_cast<Int>(class_words.size());
    ssrec_ = stream_class(class_words);
    ldc_ = DeclaredWords(o, strm_reference().words).integer("LDC");
    t_ = StreamTables(nss_, ldc_, 1);
    gen_.assign(kStrmNopt, 0);
    topt_.assign(KAV_THERMO_OPT_WORDS, -1);
    descr_.assign(80, ' ');
    cnames_.assign(32 * static_cast<std::size_t>(ldc_), ' ');
    comptext_.assign(16, ' ');
    kvl_.assign(80, ' ');
    rptfmt_.assign(8, ' ');
    compval_.assign(static_cast<std::size_t>(ldc_), 0.0);
    if (!c.folder.empty())
      read(c, errors);
    else
      configure(o, errors);
    host_words(o);
    KAV_STRMNMZ(&nss_, &ssrec_, t_.ncomp.data(), t_.ids.data(), topt_.data(), &phase_, &nfw_, &chem_, &chem_rec_,
                gen_.data(), &passthru_, &normalize_, &compact_, compunit_.data(), &sizes_.nvar, &sizes_.neq,
                &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }
  // The reader sizes its file's stream: host words that lay more over it (a class of more
  // substreams, a solid, the complementarity form, the compact form) leave the instance with its own
  // sizes only.
  std::optional<Sizes> reader_sizes() const override { return laid_over_ ? std::nullopt : reader_; }

  Int last_position() override {
    if (compact_ != 0) return sizes_.nvar;  // the compact form places nothing
    Int next = 0, stdvol = gen_[GEN_OPT_STD_VOLUME];
    KAV_STRMIDX(&next, &nss_, &ssrec_, t_.ncomp.data(), &phase_, &nfw_, &chem_, &chem_rec_, &passthru_, &normalize_,
                &stdvol, gen_.data());
    return next;
  }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    if (compact_ == 0) {
      auto set = [&](Int pos, const std::string& text) {
        if (pos >= 1 && pos <= sizes_.nvar && l[static_cast<std::size_t>(pos - 1)].empty())
          l[static_cast<std::size_t>(pos - 1)] = text;
      };
      auto names = [&](Int first, const std::string& what, const std::vector<Int>& ids) {
        for (std::size_t i = 0; i < ids.size(); ++i)
          set(first + static_cast<Int>(i), what + "(" + component_name(ids[i]) + ")");
      };
      const Int* w = STRM_IDX;
      for (Int k = 1; k <= nss_; ++k) {
        place(k);
        const std::string sub = k > 1 ? "/" + std::to_string(k) : "";
        const auto ids = t_.of(k, 1);
        if (passthru_ != 0) {
          const std::string p = "IN" + sub + ".";
          if (normalize_ == 1) set(w[STRM_IDX_IN_SUM], p + "SUM");
          set(w[STRM_IDX_IN_DUTY], p + "DUTY"), set(w[STRM_IDX_IN_DTEMP], p + "DT");
          set(w[STRM_IDX_IN_DPRES], p + "DP");
        }
        const std::string p = "OUT" + sub + ".";
        set(w[STRM_IDX_OUT_MASS], p + "MASS"), set(w[STRM_IDX_OUT_VOLU], p + "VOLU");
        if (gen_[GEN_OPT_STD_VOLUME] == 1) set(w[STRM_IDX_OUT_STDV], p + "STDV");
        names(w[STRM_IDX_OUT_SPEC], p + "SPEC", ids);
        set(w[STRM_IDX_OUT_SPECSUM], p + "SPECSUM");
        set(w[STRM_IDX_OUT_SUM], p + "SUM"), set(w[STRM_IDX_OUT_MW], p + "MW"), set(w[STRM_IDX_OUT_ZFAC], p + "Z");
      }
      for (const Stream& s : streams()) label_stream(l, s);  // places the whole instance again
      if (solid() > 0) {
        set(w[STRM_IDX_SOL_FRAC], "SOL.FRAC"), set(w[STRM_IDX_SOL_MOLE], "SOL.FLOW");
        set(w[STRM_IDX_SOL_TEMP], "SOL.T"), set(w[STRM_IDX_SOL_PRES], "SOL.P"), set(w[STRM_IDX_SOL_ENTH], "SOL.H");
        set(w[STRM_IDX_SOL_MVOL], "SOL.V"), set(w[STRM_IDX_SOL_SUM], "SOL.SUM");
        names(w[STRM_IDX_SOL_COMP], "SOL.X", t_.of(nss_ + 1, 1));
      }
      if (KAV_NPHASE(&phase_, &nfw_) > 1) {
        if (KAV_ISVAPOR(&phase_) != 0) set(w[STRM_IDX_VAP_MW], "VAP.MW"), set(w[STRM_IDX_VAP_ZFAC], "VAP.Z");
        if (KAV_ISLIQUID(&phase_) != 0) set(w[STRM_IDX_LIQ_MW], "LIQ.MW"), set(w[STRM_IDX_LIQ_ZFAC], "LIQ.Z");
        if (phase_ == 3 || nfw_ > 0) set(w[STRM_IDX_WAT_MW], "WAT.MW"), set(w[STRM_IDX_WAT_ZFAC], "WAT.Z");
      }
      if (flashed()) label_flash_block(l, t_.count(1, 1), [&] { last_position(); });
    }
    fill_unnamed(l);
    return l;
  }

  // The outlet's substreams and, with pass-through, the inlet's, from each substream's positions.
  std::vector<Stream> streams() override {
    std::vector<Stream> out;
    if (compact_ != 0) return out;
    const Int* w = STRM_IDX;
    for (Int k = 1; k <= nss_; ++k) {
      place(k);
      // The "MIXED" substream is in the stream's phase (an unflashed code above 0 in the vapour-side
      // record its property call fills); the others are evaluated as one phase without equilibrium.
      const Int phase = phase_of_substream(ssrec_, k, flashed() ? 0 : phase_ > 0 ? 1 : 2, 2);
      auto add = [&](const char* name, bool inlet, int first) {
        Stream s;
        s.name = name, s.inlet = inlet, s.substream = k, s.phase = phase;
        s.flow = w[first], s.temp = w[first + 1], s.pres = w[first + 2];
        s.enth = w[first + 3], s.mvol = w[first + 4], s.comp = w[first + 5];
        s.ids = t_.of(k, 1);
        out.push_back(s);
      };
      add("OUT", false, STRM_IDX_OUT_MOLE);
      // Unflashed, the solid block blends its solid into the outlet's "MIXED" substream beside the
      // fluid the solid leaves, which its one-phase rows call: a host fills it so.
      if (phase != 0 && blends_solid(k))
        out.back().solid = t_.of(nss_ + 1, 1), out.back().solid_apart = true;
      if (passthru_ != 0) add("IN", true, STRM_IDX_IN_MOLE);
    }
    last_position();
    mark_single_phase_substreams(out, ssrec_, nss_);
    return out;
  }

  // The compact form keeps one variable for the host and writes no row. Otherwise a passed-through
  // inlet's molar volume is its stream's own (the outlet's comes from the outlet's state), and a
  // substream without components has no composition row to read its mole-fraction sum.
  std::vector<FreeVariable> free_variables() override {
    std::vector<FreeVariable> out;
    if (compact_ != 0) {
      for (Int p = 1; p <= sizes_.nvar; ++p) out.push_back({p, "the compact form's variable: it has no row"});
      return out;
    }
    const Int* w = STRM_IDX;
    for (Int k = 1; k <= nss_; ++k) {
      place(k);
      if (passthru_ != 0) out.push_back({w[STRM_IDX_IN_MVOL], "the inlet's molar volume: no row reads it"});
      if (t_.count(k, 1) <= 0 && (passthru_ == 0 || normalize_ == 1))
        out.push_back({w[STRM_IDX_OUT_SUM], "the mole-fraction sum of a substream without components"});
    }
    last_position();
    return out;
  }

  std::vector<Int>* thermo_options() override { return &topt_; }
  QuantityUnits quantity_units() override {
    return stream_model_units(topt_, massfac_, volfac_, massunit_, volunit_);
  }
  // The SPEC values are in the composition unit the code gives: the fraction or percent word
  // of codes 1 to 8, the flow unit the report names (COMPTEXT) for the flow codes 9 to 12. A
  // passed-through inlet's duty is its flow x enthalpy less the outlet's, with no factor.
  std::vector<LabelUnit> own_units() override {
    static const char* const kWords[] = {"Mfrac", "Molpct", "Wfrac", "Wtpct", "Vfrac", "Volpct", "Svfrac", "Stdvpct"};
    const Int code = compunit_.empty() ? 0 : compunit_[0];
    std::string text(comptext_.begin(), comptext_.end());
    text.erase(text.find_last_not_of(' ') + 1);
    if (code >= 1 && code <= 8) text = kWords[code - 1];
    if (code < 1 || code > 12) text = kUnitNotKnown;
    return {{"*.SPEC(*)", text},
            {"*.SPECSUM", text},
            {"*.SUM", kDimensionless},
            {"*.MW", "lb/lbmol"},
            {"*.Z", kDimensionless},
            {"*.DT", quantity_units().temp},
            {"*.DP", quantity_units().pres},
            {"SOL.FRAC", kDimensionless},
            {"*.DUTY", duty_unit(quantity_units(), 1.0)}};
  }

  Balances balances() override {
    // Without pass-through the instance is a source or a sink: nothing flows through it.
    Balances b;
    if (passthru_ == 0 || compact_ != 0) return b;
    // The energy row of each substream is IN_F IN_H - DUTY = OUT_F OUT_H. Normalising scales the
    // outlet's fractions to the inlet's sum, so component flows are conserved only without it.
    b.energy = true;
    b.components = b.mass = normalize_ == 0;
    for (Int k = 1; k <= nss_; ++k) {
      place(k);
      b.energy_terms.push_back({STRM_IDX[STRM_IDX_IN_DUTY], -1.0});
    }
    return b;
  }

  void start(std::vector<double>& x) override {
    // The configured stream values, when the file gave a complete set, with the enthalpy and molar
    // volume of a single-phase stream from the property call at that state; a flashed stream's
    // from the flash that also starts its flash block.
    if (basis_ < 1 || basis_ > 4 || compact_ != 0) return;
    last_position();
    const Int* w = STRM_IDX;
    auto set = [&](Int pos, double v) {
      if (pos >= 1 && pos <= static_cast<Int>(x.size())) x[static_cast<std::size_t>(pos - 1)] = v;
    };
    const Int flow_at[4] = {w[STRM_IDX_OUT1_MOLE], w[STRM_IDX_OUT1_MASS], w[STRM_IDX_OUT1_VOLU],
                            w[STRM_IDX_OUT1_STDV]};
    set(flow_at[basis_ - 1], flow_);
    set(w[STRM_IDX_OUT1_TEMP], temp_), set(w[STRM_IDX_OUT1_PRES], pres_);
    const Int n = t_.count(1, 1);
    for (Int i = 0; i < n; ++i) set(w[STRM_IDX_OUT1_COMP] + i, compval_[static_cast<std::size_t>(i)]);
    if (flashed()) {
      const std::vector<double> z(compval_.begin(), compval_.begin() + std::clamp<Int>(n, 0, ldc_));
      for (const auto& [pos, value] : flash_start(z, molar_flow(z), temp_, pres_)) set(pos, value);
      return;
    }
    if (phase_ != 1 && phase_ != -1 && phase_ != -4) return;
    const auto [h, v] = phase_state(1, compval_.data(), temp_, pres_);
    set(w[STRM_IDX_OUT1_ENTH], h), set(w[STRM_IDX_OUT1_MVOL], v);
  }

  // What follows from the values a host gives a stream given by its own values (its temperature,
  // pressure, composition values and their sum): the mole fractions its composition rows give,
  // the molar flow the flow codes' values give, and for a flashed stream its flash block from the
  // library's initialisation flash of it, with its enthalpy and molar volume. A passed-through
  // stream is started from its inlet as a host starts any outlet, and its flash block from the
  // flash at the block's own phase code and free water of what its rows make of the inlet (the
  // inlet's temperature and pressure with their changes, its flow and its fractions' shares): a
  // host's start from the inlets flashes the block as vapour and liquid.
  std::vector<std::pair<Int, double>> implied_start(const std::vector<double>& x) override {
    std::vector<std::pair<Int, double>> out;
    auto at = [&](Int pos) {
      return pos >= 1 && pos <= static_cast<Int>(x.size()) ? x[static_cast<std::size_t>(pos - 1)] : std::nan("");
    };
    if (compact_ != 0) return out;
    if (passthru_ != 0) {
      // Each substream's outlet as its pass-through rows make it of its inlet: flow, temperature
      // and pressure (the first substream's the state its flash block starts at: a block started
      // at another state than its feed's starts off its own rows).
      std::vector<Int> weights, masses;
      for (Int k = 1; k <= nss_; ++k) {
        place(k);
        const Int* w = STRM_IDX;
        const Int n = t_.count(k, 1);
        const double t = at(w[STRM_IDX_IN_TEMP]) + at(w[STRM_IDX_IN_DTEMP]),
                     p = at(w[STRM_IDX_IN_PRES]) + at(w[STRM_IDX_IN_DPRES]), f = at(w[STRM_IDX_IN_MOLE]);
        std::vector<double> z(static_cast<std::size_t>(std::max<Int>(n, 0)));
        double sum = 0.0;
        for (Int i = 0; i < n; ++i) sum += z[static_cast<std::size_t>(i)] = at(w[STRM_IDX_IN_COMP] + i);
        if (n <= 0 || !std::isfinite(t) || !(p > 0.0) || !(f > 0.0) || !(sum > 0.0) || !std::isfinite(sum)) continue;
        for (double& v : z) v /= sum;
        out.insert(out.end(), {{w[STRM_IDX_OUT_MOLE], f}, {w[STRM_IDX_OUT_TEMP], t}, {w[STRM_IDX_OUT_PRES], p}});
        for (const int word : {STRM_IDX_OUT_MW, STRM_IDX_OUT_VOLU, STRM_IDX_OUT_STDV})
          if (const Int pos = w[word]; pos >= 1 && pos <= static_cast<Int>(x.size())) weights.push_back(pos);
        if (const Int pos = w[STRM_IDX_OUT_MASS]; pos >= 1 && pos <= static_cast<Int>(x.size())) masses.push_back(pos);
        if (k == 1 && flashed())
          for (const auto& pv : flash_start(z, f, t, p)) out.push_back(pv);
      }
      // The outlets' molecular weights and flows as their rows give them: left generic, the
      // composition values' rows (a value times the molecular weight) start far from both. The
      // mass flow's row multiplies the molecular weight, so it is solved once that is set.
      std::vector<double> started = x;
      auto apply = [&](const std::vector<std::pair<Int, double>>& values) {
        for (const auto& [pos, value] : values)
          if (pos >= 1 && pos <= static_cast<Int>(x.size())) started[static_cast<std::size_t>(pos - 1)] = value;
      };
      apply(out);
      for (const std::vector<Int>& defined : {weights, masses}) {
        if (defined.empty()) continue;
        const std::vector<std::pair<Int, double>> solved = values_rows_define(*this, started, defined);
        apply(solved);
        out.insert(out.end(), solved.begin(), solved.end());
      }
      last_position();
      return out;
    }
    for (Int k = 1; k <= nss_; ++k) {
      place(k);
      const Int* w = STRM_IDX;
      const Int n = t_.count(k, 1), code = compunit_[static_cast<std::size_t>(k - 1)];
      const Int comp = w[STRM_IDX_OUT_COMP], flow = w[STRM_IDX_OUT_MOLE], enth = w[STRM_IDX_OUT_ENTH],
                mvol = w[STRM_IDX_OUT_MVOL];
      const double t = at(w[STRM_IDX_OUT_TEMP]), p = at(w[STRM_IDX_OUT1_PRES]), sum = at(w[STRM_IDX_OUT_SUM]);
      std::vector<double> z(static_cast<std::size_t>(std::max<Int>(n, 0)));
      double values = 0.0;
      for (Int i = 0; i < n; ++i) values += z[static_cast<std::size_t>(i)] = at(w[STRM_IDX_OUT_SPEC] + i);
      const double scale = streams::strm::composition_abs_sum(n, z.data());
      if (n <= 0 || !std::isfinite(t) || !(p > 0.0) || !(sum > 0.0) || !(scale > 0.0) || !std::isfinite(scale))
        continue;
      // The shares of the values, weighed back to moles as the reader weighs a file's.
      for (double& v : z) v /= scale;
      const std::size_t off = static_cast<std::size_t>((k - 1) * ldc_);
      streams::strm::to_mole_basis(code, n, &cmw_[off], &csg_[off], &clmv_[off], z.data());
      for (Int i = 0; i < n; ++i) out.emplace_back(comp + i, sum * z[static_cast<std::size_t>(i)]);
      double f = values_flow(k, code, values, z);
      if (k != 1 || !flashed()) {
        // One phase: its enthalpy and molar volume from the property call the rows make.
        const auto [h, v] = phase_state(k, z.data(), t, p);
        if (values_sum_volume(code)) f = values / (compfac_ * volfac_ * v);
        if (std::isfinite(f) && f > 0.0) out.emplace_back(flow, f);
        if (std::isfinite(h) && std::isfinite(v)) out.emplace_back(enth, h), out.emplace_back(mvol, v);
        continue;
      }
      // Values that add up to a volume flow: the flash's molar volume gives the molar flow.
      if (values_sum_volume(code)) f = values / (compfac_ * volfac_ * flashed_volume(z, t, p));
      if (std::isfinite(f) && f > 0.0)
        out.emplace_back(flow, f);
      else
        f = at(flow);
      for (const auto& pv : flash_start(z, f, t, p)) out.push_back(pv);
    }
    last_position();
    return out;
  }

  // The compact form has no rows: RES, its twin and JAC are not called.
  Int residuals(const double* x, double* f) override {
    if (compact_ != 0) return 0;
    Int err = 0;
    const Int msg = message_unit();
    KAV_STRMRES(name().data(), x, f, &nss_, &ssrec_, t_.ncomp.data(), t_.ids.data(), &ldc_, cmw_.data(), csg_.data(),
                clmv_.data(), topt_.data(), &phase_, &nfw_, &chem_, &chem_rec_, gen_.data(), &passthru_, &normalize_,
                compunit_.data(), &massfac_, &volfac_, &compfac_, &wsol_, &extflash_, rec[0].data(), rec[1].data(),
                rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), dslot.data(), chem.data(),
                nullptr, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int other_active() const override { return 3 * kStrmLthres + 4 * ldc_ + kStrmLchem; }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    if (compact_ != 0) {
      twin::check_directions(g_p);
      return 0;
    }
    const Int ld = std::max<Int>(g_p, 1);
    PropertyDerivatives g = derivatives(ld);
    const Int msg = message_unit();
    Int err = 0;
    G_KAV_STRMRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, &nss_, &ssrec_, t_.ncomp.data(), t_.ids.data(),
                  &ldc_, cmw_.data(), csg_.data(), clmv_.data(), topt_.data(), &phase_, &nfw_, &chem_, &chem_rec_,
                  gen_.data(), &passthru_, &normalize_, compunit_.data(), &massfac_, &volfac_, &compfac_, &wsol_,
                  &extflash_, rec[0].data(), g.rec[0].data(), &ld, rec[1].data(), g.rec[1].data(), &ld, rec[2].data(),
                  g.rec[2].data(), &ld, phi[0].data(), g.phi[0].data(), &ld, phi[1].data(), g.phi[1].data(), &ld,
                  phi[2].data(), g.phi[2].data(), &ld, kval.data(), g.kval.data(), &ld, dslot.data(), chem.data(),
                  g.chem.data(), &ld, nullptr, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    if (compact_ != 0) return 0;
    const Int msg = message_unit();
    Int err = 0;
    KAV_STRMJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &kStrmLthres, &nss_, &ssrec_, t_.ncomp.data(),
                t_.ids.data(), &ldc_, cmw_.data(), csg_.data(), clmv_.data(), topt_.data(), &phase_, &nfw_, &chem_,
                &chem_rec_, gen_.data(), &passthru_, &normalize_, compunit_.data(), &massfac_, &volfac_, &compfac_,
                &wsol_, &extflash_, rec[0].data(), rec[1].data(), rec[2].data(), phi[0].data(), phi[1].data(),
                phi[2].data(), kval.data(), dslot.data(), chem.data(), &kStrmLchem, nullptr, &msg, &err,
                static_cast<qr_len>(name().size()));
    return err;
  }

  Int report(const double* x, Int unit) override {
    // The report places one substream (NSS = 1): the positions of a class of several substreams,
    // and the compact form's, are not the ones it would read.
    if (compact_ != 0 || nss_ > 1) return 0;
    Int err = 0;
    const Int msg = message_unit(), counts[2] = {t_.count(1, 1), solid()};
    KAV_STRMRPT(name().data(), descr_.data(), x, counts, t_.ids.data(), topt_.data(), rptfmt_.data(), cmw_.data(),
                csg_.data(), nullptr, cnames_.data(), kvl_.data(), &phase_, &nfw_, &chem_, &chem_rec_, gen_.data(),
                &passthru_, &normalize_, compunit_.data(), comptext_.data(), &massunit_, &volunit_, kval.data(),
                nullptr, &unit, &msg, &err, static_cast<qr_len>(name().size()), 80, 8, 32, 80, 16);
    return err;
  }

 protected:
  // The flashed stream's block clips its phase fractions at 0 and at their caps (the standard and
  // clipped forms): probed with them inside alone, a fraction the solve takes past a clip (a
  // passed-through liquid below its bubble point) has no slope in the sum row that then takes its
  // excursion, nor its bound (MVAPF) in the rows the fraction enters, so the structure is probed
  // past the clips as well (kit/clipped_structure.h). The extended flash switch is the block's
  // lookahead.
  void complete_structure(const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries) override {
    if (compact_ != 0 || !flashed()) return;
    if (!flashent::clips_fractions(flashent::configure(nss_, t_.ncomp.data(), phase_, nfw_, chem_, gen_.data(), 0, 0,
                                                       nullptr, -1)))
      return;
    add_clipped_structure(*this, x, flash_block_clipped_fractions(labels(), ""), {&extflash_}, entries);
  }

 private:
  Int solid() const { return t_.count(nss_ + 1, 1); }
  // Whether the solid block blends the solid into substream k: the first "MIXED" one, wherever the
  // class places it, as the rows find it.
  bool blends_solid(Int k) const { return solid() > 0 && k == models::first_mixed_substream(ssrec_, nss_); }
  bool flashed() { return flashent::flashes(phase_, nfw_, chem_, gen_.data(), t_.ncomp.data()); }
  // The flash block of substream 1 from the library's initialisation flash of the stream
  // (fractions z, molar flow f, at t and p): its slots, and the stream's enthalpy and molar volume
  // as the flash gives them; nothing where the flash counts errors. A phase the stream lacks
  // takes the composition it would form first (kit/flash_block_start.h), at every code.
  std::vector<std::pair<Int, double>> flash_start(const std::vector<double>& z, double f, double t, double p) {
    const FlashBlockStart s = flash_of(z, f, t, p);
    if (s.errors != 0) return {};
    std::vector<std::pair<Int, double>> out = s.slots;
    last_position();
    out.emplace_back(STRM_IDX[STRM_IDX_OUT1_ENTH], s.h);
    out.emplace_back(STRM_IDX[STRM_IDX_OUT1_MVOL], s.v);
    return out;
  }
  FlashBlockStart flash_of(const std::vector<double>& z, double f, double t, double p) {
    FlashFeed feed;
    feed.ids = t_.of(1, 1), feed.z = z;
    feed.flow = f, feed.t = t, feed.p = p;
    feed.phase = phase_, feed.water = nfw_;
    return flash_block_start(labels(), "", topt_, feed);
  }
  // The molar enthalpy and volume of substream k as one phase (the "MIXED" one in the stream's phase,
  // the others at the single-phase code), fractions z at t and p, from the property call its rows
  // make; not numbers where the call counts errors or the code is none it evaluates.
  // The "MIXED" substream beside the solid its rows blend in is the fluid the solid leaves and the
  // solid at its share, as those rows blend them.
  std::pair<double, double> phase_state(Int k, const double* z, double t, double p) {
    Int ph = models::substream_phase(ssrec_, k, phase_), n = t_.count(k, 1), err = 0;
    const double none = std::nan("");
    if ((ph != 1 && ph != -1 && ph != -4) || n <= 0) return {none, none};
    if (blends_solid(k)) {
      const std::pair<double, double> hv =
          fill_properties(topt_, ph, t_.of(k, 1), std::vector<double>(z, z + n), t, p, t_.of(nss_ + 1, 1), err, true);
      return err == 0 ? hv : std::pair<double, double>{none, none};
    }
    KAV_THERMO(topt_.data(), &ph, &n, t_.list(k, 1), z, z, &t, &p, rec[0].data(), rec[1].data(), phi[0].data(),
               phi[1].data(), kval.data(), dslot.data(), &err);
    const std::vector<double>& r = ph == 1 ? rec[1] : rec[0];
    return err == 0 ? std::pair<double, double>{r[2], r[1]} : std::pair<double, double>{none, none};
  }
  // The molar volume of the flashed stream; not a number where the flash counts errors.
  double flashed_volume(const std::vector<double>& z, double t, double p) {
    const FlashBlockStart s = flash_of(z, 1.0, t, p);
    return s.errors == 0 ? s.v : std::nan("");
  }
  // Whether the values of a flow code add up to the volume flow: code 11's, and code 12's where the
  // stream keeps no standard volume flow (its rows then read the volume flow in that place).
  bool values_sum_volume(Int code) const {
    return code == 11 || (code == 12 && !streams::strm::standard_volume(gen_[GEN_OPT_STD_VOLUME]));
  }
  // The molar flow the values of a flow code add up to (their sum `values`, the mole fractions z of
  // substream k): code 9 molar, 10 mass, 12 standard volume flows, each over COMPFAC; not a number
  // for the other codes and where they add up to the volume flow (its molar volume gives it).
  double values_flow(Int k, Int code, double values, const std::vector<double>& z) const {
    Int n = t_.count(k, 1);
    if (n <= 0 || values_sum_volume(code)) return std::nan("");
    double per_mole = 0.0;
    if (code == 9) per_mole = 1.0;
    if (code == 10) KAV_STREAMMW(&n, t_.list(k, 1), z.data(), &per_mole), per_mole *= massfac_;
    if (code == 12) KAV_STDMVOL(&n, t_.list(k, 1), z.data(), &per_mole), per_mole *= volfac_;
    return per_mole > 0.0 ? values / (compfac_ * per_mole) : std::nan("");
  }
  // The molar flow of a stream its file gives (fractions z) in the flow's basis: molar, mass,
  // volume or standard volume.
  double molar_flow(const std::vector<double>& z) {
    Int n = t_.count(1, 1);
    double per_mole = 1.0;
    if (basis_ == 2) KAV_STREAMMW(&n, t_.list(1, 1), z.data(), &per_mole), per_mole *= massfac_;
    if (basis_ == 3) per_mole = volfac_ * flashed_volume(z, temp_, pres_);
    if (basis_ == 4) KAV_STDMVOL(&n, t_.list(1, 1), z.data(), &per_mole), per_mole *= volfac_;
    return flow_ / per_mole;
  }

  // STRM_IDX for the whole instance and substream k.
  void place(Int k) {
    last_position();
    Int stdvol = gen_[GEN_OPT_STD_VOLUME];
    KAV_STRMIDX1(&k, t_.ncomp.data(), &passthru_, &normalize_, &stdvol, gen_.data());
  }

  void read(const Config& c, Int& errors) {
    const Int ntopt = KAV_THERMO_OPT_WORDS, nopt = kStrmNopt, extra = 0, msg = message_unit();
    std::vector<Int> ids(static_cast<std::size_t>(ldc_), 0);
    std::vector<double> cmw(ids.size()), csg(ids.size()), clmv(ids.size());
    Int n = 0, code = 4;
    Sizes r;
    KAV_STRMCFG(c.folder.data(), name().data(), descr_.data(), cnames_.data(), &n, ids.data(), &ldc_, &ntopt,
                topt_.data(), &phase_, &nfw_, &wsol_, &extflash_, &code, comptext_.data(), &massunit_, &volunit_,
                &massfac_, &volfac_, &compfac_, kvl_.data(), rptfmt_.data(), gen_.data(), &nopt, &passthru_,
                &normalize_, cmw.data(), csg.data(), clmv.data(), &r.nvar, &r.neq, &r.nnz, &basis_, &flow_, &temp_,
                &pres_, compval_.data(), &extra, &msg, &errors, static_cast<qr_len>(c.folder.size()),
                static_cast<qr_len>(name().size()), 80, 32, 16, 80, 8);
    reader_ = r;
    ids.resize(static_cast<std::size_t>(std::clamp<Int>(n, 0, ldc_)));
    t_.set(1, 1, ids);
    compunit_.assign(static_cast<std::size_t>(std::max<Int>(nss_, 1)), code);
  }

  // The words fill what the reader's statements fill, then run the reader's checks and factors
  // (its list's repeats, strm::finish_stream): a component given twice, a stream without components,
  // free water outside the distributing range or in a list of one component count their errors with
  // the reader's boxes. The words a file cannot
  // state (phase codes 3 and -4, a factor of the flow-unit compositions) stay words.
  void configure(const Options& o, Int& errors) {
    const DeclaredWords w(o, strm_reference().words);
    const Int nopt = kStrmNopt;
    KAV_GENINIT(descr_.data(), rptfmt_.data(), gen_.data(), &nopt, static_cast<qr_len>(descr_.size()),
                static_cast<qr_len>(rptfmt_.size()));
    const std::vector<Int> list = o.has("LIST") ? ids(o, "LIST") : std::vector<Int>{1, 2, 3};
    // A list the tables cannot hold is refused by its word; a component given twice is the
    // reader's check of a list it reads (below).
    refuse_list_beyond_room("LIST", list, ldc_);
    t_.set(1, 1, list);
    phase_ = w.integer("PHASE");
    nfw_ = free_water_word(o, "NFW", list);
    const Int code = w.integer("COMPUNIT");
    compunit_.assign(static_cast<std::size_t>(std::max<Int>(nss_, 1)), code);
    passthru_ = w.flag("PASSTHRU") ? 1 : 0;
    normalize_ = w.flag("NORMALIZE") ? 1 : 0;
    gen_[GEN_OPT_STD_VOLUME] = w.flag("STDVOL") ? 1 : 0;
    // The report prints both flows with their units' names: a factor must be a unit's, and the
    // factor is the one the reader computes from the unit.
    (void)w.real("MASSFAC", 1.0), (void)w.real("VOLFAC", 1.0);
    massunit_ = reported_flow_unit(o, "MASSFAC", "MASSUNIT", "LB/H", "LB/H").unit;
    volunit_ = reported_flow_unit(o, "VOLFAC", "VOLUNIT", "FT3/H", "CFM").unit;
    const auto [first, last] = distributing_components(o, list);
    // The property options as a file without thermodynamic keywords leaves them, in the internal
    // units the words' streams are stated in.
    topt_.assign(KAV_THERMO_OPT_WORDS, -1);
    const std::vector<Int> internal = internal_thermo_options(1, 1);
    std::copy_n(internal.begin() + (THERMO_OPT_TEMP_UNIT - 1), kStrmUnitWords,
                topt_.begin() + (THERMO_OPT_TEMP_UNIT - 1));
    // The composition's unit, and its factor from the reader's own computation below.
    (void)w.real("COMPFAC", 1.0);
    const CompositionUnit comp = composition_unit(o, code);
    const std::string& model = name();
    const auto model_len = static_cast<qr_len>(model.size());
    const Int extra = 0, msg = message_unit(), n = static_cast<Int>(list.size());
    streams::ModelUnits u;
    if (!streams::strm::strm_units(errors, u)) return;
    streams::ConfigReader r(model.data(), model_len, msg, errors);
    // The list's repeats as the reader boxes them in a list it reads while no error is counted.
    if (errors == 0) r.repeats(component_name_fields(list).data(), 32, n, list.data(), 2);
    std::vector<Int> table(static_cast<std::size_t>(ldc_), 0);
    std::copy(list.begin(), list.end(), table.begin());
    streams::strm::finish_stream(r, model.data(), model_len,
                                 streams::strm::StreamStatements{cnames_.data(), 32, &n, table.data(), ldc_,
                                                                 topt_.data(), &phase_, &nfw_, first, last, &wsol_,
                                                                 code, comp.unit, &massunit_, &volunit_, &massfac_,
                                                                 &volfac_, &compfac_},
                                 u, &extra, msg, errors);
    put_text(descr_, o.text("TITLE", "Stream " + name()));
    put_text(comptext_, comp.heading);
    put_text(rptfmt_, strm_upper(o.text("FORMAT", "FULL")));
    put_text(kvl_, o.text("KVL", ""));
  }

  // The unit the composition values are in and the report's heading over them, as the reader
  // takes them from COMPOSITION UNITS: the code's fraction or percent word for codes 1 to 8 (no
  // unit, no factor), a flow unit of the code's class for codes 9 to 12 (STD before it allowed
  // for 12), headed by the registry's name of the unit, whose factor from the flow the rows scale
  // by the reader computes. The heading is always the values' unit: COMPTEXT must name it, and
  // COMPFAC with a flow code is that unit's factor (a factor alone names the registry's unit of
  // it; by default the flow's own unit, factor 1).
  struct CompositionUnit {
    Int unit = 0;
    std::string heading;
  };
  CompositionUnit composition_unit(const Options& o, Int code) const {
    static const char* const kWords[] = {"Mfrac", "Molpct", "Wfrac", "Wtpct", "Vfrac", "Volpct", "Svfrac", "Stdvpct"};
    const bool given = o.has("COMPTEXT");
    const std::string text = given ? o.text("COMPTEXT") : "";
    if (code >= 1 && code <= 8) {
      if (given && strm_upper(text) != strm_upper(kWords[code - 1]))
        throw OptionError("option COMPTEXT: the values of COMPUNIT=" + std::to_string(code) + " are in " +
                          kWords[code - 1] + ", not " + text);
      return {0, kWords[code - 1]};
    }
    // The flow the values add up to, in the unit the rows give it.
    const std::string base = code == 9 ? "LBMOL/H" : unit_name(code == 10 ? massunit_ : volunit_);
    std::string unit_text = text;
    if (code == 12 && strm_upper(unit_text).rfind("STD ", 0) == 0) unit_text = unit_text.substr(4);
    Options words;
    if (given) words.set("COMPTEXT", unit_text);
    if (o.has("COMPFAC")) words.set("COMPFAC", o.text("COMPFAC"));
    (void)unit_word_like(words, "COMPTEXT", "", base);
    const Int unit = reported_flow_unit(words, "COMPFAC", "COMPTEXT", base, base).unit;
    return {unit, unit_name(unit)};
  }

  // The host's words in both forms, then the component data of every substream.
  void host_words(const Options& o) {
    if (o.has("LIST2") && nss_ >= 2) {
      const std::vector<Int> list = ids(o, "LIST2");
      check_stream_list("LIST2", list, ldc_);
      t_.set(2, 1, list);
    }
    if (o.has("SOLID")) t_.set(nss_ + 1, 1, ids(o, "SOLID"));
    const DeclaredWords w(o, strm_reference().words);
    for (const char* word : {"CLASS", "LIST2", "SOLID", "COMPLEMENTARITY", "COMPACT"})
      laid_over_ = laid_over_ || o.has(word);
    compact_ = w.flag("COMPACT") ? 1 : 0;
    if (w.has("COMPLEMENTARITY")) gen_[GEN_OPT_COMPLEMENTARITY] = w.flag("COMPLEMENTARITY") ? 1 : 0;
    const std::size_t cells = static_cast<std::size_t>(ldc_ * std::max<Int>(nss_, 1));
    cmw_.assign(cells, 0.0), csg_.assign(cells, 0.0), clmv_.assign(cells, 0.0);
    for (Int k = 1; k <= nss_; ++k) {
      Int err = 0, n = t_.count(k, 1);
      const std::size_t at = static_cast<std::size_t>((k - 1) * ldc_);
      KAV_COMPMW(&n, t_.list(k, 1), &cmw_[at], &err);
      KAV_COMPSPGR(&n, t_.list(k, 1), &csg_[at], &err);
      KAV_COMPLMV(&n, t_.list(k, 1), &clmv_[at], &err);
    }
    if (o.has("SG")) {
      // The host's specific gravities replace the stream's own, one per component of the list.
      const auto sg = o.reals("SG");
      if (static_cast<Int>(sg.size()) != t_.count(1, 1))
        throw OptionError("option SG: one specific gravity for each of the " + std::to_string(t_.count(1, 1)) +
                          " components of LIST, not " + std::to_string(sg.size()));
      std::copy_n(sg.begin(), std::min<std::size_t>(sg.size(), static_cast<std::size_t>(ldc_)), csg_.begin());
    }
    size_work(kStrmLthres, ldc_, kStrmLchem);
  }

  // A list of loaded components, each by name or identifier; empty for "LIST2=".
  static std::vector<Int> ids(const Options& o, const char* word) {
    const auto rows = component_rows(o, word);
    if (rows.size() != 1) throw OptionError(std::string("option ") + word + " takes a list, not a table");
    return rows.front();
  }

  Int nss_ = 1, ssrec_ = 0, ldc_ = 20, phase_ = -1, nfw_ = 0, chem_ = 0, chem_rec_ = 0;
  Int passthru_ = 0, normalize_ = 0, compact_ = 0, massunit_ = 0, volunit_ = 0, basis_ = 0;
  qr_logical wsol_ = 0, extflash_ = -1;
  double massfac_ = 1.0, volfac_ = 1.0, compfac_ = 1.0, flow_ = 0.0, temp_ = 0.0, pres_ = 0.0;
  StreamTables t_;
  std::vector<Int> gen_, topt_, compunit_;
  std::vector<double> cmw_, csg_, clmv_, compval_;
  std::string descr_, cnames_, comptext_, kvl_, rptfmt_;
  Sizes sizes_;
  std::optional<Sizes> reader_;
  bool laid_over_ = false;  // host words change the layout the reader sized
};

}  // namespace

std::unique_ptr<Instance> make_strm(const Config& c, Int& errors) {
  return models::make_counting_block_refusals<Strm>(errors, c, errors);
}

}  // namespace qrorb::kit
