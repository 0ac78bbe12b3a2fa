// The stream specification's configuration reader over arbitrary files.
// Invariants: nothing is written outside the tables (guard words around every output array keep
// their values), the component count lies within 0..LDC and every stored index is 0 or a loaded
// component, the composition code is 1..12, the sizes come back only without a counted error and
// are then non-negative, a complete set of stream values holds finite normalised values, and a
// file read without a counted error writes no ERROR box.
#include <cmath>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "qrorb/host_components.hpp"
#include "qrorb/startup.h"
#include "qrorb/strm.h"
#include "qrorb/thermo.h"

using namespace qrorb::fuzz;

namespace {

constexpr qr_int kLdc = 5, kNopt = 64;


// A real array with guard values on both sides.
struct GuardedReal {
  std::vector<double> v;
  explicit GuardedReal(std::size_t n) : v(n + 2, -7.25) {}
  double* data() { return v.data() + 1; }
  bool intact() const { return v.front() == -7.25 && v.back() == -7.25; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quiet_host();
  stream_model_host();
  InputFile input(data, size, "CFG");
  FUZZ_CHECK(input.open);
  Guarded ids(kLdc), gen(kNopt), topt(KAV_THERMO_OPT_WORDS);
  GuardedReal cmw(kLdc), csg(kLdc), clmv(kLdc), comp(kLdc);
  char descr[40 + 1], cnames[12 * kLdc + 1], comptext[16 + 1], kvl[40 + 1], rptfmt[8 + 1];
  descr[40] = cnames[12 * kLdc] = comptext[16] = kvl[40] = rptfmt[8] = '#';
  qr_int ncomp = 0, phase = 0, nfw = 0, compunit = 0, massunit = 0, volunit = 0, passthru = 0, normalize = 0;
  qr_int nvar = -1, neq = -1, nnz = -1, basis = 0, ierr = 0;
  qr_logical wsol = 0, extflash = 0;
  double massfac = 0, volfac = 0, compfac = 0, flow = 0, temp = 0, pres = 0;
  const qr_int ldc = kLdc, ntopt = KAV_THERMO_OPT_WORDS, nopt = kNopt, extra = 0, msg = kMessageUnit;
  try {
    KAV_STRMCFG(input.directory.data(), input.stem.data(), descr, cnames, &ncomp, ids.data(), &ldc, &ntopt,
                topt.data(), &phase, &nfw, &wsol, &extflash, &compunit, comptext, &massunit, &volunit, &massfac,
                &volfac, &compfac, kvl, rptfmt, gen.data(), &nopt, &passthru, &normalize, cmw.data(), csg.data(),
                clmv.data(), &nvar, &neq, &nnz, &basis, &flow, &temp, &pres, comp.data(), &extra, &msg, &ierr,
                static_cast<qr_len>(input.directory.size()), static_cast<qr_len>(input.stem.size()), 40, 12, 16, 40,
                8);
  } catch (const qrorb::host::RunStopped&) {
    FUZZ_CHECK(false);
  }
  FUZZ_CHECK(descr[40] == '#' && cnames[12 * kLdc] == '#' && comptext[16] == '#' && kvl[40] == '#' &&
             rptfmt[8] == '#');
  for (const Guarded* g : {&ids, &gen, &topt}) FUZZ_CHECK(g->intact());
  for (const GuardedReal* g : {&cmw, &csg, &clmv, &comp}) FUZZ_CHECK(g->intact());
  FUZZ_CHECK(ncomp >= 0 && ncomp <= kLdc);
  for (qr_int m = 0; m < kLdc; ++m) FUZZ_CHECK(ids.data()[m] >= 0 && ids.data()[m] <= 4);
  FUZZ_CHECK(compunit >= 1 && compunit <= 12);
  FUZZ_CHECK(ierr >= 0);
  if (ierr != 0) {
    FUZZ_CHECK(nvar == -1 && neq == -1 && nnz == -1);
    return 0;
  }
  FUZZ_CHECK(error_boxes() == 0);
  FUZZ_CHECK(nvar >= 0 && neq >= 0 && nnz >= 0);
  if (basis != 0) {
    FUZZ_CHECK(basis >= 1 && basis <= 4);
    for (qr_int j = 0; j < ncomp; ++j) FUZZ_CHECK(std::isfinite(comp.data()[j]));
  }
  return 0;
}
