// What a residual body with two phases takes from here (the tray and packed-column models,
// humidity, the Reid vapour pressure and flash point slots): its property work space, the two
// records (the first liquid, the second vapour), the two fugacity vectors, the K-values and the
// derivative slot, as the base routine, its twin and a Jacobian pass hand them over.
#pragma once

#include "framework/io_policy.h"
#include "framework/jacobian_passes.h"
#include "qrorb/export.h"

namespace qrorb::hydraulics {

inline io::Work<io::Plain> plain_work(double* tres1, double* tres2, double* fug1, double* fug2, double* kval,
                                      double* dslot) {
  return {{tres1, tres2, nullptr}, {fug1, fug2, nullptr}, kval, nullptr, dslot};
}

inline io::Work<io::Twin> twin_work(double* tres1, double* g_tres1, qr_int ld1, double* tres2, double* g_tres2,
                                    qr_int ld2, double* fug1, double* g_fug1, qr_int ld3, double* fug2,
                                    double* g_fug2, qr_int ld4, double* kval, double* g_kval, qr_int ld5,
                                    double* dslot) {
  return {{{tres1, g_tres1, ld1}, {tres2, g_tres2, ld2}, {}},
          {{fug1, g_fug1, ld3}, {fug2, g_fug2, ld4}, {}},
          {kval, g_kval, ld5},
          {},
          dslot};
}

// A pass's slices in the order the pass loop lays them out: records, fugacity vectors, K-values.
inline io::Work<io::Twin> pass_work(const jac::Pass& p, double* tres1, double* tres2, double* fug1, double* fug2,
                                    double* kval, double* dslot) {
  return twin_work(tres1, p.other(0), p.ld, tres2, p.other(1), p.ld, fug1, p.other(2), p.ld, fug2, p.other(3), p.ld,
                   kval, p.other(4), p.ld, dslot);
}

#define QRORB_SECTION_TWIN_WORK                                                                                   \
  ::qrorb::hydraulics::twin_work(tres1, g_tres1, *ldg_tres1, tres2, g_tres2, *ldg_tres2, fug1, g_fug1, *ldg_fug1, \
                                 fug2, g_fug2, *ldg_fug2, kval, g_kval, *ldg_kval, dslot)

}  // namespace qrorb::hydraulics
