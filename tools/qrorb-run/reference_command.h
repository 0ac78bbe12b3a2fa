// The statement "reference TYPE ...": the reference of model families (kit/reference.h), as
// docs/models/<type>.md holds it. Each family's example is made in a host started afresh for it,
// so reference statements make a case of their own.
#pragma once

#include "commands.h"

namespace qrorb::run {

int reference_command(Session& session, const Statement& st);

// Refuses a statement that would share a case with reference statements.
void check_reference_case(Session& session, const Statement& st);

}  // namespace qrorb::run
