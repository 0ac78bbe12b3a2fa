// The global parameter block's instance: N variables (option word N=3), no equations, no report.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// globalparam_reference.cpp, printed by qrorb-run's "reference GLOBALPARAM" and in docs/models/globalparam.md.
// Variables are labelled P<k>.
#include "framework/twin.h"
#include "kit/declared_words.h"
#include "models/common/block_instance.h"
#include "qrorb/economics.h"

namespace qrorb::kit {

const Reference& globalparam_reference();

namespace {

class GlobalParameters : public BlockInstance {
 public:
  explicit GlobalParameters(const Config& c) : BlockInstance(c) {
    n_ = DeclaredWords(c.options, globalparam_reference().words).integer("N");
    KAV_GLOBALPARAMNMZ(&n_, &sizes_.nvar, &sizes_.neq, &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }

  // The parameters are the user's numbers, in units no option states.
  std::vector<LabelUnit> own_units() override { return {{"*", kUnitNotKnown}}; }

  std::vector<std::string> labels() override {
    Labels l(sizes_.nvar);
    for (Int k = 1; k <= n_; ++k) l.set(k, "P" + std::to_string(k));
    return l.done();
  }

  // The block holds its parameters for the rows of other instances and has none of its own.
  std::vector<FreeVariable> free_variables() override {
    std::vector<FreeVariable> v;
    for (Int k = 1; k <= n_; ++k)
      v.push_back({k, "a global parameter: the block has no row, other instances read it"});
    return v;
  }

  // No rows: nothing to evaluate, but a twin call still passes the direction guard.
  Int residuals(const double*, double*) override { return 0; }
  Int twin(Int g_p, const double*, const double*, Int, double*, double*, Int) override {
    twin::run(g_p, [] {});
    return 0;
  }
  Int jacobian(const double*, double*, double*, const Pattern&, double*, Int) override { return 0; }

 private:
  Int n_ = 3;
  Sizes sizes_;
};

}  // namespace

std::unique_ptr<Instance> make_globalparam(const Config& c, Int&) { return std::make_unique<GlobalParameters>(c); }

}  // namespace qrorb::kit
