// Linked into every test program: before each test the library's saved state and the host
// stand-in's settings, units and work array go back to their start, so a test sees the same
// process state whether the tests run one per process or all in one.
#include <gtest/gtest.h>

#include "framework/saved_state.h"
#include "kit/measurement_pool.h"
#include "qrorb/host.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/props.h"

namespace {

class FreshState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    qrorb::reset_saved_state();
    qrorb::host::clear_settings();
    qrorb::host::clear_answer();
    qrorb::host::reset_units();
    qrorb::host::reset_plex();
    qrorb::kit::measurement_pool() = {};
    TFRUN_REINIT[TFRUN_REINIT_MEASCFG] = 0;
  }
};

const bool kListening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
  return true;
}();

}  // namespace
