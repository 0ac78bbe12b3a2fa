// The reaction statement reader on any file: statements read with KAV_PARSEEQ2 until the file
// ends, with the mechanism's tokens and a small field capacity. Invariants: no sanitizer report;
// nothing stored past the capacity (a guard after it); a statement has at least one field; fields
// beyond the capacity are counted in NF and as errors; the line counter only grows.
#include <array>

#include "fuzz_support.h"
#include "qrorb/reactions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrorb::fuzz::quiet_host();
  const qrorb::fuzz::InputFile input(data, size, "CFG");
  if (!input.open) return 0;
  constexpr qr_int kCap = 3;
  constexpr qr_len kTok = 2, kField = 8;
  const char padded[] = ": + * =>";  // ":" "+" "*" "=>", two characters each
  const qr_int toklen[4] = {1, 1, 1, 2}, ntok = 4, unit = qrorb::fuzz::kFileUnit, maxf = kCap;
  qr_int line = 0;
  for (int statement = 0; statement < 1000; ++statement) {
    std::array<qr_int, kCap + 1> codes{};
    std::array<char, (kCap + 1) * kField> fields{};
    codes[kCap] = -77;
    fields[kCap * kField] = '#';
    qr_int nf = -1, ierr = 0;
    const qr_int before = line;
    KAV_PARSEEQ2(&unit, &line, &ntok, padded, toklen, codes.data(), fields.data(), &nf, &maxf, &ierr, kTok, kField);
    FUZZ_CHECK(codes[kCap] == -77 && fields[kCap * kField] == '#');
    FUZZ_CHECK(line > before);
    FUZZ_CHECK(nf >= 0);
    if (ierr > (nf > kCap ? nf - kCap : 0)) break;  // the end of the file: one error more
    FUZZ_CHECK(nf >= 1);
    FUZZ_CHECK(ierr == (nf > kCap ? nf - kCap : 0));
    for (qr_int k = 0; k < std::min(nf, kCap); ++k)
      FUZZ_CHECK(codes[static_cast<std::size_t>(k)] >= 0 && codes[static_cast<std::size_t>(k)] <= 4);
  }
  return 0;
}
