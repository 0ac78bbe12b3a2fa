// The number readers: text to a real or an integer, and the comma-separated lists of reals and of
// integers a configuration statement gives (running on over continuation lines).
// Invariants: a list never holds more values than its capacity, the places beyond the count stay
// zero, nothing is written past the capacity, and the position and line only move forward.
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "qrorb/framework.h"

using namespace qrorb::fuzz;

namespace {

template <class T, class Reader>
void read_list(const std::uint8_t* data, std::size_t size, qr_int capacity, Reader reader) {
  InputFile input(data, size, "CFG");
  FUZZ_CHECK(input.open);
  const qr_int unit = kFileUnit, nwords = 4;
  qr_int line = 0, ierr = 0;
  char words[4 * 4], text[80];
  qr_logical eof = 0;
  qr_int vf, vl, pf, pl, kf, ke, len;
  KAV_KEYWORD(&unit, &nwords, words, &eof, text, &vf, &vl, &pf, &pl, &kf, &ke, &len, &line, &ierr, 4, 80);
  if ((eof & 1) != 0 || vl < vf) return;
  T values[9];
  for (T& v : values) v = T(7);
  const T sentinel = values[capacity];
  qr_int count = -1;
  const qr_int line_before = line;
  reader(&unit, text, &len, &line, &vf, &vl, values, &count, &capacity, &ierr, 80);
  FUZZ_CHECK(count >= 0 && count <= capacity);
  for (qr_int i = count; i < capacity; ++i) FUZZ_CHECK(values[i] == T(0));
  FUZZ_CHECK(values[capacity] == sentinel);
  FUZZ_CHECK(line >= line_before);
  FUZZ_CHECK(len >= 0 && len <= 80);
  FUZZ_CHECK(ierr >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  quiet_host();
  // The whole input as one text field.
  const char* text = reinterpret_cast<const char*>(data);
  const auto len = static_cast<qr_len>(size);
  (void)KAV_ATOD(text, len);
  (void)KAV_ATOI(text, len);
  const qr_int capacity = 1 + data[0] % 8;
  read_list<double>(data + 1, size - 1, capacity, KAV_READDBLE);
  read_list<qr_int>(data + 1, size - 1, capacity, KAV_READINT);
  return 0;
}
