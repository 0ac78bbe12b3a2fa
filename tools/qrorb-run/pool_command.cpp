#include "pool_command.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "kit/measurement_pool.h"
#include "kit/options.h"

namespace qrorb::run {

int pool_command(Session&, const Statement& st) {
  auto fail = [&](const std::string& why) {
    throw std::runtime_error("line " + std::to_string(st.line) + ": " + why);
  };
  if (st.words.size() != 3 || st.words[1] != "MEAS") fail("expected: pool MEAS SIZE");
  kit::Int size = 0;
  try {
    size = kit::parse_integer(st.words[2]);
  } catch (const std::runtime_error& e) {
    fail(e.what());
  }
  if (size < 0 || size > 100000) fail("pool MEAS: a size of 0 to 100000 slots");
  kit::measurement_pool() = {size, 0};
  std::printf("pool MEAS: %lld measurement slots, none used\n", static_cast<long long>(size));
  return 0;
}

}  // namespace qrorb::run
