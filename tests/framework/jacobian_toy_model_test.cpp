// A small model written the way every model of the library is: a residual template on its
// scalar type, a twin entry point that runs it on the forward-mode type, and a JAC entry point
// of a few lines over the shared pass protocol. The Jacobian checker proves it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/arena.h"
#include "framework/guarded.h"
#include "framework/jacobian_passes.h"
#include "framework/twin.h"
#include "support/host_fixture.h"
#include "support/jacobian_checker.h"

namespace {

using qrorb::ad::Fwd;
using qrorb::jac::Int;
using qrorb::test::JacobianModel;
using qrorb::test::JacobianPattern;

constexpr Int kVars = 6, kRows = 5, kScratch = 3;

// The toy's equations, with an active scratch array w the twin also differentiates.
template <class T>
void toy_residual(const T* x, T* w, T* f, Int& errors) {
  using std::exp;
  using std::log;
  if (qrorb::ad::value(x[5]) <= 0.0) ++errors;  // log of a non-positive value: counted, as a model would
  w[0] = x[0] * x[1];
  w[1] = exp(x[2] / 4.0);
  w[2] = qrorb::guarded::dsqrt(x[3] - x[4]);
  f[0] = w[0] + 2.0 * x[5];
  f[1] = w[1] * x[0] - 3.0;
  f[2] = w[2] + log(x[5]);
  f[3] = x[1] * x[1] - x[3] / x[1];
  f[4] = 1.5;  // a row with no entries
}

void toy_res(const double* x, double* f, Int* errors) {
  double w[kScratch];
  toy_residual(x, w, f, *errors);
}

// G_ twin: g_p_, then (x, g_x, ld), (w, g_w, ld), (f, g_f, ld), errors.
void g_toy_res(Int g_p, const double* x, const double* g_x, Int ldx, double* w, double* g_w, Int ldw, double* f,
               double* g_f, Int ldf, Int* errors) {
  qrorb::twin::run(g_p, [&] {
    qrorb::twin::Frame frame;
    const auto xf = frame.in(x, g_x, ldx, kVars);
    const auto wf = frame.zeros(kScratch), ff = frame.zeros(kRows);
    toy_residual(xf.data(), wf.data(), ff.data(), *errors);
    qrorb::twin::out(wf, w, g_w, ldw);
    qrorb::twin::out(ff, f, g_f, ldf);
  });
}

// The JAC entry point as a model exports it: the standard arguments, then the model's own
// (here its GEN_OPT), then the message unit, the error counter and the model name's length.
void KAV_TOYJAC(const char* name, const Int* nvar, const Int* m, const double* x, double* f, double* values,
                const Int* ia, const Int* ja, const Int* ndir, const Int* map, const Int* offset, double* work,
                const Int* work_len, const Int* gen_opt, const Int* unit, Int* errors, Int name_len) {
  static const Int kOthers[] = {kScratch};
  static double w[kScratch];
  const auto call = qrorb::jac::standard_call(name, name_len, nvar, m, x, f, values, ia, ja, ndir, map, offset, work,
                                              work_len, gen_opt, unit, errors, kOthers);
  qrorb::jac::run_passes(call, [&](const qrorb::jac::Pass& p) {
    g_toy_res(p.width, x, p.seed, p.ld, w, p.other(0), p.ld, f, p.residuals, p.ld, errors);
  });
}

JacobianModel toy_model() {
  JacobianModel m;
  m.nvar = kVars;
  m.nrows = kRows;
  m.residual = [](const std::vector<double>& x, std::vector<double>& f, std::int64_t& e) {
    toy_res(x.data(), f.data(), &e);
  };
  m.jacobian = [](const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
                  const JacobianPattern& p, std::vector<double>& work, std::int64_t& e) {
    const Int gen_opt[40] = {};
    const Int nvar = kVars, m = kRows, work_len = static_cast<Int>(work.size()), unit = qrorb::test::kMessageUnit;
    KAV_TOYJAC("TOY", &nvar, &m, x.data(), f.data(), values.data(), p.row_starts.data(), p.columns.data(), &p.ndir,
               p.dir_map.data(), &p.col_offset, work.data(), &work_len, gen_opt, &unit, &e, 3);
  };
  return m;
}

// Rows by model variable: 1 {1,2,6}, 2 {1,3}, 3 {4,5,6}, 4 {2,4}, 5 {}.
const std::vector<std::vector<Int>> kToyRows = {{1, 2, 6}, {1, 3}, {4, 5, 6}, {2, 4}, {}};

class ToyModel : public qrorb::test::HostFixture {};

TEST_F(ToyModel, SharedDirectionsAndADirectionZeroOverSeveralPasses) {
  // Variables 1 and 5, and 3 and 4, are structurally orthogonal and share a direction;
  // variable 6 has direction 0: its entries are left alone.
  const auto pattern = JacobianPattern::from_rows(kToyRows, {1, 2, 3, 3, 1, 0}, 3, 40);
  const std::vector<double> x = {1.2, 0.8, 0.5, 2.0, 0.7, 1.9};
  for (Int passes_room : {3, 2, 1}) {  // room for 1, 2 or 3 directions per pass
    qrorb::test::CheckOptions o;
    o.work_len = passes_room * (kVars + kRows + kScratch);
    EXPECT_TRUE(qrorb::test::jacobian_matches(toy_model(), pattern, x, o)) << "room " << passes_room;
  }
  EXPECT_EQ(messages(), "");
}

TEST_F(ToyModel, EveryVariableItsOwnDirection) {
  const auto pattern = JacobianPattern::from_rows(kToyRows, {1, 2, 3, 4, 5, 6}, 6);
  // The guarded square root on both sides of zero.
  for (const auto& x : {std::vector<double>{1.2, 0.8, 0.5, 2.0, 0.7, 1.9}, std::vector<double>{-0.3, 2.5, -1.0, 0.2, 1.1, 0.4}}) {
    qrorb::test::CheckOptions o;
    o.other_active = kScratch;
    EXPECT_TRUE(qrorb::test::jacobian_matches(toy_model(), pattern, x, o));
  }
}

// The checker itself must catch a wrong pattern and a wrong colouring.
TEST_F(ToyModel, CheckerRejectsAMissingEntryAndAClashingDirection) {
  const std::vector<double> x = {1.2, 0.8, 0.5, 2.0, 0.7, 1.9};
  auto missing = kToyRows;
  missing[0] = {1, 6};  // row 1 depends on variable 2 too
  EXPECT_FALSE(qrorb::test::jacobian_matches(toy_model(), JacobianPattern::from_rows(missing, {1, 2, 3, 4, 5, 6}, 6),
                                             x, {}));
  // Variables 1 and 2 both appear in row 1: one direction for both sums their derivatives.
  qrorb::test::CheckOptions o;
  o.other_active = kScratch;
  EXPECT_FALSE(qrorb::test::jacobian_matches(toy_model(), JacobianPattern::from_rows(kToyRows, {1, 1, 2, 3, 4, 5}, 5),
                                             x, o));
}

}  // namespace
