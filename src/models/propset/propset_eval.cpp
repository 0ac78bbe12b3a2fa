// The property-set block's evaluation: state, set contents, packed composition and the
// user-property library's value call, with every scratch array a slice of the work array.
#include "models/propset/propset_eval.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "models/propset/propset_count.h"
#include "models/propset/propset_slice.h"
#include "qrorb/components.h"
#include "qrorb/option_words.h"
#include "qrorb/optionsets.h"
#include "qrorb/user_props.h"
#include "qrorb/wksmgr.h"

namespace qrorb::propset {
namespace {

// The name the library evaluates: the property's for a block without a set, else whatever the
// library (or an earlier call) left here.
char g_evname[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// Whether a two-word name is D1160T or D1160WT, for which the library reads WKS_BK10 words 3, 4.
bool is_d1160(const char* name) {
  return std::memcmp(name, "D116    ", 8) == 0 &&
         (std::memcmp(name + 8, "0T      ", 8) == 0 || std::memcmp(name + 8, "0WT     ", 8) == 0);
}

// A real held in a 64-bit integer word of a host record.
Int real_word(double v) {
  Int w;
  std::memcpy(&w, &v, sizeof w);
  return w;
}

// Word 5 of WKS_PPRIV (a real in a 64-bit word) set to v while it lives, then put back.
class PrivWord5 {
 public:
  explicit PrivWord5(double v) : saved_(WKS_PPRIV[4]) { WKS_PPRIV[4] = real_word(v); }
  ~PrivWord5() { WKS_PPRIV[4] = saved_; }
  PrivWord5(const PrivWord5&) = delete;
  PrivWord5& operator=(const PrivWord5&) = delete;

 private:
  Int saved_;
};

}  // namespace

bool evaluate(const BlockArgs& a, DerivativeRequest* derivatives, void (*rows)(const Evaluated&, void*),
              void* context) {
  Int desc[6] = {};
  const Int opset = a.thermo_opt[THERMO_OPT_OPTION_SET - 1];
  ORB_GET_VIREX(&opset, desc);
  char unitspec[32];
  std::memset(unitspec, ' ', sizeof unitspec);
  unitspec[0] = 'S', unitspec[1] = 'I';
  const double not_given = WKS_RGLOB[0];
  Evaluated e;
  e.t_from_stream = *a.tset == not_given;
  e.p_from_stream = *a.pset == not_given;
  double t = e.t_from_stream ? *a.tstrm : *a.tset, p = e.p_from_stream ? *a.pstrm : *a.pset;
  const Int nc = std::max<Int>(a.nc, 0);

  Int found = 0, lrw1 = 0, lrw2 = 0, liw1 = 0, ncent = 0, liw2 = 0, ntext = 0, npoint = 0, liw3 = 0, nl1 = 0, nl2 = 0,
      nlast = 0;
  const bool named = !blank_name(a.psname);
  if (named)
    TFU_CALUP3(a.psname, &found, &lrw1, &lrw2, &liw1, &ncent, &liw2, &ntext, &npoint, &liw3, &nl1, &nl2, &nlast, 16);
  // Nine points, or as many as the set has: the library fills every point it reports.
  Slice points(std::max<Int>(npoint, 9), true);
  // The set's arrays; the entries are sized for the stream's whole list, which may replace them.
  Slice rw1(lrw1, true), rw2(lrw2, true), iw1(liw1, false), cent(std::max(ncent, nc), false), iw2(liw2, false),
      text(4 * std::max<Int>(ntext, 1), false), iw3(liw3, false), list1(nl1, false), list2(nl2, false);
  if (!points.taken()) return false;
  for (const Slice* s : {&rw1, &rw2, &iw1, &cent, &iw2, &text, &iw3, &list1, &list2})
    if (!s->taken()) return false;
  if (!named) {
    points.reals()[0] = *a.ptval;
    std::memcpy(g_evname, a.prname, 16);
    ncent = 0, nl1 = 0, nl2 = 0, npoint = 0, found = 1;
    if (is_d1160(a.prname)) {
      WKS_BK10[3] = 1;
      WKS_BK10[2] = real_word(*a.pset);
    }
  } else {
    // Blank first: for a set the library does not know, the name of an earlier call would
    // otherwise be evaluated into this call's arrays.
    std::memset(g_evname, ' ', sizeof g_evname);
    TFU_CALUP2(a.psname, &found, g_evname, &lrw1, rw1.reals(), &lrw2, rw2.reals(), &liw1, iw1.ints(), &ncent,
               cent.ints(), &liw2, iw2.ints(), &ntext, text.ints(), &npoint, points.reals(), &liw3, iw3.ints(), &nl1,
               list1.ints(), &nl2, list2.ints(), &nlast, 16, 16);
    if (ntext >= 1) std::memcpy(unitspec + 8, a.basis, 8);
    if (ncent > 0 && nl1 == 0 && nl2 == 0) {
      ncent = nc;
      std::copy(a.ids, a.ids + nc, cent.ints());
    }
  }
  e.nval = ncent, e.cent = cent.ints(), e.npoint = npoint, e.found = found;
  // The twin's small-step word, from here until the value call has returned.
  std::optional<PrivWord5> small_steps;
  if (derivatives != nullptr) small_steps.emplace(derivatives->priv_word5);
  // Room for every value a row reads: results without entries read VALS(d + 1 .. d + NV).
  const Int d = npoint > 1 ? npoint : 0;
  const Int k = std::max<Int>({2 * npoint, d + std::max(npoint, found), found, ncent, 1});
  const bool slopes = derivatives != nullptr;
  Slice vals(k, true), dvdt(slopes ? k : 1, true), dvdp(slopes ? k : 1, true), dvdx(slopes ? k * nc : 1, true),
      dvdf(slopes ? k : 1, true);
  Flags req;
  if (slopes) req = derivatives->flags = flags_of(a.prname, *a.pserr);
  // The packed composition: solids leave it unless the phase indicator keeps them.
  Slice pkids(nc, false), pkpos(nc, false), zp(nc, true);
  for (const Slice* s : {&vals, &dvdt, &dvdp, &dvdx, &dvdf, &pkids, &pkpos, &zp})
    if (!s->taken()) return false;
  const Int code = *a.phase == 3 ? -4 : 0;
  Int ncp = 0, counter = 0;
  KAV_PACK_SOLIDS(desc, &code, &nc, a.ids, &ncp, pkids.ints(), pkpos.ints(), &counter, &counter, &counter, &counter);
  double sum = 0;
  for (Int m = 0; m < ncp; ++m) sum += zp.reals()[m] = std::fabs(a.z[pkpos.ints()[m] - 1]);
  e.inv_sum = sum != 0 && ncp > 0 ? 1.0 / sum : 0.0;
  if (sum != 0)
    for (Int m = 0; m < ncp; ++m) zp.reals()[m] *= e.inv_sum;
  // With solids removed, the library is handed the set's entries as its first list.
  std::optional<Slice> relist;
  Int* l1 = list1.ints();
  if (ncp != nc && nl1 == 0) {
    nl1 = ncent;
    list1.give_back();
    relist.emplace(ncent, false);
    if (!relist->taken()) return false;
    l1 = relist->ints();
    std::copy(cent.ints(), cent.ints() + ncent, l1);
  }
  char s18[16], s19[16];
  std::memset(s18, ' ', 16);
  std::memset(s19, ' ', 16);
  double spare = 0;
  const Int yes = -1, no = 0, one = 1, treq = req.t ? -1 : 0, preq = req.p ? -1 : 0, xreq = req.x ? -1 : 0,
            freq = req.f ? -1 : 0;
  TFU_CALUPX(&t, &p, zp.reals(), &ncp, pkids.ints(), desc, a.host26, g_evname, &yes, &treq, &preq, &xreq, &no, &freq,
             a.phase, a.host[0], points.reals(), s18, s19, unitspec, &counter, &no, &counter, &no, &one, vals.reals(),
             req.t ? dvdt.reals() : &spare, req.p ? dvdp.reals() : &spare, req.x ? dvdx.reals() : &spare, &spare,
             req.f ? dvdf.reals() : &spare, a.pserr, a.fstrm, a.host[2], a.host[1], a.host[3], a.host[4], &one, &nl1,
             l1, &no, &counter, WKS_RGLOB, WKS_RGLOB, &nl2, list2.ints(), &no, &counter, WKS_RGLOB, WKS_RGLOB, 16, 16,
             16, 32);
  small_steps.reset();
  if (is_d1160(g_evname)) {
    WKS_BK10[3] = 0;
    WKS_BK10[2] = real_word(not_given);
  }
  e.vals = vals.reals();
  e.dvdt = dvdt.reals(), e.dvdp = dvdp.reals(), e.dvdx = dvdx.reals(), e.dvdf = dvdf.reals();
  e.ncp = ncp, e.pkpos = pkpos.ints();
  rows(e, context);
  return true;
}

}  // namespace qrorb::propset
