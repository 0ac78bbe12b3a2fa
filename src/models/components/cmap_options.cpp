// The component mapper's option rules and component data.
#include "models/components/cmap_options.h"

#include <string>

#include "models/components/cmap_internal.h"
#include "qrorb/components.h"
#include "qrorb/units.h"

namespace qrorb::components::cmap {

// Completes the option words and loads component data. The rules run from the most dependent
// property down, because each sets words that a later line tests: VABP alone switches on mole
// fractions, SG and MW, and the SG line then brings weight fractions, so one pass is enough.
void apply_option_rules(qr_int* w, bool lump_differences) {
  if (w[kMode] == kReorder) {
    for (int i = kRelW; i <= kDiff; ++i) w[i] = 0;
    return;
  }
  if (w[kVABP] != 0 || w[kRelV] != 0) w[kRelM] = w[kRelV] = w[kSG] = w[kMW] = 1;
  if (w[kMABP] != 0 || w[kAtom] != 0 || w[kMW] != 0) w[kRelM] = 1;
  if (w[kSG] != 0 || w[kRelM] != 0) w[kRelW] = 1;
  if (w[kDiff] != 0 && !lump_differences) w[kDiff] = 0;
}

void component_data(qr_int n, const qr_int* ids, double* mw, double* sg, double* tb, double* atoms, qr_int& ierr) {
  if (n <= 0) return;
  KAV_COMPMW(&n, ids, mw, &ierr);
  KAV_COMPSPGR(&n, ids, sg, &ierr);
  KAV_COMPNBP(&n, ids, tb, &ierr);
  std::string name(32, ' ');
  qr_int f = 0, r = 0;
  KAV_EUCDEF("F", name.data(), &f, &ierr, 1, static_cast<qr_len>(name.size()));
  KAV_EUCINDEX("R", &r, &ierr, 1);
  for (qr_int i = 0; i < n; ++i) {
    // Copied first because KAV_EUCX writes its result over the same element.
    const double rankine = tb[i];
    KAV_EUCX(&r, &f, &rankine, &tb[i], &ierr);
  }
  KAV_GETCHONS(&n, ids, atoms, &ierr);
}

}  // namespace qrorb::components::cmap
