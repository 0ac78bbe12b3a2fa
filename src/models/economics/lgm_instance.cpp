// The linear gain model's instance. The model has no reader and no size routine; the host sizes
// it from its layout (nu + 2 ny + nu ny variables, ny rows of 2 nu + 2 entries each).
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// lgm_reference.cpp, printed by qrorb-run's "reference LGM" and in docs/models/lgm.md.
// Variables are labelled U<j>, Y<i>, G<i>_<j> and B<i>.
#include <stdexcept>

#include "kit/declared_words.h"
#include "models/common/block_instance.h"
#include "models/economics/economics_twins.h"
#include "qrorb/economics.h"

namespace qrorb::kit {

const Reference& lgm_reference();

namespace {

constexpr std::size_t kLabelLen = 12;

std::string label_table(const Options& o, const std::string& word, const std::string& stem, Int n) {
  std::vector<std::string> given = o.has(word) ? o.texts(word) : std::vector<std::string>{};
  if (o.has(word) && static_cast<Int>(given.size()) != n)
    throw OptionError("option " + word + ": one label for each of " + std::to_string(n));
  std::string t;
  for (Int j = 1; j <= n; ++j) {
    std::string l = given.empty() ? stem + std::to_string(j) : given[static_cast<std::size_t>(j - 1)];
    l.resize(kLabelLen, ' ');
    t += l;
  }
  return t.empty() ? std::string(kLabelLen, ' ') : t;
}

class LinearGain : public BlockInstance {
 public:
  explicit LinearGain(const Config& c) : BlockInstance(c) {
    const DeclaredWords w(c.options, lgm_reference().words);
    nu_ = w.integer("NU");
    ny_ = w.integer("NY");
    mv_ = label_table(c.options, "MV", "MV", nu_);
    cv_ = label_table(c.options, "CV", "CV", ny_);
  }

  Sizes sizes() const override { return {nu_ + 2 * ny_ + nu_ * ny_, ny_, ny_ * (2 * nu_ + 2)}; }

  // Inputs, outputs and gains are the user's measured quantities, in units no option states.
  std::vector<LabelUnit> own_units() override { return {{"*", kUnitNotKnown}}; }

  std::vector<std::string> labels() override {
    Labels l(sizes().nvar);
    for (Int j = 1; j <= nu_; ++j) l.set(j, "U" + std::to_string(j));
    for (Int i = 1; i <= ny_; ++i) {
      l.set(nu_ + i, "Y" + std::to_string(i));
      for (Int j = 1; j <= nu_; ++j)
        l.set(nu_ + ny_ + (i - 1) * nu_ + j, "G" + std::to_string(i) + "_" + std::to_string(j));
      l.set(nu_ + ny_ + nu_ * ny_ + i, "B" + std::to_string(i));
    }
    return l.done();
  }

  // A start for a host that gives no values: every input and gain 1, the biases and outputs 0
  // (a solve with the inputs, gains and biases held finds each output at NU).
  void start(std::vector<double>& x) override {
    for (Int j = 1; j <= nu_ && j <= static_cast<Int>(x.size()); ++j) x[static_cast<std::size_t>(j - 1)] = 1.0;
    for (Int k = nu_ + ny_ + 1; k <= nu_ + ny_ + nu_ * ny_ && k <= static_cast<Int>(x.size()); ++k)
      x[static_cast<std::size_t>(k - 1)] = 1.0;
  }

  // Without outputs there is no row, and the inputs stay in the layout unread.
  std::vector<FreeVariable> free_variables() override {
    std::vector<FreeVariable> v;
    if (ny_ == 0)
      for (Int j = 1; j <= nu_; ++j) v.push_back({j, "no output: no row reads the inputs"});
    return v;
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    KAV_LGMRES(x, f, &nu_, &ny_, gen_.data(), &err);
    return err;
  }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    Int err = 0;
    G_KAV_LGMRES(&g_p, x, gx, &ldx, f, gf, &ldf, &nu_, &ny_, gen_.data(), &err);
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Sizes s = sizes();
    // Without rows there is nothing to differentiate; the pass scheme would box a call that has
    // no direction to seed as a work space too small.
    if (s.neq == 0) return 0;
    const Int msg = message_unit();
    Int err = 0;
    KAV_LGMJAC(model(), &s.nvar, &s.neq, x, f, values, p.row_starts.data(), p.columns.data(), &p.ndir,
               p.dir_map.data(), &p.col_offset, work, &lwork, &nu_, &ny_, gen_.data(), nullptr, &msg, &err,
               model_len());
    return err;
  }

  Int report(const double* x, Int unit) override {
    KAV_LGMRPT(model(), descr(), rptfmt(), x, &nu_, &ny_, mv_.data(), cv_.data(), nullptr, &unit, nullptr,
               model_len(), descr_len(), rptfmt_len());
    return 0;
  }

 private:
  Int nu_ = 2, ny_ = 1;
  std::string mv_, cv_;
};

}  // namespace

std::unique_ptr<Instance> make_lgm(const Config& c, Int&) { return std::make_unique<LinearGain>(c); }

}  // namespace qrorb::kit
