// Whether a root of the property call is a liquid's or a gas's where the call gives a mixture one
// root only (past its critical state, or where the other root has ended): its molar volume against
// the mixture's pseudo-critical volume by Kay's rule (the components' critical volumes weighted by
// their fractions). A liquid's root lies below it, a gas's above (a gas compressed past its
// critical state may lie below it too: the test tells a liquid from a gas near their roots' end,
// not a dense fluid from a liquid). The starts use it where a slot on one root could be either: a
// vapour that is a dense liquid's twin, a liquid slot whose root changed along a search.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace qrorb::flashinit {

// For fractions z (of the database slots ids, 1-based; need not sum to 1) and a molar volume mvol
// in the unit of the option record's volume word: true where mvol lies below the pseudo-critical
// volume, false above. None where a component with a share has no critical volume, the fractions
// hold nothing, mvol is not positive or the unit call counts errors.
std::optional<bool> dense_root(const std::int64_t* opt, const std::vector<std::int64_t>& ids,
                               const std::vector<double>& z, double mvol);

}  // namespace qrorb::flashinit
