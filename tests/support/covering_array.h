// A covering array: rows of values for k factors (factor f takes the values 0 .. levels[f] - 1)
// in which every combination of values of every `strength` factors appears in some row. The
// generator is greedy and deterministic (the same factors give the same rows on every machine):
// each row starts from the first combination not yet covered and takes, factor by factor, the
// value that covers most uncovered combinations with the factors already chosen (the smallest
// value on a tie). Combinations a constraint forbids are neither required nor made: a value that
// would complete a forbidden combination is passed over when another is left.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace qrorb::test {

using CoveringRow = std::vector<int>;

// Whether a row in the making may stand: `row` holds a value for each factor chosen so far and -1
// for the others. Forbidden combinations are the ones whose factors are all chosen.
using RowAllowed = std::function<bool(const CoveringRow& row)>;

// The rows covering every combination of `strength` factors (fewer factors than the strength
// cover all their combinations), and every combination of each set of factors in `also` (a
// stronger walk of some factors: the three that interact). A factor of one level is in every row
// at its value 0. With `most_rows` above 0 the generator stops once it has made more rows than
// that (a caller that would not take so many is spared the rest), returning the rows made.
std::vector<CoveringRow> covering_array(const std::vector<int>& levels, int strength,
                                        const RowAllowed& allowed = nullptr,
                                        const std::vector<std::vector<int>>& also = {},
                                        std::size_t most_rows = 0);

// Whether the rows cover every allowed combination of `strength` factors and of each set in
// `also` (for tests of the generator and of tables made by hand).
bool covers(const std::vector<CoveringRow>& rows, const std::vector<int>& levels, int strength,
            const RowAllowed& allowed = nullptr, const std::vector<std::vector<int>>& also = {});

}  // namespace qrorb::test
