// The reference of a model family, what a user needs to configure and solve it: its option words
// with their defaults and meanings, its configuration file's keywords, the unit set it works in,
// the meaning of each variable by label pattern, the variables a solve usually holds, and an
// example configuration whose variables the reference lists with their units.
//
// Each family's reference is written once, beside its instance (src/.../<model>_reference.cpp),
// and found by type (kit/references.cpp). qrorb-run's statement "reference TYPE" prints it, and
// docs/models/<type>.md is that print; tests check that every family has one, that it documents
// every option word its instances ask for and a meaning for every label they give, and that the
// documents equal the print.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

// An option word, declared once (kit/declared_words.h): its name (several names that share one
// meaning separated by ", "; a trailing "*" for words named by a prefix and a number, "CASE*"), its
// default ("" when it has none or the default is stated in the meaning), its meaning, and the
// values it takes ("codes 1,-1,0", "range 1..10", "flag", "words FULL,BRIEF,NONE", "real >0"; ""
// for a list, a name or a text its reader checks). The instance reads the word through it, the
// reference prints it and the option walk takes each value it states.
struct WordDoc {
  WordDoc(std::string name_, std::string fallback_, std::string meaning_, std::string values_ = "")
      : name(std::move(name_)), fallback(std::move(fallback_)), meaning(std::move(meaning_)),
        values(std::move(values_)) {}
  std::string name, fallback, meaning;
  std::string values;
};

// A keyword statement of the configuration file, its values and their meaning.
struct KeywordDoc {
  std::string keyword, values, meaning;
};

// The opening of a reference's units for a model whose streams take the thermodynamic options'
// units: from its configuration file or, from option words, the internal ones.
inline constexpr const char* kThermoOptionUnits =
    "Temperatures, pressures, molar enthalpies and molar volumes are in the units of the "
    "thermodynamic options: from a file its TEMPERATURE UNITS, PRESSURE UNITS, ENTHALPY UNITS "
    "and MOLAR VOLUME UNITS keywords, else the start-up defaults (F, psia, M Btu/lbmol, "
    "ft3/lbmol); from option words the internal units F, psia, M Btu/lbmol and ft3/lbmol. ";

// The meaning of the variables whose labels match a pattern ("*" any text, as kit/variable_units).
struct VariableDoc {
  std::string pattern, meaning;
};

// The configuration the reference lists the variables of: the components a host loads, the
// option words, and the configuration file's text for a family that reads one (the instance is
// then read from it).
struct ReferenceExample {
  std::vector<std::string> components;
  std::vector<std::string> words;
  std::string file;
  Int measurement_pool = 0;  // slots of the host's measurement pool it takes from
};

struct Reference {
  std::string type, title;
  std::string summary;     // what the model does, a paragraph
  std::string configured;  // how it is configured: option words, its file, or both
  std::vector<WordDoc> words;
  std::vector<KeywordDoc> keywords;
  // The reader also takes the keywords every model's file takes (TITLE, REPORT FORMAT, the
  // entrainment and heat-stream options ...) and the thermodynamic ones (units, distributing
  // components, the option set ...).
  bool general_keywords = false, thermo_keywords = false;
  std::string units;  // the unit set it works in and how to change it
  std::vector<VariableDoc> variables;
  // What the streams and blocks whose names begin labels are ("IN*" the inlets, "DISEN" the design
  // isentropic exhaust): the meanings every stream and flash block shares name them with it.
  std::vector<VariableDoc> streams;
  // What a solve usually holds, as the words of a solve's FIX (labels; "IN*" every label
  // beginning IN, "!L" L freed again), and why.
  std::vector<std::string> held;
  std::string held_note;
  // What a user would otherwise learn from the source (a sign convention, what a code means, how
  // the model meets its neighbours), a paragraph each, printed last under "Notes".
  std::vector<std::string> notes;
  ReferenceExample example;
};

// The references of every family, in the order of the family table; one by type (any case), or
// null.
const std::vector<const Reference*>& references();
const Reference* find_reference(const std::string& type);

// Whether the reference documents an option word (by name, one of several names, or a prefix
// name with a number).
bool documents_word(const Reference& r, const std::string& word);

// The meaning of a variable: the family's patterns first, then those every stream, flash block and
// mixing block share (kit/reference.cpp); empty when none matches.
std::string variable_meaning(const Reference& r, const std::string& label);

// The example instance of a reference in a host started afresh for it (the records reset, the
// option system started, its components loaded and read by start-up, the measurement pool set):
// its configuration file, when it has one, written into folder as NAME.CFG and read from there.
// Its configuration's messages go to a unit of their own; throws OptionError, with them, when it
// counts errors (added to errors), and for words it cannot take.
std::unique_ptr<Instance> reference_example(const Reference& r, const std::string& folder, Int& errors);

// The reference as Markdown, with the variables of the example instance (its labels and units) or,
// without one, the documented patterns alone.
std::string reference_text(const Reference& r, Instance* example);

}  // namespace qrorb::kit
