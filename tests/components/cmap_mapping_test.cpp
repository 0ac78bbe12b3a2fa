// Mapping slots into the component mapper's tables: default slots over a reordered list, an inlet
// split over named outlets and its own default, an explicit pair suppressing its default, the slot
// capacity, slots naming a component missing from a list, and inlets left without a slot.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "models/components/cmap_mapping.h"

namespace qrorb::components::cmap {
namespace {

constexpr qr_int A = 11, B = 12, C = 13, X = 21, Y = 22, Q = 99;

struct Fixture {
  std::vector<qr_int> in_ids, out_ids;
  std::vector<qr_int> slot_in = std::vector<qr_int>(8, 0), slot_out = slot_in;
  Slots slots{slot_in.data(), slot_out.data(), 0, 8};
  std::vector<qr_int> in_rows = std::vector<qr_int>(9, 0), targets = in_rows, split_start = in_rows;
  std::vector<qr_int> out_rows = in_rows, sources = in_rows, split_var = in_rows;
  std::vector<qr_int> opt = std::vector<qr_int>(13, 0);

  Fixture(std::vector<qr_int> in, std::vector<qr_int> out) : in_ids(std::move(in)), out_ids(std::move(out)) {}
  Lists lists() const {
    return {static_cast<qr_int>(in_ids.size()), static_cast<qr_int>(out_ids.size()), in_ids.data(), out_ids.data()};
  }
  // Explicit slots as database indices, as the statements give them.
  void slot(qr_int in, qr_int out) {
    slot_in[static_cast<std::size_t>(slots.count)] = in;
    slot_out[static_cast<std::size_t>(slots.count)] = out;
    ++slots.count;
  }
  std::vector<std::pair<bool, qr_int>> missing;
  void build() {
    slots_to_positions(slots, lists(), [&](bool inlet, qr_int id) {
      missing.emplace_back(inlet, id);
      return true;
    });
    ASSERT_TRUE(add_default_slots(slots, lists()));
    build_tables(slots, lists(), {in_rows.data(), targets.data(), split_start.data()},
                 {out_rows.data(), sources.data(), split_var.data()}, opt.data());
  }
  std::vector<qr_int> targets_of(qr_int i) const {
    return {targets.begin() + in_rows[i - 1] - 1, targets.begin() + in_rows[i] - 1};
  }
  std::vector<std::pair<qr_int, qr_int>> sources_of(qr_int k) const {
    std::vector<std::pair<qr_int, qr_int>> v;
    for (qr_int j = out_rows[k - 1]; j < out_rows[k]; ++j) v.emplace_back(sources[j - 1], split_var[j - 1]);
    return v;
  }
};

using Pairs = std::vector<std::pair<qr_int, qr_int>>;

TEST(CmapMappingTest, SameComponentsInAnotherOrderMapOneToOne) {
  Fixture f({A, B, C}, {C, A, B});
  f.opt[1] = 1;
  f.build();
  EXPECT_EQ(f.targets_of(1), std::vector<qr_int>{2});
  EXPECT_EQ(f.targets_of(2), std::vector<qr_int>{3});
  EXPECT_EQ(f.targets_of(3), std::vector<qr_int>{1});
  EXPECT_EQ(f.sources_of(1), (Pairs{{3, 0}}));
  EXPECT_EQ(f.sources_of(2), (Pairs{{1, 0}}));
  EXPECT_EQ(f.opt[10], 0);
  EXPECT_EQ(f.opt[11], 0);
  EXPECT_EQ(f.opt[1], 3);
  for (qr_int i = 0; i < 3; ++i) EXPECT_EQ(f.split_start[i], 0);
}

TEST(CmapMappingTest, InletSplitOverNamedOutletsKeepsItsDefaultLast) {
  // INLET COMPONENT A = X, Y with A also an outlet component.
  Fixture f({A, B}, {X, Y, A, B});
  f.slot(A, X);
  f.slot(A, Y);
  f.opt[1] = 1;
  f.build();
  EXPECT_EQ(f.targets_of(1), (std::vector<qr_int>{1, 2, 3}));
  EXPECT_EQ(f.split_start[0], 1);
  EXPECT_EQ(f.targets_of(2), std::vector<qr_int>{4});
  EXPECT_EQ(f.split_start[1], 0);
  EXPECT_EQ(f.opt[10], 3);
  EXPECT_EQ(f.opt[11], 1);
  EXPECT_EQ(f.opt[1], 2 + 2);
  EXPECT_EQ(f.sources_of(1), (Pairs{{1, 1}}));
  EXPECT_EQ(f.sources_of(2), (Pairs{{1, 2}}));
  EXPECT_EQ(f.sources_of(3), (Pairs{{1, 3}}));
  EXPECT_EQ(f.sources_of(4), (Pairs{{2, 0}}));
}

TEST(CmapMappingTest, ExplicitPairSuppressesItsDefaultAndLumpsKeepSlotOrder) {
  // OUTLET COMPONENT A = A, then OUTLET COMPONENT A = B: B lumped into A, no second A slot.
  Fixture f({A, B, C}, {A, C});
  f.slot(A, A);
  f.slot(B, A);
  f.build();
  EXPECT_EQ(f.slots.count, 3);
  EXPECT_EQ(f.sources_of(1), (Pairs{{1, 0}, {2, 0}}));
  EXPECT_EQ(f.sources_of(2), (Pairs{{3, 0}}));
}

TEST(CmapMappingTest, DefaultSlotsStopAtTheCapacity) {
  Fixture f({A, B, C}, {A, B, C});
  f.slots.capacity = 3;
  EXPECT_TRUE(add_default_slots(f.slots, f.lists()));
  EXPECT_EQ(f.slots.count, 3);
  Fixture g({A, B, C}, {A, B, C});
  g.slots.capacity = 2;
  EXPECT_FALSE(add_default_slots(g.slots, g.lists()));
  EXPECT_EQ(g.slots.count, 2);
}

TEST(CmapMappingTest, SlotWithAComponentMissingFromItsListIsReportedAndDropped) {
  Fixture f({A, B}, {X, B});
  f.slot(Q, X);  // Q is in neither list
  f.slot(A, Y);  // Y is not an outlet component
  f.slot(A, X);
  f.build();
  EXPECT_EQ(f.missing, (std::vector<std::pair<bool, qr_int>>{{true, Q}, {false, Y}}));
  EXPECT_EQ(f.slots.count, 2);  // (A, X) and B's default
  EXPECT_EQ(f.targets_of(1), std::vector<qr_int>{1});
  EXPECT_EQ(f.sources_of(1), (Pairs{{1, 0}}));
  EXPECT_EQ(f.sources_of(2), (Pairs{{2, 0}}));
  for (qr_int j = 0; j < f.slots.count; ++j) {
    EXPECT_GE(f.slot_in[static_cast<std::size_t>(j)], 1);
    EXPECT_LE(f.slot_in[static_cast<std::size_t>(j)], 2);
  }
}

TEST(CmapMappingTest, StoppingOnAMissingComponentLeavesNoDatabaseIndexBehind) {
  Fixture f({A}, {X});
  f.slot(Q, X);
  f.slot(A, X);
  EXPECT_FALSE(slots_to_positions(f.slots, f.lists(), [](bool, qr_int) { return false; }));
  EXPECT_EQ(f.slots.count, 0);
}

TEST(CmapMappingTest, InletsWithoutASlotAreEachReported) {
  Fixture f({A, B, C}, {X});
  f.slot(B, X);
  slots_to_positions(f.slots, f.lists(), [](bool, qr_int) { return true; });
  std::vector<qr_int> unmapped;
  for_each_unmapped_inlet(f.slots, 3, [&](qr_int i) { unmapped.push_back(i); });
  EXPECT_EQ(unmapped, (std::vector<qr_int>{1, 3}));
}

}  // namespace
}  // namespace qrorb::components::cmap
