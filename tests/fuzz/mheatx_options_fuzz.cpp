// The multistream exchanger's option words through its instance: own streams and their phases,
// the own-side code, entries of any code, the single-profile flags, the grid, the flow direction,
// the smoothing and tolerance, and the zone record's mode and special points through sizes,
// positions, residuals and report (option_words_chain.h). A zone record with special points is
// read as none: rows as NEQ counts them, a box for its counted error.
#include "option_words_chain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrorb::fuzz::option_words_chain("MHEATX", data, size, {"C=BENZENE,TOLUENE", "ENTRIES=1,-1", "GRID=2", "TOL=0.1"});
  return 0;
}
