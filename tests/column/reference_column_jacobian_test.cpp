// The reference column's Jacobian at the solution laid out bottom up: the values the same
// whatever the passes or the map. Its passes against central differences at the solution, a start
// state and a perturbed solution are the instance harness's (column_harness_test.cpp).
#include "column/reference_column.h"
#include "column/run_column.h"

namespace qrorb::test {
namespace {

class ReferenceColumnJacobian : public ReferenceColumn {
 protected:
  // The column as a host runs it, laid out like the fixture's (same shape, same variables).
  RunColumn run() {
    RunColumn r;
    reference_shape(r.c);
    r.build(ids, opt);
    EXPECT_EQ(r.p.ierr, 0);
    EXPECT_EQ(r.s.nvar, sizes.nvar);
    EXPECT_EQ(r.s.neq, sizes.neq);
    return r;
  }
};

TEST_F(ReferenceColumnJacobian, ValuesDoNotDependOnThePassesOrTheMap) {
  ASSERT_FALSE(HasFatalFailure());
  RunColumn r = run();
  ASSERT_FALSE(HasFailure());
  auto values = [&](const JacobianPattern& jp, qr_int work_len) {
    std::vector<double> f(static_cast<std::size_t>(r.s.neq)), v(jp.columns.size(), kUntouched),
        w(static_cast<std::size_t>(work_len));
    qr_int ierr = 0;
    r.jacobian(x.data(), f.data(), v.data(), jp, w.data(), work_len, ierr);
    EXPECT_EQ(ierr, 0);
    return v;
  };
  qr_int ncolours = 0;
  const JacobianPattern own = r.one_per_variable(), col = r.coloured(ncolours);
  const std::vector<double> one = values(own, r.need(std::min<qr_int>(r.s.nvar, 100)));
  for (double v : one) EXPECT_NE(v, kUntouched);
  EXPECT_EQ(values(own, r.need(4)), one);
  EXPECT_EQ(values(col, r.need(ncolours)), one);
  EXPECT_EQ(values(col, r.need(3)), one);
}

}  // namespace
}  // namespace qrorb::test
