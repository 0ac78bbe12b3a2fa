// Numbered units of the run time: standard output, files and in-memory buffers.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "qrorb/host.hpp"
#include "qrorb/runtime.h"
#include "qrorb_common/text_field.h"
#include "runtime/read_line.h"

namespace {

struct Unit {
  enum class Kind { Buffer, WriteFile, ReadFile } kind = Kind::Buffer;
  std::string buffer;
  std::ofstream out;
  std::ifstream in;
  std::string path;
};

std::map<std::int64_t, std::unique_ptr<Unit>>& units() {
  static std::map<std::int64_t, std::unique_ptr<Unit>> table;
  return table;
}

std::function<void(std::string_view)>& stop_handler() {
  static std::function<void(std::string_view)> handler;
  return handler;
}

Unit* find(std::int64_t unit) {
  auto it = units().find(unit);
  return it == units().end() ? nullptr : it->second.get();
}

}  // namespace

extern "C" {

QRORB_API void qrorb_rt_write_line(qr_int unit, const char* text, qr_len len) {
  const std::string_view line = qrorb::text::field(text, len);
  Unit* u = find(unit);
  if (u == nullptr || u->kind == Unit::Kind::ReadFile) {
    std::cout << line << '\n';
    std::cout.flush();
    return;
  }
  if (u->kind == Unit::Kind::Buffer) {
    u->buffer.append(line);
    u->buffer.push_back('\n');
  } else {
    u->out << line << '\n';
    u->out.flush();
  }
}

QRORB_API qr_int qrorb_rt_read_record(qr_int unit, char* record, qr_len len) {
  std::string line;
  const int rc = qrorb::rt::read_line(unit, line);
  if (rc > 0) return rc;
  qrorb::text::assign(record, len, rc < 0 ? std::string_view() : std::string_view(line));
  return rc;
}

QRORB_API qr_int qrorb_rt_open(qr_int unit, const char* path, qr_len len, qr_int readonly, qr_int append) {
  const std::string p(qrorb::text::rtrim(qrorb::text::field(path, len)));
  if (p.empty()) return 2;
  auto u = std::make_unique<Unit>();
  u->path = p;
  if (readonly != 0) {
    u->kind = Unit::Kind::ReadFile;
    u->in.open(p, std::ios::in);
    if (!u->in.is_open()) return 1;
  } else {
    u->kind = Unit::Kind::WriteFile;
    u->out.open(p, append != 0 ? std::ios::app : std::ios::trunc);
    if (!u->out.is_open()) return 1;
  }
  units()[unit] = std::move(u);
  return 0;
}

QRORB_API qr_int qrorb_rt_close(qr_int unit) {
  auto it = units().find(unit);
  if (it == units().end()) return 1;
  units().erase(it);
  return 0;
}

QRORB_API qr_int qrorb_rt_is_open(qr_int unit) { return find(unit) != nullptr ? 1 : 0; }

QRORB_API qr_int qrorb_rt_rewind(qr_int unit) {
  Unit* u = find(unit);
  if (u == nullptr) return 1;
  switch (u->kind) {
    case Unit::Kind::ReadFile:
      u->in.clear();
      u->in.seekg(0);
      return u->in.good() ? 0 : 1;
    case Unit::Kind::WriteFile:
      // Writing starts again at the beginning: what was written before is discarded.
      u->out.close();
      u->out.open(u->path, std::ios::trunc);
      return u->out.is_open() ? 0 : 1;
    case Unit::Kind::Buffer: u->buffer.clear(); return 0;
  }
  return 1;
}

QRORB_API void qrorb_rt_stop(const char* code, qr_len len) {
  const std::string c(qrorb::text::trim(qrorb::text::field(code, len)));
  if (stop_handler()) {
    stop_handler()(c);
    return;
  }
  std::cout.flush();
  if (!c.empty()) std::cerr << c << '\n';
  std::exit(0);
}

}  // extern "C"

namespace qrorb::rt {

int read_line(std::int64_t unit, std::string& line) {
  Unit* u = find(unit);
  line.clear();
  if (u == nullptr || u->kind != Unit::Kind::ReadFile) return 1;
  if (!std::getline(u->in, line)) return -1;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  for (char& c : line)
    if (c == '\t') c = ' ';
  return 0;
}

}  // namespace qrorb::rt

namespace qrorb::host {

void bind_buffer(std::int64_t unit) { units()[unit] = std::make_unique<Unit>(); }

bool bind_file(std::int64_t unit, const std::string& path, bool append) {
  return qrorb_rt_open(unit, path.data(), static_cast<qr_len>(path.size()), 0, append ? 1 : 0) == 0;
}

std::string captured(std::int64_t unit) {
  Unit* u = find(unit);
  return (u != nullptr && u->kind == Unit::Kind::Buffer) ? u->buffer : std::string();
}

void clear_captured(std::int64_t unit) {
  if (Unit* u = find(unit); u != nullptr) u->buffer.clear();
}

void unbind(std::int64_t unit) { units().erase(unit); }

void reset_units() { units().clear(); }

void set_stop_handler(std::function<void(std::string_view)> handler) { stop_handler() = std::move(handler); }

}  // namespace qrorb::host
