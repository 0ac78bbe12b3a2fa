// The two-side exchanger's option words through its instance: both sides' phases, saturation
// codes, resistance laws, flow bases and heat streams, the FT flag, U code and flow direction, and
// arbitrary zone records (head, zone tables, reference tables, where they lie) through sizes,
// positions, residuals and report (option_words_chain.h). A zone record the routines cannot rate
// counts as none: no read outside WKS_PLEX, rows as NEQ counts them; the residuals write one box
// for each error they count. Inlet mixing on either side and the chemistry words come in too.
#include "option_words_chain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrorb::fuzz::option_words_chain("HTXCH", data, size, {"HOT=BENZENE,TOLUENE", "COLD=PROPANE,WATER"}, true);
  return 0;
}
