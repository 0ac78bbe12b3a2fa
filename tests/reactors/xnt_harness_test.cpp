// The extent-of-reaction reactor in the instance harness, every configuration through its reader:
// a combustion solved with its balances over atoms, reactions in parallel and in series with
// conversions, each heat-of-reaction mode, heat streams and a flashed product.
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

HarnessConfig from_file(const std::string& label, const std::string& name, const std::string& folder,
                        std::vector<std::string> components, std::vector<std::string> words) {
  HarnessConfig c;
  c.label = label;
  c.config = {"XNT", name, folder, qrorb::kit::Options::parse(words)};
  c.components = std::move(components);
  c.rtol = 1e-5;
  c.atol = 1e-7;
  return c;
}

const std::vector<std::string> kShift = {"METHANE", "WATER", "CO", "CO2", "H2"};

std::vector<HarnessConfig> xnt_configs() {
  std::vector<HarnessConfig> t;
  HarnessConfig burner = from_file("combustion_solved", "BURNER", "../tools/examples/xnt",
                                   {"METHANE", "O2", "N2", "CO2", "WATER"}, {"CONV=1"});
  burner.fixed = {"IN*", "DP", "OUT.T", "CONV1"};
  // Atoms and mass close together (the databank's weights are sums of atomic weights).
  burner.golden = "reactors/golden/xnt_burner_report.txt";
  t.push_back(burner);
  HarnessConfig parallel = from_file("parallel_percent", "SHIFT", "reactors/xnt", kShift, {"CONV=1,1"});
  parallel.nnz_exact = true;  // every row's entries as counted, none vanishing
  t.push_back(parallel);
  t.push_back(from_file("parallel_fractions", "SHIFT", "reactors/xnt", kShift, {"CONV=0,1", "EXTENDED=2"}));
  HarnessConfig series = from_file("series", "SHIFT", "reactors/xnt", kShift, {"CONV=1,1", "SERIES=1"});
  series.nnz_exact = true;
  // The report lays the reactions out in series: the extents and generation the rows use.
  series.golden = "reactors/golden/xnt_series_report.txt";
  t.push_back(series);
  // In series with one free extent: the flags read alike in the sizes, positions and rows.
  t.push_back(from_file("series_one_conversion", "SHIFT", "reactors/xnt", kShift, {"CONV=0,1", "SERIES=1"}));
  t.push_back(from_file("heats_of_reaction", "SHIFT", "reactors/xnt", kShift,
                        {"HRMODE=0", "HRREF=1,3", "HRT=900", "HRP=14.7"}));
  t.push_back(from_file("heats_of_reaction_in_energy", "SHIFT", "reactors/xnt", kShift,
                        {"HRMODE=1", "HRREF=1,3", "HRT=900", "HRP=14.7", "NTAIL=1"}));
  HarnessConfig flashed = from_file("flashed_with_heat_streams", "FLASHED", "reactors/xnt",
                                    {"BENZENE", "H2", "CYCLOHEX"}, {"CONV=1", "EXTENDED=1"});
  flashed.golden = "reactors/golden/xnt_flashed_report.txt";
  t.push_back(flashed);
  HarnessConfig mixed = from_file("inlet_mixing", "SHIFT", "reactors/xnt", kShift, {"CONV=1,1", "MIX=2"});
  t.push_back(mixed);
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(ExtentReactor, xnt_configs);
