#include "support/host_fixture.h"

#include <fstream>
#include <random>

#include "qrorb/host_records.hpp"
#include "qrorb/kavlink.h"

namespace qrorb::test {

void HostFixture::SetUp() {
  qrorb::host::clear_settings();
  qrorb::host::reset_units();
  for (auto unit : {kMessageUnit, kReportUnit, kStdUnit, kOutUnit, kStdout}) qrorb::host::bind_buffer(unit);
  qrorb::host::set_int("ERR", kMessageUnit);
  qrorb::host::set_int("RPT", kReportUnit);
  qrorb::host::set_int("STD", kStdUnit);
  qrorb::host::set_int("OUT", kOutUnit);
  qrorb::host::set_int("CFG", kCfgUnit);
  qrorb::host::clear_answer();
  qrorb::host::reset_slices();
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

std::string HostFixture::write_config(const std::string& model, std::string_view contents) const {
  write_file(model + ".CFG", contents);
  return dir_.string();
}

void HostFixture::open_config(const std::string& model, std::string_view contents, std::int64_t unit) const {
  const std::string folder = write_config(model, contents);
  const std::string options = "STATUS=OLD,READONLY";
  qr_int status = -1;
  KAV_OPEN(&unit, folder.data(), model.data(), "CFG", options.data(), &status, static_cast<qr_len>(folder.size()),
           static_cast<qr_len>(model.size()), 3, static_cast<qr_len>(options.size()));
  ASSERT_EQ(status, 0) << "cannot open " << model << ".CFG in " << folder;
}

std::string padded(std::string_view text, std::size_t length) {
  std::string s(text.substr(0, std::min(length, text.size())));
  s.resize(length, ' ');
  return s;
}

}  // namespace qrorb::test
