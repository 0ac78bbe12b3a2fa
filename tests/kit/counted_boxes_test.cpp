// What a host relies on of every instance: words it cannot lay a model out with are refused by
// name (kit::OptionError, never an undefined conversion or another exception), and each ERROR
// box a call writes is an error the call counts, with residual rows that depend on X alone.
// Every case below once broke one of these.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "kit/families.h"
#include "qrorb/assay_slot.h"
#include "qrorb/units.h"
#include "support/error_boxes.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

class CountedBoxes : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "WATER"});
  }
  static qrorb::kit::Config config(const std::string& type, const std::vector<std::string>& words) {
    return {type, "M1", "", qrorb::kit::Options::parse(words)};
  }
  // ERROR boxes on the message unit since it was last cleared.
  Int boxes() const { return qrorb::test::count_error_boxes(messages()); }
};

struct RefusedWords {
  const char* type;
  std::vector<std::string> words;
  const char* says;
};

TEST_F(CountedBoxes, TheHostRefusesWordsAModelCannotBeLaidOutWith) {
  const RefusedWords cases[] = {
      // integers given as numbers no integer holds
      {"CCOMP", {"CASES=1e54"}, "CASES: 1e+54 is not a whole number"},
      {"REQUIL", {"LISTS=1e30"}, "LISTS: 1e+30 is not a whole number"},
      {"STREAMPRICE", {"BASIS=2", "NCOMP=1", "COMPS=1e30"}, "COMPS: 1e+30 is not a whole number"},
      // (the mixer's lists take names too: a number that is no identifier names no component)
      {"MIXER", {"LISTS=1,2.5"}, "LISTS: no component 2.5"},
      // a count that would size a table beyond the components
      {"STREAMPRICE", {"BASIS=2", "NCOMP=100000000000"}, "NCOMP: counts from 0 to 4"},
      // a substream name the host's records cannot hold
      {"REQUIL", {"CLASS=ABCDEFGHI"}, "longer than 8 characters: ABCDEFGHI"},
      // a free-water component that is not water, or no place in the list the flash block takes,
      // in every instance that takes one
      {"VALVE", {"LIST=1,2,3", "PHASE=0", "NFW=2"}, "NFW: the free-water component must be WATER"},
      {"RVP", {"COMPONENTS=BENZENE,TOLUENE", "NFW=2"}, "NFW: the free-water component must be WATER"},
      {"REQUIL", {"NU=0,0,0", "NFW=2", "PHASE=-1"}, "NFW: the free-water component must be WATER"},
      {"COMPR", {"PHASE=0", "NFW=9"}, "NFW: 0 (no free water) or the place of WATER among the 1 components"},
      {"COMPR", {"COMPONENTS=1,2,3,4", "PHASE=0", "NFW=100000000000"}, "NFW: 0 (no free water) or the place"},
      {"MIXER", {"PHASE=0", "NFW=2"}, "NFW: the free-water component must be WATER"},
      {"STRM", {"PHASE=0", "NFW=4"}, "NFW: 0 (no free water) or the place of WATER among the 3 components"},
      {"FLNG", {"FLTYPE=2", "PHASE=0", "NFW=-1"}, "NFW: 0 (no free water) or the place"},
      {"CMAP", {"PHASE=0", "NFW=1"}, "NFW: the free-water component must be WATER"},
      {"CSPLT", {"LISTS=1,2,3,4;1,2;3,4", "PHASE=0", "NFW=0,1"}, "NFW: the free-water component must be WATER"},
      {"PUMP", {"COMPONENTS=1,2,3", "PHASE=0", "NFW=1"}, "NFW: the free-water component must be WATER"},
      {"PUMP", {"COMPONENTS=1,2,3,4", "SUCTION=1", "SNFW=3"}, "SNFW: the free-water component must be WATER"},
      {"HTXCH", {"HOT=BENZENE,TOLUENE", "COLD=PROPANE,WATER", "COLDNFW=1"}, "COLDNFW: the free-water component"},
      {"MHEATX", {"C=BENZENE,WATER;PROPANE", "NFW=2"}, "NFW: 0 (no free water) or the place of WATER among the 1"},
      {"TURB", {"LIST=1,2", "NFW=2"}, "NFW: the free-water component must be WATER"},
      {"FLASHENT",
       {"COMPONENTS=1,2,4", "PHASE=0", "FREEWATER=TOLUENE"},
       "FREEWATER: the free-water component must be WATER"},
      // the mixed stream's chemistry without inlets mixed in front: the flash feed copy it lays
      // out would stand for the inlet, which would reach no row
      {"SPLIT", {"MIXPHASE=-1", "MIXCHEM=1"}, "MIXCHEM: the mixed stream's chemistry"},
      {"SPLIT", {"SOLID=1,2", "MIXPHASE=0", "MIXCHEM=3"}, "MIXCHEM: the mixed stream's chemistry"},
      // a solid the first substream does not list
      {"PUMP", {"COMPONENTS=1,2", "SOLID=3"}, "SOLID: component 3 is not in the first substream"},
      // a layout code of the source selector that lays out no rows
      {"MSRC", {"LAYOUT=0"}, "LAYOUT: 0 is not one of 1, 2, 3, 4, 5"},
      {"MSRC", {"N=2", "M=1", "LAYOUT=6"}, "LAYOUT: 6 is not one of 1, 2, 3, 4, 5"},
      // counts that size an equation block beyond what a host can allocate (the selector's
      // variables grow with the product of its two counts)
      {"MSRC", {"N=100000", "M=100000"}, "N: 100000 lies outside 0..30"},
      {"MSRC", {"N=3", "M=1001"}, "M: 1001 lies outside 0..1000"},
      {"MSRC", {"N=-1"}, "N: -1 lies outside 0..30"},
      {"UTILITY", {"N=100000000000"}, "N: 100000000000 lies outside 0..1000"},
      {"LGM", {"NU=5000", "NY=5000"}, "NU: 5000 lies outside 0..1000"},
      {"LGM", {"NY=1001"}, "NY: 1001 lies outside 0..1000"},
      {"TIER", {"N=1001"}, "N: 1001 lies outside -1..1000"},
      {"GLOBALPARAM", {"N=4000000000"}, "N: 4000000000 lies outside 0..1000"},
      {"MATH", {"MAXOPS=1000000000", "MAXVARS=1000000000"}, "MAXOPS: 1000000000 lies outside 1..999"},
      {"MATH", {"MAXINSTR=1000"}, "MAXINSTR: 1000 lies outside 1..999"},
      // a unit the registry does not know
      {"PACDP", {"DEPTH_UNIT=NOSUCH"}, "DEPTH_UNIT: no unit NOSUCH"},
      // a divisor of zero in the utility's third weighting
      {"UTILITY", {"MODE=2", "FORM=3", "B=2,0,8,1"}, "B: no zero value with the third weighting"},
  };
  for (const RefusedWords& c : cases) {
    Int errors = 0;
    try {
      qrorb::kit::make(config(c.type, c.words), errors);
      ADD_FAILURE() << c.type << " " << c.words.back() << " was taken";
    } catch (const qrorb::kit::OptionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

struct CountedCall {
  const char* type;
  std::vector<std::string> words;
  const char* box;
};

// Configurations whose residual calls refuse something: each call counts what it boxes, writes
// every row, and gives the same rows for the same X, also after a call at another X.
TEST_F(CountedBoxes, EachResidualBoxIsCountedAndTheRowsDependOnXAlone) {
  const CountedCall cases[] = {
      // (a phase code that names no single phase on a state that is not flashed: the two-side
      // exchanger's words now refuse -3 and -4 for a side; the box is the flange's and turbine's)
      // a solid component the mixed substream lacks
      {"HTXCH",
       {"HOT=BENZENE,TOLUENE", "HOTSOLID=WATER", "HOTPHASE=0", "COLD=PROPANE"},
       "a solid component is not a component"},
      // a flashed product whose first substream is not the mixed one: refused once, and the flash
      // block fills that substream's enthalpy and volume rows, so every row is written
      {"REQUIL", {"CLASS=SOLIDS", "PHASE=-2"}, "is not \"MIXED\"."},
      // the same of a stream specification: the flash block flashes the first substream while the
      // second is "MIXED" and leaves it its enthalpy and volume rows
      {"STRM", {"CLASS=CISOLID,MIXED", "PHASE=0", "LIST2=1,2"}, "The stream is flashed, but its first substream"},
      // and of a mixer's flashed outlet, whose flash block takes the first substream as its feed
      {"MIXER",
       {"NIN=1", "PHASE=0", "LISTS=1,2,3;1,2,3", "CLASS=CISOLID,MIXED", "LISTS2=1,2;1,2"},
       "The outlet is flashed, but its first substream"},
      // and of a splitter's mixed inlets, whose flash takes the mixed stream's first substream
      {"SPLIT",
       {"NOUT=2", "MIX=2", "MIXPHASE=0", "CLASS=CISOLID,MIXED", "COMPONENTS=1,2;1,2,3"},
       "Inlet mixing: the mixed stream is flashed"},
      // and of the exchangers' sides: their outlet flash and their saturation and zone profile
      // states flash the first substream alone
      {"HTXCH",
       {"HOT=BENZENE;TOLUENE", "HOTCLASS=CISOLID,MIXED", "HOTPHASE=0", "COLD=PROPANE,WATER"},
       "The hot side is flashed, but its first substream"},
      {"HTXCH",
       {"HOT=BENZENE,TOLUENE", "COLD=PROPANE;WATER", "COLDCLASS=CISOLID,MIXED", "COLDPHASE=0", "COLDSAT=2"},
       "The cold side is flashed, but its first substream"},
      // (the streams of this instance have one substream: with none "MIXED" the flash block also
      // boxes the enthalpy row it is not given)
      {"MHEATX", {"C=BENZENE,TOLUENE;PROPANE", "CLASS=CISOLID", "PHASE=0"}, "The hot side is flashed, but its first"},
      // a splitter's group entry placed outside its substream
      {"SPLIT",
       {"NOUT=2", "CODES=4,1", "SPECGRP=1,0", "GRPN=1", "GRPFIRST=1", "GRPCOMP=1", "GRPPOS=4"},
       "lies outside substream 1"},
  };
  for (const CountedCall& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.words.back());
    Int errors = 0;
    const auto m = qrorb::kit::make(config(c.type, c.words), errors);
    ASSERT_EQ(errors, 0);
    const auto s = m->sizes();
    const auto labels = m->labels();
    std::vector<double> x(static_cast<std::size_t>(s.nvar)), y(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
      const bool t = labels[i].ends_with(".T"), p = labels[i].ends_with(".P");
      x[i] = t ? 150.0 : p ? 60.0 : 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1), 1.0);
      y[i] = 1.25 * x[i] + 0.01;
    }
    const double guard = -7.125e101;
    auto rows = [&](const std::vector<double>& at, Int& counted) {
      std::vector<double> f(static_cast<std::size_t>(s.neq), guard);
      clear(qrorb::test::kMessageUnit);
      counted = m->residuals(at.data(), f.data());
      EXPECT_EQ(boxes(), counted);
      return f;
    };
    Int first = 0, at_y = 0, again = 0;
    const auto f = rows(x, first);
    EXPECT_GE(first, 1);
    EXPECT_NE(messages().find(c.box), std::string::npos) << messages();
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NE(f[i], guard) << "row " << i + 1;
    rows(y, at_y);
    const auto g = rows(x, again);
    EXPECT_EQ(again, first);
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_TRUE(same_bits(f[i], g[i])) << "row " << i + 1;
  }
}

// Models that embed the flash with entrainment (or its inlet mixing) size it while they are
// configured, and the block boxes there what it refuses: each of those boxes is an error of the
// configuration, as the block's own instance counts it.
TEST_F(CountedBoxes, TheEmbeddedBlocksRefusalsAreConfigurationErrors) {
  const std::vector<std::string> chemistry = {"CLASSES=1,3,3,9", "REACTIONS=0,0,1", "SALTS=4;4;0", "RLISTS=0;4;0;0",
                                              "STOICH=0,1,1,-1"};
  auto with = [&](std::vector<std::string> words) {
    words.insert(words.end(), chemistry.begin(), chemistry.end());
    return words;
  };
  const CountedCall cases[] = {
      // the mixed inlet's chemistry flag without a chemistry record
      {"SPLIT", {"MIX=2", "MIXCHEM=3"}, "electrolyte chemistry without"},
      // a component class the electrolyte formulation does not know
      {"HTXCH",
       with({"HOT=BENZENE,TOLUENE,PROPANE,WATER", "HOTPHASE=0", "HOTCHEM=1", "COLD=PROPANE"}),
       "unknown electrolyte class code"},
      {"PUMP", with({"COMPONENTS=1,2,3,4", "PHASE=-1"}), "unknown electrolyte class code"},
  };
  for (const CountedCall& c : cases) {
    SCOPED_TRACE(c.type);
    clear(qrorb::test::kMessageUnit);
    Int errors = 0;
    qrorb::kit::make(config(c.type, c.words), errors);
    EXPECT_GE(errors, 1);
    EXPECT_EQ(boxes(), errors) << messages();
    EXPECT_NE(messages().find(c.box), std::string::npos) << messages();
  }
}

// The short form's curve routine boxes an invalid form on both of its message units: a host
// that names one unit for both gets one box for the one error (it got two). The instance refuses
// the form with that box when it is configured.
TEST_F(CountedBoxes, OneBoxForAnInvalidCurveFormOnOneUnit) {
  Int errors = 0;
  clear(qrorb::test::kMessageUnit);
  const auto m = qrorb::kit::make(config("PUMP", {"FORM=0", "HEADFORM=2"}), errors);
  EXPECT_EQ(m, nullptr);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(boxes(), 1) << messages();
  EXPECT_NE(messages().find("Invalid head form in model"), std::string::npos) << messages();
}

// The electrolyte set-up's refusals are errors of the configuration, one for each box; a record
// whose salt species do not match its salt reactions is taken as none.
TEST_F(CountedBoxes, ElectrolyteRefusalsAreCountedAsTheyAreBoxed) {
  const std::vector<std::string> record = {"COMPONENTS=1,2,3,4", "RLISTS=0;4;0;0", "STOICH=0,1,1,-1",
                                           "REACTIONS=0,0,1"};
  struct Case {
    std::vector<std::string> words;
    const char* box;
  };
  const Case cases[] = {
      {{"CLASSES=1,3,3,9", "SALTS=4;4;0"}, "unknown electrolyte class code"},
      {{"CLASSES=1,3,3,4", "SALTS=4,3;4,3;0,0"}, "do not match one to one"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = record;
    words.insert(words.end(), c.words.begin(), c.words.end());
    clear(qrorb::test::kMessageUnit);
    Int errors = 0;
    const auto m = qrorb::kit::make(config("FLASHENT", words), errors);
    EXPECT_EQ(errors, 1) << c.box;
    EXPECT_EQ(boxes(), errors) << messages();
    EXPECT_NE(messages().find(c.box), std::string::npos) << messages();
  }
  // RefusedWords in sizes, positions and rows alike: the block adds no variable, row or outlet.
  std::vector<std::string> words = record;
  words.insert(words.end(), {"CLASSES=1,3,3,4", "SALTS=4,3;4,3;0,0"});
  Int errors = 0;
  const auto m = qrorb::kit::make(config("FLASHENT", words), errors);
  const auto s = m->sizes();
  EXPECT_EQ(m->last_position(), s.nvar);
  std::vector<double> x(static_cast<std::size_t>(s.nvar), 0.5), f(static_cast<std::size_t>(s.neq) + 1, -1.0);
  clear(qrorb::test::kMessageUnit);
  EXPECT_EQ(m->residuals(x.data(), f.data()), 1);
  EXPECT_EQ(boxes(), 1);
  EXPECT_EQ(f.back(), -1.0);
}

// A cut percentage far outside 0..100 is listed in the assay report without an undefined
// conversion (under the sanitizers a cast of 1e30 stopped the run). The slot's instance refuses
// such a percentage by name; a host hands the report routine whatever it holds.
TEST_F(CountedBoxes, AssayReportListsAnyCutPercentage) {
  Int errors = 0;
  EXPECT_THROW(qrorb::kit::make(config("ASSAY", {"COMPONENTS=BENZENE,TOLUENE", "D2887=1e30,-1e30"}), errors),
               qrorb::kit::OptionError);
  const double pct[] = {1e30, -1e30}, none[] = {0.0}, x[] = {0.5, 0.5, 0.5};
  const Int p0 = 2, off = 0, on = 1, basis = 1, two = 2, lun = qrorb::test::kReportUnit;
  Int unit = 0, err = 0, cuts[2] = {};
  KAV_EUCINDEX("F", &unit, &err, 1);
  KAV_ASSAYRPT(x, &p0, "FULL", &off, &basis, &off, &on, &off, &off, &unit, &unit, &unit, &unit, cuts, none, &off, pct,
               &two, none, &off, none, &off, nullptr, &lun, nullptr, &err, 4);
  EXPECT_EQ(err, 0);
  EXPECT_NE(captured(qrorb::test::kReportUnit).find("ASTM D2887"), std::string::npos);
}

}  // namespace
