// What the model adapters share (see adapter_support.h).
#include "adapter_support.h"

#include "qrorb/components.h"
#include "qrorb/kavlink.h"

namespace qrorb::run {

Int message_unit() {
  const Int u = KAV_INT("ERR", 3);
  return u > 0 ? u : 6;
}

std::string component_name(Int id) {
  char n[32];
  Int err = 0;
  const Int one = 1;
  KAV_COMPNAME(&one, &id, n, &err, sizeof n);
  std::string s(n, sizeof n);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

void PropertyWork::size_work(Int lthres, Int ldc, Int lchem) {
  for (auto& r : rec_) r.assign(static_cast<std::size_t>(lthres), 0.0);
  for (auto& p : phi_) p.assign(static_cast<std::size_t>(ldc), 0.0);
  kval_.assign(static_cast<std::size_t>(ldc), 0.0);
  dslot_.assign(64, 0.0);
  chem_.assign(static_cast<std::size_t>(lchem), 0.0);
}

}  // namespace qrorb::run
