#include "framework/saved_state.h"

#include <gtest/gtest.h>

namespace qrorb {
namespace {

// First-call state is made once and kept until a reset, after which the next call makes it
// again; function statics enrolled with OnReset go back to their first-call form too.
TEST(SavedState, MadeOnceAndMadeAgainAfterAReset) {
  static saved::Saved<int> units;
  static int made = 0;
  static bool started = false;
  static const saved::OnReset undo([] { started = false; });
  auto get = [] { return units.get([] { return ++made * 10; }); };
  const int value = get();
  const int first = made;
  EXPECT_EQ(value, first * 10);
  started = true;
  EXPECT_EQ(get(), first * 10);
  EXPECT_EQ(made, first);
  reset_saved_state();
  EXPECT_FALSE(units.ready());
  EXPECT_FALSE(started);
  EXPECT_EQ(get(), (first + 1) * 10);
}

}  // namespace
}  // namespace qrorb
