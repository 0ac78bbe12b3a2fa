/*
 * Parses hold words and sets or clears one flag per label, a later word overriding an earlier one.
 */
#include "kit/held_words.h"

#include <cstddef>

namespace qrorb::kit {

bool HeldWord::names(const std::string& candidate) const {
  return prefix ? candidate.compare(0, label.size(), label) == 0 : candidate == label;
}

HeldWord read_held_word(const std::string& word) {
  HeldWord w;
  w.label = word;
  w.frees = !w.label.empty() && w.label.front() == '!';
  if (w.frees) w.label.erase(0, 1);
  // Tested once the "!" is gone: "!IN.*" gives label "IN." with prefix and frees both true, while
  // "*" alone leaves an empty prefix that matches every label.
  w.prefix = !w.label.empty() && w.label.back() == '*';
  if (w.prefix) w.label.pop_back();
  return w;
}

std::vector<std::string> apply_held_words(const std::vector<std::string>& labels,
                                          const std::vector<std::string>& words, std::vector<bool>& held) {
  std::vector<std::string> unmatched;
  for (const std::string& word : words) {
    const HeldWord w = read_held_word(word);
    bool any = false;
    // Labels past the end of held are skipped, so a word naming only those is returned as
    // unmatched.
    for (std::size_t v = 0; v < labels.size() && v < held.size(); ++v)
      if (w.names(labels[v])) {
        held[v] = !w.frees;
        any = true;
      }
    if (!any) unmatched.push_back(word);
  }
  return unmatched;
}

}  // namespace qrorb::kit
