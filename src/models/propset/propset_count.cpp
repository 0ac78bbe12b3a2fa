// The property-set block's value count and dependency flags, shared by its sizes and pattern.
#include "models/propset/propset_count.h"

#include <algorithm>
#include <vector>

#include "models/common/text_fields.h"
#include "models/propset/propset_slice.h"
#include "qrorb/user_props.h"

namespace qrorb::propset {
namespace {

// Only the lowest bit counts, so 1 and -1 are both true, while 0 and 2 are false.
bool truth(Int v) { return (v & 1) != 0; }

}  // namespace

bool blank_name(const char* psname) { return models::blank({psname, 16}); }

// The count must agree with the rows for_each_row writes in the evaluation, since both follow the
// same rules. A blank name gives 1, the single point evaluated without a set.
Int value_count(const char* psname, Int nc, const Int* ids) {
  if (blank_name(psname)) return 1;
  Int found = 0, lrw1 = 0, lrw2 = 0, liw1 = 0, ncent = 0, liw2 = 0, ntext = 0, npoint = 0, liw3 = 0, nl1 = 0, nl2 = 0,
      nlast = 0;
  TFU_CALUP3(psname, &found, &lrw1, &lrw2, &liw1, &ncent, &liw2, &ntext, &npoint, &liw3, &nl1, &nl2, &nlast, 16);
  // A set without component entries has a value per point, or found if that is larger: 5 points
  // and found = 1 give 5.
  if (ncent == 0) return std::max(npoint, found);
  // The entries are sized for the stream's whole list too, which may replace them.
  const Slice rw1(lrw1, true), rw2(lrw2, true), iw1(liw1, false), cent(std::max(ncent, nc), false), iw2(liw2, false),
      text(4 * std::max<Int>(ntext, 1), false), iw3(liw3, false), list1(nl1, false), list2(nl2, false);
  for (const Slice* s : {&rw1, &rw2, &iw1, &cent, &iw2, &text, &iw3, &list1, &list2})
    if (!s->taken()) return 0;  // the allocator has written its box
  std::vector<double> points(static_cast<std::size_t>(std::max<Int>(npoint, 1)));
  char evname[16];
  std::fill(evname, evname + 16, ' ');
  TFU_CALUP2(psname, &found, evname, &lrw1, rw1.reals(), &lrw2, rw2.reals(), &liw1, iw1.ints(), &ncent, cent.ints(),
             &liw2, iw2.ints(), &ntext, text.ints(), &npoint, points.data(), &liw3, iw3.ints(), &nl1, list1.ints(),
             &nl2, list2.ints(), &nlast, 16, 16);
  Int* entries = cent.ints();
  // Entries without either list stand for the whole stream, so its ids overwrite them and the
  // count below becomes nc.
  if (ncent > 0 && nl1 == 0 && nl2 == 0) {
    ncent = nc;
    std::copy(ids, ids + nc, entries);
  }
  // Each entry is looked up separately, so a repeated one counts again: entries 7, 8, 7 against
  // ids 5, 7, 9 give 2.
  Int n = 0;
  for (Int o = 0; o < ncent; ++o)
    if (std::find(ids, ids + nc, entries[o]) != ids + nc) ++n;
  return n;
}

Flags flags_of(const char* prname, Int& pserr) {
  Int t = 0, p = 0, x = 0, f = 0;
  TFU_CALUP1(prname, &t, &p, &x, &f, &pserr);
  return {truth(t), truth(p), truth(x), truth(f)};
}

}  // namespace qrorb::propset
