// Exported pass services: thin adapters over qrorb::jac.
#include "framework/jacobian_passes.h"
#include "qrorb/jacobian.h"

extern "C" {

QRORB_API qr_int KAV_MAXGROUP(void) { return qrorb::jac::max_group(); }

QRORB_API qr_int KAV_JACNPASS(const qr_int* ndir) { return qrorb::jac::fewest_passes_minus_one(*ndir); }

QRORB_API qr_int KAV_JACPSIZE(const qr_int* ndir, const qr_int* npass) {
  return qrorb::jac::pass_width(*ndir, *npass);
}

QRORB_API void KAV_JACSEED(qr_int* width, qr_int* offset, qr_int* bound, const qr_int* npass, const qr_int* nvar,
                           double* work, const qr_int* dir_map, const qr_int* seed_base, const qr_int* ld,
                           const qr_int* ipass, const qr_int* clear_first, const qr_int* clear_len,
                           const qr_int* ndir) {
  qrorb::jac::Window win{*width, *offset, *bound};
  qrorb::jac::seed(win, *npass, *nvar, work, dir_map, *seed_base, *ld, *ipass, *clear_first, *clear_len, *ndir);
  *width = win.width;
  *offset = win.offset;
  *bound = win.bound;
}

QRORB_API void KAV_JACSCAT(const qr_int* offset, const qr_int* bound, const qr_int* nrows, const qr_int* resid_base,
                           const double* work, const qr_int* dir_map, const qr_int* ld, const qr_int* row_starts,
                           const qr_int* columns, const qr_int* col_offset, double* values) {
  const qrorb::jac::Window win{0, *offset, *bound};
  qrorb::jac::scatter(win, *nrows, *resid_base, work, dir_map, *ld, row_starts, columns, *col_offset, values, -1);
}

}  // extern "C"
