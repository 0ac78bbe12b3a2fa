/*
 * Turns option words into a chemistry record in the host's store and reads the same coefficients
 * back reaction by reaction. chemistry_record checks the shapes of the words, adds the record and
 * then makes it current, so a rejected word leaves the option set untouched. chemistry_reactions
 * reads STOICH again without checks and relies on that earlier acceptance.
 */
#include "kit/chemistry_words.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "qrorb/host_streams.hpp"
#include "qrorb/optionsets.h"

namespace qrorb::kit {
namespace {

// The rows of an integer table, each item a whole number within the record's reach.
std::vector<std::vector<std::int64_t>> integer_rows(const Options& o, const std::string& word) {
  std::vector<std::vector<std::int64_t>> out;
  for (const auto& row : o.rows(word)) {
    out.emplace_back();
    for (const std::string& item : row) {
      try {
        out.back().push_back(parse_integer(item));
      } catch (const std::runtime_error& e) {
        // parse_integer sees the item alone, so the option word is put in front of its message
        // here.
        throw OptionError("option " + word + ": " + e.what());
      }
    }
  }
  return out;
}

}  // namespace

Int chemistry_record(const Options& o, Int nc) {
  host::Chemistry ch;
  ch.class_codes = o.integers("CLASSES");
  if (static_cast<Int>(ch.class_codes.size()) != nc)
    throw OptionError("option CLASSES: one class code per component of the stream");
  const auto kinds = o.integers("REACTIONS");
  Int reactions = 0;
  for (Int k : kinds) {
    if (k < 0 || k > nc) throw OptionError("option REACTIONS: counts from 0 to the number of components");
    reactions += k;
  }
  if (kinds.size() != 3) throw OptionError("option REACTIONS: equilibrium, complete and salt reaction counts");
  // std::copy does not check its destination's room, so the count of kinds has to be tested before
  // this.
  std::copy(kinds.begin(), kinds.end(), ch.reactions_of_kind.begin());
  const auto salts = integer_rows(o, "SALTS");
  const auto lists = integer_rows(o, "RLISTS");
  if (salts.size() != 3 || lists.size() != 4)
    throw OptionError("options SALTS and RLISTS: three salt lists and four reaction lists");
  std::copy(salts.begin(), salts.end(), ch.salt_lists.begin());
  std::copy(lists.begin(), lists.end(), ch.reaction_lists.begin());
  ch.coefficients = o.reals("STOICH");
  ch.second_matrix = ch.coefficients;
  // One zero per reaction of all three kinds together: REACTIONS=0,0,1 gives a single entry.
  ch.reaction_reals.assign(static_cast<std::size_t>(reactions), 0.0);
  Int record = 0;
  try {
    record = host::add_chemistry(ch);
  } catch (const std::invalid_argument& e) {
    throw OptionError(std::string("options CLASSES ... STOICH: ") + e.what());
  }
  if (record == 0) throw OptionError("options CLASSES ... STOICH: no room for the chemistry record");
  const Int one = 1, desc[6] = {1, 0, record, 0, 1, 0};
  ORB_SET_VIREXN(&one, desc);
  return record;
}

std::vector<std::map<Int, double>> chemistry_reactions(const Options& o, const std::vector<Int>& ids) {
  const std::vector<double> nu = o.reals("STOICH");
  std::vector<std::map<Int, double>> out;
  // Each pass takes one reaction's run of coefficients. Four ids with STOICH=0,1,1,-1 give one
  // map, holding 1, 1 and -1 for the second to fourth ids. Empty ids would never advance the
  // position, hence the first test; a last run shorter than ids is left out.
  for (std::size_t at = 0; !ids.empty() && at + ids.size() <= nu.size(); at += ids.size()) {
    out.emplace_back();
    // Zeros get no entry, and an identifier that occurs twice has its coefficients summed.
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (nu[at + i] != 0.0) out.back()[ids[i]] += nu[at + i];
  }
  return out;
}

}  // namespace qrorb::kit
