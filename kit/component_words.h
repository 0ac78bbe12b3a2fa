// Components and stream classes given in option words, as the stream models without a reader
// (and a reader's host-side tables) take them: each item a loaded component's name or its
// identifier, one row of components per substream of a class.
//
//   COMPONENTS=BENZENE,TOLUENE,PROPANE     one list
//   CLASS=MIXED,CISOLID COMPONENTS=1,2,3;4 a class of two substreams, a row of components each
#pragma once

#include <string>
#include <vector>

#include "kit/options.h"

namespace qrorb::kit {

// The identifiers of a word's list; throws OptionError naming the word for an item that is neither
// a loaded component's name nor its identifier.
std::vector<Int> component_ids(const Options& o, const std::string& word);

// The identifiers of each row of a word's table ("1,2,3;BENZENE,WATER"), checked as component_ids
// checks a list.
std::vector<std::vector<Int>> component_rows(const Options& o, const std::string& word);

// Throws OptionError naming the word when a component stands twice in its list: a model's rows
// and labels take each component of a list once (balances and labels match components by
// identifier).
void refuse_repeated_components(const std::string& word, const std::vector<Int>& ids);

// Throws OptionError naming the word when an inlet (inlets[j - 1] the list of inlet j) lists a
// component that `outlet`, the stream the inlets are mixed into, lacks: the rows balance each of
// the outlet's components against the inlets' of its identifier, so that component's flow would
// leave the balances. `outlet_name` says which stream that is ("the outlet stream").
void refuse_inlet_components_outside(const std::string& word, const std::vector<std::vector<Int>>& inlets,
                                     const std::vector<Int>& outlet, const std::string& outlet_name);

// A stream's list as the host's tables hold it for a stream model: each component once, and no
// more components than the tables' room per list, `room` (LDC), which would cut it. Throws
// OptionError naming the word otherwise.
void check_stream_list(const std::string& word, const std::vector<Int>& ids, Int room);

// Throws OptionError naming the word when its list has more components than the tables' room per
// list, `room` (the word `room_word` gives it): a list a model's reader would cut and box with the
// same words (the words' door of a model whose reader checks the list for repeats itself).
void refuse_list_beyond_room(const std::string& word, const std::vector<Int>& ids, Int room,
                             const std::string& room_word = "LDC");

// The names of a list's components in fields of 32 characters, blank-padded, as a configuration
// reader holds a list it has read: what the reader's checks of a list given in words quote.
std::string component_name_fields(const std::vector<Int>& ids);

// A stream class: its substreams' names and the components of each.
struct ClassWords {
  std::vector<std::string> names;
  std::vector<std::vector<Int>> lists;
  Int nss() const { return static_cast<Int>(names.size()); }
  Int widest() const;  // the longest list (at least 1): the leading dimension of identifier tables
  // NCOMP (one count per substream) and IDS (widest() identifiers per substream) of a model that
  // takes a class's tables without a solid row.
  std::vector<Int> counts() const;
  std::vector<Int> table() const;
  // The class's record laid out in the host's records (0 for "MIXED" alone); throws OptionError
  // when the host has no room for it.
  Int record() const;
};

// The class of `class_word` (default: "MIXED" alone) with one row of `components_word` per
// substream (default for a lone substream: `fallback`). Throws OptionError when the rows do not
// match the substreams, a substream has no component, or a name is longer than 8 characters or
// given twice.
ClassWords class_words(const Options& o, const std::string& class_word, const std::string& components_word,
                       const std::vector<Int>& fallback);

}  // namespace qrorb::kit
