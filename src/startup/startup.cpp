// Library start-up: the option-set store, the component database, the initialisation file,
// the host's components and the data derived from them, once per process or again when the
// host asks for it.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "framework/saved_state.h"
#include "qrorb/components.h"
#include "qrorb/kavlink.h"
#include "qrorb/optionsets.h"
#include "qrorb/props.h"
#include "qrorb/startup.h"
#include "qrorb/units.h"
#include "qrorb_common/text_field.h"
#include "startup/database.h"
#include "startup/init_file.h"
#include "startup/init_path.h"

namespace qrorb::startup {

namespace {

namespace text = qrorb::text;

constexpr std::size_t kTextLen = 64;
constexpr std::size_t kBufferLines = 40;
constexpr std::size_t kBufferWidth = 132;
constexpr const char* kVersion = "2.23a";

std::string setting_text(const char* name) {
  char value[kTextLen];
  KAV_CHAR(value, kTextLen, name, static_cast<qr_len>(std::strlen(name)));
  return std::string(value, kTextLen);
}

qr_int setting_int(const char* name) { return KAV_INT(name, static_cast<qr_len>(std::strlen(name))); }

// Saved state of start-up, shared by both entry points.
struct State {
  bool done = false;
  std::int64_t message_unit = 0;
  std::int64_t std_unit = 0;
  std::int64_t file_unit = 0;
  std::string path = std::string(kTextLen, ' ');
  std::int64_t name_length = 0;
  std::string directory = std::string(kTextLen, ' ');
  std::string extension = std::string(3, ' ');
  char buffer[kBufferLines][kBufferWidth];
  State() { std::memset(buffer, ' ', sizeof buffer); }
};
State g_state;
const qrorb::saved::OnReset g_state_reset([] { g_state = State(); });

// Formats the message buffer: the given lines from the first on, every other line blank, so
// that only what this start-up formatted is written (never a line left from an earlier one).
void format_buffer(std::initializer_list<std::string> lines) {
  std::memset(g_state.buffer, ' ', sizeof g_state.buffer);
  std::size_t i = 0;
  for (const std::string& l : lines) {
    if (i == kBufferLines) break;
    text::assign(g_state.buffer[i++], kBufferWidth, l);
  }
}

void write_buffer(const char* channels) {
  const qr_int count = kBufferLines;
  KAV_WRITE(channels, &g_state.buffer[0][0], &count, static_cast<qr_len>(std::strlen(channels)), kBufferWidth);
}

// The file's name for messages: the first name-length characters of the path text, "." and
// the three characters of the extension.
std::string shown_file() {
  return g_state.path.substr(0, static_cast<std::size_t>(g_state.name_length)) + "." + g_state.extension;
}

void run(std::int64_t& ierr) {
  if (setting_int("EXE") == 1) ORB_INIT_VIREX();
  g_state.message_unit = setting_int("ERR");
  g_state.std_unit = setting_int("STD");
  reset_database();
  // The default units are read from the registry's unit sets: build it first, so they are the
  // internal set whether or not a unit routine ran before start-up.
  KAV_EUCBD();
  constexpr int kCopied[5] = {1, 2, 7, 11, 15};
  for (int w = KAV_PROPDEF_TEMPERATURE; w <= KAV_PROPDEF_VOLUME; ++w) KAV_PROPDEF[w] = KAV_UNITSDEF[kCopied[w - 1]];
  // The data directory is asked for only when "ORB" names no file.
  const std::string orb = setting_text("ORB");
  const InitPath where = locate_init_file(orb, text::rtrim(orb).empty() ? setting_text("KAVD") : std::string());
  g_state.directory = where.directory;
  g_state.path = where.path;
  g_state.name_length = where.name_length;
  g_state.extension = where.extension;

  g_state.file_unit = setting_int("PROP");
  qr_int status = 0;
  const qr_int unit = g_state.file_unit;
  const std::string stem = g_state.path.substr(0, static_cast<std::size_t>(g_state.name_length));
  const char* mode = "STATUS=OLD, READONLY";
  KAV_OPEN(&unit, g_state.directory.data(), stem.data(), g_state.extension.data(), mode, &status,
           static_cast<qr_len>(kTextLen), static_cast<qr_len>(stem.size()), 3,
           static_cast<qr_len>(std::strlen(mode)));
  const std::size_t dir_len = text::rtrim(g_state.directory).size();
  if (g_state.directory[0] != ' ') {
    std::string joined = g_state.directory.substr(0, std::max<std::size_t>(dir_len, 1)) + g_state.path;
    joined.resize(kTextLen, ' ');
    g_state.path = joined;
    g_state.name_length = static_cast<std::int64_t>(text::rtrim(joined).size());
  }

  // Errors of this start-up; the caller's counter may already hold errors of its own.
  std::int64_t errors = 0;
  bool load = true;
  if (status == 0) {
    format_buffer({"", "         Orbis Unit Suite initialization: " + shown_file(),
                   "         Maximum number of components        : " + fmt::int_field(kMaxComponents, 8)});
    write_buffer("ERR");
    if (setting_int("PBS") == 1) write_buffer("RPT");

    read_init_file(g_state.file_unit, g_state.path, g_state.message_unit, errors);
    if (errors != 0) {
      const std::string in(box::kIndent);
      format_buffer({"", in + std::string(box::kError), "",
                     in + "  Error in ORB initialization file \"" + shown_file() + "\" ",
                     in + "  Process model initialization can not be completed.", "", in + std::string(box::kClose)});
      write_buffer("STD,ERR");
      load = false;
    }
    status = 0;
    KAV_CLOSE(&unit, "STATUS=KEEP", &status, 11);
  }
  if (load) {
    KAV_PROPDEF[KAV_PROPDEF_UNIT_SET] = 4;
    errors += load_components(g_state.message_unit);
    const std::int64_t n = ncomp();
    for (std::int64_t i = 1; i <= n; ++i) complete_component(i, g_state.std_unit, g_state.message_unit, errors);
  }
  ierr += errors;
  if (errors > 0) {
    ierr += 100;
    return;
  }
  // Only a start-up without errors is current; a failed one runs again on the next call.
  g_state.done = true;
  TFRUN_REINIT[TFRUN_REINIT_STARTUP] = -1;
}

bool current() { return g_state.done && (TFRUN_REINIT[TFRUN_REINIT_STARTUP] & 1) != 0; }

}  // namespace

InitPath locate_init_file(std::string_view orb, std::string_view kavd) {
  auto padded = [](std::string_view t, std::size_t n) {
    std::string s(t.substr(0, std::min(n, t.size())));
    s.resize(n, ' ');
    return s;
  };
  InitPath r;
  const std::size_t n = text::rtrim(orb.substr(0, std::min(kTextLen, orb.size()))).size();
  if (n == 0) {
    r.directory = padded(kavd, kTextLen);
    r.path = padded("ORB", kTextLen);
    r.extension = "INI";
    r.name_length = 3;
    return r;
  }
  r.directory = padded("", kTextLen);
  r.extension = padded("", 3);
  r.path = padded(orb, kTextLen);
  // The last "." anywhere in the text splits it, in a directory name too.
  const std::size_t dot = r.path.substr(0, n).rfind('.');
  if (dot == std::string::npos) {
    r.name_length = static_cast<std::int64_t>(n);
  } else {
    r.name_length = static_cast<std::int64_t>(dot);
    if (dot + 1 < n) r.extension = padded(r.path.substr(dot + 1, n - dot - 1), 3);
  }
  return r;
}

}  // namespace qrorb::startup

extern "C" {

QRORB_API void KAV_ORBINIT(qr_int* ierr) {
  if (qrorb::startup::current()) return;
  qrorb::startup::run(*ierr);
}

QRORB_API void KAV_ORBINITEX(qr_int* ierr, const qr_logical* force) {
  if (qrorb::startup::current() && (*force & 1) == 0) return;
  qrorb::startup::run(*ierr);
}

QRORB_API void kav_orbinit_c(int64_t ierr) {
  qr_int counter = ierr;
  KAV_ORBINIT(&counter);
}

QRORB_API void KAV_ORBVER(char* version, qr_len version_len) {
  qrorb::text::assign(version, version_len, qrorb::startup::kVersion);
}

QRORB_API void KAV_ORBSVI(void) {}

QRORB_API void KAV_COMPLOAD(const char* name, qr_int* index, qr_int* ierr, qr_len name_len) {
  // Start-up runs on the first load of a run, and again after a failed start-up.
  static qrorb::saved::Saved<bool> started;
  if (!started.ready()) {
    qr_int counter = 0;
    KAV_ORBINIT(&counter);
    if (counter != 0) {
      *ierr += counter;
      return;
    }
    started.set_ready();
  }
  *index = qrorb::startup::component_index(qrorb::text::field(name, name_len), *ierr);
}

}  // extern "C"
