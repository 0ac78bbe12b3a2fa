// The analyzer's report against golden text: a vapour-liquid stream with free water and every
// property row (with its K-value file), two liquids, a liquid with the three composition tables
// of CUNIT 14, the format NONE still appending K-values; the display fractions of the phase
// codes without a flash block; and what a count the host hands in does not stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "analyzer/anlzr_config_args.h"
#include "qrorb/flashent.h"
#include "qrorb/host.hpp"
#include "support/golden.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

// KAV_ANLZRRPT's arguments beside the configuration data.
struct ReportCall {
  std::string model = "AN1", descr = "Naphtha rundown", format = "FULL", kvl, cuntxt = "Mol pct";
  std::string sumlbl = std::string(16, ' '), ratlbl = std::string(16, ' ');
  std::string cnames = std::string(10 * 16, ' ');
  std::vector<double> cmw = std::vector<double>(10, 0.0), csg = std::vector<double>(10, 0.0),
                      kwork = std::vector<double>(10, 0.0), cuts = std::vector<double>(10, 0.0);
  std::vector<qr_int> iwork = std::vector<qr_int>(64, 0);
  qr_int mfunit = 0, vfunit = 0, denunit = 0, hvunit = 0, volbasis = 1, tunit = 0, rvpunit = 0, lunaux = 0;
  std::array<qr_int, 4> visunit{}, stunit{}, tcunit{};

  void run(AnalyzerData& d, const std::vector<double>& x, qr_int& ierr) {
    std::string fmt = padded(format, 8), file = padded(kvl, 16), unit_text = padded(cuntxt, 10);
    KAV_ANLZRRPT(model.data(), descr.data(), x.data(), d.nc.data(), d.ids.data(), d.topt.data(), fmt.data(),
                 cmw.data(), csg.data(), nullptr, d.sg.data(), d.api.data(), d.den.data(), d.hhv.data(), d.lhv.data(),
                 d.vola.data(), d.rvp.data(), &d.nrvpc, d.fpmeth.data(), cnames.data(), file.data(), &d.phase,
                 &d.iwat, &d.cunit, unit_text.data(), &mfunit, &vfunit, &denunit, &hvunit, &volbasis, &d.nsum,
                 sumlbl.data(), &d.nratio, ratlbl.data(), d.tbp.data(), d.d2887.data(), d.d86.data(), d.d1160.data(),
                 &tunit, &tunit, &tunit, &tunit, &rvpunit, iwork.data(), cuts.data(), &d.ntbpcut, cuts.data(),
                 &d.nd2887cut, cuts.data(), &d.nd86cut, cuts.data(), &d.nd1160cut, d.vis.data(), visunit.data(),
                 d.st.data(), stunit.data(), d.tc.data(), tcunit.data(), d.gopt.data(), kwork.data(), &lunaux,
                 &kReportUnit, &kMessageUnit, &ierr, static_cast<qr_len>(model.size()),
                 static_cast<qr_len>(descr.size()), 8, 16, 16, 10, 16, 16);
  }
};

class AnalyzerReport : public ThermoFixture {
 public:  // the case tables change the state through the fixture
  void SetUp() override {
    ThermoFixture::SetUp();
    const auto ids = load({"NPENTANE", "NHEXANE", "WATER"});
    d.nc = {2, 0};
    d.ids = {ids[0], ids[1], 0, 0, 0, 0, 0, 0, 0, 0};
    d.topt.assign(opt.w.begin(), opt.w.end());
    d.topt[THERMO_OPT_DIST_FIRST - 1] = 1, d.topt[THERMO_OPT_DIST_LAST - 1] = 2;
    r.cmw = {72.151, 86.178, 18.015, 0, 0, 0, 0, 0, 0, 0};
    r.csg = {0.6312, 0.6640, 1.0, 0, 0, 0, 0, 0, 0, 0};
    r.mfunit = unit_number("M LB/H"), r.vfunit = unit_number("CFM"), r.denunit = unit_number("LB/FT3");
    r.hvunit = unit_number("M BTU/LB"), r.rvpunit = unit_number("PSIA"), r.tunit = unit_number("F");
    r.visunit.fill(unit_number("CP"));
    r.stunit.fill(unit_number("DYN/CM"));
    r.tcunit.fill(unit_number("BTU/H FT R"));
  }
  void with_water() {
    d.nc = {3, 0}, d.ids[2] = 3, d.iwat = 3;
    d.topt[THERMO_OPT_DIST_LAST - 1] = 3;
  }
  // Every variable a value of its own (so the text shows which one a field reads); the flash
  // block's fractions, fugacity coefficients and compositions plausible.
  void state() {
    const qr_int n = d.walk();
    x.assign(static_cast<std::size_t>(n), 0.0);
    for (qr_int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = 1.0 + 0.25 * static_cast<double>(i + 1);
    // A word the stream's formulation does not place names no variable: nothing is set there.
    double unplaced = 0.0;
    auto at = [&](int w) -> double& { return ANLZR_IDX[w] >= 1 ? x[static_cast<std::size_t>(ANLZR_IDX[w] - 1)] : unplaced; };
    at(ANLZR_IDX_ZFAC) = 0.98125;
    at(ANLZR_IDX_VOLF) = -9.5e-6;  // a flow below 1.0E-5 in magnitude shows as 0
    at(ANLZR_IDX_AN_P) = 3.0e-6;   // a pressure shows as it is
    if (d.phase == 0 || d.phase == -2) {
      at(ANLZR_IDX_VFRAC) = 0.375;
      at(ANLZR_IDX_Z_V) = 0.9625, at(ANLZR_IDX_Z_L) = 0.03125;
      if (d.iwat > 0) at(ANLZR_IDX_Z_W) = 0.00625;
      if (d.iwat > 0) at(ANLZR_IDX_MVAPF) = 0.9, at(ANLZR_IDX_WFRAC) = 0.125, at(ANLZR_IDX_WVP) = 0.95;
    }
  }
  double& word(int w, int offset = 0) { return x[static_cast<std::size_t>(ANLZR_IDX[w] - 1 + offset)]; }
  std::string report() {
    ierr = 0;
    clear(kReportUnit);
    r.run(d, x, ierr);
    return captured(kReportUnit);
  }

  Options opt;
  AnalyzerData d;
  ReportCall r;
  std::vector<double> x;
  qr_int ierr = 0;
};

void everything_requested(AnalyzerData& d) {
  d.den = {1, 1, 1, 1}, d.hhv = {1, 0, 1, 0}, d.lhv = {1, 0, 1, 0};
  d.sg = {0, 0, 1, 0}, d.api = {0, 1, 0, 0};  // a gravity column of its own, an API value without a gravity
  d.vis = {1, 1, 1, 1}, d.st = {0, 0, 1, 1}, d.tc = {1, 1, 1, 1};
  d.gopt[GEN_OPT_STD_VOLUME] = 1, d.gopt[GEN_OPT_FLASH_EFF] = 1;
  d.cunit = 2, d.nsum = 1, d.nratio = 1;
  d.rvp = {1, 0, 0, 0}, d.nrvpc = 5, d.fpmeth = {1, 0, 0, 0};
}

TEST_F(AnalyzerReport, TwoPhaseWithFreeWaterAndItsKValues) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir());  // the K-value file goes to the working folder
  host::set_int("STAT", 1);
  host::set_int("KVL", 12);
  d.phase = 0;
  with_water();
  everything_requested(d);
  r.kvl = "an1";
  r.sumlbl = padded("C5 plus C6", 16), r.ratlbl = padded("C5/C6", 16);
  state();
  const std::string text = report();
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(messages(), "");
  expect_golden_file("analyzer/golden/report_two_phase_water.txt", text);
  expect_golden_file("analyzer/golden/report_two_phase_water.KVL", file_text((dir() / "an1.KVL").string()));
  std::filesystem::current_path(here);
}

TEST_F(AnalyzerReport, TwoLiquidsWithAndWithoutWaterAndTheSingleLiquidWithThreeTables) {
  struct Case {
    const char* golden;
    qr_int phase, cunit;
    bool water;
  };
  const AnalyzerData base = d;
  for (const Case& k :
       {Case{"report_two_liquids.txt", -2, 7, false}, Case{"report_two_liquids_water.txt", -2, 2, true},
        Case{"report_liquid_cunit14.txt", -1, 14, false}}) {
    SCOPED_TRACE(k.golden);
    d = base;
    d.phase = k.phase, d.cunit = k.cunit;
    if (k.water) with_water();
    d.sg = {1, 0, 0, 0}, d.api = {1, 0, 0, 0}, d.den = {1, 0, 0, 0};
    r.cuntxt = k.cunit == 7 ? "LBMOL/H" : "Wt pct";
    state();
    if (k.cunit == 7) x[static_cast<std::size_t>(ANLZR_IDX[ANLZR_IDX_COMP1] - 1)] = 1.25e6;  // G11.4 in its E form
    expect_golden_file(std::string("analyzer/golden/") + k.golden, report());
    EXPECT_EQ(ierr, 0);
  }
}

// NONE prints nothing but still appends the K-value block, the one FULL appends at that state.
TEST_F(AnalyzerReport, FormatNoneStillWritesKValues) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir());
  host::set_int("STAT", 1);
  host::set_int("KVL", 12);
  d.phase = 0, r.format = "NONE", r.kvl = "an2";
  state();
  EXPECT_EQ(report(), "");
  const std::string kvl = file_text((dir() / "an2.KVL").string());
  expect_golden_file("analyzer/golden/report_none.KVL", kvl);
  r.format = "FULL", r.kvl = "an2full";
  EXPECT_NE(report(), "");
  EXPECT_EQ(file_text((dir() / "an2full.KVL").string()), kvl);
  std::filesystem::current_path(here);
}

// The fraction shown for a stream without a flash block is the phase code's.
TEST_F(AnalyzerReport, PhaseCodesWithoutAFlashBlockShowTheirFraction) {
  struct Case {
    qr_int phase;
    const char* shown;
  };
  for (const Case& k : {Case{1, "1.0000"}, Case{-1, "0.0000"}, Case{3, "-999.00"}, Case{-4, "-999.00"}}) {
    SCOPED_TRACE(k.phase);
    d.phase = k.phase;
    state();
    const std::string text = report();
    const auto at = text.find(" Vapor fraction");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string row = text.substr(at, text.find('\n', at) - at);
    EXPECT_NE(row.find(k.shown), std::string::npos) << row;
    EXPECT_EQ(text.find("Vapor  "), std::string::npos);  // the single-phase table
  }
}

// The complementarity formulation places no vapour-fraction limit (MVAPF) or water vapour
// pressure (WVP): its fractions are the flash block's variables, shown as the residual rows take
// them, and the K-values are written within the vapour fraction's own limits, as the standard
// formulation does at the same fractions. Without a water vapour pressure variable the format
// "FULL" shows no vapour-pressure row.
TEST_F(AnalyzerReport, ComplementarityWithFreeWaterShowsItsFractionVariables) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir());
  host::set_int("STAT", 1);
  host::set_int("KVL", 12);
  const AnalyzerData base = d;
  for (const qr_int form : {0, 1}) {
    SCOPED_TRACE(form);
    d = base;
    d.phase = 0;
    with_water();
    d.gopt[GEN_OPT_COMPLEMENTARITY] = form;
    r.kvl = "an7f" + std::to_string(form);
    state();
    ASSERT_EQ(ANLZR_IDX[ANLZR_IDX_MVAPF] >= 1, form == 0);
    const std::string text = report();
    EXPECT_EQ(ierr, 0);
    auto row = [&](const char* label) {
      const auto at = text.find(label);
      return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
    };
    EXPECT_NE(row(" Vapor fraction").find("0.37500"), std::string::npos) << text;
    EXPECT_NE(row(" Water fraction").find("0.12500"), std::string::npos) << text;
    // The water's vapour pressure only where the formulation holds one: no row of 0.
    if (form == 0)
      EXPECT_NE(row(" Vapor pressure").find("0.95000"), std::string::npos) << text;
    else
      EXPECT_EQ(text.find(" Vapor pressure"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(dir() / ("an7f" + std::to_string(form) + ".KVL")));
  }
  std::filesystem::current_path(here);
}

// A count the host hands in stops neither the page nor the K-values; the exported position
// record keeps what the last residual call placed.
TEST_F(AnalyzerReport, CountOnEntryStopsNothingAndThePositionRecordIsKept) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir());
  host::set_int("STAT", 1);
  host::set_int("KVL", 12);
  d.phase = 0, r.kvl = "an3";
  state();
  std::array<qr_int, ANLZR_IDX_WORDS> before{};
  ANLZR_IDX[ANLZR_IDX_PSBLOCK] = 4321;
  std::copy_n(ANLZR_IDX, ANLZR_IDX_WORDS, before.begin());
  clear(kReportUnit);
  ierr = 5;
  r.run(d, x, ierr);
  EXPECT_EQ(ierr, 5);
  EXPECT_NE(captured(kReportUnit).find(" Analyzer: AN1"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir() / "an3.KVL"));
  EXPECT_TRUE(std::equal(before.begin(), before.end(), ANLZR_IDX));
  std::filesystem::current_path(here);
}

// The K-value step: no file outside the vapour fraction's limits, with a vapour-side fugacity
// coefficient of exactly 0 or without a file name, and the page printed; a reversed
// distributing range computes no K-value.
TEST_F(AnalyzerReport, KValueStepWritesOnlyWithinItsLimits) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir());
  host::set_int("STAT", 1);
  host::set_int("KVL", 12);
  struct Case {
    const char* name;
    void (*change)(AnalyzerReport&);
    bool file;
  };
  const Case cases[] = {
      {"above_one", [](AnalyzerReport& t) { t.word(ANLZR_IDX_VFRAC) = 1.0 + 1e-12; }, false},
      {"below_zero", [](AnalyzerReport& t) { t.word(ANLZR_IDX_VFRAC) = -1e-12; }, false},
      {"zero_vapour_coefficient", [](AnalyzerReport& t) { t.word(ANLZR_IDX_VFUGC, 1) = 0.0; }, false},
      {"no_file_name", [](AnalyzerReport& t) { t.r.kvl = ""; }, false},
      {"reversed_range",
       [](AnalyzerReport& t) { t.d.topt[THERMO_OPT_DIST_FIRST - 1] = 2, t.d.topt[THERMO_OPT_DIST_LAST - 1] = 1; },
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::filesystem::remove(dir() / "an4.KVL");
    d.phase = 0, r.kvl = "an4";
    d.topt[THERMO_OPT_DIST_FIRST - 1] = 1, d.topt[THERMO_OPT_DIST_LAST - 1] = 2;
    state();
    k.change(*this);
    std::fill(r.kwork.begin(), r.kwork.end(), -5.0);
    EXPECT_NE(report().find(" Analyzer: AN1"), std::string::npos);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(std::filesystem::exists(dir() / "an4.KVL"), k.file);
    if (std::string(k.name) != "zero_vapour_coefficient") {
      EXPECT_EQ(r.kwork[0], -5.0);
    }
  }
  std::filesystem::current_path(here);
}

// A K-value file whose first block lists other components: its box, one error, and no page.
TEST_F(AnalyzerReport, KValueFileErrorEndsTheReport) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir());
  host::set_int("STAT", 1);
  host::set_int("KVL", 12);
  d.phase = 0, r.kvl = "an5";
  state();
  report();
  ASSERT_EQ(ierr, 0);
  d.ids = {2, 1, 0, 0, 0, 0, 0, 0, 0, 0};  // the same count, other names first
  EXPECT_EQ(report(), "");
  EXPECT_EQ(ierr, 1);
  EXPECT_NE(messages().find("ERROR"), std::string::npos);
  std::filesystem::current_path(here);
}

// The flash block's variables are read where its formulation placed them: the vapour-side
// molar flow and enthalpy of the standard, clipped-fraction and complementarity formulations,
// and behind the efficiency of the vapour-efficiency form (no "Murphree efficiency" row then).
TEST_F(AnalyzerReport, FlashBlockVariablesFollowTheirFormulation) {
  struct Case {
    const char* name;
    int word;  // the general-options word set to `value` (0: none)
    qr_int value;
  };
  const AnalyzerData base = d;
  for (const Case& k :
       {Case{"standard", 0, 0}, Case{"clipped", GEN_OPT_CLIPPED, 1},
        Case{"complementarity", GEN_OPT_COMPLEMENTARITY, 1}, Case{"vapour_efficiency", GEN_OPT_FLASH_EFF, 2}}) {
    SCOPED_TRACE(k.name);
    d = base;
    d.phase = 0;
    if (k.word > 0) d.gopt[static_cast<std::size_t>(k.word)] = k.value;
    state();
    x[static_cast<std::size_t>(KAV_FLASHENT_VIDX("VMOLE", 5) - 1)] = 777.25;
    x[static_cast<std::size_t>(KAV_FLASHENT_VIDX("VENTH", 5) - 1)] = 888.5;
    const std::string text = report();
    auto row = [&](const char* label) {
      const auto at = text.find(label);
      return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
    };
    EXPECT_NE(row("lbmol/h").find("777.25"), std::string::npos) << text;
    EXPECT_NE(row("Molar enthalpy").find("888.50"), std::string::npos) << text;
    EXPECT_EQ(text.find("Murphree"), std::string::npos);
  }
}

}  // namespace
}  // namespace qrorb::test
