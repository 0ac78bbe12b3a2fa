// The property option-set store.
#include <cstring>

#include "framework/host_view.h"
#include "framework/saved_state.h"
#include "qrorb/optionsets.h"
#include "qrorb/props.h"
#include "qrorb/wksmgr.h"

extern "C" {
QRORB_API orb_virex ORB_VIREX;

namespace {
const qrorb::saved::OnReset g_virex_reset([] { ORB_VIREX = {}; });
}  // namespace
QRORB_API int64_t ORB_ATHEXT[4];
QRORB_API int64_t ORB_ATHIXT[12];
}

namespace qrorb::startup {

namespace {

constexpr std::size_t kDescWords = 6;
constexpr std::size_t kDescBytes = kDescWords * sizeof(int64_t);

void reset_store() {
  ORB_VIREX.NSET = 1;
  std::memcpy(ORB_VIREX.OPSET[0], ORB_VIREX.DEFSET, kDescBytes);
  std::memset(ORB_VIREX.OPSET[1], 0, kDescBytes);
  ORB_VIREX.PLEXOFF = 0;
}

}  // namespace

}  // namespace qrorb::startup

using qrorb::startup::kDescBytes;
using qrorb::startup::kDescWords;

extern "C" {

QRORB_API void ORB_RESET_VIREX(void) { qrorb::startup::reset_store(); }

QRORB_API void ORB_INIT_VIREX(void) {
  std::memset(ORB_VIREX.DEFSET, 0, kDescBytes);
  TFMAIN_GET_GLOBAL_OPST(ORB_VIREX.DEFSET);
  qrorb::startup::reset_store();
}

QRORB_API void ORB_SET_VIREX(const qr_int* n, const qr_int* descs) {
  if (n == nullptr || (*n != 1 && *n != 2) || descs == nullptr) return qrorb::startup::reset_store();
  ORB_VIREX.NSET = *n;
  std::memcpy(ORB_VIREX.OPSET[0], descs, static_cast<std::size_t>(*n) * kDescBytes);
  ORB_VIREX.PLEXOFF = 0;
}

QRORB_API void ORB_SET_VIREXN(const qr_int* n, const qr_int* desc) {
  if (n == nullptr || (*n != 1 && *n != 2) || desc == nullptr) return qrorb::startup::reset_store();
  ORB_VIREX.NSET = *n;
  std::memcpy(ORB_VIREX.OPSET[*n - 1], desc, kDescBytes);
}

QRORB_API void ORB_SET_VIREX_PLEX(const qr_int* n, const qr_int* offset) {
  if (n == nullptr || *n <= 0 || offset == nullptr) return qrorb::startup::reset_store();
  ORB_VIREX.NSET = *n;
  ORB_VIREX.PLEXOFF = *offset;
}

QRORB_API void ORB_GET_VIREX(const qr_int* k, qr_int* desc) {
  if (desc == nullptr) return;
  const int64_t set = k == nullptr || *k < 2 ? 1 : *k;
  const int64_t p = ORB_VIREX.PLEXOFF;
  if (p != 0) {
    // Descriptor k of the host's table: words p + 6 (k - 1) .. + 5, inside the work array only.
    const int64_t words = static_cast<int64_t>(kDescWords);
    const bool inside = p > 0 && set <= (QRORB_PLEX_WORDS - p + 1) / words;  // no overflow forming the first word
    if (inside && qrorb::hostview::in_plex(p + words * (set - 1), words)) {
      const int64_t first = p + words * (set - 1);
      for (std::size_t w = 0; w < kDescWords; ++w)
        desc[w] = qrorb::hostview::plex_int(first + static_cast<int64_t>(w));
    } else {
      std::memset(desc, 0, kDescBytes);
    }
    return;
  }
  if (set <= 2)
    std::memcpy(desc, ORB_VIREX.OPSET[set - 1], kDescBytes);
  else
    std::memset(desc, 0, kDescBytes);
}

}  // extern "C"
