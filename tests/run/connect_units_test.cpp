// Connected instances of families that work in different units solve to the states each model
// gives alone at the same inlet: the example cases solve the upstream model alone, then the
// connected pair, then the downstream model alone with its inlet given at the upstream outlet in
// its own units. Every variable of the connected pair matches its state alone, and the
// downstream inlet is the upstream outlet through the registry's conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "qrorb/units.h"
#include "run/run_host.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

// The layouts "model run" printed, in order: the instance's name and each label's value.
struct Layout {
  std::string name;
  std::map<std::string, double> values;
};

std::vector<Layout> layouts(const std::string& out) {
  std::vector<Layout> all;
  std::istringstream in(out);
  std::string line;
  const std::regex head("^model run \\S+ (\\S+):$"), entry("^ +\\d+ (\\S+) +(\\S+)( .*)?$");
  bool inside = false;
  std::smatch m;
  while (std::getline(in, line)) {
    if (std::regex_match(line, m, head)) {
      all.push_back({m[1], {}});
      inside = false;
    } else if (line == "  layout:") {
      inside = !all.empty();
    } else if (inside && std::regex_match(line, m, entry)) {
      all.back().values[m[1]] = std::stod(m[2]);
    } else {
      inside = false;
    }
  }
  return all;
}

// Every variable of one layout equals the other's, to the digits the layouts print.
void expect_same_state(const Layout& got, const Layout& alone, double rtol) {
  ASSERT_EQ(got.values.size(), alone.values.size()) << got.name << " and " << alone.name;
  for (const auto& [label, v] : alone.values) {
    const auto it = got.values.find(label);
    ASSERT_NE(it, got.values.end()) << label;
    EXPECT_NEAR(it->second, v, rtol * std::max(1.0, std::fabs(v))) << got.name << "." << label << " against "
                                                                    << alone.name;
  }
}

// A value converted by the units registry.
double converted(double value, const std::string& from, const std::string& to) {
  qr_int a = 0, b = 0, err = 0;
  double out = 0.0;
  KAV_EUC(from.data(), to.data(), &a, &b, &value, &out, &err, static_cast<qr_len>(from.size()),
          static_cast<qr_len>(to.size()));
  EXPECT_EQ(err, 0) << from << " to " << to;
  return out;
}

// The iteration tables the solves printed, in order: each iteration's scaled norm and largest
// row, the row's instance name left out.
std::vector<std::vector<std::string>> iterations(const std::string& out) {
  std::vector<std::vector<std::string>> all;
  std::istringstream in(out);
  std::string line;
  const std::regex entry("^ +\\d+  (\\S+( \\S+)?) +(\\S+) +(\\S+ row \\d+|-)$"), instance("^\\S+ row");
  bool inside = false;
  std::smatch m;
  while (std::getline(in, line)) {
    if (line.rfind("  iteration  scaled norm", 0) == 0) {
      all.emplace_back();
      inside = true;
    } else if (inside && std::regex_match(line, m, entry)) {
      all.back().push_back(m[1].str() + " " + std::regex_replace(m[4].str(), instance, "row"));
    } else {
      inside = false;
    }
  }
  return all;
}

class ConnectUnits : public HostFixture {
 protected:
  std::vector<Layout> run_example(const std::string& name) { return layouts(run(name)); }
  std::string run(const std::string& name) {
    const HostRun r = run_host(std::string(QRORB_SOURCE_DIR) + "/tools/examples/" + name + ".case", dir());
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }
};

TEST_F(ConnectUnits, PumpIntoValve) {
  const auto l = run_example("connect_pump_valve");
  ASSERT_EQ(l.size(), 4u);  // P1 alone, P1 and V1 connected, V2 alone
  const Layout &pump_alone = l[0], &pump = l[1], &valve = l[2], &valve_alone = l[3];
  expect_same_state(pump, pump_alone, 1e-9);
  expect_same_state(valve, valve_alone, 1e-6);
  // The pump's enthalpies are in Btu/lbmol, the valve's in M Btu/lbmol.
  EXPECT_NEAR(valve.values.at("IN.H"), pump.values.at("OUT.H") / 1000.0, 1e-7 * std::fabs(valve.values.at("IN.H")));
  EXPECT_EQ(valve.values.at("IN.T"), pump.values.at("OUT.T"));
  EXPECT_EQ(valve.values.at("IN.FLOW"), pump.values.at("OUT.FLOW"));
}

TEST_F(ConnectUnits, CompressorIntoExchanger) {
  const auto l = run_example("connect_compr_htxch");
  ASSERT_EQ(l.size(), 4u);  // C1 alone, C1 and E1 connected, E2 alone
  const Layout &compr_alone = l[0], &compr = l[1], &hx = l[2], &hx_alone = l[3];
  expect_same_state(compr, compr_alone, 1e-9);
  expect_same_state(hx, hx_alone, 1e-6);
  // SI on the compressor's side, deg F, psia, lbmol/h, Btu/lbmol and ft3/lbmol on the exchanger's,
  // through the registry's conversions.
  const auto& c = compr.values;
  const auto& h = hx.values;
  EXPECT_NEAR(h.at("HOT.IN.T"), c.at("OUT.T") * 1.8 - 459.67, 1e-5);
  for (const auto& [label, from, to] : {std::tuple{"FLOW", "KMOL/S", "LBMOL/H"}, std::tuple{"P", "PA", "PSIA"},
                                        std::tuple{"H", "J/KMOL", "BTU/LBMOL"}, std::tuple{"V", "M3/KMOL", "FT3/LBMOL"}}) {
    const double in = c.at(std::string("OUT.") + label), want = converted(in, from, to);
    EXPECT_NEAR(h.at(std::string("HOT.IN.") + label), want, 1e-7 * std::fabs(want)) << label;
  }
}

// The values the exchanger's rows define from the stated temperatures are set before the solve
// from its inlet as the exchanger sees it (263.9 F), not from the compressor's 402 K: the
// connected solve starts where the exchanger alone starts at that inlet, and takes its steps.
TEST_F(ConnectUnits, ExchangerStartsFromItsInletInItsOwnUnits) {
  const auto solves = iterations(run("connect_compr_htxch"));
  ASSERT_EQ(solves.size(), 3u);  // C1 alone, C1 and E1 connected, E2 alone
  EXPECT_EQ(solves[1], solves[2]);
}

}  // namespace
}  // namespace qrorb::test
