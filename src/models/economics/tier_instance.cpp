// The tier model's instance. The model has no reader and no size routine; the host sizes it from
// its layout (2n + 2 variables, n + 1 rows).
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// tier_reference.cpp, printed by qrorb-run's "reference TIER" and in docs/models/tier.md.
// Variables are labelled TOTAL, TIER<k> and LIMIT<k>.
#include <algorithm>
#include <utility>
#include <vector>

#include "kit/declared_words.h"
#include "models/common/block_instance.h"
#include "models/economics/economics_twins.h"
#include "qrorb/economics.h"

namespace qrorb::kit {

const Reference& tier_reference();

namespace {

class Tier : public BlockInstance {
 public:
  explicit Tier(const Config& c) : BlockInstance(c) {
    const DeclaredWords w(c.options, tier_reference().words);
    n_ = w.integer("N");
    smooth_ = w.integer("SMOOTH");
    e_ = w.real("E");
  }

  // Row 1 holds S and every tier; each other row a tier, S and one or two limits. Without
  // limits (N = -1) the residual routine still reads S and writes its one row: the instance
  // gives it that variable and row.
  Sizes sizes() const override {
    if (n_ < 0) return {1, 1, 1};
    return {2 * n_ + 2, n_ + 1, (n_ + 2) + (n_ >= 1 ? 3 : 0) + 4 * std::max<Int>(n_ - 1, 0)};
  }

  // A start for a host that gives no values: limit k at k, the total at N + 1/2 (within the last
  // tier, clear of every limit, where the exact minimum has a slope) and the tiers at 0.
  void start(std::vector<double>& x) override {
    if (x.empty()) return;
    x[0] = static_cast<double>(std::max<Int>(n_, 0)) + 0.5;
    for (Int k = 1; k <= n_ && n_ + 2 + k <= static_cast<Int>(x.size()); ++k)
      x[static_cast<std::size_t>(n_ + 1 + k)] = static_cast<double>(k);
  }

  // The total and its tiers are in the user's units, which no option states.
  std::vector<LabelUnit> own_units() override { return {{"*", kUnitNotKnown}}; }

  std::vector<std::string> labels() override {
    Labels l(sizes().nvar);
    l.set(1, "TOTAL");
    for (Int k = 1; k <= n_ + 1; ++k) l.set(1 + k, "TIER" + std::to_string(k));
    for (Int k = 1; k <= n_; ++k) l.set(n_ + 2 + k, "LIMIT" + std::to_string(k));
    return l.done();
  }

  // The rows' dependencies as the layout states them. A limit enters its rows through a minimum
  // with the total, whose exact form has no derivative along the limit while the total is below
  // it: a structure probed at one state would drop the limit, and the Jacobian would lose its
  // entry once the total crosses the limit.
  bool has_pattern() const override { return true; }
  Int pattern(std::vector<std::pair<Int, Int>>& entries) override {
    entries.clear();
    entries.emplace_back(1, 1);
    if (n_ < 0) return 0;
    const auto tier = [](Int k) { return 1 + k; };
    const auto limit = [this](Int k) { return n_ + 2 + k; };
    for (Int k = 1; k <= n_ + 1; ++k) entries.emplace_back(1, tier(k));
    for (Int k = 1; k <= n_ - 1; ++k)
      for (Int v : {tier(k + 1), Int{1}, limit(k), limit(k + 1)}) entries.emplace_back(k + 1, v);
    if (n_ >= 1)
      for (Int v : {tier(n_ + 1), Int{1}, limit(n_)}) entries.emplace_back(n_ + 1, v);
    return 0;
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    KAV_TIERRES(x, f, &n_, &smooth_, &e_, &err);
    return err;
  }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    Int err = 0;
    G_KAV_TIERRES(&g_p, x, gx, &ldx, f, gf, &ldf, &n_, &smooth_, &e_, &err);
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Sizes s = sizes();
    const Int msg = message_unit();
    Int err = 0;
    KAV_TIERJAC(model(), &s.nvar, &s.neq, x, f, values, p.row_starts.data(), p.columns.data(), &p.ndir,
                p.dir_map.data(), &p.col_offset, work, &lwork, &n_, &smooth_, &e_, gen_.data(), nullptr, &msg, &err,
                model_len());
    return err;
  }

  Int report(const double* x, Int unit) override {
    KAV_TIERRPT(model(), descr(), x, &n_, &smooth_, &e_, rptfmt(), &unit, model_len(), descr_len());
    return 0;
  }

 private:
  Int n_ = 2, smooth_ = 0;
  double e_ = 0.0;
};

}  // namespace

std::unique_ptr<Instance> make_tier(const Config& c, Int&) { return std::make_unique<Tier>(c); }

}  // namespace qrorb::kit
