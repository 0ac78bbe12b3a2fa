// The reference of each family of the family table (kit/families.cpp), each written beside its
// instance (src/.../<model>_reference.cpp).
#include "kit/families.h"
#include "kit/reference.h"

namespace qrorb::kit {

// One name here drives both expansions below: X(mixer) becomes the declaration of
// mixer_reference() and the entry &mixer_reference() in the table. A name added without such a
// function defined in this namespace fails at link time.
#define QRORB_REFERENCES(X)                                                                              \
  X(mixer) X(split) X(dupl) X(clchng) X(strm) X(flange) X(stream_header) X(calculator) X(column) X(tradp) \
  X(pacdp) X(humidity) X(valve) X(turbine) X(flashent) X(motor) X(pump) X(htxch) X(uamtd) X(mheatx)         \
  X(meas) X(msrc) X(lgm) X(tier) X(globalparam) X(utility) X(streamprice) X(rvp) X(flash_point) X(assay)    \
  X(propset) X(anlzr) X(xnt) X(requil) X(ccomp) X(csplt) X(cmap) X(compr)

#define QRORB_DECLARE_REFERENCE(name) const Reference& name##_reference();
QRORB_REFERENCES(QRORB_DECLARE_REFERENCE)
#undef QRORB_DECLARE_REFERENCE

const std::vector<const Reference*>& references() {
#define QRORB_REFERENCE_ENTRY(name) &name##_reference(),
  // Built on the first call, so it does not depend on the initialisation order of other source
  // files. It stores addresses, so each accessor must return an object that lives as long as the
  // program.
  static const std::vector<const Reference*> table = {QRORB_REFERENCES(QRORB_REFERENCE_ENTRY)};
#undef QRORB_REFERENCE_ENTRY
  return table;
}

}  // namespace qrorb::kit
