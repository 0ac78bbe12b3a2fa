// Configuration statements: the statement reader, its parenthesised items and name lists, and
// the splitting helpers of keyword texts, statements and paths.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kavlink/messages.h"
#include "kavlink/text_ops.h"
#include "qrorb/kavlink.h"
#include "qrorb_common/box_text.h"
#include "qrorb_common/text_field.h"
#include "runtime/read_line.h"

namespace {

using qrorb::kavlink::is_blank;
using qrorb::text::field;

std::string line_no(std::int64_t line) { return qrorb::boxtext::right_int(line, 6); }

// Writes the i-th (1-based) element of a text array.
void put_word(char* array, qr_len element_len, std::int64_t i, std::string_view text) {
  qrorb::text::assign(array + (i - 1) * element_len, element_len, text);
}

std::string first_four_upper(std::string_view word) { return qrorb::text::upper(word.substr(0, 4)); }

// Blank-separated words of a text.
std::vector<std::string_view> words_of(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && is_blank(s[i])) ++i;
    const std::size_t start = i;
    while (i < s.size() && !is_blank(s[i])) ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// Names of a list: items separated by commas or blanks.
void split_names(std::string_view s, std::vector<std::string>& names) {
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (is_blank(s[i]) || s[i] == ',')) ++i;
    const std::size_t start = i;
    while (i < s.size() && !is_blank(s[i]) && s[i] != ',') ++i;
    if (i > start) names.emplace_back(s.substr(start, i - start));
  }
}

// The part of a record before its comment mark.
std::string_view before_comment(std::string_view rec) {
  const auto bang = rec.find('!');
  return bang == std::string_view::npos ? rec : rec.substr(0, bang);
}

// Clamps a 1-based column range to a text of length n; returns the view (empty when the range is).
std::string_view columns(std::string_view s, std::int64_t first, std::int64_t last) {
  first = std::max<std::int64_t>(first, 1);
  last = std::min<std::int64_t>(last, static_cast<std::int64_t>(s.size()));
  if (last < first) return {};
  return s.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

// The box of a name list whose next line cannot be read: the end of the file, as the field readers
// of numbers box it, or a unit not open for reading, as the statement reader boxes it.
void list_cut_box(std::int64_t unit, int rc, std::int64_t line) {
  if (rc > 0) {
    qrorb::kavlink::error_box({"  Configuration unit " + std::to_string(unit) + " is not open for reading."});
    return;
  }
  char mdl[16];
  KAV_CHAR(mdl, sizeof mdl, "MDL", 3);
  std::string model(qrorb::text::rtrim(std::string_view(mdl, sizeof mdl)));
  if (model.empty()) model = " ";
  qrorb::kavlink::error_box({"  Error processing model \"" + model + "\".", "",
                             "  Unexpected END-OF-FILE found after line " + line_no(line), "  Processing halted."});
}

}  // namespace

extern "C" {

QRORB_API void KAV_KEYWORD(const qr_int* unit, const qr_int* nwords, char* words, qr_logical* eof, char* text,
                           qr_int* vfirst, qr_int* vlast, qr_int* pfirst, qr_int* plast, qr_int* kfirst, qr_int* kend,
                           qr_int* textlen, qr_int* line, qr_int* ierr, qr_len words_len, qr_len text_len) {
  // At least four words: the keywords common to all models look at the fourth word, so every
  // words array handed on to them holds four.
  const std::int64_t nw = std::max<qr_int>(*nwords, 4);
  for (std::int64_t k = 1; k <= nw; ++k) put_word(words, words_len, k, "");
  qrorb::text::assign(text, text_len, "");
  *eof = qrorb::text::kFalse;
  *vfirst = *vlast = *pfirst = *plast = *kfirst = *kend = *textlen = 0;

  std::string rec;
  std::string_view stmt;
  for (;;) {
    const int rc = qrorb::rt::read_line(*unit, rec);
    if (rc > 0) {
      *ierr += 1;
      *eof = qrorb::text::kTrue;
      qrorb::kavlink::error_box({"  Configuration unit " + std::to_string(*unit) + " is not open for reading."});
      return;
    }
    if (rc < 0) {
      *eof = qrorb::text::kTrue;
      return;
    }
    *line += 1;
    stmt = qrorb::text::rtrim(before_comment(rec));
    if (!qrorb::text::trim(stmt).empty()) break;
  }

  const std::int64_t width = std::max<qr_len>(text_len, 0);
  if (static_cast<std::int64_t>(stmt.size()) > width) {
    *ierr += 1;
    qrorb::kavlink::error_box({"  Statement on line" + line_no(*line) + " is longer than",
                               "  " + std::to_string(width) + " characters; the rest of the line", "  is not read."});
    stmt = qrorb::text::rtrim(stmt.substr(0, static_cast<std::size_t>(width)));
  }
  qrorb::text::assign(text, text_len, rec);
  const auto n = static_cast<std::int64_t>(stmt.size());
  *textlen = n;

  const std::int64_t kf = qrorb::kavlink::next_of(stmt, 1, false);
  *kfirst = kf;
  const auto eq = stmt.find('=');
  const std::int64_t key_stop = eq == std::string_view::npos ? n : static_cast<std::int64_t>(eq);  // 0-based end
  std::string keyword(stmt.substr(0, static_cast<std::size_t>(key_stop)));
  *kend = static_cast<qr_int>(qrorb::text::rtrim(keyword).size());

  // A parenthesised part of the keyword: its inside is an item list, not keyword words.
  const auto open = keyword.find('(');
  if (open != std::string::npos) {
    auto close = keyword.find(')', open + 1);
    if (close == std::string::npos) close = keyword.size();
    *pfirst = static_cast<qr_int>(open) + 2;
    *plast = static_cast<qr_int>(close);
    std::fill(keyword.begin() + static_cast<std::ptrdiff_t>(open),
              keyword.begin() + static_cast<std::ptrdiff_t>(std::min(close + 1, keyword.size())), ' ');
  }
  const auto ws = words_of(keyword);
  for (std::int64_t k = 1; k <= nw && k <= static_cast<std::int64_t>(ws.size()); ++k)
    put_word(words, words_len, k, first_four_upper(ws[static_cast<std::size_t>(k - 1)]));

  if (eq == std::string_view::npos) {
    *vfirst = n + 1;
    *vlast = n;
  } else {
    const std::int64_t start = qrorb::kavlink::next_of(stmt, static_cast<std::int64_t>(eq) + 2, false);
    if (start == 0) {
      *vfirst = static_cast<qr_int>(eq) + 2;
      *vlast = static_cast<qr_int>(eq) + 1;
    } else {
      *vfirst = start;
      *vlast = n;
    }
  }
}

QRORB_API void KAV_RDPAREN(const char* statement, const qr_int* line, const qr_int* pfirst, const qr_int* plast,
                           char* result, const qr_int* item, qr_int* ierr, qr_len statement_len, qr_len result_len) {
  qrorb::text::assign(result, result_len, "");
  if (*pfirst < 1 || *item < 1) return;
  const std::string_view inside = columns(field(statement, statement_len), *pfirst, *plast);
  std::size_t start = 0;
  for (qr_int k = 1;; ++k) {
    auto comma = inside.find(',', start);
    if (comma == std::string_view::npos) comma = inside.size();
    if (k == *item) {
      const std::string_view value = qrorb::text::trim(inside.substr(start, comma - start));
      if (static_cast<qr_len>(value.size()) > result_len) {
        *ierr += 1;
        qrorb::kavlink::error_box({"  Item \"" + std::string(value) + "\" in parentheses on line" + line_no(*line),
                                   "  is longer than " + std::to_string(result_len) + " characters."});
      }
      qrorb::text::assign(result, result_len, value);
      return;
    }
    if (comma >= inside.size()) return;
    start = comma + 1;
  }
}

QRORB_API void KAV_READNAME(const qr_int* unit, const char* text, const qr_int* textlen, qr_int* line,
                            const qr_int* first, const qr_int* last, char* names, qr_int* count,
                            const qr_int* capacity, qr_int* ierr, qr_len text_len, qr_len names_len) {
  const std::int64_t cap = std::max<qr_int>(*capacity, 0);
  for (std::int64_t k = 1; k <= cap; ++k) put_word(names, names_len, k, "");
  *count = 0;

  std::vector<std::string> found;
  const std::string_view t = field(text, text_len);
  // first..last is the list's first field; a comma right after it carries the list on to the
  // end of the text's used part (callers may locate only the first name).
  const std::int64_t used = std::min<std::int64_t>(*textlen, static_cast<std::int64_t>(t.size()));
  const bool runs_on = *last >= 0 && *last < used && t[static_cast<std::size_t>(*last)] == ',';
  std::string_view segment = columns(t, *first, runs_on ? used : std::min<std::int64_t>(*last, used));
  split_names(segment, found);
  std::string rec;
  while (*unit > 0) {
    const std::string_view used = qrorb::text::rtrim(segment);
    if (used.empty() || used.back() != ',') break;
    // The list goes on: the next line that is not a comment.
    bool more = false;
    while (true) {
      const int rc = qrorb::rt::read_line(*unit, rec);
      if (rc != 0) {
        // The file ended (or the unit is not open) inside the list: one error, one box.
        *ierr += 1;
        list_cut_box(*unit, rc, *line);
        break;
      }
      *line += 1;
      const std::string_view body = qrorb::text::rtrim(before_comment(rec));
      if (!qrorb::text::trim(body).empty()) {
        segment = body;
        more = true;
        break;
      }
      if (qrorb::text::trim(rec).empty()) break;  // a blank line ends the list
    }
    if (!more) break;
    split_names(segment, found);
  }

  const auto n = static_cast<std::int64_t>(found.size());
  if (n > cap) *ierr += 1;
  const std::int64_t kept = std::min(n, cap);
  for (std::int64_t k = 1; k <= kept; ++k) put_word(names, names_len, k, found[static_cast<std::size_t>(k - 1)]);
  *count = kept;
}

QRORB_API void KAV_GETKEYW(char* result, qr_len result_len, const char* text, qr_int* position, const qr_int* limit,
                           qr_len text_len) {
  const std::string_view s = qrorb::kavlink::limited(field(text, text_len), limit);
  const std::int64_t start = qrorb::kavlink::next_of(s, *position, false);
  if (start == 0) {
    qrorb::text::assign(result, result_len, "");
    *position = static_cast<qr_int>(s.size()) + 1;
    return;
  }
  std::int64_t end = qrorb::kavlink::next_of(s, start, true);
  if (end == 0) end = static_cast<std::int64_t>(s.size()) + 1;
  const std::string_view word = s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start));
  qrorb::text::assign(result, result_len, word.substr(0, 4));
  *position = end;
}

QRORB_API void KAV_PARSEBF(const char* line, const qr_int* lineend, qr_int* first, qr_int* keyend, qr_int* pfirst,
                           qr_int* plast, qr_int* valfirst, qr_int* valend, qr_int* stmtend, const qr_int*,
                           const qr_int*, qr_int* ierr, qr_len line_len) {
  const std::string_view s = columns(field(line, line_len), 1, *lineend);
  const auto n = static_cast<std::int64_t>(s.size());
  *pfirst = *plast = 0;
  std::int64_t f = qrorb::kavlink::next_of(s, *first, false);
  if (f == 0) {
    // Nothing left: an empty statement.
    *first = n + 1;
    *keyend = n;
    *valfirst = n + 1;
    *valend = *stmtend = n;
    *ierr += 1;
    return;
  }
  *first = f;

  // One scan: the statement ends at the first comma outside quotes and parentheses.
  std::int64_t eq = 0, end = n, key_stop = 0, paren_open = 0, paren_close = 0;
  char quote = 0;
  int depth = 0;
  for (std::int64_t i = f; i <= n; ++i) {
    const char c = s[static_cast<std::size_t>(i - 1)];
    if (quote != 0) {
      if (c == quote) quote = 0;
      continue;
    }
    if (key_stop == 0 && (c == '=' || c == '(' || c == ',' || c == '\'' || c == '"')) key_stop = i;
    if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '(') {
      if (depth++ == 0 && eq == 0 && paren_open == 0) paren_open = i;
    } else if (c == ')') {
      if (depth > 0 && --depth == 0 && eq == 0 && paren_open != 0 && paren_close == 0) paren_close = i;
    } else if (depth == 0 && c == '=' && eq == 0) {
      eq = i;
    } else if (depth == 0 && c == ',') {
      end = i - 1;
      break;
    }
  }
  if (quote != 0) *ierr += 1;
  if (key_stop == 0 || key_stop > end + 1) key_stop = end + 1;
  *keyend = f - 1 + static_cast<qr_int>(qrorb::text::rtrim(columns(s, f, key_stop - 1)).size());
  if (*keyend < f) *ierr += 1;
  if (paren_open != 0 && paren_open <= end) {
    *pfirst = paren_open + 1;
    *plast = paren_close != 0 ? paren_close - 1 : (eq != 0 ? eq - 1 : end);
  }
  *stmtend = end;
  if (eq == 0 || eq > end) {
    *valfirst = end + 1;
    *valend = end;
    return;
  }
  const std::int64_t vf = qrorb::kavlink::next_of(columns(s, 1, end), eq + 1, false);
  if (vf == 0) {
    *valfirst = eq + 1;
    *valend = eq;
  } else {
    *valfirst = vf;
    *valend = static_cast<qr_int>(qrorb::text::rtrim(columns(s, 1, end)).size());
  }
}

QRORB_API void KAV_EXTRACT(const char* path, char* directory, char* file, qr_int* ierr, qr_len path_len,
                           qr_len directory_len, qr_len file_len) {
  const std::string_view p = qrorb::text::trim(field(path, path_len));
  const auto sep = p.find_last_of("/\\");
  const std::string_view dir = sep == std::string_view::npos ? std::string_view() : p.substr(0, sep + 1);
  const std::string_view name = sep == std::string_view::npos ? p : p.substr(sep + 1);
  if (static_cast<qr_len>(dir.size()) > directory_len) *ierr += 1;
  if (static_cast<qr_len>(name.size()) > file_len) *ierr += 1;
  qrorb::text::assign(directory, directory_len, dir);
  qrorb::text::assign(file, file_len, name);
}

}  // extern "C"
