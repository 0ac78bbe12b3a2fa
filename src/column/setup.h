// The column set-up: threads the topology records into tray-ordered lists, adds the records that
// pumparound and stripper returns and draws imply, and gives every block its positions.
#pragma once

#include <string_view>
#include <vector>

#include "column/layout.h"
#include "column/records.h"

namespace qrorb::column {

// A record array with its count and bound, as the host passes it.
struct Kind {
  Records recs;
  Int* count = nullptr;
  Int bound = 0;
  Int end() const { return bound + 1; }
};

// Names indexed from 1, each a blank-padded field.
struct Names {
  const char* p = nullptr;
  Int len = 0;
  std::string_view at(Int i, Int n) const;  // i-th of n names; blank outside 1..n
};

struct SetupInput {
  Options opt;
  Int col_phase = 0, water_phase = 0, ntray = 0;
  Int* feed_heads = nullptr;
  Kind feeds;
  Int* vheads = nullptr;
  Kind vdraws;
  Int* lheads = nullptr;
  Kind ldraws;
  Int* wdraw_head = nullptr;
  Kind wdraws;
  Int* pa_heads = nullptr;
  Kind pas;
  Names pa_names;
  Int nvpa = 0;
  Int* ss_heads = nullptr;
  Kind sss;
  Names ss_names;
  Int print_level = 0, unit = 6;
};

void column_setup(SetupInput& in);

// The column dump (diagnostic listings of the set-up).
void dump(const SetupInput& in, int which, Int feed_head, Int vdraw_head, Int ldraw_head, Int pa_vhead, Int pa_lhead,
          Int pa_rhead, Int ss_dhead, Int ss_rhead);

}  // namespace qrorb::column
