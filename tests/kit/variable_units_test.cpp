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
        {"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE", "METHANE", "O2", "N2", "CO2", "NPENTANE", "NHEXANE",
         "AR"});
  }
  struct Listed {
    std::vector<std::string> labels, units;
  };
  static Listed list(const Config& c) {
    Int errors = 0;
    auto m = qrorb::kit::make(c, errors);
    EXPECT_EQ(errors, 0) << c.type;
    Listed l;
    if (m == nullptr) return l;
    l.labels = m->labels();
    l.units = qrorb::kit::variable_units(*m, l.labels);
    return l;
  }
  // A relative-humidity instance on benzene and water vapour (the model reads a file).
  Config humid() const {
    write_file("HUM1.CFG", "MODEL TYPE = RELATIVE HUMIDITY\nPHASE = VAPOR\nSTREAM COMPONENTS = BENZENE, WATER\n");
    return {"HUMID", "HUM1", dir().string(), {}};
  }
  // ccomp.case's compressor on benzene and propane, with words replaced or added.
  static Config ccomp(std::vector<std::string> more) {
    std::vector<std::string> words = {"COMPONENTS=BENZENE,PROPANE", "FRACTIONS=0.1,0.9", "NSTAGE=2", "LINKSTRM=2,0",
                                      "CASES=1,2", "SECTIONS=4", "HEADFORM=1", "HEADC=28,0.0005,0,-0.004,0,0,0,0",
                                      "EFFFORM=2", "EFFC=80,300,-3000,0", "DIAM=30", "SURGEFORM=1",
                                      "SURGEC=40,0.01,0", "LOSSFORM=1", "LOSSC=1e-9,1e-12"};
    for (const std::string& w : more) {
      const std::string key = w.substr(0, w.find('=') + 1);
      const auto at = std::find_if(words.begin(), words.end(), [&key](const std::string& v) { return v.rfind(key, 0) == 0; });
      if (at != words.end()) *at = w;
      else words.push_back(w);
    }
    if (std::find(more.begin(), more.end(), "NSTAGE=1") != more.end())
      words.erase(std::find(words.begin(), words.end(), "LINKSTRM=2,0"));
    return {"CCOMP", "CCOMP", "", Options::parse(words)};
  }
  // column.case's column with words added (or replacing its own).
  static Config column(std::vector<std::string> more) {
    std::vector<std::string> words = {"TRAYS=8", "LIST=1,2", "FEEDS=4,0,100,215,15.9,0.5,0.5", "LDRAWS=1,20;6,10",
                                      "COOLERS=1", "HEATERS=8", "PRESSURES=1,8",
                                      "PROFILE=1,60,110,190,15,0.85,0.15;4,150,230,210,15.9,0.5,0.5;"
                                      "8,140,45,235,17.1,0.2,0.8"};
    for (const std::string& w : more) {
      const std::string key = w.substr(0, w.find('=') + 1);
      const auto at = std::find_if(words.begin(), words.end(), [&key](const std::string& v) { return v.rfind(key, 0) == 0; });
      if (at != words.end()) *at = w;
      else words.push_back(w);
    }
    return {"COLUMN", "COLUMN", "", Options::parse(words)};
  }
  // economics.case's measurements, from a pool of their own.
  static Config meas() {
    return {"MEAS", "MEAS1", std::string(QRORB_SOURCE_DIR) + "/tools/examples/economics", Options::parse({"POOL=40"})};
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
      // The mixer without a reader: M Btu/lbmol, the unit its report labels enthalpies with (as
      // its reader's form), and DUTYFAC's default duty in MM Btu/h.
      {config("MIXER", {"LISTS=1,2,3;2,1;1,2,3"}),
       {{"IN1.H", "M Btu/lbmol"}, {"IN1.DP", "psia"}, {"OUT.MASS", "lb/h"}, {"Q_DUTY", "MM Btu/h"}}},
      // The splitter's SPEC values by code: fraction, mass flow, molar flow.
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
        {"DP", "psia"},
        {"SPEED", "RPM"}}},
      // The available suction head is a pressure difference times a molar volume over the
      // molecular weight, with no factor: psi ft3/lb, not the head curve's m; the extra head, the
      // NPSH curve's required head and the margin share its rows, so its unit. SPEEDUNIT names
      // the speeds' unit.
      {config("PUMP", {"COMPONENTS=BENZENE", "FORM=2", "HEADFORM=1", "VOLF=0.028316846592", "MASSF=0.45359237",
                       "PRESSF=0.0019152103592", "HEADF=2.7240694444e-6", "ENTHF=2.9307107017222e-4", "SUCTION=1",
                       "EXTRA=1.5", "NPSHFORM=1", "SPEED=1", "SPEEDUNIT=RPS"}),
       {{"HEAD", "m"},
        {"NPSHA", "psi ft3/lb"},
        {"NPSHR", "psi ft3/lb"},
        {"NPSH_MARGIN", "psi ft3/lb"},
        {"EXTRA_HEAD", "psi ft3/lb"},
        {"NPSH.C0", "psi ft3/lb"},
        {"SPEED", "RPS"},
        {"REF_SPEED", "RPS"}}},
      // A property set's values in the SI unit of each of its properties; the flow is not known.
      {config("PROPSET", {"SET=LIQPROPS", "PROPERTY=RHOMX", "COMPONENTS=BENZENE,TOLUENE", "X=0.5,0.5"}),
       {{"T", "K"}, {"P", "Pa"}, {"FLOW", "(unit not known)"}, {"LIQPROPS(1)", "kg/m3"}, {"LIQPROPS(2)", "J/kmol K"}}},
      // The turbine's ENERGYFAC gives horsepower from flow x M Btu/lbmol (six figures of it).
      {config("TURB", {"PHASE=0"}),
       {{"BRAKE", "HP"}, {"PDESIGN", "HP"}, {"EFF", "%"}, {"IN.S", "Btu/lbmol R"}, {"IN.MASS", "lb/h"},
        {"MMAX.MARGIN", "lb/h"}, {"OUT.H", "M Btu/lbmol"}, {"SPEED", "RPM"}}},
      // The factor alone, to the figures that name its unit: the powers in that unit.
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
      // The stream's SPEC values in its composition unit's word (the report's text, given in any
      // case, is that word); the flow codes in the flow unit the text or the factor names.
      {config("STRM", {"LIST=1,2,3", "COMPUNIT=1"}), {{"OUT.SPEC(BENZENE)", "Mfrac"}, {"OUT.SPECSUM", "Mfrac"}}},
      {config("STRM", {"LIST=1,2,3", "COMPUNIT=2", "COMPTEXT=MOLPCT"}), {{"OUT.SPEC(TOLUENE)", "Molpct"}}},
      {config("STRM", {"LIST=1,2,3", "COMPUNIT=9", "COMPFAC=0.45359237"}), {{"OUT.SPEC(TOLUENE)", "kmol/h"}}},
      {config("STRM", {"LIST=1,2,3", "COMPUNIT=12", "STDVOL=1", "COMPTEXT=M3/H"}),
       {{"OUT.SPECSUM", "m3/h"}}},
      {config("STRM", {"LIST=1,2,3", "COMPUNIT=4"}), {{"OUT.SPEC(TOLUENE)", "Wtpct"}}},
      {config("STRM", {"LIST=1,2,3", "COMPUNIT=10", "COMPTEXT=kg/h", "COMPFAC=0.45359237"}),
       {{"OUT.SPEC(WATER)", "kg/h"}, {"OUT.SUM", "-"}}},
      {config("DUPL", {"NOUT=2", "MODE=2", "VOLUNIT=M FT3/H", "MASSFAC=0.001", "VOLFAC=0.001"}),
       {{"OUT1.VOLU", "M ft3/h"}, {"OUT2.MASS", "M lb/h"}, {"SCALE", "-"}}},
      // The tray section: each slot in the unit its factor turns into the correlations' feet, ft/s,
      // lb/ft3, psi and US gal/min (hydraulics.case: 500 lbmol/h x 466 ft3/lbmol over 15.6 ft2 is
      // 4 ft/s, 450 x 1.7 ft3/h is 95 gal/min, 25 per foot of a 3.8 ft weir).
      {config("TRADP", {"TRAY_TYPE=2", "LIST=1,2"}),
       {{"TRAY_TYPE", "-"},       {"COL_DIAM", "Ft"},       {"OPEN_AREA", "ft2"},     {"VAP_VEL", "ft/s"},
        {"F_FACTOR", "ft/s (lb/ft3)^0.5"}, {"LIQ_GPM", "GPM"}, {"WEIR_LOAD", "GPM/Ft"}, {"DP_TOTAL", "psia"},
        {"DP_TRAY", "psia"},       {"HEAD_DRY", "Ft"},       {"DRY_COEF", "s2/ft"},    {"DRY_LOAD", "lb/ft2"},
        {"FROTH_HEIGHT", "Ft"},    {"ORIFICE_COEF", "-"},    {"VAP_H", "M Btu/lbmol"}, {"VAP_VOL", "ft3/lbmol"},
        {"LIQ_DENS", "lb/ft3"},    {"LIQ_MW", "lb/lbmol"},   {"LIQ_VISC", "cP"},       {"LIQ_SURFT", "dyn/cm"},
        {"LIQ_VOL_OFFSET", "ft3/lbmol"},
        // Tray thickness and hole diameter meet only as a ratio (hydraulics.case's 0.1 and 0.1875
        // are inches): one length unit that nothing names.
        {"TRAY_THICK", "(unit not known)"}, {"HOLE_DIAM", "(unit not known)"}}},
      {config("TRADP", {"TRAY_TYPE=1", "LIST=1,2", "GRADIENT=1", "DOWNCOMER=1", "DIAM_FACTOR=3.280839895",
                        "DP_FACTOR=0.14503773773", "HEAD_FACTOR=3.280839895", "PATH_FACTOR=3.280839895"}),
       {{"COL_DIAM", "m"}, {"DP_TRAY", "kPa"}, {"HEAD_TOTAL", "m"}, {"GRADIENT", "Ft"}, {"DRY_LOAD", "(unit not known)"},
        {"VALVE_K_OPEN", "s2/ft"}, {"VALVE_WT_A", "(unit not known)"}, {"DC_AREA", "ft2"}, {"DC_HEAD_LOSS", "m"},
        {"DC_BACKUP", "Ft"}, {"REYNOLDS", "-"}}},
      {config("TRADP", {"TRAY_TYPE=3", "LIST=1,2", "GRADIENT=1"}),
       {{"GRADIENT", "-"}, {"GRADIENT_2", "-"}, {"SLOT_AREA", "ft2"}, {"SLOT_TOP", "Ft"}, {"HYD_RADIUS", "Ft"}}},
      // The packed section: the drop per depth in psi per foot, the liquid load in gal/min per ft2.
      {config("PACDP", {"PACKING_TYPE=1", "LIST=1,2"}),
       {{"DP_TOTAL", "psia"}, {"DP_PER_DEPTH", "psia/Ft"}, {"COL_DIAM", "Ft"}, {"DEPTH", "Ft"},
        {"PACKING_FACTOR", "1/Ft"}, {"FLOW_PARAM", "-"}, {"VAP_CAP_FACTOR", "ft/s"}, {"LIQ_LOAD", "GPM/ft2"},
        {"VAP_DENS", "lb/ft3"}, {"LIQ_VISC", "cP"}, {"BLOCK.35", "(unit not known)"}}},
      {config("PACDP", {"LIST=1,2", "DEPTH_UNIT=M", "DP_DIVISOR=3.280839895", "DIAM_FACTOR=3.280839895",
                        "FP_FACTOR=0.3048"}),
       {{"DEPTH", "m"}, {"DP_PER_DEPTH", "psia/m"}, {"COL_DIAM", "m"}, {"PACKING_FACTOR", "1/m"}}},
      // Relative humidity: the internal units of each class, the humidity in percent.
      {humid(), {{"S.MASS", "M lb/h"}, {"S.FLOW", "lbmol/h"}, {"S.T", "F"}, {"S.P", "psia"}, {"S.H", "M Btu/lbmol"},
        {"S.V", "ft3/lbmol"}, {"S.X(WATER)", "-"}, {"S.X(BENZENE)", "-"}, {"RH", "%"}, {"PV", "psia"}, {"MW", "lb/lbmol"}}},
      // The control valve: the heat gain DUTYFAC x flow x M Btu/lbmol (the report's MM Btu/h), Cv
      // in US gal/min per psi^0.5 with the sizing constants for lb/h, psi and ft3/lbmol.
      {config("VALVE", {"LIST=1,2,3", "PHASE=-1", "TYPE=-4", "CVTABLE=0,0,0.2;0.3,0.1,0.6;0.7,0.5,1.2;1,1,2",
                        "FL=0,0.95,-0.05;0.5,0.92,-0.08;1,0.85,-0.2", "SIZE=3", "DRED=4"}),
       {{"DUTY", "MM Btu/h"}, {"OUT.MASS", "lb/h"}, {"OUT.VOLU", "ft3/h"}, {"IN.P", "psia"}, {"DP", "psia"},
        {"POS", "%"}, {"CV", "GPM/psi^0.5"}, {"CVMAX", "GPM/psi^0.5"}, {"FL", "-"}, {"PV", "psia"},
        {"PV.H", "M Btu/lbmol"}, {"PVFLASH.VFRAC", "-"}, {"PVFLASH.V.FUGC(BENZENE)", "-"}}},
      {config("VALVE", {"LIST=1,2", "PHASE=1", "XT=0,0.6,0.1;1,0.7,0.1", "MASSFAC=1e-3", "MASSUNIT=M LB/H", "CVAP=1"}),
       {{"OUT.MASS", "M lb/h"}, {"CV", "(unit not known)"}, {"R", "-"}, {"Y", "-"}, {"XDP", "-"}}},
      // A measurement: its source values, plant calculated value and bias in plant units (C), the
      // model value in model units (F); a measurement without units states none.
      {meas(),
       {{"SOURCE", "-"}, {"M1.V1", "C"}, {"M1.V3", "C"}, {"M1.CALC", "C"}, {"M1.BIAS", "C"}, {"M1.MODEL", "F"},
        {"M1.MULT", "-"}, {"M1.WEIGHT", "(unit not known)"}, {"M2.V2", "(unit not known)"},
        {"M2.MODEL", "(unit not known)"}}},
      // The centrifugal compressor (ccomp.case's two stages): US units throughout, heads in
      // M ft lbf/lbm (31.9 for 8.93 M lb/h and 170.9 HP of gas power at 84.2 percent).
      {ccomp({"EXTENDED=1"}),
       {{"SPEED", "RPM"},         {"POWER", "HP"},           {"S1.PB", "HP"},          {"S2.PLE", "HP"},
        {"S1.RHO", "-"},          {"S1.ML", "-"},            {"S1.Q", "ACFM"},         {"S2.QS", "ACFM"},
        {"S1.SM", "%"},           {"S1.HP", "M ft lbf/lbm"}, {"S1.HP2", "M ft lbf/lbm"}, {"S1.MH", "-"},
        {"S1.ETA", "%"},          {"S1.ME", "-"},            {"S1.TR", "-"},           {"S1.BASESPEED", "RPM"},
        {"S1.DIAM", "Ft"},        {"S1.DP", "psia"},         {"S1.IN.T", "F"},         {"S2.OUT.P", "psia"},
        {"S2.IN.FLOW", "lbmol/h"}, {"S1.OUT.H", "M Btu/lbmol"}, {"S1.PATH2.T", "F"},   {"S1.DH3", "M Btu/lbmol"},
        {"S1.Z0", "-"},           {"S1.ZT4", "R"},           {"S1.ZTM1", "R"},         {"S1.MW", "lb/lbmol"},
        {"S1.MASS", "M lb/h"},    {"S1.HEADP1", "-"},        {"S2.EFFP2", "-"},        {"S1.SURGEP1", "-"},
        {"CASE1.LOSSP1", "-"}}},
      {ccomp({"NSTAGE=1", "CASES=1", "WORKIN=1", "LOSSFORM=3"}), {{"S1.W1", "HP"}}},
      {ccomp({"NSTAGE=1", "CASES=1", "EXTENDED=1", "LOSSFORM=3"}), {{"CASE1.LOSSP1", "(unit not known)"}}},
      // The distillation column (column.case's): F, psia, lbmol/h, Btu/lbmol; draws' mass and
      // volume flows in lb/h and ft3/h, duties in Btu/h (the column's report of trays and duties).
      {column({"DRAWXVAR=YES", "FEEDDP=YES"}),
       {{"FEED1.FLOW", "lbmol/h"}, {"FEED1.T", "F"},       {"FEED1.DP", "psia"},      {"FEED1.FLASH.T", "F"},
        {"FEED1.FLASH.VFRAC", "-"}, {"FEED1.VAP.SUM", "-"},  {"FEED1.LIQ.PHI(TOLUENE)", "-"},
        {"REFLUX.MASS", "lb/h"},    {"REFLUX.VOLU", "ft3/h"}, {"REFLUX.H", "Btu/lbmol"}, {"REFLUX.SUBCOOL", "F"},
        {"REFLUX.RATIO", "-"},      {"REFLUX.L2RATIO", "-"}, {"LD6.MASS", "lb/h"},     {"LD6.VOLU", "ft3/h"},
        {"P.TRAY1", "psia"},        {"DP.TRAYS1-8", "psia"}, {"QC.TRAY1", "Btu/h"},    {"QH.TRAY8", "Btu/h"},
        {"TRAY3.VAPF", "-"},        {"TRAY3.V.FLOW", "lbmol/h"}, {"TRAY3.V.Y(BENZENE)", "-"},
        {"TRAY3.L.X(TOLUENE)", "-"}, {"TRAY3.L.H", "Btu/lbmol"}, {"TRAY3.V.PHI(BENZENE)", "-"}}},
      {column({"PUMPAROUNDS=6,-1,3,-1", "EFFA=2,-6", "EFFB=3,-6", "ENTHREF=YES"}),
       {{"PA1.FLOW", "lbmol/h"}, {"PA1.DUTY", "Btu/h"}, {"PA1.TDRAW", "F"}, {"PA1.DT", "F"}, {"EFFA1", "-"},
        {"EFFB1", "-"}, {"FEED1.HREL", "Btu/lbmol"}, {"TRAY4.DTVL", "F"}}},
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
      // The stream model's (STRM) passed-through inlet: its duty is flow x enthalpy.
      {config("STRM", {"PASSTHRU=1", "NORMALIZE=1", "LIST=1,2,3"}), {{"IN.DUTY", "M Btu/h"}, {"IN.SUM", "-"}}},
      // The slots alone: the chamber in the internal units, the vapour pressure in PUNIT, the
      // flash point in F and psia, the cuts in their units and the volatility pair on its basis.
      {config("RVP", {"COMPONENTS=NPENTANE,NHEXANE", "PUNIT=KPA"}),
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
      config("MIXER", {"LISTS=1,2,3;2,1;1,2,3"}),
      config("SPLIT", {"NOUT=3", "CODES=2,5,9", "RATIO=YES"}),
      config("DUPL", {"NOUT=2", "MODE=2", "VOLUNIT=CFM"}),
      config("PROPSET", {"SET=CPCURVE", "PROPERTY=CPMX", "COMPONENTS=BENZENE,TOLUENE", "X=0.5,0.5"}),
      config("MOTOR", {}),
      config("TURB", {"PHASE=0"}),
      config("TURB", {"PHASE=1", "GLAND=0", "MULT=1", "PDIFF=1", "PRATIO=1"}),
      config("MSRC", {}),
      config("UTILITY", {"N=2", "MODE=2", "C=5,6,7,8,9,10,11,12,13,14,15,16"}),
      config("STREAMPRICE", {"BASIS=2,1,3,4", "NCOMP=2,0,0,3", "COMPS=1,2;0;0;1,2,3"}),
      config("LGM", {}),
      config("TIER", {}),
      config("GLOBALPARAM", {}),
      config("CLCHNG", {}),
      config("TRADP", {"TRAY_TYPE=1", "GRADIENT=1", "DOWNCOMER=1"}),
      config("TRADP", {"TRAY_TYPE=2", "GRADIENT=1", "DOWNCOMER=1"}),
      config("TRADP", {"TRAY_TYPE=3", "GRADIENT=1", "DOWNCOMER=1"}),
      config("PACDP", {}),
      config("PACDP", {"SIZE_OPTION=1"}),
      humid(),
      meas(),
      ccomp({}),
      column({"DRAWXVAR=YES", "FEEDDP=YES", "VDRAWS=3,10"}),
      column({"PUMPAROUNDS=6,-1,3,-1", "EFFA=2,-6", "EFFB=3,-6", "EFFC=5,-7", "ENTHREF=YES"}),
      column({"LIST=1,3", "FEEDS=4,0,100,215,15.9,0.5,0.5", "WDRAWS=1", "PROFILE=1,60,110,190,15,0.85,0.15;8,140,45,235,17.1,0.2,0.8"}),
      ccomp({"EXTENDED=1"}),
      ccomp({"NSTAGE=1", "CASES=1", "WORKIN=1", "WORKOUT=1"}),
      config("VALVE", {"LIST=1,2,3", "PHASE=0", "TYPE=-4", "CVTABLE=0,0,0.2;0.3,0.1,0.6;0.7,0.5,1.2;1,1,2",
                       "FL=0,0.95,-0.05;1,0.85,-0.2", "EFFICIENCY=1"}),
      config("VALVE", {"LIST=1,2,3", "PHASE=1", "TYPE=1", "XT=0,0.6,0.1;1,0.7,0.1"}),
      config("VALVE", {"LIST=1,2,3", "PHASE=0", "NFW=3"}),
      config("COMPR", {"COMPONENTS=BENZENE,PROPANE", "METHOD=9", "NPOINT=3", "WORKIN=2", "WORKOUT=1",
                       "HEAD=2,1,1,0,5,1,1", "EFF=1,1,0,0,8,0,1", "SURGE=1,4,0,0,3", "LOSS=4,3"}),
      // A flashed outlet's path sections: each inner boundary's flash block.
      config("COMPR", {"COMPONENTS=BENZENE,PROPANE", "METHOD=9", "NPOINT=3", "PHASE=0"}),
      config("COMPR", {"COMPONENTS=BENZENE,PROPANE", "METHOD=4", "HEAD=3,2,2,0,4,0,2", "SURGE=2,2,0,0,1,1",
                       "LOSS=3,2"}),
      config("PUMP", {"COMPONENTS=BENZENE", "FORM=2", "HEADFORM=1", "HEADFLOWSCALE=0.001", "HEADSCALE=100",
                      "EFFFORM=1", "EFFSCALE=0.5", "NPSHFORM=1", "NPSHSCALE=2", "SUCTION=1", "AREA=0.01",
                      "EXTRA=1"}),
      config("STRM", {"PASSTHRU=1", "NORMALIZE=1", "LIST=1,2,3"}),
      config("STRM", {"PASSTHRU=1", "LIST=1,2,3"}),
      config("RVP", {"COMPONENTS=NPENTANE,NHEXANE"}),
      config("RVP", {"COMPONENTS=NPENTANE,NHEXANE,WATER", "NFW=3"}),
      config("FLSHPT", {"COMPONENTS=NPENTANE,NHEXANE"}),
      config("ASSAY", {"COMPONENTS=BENZENE,TOLUENE,EBENZENE", "TBP=10,90", "D86=50", "D1160=50", "D2887=50",
                       "VOLATILITY=1"}),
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

// A split's fraction outside 0..1 is a state past a phase boundary, said where the layout prints
// it; inside, and for any other word, nothing is added.
TEST(VariableUnitWords, FractionsPastAPhaseBoundaryAreExplained) {
  struct Case {
    const char* label;
    double value;
    const char* note;
  };
  const Case cases[] = {
      {"FLASH.VFRAC", 1.73, "above 1: no liquid (past the dew point; the flows take the fraction as 1)"},
      {"OUT.FLASH.VFRAC", -0.2, "below 0: no vapour (past the bubble point; the flows take the fraction as 0)"},
      {"FLASH.LFRAC", 1.1, "above 1: no free water (the flows take the fraction as 1)"},
      {"LFRAC", -0.5, "below 0: no hydrocarbon liquid (the flows take the fraction as 0)"},
      {"FLASH.VFRACX", 1.4, "above 1: the denser phase of the split has vanished"},
      {"FLASH.VFRACX", -0.4, "below 0: the lighter phase of the split has vanished"},
      {"FLASH.VFRAC", 1.0, ""},
      {"FLASH.VFRAC", 0.0, ""},
      {"FLASH.VFRAC", 0.5, ""},
      {"FLASH.WFRAC", 1.5, ""},
      {"EFF", 75.0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(qrorb::kit::value_note(c.label, c.value), c.note) << c.label << " " << c.value;
}

}  // namespace
