// Pseudo-component method settings: a keyword and a value read (or a setting printed) as the
// initialisation file and a host give them.
// Invariants: at most the word of the property read changes, to a built-in method (no user
// routine is linked, so no user method exists); a method read prints under a name that reads
// back to the same method; every box is an error counted.
#include <string>

#include "fuzz_support.h"
#include "qrorb/components.h"

using namespace qrorb::fuzz;

namespace {

qr_int setting(qr_int option, std::string& keyword, qr_int& code, std::string& value, qr_int* methods) {
  qr_int passed = 0, ierr = 0;
  keyword += '#';
  value += '#';
  KAV_PSEUDOP(&option, &passed, keyword.data(), &code, value.data(), methods, &ierr,
              static_cast<qr_len>(keyword.size() - 1), static_cast<qr_len>(value.size() - 1));
  FUZZ_CHECK(keyword.back() == '#' && value.back() == '#');
  keyword.pop_back();
  value.pop_back();
  return ierr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  quiet_host();
  const qr_int option = data[0] % 4;  // 3 is an invalid in/out option
  qr_int code = static_cast<qr_int>(data[1] % 10) - 1;
  const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::size_t cut = rest.find('=');
  std::string keyword = rest.substr(0, cut), value = cut == std::string::npos ? "" : rest.substr(cut + 1);

  const qr_int before[7] = {2, 2, 2, 1, 2, 0, 1};
  qr_int methods[7];
  for (int m = 0; m < 7; ++m) methods[m] = before[m];
  const qr_int ierr = setting(option, keyword, code, value, methods);
  FUZZ_CHECK(ierr >= 0 && error_boxes() <= ierr);
  int changed = -1;
  for (int m = 0; m < 7; ++m)
    if (methods[m] != before[m]) {
      FUZZ_CHECK(changed == -1 && option != 1);
      changed = m;
    }
  if (changed < 0) return 0;
  FUZZ_CHECK(changed == code - 1 && methods[changed] >= 1 && methods[changed] <= 4);

  // Printed, the method's name reads back to the same word.
  static const char* const kKeywords[7] = {"CRIT TEMP METH",         "CRIT PRES METH", "CRIT COMP METH",
                                           "MOLE WEIG METH",         "ACEN FACT METH", "SPEC GRAV METH",
                                           "IDEA GAS HEAT CAPA METH"};
  std::string label = kKeywords[changed], name(40, ' ');
  label.resize(40, ' ');
  qr_int print_code = 0;
  FUZZ_CHECK(setting(1, label, print_code, name, methods) == 0);
  qr_int again[7] = {2, 2, 2, 1, 2, 0, 1};
  qr_int read_code = changed + 1;
  FUZZ_CHECK(setting(2, label, read_code, name, again) == 0);
  FUZZ_CHECK(again[changed] == methods[changed]);
  return 0;
}
