// The kettle-bundle block's configuration keywords, read from the UA exchanger's file. A
// statement is known by its first three keyword words; only the first character of the value
// (left-trimmed, upper-cased) decides, except for the bundle count, which the host converts.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "framework/box.h"
#include "models/exchangers/amax_rows.h"
#include "qrorb/amax.h"
#include "qrorb/kavlink.h"
#include "qrorb_common/box_text.h"
#include "qrorb_common/text_field.h"

namespace {

using qrorb::text::field;

// Tells the switch in KAV_AMAXCFG which output a matched statement sets.
enum class Key { MaxArea, Method, Orientation, Source, Count };

// One recognised statement with the two texts of its error box, kept together so that error_box
// needs no cases of its own.
struct Keyword {
  std::array<std::string_view, 3> words;
  Key key;
  std::string_view invalid;  // keyword line of the error box, before the line number
  std::string_view valid;    // options line of the error box
};

// The words are stored at exactly four characters, blanks included, because keyword_word pads to
// that length. The blank third word of BUND ORIE matches only a statement whose third word is
// blank. The first entry has no box texts, since no value of it is refused.
constexpr std::array<Keyword, 5> kKeywords{{
    {{"MAXI", "AREA", "CALC"}, Key::MaxArea, "", ""},
    {{"AREA", "CALC", "RIGO"},
     Key::Method,
     "  Invalid AREA CALCULATION RIGOROUS specified on line ",
     "  Valid options are R and A."},
    {{"BUND", "ORIE", "    "},
     Key::Orientation,
     "  Invalid ORIENTATION specified on line ",
     "  Valid options are HORIZONTAL and VERTICAL."},
    {{"HEAT", "TRAN", "SOUR"},
     Key::Source,
     "  Invalid HEAT TRANSFER SOURCE specified on line ",
     "  Valid options are COVERED and UNCOVERED."},
    {{"NUMB", "OF  ", "BUND"},
     Key::Count,
     "  Invalid NUMBER OF BUNDLES specified on line ",
     "  NUMBER OF BUNDLES should be in the range 1-9."},
}};

// Word k (1-based) of the keyword words as four characters.
std::string keyword_word(const char* words, qr_len words_len, int k) {
  // The words lie one after another in blocks of words_len characters, so word 2 starts at offset
  // words_len. A long word is cut and a short one padded: BUNDLES becomes "BUND" and OF becomes
  // "OF  ".
  std::string w(field(words + (k - 1) * words_len, words_len).substr(0, 4));
  w.resize(4, ' ');
  return w;
}

// Returns a pointer into the constant table, or null when no entry has all three words equal.
const Keyword* find_keyword(const char* words, qr_len words_len) {
  for (const Keyword& kw : kKeywords) {
    bool all = true;
    for (int k = 1; k <= 3 && all; ++k) all = keyword_word(words, words_len, k) == kw.words[k - 1];
    if (all) return &kw;
  }
  return nullptr;
}

// The block's boxes, every line from column 16.
void error_box(qr_int unit, std::string_view cfg_name, const Keyword& kw, qr_int line_no, std::string_view line) {
  const std::string indent(15, ' ');
  // Shows the whole statement, not just the value, with its trailing blanks removed.
  const std::vector<std::string> lines{"",
                                       std::string(qrorb::box::kError),
                                       "",
                                       "  Reading \"" + std::string(cfg_name) + "\" configuration file.",
                                       "",
                                       std::string(kw.invalid) + qrorb::boxtext::right_int(line_no, 6),
                                       "  in field \"" + std::string(qrorb::text::rtrim(line)) + "\".",
                                       "",
                                       std::string(kw.valid),
                                       "",
                                       std::string(qrorb::box::kClose)};
  // Blank lines are written without the indent, so they carry no trailing spaces.
  for (const auto& l : lines) qrorb::box::line(unit, l.empty() ? l : indent + l);
}

// The code of a value's first character among two letters; 0 when it is neither.
qr_int letter_code(char first, char one, char two) { return first == one ? 1 : first == two ? 2 : 0; }

}  // namespace

// Handles one statement per call. An unknown statement only sets handled to false and leaves the
// options and the error count untouched. A known one sets its option or adds one error.
extern "C" QRORB_API void KAV_AMAXCFG(const char* cfg_name, const qr_int* name_len, qr_logical* handled,
                                      const char* line, const qr_int*, const qr_int* line_no, const qr_int*,
                                      const qr_int*, const qr_int* vfirst, const qr_int* vlast, const char* words,
                                      qr_int* max_area, qr_int* source, qr_int* orientation, qr_int* n,
                                      qr_int* method, const qr_int*, const qr_int* msg_unit, qr_int* ierr,
                                      qr_len cfg_name_len, qr_len line_len, qr_len words_len) {
  const Keyword* kw = find_keyword(words, words_len);
  *handled = qrorb::text::logical(kw != nullptr);
  if (kw == nullptr) return;

  const std::string_view whole = field(line, line_len);
  // vfirst and vlast are 1-based and inclusive, and are cut to the line before substr is called.
  // On a 20-character line, 12 to 80 yields characters 12 to 20; a range that ends before it
  // starts yields an empty value.
  const qr_int first = std::max<qr_int>(*vfirst, 1);
  const qr_int last = std::min<qr_int>(*vlast, static_cast<qr_int>(whole.size()));
  const std::string_view raw = last >= first ? whole.substr(static_cast<std::size_t>(first - 1),
                                                            static_cast<std::size_t>(last - first + 1))
                                             : std::string_view();
  const std::string value = qrorb::text::upper(qrorb::text::ltrim(raw)).substr(0, 80);
  // An empty value counts as a blank, which is none of the accepted letters: the letter options
  // then report an error and the maximum-area switch becomes 0.
  const char c = value.empty() ? ' ' : value[0];

  bool valid = true;
  switch (kw->key) {
    // Y gives 1 and anything else gives 0, so this option has no invalid value.
    case Key::MaxArea: *max_area = c == 'Y' ? 1 : 0; break;
    case Key::Method:
      // R stores 1 and A stores 2. Any other letter leaves the earlier setting in place and leads
      // to the box; the two cases below work the same way.
      if (const qr_int code = letter_code(c, 'R', 'A'); code != 0)
        *method = code;
      else
        valid = false;
      break;
    case Key::Orientation:
      if (const qr_int code = letter_code(c, 'H', 'V'); code != 0)
        *orientation = code;
      else
        valid = false;
      break;
    case Key::Source:
      if (const qr_int code = letter_code(c, 'C', 'U'); code != 0)
        *source = code;
      else
        valid = false;
      break;
    // The conversion gets the raw text, neither trimmed nor upper-cased. Unlike the letter
    // options, the result is stored before it is checked, so a refused count stays in n and later
    // routines must test it themselves.
    case Key::Count: {
      const std::string text(raw);
      *n = KAV_ATOI(text.data(), static_cast<qr_len>(text.size()));
      valid = qrorb::exchangers::amax::valid_count(*n);
      break;
    }
  }
  if (valid) return;
  const std::string_view name = field(cfg_name, cfg_name_len);
  // The upper bound is raised to at least 1 because std::clamp needs its low bound not to exceed
  // its high one, which an empty name would break.
  const qr_int shown = std::clamp<qr_int>(*name_len, 1, std::max<qr_int>(static_cast<qr_int>(name.size()), 1));
  // The error count is added to, not set, so errors from several statements accumulate.
  error_box(*msg_unit, name.substr(0, static_cast<std::size_t>(shown)), *kw, *line_no, whole);
  *ierr += 1;
}
