// Units of measure named in option words ("VOLUNIT=CFM"), as the stream models' instances take a
// flow unit a host would otherwise give by number.
#pragma once

#include <string>

#include "kit/options.h"

namespace qrorb::kit {

// The number of the unit a word names (the fallback's when the word is absent, 0 for none);
// throws OptionError naming the word for a name the units registry lacks.
Int unit_word(const Options& o, const std::string& word, const std::string& fallback = "");
// The same for a unit of the class of `like` ("RPM" for a speed): OptionError naming the word for
// a unit of another class.
Int unit_word_like(const Options& o, const std::string& word, const std::string& fallback, const std::string& like);

// A conversion factor a model's rows multiply a variable by: a finite real above 0 (the fallback
// when the word is absent). A factor of 0 converts every value into nothing and takes its
// variable out of the row, a negative one turns a flow or a power into its negative (rows of the
// wrong sign that still solve): both are refused, OptionError naming the word. Declared words
// state the same rule as their values, "real >0" (kConversionFactor).
double conversion_factor(const Options& o, const std::string& word, double fallback);
inline constexpr const char* kConversionFactor = "real >0";

// A flow's factor and the unit its values are in, from a factor word and a unit word (VOLFAC and
// VOLUNIT) over the unit the model's own product gives (base: "FT3/H" for lbmol/h x ft3/lbmol).
// The unit word names the unit, and the factor when not given is the one that turns base into it,
// as a configuration reader computes it; a factor given alone takes the registry's unit of that
// factor (0 when none has it); neither given: the fallback unit (none when empty: factor 1). A
// factor given with a unit word must be that unit's, else OptionError naming both: a report labels
// the values with the unit, which would then not be theirs.
struct FlowUnit {
  double factor = 1.0;
  Int unit = 0;
};
FlowUnit flow_unit_words(const Options& o, const std::string& factor_word, const std::string& unit_word,
                         const std::string& base, const std::string& fallback_unit);

// The same for a flow a report prints under its unit's name: a factor given that no unit has is
// refused (OptionError naming the words), since the report could not name what its values are in.
// Neither word given with an empty fallback is no unit, as above.
FlowUnit reported_flow_unit(const Options& o, const std::string& factor_word, const std::string& unit_word,
                            const std::string& base, const std::string& fallback_unit);

}  // namespace qrorb::kit
