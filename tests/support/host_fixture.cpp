#include "support/host_fixture.h"

#include <fstream>
#include <random>

namespace qrorb::test {

void HostFixture::SetUp() {
  qrorb::host::clear_settings();
  qrorb::host::reset_units();
  for (auto unit : {kMessageUnit, kReportUnit, kStdUnit, kOutUnit, kStdout}) qrorb::host::bind_buffer(unit);
  qrorb::host::set_int("ERR", kMessageUnit);
  qrorb::host::set_int("RPT", kReportUnit);
  qrorb::host::set_int("STD", kStdUnit);
  qrorb::host::set_int("OUT", kOutUnit);
  qrorb::host::set_stop_handler([](std::string_view code) { throw qrorb::host::RunStopped(std::string(code)); });

  std::random_device rd;
  dir_ = std::filesystem::temp_directory_path() /
         ("qrorb-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
          std::to_string(rd()));
  std::filesystem::create_directories(dir_);
}

void HostFixture::TearDown() {
  qrorb::host::set_stop_handler({});
  qrorb::host::reset_units();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::filesystem::path HostFixture::write_file(const std::string& name, std::string_view contents) const {
  const auto path = dir_ / name;
  std::ofstream out(path, std::ios::binary);
  out << contents;
  return path;
}

std::string padded(std::string_view text, std::size_t length) {
  std::string s(text.substr(0, std::min(length, text.size())));
  s.resize(length, ' ');
  return s;
}

}  // namespace qrorb::test
