// Property-option keywords: one option stored from a keyword and a value, as a model's
// configuration or the host gives it, then printed.
// Invariants: the option code found is one of the table's or 0, nothing is written beyond the
// option words, the printed label and value stay within their fields, and every box is an error
// counted.
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "qrorb/thermo.h"

using namespace qrorb::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  quiet_host();
  const qr_int io = data[0] % 2 == 0 ? 0 : 2;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t cut = rest.find('=');
  std::string keyword = rest.substr(0, cut), value = cut == std::string::npos ? "" : rest.substr(cut + 1);
  keyword.resize(std::max<std::size_t>(keyword.size(), 1), ' ');
  value.resize(std::max<std::size_t>(value.size(), 1), ' ');

  qr_int opt[KAV_THERMO_OPT_WORDS + 4];
  for (qr_int& w : opt) w = -7;
  qr_int code = 0, ierr = 0;
  const std::string model = "FUZZ";
  KAV_THERMOP(model.data(), &io, keyword.data(), &code, value.data(), opt, &ierr, 4,
              static_cast<qr_len>(keyword.size()), static_cast<qr_len>(value.size()));
  for (int w = KAV_THERMO_OPT_WORDS; w < KAV_THERMO_OPT_WORDS + 4; ++w) FUZZ_CHECK(opt[w] == -7);
  FUZZ_CHECK(code >= -1 && code <= KAV_THERMO_OPT_WORDS);

  if (code >= 1) {
    char label[40 + 1], shown[40 + 1];
    label[40] = shown[40] = '#';
    const qr_int print = 1;
    KAV_THERMOP(model.data(), &print, label, &code, shown, opt, &ierr, 4, 40, 40);
    FUZZ_CHECK(label[40] == '#' && shown[40] == '#');
    for (int w = KAV_THERMO_OPT_WORDS; w < KAV_THERMO_OPT_WORDS + 4; ++w) FUZZ_CHECK(opt[w] == -7);
  }
  FUZZ_CHECK(error_boxes() <= ierr);
  return 0;
}
