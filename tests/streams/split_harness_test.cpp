// The stream splitter in the instance harness: its reader's file, and from option words every
// branch of its rows: each specification code, two substreams, specifications per substream,
// inlet mixing, the inlet's solid block, volume flows and the short
// forms; the example's mixed feeds and the reader's file solved with their balances.
#include "streams/split_fixture.h"

namespace {

using qrorb::test::HarnessConfig;
using qrorb::test::split_words;
using qrorb::test::with_two_substreams;

std::vector<HarnessConfig> split_configs() {
  std::vector<HarnessConfig> t;
  HarnessConfig reader = split_words("one_feed_from_its_file", {});
  reader.config = {"SPLIT", "SPL1", "../tools/examples/splitter", {}};
  reader.states = "streams/split_feed.states";
  reader.golden = "streams/golden/split_harness_report.txt";
  reader.fixed = {"IN1*", "OUT1.FRAC"};
  t.push_back(reader);
  // The example's file with host words laid over it: inlets mixed in front and an outlet's code.
  HarnessConfig example = split_words("file_with_mixed_feeds_over_it", {});
  example.config = {"SPLIT", "SPL1", "../tools/examples/splitter",
                    qrorb::kit::Options::parse({"MIX=2", "CODES=9,1"})};
  t.push_back(example);
  HarnessConfig one_mixed = split_words("file_with_one_mixed_feed_over_it", {});
  one_mixed.config = {"SPLIT", "SPL1", "../tools/examples/splitter", qrorb::kit::Options::parse({"MIX=1"})};
  t.push_back(one_mixed);
  HarnessConfig feeds = split_words("two_feeds_mixed", {"MIX=2", "CODES=9,1", "SMOOTHING=0.5"});
  feeds.states = "streams/split_feeds.states";
  feeds.fixed = {"IN*", "!IN1.DP", "OUT1.SPEC"};
  t.push_back(feeds);
  HarnessConfig mixed = split_words("mixed_three_outlets",
                                    {"MIX=2", "VOLUNIT=CFM", "NOUT=3", "CODES=9,2,10", "SMOOTHING=0.5"});
  mixed.states = "streams/split.states";
  t.push_back(mixed);
  HarnessConfig solid = split_words("solid_three_outlets",
                                    {"SOLID=BENZENE,TOLUENE", "VOLUNIT=CFM", "NOUT=3", "CODES=9,2,10"});
  solid.states = "streams/split_solid.states";
  t.push_back(solid);
  // Each code on three outlets, in an order with a positive entry, every flow word on.
  for (int code : {2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 16, 17, 18}) {
    const std::string c = std::to_string(code);
    t.push_back(
        split_words("code_" + c, {"NOUT=3", "CODES=" + c + "," + c + "," + c, "ORDER=-1,2,-3", "VOLUNIT=CFM",
                                  "STDVOL=1", "SPECGRP=1,1,1", "GRPN=2", "GRPFIRST=1", "GRPCOMP=1,2", "GRPPOS=1,3"}));
  }
  t.push_back(split_words("codes_2_and_9_in_positive_order", {"CODES=2,9", "ORDER=1,2"}));
  // Outlet 1 handled last: its row reads the two outlets handled before it, which the count holds.
  t.push_back(split_words("code_9_handled_last", {"NOUT=3", "CODES=9,1,1", "ORDER=2,3,1"}));
  // Outlet 2 (code 2) handled last, after outlet 3 (code 2, negative entry): its row reads outlet
  // 1's total alone. Counted by the outlets' numbering it would hold outlet 3's too, one above.
  t.push_back(split_words("code_2_after_a_negative_code_2", {"NOUT=3", "CODES=9,2,2", "ORDER=1,-3,2"}));
  t.push_back(split_words("unknown_code", {"CODES=25,1"}));
  t.push_back(split_words("one_outlet", {"NOUT=1"}));
  t.push_back(split_words("no_fractions", {"RATIO=NO", "CODES=9,1"}));
  t.push_back(split_words("volume", {"VOLUNIT=CFM"}));
  t.push_back(split_words("standard_volume", {"VOLUNIT=CFM", "STDVOL=1"}));
  t.push_back(split_words("two_substreams", with_two_substreams({"VOLUNIT=CFM", "NOUT=3", "CODES=9,5,10"})));
  t.push_back(split_words("two_substreams_volumes_no_fractions",
                          with_two_substreams({"VOLUNIT=CFM", "STDVOL=1", "RATIO=NO", "CODES=5,14"})));
  t.push_back(split_words("group_codes_per_substream",
                          with_two_substreams({"PERSS=1", "CODES=8,4,12,8", "SPECGRP=1,2,3,2", "GRPN=2,1,1",
                                               "GRPFIRST=1,3,4", "GRPCOMP=1,2,4,3", "GRPPOS=1,2,1,3"})));
  t.push_back(split_words("group_codes_per_substream_no_fractions",
                          with_two_substreams({"PERSS=1", "RATIO=NO", "CODES=8,1,1,8", "SPECGRP=1,0,0,1", "GRPN=2",
                                               "GRPFIRST=1", "GRPCOMP=1,2", "GRPPOS=1,2"})));
  t.push_back(split_words("three_mixed_two_substreams", with_two_substreams({"MIX=3", "SMOOTHING=0.5"})));
  t.push_back(split_words("solid", {"SOLID=1,2", "CODES=9,2"}));
  t.push_back(split_words("solid_two_substreams",
                          with_two_substreams({"SOLID=1", "VOLUNIT=CFM", "STDVOL=1", "RATIO=NO", "CODES=5,14"})));
  t.push_back(split_words("solid_one_mixed", {"SOLID=1,2", "MIX=1", "CODES=9,1"}));
  t.push_back(split_words("solid_two_mixed", {"SOLID=1,2", "MIX=2", "CODES=9,1", "SMOOTHING=0.5"}));
  t.push_back(split_words("short_form_three_mixed", {"FLOWONLY=1", "MIX=3"}));
  t.push_back(split_words("short_form_no_fractions", {"FLOWONLY=1", "RATIO=NO", "NOUT=3"}));
  for (HarnessConfig& c : t) qrorb::test::split_set_up(c);
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(StreamSplitter, split_configs);
