// The initialisation file, read as start-up reads it.
// Invariants: every box on the message unit is an error counted; every default unit the file
// leaves is a unit of the registry; the default pseudo-component methods are built-in methods or
// left as they were.
#include "fuzz_support.h"
#include "qrorb/components.h"
#include "qrorb/units.h"
#include "startup/database.h"
#include "startup/init_file.h"

using namespace qrorb::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quiet_host();
  qrorb::startup::reset_database();
  KAV_EUCBD();
  qr_int methods_before[7];
  for (int m = 0; m < 7; ++m) methods_before[m] = KAV_PSEUMETH.defaults[m];
  std::int64_t errors = 0;
  {
    InputFile input(data, size, "INI");
    FUZZ_CHECK(input.open);
    qrorb::startup::read_init_file(kFileUnit, "FUZZ.INI", kMessageUnit, errors);
  }
  FUZZ_CHECK(errors >= 0);
  FUZZ_CHECK(error_boxes() <= errors);
  for (int w = 1; w < KAV_UNITSDEF_WORDS; ++w) {
    const qr_int unit = KAV_UNITSDEF[w];
    if (unit == 0) continue;
    qr_int unit_class = 0, ierr = 0;
    KAV_EUCCLASS(&unit, &unit_class, &ierr);
    FUZZ_CHECK(ierr == 0 && unit_class >= 1);
  }
  for (int m = 0; m < 7; ++m) {
    const qr_int w = KAV_PSEUMETH.defaults[m];
    FUZZ_CHECK(w == methods_before[m] || (w >= 1 && w <= 4));
  }
  return 0;
}
