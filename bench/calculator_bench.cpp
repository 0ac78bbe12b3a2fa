// The calculator's Jacobian: KAV_MATHJAC (its residual twin in coloured column passes) against the
// central differences of its residuals that it replaces, for fifty typed operations over every
// code tied by connections, and for one interpreted expression of thirty instructions. Each
// BM_...Jacobian reports jac_over_differences, the time of one JAC over the time of the 2 NVAR
// residual calls of central differences.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "instance_bench.h"
#include "stream_bench_host.h"

namespace {

// The configuration files of both instances, in a folder of this process.
std::string bench_folder() {
  static const std::string folder = [] {
    const auto dir = std::filesystem::temp_directory_path() / "qrorb-calculator-bench";
    std::filesystem::create_directories(dir);
    // Fifty typed operations cycling through every code; each operation from the fifth on takes
    // the result of the one four before it as its first operand.
    const char* types[] = {"SUM", "SIG",   "RATIO", "DIF", "PRODUCT", "AVG", "POWER", "SQUARE", "SQRT",
                           "INV", "LOG10", "ALOG",  "LN",  "EXP",     "RSQ", "PCT",   "GEO",    "POLY"};
    const int operands[] = {3, 1, 3, 3, 3, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4};
    std::ofstream typed(dir / "TYPED.CFG");
    for (int i = 1; i <= 50; ++i) {
      const int t = (i - 1) % 18;
      typed << "OPERATION " << i << " = " << types[t] << "\nNUMBER OF OPERATION " << i
            << " VARIABLES = " << operands[t] << "\n";
      if (i > 4) typed << "OPERATION " << i << " VARIABLE 1 = RESULT " << i - 4 << "\n";
    }
    // Thirty instructions over eight variables, every opcode, the stack up to four deep.
    std::ofstream rpn(dir / "RPN.CFG");
    rpn << "NUMBER OF VARIABLES = 8\nSUM = 1, 2\n";
    for (int k = 0; k < 29; ++k) {
      const int v = 1 + k % 8;
      switch (k % 6) {
        case 0: rpn << "MUL = 0, " << v << "\n"; break;
        case 1: rpn << "SUM = " << v << ", " << 1 + (k + 3) % 8 << "\n"; break;
        case 2: rpn << "DIV = 0, 0\n"; break;
        case 3: rpn << "DIF = 0, " << v << "\n"; break;
        case 4: rpn << "SIG = 0\n"; break;
        default: rpn << "SUM = 0, " << v << "\n"; break;
      }
    }
    return dir.string();
  }();
  return folder;
}

qrorb::bench::InstanceBench make(const std::string& name) {
  qrorb::bench::start_bench_host({});
  return qrorb::bench::InstanceBench(
      {"MATH", name, bench_folder(), qrorb::kit::Options::parse({"MAXOPS=60", "MAXCONN=60", "MAXINSTR=40"})});
}

qrorb::bench::InstanceBench make_typed() { return make("TYPED"); }
qrorb::bench::InstanceBench make_interpreted() { return make("RPN"); }

}  // namespace

QRORB_INSTANCE_BENCHMARKS(CalculatorTyped, make_typed)
QRORB_INSTANCE_BENCHMARKS(CalculatorInterpreted, make_interpreted)

BENCHMARK_MAIN();
