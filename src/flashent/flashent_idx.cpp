// The block's position record: zero at load, rewritten word by word by the position routines.
#include "qrorb/flashent.h"

extern "C" {
QRORB_API qr_int FLASHENT_IDX[FLASHENT_IDX_WORDS] = {};
}
