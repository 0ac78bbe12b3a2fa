// The shared work array, the host records and record handles.
#include <cstring>
#include <map>

#include "qrorb/host_records.hpp"
#include "qrorb/host_user_routines.hpp"
#include "qrorb/wksmgr.h"

extern "C" {
QRORB_API qr_word WKS_PLEX[QRORB_PLEX_WORDS];
QRORB_API double WKS_RGLOB[64] = {1.0e35, QRORB_RGLOB_SMALLEST_SUM};
QRORB_API int64_t WKS_NCOMP[64];
QRORB_API int64_t WKS_IPOFF1[1024];
QRORB_API int64_t WKS_PPRIV[64];
QRORB_API int64_t WKS_PPCTBL[64];
QRORB_API int64_t WKS_BK10[64];
QRORB_API int64_t WKS_DBGOUT[64];
}

namespace {

struct Handles {
  std::map<std::int64_t, std::int64_t> integer, real;
  std::int64_t next_free = 1;
};

Handles& handles() {
  static Handles h;
  return h;
}

std::int64_t lookup(const std::map<std::int64_t, std::int64_t>& m, const qr_int* handle) {
  if (handle == nullptr) return 0;
  const auto it = m.find(*handle);
  return it == m.end() ? 0 : it->second;
}

}  // namespace

extern "C" {
QRORB_API qr_int WKS_LOCATI(const qr_int* handle) { return lookup(handles().integer, handle); }
QRORB_API qr_int WKS_LOCATR(const qr_int* handle) { return lookup(handles().real, handle); }
}

namespace qrorb::host {

std::int64_t plex_reserve(std::int64_t n) {
  auto& h = handles();
  if (n < 0 || h.next_free + n - 1 > kHostPlexWords) return 0;
  const std::int64_t pos = h.next_free;
  if (n > 0) std::memset(&WKS_PLEX[pos - 1], 0, static_cast<std::size_t>(n) * sizeof(qr_word));
  h.next_free += n;
  return pos;
}

void set_integer_record(std::int64_t handle, std::int64_t position) { handles().integer[handle] = position; }
void set_real_record(std::int64_t handle, std::int64_t position) { handles().real[handle] = position; }

void set_smallest_positive_sum(double floor) { WKS_RGLOB[1] = floor; }

void reset_plex() {
  reset_slices();
  clear_user_routines();
  handles() = Handles{};
  std::memset(WKS_PLEX, 0, sizeof WKS_PLEX);
  std::memset(WKS_RGLOB, 0, sizeof WKS_RGLOB);
  WKS_RGLOB[0] = 1.0e35;
  WKS_RGLOB[1] = QRORB_RGLOB_SMALLEST_SUM;
  for (auto* rec : {WKS_NCOMP, WKS_PPRIV, WKS_PPCTBL, WKS_BK10, WKS_DBGOUT})
    std::memset(rec, 0, 64 * sizeof(int64_t));
  std::memset(WKS_IPOFF1, 0, sizeof WKS_IPOFF1);
}

}  // namespace qrorb::host
