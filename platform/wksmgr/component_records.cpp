// Laying out the component records of the data manager from the component databank.
#include <cctype>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "props/databank.h"
#include "props/electrolyte_data.h"
#include "props/loaded_set.h"
#include "qrorb/host_components.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/wksmgr.h"

namespace qrorb::host {

namespace {

constexpr std::size_t kMaxComponents = 650;
constexpr std::int64_t kDirectoryWords = 200;
constexpr std::int64_t kDirectoryEntryWords = 11;
constexpr std::int64_t kCheckOffsetWord = 198;
constexpr std::int64_t kGlobalRecordHandle = 2;
constexpr std::int64_t kGlobalDirectoryWord = 23;
constexpr std::int64_t kTypeOwnerHandle = 3;
constexpr std::int64_t kTypeOwnerWord = 101;
constexpr std::int64_t kSolidType = 5;  // component type of a salt

// A word holding up to four characters in its first four bytes, then blanks.
std::int64_t text_word(std::string_view s) {
  char bytes[8];
  std::memset(bytes, ' ', sizeof bytes);
  if (!s.empty()) std::memcpy(bytes, s.data(), std::min<std::size_t>(4, s.size()));
  std::int64_t w;
  std::memcpy(&w, bytes, sizeof w);
  return w;
}

// The 8-character name of a component in the component table: the name the host loaded it by
// (trimmed, upper-cased) when that fits, so that the library finds it under that name; the
// databank identifier otherwise.
std::string table_name(std::string_view loaded, const std::string& id) {
  const auto first = loaded.find_first_not_of(' ');
  if (first == std::string_view::npos) return id;
  const auto last = loaded.find_last_not_of(' ');
  std::string n(loaded.substr(first, last - first + 1));
  if (n.size() > 8) return id;
  for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return n;
}

qr_word& word(std::int64_t position, std::int64_t j) { return WKS_PLEX[position + j - 2]; }

std::int64_t reserve(std::int64_t n) {
  const std::int64_t pos = plex_reserve(n);
  if (pos == 0) throw std::runtime_error("the work array has no room for the component records");
  return pos;
}

// Position of the integer record of a fixed handle, laid out when the host has none yet.
std::int64_t fixed_record(std::int64_t handle, std::int64_t words) {
  std::int64_t pos = WKS_LOCATI(&handle);
  if (pos == 0) {
    pos = reserve(words);
    set_integer_record(handle, pos);
  }
  return pos;
}

struct Parameter {
  const char* w1;
  const char* w2;
  double (*get)(const props::Component&);
};

const Parameter kScalars[] = {
    {"TC", "", [](const props::Component& c) { return c.tc; }},
    {"PC", "", [](const props::Component& c) { return c.pc; }},
    {"VC", "", [](const props::Component& c) { return c.vc; }},
    {"OMEG", "A", [](const props::Component& c) { return c.omega; }},
    {"TB", "", [](const props::Component& c) { return c.tb; }},
    {"MW", "", [](const props::Component& c) { return c.mw; }},
    {"SG", "", [](const props::Component& c) { return c.sg; }},
    {"VLST", "D", [](const props::Component& c) { return c.vlstd; }},
    {"DHFO", "RM", [](const props::Component& c) { return c.dhf; }},
    {"DGFO", "RM", [](const props::Component& c) { return c.dgf; }},
};

}  // namespace

void load_components(const std::vector<std::string>& names) {
  if (names.size() > kMaxComponents) throw std::invalid_argument("more than 650 components");
  std::vector<const props::Component*> comps;
  for (const auto& n : names) {
    const props::Component* c = props::find_component(n);
    if (c == nullptr) throw std::invalid_argument("unknown component '" + n + "'");
    for (const auto* d : comps)
      if (d == c) throw std::invalid_argument("component '" + n + "' named twice");
    comps.push_back(c);
  }
  const auto nc = static_cast<std::int64_t>(comps.size());
  std::int64_t k_atoms = 1;
  for (const auto* c : comps) k_atoms = std::max<std::int64_t>(k_atoms, static_cast<std::int64_t>(c->formula.size()));

  const std::int64_t nscalar = static_cast<std::int64_t>(std::size(kScalars));
  const std::int64_t nentries = nscalar + 2;
  const std::int64_t real_words = nscalar * nc + 2 * k_atoms * nc + nc + 1;

  // Reserve everything first, so a full work array leaves the records as they were.
  const std::int64_t dir = reserve(kDirectoryWords);
  const std::int64_t vals = reserve(real_words);
  const std::int64_t table = reserve(std::max<std::int64_t>(2 * nc, 1));
  const std::int64_t types = reserve(std::max<std::int64_t>(nc, 1));
  const std::int64_t global = fixed_record(kGlobalRecordHandle, 64);
  const std::int64_t owner = fixed_record(kTypeOwnerHandle, 128);

  set_integer_record(kParameterDirectoryHandle, dir);
  set_real_record(kParameterValuesHandle, vals);
  set_integer_record(kComponentTableHandle, table);
  set_integer_record(kComponentTypeHandle, types);
  word(global, kGlobalDirectoryWord).i = kParameterDirectoryHandle;
  word(owner, kTypeOwnerWord).i = kComponentTypeHandle;

  word(dir, 1).i = nentries;
  word(dir, 3).i = kParameterValuesHandle;
  std::int64_t offset = 0;  // next free word of the real record, counted from 0
  auto entry = [&](std::int64_t e, const char* w1, const char* w2, std::int64_t k) {
    const std::int64_t at = 4 + kDirectoryEntryWords * e;
    word(dir, at).i = text_word(w1);
    word(dir, at + 1).i = text_word(w2);
    word(dir, at + 2).i = k;
    word(dir, at + 7).i = offset;
    const std::int64_t o = offset;
    offset += k * nc;
    return o;
  };
  for (std::int64_t e = 0; e < nscalar; ++e) {
    const std::int64_t o = entry(e, kScalars[e].w1, kScalars[e].w2, 1);
    for (std::int64_t i = 1; i <= nc; ++i) word(vals, o + i).r = kScalars[e].get(*comps[i - 1]);
  }
  const std::int64_t o_atomno = entry(nscalar, "ATOM", "NO", k_atoms);
  const std::int64_t o_noatom = entry(nscalar + 1, "NOAT", "OM", k_atoms);
  for (std::int64_t i = 1; i <= nc; ++i) {
    const auto& f = comps[i - 1]->formula;
    for (std::int64_t k = 1; k <= k_atoms; ++k) {
      const bool has = k <= static_cast<std::int64_t>(f.size());
      word(vals, o_atomno + k_atoms * (i - 1) + k).r = has ? f[k - 1].number : 0.0;
      word(vals, o_noatom + k_atoms * (i - 1) + k).r = has ? f[k - 1].count : 0.0;
    }
  }
  word(dir, kCheckOffsetWord).i = offset;
  for (std::int64_t i = 1; i <= nc; ++i) word(vals, offset + i).r = 1.0;

  bool water = false;
  for (std::int64_t i = 1; i <= nc; ++i) {
    const std::string id = table_name(names[static_cast<std::size_t>(i - 1)], comps[i - 1]->id);
    word(table, 2 * i - 1).i = text_word(std::string_view(id).substr(0, std::min<std::size_t>(4, id.size())));
    word(table, 2 * i).i = text_word(id.size() > 4 ? std::string_view(id).substr(4) : std::string_view());
    const props::Species* sp = props::species_of(*comps[i - 1]);
    word(types, i).i = sp != nullptr && sp->kind == props::SpeciesKind::solid ? kSolidType : 0;
    water |= props::is_water(*comps[i - 1]);
  }
  WKS_PPCTBL[0] = kComponentTableHandle;
  WKS_NCOMP[0] = nc;
  WKS_NCOMP[11] = water ? 1 : 0;

  auto& set = props::loaded_set();
  set.comps = std::move(comps);
  set.kij.clear();
}

void set_kij(std::int64_t i, std::int64_t j, double kij) {
  auto& set = props::loaded_set();
  const auto n = static_cast<std::int64_t>(set.comps.size());
  if (i < 1 || i > n || j < 1 || j > n) throw std::invalid_argument("set_kij: component not loaded");
  if (!std::isfinite(kij)) throw std::invalid_argument("set_kij: value not finite");
  if (set.kij.empty()) set.kij.assign(static_cast<std::size_t>(n * n), 0.0);
  const auto ui = static_cast<std::size_t>(i - 1), uj = static_cast<std::size_t>(j - 1),
             un = static_cast<std::size_t>(n);
  set.kij[ui * un + uj] = kij;
  set.kij[uj * un + ui] = kij;
}

}  // namespace qrorb::host
