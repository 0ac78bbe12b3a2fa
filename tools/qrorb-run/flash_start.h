// Where the flash statement starts the initialisation flash of a temperature it must find (a
// bubble or dew point, or a vapour fraction, molar volume, enthalpy or entropy met by adjusting
// T). The initialisation's Newton steps on T converge from a start on the side of the phase
// boundaries where the answer lies, and not always from across them; a bubble or dew search
// started where the stream has one root finds only the trivial solution K = 1. So the statement
// first finds the feed's bubble and dew temperatures at its pressure (quietly, by the library's
// own search, from the statement's T or from Wilson's estimate) and starts the initialisation
// where the answer lies.
#pragma once

#include <string>

#include "flash_block_solve.h"

namespace qrorb::run {

struct FlashStart {
  FlashRequest request;  // what the initialisation flash is asked, from where
  FlashRequest held;     // what the block's solve holds: the statement's specification, except
                         // an entropy met at a saturation, held as the vapour fraction that meets it
  std::string note;      // lines saying where the initialisation starts and why, when not at the statement's T
  bool searched = false;  // the statement finds a temperature, so its bubble and dew points were looked for
  bool found = false;     // and the search found them (two roots of the equation of state)
};

// The start of the statement's flash of `base`'s components (its option record, list, names and
// units) asked for `want`: want itself, with its T, for an isothermal flash, a flash that adjusts
// P, a flash with free water that adjusts T, and wherever no bubble and dew point are found.
FlashStart flash_start(const FlashState& base, const FlashRequest& want);

}  // namespace qrorb::run
