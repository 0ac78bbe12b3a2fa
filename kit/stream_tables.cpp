#include "kit/stream_tables.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "flashent/block.h"
#include "models/common/substreams.h"
#include "qrorb/components.h"
#include "qrorb/flashent.h"
#include "qrorb/host_streams.hpp"
#include "qrorb/units.h"

namespace qrorb::kit {

void mark_single_phase_substreams(std::vector<Stream>& streams, Int ssrec, Int nss) {
  for (Stream& s : streams)
    if (s.substream >= 1 && s.substream <= nss) s.single_phase_substream = !models::mixed_substream(ssrec, s.substream);
}

Int phase_of_substream(Int ssrec, Int k, Int phase, Int other) {
  return models::mixed_substream(ssrec, k) ? phase : other;
}

StreamTables::StreamTables(Int n, Int l, Int c) : nss(n), ldc(l), columns(c) {
  ncomp.assign(static_cast<std::size_t>((nss + 1) * columns), 0);
  ids.assign(static_cast<std::size_t>((nss + 1) * ldc * columns), 0);
}

void StreamTables::set(Int k, Int j, const std::vector<Int>& v) {
  const Int n = std::min<Int>(static_cast<Int>(v.size()), ldc);
  count(k, j) = n;
  std::fill(list(k, j), list(k, j) + ldc, 0);
  std::copy(v.begin(), v.begin() + n, list(k, j));
}

std::vector<Int> StreamTables::of(Int k, Int j) const {
  const Int n = std::clamp<Int>(count(k, j), 0, ldc);
  return std::vector<Int>(list(k, j), list(k, j) + n);
}

Int stream_class(const std::vector<std::string>& substreams) {
  if (substreams.empty() || (substreams.size() == 1 && substreams.front() == "MIXED")) return 0;
  // A class names each substream once: two "MIXED" substreams would both be flashed, by one block.
  for (std::size_t i = 0; i < substreams.size(); ++i)
    for (std::size_t j = i + 1; j < substreams.size(); ++j)
      if (substreams[i] == substreams[j]) throw OptionError("stream class: substream " + substreams[i] + " named twice");
  std::vector<host::Substream> s;
  for (std::size_t i = 0; i < substreams.size(); ++i) s.push_back({substreams[i], static_cast<Int>(i + 1)});
  Int record = 0;
  try {
    record = host::add_stream_class(s);
  } catch (const std::invalid_argument& e) {
    throw OptionError(std::string("stream class: ") + e.what());  // e.g. a name the host's records cannot hold
  }
  // Record 0 is the one-substream "MIXED" class: a class the host has no room for is refused, not
  // laid out as that one (the host's records fill as instances are made and are never given back).
  if (record == 0) throw OptionError("stream class: no room for its record in the host's work array");
  return record;
}

void PropertyWork::size_work(Int lthres, Int ldc, Int lchem) {
  for (auto& r : rec) r.assign(static_cast<std::size_t>(lthres), 0.0);
  for (auto& p : phi) p.assign(static_cast<std::size_t>(std::max<Int>(ldc, 1)), 0.0);
  kval.assign(static_cast<std::size_t>(std::max<Int>(ldc, 1)), 0.0);
  dslot.assign(64, 0.0);
  chem.assign(static_cast<std::size_t>(std::max<Int>(lchem, 1)), 0.0);
}

Int unit_index(const std::string& name) {
  Int n = 0, err = 0;
  KAV_EUCINDEX(name.data(), &n, &err, static_cast<qr_len>(name.size()));
  return n;
}

Int named_unit(const Options& o, const std::string& word, const std::string& fallback) {
  const std::string name = o.text(word, fallback);
  const Int n = unit_index(name);
  if (n == 0) throw OptionError("option " + word + ": no unit named " + name);
  return n;
}

void put_text(std::string& field, const std::string& text) {
  field.replace(0, std::min(text.size(), field.size()), text.substr(0, field.size()));
}

PropertyDerivatives PropertyWork::derivatives(Int ld) const {
  const auto n = static_cast<std::size_t>(std::max<Int>(ld, 1));
  PropertyDerivatives d;
  for (int i = 0; i < 3; ++i) d.rec[i].assign(rec[i].size() * n, 0.0), d.phi[i].assign(phi[i].size() * n, 0.0);
  d.kval.assign(kval.size() * n, 0.0);
  d.chem.assign(chem.size() * n, 0.0);
  return d;
}

std::string component_name(Int id) {
  char n[32];
  Int err = 0;
  const Int one = 1;
  KAV_COMPNAME(&one, &id, n, &err, sizeof n);
  std::string s(n, sizeof n);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

void set_label(std::vector<std::string>& labels, Int pos, const std::string& text) {
  if (pos >= 1 && pos <= static_cast<Int>(labels.size()) && labels[static_cast<std::size_t>(pos - 1)].empty())
    labels[static_cast<std::size_t>(pos - 1)] = text;
}

void label_stream(std::vector<std::string>& labels, const Stream& s) {
  label_stream(labels, s, s.name + (s.substream > 1 ? "/" + std::to_string(s.substream) : "") + ".");
}

void label_stream(std::vector<std::string>& labels, const Stream& s, const std::string& p) {
  set_label(labels, s.flow, p + "FLOW"), set_label(labels, s.temp, p + "T"), set_label(labels, s.pres, p + "P");
  set_label(labels, s.enth, p + "H"), set_label(labels, s.mvol, p + "V");
  if (s.comp > 0)
    for (std::size_t i = 0; i < s.ids.size(); ++i) {
      // A component the list repeats takes its place in the list too: "X(BENZENE#3)".
      const bool again = std::find(s.ids.begin(), s.ids.begin() + static_cast<std::ptrdiff_t>(i), s.ids[i]) !=
                         s.ids.begin() + static_cast<std::ptrdiff_t>(i);
      const std::string place = again ? "#" + std::to_string(i + 1) : "";
      set_label(labels, s.comp + static_cast<Int>(i), p + "X(" + component_name(s.ids[i]) + place + ")");
    }
}

namespace {

// The phase-slot blocks of substreams 2 .. n of the block the last placement laid out with c.
void label_further_substreams(std::vector<std::string>& labels, const FurtherSubstreams& further) {
  namespace fe = qrorb::flashent;
  const fe::Config& c = *further.config;
  if (!fe::has_slots(c)) return;
  const std::pair<int, const char*> slots[] = {{FLASHENT_IDX_VSLOT, "V"},
                                               {FLASHENT_IDX_LSLOT, "L"},
                                               {FLASHENT_IDX_WSLOT, "W"}};
  const std::pair<int, const char*> items[] = {{FLASHENT_IDX_MASS, "MASS"}, {FLASHENT_IDX_VOLU, "VOLU"},
                                               {FLASHENT_IDX_MOLE, "FLOW"}, {FLASHENT_IDX_TEMP, "T"},
                                               {FLASHENT_IDX_PRES, "P"},    {FLASHENT_IDX_ENTH, "H"},
                                               {FLASHENT_IDX_MVOL, "V"}};
  for (Int k = 2; k <= c.nss; ++k) {
    if (fe::count_of(c, k) <= 0) continue;
    const bool listed = further.lists != nullptr && static_cast<Int>(further.lists->size()) >= k;
    static const std::vector<Int> kNoList;
    for (const auto& [slot, name] : slots) {
      if (!fe::slot_present(c, slot)) continue;
      const std::string p = std::string("FLASH.") + name + "/" + std::to_string(k) + ".";
      for (const auto& [item, word] : items)
        if ((item != FLASHENT_IDX_MASS || c.flow.mass) && (item != FLASHENT_IDX_VOLU || c.flow.volume))
          set_label(labels, fe::slot_position(c, slot, item, k), p + word);
      const Int comp = fe::slot_position(c, slot, FLASHENT_IDX_COMP, k);
      for (Int i = 0; i < fe::count_of(c, k); ++i) {
        const auto& list = listed ? (*further.lists)[static_cast<std::size_t>(k - 1)] : kNoList;
        const Int id = listed && i < static_cast<Int>(list.size()) ? list[static_cast<std::size_t>(i)] : 0;
        set_label(labels, comp + i, p + "X(" + (id > 0 ? component_name(id) : std::to_string(i + 1)) + ")");
      }
    }
  }
}

}  // namespace

void label_flash_block(std::vector<std::string>& labels, Int nc, const std::function<void()>& place,
                       const FurtherSubstreams& further) {
  std::fill(std::begin(FLASHENT_IDX), std::end(FLASHENT_IDX), 0);
  flashent::forget_own_positions();
  place();
  // Only a word the block gave a variable of its own names it: the words of absent variables
  // alias a neighbour's position (a flow the block lacks, the free-water slot of a block without
  // free water), and a position two words share is named once, by the word whose own it is.
  static const char* const kScalars[] = {"VFRACX",     "VFRAC",      "LFRAC",     "WFRAC", "FEFF",       "SLACKV",
                                         "SLACKL",     "SLACKW",     "VMASS",     "VVOLU", "VMOLE",      "VTEMP",
                                         "VPRES",      "VENTH",      "VMVOL",     "VSUM",  "LMASS",      "LVOLU",
                                         "LMOLE",      "LTEMP",      "LPRES",     "LENTH", "LMVOL",      "LSUM",
                                         "WMASS",      "WVOLU",      "WMOLE",     "WTEMP", "WPRES",      "WENTH",
                                         "WMVOL",      "WSUM",       "WVP",       "MVAPF", "ENT_V_IN_L", "ENT_L_IN_V",
                                         "ENT_W_IN_V", "ENT_W_IN_L", "ENT_S_IN_V"};
  static const char* const kVectors[] = {"VCOMP",  "VFUGC", "LCOMP", "LFUGC", "LRCOMP",
                                         "LLCOMP", "LACTC", "WCOMP", "WFUGC"};
  // The salt slot (one value per salt reaction) and the electrolyte words the look-up has no name
  // for, as long as the placement made them.
  static const char* const kSalts[] = {"SFRACX", "SFRAC", "SMOLE", "SENTH"};
  static const char* const kRecordOnly[] = {"VACTC", "WACTC", "SLACKS", "SMVOL", "RLOGK", "REXTN", "RGENC"};
  auto position = [](const char* n) { return KAV_FLASHENT_VIDX(n, static_cast<qr_len>(std::string_view(n).size())); };
  auto name_vector = [&](const char* n, Int first, Int count) {
    for (Int i = 0; i < count; ++i)
      set_label(labels, first + i, "FLASH." + std::string(n) + "(" + std::to_string(i + 1) + ")");
  };
  for (const char* n : kScalars) {
    // A fraction per substream (entrainment mode 2 with several substreams) is a vector.
    const Int count = flashent::own_positions(n);
    if (count == 1) set_label(labels, position(n), std::string("FLASH.") + n);
    if (count > 1) name_vector(n, position(n), count);
  }
  for (const char* n : kVectors) name_vector(n, position(n), std::min<Int>(flashent::own_positions(n), nc));
  for (const char* n : kSalts) name_vector(n, position(n), flashent::own_positions(n));
  for (const char* n : kRecordOnly)
    name_vector(n, flashent::record_only_position(n), flashent::record_only_positions(n));
  if (further.config != nullptr) label_further_substreams(labels, further);
}

}  // namespace qrorb::kit
