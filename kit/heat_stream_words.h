// The heat-stream words of the component models (HEAT: the clipped form's heat sign; HEATIN and
// HEATOUT: the inlet and outlet heat-stream counts, which a file states as its INLET and OUTLET
// HEAT STREAMS). They are read before either door configures the model, so that a value refused by
// name refuses the words alone, before the reading counts any error (a refusal after counted errors
// would be passed over for them); their values are laid over the general options after the door,
// over a file's statements too.
#pragma once

#include <optional>
#include <vector>

#include "kit/declared_words.h"

namespace qrorb::kit {

struct HeatStreamWords {
  std::optional<Int> clipped, inlet, outlet;  // none: the word not given
  // The words given, into the general options (GEN_OPT words).
  void lay_over(std::vector<Int>& gen_opt) const;
};

// The words, each checked by its declaration (OptionError naming it when refused).
HeatStreamWords heat_stream_words(const DeclaredWords& w);

}  // namespace qrorb::kit
