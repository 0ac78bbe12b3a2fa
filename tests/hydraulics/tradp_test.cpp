// The tray pressure-drop model through its instance and entry points: sizes, the one rounding of
// the codes, rows written for every type and switch, a tray type of no correlation, the refusal
// of a tray type laid out otherwise than sized, the property box, the report's cases, and the
// solved sieve section against the textbook forms and an independent Peng-Robinson.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <utility>

#include "flash/pr_oracle.h"
#include "framework/nearest_code.h"
#include "hydraulics/section_fixture.h"
#include "kit/thermo_defaults.h"
#include "qrorb/hydraulics.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "streams/reader_boxes.h"
#include "support/twin_jacobian.h"

namespace {

using qrorb::test::HarnessConfig;
using qrorb::test::kMessageUnit;
using qrorb::test::kReportUnit;
using qrorb::test::LabelledState;
namespace section = qrorb::test::section;
using Int = std::int64_t;

constexpr double kTradpNaN = std::numeric_limits<double>::quiet_NaN();

// A tray instance of the given tray type, downcomer switch and gradient switch.
std::unique_ptr<qrorb::kit::Instance> make_tray(int type, int downcomer, int gradient, Int& errors) {
  return qrorb::kit::make({"TRADP", "TR1", "",
                           qrorb::kit::Options::parse({"TRAY_TYPE=" + std::to_string(type),
                                                       "DOWNCOMER=" + std::to_string(downcomer),
                                                       "GRADIENT=" + std::to_string(gradient)})},
                          errors);
}

class TrayModel : public qrorb::test::HostFixture {
 protected:
  qrorb::test::Configured make(const std::vector<std::string>& words, const std::string& states) {
    HarnessConfig c;
    c.config = {"TRADP", "TR1", "", qrorb::kit::Options::parse(words)};
    c.components = {"BENZENE", "TOLUENE"};
    c.states = "hydraulics/" + states;
    return qrorb::test::configure(c);
  }
};

TEST(TrayCodes, OneCheckedRounding) {
  using qrorb::framework::kNoCode;
  using qrorb::framework::nearest_code;
  const struct {
    double x;
    Int code;
  } cases[] = {{0.5, 1},
               {1.49, 1},
               {1.5, 2},
               {2.5, 3},
               {3.5, 4},
               {0.49, 0},
               {-0.5, -1},
               {kTradpNaN, kNoCode},
               {INFINITY, kNoCode},
               {-INFINITY, kNoCode},
               {1e300, kNoCode},
               {-9.3e18, kNoCode}};
  for (const auto& c : cases) EXPECT_EQ(nearest_code(c.x), c.code) << c.x;
}

TEST(TrayModelSizes, ByTypeAndSwitch) {
  const struct {
    Int nc, type, downcomer, gradient, nvar, neq, nnz;
  } cases[] = {{0, 5, 0, 0, 60, 36, 102},
               {3, 2, 1, 1, 81, 48, 183},
               {0, 1, 0, 0, 65, 36, 108},
               {0, 3, 0, 1, 69, 41, 148},
               {2, 3, 2, 2, 75, 40, 148},
               {1, 0, -1, 1, 67, 41, 137},
               {1, qrorb::framework::kNoCode, 0, 0, 62, 36, 110}};
  for (const auto& c : cases) {
    Int nvar = 0, neq = 0, nnz = 0;
    KAV_TRADPNMZ(&c.nc, &c.type, &c.downcomer, &c.gradient, &nvar, &neq, &nnz);
    EXPECT_EQ(nvar, c.nvar) << c.type << " " << c.downcomer << " " << c.gradient;
    EXPECT_EQ(neq, c.neq) << c.type << " " << c.downcomer << " " << c.gradient;
    EXPECT_EQ(nnz, c.nnz) << c.type << " " << c.downcomer << " " << c.gradient;
  }
}

// Every type and switch writes exactly NEQ rows (the downcomer switch 2 counts like 1, a negative
// one like 0, the gradient switch 2 like 0), at a state of the instance's own layout.
TEST_F(TrayModel, RowsWrittenEqualTheEquationCount) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE"});
  for (int type : {1, 2, 3})
    for (int dc : {0, 1, 2, -1})
      for (int g : {0, 1, 2}) {
        Int errors = 0;
        auto m = make_tray(type, dc, g, errors);
        std::vector<double> x = qrorb::test::generic_state(m->labels(), 0.0);
        m->start(x);
        const auto s = m->sizes();
        std::vector<double> f(static_cast<std::size_t>(s.neq + 4), kTradpNaN);
        EXPECT_EQ(m->residuals(x.data(), f.data()), 0) << messages();
        for (std::size_t r = 0; r < f.size(); ++r)
          EXPECT_EQ(std::isnan(f[r]), static_cast<Int>(r) >= s.neq) << type << dc << g << " row " << r + 1;
      }
}

// The instance's own pattern is the union of the twin's nonzeros over the branches its rows choose
// on values: valve trays open and closed, the weir-constriction row and the fixed weir factor,
// the downcomer's seal and backup kept and dropped. Each state's nonzeros lie inside it; one state
// alone lacks the other branch's entries (the closed valves' coefficient and weight term, the
// open valves' coefficient), which a probed structure would miss.
TEST_F(TrayModel, OwnPatternIsTheStructureOfEveryBranch) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE"});
  for (int type : {1, 2, 3}) {
    SCOPED_TRACE("tray type " + std::to_string(type));
    Int errors = 0;
    auto m = make_tray(type, 1, 1, errors);
    ASSERT_EQ(errors, 0);
    ASSERT_TRUE(m->has_pattern());
    const auto labels = m->labels();
    auto set = [&](std::vector<double>& x, const std::string& label, double value) {
      const auto at = std::find(labels.begin(), labels.end(), label);
      if (at != labels.end()) x[static_cast<std::size_t>(at - labels.begin())] = value;
    };
    // Open valves, the constriction row, the seal and the backup in the rows; then closed valves,
    // the weir factor fixed at 1, neither seal nor backup.
    std::vector<std::vector<double>> branches;
    for (bool first : {true, false}) {
      std::vector<double> x = qrorb::test::generic_state(labels, first ? 0.0 : 0.1);
      set(x, "TRAY_TYPE", type), set(x, "CORR_OPTION", 1), set(x, "WEIR_OPTION", first ? 1 : 2);
      set(x, "COL_DIAM", 5.0), set(x, "WEIR_LENGTH", 3.8), set(x, "OPEN_VEL", 20.0);
      set(x, "VALVE_K_OPEN", first ? 0.8 : 0.2), set(x, "VALVE_K_CLOSED", first ? 0.2 : 0.8);
      set(x, "DC_CLEARANCE", first ? 0.01 : 5.0), set(x, "TRAY_SPACING", first ? 0.1 : 50.0);
      branches.push_back(x);
    }
    std::set<std::pair<Int, Int>> pattern, found;
    std::vector<std::pair<Int, Int>> entries;
    ASSERT_EQ(m->pattern(entries), 0);
    pattern.insert(entries.begin(), entries.end());
    EXPECT_EQ(pattern.size(), entries.size()) << "an entry twice";
    std::vector<std::set<std::pair<Int, Int>>> at_state;
    for (const auto& x : branches) {
      const auto rows = qrorb::test::nonzero_columns({qrorb::test::twin_jacobian(*m, x, errors)});
      ASSERT_EQ(errors, 0) << messages();
      at_state.emplace_back();
      for (std::size_t r = 0; r < rows.size(); ++r)
        for (Int v : rows[r]) at_state.back().insert({static_cast<Int>(r + 1), v});
      for (const auto& e : at_state.back())
        EXPECT_EQ(pattern.count(e), 1U) << "row " << e.first << " " << labels[static_cast<std::size_t>(e.second - 1)]
                                        << " outside the pattern";
      found.insert(at_state.back().begin(), at_state.back().end());
    }
    // The property rows (1 to 14) hold the phase's temperature, pressure and composition, as the
    // sizes count them, whichever of them the property system's answer moves with; the section's
    // rows from 15 on hold exactly what some branch reads.
    for (const auto& e : pattern)
      if (e.first >= 15) {
        EXPECT_EQ(found.count(e), 1U) << "row " << e.first << " " << labels[static_cast<std::size_t>(e.second - 1)]
                                      << " in the pattern, in no branch's rows";
      }
    for (const auto& state : at_state) EXPECT_LT(state.size(), pattern.size()) << "one branch's rows read it all";
  }
}

// What the own pattern holds against the sizes' count, for every type and switch: the gradient
// block of valve and sieve trays holds 26 entries (25 in its five rows, GRADIENT in the weir-head
// row) where the sizes count 27, the bubble cap's exactly its 35 (33, and GRADIENT and FLOW_PATH in
// the weir-head row); the downcomer block 18 (16 in its four rows, DC_BACKUP in the correlation's
// rows 9 and 18, 21 for sieve trays) where they count 19; a type of no correlation rows 1 to 15
// only, 8 NC + 41 entries.
TEST_F(TrayModel, OwnPatternAgainstTheSizesCount) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE"});
  const Int nc = 2;
  for (int type : {1, 2, 3, 7})
    for (int dc : {0, 1, 2, -1})
      for (int g : {0, 1, 2}) {
        SCOPED_TRACE("type " + std::to_string(type) + " downcomer " + std::to_string(dc) + " gradient " +
                     std::to_string(g));
        Int errors = 0;
        auto m = make_tray(type, dc, g, errors);
        ASSERT_EQ(errors, 0);
        std::vector<std::pair<Int, Int>> entries;
        ASSERT_EQ(m->pattern(entries), 0);
        const auto s = m->sizes();
        const auto labels = m->labels();
        const bool known = type != 7, grad = known && g == 1, down = known && dc > 0;
        // The correlation's rows: main rows, then the gradient block's, then the downcomer block's.
        const Int main_end = 15 + (type == 2 ? 24 : 21), grad_end = main_end + (grad ? 5 : 0);
        Int in_grad_rows = 0, gradient_in_main = 0, in_dc_rows = 0, backup_in_main = 0;
        for (const auto& [r, v] : entries) {
          const std::string& l = labels[static_cast<std::size_t>(v - 1)];
          const bool main = r > 15 && r <= main_end;
          in_grad_rows += r > main_end && r <= grad_end;
          in_dc_rows += r > grad_end;
          gradient_in_main += main && (l == "GRADIENT" || (grad && l == "FLOW_PATH" && r == 15 + 15));
          backup_in_main += main && l == "DC_BACKUP";
        }
        EXPECT_EQ(in_grad_rows, grad ? (type == 3 ? 33 : 25) : 0);
        EXPECT_EQ(gradient_in_main, grad ? (type == 3 ? 2 : 1) : 0);
        EXPECT_EQ(in_dc_rows, down ? 16 : 0);
        EXPECT_EQ(backup_in_main, down ? 2 : 0);
        const Int short_by = known ? (grad && type != 3 ? 1 : 0) + (down ? 1 : 0) : s.nnz - (8 * nc + 41);
        EXPECT_EQ(static_cast<Int>(entries.size()), s.nnz - short_by);
        if (!known) {
          EXPECT_EQ(std::max_element(entries.begin(), entries.end())->first, 15);
        }
      }
}

// A tray type of no correlation: rows 16 onward written as 0, a box and one error counted.
TEST_F(TrayModel, UnknownTrayTypeWritesZerosWithABox) {
  auto c = make({"TRAY_TYPE=3.5", "GRADIENT=1"}, "tradp_sieve_both.states");
  std::vector<double> x = qrorb::test::generic_state(c.instance->labels(), 0.0);
  c.instance->start(x);
  const auto s = c.instance->sizes();
  ASSERT_EQ(s.neq, 41);
  std::vector<double> f(static_cast<std::size_t>(s.neq), kTradpNaN);
  EXPECT_EQ(c.instance->residuals(x.data(), f.data()), 1);
  for (Int r = 15; r < s.neq; ++r) EXPECT_EQ(f[static_cast<std::size_t>(r)], 0.0) << r + 1;
  EXPECT_EQ(messages(),
            qrorb::test::lines({"", "     +---------------------- ERROR ---------------------+",
                                "      Error in model \"TR1\".", "",
                                "      The tray type 4 is none of 1 (valve), 2 (sieve) or 3 (bubble cap).",
                                "      Its hydraulic rows are written as 0.", "",
                                "     +--------------------------------------------------+"}));
}

// A free TRAY_TYPE that crossed a half into a layout other than the one sized (two components:
// valve 69 variables and 36 equations, sieve 67 and 39, bubble cap 68 and 36). The arrays are
// exactly as long as sized: read as sized for a bubble cap, valve trays would read past X; sized
// for valve trays, sieve trays would write past F. RES, the twin and JAC each refuse the type
// with one box and one error and write no row.
TEST_F(TrayModel, ATypeLaidOutOtherwiseThanSizedIsRefused) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE"});
  struct Case {
    int sized;
    double in_x;
    const char* gives;
    const char* sized_for;
  };
  const Case cases[] = {
      {2, 1.4, "69 variables and 36 equations,", "67 and 39."},
      {1, 1.5, "67 variables and 39 equations,", "69 and 36."},
      {3, 1.0, "69 variables and 36 equations,", "68 and 36."},
      {1, 3.0, "68 variables and 36 equations,", "69 and 36."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.sized) + " sized, " + std::to_string(k.in_x) + " in X");
    Int errors = 0;
    auto m = qrorb::kit::make({"TRADP", "TR1", "",
                               qrorb::kit::Options::parse({"TRAY_TYPE=" + std::to_string(k.sized)})},
                              errors);
    std::vector<double> x = qrorb::test::generic_state(m->labels(), 0.0);
    m->start(x);
    x[2 * 2 + 25 - 1] = k.in_x;
    const auto s = m->sizes();
    ASSERT_EQ(static_cast<Int>(x.size()), s.nvar);
    const std::string box = qrorb::test::lines({"", "     +---------------------- ERROR ---------------------+",
                                                "      Error in model \"TR1\".", "",
                                                std::string("      The tray type in the variables gives ") + k.gives,
                                                std::string("      but the instance was sized for ") + k.sized_for,
                                                "", "     +--------------------------------------------------+"});
    std::vector<double> f(static_cast<std::size_t>(s.neq), kTradpNaN);
    clear(kMessageUnit);
    EXPECT_EQ(m->residuals(x.data(), f.data()), 1);
    for (double v : f) EXPECT_TRUE(std::isnan(v));
    EXPECT_EQ(messages(), box);
    const Int g_p = 1;
    std::vector<double> gx(x.size(), 1.0), gf(f.size(), kTradpNaN);
    clear(kMessageUnit);
    EXPECT_EQ(m->twin(g_p, x.data(), gx.data(), g_p, f.data(), gf.data(), g_p), 1);
    for (double v : f) EXPECT_TRUE(std::isnan(v));
    for (double v : gf) EXPECT_TRUE(std::isnan(v));
    EXPECT_EQ(messages(), box);
    std::vector<double> jf, values;
    const auto p = qrorb::kit::Pattern::one_each(s.neq, s.nvar, {{1, 1}});
    clear(kMessageUnit);
    EXPECT_EQ(m->jacobian(x, jf, values, p), 1);
    EXPECT_EQ(messages(), box);
  }
}

// A host that sizes a sieve section with KAV_TRADPNMZ and calls KAV_TRADPJAC itself, passing
// whatever it likes as argument 57: the Jacobian checks the tray type in X against its NVAR and
// NEQ and reads nothing there, so a value other than the sized type neither refuses it nor
// changes it.
TEST_F(TrayModel, JacobianReadsNothingInItsArgument57) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE"});
  Int errors = 0;
  auto m = qrorb::kit::make({"TRADP", "TR1", "", qrorb::kit::Options::parse({"TRAY_TYPE=2", "DOWNCOMER=1"})}, errors);
  std::vector<double> x = qrorb::test::generic_state(m->labels(), 0.0);
  m->start(x);
  const Int nc = 2, type = 2, downcomer = 1, gradient = 0, nres = KAV_THERMO_RES_WORDS, msg = kMessageUnit;
  Int nvar = 0, neq = 0, nnz = 0;
  KAV_TRADPNMZ(&nc, &type, &downcomer, &gradient, &nvar, &neq, &nnz);
  ASSERT_EQ(nvar, static_cast<Int>(x.size()));
  const std::vector<Int> comps = {1, 2}, gen(64, 0);
  std::vector<Int> topt = qrorb::kit::internal_thermo_options(1, nc);
  topt[THERMO_OPT_VISCOSITY - 1] = topt[THERMO_OPT_TENSION - 1] = 1;
  std::array<double, 30> k{};
  k.fill(1.0);
  k[26] = 7.48051948 / 60.0;  // GPM_FACTOR
  std::vector<std::pair<Int, Int>> entries;
  for (Int r = 1; r <= neq; ++r) entries.emplace_back(r, r);
  const auto p = qrorb::kit::Pattern::one_each(neq, nvar, entries);
  auto jacobian = [&](const Int* arg57, std::vector<double>& values) {
    std::vector<double> f(static_cast<std::size_t>(neq)), tres1(nres), tres2(nres), fug1(nc), fug2(nc), kval(nc),
        dslot(64), work(static_cast<std::size_t>(p.ndir * (nvar + neq + 2 * nres + 3 * nc)));
    values.assign(p.columns.size(), kTradpNaN);
    const Int lwork = static_cast<Int>(work.size());
    Int err = 0;
    KAV_TRADPJAC("TR1", &nvar, &neq, x.data(), f.data(), values.data(), p.row_starts.data(), p.columns.data(),
                 &p.ndir, p.dir_map.data(), &p.col_offset, work.data(), &lwork, &nres, &nc, comps.data(), topt.data(),
                 &downcomer, &gradient, &k[0], &k[1], &k[2], &k[3], &k[4], &k[5], &k[6], &k[7], &k[8], &k[9], &k[10],
                 &k[11], &k[12], &k[13], &k[14], &k[15], &k[16], &k[17], &k[18], &k[19], &k[20], &k[21], &k[22],
                 &k[23], &k[24], &k[25], &k[26], &k[27], &k[28], &k[29], gen.data(), tres1.data(), tres2.data(),
                 fug1.data(), fug2.data(), kval.data(), dslot.data(), arg57, &msg, &err, 3);
    return err;
  };
  std::vector<double> sized, other;
  const Int unrelated = 0;
  EXPECT_EQ(jacobian(&type, sized), 0) << messages();
  EXPECT_EQ(jacobian(&unrelated, other), 0) << messages();
  EXPECT_EQ(jacobian(nullptr, other), 0) << messages();
  for (std::size_t e = 0; e < sized.size(); ++e) {
    EXPECT_FALSE(std::isnan(sized[e])) << e;
    EXPECT_EQ(std::isnan(other[e]), std::isnan(sized[e])) << e;
    if (!std::isnan(sized[e])) {
      EXPECT_EQ(other[e], sized[e]) << e;
    }
  }
  EXPECT_EQ(messages(), "");
}

// The report places DC_BACKUP by the type in X: a valve type in an instance sized for sieve trays
// would read it one slot past X. The instance refuses it with the residuals' box and writes no
// report.
TEST_F(TrayModel, ReportOfATypeLaidOutOtherwiseThanSizedIsRefused) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE"});
  Int errors = 0;
  auto m = qrorb::kit::make({"TRADP", "TR1", "", qrorb::kit::Options::parse({"TRAY_TYPE=2", "DOWNCOMER=1"})}, errors);
  std::vector<double> x = qrorb::test::generic_state(m->labels(), 0.0);
  m->start(x);
  ASSERT_EQ(static_cast<Int>(x.size()), m->sizes().nvar);
  x[2 * 2 + 25 - 1] = 1.0;
  clear(kMessageUnit);
  EXPECT_EQ(m->report(x.data(), kReportUnit), 1);
  EXPECT_EQ(captured(kReportUnit), "");
  EXPECT_EQ(messages(),
            qrorb::test::lines({"", "     +---------------------- ERROR ---------------------+",
                                "      Error in model \"TR1\".", "",
                                "      The tray type in the variables gives 76 variables and 40 equations,",
                                "      but the instance was sized for 74 and 43.", "",
                                "     +--------------------------------------------------+"}));
  // At the sized type the report is written.
  x[2 * 2 + 25 - 1] = 2.0;
  EXPECT_EQ(m->report(x.data(), kReportUnit), 0);
  EXPECT_NE(captured(kReportUnit).find("Sieve tray"), std::string::npos);
}

TEST_F(TrayModel, PropertyFailureIsBoxedAndWritesNoRow) {
  auto c = make({"TRAY_TYPE=2"}, "tradp_sieve.states");
  // An enthalpy result unit of the temperature class: the property call cannot convert it.
  (*c.instance->thermo_options())[THERMO_OPT_ENTH_UNIT - 1] =
      (*c.instance->thermo_options())[THERMO_OPT_TEMP_UNIT - 1];
  std::vector<double> f(static_cast<std::size_t>(c.instance->sizes().neq), kTradpNaN);
  EXPECT_EQ(c.instance->residuals(c.states.front().x.data(), f.data()), 1);
  for (double v : f) EXPECT_TRUE(std::isnan(v));
  const std::string box = qrorb::test::error_box(
      {"  Error from KAV_THERMO in model TR1.", "  The most likely cause is corrupted data caused",
       "  by a custom model.", "  Check that your models are configured properly."});
  const std::string m = messages();
  EXPECT_EQ(m.substr(m.size() - std::min(m.size(), box.size())), box) << m;
}

TEST_F(TrayModel, ReportCases) {
  auto c = make({"TRAY_TYPE=1", "DOWNCOMER=2", "FORMAT=none"}, "tradp_valve_closed.states");
  // Lower-case "none" does not suppress the report; a downcomer switch of 2 prints no backup.
  EXPECT_EQ(c.instance->report(c.states.front().x.data(), kReportUnit), 0);
  const std::string text = captured(kReportUnit);
  EXPECT_NE(text.find("Valve tray"), std::string::npos);
  EXPECT_EQ(text.find("Downcomer Backup"), std::string::npos);
  clear(kReportUnit);
  auto n = make({"TRAY_TYPE=1", "DOWNCOMER=1", "FORMAT=NONE"}, "tradp_valve_closed.states");
  EXPECT_EQ(n.instance->report(n.states.front().x.data(), kReportUnit), 0);
  EXPECT_EQ(captured(kReportUnit), "");
  // A type of no correlation: no heading, the two blank lines meet.
  auto o = make({"TRAY_TYPE=1", "DOWNCOMER=1"}, "tradp_valve_closed.states");
  LabelledState st(*o.instance);
  st.x = o.states.front().x;
  st["DC_BACKUP"] = -0.25;  // a negative backup is printed as 0
  EXPECT_EQ(o.instance->report(st.x.data(), kReportUnit), 0);
  EXPECT_NE(captured(kReportUnit).find("\n Downcomer Backup:                0.0000    Ft\n"), std::string::npos)
      << captured(kReportUnit);
  clear(kReportUnit);
  Int errors = 0;
  auto none = qrorb::kit::make({"TRADP", "TR1", "", qrorb::kit::Options::parse({"TRAY_TYPE=7", "DOWNCOMER=1"})},
                               errors);
  std::vector<double> x = qrorb::test::generic_state(none->labels(), 0.0);
  none->start(x);
  EXPECT_EQ(none->report(x.data(), kReportUnit), 0);
  const std::string other = captured(kReportUnit);
  EXPECT_NE(other.find("Description:        Tray section TR1\n\n\n Total Pressure Drop:"), std::string::npos)
      << other;
}

// Scale factors bring the host's values into the correlations' units: values in other units with
// the factors that undo them give the same rows.
TEST_F(TrayModel, ScaleFactorsBringValuesIntoTheCorrelationUnits) {
  auto plain = make({"TRAY_TYPE=2", "GRADIENT=1", "DOWNCOMER=1"}, "tradp_sieve_both.states");
  auto scaled = make({"TRAY_TYPE=2", "GRADIENT=1", "DOWNCOMER=1", "HEAD_FACTOR=2", "DIAM_FACTOR=0.5", "VEL_FACTOR=4",
                      "PATH_FACTOR=0.25", "HEIGHT_FACTOR=3", "DP_FACTOR=10"},
                     "tradp_sieve_both.states");
  LabelledState a(*plain.instance), b(*scaled.instance);
  a.x = b.x = plain.states.front().x;
  for (const char* l : {"HEAD_TOTAL", "HEAD_DRY", "HEAD_CLEAR", "HEAD_WEIR", "DC_HEAD_LOSS"}) b[l] /= 2.0;
  for (const char* l : {"VAP_VEL", "OPEN_VEL", "F_FACTOR", "OPEN_F_FACTOR", "C_FACTOR"}) b[l] /= 4.0;
  for (const char* l : {"FROTH_HEIGHT", "WEIR_CREST", "HYD_RADIUS", "DC_SEAL", "DC_BACKUP"}) b[l] /= 3.0;
  for (const char* l : {"GRADIENT", "GRADIENT_2"}) b[l] /= 2.0 / 0.25;
  b["COL_DIAM"] *= 2.0, b["FLOW_PATH"] *= 4.0, b["DP_TRAY"] /= 10.0, b["DP_TOTAL"] /= 10.0;
  b["ORIFICE_COEF"] /= 4.0 / std::sqrt(2.0);
  std::vector<double> fa(48, kTradpNaN), fb(48, kTradpNaN);
  ASSERT_EQ(plain.instance->sizes().neq, 48);
  EXPECT_EQ(plain.instance->residuals(a.x.data(), fa.data()), 0);
  EXPECT_EQ(scaled.instance->residuals(b.x.data(), fb.data()), 0);
  for (std::size_t r = 15; r < fa.size(); ++r)
    EXPECT_NEAR(fb[r], fa[r], 1e-9 * std::max(1.0, std::fabs(fa[r]))) << r + 1;
}

// The sieve section solved by the host from its moved state, against formulas and an equation of
// state of the test's own.
TEST_F(TrayModel, SolvedSieveSectionAgainstTextbookForms) {
  auto c = make({"TRAY_TYPE=2"}, "tradp_sieve.states");
  bool converged = false;
  const auto x = section::solve(c.instance, c.states.front().x,
                                {"V.*", "L.*", "TRAY_TYPE", "COL_DIAM", "FLOW_PATH", "WEIR_HEIGHT", "WEIR_LENGTH",
                                 "TRAY_THICK", "OPEN_AREA", "HOLE_DIAM", "CORR_OPTION", "CAP_PITCH", "ACTIVE_AREA",
                                 "WEIR_OPTION", "N_TRAYS", "AERATION_PARAM"},
                                converged);
  ASSERT_TRUE(converged);
  LabelledState s(*c.instance);
  s.x = x;
  const double tol = 1e-9;
  EXPECT_NEAR(s["DP_TOTAL"], s["N_TRAYS"] * s["DP_TRAY"], tol);
  EXPECT_NEAR(s["HEAD_TOTAL"], s["HEAD_DRY"] + s["HEAD_CLEAR"], tol);
  EXPECT_NEAR(s["DP_TRAY"], s["LIQ_DENS"] * s["HEAD_TOTAL"] / 144.0, tol);
  // Sieve dry head: 0.186 (u0 / C0)^2 rhoV / rhoL inches, C0 from the orifice row.
  const double u0 = s["OPEN_VEL"], c0 = s["ORIFICE_COEF"];
  EXPECT_NEAR(12.0 * s["HEAD_DRY"], 0.186 * (u0 / c0) * (u0 / c0) * s["VAP_DENS"] / s["LIQ_DENS"], 1e-9);
  EXPECT_NEAR(u0 * s["OPEN_AREA"], s["V.FLOW"] * s["VAP_VOL"] / 3600.0, 1e-9);
  // Francis: h_ow = 0.48 F (Q / Lw)^(2/3) inches, Q in US gal/min, Lw in inches.
  const double q = s["L.FLOW"] * s["LIQ_VOL"] * 7.48051948 / 60.0;
  EXPECT_NEAR(s["LIQ_GPM"], q, 1e-9);
  EXPECT_NEAR(12.0 * s["WEIR_CREST"], 0.48 * s["WEIR_FACTOR"] * std::pow(q / (12.0 * s["WEIR_LENGTH"]), 2.0 / 3.0),
              1e-9);
  // Densities are molecular weights over molar volumes, the volumes those of Peng-Robinson.
  const qrorb::test::oracle::PengRobinson pr({"BENZENE", "TOLUENE"});
  const double mwb = section::databank_mw("BENZENE"), mwt = section::databank_mw("TOLUENE");
  for (const auto& [phase, liquid] : {std::pair{"V", false}, std::pair{"L", true}}) {
    const std::string p = phase;
    // The property calls and mixture averages take the fractions normalised.
    const double sum = s[p + ".X(BENZENE)"] + s[p + ".X(TOLUENE)"];
    const std::vector<double> z = {s[p + ".X(BENZENE)"] / sum, s[p + ".X(TOLUENE)"] / sum};
    const double t = section::kelvin(s[p + ".T"]), pa = s[p + ".P"] * section::kPaPerPsi;
    const double v = pr.compressibility(z, t, pa, liquid) * qrorb::test::oracle::kR * t / pa *
                     section::kFt3LbmolPerM3Mol;
    const std::string ph = liquid ? "LIQ_" : "VAP_";
    // Within the sixth digit: the gas constant and unit factors of the two are not the same digits.
    EXPECT_NEAR(s[ph + "VOL"], v, 2e-5 * v) << p;
    EXPECT_NEAR(s[ph + "MW"], z[0] * mwb + z[1] * mwt, 1e-9) << p;
    EXPECT_NEAR(s[ph + "DENS"], s[ph + "MW"] / s[ph + "VOL"], 1e-9) << p;
  }
}

}  // namespace
