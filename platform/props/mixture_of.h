// The property system's mixture of a list of component identifiers.
#pragma once

#include <cstddef>

#include "props/pr_pure.h"
#include "qrorb/export.h"

namespace qrorb::props {

// The mixture of the identifiers (with their interaction parameters), or false when one is not
// a loaded component or the list is empty.
bool mixture_of(const qr_int* ids, std::size_t nc, Mixture& mix);

}  // namespace qrorb::props
