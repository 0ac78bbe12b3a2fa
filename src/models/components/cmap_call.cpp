// The component mapper's passive arguments gathered once, its placing, and the check of the case
// the host's distribution and knot counts select.
#include <string>
#include <vector>

#include "framework/box.h"
#include "models/components/cmap_internal.h"

namespace qrorb::components::cmap {

// Scalars are copied, with a negative substream count taken as 0, while the model name is a view
// and ierr stays a pointer into the host's storage. The Call must therefore not outlive the host's
// arguments, and an error counted through it reaches the host directly.
Call call_of(const char* model, qr_len model_len, QRORB_CMAP_PARAMS, qr_len atoms_len, qr_len atoms_all_len,
             const qr_int* msgunit, qr_int* ierr) {
  Call c;
  c.model = std::string_view(model, model_len > 0 ? static_cast<std::size_t>(model_len) : 0);
  c.thermo_opt = thermo_opt, c.phase = *phase, c.nfw = *nfw, c.chem = *chem, c.chemrec = *chemrec;
  c.ff1 = *flash1, c.ff2 = *flash2, c.nss = *nss < 0 ? 0 : *nss, c.ssrec = *ssrec, c.ld = *ld;
  c.max_slot = *max_mapslot, c.nin = nin, c.nout = nout, c.in_ids = in_ids, c.out_ids = out_ids;
  c.mix_counts = mix_counts, c.mix_ids = mix_ids;
  c.mwi = mw_in, c.mwo = mw_out, c.sgi = sg_in, c.sgo = sg_out, c.tbi = tb_in, c.tbo = tb_out;
  c.ai = atoms_in, c.ao = atoms_out, c.aw = atomic_weights, c.opt = cmap_opt, c.gen_opt = gen_opt;
  c.in_rows = in_rows, c.targets = targets, c.split_start = split_start;
  c.out_rows = out_rows, c.sources = sources, c.split_var = split_var, c.relfac = relfac;
  c.atoms = atoms, c.atoms_len = atoms_len, c.atoms_all = atoms_all, c.atoms_all_len = atoms_all_len;
  c.fm = *massfac, c.fe = *hflowfac, c.ndist = *ndist, c.dist = dist_codes, c.nknot = *nknot;
  c.msgunit = *msgunit, c.ierr = ierr;
  return c;
}

void place(const Call& c) {
  // Starts at 0 for the call; whatever it leaves here is dropped.
  qr_int next = 0;
  KAV_CMAPIDX(&next, &c.nss, &c.ssrec, c.nin, c.nout, c.mix_counts, c.mix_ids, &c.ld, c.gen_opt, c.thermo_opt,
              &c.phase, &c.nfw, &c.chem, &c.chemrec, c.opt, c.atoms_all, &c.ndist, &c.nknot, c.atoms_all_len);
}

namespace {

// Why the counts and codes make a case that cannot be evaluated; empty when they do not.
std::vector<std::string> count_fault(const Call& c) {
  const qr_int D = c.ndist, K = c.nknot;
  // This has to come before the count checks, which would otherwise judge counts that the mode
  // does not use.
  if (c.opt[kMode] == kReorder) return {};  // reorder mode has no distribution or knot variables
  if (D > 0 && K > 0) return {" distribution weights and skewing knots cannot both be given."};
  if ((D > 0 || K > 0) && c.opt[kNSplit] > 0)
    return {" an inlet component mapped onto several outlet components", " cannot be distributed or skewed."};
  if (D > 0) {
    qr_int weighted = 0;
    for (qr_int b = 1; b <= c.nss; ++b)
      for (qr_int k = 1; k <= c.m(b); ++k) {
        // Codes lie by substream in columns of ld: with ld 10, component 3 of substream 2 is at
        // index 12.
        const qr_int code = c.dist[(b - 1) * c.ld + k - 1];
        if (code < 0 || code > 3) return {" distribution codes must be 0, 1, 2 or 3."};
        // Codes 2 and 3 each need a weight. Codes 0, 2, 3 with one weight give 2 > 1 and are
        // refused; spare weights pass.
        weighted += code >= 2;
      }
    if (weighted > D) return {" more outlet components are distributed by weight", " than distribution weights given."};
  }
  if (K > 0) {
    if (K < 2) return {" skewing needs at least two knots."};
    // The substream count is tested first so that the sizes of substream 1 are asked for only when
    // there is one.
    if (c.nss < 1 || c.n(1) != c.m(1)) return {" skewing needs as many outlet as inlet components."};
  }
  return {};
}

// Why the case cannot be evaluated at the knot temperatures given; empty when it can.
std::vector<std::string> case_fault(const Call& c, const std::function<double(qr_int)>& knot_t) {
  // Counts are judged before temperatures, so a case with a single knot is refused without asking
  // for its temperature.
  std::vector<std::string> why = count_fault(c);
  if (!why.empty()) return why;
  // Written as a negated comparison so that a NaN fails as well as an equal pair: 300, 350, 350 is
  // refused at j = 3.
  for (qr_int j = 2; j <= c.nknot; ++j)
    if (!(knot_t(j) > knot_t(j - 1))) return {" skewing knot temperatures must be strictly rising."};
  return {};
}

// Turns a reason into a box and one counted error, or does nothing for an empty reason. The list
// is taken by value because its first line gets the model's name in front; the reasons begin with
// a blank for that join.
bool refused(const Call& c, std::vector<std::string> why) {
  if (why.empty()) return false;
  why.front() = " In model " + box::quoted(c.model) + why.front();
  why.insert(why.end(), {"", " Model calculations cannot continue."});
  box::framed(c.msgunit, box::kError, why);
  *c.ierr += 1;
  return true;
}

}  // namespace

// True when the case may be evaluated; a refusal has already written its box and counted its error
// by the time this returns.
bool case_is_valid(const Call& c, const std::function<double(qr_int)>& knot_t) {
  return !refused(c, case_fault(c, knot_t));
}

// For callers with no knot temperatures at hand: the same refusal on counts and codes alone.
bool counts_are_valid(const Call& c) { return !refused(c, count_fault(c)); }

}  // namespace qrorb::components::cmap
