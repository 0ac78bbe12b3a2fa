// Unit names: the look-up of a name, and a conversion between two named units with its twin.
// Invariants: a name is either found (a unit number with a class, no error) or not (0 and one
// error); the name of a found unit looks up to the same unit; the twin's value of a conversion
// is the base routine's, bit for bit.
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "qrorb/units.h"

using namespace qrorb::fuzz;

namespace {

qr_int look_up(const std::string& name, qr_int& ierr) {
  qr_int unit = -1;
  KAV_EUCINDEX(name.data(), &unit, &ierr, static_cast<qr_len>(name.size()));
  return unit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quiet_host();
  const std::string all(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = all.find('\n');
  const std::string from = all.substr(0, cut), to = cut == std::string::npos ? from : all.substr(cut + 1);

  for (const std::string& name : {from, to}) {
    qr_int ierr = 0;
    const qr_int unit = look_up(name, ierr);
    FUZZ_CHECK((unit == 0 && ierr == 1) || (unit > 0 && ierr == 0));
    if (unit == 0) continue;
    qr_int unit_class = -1;
    KAV_EUCCLASS(&unit, &unit_class, &ierr);
    FUZZ_CHECK(ierr == 0 && unit_class >= 1);
    char shown[64 + 1];
    shown[64] = '#';
    KAV_EUCUNIT(&unit, shown, &ierr, 64);
    FUZZ_CHECK(ierr == 0 && shown[64] == '#');
    FUZZ_CHECK(look_up(std::string(shown, 64), ierr) == unit);
  }

  // The conversion and its twin along one direction.
  qr_int a = 0, b = 0, ga = 0, gb = 0, ierr = 0, gierr = 0;
  const double in = 1.5, g_in = 1.0;
  double out = 0.0, g_out_value = 0.0, g_out = 0.0;
  const qr_int g_p = 1, ld = 1;
  const auto la = static_cast<qr_len>(from.size()), lb = static_cast<qr_len>(to.size());
  KAV_EUC(from.data(), to.data(), &a, &b, &in, &out, &ierr, la, lb);
  G_KAV_EUC(&g_p, from.data(), to.data(), &ga, &gb, &in, &g_in, &ld, &g_out_value, &g_out, &ld, &gierr, la, lb);
  FUZZ_CHECK(ierr == gierr && a == ga && b == gb);
  FUZZ_CHECK(std::memcmp(&out, &g_out_value, sizeof out) == 0 || (std::isnan(out) && std::isnan(g_out_value)));
  return 0;
}
