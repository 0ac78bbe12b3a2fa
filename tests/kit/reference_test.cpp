// The references of the model families (kit/reference.h): one for every family of the table and
// none besides; each family's example configured without an error, every option word it gives
// and asks for documented, a meaning for every label it has, and every variable the reference
// says a solve holds one of its labels. How a word and a label are found: by one of several
// names, by a prefix name with a number, by the family's patterns before the shared stream and
// flash-block meanings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "kit/families.h"
#include "kit/held_words.h"
#include "kit/reference.h"
#include "kit/variable_units.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::kit {
// Test names and messages show a reference by its type.
void PrintTo(const Reference* r, std::ostream* os) { *os << r->type; }
}  // namespace qrorb::kit

namespace {

using qrorb::kit::Reference;

TEST(References, OneForEveryFamilyInItsOrder) {
  const auto& families = qrorb::kit::families();
  const auto& references = qrorb::kit::references();
  ASSERT_EQ(references.size(), families.size());
  for (std::size_t i = 0; i < families.size(); ++i) {
    EXPECT_EQ(references[i]->type, families[i].type) << "entry " << i;
    EXPECT_EQ(qrorb::kit::find_reference(families[i].type), references[i]);
    EXPECT_FALSE(references[i]->title.empty()) << families[i].type;
    EXPECT_FALSE(references[i]->summary.empty()) << families[i].type;
    EXPECT_FALSE(references[i]->units.empty()) << families[i].type;
    EXPECT_FALSE(references[i]->held.empty() && references[i]->held_note.empty()) << families[i].type;
  }
  EXPECT_EQ(qrorb::kit::find_reference("htxch"), qrorb::kit::find_reference("HTXCH"));
  EXPECT_EQ(qrorb::kit::find_reference("NOSUCH"), nullptr);
}

TEST(References, WordsByNameByOneOfSeveralNamesAndByANumberedPrefix) {
  Reference r;
  r.words = {{"N", "", ""}, {"HOTPHASE, COLDPHASE", "", ""}, {"CASE*", "", ""}};
  for (const char* w : {"N", "n", "HOTPHASE", "COLDPHASE", "CASE1", "CASE12"})
    EXPECT_TRUE(qrorb::kit::documents_word(r, w)) << w;
  for (const char* w : {"NN", "HOT", "CASE", "CASEA", "CASE1X", "PHASE"}) EXPECT_FALSE(qrorb::kit::documents_word(r, w)) << w;
}

TEST(References, MeaningsFromTheFamilyFirstThenWhatStreamsAndFlashBlocksShare) {
  Reference r;
  r.variables = {{"IN*.DP", "pressure drop from the inlet"}};
  r.streams = {{"IN*", "an inlet"}};
  const std::pair<const char*, const char*> cases[] = {
      {"IN1.DP", "pressure drop from the inlet"},
      {"OUT.DP", "pressure drop of OUT"},
      {"IN2.T", "temperature of IN2 (an inlet)"},
      {"OUT.X(BENZENE)", "mole fraction of BENZENE in OUT"},
      {"TRAY1.V.Y(TOLUENE)", "vapour mole fraction of TOLUENE in TRAY1.V"},
      {"TRAY1.L.PHI(TOLUENE)", "fugacity coefficient of TOLUENE in TRAY1.L"},
      {"FLASH.VFRAC", "vapour fraction, in the flash block"},
      {"IN1.FLASH.LTEMP", "temperature of the liquid phase, in the flash block of IN1 (an inlet)"},
      {"FLASH.V.T", "temperature of the vapour phase, in the flash block"},
      {"FLASH.L/2.X(PROPANE)", "mole fraction of PROPANE in the liquid phase (substream 2), in the flash block"},
      {"BLOCK.7", "a position the model's labels do not name (docs/host-notes.md lists them)"},
      {"SOMETHING", ""},
  };
  for (const auto& [label, meaning] : cases) EXPECT_EQ(qrorb::kit::variable_meaning(r, label), meaning) << label;
}

class ReferenceExamples : public qrorb::test::HostFixture,
                          public ::testing::WithParamInterface<const Reference*> {};

// The example the reference lists its variables from, as qrorb-run's statement makes it.
TEST_P(ReferenceExamples, DocumentWhatTheyGiveAndAskAndHoldLabelsTheyHave) {
  const Reference& r = *GetParam();
  qrorb::kit::Int errors = 0;
  const auto m = qrorb::kit::reference_example(r, dir().string(), errors);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(errors, 0);
  for (const std::string& w : m->config().options.names()) EXPECT_TRUE(qrorb::kit::documents_word(r, w)) << w;
  for (const std::string& w : m->config().options.asked()) EXPECT_TRUE(qrorb::kit::documents_word(r, w)) << w;
  const auto labels = m->labels();
  for (const std::string& l : labels) EXPECT_FALSE(qrorb::kit::variable_meaning(r, l).empty()) << l;
  // A held word names labels as a solve's FIX words do: a label, a prefix with "*", "!" freeing.
  for (const std::string& h : r.held) {
    const qrorb::kit::HeldWord w = qrorb::kit::read_held_word(h);
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&w](const std::string& l) { return w.names(l); }))
        << "held " << h << " names no variable of the example";
  }
  const std::string text = qrorb::kit::reference_text(r, m.get());
  EXPECT_EQ(text.find("(not documented)"), std::string::npos);
  EXPECT_EQ(text.rfind("# " + r.type + ": " + r.title + "\n", 0), 0u);
}

class ReferenceUnits : public qrorb::test::HostFixture {};

// The column's Units paragraph names the unit of its duties as its duty variables have it, the unit
// the solved column prints them in (molar flow x molar enthalpy at its enthalpy factor 1).
TEST_F(ReferenceUnits, TheColumnsDutiesInTheUnitOfItsDutyVariables) {
  const Reference& r = *qrorb::kit::find_reference("COLUMN");
  qrorb::kit::Int errors = 0;
  const auto m = qrorb::kit::reference_example(r, dir().string(), errors);
  ASSERT_NE(m, nullptr);
  const auto labels = m->labels();
  const auto units = qrorb::kit::variable_units(*m, labels);
  std::set<std::string> duty_units;
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (labels[i].rfind("QC.", 0) == 0 || labels[i].rfind("QH.", 0) == 0) duty_units.insert(units[i]);
  ASSERT_EQ(duty_units.size(), 1u);
  EXPECT_EQ(*duty_units.begin(), "Btu/h");
  EXPECT_NE(r.units.find("duties in " + *duty_units.begin() + " "), std::string::npos) << r.units;
}

std::string reference_name(const ::testing::TestParamInfo<const Reference*>& info) { return info.param->type; }

INSTANTIATE_TEST_SUITE_P(Kit, ReferenceExamples, ::testing::ValuesIn(qrorb::kit::references()), reference_name);

}  // namespace
