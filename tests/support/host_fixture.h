// A host for tests: settings, units captured in memory, a temporary folder for files,
// and a stop handler that throws qrorb::host::RunStopped instead of ending the process.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "qrorb/host.hpp"

namespace qrorb::test {

inline constexpr std::int64_t kMessageUnit = 7;
inline constexpr std::int64_t kReportUnit = 8;
inline constexpr std::int64_t kStdUnit = 9;
inline constexpr std::int64_t kOutUnit = 10;
inline constexpr std::int64_t kStdout = 6;
inline constexpr std::int64_t kCfgUnit = 11;  // the setting "CFG": configuration files

class HostFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Text captured so far on a unit, and clearing it.
  std::string captured(std::int64_t unit) const { return qrorb::host::captured(unit); }
  std::string messages() const { return captured(kMessageUnit); }
  void clear(std::int64_t unit) { qrorb::host::clear_captured(unit); }

  // Writes a file into the test's temporary folder and returns its full path.
  std::filesystem::path write_file(const std::string& name, std::string_view contents) const;
  const std::filesystem::path& dir() const { return dir_; }

  // Writes <model>.CFG into the temporary folder and returns the folder (the directory a model's
  // configuration reader is given).
  std::string write_config(const std::string& model, std::string_view contents) const;
  // Writes <model>.CFG and opens it read-only on a unit, as a configuration reader does.
  void open_config(const std::string& model, std::string_view contents, std::int64_t unit = kCfgUnit) const;

 private:
  std::filesystem::path dir_;
};

// A blank-padded field of the given length holding text, for calls through the binary interface.
std::string padded(std::string_view text, std::size_t length);

}  // namespace qrorb::test
