// The reverse-Polish interpreter and its stack: the documented examples, the edge cases of its
// codes, random instruction lists against a stack machine written here, the twins of the stack
// routines and the error box of every code.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "models/calculator/calculator_twins.h"
#include "qrorb/calculator.h"
#include "streams/reader_boxes.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

using Row = std::array<qr_int, 3>;

// INSTR with leading dimension ld from rows.
std::vector<qr_int> instr_of(const std::vector<Row>& rows, qr_int ld) {
  std::vector<qr_int> w(static_cast<std::size_t>(3 * ld), 0);
  for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(ld); ++i)
    for (std::size_t c = 0; c < 3; ++c) w[i + c * static_cast<std::size_t>(ld)] = rows[i][c];
  return w;
}

struct Outcome {
  double result;
  qr_int code;
};

Outcome interpret(const std::vector<Row>& rows, const std::vector<double>& x, qr_int n = -1, qr_int ld = 12) {
  const auto w = instr_of(rows, ld);
  if (n < 0) n = static_cast<qr_int>(rows.size());
  Outcome r{-99.0, -9};
  KAV_RPNINTRP(w.data(), &n, x.data(), &r.result, &ld, &r.code);
  return r;
}

const std::vector<double> kX = {6.0, 2.0, 5.0};

TEST(RpnInterpreter, DocumentedExamples) {
  struct Case {
    const char* label;
    std::vector<Row> rows;
    double result;
    qr_int code;
  };
  const Case cases[] = {
      {"subtract", {{4, 1, 2}}, 4.0, 0},
      {"multiply by a pop", {{1, 1, 2}, {5, 0, 3}}, 40.0, 0},
      {"A - B with B popped", {{1, 1, 2}, {4, 3, 0}}, -3.0, 0},
      {"two pops: A on top", {{1, 1, 2}, {1, 2, 3}, {4, 0, 0}}, -1.0, 0},
      {"two left: the bottom value", {{1, 1, 2}, {1, 2, 3}}, 8.0, 1},
      {"pop from the empty stack", {{1, 1, 0}}, 0.0, 3},
      {"divisor popped from the empty stack", {{3, 1, 0}}, 0.0, 4},
      {"divide", {{3, 1, 2}}, 3.0, 0},
      {"change sign of a variable and of a pop", {{2, 3, 0}, {2, 0, 0}}, 5.0, 0},
      {"unknown opcode consumes its operands", {{1, 1, 2}, {9, 0, 3}, {1, 1, 2}}, 8.0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    const Outcome r = interpret(k.rows, kX);
    EXPECT_EQ(r.code, k.code);
    EXPECT_EQ(r.result, k.result);
  }
}

TEST(RpnInterpreter, EdgesOfTheCount) {
  // N = 0 with an all-zero first instruction: it still runs and pops from the empty stack.
  EXPECT_EQ(interpret({{0, 0, 0}}, kX, 0).code, 3);
  EXPECT_EQ(interpret({{4, 1, 2}}, kX, -5).result, 4.0);  // N below 1: instruction 1 alone
  // Eleven pushes of variables: the eleventh overflows.
  const std::vector<Row> eleven(11, Row{1, 1, 2});
  EXPECT_EQ(interpret(eleven, kX).code, 2);
  EXPECT_EQ(interpret(std::vector<Row>(10, Row{1, 1, 2}), kX).code, 1);
  // A divisor of 1e-300 divides; exactly zero does not, and a full stack then overflows.
  const Outcome tiny = interpret({{3, 1, 2}}, {6.0, 1e-300});
  EXPECT_EQ(tiny.code, 0);
  EXPECT_EQ(tiny.result, 6e300);
  EXPECT_EQ(interpret({{3, 1, 2}}, {6.0, 0.0}).code, 4);
  EXPECT_EQ(interpret({{3, 1, 2}}, {6.0, -0.0}).code, 4);
  std::vector<Row> full(10, Row{1, 1, 2});
  full.push_back({3, 1, 3});
  EXPECT_EQ(interpret(full, {1.0, 1.0, 0.0}).code, 2);
}

TEST(RpnInterpreter, NothingReadOutsideItsArrays) {
  // Instructions past LD, LD below 1 and negative operands give code 5 and a zero result.
  EXPECT_EQ(interpret({{1, 1, 2}, {1, 0, 3}, {1, 0, 1}}, kX, 3, 2).code, 5);
  EXPECT_EQ(interpret({{1, 1, 2}}, kX, 1, 0).code, 5);
  const Outcome neg = interpret({{1, 1, 2}, {4, -1, 0}}, kX);
  EXPECT_EQ(neg.code, 5);
  EXPECT_EQ(neg.result, 0.0);
  EXPECT_EQ(interpret({{2, 1, -4}}, kX).code, 0);  // change sign never reads operand B
}

TEST(RpnStack, PushAndPop) {
  double stack[10] = {};
  qr_int depth = 0, ierr = 0;
  for (int i = 1; i <= 10; ++i) {
    const double v = i;
    KAV_PUSHSTK(stack, &depth, &v, &ierr);
  }
  EXPECT_EQ(depth, 10);
  EXPECT_EQ(ierr, 0);
  const double extra = 11.0;
  KAV_PUSHSTK(stack, &depth, &extra, &ierr);
  EXPECT_EQ(ierr, 2);
  EXPECT_EQ(depth, 10);
  EXPECT_EQ(stack[9], 10.0);
  ierr = 0;
  EXPECT_EQ(KAV_POPSTK(stack, &depth, &ierr), 10.0);
  EXPECT_EQ(depth, 9);
  depth = 0;
  EXPECT_EQ(KAV_POPSTK(stack, &depth, &ierr), 0.0);
  EXPECT_EQ(ierr, 3);
  EXPECT_EQ(depth, 0);
  // A depth that is no stack's is refused, nothing read or written.
  depth = -3;
  ierr = 0;
  KAV_PUSHSTK(stack, &depth, &extra, &ierr);
  EXPECT_EQ(ierr, 5);
  depth = 11;
  EXPECT_EQ(KAV_POPSTK(stack, &depth, &ierr), 0.0);
}

TEST(RpnStack, TwinsMoveTheDerivativesWithTheValue) {
  const qr_int g_p = 2, ld = 3;
  double stack[10] = {}, g_stack[30] = {};
  qr_int depth = 0, ierr = 0;
  const double v = 4.0, g_v[3] = {1.5, -2.0, 99.0};
  G_KAV_PUSHSTK(&g_p, stack, g_stack, &ld, &depth, &v, g_v, &ld, &ierr);
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(stack[0], 4.0);
  EXPECT_EQ((std::vector<double>{g_stack[0], g_stack[1], g_stack[2]}), (std::vector<double>{1.5, -2.0, 0.0}));
  double g_out[2] = {7.0, 7.0};
  EXPECT_EQ(G_KAV_POPSTK(&g_p, stack, g_stack, &ld, &depth, &ierr, g_out), 4.0);
  EXPECT_EQ((std::vector<double>{g_out[0], g_out[1]}), (std::vector<double>{1.5, -2.0}));
  EXPECT_EQ(G_KAV_POPSTK(&g_p, stack, g_stack, &ld, &depth, &ierr, g_out), 0.0);
  EXPECT_EQ(ierr, 3);
  EXPECT_EQ((std::vector<double>{g_out[0], g_out[1]}), (std::vector<double>{0.0, 0.0}));
}

// A stack machine of its own: the documented semantics, written independently. The result is
// the bottom slot of the ten, which keeps its last value when it has been popped.
Outcome reference(const std::vector<Row>& rows, const std::vector<double>& x) {
  double slots[10] = {};
  std::size_t depth = 0;
  qr_int code = 0;
  auto var = [&](qr_int k) { return x[static_cast<std::size_t>(k - 1)]; };
  auto pop = [&] {
    if (depth == 0) {
      code = 3;
      return 0.0;
    }
    return slots[--depth];
  };
  auto push = [&](double v) {
    if (depth == 10)
      code = 2;
    else
      slots[depth++] = v;
  };
  for (const Row& r : rows) {
    if (r[0] == 2) {
      push(-(r[1] != 0 ? var(r[1]) : pop()));
    } else {
      const double a = r[1] != 0 ? var(r[1]) : pop();
      const double b = r[2] != 0 ? var(r[2]) : pop();
      if (r[0] == 1) push(b + a);
      if (r[0] == 4) push(a - b);
      if (r[0] == 5) push(b * a);
      if (r[0] == 3) {
        if (b == 0.0) {
          code = 4;
          push(0.0);
        } else {
          push(a / b);
        }
      }
    }
    if (code != 0) return {0.0, code};
  }
  return {slots[0], depth == 1 ? 0 : 1};
}

TEST(RpnInterpreter, RandomListsAgreeWithAStackMachine) {
  std::mt19937_64 rng(4711);
  std::uniform_int_distribution<int> op(1, 6), operand(0, 4), len(1, 14);
  std::uniform_real_distribution<double> val(-3.0, 3.0);
  int codes[6] = {};
  for (int t = 0; t < 3000; ++t) {
    std::vector<Row> rows(static_cast<std::size_t>(len(rng)));
    for (Row& r : rows) r = {op(rng), operand(rng), operand(rng)};
    std::vector<double> x(4);
    for (double& v : x) v = t % 7 == 0 ? std::round(val(rng)) : val(rng);
    const Outcome got = interpret(rows, x, -1, 16), want = reference(rows, x);
    ASSERT_EQ(got.code, want.code) << "list " << t;
    ASSERT_EQ(got.result, want.result) << "list " << t;
    ++codes[got.code];
  }
  for (int c = 0; c <= 4; ++c) EXPECT_GT(codes[c], 0) << "code " << c << " never reached";
}

class MathErrBox : public HostFixture {};

TEST_F(MathErrBox, EveryCode) {
  const char* texts[] = {"Stack Not empty",           "Stack Overflow",     "Pop Requested Stack Empty",
                         "Arithmetic Divide by Zero", "Unknown Error Code", "Unknown Error Code"};
  const qr_int codes[] = {1, 2, 3, 4, 5, -1};
  for (int i = 0; i < 6; ++i) {
    clear(kMessageUnit);
    const std::string name = "CALC1   ";
    KAV_MATHERR(name.data(), nullptr, &kMessageUnit, &codes[i], static_cast<qr_len>(name.size()));
    EXPECT_EQ(messages(),
              error_box({" A fatal error has occurred in the RPN interpreter ", " while executing model \"CALC1\".",
                         std::string(" Error was : \"") + texts[i] + "\"."}));
  }
}

}  // namespace
}  // namespace qrorb::test
