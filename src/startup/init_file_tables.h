// Keyword tables of the initialisation file: the quantity classes with their keywords, the
// names their boxes use and the four unit sets; the pseudo-component method keywords; and the
// keywords accepted without effect.
#pragma once

#include <cstdint>

namespace qrorb::startup::ini {

// Keyword words, each its first four letters; "" is a blank word.
struct Keyword {
  const char* words[5];
  int count;                 // words that must match
  bool fourth_not_examined;  // a keyword of three words whose fourth word may be anything
};

struct ClassEntry {
  int unit_class;
  Keyword keywords[2];  // a second spelling, or count 0
  const char* box_name;
  int accepted[2];      // classes a unit given for it may belong to (0: none)
  const char* sets[4];  // ENGL, SI, METR, KORVA
};

inline constexpr int kClassCount = 31;
inline constexpr ClassEntry kClasses[kClassCount] = {
    {1, {{{"TEMP", "UNIT"}, 2, false}, {}}, "TEMPERATURE", {1, 0}, {"F", "K", "C", "K"}},
    {2, {{{"PRES", "UNIT"}, 2, false}, {}}, "PRESSURE", {2, 0}, {"PSIA", "KPA", "KG/CM2", "PA"}},
    {3, {{{"MASS", "UNIT"}, 2, false}, {}}, "MASS", {3, 0}, {"LB", "KG", "KG", "KG"}},
    {4, {{{"LENG", "UNIT"}, 2, false}, {}}, "LENGTH", {25, 4}, {"FT", "M", "M", "M"}},
    {5, {{{"TIME", "UNIT"}, 2, false}, {}}, "TIME", {5, 0}, {"H", "S", "H", "S"}},
    {6, {{{"GRAV", "UNIT"}, 2, false}, {}}, "GRAVITY", {6, 0}, {"SPGR", "SPGR", "SPGR", "SPGR"}},
    {7,
     {{{"MOLA", "ENTH", "UNIT"}, 3, false}, {}},
     "MOLAR ENTHALPY",
     {7, 0},
     {"M BTU/LBMOL", "MJ/KMOL", "KCAL/KMOL", "J/KMOL"}},
    {8,
     {{{"MASS", "ENTH", "UNIT"}, 3, false}, {}},
     "MASS ENTHALPY",
     {8, 0},
     {"M BTU/LB", "MJ/KG", "KCAL/KG", "J/KG"}},
    {9, {{{"ENER", "UNIT"}, 2, false}, {}}, "ENERGY", {9, 0}, {"BTU", "KJ", "KCAL", "J"}},
    {10, {{{"POWE", "UNIT"}, 2, false}, {}}, "POWER", {24, 10}, {"HP", "MW", "KCAL/H", "W"}},
    {11,
     {{{"MOLA", "ENTR", "UNIT"}, 3, false}, {}},
     "MOLAR ENTROPY",
     {11, 0},
     {"BTU/LBMOL R", "KJ/KMOL K", "KCAL/KMOL K", "J/KMOL K"}},
    {12,
     {{{"MASS", "ENTR", "UNIT"}, 3, false}, {}},
     "MASS ENTROPY",
     {12, 0},
     {"BTU/LB R", "KJ/KG K", "KCAL/KG K", "J/KG K"}},
    {13, {{{"AREA", "UNIT"}, 2, false}, {}}, "AREA", {13, 0}, {"FT2", "M2", "M2", "M2"}},
    {14, {{{"VELO", "UNIT"}, 2, false}, {}}, "VELOCITY", {14, 0}, {"FT/S", "M/S", "M/S", "M/S"}},
    {15,
     {{{"MOLA", "VOLU", "UNIT"}, 3, false}, {}},
     "MOLAR VOLUME",
     {15, 0},
     {"FT3/LBMOL", "M3/KMOL", "M3/KMOL", "M3/KMOL"}},
    {16,
     {{{"SOLU", "UNIT"}, 2, false}, {}},
     "SOLUBILITY",
     {16, 0},
     {"CAL/CM3**0.5", "CAL/CM3**0.5", "CAL/CM3**0.5", "J/M3**0.5"}},
    {17,
     {{{"ROTA", "FREQ", "UNIT"}, 3, false}, {{"SPEE", "UNIT"}, 2, false}},
     "ROTATIONAL FREQ",
     {17, 0},
     {"RPM", "RPM", "RPM", "RPS"}},
    {18, {{{"VOLU", "UNIT"}, 2, false}, {}}, "VOLUME", {18, 0}, {"FT3", "M3", "M3", "M3"}},
    {19, {{{"VOLU", "FLOW", "UNIT"}, 3, false}, {}}, "VOLUME FLOW", {19, 0}, {"CFM", "M3/S", "M3/H", "M3/S"}},
    {20,
     {{{"HEAT", "TRAN", "COEF", "UNIT"}, 4, false}, {}},
     "HEAT TRANSFER COEF",
     {20, 0},
     {"BTU/H FT2 F", "KJ/S M2 K", "KCAL/H M2 C", "J/S M2 K"}},
    {21, {{{"MOLE", "UNIT"}, 2, false}, {}}, "MOLE", {21, 0}, {"LBMOL", "KMOL", "KMOL", "KMOL"}},
    {22,
     {{{"MOLE", "FLOW", "UNIT"}, 3, false}, {{"MOLA", "FLOW", "UNIT"}, 3, false}},
     "MOLE FLOW",
     {22, 0},
     {"LBMOL/H", "KMOL/H", "KMOL/H", "KMOL/S"}},
    {23, {{{"MASS", "FLOW", "UNIT"}, 3, false}, {}}, "MASS FLOW", {23, 0}, {"M LB/H", "KG/H", "KG/H", "KG/S"}},
    {24, {{{"DUTY", "UNIT"}, 2, false}, {}}, "DUTY", {24, 10}, {"MM BTU/H", "MW", "KCAL/H", "W"}},
    {25, {{{"HEAD", "UNIT"}, 2, false}, {}}, "HEAD", {25, 4}, {"FT LBF/LBM", "M", "MJ/KGM", "J/KGM"}},
    {26, {{{"TORQ", "UNIT"}, 2, false}, {}}, "TORQUE", {26, 9}, {"FT LBF", "N M", "N M", "N M"}},
    {27, {{{"DENS", "UNIT"}, 2, false}, {}}, "DENSITY", {27, 0}, {"LB/FT3", "KG/M3", "KG/M3", "KG/M3"}},
    {28, {{{"VISC", "UNIT"}, 2, false}, {}}, "VISCOSITY", {28, 0}, {"CP", "CP", "CP", "N S/M2"}},
    {29,
     {{{"THER", "COND", "UNIT"}, 3, false}, {}},
     "THERMAL CONDUCTIVITY",
     {29, 0},
     {"BTU/H FT R", "W/M K", "W/M K", "W/M K"}},
    {30,
     {{{"SURF", "TENS", "UNIT"}, 3, false}, {}},
     "SURFACE TENSION",
     {30, 0},
     {"DYN/CM", "DYN/CM", "DYN/CM", "N/M"}},
    {31,
     {{{"MASS", "FLUX", "UNIT"}, 3, false}, {}},
     "Mass Flux",
     {31, 0},
     {"M LB/H FT2", "KG/S M2", "KG/S M2", "KG/S M2"}},
};

struct MethodEntry {
  Keyword keyword;
  std::int64_t code;
  const char* keyword_text;  // given to the method reader
  const char* box_name;
};
inline constexpr MethodEntry kMethods[7] = {
    {{{"CRIT", "TEMP", "METH"}, 3, false}, 1, "CRIT TEMP METH", "CRITICAL TEMPERATURE"},
    {{{"CRIT", "PRES", "METH"}, 3, false}, 2, "CRIT PRES METH", "CRITICAL PRESSURE"},
    {{{"CRIT", "COMP", "METH"}, 3, false}, 3, "CRIT COMP METH", "CRITICAL COMPRESSIBILITY"},
    {{{"MOLE", "WEIG", "METH"}, 3, false}, 4, "MOLE WEIG METH", "MOLECULAR WEIGHT"},
    {{{"ACEN", "FACT", "METH"}, 3, false}, 5, "ACEN FACT METH", "ACENTRIC FACTOR"},
    {{{"SPEC", "GRAV", "METH"}, 3, true}, 6, "SPEC GRAV METH", "SPECIFIC GRAVITY"},
    {{{"IDEA", "GAS", "HEAT", "CAPA", "METH"}, 5, false}, 7, "IDEA GAS HEAT CAPA METH", "IDEAL GAS HEAT CAPACITY"},
};

inline constexpr Keyword kAccepted[] = {
    {{"USER", "PROP"}, 2, false},
    {{"COMP", "METH"}, 2, false},
    {{"LIQU", "COMP", "METH"}, 3, false},
    {{"VAPO", "COMP", "METH"}, 3, false},
    {{"ENTH", "METH"}, 2, false},
    {{"LIQU", "ENTH", "METH"}, 3, false},
    {{"VAPO", "ENTH", "METH"}, 3, false},
    {{"ENTR", "METH"}, 2, false},
    {{"LIQU", "ENTR", "METH"}, 3, false},
    {{"VAPO", "ENTR", "METH"}, 3, false},
    {{"MOLA", "VOLU", "METH"}, 3, false},
    {{"LIQU", "MOLA", "VOLU", "METH"}, 4, false},
    {{"VAPO", "MOLA", "VOLU", "METH"}, 4, false},
    {{"FUGA", "METH"}, 2, false},
    {{"LIQU", "FUGA", "METH"}, 3, false},
    {{"VAPO", "FUGA", "METH"}, 3, false},
    {{"LIQU", "ACTI", "METH"}, 3, false},
    {{"WATE", "PROP", "METH"}, 3, false},
    {{"WATE", "KVAL", "METH"}, 3, false},
    {{"SRK", "PARA", "SET"}, 3, false},
    {{"PR", "PARA", "SET"}, 3, false},
    {{"WILS", "PARA", "SET"}, 3, false},
    {{"GWIL", "PARA", "SET"}, 3, false},
    {{"UNIQ", "PARA", "SET"}, 3, false},
    {{"GUNI", "PARA", "SET"}, 3, false},
    {{"NRTL", "PARA", "SET"}, 3, false},
    {{"BWRS", "PARA", "SET"}, 3, false},
    {{"LIQU", "VISC", "METH"}, 3, true},
    {{"VAPO", "VISC", "METH"}, 3, false},
    {{"LIQU", "THER", "COND", "METH"}, 4, false},
    {{"VAPO", "THER", "COND", "METH"}, 4, false},
    {{"SURF", "TENS", "METH"}, 3, false},
};

// Top-level section words whose lines are passed over.
inline constexpr const char* kPassedSections[] = {"BWRS", "COMP", "GUNI", "GWIL", "NRTL", "PR",
                                                  "PRIN", "PSEU", "SRK",  "UNIQ", "WILS"};

}  // namespace qrorb::startup::ini
