// The words that say which variables a solve holds, as a solve's FIX list and a reference's held
// list write them: "L" the variable labelled L, "P*" every variable whose label begins P, and a
// leading "!" frees again what the rest of the word names. Words apply in order, so "IN* !IN.DUTY"
// holds every label beginning IN except IN.DUTY.
#pragma once

#include <string>
#include <vector>

namespace qrorb::kit {

struct HeldWord {
  std::string label;    // the label, or the prefix of a word ending "*"
  bool prefix = false;  // the word ended "*": every label beginning with `label`
  bool frees = false;   // the word began "!": it frees what it names

  bool names(const std::string& candidate) const;
};

HeldWord read_held_word(const std::string& word);

// Applies the words in order to held (one flag per label: set by a word, cleared by a "!" word).
// Returns the words that named no label.
std::vector<std::string> apply_held_words(const std::vector<std::string>& labels,
                                          const std::vector<std::string>& words, std::vector<bool>& held);

}  // namespace qrorb::kit
