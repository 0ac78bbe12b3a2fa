#include "thermo/keyword_table.h"

#include <string>

#include "qrorb/kavlink.h"
#include "qrorb_common/text_field.h"

namespace qrorb::thermo {
namespace {

constexpr const char* kAny = nullptr;

// In the order of the codes; the first match wins.
constexpr KeywordRow kRows[] = {
    {kInitCode, {"INIT", "", "", kAny}, ""},
    {1, {"USER", "PROP", "", kAny}, "User Properties"},
    {2, {"THER", "PROP", "", kAny}, "Thermodynamic Properties"},
    {3, {"TEMP", "UNIT", "", kAny}, "Temperature Units"},
    {4, {"PRES", "UNIT", "", kAny}, "Pressure Units"},
    {5, {"ENTH", "UNIT", "", kAny}, "Enthalpy Units"},
    {6, {"ENTR", "UNIT", "", kAny}, "Entropy Units"},
    {7, {"MOLA", "VOLU", "UNIT", kAny}, "Molar Volume Units"},
    {8, {"VISC", "UNIT", "", kAny}, "Viscosity Units"},
    {9, {"THER", "COND", "UNIT", kAny}, "Thermal Conductivity Units"},
    {10, {"SURF", "TENS", "UNIT", kAny}, "Surface Tension Units"},
    {11, {"FIRS", "COMP", "DEPE", "COMP"}, "First Composition Dependent Component"},
    {12, {"LAST", "COMP", "DEPE", "COMP"}, "Last Composition Dependent Component"},
    {13, {"FIRS", "DIST", "COMP", kAny}, "First Distributing Component"},
    {14, {"LAST", "DIST", "COMP", kAny}, "Last Distributing Component"},
    {15, {"LIQU", "COMP", "METH", kAny}, ""},
    {16, {"VAPO", "COMP", "METH", kAny}, ""},
    {17, {"LIQU", "ENTH", "METH", kAny}, ""},
    {18, {"VAPO", "ENTH", "METH", kAny}, ""},
    {19, {"LIQU", "ENTR", "METH", kAny}, ""},
    {20, {"VAPO", "ENTR", "METH", kAny}, ""},
    {21, {"LIQU", "MOLA", "VOLU", kAny}, ""},
    {22, {"VAPO", "MOLA", "VOLU", kAny}, ""},
    {23, {"LIQU", "FUGA", "METH", kAny}, ""},
    {24, {"VAPO", "FUGA", "METH", kAny}, ""},
    {25, {"LIQU", "ACTI", "METH", kAny}, ""},
    {26, {"WATE", "PROP", "METH", kAny}, ""},
    {27, {"WATE", "KVAL", "METH", kAny}, ""},
    {28, {"KVAL", "REGR", "FILE", kAny}, ""},
    {29, {"CALC", "FUGA", "COEF", kAny}, "Calculate Fugacity Coefficients"},
    {30, {"CUBI", "ROOT", "METH", kAny}, ""},
    {31, {"CALC", "HEAT", "CAPA", kAny}, "Calculate Heat Capacities"},
    {41, {"SRK", "PARA", "SET", kAny}, ""},
    {42, {"PR", "PARA", "SET", kAny}, ""},
    {45, {"WILS", "PARA", "SET", kAny}, ""},
    {46, {"GWIL", "PARA", "SET", kAny}, ""},
    {47, {"UNIQ", "PARA", "SET", kAny}, ""},
    {48, {"GUNI", "PARA", "SET", kAny}, ""},
    {49, {"NRTL", "PARA", "SET", kAny}, ""},
    {50, {"BWRS", "PARA", "SET", kAny}, ""},
    {51, {"VAPO", "VISC", "METH", kAny}, ""},
    {52, {"LIQU", "VISC", "METH", kAny}, ""},
    {53, {"VAPO", "THER", "COND", "METH"}, ""},
    {54, {"LIQU", "THER", "COND", "METH"}, ""},
    {55, {"SURF", "TENS", "METH", kAny}, ""},
    {56, {"CALC", "VISC", "", kAny}, "Calculate Viscosity"},
    {57, {"CALC", "THER", "COND", kAny}, "Calculate Thermal Conductivity"},
    {58, {"CALC", "SURF", "TENS", kAny}, "Calculate Surface Tension"},
};

bool matches(const KeywordRow& row, const std::string_view (&words)[4]) {
  for (int i = 0; i < 4; ++i) {
    if (row.words[i] == nullptr) continue;
    if (qrorb::text::rtrim(words[i].substr(0, 4)) != std::string_view(row.words[i])) return false;
  }
  return true;
}

}  // namespace

const KeywordRow* row_of(std::int64_t code) {
  for (const KeywordRow& row : kRows)
    if (row.code == code) return &row;
  return nullptr;
}

std::int64_t lookup_words(const std::string_view (&words)[4]) {
  for (const KeywordRow& row : kRows)
    if (matches(row, words)) return row.code;
  return 0;
}

std::int64_t lookup_keyword(std::string_view keyword) {
  const std::string text(keyword);
  char got[4][4];
  qr_int position = 1;
  const qr_int limit = static_cast<qr_int>(text.size());
  for (auto& w : got) KAV_GETKEYW(w, 4, text.data(), &position, &limit, static_cast<qr_len>(text.size()));
  const std::string_view words[4] = {{got[0], 4}, {got[1], 4}, {got[2], 4}, {got[3], 4}};
  return lookup_words(words);
}

}  // namespace qrorb::thermo
