// The valve's boxes word for word, each counted once and ending the call where its check stands:
// an invalid outlet phase after row 5, an invalid action or type after the molecular-weight row,
// and a curve it cannot use (fewer than two points, knots not rising) where the curve is read;
// the instance's option words refuse the same faults before the valve is sized.
#include <array>
#include <cmath>
#include <vector>

#include "kit/families.h"
#include "kit/options.h"
#include "kit/thermo_defaults.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/valve.h"
#include "support/golden.h"
#include "valves/valve_fixture.h"

namespace {

using qrorb::test::lines;
using qrorb::test::ValveFixture;

class ValveBoxes : public ValveFixture {};

std::string invalid_box(const std::string& what) {
  return lines({"", "     +---------------------- ERROR ---------------------+", "",
                "       Invalid " + what + " detected in model V1. ",
                "       The most likely cause is corrupted data caused", "       by a custom model.",
                "       Check that your models are configured properly.", "",
                "     +--------------------------------------------------+"});
}

// A curve of (lift, value, slope) rows as the entry points take it.
struct HostCurve {
  std::vector<double> knot, val, slope;
  qr_int n() const { return static_cast<qr_int>(knot.size()); }
};
HostCurve host_curve(const std::vector<std::array<double, 3>>& rows) {
  HostCurve c;
  for (const auto& r : rows) c.knot.push_back(r[0]), c.val.push_back(r[1]), c.slope.push_back(r[2]);
  if (rows.empty()) c.knot = c.val = c.slope = {0.0};
  return c;
}

// What a host hands the residual routine of a valve of benzene, toluene and propane, every variable
// at 0.5: its phase, action, type and curves.
struct HostValve {
  qr_int phase = -1, action = 0, vtype = 1;
  std::vector<std::array<double, 3>> cv, xt, fl;
};

// The rows the residual routine writes (NaN those it leaves) and the errors it counts.
std::vector<double> host_rows(const HostValve& v, qr_int& errors) {
  const qr_int nc = 3, comps[3] = {1, 2, 3}, nfw = 0, msg = qrorb::test::kMessageUnit, iopt[3] = {0, 0, 0};
  const HostCurve cv = host_curve(v.cv), xt = host_curve(v.xt), fl = host_curve(v.fl);
  const qr_int nxt = v.xt.empty() ? 0 : xt.n(), nfl = v.fl.empty() ? 0 : fl.n();
  std::vector<qr_int> topt = qrorb::kit::internal_thermo_options(1, 3), gen(64, 0);
  topt[THERMO_OPT_HEAT_CAP - 1] = 1, topt[THERMO_OPT_LEVEL - 1] = 4;
  qr_int nvar = 0, neq = 0, nnz = 0;
  KAV_VALVENMZ(gen.data(), topt.data(), &v.phase, &nfw, &nc, comps, &v.vtype, iopt, &nfl, &nvar, &neq, &nnz);
  const std::vector<double> x(static_cast<std::size_t>(nvar), 0.5);
  std::vector<double> f(static_cast<std::size_t>(neq), std::nan(""));
  const double massfac = 1, volfac = 1, cvap = 1 / (63.3 * 63.3), cliq = cvap, dutyfac = 1e-3, dpfac = 1, size = 0;
  const qr_logical fopt1 = 0, fopt2 = -1, fallback = -1;
  qr_logical monotone = -1;
  std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), p1(3), p2(3), k(3), slot(64);
  errors = 0;
  KAV_VALVERES("V1", x.data(), f.data(), &nc, comps, topt.data(), &v.phase, &nfw, &massfac, &volfac, &cvap, &cliq,
               &dutyfac, &dpfac, nullptr, &size, &size, &size, &fopt1, &fopt2, &v.vtype, &v.action, cv.val.data(),
               cv.knot.data(), cv.slope.data(), xt.val.data(), xt.knot.data(), xt.slope.data(), &nxt, fl.val.data(),
               fl.knot.data(), fl.slope.data(), &nfl, &fallback, &monotone, gen.data(), r1.data(), r2.data(), p1.data(),
               p2.data(), k.data(), slot.data(), nullptr, &msg, &errors, 2);
  return f;
}

struct Case {
  const char* label;
  HostValve valve;
  std::vector<std::string> words;  // the same valve as an instance's option words
  std::string what;
  int last_row;  // the last row written
};

// Three components, no outlet flash block: the molecular weight is row 11, the Fp row 14, the
// vapour block's pressure-drop ratio row 17.
const std::vector<Case>& faults() {
  static const std::vector<Case> cases = {
      {"phase", {3, 0, 1, {}, {}, {}}, {"PHASE=3"}, "phase", 5},
      {"action", {-1, 2, 1, {}, {}, {}}, {"PHASE=-1", "ACTION=2"}, "VALVE ACTION", 11},
      {"type_zero", {-1, 0, 0, {}, {}, {}}, {"PHASE=-1", "TYPE=0"}, "VALVE TYPE", 11},
      {"type_four", {-1, 0, 4, {}, {}, {}}, {"PHASE=-1", "TYPE=4"}, "VALVE TYPE", 11},
      {"one_point_table", {-1, 0, -1, {{0, 1, 1}}, {}, {}}, {"PHASE=-1", "TYPE=-1", "CVTABLE=0,1,1"}, "CV TABLE", 11},
      {"table_knots_falling",
       {-1, 0, -2, {{1, 1, 1}, {0, 0, 1}}, {}, {}},
       {"PHASE=-1", "TYPE=-2", "CVTABLE=1,1,1;0,0,1"},
       "CV TABLE",
       11},
      {"one_point_fl", {-1, 0, 1, {}, {}, {{0, 0.9, 0}}}, {"PHASE=-1", "FL=0,0.9,0"}, "FL CURVE", 14},
      {"xt_knots_equal",
       {1, 0, 1, {}, {{0.5, 0.7, 0}, {0.5, 0.8, 0}}, {}},
       {"PHASE=1", "XT=0.5,0.7,0;0.5,0.8,0"},
       "XT CURVE",
       17},
  };
  return cases;
}

// Through the entry point, as a host calls it: each box where its check stands, one error.
TEST_F(ValveBoxes, EachBoxEndsTheCallWhereItsCheckStands) {
  make({"PHASE=-1"});  // the host's records and components
  for (const auto& c : faults()) {
    SCOPED_TRACE(c.label);
    clear(qrorb::test::kMessageUnit);
    qr_int err = 0;
    const auto f = host_rows(c.valve, err);
    EXPECT_EQ(err, 1);
    EXPECT_TEXT(invalid_box(c.what), messages());
    for (std::size_t r = 0; r < f.size(); ++r)
      EXPECT_EQ(std::isnan(f[r]), static_cast<int>(r) >= c.last_row) << "row " << r + 1;
  }
}

// Through the option words: the same faults refused before the valve is sized, with the same box
// and one error (the phase and the action by their words' declared values first).
TEST_F(ValveBoxes, OptionWordsRefuseTheSameFaults) {
  for (const auto& c : faults()) {
    SCOPED_TRACE(c.label);
    clear(qrorb::test::kMessageUnit);
    qrorb::kit::Options o = qrorb::kit::Options::parse({"LIST=1,2,3"});
    for (const auto& w : c.words) o.merge(qrorb::kit::Options::parse({w}));
    qrorb::kit::Int errors = 0;
    if (c.what == "phase" || c.what == "VALVE ACTION") {
      EXPECT_THROW(qrorb::kit::make({"VALVE", "V1", "", o}, errors), qrorb::kit::OptionError);
      EXPECT_EQ(errors, 0);
      EXPECT_EQ(messages(), "");
    } else {
      EXPECT_EQ(qrorb::kit::make({"VALVE", "V1", "", o}, errors), nullptr);
      EXPECT_EQ(errors, 1);
      EXPECT_TEXT(invalid_box(c.what), messages());
    }
  }
}

}  // namespace

namespace {

// A property call that fails (its temperature unit unknown): the property box, one error counted
// by the valve, rows 1 to 5 not reached.
TEST_F(ValveBoxes, PropertyFailureBox) {
  make({"PHASE=-1"});
  (*model->thermo_options())[THERMO_OPT_TEMP_UNIT - 1] = 99999;
  clear(qrorb::test::kMessageUnit);
  const auto f = rows();
  EXPECT_EQ(errors, 1);
  const std::string box = lines({"", "     +---------------------- ERROR ---------------------+", "",
                                 "      In model \"V1\" thermodynamic property calculations", "",
                                 "      Model calculations cannot continue.", "",
                                 "     +--------------------------------------------------+"});
  const std::string m = messages();
  ASSERT_GE(m.size(), box.size());
  EXPECT_TEXT(box, m.substr(m.size() - box.size()));
  for (double r : f) EXPECT_TRUE(std::isnan(r));
}

}  // namespace
