// Comma-separated lists of numbers in configuration files, continued over further lines while a
// line ends with a comma.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/box.h"
#include "qrorb/framework.h"
#include "qrorb/kavlink.h"
#include "qrorb/runtime.h"
#include "qrorb_common/box_text.h"
#include "qrorb_common/text_field.h"

namespace qrorb::framework {
namespace {

constexpr qr_int kRecordWidth = 80;
constexpr qr_int kWideRecord = 4096;

// The units of the settings "STD" and "OUT", fetched once per reader.
struct Units {
  qr_int std_unit = 0, out_unit = 0;
  bool fetched = false;
  void fetch() {
    if (fetched) return;
    std_unit = KAV_INT("STD", 3);
    out_unit = KAV_INT("OUT", 3);
    fetched = true;
  }
};

std::string model_name() {
  char mdl[16];
  KAV_CHAR(mdl, 16, "MDL", 3);
  return box::shown(std::string_view(mdl, 16));
}

void reader_box(const Units& u, const std::string& detail1, const std::string& detail2) {
  const std::vector<std::string> text{"  Error processing model \"" + model_name() + "\".", "", detail1, detail2};
  box::framed(u.std_unit, box::kError, text);
  box::framed(u.out_unit, box::kError, text);
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The reading state over the caller's line buffer; columns count from 1.
struct ListReader {
  qr_int unit;
  char* line;
  qr_int line_len;
  qr_int& used;
  qr_int& line_no;
  qr_int& start;
  qr_int& end;
  qr_int& ierr;
  bool skip_marked_blank_lines;  // integers: a line blank before a mark after column 1 is a comment

  char at(qr_int col) const { return line[col - 1]; }

  // The used length as far as the buffer holds it.
  qr_int limit() const { return std::clamp<qr_int>(used, 0, line_len); }

  qr_int next_nonblank(qr_int from) const {
    for (qr_int i = std::max<qr_int>(from, 1); i <= limit(); ++i)
      if (at(i) != ' ' && at(i) != '\0') return i;
    return 0;
  }

  std::string field_text() const {
    const qr_int s = std::max<qr_int>(start, 1), e = std::min<qr_int>(end, limit());
    return e >= s ? std::string(line + s - 1, static_cast<std::size_t>(e - s + 1)) : std::string();
  }

  // Reads lines until one starts a new field (true), the list ends (false) or the file ends (false, boxed).
  bool next_line(const Units& u) {
    for (;;) {
      // The record is read wider than the line so that values beyond column 80 are not lost unseen.
      std::string wide(kWideRecord, ' ');
      if (qrorb_rt_read_record(unit, wide.data(), kWideRecord) != 0) {
        ierr += 1;
        reader_box(u, "  Unexpected END-OF-FILE found after line " + qrorb::boxtext::right_int(line_no, 6),
                   "  Processing halted.");
        return false;
      }
      const std::string upper = qrorb::text::upper(std::string_view(wide).substr(0, kRecordWidth));
      qrorb::text::assign(line, line_len, upper);
      line_no += 1;
      const std::string_view body = std::string_view(wide).substr(0, wide.find('!'));
      if (static_cast<qr_int>(qrorb::text::rtrim(body).size()) > kRecordWidth) {
        ierr += 1;
        reader_box(u, "  Line" + qrorb::boxtext::right_int(line_no, 6) + " is longer than 80 characters;",
                   "  the rest of the line is not read.");
      }
      const auto bang = upper.find('!');
      if (bang == 0) {  // a comment line
        used = 1;
        continue;
      }
      used = bang == std::string::npos ? kRecordWidth : static_cast<qr_int>(bang);
      const bool blank_part =
          qrorb::text::rtrim(std::string_view(upper).substr(0, static_cast<std::size_t>(used))).empty();
      if (blank_part) {
        if (skip_marked_blank_lines && bang != std::string::npos) continue;
        return false;
      }
      start = next_nonblank(1);
      return start != 0;
    }
  }

  // Runs the list; store(text) converts and stores one field.
  template <class Store>
  void run(const Units& u, const char* invalid_text, Store store) {
    // A first field that holds a comma ends before it.
    for (qr_int i = std::max<qr_int>(start, 1); i <= std::min<qr_int>(end, limit()); ++i)
      if (at(i) == ',') {
        end = i - 1;
        break;
      }
    for (;;) {
      store(field_text(), end < start);
      if (end >= limit()) return;
      if (end + 1 < 1 || at(end + 1) != ',') return;
      start = next_nonblank(end + 2);
      if (start == 0 && !next_line(u)) return;
      if (is_letter(at(start))) {
        ierr += 1;
        std::string rest(line + start - 1, static_cast<std::size_t>(limit() - start + 1));
        reader_box(u, std::string(invalid_text) + qrorb::boxtext::right_int(line_no, 6),
                   "  in field \"" + rest + "\".");
        return;
      }
      end = limit();
      for (qr_int i = start; i <= limit(); ++i)
        if (at(i) == ',') {
          end = i - 1;
          break;
        }
    }
  }
};

template <class T, class Convert>
void read_list(Units& units, const char* invalid_text, bool skip_marked_blank_lines, const qr_int* unit, char* line,
               qr_int* used, qr_int* line_no, qr_int* start, qr_int* end, T* values, qr_int* count,
               const qr_int* capacity, qr_int* ierr, qr_len line_len, Convert convert) {
  units.fetch();
  const qr_int cap = std::max<qr_int>(*capacity, 0);
  std::fill(values, values + cap, T{});
  *count = 0;
  ListReader r{*unit, line,     static_cast<qr_int>(std::max<qr_len>(line_len, 0)),
               *used, *line_no, *start,
               *end,  *ierr,    skip_marked_blank_lines};
  r.run(units, invalid_text, [&](const std::string& text, bool empty) {
    if (empty || *count >= cap) {
      *ierr += 1;
      return;
    }
    values[*count] = convert(text);
    *count += 1;
  });
}

}  // namespace
}  // namespace qrorb::framework

extern "C" {

QRORB_API void KAV_READDBLE(const qr_int* unit, char* line, qr_int* used, qr_int* line_no, qr_int* field_start,
                            qr_int* field_end, double* values, qr_int* count, const qr_int* capacity, qr_int* ierr,
                            qr_len line_len) {
  static qrorb::framework::Units units;
  qrorb::framework::read_list(units, "  Invalid double precision data read on line ", false, unit, line, used,
                              line_no, field_start, field_end, values, count, capacity, ierr, line_len,
                              [](const std::string& t) { return KAV_ATOD(t.data(), static_cast<qr_len>(t.size())); });
}

QRORB_API void KAV_READINT(const qr_int* unit, char* line, qr_int* used, qr_int* line_no, qr_int* field_start,
                           qr_int* field_end, qr_int* values, qr_int* count, const qr_int* capacity, qr_int* ierr,
                           qr_len line_len) {
  static qrorb::framework::Units units;
  qrorb::framework::read_list(units, "  Invalid integer data read on line ", true, unit, line, used, line_no,
                              field_start, field_end, values, count, capacity, ierr, line_len,
                              [](const std::string& t) { return KAV_ATOI(t.data(), static_cast<qr_len>(t.size())); });
}

}  // extern "C"
