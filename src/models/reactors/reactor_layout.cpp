#include "models/reactors/reactor_layout.h"

#include "qrorb/inquiries.h"
#include "qrorb_common/text_field.h"

namespace qrorb::reactors {

bool mixed_substream(qr_int ssrec, qr_int k) {
  char name[8];
  KAV_INQ_SSNAME(&ssrec, &k, name, sizeof name);
  return text::equal_padded({name, sizeof name}, "MIXED");
}

qr_int substream_phase(qr_int ssrec, qr_int k, qr_int phase) { return mixed_substream(ssrec, k) ? phase : -4; }

qr_int stream_length(qr_int n, const qr_int* ncomp, qr_int extra) {
  qr_int length = 0;
  const qr_int base = 0;
  KAV_INQ_LSTREAM(&n, ncomp, &base, &extra, &length);
  return length;
}

qr_int components_before(qr_int n, const qr_int* ncomp) {
  qr_int s = 0;
  for (qr_int i = 0; i < n; ++i) s += ncomp[i];
  return s;
}

bool flashed(qr_int phase, qr_int nfw, qr_int chem) { return text::is_true(KAV_ISFLASH(&phase, &nfw, &chem)); }
bool split_stream(qr_int phase, qr_int chem) { return text::is_true(KAV_ISTRUE(&phase, &chem)); }

}  // namespace qrorb::reactors
