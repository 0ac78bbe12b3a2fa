// The stream-class change's sizes (KAV_CLCHNGNMZ) and positions (KAV_CLCHNGIDX, KAV_CLCHNGIDX1,
// record CLCHNG_IDX).
#include <cstring>

#include "models/common/substreams.h"
#include "models/streams/clchng_internal.h"
#include "qrorb/clchng.h"
#include "qrorb/inquiries.h"

// One record serves both routines below: KAV_CLCHNGIDX writes the words of the first inlet and
// outlet substreams, KAV_CLCHNGIDX1 derives those of one pair from them. Each call overwrites the
// last, so a reader takes its positions before the next call.
QRORB_API qr_int CLCHNG_IDX[CLCHNG_IDX_WORDS] = {};

namespace qrorb::streams::clchng {

qr_int matching_substream(qr_int nssin, qr_int ssrecin, qr_int ssrecout, qr_int j) {
  char out[8], in[8];
  KAV_INQ_SSNAME(&ssrecout, &j, out, sizeof out);
  for (qr_int i = 1; i <= nssin; ++i) {
    KAV_INQ_SSNAME(&ssrecin, &i, in, sizeof in);
    // Names compare over the full 8 characters and no terminator is needed. The place returned
    // counts from 1, which leaves 0 free for no match.
    if (std::memcmp(in, out, sizeof in) == 0) return i;
  }
  return 0;
}

}  // namespace qrorb::streams::clchng

using namespace qrorb::streams::clchng;

// The match counted here is the one the residuals use (the first namesake), so the nonzeros
// promised are those written.
extern "C" QRORB_API void KAV_CLCHNGNMZ(const qr_int* clchng_opt, const qr_int* nssin, const qr_int* ssrecin,
                                        const qr_int* ncompin, const qr_int* idsin, const qr_int* ldcin,
                                        const qr_int* nssout, const qr_int* ssrecout, const qr_int* ncompout,
                                        const qr_int* idsout, const qr_int* ldcout, qr_int* nvar, qr_int* neq,
                                        qr_int* nnz) {
  // The short form's single row reads X(1) and X(2) alone, so it returns before the component
  // counts are touched.
  if (clchng_opt[CLCHNG_OPT_FLOWONLY] != 0) {
    *nvar = 2, *neq = 1, *nnz = 2;
    return;
  }
  const qr_int lin = qrorb::models::stream_length(*nssin, ncompin, 0),
               lout = qrorb::models::stream_length(*nssout, ncompout, 0);
  *nvar = lin + lout;
  *neq = lout;
  qr_int z = 0;
  for (qr_int j = 1; j <= *nssout; ++j) {
    const qr_int n = ncompout[j - 1], i = matching_substream(*nssin, *ssrecin, *ssrecout, j);
    if (i == 0) {
      // Unmatched: 1 for the flow row, 2 each for temperature and pressure, 3 + n each for
      // enthalpy and molar volume (own value, temperature, pressure, n fractions), 1 for each of n
      // fraction rows. With n = 3 that is 20.
      z += 11 + 3 * n;
      continue;
    }
    // Matched: five rows of two values, then each outlet fraction. The loop adds every inlet
    // fraction with the same identifier, repeats included, as the residual's sum does.
    z += 10 + n;
    const qr_int* out = idsout + (j - 1) * *ldcout;
    const qr_int* in = idsin + (i - 1) * *ldcin;
    for (qr_int l = 0; l < n; ++l)
      for (qr_int m = 0; m < ncompin[i - 1]; ++m) z += in[m] == out[l] ? 1 : 0;
  }
  *nnz = z;
}

extern "C" QRORB_API void KAV_CLCHNGIDX(qr_int* next, const qr_int* nssin, const qr_int*, const qr_int* ncompin,
                                        const qr_int* nssout, const qr_int*, const qr_int* ncompout) {
  qr_int* w = CLCHNG_IDX;
  qr_int p = *next;
  // Positions count from 1 and *next is the last one already taken. With *next = 0 the inlet's
  // words are 1 to 6, the sixth being its first mole fraction.
  for (int k = 0; k < 6; ++k) w[CLCHNG_IDX_IN1_MOLE + k] = p + 1 + k;
  p += qrorb::models::stream_length(*nssin, ncompin, 0);
  for (int k = 0; k < 6; ++k) w[CLCHNG_IDX_OUT1_MOLE + k] = p + 1 + k;
  p += qrorb::models::stream_length(*nssout, ncompout, 0);
  *next = p;
}

extern "C" QRORB_API void KAV_CLCHNGIDX1(qr_int* issin, const qr_int* nssin, const qr_int* ssrecin,
                                         const qr_int* ncompin, const qr_int* issout, const qr_int*,
                                         const qr_int* ssrecout, const qr_int* ncompout) {
  // Needs KAV_CLCHNGIDX to have run first, since the offsets below are added to the words it left.
  qr_int* w = CLCHNG_IDX;
  const qr_int i = matching_substream(*nssin, *ssrecin, *ssrecout, *issout);
  *issin = i;
  // Without a match the offset stays 0, so the inlet words point at the first inlet substream,
  // whose temperature and pressure the unmatched outlet's rows take.
  const qr_int in = i > 0 ? qrorb::models::stream_length(i - 1, ncompin, 0) : 0,
               out = qrorb::models::stream_length(*issout - 1, ncompout, 0);
  for (int k = 0; k < 6; ++k) {
    w[CLCHNG_IDX_IN_MOLE + k] = w[CLCHNG_IDX_IN1_MOLE + k] + in;
    w[CLCHNG_IDX_OUT_MOLE + k] = w[CLCHNG_IDX_OUT1_MOLE + k] + out;
  }
}
