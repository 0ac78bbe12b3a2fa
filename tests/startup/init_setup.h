// Start-up from an initialisation file written into the test's folder.
#pragma once

#include <string>
#include <vector>

#include "qrorb/components.h"
#include "qrorb/startup.h"
#include "qrorb/units.h"
#include "startup/component_setup.h"
#include "support/golden.h"

namespace qrorb::test {

inline constexpr std::int64_t kFileUnit = 21;

class InitFileHost : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::host::reset_plex();
    qrorb::host::set_int("PROP", kFileUnit);
  }
  // Writes the file, names it in the setting "ORB" and runs a forced start-up; returns IERR.
  qr_int start_with(const std::string& contents, qr_int ierr = 0) {
    path_ = write_file("orb.ini", contents).string();
    qrorb::host::set_text("ORB", path_);
    const qr_logical force = -1;
    KAV_ORBINITEX(&ierr, &force);
    return ierr;
  }
  // The start-up log as the message unit receives it.
  std::vector<std::string> log() const {
    return {"", "         Orbis Unit Suite initialization: " + path_,
            "         Maximum number of components        :      650"};
  }
  // The start-up's own error box.
  std::vector<std::string> startup_box() const {
    return {"",
            "     +---------------------- ERROR ---------------------+",
            "",
            "       Error in ORB initialization file \"" + path_ + "\"",
            "       Process model initialization can not be completed.",
            "",
            "     +--------------------------------------------------+"};
  }
  static std::vector<std::string> framed_error(std::vector<std::string> text) {
    std::vector<std::string> out = {"", "     +---------------------- ERROR ---------------------+", ""};
    for (auto& t : text) out.push_back(t.empty() ? "" : "     " + t);
    out.push_back("");
    out.push_back("     +--------------------------------------------------+");
    return out;
  }
  static std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  }
  std::string path_;
};

}  // namespace qrorb::test
