// Files on unit numbers: open, close and inquire by directory, stem and extension.
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "qrorb/kavlink.h"
#include "qrorb/runtime.h"
#include "qrorb_common/text_field.h"

namespace {

using qrorb::text::field;
using qrorb::text::trim;

enum Status : qr_int { kOk = 0, kNoFile = 1, kBadOptions = 2, kBlankName = 3 };

// Directory, stem and extension joined plainly into one file name.
std::string file_name(std::string_view directory, std::string_view stem, std::string_view extension) {
  const std::string_view dir = trim(directory), s = trim(stem), ext = trim(extension);
  if (s.empty()) return {};
  std::string name(dir);
  if (!name.empty() && name.back() != '/' && name.back() != '\\') name += '/';
  name += s;
  if (!ext.empty()) {
    name += '.';
    name += ext;
  }
  return name;
}

struct OpenMode {
  bool valid = true;
  bool readonly = false;
  bool append = false;
  std::string status = "UNKNOWN";
};

// Options such as "STATUS=OLD,READONLY", "STATUS = OLD, ACCESS = APPEND": comma-separated,
// upper-cased, blanks ignored.
std::vector<std::pair<std::string, std::string>> option_items(std::string_view options) {
  std::string packed;
  for (char c : options)
    if (c != ' ' && c != '\0') packed += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  std::vector<std::pair<std::string, std::string>> items;
  std::size_t start = 0;
  while (start <= packed.size()) {
    auto comma = packed.find(',', start);
    if (comma == std::string::npos) comma = packed.size();
    const std::string item = packed.substr(start, comma - start);
    if (!item.empty()) {
      const auto eq = item.find('=');
      if (eq == std::string::npos)
        items.emplace_back(item, "");
      else
        items.emplace_back(item.substr(0, eq), item.substr(eq + 1));
    }
    start = comma + 1;
  }
  return items;
}

OpenMode open_mode(std::string_view options) {
  OpenMode m;
  for (const auto& [key, value] : option_items(options)) {
    if (key == "READONLY" && value.empty())
      m.readonly = true;
    else if (key == "STATUS" && (value == "OLD" || value == "UNKNOWN" || value == "NEW" || value == "REPLACE"))
      m.status = value;
    else if (key == "ACCESS" && (value == "APPEND" || value == "SEQUENTIAL"))
      m.append = value == "APPEND";
    else
      m.valid = false;
  }
  // Reading is for files that exist; appending read-only makes no sense.
  if (m.readonly && (m.append || m.status == "NEW" || m.status == "REPLACE")) m.valid = false;
  return m;
}

// The name of a file to read: the exact name when it exists, else the same name with the
// extension upper-cased or lower-cased when one of those exists (configuration files reach a host
// from systems that spell extensions in either case).
std::string spelling_on_disk(std::string_view directory, std::string_view stem, std::string_view extension) {
  std::string name = file_name(directory, stem, extension);
  std::error_code ec;
  if (name.empty() || std::filesystem::is_regular_file(name, ec)) return name;
  for (const bool upper : {true, false}) {
    std::string ext(extension);
    for (char& c : ext)
      c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                  : std::tolower(static_cast<unsigned char>(c)));
    std::string other = file_name(directory, stem, ext);
    if (std::filesystem::is_regular_file(other, ec)) return other;
  }
  return name;
}

}  // namespace

extern "C" {

QRORB_API void KAV_OPEN(const qr_int* unit, const char* directory, const char* stem, const char* extension,
                        const char* options, qr_int* status, qr_len directory_len, qr_len stem_len,
                        qr_len extension_len, qr_len options_len) {
  const OpenMode mode = open_mode(field(options, options_len));
  if (!mode.valid) {
    *status = kBadOptions;
    return;
  }
  const bool reading = mode.readonly || (mode.status == "OLD" && !mode.append);
  const std::string_view dir = field(directory, directory_len), base = field(stem, stem_len),
                         ext = field(extension, extension_len);
  const std::string name = reading ? spelling_on_disk(dir, base, ext) : file_name(dir, base, ext);
  if (name.empty()) {
    *status = kBlankName;
    return;
  }
  std::error_code ec;
  const bool exists = std::filesystem::is_regular_file(name, ec);
  if ((mode.status == "OLD" || mode.readonly) && !exists) {
    *status = kNoFile;
    return;
  }
  if (mode.status == "NEW" && std::filesystem::exists(name, ec)) {
    *status = kNoFile;
    return;
  }
  const qr_int rc = qrorb_rt_open(*unit, name.data(), static_cast<qr_len>(name.size()), reading ? 1 : 0,
                                  mode.append ? 1 : 0);
  *status = rc == 0 ? kOk : kNoFile;
}

QRORB_API void KAV_CLOSE(const qr_int* unit, const char* options, qr_int* status, qr_len options_len) {
  for (const auto& [key, value] : option_items(field(options, options_len))) {
    if (key != "STATUS" || value != "KEEP") {
      *status = kBadOptions;
      return;
    }
  }
  *status = qrorb_rt_close(*unit) == 0 ? kOk : kNoFile;
}

QRORB_API void KAV_INQUIRE(const qr_int*, const char* directory, const char* stem, const char* extension,
                           const char* inquiry, char*, qr_logical* answer, qr_int* status, qr_len directory_len,
                           qr_len stem_len, qr_len extension_len, qr_len inquiry_len, qr_len) {
  *answer = qrorb::text::kFalse;
  if (qrorb::text::upper(trim(field(inquiry, inquiry_len))) != "EXIST") {
    *status = kBadOptions;
    return;
  }
  const std::string name = file_name(field(directory, directory_len), field(stem, stem_len),
                                     field(extension, extension_len));
  std::error_code ec;
  *answer = qrorb::text::logical(!name.empty() && std::filesystem::is_regular_file(name, ec));
  *status = kOk;
}

}  // extern "C"
