// The K-value output file of model reports: one block a report (temperature, pressure, and a
// line per component with its K-value and the two phases' mole fractions), appended after the
// file's first block has been checked against the model.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "qrorb/flash_init.h"
#include "qrorb/kavlink.h"
#include "qrorb/runtime.h"
#include "qrorb_common/text_field.h"

namespace qrorb::flashinit {
namespace {

using text::field;
using text::ltrim;
using text::rtrim;

constexpr std::size_t kRecord = 80;

// Left-trimmed, upper-cased and cut to `width`, without trailing blanks.
std::string key(std::string_view s, std::size_t width) {
  std::string k = text::upper(ltrim(s));
  if (k.size() > width) k.resize(width);
  return std::string(rtrim(k));
}

// Columns first..last (1-based) of a record.
std::string_view columns(std::string_view rec, std::size_t first, std::size_t last) {
  if (first > rec.size()) return {};
  return rec.substr(first - 1, std::min(last, rec.size()) - first + 1);
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Text as a record read gives it back: a control character (a tab, a line break) reads as a blank,
// so it is written as one.
std::string as_read_back(std::string_view s) {
  std::string t(s);
  for (char& c : t)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return t;
}

// A component line's name field: the name from column 2, read back from columns 2 to 33.
constexpr std::size_t kNameColumns = 32;

// Whether a record is a block's temperature line: its keyword begins with "TEMP" and it has none
// of the mole fractions a component line carries from column 50 (a component's name may begin
// with "TEMP" too).
bool temperature_line(std::string_view rec) {
  return key(columns(rec, 2, 13), 12).rfind("TEMP", 0) == 0 && rtrim(columns(rec, 50, kRecord)).empty();
}

struct FileName {
  std::string stem, extension;  // extension: 3 characters, blank-padded
  bool safe = true;             // no path separator in either part
  std::string shown() const { return stem + "." + extension; }
};

FileName split(std::string_view name) {
  FileName f;
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) {
    f.stem = std::string(name);
    f.extension = "KVL";
  } else {
    f.stem = std::string(name.substr(0, dot));
    // A name ending in "." has no extension of its own: the file is the stem alone.
    f.extension = std::string(name.substr(dot + 1));
  }
  f.extension.resize(3, ' ');
  // The name addresses a file beside the others of the run, never one elsewhere.
  auto has_separator = [](std::string_view s) { return s.find_first_of("/\\") != std::string_view::npos; };
  f.safe = !has_separator(f.stem) && !has_separator(f.extension);
  return f;
}

class KValueFile {
 public:
  KValueFile(std::string_view model, std::string_view directory, FileName file, std::int64_t unit, std::int64_t msg,
             std::int64_t* ierr)
      : model_(box::shown(model)),
        directory_(directory),
        file_(std::move(file)),
        unit_(unit),
        msg_(msg),
        ierr_(ierr) {}

  void report(const std::vector<std::string>& lines) const {
    std::vector<std::string> text = {"   Writing K-value output file for model " + quoted(model_) + "."};
    text.insert(text.end(), lines.begin(), lines.end());
    box::framed(msg_, box::kError, text);
    ++*ierr_;
  }
  void cannot(std::string_view what) const {
    report(
        {"  The K-value output file " + quoted(rtrim(file_.shown())), "  could not be " + std::string(what) + "."});
  }

  bool exists() const {
    qr_logical answer = text::kFalse;
    std::int64_t status = 0;
    char blank = ' ';
    KAV_INQUIRE(&unit_, directory_.data(), file_.stem.data(), file_.extension.data(), "EXIST", &blank, &answer,
                &status, static_cast<qr_len>(directory_.size()), static_cast<qr_len>(file_.stem.size()), 3, 5, 1);
    return text::is_true(answer);
  }
  bool open(std::string_view how) const {
    std::int64_t status = 0;
    KAV_OPEN(&unit_, directory_.data(), file_.stem.data(), file_.extension.data(), how.data(), &status,
             static_cast<qr_len>(directory_.size()), static_cast<qr_len>(file_.stem.size()), 3,
             static_cast<qr_len>(how.size()));
    if (status != 0) cannot("opened");
    return status == 0;
  }
  void close() const {
    std::int64_t status = 0;
    KAV_CLOSE(&unit_, "STATUS=KEEP", &status, 11);
    if (status != 0) cannot("closed");
  }
  // The next 80-character record; false at the end of the file (the record then blank).
  bool read(std::string& rec) const {
    rec.assign(kRecord, ' ');
    return qrorb_rt_read_record(unit_, rec.data(), static_cast<qr_len>(rec.size())) == 0;
  }
  void write(const std::string& line) const {
    qrorb_rt_write_line(unit_, line.data(), static_cast<qr_len>(line.size()));
  }

 private:
  std::string model_, directory_;
  FileName file_;
  std::int64_t unit_, msg_;
  std::int64_t* ierr_;
};

struct Block {
  std::string temp_unit, pres_unit;  // as written and compared
  std::vector<std::string> names;    // the model's names, as compared
};

// Checks the first block of an existing file; false after a box (file closed).
bool check_first_block(const KValueFile& f, const Block& b) {
  const std::string corrupt = "   Possible corruption of the raw K-values file.";
  std::string rec;
  auto fail = [&](const std::vector<std::string>& lines) {
    f.report(lines);
    f.close();
    return false;
  };
  f.read(rec);
  std::string keyword = key(columns(rec, 2, 13), 12), unit = key(columns(rec, 15, 30), 16);
  if (keyword.rfind("TEMP", 0) != 0)
    return fail({"   Keyword (" + keyword + ") on first line is not temperature", corrupt});
  if (unit != b.temp_unit)
    return fail({"   K-value file temperature units (" + unit + ") are not ",
                 "   the same as the model temperature units (" + b.temp_unit + ").", corrupt});
  f.read(rec);
  keyword = key(columns(rec, 2, 13), 12);
  unit = key(columns(rec, 15, 30), 16);
  if (keyword.rfind("PRES", 0) != 0)
    return fail({"   Keyword (" + keyword + ") on second line is not pressure", corrupt});
  if (unit != b.pres_unit)
    return fail({"   K-value file pressure units (" + unit + ") are not ",
                 "   the same as the model pressure units (" + b.pres_unit + ").", corrupt});
  std::size_t count = 0;
  while (f.read(rec)) {
    if (temperature_line(rec)) break;
    const std::string name = key(columns(rec, 2, 1 + kNameColumns), kNameColumns);
    if (count < b.names.size() && name != b.names[count])
      return fail({"   K-value file component " + quoted(name) + " does not match ",
                   "   the model component " + quoted(b.names[count]) + ".", corrupt});
    ++count;
  }
  if (count != b.names.size())
    return fail({"   Expected number of components " + fmt::int_field(static_cast<std::int64_t>(b.names.size()), 2) +
                     " but found " + fmt::int_field(static_cast<std::int64_t>(count), 2),
                 "   in the K-value output file", "   Possible corruption of the raw K-values input file"});
  f.close();
  return true;
}

// A record with fields at their columns; a later field overwrites an earlier one.
void put(std::string& line, std::size_t column, std::string_view text) {
  if (line.size() < column - 1 + text.size()) line.resize(column - 1 + text.size(), ' ');
  std::copy(text.begin(), text.end(), line.begin() + static_cast<std::ptrdiff_t>(column - 1));
}
std::string e14(double v) { return fmt::exponent(v, 14, 7); }

}  // namespace
}  // namespace qrorb::flashinit

extern "C" QRORB_API void KAV_KVLWRITE(const char* model, const char* directory, const char* file_name,
                                       const qr_int* nc, const double* t, const double* p, const double* k,
                                       const double* x, const double* y, const char* names, const char* temp_unit,
                                       const char* pres_unit, const qr_int* file_unit, const void*,
                                       const qr_int* msg_unit, qr_int* ierr, qr_len model_len, qr_len directory_len,
                                       qr_len file_name_len, qr_len names_len, qr_len temp_unit_len,
                                       qr_len pres_unit_len) {
  using namespace qrorb::flashinit;
  using qrorb::text::field;
  if (KAV_INT("STAT", 4) != 1) return;
  Block b;
  b.temp_unit = key(as_read_back(field(temp_unit, temp_unit_len)), 4);
  b.pres_unit = key(as_read_back(field(pres_unit, pres_unit_len)), 16);
  const std::string_view name = qrorb::text::rtrim(field(file_name, file_name_len));
  if (name.empty()) return;
  const std::size_t n = *nc > 0 ? static_cast<std::size_t>(*nc) : 0;
  const std::size_t name_len = names_len > 0 ? static_cast<std::size_t>(names_len) : 0;
  // Each name field as it is written, and as its columns read back for the check.
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view nm = field(names + i * name_len, names_len);
    fields.push_back(nm.empty() ? std::string(" ") : as_read_back(nm));
    b.names.push_back(key(std::string_view(fields.back()).substr(0, kNameColumns), kNameColumns));
  }

  const FileName fname = split(name);
  std::string dir(field(directory, directory_len));
  if (dir.empty()) dir = " ";
  const KValueFile f(field(model, model_len), dir, fname, *file_unit, *msg_unit, ierr);
  if (!fname.safe) {
    f.cannot("opened");
    return;
  }
  if (f.exists()) {
    if (!f.open("STATUS = OLD")) return;
    if (!check_first_block(f, b)) return;
  }
  if (!f.open(f.exists() ? "STATUS = OLD, ACCESS = APPEND" : "STATUS = UNKNOWN, ACCESS = APPEND")) return;
  std::string line;
  auto header = [&](std::string_view word, const std::string& unit, double value) {
    line.assign(1, ' ');
    put(line, 2, word);
    put(line, 15, unit);
    put(line, 35, e14(value));
    f.write(line);
  };
  header("Temperature ", b.temp_unit, *t);
  header("Pressure    ", b.pres_unit, *p);
  for (std::size_t i = 0; i < n; ++i) {
    line.assign(1, ' ');
    put(line, 2, fields[i]);
    put(line, 35, e14(k[i]));
    put(line, 50, e14(x[i]));
    put(line, 65, e14(y[i]));
    f.write(line);
  }
  f.close();
}
