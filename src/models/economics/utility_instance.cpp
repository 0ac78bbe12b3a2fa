// The utility model's instance. The model has no reader; its size routine takes the flows and the
// mode, and in mode 2 the component count of the host's list.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// utility_reference.cpp, printed by qrorb-run's "reference UTILITY" and in docs/models/utility.md.
// Variables: FLOW<i>, SCALED<i>, SCALED_TOTAL, SCALE, RATE, UNIT_RATE, CHARGE<i>, CHARGE_TOTAL,
// then FACTOR, DIVISOR, AMOUNT<i>, AMOUNT_TOTAL (modes 1 and 2), then X(<component>) (mode 2).
#include <algorithm>

#include "kit/declared_words.h"
#include "kit/stream_tables.h"
#include "models/common/block_instance.h"
#include "models/economics/economics_twins.h"
#include "qrorb/economics.h"
#include "qrorb/wksmgr.h"

namespace qrorb::kit {

const Reference& utility_reference();

namespace {

// A component's name in the host's list, its number when it has none.
std::string named(Int id) {
  const std::string s = component_name(id);
  return s.empty() ? std::to_string(id) : s;
}

class Utility : public BlockInstance {
 public:
  explicit Utility(const Config& c) : BlockInstance(c) {
    const Options& o = c.options;
    const DeclaredWords w(o, utility_reference().words);
    n_ = w.integer("N");
    mode_ = w.integer("MODE");
    form_ = w.integer("FORM");
    nc_ = WKS_NCOMP[WKS_NCOMP_COMPONENTS];
    a_ = table(o, "A");
    b_ = table(o, "B");
    c_ = table(o, "C");
    check_tables();
    KAV_UTILITYNMZ(nullptr, &n_, &sizes_.nvar, &sizes_.neq, &sizes_.nnz, &mode_);
  }

  Sizes sizes() const override { return sizes_; }

  // A start for a host that gives no values: every variable 1, the composition's mole fractions
  // 1/NC (a divisor and a scale away from 0, where the derived amounts and the scaled flows have
  // no slope).
  void start(std::vector<double>& x) override {
    std::fill(x.begin(), x.end(), 1.0);
    if (mode_ != 2) return;
    for (Int k = 1; k <= nc_ && 4 * n_ + 8 + k <= static_cast<Int>(x.size()); ++k)
      x[static_cast<std::size_t>(4 * n_ + 7 + k)] = 1.0 / static_cast<double>(nc_);
  }

  // Flows, scale, rate and charges are in the user's flow and money units, which no option
  // states; the composition is in mole fractions.
  std::vector<LabelUnit> own_units() override { return {{"X(*)", kDimensionless}, {"*", kUnitNotKnown}}; }

  std::vector<std::string> labels() override {
    Labels l(sizes_.nvar);
    const Int n = n_;
    for (Int i = 1; i <= n; ++i) {
      const std::string k = std::to_string(i);
      l.set(i, "FLOW" + k);
      l.set(n + i, "SCALED" + k);
      l.set(2 * n + 4 + i, "CHARGE" + k);
      l.set(3 * n + 7 + i, "AMOUNT" + k);
    }
    l.set(2 * n + 1, "SCALED_TOTAL");
    l.set(2 * n + 2, "SCALE");
    l.set(2 * n + 3, "RATE");
    l.set(2 * n + 4, "UNIT_RATE");
    l.set(3 * n + 5, "CHARGE_TOTAL");
    l.set(3 * n + 6, "FACTOR");
    l.set(3 * n + 7, "DIVISOR");
    l.set(4 * n + 8, "AMOUNT_TOTAL");
    if (mode_ == 2)
      for (Int k = 1; k <= nc_; ++k) l.set(4 * n + 8 + k, "X(" + named(k) + ")");
    return l.done();
  }

  // Without flows no derived amount reads the divisor, nor the factor outside the composition
  // mode. In the composition mode the average does not depend on a component whose weight's
  // coefficient (A, 1 or A/B by the form) is zero, and on none when every weighted component has
  // the same value C.
  std::vector<FreeVariable> free_variables() override {
    std::vector<FreeVariable> v;
    const Int n = n_;
    if (mode_ != 0 && n == 0) {
      if (mode_ != 2) v.push_back({3 * n + 6, "no flow: no derived amount reads the factor"});
      v.push_back({3 * n + 7, "no flow: no derived amount reads the divisor"});
    }
    if (mode_ != 2) return v;
    std::vector<bool> weighted(static_cast<std::size_t>(nc_), false);
    bool one_value = true;
    double first = 0.0;
    bool seen = false;
    for (Int k = 0; k < nc_; ++k) {
      const auto i = static_cast<std::size_t>(k);
      const double coeff = form_ == 2 ? 1.0 : divided() ? a_[i] / b_[i] : a_[i];
      weighted[i] = coeff != 0.0;
      if (!weighted[i]) continue;
      if (seen && c_[i] != first) one_value = false;
      first = seen ? first : c_[i];
      seen = true;
    }
    for (Int k = 0; k < nc_; ++k) {
      if (!weighted[static_cast<std::size_t>(k)])
        v.push_back({4 * n + 9 + k, "a zero weight: the composition average does not read it"});
      else if (one_value)
        v.push_back({4 * n + 9 + k, "every weighted component has the same value C: the average does not read it"});
    }
    return v;
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    KAV_UTILITYRES(model(), x, f, &nc_, a_.data(), b_.data(), c_.data(), &n_, &mode_, &form_, nullptr, nullptr,
                   nullptr, nullptr, gen_.data(), nullptr, nullptr, nullptr, &err, model_len());
    return err;
  }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    Int err = 0;
    G_KAV_UTILITYRES(&g_p, model(), x, gx, &ldx, f, gf, &ldf, &nc_, a_.data(), b_.data(), c_.data(), &n_, &mode_,
                     &form_, nullptr, nullptr, nullptr, nullptr, gen_.data(), nullptr, nullptr, nullptr, &err,
                     model_len());
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Int msg = message_unit();
    Int err = 0;
    KAV_UTILITYJAC(model(), &sizes_.nvar, &sizes_.neq, x, f, &nc_, a_.data(), b_.data(), c_.data(), values,
                   p.row_starts.data(), p.columns.data(), &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork,
                   nullptr, &n_, &mode_, &form_, nullptr, nullptr, nullptr, nullptr, gen_.data(), nullptr, nullptr,
                   &msg, &err, model_len());
    return err;
  }

 private:
  bool divided() const { return form_ != 1 && form_ != 2; }

  // The configuration's errors beyond each word's own values: the third weighting divides by each
  // component's B, so a zero B would make the composition row infinite.
  void check_tables() const {
    if (mode_ == 2 && divided() && std::find(b_.begin(), b_.end(), 0.0) != b_.end())
      throw OptionError("option B: no zero value with the third weighting (FORM other than 1 and 2)");
  }

  std::vector<double> table(const Options& o, const std::string& word) const {
    if (!o.has(word)) return std::vector<double>(static_cast<std::size_t>(nc_ > 0 ? nc_ : 1), 1.0);
    std::vector<double> t = o.reals(word);
    if (static_cast<Int>(t.size()) != nc_)
      throw OptionError("option " + word + ": one value for each of the " + std::to_string(nc_) + " components");
    return t;
  }

  Int n_ = 2, mode_ = 1, form_ = 1, nc_ = 0;
  std::vector<double> a_, b_, c_;
  Sizes sizes_;
};

}  // namespace

std::unique_ptr<Instance> make_utility(const Config& c, Int&) { return std::make_unique<Utility>(c); }

}  // namespace qrorb::kit
