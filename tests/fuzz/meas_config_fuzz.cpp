// The measurement model's configuration reader (KAV_MEASCFG) on any file, in two pools: one with
// room and one nearly full. Every output array and text table has guard words on both sides.
// Invariants: no sanitizer report and no stop; the guards intact; the pool never overdrawn
// (U <= P, and U grows by exactly NM when the reading counts no error); then, without an error,
// NM within the capacity and the sizes those of KAV_MEASNMZ on what the reader returned. Then
// the same file through the instance's chain (sizes, positions, residuals, report).
#include <string>
#include <vector>

#include "model_chain.h"
#include "qrorb/measurement.h"

namespace {

using qrorb::fuzz::Guarded;

constexpr qr_len kUnit = 16, kDescr = 24, kTag = 12, kTitle = 40, kFormat = 8;

// A real array with guards on both sides.
struct GuardedReals {
  static constexpr double kSentinel = -7.75e33;
  std::vector<double> v;
  explicit GuardedReals(qr_int n) : v(static_cast<std::size_t>(n + 6), kSentinel) {}
  double* data() { return v.data() + 3; }
  bool intact() const {
    for (std::size_t i = 0; i < 3; ++i)
      if (v[i] != kSentinel || v[v.size() - 1 - i] != kSentinel) return false;
    return true;
  }
};

// A text table of n entries with guard characters on both sides.
struct GuardedText {
  std::string s;
  GuardedText(qr_int n, qr_len len) : s("@@@" + std::string(static_cast<std::size_t>(n * len), ' ') + "@@@") {}
  char* data() { return s.data() + 3; }
  bool intact() const { return s.substr(0, 3) == "@@@" && s.substr(s.size() - 3) == "@@@"; }
};

void read_in_pool(const qrorb::fuzz::InputFile& input, qr_int pool, qr_int used_before) {
  const qr_int capacity = pool - used_before;
  Guarded pidx(capacity), midx(capacity), we(capacity), gen(64);
  GuardedReals a(capacity), b(capacity);
  GuardedText punit(capacity, kUnit), munit(capacity, kUnit), descr(capacity, kDescr), tags(capacity, kTag),
      title(1, kTitle), format(1, kFormat);
  qr_int used = used_before, nm = 0, ns = 0, mp = 0, pc = 0, nvar = -1, neq = -1, nnz = -1, ierr = 0;
  const qr_int nopt = 64, extra = 0, unit = qrorb::fuzz::kMessageUnit;
  KAV_MEASCFG(input.directory.data(), input.stem.data(), title.data(), &pool, &used, &nm, &ns, punit.data(),
              munit.data(), pidx.data(), midx.data(), a.data(), b.data(), descr.data(), tags.data(), &mp, &pc,
              we.data(), format.data(), gen.data(), &nopt, &nvar, &neq, &nnz, &extra, &unit, &ierr,
              static_cast<qr_len>(input.directory.size()), static_cast<qr_len>(input.stem.size()), kTitle, kUnit,
              kUnit, kDescr, kTag, kFormat);
  FUZZ_CHECK(pidx.intact() && midx.intact() && we.intact() && gen.intact() && a.intact() && b.intact());
  FUZZ_CHECK(punit.intact() && munit.intact() && descr.intact() && tags.intact() && title.intact() &&
             format.intact());
  FUZZ_CHECK(used >= used_before && used <= pool);
  if (ierr != 0) return;
  // An instance takes a slot for every measurement and data source, the entries its text tables use.
  FUZZ_CHECK(nm <= capacity && used == used_before + (nm > 0 ? nm * ns : 0));
  FUZZ_CHECK(ns < 2 || nm * ns <= capacity);
  qr_int v = 0, e = 0, z = 0;
  KAV_MEASNMZ(&nm, &ns, &mp, &pc, we.data(), &v, &e, &z);
  FUZZ_CHECK(v == nvar && e == neq && z == nnz);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrorb::fuzz::quiet_host();
  qrorb::fuzz::stream_model_host();
  {
    const qrorb::fuzz::InputFile input(data, size, "CFG", false);
    read_in_pool(input, 24, 0);
    read_in_pool(input, 24, 17);
  }
  qrorb::fuzz::model_chain("MEAS", data, size, {"POOL=24", "USED=2"});
  return 0;
}
