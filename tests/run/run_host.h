// Runs the command-line host on a case file, as a user does, and keeps what it wrote.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qrorb::test {

struct HostRun {
  int status = -1;       // the exit status (-1 when the host did not exit)
  std::string out, err;  // standard output and standard error
};

inline std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// qrorb-run on the case; its output files are written into work.
inline HostRun run_host(const std::filesystem::path& case_path, const std::filesystem::path& work) {
  const std::filesystem::path out = work / "host-out.txt", err = work / "host-err.txt";
  const std::string command = std::string(QRORB_RUN_BINARY) + " '" + case_path.string() + "' >'" + out.string() +
                              "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  HostRun r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = file_text(out);
  r.err = file_text(err);
  return r;
}

}  // namespace qrorb::test
