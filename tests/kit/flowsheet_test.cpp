// Several instances solved together, on a small linear instance written here (a pipe: the
// outlet is the inlet one degree warmer): variables named and shared, streams connected and
// the connections it must refuse, the stacked system with each shared variable once, variables
// shared with an instance outside the solve held, and a stacked solve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"

namespace {

using qrorb::kit::Flowsheet;
using qrorb::kit::Int;
using qrorb::kit::Member;

struct PipeSpec {
  std::vector<Int> in_ids{1, 2}, out_ids{1, 2};
  bool out_pressure = false;          // OUT carries a pressure, IN none
  bool out_second_substream = false;  // OUT has a second substream, IN none
  // Variables (by label) declared to lie above a value in the pipe's own unit, beside the flows'
  // default limits.
  std::vector<std::pair<std::string, double>> above{};
};

using Units = std::vector<qrorb::kit::LabelUnit>;  // units of a pipe's own variables, by label

// IN.F IN.T IN.X<id>... OUT.F OUT.T [OUT.P] OUT.X<id>...; rows: OUT.F = IN.F, OUT.T = IN.T + 1,
// [OUT.P = 1], each OUT.X = the inlet's X of that component (0 when the inlet lacks it).
class Pipe : public qrorb::kit::Instance {
 public:
  Pipe(const std::string& name, const PipeSpec& spec, Units units = {})
      : Instance({"PIPE", name, "", {}}), spec_(spec), units_(std::move(units)) {
    in_ = stream("IN", true, spec.in_ids, false);
    out_ = stream("OUT", false, spec.out_ids, spec.out_pressure);
    row(out_.flow, in_.flow, 0.0);
    row(out_.temp, in_.temp, 1.0);
    if (out_.pres > 0) row(out_.pres, 0, 1.0);
    for (std::size_t k = 0; k < out_.ids.size(); ++k) {
      const auto at = std::find(in_.ids.begin(), in_.ids.end(), out_.ids[k]);
      row(out_.comp + static_cast<Int>(k), at == in_.ids.end() ? 0 : in_.comp + (at - in_.ids.begin()), 0.0);
    }
  }

  qrorb::kit::Sizes sizes() const override {
    return {static_cast<Int>(labels_.size()), static_cast<Int>(rhs_.size()), static_cast<Int>(terms_.size())};
  }
  std::vector<std::string> labels() override { return labels_; }
  std::vector<qrorb::kit::LabelUnit> own_units() override { return units_; }
  std::vector<qrorb::kit::Stream> streams() override {
    std::vector<qrorb::kit::Stream> s = {in_, out_};
    if (spec_.out_second_substream) {
      qrorb::kit::Stream second = out_;
      second.substream = 2;
      s.push_back(second);
    }
    return s;
  }
  std::vector<Limit> limits() override {
    std::vector<Limit> out = Instance::limits();
    for (const auto& [label, low] : spec_.above) {
      const auto at = std::find(labels_.begin(), labels_.end(), label);
      out.push_back({static_cast<Int>(at - labels_.begin()) + 1, low, HUGE_VAL, label + " lies above its floor", true});
    }
    return out;
  }
  Int residuals(const double* x, double* f) override {
    for (std::size_t r = 0; r < rhs_.size(); ++r) f[r] = -rhs_[r];
    for (const Term& t : terms_) f[t.row - 1] += t.coef * x[t.var - 1];
    return 0;
  }
  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    residuals(x, f);
    for (std::size_t r = 0; r < rhs_.size(); ++r)
      for (Int d = 0; d < g_p; ++d) gf[static_cast<Int>(r) * ldf + d] = 0.0;
    for (const Term& t : terms_)
      for (Int d = 0; d < g_p; ++d) gf[(t.row - 1) * ldf + d] += t.coef * gx[(t.var - 1) * ldx + d];
    return 0;
  }
  bool has_pattern() const override { return true; }
  Int pattern(std::vector<std::pair<Int, Int>>& entries) override {
    entries.clear();
    for (const Term& t : terms_) entries.emplace_back(t.row, t.var);
    return 0;
  }

 private:
  struct Term {
    Int row, var;
    double coef;
  };

  qrorb::kit::Stream stream(const std::string& name, bool inlet, const std::vector<Int>& ids, bool pressure) {
    qrorb::kit::Stream s;
    s.name = name;
    s.inlet = inlet;
    s.flow = place(name + ".F");
    s.temp = place(name + ".T");
    if (pressure) s.pres = place(name + ".P");
    s.ids = ids;
    for (std::size_t k = 0; k < ids.size(); ++k) {
      const Int at = place(name + ".X" + std::to_string(ids[k]));
      if (k == 0) s.comp = at;
    }
    return s;
  }
  Int place(const std::string& label) {
    labels_.push_back(label);
    return static_cast<Int>(labels_.size());
  }
  // A row: x[out] - x[in] = rhs (without the inlet term when in is 0).
  void row(Int out, Int in, double rhs) {
    const Int r = static_cast<Int>(rhs_.size()) + 1;
    rhs_.push_back(rhs);
    terms_.push_back({r, out, 1.0});
    if (in > 0) terms_.push_back({r, in, -1.0});
  }

  PipeSpec spec_;
  Units units_;
  qrorb::kit::Stream in_, out_;
  std::vector<std::string> labels_;
  std::vector<double> rhs_;
  std::vector<Term> terms_;
};

// The message of the std::runtime_error that call throws ("" when it throws none).
std::string refusal(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

class FlowsheetTest : public ::testing::Test {
 protected:
  Member& add(const std::string& name, const PipeSpec& spec = {}, Units units = {}) {
    return sheet.add(std::make_unique<Pipe>(name, spec, std::move(units)));
  }
  double& value(const std::string& text) {
    const auto [m, v] = sheet.variable(text);
    return m->x[static_cast<std::size_t>(v - 1)];
  }
  // The global variable of a member's labelled variable in a stacked system.
  static Int global(const Flowsheet::Stacked& s, const Member& m, const std::string& label) {
    const auto i = std::find(s.members.begin(), s.members.end(), &m) - s.members.begin();
    return s.global[static_cast<std::size_t>(i)][static_cast<std::size_t>(m.position(label) - 1)];
  }
  Flowsheet sheet;
};

TEST_F(FlowsheetTest, VariablesByNameAndLabel) {
  add("A");
  EXPECT_EQ(sheet.variable("IN.T").second, 2);  // a bare label of exactly one member
  add("B");
  EXPECT_EQ(sheet.variable("B.OUT.X2").second, 8);
  EXPECT_EQ(sheet.variable("B.OUT.X2").first, sheet.find("B"));
  EXPECT_EQ(refusal([&] { sheet.variable("IN.T"); }), "variable IN.T of more than one instance: name the instance");
  EXPECT_EQ(refusal([&] { sheet.variable("A.NOPE"); }), "unknown variable: A.NOPE");
  EXPECT_EQ(refusal([&] { sheet.variable("NOPE"); }), "unknown variable: NOPE");
  EXPECT_EQ(refusal([&] { add("A"); }), "an instance named A exists already");
}

TEST_F(FlowsheetTest, ShareTakesTheFirstValueAndRefusesTwice) {
  add("A");
  add("B");
  add("C");
  value("A.OUT.F") = 4.0;
  sheet.share("A.OUT.F", "B.IN.F");
  EXPECT_EQ(value("B.IN.F"), 4.0);
  EXPECT_EQ(refusal([&] { sheet.share("A.OUT.F", "B.IN.F"); }), "A.OUT.F and B.IN.F are one variable already");
  EXPECT_EQ(refusal([&] { sheet.share("B.IN.F", "A.OUT.F"); }), "B.IN.F and A.OUT.F are one variable already");
  EXPECT_EQ(refusal([&] { sheet.share("C.IN.F", "B.IN.F"); }), "B.IN.F is shared with another variable already");
  // Through a chain: C takes the value A holds.
  sheet.share("B.IN.F", "C.IN.F");
  EXPECT_EQ(value("C.IN.F"), 4.0);
  EXPECT_EQ(refusal([&] { sheet.share("A.OUT.F", "C.IN.F"); }), "A.OUT.F and C.IN.F are one variable already");
}

TEST_F(FlowsheetTest, ConnectSharesEveryLikeVariable) {
  Member& a = add("A", {{1, 2}, {2, 1}, false, false, {}});
  Member& b = add("B", {{1, 2}, {1, 2}, false, false, {}});
  value("A.OUT.X2") = 0.7;
  EXPECT_EQ(sheet.connect(a, "OUT", b, "IN"), 4);
  EXPECT_EQ(value("B.IN.X2"), 0.7);  // by component, not by place
  EXPECT_EQ(refusal([&] { sheet.share("A.OUT.X1", "B.IN.X1"); }), "A.OUT.X1 and B.IN.X1 are one variable already");
}

struct Refused {
  const char* label;
  PipeSpec a, b;
  const char* from;  // A's stream
  const char* message;
};

void PrintTo(const Refused& r, std::ostream* os) { *os << r.label; }

class ConnectRefusal : public FlowsheetTest, public ::testing::WithParamInterface<Refused> {};

// A refused connection names the streams and shares nothing: the like variables stay free.
TEST_P(ConnectRefusal, SharesNothing) {
  const Refused& c = GetParam();
  Member& a = add("A", c.a);
  Member& b = add("B", c.b);
  value("A.OUT.F") = 9.0;
  EXPECT_EQ(refusal([&] { sheet.connect(a, c.from, b, "IN"); }), c.message);
  EXPECT_EQ(value("B.IN.F"), 0.0);
  EXPECT_EQ(refusal([&] { sheet.share("A.OUT.F", "B.IN.F"); }), "");
  EXPECT_EQ(refusal([&] { sheet.share("A.OUT.T", "B.IN.T"); }), "");
}

INSTANTIATE_TEST_SUITE_P(
    Kit, ConnectRefusal,
    ::testing::Values(
        Refused{
            "other_variables", {.out_pressure = true}, {}, "OUT", "streams A.OUT and B.IN differ in their variables"},
        Refused{"other_components", {}, {.in_ids = {1, 3}}, "OUT", "streams A.OUT and B.IN hold other components"},
        Refused{"fewer_components", {}, {.in_ids = {1}}, "OUT", "streams A.OUT and B.IN hold other components"},
        Refused{"other_substreams",
                {.out_second_substream = true},
                {},
                "OUT",
                "streams A.OUT and B.IN differ in their substreams"},
        Refused{"no_such_stream", {}, {}, "SIDE", "no stream A.SIDE"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.label); });

TEST_F(FlowsheetTest, ConnectUndoesItsSharesWhenOneIsRefused) {
  Member& a = add("A");
  Member& b = add("B");
  add("C");
  sheet.share("C.IN.T", "B.IN.T");
  value("A.OUT.F") = 9.0;
  EXPECT_EQ(refusal([&] { sheet.connect(a, "OUT", b, "IN"); }), "B.IN.T is shared with another variable already");
  EXPECT_EQ(value("B.IN.F"), 0.0);
  EXPECT_EQ(refusal([&] { sheet.share("A.OUT.F", "B.IN.F"); }), "");
  EXPECT_EQ(refusal([&] { sheet.share("C.IN.T", "B.IN.T"); }), "C.IN.T and B.IN.T are one variable already");
}

TEST_F(FlowsheetTest, StackCountsASharedVariableOnce) {
  Member& a = add("A");
  Member& b = add("B");
  sheet.connect(a, "OUT", b, "IN");
  const auto s = sheet.stack(sheet.select({}));
  EXPECT_EQ(s.system.nvar, 12);  // 8 + 8, the 4 connected ones once
  EXPECT_EQ(s.system.nrows, 8);
  EXPECT_EQ(s.x.size(), 12u);
  EXPECT_EQ(s.system.pattern_rows.size(), 16u);  // each member's 8 entries
  EXPECT_EQ(s.row_offset, (std::vector<Int>{0, 4}));
  EXPECT_EQ(global(s, b, "IN.T"), global(s, a, "OUT.T"));
  EXPECT_NE(global(s, b, "OUT.T"), global(s, a, "OUT.T"));
  EXPECT_EQ(s.system.var_labels[static_cast<std::size_t>(global(s, b, "IN.T") - 1)], "A.OUT.T");
  EXPECT_EQ(s.system.row_labels[4], "B row 1");
  EXPECT_EQ(std::count(s.system.fixed.begin(), s.system.fixed.end(), true), 0);
  for (const auto& info : s.structure) EXPECT_TRUE(info.own);
}

// One rule for the names of a stacked system's variables and rows: its instance's name first,
// whether the flowsheet holds one instance or several, and whichever of them a solve covers.
TEST_F(FlowsheetTest, StackedNamesCarryTheInstanceAloneOrNot) {
  Member& a = add("A");
  const auto alone = sheet.stack(sheet.select({}));
  EXPECT_EQ(alone.system.var_labels[static_cast<std::size_t>(global(alone, a, "IN.T") - 1)], "A.IN.T");
  EXPECT_EQ(alone.system.row_labels[0], "A row 1");
  add("B");
  for (const auto& names : {std::vector<std::string>{}, std::vector<std::string>{"A"}}) {
    const auto s = sheet.stack(sheet.select(names));
    EXPECT_EQ(s.system.var_labels[static_cast<std::size_t>(global(s, a, "IN.T") - 1)], "A.IN.T");
    EXPECT_EQ(s.system.row_labels[0], "A row 1");
  }
}

TEST_F(FlowsheetTest, VariablesSharedWithAnInstanceOutsideTheSolveAreHeld) {
  Member& a = add("A");
  Member& b = add("B");
  value("A.OUT.T") = 350.0;
  sheet.connect(a, "OUT", b, "IN");
  const auto s = sheet.stack(sheet.select({"B"}));
  ASSERT_EQ(s.system.nvar, 8);
  EXPECT_EQ(s.system.nrows, 4);
  for (Int v = 1; v <= 8; ++v) {
    const bool inlet = b.labels[static_cast<std::size_t>(v - 1)].rfind("IN.", 0) == 0;
    const auto g = static_cast<std::size_t>(s.global[0][static_cast<std::size_t>(v - 1)] - 1);
    EXPECT_EQ(s.system.fixed[g], inlet) << b.labels[static_cast<std::size_t>(v - 1)];
  }
  EXPECT_EQ(s.x[static_cast<std::size_t>(global(s, b, "IN.T") - 1)], 350.0);
  std::vector<double> x = s.x;
  ASSERT_EQ(qrorb::host::solve_newton(s.system, x).outcome, qrorb::host::NewtonOutcome::converged);
  sheet.scatter(s, x);
  EXPECT_DOUBLE_EQ(value("B.OUT.T"), 351.0);
  EXPECT_EQ(value("A.OUT.T"), 350.0);
}

TEST_F(FlowsheetTest, StackedSolveReachesEveryMember) {
  Member& a = add("A");
  Member& b = add("B");
  sheet.connect(a, "OUT", b, "IN");
  value("A.IN.F") = 3.0;
  value("A.IN.T") = 300.0;
  value("A.IN.X1") = 0.4;
  value("A.IN.X2") = 0.6;
  auto s = sheet.stack(sheet.select({}));
  s.system.fixed.assign(static_cast<std::size_t>(s.system.nvar), false);
  for (const std::string label : {"IN.F", "IN.T", "IN.X1", "IN.X2"})
    s.system.fixed[static_cast<std::size_t>(global(s, a, label) - 1)] = true;
  std::vector<double> x = s.x;
  const auto r = qrorb::host::solve_newton(s.system, x);
  ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  sheet.scatter(s, x);
  EXPECT_DOUBLE_EQ(value("B.IN.T"), 301.0);  // A's outlet, in B's own variables too
  EXPECT_DOUBLE_EQ(value("B.OUT.T"), 302.0);
  EXPECT_DOUBLE_EQ(value("B.OUT.F"), 3.0);
  EXPECT_DOUBLE_EQ(value("B.OUT.X2"), 0.6);
}

// Variables of different units are connected through the registry's conversion: the inlet shows
// the outlet in its own unit, a solve meets each member's rows in its units, and the stacked
// Jacobian is the exact derivative of the stacked residuals (each converted column scaled).
TEST_F(FlowsheetTest, ConnectConvertsBetweenUnits) {
  Member& a = add("A", {}, {{"*.T", "K"}});
  Member& b = add("B", {}, {{"*.T", "F"}});
  Member& c = add("C", {}, {{"*.T", "R"}});
  value("A.OUT.T") = 301.0;
  std::vector<std::string> converted;
  EXPECT_EQ(sheet.connect(a, "OUT", b, "IN", &converted), 4);
  EXPECT_EQ(converted, std::vector<std::string>{"A.OUT.T K -> B.IN.T F"});
  EXPECT_NEAR(value("B.IN.T"), 301.0 * 1.8 - 459.67, 1e-12);
  // A chain of two conversions: C's inlet is B's, which is A's outlet (K to F to R).
  sheet.connect(b, "IN", c, "IN");
  EXPECT_NEAR(value("C.IN.T"), 301.0 * 1.8, 1e-10);

  value("A.IN.F") = 3.0;
  value("A.IN.T") = 300.0;
  value("A.IN.X1") = 0.4;
  value("A.IN.X2") = 0.6;
  auto s = sheet.stack(sheet.select({}));
  s.system.fixed.assign(static_cast<std::size_t>(s.system.nvar), false);
  for (const std::string label : {"IN.F", "IN.T", "IN.X1", "IN.X2"})
    s.system.fixed[static_cast<std::size_t>(global(s, a, label) - 1)] = true;

  // The stacked Jacobian against central differences of the stacked residuals, at a state off
  // the solution.
  std::vector<double> x = s.x;
  for (std::size_t v = 0; v < x.size(); ++v) x[v] += 0.37 * static_cast<double>(v + 1);
  const auto nrows = static_cast<std::size_t>(s.system.nrows);
  std::vector<double> f(nrows), values(s.system.pattern_rows.size());
  ASSERT_EQ(s.system.jacobian(x, f, values), 0);
  std::vector<std::vector<double>> dense(nrows, std::vector<double>(x.size(), 0.0));
  for (std::size_t k = 0; k < values.size(); ++k)
    dense[static_cast<std::size_t>(s.system.pattern_rows[k] - 1)][static_cast<std::size_t>(s.system.pattern_cols[k] - 1)] +=
        values[k];
  for (std::size_t v = 0; v < x.size(); ++v) {
    std::vector<double> up = x, down = x, fu(nrows), fd(nrows);
    up[v] += 1e-3, down[v] -= 1e-3;
    s.system.residuals(up, fu);
    s.system.residuals(down, fd);
    for (std::size_t r = 0; r < nrows; ++r)
      EXPECT_NEAR(dense[r][v], (fu[r] - fd[r]) / 2e-3, 1e-9) << s.system.row_labels[r] << " along " << s.system.var_labels[v];
  }

  x = s.x;
  const auto r = qrorb::host::solve_newton(s.system, x);
  ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  sheet.scatter(s, x);
  EXPECT_NEAR(value("A.OUT.T"), 301.0, 1e-9);
  EXPECT_NEAR(value("B.IN.T"), 301.0 * 1.8 - 459.67, 1e-9);  // A's outlet in B's unit
  EXPECT_NEAR(value("B.OUT.T"), 301.0 * 1.8 - 459.67 + 1.0, 1e-9);
  EXPECT_NEAR(value("C.IN.T"), 301.0 * 1.8, 1e-9);
  EXPECT_NEAR(value("C.OUT.T"), 301.0 * 1.8 + 1.0, 1e-9);
  EXPECT_DOUBLE_EQ(value("C.OUT.F"), 3.0);
}

// What a member declares a variable cannot go below reaches the stacked system's physical lower
// bounds (which the solver's restart keeps to), in the unit of the variable the stack holds: an
// absolute temperature above 0 declared in F by B is 0 K for the variable A's outlet holds, the
// flows' default limits 0; a variable nothing bounds has none.
TEST_F(FlowsheetTest, StackCarriesDeclaredLowerLimitsInItsOwnUnits) {
  Member& a = add("A", {}, {{"*.T", "K"}});
  PipeSpec warm;
  warm.above = {{"IN.T", -459.67}, {"OUT.T", -459.67}};
  Member& b = add("B", warm, {{"*.T", "F"}});
  sheet.connect(a, "OUT", b, "IN");
  const auto s = sheet.stack(sheet.select({}));
  ASSERT_EQ(s.system.physical_lower.size(), static_cast<std::size_t>(s.system.nvar));
  auto low = [&](const Member& m, const std::string& label) {
    return s.system.physical_lower[static_cast<std::size_t>(global(s, m, label) - 1)];
  };
  EXPECT_NEAR(low(b, "IN.T"), 0.0, 1e-9);  // A's outlet, in K
  EXPECT_NEAR(low(b, "OUT.T"), -459.67, 1e-9);
  for (const char* flow : {"IN.F", "OUT.F"}) EXPECT_EQ(low(a, flow), 0.0) << flow;
  EXPECT_EQ(low(a, "IN.T"), -HUGE_VAL);
  EXPECT_EQ(low(a, "IN.X1"), -HUGE_VAL);
}

// Where two variables' units differ and either is no unit the registry converts, or the two do
// not convert into each other, the connection is refused naming both, and nothing is shared.
TEST_F(FlowsheetTest, ConnectRefusesUnitsItCannotConvert) {
  struct Case {
    const char* a_unit;
    const char* b_unit;
    std::string message;  // empty: connected
  };
  const Case cases[] = {
      {"K", "(unit not known)",
       "streams A.OUT and B.IN: A.OUT.T in K and B.IN.T in (unit not known) differ, and one is no unit the registry "
       "converts"},
      {"-", "F", "streams A.OUT and B.IN: A.OUT.T in - and B.IN.T in F differ, and one is no unit the registry converts"},
      {"K", "psia", "streams A.OUT and B.IN: A.OUT.T in K and B.IN.T in psia do not convert into each other"},
      {"(unit not known)", "(unit not known)", ""},  // the same words: taken as they stand
      {"M Btu/lbmol", "Btu/lbmol", ""},
  };
  for (const Case& c : cases) {
    Flowsheet fresh;
    Member& a = fresh.add(std::make_unique<Pipe>("A", PipeSpec{}, Units{{"OUT.T", c.a_unit}}));
    Member& b = fresh.add(std::make_unique<Pipe>("B", PipeSpec{}, Units{{"IN.T", c.b_unit}}));
    a.x[static_cast<std::size_t>(a.position("OUT.F") - 1)] = 9.0;
    EXPECT_EQ(refusal([&] { fresh.connect(a, "OUT", b, "IN"); }), c.message) << c.a_unit << " " << c.b_unit;
    if (!c.message.empty()) {
      EXPECT_EQ(b.x[static_cast<std::size_t>(b.position("IN.F") - 1)], 0.0);
    }
  }
}

}  // namespace
