// The relative humidity model's option words as data, walked two at a time
// (support/option_walk.h): the capacity of the component list over the files whose statements lay
// the model out otherwise (FILE, which the walk turns into the file read: humid air of four
// components from the example's file by default; water first in a stream of two; files the
// reader refuses, one for each of its configuration errors). The model has no words for what its
// file states: its words and its file are one door, and no configuration is written as a file.
//
// Each configuration is solved with its stream held: the humid air from its moved state, the
// others from the start a host makes of their inlet.
#include <string>
#include <vector>

#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::HarnessConfig;
using qrorb::test::word;

// The configuration's file from its FILE word (the word itself is the walk's, not the
// instance's): the example's humid air from its states, the test's files from their inlet.
void humid_set_up(HarnessConfig& hc) {
  const std::string file = qrorb::test::take_walk_word(hc.config, "FILE", "");
  if (file.empty()) return;
  hc.config.name = file;
  hc.config.folder = "humidity/config";
  hc.states.clear();
  hc.inlet_start = true;
}

FamilyDomains humid_domains() {
  FamilyDomains d;
  d.base.label = "walk";
  d.base.config = {"HUMID", "HUM1", "../tools/examples/hydraulics", {}};
  d.base.components = {"NITROGEN", "OXYGEN", "ARGON", "WATER", "METHANE"};
  d.base.states = "humidity/humid_air.states";
  d.base.no_balance = "one stream observed: there is nothing to conserve";
  // Solved with the stream held: the mass flow, the humidity, the water's vapour pressure and the
  // molecular weight.
  d.base.fixed = {"S.FLOW", "S.T", "S.P", "S.H", "S.V", "S.X*"};
  d.set_up = humid_set_up;
  d.words = {
      // Each configuration error of the reader is refused with its box: a stream of one
      // component (water alone), no water (dry air; no STREAM COMPONENTS, an empty list), a
      // component named twice, a name the host has not loaded, another model's type, a statement
      // no reader takes, and no file.
      word("FILE", {"", "HUM3", "!HUM4", "!HUM5", "!HUM10", "!HUM6", "!HUM7", "!HUM8", "!HUM9", "!NOFILE"}),
      // Room for fewer than the file's components is the reader's box; a capacity below 2 (no
      // file the reader takes fits in it) or past 1000 is refused by name.
      word("LDC", {"", "20", "4", "2", "+1000", "!3", "!1", "!0", "!-1", "!1001"}),
  };
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const std::string file = w.value("FILE");
    if ((file.empty() && !w.absent("FILE")) || w.value("LDC").empty()) return "";
    const double used = file == "HUM3" ? 2 : 4;
    return w.number("LDC", 20) < used ? "room for fewer components than the file names" : "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(RelativeHumidity, humid_domains);
