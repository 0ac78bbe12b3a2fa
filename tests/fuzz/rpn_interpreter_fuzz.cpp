// The calculator's reverse-Polish interpreter on instruction lists made from the input: the
// leading dimension, the count N, five variables and the instructions (opcodes 0 to 6, operands
// -1 to 5) from its bytes. Invariants: no sanitizer report; the list and the variables are read
// within their arrays (guards intact); the code lies within 0..5, 5 only for a list that reaches
// past its leading dimension or has a negative operand; the twin gives the same code and, with
// code 0, the same result bit for bit (after any other code a zero result and derivative).
#include <cmath>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "models/calculator/calculator_twins.h"
#include "qrorb/calculator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  const qr_int ld = 1 + data[0] % 16, n = static_cast<qr_int>(data[1] % 24) - 2;
  std::vector<double> x(6, -7.125e101);  // five variables and a guard
  for (int k = 0; k < 5; ++k)
    x[static_cast<std::size_t>(k)] = static_cast<double>(static_cast<int>(data[2 + k]) - 128) / 16.0;
  qrorb::fuzz::Guarded instr(3 * ld);
  for (qr_int w = 0; w < 3 * ld; ++w) instr.data()[w] = 0;
  bool outside = false;
  const std::size_t rows = (size - 7) / 3;
  for (std::size_t i = 0; i < rows && static_cast<qr_int>(i) < ld; ++i)
    for (int c = 0; c < 3; ++c) {
      const std::uint8_t b = data[7 + 3 * i + static_cast<std::size_t>(c)];
      const qr_int v = c == 0 ? b % 7 : static_cast<qr_int>(b % 7) - 1;
      instr.data()[static_cast<qr_int>(i) + c * ld] = v;
    }
  for (qr_int i = 1; i <= std::max<qr_int>(std::min(n, ld), 1); ++i)
    if (instr.data()[i - 1 + ld] < 0 || (instr.data()[i - 1] != 2 && instr.data()[i - 1 + 2 * ld] < 0))
      outside = true;
  double result = 0.0;
  qr_int code = -1;
  KAV_RPNINTRP(instr.data(), &n, x.data(), &result, &ld, &code);
  FUZZ_CHECK(instr.intact() && x[5] == -7.125e101);
  FUZZ_CHECK(code >= 0 && code <= 5);
  if (code == 5) FUZZ_CHECK(outside || n > ld);
  // The twin along one direction that moves every variable by 1.
  const qr_int g_p = 1, one = 1;
  std::vector<double> gx(5, 1.0);
  double tresult = 0.0, gresult = 0.0;
  qr_int tcode = -1;
  G_KAV_RPNINTRP(&g_p, instr.data(), &n, x.data(), gx.data(), &one, &tresult, &gresult, &one, &ld, &tcode);
  FUZZ_CHECK(tcode == code);
  if (code == 0) {
    FUZZ_CHECK(std::memcmp(&result, &tresult, sizeof(double)) == 0);
  } else {
    FUZZ_CHECK(tresult == 0.0 && gresult == 0.0);
  }
  return 0;
}
