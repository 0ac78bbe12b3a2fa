// The host's shared records that several model instances take from: "pool MEAS P" sets the
// pool of measurement slots the measurement instances that follow take their slots from.
#pragma once

#include "commands.h"

namespace qrorb::run {

int pool_command(Session& session, const Statement& st);

}  // namespace qrorb::run
