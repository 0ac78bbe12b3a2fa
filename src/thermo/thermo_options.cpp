// KAV_THERMOP: stores one thermodynamic option from a keyword and a value, prints one option
// as a label and a value text, and initialises the record ("INIT" with a word count).
#include <array>
#include <string>
#include <string_view>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "qrorb/kavlink.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "qrorb_common/text_field.h"
#include "thermo/keyword_table.h"
#include "thermo/option_words.h"
#include "thermo/options.h"

namespace qrorb::thermo {
namespace {

namespace tx = qrorb::text;

constexpr int kWork = 64;  // length of the upper-cased working copies

// Default unit and class of the unit slots (codes 3 to 10), resolved on the first call.
struct UnitSlots {
  // Set before the names are resolved, so the look-up is attempted once and not repeated by later
  // calls.
  bool done = false;
  std::int64_t message_unit = 0;
  std::array<std::int64_t, 8> unit{};
  std::array<std::int64_t, 8> unit_class{};
};
UnitSlots& slots() {
  static UnitSlots s;
  return s;
}

// The position is the option code less 3: F serves code 3, PSIA code 4 and DYN/CM code 10.
// Reordering the names would give the codes other units.
constexpr std::array<std::string_view, 8> kSlotNames = {"F",         "PSIA", "BTU/LBMOL",  "BTU/LBMOL R",
                                                        "FT3/LBMOL", "CP",   "BTU/H FT R", "DYN/CM"};

// Resolves the slot defaults; false when any name failed.
bool resolve_slots(UnitSlots& s) {
  // Read first, because thermop writes its error box to this unit when a name below fails.
  s.message_unit = KAV_INT("ERR", 3);
  bool ok = true;
  for (std::size_t i = 0; i < kSlotNames.size(); ++i) {
    char def_name[16];
    std::int64_t unit = 0, err = 0, cls = 0;
    const std::string name(kSlotNames[i]);
    KAV_EUCDEF(name.data(), def_name, &unit, &err, static_cast<qr_len>(name.size()), sizeof def_name);
    if (err == 0) KAV_EUCCLASS(&unit, &cls, &err);
    if (err != 0) ok = false;
    s.unit[i] = unit;
    s.unit_class[i] = cls;
  }
  return ok;
}

void invalid_io_box(std::int64_t unit, std::string_view model) {
  box::framed(unit, box::kError,
              {"  Processing model " + box::quoted(model), "", "  Invalid Input/Output (IO) option specified for",
               "  subroutine KAV_THERMOP.", "  Valid options are 0 for input or 1 for output"});
}

bool all_digits(std::string_view text) {
  for (std::size_t i = 1; i <= text.size(); ++i) {
    const qr_int pos = static_cast<qr_int>(i);
    if (!tx::is_true(KAV_ISDIGIT(text.data(), &pos, static_cast<qr_len>(text.size())))) return false;
  }
  return true;
}

std::int64_t atoi_of(std::string_view text) { return KAV_ATOI(text.data(), static_cast<qr_len>(text.size())); }

// The property list of code 2: names raise the level; "FUG" and the heat capacities set their flags.
void store_property_list(std::string_view value, std::int64_t* opt, std::int64_t& ierr) {
  constexpr qr_int kCapacity = 10;
  char names[kCapacity][4];
  const qr_int unit = 0, first = 1, last = static_cast<qr_int>(value.size()), textlen = last;
  qr_int line = 0, count = 0, split_errors = 0;
  if (last < 1) return;
  KAV_READNAME(&unit, value.data(), &textlen, &line, &first, &last, &names[0][0], &count, &kCapacity, &split_errors,
               static_cast<qr_len>(value.size()), 4);
  if (split_errors != 0) {
    // A list the reader could not split leaves the record as it was.
    ierr += split_errors;
    return;
  }
  // The level only rises, so names can come in any order and add to what the record already holds;
  // the -1 from INIT counts as the lowest.
  std::int64_t& level = word(opt, THERMO_OPT_LEVEL);
  for (qr_int i = 0; i < count && i < kCapacity; ++i) {
    const std::string name = tx::upper(tx::rtrim(std::string_view(names[i], 4)));
    if (name.empty()) continue;
    if (name == "Z" || name == "V") {
      level = std::max<std::int64_t>(level, 1);
    } else if (name == "H") {
      level = std::max<std::int64_t>(level, 2);
    } else if (name == "S") {
      // Level 3 is S without K and level 4 is K without S, so meeting the other name jumps to 5:
      // H, K, S goes 2, 4, 5, and H, S, K goes 2, 3, 5.
      level = level == 4 ? 5 : std::max<std::int64_t>(level, 3);
    } else if (name == "K" || name == "FUG") {
      level = level == 3 ? 5 : std::max<std::int64_t>(level, 4);
      if (name == "FUG") word(opt, THERMO_OPT_FUGACITY) = 1;
    } else if (name == "CP" || name == "CV" || name == "CP/C") {
      // A name slot holds four characters, so CP/CV can only appear here as CP/C. Heat capacities
      // need at least the level of H.
      level = std::max<std::int64_t>(level, 2);
      word(opt, THERMO_OPT_HEAT_CAP) = 1;
    }
  }
}

std::string level_text(std::int64_t level) {
  switch (level) {
    case 1: return "Z, V";
    case 2: return "Z, V, H";
    case 3: return "Z, V, H, S";
    case 4: return "Z, V, H, K";
    case 5: return "Z, V, H, S, K";
    default: return "Unknown";
  }
}

std::string property_list_text(const std::int64_t* opt, std::size_t field_len) {
  std::string text = level_text(word(opt, THERMO_OPT_LEVEL));
  if (text == "Unknown") return text;
  // The length is tested before each addition: with a field of 7, level 2 gives "Z, V, H", which
  // already fills it, so neither suffix is added.
  if (word(opt, THERMO_OPT_FUGACITY) == 1 && text.size() < field_len) text += ", FUG";
  if (word(opt, THERMO_OPT_HEAT_CAP) == 1 && text.size() < field_len) text += ", CP, CV, CP/CV";
  return text;
}

std::string unit_display(std::int64_t unit) {
  char name[16];
  std::int64_t err = 0;
  KAV_EUCUNIT(&unit, name, &err, sizeof name);
  return err == 0 ? std::string(name, sizeof name) : std::string();
}

// One request as dispatch sees it. The pointers are the caller's own buffers and ierr is a
// reference, so prints, stores and error counts take effect there directly.
struct Call {
  std::int64_t io;
  char* keyword;
  std::int64_t keyword_len;
  char* value;
  std::int64_t value_len;
  std::int64_t* opt;
  std::int64_t& ierr;
  std::string work_value;  // left-trimmed, upper-cased value (64 characters at most)
};

void print(Call& c, std::string_view label, const std::string& value) {
  // When printing, the keyword field is an output too: the label replaces what the caller passed.
  tx::assign(c.keyword, c.keyword_len, label);
  tx::assign(c.value, c.value_len, value);
}

void dispatch(Call& c, std::int64_t code, const UnitSlots& s) {
  const bool printing = c.io == 1;
  const KeywordRow* row = row_of(code);
  if (code == 1) {
    if (printing) return print(c, row->label, "KORVA");
    // A source of 2, like 0, makes KAV_THERMODX take generated_path instead of difference_path.
    word(c.opt, THERMO_OPT_SOURCE) = 2;
  } else if (code == 2) {
    if (printing) return print(c, row->label, property_list_text(c.opt, static_cast<std::size_t>(c.value_len)));
    // thermcfg calls with io 2, so a property list in a configuration file is refused here and
    // comes back as handled false.
    if (c.io == 2) {
      c.ierr += 1;
      return;
    }
    store_property_list(c.work_value, c.opt, c.ierr);
  } else if (code >= 3 && code <= 10) {
    const std::size_t slot = static_cast<std::size_t>(code - 3);
    if (printing) {
      const std::int64_t w = word(c.opt, static_cast<int>(code));
      // A word of 0 or below, such as the -1 from INIT, means no unit was chosen, so the slot
      // default is shown.
      return print(c, row->label, unit_display(w > 0 ? w : s.unit[slot]));
    }
    std::int64_t unit = 0, cls = 0, err = 0;
    KAV_EUCINDEX(c.work_value.data(), &unit, &err, static_cast<qr_len>(c.work_value.size()));
    if (err == 0) KAV_EUCCLASS(&unit, &cls, &err);
    // Knowing the unit is not enough: its class must equal that of the slot default, or the stored
    // word stays as it was.
    if (err != 0 || cls != s.unit_class[slot]) {
      c.ierr += 1;
      return;
    }
    word(c.opt, static_cast<int>(code)) = unit;
  } else if (code >= 11 && code <= 14) {
    if (printing) {
      if (c.value_len <= 0) return print(c, row->label, "");
      static constexpr std::array<std::string_view, 4> kEnds = {"First", "Last", "FIRST", "Last"};
      const std::int64_t w = word(c.opt, static_cast<int>(code));
      // Values up to 1, including the -1 from INIT, print as the word for the code; 7 prints as a
      // number in a field of 3.
      return print(c, row->label, w <= 1 ? std::string(kEnds[code - 11]) : fmt::int_field(w, 3));
    }
    if (c.io == 2) {
      c.ierr += 1;
      return;
    }
    if (!all_digits(c.work_value)) {
      c.ierr += 1;
      return;
    }
    word(c.opt, static_cast<int>(code)) = atoi_of(c.work_value);
  } else if (code == 29 || code == 31 || (code >= 56 && code <= 58)) {
    if (printing) return print(c, row->label, word(c.opt, static_cast<int>(code)) == 1 ? "YES" : "NO");
    // The first letter decides, and work_value is already in upper case: yes and Y both store 1.
    const char first = c.work_value.empty() ? ' ' : c.work_value[0];
    if (first == 'Y')
      word(c.opt, static_cast<int>(code)) = 1;
    else if (first == 'N')
      word(c.opt, static_cast<int>(code)) = 0;
    else
      c.ierr += 1;
  } else if ((code >= 15 && code <= 28) || code == 30 || (code >= 41 && code <= 55)) {
    return;  // method keywords: accepted, nothing stored
  } else if (code == kInitCode) {
    if (c.io != 0) return;
    if (!all_digits(c.work_value)) {
      c.ierr += 1;
      return;
    }
    // A count of 20 sets words 1 to 20 to -1 and leaves the rest as they were.
    const std::int64_t n = atoi_of(c.work_value);
    // The record has 75 words: a larger count initialises the whole record and nothing beyond it.
    for (std::int64_t i = 1; i <= n && i <= kOptWords; ++i) word(c.opt, static_cast<int>(i)) = -1;
  } else {
    c.ierr += 1;
  }
}

}  // namespace

void thermop(std::string_view model, std::int64_t io, char* keyword, std::int64_t keyword_len, std::int64_t& code,
             char* value, std::int64_t value_len, std::int64_t* opt, std::int64_t& ierr) {
  UnitSlots& s = slots();
  if (!s.done) {
    s.done = true;
    if (!resolve_slots(s)) {
      ierr += 1;
      invalid_io_box(s.message_unit, model);
      return;
    }
  }
  if (io < 0 || io > 2) {
    ierr += 1;
    invalid_io_box(s.message_unit, model);
    return;
  }
  // On input the caller's code is dropped so that the keyword decides, and the code found is
  // handed back through the reference.
  if (io == 0) code = 0;
  const std::string_view key_field = tx::field(keyword, keyword_len);
  const std::string_view value_field = tx::field(value, value_len);
  // A blank field is counted but does not end the call, so a later step may count the same request
  // again. Printing is exempt because both fields are outputs then.
  if ((tx::rtrim(key_field).empty() || tx::rtrim(value_field).empty()) && io != 1) ierr += 1;

  Call c{io, keyword, keyword_len, value, value_len, opt, ierr, {}};
  c.work_value = tx::upper(tx::ltrim(value_field).substr(0, kWork));
  // Trimming after the cut removes the field's blank padding, which would make all_digits fail on
  // a number.
  c.work_value = std::string(tx::rtrim(c.work_value));

  // A code already in range skips the look-up. A look-up result of 0 means no match and leaves the
  // code as it was.
  if (code < 1 || code > kOptWords) {
    const std::string key = tx::upper(tx::ltrim(key_field).substr(0, kWork));
    const qr_int found = lookup_keyword(key);
    if (found != 0) code = found;
  }
  dispatch(c, code, s);
}

}  // namespace qrorb::thermo

extern "C" QRORB_API void KAV_THERMOP(const char* model, const qr_int* io, char* keyword, qr_int* code, char* value,
                                      qr_int* thermo_opt, qr_int* ierr, qr_len model_len, qr_len keyword_len,
                                      qr_len value_len) {
  qrorb::thermo::thermop(qrorb::text::field(model, model_len), *io, keyword, keyword_len, *code, value, value_len,
                         thermo_opt, *ierr);
}
