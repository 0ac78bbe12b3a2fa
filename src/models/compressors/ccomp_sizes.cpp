// The centrifugal compressor's sizes (KAV_CCOMPNMZ) and the rules the sizes, the residuals and
// the Jacobian share: which links count and when work streams are ignored.
#include <algorithm>

#include "models/compressors/ccomp_internal.h"
#include "qrorb/ccomp.h"
#include "qrorb/option_words.h"

namespace qrorb::compressors {

// Counts variables, equations and Jacobian nonzeros by adding up what each stage, stream link,
// loss case, correlation link and work stream contributes. KAV_CCOMPNMZ packs its arguments, sets
// both work counts to zero where work streams are ignored, and leaves the sums to sizes_of(). With
// two or more stages, a positive inlet or outlet option is enough to drop both kinds. The formulas
// mirror rows written elsewhere, so a change to a row set needs the same change here.
bool work_streams_ignored(Int nstage, const Int* gen_opt) {
  return nstage > 1 && (gen_opt[GEN_OPT_INLET_WORK] > 0 || gen_opt[GEN_OPT_OUTLET_WORK] > 0);
}

// Any entry outside 1 to nstage reads as no link: with 3 stages, 3 is kept while 4 and -1 both
// become 0.
Int link_of(const Int* links, Int s, Int nstage) {
  const Int d = links[s - 1];
  return d >= 1 && d <= nstage ? d : 0;
}

Sizes sizes_of(const SizeArgs& a) {
  Sizes z{2, 1, 1};
  const Int e = a.extended ? 1 : 0;
  for (Int s = 1; s <= a.nstage; ++s) {
    const Int nc = components(a.nc[s - 1]), n = sections(a.nsec[s - 1]);
    // This must stay equal to the step between stage starts that KAV_CCOMPRPT uses in the normal
    // layout.
    z.nvar += 2 * nc + 8 * n + 32;
    z.neq += nc + 8 * n + 21;
    z.nnz += (2 * n + 4) * nc + 30 * n + 61;
    // The coefficients in use become variables, and the additional equation is the stage's
    // pressure-difference row with its 3 nonzeros.
    if (e == 1) {
      const Int w = head_params(a.head_form[s - 1], a.nheadc) + head_params(a.eff_form[s - 1], a.neffc) +
                    surge_params(a.surge_form[s - 1], a.nsurgec);
      z.nvar += w + 3;
      z.neq += 1;
      z.nnz += w + 6 + 3;
    }
    if (link_of(a.link_strm, s, a.nstage) > 0) {
      z.neq += nc + 5;
      z.nnz += 2 * nc + 10;
    }
  }
  // Two loss parameters in a case of 3 stages add 2 variables and (2 + 1) * 3 = 9 nonzeros.
  if (e == 1)
    for (Int c = 1; c <= a.ncase; ++c) {
      const Int u = loss_params(a.loss_form[c - 1], a.nlossc);
      z.nvar += u;
      z.nnz += (u + 1) * std::max<Int>(a.case_nstg[c - 1], 0);  // a count below 0 is no stage
    }
  // Each count is cut at zero separately, so a negative one cannot cancel links of the other kind.
  const Int links = std::max<Int>(a.nlink_head, 0) + std::max<Int>(a.nlink_eff, 0);
  z.neq += 2 * links;
  z.nnz += 4 * links;
  // The outlet option counts as one stream however large it is. The three cases below exclude each
  // other; 2 inlet streams with an outlet give 4 variables, 2 equations and 6 nonzeros, matching
  // the two rows of Stage::work_rows().
  const Int wa = a.work_in, wb = a.work_out > 0 ? 1 : 0;
  if (wa > 0 && wb == 0) z.nvar += wa, z.neq += 1, z.nnz += wa + 1;
  if (wa > 0 && wb > 0) z.nvar += wa + wb + 1, z.neq += 2, z.nnz += wa + 2 * wb + 2;
  if (wa <= 0 && wb > 0) z.nvar += wb, z.neq += 1, z.nnz += wb + 1;
  return z;
}

}  // namespace qrorb::compressors

using namespace qrorb::compressors;

extern "C" QRORB_API void KAV_CCOMPNMZ(const qr_int* stg_nc, const qr_int* nstage, const qr_int* ncase,
                                       const qr_int* stg_nsec, const qr_int* link_strm, const qr_int* nlink_head,
                                       const qr_int* nlink_eff, const qr_int* case_nstg, const qr_int* nheadc,
                                       const qr_int* head_form, const qr_int* neffc, const qr_int* eff_form,
                                       const qr_int* nsurgec, const qr_int* surge_form, const qr_int* nlossc,
                                       const qr_int* loss_form, const qr_int* gen_opt, qr_int* nvar, qr_int* neq,
                                       qr_int* nnz) {
  SizeArgs a;
  a.nc = stg_nc, a.nstage = *nstage, a.ncase = *ncase, a.nsec = stg_nsec, a.link_strm = link_strm;
  a.nlink_head = *nlink_head, a.nlink_eff = *nlink_eff, a.case_nstg = case_nstg;
  a.nheadc = *nheadc, a.head_form = head_form, a.neffc = *neffc, a.eff_form = eff_form;
  a.nsurgec = *nsurgec, a.surge_form = surge_form, a.nlossc = *nlossc, a.loss_form = loss_form;
  const bool ignored = work_streams_ignored(a.nstage, gen_opt);
  a.work_in = ignored ? 0 : gen_opt[GEN_OPT_INLET_WORK];
  a.work_out = ignored ? 0 : gen_opt[GEN_OPT_OUTLET_WORK];
  a.extended = gen_opt[kExtendedFormWord] == 1;
  const Sizes z = sizes_of(a);
  *nvar = z.nvar, *neq = z.neq, *nnz = z.nnz;
}
