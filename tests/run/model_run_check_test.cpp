// model run's Jacobian check says which rows are NaN or infinite instead of reporting agreement
// over them: a calculator's natural log of -1 is a NaN row (its differences too), and the ratio
// beside it is compared as before.
#include <gtest/gtest.h>

#include <string>

#include "run/run_host.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class ModelRunCheck : public HostFixture {
 protected:
  HostRun calculator(const std::string& ln_operand) {
    write_file("C1.CFG",
               "MODEL TYPE = MATH\nOPERATION 1 = RATIO\nNUMBER OF OPERATION 1 VARIABLES = 2\n"
               "OPERATION 2 = LN\nNUMBER OF OPERATION 2 VARIABLES = 1\n");
    return run_host(write_file("calc.case", "start\nmodel MATH C1 FOLDER .\nmodel value OP1.V1 1\n"
                                            "model value OP1.V2 2\nmodel value OP1.RESULT 0.5\n"
                                            "model value OP2.V1 " +
                                                ln_operand + "\nmodel value OP2.RESULT 1\nmodel run\n"),
                    dir());
  }
};

TEST_F(ModelRunCheck, RowsNotFiniteAreNamed) {
  const HostRun r = calculator("-1");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("  jacobian: rows not finite (NaN or infinite), no gap measured on them: residuals 2; "
                       "central differences 2\n"
                       "  jacobian: largest relative gap to central differences on the other rows below 1e-06\n"),
            std::string::npos)
      << r.out;
}

TEST_F(ModelRunCheck, FiniteRowsAreComparedAsBefore) {
  const HostRun r = calculator("2");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("not finite"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  jacobian: largest relative gap to central differences below 1e-06\n"), std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace qrorb::test
