// The stream-class change's residuals (KAV_CLCHNGRES) and their derivative twin
// (G_KAV_CLCHNGRES), one template body for both.
//
// The property call of an unmatched substream writes its result records into PROPREC; its
// fugacity coefficients and K-values (one per component) go to a slice of the host's work array,
// so that they never overwrite PROPREC's enthalpy and volume words or run past the record,
// whatever the component count. The same holds for their derivatives in the twin.
#include <algorithm>
#include <cstring>

#include "framework/work_slice.h"
#include "models/streams/clchng_internal.h"
#include "models/streams/model_io.h"
#include "qrorb/clchng.h"
#include "qrorb/inquiries.h"

namespace qrorb::streams::clchng {
namespace {

struct Call {
  const qr_int* opt;
  qr_int nssin, ssrecin;
  const qr_int* ncompin;
  const qr_int* idsin;
  qr_int ldcin;
  qr_int nssout, ssrecout;
  const qr_int* ncompout;
  const qr_int* idsout;
  qr_int ldcout;
  qr_int* thermo_opt;
  qr_int phase;
};

bool substream_is_mixed(qr_int ssrec, qr_int k) {
  char name[8];
  KAV_INQ_SSNAME(&ssrec, &k, name, sizeof name);
  return std::memcmp(name, "MIXED   ", 8) == 0;
}

// Room for the fugacity coefficients of both records and the K-values of n components: three
// arrays of n values, and in the twin n derivative columns of the active width after them, taken
// from the host's work array for the one property call.
qr_int twin_width() { return std::max<qr_int>(ad::width(), 1); }
qr_int scratch_words(const PlainIo&, qr_int n) { return 3 * std::max<qr_int>(n, 1); }
qr_int scratch_words(const TwinIo&, qr_int n) { return 3 * std::max<qr_int>(n, 1) * (1 + twin_width()); }

// Points the fugacity and K-value slots of the property work space at the scratch.
void use_scratch(PlainIo& io, qr_int n, double* s) {
  const qr_int m = std::max<qr_int>(n, 1);
  io.w.phi[kLiquid] = s;
  io.w.phi[kVapour] = s + m;
  io.w.kval = s + 2 * m;
}
void use_scratch(TwinIo& io, qr_int n, double* s) {
  const qr_int m = std::max<qr_int>(n, 1), ld = twin_width();
  double* d = s + 3 * m;
  io.w.phi[kLiquid] = ActiveOut{s, d, ld};
  io.w.phi[kVapour] = ActiveOut{s + m, d + m * ld, ld};
  io.w.kval = ActiveOut{s + 2 * m, d + 2 * m * ld, ld};
}

template <class Io>
void clchng_rows(Io& io, const Call& c) {
  using T = typename Io::T;
  qr_int row = 0;
  Rows<Io> rows{io, row};
  const qr_int flowonly = c.opt[CLCHNG_OPT_FLOWONLY];
  if (flowonly != 0) {
    rows.next(c.opt[CLCHNG_OPT_SIGN] == flowonly ? io.at(1) - io.at(2) : io.at(1) + io.at(2));
    return;
  }
  const qr_int* w = CLCHNG_IDX;
  qr_int next = 0;
  KAV_CLCHNGIDX(&next, &c.nssin, &c.ssrecin, c.ncompin, &c.nssout, &c.ssrecout, c.ncompout);
  auto v = [&](int word) { return io.at(w[word]); };
  for (qr_int j = 1; j <= c.nssout; ++j) {
    qr_int i = 0;
    KAV_CLCHNGIDX1(&i, &c.nssin, &c.ssrecin, c.ncompin, &j, nullptr, &c.ssrecout, c.ncompout);
    const qr_int n = c.ncompout[j - 1];
    const qr_int* out_ids = c.idsout + (j - 1) * c.ldcout;
    if (i == 0) {
      const qr_int code = substream_is_mixed(c.ssrecout, j) ? c.phase : -4;
      // Errors of this call are not counted: no argument carries a counter. Without room in the
      // work array (its allocator boxes that) the properties read as 0.
      qr_int ierr = 0;
      const framework::RealSlice scratch(scratch_words(io, n));
      T h = 0.0, mv = 0.0;
      if (scratch.data() != nullptr) {
        use_scratch(io, n, scratch.data());
        io.thermo(c.thermo_opt, code, n, out_ids, w[CLCHNG_IDX_OUT_COMP], w[CLCHNG_IDX_OUT_TEMP],
                  w[CLCHNG_IDX_OUT_PRES], ierr);
        h = io.rec(kLiquid, 3), mv = io.rec(kLiquid, 2);
      }
      rows.next(v(CLCHNG_IDX_OUT_MOLE));
      rows.next(v(CLCHNG_IDX_OUT_TEMP) - v(CLCHNG_IDX_IN_TEMP));
      rows.next(v(CLCHNG_IDX_OUT_PRES) - v(CLCHNG_IDX_IN_PRES));
      rows.next(v(CLCHNG_IDX_OUT_ENTH) - h);
      rows.next(v(CLCHNG_IDX_OUT_MVOL) - mv);
      for (qr_int l = 1; l <= n; ++l)
        rows.next(io.at(w[CLCHNG_IDX_OUT_COMP] + l - 1) - 1.0 / static_cast<double>(n));
      continue;
    }
    for (int k = 0; k < 5; ++k) rows.next(v(CLCHNG_IDX_OUT_MOLE + k) - v(CLCHNG_IDX_IN_MOLE + k));
    const qr_int* in_ids = c.idsin + (i - 1) * c.ldcin;
    for (qr_int l = 1; l <= n; ++l) {
      T sum = 0.0;
      for (qr_int m = 1; m <= c.ncompin[i - 1]; ++m)
        if (in_ids[m - 1] == out_ids[l - 1]) sum = sum + io.at(w[CLCHNG_IDX_IN_COMP] + m - 1);
      rows.next(io.at(w[CLCHNG_IDX_OUT_COMP] + l - 1) - sum);
    }
  }
}

}  // namespace
}  // namespace qrorb::streams::clchng

using namespace qrorb;
using namespace qrorb::streams;

extern "C" QRORB_API void KAV_CLCHNGRES(const double* x, double* f, const qr_int* clchng_opt, const qr_int* nssin,
                                        const qr_int* ssrecin, const qr_int* ncompin, const qr_int* idsin,
                                        const qr_int* ldcin, const qr_int* nssout, const qr_int* ssrecout,
                                        const qr_int* ncompout, const qr_int* idsout, const qr_int* ldcout,
                                        qr_int* thermo_opt, const qr_int* phase, const qr_int*, double* proprec) {
  const clchng::Call c{clchng_opt, *nssin,  *ssrecin, ncompin, idsin,      *ldcin,    *nssout,
                       *ssrecout,  ncompout, idsout,   *ldcout, thermo_opt, *phase};
  static double dslot = 0.0;
  PlainIo io;
  io.x = x;
  io.f = f;
  io.w.rec[kLiquid] = io.w.rec[kVapour] = proprec;
  io.w.dslot = &dslot;
  clchng::clchng_rows(io, c);
}

extern "C" void G_KAV_CLCHNGRES(const qr_int* g_p, const double* x, const double* g_x, const qr_int* ldg_x,
                                double* f, double* g_f, const qr_int* ldg_f, const qr_int* clchng_opt,
                                const qr_int* nssin, const qr_int* ssrecin, const qr_int* ncompin,
                                const qr_int* idsin, const qr_int* ldcin, const qr_int* nssout,
                                const qr_int* ssrecout, const qr_int* ncompout, const qr_int* idsout,
                                const qr_int* ldcout, qr_int* thermo_opt, const qr_int* phase, const qr_int*,
                                double* proprec, double* g_proprec, const qr_int* ldg_proprec) {
  twin::run(*g_p, [&] {
    const clchng::Call c{clchng_opt, *nssin,  *ssrecin, ncompin, idsin,      *ldcin,    *nssout,
                         *ssrecout,  ncompout, idsout,   *ldcout, thermo_opt, *phase};
    static double dslot = 0.0;
    TwinIo io;
    io.x = Active{x, g_x, *ldg_x};
    io.f = ActiveOut{f, g_f, *ldg_f};
    io.w.rec[kLiquid] = io.w.rec[kVapour] = ActiveOut{proprec, g_proprec, *ldg_proprec};
    io.w.dslot = &dslot;
    clchng::clchng_rows(io, c);
  });
}
