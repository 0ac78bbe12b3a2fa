// Stream-structure inquiries answered from the stream-class records of WKS_PLEX: record at S,
// word S the substream count, words S+1.. the indices, then two name words per substream.
#include <cstdint>
#include <cstring>

#include "qrorb/hub.h"
#include "qrorb/wksmgr.h"

namespace {

std::int64_t word(qr_int pos) { return WKS_PLEX[pos - 1].i; }

std::int64_t blank_padded(const char* text) {
  char bytes[8];
  std::memset(bytes, ' ', sizeof bytes);
  std::memcpy(bytes, text, std::strlen(text));
  std::int64_t w;
  std::memcpy(&w, bytes, sizeof w);
  return w;
}

// A record position inside the work array whose count is a usable phase count, else 0.
qr_int phase_count(qr_int h) {
  if (h == 0) return 1;
  if (h < 1 || h > QRORB_PLEX_WORDS) return 0;
  const std::int64_t n = word(h);
  return n >= 0 && h + 3 * n <= QRORB_PLEX_WORDS ? n : 0;
}

bool is_phase(qr_int h, qr_int j) { return j >= 1 && j <= phase_count(h); }

}  // namespace

extern "C" {

QRORB_API qr_int HUB_NPHASE(const qr_int* h) { return phase_count(*h); }

QRORB_API qr_int HUB_LPHASE(const qr_int* h, const qr_int* j) {
  if (!is_phase(*h, *j)) return -1;
  return (*j - 1) * (WKS_NCOMP[WKS_NCOMP_COMPONENTS] + 9);
}

QRORB_API qr_int HUB_IPTYPE(const qr_int* h, const qr_int* j) {
  if (!is_phase(*h, *j)) return 0;
  return *h == 0 ? 1 : word(*h + *j);
}

QRORB_API void HUB_PID(const qr_int* h, const qr_int* j, int64_t* id) {
  if (!is_phase(*h, *j)) {
    id[0] = id[1] = blank_padded("");
  } else if (*h == 0) {
    id[0] = blank_padded("MIXE");
    id[1] = blank_padded("D");
  } else {
    const std::int64_t nss = word(*h);
    id[0] = word(*h + nss + 2 * *j - 1);
    id[1] = word(*h + nss + 2 * *j);
  }
}

}  // extern "C"
