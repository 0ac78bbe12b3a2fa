// Runs the command-line host on a case file, as a user does, and keeps what it wrote.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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

// qrorb-run with these arguments (each quoted for the shell); its output files are written into work.
inline HostRun run_host_with(const std::vector<std::string>& args, const std::filesystem::path& work) {
  const std::filesystem::path out = work / "host-out.txt", err = work / "host-err.txt";
  std::string command = QRORB_RUN_BINARY;
  for (const std::string& a : args) command += " '" + a + "'";
  command += " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  HostRun r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = file_text(out);
  r.err = file_text(err);
  return r;
}

// qrorb-run on the case.
inline HostRun run_host(const std::filesystem::path& case_path, const std::filesystem::path& work) {
  return run_host_with({case_path.string()}, work);
}

// The value a layout line of the host's output gives the variable whose label matches the
// regular expression `label` ("      20 OUT.T      203.34698   F"); none where no line does.
inline std::optional<double> layout_value(const std::string& text, const std::string& label) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex("\\d+ " + label + " +(\\S+)"))) return std::nullopt;
  return std::stod(m[1]);
}

}  // namespace qrorb::test
