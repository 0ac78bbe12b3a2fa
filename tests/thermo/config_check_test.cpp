// Configuration statements (KAV_THERMCFG) and the check after the configuration file (KAV_THERMCHK).
#include <string>
#include <vector>

#include "qrorb/option_words.h"
#include "qrorb/startup.h"
#include "qrorb_common/text_field.h"
#include "support/golden.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

// Feeds single configuration statements to KAV_THERMCFG and finished option records to
// KAV_THERMCHK, then compares record words, error counts and the text of the message boxes. The
// two wrappers build blank-padded fields, pass the field lengths at the end of the call and turn
// the returned logicals into bool. Each test loads its components first, because names in
// statements and identifiers in lists refer to that loaded list. Messages gather on kMessageUnit,
// so a test that looks at more than one box clears the unit in between.
class ThermoConfig : public ThermoFixture {
 protected:
  struct Outcome {
    bool handled;
    qr_int errors;
    // The distributing range comes back through these two arguments instead of the option record;
    // check() takes such a pair as input and settles the record's words from it.
    qr_int first_dist = 0, last_dist = 0;
    std::string kfile;
  };
  // One statement "keyword = value" with its first three keyword words.
  Outcome statement(Options& o, const std::string& w1, const std::string& w2, const std::string& w3,
                    const std::string& text, qr_int line = 12) {
    std::string stmt = padded(text, 132), a = padded(w1, 4), b = padded(w2, 4), c = padded(w3, 4);
    std::string kfile(80, ' ');
    const std::size_t eq = text.find('=');
    // Columns count from 1, so the column after the equals sign is eq + 2. For "INIT = 75" eq is
    // 5, vfirst starts at 7, skips the blank to 8, and vlast is 9. Without an equals sign vfirst
    // is one past vlast, which marks an empty value.
    qr_int vfirst = static_cast<qr_int>(eq == std::string::npos ? text.size() + 1 : eq + 2);
    while (vfirst <= static_cast<qr_int>(text.size()) && text[vfirst - 1] == ' ') ++vfirst;
    qr_int vlast = static_cast<qr_int>(text.size());
    const qr_int len = static_cast<qr_int>(text.size()), unit = kMessageUnit, zero = 0;
    qr_logical handled = 0;
    // `errors` has no initialiser of its own; the empty braces are what start the count at 0.
    Outcome out{};
    // The six closing numbers are the lengths of the character arguments in their order and must
    // match the padding chosen above.
    KAV_THERMCFG("FLANGE", &handled, stmt.data(), &len, &line, &zero, &zero, &vfirst, &vlast, a.data(), b.data(),
                 c.data(), o.data(), &out.first_dist, &out.last_dist, kfile.data(), &zero, &unit, &out.errors, 6, 132,
                 4, 4, 4, 80);
    // A true qr_logical is -1, so a comparison with 1 would fail here.
    out.handled = handled == -1;
    out.kfile = std::string(qrorb::text::rtrim(kfile));
    return out;
  }

  struct Checked {
    qr_int errors, free_water;
    bool default_wk;
  };
  // Runs the check on a component list. `free_water` goes in as the request and comes back as the
  // check left it, so tests read c.free_water and not their own argument. A 0 for first_dist or
  // last_dist means that no such component was named.
  Checked check(Options& o, const std::vector<qr_int>& ids, qr_int phase, qr_int free_water, qr_int first_dist = 0,
                qr_int last_dist = 0) {
    std::string name(32, ' ');
    const qr_int n = static_cast<qr_int>(ids.size()), unit = kMessageUnit, zero = 0;
    qr_logical wk = 0;
    Checked c{0, free_water, false};
    KAV_THERMCHK("FLANGE", name.data(), &n, ids.data(), o.data(), &phase, &c.free_water, &first_dist, &last_dist, &wk,
                 &zero, &unit, &c.errors, 6, 32);
    c.default_wk = wk == -1;
    return c;
  }
};

TEST_F(ThermoConfig, StatementsHandledAndDeclined) {
  load({"METHANE", "PROPANE"});
  Options o;
  // A declined statement is reported only by the false return: neither this one, the value MAYBE
  // nor the unknown keyword below writes a message, as the empty unit shows.
  EXPECT_FALSE(statement(o, "THER", "PROP", "", "THERMO PROPERTIES = Z, V").handled);
  EXPECT_TRUE(statement(o, "CALC", "VISC", "", "CALCULATE VISCOSITY = YES").handled);
  EXPECT_EQ(o[THERMO_OPT_VISCOSITY], 1);
  EXPECT_FALSE(statement(o, "CALC", "VISC", "", "CALCULATE VISCOSITY = MAYBE").handled);
  EXPECT_TRUE(statement(o, "INIT", "", "", "INIT = 75").handled);
  // INIT = 75 is accepted but must not reset the record, so the viscosity word set earlier is
  // still 1.
  EXPECT_EQ(o[THERMO_OPT_VISCOSITY], 1);
  EXPECT_TRUE(statement(o, "SRK", "PARA", "SET", "SRK PARAMETER SET = 3").handled);
  EXPECT_TRUE(statement(o, "COMP", "METH", "", "COMPONENT METHOD = X").handled);
  EXPECT_FALSE(statement(o, "NOT", "A", "KEYW", "NOT A KEYWORD = 1").handled);
  EXPECT_EQ(messages(), "");

  const Outcome k = statement(o, "KVAL", "OUTP", "FILE", "KVALUE OUTPUT FILE = out.kvl");
  EXPECT_TRUE(k.handled);
  // The file name comes back in capitals.
  EXPECT_EQ(k.kfile, "OUT.KVL");
}

TEST_F(ThermoConfig, ComponentRangesAreComponentIdentifiers) {
  load({"METHANE", "PROPANE", "NBUTANE"});
  Options o;
  EXPECT_TRUE(statement(o, "FIRS", "COMP", "DEPE", "FIRST COMPOSITION DEPENDENT COMPONENT = PROPANE").handled);
  // PROPANE was loaded second, so the word receives identifier 2.
  EXPECT_EQ(o[THERMO_OPT_COMP_FIRST], 2);
  const Outcome d = statement(o, "LAST", "DIST", "COMP", "LAST DISTRIBUTING COMPONENT = NBUTANE");
  EXPECT_EQ(d.last_dist, 3);
  EXPECT_EQ(d.errors, 0);

  const Outcome bad = statement(o, "FIRS", "DIST", "COMP", "FIRST DISTRIBUTING COMPONENT = UNOBTAINIUM", 7);
  // An unknown component still counts as handled, since the keyword was recognised; the fault
  // shows in the error count and in the box, which quotes the line number passed in.
  EXPECT_TRUE(bad.handled);
  EXPECT_EQ(bad.errors, 1);
  EXPECT_TEXT(
      lines({"", "     +---------------------- ERROR ---------------------+", "",
             "       Reading \"FLANGE\" configuration file.", "", "       FIRST DISTRIBUTING COMPONENT on line     7",
             "       in field \"FIRST DISTRIBUTING COMPONENT = UNOBTAINIUM\"", "       is not a valid component.", "",
             "     +--------------------------------------------------+"}),
      messages());
  // The look-up answers 0 for a name it does not know, and the range word (2 before) takes it.
  EXPECT_EQ(statement(o, "FIRS", "COMP", "DEPE", "FIRST COMPOSITION DEPENDENT COMPONENT = UNOBTAINIUM").errors, 1);
  EXPECT_EQ(o[THERMO_OPT_COMP_FIRST], 0);
}

TEST_F(ThermoConfig, UserPropertiesWithoutValueWritesItsBox) {
  load({"METHANE"});
  Options o;
  // With no equals sign the value is empty (vfirst 16, vlast 15). The statement counts an error,
  // yet it is handled and stores 2 in the source word.
  const Outcome u = statement(o, "USER", "PROP", "", "USER PROPERTIES", 3);
  EXPECT_TRUE(u.handled);
  EXPECT_EQ(u.errors, 1);
  EXPECT_EQ(o[THERMO_OPT_SOURCE], 2);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "       Reading \"FLANGE\" configuration file.", "",
                     "       Invalid USER PROPERTIES option on line     3", "       in field \"USER PROPERTIES\"",
                     "       Valid options are \"YES\" or \"NO\".", "",
                     "     +--------------------------------------------------+"}),
              messages());
}

TEST_F(ThermoConfig, DefaultsByPhaseCode) {
  const auto ids = load({"METHANE", "PROPANE", "NBUTANE"});
  struct Case {
    qr_int phase, free_water, level, fug;
  };
  // Level and fugacity start at -1, not given, and the check fills them by phase code: 1 and -1
  // get level 2 without fugacities, while 0, -2 and 3 get level 4 with them. No free water is
  // asked for, as that would change the result for -1.
  for (const Case& c : {Case{1, 0, 2, 0}, Case{0, 0, 4, 1}, Case{-2, 0, 4, 1}, Case{3, 0, 4, 1}, Case{-1, 0, 2, 0}}) {
    Options o;
    o[THERMO_OPT_LEVEL] = -1;
    o[THERMO_OPT_FUGACITY] = -1;
    EXPECT_EQ(check(o, ids, c.phase, c.free_water).errors, 0);
    EXPECT_EQ(o[THERMO_OPT_LEVEL], c.level) << c.phase;
    EXPECT_EQ(o[THERMO_OPT_FUGACITY], c.fug) << c.phase;
    EXPECT_EQ(o[THERMO_OPT_COMP_FIRST], 1);
    EXPECT_EQ(o[THERMO_OPT_COMP_LAST], 3);
    EXPECT_EQ(o[THERMO_OPT_DIST_FIRST], 1);
    EXPECT_EQ(o[THERMO_OPT_DIST_LAST], 3);
  }
}

TEST_F(ThermoConfig, DistributingRangeOnlyWithTheWholeListCompositionDependent) {
  const auto ids = load({"METHANE", "PROPANE", "NBUTANE", "NPENTANE"});
  Options o;
  EXPECT_EQ(check(o, ids, 0, 0, 2, 3).errors, 0);
  EXPECT_EQ(o[THERMO_OPT_DIST_FIRST], 2);
  EXPECT_EQ(o[THERMO_OPT_DIST_LAST], 3);

  Options narrow;
  narrow[THERMO_OPT_COMP_LAST] = 3;  // the identifier of NBUTANE: not the last of the list
  // Component 4 now lies outside the composition-dependent range, so the requested 2 to 3 is
  // dropped and the distributing range becomes the whole list, 1 to 4.
  check(narrow, ids, 0, 0, 2, 3);
  EXPECT_EQ(narrow[THERMO_OPT_COMP_LAST], 3);
  EXPECT_EQ(narrow[THERMO_OPT_DIST_FIRST], 1);
  EXPECT_EQ(narrow[THERMO_OPT_DIST_LAST], 4);

  Options second_liquid;
  // Phase -2 also widens the range to 1 to 4, although here the whole list is composition
  // dependent.
  check(second_liquid, ids, -2, 0, 2, 3);
  EXPECT_EQ(second_liquid[THERMO_OPT_DIST_FIRST], 1);
  EXPECT_EQ(second_liquid[THERMO_OPT_DIST_LAST], 4);
}

TEST_F(ThermoConfig, MissingComponentsAreReported) {
  load({"METHANE", "PROPANE", "NBUTANE"});
  // Identifier 3 is loaded, so the box can print its name, but it is not in this list. The first
  // distributing word then falls back to 1.
  const std::vector<qr_int> ids = {1, 2};
  Options o;
  const Checked c = check(o, ids, 0, 0, 3, 0);
  EXPECT_EQ(c.errors, 1);
  EXPECT_EQ(o[THERMO_OPT_DIST_FIRST], 1);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "       Reading \"FLANGE\" configuration file.", "",
                     "       First distributing component \"NBUTANE\"", "       is not a stream component.", "",
                     "     +--------------------------------------------------+"}),
              messages());
  // Without this the search below would also match the box of the first check.
  clear(kMessageUnit);
  Options comp;
  comp[THERMO_OPT_COMP_FIRST] = 3;
  EXPECT_EQ(check(comp, ids, 1, 0).errors, 1);
  // Unlike the distributing word, a composition word that names a missing component keeps its
  // value.
  EXPECT_EQ(comp[THERMO_OPT_COMP_FIRST], 3);
  EXPECT_NE(messages().find("is not a stream component."), std::string::npos);
}

TEST_F(ThermoConfig, SeparateWaterPhase) {
  const auto ids = load({"WATER", "METHANE", "PROPANE"});
  {
    // Water before the distributing range: no water phase, no message.
    Options o;
    const Checked c = check(o, ids, 0, 1, 2, 3);
    EXPECT_EQ(c.errors, 0);
    EXPECT_EQ(c.free_water, 0);
    EXPECT_TRUE(c.default_wk);
    EXPECT_EQ(messages(), "");
  }
  {
    Options o;
    o[THERMO_OPT_LEVEL] = -1;
    o[THERMO_OPT_FUGACITY] = -1;
    // A requested water phase lifts phase -1 from level 2 without fugacities to level 4 with them.
    const Checked c = check(o, ids, -1, 1);
    EXPECT_EQ(c.free_water, 1);
    EXPECT_EQ(o[THERMO_OPT_LEVEL], 4);
    EXPECT_EQ(o[THERMO_OPT_FUGACITY], 1);
  }
  // Water, identifier 1, now stands third. The range named by identifiers 2 and 3 covers positions
  // 1 and 2, so water lies after it; that is an error, whereas water before the range is dropped
  // silently. The returned 3 is water's position, not its identifier.
  const std::vector<qr_int> water_last = {2, 3, 1};
  {
    Options o;
    const Checked c = check(o, water_last, 0, 1, 2, 3);
    EXPECT_EQ(c.errors, 1);
    EXPECT_EQ(c.free_water, 3);
    EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                       "       Reading \"FLANGE\" configuration file.", "",
                       "       A separate water phase has been specified but ",
                       "       water is not a distributing component.", "",
                       "     +--------------------------------------------------+"}),
                messages());
  }
  clear(kMessageUnit);
  {
    Options o;
    // A list without water counts an error and also clears the request to 0.
    const Checked c = check(o, {2, 3}, 1, 1);
    EXPECT_EQ(c.errors, 1);
    EXPECT_EQ(c.free_water, 0);
    EXPECT_NE(messages().find("water is not in the component list or has not "), std::string::npos);
  }
  clear(kMessageUnit);
  {
    Options o;
    // Water as the sole component is refused too, with its own message.
    const Checked c = check(o, {1}, 1, 1);
    EXPECT_EQ(c.errors, 1);
    EXPECT_NE(messages().find("  one component is present. \n"), std::string::npos);
  }
}

}  // namespace
}  // namespace qrorb::test
