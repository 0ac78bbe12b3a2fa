// The user-property library's named sets and property flags, and its inquiry entry points:
// TFU_TFUNPT (value counts), TFU_CALUP3 (a set's dimensions), TFU_CALUP2 (its contents into the
// caller's arrays) and TFU_CALUP1 (the flags of a property name).
#include "props/user_sets.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "props/databank.h"
#include "props/loaded_set.h"
#include "qrorb/host_user_props.hpp"
#include "qrorb/kavlink.h"
#include "qrorb/user_props.h"
#include "qrorb/wksmgr.h"
#include "qrorb_common/text_field.h"

namespace qrorb::props::user {
namespace {

// The calls recorded for the host, while it records them.
struct CallRecord {
  bool on = false;
  std::vector<qrorb::host::UserLibraryCall> calls;
};
CallRecord& call_record() {
  static CallRecord r;
  return r;
}

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

struct NamedFlags {
  const char* name;
  Flags flags;
};

// The properties the library evaluates; phase fractions, molar properties and the D1160 point
// depend on the state and composition, the molecular weight on the composition only.
constexpr NamedFlags kProperties[] = {
    {"VFRAC", {true, true, true, true, false}},  {"LFRAC", {true, true, true, true, false}},
    {"SFRAC", {true, true, true, true, false}},  {"BETA", {true, true, true, true, false}},
    {"CPMX", {true, true, true, true, false}},   {"HMX", {true, true, true, true, false}},
    {"VMX", {true, true, true, true, false}},    {"RHOMX", {true, true, true, true, false}},
    {"CVMX", {true, true, true, true, false}},   {"D1160T", {true, true, true, true, false}},
    {"MWMX", {true, false, false, true, false}}, {"MOLEFLOW", {true, false, false, true, true}},
};

}  // namespace

std::int64_t Set::values_per_property() const {
  const std::size_t points = std::max<std::size_t>({temperatures.size(), pressures.size(), 1});
  const std::size_t comps = std::max<std::size_t>(components.size(), 1);
  return static_cast<std::int64_t>(points * comps);
}

std::vector<Set> parse(std::string_view text) {
  std::vector<Set> out;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    throw std::invalid_argument("user property sets, line " + std::to_string(number) + ": " + why);
  };
  while (std::getline(in, line)) {
    ++number;
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string key;
    if (!(words >> key)) continue;
    if (key == "set") {
      Set s;
      if (!(words >> s.name) || s.name.size() > 16) fail("a set needs a name of at most 16 characters");
      s.name = upper(s.name);
      out.push_back(s);
      continue;
    }
    if (out.empty()) fail("'" + key + "' before the first set");
    Set& s = out.back();
    if (key == "prop") {
      Property p;
      if (!(words >> p.name >> p.phase_code) || !flags_of(p.name).known) fail("unknown or incomplete property");
      if (s.props.size() == 6) fail("a set holds at most six properties");
      p.name = upper(p.name);
      s.props.push_back(p);
    } else if (key == "temperatures" || key == "pressures") {
      auto& list = key == "temperatures" ? s.temperatures : s.pressures;
      for (double v; words >> v;) list.push_back(v);
      if (list.empty()) fail("no values");
    } else if (key == "components") {
      for (std::string id; words >> id;) s.components.push_back(upper(id));
      if (s.components.size() == 1 && s.components[0] == "ALL") s.components.clear(), s.all_components = true;
    } else {
      fail("unknown line '" + key + "'");
    }
  }
  // The values of a set with points of its own are those of one property at each point.
  for (const Set& s : out)
    if (std::max(s.temperatures.size(), s.pressures.size()) > 1 && s.props.size() > 1)
      throw std::invalid_argument("user property sets: set " + s.name +
                                  " has points of its own and more than one property");
  return out;
}

const std::vector<Set>& sets() {
  static const std::vector<Set> all = [] {
    const std::string path = data_dir() + "/user_property_sets.txt";
    std::ifstream f(path);
    if (!f) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << f.rdbuf();
    return parse(text.str());
  }();
  return all;
}

const Set* find(std::string_view name) {
  const std::string key = upper(text::trim(name));
  for (const Set& s : sets())
    if (s.name == key) return &s;
  return nullptr;
}

const Set* entry(std::int64_t k) {
  const auto& all = sets();
  return k >= 1 && k <= static_cast<std::int64_t>(all.size()) ? &all[static_cast<std::size_t>(k - 1)] : nullptr;
}

Flags flags_of(std::string_view name) {
  const std::string key = upper(text::trim(name));
  for (const NamedFlags& p : kProperties)
    if (key == p.name) return p.flags;
  return {};
}

std::int64_t loaded_id(const std::string& key) {
  const auto* wanted = find_component(key);
  const auto& comps = loaded_set().comps;
  for (std::size_t i = 0; i < comps.size(); ++i)
    if (wanted != nullptr && comps[i] == wanted) return static_cast<std::int64_t>(i + 1);
  return 0;
}

std::string two_word_name(const char* field) {
  std::string name(text::rtrim(std::string_view(field, 4)));
  name += std::string(text::rtrim(std::string_view(field + 8, 4)));
  return name;
}

std::int64_t withheld_derivatives() {
  static const char kWithhold[] = "USER_PROPERTY_WITHHOLD";
  return KAV_INT(kWithhold, sizeof kWithhold - 1);
}

void note_call(const char* routine) {
  CallRecord& r = call_record();
  if (r.on) r.calls.push_back({routine, WKS_PPRIV[4]});
}

}  // namespace qrorb::props::user

namespace qrorb::host {

void record_user_library_calls(bool on) {
  props::user::call_record() = {on, {}};
}

std::vector<UserLibraryCall> user_library_calls() { return props::user::call_record().calls; }

}  // namespace qrorb::host

namespace user = qrorb::props::user;

using qrorb::text::logical;

extern "C" {

QRORB_API void TFU_TFUNPT(const qr_int* n, const qr_int* setlist, qr_int* npt, qr_int* r2, qr_int* r3, qr_int* r4,
                          qr_int* r5) {
  *npt = 0;
  *r2 = 0;
  *r3 = *r4 = *r5 = 0;
  for (qr_int i = 0; i < *n; ++i)
    if (const user::Set* s = user::entry(setlist[i])) {
      *npt += s->values();
      *r2 = 1;  // the library evaluates its sets on the flashed phases
    }
}

QRORB_API void TFU_CALUP3(const char* setname, qr_int* found, qr_int* lrw1, qr_int* lrw2, qr_int* liw1, qr_int* ncent,
                          qr_int* liw2, qr_int* ntext, qr_int* npoint, qr_int* liw3, qr_int* nlist1, qr_int* nlist2,
                          qr_int* nlast, qr_len setname_len) {
  user::note_call("TFU_CALUP3");
  const user::Set* s = user::find(qrorb::text::field(setname, setname_len));
  *lrw1 = *lrw2 = *liw1 = *ncent = *liw2 = *ntext = *npoint = *liw3 = *nlist1 = *nlist2 = *nlast = 0;
  // FOUND: 0 for an unknown set, else its property count (one value each without points).
  *found = s != nullptr ? static_cast<qr_int>(s->props.size()) : 0;
  if (s == nullptr) return;
  const auto np = static_cast<qr_int>(s->props.size());
  *lrw1 = static_cast<qr_int>(s->temperatures.size());
  *lrw2 = static_cast<qr_int>(s->pressures.size());
  *liw1 = np;
  // Listed components are the entries and the first list; "all" is one placeholder entry and no
  // list, which the caller replaces by its stream's components.
  *ncent = s->all_components ? 1 : static_cast<qr_int>(s->components.size());
  *nlist1 = s->all_components ? 0 : static_cast<qr_int>(s->components.size());
  *liw2 = 4 * np;  // the four flags of each property
  *ntext = np;     // each property's name in four words
  *npoint = static_cast<qr_int>(std::max(s->temperatures.size(), s->pressures.size()));  // the set's own points
  *nlast = np;
}

QRORB_API void TFU_CALUP2(const char* setname, qr_int* found, char* evname, const qr_int* lrw1, double* rw1,
                          const qr_int* lrw2, double* rw2, const qr_int* liw1, qr_int* iw1, const qr_int* ncent,
                          qr_int* cent, const qr_int* liw2, qr_int* iw2, const qr_int* ntext, qr_int* textw,
                          const qr_int* npoint, double* points, const qr_int* /*liw3*/, qr_int* /*iw3*/,
                          const qr_int* nlist1, qr_int* list1, const qr_int* /*nlist2*/, qr_int* /*list2*/,
                          const qr_int* /*nlast*/, qr_len setname_len, qr_len evname_len) {
  user::note_call("TFU_CALUP2");
  const user::Set* s = user::find(qrorb::text::field(setname, setname_len));
  *found = s != nullptr ? static_cast<qr_int>(s->props.size()) : 0;
  if (s == nullptr) return;
  qrorb::text::assign(evname, evname_len, s->name);
  // Every array is filled only as far as the caller's count says it holds.
  auto fill = [](auto* dst, qr_int cap, const auto& src) {
    for (qr_int i = 0; i < cap && i < static_cast<qr_int>(src.size()); ++i) dst[i] = src[static_cast<std::size_t>(i)];
  };
  fill(rw1, *lrw1, s->temperatures);
  fill(rw2, *lrw2, s->pressures);
  for (qr_int j = 0; j < *liw1 && j < static_cast<qr_int>(s->props.size()); ++j)
    iw1[j] = s->props[static_cast<std::size_t>(j)].phase_code;
  if (s->all_components && *ncent > 0) cent[0] = 0;
  for (qr_int c = 0; c < static_cast<qr_int>(s->components.size()); ++c) {
    const qr_int id = user::loaded_id(s->components[static_cast<std::size_t>(c)]);
    if (c < *ncent) cent[c] = id;
    if (c < *nlist1) list1[c] = id;
  }
  for (qr_int j = 0; j < static_cast<qr_int>(s->props.size()); ++j) {
    const user::Flags f = user::flags_of(s->props[static_cast<std::size_t>(j)].name);
    const qr_int w[4] = {logical(f.t), logical(f.p), logical(f.x), logical(f.f)};
    for (qr_int k = 0; k < 4 && 4 * j + k < *liw2; ++k) iw2[4 * j + k] = w[k];
    if (j < *ntext)
      qrorb::text::assign(reinterpret_cast<char*>(textw + 4 * j), 32, s->props[static_cast<std::size_t>(j)].name);
  }
  // The points: the set's temperatures, else its pressures.
  const auto& pts = !s->temperatures.empty() ? s->temperatures : s->pressures;
  fill(points, *npoint, pts);
}

QRORB_API void TFU_CALUP1(const char* prop, qr_int* tdep, qr_int* pdep, qr_int* xdep, qr_int* fdep, qr_int* ierr) {
  user::note_call("TFU_CALUP1");
  const user::Flags f = user::flags_of(user::two_word_name(prop));
  *tdep = logical(f.t);
  *pdep = logical(f.p);
  *xdep = logical(f.x);
  *fdep = logical(f.f);
  if (!f.known) *ierr += 1;
}

}  // extern "C"
