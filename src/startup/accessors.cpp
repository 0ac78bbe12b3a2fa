// Accessors of the component database: lists of names and constants, look-up by name, atom
// counts, phase and enthalpy-method keywords. They write no messages: a bad index or an unknown
// name adds one to the caller's counter and leaves a defined output.
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/host_view.h"
#include "qrorb/components.h"
#include "qrorb/props.h"
#include "qrorb/wksmgr.h"
#include "qrorb_common/text_field.h"
#include "startup/database.h"

namespace text = qrorb::text;
using namespace qrorb::startup;
using namespace qrorb::hostview;

namespace {

// Index of list entry j: its absolute value when that is a loaded component, else 0.
std::int64_t listed(const qr_int* ids, std::int64_t j) {
  const std::int64_t v = ids[j];
  if (v == INT64_MIN) return 0;
  const std::int64_t k = std::llabs(v);
  return loaded(k) ? k : 0;
}

template <class Get>
void real_list(const qr_int* n, const qr_int* ids, double* out, qr_int* ierr, Get get) {
  for (std::int64_t j = 0; j < *n; ++j) {
    const std::int64_t k = listed(ids, j);
    if (k == 0) {
      out[j] = 0.0;
      *ierr += 1;
    } else {
      out[j] = get(k);
    }
  }
}

template <class Get>
void text_list(const qr_int* n, const qr_int* ids, char* out, qr_len len, qr_int* ierr, Get get) {
  for (std::int64_t j = 0; j < *n; ++j) {
    const std::int64_t k = listed(ids, j);
    char* field = len > 0 ? out + j * len : nullptr;
    if (k == 0) {
      text::assign(field, len, "");
      *ierr += 1;
    } else {
      text::assign(field, len, get(k));
    }
  }
}

std::string key_of(std::string_view s) { return text::upper(text::ltrim(s)); }

}  // namespace

namespace qrorb::startup {

std::int64_t component_index(std::string_view name, std::int64_t& ierr) {
  // The key is the name without its leading blanks, upper-cased, taken to 80 characters.
  std::string key = key_of(name);
  if (key.size() > 80) key.resize(80);
  const std::string_view k = text::rtrim(key);
  if (k.empty()) {
    ierr += 1;
    return 0;
  }
  // The stored text over its significant length, left-trimmed and upper-cased, equals the key.
  auto matches = [&](std::string_view stored) {
    if (text::rtrim(stored).size() != k.size()) return false;
    return text::rtrim(key_of(stored)) == k;
  };
  for (std::int64_t i = 1; i <= std::min(ncomp(), kMaxComponents); ++i) {
    if (matches(name_of(i))) return i;
    if (matches(abbr_of(i))) return i;
  }
  ierr += 1;
  return 0;
}

}  // namespace qrorb::startup

extern "C" {

QRORB_API void KAV_MAXCOMP(qr_int* n) { *n = kMaxComponents; }

QRORB_API void KAV_COMPNAME(const qr_int* n, const qr_int* ids, char* names, qr_int* ierr, qr_len names_len) {
  text_list(n, ids, names, names_len, ierr, [](std::int64_t k) { return text::rtrim(name_of(k)); });
}

QRORB_API void KAV_COMPABBR(const qr_int* n, const qr_int* ids, char* abbrs, qr_int* ierr, qr_len abbrs_len) {
  text_list(n, ids, abbrs, abbrs_len, ierr, [](std::int64_t k) { return text::rtrim(abbr_of(k)); });
}

QRORB_API void KAV_COMPMW(const qr_int* n, const qr_int* ids, double* mw, qr_int* ierr) {
  real_list(n, ids, mw, ierr, [](std::int64_t k) { return crit(k, kMw); });
}

QRORB_API void KAV_COMPNBP(const qr_int* n, const qr_int* ids, double* tb, qr_int* ierr) {
  real_list(n, ids, tb, ierr, [](std::int64_t k) { return crit(k, kTb); });
}

QRORB_API void KAV_COMPSPGR(const qr_int* n, const qr_int* ids, double* sg, qr_int* ierr) {
  real_list(n, ids, sg, ierr, [](std::int64_t k) { return liq(k, kSg); });
}

// Indices are taken as given (a sign is not dropped here); one outside the loaded components
// gives 0 and a counted error.
QRORB_API void KAV_COMPLMV(const qr_int* n, const qr_int* ids, double* v, qr_int* ierr) {
  for (std::int64_t j = 0; j < *n; ++j) {
    const std::int64_t k = ids[j];
    if (loaded(k)) {
      v[j] = liq(k, kVl) / 1000.0;
    } else {
      v[j] = 0.0;
      *ierr += 1;
    }
  }
}

QRORB_API qr_int KAV_COMPINDX(const char* name, const qr_int* /*unused*/, qr_int* ierr, qr_len name_len) {
  return component_index(text::field(name, name_len), *ierr);
}

// Repeated names get "_1", "_2", ... in order of appearance; a renamed entry takes no further part.
QRORB_API void KAV_DUPNAME(const qr_int* n, char* names, qr_len names_len) {
  if (names_len <= 0 || *n <= 1) return;
  const std::int64_t count = *n;
  auto at = [&](std::int64_t i) { return names + (i - 1) * names_len; };
  std::vector<bool> renamed(static_cast<std::size_t>(count) + 1, false);
  for (std::int64_t i = 1; i < count; ++i) {
    if (renamed[i]) continue;
    std::int64_t k = 1;
    const std::string base(text::rtrim(text::field(at(i), names_len)));
    for (std::int64_t j = i + 1; j <= count; ++j) {
      if (renamed[j] || text::rtrim(text::field(at(j), names_len)) != base) continue;
      text::assign(at(j), names_len, base + "_" + std::to_string(k));
      renamed[j] = true;
      k += 1;
    }
  }
}

QRORB_API void KAV_WATERNDX(const qr_int* n, const qr_int* ids, qr_int* iw) {
  *iw = WKS_NCOMP[WKS_NCOMP_WATER] == 0 ? 0 : TFTOOL_IDXH2O(ids, n);
}

// The host's type of a loaded component; 0 for any other index or when the host keeps no types.
QRORB_API qr_int KAV_COMP_TYPE(const qr_int* i) {
  if (!loaded(*i)) return 0;
  constexpr std::int64_t kTypeOwnerHandle = 3, kTypeHandleWord = 101;
  const std::int64_t owner = locate_int(kTypeOwnerHandle);
  const std::int64_t types = locate_int(record_int(owner, kTypeHandleWord));
  return record_int(types, *i);
}

QRORB_API void KAV_GETATOM(double* w) {
  for (int k = 0; k < 5; ++k) w[k] = KAV_ATOMIC[k];
}

QRORB_API void KAV_GETCHONS(const qr_int* n, const qr_int* ids, double* counts, qr_int* ierr) {
  for (std::int64_t j = 0; j < *n; ++j) {
    // Indices as given (no sign dropped); one outside the loaded components is counted.
    const std::int64_t k = ids[j];
    if (!loaded(k)) {
      *ierr += 1;
      continue;
    }
    for (int c = 1; c <= 5; ++c) counts[5 * j + c - 1] = chons(k, c);
  }
}

QRORB_API void KAV_GETH(const qr_int* mode, char* text, qr_int* code, qr_int* ierr, qr_len text_len) {
  static constexpr const char* kNames[4] = {"API", "Modified API", "Polynomial", "Aly-Lee"};
  if (*mode == 1) {
    if (*code >= 1 && *code <= 4) {
      text::assign(text, text_len, kNames[*code - 1]);
    } else {
      text::assign(text, text_len, "Unknown");
      *ierr += 1;
    }
    return;
  }
  *code = 0;
  std::string key = key_of(text::field(text, text_len));
  key.resize(4, ' ');
  if (key == "API ")
    *code = 1;
  else if (key == "MODI")
    *code = 2;
  else if (key == "POLY")
    *code = 3;
  else if (key == "ALY-")
    *code = 4;
  else
    *ierr += 1;
}

QRORB_API void KAV_GETPHASE(const char* text, qr_int* code, qr_int* ierr, qr_len text_len) {
  struct Entry {
    const char* word;
    qr_int code;
  };
  static constexpr Entry kPhases[6] = {{"VAPOR", 1},  {"LIQUID", -1}, {"MIXED", 0},
                                       {"2PHASE", 0}, {"VAPOUR", 1},  {"LIQUID-LIQUID", -2}};
  std::string key = key_of(text::field(text, text_len));
  if (key.size() > 20) key.resize(20);
  const std::string_view k = text::rtrim(key);
  for (const Entry& e : kPhases) {
    if (!k.empty() && k == e.word) {
      *code = e.code;
      return;
    }
  }
  *ierr += 1;
}

}  // extern "C"
