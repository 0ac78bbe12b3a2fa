// The command line of qrorb-run: --help prints the usage and succeeds; an argument that is not a
// case file (none, two, an unknown option, a folder, a file that does not exist) is refused with
// the reason and the usage on standard error, status 2, and nothing runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run/run_host.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

constexpr const char* kUsageLine = "usage: qrorb-run CASE\n";

class CommandLine : public HostFixture {};

TEST_F(CommandLine, HelpPrintsTheUsage) {
  for (const std::string word : {"--help", "-h"}) {
    const HostRun r = run_host_with({word}, dir());
    EXPECT_EQ(r.status, 0) << word;
    EXPECT_TRUE(r.out.starts_with(kUsageLine)) << word << "\n" << r.out;
    EXPECT_NE(r.out.find("Exit status: 0 "), std::string::npos) << word;
    EXPECT_EQ(r.err, "") << word;
  }
}

TEST_F(CommandLine, WhatIsNotACaseFileIsRefused) {
  const std::filesystem::path folder = dir() / "cases";
  std::filesystem::create_directories(folder);
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {{}, "no case file given"},
      {{"a.case", "b.case"}, "one case file at a time"},
      {{"--verbose"}, "unknown option --verbose"},
      {{folder.string()}, folder.string() + ": a folder, not a case file"},
      {{(dir() / "none.case").string()}, "cannot open " + (dir() / "none.case").string()},
  };
  for (const Case& c : cases) {
    const HostRun r = run_host_with(c.args, dir());
    EXPECT_EQ(r.status, 2) << c.reason;
    // The reason on the first line, the usage after it.
    const std::size_t first = r.err.find('\n') + 1;
    EXPECT_EQ(r.err.substr(0, first), "qrorb-run: " + c.reason + "\n") << r.err;
    EXPECT_TRUE(r.err.substr(first).starts_with(kUsageLine)) << c.reason << "\n" << r.err;
    EXPECT_EQ(r.out, "") << c.reason;  // nothing ran: no "errors counted"
  }
}

// A solve that ends without converging stops the run with the solver's message on standard error,
// naming the line, and status 2, as --help says; nothing reads as done.
TEST_F(CommandLine, ASolveThatDoesNotConvergeEndsWithStatusTwo) {
  const std::string text =
      "components METHANE ETHANE PROPANE\nstart\n"
      "model COMPR C1 COMPONENTS=METHANE,ETHANE,PROPANE FRACTIONS=0.9,0.07,0.03 METHOD=4 MIX=1 "
      "START=300,2e6,420,6e6\nsolve FIX C1.IN1* C1.DP C1.EFF C1.MECH_EFF ITER 1\n";
  const std::filesystem::path c = write_file("short.case", text);
  const HostRun r = run_host(c, dir());
  EXPECT_EQ(r.status, 2) << r.out << r.err;
  EXPECT_TRUE(r.err.starts_with("qrorb-run: " + c.string() + ": line 4: no convergence in 1 iterations")) << r.err;
  EXPECT_EQ(r.out.find("errors counted"), std::string::npos) << r.out;
  const HostRun help = run_host_with({"--help"}, dir());
  EXPECT_NE(help.out.find("a solve that ends without converging"), std::string::npos) << help.out;
}

// A file whose name begins with '-' runs when named with its folder.
TEST_F(CommandLine, ACaseNamedLikeAnOptionRunsWithItsFolder) {
  const std::filesystem::path c = write_file("-dash.case", "components METHANE\n");
  const HostRun r = run_host_with({(dir() / "-dash.case").string()}, dir());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "components: 1 loaded\nerrors counted: 0\n");
  EXPECT_EQ(c, dir() / "-dash.case");
}

}  // namespace
}  // namespace qrorb::test
