// The analyzer's residual routine through its entry point: the rows of a liquid, what the
// clipped-fraction formulation turns and skips, the property failure of a substream's call, and
// the row count of configurations over the routine's branches against the sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analyzer/anlzr_res_args.h"
#include "qrorb/host_streams.hpp"
#include "support/central_difference.h"
#include "support/twin_checks.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

constexpr double kSentinel = -123.25;

class AnalyzerResidualRows : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    const auto ids = load({"BENZENE", "TOLUENE", "WATER"});
    d.nc = {2, 0};
    d.ids = {ids[0], ids[1], 0, 0, 0, 0, 0, 0, 0, 0};
    d.topt.assign(opt.w.begin(), opt.w.end());
    r.cmw = {78.114, 92.141, 18.015, 0, 0, 0, 0, 0, 0, 0};
    r.csg = {0.8844, 0.8718, 1.0, 0, 0, 0, 0, 0, 0, 0};
    r.clmv = {1.43, 1.71, 0.29, 0, 0, 0, 0, 0, 0, 0};
    r.cmw.resize(20, 0.0), r.clmv.resize(20, 0.0);  // room for a second substream
    r.visunit.fill(unit_number("cP"));
    r.stunit.fill(unit_number("dyn/cm"));
    r.tcunit.fill(unit_number("Btu/h ft R"));
  }
  double& at(int word, int offset = 0) { return x[static_cast<std::size_t>(idx(word + 1) + offset - 1)]; }
  // Every variable at a plausible value: compositions 1/n, 100 F, 50 psia, flows of 10.
  void state() {
    x.assign(static_cast<std::size_t>(d.walk()), 0.5);
    at(ANLZR_IDX_IN_T) = 110.0, at(ANLZR_IDX_AN_T) = 100.0, at(ANLZR_IDX_DELT) = 10.0;
    at(ANLZR_IDX_IN_P) = 55.0, at(ANLZR_IDX_AN_P) = 50.0, at(ANLZR_IDX_DELP) = 5.0;
    at(ANLZR_IDX_IN_F) = 10.0;
    qr_int one = 1;
    KAV_ANLZRIDX1(&one, d.gopt.data(), &d.cunit, &d.nss, &d.ssclass, d.nc.data());
  }
  std::vector<double> run() {
    std::vector<double> f(x.size() + 64, kSentinel);
    r.run(d, x, f, kMessageUnit, ierr);
    return f;
  }
  qr_int written(const std::vector<double>& f) const {
    qr_int n = 0;
    for (double v : f)
      if (v != kSentinel) ++n;
    return n;
  }

  Options opt;
  AnalyzerData d;
  AnalyzerResidual r;
  std::vector<double> x;
  qr_int ierr = 0;
};

// A liquid with nothing requested: conditions, mass and volume flow, enthalpy and molar volume
// at the analyzer conditions, molecular weight and compressibility: nine rows, the sizes' count.
// The enthalpy and volume rows compare with the property call at the analyzer's state.
TEST_F(AnalyzerResidualRows, LiquidWritesNineRowsFromThePropertyCallAtTheAnalyzerState) {
  d.phase = -1;
  state();
  at(ANLZR_IDX_IN_COMP) = 0.25, at(ANLZR_IDX_IN_COMP, 1) = 0.75;
  at(ANLZR_IDX_SS_AN_H) = -1000.0, at(ANLZR_IDX_SS_AN_V) = 1.5;
  const auto f = run();
  ASSERT_EQ(written(f), 9);
  EXPECT_EQ(d.sizes().neqn, 9);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(messages(), "");
  EXPECT_DOUBLE_EQ(f[0], 100.0 - 110.0 + 10.0);
  EXPECT_DOUBLE_EQ(f[1], 50.0 - 55.0 + 5.0);
  Results direct = thermo(opt, -1, {1, 2}, {0.25, 0.75}, {0.25, 0.75}, 100.0, 50.0);
  ASSERT_EQ(direct.ierr, 0);
  EXPECT_DOUBLE_EQ(f[5], -1000.0 - direct.res1[2]);
  EXPECT_DOUBLE_EQ(f[6], 1.5 - direct.res1[1]);
}

// A Reid-vapour-pressure flag other than 1 asks for no slot: the rows are the sizes' count.
TEST_F(AnalyzerResidualRows, ReidFlagOtherThanOneWritesNoSlotRows) {
  d.phase = -1;
  d.nrvpc = 5;
  for (qr_int flag : {2, -1}) {
    d.rvp = {flag, 0, 0, 0};
    state();
    ierr = 0;
    const auto f = run();
    EXPECT_EQ(written(f), d.sizes().neqn) << flag;
    EXPECT_EQ(ierr, 0) << flag;
  }
}

// Assay flags other than 1 ask for no cuts and no volatility pair: the rows are the sizes' count.
TEST_F(AnalyzerResidualRows, AssayFlagsOtherThanOneWriteNoSlotRows) {
  d.phase = -1;
  d.ntbpcut = 3;
  for (qr_int flag : {2, -1}) {
    d.tbp = {flag, 0, 0, 0}, d.vola = {flag, 0, 0, 0};
    state();
    ierr = 0;
    const auto f = run();
    EXPECT_EQ(written(f), d.sizes().neqn) << flag;
    EXPECT_EQ(ierr, 0) << flag;
  }
}

// Property-group flags other than 0 and 1: a positive one asks for its slot's one row, any other
// for none; the rows are the sizes' count.
TEST_F(AnalyzerResidualRows, PropertyGroupFlagsWriteTheSizesRows) {
  d.phase = -1;
  for (qr_int flag : {2, -1}) {
    d.sg = {flag, 0, 0, 0}, d.vis = {0, flag, 0, 0}, d.den = {flag, 0, 0, 0};
    state();
    ierr = 0;
    const auto f = run();
    EXPECT_EQ(written(f), d.sizes().neqn) << flag;
    EXPECT_EQ(ierr, 0) << flag;
  }
}

// The clipped-fraction formulation turns the signs of DELT, DELP and the duty.
TEST_F(AnalyzerResidualRows, ClippedFormulationTurnsTheConditionSigns) {
  d.phase = -1;
  d.gopt[GEN_OPT_CLIPPED] = 1;
  state();
  at(ANLZR_IDX_SS_AN_H) = -1000.0, at(ANLZR_IDX_SS_AN_V) = 1.5, at(ANLZR_IDX_DUTY) = 7.0;
  const auto f = run();
  ASSERT_EQ(written(f), 9);
  EXPECT_DOUBLE_EQ(f[0], 100.0 - 110.0 - 10.0);
  EXPECT_DOUBLE_EQ(f[1], 50.0 - 55.0 - 5.0);
  EXPECT_DOUBLE_EQ(f[2], -7.0 + at(ANLZR_IDX_SS_F) * (at(ANLZR_IDX_SS_AN_H) - at(ANLZR_IDX_SS_H)));
}

// A substream's property call that fails is boxed and counted, and the routine returns: the
// rows after it are not written from a failed call's results.
TEST_F(AnalyzerResidualRows, FailingSubstreamPropertyCallIsBoxedAndReturns) {
  d.phase = -1;
  d.gopt[GEN_OPT_CLIPPED] = 1;  // no call at the analyzer conditions: the substream's is the first
  state();
  d.topt[THERMO_OPT_TEMP_UNIT - 1] = 987654;  // a unit number the registry does not know
  const auto f = run();
  EXPECT_EQ(written(f), 5);  // conditions, mass and volume flow
  EXPECT_GE(ierr, 1);
  EXPECT_NE(messages().find("  Error from KAV_THERMO in model AN1.\n"), std::string::npos);
}

// A zero specific gravity in the gravity rows: the box of the composition rows, one error, the
// rows after it not written.
TEST_F(AnalyzerResidualRows, ZeroGravityInTheGravityRowsIsBoxed) {
  d.phase = -1;
  d.sg = {1, 0, 0, 0};
  state();
  r.csg[1] = 0.0;
  const auto f = run();
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(written(f), 7);  // the gravity rows and everything after them are left
  EXPECT_NE(messages().find("       for component number   2.\n"), std::string::npos);
}

// Configurations over the routine's branches: it writes exactly the sizes' equation count.
struct Branch {
  const char* name;
  void (*setup)(AnalyzerData&);
};

class AnalyzerResidualCounts : public AnalyzerResidualRows, public ::testing::WithParamInterface<Branch> {};

TEST_P(AnalyzerResidualCounts, RowsWrittenEqualTheSizes) {
  d.phase = -1;
  GetParam().setup(d);
  state();
  const qr_int expected = d.sizes().neqn;
  state();  // the sizes' walk may have left other words
  const auto f = run();
  EXPECT_EQ(ierr, 0) << messages();
  EXPECT_EQ(written(f), expected);
}

const Branch kBranches[] = {
    {"liquid_every_quality",
     [](AnalyzerData& d) {
       d.sg = d.api = d.hhv = d.lhv = d.vis = d.st = d.tc = {1, 0, 1, 0};
       d.den = {1, 0, 0, 0};
     }},
    {"vapour_viscosity",
     [](AnalyzerData& d) {
       d.phase = 1, d.vis = {1, 1, 0, 0};
     }},
    {"water_slot_constants",
     [](AnalyzerData& d) {
       d.hhv = d.lhv = d.sg = d.api = {0, 0, 0, 1};
     }},
    {"standard_volume", [](AnalyzerData& d) { d.gopt[GEN_OPT_STD_VOLUME] = 1; }},
    {"mole_percent_with_sum_and_ratio",
     [](AnalyzerData& d) {
       d.cunit = 2, d.nsum = 1, d.sumnc = {2, 0, 0, 0}, d.nratio = 1, d.ratnc = {2, 0, 0, 0};
     }},
    {"flows_cunit_14", [](AnalyzerData& d) { d.cunit = 14; }},
    {"vapour_liquid_flash",
     [](AnalyzerData& d) {
       d.phase = 0, d.vis = {1, 1, 1, 0};
     }},
    {"vapour_liquid_free_water",
     [](AnalyzerData& d) {
       d.phase = 0, d.iwat = 3, d.nc = {3, 0}, d.ids[2] = 3;
       d.topt[THERMO_OPT_DIST_FIRST - 1] = 1, d.topt[THERMO_OPT_DIST_LAST - 1] = 3;  // water distributes
       d.vis = {1, 1, 1, 1};
     }},
    {"property_set_of_both_phases",
     [](AnalyzerData& d) {
       d.phase = 0;
       d.add_set(6, "SPLITCP", "CPMX", 1);
     }},
    {"property_set_over_all_substreams", [](AnalyzerData& d) { d.add_set(1, "LIQPROPS", "RHOMX", -1); }},
    {"second_substream_not_mixed",
     [](AnalyzerData& d) {
       d.nss = 2;
       d.ssclass = host::add_stream_class({{"MIXED", 1}, {"CISOLID", 2}});
       d.nc = {2, 1, 0};
       d.ids.resize(20, 0);
       d.ids[10] = 1;
       d.vis = {1, 0, 1, 0};
     }},
    {"flash_point_vapour_slot_only",
     [](AnalyzerData& d) {
       d.fpmeth = {0, 1, 0, 0};
     }},
};

// The twin against central differences of the base routine over the same configurations.
TEST_P(AnalyzerResidualCounts, TwinMatchesDifferences) {
  d.phase = -1;
  GetParam().setup(d);
  d.sizes();  // the property sets' dependency words, as the reader leaves them
  state();
  for (std::size_t i = 0; i < x.size(); ++i) x[i] += 0.01 * static_cast<double>(i % 7);  // no ties
  const std::vector<double> f0 = run();
  const std::size_t rows = static_cast<std::size_t>(written(f0));
  const std::vector<double> base(f0.begin(), f0.begin() + static_cast<std::ptrdiff_t>(rows));
  const ResidualFn res = [&](const std::vector<double>& at, std::vector<double>& f, std::int64_t& errors) {
    std::vector<double> all(at.size() + 64, 0.0);
    qr_int e = 0;
    r.run(d, at, all, kMessageUnit, e);
    errors += e;
    f.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(f.size()));
  };
  const TwinAt twin = [&](std::int64_t g_p, const double* g_x, std::int64_t ld, double* f, double* g_f) {
    qr_int e = 0;
    r.run_twin(d, x, g_p, g_x, ld, f, g_f, kMessageUnit, e);
    return std::int64_t{e};
  };
  expect_twin_matches_differences(twin, x.size(), base, 0, central_differences(res, x, rows), 1e-6, 1e-5);
}

// The Jacobian entry point against central differences, with work space for one pass of every
// column exactly as its need counts it, and with one word less (two passes): the same values.
TEST_P(AnalyzerResidualCounts, JacobianMatchesDifferencesInOneOrTwoPasses) {
  d.phase = -1;
  GetParam().setup(d);
  d.sizes();  // the property sets' dependency words, as the reader leaves them
  state();
  for (std::size_t i = 0; i < x.size(); ++i) x[i] += 0.01 * static_cast<double>(i % 7);
  const std::vector<double> f0 = run();
  const qr_int neqn = written(f0), nvar = static_cast<qr_int>(x.size());
  ASSERT_LE(nvar, 100);
  const ResidualFn res = [&](const std::vector<double>& at, std::vector<double>& f, std::int64_t& errors) {
    std::vector<double> all(at.size() + 64, 0.0);
    qr_int e = 0;
    r.run(d, at, all, kMessageUnit, e);
    errors += e;
    f.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(f.size()));
  };
  const auto fd = central_differences(res, x, static_cast<std::size_t>(neqn));
  // M = NCMAX = 10 (no vapour-pressure slot), no assay points, records of 20 words.
  const qr_int per = neqn + nvar + 10 + 4 * 10 + 6 * 10 + 3 * 20 +
                     static_cast<qr_int>(AnalyzerResidual::kAssayWords + AnalyzerResidual::kFlashWords);
  // An error count the host brings in neither stops a pass nor is taken for one of its errors.
  const qr_int on_entry[2] = {0, 3};
  for (qr_int words : {nvar * per + 1, nvar * per}) {
    SCOPED_TRACE(words);
    ierr = on_entry[words == nvar * per ? 1 : 0];
    const qr_int before = ierr;
    const auto val = r.run_jac(d, x, neqn, words, kMessageUnit, ierr);
    EXPECT_EQ(ierr, before) << messages();
    for (qr_int i = 0; i < neqn; ++i)
      for (qr_int v = 0; v < nvar; ++v) {
        const double want = fd.by_row[static_cast<std::size_t>(i)][static_cast<std::size_t>(v)];
        EXPECT_NEAR(val[static_cast<std::size_t>(i * nvar + v)], want, 1e-6 + 1e-5 * std::abs(want))
            << "row " << i + 1 << " column " << v + 1;
      }
  }
  // No pass fits: the error box, one error, nothing computed.
  ierr = 0;
  const auto val = r.run_jac(d, x, neqn, 10, kMessageUnit, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_TRUE(std::all_of(val.begin(), val.end(), [](double v) { return v == -7.0; }));
}

INSTANTIATE_TEST_SUITE_P(Analyzer, AnalyzerResidualCounts, ::testing::ValuesIn(kBranches),
                         [](const auto& info) { return std::string(info.param.name); });

// The free-water viscosity comes from water alone as a liquid at the analyzer conditions and is
// kept: a call that makes no property call at those conditions uses the value of the last one.
TEST_F(AnalyzerResidualRows, FreeWaterPropertiesAreSavedForCallsWithoutThePropertyCall) {
  d.phase = 0, d.iwat = 3, d.nc = {3, 0}, d.ids[2] = 3;
  d.topt[THERMO_OPT_DIST_FIRST - 1] = 1, d.topt[THERMO_OPT_DIST_LAST - 1] = 3;
  d.vis = {0, 0, 0, 1};
  state();
  const double xw = at(ANLZR_IDX_WCOMP);
  const auto first = run();
  ASSERT_EQ(ierr, 0) << messages();
  const std::size_t row = 7;  // after the conditions and the substream's four rows
  Results water = thermo(opt, -1, {3}, {xw}, {xw}, 100.0, 50.0);
  EXPECT_NEAR(first[row], at(ANLZR_IDX_VISC + 3) - water.res1[9], 1e-12);
  d.gopt[GEN_OPT_CLIPPED] = 1;
  r.rec1[9] = 1234.0;  // what the caller left in the liquid record
  const auto second = run();
  EXPECT_EQ(second[row], first[row]);
}

// More than 100 directions: the twin's guard stops the run before anything is written.
TEST_F(AnalyzerResidualRows, TwinStopsAboveOneHundredDirections) {
  d.phase = -1;
  state();
  const TwinAt twin = [&](std::int64_t g_p, const double* g_x, std::int64_t ld, double* f, double* g_f) {
    qr_int e = 0;
    r.run_twin(d, x, g_p, g_x, ld, f, g_f, kMessageUnit, e);
    return std::int64_t{e};
  };
  expect_twin_stops_above_100_directions(twin, x.size(), 9);
}

// Flash-point methods (0, 1, 0): only the Vapor slot is evaluated, on the vapour composition.
TEST_F(AnalyzerResidualRows, FlashPointEvaluatesOnlyTheSlotsWithAMethod) {
  d.phase = 0;
  d.fpmeth = {0, 1, 0, 0};
  state();
  ANLZR_IDX[ANLZR_IDX_FP_AT] = ANLZR_IDX[ANLZR_IDX_FP_XAT] = -1;
  const qr_int expected = d.sizes().neqn;
  state();
  const auto f = run();
  EXPECT_EQ(ierr, 0) << messages();
  EXPECT_EQ(written(f), expected);
  EXPECT_EQ(ANLZR_IDX[ANLZR_IDX_FP_AT], ANLZR_IDX[ANLZR_IDX_FP + 1]);
  EXPECT_EQ(ANLZR_IDX[ANLZR_IDX_FP_XAT], ANLZR_IDX[ANLZR_IDX_VCOMP]);
}

}  // namespace
}  // namespace qrorb::test
