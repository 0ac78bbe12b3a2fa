// The stream splitter's configuration reader over arbitrary files.
// Invariants: nothing is written outside the outputs (guard words around every output array keep
// their values, the outlet arrays included whatever OUTLET STREAMS says), the outlet count lies
// within the outlet arrays, every stored component index is 0 or a loaded component, the sizes
// are non-negative, and a file read without a counted error writes no ERROR box.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "qrorb/host_components.hpp"
#include "qrorb/split.h"
#include "qrorb/startup.h"

using namespace qrorb::fuzz;

namespace {

constexpr qr_int kMaxcomp = 5, kNopt = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quiet_host();
  stream_model_host();
  InputFile input(data, size, "CFG");
  FUZZ_CHECK(input.open);
  Guarded ids(kMaxcomp), ncomp(2), gen(kNopt), opt(5), code(SPLIT_MAXOUT), order(SPLIT_MAXOUT), key(SPLIT_MAXOUT),
      group(SPLIT_MAXOUT);
  char title[40 + 1], cname[12 * kMaxcomp + 1], rptfmt[8 + 1];
  title[40] = cname[12 * kMaxcomp] = rptfmt[8] = '#';
  qr_int nout = 0, massunit = 0, volunit = 0, nvar = 0, neq = 0, nnz = 0, ierr = 0;
  double massfac = 0, volfac = 0;
  const qr_int maxcomp = kMaxcomp, nopt = kNopt, msg = kMessageUnit;
  try {
    KAV_SPLITCFG(input.directory.data(), input.stem.data(), title, &nout, cname, ncomp.data(), ids.data(), &maxcomp,
                 &massunit, &volunit, &massfac, &volfac, rptfmt, gen.data(), &nopt, opt.data(), code.data(),
                 order.data(), key.data(), group.data(), &nvar, &neq, &nnz, nullptr, &msg, &ierr,
                 static_cast<qr_len>(input.directory.size()), static_cast<qr_len>(input.stem.size()), 40, 12, 8);
  } catch (const qrorb::host::RunStopped&) {
    FUZZ_CHECK(false);
  }
  FUZZ_CHECK(title[40] == '#' && cname[12 * kMaxcomp] == '#' && rptfmt[8] == '#');
  for (const Guarded* g : {&ids, &ncomp, &gen, &opt, &code, &order, &key, &group}) FUZZ_CHECK(g->intact());
  FUZZ_CHECK(nout <= SPLIT_MAXOUT);
  FUZZ_CHECK(ncomp.data()[0] >= 0 && ncomp.data()[0] <= kMaxcomp && ncomp.data()[1] == 0);
  for (qr_int m = 0; m < kMaxcomp; ++m) FUZZ_CHECK(ids.data()[m] >= 0 && ids.data()[m] <= 4);
  FUZZ_CHECK(ierr >= 0);
  FUZZ_CHECK(nvar >= 0 && neq >= 0 && nnz >= 0);
  if (ierr == 0) FUZZ_CHECK(error_boxes() == 0);
  return 0;
}
