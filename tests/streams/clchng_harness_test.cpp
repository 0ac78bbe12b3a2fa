// The stream-class change in the instance harness: a two-substream inlet class into an outlet
// class with one matched and one unmatched substream at the states of streams/clchng.states, and
// from option words components matched by index (reordered, missing, listed twice), a dropped
// inlet substream, an unmatched "MIXED" as vapour and as liquid, substreams in another order,
// forty components without a namesake, the short form; a conserving class change solved with its
// balances.
#include "streams/clchng_fixture.h"

namespace {

using qrorb::test::clchng_words;
using qrorb::test::HarnessConfig;

std::vector<HarnessConfig> clchng_configs() {
  std::vector<HarnessConfig> t;
  HarnessConfig matched = clchng_words("matched_reordered_one_missing", {{"MIXED", "1,2,3"}, {"CISOLID", "4"}},
                                       {{"MIXED", "2,1,4"}, {"NEWSS", "1,2"}});
  matched.states = "streams/clchng.states";
  matched.no_balance = "an inlet component and substream the outlet class lacks are dropped: nothing is conserved";
  t.push_back(matched);
  HarnessConfig conserving = clchng_words("conserving_with_a_new_substream", {{"MIXED", "1,2,3"}},
                                          {{"MIXED", "3,1,2"}, {"NEWSS", "1,2"}});
  conserving.fixed = {"IN*"};
  t.push_back(conserving);
  t.push_back(
      clchng_words("second_inlet_substream_dropped", {{"MIXED", "1,2,3"}, {"CISOLID", "4,5"}}, {{"MIXED", "3,2,1"}}));
  t.push_back(clchng_words("an_index_listed_twice", {{"MIXED", "1,2,1"}}, {{"MIXED", "1,2"}}));
  t.push_back(clchng_words("unmatched_mixed_vapour", {{"CISOLID", "1,2"}}, {{"MIXED", "1,2,3"}}, {"PHASE=1"}));
  t.push_back(clchng_words("unmatched_mixed_liquid", {{"CISOLID", "1,2"}}, {{"MIXED", "2,3"}}, {"PHASE=-1"}));
  t.push_back(clchng_words("unmatched_mixed_single_phase", {{"S", "1,2"}}, {{"MIXED", "1,2,3"}}, {"PHASE=-4"}));
  // A matched "MIXED" substream copies its inlet's state whatever the code: no property call.
  t.push_back(clchng_words("matched_mixed_two_phase", {{"MIXED", "1,2"}}, {{"MIXED", "2,1"}}, {"PHASE=0"}));
  t.push_back(clchng_words("substreams_in_another_order", {{"MIXED", "1,2"}, {"CISOLID", "4"}},
                           {{"CISOLID", "4"}, {"MIXED", "2,1"}}));
  t.push_back(clchng_words("short_form_difference", {{"MIXED", "1"}}, {{"MIXED", "1"}}, {"FLOWONLY=1"}));
  t.push_back(clchng_words("short_form_sum", {{"MIXED", "1"}}, {{"MIXED", "1"}}, {"FLOWONLY=2", "SIGN=1"}));
  // Forty components in an unmatched substream: the property record keeps its length.
  t.push_back(qrorb::test::clchng_forty());
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(StreamClassChange, clchng_configs);
