// The shared work array, the host records and record handles.
#include <cstdint>
#include <cstring>
#include <map>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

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

// Zeroes the work array. A host resets it before every instance it sets up (a test program some
// thousands of times), and writing all 32 MB each time cost more than the set-up itself; the
// pages wholly inside the array are handed back to the kernel instead, which gives them back as
// zeros when next touched, so only the few pages a set-up uses are ever written again.
void zero_plex() {
  auto* const first = reinterpret_cast<unsigned char*>(WKS_PLEX);
  unsigned char* const end = first + sizeof WKS_PLEX;
#if defined(__linux__)
  const long page_size = sysconf(_SC_PAGESIZE);
  if (page_size > 0) {
    const auto page = static_cast<std::uintptr_t>(page_size);
    const std::uintptr_t lo = (reinterpret_cast<std::uintptr_t>(first) + page - 1) / page * page;
    const std::uintptr_t hi = reinterpret_cast<std::uintptr_t>(end) / page * page;
    if (lo < hi && madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_DONTNEED) == 0) {
      std::memset(first, 0, lo - reinterpret_cast<std::uintptr_t>(first));
      std::memset(reinterpret_cast<unsigned char*>(hi), 0, reinterpret_cast<std::uintptr_t>(end) - hi);
      return;
    }
  }
#endif
  std::memset(first, 0, static_cast<std::size_t>(end - first));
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
  zero_plex();
  std::memset(WKS_RGLOB, 0, sizeof WKS_RGLOB);
  WKS_RGLOB[0] = 1.0e35;
  WKS_RGLOB[1] = QRORB_RGLOB_SMALLEST_SUM;
  for (auto* rec : {WKS_NCOMP, WKS_PPRIV, WKS_PPCTBL, WKS_BK10, WKS_DBGOUT})
    std::memset(rec, 0, 64 * sizeof(int64_t));
  std::memset(WKS_IPOFF1, 0, sizeof WKS_IPOFF1);
}

}  // namespace qrorb::host
