// Linked into every test program: before each test the library's saved state and the host
// stand-in's settings, units and work array go back to their start, so a test sees the same
// process state whether the tests run one per process or all in one.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "framework/saved_state.h"
#include "kit/measurement_pool.h"
#include "qrorb/anlzr.h"
#include "qrorb/clchng.h"
#include "qrorb/cmap.h"
#include "qrorb/compr.h"
#include "qrorb/csplt.h"
#include "qrorb/dupl.h"
#include "qrorb/flashent.h"
#include "qrorb/host.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/htxch.h"
#include "qrorb/inquiries.h"
#include "qrorb/mheatx.h"
#include "qrorb/mixer.h"
#include "qrorb/props.h"
#include "qrorb/pump.h"
#include "qrorb/requil.h"
#include "qrorb/split.h"
#include "qrorb/strm.h"
#include "qrorb/xnt.h"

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
    // The position records hold the last placement's words: a test that fills them by hand (a
    // name look-up) must not hand them to the next.
    for (auto record :
         {std::span<qr_int>(ANLZR_IDX),     std::span<qr_int>(CLCHNG_IDX),     std::span<qr_int>(CMAP_IDX),
          std::span<qr_int>(COMPR_IDX),     std::span<qr_int>(CSPLT_IDX),      std::span<qr_int>(DUPL_IDX),
          std::span<qr_int>(FLASHENT_IDX),  std::span<qr_int>(IMIX1_IDX),      std::span<qr_int>(HTXCH_BOTH_IDX),
          std::span<qr_int>(HTXCH_HOT_IDX), std::span<qr_int>(HTXCH_COLD_IDX), std::span<qr_int>(HTXCH_ZONE_IDX),
          std::span<qr_int>(CHEMISTRY_IDX), std::span<qr_int>(MHEATX_IDX),     std::span<qr_int>(MIXER_IDX),
          std::span<qr_int>(PUMP_IDX),      std::span<qr_int>(REQUIL_IDX),     std::span<qr_int>(SPLIT_IDX),
          std::span<qr_int>(STRM_IDX),      std::span<qr_int>(XNT_IDX)})
      std::fill(record.begin(), record.end(), 0);
  }
};

const bool kListening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
  return true;
}();

}  // namespace
