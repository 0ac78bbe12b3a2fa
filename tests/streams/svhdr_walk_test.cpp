// The stream header's option words as data, walked two at a time (support/option_walk.h): two
// inlet material streams and one outlet of benzene, toluene and propane.
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains svhdr_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "SVHDR", "HDR1", {"BENZENE", "TOLUENE", "PROPANE"},
                                    {"IN=1,2,3;2,1", "OUT=1,2,3"}, {});
  d.words = {
      word("IN", {"", "1", "3,1;1,2,3;2", "BENZENE,TOLUENE", "!1,1", "!1,9", "!1;;2"}),
      word("OUT", {"", "1", "1,2,3;2", "!2,2", "!9"}),
      word("INFOIN", {"", "0", "1", "3", "?-1"}),
      word("INFOOUT", {"", "0", "2", "?-2"}),
      word("STYPE", {"", "1", "-1", "!0", "!2"}),
      word("MAXSTR", {"", "10", "3", "1"}),
      word("LDC", {"", "20", "3", "2"}),
  };
  // The tables' room: MAXSTR material streams a side, LDC components a stream.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    if (w.has("MAXSTR=1") && (w.has("IN=3,1;1,2,3;2") || w.has("OUT=1,2,3;2")))
      return "more material streams than MAXSTR";
    if (w.has("LDC=2") && (w.has("IN=3,1;1,2,3;2") || w.has("OUT=1,2,3;2"))) return "a list longer than LDC";
    return "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(StreamHeader, svhdr_domains);
