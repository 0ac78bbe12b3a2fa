// The motor's option words as data, walked two at a time (support/option_walk.h).
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains motor_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "MOTOR", "MOT1", {}, {}, {});
  d.words = {
      word("SPEEDF", {"", "1", "2", "!0", "?-1"}),
      word("ELECF", {"", "1", "0.5", "?0"}),
      word("SHAFTF", {"", "1", "1.25", "?0"}),
      word("TORQUEF", {"", "1", "3E-5", "!0"}),
      word("POWERUNIT", {"", "KW", "HP", "?NOSUCH"}),
      word("OUTPOWERUNIT", {"", "KW", "HP", "?NOSUCH"}),
      word("SPEEDUNIT", {"", "RPM", "?NOSUCH"}),
      word("OUTSPEEDUNIT", {"", "RPM", "?NOSUCH"}),
      word("TORQUEUNIT", {"", "?NOSUCH"}),  // the torque units ("N M", "Ft Lbf") hold a blank
      word("FORMAT", {"", "FULL", "NONE", "?NOSUCH"}),
      word("TITLE", {"", "Walked"}),
      word("TRACE", {"", "0", "1"}),
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Motor, motor_domains);
