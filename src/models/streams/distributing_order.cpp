/*
 * Reports a distributing range whose ends are reversed, naming both components in one boxed
 * message through the configuration reader.
 */
#include "models/streams/distributing_order.h"

#include <string>
#include <string_view>

#include "framework/box.h"
#include "qrorb/components.h"
#include "qrorb/option_words.h"

namespace qrorb::streams {
namespace {

// The quoted name of the component at a place of the list.
std::string quoted_component(const qr_int* comps, qr_int place) {
  char name[KAV_NAME_LEN];
  const qr_int one = 1;
  qr_int err = 0;
  KAV_COMPNAME(&one, &comps[place - 1], name, &err, sizeof name);
  // A failed name lookup is quoted as an empty name, so the message still appears.
  return box::quoted(err == 0 ? std::string_view(name, sizeof name) : std::string_view());
}

}  // namespace

void check_distributing_order(ConfigReader& r, const qr_int* thermo_opt, const qr_int* comps, qr_int nc) {
  const qr_int first = thermo_opt[THERMO_OPT_DIST_FIRST - 1], last = thermo_opt[THERMO_OPT_DIST_LAST - 1];
  // Past this test 1 <= last < first <= nc, so both places can index comps; first = 3, last = 2 of
  // 4 is reported.
  if (first <= last || first < 1 || first > nc || last < 1) return;
  r.reading_box({"  First distributing component " + quoted_component(comps, first),
                 "  follows the last distributing component " + quoted_component(comps, last) + "."});
}

}  // namespace qrorb::streams
