// The measurement reader's steps after reading: the largest indexes against the counts, the unit
// names resolved into unit numbers, and blank descriptions and tag names filled in.
#include <string>

#include "framework/box.h"
#include "models/common/text_fields.h"
#include "models/measurement/meas_cfg.h"
#include "qrorb/units.h"

namespace qrorb::measurement {
namespace {

using streams::int_text;

// This reader's INFORMATION banner.
constexpr std::string_view kInformation = "+----------------- INFORMATION --------------------+";

// Puts a line naming the configuration file and a blank line ahead of the caller's lines.
// Suppression is not tested here, so callers test c.suppress first.
void information(streams::ConfigReader& r, qr_int msgunit, const std::vector<std::string>& lines) {
  std::vector<std::string> all = {"  Reading " + r.quoted_model() + " configuration file.", ""};
  all.insert(all.end(), lines.begin(), lines.end());
  box::framed(msgunit, kInformation, all);
}

// Only reports: look_up and resolve_units have set the unit number to 0 before they call it.
void unknown_box(streams::ConfigReader& r, qr_int msgunit, std::string_view name, const char* which, qr_int j) {
  information(r, msgunit,
              {"  Unknown engineering units (" + box::shown(name) + ") specified for",
               std::string("  ") + which + " units " + int_text(j, 3) + ".", "",
               "  User conversion factors will be used."});
}

using models::blank;

// The unit number of a name, tried first with the number held (0 when unknown, with its box).
void look_up(streams::ConfigReader& r, const MeasConfig& c, qr_int msgunit, const TextTable& names, qr_int* numbers,
             const char* which, qr_int j) {
  qr_int err = 0;
  const std::string_view name = names.at(j);
  KAV_EUCINDEX(name.data(), &numbers[j - 1], &err, names.len);
  if (err == 0) return;
  // The 0 is what puts the promised factors to use: meas_rows converts by unit numbers only when
  // both are above 0, so one unknown unit sends the measurement to A and B.
  numbers[j - 1] = 0;
  if (!c.suppress) unknown_box(r, msgunit, name, which, j);
}

}  // namespace

void cross_checks(streams::ConfigReader& r, const MeasConfig& c) {
  auto greater = [&](qr_int largest, const char* what, const char* tail, qr_int count, const char* noun) {
    // An index equal to the count passes. With NM = 3, a largest index of 3 is quiet and 4 opens a
    // box.
    if (largest <= count) return;
    r.reading_box({"  The largest " + std::string(what) + " (" + int_text(largest, 3) + ")" + tail,
                   std::string(noun) + int_text(count, 3) + ")."});
  };
  const char* measurements = "  than the number of measurements (";
  greater(c.max_punit, "plant unit index", " is greater", c.nm, measurements);
  greater(c.max_munit, "model unit index", " is greater", c.nm, measurements);
  greater(c.max_descr, "description index", " is greater", c.nm, measurements);
  // Data source indexes are held against NS, the other indexes against NM. The tail is one blank
  // because the second line already carries "is greater".
  greater(c.max_descr_source, "description data source index", " ", c.ns,
          "  is greater than the number of data sources (");
  greater(c.max_tag, "tagname index", " is greater", c.nm, measurements);
  greater(c.max_tag_source, "tagname data source index", " ", c.ns, "  is greater than the number of data sources (");
  const char* greater_than = "  greater than the number of measurements (";
  greater(c.max_a, "conversion factor A index", " is", c.nm, greater_than);
  greater(c.max_b, "conversion factor B index", " is", c.nm, greater_than);
  greater(c.max_we, "weighted error index", " is", c.nm, greater_than);
}

// The const on c freezes only its pointers and counts: the unit numbers and the MUNIT text they
// point at are rewritten in place.
void resolve_units(streams::ConfigReader& r, const MeasConfig& c, qr_int msgunit) {
  // NM comes from the file and can exceed the room in the tables, so the walk also stops at C: NM
  // = 5 with C = 3 resolves measurements 1 to 3.
  for (qr_int j = 1; j <= c.nm && j <= c.capacity; ++j) {
    const bool plant = !blank(c.punit.at(j)), model = !blank(c.munit.at(j));
    // One name alone gives no pair to convert between, so neither unit number is looked up. This
    // holds with messages suppressed too, where only the box is left out.
    if (plant != model) {
      if (!c.suppress)
        information(r, msgunit,
                    {"  Only one engineering unit has been specified for ", "  measurement " + int_text(j, 3) + ".",
                     "", "  User conversion factors will be used."});
      continue;
    }
    // The two flags are equal here, so this passes over a measurement with no unit named, without
    // a message.
    if (!plant) continue;
    // Only the first four characters count, in capitals, so SYSTEM matches as well. This must come
    // before the look-ups below, which would take the word for a unit's name.
    if (c.munit.at(j).substr(0, 4) == "SYST") {
      // The internal unit of the plant unit's class, named in MUNIT.
      qr_int err = 0;
      KAV_EUCDEF(c.punit.at(j).data(), c.munit.data + (j - 1) * c.munit.len, &c.midx[j - 1], &err, c.punit.len,
                 c.munit.len);
      // Without a class there is no internal unit either: the number goes to 0, the SYST word is
      // taken out of MUNIT, and the plant unit is not looked up again.
      if (err != 0) {
        c.midx[j - 1] = 0;
        c.munit.set(j, "");
        if (!c.suppress) unknown_box(r, msgunit, c.punit.at(j), "plant", j);
        continue;
      }
      if (c.pidx[j - 1] != 0) look_up(r, c, msgunit, c.punit, c.pidx, "plant", j);
      continue;
    }
    // A number already 0 is left at 0 without a box, which keeps the measurement on its factors;
    // the -999 an instance fills in is looked up. The two sides are tested separately.
    if (c.pidx[j - 1] != 0) look_up(r, c, msgunit, c.punit, c.pidx, "plant", j);
    if (c.midx[j - 1] != 0) look_up(r, c, msgunit, c.munit, c.midx, "model", j);
  }
}

void default_texts(const MeasConfig& c) {
  const qr_int nm = c.nm, ns = c.ns;
  // Entries run over the measurements first, then the sources: with NM = 3, measurement 2 of
  // source 2 is entry 2 + 1 * 3 = 5.
  auto at = [&](qr_int j, qr_int k) { return j + (k - 1) * nm; };
  for (qr_int j = 1; j <= nm; ++j) {
    for (qr_int k = 1; k <= ns && at(j, k) <= c.capacity; ++k) {
      if (!c.descriptions.blank(at(j, k))) continue;
      // Source 1 comes first in this loop and is filled below when blank, so a later source never
      // copies a blank description.
      if (k > 1) {
        c.descriptions.set(at(j, k), c.descriptions.at(at(j, 1)));
        continue;
      }
      // Measurement 12 becomes "Measurement 12"; from 10000 on the number is replaced by four
      // stars, which keeps the text at 16 characters or fewer.
      c.descriptions.set(at(j, 1), "Measurement " + (j > 9999 ? std::string("****") : std::to_string(j)));
    }
    if (c.tagnames.blank(at(j, 1)))
      for (qr_int k = 2; k <= ns && at(j, k) <= c.capacity; ++k)
        if (!c.tagnames.blank(at(j, k))) {
          // The first source from 2 up with a tag lends it to source 1. With NM = 2, NS = 3 and
          // only entry 5 filled (measurement 1, source 3), entry 1 takes it here and entry 3
          // below.
          c.tagnames.set(at(j, 1), c.tagnames.at(at(j, k)));
          break;
        }
    // No source has a tag: unlike a description, none is made up and the entries stay blank.
    if (c.tagnames.blank(at(j, 1))) continue;
    for (qr_int k = 2; k <= ns && at(j, k) <= c.capacity; ++k)
      if (c.tagnames.blank(at(j, k))) c.tagnames.set(at(j, k), c.tagnames.at(at(j, 1)));
  }
}

}  // namespace qrorb::measurement
