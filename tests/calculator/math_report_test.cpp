// The calculator's report against golden text: every formula block, the interpreted block, the
// connection summary and the NONE format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/math_config.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

struct Op {
  const char* type;
  std::vector<double> operands;
  double result;
};

class MathReportTest : public HostFixture {
 protected:
  // Reads the file, then reports the state on the report unit.
  std::string report(const std::string& file, const std::vector<double>& x, MathLimits lim = {}, qr_int errors = 0) {
    MathConfig c(lim);
    c.read(write_config("CALC1", file), "CALC1");
    EXPECT_EQ(c.ierr, errors) << messages();
    EXPECT_EQ(c.nvar, static_cast<qr_int>(x.size()));
    const std::string name = "CALC1";
    const qr_int unit = kReportUnit;
    // The descriptions exactly as long as the reader's limits make them.
    const std::string vardesc = c.vardesc.substr(0, static_cast<std::size_t>(lim.maxops * lim.maxvars * 30));
    KAV_MATHRPT(name.data(), c.title.data(), c.repfmt.data(), x.data(), &c.nops, c.nopvar.data(), c.optype.data(),
                &c.nconn, c.conn.data(), vardesc.data(), c.resdesc.data(), c.opdesc.data(), nullptr, nullptr,
                &c.lim.maxops, &c.lim.maxvars, nullptr, nullptr, &unit, nullptr, static_cast<qr_len>(name.size()),
                static_cast<qr_len>(c.title.size()), static_cast<qr_len>(c.repfmt.size()));
    return captured(kReportUnit);
  }
};

TEST_F(MathReportTest, EveryFormulaBlockAndTheConnections) {
  const Op ops[] = {
      {"SUM", {1, 2}, 3},      {"SIG", {2}, -2},          {"RATIO", {6, 3}, 2},
      {"RATIO", {6, 1, 2}, 2}, {"DIF", {5, 2}, 3},        {"PRODUCT", {2, 3}, 6},
      {"AVG", {1, 3}, 2},      {"AVG", {1, 2, 3}, 2},     {"POWER", {2, 3}, 8},
      {"SQUARE", {3}, 9},      {"SQRT", {9}, 3},          {"INVERSE", {4}, 0.25},
      {"LOG10", {100}, 2},     {"ALOG", {2}, 100},        {"LN", {1}, 0},
      {"EXP", {0}, 1},         {"RSQ", {-3}, -9},         {"PCT", {1, 4}, 25},
      {"PCT", {1, 2, 2}, 25},  {"GEO", {2, 8}, 4},        {"GEO", {1, 2, 4}, 2},
      {"POL", {1, 2, 3}, 7},   {"POL", {1, 2, 3, 2}, 17},
  };
  std::string file =
      "TITLE = Every formula\nUSER 1 DESCRIPTION = Total\nOPERATION 1 VARIABLE 2 DESCRIPTION = Second\n";
  std::vector<double> x;
  int n = 0;
  for (const Op& op : ops) {
    const std::string i = std::to_string(++n);
    file += "OPERATION " + i + " = " + op.type + "\nNUMBER OF OPERATION " + i +
            " VARIABLES = " + std::to_string(op.operands.size()) + "\n";
    x.insert(x.end(), op.operands.begin(), op.operands.end());
    x.push_back(op.result);
  }
  // The result of operation 1 into operand 1 of operation 2, and of 10 into 1 of 11.
  x[3] = 3;
  file += "OPERATION 2 VARIABLE 1 = RESULT 1\nOPERATION 11 VARIABLE 1 = RESULT 10\n";
  expect_golden_file("calculator/golden/math_report.txt", report(file, x, MathLimits{30, 5, 4, 6}));
}

TEST_F(MathReportTest, InterpretedBlock) {
  expect_golden_file(
      "calculator/golden/math_report_interpreted.txt",
      report("OPERATION DESCRIPTION = Flow times ratio\nNUMBER OF VARIABLES = 3\nSUM = 1, 2\nMUL = 0, 3\n",
             {6, 2, 5, 40}));
}

TEST_F(MathReportTest, OperandsPastMaxvarsHaveNoDescription) {
  // The count box keeps the count of 7 with MAXVARS 5: the report shows all seven values, and
  // only the five stored descriptions.
  const std::string out = report("OPERATION = SUM\nNUMBER OF VARIABLES = 7\n", {1, 2, 3, 4, 5, 6, 7, 28}, {}, 1);
  EXPECT_NE(out.find(") - Oper 1 Var 5\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Variable ( 6) = (  6.0000    ) -  \n"), std::string::npos) << out;
  EXPECT_NE(out.find("Variable ( 7) = (  7.0000    ) -  \n"), std::string::npos) << out;
}

TEST_F(MathReportTest, FormatNoneWritesNothing) {
  EXPECT_EQ(report("OPERATION = SUM\nREPORT FORMAT = NONE\n", {1, 1}), "");
}

}  // namespace
}  // namespace qrorb::test
