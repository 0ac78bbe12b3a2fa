// Host API: laying out stream-class and chemistry records in WKS_PLEX, as the inquiries read them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "qrorb/export.h"

namespace qrorb::host {

struct Substream {
  std::string name;    // up to 8 characters
  std::int64_t index;  // the substream index the class gives it
};

// Stream-class record at S: word S the substream count, words S+1.. the indices, then two name
// words per substream, four characters in the first four bytes of each (the rest blank).
// Returns S, or 0 when the host's part of the work array is full.
QRORB_API std::int64_t add_stream_class(const std::vector<Substream>& substreams);

// Chemistry record of a stream class for nc components. The reaction count is the sum of the
// three kinds; every salt list has one entry per salt species, every reaction list one per
// reaction, each matrix nc x reactions stored reaction by reaction.
struct Chemistry {
  std::array<std::int64_t, 3> reactions_of_kind{};
  std::vector<std::int64_t> class_codes;                    // nc words
  std::array<std::vector<std::int64_t>, 3> salt_lists;      // NS words each
  std::array<std::vector<std::int64_t>, 4> reaction_lists;  // NR words each
  std::vector<std::int64_t> extra_integers;
  std::vector<double> coefficients;    // nc x NR
  std::vector<double> second_matrix;   // nc x NR
  std::vector<double> reaction_reals;  // NR
  std::vector<double> extra_reals;
};

// Lays out the record (header, integer lists, then the real block) and returns its position B.
// Throws std::invalid_argument when the lists disagree in length; returns 0 when the work array is full.
QRORB_API std::int64_t add_chemistry(const Chemistry& chem);

}  // namespace qrorb::host
