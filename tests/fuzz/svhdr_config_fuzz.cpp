// The stream header's configuration reader (and its INLET/OUTLET statement reader) over
// arbitrary files.
// Invariants: nothing is written outside the tables (guard words around every output array and
// text keep their values), counts stay within 0..MAXSTR and component counts within 0..MAXNC,
// every stored index is 0 or a loaded component, NVAR >= 1 with one equation, and a file read
// without a counted error writes no ERROR box.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "qrorb/host_components.hpp"
#include "qrorb/startup.h"
#include "qrorb/stream_header.h"

using namespace qrorb::fuzz;

namespace {

constexpr qr_int kMaxstr = 3, kMaxnc = 4, kNopt = 64, kLoaded = 4;
constexpr qr_len kNameLen = 8;


// A text array of n elements of len characters followed by a guard character.
struct Texts {
  std::vector<char> v;
  Texts(qr_int n, qr_len len) : v(static_cast<std::size_t>(n * len + 1), ' ') { v.back() = '#'; }
  char* data() { return v.data(); }
  bool intact() const { return v.back() == '#'; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quiet_host();
  stream_model_host();
  InputFile input(data, size, "CFG");
  FUZZ_CHECK(input.open);
  Guarded comps(kMaxnc), in_nc(kMaxstr), out_nc(kMaxstr), in_comps(kMaxstr * kMaxnc), out_comps(kMaxstr * kMaxnc),
      gen(kNopt);
  Texts descr(1, 40), rptfmt(1, 8), cnames(kMaxnc, 12), names[6] = {{kMaxstr, kNameLen}, {kMaxstr, kNameLen},
                                                                      {kMaxstr, kNameLen}, {kMaxstr, kNameLen},
                                                                      {kMaxstr, kNameLen}, {kMaxstr, kNameLen}};
  qr_int nin_mat = 0, nout_mat = 0, nin_info = 0, nout_info = 0, nc = 0, stype = 0, nvar = 0, neq = 0, nnz = 0,
         ierr = 0;
  const qr_int maxstr = kMaxstr, maxnc = kMaxnc, nopt = kNopt, extra = 0, unused = 0, msg = kMessageUnit;
  try {
    KAV_SVHDRCFG(input.directory.data(), input.stem.data(), descr.data(), &maxstr, &unused, &nin_mat, &nout_mat,
                 &nin_info, &nout_info, names[0].data(), names[1].data(), names[2].data(), names[3].data(),
                 names[4].data(), names[5].data(), cnames.data(), &nc, comps.data(), &maxnc, in_nc.data(),
                 in_comps.data(), out_nc.data(), out_comps.data(), &stype, rptfmt.data(), gen.data(), &nopt, &nvar,
                 &neq, &nnz, &extra, &msg, &ierr, static_cast<qr_len>(input.directory.size()),
                 static_cast<qr_len>(input.stem.size()), 40, kNameLen, kNameLen, kNameLen, kNameLen, kNameLen,
                 kNameLen, 12, 8);
  } catch (const qrorb::host::RunStopped&) {
    FUZZ_CHECK(false);
  }
  FUZZ_CHECK(descr.intact() && rptfmt.intact() && cnames.intact());
  for (const Texts& t : names) FUZZ_CHECK(t.intact());
  for (const Guarded* g : {&comps, &in_nc, &out_nc, &in_comps, &out_comps, &gen}) FUZZ_CHECK(g->intact());
  for (qr_int n : {nin_mat, nout_mat, nin_info, nout_info}) FUZZ_CHECK(n >= 0 && n <= kMaxstr);
  FUZZ_CHECK(nc >= 0 && nc <= kMaxnc);
  for (qr_int i = 0; i < kMaxstr; ++i) {
    FUZZ_CHECK(in_nc.data()[i] >= 0 && in_nc.data()[i] <= kMaxnc);
    FUZZ_CHECK(out_nc.data()[i] >= 0 && out_nc.data()[i] <= kMaxnc);
  }
  for (qr_int i = 0; i < kMaxstr * kMaxnc; ++i) {
    FUZZ_CHECK(in_comps.data()[i] >= 0 && in_comps.data()[i] <= kLoaded);
    FUZZ_CHECK(out_comps.data()[i] >= 0 && out_comps.data()[i] <= kLoaded);
  }
  FUZZ_CHECK(stype == 1 || stype == -1);
  FUZZ_CHECK(ierr >= 0);
  FUZZ_CHECK(nvar >= 1 && neq == 1 && nnz == 1);
  if (ierr == 0) FUZZ_CHECK(error_boxes() == 0);
  return 0;
}
