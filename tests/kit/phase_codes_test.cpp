// The phase codes an instance takes from its words: every family that reads one (an outlet's, a
// side's, a suction flash's, a mixed inlet's, each entry of a per-stream list) refuses a value that
// is no phase code by name, through one check, whatever the formulation would have made of it; the
// codes themselves are taken there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/families.h"
#include "kit/phase_code_word.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

class PhaseCodes : public qrorb::test::HostFixture {};

struct PhaseWord {
  const char* type;
  std::vector<std::string> words;  // the family's set-up, the phase word's value last
  const char* word;                // the word the refusal names
  std::string folder = "";         // of its configuration file, below tests/, for a model read from one
  const char* name = "M1";
  std::vector<std::string> components = {"BENZENE", "TOLUENE", "PROPANE", "WATER"};
};

std::vector<std::string> with(std::vector<std::string> words, const std::string& last) {
  words.push_back(last);
  return words;
}

TEST_F(PhaseCodes, EveryFamilyRefusesACodeThatIsNoPhaseCode) {
  const std::vector<std::string> shift = {"METHANE", "WATER", "CO", "CO2", "H2"};
  const std::vector<PhaseWord> cases = {
      {"PUMP", {"COMPONENTS=1,2"}, "PHASE"},
      {"PUMP", {"COMPONENTS=1,2", "SUCTION=1"}, "SPHASE"},
      {"PUMP", {"COMPONENTS=1,2", "MIX=2"}, "MIXPHASE"},
      {"COMPR", {"COMPONENTS=1,2"}, "PHASE"},
      {"COMPR", {"COMPONENTS=1,2", "MIX=2"}, "MIXPHASE"},
      {"HTXCH", {"HOT=1,2", "COLD=3,4"}, "HOTPHASE"},
      {"HTXCH", {"HOT=1,2", "COLD=3,4", "COLDMIX=2"}, "COLDMIXPHASE"},
      {"MHEATX", {"C=1,2;3,4"}, "PHASE"},
      {"VALVE", {"LIST=1,2,3"}, "PHASE"},
      {"TURB", {"LIST=1,2"}, "PHASE"},
      {"FLNG", {}, "PHASE"},
      {"SPLIT", {"MIX=2"}, "MIXPHASE"},
      {"CLCHNG", {}, "PHASE"},
      {"MIXER", {"EXTENDED=1"}, "PHASE"},
      {"STRM", {"COMPLEMENTARITY=1"}, "PHASE"},
      {"CMAP", {}, "PHASE"},
      {"CSPLT", {"LISTS=1,2,3;1,2;2,3"}, "PHASE"},
      {"XNT", {"HRREF=1"}, "HRPHASE", "reactors/xnt", "SHIFT", shift},
      {"XNT", {"MIX=2"}, "MIXPHASE", "reactors/xnt", "SHIFT", shift},
      {"REQUIL", {}, "PHASE"},
      {"FLASHENT", {"MIX=2", "FORM=CLIPPED"}, "PHASE"},
      {"FLASHENT", {"MIX=2", "FORM=COMPLEMENTARITY", "SOLID=1,2"}, "PHASE"},
      {"COLUMN", {"TRAYS=4"}, "PHASE"},
  };
  for (const PhaseWord& c : cases)
    for (const char* code : {"2", "4", "7", "-5", "9223372036854775807"}) {
      // A per-stream list refuses an entry that is no code beside one that is.
      const bool listed = std::string(c.type) == "MHEATX" || std::string(c.type) == "CSPLT";
      const std::string value = std::string(c.word) + "=" + (listed ? std::string("1,") : std::string()) + code;
      SCOPED_TRACE(std::string(c.type) + " " + value);
      qrorb::test::start_harness_host(c.components);
      qrorb::kit::Int errors = 0;
      try {
        const std::string folder = c.folder.empty() ? c.folder : std::string(QRORB_TEST_DATA_DIR) + "/" + c.folder;
        qrorb::kit::make({c.type, c.name, folder, qrorb::kit::Options::parse(with(c.words, value))}, errors);
        ADD_FAILURE() << "taken";
      } catch (const qrorb::kit::OptionError& e) {
        EXPECT_NE(std::string(e.what()).find("option " + std::string(c.word) + ": " + code + " is no phase code"),
                  std::string::npos)
            << e.what();
      }
      EXPECT_EQ(errors, 0);
    }
}

TEST(PhaseCodeWord, TakesTheCodesOfThePropertyCallAndTheFlashBlock) {
  for (qrorb::kit::Int code : {1, -1, 0, -2, 3, -4, -3}) EXPECT_EQ(qrorb::kit::checked_phase_code(code, "PHASE"), code);
  for (qrorb::kit::Int code : {2, 4, 5, 7, -5, -6}) EXPECT_THROW(qrorb::kit::checked_phase_code(code, "PHASE"), qrorb::kit::OptionError);
}

}  // namespace
