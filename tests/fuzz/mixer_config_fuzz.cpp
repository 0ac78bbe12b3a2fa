// The stream mixer's configuration reader over arbitrary files.
// Invariants: nothing is written outside the tables (guard words around every output array
// keep their values), every stored count lies within 0..LDC and every stored index is 0 or a
// loaded component, the sizes are non-negative, and a file read without a counted error writes
// no ERROR box.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "qrorb/host_components.hpp"
#include "qrorb/mixer.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"

using namespace qrorb::fuzz;

namespace {

constexpr qr_int kMaxin = 4, kLdc = 5, kNopt = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quiet_host();
  stream_model_host();
  InputFile input(data, size, "CFG");
  FUZZ_CHECK(input.open);
  Guarded ids(2 * kLdc * (kMaxin + 1)), ncomp(2 * (kMaxin + 1)), idsdef(kLdc), gen(kNopt), topt(KAV_THERMO_OPT_WORDS);
  char descr[40 + 1], cnames[12 * kLdc + 1], kvl[40 + 1], rptfmt[8 + 1];
  descr[40] = cnames[12 * kLdc] = kvl[40] = rptfmt[8] = '#';
  qr_int nin = 0, ncdef = 0, hbal = 0, phase = 0, nfw = 0, massunit = 0, volunit = 0, compact = 0, nvar = 0, neq = 0,
         nnz = 0, ierr = 0;
  qr_logical wsol = 0, extflash = 0;
  double massfac = 0, volfac = 0, dutyfac = 0;
  const qr_int ldc = kLdc, maxin = kMaxin, ntopt = KAV_THERMO_OPT_WORDS, nopt = kNopt, extra = 0, msg = kMessageUnit;
  try {
    KAV_MIXERCFG(input.directory.data(), input.stem.data(), descr, &nin, cnames, &ncdef, idsdef.data(), &ldc,
                 ids.data(), ncomp.data(), &maxin, &hbal, topt.data(), &ntopt, &phase, &nfw, &wsol, &extflash, kvl,
                 rptfmt, &massunit, &volunit, &massfac, &volfac, &dutyfac, gen.data(), &nopt, &compact, &nvar, &neq,
                 &nnz, &extra, &msg, &ierr, static_cast<qr_len>(input.directory.size()),
                 static_cast<qr_len>(input.stem.size()), 40, 12, 40, 8);
  } catch (const qrorb::host::RunStopped&) {
    FUZZ_CHECK(false);
  }
  FUZZ_CHECK(descr[40] == '#' && cnames[12 * kLdc] == '#' && kvl[40] == '#' && rptfmt[8] == '#');
  for (const Guarded* g : {&ids, &ncomp, &idsdef, &gen, &topt}) FUZZ_CHECK(g->intact());
  for (qr_int j = 0; j <= kMaxin; ++j) {
    const qr_int n = ncomp.data()[2 * j];
    FUZZ_CHECK(n >= 0 && n <= kLdc);
    for (qr_int m = 0; m < kLdc; ++m) {
      const qr_int id = ids.data()[2 * kLdc * j + m];
      FUZZ_CHECK(id >= 0 && id <= 4);
    }
  }
  FUZZ_CHECK(ierr >= 0);
  FUZZ_CHECK(nvar >= 0 && neq >= 0 && nnz >= 0);
  if (ierr == 0) FUZZ_CHECK(error_boxes() == 0);
  return 0;
}
