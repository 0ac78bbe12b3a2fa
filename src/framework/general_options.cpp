// General options of a model instance (GEN_OPT) and the configuration keywords all models share.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "framework/box.h"
#include "qrorb/framework.h"
#include "qrorb/kavlink.h"
#include "qrorb/option_words.h"
#include "qrorb_common/box_text.h"
#include "qrorb_common/text_field.h"

namespace qrorb::framework {
namespace {

using qrorb::text::field;

struct SparsityName {
  std::string_view word;  // option word accepted (first four characters)
  int code;
};
constexpr std::array<SparsityName, 7> kSparsityWords{
    {{"ACTU", 0}, {"INIT", 0}, {"CONS", 1}, {"COMP", 2}, {"FULL", 3}, {"REGR", 4}, {"WATE", 5}}};
constexpr std::array<std::string_view, 6> kSparsityNames{"Actual", "Constant",  "Composition independent",
                                                         "Full",   "Regressed", "Water Solubility"};

// The error counter KAV_GENINIT and KAV_GENCFG hand to KAV_GETSPARS.
qr_int& sparsity_errors() {
  static qr_int n = 0;
  return n;
}

enum class Kind { Title, ReportFormat, Options, YesNo, FlashEfficiency, AtLeastZero, ZeroOrOne, Sparsity };

struct Option {
  std::string_view value;  // compared with the value's first four characters ("ALL " is ALL and a blank)
  qr_int code;
};

struct Keyword {
  std::array<std::string_view, 4> words;  // empty: not looked at; "    ": blank
  Kind kind;
  int word;                             // GEN_OPT word set
  std::string_view invalid;             // invalid-option text of the error box
  std::vector<std::string_view> valid;  // valid-options lines of the error box
  std::vector<Option> options;
};

constexpr std::string_view B = "    ";

const std::vector<std::string_view> kYesNoLines{"  Valid options are YES or NO."};

const std::vector<Keyword>& keyword_table() {
  static const std::vector<Keyword> table{
      {{"TITL", B, B, ""}, Kind::Title, -1, "", {}, {}},
      {{"REPO", "FORM", B, ""}, Kind::ReportFormat, -1, "", {}, {}},
      {{"MODE", "BUIL", "LEVE", ""},
       Kind::Options,
       GEN_OPT_BUILD_LEVEL,
       "  Invalid MODEL BUILD LEVEL option on line ",
       {"  Valid options are NONE, ALL, STATISTICS, MVDONLY,", "                 MVDVALUES, MSDONLY, REBUILD  "},
       {{"ALL ", 0}, {"STAT", 1}, {"MVDO", 2}, {"MVDV", 3}, {"MSDO", 4}, {"REBU", 5}}},
      {{"MODE", "BUIL", "TRAC", ""},
       Kind::Options,
       GEN_OPT_BUILD_TRACE,
       "  Invalid MODEL BUILD TRACE LEVEL option on line ",
       {"  Valid options are NONE, MSR, SPAR, MSRSPAR    "},
       {{"NONE", 0}, {"ALL ", 1}, {"ALLN", 2}, {"MSR ", 3}, {"PROF", 4}, {"STAT", 5}}},
      {{"KAV ", "TRAC", "LEVE", ""},
       Kind::Options,
       GEN_OPT_TRACE_LEVEL,
       "  Invalid KAV TRACE LEVEL option on line ",
       {"  Valid options are NONE or FULL."},
       {{"NONE", 0}, {"FULL", 10}}},
      {{"SPAR", "PATT", B, ""},
       Kind::Sparsity,
       GEN_OPT_SPARSITY,
       "  Invalid SPARSITY PATTERN option on line ",
       {"  Valid options are ACTUAL, CONSTANT, FULL, ", "        COMPOSITION-INDEPENDENT, REGRESSED  "},
       {}},
      {{"ANAL", "DERI", B, ""},
       Kind::YesNo,
       GEN_OPT_ANALYTICAL,
       "  Invalid ANALYTICAL DERIVATIVE option on line ",
       kYesNoLines,
       {}},
      {{"SORT", "NONZ", B, ""},
       Kind::YesNo,
       GEN_OPT_SORTED,
       "  Invalid SORTED NONZEROS option on line ",
       kYesNoLines,
       {}},
      {{"FLAS", "EFFI", B, ""},
       Kind::FlashEfficiency,
       GEN_OPT_FLASH_EFF,
       "  Invalid FLASH EFFICIENCY option on line ",
       {"  Valid options are MURPHREE or VAPOR."},
       {{"MURP", 1}, {"VAPO", 2}}},
      {{"INCL", "STAN", "VOLU", ""},
       Kind::YesNo,
       GEN_OPT_STD_VOLUME,
       "  Invalid INCLUDE STANDARD VOLUME option on line ",
       kYesNoLines,
       {}},
      {{"LIQU", "ENTR", "", "VAPO"},
       Kind::YesNo,
       GEN_OPT_LIQ_IN_VAP,
       "  Invalid LIQUID ENTRAINMENT IN VAPOR option on line ",
       kYesNoLines,
       {}},
      {{"WATE", "ENTR", "", "VAPO"},
       Kind::YesNo,
       GEN_OPT_WAT_IN_VAP,
       "  Invalid WATER ENTRAINMENT IN VAPOR option on line ",
       kYesNoLines,
       {}},
      {{"VAPO", "ENTR", "", "LIQU"},
       Kind::YesNo,
       GEN_OPT_VAP_IN_LIQ,
       "  Invalid VAPOR ENTRAINMENT IN LIQUID option on line ",
       kYesNoLines,
       {}},
      {{"WATE", "ENTR", "", "LIQU"},
       Kind::YesNo,
       GEN_OPT_WAT_IN_LIQ,
       "  Invalid WATER ENTRAINMENT IN LIQUID option on line ",
       kYesNoLines,
       {}},
      {{"INIT", "THER", "PROP", ""},
       Kind::YesNo,
       GEN_OPT_INIT_THERMO,
       "  Invalid INITIALIZE THERMO PROPERTIES option on line ",
       kYesNoLines,
       {}},
      {{"INLE", "HEAT", "STRE", ""},
       Kind::AtLeastZero,
       GEN_OPT_INLET_HEAT,
       "  Invalid INLET HEAT STREAMS option on line ",
       {"  Valid options are 0 or positive integer."},
       {}},
      {{"OUTL", "HEAT", "STRE", ""},
       Kind::ZeroOrOne,
       GEN_OPT_OUTLET_HEAT,
       "  Invalid OUTLET HEAT STREAMS option on line ",
       {"  Valid options are 0 or 1."},
       {}},
      {{"INLE", "WORK", "STRE", ""},
       Kind::AtLeastZero,
       GEN_OPT_INLET_WORK,
       "  Invalid INLET WORK STREAMS option on line ",
       {"  Valid options are 0 or positive integer."},
       {}},
      {{"OUTL", "WORK", "STRE", ""},
       Kind::ZeroOrOne,
       GEN_OPT_OUTLET_WORK,
       "  Invalid OUTLET WORK STREAMS option on line ",
       {"  Valid options are 0 or 1."},
       {}},
      {{"FREE", "WATE", "VLE ", ""},
       Kind::Options,
       GEN_OPT_FREE_WATER_VLE,
       "  Invalid FREE WATER VLE option on line ",
       {"  Valid options are IDEAL and CORRECTED."},
       {{"IDEA", 0}, {"CORR", 1}}},
  };
  return table;
}

// Word k (1-based) of the keyword words, as a 4-character field.
std::string keyword_word(const char* words, qr_len words_len, int k) {
  std::string w(field(words + (k - 1) * words_len, words_len).substr(0, 4));
  w.resize(4, ' ');
  return w;
}

bool matches(const Keyword& kw, const char* words, qr_len words_len) {
  for (int k = 1; k <= 4; ++k) {
    const std::string_view want = kw.words[static_cast<std::size_t>(k - 1)];
    if (want.empty()) continue;
    if (keyword_word(words, words_len, k) != want) return false;
  }
  return true;
}

void error_box(qr_int unit, std::string_view cfg_name, const Keyword& kw, qr_int line_no,
               std::string_view statement) {
  std::vector<std::string> text{"  Reading \"" + std::string(cfg_name) + "\" configuration file.", "",
                                std::string(kw.invalid) + qrorb::boxtext::right_int(line_no, 6),
                                "  in field \"" + std::string(qrorb::text::rtrim(statement)) + "\"."};
  for (auto v : kw.valid) text.emplace_back(v);
  box::framed(unit, box::kError, text);
}

// The sparsity code of a text (upper-cased, left-trimmed, first four characters); false when unknown.
bool sparsity_code(std::string_view text, qr_int& code) {
  std::string w = qrorb::text::upper(qrorb::text::ltrim(text)).substr(0, 16);
  w.resize(4, ' ');
  w.resize(4);
  for (const auto& s : kSparsityWords)
    if (w == s.word) {
      code = s.code;
      return true;
    }
  return false;
}

}  // namespace

void get_spars(qr_int direction, char* text, qr_len text_len, qr_int& code, qr_int& ierr) {
  if (direction == 1) {
    const bool known = code >= 0 && code < static_cast<qr_int>(kSparsityNames.size());
    qrorb::text::assign(text, text_len, known ? kSparsityNames[static_cast<std::size_t>(code)] : "Full");
    return;
  }
  if (KAV_INT("PBS", 3) != 2) {
    code = 0;
    return;
  }
  if (!sparsity_code(field(text, text_len), code)) ierr += 1;
}

void gen_init(char* title, qr_len title_len, char* report_format, qr_len report_format_len, qr_int* gen_opt,
              qr_int nopt) {
  sparsity_errors() = 0;
  qrorb::text::assign(title, title_len, "");
  qrorb::text::assign(report_format, report_format_len, "FULL");
  for (qr_int i = 0; i < nopt; ++i) gen_opt[i] = 0;
  std::fill(gen_opt, gen_opt + GEN_OPT_RESET_WORDS, 0);
  std::string init = "INIT";
  init.resize(16, ' ');
  qr_int code = 0;
  get_spars(0, init.data(), 16, code, sparsity_errors());
  gen_opt[GEN_OPT_SPARSITY] = code;
  gen_opt[GEN_OPT_ANALYTICAL] = 1;
  gen_opt[GEN_OPT_SORTED] = 1;
  gen_opt[GEN_OPT_INIT_THERMO] = 1;
  gen_opt[GEN_OPT_MIX_SWITCH1] = gen_opt[GEN_OPT_MIX_SWITCH2] = gen_opt[GEN_OPT_MIX_INLETS] = 1;
}

struct Statement {
  std::string_view cfg_name;  // to its significant length
  std::string_view line;      // the whole line field
  qr_int line_no;
  std::string_view value;  // value start to value end
};

bool gen_cfg(const Statement& st, const char* words, qr_len words_len, char* title, qr_len title_len,
             char* report_format, qr_len report_format_len, qr_int* gen_opt, qr_int msg_unit, qr_int& ierr) {
  const auto& table = keyword_table();
  const auto it = std::find_if(table.begin(), table.end(),
                               [&](const Keyword& kw) { return matches(kw, words, words_len); });
  if (it == table.end()) return false;
  const Keyword& kw = *it;

  // The value as the options compare it: left-trimmed, upper-cased, at most 16 characters.
  std::string v = qrorb::text::upper(qrorb::text::ltrim(st.value)).substr(0, 16);
  v.resize(16, ' ');
  const std::string_view first4 = std::string_view(v).substr(0, 4);
  bool valid = true;
  switch (kw.kind) {
    case Kind::Title: qrorb::text::assign(title, title_len, st.value); return true;
    case Kind::ReportFormat:
      qrorb::text::assign(report_format, report_format_len, qrorb::text::upper(qrorb::text::ltrim(st.value)));
      return true;
    case Kind::Options: {
      const auto opt = std::find_if(kw.options.begin(), kw.options.end(),
                                    [&](const Option& o) { return first4 == o.value; });
      if (opt == kw.options.end()) {
        valid = false;
      } else {
        gen_opt[kw.word] = opt->code;
        if (kw.word == GEN_OPT_BUILD_TRACE && v.compare(0, 6, "STATNZ") == 0) gen_opt[kw.word] = 6;
      }
      break;
    }
    case Kind::YesNo:
    case Kind::FlashEfficiency:
      if (v[0] == 'Y') {
        gen_opt[kw.word] = 1;
      } else if (v[0] == 'N') {
        gen_opt[kw.word] = 0;
      } else {
        const auto opt = std::find_if(kw.options.begin(), kw.options.end(),
                                      [&](const Option& o) { return first4 == o.value; });
        if (opt == kw.options.end())
          valid = false;
        else
          gen_opt[kw.word] = opt->code;
      }
      break;
    case Kind::AtLeastZero:
    case Kind::ZeroOrOne: {
      // The count is stored first and then checked: an invalid count stays in its word.
      const std::string raw(st.value);
      gen_opt[kw.word] = KAV_ATOI(raw.data(), static_cast<qr_len>(raw.size()));
      const qr_int n = gen_opt[kw.word];
      valid = kw.kind == Kind::AtLeastZero ? n >= 0 : (n == 0 || n == 1);
      break;
    }
    case Kind::Sparsity: {
      const qr_int before = sparsity_errors();
      qr_int code = gen_opt[kw.word];
      get_spars(0, v.data(), 16, code, sparsity_errors());
      gen_opt[kw.word] = code;
      valid = sparsity_errors() == before;
      break;
    }
  }
  if (!valid) {
    ierr += 1;
    error_box(msg_unit, st.cfg_name, kw, st.line_no, st.line);
  }
  return true;
}

}  // namespace qrorb::framework

extern "C" {

QRORB_API void KAV_GENINIT(char* title, char* report_format, qr_int* gen_opt, const qr_int* nopt, qr_len title_len,
                           qr_len report_format_len) {
  qrorb::framework::gen_init(title, title_len, report_format, report_format_len, gen_opt, *nopt);
}

QRORB_API void KAV_GENCFG(const char* cfg_name, const qr_int* name_len, qr_logical* handled, const char* line,
                          const qr_int*, const qr_int* line_no, const qr_int*, const qr_int*, const qr_int* vfirst,
                          const qr_int* vlast, const char* words, char* title, char* report_format, qr_int* gen_opt,
                          const qr_int*, const qr_int* msg_unit, qr_int* ierr, qr_len cfg_name_len, qr_len line_len,
                          qr_len words_len, qr_len title_len, qr_len report_format_len) {
  const std::string_view whole_line = qrorb::text::field(line, line_len);
  const qr_int first = std::max<qr_int>(*vfirst, 1);
  const qr_int last = std::min<qr_int>(*vlast, static_cast<qr_int>(whole_line.size()));
  const std::string_view value = last >= first ? whole_line.substr(static_cast<std::size_t>(first - 1),
                                                                   static_cast<std::size_t>(last - first + 1))
                                               : std::string_view();
  const std::string_view name = qrorb::text::field(cfg_name, cfg_name_len);
  const qr_int shown = std::clamp<qr_int>(*name_len, 1, std::max<qr_int>(static_cast<qr_int>(name.size()), 1));
  const qrorb::framework::Statement st{name.substr(0, static_cast<std::size_t>(shown)), whole_line, *line_no, value};
  const bool taken = qrorb::framework::gen_cfg(st, words, words_len, title, title_len, report_format,
                                               report_format_len, gen_opt, *msg_unit, *ierr);
  *handled = taken ? qrorb::text::kTrue : qrorb::text::kFalse;
}

QRORB_API void KAV_GETSPARS(const qr_int* direction, char* text, qr_int* code, qr_int* ierr, qr_len text_len) {
  qrorb::framework::get_spars(*direction, text, text_len, *code, *ierr);
}

}  // extern "C"
