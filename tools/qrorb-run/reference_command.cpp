#include "reference_command.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "kit/families.h"
#include "kit/reference.h"
#include "statement_words.h"

namespace qrorb::run {

namespace {

std::string family_types() {
  std::string out;
  for (const kit::Family& f : kit::families()) out += (out.empty() ? "" : ", ") + std::string(f.type);
  return out;
}

// A folder of its own for an example's configuration file, removed with it.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    for (int i = 0; i < 1000 && path.empty(); ++i) {
      const auto p = base / ("qrorb-reference-" + std::to_string(::getpid()) + "-" + std::to_string(i));
      if (std::filesystem::create_directory(p, ec)) path = p;
    }
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

}  // namespace

void check_reference_case(Session& session, const Statement& st) {
  const bool reference = st.words.front() == "reference";
  if (reference && session.other_statements)
    fail(st,
         "reference statements make a case of their own (each starts the host afresh): none after another "
         "statement");
  if (!reference && session.references_printed)
    fail(st, "a case of reference statements holds reference statements only (each starts the host afresh)");
  (reference ? session.references_printed : session.other_statements) = true;
}

int reference_command(Session&, const Statement& st) {
  if (st.words.size() < 2) fail(st, "expected: reference TYPE ... (the types: " + family_types() + ")");
  for (std::size_t i = 1; i < st.words.size(); ++i)
    if (kit::find_reference(st.words[i]) == nullptr)
      fail(st, "no model family " + st.words[i] + " (the types: " + family_types() + ")");
  int errors = 0;
  for (std::size_t i = 1; i < st.words.size(); ++i) {
    const kit::Reference& r = *kit::find_reference(st.words[i]);
    ScratchFolder folder;
    if (folder.path.empty()) fail(st, "no temporary folder for the example's configuration file");
    kit::Int counted = 0;
    std::unique_ptr<kit::Instance> example;
    try {
      example = kit::reference_example(r, folder.path.string(), counted);
    } catch (const kit::OptionError& e) {
      fail(st, "the example of " + r.type + ": " + e.what());
    }
    std::fflush(stdout);
    std::printf("%s", kit::reference_text(r, example.get()).c_str());
    errors += static_cast<int>(counted);
  }
  return errors;
}

}  // namespace qrorb::run
