// The statements of a case and what each one calls.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "case_file.h"
#include "flash_block_check.h"
#include "kit/flowsheet.h"

namespace qrorb::run {

struct Session {
  std::vector<std::string> components;
  // The flash block of the last "flash" statement: the state that statement solved, else the
  // initialisation flash's estimate (flash_block_solved false).
  std::optional<FlashState> flash_block;
  bool flash_block_solved = false;
  // The model instances of the "model" statements, with their shared variables, and the one the
  // statements that follow act on.
  kit::Flowsheet flowsheet;
  kit::Member* current = nullptr;
  // "TYPE NAME" of the last model statement when its configuration counted errors (no instance
  // was made), and how many: what the statements after it say instead of "no model configured".
  std::string not_configured;
  long long not_configured_errors = 0;
  // The values at which a solve last reported each member, and whether the model printed a report
  // there ("model run" does not repeat it, or says it has none).
  struct Reported {
    std::vector<double> x;
    bool printed = false;
  };
  std::map<const kit::Member*, Reported> reported;
  // What the last set-up statement was ("flash" or "model"): what "solve" solves.
  std::string last_setup;
  // The lines "... root not physical" the solves printed: a solved value outside a limit its
  // instance declares. The run ends with its own status when there are any.
  long long unphysical = 0;
  // Reference statements make a case of their own (reference_command.h).
  bool references_printed = false, other_statements = false;
};

// Runs one statement; returns the number of errors the library counted for it. Throws
// std::runtime_error for a statement the host cannot understand.
int execute(Session& session, const Statement& st);

}  // namespace qrorb::run
