/*
 * Answers the layout questions by summing component counts, asking the library's phase inquiries
 * and reading the heat-stream option words, keeping no state.
 */
#include "models/reactors/reactor_layout.h"

#include <algorithm>

#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb_common/text_field.h"

namespace qrorb::reactors {

// With ncomp = {3, 2, 4}, n = 2 gives 5; n = 0 gives 0.
qr_int components_before(qr_int n, const qr_int* ncomp) {
  qr_int s = 0;
  for (qr_int i = 0; i < n; ++i) s += ncomp[i];
  return s;
}

bool flashed(qr_int phase, qr_int nfw, qr_int chem) { return text::is_true(KAV_ISFLASH(&phase, &nfw, &chem)); }
bool split_stream(qr_int phase, qr_int chem) { return text::is_true(KAV_ISTRUE(&phase, &chem)); }

HeatStreams heat_streams(const qr_int* gen_opt) {
  if (gen_opt[GEN_OPT_CLIPPED] != 1) return {};
  return {std::max<qr_int>(gen_opt[GEN_OPT_INLET_HEAT], 0), std::max<qr_int>(gen_opt[GEN_OPT_OUTLET_HEAT], 0)};
}

}  // namespace qrorb::reactors
