// The slots' reports: the one-line results (their labels, the unit name the value overwrites
// from its ninth character, the report format "NONE"), and the assay table's cases: initial and
// end points, a percentage only one kind has, 50 and 50.5 sharing a row, repeated percentages,
// the first letter of a unit's name, a value too wide for its field, the volatility lines alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qrorb/assay_slot.h"
#include "qrorb/flash_point.h"
#include "qrorb/rvp.h"
#include "qrorb/units.h"
#include "support/golden.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class SlotReports : public HostFixture {
 protected:
  qr_int unit(const std::string& name) {
    qr_int u = 0, err = 0;
    KAV_EUCINDEX(name.data(), &u, &err, static_cast<qr_len>(name.size()));
    return u;
  }
  std::string report() { return captured(kReportUnit); }
};

TEST_F(SlotReports, OneLineResults) {
  qr_int err = 0;
  const double v = -123.456;
  const qr_int psia = unit("PSIA"), pm = 1, tag = 2;
  KAV_RVPRPT(&v, &psia, "FULL", &kReportUnit, &err, 4);
  KAV_FLSHPTRPT(&v, &pm, "FULL", &kReportUnit, &err, 4);
  KAV_FLSHPTRPT(&v, &tag, "FULL", &kReportUnit, &err, 4);
  EXPECT_EQ(err, 0);
  EXPECT_TEXT(lines({"", " Reid Vapor Pressure  psia    -1.23456E+02", "",
                     " Pen-Mar Flash Point  F       -1.23456E+02", "", " TAG Cup Flash Point  F       -1.23456E+02"}),
              report());
}

TEST_F(SlotReports, FormatNoneWritesNothing) {
  qr_int err = 0;
  const double v = 1.0;
  const qr_int psia = unit("PSIA"), pm = 1, on = 1, off = 0, n = 1, p0 = 1;
  const double pct = 50.0, x[3] = {10.0, 20.0, 30.0};
  qr_int cuts[1];
  KAV_RVPRPT(&v, &psia, "NONE", &kReportUnit, &err, 4);
  KAV_FLSHPTRPT(&v, &pm, "NONEXX", &kReportUnit, &err, 6);
  KAV_ASSAYRPT(x, &p0, "NONE", &on, &on, &on, &off, &off, &off, &psia, &psia, &psia, &psia, cuts, &pct, &n, &pct, &n,
               &pct, &n, &pct, &n, nullptr, &kReportUnit, nullptr, &err, 4);
  EXPECT_EQ(report(), "");
}

// One assay report of the values x (from position 1) with the kinds' percentages.
struct AssayReport {
  std::vector<double> tbp, d2887, d86, d1160;
  qr_int vol = 0, basis = 1;
  std::vector<qr_int> units = {0, 0, 0, 0};
};

std::string assay_report(SlotReports& t, const AssayReport& r, const std::vector<double>& x, qr_int f_unit) {
  auto on = [](const std::vector<double>& p) -> qr_int { return p.empty() ? 0 : 1; };
  const qr_int ons[4] = {on(r.tbp), on(r.d2887), on(r.d86), on(r.d1160)};
  auto count = [](const std::vector<double>& p) { return static_cast<qr_int>(p.size()); };
  const qr_int n[4] = {count(r.tbp), count(r.d2887), count(r.d86), count(r.d1160)};
  qr_int u[4];
  for (int k = 0; k < 4; ++k)
    u[k] = r.units[static_cast<std::size_t>(k)] > 0 ? r.units[static_cast<std::size_t>(k)] : f_unit;
  std::vector<qr_int> cuts(static_cast<std::size_t>(n[0] + n[1] + n[2] + n[3] + 1), -1);
  const double none = 0.0;
  auto pct = [&](const std::vector<double>& p) { return p.empty() ? &none : p.data(); };
  const qr_int p0 = 1;
  qr_int err = 0;
  KAV_ASSAYRPT(x.data(), &p0, "FULL", &r.vol, &r.basis, &ons[0], &ons[1], &ons[2], &ons[3], &u[0], &u[1], &u[2],
               &u[3], cuts.data(), pct(r.tbp), &n[0], pct(r.d2887), &n[1], pct(r.d86), &n[2], pct(r.d1160), &n[3],
               nullptr, &kReportUnit, nullptr, &err, 4);
  EXPECT_EQ(err, 0);
  (void)t;
  return qrorb::host::captured(kReportUnit);
}

TEST_F(SlotReports, AssayTable) {
  // TBP 0, 50, 50.5, 100, 100 (a repeat); D86 50, 50, 70 (a repeat within it); D1160 in K, with
  // a value too wide for its field. Values in the slot's order TBP, D86, D1160.
  AssayReport r;
  r.tbp = {0.0, 50.0, 50.5, 100.0, 100.0};
  r.d86 = {50.0, 50.0, 70.0};
  r.d1160 = {30.0};
  r.units = {0, 0, 0, unit("K")};
  const std::vector<double> x = {101.0, 150.0, 150.5, 400.0, 401.0, 160.0, 161.0, 170.0, 12345678.9};
  expect_golden_file("analyzer/golden/assay_table.txt", assay_report(*this, r, x, unit("F")));
}

TEST_F(SlotReports, AssayVolatilityAlone) {
  AssayReport r;
  r.vol = 1;
  r.basis = 2;
  EXPECT_TEXT(lines({"", " Volatility     Wtpct          4.00000E+01", " Vol ref temp   deg F          2.50000E+02"}),
              assay_report(*this, r, {40.0, 250.0}, unit("F")));
}

// The slot places the volatility pair for the flag 1 alone: another flag prints no pair (and
// reads nothing past the slot's variables).
TEST_F(SlotReports, AssayVolatilityOnlyForFlagOne) {
  for (qr_int flag : {2, -1}) {
    SCOPED_TRACE(flag);
    AssayReport r;
    r.vol = flag;
    r.tbp = {50.0};
    clear(kReportUnit);
    const std::string text = assay_report(*this, r, {640.0}, unit("F"));
    EXPECT_EQ(text.find("Volatility"), std::string::npos) << text;
    EXPECT_NE(text.find("Stream Assay Data"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace qrorb::test
