// Reader of the initialisation file.
//
// The file is read line by line (80 characters, upper-cased). Top-level lines are classified by
// their first word; a SYSTEM or DEFAULT line opens a block of "keyword = value" statements
// separated by commas, continued on the next line after a trailing comma, ended by a statement
// without a comma or by a blank line. At the end of a block the selected unit set and the class
// defaults are applied to KAV_UNITSDEF and KAV_PROPDEF.
#include "startup/init_file.h"
#include "framework/saved_state.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "qrorb/components.h"
#include "qrorb/kavlink.h"
#include "qrorb/runtime.h"
#include "qrorb/units.h"
#include "qrorb_common/text_field.h"
#include "startup/init_file_tables.h"
#include "startup/keyword_words.h"

namespace qrorb::startup {

namespace {

namespace text = qrorb::text;
constexpr std::int64_t kLineLength = 80;

std::string line_number(std::int64_t n) { return fmt::int_field(n, 6); }

bool blank(std::string_view s) { return text::rtrim(s).empty(); }

bool matches(const ini::Keyword& k, const std::vector<std::string>& words) {
  if (k.count == 0) return false;
  const int compared = k.count >= 4 ? k.count : (k.fourth_not_examined ? 3 : 4);
  for (int j = 0; j < compared; ++j) {
    if (words[static_cast<std::size_t>(j)] != table_word(j < k.count ? k.words[j] : nullptr)) return false;
  }
  return true;
}

// The file's reading state, shared by the top level and the block reader.
struct Reader {
  std::int64_t unit;
  std::string path;
  std::int64_t message_unit;
  std::int64_t& ierr;
  std::string line = std::string(kLineLength, ' ');
  std::int64_t line_no = 0;
  std::int64_t effective_end = kLineLength;

  // Next record, upper-cased; false at the end of the file (or when the unit cannot be read).
  bool next_line() {
    char record[kLineLength];
    if (qrorb_rt_read_record(unit, record, kLineLength) != 0) return false;
    line = text::upper(std::string_view(record, kLineLength));
    return true;
  }

  void framed(std::vector<std::string> lines) { box::framed(message_unit, box::kError, lines); }
};

// State of the block reader that lives for the process.
struct BlockState {
  bool first_call_done = false;
  std::int64_t slots[ini::kClassCount] = {};
};
BlockState g_block;
const qrorb::saved::OnReset g_block_reset([] { g_block = BlockState(); });

std::int64_t find_unit(std::string_view name, std::int64_t& count) {
  qr_int unit = 0;
  const std::string n(name);
  KAV_EUCINDEX(n.data(), &unit, &count, static_cast<qr_len>(n.size()));
  return unit;
}

qr_int reference_code(std::string_view value, bool water) {
  const std::string v(text::rtrim(text::upper(text::ltrim(value))));
  if (v == "ELEMENTS AT 25 C") return 1;
  if (v == "ELEMENTS AT 0 R" || v == "ELEMENTS AT 0 K") return 0;
  if (v == "IDEAL GAS AT 0 R" || v == "IDEAL GAS AT 0 K" || v == "STANDARD") return 2;
  if (water && (v == "WATER AT 100 C" || v == "WATER AT 212 F")) return 4;
  return -99;
}

void reference_box(Reader& r, std::string_view field, bool water) {
  std::vector<std::string> lines = {"  Reading ORB initialization file.",
                                    "",
                                    "  Invalid REFERENCE STATE specified on line " + line_number(r.line_no),
                                    "  in field " + box::quoted(field) + ".",
                                    "  Valid reference states are:",
                                    "       0: ELEMENTS AT 0 K  or ELEMENTS AT 0 R ",
                                    "       1: ELEMENTS AT 25 C    ",
                                    "       2: IDEAL GAS AT 0 K or IDEAL GAS AT 0 R "};
  if (water) lines.push_back("       4: WATER AT 100 C   or WATER AT 212 F ");
  r.framed(lines);
}

void set_pure_component_library(std::string_view value, std::int64_t& ierr) {
  const std::string v(text::rtrim(text::ltrim(value)));
  const std::size_t n = v.size();
  if (n == 0) return;
  text::assign(KAV_PCLDEF.directory, sizeof KAV_PCLDEF.directory, "");
  text::assign(KAV_PCLDEF.extension, sizeof KAV_PCLDEF.extension, "");
  const std::size_t dot = v.rfind('.');
  std::string name = v;
  if (dot != std::string::npos) {
    name = v.substr(0, dot);
    if (dot + 1 < n) text::assign(KAV_PCLDEF.extension, sizeof KAV_PCLDEF.extension, v.substr(dot + 1, 8));
  }
  qr_int count = 0;
  KAV_EXTRACT(name.data(), KAV_PCLDEF.directory, KAV_PCLDEF.file, &count, static_cast<qr_len>(name.size()),
              sizeof KAV_PCLDEF.directory, sizeof KAV_PCLDEF.file);
  ierr += count;
}

// One statement of a block: keyword words and value as split by the statement splitter.
void apply_statement(Reader& r, const std::vector<std::string>& words, std::string_view value,
                     std::string_view field) {
  const auto is = [&](std::initializer_list<const char*> kw, int count, bool fourth_free = false) {
    ini::Keyword k{{}, count, fourth_free};
    int j = 0;
    for (const char* w : kw) k.words[j++] = w;
    return matches(k, words);
  };
  if (is({"UNIT"}, 1)) {
    std::string v = text::upper(text::ltrim(value));
    v.resize(4, ' ');
    if (v == "ENGL")
      KAV_PROPDEF[KAV_PROPDEF_UNIT_SET] = 1;
    else if (v == "SI  ")
      KAV_PROPDEF[KAV_PROPDEF_UNIT_SET] = 2;
    else if (v == "METR")
      KAV_PROPDEF[KAV_PROPDEF_UNIT_SET] = 3;
    else if (v == "KORV")
      KAV_PROPDEF[KAV_PROPDEF_UNIT_SET] = 4;
    else {
      r.ierr += 1;
      r.framed({"  Reading ORB initialization file", "",
                "  Invalid group UNITS specified on line " + line_number(r.line_no),
                "  in field " + box::quoted(field) + ".", "  See the KAV User's Manual for valid units."});
    }
    return;
  }
  if (is({"PURE", "COMP", "LIBR"}, 3)) {
    set_pure_component_library(value, r.ierr);
    return;
  }
  if (is({"REFE", "STAT"}, 2) || is({"WATE", "REFE", "STAT"}, 3)) {
    const bool water = words[0] == "WATE";
    const qr_int code = reference_code(value, water);
    if (code == -99) {
      r.ierr += 1;
      reference_box(r, field, water);
    } else if (water) {
      KAV_PCLDEF.water_reference_state = code;
    } else {
      KAV_PCLDEF.reference_state = code;
    }
    return;
  }
  for (const ini::ClassEntry& c : ini::kClasses) {
    if (!matches(c.keywords[0], words) && !matches(c.keywords[1], words)) continue;
    std::int64_t& slot = g_block.slots[c.unit_class - 1];
    std::int64_t count = 0;
    slot = find_unit(text::rtrim(text::ltrim(value)), count);
    qr_int unit_class = 0;
    if (count == 0) {
      const qr_int u = slot;
      KAV_EUCCLASS(&u, &unit_class, &count);
    }
    const bool accepted = count == 0 && (unit_class == c.accepted[0] || unit_class == c.accepted[1]);
    if (!accepted) {
      slot = 0;
      r.ierr += 1;
      const bool period = c.unit_class != 1 && c.unit_class != 2;
      r.framed({std::string("  Reading ORB initialization file") + (period ? "." : ""), "",
                std::string("  Invalid ") + c.box_name + " UNITS specified on line " + line_number(r.line_no),
                "  in field " + box::quoted(field) + ".", "  See the KAV User's Manual for valid units."});
    }
    return;
  }
  for (const ini::MethodEntry& m : ini::kMethods) {
    if (!matches(m.keyword, words)) continue;
    const qr_int option = 2;
    qr_int passed = 0, code = m.code, count = 0;
    std::string keyword(m.keyword_text);
    std::string v(value);
    if (v.empty()) v = " ";
    KAV_PSEUDOP(&option, &passed, keyword.data(), &code, v.data(), KAV_PSEUMETH.defaults, &count,
                static_cast<qr_len>(keyword.size()), static_cast<qr_len>(v.size()));
    if (count > 0) {
      r.ierr += 1;
      r.framed({"  Reading ORB initialization file.", std::string("  Invalid ") + m.box_name + " METHOD specified ",
                "  on line " + line_number(r.line_no) + ".", "  in field " + box::quoted(field) + ".",
                "  See the KAV User's Manual for valid methods."});
    }
    return;
  }
  for (const ini::Keyword& k : ini::kAccepted)
    if (matches(k, words)) return;
  r.ierr += 1;
  r.framed({"  Reading ORB initialization file", "",
            "  Invalid keywords identified on line " + line_number(r.line_no), "  in field " + box::quoted(field),
            "  See the KAV User's Manual for valid keywords."});
}

void apply_block_end(Reader& r) {
  if (KAV_PROPDEF[KAV_PROPDEF_UNIT_SET] != KAV_UNITSDEF[KAV_UNITSDEF_SET_WORD]) {
    KAV_UNITSDEF[KAV_UNITSDEF_SET_WORD] = KAV_PROPDEF[KAV_PROPDEF_UNIT_SET];
    const std::int64_t set = (KAV_PROPDEF[KAV_PROPDEF_UNIT_SET] >= 2 && KAV_PROPDEF[KAV_PROPDEF_UNIT_SET] <= 4)
                                 ? KAV_PROPDEF[KAV_PROPDEF_UNIT_SET]
                                 : 1;
    std::int64_t failures = 0;
    for (const ini::ClassEntry& c : ini::kClasses) KAV_UNITSDEF[c.unit_class] = find_unit(c.sets[set - 1], failures);
    if (failures > 0) {
      r.ierr += failures;
      box::framed(r.message_unit, box::kError,
                  {"        Setting " + fmt::int_field(failures, 3) + " default units ",
                   "        in ORB initialization file.", "        Contact Quillmark for assistance."});
    }
  }
  for (int k = 1; k <= ini::kClassCount; ++k)
    if (g_block.slots[k - 1] != 0) KAV_UNITSDEF[k] = g_block.slots[k - 1];
  constexpr int kCopied[8] = {1, 2, 7, 11, 15, 28, 29, 30};
  for (int w = KAV_PROPDEF_TEMPERATURE; w <= KAV_PROPDEF_TENSION; ++w) KAV_PROPDEF[w] = KAV_UNITSDEF[kCopied[w - 1]];
}

// Parses one SYSTEM or DEFAULT block that begins on the current line.
void read_block(Reader& r) {
  if (!g_block.first_call_done) {
    g_block.first_call_done = true;
    KAV_UNITSDEF[KAV_UNITSDEF_SET_WORD] = -1;
    char kavd[64];
    KAV_CHAR(kavd, sizeof kavd, "KAVD", 4);
    std::memcpy(KAV_PCLDEF.directory, kavd, sizeof kavd);
    text::assign(KAV_PCLDEF.file, sizeof KAV_PCLDEF.file, "kavorb");
    text::assign(KAV_PCLDEF.extension, sizeof KAV_PCLDEF.extension, "pcl");
  }
  for (std::int64_t& s : g_block.slots) s = 0;
  const qr_int one = 1, len = kLineLength;
  qr_int position = KAV_NEXTB(r.line.data(), &one, &len, kLineLength);
  if (position == 0) position = kLineLength + 1;
  for (;;) {
    qr_int first = position <= kLineLength ? KAV_NEXTC(r.line.data(), &position, &r.effective_end, kLineLength) : 0;
    while (first == 0 || first > r.effective_end) {
      if (!r.next_line()) {
        r.ierr += 1;
        r.framed({"  Reading ORB initialization file", "",
                  "  Unexpected END-OF-FILE found after line " + line_number(r.line_no),
                  "  while processing the DEFAULT keywords.", "  Processing stopped."});
        return;
      }
      r.line_no += 1;
      position = 1;
      if (blank(r.line)) {
        apply_block_end(r);
        return;
      }
      if (r.line[0] == '!') {
        first = 0;
        continue;
      }
      const std::size_t bang = r.line.find('!');
      r.effective_end = bang == std::string::npos ? kLineLength : static_cast<std::int64_t>(bang);
      first = KAV_NEXTC(r.line.data(), &position, &r.effective_end, kLineLength);
    }
    qr_int keyend = 0, pfirst = 0, plast = 0, valfirst = 0, valend = 0, stmtend = 0;
    const qr_int unit0 = 0, line_no = r.line_no;
    KAV_PARSEBF(r.line.data(), &r.effective_end, &first, &keyend, &pfirst, &plast, &valfirst, &valend, &stmtend,
                &line_no, &unit0, &r.ierr, kLineLength);
    const auto slice = [&](std::int64_t from, std::int64_t to) {
      from = std::max<std::int64_t>(from, 1);
      to = std::min<std::int64_t>(to, kLineLength);
      return to >= from ? std::string_view(r.line).substr(static_cast<std::size_t>(from - 1),
                                                          static_cast<std::size_t>(to - from + 1))
                        : std::string_view();
    };
    const auto words = four_letter_words(slice(first, keyend));
    const std::string_view value = slice(valfirst, valend);
    const std::string_view field = text::rtrim(slice(first, std::max(valend, keyend)));
    apply_statement(r, words, value, field);
    if (stmtend >= r.effective_end || stmtend < 1 || r.line[static_cast<std::size_t>(stmtend)] != ',') {
      apply_block_end(r);
      return;
    }
    position = stmtend + 2;
  }
}

bool passed_section(const std::string& word) {
  for (const char* s : ini::kPassedSections)
    if (table_word(s) == word) return true;
  return false;
}

}  // namespace

void read_init_file(std::int64_t unit, std::string_view path, std::int64_t message_unit, std::int64_t& ierr) {
  Reader r{unit, std::string(text::rtrim(path)), message_unit, ierr};
  while (r.next_line()) {
    // Top-level lines lose their leading blanks.
    std::string trimmed(text::ltrim(r.line));
    trimmed.resize(kLineLength, ' ');
    r.line = trimmed;
    r.line_no += 1;
    if (blank(r.line)) continue;
    const std::size_t bang = r.line.find('!');
    if (bang == 0) continue;
    r.effective_end = bang == std::string::npos ? kLineLength : static_cast<std::int64_t>(bang);
    // The keyword part ends before the first "(", ")", ",", "=" or quote.
    const std::size_t stop = r.line.find_first_of("(),='");
    const std::size_t key_end = std::min(static_cast<std::size_t>(r.effective_end), stop);
    const auto words = four_letter_words(std::string_view(r.line).substr(0, key_end));
    if (words[0] == "SYST" || words[0] == "DEFA") {
      read_block(r);
    } else if (passed_section(words[0])) {
      continue;
    } else if (ierr != 0) {
      ierr += 1;
      r.framed({"  Reading property file " + box::quoted(r.path) + ".",
                "  No keyword recognized on line " + line_number(r.line_no),
                "  in field " + box::quoted(text::rtrim(r.line)) + "."});
    }
  }
}

}  // namespace qrorb::startup
