// qrorb-run: the command-line host. Runs a case file through the library's entry points, as a
// host solver would, and prints what the library answers.
//
//   qrorb-run CASE
//   qrorb-run --help
//
// Exit status: 0 done, 1 the library counted errors, 2 a statement the host refused or a solve
// that ended without converging, 3 a solve met its rows at a state outside a physical limit.
//
// The statements of a case file, with their words, are listed in docs/case-files.md (the one
// reference; the examples in tools/examples/ use them). A statement the host cannot understand
// ends the run with a message naming its line (status 2), as does an argument that is not a case
// file (an option other than --help, a folder, a file that cannot be opened or read).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "case_file.h"
#include "commands.h"
#include "model_runner.h"
#include "qrorb/host.hpp"

namespace {

// The unit configuration files open on (the host setting "CFG"), as the test host sets it. The
// keyword reader reads on past a line only from an open unit, so a name list continued on the
// next line of a file is cut on unit 0. A case's own "set int CFG" replaces it.
constexpr std::int64_t kConfigurationUnit = 11;

constexpr const char* kUsage =
    "usage: qrorb-run CASE\n"
    "Runs the case file CASE (its statements: docs/case-files.md) and ends with \"errors counted: N\".\n"
    "Exit status: 0 done; 1 the library counted errors; 2 the host cannot run the case (not a case\n"
    "file, a statement it refuses, a solve that ends without converging); 3 a solve met its rows at a\n"
    "state outside a physical limit.\n";

// The host's refusal of its argument: the reason, the usage, status 2.
int refuse(const std::string& message) {
  std::cerr << "qrorb-run: " << message << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return refuse(argc < 2 ? "no case file given" : "one case file at a time");
  const std::string_view arg = argv[1];
  if (arg == "--help" || arg == "-h") {
    std::cout << kUsage;
    return 0;
  }
  // A case file named with a leading '-' is given as ./-NAME.
  if (arg.size() > 1 && arg[0] == '-') return refuse("unknown option " + std::string(arg));
  // A folder opens as an empty stream: it would run as a case without statements.
  std::error_code ec;
  if (std::filesystem::is_directory(argv[1], ec)) return refuse(std::string(arg) + ": a folder, not a case file");
  std::ifstream in(argv[1]);
  if (!in) return refuse("cannot open " + std::string(arg));
  try {
    const auto statements = qrorb::run::read_case(in);
    if (in.bad()) return refuse("cannot read " + std::string(arg));
    qrorb::run::Session session;
    qrorb::host::set_int("CFG", kConfigurationUnit);
    qrorb::run::set_case_folder(std::filesystem::path(argv[1]).parent_path().string());
    int errors = 0;
    for (const auto& st : statements) errors += qrorb::run::execute(session, st);
    std::cout << "errors counted: " << errors << "\n";
    // Rows met at a state no plant reaches are no answer either: a line and a status of their own
    // (the errors' status first when the library counted any).
    if (session.unphysical > 0)
      std::cout << "not physical: " << session.unphysical
                << (session.unphysical == 1
                        ? " root the rows admit and no plant reaches (the \"root not physical\" line"
                        : " roots the rows admit and no plant reaches (the \"root not physical\" lines")
                << " above)\n";
    if (errors != 0) return 1;
    return session.unphysical > 0 ? 3 : 0;
  } catch (const std::exception& e) {
    std::cerr << "qrorb-run: " << argv[1] << ": " << e.what() << "\n";
    return 2;
  }
}
