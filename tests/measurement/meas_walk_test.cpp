// The measurement model's option words as data, walked two at a time (support/option_walk.h): the
// pool the host gives it, over the files whose statements lay the model out otherwise (FILE, which
// the walk turns into the file read: the example's two measurements from three data sources with
// plant calculated values by default; two measurements from one source by units and by factors;
// three from two sources without multipliers; one measurement by default). The pool's room for
// them (POOL less USED) bounds the measurements the file may hold. The model has no words for what
// its file states: its words and its file are one door, and no configuration is written as a file.
//
// Each configuration is solved for its calculated values, biases and weighted errors with its
// inputs held: the example from its case's start, the others from the instance's.
#include <string>
#include <vector>

#include "economics/economics_fixture.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::HarnessConfig;
using qrorb::test::word;

// A measurement file: its slots (measurements times data sources) and what a solve finds.
struct MeasurementFile {
  const char* name;
  int slots;
  std::vector<std::string> found;
};

const std::vector<MeasurementFile>& measurement_files() {
  static const std::vector<MeasurementFile> files = {
      {"MEAS1", 6, {"M1.BIAS", "M1.CALC", "M1.ERROR", "M2.BIAS", "M2.CALC", "M2.ERROR"}},
      {"MEAS2", 2, {"M1.BIAS", "M2.BIAS", "M2.ERROR"}},
      {"MEAS3", 6, {"M1.CALC", "M1.BIAS", "M2.CALC", "M2.BIAS", "M2.ERROR", "M3.CALC", "M3.BIAS"}},
      {"MEAS4", 1, {"M1.BIAS", "M1.ERROR"}},
  };
  return files;
}

const MeasurementFile& measurement_file(const std::string& name) {
  for (const MeasurementFile& f : measurement_files())
    if (name == f.name) return f;
  return measurement_files().front();
}

// The configuration's file from its FILE word (the word itself is the walk's, not the
// instance's) and that file's rule of held variables.
void meas_set_up(HarnessConfig& hc) {
  const std::string file = qrorb::test::take_walk_word(hc.config, "FILE", "MEAS1");
  if (file != "MEAS1") {
    hc.config.name = file;
    hc.config.folder = "measurement/configs";
    hc.states.clear();
    hc.start_state = true;
  }
  hc.fixed = {"SOURCE", "M*"};
  for (const std::string& f : measurement_file(file).found) hc.fixed.push_back("!" + f);
}

FamilyDomains meas_domains() {
  FamilyDomains d;
  d.base.label = "walk";
  d.base.config = {"MEAS", "MEAS1", "../tools/examples/economics", qrorb::kit::Options::parse({"POOL=40", "USED=3"})};
  d.base.components = qrorb::test::kEconomicsComponents;
  d.base.no_balance = "a measurement block without streams";
  d.base.states = "measurement/meas1_example.states";
  d.set_up = meas_set_up;
  d.words = {
      word("FILE", {"", "MEAS2", "MEAS3", "MEAS4"}),
      word("POOL", {"40", "9", "1", "100000", "!5", "!-1", "!100001"}),
      word("USED", {"", "3", "0", "!39", "!-1", "!41"}),
  };
  // The file's measurements from their sources take a slot each: a pool with fewer free is
  // refused by the reader's box (USED not given: none used).
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const std::string file = w.value("FILE");
    if ((file.empty() && !w.absent("FILE")) || w.value("POOL").empty() ||
        (w.value("USED").empty() && !w.absent("USED")))
      return "";
    const double room = w.number("POOL", 40) - (w.absent("USED") ? 0 : w.number("USED", 0));
    if (room < 0) return "more slots used than the pool holds";
    return room < measurement_file(file.empty() ? "MEAS1" : file).slots ? "fewer free slots than the file's" : "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Measurement, meas_domains);
