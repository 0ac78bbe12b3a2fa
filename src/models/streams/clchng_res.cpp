// The stream-class change's residuals (KAV_CLCHNGRES) and their derivative twin
// (G_KAV_CLCHNGRES), one template body for both.
//
// The property call of an unmatched substream writes the result record its phase code fills (the
// one the rows read) into PROPREC; the other record, its fugacity coefficients and K-values (one
// per component) go to a slice of the host's work array, so that nothing overwrites PROPREC's
// enthalpy and volume words or runs past the record, whatever the component count, and a code
// that fills both records (0) does not write two into one. The same holds for their derivatives
// in the twin.
#include <algorithm>

#include "framework/work_slice.h"
#include "models/common/model_io.h"
#include "models/common/substreams.h"
#include "models/streams/clchng_internal.h"
#include "qrorb/clchng.h"
#include "qrorb/inquiries.h"
#include "qrorb/thermo.h"
#include "thermo/property_io.h"

namespace qrorb::streams::clchng {
namespace {

// Words of the scratch a property call of n components takes: the fugacity coefficients of both
// records and the K-values, then the record the rows do not read.
qr_int scratch_words(qr_int n) { return 3 * std::max<qr_int>(n, 1) + KAV_THERMO_RES_WORDS; }

// The property work space of one call at phase code `code`: PROPREC for the record that code
// fills, the rest in the scratch s, and a derivative slot nothing reads.
template <class Io>
Work<Io> work_for(const typename Io::Out& proprec, const typename Io::Out& s, qr_int n, qr_int code) {
  static double dslot = 0.0;
  const qr_int m = std::max<qr_int>(n, 1);
  const int read = thermo::filled_record(code);
  Work<Io> w;
  w.rec[read] = proprec;
  w.rec[read == kLiquid ? kVapour : kLiquid] = io::from(s, 3 * m + 1);
  w.phi[kLiquid] = s;
  w.phi[kVapour] = io::from(s, m + 1);
  w.kval = io::from(s, 2 * m + 1);
  w.dslot = &dslot;
  return w;
}

template <class Io>
void clchng_rows(const Io& io, const typename Io::Out& proprec, const Call& c) {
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
      const qr_int code = models::substream_phase(c.ssrecout, j, c.phase);
      // The call's errors count where there is a counter (the Jacobian's). Without room in the
      // work array (its allocator boxes that) the properties read as 0.
      qr_int ierr = 0;
      io::Scratch scratch;
      const typename Io::Out s = scratch.take(io, scratch_words(n));
      T h = 0.0, mv = 0.0;
      if (scratch.ok()) {
        property_call(io, work_for<Io>(proprec, s, n, code), c.thermo_opt, code, n, out_ids, w[CLCHNG_IDX_OUT_COMP],
                      w[CLCHNG_IDX_OUT_TEMP], w[CLCHNG_IDX_OUT_PRES], ierr);
        h = io::word(proprec, 3), mv = io::word(proprec, 2);
      }
      if (c.ierr != nullptr) *c.ierr += ierr;
      rows.next(v(CLCHNG_IDX_OUT_MOLE));
      rows.next(v(CLCHNG_IDX_OUT_TEMP) - v(CLCHNG_IDX_IN_TEMP));
      rows.next(v(CLCHNG_IDX_OUT_PRES) - v(CLCHNG_IDX_IN_PRES));
      rows.next(v(CLCHNG_IDX_OUT_ENTH) - h);
      rows.next(v(CLCHNG_IDX_OUT_MVOL) - mv);
      for (qr_int l = 1; l <= n; ++l) rows.next(io.at(w[CLCHNG_IDX_OUT_COMP] + l - 1) - 1.0 / static_cast<double>(n));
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

void residuals(const io::Plain& io, double* proprec, const Call& c) { clchng_rows(io, proprec, c); }
void residuals(const io::Twin& io, const io::ActiveOut& proprec, const Call& c) { clchng_rows(io, proprec, c); }

}  // namespace qrorb::streams::clchng

using namespace qrorb;
using namespace qrorb::streams;

extern "C" QRORB_API void KAV_CLCHNGRES(const double* x, double* f, const qr_int* clchng_opt, const qr_int* nssin,
                                        const qr_int* ssrecin, const qr_int* ncompin, const qr_int* idsin,
                                        const qr_int* ldcin, const qr_int* nssout, const qr_int* ssrecout,
                                        const qr_int* ncompout, const qr_int* idsout, const qr_int* ldcout,
                                        qr_int* thermo_opt, const qr_int* phase, const qr_int*, double* proprec) {
  clchng::residuals(io::Plain{x, f}, proprec, clchng::call_of(QRORB_CLCHNG_CALL_ARGS));
}

extern "C" void G_KAV_CLCHNGRES(const qr_int* g_p, const double* x, const double* g_x, const qr_int* ldg_x, double* f,
                                double* g_f, const qr_int* ldg_f, const qr_int* clchng_opt, const qr_int* nssin,
                                const qr_int* ssrecin, const qr_int* ncompin, const qr_int* idsin,
                                const qr_int* ldcin, const qr_int* nssout, const qr_int* ssrecout,
                                const qr_int* ncompout, const qr_int* idsout, const qr_int* ldcout,
                                qr_int* thermo_opt, const qr_int* phase, const qr_int*, double* proprec,
                                double* g_proprec, const qr_int* ldg_proprec) {
  twin::run(*g_p, [&] {
    clchng::residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, {proprec, g_proprec, *ldg_proprec},
                      clchng::call_of(QRORB_CLCHNG_CALL_ARGS));
  });
}
