// Variants of the example model, and what the harness's Jacobian check reports on one as text: how the
// framework's tests show that a fault planted in a model (a wrong slope, a missing entry, a
// message written where none belongs) is caught and named.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/families.h"
#include "kit/instance.h"

namespace qrorb::test {

// The example model behind every entry point: a variant overrides the calls it changes (a fault
// planted in its rows, text written while it runs) and forwards the rest.
class ToyVariant : public kit::Instance {
 public:
  ToyVariant(const kit::Config& config, kit::Int& errors);
  kit::Sizes sizes() const override { return toy_->sizes(); }
  kit::Int last_position() override { return toy_->last_position(); }
  std::vector<std::string> labels() override { return toy_->labels(); }
  kit::Int residuals(const double* x, double* f) override { return toy_->residuals(x, f); }
  kit::Int twin(kit::Int g_p, const double* x, const double* gx, kit::Int ldx, double* f, double* gf,
                kit::Int ldf) override {
    return toy_->twin(g_p, x, gx, ldx, f, gf, ldf);
  }
  kit::Int other_active() const override { return toy_->other_active(); }
  kit::Int work_need(kit::Int ndir) const override { return toy_->work_need(ndir); }
  kit::Int jacobian(const double* x, double* f, double* values, const kit::Pattern& p, double* work,
                    kit::Int lwork) override {
    return toy_->jacobian(x, f, values, p, work, lwork);
  }
  bool has_pattern() const override { return toy_->has_pattern(); }
  kit::Int pattern(std::vector<std::pair<kit::Int, kit::Int>>& entries) override { return toy_->pattern(entries); }

 private:
  std::unique_ptr<kit::Instance> toy_;
};

// The failure messages the Jacobian check records for the model `factory` makes, configured as the
// example model with its states file, one per line ("" where the check passes).
std::string toy_jacobian_check_failures(kit::Factory factory, const std::string& label);

}  // namespace qrorb::test
