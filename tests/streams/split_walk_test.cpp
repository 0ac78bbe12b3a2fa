// The stream splitter's option words as data, walked two at a time (support/option_walk.h). The
// outlets come with their specification codes (and the group entries of the group codes).
#include "streams/split_fixture.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains split_domains() {
  FamilyDomains d;
  d.base = qrorb::test::split_words("walk", {});
  d.base.config.type = "SPLIT";
  d.base.rtol = 1e-4;  // differences at the one generic state carry roundoff up to 2e-5
  d.set_up = qrorb::test::split_set_up;
  d.words = {
      word("NOUT", {"", "NOUT=1", "NOUT=3 CODES=9,2,10", "NOUT=3 CODES=5,6,13 ORDER=-1,2,-3", "CODES=14,17",
                    "CODES=18,1", "CODES=2,9 ORDER=1,2", "CODES=25,1",
                    "NOUT=3 CODES=4,8,12 SPECGRP=1,1,1 GRPN=2 GRPFIRST=1 GRPCOMP=1,2 GRPPOS=1,3",
                    "NOUT=3 CODES=16,16,16 SPECGRP=1,1,1 GRPN=2 GRPFIRST=1 GRPCOMP=1,2 GRPPOS=1,3", "!NOUT=0",
                    "!ORDER=1,1", "!ORDER=1,3", "?CODES=9"}),
      word("COMPONENTS",
           {"", "CLASS=MIXED,CISOLID COMPONENTS=1,2,3;4,5", "COMPONENTS=1,2", "COMPONENTS=BENZENE,TOLUENE,WATER",
            "!COMPONENTS=1,1,2", "!COMPONENTS=1,9", "!CLASS=MIXED,CISOLID"}),
      word("RATIO", {"", "YES", "NO", "?MAYBE"}),
      word("STDVOL", {"", "0", "1", "?9"}),
      word("VOLUNIT", {"", "CFM", "?NOSUCH", "!LB/H"}),
      word("MASSUNIT", {"", "LB/H", "?NOSUCH", "!CFM"}),
      word("MASSFAC", {"", "1", "2.2046"}),
      word("VOLFAC", {"", "1", "0.5"}),
      word("SOLID", {"", "1", "BENZENE,TOLUENE", "!9"}),
      word("MIX", {"", "0", "1", "2", "3", "?-1", "?101"}),
      word("MIXPHASE", {"", "1", "-1", "0", "!2", "!7"}),
      word("MIXCHEM", {"", "0", "1", "?3"}),
      word("SMOOTHING", {"", "0.5", "0", "?-1"}),
      word("FLOWONLY", {"", "0", "1", "?2"}),
      word("PERSS", {"", "0", "1"}),
      word("PHASE", {"", "1", "2", "?3"}),
  };
  // Codes per outlet and substream under PERSS=1, and group counts per substream: the outlets'
  // codes above are for one substream.
  for (const auto& v : d.words.front().values)
    for (const auto& w : v.words)
      if (w.rfind("CODES=", 0) == 0) {
        d.refusals.push_back({{"PERSS=1", "CLASS=MIXED,CISOLID", w}, "codes for one substream"});
        if (v.text().find("GRPN=2") != std::string::npos)
          d.refusals.push_back({{"CLASS=MIXED,CISOLID", w}, "group counts for one substream"});
      }
  // Only the group codes 4, 8 and 12 read their entries: code 16's row is its specification alone.
  d.refusals.push_back({{"COMPONENTS=1,2", "NOUT=3", "CODES=4,8,12", "SPECGRP=1,1,1", "GRPN=2", "GRPFIRST=1",
                         "GRPCOMP=1,2", "GRPPOS=1,3"},
                        "a group position beyond its substream's two components"});
  for (const char* mix : {"MIX=1", "MIX=2", "MIX=3"})
    d.refusals.push_back({{mix, "MIXCHEM=1"}, "mixed inlets with chemistry and no chemistry record"});
  // The mixed stream's chemistry at a liquid code lays out the flash feed copy, which only the
  // mixing block fills: refused without mixed inlets.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const bool mixed = !w.absent("MIX") && !w.has("MIX=0");
    const bool chemistry = w.has("MIXCHEM=1") || w.has("MIXCHEM=3");
    const bool liquid = w.absent("MIXPHASE") || w.has("MIXPHASE=-1") || w.has("MIXPHASE=0");
    return !mixed && chemistry && liquid ? "the mixed stream's chemistry without mixed inlets" : "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(StreamSplitter, split_domains);
