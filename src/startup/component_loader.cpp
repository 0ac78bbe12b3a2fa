// Loading the host's components and their pure-component constants into the database.
//
// The host describes its parameters in a directory record (handle in word 23 of record 2):
// entries of 11 words naming a parameter by two 4-character words, with the number K of values
// per component and the offset of the values in a real record. Values arrive in SI units and
// are stored in the library's internal units; a value at or above WKS_RGLOB word 1 is "not
// given" and keeps that marker through conversion, so completion can still see it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "framework/box.h"
#include "framework/host_view.h"
#include "qrorb/units.h"
#include "startup/atomic_weights.h"
#include "startup/database.h"
#include "startup/unit_codes.h"
#include "units/cached_unit.h"

namespace qrorb::startup {

using namespace hostview;

namespace {

constexpr std::int64_t kGlobalHandle = 2;
constexpr std::int64_t kDirectoryWord = 23;
constexpr std::int64_t kValuesHandleWord = 3;
constexpr std::int64_t kCheckOffsetWord = 198;
constexpr std::int64_t kFirstEntryWord = 4;
constexpr std::int64_t kEntryWords = 11;
// Words of a directory entry (counted from 1): its name in two words, its count, its offset.
constexpr std::int64_t kEntryName1 = 1, kEntryName2 = 2, kEntryCount = 3, kEntryOffset = 8;
// Entries must end before the check offset word of the directory.
constexpr std::int64_t kMaxEntries = (kCheckOffsetWord - kFirstEntryWord) / kEntryWords;

// A word holding up to four characters in its first four bytes, then blanks.
std::int64_t text_word(std::string_view s) {
  char bytes[8];
  std::memset(bytes, ' ', sizeof bytes);
  std::memcpy(bytes, s.data(), std::min<std::size_t>(4, s.size()));
  std::int64_t w;
  std::memcpy(&w, bytes, sizeof w);
  return w;
}

// The first four bytes of a word as text.
std::string word_text(std::int64_t w) {
  char bytes[8];
  std::memcpy(bytes, &w, sizeof bytes);
  return std::string(bytes, 4);
}

enum Param {
  kParamTc,
  kParamPc,
  kParamVc,
  kParamOmega,
  kParamTb,
  kParamVb,
  kParamDelta,
  kParamMw,
  kParamSg,
  kParamVlstd,
  kParamDhform,
  kParamCount
};
struct ParamName {
  const char* w1;
  const char* w2;
};
constexpr ParamName kParamNames[kParamCount] = {{"TC", ""}, {"PC", ""},    {"VC", ""},    {"OMEG", "A"},
                                                {"TB", ""}, {"VB", ""},    {"DELT", "A"}, {"MW", ""},
                                                {"SG", ""}, {"VLST", "D"}, {"DHFO", "RM"}};

struct Directory {
  std::int64_t position = 0;  // of the directory record
  std::int64_t values = 0;    // of the real record of values
  std::int64_t entries = 0;
  std::int64_t check_offset = 0;

  std::int64_t entry_word(std::int64_t e, std::int64_t j) const {
    return record_int(position, kFirstEntryWord + kEntryWords * e + j - 1);
  }
  // Offset o and count K of the last entry named (w1, w2); found false when there is none.
  bool find(const char* w1, const char* w2, std::int64_t& offset, std::int64_t& count) const {
    bool found = false;
    const std::int64_t a = text_word(w1), b = text_word(w2);
    for (std::int64_t e = 0; e < entries; ++e) {
      if (entry_word(e, kEntryName1) == a && entry_word(e, kEntryName2) == b) {
        found = true;
        count = entry_word(e, kEntryCount);
        offset = entry_word(e, kEntryOffset);
      }
    }
    return found;
  }
  double value(std::int64_t word) const { return record_real(values, word); }
};

constexpr const char* kSiNames[KAV_EUC_CLASSES] = {"K",      "PA",       "KG",      "M",         "S",        "SPGR",
                                                   "J/KMOL", "J/KG",     "J",       "W",         "J/KMOL K", "J/KG K",
                                                   "M2",     "M/S",      "M3/KMOL", "J/M3**0.5", "RPS",      "M3",
                                                   "M3/S",   "J/S M2 K", "KMOL",    "KMOL/S",    "KG/S",     "W",
                                                   "J/KGM",  "J",        "KG/M3",   "N S/M2",    "W/M K",    "N/M",
                                                   "KG/S M2"};

// Unit numbers the loader works with (each looked up once, on the first load).
struct LoaderUnits {
  std::int64_t k = 0, r = 0, pa = 0, psia = 0, m3kmol = 0, ft3lbmol = 0, cm3gmol = 0, jkmol = 0, btulbmol = 0;
  std::int64_t si[KAV_EUC_CLASSES] = {};
};

// The SI unit of each class, one cached look-up each.
template <std::size_t... C>
std::array<units::CachedUnit, sizeof...(C)> si_units(std::index_sequence<C...>) {
  return {units::CachedUnit(kSiNames[C])...};
}

LoaderUnits resolve_units(std::int64_t& private_errors) {
  using units::CachedUnit;
  static auto si = si_units(std::make_index_sequence<KAV_EUC_CLASSES>());
  static CachedUnit k("K"), r("R"), pa("PA"), psia("PSIA"), m3kmol("M3/KMOL"), ft3lbmol("FT3/LBMOL"),
      cm3gmol("CM3/GMOL"), jkmol("J/KMOL"), btulbmol("BTU/LBMOL");
  LoaderUnits u;
  for (int c = 0; c < KAV_EUC_CLASSES; ++c) u.si[c] = si[c].get(private_errors);
  u.k = k.get(private_errors);
  u.r = r.get(private_errors);
  u.pa = pa.get(private_errors);
  u.psia = psia.get(private_errors);
  u.m3kmol = m3kmol.get(private_errors);
  u.ft3lbmol = ft3lbmol.get(private_errors);
  u.cm3gmol = cm3gmol.get(private_errors);
  u.jkmol = jkmol.get(private_errors);
  u.btulbmol = btulbmol.get(private_errors);
  return u;
}

void clear_slots_for_loading() {
  for (int s = KAV_SLOT_H2; s <= KAV_SLOT_AR; ++s) KAV_IDPROP[s] = 0;
  KAV_CMPNAME.ncomp = 0;
  for (std::int64_t i = 1; i <= kMaxComponents; ++i) {
    clear_component_constants(i, 7);
    for (int m = 0; m < 7; ++m) KAV_PSEUMETH.table[i - 1][m] = KAV_PSEUMETH.defaults[m];
  }
}

void refuse_too_many(std::int64_t count, std::int64_t message_unit) {
  box::framed(message_unit, box::kError,
              {"  The host holds " + std::to_string(count) + " components; at most " +
                   std::to_string(kMaxComponents) + " can be",
               "  loaded. No components were loaded."});
}

void load_constants(const Directory& dir, const std::int64_t (&offset)[kParamCount], const bool (&found)[kParamCount],
                    std::int64_t n, double not_given, const LoaderUnits& u, std::int64_t& private_errors) {
  auto raw = [&](Param p, std::int64_t i) { return dir.value(offset[p] + i); };
  // A converted value, or the not-given marker as it came.
  auto conv = [&](Param p, std::int64_t i, std::int64_t from, std::int64_t to) {
    const double v = raw(p, i);
    return v >= not_given ? v : converted(from, to, v, private_errors);
  };
  for (std::int64_t i = 1; i <= n; ++i) {
    if (found[kParamTc]) crit(i, kTc) = conv(kParamTc, i, u.k, u.r);
    if (found[kParamPc]) crit(i, kPc) = conv(kParamPc, i, u.pa, u.psia);
    if (found[kParamVc]) crit(i, kVc) = conv(kParamVc, i, u.m3kmol, u.ft3lbmol);
    if (found[kParamMw]) crit(i, kMw) = raw(kParamMw, i);
    if (found[kParamSg]) liq(i, kSg) = raw(kParamSg, i);
    if (found[kParamOmega]) crit(i, kOmega) = raw(kParamOmega, i);
    if (found[kParamTb]) crit(i, kTb) = conv(kParamTb, i, u.k, u.r);
    if (found[kParamVlstd]) {
      liq(i, kVl) = conv(kParamVlstd, i, u.m3kmol, u.cm3gmol);
    } else if (found[kParamSg]) {
      const double sg = liq(i, kSg), mw = crit(i, kMw);
      const bool usable = sg > 0.0 && sg < not_given && mw > 0.0 && mw < not_given;
      liq(i, kVl) = usable ? volume_from_gravity(mw, sg) : not_given;
    } else if (found[kParamVb]) {
      liq(i, kVl) = conv(kParamVb, i, u.m3kmol, u.cm3gmol);
    }
    if (found[kParamDelta]) liq(i, kSolubility) = raw(kParamDelta, i);
    if (found[kParamDhform]) KAV_HDATA.v1[i - 1] = conv(kParamDhform, i, u.jkmol, u.btulbmol);
  }
}

void complete_constants(std::int64_t n, double not_given) {
  auto missing = [&](double x) { return x >= not_given; };
  for (std::int64_t i = 1; i <= n; ++i) {
    const double mw = crit(i, kMw);
    if (missing(crit(i, kPc)) || missing(crit(i, kTc)) || missing(crit(i, kTb)) || missing(crit(i, kZc))) {
      crit(i, kPc) = 191.0;
      crit(i, kTc) = 1320.0;
      crit(i, kTb) = 1035.0;
      crit(i, kVc) = 16.0;
      crit(i, kZc) = 0.22;
      crit(i, kOmega) = 0.7;
      liq(i, kSg) = 0.9;
      liq(i, kVl) = volume_from_gravity(mw, 0.9);
    }
    if (missing(crit(i, kVc))) crit(i, kVc) = crit(i, kTc) * 10.73 * crit(i, kZc) / crit(i, kPc);
    if (missing(crit(i, kOmega))) crit(i, kOmega) = 0.7;
    const bool no_sg = missing(liq(i, kSg)), no_vl = missing(liq(i, kVl));
    if (no_sg && no_vl) {
      liq(i, kSg) = 0.9;
      liq(i, kVl) = volume_from_gravity(mw, 0.9);
    } else if (no_sg) {
      const double vl = liq(i, kVl);
      liq(i, kSg) = vl == 0.0 ? 0.9 : gravity_from_volume(mw, vl);
    } else if (no_vl) {
      const double sg = liq(i, kSg);
      liq(i, kVl) = volume_from_gravity(mw, sg == 0.0 ? 0.9 : sg);
    }
  }
}

void count_atoms(const Directory& dir, std::int64_t n, double not_given) {
  std::int64_t o_number = 0, k_atoms = 0, o_count = 0, k_unused = 0;
  // Without the atomic numbers, or without the counts that go with them, no component has a
  // usable formula: each is then marked as a pseudo-component below.
  if (!dir.find("ATOM", "NO", o_number, k_atoms) || !dir.find("NOAT", "OM", o_count, k_unused)) k_atoms = 0;
  auto atomno = [&](std::int64_t k, std::int64_t i) { return dir.value(o_number + k_atoms * (i - 1) + k); };
  auto noatom = [&](std::int64_t k, std::int64_t i) { return dir.value(o_count + k_atoms * (i - 1) + k); };
  for (std::int64_t i = 1; i <= n; ++i) {
    bool found = false;
    double weight = 0.0;
    if (k_atoms >= 1 && atomno(1, i) < not_given) {
      for (std::int64_t k = 1;; ++k) {
        const double c = noatom(k, i);
        if (c >= 1.0e10) {
          found = false;
          break;
        }
        const double a = atomno(k, i);
        if (a > 0.0) {
          found = true;
          const int column = a < 1000.0 ? column_of_element(static_cast<std::int64_t>(a)) : 0;
          if (column > 0) {
            chons(i, column) = c;
            weight += KAV_ATOMIC[column - 1] * c;
          } else {
            chons(i, kOther) += c;
          }
        }
        if (k == k_atoms) break;
        if (atomno(k + 1, i) >= not_given) {
          found = false;
          break;
        }
      }
    }
    if (!found) KAV_IDPROP[i - 1] = -i;
    const double d = crit(i, kMw) - weight;
    double& carbon = chons(i, kCarbon);
    double& hydrogen = chons(i, kHydrogen);
    if (KAV_IDPROP[i - 1] < 0 && std::fabs(d) > 0.001 && (carbon > 0.0 || hydrogen > 0.0)) {
      // Share the missing mass between carbon and hydrogen in proportion to their mass.
      const double wc = carbon * KAV_ATOMIC[kWeightC], wh = hydrogen * KAV_ATOMIC[kWeightH];
      const double w = wc + wh;
      carbon += (wc * d / w) / KAV_ATOMIC[kWeightC];
      hydrogen += (wh * d / w) / KAV_ATOMIC[kWeightH];
    }
    if (KAV_IDPROP[i - 1] >= 0 && std::fabs(d) > 1.0 && chons(i, kOther) == 0.0) chons(i, kOther) = 1.0;
  }
}

}  // namespace

std::int64_t load_components(std::int64_t message_unit) {
  std::int64_t private_errors = 0;
  for (int k = 0; k < kElementCount; ++k) KAV_ATOMIC[k] = kElements[k].loader_weight;
  KAV_PROPDEF[KAV_PROPDEF_UNIT_SET] = 4;
  const LoaderUnits known = resolve_units(private_errors);
  for (int c = 1; c <= KAV_EUC_CLASSES; ++c)
    if (KAV_UNITSDEF[c] == 0) KAV_UNITSDEF[c] = known.si[c - 1];
  constexpr int kPropdefClasses[8] = {1, 2, 7, 11, 15, 28, 29, 30};
  for (int w = KAV_PROPDEF_TEMPERATURE; w <= KAV_PROPDEF_TENSION; ++w)
    KAV_PROPDEF[w] = KAV_UNITSDEF[kPropdefClasses[w - 1]];
  clear_slots_for_loading();

  Directory dir;
  const std::int64_t global = locate_int(kGlobalHandle);
  dir.position = locate_int(record_int(global, kDirectoryWord));
  if (dir.position == 0) return 0;
  dir.entries = std::clamp<std::int64_t>(record_int(dir.position, 1), 0, kMaxEntries);
  dir.values = locate_real(record_int(dir.position, kValuesHandleWord));
  dir.check_offset = record_int(dir.position, kCheckOffsetWord);

  std::int64_t offset[kParamCount] = {};
  bool found[kParamCount] = {};
  for (int p = 0; p < kParamCount; ++p) {
    std::int64_t k = 0;
    found[p] = dir.find(kParamNames[p].w1, kParamNames[p].w2, offset[p], k);
  }

  const std::int64_t n = WKS_NCOMP[WKS_NCOMP_COMPONENTS];
  if (n > kMaxComponents) {
    refuse_too_many(n, message_unit);
    return 1;
  }
  if (n <= 0) return 0;
  KAV_CMPNAME.ncomp = n;
  const std::int64_t table = locate_int(WKS_PPCTBL[0]);
  for (std::int64_t i = 1; i <= n; ++i) {
    const std::string id = word_text(record_int(table, 2 * i - 1)) + word_text(record_int(table, 2 * i));
    std::memset(KAV_CMPNAME.abbr[i - 1], ' ', KAV_ABBR_LEN);
    std::memcpy(KAV_CMPNAME.abbr[i - 1], id.data(), id.size());
    std::memset(KAV_CMPNAME.name[i - 1], ' ', KAV_NAME_LEN);
    std::memcpy(KAV_CMPNAME.name[i - 1], KAV_CMPNAME.abbr[i - 1], KAV_ABBR_LEN);
    KAV_IDPROP[i - 1] = 1;
  }
  for (std::int64_t i = 1; i <= n; ++i)
    if (dir.value(dir.check_offset + i) == 0.0) KAV_IDPROP[i - 1] = -i;

  const double not_given = WKS_RGLOB[0];
  load_constants(dir, offset, found, n, not_given, known, private_errors);
  complete_constants(n, not_given);
  count_atoms(dir, n, not_given);
  return 0;
}

}  // namespace qrorb::startup
