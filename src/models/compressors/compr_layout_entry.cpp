// The exported position record and the sizes and positions entry points.
#include "models/compressors/compr_layout.h"
#include "qrorb/compr.h"

extern "C" {
// Holds the position record that the method blocks read by default, and turns the host's pointer
// arguments into the layout code's terms. Sizing and placing share one argument gatherer, so both
// see the same options. Sizing leaves the record alone, while placing overwrites it for one
// instance and moves the host's running position. Since the record is shared by all instances, an
// instance must be placed before its rows are formed, and words of blocks it lacks keep whatever
// they held.
QRORB_API qr_int COMPR_IDX[COMPR_IDX_WORDS] = {};
}

namespace {

using qrorb::compr::CurveRecord;
using qrorb::compr::LayoutArgs;

// Scalars are read here once, while the option words, component list and loss record stay the
// host's own arrays. The inlet counts and lists keep their empty defaults, which is enough for
// sizing.
LayoutArgs layout_args(qr_int* thermo_opt, const qr_int* gen_opt, const qr_int* phase, const qr_int* nfw,
                       const qr_int* chem, const qr_int* chemrec, const qr_int* ncomp, const qr_int* comps,
                       const qr_int* method, const qr_int* mode, const qr_int* kopt, const qr_int* npoint,
                       const qr_int* headcrv, const qr_int* effcrv, const qr_int* surgecrv, const qr_int* lossrec) {
  LayoutArgs a;
  a.thermo_opt = thermo_opt;
  a.gen_opt = gen_opt;
  a.phase = *phase;
  a.water = *nfw;
  a.chem = *chem;
  a.chem_rec = *chemrec;
  a.ncomp = *ncomp;
  a.comps = comps;
  a.method = *method;
  a.mode = *mode;
  a.kopt = *kopt;
  a.npoint = *npoint;
  a.head = CurveRecord{headcrv};
  a.eff = CurveRecord{effcrv};
  a.surge = CurveRecord{surgecrv};
  a.lossrec = lossrec;
  return a;
}

}  // namespace

extern "C" {

QRORB_API void KAV_COMPRNMZ(const qr_int* ncomp, const qr_int* comps, qr_int* thermo_opt, const qr_int* gen_opt,
                            const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chemrec,
                            const qr_int* method, const qr_int* mode, const qr_int* kopt, const qr_int* npoint,
                            const qr_int* headcrv, const qr_int* effcrv, const qr_int* surgecrv,
                            const qr_int* lossrec, qr_int* nvar, qr_int* neq, qr_int* nnz) {
  const qrorb::compr::Sizes z = qrorb::compr::sizes_of(layout_args(thermo_opt, gen_opt, phase, nfw, chem, chemrec,
                                                                   ncomp, comps, method, mode, kopt, npoint, headcrv,
                                                                   effcrv, surgecrv, lossrec));
  *nvar = z.nvar;
  *neq = z.neq;
  *nnz = z.nnz;
}

QRORB_API void KAV_COMPRIDX(qr_int* next, qr_int* thermo_opt, const qr_int* gen_opt, const qr_int* phase,
                            const qr_int* nfw, const qr_int* chem, const qr_int* chemrec, qr_int* nwin, qr_int* nwout,
                            const qr_int* ncomp, const qr_int* comps, const qr_int* ncmax, const qr_int* ncin,
                            const qr_int* cin, const qr_int* method, const qr_int* mode, const qr_int* kopt,
                            const qr_int* npoint, const qr_int* headcrv, const qr_int* effcrv, const qr_int* surgecrv,
                            const qr_int* lossrec) {
  LayoutArgs a = layout_args(thermo_opt, gen_opt, phase, nfw, chem, chemrec, ncomp, comps, method, mode, kopt, npoint,
                             headcrv, effcrv, surgecrv, lossrec);
  // Placement also has to step over the inlet-mixing block, whose length depends on the components
  // of each inlet.
  a.ncmax = *ncmax;
  a.ncin = ncin;
  a.cin = cin;
  // The host's counter is updated in place: entering at 100, the first position taken is 101, and
  // on return it holds the last one taken.
  const qrorb::compr::WorkStreams ws = qrorb::compr::place(a, *next, COMPR_IDX);
  *nwin = ws.in;
  *nwout = ws.out;
}

}  // extern "C"
