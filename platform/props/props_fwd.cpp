#include "props/props_fwd.h"

namespace qrorb::props {

int PropsWidth::active = 0;

}  // namespace qrorb::props
