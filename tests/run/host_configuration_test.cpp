// The command-line host reads configuration files as a host does: a name list continued on its
// next line is read whole, a list that the file's end cuts counts one error with its box, which
// names the model whose file was read, and a file it cannot open is named with the reason.
#include <gtest/gtest.h>

#include <string>

#include "run/run_host.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class HostConfiguration : public HostFixture {
 protected:
  HostRun mixer(const std::string& list_lines) {
    write_file("MX.CFG", "MODEL TYPE = MIXER\nINLET STREAMS = 2\nOUTLET PHASE = VAPOR\n" + list_lines);
    return run_host(write_file("mixer.case",
                               "components BENZENE TOLUENE PROPANE\nstart\nmodel MIXER MX FOLDER .\n"),
                    dir());
  }
};

TEST_F(HostConfiguration, NameListOnTwoLines) {
  const HostRun r = mixer("STREAM COMPONENTS = BENZENE, TOLUENE,\n   PROPANE\nREPORT FORMAT = FULL\n");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("model MIXER MX: configuration read, errors 0\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
}

TEST_F(HostConfiguration, NameListCutByTheEndOfTheFile) {
  const HostRun r = mixer("STREAM COMPONENTS = BENZENE, TOLUENE,\n! the file ends inside the list\n");
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("       Error processing model \"MX\".\n\n"
                       "       Unexpected END-OF-FILE found after line      5\n"
                       "       Processing halted.\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("model MIXER MX: configuration read, errors 1\n"), std::string::npos) << r.out;
}

// The reader's box for a file it cannot open names only the model: the host adds the file it
// looked for and what stopped it.
TEST_F(HostConfiguration, FileNotFoundIsNamedWithItsReason) {
  const HostRun r = run_host(write_file("missing.case",
                                        "components BENZENE TOLUENE\nstart\nmodel MIXER NOSUCH FOLDER .\n"
                                        "model MIXER OTHER FOLDER nofolder\n"),
                             dir());
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("       Opening \"NOSUCH\" configuration file.\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("model MIXER NOSUCH: configuration read, errors 1\n  configuration file not read: " +
                       (dir() / "NOSUCH.CFG").string() + ": no such file (nor with the extension .cfg)\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("  configuration file not read: " + (dir() / "nofolder" / "OTHER.CFG").string() +
                       ": the folder " + (dir() / "nofolder").string() + " does not exist\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace qrorb::test
