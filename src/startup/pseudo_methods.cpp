// Reading and printing the pseudo-component method settings, with the bridge to the
// user-replaceable recognition of user methods (KAV_UPSEUDOP, called through its exported name
// so that a user routine of that name takes its place).
#include <string>
#include <vector>

#include "framework/box.h"
#include "framework/saved_state.h"
#include "qrorb/components.h"
#include "qrorb/kavlink.h"
#include "qrorb_common/text_field.h"
#include "startup/keyword_words.h"
#include "startup/pseudo_methods.h"

namespace text = qrorb::text;

namespace {

struct MethodName {
  const char* word;  // first four letters of the value, blank-padded
  const char* name;
};
struct Property {
  const char* words[5];  // keyword words, four letters each
  const char* keyword;
  const char* label;
  std::vector<MethodName> methods;  // method number m is entry m - 1
};

const std::vector<MethodName> kCriticalMethods = {{"API ", "API"},
                                                  {"LEE-", "Lee-Kesler"},
                                                  {"WINN", "Winn"},
                                                  {"CAVE", "Cavett"}};
const Property kProperties[7] = {
    {{"CRIT", "TEMP", "METH", "", ""}, "CRIT TEMP METH", "Critical Temperature Method", kCriticalMethods},
    {{"CRIT", "PRES", "METH", "", ""}, "CRIT PRES METH", "Critical Pressure Method", kCriticalMethods},
    {{"CRIT", "COMP", "METH", "", ""},
     "CRIT COMP METH",
     "Critical Compressibility Method",
     {{"EDMI", "Edmister"}, {"LEE-", "Lee-Kesler"}}},
    {{"MOLE", "WEIG", "METH", "", ""},
     "MOLE WEIG METH",
     "Molecular Weight Method",
     {{"API ", "API"}, {"LEE-", "Lee-Kesler"}, {"WINN", "Winn"}}},
    {{"ACEN", "FACT", "METH", "", ""},
     "ACEN FACT METH",
     "Acentric Factor Method",
     {{"EDMI", "Edmister"}, {"LEE-", "Lee-Kesler"}}},
    {{"SPEC", "GRAV", "METH", "", ""}, "SPEC GRAV METH", "Specific Gravity Method", {}},
    {{"IDEA", "GAS", "HEAT", "CAPA", "METH"},
     "IDEA GAS HEAT CAPA METH",
     "Ideal Gas Heat Capacity Method",
     {{"API ", "API"}, {"LEE-", "Lee-Kesler"}}},
};

// Property code 1..7 of a keyword, 0 when none.
qr_int property_code(std::string_view keyword) {
  const auto words = qrorb::startup::four_letter_words(keyword);
  for (int p = 0; p < 7; ++p) {
    bool same = true;
    for (int j = 0; j < 5 && same; ++j) same = words[j] == qrorb::startup::table_word(kProperties[p].words[j]);
    if (same) return p + 1;
  }
  return 0;
}

qr_int message_unit() {
  static qrorb::saved::Saved<qr_int> unit;
  return unit.get([] { return KAV_INT("ERR", 3); });
}

}  // namespace

namespace qrorb::startup {

void user_method(bool printing, qr_int* passed, char* keyword, qr_len keyword_len, qr_int code, char* value,
                 qr_len value_len, qr_int* methods, qr_int* ierr) {
  constexpr qr_int kWords = 7;
  const qr_int d = code;
  // A code beyond the method words names no property: refused, nothing touched.
  if (d > kWords) {
    *ierr += 1;
    return;
  }
  qr_int saved[kWords];
  for (int m = 0; m < kWords; ++m) saved[m] = methods[m];
  if (printing && d > 0) methods[d - 1] -= 100;
  const qr_int print_flag = printing ? 1 : 0;
  qr_int returned = code;
  qr_int flag = 0;
  KAV_UPSEUDOP(&print_flag, passed, keyword, &returned, value, methods, &flag, keyword_len, value_len);
  if (flag != 0 || (d > 0 && returned != d)) {
    *ierr += 1;
    for (int m = 0; m < kWords; ++m) methods[m] = saved[m];
    return;
  }
  if (d <= 0) {
    for (int m = 0; m < kWords; ++m)
      if (m + 1 != returned) methods[m] = saved[m];
    return;
  }
  const qr_int answer = methods[d - 1];
  for (int m = 0; m < kWords; ++m) methods[m] = saved[m];
  methods[d - 1] = (answer < 0 ? saved[d - 1] : answer) + 100;
}

}  // namespace qrorb::startup

using qrorb::startup::user_method;

extern "C" QRORB_API void KAV_PSEUDOP(const qr_int* option, qr_int* passed, char* keyword, qr_int* code, char* value,
                                      qr_int* methods, qr_int* ierr, qr_len keyword_len, qr_len value_len) {
  if (*option > 2 || *option < 0) {
    *ierr += 1;
    qrorb::box::framed(message_unit(), qrorb::box::kError,
                       {"  During process model initialization.", "",
                        "  Invalid Input/Output (IO) option specified for", "  subroutine KAV_PSEUDOP.",
                        "  Valid options are 0 for input or 1 for output"});
  }
  if (*option != 2) *code = 0;
  if (keyword_len <= 0 || value_len <= 0) {
    *ierr += 1;
    return;
  }
  const bool printing = *option == 1;
  std::string val = text::upper(text::ltrim(text::field(value, value_len)));
  val.resize(64, ' ');
  if (*code < 1 || *code > 7) {
    *code = property_code(text::ltrim(text::field(keyword, keyword_len)));
    if (*code == 0) {
      if (printing) text::assign(value, value_len, "Unknown");
      user_method(printing, passed, keyword, keyword_len, 0, value, value_len, methods, ierr);
      return;
    }
  }
  const Property& p = kProperties[*code - 1];
  if (!printing) {
    const std::string first = val.substr(0, 4);
    for (std::size_t m = 0; m < p.methods.size(); ++m) {
      if (first == p.methods[m].word) {
        methods[*code - 1] = static_cast<qr_int>(m + 1);
        return;
      }
    }
    // The user routine reads the value as this routine does: left-trimmed and upper-cased.
    std::string kw(p.keyword);
    user_method(false, passed, kw.data(), static_cast<qr_len>(kw.size()), *code, val.data(),
                static_cast<qr_len>(val.size()), methods, ierr);
    return;
  }
  text::assign(keyword, keyword_len, p.label);
  const qr_int current = methods[*code - 1];
  if (current >= 1 && current <= static_cast<qr_int>(p.methods.size())) {
    text::assign(value, value_len, p.methods[static_cast<std::size_t>(current - 1)].name);
    return;
  }
  text::assign(value, value_len, "Unknown");
  user_method(true, passed, keyword, keyword_len, *code, value, value_len, methods, ierr);
}
