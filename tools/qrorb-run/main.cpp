// qrorb-run: the command-line host. Runs a case file through the library's entry points, as a
// host solver would, and prints what the library answers.
//
//   qrorb-run CASE
//
// Exit status: 0 done, 1 the library counted errors, 2 a statement the host refused, 3 a solve
// met its rows at a state outside a physical limit.
//
// The statements of a case file, with their words, are listed in docs/case-files.md (the one
// reference; the examples in tools/examples/ use them). A statement the host cannot understand
// ends the run with a message naming its line (status 2).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>

#include "case_file.h"
#include "commands.h"
#include "model_runner.h"
#include "qrorb/host.hpp"

namespace {

// The unit configuration files open on (the host setting "CFG"), as the test host sets it. The
// keyword reader reads on past a line only from an open unit, so a name list continued on the
// next line of a file is cut on unit 0. A case's own "set int CFG" replaces it.
constexpr std::int64_t kConfigurationUnit = 11;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qrorb-run CASE\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "qrorb-run: cannot open " << argv[1] << "\n";
    return 2;
  }
  try {
    const auto statements = qrorb::run::read_case(in);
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
