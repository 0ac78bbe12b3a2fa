// The property call: phase selection, K-values, units, clamps and normalisation.
#include <cmath>

#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

class PropertyCall : public ThermoFixture {};

}  // namespace
}  // namespace qrorb::test
