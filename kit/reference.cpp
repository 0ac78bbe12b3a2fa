/*
 * Finds a model family's reference, builds the example it describes and prints the whole as a
 * Markdown page. Words, keywords and notes come from the Reference record, while the variable
 * table follows the labels of the example. A label is explained by the family's own patterns
 * first, then by the shared words for flash blocks and streams; an empty meaning stands for an
 * undocumented label. reference_example resets the host and replaces its components and
 * measurement pool before it makes the instance. reference_text takes that instance, or null for a
 * page without the layout table.
 */
#include "kit/reference.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/measurement_pool.h"
#include "kit/variable_units.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/kavlink.h"
#include "qrorb/host_records.hpp"
#include "qrorb/optionsets.h"
#include "qrorb/startup.h"

namespace qrorb::kit {
namespace {

std::string reference_upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The flash block's words (kit/stream_tables.cpp labels them FLASH.<word>, a vector's entries
// FLASH.<word>(i)), a meaning each.
struct FlashWord {
  const char* word;
  const char* meaning;
};
constexpr FlashWord kFlashWords[] = {
    {"VFRACX", "vapour fraction as the formulation carries it (the complementarity form extends it beyond 0..1 "
               "where a phase is absent)"},
    {"VFRAC", "vapour fraction"},
    {"LFRAC", "liquid fraction"},
    {"WFRAC", "free-water fraction"},
    {"FEFF", "flash (Murphree) efficiency"},
    {"SLACKV", "slack of the vapour phase's complementarity row"},
    {"SLACKL", "slack of the liquid phase's complementarity row"},
    {"SLACKW", "slack of the free-water phase's complementarity row"},
    {"SLACKS", "slack of the salt's complementarity row"},
    {"MVAPF", "hydrocarbon vapour fraction beside free water"},
    {"WVP", "vapour pressure of free water"},
    {"SFRACX", "precipitated fraction of the salt as the formulation carries it"},
    {"SFRAC", "precipitated fraction of the salt"},
    {"ENT_V_IN_L", "fraction of the vapour entrained into the liquid outlet"},
    {"ENT_L_IN_V", "fraction of the liquid entrained into the vapour outlet"},
    {"ENT_W_IN_V", "fraction of the free water entrained into the vapour outlet"},
    {"ENT_W_IN_L", "fraction of the free water entrained into the liquid outlet"},
    {"ENT_S_IN_V", "fraction of the solid entrained into the vapour outlet"},
    {"VCOMP", "vapour mole fraction of component i of the list"},
    {"VFUGC", "vapour fugacity coefficient of component i"},
    {"LCOMP", "liquid mole fraction of component i"},
    {"LFUGC", "liquid fugacity coefficient of component i"},
    {"LRCOMP", "mole fraction of component i in the liquid as the electrolyte chemistry gives it"},
    {"LLCOMP", "mole fraction of component i in the second liquid"},
    {"LACTC", "liquid activity coefficient of species i"},
    {"VACTC", "vapour activity coefficient of species i"},
    {"WACTC", "free-water activity coefficient of species i"},
    {"WCOMP", "free-water mole fraction of component i"},
    {"WFUGC", "free-water fugacity coefficient of component i"},
    {"RLOGK", "logarithm of the equilibrium constant of reaction i"},
    {"REXTN", "extent of reaction i"},
    {"RGENC", "generation of species i by the reactions"},
};

// A phase slot's quantities: V, L, W or S, then the quantity.
const char* phase_name(char p) {
  // Null for any other letter tells the callers that the word does not begin with a phase.
  return p == 'V' ? "vapour" : p == 'L' ? "liquid" : p == 'W' ? "free-water" : p == 'S' ? "salt" : nullptr;
}
const char* quantity_name(const std::string& q) {
  if (q == "MASS") return "mass flow";
  if (q == "VOLU") return "volume flow";
  if (q == "MOLE") return "molar flow";
  if (q == "TEMP") return "temperature";
  if (q == "PRES") return "pressure";
  if (q == "ENTH") return "molar enthalpy";
  if (q == "MVOL") return "molar volume";
  if (q == "SUM") return "sum of mole fractions";
  return nullptr;
}

// The index is cut off first, so "VCOMP(2)" is looked up as "VCOMP". Words are compared whole,
// which keeps VFRAC and VFRACX apart in whatever order the table has them. A word outside the
// table is then tried as a phase letter and a quantity: "VTEMP" gives "temperature of the vapour
// phase". The table goes first, so a listed word keeps its own text. Empty when neither reading
// fits.
std::string flash_meaning(const std::string& word) {
  const std::string base = word.substr(0, word.find('('));
  for (const FlashWord& w : kFlashWords)
    if (base == w.word) return w.meaning;
  if (base.size() > 1)
    if (const char* phase = phase_name(base[0]))
      if (const char* q = quantity_name(base.substr(1))) return std::string(q) + " of the " + phase + " phase";
  return "";
}

// The quantities every stream block holds, by the word that ends its labels.
struct StreamWord {
  // The leading dot is part of the match: it keeps ".T" from matching a label that ends in ".DT",
  // and ".V" from matching one in ".STDV", so the order of the entries does not matter.
  const char* suffix;
  const char* meaning;
};
constexpr StreamWord kStreamWords[] = {
    {".FLOW", "molar flow"},       {".T", "temperature"},       {".P", "pressure"},
    {".H", "molar enthalpy"},      {".V", "molar volume"},      {".MASS", "mass flow"},
    {".VOLU", "volume flow"},      {".STDV", "standard volume flow"}, {".STDVOL", "standard volume flow"},
    {".MW", "molecular weight"},
    {".DP", "pressure drop"},      {".DT", "temperature change"}, {".SUM", "sum of mole fractions"},
};

bool label_ends_with(const std::string& s, const std::string& t) {
  // The length is tested first because the subtraction is unsigned and would wrap round for a
  // label shorter than the suffix.
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// A stream or block by its name, with what the reference says it is.
std::string owner_text(const Reference& r, const std::string& owner) {
  // The first matching pattern gives the text, so a narrow pattern has to stand before a wider
  // one. A name without a match is returned bare.
  for (const VariableDoc& s : r.streams)
    if (label_matches(s.pattern, owner)) return owner + " (" + s.meaning + ")";
  return owner;
}

// The meaning of a label the family does not document itself, tried in a fixed order: unnamed
// positions, flash blocks, vector entries, then stream suffixes. Empty when no rule fits.
std::string shared_meaning(const Reference& r, const std::string& label) {
  if (label.rfind("BLOCK.", 0) == 0) return "a position the model's labels do not name (docs/host-notes.md lists them)";
  const auto flash = label.find("FLASH.");
  // The word counts as a flash block at the start of the label or after a dot, so a name that
  // merely ends in "FLASH" is left to the stream rules below.
  if (flash != std::string::npos && (flash == 0 || label[flash - 1] == '.')) {
    // Six is the length of "FLASH.".
    const std::string word = label.substr(flash + 6);
    std::string m = flash_meaning(word);
    // A labeller that names the block's phase slots as streams ("FLASH.V.T"), a substream's with
    // its number ("FLASH.L/2.T").
    std::string rest = word.size() > 1 ? word.substr(1) : "", substream;
    // For the word "L/2.T" the rest is "/2.T": the number between slash and dot gives " (substream
    // 2)", and the rest becomes ".T", the form a phase without a substream has from the start.
    if (rest.size() > 2 && rest[0] == '/' && rest.find('.') != std::string::npos) {
      substream = " (substream " + rest.substr(1, rest.find('.') - 1) + ")";
      rest = rest.substr(rest.find('.'));
    }
    // For a label that ends right after "FLASH." the word is empty; its element 0 is then the null
    // character, which phase_name answers with null.
    const char* phase = phase_name(word[0]);
    // This runs when flash_meaning found nothing. For "V.T" it looked for a quantity named ".T"
    // and gave up, so the dotted form is read here.
    if (m.empty() && phase != nullptr && rest.size() > 1 && rest[0] == '.') {
      const std::string of = std::string(" the ") + phase + " phase" + substream;
      // Gives what stands between the head and the closing bracket, or empty text when the rest is
      // not such an entry: ".X(N2)" with the head ".X(" has length 6, and 6 - 3 - 1 leaves the two
      // characters "N2".
      auto vector_entry = [&rest](const char* head) {
        const std::string h = head;
        return rest.rfind(h, 0) == 0 && rest.back() == ')' ? rest.substr(h.size(), rest.size() - h.size() - 1)
                                                           : std::string();
      };
      // A mole fraction without a component in brackets is explained as water's.
      if (rest == ".X") m = "mole fraction of water in" + of;
      // The rest has to equal the suffix here, not just end in it, since the owner and phase have
      // already been cut off.
      for (const StreamWord& w : kStreamWords)
        if (rest == w.suffix) m = std::string(w.meaning) + " of" + of;
      for (const char* v : {".X(", ".Y("})
        if (const std::string c = vector_entry(v); !c.empty()) m = "mole fraction of " + c + " in" + of;
      for (const char* v : {".FUGC(", ".PHI("})
        if (const std::string c = vector_entry(v); !c.empty()) m = "fugacity coefficient of " + c + " in" + of;
    }
    // An unknown flash word ends the search. The stream rules below would otherwise take the flash
    // block's own name for a stream's and give a misleading text.
    if (m.empty()) return "";
    // The dot before "FLASH" is dropped with it: in "COL.FLASH.VFRAC" the word starts at 4 and the
    // owner is the first 3 characters, "COL".
    const std::string owner = flash == 0 ? "" : label.substr(0, flash - 1);
    return m + (owner.empty() ? ", in the flash block" : ", in the flash block of " + owner_text(r, owner));
  }
  for (const char* vector : {".X(", ".Y(", ".PHI(", ".FUGC("}) {
    const std::string v = vector;
    // The last occurrence is taken, so an owner whose name holds the same text stays whole. In
    // "IN.X(N2)" it is at 2: the component has 8 - 2 - 3 - 1 = 2 characters, "N2", and the owner
    // is "IN". A label with nothing before the dot has no owner and is passed over.
    const auto open = label.rfind(v);
    if (open == std::string::npos || open == 0 || label.back() != ')') continue;
    const std::string c = label.substr(open + v.size(), label.size() - open - v.size() - 1);
    const std::string owner = owner_text(r, label.substr(0, open));
    if (v == ".PHI(" || v == ".FUGC(") return "fugacity coefficient of " + c + " in " + owner;
    return std::string(v == ".Y(" ? "vapour " : "") + "mole fraction of " + c + " in " + owner;
  }
  // A label that is nothing but the suffix is skipped, so the owner in the text is not empty.
  for (const StreamWord& w : kStreamWords)
    if (label_ends_with(label, w.suffix) && label.size() > std::string(w.suffix).size())
      return std::string(w.meaning) + " of " + owner_text(r, label.substr(0, label.size() - std::string(w.suffix).size()));
  return "";
}

// The unit the example's configuration writes its messages on, kept apart from the reference.
constexpr Int kExampleMessageUnit = 97;

// The keywords every model's configuration file takes (the general options' reader).
const KeywordDoc kGeneralKeywords[] = {
    {"TITLE", "text", "the report's description"},
    {"REPORT FORMAT", "FULL, BRIEF, NONE", "how much the report prints"},
    {"FLASH EFFICIENCY", "MURPHREE, VAPOR", "a flash-efficiency variable of that kind in the flash block"},
    {"INCLUDE STANDARD VOLUME", "YES, NO", "standard volume flows"},
    {"LIQUID ENTRAINMENT IN VAPOR", "YES, NO", "a fraction of the liquid carried into the vapour outlet"},
    {"WATER ENTRAINMENT IN VAPOR", "YES, NO", "a fraction of the free water carried into the vapour outlet"},
    {"VAPOR ENTRAINMENT IN LIQUID", "YES, NO", "a fraction of the vapour carried into the liquid outlet"},
    {"WATER ENTRAINMENT IN LIQUID", "YES, NO", "a fraction of the free water carried into the liquid outlet"},
    {"INLET HEAT STREAMS", "0 or more", "heat streams into the model"},
    {"OUTLET HEAT STREAMS", "0, 1", "a heat stream out of the model"},
    {"INLET WORK STREAMS", "0 or more", "work streams into the model"},
    {"OUTLET WORK STREAMS", "0, 1", "a work stream out of the model"},
    {"FREE WATER VLE", "IDEAL, CORRECTED", "free water's vapour-liquid equilibrium"},
    {"INITIALIZE THERMO PROPERTIES", "YES, NO", "property calls at the start values"},
    {"SPARSITY PATTERN", "ACTUAL, CONSTANT, FULL, COMPOSITION-INDEPENDENT, REGRESSED",
     "the pattern the host takes for the property terms"},
    {"ANALYTICAL DERIVATIVES", "YES, NO", "analytical derivatives where the model has them"},
    {"SORTED NONZEROS", "YES, NO", "the Jacobian's entries sorted"},
    {"MODEL BUILD LEVEL", "ALL, STATISTICS, MVDONLY, MVDVALUES, MSDONLY, REBUILD", "the host's build level"},
    {"MODEL BUILD TRACE LEVEL", "NONE, ALL, ALLN, MSR, PROFILE, STATISTICS", "the host's build trace"},
    {"KAV TRACE LEVEL", "NONE, FULL", "the library's trace output"},
};

// The thermodynamic keywords of a configuration file (the property options' reader).
const KeywordDoc kThermoKeywords[] = {
    {"TEMPERATURE UNITS", "a temperature unit (F, C, K, R)", "the unit of the model's temperatures"},
    {"PRESSURE UNITS", "a pressure unit (PSIA, BAR, KPA, PA ...)", "the unit of its pressures"},
    {"ENTHALPY UNITS", "a molar enthalpy unit (BTU/LBMOL, M BTU/LBMOL, KJ/KMOL ...)", "the unit of its enthalpies"},
    {"ENTROPY UNITS", "a molar entropy unit", "the unit of its entropies"},
    {"MOLAR VOLUME UNITS", "a molar volume unit (FT3/LBMOL, M3/KMOL ...)", "the unit of its molar volumes"},
    {"VISCOSITY UNITS", "a viscosity unit", "the unit of viscosities"},
    {"THERMAL CONDUCTIVITY UNITS", "a conductivity unit", "the unit of thermal conductivities"},
    {"SURFACE TENSION UNITS", "a surface tension unit", "the unit of surface tensions"},
    {"FIRST DISTRIBUTING COMPONENT", "a component", "the first component that distributes between phases"},
    {"LAST DISTRIBUTING COMPONENT", "a component", "the last component that distributes between phases"},
    {"FIRST COMPOSITION DEPENDENT COMPONENT", "a component", "the first component the properties depend on"},
    {"LAST COMPOSITION DEPENDENT COMPONENT", "a component", "the last component the properties depend on"},
    {"THERMODYNAMIC PROPERTIES", "an option set", "the property option set of the calls"},
    {"USER PROPERTIES", "YES, NO", "the user's property routines"},
    {"KVAL OUTPUT FILE", "a file name", "the file the report appends K-values to"},
    {"CALCULATE FUGACITY COEFFICIENTS, CALCULATE HEAT CAPACITIES, CALCULATE VISCOSITY, CALCULATE THERMAL "
     "CONDUCTIVITY, CALCULATE SURFACE TENSION",
     "YES, NO", "which properties the calls compute"},
    {"... METHOD, ... PARAMETER SET", "a method or set name",
     "method keywords (LIQUID FUGACITY METHOD, PR PARAMETER SET ...): accepted, the stand-in's property system "
     "has one method"},
};

std::string table_cell(std::string s) {
  // A bare bar would end the table cell. The search resumes two characters on, past the backslash
  // and the bar just written; from the same place it would find that bar again without end.
  for (std::size_t at = s.find('|'); at != std::string::npos; at = s.find('|', at + 2)) s.replace(at, 1, "\\|");
  return s;
}

// Empty text stays empty, as a pair of backticks around nothing would not print as code.
std::string in_code(const std::string& s) { return s.empty() ? "" : "`" + s + "`"; }

// Every model's enthalpies share the property system's datum, which the README states once; a
// reference whose example holds an enthalpy (a stream's ".H", a flash block's "VENTH" ...) points there.
bool lists_enthalpies(Instance* example) {
  // Without an example there are no labels to look through, so the page leaves the datum sentence
  // out.
  if (example == nullptr) return false;
  for (const std::string& l : example->labels())
    if (label_ends_with(l, ".H") || l.find("ENTH") != std::string::npos) return true;
  return false;
}
constexpr const char* kEnthalpyDatum =
    " Molar enthalpies are on the property system's formation basis (README.md, \"Enthalpy datum\"): a "
    "component as an ideal gas at 298.15 K has its enthalpy of formation.";

}  // namespace

// Upper-cases the type asked for but not the stored one, so a reference must hold its type in
// upper case to be found. Null when there is none.
const Reference* find_reference(const std::string& type) {
  const std::string t = reference_upper(type);
  for (const Reference* r : references())
    if (r->type == t) return r;
  return nullptr;
}

bool documents_word(const Reference& r, const std::string& word) { return find_declaration(r.words, word) != nullptr; }

std::string variable_meaning(const Reference& r, const std::string& label) {
  // The family's own patterns go first and so can override a shared meaning. Among them the first
  // match wins.
  for (const VariableDoc& v : r.variables)
    if (label_matches(v.pattern, label)) return v.meaning;
  return shared_meaning(r, label);
}

// Makes the example instance. The host's state is set up in this order because the configuration
// is built on it: reset, components, options, measurement pool, then make. What the process held
// before is replaced and not put back; just the message unit is restored. The folder is used when
// the example has a configuration file, which is written there as NAME.CFG over any earlier one.
// The caller's error count keeps whatever the calls add to it.
std::unique_ptr<Instance> reference_example(const Reference& r, const std::string& folder, Int& errors) {
  host::reset_plex();
  ORB_INIT_VIREX();
  host::load_components(r.example.components);
  const qr_logical force = -1;
  KAV_ORBINITEX(&errors, &force);
  measurement_pool() = {r.example.measurement_pool, 0};
  Config c{r.type, "NAME", "", Options::parse(r.example.words)};
  if (!r.example.file.empty()) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before make can read it.
    std::ofstream(std::filesystem::path(folder) / "NAME.CFG") << r.example.file;
    c.folder = folder;
  }
  // The boxes its configuration writes (a column's specification WARNING) are not the
  // reference's: they go to a unit of their own, and with counted errors into the message.
  const Int before = errors, unit = kExampleMessageUnit, saved = KAV_INT("ERR", 3);
  // The buffer is bound before ERR is pointed at it, so messages have somewhere to go from the
  // first one on.
  host::bind_buffer(unit);
  host::set_int("ERR", unit);
  std::unique_ptr<Instance> m;
  try {
    m = make(c, errors);
  } catch (...) {
    // An exception must not leave ERR on the example's unit, or later messages would go to a unit
    // that is no longer bound. The same two steps follow on the normal path.
    host::set_int("ERR", saved);
    host::unbind(unit);
    throw;
  }
  // The text is copied while the unit is still bound, since the error below needs it after the
  // unit has been released.
  const std::string boxes = host::captured(unit);
  host::set_int("ERR", saved);
  host::unbind(unit);
  // make can return an instance and still have counted errors; such an example is dropped and its
  // messages go into the exception. The count was saved after the options were initialised, so
  // errors from that step do not matter here.
  if (errors != before) throw OptionError("its configuration counted errors:\n" + boxes);
  return m;
}

// Prints the page section by section in a fixed order. With an example, the variables are listed
// by position and the documented patterns that matched none follow in a second table; with null,
// all patterns go into that second table.
std::string reference_text(const Reference& r, Instance* example) {
  std::ostringstream o;
  o << "# " << r.type << ": " << r.title << "\n\n";
  o << "<!-- Printed by qrorb-run's statement \"reference " << r.type
    << "\" from the family's reference (kit/reference.h); scripts/write_model_reference.sh writes it here. -->\n\n";
  o << r.summary << "\n\n" << r.configured << "\n\n";
  o << "## Option words\n\n";
  if (r.words.empty()) {
    o << "None: the model takes no option words.\n\n";
  } else {
    o << "| Word | Default | Values | Meaning |\n|---|---|---|---|\n";
    for (const WordDoc& w : r.words) {
      std::string names;
      for (const std::string& n : declared_names(w)) names += (names.empty() ? "" : ", ") + in_code(n);
      // A default without a space is taken for a literal value and set as code; one with a space
      // is taken for a description and printed as prose.
      const std::string fallback = w.fallback.find(' ') == std::string::npos ? in_code(w.fallback) : w.fallback;
      o << "| " << names << " | " << table_cell(fallback) << " | " << table_cell(WordValues::parse(w.values).text())
        << " | " << table_cell(w.meaning) << " |\n";
    }
    o << "\n";
  }
  // The shared keyword tables depend on the family's own: a reference without keywords prints
  // neither of them, whatever its two flags say.
  if (!r.keywords.empty()) {
    o << "## Configuration-file keywords\n\n";
    o << "One statement a line, `KEYWORD = value`; keywords match on the first four letters of each word, "
         "and `!` starts a comment.\n\n";
    o << "| Keyword | Values | Meaning |\n|---|---|---|\n";
    for (const KeywordDoc& k : r.keywords)
      o << "| " << in_code(k.keyword) << " | " << table_cell(k.values) << " | " << table_cell(k.meaning) << " |\n";
    if (r.general_keywords)
      for (const KeywordDoc& k : kGeneralKeywords)
        o << "| " << in_code(k.keyword) << " | " << table_cell(k.values) << " | " << table_cell(k.meaning) << " |\n";
    if (r.thermo_keywords)
      for (const KeywordDoc& k : kThermoKeywords)
        o << "| " << in_code(k.keyword) << " | " << table_cell(k.values) << " | " << table_cell(k.meaning) << " |\n";
    o << "\n";
  }
  o << "## Units\n\n" << r.units << (lists_enthalpies(example) ? kEnthalpyDatum : "") << "\n\n";
  o << "## Variables\n\n";
  // One mark for each documented pattern, set when it explains a label of the example; the
  // patterns left unmarked go into the second table.
  std::vector<bool> used(r.variables.size(), false);
  if (example != nullptr) {
    std::string words;
    // A word that holds a space is put in quotes, so that it stays one word in the printed
    // statement.
    for (const std::string& w : r.example.words) words += " " + (w.find(' ') == std::string::npos ? w : "\"" + w + "\"");
    o << "The variables of this configuration (components " ;
    for (std::size_t i = 0; i < r.example.components.size(); ++i) o << (i ? ", " : "") << r.example.components[i];
    o << "), in the order of the layout `model run` prints:\n\n";
    if (!r.example.file.empty()) {
      o << "    model " << r.type << " NAME FOLDER dir" << words << "\n\nwith `dir/NAME.CFG`:\n\n";
      std::istringstream lines(r.example.file);
      // Four leading spaces make each line of the file part of a Markdown code block.
      for (std::string line; std::getline(lines, line);) o << "    " << line << "\n";
      o << "\n";
    } else {
      o << "    model " << r.type << " NAME" << words << "\n\n";
    }
    const auto labels = example->labels();
    const auto units = variable_units(*example, labels);
    o << "| Position | Label | Unit | Meaning |\n|---|---|---|---|\n";
    for (std::size_t i = 0; i < labels.size(); ++i) {
      // Stops at the first match, as variable_meaning does, so the pattern marked is the one whose
      // text is printed. A pattern hidden behind an earlier, wider one stays unmarked and shows up
      // below.
      for (std::size_t k = 0; k < r.variables.size(); ++k)
        if (label_matches(r.variables[k].pattern, labels[i])) {
          used[k] = true;
          break;
        }
      const std::string m = variable_meaning(r, labels[i]);
      // Positions are printed from 1, while labels and units are indexed from 0.
      o << "| " << i + 1 << " | " << in_code(labels[i]) << " | " << table_cell(units[i]) << " | "
        << table_cell(m.empty() ? "(not documented)" : m) << " |\n";
    }
    o << "\n";
  }
  bool others = false;
  // Without an example no mark is set, so this holds as soon as the reference documents a
  // variable; with no patterns at all the table is left out.
  for (std::size_t k = 0; k < r.variables.size(); ++k) others = others || !used[k];
  if (others) {
    o << (example != nullptr ? "Variables other words place, by label (`*` stands for any text):\n\n"
                             : "Variables by label (`*` stands for any text):\n\n");
    o << "| Label | Meaning |\n|---|---|\n";
    for (std::size_t k = 0; k < r.variables.size(); ++k)
      if (!used[k]) o << "| " << in_code(r.variables[k].pattern) << " | " << table_cell(r.variables[k].meaning) << " |\n";
    o << "\n";
  }
  if (!r.streams.empty()) {
    o << "Streams and blocks, by the name that begins their labels:\n\n| Name | What it is |\n|---|---|\n";
    for (const VariableDoc& v : r.streams) o << "| " << in_code(v.pattern) << " | " << table_cell(v.meaning) << " |\n";
    o << "\n";
  }
  o << "Stream variables end in `.FLOW`, `.T`, `.P`, `.H`, `.V` and `.X(component)` (molar flow, temperature, "
       "pressure, molar enthalpy, molar volume, mole fraction), `.MASS` and `.VOLU` (mass and volume flow); a flash "
       "block's variables are `FLASH.` and the block's word (`FLASH.VFRAC`, `FLASH.LCOMP(i)`, ...).\n\n";
  o << "## Held in a solve\n\n";
  if (r.held.empty()) {
    o << r.held_note << "\n";
  } else {
    o << "A solve usually holds these variables (`IN*`: every label that begins `IN`; `!L`: except `L`), each "
         "named after `FIX` as `NAME.LABEL`:\n\n    ";
    // The text before this loop ends in four spaces, so the held labels form one line of code that
    // can be copied after FIX.
    for (std::size_t i = 0; i < r.held.size(); ++i) o << (i ? " " : "") << r.held[i];
    o << "\n\n" << r.held_note << "\n";
  }
  if (!r.notes.empty()) {
    o << "\n## Notes\n";
    // A blank line before each note makes it a paragraph of its own.
    for (const std::string& n : r.notes) o << "\n" << n << "\n";
  }
  return o.str();
}

}  // namespace qrorb::kit
