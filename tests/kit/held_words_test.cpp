// The words of a solve's FIX list (kit/held_words.h): a label, a prefix ending "*", a "!" that
// frees again what an earlier word held, applied in order; the words that name nothing are given back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/held_words.h"

namespace {

TEST(HeldWords, HoldAndFreeInOrder) {
  const std::vector<std::string> labels = {"IN.FLOW", "IN.T", "IN.DUTY", "INLET.P", "OUT.T", "DP"};
  struct Case {
    std::vector<std::string> words;
    std::vector<bool> held;
    std::vector<std::string> unmatched;
  };
  const std::vector<Case> cases = {
      {{"IN.T"}, {false, true, false, false, false, false}, {}},
      // A prefix takes every label that begins with it, the dot included or not.
      {{"IN.*"}, {true, true, true, false, false, false}, {}},
      {{"IN*"}, {true, true, true, true, false, false}, {}},
      {{"IN*", "!IN.DUTY"}, {true, true, false, true, false, false}, {}},
      {{"IN*", "!IN.*", "IN.T"}, {false, true, false, true, false, false}, {}},
      // A "!" before the word that holds frees nothing: the words apply in order.
      {{"!IN.DUTY", "IN*"}, {true, true, true, true, false, false}, {}},
      // A whole label is not a prefix, and a word that names nothing is given back.
      {{"IN", "OUT.T", "X*", "!Y"}, {false, false, false, false, true, false}, {"IN", "X*", "!Y"}},
  };
  for (const Case& c : cases) {
    std::vector<bool> held(labels.size(), false);
    EXPECT_EQ(qrorb::kit::apply_held_words(labels, c.words, held), c.unmatched) << c.words.front();
    EXPECT_EQ(held, c.held) << c.words.front();
  }
}

}  // namespace
