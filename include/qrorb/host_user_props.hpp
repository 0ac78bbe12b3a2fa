// Host API of the stand-in's user-property library: a record of the calls it receives, each with
// the host record word a model sets around them, for tests of the state the library is called in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qrorb/export.h"

namespace qrorb::host {

struct UserLibraryCall {
  std::string routine;      // "TFU_CALUP1", "TFU_CALUP2", "TFU_CALUP3" or "TFU_CALUPX"
  std::int64_t priv_word5;  // WKS_PPRIV word 5 as the call found it
};

// Starts (true) or stops (false) recording the library's calls; either forgets what was recorded.
QRORB_API void record_user_library_calls(bool on);
// The calls recorded since recording started, in their order.
QRORB_API std::vector<UserLibraryCall> user_library_calls();

}  // namespace qrorb::host
