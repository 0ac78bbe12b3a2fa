// What the harnesses share: a quiet host (messages into memory), the fuzz input as a file open on
// a unit, and the check of an invariant (a broken one aborts, so libFuzzer keeps the input).
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "../support/error_boxes.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/kavlink.h"
#include "qrorb/startup.h"

namespace qrorb::fuzz {

inline constexpr std::int64_t kMessageUnit = 7;
inline constexpr std::int64_t kFileUnit = 21;

// Aborts with the invariant's text when it does not hold.
#define FUZZ_CHECK(cond)                                                                 \
  do {                                                                                   \
    if (!(cond)) {                                                                       \
      std::fprintf(stderr, "invariant broken: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

// Settings that send every channel to one in-memory unit, emptied for each input.
inline void quiet_host() {
  static bool done = false;
  if (!done) {
    done = true;
    qrorb::host::bind_buffer(kMessageUnit);
    for (const char* name : {"ERR", "STD", "OUT", "RPT"}) qrorb::host::set_int(name, kMessageUnit);
    qrorb::host::set_stop_handler([](std::string_view code) { throw qrorb::host::RunStopped(std::string(code)); });
  }
  qrorb::host::clear_captured(kMessageUnit);
}

// The host the stream models' readers run in, set up once: the configuration unit on the
// setting "CFG" and four components (benzene, toluene, propane, water) loaded and started.
inline void stream_model_host() {
  static bool done = false;
  if (done) return;
  done = true;
  qrorb::host::set_int("CFG", 22);
  qrorb::host::load_components({"BENZENE", "TOLUENE", "PROPANE", "WATER"});
  std::int64_t errors = 0;
  const std::int64_t force = -1;
  KAV_ORBINITEX(&errors, &force);
}

// The input written to a file in this process's own folder (directory and stem kept) and, unless
// a reader is to open it itself, opened read-only on kFileUnit.
struct InputFile {
  std::string directory, stem = "input";
  InputFile(const std::uint8_t* data, std::size_t size, const char* extension, bool open_it = true) {
    directory = folder().path;
    std::ofstream(directory + "/" + stem + "." + extension, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!open_it) return;
    const std::string options = "STATUS=OLD,READONLY";
    qr_int status = -1;
    const qr_int unit = kFileUnit;
    KAV_OPEN(&unit, directory.data(), stem.data(), extension, options.data(), &status,
             static_cast<qr_len>(directory.size()), static_cast<qr_len>(stem.size()), 3,
             static_cast<qr_len>(options.size()));
    open = status == 0;
  }
  ~InputFile() {
    if (!open) return;
    qr_int status = 0;
    const qr_int unit = kFileUnit;
    KAV_CLOSE(&unit, "STATUS=KEEP", &status, 11);
  }
  bool open = false;

 private:
  // This process's folder, removed when the process ends.
  struct Folder {
    std::string path =
        (std::filesystem::temp_directory_path() / ("qrorb-fuzz-" + std::to_string(::getpid()))).string();
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Folder& folder() {
    static const Folder f;
    return f;
  }
};

}  // namespace qrorb::fuzz

namespace qrorb::fuzz {

// Error boxes written to the message unit so far.
inline std::int64_t error_boxes() { return qrorb::test::count_error_boxes(qrorb::host::captured(kMessageUnit)); }

}  // namespace qrorb::fuzz

namespace qrorb::fuzz {

// An integer array with guard words on both sides, to show a reader never writes outside it.
struct Guarded {
  static constexpr std::int64_t kGuard = 3, kSentinel = -777;
  std::vector<std::int64_t> v;
  explicit Guarded(std::int64_t n) : v(static_cast<std::size_t>(n + 2 * kGuard), kSentinel) {}
  std::int64_t* data() { return v.data() + kGuard; }
  bool intact() const {
    for (std::int64_t i = 0; i < kGuard; ++i)
      if (v[static_cast<std::size_t>(i)] != kSentinel || v[v.size() - 1 - static_cast<std::size_t>(i)] != kSentinel)
        return false;
    return true;
  }
};

}  // namespace qrorb::fuzz
