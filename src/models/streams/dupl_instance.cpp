// The stream duplicator's instance. The model has no reader: the host fills its options and
// tables, here from option words.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// dupl_reference.cpp, printed by qrorb-run's "reference DUPL" and in docs/models/dupl.md.
// Streams: the inlet "IN", the outlets "OUT1" ... The property calls of the host's stream fills
// take the library's default options checked for the first substream's components.
#include <algorithm>

#include "kit/component_words.h"
#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/reference.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "kit/unit_words.h"
#include "models/streams/stream_twins.h"
#include "qrorb/components.h"
#include "qrorb/dupl.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {
namespace {

class Duplicator : public Instance {
 public:
  Duplicator(const Config& c, Int& errors) : Instance(c) {
    const Options& o = c.options;
    const DeclaredWords w(o, find_reference("DUPL")->words);
    nout_ = w.integer("NOUT");
    const ClassWords cls = class_words(o, "CLASS", "COMPONENTS", {1, 2, 3});
    for (const auto& list : cls.lists) check_stream_list("COMPONENTS", list, cls.widest());
    nss_ = cls.nss();
    ssrec_ = cls.record();
    ldc_ = cls.widest();
    ncomp_ = cls.counts();
    ids_ = cls.table();
    // The record's word takes any whole number: 2 scales, every other value copies.
    opt_[DUPL_OPT_MODE] = w.integer("MODE", 1);
    opt_[DUPL_OPT_FLOWONLY] = w.flag("FLOWONLY") ? 1 : 0;
    // A flow's factor is its unit's (kit/unit_words.h): the variables' units are the numbers'.
    const FlowUnit mass = reported_flow_unit(o, "MASSFAC", "MASSUNIT", "LB/H", "LB/H");
    const FlowUnit vol = reported_flow_unit(o, "VOLFAC", "VOLUNIT", "FT3/H", "");
    massfac_ = mass.factor, volfac_ = vol.factor, massunit_ = mass.unit, volunit_ = vol.unit;
    phase_ = w.integer("PHASE");
    topt_ = checked_thermo_options(name(), cls.lists.front(), 1, errors);
    KAV_DUPLNMZ(&nss_, &ssrec_, &nout_, ncomp_.data(), &volunit_, gen_.data(), opt_.data(), &sizes_.nvar, &sizes_.neq,
                &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }

  // The last outlet's last mole fraction, or the scale factor after it.
  Int last_position() override {
    if (flowonly()) return sizes_.nvar;  // the short form's positions are fixed, not placed
    const Int* w = place(nout_, nss_);
    return std::max(w[DUPL_IDX_OUT_COMP] + ncomp_.back() - 1, scaled() ? w[DUPL_IDX_SCALE] : 0);
  }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    auto set = [&](Int pos, const std::string& text) {
      if (pos >= 1 && pos <= sizes_.nvar) l[static_cast<std::size_t>(pos - 1)] = text;
    };
    for (const Stream& s : streams()) label_stream(l, s);
    if (flowonly()) {
      if (scaled())
        for (Int i = 1; i <= nout_; ++i) set(2 * i + 1, "OUT" + std::to_string(i) + ".SCALE");
    } else {
      for (Int i = 1; i <= nout_; ++i)
        for (Int k = 1; k <= nss_; ++k) {
          const Int* w = place(i, k);
          const std::string p = "OUT" + std::to_string(i) + (k > 1 ? "/" + std::to_string(k) : "") + ".";
          set(w[DUPL_IDX_OUT_MASS], p + "MASS");
          if (volunit_ >= 1) set(w[DUPL_IDX_OUT_VOLU], p + "VOLU");
        }
      if (scaled()) set(place(1, 1)[DUPL_IDX_SCALE], "SCALE");
    }
    fill_unnamed(l);
    return l;
  }

  std::vector<Stream> streams() override {
    std::vector<Stream> out;
    if (flowonly()) {
      // The short form: the inlet value at 1, each outlet's at i + 1, or at 2i before its factor.
      out.push_back(flow_only("IN", true, 1));
      for (Int i = 1; i <= nout_; ++i)
        out.push_back(flow_only("OUT" + std::to_string(i), false, scaled() ? 2 * i : i + 1));
      return out;
    }
    for (Int k = 1; k <= nss_; ++k) out.push_back(stream("IN", true, k, place(1, k)[DUPL_IDX_IN_MOLE]));
    for (Int i = 1; i <= nout_; ++i)
      for (Int k = 1; k <= nss_; ++k)
        out.push_back(stream("OUT" + std::to_string(i), false, k, place(i, k)[DUPL_IDX_OUT_MOLE]));
    mark_single_phase_substreams(out, ssrec_, nss_);
    return out;
  }

  // The start below stands in for a case's feeds: a host's start from the feeds a case gives
  // replaces it.
  bool start_stands_in() const override { return true; }

  // An inlet of 10 lbmol/h at 400 F and 35 psia, each substream's components in equal parts, its
  // enthalpy and molar volume from the property calls of its phases; every outlet its copy (a
  // factor of 1), with the mass and volume flows its rows give it. A solve holding the inlet (and
  // the factor) starts at its answer.
  void start(std::vector<double>& x) override {
    auto put = [&](Int pos, double v) {
      if (pos >= 1 && pos <= static_cast<Int>(x.size())) x[static_cast<std::size_t>(pos - 1)] = v;
    };
    const double kFlow = 10.0, kTemp = 400.0, kPres = 35.0;
    if (flowonly()) {
      for (Int pos = 1; pos <= sizes_.nvar; ++pos) put(pos, scaled() && pos % 2 == 1 && pos > 1 ? 1.0 : kFlow);
      return;
    }
    for (Int k = 1; k <= nss_; ++k) {
      const auto n = static_cast<std::size_t>(ncomp_[static_cast<std::size_t>(k - 1)]);
      const std::vector<Int> ids(ids_.begin() + (k - 1) * ldc_, ids_.begin() + (k - 1) * ldc_ + static_cast<Int>(n));
      const std::vector<double> z(n, 1.0 / static_cast<double>(std::max<std::size_t>(n, 1)));
      // The substream's enthalpy and molar volume at its phase: the first in the streams' phase,
      // the others as one phase without equilibrium.
      Int code = k == 1 ? (phase_ == 2 ? -1 : 1) : -4, nc = static_cast<Int>(n), err = 0;
      double t = kTemp, p = kPres, mw = 0.0;
      std::vector<double> rec1(KAV_THERMO_RES_WORDS), rec2(KAV_THERMO_RES_WORDS), phi1(n + 1), phi2(n + 1),
          kval(n + 1), slot(256);
      KAV_THERMO(topt_.data(), &code, &nc, ids.data(), z.data(), z.data(), &t, &p, rec1.data(), rec2.data(),
                 phi1.data(), phi2.data(), kval.data(), slot.data(), &err);
      const std::vector<double>& r = code == 1 ? rec2 : rec1;
      if (nc > 0) KAV_STREAMMW(&nc, ids.data(), z.data(), &mw);
      auto state = [&](Int first) {
        const double values[5] = {kFlow, kTemp, kPres, r[2], r[1]};
        for (Int i = 0; i < 5; ++i) put(first + i, values[i]);
        for (std::size_t i = 0; i < n; ++i) put(first + 5 + static_cast<Int>(i), z[i]);
      };
      state(place(1, k)[DUPL_IDX_IN_MOLE]);
      for (Int i = 1; i <= nout_; ++i) {
        const Int* w = place(i, k);
        state(w[DUPL_IDX_OUT_MOLE]);
        put(w[DUPL_IDX_OUT_MASS], mw * massfac_ * kFlow);
        if (volunit_ >= 1) put(w[DUPL_IDX_OUT_VOLU], volfac_ * r[1] * kFlow);
      }
    }
    if (scaled()) put(place(1, 1)[DUPL_IDX_SCALE], 1.0);
  }

  std::vector<Int>* thermo_options() override { return &topt_; }
  QuantityUnits quantity_units() override {
    return stream_model_units(topt_, massfac_, volfac_, massunit_, volunit_);
  }
  std::vector<LabelUnit> own_units() override { return {{"SCALE", kDimensionless}}; }

  // Each plain copy carries what enters, so the inlet balances against one of them (the first);
  // scaled copies and the short form keep no balance.
  Balances balances() override {
    Balances b;
    if (flowonly() || scaled()) return b;
    b.components = b.mass = b.energy = true;
    for (Int i = 2; i <= nout_; ++i) b.excluded.push_back("OUT" + std::to_string(i));
    return b;
  }

  Int residuals(const double* x, double* f) override {
    KAV_DUPLRES(x, f, &nss_, &ssrec_, &nout_, ncomp_.data(), ids_.data(), &ldc_, &volunit_, &massfac_, &volfac_,
                gen_.data(), opt_.data());
    return 0;
  }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int err = 0;
    G_KAV_DUPLRES(&g_p, x, gx, &ldx, f, gf, &ldf, &nss_, &ssrec_, &nout_, ncomp_.data(), ids_.data(), &ldc_,
                  &volunit_, &massfac_, &volfac_, gen_.data(), opt_.data(), &err);
    return 0;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Int msg = message_unit(), none = 0;
    Int err = 0;
    KAV_DUPLJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &none, &nss_, &ssrec_, &nout_, ncomp_.data(),
                ids_.data(), &ldc_, &volunit_, &massfac_, &volfac_, gen_.data(), opt_.data(), nullptr, &msg, &err,
                static_cast<qr_len>(name().size()));
    return err;
  }

 private:
  bool flowonly() const { return opt_[DUPL_OPT_FLOWONLY] != 0; }
  bool scaled() const { return opt_[DUPL_OPT_MODE] == 2; }
  const Int* place(Int iout, Int iss) const {
    const Int zero = 0;
    KAV_DUPLIDX(&zero, &iout, &iss, &nss_, &ssrec_, &nout_, ncomp_.data(), &volunit_);
    return DUPL_IDX;
  }
  // A substream's block: molar flow, temperature, pressure, enthalpy, molar volume, fractions.
  Stream stream(const std::string& name, bool inlet, Int k, Int first) const {
    Stream s;
    s.name = name, s.inlet = inlet, s.substream = k, s.phase = k == 1 ? phase_ : 0;
    s.flow = first, s.temp = first + 1, s.pres = first + 2, s.enth = first + 3, s.mvol = first + 4,
    s.comp = first + 5;
    s.ids.assign(ids_.begin() + (k - 1) * ldc_,
                 ids_.begin() + (k - 1) * ldc_ + ncomp_[static_cast<std::size_t>(k - 1)]);
    return s;
  }
  static Stream flow_only(const std::string& name, bool inlet, Int pos) {
    Stream s;
    s.name = name, s.inlet = inlet, s.flow = pos, s.phase = 0;
    return s;
  }

  Int nss_ = 1, ssrec_ = 0, nout_ = 2, ldc_ = 1, massunit_ = 0, volunit_ = 0, phase_ = 1;
  double massfac_ = 1.0, volfac_ = 1.0;
  std::vector<Int> ncomp_, ids_, gen_ = std::vector<Int>(64, 0), opt_ = std::vector<Int>(3, 0), topt_;
  Sizes sizes_;
};

}  // namespace

std::unique_ptr<Instance> make_dupl(const Config& c, Int& errors) { return std::make_unique<Duplicator>(c, errors); }

}  // namespace qrorb::kit
