// KAV_SPCIDX and KAV_SPCIDX2: the position of a special species, named by its formula, in a
// component list, through the special-component slots of the component database.
#include <string_view>

#include "qrorb/components.h"
#include "qrorb/props.h"
#include "qrorb/species_lookup.h"
#include "qrorb_common/text_field.h"

namespace {

// The database index of a species word compared as written (upper case, no other
// normalisation); 0 for water, -2 for a word not known.
constexpr qr_int kWater = 0, kUnknown = -2;
qr_int species_index(std::string_view word) {
  struct Entry {
    std::string_view formula;
    int slot;
  };
  static constexpr Entry kTable[] = {{"H2", KAV_SLOT_H2},   {"N2", KAV_SLOT_N2},  {"CO", KAV_SLOT_CO},
                                     {"O2", KAV_SLOT_O2},   {"AR", KAV_SLOT_AR},  {"H2S", KAV_SLOT_H2S},
                                     {"CH4", KAV_SLOT_CH4}, {"CO2", KAV_SLOT_CO2}};
  if (word == "H2O") return kWater;
  for (const auto& e : kTable)
    if (word == e.formula) {
      const qr_int id = KAV_IDPROP[e.slot];
      return id > 0 ? id : -1;  // a species the database does not hold
    }
  return kUnknown;
}

qr_int position_of(qr_int n, const qr_int* cids, qr_int id) {
  for (qr_int i = 1; i <= n; ++i)
    if (cids[i - 1] == id) return i;
  return 0;
}

std::string_view used(const char* word, qr_len len) { return qrorb::text::rtrim(qrorb::text::field(word, len)); }

}  // namespace

extern "C" QRORB_API void KAV_SPCIDX(const qr_int* ncomp, const qr_int* cids, const char* word, qr_int* pos,
                                     qr_len word_len) {
  const qr_int id = species_index(used(word, word_len));
  if (id == kWater) {
    *pos = TFTOOL_IDXH2O(cids, ncomp);
    return;
  }
  *pos = id > 0 ? position_of(*ncomp, cids, id) : 0;
}

extern "C" QRORB_API void KAV_SPCIDX2(const qr_int* ncomp, const qr_int* cids, const char* word, qr_int* pos,
                                      qr_len word_len) {
  qr_int id = species_index(used(word, word_len));
  if (id == kWater) id = TFTOOL_IDXWAT(cids, ncomp);
  if (id == kUnknown || id <= 0) {
    *pos = 0;
    return;
  }
  const qr_int p = position_of(*ncomp, cids, id);
  *pos = p > 0 ? p : -id;
}
