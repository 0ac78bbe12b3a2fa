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
    qrorb::test::start_harness_host(
        {"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE", "METHANE", "O2", "N2", "CO2", "NPENTANE", "NHEXANE"});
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
      {config("MOTOR", {"POWERUNIT=HP"}), {{"POWER", "HP"}, {"OUT_POWER", "kW"}, {"SPEED", "RPM"}, {"EFF", "%"}}},
      {config("DUPL", {"NOUT=2", "MODE=2", "VOLUNIT=M FT3/H", "MASSFAC=0.001", "VOLFAC=0.001"}),
       {{"OUT1.VOLU", "M ft3/h"}, {"OUT2.MASS", "M lb/h"}, {"SCALE", "-"}}},
      // The compressor's work streams, speeds and curves in SI: a head curve on the head (result
      // 1), cubic in the volumetric flow on one speed line whose speed exponent is the fifth
      // coefficient; an efficiency polynomial in flow and speed; a quadratic surge mass flow in
      // the speed; the loss c1 + (c2 + c3 Q) N^2 Q; a coefficient counts in scale x its unit.
      {config("COMPR", {"COMPONENTS=BENZENE,PROPANE", "METHOD=9", "NPOINT=3", "WORKIN=2", "WORKOUT=1",
                        "HEAD=2,1,1,0,5,1,1", "HEADCOEF=1,1000", "EFF=1,1,0,0,8,0,1", "SURGE=1,4,0,0,3",
                        "SURGECOEF=1,0.001", "LOSS=4,3", "LOSSCOEF=1,2"}),
       {{"WORK_IN(2)", "W"},
        {"WORK_OUT", "W"},
        {"SPEED", "RPS"},
        {"LINE_SPEED(1)", "RPS"},
        {"HEADCRV.RAW", "J/kg"},
        {"HEADCRV.OFFSET", "J/kg"},
        {"HEADCRV.SLOPE", "-"},
        {"HEADCRV.MULT(1)", "J/kg"},
        {"HEADCRV.MULT(2)", "M J/kg/(m3/s)"},
        {"HEADCRV.MULT(4)", "J/kg/(m3/s)3"},
        {"HEADCRV.MULT(5)", "-"},
        {"EFFCRV.RAW", "-"},
        {"EFFCRV.MULT(2)", "1/(RPS)"},
        {"EFFCRV.MULT(6)", "1/((m3/s)/RPS)"},
        {"EFFCRV.MULT(8)", "1/(m3/s)4"},
        {"SURGE.FLOW", "m3/s"},
        {"SURGE.RAW", "m3/s"},
        {"SURGE.MULT(1)", "kg/s"},
        {"SURGE.MULT(2)", "0.001 kg/s/(RPS)"},
        {"SURGE.MULT(3)", "kg/s/(RPS)2"},
        {"SURGE.MARGIN", "%"},
        {"LOSSCRV.RAW", "W"},
        {"LOSSCRV.MULT(1)", "W"},
        {"LOSSCRV.MULT(2)", "2 W/(RPS2 m3/s)"},
        {"LOSSCRV.MULT(3)", "W/(RPS2 (m3/s)2)"},
        {"SECTION.T(2)", "K"},
        {"SECTION.P(1)", "Pa"},
        {"SECTION.H(1)", "J/kmol"},
        {"SECTION.DH(3)", "J/kmol"},
        {"SECTION.Z(4)", "-"},
        {"SECTION.ZT(1)", "K"},
        {"SECTION.ZTM(3)", "K"},
        {"SECTION.HEAD(3)", "J/kg"}}},
      // A shaft power tied to two speed lines of cubics in flow per RPM; a surge flow coefficient
      // interpolated over the line speeds; the head coefficient of a head tied to the tip speed.
      {config("COMPR", {"COMPONENTS=BENZENE,PROPANE", "METHOD=4", "HEAD=2,2,3,0,4,0,2", "SURGE=3,3,0,0,2",
                        "EFF=3,1,0,0,2,0,1"}),
       {{"HEADCRV.RAW", "W"},
        {"HEADCRV.MULT(2)", "W/((m3/s)/RPM)"},
        {"HEADCRV.MULT(7)", "W/((m3/s)/RPM)2"},
        {"LINE_SPEED(2)", "RPS"},
        {"SURGE.MULT(2)", "-"},
        {"EFFCRV.MULT(1)", "(unit not known)"}}},
      {config("COMPR", {"COMPONENTS=BENZENE,PROPANE", "METHOD=4", "HEAD=2,3,2,0,4,0,1"}),
       {{"HEAD_COEF", "-"}, {"DIAMETER", "m"}, {"HEADCRV.RAW", "-"}, {"HEADCRV.MULT(2)", "-"}}},
      // The pump's cubics under a flow scale and a value scale: a coefficient of (scale x flow)^k
      // in units of value scale x the head; efficiencies as fractions.
      {config("PUMP", {"COMPONENTS=BENZENE", "FORM=1", "HEADFORM=1", "HEADFLOWSCALE=0.001", "HEADSCALE=100",
                       "EFFFORM=1", "EFFSCALE=0.5", "VOLF=0.028316846592", "MASSF=0.45359237",
                       "PRESSF=0.0019152103592", "HEADF=2.7240694444e-6", "ENTHF=2.9307107017222e-4"}),
       {{"HEAD.C0", "100 m"},
        {"HEAD.C1", "100 m/(M m3/h)"},
        {"HEAD.C3", "100 m/(M m3/h)3"},
        {"EFF.C0", "-"},
        {"EFF.C2", "1/(2 m3/h)2"}}},
      // The stream specification's passed-through inlet: its duty is flow x enthalpy.
      {config("STRM", {"PASSTHRU=1", "NORMALIZE=1", "LIST=1,2,3"}), {{"IN.DUTY", "M Btu/h"}, {"IN.SUM", "-"}}},
      // The slots alone: the chamber in the internal units, the vapour pressure in PUNIT, the
      // flash point in F and psia, the cuts in their units and the volatility pair on its basis.
      {config("RVP", {"COMPONENTS=NPENTANE,NHEXANE", "AIR=N2,O2", "PUNIT=KPA"}),
       {{"X(NPENTANE)", "-"},
        {"VL", "ft3/lbmol"},
        {"VA", "ft3/lbmol"},
        {"MAIR", "-"},
        {"RVP", "kPa"},
        {"T", "F"},
        {"P", "psia"},
        {"H", "M Btu/lbmol"},
        {"Z(3)", "-"},
        {"V.T", "F"},
        {"L.P", "psia"},
        {"V.PHI(2)", "-"},
        {"L.MOLE", "-"}}},
      {config("FLSHPT", {"COMPONENTS=NHEXANE"}),
       {{"D", "-"}, {"T", "F"}, {"P", "psia"}, {"Y(1)", "-"}, {"LPHI(1)", "-"}, {"Q(1)", "-"}}},
      {config("ASSAY", {"COMPONENTS=BENZENE,TOLUENE,EBENZENE", "TBP=10,90", "D86=50", "D86UNIT=C", "VOLATILITY=1",
                        "VOLBASIS=2"}),
       {{"TBP(2)", "F"}, {"D86(1)", "C"}, {"VOLPCT", "Wtpct"}, {"VOLTEMP", "F"}}},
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
      config("UTILITY", {"N=2", "MODE=2", "C=5,6,7,8,9,10,11,12,13,14,15"}),
      config("STREAMPRICE", {"BASIS=2,1,3,4", "NCOMP=2,0,0,3", "COMPS=1,2;0;0;1,2,3"}),
      config("LGM", {}),
      config("TIER", {}),
      config("GLOBALPARAM", {}),
      config("CLCHNG", {}),
      config("COMPR", {"COMPONENTS=BENZENE,PROPANE", "METHOD=9", "NPOINT=3", "WORKIN=2", "WORKOUT=1",
                       "HEAD=2,1,1,0,5,1,1", "EFF=1,1,0,0,8,0,1", "SURGE=1,4,0,0,3", "LOSS=4,3"}),
      // A flashed outlet's path sections: each inner boundary's flash block.
      config("COMPR", {"COMPONENTS=BENZENE,PROPANE", "METHOD=9", "NPOINT=3", "PHASE=0"}),
      config("COMPR", {"COMPONENTS=BENZENE,PROPANE", "METHOD=4", "HEAD=3,2,2,0,4,0,2", "SURGE=2,2,0,0,1,1",
                       "LOSS=3,2"}),
      config("PUMP", {"COMPONENTS=BENZENE", "FORM=2", "HEADFORM=1", "HEADFLOWSCALE=0.001", "HEADSCALE=100",
                      "EFFFORM=1", "EFFSCALE=0.5", "NPSHFORM=1", "NPSHSCALE=2", "SUCTION=1"}),
      config("STRM", {"PASSTHRU=1", "NORMALIZE=1", "LIST=1,2,3"}),
      config("STRM", {"PASSTHRU=1", "LIST=1,2,3"}),
      config("RVP", {"COMPONENTS=NPENTANE,NHEXANE", "AIR=N2,O2"}),
      config("RVP", {"COMPONENTS=NPENTANE,NHEXANE,WATER", "AIR=N2,O2", "NFW=3"}),
      config("FLSHPT", {"COMPONENTS=NPENTANE,NHEXANE"}),
      config("ASSAY", {"COMPONENTS=BENZENE,TOLUENE,EBENZENE", "TBP=10,90", "D86=50", "D1160=50", "D2887=50",
                       "VOLATILITY=1"}),
  };
  for (const Config& c : configs) {
    SCOPED_TRACE(c.type);
    const Listed l = list(c);
    for (std::size_t i = 0; i < l.labels.size(); ++i) EXPECT_FALSE(l.units[i].empty()) << l.labels[i];
  }
}

// Families read from their files: the extent reactor's heats of reaction per mole of reference
// component (methane's solves to -344.2 M Btu/lbmol, its heat of combustion of -800 kJ/mol), the
// analyzer's volatility pair after its cuts; every variable of each with a unit.
TEST_F(VariableUnits, FamiliesReadFromTheirFilesStateTheirOwnVariables) {
  const std::string analyzer = write_config("AN1",
                                            "MODEL TYPE = ANALYZER\n"
                                            "STREAM COMPONENTS = BENZENE, TOLUENE, EBENZENE\n"
                                            "PHASE = LIQUID\n"
                                            "TBP ASSAY = YES\n"
                                            "TBP CUTPOINTS = 10, 50, 90\n"
                                            "VOLATILITY (WTPCT) = YES\n"
                                            "FLASH POINT = PENNSKY-MARTENS\n");
  const std::string burner = write_config("BURNER",
                                          "MODEL TYPE = XNT\n"
                                          "STREAM COMPONENTS = METHANE, O2, N2, CO2, WATER\n"
                                          "OUTLET PHASE = VAPOR\n"
                                          "REACTION MECHANISM\n"
                                          "METHANE : COMBUSTION\n"
                                          "REACTION MECHANISM\n");
  const Case cases[] = {
      {{"XNT", "BURNER", burner, Options::parse({"CONV=1", "HRMODE=1", "HRREF=1"})},
       {{"HRXN1", "M Btu/lbmol"}, {"HRXN_USE1", "M Btu/lbmol"}, {"Q_DUTY", "MM Btu/h"}}},
      {{"ANLZR", "AN1", analyzer, Options::parse({})},
       {{"ASSAY1(3)", "F"}, {"ASSAY1(4)", "Wtpct"}, {"ASSAY1(5)", "F"}, {"FP1.T", "F"}, {"FP1.D", "-"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config.type);
    const Listed l = list(c.config);
    for (const auto& [label, unit] : c.expected) {
      const auto at = std::find(l.labels.begin(), l.labels.end(), label);
      ASSERT_NE(at, l.labels.end()) << "no variable " << label;
      EXPECT_EQ(l.units[static_cast<std::size_t>(at - l.labels.begin())], unit) << label;
    }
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
  // A curve's coefficients: per power of its variable, a pure number's as 1/(x), a pure
  // variable's in the value's unit.
  using qrorb::kit::per_power;
  EXPECT_EQ(per_power("m", "m3/h", 0), "m");
  EXPECT_EQ(per_power("m", "m3/h", 1), "m/(m3/h)");
  EXPECT_EQ(per_power("m", "m3/h", 3), "m/(m3/h)3");
  EXPECT_EQ(per_power("-", "RPS", 2), "1/(RPS)2");
  EXPECT_EQ(per_power("W", "-", 2), "W");
  EXPECT_EQ(per_power("(unit not known)", "m3/h", 1), "(unit not known)");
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
