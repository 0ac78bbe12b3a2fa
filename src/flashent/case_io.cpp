// Molecular weights of the phase cases through the component-data entry points.
#include "flashent/case_io.h"

#include "qrorb/components.h"

namespace qrorb::flashent {

double PlainIo::mw(qr_int n, const qr_int* ids, qr_int pos) const {
  double w = 0.0;
  KAV_STREAMMW(&n, ids, &x[pos - 1], &w);
  return w;
}

ad::Fwd TwinIo::mw(qr_int n, const qr_int* ids, qr_int pos) const {
  static double d[ad::kMaxDirections];
  constexpr qr_int kLd = ad::kMaxDirections;
  const qr_int g_p = ad::width();
  double w = 0.0;
  G_KAV_STREAMMW(&g_p, &n, ids, &x.v[pos - 1], &x.d[(pos - 1) * x.ld], &x.ld, &w, d, &kLd);
  return twin::in(&w, d, kLd);
}

double component_mw(const qr_int* id) {
  const qr_int one = 1;
  const double flow = 1.0;
  double w = 0.0;
  KAV_STREAMMW(&one, id, &flow, &w);
  return w;
}

}  // namespace qrorb::flashent
