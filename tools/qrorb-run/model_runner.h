// The model statements of qrorb-run: instances of any model family of the kit, configured from
// their configuration files or option words, filled, checked, shared and solved together.
//
// The statements and their words: docs/case-files.md ("Model instances").
#pragma once

#include <string>
#include <vector>

#include "commands.h"
#include "kit/flowsheet.h"

namespace qrorb::run {

// The folder relative folders of a case are taken from.
void set_case_folder(const std::string& folder);

int model_command(Session& session, const Statement& st);
// What a statement that needs an instance says when there is none: that none was configured, or
// that the last model statement's configuration counted errors.
std::string no_model_text(const Session& session);
int connect_command(Session& session, const Statement& st);
int share_command(Session& session, const Statement& st);

// An instance's report at x as its RPT writes it, written to a unit the host reads back, so that
// the host knows whether the model printed one (some families, and some configurations of
// others, print none) before it prints it on standard output.
struct ReportText {
  kit::Int errors = 0;
  std::string text;
};
ReportText take_report(kit::Instance& model, const double* x);
void print_text(const std::string& text);

// The pattern of an instance as the host finds it (its own pattern routine, else probed at two
// states perturbed away from x) with the host's column colouring; errors counted are added.
kit::Pattern host_pattern(kit::Instance& model, const std::vector<double>& x, kit::Int& errors);

}  // namespace qrorb::run
