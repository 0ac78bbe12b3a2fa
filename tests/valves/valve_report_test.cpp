// The valve's report against golden text: a liquid valve with its fittings and choked-liquid
// block under "FULL", a vapour valve under another format, a table valve with a flashed outlet
// whose K-values go to the K-value file, and "NONE", which prints nothing but still writes the
// K-values. A flashed outlet with free water adds its column and the water vapour pressure. Small
// flows print as 0.
#include <filesystem>

#include "qrorb/host.hpp"
#include "qrorb/units.h"
#include "qrorb/valve.h"
#include "support/golden.h"
#include "valves/valve_fixture.h"

namespace {

using qrorb::test::ValveFixture;

class ValveReport : public ValveFixture {
 public:
  std::string report() {
    clear(qrorb::test::kReportUnit);
    EXPECT_EQ(model->report(state->x.data(), qrorb::test::kReportUnit), 0);
    return captured(qrorb::test::kReportUnit);
  }
  void golden(const std::string& name, const std::string& text) {
    qrorb::test::expect_golden_file("valves/golden/" + name, text);
  }
  // Distinct values by position, so that every printed value shows where it came from.
  void numbered() {
    for (std::size_t i = 0; i < state->x.size(); ++i) state->x[i] = 1.0 + 0.25 * static_cast<double>(i);
  }
};

TEST_F(ValveReport, LiquidFullWithFittingsAndChokedBlock) {
  make({"PHASE=-1", "SIZE=4", "DRED=6", "DEXP=8", "SIZEUNIT=MM", "FL=0,0.9,0;1,0.8,0", "TITLE=Feed valve"});
  numbered();
  (*this)["OUT.MASS"] = 4e-6, (*this)["IN.FLOW"] = -9e-6;
  golden("liquid_full.txt", report());
}

TEST_F(ValveReport, VapourOtherFormatHeatLoss) {
  make({"PHASE=1", "XT=0,0.7,0;1,0.7,0", "FORMAT=BRIEF", "ACTION=1", "HEAT=0"});
  numbered();
  golden("vapour_brief.txt", report());
}

TEST_F(ValveReport, TableValveFlashedWithKValueFile) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir());  // the K-value file goes to the working folder
  qrorb::host::set_int("KVL", 12);
  qrorb::host::set_int("STAT", 1);
  for (const std::string format : {"FULL", "NONE"}) {
    SCOPED_TRACE(format);
    std::filesystem::remove(dir() / "v1.KVL");
    make({"PHASE=0", "TYPE=-3", "CVTABLE=0,0,0.5;0.4,0.3,1;1,1,1.2", "KVL=v1", "FORMAT=" + format, "EFFICIENCY=1"});
    numbered();
    (*this)["FLASH.VFRAC"] = 0.3;
    const std::string text = report();
    if (format == "NONE")
      EXPECT_EQ(text, "");
    else
      golden("table_flashed.txt", text);
    golden("table_flashed.KVL", qrorb::test::file_text((dir() / "v1.KVL").string()));
  }
  std::filesystem::current_path(here);
}

TEST_F(ValveReport, FlashedWithFreeWaterColumns) {
  make({"PHASE=0", "LIST=1,2,3,4", "NFW=4", "HEAT=0"});
  numbered();
  (*this)["FLASH.VFRAC"] = 0.3, (*this)["FLASH.WFRAC"] = 0.2, (*this)["FLASH.MVAPF"] = 0.5;
  golden("flashed_free_water.txt", report());
}

TEST_F(ValveReport, VapourFractionOutsideItsBandWritesNoKValues) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir());
  qrorb::host::set_int("KVL", 12);
  qrorb::host::set_int("STAT", 1);
  for (double vf : {-0.01, 1.2}) {
    std::filesystem::remove(dir() / "v1.KVL");
    make({"PHASE=0", "KVL=v1"});
    numbered();
    (*this)["FLASH.VFRAC"] = vf;
    EXPECT_NE(report(), "");
    EXPECT_FALSE(std::filesystem::exists(dir() / "v1.KVL")) << vf;
  }
  std::filesystem::current_path(here);
}

}  // namespace

namespace {

// The K-value step stops the printed report only when it raised the count itself: a count the
// host hands in does not suppress it.
TEST_F(ValveReport, CountHandedInDoesNotSuppressTheReport) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir());
  qrorb::host::set_int("KVL", 12);
  qrorb::host::set_int("STAT", 1);
  make({"PHASE=0", "KVL=v1"});
  numbered();
  (*this)["FLASH.VFRAC"] = 0.3;
  const std::string expected = report();
  clear(qrorb::test::kReportUnit);
  const qr_int nc = 3, phase = 0, nfw = 0, heat = 1, vtype = 1, action = 0, nfl = 0, msg = 7;
  qr_int massunit = 0, volunit = 0, inch = 0, ierr = 1, err = 0;
  KAV_EUCINDEX("LB/H", &massunit, &err, 4);
  KAV_EUCINDEX("FT3/H", &volunit, &err, 5);
  KAV_EUCINDEX("IN", &inch, &err, 2);
  const double size = 0, dexp = 0, dred = 0;
  std::vector<qr_int> topt(80, 0), gen(64, 0);
  topt[12] = 1, topt[13] = 3;
  std::vector<double> kval(3, 0.0);
  const std::string names = qrorb::test::padded("BENZENE", 32) + qrorb::test::padded("TOLUENE", 32) +
                            qrorb::test::padded("PROPANE", 32);
  const std::string descr = qrorb::test::padded("Valve V1", 80), fmt = "FULL    ", kvl = "v1  ";
  const qr_int unit = qrorb::test::kReportUnit;
  KAV_VALVERPT("V1", descr.data(), state->x.data(), &nc, nullptr, topt.data(), fmt.data(), names.data(), kvl.data(),
               &phase, &nfw, &heat, &massunit, &volunit, &vtype, &action, &nfl, &size, &dexp, &dred, &inch, &inch,
               &inch, gen.data(), kval.data(), nullptr, &unit, &msg, &ierr, 2, 80, 8, 32, 4);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(captured(qrorb::test::kReportUnit), expected);
  std::filesystem::current_path(here);
}

}  // namespace

namespace {

// A free-water index beyond the component list is refused by the instance. A host that hands one
// to the report (its free-water words laid out, as for any index above 0) gets a report that
// names no component for it and reads no fugacity coefficient or fraction past the list.
TEST_F(ValveReport, FreeWaterIndexBeyondTheListReadsNothingPastIt) {
  EXPECT_THROW(make({"PHASE=0", "NFW=42"}), qrorb::kit::OptionError);
  make({"PHASE=0", "LIST=1,2,4", "NFW=3"});  // the same layout, water the third component
  numbered();
  (*this)["FLASH.VFRAC"] = 0.3;
  clear(qrorb::test::kReportUnit);
  const qr_int nc = 3, phase = 0, nfw = 42, heat = 1, vtype = 1, action = 0, nfl = 0;
  const qr_int msg = qrorb::kit::message_unit(), unit = qrorb::test::kReportUnit;
  qr_int massunit = 0, volunit = 0, inch = 0, ierr = 0, err = 0;
  KAV_EUCINDEX("LB/H", &massunit, &err, 4);
  KAV_EUCINDEX("FT3/H", &volunit, &err, 5);
  KAV_EUCINDEX("IN", &inch, &err, 2);
  const double size = 0, dexp = 0, dred = 0;
  std::vector<qr_int> gen(64, 0);
  std::vector<double> kval(3, 0.0);
  const std::string names = qrorb::test::padded("BENZENE", 32) + qrorb::test::padded("TOLUENE", 32) +
                            qrorb::test::padded("WATER", 32);
  const std::string descr = qrorb::test::padded("Valve V1", 80), fmt = "FULL    ", kvl = "    ";
  KAV_VALVERPT("V1", descr.data(), state->x.data(), &nc, nullptr, model->thermo_options()->data(), fmt.data(),
               names.data(), kvl.data(), &phase, &nfw, &heat, &massunit, &volunit, &vtype, &action, &nfl, &size,
               &dexp, &dred, &inch, &inch, &inch, gen.data(), kval.data(), nullptr, &unit, &msg, &ierr, 2, 80, 8, 32,
               4);
  EXPECT_NE(captured(qrorb::test::kReportUnit), "");
}

}  // namespace
