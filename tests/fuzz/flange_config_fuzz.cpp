// The flange's configuration reader over arbitrary files.
// Invariants: nothing is written outside the outputs (guard words around every output array keep
// their values), the count lies within 0..MAXNC and every stored index is 0 or a loaded
// component, the type is one of the four, a file read with a counted error returns no sizes, and
// one read without a counted error writes no ERROR box.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "qrorb/flange.h"
#include "qrorb/host_components.hpp"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"

using namespace qrorb::fuzz;

namespace {

constexpr qr_int kMaxnc = 5, kNopt = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quiet_host();
  stream_model_host();
  InputFile input(data, size, "CFG");
  FUZZ_CHECK(input.open);
  Guarded comps(kMaxnc), gen(kNopt), topt(KAV_THERMO_OPT_WORDS);
  char descr[40 + 1], cnames[12 * kMaxnc + 1], rptfmt[8 + 1];
  descr[40] = cnames[12 * kMaxnc] = rptfmt[8] = '#';
  qr_int nc = 0, phase = 0, nfw = 0, massunit = 0, volunit = 0, fltype = 0, nvar = -1, neq = -1, nnz = -1, ierr = 0;
  qr_logical wsol = 0, extflash = 0;
  double massfac = 0, volfac = 0;
  const qr_int maxnc = kMaxnc, ntopt = KAV_THERMO_OPT_WORDS, nopt = kNopt, extra = 0, msg = kMessageUnit;
  try {
    KAV_FLNGCFG(input.directory.data(), input.stem.data(), descr, cnames, &nc, comps.data(), &maxnc, &ntopt,
                topt.data(), &phase, &nfw, &wsol, &extflash, &massunit, &volunit, &massfac, &volfac, &fltype, rptfmt,
                gen.data(), &nopt, &nvar, &neq, &nnz, &extra, &msg, &ierr, static_cast<qr_len>(input.directory.size()),
                static_cast<qr_len>(input.stem.size()), 40, 12, 8);
  } catch (const qrorb::host::RunStopped&) {
    FUZZ_CHECK(false);
  }
  FUZZ_CHECK(descr[40] == '#' && cnames[12 * kMaxnc] == '#' && rptfmt[8] == '#');
  for (const Guarded* g : {&comps, &gen, &topt}) FUZZ_CHECK(g->intact());
  FUZZ_CHECK(nc >= 0 && nc <= kMaxnc);
  for (qr_int m = 0; m < kMaxnc; ++m) FUZZ_CHECK(comps.data()[m] >= 0 && comps.data()[m] <= 4);
  FUZZ_CHECK(fltype == 1 || fltype == -1 || fltype == 2 || fltype == -2);
  FUZZ_CHECK(ierr >= 0);
  if (ierr != 0) FUZZ_CHECK(nvar == -1 && neq == -1 && nnz == -1);
  if (ierr == 0) FUZZ_CHECK(nvar >= 0 && neq >= 0 && nnz >= 0 && error_boxes() == 0);
  return 0;
}
