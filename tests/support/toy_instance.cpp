/*
 * Adapts the example model's C routines to kit::Instance, so a harness can ask for sizes, labels,
 * residuals, derivatives and pattern through virtual calls. Arguments go to the routines by
 * address, and their error counters start at zero on each call and come back as the return value.
 * Variable positions live in the global TOY_IDX, which is filled before the labels are read from
 * it.
 */
#include "support/toy_instance.h"

#include <vector>

#include "support/toy_model.h"

namespace qrorb::test {
namespace {

using kit::Int;

// Must agree with the length of w in the model's own source, because the twin writes that many
// values and derivative columns into the buffers made here.
constexpr Int kScratch = 3;

class Toy : public kit::Instance {
 public:
  using kit::Instance::Instance;

  kit::Sizes sizes() const override {
    kit::Sizes s;
    KAV_TOYNMZ(&s.nvar, &s.neq, &s.nnz);
    return s;
  }
  Int last_position() override {
    const Int first = 1;
    Int next = 0;
    KAV_TOYIDX(&first, &next);
    // The routine gives the next free position: from 1 with six variables it is 7, so the last is
    // 6.
    return next - 1;
  }
  // The toy's variables have no names of their own: V1 .. V6 by their positions.
  std::vector<std::string> labels() override {
    // Called for its side effect: TOY_IDX starts as zeros, and 0 - 1 would index far outside l.
    last_position();
    std::vector<std::string> l(6);
    for (int k = 0; k < 6; ++k) l[static_cast<std::size_t>(TOY_IDX[k] - 1)] = "V" + std::to_string(k + 1);
    return l;
  }
  Int residuals(const double* x, double* f) override {
    Int errors = 0;
    KAV_TOYRES(x, f, &errors);
    return errors;
  }
  Int other_active() const override { return kScratch; }
  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    std::vector<double> w(kScratch), g_w(static_cast<std::size_t>(kScratch * (ldx > 0 ? ldx : 1)));
    Int errors = 0;
    G_KAV_TOYRES(&g_p, x, gx, &ldx, w.data(), g_w.data(), &ldx, f, gf, &ldf, &errors);
    return errors;
  }
  Int jacobian(const double* x, double* f, double* values, const kit::Pattern& p, double* work, Int lwork) override {
    const Int gen_opt[40] = {};
    const kit::Sizes s = sizes();
    const Int unit = kit::message_unit();
    Int errors = 0;
    KAV_TOYJAC(name().data(), &s.nvar, &s.neq, x, f, values, p.row_starts.data(), p.columns.data(), &p.ndir,
               p.dir_map.data(), &p.col_offset, work, &lwork, gen_opt, &unit, &errors,
               static_cast<qr_len>(name().size()));
    return errors;
  }
  bool has_pattern() const override { return true; }
  Int pattern(std::vector<std::pair<Int, Int>>& entries) override {
    const kit::Sizes s = sizes();
    std::vector<Int> rows(static_cast<std::size_t>(s.nnz)), cols(rows.size());
    Int count = 0;
    KAV_TOYSPR(rows.data(), cols.data(), &count);
    entries.clear();
    for (Int k = 0; k < count; ++k)
      entries.emplace_back(rows[static_cast<std::size_t>(k)], cols[static_cast<std::size_t>(k)]);
    return 0;
  }
};

}  // namespace

std::unique_ptr<kit::Instance> make_toy(const kit::Config& config, kit::Int& errors) {
  (void)errors;
  return std::make_unique<Toy>(config);
}

}  // namespace qrorb::test
