// The multiple-source selector's instance. The model has no reader and no size routine; the host
// sizes it from its layout (1 + m (n + 1) variables, m rows of n + 2 entries).
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// msrc_reference.cpp, printed by qrorb-run's "reference MSRC" and in docs/models/msrc.md.
// Variables are labelled S, VAL<o>_<q> and OUT<o>, where the layout places them.
#include "kit/declared_words.h"
#include "models/common/block_instance.h"
#include "models/measurement/measurement_twins.h"
#include "models/measurement/msrc_layout.h"
#include "qrorb/measurement.h"

namespace qrorb::kit {

const Reference& msrc_reference();

namespace {

constexpr qr_len kTextLen = 24;

void put(std::string& table, Int i, const std::string& text) {
  std::string t = text;
  t.resize(kTextLen, ' ');
  table.replace(static_cast<std::size_t>((i - 1) * kTextLen), kTextLen, t);
}

class Selector : public BlockInstance {
 public:
  explicit Selector(const Config& c) : BlockInstance(c) {
    const Options& o = c.options;
    // The rows of a layout code outside 1 to 5 are none (and the report only its heading), while
    // the host sizes the instance with its m rows: the declaration refuses such a code.
    // The sources are at most 30: each interpolation weight is a product of n - 1 factors (s - p)
    // over one of (q - p), whose sum over the sources cancels ever more digits as n grows (at 50
    // sources the selector's slope at a node is 3% off, past some 170 every outlet is not a
    // number).
    const DeclaredWords w(o, msrc_reference().words);
    n_ = w.integer("N");
    m_ = w.integer("M");
    layout_ = w.integer("LAYOUT");
    outlets_.assign(static_cast<std::size_t>(std::max<Int>(m_, 1) * kTextLen), ' ');
    inlets_.assign(static_cast<std::size_t>(std::max<Int>(m_ * n_, 1) * kTextLen), ' ');
    const auto outs = o.has("OUTLETS") ? o.texts("OUTLETS") : std::vector<std::string>{};
    const auto ins = o.has("INLETS") ? o.rows("INLETS") : std::vector<Options::Row>{};
    if (o.has("OUTLETS") && static_cast<Int>(outs.size()) != m_) throw OptionError("option OUTLETS: one per outlet");
    if (o.has("INLETS") && static_cast<Int>(ins.size()) != m_) throw OptionError("option INLETS: one row per outlet");
    for (Int out = 1; out <= m_; ++out) {
      put(outlets_, out, outs.empty() ? "OUT" + std::to_string(out) : outs[static_cast<std::size_t>(out - 1)]);
      for (Int q = 1; q <= n_; ++q) {
        std::string text = "SRC" + std::to_string(q) + ".OUT" + std::to_string(out);
        if (!ins.empty()) {
          const auto& row = ins[static_cast<std::size_t>(out - 1)];
          if (static_cast<Int>(row.size()) != n_) throw OptionError("option INLETS: one text per source");
          text = row[static_cast<std::size_t>(q - 1)];
        }
        put(inlets_, out + (q - 1) * m_, text);
      }
    }
  }

  Sizes sizes() const override { return {1 + m_ * (n_ + 1), m_, m_ * (n_ + 2)}; }

  // A start for a host that gives no values: the selector at source 1, source q offering q for
  // every outlet (so that the outlets follow the selector) and the outlets 0.
  void start(std::vector<double>& x) override {
    const measurement::SelectorLayout lay{n_, m_, layout_};
    if (x.empty()) return;
    x[measurement::SelectorLayout::selector - 1] = 1.0;
    for (Int out = 1; out <= m_; ++out)
      for (Int q = 1; q <= n_; ++q)
        if (lay.value(out, q) <= static_cast<Int>(x.size()))
          x[static_cast<std::size_t>(lay.value(out, q) - 1)] = static_cast<double>(q);
  }

  // The selector position is a number on the sources' scale; the sources' values and the selected
  // ones are the user's measured quantities, in units no option states.
  std::vector<LabelUnit> own_units() override { return {{"S", kDimensionless}, {"*", kUnitNotKnown}}; }

  std::vector<std::string> labels() override {
    Labels l(sizes().nvar);
    const measurement::SelectorLayout lay{n_, m_, layout_};
    l.set(measurement::SelectorLayout::selector, "S");
    for (Int out = 1; out <= m_; ++out) {
      l.set(lay.outlet(out), "OUT" + std::to_string(out));
      for (Int q = 1; q <= n_; ++q) l.set(lay.value(out, q), "VAL" + std::to_string(out) + "_" + std::to_string(q));
    }
    return l.done();
  }

  // With one source or none every weight is constant (1, or no sum at all), so no row reads the
  // selector; without outlets there is no row at all.
  std::vector<FreeVariable> free_variables() override {
    if (m_ == 0) return {{measurement::SelectorLayout::selector, "no outlet: the block has no row"}};
    if (n_ <= 1)
      return {
          {measurement::SelectorLayout::selector, "one source or none: the outlets do not depend on the selector"}};
    return {};
  }

  Int residuals(const double* x, double* f) override {
    KAV_MSRCRES(model(), x, f, &n_, &m_, &layout_, model_len());
    return 0;
  }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int msg = message_unit();
    Int err = 0;
    G_KAV_MSRCRES(&g_p, model(), x, gx, &ldx, f, gf, &ldf, &n_, &m_, &layout_, gen_.data(), nullptr, &msg, &err,
                  model_len());
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Sizes s = sizes();
    // Without rows there is nothing to differentiate; the pass scheme would box a call that has
    // no direction to seed as a work space too small.
    if (s.neq == 0) return 0;
    const Int msg = message_unit();
    Int err = 0;
    KAV_MSRCJAC(model(), &s.nvar, &s.neq, x, f, values, p.row_starts.data(), p.columns.data(), &p.ndir,
                p.dir_map.data(), &p.col_offset, work, &lwork, &n_, &m_, &layout_, gen_.data(), nullptr, &msg, &err,
                model_len());
    return err;
  }

  Int report(const double* x, Int unit) override {
    const Int ld = m_;
    KAV_MSRCRPT(model(), descr(), &n_, &m_, inlets_.data(), outlets_.data(), &ld, nullptr, &layout_, x, rptfmt(),
                nullptr, &unit, nullptr, model_len(), descr_len(), kTextLen, kTextLen, rptfmt_len());
    return 0;
  }

 private:
  Int n_ = 3, m_ = 2, layout_ = 1;
  std::string inlets_, outlets_;
};

}  // namespace

std::unique_ptr<Instance> make_msrc(const Config& c, Int&) { return std::make_unique<Selector>(c); }

}  // namespace qrorb::kit
