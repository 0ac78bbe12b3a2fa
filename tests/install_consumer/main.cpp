// A host built against the installed package: every public header compiles and links.
#include <cstdio>

#include "qrorb/curvefit.h"
#include "qrorb/framework.h"
#include "qrorb/guarded.h"
#include "qrorb/host.hpp"
#include "qrorb/inquiries.h"
#include "qrorb/jacobian.h"
#include "qrorb/kavlink.h"
#include "qrorb/optionsets.h"
#include "qrorb/sparsity.h"
#include "qrorb/units.h"

int main() {
  qrorb::host::set_int("ERR", 6);
  std::printf("%lld\n", static_cast<long long>(KAV_MAXGROUP()));
}
