/*
 * Turns the items of option words into identifiers of components the host has loaded, and refuses
 * lists a stream model cannot take. Each item passes through resolve, which reads it as an
 * identifier or looks it up by name and then confirms it with the host, so the components must be
 * loaded before these words are read. The refuse_ and check_ functions work on identifiers already
 * resolved and report by throwing OptionError. class_words pairs substream names with component
 * lists by index, and the ClassWords methods rely on that pairing when they lay out counts, tables
 * and the class record.
 */
#include "kit/component_words.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/stream_tables.h"
#include "models/common/list_room.h"
#include "qrorb/components.h"

namespace qrorb::kit {
namespace {

// Asks the host for the name of this one identifier and keeps only the error code; the name itself
// is dropped.
bool loaded(Int id) {
  char name[32];
  Int err = 0;
  const Int one = 1;
  KAV_COMPNAME(&one, &id, name, &err, sizeof name);
  return err == 0;
}

// An item of digits alone is read as an identifier, anything else as a name, so "-3" goes to the
// name lookup. Each failure, an empty item included, leaves id at 0 and ends in the one throw
// below; the test id < 1 comes first, so loaded is not asked about such values.
Int resolve(const std::string& word, const std::string& item) {
  const bool number = !item.empty() && std::all_of(item.begin(), item.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
  Int id = 0;
  if (number) {
    try {
      id = parse_integer(item);
    } catch (const std::runtime_error&) {
      id = 0;  // beyond every integer: no component's identifier
    }
  } else if (!item.empty()) {
    Int err = 0;
    const Int unused = 0;
    id = KAV_COMPINDX(item.data(), &unused, &err, static_cast<qr_len>(item.size()));
    if (err != 0) id = 0;
  }
  if (id < 1 || !loaded(id)) throw OptionError("option " + word + ": no component " + item);
  return id;
}

// Empty items are skipped, so a row of nothing else gives an empty list; class_words refuses that
// later.
std::vector<Int> resolve_row(const std::string& word, const Options::Row& row) {
  std::vector<Int> ids;
  for (const std::string& item : row)
    if (!item.empty()) ids.push_back(resolve(word, item));
  return ids;
}

}  // namespace

std::vector<Int> component_ids(const Options& o, const std::string& word) {
  const auto& rows = o.rows(word);
  if (rows.size() != 1) throw OptionError("option " + word + " takes a list, not a table");
  return resolve_row(word, rows.front());
}

std::vector<std::vector<Int>> component_rows(const Options& o, const std::string& word) {
  std::vector<std::vector<Int>> out;
  for (const auto& row : o.rows(word)) out.push_back(resolve_row(word, row));
  return out;
}

// Compares identifiers, so a component given once by name and once by number counts as repeated.
// For identifiers 5, 7, 5 the message names components 1 and 3.
void refuse_repeated_components(const std::string& word, const std::vector<Int>& ids) {
  for (std::size_t i = 0; i < ids.size(); ++i)
    for (std::size_t k = i + 1; k < ids.size(); ++k)
      if (ids[i] == ids[k])
        throw OptionError("option " + word + ": component " + component_name(ids[i]) + " given twice (as components " +
                          std::to_string(i + 1) + " and " + std::to_string(k + 1) + ")");
}

void refuse_inlet_components_outside(const std::string& word, const std::vector<std::vector<Int>>& inlets,
                                     const std::vector<Int>& outlet, const std::string& outlet_name) {
  // Checked in one direction: the outlet may list components that no inlet has.
  for (std::size_t j = 0; j < inlets.size(); ++j)
    for (Int id : inlets[j])
      if (std::find(outlet.begin(), outlet.end(), id) == outlet.end())
        throw OptionError("option " + word + ": component " + component_name(id) + " is listed in inlet stream " +
                          std::to_string(j + 1) + " but not in " + outlet_name);
}

void check_stream_list(const std::string& word, const std::vector<Int>& ids, Int room) {
  refuse_repeated_components(word, ids);
  refuse_list_beyond_room(word, ids, room);
}

void refuse_list_beyond_room(const std::string& word, const std::vector<Int>& ids, Int room,
                             const std::string& room_word) {
  if (static_cast<Int>(ids.size()) <= room) return;
  const streams::ListRoomText t = streams::list_room_text(std::to_string(ids.size()), room_word, room);
  throw OptionError("option " + word + ": " + t.components + " " + t.room);
}

std::string component_name_fields(const std::vector<Int>& ids) {
  constexpr qr_len kField = 32;
  // Holds at least one field, so an empty list still gives 32 blanks; the name of ids[k] starts at
  // character 32 * k.
  std::string names(kField * std::max<std::size_t>(ids.size(), 1), ' ');
  Int n = static_cast<Int>(ids.size()), err = 0;
  if (n > 0) KAV_COMPNAME(&n, ids.data(), names.data(), &err, kField);
  return names;
}

Int ClassWords::widest() const {
  Int n = 1;
  for (const auto& l : lists) n = std::max<Int>(n, static_cast<Int>(l.size()));
  return n;
}

std::vector<Int> ClassWords::counts() const {
  std::vector<Int> n;
  for (const auto& l : lists) n.push_back(static_cast<Int>(l.size()));
  return n;
}

// Each substream's identifiers start at k * widest(), and shorter lists are filled up with 0:
// lists 1,2,3 and 4 give 1,2,3,4,0,0.
std::vector<Int> ClassWords::table() const {
  const Int ld = widest();
  std::vector<Int> ids(static_cast<std::size_t>(ld * nss()), 0);
  for (std::size_t k = 0; k < lists.size(); ++k)
    std::copy(lists[k].begin(), lists[k].end(), ids.begin() + static_cast<std::ptrdiff_t>(k) * ld);
  return ids;
}

Int ClassWords::record() const {
  // A 0 is the proper record for "MIXED" alone; for other classes it means the host had no room.
  const Int rec = stream_class(names);
  if (rec == 0 && !(names.size() == 1 && names.front() == "MIXED"))
    throw OptionError("no room in the host's records for the stream class of " + std::to_string(names.size()) +
                      " substreams");
  return rec;
}

ClassWords class_words(const Options& o, const std::string& class_word, const std::string& components_word,
                       const std::vector<Int>& fallback) {
  ClassWords c;
  c.names = o.has(class_word) ? o.texts(class_word) : std::vector<std::string>{"MIXED"};
  for (std::size_t k = 0; k < c.names.size(); ++k) {
    const std::string& n = c.names[k];
    if (n.empty() || n.size() > 8)
      throw OptionError("option " + class_word + ": substream names have 1 to 8 characters: " + n);
    if (std::find(c.names.begin(), c.names.begin() + static_cast<std::ptrdiff_t>(k), n) !=
        c.names.begin() + static_cast<std::ptrdiff_t>(k))
      throw OptionError("option " + class_word + ": substream " + n + " given twice");
  }
  if (o.has(components_word)) {
    for (const auto& row : o.rows(components_word)) c.lists.push_back(resolve_row(components_word, row));
  } else if (c.names.size() == 1) {
    // The fallback serves a lone substream only; with several substreams and no components word,
    // lists stays empty and the count check below throws.
    c.lists.push_back(fallback);
  }
  if (c.lists.size() != c.names.size())
    throw OptionError("option " + components_word + ": one row of components for each of the " +
                      std::to_string(c.names.size()) + " substreams of " + class_word);
  for (std::size_t k = 0; k < c.lists.size(); ++k)
    if (c.lists[k].empty())
      throw OptionError("option " + components_word + ": substream " + c.names[k] + " has no component");
  return c;
}

}  // namespace qrorb::kit
