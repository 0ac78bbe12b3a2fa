// The unit beside each variable: what the model's options make each quantity, family by family,
// and every variable of a family that states its units given one. The units were checked against
// the numbers the models compute (an enthalpy of formation at 25 C in Btu/lbmol against its value
// in kJ/kmol, a mass flow against flow x molecular weight, a duty against flow x enthalpy).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kit/variable_units.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Config;
using qrorb::kit::Int;
using qrorb::kit::Options;

class VariableUnits : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE"});
  }
  struct Listed {
    std::vector<std::string> labels, units;
  };
  static Listed list(const Config& c) {
    Int errors = 0;
    auto m = qrorb::kit::make(c, errors);
    EXPECT_EQ(errors, 0) << c.type;
    Listed l;
    l.labels = m->labels();
    l.units = qrorb::kit::variable_units(*m, l.labels);
    return l;
  }
};

Config config(const char* type, std::vector<std::string> words) { return {type, type, "", Options::parse(words)}; }

// Family, option words, then label and expected unit pairs; "-" is dimensionless.
struct Case {
  Config config;
  std::vector<std::pair<std::string, std::string>> expected;
};

TEST_F(VariableUnits, EachQuantityInTheUnitTheModelsOptionsGiveIt) {
  const Case cases[] = {
      // A flash in K and Pa: streams and flash block take the property options' units; the
      // enthalpy stays in the property default Btu/lbmol.
      {config("FLASHENT", {"COMPONENTS=BENZENE,TOLUENE", "TUNIT=K", "PUNIT=Pa"}),
       {{"IN1.T", "K"}, {"IN1.P", "Pa"}, {"IN1.H", "Btu/lbmol"}, {"IN1.FLOW", "lbmol/h"}, {"IN1.X(BENZENE)", "-"},
        {"VAP.T", "K"}, {"LIQ.P", "Pa"}, {"VAP.H", "Btu/lbmol"}, {"FLASH.VFRAC", "-"},
        {"FLASH.LFUGC(1)", "-"}}},
      {config("FLASHENT", {"COMPONENTS=BENZENE,TOLUENE"}),
       {{"IN1.T", "F"}, {"IN1.P", "psia"}, {"LIQ.FLOW", "lbmol/h"}}},
      {config("FLASHENT", {"COMPONENTS=BENZENE,TOLUENE", "MASS=1", "VOLUME=1", "FM=1e-3", "FV=1e-3"}),
       {{"IN1.MASS", "M lb/h"}, {"FLASH.VVOLU", "M ft3/h"}}},
      // The compressor works in SI.
      {config("COMPR", {"COMPONENTS=BENZENE,PROPANE", "METHOD=4"}),
       {{"IN1.T", "K"},        {"IN1.P", "Pa"},        {"IN1.H", "J/kmol"},  {"IN1.V", "m3/kmol"},
        {"IN1.FLOW", "kmol/s"}, {"MASSFLOW", "kg/s"},  {"VOLFLOW", "m3/s"}, {"SHAFT_POWER", "W"},
        {"HEAD", "J/kg"},      {"DH_IDEAL", "J/kmol"}, {"S_IN", "J/kmol K"}, {"EFF", "-"}, {"DP", "Pa"}}},
      // The equilibrium reactor: K and Pa, enthalpy Btu/lbmol, duty FDUTY x flow x enthalpy.
      {config("REQUIL", {"LISTS=1,2,3", "NU=-1,-1,1"}),
       {{"IN.T", "K"},
        {"IN.P", "Pa"},
        {"IN.H", "Btu/lbmol"},
        {"Q_DUTY", "MM Btu/h"},
        {"OUT.MASS", "lb/h"},
        {"EXTENT1", "lbmol/h"},
        {"GEN(BENZENE)", "lbmol/h"},
        {"TAPP1", "K"},
        {"LNK1", "-"}}},
      {config("REQUIL", {"LISTS=1,2,3", "NU=-1,-1,1", "FDUTY=1e-3", "FMASS=1e-3"}),
       {{"Q_DUTY", "M Btu/h"}, {"OUT.MASS", "M lb/h"}}},
      // The mixer without a reader: the default options' Btu/lbmol, DUTYFAC's duty.
      {config("MIXER", {"LISTS=1,2,3;2,4,1;1,2,3"}),
       {{"IN1.H", "Btu/lbmol"}, {"IN1.DP", "psia"}, {"OUT.MASS", "lb/h"}, {"Q_DUTY", "MM Btu/h"}}},
      // The splitter's specifications by code: fraction, mass flow, molar flow.
      {config("SPLIT", {"NOUT=3", "CODES=2,5,9", "MASSUNIT=M LB/H", "MASSFAC=1e-3"}),
       {{"OUT1.SPEC", "-"}, {"OUT2.SPEC", "M lb/h"}, {"OUT3.SPEC", "lbmol/h"}, {"OUT1.MASS", "M lb/h"}}},
      // Volume flows by the standard volume (group and piecewise) and the actual one; code 16's
      // variable enters no row.
      {config("SPLIT", {"NOUT=4", "CODES=12,13,17,16", "VOLUNIT=M FT3/H", "VOLFAC=1e-3", "STDVOL=1"}),
       {{"OUT1.SPEC", "M ft3/h"}, {"OUT2.SPEC", "M ft3/h"}, {"OUT3.SPEC", "M ft3/h"},
        {"OUT4.SPEC", "(unit not known)"}}},
      // The pump's factors make kg/h, m3/h, kW and the head in m (pump.case's).
      {config("PUMP", {"COMPONENTS=BENZENE", "FORM=2", "HEADFORM=1", "VOLF=0.028316846592", "MASSF=0.45359237",
                       "PRESSF=0.0019152103592", "HEADF=2.7240694444e-6", "ENTHF=2.9307107017222e-4"}),
       {{"OUT.MASS", "kg/h"},
        {"IN.VOLU", "m3/h"},
        {"SHAFT_POWER", "kW"},
        {"HEAD", "m"},
        {"HEAD.C2", "m/(m3/h)2"},
        {"EFF", "%"},
        {"DP", "psia"}}},
      // A property set's values in the SI unit of each of its properties; the flow is not known.
      {config("PROPSET", {"SET=LIQPROPS", "PROPERTY=RHOMX", "COMPONENTS=BENZENE,TOLUENE", "X=0.5,0.5"}),
       {{"T", "K"}, {"P", "Pa"}, {"FLOW", "(unit not known)"}, {"LIQPROPS(1)", "kg/m3"}, {"LIQPROPS(2)", "J/kmol K"}}},
      // The turbine's ENERGYFAC gives horsepower from flow x M Btu/lbmol (six figures of it).
      {config("TURB", {"PHASE=0"}),
       {{"BRAKE", "HP"}, {"PDESIGN", "HP"}, {"EFF", "%"}, {"IN.S", "Btu/lbmol R"}, {"IN.MASS", "lb/h"},
        {"MMAX.MARGIN", "lb/h"}, {"OUT.H", "M Btu/lbmol"}, {"SPEED", "RPM"}}},
      // The factor to five figures, as hosts write it: the powers stay in the unit it was made for.
      {config("TURB", {"PHASE=0", "ENERGYFAC=0.39301"}), {{"BRAKE", "HP"}, {"LOSSES", "HP"}}},
      {config("TURB", {"PHASE=0", "ENERGYFAC=0.29307107", "POWERUNIT=KW", "MASSFAC=0.45359237", "MASSUNIT=KG/H"}),
       {{"BIAS", "kW"}, {"IN.MASS", "kg/h"}, {"MMAX.REF", "kg/h"}}},
      // The two-side exchanger's sides by their own factors; the U correlation's reference U is
      // a U only with reference flows (W=1), each in its side's basis.
      {config("HTXCH", {"HOT=PROPANE,BENZENE", "COLD=TOLUENE,EBENZENE", "COLDPHASE=-1", "UCODE=3", "SPEC=1",
                        "HOTHEAT=2,1", "HOTVOLFLAG=1", "HOTVOLF=1e-3", "COLDSAT=1", "HOTRESIST=1", "HOTMASSF=1e-3",
                        "DF=1e-6", "SCALE=1e-6", "COLDBASIS=1"}),
       {{"HOT.OUT.MASS", "M lb/h"},
        {"COLD.OUT.MASS", "lb/h"},
        {"HOT.OUT.VOLU", "M ft3/h"},
        {"HOT.SPEC.MOLE", "MM Btu/lbmol"},
        {"COLD.SPEC.MASS", "MM Btu/lb"},
        {"HOT.HEAT.IN2", "MM Btu/h"},
        {"HOT.HEAT.PAIR", "MM Btu/h"},
        {"COLD.SAT.DELTA", "F"},
        {"HOT.RESIST", "psia/(lb/h x ft3/h)"},
        {"U.REF", "Btu/h ft2 F"},
        {"U.HOT_EXPO", "-"},
        {"U.HOT_REF", "lbmol/h"},
        {"U.COLD_REF", "lb/h"}}},
      {config("HTXCH", {"HOT=PROPANE,BENZENE", "COLD=TOLUENE,EBENZENE", "COLDPHASE=-1", "W=0", "UCODE=1"}),
       {{"U.REF", "(unit not known)"}, {"U.COLD_EXPO", "-"}}},
      {config("HTXCH", {"HOT=PROPANE,BENZENE", "COLD=TOLUENE,EBENZENE", "COLDPHASE=-1", "UCODE=1", "HOTBASIS=3",
                        "STDVOL=1", "HOTVOLFLAG=1"}),
       {{"U.HOT_REF", "ft3/h"}, {"HOT.OUT.STDVOL", "ft3/h"}}},
      {config("HTXCH", {"HOT=PROPANE,BENZENE", "COLD=TOLUENE,EBENZENE", "COLDPHASE=-1", "UCODE=4"}),
       {{"U.ZONE9", "Btu/h ft2 F"}}},
      {config("MHEATX", {"C=BENZENE,TOLUENE;PROPANE", "RESIST=1", "ENTRIES=-1"}),
       {{"S1.SPEC.MASS", "Btu/lb"}, {"S2.SPEC.MOLE", "Btu/lbmol"}, {"S2.RESIST", "psia/(lb/h x ft3/h)"},
        {"S1.OUT.VOLU", "ft3/h"}}},
      {config("MOTOR", {"POWERUNIT=HP"}), {{"POWER", "HP"}, {"OUT_POWER", "kW"}, {"SPEED", "RPM"}, {"EFF", "%"}}},
      // The stream's specification in its composition unit's word, whatever the report's text;
      // the flow codes in the flow unit the text names.
      {config("STRM", {"LIST=1,2,3", "COMPUNIT=1"}), {{"OUT.SPEC(BENZENE)", "Mfrac"}, {"OUT.SPECSUM", "Mfrac"}}},
      {config("STRM", {"LIST=1,2,3", "COMPUNIT=2", "COMPTEXT=Wtpct"}), {{"OUT.SPEC(TOLUENE)", "Molpct"}}},
      {config("STRM", {"LIST=1,2,3", "COMPUNIT=4"}), {{"OUT.SPEC(TOLUENE)", "Wtpct"}}},
      {config("STRM", {"LIST=1,2,3", "COMPUNIT=10", "COMPTEXT=kg/h", "COMPFAC=0.45359237"}),
       {{"OUT.SPEC(WATER)", "kg/h"}, {"OUT.SUM", "-"}}},
      {config("DUPL", {"NOUT=2", "MODE=2", "VOLUNIT=M FT3/H", "MASSFAC=0.001", "VOLFAC=0.001"}),
       {{"OUT1.VOLU", "M ft3/h"}, {"OUT2.MASS", "M lb/h"}, {"SCALE", "-"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config.type + " " + std::to_string(&c - cases));
    const Listed l = list(c.config);
    ASSERT_EQ(l.units.size(), l.labels.size());
    for (const auto& [label, unit] : c.expected) {
      const auto at = std::find(l.labels.begin(), l.labels.end(), label);
      ASSERT_NE(at, l.labels.end()) << "no variable " << label;
      EXPECT_EQ(l.units[static_cast<std::size_t>(at - l.labels.begin())], unit) << label;
    }
  }
}

// The extent reactor's conversion is a percentage only in parallel without word 29; with word 29
// or in series it is a fraction of the key reactant (the rows divide by 100 in the first case only).
TEST_F(VariableUnits, ConversionIsAPercentOrAFractionAsItsRowTakesIt) {
  qrorb::test::start_harness_host({"METHANE", "WATER", "CO", "CO2", "H2"});
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"CONV=1,1"}, "%"}, {{"CONV=1,1", "EXTENDED=2"}, "-"}, {{"CONV=1,1", "SERIES=1"}, "-"}};
  for (const auto& [words, unit] : cases) {
    SCOPED_TRACE(words.back());
    const Listed l = list({"XNT", "SHIFT", std::string(QRORB_TEST_DATA_DIR) + "/reactors/xnt", Options::parse(words)});
    for (const char* label : {"CONV1", "CONV2"}) {
      const auto at = std::find(l.labels.begin(), l.labels.end(), label);
      ASSERT_NE(at, l.labels.end()) << label;
      EXPECT_EQ(l.units[static_cast<std::size_t>(at - l.labels.begin())], unit) << label;
    }
  }
}

// The kettle bundles' block: levels and their biases are readings in percent, the span the
// length of one percent, the bundle's diameter a length.
TEST_F(VariableUnits, KettleLevelsInPercentAndTheBundleALength) {
  const Listed l = list({"UAMTD", "KETTLE", std::string(QRORB_TEST_DATA_DIR) + "/exchangers/uamtd", Options()});
  const std::pair<const char*, const char*> expected[] = {{"KB.D", "ft"},    {"KB.SPAN", "ft/%"}, {"KB.LTOP", "%"},
                                                          {"KB.LBOT", "%"},  {"KB.L1", "%"},      {"KB.B12", "%"},
                                                          {"KB.H1", "-"},    {"KB.AT", "ft2"}};
  for (const auto& [label, unit] : expected) {
    const auto at = std::find(l.labels.begin(), l.labels.end(), label);
    ASSERT_NE(at, l.labels.end()) << label;
    EXPECT_EQ(l.units[static_cast<std::size_t>(at - l.labels.begin())], unit) << label;
  }
}

// Families that state their units give every variable one (a unit, "-" or the word that it is
// not known); a variable left without would print bare.
TEST_F(VariableUnits, EveryVariableOfAFamilyThatStatesUnitsHasOne) {
  const Config configs[] = {
      config("FLASHENT", {"COMPONENTS=BENZENE,TOLUENE"}),
      config("FLASHENT", {"COMPONENTS=BENZENE,TOLUENE,WATER", "MASS=1", "VOLUME=1", "ENT_L_IN_V=1"}),
      config("COMPR", {"COMPONENTS=BENZENE,PROPANE", "METHOD=4"}),
      config("COMPR", {"COMPONENTS=BENZENE,PROPANE", "METHOD=5"}),
      config("REQUIL", {"LISTS=1,2,3", "NU=-1,-1,1"}),
      config("MIXER", {"LISTS=1,2,3;2,4,1;1,2,3"}),
      config("SPLIT", {"NOUT=3", "CODES=2,5,9", "RATIO=YES"}),
      config("DUPL", {"NOUT=2", "MODE=2", "VOLUNIT=CFM"}),
      config("PROPSET", {"SET=CPCURVE", "PROPERTY=CPMX", "COMPONENTS=BENZENE,TOLUENE", "X=0.5,0.5"}),
      config("MOTOR", {}),
      config("TURB", {"PHASE=0"}),
      config("TURB", {"PHASE=1", "GLAND=0", "MULT=1", "PDIFF=1", "PRATIO=1"}),
      config("MSRC", {}),
      config("UTILITY", {"N=2", "MODE=2", "C=5,6,7,8,9"}),
      config("STREAMPRICE", {"BASIS=2,1,3,4", "NCOMP=2,0,0,3", "COMPS=1,2;0;0;1,2,3"}),
      config("LGM", {}),
      config("TIER", {}),
      config("GLOBALPARAM", {}),
      config("CLCHNG", {}),
      config("STRM", {"LIST=1,2,3", "COMPUNIT=7"}),
      // The two-side exchanger with each of its optional variables: U correlations, per-zone
      // coefficients, heat streams, specific duties, volume flows, a saturation point, a
      // resistance law, solids and two substreams' totals.
      config("HTXCH", {"HOT=PROPANE,BENZENE", "COLD=TOLUENE,EBENZENE", "COLDPHASE=-1", "UCODE=3", "SPEC=1",
                       "HOTHEAT=2,1", "COLDHEAT=1,0", "HOTVOLFLAG=1", "COLDSAT=1", "HOTRESIST=1"}),
      config("HTXCH", {"HOT=PROPANE,BENZENE", "COLD=TOLUENE,EBENZENE", "COLDPHASE=-1", "W=0", "UCODE=1",
                       "COLDBASIS=1", "FT=1"}),
      config("HTXCH", {"COLD=TOLUENE,EBENZENE", "COLDPHASE=-1", "UCODE=4", "HOTPHASE=0",
                       "HOT=PROPANE,BENZENE,WATER", "HOTSOLID=WATER"}),
      config("MHEATX", {"C=BENZENE,TOLUENE;PROPANE", "RESIST=1", "ENTRIES=-1", "GRID=2"}),
      config("HTXCH", {"HOTCLASS=MIXED,CISOLID", "HOT=PROPANE,BENZENE;WATER", "COLD=TOLUENE,EBENZENE",
                       "COLDPHASE=-1", "HOTBASIS=3", "STDVOL=1", "HOTVOLFLAG=1", "UCODE=1"}),
  };
  for (const Config& c : configs) {
    SCOPED_TRACE(c.type);
    const Listed l = list(c);
    for (std::size_t i = 0; i < l.labels.size(); ++i) EXPECT_FALSE(l.units[i].empty()) << l.labels[i];
  }
}

TEST(VariableUnitWords, PatternsScalesAndFlashWords) {
  using qrorb::kit::label_matches;
  EXPECT_TRUE(label_matches("GEN(*)", "GEN(CO)"));
  EXPECT_TRUE(label_matches("*.X(*)", "OUT.MIXED.X(BENZENE)"));
  EXPECT_TRUE(label_matches("*DP*", "DP_OUT"));
  EXPECT_FALSE(label_matches("*.T", "S1.PROFILE.T(3)"));
  EXPECT_FALSE(label_matches("DP", "IN1.DP"));
  EXPECT_EQ(qrorb::kit::scaled_unit(1e6, "Btu/h"), "MM Btu/h");
  EXPECT_EQ(qrorb::kit::scaled_unit(1e3, "lb/h"), "M lb/h");
  EXPECT_EQ(qrorb::kit::scaled_unit(1.0, "W"), "W");
  qrorb::kit::QuantityUnits q;
  q.temp = "K", q.enth = "Btu/lbmol", q.pres = "Pa";
  EXPECT_EQ(qrorb::kit::flash_word_unit("WTEMP", q), "K");
  EXPECT_EQ(qrorb::kit::flash_word_unit("SENTH", q), "Btu/lbmol");
  EXPECT_EQ(qrorb::kit::flash_word_unit("WVP", q), "Pa");
  EXPECT_EQ(qrorb::kit::flash_word_unit("ENT_L_IN_V", q), "-");
  EXPECT_EQ(qrorb::kit::flash_word_unit("LMOLE", q), "lbmol/h");
  // The electrolyte words: logarithms and slacks are pure numbers, extents and generations flows.
  q.flow = "lbmol/h", q.mvol = "ft3/lbmol";
  const std::pair<const char*, const char*> electrolyte[] = {
      {"VACTC", "-"},       {"WACTC", "-"},       {"LACTC", "-"},         {"SLACKS", "-"},
      {"RLOGK", "-"},       {"REXTN", "lbmol/h"}, {"RGENC", "lbmol/h"},   {"SMOLE", "lbmol/h"},
      {"SMVOL", "ft3/lbmol"}, {"SFRAC", "-"},     {"LRCOMP", "-"}};
  for (const auto& [word, unit] : electrolyte) EXPECT_EQ(qrorb::kit::flash_word_unit(word, q), unit) << word;
}

}  // namespace
